// The password-log writer: folder and file created on opening, the message
// when the log cannot be opened, lines byte for byte with a fixed clock,
// plain and scrambled, empty passwords, the four-field line, and appending
// to a log that holds lines already.
#include "core/ansi.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

#include <sys/stat.h>

class TstPasswortlogSchreiber : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgrammordner> m_ordner;
    std::unique_ptr<MeldungsSkript> m_meldungen;

    static QByteArray bediener() { return AnsiKodieren(AngemeldeterUser() + QStringLiteral(" auf ") + Rechnername()); }

private slots:
    void init()
    {
        m_ordner = std::make_unique<TestProgrammordner>();
        m_meldungen = std::make_unique<MeldungsSkript>();
        PasswortlogUhrSetzen([] { return QDateTime(QDate(2024, 3, 2), QTime(8, 5, 3)); });
    }

    void cleanup()
    {
        PasswortlogUhrSetzen({});
        m_meldungen.reset();
        m_ordner.reset();
    }

    void pfadUnterDemProgrammordner()
    {
        QCOMPARE(PasswortlogPfad(), m_ordner->datei(QStringLiteral("Logs/Passwort/Passwoerter.txt")));
    }

    void oeffnenLegtOrdnerUndDateiAn()
    {
        QVERIFY(!QFile::exists(PasswortlogPfad()));
        {
            PasswortlogSchreiber log;
            QVERIFY(log.offen());
            QVERIFY(QFile::exists(PasswortlogPfad()));
        }
        QCOMPARE(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")), QByteArray());
        QVERIFY(m_meldungen->gezeigt.isEmpty());
    }

    // The log holds passwords: the folder is the owner's alone before the
    // first byte, the file too; an older wider log and folder are narrowed.
    void nurFuerDenEigentuemer()
    {
        const auto modus = [](const QString& pfad) {
            struct stat st {};
            return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        const QString ordner = m_ordner->datei(QStringLiteral("Logs/Passwort"));
        {
            PasswortlogSchreiber log;
            QVERIFY(log.offen());
            QCOMPARE(modus(ordner), 0700);
            QCOMPARE(modus(PasswortlogPfad()), 0600);
        }
        QVERIFY(::chmod(QFile::encodeName(ordner).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(PasswortlogPfad()).constData(), 0644) == 0);
        {
            PasswortlogSchreiber log;
            log.schreiben(QStringLiteral("a"), QStringLiteral("geheim"),
                          QStringLiteral("erfolgreich gesetzt!"), false);
        }
        QCOMPARE(modus(ordner), 0700);
        QCOMPARE(modus(PasswortlogPfad()), 0600);
    }

    void zeilen_data()
    {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("verschluesseln");
        QTest::addColumn<QByteArray>("feld3");
        QTest::newRow("klar") << QStringLiteral("Sommer;2024") << false << QByteArray("Sommer;2024");
        QTest::newRow("leer") << QString() << false << QByteArray();
        QTest::newRow("umlaut") << QStringLiteral("Bär§9") << false << QByteArray("B\xe4r\xa7" "9");
        QTest::newRow("verschluesselt") << QStringLiteral("Geheim7!") << true
                                        << AnsiKodieren(PasswortVerschluesseln(QStringLiteral("Geheim7!"),
                                                                               PasswortlogStandardschluessel()));
    }

    void zeilen()
    {
        QFETCH(QString, passwort);
        QFETCH(bool, verschluesseln);
        QFETCH(QByteArray, feld3);
        {
            PasswortlogSchreiber log;
            log.schreiben(QStringLiteral("mueller.anna"), passwort, QStringLiteral("erfolgreich gesetzt!"),
                          verschluesseln);
        }
        const QByteArray erwartet = "2024_03_02__08:05:03;mueller.anna;" + feld3 + ";erfolgreich gesetzt!;" +
                                    bediener() + ";Kavrilon\r\n";
        QCOMPARE(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")), erwartet);
        // The viewer's reader gets the password back whole.
        const QList<PasswortlogEintrag> e =
            PasswortlogEintraegeLesen(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")));
        QCOMPARE(e.size(), 1);
        const QString gelesen =
            verschluesseln ? PasswortEntschluesseln(e.first().passwort, PasswortlogSchluesselAktuell())
                           : e.first().passwort;
        QCOMPARE(gelesen, passwort);
    }

    void eigenerSchluessel()
    {
        Modul.PasswortlogSchluessel = QStringLiteral("Anderer-Schluessel");
        {
            PasswortlogSchreiber log;
            log.schreiben(QStringLiteral("x"), QStringLiteral("abc"), QStringLiteral("erfolgreich gesetzt!"), true);
        }
        const QList<PasswortlogEintrag> e =
            PasswortlogEintraegeLesen(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")));
        QCOMPARE(e.size(), 1);
        QCOMPARE(e.first().passwort, PasswortVerschluesseln(QStringLiteral("abc"), QStringLiteral("Anderer-Schluessel")));
    }

    void vierFelderUndAnhaengen()
    {
        m_ordner->schreiben(QStringLiteral("Logs/Passwort/Passwoerter.txt"), "alt\r\n");
        {
            PasswortlogSchreiber log;
            log.schreibenVierFelder(QStringLiteral("PC-R204\\Administrator"), QStringLiteral("Xy7!abcd"),
                                    QStringLiteral("FEHLER - nicht gesetzt! (Rechner per ping nicht erreichbar)"));
            log.schreiben(QStringLiteral("b"), QStringLiteral("p"), QStringLiteral("FEHLER - nicht gesetzt!"), false);
        }
        QCOMPARE(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")),
                 QByteArray("alt\r\n2024_03_02__08:05:03;PC-R204\\Administrator;Xy7!abcd;FEHLER - nicht gesetzt! "
                            "(Rechner per ping nicht erreichbar)\r\n2024_03_02__08:05:03;b;p;FEHLER - nicht gesetzt!;") +
                     bediener() + ";Kavrilon\r\n");
    }

    void nichtZuOeffnen()
    {
        // A file where the folder Logs/Passwort should be: nothing can be created below it.
        m_ordner->schreiben(QStringLiteral("Logs/Passwort"), "kein Ordner");
        PasswortlogSchreiber log;
        QVERIFY(!log.offen());
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Kann Logfile nicht schreiben"));
        QCOMPARE(m_meldungen->gezeigt.first().stil, 64);
        QCOMPARE(m_meldungen->gezeigt.first().text,
                 QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + PasswortlogPfad());
        log.schreiben(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("erfolgreich gesetzt!"), false);
        QCOMPARE(m_ordner->lesen(QStringLiteral("Logs/Passwort")), QByteArray("kein Ordner"));
    }

    void ohneOrdnerAnlegen()
    {
        PasswortlogSchreiber log(false);
        QVERIFY(!log.offen());
        QCOMPARE(m_meldungen->gezeigt.size(), 1);
        QVERIFY(!QDir(m_ordner->datei(QStringLiteral("Logs/Passwort"))).exists());
    }

    // Clear-text passwords go only into the user's own file in the user's
    // own folder: never through a link (planted before the opening or
    // between two lines), never into another user's folder, never below a
    // folder others may write.
    void nurEigeneDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("vorher"); // planted before the writer opens
        QTest::newRow("Ordner eines anderen") << "Ordner fremd" << true;
        QTest::newRow("Verweis vor dem Öffnen") << "Verweis" << true;
        QTest::newRow("Verweis zwischen zwei Zeilen") << "Verweis" << false;
        QTest::newRow("Logs für alle schreibbar") << "Logs 0777" << true;
        QTest::newRow("Ordner ist ein Verweis") << "Ordner Verweis" << true;
    }
    void nurEigeneDatei()
    {
        QFETCH(QString, art);
        QFETCH(bool, vorher);
        if (art == u"Ordner fremd" && ::geteuid() != 0)
            QSKIP("another owner needs root");
        const QString ordner = m_ordner->datei(QStringLiteral("Logs/Passwort"));
        const QString fremdeDatei = m_ordner->datei(QStringLiteral("fremd/notizen.txt"));
        m_ordner->schreiben(QStringLiteral("fremd/notizen.txt"), "meins\r\n");
        const auto pflanzen = [&] {
            if (art == u"Ordner fremd") {
                QVERIFY(QDir().mkpath(ordner));
                QCOMPARE(::chown(QFile::encodeName(ordner).constData(), 65534, 65534), 0);
                QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
            } else if (art == u"Verweis") {
                QVERIFY(QDir().mkpath(ordner));
                QFile::remove(PasswortlogPfad());
                QVERIFY(QFile::link(fremdeDatei, PasswortlogPfad()));
            } else if (art == u"Logs 0777") {
                QVERIFY(QDir().mkpath(ordner));
                QCOMPARE(::chmod(QFile::encodeName(m_ordner->datei(QStringLiteral("Logs"))).constData(), 0777), 0);
            } else {
                QVERIFY(QDir().mkpath(m_ordner->datei(QStringLiteral("Logs"))));
                QVERIFY(QFile::link(QFileInfo(fremdeDatei).absolutePath(), ordner));
            }
        };
        if (vorher)
            pflanzen();
        {
            PasswortlogSchreiber log;
            if (!vorher) {
                QVERIFY(log.offen());
                pflanzen();
            } else {
                QVERIFY(!log.offen());
                QCOMPARE(m_meldungen->gezeigt.size(), 1);
                QCOMPARE(m_meldungen->gezeigt.first().titel, QStringLiteral("Kann Logfile nicht schreiben"));
            }
            log.schreiben(QStringLiteral("mueller.anna"), QStringLiteral("Sommer2024"),
                          QStringLiteral("erfolgreich gesetzt!"), false);
        }
        QCOMPARE(m_ordner->lesen(QStringLiteral("fremd/notizen.txt")), QByteArray("meins\r\n"));
        QVERIFY(!QFile::exists(m_ordner->datei(QStringLiteral("fremd/Passwoerter.txt"))));
        if (art == u"Ordner fremd" || art == u"Logs 0777")
            QVERIFY(!QFile::exists(PasswortlogPfad()) ||
                    !m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")).contains("Sommer2024"));
    }

    void nachSchliessenNichts()
    {
        PasswortlogSchreiber log;
        log.schliessen();
        log.schreiben(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("erfolgreich gesetzt!"), false);
        QCOMPARE(m_ordner->lesen(QStringLiteral("Logs/Passwort/Passwoerter.txt")), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TstPasswortlogSchreiber)
#include "tst_passwortlogschreiber.moc"
