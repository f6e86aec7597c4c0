#pragma once
// A user's home share, named after the login, made for the user's home folder:
// the one routine of every run that makes one (the import, the comparison's
// new pupils, the promotion's and the comparison's share step, the bulk
// home-path change). A share of that name that is there already is judged
// before anything is made:
// - on the home folder itself: kept, as FreigabeAnlegen keeps it ("22");
// - on a folder that no longer exists, or on the user's own old home (a
//   folder named after the login below a home base that no other account's
//   path names): the user's own leftover, deleted and made again on the home;
// - on any other folder (another account's home, a class folder, anything
//   outside the home bases), or a name not the login's: left untouched, and
//   the result names the share, its folder and what to do.
// A server that does not answer is an error, never a folder that is gone.

#include <QString>
#include <QStringList>
#include <optional>

struct Homefreigabe {
    // As FreigabeAnlegen returns it: "OK", "22" (the home's own share, kept),
    // empty when the server did not answer, otherwise an error text
    // beginning with "FEHLER!".
    QString ergebnis;
    // For the run's log: the leftover share deleted and made anew, empty
    // otherwise.
    QString hinweis;
    // The leftover share was deleted (and, with ergebnis "OK", made anew).
    bool umgezeigt = false;
};

// Makes the share `name` on `server` for the local folder `lokal` (the
// user's new home) with the description and the user limit (none: no limit).
// `basen` are the run's own home bases; the configured ones (HomeGrundpfade)
// count as well.
[[nodiscard]] Homefreigabe HomefreigabeAnlegen(const QString& server, const QString& lokal,
                                               const QString& name, const QString& login,
                                               const QString& beschreibung, std::optional<int> grenze,
                                               const QStringList& basen = {});
