/*
 * Stops a run before it touches a typed path that the active file server could not reach.
 */
#include "bulk/laufwerkspfad.h"

#include "core/meldung.h"
#include "platform/fileserver/dateiserver.h"

bool LaufwerkspfadAbgelehnt(const QString& was, const QString& pfad, const QString& titel)
{
    const QString p = pfad.trimmed();
    // "\\srv\ts" passes by its two leading backslashes; "D:\TS" passes only when the file server
    // names a local computer.
    if (p.isEmpty() || p.startsWith(QLatin1String("\\\\")) || !DateiserverAktiv().lokalerRechner().isEmpty())
        return false;
    Meldung(was + QLatin1Char(' ') + p + QStringLiteral(" ist kein UNC-Pfad (\\\\Server\\Freigabe\\...).") +
                QStringLiteral("\r\n") +
                QStringLiteral("Bitte einen UNC-Pfad angeben - es wurde nichts angelegt!"),
            MB::Exclamation, titel);
    return true;
}
