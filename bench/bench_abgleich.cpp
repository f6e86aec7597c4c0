// The comparison run's frame on the embedded domain and file servers: 40
// classes get their OUs, class groups and exchange folders with shares; then
// 10,000 undo-file lines are journalled one by one. Prints classes per
// second and lines per second. Then a whole comparison of 1,000 pupils (700
// moved, 150 new, 100 leavers, 50 staying) with every folder option: pupils
// per second and new pupils per second. Also the source reading from 300
// class OUs, the preview filled and "Dubletten?" on that plan.
// When the test script's Samba DC runs (KAV_LDAP_* set), the whole comparison
// run there as the school starts it (the run object of its window, with its
// undo journal, its record in the directory and its guards), accounts only:
// pupils moved into the next class, leavers into "AUS" and disabled, each
// into its new class group and out of the old one; beside one ldapmodify
// batch of the same account changes on as many other pupils. Both sides'
// directory writes are counted and printed per pupil beside the ratio; the
// run's and the batch's end states are read back by the LDAP tools, and a run
// that did not do its work measured nothing. All the DC part made (OUs,
// accounts, groups, the run's record) is removed at its end (dcaufraeumen.h).
//   bench_abgleich [classes] [lines] [pupils] [comparison pupils] [samba pupils, e.g. 20,100]
// (KAV_BENCH_VERWEIGERN=1: the DC refuses the member adds to the new class groups; the benchmark
// must end with "Nichts gemessen")
// (KAV_BENCH_KLEIN=1: 2 classes, 20 lines, 20 pupils in 5 OUs, a comparison of 20)
#include "../tests/schoolyear/hlp_neueschueler.h"
#include "app/Anmeldezeitenraster.h"
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "benchumgebung.h"
#include "core/ansi.h"
#include "dcaufraeumen.h"
#include "nachlese.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsplan.h"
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

// ---------------------------------------------------------------- Samba DC

// One pupil of the DC part: login, old and new class, DN before the run.
struct DcSchueler {
    QString login, alt, neu, dn;
    bool abgaenger = false;
};

// The accounts below `satzDn` as the run is to leave them: at the new class
// OU, in the new class group (prefix + class) and out of the old one, a
// leaver disabled.
QList<KontoSoll> abgleichSoll(const QList<DcSchueler>& schueler, const QString& satzDn, const QString& praefix)
{
    QList<KontoSoll> soll;
    for (const DcSchueler& p : schueler)
        soll << KontoSoll{QStringLiteral("CN=") + p.login + QStringLiteral(",OU=") + p.neu +
                              QStringLiteral(",OU=Neu,") + satzDn,
                          {praefix + p.neu},
                          {praefix + p.alt},
                          p.abgaenger};
    return soll;
}

