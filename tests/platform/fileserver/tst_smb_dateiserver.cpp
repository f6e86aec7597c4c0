// The SMB backend as the program uses it: installed at start-up with the
// directory of a real domain controller, a home folder made through the
// folder, rights and share operations, and the failures a caller must see.
// Runs against the Samba domain controller of the test script; skipped
// without one.

#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "platform/ldap/ldapeinstellung.h"
#include "smbumgebung.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString zufall()
{
    return QString::number(QRandomGenerator::global()->bounded(100000000), 36);
}

// Every command line of the machine's processes.
QList<QByteArray> befehlszeilen()
{
    QList<QByteArray> zeilen;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (f.open(QIODevice::ReadOnly))
            zeilen << f.readAll();
    }
    return zeilen;
}

} // namespace

class SmbDateiserverTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_einstellungen;
    QString m_server;

    // False without a domain controller (the test then skips).
    bool dcDa()
    {
        m_server = qEnvironmentVariable("KAV_SMB_SERVER", QUrl(qEnvironmentVariable("KAV_LDAP_URI")).host());
        return SambaVerfuegbar();
    }

private slots:
    void initTestCase() { LdapEinstellungsdateiSetzen(m_einstellungen.filePath(QStringLiteral("Kavrilon.ini"))); }
    void cleanup()
    {
        LdapKennwortVergessen();
        QFile::remove(m_einstellungen.filePath(QStringLiteral("Kavrilon.ini")));
    }

    // With the domain controller as the directory, its file service is the
    // file server: a home folder made by the folder, rights and share
    // operations is reachable as \\dc\share and holds the rights set.
    void heimordnerAufDemDomaenencontroller()
    {
        if (!dcDa())
            DIENST_FEHLT("kein Samba-DC gestartet (scripts/services/samba.sh start)");
        TestProgrammordner programm;
        LdapEinstellung e;
        e.server = qEnvironmentVariable("KAV_LDAP_URI");
        e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
        e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
        e.zeitlimitSekunden = 90;
        QVERIFY(LdapEinstellungSchreiben(e));
        SambaKennwortSkript kennwort;
        QVERIFY(PlattformEinrichten());
        auto* smb = dynamic_cast<SmbDateiserver*>(&DateiserverAktiv());
        QVERIFY(smb);
        QVERIFY(smb->serverErreichbar(m_server));

        TestOu ou(QStringLiteral("heim"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString login = QStringLiteral("kh") + zufall();
        const QString dn = QStringLiteral("CN=%1,%2").arg(login, ou.dn());
        LdapEintrag konto;
        QVERIFY(ou.verbindung().hinzufuegen(
            dn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {login.toUtf8()}}}));
        QVERIFY(ou.verbindung().lesen(dn, {QStringLiteral("objectSid")}, &konto));
        const QString sid = AdsSidText(konto.werte(QStringLiteral("objectSid")).value(0));

        Modul.Domaene = qEnvironmentVariable("KAV_LDAP_DOMAIN");
        Modul.SetaclVerwenden = true;
        ACLTabelleLeeren();
        QVERIFY(ACLEintragHinzufuegen(QStringLiteral("Administratoren"), QStringLiteral(" /full")));
        const QString wurzel = QStringLiteral("kt-heim-") + zufall();
        const QString lokal = QStringLiteral("D:\\") + wurzel + u'\\' + login;
        const QString unc = QStringLiteral("\\\\") + m_server + QStringLiteral("\\D$\\") + wurzel + u'\\' + login;
        QCOMPARE(OrdnerAnlegen(unc), QStringLiteral("OK"));
        QCOMPARE(RechteOrdnerStandardSetzen(unc), QStringList());
        QCOMPARE(VerzeichnisrechteSetzen(unc, login, QStringLiteral(" /change "), QStringLiteral(" /dir /set"), false),
                 QStringLiteral("OK"));
        const QString freigabe = login + u'$';
        std::optional<int> max;
        QCOMPARE(FreigabeAnlegen(m_server, lokal, freigabe, std::nullopt, QStringLiteral("Home von ") + login, max),
                 QStringLiteral("OK"));

        // Reachable by the share's own name, leading to the folder.
        QVERIFY(smb->freigabeDirektErreichbar(m_server, freigabe));
        const QString ueberFreigabe = QStringLiteral("\\\\") + m_server + u'\\' + freigabe;
        QVERIFY(DateiserverAktiv().dateiSchreiben(ueberFreigabe + QStringLiteral("\\willkommen.txt"), "Hallo").ok());
        QVERIFY(DateiserverAktiv().dateiExistiert(unc + QStringLiteral("\\willkommen.txt")));
        QCOMPARE(FreigabeLokalerPfad(freigabe, m_server).toLower(), lokal.toLower());

        // The rights read back: protected, the user may change, system and
        // administrators have full access; the new file inherited them.
        for (const QString& pfad : {ueberFreigabe, unc + QStringLiteral("\\willkommen.txt")}) {
            const Sicherheit s = DateiserverAktiv().rechteLesen(pfad);
            QCOMPARE(s.rechtVon(sid), std::optional<Recht>(Recht::Aendern));
            QCOMPARE(s.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
            QCOMPARE(s.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
        }
        const Sicherheit s = DateiserverAktiv().rechteLesen(unc);
        QVERIFY(s.geschuetzt);
        QVERIFY(!s.rechtVon(Sid::Benutzer));
        bool name = false;
        for (const RechteEintrag& r : s.eintraege)
            name = name || r.name.endsWith(u'\\' + login, Qt::CaseInsensitive);
        QVERIFY(name);
        // Everyone has full access to the share itself.
        bool jeder = false;
        for (const RechteEintrag& r : DateiserverAktiv().freigaberechte(m_server, freigabe))
            jeder = jeder || (r.sid == Sid::Jeder && r.recht == Recht::Vollzugriff);
        QVERIFY(jeder);

        QCOMPARE(FreigabeLoeschen(freigabe, m_server), 0);
        QVERIFY(!smb->freigabeDirektErreichbar(m_server, freigabe));
        QVERIFY(DateiserverAktiv().ordnerLoeschen(QStringLiteral("D:\\") + wurzel, m_server, true).ok());
        ACLTabelleLeeren();

        // The drive behind the administrative share, with its size.
        bool erreichbar = false;
        const QList<Laufwerk> laufwerke = DateiserverAktiv().laufwerke(m_server, &erreichbar);
        QVERIFY(erreichbar);
        QCOMPARE(laufwerke.size(), 1);
        QCOMPARE(laufwerke[0].name, QStringLiteral("D:"));
        QVERIFY(laufwerke[0].groesse > 0 && laufwerke[0].frei > 0 && laufwerke[0].frei <= laufwerke[0].groesse);
    }

    // A configured server that cannot be used leaves no file server either:
    // nothing is done on the embedded domain by mistake.
    void ohneVerzeichnisKeinDateiserver()
    {
        TestProgrammordner programm;
        LdapEinstellung e;
        e.server = QStringLiteral("ldaps://127.0.0.1:1");
        e.bindName = QStringLiteral("Administrator@SCHULE.LOCAL");
        e.zeitlimitSekunden = 5;
        QVERIFY(LdapEinstellungSchreiben(e));
        MeldungsSkript meldungen;
        SambaKennwortSkript kennwort;
        QVERIFY(!PlattformEinrichten());
        QVERIFY(!dynamic_cast<SmbDateiserver*>(&DateiserverAktiv()));
        QCOMPARE(DateiserverAktiv().ordnerErstellen(QStringLiteral("D:\\Homes"), QStringLiteral("DC01")).nummer,
                 VBFehler::PfadNichtGefunden);
        bool erreichbar = true;
        QVERIFY(DateiserverAktiv().freigaben(QStringLiteral("DC01"), &erreichbar).isEmpty());
        QVERIFY(!erreichbar);
    }

    // A refused logon or a server that does not answer is an error, never a success.
    void fehlerSindFehler_data()
    {
        QTest::addColumn<bool>("falschesKennwort");
        QTest::newRow("falsches Kennwort") << true;
        QTest::newRow("Server antwortet nicht") << false;
    }
    void fehlerSindFehler()
    {
        QFETCH(bool, falschesKennwort);
        if (!dcDa())
            DIENST_FEHLT("kein Samba-DC gestartet (scripts/services/samba.sh start)");
        const QString server = falschesKennwort ? m_server : QStringLiteral("kav-unbekannt.invalid");
        SmbDateiserver fs(SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"),
                                                    falschesKennwort ? QStringLiteral("falsch-1") : SambaKennwort(),
                                                    qEnvironmentVariable("KAV_LDAP_DOMAIN")));
        fs.serverpruefungSetzen(SmbDateiserver::nurServer({m_server, server}));
        fs.zeitlimitSetzen(2);
        const QString pfad = QStringLiteral("\\\\") + server + QStringLiteral("\\D$\\kt-fehler-") + zufall();
        QCOMPARE(fs.ordnerErstellen(pfad).nummer, VBFehler::PfadNichtGefunden);
        QVERIFY(!fs.ordnerExistiert(pfad));
        QVERIFY(!fs.dateiSchreiben(pfad + QStringLiteral("\\x.txt"), "x").ok());
        bool erreichbar = true;
        QVERIFY(fs.freigaben(server, &erreichbar).isEmpty());
        QVERIFY(!erreichbar);
        QVERIFY(!fs.laufwerke(server, &erreichbar).size());
        QVERIFY(fs.freigabeAnlegen(server, Freigabe{QStringLiteral("kt"), QStringLiteral("D:\\"), {}, -1, 0}) != 0);
        RechteErgebnis r;
        fs.rechteLesen(QStringLiteral("D:\\"), server, &r);
        QVERIFY(!r.ok());
        QCOMPARE(fs.robocopy(pfad, pfad + QStringLiteral("x")).exitCode, Robocopy::Fatal);
        QCOMPARE(fs.serverErreichbar(server), falschesKennwort);
    }

    // The password reaches the library and the helper process, never a
    // command line that other users of the machine can read.
    void kennwortNieInDerBefehlszeile()
    {
        if (!dcDa())
            DIENST_FEHLT("kein Samba-DC gestartet (scripts/services/samba.sh start)");
        const QString kennwort = SambaKennwort();
        SmbDateiserver fs(SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"), kennwort,
                                                    qEnvironmentVariable("KAV_LDAP_DOMAIN")));
        fs.serverpruefungSetzen(SmbDateiserver::nurServer({m_server}));
        bool erreichbar = false;
        QVERIFY(!fs.freigaben(m_server, &erreichbar).isEmpty());
        QVERIFY(erreichbar);
        RechteErgebnis r;
        fs.rechteLesen(QStringLiteral("D:\\"), m_server, &r);
        QVERIFY2(r.ok(), qPrintable(r.text));
        // The helper runs now; no process shows the password.
        for (const QByteArray& zeile : befehlszeilen())
            QVERIFY(!zeile.contains(kennwort.toUtf8()));
    }

    // Quotas go through the drive's administrative share; what the server
    // does not take over is an error, never a success.
    void quotasMeldenFehler()
    {
        if (!dcDa())
            DIENST_FEHLT("kein Samba-DC gestartet (scripts/services/samba.sh start)");
        SmbDateiserver fs(SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"), SambaKennwort(),
                                                    qEnvironmentVariable("KAV_LDAP_DOMAIN")));
        fs.serverpruefungSetzen(
            SmbDateiserver::nurServer({m_server, QStringLiteral("kav-unbekannt.invalid")}));
        DateiErgebnis f;
        fs.quotaEinstellungen(m_server, QStringLiteral("D:\\"), &f);
        QVERIFY2(f.ok(), qPrintable(f.text));
        fs.quotaEinstellungen(m_server, QStringLiteral("Q:"), &f);
        QCOMPARE(f.nummer, VBFehler::PfadNichtGefunden);
        fs.quotaEinstellungen(m_server, QStringLiteral("D:\\x"), &f);
        QCOMPARE(f.nummer, VBFehler::UngueltigesArgument);
        QuotaEinstellungen ungueltig;
        ungueltig.status = 3;
        QVERIFY(!fs.quotaEinstellungenSetzen(m_server, QStringLiteral("D:"), ungueltig).ok());
        QCOMPARE(fs.quotaEintragAnlegen(m_server, QStringLiteral("D:"), QStringLiteral("niemand")).nummer,
                 VBFehler::KontoUnbekannt);
        fs.quotaEintraege(QStringLiteral("kav-unbekannt.invalid"), QStringLiteral("D:"), &f);
        QVERIFY(!f.ok());
    }

    // Logon names in their usual forms.
    void anmeldenamen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("domaene");
        QTest::newRow("UPN") << "Administrator@SCHULE.TEST" << "Administrator" << "SCHULE";
        QTest::newRow("Domäne\\Name") << "ANDERE\\verwalter" << "verwalter" << "ANDERE";
        QTest::newRow("Name") << "verwalter" << "verwalter" << "SCHULE";
        QTest::newRow("DN") << "CN=Administrator,CN=Users,DC=schule,DC=test" << "Administrator" << "SCHULE";
        QTest::newRow("Kerberos") << "" << "" << "SCHULE";
    }
    void anmeldenamen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, benutzer);
        QFETCH(QString, domaene);
        const SmbZugang z = SmbZugang::ausAnmeldename(eingabe, QStringLiteral("k"), QStringLiteral("SCHULE"));
        QCOMPARE(z.benutzer, benutzer);
        QCOMPARE(z.domaene, domaene);
        QCOMPARE(z.kennwort, QStringLiteral("k"));
    }
};

QTEST_GUILESS_MAIN(SmbDateiserverTest)
#include "tst_smb_dateiserver.moc"
