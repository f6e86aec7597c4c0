/*
 * Reads a delimited text file of pupils and turns it into the rows and plan entries that the
 * comparison works on. AbgleichdateiUntersuchen settles the encoding first, because every later
 * decoding relies on that one answer for the whole file. AbgleichdateiLeser then takes lines,
 * joins quoted line breaks, splits and checks; AbgleichdateiLesen sorts its results into accepted
 * records and fault texts. The column numbers from AbgleichFeldnummernPruefen's check steer
 * AbgleichZeileBilden, and AbgleichTabelleSchreiben stores the built rows in the shared Modul.
 * Rows and column numbers count from 1, list indexes from 0.
 */
#include "schoolyear/abgleichsdatei.h"

#include "core/ansi.h"
#include "core/loginname.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/planeintraege.h"

#include <QFileInfo>
#include <QUtf8StringView>

namespace {

const QString kZeilenende = QStringLiteral("\r\n");

bool hatHoheBytes(const QByteArray& roh)
{
    // The cast matters where char is signed: byte 0xE4 would be -28 there and never reach 0x80.
    for (const char c : roh)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Only blanks so far: an opening quote may still follow.
bool nurLeerzeichen(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    // An empty text counts as blank too, so a quote at the very start of a field can open it.
    return true;
}

// Double quotes go; apostrophes stay inside a field ("D'Angelo"), as the
// import keeps them, and only a pair that encloses the field goes.
QString feldBereinigt(QString feld)
{
    feld.remove(QLatin1Char('"'));
    // The trimmed copy only serves to find the pair: " 'Meier' " gives "Meier", while a field
    // without a pair comes back with its outer blanks. The size test keeps a lone apostrophe as it
    // is; two of them give an empty field.
    const QString innen = feld.trimmed();
    if (innen.size() >= 2 && innen.front() == u'\'' && innen.back() == u'\'')
        return innen.mid(1, innen.size() - 2);
    return feld;
}

QStringList bereinigt(QStringList felder)
{
    for (QString& f : felder)
        f = feldBereinigt(std::move(f));
    return felder;
}

} // namespace

AbgleichdateiArt AbgleichdateiUntersuchen(const QString& pfad)
{
    AbgleichdateiArt art;
    // The default state is Fehlt, so an empty or unknown path needs no further setting.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad))
        return art;
    ImporttextLeser leser(pfad);
    if (!leser.offen()) {
        art.zustand = AbgleichdateiZustand::NichtLesbar;
        return art;
    }
    QByteArray roh;
    QByteArray erste;
    int gueltigMehrbyte = 0;
    int ungueltig = 0;
    while (leser.naechste(roh)) {
        // The first line is kept raw, since it can only be decoded once the whole file has been
        // seen.
        if (art.leer) {
            art.leer = false;
            erste = roh;
        }
        if (roh.contains('\0')) {
            art.zustand = AbgleichdateiZustand::Nullzeichen;
            return art;
        }
        // Pure ASCII lines read the same in both encodings and therefore have no vote.
        if (hatHoheBytes(roh)) {
            if (QUtf8StringView(roh).isValidUtf8())
                ++gueltigMehrbyte;
            else
                ++ungueltig;
        }
    }
    art.zustand = AbgleichdateiZustand::Lesbar;
    // Any one sign is enough: the mark, IstUTF8Datei, or the vote of the lines. With 3 valid
    // multi-byte lines and 1 broken one the vote says UTF-8; at 1 to 1 it does not.
    art.utf8 = erste.startsWith(Utf8Marke()) || IstUTF8Datei(pfad) ||
               (gueltigMehrbyte > 0 && gueltigMehrbyte > ungueltig);
    art.ersteZeile = ImportzeileDekodieren(erste, art.utf8);
    return art;
}

QString AbgleichdateiFehlertext(AbgleichdateiZustand zustand, const QString& pfad)
{
    switch (zustand) {
    case AbgleichdateiZustand::Lesbar: return {};
    case AbgleichdateiZustand::Fehlt: return QStringLiteral("Die Datei existiert am angegebenen Ort nicht!");
    case AbgleichdateiZustand::NichtLesbar:
        return QStringLiteral("Die Abgleichsdatei kann nicht gelesen werden:") + kZeilenende + pfad;
    case AbgleichdateiZustand::Nullzeichen:
        return QStringLiteral("Die Abgleichsdatei enthält Nullzeichen (z. B. UTF-16) und wird nicht gelesen. "
                              "Bitte als ANSI- oder UTF-8-Textdatei speichern:") +
               kZeilenende + pfad;
    }
    // Reached only by a value outside the four enumerators; the switch has no default.
    return {};
}

QStringList AbgleichzeileZerlegen(const QString& text, const QString& trennzeichen, bool textbegrenzung,
                                  bool* offen)
{
    if (offen)
        *offen = false;
    // Without text qualifier `offen` stays false, so naechster never joins lines in that mode.
    if (!textbegrenzung)
        return ImportzeileAufteilen(text, trennzeichen);
    if (text.isEmpty())
        return {};
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    bool schonBegrenzt = false; // this field's quotes were closed: further quotes are plain
    const qsizetype n = text.size();
    // A state machine over the characters, each branch moving `i` on itself. With ";" as
    // delimiter, the text "Meier;Jr";Max (quotes around the first field) gives the two fields
    // Meier;Jr and Max.
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (inAnfuehrung) {
            if (c == u'"') {
                // The doubled quote is tested before the closing one; otherwise the first of the
                // two would end the field.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    feld += c;
                    i += 2;
                    continue;
                }
                inAnfuehrung = false;
                schonBegrenzt = true;
                ++i;
                continue;
            }
            feld += c;
            ++i;
            continue;
        }
        // Compares the whole delimiter, which may be longer than one character. An empty one would
        // match everywhere and advance `i` by 0, so the loop would never end; here it simply never
        // splits.
        if (!trennzeichen.isEmpty() && QStringView(text).sliced(i).startsWith(trennzeichen)) {
            felder << feld;
            feld.clear();
            schonBegrenzt = false;
            i += trennzeichen.size();
            continue;
        }
        // A quote after other text stays plain, as in A"B. In a field that starts with "" and a
        // blank, the content is still blank after the close, and only schonBegrenzt stops a third
        // quote from opening it again.
        if (c == u'"' && !schonBegrenzt && nurLeerzeichen(feld)) {
            inAnfuehrung = true;
            ++i;
            continue;
        }
        feld += c;
        ++i;
    }
    // The last field has no delimiter behind it and is added here, so "a;" gives two fields, the
    // second one empty.
    felder << feld;
    if (offen)
        *offen = inAnfuehrung;
    return felder;
}

