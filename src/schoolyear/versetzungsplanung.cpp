/*
 * Builds the promotion plan from the directory and changes it as pupils are assigned to classes or
 * taken out again. PlanAusQuelle walks the class OUs of the source root and writes their users
 * into the shared records of Modul; ZielklassenLesen lists the target classes without touching the
 * plan. The assigning and counting functions then work on records 1 to Modul.PlanAnzahl, so the
 * caller must set that count after PlanAusQuelle. Directory errors are cleared along the way, so
 * one missing attribute does not end a reading.
 */
#include "schoolyear/versetzungsplanung.h"

#include "directory/planeintraege.h"
#include "schoolyear/versetzungsplan.h"
#include "directory/klassenous.h"

const QString PlanNichtVerplant = QStringLiteral("nicht verplant");
const QString PlanVerplant = QStringLiteral("verplant");
const QString PlanVersetzt = QStringLiteral("versetzt");

namespace {

const QString kNochNicht = QStringLiteral("noch nicht versetzt");
const QString kUser = QStringLiteral("user");

QString text(AdsObjekt& o, const char* name)
{
    // An attribute may come back as a list; its first value counts, and an empty list gives an
    // empty text.
    const QVariant v = o.Get(QLatin1String(name));
    o.FehlerLoeschen();
    return v.typeId() == QMetaType::QVariantList ? v.toList().value(0).toString() : v.toString();
}

} // namespace

QString KlassennameAusRdn(const QString& rdn)
{
    return rdn.mid(3);
}

QString KlassenEintrag(const QString& rdn, int anzahl)
{
    return rdn + QStringLiteral(" (") + QString::number(anzahl) + QLatin1Char(')');
}

QString KlassenLabel(const QString& eintrag)
{
    const QString rest = eintrag.mid(3);
    const qsizetype klammer = rest.indexOf(u'(');
    return klammer < 0 ? rest : rest.left(klammer);
}

QString SchuelerEintrag(const PlanEintrag& e)
{
    return e.Nachname + QStringLiteral(", ") + e.Vorname + QStringLiteral(" (") + e.Loginname +
           QLatin1Char(')');
}

QString VorhandenEintrag(const QString& nachname, const QString& vorname, const QString& login)
{
    return QStringLiteral("+ ") + nachname + QStringLiteral(", ") + vorname + QStringLiteral(" (") + login +
           QStringLiteral(") bereits vorhanden!");
}

QString VersetzungPfad(const QString& pfad)
{
    const QString p = pfad.trimmed();
    if (p.isEmpty() || p.left(7).toUpper() == QLatin1String("LDAP://"))
        return p;
    return QStringLiteral("LDAP://") + p;
}

QList<AdsObjekt> DirekteUser(AdsObjekt& ou)
{
    QList<AdsObjekt> aus;
    // The exact class is compared once more because in Active Directory a computer object also
    // belongs to the class user.
    for (const AdsObjekt& k : ou.Kinder({kUser}))
        if (k.Class() == kUser)
            aus << k;
    ou.FehlerLoeschen();
    return aus;
}

QList<AdsObjekt> KlassenOUs(AdsObjekt& wurzel, int* ausgelassen, AdsFehler* fehler)
{
    QList<AdsObjekt> aus;
    int zuviel = 0;
    for (const AdsObjekt& k : KlassenOUsUnter(wurzel)) {
        if (aus.size() < KlassenOUsGrenze)
            aus << k;
        else
            ++zuviel;
    }
    // Copied before the next statement clears it; in the reverse order the caller would receive no
    // error.
    if (fehler)
        *fehler = wurzel.Fehler();
    wurzel.FehlerLoeschen();
    if (ausgelassen)
        *ausgelassen = zuviel;
    return aus;
}

KlassenLesung PlanAusQuelle(AdsObjekt& wurzel, const std::function<void(const KlassenOU&)>& jeKlasse)
{
    KlassenLesung l;
    for (AdsObjekt ou : KlassenOUs(wurzel, &l.ausgelasseneKlassen)) {
        KlassenOU klasse;
        klasse.Name = ou.Name();
        klasse.ADsPath = ou.ADsPath();
        klasse.Status = kNochNicht;
        const QString klasseAlt = KlassennameAusRdn(klasse.Name);
        const QList<AdsObjekt> user = DirekteUser(ou);
        for (AdsObjekt u : user) {
            // Record numbers run on across the classes. If 9,990 pupils are recorded and the next
            // class has 25, it gets an Anzahl of 10 and 15 count as left out.
            PlanEintrag* e = l.schueler < VersetzungsplanGrenze ? PlanEintragAn(l.schueler + 1) : nullptr;
            if (!e) {
                ++l.ausgelasseneSchueler;
                continue;
            }
            ++l.schueler;
            ++klasse.Anzahl;
            e->ADsPath = u.ADsPath();
            e->HomeAlt = u.HomeDirectory();
            e->HomeNeu.clear();
            e->KlasseAlt = klasseAlt;
            e->KlasseNeu.clear();
            e->Loginname = text(u, "sAMAccountName");
            e->Nachname = text(u, "sn");
            e->Vorname = text(u, "givenName");
            e->ProfilAlt = u.Profile();
            e->ProfilNeu.clear();
            e->OUAlt = u.Parent();
            e->OUNeu.clear();
            e->Status = PlanNichtVerplant;
            u.FehlerLoeschen();
        }
        l.klassen << klasse;
        if (jeKlasse)
            jeKlasse(klasse);
    }
    // The pupils of class OUs past 200 are not read; they count as left out.
    if (l.ausgelasseneKlassen > 0) {
        // A second walk over the same OUs, made only when some were left out. The counter passes
        // over the first 200, so counting starts with the 201st.
        int i = 0;
        for (AdsObjekt ou : KlassenOUsUnter(wurzel)) {
            if (++i <= KlassenOUsGrenze)
                continue;
            l.ausgelasseneSchueler += int(DirekteUser(ou).size());
        }
        wurzel.FehlerLoeschen();
    }
    return l;
}

