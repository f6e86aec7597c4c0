#pragma once
// What the two user-deletion windows share: the run's display on the
// window's title band, progress bar and list, the saved deletion list, and
// the list buttons that empty or trim the deletion list.

#include "directory/userloeschen.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QWidget;

// The saved deletion list below the program folder.
QString LoeschlisteDatei();

// The run shows its steps in the window's title band and progress bar and
// selects the list line in use; a shared-profile stop unticks the option.
class LoeschfensterAnzeige : public UserLoeschAnzeige {
public:
    LoeschfensterAnzeige(QWidget* fenster, QLabel* titel, QProgressBar* balken, QListWidget* liste,
                         QCheckBox* profile)
        : m_fenster(fenster), m_titel(titel), m_balken(balken), m_liste(liste), m_profile(profile)
    {
    }
    void schritt(const QString& text) override;
    void neuZeichnen() override;
    void profileAbwaehlen() override;
    void zeileWaehlen(int zeile) override;
    void fortschrittBereich(int maximum) override;
    void fortschritt(int wert) override;

private:
    QWidget* m_fenster;
    QLabel* m_titel;
    QProgressBar* m_balken;
    QListWidget* m_liste;
    QCheckBox* m_profile;
};

// The question before the list is emptied; true on Yes.
bool LoeschlisteLeerenFragen();

// "Auswahl zurücksetzen": "Keine User in Auswahl!" for an empty list,
// otherwise the question, and on Yes the list emptied.
void LoeschlisteZuruecksetzen(QListWidget* liste, QLabel* anzahl);

// Enables or disables the buttons and fields while a run goes, so no run
// starts inside another.
void KnoepfeSperren(const QList<QWidget*>& steuerelemente, bool gesperrt);
