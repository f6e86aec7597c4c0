/*
 * Turns one set of shutdown settings into a command line and into an order for the workstation.
 * Both go through teileVon first, so the text shown and the order sent agree on force, message and
 * countdown.
 */
#include "workstations/abschaltbefehl.h"

using Modus = AbschaltAuftrag::Modus;

namespace {

// The optional parts that remain; ende stands for the -e part, which only the psshutdown line has.
struct Teile {
    bool erzwingen, meldung, countdown, ende;
};

// Which parts the mode keeps on psshutdown's line.
Teile teileVon(const Abschalteinstellungen& e)
{
    // A countdown of 0 counts as none, so no time switch is written.
    Teile t{e.erzwingen, e.meldungAn, e.countdown > 0, true};
    if (e.psshutdown && (e.modus == Modus::Abmelden || e.modus == Modus::Sperren)) {
        t.meldung = false;
        t.countdown = false;
        t.ende = false;
        if (e.modus == Modus::Sperren)
            t.erzwingen = false;
    }
    return t;
}

QString psSchalter(Modus m)
{
    switch (m) {
    case Modus::Ausschalten: return QStringLiteral(" -s");
    case Modus::Neustart: return QStringLiteral(" -r");
    case Modus::Ruhezustand: return QStringLiteral(" -h");
    case Modus::StandBy: return QStringLiteral(" -d");
    case Modus::Abmelden: return QStringLiteral(" -o");
    case Modus::Sperren: return QStringLiteral(" -l");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString shutdownSchalter(Modus m)
{
    switch (m) {
    case Modus::Ausschalten: return QStringLiteral(" /s");
    case Modus::Neustart: return QStringLiteral(" /r");
    case Modus::Ruhezustand: return QStringLiteral(" /h");
    default: return {};
    }
}

} // namespace

// Relies on shutdownSchalter returning an empty text for modes it does not list, so a mode added
// there is accepted here too.
bool AbschaltModusMitShutdownExe(Modus modus)
{
    return !shutdownSchalter(modus).isEmpty();
}

// Example: psshutdown, restart, forced, no message, countdown 30 and the name " PC1 " give
// "psshutdown.exe \\PC1 -r -e p:01:01 -F -t 30 -n 3".
QString AbschaltBefehl(const Abschalteinstellungen& e, const QString& rechner)
{
    const Teile t = teileVon(e);
    const QString ziel = QStringLiteral("\\\\") + rechner.trimmed();
    const QString text = QLatin1Char('"') + e.meldung + QLatin1Char('"');
    const QString zahl = QString::number(e.countdown);
    if (e.psshutdown) {
        QString b = QStringLiteral("psshutdown.exe ") + ziel + psSchalter(e.modus);
        if (t.ende)
            b += QStringLiteral(" -e p:01:01");
        if (t.erzwingen)
            b += QStringLiteral(" -F");
        if (t.meldung)
            b += QStringLiteral(" -m ") + text;
        if (t.countdown)
            b += QStringLiteral(" -t ") + zahl;
        return b + QStringLiteral(" -n 3");
    }
    QString b = QStringLiteral("shutdown.exe /m ") + ziel + shutdownSchalter(e.modus);
    if (t.erzwingen)
        b += QStringLiteral(" /f");
    if (t.meldung)
        b += QStringLiteral(" /c ") + text;
    if (t.countdown)
        b += QStringLiteral(" /t ") + zahl;
    return b;
}

// Parts that teileVon drops keep the default values of AbschaltAuftrag, even if the settings still
// hold a message or countdown.
AbschaltAuftrag AbschaltAuftragAus(const Abschalteinstellungen& e)
{
    const Teile t = teileVon(e);
    AbschaltAuftrag a;
    a.modus = e.modus;
    a.erzwingen = t.erzwingen;
    if (t.meldung)
        a.meldung = e.meldung;
    if (t.countdown)
        a.countdown = e.countdown;
    return a;
}
