#include "directory/klassenous.h"

#include "core/meldung.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace {

// systemFlags: the directory refuses to delete the object.
constexpr qint64 kNichtLoeschbar = 0x80000000LL;

// Creates the OU with its description and commits it; failures pass over.
// The path of an OU made goes to `angelegt`.
void ouAnlegen(AdsObjekt& container, const QString& rdn, const QString& beschreibung, QStringList& angelegt)
{
    if (!container.gueltig())
        return;
    AdsObjekt ou = container.Create(QStringLiteral("organizationalUnit"), rdn);
    container.FehlerLoeschen();
    if (!ou.gueltig())
        return;
    ou.Put(QStringLiteral("description"), beschreibung);
    if (ou.SetInfo())
        angelegt << ou.ADsPath();
}

// Deeper than this no class OU is looked for (the directory's tree has no
// cycles; this only bounds the walk).
constexpr int kKlassenTiefe = 16;

QList<AdsObjekt> klassenOUKinder(AdsObjekt& ou)
{
    QList<AdsObjekt> aus;
    for (const AdsObjekt& k : ou.Kinder({QStringLiteral("organizationalUnit")}))
        if (IstKlassenOU(k))
            aus << k;
    return aus;
}

bool haeltKonten(AdsObjekt& ou)
{
    for (const AdsObjekt& k : ou.Kinder({QStringLiteral("user")}))
        if (k.Class().compare(QLatin1String("user"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Each class OU below `ou`, parents before their children, with the RDNs from
// below the root down to it and whether it is a class. A class OU that holds
// class OUs and no account is a level (OU=Unterstufe holding OU=5a): its
// class OUs are the classes. One that holds accounts is a class, whatever
// OUs it holds (OU=AG inside OU=5a is no class of its own).
using KlassenOUBesuch = std::function<void(AdsObjekt& ou, const QStringList& weg, bool klasse)>;
void klassenOUsDurchlaufen(AdsObjekt& ou, const QStringList& weg, int tiefe, const KlassenOUBesuch& besuch)
{
    if (tiefe > kKlassenTiefe)
        return;
    for (AdsObjekt& k : klassenOUKinder(ou)) {
        QList<AdsObjekt> darunter = klassenOUKinder(k);
        if (!darunter.isEmpty() && haeltKonten(k))
            darunter.clear();
        k.FehlerLoeschen();
        const QStringList wegK = QStringList(weg) << k.Name();
        besuch(k, wegK, darunter.isEmpty() || tiefe == kKlassenTiefe);
        if (!darunter.isEmpty())
            klassenOUsDurchlaufen(k, wegK, tiefe + 1, besuch);
    }
}

} // namespace

bool DomaenenContainer(const AdsObjekt& objekt)
{
    AdsObjekt o = objekt;
    // Marks an object does not carry are no failure; an earlier one stays.
    const bool frei = !AdsLetzterFehler();
    const bool kritisch = o.Get(QStringLiteral("isCriticalSystemObject")).toBool();
    const qint64 flags = o.Get(QStringLiteral("systemFlags")).toLongLong();
    o.FehlerLoeschen();
    if (frei)
        AdsFehlerLoeschen();
    return kritisch || (flags & kNichtLoeschbar) != 0;
}

QString KlassenOUVerweigert(const AdsObjekt& ou)
{
    AdsObjekt o = ou;
    if (!o.gueltig())
        return QStringLiteral("nicht im Verzeichnis");
    if (o.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
        return o.Name() + QStringLiteral(" ist keine OU");
    if (DomaenenContainer(o))
        return o.Name() + QStringLiteral(" ist ein Container der Domäne, keine Klasse");
    return {};
}

QList<AdsObjekt> KlassenOUsUnter(AdsObjekt& wurzel)
{
    QList<AdsObjekt> aus;
    klassenOUsDurchlaufen(wurzel, {}, 1, [&](AdsObjekt& ou, const QStringList&, bool klasse) {
        if (klasse)
            aus << ou;
    });
    return aus;
}

QString SchuljahrVerweigert(const AdsObjekt& wurzel, bool mitKlassen)
{
    AdsObjekt w = wurzel;
    if (!w.gueltig())
        return QStringLiteral("nicht im Verzeichnis");
    // The domain itself may hold the classes; its own containers never.
    const bool domaene = w.Class().compare(QLatin1String("domainDNS"), Qt::CaseInsensitive) == 0;
    if (!domaene && DomaenenContainer(w))
        return w.Name() + QStringLiteral(" ist ein Standardcontainer der Domäne, kein Schuljahr");
    if (!domaene && w.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
        return w.Name() + QStringLiteral(" ist keine OU");
    if (mitKlassen && KlassenOUsUnter(w).isEmpty())
        return w.Name() + QStringLiteral(" enthält keine Klassen-OUs");
    return {};
}

QStringList KlassenOUsAnlegen(const QString& altPfad, const QString& neuPfad)
{
    QStringList angelegt;
    AdsObjekt alt = AdsBinden(altPfad);
    AdsObjekt neu = AdsBinden(neuPfad);
    // Only between school years: the classes come from the old year's class
    // OUs, and nothing is made in a container the domain keeps for itself.
    QString grund = SchuljahrVerweigert(alt, true);
    if (!grund.isEmpty()) {
        grund = QStringLiteral("die Quelle ") + altPfad + QStringLiteral(" ist kein Schuljahr mit Klassen-OUs (") +
                grund + QStringLiteral(").\r\nBitte als Quelle die OU des alten Schuljahres wählen.");
    } else if (neu.gueltig() && !(grund = SchuljahrVerweigert(neu, false)).isEmpty()) {
        grund = QStringLiteral("das Ziel ") + neuPfad + QStringLiteral(" ist kein Schuljahr (") + grund +
                QStringLiteral(").\r\nBitte als Ziel die OU des neuen Schuljahres wählen.");
    }
    if (!grund.isEmpty()) {
        AdsFehlerLoeschen();
        Meldung(QStringLiteral("Die Klassencontainer werden nicht abgeglichen: ") + grund, MB::Exclamation,
                QStringLiteral("Abgleich in andere OU"));
        return angelegt;
    }
    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString neuText = QStringLiteral("Klasse für Neueintritte angelegt von Kavrilon 2023 am ") + datum;
    const QString ausText = QStringLiteral("Klasse für Austritte angelegt von Kavrilon 2023 am ") + datum;

    ouAnlegen(neu, QStringLiteral("OU=NEU"), neuText, angelegt);
    ouAnlegen(alt, QStringLiteral("OU=NEU"), neuText, angelegt);
    ouAnlegen(neu, QStringLiteral("OU=AUS"), ausText, angelegt);
    ouAnlegen(alt, QStringLiteral("OU=AUS"), ausText, angelegt);

    if (alt.gueltig() && neu.gueltig()) {
        // A level OU (one holding class OUs) is made as well, at the same
        // place below the new root, so its classes go into it.
        const QString text = QStringLiteral("Klasse angelegt von Kavrilon 2023 am ") + datum;
        const QString neuDn = neu.DistinguishedName();
        const QString server = AdsPfadZerlegen(neu.ADsPath()).server;
        klassenOUsDurchlaufen(alt, {}, 1, [&](AdsObjekt&, const QStringList& weg, bool) {
            QStringList eltern = weg.mid(0, weg.size() - 1);
            std::reverse(eltern.begin(), eltern.end());
            eltern << neuDn;
            AdsObjekt container = AdsBinden(AdsLdapPfad(server, eltern.join(u',')));
            AdsFehlerLoeschen();
            ouAnlegen(container, weg.constLast(), text, angelegt);
        });
    }
    Meldung(QStringLiteral("Abgleich der Klassencontainer erfolgt!"), MB::OK, QString());
    return angelegt;
}
