#pragma once
// The comparison run: the frame behind "Abgleich beginnen" of the plan
// preview. After the confirmation it opens its run log and result window,
// creates the planned class containers, the class OUs, class groups and class
// exchange folders, hands the new pupils to the creating step, walks the
// planned pupils with the moving step, and ends with the totals and the undo
// file. The creating and the moving step are set from outside
// (AbgleichlaufSchritteSetzen); the frame owns the loop, the cancel, the
// result rows and the journal.
//
// The undo file is a journal: right after the confirmation it becomes its
// header (no file, no run); every change the undo must take back appends
// the record's line at once (a step calls erledigt(); a line that cannot be
// appended stops the run); the end rewrites it whole with slots 1 to N plus
// every later slot with a completed step. Each line holds the 14 plan
// columns, then the slot, the completed steps and the account's values
// before the run (attributes the run may change, the class-group prefix and,
// under "ordner.", the journal of the pupil-folder step as the promotion
// writes it), which the undo's reader may ignore; a slot's later line
// replaces its earlier one. The line of a pupil the run changed carries the
// account's GUID, the line of a group or OU it made or moved the object's;
// the run's own line below the header names its roots and its start, so the
// undo can prove from the directory what the run did.

#include "core/state.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AbgleichNeuBegonnen;
class frmProtokollAbgleich;
class QTreeWidget;
class QTreeWidgetItem;

// The settings of the run as steps 3 and 4 of the wizard hold them.
struct AbgleichLaufEinstellungen {
    QString ouAlt, ouNeu;             // ADsPaths of source and target root
    bool organisationseinheit = true; // one OU per class below the target
    VersetzungEinstellungen ordner;   // leavers, groups, folders, rights, exchange folders
    // "gg_", "lg_", "Klasse" or "" by the prefix options.
    QString gruppenPraefix() const;
};

// Reads steps 3 and 4 (loading them hidden when they are not loaded).
AbgleichLaufEinstellungen AbgleichLaufEinstellungenLesen();

// Steps of one record that the undo must know of.
enum AbgleichSchritt : unsigned {
    AbgleichAngelegt = 1u << 0,
    AbgleichVersetzt = 1u << 1,
    AbgleichAttribute = 1u << 2,
    AbgleichKontostatus = 1u << 3,
    AbgleichGruppe = 1u << 4,
    AbgleichHome = 1u << 5,
    AbgleichFreigabe = 1u << 6,
    AbgleichProfil = 1u << 7,
    AbgleichRechte = 1u << 8,
    // A new pupil's profile version folders (ProfilNeu + ".V2" ...) made by
    // the run; "home" and "profil" name HomeNeu and ProfilNeu made by it,
    // "freigabe" the share in the account's HomeDirectory made by it. A
    // folder or share that was there before the run is never journalled.
    AbgleichProfilV2 = 1u << 9,
    AbgleichProfilV4 = 1u << 10,
    AbgleichProfilV5 = 1u << 11,
    AbgleichProfilV6 = 1u << 12,
};

// Logs/Abgleich/Log_Abgleich.txt below the program folder.
QString AbgleichlogPfad();

// The class groups of a run, each looked up once per run (the promotion's
// table, directory/gruppen.h).
using AbgleichKlassengruppen = Laufgruppen;

// The class groups of `namen` the account at `adsPath` is a member of:
// group name (lower case) -> "name|GUID". The membership is the account's
// own (its memberOf as the pupil's span reads it); the groups come from
// `gruppen`, a table of the run's.
using AbgleichGruppenstand = QMap<QString, QString>;
AbgleichGruppenstand AbgleichGruppenstandLesen(const QString& adsPath, const QStringList& namen,
                                               AbgleichKlassengruppen& gruppen);

class Abgleichlauf;

// How many pupils' intents the run writes ahead in one write (one record
// write) before it changes the first of them, when its move step changes
// accounts only: their outcomes go with the next group's intents.
constexpr int AbgleichAnsagegruppe = 8;

// Counts a record of the run in `z` by its status after the run: moved
// ("versetzt", also when a folder or share failed after the move), made
// ("Neu angelegt"), unchanged ("bearbeitet": already in its class OU), not
// moved or not made (still "verplant"). A record the run does not take up
// (no login or class, not planned, waiting for confirmation) is not
// counted. The run's closing count and its undo's question both count so.
void AbgleichZaehlen(const PlanEintrag& e, Laufzaehlung& z);

