#pragma once
// Internal parts of the SMB backend, shared by its source files.

#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_hilfe.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

typedef struct _SMBCCTX SMBCCTX;

// A place on a server: a share and the path below it.
struct SmbOrt {
    QString server;
    QString freigabe;   // "D$", "Homes"
    QStringList teile;  // path below the share
    QString eingabe;    // as the caller wrote it, for messages
    // "smb://server/share/a/b" with every part percent-encoded.
    QString url() const;
    // "a\b" for the helper; empty for the share's root.
    QString relativ() const { return teile.join(QLatin1Char('\\')); }
    bool istWurzel() const { return teile.isEmpty(); }
    SmbOrt kind(const QString& name) const
    {
        SmbOrt o = *this;
        o.teile.append(name);
        return o;
    }
    SmbOrt eltern() const
    {
        SmbOrt o = *this;
        if (!o.teile.isEmpty())
            o.teile.removeLast();
        return o;
    }
    // The other lies at or below this place.
    bool enthaelt(const SmbOrt& anderer) const;
};

// One entry of an access list as the server keeps it.
struct SmbAce {
    QString sid;
    int typ = 0; // 0 allowed, 1 denied
    int flags = 0;
    quint32 maske = 0;
    bool operator==(const SmbAce&) const = default;
};

namespace AceFlag {
constexpr int Objekte = 0x1, Container = 0x2, NichtWeiter = 0x4, NurVererben = 0x8, Vererbt = 0x10;
}
namespace SdTyp {
constexpr int AutoVererbenAnfordern = 0x100, AutoVererbt = 0x400, Geschuetzt = 0x1000;
}
namespace Maske {
constexpr quint32 Voll = 0x1f01ff, Aendern = 0x1301bf, Lesen = 0x1200a9;
// Write data and append (add file, add subfolder), extended attributes and
// attributes, synchronise; no read-data (list) bit.
constexpr quint32 Schreiben = 0x100116, LesenDaten = 0x1;
}

struct SmbSd {
    QString besitzer;
    QString gruppe;
    int typ = 0;
    QList<SmbAce> aces;
    bool geschuetzt() const { return typ & SdTyp::Geschuetzt; }
};

// A libsmbclient stat in short.
struct SmbStat {
    bool ordner = false;
    qint64 groesse = 0;
    QDateTime geaendert;
};

struct SmbDateiserver::Intern {
    SmbZugang zugang;
    SMBCCTX* ctx = nullptr;
    std::unique_ptr<SmbHilfe> hilfe;
    int zeitlimit = 3;
    SmbServerpruefung pruefung;

    // Empty when the server may receive the credentials, else the reason.
    QString abgelehnt(const QString& server) const;

    // ---- shares of a server: name (upper case) → path on the server
    struct Freigabenbild {
        QHash<QString, QString> pfade;    // upper-case name → "C:\x\y" as the server reports it
        QHash<QString, QString> namen;    // upper-case name → name as written
        QElapsedTimer alter;
    };
    QHash<QString, Freigabenbild> freigabenbilder; // by upper-case server
    struct Erreichbar {
        bool ja = false;
        QElapsedTimer alter;
    };
    QHash<QString, Erreichbar> erreichbar;
    QHash<QString, QString> sidNamen;

    bool serverAntwortet(const QString& server);
    // The server's shares; nullptr when it does not answer.
    const Freigabenbild* bild(const QString& server, bool neu = false);
    void bildVergessen(const QString& server) { freigabenbilder.remove(server.toUpper()); }
    // A share this program added (pfad: as sent to the server) or removed
    // (no pfad): the kept list follows, as reading it again lists every
    // share of the server, which grows with each home share of a run.
    void bildAendern(const QString& server, const QString& name, const std::optional<QString>& pfad)
    {
        const auto it = freigabenbilder.find(server.toUpper());
        if (it == freigabenbilder.end())
            return;
        if (pfad) {
            it->pfade.insert(name.toUpper(), *pfad);
            it->namen.insert(name.toUpper(), name);
        } else {
            it->pfade.remove(name.toUpper());
            it->namen.remove(name.toUpper());
        }
    }

    // Resolves a UNC or drive path. Fails with 52 for a malformed path or one
    // that leaves its share, 76 when server or share cannot be reached.
    bool aufloesen(const QString& pfad, const QString& server, SmbOrt* ort, DateiErgebnis* fehler);
    // The drive path ("D:\x") of a path on the server ("C:\srv\d\x"), through the
    // administrative shares; the input when none covers it.
    QString laufwerkspfad(const QString& server, const QString& serverpfad);
    // The server's own path of a drive path ("D:\x" → "C:\srv\d\x" on Samba).
    std::optional<QString> serverpfad(const QString& server, const QString& laufwerkspfad);

