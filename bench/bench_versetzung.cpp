// The promotion planning window: the plan built anew (VersetzungNeu) from a
// school of 1,000 pupils in 40 class OUs on the embedded domain, beside one
// subtree search for the same users as the reference, and the list refresh
// after an assignment. Then the statistics and the details window over a plan
// of 10,000 pupils, and the run over the whole school into the next classes
// with class-group swaps (pupils per second), then once more with each
// pupil's home and profile folder of 20 small files, the home shares and the
// rights set anew, and the undo of that run.
// When the test script's Samba DC runs (KAV_LDAP_* set), the run with folders
// once more there (directory over LDAP, folders, shares and rights over SMB on
// its drive D), beside the same changes made raw on as many other pupils: one
// ldapmodify batch for the directory (move, description, department, paths,
// class group swap) and one batch through Samba's Python bindings for the
// folders (move, share made anew, rights).
//
// All the DC part made (OUs, accounts, groups, folders, shares, the run's
// record) is removed at its end, also when it fails (dcaufraeumen.h).
//
// Usage: QT_QPA_PLATFORM=offscreen bench_versetzung [pupils] [classes] [Samba pupils, 40 (0: none), e.g. 20,100]
// (several Samba sizes in one invocation: each measured, then per pupil side by side)
// (KAV_BENCH_KLEIN=1: 20 pupils in 4 classes, 4 on the DC, a plan of 50 for the windows;
// KAV_BENCH_VERWEIGERN=1: the DC refuses the member adds to the new class groups, the benchmark
// must end with "Nichts gemessen")
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "benchumgebung.h"
#include "dcaufraeumen.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "schule.h"
#include "smbstapel.h"

#include "core/plattform.h"
#include "directory/gruppen.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/ldapeinstellung.h"
#include "schritt.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Yes to starting the run, No to everything else.
class LaufMeldungen : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int, const QString& titel) override
    {
        return titel == QStringLiteral("Versetzung ausführen") ||
                       titel == QLatin1String("Stornierung letze Versetzung") ||
                       titel == QStringLiteral("Rückgängig")
                   ? MB::AntwortYes
                   : MB::AntwortNo;
    }
};

// The school saves the planning state before it closes the planning window,
// as it does before a run: the run and its undo read their two roots there.
void planungSpeichern(frmVersetzungSchritt01& f)
{
    ImmerJa ja;
    MeldungsAnzeige* vorher = MeldungsAnzeigeAktuell();
    MeldungsAnzeigeSetzen(&ja);
    f.cmdSpeichern_Click();
    MeldungsAnzeigeSetzen(vorher);
}

// The first rows of the result window on stderr: why a run or its undo did
// less than planned.
void zeilenZeigen()
{
    const QList<QStringList> zeilen = Form<frmProtokollVersetzung>().zeilenWerte();
    for (qsizetype i = 0; i < qMin<qsizetype>(5, zeilen.size()); ++i)
        std::fprintf(stderr, "  %s\n", qPrintable(zeilen.at(i).join(QStringLiteral(" | "))));
}

// Statistics and details window over a plan of that many records.
void fensterMessen(int anzahl)
{
    QList<PlanEintrag> plan;
    plan.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        PlanEintrag e;
        e.Loginname = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        e.Nachname = QStringLiteral("Nachname%1").arg(i);
        e.Vorname = QStringLiteral("Vorname");
        e.KlasseAlt = klasse(i % 40);
        e.KlasseNeu = i % 50 == 0 ? QStringLiteral("AUS") : klasse(i % 40 + 1);
        e.Status = QStringLiteral("verplant");
        e.HomeAlt = QStringLiteral("\\\\DC01\\Homes\\") + e.KlasseAlt + u'\\' + e.Loginname;
        plan << e;
    }
    PlanEintraegeSetzen(plan);
    QElapsedTimer t;
    t.start();
    Versetzung_Info({});
    const qint64 msInfo = t.elapsed();
    t.restart();
    Form<frmVersetzung_Details>();
    const qint64 msDetails = t.elapsed();
    std::printf("Statistikfenster: %d Planeinträge in %lld ms\n", anzahl, static_cast<long long>(msInfo));
    std::printf("Detailfenster: %d Zeilen in %lld ms\n", anzahl, static_cast<long long>(msDetails));
    FensterRegister::alleEntladen();
}

// The whole school moved into the next classes, each pupil also into the
// next class group.
double laufMessen(const QString& quelle, const QString& ziel, int anzahlOus)
{
    const QString users =
        QStringLiteral("CN=Users,") + AdsBinden(quelle).DistinguishedName().section(u',', 1);
    AdsObjekt container = AdsBinden(QStringLiteral("LDAP://") + users);
    for (int k = 0; k <= anzahlOus; ++k) {
        AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("CN=Klasse") + klasse(k));
        g.Put(QStringLiteral("sAMAccountName"), QStringLiteral("Klasse") + klasse(k));
        SCHRITT(g.SetInfo());
    }
    Modul.Konfiguration[142] = QStringLiteral("True");
    QList<PlanEintrag> plan = PlanEintraegeAlle();
    for (PlanEintrag& e : plan) {
        int nr = 0;
        while (nr < anzahlOus && klasse(nr) != e.KlasseAlt)
            ++nr;
        e.KlasseNeu = klasse(nr + 1);
        e.OUNeu = QStringLiteral("LDAP://OU=") + e.KlasseNeu + u',' + AdsBinden(ziel).DistinguishedName();
        e.Status = QStringLiteral("verplant");
        SCHRITT(AdsBinden(QStringLiteral("LDAP://CN=Klasse") + e.KlasseAlt + u',' + users).Add(e.ADsPath));
    }
    PlanEintraegeSetzen(plan);
    Modul.NichtVerplantAnzahl = 0;
    // Accounts and groups only: no folders on this domain.
    frmVersetzungSchritt02& einstellungen = Form<frmVersetzungSchritt02>();
    einstellungen.chkCreateHome->setChecked(false);
    einstellungen.chkCreateProfile->setChecked(false);
    einstellungen.chkGemeinsamesProfil->setChecked(false);
    LaufMeldungen antworten;
    MeldungsAnzeigeSetzen(&antworten);
    QElapsedTimer t;
    t.start();
    VersetzungAusfuehren();
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    int versetzt = 0;
    for (const PlanEintrag& e : PlanEintraegeAlle())
        versetzt += e.Status == QLatin1String("versetzt") ? 1 : 0;
    std::printf("Versetzungslauf: %d von %d Schülern mit Gruppenwechsel in %lld ms = %.1f Schüler/s\n",
                versetzt, int(plan.size()), static_cast<long long>(ms), versetzt * 1000.0 / ms);
    FensterRegister::alleEntladen();
    if (versetzt != plan.size())
        LogZeigen(QStringLiteral("Logs/Versetzung"), QStringLiteral("Versetzung_*.txt"));
    Gemessen(versetzt == plan.size(),
             QStringLiteral("Versetzungslauf: %1 von %2 Schülern versetzt").arg(versetzt).arg(plan.size()));
    t.restart();
    VersetzungRueckgaengig();
    const qint64 msZurueck = qMax<qint64>(1, t.elapsed());
    std::printf("Rückgängig: %d Schüler mit Gruppenwechsel in %lld ms = %.1f Schüler/s\n", versetzt,
                static_cast<long long>(msZurueck), versetzt * 1000.0 / msZurueck);
    FensterRegister::alleEntladen();
    return versetzt * 1000.0 / ms;
}

