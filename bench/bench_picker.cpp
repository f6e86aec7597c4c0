// The container picker's tree: a school of 10,000 users in 300 class OUs on
// the embedded domain, read into the picker beside the main window's tree
// read of the same domain.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_picker [users] [OUs]
// The Samba domain controller is not measured here: building such a school
// there takes minutes of ldapadd, and the picker reads the whole shared
// domain, not a subtree of its own (bench_baumlesen measures the tree read
// on Samba).
#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/frmMain.h"
#include "benchumgebung.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

bool eingebettet(int anzahlUser, int anzahlOus)
{
    QTemporaryDir ordner;
    if (!EingebetteteSchule(ordner.path(), anzahlUser, anzahlOus))
        return false;
    QElapsedTimer t;

    // The main window's tree read, as the reference.
    frmMain& m = Form<frmMain>();
    m.zeigen();
    t.restart();
    m.AD_NeuEinlesen();
    const qint64 msHaupt = t.elapsed();
    const int knotenHaupt = knotenAnzahl(m.tree1);
    FensterRegister::alleEntladen();

    // The picker: first load with the window, then a fresh read into an
    // empty tree, three times.
    t.restart();
    frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
    p.zeigen();
    const qint64 msErstes = t.elapsed();
    const int knotenPicker = knotenAnzahl(p.tree1);
    const int runden = 3;
    qint64 msNeu = 0;
    for (int r = 0; r < runden; ++r) {
        p.tree1->clear();
        t.restart();
        p.baumLaden();
        msNeu += t.elapsed();
    }
    std::printf("Hauptfenster: Baum neu eingelesen: %d Knoten in %.3f s\n", knotenHaupt, msHaupt / 1000.0);
    std::printf("Auswahlfenster: geladen und gezeigt: %d Knoten in %.3f s\n", knotenPicker,
                msErstes / 1000.0);
    std::printf("Auswahlfenster: Baum neu gelesen (Mittel aus %d): %d Knoten in %.3f s\n", runden,
                knotenAnzahl(p.tree1), msNeu / 1000.0 / runden);
    std::printf("Verhältnis Auswahlfenster / Hauptfenster: %.2f\n",
                msHaupt > 0 ? (msNeu / double(runden)) / msHaupt : 0.0);
    FensterRegister::alleEntladen();
    AdsBackendSetzen(nullptr);
    return knotenPicker > anzahlOus;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahlUser = qMax(1, zahl(argc, argv, 1, 10000, 20));
    const int anzahlOus = qMax(1, zahl(argc, argv, 2, 300, 3));
    AppFensterEintragen();
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    const bool ok = eingebettet(anzahlUser, anzahlOus);
    std::printf("Samba: übersprungen (eine Schule von %d Usern dort anzulegen dauert Minuten, und das "
                "Auswahlfenster liest die ganze gemeinsame Domäne; Baumlesen auf Samba: bench_baumlesen)\n",
                anzahlUser);
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
