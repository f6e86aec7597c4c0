// The FTP client against the FTP server of the test script on loopback (TLS
// with the script's test CA), and through its SOCKS5 and HTTP proxies
// (scripts/services/ftp.sh); and against a listener that refuses TLS.
#include "platform/ftp/ftp.h"
#include "support/ftpohnetls.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

namespace {

// An unset variable comes back as an empty string. The tests read that as "this service was not
// started".
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

// Qt Test runs all slots on one object: initTestCase() once, then init() and cleanup() around each
// test function and each data row. The tests reach the server from two sides: through the client,
// and by writing straight into the account's folder below KAV_FTP_ROOT.
class TestFtp : public QObject {
    Q_OBJECT

    QString benutzer;
    // Stays empty when no FTP server is configured. cleanup() and cleanupTestCase() use that as
    // the sign that there is nothing to remove.
    QString heim;
    QTemporaryDir lokal;
    // The expected content of the program file; downloads are compared with it byte for byte.
    QByteArray programm;

    // Writes below heim on disk, not over FTP, and creates missing folders first, so the first
    // call also creates the account's folder. A failed QVERIFY leaves only this helper; the
    // calling function goes on.
    void datei(const QString& relativ, const QByteArray& inhalt)
    {
        const QString pfad = heim + u'/' + relativ;
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    // Only hands server and credentials to the client; the tests still call its verbinden() and
    // anmelden(). A null kennwort means the password from the environment, while an empty but
    // non-null one would be passed on as it is.
    void anmelden(FtpKlient& k, const QString& kennwort = {})
    {
        k.serverSetzen(env("KAV_FTP_HOST") + u':' + env("KAV_FTP_PORT"), benutzer,
                       kennwort.isNull() ? env("KAV_FTP_PASSWORD") : kennwort);
    }

private slots:
    void init()
    {
        // These two need no server from the script: tabelle() only maps codes, and ohneTls()
        // brings its own listener.
        if (qstrcmp(QTest::currentTestFunction(), "tabelle") == 0 ||
            qstrcmp(QTest::currentTestFunction(), "ohneTls") == 0)
            return;
        if (env("KAV_FTP_HOST").isEmpty())
            DIENST_FEHLT("FTP-Server nicht gestartet (scripts/services/ftp.sh start, dann ftp.env laden)");
        if (env("KAV_FTP_CA").isEmpty())
            DIENST_FEHLT("FTP-Server ohne TLS gestartet (scripts/services/ftp.sh stop-alle, dann start)");
    }
    void initTestCase()
    {
        FtpZertifikatsstelleSetzen(env("KAV_FTP_CA"));
        if (env("KAV_FTP_HOST").isEmpty())
            return;
        // Sixteen hex digits padded with zeros, so the name always has 17 characters: 0x2a gives
        // "f", fourteen zeros and "2a". The random part keeps runs that share one server out of
        // each other's folders.
        benutzer =
            QStringLiteral("f%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        heim = env("KAV_FTP_ROOT") + u'/' + benutzer;
        programm.resize(700 * 1024);
        // The bytes depend on their position (0x00, 0xDD, 0xBB, ...), so shifted or swapped data
        // shows up in the comparison. The pattern repeats every 2048 bytes; a loss of exactly such
        // a multiple is noticed by the length alone.
        for (qsizetype i = 0; i < programm.size(); ++i)
            programm[i] = char((i * 7919) >> 3);
        datei(QStringLiteral("html/updates/Kavrilon2023"), programm);
        datei(QStringLiteral("html/updates/Kavrilon2023.txt"), "Text\r\n1.2.3\r\n01.01.2026\r\n");
    }
    void cleanupTestCase()
    {
        FtpZertifikatsstelleSetzen({});
        // The check matters: a QDir with an empty path means the current directory, and
        // removeRecursively() would then delete that.
        if (!heim.isEmpty())
            QDir(heim).removeRecursively();
    }
    void cleanup()
    {
        if (heim.isEmpty())
            return;
        // The marker files change how the server transfers for this account. They go after every
        // test, also a failed one, so that the next download runs normally.
        QFile::remove(heim + QStringLiteral("/.abbrechen"));
        QFile::remove(heim + QStringLiteral("/.langsam"));
    }

    void tabelle()
    {
        QCOMPARE(FtpErgebnisEinordnen(CURLE_COULDNT_CONNECT).phase, FtpPhase::Verbinden);
        QCOMPARE(FtpErgebnisEinordnen(CURLE_COULDNT_RESOLVE_HOST).grund, 2);
        QCOMPARE(FtpErgebnisEinordnen(CURLE_LOGIN_DENIED).phase, FtpPhase::Anmelden);
        QCOMPARE(FtpErgebnisEinordnen(CURLE_REMOTE_ACCESS_DENIED).phase, FtpPhase::Schritt);
        // A transfer cut short is not a connection failure, so it has no reason number and gives
        // 0.
        QCOMPARE(FtpErgebnisEinordnen(CURLE_PARTIAL_FILE).grund, 0);
        QCOMPARE(FtpGrundText(1), QStringLiteral("empty hostname"));
        QCOMPARE(FtpGrundText(7), QStringLiteral("Connect Rejected (or failed for some other reason)"));
        QCOMPARE(FtpGrundText(301), QStringLiteral("SSL login failure"));
        // A number without a text gives an empty string; QCOMPARE treats null and empty strings as
        // equal.
        QCOMPARE(FtpGrundText(8), QString());
    }

    // Which step fails, with which reason; the steps before it succeed.
    void stufen_data()
    {
        // In the rows "*" keeps the script's server and a null password means the right one. stufe
        // is the step expected to fail, 2 to 5, or 0 when all succeed.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("grund");
        const QString gut = QStringLiteral("html/updates/");
        QTest::newRow("kein Server") << "" << QString() << gut << "Kavrilon2023" << 2 << 1;
        // A path behind the host is not cut off: the whole text counts as the name and fails with
        // reason 2, like a name that cannot be resolved.
        QTest::newRow("Server mit Pfad") << "127.0.0.1/x" << QString() << gut << "Kavrilon2023" << 2 << 2;
        QTest::newRow("Port zu") << "127.0.0.1:1" << QString() << gut << "Kavrilon2023" << 2 << 7;
        QTest::newRow("unbekannter Name")
            << "kavrilon-update.invalid" << QString() << gut << "Kavrilon2023" << 2 << 2;
        QTest::newRow("falsches Kennwort") << "*"
                                           << "falsch" << gut << "Kavrilon2023" << 3 << 0;
        QTest::newRow("kein Ordner") << "*" << QString() << "html/fehlt/"
                                     << "Kavrilon2023" << 4 << 0;
        QTest::newRow("keine Datei") << "*" << QString() << gut << "Kavrilon2024" << 5 << 0;
        QTest::newRow("alles da") << "*" << QString() << gut << "Kavrilon2023" << 0 << 0;
    }
    void stufen()
    {
        QFETCH(QString, server);
        QFETCH(QString, kennwort);
        QFETCH(QString, ordner);
        QFETCH(QString, datei);
        QFETCH(int, stufe);
        QFETCH(int, grund);
        FtpKlient k;
        anmelden(k, kennwort);
        // Replaces what anmelden() has just set, always with the right password; the kennwort
        // column therefore only matters in rows with "*".
        if (server != u'*')
            k.serverSetzen(server, benutzer, env("KAV_FTP_PASSWORD"));
        int erreicht = 0;
        // Each step runs only if the one before returned 1, so erreicht holds the first step that
        // failed and stays 0 if none did.
        if (k.verbinden() != 1)
            erreicht = 2;
        else if (k.anmelden() != 1)
            erreicht = 3;
        else if (k.ordnerWechseln(ordner) != 1)
            erreicht = 4;
        else if (k.uebertragungVorbereiten(datei) != 1)
            erreicht = 5;
        QCOMPARE(erreicht, stufe);
        // The reason is compared only for connecting and logging in; the 0 in the rows for folder
        // and file is not checked.
        if (stufe == 2 || stufe == 3)
            QCOMPARE(k.verbindungsFehlergrund(), grund);
        if (stufe) {
            QVERIFY(!k.letzterFehler().isEmpty());
            QVERIFY(!k.letzterFehler().contains(env("KAV_FTP_PASSWORD")));
        } else {
            // The size is already known after uebertragungVorbereiten(), before any download: 700
            // * 1024 = 716800 bytes.
            QCOMPARE(k.dateigroesse(), qint64(programm.size()));
        }
    }

    void herunterladen()
    {
        FtpKlient k;
        anmelden(k);
        QList<int> prozente;
        k.fortschrittSetzen([&](int p) { prozente << p; });
        QVERIFY(k.verbinden() == 1 && k.anmelden() == 1);
        QCOMPARE(k.ordnerWechseln(QStringLiteral("html/updates/")), 1);
        QCOMPARE(k.uebertragungVorbereiten(QStringLiteral("Kavrilon2023")), 1);
        const QString ziel = lokal.filePath(QStringLiteral("p"));
        QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023"), ziel), 1);
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == programm);
        QVERIFY(!prozente.isEmpty());
        QCOMPARE(prozente.last(), 100);
        // The same connection fetches the next file, here into memory.
        QByteArray text;
        QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023.txt"), text, 1024), 1);
        QCOMPARE(text, QByteArray("Text\r\n1.2.3\r\n01.01.2026\r\n"));
        // The last argument limits the size in memory. The text file with its 25 bytes fits into
        // 1024, the program with 716800 does not, and the call returns 0.
        QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023"), text, 1024), 0);
    }

    void abgeschnitten()
    {
        // With this marker the connection, login, folder and preparation must still succeed; only
        // the download itself breaks off.
        datei(QStringLiteral(".abbrechen"), {});
        FtpKlient k;
        anmelden(k);
        QVERIFY(k.verbinden() == 1 && k.anmelden() == 1);
        QCOMPARE(k.ordnerWechseln(QStringLiteral("html/updates/")), 1);
        QCOMPARE(k.uebertragungVorbereiten(QStringLiteral("Kavrilon2023")), 1);
        QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023"), lokal.filePath(QStringLiteral("kurz"))), 0);
        QCOMPARE(k.letzterCode(), int(CURLE_PARTIAL_FILE));
    }

    void abbrechen()
    {
        datei(QStringLiteral(".langsam"), {});
        FtpKlient k;
        anmelden(k);
        // Calls trennen() from inside the running herunterladen(), on the same client. Waiting for
        // p > 0 makes sure that the transfer is under way.
        k.fortschrittSetzen([&](int p) {
            if (p > 0)
                QCOMPARE(k.trennen(), 1);
        });
        QVERIFY(k.verbinden() == 1 && k.anmelden() == 1);
        QCOMPARE(k.ordnerWechseln(QStringLiteral("html/updates/")), 1);
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023"), lokal.filePath(QStringLiteral("ab"))), 0);
        QCOMPARE(k.letzterCode(), int(CURLE_ABORTED_BY_CALLBACK));
        // The abort has to take effect during the slowed transfer, within 8 seconds of its start.
        QVERIFY(uhr.elapsed() < 8000);
        // The client connects again afterwards.
        k.fortschrittSetzen({});
        QCOMPARE(k.trennen(), 1);
        QCOMPARE(k.verbinden(), 1);
    }

    void proxies_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<bool>("geht");
        QTest::newRow("SOCKS5") << "socks" << QString() << true;
        QTest::newRow("SOCKS5 falsches Kennwort") << "socks"
                                                  << "falsch" << false;
        QTest::newRow("HTTP") << "http" << QString() << true;
        QTest::newRow("HTTP falsches Kennwort") << "http"
                                                << "falsch" << false;
    }
    void proxies()
    {
        QFETCH(QString, art);
        QFETCH(QString, kennwort);
        QFETCH(bool, geht);
        const bool socks = art == QStringLiteral("socks");
        const QString port = env(socks ? "KAV_SOCKS5_PORT" : "KAV_HTTPPROXY_PORT");
        if (port.isEmpty())
            QSKIP("Proxy nicht gestartet");
        const QString nutzer = env(socks ? "KAV_SOCKS5_USER" : "KAV_HTTPPROXY_USER");
        // As with the FTP login, null selects the right password, here that of the proxy.
        const QString pw =
            kennwort.isNull() ? env(socks ? "KAV_SOCKS5_PASSWORD" : "KAV_HTTPPROXY_PASSWORD") : kennwort;
        FtpKlient k;
        anmelden(k);
        if (socks) {
            k.socks5ProxySetzen(QStringLiteral("127.0.0.1"), port.toInt(), nutzer, pw);
            QCOMPARE(k.proxyAbfrage(), 0);
        } else {
            k.httpProxySetzen(QStringLiteral("127.0.0.1"), port.toInt(), nutzer, pw);
            const int antwort = k.proxyAbfrage();
            // proxyAbfrage() returns the HTTP status: 200 with the right password, an error such
            // as 407 with the wrong one. For SOCKS5 it returns 0 in both cases.
            QVERIFY2(geht ? antwort == 200 : antwort >= 400, qPrintable(QString::number(antwort)));
        }
        const bool ok = k.verbinden() == 1 && k.anmelden() == 1 &&
                        k.ordnerWechseln(QStringLiteral("html/updates/")) == 1 &&
                        k.uebertragungVorbereiten(QStringLiteral("Kavrilon2023")) == 1 &&
                        k.herunterladen(QStringLiteral("Kavrilon2023"), lokal.filePath(art)) == 1;
        QCOMPARE(ok, geht);
        if (geht) {
            QFile f(lokal.filePath(art));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll() == programm);
        } else {
            // A login refused by the proxy is reported as reason 7, a rejected connection, and not
            // as a failed FTP login.
            QCOMPARE(k.verbindungsFehlergrund(), 7);
            QVERIFY(!k.letzterFehler().contains(pw));
        }
    }

