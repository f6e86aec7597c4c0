// The platform wiring at start-up: the embedded domain and its file servers
// below the program folder, trustees resolved through the directory, shares
// of the file servers seen through the directory, the domain data.
#include "core/domaenenquelle.h"
#include "core/plattform.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testsupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUsers = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");

// A new account of the embedded directory; gives its SID.
QString anlegen(const QString& klasse, const QString& name)
{
    AdsObjekt o = AdsBinden(kUsers).Create(klasse, QStringLiteral("CN=") + name);
    o.Put(QStringLiteral("sAMAccountName"), name);
    if (!o.SetInfo())
        return {};
    return AdsSidText(
        AdsBinden(QStringLiteral("LDAP://CN=") + name + QStringLiteral(",CN=Users,DC=schule,DC=local"))
            .Get(QStringLiteral("objectSid"))
            .toByteArray());
}

RechteAuftrag auftrag(const QString& trustee)
{
    RechteAuftrag a;
    a.aktion = RechteAktion::Setzen;
    a.trustee = trustee;
    a.recht = Recht::Aendern;
    return a;
}

// Answers the password prompt from a list and records what it was asked.
class KennwortSkript : public LdapKennwortAbfrage {
public:
    KennwortSkript() { LdapKennwortAbfrageSetzen(this); }
    ~KennwortSkript() override { LdapKennwortAbfrageSetzen(nullptr); }
    bool abfragen(const QString& server, const QString& anmeldename, const QString& hinweis,
                  QString& kennwort) override
    {
        gefragt << server + u' ' + anmeldename;
        hinweise << hinweis;
        if (antworten.isEmpty())
            return false;
        kennwort = antworten.takeFirst();
        return true;
    }
    QStringList antworten;
    QStringList gefragt;
    QStringList hinweise;
};

} // namespace

class TestPlattform : public QObject {
    Q_OBJECT

    QTemporaryDir m_einstellungen;
    QString einstellungsdatei() const { return m_einstellungen.filePath(QStringLiteral("Kavrilon.ini")); }

private slots:
    void initTestCase()
    {
        // Never the real user's settings.
        QStandardPaths::setTestModeEnabled(true);
        LdapEinstellungsdateiSetzen(einstellungsdatei());
    }

    void cleanup()
    {
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
        LdapKennwortVergessen();
        QFile::remove(einstellungsdatei());
    }

    void ohneVerbindungseinstellungEingebettet()
    {
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        KennwortSkript kennwort;
        QVERIFY(PlattformEinrichten());
        QCOMPARE(AdsBackendAktuell()->name(), QStringLiteral("eingebettet"));
        QVERIFY(kennwort.gefragt.isEmpty());
        QVERIFY(meldungen.gezeigt.isEmpty());
        QCOMPARE(AdsSystemInformation().DomainShortName, QStringLiteral("SCHULE"));
    }

