#pragma once
// Promotion plan files ("Versetzungsplan"): the saved plans of the planning
// window, the yearly start plan and the promotion's undo log share this line
// format. Rules only, no window.
//
// Format (Windows-1252, CR LF; UTF-8 with byte-order mark when a value needs
// a character the code page lacks):
//   line 1   the header VersetzungsplanKopf; readers skip line 1 whatever it holds
//   line 2…  one record per line, 14 fields joined by ";" in the order
//            ADsPath;Loginname;Vorname;Nachname;KlasseAlt;KlasseNeu;HomeAlt;
//            HomeNeu;ProfilAlt;ProfilNeu;OUAlt;OUNeu;Status;ProfilArt
//            (Geboren is not part of the format).
// A value is written unchanged, except that a value holding ";" or a double
// quote is written in double quotes with every quote doubled (as in CSV), so
// it reads back as one field; a line break inside a value is written as a
// blank, since a record is one line. Lines of plain values stay byte for byte
// as older files have them.
//
// Reading: lines and fields as FeldsaetzeZerlegen splits them (the rule the
// undo files share); the first line is the header. Fields after the 14th
// are ignored, missing columns are empty, a blank line adds no record, and at
// most 10,000 records are read (further lines are ignored).
//
// Files: saved plans lie in Config/Versetzungsplanung below the program folder
// as Versetzungsplanung_<yyyy>_<MM>_<dd>__<HH>_<mm>_Uhr.csv (two saves in the
// same minute give the same name: the second replaces the first); the yearly
// start plan is Config/Versetzung<yyyy>.csv, read when the planning window
// loads and never written by the program. The undo log of the promotion run
// is Logs/Versetzung/Log_Versetzung.txt in the same format.

#include "core/state.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The header line of a plan file.
extern const QString VersetzungsplanKopf;
// Records a plan holds at most.
constexpr int VersetzungsplanGrenze = 10000;

// A value as the file writes it (line breaks as blanks, quoted when it holds ";" or a quote).
QString VersetzungsplanWert(QString wert);
// One record as a line of the file (without line end).
QString VersetzungsplanZeile(const PlanEintrag& eintrag);
// The record of one line (not the header); missing fields are empty.
PlanEintrag VersetzungsplanZeileLesen(const QString& zeile);
// The records of a file's lines (line 1 is skipped), at most 10,000.
QList<PlanEintrag> VersetzungsplanAusZeilen(const QStringList& zeilen);
// The lines of a file: the header, then one line per record.
QStringList VersetzungsplanZeilen(const QList<PlanEintrag>& eintraege);

// Reads the plan file; ok is false (and the list empty) when it cannot be
// read. Below the program folder the file, its folder and those above it up
// to the program folder must belong to the program's user or root and be
// written by nobody else; a refused file gives its message ("Datei <pfad>
// wird nicht gelesen: <grund> - Abhilfe: <befehl>") in `verweigert`.
QList<PlanEintrag> VersetzungsplanLesen(const QString& pfad, bool* ok = nullptr, QString* verweigert = nullptr);
// Writes the records as a plan file, replacing the file whole: a failed write
// leaves the old file (or none). True when written.
bool VersetzungsplanSchreiben(const QString& pfad, const QList<PlanEintrag>& eintraege);

// The shared plan: records 1 to PlanAnzahl of Modul.PlanEintraege.
QList<PlanEintrag> PlanEintraegeAlle();
// Puts the records into Modul.PlanEintraege from record 1 on and sets
// PlanAnzahl to their number (at most 10,000); records above it stay as they
// were (every reader stops at PlanAnzahl).
void PlanEintraegeSetzen(const QList<PlanEintrag>& eintraege);
// Reads the plan file into the shared plan (as PlanEintraegeSetzen); false,
// and the plan unchanged, when the file cannot be read.
bool VersetzungsplanLaden(const QString& pfad, QString* verweigert = nullptr);
// Writes records 1 to PlanAnzahl of the shared plan into the file.
bool VersetzungsplanSpeichern(const QString& pfad);

// The clock of the plan files (file name of a save, year of the start plan);
// tests replace it, an empty function restores the local clock.
void VersetzungsplanUhrSetzen(std::function<QDateTime()> uhr);
QDateTime VersetzungsplanJetzt();
// "Versetzungsplanung_2024_07_05__09_03_Uhr.csv" for that time.
QString VersetzungsplanDateiname(const QDateTime& zeit);
// The folder of saved plans, Config/Versetzungsplanung below the program folder.
QString VersetzungsplanOrdner();
// Config/Versetzung<year>.csv below the program folder.
QString StartplanPfad(int jahr);
// Logs/Versetzung/Log_Versetzung.txt below the program folder.
QString VersetzungsLogPfad();
