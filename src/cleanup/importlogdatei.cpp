/*
 * Turns the bytes of an import log into entries and stops at the first line with a wrong field
 * count; reading from a file reports a failed read through the same error fields.
 */
#include "cleanup/importlogdatei.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

Logeintraege LogeintraegeLesen(const QByteArray& inhalt)
{
    Logeintraege aus;
    QString text = AnsiDekodieren(inhalt);
    // CRLF goes first: replacing the lone CR before it would double each line end, and the empty
    // line between would count as bad.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return aus;
    // Only one line end goes: "a;b;c\n\n" keeps an empty second line and fails with falscheZeile
    // 2.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList felder = zeilen.at(i).split(QLatin1Char(';'));
        if (felder.size() != 3 && felder.size() != 4) {
            aus.falscheFelder = int(felder.size());
            aus.falscheZeile = i + 1;
            return aus;
        }
        Logeintrag e;
        e.Loginname = felder.at(0);
        e.Homepfad = felder.at(1);
        e.Profilpfad = felder.at(2);
        // With three fields, value(3) yields an empty string where at(3) would be out of range.
        e.Freigabe = felder.value(3);
        aus.eintraege << e;
    }
    return aus;
}

Logeintraege LogeintraegeDateiLesen(const QString& pfad)
{
    const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
    if (!g.gelesen()) {
        Logeintraege aus;
        aus.falscheFelder = 1;
        aus.falscheZeile = 1;
        if (g.verweigert())
            aus.verweigert = g.meldung(pfad);
        return aus;
    }
    return LogeintraegeLesen(g.inhalt);
}

QString LogeintraegeFehlertext(int felder)
{
    return QStringLiteral("Fehler in Importdatei!\rOffensichtlich sind nur ") + QString::number(felder) +
           QStringLiteral(" Felder vorhanden");
}

