#pragma once
// The program's own containers below CN=Program Data of the domain, where
// the runs keep their records out of reach of the program folder's files.

#include <QString>
#include <QStringList>

// The container at the end of `kette` (relative names from the domain down,
// e.g. "CN=Program Data", "CN=Kavrilon", "CN=Laeufe") as an ADsPath; made
// with the containers above it when missing and `anlegen`. Empty with the
// reason in `grund` when it is not there or cannot be made.
QString ProgrammdatenContainer(const QStringList& kette, bool anlegen, QString* grund = nullptr);
