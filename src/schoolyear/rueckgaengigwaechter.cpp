/*
 * Checks against the directory and the file server what the undo of a run may change; the refusal
 * functions return the reason, and an empty text means consent. Journalled paths become DNs and
 * are judged by GUID, by place below the run's roots and by protection. A Laufrahmen takes the
 * journalled roots in its constructor and the class OUs through klassenOUsSetzen; after that jetzt
 * translates a journalled DN into today's place and grenzen hands the bounds to the checks.
 * RueckgaengigKontoFinden uses this frame to tell an account still to be moved back from one
 * already back or refused. A failed read is reported apart from an object that is gone, since it
 * proves nothing.
 */
#include "schoolyear/rueckgaengigwaechter.h"

#include "core/state.h"
#include "directory/klassenous.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// The SID of a trustee, or its name without a domain in lower case when it
// cannot be resolved.
QString trusteeSchluessel(const QString& trustee)
{
    const QString t = trustee.trimmed();
    if (IstSidText(t))
        return t.toUpper();
    // A resolved trustee is known by its SID, so different spellings of one account give the same
    // key and can be compared as text.
    if (const auto info = TrusteePrueferAktiv().aufloesen(t); info && !info->sid.isEmpty())
        return info->sid.toUpper();
    // Without a SID the part after the last backslash is the key: "DOM\Lehrer" gives "lehrer", and
    // a name without a backslash is kept whole.
    return t.section(QLatin1Char('\\'), -1).toLower();
}

// The LDAP path of an ADsPath or DN; empty when it is neither.
QString ldapPfad(const QString& pfad)
{
    const QString p = pfad.trimmed();
    const AdsPfad a = AdsPfadZerlegen(p);
    if (a.art == AdsPfad::LdapObjekt)
        return p;
    QList<AdsRdn> teile;
    // Only a text the path parser cannot place is tried as a DN; a recognised path of another kind
    // falls through to the empty answer. The check for parts keeps a DN without RDNs from becoming
    // a path.
    if (a.art == AdsPfad::Ungueltig && AdsDnZerlegen(p, teile) && !teile.isEmpty())
        return AdsLdapPfad({}, p);
    return {};
}

// Unlike ldapPfad this does not test the text: whatever is not an LDAP object path comes back
// trimmed and is taken for a DN. Callers check for empty and leave the rest to the DN comparison.
QString dnVon(const QString& pfad)
{
    const AdsPfad a = AdsPfadZerlegen(pfad.trimmed());
    return a.art == AdsPfad::LdapObjekt ? a.dn : pfad.trimmed();
}

} // namespace

// Empty for a text that is no path as well as for an object that cannot be bound, so an empty
// answer does not prove the object gone. RueckgaengigBinden tells these cases apart.
QString RueckgaengigGuid(const QString& pfad)
{
    const QString p = ldapPfad(pfad);
    if (p.isEmpty())
        return {};
    AdsObjekt o = AdsBinden(p);
    return o.gueltig() ? GuidText(o.Get(QStringLiteral("objectGUID"))) : QString();
}

// There are three outcomes. A valid `o` comes with an empty text; an invalid `o` with an empty
// text means the directory has no such object; an invalid `o` with a reason means the path is
// unusable or the bind failed. Callers must therefore look at the text first and at gueltig()
// second.
QString RueckgaengigBinden(const QString& pfad, AdsObjekt& o)
{
    const QString p = ldapPfad(pfad);
    o = p.isEmpty() ? AdsObjekt() : AdsBinden(p);
    if (o.gueltig())
        return {};
    QString grund;
    if (p.isEmpty())
        grund = QStringLiteral("kein Verzeichnispfad: ") + pfad;
    else if (o.Fehlernummer() != AdsHr::KeinObjekt)
        grund = o.Fehlertext().isEmpty() ? AdsFehlertext(o.Fehlernummer()) : o.Fehlertext();
    // The reason has to be taken from `o` before this reset, which drops the error with the failed
    // object.
    o = AdsObjekt();
    AdsFehlerLoeschen();
    return grund;
}

// An object that is not in the directory sets nothing, neither `da` nor a reason. `da` is set
// before the name is compared, so a different account at this path gives `da` together with a
// reason and no GUID.
AngesagtesKonto RueckgaengigAngesagtesKonto(const QString& pfad, const QString& login)
{
    AngesagtesKonto a;
    AdsObjekt konto;
    if (const QString lesefehler = RueckgaengigBinden(pfad, konto); !lesefehler.isEmpty())
        a.grund = QStringLiteral("Konto ") + pfad + QStringLiteral(" nicht lesbar - ") + lesefehler;
    else if (konto.gueltig()) {
        a.da = true;
        const QString name = konto.Get(QStringLiteral("sAMAccountName")).toString();
        if (name.compare(login.trimmed(), Qt::CaseInsensitive) != 0)
            a.grund = QStringLiteral("nicht das angesagte Konto ") + pfad;
        else
            a.guid = RueckgaengigGuid(pfad);
    }
    konto.FehlerLoeschen();
    AdsFehlerLoeschen();
    return a;
}

// Keeps the contract of RueckgaengigBinden: a missing object still gives an empty text, so callers
// test gueltig() afterwards.
QString RueckgaengigLesen(const QString& pfad, AdsObjekt& o)
{
    const QString f = RueckgaengigBinden(pfad, o);
    return f.isEmpty() ? f : QStringLiteral("nicht lesbar - ") + f;
}

// The directory's own clock is asked first, because whenCreated is stamped by that clock and the
// deletion check compares it with a run's start. If this computer ran five minutes ahead, objects
// made right after the start would look older than the run. The local clock serves when the
// directory gives no time.
QDateTime RueckgaengigLaufstart()
{
    AdsObjekt r = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    const QDateTime t = r.gueltig() ? r.Get(QStringLiteral("currentTime")).toDateTime() : QDateTime();
    AdsFehlerLoeschen();
    return t.isValid() ? t.toUTC() : QDateTime::currentDateTimeUtc();
}

namespace {

// The object at `pfad` when it lies strictly below one of the roots and is
// not protected; otherwise the reason. `guid`: the GUID it must carry
// (empty: not checked).
QString innenUndFrei(const QString& name, const QString& guidErwartet, const Laufgrenzen& g, AdsObjekt& obj)
{
    const QString pfad = ldapPfad(name);
    if (pfad.isEmpty())
        return QStringLiteral("kein Verzeichnispfad: ") + name;
    if (const QString f = RueckgaengigLesen(pfad, obj); !f.isEmpty())
        return name + QLatin1Char(' ') + f;
    if (!obj.gueltig())
        return QStringLiteral("nicht im Verzeichnis: ") + name;
    if (!guidErwartet.isEmpty()) {
        const QString guid = GuidText(obj.Get(QStringLiteral("objectGUID")));
        obj.FehlerLoeschen();
        // The comparison is exact, so `guidErwartet` must already have the form GuidText gives;
        // RueckgaengigObjektVerweigert converts it before the call.
        if (guid != guidErwartet)
            return QStringLiteral("nicht das Objekt des Laufs (GUID ") +
                   (guid.isEmpty() ? QStringLiteral("?") : guid) + QStringLiteral(" statt ") + guidErwartet +
                   QLatin1Char(')');
    }
    // Bounds and protection are tested on the DN the bound object reports, not on the text passed
    // in, so the object is judged by its real place.
    const QString dn = obj.DistinguishedName();
    if (!RueckgaengigInnerhalb(dn, g, false))
        return QStringLiteral("nicht unter den Containern des Laufs: ") + dn;
    if (const QString grund = GeschuetztesObjekt(dn); !grund.isEmpty())
        return QStringLiteral("geschützt: ") + grund;
    return {};
}

} // namespace

