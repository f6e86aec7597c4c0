// The file-server credentials go only to the domain's own servers. A listener
// plays an SMB server on a loopback address of its own and records whether a
// client connects and logs on there. A host the server check refuses gets no
// connection at all, whichever call or path names it; a host the check lets
// through gets the session setup, which shows that the listener hears a
// logon. With the Samba domain controller of the test script: the check the
// program installs at start lets the domain controller through, refuses the
// listener's host, also when a WinNT share path names it or a computer of
// the domain the settings do not name bears it, and lets it through once the
// settings name it, by its address or by that computer's account name.

#include "core/debuglog.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/smblauscher.h"
#include "smbumgebung.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Aufruf = std::function<void(Dateiserver&, const QString& server)>;

} // namespace

Q_DECLARE_METATYPE(Aufruf)

class SmbFremdeServerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_einstellungen;
    std::unique_ptr<SmbLauscher> m_lauscher;
    std::unique_ptr<SmbDateiserver> m_fs;

    // A fresh listener and a backend whose credentials no server of the test knows.
    bool lauscherBereit()
    {
        m_lauscher = std::make_unique<SmbLauscher>();
        m_fs = std::make_unique<SmbDateiserver>(
            SmbZugang{QStringLiteral("Administrator"), QStringLiteral("SCHULE"), QStringLiteral("geheim")});
        m_fs->zeitlimitSetzen(2);
        return m_lauscher->ok();
    }