AbgleichdateiLeser::AbgleichdateiLeser(const QString& pfad, const AbgleichLeseoptionen& optionen)
    : m_leser(pfad), m_optionen(optionen)
{
}

// Lines that were put back come before new ones from the file and keep the number they were first
// read with.
bool AbgleichdateiLeser::zeileHolen(Zeile& z)
{
    if (!m_zurueck.empty()) {
        z = std::move(m_zurueck.front());
        m_zurueck.pop_front();
        return true;
    }
    if (!m_leser.naechste(z.roh))
        return false;
    z.nummer = m_leser.nummer();
    return true;
}

// Returns true for a faulty record as well, with the reason in satz.fehler; false means only that
// no further line came. So a caller must look at fehler before using felder, which is filled for
// sound records alone.
bool AbgleichdateiLeser::naechster(AbgleichSatz& satz, int feldanzahl)
{
    Zeile erste;
    if (!zeileHolen(erste))
        return false;
    // Callers pass the same object again and again; the reset keeps a fault or fields of the
    // previous record from showing up in this one.
    satz = AbgleichSatz{};
    satz.zeile = erste.nummer;
    const QString nr = QString::number(erste.nummer);

    bool gueltig = true;
    QString text = ImportzeileDekodieren(erste.roh, m_optionen.utf8, &gueltig);
    // A blank line is a fault of its own and leaves felder and teile empty, whatever field count
    // was asked for.
    if (AnfuehrungszeichenEntfernen(text).trimmed().isEmpty()) {
        satz.leer = true;
        satz.text = text;
        satz.fehler = QStringLiteral("Leere Zeile in Importdatei! (Zeile %1)").arg(nr);
        return true;
    }

    bool offen = false;
    QStringList teile =
        AbgleichzeileZerlegen(text, m_optionen.trennzeichen, m_optionen.textbegrenzung, &offen);
    if (offen) {
        // A quoted line break: join the following lines until the quote closes.
        std::deque<Zeile> gelesen;
        QString gesamt = text;
        bool alleGueltig = gueltig;
        bool nochOffen = true;
        QStringList gesamtTeile;
        // Each round adds one line and splits the whole text again from its start. A record of the
        // lines "Mei and er";Max becomes "Mei er";Max and closes after one further line.
        while (nochOffen && int(gelesen.size()) < AbgleichMaxFortsetzungen) {
            Zeile z;
            if (!zeileHolen(z))
                break;
            bool g = true;
            gesamt += QLatin1Char(' ') + ImportzeileDekodieren(z.roh, m_optionen.utf8, &g);
            alleGueltig = alleGueltig && g;
            gelesen.push_back(std::move(z));
            gesamtTeile = AbgleichzeileZerlegen(gesamt, m_optionen.trennzeichen, true, &nochOffen);
        }
        // The joined text replaces the first line only if the quote closed and the field count
        // fits. A stray quote could otherwise swallow the following records up to the next quote.
        if (!nochOffen && (feldanzahl < 0 || gesamtTeile.size() == feldanzahl)) {
            teile = std::move(gesamtTeile);
            text = std::move(gesamt);
            gueltig = alleGueltig;
            offen = false;
        } else {
            // Not a line break inside quotes: the lines after this one are read on their own.
            while (!gelesen.empty()) {
                m_zurueck.push_front(std::move(gelesen.back()));
                gelesen.pop_back();
            }
        }
    }

    satz.text = text;
    satz.teile = teile;
    // Only the first matching fault is reported. Broken encoding and an open quote come before the
    // field counts, because they can be the cause of a wrong count.
    if (m_optionen.utf8 && !gueltig)
        satz.fehler = QStringLiteral("Zeile %1 ist kein gültiges UTF-8").arg(nr);
    else if (offen)
        satz.fehler = QStringLiteral("Anführungszeichen nicht geschlossen in Zeile %1").arg(nr);
    else if (teile.size() > AbgleichMaxFelder)
        satz.fehler = QStringLiteral("Mehr als %1 Datenfelder in Zeile %2").arg(AbgleichMaxFelder).arg(nr);
    else if (feldanzahl >= 0 && teile.size() != feldanzahl)
        satz.fehler = QStringLiteral("Falsche Anzahl der Datenfelder in Zeile %1").arg(nr);
    // satz.teile already holds its own copy, so moving `teile` into the clean-up leaves the raw
    // parts available to the caller.
    if (satz.fehler.isEmpty())
        satz.felder = bereinigt(std::move(teile));
    return true;
}