// The settings step of the runs with folders: homes and profiles below the
// bases in class folders, the home behind a hidden share, the rights set
// anew (the pupil full), the class group swapped, no version folders.
void ordnerEinstellungen(const QString& homes, const QString& profile)
{
    // The program's base paths, as the school set them in its settings: the
    // undo moves folders back below them only.
    Modul.PfadHomes = homes;
    Modul.PfadProfile = profile;
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(true);
    f.txtHome->setText(homes);
    f.optHiddenShare->setChecked(true);
    f.chkCreateProfile->setChecked(true);
    f.chkGemeinsamesProfil->setChecked(false);
    f.txtProfil->setText(profile);
    f.chkHomesStrukturieren->setChecked(true);
    f.optRechteNeu->setChecked(true);
    if (auto* o = f.findChild<QRadioButton*>(QStringLiteral("optFull_User")))
        o->setChecked(true);
    f.chkGruppeKlasse->setChecked(true);
    f.chkKlassenverzeichnis->setChecked(false);
    for (QCheckBox* v : {f.chkV2, f.chkV4, f.chkV5, f.chkV6})
        v->setChecked(false);
}

// The run with folders as the settings step holds them: its time, the pupils
// moved and those whose home and profile files are at the new place.
struct Ordnerlauf {
    qint64 ms = 0;
    int versetzt = 0, mitOrdner = 0;
};
Ordnerlauf mitOrdnernLaufen()
{
    // The answers stay for the undo that follows.
    static LaufMeldungen antworten;
    MeldungsAnzeigeSetzen(&antworten);
    QElapsedTimer t;
    t.start();
    VersetzungAusfuehren();
    Ordnerlauf r;
    r.ms = qMax<qint64>(1, t.elapsed());
    Dateiserver& fs = DateiserverAktiv();
    for (const PlanEintrag& e : PlanEintraegeAlle()) {
        r.versetzt += e.Status == QLatin1String("versetzt") ? 1 : 0;
        r.mitOrdner += fs.dateiExistiert(e.HomeNeu + QStringLiteral("\\datei19.txt")) &&
                               fs.dateiExistiert(e.ProfilNeu + QStringLiteral("\\datei19.txt"))
                           ? 1
                           : 0;
    }
    return r;
}

