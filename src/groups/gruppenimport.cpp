/*
 * Carries the group import from file to directory without any window. GruppenimportDateiLesen
 * splits the text file into records and collects line errors, the configuration functions save and
 * restore the import settings as a file of fixed line positions, and GruppeImportieren creates one
 * group per record and adds its members. GruppenfelderEintragen sets up the target fields in the
 * shared Modul state. Failures are returned as values or messages, so one bad line or record need
 * not end the run.
 */
#include "groups/gruppenimport.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/konfiguration.h"
#include "core/loginname.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "groups/gruppeanlegen.h"
#include "core/importtextdatei.h"
#include "platform/adsi/adsnamen.h"

// Feldzuordnungen is filled from index 1 while felder counts from 0, so entry 1 is "cn".
// Gruppenfeld::Anzahl must not exceed the five rows here. Setting Spalte to 0 drops any earlier
// column assignment.
void GruppenfelderEintragen()
{
    struct Feld {
        const char* attribut;
        const char* bezeichnung;
        qint16 pflicht;
    };
    static const Feld felder[] = {{"cn", "Gruppenname", -1},
                                  {"groupType", "Gruppentyp", -1},
                                  {"managedBy", "verwaltet von", 0},
                                  {"OU", "OU", 0},
                                  {"Members", "Mitglieder", 0}};
    auto& m = Modul;
    for (int i = 1; i <= Gruppenfeld::Anzahl; ++i) {
        Feldzuordnung& f = m.Feldzuordnungen[std::size_t(i)];
        f.Attribut = QString::fromUtf8(felder[i - 1].attribut);
        f.Bezeichnung = QString::fromUtf8(felder[i - 1].bezeichnung);
        f.Pflichtfeld = felder[i - 1].pflicht;
        f.Spalte = 0;
    }
    m.ZielfeldAnzahl = Gruppenfeld::Anzahl;
}

int GruppenimportTrennzeichenErkennen(const QString& ersteZeile)
{
    // Tab, "," and ";" only: the user import's fourth candidate is unknown here.
    return TrennzeichenErkennen(ersteZeile, 3);
}

// An empty result can mean an empty first line or a failed read; only gelesen tells the two apart.
QString GruppenimportErsteZeile(const QString& pfad, bool* gelesen)
{
    ImporttextLeser leser(pfad);
    QByteArray roh;
    const bool ok = leser.offen() && leser.naechste(roh);
    if (gelesen)
        *gelesen = ok;
    return ok ? ImportzeileDekodieren(roh, false) : QString();
}

// The first line is always split into koepfe, and without a header line it is also taken as data.
// gelesen stays false when the file cannot be opened or has no line at all.
GruppenimportLesung GruppenimportDateiLesen(const QString& pfad, const QString& trennzeichen, bool kopfzeile,
                                            bool anfuehrungszeichen, const std::function<bool(int)>& fortschritt)
{
    GruppenimportLesung l;
    ImporttextLeser leser(pfad);
    QByteArray roh;
    if (!leser.offen() || !leser.naechste(roh))
        return l;
    l.gelesen = true;
    l.ersteZeile = ImportzeileDekodieren(roh, false);
    l.koepfe = ImportzeileAufteilen(l.ersteZeile, trennzeichen);

    ImportLeseoptionen optionen;
    optionen.trennzeichen = trennzeichen;
    optionen.anfuehrungszeichen = anfuehrungszeichen;
    optionen.feldanzahlPruefen = false;
    // Returns false only when fortschritt asks to stop. Rejected lines and lines beyond
    // ImportMaxZeilen return true, so reading goes on and their errors are still collected. The
    // count passed on includes the record just added, so the first one reports 1.
    auto datenzeile = [&](const QByteArray& zeile, int nummer) {
        ImportzeilePruefung p = ImportzeilePruefen(zeile, nummer, 0, optionen);
        l.fehler << p.fehler;
        if (!p.angenommen)
            return true;
        if (l.datensaetze.size() >= ImportMaxZeilen) {
            l.fehler << ZeileZuVielFehler(nummer);
            return true;
        }
        // Surplus fields are cut without an error entry.
        if (p.felder.size() > ImportMaxFelder)
            p.felder.resize(ImportMaxFelder);
        l.datensaetze.append(std::move(p.felder));
        return !fortschritt || fortschritt(int(l.datensaetze.size()));
    };
    if (!kopfzeile && !datenzeile(roh, leser.nummer())) {
        l.abgebrochen = true;
        return l;
    }
    while (leser.naechste(roh)) {
        if (!datenzeile(roh, leser.nummer())) {
            l.abgebrochen = true;
            break;
        }
    }
    return l;
}

