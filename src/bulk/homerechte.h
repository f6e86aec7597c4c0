#pragma once
// The rights of a user's home folder as the bulk windows set them: the rights
// table (the user, the account Administrator when chosen, the access-group
// lines "Gruppe\Recht") and the fixed sequence of grants on the folder: the
// Administrator, the domain controller's Administrator, the local system
// account, then every table entry (the group Administratoren by its SID).

#include <QString>
#include <QStringList>

#include <functional>

struct HomeRechtetabelle {
    QString login;
    QString userRecht = QStringLiteral(" /change ");
    bool administrator = true;
    QString administratorRecht = QStringLiteral(" /full ");
    QStringList gruppen;
};

// Fills the shared rights table (at most eight entries; the rest logged). A
// group line without "\" names no right: it is left out with a debug line
// instead of borrowing the right of the entry before it.
void HomeRechtetabelleFuellen(const HomeRechtetabelle& t);

// The debug line of one grant on the folder for the trustee's label.
void SammelrechtMerken(const QString& ordner, const QString& ergebnis, const QString& fuer);
// The grant for the domain controller's Administrator (full, the folder
// protected), with the command line it stands for logged. The account is the
// domain's Administrator, found by its RID. Empty when granted; otherwise the
// failure, which is also logged.
[[nodiscard]] QString DcAdministratorBerechtigen(const QString& ordner);
// The table's entries from `ab` on, with " /dir /set" (the group
// Administratoren by its SID); each result handed to merken(result, trustee).
void TabellenrechteSetzen(const QString& ordner, int ab,
                          const std::function<void(const QString&, const QString&)>& merken);

// The grants on the folder, each followed by its debug line. The result of
// the first grant that did not give "OK"; empty when every one did.
[[nodiscard]] QString HomeordnerRechteSetzen(const QString& ordner);
