// The comparison planner without windows: the indexed matching against a
// plain rendering of the loops over every pupil and every row, on generated
// schools; and the edge cases of matching, new pupils, numbering, hostile
// names and the plan's limit as one table.
#include "schoolyear/abgleichplaner.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

const QString Alt = QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local");
const QString Neu = QStringLiteral("LDAP://OU=Klassen2025,DC=schule,DC=local");

// The tests that plan start from these settings, and the expected strings in faelle_data() are
// spelled out against them, so changing a root, a share or a rule here breaks those literals.
AbgleichPlanEinstellungen einstellungen()
{
    AbgleichPlanEinstellungen e;
    e.ouAlt = Alt;
    e.ouNeu = Neu;
    // The trailing backslash belongs to the value. The class and login are expected right behind
    // it, as in \\DC01\Homes\7a,OU=Lehrer\Elif.Kaya.
    e.home = QStringLiteral("\\\\DC01\\Homes\\");
    e.profil = QStringLiteral("\\\\DC01\\Profile\\");
    e.schema = 1;
    e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
    return e;
}

// Builds a pupil as the directory would hold one. Without a login it is plainly first name, dot,
// last name, with no spelling rules applied, so "Müller", "Lena" gives Lena.Müller. Cases that
// depend on a taken login pass it explicitly.
AbgleichSchueler schueler(const QString& n, const QString& v, const QString& g, const QString& klasse,
                          const QString& login = {})
{
    AbgleichSchueler s;
    s.nachname = n;
    s.vorname = v;
    s.geboren = g;
    s.klasse = klasse;
    s.loginname = login.isEmpty() ? v + QLatin1Char('.') + n : login;
    s.ouAlt = QStringLiteral("LDAP://OU=") + klasse + QStringLiteral(",OU=Klassen,DC=schule,DC=local");
    s.adsPath = QStringLiteral("LDAP://CN=") + s.loginname + QLatin1Char(',') + s.ouAlt.mid(7);
    return s;
}

// The class comes before the birth date here, the other way round from schueler(). The tests read
// the fields by position: 0 last name, 1 first name, 2 class, 3 birth date.
AbgleichDateizeile zeile(const QString& n, const QString& v, const QString& k, const QString& g)
{
    return {n, v, k, g, n + v + g, QStringLiteral("NEU")};
}

// The rows each pupil fits by name and birth date, by loops over every
// pupil and every row with the folded comparison.
QList<QList<int>> quadratisch(const QList<AbgleichSchueler>& s, const QList<AbgleichDateizeile>& d)
{
    // Holds one list per pupil, empty ones included, so that index k here is index k in s. The row
    // numbers inside a list ascend.
    QList<QList<int>> treffer;
    for (const AbgleichSchueler& p : s) {
        QList<int> t;
        for (int i = 0; i < d.size(); ++i) {
            bool gleich = AbgleichVergleichswert(d[i][0]) == AbgleichVergleichswert(p.nachname) &&
                          AbgleichVergleichswert(d[i][1]) == AbgleichVergleichswert(p.vorname);
            // Only a missing date on the pupil's side drops the date comparison. A row without a
            // date is still compared with a pupil who has one.
            if (!p.geboren.isEmpty())
                gleich = gleich &&
                         AbgleichDatumVereinheitlicht(d[i][3]) == AbgleichDatumVereinheitlicht(p.geboren);
            if (gleich)
                t << i;
        }
        treffer << t;
    }
    return treffer;
}

} // namespace

