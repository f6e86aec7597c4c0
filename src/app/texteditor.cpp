/*
 * Turns a file path into a target the desktop can open and hands that target over.
 * TexteditorOeffnen first resolves the path with TexteditorZiel, then gives the result to the
 * replaced opener if one is set, and otherwise to DateiZeigen or the desktop services, depending
 * on whether it is an smb address.
 */
#include "app/texteditor.h"

#include "app/dateizeigen.h"
#include "core/meldung.h"
#include "core/plattform.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TexteditorOeffner& oeffner()
{
    static TexteditorOeffner o;
    return o;
}

} // namespace

QString TexteditorZiel(const QString& pfad)
{
    if (pfad.isEmpty() || !pfad.startsWith(QLatin1String("\\\\")))
        return pfad;
    if (const QString platte = PfadAufPlatte(pfad); !platte.isEmpty())
        return platte;
    // "\\server\share\rest" as smb://server/share/rest.
    const QString rest = pfad.mid(2);
    QUrl adresse;
    adresse.setScheme(QStringLiteral("smb"));
    adresse.setHost(rest.section(u'\\', 0, 0));
    adresse.setPath(u'/' + rest.section(u'\\', 1).replace(u'\\', u'/'));
    return adresse.toString(QUrl::FullyEncoded);
}

bool TexteditorOeffnen(const QString& pfad)
{
    const QString ziel = TexteditorZiel(pfad);
    if (ziel.isEmpty())
        return false;
    if (oeffner())
        return oeffner()(ziel);
    // A file on this disk: the desktop's program for its kind, else where it is.
    if (!ziel.startsWith(QLatin1String("smb:")))
        return DateiZeigen(ziel, QStringLiteral("Die Datei"));
    if (QDesktopServices::openUrl(QUrl(ziel)))
        return true;
    // The message names the path as the caller gave it, not the smb address.
    Meldung(QStringLiteral("Die Datei ist gespeichert unter:\r\n") + pfad +
                QStringLiteral("\r\n\r\nAuf diesem Rechner ist kein Programm eingerichtet, das sie öffnet."),
            MB::Information, QStringLiteral("Die Datei"));
    return false;
}

void TexteditorSetzen(TexteditorOeffner o)
{
    oeffner() = std::move(o);
}
