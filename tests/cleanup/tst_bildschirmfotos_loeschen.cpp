// Pictures of the two user-deletion windows on a school with the classes 5a
// to 10d: the chosen users' window with class 10d taken over, the inactive
// users' window after a search, the import-log window with the log of class
// 7b (28 pupils) tested and two pupils unmarked. Saved only when KAV_SCREENSHOTS names the
// target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_loeschen
#include "hlp_loeschumgebung.h"

#include "app/auswahlbaum.h"
#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "cleanup/frmUserAuswahlLoeschen.h"
#include "cleanup/frmUserInaktivLoeschen.h"
#include "support/bildschirmfoto.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace loeschtest;

namespace {

// Both users of this table index it with % 18, so it must keep at least 18 entries; names added
// beyond that are never picked.
const char* const kNamen[] = {"mueller", "schmidt", "schneider", "fischer",  "weber", "meyer",
                              "wagner",  "becker",  "schulz",    "hoffmann", "koch",  "richter",
                              "klein",   "wolf",    "neumann",   "schwarz",  "braun", "zimmermann"};

// The classes 5a to 10d below OU=Schueler, four pupils each; in 10d the
// leavers, who last logged on in the summer.
void schule(Umgebung& d)
{
    const QString schueler = QStringLiteral("OU=Schueler,") + kDomaene;
    ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Lehrer"));
    const QDate heute = QDate::currentDate();
    // Runs on across the classes, 0 to 95, so names and logon ages vary from class to class.
    int n = 0;
    for (int jahr = 5; jahr <= 10; ++jahr) {
        for (const char c : {'a', 'b', 'c', 'd'}) {
            const QString klasse = QString::number(jahr) + QLatin1Char(c);
            ObjektAnlegen(schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + klasse);
            const QString dn = QStringLiteral("OU=") + klasse + u',' + schueler;
            for (int i = 0; i < 4; ++i, ++n) {
                // Class and number keep the login unique although the names repeat: n = 0 gives
                // muell5a1, n = 92 gives schne10d1.
                const QString login =
                    QString::fromLatin1(kNamen[n % 18]).left(5) + klasse + QString::number(i + 1);
                ObjektAnlegen(dn, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
                const QString udn = QStringLiteral("CN=") + login + u',' + dn;
                // Gives 1 to 40 days, well below the 150 that inaktivLoeschen() searches for.
                int tage = 1 + (n * 7) % 40;
                // Covers 10c as well as 10d, with 160 to 359 days; the first pupil of 10c has n =
                // 88, so 160 + 1144 % 200 = 304.
                if (jahr == 10 && c >= 'c')
                    tage = 160 + (n * 13) % 200; // left in the summer
                // The fourth pupil of each class in year 9: n is 67, 71, 75 and 79, which gives
                // 218 to 230 days.
                if (jahr == 9 && i == 3)
                    tage = 151 + n; // long ill or moved away
                d.anmeldung(udn, QStringLiteral("lastLogon"), heute.addDays(-tage));
                // Created when the class came to the school.
                const QDate aufnahme(heute.year() - (heute.month() < 8 ? 1 : 0) - (jahr - 5), 8, 20 + i);
                // School years turn in August: a run in March 2026 puts class 7a at 2026 - 1 - 2 =
                // 2023, its four pupils on 20 to 23 August.
                d.rohSetzen(udn, QStringLiteral("whenCreated"), QDateTime(aufnahme, QTime(7, 30), Qt::UTC));
            }
        }
    }
}

} // namespace

class TstBildschirmfotosLoeschen : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, also after a failed one, when the slot's local
    // Umgebung is already destroyed.
    void cleanup() { FensterRegister::alleEntladen(); }

    void auswahlLoeschen()
    {
        Umgebung d;
        schule(d);
        auto& f = Form<frmUserAuswahlLoeschen>();
        for (QTreeWidgetItemIterator it(f.tree1); *it; ++it) {
            const QString s = Auswahlbaum::schluessel(*it);
            // Keys containing CN= are the pupils; only the containers are opened or closed, so
            // that 10d alone shows its pupils.
            if (s.contains(QStringLiteral("OU=Schueler")) && !s.contains(QStringLiteral("CN=")))
                (*it)->setExpanded(s.startsWith(QStringLiteral("LDAP://OU=Schueler")) ||
                                   s.contains(QStringLiteral("OU=10d")));
            // The prefix with its comma matches the class container itself, not its pupils, whose
            // keys also contain OU=10d.
            if (s.startsWith(QStringLiteral("LDAP://OU=10d,")))
                (*it)->setCheckState(0, Qt::Checked);
        }
        f.tree1->topLevelItem(0)->setExpanded(true);
        f.cmdGruppeOK->click();
        Aufnehmen(f);
    }

    void inaktivLoeschen()
    {
        Umgebung d;
        schule(d);
        d.meldungen.antworten = {MB::AntwortNo, MB::AntwortNo};
        auto& f = Form<frmUserInaktivLoeschen>();
        // Of the pupils from schule(), twelve lie above this limit: eight in 10c and 10d, four in
        // year 9.
        f.txtTage->setText(QStringLiteral("150"));
        f.cmdEinlesen->click();
        f.sevTabStrip1->setCurrentIndex(1);
        // The count check keeps topLevelItem() from returning null when fewer than six users are
        // found.
        for (int i = 0; i < f.ListView1->topLevelItemCount() && i < 6; ++i)
            f.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
        f.cmdGruppeOK->click();
        f.titelSetzen(QStringLiteral(" Inaktive User eingelesen"));
        f.chkAutoEinlesen->setChecked(false);
        Aufnehmen(f);
    }

    void importlogLoeschen()
    {
        Umgebung d;
        static const char* const vornamen[] = {"anna", "ben", "clara", "david", "emma", "felix", "greta"};
        QByteArray log;
        for (int i = 0; i < 28; ++i) {
            // The name pair repeats only after 126 steps, so the 28 logins differ: i = 0 gives
            // muellean, i = 18 gives muelleem.
            const QByteArray login = QByteArray(kNamen[i % 18]).left(6) + QByteArray(vornamen[i % 7]).left(2);
            log += login + ";\\\\fs1\\Homes\\7b\\" + login + ";\\\\fs1\\Profile\\" + login + ";" + login +
                   "$\r\n";
        }
        // Umgebung has an ordner() of its own that hides the base class member, hence the
        // qualified name.
        const QString ordner = d.TestDomaene::ordner.datei(QStringLiteral("Logs/Import"));
        QDir().mkpath(ordner);
        for (const char* n : {"2026_08_24_0815.txt", "2026_09_02_1130.txt", "2026_09_02_1130_I.txt"}) {
            QFile f(ordner + u'/' + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(log);
        }
        auto& f = Form<frmLoeschenImportlog>();
        f.listen->ordnerSetzen(ordner);
        f.txtImportdatei->setText(QStringLiteral("2026_09_02_1130.txt"));
        f.cmdTesten->click();
        // The rows exist only once the test has filled the list; before that item() would return
        // null.
        f.List1->item(3)->setSelected(false);
        f.List1->item(11)->setSelected(false);
        f.File1->setCurrentRow(1);
        Aufnehmen(f);
    }
};

// Supplies the QApplication the windows need; the moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TstBildschirmfotosLoeschen)
#include "tst_bildschirmfotos_loeschen.moc"
