/*
 * Builds the paths of the dated login list and its configuration, so the side that writes the list
 * and the side that recognises it share one rule.
 */
#include "import/autogenerierungsliste.h"

#include "core/state.h"

QString AutogenerierungslistePfad(const QDate& tag)
{
    // 5 March 2024 gives "Autogeneriert202435.txt".
    return ProgrammUnterpfad(QStringLiteral("Import/Autogeneriert") + QString::number(tag.year()) +
                             QString::number(tag.month()) + QString::number(tag.day()) + QStringLiteral(".txt"));
}

bool IstAutogenerierungsliste(const QString& importdatei, const QDate& tag)
{
    return !importdatei.isEmpty() && tag.isValid() && importdatei == AutogenerierungslistePfad(tag);
}

QString AutogenerierungKonfigurationPfad()
{
    return Modul.Programmpfad + QStringLiteral("Config/Autogeneriert.cfg");
}
