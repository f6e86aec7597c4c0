// The comparison run's frame on the embedded domain and file servers: 40
// classes get their OUs, class groups and exchange folders with shares; then
// 10,000 undo-file lines are journalled one by one. Prints classes per
// second and lines per second. Then a whole comparison of 1,000 pupils (700
// moved, 150 new, 100 leavers, 50 staying) with every folder option: pupils
// per second and new pupils per second. Also the source reading from 300
// class OUs, the preview filled and "Dubletten?" on that plan.
//   bench_abgleich [classes] [lines] [pupils] [comparison pupils]
// (KAV_BENCH_KLEIN=1: 2 classes, 20 lines, 20 pupils in 5 OUs, a comparison of 20)
#include "../tests/schoolyear/hlp_neueschueler.h"
#include "app/Anmeldezeitenraster.h"
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "benchumgebung.h"
#include "core/ansi.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/schoolyear.h"
#include "schritt.h"
#include "schule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

double proSekunde(int anzahl, qint64 ns)
{
    return ns > 0 ? anzahl * 1e9 / double(ns) : 0.0;
}

void laufMessen(int klassen, int zeilen)
{
    const QString domaene = AdsNamespaceLdap().value(0);
    const QString ziel = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Ziel")));
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Dateiserver& fs = DateiserverAktiv();
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01")));
    SCHRITT(fs.freigabeAnlegen(QStringLiteral("DC01"),
                               Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    // The base of the class exchange folders, which the run makes below it.
    OrdnerDa(fs, QStringLiteral("D:\\Schule\\Tausch"), QStringLiteral("DC01"));

    Modul.PlanEintraege.clear();
    for (int k = 0; k < klassen; ++k) {
        PlanEintrag e;
        e.Loginname = QStringLiteral("s%1").arg(k);
        e.KlasseAlt = QStringLiteral("alt");
        e.KlasseNeu = klasse(k);
        e.OUAlt = ziel;
        e.OUNeu = AbgleichKlassenPfad(e.KlasseNeu, ziel);
        e.Status = QStringLiteral("verplant");
        Modul.PlanEintraege << e;
    }
    Modul.PlanAnzahl = qint16(klassen);
    AbgleichLaufEinstellungen s;
    s.ouAlt = s.ouNeu = ziel;
    s.ordner.gruppeKlasse = true;
    s.ordner.gruppenPraefix = VersetzungEinstellungen::Praefix::Gg;
    s.ordner.praefixAusEinstellungen = true;
    s.ordner.klassenverzeichnis = true;
    s.ordner.tauschOrdner = QStringLiteral("\\\\DC01\\Schule\\Tausch");
    s.ordner.tauschFreigabe = VersetzungEinstellungen::Freigabe::Normal;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Abgleichlauf lauf(s);
    QElapsedTimer t;
    t.start();
    lauf.ausfuehren();
    const qint64 nsLauf = t.nsecsElapsed();
    std::printf("Klassen (OU, Gruppe, Tauschordner, Freigabe): %d in %.1f ms, %.1f Klassen/s (Ziel 10)\n",
                klassen, nsLauf / 1e6, proSekunde(klassen, nsLauf));
    int klassenDa = 0;
    for (int k = 0; k < klassen; ++k)
        klassenDa += AdsBinden(AbgleichKlassenPfad(klasse(k), ziel)).gueltig() &&
                             fs.ordnerExistiert(QStringLiteral("D:\\Schule\\Tausch\\") + klasse(k),
                                                QStringLiteral("DC01"))
                         ? 1
                         : 0;
    AdsFehlerLoeschen();
    if (klassenDa != klassen)
        LogZeigen(QStringLiteral("Logs/Abgleich"), QStringLiteral("Abgleich_*.txt"), 40);
    Gemessen(
        klassenDa == klassen,
        QStringLiteral("%1 von %2 Klassen mit OU und Tauschordner angelegt").arg(klassenDa).arg(klassen));

    Modul.PlanEintraege.clear();
    for (int i = 0; i < zeilen; ++i) {
        PlanEintrag e;
        e.Loginname = QStringLiteral("user%1").arg(i);
        e.ADsPath = QStringLiteral("LDAP://CN=user%1,OU=7a,OU=Klassen,DC=schule,DC=local").arg(i);
        e.KlasseAlt = QStringLiteral("6a");
        e.KlasseNeu = QStringLiteral("7a");
        e.HomeNeu = QStringLiteral("\\\\DC01\\Homes\\7a\\user%1").arg(i);
        e.Status = QStringLiteral("versetzt");
        Modul.PlanEintraege << e;
    }
    t.restart();
    for (int i = 1; i <= zeilen; ++i)
        lauf.erledigt(i, AbgleichVersetzt);
    const qint64 nsZeilen = t.nsecsElapsed();
    std::printf("Rückgängig-Journal: %d Zeilen einzeln geschrieben in %.1f ms, %.0f Zeilen/s (Ziel 1000)\n",
                zeilen, nsZeilen / 1e6, proSekunde(zeilen, nsZeilen));
    const int journalzeilen = int(AnsiDateiLesen(AbgleichlogPfad()).size());
    Gemessen(
        journalzeilen >= zeilen,
        QStringLiteral("Rückgängig-Journal mit %1 Zeilen, %2 geschrieben").arg(journalzeilen).arg(zeilen));
    MeldungsAnzeigeSetzen(nullptr);
    FensterRegister::alleEntladen();
}

// A whole comparison: existing pupils in 30 classes with a home folder of
// five files behind a hidden share and a profile with ".V2"; of all pupils
// 15 % are new, 10 % leave, 5 % stay in their OU, the rest move into the
// next class. Every folder option: class folders, hidden home share with a
// user limit, profile with ".V2" to ".V6", rights set anew, data moved,
// class groups and exchange folders; new pupils with password, options,
// logon hours, workstations, an extra group and a quota.
void vollerLaufMessen(int anzahl)
{
    constexpr int kKlassen = 30;
    const QString dc = QStringLiteral("DC01");
    const QString domaene = AdsNamespaceLdap().value(0);
    const QString dn = AdsBinden(domaene).DistinguishedName();
    Dateiserver& fs = DateiserverAktiv();
    const QString basis = QStringLiteral("D:\\Jahr");
    for (const QString& o : {basis, basis + QStringLiteral("\\Homes"), basis + QStringLiteral("\\Profile")})
        SCHRITT(fs.ordnerErstellen(o, dc));
    SCHRITT(fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Jahr"), basis, {}, -1, 0}));
    const QString homes = QStringLiteral("\\\\DC01\\Jahr\\Homes\\");
    const QString profile = QStringLiteral("\\\\DC01\\Jahr\\Profile\\");
    const QString alt = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Schuljahr2025")));
    const QString neu = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Schuljahr2026")));
    AdsObjekt extra = AdsBinden(domaene).Create(QStringLiteral("group"), QStringLiteral("CN=Jahrgang"));
    extra.Put(QStringLiteral("sAMAccountName"), QStringLiteral("Jahrgang"));
    SCHRITT(extra.SetInfo());
    QList<AdsObjekt> klassenAlt;
    for (int k = 0; k < kKlassen; ++k)
        klassenAlt << AdsBinden(OU_DA(OuAnlegen(alt, QStringLiteral("OU=") + klasse(k))));

    QElapsedTimer t;
    t.start();
    QList<PlanEintrag> plan;
    int neue = 0, abgaenger = 0, bleiben = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("j%1").arg(i, 5, 10, QChar(u'0'));
        const QString c = klasse(i % kKlassen);
        if (i % 20 < 3) {
            ++neue;
            plan << neue::eintrag(login, c, neu, homes, profile);
            continue;
        }
        PlanEintrag e;
        e.Loginname = login;
        e.Vorname = QStringLiteral("Vorname");
        e.Nachname = QStringLiteral("Nachname");
        e.Status = QStringLiteral("verplant");
        const QString home = basis + QStringLiteral("\\Homes\\") + c + u'\\' + login;
        const QString profil = basis + QStringLiteral("\\Profile\\") + c + u'\\' + login;
        OrdnerDa(fs, basis + QStringLiteral("\\Homes\\") + c, dc);
        OrdnerDa(fs, basis + QStringLiteral("\\Profile\\") + c, dc);
        SCHRITT(fs.ordnerErstellen(home, dc));
        for (int d = 0; d < 5; ++d)
            SCHRITT(
                fs.dateiSchreiben(home + QStringLiteral("\\Datei%1.txt").arg(d), QByteArray(1000, 'x'), dc));
        SCHRITT(fs.freigabeAnlegen(dc, Freigabe{login + u'$', home, {}, -1, 0}));
        SCHRITT(fs.ordnerErstellen(profil, dc));
        SCHRITT(fs.ordnerErstellen(profil + QStringLiteral(".V2"), dc));
        AdsObjekt u = klassenAlt[i % kKlassen].Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        u.Put(QStringLiteral("profilePath"), profile + c + u'\\' + login);
        SCHRITT(u.SetInfo());
        e.ADsPath = u.ADsPath();
        e.KlasseAlt = c;
        e.OUAlt = klassenAlt[i % kKlassen].ADsPath();
        if (i % 10 == 9) {
            ++abgaenger;
            e.KlasseNeu = QStringLiteral("AUS");
        } else if (i % 20 == 4) {
            ++bleiben;
            e.KlasseNeu = c;
        } else {
            e.KlasseNeu = klasse(i % kKlassen + 1);
        }
        e.OUNeu = e.KlasseNeu == c ? e.OUAlt : AbgleichKlassenPfad(e.KlasseNeu, neu);
        plan << e;
    }
    const qint64 msAufbau = t.elapsed();

    neue::formulareSetzen(alt, neu, homes, profile);
    neue::planSetzen(plan);
    auto& s3 = Form<frmAbgleichSchritt03>();
    s3.chkGruppeKlasse->setChecked(true);
    s3.optKlasse->setChecked(true);
    s3.chkDeaktivieren->setChecked(true);
    auto& s4 = Form<frmAbgleichSchritt04>();
    for (QCheckBox* c : {s4.chkV2, s4.chkV4, s4.chkV5, s4.chkV6, s4.chkProfileStrukturieren})
        c->setChecked(true);
    s4.optUserLimit->setChecked(true);
    s4.cmbUseranzahl->setCurrentText(QStringLiteral("5"));
    s4.optRechteNeu->setChecked(true);
    s4.optDatenAlle->setChecked(true);
    s4.optDatenProfilJa->setChecked(true);
    s4.chkKlassenverzeichnis->setChecked(true);
    s4.txtOrdnerKlassenverzeichnis->setText(QStringLiteral("\\\\DC01\\Jahr\\Tausch"));
    s4.optNormal->setChecked(true);
    auto& s5 = Form<frmAbgleichSchritt05>();
    s5.chkPW_naechstesLogin->setChecked(true);
    s5.chkLoginzeiten->setChecked(true);
    s5.Anmeldezeiten->AlleSetzen(true);
    s5.chkAlleWorkstations->setChecked(false);
    s5.lstWorkstations->addItems({QStringLiteral("PC01"), QStringLiteral("PC02")});
    s5.lstExportGruppen->addItem(QStringLiteral("Jahrgang"));
    s5.chkDiskquota->setChecked(true);
    s5.txtKontingent->setText(QStringLiteral("200"));
    s5.txtWarnschwelle->setText(QStringLiteral("150"));
    if (s5.Drive1->findText(QStringLiteral("D:")) < 0)
        s5.Drive1->addItem(QStringLiteral("D:"));
    s5.Drive1->setCurrentIndex(s5.Drive1->findText(QStringLiteral("D:")));

    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    qint64 nsNeu = 0;
    AbgleichlaufSchritteSetzen(
        [&nsNeu](Abgleichlauf& l) {
            QElapsedTimer n;
            n.start();
            AbgleichNeueSchuelerAnlegen(l);
            nsNeu = n.nsecsElapsed();
        },
        AbgleichSchuelerschritt_Versetzen);
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    t.restart();
    lauf.ausfuehren();
    const qint64 nsLauf = t.nsecsElapsed();
    AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    MeldungsAnzeigeSetzen(nullptr);

    int angelegt = 0, versetzt = 0, bearbeitet = 0;
    for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege)) {
        angelegt += e.Status == QLatin1String("Neu angelegt");
        versetzt += e.Status == QLatin1String("versetzt");
        bearbeitet += e.Status == QLatin1String("bearbeitet");
    }
    const bool stichprobe = fs.freigabe(dc, QStringLiteral("j00000$")).has_value() &&
                            fs.ordnerExistiert(basis + QStringLiteral("\\Profile\\5a\\j00000.V5"), dc) &&
                            fs.dateiExistiert(basis + QStringLiteral("\\Homes\\5e\\j00003\\Datei4.txt"), dc);
    std::printf("Vollständiger Abgleich: %d Schüler (%d versetzt, %d neu, %d Abgänger, %d bleiben) mit allen "
                "Ordneroptionen, aufgebaut in %lld ms\n",
                anzahl, anzahl - neue - abgaenger - bleiben, neue, abgaenger, bleiben,
                static_cast<long long>(msAufbau));
    std::printf("Vollständiger Abgleich: %.1f s, %.1f Schüler/s; Neuanlage %d von %d in %.1f s = %.1f neue "
                "Schüler/s; Versetzen %d (+%d gleiche OU) = %.1f Schüler/s (Stichprobe %s; Ziel: keines "
                "vorgegeben)\n",
                nsLauf / 1e9, proSekunde(anzahl, nsLauf), angelegt, neue, nsNeu / 1e9,
                proSekunde(neue, nsNeu), versetzt, bearbeitet, proSekunde(anzahl - neue, nsLauf - nsNeu),
                stichprobe ? "ok" : "FEHLT");
    FensterRegister::alleEntladen();
    Gemessen(stichprobe && angelegt == neue && versetzt + bearbeitet > 0,
             QStringLiteral("Vollständiger Abgleich: %1 von %2 neu angelegt, %3 versetzt, %4 gleiche OU, "
                            "Stichprobe %5")
                 .arg(angelegt)
                 .arg(neue)
                 .arg(versetzt)
                 .arg(bearbeitet)
                 .arg(stichprobe ? QStringLiteral("ok") : QStringLiteral("fehlt")));
}

