#pragma once
// The directory interface: objects bound by path ("LDAP://[server/]DN",
// "LDAP://[server/]RootDSE", "LDAP:", "WinNT://domain/name[,class]",
// "WinNT://[domain/]server/lanmanserver[/share]"), their properties and
// containers, users and groups, and searches in the LDAP and SQL dialect.
//
// Two layers:
//  - AdsObjekt and the free functions (AdsBinden, AdsSuchen, ...) give the
//    provider behaviour the operations rely on: property cache with
//    Put/PutEx/SetInfo, user and group properties, WinNT names, paths,
//    search dialects. They are the same for every backend.
//  - AdsBackend is the store behind them: entries by DN with typed
//    attributes, searches with an LDAP filter, password set. The embedded
//    domain (SQLite) and the LDAP client implement it; one is current.
//
// No exception leaves this layer. Every failure comes back as an HRESULT
// number (qint32, e.g. 0x80072030 for "no such object") with a text: on the
// object handle (sticky until FehlerLoeschen, like a pending Err), on a
// search result, and in AdsLetzterFehler().
//
// Values are QVariant: QString for text and DNs, qlonglong for numbers
// (Integer8 values too, see AdsGrosseZahl), bool, QByteArray for binary
// values (objectSid, objectGUID, logonHours), QDateTime (UTC) for time
// stamps, QVariantList for several values. Attribute names are
// case-insensitive.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <tuple> // std::ignore for a result discarded on purpose

// ---------------------------------------------------------------- errors

// Error numbers as the directory interface reports them (HRESULT values).
namespace AdsHr {
constexpr qint32 hr(quint32 v)
{
    return static_cast<qint32>(v);
}
constexpr qint32 OK = 0;
constexpr qint32 UngueltigerPfad = hr(0x80005000);   // bad path name
constexpr qint32 UnbekanntesObjekt = hr(0x80005004); // unknown object (provider)
constexpr qint32 EigenschaftNichtGesetzt = hr(0x80005005);
constexpr qint32 EigenschaftUnbekannt = hr(0x80005006); // property not supported
constexpr qint32 UngueltigerParameter = hr(0x80005008);
constexpr qint32 NichtGebunden = hr(0x80005009); // object not bound / not created yet
constexpr qint32 TypNichtWandelbar = hr(0x8000500C);
constexpr qint32 EigenschaftFehlt = hr(0x8000500D); // property not in the cache
constexpr qint32 UngueltigerFilter = hr(0x80005014);
constexpr qint32 SucheFehlerhaft = hr(0x80040E14); // errors in the search command
constexpr qint32 ZugriffVerweigert = hr(0x80070005);
constexpr qint32 NichtMitglied = hr(0x80070561);         // member not in group (WinNT)
constexpr qint32 SchonMitglied = hr(0x80070562);         // already a member (WinNT)
constexpr qint32 Anmeldefehler = hr(0x8007052E);         // logon failure
constexpr qint32 KennwortFalsch = hr(0x80070056);        // old password wrong (ChangePassword)
constexpr qint32 KennwortRichtlinie = hr(0x800708C5);    // password does not meet the policy
constexpr qint32 RpcNichtVerfuegbar = hr(0x800706BA);    // computer not reachable
constexpr qint32 KeineDomaene = hr(0x8007054B);          // no such domain (WinNT)
constexpr qint32 BenutzerFehlt = hr(0x800708AD);         // user name not found (WinNT)
constexpr qint32 GruppeFehlt = hr(0x800708AC);           // group not found (WinNT)
constexpr qint32 NetzpfadFehlt = hr(0x80070035);         // network path not found (WinNT)
constexpr qint32 FreigabeFehlt = hr(0x80070906);         // share name does not exist
constexpr qint32 ObjektVorhanden = hr(0x80071392);       // object already exists
constexpr qint32 AttributFehlt = hr(0x8007200A);         // no such attribute or value
constexpr qint32 AttributSyntax = hr(0x8007200B);        // invalid attribute syntax
constexpr qint32 AttributUnbekannt = hr(0x8007200C);     // attribute type not defined
constexpr qint32 WertVorhanden = hr(0x8007200D);         // attribute or value exists
constexpr qint32 KlassenVerletzung = hr(0x80072014);     // object class violation
constexpr qint32 NichtBlatt = hr(0x80072015);            // not allowed on a non-leaf object
constexpr qint32 Einschraenkung = hr(0x8007202F);        // constraint violation
constexpr qint32 KeinObjekt = hr(0x80072030);            // no such object
constexpr qint32 DnSyntax = hr(0x80072032);              // invalid DN syntax
constexpr qint32 NichtBereit = hr(0x80072035);           // unwilling to perform
constexpr qint32 Namensverletzung = hr(0x80072037);      // naming violation
constexpr qint32 ServerNichtErreichbar = hr(0x8007203A); // server down
constexpr qint32 FilterUnbekannt = hr(0x8007203E);       // filter not recognised
constexpr qint32 Intern = hr(0x80004005);                // unspecified failure (store broken)
} // namespace AdsHr

