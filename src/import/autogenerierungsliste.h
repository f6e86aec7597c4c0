#pragma once
// The generated login list that the login generation hands to the user import:
// Import/Autogeneriert<year><month><day>.txt below the program folder (numbers
// without leading zeros), and the configuration that goes with it.

#include <QDate>
#include <QString>

// Full path of the list for that day.
QString AutogenerierungslistePfad(const QDate& tag);
// True when the import file is, as exact text, the list of that day.
bool IstAutogenerierungsliste(const QString& importdatei, const QDate& tag);
// Config/Autogeneriert.cfg below the program folder.
QString AutogenerierungKonfigurationPfad();
