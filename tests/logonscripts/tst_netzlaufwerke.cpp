// Section 1 of the logon script: drive mappings, always or under a
// condition, and values that must read back as typed.
#include "hlp_vbs.h"

#include "logonscripts/netzlaufwerke.h"
#include "logonscripts/skriptzeilen.h"

#include <QTest>

namespace {

// Quotes must be escaped inside a VBScript string literal, or the literal ends early.
const QString Hostil1 = QStringLiteral("Er sagte \"Hallo\"");
// A raw line break would split one statement into two script lines.
const QString Hostil2 = QStringLiteral("Zeile 1\r\nZeile 2");
// Without escaping, the first quote would end the literal and the rest would be read as code
// joined to it.
const QString Hostil3 = QStringLiteral("\" & CreateObject(\"WScript.Shell\").Run(\"cmd\") & \"");

const QString Abfrage6 = QStringLiteral(
    "cmd.CommandText = \"<LDAP://\" & GetObject(\"LDAP://rootdse\").Get(\"defaultnamingcontext\") & "
    "\">;(&(objectcategory=person)(objectclass=user)(samaccountName=\" & UserName & "
    "\"));*;subtree\"");

} // namespace

// Checks the builder by comparing its lines with expected VBScript text. The _data slots fill the
// tables for the slots of the same name, and each row is its own run. The later tests cover the
// head line, the helpers for drive letters and shares, and finally difficult values, which are
// parsed back instead of being compared as text.
class TestNetzlaufwerke : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a section stored by one does not carry over into
    // the next.
    void init() { LoginskriptZuruecksetzen(); }

    // The example of one unconditional row, byte for byte.
    void beispielVierzehnZeilen()
    {
        // The last argument asks for a RemoveNetworkDrive line ahead of each mapping.
        const QStringList z = NetzlaufwerkeAbschnitt(
                                  {{QStringLiteral("H:"), QStringLiteral("\\\\FS1\\Daten"), QString()}}, true)
                                  .zeilen();
        // Literals without a comma between them form one line. Indexes 0 to 6 open the section, 7
        // to 10 belong to the row and 11 to 13 close it; the checks below rely on these positions.
        const QStringList erwartet{
            "' ##### NETZLAUFWERKE verbinden "
            "##################################################################",
            "' # ->  Lokale Laufwerksbuchstaben werden mit Freigaben auf Server verknüpft",
            "' "
            "###############################################################################################"
            "#",
            "  ",
            "Computername = wshNetwork.Computername",
            "Domainname = winNTInfo.DomainName",
            "Username = winNTInfo.Username",
            "'----> Verknüpfung auf H: \\\\FS1\\Daten -------------------------------------",
            "wshNetwork.RemoveNetworkDrive \"H:\"",
            "wshNetwork.MapNetworkDrive \"H:\", \"\\\\FS1\\Daten\"",
            "   ",
            "  ",
            "' ----- Ende Netzlaufwerke verbinden "
            "-------------------------------------------------------------",
            "  ",
        };
        QCOMPARE(z, erwartet);
        // The text "'----> Verknüpfung auf " has 23 characters, the drive and path 14, plus one
        // blank; 37 dashes fill it up to 75.
        QCOMPARE(z[7].size(), 75);

        // An empty list: opening and closing lines only.
        QCOMPARE(NetzlaufwerkeAbschnitt({}, true).zeilen(), erwartet.mid(0, 7) + erwartet.mid(11));

        // Through the table into section 1.
        QVERIFY(AbschnittUebernehmen(1, NetzlaufwerkeAbschnitt({{"H:", "\\\\FS1\\Daten", ""}}, true)));
        // Section 1 must hold the same lines as the builder's result, with nothing added or lost
        // on the way.
        QCOMPARE(Abschnitt(1), erwartet);
    }

    // Each row gives a condition, the remove switch and the complete block expected for drive K:.
    // The column names must match the QFETCH names in bedingungen.
    void bedingungen_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<QStringList>("block");

        // Kept without indent, because the depth depends on the condition: none without one, three
        // blanks inside a single If, six inside the two nested Ifs of the OU block.
        const QString rem = QStringLiteral("wshNetwork.RemoveNetworkDrive \"K:\"");
        const QString map = QStringLiteral("wshNetwork.MapNetworkDrive \"K:\", \"\\\\FS01\\Klassen\"");
        // The conditional opening has 32 characters, the drive and path 17, plus one blank: 50,
        // which leaves 25 dashes up to 75.
        const QString kopf =
            QStringLiteral("'----> Bedingte Verknüpfung auf K: \\\\FS01\\Klassen ") + QString(25, u'-');

        // The text after "Gruppe = " goes into the WinNT path as "/Lehrer,group", and the mapping
        // runs only if IsMember confirms the user.
        QTest::newRow("gruppe")
            << QStringLiteral("Gruppe = Lehrer") << true
            << QStringList{kopf,
                           "Set oGroup = GetObject(\"WinNT://\" & Domainname & \"/Lehrer,group\")",
                           "If oGroup.IsMember(\"WinNT://\" & Domainname & \"/\" & Username) Then",
                           "   " + rem,
                           "   " + map,
                           "End If",
                           "   "};
        QTest::newRow("rechnername") << QStringLiteral("Rechnername enthält = R12-") << true
                                     << QStringList{kopf,        "If InStr(ComputerName, \"R12-\") <> 0 Then",
                                                    "   " + rem, "   " + map,
                                                    "End If",    "   "};
        // With the switch off only the remove line drops out; the If around the mapping stays.
        QTest::newRow("rechnername ohne loeschen")
            << QStringLiteral("Rechnername enthält = R12-") << false
            << QStringList{kopf, "If InStr(ComputerName, \"R12-\") <> 0 Then", "   " + map, "End If", "   "};
        // Index 10 is the comparison with the parent OU. The placeholder rows below replace just
        // that line, so an insertion above it would shift the index.
        QStringList ou{kopf,
                       "Set conn = CreateObject(\"ADODB.Connection\")",
                       "Set cmd = CreateObject(\"ADODB.Command\")",
                       "conn.Provider = \"adsdsoobject\"",
                       "conn.Open \"active directory provider\"",
                       "cmd.ActiveConnection = conn",
                       Abfrage6,
                       "Set rs = cmd.Execute",
                       "Set oComp = GetObject(rs.Fields(\"ADsPath\"))",
                       "If rs.RecordCount > 0 then",
                       "   If UCASE(oComp.Parent) = \"LDAP://OU=5A,OU=SCHUELER,DC=SCHULE,DC=LOCAL\" Then",
                       "      " + rem,
                       "      " + map,
                       "   End If",
                       "End If",
                       "   "};
        // The row stores its own copy of the list, so changing ou[10] afterwards leaves it as it
        // is.
        QTest::newRow("ou") << QStringLiteral("OU = LDAP://OU=5A,OU=SCHUELER,DC=SCHULE,DC=LOCAL") << true
                            << ou;
        // The class placeholder takes the ordinary OU block, nothing more.
        ou[10] = "   If UCASE(oComp.Parent) = \"%KLASSE%\" Then";
        QTest::newRow("klasse") << QStringLiteral("OU = %KLASSE%") << true << ou;
        // The value is written as typed and not upper-cased by the builder, so "%Klasse%" and
        // "%KLASSE%" give different lines.
        ou[10] = "   If UCASE(oComp.Parent) = \"%Klasse%\" Then";
        QTest::newRow("klasse wie getippt") << QStringLiteral("OU = %Klasse%") << true << ou;
        // An unknown prefix: head line and blank line, no statements.
        QTest::newRow("unbekannt") << QStringLiteral("Raum = 12") << true << QStringList{kopf, "   "};
        // Blanks only count as no condition.
        QTest::newRow("blank") << QStringLiteral("   ") << true
                               << QStringList{"'----> Verknüpfung auf K: \\\\FS01\\Klassen " +
                                                  QString(34, u'-'),
                                              rem, map, "   "};
    }

    // Builds one row with the condition under test, compares its block line by line and then
    // checks that the Ifs of the whole section balance.
    void bedingungen()
    {
        QFETCH(QString, bedingung);
        QFETCH(bool, loeschen);
        QFETCH(QStringList, block);
        const Abschnittsbau bau = NetzlaufwerkeAbschnitt(
            {{QStringLiteral("K:"), QStringLiteral("\\\\FS01\\Klassen"), bedingung}}, loeschen);
        QCOMPARE(bau.bloecke.size(), 1);
        QCOMPARE(bau.bloecke[0], block);
        // Holds for both kinds of head line: 50 characters and 25 dashes with a condition, 41 and
        // 34 without.
        QCOMPARE(bau.bloecke[0][0].size(), 75);
        // Every "If" is closed exactly once.
        int offen = 0;
        for (const QString& z : bau.zeilen()) {
            const QString t = z.trimmed();
            // The end is compared without regard to case, because the OU block writes "then" in
            // small letters in its outer If. That block takes the counter through 0, 1, 2, 1, 0.
            if (t.startsWith(QLatin1String("If ")) && t.endsWith(QLatin1String(" Then"), Qt::CaseInsensitive))
                ++offen;
            if (t == QLatin1String("End If"))
                --offen;
            // Catches an End If that comes before its If, which the final count of 0 alone would
            // let through.
            QVERIFY(offen >= 0);
        }
        QCOMPARE(offen, 0);
    }

    // Covers the edges of the 75-character head line: exactly full, too long, and a path with a
    // line break.
    void kopfzeilen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bedingt");
        QTest::addColumn<QString>("zeile");
        // 23 characters of opening, 51 of name and one blank make exactly 75, so no dash is left.
        // The conditional opening is 9 longer and brings the same name to 84.
        const QString lang51 = QStringLiteral("Z: \\\\") + QString(46, u'S');
        const QString lang60 = QStringLiteral("Z: \\\\") + QString(55, u'S');
        QTest::newRow("genau passend") << lang51 << false << "'----> Verknüpfung auf " + lang51 + ' ';
        QTest::newRow("zu lang") << lang60 << false << "'----> Verknüpfung auf " + lang60 + ' ';
        QTest::newRow("bedingt zu lang")
            << lang51 << true << "'----> Bedingte Verknüpfung auf " + lang51 + ' ';
        // Carriage return and line feed each become one blank, so the length stays the same: 23 +
        // 12 + 1 = 36, and 39 dashes follow.
        QTest::newRow("zeilenumbruch") << QStringLiteral("H: \\\\FS\\a\r\nb") << false
                                       << "'----> Verknüpfung auf H: \\\\FS\\a  b " + QString(39, u'-');
    }

    // A name too long for any dash keeps its line, without dashes.
    void kopfzeilen()
    {
        QFETCH(QString, name);
        QFETCH(bool, bedingt);
        QFETCH(QString, zeile);
        QCOMPARE(BedingteKopfzeile(name, bedingt), zeile);
    }

    // The drive list never offers a letter twice or one a row uses.
    void freieLaufwerke()
    {
        const QStringList alle = FreieLaufwerke({});
        // The letters D to Z; A, B and C are not offered.
        QCOMPARE(alle.size(), 23);
        QCOMPARE(alle.first(), QStringLiteral("D:"));
        QCOMPARE(alle.last(), QStringLiteral("Z:"));
        // The small "z:" checks that used letters are matched regardless of case: 23 less H: and
        // Z: leaves 21.
        const QStringList frei =
            FreieLaufwerke({{"H:", "\\\\FS01\\Daten", ""}, {"z:", "\\\\FS01\\Tausch", ""}});
        QCOMPARE(frei.size(), 21);
        QVERIFY(!frei.contains(QStringLiteral("H:")) && !frei.contains(QStringLiteral("Z:")));
        // removeDuplicates changes the list it is called on and returns how many entries it took
        // out, hence the copy of the constant list.
        QCOMPARE(QStringList(frei).removeDuplicates(), 0);
    }

    // An empty expected share means that nothing goes back to the list.
    void freigabeZurueck_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("freigabe");
        QTest::newRow("eigener server") << "\\\\FS01\\Daten"
                                        << "FS01"
                                        << "Daten";
        // Server names match regardless of case, and the share keeps its spelling.
        QTest::newRow("gross klein") << "\\\\fs01\\Daten"
                                     << "FS01"
                                     << "Daten";
        QTest::newRow("anderer server") << "\\\\DC01\\Netlogon"
                                        << "FS01" << QString();
        // With no server chosen there is no list the share could return to.
        QTest::newRow("kein server") << "\\\\FS01\\Daten"
                                     << "" << QString();
        // A value without the leading backslashes has no server part to compare.
        QTest::newRow("kaputt") << "Daten"
                                << "FS01" << QString();
    }

    // A removed row's share goes back only to the list of its own server.
    void freigabeZurueck()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, server);
        QFETCH(QString, freigabe);
        QCOMPARE(FreigabeZurueck(pfad, server), freigabe);
    }

    // Each value runs alone through all the places where typed text enters the script.
    void feindlicheWerte_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("anfuehrung") << Hostil1;
        QTest::newRow("crlf") << Hostil2;
        QTest::newRow("einschleusen") << Hostil3;
    }

    // Share, group, computer-name part and OU read back as typed; every line
    // stays one statement.
    void feindlicheWerte()
    {
        QFETCH(QString, wert);
        // The value sits in the share name as well as in the condition, so each block carries it
        // in both.
        const QString pfad = QStringLiteral("\\\\FS01\\") + wert;
        // One row for each kind of condition, so blocks 0, 1 and 2 are group, computer name and
        // OU.
        const Abschnittsbau bau = NetzlaufwerkeAbschnitt(
            {
                {QStringLiteral("G:"), pfad, BedingungGruppe + wert},
                {QStringLiteral("R:"), pfad, BedingungRechnername + wert},
                {QStringLiteral("O:"), pfad, BedingungOU + wert},
            },
            true);
        // Each generated line must parse by itself, including those built from the value with the
        // line break.
        for (const QString& z : bau.zeilen()) {
            QVERIFY2(VbsLesen(z).ok, qPrintable(z));
            QVERIFY(!z.contains(u'\r') && !z.contains(u'\n'));
        }
        // The skeleton shows S where a string literal stood, and werte lists the contents in
        // order. The expected skeleton is the same for all three values, so none of them may add a
        // piece of code. For the first one the second literal reads back as: /Er sagte
        // "Hallo",group.
        const VbsZeile gruppe = VbsLesen(bau.bloecke[0][1]);
        QCOMPARE(gruppe.gerippe, QStringLiteral("Set oGroup = GetObject(S & Domainname & S)"));
        QCOMPARE(gruppe.werte, (QStringList{"WinNT://", "/" + wert + ",group"}));
        // In the group block the lines are head, Set, If, remove and map, so the mapping has index
        // 4.
        const VbsZeile map = VbsLesen(bau.bloecke[0][4]);
        QCOMPARE(map.gerippe, QStringLiteral("   wshNetwork.MapNetworkDrive S, S"));
        QCOMPARE(map.werte, (QStringList{"G:", pfad}));
        const VbsZeile rechner = VbsLesen(bau.bloecke[1][1]);
        QCOMPARE(rechner.gerippe, QStringLiteral("If InStr(ComputerName, S) <> 0 Then"));
        QCOMPARE(rechner.werte, QStringList{wert});
        // The same parent comparison at index 10 as in the OU block of bedingungen_data.
        const VbsZeile ou = VbsLesen(bau.bloecke[2][10]);
        QCOMPARE(ou.gerippe, QStringLiteral("   If UCASE(oComp.Parent) = S Then"));
        QCOMPARE(ou.werte, QStringList{wert});

        // Starts as false, so the final check passes only if the reader reports success itself.
        bool ok = false;
        // Encodes the lines as a script file and reads them back; quotes, umlauts and blank lines
        // must come through unchanged.
        QCOMPARE(SkriptdateiLesen(SkriptKodieren(bau.zeilen()), &ok), bau.zeilen());
        QVERIFY(ok);
    }
};

QTEST_GUILESS_MAIN(TestNetzlaufwerke)
#include "tst_netzlaufwerke.moc"