// Every directory result is used: shown and counted where a run has rows,
// or discarded with the reason beside it.
struct [[nodiscard]] AdsFehler {
    qint32 nummer = AdsHr::OK;
    QString text;
    bool ok() const { return nummer == AdsHr::OK; }
    explicit operator bool() const { return nummer != AdsHr::OK; } // true: failed
};

// The standard text for a number; `zusatz` (e.g. the server's diagnostic) is
// appended after a line break when not empty.
AdsFehler AdsFehlerMachen(qint32 nummer, const QString& zusatz = {});
QString AdsFehlertext(qint32 nummer);
// The HRESULT for an LDAP result code (32 -> 0x80072030, 68 -> 0x80071392, ...).
qint32 AdsHrAusLdap(int ldapCode);

// The last failure of any directory call on this thread (like Err.Number /
// Err.Description); cleared only by AdsFehlerLoeschen().
AdsFehler AdsLetzterFehler();
void AdsFehlerLoeschen();

// ---------------------------------------------------------------- values

// PutEx control codes.
namespace AdsPutEx {
constexpr int Leeren = 1, Ersetzen = 2, Anhaengen = 3, Entfernen = 4;
}

// userAccountControl / userFlags bits.
namespace AdsUac {
constexpr int Skript = 0x1, Deaktiviert = 0x2, HomeErforderlich = 0x8, Gesperrt = 0x10,
              KeinPasswortNoetig = 0x20, KannPasswortNichtAendern = 0x40, NormalesKonto = 0x200,
              ArbeitsstationKonto = 0x1000, ServerKonto = 0x2000, PasswortLaeuftNieAb = 0x10000;
}

// A 64-bit directory value (lastLogon, pwdLastSet, accountExpires, ...) with
// the signed 32-bit halves callers work with. Get returns such values as
// qlonglong; AdsGrosseZahl::aus splits one (an invalid QVariant gives 0/0 and
// gesetzt == false).
struct AdsGrosseZahl {
    qint32 HighPart = 0;
    qint32 LowPart = 0;
    bool gesetzt = false;
    static AdsGrosseZahl aus(const QVariant& wert);
    static AdsGrosseZahl aus(qint64 wert);
    qint64 wert() const;
};
constexpr qint64 AdsNiemals = 0x7FFFFFFFFFFFFFFFLL; // accountExpires: never
// 100-ns steps since 1601-01-01 UTC <-> UTC date time.
qint64 AdsFiletimeAusDatum(const QDateTime& utc);
QDateTime AdsDatumAusFiletime(qint64 wert);

// Attributes of one entry: case-insensitive names, each with all its values.
class AdsAttributliste {
public:
    bool enthaelt(const QString& name) const;
    QVariantList werte(const QString& name) const;               // empty when missing
    QVariant erster(const QString& name) const;                  // invalid when missing
    void setzen(const QString& name, const QVariantList& werte); // empty list removes
    void setzen(const QString& name, const QVariant& wert);
    void entfernen(const QString& name);
    QStringList namen() const; // as first spelled, sorted case-insensitively
    bool leer() const { return m_werte.isEmpty(); }
    int anzahl() const { return int(m_werte.size()); }

private:
    struct Eintrag {
        QString name;
        QVariantList werte;
    };
    QMap<QString, Eintrag> m_werte; // key: lower-case name
};

