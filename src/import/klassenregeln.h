#pragma once
// The class rules of the user import's class step, without windows: the
// distinct classes of the import data, the class list of the run, the pupil
// count, the row marks at the finish, the group-name prefix and the test for
// a user container in which no OUs can be made. Rows are those of
// Modul.ImportDaten, counted from 1; `spalte` is the class column (from 1).

#include <QList>
#include <QString>
#include <QStringList>

// Entries of Modul.Klassenliste (index 1 to 150).
inline constexpr int KlassenlisteGroesse = 150;

// One entry of the class step's list: its text as in the data and its check.
struct Klasseneintrag {
    QString text;
    bool markiert = false;
};

// The text without any blank " ".
QString OhneLeerzeichen(const QString& text);

// The class text of row `zeile` (from 1); empty for a missing row or field.
QString KlasseDerZeile(int zeile, int spalte);

// The distinct class texts of rows 1 to anzahl in order of first appearance,
// compared exactly (case and blanks count); an empty text is a class too.
QStringList KlassenErmitteln(int spalte, int anzahl);

// Whether a class is checked when the list is loaded: all but "NEU" (new
// entrants) and "AUS" (leavers).
bool KlasseVorgewaehlt(const QString& klasse);

// The checked entries' texts in list order.
QStringList MarkierteKlassen(const QList<Klasseneintrag>& eintraege);

// Puts the checked classes without blanks into Modul.Klassenliste from index
// 1 (at most 150; the later entries keep their texts) and returns how many
// entries are checked.
int KlassenZaehlen(const QStringList& markiert);

// Recount: row r is chosen (Importieren) exactly when its class without
// blanks equals one of the checked classes without blanks, so each row counts
// once, also when two checked entries differ only in blanks. With at least one
// class checked every row's class text loses its blanks in the data, as the
// run matches the blank-free class list. A row repeating an earlier row in
// every field is not chosen. Returns the number of chosen rows.
int SchuelerZaehlen(const QStringList& markiert, int spalte, int anzahl);

// The finish's mark of each row 1 to anzahl (element r - 1): 1 when a checked
// entry has the row's class, 0 when only unchecked entries have it, -1 when
// no entry has it (the row keeps its mark). Classes are compared without
// blanks on both sides, because a recount has taken the blanks out of the data.
// A row repeating an earlier row in every field gets 0 where it would get 1.
QList<int> ZeilenmarkenBestimmen(const QList<Klasseneintrag>& eintraege, int spalte, int anzahl);
// The number of rows the finish of the class step leaves chosen for these
// entries: the rows it marks 1, and the rows it leaves alone that are chosen
// now. The count the class step shows, so that it agrees with the run's.
int SchuelerDerAuswahl(const QList<Klasseneintrag>& eintraege, int spalte, int anzahl);

// The classes the run creates: the checked entries trimmed and without
// blanks, in list order, each once.
QStringList KlassenlisteBilden(const QStringList& markiert);
// Empties Modul.Klassenliste and fills it from index 1; false (list
// untouched) when more than 150 classes are given.
bool KlassenlisteSetzen(const QStringList& klassen);

// The group-name prefix: "" (no prefix), "Klasse", or by group type "gg_"
// (global) or "lg_" (domain local). The options are tested in the order
// "Klasse", by type, no prefix; the last one chosen wins, none gives "".
QString GruppenPraefix(bool ohnePraefix, bool praefixKlasse, bool praefixTyp, bool global);

// True when the users go into a plain container, not an OU: the path begins
// with "LDAP://CN=" in any case.
bool ContainerOhneOUs(const QString& container);

// The count label: "<schueler> Schüler in <klassen> Klassen ausgewählt".
QString KlassenAusgabe(int schueler, int klassen);
