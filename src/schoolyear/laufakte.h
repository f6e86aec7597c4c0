#pragma once
// The record of a run with an undo (the comparison and the promotion): one
// directory object per run, written by the run itself below
// CN=Laeufe,CN=Kavrilon,CN=Program Data of the domain, where the undo file
// cannot reach it. It holds, as one "name=value;..." text in its
// description, the kind, the state, the SHA-256 of the undo file as the run
// last wrote it (and, while a write is in flight, the one before with the
// bytes that write adds), the record it continues and the computer and
// program folder the run was made on; the run's start is the object's own
// whenCreated (the domain controller's clock, UTC). The record belongs to
// the domain: the undo works from any computer and program folder.
//
// The undo reads an undo file only when it matches the record of the last
// run of its kind that is not yet undone (Laufpruefen); every write to an
// undo file goes through Laufjournaldatei, which updates the record first.

#include <algorithm>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AdsObjektDaten;

enum class Laufart { Abgleich, Versetzung };
// offen: working or killed; abgebrochen: cut off; fertig: ended;
// leer: changed nothing; rueckgaengig: undone whole.
enum class Laufzustand { Offen, Abgebrochen, Fertig, Leer, Rueckgaengig };

struct Laufakte {
    QString adsPath; // the record object
    QString cn;      // "<Art> <uuid>"
    Laufart art = Laufart::Abgleich;
    Laufzustand zustand = Laufzustand::Offen;
    QString digest;       // SHA-256 (hex) of the undo file as last written
    QString digestVorher; // the one before the write in flight
    // The bytes the write in flight adds to the file that digestVorher
    // names (umkodiert: after that file's text moved over to UTF-8).
    QByteArray nachtrag;
    bool umkodiert = false;
    QString fortsetzung; // CN of the record this run continues (empty: none)
    QString rechner;     // the computer the run was made on
    QString ordner;      // the program folder the run was made in
    QDateTime undoneAm;   // when an undo took the run back whole (UTC)
    QString undoneRechner; // the computer that undo was made on
    // The undo file as the run left it (and the one before while its last
    // write was in flight), named once its undo takes the file over: a copy
    // of it left elsewhere is known as the file of a run undone.
    QString laufDigest, laufDigestVorher;
    QDateTime start;      // whenCreated of the record, UTC
    qint64 usn = 0;       // uSNCreated: the order of records made in one second
};

QString LaufartText(Laufart art);
QString LaufzustandText(Laufzustand z);
// SHA-256 of the bytes, lower-case hex.
QString LaufakteDigest(const QByteArray& inhalt);
// The record's text (description) and back; false when it is none.
QString LaufakteText(const Laufakte& a);
bool LaufakteAusText(const QString& text, Laufakte& a);
// The bytes in flight as the record's second value holds them, and back.
// Bytes too long for one value are held whole in the parts (the further
// values of the record, LaufakteZeilenteile); the second value then names
// how many there are.
QString LaufakteZeileText(const Laufakte& a);
QStringList LaufakteZeilenteile(const Laufakte& a);
bool LaufakteZeileAusText(const QString& text, Laufakte& a);
bool LaufakteZeileAusText(const QString& text, const QStringList& teile, Laufakte& a);
// This computer and this program folder, as records name them.
QString LaufakteRechner();
QString LaufakteOrdner();
// Another computer name for the records (empty: this computer's own), as a
// second admin PC would write them.
void LaufakteRechnerVorgeben(const QString& name);
// Whether the run was made on this computer in this program folder (the
// same folder reached by another path counts as this one).
bool LaufakteHier(const Laufakte& a);

// The container of the records (ADsPath), made with the containers above it
// when missing; empty with the reason in `grund` when it cannot be.
QString LaufaktenContainer(QString* grund = nullptr);
// Every record of the domain, oldest first.
QList<Laufakte> LaufaktenLesen();
// Makes a new record (state offen, no digest) and reads its start back.
// Empty when made, else the reason.
QString LaufakteAnlegen(Laufart art, const QString& fortsetzung, Laufakte& aus);
// Writes the record's text. Empty when written, else the reason.
QString LaufakteSpeichern(const Laufakte& a);

