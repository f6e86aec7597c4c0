#pragma once
// The promotion run: the frame (confirmation, start block, the phases, one
// pass per pupil with its result row and the cancel question, the end block),
// the run log, the undo log, and the steps of one pupil's account that the
// class move reuses: the OU move, description and department, disabling and
// enabling, and the class-group swap.
//
// The undo log is a journal written while the run goes: before the first
// pupil it becomes its header, each pupil's line (record number, the steps
// done, the values they replaced) is appended before each group of steps
// (the steps begun, write-ahead) and after it (their outcome), so a run cut
// off by a crash leaves what it did or may have done; the end rewrites it whole, every plan
// record with its journal. A run that changed nothing puts the undo log of
// the run before back in its place (Vorgaengerlog).

#include "core/klassengruppenpraefix.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungsjournal.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;

// ---------------------------------------------------------------- class groups

// The class-group settings read from the configuration (entries 140 to 145).
struct KlassengruppenEinstellung {
    QString praefix;          // name prefix of a pupil's class group
    bool inKlassenOU = false; // class groups live in their class OU
    QString container;        // ADsPath of their container otherwise
    QString importContainer;  // where the import put them, when no container is set
    bool importInKlassenOU = false; // or: each in its own class OU
    QStringList angelegt;     // the class groups a run made
    QStringList nichtVersetzt; // the class groups whose move was refused
    // The run's school-year roots: with them set, a class group is moved or
    // joined only where the run's class groups live (KlassengruppenortVerweigert);
    // a group of the same name elsewhere is refused.
    QStringList wurzeln;
    // The class groups the run found, each by its name once: each later
    // pupil's change is made where it was found (a group moved or another at
    // that place is looked up by name again).
    Laufgruppen gefunden;
};
// At the start of a run: the prefix of KlassengruppenPraefix, starting from
// the text of entry 144.
KlassengruppenEinstellung KlassengruppenLesen();
// The prefix: KlassengruppenPraefix (core/klassengruppenpraefix.h).
// True when the configuration entry reads as a set flag ("Wahr", "True", a number other than 0).
bool KonfigurationsFlag(int eintrag);

// A group that no class may be: KlassengruppeVerweigert (directory/privilegien.h)
// gives a reason, which goes to `grund`.
bool GeschuetzteGruppe(const QString& name, QString* grund = nullptr);

// ---------------------------------------------------------------- one pupil

// Where a move may take accounts from and put them: the roots the accounts
// come from and the roots their new class OUs lie in (ADsPaths or DNs). With
// `wurzelAlsKlasse` a root that is an ordinary OU counts as a class OU itself
// (the comparison reads pupils from it and may use it as its target).
// The promotion's roots (ADsPaths, as typed): the planning window's while it
// is loaded, otherwise those its saved state names; empty when neither does.
struct Versetzungswurzeln {
    QString alt, neu;
};
Versetzungswurzeln VersetzungsWurzeln();

struct Versetzungsrahmen {
    QStringList quellen, ziele;
    bool wurzelAlsKlasse = false;
};

// The account guard of every move of a pupil (the promotion run, the
// comparison's moves, the move of one chosen user), the same as their undos
// use: empty when the move may act on the account at `konto` (ADsPath) and
// put it into `ziel` (ADsPath of an OU). The account must be a user account,
// lie in a class OU of a source root (every container between the root and
// the account IstKlassenOU) and not be protected (GeschuetztesObjekt:
// well-known, adminCount, privileged or nested into a privileged group); the
// target must be a class OU of a target root. Otherwise the reason for the
// pupil's row.
QString KontoVersetzenVerweigert(const QString& konto, const QString& ziel, const Versetzungsrahmen& r);

// Where a step reports: the run log, the progress label, the error count and
// the message of the pupil's row.
class SchuelerRestkopien;
class Freigabenstand;