    // A server that refuses AUTH TLS gets neither user nor password, unless
    // plain FTP was allowed explicitly.
    void ohneTls_data()
    {
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("TLS verlangt") << false;
        QTest::newRow("unverschlüsselt erlaubt") << true;
    }
    void ohneTls()
    {
        QFETCH(bool, erlaubt);
        PrivaterNetzraum netz;
        FtpOhneTls server;
        QVERIFY(server.port() > 0);
        FtpKlient k;
        QVERIFY(!k.unverschluesseltErlaubt());
        k.unverschluesseltErlauben(erlaubt);
        k.serverSetzen(server.server(), QStringLiteral("schule"), QStringLiteral("Geheim-Kennwort-1"));
        const int verbunden = k.verbinden();
        if (erlaubt) {
            QCOMPARE(verbunden, 1);
            // The connection stands without TLS, but this listener does not complete the login;
            // what counts is that USER was sent at all.
            QCOMPARE(k.anmelden(), 0);
            QVERIFY(server.befehle().contains(QStringLiteral("USER")));
        } else {
            QCOMPARE(verbunden, 0);
            QCOMPARE(k.verbindungsFehlergrund(), 103);
            QVERIFY2(k.letzterFehler().contains(QStringLiteral("AUTH TLS abgelehnt")), qPrintable(k.letzterFehler()));
            const QStringList befehle = server.befehle();
            QVERIFY2(befehle.contains(QStringLiteral("AUTH")), qPrintable(befehle.join(u',')));
            QVERIFY(!befehle.contains(QStringLiteral("USER")));
            QVERIFY(!befehle.contains(QStringLiteral("PASS")));
            // A download after the refused connection must not make up for the login on its own.
            // The commands are fetched again below because befehle holds the state from before
            // this call.
            QCOMPARE(k.herunterladen(QStringLiteral("Kavrilon2023"), lokal.filePath(QStringLiteral("nie"))), 0);
            QVERIFY(!server.befehle().contains(QStringLiteral("PASS")));
            QVERIFY(!server.befehle().contains(QStringLiteral("RETR")));
        }
    }

    void proxynameMitSchema()
    {
        FtpKlient k;
        anmelden(k);
        // The scheme is not stripped, so the text fails as a host name with reason 2. Had the
        // address been understood, a closed port 1 would give 7 instead.
        k.httpProxySetzen(QStringLiteral("http://127.0.0.1"), 1, {}, {});
        QCOMPARE(k.verbinden(), 0);
        QCOMPARE(k.verbindungsFehlergrund(), 2);
        // The same client must reach the server directly again once the proxy is removed.
        k.keinProxy();
        QCOMPARE(k.verbinden(), 1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestFtp)
#include "tst_ftp.moc"
