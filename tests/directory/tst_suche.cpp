// Finding users and groups by name, counting below containers, the
// domain-controller test and the name helpers.
#include "core/auswahl.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// Root of the paths built and expected here. It has to match the domain that TestDomaene provides,
// whose DNS name is checked below as schule.local.
const QString kDomaene = QStringLiteral("DC=schule,DC=local");

// Picks a scripted entry and records what it was offered.
struct AuswahlSkript : UserAuswahlAnzeige {
    // Holds the list of the latest call only, since each call overwrites it.
    QStringList angeboten;
    // A count of 0 shows that a search was settled without asking.
    int aufrufe = 0;
    int waehlen = 0; // index, -1: leave without a choice
    // Registers the object for its whole lifetime. The destructor withdraws it, so that no pointer
    // to a dead object stays behind.
    AuswahlSkript() { UserAuswahlAnzeigeSetzen(this); }
    ~AuswahlSkript() override { UserAuswahlAnzeigeSetzen(nullptr); }
    QString auswaehlen(const QStringList& eintraege) override
    {
        ++aufrufe;
        angeboten = eintraege;
        // value() also gives an empty string for an index past the end, which then reads like
        // leaving without a choice.
        return waehlen < 0 ? QString() : eintraege.value(waehlen);
    }
};

// A fresh domain: OU=Schueler with class OUs 5a and 5b, users in them and in
// CN=Users, groups in OU=Gruppen.
struct Domaene : TestDomaene {
    // As a member it is set up after the TestDomaene base and gone before the base is taken down.
    AuswahlSkript auswahl;
    // The member initialisers run before the constructor body, which already uses both paths.
    const QString schueler = QStringLiteral("OU=Schueler,") + kDomaene;
    const QString klasse5a = QStringLiteral("OU=5a,OU=Schueler,") + kDomaene;
    Domaene()
    {
        // Containers come before what lies in them: OU=Schueler, then the class OUs, then the
        // users.
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5b"));
        ObjektAnlegen(klasse5a, QStringLiteral("user"), QStringLiteral("CN=schueler1"),
                      QStringLiteral("schueler1"));
        ObjektAnlegen(klasse5a, QStringLiteral("user"), QStringLiteral("CN=schueler2"),
                      QStringLiteral("schueler2"));
        // The common name has a blank that the account name lacks, so a hit proves the search went
        // by account name while the path shows the common name.
        ObjektAnlegen(klasse5a, QStringLiteral("user"), QStringLiteral("CN=o'brien (1)"),
                      QStringLiteral("o'brien(1)"));
        // This user lies in a CN container and not in an OU, which containerDesUsers() needs.
        ObjektAnlegen(QStringLiteral("CN=Users,") + kDomaene, QStringLiteral("user"),
                      QStringLiteral("CN=lehrer1"), QStringLiteral("lehrer1"));
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        ObjektAnlegen(QStringLiteral("OU=Gruppen,") + kDomaene, QStringLiteral("group"),
                      QStringLiteral("CN=Klasse5a"), QStringLiteral("Klasse5a"));
        ObjektAnlegen(QStringLiteral("OU=Gruppen,") + kDomaene, QStringLiteral("group"),
                      QStringLiteral("CN=Klasse5b"), QStringLiteral("Klasse5b"));
    }
    // Looks for the text anywhere in the whole log, including what the setup wrote, so a check for
    // absence needs a text the setup does not log.
    bool logEnthaelt(const QString& text) const { return DebuglogText().contains(text); }
};

} // namespace

class TestSuche : public QObject {
    Q_OBJECT
private slots:
    // The functions report a miss differently: FindUser() returns the marker UserNichtGefunden,
    // while UserADsPath() and OUvonUser() return an empty string.
    void einTrefferOderKeiner()
    {
        Domaene d;
        const QString pfad = LdapPfad(QStringLiteral("CN=schueler1,") + d.klasse5a);
        QCOMPARE(FindUser(QStringLiteral("schueler1")), pfad);
        QVERIFY(d.logEnthaelt(QStringLiteral(" - FindUser: schueler1 ergab 1 Treffer - ") + pfad));

        QCOMPARE(FindUser(QStringLiteral("niemand")), UserNichtGefunden);
        QVERIFY(d.logEnthaelt(QStringLiteral(" - FindUser: niemand ergab 0 Treffer - User nicht gefunden")));
        QCOMPARE(UserADsPath(QStringLiteral("niemand")), QString());
        QCOMPARE(OUvonUser(QStringLiteral("niemand")), QString());
        // Neither a single hit nor a miss brings up the selection list.
        QCOMPARE(d.auswahl.aufrufe, 0);
        QVERIFY(d.meldungen.gezeigt.isEmpty());

        QCOMPARE(UserADsPath(QStringLiteral("schueler1")), pfad);
        QCOMPARE(UserADsPath(QStringLiteral("lehrer1")),
                 LdapPfad(QStringLiteral("CN=lehrer1,CN=Users,") + kDomaene));
    }

