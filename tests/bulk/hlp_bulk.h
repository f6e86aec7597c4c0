#pragma once
// What the tests of the bulk windows share, on the embedded domain and on the
// Samba DC alike: a small school below a base OU (users in the classes 5a and
// 6b and one in CN=Users, logins ending in the run's mark), the windows
// opened with a selection handed over, values read back over LDAP, and the
// run with a user deleted after choosing.

#include "app/hlp_sammelfenster.h"

#include "core/meldung.h"
#include "directory/zeitwerte.h"
#include "platform/adsi/adsnamen.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace bulktest {

struct Schule {
    MeldungsSkript& meldungen;
    QString k5a, k6b;
    QString anna, ben, carla, uwe;     // DNs: 5a, 5a, 6b, CN=Users
    QString lAnna, lBen, lCarla, lUwe; // their logins

    // Below basisDn; `kennung` ends every login and name (unique on a shared
    // DC); the user in CN=Users goes on `aufraeumen`.
    Schule(MeldungsSkript& m, const QString& basisDn, const QString& kennung, QStringList& aufraeumen)
        : meldungen(m)
    {
        k5a = baumtest::ou(basisDn, QStringLiteral("5a"));
        k6b = baumtest::ou(basisDn, QStringLiteral("6b"));
        lAnna = QStringLiteral("aalbers") + kennung;
        lBen = QStringLiteral("bbauer") + kennung;
        lCarla = QStringLiteral("cconrad") + kennung;
        lUwe = QStringLiteral("uulrich") + kennung;
        anna = baumtest::user(k5a, QStringLiteral("Albers Anna ") + kennung, lAnna);
        ben = baumtest::user(k5a, QStringLiteral("Bauer Ben ") + kennung, lBen);
        carla = baumtest::user(k6b, QStringLiteral("Conrad Carla ") + kennung, lCarla);
        uwe = baumtest::user(QStringLiteral("CN=Users,") + baumtest::domaenenDn(),
                             QStringLiteral("Ulrich Uwe ") + kennung, lUwe);
        aufraeumen << uwe;
    }
    QStringList drei() const { return {lAnna, lCarla, lUwe}; }
    QStringList dreiDns() const { return {anna, carla, uwe}; }
};

// The window with the selection handed over and taken.
template <class T> T& oeffnen(const QStringList& logins)
{
    sammeltest::uebergeben(logins);
    T& f = Form<T>();
    f.zeigen();
    f.Form_Activate();
    return f;
}

inline QVariant wert(const QString& dn, const QString& attribut)
{
    AdsObjekt o = AdsBinden(LdapPfad(dn));
    const QVariant v = o.Get(attribut);
    AdsFehlerLoeschen();
    return v;
}
inline QString text(const QString& dn, const QString& attribut)
{
    return wert(dn, attribut).toString();
}
inline bool gesperrt(const QString& dn)
{
    return (wert(dn, QStringLiteral("userAccountControl")).toInt() & AdsUac::Deaktiviert) != 0;
}
inline QDateTime ablauf(const QString& dn)
{
    return Integer8ZuDatum(wert(dn, QStringLiteral("accountExpires")));
}

// The account of the login through the WinNT provider, its pending error forgotten.
inline AdsObjekt winnt(const QString& login)
{
    return AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
}

inline QString summe(const QString& anfang, int n, int fehler)
{
    return anfang + QString::number(n) + QStringLiteral(" User neu gesetzt!\r\n") + QString::number(fehler) +
           QStringLiteral(" Fehler aufgetreten\r\nSoll ich die Sammeländerung schließen?");
}

// Three users chosen, the second deleted afterwards: the run counts 3 users
// and 1 error, the other two are changed once (geprueft checks a DN).
template <class T>
void mitGeloeschtem(Schule& s, const QString& anfang, const std::function<void(T&)>& einstellen,
                    const std::function<void(const QString&)>& geprueft)
{
    T& f = oeffnen<T>({s.lAnna, s.lCarla, s.lBen});
    einstellen(f);
    s.meldungen.gezeigt.clear();
    QVERIFY(AdsBinden(LdapPfad(s.carla)).DeleteObject());
    AdsFehlerLoeschen();
    s.meldungen.antworten = {MB::AntwortNo};
    f.cmdStart->click();
    QCOMPARE(f.letzterLauf().anzahl, 3);
    QCOMPARE(f.letzterLauf().fehler, 1);
    QCOMPARE(f.letzterLauf().user[1].first, s.lCarla);
    QVERIFY(f.letzterLauf().user[0].second == u"OK");
    QVERIFY(f.letzterLauf().user[2].second == u"OK");
    if (!anfang.isEmpty()) {
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt[0].text, summe(anfang, 3, 1));
    }
    geprueft(s.anna);
    geprueft(s.ben);
}

} // namespace bulktest
