#pragma once
// The comparison file without windows: how the file is written (encoding,
// first line), reading its records with or without double quotes as text
// qualifier, the check of each record, the column-number check of the field
// assignment and the comparison file table that the matching works on.
//
// The file is delimited text, Windows-1252 or UTF-8 (with or without
// byte-order mark, decided once for the whole file). Lines end at CR LF, LF
// or a lone CR. Every fault names the file's own line number.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>

#include "core/importtextdatei.h"

// Most records the comparison file table holds, most fields a record may have.
inline constexpr int AbgleichMaxDatensaetze = 10000;
inline constexpr int AbgleichMaxFelder = 50;
// A quoted field may run over at most this many further lines.
inline constexpr int AbgleichMaxFortsetzungen = 10;

enum class AbgleichdateiZustand {
    Lesbar,
    Fehlt,       // no such file
    NichtLesbar, // cannot be opened or read
    Nullzeichen  // holds NUL bytes (UTF-16 or no text at all)
};

// What is known of a file before its records are read.
struct AbgleichdateiArt {
    AbgleichdateiZustand zustand = AbgleichdateiZustand::Fehlt;
    bool utf8 = false;
    bool leer = true;   // not a single line
    QString ersteZeile; // the first line decoded, byte-order mark dropped
};

// Opens the file once and looks at every line: NUL bytes, and whether it is
// UTF-8. It is when IstUTF8Datei says so, or when its lines with valid
// multi-byte sequences outnumber the lines that are no valid UTF-8, so one
// broken line does not turn a UTF-8 file into Windows-1252.
AbgleichdateiArt AbgleichdateiUntersuchen(const QString& pfad);

// The message for a file that cannot be read; empty for a readable one.
QString AbgleichdateiFehlertext(AbgleichdateiZustand zustand, const QString& pfad);

// How the records of the file are read.
struct AbgleichLeseoptionen {
    QString trennzeichen;
    bool utf8 = false;
    bool feldnamen = false;      // the first line holds field names (skipped by the records)
    bool textbegrenzung = false; // double quotes enclose a field
};

// Splits one record's text at the delimiter. With text qualifier a field that
// begins (after blanks) with a double quote runs to the closing quote, a
// delimiter inside does not split and "" stands for one quote; `offen` tells
// that the text ended inside quotes. The fields keep every character; the
// quotes and apostrophes are removed later per field. An empty text has no
// fields.
QStringList AbgleichzeileZerlegen(const QString& text, const QString& trennzeichen, bool textbegrenzung,
                                  bool* offen = nullptr);

// One record of the file as read and checked.
struct AbgleichSatz {
    int zeile = 0;      // the file's line number where the record begins
    QStringList felder; // without double quotes and enclosing apostrophes, untrimmed
    QStringList teile;  // the same before that clean-up (the titles of a header line)
    QString text;       // the record's text as decoded (not kept in a reading's records)
    QString fehler;     // why the record is refused; empty for a sound one
    bool leer = false;  // an empty line
};

// Reads the file record by record. A record is one line, or with text
// qualifier as many lines as a quoted line break joins (the break becomes a
// blank). A quote that is not closed within the following lines, or whose
// closing gives the wrong field count, makes its first line a faulty record
// and the reading goes on with the next line.
class AbgleichdateiLeser {
public:
    AbgleichdateiLeser(const QString& pfad, const AbgleichLeseoptionen& optionen);
    bool offen() const { return m_leser.offen(); }
    // The next record, checked against `feldanzahl` fields (-1: any number).
    // False at the end of the file.
    bool naechster(AbgleichSatz& satz, int feldanzahl);

private:
    struct Zeile {
        QByteArray roh;
        int nummer = 0;
    };
    bool zeileHolen(Zeile& z);

    ImporttextLeser m_leser;
    AbgleichLeseoptionen m_optionen;
    std::deque<Zeile> m_zurueck; // lines read ahead for a quoted field that did not close
};

// The result of a complete reading.
struct AbgleichLesung {
    bool gelesen = false;            // the file could be opened
    QList<AbgleichSatz> datensaetze; // accepted records, at most 10,000
    QStringList fehler;              // one line per fault, file order
};

// Reads every record after the first line (when it holds field names) or
// from the first line on. A sound record beyond the 10,000th is a fault too.
// `jeSatz` runs after each record: whether it was accepted, and the count of
// records accepted so far; returning false ends the reading early.
using AbgleichSatzRueckruf = std::function<bool(const AbgleichSatz&, bool angenommen, int anzahl)>;
AbgleichLesung AbgleichdateiLesen(const QString& pfad, const AbgleichLeseoptionen& optionen, int feldanzahl,
                                  const AbgleichSatzRueckruf& jeSatz = {});

// The accepted records become the rows 1 to n of ImportDaten (their fields,
// chosen), and DateiDatensatzAnzahl n.
void AbgleichVorschauUebernehmen(const QList<AbgleichSatz>& datensaetze);

// The parts of the file's first record (header or first record) before the
// clean-up of quotes and apostrophes; empty when the file is empty or cannot
// be read.
QStringList AbgleichErsterSatz(const QString& pfad, const AbgleichLeseoptionen& optionen);

// The fault listing shown at the end of a reading: all lines, but beyond
// `hoechstens` lines only a closing count of the rest.
QString AbgleichFehlerliste(const QStringList& fehler, int hoechstens = 100);

// The numeric value of a number field: its leading digits, 0 without any.
int AbgleichZahlwert(const QString& text);

// Checks the column numbers of surname, first name, class and birth date
// against the number of columns of the file; empty when they are sound,
// otherwise the reason ("Gleiche Datenfeldnummern bei Feldzuweisung", "Falsche
// Spaltenzahl bei Feldzuweisung", "Spaltenzahl 0 bei Feldzuweisung").
// `felder` receives the rows (0 to 3) the reason is about: the failing row,
// for equal numbers both rows (-1 where there is none).
QString AbgleichFeldnummernPruefen(const std::array<int, 4>& feldnummern, int spaltenzahl,
                                   std::array<int, 2>* felder = nullptr);

// One row of the comparison file table: surname, first name, new class and
// birth date trimmed, the key of the three untrimmed and the state "NEU".
// Double quotes and apostrophes enclosing a field go; names and the birth
// date keep every other character ("D'Angelo", "?" of a letter the file
// lacked, "01/02/2010"); the class is cleaned of \ / * ? : $ % and
// apostrophes.
std::array<QString, 6> AbgleichZeileBilden(const QStringList& felder, const std::array<int, 4>& feldnummern);

// Writes the table: row r of ImportDaten gets columns 1 to 6 of record r
// (its further columns stay as the preview stored them), plan record r the
// names, class, birth date and state "Eingelesen"; the plan is emptied first.
// UserAuswahlAnzahl and DateiDatensatzAnzahl become the number of rows.
void AbgleichTabelleSchreiben(const QList<AbgleichSatz>& datensaetze, const std::array<int, 4>& feldnummern);