// QTest runs the private slots as tests and calls a slot ending in _data first to fill the table
// for its namesake. As the Q_OBJECT class lives in a .cpp file, the .moc include at the end is
// required.
class TstAbgleichplaner : public QObject {
    Q_OBJECT

private slots:
    void gleichQuadratisch_data()
    {
        QTest::addColumn<int>("saat");
        // Fixed seeds repeat the same sequence of random numbers on each run, and the row name
        // carries the seed, so a failing school can be generated again.
        for (int s : {1, 7, 42, 1234})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    // Generated schools with few names (many collisions), empty birth dates,
    // split names that run together alike, dates in two spellings.
    void gleichQuadratisch()
    {
        QFETCH(int, saat);
        QRandomGenerator z{quint32(saat)};
        const QStringList nachnamen = {"Ann", "Anna", "Müller", "Mueller", "O'Brien", "Schäfer", "Weiß"};
        const QStringList vornamen = {"aSmith", "Smith", "Lena", "Jonas", "Zoé"};
        // Three days and two months give just six dates, so namesakes often share one. For day 1
        // and month 2 the spellings are 1/2/2010 and 01.02.2010, which must count as the same
        // date.
        auto datum = [&z](bool schraeg) {
            const int t = 1 + int(z.bounded(3)), m = 1 + int(z.bounded(2));
            return schraeg ? QStringLiteral("%1/%2/2010").arg(t).arg(m)
                           : QStringLiteral("%1.%2.2010")
                                 .arg(t, 2, 10, QLatin1Char('0'))
                                 .arg(m, 2, 10, QLatin1Char('0'));
        };
        // 60 pupils share at most 35 name pairs, so namesakes are certain. About a quarter have no
        // birth date. The logins s0 to s59 are given explicitly, because the check for distinct
        // logins at the end needs the pupils' own to be distinct already.
        QList<AbgleichSchueler> s;
        for (int i = 0; i < 60; ++i)
            s << schueler(nachnamen.at(int(z.bounded(nachnamen.size()))),
                          vornamen.at(int(z.bounded(vornamen.size()))),
                          z.bounded(4) == 0 ? QString() : datum(false),
                          QStringLiteral("7%1").arg(QChar(u'a' + i % 3)), QStringLiteral("s%1").arg(i));
        // Rows use classes 8a to 8d while pupils sit in 7a to 7c, so 8d follows on from nobody's
        // class. Odd rows write the date with slashes, and about a fifth have none.
        QList<AbgleichDateizeile> d;
        for (int i = 0; i < 80; ++i)
            d << zeile(
                nachnamen.at(int(z.bounded(nachnamen.size()))), vornamen.at(int(z.bounded(vornamen.size()))),
                QStringLiteral("8%1").arg(QChar(u'a' + i % 4)), z.bounded(5) == 0 ? QString() : datum(i % 2));
        const AbgleichPlan plan = AbgleichPlanen(s, d, einstellungen());
        const QList<QList<int>> treffer = quadratisch(s, d);
        // Turns the matches around, from the rows of a pupil to the pupils of a row. This is what
        // shows whether a row is contested.
        QList<QList<int>> zeilenSchueler(d.size());
        for (int k = 0; k < s.size(); ++k)
            for (int i : treffer.at(k))
                zeilenSchueler[i] << k;
        // Relies on the plan listing the pupils first and in input order, with new entries behind
        // them. Entry k is therefore pupil k.
        for (int k = 0; k < s.size(); ++k) {
            const PlanEintrag& p = plan.eintraege.at(k);
            const QList<int>& t = treffer.at(k);
            if (t.isEmpty()) {
                QCOMPARE(p.KlasseNeu, QStringLiteral("AUS"));
                continue;
            }
            QSet<QString> klassen;
            // Stays true while each matching row fits this pupil and no one else. Together with a
            // single class among those rows, that is the plain case, which the planner must
            // decide.
            bool allein = true;
            for (int i : t) {
                klassen.insert(d[i][2]);
                allein = allein && zeilenSchueler.at(i).size() == 1;
            }
            if (p.Status == AbgleichStatusMehrdeutig) {
                // Undecided: stays, and was not the plain case.
                QVERIFY(!(allein && klassen.size() == 1));
                QCOMPARE(p.KlasseNeu, s.at(k).klasse);
                QCOMPARE(p.OUNeu, p.OUAlt);
                continue;
            }
            QCOMPARE(p.Status, QStringLiteral("verplant"));
            QVERIFY(klassen.contains(p.KlasseNeu));
            // In the plain case the class is taken even if it is no successor, such as 7a to 8d.
            // In a contested case the decision must rest on the class, so a pupil from 7a can only
            // have been given 8a.
            if (allein && klassen.size() == 1)
                QCOMPARE(p.KlasseNeu, *klassen.cbegin());
            else
                QVERIFY2(AbgleichKlassePasst(s.at(k).klasse, p.KlasseNeu), qPrintable(p.KlasseNeu));
        }
        // A row is free only when nobody fits it, or every pupil who fits it
        // was decided for another class; a taken row was fit by someone.
        for (int i = 0; i < d.size(); ++i) {
            // Starts as true, so a row without any matching pupil counts as free. One undecided
            // pupil is enough to hold a row back, since it may be theirs. With a single match from
            // 7a decided for 8a, a row for 8b stays free.
            bool frei = true;
            for (int k : zeilenSchueler.at(i)) {
                const PlanEintrag& p = plan.eintraege.at(k);
                frei = frei && p.Status != AbgleichStatusMehrdeutig && p.KlasseNeu != d[i][2];
            }
            QCOMPARE(plan.zeileVerplant.at(i), !frei);
        }
        // Each free row must become exactly one new entry behind the pupils, so the counter and
        // the length of the plan are both checked against the number of free rows.
        const int neue = int(std::count(plan.zeileVerplant.cbegin(), plan.zeileVerplant.cend(), false));
        QCOMPARE(plan.neueintritte, neue);
        QCOMPARE(plan.eintraege.size(), s.size() + neue);
        // A set drops repeats, so equal sizes prove that no login occurs twice, neither among the
        // new entries nor between them and the existing pupils.
        QSet<QString> logins;
        for (const PlanEintrag& p : plan.eintraege)
            logins.insert(p.Loginname);
        QCOMPARE(logins.size(), plan.eintraege.size());
    }

    // The edge cases: one small school per row, the fields checked as "record.field=value".
    void faelle_data()
    {
        QTest::addColumn<QList<AbgleichSchueler>>("schueler");
        QTest::addColumn<QList<AbgleichDateizeile>>("datei");
        QTest::addColumn<QStringList>("erwartet"); // "index.Feld=Wert", index from 1
        using S = QList<AbgleichSchueler>;
        using D = QList<AbgleichDateizeile>;
        // Both rows carry the right name, but only the second has the pupil's date. The first row
        // must not be lost and becomes entry 2, a new pupil for 8a.
        QTest::newRow("Geburtsdatum entscheidet")
            << S{schueler("Müller", "Lena", "01.02.2010", "7a")}
            << D{zeile("Müller", "Lena", "8a", "02.02.2010"), zeile("Müller", "Lena", "8b", "01.02.2010")}
            << QStringList{"1.KlasseNeu=8b", "2.KlasseAlt=NEU", "2.KlasseNeu=8a", "anzahl=2"};
        // The pupil has no birth date, so the date in the row neither prevents the match nor makes
        // the row someone new.
        QTest::newRow("ohne Geburtsdatum genügen die Namen")
            << S{schueler("Müller", "Lena", "", "7a")} << D{zeile("Müller", "Lena", "8a", "02.02.2010")}
            << QStringList{"1.KlasseNeu=8a", "anzahl=1"};
        // Covers umlaut against two letters, accent, apostrophe, letter case, a trailing blank and
        // two date spellings. The plan keeps the pupil's stored spelling: Nachname stays Schaefer
        // although the file says Schäfer.
        QTest::newRow("Schreibweisen gleichen sich")
            << S{schueler("Schaefer", "Zoe", "1/2/2010", "7a"), schueler("OBrien", "Sean", "", "7b"),
                 schueler("MÜLLER", "lena", "", "7c")}
            << D{zeile("Schäfer", "Zoé", "8a", "01.02.2010"), zeile("O'Brien", "Sean", "8b", ""),
                 zeile("Müller ", "Lena", "8c", "")}
            << QStringList{"1.KlasseNeu=8a", "2.KlasseNeu=8b", "3.KlasseNeu=8c", "1.Nachname=Schaefer",
                           "anzahl=3"};
        // Ann + aSmith and Anna + Smith both run together as AnnaSmith. A lookup key that joins
        // the names without a separator would match them wrongly; here the pupil leaves and the
        // row is new.
        QTest::newRow("zusammengeschobene Namen")
            << S{schueler("Ann", "aSmith", "", "7a")} << D{zeile("Anna", "Smith", "8a", "")}
            << QStringList{"1.KlasseNeu=AUS", "2.KlasseAlt=NEU", "2.Loginname=Smith.Anna", "anzahl=2"};
        // 9c does not follow 7a, yet it is accepted because the rows name no other class. Both
        // rows are used up, so no new entry appears.
        QTest::newRow("zwei Zeilen einer Klasse, die spätere zählt")
            << S{schueler("Weiß", "Jonas", "", "7a")}
            << D{zeile("Weiß", "Jonas", "9c", ""), zeile("Weiß", "Jonas", "9c", "")}
            << QStringList{"1.KlasseNeu=9c", "anzahl=1"};
        // Rows of two classes: the current class decides, the other row is
        // someone else of the same name.
        QTest::newRow("zwei Zeilen, die Klasse entscheidet")
            << S{schueler("Weiß", "Jonas", "", "7a")}
            << D{zeile("Weiß", "Jonas", "8a", ""), zeile("Weiß", "Jonas", "8b", "")}
            << QStringList{"1.KlasseNeu=8a", "1.Status=verplant", "2.KlasseAlt=NEU", "2.KlasseNeu=8b",
                           "anzahl=2"};
        // Neither 9a nor 9b follows 7a, so the pupil stays undecided in 7a. The rows are held back
        // too, as one of them may be this pupil, hence neu=0.
        QTest::newRow("zwei Zeilen, keine passt: bleibt, nichts neu")
            << S{schueler("Weiß", "Jonas", "", "7a")}
            << D{zeile("Weiß", "Jonas", "9a", ""), zeile("Weiß", "Jonas", "9b", "")}
            << QStringList{"1.KlasseNeu=7a", "1.Status=mehrdeutig", "1.OUNeu=1.OUAlt", "anzahl=1", "neu=0"};
        // Namesakes with one birth date in parallel classes.
        QTest::newRow("Namensgleiche in Parallelklassen")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8e", "Paul.Zimmermann1")}
            << D{zeile("Zimmermann", "Paul", "9e", "25.10.2013"), zeile("Zimmermann", "Paul", "9a", "25.10.2013")}
            << QStringList{"1.KlasseNeu=9a", "2.KlasseNeu=9e", "1.Status=verplant", "2.Status=verplant",
                           "anzahl=2", "neu=0"};
        // An unchanged class fits as well as the next one, so the row for 8a belongs to the pupil
        // in 8a. The pupil in 8e fits only 9e.
        QTest::newRow("Namensgleiche, einer bleibt sitzen")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8e", "Paul.Zimmermann1")}
            << D{zeile("Zimmermann", "Paul", "8a", "25.10.2013"), zeile("Zimmermann", "Paul", "9e", "25.10.2013")}
            << QStringList{"1.KlasseNeu=8a", "2.KlasseNeu=9e", "anzahl=2", "neu=0"};
        // Without dates on the pupils, both rows fit both of them by name. The class separates
        // them, 7a to 8a and 9c to 10c, the latter across the step to two digits.
        QTest::newRow("Namensgleiche ohne Geburtsdatum")
            << S{schueler("Müller", "Lena", "", "7a", "Lena.Mueller"),
                 schueler("Müller", "Lena", "", "9c", "Lena.Mueller1")}
            << D{zeile("Müller", "Lena", "10c", "03.03.2008"), zeile("Müller", "Lena", "8a", "04.04.2011")}
            << QStringList{"1.KlasseNeu=8a", "2.KlasseNeu=10c", "anzahl=2", "neu=0"};
        // Both in one class: nothing tells them apart, neither is moved.
        QTest::newRow("Namensgleiche in einer Klasse")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann1")}
            << D{zeile("Zimmermann", "Paul", "9a", "25.10.2013"), zeile("Zimmermann", "Paul", "9b", "25.10.2013")}
            << QStringList{"1.Status=mehrdeutig", "2.Status=mehrdeutig", "1.KlasseNeu=8a", "2.KlasseNeu=8a",
                           "1.OUNeu=1.OUAlt", "1.Hinweis=" + AbgleichHinweisMehrdeutig, "anzahl=2", "neu=0",
                           "klassen="};
        // Every row names one class that each of them may go to: both go there.
        QTest::newRow("Namensgleiche, beide Zeilen derselben Klasse")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "9a", "Paul.Zimmermann1")}
            << D{zeile("Zimmermann", "Paul", "9a", "25.10.2013"),
                 zeile("Zimmermann", "Paul", "9a", "25.10.2013")}
            << QStringList{"1.KlasseNeu=9a",    "2.KlasseNeu=9a", "1.Status=verplant",
                           "2.Status=verplant", "1.bild=5",       "2.bild=8",
                           "anzahl=2",          "neu=0",          "klassen=9a"};
        // The two pupils from 8a cannot be told apart, but there are two rows for 9a, so the
        // outcome is the same whichever row each one gets. The decision needs enough rows as well
        // as a fitting class.
        QTest::newRow("Namensgleiche in einer Klasse, beide versetzt")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann1"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8e", "Paul.Zimmermann2")}
            << D{zeile("Zimmermann", "Paul", "9a", "25.10.2013"),
                 zeile("Zimmermann", "Paul", "9e", "25.10.2013"),
                 zeile("Zimmermann", "Paul", "9a", "25.10.2013")}
            << QStringList{"1.KlasseNeu=9a",    "2.KlasseNeu=9a", "3.KlasseNeu=9e", "1.Status=verplant",
                           "2.Status=verplant", "anzahl=3",       "neu=0"};
        // One row for two: one of them has left, and nothing tells which.
        QTest::newRow("Namensgleiche, eine Zeile für zwei")
            << S{schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann"),
                 schueler("Zimmermann", "Paul", "25.10.2013", "8a", "Paul.Zimmermann1")}
            << D{zeile("Zimmermann", "Paul", "9a", "25.10.2013")}
            << QStringList{"1.Status=mehrdeutig", "2.Status=mehrdeutig", "1.KlasseNeu=8a", "anzahl=2",
                           "neu=0"};
        // A row the file holds twice is named in the plan, whoever it made or found.
        const QString doppelt = QStringLiteral("Hinweis=") + AbgleichHinweisDoppelt;
        // The third row repeats the first although its date is written 1.1.2014. The count is of
        // surplus rows, so the pair gives doppelt=1, and the unrelated row for 5b must keep an
        // empty hint.
        QTest::newRow("doppelte Zeile, Schüler gefunden")
            << S{schueler("Öztürk", "Theo", "01.01.2014", "5a")}
            << D{zeile("Öztürk", "Theo", "6a", "01.01.2014"), zeile("Oztürk", "Theo", "5b", "01.01.2014"),
                 zeile("Öztürk", "Theo", "6a", "1.1.2014")}
            << QStringList{"1.KlasseNeu=6a", "1." + doppelt, "2.KlasseNeu=5b",
                           "2.Hinweis=",     "anzahl=2",     "doppelt=1"};
        // Repeated rows are marked, not merged: both become new entries and both carry the hint,
        // while doppelt counts one.
        QTest::newRow("doppelte Zeile, neu")
            << S{}
            << D{zeile("Öztürk", "Theo", "5a", "01.01.2014"), zeile("Öztürk", "Theo", "5a", "01.01.2014")}
            << QStringList{"1." + doppelt, "2." + doppelt, "2.KlasseAlt=NEU", "anzahl=2", "doppelt=1"};
        // Two hints on one entry are joined with "; ", the incomplete name first and the
        // repetition second.
        QTest::newRow("doppelte Zeile, unvollständig")
            << S{}
            << D{zeile("?ztürk", "Theo", "5a", "01.01.2014"), zeile("?ztürk", "Theo", "5a", "01.01.2014")}
            << QStringList{"1.Hinweis=" + AbgleichHinweisUnvollstaendig + "; " + AbgleichHinweisDoppelt,
                           "anzahl=2", "doppelt=1"};
        // A name the file could not hold: found by the other name, birth date
        // and class, and waiting for confirmation.
        const QString wartet = QStringLiteral("Status=") + AbgleichStatusUnbestaetigt;
        const QString unvollstaendig = QStringLiteral("Hinweis=") + AbgleichHinweisUnvollstaendig;
        // The row is used for the pupil found, so it makes no new entry. The status still waits,
        // because a match by pattern is weaker than one by the whole name.
        QTest::newRow("Fragezeichen im Nachnamen")
            << S{schueler("Şahin", "Ayla", "01.02.2010", "7a")} << D{zeile("?ahin", "Ayla", "8a", "01.02.2010")}
            << QStringList{"1.KlasseNeu=8a", "1." + wartet, "1." + unvollstaendig, "anzahl=1", "neu=0"};
        QTest::newRow("Fragezeichen im Vornamen")
            << S{schueler("Werner", "Üçkürük", "03.03.2011", "6b")}
            << D{zeile("Werner", "Ü?kürük", "7b", "03.03.2011")}
            << QStringList{"1.KlasseNeu=7b", "1." + wartet, "anzahl=1", "neu=0"};
        // With gaps in both names, the remaining letters, the birth date and the step from 7b to
        // 8b still have to agree.
        QTest::newRow("beide Namen unvollständig")
            << S{schueler("Nguyễn", "Thảo", "17.09.2013", "7b")} << D{zeile("Nguy?n", "Th?o", "8b", "17.09.2013")}
            << QStringList{"1.KlasseNeu=8b", "1." + wartet, "anzahl=1", "neu=0"};
        // U+FFFD, the Unicode replacement character, must act as a gap just like the question
        // mark. The escape takes exactly four hex digits, so the l after it is part of the name.
        QTest::newRow("Ersatzzeichen")
            << S{schueler("Yılmaz", "Elif", "", "5c")} << D{zeile("Y\uFFFDlmaz", "Elif", "6c", "07.07.2014")}
            << QStringList{"1.KlasseNeu=6c", "1." + wartet, "anzahl=1", "neu=0"};
        // Differs from the first question mark case in the class alone: 9d does not follow 7a, so
        // the pattern may not match. The new login simply leaves out the question mark, giving
        // Ayla.ahin.
        QTest::newRow("Fragezeichen, niemand passt: neu, wartet")
            << S{schueler("Şahin", "Ayla", "01.02.2010", "7a")} << D{zeile("?ahin", "Ayla", "9d", "01.02.2010")}
            << QStringList{"1.KlasseNeu=AUS", "1.Status=verplant", "2.KlasseAlt=NEU", "2." + wartet,
                           "2." + unvollstaendig, "2.Loginname=Ayla.ahin", "anzahl=2", "neu=1"};
        // Date and class are the same for both, so only the letters decide: Y?ld?z fits Yıldız but
        // not Yılmaz, where an m stands in place of the d.
        QTest::newRow("Fragezeichen, das Muster trennt zwei")
            << S{schueler("Yılmaz", "Ali", "01.01.2010", "7a"), schueler("Yıldız", "Ali", "01.01.2010", "7a")}
            << D{zeile("Y?ld?z", "Ali", "8a", "01.01.2010"), zeile("Y?lmaz", "Ali", "8a", "01.01.2010")}
            << QStringList{"1.KlasseNeu=8a", "2.KlasseNeu=8a", "1." + wartet, "2." + wartet, "anzahl=2", "neu=0"};
        // Two gaps and an n fit both Şen and Şan. As with whole names, neither is moved and the
        // row is not planned as new.
        QTest::newRow("Ersatzzeichen, zwei nicht zu trennen")
            << S{schueler("Şen", "Ali", "01.01.2010", "7a"), schueler("Şan", "Ali", "01.01.2010", "7a")}
            << D{zeile("\uFFFD\uFFFDn", "Ali", "8a", "01.01.2010")}
            << QStringList{"1.Status=mehrdeutig", "2.Status=mehrdeutig", "1.KlasseNeu=7a", "anzahl=2", "neu=0"};
        // New entries also show NEU as their old class, so this pupil looks like one. The row must
        // still be matched to the existing record, and neu must stay 0.
        QTest::newRow("Schüler in Klasse NEU wird nicht doppelt geplant")
            << S{schueler("Kaya", "Elif", "", "NEU")} << D{zeile("Kaya", "Elif", "5a", "")}
            << QStringList{"1.KlasseNeu=5a", "1.bild=3", "anzahl=1", "neu=0"};
        // With no rows, nobody is matched. The container for leavers lies under the new root, not
        // the old one.
        QTest::newRow("leere Datei: alle treten aus")
            << S{schueler("Kaya", "Elif", "", "7a")} << D{}
            << QStringList{"1.KlasseNeu=AUS", "1.bild=6",
                           "1.OUNeu=LDAP://OU=AUS,OU=Klassen2025,DC=schule,DC=local", "anzahl=1"};
        // The first keeps the plain login and the numbering starts with 1 at the second, in the
        // order of the file.
        QTest::newRow("drei gleiche Neue: N, N1, N2")
            << S{}
            << D{zeile("Kaya", "Elif", "5a", ""), zeile("Kaya", "Elif", "5b", ""),
                 zeile("Kaya", "Elif", "5c", "")}
            << QStringList{"1.Loginname=Elif.Kaya", "2.Loginname=Elif.Kaya1", "3.Loginname=Elif.Kaya2",
                           "anzahl=3"};
        // The birth dates differ, so the row is a new pupil while the old login stays taken.
        // Maximilian.Musterman already has 20 characters, so the name loses one more letter to
        // make room for the digit: Maximilian.Musterma1.
        QTest::newRow("Name von 20 Zeichen belegt")
            << S{schueler("Mustermann-Lange", "Maximilian", "02.02.2013", "7a", "Maximilian.Musterman")}
            << D{zeile("Mustermann-Lange", "Maximilian", "5a", "01.01.2014")}
            << QStringList{"2.Loginname=Maximilian.Musterma1", "anzahl=2"};
        // In the LDAP path the comma and equals sign of a class are escaped, so the name cannot
        // turn into further path parts. The file path keeps them as they are. The class ".." would
        // step up a folder, so home and profile stay empty.
        QTest::newRow("Klasse mit Komma, Klasse ..")
            << S{} << D{zeile("Kaya", "Elif", "7a,OU=Lehrer", ""), zeile("Kaya", "Emre", "..", "")}
            << QStringList{
                   "1.OUNeu=LDAP://OU=7a\\,OU\\=Lehrer,OU=Klassen2025,DC=schule,DC=local",
                   "1.ADsPath=LDAP://CN=Elif.Kaya,OU=7a\\,OU\\=Lehrer,OU=Klassen2025,DC=schule,DC=local",
                   "1.HomeNeu=\\\\DC01\\Homes\\7a,OU=Lehrer\\Elif.Kaya",
                   "2.HomeNeu=",
                   "2.ProfilNeu=",
                   "anzahl=2"};
    }
    void faelle()
    {
        QFETCH(QList<AbgleichSchueler>, schueler);
        QFETCH(QList<AbgleichDateizeile>, datei);
        QFETCH(QStringList, erwartet);
        const AbgleichPlan plan = AbgleichPlanen(schueler, datei, einstellungen());
        for (const QString& e : erwartet) {
            const QString links = e.section(QLatin1Char('='), 0, 0);
            const QString wert = e.section(QLatin1Char('='), 1);
            QString ist;
            if (links == u"anzahl") {
                ist = QString::number(plan.eintraege.size());
            } else if (links == u"neu") {
                ist = QString::number(plan.neueintritte);
            } else if (links == u"doppelt") {
                ist = QString::number(plan.doppelt);
            } else if (links == u"klassen") {
                ist = plan.klassenliste.join(QLatin1Char(','));
            } else {
                // The table counts entries from 1, the lists from 0. The range check below reports
                // a plan that is too short with the expectation concerned, instead of reading past
                // the end.
                const int i = links.section(QLatin1Char('.'), 0, 0).toInt() - 1;
                const QString feld = links.section(QLatin1Char('.'), 1);
                QVERIFY2(i < plan.eintraege.size(), qPrintable(e));
                const PlanEintrag& p = plan.eintraege.at(i);
                // Hints and icons are not part of the entry itself; they stand in lists of their
                // own that share its index.
                const QHash<QString, QString> felder = {{"Nachname", p.Nachname},
                                                        {"Vorname", p.Vorname},
                                                        {"Status", p.Status},
                                                        {"OUAlt", p.OUAlt},
                                                        {"Hinweis", plan.hinweise.at(i)},
                                                        {"Loginname", p.Loginname},
                                                        {"KlasseAlt", p.KlasseAlt},
                                                        {"KlasseNeu", p.KlasseNeu},
                                                        {"OUNeu", p.OUNeu},
                                                        {"ADsPath", p.ADsPath},
                                                        {"HomeNeu", p.HomeNeu},
                                                        {"ProfilNeu", p.ProfilNeu},
                                                        {"bild", QString::number(plan.bilder.at(i))}};
                // A field name that is misspelt in the table yields <fehlt>. An empty default
                // would let expectations such as "2.HomeNeu=" pass unnoticed.
                ist = felder.value(feld, QStringLiteral("<fehlt>"));
            }
            // "i.Feld=j.Feld2" compares two fields of the plan.
            QString soll = e;
            // Only digits, a dot and letters count as a reference, so 1.OUAlt is one while
            // Smith.Anna and 8a are plain values. OUAlt and OUNeu are the fields that can be
            // referred to; another name gives an empty value.
            if (QRegularExpression(QStringLiteral("^\\d+\\.[A-Za-z]+$")).match(wert).hasMatch()) {
                const PlanEintrag& q = plan.eintraege.at(wert.section(QLatin1Char('.'), 0, 0).toInt() - 1);
                const QString f = wert.section(QLatin1Char('.'), 1);
                soll = links + QLatin1Char('=') + (f == u"OUAlt" ? q.OUAlt : f == u"OUNeu" ? q.OUNeu : QString());
            }
            // Both sides carry the key, so a failure message names the field and not just two
            // values.
            QCOMPARE(links + QLatin1Char('=') + ist, soll);
        }
    }

    // The order of the two classes matters: the same class or the next number with the same
    // letters fits, a step back does not.
    void klassePasst_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("passt");
        QTest::newRow("gleich") << "8a" << "8a" << true;
        QTest::newRow("Nachfolger") << "8a" << "9a" << true;
        // The number has to be read as a whole: 9 to 10 is one step up, though the text grows by a
        // character.
        QTest::newRow("zweistellig") << "9c" << "10c" << true;
        QTest::newRow("Groß/klein, Blanks") << " 8A" << "9a " << true;
        QTest::newRow("Buchstabe vorn") << "Q1" << "Q2" << true;
        QTest::newRow("Parallelklasse") << "8a" << "9e" << false;
        QTest::newRow("übersprungen") << "8a" << "10a" << false;
        QTest::newRow("zurück") << "8a" << "7a" << false;
        // Without a number there is no successor, so nothing but the same name fits, regardless of
        // case.
        QTest::newRow("ohne Zahl, anders") << "EF" << "Q1" << false;
        QTest::newRow("ohne Zahl, gleich") << "EF" << "ef" << true;
    }
    void klassePasst()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(bool, passt);
        QCOMPARE(AbgleichKlassePasst(alt, neu), passt);
    }

    // Confirming a waiting record lets the run take it; taking it back holds it again.
    void bestaetigen()
    {
        // There are no pupils, so the row becomes the first and only entry, a new pupil whose name
        // has a gap.
        const AbgleichPlan plan = AbgleichPlanen({}, {zeile("?ahin", "Ayla", "5a", "")}, einstellungen());
        // A copy, since the plan is const and confirming changes the entry's status.
        PlanEintrag e = plan.eintraege.first();
        QVERIFY(IstNeueintritt(e));
        QVERIFY(!AbgleichBestaetigt(e));
        AbgleichBestaetigen(e, true);
        QVERIFY(AbgleichBestaetigt(e));
        // Confirming gives the entry the same status as an ordinary planned one, so nothing in the
        // status tells them apart afterwards.
        QCOMPARE(e.Status, QStringLiteral("verplant"));
        AbgleichBestaetigen(e, false);
        QVERIFY(!AbgleichBestaetigt(e));
        // A whole name needs no confirmation.
        const PlanEintrag gewoehnlich = AbgleichPlanen({}, {zeile("Sahin", "Ayla", "5a", "")}, einstellungen())
                                      .eintraege.first();
        QVERIFY(AbgleichBestaetigt(gewoehnlich));
    }

    // The containers to create: NEU, AUS and each class once, only for another target.
    void klassencontainer()
    {
        const QList<AbgleichSchueler> s = {schueler("Kaya", "Elif", "", "7a")};
        const QList<AbgleichDateizeile> d = {zeile("Weiß", "Jonas", "5a", ""),
                                             zeile("Kaya", "Emre", "5a", "")};
        AbgleichPlanEinstellungen e = einstellungen();
        AbgleichPlan plan = AbgleichPlanen(s, d, e);
        // Elif has no row, as Emre is another first name, and so brings in AUS. Two rows for 5a
        // list the class once. NEU is missing from this list but comes first among the containers
        // below.
        QCOMPARE(plan.klassenliste, (QStringList{"AUS", "5a"}));
        QStringList namen;
        for (const AbgleichKlassenOU& k : plan.klassenOUsNeu)
            namen << k.name + QLatin1Char('|') + k.adsPath;
        QCOMPARE(namen, (QStringList{"NEU|LDAP://OU=NEU,OU=Klassen2025,DC=schule,DC=local",
                                     "AUS|LDAP://OU=AUS,OU=Klassen2025,DC=schule,DC=local",
                                     "5a|LDAP://OU=5a,OU=Klassen2025,DC=schule,DC=local"}));
        // With the same root for old and new there is nothing to create, not even NEU and AUS.
        e.ouNeu = e.ouAlt;
        QVERIFY(AbgleichPlanen(s, d, e).klassenOUsNeu.isEmpty());
    }

    // Beyond the limit planning stops and names what was left out.
    void grenze()
    {
        // Each row gets its own last name and there are no pupils, so each would become a new
        // entry and the plan would run two past the limit.
        QList<AbgleichDateizeile> d;
        d.reserve(AbgleichPlanGrenze + 2);
        for (int i = 0; i < AbgleichPlanGrenze + 2; ++i)
            d << zeile(QStringLiteral("N%1").arg(i), QStringLiteral("V"), QStringLiteral("5a"), QString());
        const AbgleichPlan plan = AbgleichPlanen({}, d, einstellungen());
        QCOMPARE(plan.eintraege.size(), AbgleichPlanGrenze);
        // Rows count from 0, so with the first AbgleichPlanGrenze rows planned, the two left out
        // are those numbered AbgleichPlanGrenze and AbgleichPlanGrenze + 1, listed in file order
        // as last name, first name.
        QCOMPARE(plan.ausgelassen, (QStringList{QStringLiteral("N%1, V").arg(AbgleichPlanGrenze),
                                                QStringLiteral("N%1, V").arg(AbgleichPlanGrenze + 1)}));
    }
};

QTEST_MAIN(TstAbgleichplaner)
#include "tst_abgleichplaner.moc"
