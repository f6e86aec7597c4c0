// The guard of the undo runs' journal values: class groups only the run's
// own and never a protected one, account deletion only of accounts the run
// journalled as made below its container for new pupils, shares only the
// pupil's own on its own folder below a base, with rights only for the pupil
// and the groups the settings name.
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QTest>

using namespace lauf;

namespace {

// DC01 with the school share, the class groups lg_5a and lg_6a, pupil s01's
// home folder behind its hidden share and a teachers' folder behind "Lehrer".
struct Waechterschule : TestDomaene {
    // Each test that needs a directory or a file server builds its own instance, so one row's
    // groups, OUs and shares never reach the next. The folders are made parent first, 5a before
    // s01, and before the shares that point at them.
    Waechterschule()
    {
        vers::dateiserverAnlegen(*this);
        const QString users = QStringLiteral("CN=Users,") + domaene();
        gruppeAnlegen(users, QStringLiteral("lg_5a"));
        gruppeAnlegen(users, QStringLiteral("lg_6a"));
        for (const QString& o : {QStringLiteral("D:\\Schule\\Homes\\5a"),
                                 QStringLiteral("D:\\Schule\\Homes\\5a\\s01"), QStringLiteral("D:\\Lehrer")})
            ORDNER_DA(fs->ordnerErstellen(o, kServer));
        // The name is the pupil's account plus a dollar sign, which hides a share on Windows. The
        // rows of freigabe() rely on exactly this pair of name and folder.
        GELINGT(fs->freigabeAnlegen(
            kServer,
            Freigabe{QStringLiteral("s01$"), QStringLiteral("D:\\Schule\\Homes\\5a\\s01"), {}, -1, 0}));
        // This share exists so that the row asking for "Lehrer" is refused for not being the
        // pupil's, and not because there is no such share.
        GELINGT(fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));
    }
};

} // namespace