    void mehrereTrefferZurAuswahl()
    {
        Domaene d;
        // Paths of the two accounts that "schueler*" matches. The script starts with index 0 and
        // therefore picks s1.
        const QString s1 = LdapPfad(QStringLiteral("CN=schueler1,") + d.klasse5a);
        const QString s2 = LdapPfad(QStringLiteral("CN=schueler2,") + d.klasse5a);
        QCOMPARE(FindUser(QStringLiteral("schueler*")), s1);
        QCOMPARE(d.auswahl.angeboten, (QStringList{s1, s2}));
        // The log names the last hit, the result is the one picked.
        QVERIFY(
            d.logEnthaelt(QStringLiteral(" - FindUser: schueler* ergab 2 Treffer\r\nÜbergebe den letzten der "
                                         "Treffer: ") +
                          s2));
        // The pick is also left in the global state, which is why the next step plants an old
        // value there.
        QCOMPARE(Modul.AuswahlErgebnis, s1);

        // Leaving the list without a choice hands back no earlier pick.
        d.auswahl.waehlen = -1;
        // A leftover from an earlier selection. If FindUser() read it after an empty choice, it
        // would return this path instead of the marker.
        Modul.AuswahlErgebnis = QStringLiteral("LDAP://OU=Irgendwo,") + kDomaene;
        QCOMPARE(FindUser(QStringLiteral("schueler*")), UserNichtGefunden);
        // The list was shown a second time, so the miss comes from the empty choice and not from a
        // search without hits.
        QCOMPARE(d.auswahl.aufrufe, 2);
    }

    void namenMitSonderzeichen()
    {
        Domaene d;
        // Parentheses and quotes are part of the name, not of the filter.
        QCOMPARE(FindUser(QStringLiteral("o'brien(1)")),
                 LdapPfad(QStringLiteral("CN=o'brien (1),") + d.klasse5a));
        QCOMPARE(UserADsPath(QStringLiteral("o'brien(1)")),
                 LdapPfad(QStringLiteral("CN=o'brien (1),") + d.klasse5a));
        // Read as filter syntax, this text would close the condition and open another on cn. Read
        // as part of a name it matches no account.
        QCOMPARE(FindUser(QStringLiteral("*)(cn=*")), UserNichtGefunden);
        QCOMPARE(FindUser(QStringLiteral("x\\2a")), UserNichtGefunden);
        QCOMPARE(FindGroup(QStringLiteral("*)(|(cn=*")), GruppeNichtGefunden);
        // Here "*" is no wildcard: only an account named "*" would match.
        QCOMPARE(UserADsPath(QStringLiteral("*")), QString());
        // UserADsPath() looks for one exact account, so the pattern that gives FindUser() two hits
        // finds nothing here.
        QCOMPARE(UserADsPath(QStringLiteral("schueler*")), QString());
        QCOMPARE(d.auswahl.aufrufe, 0);

        // With true the "*" stays a wildcard, while the other special characters become a
        // backslash and their hex code: "(" turns into \28 and ";" into \3b.
        QCOMPARE(FilterwertEscapen(QStringLiteral("a*b(c)\\;"), true),
                 QStringLiteral("a*b\\28c\\29\\5c\\3b"));
        // With false the "*" is escaped as well and stands for itself.
        QCOMPARE(FilterwertEscapen(QStringLiteral("a*b"), false), QStringLiteral("a\\2ab"));
        // In the SQL dialect the value sits between single quotes, so a quote inside it is
        // doubled, and "*" becomes \2a.
        QCOMPARE(SqlWertEscapen(QStringLiteral("o'brien*")), QStringLiteral("o''brien\\2a"));
    }

