// Which servers get the administrator's credentials, on the embedded domain
// and on the Samba domain controller alike: a host a window, a row or a file
// names passes only as a domain controller or as a file server the settings
// name (under either of its names), never with a disabled computer account;
// a server named anew in the settings window must have an enabled computer
// account, and one made through the machine-account quota needs the
// administrator's confirmation.
#include "core/plattform.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "support/dateiserverumgebung.h"

#include <QTest>

namespace {

// userAccountControl of a computer account: workstation trust, no password
// needed, and disabled when asked.
qlonglong uac(bool deaktiviert)
{
    return 4096 + 32 + (deaktiviert ? 2 : 0);
}

// Makes the computer account NAME$ below the case's OU; with `ersteller` it
// carries the creator's SID a join through the machine-account quota leaves
// (only the embedded domain lets a test write it). Gives an error text.
QString computerAnlegen(DateiserverUmgebung& u, const QString& name, bool deaktiviert, bool ersteller)
{
    const AdsSystemInfo info = AdsSystemInformation();
    AdsObjekt pc = AdsBinden(QStringLiteral("LDAP://") + u.basisDn)
                       .Create(QStringLiteral("computer"), QStringLiteral("CN=") + name);
    if (!pc.Put(QStringLiteral("sAMAccountName"), name + u'$') ||
        !pc.Put(QStringLiteral("userAccountControl"), uac(deaktiviert)) ||
        !pc.Put(QStringLiteral("dNSHostName"), name.toLower() + u'.' + info.DomainDNSName.toLower()) ||
        !pc.SetInfo())
        return pc.Fehlertext();
    if (!ersteller)
        return {};
    const AdsFehler f = AdsEingebettetSystemwertSetzen(
        QStringLiteral("CN=") + name + u',' + u.basisDn, QStringLiteral("mS-DS-CreatorSID"),
        AdsSidBinaer(info.DomainSid + QStringLiteral("-1234")));
    return f.ok() ? QString() : f.text;
}

} // namespace

