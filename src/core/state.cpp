#include "core/state.h"

#include "core/importtabelle.h"
#include "platform/adsi/ads.h"

ModulZustand Modul;

void ModulZuruecksetzen()
{
    Modul = ModulZustand{};
    ImportTabellenZuruecksetzen();
}

void ProgrammpfadSetzen(const QString& ordner)
{
    QString pfad = ordner;
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    Modul.Programmpfad = pfad;
    // The embedded domain lives below the program folder.
    AdsProgrammordnerSetzen(pfad);
}

QString ProgrammUnterpfad(const QString& relativ)
{
    QString p = Modul.Programmpfad;
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1)
        p.chop(1);
    return p + QLatin1Char('/') + relativ;
}
