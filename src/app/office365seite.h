#pragma once
// The rules of an Office 365 page built from the shared Office365Felder
// widget: the master box, the switch with its questions and configuration
// lines, the help buttons into the help window, and the switch's on/off flag,
// which lives for the program run per window (closing and reopening the
// window keep it). Written against the widget alone, so every window with
// such a page configures it instead of copying it.

#include "app/office365felder.h"

#include <QObject>

#include <functional>

class Office365Seite : public QObject {
    Q_OBJECT
public:
    // The five pairs with their captions, patterns as designed, default
    // patterns and texts (see office365muster.h).
    static QList<Office365Felder::Reihe> Reihen();

    // fenster: the window's name, which keys the switch's flag.
    // mitHauptschalter: a click on the master box checks and fills the pairs
    // (on) or clears them (off); without it the box has no reaction.
    Office365Seite(Office365Felder* felder, const QString& fenster, bool mitHauptschalter, QObject* eltern);

    // Receives the switch's state value after each click: 0 on, 1 off.
    void zustandswertZiel(std::function<void(int)> ziel);

    // Click on the master box.
    void hauptschalter();
    // The switch's rule, run by the widget after it turned caption, look and box.
    void umschalten(bool ein);

    // The switch's flag of a window in this program run.
    static bool SchalterEin(const QString& fenster);
    // Every flag off again, as at program start (tests).
    static void SchalterZuruecksetzen();

private:
    // Pairs on: enabled and filled from the configuration.
    void paareFuellen();
    void paareLeeren();

    Office365Felder* m_felder;
    QString m_fenster;
    std::function<void(int)> m_zustand;
};
