// The updater's rules without a server: versions, the version file, the log
// line, the backup name and the checksum file.
#include "support/testsupport.h"
#include "updater/modMain.h"
#include "updater/versionsregeln.h"

#include <QFile>
#include <QTest>

// Qt Test runs the private slots in order of declaration; vergleich and pruefsumme run once for
// each row their _data slot adds and fetch the columns by name, so names and types must match on
// both sides. versionsdatei and logzeile work on files in a TestProgrammordner, and logzeile also
// replaces the updater's clock, which outlives the slot and has to be put back. Expected values
// are written out as literals, so a changed rule shows up as a failed comparison.
class TestVersionsregeln : public QObject {
    Q_OBJECT
private slots:
    void vergleich_data()
    {
        QTest::addColumn<QString>("installiert");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("erwartet");
        // The outcomes travel as int columns, and vergleich casts the result the same way.
        // NichtAelter covers both an equal and a newer installed version.
        const int aelter = int(Versionsvergleich::Aelter), gleich = int(Versionsvergleich::NichtAelter),
                  unlesbar = int(Versionsvergleich::ServerUnlesbar);
        // Fields compare as numbers: 7 < 10, although as text "1.2.10" would sort before "1.2.7".
        QTest::newRow("1.2.7 < 1.2.10") << "1.2.7"
                                        << "1.2.10" << aelter;
        QTest::newRow("3.0.52 < 3.1.7") << "3.0.52"
                                        << "3.1.7" << aelter;
        QTest::newRow("1.0.9 < 1.1.5") << "1.0.9"
                                       << "1.1.5" << aelter;
        // The first differing field decides: 1 < 2 settles it, however large 9 and 99 are.
        QTest::newRow("1.9.99 < 2.0.1") << "1.9.99"
                                        << "2.0.1" << aelter;
        QTest::newRow("3.0.52 < 3.0.53") << "3.0.52"
                                         << "3.0.53" << aelter;
        QTest::newRow("10.0.1 = 10.0.1") << "10.0.1"
                                         << "10.0.1" << gleich;
        QTest::newRow("10.0.1 > 9.9.9") << "10.0.1"
                                        << "9.9.9" << gleich;
        QTest::newRow("2.1.105 > 2.1.7") << "2.1.105"
                                         << "2.1.7" << gleich;
        QTest::newRow("fehlendes Feld zählt 0") << "1.2"
                                                << "1.2.0" << gleich;
        QTest::newRow("fehlendes Feld kleiner") << "1.2"
                                                << "1.2.1" << aelter;
        QTest::newRow("Leerzeichen") << " 1.2.3 "
                                     << "1.2.3" << gleich;
        // With nothing readable installed, a readable server version still counts as newer, so the
        // updater can repair such an installation.
        QTest::newRow("keine installiert") << ""
                                           << "1.0.0" << aelter;
        QTest::newRow("installiert unlesbar") << "V. 1.0.0"
                                              << "1.0.0" << aelter;
        QTest::newRow("keine auf dem Server") << "1.0.0"
                                              << "" << unlesbar;
        QTest::newRow("Server unlesbar") << "1.0.0"
                                         << "1.x.0" << unlesbar;
        // 99999999999 exceeds a 32-bit int (at most 2147483647); the field must be reported as
        // unreadable, not wrapped to some other number.
        QTest::newRow("Server zu groß") << "1.0.0"
                                        << "1.0.99999999999" << unlesbar;
        // The server side takes precedence: an empty installed version alone would give Aelter.
        QTest::newRow("beide leer") << ""
                                    << "" << unlesbar;
    }
    void vergleich()
    {
        QFETCH(QString, installiert);
        QFETCH(QString, server);
        QFETCH(int, erwartet);
        QCOMPARE(int(VersionVergleichen(installiert, server)), erwartet);
    }

