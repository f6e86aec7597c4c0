#include "import/importgruppen.h"

#include "platform/adsi/ads.h"

QStringList DomaenenGruppen(const QString& name)
{
    QStringList namen;
    // A separator would make the path name an account or another object.
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u','))
        return namen;
    AdsObjekt container = AdsBinden(QStringLiteral("WinNT://") + name);
    if (!container.gueltig())
        return namen;
    const QList<AdsObjekt> gruppen = container.Kinder({QStringLiteral("group")});
    namen.reserve(gruppen.size());
    for (const AdsObjekt& g : gruppen)
        namen << g.Name();
    return namen;
}
