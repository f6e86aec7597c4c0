// Error numbers and texts, value types, the attribute table and the current
// backend of the directory interface.
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"
#include "platform/adsi/generalisiertezeit.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimeZone>

#include <atomic>

// ---------------------------------------------------------------- errors

namespace {
AdsFehler g_letzterFehler;
} // namespace

QString AdsFehlertext(qint32 nummer)
{
    switch (static_cast<quint32>(nummer)) {
    case 0: return {};
    case 0x80005000: return QStringLiteral("Ein ungültiger Verzeichnispfadname wurde übergeben.");
    case 0x80005004: return QStringLiteral("Ein unbekanntes Verzeichnisobjekt wurde angefordert.");
    case 0x80005005: return QStringLiteral("Die Verzeichniseigenschaft ist nicht festgelegt.");
    case 0x80005006: return QStringLiteral("Die angegebene Verzeichniseigenschaft wird nicht unterstützt.");
    case 0x80005008: return QStringLiteral("Mindestens ein Eingabeparameter ist ungültig.");
    case 0x80005009:
        return QStringLiteral("Das angegebene Verzeichnisobjekt ist nicht an eine Remoteressource gebunden.");
    case 0x8000500C:
        return QStringLiteral("Der Datentyp kann nicht in den bzw. aus dem ursprünglichen "
                              "Verzeichnisdatentyp konvertiert werden.");
    case 0x8000500D: return QStringLiteral("Die Verzeichniseigenschaft wurde nicht im Cache gefunden.");
    case 0x80005014: return QStringLiteral("Der angegebene Suchfilter ist ungültig.");
    case 0x80040E14:
        return QStringLiteral("Beim Verarbeiten des Befehls ist mindestens ein Fehler aufgetreten.");
    case 0x80070005: return QStringLiteral("Zugriff verweigert");
    case 0x80070056: return QStringLiteral("Das angegebene Netzwerkkennwort ist falsch.");
    case 0x80070906: return QStringLiteral("Der Freigabename existiert nicht.");
    case 0x80070035: return QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.");
    case 0x80070561: return QStringLiteral("Das angegebene Konto ist nicht Mitglied der Gruppe.");
    case 0x80070562: return QStringLiteral("Das angegebene Konto ist bereits ein Mitglied der Gruppe.");
    case 0x8007052E:
        return QStringLiteral("Anmeldung fehlgeschlagen: unbekannter Benutzername oder falsches Kennwort.");
    case 0x8007054B:
        return QStringLiteral(
            "Die angegebene Domäne ist nicht vorhanden, oder es konnte keine Verbindung hergestellt werden.");
    case 0x800706BA: return QStringLiteral("Der RPC-Server ist nicht verfügbar.");
    case 0x800708AC: return QStringLiteral("Die Gruppe wurde nicht gefunden.");
    case 0x800708AD: return QStringLiteral("Der Benutzername konnte nicht gefunden werden.");
    case 0x800708C5:
        return QStringLiteral("Das Kennwort entspricht nicht den Anforderungen der Kennwortrichtlinie. "
                              "Überprüfen Sie die minimale Kennwortlänge, die Komplexität des Kennworts und "
                              "die Anforderungen bezüglich früherer Kennwörter.");
    case 0x80071392: return QStringLiteral("Das Objekt ist bereits vorhanden.");
    case 0x8007200A:
        return QStringLiteral("Das angegebene Verzeichnisdienstattribut oder der Wert ist nicht vorhanden.");
    case 0x8007200B:
        return QStringLiteral("Die für den Verzeichnisdienst angegebene Attributsyntax ist ungültig.");
    case 0x8007200C:
        return QStringLiteral("Der für den Verzeichnisdienst angegebene Attributtyp ist nicht definiert.");
    case 0x8007200D:
        return QStringLiteral(
            "Das angegebene Verzeichnisdienstattribut oder der Wert ist bereits vorhanden.");
    case 0x80072014:
        return QStringLiteral(
            "Die angeforderte Operation entspricht nicht einer oder mehreren Einschränkungen, "
            "die der Objektklasse zugeordnet sind.");
    case 0x80072015:
        return QStringLiteral("Der Verzeichnisdienst kann die angeforderte Operation nur an einem "
                              "Endknotenobjekt durchführen.");
    case 0x8007202F: return QStringLiteral("Eine Einschränkungsverletzung ist aufgetreten.");
    case 0x80072030: return QStringLiteral("Auf dem Server ist kein solches Objekt vorhanden.");
    case 0x80072032: return QStringLiteral("Es wurde eine ungültige DN-Syntax angegeben.");
    case 0x80072035: return QStringLiteral("Der Server kann die Anforderung nicht verarbeiten.");
    case 0x80072037: return QStringLiteral("Es ist eine Namensverletzung aufgetreten.");
    case 0x8007203A: return QStringLiteral("Der Server ist nicht funktionsfähig.");
    case 0x8007203E: return QStringLiteral("Der Suchfilter kann nicht erkannt werden.");
    default: return QStringLiteral("Unbekannter Fehler");
    }
}

