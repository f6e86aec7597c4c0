#include "core/plattform.h"

#include "core/debuglog.h"
#include "core/domaenenquelle.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_arbeitsstation.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace {

// ---------------------------------------------------------------- trustees

struct DomaenenDaten {
    QString netbios; // "SCHULE"
    QString dns;     // "schule.local"
    QString dn;      // "DC=schule,DC=local"
};

// "\01\05\00..." for a binary value inside a filter.
QString filterBinaer(const QByteArray& wert)
{
    QString s;
    for (const char c : wert)
        s += QStringLiteral("\\%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
    return s;
}

// An account or group of the directory by "DOMAIN\name", bare name or SID.
// Names with another domain in front are not ours: nothing.
std::optional<TrusteeInfo> imVerzeichnis(const QString& eingabe, const DomaenenDaten& domaene)
{
    const QString trustee = eingabe.trimmed();
    QString filter;
    if (IstSidText(trustee)) {
        const QByteArray sid = AdsSidBinaer(trustee);
        if (sid.isEmpty())
            return std::nullopt;
        filter = QStringLiteral("(objectSid=") + filterBinaer(sid) + u')';
    } else {
        QString name = trustee;
        const qsizetype strich = trustee.indexOf(u'\\');
        if (strich >= 0) {
            const QString vorne = trustee.left(strich).trimmed();
            if (vorne.compare(domaene.netbios, Qt::CaseInsensitive) != 0 &&
                vorne.compare(domaene.dns, Qt::CaseInsensitive) != 0)
                return std::nullopt;
            name = trustee.mid(strich + 1).trimmed();
        }
        if (name.isEmpty() || name.contains(u'\\'))
            return std::nullopt;
        filter = QStringLiteral("(sAMAccountName=") + AdsFilterEscapen(name) + u')';
    }
    if (domaene.dn.isEmpty())
        return std::nullopt;
    AdsLdapSuche suche;
    suche.basisDn = domaene.dn;
    suche.filter = filter;
    suche.attribute = {QStringLiteral("sAMAccountName"), QStringLiteral("objectSid")};
    QList<AdsAttributliste> treffer;
    if (AdsBackendAktuell()->suchen({}, suche, treffer) || treffer.size() != 1)
        return std::nullopt;
    const QString sid = AdsSidText(treffer.first().erster(QStringLiteral("objectSid")).toByteArray());
    const QString konto = treffer.first().erster(QStringLiteral("sAMAccountName")).toString();
    if (sid.isEmpty() || konto.isEmpty())
        return std::nullopt;
    // Groups of the built-in domain are shown as rights lists show them.
    const QString vorne =
        sid.startsWith(QStringLiteral("S-1-5-32-")) ? QStringLiteral("VORDEFINIERT") : domaene.netbios;
    return TrusteeInfo{sid, vorne + u'\\' + konto};
}

// ---------------------------------------------------------------- shares

AdsFehler freigabeFehler(int code, const QString& server, const QString& name, const QString& pfad)
{
    switch (code) {
    case Freigabefehler::Erfolg: return {};
    case Freigabefehler::NichtErreichbar: return AdsFehlerMachen(AdsHr::NetzpfadFehlt, server);
    case Freigabefehler::ZugriffVerweigert: return AdsFehlerMachen(AdsHr::ZugriffVerweigert, name);
    case Freigabefehler::NameVergeben: return AdsFehlerMachen(AdsHr::ObjektVorhanden, name);
    case Freigabefehler::NichtGefunden: return AdsFehlerMachen(AdsHr::FreigabeFehlt, name);
    case Freigabefehler::UnbekanntesVerzeichnis: return AdsFehlerMachen(AdsHr::UngueltigerParameter, pfad);
    case Freigabefehler::UngueltigerName:
    case Freigabefehler::UngueltigerParameter: return AdsFehlerMachen(AdsHr::UngueltigerParameter, name);
    default: return AdsFehlerMachen(AdsHr::Intern, name);
    }
}

// The shares of the file servers in use, as the directory shows them.
class DateiserverFreigaben : public AdsFreigabenQuelle {
public:
    AdsFehler liste(const QString& server, QList<AdsFreigabe>& aus) override
    {
        bool erreichbar = false;
        const QList<Freigabe> freigaben = DateiserverAktiv().freigaben(server, &erreichbar);
        if (!erreichbar)
            return AdsFehlerMachen(AdsHr::NetzpfadFehlt, server);
        aus.clear();
        for (const Freigabe& f : freigaben)
            aus << AdsFreigabe{f.name, f.pfad, f.beschreibung, f.maxBenutzer};
        return {};
    }
    AdsFehler schreiben(const QString& server, const AdsFreigabe& f) override
    {
        Dateiserver& ds = DateiserverAktiv();
        // The folder of an existing share stays; description and limit change.
        const int code =
            ds.freigabe(server, f.name)
                ? ds.freigabeAendern(server, f.name, f.beschreibung, f.maxBenutzer)
                : ds.freigabeAnlegen(server, Freigabe{f.name, f.pfad, f.beschreibung, f.maxBenutzer, 0});
        return freigabeFehler(code, server, f.name, f.pfad);
    }
    AdsFehler loeschen(const QString& server, const QString& name) override
    {
        return freigabeFehler(DateiserverAktiv().freigabeLoeschen(server, name), server, name, {});
    }
};

// ---------------------------------------------------------------- file servers

// The server of a UNC path ("\\srv\x" gives "srv"), lower case; empty otherwise.
QString uncServer(const QString& pfad)
{
    const QString p = pfad.trimmed();
    if (!p.startsWith(QLatin1String("\\\\")))
        return {};
    return p.mid(2).section(u'\\', 0, 0).trimmed().toLower();
}

// userAccountControl bits the checks read.
constexpr qlonglong UacDeaktiviert = 0x2;
constexpr qlonglong UacServerVertrauen = 0x2000; // a domain controller's account

// The computer account of the domain that bears a host name: a single-label
// name by its account name "NAME$", a dotted one by its DNS host name.
struct Computerkonto {
    enum class Stand { Keins, Gefunden, Mehrdeutig, Fehler };
    Stand stand = Stand::Keins;
    QByteArray guid;
    QString konto; // sAMAccountName
    bool deaktiviert = false;
    bool domaenencontroller = false;
    QString erstellerSid; // mS-DS-CreatorSID: made through the machine-account quota
};

Computerkonto computerkontoSuchen(const QString& host)
{
    static const QRegularExpression muster(QStringLiteral("^[a-z0-9][a-z0-9._-]{0,252}$"));
    const QString name = host.trimmed().toLower();
    Computerkonto k;
    if (!muster.match(name).hasMatch())
        return k;
    const AdsSystemInfo info = AdsSystemInformation();
    if (info.DomainDN.isEmpty()) {
        k.stand = Computerkonto::Stand::Fehler;
        return k;
    }
    AdsLdapSuche suche;
    suche.basisDn = info.DomainDN;
    suche.filter =
        QStringLiteral("(&(objectCategory=computer)") +
        (name.contains(u'.') ? QStringLiteral("(dNSHostName=") + AdsFilterEscapen(name)
                             : QStringLiteral("(sAMAccountName=") + AdsFilterEscapen(name) + u'$') +
        QStringLiteral("))");
    suche.attribute = {QStringLiteral("objectGUID"), QStringLiteral("sAMAccountName"),
                       QStringLiteral("userAccountControl"), QStringLiteral("mS-DS-CreatorSID")};
    QList<AdsAttributliste> treffer;
    if (AdsBackendAktuell()->suchen({}, suche, treffer)) {
        k.stand = Computerkonto::Stand::Fehler;
        return k;
    }
    if (treffer.isEmpty())
        return k;
    if (treffer.size() > 1) {
        k.stand = Computerkonto::Stand::Mehrdeutig;
        return k;
    }
    const AdsAttributliste& t = treffer.first();
    const qlonglong uac = t.erster(QStringLiteral("userAccountControl")).toLongLong();
    k.stand = Computerkonto::Stand::Gefunden;
    k.guid = t.erster(QStringLiteral("objectGUID")).toByteArray();
    k.konto = t.erster(QStringLiteral("sAMAccountName")).toString();
    k.deaktiviert = (uac & UacDeaktiviert) != 0;
    k.domaenencontroller = (uac & UacServerVertrauen) != 0;
    k.erstellerSid = AdsSidText(t.erster(QStringLiteral("mS-DS-CreatorSID")).toByteArray());
    return k;
}

// The names that stand for the domain's controllers: the host of the
// connection, the controllers the directory backend knows, the domain's DNS
// name, the configured controller, and with `kurzname` the domain's short
// name, which the windows propose for a server.
QStringList domaenencontrollerNamen(const QString& verzeichnisserver, bool kurzname)
{
    QStringList namen{verzeichnisserver};
    if (auto* ldap = dynamic_cast<AdsLdap*>(AdsBackendAktuell()))
        namen << ldap->domaenencontroller();
    const AdsSystemInfo info = AdsSystemInformation();
    namen << info.DomainDNSName << Modul.Domaenencontroller;
    if (kurzname)
        namen << info.DomainShortName;
    for (QString& n : namen)
        n = n.trimmed().toLower();
    namen.removeAll(QString());
    return namen;
}

// The file servers the settings name (home and profile bases, the class
// exchange base, the terminal server's bases and the terminal server), read
// each time (settings change).
QStringList einstellungsserverNamen()
{
    const auto& m = Modul;
    QStringList namen;
    for (const QString& pfad : {m.PfadHomes, m.PfadProfile, m.Konfiguration[18], m.TerminalserverPfadHomes,
                                m.TerminalserverPfadProfile})
        namen << uncServer(pfad);
    namen << m.Terminalserver.trimmed().toLower();
    namen.removeAll(QString());
    namen.removeDuplicates();
    return namen;
}

// Why a host gets no credentials, for the texts of both checks.
enum class Ablehnung { Keine, KeinComputer, Deaktiviert, NichtGenannt, Mehrdeutig, Unbekannt };

// Whether a host may get the administrator's credentials: a domain controller
// (by the names above, or its account in the directory), or a file server
// the settings name (by that name, or by the same computer account under its
// other name) - never a host whose computer account is disabled. `konto` is
// the lookup of the host's computer account, `suchen` the lookup of another
// name (for the settings' servers).
template <typename Suchen>
Ablehnung anmeldeserverPruefen(const QString& name, const QStringList& dcNamen, Computerkonto& konto,
                               Suchen&& suchen)
{
    if (name.isEmpty())
        return Ablehnung::KeinComputer;
    if (dcNamen.contains(name))
        return Ablehnung::Keine;
    konto = suchen(name);
    if (konto.stand == Computerkonto::Stand::Mehrdeutig)
        return Ablehnung::Mehrdeutig;
    const bool gefunden = konto.stand == Computerkonto::Stand::Gefunden;
    if (gefunden && konto.deaktiviert)
        return Ablehnung::Deaktiviert;
    if (gefunden && konto.domaenencontroller)
        return Ablehnung::Keine;
    const QStringList genannt = einstellungsserverNamen();
    if (genannt.contains(name))
        return Ablehnung::Keine;
    if (gefunden) {
        for (const QString& server : genannt) {
            const Computerkonto anderes = suchen(server);
            if (anderes.stand == Computerkonto::Stand::Gefunden && !anderes.guid.isEmpty() &&
                anderes.guid == konto.guid)
                return Ablehnung::Keine;
        }
        return Ablehnung::NichtGenannt;
    }
    return konto.stand == Computerkonto::Stand::Fehler ? Ablehnung::Unbekannt : Ablehnung::KeinComputer;
}

// The reason and what to do, as one text.
QString ablehnungText(Ablehnung a, const Computerkonto& konto)
{
    const QString nurDiese =
        QStringLiteral(" Anmeldedaten gehen nur an Domänencontroller und an die im Fenster Einstellungen "
                       "als Basis genannten Dateiserver.");
    switch (a) {
    case Ablehnung::Keine: return {};
    case Ablehnung::Deaktiviert:
        return QStringLiteral("sein Computerkonto %1 ist deaktiviert; ein deaktiviertes Computerkonto erhält "
                              "nie Anmeldedaten. Bitte einen anderen Server angeben oder, wenn es der Server "
                              "der Schule ist, sein Computerkonto wieder aktivieren.")
            .arg(konto.konto);
    case Ablehnung::NichtGenannt:
        return QStringLiteral(
                   "ein Computer der Domäne (%1%2), aber weder Domänencontroller noch als Dateiserver "
                   "in den Einstellungen genannt.")
                   .arg(
                       konto.konto,
                       konto.erstellerSid.isEmpty()
                           ? QString()
                           : QStringLiteral(", von einem Benutzer über das Computerkontingent aufgenommen")) +
               nurDiese +
               QStringLiteral(" Bitte einen Domänencontroller angeben oder, ist es ein Dateiserver der "
                              "Schule, ihn erst im Fenster Einstellungen als Basis eintragen.");
    case Ablehnung::Mehrdeutig:
        return QStringLiteral(
            "mehrere Computerkonten der Domäne tragen diesen Namen. Bitte den Server mit dem "
            "Namen seines Computerkontos angeben.");
    case Ablehnung::Unbekannt:
        return QStringLiteral("das Verzeichnis konnte nicht nach seinem Computerkonto gefragt werden.") +
               nurDiese + QStringLiteral(" Bitte die Verbindung zum Domänencontroller prüfen.");
    case Ablehnung::KeinComputer: break;
    }
    return QStringLiteral(
               "weder Domänencontroller noch Computer der Domäne noch in den Einstellungen genannt.") +
           nurDiese + QStringLiteral(" Bitte einen Server der Domäne angeben.");
}

// The check the file-server backend runs before it logs on to a host with
// the connection's account (the same rule as DomaenenserverPruefen, without
// the domain's short name). Lookups are kept for a minute, since the check
// runs inside every file operation; a refusal is written to the debug log
// once per host and minute.
class SmbServerliste {
public:
    // The host of the directory server the connection setting names.
    explicit SmbServerliste(const QString& verzeichnisserver) : m_verzeichnisserver(host(verzeichnisserver))
    {
    }

    // The host of the directory server the connection setting names now.
    static QString hostDerVerbindung() { return host(LdapEinstellungLesen().server); }

    QString pruefen(const QString& server)
    {
        const QString name = server.trimmed().toLower();
        Computerkonto konto;
        const Ablehnung a = anmeldeserverPruefen(name, domaenencontrollerNamen(m_verzeichnisserver, false),
                                                 konto, [this](const QString& n) { return gemerkt(n); });
        if (a == Ablehnung::Keine)
            return {};
        const QString text =
            QStringLiteral("Anmeldung an \"%1\" abgelehnt: ").arg(server.trimmed()) + ablehnungText(a, konto);
        QElapsedTimer& gemeldet = m_gemeldet[name];
        if (!gemeldet.isValid() || gemeldet.elapsed() > 60000) {
            gemeldet.start();
            // Without a message box: the check runs inside every file operation.
            DebuglogZeile(53, QStringLiteral("!!!FEHLER!!! ") + text);
        }
        return text;
    }

private:
    static QString host(const QString& verzeichnisserver)
    {
        LdapAdresse adresse;
        return LdapAdresseZerlegen(verzeichnisserver, &adresse) ? adresse.host : QString();
    }

    Computerkonto gemerkt(const QString& name)
    {
        if (const auto it = m_computer.constFind(name);
            it != m_computer.constEnd() && it->alter.elapsed() < 60000)
            return it->konto;
        Gemerkt& g = m_computer[name];
        g.konto = computerkontoSuchen(name);
        g.alter.start();
        return g.konto;
    }

    struct Gemerkt {
        Computerkonto konto;
        QElapsedTimer alter;
    };
    QString m_verzeichnisserver;
    QHash<QString, Gemerkt> m_computer;
    QHash<QString, QElapsedTimer> m_gemeldet;
};

} // namespace

