// The computer chooser and the server picker on the Samba domain controller:
// computers created in the test's OU are listed by name without "$" and in
// order; the picker lists the domain controller by its server name.
#include "rechnertest.h"

#include "support/sambatest.h"
#include "workstations/rechner.h"
#include "workstations/workstations.h"

#include <QApplication>
#include <QTest>

#include <memory>

class TstRechnerSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void initTestCase() { WorkstationsFensterEintragen(); }

    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("rechnerauswahl"), .domaene = true); }

    void cleanup()
    {
        FensterUndEmpfaengerEntladen();
        m_s.reset();
    }

    void computerauswahl()
    {
        const QString k = m_s->kennung;
        // Created as b, A, c, so the expected order A, b, c does not match the order of creation.
        const QStringList namen = {"zz-" + k + "-b", "ZZ-" + k + "-A", "zz-" + k + "-c"};
        for (const QString& n : namen)
            QVERIFY(RechnerkontoAnlegen(m_s->ouPfad(), n, {}, {}).ok());
        Empfaenger* e = EmpfaengerLaden(QStringLiteral("frmImport"), {"PC-R101"});
        frmComputerAuswahl* a = ComputerAuswahlOeffnen(QStringLiteral("frmImport"));
        QVERIFY(a && a->isVisible());
        const QStringList liste = Eintraege(a->lstGefunden);
        const QStringList sortiert = {"ZZ-" + k + "-A", "zz-" + k + "-b", "zz-" + k + "-c"};
        const qsizetype i = liste.indexOf(sortiert[0]);
        QVERIFY2(i >= 0, qPrintable(liste.join(u',')));
        // Other computers may stand before or after, so only the run of three from the first own
        // name is compared.
        QCOMPARE(liste.mid(i, 3), sortiert);
        for (const QString& n : liste)
            QVERIFY2(!n.endsWith(u'$'), qPrintable(n));
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        // Marked as c, then A, but taken over in list order and appended behind the PC-R101
        // already there.
        Markieren(a->lstGefunden, {sortiert[2], sortiert[0]});
        a->cmdUebernehmen1->click();
        QCOMPARE(a->lblAnzahlUser->text(), QStringLiteral("2 Computer in Auswahl"));
        a->cmdFertig->click();
        QCOMPARE(Eintraege(e->lstWorkstations), QStringList({"PC-R101", sortiert[0], sortiert[2]}));
    }

    void serverauswahl()
    {
        Empfaenger* e = EmpfaengerLaden(QStringLiteral("frmGruppenExportieren"), {}, Modul.Domaene);
        frmRechnerAuswaehlen* p = RechnerAuswahlOeffnen(QStringLiteral("frmGruppenExportieren"));
        QVERIFY(p && p->isVisible());
        // Guards item(0) below, which is null in an empty list.
        QVERIFY(p->List1->count() >= 1);
        const QString dc = p->List1->item(0)->text();
        // Neither "=" nor "," may occur, which rules out a distinguished name such as "CN=X,DC=Y".
        QVERIFY2(!dc.isEmpty() && !dc.contains(u'=') && !dc.contains(u','), qPrintable(dc));
        QCOMPARE(DomaenencontrollerSuchen(), Eintraege(p->List1));
        p->List1->item(0)->setSelected(true);
        p->cmdUebernehmen->click();
        QCOMPARE(e->txtRechner->text(), dc);
    }
};

QTEST_MAIN(TstRechnerSamba)
#include "tst_rechner_samba.moc"
