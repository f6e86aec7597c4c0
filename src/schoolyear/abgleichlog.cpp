/*
 * Converts plan records and their completed steps into the semicolon-separated lines of the undo
 * file, and reads such a file back into pupil records, object lines and run values. Writing and
 * reading share the field positions, the step table and the status texts, so a change to one side
 * needs the same change on the other. The reader sorts lines by slot number and status, and stops
 * at the first damaged one. On top of it, one check tells whether a file records a change, and a
 * merge folds a later run's data into an earlier run's. No state is kept between calls.
 */
#include "schoolyear/abgleichlog.h"

#include "app/protokolldatei.h"
#include "core/ansi.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/feldsaetze.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"

#include <QHash>
#include <QUrl>

#include <iterator>
#include <utility>

namespace {

// The position of a name is the bit number of its step in AbgleichSchritt: "gruppe" at index 4
// stands for 1u << 4. Reordering the table would attach names to other steps, in files already
// written too, so a new step belongs at the end of both.
const char* const kSchrittnamen[] = {"angelegt",  "versetzt",  "attribute", "status", "gruppe",
                                     "home",      "freigabe",  "profil",    "rechte", "profil.v2",
                                     "profil.v4", "profil.v5", "profil.v6"};

// One record of the file: its fields, its first line, whether its line ended.
using Rohsatz = Feldsatz;

// QStringList::value gives an empty string past the end, so a line with 13 fields yields a record
// with an empty ProfilArt.
PlanEintrag eintragAus(const QStringList& f)
{
    PlanEintrag e;
    e.ADsPath = f.value(0);
    e.Loginname = f.value(1);
    e.Vorname = f.value(2);
    e.Nachname = f.value(3);
    e.KlasseAlt = f.value(4);
    e.KlasseNeu = f.value(5);
    e.HomeAlt = f.value(6);
    e.HomeNeu = f.value(7);
    e.ProfilAlt = f.value(8);
    e.ProfilNeu = f.value(9);
    e.OUAlt = f.value(10);
    e.OUNeu = f.value(11);
    e.Status = f.value(12);
    e.ProfilArt = f.value(13);
    return e;
}

} // namespace

// These status texts are stored in the file and compared exactly when it is read. A slot 0 line
// whose status is not among those the reader knows counts as damage, so a changed text makes
// existing files unreadable.
const QString AbgleichOUAngelegt = QStringLiteral("OU angelegt");
const QString AbgleichGruppeAngelegt = QStringLiteral("Gruppe angelegt");
const QString AbgleichGruppeVersetzt = QStringLiteral("Gruppe versetzt");
const QString AbgleichOrdnerAngelegt = QStringLiteral("Ordner angelegt");
const QString AbgleichFreigabeAngelegt = QStringLiteral("Freigabe angelegt");
const QString AbgleichRechteGesetzt = QStringLiteral("Rechte gesetzt");
const QString AbgleichLaufZeile = QStringLiteral("Lauf");
const QString AbgleichAufgehoben = QStringLiteral("Aufgehoben");
const QString AbgleichNeuAngelegt = QStringLiteral("Neu angelegt");
const QString AbgleichAltGuid = QStringLiteral("objekt.guid");
const QString AbgleichAltStart = QStringLiteral("lauf.start");
const QString AbgleichAltAnzahl = QStringLiteral("lauf.anzahl");
const QString AbgleichAltWurzelNeuGuid = QStringLiteral("wurzel.neu.guid");
const QString AbgleichAltWurzelAltGuid = QStringLiteral("wurzel.alt.guid");
const QString AbgleichAltAm = QStringLiteral("aufgehoben.am");
const QString AbgleichAltGruppeRaus = QStringLiteral("gruppe.raus");
const QString AbgleichAltGruppeRein = QStringLiteral("gruppe.rein");
const QString AbgleichAltBegonnen = QStringLiteral("begonnen");

// Names the 14 plan columns; the slot, the steps and the old values follow them in a line without
// a heading. The reader skips the first line without comparing it with this text.
const QString AbgleichlogKopf = QStringLiteral("ADsPath;Loginname;Vorname;Nachname;KlasseAlt;KlasseNeu;"
                                               "HomeAlt;HomeNeu;ProfilAlt;ProfilNeu;OUAlt;OUNeu;Status;"
                                               "ProfilArt");

