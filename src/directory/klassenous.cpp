#include "directory/klassenous.h"

#include "core/meldung.h"
#include "platform/adsi/ads.h"

#include <QDate>

namespace {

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
        const QList<AdsObjekt> kinder = alt.Kinder();
        for (const AdsObjekt& k : kinder) {
            if (k.Class() == QLatin1String("organizationalUnit"))
                ouAnlegen(neu, k.Name(), QStringLiteral("Klasse angelegt von Kavrilon 2023 am ") + datum,
                          angelegt);
        }
    }
    Meldung(QStringLiteral("Abgleich der Klassencontainer erfolgt!"), MB::OK, QString());
    return angelegt;
}
