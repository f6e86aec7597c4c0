#pragma once
// The record an import run keeps in the directory, where the files beside
// its log cannot reach it: one object per run below
// CN=Importe,CN=Kavrilon,CN=Program Data of the domain. The object's own
// description names the log (its file name) and the state; its start is
// the object's whenCreated, its end the whenChanged of the closing write
// (the domain controller's clock). The accounts the run made are written
// into it in parts as the run goes, each part a child object that names
// them by objectGUID with the login they were made with (and their RID),
// and the SHA-256 and length of the log and of its account file as they
// stood then. Before its add each account is announced by its login and DN
// in such a part (several coming accounts in one write), so that an account
// made by a run ended before its GUID was written is still the run's. The
// deletion by an import's log deletes only accounts this record names,
// and marks on it (further children) what it took back.

#include "platform/adsi/ads.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

struct ImportakteKonto {
    QString guid; // objectGUID, 32 lower-case hex digits as the directory stores it
    QString login;
    QString sid; // its RID within the domain; empty in records of older runs
};

// An account announced before its add: its login and DN, and the uSNCreated
// of the part that announced it and of the next part that announced others
// (0 when none followed). The run's add of it lies between the two.
struct ImportakteAnsage {
    QString login, dn;
    qint64 usn = 0, usnBis = 0;
};

// How far the run's files were written when the record last named them:
// the length and SHA-256 (lower-case hex) of their first `laenge` bytes.
struct ImportakteStand {
    qint64 logLaenge = 0;
    QString logDigest;
    qint64 kontenLaenge = 0;
    QString kontenDigest; // empty: no account file yet
};

enum class Importzustand { Offen, Fertig, Abgebrochen };

struct Importakte {
    QString adsPath;
    QString log; // the file name of the log
    Importzustand zustand = Importzustand::Offen;
    ImportakteStand stand; // as last written (the closing write, else the last part)
    QDateTime start, ende; // the domain controller's clock (UTC); ende invalid while open
    QList<ImportakteKonto> konten;
    QList<ImportakteAnsage> angesagt;
    // DNs of the containers the run made its accounts in: with the OU that
    // holds them (never the domain itself) the school year the deletion by
    // the log keeps to.
    QStringList container;
    // The objectGUIDs of those containers as the run found them: a class OU
    // renamed or moved since is still the one the run wrote into.
    QStringList containerGuids;
    QSet<QString> erledigt; // GUIDs a deletion by this log has taken back

    bool gueltig() const { return !adsPath.isEmpty(); }
};

// objectGUID as text: its 16 bytes as 32 lower-case hex digits, in the
// order the directory stores them; a value already in text form is
// normalised the same way (braces and dashes dropped). Empty when none.
// The one form in which the import's record and a run's undo compare GUIDs.
QString GuidText(const QVariant& wert);

// What the record says of the log `name` with its bytes and those of its
// account file (nullopt when there is none where this program keeps it).
struct Importaktenpruefung {
    bool gefunden = false; // a record names a log of this name or these bytes
    QString grund;         // why the log is refused as a whole; empty when it matches
    Importakte akte;       // the matched record
    bool ok() const { return gefunden && grund.isEmpty(); }
};
Importaktenpruefung ImportaktePruefen(const QString& name, const QByteArray& log,
                                      const std::optional<QByteArray>& kontendatei);

// Marks the accounts (GUIDs) as taken back on the record. Empty when
// written, else the reason.
QString ImportakteErledigt(const Importakte& akte, const QStringList& guids);

// The writer the import run holds: the record made when the run starts,
// the accounts it made written in parts, the state at its end. One
// directory write per part, not per account.
class Importaktenschreiber {
public:
    // Makes the record of the log at `logpfad`; `kontenpfad` is its account
    // file. Empty when made, else the reason.
    QString beginnen(const QString& logpfad, const QString& kontenpfad);
    // An account the run made (its GUID, login and DN), after its lines in
    // the log and the account file: kept for the next part, which is
    // written when full. Empty when kept (or written), else why the part
    // could not be written.
    QString konto(const QVariant& guid, const QString& login, const QString& dn = {},
                  const QString& sid = {});
    // Accounts about to be made (login and DN), announced before their adds
    // in one write with the accounts made that wait; those already
    // announced are passed over, those that do not fit into the part are
    // left for a later write (the first always fits or is refused). Empty
    // when written, else why: the first account must then not be made.
    QString ansagen(const QList<std::pair<QString, QString>>& konten);
    // Whether the account of `login` at `dn` has been announced.
    bool angesagt(const QString& login, const QString& dn) const;
    // The last part and the state: fertig, or abgebrochen for a run cut off.
    QString abschliessen(bool abgebrochen);
    bool aktiv() const { return !m_akte.adsPath.isEmpty(); }
    const Importakte& akte() const { return m_akte; }

private:
    QString teilSchreiben(const QString& ansagen = {});
    qsizetype offenLaenge() const;
    ImportakteStand standJetzt() const;

    Importakte m_akte;
    QString m_logpfad, m_kontenpfad;
    QList<ImportakteKonto> m_offen;
    QSet<QString> m_angesagt; // login and DN in lower case
    AdsObjekt m_gebunden;     // the record, bound once: its parts are made below it
    QStringList m_offeneContainer, m_offeneContainerGuids;
    int m_teil = 0;
};
