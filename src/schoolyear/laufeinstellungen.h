#pragma once
// The settings a school-year run worked by, kept in its own line of its undo
// file from its start: the home and profile bases, the profile versions, the
// share and rights options, the leavers' option, the class-group prefix and
// the class groups' container. The undos of the comparison and of the
// promotion take them from there, never from a window's saved state or the
// settings of the day: a restart on a fresh admin PC, a prefix or a base
// changed since give the run's own frame.

#include "schoolyear/versetzungseinstellungen.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct Laufeinstellungen {
    VersetzungEinstellungen s;
    QString gruppenPraefix;   // the class-group prefix the run named its groups by
    QString gruppenContainer; // the class groups' container the run worked with (empty: none)
    // Runs merged (a run cut off and run again): the containers the later
    // runs worked with, where another.
    QStringList weitereGruppenContainer;
    // The bases below which the run's guards let it work on a pupil's home
    // and profile folders: the settings' own and the program's.
    QStringList homeBasen, profilBasen;
    // False for a file of an older format without them: the settings of the
    // day stand in (see LaufeinstellungenLesen).
    bool ausDemLauf = false;
};

// The frame of a run by `s` as it starts: the bases by the program's
// settings as they stand now.
Laufeinstellungen LaufeinstellungenAus(const VersetzungEinstellungen& s, const QString& gruppenPraefix,
                                       const QString& gruppenContainer);
// Writes the run's settings into the values of its own line.
void LaufeinstellungenEintragen(QMap<QString, QString>& werte, const Laufeinstellungen& l);
// The run's settings from the values of its own line; a line without them
// (an older file) gives `heute()`, the settings of the day, with ausDemLauf
// false.
Laufeinstellungen LaufeinstellungenLesen(const QMap<QString, QString>& werte,
                                         const std::function<Laufeinstellungen()>& heute);

// Every class-group container of the run and of the runs merged into it.
QStringList LaufGruppenContainer(const Laufeinstellungen& l);

// A run cut off and run again is undone as one: the later run's class-group
// container, when another, joins the earlier run's frame in `frueher`, so
// that the undo lets through the class groups either run worked with.
void LaufeinstellungenZusammenfuehren(QMap<QString, QString>& frueher, const QMap<QString, QString>& spaeter);

// The reason an older file's undo sets no rights: by the settings of the day
// they need not be the run's.
inline const QString LaufeinstellungenFehlen =
    QStringLiteral("das Rückgängig-Log nennt die Einstellungen des Laufs nicht");
