#pragma once
// The values of one creation run of the single-user window, shared by the
// steps of the run (einzeluser_anlegen.cpp and the steps after the disk quota).

#include "platform/adsi/ads.h"

#include <QString>

class PasswortlogSchreiber;

struct EinzeluserLauf {
    QString login;          // cut to 20 characters when the user agreed
    QString getippterLogin; // as typed, trimmed; only for the path placeholders
    QString vorname;
    QString nachname;
    QString klasse;
    QString geboren;
    QString passwort;
    QString loginskript;
    QString homeLaufwerk;
    QString homepfad; // placeholders not yet filled in
    QString profilpfad;
    QString homeserver;
    QString beschreibung;
    QString containerpfad;
    QString dnsName;
    QString homeWert;    // HomeDirectory
    QString freigabe;    // share name of the home folder (empty: none)
    QString anzeigename;
    QString dn;          // distinguished name of the new account
    // False after a failed object write: the account of that name (if any)
    // is not this run's, so no later step may bind it by name.
    bool kontoBindbar = false;
    int fehlerAnzahl = 0;
    int angelegtAnzahl = 0;
    AdsFehler fehler; // the pending error (the result row's message)
    PasswortlogSchreiber* passwortlog = nullptr;
};
