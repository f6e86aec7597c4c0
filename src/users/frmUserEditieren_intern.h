#pragma once
// Small builders the page files of the user editor share.

#include "app/fenster.h"
#include "app/steuerelemente.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

inline QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    // Enter in a field never presses a button of this window.
    k->setAutoDefault(false);
    return k;
}

inline QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

inline QButtonGroup* gruppe(QWidget* eltern, std::initializer_list<QRadioButton*> optionen)
{
    auto* g = new QButtonGroup(eltern);
    for (QRadioButton* o : optionen)
        g->addButton(o);
    return g;
}

// A date label with the design caption "-".
inline QLabel* datum(QWidget* eltern, const char* name)
{
    QLabel* l = Beschriftung(eltern, name, QStringLiteral("-"));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace editor
