// Shares and rights entries of the embedded domain's computers.

#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/eingebettet_intern.h"
#include "platform/fileserver/rechteergebnis.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace eingebettet {

// The key range below a key, without the key itself (see unterhalbBedingung).
QString darunterBedingung()
{
    // The placeholders stand in the order in which darunterWerte returns its two values: lower
    // bound first, then the excluded upper bound. The two functions have to be changed together.
    return QStringLiteral("(pfad >= ? AND pfad < ?)");
}

QVariantList darunterWerte(const QString& schluessel)
{
    // ']' is the character right after '\' in the code table, so the range holds just the keys
    // that continue with a backslash. For "d:\homes" it runs from "d:\homes\" up to but not
    // including "d:\homes]": "d:\homes\x" lies inside, while "d:\homes" itself and "d:\homes2"
    // sort before it.
    return {schluessel + QLatin1Char('\\'), schluessel + QLatin1Char(']')};
}

} // namespace eingebettet

using namespace eingebettet;

namespace {

// The server's database refused a write; nothing of the call was kept.
RechteErgebnis speicherFehler()
{
    return RechteFehler(Rechtefehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert"));
}

// Resolves the path of an object that must exist; the error to hand back when
// it cannot be resolved or does not exist.
std::optional<RechteErgebnis> vorhandenesObjekt(EingebetteteDomaene& domaene, const QString& pfad,
                                                const QString& server, EingebetteteDomaene::Ort* ort)
{
    DateiErgebnis f;
    // An empty result means success here: ort is then filled and the object is on disk. Callers
    // therefore return as soon as the optional holds a value.
    if (!domaene.aufloesen(pfad, server, ort, &f))
        return RechteAusDateifehler(f);
    if (!QFileInfo::exists(ort->platte))
        return RechteFehler(Rechtefehler::DateiNichtGefunden, VBFehlertext(VBFehler::PfadNichtGefunden));
    return std::nullopt;
}

// Blank names, names longer than 80 UTF-16 units and names with a forbidden or control character
// are refused. Trimming serves the blank test alone; a name with spaces at its ends passes and is
// stored as given.
bool freigabenameGueltig(const QString& name)
{
    static const QRegularExpression verboten(QStringLiteral("[\\\\/\\[\\]:|<>+=;,?*\"\\x00-\\x1f]"));
    return !name.trimmed().isEmpty() && name.size() <= 80 && !verboten.match(name).hasMatch();
}

// Compares by RechtRang, not by the enum's numeric value; with equal ranks the first argument
// wins. It lets an added entry raise a stored right but not lower it.
Recht staerker(Recht a, Recht b)
{
    return RechtRang(a) >= RechtRang(b) ? a : b;
}

} // namespace

// Turns an account given as text into the SID and name under which entries are stored. Nothing
// comes back for an account the active checker cannot resolve, and the setters then stop before
// they open a transaction.
std::optional<TrusteeInfo> EingebetteteDomaene::trustee(const QString& text) const
{
    return TrusteePrueferAktiv().aufloesen(text);
}

// ---------------------------------------------------------------- shares

Freigabeergebnis EingebetteteDomaene::freigabeAnlegen(const QString& server, const Freigabe& f)
{
    // Has to stay ahead of the checks and writes, because a picked call may have to fail before it
    // changes anything. The last argument repeats this very call, so a new parameter of the method
    // must be passed on there as well.
    KAV_EINSPEISUNG("freigabeAnlegen", f.name, eingespeistFreigabe, freigabeAnlegen(server, f))
    const auto r = erreichbarerRechner(server);
    if (!r)
        return Freigabefehler::NichtErreichbar;
    if (!freigabenameGueltig(f.name))
        return Freigabefehler::UngueltigerName;
    // Other share types are refused here, which is why the INSERT below can write a fixed 0 for
    // the type.
    if (f.typ != 0)
        return Freigabefehler::UngueltigerParameter;
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    if (sql(d, QStringLiteral("SELECT 1 FROM freigaben WHERE name = ?"), {f.name}, &q) && q.next())
        return Freigabefehler::NameVergeben;
    Ort o;
    // The folder must be given as the server itself sees it, like "D:\Homes". A UNC path is turned
    // away first because aufloesen would accept it. Whatever goes wrong while resolving is
    // reported as an unknown directory, so no error object is passed.
    if (f.pfad.startsWith(QLatin1String("\\\\")) || !aufloesen(f.pfad, *r, &o, nullptr) ||
        !QFileInfo(o.platte).isDir())
        return Freigabefehler::UnbekanntesVerzeichnis;
    // Once ok is false the remaining statements are skipped and abschliessen rolls back, so share
    // and rights are stored together or not at all. The stored path is the resolved spelling from
    // o.lokal(), not the caller's, and any negative user limit, say -5, becomes -1.
    bool ok = d.transaction();
    ok = ok && sql(d,
                   QStringLiteral("INSERT INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                                  " VALUES (?, ?, ?, ?, 0)"),
                   {f.name, o.lokal(), f.beschreibung, f.maxBenutzer < 0 ? -1 : f.maxBenutzer});
    // A new share lets everyone read (as the server does by default) or what the caller asks.
    ok = ok && sql(d, QStringLiteral("DELETE FROM freigaberechte WHERE freigabe = ?"), {f.name});
    // Entries left under this name were deleted just before, so the new share starts with this
    // single entry, at the level given in f.jeder.
    ok = ok && sql(d,
                   QStringLiteral(
                       "INSERT INTO freigaberechte(freigabe, sid, name, recht) VALUES (?, ?, 'Jeder', ?)"),
                   {f.name, Sid::Jeder, static_cast<int>(f.jeder)});
    return abschliessen(d, ok) ? Freigabefehler::Erfolg : Freigabefehler::UnbekannterFehler;
}

// Shared entry check of freigabeLoeschen and freigabeAendern. The pointer fehler must not be null,
// and it is written on failure alone, so callers preset it.
std::optional<QSqlDatabase> EingebetteteDomaene::freigabeDatenbank(const QString& server, const QString& name,
                                                                   int* fehler)
{
    const auto r = erreichbarerRechner(server);
    if (!r) {
        *fehler = Freigabefehler::NichtErreichbar;
        return std::nullopt;
    }
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    // A query that fails is treated like a missing row: the caller gets NichtGefunden and makes no
    // change.
    if (!sql(d, QStringLiteral("SELECT 1 FROM freigaben WHERE name = ?"), {name}, &q) || !q.next()) {
        *fehler = Freigabefehler::NichtGefunden;
        return std::nullopt;
    }
    return d;
}

// Removes the share and its rights rows in one transaction, so no entries stay behind for a name
// that is gone. The shared folder on disk and the entries of its files are not touched.
Freigabeergebnis EingebetteteDomaene::freigabeLoeschen(const QString& server, const QString& name)
{
    KAV_EINSPEISUNG("freigabeLoeschen", name, eingespeistFreigabe, freigabeLoeschen(server, name))
    int fehler = Freigabefehler::Erfolg;
    auto datenbank = freigabeDatenbank(server, name, &fehler);
    if (!datenbank)
        return fehler;
    QSqlDatabase& d = *datenbank;
    bool ok = d.transaction();
    ok = ok && sql(d, QStringLiteral("DELETE FROM freigaben WHERE name = ?"), {name});
    ok = ok && sql(d, QStringLiteral("DELETE FROM freigaberechte WHERE freigabe = ?"), {name});
    return abschliessen(d, ok) ? Freigabefehler::Erfolg : Freigabefehler::UnbekannterFehler;
}

// Overwrites both description and user limit, so a caller who wants to change one has to pass the
// current value of the other. A single UPDATE is atomic by itself and needs no transaction.
Freigabeergebnis EingebetteteDomaene::freigabeAendern(const QString& server, const QString& name,
                                                      const QString& beschreibung, int maxBenutzer)
{
    KAV_EINSPEISUNG("freigabeAendern", name, eingespeistFreigabe, freigabeAendern(server, name, beschreibung, maxBenutzer))
    int fehler = Freigabefehler::Erfolg;
    auto datenbank = freigabeDatenbank(server, name, &fehler);
    if (!datenbank)
        return fehler;
    QSqlDatabase& d = *datenbank;
    if (!sql(d, QStringLiteral("UPDATE freigaben SET beschreibung = ?, max_benutzer = ? WHERE name = ?"),
             {beschreibung, maxBenutzer < 0 ? -1 : maxBenutzer, name}))
        return Freigabefehler::UnbekannterFehler;
    return Freigabefehler::Erfolg;
}

std::optional<Freigabe> EingebetteteDomaene::freigabe(const QString& server, const QString& name)
{
    // The one share by its name (the column compares without case), not a
    // walk through all of them.
    const auto r = erreichbarerRechner(server);
    // An unreachable server, an unknown name and a failed query all give an empty result. Callers
    // that must tell them apart check reachability first, as freigaberechteSetzen does.
    if (!r)
        return std::nullopt;
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    if (!sql(d,
             QStringLiteral(
                 "SELECT name, pfad, beschreibung, max_benutzer, typ FROM freigaben WHERE name = ?"),
             {name}, &q) ||
        !q.next())
        return std::nullopt;
    // The values are passed by position, so the column order of the SELECT must match the order
    // Freigabe expects. The right in jeder is not read from the database here; freigaberechte
    // supplies the entries.
    return Freigabe{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                    q.value(4).toInt()};
}

QList<Freigabe> EingebetteteDomaene::freigaben(const QString& server, bool* erreichbar)
{
    QList<Freigabe> liste;
    // An empty list can mean no shares or no answer; erreichbar, when given, tells which.
    const auto r = erreichbarerRechner(server, erreichbar);
    if (!r)
        return liste;
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    sql(d,
        QStringLiteral(
            "SELECT name, pfad, beschreibung, max_benutzer, typ FROM freigaben ORDER BY name COLLATE NOCASE"),
        {}, &q);
    while (q.next())
        liste.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                      q.value(4).toInt()});
    return liste;
}