    // A server that cannot be reached or a logon that fails: a message naming
    // the server and the cause, and no directory at all instead of the
    // embedded one.
    void serverNichtVerwendbar_data()
    {
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<QString>("ursache");
        QTest::addColumn<int>("fragen");
        QTest::newRow("nicht erreichbar")
            << QStringList{QStringLiteral("Geheim-1")} << QStringLiteral("nicht erreichbar") << 1;
        QTest::newRow("abgebrochen") << QStringList{} << QStringLiteral("abgebrochen") << 1;
    }
    void serverNichtVerwendbar()
    {
        QFETCH(QStringList, antworten);
        QFETCH(QString, ursache);
        QFETCH(int, fragen);
        TestProgrammordner ordner;
        LdapEinstellung e;
        e.server = QStringLiteral("ldaps://127.0.0.1:1");
        e.bindName = QStringLiteral("Administrator@SCHULE.LOCAL");
        e.zeitlimitSekunden = 5;
        QVERIFY(LdapEinstellungSchreiben(e));
        MeldungsSkript meldungen;
        KennwortSkript kennwort;
        kennwort.antworten = antworten;

        QVERIFY(!PlattformEinrichten());
        QCOMPARE(kennwort.gefragt.size(), fragen);
        QCOMPARE(kennwort.gefragt.first(), QStringLiteral("ldaps://127.0.0.1:1 Administrator@SCHULE.LOCAL"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        const MeldungsSkript::Gezeigt m = meldungen.gezeigt.first();
        QCOMPARE(m.titel, QStringLiteral("Anmeldung am Domänencontroller"));
        QCOMPARE(m.stil, MB::Critical);
        QVERIFY2(m.text.contains(QStringLiteral("ldaps://127.0.0.1:1")) && m.text.contains(ursache),
                 qPrintable(m.text));
        for (const QString& k : antworten)
            QVERIFY(!m.text.contains(k));

        // Nothing works on the embedded domain instead.
        QVERIFY(AdsBackendAktuell()->name() != QStringLiteral("eingebettet"));
        AdsObjekt root = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        QVERIFY(!root.gueltig());
        QVERIFY(root.Fehlertext().contains(QStringLiteral("ldaps://127.0.0.1:1")));
        QVERIFY(
            !AdsSuchen(QStringLiteral("<LDAP://DC=schule,DC=local>;(objectClass=*);ADsPath;subtree")).ok());
        QVERIFY(!QFile::exists(ordner.datei(QStringLiteral("Domaene/domaene.sqlite"))));
        // The password is never written to the settings.
        QFile datei(einstellungsdatei());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY(inhalt.contains("127.0.0.1:1"));
        for (const QString& k : antworten)
            QVERIFY(!inhalt.contains(k.toUtf8()));

        // Without the setting the next start uses the embedded domain again.
        QFile::remove(einstellungsdatei());
        TestProgrammordner neu;
        QVERIFY(PlattformEinrichten());
        QCOMPARE(AdsBackendAktuell()->name(), QStringLiteral("eingebettet"));
    }

    // On the test domain controller: wrong passwords are asked again (three
    // times at most); the right one installs the server's directory.
    void domaenencontroller()
    {
        if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI") || qEnvironmentVariableIsEmpty("KAV_LDAP_PASSWORD"))
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        TestProgrammordner ordner;
        LdapEinstellung e;
        e.server = qEnvironmentVariable("KAV_LDAP_URI");
        e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
        e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
        e.zeitlimitSekunden = 20;
        QVERIFY(LdapEinstellungSchreiben(e));
        MeldungsSkript meldungen;
        KennwortSkript kennwort;
        kennwort.antworten = {QStringLiteral("falsch-1"), QStringLiteral("falsch-2"),
                              QStringLiteral("falsch-3")};
        QVERIFY(!PlattformEinrichten());
        QCOMPARE(kennwort.gefragt.size(), 3);
        QVERIFY(kennwort.hinweise.at(1).contains(QStringLiteral("falsch")));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QVERIFY2(meldungen.gezeigt.first().text.contains(e.server) &&
                     meldungen.gezeigt.first().text.contains(QStringLiteral("falsches Kennwort")),
                 qPrintable(meldungen.gezeigt.first().text));

        kennwort.antworten = {qEnvironmentVariable("KAV_LDAP_PASSWORD")};
        QVERIFY(PlattformEinrichten());
        QVERIFY(AdsBackendAktuell()->name().startsWith(QStringLiteral("LDAP ")));
        QCOMPARE(AdsSystemInformation().DomainShortName, qEnvironmentVariable("KAV_LDAP_DOMAIN"));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QVERIFY(!QFile::exists(ordner.datei(QStringLiteral("Domaene/domaene.sqlite"))));
        // Installed once: a second call asks nothing.
        QVERIFY(PlattformEinrichten());
        QCOMPARE(kennwort.gefragt.size(), 4);
    }

    void domaeneUnterDemProgrammordner()
    {
        TestProgrammordner ordner;
        PlattformEinrichten();
        QVERIFY(QFile::exists(ordner.datei(QStringLiteral("Domaene/domaene.sqlite"))));
        QVERIFY(QFile::exists(ordner.datei(QStringLiteral("Domaene/DC01/Dateiserver.sqlite"))));

        // A second call keeps what is installed.
        Dateiserver* server = &DateiserverAktiv();
        TrusteePruefer* pruefer = &TrusteePrueferAktiv();
        PlattformEinrichten();
        QCOMPARE(&DateiserverAktiv(), server);
        QCOMPARE(&TrusteePrueferAktiv(), pruefer);

        // Another program folder: everything below that one.
        TestProgrammordner zweiter;
        PlattformEinrichten();
        QVERIFY(&DateiserverAktiv() != server);
        QVERIFY(QFile::exists(zweiter.datei(QStringLiteral("Domaene/domaene.sqlite"))));
        QVERIFY(QFile::exists(zweiter.datei(QStringLiteral("Domaene/DC01/Dateiserver.sqlite"))));
    }

    void trusteesAusDemVerzeichnis()
    {
        TestProgrammordner ordner;
        PlattformEinrichten();
        const QString anna = anlegen(QStringLiteral("user"), QStringLiteral("amei"));
        const QString gruppe = anlegen(QStringLiteral("group"), QStringLiteral("Lehrer"));
        QVERIFY(!anna.isEmpty() && !gruppe.isEmpty());
        QVERIFY(anna.startsWith(AdsSystemInformation().DomainSid + u'-'));

        Dateiserver& ds = DateiserverAktiv();
        QVERIFY(ds.ordnerErstellen(QStringLiteral("D:\\Daten"), QStringLiteral("DC01")).ok());
        const QString ordnerPfad = QStringLiteral("\\\\DC01\\D$\\Daten");
        for (const QString& t : {QStringLiteral("SCHULE\\amei"), QStringLiteral("amei"), anna,
                                 QStringLiteral("schule.local\\Lehrer")}) {
            const RechteErgebnis r = ds.rechteSetzen(ordnerPfad, auftrag(t));
            QVERIFY2(r.ok(), qPrintable(t + QStringLiteral(": ") + r.text));
        }
        const Sicherheit s = ds.rechteLesen(ordnerPfad);
        QCOMPARE(s.rechtVon(anna), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(s.rechtVon(gruppe), std::optional<Recht>(Recht::Aendern));
        bool namen = false;
        for (const RechteEintrag& e : s.eigene())
            namen = namen || (e.sid == anna && e.name == QStringLiteral("SCHULE\\amei"));
        QVERIFY(namen);

        // Unknown names and SIDs, and names of another domain, are refused.
        for (const QString& t :
             {QStringLiteral("SCHULE\\niemand"), QStringLiteral("niemand"),
              AdsSystemInformation().DomainSid + QStringLiteral("-99999"), QStringLiteral("ANDERE\\amei")})
            QCOMPARE(ds.rechteSetzen(ordnerPfad, auftrag(t)).code, Rechtefehler::KeineZuordnung);
        // Well-known names and the domain's built-in groups still resolve.
        QVERIFY(ds.rechteSetzen(ordnerPfad, auftrag(QStringLiteral("Jeder"))).ok());
        QVERIFY(ds.rechteSetzen(ordnerPfad, auftrag(QStringLiteral("Domain Admins"))).ok());
        QCOMPARE(TrusteePrueferAktiv().aufloesen(QStringLiteral("Administratoren"))->name,
                 QStringLiteral("VORDEFINIERT\\Administratoren"));

        // A deleted account is unknown from then on.
        QVERIFY(AdsBinden(kUsers).Delete(QStringLiteral("user"), QStringLiteral("CN=amei")));
        QVERIFY(!TrusteePrueferAktiv().aufloesen(anna));
        QVERIFY(!TrusteePrueferAktiv().aufloesen(QStringLiteral("SCHULE\\amei")));
    }

    void freigabenImVerzeichnis()
    {
        TestProgrammordner ordner;
        PlattformEinrichten();
        Dateiserver& ds = DateiserverAktiv();
        QVERIFY(ds.ordnerErstellen(QStringLiteral("D:\\Homes"), QStringLiteral("DC01")).ok());
        QCOMPARE(ds.freigabeAnlegen(QStringLiteral("DC01"),
                                    Freigabe{QStringLiteral("Homes$"), QStringLiteral("D:\\Homes"),
                                             QStringLiteral("Basisordner"), 10, 0}),
                 Freigabefehler::Erfolg);

        AdsObjekt f = AdsBinden(QStringLiteral("WinNT://DC01/lanmanserver/Homes$"));
        QVERIFY2(f.gueltig(), qPrintable(f.Fehlertext()));
        QCOMPARE(f.Get(QStringLiteral("path")).toString(), QStringLiteral("D:\\Homes"));
        QCOMPARE(f.Get(QStringLiteral("description")).toString(), QStringLiteral("Basisordner"));
        QCOMPARE(f.Get(QStringLiteral("MaxUserCount")).toInt(), 10);
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://DC01/lanmanserver/Fehlt")).Fehlernummer(),
                 AdsHr::FreigabeFehlt);
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://PC99/lanmanserver/Homes$")).Fehlernummer(),
                 AdsHr::NetzpfadFehlt);

        // Changes through the directory land in the file server, and back.
        QVERIFY(f.Put(QStringLiteral("description"), QStringLiteral("Heimatordner")));
        QVERIFY2(f.SetInfo(), qPrintable(f.Fehlertext()));
        QCOMPARE(ds.freigabe(QStringLiteral("DC01"), QStringLiteral("Homes$"))->beschreibung,
                 QStringLiteral("Heimatordner"));
        AdsObjekt server = AdsBinden(QStringLiteral("WinNT://DC01/lanmanserver"));
        AdsObjekt neu = server.Create(QStringLiteral("fileshare"), QStringLiteral("Tausch"));
        QVERIFY(neu.Put(QStringLiteral("path"), QStringLiteral("D:\\Homes")));
        QVERIFY2(neu.SetInfo(), qPrintable(neu.Fehlertext()));
        QCOMPARE(ds.freigabe(QStringLiteral("DC01"), QStringLiteral("Tausch"))->pfad,
                 QStringLiteral("D:\\Homes"));
        AdsObjekt fehlt = server.Create(QStringLiteral("fileshare"), QStringLiteral("Nichts"));
        QVERIFY(fehlt.Put(QStringLiteral("path"), QStringLiteral("D:\\Gibtsnicht")));
        QVERIFY(!fehlt.SetInfo());
        QVERIFY(!ds.freigabe(QStringLiteral("DC01"), QStringLiteral("Nichts")));
        QVERIFY(server.Delete(QStringLiteral("fileshare"), QStringLiteral("Tausch")));
        QVERIFY(!ds.freigabe(QStringLiteral("DC01"), QStringLiteral("Tausch")));
        QVERIFY(!server.Delete(QStringLiteral("fileshare"), QStringLiteral("Tausch")));
        QCOMPARE(server.Fehlernummer(), AdsHr::FreigabeFehlt);
    }

    void domaenenquelle()
    {
        TestProgrammordner ordner;
        PlattformEinrichten();
        const DomaenenQuelle& q = DomaenenQuelleAktuell();
        QVERIFY(dynamic_cast<const EingebetteteDomaenenQuelle*>(&q) == nullptr);
        QCOMPARE(q.dnsDomaenenname(), QStringLiteral("schule.local"));
        QCOMPARE(q.netbiosDomaene(), QStringLiteral("SCHULE"));
        QCOMPARE(q.benutzerDomaene(), QStringLiteral("SCHULE"));
        QCOMPARE(q.domaenencontroller(), QStringLiteral("DC01"));
        QCOMPARE(q.defaultNamingContext(), QStringLiteral("DC=schule,DC=local"));

        // A directory that cannot be read: no naming context, not a made-up one.
        ordner.schreiben(QStringLiteral("kaputt.sqlite"), "keine Datenbank");
        AdsBackendSetzen(std::make_unique<AdsEingebettet>(ordner.datei(QStringLiteral("kaputt.sqlite"))));
        QCOMPARE(DomaenenQuelleAktuell().defaultNamingContext(), QString());
    }
};

QTEST_GUILESS_MAIN(TestPlattform)
#include "tst_plattform.moc"
