#pragma once
// The promotion's undo log as a journal, without widgets. Each line holds
// the 14 plan columns (Part of the plan file format), then the record's
// number, the steps the run completed for it ("versetzt,attribute,...") and
// the values the undo needs, each as "name=value": the exact home and
// profile paths the account had, the server and local folders the run moved
// between, the class groups it changed. A record's later line replaces its
// earlier one. Lines of older runs (14 columns, or 15 with the number) carry
// no steps: for them every change of a "versetzt" record counts as done.

#include "core/state.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// The changes of one pupil that the undo must know of.
enum Versetzungsschritt : unsigned {
    VsVersetzt = 1u << 0,    // account moved into OUNeu
    VsAttribute = 1u << 1,   // description and department written
    VsDeaktiviert = 1u << 2, // disabled by the run
    VsAktiviert = 1u << 3,   // enabled by the run
    VsGruppeRaus = 1u << 4,  // left the old class group
    VsGruppeRein = 1u << 5,  // joined the new class group
    VsHome = 1u << 6,        // home folder moved
    VsFreigabeWeg = 1u << 7, // the pupil's old home share deleted
    VsFreigabe = 1u << 8,    // the pupil's home share made for the new folder
    VsHomepfad = 1u << 9,    // HomeDirectory written
    VsProfil = 1u << 10,     // profile folder moved
    VsProfilpfad = 1u << 11, // ProfilePath written
};
// "versetzt,attribute,..." in the order above; and back (unknown names are left out).
QString VersetzungsschritteText(unsigned schritte);
unsigned VersetzungsschritteAusText(const QString& text);

// Names of the values a line may carry.
namespace Journalwert {
inline const QString HomeVorher = QStringLiteral("homevorher");     // HomeDirectory before the run
inline const QString HomeServer = QStringLiteral("homeserver");     // server of the home folders
inline const QString HomeAlt = QStringLiteral("homealt");           // local folder before
inline const QString HomeNeu = QStringLiteral("homeneu");           // local folder after
inline const QString Freigabepfad = QStringLiteral("freigabe");     // "\\server\name" of the share made
inline const QString ProfilVorher = QStringLiteral("profilvorher"); // ProfilePath before the run
inline const QString ProfilServer = QStringLiteral("profilserver");
inline const QString ProfilAlt = QStringLiteral("profilalt");
inline const QString ProfilNeu = QStringLiteral("profilneu");
inline const QString GruppeAlt = QStringLiteral("gruppealt");                   // the old class group's name
inline const QString GruppeNeu = QStringLiteral("gruppeneu");                   // the new class group's name
// The objectGUIDs of those groups as the run found them: the undo acts on
// the groups that carry them (a line without them: on the groups of the names).
inline const QString GruppeAltGuid = QStringLiteral("gruppealt.guid");
inline const QString GruppeNeuGuid = QStringLiteral("gruppeneu.guid");
inline const QString Beschreibung = QStringLiteral("beschreibung");             // description before the run
inline const QString Abteilung = QStringLiteral("abteilung");                   // department before the run
inline const QString HomeLaufwerkVorher = QStringLiteral("homelaufwerkvorher"); // HomeDrive before the run
// The pupil's own share the run deleted ("\\server\name") and its local folder.
inline const QString FreigabeWeg = QStringLiteral("freigabeweg");
inline const QString FreigabeWegOrdner = QStringLiteral("freigabewegordner");
// The profile folders the run moved: "Profil" for the profile folder itself,
// the suffix for a version folder (".V2"), joined by "|".
inline const QString ProfilOrdner = QStringLiteral("profilordner");
// The class-group prefix of the run (the comparison).
inline const QString Gruppenpraefix = QStringLiteral("gruppenpraefix");
// The objectGUID of the account the line is about, read before the run
// changed it: the undo acts on the account only when it still carries it.
inline const QString Guid = QStringLiteral("guid");
// The run's own line: its start time (UTC, ISO) and its two school-year
// roots (DN) with their objectGUIDs.
inline const QString Laufstart = QStringLiteral("start");
inline const QString WurzelAlt = QStringLiteral("wurzel.alt");
inline const QString WurzelAltGuid = QStringLiteral("wurzel.alt.guid");
inline const QString WurzelNeu = QStringLiteral("wurzel.neu");
inline const QString WurzelNeuGuid = QStringLiteral("wurzel.neu.guid");
// The run's own line: how many pupils the run took up (its closing count).
inline const QString Laufanzahl = QStringLiteral("anzahl");
} // namespace Journalwert