// The verdict on an undo file.
struct Laufpruefung {
    bool ok = false;
    QString grund; // the refusal's text (without "Es wurde nichts rückgängig gemacht.")
    // The matched record first, then the records it continues, each with the
    // bytes of its file (the first: the undo file itself).
    QList<Laufakte> kette;
    QList<QByteArray> dateien;
    // The first file with the write in flight its record names added (it
    // lacks those bytes on disk).
    bool ergaenzt = false;
    // A later run, of either kind, not yet undone and not empty: it is to
    // be undone first (the refusal; kette and dateien are filled all the same).
    Laufakte spaeter;
    // The file is that of a run that changed nothing (the refusal).
    bool leer = false;
};
// Whether the undo file's bytes are those the last run of `art` wrote: the
// newest of its kind that is neither undone nor empty (its digest, or the
// one before while the record is offen: the last write was cut; the bytes
// that write adds, as the record names them, are then added to the file
// given back). The files of the runs it continues lie beside it
// (LaufakteBeiseitePfad) and must match their records as well. A run that
// changed nothing is no run to undo, and a run followed by a later one not
// yet undone is refused (`spaeter`). The file of a run undone already (also
// a copy as the run left it whose undo wrote on elsewhere) is refused as
// such, naming when and on which computer.
Laufpruefung Laufpruefen(Laufart art, const QByteArray& inhalt, const QString& undoPfad);
// The same for the undo file at `undoPfad`, read as the program's own file;
// not ok (and empty) when it cannot be read.
Laufpruefung LaufdateiPruefen(Laufart art, const QString& undoPfad);
// The run's start as the messages name it (local time).
QString LaufakteStarttext(const Laufakte& a);
// Where the undo file of a run cut off is kept when the next run continues it.
QString LaufakteBeiseitePfad(const QString& undoPfad, const Laufakte& a);

// Before a run writes its undo file at `pfad`: when the file in place is
// that of the last run of `art` and that run was cut off (offen,
// abgebrochen), the file is kept aside under its record's name
// (LaufakteBeiseitePfad) and the new run continues that record: its CN is
// returned (empty: nothing to continue, or the file could not be moved).
// With `auchFertig` a run that ended (fertig) is continued too: one whose
// pupils the new run finishes.
QString LaufFortsetzungVorbereiten(Laufart art, const QString& pfad, bool auchFertig = false);
// The same with the verdict on the file at `pfad` given already
// (LaufdateiPruefen of that file, nothing written to it since).
QString LaufFortsetzungVorbereiten(const Laufpruefung& p, const QString& pfad, bool auchFertig = false);
// The new run did not start or changed nothing: the file kept aside goes
// back in place. True when it did.
bool LaufFortsetzungZuruecklegen(const QString& pfad, const QString& cn);

// The undo file of one run with its record: each write updates the record
// first (digestVorher = digest, digest = SHA-256 of the new content), then
// the file through the program's own file routines. A record that cannot be
// written fails the write, as a file that cannot be written does.
class Laufjournaldatei {
public:
    Laufjournaldatei() = default;
    Laufjournaldatei(const Laufjournaldatei&) = delete;
    Laufjournaldatei& operator=(const Laufjournaldatei&) = delete;
    ~Laufjournaldatei();
    // Makes the run's record. Empty when made, else the reason.
    QString beginnen(Laufart art, const QString& pfad, const QString& fortsetzung = {});
    // An undo that writes to the verified file of its run; `ergaenzt`: the
    // file on disk lacks the write in flight its record names, and is
    // written whole before the first write.
    void uebernehmen(const Laufakte& akte, const QString& pfad, const QByteArray& inhalt,
                     bool ergaenzt = false);
    bool aktiv() const { return !m_akte.adsPath.isEmpty(); }
    const Laufakte& akte() const { return m_akte; }
    // The run's start by the domain controller's clock (UTC).
    QDateTime start() const { return m_akte.start; }
    const QString& pfad() const { return m_pfad; }
    const QByteArray& inhalt() const { return m_inhalt; }

