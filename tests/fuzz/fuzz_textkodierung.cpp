// Text encodings of the program's files: Windows-1252 round trip, the UTF-8
// decoder and detector, and text files written and read back whole.
#include "core/ansi.h"
#include "core/sysinfo.h"
#include "fuzz_gemeinsam.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray b = fuzz::bytes(daten, groesse);
    const QString ansi = AnsiDekodieren(b);
    fuzz::pruefen(AnsiKodieren(ansi) == b, "Windows-1252 round trip");
    bool ok = false;
    const QString u = UTF8Dekodieren(ansi, &ok);
    if (ok)
        for (qsizetype i = 0; i < u.size(); ++i) {
            if (u.at(i).isHighSurrogate())
                fuzz::pruefen(i + 1 < u.size() && u.at(++i).isLowSurrogate(), "decoded lone surrogate");
            else
                fuzz::pruefen(!u.at(i).isLowSurrogate(), "decoded lone surrogate");
        }
    // A file found to be UTF-8 is valid UTF-8.
    const QString pfad = fuzz::datei(b);
    bool gelesen = false;
    if (IstUTF8Datei(pfad, &gelesen) && !b.startsWith(Utf8Marke()))
        fuzz::pruefen(QString::fromUtf8(b).toUtf8() == b, "detected UTF-8 is not valid");
    AnsiDateiLesen(pfad);
    // Lines written are read back unchanged, whatever characters they hold.
    const QString t = fuzz::text(daten, groesse);
    if (QString::fromUtf8(t.toUtf8()) == t) {
        const QStringList zeilen = t.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
        const QString ziel = fuzz::datei({}, QStringLiteral("geschrieben.txt"));
        fuzz::pruefen(AnsiDateiSchreiben(ziel, zeilen), "text file not written");
        fuzz::pruefen(AnsiDateiLesen(ziel) == zeilen, "text file reads back changed");
    }
    return 0;
}