// The same run with folders: each pupil's home (behind its own hidden share)
// and profile on DC01 with 20 small files each, moved into the new class's
// folders with the share made anew and the rights set; then its undo.
void ordnerMessen(const QList<PlanEintrag>& geplant, double ohneOrdnerProSekunde)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString server = QStringLiteral("DC01");
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
        SCHRITT(fs.ordnerErstellen(QString::fromLatin1(o), server));
    SCHRITT(fs.freigabeAnlegen(server,
                               Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    QElapsedTimer t;
    t.start();
    QList<PlanEintrag> plan = geplant;
    QSet<QString> klassen;
    for (PlanEintrag& e : plan) {
        e.Status = QStringLiteral("verplant");
        for (const char* art : {"Homes", "Profile"}) {
            const QString k = QStringLiteral("D:\\Schule\\") + QLatin1String(art) + u'\\' + e.KlasseAlt;
            if (!klassen.contains(k)) {
                SCHRITT(fs.ordnerErstellen(k, server));
                klassen.insert(k);
            }
            const QString ordner = k + u'\\' + e.Loginname;
            SCHRITT(fs.ordnerErstellen(ordner, server));
            for (int i = 0; i < 20; ++i)
                SCHRITT(fs.dateiSchreiben(ordner + QStringLiteral("\\datei%1.txt").arg(i), "Inhalt", server));
        }
        const QString home = QStringLiteral("D:\\Schule\\Homes\\") + e.KlasseAlt + u'\\' + e.Loginname;
        SCHRITT(fs.freigabeAnlegen(server, Freigabe{e.Loginname + u'$', home, {}, -1, 0}));
        AdsObjekt u = AdsBinden(e.ADsPath);
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + e.Loginname + u'$');
        u.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\") + e.KlasseAlt + u'\\' + e.Loginname);
        SCHRITT(u.SetInfo());
    }
    const qint64 msVorbereitung = t.elapsed();
    PlanEintraegeSetzen(plan);
    Modul.NichtVerplantAnzahl = 0;
    ordnerEinstellungen(QStringLiteral("\\\\DC01\\Schule\\Homes\\"),
                        QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
    const Ordnerlauf lauf = mitOrdnernLaufen();
    const qint64 ms = lauf.ms;
    const int versetzt = lauf.versetzt, mitOrdner = lauf.mitOrdner;
    std::printf("Ordner angelegt (nicht gemessen): %d Schüler, je Home und Profil 20 Dateien, in %lld ms\n",
                int(plan.size()), static_cast<long long>(msVorbereitung));
    std::printf(
        "Versetzungslauf mit Ordnern, Freigaben und Rechten: %d Schüler (%d mit beiden Ordnern am neuen "
        "Ort) in %lld ms = %.1f Schüler/s\n",
        versetzt, mitOrdner, static_cast<long long>(ms), versetzt * 1000.0 / ms);
    std::printf("Mit Ordnern / ohne Ordner: %.1f / %.1f Schüler/s (Verhältnis %.2f)\n",
                versetzt * 1000.0 / ms, ohneOrdnerProSekunde,
                ohneOrdnerProSekunde > 0 ? versetzt * 1000.0 / ms / ohneOrdnerProSekunde : 0.0);
    FensterRegister::alleEntladen();
    Form<frmVersetzungSchritt02>().chkCreateHome->setChecked(true);
    t.restart();
    VersetzungRueckgaengig();
    const qint64 msZurueck = qMax<qint64>(1, t.elapsed());
    int zurueck = 0;
    for (const PlanEintrag& e : geplant)
        zurueck += fs.dateiExistiert(QStringLiteral("D:\\Schule\\Homes\\") + e.KlasseAlt + u'\\' +
                                         e.Loginname + QStringLiteral("\\datei19.txt"),
                                     server)
                       ? 1
                       : 0;
    if (zurueck != versetzt)
        zeilenZeigen();
    std::printf("Rückgängig mit Ordnern: %d Schüler (%d Homes zurück) in %lld ms = %.1f Schüler/s\n",
                versetzt, zurueck, static_cast<long long>(msZurueck), versetzt * 1000.0 / msZurueck);
    FensterRegister::alleEntladen();
    Gemessen(versetzt == plan.size() && mitOrdner == versetzt && zurueck == versetzt,
             QStringLiteral("Versetzungslauf mit Ordnern: %1 von %2 versetzt, %3 mit beiden Ordnern am neuen "
                            "Ort, %4 Homes zurück")
                 .arg(versetzt)
                 .arg(plan.size())
                 .arg(mitOrdner)
                 .arg(zurueck));
}

// ---------------------------------------------------------------- Samba DC

// The folder side of a promotion in one process through Samba's Python
// bindings on the DC's drive share D$: "anlegen" makes each pupil's home and
// profile folder with its files and the hidden home share; "vorbild" reads
// the descriptors the run left on one pupil's home and profile (the folder
// and a file in it); "versetzen" moves both folders into the new class's
// folder, makes the share anew and sets those descriptors on each folder
// and on every object in it (the files inherit the new list, as the run
// leaves them), with the time of the objects below the folders apart;
// "vergleichen" prints every object of the pupils' trees whose descriptor
// differs between the pairs (the run's pupil, the batch's).
const char* const kOrdnerStapel = R"PY(
import time
art = a["art"]
if art == "anlegen":
    for o in a["ordner"]:
        conn.mkdir(o)
    for f in a["freigaben"]:
        freigabe(f["name"], f["ordner"], "Schule")
    for p in a["schueler"]:
        for o in (p["home"], p["profil"]):
            conn.mkdir(o)
            for i in range(a["dateien"]):
                conn.savefile(o + "\\datei%d.txt" % i, b"Inhalt")
        freigabe(p["freigabe"], p["home"], "Home")
elif art == "vorbild":
    v = {}
    for o in ("home", "profil"):
        b = baum_json(a[o], a["sid"])
        v[o] = {"ordner": b[""], "datei": b["datei0.txt"]}
    print(json.dumps(v))
elif art == "versetzen":
    # Samba's share service sees shares made by another process only after
    # it listed them again: one listing, as the program's helper makes too.
    ctr = srvsvc.NetShareInfoCtr()
    ctr.level = 0
    ctr.ctr = srvsvc.NetShareCtr0()
    srv.NetShareEnumAll(unc, ctr, 0xFFFFFFFF, 0)
    v = a["vorbild"]
    unten = 0.0
    for p in a["schueler"]:
        conn.rename(p["home"], p["homeNeu"])
        try:
            srv.NetShareDel(unc, p["freigabe"], 0)
            freigabe(p["freigabe"], p["homeNeu"], "Home von " + p["login"])
        except Exception as x:
            raise SystemExit("Freigabe %s (%s): %s" % (p["freigabe"], p["homeNeu"], x))
        conn.rename(p["profil"], p["profilNeu"])
        for o, m in ((p["homeNeu"], v["home"]), (p["profilNeu"], v["profil"])):
            sd_setzen(o, m["ordner"], p["sid"])
            t = time.monotonic()
            for e in conn.list(o):
                sd_setzen(o + "\\" + e["name"], m["datei"], p["sid"])
            unten += time.monotonic() - t
    print(json.dumps({"untenMs": int(unten * 1000)}))
elif art == "vergleichen":
    for paar in a["paare"]:
        for o in ("homeNeu", "profilNeu"):
            lauf = baum_json(paar[0][o], paar[0]["sid"])
            roh = baum_json(paar[1][o], paar[1]["sid"])
            for n in sorted(set(lauf) | set(roh)):
                if lauf.get(n) != roh.get(n):
                    print("%s\\%s: Lauf %s, Stapel %s" % (paar[0][o], n, lauf.get(n), roh.get(n)))
print("ok")
)PY";

// One pupil of the Samba part: its old and new class, login and DN.
struct SambaSchueler {
    QString login, alt, neu, dn;
};

QByteArray ldif(const QString& text)
{
    return text.toUtf8();
}