RechteErgebnis EingebetteteDomaene::freigaberechteSetzen(const QString& server, const QString& name,
                                                         const RechteAuftrag& auftrag)
{
    KAV_EINSPEISUNG("freigaberechteSetzen", name, eingespeistRechte, freigaberechteSetzen(server, name, auftrag))
    const auto r = erreichbarerRechner(server);
    if (!r)
        return RechteFehler(Rechtefehler::NetzwerkpfadNichtGefunden,
                            QStringLiteral("Der Netzwerkpfad wurde nicht gefunden."));
    if (!freigabe(*r, name))
        return RechteFehler(Rechtefehler::FreigabeNichtGefunden,
                            QStringLiteral("Der Freigabename wurde nicht gefunden: ") + name);
    const auto t = trustee(auftrag.trustee);
    if (!t)
        return UnbekannterTrustee(auftrag.trustee);
    QSqlDatabase d = db(*r);
    bool ok = d.transaction();
    // A share has no parent to inherit from, so this setting means here that the entries of all
    // other accounts go. The other values of schutz have no effect on a share.
    if (ok && auftrag.schutz == Schutz::GeschuetztOhneKopie)
        ok = sql(d, QStringLiteral("DELETE FROM freigaberechte WHERE freigabe = ? AND sid <> ?"),
                 {name, t->sid});
    Recht recht = auftrag.recht;
    QSqlQuery q;
    // Adding keeps the stronger of the stored and the requested right; with any other action the
    // requested right replaces the stored one, even if it is weaker.
    if (ok && auftrag.aktion == RechteAktion::Hinzufuegen &&
        sql(d, QStringLiteral("SELECT recht FROM freigaberechte WHERE freigabe = ? AND sid = ?"),
            {name, t->sid}, &q) &&
        q.next())
        recht = staerker(recht, static_cast<Recht>(q.value(0).toInt()));
    // A row that REPLACE swaps out comes back with a new rowid, so the changed entry moves to the
    // end of the order in which freigaberechte lists them.
    ok = ok &&
         sql(d,
             QStringLiteral(
                 "INSERT OR REPLACE INTO freigaberechte(freigabe, sid, name, recht) VALUES (?, ?, ?, ?)"),
             {name, t->sid, t->name, static_cast<int>(recht)});
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

QList<RechteEintrag> EingebetteteDomaene::freigaberechte(const QString& server, const QString& name,
                                                         RechteErgebnis* fehler)
{
    QList<RechteEintrag> liste;
    const auto r = erreichbarerRechner(server);
    // An unreachable server gives the same error as a missing share here, whereas
    // freigaberechteSetzen reports the two separately.
    if (!r || !freigabe(*r, name)) {
        if (fehler)
            *fehler = RechteFehler(Rechtefehler::FreigabeNichtGefunden,
                                   QStringLiteral("Der Freigabename wurde nicht gefunden: ") + name);
        return liste;
    }
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT sid, name, recht FROM freigaberechte WHERE freigabe = ? ORDER BY rowid"),
        {name}, &q);
    while (q.next()) {
        RechteEintrag e;
        e.sid = q.value(0).toString();
        e.name = q.value(1).toString();
        e.recht = static_cast<Recht>(q.value(2).toInt());
        liste.append(e);
    }
    // Success clears the caller's error object, so a value from an earlier call cannot be mistaken
    // for a failure of this one.
    if (fehler)
        *fehler = {};
    return liste;
}

