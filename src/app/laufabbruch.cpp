#include "app/laufabbruch.h"

#include "core/meldung.h"
#include "core/state.h"

#include <QCoreApplication>
#include <QWidget>

AbbrechbarerLauf::AbbrechbarerLauf()
{
    Modul.AbbrechbareLaeufe << this;
}

AbbrechbarerLauf::~AbbrechbarerLauf()
{
    // Gone already when the state was reset meanwhile.
    Modul.AbbrechbareLaeufe.removeOne(this);
}

bool AbbrechbarerLaufAktiv()
{
    return !Modul.AbbrechbareLaeufe.isEmpty();
}

bool LaufabbruchVormerken()
{
    if (!AbbrechbarerLaufAktiv())
        return false;
    Modul.AbbruchGewuenscht = true;
    return true;
}

bool LaufabbruchBestaetigt(const QString& vorgang)
{
    if (!Modul.AbbruchGewuenscht)
        return false;
    if (Meldung(QStringLiteral("Wollen Sie den ") + vorgang + QStringLiteral(" abbrechen?"),
                MB::YesNo | MB::Question, QStringLiteral("Abbruch durch Benutzer")) == MB::AntwortYes)
        return true;
    Modul.AbbruchGewuenscht = false;
    return false;
}

bool LaufabbruchZwischenUsern(const QString& vorgang, QWidget* fenster)
{
    QCoreApplication::processEvents();
    if (fenster)
        fenster->activateWindow();
    return LaufabbruchBestaetigt(vorgang);
}
