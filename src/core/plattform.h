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

class QString;
// The file or folder on this machine's disk behind a path of the domain's file
// servers (UNC or local to the computer the program runs on), for what must
// be opened as a plain file (the action-log database). The embedded domain
// keeps its servers below the program folder; a path that has no place on
// this disk (a real server, a missing share) gives an empty text.
QString PfadAufPlatte(const QString& pfad);

// Whether a host typed into a window may get the administrator's credentials:
// a domain controller (the one the connection names or the configured
// Modul.Domaenencontroller), the domain's own DNS or short name, or a
// computer object of the domain (a single-label name by its account "NAME$",
// a dotted one by its DNS host name) that is a domain controller or was not
// joined by an ordinary user (no mS-DS-CreatorSID) - the check every file
// operation of a row passes. Empty when it is; otherwise the reason, for the window to show.
QString DomaenenserverPruefen(const QString& host);
