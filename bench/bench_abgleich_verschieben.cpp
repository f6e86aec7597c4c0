// The comparison run's move of the planned pupils on the embedded domain:
// 1,000 pupils moved (the number may be given as the first argument) in 30
// classes, each with a home folder of 20 files behind a hidden share and a
// profile with its ".V2" folder; 100 of them leave into "AUS", the rest go
// into the next class with their class group, home and profile moved, the
// share made anew and the rights set; besides them, one pupil for every 20
// stays in its OU. Prints pupils moved per second; fails unless every pupil
// asked for was moved. On the test script's Samba DC the same with the
// accounts only (OU, description, department, state, class group), beside
// the same changes taken back as one raw ldapmodify batch; the run's changes
// are read back by the LDAP tools and counted against the batch's, and all
// the DC part made is removed at its end (dcaufraeumen.h). This measures the
// pupil step alone, without the run's journal lines and record writes; the
// whole comparison run as a school starts it is measured by bench_abgleich.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_abgleich_verschieben [pupils] [samba pupils, e.g. 20,100]
// (several Samba sizes in one invocation: each measured, then per pupil side by side;
// KAV_BENCH_KLEIN=1: one pupil per class)
#include "benchumgebung.h"
#include "dcaufraeumen.h"
#include "nachlese.h"
#include "schule.h"

#include "directory/planeintraege.h"
#include "platform/adsi/adsnamen.h"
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

struct Ergebnis {
    int versetzt = 0, bearbeitet = 0, fehler = 0, journal = 0;
    qint64 ms = 0;
    QByteArray ldif; // the move's account changes, the other way round
    LdapZaehler vorher, nachher; // the LDAP counters around the move
    // Every pupil asked for moved, each of the others left in its OU.
    bool alleVersetzt(int anzahl) const { return versetzt == anzahl && bearbeitet == anzahl / 20; }
};

