/*
 * Splits each access-group item at the backslash and hands its domain-qualified group and
 * translated right to the rights table, counting successes.
 */
#include "schoolyear/schuelerrechte.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"

int ZugriffsgruppenEintragen(const QStringList& gruppen)
{
    const QChar bs(u'\\');
    int genommen = 0;
    for (const QString& item : gruppen) {
        // " 7a \Read" gives group "7a"; the word after the backslash stays untrimmed.
        const QString gruppe = item.section(bs, 0, 0).trimmed();
        const QString recht = ACLRechtAusWort(item.section(bs, 1, 1));
        if (gruppe.isEmpty() || recht.isEmpty()) {
            Debuglog(QStringLiteral("Fehler Verzeichnisrechte setzen: Zugriffsgruppe ohne gültiges Recht "
                                    "übergangen: ") +
                     item);
            continue;
        }
        // A refused entry only stays uncounted; later items are still tried.
        if (ACLEintragHinzufuegen(Modul.Domaene + bs + gruppe, recht))
            ++genommen;
    }
    return genommen;
}
