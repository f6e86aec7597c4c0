// The comparison planner without windows: the indexed matching against a
// plain rendering of the loops over every pupil and every row, on generated
// schools; and the edge cases of matching, new pupils, numbering, hostile
// names and the plan's limit as one table.
#include "schoolyear/abgleichplaner.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

const QString Alt = QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local");
const QString Neu = QStringLiteral("LDAP://OU=Klassen2025,DC=schule,DC=local");

AbgleichPlanEinstellungen einstellungen()
{
    AbgleichPlanEinstellungen e;
    e.ouAlt = Alt;
    e.ouNeu = Neu;
    e.home = QStringLiteral("\\\\DC01\\Homes\\");
    e.profil = QStringLiteral("\\\\DC01\\Profile\\");
    e.schema = 1;
    e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
    return e;
}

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

AbgleichDateizeile zeile(const QString& n, const QString& v, const QString& k, const QString& g)
{
    return {n, v, k, g, n + v + g, QStringLiteral("NEU")};
}

// The loops over every pupil and every row, with the folded comparison.
QPair<QStringList, QList<bool>> quadratisch(const QList<AbgleichSchueler>& s,
                                            const QList<AbgleichDateizeile>& d)
{
    QStringList klassen;
    QList<bool> marken(d.size(), false);
    for (const AbgleichSchueler& p : s) {
        QString klasse = QStringLiteral("AUS");
        for (int i = 0; i < d.size(); ++i) {
            bool gleich = AbgleichVergleichswert(d[i][0]) == AbgleichVergleichswert(p.nachname) &&
                          AbgleichVergleichswert(d[i][1]) == AbgleichVergleichswert(p.vorname);
            if (!p.geboren.isEmpty())
                gleich = gleich &&
                         AbgleichDatumVereinheitlicht(d[i][3]) == AbgleichDatumVereinheitlicht(p.geboren);
            if (gleich) {
                marken[i] = true;
                klasse = d[i][2];
            }
        }
        klassen << klasse;
    }
    return {klassen, marken};
}

} // namespace

