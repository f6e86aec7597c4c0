/*
 * Converts configuration entries into control states and copies states between windows by object
 * name. Input that does not fit, such as an unreadable entry or a missing control, is skipped
 * without a message, so the target keeps its earlier state.
 */
#include "wizard/uebertragung.h"

#include "core/konfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

void HakenAusEintrag(QCheckBox* haken, const QString& eintrag)
{
    // Any number other than 0 ticks the box, so an entry read as 2 counts like 1.
    if (const auto wert = KontrollkaestchenLesen(eintrag))
        haken->setChecked(*wert != 0);
}

void OptionAusEintrag(QRadioButton* option, const QString& eintrag)
{
    if (const auto wert = WahrheitswertLesen(eintrag))
        option->setChecked(*wert);
}

void SteuerelementeKopieren(const QWidget* von, QWidget* nach, const QStringList& namen)
{
    for (const QString& name : namen) {
        QWidget* quelle = von->findChild<QWidget*>(name);
        QWidget* ziel = nach->findChild<QWidget*>(name);
        if (!quelle || !ziel)
            continue;
        // Source and target must be of the same kind; a check box is not copied into a radio
        // button of the same name.
        if (auto* q = qobject_cast<QCheckBox*>(quelle)) {
            if (auto* z = qobject_cast<QCheckBox*>(ziel))
                z->setChecked(q->isChecked());
        } else if (auto* q = qobject_cast<QRadioButton*>(quelle)) {
            if (auto* z = qobject_cast<QRadioButton*>(ziel))
                z->setChecked(q->isChecked());
        } else if (auto* q = qobject_cast<QLineEdit*>(quelle)) {
            if (auto* z = qobject_cast<QLineEdit*>(ziel))
                z->setText(q->text());
        } else if (auto* q = qobject_cast<QComboBox*>(quelle)) {
            // In a drop-down field that is not editable, a text missing from its list leaves the
            // selection unchanged.
            if (auto* z = qobject_cast<QComboBox*>(ziel))
                z->setCurrentText(q->currentText());
        }
    }
}

QStringList ListenTexte(const QListWidget* liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}