struct Schuelerbericht {
    std::function<void(const QString&)> log;  // one run-log line
    std::function<void(const QString&)> info; // the progress label
    // A directory step that failed (a bind, a read, a write or a save); the
    // run passes over it, the class move shows it.
    std::function<void(const AdsFehler&)> schrittFehler;
    int fehler = 0;
    QString meldung;
    QString kontoFehler; // why the account did not move
    // The promotion run's journal of the pupil: a completed step is marked
    // and the pupil's line written at once (journalSchreiben); none outside
    // the run. journalGeschrieben: whether every line so far was written.
    Versetzungsjournal* journal = nullptr;
    std::function<void()> journalSchreiben;
    std::function<bool()> journalGeschrieben;
    // The pupil's line as an outcome that may wait: it goes with the next
    // line written (the next step's intent, the pupil's last line) in one
    // write. None: written at once (journalSchreiben).
    std::function<void()> journalVormerken;
    // The steps the pupil's line in the file names already, begun or done
    // (none: every intent is written).
    std::function<unsigned()> journalAngesagt;
    // The pupil's line written now, with the lines that wait (none: as
    // journalSchreiben).
    std::function<void()> journalNachholen;
    // The half copies the run before left that the run retries (none outside a run).
    SchuelerRestkopien* restkopien = nullptr;
    // The run finishes what the last run left of this pupil (that run moved
    // and marked the account; SchuelerFertigstellenBeginnen sets it). The
    // comparison's step then takes no account step but the class-group
    // change (SchuelerKlassengruppeFolgen) and the folders, announced in
    // the pupil's line, which is written at once; the home step moves on
    // from a home the last run moved already while the path still names
    // the old folder; a class folder that run made gets its rights again;
    // SchuelerFertigstellenPruefen names what is still left.
    bool fertigstellen = false;
    // The folder steps only read: each puts the intents of its changes
    // (their values, the steps begun) into the journal and stops before its
    // first change, so that the run can write them with the account's
    // intent. Its errors are those of a report of its own, never counted.
    bool nurAnsagen = false;
    // The pupil's listing of the file servers' shares, which its steps go
    // by and keep up to date with their own share changes (none: each step
    // lists for itself).
    Freigabenstand* freigaben = nullptr;

    // A step done. One that was announced (vorhaben) is only marked: the
    // outcome line (ausgang) writes it with the others of its group.
    void erledigt(unsigned schritt) const
    {
        if (!journal)
            return;
        const bool angekuendigt = (journal->begonnen & schritt) == schritt && schritt != 0;
        journal->setzen(schritt);
        if (!angekuendigt && journalSchreiben)
            journalSchreiben();
    }
    // A step's outcome: marked, its line waits for the next write (the next
    // change is announced by one). Only for a step made or refused, never
    // before a change that no line announces.
    void ergebnis(unsigned schritt) const
    {
        if (!journal)
            return;
        const bool angekuendigt = (journal->begonnen & schritt) == schritt && schritt != 0;
        journal->setzen(schritt);
        if (!angekuendigt)
            vormerkenOderSchreiben();
    }
    // The pupil's line as it stands, in the file before the next change
    // whether it announces one or not.
    void nachholen() const
    {
        if (!journal)
            return;
        if (journalNachholen)
            journalNachholen();
        else if (journalSchreiben)
            journalSchreiben();
    }
    void vormerkenOderSchreiben() const
    {
        if (journalVormerken)
            journalVormerken();
        else if (journalSchreiben)
            journalSchreiben();
    }
    // Whether a line of the journal could not be written: then nothing
    // more may change.
    bool journalGestoert() const { return journalGeschrieben && !journalGeschrieben(); }
    // Write-ahead: the steps about to be made go into the pupil's line
    // before the first of them is made. False when the line could not be
    // written: then none of them may be made.
    bool vorhaben(unsigned schritte) const
    {
        if (!journal || schritte == 0)
            return true;
        journal->mitSchritten = true;
        journal->begonnen |= schritte;
        // Announced with its values by an earlier intent in the file: the
        // line may wait.
        if (journalAngesagt && (journalAngesagt() & schritte) == schritte)
            vormerkenOderSchreiben();
        else if (journalSchreiben)
            journalSchreiben();
        return !journalGeschrieben || journalGeschrieben();
    }
    // The outcome of the steps announced: those made are marked done, the
    // others no longer begun; one line for all of them, which may wait for
    // the next write (journalVormerken).
    void ausgang() const
    {
        if (!journal || journal->begonnen == 0)
            return;
        journal->begonnen = 0;
        vormerkenOderSchreiben();
    }
    void wert(const QString& name, const QString& w) const
    {
        if (journal) {
            journal->mitSchritten = true;
            journal->werte.insert(name, w);
        }
    }

