#pragma once
// The rules of the user import's text file that need no window: delimiter
// detection, splitting, the check of one data line and the line reader.
//
// The file is delimited text without quoting, Windows-1252 or UTF-8 (with or
// without byte-order mark). Each line is read as bytes and decoded on its own,
// so one bad line never spoils the others.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

// Most rows and fields the import table holds.
inline constexpr int ImportMaxZeilen = 10000;
inline constexpr int ImportMaxFelder = 50;
// Fields that get a name (Feldnamen 1 to 35).
inline constexpr int ImportMaxFeldnamen = 35;

// Delimiter candidates of the detection: 1 tab, 2 ",", 3 ";", 4 "|"; 0 is none.
QString TrennzeichenKandidat(int nummer);
// The candidate for a first line: the one with the most occurrences, a tie
// going to the later candidate, so a line without any of them gives 4 ("|").
// An empty line gives 0 (no candidate; the options stay as they are).
// `kandidaten` limits the candidates to the first ones (the group import
// knows only tab, "," and ";", so a line without any of them gives ";").
int TrennzeichenErkennen(const QString& ersteZeile, int kandidaten = 4);

// Splits exactly at the delimiter (case counts, several characters allowed).
// An empty line has no parts; an empty delimiter leaves the line one part.
QStringList ImportzeileAufteilen(const QString& zeile, const QString& trennzeichen);

// Removes every double quote and apostrophe: the file knows no quoting.
QString AnfuehrungszeichenEntfernen(QString zeile);

// The field without the pair of double quotes or apostrophes that encloses
// it (blanks around the pair ignored); any other quote stays.
QString EinschliessendeAnfuehrungszeichenEntfernen(const QString& feld);

// How the lines of the file are read.
struct ImportLeseoptionen {
    QString trennzeichen;
    bool utf8 = false;    // decode lines from UTF-8
    bool umlaute = false; // kept for the callers; the login step resolves umlauts
    bool anfuehrungszeichen = true; // remove the quotes that enclose a field
    bool feldanzahlPruefen = true;  // refuse a line with another field count
};

// A line of the file as bytes (without line end), decoded. With utf8 a line
// that is not valid UTF-8 is read as Windows-1252 and gueltig is false. A
// leading byte-order mark is dropped in either case.
QString ImportzeileDekodieren(QByteArray roh, bool utf8, bool* gueltig = nullptr);

// The result of checking one data line of the file.
struct ImportzeilePruefung {
    bool angenommen = false; // the line becomes a row
    QStringList felder;      // its fields (all of them, even beyond 50)
    QString zeile;           // the decoded line after cleaning
    QStringList fehler;      // error lines for the listing, file order
};

// Checks data line `nummer` (the file's own line number, from 1): decoded,
// split, and the quotes that enclose a field removed (unless the options keep
// them). A blank line or a line with another field
// count than `feldanzahl` (when the options ask for that check) is refused; a line that is not valid UTF-8 is taken as Windows-1252 and
// listed, as is a line with more than 50 fields.
ImportzeilePruefung ImportzeilePruefen(const QByteArray& roh, int nummer, int feldanzahl,
                                       const ImportLeseoptionen& optionen);

// Error line for a row beyond the table's capacity.
QString ZeileZuVielFehler(int nummer);

// Reads a file line by line as bytes; CR LF, LF and a lone CR end a line.
class ImporttextLeser {
public:
    explicit ImporttextLeser(const QString& pfad);
    bool offen() const { return m_offen; }
    // The next line without its end; false at the end of the file.
    bool naechste(QByteArray& zeile);
    // The number of the line read last (from 1).
    int nummer() const { return m_nummer; }

private:
    QFile m_datei;
    bool m_offen = false;
    int m_nummer = 0;
    QByteArray m_puffer;
    qsizetype m_pos = 0;
    bool m_ende = false;
    bool nachladen();
};

// A date written the German way: day, month and year separated by points,
// blanks around it allowed; a two-digit year counts from 1930 to 2029.
// Nothing for an impossible day (31.02.2024) or any other text.
std::optional<QDate> DatumDeutsch(const QString& text);

// Whether the fields of a file's first line are field names rather than a
// pupil: at least two of them name a target field of the user import
// ("Nachname", "Vorname", "Klasse", "Geburtsdatum", …; case, blanks, quotes
// and a byte-order mark aside) and none is a date.
bool IstKopfzeile(const QStringList& felder);

// Whether a file's first line (decoded) holds field names: its fields split
// at the delimiter pass IstKopfzeile. Never with an empty delimiter. The
// import and the comparison tick their box "Erste Zeile enthält Feldnamen"
// by it.
bool ErsteZeileIstKopfzeile(const QString& ersteZeile, const QString& trennzeichen);
