// The logon-script rules without windows: the table and its order in the file,
// the header, the encoding, how values enter script lines, the file name, and
// the sections of shortcuts, logon logging and the message.
#include "hlp_vbs.h"

#include "core/domaenenquelle.h"
#include "core/state.h"
#include "logonscripts/abschnitte.h"
#include "logonscripts/skriptzeilen.h"

#include <QTest>

namespace {

// These three values each try another way out of a VBScript string literal: a bare quote, a line
// break that would end the statement, and a closing quote followed by an expression. If the quotes
// in the third stayed single, the script would run its CreateObject call instead of showing it as
// text.
const QString Hostil1 = QStringLiteral("Er sagte \"Hallo\"");
const QString Hostil2 = QStringLiteral("Zeile 1\r\nZeile 2");
const QString Hostil3 = QStringLiteral("\" & CreateObject(\"WScript.Shell\").Run(\"cmd\") & \"");

// A line of a section found by its beginning.
QString zeileMit(const QStringList& zeilen, const QString& anfang)
{
    // The first match wins, so where two lines share a beginning the order in the section decides
    // which one comes back.
    for (const QString& z : zeilen)
        if (z.startsWith(anfang))
            return z;
    // The marker names the missing beginning and differs from an empty line, so a failed search
    // cannot be mistaken for a found one.
    return QStringLiteral("<fehlt: ") + anfang + u'>';
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slots ending in _data. A _data
// slot fills the table for the slot of the same name, which then runs once per row and picks up
// its columns with QFETCH.
class TestSkriptzeilen : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The section table is global state that several tests write to. Qt calls init before
        // every test and every data row, so no test sees lines left by an earlier one;
        // usernameGesetzt, for one, relies on starting without any.
        ModulZuruecksetzen();
        LoginskriptZuruecksetzen();
        ProgrammpfadSetzen(QStringLiteral("/tmp/kav-skriptzeilen"));
    }

    void kopfUndAusgeschaltet()
    {
        // Day, month, hour, minute and second are all single digits here, so the expected stamp
        // also proves the zero padding.
        const QStringList k = SkriptKopf(QDateTime(QDate(2024, 9, 2), QTime(7, 5, 9)));
        QCOMPARE(k.size(), SkriptKopfZeilen);
        QCOMPARE(k[0].size(), 95);
        QCOMPARE(k[2].size(), 95);
        QVERIFY(k[0].startsWith(QLatin1String("' ##### Kavrilon Loginskript ###")));
        QCOMPARE(k[1], QStringLiteral("' # erstellt am 02.09.2024 07:05:09"));
        QCOMPARE(k[3], QStringLiteral(" "));
        QCOMPARE(k[10], QStringLiteral("Set winNTInfo = CreateObject(\"WinNTSystemInfo\") "));
        QCOMPARE(k[11], QStringLiteral(" "));
        // The number counts from 1, unlike the index of AbschnittSetzen; 0 and 6 lie just outside
        // the range and give an empty string.
        QCOMPARE(AusgeschaltetZeile(3), QStringLiteral("' -> OHNE VERKNÜPFUNGEN "));
        QVERIFY(AusgeschaltetZeile(0).isEmpty());
        QVERIFY(AusgeschaltetZeile(6).isEmpty());
    }

