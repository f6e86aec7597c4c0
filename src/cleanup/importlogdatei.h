#pragma once
// The import log read back for deletion: one line per user, "login;home
// folder;profile folder[;home share]" in the system's single-byte code page.
// No widgets here, so the reader is also fuzzed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct Logeintrag {
    QString Markierung = QStringLiteral("Kill"); // "Kill" or "Keep"
    QString Loginname;
    QString Homepfad;
    QString Profilpfad;
    QString Freigabe; // empty for a line of three fields
};

struct Logeintraege {
    QList<Logeintrag> eintraege; // the lines read before a bad one, in file order
    // 0 when every line was good; otherwise the field count of the first
    // bad line (1 for an empty line or a file that cannot be read).
    int falscheFelder = 0;
    int falscheZeile = 0; // its line number, from 1
    // The file is not the program's own (a link, another's, writable by
    // others): names it and why; nothing is read then.
    QString verweigert;
};

// Reads the text of a log. A final line end ends the last line; an empty
// line in between is a line of one field.
Logeintraege LogeintraegeLesen(const QByteArray& inhalt);
// Reads the file; one that cannot be read counts as a line of one field. The
// log is read only when it is the program's own file (EigeneDateiLesen).
Logeintraege LogeintraegeDateiLesen(const QString& pfad);

// "Fehler in Importdatei!\rOffensichtlich sind nur <n> Felder vorhanden".
QString LogeintraegeFehlertext(int felder);

