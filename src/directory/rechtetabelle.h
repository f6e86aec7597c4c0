#pragma once
// The shared rights table filled from a window's rights options: the user,
// the built-in administrator accounts when chosen, then the access groups of
// its list ("Gruppe\Recht"). The windows read the items of the list in
// slightly different ways; each caller gives its way as a rule.

#include <QString>
#include <QStringList>

#include <functional>

// The right switch of the options Full, Read, Write of one row of rights
// controls (" /full ", " /read ", " /change "); empty when none is chosen.
QString ACLRechtDerOptionen(bool voll, bool lesen, bool schreiben);

// What an access-group item without "\" does.
enum class OhneRechtswort {
    // Domaene\item with the right of the entry before it.
    RechtDavor,
    // Left out with the debug-log line `meldung` + item.
    Auslassen,
    // Ends the fill with the debug-log line `meldung` + item + " -> Abbruch";
    // once the table is full it writes the too-many line as any other item.
    Abbrechen,
    // Domaene\item with the right of an empty word.
    LeeresWort,
};

struct Zugriffsgruppenregel {
    OhneRechtswort ohneWort = OhneRechtswort::Auslassen;
    QString meldung;
    // The right word is all after the first "\" (else only up to a second "\").
    bool wortBisZumEnde = false;
    // The right of a word; when empty ACLRechtAusWort in any letter case, and
    // a word it does not know as it stands.
    std::function<QString(const QString&)> rechtDesWortes;
    // The item is split at its last "\" (not its first): the group is all before it,
    // the right word all after it.
    bool amLetztenTrenner = false;
};

// Appends per item Domaene\ + the text before its first "\" (its last by the
// rule) with the right of its word. The table takes at most eight entries; each item that does not
// fit writes the too-many line.
void ACLZugriffsgruppenAnfuegen(const QStringList& gruppen, const Zugriffsgruppenregel& regel);

struct Rechtetabelle {
    QString login;
    QString userRecht;
    bool administrator = false; // Domaene\Administrator
    QString administratorRecht;
    bool administratoren = false; // Domaene\Administratoren
    QString administratorenRecht;
    QStringList gruppen;
};

// Empties the table and fills it from entry 1: Domaene\login with the user's
// right, the Administrator and the group Administratoren when chosen, each
// with its right as given, then the access groups by the rule.
void RechtetabelleFuellen(const Rechtetabelle& tabelle, const Zugriffsgruppenregel& regel);