// The run with folders on the Samba DC beside the raw batches; false on a failure.
bool samba(int anzahl, QList<Messpunkt>& punkte)
{
    if (anzahl <= 0 || !SambaGestartet())
        return true;
    // Removes what dead runs left now, and all this run makes at its end.
    DcAufraeumen dc(QStringLiteral("versetzung"));
    UmgebungsKennwort kennwort;
    LdapKennwortAbfrageSetzen(&kennwort);
    QTemporaryDir programm(dc.ordnerVorlage());
    ProgrammpfadSetzen(programm.path());
    ProgrammordnerAnlegen();
    LdapEinstellungsdateiSetzen(programm.filePath(QStringLiteral("Kavrilon.ini")));
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    e.zeitlimitSekunden = 900;
    const auto ende = [] {
        FensterRegister::alleEntladen();
        LdapKennwortAbfrageSetzen(nullptr);
        LdapEinstellungsdateiSetzen(QString());
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
    };
    if (!LdapEinstellungSchreiben(e) || !PlattformEinrichten() ||
        !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
        std::printf("Samba-DC: Verzeichnis oder SMB-Dateiserver nicht eingerichtet, übersprungen\n");
        ende();
        return true;
    }
    Modul.Domaene = AngemeldeteDomaene();
    const QString server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
    const QString k = Kennung();
    const QString basisDn = e.basis;
    // OU, folder and share bear the benchmark's mark; every share made lies below that folder.
    const QString ouDn = QStringLiteral("OU=") + dc.name(k, QStringLiteral("ou")) + u',' + basisDn;
    const QString wurzel = dc.name(k, QStringLiteral("d"));       // below D$
    const QString schule = dc.name(k, QStringLiteral("schule")); // its share
    const int klassen = 4;
    auto klasseAlt = [&](int i) { return QStringLiteral("5%1").arg(QChar(u'a' + i % klassen)) + k; };
    auto klasseNeu = [&](int i) { return QStringLiteral("6%1").arg(QChar(u'a' + i % klassen)) + k; };
    const QString praefix = QStringLiteral("kv_");

    // Two sets of pupils: the run's (OU=Lauf) and the raw batches' (OU=Roh).
    QElapsedTimer t;
    t.start();
    QByteArray anlegen = ldif(QStringLiteral("dn: ") + ouDn +
                              QStringLiteral("\nchangetype: add\nobjectClass: organizationalUnit\n\n"));
    QList<SambaSchueler> lauf, roh;
    QJsonArray ordner{wurzel, wurzel + QStringLiteral("\\Homes"), wurzel + QStringLiteral("\\Profile")};
    QJsonArray stapelSchueler;
    for (const QString& satz : {QStringLiteral("Lauf"), QStringLiteral("Roh")}) {
        const QString satzDn = QStringLiteral("OU=") + satz + u',' + ouDn;
        anlegen += ldif(QStringLiteral("dn: ") + satzDn +
                        QStringLiteral("\nchangetype: add\nobjectClass: organizationalUnit\n\n"));
        for (const QString& jahr : {QStringLiteral("Alt"), QStringLiteral("Neu")})
            anlegen += ldif(QStringLiteral("dn: OU=") + jahr + u',' + satzDn +
                            QStringLiteral("\nchangetype: add\nobjectClass: organizationalUnit\n\n"));
        for (int c = 0; c < klassen; ++c)
            for (const QString& kl : {klasseAlt(c), klasseNeu(c)}) {
                const QString jahr = kl.startsWith(u'5') ? QStringLiteral("Alt") : QStringLiteral("Neu");
                anlegen +=
                    ldif(QStringLiteral("dn: OU=") + kl + QStringLiteral(",OU=") + jahr + u',' + satzDn +
                         QStringLiteral("\nchangetype: add\nobjectClass: organizationalUnit\n\n"));
                const QString g = praefix + satz.left(1) + kl;
                anlegen += ldif(QStringLiteral("dn: CN=") + g + u',' + satzDn +
                                QStringLiteral("\nchangetype: add\nobjectClass: group\nsAMAccountName: ") +
                                g + QStringLiteral("\n\n"));
            }
    }
    for (int c = 0; c < klassen; ++c)
        for (const QString& art : {QStringLiteral("\\Homes\\"), QStringLiteral("\\Profile\\")})
            for (const QString& kl : {klasseAlt(c), klasseNeu(c)})
                ordner.append(wurzel + art + kl);
    for (int i = 0; i < 2 * anzahl; ++i) {
        const bool imLauf = i < anzahl;
        const QString satz = imLauf ? QStringLiteral("Lauf") : QStringLiteral("Roh");
        SambaSchueler p{QStringLiteral("v%1x%2").arg(k).arg(i), klasseAlt(i), klasseNeu(i), {}};
        p.dn = QStringLiteral("CN=") + p.login + QStringLiteral(",OU=") + p.alt +
               QStringLiteral(",OU=Alt,OU=") + satz + u',' + ouDn;
        const QString home = wurzel + QStringLiteral("\\Homes\\") + p.alt + u'\\' + p.login;
        const QString profil = wurzel + QStringLiteral("\\Profile\\") + p.alt + u'\\' + p.login;
        anlegen += ldif(QStringLiteral("dn: ") + p.dn +
                        QStringLiteral("\nchangetype: add\nobjectClass: user\nsAMAccountName: ") + p.login +
                        QStringLiteral("\nhomeDirectory: \\\\") + server + u'\\' + p.login +
                        QStringLiteral("$\nprofilePath: \\\\") + server + u'\\' + schule +
                        QStringLiteral("\\Profile\\") + p.alt + u'\\' + p.login + QStringLiteral("\n\n"));
        anlegen += ldif(QStringLiteral("dn: CN=") + praefix + satz.left(1) + p.alt + QStringLiteral(",OU=") +
                        satz + u',' + ouDn + QStringLiteral("\nchangetype: modify\nadd: member\nmember: ") +
                        p.dn + QStringLiteral("\n-\n\n"));
        stapelSchueler.append(QJsonObject{
            {QStringLiteral("login"), p.login},
            {QStringLiteral("home"), home},
            {QStringLiteral("profil"), profil},
            {QStringLiteral("freigabe"), p.login + u'$'},
            {QStringLiteral("homeNeu"), wurzel + QStringLiteral("\\Homes\\") + p.neu + u'\\' + p.login},
            {QStringLiteral("profilNeu"), wurzel + QStringLiteral("\\Profile\\") + p.neu + u'\\' + p.login}});
        (imLauf ? lauf : roh) << p;
    }
    const QString domaenenSid = AdsSidText(
        AdsBinden(QStringLiteral("LDAP://") + basisDn).Get(QStringLiteral("objectSid")).toByteArray());
    QString fehler;
    LdapmodifyStapel(e, anlegen, &fehler);
    const QJsonObject gemeinsam{{QStringLiteral("server"), server}, {QStringLiteral("domsid"), domaenenSid}};
    auto auftrag = [&](const QString& art, QJsonObject mehr) {
        for (auto it = gemeinsam.begin(); it != gemeinsam.end(); ++it)
            mehr.insert(it.key(), it.value());
        mehr.insert(QStringLiteral("art"), art);
        return mehr;
    };
    // Shares, folders, OU and the run's record, checked gone.
    const auto aufraeumen = [&] {
        const bool sauber = dc.beenden();
        ende();
        return sauber;
    };
    const int dateien = 20;
    if (!fehler.isEmpty() ||
        SmbStapelAusfuehren(
            kOrdnerStapel,
            auftrag(QStringLiteral("anlegen"), {{QStringLiteral("ordner"), ordner},
                                                {QStringLiteral("freigaben"),
                                                 QJsonArray{QJsonObject{{QStringLiteral("name"), schule},
                                                                        {QStringLiteral("ordner"), wurzel}}}},
                                                {QStringLiteral("schueler"), stapelSchueler},
                                                {QStringLiteral("dateien"), dateien}})) < 0) {
        std::fprintf(stderr, "Samba-DC: Schule nicht angelegt: %s\n", qPrintable(fehler));
        aufraeumen();
        return false;
    }
    std::printf(
        "Samba-DC: 2 x %d Schüler in %d Klassen mit Home (versteckte Freigabe) und Profil, je %d Dateien, "
        "angelegt (nicht gemessen): %lld ms\n",
        anzahl, klassen, dateien, static_cast<long long>(t.elapsed()));

    // The run over the first set: the plan, the settings step, the run.
    const QString laufDn = QStringLiteral("OU=Lauf,") + ouDn;
    QList<PlanEintrag> plan;
    for (const SambaSchueler& p : std::as_const(lauf)) {
        PlanEintrag x;
        x.Loginname = p.login;
        x.Nachname = p.login;
        x.KlasseAlt = p.alt;
        x.KlasseNeu = p.neu;
        x.ADsPath = QStringLiteral("LDAP://") + p.dn;
        x.OUAlt = QStringLiteral("LDAP://OU=") + p.alt + QStringLiteral(",OU=Alt,") + laufDn;
        x.OUNeu = QStringLiteral("LDAP://OU=") + p.neu + QStringLiteral(",OU=Neu,") + laufDn;
        x.Status = QStringLiteral("verplant");
        plan << x;
    }
    // Asked for: the DC refuses every member add to the new class groups.
    if (DcVerweigernVerlangt())
        for (int c = 0; c < klassen; ++c)
            if (!DcVerweigern(QStringLiteral("CN=") + praefix + u'L' + klasseNeu(c) + u',' + laufDn,
                              QStringLiteral("(OD;;WP;bf9679c0-0de6-11d0-a285-00aa003049e2;;WD)"))) {
                aufraeumen();
                return false;
            }
    for (int n = 140; n <= 145; ++n)
        Modul.Konfiguration[n].clear();
    Modul.Konfiguration[140] = QStringLiteral("LDAP://") + laufDn;
    Modul.Konfiguration[144] = praefix + QStringLiteral("L");
    frmVersetzungSchritt01& s1 = Form<frmVersetzungSchritt01>();
    s1.txtOUAlt->setText(QStringLiteral("LDAP://OU=Alt,") + laufDn);
    s1.txtOUNeu->setText(QStringLiteral("LDAP://OU=Neu,") + laufDn);
    planungSpeichern(s1);
    // The plan after the planning window is open: opening it plans anew from
    // what stands below its roots and drops a plan set before.
    PlanEintraegeSetzen(plan);
    Modul.NichtVerplantAnzahl = 0;
    const QString unc = QStringLiteral("\\\\") + server + u'\\' + schule;
    ordnerEinstellungen(unc + QStringLiteral("\\Homes\\"), unc + QStringLiteral("\\Profile\\"));
    LdapLesespannenSchalten(qEnvironmentVariableIntValue("KAV_BENCH_OHNE_SPANNE") == 0);
    LdapSuchartenErfassen(true);
    const LdapZaehler ldapVorher = LdapZaehlerStand();
    const qint64 akteVorher = LaufakteSchreibzahl();
    // The objects of the helper's requests by kind, per pupil, and all its
    // round trips ("anfragen": a list of descriptors is one).
    const QStringList arten{QStringLiteral("sd"),        QStringLiteral("sd_setzen"),
                            QStringLiteral("freigabe"),  QStringLiteral("freigaben"),
                            QStringLiteral("freigabe_anlegen"), QStringLiteral("freigabe_loeschen"),
                            QStringLiteral("anfragen")};
    auto* smb = dynamic_cast<SmbDateiserver*>(&DateiserverAktiv());
    QList<int> vorher;
    for (const QString& art : arten)
        vorher << smb->hilfeAnfragenGezaehlt(art);
    const QMap<QString, SmbAufruf> aufrufeVorher = smb->aufrufeGezaehlt();
    const Ordnerlauf ergebnis = mitOrdnernLaufen();
    QStringList anfragen;
    for (qsizetype i = 0; i < arten.size(); ++i)
        anfragen << QStringLiteral("%1 %2")
                        .arg(arten.at(i))
                        .arg(double(smb->hilfeAnfragenGezaehlt(arten.at(i)) - vorher.at(i)) / anzahl, 0, 'f',
                             1);
    std::printf("Samba-DC: Anfragen an das SMB-Hilfsprogramm je Schüler: %s\n",
                qPrintable(anfragen.join(", ")));
    // Every call to the file server by kind, per pupil: how many, and their time.
    {
        const QMap<QString, SmbAufruf> aufrufe = smb->aufrufeGezaehlt();
        int summe = 0;
        qint64 summeNs = 0;
        std::printf("Samba-DC: SMB-Aufrufe je Schüler (Art: Anzahl, ms):\n");
        for (auto it = aufrufe.cbegin(); it != aufrufe.cend(); ++it) {
            const SmbAufruf v = aufrufeVorher.value(it.key());
            const int n = it->anzahl - v.anzahl;
            const qint64 ns = it->ns - v.ns;
            if (n == 0)
                continue;
            summe += n;
            summeNs += ns;
            std::printf("  %-26s %7.2f %8.2f ms\n", qPrintable(it.key()), double(n) / anzahl,
                        double(ns) / 1e6 / anzahl);
        }
        std::printf("  %-26s %7.2f %8.2f ms (Lauf %.1f ms je Schüler)\n", "zusammen", double(summe) / anzahl,
                    double(summeNs) / 1e6 / anzahl, double(ergebnis.ms) / anzahl);
    }
    const qint64 msLauf = ergebnis.ms;
    const LdapZaehler ldapNachher = LdapZaehlerStand();
    LdapOperationenZeigen("Samba-DC Versetzungslauf", ldapVorher, ldapNachher, anzahl, msLauf);
    std::printf("%s", qPrintable(LdapSuchartenBericht("Samba-DC Versetzungslauf", anzahl)));
    const qint64 akte = LaufakteSchreibzahl() - akteVorher;
    std::printf("Samba-DC Versetzungslauf: Schreibvorgänge des Laufeintrags je Schüler %.2f\n",
                double(akte) / qMax(1, anzahl));
    const int versetzt = ergebnis.versetzt, mitOrdner = ergebnis.mitOrdner;
    // What the run changed, read back by the LDAP tools and the share service:
    // each pupil's account at its new place, in its new class group and out of
    // the old one, its share on its home's new place.
    int nachKonten = 0, nachGruppen = 0, nachFreigaben = 0;
    {
        QString lesefehler;
        QSet<QString> konten;
        for (const auto& x : DcSuchen(laufDn, "sub", QStringLiteral("(objectCategory=person)"),
                                      {QStringLiteral("1.1")}, &lesefehler))
            konten.insert(x.value(QStringLiteral("dn")).toLower());
        QHash<QString, QSet<QString>> mitglieder;
        for (const auto& x : DcSuchen(laufDn, "sub", QStringLiteral("(objectClass=group)"),
                                      {QStringLiteral("cn"), QStringLiteral("member")}, &lesefehler))
            for (const QString& m : x.values(QStringLiteral("member")))
                mitglieder[x.value(QStringLiteral("cn")).toLower()].insert(m.toLower());
        const auto freigabenJetzt = DcFreigaben();
        for (const SambaSchueler& p : std::as_const(lauf)) {
            const QString dn = (QStringLiteral("CN=") + p.login + QStringLiteral(",OU=") + p.neu +
                                QStringLiteral(",OU=Neu,") + laufDn)
                                   .toLower();
            nachKonten += konten.contains(dn) ? 1 : 0;
            nachGruppen += mitglieder.value((praefix + u'L' + p.neu).toLower()).contains(dn) &&
                                   !mitglieder.value((praefix + u'L' + p.alt).toLower()).contains(dn)
                               ? 1
                               : 0;
            nachFreigaben += freigabenJetzt && freigabenJetzt->value((p.login + u'$').toLower()) ==
                                                   (wurzel + QStringLiteral("\\Homes\\") + p.neu + u'\\' + p.login)
                                                       .toLower()
                                 ? 1
                                 : 0;
        }
        if (!lesefehler.isEmpty() || !freigabenJetzt)
            std::fprintf(stderr, "Samba-DC: nicht nachgelesen: %s\n", qPrintable(lesefehler));
        std::printf("Samba-DC Versetzungslauf: nachgelesen %d Konten in neuer OU, %d Klassengruppen gewechselt, "
                    "%d Freigaben am neuen Home (verlangt: je %d)\n",
                    nachKonten, nachGruppen, nachFreigaben, anzahl);
    }
    if (versetzt != anzahl)
        LogZeigen(QStringLiteral("Logs/Versetzung"), QStringLiteral("Versetzung_*.txt"));
    FensterRegister::alleEntladen();

    // The same changes raw on the second set: the directory in one
    // ldapmodify batch, the folders in one SMB batch.
    const QString rohDn = QStringLiteral("OU=Roh,") + ouDn;
    QByteArray aendern;
    QJsonArray rohOrdner;
    for (int i = 0; i < roh.size(); ++i) {
        const SambaSchueler& p = roh.at(i);
        const QString neuOu = QStringLiteral("OU=") + p.neu + QStringLiteral(",OU=Neu,") + rohDn;
        const QString neuDn = QStringLiteral("CN=") + p.login + u',' + neuOu;
        aendern += ldif(QStringLiteral("dn: ") + p.dn + QStringLiteral("\nchangetype: modrdn\nnewrdn: CN=") +
                        p.login + QStringLiteral("\ndeleteoldrdn: 1\nnewsuperior: ") + neuOu +
                        QStringLiteral("\n\n"));
        aendern += ldif(
            QStringLiteral("dn: ") + neuDn +
            QStringLiteral("\nchangetype: modify\nreplace: description\n"
                           "description: ") +
            p.neu + QStringLiteral(" <versetzt: 01.08.2025 07:45:00 von ") + p.alt + QStringLiteral(" in ") +
            p.neu + QStringLiteral(">\n-\nreplace: department\ndepartment: ") + p.neu +
            QStringLiteral("\n-\nreplace: homeDirectory\nhomeDirectory: \\\\") + server + u'\\' + p.login +
            QStringLiteral("$\n-\nreplace: profilePath\nprofilePath: \\\\") + server + u'\\' + schule +
            QStringLiteral("\\Profile\\") + p.neu + u'\\' + p.login + QStringLiteral("\n-\n\n"));
        aendern += ldif(QStringLiteral("dn: CN=") + praefix + QStringLiteral("R") + p.alt + u',' + rohDn +
                        QStringLiteral("\nchangetype: modify\ndelete: member\nmember: ") + neuDn +
                        QStringLiteral("\n-\n\n"));
        aendern += ldif(QStringLiteral("dn: CN=") + praefix + QStringLiteral("R") + p.neu + u',' + rohDn +
                        QStringLiteral("\nchangetype: modify\nadd: member\nmember: ") + neuDn +
                        QStringLiteral("\n-\n\n"));
        QJsonObject o = stapelSchueler.at(anzahl + i).toObject();
        o.insert(
            QStringLiteral("sid"),
            AdsSidText(
                AdsBinden(QStringLiteral("LDAP://") + p.dn).Get(QStringLiteral("objectSid")).toByteArray()));
        rohOrdner.append(o);
    }
    const qint64 msLdif = LdapmodifyStapel(e, aendern, &fehler);
    const bool ldifOk = fehler.isEmpty();
    if (!ldifOk)
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    // The descriptors the run left on its first pupil's home and profile
    // are what the SMB batch sets on each of its pupils' trees.
    const auto sid = [](const QString& dn) {
        return AdsSidText(AdsBinden(QStringLiteral("LDAP://") + dn).Get(QStringLiteral("objectSid")).toByteArray());
    };
    const auto laufNeu = [&](int i) {
        QJsonObject o = stapelSchueler.at(i).toObject();
        o.insert(QStringLiteral("sid"), sid(QStringLiteral("CN=") + lauf.at(i).login + QStringLiteral(",OU=") +
                                            lauf.at(i).neu + QStringLiteral(",OU=Neu,") + laufDn));
        return o;
    };
    QByteArray vorbildText;
    const QJsonObject erster = laufNeu(0);
    const bool vorbildOk =
        SmbStapelAusfuehren(kOrdnerStapel,
                            auftrag(QStringLiteral("vorbild"),
                                    {{QStringLiteral("home"), erster.value(QStringLiteral("homeNeu"))},
                                     {QStringLiteral("profil"), erster.value(QStringLiteral("profilNeu"))},
                                     {QStringLiteral("sid"), erster.value(QStringLiteral("sid"))}}),
                            &vorbildText) >= 0;
    const QJsonObject vorbild = QJsonDocument::fromJson(vorbildText.split('\n').first()).object();
    QByteArray smbText;
    const qint64 msSmb =
        SmbStapelAusfuehren(kOrdnerStapel,
                            auftrag(QStringLiteral("versetzen"), {{QStringLiteral("schueler"), rohOrdner},
                                                                  {QStringLiteral("vorbild"), vorbild}}),
                            &smbText);
    const qint64 msRoh = msLdif + qMax<qint64>(0, msSmb);
    // The batch as it was before it set the objects below the folders.
    const qint64 msUnten = QJsonDocument::fromJson(smbText.split('\n').first())
                               .object()
                               .value(QStringLiteral("untenMs"))
                               .toInteger();
    const qint64 msRohOben = msRoh - msUnten;
    // Both sets end alike: every object of the trees of two pupils compared.
    QJsonArray paare;
    for (int i = 0; i < qMin(2, anzahl); ++i)
        paare.append(QJsonArray{laufNeu(i), rohOrdner.at(i)});
    QByteArray unterschiede;
    const bool verglichen =
        SmbStapelAusfuehren(kOrdnerStapel, auftrag(QStringLiteral("vergleichen"), {{QStringLiteral("paare"), paare}}),
                            &unterschiede) >= 0;
    unterschiede = unterschiede.trimmed();
    if (unterschiede.endsWith("ok"))
        unterschiede.chop(2);
    const bool gleich = vorbildOk && verglichen && unterschiede.trimmed().isEmpty();
    if (!gleich)
        std::fprintf(stderr, "Samba-DC: Lauf und Stapel enden verschieden:\n%s\n",
                     unterschiede.left(3000).constData());

    std::printf(
        "Samba-DC: Versetzungslauf mit Ordnern, Freigaben, Rechten und Gruppenwechsel: %d von %d Schülern "
        "(%d mit beiden Ordnern am neuen Ort) in %lld ms = %.1f Schüler/s\n",
        versetzt, anzahl, mitOrdner, static_cast<long long>(msLauf), versetzt * 1000.0 / msLauf);
    std::printf(
        "Samba-DC: Referenz ldapmodify-Stapel (Verschieben, Beschreibung, Abteilung, Pfade, Gruppenwechsel) "
        "%lld ms%s, SMB-Stapel (Ordner verschieben, Freigabe neu, Rechte auf Ordner und allem darin) %lld ms%s "
        "(davon die Objekte in den Ordnern %lld ms): zusammen %.1f Schüler/s; Endzustand %s; "
        "Rohstapel / Lauf: %.2f (nur die Ordner selbst: %.2f)\n",
        static_cast<long long>(msLdif), ldifOk ? "" : " (FEHLER)", static_cast<long long>(msSmb),
        msSmb < 0 ? " (FEHLER)" : "", static_cast<long long>(msUnten), anzahl * 1000.0 / msRoh,
        gleich ? "gleich" : "VERSCHIEDEN", double(msRoh) / double(msLauf), double(msRohOben) / double(msLauf));
    // The raw batches make each of those changes once per pupil of theirs.
    const int stapelKonten = int(aendern.count("changetype: modrdn"));
    const int stapelGruppen = int(aendern.count("changetype: modify\nadd: member"));
    const int stapelFreigaben = int(rohOrdner.size());
    std::printf("Samba-DC: Stapel: %d Konten, %d Klassengruppen, %d Freigaben\n", stapelKonten, stapelGruppen,
                stapelFreigaben);
    SchreibvorgaengeZeigen("Samba-DC Versetzungslauf mit Ordnern", LdapSchreibvorgaenge(ldapVorher, ldapNachher),
                           akte, LdifSchreibvorgaenge(aendern), anzahl, msLauf, msRoh,
                           "mindestens 0.75");
    punkte << Messpunkt{anzahl, msLauf, msRoh};
    const bool sauber = aufraeumen();
    const bool alles = nachKonten == anzahl && nachGruppen == anzahl && nachFreigaben == anzahl &&
                       stapelKonten == anzahl && stapelGruppen == anzahl && stapelFreigaben == anzahl;
    Gemessen(
        sauber && alles && versetzt == anzahl && mitOrdner == anzahl && ldifOk && msSmb >= 0 && gleich,
        QStringLiteral("Samba-DC: %1 von %2 versetzt, %3 mit beiden Ordnern am neuen Ort, nachgelesen %7 Konten, "
                       "%8 Klassengruppen, %9 Freigaben, Stapel %10/%11/%12, ldapmodify %4, "
                       "SMB-Stapel %5, Endzustand von Lauf und Stapel %6")
            .arg(versetzt)
            .arg(anzahl)
            .arg(mitOrdner)
            .arg(ldifOk ? QStringLiteral("ok") : QStringLiteral("Fehler"))
            .arg(msSmb >= 0 ? QStringLiteral("ok") : QStringLiteral("Fehler"))
            .arg(gleich ? QStringLiteral("gleich") : QStringLiteral("verschieden"))
            .arg(nachKonten)
            .arg(nachGruppen)
            .arg(nachFreigaben)
            .arg(stapelKonten)
            .arg(stapelGruppen)
            .arg(stapelFreigaben));
    return true;
}

