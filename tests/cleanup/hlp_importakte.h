#pragma once
// The record an import run keeps in the directory, written for a log the
// test lays down, as the run writes it: the account file beside the log
// (SID and login of each account) and the record naming each account by
// GUID with the digests of both files as they stand.

#include "core/importlogcontainer.h"
#include "directory/importakte.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QFile>
#include <QPair>
#include <QTest>
#include <QUuid>

namespace importakte {

// The account's login (search by sAMAccountName below the domain) or, for a
// login without an account (one gone since), a GUID and SID of its own.
struct Gemacht {
    QString login;
    QVariant guid;
    QString sid;
    QString dn;
};

inline Gemacht konto(const QString& login)
{
    const QStringList domaenen = AdsNamespaceLdap();
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + domaenen.value(domaenen.size() - 1) +
                                    QStringLiteral(">;(sAMAccountName=") + login +
                                    QStringLiteral(");objectGUID,objectSid,distinguishedName;subtree"));
    AdsFehlerLoeschen();
    if (e.datensaetze.size() == 1)
        return {login, e.datensaetze.first().wert(QStringLiteral("objectGUID")),
                AdsSidAusWert(e.datensaetze.first().wert(QStringLiteral("objectSid"))),
                e.datensaetze.first().text(QStringLiteral("distinguishedName"))};
    // Gone since the import made it.
    return {login,
            QUuid::createUuid().toRfc4122(),
            QStringLiteral("S-1-5-21-1111111111-2222222222-3333333333-") +
                QString::number(1000 + qHash(login) % 8000),
            {}};
}

// Writes the account file anew and the record of the log at `logpfad`.
inline void schreiben(const QString& logpfad, const QList<Gemacht>& konten)
{
    QFile::remove(ImportlogKontendatei(logpfad));
    Importaktenschreiber a;
    QCOMPARE(a.beginnen(logpfad, ImportlogKontendatei(logpfad)), QString());
    for (const Gemacht& k : konten) {
        QVERIFY(ImportlogKontoEintragen(logpfad, k.login, k.sid));
        QCOMPARE(a.konto(k.guid, k.login, k.dn), QString());
    }
    QCOMPARE(a.abschliessen(false), QString());
}

inline void schreiben(const QString& logpfad, const QStringList& logins)
{
    QList<Gemacht> k;
    for (const QString& l : logins)
        k << konto(l);
    schreiben(logpfad, k);
}

// Removes every import record of the domain: logs without a record.
inline void alleLoeschen()
{
    const QStringList domaenen = AdsNamespaceLdap();
    AdsObjekt c = AdsBinden(QStringLiteral("LDAP://CN=Importe,CN=Kavrilon,CN=Program Data,") +
                            AdsPfadZerlegen(domaenen.value(domaenen.size() - 1)).dn);
    if (c.gueltig())
        QVERIFY(c.DeleteObject());
    AdsFehlerLoeschen();
}

} // namespace importakte
