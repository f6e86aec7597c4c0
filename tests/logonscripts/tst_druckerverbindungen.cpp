// Section 2 of the logon script: printer connections, always or under a
// condition, the default printer, and values that must read back as typed.
#include "hlp_vbs.h"

#include "logonscripts/druckerverbindungen.h"
#include "logonscripts/netzlaufwerke.h"
#include "logonscripts/skriptzeilen.h"

#include <QTest>

namespace {

// This path has 16 characters. kopf works out its hyphens from that length, so a longer or shorter
// path here keeps the head lines at 75 columns.
const QString P = QStringLiteral("\\\\FS01\\R12-Laser");
const QString Verbinden = QStringLiteral("wshNetwork.AddWindowsPrinterConnection \"\\\\FS01\\R12-Laser\"");
const QString Standard = QStringLiteral("wshNetwork.SetDefaultPrinter \"\\\\FS01\\R12-Laser\"");

// A head line is filled up to 75 columns: 23 characters of text, 16 of path, one blank and 51 - 16
// = 35 hyphens without a condition, or 32 + 16 + 1 + 26 with one. Beyond 51 or 42 characters of
// path the count would turn negative; langerPfad spells out its own head lines for that case.
QString kopf(bool bedingt)
{
    return (bedingt ? QStringLiteral("'----> Bedingte Verknüpfung auf ")
                    : QStringLiteral("'----> Verknüpfung auf ")) +
           P + u' ' + QString((bedingt ? 42 : 51) - int(P.size()), u'-');
}

// Nine script lines that look the computer up in the directory. The two literals of CommandText
// have no comma between them and form one line. The last line opens an If that stays open here, so
// whoever appends to the list must also add its End If.
QStringList rechnerAbfrage()
{
    return {
        "Set conn = CreateObject(\"ADODB.Connection\")",
        "Set cmd = CreateObject(\"ADODB.Command\")",
        "conn.Provider = \"adsdsoobject\"",
        "conn.Open \"active directory provider\"",
        "cmd.ActiveConnection = conn",
        "cmd.CommandText = \"<LDAP://\" & GetObject(\"LDAP://rootdse\").Get(\"defaultnamingcontext\") & "
        "\">;(&(objectcategory=computer)(objectclass=computer)(cn=\" & ComputerName & \"));*;subtree\"",
        "Set rs = cmd.Execute",
        "Set oComp = GetObject(rs.Fields(\"ADsPath\"))",
        "If rs.RecordCount > 0 then",
    };
}

} // namespace