bool eingebettet(int anzahlUser, int anzahlOus)
{
    // Wired as at start-up: the embedded domain with its file servers (DC01
    // with the drives C and D).
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return false;
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return false;
    SchuleAnlegen(domaene, anzahlUser, anzahlOus);
    const QString dn = AdsBinden(domaene).DistinguishedName();
    AdsObjekt neu = AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Neu"));
    SCHRITT(neu.SetInfo());
    for (int k = 0; k < anzahlOus; ++k)
        SCHRITT(AdsBinden(neu.ADsPath())
                    .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse(k + 1))
                    .SetInfo());
    const QString quelle = QStringLiteral("LDAP://OU=Schueler,") + dn;

    QElapsedTimer t;
    t.start();
    const AdsErgebnis r = AdsSuchen(QStringLiteral("<") + quelle +
                                    QStringLiteral(">;(objectClass=user);ADsPath,sAMAccountName,sn,givenName,"
                                                   "homeDirectory,profilePath;subtree"));
    const qint64 msSuche = t.elapsed();

    frmVersetzungSchritt01& f = Form<frmVersetzungSchritt01>();
    f.txtOUAlt->setText(quelle);
    f.txtOUNeu->setText(neu.ADsPath());
    const int runden = 3;
    qint64 msNeu = 0;
    for (int i = 0; i < runden; ++i) {
        t.restart();
        f.VersetzungNeu();
        msNeu += t.elapsed();
    }
    const int plan = Modul.PlanAnzahl;
    Gemessen(plan == anzahlUser,
             QStringLiteral("VersetzungNeu: %1 von %2 Schülern geplant").arg(plan).arg(anzahlUser));

    // One class assigned whole: the refresh reads both roots again.
    f.lstKlasseAlt->setCurrentRow(0);
    f.lstKlasseNeu->setCurrentRow(0);
    t.restart();
    f.cmdUebernehmenAlle->click();
    const qint64 msZuteilen = t.elapsed();
    int zugeteilt = 0;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i)
        zugeteilt += PlanEintragLesen(i).Status == QLatin1String("verplant") ? 1 : 0;

    std::printf("Suche (Referenz): %lld User unter der Quell-StammOU in %lld ms\n",
                static_cast<long long>(r.datensaetze.size()), static_cast<long long>(msSuche));
    std::printf("VersetzungNeu (Mittel aus %d): %d Schüler in %d Klassen in %.1f ms\n", runden, plan,
                anzahlOus, msNeu / double(runden));
    std::printf("Verhältnis VersetzungNeu / Suche: %.2f\n",
                msSuche > 0 ? msNeu / double(runden) / msSuche : 0.0);
    std::printf("Eine Klasse zugeteilt (%d Schüler), Listen neu gelesen: %lld ms\n", zugeteilt,
                static_cast<long long>(msZuteilen));
    planungSpeichern(f);
    FensterRegister::alleEntladen();
    // Every pupil planned into the next class of the new year.
    const double ohneOrdner = laufMessen(quelle, neu.ADsPath(), anzahlOus);
    // The plan as the run read it, each pupil back in its old class now.
    QList<PlanEintrag> geplant = PlanEintraegeAlle();
    ordnerMessen(geplant, ohneOrdner);
    MeldungsAnzeigeSetzen(nullptr);
    fensterMessen(groesse(10000, 50));
    AdsBackendSetzen(nullptr);
    return plan == anzahlUser;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahlUser = qMax(1, zahl(argc, argv, 1, 1000, 20));
    const int anzahlOus = qMax(1, zahl(argc, argv, 2, 40, 4));
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    bool ok = eingebettet(anzahlUser, anzahlOus);
    FensterRegister::alleEntladen();
    QList<Messpunkt> punkte;
    for (const int n : zahlen(argc, argv, 3, 40, 4))
        ok = samba(qMax(0, n), punkte) && ok;
    if (punkte.size() > 1)
        JeSchuelerZeigen("Samba-DC Versetzungslauf mit Ordnern", punkte, "mindestens 0.75");
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
