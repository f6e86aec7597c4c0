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

// Which hosts the file-server backend may log on to with the connection's
// account: the configured directory server, the domain's controllers and its
// DNS name, the servers the settings name (home and profile bases, class
// exchange and terminal-server bases, the terminal server), and the
// computers of the domain found in the directory (a single-label name by its
// account name "NAME$", a dotted name by its DNS host name) that are domain
// controllers or were not joined by an ordinary user (no mS-DS-CreatorSID,
// which a computer made through the machine-account quota carries). Any other host
// is refused with a debug-log line naming it, once per host and minute.
class SmbServerliste {
public:
    // The host of the directory server the connection setting names.
    explicit SmbServerliste(const QString& verzeichnisserver)
    {
        LdapAdresse adresse;
        if (LdapAdresseZerlegen(verzeichnisserver, &adresse))
            m_verzeichnisserver = adresse.host;
    }

    QString pruefen(const QString& server)
    {
        const QString name = server.trimmed().toLower();
        if (!name.isEmpty() && (feste(true).contains(name) || imVerzeichnis(name)))
            return {};
        const QString text = SmbServerAbgelehntText(server.trimmed());
        QElapsedTimer& gemeldet = m_gemeldet[name];
        if (!gemeldet.isValid() || gemeldet.elapsed() > 60000) {
            gemeldet.start();
            // Without a message box: the check runs inside every file operation.
            DebuglogZeile(53, QStringLiteral("!!!FEHLER!!! ") + text);
        }
        return text;
    }

    // A server of the domain itself: one of its controllers (the one the
    // connection names, the configured one), its own names, or a computer
    // object of the domain that is a controller or no ordinary user joined;
    // the servers the settings name do not count.
    bool domaenenserver(const QString& server)
    {
        const QString name = server.trimmed().toLower();
        return !name.isEmpty() && (feste(false).contains(name) || imVerzeichnis(name));
    }

private:
    // The names the configuration gives, read each time (settings change).
    QStringList feste(bool mitEinstellungen) const
    {
        QStringList namen{m_verzeichnisserver};
        if (auto* ldap = dynamic_cast<AdsLdap*>(AdsBackendAktuell()))
            namen << ldap->domaenencontroller();
        const AdsSystemInfo info = AdsSystemInformation();
        namen << info.DomainDNSName.toLower();
        const auto& m = Modul;
        namen << m.Domaenencontroller.trimmed().toLower();
        if (mitEinstellungen) {
            for (const QString& pfad : {m.PfadHomes, m.PfadProfile, m.Konfiguration[18],
                                        m.TerminalserverPfadHomes, m.TerminalserverPfadProfile})
                namen << uncServer(pfad);
            namen << m.Terminalserver.trimmed().toLower();
        } else {
            // The domain's short name, which the windows propose for a server.
            namen << info.DomainShortName.toLower();
        }
        for (QString& n : namen)
            n = n.trimmed().toLower();
        namen.removeAll(QString());
        return namen;
    }

    // A computer object of the domain bears the name; the answer is kept
    // (a refusal for a minute).
    bool imVerzeichnis(const QString& name)
    {
        static const QRegularExpression muster(QStringLiteral("^[a-z0-9][a-z0-9._-]{0,252}$"));
        if (!muster.match(name).hasMatch())
            return false;
        if (const auto it = m_computer.constFind(name);
            it != m_computer.constEnd() && (it->ja || it->alter.elapsed() < 60000))
            return it->ja;
        const AdsSystemInfo info = AdsSystemInformation();
        bool ja = false;
        if (!info.DomainDN.isEmpty()) {
            AdsLdapSuche suche;
            suche.basisDn = info.DomainDN;
            // A domain controller (server trust account), or a computer no
            // ordinary user joined: one made through the machine-account
            // quota carries its creator's SID, and any domain user may make it.
            suche.filter =
                QStringLiteral("(&(objectCategory=computer)") +
                (name.contains(u'.') ? QStringLiteral("(dNSHostName=") + AdsFilterEscapen(name)
                                     : QStringLiteral("(sAMAccountName=") + AdsFilterEscapen(name) + u'$') +
                QStringLiteral(
                    ")(|(userAccountControl:1.2.840.113556.1.4.803:=8192)(!(mS-DS-CreatorSID=*))))");
            suche.attribute = {QStringLiteral("sAMAccountName")};
            QList<AdsAttributliste> treffer;
            ja = !AdsBackendAktuell()->suchen({}, suche, treffer) && !treffer.isEmpty();
        }
        Computer& c = m_computer[name];
        c.ja = ja;
        c.alter.start();
        return ja;
    }

    struct Computer {
        bool ja = false;
        QElapsedTimer alter;
    };
    QString m_verzeichnisserver;
    QHash<QString, Computer> m_computer;
    QHash<QString, QElapsedTimer> m_gemeldet;
};

} // namespace

QString DomaenenserverPruefen(const QString& host)
{
    const QString name = host.trimmed();
    SmbServerliste liste(LdapEinstellungLesen().server);
    if (liste.domaenenserver(name))
        return {};
    return QStringLiteral("\"%1\" ist kein Server der Domäne (weder Domänencontroller noch Computer der Domäne); "
                          "Anmeldedaten gehen nur an Server der Domäne.")
        .arg(name);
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
