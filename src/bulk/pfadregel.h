#pragma once
// The folder path of one user from a bulk window's pattern: the login
// placeholders first ("%username%", "%Username%", "%Loginname%",
// "%loginname%", exact case, every occurrence), then, only when the pattern
// still holds "%Klasse%" or "%OU%", the class: the name of the user's own
// container without "OU=". The class goes in as one folder name, so it must
// be one: not empty, no "\ / : * ? " < > |", not "." or "..".

#include <QString>

struct Userpfad {
    QString pfad;   // the pattern with the placeholders replaced (trimmed)
    QString fehler; // set when the class could not be found or is no folder name
    bool ok() const { return fehler.isEmpty(); }
};

// The login placeholders alone.
QString LoginPlatzhalterErsetzen(const QString& muster, const QString& login);
// True when the text may stand as one folder name.
bool AlsOrdnernameZulaessig(const QString& name);
// The class of the user: the name of the parent container of the account
// that FindUser finds, without "OU="; empty (with fehler set) when it cannot be read.
QString KlasseDesUsers(const QString& login, QString* fehler = nullptr);
// The whole rule.
Userpfad UserpfadBilden(const QString& muster, const QString& login);