// The whole comparison run (accounts only) of `anzahl` pupils on the Samba DC
// beside one ldapmodify batch of the same account changes; false when the
// DC part could not be set up or not all removed.
bool samba(int anzahl, QList<Messpunkt>& punkte)
{
    if (!SambaGestartet())
        return true;
    // Removes what dead runs left now, and all this run makes at its end
    // (its run's record below CN=Program Data included).
    DcAufraeumen dc(QStringLiteral("abgleich"));
    QTemporaryDir ordner(dc.ordnerVorlage());
    ProgrammordnerSetzen(ordner.path());
    const QString k = Kennung();
    const QString ou = SambaOuAnlegen(QStringLiteral("abgleich.") + k + QStringLiteral("-ou"));
    if (ou.isEmpty())
        return false;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const LdapEinstellung e = SambaEinstellungAusUmgebung();
    const QString ouDn = AdsPfadZerlegen(ou).dn;
    const QString praefix = QStringLiteral("Klasse");
    constexpr int kDcKlassen = 4;
    std::printf("Samba-DC, %d Schüler:\n", anzahl);

    // Two sets of pupils, the run's (OU=Lauf) and the batch's (OU=Roh), made by
    // one batch (not measured): accounts enabled, each in its old class group.
    // The classes bear the set's letter and the run's mark (group names are
    // unique in the domain); the run's leavers go into "AUS".
    QElapsedTimer t;
    t.start();
    QByteArray anlegen;
    QHash<QString, QList<DcSchueler>> saetze;
    for (const QString& satz : {QStringLiteral("Lauf"), QStringLiteral("Roh")}) {
        const QString satzDn = QStringLiteral("OU=") + satz + u',' + ouDn;
        const QString marke = satz.left(1) + k;
        const QString aus = satz == QLatin1String("Lauf") ? QStringLiteral("AUS") : marke + QStringLiteral("AUS");
        anlegen += "dn: " + satzDn.toUtf8() + "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
        for (const char* jahr : {"Alt", "Neu"})
            anlegen += QByteArray("dn: OU=") + jahr + "," + satzDn.toUtf8() +
                       "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
        QStringList klassen;
        for (int c = 0; c < kDcKlassen; ++c)
            klassen << marke + QStringLiteral("5%1").arg(QChar(u'a' + c))
                    << marke + QStringLiteral("6%1").arg(QChar(u'a' + c));
        klassen << aus;
        // Every class's OU below the new root with its class group in it, the
        // old classes' OUs below the old root too.
        for (const QString& c : std::as_const(klassen)) {
            const QByteArray klassenOu = "OU=" + c.toUtf8() + ",OU=Neu," + satzDn.toUtf8();
            anlegen += "dn: " + klassenOu + "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
            anlegen += "dn: CN=" + (praefix + c).toUtf8() + "," + klassenOu +
                       "\nchangetype: add\nobjectClass: group\nsAMAccountName: " + (praefix + c).toUtf8() + "\n\n";
            if (c.startsWith(marke + u'5'))
                anlegen += "dn: OU=" + c.toUtf8() + ",OU=Alt," + satzDn.toUtf8() +
                           "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
        }
        for (int i = 0; i < anzahl; ++i) {
            DcSchueler p;
            p.login = QStringLiteral("a%1%2").arg(marke.toLower()).arg(i, 4, 10, QChar(u'0'));
            p.alt = marke + QStringLiteral("5%1").arg(QChar(u'a' + i % kDcKlassen));
            // Every tenth a leaver.
            p.abgaenger = i % 10 == 9;
            p.neu = p.abgaenger ? aus : marke + QStringLiteral("6%1").arg(QChar(u'a' + i % kDcKlassen));
            p.dn = QStringLiteral("CN=") + p.login + QStringLiteral(",OU=") + p.alt + QStringLiteral(",OU=Alt,") +
                   satzDn;
            anlegen += "dn: " + p.dn.toUtf8() + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " +
                       p.login.toUtf8() + "\nsn: " + p.login.toUtf8() + "\ngivenName: Vorname\ndescription: " +
                       p.alt.toUtf8() + "\ndepartment: " + p.alt.toUtf8() + "\nuserAccountControl: 544\n\n";
            anlegen += "dn: CN=" + (praefix + p.alt).toUtf8() + ",OU=" + p.alt.toUtf8() + ",OU=Neu," +
                       satzDn.toUtf8() + "\nchangetype: modify\nadd: member\nmember: " + p.dn.toUtf8() + "\n-\n\n";
            saetze[satz] << p;
        }
    }
    QString fehler;
    LdapmodifyStapel(e, anlegen, &fehler);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "Samba-DC: Schule nicht angelegt: %s\n", qPrintable(fehler));
        dc.beenden();
        AdsBackendSetzen(nullptr);
        return false;
    }
    std::printf("  2 x %d Schüler in %d Klassen angelegt (nicht gemessen): %lld ms\n", anzahl, kDcKlassen,
                static_cast<long long>(t.elapsed()));

    // The run over the first set as the wizard's steps 3 and 4 hold it:
    // class OUs, class groups ("Klasse" + class), leavers disabled, no folders.
    const QString laufDn = QStringLiteral("OU=Lauf,") + ouDn;
    const QString altDn = QStringLiteral("OU=Alt,") + laufDn;
    const QString neuDn = QStringLiteral("OU=Neu,") + laufDn;
    QList<PlanEintrag> plan;
    for (const DcSchueler& p : saetze.value(QStringLiteral("Lauf"))) {
        PlanEintrag x;
        x.Loginname = p.login;
        x.Nachname = p.login;
        x.Vorname = QStringLiteral("Vorname");
        x.KlasseAlt = p.alt;
        x.KlasseNeu = p.neu;
        x.ADsPath = QStringLiteral("LDAP://") + p.dn;
        x.OUAlt = QStringLiteral("LDAP://OU=") + p.alt + u',' + altDn;
        x.OUNeu = QStringLiteral("LDAP://OU=") + p.neu + u',' + neuDn;
        x.Status = QStringLiteral("verplant");
        plan << x;
    }
    // Asked for: the DC refuses every member add to the new class groups.
    if (DcVerweigernVerlangt()) {
        QSet<QString> neue;
        for (const DcSchueler& p : saetze.value(QStringLiteral("Lauf")))
            neue.insert(p.neu);
        for (const QString& c : std::as_const(neue))
            if (!DcVerweigern(QStringLiteral("CN=") + praefix + c + QStringLiteral(",OU=") + c + u',' + neuDn,
                              QStringLiteral("(OD;;WP;bf9679c0-0de6-11d0-a285-00aa003049e2;;WD)"))) {
                dc.beenden();
                AdsBackendSetzen(nullptr);
                return false;
            }
    }
    AbgleichGeplanteOUs().clear();
    PlanEintraegeSetzen(plan);
    auto& s3 = Form<frmAbgleichSchritt03>();
    s3.txtOUAlt->setText(QStringLiteral("LDAP://") + altDn);
    s3.txtOUNeu->setText(QStringLiteral("LDAP://") + neuDn);
    s3.chkOrganisationseinheit->setChecked(true);
    s3.chkGruppeKlasse->setChecked(true);
    s3.optKlasse->setChecked(true);
    s3.chkDeaktivieren->setChecked(true);
    auto& s4 = Form<frmAbgleichSchritt04>();
    s4.chkCreateHome->setChecked(false);
    s4.chkCreateProfile->setChecked(false);
    s4.chkKlassenverzeichnis->setChecked(false);
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    LdapLesespannenSchalten(qEnvironmentVariableIntValue("KAV_BENCH_OHNE_SPANNE") == 0);
    LdapSuchartenErfassen(true);
    const LdapZaehler vorher = LdapZaehlerStand();
    const qint64 akteVorher = LaufakteSchreibzahl();
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    t.restart();
    lauf.ausfuehren();
    const qint64 msLauf = qMax<qint64>(1, t.elapsed());
    const LdapZaehler nachher = LdapZaehlerStand();
    const qint64 akte = LaufakteSchreibzahl() - akteVorher;
    MeldungsAnzeigeSetzen(nullptr);
    int versetzt = 0;
    for (const PlanEintrag& x : PlanEintraegeAlle())
        versetzt += x.Status == QLatin1String("versetzt") ? 1 : 0;
    FensterRegister::alleEntladen();

    // The same account changes as one batch on the second set: the move, the
    // class and description (a leaver's state with them) in one modify, the
    // two memberships.
    const QString rohDn = QStringLiteral("OU=Roh,") + ouDn;
    QByteArray aendern;
    for (const DcSchueler& p : saetze.value(QStringLiteral("Roh"))) {
        const QByteArray neuOu = "OU=" + p.neu.toUtf8() + ",OU=Neu," + rohDn.toUtf8();
        const QByteArray jetzt = "CN=" + p.login.toUtf8() + "," + neuOu;
        aendern += "dn: " + p.dn.toUtf8() + "\nchangetype: modrdn\nnewrdn: CN=" + p.login.toUtf8() +
                   "\ndeleteoldrdn: 1\nnewsuperior: " + neuOu + "\n\n";
        aendern += "dn: " + jetzt + "\nchangetype: modify\nreplace: description\ndescription: " + p.neu.toUtf8() +
                   " <versetzt: 01.08.2026 07:45:00 von " + p.alt.toUtf8() + " in " + p.neu.toUtf8() +
                   ">\n-\nreplace: department\ndepartment: " + p.neu.toUtf8() + "\n-\n" +
                   (p.abgaenger ? "replace: userAccountControl\nuserAccountControl: 546\n-\n" : "") + "\n";
        aendern += "dn: CN=" + (praefix + p.alt).toUtf8() + ",OU=" + p.alt.toUtf8() + ",OU=Neu," +
                   rohDn.toUtf8() + "\nchangetype: modify\ndelete: member\nmember: " + jetzt + "\n-\n\n";
        aendern += "dn: CN=" + (praefix + p.neu).toUtf8() + "," + neuOu +
                   "\nchangetype: modify\nadd: member\nmember: " + jetzt + "\n-\n\n";
    }
    const qint64 msRoh = LdapmodifyStapel(e, aendern, &fehler);
    const QString rohFehler = fehler;
    if (!rohFehler.isEmpty())
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(rohFehler));

    // Both end states read back by the LDAP tools.
    const Nachlese nLauf =
        Nachlesen(abgleichSoll(saetze.value(QStringLiteral("Lauf")), laufDn, praefix), DcEndstandLesen(laufDn));
    const Nachlese nRoh =
        Nachlesen(abgleichSoll(saetze.value(QStringLiteral("Roh")), rohDn, praefix), DcEndstandLesen(rohDn));
    if (!nLauf.nichtGetan().isEmpty())
        LogZeigen(QStringLiteral("Logs/Abgleich"), QStringLiteral("Abgleich_*.txt"), 25);
    LdapOperationenZeigen("Samba-DC ganzer Abgleich", vorher, nachher, anzahl, msLauf);
    std::printf("%s", qPrintable(LdapSuchartenBericht("Samba-DC ganzer Abgleich", anzahl)));
    std::printf("Samba-DC ganzer Abgleich (Konten: OU, Beschreibung, Abteilung, Status, Klassengruppe): %d von %d "
                "versetzt in %lld ms = %.1f Schüler/s; Lauf %s; Stapel %s\n",
                versetzt, anzahl, static_cast<long long>(msLauf), anzahl * 1000.0 / double(msLauf),
                qPrintable(nLauf.text()), qPrintable(nRoh.text()));
    SchreibvorgaengeZeigen("Samba-DC ganzer Abgleich", LdapSchreibvorgaenge(vorher, nachher), akte,
                           LdifSchreibvorgaenge(aendern), anzahl, msLauf, msRoh, "mindestens 0.75");
    punkte << Messpunkt{anzahl, msLauf, msRoh};
    const bool sauber = dc.beenden();
    AdsBackendSetzen(nullptr);
    Gemessen(nLauf.nichtGetan().isEmpty(), QStringLiteral("Samba-DC ganzer Abgleich: ") + nLauf.nichtGetan());
    Gemessen(rohFehler.isEmpty() && nRoh.nichtGetan().isEmpty(),
             QStringLiteral("Samba-DC Stapel: ") + (rohFehler.isEmpty() ? nRoh.nichtGetan() : rohFehler));
    return sauber;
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
    AdsBackendSetzen(nullptr);
    QList<Messpunkt> punkte;
    bool ok = true;
    for (const int n : zahlen(argc, argv, 5, 100, 4))
        ok = samba(qMax(1, n), punkte) && ok;
    if (punkte.size() > 1)
        JeSchuelerZeigen("Samba-DC ganzer Abgleich (Konten)", punkte, "mindestens 0.75");
    return ok ? 0 : 1;
}