    // ---- libsmbclient (errno on failure)
    // The client library's calls by kind with their time (aufrufeGezaehlt).
    QHash<QString, SmbAufruf> aufrufe;
    // Counts one call of the kind with the time since its start, at its end.
    // A call that may change a server (any but the reads) drops what the
    // caller's read span kept of the places it names (sichtAendern), or
    // all of it when it names none.
    class Messung {
    public:
        Messung(Intern& d, const char* art, const SmbOrt* ort = nullptr, const SmbOrt* ort2 = nullptr)
            : m_d(d), m_art(art)
        {
            if (!nurLesend(QLatin1StringView(art))) {
                if (!ort)
                    m_d.sichtVergessen();
                for (const SmbOrt* o : {ort, ort2})
                    if (o)
                        m_d.sichtAendern(*o);
            }
            m_uhr.start();
        }
        ~Messung()
        {
            SmbAufruf& a = m_d.aufrufe[QString::fromLatin1(m_art)];
            ++a.anzahl;
            a.ns += m_uhr.nsecsElapsed();
        }
        Messung(const Messung&) = delete;
        Messung& operator=(const Messung&) = delete;

    private:
        Intern& m_d;
        const char* m_art;
        QElapsedTimer m_uhr;
    };
    void kontext();

    // What the caller's read span (AdsLesespanne) keeps: the answers of
    // stat and liste (found, or not there) by lower-case address, with
    // their place.
    struct Sicht {
        quint64 nummer = 0;
        struct Stat {
            SmbOrt ort;
            int fehler = 0;
            SmbStat s;
        };
        struct Liste {
            SmbOrt ort;
            int fehler = 0;
            QList<DateiEintrag> eintraege;
        };
        QHash<QString, Stat> stats;
        QHash<QString, Liste> listen;
    };
    Sicht sicht;
    // The kept answers while a read span is open; nullptr when none is.
    Sicht* sichtAktiv();
    void sichtVergessen()
    {
        sicht.stats.clear();
        sicht.listen.clear();
    }
    // Something changes at the place: what was kept of it, of what lies
    // below it and of the folders above it goes. So does all that was
    // reached otherwise than through the same drive share of the same
    // server name (another share, name or drive may lead to the same
    // folder); a place reached through another share drops all.
    void sichtAendern(const SmbOrt& ort);
    // Before a helper request: a change of rights as a change at its
    // places, a change of shares drops what was reached through shares
    // other than drive shares, anything else but a read drops all.
    void sichtVorAnfrage(const QJsonObject& anfrage);
    // A call of that kind (a client library's call or a helper's op) reads only.
    static bool nurLesend(QLatin1StringView art);

    int stat(const SmbOrt& ort, SmbStat* s);
    // Whether the object exists and is a folder (only s->ordner is filled):
    // what stat, mkdir or this found within the last two seconds stands
    // (a change of rights looks at its object before every step). A folder
    // this backend made is known empty for as long, until it puts something
    // in. Removing or renaming forgets it all. Only steps inside this
    // backend use it: what callers ask (exists, listing) is read afresh, as
    // another program may have changed the server meanwhile, unless the
    // caller's read span keeps it.
    int statKurz(const SmbOrt& ort, SmbStat* s);
    struct Gesehen {
        bool ordner = false;
        bool leer = false;
        QElapsedTimer alter;
    };
    QHash<QString, Gesehen> gesehen; // by lower-case address
    static constexpr qint64 kGesehenMs = 2000;
    // What was seen of the object within that time; nullptr when nothing.
    const Gesehen* frischGesehen(const SmbOrt& ort) const;
    void sehen(const SmbOrt& ort, bool ordner, bool leer = false);
    // Something is put into a folder.
    void hineingelegt();
    void vergessen() { gesehen.clear(); }
    // The folder's entries; a folder this backend made empty within the
    // last two seconds is not listed again unless `frisch`.
    int liste(const SmbOrt& ort, QList<DateiEintrag>* eintraege, bool frisch = false);
    int dosAttribute(const SmbOrt& ort, int* attribute);
    int dosAttributeSetzen(const SmbOrt& ort, int attribute, bool ordner);
    int lesen(const SmbOrt& ort, QByteArray* inhalt);
    int schreiben(const SmbOrt& ort, const QByteArray& inhalt, bool anhaengen);
    int mkdir(const SmbOrt& ort);
    int rmdir(const SmbOrt& ort);
    int unlink(const SmbOrt& ort);
    int umbenennen(const SmbOrt& von, const SmbOrt& nach);
    // Size and free space of the volume behind the place, in bytes.
    int platz(const SmbOrt& ort, qint64* groesse, qint64* frei);

    // ---- security descriptors through the helper
    std::optional<SmbSd> sdLesen(const SmbOrt& ort, QString* fehler = nullptr);
    bool sdSchreiben(const SmbOrt& ort, const SmbSd& sd, bool dacl, bool besitzer, QString* fehler = nullptr);
    QString sidName(const QString& sid);
};

// Errors from errno: fehlt is the number for a missing object (53 or 76).
DateiErgebnis SmbDateifehler(int fehler, qint64 fehlt);
SmbSd SmbSdAusJson(const QJsonObject& j);
QJsonObject SmbSdJson(const SmbSd& sd);
Recht SmbRechtAusMaske(quint32 maske);
quint32 SmbMaske(Recht recht);
