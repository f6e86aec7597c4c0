#pragma once
// Rights and folder steps the profile and terminal-services saves of the user
// editor share: the rights table from the profile page, the rights of one
// folder with their log lines, the guard against the base folders and the
// list of failed steps the closing message names.

#include "users/frmUserEditieren.h"

#include <QString>
#include <QStringList>

namespace editorrechte {

// Fills the shared rights table anew: the user (DOMAIN\login) with the right
// of the user row, the domain's Administrator when chkAdmin is ticked, then
// the access groups of lstZugriffGruppen until eight entries are stored.
void TabelleFuellen(frmUserEditieren& f, const QString& login);

// Administrator (full, protecting), the local system account (full) and every
// table entry (the Administrators group by its SID) on the folder; one debug
// log line per call, naming the caller's task (kontext). The failed calls as
// "Verzeichnisrechte <folder> für <trustee>: <result>".
[[nodiscard]] QStringList OrdnerrechteSetzen(const QString& ordner,
                                             const QString& kontext = QStringLiteral("User editieren"));

// True for a path that is one of the base folders of homes and profiles (also
// of the terminal servers), or that has no part named after the login
// (EinzeluserOrdnerFuerLogin): no save may create shares or change rights
// there, so a typed "\\srv\Homes\Klasse5" never becomes one user's folder.
bool IstBasisordner(const QString& pfad, const QString& login);

// Reports the failed steps through the save run: one failure whose text
// lists each step on its own line. Nothing when the list is empty.
void FehlschlaegeMelden(Speicherlauf& lauf, const QStringList& fehlschlaege);

} // namespace editorrechte
