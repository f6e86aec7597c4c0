#pragma once
// A user's home share, named after the login, made for the user's home folder:
// the routine of the runs that make one for a user who may have had one
// before (the import, the comparison's new pupils, the bulk home-path
// change). A share of that name that is there already is judged before
// anything is made:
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

struct HomefreigabeErgebnis {
    // As FreigabeAnlegen returns it: "OK", "22" (the home's own share, kept),
    // empty when the server did not answer, otherwise an error text
    // beginning with "FEHLER!".
    QString ergebnis;
    // For the run's log: the leftover share deleted and made anew, empty
    // otherwise.
    QString hinweis;
};

// A share of the user's home share name as it stands before the home share
// is made.
struct Restfreigabe {
    enum Art {
        Keine,       // no share of the name
        Heim,        // it serves the home already (or is a system share: the creation decides)
        Eigene,      // the user's own leftover: may be deleted and made again on the home
        Fremde,      // another folder's: left untouched
        KeineAntwort // the server did not answer: left untouched
    };
    Art art = Keine;
    QString ordner; // the folder the share serves
    QString grund;  // Eigene: what makes it the user's; Fremde: why it is not
};
[[nodiscard]] Restfreigabe HomefreigabeVorhanden(const QString& server, const QString& lokal,
                                                 const QString& name, const QString& login,
                                                 const QStringList& basen = {});

// The refusal for a share of another folder: names the share, its folder and
// the reason, and what the administrator does so that a rerun makes it.
QString HomefreigabeFremdText(const QString& server, const QString& name, const Restfreigabe& r);

// Makes the share `name` on `server` for the local folder `lokal` (the
// user's new home) with the description and the user limit (none: no limit).
// `basen` are the run's own home bases; the configured ones (HomeGrundpfade)
// count as well.
[[nodiscard]] HomefreigabeErgebnis HomefreigabeAnlegen(const QString& server, const QString& lokal,
                                                       const QString& name, const QString& login,
                                                       const QString& beschreibung, std::optional<int> grenze,
                                                       const QStringList& basen = {});
