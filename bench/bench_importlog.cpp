// Deleting the users of an import log on the embedded domain: the pupils of
// the deletion school (bench/loeschschule.h: 1,000 numbered ones, the number
// may be given as the first argument, or with KAV_BENCH_SCHULE=realistisch
// the realistic school of the tests), each with an account, a home folder on
// its hidden share and a profile folder with a ".V6" beside it, listed in
// one log and deleted in the passes of the import-log run with every folder
// option ticked.
#include "loeschschule.h"

#include "cleanup/importlogdatei.h"
#include "cleanup/importlogloeschen.h"
#include "core/eigenedatei.h"
#include "core/importlogcontainer.h"
#include "directory/importakte.h"
#include "directory/ordner.h"
#include "directory/suche.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 1000, 10);
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);

    QElapsedTimer t;
    t.start();
    const Loeschschule s = LoeschschuleAnlegen(anzahl);
    if (s.konten.isEmpty())
        return 1;
    QByteArray log;
    for (const Loeschkonto& k : s.konten)
        log += AnsiKodieren(k.login + u';' + k.homeUnc + u';' + k.profil + u';' + k.login +
                            QStringLiteral("$\r\n"));
    std::printf("%d Logeinträge (%s) mit Konto, Home, Freigabe und zwei Profilordnern angelegt: %lld ms\n",
                int(s.konten.size()), s.realistisch ? "realistische Schule" : "nummeriert",
                static_cast<long long>(t.elapsed()));

    t.restart();
    const Logeintraege l = LogeintraegeLesen(log);
    const qint64 lesen = t.elapsed();
    UserLoeschOptionen optionen;
    // The import's record in the directory: every pupil's account by GUID,
    // in its class OU, with the log as the run wrote it.
    const QString logpfad = ordner.path() + QStringLiteral("/Logs/Import/bench.txt");
    QDir().mkpath(ordner.path() + QStringLiteral("/Logs/Import"));
    if (!EigeneDateiSchreiben(logpfad, log).isEmpty())
        return 1;
    Importaktenschreiber akte;
    if (!akte.beginnen(logpfad, ImportlogKontendatei(logpfad)).isEmpty())
        return 1;
    for (const Loeschkonto& k : s.konten) {
        AdsObjekt o = AdsBinden(UserADsPath(k.login));
        if (!akte.konto(o.Get(QStringLiteral("objectGUID")), k.login, o.DistinguishedName()).isEmpty())
            return 1;
    }
    if (!akte.abschliessen(false).isEmpty())
        return 1;
    AdsFehlerLoeschen();
    const ImportlogVermerk vermerk = ImportlogVermerkLesen(logpfad);
    if (!vermerk.pruefung.ok())
        return 1;
    t.restart();
    const ImportlogErgebnis e = ImportlogUserLoeschen(l.eintraege, optionen, false, vermerk);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    const int uebrig = LoeschschuleUebrig(s);
    std::printf(
        "Log gelesen: %lld ms; %d Einträge gelöscht (Homes %d, Profile %d, geschützt %d, übrig %d, %lld "
        "Dateien, %lld Ordner): %lld ms = %.1f Einträge/s (Ziel: keines vorgegeben)\n",
        static_cast<long long>(lesen), int(l.eintraege.size()), e.homes, e.profile, int(e.geschuetzt.size()),
        uebrig, static_cast<long long>(LoeschStatistik.Dateien),
        static_cast<long long>(LoeschStatistik.Ordner), static_cast<long long>(ms),
        l.eintraege.size() * 1000.0 / ms);
    for (const QString& g : e.geschuetzt)
        std::printf("  geschützt: %s\n", qPrintable(g));
    MeldungsAnzeigeSetzen(nullptr);
    const int n = int(s.konten.size());
    return e.homes == n && e.profile == n && uebrig == 0 ? 0 : 1;
}
