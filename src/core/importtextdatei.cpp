/*
 * Turns the bytes of a delimited text file into checked rows. The reader cuts the file into raw
 * lines; the line check decodes each one, splits it, strips enclosing quotes, collects texts for
 * the error listing and decides whether the line becomes a row. Delimiter and heading detection
 * work on a first line that is already decoded. Only the reader keeps changing state: its calls
 * advance a buffer position and the line number.
 */
#include "core/importtextdatei.h"

#include "core/ansi.h"

#include <QRegularExpression>
#include <QSet>
#include <QUtf8StringView>

QString TrennzeichenKandidat(int nummer)
{
    switch (nummer) {
    case 1: return QStringLiteral("\t");
    case 2: return QStringLiteral(",");
    case 3: return QStringLiteral(";");
    case 4: return QStringLiteral("|");
    default: return {};
    }
}

int TrennzeichenErkennen(const QString& ersteZeile, int kandidaten)
{
    // The count of a candidate is the number of its occurrences, -1 for an
    // empty line; the best starts at slot 0 with count 0.
    int beste = 0;
    int besteAnzahl = 0;
    for (int k = 1; k <= qBound(1, kandidaten, 4); ++k) {
        const int anzahl = ersteZeile.isEmpty() ? -1 : int(ersteZeile.count(TrennzeichenKandidat(k)));
        // The >= hands a tie to the later candidate. For "a;b,c" the tab sets 1 with count 0, the
        // comma 2 with count 1, the semicolon 3 with count 1, and "|" with count 0 changes
        // nothing, so the result is 3. The -1 of an empty line never reaches 0, which leaves slot
        // 0.
        if (anzahl >= besteAnzahl) {
            beste = k;
            besteAnzahl = anzahl;
        }
    }
    return beste;
}