    // A step reports through these; a report without a receiver is dropped.
    void protokollZeile(const QString& t) const
    {
        if (log)
            log(t);
    }
    void fortschritt(const QString& t) const
    {
        if (info)
            info(t);
    }
    // Hands the object's pending error, if any, to schrittFehler and clears
    // it; an attribute that is merely not set is no error.
    void schrittPruefen(AdsObjekt& o) const;
};

// The changes of the account step, each reported once it is done.
enum class Kontoschritt { Versetzt, Attribute, Kontostatus, Gruppe };

// Where the runs that share the account step differ.
struct KontoschrittArt {
    // The new ADsPath is the target container with the account's relative
    // name, not a search by login (which may find another account or ask).
    bool pfadAusZiel = false;
    // The prefix is taken as given, not worked out from the configuration.
    bool praefixFest = false;
    std::function<void(Kontoschritt)> erledigt;
    // Write-ahead: the steps the account step is about to make, journalled
    // before the first of them (after the values they replace were read).
    // False when the journal could not be written: nothing is changed.
    std::function<bool(const QList<Kontoschritt>&)> vorhaben;
    // The run's start by the domain controller's clock: the note in the
    // description carries it as the run's mark (invalid: the time now).
    QDateTime laufstart;
    // Whether the new class group (its ADsPath) lies where the run's class
    // groups live: the reason when not, and the pupil does not join it.
    // None: the group of that name wherever it is.
    std::function<QString(const QString& gruppe)> gruppenort;
    // The run's class groups, found once for all its pupils; the changes are
    // made where they were found (none: found for this pupil).
    Laufgruppen* gruppen = nullptr;
    // Called before a class-group change at another group of that name than
    // the one the run found before (replaced meanwhile): its journal. False
    // stops the change.
    Laufgruppen::Umzug gruppeUmgezogen;
    // After each class-group change that went through (or held already):
    // `rein` for the new group joined, false for the old one left.
    std::function<void(bool rein)> gruppeGewechselt;
    // Whether the pupil leaves the old class group: false when it was no
    // member as its intent was written (no line announces a removal then).
    bool gruppeVerlassen = true;
    // A run that finishes the last run's pupil: the class groups that run's
    // line names by GUID (empty: a line without one, the group of the name).
    // Each change is made at the group of that GUID wherever it is now and
    // whatever its name, never at another one, and only while the guard of
    // the forward run accepts it (KlassengruppeDerGuidLesen with `gruppenort`,
    // for the group left with `gruppenortAlt`: where the run's class groups
    // live or a container of the domain, where the old ones stay).
    QString gruppeAltGuid, gruppeNeuGuid;
    std::function<QString(const QString& gruppe)> gruppenortAlt;
};

// A class group the last run's line names by `guid`, as a run that finishes
// that run's pupil finds it: the group of that GUID wherever it is now and
// whatever its account name (`name`, `pfad` as they are now), bound in
// `objekt`. `grund`: why the run may not change it, by the guard of the
// forward run, one rule for the group joined and the one left: the class
// group rule (a group, not protected or privileged) and the place rule `ort`;
// or why it cannot be read. Unbound with no reason: there is no such group.
struct KlassengruppeDerGuid {
    AdsObjekt objekt;
    QString name, pfad, grund;
};
KlassengruppeDerGuid KlassengruppeDerGuidLesen(const QString& guid, const Laufgruppen::Ortsregel& ort = {});

// The note a move writes behind the new class in the description: when
// ("dd.MM.yyyy HH:mm:ss" in this computer's time), from which class into
// which. A run writes its start into it, so that its undo finds the
// accounts the run itself changed.
QString VersetzungVermerk(const QDateTime& zeit, const QString& klasseAlt, const QString& klasseNeu);

// The end of the line of a refused or failed class-group addition, after
// "... nicht in Gruppe <name>": the class group rule's reason, the place
// rule's, or the failure.
QString KlassengruppeAufnahmeFehler(const Laufgruppen::Ergebnis& r);

