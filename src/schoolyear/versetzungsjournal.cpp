/*
 * Turns the undo log's records into text lines and back, and merges the logs of two runs. Writing
 * puts 14 plan columns, the number, the step list and the key=value pairs into one line joined by
 * semicolons; reading takes the same positions apart again, so both sides must change together.
 * The reader lets a later line with the same number replace the earlier one, which is why a run
 * can simply append. The lists eintraege and journal run in parallel, and each change to one must
 * be made to the other.
 */
#include "schoolyear/versetzungsjournal.h"

#include "core/ansi.h"
#include "schoolyear/feldsaetze.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"

#include <QHash>
#include <QStringList>

namespace {

// The position of a name is its bit number in Versetzungsschritt: "home" at index 6 stands for 1u
// << 6. A new step goes at the end of both, since reordering or renaming would change what
// existing logs mean.
const QStringList& schrittnamen()
{
    static const QStringList n = {"versetzt",    "attribute",   "deaktiviert", "aktiviert",
                                  "gruppe.raus", "gruppe.rein", "home",        "freigabe.weg",
                                  "freigabe",    "homepfad",    "profil",      "profilpfad"};
    return n;
}

// A value as the journal writes it: quoted (quotes doubled) when it holds
// ";", a quote or a line break, which the reader keeps.
QString wert(const QString& w)
{
    if (!w.contains(u';') && !w.contains(u'"') && !w.contains(u'\r') && !w.contains(u'\n'))
        return w;
    QString q = w;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString VersetzungsschritteText(unsigned schritte)
{
    QStringList t;
    for (int i = 0; i < schrittnamen().size(); ++i)
        if (schritte & (1u << i))
            t << schrittnamen().at(i);
    return t.join(QLatin1Char(','));
}

unsigned VersetzungsschritteAusText(const QString& text)
{
    unsigned s = 0;
    for (const QString& n : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Case and surrounding blanks do not matter; an unknown name gives index -1 and sets no
        // bit.
        const qsizetype i = schrittnamen().indexOf(n.trimmed().toLower());
        if (i >= 0)
            s |= 1u << i;
    }
    return s;
}

QString VersetzungsjournalZeile(const PlanEintrag& e, int nummer, const Versetzungsjournal& j)
{
    const QStringList spalten = {e.ADsPath,   e.Loginname, e.Vorname, e.Nachname,  e.KlasseAlt,
                                 e.KlasseNeu, e.HomeAlt,   e.HomeNeu, e.ProfilAlt, e.ProfilNeu,
                                 e.OUAlt,     e.OUNeu,     e.Status,  e.ProfilArt};
    QStringList teile;
    for (const QString& s : spalten)
        teile << wert(s);
    QString z = teile.join(QLatin1Char(';')) + QLatin1Char(';') + QString::number(nummer);
    // Without steps the line ends after 15 fields, and the missing 16th is how the reader
    // recognises such a record.
    if (!j.mitSchritten)
        return z;
    z += QLatin1Char(';') + wert(VersetzungsschritteText(j.schritte));
    // The begun steps travel as an ordinary value, added to a copy so that the caller's journal
    // stays as it is.
    QMap<QString, QString> werte = j.werte;
    if (j.begonnen != 0)
        werte.insert(VersetzungBegonnenSchluessel, VersetzungsschritteText(j.begonnen));
    // Key and value are quoted together as one field, so a semicolon inside a path does not split
    // the pair.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        z += QLatin1Char(';') + wert(it.key() + QLatin1Char('=') + it.value());
    return z;
}

bool VersetzungsjournalKuendigtAn(const Versetzungsjournal& jetzt, const Versetzungsjournal& geschrieben)
{
    // Begun and done count alike here: if the file names "versetzt" as begun and it is now done,
    // the result is false, because an undo already reckons with that step.
    const unsigned dort = geschrieben.schritte | geschrieben.begonnen;
    if ((jetzt.schritte | jetzt.begonnen) & ~dort)
        return true;
    // Only done steps are checked for withdrawal; a begun step that was dropped again does not
    // force a write.
    if (geschrieben.schritte & ~(jetzt.schritte | jetzt.begonnen))
        return true;
    if (jetzt.mitSchritten && !geschrieben.mitSchritten)
        return true;
    for (auto it = jetzt.werte.cbegin(); it != jetzt.werte.cend(); ++it) {
        const auto da = geschrieben.werte.constFind(it.key());
        if (da == geschrieben.werte.cend() || *da != it.value())
            return true;
    }
    return false;
}

namespace {

// The journal part of a line's fields (after the 14 plan columns and the number).
Versetzungsjournal journalAusFeldern(const QStringList& f)
{
    Versetzungsjournal j;
    // Field 15 is the step list, so fewer than 16 fields means a line without steps and
    // mitSchritten stays false.
    if (f.size() < 16)
        return j;
    j.mitSchritten = true;
    j.schritte = VersetzungsschritteAusText(f.at(15));
    for (qsizetype k = 16; k < f.size(); ++k) {
        // Split at the first equals sign only: "wurzel.alt=OU=x,DC=y" keeps "OU=x,DC=y" whole as
        // its value. A field without a key is skipped.
        const qsizetype gleich = f.at(k).indexOf(QLatin1Char('='));
        if (gleich > 0)
            j.werte.insert(f.at(k).left(gleich), f.at(k).mid(gleich + 1));
    }
    // Taken out of the map so that the begun steps exist only as bits and are not written twice; a
    // missing value gives 0.
    j.begonnen = VersetzungsschritteAusText(j.werte.take(VersetzungBegonnenSchluessel));
    return j;
}

} // namespace

Versetzungsjournal VersetzungsjournalAusZeile(const QString& zeile)
{
    const QList<Feldsatz> saetze = FeldsaetzeZerlegen(zeile);
    return saetze.isEmpty() ? Versetzungsjournal{} : journalAusFeldern(saetze.first().felder);
}

Rueckgaengigdaten RueckgaengiglogLesen(const QByteArray& inhalt)
{
    Rueckgaengigdaten d;
    const QString text =
        inhalt.startsWith(Utf8Marke()) ? QString::fromUtf8(inhalt.mid(3)) : AnsiDekodieren(inhalt);
    QList<Feldsatz> saetze = FeldsaetzeZerlegen(text);
    // A line without its end may be cut anywhere, even inside a value, so it is removed before the
    // fields are counted. A lone first line is left, as it is the header.
    if (saetze.size() > 1 && !saetze.last().beendet) {
        d.abgerissen = true;
        d.abgerisseneZeile = saetze.takeLast().felder.join(QLatin1Char(';'));
    }
    QHash<int, qsizetype> nummeriert; // number -> index in eintraege
    // Index 0 is the header line.
    for (qsizetype i = 1; i < saetze.size(); ++i) {
        const QStringList& f = saetze.at(i).felder;
        if (f.size() == 1 && f.first().trimmed().isEmpty())
            continue;
        // Both lists are emptied together, so a caller never gets part of a damaged log as if it
        // were complete.
        if (f.size() < 13) {
            d.beschaedigteZeile = saetze.at(i).zeile;
            d.eintraege.clear();
            d.journal.clear();
            return d;
        }
        PlanEintrag e;
        QString* ziel[] = {&e.ADsPath,   &e.Loginname, &e.Vorname, &e.Nachname,  &e.KlasseAlt,
                           &e.KlasseNeu, &e.HomeAlt,   &e.HomeNeu, &e.ProfilAlt, &e.ProfilNeu,
                           &e.OUAlt,     &e.OUNeu,     &e.Status,  &e.ProfilArt};
        // A line of 13 fields is accepted and leaves ProfilArt empty.
        for (qsizetype k = 0; k < 14 && k < f.size(); ++k)
            *ziel[k] = f.at(k);
        const Versetzungsjournal j = journalAusFeldern(f);
        // The run's own line is told by its status together with an empty login, not by its
        // number; the last one read wins.
        if (e.Status == VersetzungslaufStatus && e.Loginname.isEmpty()) {
            d.lauf = j;
            continue;
        }
        bool zahl = false;
        // Without a readable number zahl stays false, and the line is appended as a record of its
        // own that nothing replaces.
        const int n = f.size() >= 15 ? f.at(14).toInt(&zahl) : 0;
        if (zahl && nummeriert.contains(n)) {
            // The replacement keeps the place of the first line: numbers 1, 2, 1 give two records,
            // with the third line's content at index 0.
            d.eintraege[nummeriert.value(n)] = e;
            d.journal[nummeriert.value(n)] = j;
            continue;
        }
        if (zahl)
            nummeriert.insert(n, d.eintraege.size());
        d.eintraege << e;
        d.journal << j;
        // Checked after appending, so exactly VersetzungsplanGrenze records still pass; replaced
        // lines do not add to the count.
        if (d.eintraege.size() > VersetzungsplanGrenze) {
            d.beschaedigteZeile = saetze.at(i).zeile;
            d.eintraege.clear();
            d.journal.clear();
            return d;
        }
    }
    return d;
}

namespace {

// The account a line is about: its GUID, else its login.
QString kontoSchluessel(const PlanEintrag& e, const Versetzungsjournal& j)
{
    // The prefixes keep a login from ever matching a GUID. The same account with a GUID in one log
    // and none in the other counts as two.
    const QString guid = j.werte.value(Journalwert::Guid);
    return guid.isEmpty() ? QStringLiteral("login:") + e.Loginname.toLower() : QStringLiteral("guid:") + guid;
}

// The columns of the state before the run.
void altspaltenUebernehmen(PlanEintrag& e, const PlanEintrag& frueher)
{
    e.KlasseAlt = frueher.KlasseAlt;
    e.HomeAlt = frueher.HomeAlt;
    e.ProfilAlt = frueher.ProfilAlt;
    e.OUAlt = frueher.OUAlt;
}

} // namespace

void RueckgaengigdatenZusammenfuehren(Rueckgaengigdaten& frueher, const Rueckgaengigdaten& spaeter)
{
    for (qsizetype i = 0; i < spaeter.eintraege.size(); ++i) {
        const PlanEintrag& e = spaeter.eintraege.at(i);
        const Versetzungsjournal& j = spaeter.journal.at(i);
        const QString schluessel = kontoSchluessel(e, j);
        qsizetype k = 0;
        while (k < frueher.eintraege.size() &&
               kontoSchluessel(frueher.eintraege.at(k), frueher.journal.at(k)) != schluessel)
            ++k;
        if (k == frueher.eintraege.size()) {
            frueher.eintraege << e;
            frueher.journal << j;
            continue;
        }
        const Versetzungsjournal& fj = frueher.journal.at(k);
        // No steps alone is not enough to ignore the later line: a folder, group or share recorded
        // among its values must still reach the undo.
        bool spaeterOhne = j.mitSchritten && j.schritte == 0 && j.begonnen == 0;
        for (auto it = j.werte.cbegin(); it != j.werte.cend() && spaeterOhne; ++it)
            for (const QString& p : {KlassenordnerSchluessel, QStringLiteral("gruppe.angelegt."),
                                     QStringLiteral("gruppe.verschoben."), TauschfreigabeSchluessel})
                if (it.key().startsWith(p))
                    spaeterOhne = false;
        // A later line without a step list must not replace one that has it, or the exact steps
        // would be lost.
        if (spaeterOhne || (!j.mitSchritten && fj.mitSchritten))
            continue;
        Versetzungsjournal neu = j;
        neu.mitSchritten = j.mitSchritten || fj.mitSchritten;
        neu.schritte |= fj.schritte;
        neu.begonnen |= fj.begonnen;
        // Inserting over the later values lets the earlier run win, since only it saw the account
        // before either run changed it.
        for (auto it = fj.werte.cbegin(); it != fj.werte.cend(); ++it)
            neu.werte.insert(it.key(), it.value());
        PlanEintrag ne = e;
        // The new columns stay those of the later run: 5a to 6a followed by 6a to 7a becomes 5a to
        // 7a.
        altspaltenUebernehmen(ne, frueher.eintraege.at(k));
        frueher.eintraege[k] = ne;
        frueher.journal[k] = neu;
    }
    // The run's own line: numbered objects of the later run under keys of
    // their own, everything else of the earlier run first.
    const QString marke = QStringLiteral(".f") + QString::number(frueher.lauf.werte.size());
    // Kept apart because the loop below does not overwrite a start the earlier run already has.
    if (const QDateTime s =
            QDateTime::fromString(spaeter.lauf.werte.value(Journalwert::Laufstart), Qt::ISODate);
        s.isValid())
        frueher.spaetereStarts << s;
    frueher.spaetereStarts << spaeter.spaetereStarts;
    frueher.lauf.mitSchritten = frueher.lauf.mitSchritten || spaeter.lauf.mitSchritten;
    frueher.lauf.schritte |= spaeter.lauf.schritte;
    LaufeinstellungenZusammenfuehren(frueher.lauf.werte, spaeter.lauf.werte);
    for (auto it = spaeter.lauf.werte.cbegin(); it != spaeter.lauf.werte.cend(); ++it) {
        // Both runs number their OUs from 1, so the later keys get a suffix: with 12 values in the
        // earlier line, "ou.angelegt.1" becomes "ou.angelegt.1.f12". Its GUID and time get the
        // same suffix and still belong together.
        QString k = it.key();
        for (const QString& p :
             {VersetzungOUAngelegtSchluessel, OUGuidSchluessel, OUZeitSchluessel, KlassenOUSchluessel})
            if (k.startsWith(p))
                k += marke;
        if (!frueher.lauf.werte.contains(k))
            frueher.lauf.werte.insert(k, it.value());
    }
    frueher.abgerissen = frueher.abgerissen || spaeter.abgerissen;
    if (frueher.abgerisseneZeile.isEmpty())
        frueher.abgerisseneZeile = spaeter.abgerisseneZeile;
}
