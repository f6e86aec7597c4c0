#pragma once
// The file servers of a real domain, reached over SMB: Windows or Samba
// servers by their computer name. Folders and files go through libsmbclient;
// the share service (srvsvc) and the security descriptors of folders, files
// and shares through a helper process built on Samba's client library
// (smb_hilfe.h), because libsmbclient offers no call for them; disk quotas
// through Samba's quota tool. A drive path such as "D:\Homes\x" on a server is
// reached through the server's administrative share of that drive
// ("\\server\D$\Homes\x"); a UNC path through the share it names, mapped
// onto the drive behind that share where the server has one.
//
// Credentials come from the connection setting and the password asked at
// start; they reach libsmbclient through its callback and the helper through
// its standard input, never through a command line. They go only to the
// servers the server check lets through (the domain's own controllers and
// computers, set up at start): any other host named in a path is refused
// before a connection is made.

#include "platform/fileserver/dateiserver.h"

#include <QHash>
#include <QMap>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct SmbZugang {
    QString benutzer; // "Administrator"
    QString domaene;  // NetBIOS name, "SCHULE"
    QString kennwort;
    // "DOMAIN\name", "name@realm" or a bare name into benutzer and domaene
    // (standardDomaene when the text names none).
    static SmbZugang ausAnmeldename(const QString& anmeldename, const QString& kennwort,
                                    const QString& standardDomaene);
};

// Decides whether a server (as a path names it) may receive the credentials:
// empty when it may, otherwise the reason, naming the server.
using SmbServerpruefung = std::function<QString(const QString& server)>;

// The reason for a refused server, as the backend reports it.
QString SmbServerAbgelehntText(const QString& server);

class SmbHilfe;
struct SmbOrt;
struct SmbSd;

// Calls of one kind the backend made to its servers, and their time.
struct SmbAufruf {
    int anzahl = 0;
    qint64 ns = 0;
};

class SmbDateiserver : public Dateiserver {
public:
    explicit SmbDateiserver(SmbZugang zugang);
    ~SmbDateiserver() override;
    SmbDateiserver(const SmbDateiserver&) = delete;
    SmbDateiserver& operator=(const SmbDateiserver&) = delete;

    // Which servers may receive the credentials, asked before any connection
    // (also the reachability probe); without a check no server is contacted.
    void serverpruefungSetzen(SmbServerpruefung pruefung);
    // A check that lets exactly these hosts through (letter case ignored).
    static SmbServerpruefung nurServer(const QStringList& server);

    // Seconds to wait for a server's answer before it counts as unreachable.
    void zeitlimitSetzen(int sekunden);
    // The share answers by its own name (not through the drive behind it).
    bool freigabeDirektErreichbar(const QString& server, const QString& name);
    // One request to the helper process, with the server check applied
    // (the workstation backend's remote calls go the same way).
    QJsonObject hilfeAnfrage(const QJsonObject& anfrage);
    // How many objects the helper's requests of that kind named ("sd",
    // "sd_setzen", "freigaben"; a list of descriptors counts each), and
    // "anfragen": its round trips. For tests and benchmarks.
    int hilfeAnfragenGezaehlt(const QString& op) const;
    // Every call to a server so far by kind, with its time: the client
    // library's ("stat", "liste", "mkdir", "rmdir", "unlink", "umbenennen",
    // "lesen", "schreiben", "attribute", "zeiten", "platz") and the helper's
    // round trips ("hilfe:<op>"); "auflistungen": the full listings of a
    // server's shares these cost (a look-up or change of a share may list
    // them first), counted without time. For tests and benchmarks.
    QMap<QString, SmbAufruf> aufrufeGezaehlt() const;

    // ---- Dateiserver
    QString lokalerRechner() const override { return {}; }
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
    int attributeLesen(const QString& pfad, const QString& server = {}, DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis attributeSetzen(const QString& pfad, int attribute, const QString& server = {}) override;
    DateiErgebnis geaendertSetzen(const QString& pfad, const QDateTime& zeit, const QString& server = {}) override;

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
    // One walk below the object for all changes: each object read and
    // written once, whatever the number of trustees.
    QList<RechteErgebnis> rechteSetzenFolge(const QString& pfad, const QList<RechteAuftrag>& auftraege,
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

    VerschiebeErgebnis robocopy(const QString& quelle, const QString& ziel, const VerschiebeOptionen& optionen = {},
                                const QString& server = {}) override;
    int laufendeVerschiebungenBeenden() override { return 0; }

    QuotaEinstellungen quotaEinstellungen(const QString& server, const QString& laufwerk,
                                          DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                           const QuotaEinstellungen& einstellungen) override;
    std::optional<QuotaEintrag> quotaEintrag(const QString& server, const QString& laufwerk,
                                             const QString& trustee, DateiErgebnis* fehler = nullptr) override;
    DateiErgebnis quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                      const QString& trustee) override;
    DateiErgebnis quotaEintragSetzen(const QString& server, const QString& laufwerk, const QString& trustee,
                                     double limit, double warnung) override;
    QList<QuotaEintrag> quotaEintraege(const QString& server, const QString& laufwerk,
                                       DateiErgebnis* fehler = nullptr) override;

    QList<Laufwerk> laufwerke(const QString& server, bool* erreichbar = nullptr) override;
    QList<Drucker> drucker(const QString& server, bool* erreichbar = nullptr) override;

    // Internal pieces shared by the backend's source files.
    struct Intern;

private:
    std::unique_ptr<Intern> d;
};