    // A value of the SQL dialect finds exactly the entry that holds it, with
    // the filter's special characters taken as they are.
    void sqlWertSucht_data()
    {
        QTest::addColumn<QString>("wert");
        // Some values are chosen as pairs: an unescaped "a*b" would also find "axb", and an
        // unescaped "a\2ab" would be read as "a*b". The text serves as row name too.
        for (const char* w : {"(1)", "a*b", "axb", "a\\b", "*)(\\", "o'brien", "a\\2ab", "x;y"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void sqlWertSucht()
    {
        QFETCH(QString, wert);
        Domaene d;
        // All eight values are stored for every row, so a value that matches too widely is noticed
        // as a second hit. The list has to contain each value of the data function.
        const QStringList werte{"(1)", "a*b", "axb", "a\\b", "*)(\\", "o'brien", "a\\2ab", "x;y"};
        for (int i = 0; i < werte.size(); ++i) {
            // The names are plain numbers, so the special characters occur in the description
            // alone.
            AdsObjekt o = ObjektAnlegen(QStringLiteral("CN=Users,") + kDomaene, QStringLiteral("user"),
                                        QStringLiteral("CN=w%1").arg(i), QStringLiteral("w%1").arg(i));
            // Put() sets the value on the object and SetInfo() writes it to the directory, so both
            // must succeed before the search can find it.
            QVERIFY(o.Put(QStringLiteral("description"), werte.at(i)));
            QVERIFY(o.SetInfo());
        }
        // The value is placed between quotes in the statement, hence the escaping right where it
        // is inserted.
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("Select sAMAccountName, description FROM '") + DomaenenSuchbasis() +
                      QStringLiteral("' WHERE description = '") + SqlWertEscapen(wert) + QStringLiteral("'"));
        // A rejected statement fails here with its error text, before the hits are counted.
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        // Reading the description back shows that the one hit is the right entry and that the
        // value was stored unchanged.
        QCOMPARE(e.datensaetze.constFirst().text(QStringLiteral("description")), wert);
    }

    void gruppen()
    {
        Domaene d;
        const QString gruppen = QStringLiteral("OU=Gruppen,") + kDomaene;
        QCOMPARE(FindGroup(QStringLiteral("Klasse5a")), LdapPfad(QStringLiteral("CN=Klasse5a,") + gruppen));
        // Several hits: the last one, without asking.
        QCOMPARE(FindGroup(QStringLiteral("Klasse*")), LdapPfad(QStringLiteral("CN=Klasse5b,") + gruppen));
        QCOMPARE(FindGroup(QStringLiteral("Klasse9z")), GruppeNichtGefunden);
        // A user is no group.
        QCOMPARE(FindGroup(QStringLiteral("schueler1")), GruppeNichtGefunden);
        QCOMPARE(d.auswahl.aufrufe, 0);
        // Unlike FindUser(), a group search leaves neither the name nor the hit in the log.
        QVERIFY(!d.logEnthaelt(QStringLiteral("Klasse")));
    }

    // An OU is returned as its bare name, any other container with its prefix: "5a" but
    // "CN=Users".
    void containerDesUsers()
    {
        Domaene d;
        QCOMPARE(OUvonUser(QStringLiteral("schueler1")), QStringLiteral("5a"));
        QCOMPARE(OUvonUser(QStringLiteral("lehrer1")), QStringLiteral("CN=Users"));
    }

    void namenshelfer_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("containerpfad");
        QTest::addColumn<QString>("ausPfad");
        // The class is the second part without its prefix; the container path is what lies between
        // the first part and the domain parts.
        QTest::newRow("schueler") << "CN=schueler1,OU=5a,OU=Schueler,DC=d1,DC=d2"
                                  << "5a"
                                  << "OU=5a,OU=Schueler"
                                  << "schueler1";
        // The scheme in front does not disturb the first two functions. KlasseAusADsPath() gives
        // the first part and keeps its prefix.
        QTest::newRow("ADsPath") << "LDAP://CN=schueler1,OU=5a,OU=Schueler,DC=d1,DC=d2"
                                 << "5a"
                                 << "OU=5a,OU=Schueler"
                                 << "CN=schueler1";
        // A comma after a backslash belongs to the name and does not separate parts. The backslash
        // stays in the result.
        QTest::newRow("komma im namen") << "CN=gast\\, 1,OU=5a,DC=d1,DC=d2"
                                        << "5a"
                                        << "OU=5a"
                                        << "gast\\, 1";
        QTest::newRow("komma in der klasse") << "CN=schueler1,OU=Klasse 5\\,a,DC=d1,DC=d2"
                                             << "Klasse 5\\,a"
                                             << "OU=Klasse 5\\,a"
                                             << "schueler1";
        // The second part is already the domain, so the class becomes "d1" while the container
        // path is empty. The lower-case "dc" is recognised as a domain part too.
        QTest::newRow("unter der wurzel") << "CN=schueler1,dc=d1,DC=d2"
                                          << "d1"
                                          << ""
                                          << "schueler1";
        // With a single part there is no second one to take, and both results are empty.
        QTest::newRow("ein teil") << "OU=5a"
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("mit server") << "LDAP://dc01/OU=5a,OU=Schueler,DC=d1,DC=d2"
                                    << "Schueler"
                                    << "OU=Schueler"
                                    << "OU=5a";
    }
    void namenshelfer()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, klasse);
        QFETCH(QString, containerpfad);
        QCOMPARE(KlasseAusDN(eingabe), klasse);
        QCOMPARE(ContainerpfadAusDN(eingabe), containerpfad);
        if (eingabe.startsWith(QStringLiteral("LDAP://"))) {
            QFETCH(QString, ausPfad);
            QCOMPARE(KlasseAusADsPath(eingabe), ausPfad);
        }
        // These two inputs do not depend on the row and are checked again with each one.
        QCOMPARE(KlasseAusADsPath(QStringLiteral("LDAP://OU=5a,OU=Schueler,DC=d1")), QStringLiteral("OU=5a"));
        QCOMPARE(KlasseAusADsPath(QStringLiteral("LDAP://OU=5\\,a,DC=d1")), QStringLiteral("OU=5\\,a"));
    }

    void dnsNameDerDomaene()
    {
        Domaene d;
        QCOMPARE(DomainDNSName(QStringLiteral("DC01")), QStringLiteral("schule.local"));
        // An unknown server gives an empty name.
        QCOMPARE(DomainDNSName(QStringLiteral("gibtsnicht")), QString());
    }

    // Blanks around the name and its case do not matter: " dc01 " finds DC01. An empty name finds
    // nothing.
    void domaenencontroller()
    {
        Domaene d;
        QVERIFY(DomaenencontrollerSuchen(QStringLiteral(" dc01 ")));
        QVERIFY(DomaenencontrollerSuchen(QStringLiteral("DC01")));
        QVERIFY(!DomaenencontrollerSuchen(QStringLiteral("DC02")));
        QVERIFY(!DomaenencontrollerSuchen(QString()));
    }

    void domaenencontrollerOhneVerzeichnis()
    {
        // A directory that cannot be searched finds no domain controller.
        TestProgrammordner ordner;
        // A plain file takes the name Domaene, so no directory folder can be used under that name.
        ordner.schreiben(QStringLiteral("Domaene"), "kein Ordner");
        AdsProgrammordnerSetzen(ordner.pfad());
        QVERIFY(!DomaenencontrollerSuchen(QStringLiteral("DC01")));
        // Takes the backend away again while the folder still exists, so that later tests do not
        // meet one tied to it.
        AdsBackendSetzen(nullptr);
    }

    void zaehlen()
    {
        Domaene d;
        // Both class OUs are counted. The global counter checked next ends one higher, at 3.
        QCOMPARE(OU_Count_OUs(LdapPfad(d.schueler)), qint16(2));
        QCOMPARE(Modul.ObjektZaehler, qint16(3));
        QCOMPARE(OU_Count_OUs(LdapPfad(d.klasse5a)), qint16(0));
        QVERIFY(d.meldungen.gezeigt.isEmpty());

        // Three users and one computer: the computer is no user of the count.
        ObjektAnlegen(d.klasse5a, QStringLiteral("computer"), QStringLiteral("CN=PC01"),
                      QStringLiteral("PC01$"));
        // In Active Directory the computer class derives from user, so a filter on that class
        // alone would count PC01 and give 4.
        QCOMPARE(OU_Count_Users(LdapPfad(d.klasse5a)), qint16(3));
        // The users lie in OU=5a and not directly in OU=Schueler, so the count reaches into the
        // containers below.
        QCOMPARE(OU_Count_Users(LdapPfad(d.schueler)), qint16(3));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
    }

    void zaehlenOhneTreffer()
    {
        Domaene d;
        // Clears what the setup logged, so the check for a missing entry concerns the counts
        // below.
        DebuglogLeeren();
        // No OU below the users container, no user in an empty class OU:
        // counts of 0, no message, nothing in the debug log.
        QCOMPARE(OU_Count_OUs(LdapPfad(QStringLiteral("CN=Users,") + kDomaene)), qint16(0));
        QCOMPARE(OU_Count_Users(LdapPfad(QStringLiteral("OU=5b,") + d.schueler)), qint16(0));
        QCOMPARE(OU_Count_OUs(LdapPfad(QStringLiteral("OU=5b,") + d.schueler)), qint16(0));
        QVERIFY(d.meldungen.gezeigt.isEmpty());
        QVERIFY(!d.logEnthaelt(QStringLiteral("OU_Count_Users")));

        // A search that cannot run: one message each, a count of 0.
        QCOMPARE(OU_Count_Users(LdapPfad(QStringLiteral("OU=Weg,") + kDomaene)), qint16(0));
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        // The function name in the log entry is the text whose absence was checked above after the
        // counts without hits.
        QVERIFY(d.logEnthaelt(QStringLiteral(" - !!!FEHLER!!! in OU_Count_Users(): ")));
        QCOMPARE(OU_Count_OUs(QStringLiteral("kein Pfad")), qint16(0));
        // The recorded messages add up over the test: one from the user count, the second from
        // this path that is no ADsPath.
        QCOMPARE(d.meldungen.gezeigt.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSuche)
#include "tst_suche.moc"