AdsFehler AdsFehlerMachen(qint32 nummer, const QString& zusatz)
{
    AdsFehler f;
    f.nummer = nummer;
    f.text = AdsFehlertext(nummer);
    if (!zusatz.isEmpty())
        f.text += QStringLiteral("\r\n") + zusatz;
    return f;
}

qint32 AdsHrAusLdap(int ldapCode)
{
    switch (ldapCode) {
    case 0: return AdsHr::OK;
    case 16: return AdsHr::AttributFehlt;
    case 17: return AdsHr::AttributUnbekannt;
    case 19: return AdsHr::Einschraenkung;
    case 20: return AdsHr::WertVorhanden;
    case 21: return AdsHr::AttributSyntax;
    case 32: return AdsHr::KeinObjekt;
    case 34: return AdsHr::DnSyntax;
    case 49: return AdsHr::Anmeldefehler;
    case 50: return AdsHr::ZugriffVerweigert;
    case 53: return AdsHr::NichtBereit;
    case 64: return AdsHr::Namensverletzung;
    case 65: return AdsHr::KlassenVerletzung;
    case 66: return AdsHr::NichtBlatt;
    case 68: return AdsHr::ObjektVorhanden;
    case 81:
    case 91: return AdsHr::ServerNichtErreichbar;
    case 87: return AdsHr::FilterUnbekannt;
    default: return AdsHr::Intern;
    }
}

AdsFehler AdsLetzterFehler()
{
    return g_letzterFehler;
}

void AdsFehlerLoeschen()
{
    g_letzterFehler = {};
}

// Used by the object layer to record a failure for AdsLetzterFehler().
void AdsFehlerMerken(const AdsFehler& f)
{
    if (!f.ok())
        g_letzterFehler = f;
}

// ---------------------------------------------------------------- values

AdsGrosseZahl AdsGrosseZahl::aus(qint64 wert)
{
    AdsGrosseZahl z;
    z.HighPart = static_cast<qint32>(static_cast<quint64>(wert) >> 32);
    z.LowPart = static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(wert) & 0xFFFFFFFFu));
    z.gesetzt = true;
    return z;
}