// Builds the list in bit order: 3 (bits 0 and 1) gives "angelegt,versetzt", and 0 gives an empty
// text. A bit without a name in the table is dropped silently.
QString AbgleichSchritteText(unsigned schritte)
{
    QStringList teile;
    for (unsigned i = 0; i < std::size(kSchrittnamen); ++i)
        if (schritte & (1u << i))
            teile << QLatin1String(kSchrittnamen[i]);
    return teile.join(QLatin1Char(','));
}

// Matches names exactly apart from surrounding blanks, which is why the reader lowercases them
// first. An unknown name adds no bit, so a result of 0 for a single name means it is not in the
// table.
unsigned AbgleichSchritteAusText(const QString& text)
{
    unsigned s = 0;
    for (const QString& t : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (unsigned i = 0; i < std::size(kSchrittnamen); ++i)
            if (t.trimmed() == QLatin1String(kSchrittnamen[i]))
                s |= 1u << i;
    return s;
}

// Percent-encoding the values keeps commas, equals signs, semicolons and line breaks in them from
// being taken for separators. The keys are written as they are, so a key must not contain a comma
// or an equals sign.
QString AbgleichAltwerteText(const AbgleichAltwerte& werte)
{
    QStringList teile;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        teile << it.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
    return teile.join(QLatin1Char(','));
}

AbgleichAltwerte AbgleichAltwerteAusText(const QString& text)
{
    AbgleichAltwerte w;
    for (const QString& t : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Without an equals sign the index is -1, which qMax turns into an empty name, and the
        // part is skipped just like one that begins with the sign.
        const qsizetype gleich = t.indexOf(QLatin1Char('='));
        const QString name = t.left(qMax<qsizetype>(gleich, 0)).trimmed();
        if (!name.isEmpty())
            w.insert(name, QUrl::fromPercentEncoding(t.mid(gleich + 1).trimmed().toLatin1()));
    }
    return w;
}

QString AbgleichlogZeile(const PlanEintrag& e, int slot, unsigned schritte, const AbgleichAltwerte& alt)
{
    const QStringList felder{e.ADsPath,   e.Loginname, e.Vorname, e.Nachname,  e.KlasseAlt,
                             e.KlasseNeu, e.HomeAlt,   e.HomeNeu, e.ProfilAlt, e.ProfilNeu,
                             e.OUAlt,     e.OUNeu,     e.Status,  e.ProfilArt};
    QStringList aus;
    aus.reserve(16);
    for (const QString& f : felder)
        aus << ProtokollWert(f);
    // Slot and steps become fields 14 and 15, counted from 0. The old values follow as field 16
    // only when there are some, so a line has 16 or 17 fields and the reader must test for the
    // last one.
    aus << QString::number(slot) << AbgleichSchritteText(schritte);
    if (!alt.isEmpty())
        aus << ProtokollWert(AbgleichAltwerteText(alt));
    return aus.join(QLatin1Char(';'));
}

// The statuses allowed on object lines of slot 0. The run's own line and the undone mark also use
// slot 0 but are read separately.
bool AbgleichlogObjekt(const QString& status)
{
    return status == AbgleichOUAngelegt || status == AbgleichGruppeAngelegt ||
           status == AbgleichGruppeVersetzt || status == AbgleichOrdnerAngelegt ||
           status == AbgleichFreigabeAngelegt || status == AbgleichRechteGesetzt;
}

// The GUID is left out of the comparison because a line announcing an object is written before the
// object exists and can lack it. Paths are compared without regard to case.
bool AbgleichlogGleichesObjekt(const AbgleichlogObjektzeile& a, const AbgleichlogObjektzeile& b)
{
    return a.eintrag.Status == b.eintrag.Status &&
           a.eintrag.ADsPath.compare(b.eintrag.ADsPath, Qt::CaseInsensitive) == 0 &&
           a.eintrag.OUAlt.compare(b.eintrag.OUAlt, Qt::CaseInsensitive) == 0;
}

// An outcome takes the place of the announcement it belongs to, so an object announced and then
// made is listed once. An entry that is already an outcome is not replaced: a second line for the
// same object is appended.
void AbgleichlogObjektEintragen(QList<AbgleichlogObjektzeile>& objekte, const AbgleichlogObjektzeile& o)
{
    for (AbgleichlogObjektzeile& x : objekte)
        if (x.begonnen && AbgleichlogGleichesObjekt(x, o)) {
            x = o;
            return;
        }
    objekte << o;
}

AbgleichlogDaten AbgleichlogLesen(const QByteArray& inhalt)
{
    AbgleichlogDaten d;
    // A file that starts with the UTF-8 mark is decoded after those three bytes; one without it is
    // read as ANSI.
    const QString text =
        inhalt.startsWith(Utf8Marke()) ? QString::fromUtf8(inhalt.mid(3)) : AnsiDekodieren(inhalt);
    QList<Rohsatz> roh = FeldsaetzeZerlegen(text);
    // A last line without its line end was cut off while being written. It is set aside as text
    // instead of being parsed, because its fields may be incomplete. A lone first line is kept, as
    // it is the header.
    if (!roh.isEmpty() && !roh.last().beendet && roh.size() > 1) {
        d.abgerissen = true;
        d.abgerisseneZeile = roh.takeLast().felder.join(QLatin1Char(';'));
    }
    QHash<int, int> slotIndex; // slot -> index in saetze
    for (int i = 1; i < roh.size(); ++i) {
        const Rohsatz& r = roh.at(i);
        // Damage discards the pupil records read so far, so a caller does not work from half a
        // list. The line number in beschaedigteZeile is what marks the result as damaged.
        auto schaden = [&](const QString& grund) {
            d.beschaedigteZeile = r.zeile;
            d.grund = grund;
            d.saetze.clear();
        };
        if (r.felder.size() == 1 && r.felder.first().trimmed().isEmpty()) {
            schaden(QStringLiteral("leere Zeile"));
            return d;
        }
        // 13 fields are still accepted, with ProfilArt left empty; 12 or fewer are damage.
        if (r.felder.size() < 13) {
            schaden(QString::number(r.felder.size()) + QStringLiteral(" statt 14 Felder"));
            return d;
        }
        AbgleichlogSatz s;
        s.eintrag = eintragAus(r.felder);
        s.zeile = r.zeile;
        bool zahl = false;
        // toInt also returns 0 for text that is no number, so zahl is needed to tell a real slot 0
        // from an unreadable one. Lines with 13 to 15 fields have no journal part and become plain
        // records further down.
        const int slot = r.felder.size() >= 16 ? r.felder.at(14).trimmed().toInt(&zahl) : 0;
        if (r.felder.size() >= 16 && zahl && slot == 0 && AbgleichlogObjekt(s.eintrag.Status)) {
            const AbgleichAltwerte w =
                r.felder.size() >= 17 ? AbgleichAltwerteAusText(r.felder.at(16)) : AbgleichAltwerte();
            AbgleichlogObjektEintragen(d.objekte, AbgleichlogObjektzeile{s.eintrag, w.value(AbgleichAltGuid),
                                                                         w.contains(AbgleichAltBegonnen)});
            continue;
        }
        if (r.felder.size() >= 16 && zahl && slot == 0 &&
            (s.eintrag.Status == AbgleichLaufZeile || s.eintrag.Status == AbgleichAufgehoben)) {
            const AbgleichAltwerte w =
                r.felder.size() >= 17 ? AbgleichAltwerteAusText(r.felder.at(16)) : AbgleichAltwerte();
            if (s.eintrag.Status == AbgleichLaufZeile) {
                // A later run line replaces the roots of an earlier one instead of adding to them.
                d.laufWurzeln.clear();
                d.laufWurzelGuids.clear();
                // ADsPath holds the target root and OUAlt the source root on this line. Both lists
                // grow together, so a root and its GUID share an index; a missing GUID is stored
                // as an empty string.
                for (const auto& [wurzel, guid] : {std::pair{s.eintrag.ADsPath, AbgleichAltWurzelNeuGuid},
                                                   std::pair{s.eintrag.OUAlt, AbgleichAltWurzelAltGuid}})
                    if (!wurzel.trimmed().isEmpty()) {
                        d.laufWurzeln << wurzel.trimmed();
                        d.laufWurzelGuids << w.value(guid);
                    }
                d.laufStart = QDateTime::fromString(w.value(AbgleichAltStart), Qt::ISODateWithMs);
                bool gezaehlt = false;
                const int anzahl = w.value(AbgleichAltAnzahl).toInt(&gezaehlt);
                // -1 stands for an unknown count, so that a journalled 0 stays a valid count.
                d.laufAnzahl = gezaehlt && anzahl >= 0 ? anzahl : -1;
                d.laufWerte = w;
            } else {
                d.aufgehoben = QDateTime::fromString(w.value(AbgleichAltAm), Qt::ISODateWithMs);
                // A mark without a readable time still marks the run as undone.
                if (!d.aufgehoben.isValid())
                    d.aufgehoben = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
            }
            continue;
        }
        if (r.felder.size() >= 16) {
            // Slot 0 with an unknown status also ends here, since the known slot 0 lines were
            // handled above.
            if (!zahl || slot < 1 || slot > AbgleichPlanGrenze) {
                schaden(QStringLiteral("ungültiger Platz ") + r.felder.at(14));
                return d;
            }
            s.journal = true;
            s.slot = slot;
            if (r.felder.size() >= 17)
                s.alt = AbgleichAltwerteAusText(r.felder.at(16));
            // Step names missing from the table are kept in unbekannt in their original spelling,
            // so the caller can see that the line names steps this code does not know.
            for (const QString& n : r.felder.at(15).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString name = n.trimmed().toLower();
                if (AbgleichSchritteAusText(name) != 0)
                    s.schritte.insert(name);
                else if (!name.isEmpty())
                    s.unbekannt << n.trimmed();
            }
            // The later line takes over the position of the first, steps included, and nothing is
            // merged. Each line must therefore carry all steps completed so far: "versetzt"
            // followed by "versetzt,home" leaves both, but "home" alone would lose the move.
            if (slotIndex.contains(slot)) {
                d.saetze[slotIndex.value(slot)] = s;
                continue;
            }
            // The index is the list's size before the append below. It stays valid because no
            // record is removed while reading goes on.
            slotIndex.insert(slot, int(d.saetze.size()));
        }
        d.saetze << s;
        if (d.saetze.size() > AbgleichPlanGrenze) {
            schaden(QStringLiteral("mehr als ") + QString::number(AbgleichPlanGrenze) +
                    QStringLiteral(" Einträge"));
            return d;
        }
    }
    return d;
}

// Damage counts as a change, since it cannot be ruled out. So does a record without a journal
// part, which cannot say what was done, and one that was begun without a completed step. A file
// with just the header and the run line gives false.
bool AbgleichlogGeaendert(const QByteArray& inhalt)
{
    const AbgleichlogDaten d = AbgleichlogLesen(inhalt);
    if (d.beschaedigteZeile > 0 || !d.objekte.isEmpty() || d.aufgehoben.isValid())
        return true;
    for (const AbgleichlogSatz& s : d.saetze)
        if (!s.journal || !s.schritte.isEmpty() || s.alt.contains(AbgleichAltBegonnen))
            return true;
    return false;
}

namespace {

// The GUID still identifies an account after a move or a new login; the login is the fallback. The
// prefixes keep a login from matching a GUID.
QString kontoSchluessel(const AbgleichlogSatz& s)
{
    const QString guid = s.alt.value(AbgleichAltGuid);
    return guid.isEmpty() ? QStringLiteral("login:") + s.eintrag.Loginname.toLower()
                          : QStringLiteral("guid:") + guid;
}

} // namespace

// Folds the later data into frueher so that a pupil found in both keeps the values from before the
// first run and the state after the last.
void AbgleichlogZusammenfuehren(AbgleichlogDaten& frueher, const AbgleichlogDaten& spaeter)
{
    for (const AbgleichlogSatz& s : spaeter.saetze) {
        const QString schluessel = kontoSchluessel(s);
        qsizetype k = 0;
        while (k < frueher.saetze.size() && kontoSchluessel(frueher.saetze.at(k)) != schluessel)
            ++k;
        // A new pupil's account the earlier part announced by login and path
        // and left before its GUID was journalled, which the later part took up.
        for (qsizetype j = 0; k == frueher.saetze.size() && j < frueher.saetze.size(); ++j)
            if (const AbgleichlogSatz& f = frueher.saetze.at(j);
                f.alt.value(AbgleichAltGuid).isEmpty() && s.alt.contains(AbgleichAltGuid) &&
                f.eintrag.Status != AbgleichLaufZeile &&
                f.eintrag.Loginname.compare(s.eintrag.Loginname, Qt::CaseInsensitive) == 0 &&
                f.eintrag.ADsPath.compare(s.eintrag.ADsPath, Qt::CaseInsensitive) == 0)
                k = j;
        // An appended record keeps the slot of its own run, so after a merge two records may share
        // a slot number and it no longer identifies a pupil.
        if (k == frueher.saetze.size()) {
            frueher.saetze << s;
            continue;
        }
        const AbgleichlogSatz& f = frueher.saetze.at(k);
        // A later journal line without completed steps adds nothing, and a later record without a
        // journal must not displace a journalled one.
        if ((s.journal && s.schritte.isEmpty()) || (!s.journal && f.journal))
            continue;
        AbgleichlogSatz neu = s;
        neu.schritte.unite(f.schritte);
        // The folder journal ("ordner.") of the earlier line only when its
        // folder steps were done or begun: one without them (the earlier run
        // ended before them) leaves the later run's.
        const bool fruehOrdner = !f.alt.value(QStringLiteral("ordner.schritte")).isEmpty() ||
                                 f.alt.contains(QStringLiteral("ordner.begonnen"));
        // Values from the earlier run overwrite the later ones, because the later run read its
        // values after the first had already made changes.
        for (auto it = f.alt.cbegin(); it != f.alt.cend(); ++it)
            if (fruehOrdner || !it.key().startsWith(QLatin1String("ordner.")))
                neu.alt.insert(it.key(), it.value());
        // The folder steps done or begun in either run (the later one may
        // have finished what the earlier began).
        if (fruehOrdner)
            for (const QString& k : {QStringLiteral("ordner.schritte"), QStringLiteral("ordner.begonnen")}) {
                // A key absent from both stays absent: the mere presence of "ordner.begonnen" is
                // read as folder steps having begun.
                if (!s.alt.contains(k) && !f.alt.contains(k))
                    continue;
                // Joins both lists without regard to case: "a,b" and "B,c" give "a,b,c".
                QStringList namen = f.alt.value(k).split(QLatin1Char(','), Qt::SkipEmptyParts);
                for (const QString& n : s.alt.value(k).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    if (!namen.contains(n, Qt::CaseInsensitive))
                        namen << n;
                neu.alt.insert(k, namen.join(QLatin1Char(',')));
            }
        // A pupil moved from 5a to 6a and then from 6a to 7a ends up as 5a to 7a: the old side
        // comes from the first run, the new side from the second.
        neu.eintrag.KlasseAlt = f.eintrag.KlasseAlt;
        neu.eintrag.HomeAlt = f.eintrag.HomeAlt;
        neu.eintrag.ProfilAlt = f.eintrag.ProfilAlt;
        neu.eintrag.OUAlt = f.eintrag.OUAlt;
        neu.slot = f.slot;
        frueher.saetze[k] = neu;
    }
    frueher.objekte << spaeter.objekte;
    if (frueher.laufWurzeln.isEmpty())
        frueher.laufWurzeln = spaeter.laufWurzeln;
    LaufeinstellungenZusammenfuehren(frueher.laufWerte, spaeter.laufWerte);
    // The later run's class OUs beside the earlier one's, under keys of their own.
    const QString marke = QStringLiteral(".f") + QString::number(frueher.laufWerte.size());
    // The suffix is formed once before the loop, so the keys added by one merge share it: with 7
    // values present it is ".f7". Being at the end, it leaves the prefix by which these keys are
    // found intact.
    for (auto it = spaeter.laufWerte.cbegin(); it != spaeter.laufWerte.cend(); ++it)
        if (it.key().startsWith(KlassenOUSchluessel))
            frueher.laufWerte.insert(it.key() + marke, it.value());
    // laufStart keeps the earliest known start, and the starts of further runs are collected in
    // spaetereStarts.
    if (!frueher.laufStart.isValid())
        frueher.laufStart = spaeter.laufStart;
    else if (spaeter.laufStart.isValid())
        frueher.spaetereStarts << spaeter.laufStart;
    frueher.spaetereStarts << spaeter.spaetereStarts;
    // Runs merged have no one count: the undo counts their lines.
    frueher.laufAnzahl = -1;
    // The later part alone decides whether the merged data counts as undone; without a mark there,
    // an earlier one is dropped.
    frueher.aufgehoben = spaeter.aufgehoben;
    frueher.abgerissen = frueher.abgerissen || spaeter.abgerissen;
    if (frueher.abgerisseneZeile.isEmpty())
        frueher.abgerisseneZeile = spaeter.abgerisseneZeile;
}
