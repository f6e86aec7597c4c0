#pragma once
// Folders a run must never move, remove or re-right recursively: a whole
// drive, the folders of the system's own shares, the configured bases of
// home, profile, class and terminal-server folders, and every folder above
// one of them. In a run for one user also the folder of any share not named
// after that user (login or login$), and every folder above one: below a
// common share lies everyone's data.
//
// Paths are compared by their parts, whatever the letter case, both as UNC
// paths and, where the shares can be read, as the local folder on the server,
// so "\\srv\Homes" and "\\srv\D$\Homes" are one folder.

#include "platform/fileserver/dateiserver.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The shares of the servers a pupil's steps (or one step) work on: one
// listing per server, read when first needed, answering look-ups by name and
// the guards' walks through all shares. A run makes one for each pupil and
// hands it to all the pupil's steps (a step without one makes its own): what
// they ask costs one listing per server instead of a look-up per path and a
// listing per guard and step. It never outlives the pupil: a share another
// program makes between two pupils (say inside the next one's folder) is
// seen by the next one's guards.
// The steps' own changes go into the kept listing (FreigabeAnlegen,
// FreigabeLoeschen with the listing): a later step sees them without asking.
// Where a server's answer shows the listing out of date (a name refused as
// taken, a share to delete not found or not deleted), the server is listed
// afresh at the next use and the caller decides on that listing. A server
// whose list cannot be read stays so (its list: not reachable, not asked
// again); its shares are looked up directly, one call each.
class Freigabenstand {
public:
    std::optional<Freigabe> freigabe(const QString& server, const QString& name);
    QList<Freigabe> freigaben(const QString& server, bool* erreichbar = nullptr);

    // A share the run made, or found as the server answered for it: put
    // into the listing where one is kept (replacing one of the same name).
    void eintragen(const QString& server, const Freigabe& f);
    // A share the run deleted: out of the listing where one is kept.
    void austragen(const QString& server, const QString& name);
    // The server's listing no longer holds: read afresh at its next use.
    void veraltet(const QString& server);

    // The share's rights as the server gave them for the pupil, read once:
    // kept until a step makes or deletes a share of that name or the
    // server's listing goes out of date. A failed read is not kept.
    QList<RechteEintrag> freigaberechte(const QString& server, const QString& name, RechteErgebnis* fehler);

    // What the guard of other accounts' folders (FremderUserordner) found in
    // the directory for the pupil: the terms its searches asked for and the
    // accounts they matched (login, home path, profile path). Other
    // accounts' paths do not change with the pupil's own writes; a guard of
    // the pupil (`login`) asking for no term beyond these goes by them.
    struct Kontopfade {
        QString wurzel, login;
        QSet<QString> terme;
        QList<QStringList> konten;
    };
    Kontopfade kontopfade;

private:
    friend std::optional<Freigabe> FreigabeNachschlagen(const QString&, const QString&, Freigabenstand*);
    friend QList<Freigabe> FreigabenLesen(const QString&, Freigabenstand*, bool*);
    struct Liste {
        const QList<Freigabe>* freigaben = nullptr; // the kept listing
        bool gescheitert = false;                   // the listing failed
    };
    // What both look-ups go by (without a listing or a server name: neither,
    // and the server is asked).
    static Liste liste(Freigabenstand* stand, const QString& server);
    QHash<QString, QList<Freigabe>> m_listen; // by server, upper case
    QSet<QString> m_gescheitert;              // servers whose listing failed, upper case
    QHash<QString, QList<RechteEintrag>> m_rechte; // by "SERVER\\NAME", upper case
};
// Through the kept listing where there is one, else the server's answer.
std::optional<Freigabe> FreigabeNachschlagen(const QString& server, const QString& name, Freigabenstand* stand);
QList<Freigabe> FreigabenLesen(const QString& server, Freigabenstand* stand, bool* erreichbar = nullptr);

// The server and the local folder ("D:\Homes\x") behind a path: a UNC path
// through its share (a drive share "X$" as the drive), a local path on the
// server given. lokal stays empty when the share cannot be read.
struct OrdnerOrt {
    QString server;
    QString lokal;
    QStringList unc; // the UNC path's parts (server, share, folders); empty for a local path
};
OrdnerOrt OrdnerOrtBestimmen(const QString& pfad, const QString& server = {}, Freigabenstand* stand = nullptr);

// True when the two paths name the same folder or one lies inside the other,
// compared by parts (as UNC paths, and as local folders on the same server).
bool OrdnerIneinander(const QString& a, const QString& b, Freigabenstand* stand = nullptr);
// True when both name the same folder; a local path lies on `server` (the
// local computer when empty).
bool OrdnerGleich(const QString& a, const QString& b, Freigabenstand* stand = nullptr,
                  const QString& server = {});

// Empty when the folder may be moved, removed or re-righted recursively;
// otherwise the reason, in a few words for a row or a log line. With a login
// the run works for that user alone (see above).
QString OrdnerGeschuetzt(const QString& pfad, const QString& login = {}, const QString& server = {},
                         Freigabenstand* stand = nullptr);
