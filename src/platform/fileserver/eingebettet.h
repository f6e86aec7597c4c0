#pragma once
// The embedded domain's computers: every server and workstation is a folder
// below the domain folder (<domain folder>/<computer>/<drive letter>/…), with
// its shares, rights entries, owners, attributes, quotas, printers and local
// groups in a SQLite file of its own (<computer>/Dateiserver.sqlite).
// UNC paths resolve through the server's shares. A path that would leave its
// share or drive is refused; nothing outside the domain folder is touched.

#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "platform/shell/arbeitsstation.h"
#include "platform/shell/erreichbarkeit.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

enum class Rechnerart { Server, Arbeitsstation };

class EingebetteteDomaene : public Dateiserver, public Erreichbarkeit, public Arbeitsstationen {
public:
    static constexpr const char* Datenbankname = "Dateiserver.sqlite";
    static constexpr const char* Domaenencontroller = "DC01";

    // domaenenOrdner: the folder that holds the computers (created when missing;
    // empty: a domain without computers). dnsName: the domain's DNS name, used
    // for the folders behind NETLOGON and SYSVOL.
    explicit EingebetteteDomaene(const QString& domaenenOrdner,
                                 const QString& dnsName = QStringLiteral("schule.local"));
    ~EingebetteteDomaene() override;
    EingebetteteDomaene(const EingebetteteDomaene&) = delete;
    EingebetteteDomaene& operator=(const EingebetteteDomaene&) = delete;

    QString domaenenOrdner() const { return m_wurzel; }

    // Creates the domain controller DC01 (drives C and D; shares ADMIN$, C$,
    // D$, IPC$, NETLOGON, SYSVOL) unless it exists.
    DateiErgebnis standardAnlegen();
    // A computer with its drives (letters), the administrative shares of each
    // drive, ADMIN$ and IPC$; a workstation also gets its local groups and the
    // folder C:\Users. Fails with 58 when it exists.
    DateiErgebnis rechnerAnlegen(const QString& name, Rechnerart art, const QStringList& laufwerke = {"C"});
    QStringList rechner() const;
    bool rechnerBekannt(const QString& name) const;
    // A switched-off computer does not answer: no ping, no share, no path.
    [[nodiscard]] bool rechnerOnlineSetzen(const QString& name, bool online); // false: not stored
    void lokalerRechnerSetzen(const QString& name) { m_lokal = name; }
    // SID of the account the program works as; new files and folders belong to it.
    void benutzerSetzen(const QString& sid) { m_benutzerSid = sid; }
    // Simulates another process holding a file or folder open: it can then not
    // be read, deleted or moved.
    DateiErgebnis sperren(const QString& pfad, bool gesperrt, const QString& server = {});
    // Simulates a volume of the server that fills up: copies of the copy
    // tool may write `bytes` more bytes there, the file that exceeds them is
    // cut off and fails as "disk full". Nothing: no limit.
    void platzBegrenzen(const QString& server, std::optional<qint64> bytes);
    DateiErgebnis druckerAnlegen(const QString& server, const QString& name, const QString& freigabename);
    // Password check of a workstation's local Administrator (stored as a salted hash).
    bool adminPasswortPruefen(const QString& rechner, const QString& passwort);
    // Last shutdown order of a workstation, empty when none.
    QString letzteAbschaltung(const QString& rechner);
    // Renames the workstation's local account "Administrator" (false: not stored).
    [[nodiscard]] bool adminUmbenennen(const QString& rechner, const QString& name);
    // Removes a local group of the workstation with its members.
    [[nodiscard]] bool lokaleGruppeEntfernen(const QString& rechner, const QString& gruppe);
    // Gives a local group another name (a computer with English names).
    [[nodiscard]] bool lokaleGruppeUmbenennen(const QString& rechner, const QString& gruppe,
                                              const QString& neu);
    // The folder on disk behind a path (for tests); empty when it cannot be resolved.
    QString ordnerAufPlatte(const QString& pfad, const QString& server = {});

