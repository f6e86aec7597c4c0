// The refresh of the found groups on the group page of the import settings
// window: the time it takes to list a domain with 2,000 groups of its own,
// for the embedded domain and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), for that domain too.
//   bench_importgruppen [groups]
#include "benchumgebung.h"
#include "schule.h"

#include "app/fenster.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kZielMs = 2000; // the page should answer within this

// Refreshes the found groups three times and reports the best run.
void messen(const char* domaene, int erwartet)
{
    Modul.Domaene = AngemeldeteDomaene();
    frmImport& f = Form<frmImport>();
    f.txtRechner->setText(AdsSystemInformation().DomainShortName);
    qint64 besteMs = -1;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QElapsedTimer t;
        t.start();
        f.cmdAktualisieren_Click();
        const qint64 ms = t.elapsed();
        if (besteMs < 0 || ms < besteMs)
            besteMs = ms;
    }
    const int anzahl = f.lstGruppen->count();
    const double proSekunde = besteMs > 0 ? anzahl * 1000.0 / double(besteMs) : 0.0;
    std::printf("%s: lstGruppen mit %d Gruppen gefüllt (%d eigene und die der Domäne): %lld ms, "
                "%.0f Gruppen/s (Ziel: unter %lld ms)\n",
                domaene, anzahl, erwartet, static_cast<long long>(besteMs), proSekunde,
                static_cast<long long>(kZielMs));
    Gemessen(anzahl >= erwartet,
             QString::fromUtf8(domaene) +
                 QStringLiteral(": lstGruppen mit %1 von %2 Gruppen").arg(anzahl).arg(erwartet));
    FensterRegister::alleEntladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 2000, 10);
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());
    ImportFensterEintragen();
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Gruppen"));
    QElapsedTimer t;
    t.start();
    const int fehler = KontenAnlegen(AdsBinden(ou), QStringLiteral("group"), anzahl, QStringLiteral("Kurs-"));
    std::printf("Eingebettet: %d Gruppen angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), fehler);
    messen("Eingebettet", anzahl);

    if (!SambaGestartet()) {
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("gr-") + kennung);
    if (sambaOu.isEmpty()) {
        MeldungsAnzeigeSetzen(nullptr);
        return 1;
    }
    t.restart();
    const int sambaFehler = KontenAnlegen(AdsBinden(sambaOu), QStringLiteral("group"), anzahl,
                                          QStringLiteral("g") + kennung + u'-');
    std::printf("Samba-DC: %d Gruppen angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), sambaFehler);
    messen("Samba-DC", anzahl);
    SambaOuEntfernen(sambaOu);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
