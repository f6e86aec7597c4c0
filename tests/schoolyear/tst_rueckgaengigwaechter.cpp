// The guard of the undo runs' journal values: class groups only the run's
// own and never a protected one, account deletion only of accounts the run
// journalled as made below its container for new pupils, shares only the
// pupil's own on its own folder below a base, with rights only for the pupil
// and the groups the settings name.
#include "hlp_versetzungslauf.h"

#include "platform/fileserver/dateiserver.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "support/gelingt.h"

#include <QTest>

using namespace lauf;

namespace {

// DC01 with the school share, the class groups lg_5a and lg_6a, pupil s01's
// home folder behind its hidden share and a teachers' folder behind "Lehrer".
struct Waechterschule : TestDomaene {
    Waechterschule()
    {
        vers::dateiserverAnlegen(*this);
        const QString users = QStringLiteral("CN=Users,") + domaene();
        gruppeAnlegen(users, QStringLiteral("lg_5a"));
        gruppeAnlegen(users, QStringLiteral("lg_6a"));
        for (const QString& o : {QStringLiteral("D:\\Schule\\Homes\\5a"),
                                 QStringLiteral("D:\\Schule\\Homes\\5a\\s01"), QStringLiteral("D:\\Lehrer")})
            ORDNER_DA(fs->ordnerErstellen(o, kServer));
        GELINGT(fs->freigabeAnlegen(
            kServer,
            Freigabe{QStringLiteral("s01$"), QStringLiteral("D:\\Schule\\Homes\\5a\\s01"), {}, -1, 0}));
        GELINGT(fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("Lehrer"), QStringLiteral("D:\\Lehrer"), {}, -1, 0}));
    }
};

} // namespace

