/*
 * Matches the pupils of a directory with the rows of a class file and turns the outcome into a
 * plan of moves, leavers, new pupils and undecided cases. AbgleichPlanen drives it: it indexes the
 * rows by compared name and birth date, lets zuordnen settle who takes which row, and tries rows
 * with damaged names on the accounts left over. It then writes the entries of the directory pupils
 * before those of the new ones, because a new login must avoid the logins already planned. Pupils
 * and rows are referred to by list index throughout, so neither input list may change order in
 * between. AbgleichDublettenUmbenennen works on such a plan afterwards and changes it in place.
 */
#include "schoolyear/abgleichplaner.h"

#include "core/debuglog.h"
#include "core/platzhalter.h"
#include "platform/adsi/adsnamen.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

const QString kNeu = QStringLiteral("NEU");
const QString kAus = QStringLiteral("AUS");
const QString kBackslash = QStringLiteral("\\");
// A control character that names do not normally hold, so joined parts cannot run together: "ab" +
// "c" and "a" + "bc" stay different keys.
const QChar kTrenner(0x1f);

QString wurzelDn(const QString& pfad)
{
    return pfad.mid(7);
}

// The key for both sides of the match. File rows and pupils must go through this same function, or
// spellings that count as equal would land under different keys.
QString schluessel(const QString& nachname, const QString& vorname)
{
    return AbgleichVergleichswert(nachname) + kTrenner + AbgleichVergleichswert(vorname);
}

// The folder of an existing pupil: the base path's placeholders expanded;
// empty when class or login cannot be a folder name.
QString schuelerOrdner(const QString& basis, const QString& login, const QString& klasse, bool strukturieren,
                       int eintrag)
{
    // The class only matters when it becomes a folder level. An empty class passes, since it is
    // handed on as an empty placeholder value.
    if (!AbgleichOrdnerteilGueltig(login) ||
        (strukturieren && !klasse.isEmpty() && !AbgleichOrdnerteilGueltig(klasse)))
        return {};
    return PfadPlatzhalterErsetzen(basis, login, strukturieren ? klasse : QString(), eintrag);
}

// Takes the marks of unreadable letters out of a name before a login is built from it; "M?ller"
// goes in as "Mller".
QString ohneErsatzzeichen(QString name)
{
    name.remove(u'?');
    name.remove(QChar(QChar::ReplacementCharacter));
    return name;
}

// Who takes which row. Pupils that share a row are decided together: one
// pupil whose rows all give one class takes them; otherwise the rows whose
// class fits the pupil's current class count, and a class fit by exactly one
// of the pupils that share it goes to that pupil (repeated while it decides
// more). Pupils still left whose remaining rows all name one class that fits
// each of them take that class, one row each, when the rows suffice. Pupils
// left undecided keep every row they fit, so nothing is made of those rows
// either.
struct Zuordnung {
    std::vector<int> zeileVon;    // per pupil: the row whose class it takes, -1 none
    std::vector<char> mehrdeutig; // per pupil: undecided
    // Not simply the inverse of zeileVon: one pupil can hold several rows (repeats of its class,
    // or all its rows while undecided), but zeileVon names just one of them.
    std::vector<int> belegt;      // per row: the pupil that holds it, -1 none
};

