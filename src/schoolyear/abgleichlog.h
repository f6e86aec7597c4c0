#pragma once
// The comparison's undo file without widgets: the run writes it, the undo
// reads it. One line a record: the 14 plan columns, then the slot, the
// completed steps and the account's values before the run; a slot's last
// line wins. Lines of slot 0 name what the run made beside the pupils, the
// run itself (its roots and start) and an undo that took it back.

#include "core/state.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// "angelegt,versetzt,..." in the order above; and back.
QString AbgleichSchritteText(unsigned schritte);
unsigned AbgleichSchritteAusText(const QString& text);

// The account's values before the run, by attribute name ("description",
// "department", "homeDirectory", "profilePath", "userAccountControl"), and
// those of the pupil's own home share (AbgleichFreigabeLesen).
using AbgleichAltwerte = QMap<QString, QString>;
// "name=value,..." with each value percent-encoded; and back.
QString AbgleichAltwerteText(const AbgleichAltwerte& werte);
AbgleichAltwerte AbgleichAltwerteAusText(const QString& text);

// Lines of slot 0 name what the run made or moved beside the pupils, for
// the undo to take back once it is empty again: the status says what, the
// ADsPath (a folder: HomeNeu) where it is, OUAlt where a moved group was.
extern const QString AbgleichOUAngelegt;     // "OU angelegt"
extern const QString AbgleichGruppeAngelegt; // "Gruppe angelegt"
extern const QString AbgleichGruppeVersetzt; // "Gruppe versetzt"
extern const QString AbgleichOrdnerAngelegt; // "Ordner angelegt"
// An exchange share: the ADsPath column holds "server|name|local folder".
extern const QString AbgleichFreigabeAngelegt; // "Freigabe angelegt"
// The rights set on an exchange folder: the ADsPath column holds the value
// TauschrechteZurueck reads ("server|local folder|SID=right before,...").
extern const QString AbgleichRechteGesetzt; // "Rechte gesetzt"
// Whether a slot-0 line's status names such an object.
bool AbgleichlogObjekt(const QString& status);
// The run's own line, right below the header: ADsPath the target root,
// OUAlt the source root, its start time under AbgleichAltStart.
extern const QString AbgleichLaufZeile; // "Lauf"
// The status of a new pupil's record whose account the run made.
extern const QString AbgleichNeuAngelegt; // "Neu angelegt"
// Appended by an undo that went through: when, under AbgleichAltAm.
extern const QString AbgleichAufgehoben; // "Aufgehoben"

// Names in the old values' column besides the account's attributes.
extern const QString AbgleichAltGuid;  // the object's GUID as the run found it ("objekt.guid")
extern const QString AbgleichAltStart; // the run's start, ISO 8601 UTC ("lauf.start")
// The run's line at its end: how many pupils it took up ("lauf.anzahl").
extern const QString AbgleichAltAnzahl;
// The run's line: the objectGUIDs of its target and source roots.
extern const QString AbgleichAltWurzelNeuGuid; // "wurzel.neu.guid"
extern const QString AbgleichAltWurzelAltGuid; // "wurzel.alt.guid"
extern const QString AbgleichAltAm;            // when the undo ran, ISO 8601 UTC ("aufgehoben.am")
// The class-group memberships the run changed: "name|GUID" of the group it
// took the pupil out of, and of the one it put the pupil into.
extern const QString AbgleichAltGruppeRaus; // "gruppe.raus"
extern const QString AbgleichAltGruppeRein; // "gruppe.rein"
// The steps journalled before they were made whose outcome the run did not
// journal yet ("begonnen", steps as AbgleichSchritteText): maybe made.
extern const QString AbgleichAltBegonnen;

// The 14 columns of the undo file's header.
extern const QString AbgleichlogKopf;
// A record's line: the 14 columns (a value holding ";" or a double quote
// quoted as in CSV), the slot, the steps and, when known, the old values.
QString AbgleichlogZeile(const PlanEintrag& e, int slot, unsigned schritte, const AbgleichAltwerte& alt = {});

struct AbgleichlogSatz {
    PlanEintrag eintrag;
    int zeile = 0;          // line number of the line that counts
    bool journal = false;   // the line has the journal columns
    int slot = 0;           // with the journal: the plan slot
    QSet<QString> schritte; // with the journal: the completed steps by name
    QStringList unbekannt;  // step names this undo does not know (skipped)
    // With the journal: the account's values before the run by attribute
    // name (empty for a line without them).
    QMap<QString, QString> alt;

    // Whether the run did the step: always for a line without the journal.
    bool erledigt(const QString& schritt) const { return !journal || schritte.contains(schritt); }
};

// A line of slot 0 naming an object: status, ADsPath or folder, OUAlt, and
// the object's GUID where the run journalled one. `begonnen`: written before
// the object was made (its DN only, AbgleichAltBegonnen in the old values);
// a later line of the same status and path is the outcome and replaces it.
// One left without its outcome is maybe made.
struct AbgleichlogObjektzeile {
    PlanEintrag eintrag;
    QString guid;
    bool begonnen = false;
};
// Whether two slot-0 lines name the same object (status and path).
bool AbgleichlogGleichesObjekt(const AbgleichlogObjektzeile& a, const AbgleichlogObjektzeile& b);
// Adds a slot-0 line to `objekte`: an outcome replaces the begun line of
// its object.
void AbgleichlogObjektEintragen(QList<AbgleichlogObjektzeile>& objekte, const AbgleichlogObjektzeile& o);

struct AbgleichlogDaten {
    QList<AbgleichlogSatz> saetze; // in the order of each slot's first line
    // The lines of slot 0: what the run made or moved beside the pupils, in
    // the order it did so.
    QList<AbgleichlogObjektzeile> objekte;
    // The run's line: its roots (target, source; ADsPaths) and start; empty
    // and invalid in a file without it.
    QStringList laufWurzeln;
    QStringList laufWurzelGuids; // parallel to laufWurzeln (empty: not journalled)
    // The run line's values (the class OUs it moved pupils into or out of,
    // with their GUIDs; merged: those of every run).
    AbgleichAltwerte laufWerte;
    QDateTime laufStart;
    // The run's count of the pupils it took up; -1 when its line names none
    // (an older run, one cut off, runs merged).
    int laufAnzahl = -1;
    // The starts of the later runs merged in (a run cut off and run again).
    QList<QDateTime> spaetereStarts;
    // When an undo took the run back (invalid: not yet).
    QDateTime aufgehoben;
    int beschaedigteZeile = 0; // the first damaged line, 0 when none
    QString grund;             // what is wrong with it
    bool abgerissen = false;   // the last line had no line end: left out
    QString abgerisseneZeile;
};

// The records of the undo file's bytes (UTF-8 with its mark, else Windows-1252).
AbgleichlogDaten AbgleichlogLesen(const QByteArray& inhalt);
// A run cut off and run again is undone as one: the later run's file
// (`spaeter`) merged into the earlier one's (`frueher`). A pupil's line of
// the later run without a step leaves the earlier one's; otherwise the steps
// are united and the values the earlier run recorded as before the run win,
// as do its class columns before the run. The objects of both; the earlier
// run's roots and start.
void AbgleichlogZusammenfuehren(AbgleichlogDaten& frueher, const AbgleichlogDaten& spaeter);
// Whether the undo file (its bytes) names a change: a line with a step, a
// line without the journal (an older run), an object the run made or moved,
// or an undo that took it back; a damaged file counts as one that does.
bool AbgleichlogGeaendert(const QByteArray& inhalt);
