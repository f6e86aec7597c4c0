#pragma once
// An administrator running the user import of a school's class export.

#include "core/meldung.h"
#include "core/state.h"
#include "import/feldliste.h"

#include <QStringList>

// Answers as an administrator would: no summary, no stored settings, go on
// after errors and ignore the rest, no log viewer; yes to everything else.
// Stands in for the message boxes while it lives.
class ImportBediener : public MeldungsAnzeige {
public:
    ImportBediener() : m_vorher(MeldungsAnzeigeAktuell()) { MeldungsAnzeigeSetzen(this); }
    ~ImportBediener() override { MeldungsAnzeigeSetzen(m_vorher); }
    ImportBediener(const ImportBediener&) = delete;
    ImportBediener& operator=(const ImportBediener&) = delete;
    int zeigen(const QString& text, int, const QString& titel) override
    {
        gezeigt << titel + u'|' + text;
        for (const char* nein :
             {"Zusammenfassung", "Wollen Sie", "Es sind Fehler", "Alle aktuellen Importeinstellungen"})
            if (text.startsWith(QLatin1String(nein)))
                return MB::AntwortNo;
        return MB::AntwortYes;
    }
    QStringList gezeigt; // "<caption>|<text>" of every message shown

private:
    MeldungsAnzeige* m_vorher;
};

// The columns of the class export (Nachname;Vorname;Klasse;Geburtsdatum)
// given to the import's fields surname, first name, class and birth date.
inline void KlassenexportZuordnen()
{
    BenutzerimportFelderSetzen();
    Modul.ZielfeldAnzahl = 49;
    Modul.Feldzuordnungen[3].Spalte = 1;
    Modul.Feldzuordnungen[4].Spalte = 2;
    Modul.Feldzuordnungen[6].Spalte = 3;
    Modul.Feldzuordnungen[5].Spalte = 4;
}