// Works through one group of linked pupils at a time, so a decision in one group cannot affect
// another. treffer (pupil to rows) and zeilenSchueler (row to pupils) must mirror each other, and
// the rows in treffer must ascend, because "last row" and file order rely on it.
Zuordnung zuordnen(const QList<AbgleichSchueler>& schueler, const QList<AbgleichDateizeile>& datei,
                   const QList<QList<int>>& treffer, const QList<QList<int>>& zeilenSchueler)
{
    const int n = int(schueler.size());
    Zuordnung z;
    z.zeileVon.assign(std::size_t(n), -1);
    z.mehrdeutig.assign(std::size_t(n), 0);
    z.belegt.assign(std::size_t(datei.size()), -1);
    std::vector<char> gesehen(std::size_t(n), 0);
    for (int start = 0; start < n; ++start) {
        // A pupil without a matching row keeps zeileVon -1 and is not ambiguous; the caller later
        // tries it on damaged rows or plans it as a leaver.
        if (gesehen.at(start) || treffer.at(start).isEmpty())
            continue;
        // The pupils linked through shared rows, and their rows.
        QList<int> gruppe{start};
        // Marked on entering the group, not when its rows are walked; otherwise a pupil reachable
        // through two rows would be added twice.
        gesehen[start] = true;
        QSet<int> zeilenDerGruppe;
        for (int g = 0; g < gruppe.size(); ++g)
            for (int i : treffer.at(gruppe.at(g))) {
                zeilenDerGruppe.insert(i);
                for (int k : zeilenSchueler.at(i))
                    if (!gesehen.at(k)) {
                        gesehen[k] = true;
                        // The group grows while the outer loop walks it by index, which collects
                        // indirect links too: if A and B share row 1, and B and C share row 2, all
                        // three are decided together.
                        gruppe << k;
                    }
            }

        // Each pupil's row for a class: the last in file order.
        QHash<int, QList<QPair<QString, int>>> klassen; // pupil -> (class, last row)
        // Lists the distinct classes among a pupil's rows, each with its last row: rows 4 and 9
        // both naming "7b" give one pair ("7b", 9). With nurPassende, classes that do not follow
        // from the pupil's current one are dropped.
        auto klassenVon = [&](int k, bool nurPassende) {
            QList<QPair<QString, int>> liste;
            for (int i : treffer.at(k)) {
                const QString kl = datei.at(i)[2];
                if (nurPassende && !AbgleichKlassePasst(schueler.at(k).klasse, kl))
                    continue;
                auto it = std::find_if(liste.begin(), liste.end(),
                                       [&kl](const QPair<QString, int>& p) { return p.first == kl; });
                if (it == liste.end())
                    liste.append({kl, i});
                else
                    it->second = i;
            }
            return liste;
        };
        QSet<int> offen(gruppe.cbegin(), gruppe.cend());
        // A pupil with no rival takes its only class even when that does not follow from the
        // current one, so 5a to 9c goes through here. With two or more classes it has to pass the
        // fitting test below like everyone else.
        if (gruppe.size() == 1) {
            QList<QPair<QString, int>> alle = klassenVon(start, false);
            if (alle.size() == 1) {
                z.zeileVon[start] = alle.first().second;
                offen.clear();
            }
        }
        for (int k : std::as_const(offen))
            klassen.insert(k, klassenVon(k, true));
        // Classes already handed out within this group; they no longer count as a choice for its
        // other pupils.
        QSet<QString> vergeben;
        // Another round only follows when a pupil has left offen, so the loop must end. Example:
        // namesakes in 5a and 8b with rows for 6a and 9b fit one class each and are both settled.
        for (bool weiter = !offen.isEmpty(); weiter;) {
            weiter = false;
            for (int k : gruppe) {
                if (!offen.contains(k))
                    continue;
                QList<QPair<QString, int>> frei;
                for (const auto& kl : klassen.value(k))
                    if (!vergeben.contains(kl.first))
                        frei << kl;
                // None left is no decision either: a pupil whose rows all name unfitting classes
                // stays open and ends up ambiguous instead of being treated as a leaver.
                if (frei.size() != 1)
                    continue;
                const QString kl = frei.first().first;
                // One possible class is not enough while another open pupil could also go there;
                // giving it away would depend on the order of the list.
                const bool allein = std::none_of(offen.cbegin(), offen.cend(), [&](int j) {
                    if (j == k)
                        return false;
                    const auto& l = klassen.value(j);
                    return std::any_of(l.cbegin(), l.cend(),
                                       [&kl](const QPair<QString, int>& p) { return p.first == kl; });
                });
                if (!allein)
                    continue;
                z.zeileVon[k] = frei.first().second;
                vergeben.insert(kl);
                offen.remove(k);
                weiter = true;
            }
        }

        // Namesakes left whose rows all name one class that each of them may
        // go to: nothing tells them apart, and nothing needs to. Each takes a
        // row of its own (in file order), so there must be enough of them.
        QSet<int> gemeinsam;
        // Needs at least two open pupils; a single one left over had no clear class in the loop
        // above and stays undecided.
        if (offen.size() > 1) {
            QList<int> zeilen;
            for (int k : gruppe)
                if (offen.contains(k))
                    for (int i : treffer.at(k))
                        if (!vergeben.contains(datei.at(i)[2]) && !zeilen.contains(i))
                            zeilen << i;
            // The rows were gathered pupil by pupil, so they are put back into file order before
            // being dealt out.
            std::sort(zeilen.begin(), zeilen.end());
            const QString kl = zeilen.isEmpty() ? QString() : datei.at(zeilen.first())[2];
            const bool eineKlasse =
                !zeilen.isEmpty() &&
                std::all_of(zeilen.cbegin(), zeilen.cend(), [&](int i) { return datei.at(i)[2] == kl; });
            const bool allePassen = std::all_of(offen.cbegin(), offen.cend(), [&](int k) {
                return AbgleichKlassePasst(schueler.at(k).klasse, kl);
            });
            // Example: two namesakes in 5a with rows 3 and 7, both naming 6a. The first in the
            // group takes row 3, the second row 7. With only one such row both would stay
            // undecided.
            if (eineKlasse && allePassen && zeilen.size() >= offen.size()) {
                // Counts the rows dealt out. At least two pupils take one, so the look back at the
                // previous row in the loop for surplus rows stays in range; with rows 3, 7 and 9,
                // row 9 goes to the holder of row 7.
                int naechste = 0;
                for (int k : gruppe) {
                    if (!offen.contains(k))
                        continue;
                    z.zeileVon[k] = zeilen.at(naechste++);
                    z.belegt[z.zeileVon.at(k)] = k;
                    // Keeps these pupils out of the final pass over the rows, which would give the
                    // rows of the common class to whichever of them came last.
                    gemeinsam.insert(k);
                }
                // Rows beyond one per pupil repeat one of them.
                for (; naechste < zeilen.size(); ++naechste)
                    z.belegt[zeilen.at(naechste)] = z.belegt.at(zeilen.at(naechste - 1));
                offen.clear();
            }
        }

        // Rows: those of the taken class go to their pupil; an undecided
        // pupil holds all of its rows; the rest are free for new pupils.
        for (int k : gruppe) {
            if (gemeinsam.contains(k))
                continue;
            // An undecided pupil takes only rows nobody holds yet, while a decided one overwrites
            // the holder, so the decided pupil ends up with its rows whichever comes first in the
            // group.
            if (offen.contains(k)) {
                z.mehrdeutig[k] = true;
                for (int i : treffer.at(k))
                    if (z.belegt.at(i) < 0)
                        z.belegt[i] = k;
            } else if (z.zeileVon.at(k) >= 0) {
                // Every row of the taken class is held, not just the chosen one, so a repeated row
                // does not produce a new pupil. A pupil in 5a with rows for 6a and 9c takes 6a and
                // leaves 9c free.
                const QString kl = datei.at(z.zeileVon.at(k))[2];
                for (int i : treffer.at(k))
                    if (datei.at(i)[2] == kl)
                        z.belegt[i] = k;
            }
        }
    }
    return z;
}

