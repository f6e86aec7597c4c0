#pragma once
// The settings of a promotion as one value: what the settings step's controls
// hold at the moment of reading. The run, its undo and the class move read it
// through VersetzungEinstellungenLesen(), which loads the settings window
// hidden (with its saved state) when it is not loaded; tests fill the value
// directly.

#include "app/zugriffsliste.h"

#include <QString>
#include <QStringList>

struct VersetzungEinstellungen {
    enum class Freigabe { Versteckt, Normal, Ohne };
    enum class Praefix { Lg, Gg, Klasse, Ohne };
    enum class Daten { Alle, Datum, Keine };

    // Home folders: create and enter, drive, base path, share and its user limit.
    bool homeAnlegen = true;
    QString homeLaufwerk = QStringLiteral("H:");
    QString home;
    Freigabe homeFreigabe = Freigabe::Versteckt;
    bool userLimit = false;
    QString userAnzahl = QStringLiteral("2");

    // Profiles: create and enter, base path (or the common path), common profile.
    bool profilAnlegen = true;
    QString profil;
    bool gemeinsamesProfil = false;
    bool v2 = true, v4 = false, v5 = true, v6 = true, xp = true;
    // Rights on the version folders .V2, .V4, .V5 chosen apart from which
    // folders are handled (the class move); otherwise they follow v2, v4, v5.
    bool versionsrechteEigen = false;
    bool rechteV2 = false, rechteV4 = false, rechteV5 = false;

    // Homes and profiles in one folder per class below the base folder.
    bool homesStrukturieren = true;
    // The comparison asks for profiles apart: one folder per class below the
    // profile base (the promotion follows homesStrukturieren).
    bool profileStrukturieren = true;
    // Rights on homes and profiles set anew from the rows below (else kept).
    bool rechteNeu = false;
    // The rows of the user and of the group Administratoren with the access
    // groups, as the rights-table builder reads them ("Change" not known).
    Zugriffsoptionen rechte;
    // Whether the right word "Change" means " /change " (the class move).
    bool changeBekannt = false;
    // The profile folders' first rights entry names the login alone, without
    // the domain (the class move).
    bool profilrechteNurLogin = false;
    // The Administrator account's row.
    bool admin = true;
    bool readAdmin = false, writeAdmin = false, fullAdmin = true;

    // Data taken over from the old folders.
    Daten homeDaten = Daten::Alle;
    QString datum = QStringLiteral("01.01.2009");
    bool profilDaten = true;

    // Leavers, class groups, class exchange folders.
    bool deaktivieren = true;
    bool gruppeKlasse = true;
    bool gruppeGlobal = false;
    Praefix gruppenPraefix = Praefix::Klasse;
    // A prefix of the configuration that none of the options names (the
    // import's own); when set it is the prefix.
    QString gruppenPraefixEigen;
    // Class groups named by gruppenPraefix (the comparison) rather than by
    // the configuration's entries (the promotion).
    bool praefixAusEinstellungen = false;
    bool klassenverzeichnis = false;
    QString tauschOrdner;
    Freigabe tauschFreigabe = Freigabe::Ohne;
};

// The settings as the loaded settings window holds them; a window not loaded
// is loaded hidden first (restoring its saved state and the configuration).
VersetzungEinstellungen VersetzungEinstellungenLesen();

// The rights table for a pupil's folders from the settings: the shared
// builder with "Change" kept as the right's text.
void VersetzungZugriffslisteAufbauen(const QString& loginname, const VersetzungEinstellungen& e);