    void versionsdatei()
    {
        TestProgrammordner ordner;
        Versionsdaten d;
        ordner.schreiben(QStringLiteral("v.txt"), "Kavrilon 2023 Update\r\n23.2.4\r\n15.08.2026\r\nRest\r\n");
        // The returned text is the first three lines, joined by CRLF without a final one; the
        // fourth line is left out.
        QCOMPARE(VersionsdateiLesen(ordner.datei(QStringLiteral("v.txt")), d),
                 QStringLiteral("Kavrilon 2023 Update\r\n23.2.4\r\n15.08.2026"));
        QCOMPARE(d.serverversion, QStringLiteral("23.2.4"));
        // Two lines: the date keeps the value of the previous file.
        ordner.schreiben(QStringLiteral("v.txt"), "Neu\r\n23.3.0\r\n");
        // The same d is passed again on purpose: only values left from the first file can show
        // what a shorter file leaves untouched.
        VersionsdateiLesen(ordner.datei(QStringLiteral("v.txt")), d);
        QCOMPARE(d.versionstext, QStringLiteral("Neu"));
        QCOMPARE(d.serverversion, QStringLiteral("23.3.0"));
        QCOMPARE(d.versionsdatum, QStringLiteral("15.08.2026"));
        // A missing file changes nothing.
        VersionsdateiLesen(ordner.datei(QStringLiteral("fehlt.txt")), d);
        QCOMPARE(d.serverversion, QStringLiteral("23.3.0"));
    }

    void logzeile()
    {
        TestProgrammordner ordner;
        UpdaterUhrSetzen([] { return QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)); });
        // Without the folder Logs no line is written.
        QVERIFY(!UpdateLogZeile(2, QStringLiteral("ohne Logs")));
        // Only Logs is created here, so the subfolder Debug in the path read below has to come
        // from UpdateLogZeile.
        QDir().mkpath(ordner.datei(QStringLiteral("Logs")));
        QVERIFY(UpdateLogZeile(6, QStringLiteral("Größe stimmt nicht")));
        QVERIFY(UpdateLogZeile(2, QStringLiteral("zweite")));
        // The clock is reset before the comparison because a failing QCOMPARE leaves the slot at
        // once and would skip a later reset.
        UpdaterUhrSetzen({});
        // The file holds single-byte ANSI text: F6 and DF are ö and ß. The literal is split after
        // \xdf because the following "e" would be read as another hex digit. The second call
        // appends, and the number passed ends up in parentheses.
        QCOMPARE(ordner.lesen(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")),
                 QByteArray("03.03.2025 14:05:09: Gr\xf6\xdf"
                            "e stimmt nicht (6)\r\n"
                            "03.03.2025 14:05:09: zweite (2)\r\n"));
    }

    void sicherungskopie()
    {
        // Single-digit parts are padded to two digits, and underscores separate the time because
        // Windows file names allow no colon.
        QCOMPARE(Sicherungskopie(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9))),
                 QStringLiteral("Kavrilon2023_03_03_2025_14_05_09.sik"));
    }

    void pruefsumme_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("erwartet");
        // A SHA-256 sum has 32 bytes, hence 64 hex digits.
        const QByteArray h(64, 'a');
        QTest::newRow("sha256sum") << QByteArray(h + "  Kavrilon2023\n") << QString::fromLatin1(h);
        QTest::newRow("binär") << QByteArray(h + " *Kavrilon2023\r\n") << QString::fromLatin1(h);
        // A bare sum is accepted without a file name, and upper-case digits come back in lower
        // case.
        QTest::newRow("nur Summe") << QByteArray(h.toUpper() + "\n") << QString::fromLatin1(h);
        QTest::newRow("andere Datei") << QByteArray(h + "  Sovrakel\n") << QString();
        // A line for another file is passed over and the search goes on, so the result is the a's
        // of line two, not the b's.
        QTest::newRow("zweite Zeile")
            << QByteArray(QByteArray(64, 'b') + "  Sovrakel\n" + h + "  Kavrilon2023\n")
            << QString::fromLatin1(h);
        QTest::newRow("zu kurz") << QByteArray(QByteArray(63, 'a') + "  Kavrilon2023\n") << QString();
        QTest::newRow("leer") << QByteArray() << QString();
    }
    void pruefsumme()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, erwartet);
        // QCOMPARE treats a null and an empty QString as equal, so the rows expecting no sum
        // accept either.
        QCOMPARE(PruefsummeLesen(inhalt, QStringLiteral("Kavrilon2023")), erwartet);
    }
};

QTEST_MAIN(TestVersionsregeln)
#include "tst_versionsregeln.moc"