// How the stored value of an attribute is typed (both backends convert by it).
enum class AdsSyntax { Text, Dn, Zahl, GrosseZahl, Wahrheit, Binaer, Zeit, Sid };
struct AdsAttributInfo {
    QString name; // canonical spelling, e.g. "sAMAccountName"
    AdsSyntax syntax = AdsSyntax::Text;
    bool mehrwertig = false;
    bool system = false; // kept by the directory, not writable
};
// The attributes this program knows (the base schema of a domain plus the
// mail and terminal-server attributes). nullptr for an unknown name.
const AdsAttributInfo* AdsAttributSuchen(const QString& name);
// Converts a value to the attribute's syntax; false when it cannot.
bool AdsWertWandeln(AdsSyntax syntax, const QVariant& ein, QVariant& aus);

// ---------------------------------------------------------------- the store

enum class AdsBereich { Basis = 0, Ebene = 1, Baum = 2 };

struct AdsAenderung {
    enum Art { Hinzufuegen, Entfernen, Ersetzen };
    Art art = Ersetzen;
    QString attribut;
    QVariantList werte; // Entfernen with no values removes the attribute
};

struct AdsLdapSuche {
    QString basisDn;
    QString filter = QStringLiteral("(objectClass=*)");
    QStringList attribute; // empty: all
    AdsBereich bereich = AdsBereich::Baum;
    int seitengroesse = 0;
};

// What the system-information objects report (ADSystemInfo, WinNTSystemInfo).
struct AdsSystemInfo {
    QString DomainShortName; // NetBIOS name, "SCHULE"
    QString DomainDNSName;   // "schule.local"
    QString ForestDNSName;
    QString DomainDN;     // "DC=schule,DC=local"
    QString DomainSid;    // "S-1-5-21-..."
    QString PDC;          // NetBIOS name of the primary domain controller
    QString ComputerName; // this computer
    QString UserName;     // logged-on user (sAMAccountName)
    bool IsNativeMode = true;
};

// The store behind the directory interface. `server` is the server part of
// a path, empty for the default server. Every method returns its failure as
// an AdsFehler (never throws). Entries returned carry at least
// "distinguishedName" and "objectClass"; values typed by AdsAttributSuchen.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    virtual QString name() const = 0;
    // Checks credentials for later calls on this server (OpenDSObject); an
    // empty user means the current logon.
    virtual AdsFehler anmelden(const QString& server, const QString& benutzer, const QString& passwort) = 0;
    virtual AdsFehler rootDse(const QString& server, AdsAttributliste& aus) = 0;
    virtual AdsFehler lesen(const QString& server, const QString& dn, AdsAttributliste& aus) = 0;
    virtual AdsFehler anlegen(const QString& server, const QString& dn,
                              const AdsAttributliste& attribute) = 0;
    // All changes of one call are applied together or not at all. Removing
    // an attribute (Entfernen without values) that is not set succeeds.
    virtual AdsFehler aendern(const QString& server, const QString& dn,
                              const QList<AdsAenderung>& aenderungen) = 0;
    // mitInhalt: tree delete; otherwise a non-empty entry gives NichtBlatt.
    virtual AdsFehler loeschen(const QString& server, const QString& dn, bool mitInhalt) = 0;
    // Rename and/or move; an empty neuerElternDn keeps the parent.
    virtual AdsFehler verschieben(const QString& server, const QString& dn, const QString& neuerRdn,
                                  const QString& neuerElternDn) = 0;
    // Hits in directory order (for one level: the order the children were
    // created in). A bad filter gives FilterUnbekannt.
    virtual AdsFehler suchen(const QString& server, const AdsLdapSuche& suche,
                             QList<AdsAttributliste>& treffer) = 0;
    virtual AdsFehler passwortSetzen(const QString& server, const QString& dn, const QString& passwort) = 0;
    // An account created with its password: both or neither. A password the
    // directory refuses gives its error and leaves no entry. This default
    // adds, sets the password, writes a pwdLastSet of 0 given among the
    // attributes again (the password sets it to now) and removes the entry
    // when a step after the add fails; a directory that takes the password
    // in the add itself does it in one operation.
    virtual AdsFehler anlegenMitKennwort(const QString& server, const QString& dn,
                                         const AdsAttributliste& attribute, const QString& passwort);
    virtual AdsFehler passwortAendern(const QString& server, const QString& dn, const QString& alt,
                                      const QString& neu) = 0;
    virtual AdsSystemInfo systemInfo(const QString& server) = 0;
};

