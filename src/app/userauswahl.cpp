/*
 * Keeps one list for the whole program run, handed out by reference.
 */
#include "app/userauswahl.h"

QStringList& UserAuswahlUebergabe()
{
    static QStringList liste;
    return liste;
}
