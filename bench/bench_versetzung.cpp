// The promotion planning window: the plan built anew (VersetzungNeu) from a
// school of 1,000 pupils in 40 class OUs on the embedded domain, beside one
// subtree search for the same users as the reference, and the list refresh
// after an assignment.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_versetzung [pupils] [classes]
#include "app/appfenster.h"
#include "app/fenster.h"
#include "benchumgebung.h"
#include "directory/planeintraege.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/schoolyear.h"
#include "schule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    const bool ok = eingebettet(anzahlUser, anzahlOus);
    std::printf(
        "Samba: nicht gemessen (die Vertragstests prüfen VersetzungNeu dort auf einer kleinen Schule)\n");
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