class TstEinstellungenServer : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modul.PfadHomes.clear(); }

    // A host from data (an import row, a file, a plan), as the file-server
    // backend checks it before a logon: the school's server named in the
    // settings passes by its account name and by its DNS name; a pupil's
    // quota-joined PC, a computer the settings do not name and a disabled
    // account are refused with their reason.
    void hostAusDaten_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<bool>("ersteller");
        QTest::addColumn<bool>("deaktiviert");
        QTest::addColumn<bool>("genannt");  // the settings name it as home base
        QTest::addColumn<bool>("dnsName");  // the data name it by its DNS name
        QTest::addColumn<QString>("grund"); // empty: it passes
        for (const bool samba : {false, true}) {
            const char* b = samba ? " samba" : " eingebettet";
            const auto zeile = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(b)));
            };
            zeile("Server der Schule") << samba << !samba << false << true << false << QString();
            zeile("Server der Schule per DNS-Name") << samba << !samba << false << true << true << QString();
            zeile("PC eines Schuelers")
                << samba << !samba << false << false << false
                << (samba ? QStringLiteral("weder Domänencontroller noch als Dateiserver")
                          : QStringLiteral("über das Computerkontingent"));
            zeile("PC eines Schuelers per DNS-Name")
                << samba << !samba << false << false << true
                << QStringLiteral("weder Domänencontroller noch als Dateiserver in den Einstellungen");
            zeile("Server der Schule deaktiviert")
                << samba << false << true << true << false << QStringLiteral("ist deaktiviert");
            zeile("deaktiviert per DNS-Name")
                << samba << false << true << true << true << QStringLiteral("ist deaktiviert");
        }
    }
    void hostAusDaten()
    {
        QFETCH(bool, samba);
        QFETCH(bool, ersteller);
        QFETCH(bool, deaktiviert);
        QFETCH(bool, genannt);
        QFETCH(bool, dnsName);
        QFETCH(QString, grund);
        DateiserverUmgebung u(samba, QStringLiteral("srvdaten"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        const QString name = u.name(genannt ? QStringLiteral("FS") : QStringLiteral("PC"));
        const QString fehler = computerAnlegen(u, name, deaktiviert, ersteller);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        const QString dns = name.toLower() + u'.' + AdsSystemInformation().DomainDNSName.toLower();
        const QString host = dnsName ? dns : name;
        QVERIFY(!DomaenenserverPruefen(host).isEmpty()); // not named yet
        if (genannt)
            Modul.PfadHomes = QStringLiteral("\\\\") + name + QStringLiteral("\\Homes\\");
        const QString text = DomaenenserverPruefen(host);
        if (grund.isEmpty()) {
            QVERIFY2(text.isEmpty(), qPrintable(text));
            // Named by its DNS name in the settings, its account name passes too.
            Modul.PfadHomes = QStringLiteral("\\\\") + dns + QStringLiteral("\\Homes\\");
            QVERIFY2(DomaenenserverPruefen(name).isEmpty(), qPrintable(DomaenenserverPruefen(name)));
            return;
        }
        QVERIFY2(text.startsWith(u'"' + host + QStringLiteral("\" ist kein Server der Domäne")),
                 qPrintable(text));
        QVERIFY2(text.contains(grund), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Bitte")), qPrintable(text)); // says what to do
    }

    // A server named anew in the settings window: an enabled computer account
    // passes, one made through the quota asks the administrator, a disabled
    // one and a name no computer account bears are refused.
    void neuerServerDerEinstellungen_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("ergebnis"); // "ok", "frage" or the part of the reason
        for (const bool samba : {false, true}) {
            const char* b = samba ? " samba" : " eingebettet";
            const auto zeile = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(b)));
            };
            zeile("vom Administrator aufgenommen")
                << samba << QStringLiteral("admin") << QStringLiteral("ok");
            if (!samba) // only the embedded domain lets a test write the creator's SID
                zeile("ueber das Kontingent aufgenommen")
                    << samba << QStringLiteral("kontingent") << QStringLiteral("frage");
            zeile("deaktiviert") << samba << QStringLiteral("deaktiviert")
                                 << QStringLiteral("ist deaktiviert");
            zeile("kein Computerkonto") << samba << QStringLiteral("keins")
                                        << QStringLiteral("kein Computerkonto der Domäne trägt diesen Namen");
            zeile("Domaenencontroller") << samba << QStringLiteral("dc") << QStringLiteral("ok");
        }
    }
    void neuerServerDerEinstellungen()
    {
        QFETCH(bool, samba);
        QFETCH(QString, art);
        QFETCH(QString, ergebnis);
        DateiserverUmgebung u(samba, QStringLiteral("srveinst"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        QString name = u.name(QStringLiteral("FS"));
        if (art == QLatin1String("dc"))
            name = u.server;
        else if (art != QLatin1String("keins")) {
            const QString fehler = computerAnlegen(u, name, art == QLatin1String("deaktiviert"),
                                                   art == QLatin1String("kontingent"));
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        const Einstellungsserver e = EinstellungsserverPruefen(name);
        if (ergebnis == QLatin1String("ok")) {
            QVERIFY2(e.grund.isEmpty() && e.rueckfrage.isEmpty(), qPrintable(e.grund + e.rueckfrage));
        } else if (ergebnis == QLatin1String("frage")) {
            QVERIFY2(e.grund.isEmpty(), qPrintable(e.grund));
            QVERIFY2(e.rueckfrage.contains(QStringLiteral("über das Computerkontingent")) &&
                         e.rueckfrage.contains(QStringLiteral("Ist \"") + name +
                                               QStringLiteral("\" der Dateiserver der Schule?")),
                     qPrintable(e.rueckfrage));
        } else {
            QVERIFY(e.rueckfrage.isEmpty());
            QVERIFY2(e.grund.startsWith(u'"' + name + QStringLiteral("\" ist kein Server der Domäne")) &&
                         e.grund.contains(ergebnis),
                     qPrintable(e.grund));
        }
    }
};

QTEST_MAIN(TstEinstellungenServer)
#include "tst_einstellungen_server_samba.moc"
