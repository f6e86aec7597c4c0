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

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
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
    // Description and department only while the description still shows
    // the note of the run begun at one of `laufstarts` (the run and the
    // runs it continued; any time when empty); a text the administrator
    // typed after the run stays, and `hinweis` (when given) gets the row's
    // note.
    bool nurMitVermerk = false;
    QList<QDateTime> laufstarts;
    QString* hinweis = nullptr;
    // The run journalled the attribute step as begun only (it ended in
    // between): without the run's note the step was not made, and nothing
    // of the account's values is touched or said.
    bool attributeVielleicht = false;
    // The undo's note in the description: only on an account the run moved;
    // one whose values alone it changed gets its old description back as it was.
    bool vermerk = true;
};
// The description an undo writes back: `vorher` (the text before the run)
// as it was when the run did not move the account (`versetzt` false);
// otherwise without an earlier undo's note (the class it is back in when
// empty) and with this undo's note.
QString RueckgaengigBeschreibungZurueck(const QString& vorher, const PlanEintrag& e, bool versetzt);
// The account back; the row's message ("OK", "Fehler bei der
// Rückversetzung!", empty when not moved).
QString SchuelerKontoZurueck(PlanEintrag& e, const KontoZurueckArt& art, Schuelerbericht& b);

// A line of an older undo log (plan columns only) in the journal's terms:
// what a run of that format did, by the undo's settings and the account as
// it stands (its class groups, its share-root home path), so that it goes
// through the same undo steps and guards as a journalled line.
Versetzungsjournal VersetzungAltzeileJournal(const PlanEintrag& e, const VersetzungEinstellungen& s);
// Its folder part alone (home, shares, home path, profile, profile path),
// shared with the comparison's undo for its lines without the folder journal.
Versetzungsjournal VersetzungAltzeileOrdner(const PlanEintrag& e, const VersetzungEinstellungen& s);

// The undo behind the menu entry "&Letzte Versetzung rückgängig machen".
// Each record's account is acted on only when the directory proves it the
// run's (its GUID, its class OUs below the run's roots, not protected); an
// undo already done is said, not repeated.
void VersetzungRueckgaengig();