// Reads the number at the start and ignores the rest: "12 Felder" gives 12, "-7x" gives -7, "x7"
// gives 0. At most nine digits are taken, so the value fits an int; "12345678901" becomes
// 123456789.
int FuehrenderZahlwert(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t.at(n) == u'-' || t.at(n) == u'+'))
        ++n;
    const qsizetype ziffern = n;
    while (n < t.size() && t.at(n).isDigit() && n - ziffern < 9)
        ++n;
    return t.left(n).toInt(); // 0 without digits
}

// The word "Konfigurationsdatei" must stay in this line, as GruppenimportKonfigurationLesen
// recognises the file by it.
QString GruppenimportKonfigurationKopf(const QDate& datum)
{
    return QStringLiteral("Gruppenimport Konfigurationsdatei Kavrilon 2023 angelegt am ") +
           datum.toString(QStringLiteral("dd.MM.yyyy"));
}

// The lines carry no keys, so their order is the format: a change here must be matched by the line
// numbers in GruppenimportKonfigurationLesen.
QStringList GruppenimportKonfigurationZeilen(const GruppenimportEinstellungen& w, const QDate& datum)
{
    QString spalten;
    for (int s : w.spalten)
        spalten += QString::number(s) + u';';
    return {GruppenimportKonfigurationKopf(datum),
            w.trennzeichen,
            QString::number(w.feldnamen),
            FlagText(w.textbegJa),
            FlagText(w.textbegNein),
            QString::number(w.zielfeldAnzahl),
            QString::number(w.feldanzahl),
            spalten,
            w.container,
            QString::number(w.mitglieder),
            FlagText(w.nurExistierende),
            FlagText(w.userNeuAnlegen)};
}

bool GruppenimportKonfigurationSchreiben(const QString& pfad, const GruppenimportEinstellungen& werte,
                                         const QDate& datum)
{
    return AnsiDateiSchreiben(pfad, GruppenimportKonfigurationZeilen(werte, datum));
}

namespace {

// A check box value: a whole number 0, 1 or 2.
void kaestchen(const QString& zeile, int& wert)
{
    bool ok = false;
    const int n = zeile.trimmed().toInt(&ok);
    // Other text, such as "3" or "ja", leaves the caller's value as it was.
    if (ok && n >= 0 && n <= 2)
        wert = n;
}

void wahrheitswert(const QString& zeile, bool& wert)
{
    if (const auto w = WahrheitswertLesen(zeile.trimmed()))
        wert = *w;
}

} // namespace

