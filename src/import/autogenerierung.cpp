/*
 * Turns a prefix and a number range into login names, passwords, export lists and computer
 * accounts. AutoNummernPruefen stores the range in Modul.NummerVon and Modul.NummerBis, and
 * everything that loops over numbers reads it from there, so a passed check has to come first.
 * LoginsGenerieren then fills three parallel lists in Modul, indexed by the number itself, and the
 * text list and the spreadsheet read those same entries back. RechnerAnlegen uses only the range
 * and the naming rule, not the lists. Results and errors go back as return values or through a
 * callback; the windows show them.
 */
#include "import/autogenerierung.h"
#include "import/autogenerierungsliste.h"

#include "app/protokolldatei.h"
#include "core/ansi.h"
#include "core/passwort.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <optional>

namespace {

// Source of today's date; while it is empty AutogenerierungHeute uses the clock.
std::function<QDate()> g_datum;

const QString FehlendeEingabe = QStringLiteral("Fehlende Eingabe");
const QString FalscheEingabe = QStringLiteral("Falsche Eingabe");

// A whole number from 0 to AutoHoechsteNummer, else nothing.
std::optional<int> nummer(const QString& text)
{
    bool ok = false;
    // Base 10 reads leading zeros as plain digits, so "01" gives 1. Empty text, letters and values
    // too large for an int all leave ok false.
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < 0 || n > AutoHoechsteNummer)
        return std::nullopt;
    return n;
}

// Makes the list long enough that the login number can serve as its index, 0 to 10000, hence the +
// 1. It only ever grows the list, so entries of earlier runs stay.
void listeVorbereiten(QStringList& liste)
{
    if (liste.size() < AutoHoechsteNummer + 1)
        liste.resize(AutoHoechsteNummer + 1);
}

QString eintrag(const QStringList& liste, int n)
{
    // value() gives an empty string for an index outside the list, so the exports also work when
    // nothing has been generated yet.
    return liste.value(n);
}

} // namespace

AutoPruefung AutoNummernPruefen(const QString& praefix, const QString& von, const QString& bis)
{
    // The blank checks come first so that an empty field gets its own message instead of failing
    // later as a bad number. The third value of each result is the objectName by which the window
    // finds the field to focus.
    if (praefix.trimmed().isEmpty())
        return {QStringLiteral("Bitte Präfix erfassen!"), FehlendeEingabe, QStringLiteral("txtPraefix")};
    if (von.trimmed().isEmpty())
        return {QStringLiteral("Bitte Anfangsnummer erfassen!"), FehlendeEingabe, QStringLiteral("txtVon")};
    if (bis.trimmed().isEmpty())
        return {QStringLiteral("Bitte Endnummer erfassen!"), FehlendeEingabe, QStringLiteral("txtBis")};
    const std::optional<int> a = nummer(von);
    const std::optional<int> b = nummer(bis);
    // Each number that parses is stored on its own, before the range is judged. From "20" and bis
    // "10" therefore leave 20 and 10 in Modul although the check fails, so callers must look at
    // ok() before using the range. The cast is lossless because 10000 fits into a qint16.
    if (a)
        Modul.NummerVon = qint16(*a);
    if (b)
        Modul.NummerBis = qint16(*b);
    if (!a)
        return {QStringLiteral("Anfangsnummer darf nicht negativ sein!"), FalscheEingabe, QStringLiteral("txtVon")};
    // A start of 0 is accepted, an end of 0 is not. Equal numbers pass: 5 to 5 is a run of one.
    if (!b || *b == 0 || *b < *a)
        return {QStringLiteral("Bitte Endnummer überprüfen!"), FalscheEingabe, QStringLiteral("txtBis")};
    return {};
}

int AutoZeichenzahl(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    // Negative numbers come back as they are, so callers have to test for values below 1 and not
    // just for 0.
    return ok ? n : 0;
}

QString AutoName(const QString& praefix, int nummer)
{
    // Only the number goes through arg(); the prefix is joined outside it, so a "%1" typed into
    // the prefix stays as text. Two is a minimum width: "Platz" with 7 gives "Platz07", with 100
    // "Platz100".
    return praefix + QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
}

