// Login names: schemes, patterns, transliteration, cleaning, the 20-character
// rule, the directory check and the renaming of duplicated plan logins.
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/state.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTest>

namespace {

// Sets just the login and the class; the other fields keep the defaults of PlanEintrag. The class
// matters only where the debug log is compared.
PlanEintrag eintrag(const QString& login, const QString& klasse)
{
    PlanEintrag e;
    e.Loginname = login;
    e.KlasseNeu = klasse;
    return e;
}

// Log lines without their time stamps ("yyyy_MM_dd__HH:mm:ss - ").
QStringList logtexte(const QString& pfad)
{
    QStringList texte;
    // The stamp is 20 characters and the separator takes places 20 to 22, so the text starts at
    // 23. Lines without that separator, or with nothing after it, are dropped, so expected lists
    // must not count them.
    for (const QString& z : AnsiDateiLesen(pfad))
        if (z.size() > 23 && z.mid(20, 3) == QLatin1String(" - "))
            texte.append(z.mid(23));
    return texte;
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table, and the slot of the same
// name without the ending then runs once per row, fetching the columns by name. A column name or
// type must therefore match in both slots.
class TestLoginname : public QObject {
    Q_OBJECT
private slots:
    void schemata_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("erwartet");
        // Max, Müller and 5a all start differently or are easy to tell apart in the result, but
        // Max and Müller share the first letter M, so in schemes 5, 6, 7, 9 and 11 the position
        // shows which name was shortened.
        const QString v = "Max", n = "Müller", k = "5a";
        QTest::newRow("1 V.N") << v << n << k << 1 << "Max.Müller";
        QTest::newRow("2 N.V") << v << n << k << 2 << "Müller.Max";
        QTest::newRow("3 VN") << v << n << k << 3 << "MaxMüller";
        QTest::newRow("4 NV") << v << n << k << 4 << "MüllerMax";
        QTest::newRow("5 VN1") << v << n << k << 5 << "MaxM";
        QTest::newRow("6 NV1") << v << n << k << 6 << "MüllerM";
        QTest::newRow("7 KNV1") << v << n << k << 7 << "5aMüllerM";
        QTest::newRow("8 KNV") << v << n << k << 8 << "5aMüllerMax";
        QTest::newRow("9 NV1K") << v << n << k << 9 << "MüllerM5a";
        QTest::newRow("10 NVK") << v << n << k << 10 << "MüllerMax5a";
        QTest::newRow("11 V1N") << v << n << k << 11 << "MMüller";
        // Scheme 12 is the one that reads the pattern argument. With "[V*].[N3]" it takes all of
        // Max, a literal dot and three letters of Müller, giving Max.Mül.
        QTest::newRow("12 Muster") << v << n << k << 12 << "Max.Mül";
        // Numbers outside 1 to 12 give an empty login rather than falling back to some scheme; the
        // rows test both edges and a negative number.
        QTest::newRow("0 leer") << v << n << k << 0 << "";
        QTest::newRow("13 leer") << v << n << k << 13 << "";
        QTest::newRow("-1 leer") << v << n << k << -1 << "";
        // An empty part adds nothing, and taking the first letter of an empty name must not fail.
        // Here Max plus the first letter of "" stays Max.
        QTest::newRow("5 ohne Nachname") << v << "" << k << 5 << "Max";
        QTest::newRow("7 ohne Klasse") << v << n << "" << 7 << "MüllerM";
        QTest::newRow("11 ohne Vorname") << "" << n << k << 11 << "Müller";
        QTest::newRow("Fall bleibt") << "aNNa"
                                     << "de VRIES" << k << 1 << "aNNa.de VRIES";
    }
    void schemata()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(QString, klasse);
        QFETCH(int, schema);
        QFETCH(QString, erwartet);
        // Pattern and birth date are the same for every row, so rows of the other schemes also
        // show that they are not influenced by them.
        QCOMPARE(LoginnameBilden(vorname, nachname, klasse, schema, "[V*].[N3]", "01.02.2010"), erwartet);
    }