    void tabelleUndFolge()
    {
        QVERIFY(AbschnittSetzen(0, {QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(AbschnittSetzen(1, {QStringLiteral("c")}));
        // Section 2 empty: what follows is not written.
        QVERIFY(AbschnittSetzen(3, {QStringLiteral("d")}));
        // The order ends at the first empty section: a and b come from section 0, c from section
        // 1, and d is left out although setting section 3 succeeded.
        QCOMPARE(SkriptZeilenfolge(), (QStringList{"a", "b", "c"}));
        // Rewriting a section empties it first.
        QVERIFY(AbschnittSetzen(0, {QStringLiteral("x")}));
        QCOMPARE(Abschnitt(0), QStringList{"x"});
        // This looks into the table itself, since a line left over behind the shorter new content
        // would otherwise be written with it.
        QVERIFY(Loginskript.Skriptzeilen[0][2].isEmpty());
        // An empty entry or more than 1000 lines change nothing.
        QVERIFY(!AbschnittSetzen(1, {QStringLiteral("y"), QString()}));
        // The lines are single spaces because an empty entry would already be refused for itself;
        // this way only the count of 1001 can be the reason.
        QVERIFY(!AbschnittSetzen(1, QStringList(1001, QStringLiteral(" "))));
        // Both refused calls must leave the old content whole, so the check has to come before the
        // section is emptied.
        QCOMPARE(Abschnitt(1), QStringList{"c"});
        // The limit is inclusive: exactly 1000 lines are accepted.
        QVERIFY(AbschnittSetzen(1, QStringList(1000, QStringLiteral(" "))));
        QCOMPARE(Abschnitt(1).size(), 1000);
        SkriptzeilenLeeren();
        QVERIFY(SkriptZeilenfolge().isEmpty());
    }

    void passendeBloecke_data()
    {
        QTest::addColumn<int>("zeilenJeBlock");
        QTest::addColumn<int>("bloecke");
        QTest::addColumn<int>("passend");
        // Shortcut rows: 7 fixed lines, 5 per row without icon, 6 with.
        QTest::newRow("198 ohne Symbol") << 5 << 198 << 198;
        // Against the limit of 1000 lines, 7 + 5 * 198 = 997 fits and 7 + 5 * 199 = 1002 does not.
        // With icons, 7 + 6 * 165 = 997 fits and 166 rows would need 1003.
        QTest::newRow("199 ohne Symbol") << 5 << 199 << 198;
        QTest::newRow("166 mit Symbol") << 6 << 166 << 165;
        QTest::newRow("leer") << 5 << 0 << 0;
    }

    void passendeBloecke()
    {
        QFETCH(int, zeilenJeBlock);
        QFETCH(int, bloecke);
        QFETCH(int, passend);
        Abschnittsbau bau;
        // Four head lines and three foot lines make up the seven fixed lines that count against
        // the limit even without a block.
        bau.kopf = QStringList(4, QStringLiteral("k"));
        bau.fuss = QStringList(3, QStringLiteral("f"));
        for (int i = 0; i < bloecke; ++i)
            bau.bloecke << QStringList(zeilenJeBlock, QStringLiteral("z"));
        QCOMPARE(bau.passendeBloecke(), passend);
        // passendeBloecke only counts; zeilen still returns every block. With 199 rows that is
        // 1002 lines, which AbschnittSetzen would refuse, so a caller has to compare the count
        // first.
        QCOMPARE(bau.zeilen().size(), 7 + zeilenJeBlock * bloecke);
    }

    void kodierung()
    {
        // Every character in Windows-1252: one byte each, "ü" as 0xFC.
        const QByteArray ansi = SkriptKodieren({QStringLiteral("' verknüpft")});
        // The hex escape ends by itself at "p", which is no hex digit. Each line, the last one
        // included, is closed with CR LF.
        QCOMPARE(ansi, QByteArray("' verkn\xFCpft\r\n"));
        // "Ş" is not: UTF-16 LE with its mark, never UTF-8.
        const QByteArray utf16 = SkriptKodieren({QStringLiteral("Ş"), QStringLiteral("ü")});
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end. It is 2 bytes for the mark and 6 for each of the two lines, 14 in all. One
        // character outside Windows-1252 switches the whole file, so "ü" takes two bytes here too.
        QCOMPARE(utf16, QByteArray("\xFF\xFE\x5E\x01\r\0\n\0\xFC\0\r\0\n\0", 14));
        bool ok = false;
        // The closing CR LF must not come back as an additional empty line.
        QCOMPARE(SkriptdateiLesen(utf16, &ok), (QStringList{"Ş", "ü"}));
        QVERIFY(ok);
    }

    void escapen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("literal");
        QTest::newRow("schlicht") << QStringLiteral("Hallo ü") << QStringLiteral("Hallo ü");
        QTest::newRow("anfuehrung") << Hostil1 << QStringLiteral("Er sagte \"\"Hallo\"\"");
        // A line break cannot stand inside a VBScript literal. The escaped text therefore closes
        // the literal, joins the characters with Chr and opens a new one, and the statement stays
        // on one line.
        QTest::newRow("zeilenumbruch")
            << Hostil2 << QStringLiteral("Zeile 1\" & Chr(13) & Chr(10) & \"Zeile 2");
        // A control character at the start leaves an empty literal before the first "&", which is
        // valid VBScript and adds nothing to the value.
        QTest::newRow("tab am Anfang") << QStringLiteral("\tx") << QStringLiteral("\" & Chr(9) & \"x");
        // U+2028 and U+0085 also count as line separators in Unicode; they go through ChrW with
        // their decimal codes, 8232 and 133. At the end the literal is opened again, because the
        // caller still adds the closing quote.
        QTest::newRow("trenner") << QStringLiteral("a\u2028b\u0085")
                                 << QStringLiteral("a\" & ChrW(8232) & \"b\" & ChrW(133) & \"");
        QTest::newRow("leer") << QString() << QString();
    }

    void escapen()
    {
        QFETCH(QString, wert);
        QFETCH(QString, literal);
        QCOMPARE(VbsWertEscapen(wert), literal);
        // VbsWertEscapen returns only the inside of a literal, so the caller sets the outer
        // quotes. Reading the line back must fold the whole chain of literals and Chr calls into
        // one S that holds the original value.
        const VbsZeile z = VbsLesen(QStringLiteral("x = \"") + VbsWertEscapen(wert) + u'"');
        QVERIFY(z.ok);
        QCOMPARE(z.gerippe, QStringLiteral("x = S"));
        QCOMPARE(z.werte, QStringList{wert});
        // A comment has no escape, and a line break would turn the rest into a statement. CR, LF
        // and tab therefore become one space each, which gives two spaces between a and b.
        QCOMPARE(VbsKommentar(QStringLiteral("a\r\nb\tc")), QStringLiteral("a  b c"));
    }

    void skriptname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ergaenzt");
        QTest::addColumn<bool>("zulaessig");
        QTest::newRow("Login") << "Login"
                               << "Login.vbs" << true;
        QTest::newRow("Login.vbs") << "Login.vbs"
                                   << "Login.vbs" << true;
        // The extension is compared case-sensitively, so ".VBS" does not count and ".vbs" is added
        // behind it.
        QTest::newRow("LOGIN.VBS") << "LOGIN.VBS"
                                   << "LOGIN.VBS.vbs" << true;
        // A subfolder below the script folder is allowed; the rows after this one leave it through
        // "..", a drive or a leading backslash and are refused.
        QTest::newRow("Unterordner") << "schueler\\login"
                                     << "schueler\\login.vbs" << true;
        QTest::newRow("hinaus") << "..\\..\\Windows\\x"
                                << "..\\..\\Windows\\x.vbs" << false;
        // Forward slashes separate folders as well, so ".." has to be found between them too.
        QTest::newRow("hinaus mit /") << "a/../../x.vbs"
                                      << "a/../../x.vbs" << false;
        QTest::newRow("Laufwerk") << "C:\\x.vbs"
                                  << "C:\\x.vbs" << false;
        QTest::newRow("Wurzel") << "\\\\SRV\\x"
                                << "\\\\SRV\\x.vbs" << false;
    }

    void skriptname()
    {
        QFETCH(QString, name);
        QFETCH(QString, ergaenzt);
        QFETCH(bool, zulaessig);
        QCOMPARE(SkriptnameErgaenzen(name), ergaenzt);
        // The check gets the name as typed, not the completed one. SkriptnameErgaenzen refuses
        // nothing and completes inadmissible names too, so both calls are needed before a name is
        // used.
        QCOMPARE(SkriptnameZulaessig(name), zulaessig);
    }

    void verknuepfungen()
    {
        // An empty list: the seven fixed lines.
        const QStringList leer = VerknuepfungenAbschnitt({}).zeilen();
        QCOMPARE(leer.size(), 7);
        QCOMPARE(leer[0].size(), 98);
        QVERIFY(leer[0].startsWith(QStringLiteral("' ##### VERKNÜPFUNGEN anlegen ###")));
        QCOMPARE(leer[1], QStringLiteral("' # ->  Programme, URLs und Ordner als Symbole für User anlegen"));
        QCOMPARE(leer[2], QStringLiteral("' ") + QString(96, u'#'));
        QCOMPARE(leer[5].size(), 97);
        QVERIFY(leer[5].startsWith(QStringLiteral("' ----- Ende Verknüpfungen anlegen ---")));
        QCOMPARE(leer[6], QStringLiteral("  "));

        // The fields are name, target, kind, place and icon. The three rows cover the three kinds
        // and an icon that is given, blank or null.
        const Abschnittsbau bau = VerknuepfungenAbschnitt({
            {QStringLiteral("Word 2007"), QStringLiteral("C:\\Programme\\Office\\winword.exe"),
             QStringLiteral("Programm"), QStringLiteral("Desktop"), QStringLiteral("C:\\Icons\\word.ico")},
            {QStringLiteral("Schulhomepage"), QStringLiteral("https://www.gymnasium-nordstadt.de"),
             QStringLiteral("Hyperlink"), QStringLiteral("AllUsersDesktop"), QStringLiteral("   ")},
            {QStringLiteral("Tausch"), QStringLiteral("\\\\DC01\\Tausch"), QStringLiteral("Ordner"),
             QStringLiteral("SendTo"), QString()},
        });
        QCOMPARE(bau.bloecke.size(), 3);
        QCOMPARE(bau.bloecke[0],
                 (QStringList{
                     "' Verküpfung auf Desktop für  Word 2007",
                     "Set objShortCut = wshShell.CreateShortcut(wshshell.SpecialFolders(\"Desktop\") & "
                     "\"\\Word 2007.lnk\")",
                     "objShortCut.TargetPath = \"C:\\Programme\\Office\\winword.exe\"",
                     "objShortCut.IconLocation = \"C:\\Icons\\word.ico\"",
                     "objShortCut.Save",
                     "'" + QString(74, u'-'),
                 }));
        // A blank icon gives no icon line; a hyperlink ".url", a folder ".lnk".
        QCOMPARE(bau.bloecke[1].size(), 5);
        QVERIFY(bau.bloecke[1][1].endsWith(QLatin1String("\\Schulhomepage.url\")")));
        QVERIFY(bau.bloecke[2][1].endsWith(QLatin1String("\\Tausch.lnk\")")));
        QCOMPARE(bau.zeilen().size(), 7 + 6 + 5 + 5);
    }

    void logfile_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("rechner");
        QTest::addColumn<bool>("ereignis");
        QTest::addColumn<bool>("usernameSetzen");
        QTest::addColumn<int>("zeilen");
        // The counts add up: the user log takes 17 lines, the computer log 17 and the event log 3,
        // so 68 - 17 - 17 - 3 leaves the 31 of "nichts".
        QTest::newRow("alles") << true << true << true << false << 68;
        QTest::newRow("ohne User") << false << true << true << false << 51;
        QTest::newRow("ohne Rechner") << true << false << true << false << 51;
        QTest::newRow("ohne Ereignis") << true << true << false << false << 65;
        QTest::newRow("nichts") << false << false << false << false << 31;
        QTest::newRow("Username selbst") << true << true << true << true << 69;
        // The additional line that sets Username belongs to the user log, so without that log the
        // switch has no effect and the count stays at 51.
        QTest::newRow("Username ohne User") << false << true << true << true << 51;
    }