// With the root "OU=Schule,DC=x" the DN "OU=5a,OU=Schule,DC=x" is inside in either case, the root
// itself only with `wurzelSelbst`. Empty roots are skipped, and without roots nothing is inside.
bool RueckgaengigInnerhalb(const QString& pfad, const Laufgrenzen& g, bool wurzelSelbst)
{
    const QString dn = dnVon(pfad);
    if (dn.isEmpty())
        return false;
    for (const QString& w : g.wurzeln) {
        const QString wurzel = dnVon(w);
        if (wurzel.isEmpty() || !AdsDnUnter(dn, wurzel))
            continue;
        // A DN equal to this root may still lie strictly below another one, so the loop goes on
        // instead of answering no.
        if (wurzelSelbst || AdsDnSchluessel(dn) != AdsDnSchluessel(wurzel))
            return true;
    }
    return false;
}

// Whether `klasse` is the class that `ou` stands for. The tests run from the strongest proof to
// the weakest: the bounds, a root itself, the class recorded for an OU found by its GUID, and last
// the OU's name together with the containers above it.
bool RueckgaengigKlasseDerOU(const QString& klasse, const QString& ou, const Laufgrenzen& g)
{
    const QString dn = dnVon(ou);
    if (!RueckgaengigInnerhalb(dn, g, true) || klasse.trimmed().isEmpty())
        return false;
    // A root itself is accepted with whatever class is named, before its own name is looked at.
    for (const QString& w : g.wurzeln)
        if (AdsDnSchluessel(dnVon(w)) == AdsDnSchluessel(dn))
            return true;
    // A class OU of the run found by its GUID keeps the class it had in the
    // run, renamed since or not.
    if (const auto k = g.klassen.constFind(AdsDnSchluessel(dn)); k != g.klassen.cend())
        return k.value().compare(klasse.trimmed(), Qt::CaseInsensitive) == 0;
    const QString name = AdsDnErstesRdn(dn);
    // The three characters of "OU=" are cut off, so "OU=5A" matches the class "5a", while "CN=5A"
    // is refused.
    if (!name.startsWith(QLatin1String("OU="), Qt::CaseInsensitive) ||
        name.mid(3).compare(klasse.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    // A class OU lies below a root, every container from it up to the root
    // a class OU (nested class OUs, as the forward run takes them): a
    // container of the domain is never a class; an OU renamed or moved since
    // the run is no longer there and keeps its class by the name.
    for (QString c = dn; !c.isEmpty(); c = AdsDnEltern(c)) {
        for (const QString& w : g.wurzeln)
            if (AdsDnSchluessel(dnVon(w)) == AdsDnSchluessel(c))
                return true;
        AdsObjekt o = AdsBinden(ldapPfad(c));
        // `continue` still steps to the parent, so a container that cannot be bound is passed
        // over, but the bindable ones above it must be class OUs until a root is reached.
        if (!o.gueltig()) {
            AdsFehlerLoeschen();
            continue;
        }
        if (!IstKlassenOU(o))
            return false;
    }
    return false;
}

// Why a root named by the journal may not serve as one, or empty. The domain needs a branch of its
// own: an ordinary root must lie strictly below the domain, which the domain itself cannot meet.
QString RueckgaengigWurzelVerweigert(const QString& pfad, const QString& guid, bool domaeneErlaubt)
{
    const QString basis = DomaenenSuchbasis();
    const QString domaene = dnVon(basis);
    const QString dn = dnVon(pfad);
    if (domaene.isEmpty() || dn.isEmpty())
        return QStringLiteral("kein Verzeichnispfad: ") + pfad;
    const QString ziel = AdsLdapPfad(AdsPfadZerlegen(basis).server, dn);
    AdsObjekt o = AdsBinden(ziel);
    if (!o.gueltig()) {
        AdsFehlerLoeschen();
        return QStringLiteral("nicht im Verzeichnis: ") + dn;
    }
    // The domain's root holds no protected object's mark itself: it counts
    // only as the root the run named, by its GUID.
    if (AdsDnSchluessel(dn) == AdsDnSchluessel(domaene)) {
        if (!domaeneErlaubt)
            return QStringLiteral("die Domäne ist kein Schuljahr-Container dieses Laufs");
        const QString erwartet = GuidText(guid);
        const QString ist = GuidText(o.Get(QStringLiteral("objectGUID")));
        o.FehlerLoeschen();
        // A missing GUID counts as no proof here, so a file without one cannot name the domain as
        // its root by this check.
        if (erwartet.isEmpty() || ist != erwartet)
            return QStringLiteral("nicht die Domäne des Laufs (GUID)");
        return {};
    }
    if (o.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
        return dn + QStringLiteral(" ist keine OU");
    // The domain is passed as the only root, so the OU must lie strictly below it. An empty `guid`
    // is refused there too, and the start can stay empty because nothing is to be deleted.
    return RueckgaengigObjektVerweigert({ziel, guid, false}, {{basis}, {}, {}});
}

namespace {
// Whether the directory's time `wert` of an object is not before `start`; a
// directory that keeps whole seconds is compared by the second.
bool nichtVor(const QDateTime& wert, const QDateTime& start)
{
    if (!wert.isValid() || !start.isValid())
        return false;
    // A start at 10:00:00.700 is cut to 10:00:00 when whenCreated reads 10:00:00, so an object
    // made in the same second passes. A value with milliseconds, such as 10:00:00.300, is held
    // against the full start and fails.
    const QDateTime s =
        wert.time().msec() == 0 ? QDateTime::fromSecsSinceEpoch(start.toSecsSinceEpoch(), Qt::UTC) : start;
    return wert >= s;
}
} // namespace

// Works in two stages. A change needs the journalled GUID, a place below the roots and no
// protection; a deletion also needs the mark that the run made the object, a known start and a
// whenCreated not before it.
QString RueckgaengigObjektVerweigert(const RueckgaengigObjekt& o, const Laufgrenzen& g, bool loeschen)
{
    const QString erwartet = GuidText(o.guid);
    // Refused before the object is bound, because innenUndFrei takes an empty GUID to mean that
    // identity is not checked.
    if (erwartet.isEmpty())
        return QStringLiteral("keine GUID im Journal - nicht als Objekt des Laufs belegt");
    AdsObjekt obj;
    if (const QString grund = innenUndFrei(o.pfad.trimmed(), erwartet, g, obj); !grund.isEmpty())
        return grund;
    if (!loeschen)
        return {};
    if (!o.angelegt)
        return QStringLiteral("nicht vom Lauf angelegt");
    if (!g.start.isValid())
        return QStringLiteral("Beginn des Laufs unbekannt");
    const QDateTime angelegt = obj.Get(QStringLiteral("whenCreated")).toDateTime();
    obj.FehlerLoeschen();
    if (!nichtVor(angelegt, g.start))
        return QStringLiteral("älter als der Lauf (angelegt ") +
               (angelegt.isValid() ? angelegt.toUTC().toString(Qt::ISODate) : QStringLiteral("?")) +
               QLatin1Char(')');
    return {};
}

// An unusable path, a missing object and an empty description all give an empty text, so the
// answer serves for finding notes but not for proving that the object exists.
QString RueckgaengigBeschreibung(const QString& pfad)
{
    const QString p = ldapPfad(pfad);
    if (p.isEmpty())
        return {};
    AdsObjekt o = AdsBinden(p);
    const QString b = o.gueltig() ? o.Get(QStringLiteral("description")).toString() : QString();
    o.FehlerLoeschen();
    AdsFehlerLoeschen();
    return b;
}

namespace {
// Must fit the format "dd.MM.yyyy HH:mm:ss" with which vermerkzeiten reads the captured text;
// change both together.
const QString kZeitMuster = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d");

// The times of the notes "<`art` TIME`rest`>" in `beschreibung`.
QList<QDateTime> vermerkzeiten(const QString& beschreibung, const QString& art, const QString& rest)
{
    QList<QDateTime> zeiten;
    // With `art` "versetzt: " and `rest` " von 5a in 6a" this finds "<versetzt: TIME von 5a in
    // 6a>". The leading "<" keeps the note "<rückversetzt: ..." from matching as well, and the
    // escaping lets class names hold characters that mean something in a pattern.
    const QRegularExpression muster(QRegularExpression::escape(QLatin1Char('<') + art) + QLatin1Char('(') +
                                    kZeitMuster + QLatin1Char(')') +
                                    QRegularExpression::escape(rest + QLatin1Char('>')));
    auto it = muster.globalMatch(beschreibung);
    while (it.hasNext())
        zeiten << QDateTime::fromString(it.next().captured(1), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return zeiten;
}
} // namespace

// Whether the description holds the note of a move from `alt` to `neu` made by the run that began
// at `start`. Without a valid start, a note with the right classes is enough.
bool RueckgaengigVersetzungsvermerk(const QString& beschreibung, const QDateTime& start, const QString& alt,
                                    const QString& neu)
{
    if (alt.trimmed().isEmpty() || neu.trimmed().isEmpty())
        return false;
    const QList<QDateTime> zeiten =
        vermerkzeiten(beschreibung, QStringLiteral("versetzt: "),
                      QStringLiteral(" von ") + alt + QStringLiteral(" in ") + neu);
    if (!start.isValid())
        return !zeiten.isEmpty();
    // The note is in the run's local time: the start by the clock of any
    // time zone (a whole quarter of an hour away from UTC, at most 14 hours).
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(start.toSecsSinceEpoch(), Qt::UTC);
    // Start and note are both read as UTC, so no daylight saving rule of this computer enters the
    // difference.
    const QDateTime naiv(utc.date(), utc.time(), Qt::UTC);
    for (const QDateTime& z : zeiten) {
        // A start at 08:00:03 UTC and a note of 10:00:03 differ by 7200 seconds, eight quarters of
        // an hour, so the note belongs to the run. A note of 10:07:03 gives 7620, no multiple of
        // 900, and is another run's. The seconds must agree exactly, so a note has to carry the
        // run's start and not the moment of the single move.
        const qint64 d = naiv.secsTo(QDateTime(z.date(), z.time(), Qt::UTC));
        if (d % (15 * 60) == 0 && qAbs(d) <= 14 * 3600)
            return true;
    }
    return false;
}

// An empty list means that no start is known, and a note with the right classes counts. Invalid
// times inside a filled list are skipped, since passing one on would accept a note of whatever
// time.
bool RueckgaengigVersetzungsvermerk(const QString& beschreibung, const QList<QDateTime>& starts,
                                    const QString& alt, const QString& neu)
{
    if (starts.isEmpty())
        return RueckgaengigVersetzungsvermerk(beschreibung, QDateTime(), alt, neu);
    for (const QDateTime& s : starts)
        if (s.isValid() && RueckgaengigVersetzungsvermerk(beschreibung, s, alt, neu))
            return true;
    return false;
}

// The way back names the classes the other way round: for `alt` 5a and `neu` 6a it looks for
// "<rückversetzt: TIME von 6a in 5a>". The time is not compared with a run.
bool RueckgaengigRueckvermerk(const QString& beschreibung, const QString& alt, const QString& neu)
{
    if (alt.trimmed().isEmpty() || neu.trimmed().isEmpty())
        return false;
    return !vermerkzeiten(beschreibung, QStringLiteral("rückversetzt: "),
                          QStringLiteral(" von ") + neu + QStringLiteral(" in ") + alt)
                .isEmpty();
}

namespace {
// The reason of a failed search, or empty when it answered (a base that is
// not there holds nothing: an answer too).
QString suchfehler(const AdsErgebnis& e)
{
    if (e.ok() || e.fehler.nummer == AdsHr::KeinObjekt)
        return {};
    return QStringLiteral("nicht lesbar - ") +
           (e.fehler.text.isEmpty() ? AdsFehlertext(e.fehler.nummer) : e.fehler.text);
}
} // namespace

// Searches the subtree of `basis` for the GUID, then binds the hit and compares its GUID once more
// before the path is given back. `fehler` is written on a failure and otherwise left alone, so
// callers pass it in empty. An empty path together with a filled `fehler` means unknown, not gone.
QString RueckgaengigPfadDerGuid(const QString& guid, const QString& basis, QString* fehler)
{
    const QString text = GuidText(guid);
    const QString dn = dnVon(basis);
    if (text.isEmpty() || dn.isEmpty())
        return {};
    QString filter;
    // A binary value stands in an LDAP filter as one backslash and two hex digits per byte, so
    // "0a1b" becomes "\0a\1b".
    for (int i = 0; i < text.size(); i += 2)
        filter += QLatin1Char('\\') + text.mid(i, 2);
    const AdsErgebnis e =
        AdsSuchen(QLatin1Char('<') + AdsLdapPfad({}, dn) + QStringLiteral(">;(objectGUID=") + filter +
                  QStringLiteral(");ADsPath;subtree"));
    AdsFehlerLoeschen();
    if (const QString f = suchfehler(e); !f.isEmpty() && fehler)
        *fehler = f;
    // A GUID names one object, so an answer with several records is no more usable than one with
    // none.
    if (!e.ok() || e.datensaetze.size() != 1)
        return {};
    const QString pfad = e.datensaetze.constFirst().text(QStringLiteral("ADsPath"));
    AdsObjekt o;
    if (const QString f = RueckgaengigLesen(pfad, o); !f.isEmpty() && fehler)
        *fehler = f;
    const QString gefunden = o.gueltig() ? GuidText(o.Get(QStringLiteral("objectGUID"))) : QString();
    AdsFehlerLoeschen();
    return gefunden == text ? pfad : QString();
}

// A journalled GUID decides alone, which also finds a group renamed since; the name is used when
// there is none. A group that was not found leaves `g` invalid with an empty text, while a text
// says that the lookup or the read failed.
QString RueckgaengigGruppeLesen(const QString& name, const QString& guid, AdsObjekt& g)
{
    g = AdsObjekt();
    QString fehler, pfad;
    if (!guid.isEmpty()) {
        pfad = RueckgaengigPfadDerGuid(guid, DomaenenSuchbasis(), &fehler);
    } else {
        AdsErgebnis e;
        pfad = GruppeGenau(name, &e.fehler);
        AdsFehlerLoeschen();
        fehler = suchfehler(e);
    }
    if (!fehler.isEmpty() || pfad.isEmpty())
        return fehler;
    return RueckgaengigLesen(pfad, g);
}

// The empty prefix stands for groups named just like the class. The comparison minds case, so a
// configured "GG_" joins the list beside "gg_"; RueckgaengigKlassengruppen drops such doubles when
// it builds the names.
QStringList RueckgaengigKlassenpraefixe()
{
    QStringList p = {QString(), QStringLiteral("Klasse"), QStringLiteral("lg_"), QStringLiteral("gg_")};
    const QString eigen = KlassengruppenLesen().praefix;
    if (!p.contains(eigen))
        p << eigen;
    return p;
}

// For an object known by its path alone: the empty GUID switches off the identity test in
// innenUndFrei, and the place below the roots and the protection are still checked.
QString RueckgaengigAltesObjektVerweigert(const QString& pfad, const Laufgrenzen& g)
{
    AdsObjekt obj;
    return innenUndFrei(pfad.trimmed(), {}, g, obj);
}

// The name must be the prefix plus one of the classes, without regard to case: the prefix "gg_"
// with 5a and 6a admits "GG_5A" but not "gg_Lehrer". Blank class names are skipped, or the bare
// prefix would pass as a class group.
QString RueckgaengigGruppeVerweigert(const QString& gruppe, const QString& praefix,
                                     const QStringList& klassen)
{
    const QString g = gruppe.trimmed();
    if (g.isEmpty())
        return QStringLiteral("keine Gruppe");
    bool eigene = false;
    for (const QString& k : klassen)
        eigene =
            eigene || (!k.trimmed().isEmpty() && g.compare(praefix + k.trimmed(), Qt::CaseInsensitive) == 0);
    if (!eigene)
        return QStringLiteral("Gruppe ") + g + QStringLiteral(" ist keine Klassengruppe des Laufs");
    QString grund;
    if (GeschuetzteGruppe(g, &grund))
        return QStringLiteral("Gruppe ") + g + QStringLiteral(": ") + grund;
    return {};
}

// Decides from its arguments alone, without asking the directory. The account must come from a
// journalled line, be made by the run and lie strictly below the container for new pupils; an
// empty container or DN is refused.
QString RueckgaengigKontoLoeschenVerweigert(bool journal, bool angelegt, const QString& kontoDn,
                                            const QString& container)
{
    if (!journal)
        return QStringLiteral("Zeile ohne Journal - kein Konto gelöscht");
    if (!angelegt)
        return QStringLiteral("nicht vom Abgleich angelegt");
    const AdsPfad p = AdsPfadZerlegen(container.trimmed());
    const QString basis = p.art == AdsPfad::LdapObjekt ? p.dn : container.trimmed();
    const QString dn = kontoDn.trimmed();
    if (basis.isEmpty() || dn.isEmpty() || !AdsDnUnter(dn, basis) ||
        AdsDnSchluessel(dn) == AdsDnSchluessel(basis))
        return QStringLiteral("nicht im Container der neuen Schüler (") + dn + QLatin1Char(')');
    return {};
}

// The rule for the share and its folder comes first. Then each entry of `rechte`, written
// "right:trustee" and joined by "|", must name the login, one of `gruppen` or everyone with an
// accepted right. One entry beyond that refuses the deletion, as the share was then changed or is
// another.
QString RueckgaengigFreigabeVerweigert(const QString& server, const QString& name, const QString& ordner,
                                       const QString& login, const QStringList& basen, const QString& rechte,
                                       const QStringList& gruppen)
{
    const QString grund = FreigabeLoeschzielGesperrt(server, name, ordner, login, basen);
    if (!grund.isEmpty())
        return grund;
    // The allowed trustees are kept as keys of trusteeSchluessel, the form in which the entries
    // are looked up below. The login is entered with and without the domain, because the two may
    // resolve differently.
    QStringList erlaubt = {trusteeSchluessel(login)};
    if (!Modul.Domaene.isEmpty())
        erlaubt << trusteeSchluessel(Modul.Domaene + QLatin1Char('\\') + login);
    for (const QString& g : gruppen)
        erlaubt << trusteeSchluessel(g);
    for (const QString& e : rechte.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Everything after the first colon is the trustee. An entry without a colon leaves it
        // empty and is refused below.
        const QString trustee = e.section(QLatin1Char(':'), 1).trimmed();
        // Everyone may read, or have the full access every share the
        // program makes starts with.
        const QString recht = e.section(QLatin1Char(':'), 0, 0).trimmed();
        // Everyone with another right than these two is not excused here and must be found among
        // the allowed trustees like anybody else.
        const bool jederLesen = (recht == QString::number(int(Recht::Lesen)) ||
                                 recht == QString::number(int(Recht::Vollzugriff))) &&
                                trusteeSchluessel(trustee) == Sid::Jeder;
        if (trustee.isEmpty() || (!jederLesen && !erlaubt.contains(trusteeSchluessel(trustee))))
            return QStringLiteral("Freigaberecht für ") + (trustee.isEmpty() ? e : trustee) +
                   QStringLiteral(" nicht nach den Einstellungen");
    }
    return {};
}

// Gives the group names of the rights settings in the form RueckgaengigFreigabeVerweigert takes as
// `gruppen`.
QStringList RueckgaengigRechtegruppen(const VersetzungEinstellungen& s)
{
    QStringList g;
    if (s.rechte.admins)
        g << QStringLiteral("Administratoren");
    for (const QString& eintrag : s.rechte.gruppen) {
        // The name ends at the first backslash, so "Lehrer\x" gives "Lehrer"; an entry that starts
        // with a backslash has no name and is dropped.
        const QString name = eintrag.section(QLatin1Char('\\'), 0, 0).trimmed();
        if (!name.isEmpty())
            g << name;
    }
    return g;
}

// ---------------------------------------------------------------- the run's frame

QList<QDateTime> Laufrahmen::starts() const
{
    // Invalid times are left out, so an empty list means that no start is known, which the note
    // check over a list of starts reads as no limit in time.
    QList<QDateTime> s;
    for (const QDateTime& t : QList<QDateTime>{m_start} + m_weitere)
        if (t.isValid())
            s << t;
    return s;
}

// Fills m_journal (the key of the DN as the run wrote it), m_jetzt (the DN today) and m_rollen,
// which share one index and must grow together. A root that cannot be proven goes to m_fehler with
// its reason instead, and what lies only below it counts as outside the run.
Laufrahmen::Laufrahmen(const QList<Laufwurzel>& wurzeln, const QDateTime& start,
                       const QList<QDateTime>& weitere)
    : m_start(start), m_weitere(weitere)
{
    const QString basis = DomaenenSuchbasis();
    const QString server = AdsPfadZerlegen(basis).server;
    for (const Laufwurzel& w : wurzeln) {
        const QString dn = dnVon(w.pfad);
        if (dn.isEmpty())
            continue;
        // One root named twice (a run within one root) is both to the run.
        if (const qsizetype i = m_journal.indexOf(AdsDnSchluessel(dn)); i >= 0) {
            // A root listed first as source and then as target becomes Beide; the same role named
            // twice changes nothing.
            if (m_rollen.at(i) != w.rolle)
                m_rollen[i] = Laufrolle::Beide;
            continue;
        }
        // By the GUID the run journalled, wherever the root is now; a file
        // without one names the root by its DN.
        QString guid = GuidText(w.guid);
        QString jetzt = dn;
        if (!guid.isEmpty()) {
            QString fehler;
            // The domain itself is not searched for: its path is built from the DN, and its GUID
            // is compared in RueckgaengigWurzelVerweigert below.
            const QString gefunden = AdsDnSchluessel(dn) == AdsDnSchluessel(dnVon(basis))
                                         ? AdsLdapPfad(server, dn)
                                         : RueckgaengigPfadDerGuid(guid, basis, &fehler);
            if (gefunden.isEmpty()) {
                m_fehler << dn +
                                (fehler.isEmpty() ? QStringLiteral(" - nicht mehr im Verzeichnis")
                                                  : QStringLiteral(" - ") + fehler) +
                                QStringLiteral(" (GUID ") + guid + QLatin1Char(')');
                continue;
            }
            jetzt = dnVon(gefunden);
        } else {
            // The object now at the DN supplies the GUID; if there is none, the check below
            // refuses the root.
            guid = RueckgaengigGuid(AdsLdapPfad(server, dn));
        }
        if (const QString grund = RueckgaengigWurzelVerweigert(jetzt, guid, true); !grund.isEmpty()) {
            m_fehler << dn + QStringLiteral(" - ") + grund;
            continue;
        }
        m_journal << AdsDnSchluessel(dn);
        m_jetzt << jetzt;
        m_rollen << w.rolle;
    }
    AdsFehlerLoeschen();
}

qsizetype Laufrahmen::wurzelVon(const QString& dn) const
{
    // The deepest root first: a root below another keeps its own place.
    qsizetype beste = -1;
    // The roots that contain `dn` are all on one line of ancestors, so the longest key is the
    // deepest. For "OU=5a,OU=Alt,OU=Schule,DC=x" the root "OU=Alt,OU=Schule,DC=x" wins over
    // "OU=Schule,DC=x".
    for (qsizetype i = 0; i < m_journal.size(); ++i)
        if (AdsDnUnter(dn, m_journal.at(i)) &&
            (beste < 0 || m_journal.at(i).size() > m_journal.at(beste).size()))
            beste = i;
    return beste;
}

// Takes the DN as the run journalled it, not today's, since wurzelVon compares with m_journal. The
// deepest root alone gives the role, so a source root below a target root is not a target.
bool Laufrahmen::inRolle(const QString& pfad, Laufrolle rolle) const
{
    const QString dn = dnVon(pfad);
    const qsizetype i = dn.isEmpty() ? -1 : wurzelVon(dn);
    return i >= 0 && (m_rollen.at(i) == Laufrolle::Beide || m_rollen.at(i) == rolle);
}

// Enters a class OU into `werte` as a numbered DN, with its GUID under the same number. False
// means that nothing was written, because `ou` is empty or its DN is there already; an OU without
// a readable GUID is entered by its DN alone.
bool RueckgaengigKlassenOUEintragen(QMap<QString, QString>& werte, const QString& ou)
{
    const QString dn = dnVon(ou);
    if (dn.isEmpty())
        return false;
    int n = 0;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // The GUID entries are passed over, so two OUs with a GUID each count as two and the next
        // number is 3, not 5.
        if (!it.key().startsWith(KlassenOUSchluessel) || it.key().startsWith(KlassenOUGuidSchluessel))
            continue;
        if (AdsDnSchluessel(it.value()) == AdsDnSchluessel(dn))
            return false;
        ++n;
    }
    const QString guid = RueckgaengigGuid(ldapPfad(dn));
    AdsFehlerLoeschen();
    // Counting gives a free number as long as the entries run from 1 without a gap. If 2 were
    // taken out of 1, 2 and 3, the next number would be 3 and replace that entry.
    const QString nummer = QString::number(n + 1);
    werte.insert(KlassenOUSchluessel + nummer, dn);
    if (!guid.isEmpty())
        werte.insert(KlassenOUGuidSchluessel + nummer, guid);
    return true;
}

// Reads back what RueckgaengigKlassenOUEintragen wrote; the number after the prefix joins a DN
// with its GUID. An entry without a GUID keeps it empty, and klassenOUsSetzen passes over it. The
// keys are sorted as text, so 10 comes before 2.
QList<Laufwurzel> RueckgaengigKlassenOUs(const QMap<QString, QString>& werte)
{
    QList<Laufwurzel> ous;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        if (it.key().startsWith(KlassenOUSchluessel) && !it.key().startsWith(KlassenOUGuidSchluessel))
            ous << Laufwurzel{it.value(),
                              werte.value(KlassenOUGuidSchluessel + it.key().mid(KlassenOUSchluessel.size())),
                              Laufrolle::Beide};
    return ous;
}

// The bounds hold the roots at their present place. `klassen` maps an OU's present DN to the class
// it had in the run: "OU=5a" renamed to "OU=5a-alt" still gives 5a. The map is empty until
// klassenOUsSetzen has run.
Laufgrenzen Laufrahmen::grenzen() const
{
    Laufgrenzen g{m_jetzt, m_start, starts(), {}};
    for (qsizetype i = 0; i < m_ouJetzt.size(); ++i)
        if (!m_ouJetzt.at(i).isEmpty())
            g.klassen.insert(AdsDnSchluessel(m_ouJetzt.at(i)), m_ouKlasse.at(i));
    return g;
}

// Fills the five m_ou lists, which share one index and must grow together. It needs the roots
// found by the constructor and skips an OU that is already entered.
void Laufrahmen::klassenOUsSetzen(const QList<Laufwurzel>& ous)
{
    const QString basis = DomaenenSuchbasis();
    const Laufgrenzen g{m_jetzt, m_start, {}, {}};
    for (const Laufwurzel& ou : ous) {
        const QString dn = dnVon(ou.pfad), guid = GuidText(ou.guid);
        // Without a GUID (an older file) the OU is found by its name.
        if (dn.isEmpty() || guid.isEmpty() || m_ouJournal.contains(AdsDnSchluessel(dn)))
            continue;
        // The object with the run's GUID, below the roots of the run: an
        // OU of the same name made since is not the run's.
        QString fehler;
        QString jetzt = dnVon(RueckgaengigPfadDerGuid(guid, basis, &fehler));
        // An OU that is gone or outside the roots is still entered, with an empty place. That
        // makes jetzt answer empty for it instead of building a DN from its old name, where
        // another OU may stand by now.
        if (jetzt.isEmpty() || !RueckgaengigInnerhalb(jetzt, g, true))
            jetzt.clear();
        m_ouJournal << AdsDnSchluessel(dn);
        m_ouJetzt << jetzt;
        m_ouFehler << fehler;
        m_ouGuid << guid;
        const QString rdn = AdsDnErstesRdn(dn);
        m_ouKlasse << (rdn.startsWith(QLatin1String("OU="), Qt::CaseInsensitive) ? rdn.mid(3) : QString());
    }
    AdsFehlerLoeschen();
}

// Filled only when the search or read for the OU failed. An OU that is simply gone has an empty
// text here, too, and is recognised by a GUID from klassenOUGuid together with an empty jetzt.
QString Laufrahmen::klassenOUFehler(const QString& pfad) const
{
    const qsizetype i = m_ouJournal.indexOf(AdsDnSchluessel(dnVon(pfad)));
    return i < 0 ? QString() : m_ouFehler.at(i);
}

QString Laufrahmen::klassenOUGuid(const QString& pfad) const
{
    const qsizetype i = m_ouJournal.indexOf(AdsDnSchluessel(dnVon(pfad)));
    return i < 0 ? QString() : m_ouGuid.at(i);
}

// Translates a journalled DN into the present one, or empty when the run has no place for it. With
// the root "OU=Alt,DC=x" now at "OU=Archiv,DC=x", "OU=5a,OU=Alt,DC=x" becomes
// "OU=5a,OU=Archiv,DC=x". Except for class OUs found by their GUID the result is put together from
// text and need not exist.
QString Laufrahmen::jetzt(const QString& pfad) const
{
    const QString dn = dnVon(pfad);
    if (dn.isEmpty())
        return {};
    // A class OU the run journalled with its GUID: where that object is now.
    if (const qsizetype i = m_ouJournal.indexOf(AdsDnSchluessel(dn)); i >= 0)
        return m_ouJetzt.at(i);
    const qsizetype beste = wurzelVon(dn);
    if (beste < 0)
        return {};
    QList<AdsRdn> teile, wurzel;
    if (!AdsDnZerlegen(dn, teile) || !AdsDnZerlegen(m_journal.at(beste), wurzel) ||
        teile.size() < wurzel.size())
        return {};
    // The RDNs below the root as the run wrote them, on the root's place now.
    QStringList rdns;
    QString rest = dn;
    // In that example three parts less the root's two leave one pass, which keeps "OU=5a" and cuts
    // `rest` down to the root.
    for (qsizetype i = 0; i < teile.size() - wurzel.size(); ++i) {
        rdns << AdsDnErstesRdn(rest);
        rest = AdsDnEltern(rest);
    }
    if (AdsDnSchluessel(rest) != m_journal.at(beste))
        return {};
    rdns << m_jetzt.at(beste);
    return rdns.join(QLatin1Char(','));
}

QString Laufrahmen::jetztPfad(const QString& pfad) const
{
    const QString dn = jetzt(pfad);
    return dn.isEmpty() ? QString() : AdsLdapPfad(AdsPfadZerlegen(DomaenenSuchbasis()).server, dn);
}

// Finds the account of a journal line and says how it stands: Zurueck when it lies in the old
// class OU already, Versetzt when it lies in the new one and may be moved back, otherwise
// Verweigert with the reason. Identity is settled first, then the OUs and roles of the run, then
// protection and at last the place.
RueckgaengigKontolage RueckgaengigKontoFinden(const QString& guid, const QString& login, const QString& ouAlt,
                                              const QString& ouNeu, const Laufrahmen& r, bool wurzelAlsKlasse)
{
    RueckgaengigKontolage l;
    auto nein = [&l](const QString& grund) {
        l.art = RueckgaengigKontolage::Verweigert;
        l.grund = grund;
        return l;
    };
    const QString text = GuidText(guid);
    const QString basis = DomaenenSuchbasis();
    QString fehler;
    // With a GUID the login is not used for finding the account, so one created later under the
    // same name is not mistaken for the run's.
    l.pfad = !text.isEmpty() ? RueckgaengigPfadDerGuid(text, basis, &fehler) : UserADsPath(login);
    AdsFehlerLoeschen();
    // A search or read that failed proves no account gone: named with its reason.
    if (!fehler.isEmpty())
        return nein(QStringLiteral("Konto mit der GUID des Laufs (") + text + QStringLiteral(") ") + fehler);
    if (l.pfad.isEmpty())
        return nein(text.isEmpty()
                        ? QStringLiteral("nicht gefunden")
                        : QStringLiteral("kein Konto mit der GUID des Laufs (") + text + QLatin1Char(')'));
    AdsObjekt u = AdsBinden(l.pfad);
    if (!u.gueltig()) {
        AdsFehlerLoeschen();
        return nein(QStringLiteral("nicht im Verzeichnis: ") + l.pfad);
    }
    const QString sam = u.Get(QStringLiteral("sAMAccountName")).toString();
    u.FehlerLoeschen();
    // The name is compared after a hit by GUID as well, so an account renamed since the run is
    // refused.
    if (sam.compare(login.trimmed(), Qt::CaseInsensitive) != 0)
        return nein(l.pfad + QStringLiteral(" ist nicht das Konto von ") + login);
    const QString dn = u.DistinguishedName();
    const QString eltern = AdsDnSchluessel(AdsDnEltern(dn));
    const QString neu = r.jetzt(ouNeu), alt = r.jetzt(ouAlt);
    // Asked before the empty places below: an OU whose search failed has an empty place as well,
    // and the reason should be the failed read, not a place outside the run.
    for (const QString& ou : {ouAlt, ouNeu})
        if (const QString f = r.klassenOUFehler(ou); !f.isEmpty())
            return nein(QStringLiteral("Klassen-OU ") + ou + QStringLiteral(" des Laufs ") + f);
    if (alt.isEmpty())
        return nein(ouAlt + QStringLiteral(" nicht unter den Containern des Laufs"));
    if (neu.isEmpty()) {
        // The run's class OU by its GUID gone (deleted, moved out of the
        // roots); an OU that took its name is another.
        if (const QString ouGuid = r.klassenOUGuid(ouNeu); !ouGuid.isEmpty())
            return nein(QStringLiteral("Klassen-OU ") + ouNeu + QStringLiteral(" des Laufs (GUID ") + ouGuid +
                        QStringLiteral(") nicht mehr unter den Containern des Laufs - Konto liegt in ") +
                        AdsDnEltern(dn));
        return nein(ouNeu + QStringLiteral(" nicht unter den Containern des Laufs"));
    }
    // A move goes from a class OU below the run's source root into one below
    // its target root; a line that says otherwise is none of the run's.
    if (AdsDnSchluessel(dnVon(ouAlt)) != AdsDnSchluessel(dnVon(ouNeu))) {
        if (!r.inRolle(ouNeu, Laufrolle::Ziel))
            return nein(ouNeu + QStringLiteral(" nicht unter dem Zielcontainer des Laufs"));
        if (!r.inRolle(ouAlt, Laufrolle::Quelle))
            return nein(ouAlt + QStringLiteral(" nicht unter dem Quellcontainer des Laufs"));
    }
    if (const QString grund = GeschuetztesObjekt(dn); !grund.isEmpty())
        return nein(QStringLiteral("geschützt: ") + grund);
    // When both OUs are the same place now, the parent cannot show whether the account was taken
    // back; such a line goes on and can end as Versetzt.
    if (eltern == AdsDnSchluessel(alt) && eltern != AdsDnSchluessel(neu)) {
        l.art = RueckgaengigKontolage::Zurueck;
        return l;
    }
    const QString server = AdsPfadZerlegen(basis).server;
    if (eltern != AdsDnSchluessel(neu)) {
        // The run's class OU gone by its name (renamed or deleted since) in
        // a file without its GUID: nothing proves the account's OU now is
        // the one the run put it into. Refused, and the row says why; under
        // its old name again, the undo goes through. With its GUID the OU
        // is found wherever it is (Laufrahmen::jetzt).
        AdsObjekt ou = AdsBinden(AdsLdapPfad(server, neu));
        // Only the answer that there is no such object counts as gone. Another bind failure leads
        // to the general message that the account was moved.
        const bool weg = !ou.gueltig() && ou.Fehlernummer() == AdsHr::KeinObjekt;
        AdsFehlerLoeschen();
        if (weg)
            return nein(QStringLiteral("Klassen-OU ") + neu +
                        QStringLiteral(" des Laufs seit dem Lauf umbenannt oder gelöscht - Konto liegt in ") +
                        AdsDnEltern(dn));
        return nein(QStringLiteral("seit dem Lauf verschoben nach ") + AdsDnEltern(dn));
    }
    // The way back is a move the forward run would make, the roots of the
    // run as its sources and targets.
    const Laufgrenzen g = r.grenzen();
    // The bounds hold bare DNs, while the move check is handed LDAP paths on the server of the
    // search base.
    QStringList wurzeln;
    for (const QString& w : g.wurzeln)
        wurzeln << AdsLdapPfad(server, w);
    if (const QString grund =
            KontoVersetzenVerweigert(l.pfad, AdsLdapPfad(server, alt), {wurzeln, wurzeln, wurzelAlsKlasse});
        !grund.isEmpty())
        return nein(grund);
    l.art = RueckgaengigKontolage::Versetzt;
    return l;
}

// Joins each prefix with the given classes and with those of the class OUs now below `ziel`: ""
// and "gg_" with 5a and 6a give 5a, 6a, gg_5a and gg_6a. Doubles are dropped without regard to
// case, and protected groups are left out.
QStringList RueckgaengigKlassengruppen(const QStringList& praefixe, const QStringList& klassen,
                                       const QString& ziel)
{
    QStringList alle;
    for (const QString& k : klassen)
        if (!k.trimmed().isEmpty() && !alle.contains(k.trimmed(), Qt::CaseInsensitive))
            alle << k.trimmed();
    if (const QString p = ldapPfad(ziel); !p.isEmpty()) {
        AdsObjekt wurzel = AdsBinden(p);
        if (wurzel.gueltig())
            for (AdsObjekt& ou : KlassenOUsUnter(wurzel)) {
                QString k = ou.Get(QStringLiteral("ou")).toString();
                ou.FehlerLoeschen();
                // Without an `ou` value the class is taken from the object's name, less the three
                // characters of "OU=".
                if (k.isEmpty())
                    k = ou.Name().mid(3);
                if (!k.isEmpty() && !alle.contains(k, Qt::CaseInsensitive))
                    alle << k;
            }
        AdsFehlerLoeschen();
    }
    QStringList gruppen;
    for (const QString& p : praefixe)
        for (const QString& k : std::as_const(alle))
            if (!gruppen.contains(p + k, Qt::CaseInsensitive) && !GeschuetzteGruppe(p + k))
                gruppen << p + k;
    return gruppen;
}

// Blank and repeated containers are dropped. If none is left, KlassengruppenortVerweigert can
// still accept a group through the roots or the domain's containers.
Klassengruppenorte KlassengruppenorteDesLaufs(const QStringList& container, const QStringList& wurzeln,
                                              bool domaenenContainer)
{
    Klassengruppenorte o;
    for (const QString& c : container)
        if (!c.trimmed().isEmpty() && !o.orte.contains(c.trimmed(), Qt::CaseInsensitive))
            o.orte << c.trimmed();
    o.wurzeln = wurzeln;
    o.domaenenContainer = domaenenContainer;
    return o;
}

// Accepts a group in one of three places, tried in turn: directly in one of `orte`, below a root
// with nothing but class OUs between, or, when `domaenenContainer` is set, in a container of the
// domain. A bare DN is refused here, since the path's server is needed for the binds.
QString KlassengruppenortVerweigert(const QString& pfad, const Klassengruppenorte& o)
{
    const AdsPfad p = AdsPfadZerlegen(pfad.trimmed());
    const QString dn = p.art == AdsPfad::LdapObjekt ? p.dn : QString();
    if (dn.isEmpty())
        return QStringLiteral("Gruppe ") + pfad + QStringLiteral(" nicht im Verzeichnis");
    const QString eltern = AdsDnEltern(dn);
    const QString schluessel = AdsDnSchluessel(eltern);
    for (const QString& ort : o.orte)
        if (const QString d = dnVon(ort); !d.isEmpty() && AdsDnSchluessel(d) == schluessel)
            return {};
    for (const QString& w : o.wurzeln) {
        const QString wurzel = dnVon(w);
        if (wurzel.isEmpty() || !AdsDnUnter(eltern, wurzel))
            continue;
        // Every container from the group up to the root is a class OU.
        bool klassenOU = true;
        // The walk stops before the root, so a group directly in the root passes without a bind,
        // and one in "OU=5a" below it needs just that OU to be a class OU. An empty parent ends
        // the walk with a no.
        for (QString c = eltern; klassenOU && AdsDnSchluessel(c) != AdsDnSchluessel(wurzel);
             c = AdsDnEltern(c))
            klassenOU = !c.isEmpty() && IstKlassenOU(AdsBinden(AdsLdapPfad(p.server, c)));
        AdsFehlerLoeschen();
        if (klassenOU)
            return {};
    }
    if (o.domaenenContainer) {
        AdsObjekt c = AdsBinden(AdsLdapPfad(p.server, eltern));
        const bool domaene = c.gueltig() &&
                             c.Class().compare(QLatin1String("container"), Qt::CaseInsensitive) == 0 &&
                             DomaenenContainer(c);
        c.FehlerLoeschen();
        AdsFehlerLoeschen();
        if (domaene)
            return {};
    }
    return QStringLiteral("Gruppe ") + dn +
           QStringLiteral(" liegt weder im Container der Klassengruppen noch in einer Klassen-OU des Laufs");
}

// ---------------------------------------------------------------- folders as a run and its undo see them

RueckgaengigOrdnerloeschung RueckgaengigAngelegtenOrdnerLoeschen(const QString& lokal, const QString& server,
                                                                 const QStringList& basen,
                                                                 const QString& login)
{
    using A = RueckgaengigOrdnerloeschung;
    // The state is read before anything is deleted, and an unreadable folder is kept apart from a
    // missing one. A folder with content is left standing, and an empty one must still pass the
    // rule for its path.
    const Ordnersicht s = OrdnerSehen(lokal, server);
    if (s.weg())
        return {A::Weg, {}};
    if (s.unbekannt())
        return {A::Unbekannt, s.grund};
    if (!s.leer())
        return {A::Belegt, {}};
    if (const QString w = AngelegterOrdnerGesperrt(lokal, server, basen, login); !w.isEmpty())
        return {A::Verweigert, w};
    const DateiErgebnis r = DateiserverAktiv().ordnerLoeschen(lokal, server);
    if (r.ok())
        return {A::Geloescht, {}};
    const qsizetype i = lokal.lastIndexOf(QLatin1Char('\\'));
    // After a reported failure the folder is looked at again and counts as deleted if it is gone.
    // Its parent must be visible, or an unreachable drive would pass for a deleted folder: for
    // "D:\Home\5a\max" that is "D:\Home\5a".
    if (i > 0 && OrdnerSehen(lokal, server, false).weg() &&
        OrdnerSehen(lokal.left(i), server, false).da())
        return {A::Geloescht, {}};
    return {A::Fehler, r.text};
}

// ---------------------------------------------------------------- what is left of a run

namespace {

// Whether the object carrying `guid` is still in the domain (a failed search
// proves nothing: left); `eltern` gets its container.
bool guidDa(const QString& guid, QString* eltern = nullptr)
{
    QString fehler;
    const QString da = RueckgaengigPfadDerGuid(guid, DomaenenSuchbasis(), &fehler);
    // After a failed search this is empty although the answer is yes, so the caller finds no match
    // with the old container and counts the object as left.
    if (eltern)
        *eltern = da.isEmpty() ? QString() : AdsDnEltern(AdsPfadZerlegen(da).dn);
    return !fehler.isEmpty() || !da.isEmpty();
}

// Whether the undo still has something to take back for this object. When a group, OU, moved
// object or folder cannot be read it counts as left, so a failed read does not make a run look
// undone.
bool objektUebrig(const Laufobjekt& o, const Laufgrenzen& g, const QStringList& basen)
{
    switch (o.art) {
    case Laufobjekt::Gruppe:
    case Laufobjekt::OU: {
        if (!o.guid.isEmpty() && !o.begonnen)
            return guidDa(o.guid);
        // Known by its place only: the object there is the run's when it
        // was made since the run's start, within its bounds.
        AdsObjekt obj;
        if (!RueckgaengigLesen(o.pfad, obj).isEmpty())
            return true;
        if (!obj.gueltig())
            return false;
        const QString guid = GuidText(obj.Get(QStringLiteral("objectGUID")));
        obj.FehlerLoeschen();
        // The GUID is the object's own and `angelegt` is set, so place, protection and age decide.
        // No refusal means the undo could still delete the object, which makes it one that is
        // left.
        return RueckgaengigObjektVerweigert(RueckgaengigObjekt{obj.ADsPath(), guid, true}, g, true).isEmpty();
    }
    case Laufobjekt::Verschoben: {
        if (o.guid.isEmpty())
            return false;
        QString eltern;
        // A moved object that has been deleted since has nothing to be moved back.
        if (!guidDa(o.guid, &eltern))
            return false;
        return AdsDnSchluessel(eltern) != AdsDnSchluessel(AdsPfadZerlegen(o.alt).dn);
    }
    case Laufobjekt::Freigabe: {
        const QStringList t = o.pfad.split(QLatin1Char('|'));
        // `pfad` holds server, share and folder joined by "|". A share of that name which now
        // points to another folder is not the run's.
        if (t.size() != 3 || t.at(1).isEmpty())
            return false;
        const std::optional<Freigabe> f = DateiserverAktiv().freigabe(t.at(0), t.at(1));
        return f && BackslashEntfernen(f->pfad).compare(BackslashEntfernen(t.at(2)), Qt::CaseInsensitive) == 0;
    }
    case Laufobjekt::Ordner: {
        if (o.pfad.isEmpty())
            return false;
        const Ordnersicht st = OrdnerSehen(o.pfad, o.alt);
        // A folder with content does not count, because the undo would leave it standing; an empty
        // one counts when its deletion is not barred.
        return st.unbekannt() || (st.leer() && AngelegterOrdnerGesperrt(o.pfad, o.alt, basen).isEmpty());
    }
    }
    return false;
}

} // namespace

// Stops at the first object that is left. The checks may leave a directory error behind, which is
// cleared once after the last of them.
bool RueckgaengigObjekteUebrig(const QList<Laufobjekt>& objekte, const Laufgrenzen& g, const QStringList& basen)
{
    const bool uebrig = std::any_of(objekte.cbegin(), objekte.cend(),
                                    [&](const Laufobjekt& o) { return objektUebrig(o, g, basen); });
    AdsFehlerLoeschen();
    return uebrig;
}