// Pupils below `wurzel` (ADsPath) in classes with class groups (prefix
// "Klasse" + kennung) below `gruppen`, moved by the comparison's pupil step;
// with their home and profile folders on DC01 when `ordner`.
bool messen(const QString& wurzel, AdsObjekt gruppenOrt, int anzahl, const QString& kennung, bool ordner,
            Ergebnis& r)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString praefix = QStringLiteral("Klasse") + kennung;
    QElapsedTimer t;
    t.start();
    if (ordner) {
        for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
            SCHRITT(fs.ordnerErstellen(QString::fromLatin1(o), kDc));
        SCHRITT(fs.freigabeAnlegen(
            kDc, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
        gruppe(gruppenOrt, QStringLiteral("Lehrer"));
    }
    const QString alt = OU_DA(OuAnlegen(wurzel, QStringLiteral("OU=Alt")));
    const QString neu = OU_DA(OuAnlegen(wurzel, QStringLiteral("OU=Neu")));
    const QString neuDn = AdsBinden(neu).DistinguishedName();
    QList<AdsObjekt> klassenAlt;
    QMap<QString, AdsObjekt> gruppen;
    QStringList klassen;
    for (int k = 0; k <= kKlassen; ++k)
        klassen << klasse(k);
    klassen << QStringLiteral("AUS");
    for (const QString& c : std::as_const(klassen)) {
        OU_DA(OuAnlegen(neu, QStringLiteral("OU=") + c));
        gruppen.insert(c, gruppe(gruppenOrt, praefix + c));
    }
    for (int k = 0; k < kKlassen; ++k)
        klassenAlt << AdsBinden(OU_DA(OuAnlegen(alt, QStringLiteral("OU=") + klasse(k))));

    QList<PlanEintrag> plan;
    // The pupils asked for, all moved; then those who stay in their OU.
    const int bleiben = anzahl / 20;
    for (int i = 0; i < anzahl + bleiben; ++i) {
        const QString login = QStringLiteral("s") + kennung + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        const QString c = klasse(i % kKlassen);
        AdsObjekt u = klassenAlt[i % kKlassen].Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (ordner) {
            const QString home = QStringLiteral("D:\\Schule\\Homes\\") + c + u'\\' + login;
            const QString profil = QStringLiteral("D:\\Schule\\Profile\\") + c + u'\\' + login;
            OrdnerDa(fs, QStringLiteral("D:\\Schule\\Homes\\") + c, kDc);
            OrdnerDa(fs, QStringLiteral("D:\\Schule\\Profile\\") + c, kDc);
            SCHRITT(fs.ordnerErstellen(home, kDc));
            for (int d = 0; d < 20; ++d)
                SCHRITT(fs.dateiSchreiben(home + QStringLiteral("\\Datei%1.txt").arg(d),
                                          QByteArray(1000, 'x'), kDc));
            SCHRITT(fs.freigabeAnlegen(kDc, Freigabe{login + u'$', home, {}, -1, 0}));
            SCHRITT(fs.ordnerErstellen(profil, kDc));
            SCHRITT(fs.ordnerErstellen(profil + QStringLiteral(".V2"), kDc));
            SCHRITT(
                fs.dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), QByteArray(4000, 'p'), kDc));
            u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
            u.Put(QStringLiteral("profilePath"),
                  QStringLiteral("\\\\DC01\\Schule\\Profile\\") + c + u'\\' + login);
        }
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return false;
        }
        SCHRITT(gruppen[c].Add(u.ADsPath()));
        PlanEintrag e;
        e.Loginname = login;
        e.ADsPath = u.ADsPath();
        e.KlasseAlt = c;
        e.OUAlt = klassenAlt[i % kKlassen].ADsPath();
        // Every tenth a leaver (100 of 1,000).
        e.KlasseNeu = i % 10 == 9 ? QStringLiteral("AUS") : klasse(i % kKlassen + 1);
        e.OUNeu =
            AdsLdapPfad(AdsPfadZerlegen(neu).server, QStringLiteral("OU=") + e.KlasseNeu + u',' + neuDn);
        if (i >= anzahl) {
            e.KlasseNeu = c;
            e.OUNeu = e.OUAlt;
        }
        e.Status = QStringLiteral("verplant");
        plan << e;
    }
    PlanEintraegeSetzen(plan);
    std::printf("  %d Schüler in %d Klassen%s angelegt, %d davon bleiben (nicht gemessen): %lld ms\n",
                anzahl + bleiben, kKlassen,
                ordner ? " mit Home (20 Dateien, versteckte Freigabe) und Profil (.V2)" : "", bleiben,
                static_cast<long long>(t.elapsed()));

    AbgleichVerschiebung v;
    v.gruppenPraefix = praefix;
    v.klassengruppen = std::make_shared<AbgleichKlassengruppen>(praefix);
    VersetzungEinstellungen& s = v.ordner;
    s.home = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
    s.profil = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
    s.homeFreigabe = VersetzungEinstellungen::Freigabe::Versteckt;
    s.homeDaten = VersetzungEinstellungen::Daten::Alle;
    s.v2 = true;
    s.v5 = s.v6 = false;
    s.homeAnlegen = s.profilAnlegen = ordner;
    s.rechteNeu = ordner;
    s.rechte.fullUser = true;
    if (ordner)
        s.rechte.gruppen = {QStringLiteral("Lehrer\\Full")};

    t.restart();
    LdapSuchartenErfassen(true);
    r.vorher = LdapZaehlerStand();
    for (int i = 1; i <= anzahl + bleiben; ++i) {
        PlanEintrag e = PlanEintragLesen(i);
        Schuelerbericht b;
        AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt) {
            *PlanEintragAn(i) = e;
            ++r.journal;
        });
        *PlanEintragAn(i) = e;
        r.versetzt += e.Status == QLatin1String("versetzt") ? 1 : 0;
        r.bearbeitet += e.Status == QLatin1String("bearbeitet") ? 1 : 0;
        if (b.fehler > 0 && r.fehler == 0)
            std::fprintf(stderr, "  %s: %s\n", qPrintable(e.Loginname), qPrintable(b.meldung));
        r.fehler += b.fehler;
    }
    r.ms = qMax<qint64>(1, t.elapsed());
    r.nachher = LdapZaehlerStand();

    // The same account changes once more, the other way, for the raw batch.
    const QByteArray gruppenDn = gruppenOrt.DistinguishedName().toUtf8();
    for (int i = 1; i <= anzahl + bleiben; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        if (e.Status != QLatin1String("versetzt"))
            continue;
        const QByteArray jetzt = "CN=" + e.Loginname.toUtf8() + "," + AdsPfadZerlegen(e.OUNeu).dn.toUtf8();
        const QByteArray zurueck = "CN=" + e.Loginname.toUtf8() + "," + AdsPfadZerlegen(e.OUAlt).dn.toUtf8();
        r.ldif += "dn: " + jetzt + "\nchangetype: modrdn\nnewrdn: CN=" + e.Loginname.toUtf8() +
                  "\ndeleteoldrdn: 1\nnewsuperior: " + AdsPfadZerlegen(e.OUAlt).dn.toUtf8() + "\n\n";
        r.ldif += "dn: " + zurueck +
                  "\nchangetype: modify\nreplace: description\ndescription: " + e.KlasseAlt.toUtf8() +
                  "\n-\nreplace: department\ndepartment: " + e.KlasseAlt.toUtf8() + "\n-\n\n";
        // A leaver's account state, written by the run once more.
        if (e.KlasseNeu == QLatin1String("AUS")) {
            AdsObjekt u = AdsBinden(e.ADsPath);
            r.ldif += "dn: " + zurueck + "\nchangetype: modify\nreplace: userAccountControl\nuserAccountControl: " +
                      QByteArray::number(u.Get(QStringLiteral("userAccountControl")).toInt()) + "\n-\n\n";
        }
        r.ldif += "dn: CN=" + (praefix + e.KlasseNeu).toUtf8() + "," + gruppenDn +
                  "\nchangetype: modify\ndelete: member\nmember: " + zurueck + "\n-\n\n";
        r.ldif += "dn: CN=" + (praefix + e.KlasseAlt).toUtf8() + "," + gruppenDn +
                  "\nchangetype: modify\nadd: member\nmember: " + zurueck + "\n-\n\n";
    }
    return true;
}