    void logfile()
    {
        QFETCH(bool, user);
        QFETCH(bool, rechner);
        QFETCH(bool, ereignis);
        QFETCH(bool, usernameSetzen);
        QFETCH(int, zeilen);
        Logeinstellungen e;
        // The folder must end with a backslash, because the file names of the user and computer
        // logs are appended to it directly.
        e.ordner = QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\");
        e.zentral = e.ordner + QStringLiteral("userlog.txt");
        e.userlog = user;
        e.rechnerlog = rechner;
        e.ereignislog = ereignis;
        e.usernameSetzen = usernameSetzen;
        const QStringList z = LogfileAbschnitt(e);
        QCOMPARE(z.size(), zeilen);
        for (const QString& zeile : z) {
            // AbschnittSetzen refuses a section with an empty entry, so spacer lines have to hold
            // blanks.
            QVERIFY2(!zeile.isEmpty(), "leere Zeile");
            const VbsZeile v = VbsLesen(zeile);
            QVERIFY2(v.ok, qPrintable(zeile));
        }
        QCOMPARE(z[0].size(), 98);
        QVERIFY(z[0].startsWith(QStringLiteral("' ##### LOGFILE führen ###")));
        // The script pads the name to 25 characters at run time, so that the columns of the log
        // line up.
        QCOMPARE(z[4],
                 QStringLiteral(
                     "strUsername = wshNetwork.Username & String(25 - LEN(wshNetwork.Username),\" \")"));
        QCOMPARE(z[8],
                 QStringLiteral("strLogLine = strDateTime & vbTab & strUsername & vbTab  & strComputerName & "
                                "vbTab & strDomainName"));
        // The column heads are written only when the central log does not exist yet.
        QCOMPARE(z[10],
                 QStringLiteral("If Not fs.FileExists(\"\\\\DC01\\Kavrilon$\\Logs\\userlog.txt\") Then"));
        QCOMPARE(z[12], QStringLiteral("   LoginskriptFile.Writeline \"") + QString(101, u'#') + u'"');
        QCOMPARE(z[15], QStringLiteral(
                            "   LoginskriptFile.Writeline \"Datum       Uhrzeit\" & vbTab & \"Loginname      "
                            "         \" & vbTab & \"Rechnername             \" & vbTab & \"Domäne\""));
        // Mode 8 opens the file for appending, and True creates it if it is missing.
        QCOMPARE(
            z[23],
            QStringLiteral(
                "Set LoginskriptFile = fs.openTextFile(\"\\\\DC01\\Kavrilon$\\Logs\\userlog.txt\",8, True)"));
        QCOMPARE(z[zeilen - 2].size(), 97);
        QVERIFY(z[zeilen - 2].startsWith(QStringLiteral("' ----- Ende Logfile führen ---")));
        QCOMPARE(z.contains(QStringLiteral("Username = winNTInfo.Username")), user && usernameSetzen);
        // The placeholder stays in the script and is replaced there at logon, since the user is
        // not known when the script is generated.
        QCOMPARE(z.contains(QStringLiteral(
                     "strLoginskriptfile = Replace(\"\\\\DC01\\Kavrilon$\\Logs\\USERLOG_%username%"
                     ".txt\", \"%username%\", Username)")),
                 user);
        QCOMPARE(
            z.contains(QStringLiteral("strLoginskriptfile = Replace(\"\\\\DC01\\Kavrilon$\\Logs\\RECHNERLOG_%"
                                      "computername%.txt\", \"%computername%\", wshNetwork.ComputerName)")),
            rechner);
        QCOMPARE(z.contains(QStringLiteral("wshShell.LogEvent 4, strLogLine")), ereignis);
        // The fourth line from the end tells the two cases apart: the rule closing the event log,
        // or a mere spacer. In the second list the end line is compared with itself and only holds
        // its place; its text is checked above.
        if (ereignis)
            QCOMPARE(z[zeilen - 4], QStringLiteral("'") + QString(55, u'-') + QStringLiteral("  "));
        else
            QCOMPARE(z.mid(zeilen - 4), (QStringList{"  ", "  ", z[zeilen - 2], "  "}));
    }

