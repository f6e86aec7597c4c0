/*
 * Passes what a bulk folder run reports on to the shared result window, and to the user list and
 * progress bar of the window that started the run. The methods that need the result window fetch
 * it with Form<frmProtokoll>() on each call and keep no reference to it. SammelStartLogins
 * supplies the logins in list order, so an index given to userWaehlen fits the row of lstUser only
 * while that list stays unchanged.
 */
#include "bulk/protokollanzeige.h"

#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/sammelfenster.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

Protokollanzeige::Protokollanzeige(SammelFenster& fenster, std::function<void()> rechteAnhaken)
    : m_f(fenster), m_rechteAnhaken(std::move(rechteAnhaken))
{
}

void Protokollanzeige::vorbereiten(const QStringList& spalten, int anzahl)
{
    frmProtokoll& p = Form<frmProtokoll>();
    // With erstAmEndeZeigen the rows collect in the hidden window until zeigen() or abschliessen()
    // shows it.
    if (!erstAmEndeZeigen)
        p.zeigen();
    p.fortschrittMaximumSetzen(anzahl);
    if (ohneSeriendruck)
        p.cmdSeriendruck->hide();
    p.listeVorbereiten(spalten);
    m_f.PB1->setRange(0, qMax(0, anzahl));
}

void Protokollanzeige::zeigen(int anzahl)
{
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    p.fortschrittMaximumSetzen(anzahl);
    p.activateWindow();
    p.neuZeichnen();
}

void Protokollanzeige::info(const QString& text)
{
    Form<frmProtokoll>().infoSetzen(text);
}

void Protokollanzeige::userWaehlen(int index)
{
    m_f.lstUser->setCurrentRow(index);
    frmProtokoll& p = Form<frmProtokoll>();
    // The index counts from 0, the progress from 1: the third user, index 2, sets 3.
    p.fortschrittSetzen(index + 1);
    p.activateWindow();
}

void Protokollanzeige::fortschritt(int wert)
{
    Form<frmProtokoll>().fortschrittSetzen(wert);
}

void Protokollanzeige::zeile(const QString& text, int bild, const QStringList& spalten)
{
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeileHinzufuegen(text, bild, spalten);
    p.neuZeichnen();
}

void Protokollanzeige::fehler(int anzahl)
{
    Form<frmProtokoll>().fehlerSetzen(anzahl);
}

void Protokollanzeige::rechteAnhaken()
{
    // Calling an empty std::function throws, so without a callback the request does nothing.
    if (m_rechteAnhaken)
        m_rechteAnhaken();
}

void Protokollanzeige::abschliessen(const QString& status)
{
    frmProtokoll& p = Form<frmProtokoll>();
    lvAutosizeControl(p.ListView1);
    p.infoSetzen(status);
    if (erstAmEndeZeigen)
        p.zeigen();
}

bool Protokollanzeige::anhalten()
{
    return m_f.anhalten();
}

QStringList SammelStartLogins(SammelFenster& f)
{
    if (f.auswahlLeer())
        return {};
    Modul.UserAuswahlNeu = false;
    QStringList logins;
    // Takes every row of the list, whatever is selected in it.
    for (int i = 0; i < f.lstUser->count(); ++i)
        logins << f.lstUser->item(i)->text();
    return logins;
}
