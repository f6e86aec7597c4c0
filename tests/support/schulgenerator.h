#pragma once
// A realistic school for mass runs: the class export of a German school with
// its own invented names, written as the school's administration program
// writes it ("Nachname;Vorname;Klasse;Geburtsdatum", CR LF), in UTF-8 with a
// byte-order mark or in Windows-1252. It holds umlauts and ß, Turkish, Polish
// and Vietnamese names, apostrophes, hyphenated double names longer than 20
// characters, a dozen pupils of one long double name, twins with different
// birth dates, an exact duplicate row, a surname the directory cannot hold,
// a pupil without a class, an empty line and a line with a wrong field count.
// The same seed gives the same school.

#include "core/ansi.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

struct SchulSchueler {
    QString nachname, vorname, klasse, geboren;
    int dateizeile = 0; // the line of the file, from 1 (the header is line 1)
    QString zeile() const { return nachname + u';' + vorname + u';' + klasse + u';' + geboren; }
};

struct Schulexport {
    QByteArray datei;              // the whole file
    QList<SchulSchueler> schueler; // every data row with four fields, in file order, as the file spells them
    QStringList klassen;           // the classes, in order
    int leereZeile = 0;            // the line numbers of the empty line and the one with three fields
    int falscheZeile = 0;
    int dublette = -1;    // index in schueler of the exact repetition ...
    int dubletteVon = -1; // ... of this row
    int ohneKlasse = -1;  // index of the pupil without a class
    int langerName = -1;  // index of the pupil whose surname the directory cannot hold
};

namespace schulgenerator_detail {

// Letters outside Windows-1252 as an export in that code page writes them:
// the base letter.
inline QString ansiTauglich(const QString& text)
{
    QString aus;
    for (const QChar c : text) {
        const QString eins(c);
        if (AnsiDekodieren(AnsiKodieren(eins)) == eins) {
            aus += c;
            continue;
        }
        switch (c.unicode()) {
        case 0x0131: aus += u'i'; continue;
        case 0x0141: aus += u'L'; continue;
        case 0x0142: aus += u'l'; continue;
        case 0x0110: aus += u'D'; continue;
        case 0x0111: aus += u'd'; continue;
        default: break;
        }
        QString zerlegt = c.decomposition();
        while (!zerlegt.isEmpty() && zerlegt.at(0).decomposition().size() > 0)
            zerlegt = zerlegt.at(0).decomposition() + zerlegt.mid(1);
        aus += zerlegt.isEmpty() ? QChar(u'?') : zerlegt.at(0);
    }
    return aus;
}

inline const QStringList& nachnamen()
{
    static const QStringList n = {
        // German, with umlauts and ß
        "Müller", "Schäfer", "Weiß", "Groß", "Köhler", "Böhm", "Krüger", "Jäger", "Bäcker", "Schröder",
        "Meißner", "Fuß", "Günther", "Hübner", "Möller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer",
        "Wagner", "Becker", "Hoffmann", "Koch", "Richter", "Klein", "Wolf", "Neumann", "Schwarz",
        "Zimmermann", "Braun", "Hartmann", "Lange", "Werner", "Krause", "Lehmann", "Schmitz", "Kühn", "Voß",
        "Brückner", "Lübke", "Strauß", "Dörr", "Rößler", "Pfeiffer", "Vogt", "Seidel", "Engel", "Horn",
        "Busch",
        // Turkish
        "Yılmaz", "Öztürk", "Şahin", "Çelik", "Kaya", "Doğan", "Aydın", "Arslan", "Koç", "Kılıç", "Güneş",
        "Yıldız", "Özdemir", "Erdoğan",
        // Polish
        "Kowalski", "Wójcik", "Łukaszewicz", "Żak", "Krzyżanowska", "Wiśniewski", "Dąbrowski", "Szymańska",
        "Wróbel",
        // Vietnamese
        "Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Đặng", "Bùi", "Võ",
        // with an apostrophe
        "O'Neill", "D'Angelo", "O'Brien", "Dell'Orto",
        // double names, several longer than 20 characters
        "Schmidt-Hohenstein", "Schneider-Leutheusser", "Hohenzollern-Sigmaringen", "Wagner-Oberndörfer",
        "Bäcker-Großkreutz", "Fischer-Dieskau", "Kaya-Schönberger"};
    return n;
}

inline const QStringList& vornamen()
{
    static const QStringList v = {
        "Lena",   "Mia",   "Emma",       "Hannah",   "Sophie",   "Leonie", "Clara",  "Marie",
        "Ben",    "Paul",  "Jonas",      "Elias",    "Leon",     "Finn",   "Noah",   "Luis",
        "Felix",  "Lukas", "Maximilian", "Theo",     "Emil",     "Jörg",   "Jürgen", "Mats",
        "Ömer",   "Elif",  "Zeynep",     "Şükrü",    "Ayşe",     "Büşra",  "Tuğba",  "Emre",
        "Łukasz", "Zofia", "Małgorzata", "Wojciech", "Thảo",     "Minh",   "Ngọc",   "Tuấn",
        "Chloé",  "José",  "Zoë",        "Anaïs",    "François", "Ida",    "Ole"};
    return v;
}

} // namespace schulgenerator_detail

