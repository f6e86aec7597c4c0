#pragma once
// The shared result window frmProtokoll as the display of a bulk folder run,
// with the window's own user list and progress bar.

#include "bulk/sammelanzeige.h"

#include <functional>

class SammelFenster;

// The start of a bulk folder run: with an empty user list "Keine User in
// Auswahl!" and the chooser, and an empty result; else UserAuswahlNeu is
// cleared and the logins of the list come back in order.
QStringList SammelStartLogins(SammelFenster& fenster);

class Protokollanzeige : public SammelordnerAnzeige {
public:
    explicit Protokollanzeige(SammelFenster& fenster, std::function<void()> rechteAnhaken = {});
    void vorbereiten(const QStringList& spalten, int anzahl) override;
    void zeigen(int anzahl) override;
    void info(const QString& text) override;
    void userWaehlen(int index) override;
    void fortschritt(int wert) override;
    void zeile(const QString& text, int bild, const QStringList& spalten) override;
    void fehler(int anzahl) override;
    void rechteAnhaken() override;
    void abschliessen(const QString& status) override;
    bool anhalten() override;

    // The mail-merge button of the result window is hidden for the run.
    bool ohneSeriendruck = false;
    // The result window is prepared hidden and shown when the run ends.
    bool erstAmEndeZeigen = false;

private:
    SammelFenster& m_f;
    std::function<void()> m_rechteAnhaken;
};
