// Rules of creating one user without a window: working values, home
// directory value, display name, expiry, DNS name and quota bytes; the
// rights table, the folder behind a home path, terminal-server paths and the
// guard of the folders the run creates.
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/testsupport.h"
#include "users/einzeluserregeln.h"

#include <QDir>

#include <QTest>

// Checks the rules for creating one user by calling them directly and comparing with fixed
// expected values. Where several cases matter, the rows come from the _data slot of the same name.
// The rights table differs from the other rules: it is filled in the global Modul and may write to
// the debug log, so its test first prepares a program folder and the domain. Backslashes are
// doubled in the source, so four of them stand for the two that open a server path.
class TstEinzeluserRegeln : public QObject {
    Q_OBJECT

private slots:
    void homeWert_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("ohne Freigabe") << 0 << QStringLiteral("\\\\srv\\homes\\\\%Klasse%\\%username%\\")
                                       << QStringLiteral("5a") << QStringLiteral("\\\\srv\\homes\\5a\\max");
        // An empty class gives \\srv\homes\\max: the doubled backslash that arises from the empty
        // part is kept, unlike the one typed in the pattern above.
        QTest::newRow("leere Klasse") << 0 << QStringLiteral("\\\\srv\\homes\\%Klasse%\\%username%")
                                      << QString() << QStringLiteral("\\\\srv\\homes\\\\max");
        // For kind 1 the folders of the home do not count, just server and name: \\srv\max. Kind 2
        // below adds a $, which hides a share in Windows.
        QTest::newRow("Freigabe") << 1 << QStringLiteral("\\\\srv\\homes\\%Klasse%\\") << QStringLiteral("5a")
                                  << QStringLiteral("\\\\srv\\max");
        QTest::newRow("versteckt") << 2 << QStringLiteral("\\\\srv\\homes\\") << QStringLiteral("5a")
                                   << QStringLiteral("\\\\srv\\max$");
    }
    void homeWert()
    {
        QFETCH(int, art);
        QFETCH(QString, home);
        QFETCH(QString, klasse);
        QFETCH(QString, erwartet);
        // The server found here feeds the call below, so a row also covers the step from home path
        // to server.
        const QString server = EinzeluserHomeserver(home);
        QCOMPARE(server, QStringLiteral("srv"));
        QCOMPARE(EinzeluserHomeWert(EinzeluserFreigabe(art), server, QStringLiteral("max"), home, klasse,
                                    QStringLiteral("max")),
                 erwartet);
    }

    void homeserverOhneBackslash()
    {
        // With no backslash after the server, the rest of the text is the server name.
        QCOMPARE(EinzeluserHomeserver(QStringLiteral("\\\\srv")), QStringLiteral("srv"));
    }

    void containerKlasseEscaped()
    {
        // Comma and equals sign in the class are escaped, so 5a,OU=x stays the value of one OU;
        // unescaped it would add a second level to the path.
        QCOMPARE(EinzeluserContainerPfad(QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,DC=s,DC=l"),
                                         QStringLiteral("5a,OU=x")),
                 QStringLiteral("LDAP://OU=5a\\,OU\\=x,OU=Schueler,DC=s,DC=l"));
        QCOMPARE(EinzeluserContainerPfad(QStringLiteral("LDAP://OU=%OU%,DC=s"), QStringLiteral("7b")),
                 QStringLiteral("LDAP://OU=7b,DC=s"));
    }

    void profilpfad()
    {
        // %Username% is replaced but %USERNAME% stays as typed, so the spelling of the placeholder
        // counts here.
        QCOMPARE(EinzeluserProfilpfad(QStringLiteral("\\\\srv\\p\\%Klasse%\\%Username%\\%USERNAME%"),
                                      QStringLiteral("5a"), QStringLiteral("max")),
                 QStringLiteral("\\\\srv\\p\\5a\\max\\%USERNAME%"));
    }

    void anzeigename_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        // The call hands over no class, so this pattern yields no name and the login max takes its
        // place, as it does for an empty pattern.
        QTest::newRow("Klammern") << QStringLiteral("(%Klasse%)") << QStringLiteral("max");
        QTest::newRow("leer") << QString() << QStringLiteral("max");
        QTest::newRow("Namen") << QStringLiteral("%Nachname%, %Vorname%") << QStringLiteral("Meier, Max");
    }
    void anzeigename()
    {
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        QCOMPARE(EinzeluserAnzeigename(muster, QStringLiteral("Meier"), QStringLiteral("Max"), QStringLiteral("max")),
                 erwartet);
    }

    void ablauf()
    {
        // The day entered still counts in full: 31.07.2024 expires at midnight at the start of
        // 01.08.2024. A day that does not exist, such as 31.02.2024, is not rolled over into March
        // but gives an invalid date, like a word or an empty field.
        QCOMPARE(EinzeluserAblauf(QStringLiteral("31.07.2024")), QDateTime(QDate(2024, 8, 1), QTime(0, 0)));
        QVERIFY(!EinzeluserAblauf(QStringLiteral("31.02.2024")).isValid());
        QVERIFY(!EinzeluserAblauf(QStringLiteral("morgen")).isValid());
        QVERIFY(!EinzeluserAblauf(QString()).isValid());
    }

    void dnsName()
    {
        QCOMPARE(AdsDnsAusDn(QStringLiteral("DC=a,DC=b,DC=c")), QStringLiteral("a.b.c"));
    }

    void zeitstempel()
    {
        QCOMPARE(EinzeluserZeitstempel(QDateTime(QDate(2024, 3, 2), QTime(8, 5, 3))),
                 QStringLiteral("2024_03_02__08:05:03"));
    }

    void quotaBytes_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<double>("bytes");
        // The field counts units of 1024 x 1024 bytes: 500 x 1048576 = 524288000. The row 4096
        // gives 2^32, one more than an unsigned 32-bit number holds, and text that is no number
        // gives 0.
        QTest::newRow("500") << QStringLiteral("500") << 524288000.0;
        QTest::newRow("450") << QStringLiteral("450") << 471859200.0;
        QTest::newRow("4096") << QStringLiteral("4096") << 4294967296.0;
        QTest::newRow("keine Zahl") << QStringLiteral("viel") << 0.0;
    }
    void quotaBytes()
    {
        QFETCH(QString, feld);
        QFETCH(double, bytes);
        // QCOMPARE compares doubles with a small relative tolerance; against 0.0 this leaves no
        // room, so the row without a number needs an exact zero.
        QCOMPARE(EinzeluserQuotaBytes(feld), bytes);
    }

    void rechtetabelle_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("adminRecht");
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<QStringList>("erwartet"); // "trustee|right" from entry 1
        QTest::addColumn<int>("zuViele");
        const QString u = QStringLiteral("SCHULE\\max| /full ");
        QTest::newRow("nur der User") << false << QString() << QStringList() << QStringList{u} << 0;
        QStringList sieben, erwartet{u, QStringLiteral("SCHULE\\Administrator| /read ")};
        // Seven groups go in, but six are expected: user and Administrator take entries 1 and 2,
        // G1 to G6 fill 3 to 8, and G7 is dropped with one log message.
        for (int i = 1; i <= 7; ++i) {
            sieben << QStringLiteral("G%1\\Read").arg(i);
            if (i <= 6)
                erwartet << QStringLiteral("SCHULE\\G%1| /read ").arg(i);
        }
        QTest::newRow("Administrator und 7 Gruppen")
            << true << QStringLiteral(" /read ") << sieben << erwartet << 1;
        // An empty right for the Administrator falls back to /full.
        QTest::newRow("Administrator ohne eigenes Recht")
            << true << QString() << QStringList()
            << QStringList{u, QStringLiteral("SCHULE\\Administrator| /full ")} << 0;
        // The case of the words does not matter: Write and write both give /change. A group
        // without a right gets /read, an unknown word such as modify is passed on as it stands,
        // and a group named twice keeps two entries.
        QTest::newRow("Wörter in jeder Schreibung")
            << false << QString()
            << QStringList{QStringLiteral("Lehrer\\Write"),   QStringLiteral("Lehrer\\write"),
                           QStringLiteral("Eltern\\READ"),    QStringLiteral("Gast"),
                           QStringLiteral("Technik\\modify"), QStringLiteral("administratoren\\Full")}
            << QStringList{u,
                           QStringLiteral("SCHULE\\Lehrer| /change "),
                           QStringLiteral("SCHULE\\Lehrer| /change "),
                           QStringLiteral("SCHULE\\Eltern| /read "),
                           QStringLiteral("SCHULE\\Gast| /read "),
                           QStringLiteral("SCHULE\\Technik|modify"),
                           QStringLiteral("SCHULE\\administratoren| /full ")}
            << 0;
    }
    void rechtetabelle()
    {
        QFETCH(bool, admin);
        QFETCH(QString, adminRecht);
        QFETCH(QStringList, gruppen);
        QFETCH(QStringList, erwartet);
        QFETCH(int, zuViele);
        TestProgrammordner ordner;
        // The log folder is made before the fill, so that the message about surplus groups can be
        // counted afterwards.
        QDir().mkpath(ordner.datei(QStringLiteral("Logs/Debug")));
        Modul.Domaene = QStringLiteral("SCHULE");
        // A stale entry of an earlier fill is never read.
        Modul.ACLEintraege[9] = ACLEintrag{QStringLiteral("SCHULE\\Alt"), QStringLiteral(" /full ")};
        EinzeluserRechtetabelleFuellen(QStringLiteral("max"), QStringLiteral(" /full "), admin, adminRecht,
                                       gruppen);
        QStringList ist;
        for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
            ist << Modul.ACLEintraege[i].Trustee + QLatin1Char('|') + Modul.ACLEintraege[i].Recht;
        QCOMPARE(ist, erwartet);
        QCOMPARE(
            DebuglogText().count(QStringLiteral("Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge")),
            zuViele);
    }

    void lokalerOrdner_data()
    {
        QTest::addColumn<QString>("freigabe");
        QTest::addColumn<QString>("unterpfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Beispiel") << QStringLiteral("D:\\Homes") << QStringLiteral("\\5a\\max")
                                  << QStringLiteral("D:\\Homes\\5a\\max");
        QTest::newRow("Schrägstriche doppelt")
            << QStringLiteral("D:\\Homes\\") << QStringLiteral("\\5a\\\\max\\")
            << QStringLiteral("D:\\Homes\\5a\\max");
        // With no share path the subpath comes back alone, without a drive.
        QTest::newRow("Freigabe nicht lesbar")
            << QString() << QStringLiteral("\\5a\\max") << QStringLiteral("\\5a\\max");
    }
    void lokalerOrdner()
    {
        QFETCH(QString, freigabe);
        QFETCH(QString, unterpfad);
        QFETCH(QString, erwartet);
        QCOMPARE(EinzeluserLokalerOrdner(freigabe, unterpfad), erwartet);
    }

    void terminalserverPfad_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("erwartet");
        // Blanks around the pattern are cut off, and OU=5a contributes 5a.
        QTest::newRow("OU") << QStringLiteral(" \\\\ts\\homes\\%OU%\\%Username% ") << QStringLiteral("OU=5a")
                            << QStringLiteral("\\\\ts\\homes\\5a\\max.meier");
        QTest::newRow("klein") << QStringLiteral("\\\\ts\\p\\%Klasse%\\%username%") << QStringLiteral("OU=5a")
                               << QStringLiteral("\\\\ts\\p\\5a\\max.meier");
        // An OU= prefix is removed, but CN= is kept, so the folder is named CN=Users.
        QTest::newRow("CN=Users") << QStringLiteral("\\\\ts\\homes\\%OU%\\%Username%")
                                  << QStringLiteral("CN=Users")
                                  << QStringLiteral("\\\\ts\\homes\\CN=Users\\max.meier");
        QTest::newRow("leer") << QStringLiteral("  ") << QStringLiteral("OU=5a") << QString();
    }
    void terminalserverPfad()
    {
        QFETCH(QString, muster);
        QFETCH(QString, container);
        QFETCH(QString, erwartet);
        QCOMPARE(EinzeluserTerminalserverPfad(muster, QStringLiteral("max.meier"),
                                              EinzeluserContainername(container)),
                 erwartet);
    }

    void ordnerFuerLogin_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("erlaubt");
        // The login must be a whole part of the path, and its letter case does not matter: MAX
        // passes for max, maxi does not.
        QTest::newRow("Home") << QStringLiteral("\\\\srv\\homes\\5a\\max") << true;
        QTest::newRow("andere Schreibung") << QStringLiteral("\\\\srv\\homes\\5a\\MAX") << true;
        QTest::newRow("ohne Login") << QStringLiteral("\\\\srv\\homes\\5a") << false;
        QTest::newRow("Login als Wortteil") << QStringLiteral("\\\\srv\\homes\\maxi") << false;
        // The path names max but steps back out to homes, so it is refused.
        QTest::newRow("Punkte") << QStringLiteral("\\\\srv\\homes\\max\\..") << false;
        QTest::newRow("lokal") << QStringLiteral("D:\\Homes\\5a\\max") << true;
    }
    void ordnerFuerLogin()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, erlaubt);
        QCOMPARE(EinzeluserOrdnerFuerLogin(pfad, QStringLiteral("max")), erlaubt);
    }

    void platzhalterZurueck_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("erwartet");
        // Whole path parts are swapped: the folder 7a becomes %Klasse%, while max7a keeps its 7a.
        QTest::newRow("Teil") << QStringLiteral("\\\\srv\\homes\\7a\\max7a") << QStringLiteral("7a")
                              << QStringLiteral("\\\\srv\\homes\\%Klasse%\\max7a");
        QTest::newRow("Buchstabe") << QStringLiteral("\\\\srv\\homes\\e\\maxe") << QStringLiteral("e")
                                   << QStringLiteral("\\\\srv\\homes\\%Klasse%\\maxe");
        // 7A is left alone for the value 7a, unlike in the login check above, which ignores case.
        QTest::newRow("Schreibung zählt") << QStringLiteral("\\\\srv\\homes\\7A") << QStringLiteral("7a")
                                          << QStringLiteral("\\\\srv\\homes\\7A");
        QTest::newRow("leer") << QStringLiteral("\\\\srv\\homes") << QString()
                              << QStringLiteral("\\\\srv\\homes");
        // The value a replaces the whole value of OU=a and leaves the a in DC=local alone.
        QTest::newRow("RDN") << QStringLiteral("LDAP://OU=a,OU=Schueler,DC=schule,DC=local")
                             << QStringLiteral("a")
                             << QStringLiteral("LDAP://OU=%Klasse%,OU=Schueler,DC=schule,DC=local");
        QTest::newRow("RDN mit Server")
            << QStringLiteral("LDAP://dc01/OU=7a,DC=s,DC=l") << QStringLiteral("7a")
            << QStringLiteral("LDAP://dc01/OU=%Klasse%,DC=s,DC=l");
        QTest::newRow("RDN Teilwert")
            << QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local") << QStringLiteral("l")
            << QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        // The escaped 7\,a in the path is matched with the plain value 7,a.
        QTest::newRow("RDN escaped") << QStringLiteral("LDAP://OU=7\\,a,DC=s") << QStringLiteral("7,a")
                                     << QStringLiteral("LDAP://OU=%Klasse%,DC=s");
    }
    void platzhalterZurueck()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, wert);
        QFETCH(QString, erwartet);
        // The prefix picks the rule: LDAP paths are compared by the values of their name parts,
        // other paths by their folders.
        const QString ergebnis = pfad.startsWith(QLatin1String("LDAP://"))
                                     ? RdnWerteErsetzen(pfad, wert, QStringLiteral("%Klasse%"))
                                     : PfadteileErsetzen(pfad, wert, QStringLiteral("%Klasse%"));
        QCOMPARE(ergebnis, erwartet);
    }
};

// Starts without a window system, so no widget may be created in this test.
QTEST_GUILESS_MAIN(TstEinzeluserRegeln)
#include "tst_einzeluserregeln.moc"
