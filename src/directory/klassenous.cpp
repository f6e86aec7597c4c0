#include "directory/klassenous.h"

#include "core/meldung.h"
#include "platform/adsi/ads.h"

#include <QDate>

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
    for (const AdsObjekt& k : wurzel.Kinder({QStringLiteral("organizationalUnit")}))
        if (IstKlassenOU(k))
            aus << k;
    return aus;
}

QStringList KlassenOUsAnlegen(const QString& altPfad, const QString& neuPfad)
{
    QStringList angelegt;
    AdsObjekt alt = AdsBinden(altPfad);
    AdsObjekt neu = AdsBinden(neuPfad);
    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString neuText = QStringLiteral("Klasse für Neueintritte angelegt von Kavrilon 2023 am ") + datum;
    const QString ausText = QStringLiteral("Klasse für Austritte angelegt von Kavrilon 2023 am ") + datum;

    ouAnlegen(neu, QStringLiteral("OU=NEU"), neuText, angelegt);
    ouAnlegen(alt, QStringLiteral("OU=NEU"), neuText, angelegt);
    ouAnlegen(neu, QStringLiteral("OU=AUS"), ausText, angelegt);
    ouAnlegen(alt, QStringLiteral("OU=AUS"), ausText, angelegt);

    if (alt.gueltig()) {
        for (const AdsObjekt& k : KlassenOUsUnter(alt))
            ouAnlegen(neu, k.Name(), QStringLiteral("Klasse angelegt von Kavrilon 2023 am ") + datum,
                      angelegt);
    }
    Meldung(QStringLiteral("Abgleich der Klassencontainer erfolgt!"), MB::OK, QString());
    return angelegt;
}
