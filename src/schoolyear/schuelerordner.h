#pragma once
// The folder and share rules of a pupil's folder step (schuelerordnerschritt.h),
// beside it so the step reads in one place; the comparison, the promotion,
// the new pupils and the undo take them from here.
//
// A folder is moved only when it is the pupil's own (its last part is the
// login, with an optional version suffix and "$", and the folder guard lets
// it go). Any other folder (a common profile, a class folder, another
// pupil's home) stays where it is; the caller logs it and keeps the path.
// The pupil's home share is named after the login; the account's path names
// it only once it serves the pupil's own folder.

#include "core/state.h"
#include "directory/ordnerschutz.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/versetzungseinstellungen.h"

#include <QString>
#include <optional>

class VererbungAufschub;

// ---------------------------------------------------------------- folder names

// True when the name may become one element of a folder path.
bool OrdnernameZulaessig(const QString& name);

// Why no folder of the pupil may be made below the base (no base given, or a
// login or, with class folders, a class that is no folder name); empty when
// one may.
QString SchuelerordnerVerboten(const QString& basis, const PlanEintrag& e, bool klassenordner);

// ---------------------------------------------------------------- the pupil's own folder

// True when the folder may be moved as the pupil's own; the reason otherwise.
// `stand`: the step's shares (ordnerschutz.h), where it has them.
bool EigenerSchuelerordner(const QString& ordner, const QString& loginname, QString* grund = nullptr,
                           Freigabenstand* stand = nullptr);

// Moves `quelle` to `ziel` (the parent of `ziel` made first) when `quelle`
// is the pupil's own folder: "OK" or the move's error. A folder that is not
// the pupil's own is not touched: `eigen` becomes false and the result is
// `quelle` + ": " + the reason.
// On one drive of one server (whatever shares lead to the two folders) the
// move is one rename on the server, the tree then inheriting from its new
// parent; an empty `ziel` gives way to it and comes back when the move fails.
// Elsewhere the tree is copied. The step's `stand` resolves the paths.
// With `zwischen` (a name beside `ziel` only this run uses) a copy goes in
// steps that can be taken back from any point: the tree is copied into
// `zwischen` and checked, becomes `ziel` by a rename only when whole (an
// empty `ziel` there before gives way to it), and only then does `quelle`
// go. A copy that fails is removed again; until the rename `quelle` is
// untouched. A leftover `zwischen` of an earlier attempt is removed first.
// A rename notes the folder in the caller's `aufschub` while that is on,
// instead of refreshing its inheritance at once.
// `zielLeerDa`: the caller checked `ziel` just before (ZielordnerPruefen):
// true when it was there and empty, false when it was not there; the
// rename then does not look again.
[[nodiscard]] QString SchuelerordnerVerschieben(const QString& quelle, const QString& ziel,
                                                const QString& loginname, bool* eigen = nullptr,
                                                const QString& zwischen = {},
                                                Freigabenstand* stand = nullptr,
                                                VererbungAufschub* aufschub = nullptr,
                                                std::optional<bool> zielLeerDa = std::nullopt);
// The name beside `ziel` a run copies into before the copy becomes `ziel`.
QString SchuelerordnerZwischenname(const QString& ziel, const QString& kennung);

// A path to the local folder on the server that stays valid when the
// pupil's own share is re-pointed: the local folder itself when the program
// runs on that server, otherwise a UNC path through the deepest share holding
// it that is not named after the pupil; empty when there is none.
QString OrdnerpfadUeberFreigabe(const QString& server, const QString& lokal, const QString& loginname,
                                Freigabenstand* stand = nullptr);

// ---------------------------------------------------------------- home share

// The home share of a pupil's folder as the settings make it: login, or
// login + "$" when hidden, on the server of the folder's base share, with
// the user limit and "Home von <login>". No share (empty name) for the
// option without share or a folder that is no UNC path.
struct SchuelerHomeFreigabe {
    QString server, lokal, name;
    QString pfad;  // "\\server\name"
    QString basis; // the folder's base share
    std::optional<int> grenze;
    QString beschreibung;
    QString login;
    QStringList basen; // the settings' home base, beside the configured ones
    // HomefreigabeAnlegen with these values (a leftover share of the
    // pupil's re-made, another's refused); `hinweis` gets the log line of a
    // re-made one. A base share that cannot be read gives "Freigabe <share>
    // nicht gefunden". Without `restUmzeigen` the share is only made or kept
    // on this folder: a share of the name on any other folder is refused;
    // `frei`: the caller knows the name free (just read or just deleted);
    // `stand`: the kept listing of shares, which gets the share made.
    QString anlegen(QString* hinweis = nullptr, bool restUmzeigen = true, bool frei = false,
                    Freigabenstand* stand = nullptr) const;
};
// With the step's `stand` the base share comes from its listing.
SchuelerHomeFreigabe SchuelerHomeFreigabeBestimmen(const QString& ordner, const QString& loginname,
                                                   const VersetzungEinstellungen& s,
                                                   Freigabenstand* stand = nullptr);

// The one share rule of moved and new pupils: the path the account gets
// after the settings' home share `f` for the pupil's folder `ordner` was
// asked for and creation returned `ergebnis`. The share once it serves this
// folder (made, made without Everyone's access, or the folder's own share
// of that name, 22); otherwise (another folder's share of the name, a server
// that refused or did not answer) the folder itself, so the path never
// names a share that is not the pupil's. No share to make: the folder.
QString SchuelerHomepfadNachFreigabe(const SchuelerHomeFreigabe& f, const QString& ordner,
                                     const QString& ergebnis);

// The pupil's own home share (the home path "\\server\login" or
// "\\server\login$") as it was before the run, which deletes it when the
// home moves: its description, user limit and share rights go into the old
// values under these names (the rights as "right:trustee|...", the trustee by
// its SID where known). Nothing when the path names no share of the pupil's
// or the share cannot be read.
extern const QString AbgleichAltFreigabeBeschreibung; // "homeFreigabe.beschreibung"
extern const QString AbgleichAltFreigabeGrenze;       // "homeFreigabe.max"
extern const QString AbgleichAltFreigabeRechte;       // "homeFreigabe.rechte"
void AbgleichFreigabeLesen(const QString& loginname, AbgleichAltwerte& werte, Freigabenstand* stand = nullptr);
// The share rights of `name` on `server` set to what `werte` holds (every
// other entry removed): "OK", or the first error. Empty when `werte` holds
// no rights.
QString AbgleichFreigaberechteZurueck(const QString& server, const QString& name,
                                      const AbgleichAltwerte& werte);
// The pupil's home share `name` made again on `lokal` as the old values
// hold it (description, user limit, then its rights); without them as a new
// home share: "Home von <login>" and `grenze`. The result of making it
// ("kein Ordner" without `lokal`; "OK" too where a share of that name served
// the folder already and took the old values); `rechteFehler` gets the
// rights' error.
[[nodiscard]] QString AbgleichFreigabeWiederAnlegen(const QString& server, const QString& lokal,
                                                    const QString& name, const QString& loginname,
                                                    const AbgleichAltwerte& werte, std::optional<int> grenze,
                                                    QString* rechteFehler);
