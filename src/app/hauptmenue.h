#pragma once
// The main window's commands: the tables of the menu bar, the tree's popup
// menus and the tool bar, and the one dispatcher that runs a command by its
// text key. A command opens a feature window by name (src/app/fensterarten.h),
// runs a named operation (the tree operations of the main window, the undo of
// a comparison or promotion), shows a log file, starts the updater or opens a
// web page. A command whose window or operation is not entered yet is not
// available: its entry stays disabled until the feature folder enters it.

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

struct MenueKopf {
    QString schluessel;   // "MenuUser"
    QString beschriftung; // "&User"
};

struct MenueEintrag {
    QString menue;        // key of its menu, e.g. "MenuUser"
    QString schluessel;   // text key, unique in the whole menu bar
    QString beschriftung; // caption; "&" marks the access letter
    QString bild;         // icon key
};

struct PopupEintrag {
    QString popup; // "MenuPopUpUser", "MenuPopUpOU", "MenuPopUpDomain"
    QString schluessel;
    QString beschriftung;
    int bild = 0; // picture index, from 1
};

struct Werkzeugknopf {
    QString schluessel; // "btnReload"
    QString text;
    QString tooltip;
    QString tooltipTitel;
    QString operation; // named operation it runs, e.g. "AD_NeuEinlesen"
};

// The fourteen menus, left to right.
const QList<MenueKopf>& HauptmenueKoepfe();
// The menu entries in menu order, top to bottom within a menu.
const QList<MenueEintrag>& HauptmenueEintraege();
// The popup menus' names in the order they are made, and their entries.
const QStringList& PopupMenues();
const QList<PopupEintrag>& PopupEintraege();
// The tool-bar buttons, left to right.
const QList<Werkzeugknopf>& Werkzeugknoepfe();

// Web pages of the maker and of the companion product.
QString HerstellerWebadresse();

// ---------------------------------------------------------------- operations

// Operations reached by name: the main window enters its tree operations
// ("AD_NeuEinlesen", "OU_Anlegen", "User_Suchen", "Objekt_Loeschen",
// "Objekt_Umbenennen", "StandardcontainerSetzen", "User_Versetzen",
// "Container_Verschieben"), feature folders their procedures
// ("AbgleichRueckgaengig", "VersetzungRueckgaengig"). A second entry
// replaces the first; an empty function removes the name.
void BefehlsoperationEintragen(const QString& name, std::function<void()> operation);
// The same for an operation that works through a window of another folder:
// it counts as entered only while that window is (FensterartBekannt).
void BefehlsoperationEintragen(const QString& name, std::function<void()> operation, const QString& fenster);
bool BefehlsoperationBekannt(const QString& name);
// Runs the operation; false when none is entered under that name.
bool BefehlsoperationAusfuehren(const QString& name);

// ---------------------------------------------------------------- dispatch

// What the commands need from outside the program. Tests replace them.
struct Befehlsumgebung {
    // Shows a text file in the desktop's text editor (does not wait).
    std::function<bool(const QString& datei)> dateiAnzeigen;
    // Opens a web page in the default browser.
    std::function<bool(const QUrl& adresse)> webseiteOeffnen;
    // Starts a program in the background.
    std::function<bool(const QString& programm, QString* fehler)> programmStarten;
};
// The installed one (defaults: desktop services and ProgrammStarten).
Befehlsumgebung& BefehlsumgebungAktuell();
void BefehlsumgebungZuruecksetzen();

// Whether the command of a menu or popup key can run now (its window or
// operation is entered). Unknown keys are not available.
bool MenueBefehlVerfuegbar(const QString& schluessel);
// Runs the command of a menu or popup key with the current container (the
// text of the main window's txtContainer). A key that matches no command, or
// whose window or operation is not there, does nothing. False in that case.
bool MenueBefehlAusfuehren(const QString& schluessel, const QString& aktuellerContainer);

// The same for the tool bar's keys.
bool WerkzeugBefehlVerfuegbar(const QString& schluessel);
bool WerkzeugBefehlAusfuehren(const QString& schluessel);

// Asks whether to end the program and, on Yes, unloads every window, the main
// window last (the menu key "beenden" and the end button).
void ProgrammBeendenFragen();
