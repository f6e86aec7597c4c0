#pragma once
// A setup step of a benchmark that must succeed: SCHRITT(step) ends the
// program with the step's text and error when the platform refuses it, since
// figures measured without it mean nothing. What the benchmark made on a
// server is removed first (BenchBeenden).

#include "benchende.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace schritt_intern {

inline void pruefen(bool ok, const QString& fehler, const char* text)
{
    if (ok)
        return;
    std::fprintf(stderr, "Schritt fehlgeschlagen: %s -> %s\n", text, qPrintable(fehler));
    BenchBeenden(1);
}
inline void schritt(bool ok, const char* t)
{
    pruefen(ok, AdsLetzterFehler().text, t);
}
inline void schritt(const AdsFehler& f, const char* t)
{
    pruefen(f.ok(), f.text, t);
}
inline void schritt(const AdsObjekt& o, const char* t)
{
    pruefen(o.gueltig(), o.Fehlertext(), t);
}
inline void schritt(const DateiErgebnis& f, const char* t)
{
    pruefen(f.ok(), f.text, t);
}
inline void schritt(const RechteErgebnis& f, const char* t)
{
    pruefen(f.ok(), f.text, t);
}
inline void schritt(const VerschiebeErgebnis& f, const char* t)
{
    pruefen(f.gestartet && f.exitCode < Robocopy::Fehlgeschlagen, f.fehler, t);
}
inline void schritt(const Freigabeergebnis& f, const char* t)
{
    pruefen(f.ok(), QString::number(f.code), t);
}
inline void schritt(int code, const char* t)
{
    pruefen(code == 0, QString::number(code), t);
}
inline void schritt(const QString& ergebnis, const char* t)
{
    pruefen(ergebnis == QLatin1String("OK"), ergebnis, t);
}
inline void schritt(const QStringList& fehlgeschlagen, const char* t)
{
    pruefen(fehlgeschlagen.isEmpty(), fehlgeschlagen.join(u' '), t);
}

} // namespace schritt_intern

#define SCHRITT(x) schritt_intern::schritt((x), #x)

// The folder made where none stands yet: a set-up that makes a class's folder
// for each of its pupils, or runs twice on one drive, finds it there.
inline void OrdnerDa(Dateiserver& fs, const QString& pfad, const QString& server = {})
{
    if (fs.ordnerExistiert(pfad, server))
        return;
    const DateiErgebnis e = fs.ordnerErstellen(pfad, server);
    schritt_intern::pruefen(e.ok(), e.text, qPrintable(QStringLiteral("fs.ordnerErstellen(") + pfad + u')'));
}

// An OU's ADsPath that must not be empty (OuAnlegen says why on stderr).
inline QString OuDa(const QString& pfad, const char* text)
{
    schritt_intern::pruefen(!pfad.isEmpty(), QStringLiteral("OU nicht angelegt"), text);
    return pfad;
}
#define OU_DA(x) OuDa((x), #x)
