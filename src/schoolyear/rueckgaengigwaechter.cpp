#include "schoolyear/rueckgaengigwaechter.h"

#include "core/state.h"
#include "directory/userloeschen.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"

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

} // namespace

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
        // Everyone: every share this program makes gives it full access at
        // share level (the folder's own rights restrict it).
        const bool jeder = trusteeSchluessel(trustee) == Sid::Jeder;
        if (trustee.isEmpty() || (!jeder && !erlaubt.contains(trusteeSchluessel(trustee))))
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