// The current backend (the embedded domain below the program folder unless
// set). AdsBackendSetzen takes ownership; nullptr goes back to the default.
AdsBackend* AdsBackendAktuell();
void AdsBackendSetzen(std::unique_ptr<AdsBackend> backend);
// The program folder the default embedded domain lives below ("Domaene/
// domaene.sqlite"); the application's folder until set. Setting it drops a
// default backend already made, so the next call opens the new file.
void AdsProgrammordnerSetzen(const QString& ordner);
QString AdsProgrammordner();

// Shares of a server, filled by the file-server layer ("WinNT://server/
// lanmanserver/share"). Without one, share paths give KeinObjekt.
struct AdsFreigabe {
    QString name;
    QString pfad; // local folder on the server, e.g. "D:\Homes"
    QString beschreibung;
    int maxBenutzer = -1; // -1: no limit
};
class AdsFreigabenQuelle {
public:
    virtual ~AdsFreigabenQuelle() = default;
    virtual AdsFehler liste(const QString& server, QList<AdsFreigabe>& aus) = 0;
    virtual AdsFehler schreiben(const QString& server, const AdsFreigabe& freigabe) = 0; // create or update
    virtual AdsFehler loeschen(const QString& server, const QString& name) = 0;
};
// The caller keeps ownership; nullptr removes it.
void AdsFreigabenQuelleSetzen(AdsFreigabenQuelle* quelle);
AdsFreigabenQuelle* AdsFreigabenQuelleAktuell();

// ---------------------------------------------------------------- objects

class AdsObjektDaten;

// A bound directory object (value type; copies share the same object and
// property cache). A failed bind gives an object with gueltig() == false and
// the error set. Every method reports failure by its result (false, empty
// value) and sets Fehlernummer()/Fehlertext() and AdsLetzterFehler(); the
// error stays until FehlerLoeschen().
class AdsObjekt {
public:
    AdsObjekt();
    bool gueltig() const;
    qint32 Fehlernummer() const;
    QString Fehlertext() const;
    AdsFehler Fehler() const;
    void FehlerLoeschen();

    // IADs
    QString ADsPath() const;
    QString Name() const;              // LDAP: "CN=x" / "OU=x"; WinNT: the account name
    QString Class() const;             // LDAP: "user", "organizationalUnit", ...; WinNT: "User", "Group", ...
    QString Parent() const;            // ADsPath of the parent
    QString DistinguishedName() const; // empty for paths without one
    QString Provider() const;          // "LDAP" or "WinNT"
    QVariant Get(const QString& name); // one value, or QVariantList for several
    QVariantList GetEx(const QString& name); // always a list
    bool Put(const QString& name, const QVariant& wert);
    bool PutEx(int steuerung, const QString& name, const QVariant& werte);
    bool GetInfo();
    [[nodiscard]] bool SetInfo();
    // Names of the properties in the cache.
    QStringList Eigenschaften();

    // IADsContainer
    AdsObjekt Create(const QString& klasse, const QString& rdn);
    [[nodiscard]] bool Delete(const QString& klasse, const QString& rdn);
    // Moves (or renames) the object at `pfad` into this container; an empty
    // rdn keeps its name. Gives the moved object.
    [[nodiscard]] AdsObjekt MoveHere(const QString& pfad, const QString& neuerRdn = {});
    // Direct children in directory order; `filter` lists class names
    // (case-insensitive), empty for all.
    QList<AdsObjekt> Kinder(const QStringList& filter = {});
    // Deletes the object with everything below it (IADsDeleteOps).
    [[nodiscard]] bool DeleteObject(int flags = 0);
    // Whether the object's class can hold children (schema class Container).
    bool IstContainer() const;

    // IADsUser
    bool AccountDisabled();
    bool setAccountDisabled(bool aus);
    // Invalid date: the account never expires.
    QDateTime AccountExpirationDate();
    bool setAccountExpirationDate(const QDateTime& datum);
    // On an object not yet created (Create without SetInfo) the password
    // goes with the add, which then makes the account with it or not at all.
    [[nodiscard]] bool SetPassword(const QString& passwort);
    [[nodiscard]] bool ChangePassword(const QString& alt, const QString& neu);
    bool PasswordExpired(); // must change at next logon
    bool setPasswordExpired(bool abgelaufen);
    int userFlags();
    bool setUserFlags(int flags);
    QByteArray LoginHours(); // 21 bytes, empty when unset (no limit)
    bool setLoginHours(const QByteArray& stunden);
    QStringList LoginWorkstations();
    bool setLoginWorkstations(const QStringList& rechner);
    QString LoginScript();
    bool setLoginScript(const QString& skript);
    QString Profile();
    bool setProfile(const QString& pfad);
    QString HomeDirectory();
    bool setHomeDirectory(const QString& pfad);
    QString HomeDirDrive();
    bool setHomeDirDrive(const QString& laufwerk);
    bool IsAccountLocked();
    bool setIsAccountLocked(bool gesperrt); // only false (unlock) is accepted
    QList<AdsObjekt> Groups();

