#pragma once
// Results of the rights operations that every file-server backend gives alike.

#include "platform/fileserver/dateiserver.h"

// A result with the code (Rechtefehler) and the text.
RechteErgebnis RechteFehler(int code, const QString& text);
// Rechtefehler::KeineZuordnung: "Unbekannter Benutzer oder unbekannte Gruppe: "
// and the trimmed name.
RechteErgebnis UnbekannterTrustee(const QString& text);
// The rights error of a path that could not be resolved: a bad name, access
// denied, else path not found; the text kept.
RechteErgebnis RechteAusDateifehler(const DateiErgebnis& f);