AbgleichLesung AbgleichdateiLesen(const QString& pfad, const AbgleichLeseoptionen& optionen, int feldanzahl,
                                  const AbgleichSatzRueckruf& jeSatz)
{
    AbgleichLesung lesung;
    AbgleichdateiLeser leser(pfad, optionen);
    if (!leser.offen())
        return lesung;
    lesung.gelesen = true;
    AbgleichSatz satz;
    // The header line may have any number of fields, hence -1. If there is no line at all, the
    // reading counts as done with no records.
    if (optionen.feldnamen && !leser.naechster(satz, -1))
        return lesung;
    while (leser.naechster(satz, feldanzahl)) {
        bool angenommen = false;
        if (!satz.fehler.isEmpty()) {
            lesung.fehler << satz.fehler;
        } else if (lesung.datensaetze.size() >= AbgleichMaxDatensaetze) {
            lesung.fehler << QStringLiteral("Zeile %1 passt nicht mehr in die Abgleichstabelle "
                                            "(höchstens %2 Datensätze)")
                                 .arg(satz.zeile)
                                 .arg(AbgleichMaxDatensaetze);
        } else {
            // The stored copy drops the raw text and parts to save memory; the callback below
            // still gets the full record, refused ones included.
            AbgleichSatz behalten = satz;
            behalten.teile.clear();
            behalten.text.clear();
            lesung.datensaetze.append(std::move(behalten));
            angenommen = true;
        }
        if (jeSatz && !jeSatz(satz, angenommen, int(lesung.datensaetze.size())))
            break;
    }
    return lesung;
}

void AbgleichVorschauUebernehmen(const QList<AbgleichSatz>& datensaetze)
{
    auto& m = Modul;
    m.ImportDaten.clear();
    const qsizetype anzahl = qMin<qsizetype>(datensaetze.size(), AbgleichMaxDatensaetze);
    m.ImportDaten.reserve(anzahl);
    for (qsizetype i = 0; i < anzahl; ++i) {
        ImportDatenzeile z;
        z.Felder = datensaetze.at(i).felder;
        m.ImportDaten.append(std::move(z));
    }
    // At most 10000 rows are taken, which fits the 32767 of a qint16.
    Modul.DateiDatensatzAnzahl = qint16(anzahl);
}

QStringList AbgleichErsterSatz(const QString& pfad, const AbgleichLeseoptionen& optionen)
{
    AbgleichdateiLeser leser(pfad, optionen);
    AbgleichSatz satz;
    if (!leser.naechster(satz, -1))
        return {};
    // A faulty first record still gives its parts, because naechster fills them before it checks;
    // a blank first line gives none.
    return satz.teile;
}

QString AbgleichFehlerliste(const QStringList& fehler, int hoechstens)
{
    QString text;
    // A negative limit counts as 0. With 103 faults and a limit of 100 the text has 100 fault
    // lines and "... und 3 weitere Fehler".
    const qsizetype gezeigt = qMin<qsizetype>(fehler.size(), qMax(0, hoechstens));
    for (qsizetype i = 0; i < gezeigt; ++i)
        text += fehler.at(i) + kZeilenende;
    if (fehler.size() > gezeigt)
        text += QStringLiteral("... und %1 weitere Fehler").arg(fehler.size() - gezeigt) + kZeilenende;
    return text;
}

