#pragma once
// The sections of the logon script that steps 4 to 6 of the wizard build, as
// rules without widgets: shortcuts (section 3), logon logging (section 4) and
// the message to the users with the closing banner (section 5), and what
// step 5 prepares on the administrator's computer (the log folder's path and
// the central log's header). Every value enters the lines through
// VbsWertEscapen or VbsKommentar (skriptzeilen.h).

#include "logonscripts/skriptzeilen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// ---------------------------------------------------------------- section 3: shortcuts

// One row of step 4's list, the cells as they stand.
struct Verknuepfung {
    QString name;   // shortcut file name without extension
    QString ziel;   // program, folder or web address
    QString art;    // "Programm", "Ordner" or "Hyperlink" (".url"; the others ".lnk")
    QString ort;    // "Desktop", "AllUsersDesktop", "SendTo" or "StartMenu"
    QString symbol; // icon file; blank: the standard icon (no icon line)
};

// Four head lines, per row the comment, the shortcut, its target, the icon
// when one is given, the save and a dashed line, then three tail lines.
Abschnittsbau VerknuepfungenAbschnitt(const QList<Verknuepfung>& zeilen);

// ---------------------------------------------------------------- section 4: logon logging

struct Logeinstellungen {
    QString ordner;  // the log folder, ending in "\"
    QString zentral; // the central log file: the folder and the file name
    bool userlog = true;
    bool rechnerlog = true;
    bool ereignislog = true;
    // The per-user log sets the script variable Username itself; needed when
    // no drive or printer section of the script sets it (UsernameGesetzt).
    bool usernameSetzen = false;
};

// The section: 68 lines with every option and the variable set elsewhere.
QStringList LogfileAbschnitt(const Logeinstellungen& e);
// True when section 1 or 2 of the table sets the script variable Username.
bool UsernameGesetzt();
// The six lines the wizard writes into a new central log file.
QStringList ZentrallogKopf(const QDateTime& zeit);

// Expands %NAME% with the values the function gives; a name it does not know
// stays as written. Names are matched as given.
QString UmgebungsvariablenErweitern(const QString& text,
                                    const std::function<std::optional<QString>(const QString&)>& wert);
// The value of a variable on the administrator's computer: LOGONSERVER is
// "\\" and the domain controller of the connection, any other is taken from
// the environment (letter case aside); nothing when unknown.
std::optional<QString> Umgebungsvariable(const QString& name);
// The log folder as typed: variables expanded, every "\\\\" made "\\" (an
// expanded %LOGONSERVER% brings its own two backslashes).
QString LogordnerErweitern(const QString& pfad);

// ---------------------------------------------------------------- section 5: message

// The seven lines: banner, the MsgBox statement with the text, the icon
// number (16, 48, 32 or 64; 0 leaves it out) and the title, and the closing
// banner of the script.
QStringList MitteilungAbschnitt(const QString& text, int symbol, const QString& titel);
