// The computer chooser's loading: 2,000 computer accounts of the domain read
// into its list (wait window and sorting included), in the embedded domain and,
// when the test script's Samba DC runs (KAV_LDAP_URI set), on that domain,
// whose shared list also holds the computers of other runs.
//   QT_QPA_PLATFORM=offscreen bench_computerauswahl [computers]
#include "benchumgebung.h"

#include "app/appfenster.h"
#include "app/fenster.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "workstations/frmComputerAuswahl.h"
#include "workstations/workstations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kRichtwert = 1000; // computers per second: 2,000 computers within two seconds

// Creates the computer accounts below the container; the failures.
int rechnerAnlegen(AdsObjekt container, int anzahl, const QString& vorsilbe)
{
    int fehler = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QString name = vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt o = container.Create(QStringLiteral("computer"), QStringLiteral("CN=") + name);
        o.Put(QStringLiteral("sAMAccountName"), QString(name + u'$'));
        o.Put(QStringLiteral("userAccountControl"), qlonglong(4128));
        if (!o.SetInfo())
            ++fehler;
    }
    return fehler;
}

// Loads the chooser three times; prints the mean.
bool messen(const char* domaene, int angelegt)
{
    const int runden = 3;
    qint64 ms = 0;
    int gelesen = 0;
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        t.start();
        frmComputerAuswahl& a = Form<frmComputerAuswahl>();
        ms += t.elapsed();
        gelesen = a.lstGefunden->count();
        FensterRegister::alleEntladen();
    }
    const double s = ms / 1000.0 / runden;
    std::printf("%s: Auswahl Computer geladen: %d Computer (%d angelegt) in %.0f ms (Mittel aus %d): "
                "%.0f Computer/s (Richtwert: mindestens %.0f Computer/s)\n",
                domaene, gelesen, angelegt, s * 1000, runden, s > 0 ? gelesen / s : 0.0, kRichtwert);
    return gelesen >= angelegt;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = zahl(argc, argv, 1, 2000, 10);
    AppFensterEintragen();
    WorkstationsFensterEintragen();
    ImmerOk meldungen;
    MeldungsAnzeigeSetzen(&meldungen);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    Modul.Domaene = AngemeldeteDomaene();
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Rechner"));
    if (ou.isEmpty() || rechnerAnlegen(AdsBinden(ou), anzahl, QStringLiteral("PC-")) > 0)
        return 1;
    bool ok = messen("Eingebettet", anzahl);

    if (SambaGestartet()) {
        // An OU of its own, removed with all it holds at the end.
        const QString kennung = Kennung();
        const QString sambaOu = SambaOuAnlegen(QStringLiteral("ca-") + kennung);
        if (sambaOu.isEmpty())
            return 1;
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        // The accounts in one ldapmodify batch: far quicker than one add after another.
        const QString ouDn = AdsBinden(sambaOu).DistinguishedName();
        QByteArray ldif;
        for (int i = 0; i < anzahl; ++i) {
            const QString name =
                QStringLiteral("b") + kennung + QStringLiteral("-%1").arg(i, 5, 10, QChar(u'0'));
            ldif += "dn: CN=" + name.toUtf8() + ',' + ouDn.toUtf8() +
                    "\nchangetype: add\nobjectClass: computer\n" + "sAMAccountName: " + name.toUtf8() +
                    "$\nuserAccountControl: 4128\n\n";
        }
        QString fehler;
        const qint64 msAnlegen = LdapmodifyStapel(SambaEinstellungAusUmgebung(), ldif, &fehler);
        std::printf("Samba-DC: %d Computerkonten angelegt in %.1f s%s%s\n", anzahl, msAnlegen / 1000.0,
                    fehler.isEmpty() ? "" : ": ", qPrintable(fehler));
        if (!fehler.isEmpty()) {
            SambaOuEntfernen(sambaOu);
            return 1;
        }
        ok = messen("Samba-DC", anzahl) && ok;
        SambaOuEntfernen(sambaOu);
    }
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