int AbgleichZahlwert(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Stopping at nine digits keeps the number within int (999999999 at most). "12a" gives 12, and
    // "-5" gives 0 because the sign is no digit.
    while (n < t.size() && n < 9 && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    return t.left(n).toInt(); // 0 without digits
}

QString AbgleichFeldnummernPruefen(const std::array<int, 4>& f, int spaltenzahl, std::array<int, 2>* felder)
{
    const QString gleich = QStringLiteral("Gleiche Datenfeldnummern bei Feldzuweisung");
    const QString falsch = QStringLiteral("Falsche Spaltenzahl bei Feldzuweisung");
    const QString null = QStringLiteral("Spaltenzahl 0 bei Feldzuweisung");
    auto betrifft = [felder](int a, int b, const QString& grund) {
        if (felder)
            *felder = {a, b};
        return grund;
    };
    // The pairs in order; each pair tests its first field's range after the equality.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 4; ++j) {
            // The order decides which reason is given: with 4 columns, {5, 2, 3, 5} reports row 0
            // as out of range in the first pair, before the equality with row 3 is ever compared.
            if (f[std::size_t(i)] == f[std::size_t(j)])
                return betrifft(i, j, gleich);
            if (f[std::size_t(i)] > spaltenzahl)
                return betrifft(i, -1, falsch);
            if (f[std::size_t(i)] == 0)
                return betrifft(i, -1, null);
        }
    // Row 3 is never the first of a pair, so its range is tested after the loops.
    if (f[3] > spaltenzahl)
        return betrifft(3, -1, falsch);
    if (f[3] == 0)
        return betrifft(3, -1, null);
    // Also resets `felder` to -1 and -1, so no row of an earlier check stays marked.
    return betrifft(-1, -1, {});
}

std::array<QString, 6> AbgleichZeileBilden(const QStringList& felder, const std::array<int, 4>& nr)
{
    auto feld = [&](int k) {
        const int spalte = nr[std::size_t(k)];
        // A column number outside the record gives an empty value instead of an access beyond the
        // list.
        return feldBereinigt(spalte >= 1 && spalte <= felder.size() ? felder.at(spalte - 1) : QString());
    };
    // Names keep what the file holds, "?" of a letter the file lacked too, so
    // the planner can tell such a name; the birth date keeps its separators.
    // The class becomes a container and folder name and loses \ / * ? : $ % '.
    const QString nachname = feld(0);
    const QString vorname = feld(1);
    const QString klasse = Sonderzeichen_entfernen(feld(2));
    const QString geboren = feld(3);
    // The fifth value joins the untrimmed parts: " Meier" is stored as "Meier", but its blank
    // stays in the key. Anything compared with this key must be built the same way.
    return {nachname.trimmed(),           vorname.trimmed(),    klasse.trimmed(), geboren.trimmed(),
            nachname + vorname + geboren, QStringLiteral("NEU")};
}

void AbgleichTabelleSchreiben(const QList<AbgleichSatz>& datensaetze, const std::array<int, 4>& feldnummern)
{
    // Both calls must stay ahead of the loop, which fills the plan entries anew.
    AbgleichdatenNeuLeeren();
    AbgleichdatenAltLeeren();
    auto& m = Modul;
    const int anzahl = int(qMin<qsizetype>(datensaetze.size(), AbgleichMaxDatensaetze));
    // The list only grows here; rows beyond `anzahl` are left in place, so the counts set at the
    // end say how many are valid.
    if (m.ImportDaten.size() < anzahl)
        m.ImportDaten.resize(anzahl);
    for (int r = 1; r <= anzahl; ++r) {
        // The source is the record, not the ImportDaten row overwritten below. With the column
        // order {3, 2, 1, 4}, reading from that row would mix old and new columns.
        const std::array<QString, 6> zeile = AbgleichZeileBilden(datensaetze.at(r - 1).felder, feldnummern);
        QStringList& spalten = m.ImportDaten[r - 1].Felder;
        if (spalten.size() < 6)
            spalten.resize(6);
        for (int k = 0; k < 6; ++k)
            spalten[k] = zeile[std::size_t(k)];
        PlanEintrag* e = PlanEintragAn(r);
        e->Nachname = zeile[0];
        e->Vorname = zeile[1];
        e->KlasseNeu = zeile[2];
        e->Geboren = zeile[3];
        e->Status = QStringLiteral("Eingelesen");
    }
    m.UserAuswahlAnzahl = anzahl;
    Modul.DateiDatensatzAnzahl = qint16(anzahl);
}
