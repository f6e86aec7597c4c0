#pragma once
// How the wizard's steps move values: from configuration entries into their
// controls, from their controls into entries, and into the namesake controls
// of the import settings window.

#include <QString>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QRadioButton;
class QWidget;

// A check box from an entry read as a number ("1", "0" or a truth value); an
// entry that does not convert leaves the box as it is.
void HakenAusEintrag(QCheckBox* haken, const QString& eintrag);
// An option from an entry read as a truth value; "True" chooses it, an entry
// that does not convert leaves it as it is.
void OptionAusEintrag(QRadioButton* option, const QString& eintrag);

// Copies the controls named, in the order given, into the controls of the
// same names of the other window: check boxes by their value, options by
// their selection, text fields and drop-down fields by their text. A name
// either window lacks is passed over.
void SteuerelementeKopieren(const QWidget* von, QWidget* nach, const QStringList& namen);

// The items of a list in order.
QStringList ListenTexte(const QListWidget* liste);
