/*
 * Builds text fields, check boxes and radio buttons that already carry their object name, parent
 * and starting state, and turns a check box into its entry text; Benannt hands each new control
 * back under its own type.
 */
#include "app/steuerelemente.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

QLineEdit* Textfeld(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QLineEdit(text, eltern), name);
}

QCheckBox* Haken(QWidget* eltern, const char* name, const QString& text, bool an)
{
    auto* k = Benannt(new QCheckBox(text, eltern), name);
    k->setChecked(an);
    return k;
}

QString HakenText(const QCheckBox* haken)
{
    return haken->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QRadioButton* Option(QWidget* eltern, const char* name, const QString& text, bool an)
{
    auto* o = Benannt(new QRadioButton(text, eltern), name);
    o->setChecked(an);
    return o;
}