KlassenLesung ZielklassenLesen(AdsObjekt& wurzel, const std::function<void(const KlassenOU&)>& jeKlasse)
{
    KlassenLesung l;
    for (AdsObjekt ou : KlassenOUs(wurzel, &l.ausgelasseneKlassen)) {
        KlassenOU klasse;
        klasse.Name = ou.Name();
        klasse.ADsPath = ou.ADsPath();
        klasse.Anzahl = int(DirekteUser(ou).size());
        klasse.Status = kNochNicht;
        l.klassen << klasse;
        if (jeKlasse)
            jeKlasse(klasse);
    }
    return l;
}

void KlassenArrayFuellen(std::array<KlassenOU, 201>& ziel, const QList<KlassenOU>& klassen)
{
    // Element 0 is not touched. Places past the end of the list are reset, so a shorter list
    // leaves no classes of an earlier one behind.
    for (int i = 1; i <= KlassenOUsGrenze; ++i)
        ziel[size_t(i)] = i <= klassen.size() ? klassen.at(i - 1) : KlassenOU{};
}

QHash<QString, int> OffeneJeKlasse()
{
    QHash<QString, int> aus;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        const PlanEintrag* e = PlanEintragAn(i);
        // The empty target class decides here, not the status text.
        if (e && e->KlasseNeu.isEmpty())
            ++aus[e->KlasseAlt];
    }
    return aus;
}

QStringList& VersetzungAngelegteOUs()
{
    // One list for the whole program, handed out by reference: what a caller adds or removes is
    // seen by the others.
    static QStringList ous;
    return ous;
}

QHash<QString, int> GeplanteJeKlasse()
{
    QHash<QString, int> aus;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i)
        if (const PlanEintrag* e = PlanEintragAn(i))
            ++aus[e->KlasseNeu];
    return aus;
}

QString KlasseErsetzen(const QString& pfad, const QString& klasseAlt, const QString& klasseNeu)
{
    // QString::replace with an empty search text would insert the new class between all characters
    // of the path.
    if (klasseAlt.isEmpty())
        return pfad;
    QString p = pfad;
    return p.replace(klasseAlt, klasseNeu, Qt::CaseSensitive);
}

int SchuelerZuteilen(const QSet<QString>& logins, const QString& klasseNeu, const QString* ouAlt,
                     const QString& ouNeu)
{
    int geaendert = 0;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        PlanEintrag* e = PlanEintragAn(i);
        // Login names are compared exactly, including case; if several records share one, all of
        // them are changed.
        if (!e || !logins.contains(e->Loginname))
            continue;
        e->KlasseNeu = klasseNeu;
        // Derived from the old path each time, so a second assignment does not build on the first:
        // with HomeAlt ending in \5a\meier, 6a and then 6b gives \6b\meier.
        e->HomeNeu = KlasseErsetzen(e->HomeAlt, e->KlasseAlt, klasseNeu);
        e->ProfilNeu = KlasseErsetzen(e->ProfilAlt, e->KlasseAlt, klasseNeu);
        // A null pointer keeps the OU that PlanAusQuelle read as the user's parent.
        if (ouAlt)
            e->OUAlt = *ouAlt;
        e->OUNeu = ouNeu;
        e->Status = PlanVerplant;
        ++geaendert;
    }
    return geaendert;
}

int SchuelerHerausnehmen(const QSet<QString>& logins)
{
    int geaendert = 0;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        PlanEintrag* e = PlanEintragAn(i);
        if (!e || !logins.contains(e->Loginname))
            continue;
        // HomeNeu and ProfilNeu keep their last values; SchuelerZuteilen derives both afresh from
        // the old paths.
        e->KlasseNeu.clear();
        e->OUNeu.clear();
        e->Status = PlanNichtVerplant;
        ++geaendert;
    }
    return geaendert;
}
