// The comparison run's move of the planned pupils on the embedded domain:
// 1,000 pupils (the number may be given as the first argument) in 30 classes,
// each with a home folder of 20 files behind a hidden share and a profile
// with its ".V2" folder; 100 leave into "AUS", 50 stay in their OU, the rest
// go into the next class with their class group, home and profile moved,
// the share made anew and the rights set. Prints pupils per second.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_abgleich_verschieben [pupils]
// (KAV_BENCH_KLEIN=1: one pupil per class)
#include "benchumgebung.h"
#include "schule.h"

#include "directory/planeintraege.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/versetzungsplan.h"
#include "schritt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kKlassen = 30;
const QString kDc = QStringLiteral("DC01");

AdsObjekt gruppe(AdsObjekt& container, const QString& name)
{
    AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
    g.Put(QStringLiteral("sAMAccountName"), name);
    SCHRITT(g.SetInfo());
    return AdsBinden(g.ADsPath());
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = qMax(kKlassen, zahl(argc, argv, 1, 1000, kKlassen));
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = kDc;
    Dateiserver& fs = DateiserverAktiv();
    const QString domaene = AdsNamespaceLdap().value(0);
    const QString dn = AdsBinden(domaene).DistinguishedName();

    QElapsedTimer t;
    t.start();
    for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
        SCHRITT(fs.ordnerErstellen(QString::fromLatin1(o), kDc));
    SCHRITT(
        fs.freigabeAnlegen(kDc, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    const QString alt = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Alt")));
    const QString neu = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Neu")));
    AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,") + dn);
    gruppe(users, QStringLiteral("Lehrer"));
    QList<AdsObjekt> klassenAlt;
    QMap<QString, AdsObjekt> gruppen;
    QStringList klassen;
    for (int k = 0; k <= kKlassen; ++k)
        klassen << klasse(k);
    klassen << QStringLiteral("AUS");
    for (const QString& c : std::as_const(klassen)) {
        OU_DA(OuAnlegen(neu, QStringLiteral("OU=") + c));
        gruppen.insert(c, gruppe(users, QStringLiteral("Klasse") + c));
    }
    for (int k = 0; k < kKlassen; ++k)
        klassenAlt << AdsBinden(OU_DA(OuAnlegen(alt, QStringLiteral("OU=") + klasse(k))));

    QList<PlanEintrag> plan;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        const QString c = klasse(i % kKlassen);
        const QString home = QStringLiteral("D:\\Schule\\Homes\\") + c + u'\\' + login;
        const QString profil = QStringLiteral("D:\\Schule\\Profile\\") + c + u'\\' + login;
        OrdnerDa(fs, QStringLiteral("D:\\Schule\\Homes\\") + c, kDc);
        OrdnerDa(fs, QStringLiteral("D:\\Schule\\Profile\\") + c, kDc);
        SCHRITT(fs.ordnerErstellen(home, kDc));
        for (int d = 0; d < 20; ++d)
            SCHRITT(
                fs.dateiSchreiben(home + QStringLiteral("\\Datei%1.txt").arg(d), QByteArray(1000, 'x'), kDc));
        SCHRITT(fs.freigabeAnlegen(kDc, Freigabe{login + u'$', home, {}, -1, 0}));
        SCHRITT(fs.ordnerErstellen(profil, kDc));
        SCHRITT(fs.ordnerErstellen(profil + QStringLiteral(".V2"), kDc));
        SCHRITT(fs.dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), QByteArray(4000, 'p'), kDc));
        AdsObjekt u = klassenAlt[i % kKlassen].Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        u.Put(QStringLiteral("profilePath"),
              QStringLiteral("\\\\DC01\\Schule\\Profile\\") + c + u'\\' + login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        SCHRITT(gruppen[c].Add(u.ADsPath()));
        PlanEintrag e;
        e.Loginname = login;
        e.ADsPath = u.ADsPath();
        e.KlasseAlt = c;
        e.OUAlt = klassenAlt[i % kKlassen].ADsPath();
        // Every tenth a leaver (100 of 1,000), every twentieth of the others stays.
        e.KlasseNeu = i % 10 == 9 ? QStringLiteral("AUS") : klasse(i % kKlassen + 1);
        e.OUNeu = QStringLiteral("LDAP://OU=") + e.KlasseNeu + QStringLiteral(",OU=Neu,") + dn;
        if (i % 20 == 4) {
            e.KlasseNeu = c;
            e.OUNeu = e.OUAlt;
        }
        e.Status = QStringLiteral("verplant");
        plan << e;
    }
    PlanEintraegeSetzen(plan);
    std::printf(
        "%d Schüler in %d Klassen mit Home (20 Dateien, versteckte Freigabe) und Profil (.V2): %lld ms\n",
        anzahl, kKlassen, static_cast<long long>(t.elapsed()));

    AbgleichVerschiebung v;
    v.gruppenPraefix = QStringLiteral("Klasse");
    VersetzungEinstellungen& s = v.ordner;
    s.home = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
    s.profil = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
    s.homeFreigabe = VersetzungEinstellungen::Freigabe::Versteckt;
    s.homeDaten = VersetzungEinstellungen::Daten::Alle;
    s.v2 = true;
    s.v5 = s.v6 = false;
    s.rechteNeu = true;
    s.rechte.fullUser = true;
    s.rechte.gruppen = {QStringLiteral("Lehrer\\Full")};

    int versetzt = 0, bearbeitet = 0, fehler = 0, journal = 0;
    t.restart();
    for (int i = 1; i <= anzahl; ++i) {
        PlanEintrag e = PlanEintragLesen(i);
        Schuelerbericht b;
        AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt) {
            *PlanEintragAn(i) = e;
            ++journal;
        });
        *PlanEintragAn(i) = e;
        versetzt += e.Status == QLatin1String("versetzt") ? 1 : 0;
        bearbeitet += e.Status == QLatin1String("bearbeitet") ? 1 : 0;
        fehler += b.fehler;
    }
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const bool ok =
        fs.dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5b\\s00000\\Datei19.txt"), kDc) &&
        fs.dateiExistiert(QStringLiteral("D:\\Schule\\Profile\\5b\\s00000.V2\\ntuser.dat"), kDc) &&
        fs.freigabe(kDc, QStringLiteral("s00000$")).has_value();
    std::printf(
        "Abgleich: %d versetzt, %d gleiche OU, %d Fehler, %d Journalschritte (Stichprobe %s) in %lld ms "
        "= %.1f Schüler/s (Ziel: keines vorgegeben)\n",
        versetzt, bearbeitet, fehler, journal, ok ? "ok" : "FEHLT", static_cast<long long>(ms),
        anzahl * 1000.0 / ms);
    MeldungsAnzeigeSetzen(nullptr);
    Gemessen(versetzt > 0 && ok && fehler == 0,
             QStringLiteral("%1 von %2 Schülern versetzt, %3 Fehler, Stichprobe %4")
                 .arg(versetzt)
                 .arg(anzahl)
                 .arg(fehler)
                 .arg(ok ? QStringLiteral("ok") : QStringLiteral("fehlt")));
    return 0;
}
