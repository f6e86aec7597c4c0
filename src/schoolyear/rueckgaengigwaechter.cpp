#include "schoolyear/rueckgaengigwaechter.h"

#include "core/state.h"
#include "directory/klassenous.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "directory/userloeschen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

#include <QRegularExpression>

namespace {

// The SID of a trustee, or its name without a domain in lower case when it
// cannot be resolved.
QString trusteeSchluessel(const QString& trustee)
{
    const QString t = trustee.trimmed();
    if (IstSidText(t))
        return t.toUpper();
    if (const auto info = TrusteePrueferAktiv().aufloesen(t); info && !info->sid.isEmpty())
        return info->sid.toUpper();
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
    if (a.art == AdsPfad::Ungueltig && AdsDnZerlegen(p, teile) && !teile.isEmpty())
        return AdsLdapPfad({}, p);
    return {};
}

QString dnVon(const QString& pfad)
{
    const AdsPfad a = AdsPfadZerlegen(pfad.trimmed());
    return a.art == AdsPfad::LdapObjekt ? a.dn : pfad.trimmed();
}

} // namespace

QString RueckgaengigGuidText(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QVariantList)
        return RueckgaengigGuidText(wert.toList().value(0));
    if (wert.typeId() == QMetaType::QByteArray) {
        const QByteArray b = wert.toByteArray();
        return b.size() == 16 ? QString::fromLatin1(b.toHex()) : QString();
    }
    QString t = wert.toString().trimmed().toLower();
    t.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(t).hasMatch() ? t : QString();
}

QString RueckgaengigGuid(const QString& pfad)
{
    const QString p = ldapPfad(pfad);
    if (p.isEmpty())
        return {};
    AdsObjekt o = AdsBinden(p);
    return o.gueltig() ? RueckgaengigGuidText(o.Get(QStringLiteral("objectGUID"))) : QString();
}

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
    obj = AdsBinden(pfad);
    if (!obj.gueltig())
        return QStringLiteral("nicht im Verzeichnis: ") + name;
    if (!guidErwartet.isEmpty()) {
        const QString guid = RueckgaengigGuidText(obj.Get(QStringLiteral("objectGUID")));
        obj.FehlerLoeschen();
        if (guid != guidErwartet)
            return QStringLiteral("nicht das Objekt des Laufs (GUID ") +
                   (guid.isEmpty() ? QStringLiteral("?") : guid) + QStringLiteral(" statt ") + guidErwartet +
                   QLatin1Char(')');
    }
    const QString dn = obj.DistinguishedName();
    if (!RueckgaengigInnerhalb(dn, g, false))
        return QStringLiteral("nicht unter den Containern des Laufs: ") + dn;
    if (const QString grund = GeschuetztesObjekt(dn); !grund.isEmpty())
        return QStringLiteral("geschützt: ") + grund;
    return {};
}

} // namespace

bool RueckgaengigInnerhalb(const QString& pfad, const Laufgrenzen& g, bool wurzelSelbst)
{
    const QString dn = dnVon(pfad);
    if (dn.isEmpty())
        return false;
    for (const QString& w : g.wurzeln) {
        const QString wurzel = dnVon(w);
        if (wurzel.isEmpty() || !AdsDnUnter(dn, wurzel))
            continue;
        if (wurzelSelbst || AdsDnSchluessel(dn) != AdsDnSchluessel(wurzel))
            return true;
    }
    return false;
}