// ---------------------------------------------------------------- rights of folders and files

QList<RechteEintrag> EingebetteteDomaene::eigeneEintraege(const Ort& ort)
{
    // Returns what is stored for this one object, without anything inherited; sicherheit adds that
    // part. An object with no rows gives an empty list, which is the normal state of a folder that
    // merely inherits.
    QList<RechteEintrag> liste;
    QSqlDatabase d = db(ort.rechner);
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT sid, name, recht, vererbbar FROM eintraege WHERE pfad = ? ORDER BY rowid"),
        {ort.schluessel()}, &q);
    while (q.next()) {
        RechteEintrag e;
        e.sid = q.value(0).toString();
        e.name = q.value(1).toString();
        e.recht = static_cast<Recht>(q.value(2).toInt());
        e.vererbbar = q.value(3).toBool();
        liste.append(e);
    }
    return liste;
}

bool EingebetteteDomaene::geschuetzt(const Ort& ort)
{
    QSqlDatabase d = db(ort.rechner);
    QSqlQuery q;
    if (sql(d, QStringLiteral("SELECT geschuetzt FROM objekte WHERE pfad = ?"), {ort.schluessel()}, &q) &&
        q.next())
        return q.value(0).toBool();
    // Without a row of its own, a drive's root counts as protected, having no parent, and
    // everything below it as inheriting.
    return ort.istWurzel();
}