AdsGrosseZahl AdsGrosseZahl::aus(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    QVariant v = wert;
    if (v.metaType().id() == QMetaType::QVariantList) {
        const QVariantList l = v.toList();
        if (l.isEmpty())
            return {};
        v = l.first();
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return {};
    return aus(n);
}

qint64 AdsGrosseZahl::wert() const
{
    return static_cast<qint64>((static_cast<quint64>(static_cast<quint32>(HighPart)) << 32) |
                               static_cast<quint32>(LowPart));
}

namespace {
const QDateTime& epoche1601()
{
    static const QDateTime e(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    return e;
}
} // namespace

qint64 AdsFiletimeAusDatum(const QDateTime& utc)
{
    if (!utc.isValid())
        return 0;
    return epoche1601().msecsTo(utc.toUTC()) * 10000;
}

QDateTime AdsDatumAusFiletime(qint64 wert)
{
    if (wert <= 0 || wert == AdsNiemals)
        return {};
    return epoche1601().addMSecs(wert / 10000);
}

bool AdsAttributliste::enthaelt(const QString& name) const
{
    return m_werte.contains(name.toLower());
}

QVariantList AdsAttributliste::werte(const QString& name) const
{
    const auto it = m_werte.constFind(name.toLower());
    return it == m_werte.cend() ? QVariantList{} : it->werte;
}

QVariant AdsAttributliste::erster(const QString& name) const
{
    const auto it = m_werte.constFind(name.toLower());
    if (it == m_werte.cend() || it->werte.isEmpty())
        return {};
    return it->werte.first();
}

void AdsAttributliste::setzen(const QString& name, const QVariantList& werte)
{
    const QString k = name.toLower();
    if (werte.isEmpty()) {
        m_werte.remove(k);
        return;
    }
    auto it = m_werte.find(k);
    if (it == m_werte.end())
        m_werte.insert(k, Eintrag{name, werte});
    else
        it->werte = werte;
}

void AdsAttributliste::setzen(const QString& name, const QVariant& wert)
{
    setzen(name, QVariantList{wert});
}

void AdsAttributliste::entfernen(const QString& name)
{
    m_werte.remove(name.toLower());
}

QStringList AdsAttributliste::namen() const
{
    QStringList n;
    n.reserve(m_werte.size());
    for (const auto& e : m_werte)
        n << e.name;
    return n;
}

// ---------------------------------------------------------------- attributes

namespace {
struct Tabelle {
    QHash<QString, AdsAttributInfo> nachName;
    void add(const char* name, AdsSyntax s, bool mehr = false, bool system = false)
    {
        AdsAttributInfo i;
        i.name = QString::fromLatin1(name);
        i.syntax = s;
        i.mehrwertig = mehr;
        i.system = system;
        nachName.insert(i.name.toLower(), i);
    }
    Tabelle()
    {
        using S = AdsSyntax;
        for (const char* t : {"cn",
                              "ou",
                              "dc",
                              "o",
                              "l",
                              "st",
                              "c",
                              "co",
                              "sAMAccountName",
                              "userPrincipalName",
                              "givenName",
                              "sn",
                              "initials",
                              "displayName",
                              "description",
                              "department",
                              "company",
                              "title",
                              "employeeID",
                              "employeeNumber",
                              "employeeType",
                              "homeDirectory",
                              "homeDrive",
                              "profilePath",
                              "scriptPath",
                              "userWorkstations",
                              "mail",
                              "targetAddress",
                              "mailNickname",
                              "physicalDeliveryOfficeName",
                              "telephoneNumber",
                              "wWWHomePage",
                              "info",
                              "comment",
                              "streetAddress",
                              "postalCode",
                              "preferredLanguage",
                              "createDialog",
                              "dNSHostName",
                              "operatingSystem",
                              "operatingSystemVersion",
                              "operatingSystemServicePack",
                              "nETBIOSName",
                              "dnsRoot",
                              "userParameters",
                              "adminDescription",
                              "legacyExchangeDN",
                              "msExchHomeServerName",
                              "location",
                              "gecos",
                              "unixHomeDirectory",
                              "loginShell",
                              "TerminalServicesHomeDirectory",
                              "TerminalServicesHomeDrive",
                              "TerminalServicesProfilePath",
                              "extensionAttribute1",
                              "extensionAttribute2",
                              "extensionAttribute3",
                              "extensionAttribute4",
                              "extensionAttribute5",
                              "extensionAttribute6",
                              "extensionAttribute7",
                              "extensionAttribute8",
                              "extensionAttribute9",
                              "extensionAttribute10",
                              "extensionAttribute11",
                              "extensionAttribute12",
                              "extensionAttribute13",
                              "extensionAttribute14",
                              "extensionAttribute15",
                              "pager",
                              "mobile",
                              "facsimileTelephoneNumber",
                              "homePhone",
                              "ipPhone",
                              "postOfficeBox"})
            add(t, S::Text);
        add("name", S::Text, false, true);
        add("objectClass", S::Text, true);
        for (const char* t :
             {"proxyAddresses", "otherTelephone", "url", "servicePrincipalName", "otherMailbox",
              "otherHomePhone", "otherMobile", "namingContexts", "supportedLDAPVersion", "supportedControl",
              "supportedSASLMechanisms", "altSecurityIdentities", "uid"})
            add(t, S::Text, true);
        for (const char* t :
             {"objectCategory", "managedBy", "manager", "fSMORoleOwner", "homeMDB", "serverReference",
              "defaultNamingContext", "rootDomainNamingContext", "configurationNamingContext",
              "schemaNamingContext", "dsServiceName", "serverName", "nCName"})
            add(t, S::Dn);
        add("distinguishedName", S::Dn, false, true);
        add("member", S::Dn, true);
        add("memberOf", S::Dn, true, true);
        add("directReports", S::Dn, true, true);
        add("serverReferenceBL", S::Dn, true, true);
        for (const char* t : {"userAccountControl",
                              "groupType",
                              "primaryGroupID",
                              "countryCode",
                              "minPwdLength",
                              "pwdHistoryLength",
                              "lockoutThreshold",
                              "pwdProperties",
                              "instanceType",
                              "systemFlags",
                              "options",
                              "AllowLogon",
                              "EnableRemoteControl",
                              "BrokenConnectionAction",
                              "MaxConnectionTime",
                              "MaxDisconnectionTime",
                              "MaxIdleTime",
                              "ReconnectionAction",
                              "ConnectClientDrivesAtLogon",
                              "ConnectClientPrintersAtLogon",
                              "DefaultToMainPrinter",
                              "adminCount",
                              "uidNumber",
                              "gidNumber",
                              "domainFunctionality",
                              "forestFunctionality",
                              "domainControllerFunctionality",
                              "msDS-SupportedEncryptionTypes"})
            add(t, S::Zahl);
        for (const char* t : {"sAMAccountType", "badPwdCount", "logonCount"})
            add(t, S::Zahl, false, true);
        for (const char* t :
             {"accountExpires", "pwdLastSet", "lockoutTime", "maxPwdAge", "minPwdAge", "lockoutDuration",
              "lockOutObservationWindow", "forceLogoff", "highestCommittedUSN"})
            add(t, S::GrosseZahl);
        for (const char* t :
             {"lastLogon", "lastLogonTimestamp", "lastLogoff", "badPasswordTime", "uSNCreated", "uSNChanged"})
            add(t, S::GrosseZahl, false, true);
        for (const char* t : {"logonHours", "thumbnailPhoto"})
            add(t, S::Binaer);
        add("jpegPhoto", S::Binaer, true);
        add("userCertificate", S::Binaer, true);
        add("objectGUID", S::Binaer, false, true);
        add("nTSecurityDescriptor", S::Binaer);
        add("objectSid", S::Sid, false, true);
        // Set by the directory when an ordinary user joins a computer through
        // the machine-account quota: the SID of that user.
        add("mS-DS-CreatorSID", S::Sid, false, true);
        // Built by the directory on a base read of an account: the SIDs of
        // every security group it is in, nested and primary ones included.
        add("tokenGroups", S::Sid, true, true);
        add("whenCreated", S::Zeit, false, true);
        add("whenChanged", S::Zeit, false, true);
        add("currentTime", S::Zeit, false, true);
        for (const char* t :
             {"showInAdvancedViewOnly", "isCriticalSystemObject", "isGlobalCatalogReady", "isSynchronized"})
            add(t, S::Wahrheit);
        add("dnsHostName", S::Text);
        add("ldapServiceName", S::Text);
    }
};

const Tabelle& tabelle()
{
    static const Tabelle t;
    return t;
}
} // namespace

const AdsAttributInfo* AdsAttributSuchen(const QString& name)
{
    const auto& t = tabelle().nachName;
    const auto it = t.constFind(name.toLower());
    return it == t.cend() ? nullptr : &*it;
}

QDateTime AdsGeneralisierteZeit(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() < 14)
        return {};
    for (int i = 0; i < 14; ++i)
        if (!t.at(i).isDigit())
            return {};
    // Date and time built apart and joined as UTC: no local time enters.
    const QDate datum(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    const QTime zeit(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.mid(12, 2).toInt());
    if (!datum.isValid() || !zeit.isValid())
        return {};
    QString rest = t.mid(14);
    if (rest.startsWith(u'.') || rest.startsWith(u',')) {
        int i = 1;
        while (i < rest.size() && rest.at(i).isDigit())
            ++i;
        rest = rest.mid(i);
    }
    QDateTime d(datum, zeit, Qt::UTC);
    if (rest.isEmpty() || rest == QLatin1String("Z"))
        return d;
    // An offset: the local time of the text minus the offset is UTC.
    if (rest.size() != 5 || (rest.at(0) != u'+' && rest.at(0) != u'-'))
        return {};
    bool ok1 = false, ok2 = false;
    const int h = rest.mid(1, 2).toInt(&ok1);
    const int m = rest.mid(3, 2).toInt(&ok2);
    if (!ok1 || !ok2 || h > 14 || m > 59)
        return {};
    const int sekunden = (h * 60 + m) * 60;
    return d.addSecs(rest.at(0) == u'+' ? -sekunden : sekunden);
}

bool AdsWertWandeln(AdsSyntax syntax, const QVariant& ein, QVariant& aus)
{
    if (!ein.isValid() || ein.isNull())
        return false;
    const int typ = ein.metaType().id();
    switch (syntax) {
    case AdsSyntax::Text:
    case AdsSyntax::Dn:
        if (typ == QMetaType::QByteArray) {
            aus = QString::fromUtf8(ein.toByteArray());
            return true;
        }
        if (typ == QMetaType::QVariantList || typ == QMetaType::QStringList)
            return false;
        if (typ == QMetaType::Bool) {
            aus = ein.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return true;
        }
        if (!ein.canConvert<QString>())
            return false;
        aus = ein.toString();
        return true;
    case AdsSyntax::Zahl:
    case AdsSyntax::GrosseZahl: {
        bool ok = false;
        qint64 n = 0;
        if (typ == QMetaType::QString)
            n = ein.toString().trimmed().toLongLong(&ok);
        else if (typ == QMetaType::Bool) {
            n = ein.toBool() ? 1 : 0;
            ok = true;
        } else if (typ == QMetaType::Double || typ == QMetaType::Float) {
            const double d = ein.toDouble();
            ok = d == static_cast<double>(static_cast<qint64>(d));
            n = static_cast<qint64>(d);
        } else if (typ == QMetaType::ULongLong) {
            n = static_cast<qint64>(ein.toULongLong(&ok));
        } else {
            n = ein.toLongLong(&ok);
        }
        if (!ok)
            return false;
        if (syntax == AdsSyntax::Zahl) {
            // 32-bit values: unsigned spellings (0x80000002) wrap to signed.
            if (n > 0xFFFFFFFFLL || n < -0x80000000LL)
                return false;
            n = static_cast<qint32>(static_cast<quint32>(n & 0xFFFFFFFF));
        }
        aus = QVariant::fromValue<qlonglong>(n);
        return true;
    }
    case AdsSyntax::Wahrheit:
        if (typ == QMetaType::QString) {
            const QString s = ein.toString().trimmed().toLower();
            if (s == u"true" || s == u"wahr" || s == u"1" || s == u"-1")
                aus = true;
            else if (s == u"false" || s == u"falsch" || s == u"0")
                aus = false;
            else
                return false;
            return true;
        }
        aus = ein.toBool();
        return true;
    case AdsSyntax::Binaer:
        if (typ != QMetaType::QByteArray)
            return false;
        aus = ein.toByteArray();
        return true;
    case AdsSyntax::Sid:
        if (typ == QMetaType::QByteArray) {
            if (AdsSidText(ein.toByteArray()).isEmpty())
                return false;
            aus = ein.toByteArray();
            return true;
        }
        if (typ == QMetaType::QString) {
            const QByteArray b = AdsSidBinaer(ein.toString());
            if (b.isEmpty())
                return false;
            aus = b;
            return true;
        }
        return false;
    case AdsSyntax::Zeit:
        if (typ == QMetaType::QDateTime) {
            if (!ein.toDateTime().isValid())
                return false;
            aus = ein.toDateTime().toUTC();
            return true;
        }
        if (typ == QMetaType::QString) {
            const QDateTime d = AdsGeneralisierteZeit(ein.toString());
            if (!d.isValid())
                return false;
            aus = d;
            return true;
        }
        return false;
    }
    return false;
}

// ---------------------------------------------------------------- backend

namespace {
// The backend lives on the heap and is released when the application object
// goes away (SQL connections must close before Qt's own globals); without an
// application object it is left to the end of the process.
std::unique_ptr<AdsBackend>& g_backendRef()
{
    static auto* b = new std::unique_ptr<AdsBackend>();
    return *b;
}
bool g_backendStandard = false;
bool g_aufraeumenAngemeldet = false;
QString g_programmordner;
AdsFreigabenQuelle* g_freigaben = nullptr;

void backendAufraeumen()
{
    g_backendRef().reset();
    g_backendStandard = false;
    g_aufraeumenAngemeldet = false;
}

void aufraeumenAnmelden()
{
    if (!g_aufraeumenAngemeldet && QCoreApplication::instance()) {
        qAddPostRoutine(backendAufraeumen);
        g_aufraeumenAngemeldet = true;
    }
}
} // namespace

AdsFehler AdsBackend::anlegenMitKennwort(const QString& server, const QString& dn,
                                         const AdsAttributliste& attribute, const QString& passwort)
{
    if (AdsFehler f = anlegen(server, dn, attribute))
        return f;
    AdsFehler f = passwortSetzen(server, dn, passwort);
    const QVariant gesetzt = attribute.erster(QStringLiteral("pwdLastSet"));
    if (!f && gesetzt.isValid() && gesetzt.toLongLong() == 0)
        f = aendern(server, dn, {{AdsAenderung::Ersetzen, QStringLiteral("pwdLastSet"), {gesetzt}}});
    if (f) {
        // The half-made account is removed; when that fails too, the error says so.
        if (const AdsFehler weg = loeschen(server, dn, false))
            f.text += QStringLiteral("\nDas Konto blieb halb angelegt: ") + weg.text;
    }
    return f;
}

AdsBackend* AdsBackendAktuell()
{
    if (!g_backendRef()) {
        g_backendRef() = std::make_unique<AdsEingebettet>();
        g_backendStandard = true;
    }
    aufraeumenAnmelden();
    return g_backendRef().get();
}

void AdsBackendSetzen(std::unique_ptr<AdsBackend> backend)
{
    g_backendRef() = std::move(backend);
    g_backendStandard = false;
    aufraeumenAnmelden();
}

void AdsProgrammordnerSetzen(const QString& ordner)
{
    QString o = ordner;
    o.replace(u'\\', u'/');
    if (!o.isEmpty() && !o.endsWith(u'/'))
        o += u'/';
    g_programmordner = o;
    if (g_backendStandard) {
        g_backendRef().reset();
        g_backendStandard = false;
    }
}

QString AdsProgrammordner()
{
    if (g_programmordner.isEmpty()) {
        QString o =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QStringLiteral(".");
        return o + u'/';
    }
    return g_programmordner;
}

void AdsFreigabenQuelleSetzen(AdsFreigabenQuelle* quelle)
{
    g_freigaben = quelle;
}

AdsFreigabenQuelle* AdsFreigabenQuelleAktuell()
{
    return g_freigaben;
}

// ---------------------------------------------------------------- read span

namespace {
std::atomic<quint64> g_spannen{0};
thread_local int t_spanneTiefe = 0;
thread_local quint64 t_spanne = 0;
} // namespace

AdsLesespanne::AdsLesespanne()
{
    if (t_spanneTiefe++ == 0)
        t_spanne = ++g_spannen;
}

AdsLesespanne::~AdsLesespanne()
{
    if (--t_spanneTiefe == 0)
        t_spanne = 0;
}

quint64 AdsLesespanneNummer()
{
    return t_spanne;
}
