#pragma once
// The hidden administrative share Kavrilon$ on the domain controller that
// holds the schema-master role, its folders Logs and Logs/Passwort, and the
// action-log database on it.

#include <QString>

// The name (upper case) of the domain controller that owns the schema-master
// role; empty when the directory cannot tell.
QString SchemaMasterSuchen();

// The root of the drive that holds the logged-on user's Startup folder on the
// computer the program runs on ("C:\").
QString StartordnerWurzel();

// Sets Modul.Domaenencontroller to the schema master; when its share
// Kavrilon$ is missing, creates the folder at the root of the local system
// drive, shares it and creates Logs and Logs\Passwort with their rights.
// Share and folders are open to administrators and the local system account;
// authenticated users may change only what is in Logs (the logon log the
// logon scripts write); the password logs stay with the administrators.
// Every outcome goes to the debug log only.
void AdminFreigabeAnlegen();

// Sets Modul.AktionsdatenbankPfad to the database on the share and copies the
// empty database from the program's Datenbank folder there when it is
// missing. The path is the file behind the share on this machine's disk when
// there is one (the database is opened as a plain file), else the share path.
void AktionsdatenbankBereitstellen();
