/*
 * Turns the class column of the import rows into the class list, the row marks and the pupil
 * counts of the run. The rows in Modul.ImportDaten and the list in Modul.Klassenliste are shared
 * state; SchuelerZaehlen changes the rows, while ZeilenmarkenBestimmen only reads them and hands
 * back marks for the caller to apply. Classes are matched without blanks, so "5 a" and "5a" are
 * one class to the run although KlassenErmitteln lists them separately.
 */
#include "import/klassenregeln.h"

#include "core/state.h"

#include <QHash>
#include <QSet>

QString OhneLeerzeichen(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    return t;
}

QString KlasseDerZeile(int zeile, int spalte)
{
    const auto& daten = Modul.ImportDaten;
    if (zeile < 1 || zeile > daten.size())
        return {};
    return daten.at(zeile - 1).Feld(spalte);
}

namespace {

// Brings a row count into the range of the data, so that the loops can index freely: -1 gives 0,
// and 30 with only 25 rows gives 25.
int zeilenanzahl(int anzahl)
{
    return int(qMin<qsizetype>(qMax(anzahl, 0), Modul.ImportDaten.size()));
}

} // namespace

QStringList KlassenErmitteln(int spalte, int anzahl)
{
    QStringList klassen;
    // The set answers whether a class was seen; the list beside it keeps the order of appearance,
    // which a QSet does not.
    QSet<QString> gesehen;
    const int n = zeilenanzahl(anzahl);
    for (int i = 1; i <= n; ++i) {
        const QString k = KlasseDerZeile(i, spalte);
        if (gesehen.contains(k))
            continue;
        gesehen.insert(k);
        klassen << k;
    }
    return klassen;
}

bool KlasseVorgewaehlt(const QString& klasse)
{
    return klasse != QLatin1String("NEU") && klasse != QLatin1String("AUS");
}

QStringList MarkierteKlassen(const QList<Klasseneintrag>& eintraege)
{
    QStringList m;
    for (const Klasseneintrag& e : eintraege)
        if (e.markiert)
            m << e.text;
    return m;
}

int KlassenZaehlen(const QStringList& markiert)
{
    int n = 0;
    for (const QString& k : markiert) {
        ++n;
        // Counting goes on past the array's last index, so the caller can see that too many
        // classes are checked.
        if (n <= KlassenlisteGroesse)
            Modul.Klassenliste[std::size_t(n)] = OhneLeerzeichen(k);
    }
    return n;
}

int SchuelerZaehlen(const QStringList& markiert, int spalte, int anzahl)
{
    QSet<QString> gewaehlt;
    for (const QString& k : markiert)
        gewaehlt.insert(OhneLeerzeichen(k));
    auto& daten = Modul.ImportDaten;
    const int n = zeilenanzahl(anzahl);
    int p = 0;
    QSet<QStringList> gesehen; // an exact repetition of a row is not a pupil of its own
    for (int i = 0; i < n; ++i) {
        ImportDatenzeile& z = daten[i];
        // Each row first loses its old mark. With no class checked it stays that way, and the data
        // keep their blanks.
        z.Importieren = false;
        if (gewaehlt.isEmpty())
            continue;
        // The blanks go before the comparison of rows, so two rows that differ only by "5 a" and
        // "5a" count as a repetition.
        if (spalte >= 1 && spalte <= z.Felder.size())
            z.Felder[spalte - 1].remove(QLatin1Char(' '));
        if (gesehen.contains(z.Felder))
            continue;
        gesehen.insert(z.Felder);
        if (gewaehlt.contains(z.Feld(spalte))) {
            z.Importieren = true;
            ++p;
        }
    }
    return p;
}

QList<int> ZeilenmarkenBestimmen(const QList<Klasseneintrag>& eintraege, int spalte, int anzahl)
{
    // A class is taken when any of its entries is checked.
    QHash<QString, bool> klasse;
    for (const Klasseneintrag& e : eintraege) {
        // A class not met before starts as false in the hash. Unchecked "5 a" and checked "5a"
        // share one key, which ends up true in either order.
        bool& an = klasse[OhneLeerzeichen(e.text)];
        an = an || e.markiert;
    }
    const int n = zeilenanzahl(anzahl);
    QList<int> marken;
    marken.reserve(n);
    // A row repeated with every field equal is one pupil listed twice: the
    // reading left it unticked, and ticking its class does not take it.
    QSet<QStringList> gesehen;
    for (int i = 1; i <= n; ++i) {
        const auto it = klasse.constFind(OhneLeerzeichen(KlasseDerZeile(i, spalte)));
        // Runs for every row, also those of unchecked or unlisted classes, so that the set knows
        // all earlier rows.
        const bool wiederholt = [&] {
            const QStringList& felder = Modul.ImportDaten.at(i - 1).Felder;
            if (gesehen.contains(felder))
                return true;
            gesehen.insert(felder);
            return false;
        }();
        // A class without an entry gives -1 even for a repeated row; repetition only turns a 1
        // into 0.
        marken << (it == klasse.constEnd() ? -1 : (*it && !wiederholt ? 1 : 0));
    }
    return marken;
}

int SchuelerDerAuswahl(const QList<Klasseneintrag>& eintraege, int spalte, int anzahl)
{
    const QList<int> marken = ZeilenmarkenBestimmen(eintraege, spalte, anzahl);
    int n = 0;
    // Element i of the marks belongs to element i of the data. A 0 excludes the row even if it is
    // chosen at present.
    for (qsizetype i = 0; i < marken.size(); ++i)
        if (marken.at(i) == 1 || (marken.at(i) < 0 && Modul.ImportDaten.at(i).Importieren))
            ++n;
    return n;
}

QStringList KlassenlisteBilden(const QStringList& markiert)
{
    QStringList liste;
    for (const QString& k : markiert) {
        // Checked entries "5 a" and "5a" merge into one "5a", so the result's size is the number
        // of classes to create.
        const QString t = OhneLeerzeichen(k.trimmed());
        if (!liste.contains(t))
            liste << t;
    }
    return liste;
}

bool KlassenlisteSetzen(const QStringList& klassen)
{
    // Tested before anything is cleared, so a refused list leaves the former one whole.
    if (klassen.size() > KlassenlisteGroesse)
        return false;
    for (QString& k : Modul.Klassenliste)
        k.clear();
    for (int i = 0; i < klassen.size(); ++i)
        Modul.Klassenliste[std::size_t(i + 1)] = klassen.at(i);
    return true;
}

QString GruppenPraefix(bool ohnePraefix, bool praefixKlasse, bool praefixTyp, bool global)
{
    QString p;
    if (praefixKlasse)
        p = QStringLiteral("Klasse");
    // Later tests overwrite earlier ones: with both prefix options set and a global group the
    // result is "gg_", and ohnePraefix empties it again.
    if (praefixTyp)
        p = global ? QStringLiteral("gg_") : QStringLiteral("lg_");
    if (ohnePraefix)
        p.clear();
    return p;
}

bool ContainerOhneOUs(const QString& container)
{
    return container.left(10).compare(QLatin1String("LDAP://CN="), Qt::CaseInsensitive) == 0;
}

QString KlassenAusgabe(int schueler, int klassen)
{
    return QString::number(schueler) + QStringLiteral(" Schüler in ") + QString::number(klassen) +
           QStringLiteral(" Klassen ausgewählt");
}
