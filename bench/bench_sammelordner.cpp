// The bulk folder runs on the embedded domain: 1,000 pupils (the number may
// be given as the first argument), each with an old home folder of 20 files
// on a hidden share, given new home folders below \\DC01\Homes with the data
// moved in, rights and hidden shares.
#include "benchumgebung.h"

#include "bulk/homepfadlauf.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = QStringLiteral("DC01");
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();

    QElapsedTimer t;
    t.start();
    const QString klassenOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=7b"));
    if (klassenOu.isEmpty())
        return 1;
    AdsObjekt klasse = AdsBinden(klassenOu);
    fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc);
    fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0});
    fs.ordnerErstellen(QStringLiteral("D:\\Alt"), dc);
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        const QString alt = QStringLiteral("D:\\Alt\\") + login;
        fs.ordnerErstellen(alt, dc);
        for (int d = 0; d < 20; ++d)
            fs.dateiSchreiben(alt + QStringLiteral("\\Datei%1.txt").arg(d), QByteArray(1000, 'x'), dc);
        fs.freigabeAnlegen(dc, Freigabe{login + u'$', alt, {}, -1, 0});
        AdsObjekt u = klasse.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        logins << login;
    }
    std::printf("%d User mit altem Home (20 Dateien) auf versteckter Freigabe angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    HomepfadEinstellungen e;
    e.muster = QStringLiteral("\\\\DC01\\Homes\\%OU%\\%username%");
    e.datenuebernahme = true;
    e.gruppen = {QStringLiteral("Administratoren\\Full")};
    HomepfadAnzeige anzeige;
    t.restart();
    const HomepfadErgebnis r = HomepfadeSetzen(logins, e, anzeige);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const bool ok = fs.dateiExistiert(QStringLiteral("D:\\Homes\\7b\\s00000\\Datei19.txt"), dc) &&
                    !fs.ordnerExistiert(QStringLiteral("D:\\Alt\\s00000"), dc);
    std::printf(
        "%d Homes verschoben, mit Rechten und versteckter Freigabe (Fehler %d, Stichprobe %s): %lld ms = "
        "%.1f Ordner/s (Ziel: keines vorgegeben)\n",
        r.erfolg, r.fehler, ok ? "ok" : "FEHLT", static_cast<long long>(ms), r.erfolg * 1000.0 / ms);
    return r.fehler == 0 && ok ? 0 : 1;
}