void zeigen(const char* wo, const Ergebnis& r, const char* stichprobe)
{
    std::printf("%s: %d versetzt, %d gleiche OU, %d Fehler, %d Journalschritte (Stichprobe %s) in %lld ms "
                "= %.1f Schüler/s (Ziel: keines vorgegeben)\n",
                wo, r.versetzt, r.bearbeitet, r.fehler, r.journal, stichprobe, static_cast<long long>(r.ms),
                r.versetzt * 1000.0 / r.ms);
}

bool eingebettet(int anzahl)
{
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return false;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = kDc;
    const QString domaene = AdsNamespaceLdap().value(0);
    AdsObjekt users = AdsBinden(QStringLiteral("LDAP://CN=Users,") + AdsBinden(domaene).DistinguishedName());
    Ergebnis r;
    const bool gemessen = messen(domaene, users, anzahl, QString(), true, r);
    Dateiserver& fs = DateiserverAktiv();
    const bool ok =
        fs.dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\5b\\s00000\\Datei19.txt"), kDc) &&
        fs.dateiExistiert(QStringLiteral("D:\\Schule\\Profile\\5b\\s00000.V2\\ntuser.dat"), kDc) &&
        fs.freigabe(kDc, QStringLiteral("s00000$")).has_value();
    zeigen("Abgleich eingebettet (Home, Freigabe, Profil)", r, ok ? "ok" : "FEHLT");
    AdsBackendSetzen(nullptr);
    Gemessen(gemessen && r.alleVersetzt(anzahl) && ok && r.fehler == 0,
             QStringLiteral("eingebettet %1 von %2 Schülern versetzt, %3 Fehler, Stichprobe %4")
                 .arg(r.versetzt)
                 .arg(anzahl)
                 .arg(r.fehler)
                 .arg(ok ? QStringLiteral("ok") : QStringLiteral("fehlt")));
    return true;
}

// The run's changes read back by the LDAP tools below the benchmark's OU:
// of the pupils it moved, the accounts at their new place and those in their
// new class group and out of the old one.
Nachlese nachlesen(const QString& ou, const QString& praefix, int anzahl)
{
    QList<KontoSoll> soll;
    for (int i = 1; i <= anzahl; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        soll << KontoSoll{QStringLiteral("CN=") + e.Loginname + u',' + AdsPfadZerlegen(e.OUNeu).dn,
                          {praefix + e.KlasseNeu},
                          {praefix + e.KlasseAlt},
                          false};
    }
    return Nachlesen(soll, DcEndstandLesen(AdsPfadZerlegen(ou).dn));
}

