#pragma once
// The mail and cloud attributes of one existing user (user principal name,
// proxy address, mail address, target address, mail nickname), written from
// patterns with the user's names as stored in the directory.

#include <QString>

// Expands one pattern: blanks trimmed, then "%givenName%", "%sn%",
// "%Vorname%", "%Nachname%", "%username%", "%Username%", "%Loginname%" and
// "%loginname%" replaced (exact case), trimming again before each step.
QString Office365MusterErsetzen(const QString& muster, const QString& vorname, const QString& nachname,
                                const QString& loginname);

// Writes every attribute whose expanded pattern is not empty; each step of an
// attribute runs even when one before failed. A failed attribute writes one
// debug-log line; a user whose names cannot be read gets nothing written and
// one debug-log line; a failed target address or mail
// nickname also switches off its flag (configuration entry 123 or 125). No
// result, no message.
void Office365AttributeSetzen(const QString& loginname, const QString& mailMuster,
                              const QString& nicknameMuster, const QString& targetMuster,
                              const QString& proxyMuster, const QString& upnMuster);
