// Pictures of the export windows for the documentation, on a school with the
// classes 5a to 10d: the user export after taking over two classes, the OU
// export with a class year ticked. Saved only when KAV_SCREENSHOTS names the
// target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_export
#include "hlp_ouexport.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "core/state.h"
#include "export/export.h"
#include "export/frmUserAuswahlExport.h"
#include "platform/adsi/adsnamen.h"
#include "support/bildschirmfoto.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace exporttest;

class TstBildschirmfotosExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QStringList m_klassen;

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        ExportFensterEintragen();
    }
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        QDir().mkpath(m_d->ordner.datei(QStringLiteral("Config/Forms")));
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        Modul.AutoErkennung = true;
        const QString wurzel = AdsPfadZerlegen(AdsNamespaceLdap().value(0)).dn;
        const QString schule =
            ObjektAnlegen(wurzel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Gymnasium Nord"))
                .DistinguishedName();
        m_klassen = schuleAnlegen(schule);
    }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void frmUserAuswahlExport_()
    {
        frmUserAuswahlExport& f = Form<frmUserAuswahlExport>();
        for (const int i : {8, 9}) { // 7a and 7b
            QTreeWidgetItem* k = knotenZu(f.tree1, m_klassen.at(i));
            QVERIFY(k);
            k->setCheckState(0, Qt::Checked);
            k->setExpanded(true);
            for (QTreeWidgetItem* e = k->parent(); e; e = e->parent())
                e->setExpanded(true);
        }
        f.lstGruppen->findItems(QStringLiteral("Fachschaft Mathematik"), Qt::MatchExactly)
            .first()
            ->setSelected(true);
        f.cmdGruppeOK->click();
        QCOMPARE(f.lstExport->count(), 8);
        f.tree1->scrollToItem(knotenZu(f.tree1, m_klassen.at(9))->child(3));
        Aufnehmen(f);
    }

    void frmExportOUs_()
    {
        // The server picker is there in the program ("Suchen" enabled).
        FensterartEintragen(QStringLiteral("frmRechnerAuswählen"), [] { return new QWidget; });
        frmExportOUs& f = Form<frmExportOUs>();
        for (const int i : {8, 9, 10, 11}) { // the year 7
            QTreeWidgetItem* k = knotenZu(f.tree1, m_klassen.at(i));
            QVERIFY(k);
            k->setCheckState(0, Qt::Checked);
            for (QTreeWidgetItem* e = k->parent(); e; e = e->parent())
                e->setExpanded(true);
        }
        knotenZu(f.tree1, m_klassen.at(8))->setExpanded(true);
        f.optAlles->setChecked(true);
        f.tree1->scrollToItem(knotenZu(f.tree1, m_klassen.at(11)));
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosExport)
#include "tst_bildschirmfotos_export.moc"
