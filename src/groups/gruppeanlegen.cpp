/*
 * Creates a security group through ADSI in one pass of bind, create, fill and commit, stopping at
 * the first step that fails.
 */
#include "groups/gruppeanlegen.h"

#include "platform/adsi/adsnamen.h"

qint32 Sicherheitsgruppentyp(int bereich)
{
    // Scope 2 gives 0x80000002, which is -2147483646 as a signed value.
    return static_cast<qint32>(0x80000000u | static_cast<quint32>(bereich));
}

QString GruppenBeschreibung(const QDate& datum)
{
    return QStringLiteral("Angelegt von Kavrilon am ") + datum.toString(QStringLiteral("dd.MM.yyyy"));
}

AdsFehler GruppeAnlegen(const QString& containerPfad, const QString& name, int bereich, const QDate& datum)
{
    const QString n = name.trimmed();
    AdsObjekt container = AdsBinden(containerPfad);
    if (!container.gueltig())
        return container.Fehler();
    AdsObjekt gruppe = container.Create(QStringLiteral("group"), QStringLiteral("cn=") + AdsDnEscapen(n));
    if (!gruppe.gueltig())
        return gruppe.Fehler();
    // Put only fills the local property cache; SetInfo sends everything together, so it must come
    // last.
    if (!gruppe.Put(QStringLiteral("groupType"), qlonglong(Sicherheitsgruppentyp(bereich))) ||
        !gruppe.Put(QStringLiteral("sAMAccountName"), n) ||
        !gruppe.Put(QStringLiteral("description"), GruppenBeschreibung(datum)) || !gruppe.SetInfo())
        return gruppe.Fehler();
    return {};
}
