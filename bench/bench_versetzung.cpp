// The promotion planning window: the plan built anew (VersetzungNeu) from a
// school of 1,000 pupils in 40 class OUs on the embedded domain, beside one
// subtree search for the same users as the reference, and the list refresh
// after an assignment. Then the statistics and the details window over a plan
// of 10,000 pupils, and the run over the whole school into the next classes
// with class-group swaps (pupils per second), then once more with each
// pupil's home and profile folder of 20 small files, the home shares and the
// rights set anew, and the undo of that run.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_versetzung [pupils] [classes]
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "benchumgebung.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "schule.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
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
void laufMessen(const QString& quelle, const QString& ziel, int anzahlOus)
{
    const QString users =
        QStringLiteral("CN=Users,") + AdsBinden(quelle).DistinguishedName().section(u',', 1);
    AdsObjekt container = AdsBinden(QStringLiteral("LDAP://") + users);
    for (int k = 0; k <= anzahlOus; ++k) {
        AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("CN=Klasse") + klasse(k));
        g.Put(QStringLiteral("sAMAccountName"), QStringLiteral("Klasse") + klasse(k));
        g.SetInfo();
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
        AdsBinden(QStringLiteral("LDAP://CN=Klasse") + e.KlasseAlt + u',' + users).Add(e.ADsPath);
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
    t.restart();
    VersetzungRueckgaengig();
    const qint64 msZurueck = qMax<qint64>(1, t.elapsed());
    std::printf("Rückgängig: %d Schüler mit Gruppenwechsel in %lld ms = %.1f Schüler/s\n", versetzt,
                static_cast<long long>(msZurueck), versetzt * 1000.0 / msZurueck);
    FensterRegister::alleEntladen();
}

// The same run with folders: each pupil's home (behind its own hidden share)
// and profile on DC01 with 20 small files each, moved into the new class's
// folders with the share made anew and the rights set; then its undo.
void ordnerMessen(const QList<PlanEintrag>& geplant)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString server = QStringLiteral("DC01");
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
        fs.ordnerErstellen(QString::fromLatin1(o), server);
    fs.freigabeAnlegen(server, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0});
    QElapsedTimer t;
    t.start();
    QList<PlanEintrag> plan = geplant;
    QSet<QString> klassen;
    for (PlanEintrag& e : plan) {
        e.Status = QStringLiteral("verplant");
        for (const char* art : {"Homes", "Profile"}) {
            const QString k = QStringLiteral("D:\\Schule\\") + QLatin1String(art) + u'\\' + e.KlasseAlt;
            if (!klassen.contains(k)) {
                fs.ordnerErstellen(k, server);
                klassen.insert(k);
            }
            const QString ordner = k + u'\\' + e.Loginname;
            fs.ordnerErstellen(ordner, server);
            for (int i = 0; i < 20; ++i)
                fs.dateiSchreiben(ordner + QStringLiteral("\\datei%1.txt").arg(i), "Inhalt", server);
        }
        const QString home = QStringLiteral("D:\\Schule\\Homes\\") + e.KlasseAlt + u'\\' + e.Loginname;
        fs.freigabeAnlegen(server, Freigabe{e.Loginname + u'$', home, {}, -1, 0});
        AdsObjekt u = AdsBinden(e.ADsPath);
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + e.Loginname + u'$');
        u.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\") + e.KlasseAlt + u'\\' + e.Loginname);
        u.SetInfo();
    }
    const qint64 msVorbereitung = t.elapsed();
    PlanEintraegeSetzen(plan);
    Modul.NichtVerplantAnzahl = 0;
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(true);
    f.txtHome->setText(QStringLiteral("\\\\DC01\\Schule\\Homes\\"));
    f.optHiddenShare->setChecked(true);
    f.chkCreateProfile->setChecked(true);
    f.chkGemeinsamesProfil->setChecked(false);
    f.txtProfil->setText(QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
    f.chkHomesStrukturieren->setChecked(true);
    f.optRechteNeu->setChecked(true);
    if (auto* o = f.findChild<QRadioButton*>(QStringLiteral("optFull_User")))
        o->setChecked(true);
    f.chkGruppeKlasse->setChecked(true);
    LaufMeldungen antworten;
    MeldungsAnzeigeSetzen(&antworten);
    t.restart();
    VersetzungAusfuehren();
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    int versetzt = 0, mitOrdner = 0;
    for (const PlanEintrag& e : PlanEintraegeAlle()) {
        versetzt += e.Status == QLatin1String("versetzt") ? 1 : 0;
        mitOrdner += fs.dateiExistiert(e.HomeNeu + QStringLiteral("\\datei19.txt")) &&
                             fs.dateiExistiert(e.ProfilNeu + QStringLiteral("\\datei19.txt"))
                         ? 1
                         : 0;
    }
    std::printf("Ordner angelegt (nicht gemessen): %d Schüler, je Home und Profil 20 Dateien, in %lld ms\n",
                int(plan.size()), static_cast<long long>(msVorbereitung));
    std::printf(
        "Versetzungslauf mit Ordnern, Freigaben und Rechten: %d Schüler (%d mit beiden Ordnern am neuen "
        "Ort) in %lld ms = %.1f Schüler/s\n",
        versetzt, mitOrdner, static_cast<long long>(ms), versetzt * 1000.0 / ms);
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
    std::printf("Rückgängig mit Ordnern: %d Schüler (%d Homes zurück) in %lld ms = %.1f Schüler/s\n",
                versetzt, zurueck, static_cast<long long>(msZurueck), versetzt * 1000.0 / msZurueck);
    FensterRegister::alleEntladen();
}

bool eingebettet(int anzahlUser, int anzahlOus)
{
    QTemporaryDir ordner;
    if (!EingebetteteSchule(ordner.path(), anzahlUser, anzahlOus))
        return false;
    const QString domaene = AdsNamespaceLdap().value(0);
    const QString dn = AdsBinden(domaene).DistinguishedName();
    AdsObjekt neu = AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Neu"));
    neu.SetInfo();
    for (int k = 0; k < anzahlOus; ++k)
        AdsBinden(neu.ADsPath())
            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse(k + 1))
            .SetInfo();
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
    FensterRegister::alleEntladen();
    // Every pupil planned into the next class of the new year.
    laufMessen(quelle, neu.ADsPath(), anzahlOus);
    // The plan as the run read it, each pupil back in its old class now.
    QList<PlanEintrag> geplant = PlanEintraegeAlle();
    ordnerMessen(geplant);
    MeldungsAnzeigeSetzen(nullptr);
    fensterMessen(10000);
    AdsBackendSetzen(nullptr);
    return plan == anzahlUser;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahlUser = qMax(1, zahl(argc, argv, 1, 1000));
    const int anzahlOus = qMax(1, zahl(argc, argv, 2, 40));
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    const bool ok = eingebettet(anzahlUser, anzahlOus);
    MeldungsAnzeigeSetzen(&meldungen);
    std::printf(
        "Samba: nicht gemessen (die Vertragstests prüfen VersetzungNeu dort auf einer kleinen Schule)\n");
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