class TestDruckerverbindungen : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before every data row, so no row
    // starts with what the row before it left in the script state.
    void init() { LoginskriptZuruecksetzen(); }

    // Head and tail of the section around one unconditional default printer.
    void kopfUndFuss()
    {
        const QStringList z = DruckerAbschnitt({{P, DruckerStandard, QString()}}).zeilen();
        // Sixteen lines: nine of head (index 0 to 8), four for the printer (9 to 12) and three of
        // tail (13 to 15). Neighbouring literals without a comma make one entry; a comma slipped
        // in there would shift the indexes used below.
        const QStringList erwartet{
            "  ",
            "' ##### NETZDRUCKER verbinden "
            "####################################################################",
            "' # ->  Freigegebene Drucker werden lokal verknüpft",
            "' "
            "###############################################################################################"
            "#",
            "  ",
            "Computername = wshNetwork.Computername",
            "Domainname = winNTInfo.DomainName",
            "Username = winNTInfo.Username",
            "  ",
            kopf(false),
            Verbinden,
            Standard,
            "   ",
            "  ",
            "' ----- Ende Netzdrucker verbinden "
            "--------------------------------------------------------------",
            "  ",
        };
        QCOMPARE(z, erwartet);
        // The widths are checked as plain numbers as well, so a rule line mistyped in the list
        // above and in the generator alike would still be noticed. Index 9 is the printer's head
        // line with 23 + 16 + 1 + 35 = 75 characters.
        QCOMPARE(z[1].size(), 98);
        QCOMPARE(z[3].size(), 98);
        QCOMPARE(z[9].size(), 75);
        QCOMPARE(z[14].size(), 97);
        // An empty list: the nine head lines and the three tail lines.
        QCOMPARE(DruckerAbschnitt({}).zeilen(), erwartet.mid(0, 9) + erwartet.mid(13));
    }

    void arten_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QStringList>("block");
        // Inside a group or computer-name condition the commands are indented by four blanks; the
        // OU block further down has two nested Ifs and uses seven.
        const QString v4 = "    " + Verbinden;
        const QString s4 = "    " + Standard;
        QTest::newRow("ohne") << QString() << false << QStringList{kopf(false), Verbinden, "   "};
        QTest::newRow("gruppe")
            << "Gruppe = LEHRER" << true
            << QStringList{kopf(true),
                           "Set oGroup = GetObject(\"WinNT://\" & Domainname & \"/LEHRER,group\")",
                           "If oGroup.IsMember(\"WinNT://\" & Domainname & \"/\" & Username) Then",
                           v4,
                           s4,
                           "End If",
                           "   "};
        QTest::newRow("rechnername") << "Rechnername enthält = R12-" << false
                                     << QStringList{kopf(true), "If InStr(ComputerName, \"R12-\") <> 0 Then",
                                                    v4, "End If", "   "};
        // One head line, nine lines of query, the inner If with its two commands and End If, the
        // outer End If and the blank line: 16 lines with a default printer, 15 without.
        QStringList ou = QStringList{kopf(true)} + rechnerAbfrage();
        ou << "   If UCASE(oComp.Parent) = \"LDAP://OU=R12,OU=RECHNER,DC=SCHULE,DC=LOCAL\" Then"
           << "       " + Verbinden << "       " + Standard << "   End If"
           << "End If"
           << "   ";
        QTest::newRow("ou") << "OU = LDAP://OU=R12,OU=RECHNER,DC=SCHULE,DC=LOCAL" << true << ou;
        // Blanks only: "Bedingte" in the comment, the connection without condition.
        QTest::newRow("blank") << "   " << false << QStringList{kopf(true), Verbinden, "   "};
        // No known prefix: the comment and the blank line only.
        QTest::newRow("unbekannt") << "Raum = 12" << true << QStringList{kopf(true), "   "};
        // The prefix is matched with its case: "gruppe" is not "Gruppe", so this row gets the same
        // two lines as an unknown condition and the printer is not connected at all.
        QTest::newRow("klein geschrieben") << "gruppe = Lehrer" << false << QStringList{kopf(true), "   "};
    }

    // The block of each kind; 3, 6, 5 and 15 lines, one more for a default printer.
    void arten()
    {
        QFETCH(QString, bedingung);
        QFETCH(bool, standard);
        QFETCH(QStringList, block);
        const Abschnittsbau bau = DruckerAbschnitt({{P, standard ? DruckerStandard : QString(), bedingung}});
        QCOMPARE(bau.bloecke.size(), 1);
        QCOMPARE(bau.bloecke[0], block);
        // Counts the Ifs still open. For the OU row it goes 1, 2, 1, 0; an End If too many would
        // show as a negative count, a missing one as a rest after the loop.
        int offen = 0;
        for (const QString& z : bau.zeilen()) {
            const QString t = z.trimmed();
            // The case of "Then" is ignored because the directory query writes "then" in small
            // letters. Without that its If would be missed and its End If would push the count
            // below zero.
            if (t.startsWith(QLatin1String("If ")) && t.endsWith(QLatin1String(" Then"), Qt::CaseInsensitive))
                ++offen;
            if (t == QLatin1String("End If"))
                --offen;
            QVERIFY(offen >= 0);
        }
        QCOMPARE(offen, 0);
    }

    // Two unconditional default printers: both set, in list order.
    void zweiStandarddrucker()
    {
        const QString q = QStringLiteral("\\\\FS01\\Farblaser");
        const QStringList z =
            DruckerAbschnitt({{P, DruckerStandard, QString()}, {q, DruckerStandard, QString()}}).zeilen();
        const QStringList standard = z.filter(QStringLiteral("SetDefaultPrinter"));
        QCOMPARE(standard, (QStringList{Standard, "wshNetwork.SetDefaultPrinter \"" + q + "\""}));
        // Nine head and three tail lines, then four lines for each of the two printers: head line,
        // connection, default printer and blank line.
        QCOMPARE(z.size(), 12 + 4 + 4);
    }

    // A path too long for any hyphen keeps its comment line without them.
    void langerPfad()
    {
        // The server part with its backslashes has 25 characters, so 35 letters K make 60. That is
        // more than 51 and 42, which leaves no room for hyphens in either kind of head line; the
        // blank after the path must still be there.
        const QString lang = QStringLiteral("\\\\DRUCKSERVER-VERWALTUNG\\") + QString(60 - 25, u'K');
        QCOMPARE(lang.size(), 60);
        const Abschnittsbau bau =
            DruckerAbschnitt({{lang, QString(), QString()}, {lang, QString(), QStringLiteral("Gruppe = A")}});
        QCOMPARE(bau.bloecke[0][0], "'----> Verknüpfung auf " + lang + ' ');
        QCOMPARE(bau.bloecke[1][0], "'----> Bedingte Verknüpfung auf " + lang + ' ');
        QCOMPARE(bau.bloecke[0][1], "wshNetwork.AddWindowsPrinterConnection \"" + lang + '"');
    }

    void feindlicheWerte_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("anfuehrung") << QStringLiteral("Er sagte \"Hallo\"");
        QTest::newRow("crlf") << QStringLiteral("Zeile 1\r\nZeile 2");
        QTest::newRow("einschleusen")
            << QStringLiteral("\" & CreateObject(\"WScript.Shell\").Run(\"cmd\") & \"");
    }

    // Printer, group, computer-name part and OU read back as typed.
    void feindlicheWerte()
    {
        QFETCH(QString, wert);
        const QString pfad = QStringLiteral("\\\\FS01\\") + wert;
        // The same value goes into the path and into each of the three kinds of condition, so it
        // passes through every place where the section writes typed text.
        const Abschnittsbau bau = DruckerAbschnitt({
            {pfad, DruckerStandard, BedingungGruppe + wert},
            {pfad, QString(), BedingungRechnername + wert},
            {pfad, QString(), BedingungOU + wert},
        });
        for (const QString& z : bau.zeilen()) {
            QVERIFY2(VbsLesen(z).ok, qPrintable(z));
            // The head line carries the path inside a script comment. A raw line break there would
            // end the comment and leave the rest of the path standing as a line of code.
            QVERIFY(!z.contains(u'\r') && !z.contains(u'\n'));
        }
        // Domainname stands between the two literals as a variable and is therefore not among the
        // values read back. The group name shares its literal with the slash and ",group".
        QCOMPARE(VbsLesen(bau.bloecke[0][1]).werte, (QStringList{"WinNT://", "/" + wert + ",group"}));
        QCOMPARE(VbsLesen(bau.bloecke[0][3]).werte, QStringList{pfad});
        QCOMPARE(VbsLesen(bau.bloecke[0][4]).werte, QStringList{pfad});
        QCOMPARE(VbsLesen(bau.bloecke[1][1]).werte, QStringList{wert});
        // Index 10 is the inner If of the OU block, after the head line and the nine lines of the
        // query.
        QCOMPARE(VbsLesen(bau.bloecke[2][10]).werte, QStringList{wert});
        bool ok = false;
        // The lines must also survive being encoded to file bytes and split again: a value that
        // added a line of its own would change the list.
        QCOMPARE(SkriptdateiLesen(SkriptKodieren(bau.zeilen()), &ok), bau.zeilen());
        QVERIFY(ok);
    }
};

// The section is built from plain lists without a window, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestDruckerverbindungen)
#include "tst_druckerverbindungen.moc"