Sicherheit EingebetteteDomaene::sicherheit(const Ort& ort)
{
    Sicherheit s;
    // Inherited entries are not stored but worked out by walking from the drive's root down to the
    // object, carrying along the entries in force at each level.
    Ort stufe = ort;
    stufe.teile.clear();
    QList<RechteEintrag> wirksam;
    // Runs one round more than there are parts, because round 0 is the drive itself. "D:\Homes\x"
    // takes three: "d:", "d:\homes" and "d:\homes\x".
    for (qsizetype i = 0; i <= ort.teile.size(); ++i) {
        if (i > 0)
            stufe.teile.append(ort.teile[i - 1]);
        QList<RechteEintrag> neu = eigeneEintraege(stufe);
        const bool schutz = geschuetzt(stufe);
        if (!schutz) {
            for (RechteEintrag e : std::as_const(wirksam)) {
                if (!e.vererbbar)
                    continue;
                // The loop variable is a copy, so the parent's list stays as it is. The copy
                // remains inheritable and travels on to deeper levels. Own entries come first, and
                // an account with both an own and an inherited entry appears twice.
                e.vererbt = true;
                neu.append(e);
            }
        }
        wirksam = neu;
        // Overwritten in each round; the value that stays is that of the last one, the object
        // itself.
        s.geschuetzt = schutz;
    }
    s.eintraege = wirksam;
    QSqlDatabase d = db(ort.rechner);
    QSqlQuery q;
    // Default for an object that has no row or an empty owner column.
    s.besitzerSid = Sid::Administratoren;
    if (sql(d, QStringLiteral("SELECT besitzer FROM objekte WHERE pfad = ?"), {ort.schluessel()}, &q) &&
        q.next() && !q.value(0).toString().isEmpty())
        s.besitzerSid = q.value(0).toString();
    const auto t = trustee(s.besitzerSid);
    // An owner whose account can no longer be resolved is shown by its SID.
    s.besitzerName = t ? t->name : s.besitzerSid;
    return s;
}

namespace {
// Every object of the list gets its row in the object table.
bool zeilenSicherstellen(QSqlDatabase& d, const QList<EingebetteteDomaene::Ort>& orte)
{
    // An UPDATE on a missing row succeeds without storing anything, so this has to run before
    // schutzAnwenden and before owners are set. Existing rows are left alone, and a new one
    // carries the values that sicherheit assumes for a missing row below the root.
    for (const auto& o : orte)
        if (!sql(d,
                 QStringLiteral("INSERT OR IGNORE INTO objekte(pfad, geschuetzt, besitzer) VALUES (?, 0, ?)"),
                 {o.schluessel(), Sid::Administratoren}))
            return false;
    return true;
}
} // namespace

