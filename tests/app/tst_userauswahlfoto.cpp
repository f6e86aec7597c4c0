// Picture of the user chooser of the bulk changes for the documentation: the
// classes 5a to 10d below OU=Schueler, two classes ticked and their pupils
// found. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_userauswahlfoto
#include "baumtest.h"

#include "app/appfenster.h"
#include "app/auswahlbaum.h"
#include "app/frmUserAuswahlSammel.h"
#include "core/state.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace baumtest;

// Fills the test domain with 24 class OUs of four pupils each, opens the user chooser on it, ticks
// two classes and hands the window to Aufnehmen() for the picture. The directory has to be
// complete before the chooser opens, because the tree is searched for the classes straight
// afterwards. The names are computed, not random, so each run shows the same picture.
class TstUserAuswahlFoto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
    }
    void cleanup() { FensterRegister::alleEntladen(); }

    // The underscore at the end keeps the slot's name apart from the window class used in its
    // body.
    void frmUserAuswahlSammel_()
    {
        TestDomaene d;
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        const QString dn = domaenenDn();
        const QStringList vornamen{"Anna", "Ben",    "Clara", "David", "Emma", "Felix", "Greta", "Hannes",
                                   "Ida",  "Jonas",  "Klara", "Leon",  "Mia",  "Noah",  "Paula", "Quentin",
                                   "Rosa", "Samuel", "Tilda", "Uwe",   "Vera", "Willi", "Yara",  "Zoe"};
        const QStringList nachnamen{"Müller", "Schmidt", "Schneider", "Fischer", "Weber",
                                    "Meyer",  "Wagner",  "Becker",    "Schulz",  "Hoffmann",
                                    "Koch",   "Richter", "Wolf",      "Klein",   "Neumann"};
        const QString schueler = ou(dn, QStringLiteral("Schueler"));
        ou(dn, QStringLiteral("Lehrer"));
        // DNs in the order of creation: the index is (year - 5) * 4 plus the letter's place, so 7a
        // is 8 and 7b is 9.
        QStringList klassen;
        int n = 0;
        for (int jahr = 5; jahr <= 10; ++jahr)
            for (const char b : {'a', 'b', 'c', 'd'}) {
                const QString k = QString::number(jahr) + QLatin1Char(b);
                const QString kDn = ou(schueler, k);
                klassen << kDn;
                // n runs on across the classes and is never reset, which keeps logins and names
                // different throughout the domain.
                for (int i = 0; i < 4; ++i, ++n) {
                    const QString vor = vornamen.at(n % vornamen.size());
                    // Steps of 7 through 15 surnames meet each one before any repeats. The first
                    // pupil of 7a has n = 32: first name 32 % 24 = 8, Ida; surname 224 % 15 = 14,
                    // Neumann; login ineumann32.
                    const QString nach = nachnamen.at((n * 7) % nachnamen.size());
                    QString login = (vor.left(1) + nach).toLower();
                    // For n = 0 this turns "amüller" into "amueller", and the number makes it
                    // amueller0.
                    login.replace(QStringLiteral("ü"), QStringLiteral("ue"));
                    user(kDn, nach + QStringLiteral(", ") + vor, login + QString::number(n));
                }
            }
        for (const char* g : {"Lehrer", "Schueler", "Klasse7a", "Klasse7b", "Fachschaft Mathematik"})
            anlegen(dn, "group", QStringLiteral("CN=") + QString::fromUtf8(g), QString::fromUtf8(g));

        frmUserAuswahlSammel& f = Form<frmUserAuswahlSammel>();
        for (const int i : {8, 9}) { // 7a and 7b
            QTreeWidgetItem* k = knotenZuDn(f.tree1, klassen.at(i));
            QVERIFY(k);
            k->setCheckState(0, Qt::Checked);
            k->setExpanded(true);
        }
        QTreeWidgetItem* s = knotenZuDn(f.tree1, schueler);
        QVERIFY(s);
        // The ticked classes lie below this OU and would stay hidden if it were collapsed.
        s->setExpanded(true);
        f.cmdGruppeOK->click();
        // Two classes of four pupils; no group is ticked, so all eight come from the tree.
        QCOMPARE(f.lstExport->count(), 8);
        // Scrolls to the fourth and last pupil of 7b, so that the ticked part of the tree is in
        // the picture.
        f.tree1->scrollToItem(knotenZuDn(f.tree1, klassen.at(9))->child(3));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstUserAuswahlFoto)
#include "tst_userauswahlfoto.moc"