    // IADsGroup; `pfad` is an LDAP or WinNT ADsPath of the member.
    [[nodiscard]] bool Add(const QString& pfad);
    [[nodiscard]] bool Remove(const QString& pfad);
    bool IsMember(const QString& pfad);
    QList<AdsObjekt> Members();

    explicit AdsObjekt(std::shared_ptr<AdsObjektDaten> d);
    std::shared_ptr<AdsObjektDaten> daten() const { return d; }

private:
    std::shared_ptr<AdsObjektDaten> d;
};

// Binds a path with the current logon / with the given credentials.
AdsObjekt AdsBinden(const QString& pfad);
AdsObjekt AdsBindenMit(const QString& pfad, const QString& benutzer, const QString& passwort);
// Moves (or renames) the object at `pfad` into the container at `zielPfad`
// as MoveHere does, without reading either: one call to the directory. An
// empty rdn keeps the name; `neuerPfad` gets the path the object has there.
[[nodiscard]] AdsFehler AdsVerschieben(const QString& pfad, const QString& zielPfad,
                                       const QString& neuerRdn = {}, QString* neuerPfad = nullptr);
// The entries of the "LDAP:" namespace (the ADsPaths of the domains).
QStringList AdsNamespaceLdap();
AdsSystemInfo AdsSystemInformation();

// ---------------------------------------------------------------- searches

// One record: the asked attributes (ADsPath included when asked) by
// case-insensitive name; missing values are an invalid QVariant,
// multi-valued attributes a QVariantList.
class AdsDatensatz {
public:
    QVariant wert(const QString& feld) const;
    QString text(const QString& feld) const;
    bool enthaelt(const QString& feld) const;
    QStringList felder() const { return m_felder; }
    void setzen(const QString& feld, const QVariant& wert);

private:
    QStringList m_felder;
    QMap<QString, QVariant> m_werte; // key: lower case
};

struct AdsErgebnis {
    AdsFehler fehler;
    QStringList felder;
    QList<AdsDatensatz> datensaetze;
    bool ok() const { return fehler.ok(); }
};

struct AdsSuchoptionen {
    int seitengroesse = 0;
    int suchbereich = -1; // SQL dialect: 0 base, 1 one level, 2 subtree (default)
    QString benutzer;
    QString passwort;
};

// Runs "<base>;filter;attributes;scope" or "SELECT a, b FROM 'LDAP://...'
// WHERE ..." against the current backend.
AdsErgebnis AdsSuchen(const QString& anfrage, const AdsSuchoptionen& optionen = {});

// ---------------------------------------------------------------- read span

// While one lives on this thread, a backend that talks to a server may answer
// a repeated read of an entry or of the RootDSE, or a repeated search, from
// what it read in the same span. A write through this process drops what it
// may have changed before it is sent, also when it fails: a modify its entry,
// the entries its DN values name and the searches whose filter or hits it may
// change; a move the entries at or below the moved one, those naming them and
// the searches it may change; an add, delete or password everything. The
// RootDSE is read once a span (its clock too). The file servers' backend
// keeps what it answered about folders and files being there and about a
// folder's entries for the span as well, until the program changes something
// at, above or below them (a real server's backend; every question goes to
// the server outside a span). A run opens one per pupil (the comparison
// changing accounts only: one per group of pupils whose intents it writes
// ahead together): the checks read the directory as it is at the pupil's
// or the group's start, and nothing read outlives the span. Spans nest; the
// outermost one's end drops everything.
class AdsLesespanne {
public:
    AdsLesespanne();
    ~AdsLesespanne();
    AdsLesespanne(const AdsLesespanne&) = delete;
    AdsLesespanne& operator=(const AdsLesespanne&) = delete;
};
// The number of the outermost span open on this thread (unique in the
// process); 0 when none is open.
quint64 AdsLesespanneNummer();