class TstAbgleichplaner : public QObject {
    Q_OBJECT

private slots:
    void gleichQuadratisch_data()
    {
        QTest::addColumn<int>("saat");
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
        auto datum = [&z](bool schraeg) {
            const int t = 1 + int(z.bounded(3)), m = 1 + int(z.bounded(2));
            return schraeg ? QStringLiteral("%1/%2/2010").arg(t).arg(m)
                           : QStringLiteral("%1.%2.2010")
                                 .arg(t, 2, 10, QLatin1Char('0'))
                                 .arg(m, 2, 10, QLatin1Char('0'));
        };
        QList<AbgleichSchueler> s;
        for (int i = 0; i < 60; ++i)
            s << schueler(nachnamen.at(int(z.bounded(nachnamen.size()))),
                          vornamen.at(int(z.bounded(vornamen.size()))),
                          z.bounded(4) == 0 ? QString() : datum(false),
                          QStringLiteral("7%1").arg(QChar(u'a' + i % 3)), QStringLiteral("s%1").arg(i));
        QList<AbgleichDateizeile> d;
        for (int i = 0; i < 80; ++i)
            d << zeile(
                nachnamen.at(int(z.bounded(nachnamen.size()))), vornamen.at(int(z.bounded(vornamen.size()))),
                QStringLiteral("8%1").arg(QChar(u'a' + i % 4)), z.bounded(5) == 0 ? QString() : datum(i % 2));
        const AbgleichPlan plan = AbgleichPlanen(s, d, einstellungen());
        const auto [klassen, marken] = quadratisch(s, d);
        for (int i = 0; i < s.size(); ++i)
            QCOMPARE(plan.eintraege.at(i).KlasseNeu, klassen.at(i));
        QCOMPARE(plan.zeileVerplant, marken);
        const int neue = int(std::count(marken.cbegin(), marken.cend(), false));
        QCOMPARE(plan.neueintritte, neue);
        QCOMPARE(plan.eintraege.size(), s.size() + neue);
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
        QTest::newRow("Geburtsdatum entscheidet")
            << S{schueler("Müller", "Lena", "01.02.2010", "7a")}
            << D{zeile("Müller", "Lena", "8a", "02.02.2010"), zeile("Müller", "Lena", "8b", "01.02.2010")}
            << QStringList{"1.KlasseNeu=8b", "2.KlasseAlt=NEU", "2.KlasseNeu=8a", "anzahl=2"};
        QTest::newRow("ohne Geburtsdatum genügen die Namen")
            << S{schueler("Müller", "Lena", "", "7a")} << D{zeile("Müller", "Lena", "8a", "02.02.2010")}
            << QStringList{"1.KlasseNeu=8a", "anzahl=1"};
        QTest::newRow("Schreibweisen gleichen sich")
            << S{schueler("Schaefer", "Zoe", "1/2/2010", "7a"), schueler("OBrien", "Sean", "", "7b"),
                 schueler("MÜLLER", "lena", "", "7c")}
            << D{zeile("Schäfer", "Zoé", "8a", "01.02.2010"), zeile("O'Brien", "Sean", "8b", ""),
                 zeile("Müller ", "Lena", "8c", "")}
            << QStringList{"1.KlasseNeu=8a", "2.KlasseNeu=8b", "3.KlasseNeu=8c", "1.Nachname=Schaefer",
                           "anzahl=3"};
        QTest::newRow("zusammengeschobene Namen")
            << S{schueler("Ann", "aSmith", "", "7a")} << D{zeile("Anna", "Smith", "8a", "")}
            << QStringList{"1.KlasseNeu=AUS", "2.KlasseAlt=NEU", "2.Loginname=Smith.Anna", "anzahl=2"};
        QTest::newRow("zwei Zeilen, die spätere gibt die Klasse")
            << S{schueler("Weiß", "Jonas", "", "7a")}
            << D{zeile("Weiß", "Jonas", "8a", ""), zeile("Weiß", "Jonas", "8b", "")}
            << QStringList{"1.KlasseNeu=8b", "anzahl=1"};
        QTest::newRow("Schüler in Klasse NEU wird nicht doppelt geplant")
            << S{schueler("Kaya", "Elif", "", "NEU")} << D{zeile("Kaya", "Elif", "5a", "")}
            << QStringList{"1.KlasseNeu=5a", "1.bild=3", "anzahl=1", "neu=0"};
        QTest::newRow("leere Datei: alle treten aus")
            << S{schueler("Kaya", "Elif", "", "7a")} << D{}
            << QStringList{"1.KlasseNeu=AUS", "1.bild=6",
                           "1.OUNeu=LDAP://OU=AUS,OU=Klassen2025,DC=schule,DC=local", "anzahl=1"};
        QTest::newRow("drei gleiche Neue: N, N1, N2")
            << S{}
            << D{zeile("Kaya", "Elif", "5a", ""), zeile("Kaya", "Elif", "5b", ""),
                 zeile("Kaya", "Elif", "5c", "")}
            << QStringList{"1.Loginname=Elif.Kaya", "2.Loginname=Elif.Kaya1", "3.Loginname=Elif.Kaya2",
                           "anzahl=3"};
        QTest::newRow("Name von 20 Zeichen belegt")
            << S{schueler("Mustermann-Lange", "Maximilian", "02.02.2013", "7a", "Maximilian.Musterman")}
            << D{zeile("Mustermann-Lange", "Maximilian", "5a", "01.01.2014")}
            << QStringList{"2.Loginname=Maximilian.Musterma1", "anzahl=2"};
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
            } else {
                const int i = links.section(QLatin1Char('.'), 0, 0).toInt() - 1;
                const QString feld = links.section(QLatin1Char('.'), 1);
                QVERIFY2(i < plan.eintraege.size(), qPrintable(e));
                const PlanEintrag& p = plan.eintraege.at(i);
                const QHash<QString, QString> felder = {{"Nachname", p.Nachname},
                                                        {"Loginname", p.Loginname},
                                                        {"KlasseAlt", p.KlasseAlt},
                                                        {"KlasseNeu", p.KlasseNeu},
                                                        {"OUNeu", p.OUNeu},
                                                        {"ADsPath", p.ADsPath},
                                                        {"HomeNeu", p.HomeNeu},
                                                        {"ProfilNeu", p.ProfilNeu},
                                                        {"bild", QString::number(plan.bilder.at(i))}};
                ist = felder.value(feld, QStringLiteral("<fehlt>"));
            }
            QCOMPARE(links + QLatin1Char('=') + ist, e);
        }
    }

    // The containers to create: NEU, AUS and each class once, only for another target.
    void klassencontainer()
    {
        const QList<AbgleichSchueler> s = {schueler("Kaya", "Elif", "", "7a")};
        const QList<AbgleichDateizeile> d = {zeile("Weiß", "Jonas", "5a", ""),
                                             zeile("Kaya", "Emre", "5a", "")};
        AbgleichPlanEinstellungen e = einstellungen();
        AbgleichPlan plan = AbgleichPlanen(s, d, e);
        QCOMPARE(plan.klassenliste, (QStringList{"AUS", "5a"}));
        QStringList namen;
        for (const AbgleichKlassenOU& k : plan.klassenOUsNeu)
            namen << k.name + QLatin1Char('|') + k.adsPath;
        QCOMPARE(namen, (QStringList{"NEU|LDAP://OU=NEU,OU=Klassen2025,DC=schule,DC=local",
                                     "AUS|LDAP://OU=AUS,OU=Klassen2025,DC=schule,DC=local",
                                     "5a|LDAP://OU=5a,OU=Klassen2025,DC=schule,DC=local"}));
        e.ouNeu = e.ouAlt;
        QVERIFY(AbgleichPlanen(s, d, e).klassenOUsNeu.isEmpty());
    }

    // Beyond the limit planning stops and names what was left out.
    void grenze()
    {
        QList<AbgleichDateizeile> d;
        d.reserve(AbgleichPlanGrenze + 2);
        for (int i = 0; i < AbgleichPlanGrenze + 2; ++i)
            d << zeile(QStringLiteral("N%1").arg(i), QStringLiteral("V"), QStringLiteral("5a"), QString());
        const AbgleichPlan plan = AbgleichPlanen({}, d, einstellungen());
        QCOMPARE(plan.eintraege.size(), AbgleichPlanGrenze);
        QCOMPARE(plan.ausgelassen, (QStringList{QStringLiteral("N%1, V").arg(AbgleichPlanGrenze),
                                                QStringLiteral("N%1, V").arg(AbgleichPlanGrenze + 1)}));
    }
};

QTEST_MAIN(TstAbgleichplaner)
#include "tst_abgleichplaner.moc"