// An incomplete name as a pattern of the compared value: "?" stood for one
// letter (two once transliterated), U+FFFD for some.
QRegularExpression namensmuster(const QString& name)
{
    // Built from the compared value, since it is matched against compared values: "M?ller" becomes
    // "m.{1,2}ller", which fits both "muller" and "mueller".
    QString muster;
    for (const QChar c : AbgleichVergleichswert(name)) {
        if (c == u'?')
            muster += QStringLiteral(".{1,2}");
        else if (c == QChar(QChar::ReplacementCharacter))
            muster += QStringLiteral(".+");
        else
            muster += QRegularExpression::escape(QString(c));
    }
    // Anchored at both ends, so the pattern has to cover the whole name; "M?ller" must not fit a
    // longer name that merely contains it.
    return QRegularExpression(QRegularExpression::anchoredPattern(muster));
}

// The pupils that a row with an incomplete name may stand for: not yet
// matched, birth date alike, the class fitting, and the whole name alike.
// Those whose incomplete name also fits as a pattern come first; when none
// does, the other name alone decides (none when both are incomplete).
QList<int> unvollstaendigeZeileSuchen(const QList<AbgleichSchueler>& schueler, const AbgleichDateizeile& d,
                                      const std::vector<int>& zeileVon, const std::vector<char>& offen)
{
    const bool nachnameKaputt = AbgleichNameUnvollstaendig(d[0]);
    const bool vornameKaputt = AbgleichNameUnvollstaendig(d[1]);
    const QRegularExpression nachnamenMuster = namensmuster(d[0]);
    const QRegularExpression vornamenMuster = namensmuster(d[1]);
    const QString datum = AbgleichDatumVereinheitlicht(d[3]);
    QList<int> genau, lose;
    for (int k = 0; k < schueler.size(); ++k) {
        const AbgleichSchueler& s = schueler.at(k);
        // Skips pupils that have a row or are already undecided, so a damaged row cannot take over
        // an account that a readable row has settled.
        if (zeileVon.at(k) >= 0 || offen.at(k))
            continue;
        // An account without a birth date is not ruled out; with one, it must equal the row's date
        // in the common notation.
        if (!s.geboren.isEmpty() && AbgleichDatumVereinheitlicht(s.geboren) != datum)
            continue;
        if (!AbgleichKlassePasst(s.klasse, d[2]))
            continue;
        const QString nachname = AbgleichVergleichswert(s.nachname);
        const QString vorname = AbgleichVergleichswert(s.vorname);
        const bool nachnameGleich = nachnameKaputt ? nachnamenMuster.match(nachname).hasMatch()
                                                   : nachname == AbgleichVergleichswert(d[0]);
        const bool vornameGleich = vornameKaputt ? vornamenMuster.match(vorname).hasMatch()
                                                 : vorname == AbgleichVergleichswert(d[1]);
        // Both names have to agree here, a damaged one by its pattern and an intact one exactly.
        // The weaker list below accepts a damaged name that does not fit at all, provided the
        // other name is intact and equal.
        if (nachnameGleich && vornameGleich)
            genau << k;
        else if ((nachnameKaputt && !vornameKaputt && vornameGleich) ||
                 (vornameKaputt && !nachnameKaputt && nachnameGleich))
            lose << k;
    }
    // The weaker matches count only when there is no full one, so one good candidate is not made
    // ambiguous by loose ones.
    return genau.isEmpty() ? lose : genau;
}

} // namespace