private slots:
    void initTestCase()
    {
        LdapEinstellungsdateiSetzen(m_einstellungen.filePath(QStringLiteral("Kavrilon.ini")));
    }
    void cleanup()
    {
        m_fs.reset();
        m_lauscher.reset();
        LdapKennwortVergessen();
        QFile::remove(m_einstellungen.filePath(QStringLiteral("Kavrilon.ini")));
    }

    // Every kind of call that may reach a server: paths (UNC and drive),
    // shares, rights, quotas, reachability.
    void abgelehnterServer_data()
    {
        QTest::addColumn<Aufruf>("aufruf");
        const auto unc = [](const QString& s) {
            return QStringLiteral("\\\\") + s + QStringLiteral("\\x\\y");
        };
        QTest::newRow("Ordner anlegen") << Aufruf([unc](Dateiserver& f, const QString& s) {
            const DateiErgebnis e = f.ordnerErstellen(unc(s));
            QVERIFY(!e.ok());
            QVERIFY2(e.text.contains(s), qPrintable(e.text));
        });
        QTest::newRow("Ordner da?") << Aufruf(
            [unc](Dateiserver& f, const QString& s) { QVERIFY(!f.ordnerExistiert(unc(s))); });
        QTest::newRow("Laufwerkspfad") << Aufruf([](Dateiserver& f, const QString& s) {
            QVERIFY(!f.dateiSchreiben(QStringLiteral("D:\\x.txt"), "x", s).ok());
        });
        QTest::newRow("Rechte") << Aufruf([unc](Dateiserver& f, const QString& s) {
            RechteErgebnis r;
            f.rechteLesen(unc(s), {}, &r);
            QVERIFY(!r.ok());
        });
        QTest::newRow("Freigaben") << Aufruf([](Dateiserver& f, const QString& s) {
            bool erreichbar = true;
            QVERIFY(f.freigaben(s, &erreichbar).isEmpty());
            QVERIFY(!erreichbar);
            QVERIFY(!f.freigabe(s, QStringLiteral("NETLOGON")));
            QVERIFY(f.freigabeAnlegen(s, Freigabe{QStringLiteral("x"), QStringLiteral("D:\\x"), {}, -1, 0}) !=
                    0);
        });
        QTest::newRow("Quota") << Aufruf([](Dateiserver& f, const QString& s) {
            DateiErgebnis e;
            f.quotaEinstellungen(s, QStringLiteral("D:"), &e);
            QVERIFY(!e.ok());
        });
        QTest::newRow("erreichbar?") << Aufruf(
            [](Dateiserver& f, const QString& s) { QVERIFY(!f.serverErreichbar(s)); });
        QTest::newRow("Freigabe direkt") << Aufruf([](Dateiserver& f, const QString& s) {
            QVERIFY(!dynamic_cast<SmbDateiserver&>(f).freigabeDirektErreichbar(s, QStringLiteral("x")));
        });
    }

    void abgelehnterServer()
    {
        QFETCH(Aufruf, aufruf);
        if (!lauscherBereit())
            QSKIP(
                qPrintable(QStringLiteral("Port 445 auf Loopback nicht verfügbar: ") + m_lauscher->fehler()));
        // Without a check no server at all; with one, only the servers it names.
        for (const SmbServerpruefung& p :
             {SmbServerpruefung(), SmbDateiserver::nurServer({QStringLiteral("dc01")})}) {
            m_fs->serverpruefungSetzen(p);
            aufruf(*m_fs, m_lauscher->adresse());
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_lauscher->verbindungen(), 0);
        }
    }

    // The listener hears a client that logs on: a server the check lets
    // through gets the session setup.
    void erlaubterServerBekommtAnmeldung()
    {
        if (!lauscherBereit())
            QSKIP(
                qPrintable(QStringLiteral("Port 445 auf Loopback nicht verfügbar: ") + m_lauscher->fehler()));
        m_fs->serverpruefungSetzen(SmbDateiserver::nurServer({m_lauscher->adresse().toUpper()}));
        QVERIFY(!m_fs->freigabeDirektErreichbar(m_lauscher->adresse(), QStringLiteral("x")));
        QVERIFY(m_lauscher->verbindungen() >= 1);
        QVERIFY(m_lauscher->sitzungen() >= 1);
    }

    // The program's own check: the domain controller of the connection, not
    // the listener's host, whatever names it, until the settings name it
    // (by its address, or by the account name of the computer that bears it).
    void pruefungDesProgramms()
    {
        if (!SambaVerfuegbar())
            DIENST_FEHLT("kein Samba-DC gestartet (scripts/services/samba.sh start)");
        SmbLauscher lauscher;
        if (!lauscher.ok())
            QSKIP(qPrintable(QStringLiteral("Port 445 auf Loopback nicht verfügbar: ") + lauscher.fehler()));
        TestProgrammordner programm;
        QDir().mkpath(programm.datei(QStringLiteral("Logs/Debug")));
        LdapEinstellung e = SambaEinstellung();
        QVERIFY(LdapEinstellungSchreiben(e));
        SambaKennwortSkript kennwort;
        QVERIFY(PlattformEinrichten());
        auto* smb = dynamic_cast<SmbDateiserver*>(&DateiserverAktiv());
        QVERIFY(smb);
        smb->zeitlimitSetzen(2);
        const QString dc = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
        const QString fremd = lauscher.adresse();
        Modul.Domaene = AngemeldeteDomaene();
        Modul.PfadHomes.clear();

        QVERIFY(smb->serverErreichbar(dc));
        QVERIFY(smb->freigabe(dc, QStringLiteral("NETLOGON")).has_value());

        DebuglogLeeren();
        const DateiErgebnis r =
            smb->ordnerErstellen(QStringLiteral("\\\\") + fremd + QStringLiteral("\\x\\y"));
        QVERIFY(!r.ok());
        QVERIFY2(r.text.contains(QStringLiteral("Anmeldung an \"") + fremd + QStringLiteral("\" abgelehnt")),
                 qPrintable(r.text));
        QVERIFY(DebuglogText().contains(fremd));
        // A WinNT path naming a share on that host lists no shares there.
        AdsObjekt freigabe = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + fremd +
                                       QStringLiteral("/LanmanServer/x"));
        freigabe.Get(QStringLiteral("Path"));
        // A member name that would build such a path is refused before.
        QVERIFY(
            UserZuGruppeHinzufuegen(fremd + QStringLiteral("/LanmanServer/x"), QStringLiteral("Domain Users"))
                .startsWith(QStringLiteral("Ungültiger Kontoname")));
        QCOMPARE(lauscher.verbindungen(), 0);
        QCOMPARE(lauscher.sitzungen(), 0);

        // Named by the settings: the logon goes there.
        Modul.PfadHomes = QStringLiteral("\\\\") + fremd + QStringLiteral("\\Homes\\");
        QVERIFY(!smb->freigabeDirektErreichbar(fremd, QStringLiteral("Homes")));
        QVERIFY(lauscher.sitzungen() >= 1);
        Modul.PfadHomes.clear();

        // A computer of the domain bears the name, but the settings do not
        // name it: no logon. Once the settings name it by its account name,
        // the logon goes to its DNS name too (the same computer account).
        SmbLauscher rechner;
        QVERIFY(rechner.ok());
        TestOu ou(QStringLiteral("fremd"));
        QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
        const QString name =
            QStringLiteral("KT%1").arg(QRandomGenerator::global()->bounded(100000000), 0, 36);
        QVERIFY2(
            ou.verbindung().hinzufuegen(
                QStringLiteral("CN=%1,%2").arg(name, ou.dn()),
                {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"computer"}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {(name + u'$').toUtf8()}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("userAccountControl"), {"4128"}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("dNSHostName"), {rechner.adresse().toUtf8()}}}),
            qPrintable(ou.verbindung().fehler().text));
        const DateiErgebnis r2 =
            smb->ordnerErstellen(QStringLiteral("\\\\") + rechner.adresse() + QStringLiteral("\\x\\y"));
        QVERIFY2(r2.text.contains(QStringLiteral("weder Domänencontroller noch als Dateiserver")),
                 qPrintable(r2.text));
        QCOMPARE(rechner.verbindungen(), 0);
        QCOMPARE(rechner.sitzungen(), 0);
        Modul.PfadHomes = QStringLiteral("\\\\") + name + QStringLiteral("\\Homes\\");
        QVERIFY(!smb->freigabeDirektErreichbar(rechner.adresse(), QStringLiteral("x")));
        QVERIFY(rechner.sitzungen() >= 1);
        Modul.PfadHomes.clear();
    }
};

QTEST_GUILESS_MAIN(SmbFremdeServerTest)
#include "tst_smb_fremde_server.moc"
