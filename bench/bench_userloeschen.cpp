// Deleting users on the embedded domain: the pupils of the deletion school
// (bench/loeschschule.h: 1,000 numbered ones, the number may be given as the
// first argument, or with KAV_BENCH_SCHULE=realistisch the realistic school
// of the tests), each with a home folder on its hidden share and two profile
// folders, deleted as lists with every folder option ticked: the first half
// by the chosen users' run, the second half by the inactive users' run.
#include "loeschschule.h"

#include "directory/ordner.h"
#include "directory/userloeschen.h"

#include <QCoreApplication>

namespace {

// One run over the logins; prints its figures, true when all went.
bool loeschen(const char* was, const QStringList& logins, UserLoeschArt art)
{
    UserLoeschOptionen optionen;
    QElapsedTimer t;
    t.start();
    const UserLoeschErgebnis e = UserLoeschen(logins, optionen, false, nullptr, art);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    std::printf("%s: %d von %d User gelöscht (Fehler %d, geschützt %d, %lld Dateien, %lld Ordner): %lld ms = "
                "%.1f User/s (Ziel: keines vorgegeben)\n",
                was, e.bearbeitet, int(logins.size()), e.fehler, int(e.geschuetzt.size()),
                static_cast<long long>(LoeschStatistik.Dateien),
                static_cast<long long>(LoeschStatistik.Ordner), static_cast<long long>(ms),
                e.bearbeitet * 1000.0 / ms);
    for (const QString& g : e.geschuetzt)
        std::printf("  geschützt: %s\n", qPrintable(g));
    return e.fehler == 0 && e.bearbeitet == logins.size() && e.geschuetzt.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 1000, 10);
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);

    QElapsedTimer t;
    t.start();
    const Loeschschule s = LoeschschuleAnlegen(anzahl);
    if (s.konten.isEmpty())
        return 1;
    std::printf("%d User (%s) mit Home, Freigabe und zwei Profilordnern angelegt: %lld ms\n",
                int(s.konten.size()), s.realistisch ? "realistische Schule" : "nummeriert",
                static_cast<long long>(t.elapsed()));

    QStringList auswahl, inaktiv;
    for (int i = 0; i < s.konten.size(); ++i)
        (i < s.konten.size() / 2 ? auswahl : inaktiv) << s.konten.at(i).login;
    bool ok = loeschen("Gewählte User", auswahl, UserLoeschArt::Auswahl);
    ok = loeschen("Inaktive User", inaktiv, UserLoeschArt::Inaktiv) && ok;

    // Every account and user folder gone; the class folders below the base stay.
    int homes = 0, profile = 0, klassenordner = 0;
    QSet<QString> klassen;
    for (const Loeschkonto& k : s.konten) {
        homes += OrdnerErreichbar(k.homeUnc) ? 1 : 0;
        profile += OrdnerErreichbar(k.profil) || OrdnerErreichbar(k.profil + QStringLiteral(".V6")) ? 1 : 0;
        klassen.insert(k.klasse);
    }
    if (s.realistisch)
        for (const QString& k : std::as_const(klassen))
            klassenordner += OrdnerErreichbar(QStringLiteral("\\\\DC01\\Homes\\") + k) ? 1 : 0;
    const int uebrig = LoeschschuleUebrig(s);
    std::printf("Übrig: %d Konten, %d Homes, %d Profile; Klassenordner erhalten: %d von %d\n", uebrig, homes,
                profile, klassenordner, s.realistisch ? int(klassen.size()) : 0);
    MeldungsAnzeigeSetzen(nullptr);
    return ok && uebrig == 0 && homes == 0 && profile == 0 &&
                   (!s.realistisch || klassenordner == klassen.size())
               ? 0
               : 1;
}
