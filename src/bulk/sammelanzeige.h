#pragma once
// What a bulk folder window shows of its run (the shared result window, its
// own user list and progress). The runs have no widgets; every step has a
// default that does nothing, so a run without a window works too.

#include <QString>
#include <QStringList>

class SammelordnerAnzeige {
public:
    virtual ~SammelordnerAnzeige() = default;
    // The result window is shown and prepared with the columns; the progress maximum is the count.
    virtual void vorbereiten(const QStringList& spalten, int anzahl)
    {
        Q_UNUSED(spalten)
        Q_UNUSED(anzahl)
    }
    // The result window is shown with the progress maximum, its list kept.
    virtual void zeigen(int anzahl) { Q_UNUSED(anzahl) }
    // The result window's status line.
    virtual void info(const QString& text) { Q_UNUSED(text) }
    // The user at index (from 0) is worked on.
    virtual void userWaehlen(int index) { Q_UNUSED(index) }
    // The result window's progress alone (the user list keeps its selection).
    virtual void fortschritt(int wert) { Q_UNUSED(wert) }
    // A row: first column, icon (3 success, 4 error), the further columns.
    virtual void zeile(const QString& text, int bild, const QStringList& spalten)
    {
        Q_UNUSED(text)
        Q_UNUSED(bild)
        Q_UNUSED(spalten)
    }
    // The result window's error line: the count of errors.
    virtual void fehler(int anzahl) { Q_UNUSED(anzahl) }
    // The rights box is ticked for the rest of the run.
    virtual void rechteAnhaken() {}
    // The columns are fitted; the status line.
    virtual void abschliessen(const QString& status) { Q_UNUSED(status) }
    // True when the run is to stop before its next user (its window is being closed).
    virtual bool anhalten() { return false; }
};