// A pupil whose new class group the run could not move into place counts
// that refusal in the pupil's row.
void KlassengruppeNichtVersetztZaehlen(const PlanEintrag& e, const QString& gruppe,
                                       const QStringList& nichtVersetzt, Schuelerbericht& b);
// Moves the pupil's account into OUNeu and sets ADsPath and Status
// ("versetzt") on success; writes description and department; disables a
// leaver into "AUS", enables one back from "AUS" (one who stays in "AUS"
// stays disabled). The class group is part of the step for every caller:
// once the account moved, the pupil joins the new class group and then
// leaves the old one; a refused change (a protected or missing group, a
// failed add or removal) is an error of the pupil (SchuelerFehler), and
// after a refused addition the old group stays.
// `nachVerschieben` runs right after a successful move. `praefix` is the
// class-group prefix, worked out again here unless `art` fixes it. Before the
// first change the steps it is about to make go to `art.vorhaben`
// (write-ahead); when that cannot journal them, nothing changes and the
// pupil's row names the journal.
void SchuelerKontoVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, QString& praefix,
                            Schuelerbericht& b, const std::function<void()>& nachVerschieben = {},
                            const KontoschrittArt& art = {});

// The class-group part of SchuelerKontoVersetzen, for an account in its new
// class OU (moved now, or by the run a run finishes): the pupil joins the
// new class group (praefix + KlasseNeu) and then leaves the old one, with
// `art`'s groups, place rule and journal; a membership that holds already
// counts as made. Its intent must be journalled before (art.vorhaben).
void SchuelerKlassengruppeFolgen(const PlanEintrag& e, const QString& praefix, Schuelerbericht& b,
                                 const KontoschrittArt& art = {});

// Whether the record's account (its ADsPath, carrying its login) lies in
// the record's new class OU already, which differs from the old one: a
// promotion made twice finds nothing to do for it.
bool KontoSchonImZiel(const PlanEintrag& e);

// ---------------------------------------------------------------- undo log

// The undo file of the run before, kept aside while a run writes its own:
// a run that changed nothing gives it back, so a run made twice leaves the
// undo of the run that did the work. The file moves aside by a rename
// beside it (".vorher"), so until the end the undo file in place is always
// the journal of the run that is working: a run cut off by a crash leaves
// what it did.
class Vorgaengerlog {
public:
    // Moves the undo file at `pfad` aside, over one an earlier run left
    // there. When there is none, one left aside stays (it is still the
    // undo of the last run that changed something); so it does when the
    // file in place names no change (`nenntAenderung` of its bytes is
    // false: a run cut off before it changed anything), which is then
    // removed. What is not a plain file stays where it is, for the writer
    // to refuse. False when the file cannot be moved: the run must not start.
    bool beiseitelegen(const QString& pfad, const std::function<bool(const QByteArray&)>& nenntAenderung);
    // Before the new journal could be written: the file goes back.
    void zuruecklegen();
    // The run ended. It changed nothing: the file kept aside goes back in
    // place (true when it did). It changed something: the file kept aside
    // is removed.
    bool abschliessen(bool geaendert);

private:
    QString m_pfad;
    bool m_beiseite = false; // a file lies aside for this run
};

// Whether a journal of the promotion's file names a change: a step done, or
// a class OU, class group or folder made or moved, rights set on an exchange
// folder (marked with a value).
bool VersetzungsjournalGeaendert(const Versetzungsjournal& j);
// Whether the promotion's undo file (its bytes) names a change: a journal
// that does, or a line of an older run whose status says "versetzt".
bool VersetzungslogGeaendert(const QByteArray& inhalt);