// Brings day, month and year to one notation for comparing: "1/9/2012" and "01.09.2012" both give
// "01.09.2012". Only the shape is checked, not the calendar; other text, such as "1.9.12" with its
// two-digit year, comes back merely trimmed.
QString AbgleichDatumVereinheitlicht(const QString& text)
{
    static const QRegularExpression datum(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})\\s*$"));
    const auto m = datum.match(text);
    if (!m.hasMatch())
        return text.trimmed();
    return QStringLiteral("%1.%2.%3")
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

// Reduces a text to what counts in a comparison: no quotes or apostrophes, single inner blanks,
// replaced umlauts, no case. "O'Neil" and "ONEIL" become equal. For comparing only; the plan keeps
// the original spelling.
QString AbgleichVergleichswert(const QString& text)
{
    QString t = text;
    for (const QChar c : {QChar(u'"'), QChar(u'\''), QChar(u'´'), QChar(u'`'), QChar(0x2019)})
        t.remove(c);
    // Blanks are collapsed after the quotes are gone, because removing a quote that stood alone
    // leaves two blanks side by side.
    t = Umlaute_ersetzen(t.simplified());
    return t.toCaseFolded();
}

// The class alone is not enough: an existing pupil may sit in a class OU called NEU. Only records
// made from a file row have no old OU.
bool IstNeueintritt(const PlanEintrag& e)
{
    return e.KlasseAlt == kNeu && e.OUAlt.isEmpty();
}

// Everything except the unconfirmed status counts as confirmed, ambiguous records included.
bool AbgleichBestaetigt(const PlanEintrag& e)
{
    return e.Status != AbgleichStatusUnbestaetigt;
}

// Switches between exactly two statuses. A record with another one, such as ambiguous, is left as
// it is, and repeating a call changes nothing.
void AbgleichBestaetigen(PlanEintrag& e, bool bestaetigt)
{
    if (bestaetigt && e.Status == AbgleichStatusUnbestaetigt)
        e.Status = QStringLiteral("verplant");
    else if (!bestaetigt && e.Status == QLatin1String("verplant"))
        e.Status = AbgleichStatusUnbestaetigt;
}

bool AbgleichNameUnvollstaendig(const QString& name)
{
    return name.contains(u'?') || name.contains(QChar(QChar::ReplacementCharacter));
}

// Accepts the same class (staying) or the next year with the same text around the number: 5a to
// 5a, 5a to 6a and 9b to 10b fit; 5a to 6b, 5a to 7a and 6a to 5a do not. Names without a number
// fit only when equal.
bool AbgleichKlassePasst(const QString& alt, const QString& neu)
{
    const QString a = alt.trimmed();
    const QString n = neu.trimmed();
    if (a.compare(n, Qt::CaseInsensitive) == 0)
        return true;
    static const QRegularExpression stufe(QStringLiteral("^(\\D*)(\\d{1,4})(.*)$"));
    const auto ma = stufe.match(a);
    const auto mn = stufe.match(n);
    if (!ma.hasMatch() || !mn.hasMatch())
        return false;
    // The years are compared as numbers, because as text "10" would not follow "9".
    return ma.captured(1).compare(mn.captured(1), Qt::CaseInsensitive) == 0 &&
           ma.captured(3).compare(mn.captured(3), Qt::CaseInsensitive) == 0 &&
           mn.captured(2).toInt() == ma.captured(2).toInt() + 1;
}

QString AbgleichKlassenPfad(const QString& klasse, const QString& wurzel)
{
    return QStringLiteral("LDAP://OU=") + AdsDnEscapen(klasse) + QLatin1Char(',') + wurzelDn(wurzel);
}

// Rejects what would name some other folder than one directly below the base path. An empty text
// passes, so callers for whom it matters test for it themselves.
bool AbgleichOrdnerteilGueltig(const QString& teil)
{
    return teil != QLatin1String(".") && teil != QLatin1String("..") && !teil.contains(u'\\') &&
           !teil.contains(u'/');
}

