#pragma once
// The one writer of the password log Logs/Passwort/Passwoerter.txt below the
// program folder, for every window and run that sets passwords: it opens the
// log once when the writer starts (folder and file created when missing),
// appends whole lines (Windows-1252, CR LF) and closes at the end.

#include <QDateTime>
#include <QString>

#include <functional>

// Full path of the password log below the program folder.
QString PasswortlogPfad();

// Replaces the clock of the time stamps (tests); an empty function restores
// the local clock.
void PasswortlogUhrSetzen(std::function<QDateTime()> uhr);

class PasswortlogSchreiber {
public:
    // Opens the log. With `ordnerAnlegen` a missing Logs/Passwort folder is
    // created first (the comparison run makes sure of its folder elsewhere).
    // When the log cannot be opened the user is told ("Kann Logfile nicht
    // schreiben"); the writer then carries on and writes nothing.
    explicit PasswortlogSchreiber(bool ordnerAnlegen = true);
    ~PasswortlogSchreiber();
    PasswortlogSchreiber(const PasswortlogSchreiber&) = delete;
    PasswortlogSchreiber& operator=(const PasswortlogSchreiber&) = delete;

    bool offen() const { return m_offen; }
    QString pfad() const { return m_pfad; }

    // Appends one line: time stamp, login, password, status, operator
    // ("<user> auf <computer>") and "Kavrilon". The password field is
    // scrambled with the key in force when `verschluesseln` is true; each
    // writer decides that from the setting and its own rule. A failed write
    // is ignored.
    void schreiben(const QString& login, const QString& passwort, const QString& status, bool verschluesseln);
    // The short line of an unreachable workstation: time stamp, login,
    // password (plain) and status only.
    void schreibenVierFelder(const QString& login, const QString& passwort, const QString& status);

    // Ends the writing; later writes have no effect.
    void schliessen();

private:
    void anhaengen(const QString& zeile);

    QString m_pfad;
    bool m_offen = false;
};
