#pragma once
// The password log as the viewer lists it: the stored bytes split into
// entries, each with its time stamp, login, password field and status. No
// widgets.

#include "core/passwortlog.h"

#include <QByteArray>
#include <QList>

// Entries of the stored log in file order. A password holding ";" (or, when
// scrambled, a line break) stays whole in its field, so status and the other
// fields keep their places. A line the log format cannot split is listed
// with the fields it has, cut at ";". Empty lines give no entry; with
// `leerzeilenStopp` the fourth empty line of the file ends the reading and
// `gestoppt` is set. A file that starts with the UTF-8 byte-order mark is
// read as UTF-8.
QList<PasswortlogEintrag> PasswortlogAnsichtLesen(const QByteArray& daten, bool leerzeilenStopp,
                                                  bool* gestoppt = nullptr);

// True when the login contains the filter, whatever the letter case; an
// empty filter lets every login pass.
bool PasswortlogFilterTrifft(const QString& login, const QString& filter);

// Whether the password fields of the log are stored scrambled. The lines
// carry no mark, so each field is looked at: it counts as scrambled when its
// unscrambled form (with the key) is plain text and the stored one is not,
// and as plain the other way round; fields that tell neither do not count.
// More scrambled than plain fields: scrambled. No field that tells: `vorgabe`.
bool PasswortlogVerschluesselt(const QList<PasswortlogEintrag>& eintraege, const QString& schluessel,
                               bool vorgabe);
