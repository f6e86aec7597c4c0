// Pictures of the computer windows for the documentation, with a school's
// computers. Saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_rechner
#include "rechnertest.h"

#include "support/bildschirmfoto.h"
#include "workstations/frmEinzelrechner.h"
#include "workstations/workstations.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Root of the embedded domain; the OU and the path to the server objects are built from it.
const QString kDomaene = QStringLiteral("DC=schule,DC=local");

} // namespace

// Each test prepares a small piece of the directory, fills one window and passes it to
// Aufnehmen(). The dialogs are opened through their own opening functions with a caller's name,
// but the pictures are taken before anything is handed over, so no calling window has to be
// loaded.
class TstBildschirmfotosRechner : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

private slots:
    void initTestCase()
    {
        WorkstationsFensterEintragen();
    }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    // 60 computers of a school (two computer rooms, the library, the
    // teachers' room, the administration), 12 of them chosen.
    void computerauswahl()
    {
        // The computers go into an OU of their own, and the distinguished name of the new object
        // serves as their parent.
        const QString ou =
            ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Rechner"))
                .DistinguishedName();
        QStringList namen;
        // The groups add up to 24 + 20 + 6 + 5 + 5 = 60. The domain controller that the embedded
        // domain brings along is listed by the chooser as well.
        for (int i = 1; i <= 24; ++i)
            namen << QStringLiteral("EDV1-Platz%1").arg(i, 2, 10, QChar(u'0'));
        for (int i = 1; i <= 20; ++i)
            namen << QStringLiteral("EDV2-Platz%1").arg(i, 2, 10, QChar(u'0'));
        for (int i = 1; i <= 6; ++i)
            namen << QStringLiteral("Bib-PC%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            namen << QStringLiteral("LZ-PC%1").arg(i);
        namen << "Sekretariat1"
              << "Sekretariat2"
              << "Schulleitung"
              << "Hausmeister"
              << "Beamer-R204";
        RechnerAnlegen(ou, namen);
        frmComputerAuswahl* a = ComputerAuswahlOeffnen(QStringLiteral("frmSammel_Workstations"));
        QVERIFY(a);
        QStringList gewaehlt;
        // The first twelve places of the second room, EDV2-Platz01 to EDV2-Platz12. Taking them
        // over moves them out of the found list, so both lists have content in the picture.
        for (int i = 1; i <= 12; ++i)
            gewaehlt << QStringLiteral("EDV2-Platz%1").arg(i, 2, 10, QChar(u'0'));
        Markieren(a->lstGefunden, gewaehlt);
        a->cmdUebernehmen1->click();
        // Drops any marking left after the move and scrolls into the middle of the list. Row 20
        // exists: 12 of the 61 names have moved and 49 remain.
        a->lstGefunden->clearSelection();
        a->lstGefunden->scrollToItem(a->lstGefunden->item(20));
        Aufnehmen(*a);
    }

    void rechnerauswahl()
    {
        // Active Directory keeps its sites and servers in the configuration partition, not among
        // the domain's ordinary objects.
        const QString sites = QStringLiteral("CN=Sites,CN=Configuration,") + kDomaene;
        const QString servers = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,") + sites;
        for (const char* n : {"DC02", "SRV-VERWALTUNG"}) {
            AdsObjekt s =
                ObjektAnlegen(servers, QStringLiteral("server"), QStringLiteral("CN=") + QLatin1String(n));
            // An nTDSDSA object below a server entry is what marks that server as a domain
            // controller in Active Directory; the server entry alone would not say so.
            ObjektAnlegen(s.DistinguishedName(), QStringLiteral("nTDSDSA"),
                          QStringLiteral("CN=NTDS Settings"));
        }
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmGruppenExportieren"));
        QVERIFY(p);
        // The second row exists because the two servers created here join the DC01 of the embedded
        // domain.
        p->List1->item(1)->setSelected(true);
        // The name passed for the picture is spelled with "ae", whereas the window is registered
        // with "ä".
        Aufnehmen(*p, QStringLiteral("frmRechnerAuswaehlen"));
    }

    void einzelrechner()
    {
        // Creates the OU that the container field names below, so the path in the picture leads to
        // a real object.
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Rechner"));
        auto& f = Form<frmEinzelrechner>();
        f.txtRechnername->setText(QStringLiteral("EDV1-Platz25"));
        f.txtBeschreibung->setText(QStringLiteral("Schülerrechner Informatikraum 1"));
        f.txtStandort->setText(QStringLiteral("Raum 112, Reihe 5"));
        f.txtContainer->setText(QStringLiteral("LDAP://OU=Rechner,") + kDomaene);
        Aufnehmen(f);
    }
};

QTEST_MAIN(TstBildschirmfotosRechner)
#include "tst_bildschirmfotos_rechner.moc"