// Key prefixes of the objectGUIDs of the class groups the run made or moved
// ("gruppe.guid.<name>") and of the class OUs the planning window made
// ("ou.guid.<n>", beside "ou.angelegt.<n>").
inline const QString GruppeGuidSchluessel = QStringLiteral("gruppe.guid.");
inline const QString OUGuidSchluessel = QStringLiteral("ou.guid.");
// When the directory made such an OU ("ou.zeit.<n>", UTC): the planning
// window makes them before the run starts.
inline const QString OUZeitSchluessel = QStringLiteral("ou.zeit.");

// What the journal holds of one record besides its plan columns.
struct Versetzungsjournal {
    bool mitSchritten = false; // the line names its steps (a run of this program wrote it)
    unsigned schritte = 0;
    // The steps the run journalled before making them and whose outcome it
    // did not journal yet: each may have been made or not (the run ended in
    // between). Written as the value VersetzungBegonnenSchluessel.
    unsigned begonnen = 0;
    QMap<QString, QString> werte;
    void setzen(unsigned schritt)
    {
        mitSchritten = true;
        schritte |= schritt;
    }
};

// Whether the line `jetzt` announces what the line in the file
// (`geschrieben`) does not: a step begun or done that the file names
// neither way, a value the file lacks or holds otherwise, or a step the
// file names as done that `jetzt` no longer names at all. Only such a line
// must be in the file before the next change; any other is an outcome that
// may wait for the next write.
bool VersetzungsjournalKuendigtAn(const Versetzungsjournal& jetzt, const Versetzungsjournal& geschrieben);

// The value of a line that names its steps begun ("versetzt,attribute,...").
inline const QString VersetzungBegonnenSchluessel = QStringLiteral("begonnen");

// Key prefix of a folder the run made ("ordner.angelegt.<art>" = server + "|"
// + local folder): a class folder, a version folder of a profile.
inline const QString KlassenordnerSchluessel = QStringLiteral("ordner.angelegt.");
// The pupil's own folders the run made (not moved) below that prefix:
// "home.ordner", "profil.ordner" and "profil" + a version suffix.
inline const QString HomeordnerAngelegt = QStringLiteral("home.ordner");
inline const QString ProfilordnerAngelegt = QStringLiteral("profil.ordner");
// Why a folder was not made: its line could not go into the run's journal.
inline const QString OrdnerJournalFehlt =
    QStringLiteral("das Journal des Laufs konnte nicht geschrieben werden");

// Key prefix of the run's own line for a class OU the planning window made
// ("ou.angelegt.<n>" = ADsPath).
inline const QString VersetzungOUAngelegtSchluessel = QStringLiteral("ou.angelegt.");

// The status of the run's own line (number 0): the class groups and folders
// the run made or moved outside a pupil's steps.
inline const QString VersetzungslaufStatus = QStringLiteral("Lauf");

// A record's journal line (without line end).
QString VersetzungsjournalZeile(const PlanEintrag& e, int nummer, const Versetzungsjournal& j);

struct Rueckgaengigdaten {
    QList<PlanEintrag> eintraege;
    QList<Versetzungsjournal> journal; // parallel to eintraege
    Versetzungsjournal lauf;           // the run's own line
    QList<QDateTime> spaetereStarts;   // the starts of the later runs merged in
    int beschaedigteZeile = 0;         // line number of the first damaged line, 0 when none
    bool abgerissen = false;           // the last line had no line end and was left out
    QString abgerisseneZeile;
};

// The journal of one line of the undo log (its text, without line end).
Versetzungsjournal VersetzungsjournalAusZeile(const QString& zeile);

// The records of the undo log's text (bytes as on disk): a record's last
// line counts; a line with fewer than 13 fields makes the whole log count as
// damaged (no records); a last line without its line end is left out and
// named; more than 10,000 records count as damage too.
Rueckgaengigdaten RueckgaengiglogLesen(const QByteArray& inhalt);
// A run cut off and run again is undone as one: the later run's file
// (`spaeter`) merged into the earlier one's (`frueher`). A pupil's line of
// the later run that names no step leaves the earlier one's; otherwise the
// steps are united and the values the earlier run recorded as before the
// run win, as do its class columns before the run. The run's own line: the
// earlier start and roots, the objects of both.
void RueckgaengigdatenZusammenfuehren(Rueckgaengigdaten& frueher, const Rueckgaengigdaten& spaeter);
