/*
 * Shows the progress of a deletion run on widgets it only points to, which must outlive the
 * display object, and holds the prompts and the locking of controls around the deletion list.
 */
#include "cleanup/loeschfenster.h"

#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QWidget>

QString LoeschlisteDatei()
{
    return ProgrammUnterpfad(QStringLiteral("Config/Sammel_list_loeschen.dat"));
}

void LoeschfensterAnzeige::schritt(const QString& text)
{
    m_titel->setText(text);
}

void LoeschfensterAnzeige::neuZeichnen()
{
    m_fenster->repaint();
}

void LoeschfensterAnzeige::profileAbwaehlen()
{
    if (m_profile)
        m_profile->setChecked(false);
}

void LoeschfensterAnzeige::zeileWaehlen(int zeile)
{
    if (zeile >= 0 && zeile < m_liste->count())
        m_liste->setCurrentRow(zeile);
}

void LoeschfensterAnzeige::fortschrittBereich(int maximum)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty run gets a maximum
    // of 1.
    m_balken->setRange(0, qMax(1, maximum));
}

void LoeschfensterAnzeige::fortschritt(int wert)
{
    // QProgressBar ignores a value outside its range; clamped, 12 of 10 shows as 10.
    m_balken->setValue(qBound(m_balken->minimum(), wert, m_balken->maximum()));
}

bool LoeschlisteLeerenFragen()
{
    return Meldung(QStringLiteral(
                       "Wollen Sie wirklich alle bereits in die Liste übernommenen User wieder entfernen?"),
                   MB::YesNo + MB::Critical, QStringLiteral("User aus Liste entfernen")) == MB::AntwortYes;
}

void LoeschlisteZuruecksetzen(QListWidget* liste, QLabel* anzahl)
{
    if (liste->count() == 0) {
        Meldung(QStringLiteral("Keine User in Auswahl!"), MB::OK, QString());
        return;
    }
    if (!LoeschlisteLeerenFragen())
        return;
    liste->clear();
    anzahl->setText(QStringLiteral("0 User in Auswahl"));
}

void KnoepfeSperren(const QList<QWidget*>& steuerelemente, bool gesperrt)
{
    // Unlocking enables every non-null entry, whatever its state was before the lock.
    for (QWidget* w : steuerelemente)
        if (w)
            w->setEnabled(!gesperrt);
}
