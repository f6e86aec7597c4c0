// The updater's window against the FTP server of the test script: version
// check, update run with its stages, verified replacement of the program,
// settings, proxies and the start of the main program on closing.
#include "core/einstellungen.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/ftpohnetls.h"
#include "updater/frmOnlineupdate.h"
#include "updatertest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

QColor hintergrund(const QLabel* l)
{
    return l->palette().color(QPalette::Window);
}

const QByteArray kAlt = "#!/bin/sh\necho alt\n";

QByteArray neuesProgramm(int groesse = 300 * 1024)
{
    QByteArray b(groesse, 0);
    for (int i = 0; i < groesse; ++i)
        b[i] = char((i * 31 + 7) % 251);
    return b;
}

const QDateTime kUhr(QDate(2025, 3, 3), QTime(14, 5, 9));

} // namespace

class TestOnlineupdate : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // These run without the FTP server of the test script.
        for (const char* ohneServer : {"ohneTls", "ohneVersion", "proxyarten"})
            if (qstrcmp(QTest::currentTestFunction(), ohneServer) == 0)
                return;
        NUR_MIT_FTP();
    }

    // The check and the run decide alike: fields compared as numbers.
    void versionen_data()
    {
        QTest::addColumn<QString>("installiert");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("veraltet");
        QTest::addColumn<int>("fehlerboxen");
        QTest::newRow("1.2.7 / 1.2.10") << "1.2.7"
                                        << "1.2.10" << true << 0;
        QTest::newRow("3.0.52 / 3.1.7") << "3.0.52"
                                        << "3.1.7" << true << 0;
        QTest::newRow("1.0.9 / 1.1.5") << "1.0.9"
                                       << "1.1.5" << true << 0;
        QTest::newRow("1.9.99 / 2.0.1") << "1.9.99"
                                        << "2.0.1" << true << 0;
        QTest::newRow("10.0.1 / 10.0.1") << "10.0.1"
                                         << "10.0.1" << false << 0;
        QTest::newRow("10.0.1 / 9.9.99") << "10.0.1"
                                         << "9.9.99" << false << 0;
        QTest::newRow("keine installiert") << QString() << "1.0.0" << true << 1;
        QTest::newRow("keine auf dem Server") << "1.0.0"
                                              << "" << false << 1;
    }
    void versionen()
    {
        QFETCH(QString, installiert);
        QFETCH(QString, server);
        QFETCH(bool, veraltet);
        QFETCH(int, fehlerboxen);
        Updatebank b;
        b.einrichten(installiert);
        b.programmAnlegen(kAlt);
        b.veroeffentlichen(server, neuesProgramm());
        MeldungsSkript skript;
        frmOnlineupdate w;
        QCOMPARE(w.lblVersion->text(), installiert);
        QTest::mouseDClick(w.lblAusgabeUpdate, Qt::LeftButton);
        QCOMPARE(w.lblAusgabeUpdate->text(), QStringLiteral("Kavrilon 2023 Schuljahresupdate\r\n") + server +
                                                 QStringLiteral("\r\n15.08.2026"));
        QCOMPARE(skript.gezeigt.size(), fehlerboxen);
        if (fehlerboxen)
            QCOMPARE(skript.gezeigt.first().stil, MB::OK | MB::Critical);
        QCOMPARE(w.lblHinweis->text(),
                 veraltet ? QStringLiteral("Lokale Version ist veraltet - Update empfohlen!")
                          : QStringLiteral("Lokale Version ist aktuell - kein Update nötig!"));
        QCOMPARE(w.titelzeile(), w.lblHinweis->text());
        QCOMPARE(hintergrund(w.lblVersion), veraltet ? QColor(255, 0, 0) : QColor(0, 255, 0));
        QCOMPARE(w.cmdStart->isHidden(), !veraltet);
        QCOMPARE(w.cmdEnde->isHidden(), veraltet);
        QVERIFY(w.picStatus->isHidden());
        QVERIFY(QFile::exists(b.ordner.datei(kVersionsdatei)));

        // The run decides the same way; an unreadable server version ends in the error box.
        skript.gezeigt.clear();
        w.updateStarten();
        QFile f(b.programm());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll() == neuesProgramm(), veraltet);
        const bool fehler = !skript.gezeigt.isEmpty() &&
                            skript.gezeigt.last().text ==
                                QStringLiteral("Fehler aufgetreten! \r\nDie Versionsdatei des Updateservers "
                                               "nennt keine Version");
        QCOMPARE(fehler, server.isEmpty());
        if (!installiert.isEmpty() && !server.isEmpty())
            QVERIFY(skript.gezeigt.isEmpty());
        QVERIFY(!w.cmdEnde->isHidden());
    }

    // A run that fails at stages 2 to 6 logs the stage, tells the reason at
    // 2 and 3, and leaves the program folder as it was.
    void stufen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QString>("grund");
        QTest::newRow("kein Server") << "leer" << 2 << "empty hostname";
        QTest::newRow("Server antwortet nicht")
            << "port" << 2 << "Connect Rejected (or failed for some other reason)";
        QTest::newRow("falsches Kennwort") << "kennwort" << 3 << "";
        QTest::newRow("kein Ordner") << "ordner" << 4 << "";
        QTest::newRow("keine Datei") << "datei" << 5 << "";
        QTest::newRow("Übertragung abgebrochen") << "abgeschnitten" << 6 << "";
    }
    void stufen()
    {
        QFETCH(QString, fall);
        QFETCH(int, stufe);
        QFETCH(QString, grund);
        Updatebank b;
        b.einrichten(QStringLiteral("1.2.7"));
        b.programmAnlegen(kAlt);
        b.veroeffentlichen(QStringLiteral("1.2.10"), neuesProgramm());
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.versionPruefen();
        QCOMPARE(w.lblHinweis->text(), QStringLiteral("Lokale Version ist veraltet - Update empfohlen!"));
        const QStringList vorher = b.dateien();
        if (fall == QStringLiteral("leer"))
            w.txtServer->clear();
        else if (fall == QStringLiteral("port"))
            w.txtServer->setText(QStringLiteral("127.0.0.1:1"));
        else if (fall == QStringLiteral("kennwort"))
            w.txtPasswort->setText(QStringLiteral("falsch"));
        else if (fall == QStringLiteral("ordner"))
            QDir(b.serverordner()).removeRecursively();
        else if (fall == QStringLiteral("datei"))
            QFile::remove(b.serverordner() + u'/' + kProgrammdatei);
        else
            b.marke(QStringLiteral(".abbrechen"));

        w.cmdStart->click();
        const QStringList zeilen = b.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen.first().endsWith(QStringLiteral(" (%1)").arg(stufe)), qPrintable(zeilen.first()));
        QVERIFY(!zeilen.first().contains(qEnvironmentVariable("KAV_FTP_PASSWORD")));
        if (stufe <= 3) {
            QCOMPARE(skript.gezeigt.size(), 1);
            QCOMPARE(skript.gezeigt.first().text, QStringLiteral("Fehler!\r\n") + grund);
            QCOMPARE(skript.gezeigt.first().titel, QStringLiteral("FTP Error..."));
            QCOMPARE(skript.gezeigt.first().stil, MB::OK | MB::Critical);
        } else {
            QVERIFY(skript.gezeigt.isEmpty());
        }
        QCOMPARE(b.dateien(), vorher);
        QCOMPARE(b.ordner.lesen(kProgrammdatei), kAlt);
        QVERIFY(!w.picStatus->isHidden());
        QCOMPARE(w.cmdStart->isHidden(), stufe == 6);
        QVERIFY(w.cmdEnde->isHidden());
    }

    void erfolg()
    {
        Updatebank b;
        b.einrichten(QStringLiteral("23.1.0"));
        b.programmAnlegen(kAlt);
        const QByteArray neu = neuesProgramm();
        b.veroeffentlichen(QStringLiteral("23.2.4"), neu);
        UpdaterUhrSetzen([] { return kUhr; });
        MeldungsSkript skript;
        frmOnlineupdate w;
        QSignalSpy fortschritt(w.ProgressBar1, &QProgressBar::valueChanged);
        // Without a check first: the run checks and asks.
        w.cmdStart->click();
        QCOMPARE(skript.gezeigt.size(), 1);
        QCOMPARE(skript.gezeigt.first().text, QStringLiteral("Update auf Version 23.2.4\r\njetzt starten?"));
        QCOMPARE(skript.gezeigt.first().titel, QStringLiteral("Download starten"));
        QCOMPARE(b.ordner.lesen(kProgrammdatei), neu);
        QCOMPARE(b.ordner.lesen(QStringLiteral("Kavrilon2023_03_03_2025_14_05_09.sik")), kAlt);
        QCOMPARE(QFile::permissions(b.programm()),
                 QFile::permissions(b.ordner.datei(QStringLiteral("Kavrilon2023_03_03_2025_14_05_09.sik"))));
        QVERIFY(QFileInfo(b.programm()).isExecutable());
        QCOMPARE(b.dateien(), QStringList({kProgrammdatei, kVersionsdatei,
                                           QStringLiteral("Kavrilon2023_03_03_2025_14_05_09.sik")}));
        QVERIFY(!fortschritt.isEmpty());
        QCOMPARE(w.lblHinweis->text(), QStringLiteral("Datei Kavrilon2023 23.2.4 erfolgreich geladen!"));
        QCOMPARE(w.lblVersion->text(), QStringLiteral("23.2.4"));
        QCOMPARE(w.lblAusgabeUpdate->text(),
                 QStringLiteral("Sie sind auf dem neuesten Stand: 23.2.4\r\nvom 15.08.2026"));
        QCOMPARE(w.titelzeile(), QStringLiteral("Update erfolgreich durchgeführt"));
        QCOMPARE(hintergrund(w.lblVersion), QColor(0, 255, 0));
        QCOMPARE(hintergrund(w.lblAusgabeUpdate), QColor(0, 255, 0));
        QVERIFY(w.picStatus->isHidden() && w.cmdStart->isHidden() && !w.cmdEnde->isHidden());
        QVERIFY(b.log().isEmpty());
    }

    // A download that is wrong, missing its checksum, short or cancelled
    // leaves the old program untouched and no temporary file.
    void pruefung_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("falsche Prüfsumme") << "summe";
        QTest::newRow("keine Prüfsumme") << "ohne";
        QTest::newRow("Summe einer anderen Datei") << "andere";
        QTest::newRow("zu kurz") << "kurz";
        QTest::newRow("abgebrochen") << "abbruch";
    }
    void pruefung()
    {
        QFETCH(QString, fall);
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        b.programmAnlegen(kAlt);
        const QByteArray neu = neuesProgramm(fall == QStringLiteral("abbruch") ? 1024 * 1024 : 300 * 1024);
        b.veroeffentlichen(QStringLiteral("1.0.1"), neu);
        if (fall == QStringLiteral("summe"))
            b.serverDatei(kPruefsummendatei, QByteArray(64, 'a') + "  Kavrilon2023\n");
        else if (fall == QStringLiteral("ohne"))
            QFile::remove(b.serverordner() + u'/' + kPruefsummendatei);
        else if (fall == QStringLiteral("andere"))
            b.serverDatei(kPruefsummendatei,
                          QCryptographicHash::hash(neu, QCryptographicHash::Sha256).toHex() + "  Sovrakel\n");
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.versionPruefen();
        if (fall == QStringLiteral("kurz"))
            b.marke(QStringLiteral(".abbrechen"));
        else if (fall == QStringLiteral("abbruch"))
            b.marke(QStringLiteral(".langsam"));
        if (fall == QStringLiteral("abbruch")) {
            // Cancel as soon as the download moves; the question is answered Yes.
            connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&w](int wert) {
                if (wert > 0 && w.titelzeile() != QStringLiteral("Abgebrochen!"))
                    w.cmdCancel->click();
            });
        }
        w.cmdStart->click();
        QCOMPARE(b.ordner.lesen(kProgrammdatei), kAlt);
        QCOMPARE(b.dateien(), QStringList({kProgrammdatei, kVersionsdatei}));
        const QString log = b.log();
        QVERIFY2(log.endsWith(QStringLiteral(" (6)\r\n")), qPrintable(log));
        QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
        if (fall == QStringLiteral("abbruch")) {
            QCOMPARE(skript.gezeigt.size(), 1);
            QCOMPARE(skript.gezeigt.first().text, QStringLiteral("Soll der Vorgang abgebrochen werden?"));
            QCOMPARE(skript.gezeigt.first().titel, QStringLiteral("Abbruch FTP Aktion"));
            QCOMPARE(w.titelzeile(), QStringLiteral("Abgebrochen!"));
        } else {
            QVERIFY(skript.gezeigt.isEmpty());
        }
        // A later run with a sound download replaces the program.
        QFile::remove(b.heim() + QStringLiteral("/.abbrechen"));
        QFile::remove(b.heim() + QStringLiteral("/.langsam"));
        b.veroeffentlichen(QStringLiteral("1.0.1"), neu);
        frmOnlineupdate zweites;
        zweites.versionPruefen();
        zweites.cmdStart->click();
        QCOMPARE(b.ordner.lesen(kProgrammdatei), neu);
    }

    void einstellungen()
    {
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        {
            // An older version kept the proxy password in clear.
            QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
            s.setValue(QStringLiteral("UpdateFTPHost/ProxyPassword"), QStringLiteral("Alt-Geheim-7"));
            s.setValue(QStringLiteral("UpdateFTPHost/ProxyAuth"), QStringLiteral("1"));
            s.setValue(QStringLiteral("UpdateFTPHost/Port"), QStringLiteral("3128"));
        }
        MeldungsSkript skript;
        frmOnlineupdate w;
        QCOMPARE(w.txtProxyPassword->text(), QStringLiteral("Alt-Geheim-7"));
        QCOMPARE(w.txtProxyPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(w.txtPasswort->echoMode(), QLineEdit::Password);
        QCOMPARE(w.txtProxyPort->text(), QStringLiteral("3128"));
        QVERIFY(w.chkProxyAuthentifizierung->isChecked());
        QVERIFY(!w.chkUnverschluesselt->isChecked());
        QVERIFY(!b.ordner.lesen(QStringLiteral("Einstellungen.ini")).contains("Alt-Geheim-7"));
        QCOMPARE(GeheimnisLesen(QStringLiteral("UpdateFTPHost/ProxyPassword")),
                 QStringLiteral("Alt-Geheim-7"));

        // Unchecking hides the fields and keeps their texts.
        w.show();
        w.sevTabStrip1->setCurrentIndex(1);
        w.txtProxyUsername->setText(QStringLiteral("proxynutzer"));
        w.chkProxyAuthentifizierung->click();
        QVERIFY(!w.txtProxyUsername->isVisible() && !w.txtProxyUsername->isEnabled());
        QVERIFY(!w.lblProxyPassword->isVisible());
        w.txtProxyHostname->setText(QStringLiteral("proxy.schule.test"));
        w.txtProxyPassword->setText(QStringLiteral("Neu-Geheim-8"));
        w.chkSocks4->setChecked(true);
        w.txtServer->setText(QStringLiteral("update.schule.test"));
        w.txtPasswort->setText(QStringLiteral("Server-Geheim-9"));
        w.chkUnverschluesselt->click();

        // No keeps the window; the settings are written already.
        skript.antworten = {MB::AntwortNo};
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(skript.gezeigt.last().text,
                 QStringLiteral("Wollen Sie die Updatefunktion beenden\r\n und den Kavrilon 2023 starten?"));
        QCOMPARE(skript.gezeigt.last().stil, MB::YesNo | MB::Question);
        QCOMPARE(skript.gezeigt.last().titel, QStringLiteral("Online-Update-Tool schließen"));
        QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("UpdateFTPHost"));
        QCOMPARE(s.value(QStringLiteral("ProxyHostname")).toString(), QStringLiteral("proxy.schule.test"));
        QCOMPARE(s.value(QStringLiteral("ProxyUsername")).toString(), QStringLiteral("proxynutzer"));
        QCOMPARE(s.value(QStringLiteral("ProxyAuth")).toString(), QStringLiteral("0"));
        QCOMPARE(s.value(QStringLiteral("Socks4Proxy")).toString(), QStringLiteral("1"));
        QCOMPARE(s.value(QStringLiteral("Socks5Proxy")).toString(), QStringLiteral("0"));
        QCOMPARE(s.value(QStringLiteral("Port")).toString(), QStringLiteral("3128"));
        QCOMPARE(s.value(QStringLiteral("Server")).toString(), QStringLiteral("update.schule.test"));
        QCOMPARE(s.value(QStringLiteral("UnverschluesseltErlauben")).toString(), QStringLiteral("1"));
        QVERIFY(!s.contains(QStringLiteral("ProxyPassword")));
        const QByteArray datei = b.ordner.lesen(QStringLiteral("Einstellungen.ini"));
        for (const char* geheim : {"Alt-Geheim-7", "Neu-Geheim-8", "Server-Geheim-9"})
            QVERIFY2(!datei.contains(geheim), geheim);
        QCOMPARE(GeheimnisLesen(QStringLiteral("UpdateFTPHost/ProxyPassword")),
                 QStringLiteral("Neu-Geheim-8"));
        QCOMPARE(GeheimnisLesen(QStringLiteral("UpdateFTPHost/Passwort")), QStringLiteral("Server-Geheim-9"));

        // A new window reads them back.
        frmOnlineupdate zweites;
        QCOMPARE(zweites.txtProxyPassword->text(), QStringLiteral("Neu-Geheim-8"));
        QCOMPARE(zweites.txtPasswort->text(), QStringLiteral("Server-Geheim-9"));
        QVERIFY(!zweites.chkProxyAuthentifizierung->isChecked());
        QVERIFY(zweites.chkUnverschluesselt->isChecked());
        w.hide();
    }

    // The proxy kinds of the settings tab: SOCKS5 or HTTP, one at a time; the
    // port follows the kind until the user gives one of his own.
    void proxyarten()
    {
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        MeldungsSkript skript;
        frmOnlineupdate w;
        QVERIFY(w.chkHttpProxy->isChecked() && !w.chkSocks5->isChecked());
        QCOMPARE(w.txtProxyPort->text(), QStringLiteral("8080"));
        w.chkSocks5->click();
        QVERIFY(!w.chkHttpProxy->isChecked());
        QCOMPARE(w.txtProxyPort->text(), QStringLiteral("1080"));
        w.chkHttpProxy->click();
        QVERIFY(!w.chkSocks5->isChecked());
        QCOMPARE(w.txtProxyPort->text(), QStringLiteral("8080"));
        w.txtProxyPort->setText(QStringLiteral("3128"));
        w.chkSocks5->click();
        QCOMPARE(w.txtProxyPort->text(), QStringLiteral("3128"));
        // A stored SOCKS5 choice without a port gets the SOCKS port.
        {
            QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
            s.setValue(QStringLiteral("UpdateFTPHost/Socks5Proxy"), QStringLiteral("1"));
        }
        frmOnlineupdate zweites;
        QVERIFY(zweites.chkSocks5->isChecked() && !zweites.chkHttpProxy->isChecked());
        QCOMPARE(zweites.txtProxyPort->text(), QStringLiteral("1080"));
    }

    // A server that refuses TLS: no user name or password goes to it, nothing
    // is downloaded, and the reason is shown. Plain FTP only when allowed, and
    // then with a warning in the log.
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
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"), QStringLiteral("Geheim-Kennwort-2"));
        b.programmAnlegen(kAlt);
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.txtServer->setText(server.server());
        w.chkUnverschluesselt->setChecked(erlaubt);
        w.cmdStart->click();

        const QStringList befehle = server.befehle();
        QVERIFY2(befehle.contains(QStringLiteral("AUTH")), qPrintable(befehle.join(u',')));
        QCOMPARE(befehle.contains(QStringLiteral("USER")), erlaubt);
        QCOMPARE(befehle.contains(QStringLiteral("PASS")), erlaubt);
        QVERIFY(!befehle.contains(QStringLiteral("RETR")));
        QCOMPARE(b.dateien(), QStringList{kProgrammdatei});
        QCOMPARE(b.ordner.lesen(kProgrammdatei), kAlt);
        // No question with a blank version: the reason instead.
        QCOMPARE(skript.gezeigt.size(), 1);
        const QString text = skript.gezeigt.first().text;
        QVERIFY2(text.startsWith(
                     QStringLiteral("Die Version auf dem Updateserver konnte nicht abgefragt werden:\r\n")),
                 qPrintable(text));
        QCOMPARE(skript.gezeigt.first().stil, MB::OK | MB::Critical);
        QVERIFY(w.titelzeile().startsWith(QStringLiteral("Abfrage fehlgeschlagen: ")));
        const QStringList zeilen = b.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), erlaubt ? 2 : 1);
        if (erlaubt) {
            QVERIFY2(zeilen.first().contains(QStringLiteral("WARNUNG: unverschlüsselte Verbindung erlaubt")) &&
                         zeilen.first().endsWith(QStringLiteral(" (1)")),
                     qPrintable(zeilen.first()));
        } else {
            QVERIFY(text.contains(QStringLiteral("AUTH TLS abgelehnt")));
        }
        QVERIFY2(zeilen.last().endsWith(QStringLiteral(" (2)")), qPrintable(zeilen.last()));
        QVERIFY(!b.log().contains(QStringLiteral("Geheim-Kennwort-2")));
    }

    // Without a server, or with one that does not answer, the check says so
    // at once and the start asks no question with a blank version.
    void ohneVersion_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("kein Server") << QString()
                                     << "Kein Updateserver eingestellt!\r\nBitte tragen Sie den Updateserver "
                                        "auf der Seite \"Einstellungen\" ein.";
        QTest::newRow("Server antwortet nicht")
            << "127.0.0.1:1" << "Die Version auf dem Updateserver konnte nicht abgefragt werden:\r\n";
    }
    void ohneVersion()
    {
        QFETCH(QString, server);
        QFETCH(QString, meldung);
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        b.programmAnlegen(kAlt);
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.txtServer->setText(server);
        QTest::mouseDClick(w.lblAusgabeUpdate, Qt::LeftButton);
        QCOMPARE(skript.gezeigt.size(), server.isEmpty() ? 1 : 0);
        QVERIFY(!w.titelzeile().contains(QStringLiteral("verbinde")));
        QCOMPARE(b.log().isEmpty(), server.isEmpty());
        skript.gezeigt.clear();
        w.cmdStart->click();
        QCOMPARE(skript.gezeigt.size(), 1);
        QVERIFY2(skript.gezeigt.first().text.startsWith(meldung), qPrintable(skript.gezeigt.first().text));
        QVERIFY(!skript.gezeigt.first().text.startsWith(QStringLiteral("Update auf Version")));
        QVERIFY(skript.gezeigt.first().text.size() > meldung.size() || server.isEmpty());
        QCOMPARE(b.dateien(), QStringList{kProgrammdatei});
    }

    void proxies_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("SOCKS5 mit Anmeldung") << "socks";
        QTest::newRow("HTTP mit Anmeldung") << "http";
        QTest::newRow("nur chkSocks5: direkt") << "direkt";
    }
    void proxies()
    {
        QFETCH(QString, art);
        const bool socks = art == QStringLiteral("socks");
        const QString port = qEnvironmentVariable(socks ? "KAV_SOCKS5_PORT" : "KAV_HTTPPROXY_PORT");
        if (art != QStringLiteral("direkt") && port.isEmpty())
            QSKIP("Proxy nicht gestartet");
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        b.programmAnlegen(kAlt);
        const QByteArray neu = neuesProgramm();
        b.veroeffentlichen(QStringLiteral("1.1.0"), neu);
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.versionPruefen();
        if (art == QStringLiteral("direkt")) {
            // A proxy that does not exist, not switched on: no proxy is used.
            w.chkSocks5->setChecked(true);
            w.txtProxyHostname->setText(QStringLiteral("127.0.0.1"));
            w.txtProxyPort->setText(QStringLiteral("1"));
        } else {
            w.chkProxyAuthentifizierung->setChecked(true);
            w.chkSocks5->setChecked(socks);
            w.txtProxyHostname->setText(QStringLiteral(" 127.0.0.1 "));
            w.txtProxyPort->setText(port + QStringLiteral(" Port"));
            w.txtProxyUsername->setText(
                qEnvironmentVariable(socks ? "KAV_SOCKS5_USER" : "KAV_HTTPPROXY_USER"));
            w.txtProxyPassword->setText(
                qEnvironmentVariable(socks ? "KAV_SOCKS5_PASSWORD" : "KAV_HTTPPROXY_PASSWORD"));
        }
        w.cmdStart->click();
        QCOMPARE(b.ordner.lesen(kProgrammdatei), neu);
        if (art == QStringLiteral("http")) {
            QCOMPARE(skript.gezeigt.size(), 1);
            QCOMPARE(skript.gezeigt.first().text, QStringLiteral("200"));
            QCOMPARE(skript.gezeigt.first().titel, QStringLiteral("Sovrakel"));
            QCOMPARE(skript.gezeigt.first().stil, MB::OK);
        } else {
            QVERIFY(skript.gezeigt.isEmpty());
        }
    }

    void schliessenStartetProgramm_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("Programm da") << true;
        QTest::newRow("Programm fehlt") << false;
    }
    void schliessenStartetProgramm()
    {
        QFETCH(bool, vorhanden);
        Updatebank b;
        b.einrichten(QStringLiteral("1.0.0"));
        if (vorhanden)
            b.programmAnlegen();
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.show();
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(skript.gezeigt.size(), 1);
        if (vorhanden)
            QTRY_VERIFY(QFile::exists(b.ordner.datei(QStringLiteral("gestartet.txt"))));
        else
            QVERIFY(!QFile::exists(b.ordner.datei(QStringLiteral("gestartet.txt"))));
    }
};

QTEST_MAIN(TestOnlineupdate)
#include "tst_onlineupdate.moc"
