#pragma once
// Undoing the last promotion from its undo log: every pupil the run moved
// goes back into its old class OU with description, department, account
// state and class group, and its home and profile folders go back with the
// share, the paths and the rights. Rows go to the promotion result window.
//
// The undo log is read as the run writes it: a record's last line counts
// (the run appends a pupil's line after each step) and only the steps it
// names are taken back, from the values it journalled;
// a line with fewer than 13 fields makes the whole log count as damaged and
// nothing changes; a last line without its line end (a run cut off while
// writing it) is left out and named in the run log.

#include "core/state.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungsjournal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Schuelerbericht;

// ---------------------------------------------------------------- steps of an undo
// The steps of one pupil, shared with the undo of the comparison.

// Where the account step differs.
struct KontoZurueckArt {
    bool verschieben = true;   // the account back into OUAlt
    bool pfadAusZiel = false;  // the new ADsPath from OUAlt, not a search by login
    bool attribute = true;     // description and department
    bool deaktivieren = false; // set the disabled bit, with its log line
    bool aktivieren = false;   // clear the disabled bit
    bool gruppe = true;        // into the old class group, out of the new one
    QString praefix;           // class-group prefix
    // Description and department before the run, when it journalled them:
    // the old text (without an earlier undo's note) comes back with this
    // undo's note, the department as it was; an empty one gives KlasseAlt.
    std::optional<QString> beschreibung, abteilung;
};
// The account back; the row's message ("OK", "Fehler bei der
// Rückversetzung!", empty when not moved).
QString SchuelerKontoZurueck(PlanEintrag& e, const KontoZurueckArt& art, Schuelerbericht& b);

// Where the folder steps differ.
struct OrdnerZurueckArt {
    bool ordner = true;   // the folder goes back (HomeNeu -> HomeAlt)
    bool freigabe = true; // the home share and HomeDirectory by the share option
    // A HomeAlt empty or no UNC path: the folder goes back, share and path
    // stay, with a log line.
    bool lokalNurOrdner = false;
    // Why a folder must not be moved (empty: it may); none: every folder may.
    std::function<QString(const QString&)> sperre;
};
// The home folder back beside HomeAlt, then share and HomeDirectory; a
// folder that cannot go back leaves share and path as the run left them, on
// the data (a counted error with its line). Left for the comparison's lines
// without a folder journal only: the promotion's undo reads every line into
// the journal's terms (VersetzungAltzeileJournal) and takes the one step.
void SchuelerHomeZurueck(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                         const OrdnerZurueckArt& art = {});
// The profile and its version folders back beside ProfilAlt; ProfilePath.
void SchuelerProfilZurueck(PlanEintrag& e, Schuelerbericht& b, const OrdnerZurueckArt& art = {});

// A line of an older undo log (plan columns only) in the journal's terms:
// what a run of that format did, by the undo's settings and the account as
// it stands (its class groups, its share-root home path), so that it goes
// through the same undo steps and guards as a journalled line.
Versetzungsjournal VersetzungAltzeileJournal(const PlanEintrag& e, const VersetzungEinstellungen& s);

// The undo behind the menu entry "&Letzte Versetzung rückgängig machen".
// Each record's account is acted on only when the directory proves it the
// run's (its GUID, its class OUs below the run's roots, not protected); an
// undo already done is said, not repeated.
void VersetzungRueckgaengig();
