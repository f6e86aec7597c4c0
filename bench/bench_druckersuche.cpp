// The printer step's search for print servers: 2,000 computer accounts of
// the embedded domain, 200 of them switched on (20 of those sharing two
// printers), each examined as the step does (ping, then its shared
// printers). Prints the computers examined per second. The Samba DC is left
// out: its computer accounts have no machines behind them, so the figure
// would measure the ping's name look-up only.
//   QT_QPA_PLATFORM=offscreen bench_druckersuche [computers] [online]
#include "benchumgebung.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "core/state.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/logonscripts.h"
#include "platform/fileserver/eingebettet.h"
#include "schritt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kRichtwert = 1000; // computers per second: 2,000 computers within two seconds

// Questions answered with Yes; the number of computers the search reports kept.
class Antworten : public MeldungsAnzeige {
public:
    int rechner = 0;
    int zeigen(const QString& text, int stil, const QString&) override
    {
        if (text.endsWith(QStringLiteral(" Rechner in Domäne")))
            rechner = text.section(u' ', 0, 0).toInt();
        return (stil & 7) == MB::YesNo ? MB::AntwortYes : MB::AntwortOK;
    }
};

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = zahl(argc, argv, 1, 2000, 20);
    const int online = zahl(argc, argv, 2, 200, 10);
    AppFensterEintragen();
    LogonscriptsFensterEintragen();
    Antworten meldungen;
    MeldungsAnzeigeSetzen(&meldungen);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    auto* fs = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv());
    const QString domaene = DomaeneErreichbar();
    if (!fs || domaene.isEmpty())
        return 1;
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Rechner"));
    if (ou.isEmpty())
        return 1;
    AdsObjekt container = AdsBinden(ou);
    int druckserver = 0;
    const int schritt = qMax(1, anzahl / qMax(1, online));
    for (int i = 0; i < anzahl; ++i) {
        const QString name = QStringLiteral("PC-%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt o = container.Create(QStringLiteral("computer"), QStringLiteral("CN=") + name);
        o.Put(QStringLiteral("sAMAccountName"), QString(name + u'$'));
        if (!o.SetInfo())
            return 1;
        // Evenly spread computers are switched on, every tenth of those shares printers.
        if (i % schritt == 0 && i / schritt < online) {
            if (!fs->rechnerAnlegen(name, Rechnerart::Server).ok())
                return 1;
            if ((i / schritt) % 10 == 0) {
                SCHRITT(fs->druckerAnlegen(name, QStringLiteral("Laser"), name + QStringLiteral("-Laser")));
                SCHRITT(fs->druckerAnlegen(name, QStringLiteral("Farbe"), name + QStringLiteral("-Farbe")));
                ++druckserver;
            }
        }
    }

    frmLoginskriptSchritt03& s = Form<frmLoginskriptSchritt03>();
    QElapsedTimer t;
    t.start();
    s.cmdSuchen_Click();
    const double sekunden = t.elapsed() / 1000.0;
    const int gefunden = s.cmbServer->count();
    const int untersucht = meldungen.rechner;
    std::printf("Eingebettet: Druckserver gesucht: %d Rechner untersucht (%d eingeschaltet), %d Druckserver "
                "gefunden in %.2f s: %.0f Rechner/s (Richtwert: mindestens %.0f Rechner/s)\n",
                untersucht, online, gefunden, sekunden, sekunden > 0 ? untersucht / sekunden : 0.0,
                kRichtwert);
    FensterRegister::alleEntladen();
    MeldungsAnzeigeSetzen(nullptr);
    return gefunden == druckserver && druckserver > 0 && untersucht > 0 ? 0 : 1;
}
