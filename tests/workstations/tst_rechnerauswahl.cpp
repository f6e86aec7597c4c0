// The server picker on the embedded domain: domain controllers of two
// domains in search order, the take-over by button and double click, the
// refresh, the callers (stand-ins under their names) and a failed search.
#include "rechnertest.h"

#include "support/adsweiterleitung.h"
#include "workstations/workstations.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString kSites = QStringLiteral("CN=Sites,CN=Configuration,DC=schule,DC=local");
const QString kServer = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,") + kSites;

// A server object below the servers container, with its NTDS settings when asked.
void ServerAnlegen(const QString& servers, const QString& name, bool dsa = true)
{
    AdsObjekt s = ObjektAnlegen(servers, QStringLiteral("server"), QStringLiteral("CN=") + name);
    if (dsa)
        ObjektAnlegen(s.DistinguishedName(), QStringLiteral("nTDSDSA"), QStringLiteral("CN=NTDS Settings"));
}

// Five domain controllers of two domains: DC01 of the embedded domain, two
// more in its site, two of a second domain in a site of their own, and a
// member server without NTDS settings.
void Gesamtstruktur()
{
    ServerAnlegen(kServer, QStringLiteral("DC02"));
    ServerAnlegen(kServer, QStringLiteral("FS01"), false);
    ServerAnlegen(kServer, QStringLiteral("DC03"));
    AdsObjekt site = ObjektAnlegen(kSites, QStringLiteral("site"), QStringLiteral("CN=Aussenstelle"));
    AdsObjekt servers = ObjektAnlegen(site.DistinguishedName(), QStringLiteral("serversContainer"),
                                      QStringLiteral("CN=Servers"));
    ServerAnlegen(servers.DistinguishedName(), QStringLiteral("AST-DC1"));
    ServerAnlegen(servers.DistinguishedName(), QStringLiteral("AST-DC2"));
}

const QStringList kFuenf = {"DC01", "DC02", "DC03", "AST-DC1", "AST-DC2"};

// A directory whose searches fail.
class SucheScheitert : public AdsWeiterleitung {
public:
    AdsFehler suchen(const QString&, const AdsLdapSuche&, QList<AdsAttributliste>&) override
    {
        return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
    }
};

} // namespace