bool RueckgaengigKlasseDerOU(const QString& klasse, const QString& ou, const Laufgrenzen& g)
{
    const QString dn = dnVon(ou);
    if (!RueckgaengigInnerhalb(dn, g, true) || klasse.trimmed().isEmpty())
        return false;
    for (const QString& w : g.wurzeln)
        if (AdsDnSchluessel(dnVon(w)) == AdsDnSchluessel(dn))
            return true;
    // A class OU sits directly below a root.
    bool direkt = false;
    const QString eltern = AdsDnSchluessel(AdsDnEltern(dn));
    for (const QString& w : g.wurzeln)
        direkt = direkt || AdsDnSchluessel(dnVon(w)) == eltern;
    const QString name = AdsDnErstesRdn(dn);
    if (!direkt || !name.startsWith(QLatin1String("OU="), Qt::CaseInsensitive) ||
        name.mid(3).compare(klasse.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    // A container of the domain is never a class; an OU renamed or moved
    // since the run is no longer there and keeps its class by the name.
    AdsObjekt o = AdsBinden(ldapPfad(dn));
    if (!o.gueltig()) {
        AdsFehlerLoeschen();
        return true;
    }
    return IstKlassenOU(o);
}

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
        const QString erwartet = RueckgaengigGuidText(guid);
        const QString ist = RueckgaengigGuidText(o.Get(QStringLiteral("objectGUID")));
        o.FehlerLoeschen();
        if (erwartet.isEmpty() || ist != erwartet)
            return QStringLiteral("nicht die Domäne des Laufs (GUID)");
        return {};
    }
    if (o.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
        return dn + QStringLiteral(" ist keine OU");
    return RueckgaengigObjektVerweigert({ziel, guid, false}, {{basis}, {}});
}

namespace {
// Whether the directory's time `wert` of an object is not before `start`; a
// directory that keeps whole seconds is compared by the second.
bool nichtVor(const QDateTime& wert, const QDateTime& start)
{
    if (!wert.isValid() || !start.isValid())
        return false;
    const QDateTime s =
        wert.time().msec() == 0 ? QDateTime::fromSecsSinceEpoch(start.toSecsSinceEpoch(), Qt::UTC) : start;
    return wert >= s;
}
} // namespace

bool RueckgaengigSeitLaufGeaendert(const QString& pfad, const QDateTime& start)
{
    AdsObjekt obj = AdsBinden(pfad.trimmed());
    const QDateTime geaendert =
        obj.gueltig() ? obj.Get(QStringLiteral("whenChanged")).toDateTime() : QDateTime();
    obj.FehlerLoeschen();
    return nichtVor(geaendert, start);
}

QString RueckgaengigObjektVerweigert(const RueckgaengigObjekt& o, const Laufgrenzen& g, bool loeschen)
{
    const QString erwartet = RueckgaengigGuidText(o.guid);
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
const QString kZeitMuster = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d");

// The time text of the mark of a run begun at `start`, as the run wrote it.
QString markenzeit(const QDateTime& start)
{
    return VersetzungZeittext(start.toLocalTime());
}

// The times of the notes "<`art` TIME`rest`>" in `beschreibung`.
QList<QDateTime> vermerkzeiten(const QString& beschreibung, const QString& art, const QString& rest)
{
    QList<QDateTime> zeiten;
    const QRegularExpression muster(QRegularExpression::escape(QLatin1Char('<') + art) + QLatin1Char('(') +
                                    kZeitMuster + QLatin1Char(')') +
                                    QRegularExpression::escape(rest + QLatin1Char('>')));
    auto it = muster.globalMatch(beschreibung);
    while (it.hasNext())
        zeiten << QDateTime::fromString(it.next().captured(1), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return zeiten;
}
} // namespace

bool RueckgaengigVersetzungsvermerk(const QString& beschreibung, const QDateTime& start, const QString& alt,
                                    const QString& neu)
{
    if (alt.trimmed().isEmpty() || neu.trimmed().isEmpty())
        return false;
    if (start.isValid())
        return beschreibung.contains(VersetzungVermerk(start.toLocalTime(), alt, neu).trimmed());
    return !vermerkzeiten(beschreibung, QStringLiteral("versetzt: "),
                          QStringLiteral(" von ") + alt + QStringLiteral(" in ") + neu)
                .isEmpty();
}

bool RueckgaengigAnlagevermerk(const QString& beschreibung, const QDateTime& start)
{
    return start.isValid() &&
           beschreibung.contains(QStringLiteral("<neu angelegt am ") + markenzeit(start) + QLatin1Char('>'));
}

bool RueckgaengigRueckvermerk(const QString& beschreibung, const QString& alt, const QString& neu)
{
    if (alt.trimmed().isEmpty() || neu.trimmed().isEmpty())
        return false;
    return !vermerkzeiten(beschreibung, QStringLiteral("rückversetzt: "),
                          QStringLiteral(" von ") + neu + QStringLiteral(" in ") + alt)
                .isEmpty();
}

namespace {
bool kontoVermerk(const RueckgaengigKonto& k, const QString& beschreibung, const QDateTime& start)
{
    return k.angelegt ? RueckgaengigAnlagevermerk(beschreibung, start)
                      : RueckgaengigVersetzungsvermerk(beschreibung, start, k.klasseAlt, k.klasseNeu);
}
} // namespace

bool RueckgaengigStartBelegt(const QList<RueckgaengigKonto>& konten, const QDateTime& start)
{
    if (!start.isValid())
        return false;
    for (const RueckgaengigKonto& k : konten) {
        const QString guid = RueckgaengigGuidText(k.guid);
        if (guid.isEmpty() || RueckgaengigGuid(k.pfad) != guid)
            continue;
        if (kontoVermerk(k, RueckgaengigBeschreibung(k.pfad), start))
            return true;
    }
    return false;
}

QString RueckgaengigMarkeVerweigert(const RueckgaengigKonto& k, const Laufgrenzen& g, bool zurueck)
{
    const QString beschreibung = RueckgaengigBeschreibung(k.pfad);
    if (kontoVermerk(k, beschreibung, g.start))
        return {};
    if (zurueck && !k.angelegt && RueckgaengigRueckvermerk(beschreibung, k.klasseAlt, k.klasseNeu))
        return {};
    // The description rewritten since: the account of the line's GUID,
    // changed since a start the directory proves.
    const QString guid = RueckgaengigGuidText(k.guid);
    if (!guid.isEmpty() && g.startBelegt && RueckgaengigGuid(k.pfad) == guid &&
        RueckgaengigSeitLaufGeaendert(ldapPfad(k.pfad), g.start))
        return {};
    if (k.angelegt)
        return QStringLiteral("trägt den Vermerk der Anlage durch den Lauf nicht") +
               (g.start.isValid()
                    ? QStringLiteral(" (<neu angelegt am ") + markenzeit(g.start) + QStringLiteral(">)")
                    : QStringLiteral(" - Beginn des Laufs unbekannt"));
    return QStringLiteral("trägt den Vermerk des Laufs nicht (") +
           (g.start.isValid() ? VersetzungVermerk(g.start.toLocalTime(), k.klasseAlt, k.klasseNeu).trimmed()
                              : QStringLiteral("<versetzt: ... von ") + k.klasseAlt + QStringLiteral(" in ") +
                                    k.klasseNeu + QLatin1Char('>')) +
           QLatin1Char(')');
}

QString RueckgaengigPfadDerGuid(const QString& guid, const QString& basis)
{
    const QString text = RueckgaengigGuidText(guid);
    const QString dn = dnVon(basis);
    if (text.isEmpty() || dn.isEmpty())
        return {};
    QString filter;
    for (int i = 0; i < text.size(); i += 2)
        filter += QLatin1Char('\\') + text.mid(i, 2);
    const AdsErgebnis e =
        AdsSuchen(QLatin1Char('<') + AdsLdapPfad({}, dn) + QStringLiteral(">;(objectGUID=") + filter +
                  QStringLiteral(");ADsPath;subtree"));
    AdsFehlerLoeschen();
    if (!e.ok() || e.datensaetze.size() != 1)
        return {};
    const QString pfad = e.datensaetze.constFirst().text(QStringLiteral("ADsPath"));
    return RueckgaengigGuid(pfad) == text ? pfad : QString();
}

QStringList RueckgaengigKlassenpraefixe()
{
    QStringList p = {QString(), QStringLiteral("Klasse"), QStringLiteral("lg_"), QStringLiteral("gg_")};
    const QString eigen = KlassengruppenLesen().praefix;
    if (!p.contains(eigen))
        p << eigen;
    return p;
}

QString RueckgaengigAltesObjektVerweigert(const QString& pfad, const Laufgrenzen& g)
{
    AdsObjekt obj;
    return innenUndFrei(pfad.trimmed(), {}, g, obj);
}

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

QString RueckgaengigFreigabeVerweigert(const QString& server, const QString& name, const QString& ordner,
                                       const QString& login, const QStringList& basen, const QString& rechte,
                                       const QStringList& gruppen)
{
    const QString grund = FreigabeLoeschzielGesperrt(server, name, ordner, login, basen);
    if (!grund.isEmpty())
        return grund;
    QStringList erlaubt = {trusteeSchluessel(login)};
    if (!Modul.Domaene.isEmpty())
        erlaubt << trusteeSchluessel(Modul.Domaene + QLatin1Char('\\') + login);
    for (const QString& g : gruppen)
        erlaubt << trusteeSchluessel(g);
    for (const QString& e : rechte.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString trustee = e.section(QLatin1Char(':'), 1).trimmed();
        // Everyone may read, or have the full access every share the
        // program makes starts with.
        const QString recht = e.section(QLatin1Char(':'), 0, 0).trimmed();
        const bool jederLesen = (recht == QString::number(int(Recht::Lesen)) ||
                                 recht == QString::number(int(Recht::Vollzugriff))) &&
                                trusteeSchluessel(trustee) == Sid::Jeder;
        if (trustee.isEmpty() || (!jederLesen && !erlaubt.contains(trusteeSchluessel(trustee))))
            return QStringLiteral("Freigaberecht für ") + (trustee.isEmpty() ? e : trustee) +
                   QStringLiteral(" nicht nach den Einstellungen");
    }
    return {};
}

QStringList RueckgaengigRechtegruppen(const VersetzungEinstellungen& s)
{
    QStringList g;
    if (s.rechte.admins)
        g << QStringLiteral("Administratoren");
    for (const QString& eintrag : s.rechte.gruppen) {
        const QString name = eintrag.section(QLatin1Char('\\'), 0, 0).trimmed();
        if (!name.isEmpty())
            g << name;
    }
    return g;
}
