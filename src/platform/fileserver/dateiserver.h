#pragma once
// The file servers of the domain as the program sees them: folders and files
// by UNC path ("\\server\share\path") or by local path ("D:\Homes\x" on a given
// server), shares, rights entries of folders and shares, moves with the copy
// tool's exit-code classes, disk quotas, drives and shared printers.
//
// Every path argument is a UNC path or a local path; for a local path the
// server argument names the computer (empty: the computer the program runs
// on). Results carry the numbers the callers test: the scripting runtime's
// error numbers for folders and files, the share-creation return values for
// shares, the rights tool's exit codes for rights, the copy tool's exit-code
// bits for moves.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <tuple> // std::ignore for a result discarded on purpose

// Error numbers of folder and file operations and their descriptions.
namespace VBFehler {
constexpr qint64 UngueltigesArgument = 5;
constexpr qint64 DateinameFalsch = 52; // also: a path that would leave its share or drive
constexpr qint64 DateiNichtGefunden = 53;
constexpr qint64 DateiExistiert = 58;
constexpr qint64 DatentraegerVoll = 61;
constexpr qint64 ZugriffVerweigert = 70;
constexpr qint64 PfadZugriffsfehler = 75;
constexpr qint64 PfadNichtGefunden = 76;
// Quota entries: the account is unknown, or the volume holds no entry for it.
constexpr qint64 KontoUnbekannt = -2147023564; // 0x80070534
constexpr qint64 KeinEintrag = -2147024894;    // 0x80070002
} // namespace VBFehler

// The standard description of an error number ("Pfad nicht gefunden", …).
QString VBFehlertext(qint64 nummer);

// Results of the file servers are used: shown and counted where a run has
// rows, or discarded with the reason beside it.
struct [[nodiscard]] DateiErgebnis {
    qint64 nummer = 0; // 0: success
    QString text;      // the error's description
    bool ok() const { return nummer == 0; }
    // An error with its standard description, or with zusatz when given.
    static DateiErgebnis fehler(qint64 nummer, const QString& zusatz = {});
};

// File attributes as the scripting runtime numbers them.
namespace Attribut {
constexpr int Normal = 0, Schreibgeschuetzt = 1, Versteckt = 2, System = 4, Ordner = 16, Archiv = 32;
}

struct DateiEintrag {
    QString name;
    bool ordner = false;
    qint64 groesse = 0; // files only
    QDateTime geaendert;
    int attribute = 0;
};

// ---- Shares

// Return values of share creation and deletion.
namespace Freigabefehler {
constexpr int NichtErreichbar = -1; // the server does not answer: no return value
constexpr int Erfolg = 0, ZugriffVerweigert = 2, UnbekannterFehler = 8, UngueltigerName = 9,
              UngueltigerParameter = 21, NameVergeben = 22, UnbekanntesVerzeichnis = 24, NichtGefunden = 25;
} // namespace Freigabefehler

// The return value of a share call, a Freigabefehler number. It reads as the
// number (compare, switch, print) and is never dropped unseen.
struct [[nodiscard]] Freigabeergebnis {
    int code = Freigabefehler::Erfolg;
    constexpr Freigabeergebnis(int c = Freigabefehler::Erfolg) : code(c) {}
    constexpr operator int() const { return code; }
    bool ok() const { return code == Freigabefehler::Erfolg; }
};

// Schreiben: create files and folders and write into them, without reading
// or listing (a drop folder). It ranks below Lesen: a trustee holding both
// counts as reading.
enum class Recht { Lesen = 1, Aendern = 2, Vollzugriff = 3, Schreiben = 4 };

struct Freigabe {
    QString name;
    QString pfad; // local folder on the server, e.g. "D:\Homes"; empty for IPC$
    QString beschreibung;
    int maxBenutzer = -1; // -1: no limit
    int typ = 0;          // 0: disk folder
    // Everyone's share right a new share starts with (the server's default:
    // read), so that a share meant for full access needs no second call.
    Recht jeder = Recht::Lesen;
};

// ---- Rights

// The order of the rights when two of them meet: Schreiben, Lesen, Aendern, Vollzugriff.
int RechtRang(Recht recht);

struct RechteEintrag {
    QString sid;
    QString name;
    Recht recht = Recht::Lesen;
    bool vererbt = false;   // taken over from the parent folder
    bool vererbbar = false; // passed on to subfolders and files
};