    // The whole file / bytes appended; the text forms in the program's text
    // encoding (the file's own when appending). Empty when written, else the reason.
    // A write takes the lines that wait (vormerken) along, in the same
    // record write; `schluessel` >= 0 names whose line it is (a pupil's
    // number, 0: the run's own): a waiting line of the same key is that
    // line's earlier state and the new one takes its place, and a line the
    // same as the last of its key in the file is not written again.
    QString schreiben(const QByteArray& inhalt);
    QString anhaengen(const QByteArray& teil, int schluessel = -1);
    QString textSchreiben(const QStringList& zeilen);
    QString zeileAnhaengen(const QString& zeile, int schluessel = -1);
    // An outcome line that may wait: it goes into the file with the next
    // write of the run (one record write for both), at the latest with
    // nachholen() or abschliessen(). Never a line that announces a change:
    // that one is written before the change. The text form writes at once
    // when the line cannot be added in the file's encoding as it stands
    // (empty when it waits or was written, else the reason).
    void vormerken(const QByteArray& teil, int schluessel = -1);
    QString zeileVormerken(const QString& zeile, int schluessel = -1);
    bool wartet() const { return !m_wartend.isEmpty(); }
    // Lines that announce, of several keys (key, text): written now in one
    // write with the lines that wait (one record write for all). Empty
    // when written, else the reason: nothing they announce may be changed.
    QString zeilenAnsagen(const QList<std::pair<int, QString>>& zeilen);
    // The last line of key `schluessel` the file holds (none: the file
    // holds none since it was last written whole). The one view of what
    // the file holds per key: a writer that needs it asks here.
    std::optional<QByteArray> zuletzt(int schluessel) const
    {
        const auto it = m_zuletzt.constFind(schluessel);
        return it == m_zuletzt.cend() ? std::nullopt : std::optional<QByteArray>(*it);
    }
    // Whether a waiting line is one of which the file holds nothing yet (a
    // line never written, or one without a key): such a line announces.
    bool wartetUnangekuendigt() const
    {
        return std::any_of(m_wartend.begin(), m_wartend.end(), [this](const Wartend& w) {
            return w.schluessel < 0 || !m_zuletzt.contains(w.schluessel);
        });
    }
    // The lines that wait, written now. Empty when written (or none), else the reason.
    QString nachholen();
    // The end of one part of a run (a pupil): outcome lines that wait go
    // with the run's next write (the next part's intent, at the latest the
    // file written whole or abschliessen()), one record write for both; a
    // line that waits of which the file holds nothing yet (it announces) is
    // written now, with the others. Empty when written or waiting, else the reason.
    QString ausgangLassen();
    // Why a line could not be appended now (empty when it can).
    QString bereit() const;
    // The first write of this run that failed (the record's or the file's
    // reason; empty while every write went through). Kept when later writes
    // succeed: a run names it when it halts, whichever write came after.
    const QString& fehler() const { return m_fehler; }
    // The run ended (fertig, abgebrochen, leer) or was undone (rueckgaengig).
    QString abschliessen(Laufzustand z);

private:
    // The record names `digest` as the file's, then the file is written;
    // on a failed write the record goes back. Empty when done, else the reason.
    QString festhalten(const QString& digest, const QByteArray& nachtrag, bool umkodiert,
                       const std::function<QString()>& dateiSchreiben);
    QString festhaltenOhneFehler(const QString& digest, const QByteArray& nachtrag, bool umkodiert,
                                 const std::function<QString()>& dateiSchreiben);
    struct Wartend {
        int schluessel;
        QByteArray teil;
    };
    // The waiting lines with `teil` (in the place of the line of its key),
    // each line of a key left out that the file holds as its last already.
    QList<Wartend> mitWartenden(const QByteArray& teil, int schluessel) const;
    // The whole file, naming the bytes it adds to the one before.
    QString ganzSchreiben(const QByteArray& inhalt, const QByteArray& nachtrag, bool umkodiert);
    // The record's text written to its object, bound once per run (a lost
    // reply is read back). Empty when written, else the reason.
    QString speichern(const Laufakte& a);

    // The file's last write synced to disk (and its folder, for a file
    // replaced whole), before the next record write names it as the file
    // before that write. Empty when done, else the reason.
    QString sichern();

    Laufakte m_akte;
    QString m_pfad;
    bool m_ungesichert = false; // a write to the file not yet synced
    QByteArray m_inhalt;
    QCryptographicHash m_hash{QCryptographicHash::Sha256}; // of m_inhalt
    bool m_ergaenzen = false; // the file on disk lacks the end of m_inhalt
    std::shared_ptr<AdsObjektDaten> m_objekt; // the record's object, once bound
    QString m_fehler;                         // see fehler()
    QList<Wartend> m_wartend; // see vormerken()
    // The last line written of each key: the same line again adds nothing.
    QHash<int, QByteArray> m_zuletzt;
};

// The record writes of this process so far, for the benchmarks' counts;
// `beobachter` (when set) sees the bytes each write names as added to the
// file (empty for a whole file written anew or a state alone).
qint64 LaufakteSchreibzahl();
// The reads of records from the directory of this process so far (the
// records listed, a record bound or read back), for the tests' counts.
qint64 LaufakteLesezahl();
void LaufakteSchreibbeobachterSetzen(std::function<void(const QByteArray& nachtrag)> beobachter);
// Whether a record of this process's runs holds a waiting line of which its
// file holds nothing yet, for the tests' check that no change is made before
// its line (an outcome of a line written before may wait).
bool LaufakteWartet();
