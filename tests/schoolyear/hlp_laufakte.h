#pragma once
// Tests that write an undo file by hand play the run that would have
// written it: they register its record in the directory, as the run does
// (LaufakteAnlegen, the digest of the file as it stands).

#include "schoolyear/abgleichlauf.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungsplan.h"
#include "support/adsweiterleitung.h"

#include <QApplication>
#include <QFile>

#include <memory>
#include <utility>

namespace lauf {

// A record of `art` whose digest is that of the file at `pfad` now; empty
// when registered, else the reason.
inline QString akteFuerDatei(Laufart art, const QString& pfad, Laufzustand zustand = Laufzustand::Fertig)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("nicht lesbar: ") + pfad;
    Laufakte a;
    if (const QString grund = LaufakteAnlegen(art, {}, a); !grund.isEmpty())
        return grund;
    a.digest = LaufakteDigest(f.readAll());
    a.zustand = zustand;
    return LaufakteSpeichern(a);
}

// The record of the last run of `art` (none: an empty one).
inline Laufakte letzteAkte(Laufart art)
{
    Laufakte a;
    for (const Laufakte& x : LaufaktenLesen())
        if (x.art == art)
            a = x;
    return a;
}

inline QString akteFuerAbgleich()
{
    return akteFuerDatei(Laufart::Abgleich, AbgleichlogPfad());
}

inline QString akteFuerVersetzung()
{
    return akteFuerDatei(Laufart::Versetzung, VersetzungsLogPfad());
}

} // namespace lauf

namespace lauf {

// The last record of `art` made to match the file at `pfad` as it stands
// now, as one who could write the directory's records as well would: for
// tests of what the undo's line rules still refuse. Empty when done.
inline QString akteNachziehen(Laufart art, const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("nicht lesbar: ") + pfad;
    const QList<Laufakte> akten = LaufaktenLesen();
    for (qsizetype i = akten.size() - 1; i >= 0; --i) {
        if (akten.at(i).art != art)
            continue;
        Laufakte a = akten.at(i);
        a.digest = LaufakteDigest(f.readAll());
        a.digestVorher.clear();
        return LaufakteSpeichern(a);
    }
    return QStringLiteral("kein Eintrag eines Laufs");
}

// The process ends right after the directory made the object whose DN
// begins with `anfang` (its reply never reaches the run): thrown as
// LaufEnde, caught only by the test. Set with AdsBackendSetzen.
struct LaufEnde {};
class LaufEndeNachAnlegen : public AdsWeiterleitung {
public:
    explicit LaufEndeNachAnlegen(QString anfang) : m_anfang(std::move(anfang)) {}
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        const AdsFehler f = AdsWeiterleitung::anlegen(s, dn, a);
        if (dn.startsWith(m_anfang, Qt::CaseInsensitive))
            throw LaufEnde{};
        return f;
    }

private:
    QString m_anfang;
};

// The run `lauf` ended right after the directory made the object whose DN
// begins with `anfang`, as the process would end there; true when it ended
// there. The directory is reached directly again and the run's wait cursor
// taken back, as after a restart.
template <class Lauf> bool beendetNachAnlegen(const QString& anfang, Lauf&& lauf)
{
    AdsBackendSetzen(std::make_unique<LaufEndeNachAnlegen>(anfang));
    bool beendet = false;
    try {
        std::forward<Lauf>(lauf)();
    } catch (const LaufEnde&) {
        beendet = true;
    }
    AdsBackendSetzen(nullptr);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return beendet;
}

} // namespace lauf
