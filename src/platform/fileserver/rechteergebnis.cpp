/*
 * Turns failures into rights results; the two special builders go through RechteFehler, which
 * alone puts code and text together.
 */
#include "platform/fileserver/rechteergebnis.h"

RechteErgebnis RechteFehler(int code, const QString& text)
{
    return {code, text};
}

RechteErgebnis UnbekannterTrustee(const QString& text)
{
    return RechteFehler(Rechtefehler::KeineZuordnung,
                        QStringLiteral("Unbekannter Benutzer oder unbekannte Gruppe: ") + text.trimmed());
}

RechteErgebnis RechteAusDateifehler(const DateiErgebnis& f)
{
    switch (f.nummer) {
    case VBFehler::DateinameFalsch: return RechteFehler(Rechtefehler::UngueltigerName, f.text);
    case VBFehler::ZugriffVerweigert: return RechteFehler(Rechtefehler::ZugriffVerweigert, f.text);
    // Any other number lands here, success included, so call this only after a failed file
    // operation.
    default: return RechteFehler(Rechtefehler::PfadNichtGefunden, f.text);
    }
}