QString DomaenenserverPruefen(const QString& host)
{
    const QString name = host.trimmed();
    Computerkonto konto;
    const Ablehnung a = anmeldeserverPruefen(
        name.toLower(), domaenencontrollerNamen(SmbServerliste::hostDerVerbindung(), true), konto,
        computerkontoSuchen);
    if (a == Ablehnung::Keine)
        return {};
    return QStringLiteral("\"%1\" ist kein Server der Domäne für die Anmeldedaten: ").arg(name) +
           ablehnungText(a, konto);
}

Einstellungsserver EinstellungsserverPruefen(const QString& host)
{
    const QString name = host.trimmed();
    const QString klein = name.toLower();
    Einstellungsserver e;
    if (klein.isEmpty())
        return e;
    if (domaenencontrollerNamen(SmbServerliste::hostDerVerbindung(), false).contains(klein))
        return e;
    const Computerkonto konto = computerkontoSuchen(klein);
    const QString vorne =
        QStringLiteral("\"%1\" ist kein Server der Domäne für die Anmeldedaten: ").arg(name);
    switch (konto.stand) {
    case Computerkonto::Stand::Keins:
        e.grund = vorne +
                  QStringLiteral("kein Computerkonto der Domäne trägt diesen Namen. Die Anmeldedaten des "
                                 "Administrators gehen nur an Domänencontroller und an Dateiserver mit einem "
                                 "aktiven Computerkonto der Domäne. Bitte den Server mit dem Namen seines "
                                 "Computerkontos oder seinem DNS-Namen angeben.");
        return e;
    case Computerkonto::Stand::Mehrdeutig:
    case Computerkonto::Stand::Fehler:
        e.grund =
            vorne + ablehnungText(konto.stand == Computerkonto::Stand::Mehrdeutig ? Ablehnung::Mehrdeutig
                                                                                  : Ablehnung::Unbekannt,
                                  konto);
        return e;
    case Computerkonto::Stand::Gefunden: break;
    }
    if (konto.deaktiviert) {
        e.grund = vorne + ablehnungText(Ablehnung::Deaktiviert, konto);
        return e;
    }
    if (konto.domaenencontroller || konto.erstellerSid.isEmpty())
        return e;
    // Made through the machine-account quota, which lets any user of the
    // domain join a computer: only the administrator can tell the school's
    // server from a pupil's machine.
    const AdsSystemInfo info = AdsSystemInformation();
    const std::optional<TrusteeInfo> ersteller = imVerzeichnis(
        konto.erstellerSid, DomaenenDaten{info.DomainShortName, info.DomainDNSName, info.DomainDN});
    e.rueckfrage =
        QStringLiteral(
            "\"%1\" (Computerkonto %2) wurde über das Computerkontingent der Domäne aufgenommen, "
            "und zwar von %3. So kann jeder Benutzer der Domäne einen Computer aufnehmen, auch "
            "ein Schüler.\r\n\r\nAls Basis in den Einstellungen erhält der Server die Anmeldedaten "
            "des Administrators. Ist \"%1\" der Dateiserver der Schule?\r\n\r\n"
            "Bei Nein wird nichts gespeichert.")
            .arg(name, konto.konto, ersteller ? ersteller->name : konto.erstellerSid);
    return e;
}