bool samba(int anzahl, QList<Messpunkt>& punkte)
{
    if (!SambaGestartet())
        return true;
    // Removes what dead runs left now, and all this run makes at its end.
    DcAufraeumen dc(QStringLiteral("abgleich-versch"));
    QTemporaryDir ordner(dc.ordnerVorlage());
    ProgrammordnerSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("abgleich-versch.") + Kennung());
    if (ou.isEmpty())
        return false;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const QString kennung = Kennung();
    Ergebnis r;
    // KAV_BENCH_OHNE_SPANNE=1: the read spans off, to see what they save.
    LdapLesespannenSchalten(qEnvironmentVariableIntValue("KAV_BENCH_OHNE_SPANNE") == 0);
    std::printf("Samba-DC, %d Schüler:\n", anzahl);
    bool ok = messen(ou, AdsBinden(ou), anzahl, kennung, false, r);
    const QString sucharten = LdapSuchartenBericht("Samba-DC", r.versetzt);
    // The first pupil is in 5b of the new year now.
    const bool stichprobe =
        ok && AdsBinden(AdsLdapPfad(AdsPfadZerlegen(ou).server, QStringLiteral("CN=s") + kennung +
                                                                    QStringLiteral("00000,OU=5b,OU=Neu,") +
                                                                    AdsBinden(ou).DistinguishedName()))
                  .gueltig();
    AdsFehlerLoeschen();
    // What the run changed, against what the raw batch changes (each moved
    // account once, its two memberships once).
    const Nachlese n = ok ? nachlesen(ou, QStringLiteral("Klasse") + kennung, anzahl) : Nachlese{};
    const int stapelKonten = int(r.ldif.count("changetype: modrdn"));
    const int stapelGruppen = int(r.ldif.count("changetype: modify\nadd: member"));
    const bool gleich = n.fehler.isEmpty() && n.konten == anzahl && n.gruppen == anzahl &&
                        stapelKonten == anzahl && stapelGruppen == anzahl;
    std::printf("Samba-DC: nachgelesen: %d Konten in neuer OU, %d Klassengruppen gewechselt; Stapel: %d Konten, "
                "%d Klassengruppen (verlangt: je %d)%s\n",
                n.konten, n.gruppen, stapelKonten, stapelGruppen, anzahl, gleich ? "" : " VERSCHIEDEN");
    if (!n.fehler.isEmpty())
        std::fprintf(stderr, "Samba-DC: nicht nachgelesen: %s\n", qPrintable(n.fehler));
    QString fehler;
    const qint64 roh = ok ? LdapmodifyStapel(SambaEinstellungAusUmgebung(), r.ldif, &fehler) : 1;
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
        ok = false;
    }
    zeigen("Samba-DC (Konten: OU, Beschreibung, Abteilung, Status, Klassengruppe)", r,
           stichprobe ? "ok" : "FEHLT");
    LdapOperationenZeigen("Samba-DC", r.vorher, r.nachher, r.versetzt, r.ms);
    std::printf("Samba-DC: Lesespanne %s\n%s",
                qEnvironmentVariableIntValue("KAV_BENCH_OHNE_SPANNE") ? "aus" : "an", qPrintable(sucharten));
    std::printf(
        "Samba-DC: dieselben Änderungen (%d versetzt) zurück als ein ldapmodify-Stapel: %lld ms = %.1f "
        "Schüler/s (Verhältnis Stapel zu Schülerschritt ohne Journal und Laufeintrag %.2f; der ganze Lauf: "
        "bench_abgleich)\n",
        r.versetzt, static_cast<long long>(roh), r.versetzt * 1000.0 / roh, double(roh) / double(r.ms));
    SchreibvorgaengeZeigen("Samba-DC Schülerschritt", LdapSchreibvorgaenge(r.vorher, r.nachher), 0,
                           LdifSchreibvorgaenge(r.ldif), anzahl, r.ms, roh, "keines, nur der Schritt");
    punkte << Messpunkt{anzahl, r.ms, roh};
    ok = dc.beenden() && ok;
    AdsBackendSetzen(nullptr);
    Gemessen(ok && stichprobe && gleich && r.alleVersetzt(anzahl) && r.fehler == 0,
             QStringLiteral("Samba-DC: %1 von %2 Schülern versetzt, %3 Fehler, Stichprobe %4, nachgelesen %5 "
                            "Konten und %6 Klassengruppen, Stapel %7 und %8")
                 .arg(r.versetzt)
                 .arg(anzahl)
                 .arg(r.fehler)
                 .arg(stichprobe ? QStringLiteral("ok") : QStringLiteral("fehlt"))
                 .arg(n.konten)
                 .arg(n.gruppen)
                 .arg(stapelKonten)
                 .arg(stapelGruppen));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = qMax(kKlassen, zahl(argc, argv, 1, 1000, kKlassen));
    // On the DC any size from one pupil: classes without pupils stay empty.
    const QList<int> sambaAnzahlen = zahlen(argc, argv, 2, 200, kKlassen);
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    bool ok = eingebettet(anzahl);
    QList<Messpunkt> punkte;
    for (const int n : sambaAnzahlen)
        ok = samba(qMax(1, n), punkte) && ok;
    if (punkte.size() > 1)
        JeSchuelerZeigen("Samba-DC Schülerschritt", punkte, "keines, nur der Schritt");
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
