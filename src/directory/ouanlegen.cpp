/*
 * Creates OUs through ADSI and reads a container's child OUs into KlassenOU records, which
 * KlassenOUsSpeichern copies into a fixed table counted from 1. Creating and reading both bind
 * through an LDAP path completed by mitLdap. Creating reports a failure as text, while reading
 * answers a failed bind with an empty list.
 */
#include "directory/ouanlegen.h"

#include "core/debuglog.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

namespace {

QString mitLdap(const QString& pfad)
{
    if (pfad.left(7).toUpper() == QLatin1String("LDAP://"))
        return pfad;
    return QStringLiteral("LDAP://") + pfad;
}

QString fehlerText(const AdsFehler& f)
{
    // The error's own text is preferred; the number is translated only when there is none.
    return f.text.isEmpty() ? AdsFehlertext(f.nummer) : f.text;
}

} // namespace

QString OuAnlegen(const QString& container, const QString& name, const QString& beschreibung)
{
    const QString wert = name.trimmed();
    if (wert.isEmpty())
        return QStringLiteral("Kein Name für die OU angegeben");
    // Clears what an earlier call left, so that the error read after a failed bind belongs to this
    // one.
    AdsFehlerLoeschen();
    AdsObjekt c = AdsBinden(mitLdap(container.trimmed()));
    if (!c.gueltig())
        return fehlerText(AdsLetzterFehler());
    AdsObjekt ou = c.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + AdsDnEscapen(wert));
    if (!ou.gueltig())
        return fehlerText(c.Fehler());
    if (!beschreibung.isEmpty() && !ou.Put(QStringLiteral("description"), beschreibung))
        return fehlerText(ou.Fehler());
    // Create and Put work on the local property cache; the directory holds the OU only after
    // SetInfo.
    if (!ou.SetInfo())
        return fehlerText(ou.Fehler());
    return QStringLiteral("OK");
}

QList<KlassenOU> KlassenOUsLesen(const QString& pfad)
{
    QList<KlassenOU> ergebnis;
    AdsObjekt c = AdsBinden(mitLdap(pfad.trimmed()));
    if (!c.gueltig())
        return ergebnis;
    const QList<AdsObjekt> kinder = c.Kinder({QStringLiteral("organizationalUnit")});
    for (AdsObjekt k : kinder) {
        if (k.Class() != QLatin1String("organizationalUnit"))
            continue;
        KlassenOU eintrag;
        eintrag.Name = k.Name();
        eintrag.ADsPath = k.ADsPath();
        // A computer is of class "user" too; only users count.
        int user = 0;
        for (const AdsObjekt& kind : k.Kinder({QStringLiteral("user")}))
            user += kind.Class() == QLatin1String("user") ? 1 : 0;
        eintrag.Anzahl = user;
        eintrag.Status = QStringLiteral("noch nicht versetzt");
        ergebnis.append(eintrag);
    }
    return ergebnis;
}

int KlassenOUsSpeichern(const QList<KlassenOU>& ous, std::array<KlassenOU, 201>& ziel)
{
    // Record 0 is left as it is. With 203 OUs, records 1 to 200 are filled and the log reports 3.
    const int max = int(ziel.size()) - 1;
    const int anzahl = qMin(int(ous.size()), max);
    for (int i = 1; i <= max; ++i)
        ziel[size_t(i)] = i <= anzahl ? ous[i - 1] : KlassenOU{};
    if (ous.size() > max)
        Debuglog(QStringLiteral("Klassen-OUs: ") + QString::number(ous.size() - max) +
                 QStringLiteral(" OUs über ") + QString::number(max) + QStringLiteral(" nicht gespeichert"));
    return anzahl;
}