QString AutoZiehung(AutoPasswortart art, int anzahl)
{
    QString zeichen;
    switch (art) {
    case AutoPasswortart::Buchstaben: zeichen = QStringLiteral("abcdefghijklmnopqrstuvwxyz"); break;
    case AutoPasswortart::Zahlen: zeichen = QStringLiteral("0123456789"); break;
    // The alphanumeric set has never held "z".
    case AutoPasswortart::Alpha: zeichen = QStringLiteral("abcdefghijklmnopqrstuvwxy0123456789"); break;
    // The fixed and complex modes have no character set here.
    default: return {};
    }
    QString pw;
    // bounded() excludes its upper limit, so the index stays inside the set: 35 characters for
    // Alpha give 0 to 34. A count of 0 or less skips the loop and returns an empty text.
    for (int i = 0; i < anzahl; ++i)
        pw += zeichen.at(QRandomGenerator::system()->bounded(quint32(zeichen.size())));
    return pw;
}

QString AutoPasswort(const AutoLauf& lauf)
{
    // Generation off: no password, and no call that would complain about the
    // length once per login.
    if (!lauf.generieren)
        return {};
    switch (lauf.art) {
    case AutoPasswortart::Fest: return lauf.festesPasswort;
    // The complex mode ignores eigeneZiehung, since AutoZiehung would return an empty password for
    // it.
    case AutoPasswortart::Komplex:
        return PasswortGenerieren(QStringLiteral("Komplex"), lauf.anzahl, lauf.sonderzeichen);
    case AutoPasswortart::Buchstaben:
        return lauf.eigeneZiehung ? AutoZiehung(lauf.art, lauf.anzahl)
                                  : PasswortGenerieren(QStringLiteral("Buchstaben"), lauf.anzahl);
    case AutoPasswortart::Zahlen:
        return lauf.eigeneZiehung ? AutoZiehung(lauf.art, lauf.anzahl)
                                  : PasswortGenerieren(QStringLiteral("Zahlen"), lauf.anzahl);
    case AutoPasswortart::Alpha:
        return lauf.eigeneZiehung ? AutoZiehung(lauf.art, lauf.anzahl)
                                  : PasswortGenerieren(QStringLiteral("Alpha"), lauf.anzahl);
    }
    return {};
}

void LoginsGenerieren(const AutoLauf& lauf)
{
    auto& m = Modul;
    listeVorbereiten(m.AutoLoginnamen);
    listeVorbereiten(m.AutoPasswoerter);
    listeVorbereiten(m.AutoBeschreibungen);
    // The second condition keeps the index inside the prepared lists whatever NummerBis holds; the
    // check for negative numbers below does the same at the lower end.
    for (int i = m.NummerVon; i <= m.NummerBis && i <= AutoHoechsteNummer; ++i) {
        if (i < 0)
            continue;
        m.AutoLoginnamen[i] = AutoName(lauf.praefix, i);
        // Called once per login, so drawn passwords are made anew for each number while a fixed
        // one repeats.
        m.AutoPasswoerter[i] = AutoPasswort(lauf);
        m.AutoBeschreibungen[i] = lauf.beschreibung;
    }
}

QStringList AutogenerierungslisteZeilen(const QString& container)
{
    const auto& m = Modul;
    QStringList zeilen{QStringLiteral("Loginname;Passwort;Beschreibung;OU")};
    // A range from 1 to 16 gives 17 lines with the header; a reversed range gives the header
    // alone.
    for (int i = m.NummerVon; i <= m.NummerBis; ++i)
        zeilen << eintrag(m.AutoLoginnamen, i) + u';' + eintrag(m.AutoPasswoerter, i) + u';' +
                      eintrag(m.AutoBeschreibungen, i) + u';' + container;
    return zeilen;
}

QString AutogenerierungslisteSchreiben(const QString& pfad, const QString& container)
{
    const QFileInfo datei(pfad);
    if (pfad.isEmpty() || datei.isDir())
        return QStringLiteral("Ungültiger Dateiname");
    if (!datei.absoluteDir().exists())
        return QStringLiteral("Pfad nicht gefunden");
    // A write-protected file stays as it is.
    if (datei.exists() && !datei.isWritable())
        return QStringLiteral("Zugriff verweigert");
    // The list holds passwords in clear: only its owner may read it.
    if (!NurEigentuemerVorbereiten(pfad))
        return QStringLiteral("Zugriff verweigert");
    // Runs after the access step above, so that step is done before any password is written.
    if (!AnsiDateiSchreiben(pfad, AutogenerierungslisteZeilen(container)))
        return QStringLiteral("Schreibfehler");
    return {};
}

