#pragma once
// A step of a test's own setup or cleanup that must succeed: GELINGT(step)
// records a failure of the test, with the step's text and error, when the
// platform refuses it. Usable in any function (helpers and constructors too);
// the test goes on, as after QTest::qFail.

#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace gelingt_intern {

inline bool pruefen(bool ok, const QString& fehler, const char* text, const char* datei, int zeile)
{
    if (!ok)
        QTest::qFail(qPrintable(QString::fromUtf8(text) + QStringLiteral(" -> ") + fehler), datei, zeile);
    return ok;
}
inline bool gelingt(bool ok, const char* t, const char* d, int z)
{
    return pruefen(ok, QStringLiteral("false (") + AdsLetzterFehler().text + u')', t, d, z);
}
inline bool gelingt(const AdsFehler& f, const char* t, const char* d, int z)
{
    return pruefen(f.ok(), f.text, t, d, z);
}
inline bool gelingt(const AdsObjekt& o, const char* t, const char* d, int z)
{
    return pruefen(o.gueltig(), o.Fehlertext(), t, d, z);
}
inline bool gelingt(const DateiErgebnis& f, const char* t, const char* d, int z)
{
    return pruefen(f.ok(), QString::number(f.nummer) + u' ' + f.text, t, d, z);
}
inline bool gelingt(const RechteErgebnis& f, const char* t, const char* d, int z)
{
    return pruefen(f.ok(), QString::number(f.code) + u' ' + f.text, t, d, z);
}
inline bool gelingt(const VerschiebeErgebnis& f, const char* t, const char* d, int z)
{
    return pruefen(f.gestartet && f.exitCode < Robocopy::Fehlgeschlagen, QString::number(f.exitCode) + u' ' + f.fehler,
                   t, d, z);
}
inline bool gelingt(const Freigabeergebnis& f, const char* t, const char* d, int z)
{
    return pruefen(f.ok(), QString::number(f.code), t, d, z);
}
// The directory layer's share deletion: 0 is success.
inline bool gelingt(int code, const char* t, const char* d, int z)
{
    return pruefen(code == 0, QString::number(code), t, d, z);
}
// The directory layer's operations: "OK".
inline bool gelingt(const QString& ergebnis, const char* t, const char* d, int z)
{
    return pruefen(ergebnis == QLatin1String("OK"), ergebnis, t, d, z);
}
// Lists of what failed: empty.
inline bool gelingt(const QStringList& fehlgeschlagen, const char* t, const char* d, int z)
{
    return pruefen(fehlgeschlagen.isEmpty(), fehlgeschlagen.join(u' '), t, d, z);
}

// A folder the test needs: made, or there already.
inline bool ordnerDa(const DateiErgebnis& f, const char* t, const char* d, int z)
{
    return pruefen(f.ok() || f.nummer == VBFehler::DateiExistiert, QString::number(f.nummer) + u' ' + f.text,
                   t, d, z);
}

} // namespace gelingt_intern

// ORDNER_DA(folder creation): the folder is made or was there already.
#define ORDNER_DA(schritt) gelingt_intern::ordnerDa((schritt), #schritt, __FILE__, __LINE__)
#define GELINGT(schritt) gelingt_intern::gelingt((schritt), #schritt, __FILE__, __LINE__)
