// Pictures of the setup wizard's four steps and of the settings window's two
// base-share windows with a school's data, for the documentation. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_einrichtung
#include "einrichtungsschule.h"

#include "app/ordnerliste.h"
#include "settings/basisfreigabe.h"
#include "settings/einrichtungsbaum.h"
#include "settings/frmEinrichtungSchritt1.h"
#include "settings/frmEinrichtungSchritt2.h"
#include "support/bildschirmfoto.h"
#include "support/gelingt.h"

#include <QComboBox>
#include <QTest>

using namespace einrichtung;

namespace {

// FS01 holds the school's folders on D:.
void ordnerAnlegen(Schule& s)
{
    const QString fs = QStringLiteral("FS01");
    // Parents stand before their subfolders, so each folder is created inside one that already
    // exists.
    for (const char* o : {"D:\\Homes", "D:\\Homes\\5a", "D:\\Homes\\5b", "D:\\Homes\\6a", "D:\\Homes\\Lehrer",
                          "D:\\Profile", "D:\\Tausch", "D:\\Software", "D:\\Vorlagen"})
        ORDNER_DA(s.fs->ordnerErstellen(QString::fromUtf8(o), fs));
}

// Finds a node by the exact text of its first column. The tree numbers its nodes from 1, so the
// loop includes knotenAnzahl() itself. The first match wins; without one the result is nullptr.
QTreeWidgetItem* knoten(Einrichtungsbaum* b, const QString& text)
{
    for (int i = 1; i <= b->knotenAnzahl(); ++i) {
        if (b->knotenNr(i)->text(0) == text)
            return b->knotenNr(i);
    }
    return nullptr;
}

// Brings each of the four base-share windows to the same state for its picture: server FS01, drive
// D: and the given folder. The order matters, since a new server replaces the drives and a new
// drive resets the folder list to its root.
void vorbereiten(Basisfreigabefenster& f, const QString& ordner)
{
    // A window that lists only servers with visible shares does not offer FS01, so it is added
    // when missing.
    const int i = f.cmbServer->findText(QStringLiteral("FS01"));
    if (i < 0)
        f.cmbServer->addItem(QStringLiteral("FS01"));
    f.cmbServer->setCurrentIndex(f.cmbServer->findText(QStringLiteral("FS01")));
    // Called directly, because setting the index from code does not count as a user's choice and
    // would not load the drives.
    f.LaufwerkeAktualisieren(QStringLiteral("FS01"));
    f.cmbLaufwerke->setCurrentIndex(1);
    f.Dir1->ordnerSetzen(ordner);
    // Searching and choosing a server can leave a progress text in the title; the picture should
    // show the normal one.
    f.setWindowTitle(f.istAssistent() ? QStringLiteral("Assistent Grundeinrichtung")
                                      : QStringLiteral("Freigabe auf Server anlegen"));
}

} // namespace

// Each test takes a different window, so none meets one left loaded by another.
class TestBildschirmfotoEinrichtung : public QObject {
    Q_OBJECT

private slots:

    void schritt1()
    {
        Schule s;
        frmEinrichtungSchritt1& f = Form<frmEinrichtungSchritt1>();
        QTreeWidgetItem* k = knoten(f.TreeView1, QStringLiteral("Schüler"));
        f.TreeView1->setCurrentItem(k);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinrichtungSchritt1")));
    }

    void schritt2()
    {
        Schule s;
        // Created before the window is fetched, so that the tree can already contain it.
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        frmEinrichtungSchritt2& f = Form<frmEinrichtungSchritt2>();
        f.TreeView1->setCurrentItem(knoten(f.TreeView1, QStringLiteral("Prüfung")));
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinrichtungSchritt2")));
    }

    void schritt3()
    {
        Schule s;
        ordnerAnlegen(s);
        frmEinrichtungSchritt3& f = Form<frmEinrichtungSchritt3>();
        vorbereiten(f, QStringLiteral("\\\\FS01\\D$\\Homes"));
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinrichtungSchritt3")));
    }

    void schritt4()
    {
        Schule s;
        ordnerAnlegen(s);
        frmEinrichtungSchritt4& f = Form<frmEinrichtungSchritt4>();
        vorbereiten(f, QStringLiteral("\\\\FS01\\D$\\Profile"));
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmEinrichtungSchritt4")));
    }

    void homeFreigabe()
    {
        Schule s;
        ordnerAnlegen(s);
        frmFreigabeHomeAnlegen& f = Form<frmFreigabeHomeAnlegen>();
        vorbereiten(f, QStringLiteral("\\\\FS01\\D$\\Homes"));
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmFreigabeHomeAnlegen")));
    }

    void profilFreigabe()
    {
        Schule s;
        ordnerAnlegen(s);
        frmFreigabeProfilAnlegen& f = Form<frmFreigabeProfilAnlegen>();
        vorbereiten(f, QStringLiteral("\\\\FS01\\D$\\Profile"));
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmFreigabeProfilAnlegen")));
    }
};

// The windows need the application object this macro creates.
QTEST_MAIN(TestBildschirmfotoEinrichtung)
#include "tst_bildschirmfoto_einrichtung.moc"