// The rights of a folder or file as they are in force.
struct Sicherheit {
    bool geschuetzt = false; // takes nothing over from its parent
    QString besitzerSid;
    QString besitzerName;
    QList<RechteEintrag> eintraege; // own entries first, then the inherited ones
    // The strongest right the SID holds through any entry.
    std::optional<Recht> rechtVon(const QString& sid) const;
    QList<RechteEintrag> eigene() const;
};

enum class RechteAktion {
    Hinzufuegen, // grant: add to what the trustee holds (the stronger right stays)
    Setzen       // set: replace the trustee's own entry
};

enum class Schutz {
    Unveraendert,        // leave the inheritance as it is
    Vererben,            // take over the parent's entries (" /p:yes")
    GeschuetztOhneKopie, // protect, drop what was inherited (" /p:no_dont_copy")
    GeschuetztMitKopie   // protect, keep what was inherited as own entries
};

struct RechteAuftrag {
    RechteAktion aktion = RechteAktion::Hinzufuegen;
    QString trustee; // "DOMAIN\name", a well-known name or a SID text
    Recht recht = Recht::Vollzugriff;
    bool vererbbar = true; // subfolders and files inherit the entry (" /i:cont_obj_inh")
    Schutz schutz = Schutz::Unveraendert;
    bool rekursiv = false; // apply to every subfolder and file as well (" /r:cont_obj")
    // The object takes its inherited entries anew from its parent first, as
    // vererbungAuffrischen does after a move, in the same walk.
    bool auffrischen = false;
};

// Exit codes of the rights operations: 0 success, otherwise a system error number.
namespace Rechtefehler {
constexpr int Erfolg = 0, DateiNichtGefunden = 2, PfadNichtGefunden = 3, ZugriffVerweigert = 5,
              NetzwerkpfadNichtGefunden = 53, UngueltigerParameter = 87, UngueltigerName = 123,
              KeineZuordnung = 1332, FreigabeNichtGefunden = 2310;
} // namespace Rechtefehler

struct [[nodiscard]] RechteErgebnis {
    int code = 0;
    QString text;
    bool ok() const { return code == 0; }
};

// ---- Moves

struct VerschiebeOptionen {
    bool verschieben = true;                     // /MOVE: delete from the source what was copied
    QString kopieren = QStringLiteral("DATSOU"); // /COPY: data, attributes, times, security, owner, auditing
    bool leereOrdner = true;                     // /E: subfolders, empty ones included (false: /S)
    bool unterordner = true;                     // false: the top folder's files only
    int wiederholungen = 2;                      // /R
    int wartezeitSekunden = 1;                   // /W
    bool keineDateinamen = true;                 // /NFL
    bool keineOrdnernamen = true;                // /NDL
};

// Exit-code bits of the copy tool.
namespace Robocopy {
constexpr int NichtsZuTun = 0, Kopiert = 1, Zusaetzlich = 2, Abweichend = 4, Fehlgeschlagen = 8, Fatal = 16,
              InVerwendung = 32;
}

struct [[nodiscard]] VerschiebeErgebnis {
    bool gestartet = true; // false: the move could not run at all (no exit code)
    int exitCode = 0;      // below 4: done; 8: some files failed; 16: fatal; 32: source in use
    int dateienKopiert = 0;
    int dateienFehlgeschlagen = 0;
    int ordnerKopiert = 0;
    qint64 bytesKopiert = 0;
    QString fehler;    // first error met, empty when none
    QString protokoll; // the run's log text, for the caller to append to its log file
};

// ---- Quotas, drives, printers

constexpr double KeinQuotaLimit = -1; // no limit / no warning level

struct QuotaEinstellungen {
    int status = 0; // 0 disabled, 1 tracking, 2 enforced
    double standardLimit = KeinQuotaLimit;
    double standardWarnung = KeinQuotaLimit;
    bool limitProtokollieren = false;
    bool warnungProtokollieren = false;
};

struct QuotaEintrag {
    QString sid;
    QString anmeldename;             // "DOMAIN\name"
    double limit = KeinQuotaLimit;   // bytes
    double warnung = KeinQuotaLimit; // bytes
    qint64 belegt = 0;               // bytes of the files the account owns on the volume
};

struct Laufwerk {
    QString name; // "C:"
    int typ = 3;  // 3: local fixed disk
    QString dateisystem = QStringLiteral("NTFS");
    QString bezeichnung;
    qint64 groesse = 0;
    qint64 frei = 0;
};

