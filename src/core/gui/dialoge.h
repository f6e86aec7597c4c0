#pragma once
// The real dialogs behind Meldung and the file dialogs, installed at start by
// both programs (the administration program and the updater).

#include "core/meldung.h"

class QtMeldungsAnzeige : public MeldungsAnzeige {
public:
    int zeigen(const QString& text, int stil, const QString& titel) override;
};

class QtDateiDialogAnzeige : public DateiDialogAnzeige {
public:
    QString oeffnen(const QString& titel, const QString& start, const QString& filter) override;
    QString speichern(const QString& titel, const QString& start, const QString& filter) override;
    QString ordner(const QString& titel, const QString& start) override;
};

// The width a window needs so that the title bar shows `titel` whole: the
// text in the title font plus the frame's icon and buttons, at most the
// available screen width.
int FensterbreiteFuerTitel(const QString& titel);

// Installs both for the running program.
void DialogeInstallieren();

// The standard buttons and dialogs of the toolkit speak German ("Ja",
// "Nein", "Abbrechen"), as the rest of the interface does. False when the
// translations are not installed (the texts stay English).
bool DialogtexteDeutschLaden();