// The classes of a school with `anzahl` classes: 5a to 10e, then the upper
// years 11, 12 and 13, a German-learners' class and more courses.
inline QStringList SchulKlassen(int anzahl)
{
    QStringList k;
    for (int jahr = 5; jahr <= 10 && k.size() < anzahl; ++jahr)
        for (char b = 'a'; b <= 'e' && k.size() < anzahl; ++b)
            k << QStringLiteral("%1%2").arg(jahr).arg(QLatin1Char(b));
    for (const char* o : {"11", "12", "13", "DaZ"})
        if (k.size() < anzahl)
            k << QString::fromLatin1(o);
    for (int i = 1; k.size() < anzahl; ++i)
        k << QStringLiteral("Kurs%1").arg(i);
    return k;
}

// The export of a school of about `anzahl` pupils in `klassenAnzahl` classes.
// ansi: Windows-1252 (letters outside it become their base letter, as such
// an export writes them); otherwise UTF-8 with a byte-order mark.
// `klassenZusatz` is appended to every class name (a shared domain).
inline Schulexport SchuleErzeugen(bool ansi, int anzahl = 900, int klassenAnzahl = 34,
                                  quint32 saat = 20260913, const QString& klassenZusatz = {})
{
    using namespace schulgenerator_detail;
    QRandomGenerator zufall(saat);
    Schulexport s;
    s.klassen = SchulKlassen(klassenAnzahl);
    for (QString& k : s.klassen)
        k += klassenZusatz;
    const auto geboren = [&](const QString& klasse) {
        int stufe = 0;
        for (qsizetype i = 0; i < klasse.size() && klasse.at(i).isDigit(); ++i)
            stufe = stufe * 10 + klasse.at(i).digitValue();
        const int jahr = stufe > 0 ? 2026 - 5 - stufe : 2026 - 17 - int(zufall.bounded(2));
        return QStringLiteral("%1.%2.%3")
            .arg(1 + zufall.bounded(28), 2, 10, QChar(u'0'))
            .arg(1 + zufall.bounded(12), 2, 10, QChar(u'0'))
            .arg(jahr);
    };
    const auto aus = [&](const QStringList& l) { return l.at(int(zufall.bounded(int(l.size())))); };

    QList<SchulSchueler> rows;
    for (int i = 0; i < anzahl - 20; ++i) {
        SchulSchueler p;
        p.klasse = s.klassen.at(i % s.klassen.size());
        p.nachname = aus(nachnamen());
        p.vorname = aus(vornamen());
        p.geboren = geboren(p.klasse);
        rows << p;
    }
    const auto stelle = [&](double anteil) { return int(double(rows.size()) * anteil); };
    // A dozen namesakes of one long double name, spread over the classes.
    for (int i = 0; i < 12; ++i)
        rows.insert(37 * (i + 1) % int(rows.size()),
                    SchulSchueler{"Müller-Lüdenscheidt", aus(vornamen()),
                                  s.klassen.at(3 * i % s.klassen.size()),
                                  geboren(s.klassen.at(3 * i % s.klassen.size()))});
    // Twins of one class, two pupils with their own birth dates.
    const QString zwillingsklasse = s.klassen.at(qMin(6, int(s.klassen.size()) - 1));
    rows.insert(stelle(0.11), SchulSchueler{"Öztürk", "Theo", zwillingsklasse, "03.04.2015"});
    rows.insert(stelle(0.11) + 1, SchulSchueler{"Öztürk", "Theo", zwillingsklasse, "04.04.2015"});
    rows.insert(stelle(0.2), SchulSchueler{"Nguyễn", "Thảo", s.klassen.at(1), "17.09.2013"});
    rows.insert(stelle(0.2), SchulSchueler{"Yılmaz", "Clara", s.klassen.at(0), "20.02.2016"});
    rows.insert(stelle(0.2), SchulSchueler{"Werner", "Şükrü", s.klassen.at(2), "11.11.2012"});
    rows.insert(stelle(0.2), SchulSchueler{"O'Neill", "Chloé", s.klassen.at(3), "01.06.2011"});
    // A surname longer than the directory holds (64 characters).
    rows.insert(stelle(0.3),
                SchulSchueler{
                    QStringLiteral("Graf von Hohenberg-Lichtenau zu Sternenfels und Wildenstein-Oberhausen"),
                    "Konstantin", s.klassen.last(), "05.05.2010"});
    // A pupil the export lists without a class.
    rows.insert(stelle(0.4), SchulSchueler{"Brandt", "Greta", "", "19.03.2014"});
    if (ansi)
        for (SchulSchueler& p : rows) {
            p.nachname = ansiTauglich(p.nachname);
            p.vorname = ansiTauglich(p.vorname);
        }

    QStringList zeilen{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
    const int leer = stelle(0.27), falsch = stelle(0.55), doppelt = stelle(0.66), original = stelle(0.13);
    for (int i = 0; i < rows.size(); ++i) {
        if (i == leer) {
            zeilen << QString();
            s.leereZeile = int(zeilen.size());
        }
        if (i == falsch) {
            zeilen << QStringLiteral("Fehlerhaft;Zeile;7a");
            s.falscheZeile = int(zeilen.size());
        }
        if (i == doppelt) {
            // The exact repetition of an earlier row.
            SchulSchueler d = s.schueler.at(original);
            zeilen << d.zeile();
            d.dateizeile = int(zeilen.size());
            s.dubletteVon = original;
            s.dublette = int(s.schueler.size());
            s.schueler << d;
        }
        SchulSchueler p = rows.at(i);
        zeilen << p.zeile();
        p.dateizeile = int(zeilen.size());
        if (p.klasse.isEmpty())
            s.ohneKlasse = int(s.schueler.size());
        if (p.nachname.size() > 64)
            s.langerName = int(s.schueler.size());
        s.schueler << p;
    }
    const QString text = zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    s.datei = ansi ? AnsiKodieren(text) : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return s;
}
