#pragma once
// The logon-script wizard's shared state and rules, without widgets: the table
// of script lines (section 0 to 10, line 1 to 1000), the script's
// header, the line a switched-off step leaves in its section, the order in
// which the file takes the lines, its encoding, and how a typed value enters
// a script line.
//
// Step n of the wizard fills section n - 1: 0 the header (step 1), 1 drive
// mappings, 2 printers, 3 shortcuts, 4 logon logging, 5 the message and the
// closing banner (step 6). Sections 6 to 10 stay empty; section 6 ends the
// script.
//
// Rules every section builder keeps:
// - A section is written from line 1 without gaps. A blank line of the script
//   is stored as one, two or three blanks, never as an empty entry: the writer
//   stops a section at its first empty entry and the script at the first
//   section whose line 1 is empty.
// - A step empties its whole section before it writes it, so the section holds
//   exactly the lines of its latest build (AbschnittSetzen does both).
// - A section never holds a cut block: a section is put together as head,
//   one block per row of the step's list, and tail (Abschnittsbau); when it
//   would pass line 1000 the step says how many rows fit and stays
//   (AbschnittUebernehmen), the section keeps its former lines.
// - Every value that was typed or restored from a window-state file goes into
//   a string literal through VbsWertEscapen and into a comment through
//   VbsKommentar, so no value can end a string, a statement or a line.
// - Banner and end lines have fixed lengths: Bannerzeile fills them.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

inline constexpr int SkriptAbschnitte = 11;  // sections 0 to 10
inline constexpr int SkriptZeilenMax = 1000; // lines 1 to 1000 of a section
inline constexpr int SkriptKopfZeilen = 12;  // the header, section 0

// What the wizard's windows share (and nothing else): the script lines,
// Skriptzeilen[section][line] (line 0 unused; an empty entry stands for no
// line), and the full path of the script file of the current run. Both live
// for the whole program run; step 1 starts them anew.
struct LoginskriptZustand {
    std::array<std::array<QString, SkriptZeilenMax + 1>, SkriptAbschnitte> Skriptzeilen;
    QString Skriptdateipfad;
};
extern LoginskriptZustand Loginskript;
// Puts table and path back to their start (tests).
void LoginskriptZuruecksetzen();

// ---------------------------------------------------------------- the table

// Empties every section.
void SkriptzeilenLeeren();
// Empties lines 1 to 1000 of the section.
void AbschnittLeeren(int abschnitt);
// The section's lines from line 1 up to its first empty entry.
QStringList Abschnitt(int abschnitt);
// Empties the section and writes the lines from line 1 on. More than 1000
// lines, or an empty line among them, change nothing and give false.
bool AbschnittSetzen(int abschnitt, const QStringList& zeilen);

// The one line a switched-off step leaves in its section 1 to 5, with its
// trailing blank ("' -> OHNE NETZLAUFWERKE " …); empty for other sections.
QString AusgeschaltetZeile(int abschnitt);
// Empties the section and writes that line as its line 1.
void AbschnittAusschalten(int abschnitt);

// A section built as head lines, one block of lines per row of the step's
// list, and tail lines.
struct Abschnittsbau {
    QStringList kopf;
    QList<QStringList> bloecke;
    QStringList fuss;
    // Every line in order.
    QStringList zeilen() const;
    // How many blocks, from the first, fit with head and tail into 1000 lines.
    int passendeBloecke() const;
};
// Writes the section when all its lines fit. Otherwise shows how many of the
// rows fit (style 48) and returns false; the section keeps its former lines.
bool AbschnittUebernehmen(int abschnitt, const Abschnittsbau& bau);

// ---------------------------------------------------------------- header and file

// The twelve header lines; line 2 with the date and time given (German short
// date and long time).
QStringList SkriptKopf(const QDateTime& zeit);
// The clock of the header (tests set a fixed one; empty: the current time).
void SkriptUhrSetzen(std::function<QDateTime()> uhr);
QDateTime SkriptUhrzeit();

// The lines of the script file in order: section 0, 1, … each up to its first
// empty entry, ending at the first section whose line 1 is empty.
QStringList SkriptZeilenfolge();
// The file's bytes, every line ended by CR LF: Windows-1252 when every
// character fits the code page, otherwise UTF-16 LE with byte-order mark,
// which the script host reads as well.
QByteArray SkriptKodieren(const QStringList& zeilen);

// ---------------------------------------------------------------- values in script lines

// The value as it goes between the quotation marks of a string literal: a
// quotation mark doubled, a run of control characters (line breaks, tabs, …)
// and the Unicode line separators written as '" & Chr(n) & "' pieces (ChrW
// for those above 255), so the literal reads back as the value typed.
QString VbsWertEscapen(const QString& wert);
// The value as it goes into a comment: control characters and line
// separators become blanks.
QString VbsKommentar(const QString& wert);
// The text followed by as many fill characters as make the line that long
// (the text alone when it is that long already).
QString Bannerzeile(const QString& anfang, QChar fuellung, int laenge);

// ---------------------------------------------------------------- the script's name and place

// The file name with ".vbs" appended unless its last four characters are
// exactly ".vbs" (letter case counts).
QString SkriptnameErgaenzen(const QString& name);
// False for a name that would lead out of the folder it is meant for: an
// absolute path, a drive, or a ".." element. Subfolders are allowed.
bool SkriptnameZulaessig(const QString& name);
// The logon share of the configured domain controller: "\\<dc>\Netlogon\".
QString Logonfreigabe();
// The fallback folder below the program folder when the logon share cannot
// be reached (with a trailing "/").
QString SkriptErsatzordner();
// The name in the fallback folder (its "\" become folder separators).
QString SkriptErsatzpfad(const QString& name);
