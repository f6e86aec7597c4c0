#pragma once
// The base folders of an import's home and profile folders: created after
// asking when they are missing, then tested for writing. Shared by the import
// start and the import wizard's path step.

#include <QString>

struct Grundordner {
    QString home;               // txtHome
    bool homeAnlegen = false;   // chkCreateHome
    QString profil;             // txtProfil
    bool profilAnlegen = false; // chkCreateProfile
    bool gemeinsamesProfil = false;
    // Offer to create a missing base folder whenever its path is given, also
    // with its create box cleared (the wizard's path step); the write tests
    // still follow the boxes.
    bool immerFragen = false;
};

// For the home path (when given and wanted, or given with immerFragen), then
// the profile path likewise: a missing folder is created on Yes to the
// question, one level first and with its missing parents when that fails,
// each outcome reported in a message. Then
// the write tests: false, after a stop message, when the wanted home folder
// (also an empty path) or the wanted, given profile folder cannot be written.
// Folders created before an end stay.
bool GrundordnerPruefen(const Grundordner& ordner);
