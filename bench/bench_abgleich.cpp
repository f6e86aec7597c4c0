// The comparison run's frame on the embedded domain and file servers: 40
// classes get their OUs, class groups and exchange folders with shares; then
// 10,000 undo-file lines are journalled one by one. Prints classes per
// second and lines per second. Also the source reading from 300 class OUs,
// the preview filled and "Dubletten?" on that plan.
//   bench_abgleich [classes] [lines] [pupils]
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "benchumgebung.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/schoolyear.h"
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
    const QString ziel = OuAnlegen(domaene, QStringLiteral("OU=Ziel"));
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Dateiserver& fs = DateiserverAktiv();
    fs.ordnerErstellen(QStringLiteral("D:\\Schule"), QStringLiteral("DC01"));
    fs.freigabeAnlegen(QStringLiteral("DC01"),
                       Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0});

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
    MeldungsAnzeigeSetzen(nullptr);
    FensterRegister::alleEntladen();
}

void lesenMessen(int schueler)
{
    const QString domaene = AdsNamespaceLdap().value(0);
    SchuleAnlegen(domaene, schueler, 300);
    const QString quelle = QStringLiteral("LDAP://OU=Schueler,") + AdsBinden(domaene).DistinguishedName();
    QElapsedTimer t;
    t.start();
    const AbgleichQuelle q = AbgleichQuelleLesen(quelle);
    const qint64 nsLesen = t.nsecsElapsed();
    std::printf("Quell-OU gelesen: %d Schüler aus %d Containern in %.1f ms\n", int(q.schueler.size()),
                q.container, nsLesen / 1e6);

    QList<AbgleichDateizeile> datei;
    for (int i = 0; i < q.schueler.size(); i += 2)
        datei << AbgleichDateizeile{
            q.schueler.at(i).nachname, q.schueler.at(i).vorname, QStringLiteral("7a"), QString(), QString(),
            QStringLiteral("NEU")};
    for (int i = 0; i < 1000; ++i)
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
    const int klassen = qMax(1, zahl(argc, argv, 1, 40));
    const int zeilen = qMax(1, zahl(argc, argv, 2, 10000));
    const int schueler = qMax(1, zahl(argc, argv, 3, 10000));
    AppFensterEintragen();
    SchoolyearFensterEintragen();
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()) || DomaeneErreichbar().isEmpty())
        return 1;
    laufMessen(klassen, zeilen);
    lesenMessen(schueler);
    return 0;
}