Tabellenblatt AutogenerierungsTabelle(const QString& container)
{
    const auto& m = Modul;
    Tabellenblatt t;
    // The array counts from 0 and the sheet's columns from 1, hence s - 1.
    const double breiten[] = {30, 25, 40, 60};
    for (int s = 1; s <= 4; ++s)
        t.spaltenbreite(s, breiten[s - 1]);
    t.zelle(1, 1, QStringLiteral("Loginname"));
    t.zelle(1, 2, QStringLiteral("Passwort"));
    t.zelle(1, 3, QStringLiteral("Beschreibung"));
    t.zelle(1, 4, QStringLiteral("Container"));
    TabellenFormat band;
    band.fett = true;
    band.schriftfarbe = 2;
    band.innenfarbe = 1;
    band.muster = 1;
    t.formatieren(1, 1, 1, 5, band);
    t.auswaehlen(1, 1, 1, 5);
    // Row 1 holds the headings. Row and number advance together: with NummerVon 5, login 5 goes to
    // row 2 and login 6 to row 3.
    int zeile = 2;
    for (int i = m.NummerVon; i <= m.NummerBis; ++i, ++zeile) {
        t.zelle(zeile, 1, eintrag(m.AutoLoginnamen, i));
        t.zelle(zeile, 2, eintrag(m.AutoPasswoerter, i));
        t.zelle(zeile, 3, eintrag(m.AutoBeschreibungen, i));
        t.zelle(zeile, 4, container);
    }
    return t;
}

void AutogenerierungDatumSetzen(std::function<QDate()> quelle)
{
    g_datum = std::move(quelle);
}

QDate AutogenerierungHeute()
{
    // An empty std::function tests false, which is how passing nullptr to
    // AutogenerierungDatumSetzen brings the clock back.
    return g_datum ? g_datum() : QDate::currentDate();
}

QString DatierteAutogenerierungsliste(const QDate& datum)
{
    // The same name the import window looks for.
    return AutogenerierungslistePfad(datum);
}

int RechnerAnlegen(const QString& container, const QString& praefix, const QString& beschreibung,
                   const QString& standort, const std::function<void(const RechnerErgebnis&)>& melden)
{
    int fehler = 0;
    AdsFehlerLoeschen();
    AdsObjekt c = AdsBinden(container);
    // The bind is tried once. If it fails, its error is kept and given to every computer of the
    // range, so each name is still reported and counted.
    const AdsFehler bindefehler = c.gueltig() ? AdsFehler{} : c.Fehler();
    for (int i = Modul.NummerVon; i <= Modul.NummerBis; ++i) {
        RechnerErgebnis e;
        e.name = AutoName(praefix, i);
        AdsFehler f = bindefehler;
        if (f.ok()) {
            // Each step only while the ones before went through.
            AdsObjekt r = c.Create(QStringLiteral("Computer"), QStringLiteral("cn=") + AdsDnEscapen(e.name));
            // From here f holds the first error met; every later step tests it first and is
            // skipped once it is set.
            f = r.Fehler();
            if (f.ok() && !r.Put(QStringLiteral("sAMAccountName"), e.name + u'$'))
                f = r.Fehler();
            if (f.ok() && !r.Put(QStringLiteral("userAccountControl"), 4128))
                f = r.Fehler();
            if (f.ok() && !beschreibung.trimmed().isEmpty() && !r.Put(QStringLiteral("description"), beschreibung))
                f = r.Fehler();
            if (f.ok() && !standort.trimmed().isEmpty() && !r.Put(QStringLiteral("location"), standort))
                f = r.Fehler();
            // In ADSI, Put only fills the local property cache and SetInfo sends it to the
            // directory, so a failed Put ends the attempt before anything is committed.
            if (f.ok() && !r.SetInfo())
                f = r.Fehler();
            // Catches an error left on the object even though SetInfo reported success.
            if (f.ok() && !r.Fehler().ok())
                f = r.Fehler();
            // Clears the shared container object so that one computer's error does not carry over
            // to the next.
            c.FehlerLoeschen();
        }
        if (!f.ok()) {
            // A failure without its own number still counts as one.
            e.fehlernummer = f.nummer ? f.nummer : AdsHr::Intern;
            e.fehlertext = f.text;
            ++fehler;
        }
        AdsFehlerLoeschen();
        // Runs for successes and failures alike; an empty callback is allowed.
        if (melden)
            melden(e);
    }
    return fehler;
}
