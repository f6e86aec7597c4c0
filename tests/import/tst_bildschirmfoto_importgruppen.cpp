// Pictures of the pages "Gruppen", "&Workstations" and "&Anmeldezeiten" of the
// import settings window as a school fills them. Saved only when
// KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfoto_importgruppen
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "support/bildschirmfoto.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Builds a small school domain in a TestDomaene and drives the real import settings window through
// three of its pages, with a picture after each. One slot does it all, so the pages share one
// window and one directory, and what is set on an earlier page is still there on the next. Groups
// and the template account are created before the window is opened, so that they are in the
// directory when it loads. Pages are chosen by tab index, which ties the test to the order of the
// tabs.
class TestBildschirmfotoImportGruppen : public QObject {
    Q_OBJECT

private slots:

    void seiten()
    {
        TestDomaene d;
        GeheimnisDateiSetzen(d.ordner.datei(QStringLiteral("geheim/g.ini")));
        Modul.Domaene = AngemeldeteDomaene();
        Modul.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        // The base for the objects below, taken from the test domain itself so that groups and
        // template lie under the domain that is signed in.
        const QString dn = AdsSystemInformation().DomainDN;
        ObjektAnlegen(dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gruppen"));
        for (const QString& g : {QStringLiteral("Lehrer"), QStringLiteral("Schueler"), QStringLiteral("Internet"),
                                 QStringLiteral("WLAN-Nutzer"), QStringLiteral("Drucken-Farbe"),
                                 QStringLiteral("Klasse-5a"), QStringLiteral("Klasse-5b"),
                                 QStringLiteral("Klasse-6a"), QStringLiteral("Moodle"),
                                 QStringLiteral("Verwaltung")})
            ObjektAnlegen(QStringLiteral("OU=Gruppen,") + dn, QStringLiteral("group"), QStringLiteral("CN=") + g, g);
        // The template with school hours: Monday to Friday 7 to 17, Saturday 8 to 12.
        QByteArray stunden(21, '\0');
        AdsObjekt muster = ObjektAnlegen(QStringLiteral("CN=Users,") + dn, QStringLiteral("user"),
                                         QStringLiteral("CN=Musteruser"), QStringLiteral("Musteruser"));
        Anmeldezeitenraster raster;
        raster.AlleSetzen(false);
        // The hour is the start of a cell, so the end is exclusive: h runs from 7 to 16 and the
        // cell for 16 lasts until 17. That makes 5 x 10 cells here and 4 on Saturday, 54 in all.
        for (int tag = 1; tag <= 5; ++tag)
            for (int h = 7; h < 17; ++h)
                raster.Zelle(tag, h)->zustandSetzen(true);
        for (int h = 8; h < 12; ++h)
            raster.Zelle(6, h)->zustandSetzen(true);
        // The grid control turns its cells into the logonHours value itself, so the test needs no
        // byte layout of its own. Put() only sets the attribute, SetInfo() writes it.
        muster.Put(QStringLiteral("logonHours"), raster.Anmeldezeiten());
        QVERIFY(muster.SetInfo());

        ImportFensterEintragen();
        frmImport& f = Form<frmImport>();
        f.resize(900, 640);
        f.zeigen();

        f.sevTabStrip1->setCurrentIndex(2);
        for (const QString& g : {QStringLiteral("Schueler"), QStringLiteral("Internet"), QStringLiteral("Moodle")}) {
            // The button acts on the selection, so the old one is cleared first and each pass
            // moves just one group.
            f.lstGruppen->clearSelection();
            f.lstGruppen->findItems(g, Qt::MatchExactly).first()->setSelected(true);
            f.cmdGruppenEinzeln_Click();
        }
        // Selected but not moved, so the picture also shows a marked entry.
        f.lstGruppen->findItems(QStringLiteral("WLAN-Nutzer"), Qt::MatchExactly).first()->setSelected(true);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Gruppen")));

        f.sevTabStrip1->setCurrentIndex(6);
        f.chkAlleWorkstations->click();
        for (const QString& pc : {QStringLiteral("PC-R101-01"), QStringLiteral("PC-R101-02"),
                                  QStringLiteral("PC-R101-03"), QStringLiteral("PC-BIB-01"),
                                  QStringLiteral("PC-BIB-02")}) {
            // Entered as a user would, one name at a time through the text field and the add
            // button's handler.
            f.txtWorkstation->setText(pc);
            f.cmdHinzufuegen_Click();
        }
        // Rows count from 0, so this marks the fourth of the five entries.
        f.lstWorkstations->item(3)->setSelected(true);
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Workstations")));

        f.sevTabStrip1->setCurrentIndex(5);
        f.chkLoginzeiten->click();
        QVERIFY(BildschirmfotoSpeichern(f, QStringLiteral("frmImport_Anmeldezeiten")));

        // The windows go first, while the test domain d still exists; it is destroyed only at the
        // end of the slot.
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        GeheimnisDateiSetzen(QString());
    }
};

QTEST_MAIN(TestBildschirmfotoImportGruppen)
#include "tst_bildschirmfoto_importgruppen.moc"