// Entries, pictures and hints are parallel lists: every branch that adds an entry must add one of
// each. The stages build on each other: clear matches first, then damaged rows on the accounts
// left over, then existing pupils, then rows still free.
AbgleichPlan AbgleichPlanen(const QList<AbgleichSchueler>& schueler, const QList<AbgleichDateizeile>& datei,
                            const AbgleichPlanEinstellungen& e)
{
    AbgleichPlan plan;
    const int zeilen = int(datei.size());
    plan.zeileVerplant.fill(false, zeilen);
    plan.zeilenzustand.reserve(zeilen);
    for (const AbgleichDateizeile& z : datei)
        plan.zeilenzustand << z[5];

    // Two indexes over the file, built once: with and without birth date.
    QHash<QString, QList<int>> mitDatum;
    QHash<QString, QList<int>> ohneDatum;
    // Walking the file upwards keeps each index list ascending, which zuordnen needs for its
    // choice of the last row.
    for (int i = 0; i < zeilen; ++i) {
        const QString name = schluessel(datei[i][0], datei[i][1]);
        ohneDatum[name].append(i);
        mitDatum[name + kTrenner + AbgleichDatumVereinheitlicht(datei[i][3])].append(i);
    }

    // Which rows each pupil fits by name and birth date.
    const int anzahlSchueler = int(schueler.size());
    QList<QList<int>> treffer(anzahlSchueler);
    QList<QList<int>> zeilenSchueler(zeilen);
    for (int k = 0; k < anzahlSchueler; ++k) {
        const AbgleichSchueler& s = schueler.at(k);
        const QString name = schluessel(s.nachname, s.vorname);
        // Without a birth date in the directory the name alone decides. With one, the row's date
        // must agree, so a row lacking it does not match.
        treffer[k] = s.geboren.isEmpty()
                         ? ohneDatum.value(name)
                         : mitDatum.value(name + kTrenner + AbgleichDatumVereinheitlicht(s.geboren));
        for (int i : std::as_const(treffer[k]))
            zeilenSchueler[i].append(k);
    }
    // Rows that the file holds more than once (names, class and birth date alike).
    std::vector<char> doppelt(std::size_t(zeilen), 0);
    {
        QHash<QString, int> erste;
        for (int i = 0; i < zeilen; ++i) {
            const QString k = schluessel(datei[i][0], datei[i][1]) + kTrenner +
                              AbgleichVergleichswert(datei[i][2]) + kTrenner +
                              AbgleichDatumVereinheitlicht(datei[i][3]);
            const auto it = erste.constFind(k);
            if (it == erste.constEnd()) {
                erste.insert(k, i);
                continue;
            }
            // Marks the first row as well as the repeat, but counts only the repeat: three equal
            // rows give three marks and a count of 2.
            doppelt[std::size_t(i)] = doppelt[std::size_t(it.value())] = true;
            ++plan.doppelt;
        }
    }
    auto mitDoppelt = [](const QString& hinweis) {
        return hinweis.isEmpty() ? AbgleichHinweisDoppelt
                                 : hinweis + QStringLiteral("; ") + AbgleichHinweisDoppelt;
    };

    const Zuordnung zu = zuordnen(schueler, datei, treffer, zeilenSchueler);
    // Copies, because the search for damaged rows goes on changing them, while zu.belegt keeps
    // showing who holds a row from the first stage.
    std::vector<int> zeileVon = zu.zeileVon;  // per pupil: the row whose class it takes, -1 none
    std::vector<char> offen = zu.mehrdeutig;  // per pupil: left where it is
    std::vector<char> unbestaetigt(std::size_t(anzahlSchueler), 0);
    for (int i = 0; i < zeilen; ++i)
        if (zu.belegt.at(i) >= 0) {
            plan.zeileVerplant[i] = true;
            // The row's state becomes the current class of its holder, replacing the state read
            // from the file.
            plan.zeilenzustand[i] = schueler.at(zu.belegt.at(i)).klasse;
        }

    // Rows whose name the file could not hold: the other name, birth date
    // and class find the account among those that found no row.
    std::vector<char> zeileUnvollstaendig(std::size_t(zeilen), 0);
    for (int i = 0; i < zeilen; ++i) {
        const AbgleichDateizeile& d = datei[i];
        if (!AbgleichNameUnvollstaendig(d[0]) && !AbgleichNameUnvollstaendig(d[1]))
            continue;
        zeileUnvollstaendig[i] = true;
        if (plan.zeileVerplant[i])
            continue;
        // Uses the lists as earlier rows left them, so an account found for one damaged row is no
        // longer offered to the next; file order matters here.
        const QList<int> kandidaten = unvollstaendigeZeileSuchen(schueler, d, zeileVon, offen);
        if (kandidaten.isEmpty())
            continue;
        // Taken even when several accounts are possible, so that the row is not also planned as a
        // new pupil.
        plan.zeileVerplant[i] = true;
        plan.zeilenzustand[i] = schueler.at(kandidaten.first()).klasse;
        if (kandidaten.size() == 1) {
            zeileVon[kandidaten.first()] = i;
            // A match through a damaged name is only a guess, so the entry waits for confirmation.
            unbestaetigt[kandidaten.first()] = true;
        } else {
            for (int k : kandidaten)
                offen[k] = true;
        }
    }

    // Pupils that took or hold a row the file holds twice.
    std::vector<char> schuelerDoppelt(std::size_t(anzahlSchueler), 0);
    for (int i = 0; i < zeilen; ++i)
        if (doppelt.at(i) && zu.belegt.at(i) >= 0)
            schuelerDoppelt[std::size_t(zu.belegt.at(i))] = true;
    for (int k = 0; k < anzahlSchueler; ++k)
        if (zeileVon.at(k) >= 0 && doppelt.at(zeileVon.at(k)))
            schuelerDoppelt[std::size_t(k)] = true;

    QSet<QString> logins;
    // The limit covers directory pupils and new ones together. Whoever no longer fits is named in
    // plan.ausgelassen instead of being dropped silently.
    auto voll = [&plan] { return plan.eintraege.size() >= AbgleichPlanGrenze; };

    // Pupils of the directory.
    for (int k = 0; k < anzahlSchueler; ++k) {
        const AbgleichSchueler& s = schueler.at(k);
        if (voll()) {
            plan.ausgelassen << s.nachname + QStringLiteral(", ") + s.vorname;
            continue;
        }
        PlanEintrag p;
        p.Nachname = s.nachname;
        p.Vorname = s.vorname;
        p.Loginname = s.loginname;
        p.ADsPath = s.adsPath;
        p.KlasseAlt = s.klasse;
        p.HomeAlt = s.home;
        p.ProfilAlt = s.profil;
        p.Geboren = s.geboren;
        p.OUAlt = s.ouAlt;
        p.Status = QStringLiteral("verplant");

        if (offen.at(k)) {
            // Namesakes that neither class tells apart: nothing is done for them.
            p.KlasseNeu = s.klasse;
            // Old and new OU are the same, so the entry describes no move. These pupils must not
            // fall through to the part below, where having no row would make them leavers.
            p.OUNeu = s.ouAlt;
            p.Status = AbgleichStatusMehrdeutig;
            ++plan.mehrdeutig;
            logins.insert(p.Loginname);
            plan.eintraege << p;
            plan.bilder << 8;
            plan.hinweise << (schuelerDoppelt.at(k) ? mitDoppelt(AbgleichHinweisMehrdeutig)
                                                    : AbgleichHinweisMehrdeutig);
            continue;
        }

        const bool gefunden = zeileVon.at(k) >= 0;
        // No row means the pupil has left. With an empty file this applies to every pupil that
        // reaches this line.
        p.KlasseNeu = gefunden ? datei[zeileVon.at(k)][2] : kAus;
        p.HomeNeu = schuelerOrdner(e.home, p.Loginname, p.KlasseNeu, e.homesStrukturieren, 26);
        p.ProfilNeu = schuelerOrdner(e.profil, p.Loginname, p.KlasseNeu, e.profileStrukturieren, 34);
        // The order matters: the shared path replaces the personal one, and switching profiles off
        // then clears either of them.
        if (e.gemeinsamesProfil)
            p.ProfilNeu = e.profil;
        if (!e.createProfile)
            p.ProfilNeu.clear();
        // A leaver keeps a computed home folder even without home folders.
        if (gefunden && !e.createHome)
            p.HomeNeu.clear();
        if (zeilen > 0) {
            if (!e.createProfile)
                p.ProfilArt = QStringLiteral("OHNE Profil");
            if (!e.createHome)
                p.ProfilArt = QStringLiteral("OHNE Home/Profil");
        }
        p.OUNeu = AbgleichKlassenPfad(p.KlasseNeu, e.ouNeu);
        QString hinweis;
        if (unbestaetigt.at(k)) {
            p.Status = AbgleichStatusUnbestaetigt;
            hinweis = AbgleichHinweisUnvollstaendig;
            ++plan.unbestaetigt;
        }

        // Later assignments win, so the picture for a leaver overrides the one for an unchanged
        // class.
        int bild = 5;
        if (p.KlasseAlt == kNeu)
            bild = 3;
        if (p.KlasseNeu == p.KlasseAlt)
            bild = 8;
        if (p.KlasseNeu == kAus) {
            bild = 6;
            // A leaver already in the leavers' OU stays where it is.
            ++(p.OUNeu.compare(p.OUAlt, Qt::CaseInsensitive) != 0 ? plan.austritte : plan.sitzenbleiber);
        } else if (p.OUNeu != p.OUAlt) {
            // Counted by OU, not by class: a pupil who stays in 7a but goes from the old root to
            // the new one is a move, although its picture is that of an unchanged class.
            ++plan.versetzungen;
        } else {
            bild = 8;
            ++plan.sitzenbleiber;
        }
        if (schuelerDoppelt.at(k))
            hinweis = mitDoppelt(hinweis);
        logins.insert(p.Loginname);
        plan.eintraege << p;
        plan.bilder << bild;
        plan.hinweise << hinweis;
    }

    // Rows that found no pupil: new pupils.
    for (int i = 0; i < zeilen; ++i) {
        // Both tests are needed: a row can be free and still carry a state other than "Neu" from
        // the file, and then it is passed over.
        if (plan.zeileVerplant[i] ||
            plan.zeilenzustand[i].compare(QLatin1String("Neu"), Qt::CaseInsensitive) != 0)
            continue;
        const AbgleichDateizeile& z = datei[i];
        if (voll()) {
            plan.ausgelassen << z[0] + QStringLiteral(", ") + z[1];
            continue;
        }
        PlanEintrag p;
        p.Nachname = z[0];
        p.Vorname = z[1];
        p.KlasseNeu = z[2];
        p.Geboren = z[3];
        // Together with the old OU left empty, this is what IstNeueintritt recognises a new pupil
        // by.
        p.KlasseAlt = kNeu;
        ++plan.neueintritte;

        const bool unvollstaendig = zeileUnvollstaendig.at(i);
        // Cleaned before the check for duplicates, because two different raw names can become
        // equal once the rules are applied.
        QString login = LoginnameBereinigen(
            LoginnameBilden(ohneErsatzzeichen(z[1]), ohneErsatzzeichen(z[0]), z[2], e.schema, e.individuell, z[3]),
            e.regeln);
        if (e.dubletten && logins.contains(login)) {
            const QString stamm = login.left(19).trimmed();
            QString neu;
            // Tries 1, 2, 3 and so on against all logins planned so far, including those of new
            // pupils just added: with "meier" and "meier1" held, the next is "meier2".
            for (int k = 1;; ++k) {
                neu = stamm + QString::number(k);
                if (!logins.contains(neu))
                    break;
            }
            plan.debug << QStringLiteral("Doppelter Loginname: ") + login +
                              QStringLiteral(" -> geändert auf: ") + neu;
            login = neu;
        }
        plan.debug << QStringLiteral("Neuer Loginname generiert: ") + login;
        logins.insert(login);
        p.Loginname = login;

        // Without class OUs the new account goes straight into the target root.
        const QString ziel = e.organisationseinheit ? AbgleichKlassenPfad(p.KlasseNeu, e.ouNeu) : e.ouNeu;
        p.OUNeu = ziel;
        // The account does not exist yet; this is the path it is to get, so it has to follow any
        // later change of the login.
        p.ADsPath = QStringLiteral("LDAP://CN=") + AdsDnEscapen(login) + QLatin1Char(',') + wurzelDn(ziel);

        const bool loginGut = AbgleichOrdnerteilGueltig(login);
        const bool klasseGut = AbgleichOrdnerteilGueltig(p.KlasseNeu);
        QString home, profil;
        if (loginGut && klasseGut) {
            const QString unter = e.homesStrukturieren && !p.KlasseNeu.trimmed().isEmpty()
                                      ? p.KlasseNeu + kBackslash + login
                                      : login;
            // Joined without a separator, so the base path must bring its own trailing backslash.
            // With "6a" and "meier" the part added is "6a\meier", or just "meier" without class
            // folders.
            home = e.home + unter;
            profil = e.profil + unter;
        }
        // The shared profile does not depend on login or class, so it is set even when these
        // cannot be folder names.
        if (e.gemeinsamesProfil) {
            profil = e.profil;
            p.ProfilArt = QStringLiteral("Gemeinsames Profil");
        }
        p.HomeNeu = home;
        p.ProfilNeu = profil;
        p.Status = QStringLiteral("verplant");
        if (!e.createProfile) {
            p.ProfilNeu.clear();
            p.ProfilArt = QStringLiteral("OHNE Profil");
        }
        if (!e.createHome) {
            p.HomeNeu.clear();
            p.ProfilArt = QStringLiteral("OHNE Home/Profil");
        }
        if (unvollstaendig) {
            // Nothing is made for it until the user confirms it.
            p.Status = AbgleichStatusUnbestaetigt;
            ++plan.unbestaetigt;
        }
        plan.eintraege << p;
        plan.bilder << (p.KlasseNeu == kAus ? 6 : 3);
        const QString hinweis = unvollstaendig ? AbgleichHinweisUnvollstaendig : QString();
        plan.hinweise << (doppelt.at(i) ? mitDoppelt(hinweis) : hinweis);
    }

    // Gathers the distinct target classes in plan order up to the limit; leavers bring in AUS.
    for (const PlanEintrag& p : std::as_const(plan.eintraege)) {
        if (plan.klassenliste.size() >= AbgleichKlassenGrenze)
            break;
        if (p.Status == AbgleichStatusMehrdeutig)
            continue; // stays where it is
        if (!plan.klassenliste.contains(p.KlasseNeu))
            plan.klassenliste << p.KlasseNeu;
    }

    // Class OUs are only listed when the plan leads to another root than the one the pupils come
    // from.
    if (e.ouNeu != e.ouAlt) {
        // The first entry of a name wins. NEU and AUS are added first and so keep their own
        // descriptions even when the class list holds them again.
        auto ou = [&plan, &e](const QString& name, const QString& beschreibung) {
            if (std::any_of(plan.klassenOUsNeu.cbegin(), plan.klassenOUsNeu.cend(),
                            [&name](const AbgleichKlassenOU& k) { return k.name == name; }))
                return;
            plan.klassenOUsNeu << AbgleichKlassenOU{name, AbgleichKlassenPfad(name, e.ouNeu), beschreibung};
        };
        ou(kNeu, QStringLiteral("Klasse für Neueintritte angelegt von Kavrilon 2023 am "));
        ou(kAus, QStringLiteral("Klasse für Austritte angelegt von Kavrilon 2023 am "));
        for (const QString& k : std::as_const(plan.klassenliste))
            if (!k.trimmed().isEmpty())
                ou(k, QStringLiteral("Klasse angelegt von Kavrilon 2023 am "));
    }
    return plan;
}

