#pragma once
// The class containers of a new school year.

#include <QString>
#include <QStringList>

// Creates "OU=NEU" and "OU=AUS" in the new and the old school year's
// container and, in the new one, an OU of the same name for every class OU
// directly in the old one, each with a description and the date. An OU that
// exists already stays as it is. Ends with the message
// "Abgleich der Klassencontainer erfolgt!". Returns the ADsPaths of the OUs
// it made.
QStringList KlassenOUsAnlegen(const QString& altPfad, const QString& neuPfad);