// The creating step (new pupils among slots 1 to anzahl()) and the moving
// step of one pupil (slot, its record in the shared plan, which the step
// changes in place; the log, progress, error count and the row's message go
// through the report). A step calls erledigt() after each change the undo
// must take back.
using AbgleichNeueSchueler = std::function<void(Abgleichlauf&)>;
using AbgleichSchuelerschritt = std::function<void(Abgleichlauf&, int slot, PlanEintrag&, Schuelerbericht&)>;
void AbgleichlaufSchritteSetzen(AbgleichNeueSchueler neu, AbgleichSchuelerschritt versetzen);
// Only the moving step, the creating one kept.
void AbgleichVerschiebeschrittSetzen(AbgleichSchuelerschritt versetzen);

class Abgleichlauf {
public:
    explicit Abgleichlauf(AbgleichLaufEinstellungen einstellungen);

    // The whole run; false when the confirmation was not given.
    bool ausfuehren();

    // For the steps.
    const AbgleichLaufEinstellungen& einstellungen() const { return m_s; }
    // The class groups whose move the run's group step could not make.
    const QStringList& gruppenNichtVersetzt() const { return m_gruppenNichtVersetzt; }
    QString logPfad() const { return m_logPfad; }
    void log(const QString& text) const;
    frmProtokollAbgleich& fenster() const;
    // The number of planned slots (1 to n) the steps work over; records
    // without login or class among them are passed over.
    int anzahl() const { return m_anzahl; }
    // Pupils taken up by the move loop so far.
    int verarbeitet() const { return m_verarbeitet; }
    QDateTime start() const { return m_start; }
    // The start by the directory's clock: journalled, and the mark the run
    // writes into the description of each account it moves or makes.
    QDateTime laufstart() const { return m_laufstart; }
    // The run's record in the directory (kind, state, digest of the undo file).
    const Laufakte& akte() const { return m_datei.akte(); }
    // Marks steps of the slot's record as done and appends its line to the
    // undo file at once. The record is read from the shared plan. False
    // when the line could not be appended: the run then stops after the
    // pupil it works on (journalGestoert()). While the run reads a pupil's
    // intent ahead, the first line is kept as that intent and nothing is
    // written (false), so that the step changes nothing.
    bool erledigt(int slot, unsigned schritte);
    // While set, erledigt() is an outcome: its line waits for the run's
    // next write (the next step's intent, at the latest the pupil's end).
    void ausgangVormerken(bool ja) { m_ausgang = ja; }
    // The outcome that waits, written now (at the pupil's end). False when
    // the line could not be written (journalGestoert()).
    bool ausgangSchreiben();
    // A class folder below the home or profile base that a step is about to
    // make ("ordner" on "server", or a path the file servers resolve),
    // journalled once as the run's own before it is made, so that the undo
    // of a run ended at any point removes it once empty again. False when
    // the journal could not be written: the folder is not made.
    bool klassenordnerVormerken(const QString& ordner, const QString& server = {});
    // Rights a step is about to set on a folder there before the run, as
    // the value OrdnerrechteVorherLesen gives: journalled as the run's
    // "Rechte gesetzt" line before they are set, so that the undo gives back
    // what stood before. False when the journal could not be written: the
    // rights are not set.
    bool rechteVormerken(const QString& wert);
    unsigned schritte(int slot) const { return m_schritte.value(slot); }
    // The account's values before any change of the slot's pupil; they go
    // with each of its later lines.
    void altwerteSetzen(int slot, const AbgleichAltwerte& werte) { m_alt.insert(slot, werte); }
    // The run's class groups, looked up once for all its pupils.
    std::shared_ptr<AbgleichKlassengruppen> klassengruppen();
    // Why the journal could not be written (empty while it can).
    const QString& journalGestoert() const { return m_journalFehler; }
    // Before a pupil: whether a line can still be appended to the journal
    // (else journalGestoert() says why and nothing more may change).
    bool journalBereit();
    // The creating step stopped by the user before the new pupil of `slot`:
    // the run ends after that step; that pupil and the new ones behind it
    // are not reached.
    void neuAbbrechen(int slot) { m_neuAbbruch = slot; }
    // The creating step halted before the new pupil of `slot` (the journal
    // could not be written): that pupil and the new ones behind it were
    // never tried.
    void neuAnhalten(int slot) { m_neuHalt = slot; }
    // The new pupils the last run began and left unfinished, read before
    // this run set that run's file aside (empty outside a run).
    const AbgleichNeuBegonnen& neuBegonnen() const;

private:
    void kopf();
    void klassenliste();
    void klassencontainer();
    // Reads ahead, into the read span open, what the class groups' step reads.
    void klassengruppenVorauslesen();
    // Writes the undo file whole; why it could not be (empty when it was).
    QString undoSchreiben(int bis);
    // A record's line with the account's GUID (read at its first step).
    QString zeile(int slot);
    QString laufzeile();
    // Collects the run-log lines of failures ("FEHLER! ...", without that
    // word) into `ziel` while it is set: the reasons of a pupil's row.
public:
    void fehlerSammeln(QStringList* ziel) { m_fehlerSammler = ziel; }

private:
    bool journalStopp(int slot);
    // The intent line the move step would write first for the pupil of
    // `slot` (its step run while m_vorschau is set; none when it would write
    // none or goes another way), the run's state and the plan left as they were.
    std::optional<QString> vorschauZeile(int slot);
    // Writes the intents of the next pupils to move from `ab` on (at most
    // AbgleichAnsagegruppe) in one write with the outcomes that wait. The
    // slots announced go to `angesagt`; the last slot looked at is returned.
    // A failed write sets journalGestoert(): none of them is changed.
    int gruppeAnsagen(int ab, QSet<int>& angesagt);
    // Journals an object of slot 0 at once.
    // `guid`: the object's GUID when it is not (yet) at `pfad`.
    void objekt(const QString& status, const QString& pfad, const QString& vorher = {},
                const QString& guid = {});
    // Write-ahead: an object (a class OU, a class group) about to be made at
    // `pfad`, journalled by its path before it is made; objekt() with its
    // GUID is the outcome. False when the line could not be written: the
    // object is not made.
    bool objektVorhaben(const QString& status, const QString& pfad);
    // Such an object was not made: the run's last file leaves its line out.
    void objektVerworfen(const QString& status, const QString& pfad);