// Overwrites only settings whose line is present, so w should hold the defaults beforehand and a
// shorter file keeps them for the rest. When the file is unreadable or not a configuration, w is
// not touched.
KonfigurationLesen GruppenimportKonfigurationLesen(const QString& pfad, GruppenimportEinstellungen& w)
{
    bool ok = false;
    const QStringList z = AnsiDateiLesen(pfad, &ok);
    if (!ok)
        return KonfigurationLesen::NichtLesbar;
    if (z.isEmpty() || !z.first().contains(QStringLiteral("Konfigurationsdatei"), Qt::CaseSensitive))
        return KonfigurationLesen::KeineKonfiguration;
    const auto zeile = [&z](int n) -> const QString* { return n <= z.size() ? &z.at(n - 1) : nullptr; };
    // Taken without trimming, because a tab is itself a possible separator.
    if (const QString* t = zeile(2))
        w.trennzeichen = *t;
    if (const QString* t = zeile(3))
        kaestchen(*t, w.feldnamen);
    if (const QString* t = zeile(4))
        wahrheitswert(*t, w.textbegJa);
    if (const QString* t = zeile(5))
        wahrheitswert(*t, w.textbegNein);
    // Unlike the check boxes, text without a number sets 0 here instead of keeping the old value.
    if (const QString* t = zeile(6))
        w.zielfeldAnzahl = FuehrenderZahlwert(*t);
    if (const QString* t = zeile(7))
        w.feldanzahl = FuehrenderZahlwert(*t);
    if (const QString* t = zeile(8)) {
        w.spalten.clear();
        for (const QString& teil : t->split(u';'))
            w.spalten << FuehrenderZahlwert(teil);
    }
    if (const QString* t = zeile(9))
        w.container = *t;
    if (const QString* t = zeile(10))
        kaestchen(*t, w.mitglieder);
    if (const QString* t = zeile(11))
        wahrheitswert(*t, w.nurExistierende);
    if (const QString* t = zeile(12))
        wahrheitswert(*t, w.userNeuAnlegen);
    return KonfigurationLesen::Gelesen;
}

QString GruppentypName(int typ)
{
    switch (typ) {
    case Gruppenbereich::Global: return QStringLiteral("Globale Gruppe");
    case Gruppenbereich::Lokal: return QStringLiteral("Domänenlokale Gruppe");
    case Gruppenbereich::Universal: return QStringLiteral("Universale Gruppe");
    default: return QStringLiteral("Unbekannter Gruppentyp");
    }
}

// Yields a result for one record: a bad name or type, or a failed creation, ends it with that
// message, while a group that already exists goes on to its members with angelegt still false.
// Member failures do not undo a creation, so angelegt can be true while ok is false.
GruppenimportErgebnis GruppeImportieren(AdsObjekt& container, const QString& name, const QString& typText,
                                        const QString* mitglieder)
{
    GruppenimportErgebnis e;
    bool zahl = false;
    const int typ = typText.trimmed().toInt(&zahl);
    e.typName = GruppentypName(zahl ? typ : 0);

    AdsFehler anlage;
    if (const QString f = KontonameFehler(name); !f.isEmpty()) {
        // The name becomes the account name and the group's WinNT path.
        Debuglog(QStringLiteral("Fehler bei Anlage der Gruppe: ") + name + QStringLiteral(" - ") + f);
        e.meldung = f;
        return e;
    }
    if (!zahl) {
        anlage = AdsFehlerMachen(AdsHr::TypNichtWandelbar,
                                 QStringLiteral("Gruppentyp \"") + typText + QStringLiteral("\" ist keine Zahl"));
    } else {
        // The container is passed in by reference, so an error left by earlier use must not be
        // taken for this group's.
        container.FehlerLoeschen();
        AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("cn=") + AdsDnEscapen(name));
        if (!g.gueltig() || !g.Put(QStringLiteral("sAMAccountName"), name) ||
            !g.Put(QStringLiteral("groupType"), qlonglong(Sicherheitsgruppentyp(typ))) || !g.SetInfo())
            anlage = g.Fehler();
        else
            e.angelegt = true;
    }
    if (anlage) {
        Debuglog(QStringLiteral("Fehler bei Anlage der Gruppe: ") + name + QStringLiteral(" - ") + anlage.text);
        // Only an existing group goes on to its members; any other failure
        // is the record's result.
        if (anlage.nummer != AdsHr::ObjektVorhanden) {
            e.meldung = anlage.text;
            return e;
        }
    }

    QString fehler;
    // An empty members text names no member.
    if (mitglieder && !mitglieder->isEmpty()) {
        // Each member is tried even after a failure; fehler keeps the last one, so with two
        // failing members only the second message is reported.
        for (const QString& teil : mitglieder->split(u','))
            if (const QString r = UserZuGruppeHinzufuegen(teil, name); r != u"OK")
                fehler = r;
    }
    e.ok = fehler.isEmpty();
    e.meldung = e.ok ? QStringLiteral("o.k.") : fehler;
    return e;
}
