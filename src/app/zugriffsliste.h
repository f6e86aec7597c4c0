#pragma once
// The rights table for a user's home, profile and class folders, built from
// the rights options of a window: the user's own right, optionally the group
// Administratoren, then the access groups of its list ("Gruppe\Recht"). One
// rule for every window that carries these controls under the same names.

#include <QString>
#include <QStringList>

class QWidget;

struct Zugriffsoptionen {
    // The user's right; the first chosen of full, read, write counts.
    bool fullUser = false, readUser = false, writeUser = false;
    // chkAdmins, and the right of the group Administratoren (none chosen: the user's).
    bool admins = false;
    bool fullAdmins = false, readAdmins = false, writeAdmins = false;
    // The entries of lstZugriffGruppen in list order.
    QStringList gruppen;
    // Whether the right word "Change" means " /change "; the windows of the
    // bulk changes, the promotion and the comparison store it unchanged.
    bool changeBekannt = true;
};

// The options of a window's controls optFull_User, optRead_User,
// optWrite_User, chkAdmins, optFull_Admins, optRead_Admins, optWrite_Admins
// and lstZugriffGruppen, found by name (a missing control counts as unset).
Zugriffsoptionen ZugriffsoptionenAusFenster(const QWidget* fenster);

// Fills Modul.ACLEintraege from entry 1 and sets Modul.ACLEintraegeAnzahl:
// Domaene + "\" + login name with the user's right; Domaene +
// "\Administratoren" when chosen; then per list entry Domaene + "\" + the text
// before the first "\" with the right word between the first and the second
// "\" ("Full", "Read", "Write", with changeBekannt "Change"; case counts; any
// other word is stored unchanged). At most 8 entries: each one that does not
// fit writes the too-many line into the debug log. An entry without a "\"
// names no right: it writes one debug-log line naming it and ends the fill,
// the count staying at the last entry stored.
void ZugriffslisteAufbauen(const QString& loginname, const Zugriffsoptionen& optionen);