QStringList ImportzeileAufteilen(const QString& zeile, const QString& trennzeichen)
{
    if (zeile.isEmpty())
        return {};
    if (trennzeichen.isEmpty())
        return {zeile};
    // Empty parts count as fields: "a;;b" gives three, so later columns keep their position and
    // the field count stays comparable.
    return zeile.split(trennzeichen, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString AnfuehrungszeichenEntfernen(QString zeile)
{
    zeile.remove(QLatin1Char('"'));
    zeile.remove(QLatin1Char('\''));
    return zeile;
}

QString EinschliessendeAnfuehrungszeichenEntfernen(const QString& feld)
{
    const QString innen = feld.trimmed();
    // The minimum of two keeps a single quote character from counting as its own partner. Without
    // a pair the field is returned untrimmed; with one, the blanks outside go and those inside
    // stay.
    if (innen.size() >= 2 && (innen.front() == u'"' || innen.front() == u'\'') &&
        innen.back() == innen.front())
        return innen.mid(1, innen.size() - 2);
    return feld;
}

QString ImportzeileDekodieren(QByteArray roh, bool utf8, bool* gueltig)
{
    // Taken off as bytes before either decoding, because Windows-1252 would turn the mark into
    // three visible characters in front of the first field.
    if (roh.startsWith(Utf8Marke()))
        roh.remove(0, 3);
    if (gueltig)
        *gueltig = true;
    if (!utf8)
        return AnsiDekodieren(roh);
    // Checked before decoding, since fromUtf8 reports no error and just puts replacement
    // characters where the bytes are bad.
    if (QUtf8StringView(roh).isValidUtf8())
        return QString::fromUtf8(roh);
    if (gueltig)
        *gueltig = false;
    return AnsiDekodieren(roh);
}

QString ZeileZuVielFehler(int nummer)
{
    return QStringLiteral("Zeile %1 passt nicht mehr in die Importtabelle (höchstens %2 Datensätze) "
                          "und wird nicht importiert")
        .arg(nummer)
        .arg(ImportMaxZeilen);
}

ImportzeilePruefung ImportzeilePruefen(const QByteArray& roh, int nummer, int feldanzahl,
                                       const ImportLeseoptionen& optionen)
{
    ImportzeilePruefung p;
    bool gueltig = true;
    // Names stay as the file spells them: umlauts are resolved in the login
    // only, and only the quotes that enclose a field are removed.
    const QString zeile = ImportzeileDekodieren(roh, optionen.utf8, &gueltig);
    p.zeile = zeile;
    // Trimming serves the test only. A line of nothing but tabs counts as blank as well, while
    // ";;" goes on to the split.
    if (zeile.trimmed().isEmpty()) {
        p.fehler << QStringLiteral("Leere Zeile in Importdatei! (Zeile %1)").arg(nummer);
        return p;
    }
    if (!gueltig)
        p.fehler << QStringLiteral("Zeile %1 ist kein gültiges UTF-8 und wurde als Windows-1252 gelesen")
                        .arg(nummer);
    p.felder = ImportzeileAufteilen(zeile, optionen.trennzeichen);
    if (optionen.anfuehrungszeichen)
        for (QString& feld : p.felder)
            feld = EinschliessendeAnfuehrungszeichenEntfernen(feld);
    if (optionen.feldanzahlPruefen && p.felder.size() != feldanzahl) {
        p.fehler << QStringLiteral("Falsche Anzahl der Datenfelder in Zeile %1").arg(nummer);
        p.felder.clear();
        return p;
    }
    // From here the line is a row even when fehler holds a text, as after the fallback to
    // Windows-1252 or with too many fields; angenommen alone tells whether it was taken.
    p.angenommen = true;
    if (p.felder.size() > ImportMaxFelder)
        p.fehler << QStringLiteral("Zeile %1 hat mehr als %2 Felder; die Felder ab %3 werden nicht gespeichert")
                        .arg(nummer)
                        .arg(ImportMaxFelder)
                        .arg(ImportMaxFelder + 1);
    return p;
}

ImporttextLeser::ImporttextLeser(const QString& pfad) : m_datei(pfad)
{
    m_offen = m_datei.open(QIODevice::ReadOnly);
}

// Drops the bytes already handed out and appends up to 64 KiB. This moves the current line's start
// to 0, so a caller must recompute positions it holds in the buffer. When nothing more comes, it
// returns false and leaves buffer and position untouched.
bool ImporttextLeser::nachladen()
{
    if (m_ende)
        return false;
    const QByteArray stueck = m_datei.read(1 << 16);
    if (stueck.isEmpty()) {
        m_ende = true;
        return false;
    }
    m_puffer.remove(0, m_pos);
    m_pos = 0;
    m_puffer.append(stueck);
    return true;
}

bool ImporttextLeser::naechste(QByteArray& zeile)
{
    if (!m_offen)
        return false;
    // Where the search goes on, kept apart from m_pos so that bytes already searched are not
    // searched again after a reload.
    qsizetype gesucht = m_pos;
    for (;;) {
        const char* d = m_puffer.constData();
        const qsizetype n = m_puffer.size();
        qsizetype i = gesucht;
        while (i < n && d[i] != '\n' && d[i] != '\r')
            ++i;
        if (i < n) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (d[i] == '\r' && i + 1 == n) {
                // Kept relative to the line's start because the reload shifts the buffer: with
                // m_pos 10 and the CR at 15, the search resumes at 5. If nothing more can be read,
                // the CR ends the line alone.
                const qsizetype relativ = i - m_pos;
                if (nachladen()) {
                    gesucht = m_pos + relativ;
                    continue;
                }
            }
            zeile = m_puffer.mid(m_pos, i - m_pos);
            qsizetype weiter = i + 1;
            if (d[i] == '\r' && weiter < n && d[weiter] == '\n')
                ++weiter;
            m_pos = weiter;
            ++m_nummer;
            return true;
        }
        const qsizetype schon = n - m_pos;
        if (!nachladen()) {
            // A line end as the last bytes of the file opens no further line: "a\n" gives one
            // line, "a\nb" gives two.
            if (schon == 0)
                return false;
            zeile = m_puffer.mid(m_pos);
            m_pos = m_puffer.size();
            ++m_nummer;
            return true;
        }
        gesucht = m_pos + schon;
    }
}

std::optional<QDate> DatumDeutsch(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int jahr = m.captured(3).toInt();
    // Only two-digit years are moved: 29 becomes 2029, 30 becomes 1930, and "0030" stays as
    // written.
    if (m.captured(3).size() == 2)
        jahr += jahr < 30 ? 2000 : 1900;
    const QDate d(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool IstKopfzeile(const QStringList& felder)
{
    // Used for the known names and for the fields alike, so both are compared in the same form.
    // Trimming comes after the quotes are gone and so also removes blanks that stood inside them.
    const auto schluessel = [](QString t) {
        t.remove(QChar(0xFEFF));
        t.remove(QStringLiteral("\u00EF\u00BB\u00BF")); // the mark read as Windows-1252
        t.remove(QLatin1Char('"'));
        t.remove(QLatin1Char('\''));
        return t.trimmed().toCaseFolded();
    };
    // The target fields' names, their parts ("Klasse/Gruppe") and what
    // school administrations write for them.
    static const QSet<QString> namen = [&schluessel] {
        QSet<QString> n;
        for (const char* t :
             {"Loginname", "Login", "Benutzername", "Benutzer", "Passwort", "Kennwort", "Nachname", "Familienname",
              "Name", "Vorname", "Rufname", "Geburtsdatum", "Geburtstag", "Geb.-Datum", "Geb.Datum", "Klasse",
              "Gruppe", "Klasse/Gruppe", "OU", "Beschreibung", "Email", "E-Mail", "Mail", "Telefon", "Straße",
              "Strasse", "Postleitzahl", "PLZ", "Ort", "Wohnort", "Abteilung", "Firma", "Initialen",
              "Mitarbeiternummer", "Schülernummer", "Voller Name", "Geschlecht", "Jahrgang", "Jahrgangsstufe",
              "Homepage", "Mobilfunk", "Position/Titel"})
            n.insert(schluessel(QString::fromUtf8(t)));
        return n;
    }();
    int treffer = 0;
    for (const QString& f : felder) {
        const QString k = schluessel(f);
        // One date settles it whatever else matched: "Name;Vorname;01.02.2010" has two hits but is
        // read as data.
        if (DatumDeutsch(k))
            return false;
        if (namen.contains(k))
            ++treffer;
    }
    // One hit is not enough, as a single value may happen to equal a field name.
    return treffer >= 2;
}

bool ErsteZeileIstKopfzeile(const QString& ersteZeile, const QString& trennzeichen)
{
    return !trennzeichen.isEmpty() && IstKopfzeile(ImportzeileAufteilen(ersteZeile, trennzeichen));
}
