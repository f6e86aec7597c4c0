#include "schoolyear/abgleichzustand.h"

Abgleichzustand& Abgleich()
{
    static Abgleichzustand zustand;
    return zustand;
}

void AbgleichzustandZuruecksetzen()
{
    Abgleich() = Abgleichzustand{};
}