// The promotion's undo file with the run's record (Laufjournaldatei): each
// write updates the record first.
class Rueckgaengiglog {
public:
    // Makes the run's record (continuing the record `fortsetzung`, when
    // given) and replaces the file with the header; the encoding is chosen
    // for the whole plan. False when the record or the file cannot be
    // written (fehler() says why): the run must not start.
    bool beginnen(const QString& pfad, const QList<PlanEintrag>& plan, const QString& fortsetzung = {});
    // The first write that failed (Laufjournaldatei::fehler), else the last reason.
    QString fehler() const { return m_datei.fehler().isEmpty() ? m_fehler : m_datei.fehler(); }
    // The run's start by the domain controller's clock: its record's.
    QDateTime start() const { return m_datei.start(); }
    const Laufakte& akte() const { return m_datei.akte(); }
    // The run ended: fertig, abgebrochen or leer (it changed nothing).
    bool zustandSetzen(Laufzustand z);
    // Whether a line can still be appended (fehler() says why not).
    bool bereit();
    // Appends the record's journal line (number, steps, values) and flushes it.
    bool anhaengen(int nummer, const PlanEintrag& e);
    // The record's line as an outcome that may wait for the next write (Laufjournaldatei::vormerken).
    void vormerken(int nummer, const PlanEintrag& e);
    // The record's line before a change: written when it announces what the
    // file's line does not (VersetzungsjournalKuendigtAn), else it waits.
    bool ankuendigen(int nummer, const PlanEintrag& e);
    // The steps the file's line of record `nummer` names, begun or done.
    unsigned angesagt(int nummer) const
    {
        const Versetzungsjournal j = geschrieben(nummer).value_or(Versetzungsjournal{});
        return j.schritte | j.begonnen;
    }
    // Rewrites the file whole: every plan record, each with its journal (a
    // planned record the run did nothing to with its empty list of steps).
    bool abschliessen(const QList<PlanEintrag>& plan);
    // Whether the run journalled any change (VersetzungsjournalGeaendert).
    bool geaendert() const;
    // The journal of record `nummer` (1 to PlanAnzahl).
    Versetzungsjournal& journal(int nummer) { return m_journal[nummer]; }
    // The run's own journal (the class groups it made or moved before the
    // pupils) and its line.
    Versetzungsjournal& lauf() { return m_lauf; }
    bool laufAnhaengen();
    void laufVormerken();

private:
    bool zeileAnhaengen(const QString& zeile, int nummer);
    QByteArray kodiert(const QString& zeile) const;
    // Record `nummer`'s line as the file holds it (the file's own view, read
    // back from its bytes); none when the file holds none.
    std::optional<Versetzungsjournal> geschrieben(int nummer) const;

    Laufjournaldatei m_datei;
    QString m_fehler;
    bool m_utf8 = false;
    QHash<int, Versetzungsjournal> m_journal;
    Versetzungsjournal m_lauf;
};

// ---------------------------------------------------------------- the run

// True while a promotion run or its undo works; nothing else of the
// promotion starts meanwhile.
bool VersetzungLaeuft();
void VersetzungLaeuftSetzen(bool laeuft);

// The run behind the details window's run button.
void VersetzungAusfuehren();

// Points of a run that a test may stop at: after a pupil's account moved,
// after a pupil's row was written.
enum class Versetzungspunkt { KontoVersetzt, ZeileGeschrieben };
void VersetzungBeobachterSetzen(std::function<void(Versetzungspunkt, int schueler)> beobachter);

// The file name of the current run log (set by the run and by its undo).
QString& ProtokollDateiname();

// The date and time of the run's texts ("dd.MM.yyyy HH:mm:ss").
QString VersetzungZeittext(const QDateTime& zeit);
// The 55 "#" that open and close the blocks of a run log.
QString VersetzungLogRahmen();
// The pupils one run or its undo took up, each counted once by what became
// of its account. A pupil whose account moved (or went back) but whose
// folder or share failed counts as moved (back), and among those with
// errors as well. A run counts in the first six parts, its undo in the
// others, in `verweigert` and (the comparison's) in `unveraendert`.
struct Laufzaehlung {
    int versetzt = 0;      // the account moved
    int neu = 0;           // the account was made (a new pupil)
    int unveraendert = 0;  // already in its class OU (the comparison's undo: the same class)
    int verweigert = 0;    // refused by the account guard (of the run or of the undo)
    int nichtVersetzt = 0; // the account did not move (a failed step)
    int nichtAngelegt = 0; // a new pupil whose account was not made
    int zurueck = 0;       // the undo: the account is back in its old class OU
    int geloescht = 0;     // the undo: a new pupil's account deleted
    int uebergangen = 0;   // the undo: the run did not move the account (nothing to take back)
    int nichtZurueck = 0;  // the undo: the account stays where the run put it (a failed step)
    int nichtGeloescht = 0; // the undo: a new pupil's account not deleted
    // The undo: the run ended after journalling the account's move and
    // before making it (neither error nor done).
    int nichtErreicht = 0;
    // The run or undo stopped before the pupil (by the user, or halted: its
    // domain controller or its record gone): never tried, left as it was.
    int ausstehend = 0;
    int fehlerhaft = 0;     // rows with errors, of all the above
    // The run or undo stopped before its end: its headline says so, not
    // that its pupils were moved; `abbruch`: the user stopped it.
    bool angehalten = false;
    bool abbruch = false;