    void usernameGesetzt()
    {
        QVERIFY(!UsernameGesetzt());
        AbschnittAusschalten(1);
        QVERIFY(!UsernameGesetzt());
        // The assignment stands behind a comment line, so the search must not stop at the first
        // line of the section.
        AbschnittSetzen(2, {QStringLiteral("' x"), QStringLiteral("Username = winNTInfo.Username")});
        QVERIFY(UsernameGesetzt());
    }

    void zentrallogKopf()
    {
        const QStringList k = ZentrallogKopf(QDateTime(QDate(2024, 9, 2), QTime(7, 45, 12)));
        // This goes into the log itself, not into a script section, so the empty fourth line is
        // allowed and the tabs are real characters.
        QCOMPARE(
            k, (QStringList{QString(101, u'#'), "  KAVRILON LOGFILE angelegt am 02.09.2024 07:45:12",
                            QString(101, u'#'), QString(),
                            "Datum      Uhrzeit\tLoginname               \tRechnername             \tDomäne",
                            QString(101, u'-')}));
    }

    void umgebung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Standard") << "\\\\%LOGONSERVER%\\Kavrilon$\\Logs\\"
                                  << "\\\\DC01\\Kavrilon$\\Logs\\";
        // Without leading backslashes in the text the result still begins with two, and in the row
        // above the two already there are not doubled. The name is matched regardless of case.
        QTest::newRow("klein") << "%logonserver%\\Logs"
                               << "\\\\DC01\\Logs";
        QTest::newRow("Umgebung") << "\\\\SRV\\%KAV_TEST_ORDNER%\\"
                                  << "\\\\SRV\\Protokolle\\";
        // Unknown names and a single percent sign stay as typed.
        QTest::newRow("unbekannt") << "\\\\SRV\\%GIBTSNICHT_X%\\%"
                                   << "\\\\SRV\\%GIBTSNICHT_X%\\%";
        // The percent sign that closes an unknown name may open the next one. The search therefore
        // goes on at that sign, not behind it, and still finds KAV_TEST_ORDNER.
        QTest::newRow("unbekannt dann bekannt") << "%GIBTSNICHT_X%KAV_TEST_ORDNER%"
                                                << "%GIBTSNICHT_XProtokolle";
        QTest::newRow("leer") << "%%x"
                              << "%%x";
    }

    void umgebung()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        qputenv("KAV_TEST_ORDNER", "Protokolle");
        QCOMPARE(LogordnerErweitern(text), ergebnis);
    }

    void mitteilung()
    {
        const QStringList z =
            MitteilungAbschnitt(QStringLiteral("Willkommen"), 64, QStringLiteral("Wichtiger Hinweis"));
        QCOMPARE(z.size(), 7);
        QCOMPARE(z[0].size(), 98);
        QCOMPARE(z[2].size(), 98);
        QCOMPARE(z[6].size(), 98);
        QCOMPARE(z[4], QStringLiteral("MsgBox \"Willkommen\", 64, \"Wichtiger Hinweis\""));
        // The text before the rule has 30 characters, and 68 more give the common width of 98.
        QCOMPARE(z[6], QStringLiteral("' ##### ENDE LOGFILE KAVRILON ") + QString(68, u'#'));
        // No icon: nothing between the two commas.
        QCOMPARE(MitteilungAbschnitt(QString(), 0, QString())[4], QStringLiteral("MsgBox \"\", , \"\""));
    }

    void feindlicheWerte_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("anfuehrung") << Hostil1;
        QTest::newRow("crlf") << Hostil2;
        QTest::newRow("einschleusen") << Hostil3;
        QTest::newRow("umlaut") << QStringLiteral("Übung für Schüler");
        // "Ş" and "ı" are missing from Windows-1252, so this row takes the round trip at the end
        // through UTF-16.
        QTest::newRow("nicht ANSI") << QStringLiteral("Şule Yılmaz");
    }

    // Every line one statement or comment; every string reads back as typed.
    void feindlicheWerte()
    {
        QFETCH(QString, wert);
        const QStringList m = MitteilungAbschnitt(wert, 48, wert);
        const VbsZeile msg = VbsLesen(m[4]);
        QVERIFY(msg.ok);
        // The skeleton must be the same for every value. Had a value broken out of its literal,
        // its remains would show up here beside the S.
        QCOMPARE(msg.gerippe, QStringLiteral("MsgBox S, 48, S"));
        QCOMPARE(msg.werte, (QStringList{wert, wert}));

        const QStringList v =
            VerknuepfungenAbschnitt({{wert, wert, QStringLiteral("Programm"), wert, wert}}).zeilen();
        QCOMPARE(v.size(), 7 + 6);
        QVERIFY(v[4].startsWith(QLatin1String("' ")));
        // The name also stands in the remark above the shortcut, where it is flattened instead of
        // escaped; it need not read back as typed, but it must stay on its line.
        QVERIFY(!v[4].contains(u'\r') && !v[4].contains(u'\n'));
        const VbsZeile k = VbsLesen(v[5]);
        QVERIFY(k.ok);
        QCOMPARE(k.gerippe,
                 QStringLiteral("Set objShortCut = wshShell.CreateShortcut(wshshell.SpecialFolders(S) & S)"));
        QCOMPARE(k.werte, (QStringList{wert, u'\\' + wert + QStringLiteral(".lnk")}));
        // Behind the four head lines the block starts at index 4, so 6 is the target and 7 the
        // icon.
        for (int i : {6, 7}) {
            const VbsZeile z = VbsLesen(v[i]);
            QVERIFY(z.ok);
            QCOMPARE(z.werte, QStringList{wert});
        }

        Logeinstellungen e;
        e.ordner = QStringLiteral("\\\\DC01\\") + wert + u'\\';
        e.zentral = e.ordner + wert;
        const QStringList l = LogfileAbschnitt(e);
        // The switches are left at their defaults, and 68 lines mean all three logs on and
        // Username not set by the script.
        QCOMPARE(l.size(), 68);
        for (const QString& zeile : l)
            QVERIFY2(VbsLesen(zeile).ok, qPrintable(zeile));
        QCOMPARE(VbsLesen(zeileMit(l, QStringLiteral("If Not fs.FileExists("))).werte,
                 QStringList{e.zentral});
        // The user and the computer log both have a line with this beginning; the user log comes
        // first. Its third argument is a variable, so only two strings are read.
        QCOMPARE(
            VbsLesen(zeileMit(l, QStringLiteral("strLoginskriptfile = Replace("))).werte,
            (QStringList{e.ordner + QStringLiteral("USERLOG_%username%.txt"), QStringLiteral("%username%")}));

        // Through the file: still one line each.
        bool ok = false;
        // The three sections together are 7 + 13 + 68 = 88 lines. A line break that slipped
        // through from a value would split one of them and make the lists differ.
        const QStringList gelesen = SkriptdateiLesen(SkriptKodieren(m + v + l), &ok);
        QVERIFY(ok);
        QCOMPARE(gelesen, m + v + l);
    }
};

// No window is needed, so the test runs on a QCoreApplication without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSkriptzeilen)
#include "tst_skriptzeilen.moc"