    // ---- Dateiserver
    QString lokalerRechner() const override { return m_lokal; }
    bool serverErreichbar(const QString& server) override;
    bool ordnerExistiert(const QString& pfad, const QString& server = {}) override;
    DateiErgebnis ordnerPruefen(const QString& pfad, const QString& server = {}) override;
    bool dateiExistiert(const QString& pfad, const QString& server = {}) override;
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) override;
    DateiErgebnis ordnerLoeschen(const QString& pfad, const QString& server = {},
                                 bool erzwingen = false) override;
    DateiErgebnis dateiLoeschen(const QString& pfad, const QString& server = {},
                                bool erzwingen = false) override;
    DateiErgebnis ordnerVerschieben(const QString& quelle, const QString& ziel,
                                    const QString& server = {}) override;
    DateiErgebnis dateiUmbenennen(const QString& quelle, const QString& ziel,
                                  const QString& server = {}) override;
    DateiErgebnis ordnerKopieren(const QString& quelle, const QString& ziel, const QString& server = {},
                                 bool ueberschreiben = true) override;
    DateiErgebnis dateiKopieren(const QString& quelle, const QString& ziel, const QString& server = {},
                                bool ueberschreiben = true) override;
    DateiErgebnis dateiSchreiben(const QString& pfad, const QByteArray& inhalt, const QString& server = {},
                                 bool anhaengen = false) override;
    DateiErgebnis dateiLesen(const QString& pfad, QByteArray* inhalt, const QString& server = {}) override;
    qint64 groesse(const QString& pfad, const QString& server = {}) override;
    QList<DateiEintrag> auflisten(const QString& pfad, const QString& server = {},
                                  DateiErgebnis* fehler = nullptr) override;
    int attributeLesen(const QString& pfad, const QString& server = {},
                       DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis attributeSetzen(const QString& pfad, int attribute, const QString& server = {}) override;
    DateiErgebnis geaendertSetzen(const QString& pfad, const QDateTime& zeit,
                                  const QString& server = {}) override;

    Freigabeergebnis freigabeAnlegen(const QString& server, const Freigabe& freigabe) override;
    Freigabeergebnis freigabeLoeschen(const QString& server, const QString& name) override;
    Freigabeergebnis freigabeAendern(const QString& server, const QString& name, const QString& beschreibung,
                                     int maxBenutzer) override;
    std::optional<Freigabe> freigabe(const QString& server, const QString& name) override;
    QList<Freigabe> freigaben(const QString& server, bool* erreichbar = nullptr) override;
    RechteErgebnis freigaberechteSetzen(const QString& server, const QString& name,
                                        const RechteAuftrag& auftrag) override;
    QList<RechteEintrag> freigaberechte(const QString& server, const QString& name,
                                        RechteErgebnis* fehler = nullptr) override;

    RechteErgebnis rechteSetzen(const QString& pfad, const RechteAuftrag& auftrag,
                                const QString& server = {}) override;
    RechteErgebnis rechteEntfernen(const QString& pfad, const QString& trustee, bool rekursiv,
                                   const QString& server = {}) override;
    RechteErgebnis schutzSetzen(const QString& pfad, Schutz schutz, bool rekursiv,
                                const QString& server = {}) override;
    RechteErgebnis kinderZuruecksetzen(const QString& pfad, const QString& server = {}) override;
    RechteErgebnis vererbungAuffrischen(const QString& pfad, const QString& server = {}) override;
    RechteErgebnis besitzerSetzen(const QString& pfad, const QString& trustee, bool rekursiv,
                                  const QString& server = {}) override;
    Sicherheit rechteLesen(const QString& pfad, const QString& server = {},
                           RechteErgebnis* fehler = nullptr) override;

    VerschiebeErgebnis robocopy(const QString& quelle, const QString& ziel,
                                const VerschiebeOptionen& optionen = {}, const QString& server = {}) override;
    int laufendeVerschiebungenBeenden() override { return 0; } // moves here finish before they return

    QuotaEinstellungen quotaEinstellungen(const QString& server, const QString& laufwerk,
                                          DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                           const QuotaEinstellungen& einstellungen) override;
    std::optional<QuotaEintrag> quotaEintrag(const QString& server, const QString& laufwerk,
                                             const QString& trustee,
                                             DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                      const QString& trustee) override;
    DateiErgebnis quotaEintragSetzen(const QString& server, const QString& laufwerk, const QString& trustee,
                                     double limit, double warnung) override;
    QList<QuotaEintrag> quotaEintraege(const QString& server, const QString& laufwerk,
                                       DateiErgebnis* fehler = nullptr) override;
    QList<Laufwerk> laufwerke(const QString& server, bool* erreichbar = nullptr) override;
    QList<Drucker> drucker(const QString& server, bool* erreichbar = nullptr) override;

    // ---- Erreichbarkeit: a known computer that is switched on answers.
    Antwort pruefen(const QString& host, QString* fehler = nullptr) override;

    // ---- Arbeitsstationen
    bool vorhanden(const QString& rechner) override;
    AktionsErgebnis lokaleGruppePruefen(const QString& rechner, const QString& gruppe) override;
    int herunterfahren(const QString& rechner, const AbschaltAuftrag& auftrag) override;
    AktionsErgebnis lokaleGruppeAufnehmen(const QString& rechner, const QString& gruppe,
                                          const QString& konto) override;
    QStringList lokaleGruppeMitglieder(const QString& rechner, const QString& gruppe) override;
    AktionsErgebnis adminPasswortSetzen(const QString& rechner, const QString& passwort) override;
    AktionsErgebnis profileLoeschen(const QString& rechner, int tage) override;
    QList<LokalesProfil> lokaleProfile(const QString& rechner) override;

    // A path resolved to a computer, a drive and the parts below it.
    struct Ort {
        QString rechner; // the computer's name as its folder is spelt
        QChar laufwerk;  // capital letter
        QStringList teile;
        QString platte;             // the absolute path on disk
        QString lokal() const;      // "D:\Homes\x" ("D:\" for the root)
        QString schluessel() const; // lower-case key of the rights tables ("d:\homes\x", "d:")
        Ort kind(const QString& name) const;
        bool istWurzel() const { return teile.isEmpty(); }
    };
    // Resolves a UNC or local path; a false result leaves the error in fehler.
    bool aufloesen(const QString& pfad, const QString& server, Ort* ort, DateiErgebnis* fehler);
    // What vorhanden asks of the object: to exist, to be a folder ("path not
    // found" otherwise) or to be a file ("file not found" otherwise).
    enum class Objektart { Beliebig, Ordner, Datei };
    // As aufloesen, for an object that must exist (else "file not found").
    bool vorhanden(const QString& pfad, const QString& server, Ort* ort, DateiErgebnis* fehler,
                   Objektart art = Objektart::Beliebig);

private:
    std::optional<QString> rechnerOrdner(const QString& name) const;
    bool online(const QString& rechner);
    // The folder of a known computer that is switched on; `erreichbar` (when
    // given) tells whether there is one.
    std::optional<QString> erreichbarerRechner(const QString& server, bool* erreichbar = nullptr);
    // The database of the reachable server that has the share; else nothing
    // and the share error in `fehler`.
    std::optional<QSqlDatabase> freigabeDatenbank(const QString& server, const QString& name, int* fehler);
    QSqlDatabase db(const QString& rechner);
    void dbSchliessen();
    void dbSchliessen(const QString& rechner);
    bool gesperrt(const Ort& ort) const;
    bool unterGesperrt(const Ort& ort) const;
    std::optional<TrusteeInfo> trustee(const QString& text) const;
    QString laufwerkNormal(const QString& laufwerk) const;
    bool laufwerkOrt(const QString& server, const QString& laufwerk, Ort* ort, DateiErgebnis* fehler);
    qint64 belegtVon(const Ort& wurzel, const QString& sid);
    // Bytes per owner SID of every file on the drive, in one walk.
    QHash<QString, qint64> belegtJeBesitzer(const Ort& wurzel);
    int attributeVon(const Ort& ort, bool ordner);
    bool objektNeu(const Ort& ort);
    bool objekteEntfernen(const Ort& ort);
    bool objekteUmziehen(const Ort& von, const Ort& nach);
    Sicherheit sicherheit(const Ort& ort);
    QList<RechteEintrag> eigeneEintraege(const Ort& ort);
    bool geschuetzt(const Ort& ort);
    bool schutzAnwenden(QSqlDatabase& d, const Ort& ort, Schutz schutz);
    QList<Ort> baum(const Ort& ort); // the object and everything below it, parents first
    DateiErgebnis kopiereBaum(const Ort& quelle, const Ort& ziel, bool ueberschreiben);
    // The checks of a copy of a folder (`ordner`) or a file, then the copy.
    DateiErgebnis kopieren(const QString& quelle, const QString& ziel, const QString& server,
                           bool ueberschreiben, bool ordner);
    bool sicherheitKopieren(const Ort& quelle, const Ort& ziel, bool rechte, bool besitzer);
    // The copy tool's copy of one file: written beside `ziel` and put in its
    // place when complete; a failure leaves `ziel` as it was. The volume's
    // limit (platzBegrenzen) of the target computer counts; `grund` gets the
    // reason of a full disk.
    bool dateiErsetzen(const QString& quelle, const QString& ziel, const QString& rechner, QString* grund);

    QString m_wurzel;
    QString m_wurzelKanonisch;
    QString m_dns;
    QString m_lokal = QString::fromLatin1(Domaenencontroller);
    QString m_benutzerSid;
    QString m_verbindungspraefix;
    QHash<QString, QString> m_verbindungen; // computer -> connection name
    QSet<QString> m_gesperrt;               // "computer|key"
    QHash<QString, qint64> m_platz;         // computer (upper case) -> bytes a copy may still write
};

// Installs an embedded domain below the folder as the active file servers,
// reachability check and workstation backend; creates DC01 when missing.
std::shared_ptr<EingebetteteDomaene>
EingebetteteDomaeneInstallieren(const QString& domaenenOrdner,
                                const QString& dnsName = QStringLiteral("schule.local"));
