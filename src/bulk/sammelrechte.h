#pragma once
// What the bulk folder windows share of their rights controls: the right of
// an option row and the line "Administratoren\<right>" that loading puts into
// an empty group list.

#include <QString>

class QListWidget;
class QRadioButton;
class Zugriffsrechte;

// " /full ", " /read " or " /change " for the chosen option of the row.
QString RechtDerZeile(const QRadioButton* full, const QRadioButton* read, const QRadioButton* write);
// When the group list is empty and chkAdmins is ticked: "Administratoren"
// with "\Full", "\Write" or "\Read" as its options say (alone when none is chosen).
void AdministratorenZeileErgaenzen(Zugriffsrechte& r);