    // Every pupil the run or undo took up: the run's rows, the run log's
    // "Useranzahl", the undo's question, the undo's title and closing message.
    int anzahl() const
    {
        return versetzt + neu + unveraendert + verweigert + nichtVersetzt + nichtAngelegt + zurueck +
               geloescht + uebergangen + nichtZurueck + nichtGeloescht + nichtErreicht + ausstehend;
    }
    // Those of them it came to.
    int bearbeitet() const { return anzahl() - ausstehend; }
    // The parts of a run besides the moved ones that are not 0 ("22 neu
    // angelegt, 6 unverändert (bereits in der Klassen-OU)"), the moved ones
    // first when `mitVersetzt`; empty when every pupil moved.
    QString teile(bool mitVersetzt) const;
};
// Whether the domain controller of `adsPfad` (its server; the default one
// without) no longer answers, with its error in `fehler`: a run halts then,
// as nothing more it does could be journalled or undone.
bool LaufVerzeichnisWeg(const QString& adsPfad, QString* fehler = nullptr);
// The row of an undo whose run ended after journalling the account's move
// and before making it: neither an error nor "OK".
inline const QString VersetzungNichtErreicht =
    QStringLiteral("Nicht erreicht - der Lauf endete vor der Versetzung");
// A run or undo stopped before its place `ab` (`abbruch`: by the user, else
// halted): each place from there to `bis` that `offen` names as still to do
// counts as not reached, once.
void LaufzaehlungAnhalten(Laufzaehlung& z, int ab, int bis, const std::function<bool(int)>& offen,
                          bool abbruch);
// Where the comparison, the promotion and their undos word their count.
enum class Laufwort { Abgleich, Versetzung, AbgleichRueckgaengig, VersetzungRueckgaengig };
// The count of a run or undo as its title names it: "92 User wurden
// abgeglichen bzw. versetzt, davon 64 versetzt, 22 neu angelegt", "22 User
// wurden versetzt, davon 20 versetzt, 2 nicht versetzt (verweigert)", "22
// User zurückversetzt, davon 21 zurückversetzt, 1 nicht zurückversetzt",
// "22 User abgeglichen"; the parts only when not every pupil moved (back).
QString Laufzaehlungstext(const Laufzaehlung& z, Laufwort wort);
// The result window's title at the end of a run or undo: its count, after
// "Fertig! " when it went to its end, after "Abbruch! " when the user
// stopped it; a run's ends in "...", an undo's in "!".
QString Laufschlusstitel(const Laufzaehlung& z, Laufwort wort);
// The lines of the closing message that count (without the total time and
// the failures): the count with its parts on the next line, for the
// comparison's undo a line for each part.
QStringList Laufzaehlungszeilen(const Laufzaehlung& z, Laufwort wort);
// The end of a run or undo by its count: the closing message (the total
// time, the count's lines, then the pupils with errors and `weitere`,
// failures outside the pupils' rows, with their reasons) and the closing
// block of the run log (`beendet` + duration) with the same count as
// "Useranzahl".
void VersetzungEndblock(const std::function<void(const QString&)>& log, const QDateTime& start,
                        const Laufzaehlung& z, Laufwort wort, const QString& beendet,
                        const QStringList& weitere = {});

// The closing messages' lines of failures: "\r\n" + the number of pupils
// with errors + " User mit Fehlern!", then the failures outside the rows
// with their count and reasons; empty when there are none.
QString VersetzungFehlerzeile(int fehlerhaft, const QStringList& weitere = {});
// The rows with errors (image 2) among the last `letzte` rows of a result list.
int VersetzungFehlerhafteZeilen(const QTreeWidget* liste, int letzte);
