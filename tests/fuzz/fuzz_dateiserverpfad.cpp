// Paths given to the embedded file server: whatever the text, the folder it
// resolves to lies inside the domain's folder.
#include "fuzz_gemeinsam.h"
#include "platform/fileserver/eingebettet.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static QTemporaryDir ordner;
    // Built on the first input and reused for the rest of the run. The lambda reads the static
    // ordner, so ordner has to be declared above it.
    static EingebetteteDomaene* domaene = [] {
        auto* d = new EingebetteteDomaene(ordner.path() + QStringLiteral("/Domaene"));
        // Without its share the target would test nothing: stop loudly.
        if (!d->standardAnlegen().ok() ||
            !d->ordnerErstellen(QStringLiteral("D:\\Daten"), QStringLiteral("DC01")).ok() ||
            !d->freigabeAnlegen(QStringLiteral("DC01"),
                                Freigabe{QStringLiteral("Daten"), QStringLiteral("D:\\Daten"), {}, -1, 0})
                 .ok())
            std::abort();
        return d;
    }();
    // canonicalFilePath() gives an empty string for a missing folder, and an empty wurzel would
    // let every path starting with "/" pass the check below, so this comes after the domain is set
    // up.
    static const QString wurzel = QFileInfo(domaene->domaenenOrdner()).canonicalFilePath();
    const QString t = fuzz::text(daten, groesse);
    // The prefixes put the input behind an existing share and drive, so that text such as "..\x"
    // is also tried as a subpath.
    for (const QString& pfad : {t, QStringLiteral("\\\\DC01\\Daten\\") + t, QStringLiteral("D:\\") + t}) {
        const QString platte = domaene->ordnerAufPlatte(pfad, QStringLiteral("DC01"));
        if (!platte.isEmpty()) {
            // Folds ".." first: "/t/Domaene/../x" becomes "/t/x" and fails, though it begins with
            // the domain's folder as raw text.
            const QString sauber = QDir::cleanPath(platte);
            // The folder counts in its canonical and its plain spelling, as a temporary path may
            // contain symlinks. The added slash keeps a sibling such as "Domaene2" out.
            fuzz::pruefen(
                sauber == wurzel || sauber.startsWith(wurzel + QLatin1Char('/')) ||
                    sauber.startsWith(QDir::cleanPath(domaene->domaenenOrdner()) + QLatin1Char('/')),
                "path leaves the domain folder");
        }
        domaene->ordnerExistiert(pfad, QStringLiteral("DC01"));
        domaene->dateiExistiert(pfad, QStringLiteral("DC01"));
        domaene->attributeLesen(pfad, QStringLiteral("DC01"));
    }
    return 0;
}
