#pragma once
// Generalized time, the directory's text form of a time ("whenCreated").

#include <QDateTime>
#include <QString>

// A generalized time as the directory writes it ("yyyyMMddHHmmss.0Z", a
// fraction and a "+hhmm"/"-hhmm" offset allowed) as a UTC date time; read
// as UTC, never as local time, so a value in a daylight-saving gap of the
// machine's zone is read too. Invalid when the text is none.
QDateTime AdsGeneralisierteZeit(const QString& text);
