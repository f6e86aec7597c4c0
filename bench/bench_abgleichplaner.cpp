// The comparison planner on a school of 10,000 pupils against a file of
// 10,000 rows: 1,000 pupils have left, 1,000 rows are new pupils, names
// repeat. Prints the planning time from the pupils read beside its goal and
// the counts of the plan.
//   bench_abgleichplaner [pupils]
#include "benchumgebung.h"
#include "schoolyear/abgleichplaner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// Pupils and file rows come from the same lambdas, fed with the same index, so a pupil who stays
// has equal names and birth date in both lists and differs only in the class.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 10000, 20);
    const QStringList nachnamen = {"Müller",   "Schäfer", "Weiß",   "Özdemir", "Nguyễn", "Łukasik",
                                   "Großmann", "Yılmaz",  "Becker", "O'Brien", "Kaya"};
    const QStringList vornamen = {"Lena", "Jonas", "Zoé", "Emre", "Jürgen", "Minh", "Aylin", "Ben"};
    // The 11 surnames and 8 first names give 88 pairs, and the number i / 88 grows by one after
    // each full set. Index 0 is Müller0 Lena, 11 is Müller0 Jonas and 88 is Müller1 Lena, so
    // surnames repeat while the full name stays unique.
    auto nachname = [&](int i) { return nachnamen.at(i % nachnamen.size()) + QString::number(i / 88); };
    auto vorname = [&](int i) { return vornamen.at((i / 11) % vornamen.size()); };
    // The day stops at 28 so that the date exists in any month. Index 30 gives 03.07.2008.
    auto geboren = [](int i) {
        return QStringLiteral("%1.%2.20%3")
            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
            .arg(8 + i % 6, 2, 10, QLatin1Char('0'));
    };

    const int austritte = anzahl / 10;
    QList<AbgleichSchueler> schueler;
    schueler.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        AbgleichSchueler s;
        s.nachname = nachname(i);
        s.vorname = vorname(i);
        s.geboren = geboren(i);
        s.loginname = QStringLiteral("s%1").arg(i);
        s.klasse = QStringLiteral("%1%2").arg(5 + i % 8).arg(QChar(u'a' + i % 4));
        s.ouAlt = QStringLiteral("LDAP://OU=") + s.klasse + QStringLiteral(",OU=Klassen,DC=schule,DC=local");
        s.adsPath = QStringLiteral("LDAP://CN=") + s.loginname + QLatin1Char(',') + s.ouAlt.mid(7);
        schueler << s;
    }
    QList<AbgleichDateizeile> datei;
    datei.reserve(anzahl);
    // Starting at austritte leaves the first tenth of the pupils out of the file, and running as
    // far past anzahl adds equally many new ones. With 10,000 pupils the rows are 1000 to 10999,
    // and those from 10000 on get the prefix Neu.
    for (int i = austritte; i < anzahl + austritte; ++i) {
        // Rows of pupils that stay; behind them the new pupils.
        const QString klasse = QStringLiteral("%1%2").arg(6 + i % 8).arg(QChar(u'a' + i % 4));
        const QString n = i < anzahl ? nachname(i) : QStringLiteral("Neu") + nachname(i);
        datei << AbgleichDateizeile{
            n, vorname(i), klasse, geboren(i), n + vorname(i) + geboren(i), QStringLiteral("NEU")};
    }
    AbgleichPlanEinstellungen e;
    e.ouAlt = QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local");
    e.ouNeu = QStringLiteral("LDAP://OU=Klassen2025,DC=schule,DC=local");
    e.home = QStringLiteral("\\\\DC01\\Homes\\");
    e.profil = QStringLiteral("\\\\DC01\\Profile\\");
    e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;

    // The clock starts after both lists are built, so it covers the planning alone.
    QElapsedTimer uhr;
    uhr.start();
    const AbgleichPlan plan = AbgleichPlanen(schueler, datei, e);
    const double s = double(uhr.nsecsElapsed()) / 1e9;
    std::printf("Planung %d Schüler gegen %d Zeilen: %.3f s (Ziel 0.5 s)\n", int(schueler.size()),
                int(datei.size()), s);
    std::printf("Datensätze %d, Neueintritte %d, Austritte %d, Versetzungen %d, Sitzenbleiber %d\n",
                int(plan.eintraege.size()), plan.neueintritte, plan.austritte, plan.versetzungen,
                plan.sitzenbleiber);
    Gemessen(plan.eintraege.size() >= anzahl && plan.neueintritte > 0 && plan.versetzungen > 0,
             QStringLiteral("Plan mit %1 Datensätzen, %2 Neueintritten, %3 Versetzungen")
                 .arg(plan.eintraege.size())
                 .arg(plan.neueintritte)
                 .arg(plan.versetzungen));
    return 0;
}
