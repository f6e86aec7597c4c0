// The template-user picker listing the users of a domain: the time its load
// takes to fill the list, for 10,000 users of the embedded domain and, when
// the test script's Samba DC runs (KAV_LDAP_URI set), of that domain too.
//   bench_musteruser [users]
#include "benchumgebung.h"

#include "app/fenster.h"
#include "app/frmMusteruser.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kZielMs = 2000; // the wait window should not stand longer

// Loads the picker afresh and reports how long filling the list took.
void messen(const char* domaene, int erwartet)
{
    Modul.Domaene = AngemeldeteDomaene();
    FensterRegister::entladen(QStringLiteral("frmMusteruser"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer t;
    t.start();
    frmMusteruser& p = Form<frmMusteruser>();
    const qint64 ms = t.elapsed();
    std::printf(
        "%s: Musteruser-Auswahl mit %d Usern gefüllt (%d erwartet und mehr): %lld ms (Ziel: unter %lld ms)\n",
        domaene, p.lstGefunden->count(), erwartet, static_cast<long long>(ms),
        static_cast<long long>(kZielMs));
    Gemessen(p.lstGefunden->count() >= erwartet,
             QString::fromUtf8(domaene) + QStringLiteral(": Musteruser-Auswahl mit %1 von %2 Usern")
                                              .arg(p.lstGefunden->count())
                                              .arg(erwartet));
    FensterRegister::alleEntladen();
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 10000, 20);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Schueler"));
    QElapsedTimer t;
    t.start();
    const int fehler = KontenAnlegen(AdsBinden(ou), QStringLiteral("user"), anzahl, QStringLiteral("s"));
    std::printf("Eingebettet: %d User angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), fehler);
    messen("Eingebettet", anzahl);

    if (!SambaGestartet())
        return 0;
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("mu-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    t.restart();
    const int sambaFehler =
        KontenAnlegen(AdsBinden(sambaOu), QStringLiteral("user"), anzahl, QStringLiteral("b") + kennung);
    std::printf("Samba-DC: %d User angelegt in %lld ms (%d Fehler)\n", anzahl,
                static_cast<long long>(t.elapsed()), sambaFehler);
    messen("Samba-DC", anzahl);
    SambaOuEntfernen(sambaOu);
    return 0;
}
