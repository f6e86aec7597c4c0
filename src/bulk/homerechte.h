#pragma once
// The rights of a user's home folder as the bulk windows set them: the rights
// table (the user, the account Administrator when chosen, the access-group
// lines "Gruppe\Recht") and the fixed sequence of grants on the folder: the
// Administrator, the domain controller's Administrator, the local system
// account, then every table entry (the group Administratoren by its SID).

#include <QString>
#include <QStringList>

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

// The grants on the folder, each followed by its debug line. The result of
// the first grant that did not give "OK"; empty when every one did.
QString HomeordnerRechteSetzen(const QString& ordner);