    void muster_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        // Last name "Schmidt", first name "Anna", class "7b", born 05.09.2011.
        QTest::newRow("Beispiel Jahrgang") << "[V3].[N*].[K*]-2022"
                                           << "Ann.Schmidt.7b-2022";
        // Day and month are cut out of the text dd.MM.yyyy: 05.09.2011 gives 05 and 09, so A,
        // Schmidt, 05 and 09 make A.Schmidt0509.
        QTest::newRow("Beispiel Geburtstag") << "[V1].[N*][T2][M2]"
                                             << "A.Schmidt0509";
        // A count of 0, a star or any other non-digit stands for the whole name, as the next rows
        // show.
        QTest::newRow("N0 ganz") << "[N0]"
                                 << "Schmidt";
        QTest::newRow("N* ganz") << "[N*]"
                                 << "Schmidt";
        QTest::newRow("Buchstabe als Zahl ganz") << "[Nx]"
                                                 << "Schmidt";
        // A count above the length of the name gives the whole name without padding: Anna has four
        // letters, nine are asked for.
        QTest::newRow("V9 zu lang ganz") << "[V9]"
                                         << "Anna";
        QTest::newRow("V4 genau") << "[V4]"
                                  << "Anna";
        // A count is a single digit. In "[N12]" the 1 takes S from Schmidt, the 2 is then copied
        // as plain text and the closing bracket is dropped, which gives S2.
        QTest::newRow("einstellige Zahl") << "[N12]"
                                          << "S2";
        QTest::newRow("ohne Klammern") << "abc.def-1"
                                       << "abc.def-1";
        // A closing bracket never reaches the login, even when no opening one came before it.
        QTest::newRow("lose Klammer zu") << "a]b]"
                                         << "ab";
        QTest::newRow("Tag") << "[T2]"
                             << "05";
        QTest::newRow("Monat") << "[M2]"
                               << "09";
        QTest::newRow("Jahr 4") << "[J4]"
                                << "2011";
        QTest::newRow("Jahr 2") << "[J2]"
                                << "11";
        // The count also cuts date parts: the day is 05 and one character of it is 0.
        QTest::newRow("T1 kürzt") << "[T1]"
                                  << "0";
        // The letters are case-sensitive. A small n selects nothing, and since no earlier element
        // has set a source, the result is empty.
        QTest::newRow("Klein n fremd") << "[n2]"
                                       << "";
        // An unknown letter leaves the source of the previous element in force. N2 gives Sc, then
        // X3 takes three letters from the same last name, Sch.
        QTest::newRow("fremd erbt Quelle") << "[N2][X3]"
                                           << "ScSch";
        // The year knows only the counts 2 and 4. J3 therefore acts like an unknown letter and
        // takes three characters from the first name chosen before it: A plus Ann.
        QTest::newRow("J3 erbt Quelle") << "[V1][J3]"
                                        << "AAnn";
        // An element ends after its count, not at the closing bracket. The x behind V1 is thus
        // plain text, and the next bracket opens a new element.
        QTest::newRow("Zeichen nach Zahl bleibt") << "[V1x[N1]"
                                                  << "AxS";
        // A pattern that breaks off after the letter has no count, and this gives the whole name,
        // as with a star.
        QTest::newRow("unvollständig Ende") << "x[V"
                                            << "xAnna";
        QTest::newRow("nur Klammer") << "["
                                     << "";
        QTest::newRow("leer") << ""
                              << "";
    }
    void muster()
    {
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        // The last name comes first here, while LoginnameBilden takes the first name first.
        // Swapped arguments would still compile, as both are strings.
        QCOMPARE(LoginnameTeil("Schmidt", "Anna", "7b", muster, "05.09.2011"), erwartet);
    }

    void kurzesGeburtsdatumStuerztNicht()
    {
        QCOMPARE(LoginnameTeil("N", "V", "K", "[T2][M2][J4][J2]", ""), QString());
        // A short date is cut as far as it goes. In "5.9" the first two characters are "5.",
        // nothing is left at the place of the month, and the last four characters are the whole
        // text, hence "5.||5.9".
        QCOMPARE(LoginnameTeil("N", "V", "K", "[T2]|[M2]|[J4]", "5.9"), QString("5.||5.9"));
    }

    void umlaute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("deutsch gross") << "ÄÖÜ"
                                       << "AeOeUe";
        // Each umlaut becomes two letters, and so does ß. That is why a login can grow past 20
        // characters in this step.
        QTest::newRow("deutsch klein") << "äöüß"
                                       << "aeoeuess";
        QTest::newRow("A") << "ÁÀÂÃÅ"
                           << "AAAAA";
        QTest::newRow("a") << "áàâãå"
                           << "aaaaa";
        QTest::newRow("Ligaturen") << "ÆæŒœ"
                                   << "AEaeOEoe";
        QTest::newRow("C D N S Z") << "ÇçÐðÑñŠšŽž"
                                   << "CcDdNnSsZz";
        QTest::newRow("E") << "ÉÈÊËéèêë"
                           << "EEEEeeee";
        QTest::newRow("I") << "ÍÌÎÏíìîï"
                           << "IIIIiiii";
        // Ø and ø become a single O or o, unlike Ö, which becomes Oe; the name Ørsted below
        // therefore turns into Orsted.
        QTest::newRow("O") << "ÓÒÔÕØóòôõø"
                           << "OOOOOooooo";
        QTest::newRow("U") << "ÚÙÛúùû"
                           << "UUUuuu";
        QTest::newRow("Y") << "ÝŸýÿ"
                           << "YYyy";
        QTest::newRow("Name") << "José Ørsted-Müßig"
                              << "Jose Orsted-Muessig";
        QTest::newRow("fremd gefaltet") << "Łukasz Ş"
                                        << "Lukasz S";
        // The German rule also holds inside foreign names: ü becomes ue in Şükrü, while ş, ı, ğ
        // and İ lose only their marks.
        QTest::newRow("Türkisch") << "Yılmaz Şükrü Doğan İnce"
                                  << "Yilmaz Suekrue Dogan Ince";
        QTest::newRow("Polnisch") << "Łódź Żółć Wałęsa"
                                  << "Lodz Zolc Walesa";
        // Letters with two marks, such as ễ or ấ, must lose both, and Đ needs its own replacement
        // because its stroke is not a separable accent in Unicode.
        QTest::newRow("Vietnamesisch") << "Nguyễn Thảo Đặng Tuấn Ngọc"
                                       << "Nguyen Thao Dang Tuan Ngoc";
        QTest::newRow("Sonderbuchstaben") << "þÞıøØæÆœŒđĐłŁ"
                                          << "thThioOaeAEoeOEdDlL";
        // Letters without a Latin base stay as they are; LoginnameFehler has to refuse what the
        // directory cannot take.
        QTest::newRow("nicht lateinisch bleibt") << "Ω渡"
                                                 << "Ω渡";
        QTest::newRow("ASCII bleibt") << "abc'XYZ 09-_"
                                      << "abc'XYZ 09-_";
    }
    void umlaute()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(Umlaute_ersetzen(text), erwartet);
    }

    void sonderzeichen()
    {
        QCOMPARE(Sonderzeichen_entfernen("a\\b/c*d?e:f$g%h'i"), QString("abcdefghi"));
        // This function removes less than the clean-up does: comma, at sign, dot, hyphen and blank
        // stay here, while LoginnameBereinigen with sonderzeichen also takes out the comma and the
        // at sign.
        QCOMPARE(Sonderzeichen_entfernen("O''Neil-Smith, J.@x"), QString("ONeil-Smith, J.@x"));
        QCOMPARE(Sonderzeichen_entfernen(""), QString());
    }

    // Umlauts come first (they lengthen the name), the cut to 20 last.
    void bereinigenReihenfolge_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("umlaute");
        QTest::addColumn<bool>("leer");
        QTest::addColumn<bool>("sonder");
        QTest::addColumn<bool>("zwanzig");
        QTest::addColumn<QString>("erwartet");
        // The name is longer than 20 characters either way, but the cut falls elsewhere once ü
        // counts as two letters: at Lüdens without and at Lued with transliteration.
        const QString lang = "Jürgen.Müller-Lüdenscheidt";
        // All steps at once: Ö becomes Oe, each ß becomes ss, then blank, apostrophe and $ go.
        // Only then is the text cut to 20, so the final x is lost. Cutting first would keep fewer
        // letters.
        QTest::newRow("alles") << "Ö'Hara Maß$ßß ßßßßßßßßx" << true << true << true << true
                               << "OeHaraMassssssssssss";
        QTest::newRow("nur 20") << lang << false << false << false << true << "Jürgen.Müller-Lüdens";
        QTest::newRow("umlaute und 20") << lang << true << false << false << true << "Juergen.Mueller-Lued";
        QTest::newRow("nichts") << lang << false << false << false << false << lang;
        // Blanks inside the login are removed as well, not just those at the ends.
        QTest::newRow("nur leer") << " a b " << false << true << false << false << "ab";
        QTest::newRow("Akzentzeichen") << "a´b`c" << false << false << true << false << "abc";
        QTest::newRow("sonder nach leer") << "a ' b" << false << true << true << false << "ab";
        // Every character an account name may not hold goes, and dots at either end.
        QTest::newRow("Komma") << "Komma,Name" << false << false << true << false << "KommaName";
        QTest::newRow("Gleich") << "Gleich=Name" << false << false << true << false << "GleichName";
        QTest::newRow("Stern Semikolon") << "*;Stern" << false << false << true << false << "Stern";
        QTest::newRow("alle verbotenen") << "a\"[]:;|=,+*?<>@b" << false << false << true << false << "ab";
        // The dot between the names stays, as it is the separator of schemes 1 and 2.
        QTest::newRow("Punkte am Rand") << "..Anna.Berg." << false << false << true << false << "Anna.Berg";
        // The dot is the 20th character, so it is still inside the login when the text is cut and
        // ends up last. It must be stripped after the cut, which leaves 19 characters.
        QTest::newRow("Punkt nach Kürzen") << "abcdefghijklmnopqrs.tu" << false << false << true << true
                                           << "abcdefghijklmnopqrs";
        QTest::newRow("ohne Haken bleibt") << "Komma,Name" << false << false << false << false << "Komma,Name";
        // The cut never leaves a dot (nor a blank) at the end, whatever else is ticked.
        QTest::newRow("Punkt nach Kürzen ohne Sonderzeichen")
            << "Bäcker-Großkreutz.Hannah" << true << false << false << true << "Baecker-Grosskreutz";
        // After the cut the text ends in dot, blank, dot. Removing one character, or dots first
        // and blanks once, would leave a remainder, so the stripping must go on until neither
        // stands at the end.
        QTest::newRow("Punkt und Leerzeichen nach Kürzen")
            << "abcdefghijklmnopq. .x" << false << false << false << true << "abcdefghijklmnopq";
    }
    void bereinigenReihenfolge()
    {
        QFETCH(QString, login);
        QFETCH(bool, umlaute);
        QFETCH(bool, leer);
        QFETCH(bool, sonder);
        QFETCH(bool, zwanzig);
        QFETCH(QString, erwartet);
        LoginnameRegeln r;
        r.umlaute = umlaute;
        r.leerzeichen = leer;
        r.sonderzeichen = sonder;
        r.zwanzigZeichen = zwanzig;
        QCOMPARE(LoginnameBereinigen(login, r), erwartet);
    }

    void laengePruefenSchreibtRunlog()
    {
        TestProgrammordner ordner;
        const QString log = ordner.datei("lauf.txt");
        const QString z20 = "abcdefghijklmnopqrst";
        QCOMPARE(LoginnameLaengePruefen(z20, true, log), z20);
        // Exactly 20 characters is allowed, so nothing is written and the log file is not even
        // created.
        QVERIFY(!QFile::exists(log));

        const QString z25 = z20 + "uvwxy";
        // With the flag off the long name comes back uncut, but the warning is still logged.
        QCOMPARE(LoginnameLaengePruefen(z25, false, log), z25);
        const QString ausrufe(80, '!');
        // The blank behind the exclamation marks belongs to the message and counts in the
        // comparison.
        QCOMPARE(logtexte(log), (QStringList{ausrufe, z25 + " länger als 20 Zeichen !!! "}));

        // The log is appended to, so the lines of the first call must go before the second list is
        // compared.
        QFile::remove(log);
        QCOMPARE(LoginnameLaengePruefen(z25, true, log), z20);
        // When the name is cut, the warning is followed by a second message with old and new name,
        // and rows of 80 exclamation marks stand before, between and after the two.
        QCOMPARE(logtexte(log), (QStringList{ausrufe, z25 + " länger als 20 Zeichen !!! ", ausrufe,
                                             z25 + " wird auf 20 Zeichen gekürzt -> " + z20, ausrufe}));
        // The cut leaves no dot at the end.
        QCOMPARE(LoginnameLaengePruefen("Wagner-Oberndoerfer.Paul", true, log), QString("Wagner-Oberndoerfer"));
    }

    // Whatever the names, the cleaned login is accepted by the directory or
    // the check says why not; a forbidden character never passes.
    void schlechteEingaben_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<int>("schema");
        QTest::addColumn<QString>("erwartet"); // the login, or empty when the check refuses it
        QTest::newRow("Umlaute") << "Jörg"
                                 << "Müßig" << 1 << "Joerg.Muessig";
        QTest::newRow("Akzente") << "Zoë"
                                 << "Núñez" << 2 << "Nunez.Zoe";
        // Scheme 11 joins S and O'Neil to SO'Neil; the clean-up then takes out the apostrophe.
        QTest::newRow("Apostroph") << "Sean"
                                   << "O'Neil" << 11 << "SONeil";
        QTest::newRow("Leerzeichen") << "Anna Lena"
                                     << "von der Heide" << 1 << "AnnaLena.vonderHeide";
        QTest::newRow("Bindestrich") << "Jean-Luc"
                                     << "Picard" << 3 << "Jean-LucPicard";
        QTest::newRow("nur Ziffern") << "123"
                                     << "456" << 4 << "456123";
        // Scheme 1 still writes its dot between two empty names. The clean-up removes that dot,
        // and the empty login is refused.
        QTest::newRow("leere Teile") << ""
                                     << "" << 1 << "";
        QTest::newRow("leer ganz") << ""
                                   << "" << 3 << "";
        // The clean-up takes out every character an account name may not hold.
        QTest::newRow("Komma") << "John"
                               << "Smith, Jr" << 4 << "SmithJrJohn";
        QTest::newRow("Klammern") << "Max"
                                  << "[Test]" << 4 << "TestMax";
        QTest::newRow("at") << "a@b"
                            << "c" << 3 << "abc";
        QTest::newRow("Plus Gleich") << "a+b"
                                     << "c=d" << 3 << "abcd";
        QTest::newRow("Semikolon Pipe") << "a;b"
                                        << "c|d" << 3 << "abcd";
        QTest::newRow("spitze Klammern") << "<a>"
                                         << "b" << 3 << "ab";
        QTest::newRow("Anführungszeichen") << "\"a\""
                                           << "b" << 3 << "ab";
        QTest::newRow("Polnisch") << "Łukasz"
                                  << "Wałęsa" << 1 << "Lukasz.Walesa";
        QTest::newRow("Türkisch") << "Şükrü"
                                  << "Yılmaz" << 2 << "Yilmaz.Suekrue";
        // Neither transliteration nor clean-up changes these characters, so the check must refuse
        // the login.
        QTest::newRow("Chinesisch") << "渡"
                                    << "辺" << 3 << "";
        // The four UTF-8 bytes form one character outside the basic plane, which a QString holds
        // as two units.
        QTest::newRow("Emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << "x" << 3 << "";
        // A tab is not treated as a blank by the clean-up; it stays in the login and leads to a
        // refusal.
        QTest::newRow("Tab") << "a\tb"
                             << "c" << 3 << "";
        // Scheme 1 makes three dots out of this, and stripping dots at the ends leaves nothing.
        QTest::newRow("nur Punkte") << "."
                                    << "." << 1 << "";
        // The first name alone has 21 characters, so the cut takes its last letter together with
        // the dot and the whole last name.
        QTest::newRow("überlang") << "Maximiliane-Charlotte"
                                  << "Mustermann-Lüdenscheidt" << 1 << "Maximiliane-Charlott";
        // Nineteen letters and a two-unit character make 21. A plain cut at 20 would leave half of
        // the pair, so the whole character goes and 19 letters remain.
        QTest::newRow("überlang mit Emoji an 20")
            << "abcdefghijklmnopqrs" + QString::fromUtf8("\xF0\x9F\x98\x80") << "" << 3
            << "abcdefghijklmnopqrs";
    }
    void schlechteEingaben()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(int, schema);
        QFETCH(QString, erwartet);
        LoginnameRegeln alle{true, true, true, true};
        const QString login =
            LoginnameBereinigen(LoginnameBilden(vorname, nachname, "5a", schema, "", ""), alle);
        const QString fehler = LoginnameFehler(login);
        // An empty expectation means refusal with a message, not an empty login; the login itself
        // may still hold text, as in the tab row.
        if (erwartet.isEmpty()) {
            QVERIFY2(!fehler.isEmpty(), qPrintable(login));
            QVERIFY(fehler.startsWith("Der Loginname"));
        } else {
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            QCOMPARE(login, erwartet);
        }
        // Holds for every accepted login, apart from the expected text, so a new row is checked
        // against the length and the forbidden characters too.
        if (fehler.isEmpty()) {
            QVERIFY(login.size() <= 20);
            for (const QChar c : QStringLiteral("\"/\\[]:;|=,+*?<>@"))
                QVERIFY(!login.contains(c));
        }
    }

    void fehlerTexte()
    {
        QCOMPARE(LoginnameFehler(""), QString("Der Loginname ist leer!"));
        // The message quotes the login and names the offending character, so that the user can
        // find it.
        QCOMPARE(LoginnameFehler("a,b"),
                 QString("Der Loginname \"a,b\" enthält das unzulässige Zeichen \",\"!"));
        QCOMPARE(LoginnameFehler(QString(21, 'x')),
                 "Der Loginname \"" + QString(21, 'x') + "\" ist länger als 20 Zeichen!");
        QCOMPARE(LoginnameFehler(" ab"),
                 QString("Der Loginname \" ab\" beginnt oder endet mit einem Leerzeichen!"));
        QCOMPARE(LoginnameFehler("Berg."), QString("Der Loginname \"Berg.\" endet mit einem Punkt!"));
        QVERIFY(LoginnameFehler("Ärger.Öß").isEmpty()); // Windows-1252 letters are fine
        QVERIFY(LoginnameFehler(QString(20, 'x')).isEmpty());
        // The escape takes exactly four hex digits, so the b is a letter of its own. U+0085 is a
        // control character above the ASCII range, which a test for codes below 32 would miss.
        QVERIFY(LoginnameFehler("a\u0085b").contains("Steuerzeichen"));
        // A letter outside the code page is named.
        QCOMPARE(
            LoginnameFehler("Yılmaz.Clara"),
            QString("Der Loginname \"Yılmaz.Clara\" enthält das Zeichen \"ı\" außerhalb des Zeichensatzes "
                    "Windows-1252!"));
        QCOMPARE(LoginnameAsciiFehler("Werner.Suekrue"), QString());
        // The login holds two letters outside ASCII; the message names the first one, ä, and not
        // the Ω behind it.
        QCOMPARE(LoginnameAsciiFehler("Bär.Ωmega"),
                 QString("Der Loginname \"Bär.Ωmega\" enthält den Buchstaben \"ä\", der sich nicht in ASCII "
                         "umschreiben lässt!"));
    }

    // Stem and number within 20 characters, whatever the number's length.
    void loginMitNummer_data()
    {
        QTest::addColumn<QString>("stamm");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("kurz") << "tom" << 1 << "tom1";
        QTest::newRow("19 und 1") << "Mueller-Luedenschei" << 9 << "Mueller-Luedenschei9";
        // The number takes its room from the stem: two digits leave 18 characters, so the final i
        // goes and 10 follows.
        QTest::newRow("19 und 2") << "Mueller-Luedenschei" << 10 << "Mueller-Luedensche10";
        QTest::newRow("20 und 3") << "Mueller-Luedenscheid" << 100 << "Mueller-Luedensch100";
        // The stem is 17 letters and one two-unit character, 19 in all. Two digits leave room for
        // 18, which would split the pair, so the whole character is dropped and the result has 19
        // characters.
        QTest::newRow("Surrogat an der Kante")
            << "abcdefghijklmnopq" + QString::fromUtf8("\xF0\x9F\x98\x80") << 12 << "abcdefghijklmnopq12";
    }
    void loginMitNummer()
    {
        QFETCH(QString, stamm);
        QFETCH(int, nummer);
        QFETCH(QString, erwartet);
        QCOMPARE(LoginMitNummer(stamm, nummer), erwartet);
        QVERIFY(LoginMitNummer(stamm, nummer).size() <= 20);
    }

    void dubletten_data()
    {
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<int>("anzahl"); // UserAuswahlAnzahl
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QStringList>("nachher");
        // Running number starts one above the last digit of the last record's login.
        QTest::newRow("drei gleiche")
            << QStringList{"meier", "mueller1", "x", "mueller1", "mueller1"} << 5 << "mueller1" << 3
            << QStringList{"meier", "mueller2", "x", "mueller3", "mueller4"};
        // The last record, zz, ends in no digit, so counting starts at 1. The number replaces the
        // last character of the login, which turns anna into ann1.
        QTest::newRow("letzter ohne Ziffer")
            << QStringList{"anna", "anna", "zz"} << 3 << "anna" << 2 << QStringList{"ann1", "ann2", "zz"};
        // The start number comes from the last record even when it is not one of the duplicates:
        // tom7 makes the first new login ann8.
        QTest::newRow("letzter mit 7")
            << QStringList{"anna", "anna", "tom7"} << 3 << "anna" << 2 << QStringList{"ann8", "ann9", "tom7"};
        // The return value counts the matching records, not the renamed ones. A single match gives
        // 1 and stays as it is.
        QTest::newRow("einzeln bleibt")
            << QStringList{"anna", "bert"} << 2 << "anna" << 1 << QStringList{"anna", "bert"};
        QTest::newRow("Gross Klein zählt")
            << QStringList{"Anna", "anna"} << 2 << "anna" << 1 << QStringList{"Anna", "anna"};
        // Blanks at the ends are ignored in the comparison and are gone from the new login: " bob
        // " becomes bo1.
        QTest::newRow("Blanks zählen gleich")
            << QStringList{" bob ", "bob"} << 2 << "bob" << 2 << QStringList{"bo1", "bo2"};
        // Records beyond UserAuswahlAnzahl are neither counted nor renamed, so the second bob is
        // not seen as a duplicate.
        QTest::newRow("nur bis Anzahl")
            << QStringList{"bob", "bob"} << 1 << "bob" << 1 << QStringList{"bob", "bob"};
        // A count larger than the list must not lead to reading past its end.
        QTest::newRow("Anzahl über Liste")
            << QStringList{"bob", "bob"} << 50 << "bob" << 2 << QStringList{"bo1", "bo2"};
        const QString z21 = "abcdefghijklmnopqrstu";
        // Logins of 21 characters are not counted at all, hence 0 although both records are equal.
        QTest::newRow("über 20 nie Dublette")
            << QStringList{z21, z21} << 2 << z21 << 0 << QStringList{z21, z21};
        const QString z20 = "abcdefghijklmnopqrs9";
        // 9 + 1 = 10 has two digits: the stem gives way so the name keeps 20 characters.
        QTest::newRow("20 Zeichen bleiben 20") << QStringList{z20, z20} << 2 << z20 << 2
                                               << QStringList{"abcdefghijklmnopqr10", "abcdefghijklmnopqr11"};
        // Empty logins are counted but not renamed, as there is no last character that a number
        // could replace.
        QTest::newRow("leerer Login") << QStringList{"", ""} << 2 << "" << 2 << QStringList{"", ""};
    }
    void dubletten()
    {
        QFETCH(QStringList, logins);
        QFETCH(int, anzahl);
        QFETCH(QString, login);
        QFETCH(int, ergebnis);
        QFETCH(QStringList, nachher);
        TestProgrammordner ordner;
        // The records go into the global Modul, so the exact comparison below holds only if the
        // list was empty before this loop.
        for (const QString& l : logins)
            Modul.PlanEintraege.append(eintrag(l, "6b"));
        Modul.UserAuswahlAnzahl = anzahl;
        // A value that no row expects shows that the function sets the counter itself and does not
        // add to an old one.
        Modul.ObjektZaehler = 99;

        QCOMPARE(DublettenUmbenennen(login), ergebnis);
        QCOMPARE(Modul.ObjektZaehler, static_cast<qint16>(ergebnis));
        QStringList ist;
        // as_const keeps the loop from detaching the shared Qt list, which a range-for over a
        // non-const container may do.
        for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
            ist.append(e.Loginname);
        QCOMPARE(ist, nachher);
    }

    // Each rename stands twice in the debug log: class, old login, new login.
    void dublettenLogzeilen()
    {
        TestProgrammordner ordner;
        QDir().mkpath(ordner.datei("Logs/Debug"));
        Modul.PlanEintraege = {eintrag("lisa", "5a"), eintrag("tim", "5b"), eintrag("lisa", "7c")};
        Modul.UserAuswahlAnzahl = 3;
        QCOMPARE(DublettenUmbenennen("lisa"), 2);
        // Class and login stand side by side without a separator, so 5a and lisa read as 5alisa.
        // The record of tim leaves no line.
        const QString z1 = "5alisa doppelt vorhanden -> geändert auf lis1";
        const QString z2 = "7clisa doppelt vorhanden -> geändert auf lis2";
        QCOMPARE(logtexte(DebuglogPfad()), (QStringList{z1, z1, z2, z2}));
    }

    // The comparison passes each record's own login field; renaming that record
    // must not change the login being looked for.
    void dublettenEigenesFeld()
    {
        TestProgrammordner ordner;
        Modul.PlanEintraege = {eintrag("anna", "5a"), eintrag("anna", "5b"), eintrag("anna", "5c")};
        Modul.UserAuswahlAnzahl = 3;
        // Record 0 is renamed first. If the search then still read the passed field, it would look
        // for ann1, and the other two records would keep the login anna.
        QCOMPARE(DublettenUmbenennen(Modul.PlanEintraege[0].Loginname), 3);
        QStringList ist;
        for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
            ist.append(e.Loginname);
        QCOMPARE(ist, (QStringList{"ann1", "ann2", "ann3"}));
    }
};

// Makes a main function with a QCoreApplication, so the test runs without a display. The moc file
// has to be included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestLoginname)
#include "tst_loginname.moc"
