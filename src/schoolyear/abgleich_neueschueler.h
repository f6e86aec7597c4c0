#pragma once
// The creating step of the comparison run: an account for every new pupil
// of the plan ("NEU" as its old class) with description, class group and
// extra groups, the initial password with its password-log line, the
// password options, logon hours, permitted workstations and the home and
// profile paths, the home folder with its share, the profile folders and
// the folders' rights, each pupil reported as one result row.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Abgleichlauf;
struct PlanEintrag;

// The run's creating step over slots 1 to lauf.anzahl(). Changes the shared
// records in place; the account, and each folder and share the step makes,
// is journalled as soon as it exists (a folder that was there before is
// used but not journalled).
void AbgleichNeueSchuelerAnlegen(Abgleichlauf& lauf);
// The same, calling nachSchueler(slot) after each new pupil's result row.
void AbgleichNeueSchuelerAnlegenMit(Abgleichlauf& lauf, const std::function<void(int)>& nachSchueler);

// In a new pupil's line: the share of its home share's name as it stood
// before the share step, "server|name|local folder" (the folder empty when
// none stood), with its description, limit and rights under the names
// AbgleichFreigabeLesen gives them. A share the step made anew in its place
// is given back so by the undo.
inline const QString AbgleichAltHomeFreigabeVorher = QStringLiteral("homeFreigabe.vorher");

// "<login> <class> <neu angelegt am <date time>>".
QString AbgleichNeuBeschreibung(const QString& login, const QString& klasse, const QDateTime& zeit);

// The permitted workstations as the run writes them: each later entry goes
// in front (A, B, C give C, B, A); no entries: no restriction.
QStringList AbgleichWorkstationsUmgekehrt(const QStringList& liste);