// Renames new pupils whose login is already held and returns how many. Only the first `anzahl`
// entries are looked at, at most the whole plan; logins further down are not considered.
int AbgleichDublettenUmbenennen(QList<PlanEintrag>& plan, int anzahl)
{
    const int n = int(qMin<qsizetype>(anzahl, plan.size()));
    // Logins count as equal when their first 20 characters agree, so two long names differing only
    // later are duplicates here.
    auto schluessel = [](const QString& login) { return login.left(20).trimmed(); };
    QSet<QString> belegt;
    // Holders as they were before any renaming, in ascending order. It is not updated, so the
    // choice of who keeps a name does not shift during the loop.
    QHash<QString, QList<int>> halter;
    for (int i = 0; i < n; ++i) {
        const QString s = schluessel(plan.at(i).Loginname);
        belegt.insert(s);
        halter[s].append(i);
    }
    int umbenannt = 0;
    for (int i = 0; i < n; ++i) {
        const QString alt = schluessel(plan.at(i).Loginname);
        const QList<int> h = halter.value(alt);
        // Logins from the directory are never changed; only new pupils give way. Empty logins are
        // left alone.
        if (h.size() < 2 || alt.isEmpty() || !IstNeueintritt(plan.at(i)))
            continue;
        // The first holder keeps the name unless a directory pupil holds it.
        const bool verzeichnis =
            std::any_of(h.cbegin(), h.cend(), [&plan](int k) { return !IstNeueintritt(plan.at(k)); });
        // Three new pupils "meier" become "meier", "meier1" and "meier2"; if a directory pupil
        // holds "meier" too, they become "meier1" to "meier3".
        if (!verzeichnis && h.constFirst() == i)
            continue;
        QString neu;
        for (int k = 1;; ++k) {
            const QString nummer = QString::number(k);
            // The stem gives up as many characters as the number needs, so the result stays within
            // 20: a stem of 20 is cut to 19 for "1" and to 18 for "10".
            neu = alt.left(20 - int(nummer.size())).trimmed() + nummer;
            if (!belegt.contains(neu))
                break;
        }
        // Reserved at once so that the next duplicate cannot get the same name. The old name stays
        // reserved as well, since another entry holds it.
        belegt.insert(neu);
        PlanEintrag& e = plan[i];
        const QString vorher = e.Loginname;
        // Changes the last folder only when it is exactly the old login: "6a\meier" becomes
        // "6a\meier1". A path ending in something else is kept.
        auto pfadFolgen = [&](QString& pfad) {
            if (!pfad.isEmpty() && pfad.endsWith(QLatin1Char('\\') + vorher))
                pfad = pfad.left(pfad.size() - vorher.size()) + neu;
        };
        pfadFolgen(e.HomeNeu);
        // A shared profile path belongs to all pupils and must not follow one login, even if it
        // happens to end in it.
        if (e.ProfilArt != QLatin1String("Gemeinsames Profil"))
            pfadFolgen(e.ProfilNeu);
        e.Loginname = neu;
        if (!AbgleichOrdnerteilGueltig(neu)) {
            e.HomeNeu.clear();
            e.ProfilNeu.clear();
        }
        // Rebuilt from the new login and the target OU; otherwise the entry would still point to
        // the account name that another pupil holds.
        e.ADsPath = QStringLiteral("LDAP://CN=") + AdsDnEscapen(neu) + QLatin1Char(',') + wurzelDn(e.OUNeu);
        const QString zeile =
            e.KlasseNeu + vorher + QStringLiteral(" doppelt vorhanden -> geändert auf ") + neu;
        Debuglog(zeile);
        ++umbenannt;
    }
    return umbenannt;
}

// Builds the message from two separate findings: logins renamed and rows the file holds more than
// once. The second part appears only when there are such hints.
QString AbgleichDublettenMeldung(int umbenannt, const QStringList& hinweise)
{
    QString text = umbenannt > 0
                       ? QString::number(umbenannt) + QStringLiteral(" doppelte Loginnamen umbenannt!")
                       : QStringLiteral("Keine doppelten Loginnamen gefunden!");
    // Searches within the hint instead of comparing all of it, because the note on a repeated row
    // may follow another hint after "; ".
    const auto zeilen = std::count_if(hinweise.cbegin(), hinweise.cend(),
                                      [](const QString& h) { return h.contains(AbgleichHinweisDoppelt); });
    if (zeilen > 0)
        text += QStringLiteral("\r\n") + QString::number(zeilen) + QStringLiteral(" Einträge: ") +
                AbgleichHinweisDoppelt + QStringLiteral(" (siehe Hinweis).");
    return text;
}
