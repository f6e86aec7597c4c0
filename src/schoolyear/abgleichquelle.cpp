/*
 * Reads a directory tree of accounts into a list for the planner and later creates class
 * containers from a plan. Reading binds the root, settles which class its own accounts get, then
 * recurses through the containers, all levels filling one result passed by reference. Creating is
 * a separate pass that checks, asks and writes container by container. The two meet only in the
 * list of planned containers kept for the life of the process.
 */
#include "schoolyear/abgleichquelle.h"

#include "core/text.h"
#include "directory/klassenous.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

namespace {

// Computer accounts also carry the object class user in Active Directory, so the second condition
// is needed to keep them out.
const QString kBenutzerFilter = QStringLiteral("(&(objectClass=user)(!(objectClass=computer)))");
const QString kContainerFilter = QStringLiteral("(|(objectClass=organizationalUnit)(objectClass=container))");
const QString kBenutzerFelder =
    QStringLiteral("ADsPath,sn,givenName,sAMAccountName,homeDirectory,profilePath,employeeID");

// The unescaped value of the first relative name of the path's DN.
QString rdnWert(const QString& adsPath)
{
    QList<AdsRdn> teile;
    if (!AdsDnZerlegen(AdsPfadZerlegen(adsPath).dn, teile) || teile.isEmpty())
        return {};
    return teile.constFirst().wert;
}

// Builds the dialect "<path>;filter;attributes;scope". The one-level scope matters: a subtree
// search would return deeper accounts again at every level of the recursion, under the wrong
// class.
AdsErgebnis ebene(const QString& pfad, const QString& filter, const QString& felder)
{
    return AdsSuchen(QLatin1Char('<') + pfad + QStringLiteral(">;") + filter + QLatin1Char(';') + felder +
                     QStringLiteral(";onelevel"));
}

void lesen(const QString& pfad, const QString& klasse, AbgleichQuelle& q,
           const std::function<void(int)>& fortschritt)
{
    ++q.container;
    const AdsErgebnis user = ebene(pfad, kBenutzerFilter, kBenutzerFelder);
    for (const AdsDatensatz& d : user.datensaetze) {
        AbgleichSchueler s;
        s.adsPath = d.text(QStringLiteral("ADsPath"));
        s.nachname = d.text(QStringLiteral("sn"));
        s.vorname = d.text(QStringLiteral("givenName"));
        s.loginname = d.text(QStringLiteral("sAMAccountName"));
        s.home = d.text(QStringLiteral("homeDirectory"));
        s.profil = d.text(QStringLiteral("profilePath"));
        s.geboren = d.text(QStringLiteral("employeeID"));
        s.klasse = klasse;
        s.ouAlt = pfad;
        q.schueler << s;
        if (fortschritt)
            fortschritt(int(q.schueler.size()));
    }
    const AdsErgebnis kinder = ebene(pfad, kContainerFilter, QStringLiteral("ADsPath"));
    for (const AdsDatensatz& d : kinder.datensaetze) {
        const QString kind = d.text(QStringLiteral("ADsPath"));
        // The domain's own containers (its users, its controllers) hold no
        // pupils, even when the root is the domain itself.
        if (DomaenenContainer(AdsBinden(kind)))
            continue;
        // The class comes from the nearest container only: accounts in OU=Gruppe below OU=8a get
        // "Gruppe", not "8a".
        lesen(kind, rdnWert(kind), q, fortschritt);
    }
}

} // namespace

AbgleichQuelle AbgleichQuelleLesen(const QString& wurzel, const std::function<void(int)>& fortschritt)
{
    AbgleichQuelle q;
    const QString pfad = wurzel.trimmed();
    if (pfad.isEmpty()) {
        q.fehler = QStringLiteral("Kein Quellcontainer angegeben!");
        return q;
    }
    AdsObjekt root = AdsBinden(pfad);
    if (!root.gueltig()) {
        q.fehler = root.Fehlertext();
        return q;
    }
    const QString art = root.Class();
    // For a domain root such as DC=schule the relative name would give "schule" as a class, hence
    // the check of the object's kind.
    const bool klasse = art.compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) == 0 ||
                        art.compare(QLatin1String("container"), Qt::CaseInsensitive) == 0;
    q.ok = true;
    lesen(root.ADsPath(), klasse ? rdnWert(root.ADsPath()) : QString(), q, fortschritt);
    return q;
}

QList<AbgleichOUErgebnis>
KlassencontainerAnlegen(const QList<AbgleichKlassenOU>& ous, const QDate& datum,
                        const std::function<bool(const AbgleichOUErgebnis&)>& vorAnlegen)
{
    QList<AbgleichOUErgebnis> ergebnis;
    const QString tag = Kurzdatum(datum);
    for (const AbgleichKlassenOU& ou : ous) {
        AbgleichOUErgebnis r;
        r.name = ou.name;
        r.adsPath = ou.adsPath;
        const AdsPfad p = AdsPfadZerlegen(ou.adsPath);
        AdsObjekt vorhanden = AdsBinden(ou.adsPath);
        if (vorhanden.gueltig()) {
            r.vorhanden = true;
        } else if (ou.name.trimmed().isEmpty()) {
            r.fehler = QStringLiteral("Leerer Klassenname");
        } else {
            AdsObjekt eltern = AdsBinden(AdsLdapPfad(p.server, AdsDnEltern(p.dn)));
            // The parent is bound before the callback is asked, so nothing is announced for a
            // container that has no reachable parent.
            if (!eltern.gueltig()) {
                r.fehler = eltern.Fehlertext();
            } else if (vorAnlegen && !vorAnlegen(r)) {
                r.fehler = QStringLiteral("das Journal des Laufs konnte nicht geschrieben werden");
            } else {
                // Create only prepares the object locally; SetInfo writes it together with its
                // description. Without the escaping, the comma in "7a, Gruppe" would end the
                // relative name early.
                AdsObjekt neu = eltern.Create(QStringLiteral("organizationalUnit"),
                                              QStringLiteral("OU=") + AdsDnEscapen(ou.name));
                neu.Put(QStringLiteral("description"), ou.beschreibungAnfang + tag);
                // Another party may create the container between the bind above and this write;
                // that counts as existing, not as a failure.
                if (neu.SetInfo())
                    r.angelegt = true;
                else if (neu.Fehlernummer() == AdsHr::ObjektVorhanden)
                    r.vorhanden = true;
                else
                    r.fehler = neu.Fehlertext();
            }
        }
        // A failure is recorded and the loop goes on, so result i belongs to planned container i.
        ergebnis << r;
    }
    return ergebnis;
}

QList<AbgleichKlassenOU>& AbgleichGeplanteOUs()
{
    // Built on the first call and handed out by reference, so a change by one caller is seen by
    // the next.
    static QList<AbgleichKlassenOU> ous;
    return ous;
}