namespace {

// ---------------------------------------------------------------- domain data

// What the settings read of the domain, asked of the directory each time;
// empty texts when it cannot tell.
class VerzeichnisDomaenenQuelle : public DomaenenQuelle {
public:
    QString dnsDomaenenname() const override { return AdsSystemInformation().DomainDNSName; }
    QString netbiosDomaene() const override { return AdsSystemInformation().DomainShortName; }
    QString benutzerDomaene() const override { return AdsSystemInformation().DomainShortName; }
    QString domaenencontroller() const override
    {
        QString dc = AdsSystemInformation().PDC;
        while (dc.startsWith(u'\\'))
            dc.remove(0, 1);
        return dc;
    }
    QString defaultNamingContext() const override
    {
        AdsObjekt root = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        if (!root.gueltig())
            return {};
        const QVariant wert = root.Get(QStringLiteral("defaultNamingContext"));
        return root.Fehler().ok() ? wert.toString() : QString();
    }
};

// ---------------------------------------------------------------- no directory

// Stands in for the directory when the configured server cannot be used:
// every call fails with the connection's error, so nothing is done on the
// embedded domain by mistake.
class KeinVerzeichnis : public AdsBackend {
public:
    explicit KeinVerzeichnis(AdsFehler fehler) : m_f(std::move(fehler)) {}
    QString name() const override { return QStringLiteral("kein Verzeichnis"); }
    AdsFehler anmelden(const QString&, const QString&, const QString&) override { return m_f; }
    AdsFehler rootDse(const QString&, AdsAttributliste&) override { return m_f; }
    AdsFehler lesen(const QString&, const QString&, AdsAttributliste&) override { return m_f; }
    AdsFehler anlegen(const QString&, const QString&, const AdsAttributliste&) override { return m_f; }
    AdsFehler aendern(const QString&, const QString&, const QList<AdsAenderung>&) override { return m_f; }
    AdsFehler loeschen(const QString&, const QString&, bool) override { return m_f; }
    AdsFehler verschieben(const QString&, const QString&, const QString&, const QString&) override
    {
        return m_f;
    }
    AdsFehler suchen(const QString&, const AdsLdapSuche&, QList<AdsAttributliste>&) override { return m_f; }
    AdsFehler passwortSetzen(const QString&, const QString&, const QString&) override { return m_f; }
    AdsFehler passwortAendern(const QString&, const QString&, const QString&, const QString&) override
    {
        return m_f;
    }
    AdsSystemInfo systemInfo(const QString&) override { return {}; }

private:
    AdsFehler m_f;
};

// ---------------------------------------------------------------- state

struct Eingerichtet {
    QString ordner;
    bool eingebettet = false;
    bool server = false; // a backend for the configured server (or its stand-in) is installed
    bool verzeichnisOk = false;
    std::weak_ptr<Dateiserver> dateiserver;
    std::weak_ptr<TrusteePruefer> pruefer;
    DateiserverFreigaben freigaben;
    VerzeichnisDomaenenQuelle domaene;
};

Eingerichtet& eingerichtet()
{
    static Eingerichtet e;
    return e;
}

// Everything installed earlier for this folder is still in place.
bool unveraendert(const Eingerichtet& e, const QString& ordner)
{
    if (e.ordner.isEmpty() || e.ordner != ordner || !e.verzeichnisOk)
        return false;
    if ((e.eingebettet || e.server) && &DateiserverAktiv() != e.dateiserver.lock().get())
        return false;
    return &TrusteePrueferAktiv() == e.pruefer.lock().get() && AdsFreigabenQuelleAktuell() == &e.freigaben &&
           &DomaenenQuelleAktuell() == &e.domaene;
}

QString ordnerNormal(QString ordner)
{
    ordner.replace(u'\\', u'/');
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

enum class Verzeichnis { Eingebettet, Server, Fehlt, Anderes };

// The directory backend: the server of the user's connection setting, or
// without one the embedded domain below the program folder.
Verzeichnis verzeichnisWaehlen(const QString& ordner, Eingerichtet& e)
{
    if (AdsProgrammordner() != ordner)
        AdsProgrammordnerSetzen(ordner);
    bool gesetzt = false;
    const LdapEinstellung einstellung = LdapEinstellungLesen(&gesetzt);
    if (!gesetzt) {
        if (e.server)
            AdsBackendSetzen(nullptr);
        e.server = false;
        return AdsBackendAktuell()->name() == QStringLiteral("eingebettet") ? Verzeichnis::Eingebettet
                                                                            : Verzeichnis::Anderes;
    }
    e.server = true;
    AdsFehler fehler;
    if (std::unique_ptr<AdsBackend> backend = AdsBackendAusEinstellung(&fehler)) {
        AdsBackendSetzen(std::move(backend));
        return Verzeichnis::Server;
    }
    if (fehler.ok())
        fehler = AdsFehlerMachen(AdsHr::ServerNichtErreichbar, einstellung.uri());
    Meldung(QStringLiteral("Die Verbindung zum Domänencontroller %1 ist fehlgeschlagen.\n\n%2\n\n"
                           "Ohne das Verzeichnis des Servers kann das Programm nicht arbeiten. Bitte prüfen "
                           "Sie Server, Anmeldename und Kennwort der Verbindung.")
                .arg(einstellung.uri(), fehler.text),
            MB::Critical, QStringLiteral("Anmeldung am Domänencontroller"));
    AdsBackendSetzen(std::make_unique<KeinVerzeichnis>(fehler));
    return Verzeichnis::Fehlt;
}

} // namespace

void TrusteePrueferEinrichten()
{
    const AdsSystemInfo info = AdsSystemInformation();
    std::shared_ptr<StandardTrusteePruefer> pruefer =
        info.DomainSid.isEmpty()
            ? std::make_shared<StandardTrusteePruefer>()
            : std::make_shared<StandardTrusteePruefer>(info.DomainShortName, info.DomainSid);
    const DomaenenDaten daten{info.DomainShortName, info.DomainDNSName, info.DomainDN};
    pruefer->hookSetzen([daten](const QString& trustee) { return imVerzeichnis(trustee, daten); });
    TrusteePrueferSetzen(pruefer);
    eingerichtet().pruefer = pruefer;
}

bool PlattformEinrichten()
{
    Eingerichtet& e = eingerichtet();
    const QString ordner =
        Modul.Programmpfad.isEmpty() ? AdsProgrammordner() : ordnerNormal(Modul.Programmpfad);
    if (unveraendert(e, ordner))
        return true;
    e.ordner = ordner;
    const Verzeichnis v = verzeichnisWaehlen(ordner, e);
    e.eingebettet = v == Verzeichnis::Eingebettet;
    e.verzeichnisOk = v != Verzeichnis::Fehlt;

    const AdsSystemInfo info = AdsSystemInformation();

    // The file servers: with the embedded directory its computers below the
    // domain folder; with a real directory its servers over SMB, logged on
    // as the connection's account. When the directory cannot be used, no
    // server at all (every file operation fails as with an unknown server).
    e.dateiserver.reset();
    if (e.eingebettet) {
        const QString dns =
            info.DomainDNSName.isEmpty() ? QStringLiteral("schule.local") : info.DomainDNSName;
        e.dateiserver = EingebetteteDomaeneInstallieren(ordner + QStringLiteral("Domaene"), dns);
    } else if (v == Verzeichnis::Server) {
        const LdapEinstellung einstellung = LdapEinstellungLesen();
        auto smb = std::make_shared<SmbDateiserver>(
            SmbZugang::ausAnmeldename(einstellung.bindName, LdapKennwortDesLaufs(), info.DomainShortName));
        smb->serverpruefungSetzen([liste = std::make_shared<SmbServerliste>(einstellung.server)](
                                      const QString& server) { return liste->pruefen(server); });
        DateiserverSetzen(smb);
        // The workstations over DCE/RPC, with the same credentials and helper.
        ArbeitsstationenSetzen(std::make_shared<RpcArbeitsstationen>(smb));
        e.dateiserver = smb;
    } else if (v == Verzeichnis::Fehlt) {
        auto keiner = std::make_shared<EingebetteteDomaene>(QString());
        DateiserverSetzen(keiner);
        ArbeitsstationenSetzen(nullptr);
        e.dateiserver = keiner;
    }

    TrusteePrueferEinrichten();

    AdsFreigabenQuelleSetzen(&e.freigaben);
    DomaenenQuelleSetzen(&e.domaene);
    return e.verzeichnisOk;
}

QString PfadAufPlatte(const QString& pfad)
{
    if (pfad.trimmed().isEmpty())
        return {};
    if (auto* eingebettet = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv()))
        return eingebettet->ordnerAufPlatte(pfad);
    return {};
}