RechteErgebnis EingebetteteDomaene::rechteSetzen(const QString& pfad, const RechteAuftrag& auftrag,
                                                 const QString& server)
{
    KAV_EINSPEISUNG("rechteSetzen", pfad, eingespeistRechte, rechteSetzen(pfad, auftrag, server))
    const auto t = trustee(auftrag.trustee);
    if (!t)
        return UnbekannterTrustee(auftrag.trustee);
    Ort o;
    DateiErgebnis f;
    if (!aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    // Tells a missing object in an existing folder from a missing folder: if D:\Homes exists but
    // D:\Homes\x does not, the code is DateiNichtGefunden; if D:\Homes is missing too, it is
    // PfadNichtGefunden. The text is the same for both.
    if (!QFileInfo::exists(o.platte))
        return RechteFehler(QFileInfo(QFileInfo(o.platte).path()).isDir() ? Rechtefehler::DateiNichtGefunden
                                                                          : Rechtefehler::PfadNichtGefunden,
                            VBFehlertext(VBFehler::PfadNichtGefunden));
    // With rekursiv each object in the tree gets an entry of its own, in addition to what it
    // inherits.
    const QList<Ort> orte = auftrag.rekursiv ? baum(o) : QList<Ort>{o};
    QSqlDatabase d = db(o.rechner);
    bool ok = d.transaction() && zeilenSicherstellen(d, orte);
    for (const Ort& x : orte) {
        if (!ok)
            break;
        // Must come before the entry is written. With GeschuetztMitKopie an inherited right of
        // this account first becomes an own row, which the new entry then replaces or is merged
        // with. The other way round, the copy would lift a deliberately weaker right back to the
        // inherited one.
        ok = schutzAnwenden(d, x, auftrag.schutz);
        Recht recht = auftrag.recht;
        bool vererbbar = auftrag.vererbbar;
        QSqlQuery q;
        if (auftrag.aktion == RechteAktion::Hinzufuegen &&
            sql(d, QStringLiteral("SELECT recht, vererbbar FROM eintraege WHERE pfad = ? AND sid = ?"),
                {x.schluessel(), t->sid}, &q) &&
            q.next()) {
            recht = staerker(recht, static_cast<Recht>(q.value(0).toInt()));
            // Adding never takes inheritance away: an entry that was already inheritable stays so.
            vererbbar = vererbbar || q.value(1).toBool();
        }
        ok = ok && sql(d,
                       QStringLiteral("INSERT OR REPLACE INTO eintraege(pfad, sid, name, recht, vererbbar) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {x.schluessel(), t->sid, t->name, static_cast<int>(recht), vererbbar ? 1 : 0});
    }
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

RechteErgebnis EingebetteteDomaene::rechteEntfernen(const QString& pfad, const QString& trusteeText,
                                                    bool rekursiv, const QString& server)
{
    KAV_EINSPEISUNG("rechteEntfernen", pfad, eingespeistRechte, rechteEntfernen(pfad, trusteeText, rekursiv, server))
    std::optional<TrusteeInfo> t;
    // An empty account means all own entries of the object. An unknown account has to return an
    // error here, since an unset t would otherwise reach the branch below that deletes everything.
    if (!trusteeText.trimmed().isEmpty()) {
        t = trustee(trusteeText);
        if (!t)
            return UnbekannterTrustee(trusteeText);
    }
    Ort o;
    if (const auto fehler = vorhandenesObjekt(*this, pfad, server, &o))
        return *fehler;
    QSqlDatabase d = db(o.rechner);
    bool ok = d.transaction();
    // Deletes stored rows alone; what an object inherits stays in force. An account without an
    // entry is no error, because a DELETE that matches nothing succeeds.
    for (const Ort& x : rekursiv ? baum(o) : QList<Ort>{o}) {
        if (!ok)
            break;
        if (t)
            ok = sql(d, QStringLiteral("DELETE FROM eintraege WHERE pfad = ? AND sid = ?"),
                     {x.schluessel(), t->sid});
        else
            ok = sql(d, QStringLiteral("DELETE FROM eintraege WHERE pfad = ?"), {x.schluessel()});
    }
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

// Sets how one object (whose row exists) takes its parent's entries; false
// when the database refused a write.
bool EingebetteteDomaene::schutzAnwenden(QSqlDatabase& d, const Ort& x, Schutz schutz)
{
    switch (schutz) {
    case Schutz::Unveraendert: break;
    // Changes the flag and keeps the own entries, including those an earlier GeschuetztMitKopie
    // copied.
    case Schutz::Vererben:
        return sql(d, QStringLiteral("UPDATE objekte SET geschuetzt = 0 WHERE pfad = ?"), {x.schluessel()});
    // No entry has to be deleted: as soon as the flag is set, sicherheit leaves out whatever came
    // from above.
    case Schutz::GeschuetztOhneKopie:
        return sql(d, QStringLiteral("UPDATE objekte SET geschuetzt = 1 WHERE pfad = ?"), {x.schluessel()});
    case Schutz::GeschuetztMitKopie: {
        // A protected object inherits nothing, so there is nothing to copy and the flag is already
        // right.
        if (geschuetzt(x))
            break;
        // What was inherited becomes the object's own before the link is cut.
        const Sicherheit s = sicherheit(x);
        for (const RechteEintrag& e : s.eintraege) {
            if (!e.vererbt)
                continue;
            QSqlQuery q;
            Recht recht = e.recht;
            // The same account may have an own entry and inherited ones from several levels, but
            // ends up with one row. Each round reads what the previous one wrote, so ranks 1, 3
            // and 2 end as 3.
            if (sql(d, QStringLiteral("SELECT recht FROM eintraege WHERE pfad = ? AND sid = ?"),
                    {x.schluessel(), e.sid}, &q) &&
                q.next())
                recht = staerker(recht, static_cast<Recht>(q.value(0).toInt()));
            // Stored as inheritable, so that objects further down keep receiving the entry after
            // the link is cut.
            if (!sql(d,
                     QStringLiteral("INSERT OR REPLACE INTO eintraege(pfad, sid, name, recht, vererbbar)"
                                    " VALUES (?, ?, ?, ?, 1)"),
                     {x.schluessel(), e.sid, e.name, static_cast<int>(recht)}))
                return false;
        }
        // Comes last, because sicherheit would list no inherited entries once the flag is set.
        return sql(d, QStringLiteral("UPDATE objekte SET geschuetzt = 1 WHERE pfad = ?"), {x.schluessel()});
    }
    }
    return true;
}

RechteErgebnis EingebetteteDomaene::schutzSetzen(const QString& pfad, Schutz schutz, bool rekursiv,
                                                 const QString& server)
{
    KAV_EINSPEISUNG("schutzSetzen", pfad, eingespeistRechte, schutzSetzen(pfad, schutz, rekursiv, server))
    Ort o;
    if (const auto fehler = vorhandenesObjekt(*this, pfad, server, &o))
        return *fehler;
    const QList<Ort> orte = rekursiv ? baum(o) : QList<Ort>{o};
    QSqlDatabase d = db(o.rechner);
    bool ok = d.transaction() && zeilenSicherstellen(d, orte);
    // The tree is listed parents first. With GeschuetztMitKopie a parent is already cut off when
    // its children are worked on, but its copied entries are inheritable, so the children still
    // find them.
    for (const Ort& x : orte)
        ok = ok && schutzAnwenden(d, x, schutz);
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

RechteErgebnis EingebetteteDomaene::kinderZuruecksetzen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("kinderZuruecksetzen", pfad, eingespeistRechte, kinderZuruecksetzen(pfad, server))
    Ort o;
    if (const auto fehler = vorhandenesObjekt(*this, pfad, server, &o))
        return *fehler;
    QSqlDatabase d = db(o.rechner);
    bool ok = d.transaction();
    // Works on the key range instead of walking the folders on disk. Resetting D:\Homes clears the
    // entries of "d:\homes\x" and deeper, while those of "d:\homes" stay and are inherited again.
    ok = ok && sql(d, QStringLiteral("DELETE FROM eintraege WHERE ") + darunterBedingung(),
                   darunterWerte(o.schluessel()));
    // Clears the flag alone; owners and the other columns of these rows are kept.
    ok = ok && sql(d, QStringLiteral("UPDATE objekte SET geschuetzt = 0 WHERE ") + darunterBedingung(),
                   darunterWerte(o.schluessel()));
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

RechteErgebnis EingebetteteDomaene::vererbungAuffrischen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("vererbungAuffrischen", pfad, eingespeistRechte, vererbungAuffrischen(pfad, server))
    // Inherited entries are worked out from the parents whenever they are
    // read, so a moved folder already inherits from its new place.
    Ort o;
    if (const auto fehler = vorhandenesObjekt(*this, pfad, server, &o))
        return *fehler;
    // Nothing is written; the call can still fail for a path that does not resolve or does not
    // exist.
    return {};
}

RechteErgebnis EingebetteteDomaene::besitzerSetzen(const QString& pfad, const QString& trusteeText,
                                                   bool rekursiv, const QString& server)
{
    KAV_EINSPEISUNG("besitzerSetzen", pfad, eingespeistRechte, besitzerSetzen(pfad, trusteeText, rekursiv, server))
    const auto t = trustee(trusteeText);
    if (!t)
        return UnbekannterTrustee(trusteeText);
    Ort o;
    if (const auto fehler = vorhandenesObjekt(*this, pfad, server, &o))
        return *fehler;
    const QList<Ort> orte = rekursiv ? baum(o) : QList<Ort>{o};
    QSqlDatabase d = db(o.rechner);
    // Objects without a row get one first, otherwise the UPDATE below would match nothing and the
    // new owner would be lost without an error.
    bool ok = d.transaction() && zeilenSicherstellen(d, orte);
    for (const Ort& x : orte)
        ok = ok && sql(d, QStringLiteral("UPDATE objekte SET besitzer = ? WHERE pfad = ?"),
                       {t->sid, x.schluessel()});
    return abschliessen(d, ok) ? RechteErgebnis{} : speicherFehler();
}

Sicherheit EingebetteteDomaene::rechteLesen(const QString& pfad, const QString& server,
                                            RechteErgebnis* fehler)
{
    Ort o;
    const auto f = vorhandenesObjekt(*this, pfad, server, &o);
    if (fehler)
        *fehler = f.value_or(RechteErgebnis{});
    // On failure the result is an empty Sicherheit, so a caller has to look at fehler to tell it
    // from an object without entries.
    return f ? Sicherheit{} : sicherheit(o);
}

// Source and target may lie on different computers, hence two database handles. No transaction is
// opened here, so after a false result earlier writes remain unless the caller rolls them back.
bool EingebetteteDomaene::sicherheitKopieren(const Ort& quelle, const Ort& ziel, bool rechte, bool besitzer)
{
    QSqlDatabase qd = db(quelle.rechner);
    QSqlDatabase zd = db(ziel.rechner);
    QSqlQuery q;
    // A target without a row starts out inheriting and belonging to the account the program works
    // as. An existing row keeps its owner unless besitzer is set.
    bool ok =
        sql(zd, QStringLiteral("INSERT OR IGNORE INTO objekte(pfad, geschuetzt, besitzer) VALUES (?, 0, ?)"),
            {ziel.schluessel(), m_benutzerSid});
    if (sql(qd, QStringLiteral("SELECT geschuetzt, besitzer, attribute FROM objekte WHERE pfad = ?"),
            {quelle.schluessel()}, &q) &&
        q.next()) {
        if (rechte)
            ok = ok && sql(zd, QStringLiteral("UPDATE objekte SET geschuetzt = ? WHERE pfad = ?"),
                           {q.value(0), ziel.schluessel()});
        if (besitzer)
            ok = ok && sql(zd, QStringLiteral("UPDATE objekte SET besitzer = ? WHERE pfad = ?"),
                           {q.value(1), ziel.schluessel()});
    } else if (besitzer) {
        // A source without a row counts as owned by the administrators, as in sicherheit, so the
        // target gets that owner.
        ok = ok && sql(zd, QStringLiteral("UPDATE objekte SET besitzer = ? WHERE pfad = ?"),
                       {Sid::Administratoren, ziel.schluessel()});
    }
    if (rechte) {
        // Cleared first, so that the target does not keep entries the source lacks. Inherited
        // entries of the source are not copied; an unprotected target inherits from its own
        // parents instead.
        ok = ok && sql(zd, QStringLiteral("DELETE FROM eintraege WHERE pfad = ?"), {ziel.schluessel()});
        for (const RechteEintrag& e : eigeneEintraege(quelle))
            ok =
                ok && sql(zd,
                          QStringLiteral("INSERT OR REPLACE INTO eintraege(pfad, sid, name, recht, vererbbar)"
                                         " VALUES (?, ?, ?, ?, ?)"),
                          {ziel.schluessel(), e.sid, e.name, static_cast<int>(e.recht), e.vererbbar ? 1 : 0});
    }
    return ok;
}
