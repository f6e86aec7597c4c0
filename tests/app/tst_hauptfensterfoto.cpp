// Picture of the main window with a school's directory for the documentation.
// Checks always that its texts fit; saves the picture when KAV_SCREENSHOTS names
// the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_hauptfensterfoto
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/gui/listendateien.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The 24 first names and 28 surnames are walked with steps that share no factor with the list
// length (7 and 5 on 24, 11 and 3 on 28). Within one class of 24 pupils no first name and no
// surname comes twice. A change to a list's length has to be checked against these steps.
const QStringList kVornamen = {"Anna",  "Ben",   "Clara", "David", "Emma",  "Felix", "Greta", "Hannes",
                               "Ida",   "Jonas", "Lea",   "Luca",  "Mia",   "Noah",  "Paula", "Samuel",
                               "Sophie", "Tim",  "Zoe",   "Elias", "Lina",  "Moritz", "Nele", "Emil"};
const QStringList kNachnamen = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",  "Meyer",   "Wagner",
                                "Becker", "Schulz",  "Hoffmann",  "Koch",    "Bauer",  "Richter", "Klein",
                                "Wolf",   "Schröder", "Neumann",  "Schwarz", "Zimmermann", "Braun", "Krüger",
                                "Hofmann", "Hartmann", "Lange",   "Schmitt", "Werner", "Krause",  "Özdemir"};

// Returns the distinguished name of the new OU, so the caller can pass it on as the parent of the
// next level. The name is escaped because a comma in it would otherwise split the DN.
QString ouAnlegen(const QString& eltern, const QString& name)
{
    return ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + AdsDnEscapen(name))
        .DistinguishedName();
}

// The login is up to four letters of the surname, two of the first name and the number, in lower
// case: Meyer, Anna, 0 becomes meyean0. Shortened names can coincide, so nummer has to differ from
// user to user.
void userAnlegen(const QString& eltern, const QString& vorname, const QString& nachname, int nummer)
{
    const QString login = (nachname.left(4) + vorname.left(2)).toLower() + QString::number(nummer);
    ObjektAnlegen(eltern, QStringLiteral("user"), QStringLiteral("CN=") + AdsDnEscapen(nachname + u' ' + vorname),
                  login);
}

} // namespace

class TestHauptfensterfoto : public QObject {
    Q_OBJECT
private slots:
    void hauptfenster()
    {
        TestDomaene d;
        d.ordner.schreiben(QStringLiteral("Config/default.cfg"),
                           "Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.08.2026 07:30:00\r\n");
        Modul.Programmversion = QStringLiteral("Version 23.1.6");
        Modul.Versionsdatum = QStringLiteral("August 2026");
        const QString dn = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString schule = ouAnlegen(dn, QStringLiteral("Schule"));
        const QString schueler = ouAnlegen(schule, QStringLiteral("Schueler"));
        const QString lehrer = ouAnlegen(schule, QStringLiteral("Lehrer"));
        const QString gruppen = ouAnlegen(schule, QStringLiteral("Gruppen"));
        const QString rechner = ouAnlegen(schule, QStringLiteral("Rechner"));
        int n = 0;
        QString klasse7b;
        // Six years with four classes of 24 pupils make 576 users. n runs on across the classes,
        // which keeps the logins apart (0 to 575) and shifts the surnames from class to class. The
        // first pupil of 5a gets surname index (0 + 5) % 28 = 5, so Meyer Anna.
        for (int jahr = 5; jahr <= 10; ++jahr)
            for (const QChar zug : {u'a', u'b', u'c', u'd'}) {
                const QString k = ouAnlegen(schueler, QString::number(jahr) + zug);
                if (jahr == 7 && zug == u'b')
                    klasse7b = k;
                for (int i = 0; i < 24; ++i, ++n)
                    userAnlegen(k, kVornamen.at((n * 7) % kVornamen.size()),
                                kNachnamen.at((n * 11 + jahr) % kNachnamen.size()), n);
            }
        // Teachers count from 900, clear of the pupils' highest number 575.
        for (int i = 0; i < 48; ++i)
            userAnlegen(lehrer, kVornamen.at((i * 5) % kVornamen.size()), kNachnamen.at((i * 3) % kNachnamen.size()),
                        900 + i);
        for (const char* g : {"Lehrerkollegium", "Schüler", "Fachschaft Mathematik", "Fachschaft Deutsch",
                              "Schulleitung", "Sekretariat", "Drucker-Nutzer"})
            ObjektAnlegen(gruppen, QStringLiteral("group"), QStringLiteral("CN=") + QString::fromUtf8(g),
                          QString::fromUtf8(g).remove(u' '));
        // The number is padded to two digits, so i = 3 gives CN=R101-PC03. The account name ends
        // in the $ that Active Directory uses for computer accounts.
        for (int i = 1; i <= 12; ++i)
            ObjektAnlegen(rechner, QStringLiteral("computer"), QStringLiteral("CN=R101-PC%1").arg(i, 2, 10, QChar(u'0')),
                          QStringLiteral("R101-PC%1$").arg(i, 2, 10, QChar(u'0')));

        // The feature windows as the program enters them at start: the outlook
        // bar's entries show enabled (nothing is opened here).
        for (const char* name : {"frmImport", "frmUserAuswahlExport", "frmUser", "frmAutogenerierung"})
            FensterartEintragen(QString::fromLatin1(name), [] { return nullptr; });
        frmMain& m = Form<frmMain>();
        m.zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // Open the way down to class 7b and select a pupil there.
        std::function<QTreeWidgetItem*(QTreeWidgetItem*, const QString&)> suchen =
            [&](QTreeWidgetItem* k, const QString& schluessel) -> QTreeWidgetItem* {
            // Depth-first search: the item itself, then the subtree of one child after the other,
            // up to the first hit. The lambda sits in a std::function because it calls itself by
            // name. Null means the key does not occur at or below k.
            if (k->data(0, Baumrolle::Schluessel).toString() == schluessel)
                return k;
            for (int i = 0; i < k->childCount(); ++i)
                if (QTreeWidgetItem* t = suchen(k->child(i), schluessel))
                    return t;
            return nullptr;
        };
        QTreeWidgetItem* wurzel = m.tree1->topLevelItem(0);
        // The item keys are LDAP paths, so the distinguished names are converted before they are
        // compared.
        for (const QString& s : {schule, schueler, klasse7b})
            if (QTreeWidgetItem* k = suchen(wurzel, LdapPfad(s)))
                k->setExpanded(true);
        QTreeWidgetItem* sieben = suchen(wurzel, LdapPfad(klasse7b));
        // child(3) below needs at least four entries under the class; with fewer it would be null.
        QVERIFY(sieben && sieben->childCount() > 3);
        QTreeWidgetItem* auswahl = sieben->child(3);
        m.tree1->setCurrentItem(auswahl);
        m.txtContainer->setText(auswahl->data(0, Baumrolle::Schluessel).toString());
        // Scrolls after the selection, because making an item current can move the view by itself.
        m.tree1->scrollToItem(suchen(wurzel, LdapPfad(schueler)), QAbstractItemView::PositionAtTop);
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        Aufnehmen(m, QStringLiteral("frmMain"));
    }
};

QTEST_MAIN(TestHauptfensterfoto)
#include "tst_hauptfensterfoto.moc"
