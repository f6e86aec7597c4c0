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

// The shares of the servers one step works on: one listing per server, read
// when the step first needs it, answering the step's look-ups by name and its
// guards' walks through all shares. A step makes it at its start and hands it
// to what it asks, so that its paths and guards cost one listing per server
// instead of a look-up per path and a listing per guard. It never outlives the
// step (a share another program adds between steps is seen by the next one),
// and a step asks the server itself once it changed a share there. A server
// whose list cannot be read stays so for the step (its list: not reachable,
// not asked again); its shares are looked up directly, one call each.
class Freigabenstand {
public:
    std::optional<Freigabe> freigabe(const QString& server, const QString& name);
    QList<Freigabe> freigaben(const QString& server, bool* erreichbar = nullptr);

private:
    friend std::optional<Freigabe> FreigabeNachschlagen(const QString&, const QString&, Freigabenstand*);
    friend QList<Freigabe> FreigabenLesen(const QString&, Freigabenstand*, bool*);
    struct Liste {
        const QList<Freigabe>* freigaben = nullptr; // the step's listing
        bool gescheitert = false;                   // the step's listing failed
    };
    // What both look-ups go by (without a step or a server name: neither,
    // and the server is asked).
    static Liste liste(Freigabenstand* stand, const QString& server);
    QHash<QString, QList<Freigabe>> m_listen; // by server, upper case
    QSet<QString> m_gescheitert;              // servers whose listing failed, upper case
};
// Through the step's reading where there is one, else the server's answer.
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
// True when both name the same folder.
bool OrdnerGleich(const QString& a, const QString& b, Freigabenstand* stand = nullptr);

// Empty when the folder may be moved, removed or re-righted recursively;
// otherwise the reason, in a few words for a row or a log line. With a login
// the run works for that user alone (see above).
QString OrdnerGeschuetzt(const QString& pfad, const QString& login = {}, const QString& server = {},
                         Freigabenstand* stand = nullptr);