    AbgleichLaufEinstellungen m_s;
    QDateTime m_start;
    QString m_logPfad;
    int m_anzahl = 0;
    int m_verarbeitet = 0;
    QHash<int, unsigned> m_schritte;
    QHash<int, AbgleichAltwerte> m_alt;
    QString m_journalFehler;
    QHash<int, QString> m_guid;              // the GUID of each slot's account
    AbgleichAltwerte m_klassenOUs;           // the class OUs of the moves, with their GUIDs
    AbgleichAltwerte m_wurzelGuids;          // the two roots' GUIDs, read once for the run's line
    QDateTime m_laufstart;                   // the start by the directory's clock
    Laufjournaldatei m_datei;                // the undo file with the run's record
    QList<AbgleichlogObjektzeile> m_objekte; // the lines of slot 0
    QStringList m_gruppenNichtVersetzt;      // class groups whose move was refused
    std::shared_ptr<AbgleichKlassengruppen> m_klassengruppen; // see klassengruppen()
    QStringList* m_fehlerSammler = nullptr;  // see fehlerSammeln()
    int m_gezaehlt = -1;                     // the run's closing count, once known
    int m_neuAbbruch = 0;                    // see neuAbbrechen(); 0 while not stopped
    int m_neuHalt = 0;                       // see neuAnhalten(); 0 while not halted
    std::shared_ptr<const AbgleichNeuBegonnen> m_neuBegonnen; // see neuBegonnen()
    bool m_ausgang = false;                  // see ausgangVormerken()
    bool m_objektWartet = false;             // objekt() lines wait for the pupil's line
    bool m_vorschau = false;                 // reading a pupil's intent ahead (vorschauZeile)
    std::optional<QString> m_vorschauZeile;  // the intent the step would write first
};

// The login-letter columns of the result list ("Vorname", "Nachname",
// "Passwort", "Klasse/Gruppe"), hidden behind the run's six; a row's values
// for them (a new pupil with its password). A row without them gets no letter.
void AbgleichBriefspaltenAnhaengen(QTreeWidget* liste);
void AbgleichBriefwerteSetzen(QTreeWidget* liste, QTreeWidgetItem* zeile, const QStringList& werte);
void AbgleichOhneBrief(QTreeWidgetItem* zeile);

// The run behind the preview's start button, with the settings of the wizard.
void AbgleichAusfuehren();