class TstRechnerauswahl : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = QStringLiteral("SCHULE");
    }

    void cleanup()
    {
        FensterUndEmpfaengerEntladen();
        AdsBackendSetzen(nullptr);
        m_d.reset();
    }

    void fenster()
    {
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmImportAssistent01"));
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->objectName(), QStringLiteral("frmRechnerAuswählen"));
        QCOMPARE(p->windowTitle(), QStringLiteral("Rechner auswählen"));
        QCOMPARE(p->lblHeader->text(), QStringLiteral("Auswahl Workstations"));
        QCOMPARE(p->cmdUebernehmen->text(), QStringLiteral("Auswahl übernehmen"));
        QCOMPARE(p->cmdAktualisieren->text(), QStringLiteral("Liste aktualisieren"));
        QCOMPARE(p->cmdZurueck->objectName(), QStringLiteral("cmdZurück"));
        QCOMPARE(p->List1->selectionMode(), QAbstractItemView::SingleSelection);
        // The embedded domain's own controller, by its name.
        QCOMPARE(Eintraege(p->List1), QStringList{"DC01"});
    }

    void fuenfController()
    {
        Gesamtstruktur();
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmGruppenExportieren"));
        QCOMPARE(Eintraege(p->List1), kFuenf);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
    }

    // The take-over writes txtRechner of each caller of the table and closes;
    // a caller not loaded is loaded unseen; an unknown one gets nothing.
    void uebernahme_data()
    {
        QTest::addColumn<QString>("aufrufer");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<int>("zeile"); // -1: nothing selected
        QTest::addColumn<QString>("nachher");
        for (const char* n : {"frmImportAssistent01", "frmGruppenExportieren", "frmExportOUs",
                              "frmSammel_Gruppen", "frmSammel_Loginskript"})
            QTest::newRow(n) << QString::fromLatin1(n) << true << 3 << "AST-DC1";
        QTest::newRow("ohne Auswahl") << "frmGruppenExportieren" << true << -1 << "";
        QTest::newRow("nicht geladen") << "frmExportOUs" << false << 1 << "DC02";
        QTest::newRow("unbekannt") << "frmSammel_Irgendwas" << true << 1 << "SCHULE";
    }
    void uebernahme()
    {
        QFETCH(QString, aufrufer);
        QFETCH(bool, geladen);
        QFETCH(int, zeile);
        Gesamtstruktur();
        Empfaenger* anderer = EmpfaengerLaden(QStringLiteral("frmImportAssistent01") == aufrufer
                                                  ? QStringLiteral("frmExportOUs")
                                                  : QStringLiteral("frmImportAssistent01"),
                                              {}, QStringLiteral("SCHULE"));
        if (geladen)
            EmpfaengerLaden(aufrufer, {}, QStringLiteral("SCHULE"));
        else
            EmpfaengerEintragen(aufrufer);
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(aufrufer);
        if (zeile >= 0)
            p->List1->item(zeile)->setSelected(true);
        p->cmdUebernehmen->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
        Empfaenger* e = EmpfaengerFinden(aufrufer);
        QVERIFY(e);
        QTEST(e->txtRechner->text(), "nachher");
        QCOMPARE(e->isVisible(), geladen);
        QCOMPARE(anderer->txtRechner->text(), QStringLiteral("SCHULE"));
    }

    void doppelklick()
    {
        Gesamtstruktur();
        Empfaenger* e = EmpfaengerLaden(QStringLiteral("frmImportAssistent01"), {}, QStringLiteral("SCHULE"));
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmImportAssistent01"));
        const QRect r = p->List1->visualItemRect(p->List1->item(2));
        QTest::mouseClick(p->List1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(p->List1->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(e->txtRechner->text(), QStringLiteral("DC03"));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
    }

    // "Liste aktualisieren" searches again: new controllers appear, the
    // selection is gone.
    void aktualisieren()
    {
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmExportOUs"));
        p->List1->item(0)->setSelected(true);
        Gesamtstruktur();
        p->cmdAktualisieren->click();
        QVERIFY(p->isVisible());
        QCOMPARE(Eintraege(p->List1), kFuenf);
        QVERIFY(p->List1->selectedItems().isEmpty());
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
    }

    // Showing it again while it is open does not search again; the name goes
    // to the window that opened it last.
    void zweiterAufrufer()
    {
        Empfaenger* a = EmpfaengerLaden(QStringLiteral("frmExportOUs"), {}, QStringLiteral("SCHULE"));
        Empfaenger* b =
            EmpfaengerLaden(QStringLiteral("frmGruppenExportieren"), {}, QStringLiteral("SCHULE"));
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmExportOUs"));
        Gesamtstruktur();
        QCOMPARE(RechnerAuswahlOeffnen(QStringLiteral("frmGruppenExportieren")), p);
        QCOMPARE(Eintraege(p->List1), QStringList{"DC01"});
        p->List1->item(0)->setSelected(true);
        p->cmdUebernehmen->click();
        QCOMPARE(a->txtRechner->text(), QStringLiteral("SCHULE"));
        QCOMPARE(b->txtRechner->text(), QStringLiteral("DC01"));
    }

    void zurueck()
    {
        Empfaenger* e =
            EmpfaengerLaden(QStringLiteral("frmGruppenExportieren"), {}, QStringLiteral("SCHULE"));
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmGruppenExportieren"));
        p->List1->item(0)->setSelected(true);
        p->cmdZurueck->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmRechnerAuswählen")));
        QCOMPARE(e->txtRechner->text(), QStringLiteral("SCHULE"));
    }

    // A search that fails: an empty list, no message, the wait window closed
    // and the pointer back; the take-over then writes the empty text.
    void sucheScheitert()
    {
        AdsBackendSetzen(std::make_unique<SucheScheitert>());
        Empfaenger* e = EmpfaengerLaden(QStringLiteral("frmSammel_Gruppen"), {}, QStringLiteral("SCHULE"));
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmSammel_Gruppen"));
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->List1->count(), 0);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_d->meldungen.gezeigt.isEmpty());
        p->cmdUebernehmen->click();
        QCOMPARE(e->txtRechner->text(), QString());
    }
};

QTEST_MAIN(TstRechnerauswahl)
#include "tst_rechnerauswahl.moc"