class TestRueckgaengigWaechter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }

    void gruppe_data()
    {
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("praefix");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<bool>("erlaubt");
        const QStringList k = {"5a", "6a"};
        QTest::newRow("alte Klasse") << "lg_5a"
                                     << "lg_" << k << true;
        QTest::newRow("neue Klasse") << "LG_6A"
                                     << "lg_" << k << true;
        QTest::newRow("andere Klasse") << "lg_7c"
                                       << "lg_" << k << false;
        QTest::newRow("Domänen-Admins") << "Domänen-Admins"
                                        << "lg_" << k << false;
        QTest::newRow("Domain Admins als Klasse") << "Domain Admins"
                                                  << "" << QStringList{"Domain Admins"} << false;
        QTest::newRow("Domänen-Admins als Klasse") << "Domänen-Admins"
                                                   << "" << QStringList{"Domänen-Admins"} << false;
        QTest::newRow("Administratoren als Klasse") << "Administratoren"
                                                    << "" << QStringList{"Administratoren"} << false;
        QTest::newRow("leer") << ""
                              << "" << QStringList{""} << false;
    }
    void gruppe()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, praefix);
        QFETCH(QStringList, klassen);
        QFETCH(bool, erlaubt);
        Waechterschule d;
        const QString grund = RueckgaengigGruppeVerweigert(gruppe, praefix, klassen);
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
    }

    void konto_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("angelegt");
        QTest::addColumn<QString>("dn");
        QTest::addColumn<bool>("erlaubt");
        const QString neu = "CN=n01,OU=6a,OU=Schuljahr 2025,DC=schule,DC=local";
        QTest::newRow("angelegt") << true << true << neu << true;
        QTest::newRow("ohne Journal") << false << true << neu << false;
        QTest::newRow("nicht angelegt") << true << false << neu << false;
        QTest::newRow("Lehrer") << true << true << "CN=lehrer.meier,OU=Lehrer,DC=schule,DC=local" << false;
        QTest::newRow("Container selbst") << true << true << "OU=Schuljahr 2025,DC=schule,DC=local" << false;
        QTest::newRow("ohne Konto") << true << true << "" << false;
    }
    void konto()
    {
        QFETCH(bool, journal);
        QFETCH(bool, angelegt);
        QFETCH(QString, dn);
        QFETCH(bool, erlaubt);
        const QString grund = RueckgaengigKontoLoeschenVerweigert(
            journal, angelegt, dn, QStringLiteral("LDAP://OU=Schuljahr 2025,DC=schule,DC=local"));
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
        QVERIFY(!RueckgaengigKontoLoeschenVerweigert(true, true, dn, QString()).isEmpty());
    }

    void freigabe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("rechte");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("eigene") << "s01$"
                                << ""
                                << "" << true;
        QTest::newRow("eigene lokal") << "s01$"
                                      << "D:\\Schule\\Homes\\5a\\s01"
                                      << "" << true;
        QTest::newRow("eigene UNC") << "s01"
                                    << "\\\\DC01\\Schule\\Homes\\5a\\s01"
                                    << "" << true;
        QTest::newRow("Lehrer") << "Lehrer"
                                << ""
                                << "" << false;
        QTest::newRow("auf Lehrerordner") << "s01$"
                                          << "\\\\DC01\\D$\\Lehrer"
                                          << "" << false;
        QTest::newRow("Grundordner") << "s01$"
                                     << "D:\\Schule\\Homes"
                                     << "" << false;
        QTest::newRow("Klassenordner") << "s01$"
                                       << "D:\\Schule\\Homes\\5a"
                                       << "" << false;
        QTest::newRow("ausserhalb") << "s01$"
                                    << "D:\\Andere\\s01"
                                    << "" << false;
        QTest::newRow("Punkte") << "s01$"
                                << "D:\\Schule\\Homes\\5a\\..\\..\\..\\Lehrer\\s01"
                                << "" << false;
        QTest::newRow("Rechte des Schülers") << "s01$"
                                             << ""
                                             << "2:SCHULE\\s01|3:s01" << true;
        QTest::newRow("Rechte der Gruppen") << "s01$"
                                            << ""
                                            << "1:Lehrer|3:Administratoren" << true;
        // Everyone's full access is what every share the program makes starts with.
        QTest::newRow("Jeder") << "s01$"
                               << ""
                               << "3:S-1-1-0" << true;
        QTest::newRow("Jeder beim Schüler") << "s01$"
                                            << ""
                                            << "2:s01|3:Jeder" << true;
        QTest::newRow("Jeder ändern") << "s01$"
                                      << ""
                                      << "2:S-1-1-0" << false;
        QTest::newRow("fremder User") << "s01$" << "" << "3:SCHULE\\Administrator" << false;
        QTest::newRow("fremde Gruppe beim Schüler") << "s01$" << "" << "2:s01|3:Domänen-Admins" << false;
        QTest::newRow("fremde Gruppe") << "s01$"
                                       << ""
                                       << "3:Domänen-Benutzer" << false;
        QTest::newRow("ohne Trustee") << "s01$"
                                      << ""
                                      << "3:" << false;
    }
    void freigabe()
    {
        QFETCH(QString, name);
        QFETCH(QString, ordner);
        QFETCH(QString, rechte);
        QFETCH(bool, erlaubt);
        Waechterschule d;
        VersetzungEinstellungen s;
        s.rechte.admins = true;
        s.rechte.gruppen = {QStringLiteral("Lehrer\\Full"), QStringLiteral("Sekretariat\\Read")};
        const QString grund =
            RueckgaengigFreigabeVerweigert(kServer, name, ordner, QStringLiteral("s01"), {vers::Homes},
                                           rechte, RueckgaengigRechtegruppen(s));
        QVERIFY2(grund.isEmpty() == erlaubt, qPrintable(grund));
        // Without a base nothing passes.
        QVERIFY(!RueckgaengigFreigabeVerweigert(kServer, name, ordner, QStringLiteral("s01"), {}).isEmpty());
    }
};

QTEST_MAIN(TestRueckgaengigWaechter)
#include "tst_rueckgaengigwaechter.moc"
