// Windows-1252 codec, UTF-8 helpers, system data and the message-box seam.
#include "core/ansi.h"
#include "core/meldung.h"
#include "core/sysinfo.h"
#include "support/testsupport.h"

#include <QTest>

#include <csignal>
#include <sys/resource.h>

// Checks the text and system helpers the rest of the program builds on: decoding and encoding
// Windows-1252, writing and reading line files, recognising UTF-8, system names, and the
// replaceable message box and file dialog. File tests create their own TestProgrammordner and
// compare raw bytes as well as the lines read back, so a mistake made alike in writing and reading
// still shows. Tests with a _data partner run once for each row of its table.
class TestGrundlagen : public QObject {
    Q_OBJECT
private slots:
    void ansiRundreiseAllerZeichen()
    {
        // Holds each byte value once, at the position of its own value. Windows-1252 assigns no
        // character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D, yet these must survive the round trip too.
        // One byte gives one QChar, so text.at(0x80) is the decoded byte 0x80, the euro sign.
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle.append(static_cast<char>(b));
        const QString text = AnsiDekodieren(alle);
        QCOMPARE(text.size(), 256);
        QCOMPARE(AnsiKodieren(text), alle);
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x9F), QChar(0x0178));
        QCOMPARE(text.at(0xE4), QChar(u'ä'));
    }

    void ansiFremdeZeichenWerdenFragezeichen()
    {
        QCOMPARE(AnsiKodieren(QStringLiteral("a\u97F3b")), QByteArray("a?b"));
        // The four UTF-8 bytes become a surrogate pair, two QChars in the QString. The encoder
        // must take the pair as one character and give one question mark, not two.
        QCOMPARE(AnsiKodieren(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    }

    void ansiDateiZeilen()
    {
        TestProgrammordner ordner;
        const QString p = ordner.datei("t.txt");
        QVERIFY(AnsiDateiSchreiben(p, {QStringLiteral("Größe €"), QString(), QStringLiteral("x")}));
        // The byte literal is split after \xDF because a hex escape takes in all hex digits that
        // follow, and the e would become part of it. The empty entry appears as a bare line break
        // between the two texts.
        QCOMPARE(ordner.lesen("t.txt"), QByteArray("Gr\xF6\xDF"
                                                   "e \x80\r\n\r\nx\r\n"));
        QVERIFY(AnsiZeileAnhaengen(p, QStringLiteral("ende")));
        QCOMPARE(AnsiDateiLesen(p), (QStringList{"Größe €", "", "x", "ende"}));
        // Line feed, carriage return and the pair of both each end one line; the pair must not
        // yield an extra empty line. The last line counts although no break follows it.
        ordner.schreiben("m.txt", "a\nb\rc\r\nd");
        QCOMPARE(AnsiDateiLesen(ordner.datei("m.txt")), (QStringList{"a", "b", "c", "d"}));
        // Starts as true, so the check fails if the reader does not clear it for a missing file.
        bool ok = true;
        QVERIFY(AnsiDateiLesen(ordner.datei("fehlt.txt"), &ok).isEmpty());
        QVERIFY(!ok);
        // The folders in this path do not exist; writing does not create them but reports failure.
        QVERIFY(!AnsiDateiSchreiben(ordner.datei("kein/ordner/x.txt"), {"x"}));
    }

    // A write that fails only when the buffer reaches the disk (disk full, size
    // limit) reports failure and leaves the old file whole.
    void ansiDateiSchreibfehlerBeimAbschluss()
    {
        TestProgrammordner ordner;
        const QString p = ordner.datei("t.txt");
        QVERIFY(AnsiDateiSchreiben(p, {QStringLiteral("alt")}));
        struct rlimit vorher {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error the function can report.
        const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit eng = vorher;
        // Only the soft limit is lowered, so it can be raised again without privileges. The line
        // below needs 202 bytes with its break, well over 16.
        eng.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        const bool ok = AnsiDateiSchreiben(p, {QString(200, QLatin1Char('x'))});
        // Limit and signal handling are restored before any check, because a failing check leaves
        // the function at once and the later tests would run under the small limit.
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
        QVERIFY(!ok);
        QCOMPARE(ordner.lesen("t.txt"), QByteArray("alt\r\n"));
    }

    // Text files whose text fits stay Windows-1252; a character the code page
    // lacks makes the whole file UTF-8 with mark, read back unchanged.
    void textdateiFremdeZeichen_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("Şahin") << QStringList{QStringLiteral("\u015Eahin;Ay\u015Fe;5a"),
                                              QStringLiteral("Müller")};
        // The first line would fit Windows-1252; the second alone decides the encoding of the
        // whole file.
        QTest::newRow("Łukasz") << QStringList{QStringLiteral("x"), QStringLiteral("\u0141ukasz")};
        QTest::newRow("Nguyễn") << QStringList{QStringLiteral("Nguy\u1EC5n")};
        QTest::newRow("jenseits BMP") << QStringList{QStringLiteral("a\U0001F600b")};
        // U+FEFF at the start of a line is text, not a mark (found by fuzzing).
        QTest::newRow("FEFF im Text")
            << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF\u0141")};
    }
    void textdateiFremdeZeichen()
    {
        QFETCH(QStringList, zeilen);
        TestProgrammordner ordner;
        const QString p = ordner.datei("t.txt");
        QVERIFY(AnsiDateiSchreiben(p, zeilen));
        // The join puts breaks between the lines and the added one ends the last line. In the FEFF
        // row the file therefore starts with the three mark bytes twice, and reading may strip
        // only the first three.
        QCOMPARE(ordner.lesen("t.txt"),
                 Utf8Marke() + (zeilen.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
        bool ok = false;
        QCOMPARE(AnsiDateiLesen(p, &ok), zeilen);
        QVERIFY(ok);
    }

    void zeileAnhaengenStelltUm()
    {
        TestProgrammordner ordner;
        const QString p = ordner.datei("l.txt");
        // A new file whose first line fits is Windows-1252.
        QVERIFY(AnsiZeileAnhaengen(p, QStringLiteral("Müller")));
        QCOMPARE(ordner.lesen("l.txt"), QByteArray("M\xFCller\r\n"));
        // Appending a character Windows-1252 lacks converts what is already there: the ü stored as
        // FC becomes C3 BC, and the mark goes in front.
        QVERIFY(AnsiZeileAnhaengen(p, QStringLiteral("\u015Eahin")));
        QCOMPARE(ordner.lesen("l.txt"), Utf8Marke() + QStringLiteral("Müller\r\n\u015Eahin\r\n").toUtf8());
        // This line would fit Windows-1252, but the file is UTF-8 by now and must stay so; a lone
        // F6 byte would spoil it.
        QVERIFY(AnsiZeileAnhaengen(p, QStringLiteral("Größe")));
        QCOMPARE(AnsiDateiLesen(p), (QStringList{"Müller", QStringLiteral("\u015Eahin"), "Größe"}));
        QCOMPARE(ordner.lesen("l.txt").count(Utf8Marke()), 1);
        // A new file whose first line does not fit starts with the mark.
        QVERIFY(AnsiZeileAnhaengen(ordner.datei("n.txt"), QStringLiteral("\u0141ukasz")));
        QCOMPARE(ordner.lesen("n.txt"), Utf8Marke() + QStringLiteral("\u0141ukasz\r\n").toUtf8());
    }

    void utf8Dekodieren_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<bool>("ok");
        QTest::newRow("ä") << QByteArray("\xC3\xA4") << QStringLiteral("ä") << true;
        QTest::newRow("euro") << QByteArray("\xE2\x82\xAC") << QStringLiteral("€") << true;
        QTest::newRow("U+97F3") << QByteArray("\xE9\x9F\xB3") << QStringLiteral("\u97F3") << true;
        QTest::newRow("ascii") << QByteArray("Meier;Hans;5a") << QStringLiteral("Meier;Hans;5a") << true;
        QTest::newRow("gemischt") << QByteArray("M\xC3\xBCller") << QStringLiteral("Müller") << true;
        QTest::newRow("vier Byte") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80")
                                   << true;
        // A sequence cut short fails; the line stays as it was read.
        QTest::newRow("abgeschnitten 3") << QByteArray("ab\xE2\x82") << AnsiDekodieren("ab\xE2\x82") << false;
        QTest::newRow("abgeschnitten 2") << QByteArray("\xC3") << AnsiDekodieren("\xC3") << false;
        QTest::newRow("leer") << QByteArray() << QString() << true;
        // Encoded surrogate halves are no characters.
        QTest::newRow("Surrogat D800")
            << QByteArray("a\xED\xA0\x80") << AnsiDekodieren("a\xED\xA0\x80") << false;
        QTest::newRow("Surrogat DFFF")
            << QByteArray("\xED\xBF\xBF") << AnsiDekodieren("\xED\xBF\xBF") << false;
        // U+D7FF is the last code point before the surrogates. It shares the lead byte ED with
        // them, so the second byte has to decide: 9F passes, A0 does not.
        QTest::newRow("vor den Surrogaten") << QByteArray("\xED\x9F\xBF") << QStringLiteral("\uD7FF") << true;
    }

    void utf8Dekodieren()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erwartet);
        QFETCH(bool, ok);
        // Starts as the opposite of the expected result, so a function that leaves it unset fails
        // in every row.
        bool gelungen = !ok;
        // The input is text already read as Windows-1252: C3 A4 arrives as two characters and
        // comes back as one ä. On failure the same text is returned unchanged.
        QCOMPARE(UTF8Dekodieren(AnsiDekodieren(bytes), &gelungen), erwartet);
        QCOMPARE(gelungen, ok);
    }

    void istUtf8Datei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFTest;Name\r\n") << true;
        QTest::newRow("BOM allein") << QByteArray("\xEF\xBB\xBF") << true;
        QTest::newRow("ohne BOM, Umlaute") << QByteArray("Name;M\xC3\xBCller\r\n") << true;
        QTest::newRow("ANSI Umlaute") << QByteArray("Name;M\xFCller\r\n") << false;
        // Pure ASCII reads the same in both encodings; without a mark it does not count as UTF-8.
        QTest::newRow("nur ASCII") << QByteArray("Name;Meier\r\n") << false;
        QTest::newRow("leer") << QByteArray() << false;
        QTest::newRow("am Ende abgeschnitten") << QByteArray("M\xC3\xBC\xC3") << false;
        QTest::newRow("Surrogat") << QByteArray("M\xC3\xBC\xED\xA0\x80") << false;
        // E0 80 AF spells a slash in three bytes instead of one. Such overlong forms are invalid,
        // and the correct ü before them does not save the file.
        QTest::newRow("überlang") << QByteArray("M\xC3\xBC\xE0\x80\xAF") << false;
        // The whole file decides, however far down the first umlaut lies.
        const QByteArray weit(3 << 20, 'a');
        QTest::newRow("Umlaut nach 3 MiB") << weit + "M\xC3\xBCller\r\n" << true;
        QTest::newRow("ANSI nach 3 MiB") << "M\xC3\xBCller\r\n" + weit + "M\xFCller\r\n" << false;
        // The letters fill positions 0 to 65534, so C3 is the last byte of the first 64 KiB and BC
        // the first of the next. A reader working in such blocks must carry the unfinished
        // sequence over.
        QTest::newRow("an der Puffergrenze") << QByteArray((1 << 16) - 1, 'a') + "\xC3\xBC" << true;
    }

    void istUtf8Datei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, utf8);
        TestProgrammordner ordner;
        ordner.schreiben("import.txt", inhalt);
        bool ok = false;
        QCOMPARE(IstUTF8Datei(ordner.datei("import.txt"), &ok), utf8);
        // A false answer must still come with ok set; only an unreadable file clears it, as the
        // next test shows.
        QVERIFY(ok);
    }

    void istUtf8DateiFehlt()
    {
        bool ok = true;
        QVERIFY(!IstUTF8Datei(QStringLiteral("/nicht/da.txt"), &ok));
        QVERIFY(!ok);
    }

    void systemdaten()
    {
        const QString os = Betriebssystem();
        QCOMPARE(os.count(QStringLiteral(" Build: ")), 1);
        QVERIFY(!Rechnername().isEmpty());
        QVERIFY(!AngemeldeterUser().isEmpty());
        if (geteuidIstRoot())
            QVERIFY(IstAdminProzess());
    }

    void meldungUeberDieNaht()
    {
        // Without an installed box nothing can be shown: the answer is 0.
        QCOMPARE(Meldung(QStringLiteral("x"), 36, QStringLiteral("t")), 0);
        MeldungsSkript skript;
        // Answers are used up in order: Yes gives 6, No gives 7, Cancel gives 2. The fourth call
        // finds none left and gets 1.
        skript.antworten = {MB::AntwortYes, MB::AntwortNo, MB::AntwortCancel};
        QCOMPARE(Meldung(QStringLiteral("Weiter?"), 36, QStringLiteral("Frage")), 6);
        QCOMPARE(Meldung(QStringLiteral("Weiter?"), 36, QStringLiteral("Frage")), 7);
        QCOMPARE(Meldung(QStringLiteral("Zeile1\r\nZeile2"), 35), 2);
        QCOMPARE(Meldung(QStringLiteral("Fertig")), 1); // style 0: OK
        // The call made before the script existed is not among the four recorded.
        QCOMPARE(skript.gezeigt.size(), 4);
        QCOMPARE(skript.gezeigt.at(2).text, QStringLiteral("Zeile1\r\nZeile2"));
        QCOMPARE(skript.gezeigt.at(2).stil, 35);
        QCOMPARE(skript.gezeigt.at(0).titel, QStringLiteral("Frage"));
    }

    void dateiDialogUeberDieNaht()
    {
        QVERIFY(DateiOeffnenDialog(QStringLiteral("x")).isEmpty());
        DateiDialogSkript skript;
        // An empty string as the second answer makes the save dialog return an empty path. Both
        // dialogs draw on the same list, and their titles are recorded together.
        skript.antworten = {QStringLiteral("/tmp/a.txt"), QString()};
        QCOMPARE(DateiOeffnenDialog(QStringLiteral("Importdatei")), QStringLiteral("/tmp/a.txt"));
        QVERIFY(DateiSpeichernDialog(QStringLiteral("Export")).isEmpty());
        QCOMPARE(skript.titel, (QStringList{"Importdatei", "Export"}));
    }

    void filterTrifft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("teil");
        QTest::addColumn<bool>("trifft");
        // An empty text matches whatever is sought, so a hit does not prove that the text contains
        // the part.
        QTest::newRow("leerer Text") << ""
                                     << "abc" << true;
        QTest::newRow("leerer Teil") << "abc"
                                     << "" << true;
        QTest::newRow("enthalten") << "\\\\srv\\profile\\meierh"
                                   << "meierh" << true;
        QTest::newRow("andere Schreibung") << "\\\\srv\\profile\\MeierH"
                                           << "meierh" << false;
    }

    void filterTrifft()
    {
        QFETCH(QString, text);
        QFETCH(QString, teil);
        QFETCH(bool, trifft);
        QCOMPARE(FilterTrifft(text, teil), trifft);
    }

private:
    // Decides by user name, from the USER variable or from AngemeldeterUser; no user id is asked
    // for.
    static bool geteuidIstRoot()
    {
        return qEnvironmentVariable("USER") == QLatin1String("root") ||
               AngemeldeterUser() == QLatin1String("root");
    }
};

QTEST_GUILESS_MAIN(TestGrundlagen)
#include "tst_grundlagen.moc"