struct Drucker {
    QString name;
    QString freigabename; // empty: not shared
};

class Dateiserver {
public:
    virtual ~Dateiserver() = default;

    // The computer the program runs on, for local paths without a server.
    virtual QString lokalerRechner() const = 0;
    // The server answers (it exists and is switched on).
    virtual bool serverErreichbar(const QString& server) = 0;

    // ---- Folders and files
    virtual bool ordnerExistiert(const QString& pfad, const QString& server = {}) = 0;
    // Whether the folder is there, for a caller that must not take a server
    // that does not answer for a folder that is not there: success when it
    // is, 76 when it is not (nothing or a file at its place), any other
    // number with its reason when the server did not answer or refused.
    virtual DateiErgebnis ordnerPruefen(const QString& pfad, const QString& server = {})
    {
        return ordnerExistiert(pfad, server) ? DateiErgebnis{}
                                             : DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    }
    virtual bool dateiExistiert(const QString& pfad, const QString& server = {}) = 0;
    // One folder; its parent must exist (76), the folder must not (58).
    virtual DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) = 0;
    // The folder and everything below it (76 when missing). Without erzwingen a
    // read-only file stops the deletion (70); what was deleted before stays deleted.
    virtual DateiErgebnis ordnerLoeschen(const QString& pfad, const QString& server = {},
                                         bool erzwingen = false) = 0;
    virtual DateiErgebnis dateiLoeschen(const QString& pfad, const QString& server = {},
                                        bool erzwingen = false) = 0;
    // Renames a folder tree on the server in one step, on one drive of one
    // server, through the same or another share or by local paths. The
    // target must not exist (58), its parent must (76). Rights, owner and
    // times stay as they were (vererbungAuffrischen takes the new parent's).
    virtual DateiErgebnis ordnerVerschieben(const QString& quelle, const QString& ziel,
                                            const QString& server = {}) = 0;
    // Gives a file a new name or place on the same drive. It never overwrites:
    // an existing target gives 58, a missing source 53, a file in use 70.
    virtual DateiErgebnis dateiUmbenennen(const QString& quelle, const QString& ziel,
                                          const QString& server = {}) = 0;
    virtual DateiErgebnis ordnerKopieren(const QString& quelle, const QString& ziel,
                                         const QString& server = {}, bool ueberschreiben = true) = 0;
    virtual DateiErgebnis dateiKopieren(const QString& quelle, const QString& ziel,
                                        const QString& server = {}, bool ueberschreiben = true) = 0;
    virtual DateiErgebnis dateiSchreiben(const QString& pfad, const QByteArray& inhalt,
                                         const QString& server = {}, bool anhaengen = false) = 0;
    virtual DateiErgebnis dateiLesen(const QString& pfad, QByteArray* inhalt, const QString& server = {}) = 0;
    // Size of a file, or of all files below a folder; -1 when it does not exist.
    virtual qint64 groesse(const QString& pfad, const QString& server = {}) = 0;
    // Subfolders first, then files, each sorted by name.
    virtual QList<DateiEintrag> auflisten(const QString& pfad, const QString& server = {},
                                          DateiErgebnis* fehler = nullptr) = 0;
    virtual int attributeLesen(const QString& pfad, const QString& server = {},
                               DateiErgebnis* fehler = nullptr) = 0;
    virtual DateiErgebnis attributeSetzen(const QString& pfad, int attribute, const QString& server = {}) = 0;
    virtual DateiErgebnis geaendertSetzen(const QString& pfad, const QDateTime& zeit,
                                          const QString& server = {}) = 0;

    // ---- Shares of a server
    // A Freigabefehler value: 0, 22 when the name is in use (nothing changes),
    // 24 when the folder does not exist, 9 for an invalid name, 21 for a type
    // other than 0, NichtErreichbar when the server does not answer.
    virtual Freigabeergebnis freigabeAnlegen(const QString& server, const Freigabe& freigabe) = 0;
    // 0, 25 when the server has no share of that name, NichtErreichbar.
    virtual Freigabeergebnis freigabeLoeschen(const QString& server, const QString& name) = 0;
    // Description and user limit of an existing share (0, or 25).
    virtual Freigabeergebnis freigabeAendern(const QString& server, const QString& name,
                                             const QString& beschreibung, int maxBenutzer) = 0;
    virtual std::optional<Freigabe> freigabe(const QString& server, const QString& name) = 0;
    // Every share of the server, hidden ones included; empty (erreichbar false)
    // when the server does not answer.
    virtual QList<Freigabe> freigaben(const QString& server, bool* erreichbar = nullptr) = 0;
    // Share rights: the trustee's entry; GeschuetztOhneKopie removes every other entry first.
    virtual RechteErgebnis freigaberechteSetzen(const QString& server, const QString& name,
                                                const RechteAuftrag& auftrag) = 0;
    virtual QList<RechteEintrag> freigaberechte(const QString& server, const QString& name,
                                                RechteErgebnis* fehler = nullptr) = 0;

    // ---- Rights of folders and files
    virtual RechteErgebnis rechteSetzen(const QString& pfad, const RechteAuftrag& auftrag,
                                        const QString& server = {}) = 0;
    // Several changes on one object in their order, each with its result as
    // its single call would give it; a backend may walk the tree below once
    // for all of them.
    virtual QList<RechteErgebnis>
    rechteSetzenFolge(const QString& pfad, const QList<RechteAuftrag>& auftraege, const QString& server = {});
    // Removes the trustee's own entries (an empty trustee: every own entry).
    virtual RechteErgebnis rechteEntfernen(const QString& pfad, const QString& trustee, bool rekursiv,
                                           const QString& server = {}) = 0;
    virtual RechteErgebnis schutzSetzen(const QString& pfad, Schutz schutz, bool rekursiv,
                                        const QString& server = {}) = 0;
    // Every subfolder and file below the folder loses its own entries and
    // inherits from its parent again.
    virtual RechteErgebnis kinderZuruecksetzen(const QString& pfad, const QString& server = {}) = 0;
    // After a move or copy: the folder and everything below it take their
    // inherited entries anew from where they now are (own entries and
    // protection stay); what the old place passed on is gone.
    virtual RechteErgebnis vererbungAuffrischen(const QString& pfad, const QString& server = {}) = 0;
    virtual RechteErgebnis besitzerSetzen(const QString& pfad, const QString& trustee, bool rekursiv,
                                          const QString& server = {}) = 0;
    virtual Sicherheit rechteLesen(const QString& pfad, const QString& server = {},
                                   RechteErgebnis* fehler = nullptr) = 0;

    // ---- Moves with the copy tool's outcome
    virtual VerschiebeErgebnis robocopy(const QString& quelle, const QString& ziel,
                                        const VerschiebeOptionen& optionen = {},
                                        const QString& server = {}) = 0;
    // Ends the moves that still run (the program's own only); returns how many.
    virtual int laufendeVerschiebungenBeenden() = 0;

    // ---- Disk quotas of a volume ("D:", "D:\" or "D")
    virtual QuotaEinstellungen quotaEinstellungen(const QString& server, const QString& laufwerk,
                                                  DateiErgebnis* fehler = nullptr) = 0;
    virtual DateiErgebnis quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                                   const QuotaEinstellungen& einstellungen) = 0;
    // The account's entry; nothing (and an error) when the volume has none.
    virtual std::optional<QuotaEintrag> quotaEintrag(const QString& server, const QString& laufwerk,
                                                     const QString& trustee,
                                                     DateiErgebnis* fehler = nullptr) = 0;
    // A new entry with the volume's default limits; an existing entry stays as it is.
    virtual DateiErgebnis quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                              const QString& trustee) = 0;
    // Limit and warning level of an existing entry (bytes, KeinQuotaLimit: none).
    virtual DateiErgebnis quotaEintragSetzen(const QString& server, const QString& laufwerk,
                                             const QString& trustee, double limit, double warnung) = 0;
    virtual QList<QuotaEintrag> quotaEintraege(const QString& server, const QString& laufwerk,
                                               DateiErgebnis* fehler = nullptr) = 0;

    // ---- Drives and printers of a server; empty when it does not answer.
    virtual QList<Laufwerk> laufwerke(const QString& server, bool* erreichbar = nullptr) = 0;
    virtual QList<Drucker> drucker(const QString& server, bool* erreichbar = nullptr) = 0;
};

// The file servers in use. Without an installed backend this is a backend
// that knows no server (every operation fails as "path not found").
Dateiserver& DateiserverAktiv();
void DateiserverSetzen(std::shared_ptr<Dateiserver> backend);
