#pragma once
// The cases every file-server backend must pass. A backend's test provides a
// VertragsUmgebung (a server with an empty working share, two known accounts)
// and runs each case of Vertragsfaelle() on a fresh environment.

#include "platform/fileserver/dateiserver.h"

#include <QList>
#include <QString>
#include <functional>

class VertragsUmgebung {
public:
    virtual ~VertragsUmgebung() = default;
    virtual Dateiserver& fs() = 0;
    // A file server that answers.
    virtual QString server() const = 0;
    // A drive of that server ("D:") that holds the working share.
    virtual QString laufwerk() const = 0;
    // An empty folder shared as "Daten": its UNC path ("\\DC01\Daten") and its
    // local path on the server ("D:\Daten").
    virtual QString basis() const = 0;
    virtual QString basisLokal() const = 0;
    // A computer name that does not answer.
    virtual QString unbekannterServer() const = 0;
    // Known domain accounts ("DOMAIN\name", n = 1 or 2) and their SIDs.
    virtual QString konto(int n) const = 0;
    virtual QString sid(int n) const = 0;
    // Lets another process hold a file or folder open; false when the backend cannot.
    virtual bool sperren(const QString& pfad, bool an) = 0;
    // Makes the local folder `link` a link (junction) to the local folder
    // `ziel`, as the server's administrator would; false when this
    // environment cannot reach the server's disk.
    virtual bool verknuepfen(const QString& link, const QString& ziel)
    {
        Q_UNUSED(link);
        Q_UNUSED(ziel);
        return false;
    }
};

struct VertragsFall {
    QString name;
    std::function<void(VertragsUmgebung&)> pruefen;
};

QList<VertragsFall> Vertragsfaelle();
// For a test's faelle_data(): the column "nummer", one row per case, named after it.
void VertragsfaelleZeilen();
