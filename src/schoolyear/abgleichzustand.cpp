/*
 * Keeps the one shared set of comparison counters and counts the plan records a run acts on.
 */
#include "schoolyear/abgleichzustand.h"

#include "core/state.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/versetzungsplanung.h"

Abgleichzustand& Abgleich()
{
    static Abgleichzustand zustand;
    return zustand;
}

void AbgleichzustandZuruecksetzen()
{
    Abgleich() = Abgleichzustand{};
}

int AbgleichLaufAnzahl()
{
    int anzahl = 0;
    // Never indexes past the list, even if PlanAnzahl is larger.
    const int geplant = qMin(int(Modul.PlanAnzahl), int(Modul.PlanEintraege.size()));
    for (int i = 0; i < geplant; ++i) {
        const PlanEintrag& e = Modul.PlanEintraege.at(i);
        if (e.Loginname.isEmpty() || e.KlasseNeu.isEmpty())
            continue;
        // For a new pupil the confirmation decides, not Status.
        if (IstNeueintritt(e) ? AbgleichBestaetigt(e) : e.Status == PlanVerplant)
            ++anzahl;
    }
    return anzahl;
}
