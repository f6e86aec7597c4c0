#pragma once
// Small text helpers shared by the rules of names, passwords and paths.

#include <QDate>
#include <QString>

// Leading and trailing blanks removed; tabs and other white space stay.
QString BlankeEntfernen(const QString& text);

// A date as the program writes it into descriptions and texts: dd.MM.yyyy,
// whatever the machine's locale.
QString Kurzdatum(const QDate& datum);