// The checks named Verweigert return a reason as text, and an empty text means permission. The
// tests therefore compare grund.isEmpty() with the row's erlaubt, which catches a wrong refusal as
// well as a wrong permission, and print the reason when a row fails. Qt Test runs each slot once
// per row of the _data slot with the same name. vermerk() and konto() work on plain strings and
// dates and build no school.
class TestRueckgaengigWaechter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }

    void gruppe_data()
    {
        // A group counts as the run's own when the prefix followed by one of the classes gives its
        // name: "lg_" and "5a" give "lg_5a". The rows vary the name first, then use an empty
        // prefix so that the class name alone is the group name.
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<bool>("erlaubt");
        const QStringList k = {"5a", "6a"};
        QTest::newRow("alte Klasse") << "lg_5a"
                                     << "lg_" << k << true;
        // Upper case on purpose: "lg_" and "6a" give "lg_6a", and directory names are compared
        // without regard to case.
        QTest::newRow("neue Klasse") << "LG_6A"
                                     << "lg_" << k << true;
        // The prefix fits but 7c is not among the run's classes, so a fitting prefix alone must
        // not be enough.
        QTest::newRow("andere Klasse") << "lg_7c"
                                       << "lg_" << k << false;
        QTest::newRow("Domänen-Admins") << "Domänen-Admins"
                                        << "lg_" << k << false;
        // With an empty prefix and a class of this very name the name comparison would succeed.
        // Only the protection of the well-known groups can refuse here, and the next two rows do
        // the same with the German names.
        QTest::newRow("Domain Admins als Klasse") << "Domain Admins"
                                                  << "" << QStringList{"Domain Admins"} << false;
        QTest::newRow("Domänen-Admins als Klasse") << "Domänen-Admins"
                                                   << "" << QStringList{"Domänen-Admins"} << false;
        QTest::newRow("Administratoren als Klasse") << "Administratoren"
                                                    << "" << QStringList{"Administratoren"} << false;
        // Empty prefix and empty class also join to the empty group name, so an empty name has to
        // be refused in its own right.
        QTest::newRow("leer") << ""
                              << "" << QStringList{""} << false;
    }
    void gruppe()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, praefix);
        QFETCH(QStringList, klassen);
        QFETCH(bool, erlaubt);
        Waechterschule d;
        const QString grund = RueckgaengigGruppeVerweigert(gruppe, praefix, klassen);
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
    }

    // Where a run's class groups live: the settings' container, a class OU
    // below the run's roots, a container of the domain only where the group
    // step may move one out of it; a group of the same name in another
    // school's OU or below a non-class OU is refused with its DN.
    void gruppenort_data()
    {
        // The place is given relative to the domain; gruppenort() appends the domain's DN.
        QTest::addColumn<QString>("ort");
        QTest::addColumn<bool>("domaenenContainer");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("Container der Einstellungen") << "OU=Klassengruppen" << false << true;
        QTest::newRow("Klassen-OU des Laufs") << "OU=AUS,OU=Schuljahr 2025" << false << true;
        QTest::newRow("Klassen-OU des alten Jahrs") << "OU=5a,OU=Schuljahr 2024" << false << true;
        // This row and the next name the same container and differ only in the flag, so the flag
        // alone decides about CN=Users.
        QTest::newRow("CN=Users im Gruppenschritt") << "CN=Users" << true << true;
        QTest::newRow("CN=Users beim Aufnehmen") << "CN=Users" << false << false;
        // The flag is on here and in the next row, which shows that it opens the domain's
        // container but not some other OU of the domain.
        QTest::newRow("OU einer anderen Schule") << "OU=Andere Schule" << true << false;
        // AUS is also a class OU below Schuljahr 2025, so only the parent tells the two apart. A
        // check on the OU's own name would let this one through.
        QTest::newRow("Klassen-OU einer anderen Schule") << "OU=AUS,OU=Andere Schule" << true << false;
    }
    void gruppenort()
    {
        QFETCH(QString, ort);
        QFETCH(bool, domaenenContainer);
        QFETCH(bool, erlaubt);
        Waechterschule d;
        const QString dn = domaene();
        // The parents come first, because the class OUs below are created inside them.
        for (const char* o : {"Klassengruppen", "Schuljahr 2024", "Schuljahr 2025", "Andere Schule"})
            ouAnlegen(dn, QLatin1String(o));
        ouAnlegen(QStringLiteral("OU=Schuljahr 2024,") + dn, QStringLiteral("5a"));
        ouAnlegen(QStringLiteral("OU=Schuljahr 2025,") + dn, QStringLiteral("AUS"));
        ouAnlegen(QStringLiteral("OU=Andere Schule,") + dn, QStringLiteral("AUS"));
        // For the row "OU=AUS,OU=Schuljahr 2025" this is that text, a comma and the domain's DN.
        // The group is created in this one place only, so the row's result depends on the place
        // and not on the name.
        const QString container = ort + u',' + dn;
        gruppeAnlegen(container, QStringLiteral("KlasseAUS"));
        Klassengruppenorte o;
        o.orte = {LdapPfad(QStringLiteral("OU=Klassengruppen,") + dn)};
        // One root is given as an ADsPath and the other as a plain DN. Both have a row that must
        // be allowed, so the comparison has to accept either form.
        o.wurzeln = {LdapPfad(QStringLiteral("OU=Schuljahr 2025,") + dn),
                     QStringLiteral("OU=Schuljahr 2024,") + dn};
        o.domaenenContainer = domaenenContainer;
        const QString gruppe = QStringLiteral("CN=KlasseAUS,") + container;
        const QString grund = KlassengruppenortVerweigert(LdapPfad(gruppe), o);
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
        // The group is passed in as an ADsPath, but the reason must show its plain DN, so that the
        // user can tell which of several groups with one name is meant.
        if (!erlaubt)
            QVERIFY2(grund.contains(gruppe), qPrintable(grund));
    }

    // The proof from the directory: the object the journal names must carry
    // its GUID, lie below the run's roots and be an ordinary object; a
    // deletion also needs it journalled as created and not older than the run.
    void objekt_data()
    {
        // The key into the table of paths in objekt(), not always an account name: "OU 6a" and
        // "Schuljahr" stand for OUs.
        QTest::addColumn<QString>("wer");
        QTest::addColumn<QString>("guid"); // "eigen", "fremd", "leer"
        QTest::addColumn<bool>("angelegt");
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<int>("startVersatz"); // seconds after the object's creation
        QTest::addColumn<bool>("erlaubt");
        QTest::addColumn<QString>("grundTeil"); // part of the reason given
        // An offset of -60 puts the run's start a minute before the creation of s01, so the object
        // counts as made during the run. Rows that are refused for another reason use it too,
        // which keeps age out of their result.
        QTest::newRow("Schüler") << "s01"
                                 << "eigen" << false << false << -60 << true << QStringLiteral("");
        QTest::newRow("Schüler löschen") << "s01"
                                         << "eigen" << true << true << -60 << true << QStringLiteral("");
        // The boundary: an object created at the very moment of the start still belongs to the
        // run, so the age comparison must not demand a later time.
        QTest::newRow("Schüler in derselben Sekunde")
            << "s01"
            << "eigen" << true << true << 0 << true << QStringLiteral("");
        QTest::newRow("Schüler nicht angelegt")
            << "s01"
            << "eigen" << false << true << -60 << false << QStringLiteral("nicht vom Lauf angelegt");
        // The start lies an hour after the creation. The journal's claim that the run made the
        // account does not outweigh the directory's date.
        QTest::newRow("Schüler älter als der Lauf")
            << "s01"
            << "eigen" << true << true << 3600 << false << QStringLiteral("älter als der Lauf");
        // 999999 is no offset but a mark: objekt() then leaves the start unset. A deletion without
        // a known start must be refused, since the age cannot be compared.
        QTest::newRow("Schüler ohne Lauf-Beginn")
            << "s01"
            << "eigen" << true << true << 999999 << false << QStringLiteral("Beginn des Laufs unbekannt");
        QTest::newRow("fremde GUID") << "s01"
                                     << "fremd" << true << false << -60 << false
                                     << QStringLiteral("nicht das Objekt des Laufs");
        QTest::newRow("ohne GUID") << "s01"
                                   << "leer" << true << false << -60 << false << QStringLiteral("keine GUID");
        // No account s09 is created. It gets the GUID of s01, so the row does not end at the check
        // for a missing GUID.
        QTest::newRow("fehlt") << "s09"
                               << "fremd" << true << false << -60 << false
                               << QStringLiteral("nicht im Verzeichnis");
        QTest::newRow("ausserhalb") << "s02"
                                    << "eigen" << false << false << -60 << false
                                    << QStringLiteral("nicht unter den Containern");
        // CN=Users is one of the roots in objekt(), so place and GUID are in order for this row
        // and the next, and the protection alone must refuse, even for a change that deletes
        // nothing.
        QTest::newRow("Administrator")
            << "Administrator"
            << "eigen" << false << false << -60 << false << QStringLiteral("geschützt");
        QTest::newRow("Gast") << "Gast"
                              << "eigen" << false << false << -60 << false << QStringLiteral("geschützt");
        QTest::newRow("Domänen-Admins")
            << "Domänen-Admins"
            << "eigen" << true << true << -60 << false << QStringLiteral("geschützt");
        // The account is not itself a member of Domänen-Admins, only of IT-Admins, which is. The
        // membership has to be followed through more than one level.
        QTest::newRow("Lehrer in verschachtelter Admingruppe")
            << "lehrer"
            << "eigen" << false << false << -60 << false << QStringLiteral("geschützt");
        QTest::newRow("Gruppe in Domänen-Admins")
            << "IT-Admins"
            << "eigen" << true << true << -60 << false << QStringLiteral("geschützt");
        // The account is put into no administrative group; the attribute adminCount with the value
        // 1 must be enough to protect it.
        QTest::newRow("adminCount") << "alt.admin"
                                    << "eigen" << false << false << -60 << false
                                    << QStringLiteral("geschützt");
        // The class OU is itself listed as a root, but it also lies below the school year, and
        // that is what lets it pass.
        QTest::newRow("angelegte Klassen-OU") << "OU 6a"
                                              << "eigen" << true << true << -60 << true << QStringLiteral("");
        // Roots bound what may be touched and are not part of it. The school year lies below no
        // other root, so it is refused although it is journalled as created and young enough.
        QTest::newRow("Schuljahr selbst")
            << "Schuljahr"
            << "eigen" << true << true << -60 << false << QStringLiteral("nicht unter den Containern");
        QTest::newRow("eigene Klassengruppe") << "lg_6b"
                                              << "eigen" << true << true << -60 << true << QStringLiteral("");
    }
    void objekt()
    {
        QFETCH(QString, wer);
        QFETCH(QString, guid);
        QFETCH(bool, angelegt);
        QFETCH(bool, loeschen);
        QFETCH(int, startVersatz);
        QFETCH(bool, erlaubt);
        QFETCH(QString, grundTeil);
        Waechterschule d;
        const QString dn = domaene();
        const QString users = QStringLiteral("CN=Users,") + dn;
        // s01, lehrer, alt.admin and both groups go into the class OU below the school year. s02
        // goes into the OU Lehrer beside it, which is never made a root.
        const QString jahr = ouAnlegen(dn, QStringLiteral("Schuljahr 2025"));
        const QString klasse = ouAnlegen(jahr, QStringLiteral("6a"));
        const QString andere = ouAnlegen(dn, QStringLiteral("Lehrer"));
        userAnlegen(klasse, QStringLiteral("s01"));
        userAnlegen(andere, QStringLiteral("s02"));
        userAnlegen(klasse, QStringLiteral("lehrer"));
        kontoAnlegen(klasse, QStringLiteral("alt.admin"),
                     {{QStringLiteral("adminCount"), QStringLiteral("1")}}, false);
        ObjektAnlegen(klasse, QStringLiteral("group"), QStringLiteral("CN=IT-Admins"),
                      QStringLiteral("IT-Admins"));
        ObjektAnlegen(klasse, QStringLiteral("group"), QStringLiteral("CN=lg_6b"), QStringLiteral("lg_6b"));
        AdsObjekt admins = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
        QVERIFY(admins.gueltig());
        // Both groups exist by now, and these additions build the chain lehrer in IT-Admins in
        // Domänen-Admins that the protection rows need.
        QVERIFY(admins.Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + klasse)));
        AdsObjekt it = AdsBinden(LdapPfad(QStringLiteral("CN=IT-Admins,") + klasse));
        QVERIFY(it.Add(LdapPfad(QStringLiteral("CN=lehrer,") + klasse)));
        // Whoever the row names lies below the roots, the well-known ones too.
        const QMap<QString, QString> pfade = {
            {QStringLiteral("s01"), QStringLiteral("CN=s01,") + klasse},
            {QStringLiteral("s09"), QStringLiteral("CN=s09,") + klasse},
            {QStringLiteral("s02"), QStringLiteral("CN=s02,") + andere},
            {QStringLiteral("Administrator"), QStringLiteral("CN=Administrator,") + users},
            {QStringLiteral("Gast"), QStringLiteral("CN=Gast,") + users},
            {QStringLiteral("Domänen-Admins"), admins.DistinguishedName()},
            {QStringLiteral("lehrer"), QStringLiteral("CN=lehrer,") + klasse},
            {QStringLiteral("IT-Admins"), QStringLiteral("CN=IT-Admins,") + klasse},
            {QStringLiteral("alt.admin"), QStringLiteral("CN=alt.admin,") + klasse},
            {QStringLiteral("lg_6b"), QStringLiteral("CN=lg_6b,") + klasse},
            {QStringLiteral("OU 6a"), klasse},
            {QStringLiteral("Schuljahr"), jahr}};
        const QString ziel = pfade.value(wer);
        RueckgaengigObjekt o;
        o.pfad = LdapPfad(ziel);
        o.angelegt = angelegt;
        // "eigen" reads the GUID of the target itself, "fremd" takes that of s01, and anything
        // else leaves it empty, as in a journal that names none.
        o.guid = guid == QLatin1String("eigen")   ? RueckgaengigGuid(ziel)
                 : guid == QLatin1String("fremd") ? RueckgaengigGuid(QStringLiteral("CN=s01,") + klasse)
                                                  : QString();
        // For s01 the foreign GUID chosen above would be its own, and the row would prove nothing,
        // so the GUID of s02 takes its place.
        if (wer == QLatin1String("s01") && guid == QLatin1String("fremd"))
            o.guid = RueckgaengigGuid(QStringLiteral("CN=s02,") + andere);
        // A GUID has 128 bits, so its plain form is 32 hex digits without braces or hyphens. The
        // check also stops a row whose own GUID could not be read and would otherwise be refused
        // for the wrong reason.
        QVERIFY(guid != QLatin1String("eigen") || o.guid.size() == 32);
        Laufgrenzen g;
        g.wurzeln = {jahr, users, klasse};
        // The container of this group is taken from its bound DN and not assumed, so that it
        // surely lies below a root and is refused for its protection, not its place.
        if (wer == QLatin1String("Domänen-Admins"))
            g.wurzeln << AdsDnEltern(admins.DistinguishedName());
        // The creation of s01 is the reference for every row. The row with offset 0 is about s01
        // itself and so is exact; the other objects are made in the same setup, and the OU 6a,
        // which is older than s01, is covered by the margin of 60 seconds.
        const QDateTime erstellt = AdsBinden(LdapPfad(QStringLiteral("CN=s01,") + klasse))
                                       .Get(QStringLiteral("whenCreated"))
                                       .toDateTime();
        QVERIFY(erstellt.isValid());
        // With offset 3600 the start is an hour after the creation, with -60 a minute before it.
        // For the mark 999999 it stays an invalid QDateTime.
        if (startVersatz != 999999)
            g.start = erstellt.addSecs(startVersatz);
        const QString grund = RueckgaengigObjektVerweigert(o, g, loeschen);
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(wer + QStringLiteral(": ") + grund));
        // Ties a refusal to its cause, so that a row cannot pass because some other check refused.
        // Allowed rows give an empty part, which every text contains.
        QVERIFY2(grund.contains(grundTeil), qPrintable(grund));
        // Without roots nothing passes.
        QVERIFY(!RueckgaengigObjektVerweigert(o, Laufgrenzen{{}, g.start, {}}, loeschen).isEmpty());
        // The text form of the GUID is the same, however it is written.
        if (!o.guid.isEmpty()) {
            // The 32 digits become upper case, get a hyphen after the eighth and are put in braces
            // below. GuidText must bring this back to the stored form, as journal and directory
            // may write the same GUID differently.
            QString gross = o.guid.toUpper();
            gross.insert(8, QLatin1Char('-'));
            QCOMPARE(GuidText(QStringLiteral("{") + gross + QStringLiteral("}")), o.guid);
        }
    }

    // The run's note as its mark: with the journal's start exactly that
    // note of those classes; without a start (the older format) such a note
    // of any time; an undo's note only of the way back.
    void vermerk_data()
    {
        // versetzt and zurueck are the results expected of two separate checks on the same
        // description, so each row also shows that one kind of note is not taken for the other.
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<bool>("mitStart");
        QTest::addColumn<bool>("versetzt");
        QTest::addColumn<bool>("zurueck");
        // The start is held in UTC, while the note carries local time, hence the conversion back
        // when the note is built. Without it the row would fail wherever local time differs from
        // UTC.
        const QDateTime start = QDateTime(QDate(2026, 8, 1), QTime(7, 45, 12)).toUTC();
        const QString lauf =
            VersetzungVermerk(start.toLocalTime(), QStringLiteral("5a"), QStringLiteral("6a"));
        QTest::newRow("Vermerk des Laufs") << "6a" + lauf << true << true << false;
        QTest::newRow("Vermerk des Laufs, älteres Format") << "6a" + lauf << false << true << false;
        // Classes and time of day match, only the year differs. With a start this is another run's
        // note; the next row has the same text without a start, and there it must count.
        QTest::newRow("Vermerk vom Vorjahr")
            << "6a <versetzt: 01.08.2025 07:45:12 von 5a in 6a>" << true << false << false;
        QTest::newRow("Vorjahr, älteres Format")
            << "6a <versetzt: 01.08.2025 07:45:12 von 5a in 6a>" << false << true << false;
        // The time is exactly that of the run, but the pupil came from 5b and not from 5a, so the
        // time alone must not be enough.
        QTest::newRow("andere Klassen")
            << "6a" + VersetzungVermerk(start.toLocalTime(), QStringLiteral("5b"), QStringLiteral("6a"))
            << true << false << false;
        QTest::newRow("ohne Vermerk") << "Klassensprecher" << true << false << false;
        // The classes stand in reverse, from 6a to 5a, though the check is called with 5a and 6a
        // in the order of the promotion.
        QTest::newRow("Rückvermerk") << "5a <rückversetzt: 02.08.2026 09:00:00 von 6a in 5a>" << true << false
                                     << true;
        QTest::newRow("Rückvermerk anderer Klassen")
            << "5a <rückversetzt: 02.08.2026 09:00:00 von 6b in 5a>" << true << false << false;
    }
    void vermerk()
    {
        QFETCH(QString, beschreibung);
        QFETCH(bool, mitStart);
        QFETCH(bool, versetzt);
        QFETCH(bool, zurueck);
        // Must stay the same moment as the start in vermerk_data(), or the row with the run's own
        // note no longer matches.
        const QDateTime start =
            mitStart ? QDateTime(QDate(2026, 8, 1), QTime(7, 45, 12)).toUTC() : QDateTime();
        QCOMPARE(
            RueckgaengigVersetzungsvermerk(beschreibung, start, QStringLiteral("5a"), QStringLiteral("6a")),
            versetzt);
        QCOMPARE(RueckgaengigRueckvermerk(beschreibung, QStringLiteral("5a"), QStringLiteral("6a")), zurueck);
    }

    // A class OU of the run lies below one of its roots, every container in
    // between a class OU.
    void klasseDerOU_data()
    {
        QTest::addColumn<QString>("ou"); // below the school-year root
        QTest::addColumn<bool>("klasse");
        QTest::newRow("Klassen-OU") << "OU=5a" << true;
        // Nested class OUs, as the forward run takes them.
        QTest::newRow("tiefer") << "OU=5a,OU=Lehrer" << true;
        QTest::newRow("andere Klasse") << "OU=5b" << false;
        // An empty value makes klasseDerOU() take the OU=5a directly below the domain: the right
        // name, but not below the root.
        QTest::newRow("außerhalb") << "" << false;
    }
    // The OUs exist in the directory: a class OU is also one the directory
    // does not mark as its own.
    void klasseDerOU()
    {
        QFETCH(QString, ou);
        QFETCH(bool, klasse);
        Waechterschule d;
        const QString dn = domaene();
        const QString jahr = ouAnlegen(dn, QStringLiteral("Schuljahr 2025"));
        // The name 5a is given to three OUs, below the year, below Lehrer and below the domain, so
        // the name alone cannot decide a row.
        const QString lehrer = ouAnlegen(jahr, QStringLiteral("Lehrer"));
        ouAnlegen(jahr, QStringLiteral("5a"));
        ouAnlegen(jahr, QStringLiteral("5b"));
        ouAnlegen(lehrer, QStringLiteral("5a"));
        ouAnlegen(dn, QStringLiteral("5a"));
        // "OU=5a,OU=Lehrer" becomes that text, a comma and the DN of the year. The root is passed
        // as an ADsPath and the target as a plain DN.
        const QString ziel = ou.isEmpty() ? QStringLiteral("OU=5a,") + dn : ou + u',' + jahr;
        const Laufgrenzen g{{LdapPfad(jahr)}, {}, {}};
        QCOMPARE(RueckgaengigKlasseDerOU(QStringLiteral("5a"), ziel, g), klasse);
    }

    // The account in the class OU the run moved it into: that OU is the run's
    // by the GUID the run journalled, renamed since or not; an OU that took
    // its name is another. A file without the OU's GUID finds it by name only.
    void kontoInKlassenOU_data()
    {
        QTest::addColumn<bool>("ouGuid"); // the run journalled the class OU's GUID
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund"); // part of the reason; empty: back it goes
        // The journalled GUID leads to the OU under its new name, so the account in it still
        // counts as being where the run put it.
        QTest::newRow("umbenannt") << true << "umbenannt"
                                   << "";
        // The same state without the GUID: no OU has the old name any more, and the reason has to
        // leave open whether it was renamed or deleted.
        QTest::newRow("umbenannt, ältere Datei") << false << "umbenannt"
                                                 << "umbenannt oder gelöscht";
        // The account sits under the very DN the run journalled, yet in another OU. A comparison
        // of names would take it for unchanged; the GUID shows that it was moved.
        QTest::newRow("neue OU des alten Namens, von Hand hinein") << true << "neue OU"
                                                                   << "seit dem Lauf verschoben nach OU=6a,";
        // The run's OU is gone, so its GUID leads nowhere, and the new OU of the old name must not
        // stand in for it. The reason names the GUID, because the name would point to the wrong
        // OU.
        QTest::newRow("OU gelöscht, neue des alten Namens") << true << "ersetzt"
                                                            << "(GUID ";
        QTest::newRow("unverändert") << true << ""
                                     << "";
        QTest::newRow("unverändert, ältere Datei") << false << ""
                                                   << "";
    }
    void kontoInKlassenOU()
    {
        QFETCH(bool, ouGuid);
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        Waechterschule d;
        const QString dn = domaene();
        const QString alt = ouAnlegen(dn, QStringLiteral("Schuljahr 2024"));
        const QString neu = ouAnlegen(dn, QStringLiteral("Schuljahr 2025"));
        const QString ou5a = ouAnlegen(alt, QStringLiteral("5a"));
        const QString ou6a = ouAnlegen(neu, QStringLiteral("6a"));
        userAnlegen(ou6a, QStringLiteral("s01"));
        // Read before the OUs are renamed and the account is moved. A GUID in the directory
        // survives both, so the account is found again wherever it ends up.
        const QString guid = RueckgaengigGuid(UserADsPath(QStringLiteral("s01")));
        QMap<QString, QString> werte;
        for (const QString& ou : {ou5a, ou6a})
            QVERIFY(RueckgaengigKlassenOUEintragen(werte, ou));
        // The same OU written as an ADsPath is no new entry and is reported as false, so the map
        // still holds two OUs, 5a and 6a.
        QVERIFY(!RueckgaengigKlassenOUEintragen(werte, LdapPfad(ou6a)));
        QCOMPARE(RueckgaengigKlassenOUs(werte).size(), 2);

        AdsObjekt jahr = AdsBinden(LdapPfad(neu));
        const QString umbenannt = QStringLiteral("OU=6a-neu,") + neu;
        // Moving an object within its own parent renames it and keeps its GUID. Every case that is
        // not empty starts with this step, since the name 6a has to be free before a new OU can
        // take it.
        if (!fall.isEmpty())
            QVERIFY(jahr.MoveHere(LdapPfad(ou6a), QStringLiteral("OU=6a-neu")).gueltig());
        if (fall == u"neue OU" || fall == u"ersetzt") {
            // The new OU gets the same DN as the old one but a GUID of its own, which is the whole
            // difference these two cases test.
            QCOMPARE(ouAnlegen(neu, QStringLiteral("6a")), ou6a);
            QVERIFY(AdsBinden(LdapPfad(ou6a)).MoveHere(UserADsPath(QStringLiteral("s01"))).gueltig());
        }
        // The account was moved out just before, so the renamed OU is empty when it is deleted. In
        // the other order s01 would still be inside.
        if (fall == u"ersetzt")
            QVERIFY(jahr.Delete(QStringLiteral("organizationalUnit"), QStringLiteral("OU=6a-neu")));

        Laufrahmen r({{LdapPfad(alt), RueckgaengigGuid(LdapPfad(alt)), Laufrolle::Quelle},
                      {LdapPfad(neu), RueckgaengigGuid(LdapPfad(neu)), Laufrolle::Ziel}},
                     QDateTime::currentDateTimeUtc());
        // Left out, the frame knows no GUIDs of class OUs, as with an older file, and the search
        // has only the names to go by.
        if (ouGuid)
            r.klassenOUsSetzen(RueckgaengigKlassenOUs(werte));
        // Both OUs are passed under the DNs they had during the run, even when the directory has
        // changed since. Bringing them up to date is the work of the frame.
        const RueckgaengigKontolage l =
            RueckgaengigKontoFinden(guid, QStringLiteral("s01"), LdapPfad(ou5a), LdapPfad(ou6a), r, false);
        if (grund.isEmpty()) {
            QVERIFY2(l.art == RueckgaengigKontolage::Versetzt, qPrintable(l.grund));
            // The class of the OU is the one the run journalled.
            const QString ort = ouGuid && fall == u"umbenannt" ? umbenannt : ou6a;
            QCOMPARE(AdsDnSchluessel(r.jetzt(ou6a)), AdsDnSchluessel(ort));
            // The OU may now be called 6a-neu and must still count as class 6a, because the class
            // comes from the journal here and not from the current name.
            QVERIFY(RueckgaengigKlasseDerOU(QStringLiteral("6a"), ort, r.grenzen()));
        } else {
            QVERIFY(l.art == RueckgaengigKontolage::Verweigert);
            QVERIFY2(l.grund.contains(grund), qPrintable(l.grund));
        }
    }

    void konto_data()
    {
        // An account may be deleted only if three things hold together: there is a journal, it
        // records the account as made by the run, and the DN lies below the container for new
        // pupils. The rows after the first break one of them at a time.
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("angelegt");
        QTest::addColumn<QString>("dn");
        QTest::addColumn<bool>("erlaubt");
        const QString neu = "CN=n01,OU=6a,OU=Schuljahr 2025,DC=schule,DC=local";
        QTest::newRow("angelegt") << true << true << neu << true;
        QTest::newRow("ohne Journal") << false << true << neu << false;
        QTest::newRow("nicht angelegt") << true << false << neu << false;
        QTest::newRow("Lehrer") << true << true << "CN=lehrer.meier,OU=Lehrer,DC=schule,DC=local" << false;
        // The container is not below itself, so a DN equal to it must be refused; a comparison
        // that only looks at the end of the DN would let it through.
        QTest::newRow("Container selbst") << true << true << "OU=Schuljahr 2025,DC=schule,DC=local" << false;
        QTest::newRow("ohne Konto") << true << true << "" << false;
    }
    void konto()
    {
        QFETCH(bool, journal);
        QFETCH(bool, angelegt);
        QFETCH(QString, dn);
        QFETCH(bool, erlaubt);
        // The container comes as an ADsPath and the account as a plain DN, so the prefix must not
        // take part in the comparison.
        const QString grund = RueckgaengigKontoLoeschenVerweigert(
            journal, angelegt, dn, QStringLiteral("LDAP://OU=Schuljahr 2025,DC=schule,DC=local"));
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
        // Even with both flags true an empty container refuses. Otherwise every DN would count as
        // lying below it.
        QVERIFY(!RueckgaengigKontoLoeschenVerweigert(true, true, dn, QString()).isEmpty());
    }

    void freigabe_data()
    {
        // An empty folder or empty rights mean that the journal names none, and the row then tests
        // the remaining values. Rights are entries separated by a bar, each a number, a colon and
        // the trustee.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("rechte");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("eigene") << "s01$"
                                << ""
                                << "" << true;
        QTest::newRow("eigene lokal") << "s01$"
                                      << "D:\\Schule\\Homes\\5a\\s01"
                                      << "" << true;
        // The same folder through the server's share Schule, and the share name without the dollar
        // sign: both spellings have to be recognised as the pupil's own.
        QTest::newRow("eigene UNC") << "s01"
                                    << "\\\\DC01\\Schule\\Homes\\5a\\s01"
                                    << "" << true;
        QTest::newRow("Lehrer") << "Lehrer"
                                << ""
                                << "" << false;
        // The share name is the pupil's, but D$ is the administrative share of the drive, so the
        // path means D:\Lehrer. It has to be resolved to the local folder before it is compared
        // with the base.
        QTest::newRow("auf Lehrerordner") << "s01$"
                                          << "\\\\DC01\\D$\\Lehrer"
                                          << "" << false;
        // The base itself, and in the next row the class folder, would open other pupils' folders
        // too. Lying at or below the base is not enough, the folder must be the pupil's.
        QTest::newRow("Grundordner") << "s01$"
                                     << "D:\\Schule\\Homes"
                                     << "" << false;
        QTest::newRow("Klassenordner") << "s01$"
                                       << "D:\\Schule\\Homes\\5a"
                                       << "" << false;
        QTest::newRow("ausserhalb") << "s01$"
                                    << "D:\\Andere\\s01"
                                    << "" << false;
        // The text starts with the base and ends in s01, but the three steps up lead from 5a
        // through Homes and Schule to D:\, so the folder meant is D:\Lehrer\s01.
        QTest::newRow("Punkte") << "s01$"
                                << "D:\\Schule\\Homes\\5a\\..\\..\\..\\Lehrer\\s01"
                                << "" << false;
        // The pupil appears once with the domain in front and once without, and both must be taken
        // for the same account.
        QTest::newRow("Rechte des Schülers") << "s01$"
                                             << ""
                                             << "2:SCHULE\\s01|3:s01" << true;
        QTest::newRow("Rechte der Gruppen") << "s01$"
                                            << ""
                                            << "1:Lehrer|3:Administratoren" << true;
        // Everyone's full access is what every share the program makes starts with.
        QTest::newRow("Jeder") << "s01$"
                               << ""
                               << "3:S-1-1-0" << true;
        // Here Everyone is written by its German name and stands second, so neither the SID form
        // nor a place of its own may be required.
        QTest::newRow("Jeder beim Schüler") << "s01$"
                                            << ""
                                            << "2:s01|3:Jeder" << true;
        QTest::newRow("Jeder ändern") << "s01$"
                                      << ""
                                      << "2:S-1-1-0" << false;
        QTest::newRow("fremder User") << "s01$"
                                      << ""
                                      << "3:SCHULE\\Administrator" << false;
        // The first entry alone would pass. One trustee who does not belong is enough to refuse
        // the whole list.
        QTest::newRow("fremde Gruppe beim Schüler") << "s01$"
                                                    << ""
                                                    << "2:s01|3:Domänen-Admins" << false;
        QTest::newRow("fremde Gruppe") << "s01$"
                                       << ""
                                       << "3:Domänen-Benutzer" << false;
        QTest::newRow("ohne Trustee") << "s01$"
                                      << ""
                                      << "3:" << false;
    }
    void freigabe()
    {
        QFETCH(QString, name);
        QFETCH(QString, ordner);
        QFETCH(QString, rechte);
        QFETCH(bool, erlaubt);
        Waechterschule d;
        VersetzungEinstellungen s;
        // Lets Administratoren pass in the row with the groups' rights.
        s.rechte.admins = true;
        // Each entry joins the group and its right with a backslash, while the journal's rights
        // name the group alone, so "Lehrer\Full" has to yield "Lehrer" for that row to pass.
        s.rechte.gruppen = {QStringLiteral("Lehrer\\Full"), QStringLiteral("Sekretariat\\Read")};
        const QString grund =
            RueckgaengigFreigabeVerweigert(kServer, name, ordner, QStringLiteral("s01"), {vers::Homes},
                                           rechte, RueckgaengigRechtegruppen(s));
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
        // Without a base nothing passes.
        QVERIFY(!RueckgaengigFreigabeVerweigert(kServer, name, ordner, QStringLiteral("s01"), {}).isEmpty());
    }
};

// Supplies main() with an application object and runs the slots. The moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRueckgaengigWaechter)
#include "tst_rueckgaengigwaechter.moc"