void lesenMessen(int schueler, int ous)
{
    const QString domaene = AdsNamespaceLdap().value(0);
    SchuleAnlegen(domaene, schueler, ous);
    const QString quelle = QStringLiteral("LDAP://OU=Schueler,") + AdsBinden(domaene).DistinguishedName();
    QElapsedTimer t;
    t.start();
    const AbgleichQuelle q = AbgleichQuelleLesen(quelle);
    const qint64 nsLesen = t.nsecsElapsed();
    std::printf("Quell-OU gelesen: %d Schüler aus %d Containern in %.1f ms\n", int(q.schueler.size()),
                q.container, nsLesen / 1e6);
    Gemessen(q.schueler.size() == schueler,
             QStringLiteral("%1 von %2 Schülern gelesen").arg(q.schueler.size()).arg(schueler));

    QList<AbgleichDateizeile> datei;
    for (int i = 0; i < q.schueler.size(); i += 2)
        datei << AbgleichDateizeile{
            q.schueler.at(i).nachname, q.schueler.at(i).vorname, QStringLiteral("7a"), QString(), QString(),
            QStringLiteral("NEU")};
    for (int i = 0; i < groesse(1000, 10); ++i)
        datei << AbgleichDateizeile{
            QStringLiteral("Neu"), QStringLiteral("Name"), QStringLiteral("5a"), QString(), QString(),
            QStringLiteral("NEU")};
    AbgleichPlanEinstellungen e;
    e.ouAlt = e.ouNeu = quelle;
    e.home = QStringLiteral("\\\\DC01\\Homes\\");
    e.dubletten = false;
    const AbgleichPlan plan = AbgleichPlanen(q.schueler, datei, e);
    Modul.PlanEintraege = plan.eintraege;
    Modul.PlanAnzahl = qint16(plan.eintraege.size());
    auto& s6 = Form<frmAbgleichSchritt06>();
    t.restart();
    s6.planZeigen(plan.bilder);
    lvAutosizeControl(s6.ListView1);
    const qint64 nsVorschau = t.nsecsElapsed();
    std::printf("Vorschau gefüllt: %d Zeilen in %.1f ms\n", int(s6.ListView1->topLevelItemCount()),
                nsVorschau / 1e6);
    Gemessen(s6.ListView1->topLevelItemCount() > 0, QStringLiteral("Vorschau ohne Zeilen"));
    t.restart();
    const int umbenannt = AbgleichDublettenUmbenennen(Modul.PlanEintraege, Modul.PlanAnzahl);
    const qint64 nsDubletten = t.nsecsElapsed();
    std::printf("Dubletten?: %d Neueintritte umbenannt in %.1f ms\n", umbenannt, nsDubletten / 1e6);
    FensterRegister::alleEntladen();
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int klassen = qMax(1, zahl(argc, argv, 1, 40, 2));
    const int zeilen = qMax(1, zahl(argc, argv, 2, 10000, 20));
    const int schueler = qMax(1, zahl(argc, argv, 3, 10000, 20));
    const int abgleich = qMax(20, zahl(argc, argv, 4, 1000, 20));
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()) || DomaeneErreichbar().isEmpty())
        return 1;
    laufMessen(klassen, zeilen);
    vollerLaufMessen(abgleich);
    lesenMessen(schueler, groesse(300, 5));
    return 0;
}
