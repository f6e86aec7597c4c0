#pragma once
// The counters of one comparison planning and its flag, shared by the
// wizard's steps 5 and 6 and the planner: records planned so far, new
// pupils, leavers, moved pupils and pupils kept in their class, and whether
// the planner has planned since it was loaded.

#include <QtGlobal>

struct Abgleichzustand {
    qint16 PlanZaehler = 0;
    qint16 NeueintritteAnzahl = 0;
    qint16 AustritteAnzahl = 0;
    qint16 VersetzungenAnzahl = 0;
    qint16 SitzenbleiberAnzahl = 0;
    bool PlanungErfolgt = false;
};

// The one instance of the program.
Abgleichzustand& Abgleich();
// Everything back to the start values (tests).
void AbgleichzustandZuruecksetzen();

// The pupils the comparison run acts on: the planned records with a login
// and a new class, a new pupil only once confirmed (ticked) in the preview.
int AbgleichLaufAnzahl();
