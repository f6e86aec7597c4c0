#pragma once
// Folder rights and path rules of the import run's folder steps, without the
// run: the rights table of a user, the rights sequences of home, profile and
// terminal-server folders, the class exchange folders (also for a bulk
// window) and the checks that keep outside values from steering a path.

#include "directory/ordnername.h"

#include <QString>
#include <QStringList>

class frmImport;

// How a folder gets its rights.
enum class Ordnerform {
    Normal,     // Administrator, local system, the table
    Home,       // as Normal, with the domain's Administrator granted full access
    Gemeinsam,  // as Normal, with Authenticated Users reading (a shared profile)
    OhneBenutzer // as Gemeinsam, the table without its first entry (the user)
};

// A UNC path "\\server\share…" without "." or ".." elements and without
// characters a folder name cannot hold.
bool UncPfadGueltig(const QString& pfad);

// Why the run may not use the folder as the user's own home or profile
// folder; empty when it may. The folder must lie strictly below one of the
// base folders (UNC paths, letter case ignored, empty bases left out), and
// a folder that exists already must be the user's own (OrdnerGehoertUser),
// so a row's own path never takes over a system folder such as the logon
// scripts, a class folder or another user's folder.
QString ImportOrdnerVerweigert(const QString& ordner, const QStringList& basen, const QString& login);
// An existing share may become the user's home share: its name is the login,
// with or without "$" (letter case ignored).
bool FreigabeDesUsers(const QString& name, const QString& login);

// The right switch of the options Full, Read, Write of a row of the rights
// controls (" /full ", " /read ", " /change "); empty when none is chosen.
QString ImportRechtDerOptionen(bool full, bool read, bool write);

// Fills the shared rights table for the user: the user with the chosen right,
// the Administrator (chkAdmin), the group Administratoren (chkAdmins), then
// the access groups "Gruppe\Recht" of lstZugriffGruppen. An item without "\"
// is left out with a debug-log line; the table stops at 8 entries.
void ImportRechtetabelleFuellen(const frmImport& e, const QString& login);

// Sets the rights of the folder in the given form; one debug-log line per
// call. `grossNamen` writes the table's trustees in capitals into the lines.
// Gives the failures ("Rechte <trustee>: <result>"), empty when all were "OK".
[[nodiscard]] QStringList ImportOrdnerrechteSetzen(const QString& ordner, Ordnerform form,
                                                   bool grossNamen = false);

// The class exchange folders: one folder per class below `basis`, rights for
// the Administrator, the local system, the class group (`gruppenPraefix` +
// class, change) and the rights list of the import settings, and a share by
// entries 19 to 21 of the configuration (class name, class name + "$", none).
// An existing share of the same folder is kept; a share name used by another
// folder is left alone and counted as an error. Writes its lines into the run
// log; gives the number of errors.
int Klassentauschverzeichnis_anlegen(const QStringList& klassen, const QString& basis,
                                     const QString& gruppenPraefix, const frmImport& e);
