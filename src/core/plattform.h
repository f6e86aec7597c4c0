#pragma once
// Start-up wiring of the platform layer for the program folder: the directory
// backend, the file servers of the domain, trustee names resolved through the
// directory, the shares the directory shows below
// "WinNT://server/lanmanserver" and the domain data the settings read.

// Installs everything for the program folder in Modul.Programmpfad (set it
// first, ProgrammpfadSetzen). The directory: the domain controller the
// user's connection setting names (the password asked through
// LdapKennwortAbfrage), or, without a setting, the embedded domain below the
// program folder. Calling it again for the same folder keeps what is
// installed; for another folder (a test's own) it installs anew below it.
// False when a server is set but cannot be used: a message naming server and
// cause was shown, and every directory call fails with that error (the
// embedded domain is not used in its place). A later call tries again.
bool PlattformEinrichten();

// Installs the resolver of names in rights entries for the directory now in
// use: the well-known accounts and groups, then the directory's own by
// "DOMAIN\name", bare name or SID. PlattformEinrichten calls it; so does a
// caller that switches the directory.
void TrusteePrueferEinrichten();

#include <QString>
// The file or folder on this machine's disk behind a path of the domain's file
// servers (UNC or local to the computer the program runs on), for what must
// be opened as a plain file (the action-log database). The embedded domain
// keeps its servers below the program folder; a path that has no place on
// this disk (a real server, a missing share) gives an empty text.
QString PfadAufPlatte(const QString& pfad);

// Whether a host may get the administrator's credentials - the check of every
// host a window, a row, a file or a plan names, and the one the file-server
// backend runs before it logs on: a domain controller (the one the connection
// names, the configured Modul.Domaenencontroller, the domain's DNS or short
// name, or a computer account of the domain that is a controller), or a file
// server the settings name (by that name, or by the other name of the same
// computer account: "FS01" and "fs01.schule.local"). Never a host whose
// computer account is disabled. Empty when it may; otherwise the reason and
// what to do, for the window or the row to show.
QString DomaenenserverPruefen(const QString& host);

// A server the administrator names anew in the settings window (a base
// folder's host). `grund` set: refused (no computer account of the domain
// bears the name, several do, or it is disabled), with the reason and what
// to do. `rueckfrage` set: an enabled computer account made through the
// machine-account quota (it carries mS-DS-CreatorSID), which any user of the
// domain may make: taken only when the administrator answers Yes to this
// question. Both empty: a controller or a computer an administrator joined.
struct Einstellungsserver {
    QString grund;
    QString rueckfrage;
};
Einstellungsserver EinstellungsserverPruefen(const QString& host);
