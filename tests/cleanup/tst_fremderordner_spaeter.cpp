// Whose folder a folder is, asked for one pupil after another as a run does
// (each in a read span of its own): an account another client changes between
// two pupils is judged as the directory holds it then. Named a pupil's folder
// since, it keeps that folder (a computer account as well); moved elsewhere
// or deleted, it keeps none. On the embedded domain and on the Samba domain
// controller.
#include "bulk/hlp_sammelumgebung.h"

#include "directory/userloeschen.h"
#include "platform/ldap/ldapverbindung.h"
#include "support/gelingt.h"

#include <QTest>

using namespace sammelumgebung;

class TstFremderOrdnerSpaeter : public QObject {
    Q_OBJECT
private slots:
    void zwischenZweiSchuelern_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<QString>("aenderung"); // what the other client does to "lx"
        QTest::addColumn<QString>("erwartet");  // empty: p2's folder is p2's
        for (const bool samba : {false, true}) {
            const QString wo = samba ? QStringLiteral("Samba-DC, ") : QStringLiteral("eingebettet, ");
            QTest::newRow(qPrintable(wo + QStringLiteral("nennt danach den Ordner")))
                << samba << QStringLiteral("nennt") << QStringLiteral("im Ordner des Users lx");
            QTest::newRow(qPrintable(wo + QStringLiteral("Home woandershin"))) << samba << QStringLiteral("woanders")
                                                                              << QString();
            QTest::newRow(qPrintable(wo + QStringLiteral("Konto gelöscht"))) << samba << QStringLiteral("geloescht")
                                                                            << QString();
            // A computer account is an account as well: its path keeps the folder.
            QTest::newRow(qPrintable(wo + QStringLiteral("Rechnerkonto nennt danach den Ordner")))
                << samba << QStringLiteral("rechner nennt") << QStringLiteral("im Ordner des Users lx");
        }
    }
    void zwischenZweiSchuelern()
    {
        QFETCH(bool, samba);
        QFETCH(QString, aenderung);
        QFETCH(QString, erwartet);
        Umgebung u(samba);
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        const QString homes = u.freigabeAnlegen(QStringLiteral("D:\\Homes"), QStringLiteral("Homes"));
        const QStringList basen{homes + u'\\'};
        ORDNER_DA(u.fs().ordnerErstellen(u.lokal(QStringLiteral("D:\\Homes\\5a")), u.server));
        QStringList ordner;
        QMap<QString, QString> home;
        for (const char* n : {"p1", "p2"}) {
            const QString login = u.userAnlegen(QLatin1String(n));
            ORDNER_DA(u.fs().ordnerErstellen(u.lokal(QStringLiteral("D:\\Homes\\5a\\") + login), u.server));
            home.insert(login, homes + QStringLiteral("\\5a\\") + login);
            ordner << home.value(login);
        }
        QString lx;
        if (aenderung.startsWith(u"rechner")) {
            lx = u.name(QStringLiteral("lx"));
            u.anlegen(QStringLiteral("computer"), QStringLiteral("CN=") + lx, lx + u'$');
            aenderung = aenderung.section(u' ', 1);
        } else {
            lx = u.userAnlegen(QStringLiteral("lx"));
        }
        // lx's home lies in p2's folder before the other client's change
        // when it deletes lx: its account so seen once, then gone.
        const QString lxDn = QStringLiteral("CN=") + lx + u',' + u.basisDn;
        auto setzen = [&](const QString& dn, const QString& pfad) {
            AdsObjekt o = AdsBinden(QStringLiteral("LDAP://") + dn);
            QVERIFY(o.Put(QStringLiteral("homeDirectory"), pfad));
            QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
        };
        for (auto it = home.cbegin(); it != home.cend(); ++it)
            setzen(QStringLiteral("CN=") + it.key() + u',' + u.basisDn, it.value());
        setzen(lxDn, aenderung == u"geloescht" ? ordner.at(1) + QStringLiteral("\\lx")
                                               : homes + QStringLiteral("\\lehrer\\") + lx);
        {
            AdsLesespanne spanne;
            const QString grund = LoeschordnerGesperrt(ordner.at(0), home.firstKey(), basen);
            QVERIFY2(grund.isEmpty(), qPrintable(grund));
        }
        // The other client: on the DC a connection of its own.
        const QString neu = aenderung == u"nennt" ? ordner.at(1) : homes + QStringLiteral("\\woanders\\") + lx;
        if (samba) {
            LdapVerbindung fremd;
            QVERIFY(fremd.verbinden(SambaEinstellung(), SambaKennwort()));
            const bool ok = aenderung == u"geloescht"
                                ? fremd.loeschen(lxDn)
                                : fremd.aendern(lxDn, {{LdapAenderung::Ersetzen, QStringLiteral("homeDirectory"),
                                                        {neu.toUtf8()}}});
            QVERIFY2(ok, qPrintable(fremd.fehler().text));
        } else if (aenderung == u"geloescht") {
            QVERIFY(AdsBinden(QStringLiteral("LDAP://") + lxDn).DeleteObject());
        } else {
            setzen(lxDn, neu);
        }
        AdsLesespanne spanne;
        const QString grund = LoeschordnerGesperrt(ordner.at(1), home.lastKey(), basen);
        if (erwartet.isEmpty())
            QVERIFY2(grund.isEmpty(), qPrintable(grund));
        else
            QVERIFY2(grund.contains(erwartet.replace(QStringLiteral("lx"), lx)), qPrintable(grund));
    }
};

QTEST_MAIN(TstFremderOrdnerSpaeter)
#include "tst_fremderordner_spaeter.moc"
