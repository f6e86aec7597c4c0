// Help window, computer result list, login-name help and program information.
#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmErgebnis.h"
#include "app/frmHilfe.h"
#include "app/frmHilfeLoginnamen.h"
#include "app/frmInfo.h"
#include "core/loginname.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "support/testdomaene.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

// Drives four small windows through their public widgets and compares what they show with fixed
// texts, or with values the test reads itself from the login-name builder, the root DSE and the
// system layer. Each test gets its window with Form<...>(), which loads it when it is not loaded,
// so the load-time texts are checked without a separate show. Windows are shared state between
// tests: the kinds are registered once at the start, and everything is unloaded after each test.
class TestKleineFenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFensterEintragen(); }
    // Runs after a failed test too, so a window left open by an early return does not reach the
    // next test with its edited texts.
    void cleanup() { FensterRegister::alleEntladen(); }

    // A second topic replaces the first; closing brings the design texts back.
    void hilfeThemen()
    {
        TestProgrammordner o;
        QVERIFY(FensterartBekannt(QStringLiteral("frmHilfe")));
        frmHilfe::zeigenMit(QStringLiteral("Kennwortrichtlinie"), QStringLiteral("Zeile 1\r\nZeile 2"));
        // Two hundred lines, so the text outgrows the window and the scroll bar check below has
        // something to measure. The CR LF pairs come back from the text box as single line feeds.
        frmHilfe::zeigenMit(QStringLiteral("Office 365"), QString(QStringLiteral("lang\r\n")).repeated(200));
        frmHilfe& h = Form<frmHilfe>();
        QCOMPARE(h.windowTitle(), QStringLiteral("Hilfe"));
        QCOMPARE(h.lblHeader->text(), QStringLiteral("Office 365"));
        QVERIFY(h.txtAusgabe->toPlainText().startsWith(QStringLiteral("lang\nlang\n")));
        QVERIFY(h.isVisible());
        QVERIFY(h.txtAusgabe->verticalScrollBar()->maximum() > 0);
        h.cmdZurueck->click();
        // Must come before the next Form call, which loads the window again. From the click on, h
        // is no longer used.
        QVERIFY(!FormGeladen(QStringLiteral("frmHilfe")));
        QCOMPARE(Form<frmHilfe>().lblHeader->text(), QStringLiteral("...Hilfe..."));
        QVERIFY(Form<frmHilfe>().txtAusgabe->toPlainText().isEmpty());
    }

    // Header texts with their blanks; widths set at load, rows change nothing.
    void ergebnisSpalten()
    {
        TestProgrammordner o;
        frmErgebnis& e = Form<frmErgebnis>();
        e.zeigen();
        QCOMPARE(e.windowTitle(), QStringLiteral("Ergebnis"));
        QTreeWidgetItem* kopf = e.ListView1->headerItem();
        QCOMPARE(kopf->text(0), QStringLiteral("Computername   "));
        QCOMPARE(kopf->text(1), QStringLiteral("Status         "));
        QCOMPARE(kopf->text(2), QStringLiteral("Meldung") + QString(39, QLatin1Char(' ')));
        const QFontMetrics fm(e.ListView1->header()->font());
        QList<int> breiten;
        for (int i = 0; i < 3; ++i) {
            // The trailing blanks count in the measured width, so they are what makes a column
            // wide: the third header has 7 letters and 39 blanks, 46 characters against 15 in each
            // of the others.
            QVERIFY(e.ListView1->columnWidth(i) >= fm.horizontalAdvance(kopf->text(i)));
            breiten << e.ListView1->columnWidth(i);
        }
        QVERIFY(breiten[2] > breiten[0]);
        // Code 0 with an empty message is the success case: the window supplies both the status
        // and the text itself.
        e.zeileHinzufuegen(QStringLiteral("PC-R101-01"), 0, QString());
        // The name has 32 characters, more than twice its header, so a column that followed its
        // contents would grow here. The code is passed as a signed number, so the status reads
        // "Fehler: -2147019886".
        e.zeileHinzufuegen(QStringLiteral("PC-R101-02-MIT-SEHR-LANGEM-NAMEN"), qint32(0x80071392),
                           QStringLiteral("Das Objekt ist bereits vorhanden."));
        QTreeWidgetItem* z0 = e.ListView1->topLevelItem(0);
        QCOMPARE(z0->text(1), QStringLiteral("o.k."));
        QCOMPARE(z0->text(2), QStringLiteral("Computerobjekt erfolgreich angelegt"));
        QTreeWidgetItem* z1 = e.ListView1->topLevelItem(1);
        QCOMPARE(z1->text(1), QStringLiteral("Fehler: ") + QString::number(qint32(0x80071392)));
        QCOMPARE(z1->text(2), QStringLiteral("Das Objekt ist bereits vorhanden."));
        QVERIFY(!z0->icon(0).isNull());
        // Icons have no comparison of their own, so the drawn pixels are compared: success and
        // error must look different.
        QVERIFY(z0->icon(0).pixmap(16).toImage() != z1->icon(0).pixmap(16).toImage());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(e.ListView1->columnWidth(i), breiten[i]);
    }

    // The sample line is what the login builder makes of the sample mask;
    // an edited mask is forgotten on reopening.
    void loginHilfe()
    {
        TestProgrammordner o;
        frmHilfeLoginnamen& h = Form<frmHilfeLoginnamen>();
        QCOMPARE(h.windowTitle(), QStringLiteral("Individuelle Loginnamen"));
        QCOMPARE(h.txtLogin->text(), QStringLiteral("[V3].[N*].[K*]-2022"));
        const QString erwartet =
            LoginnameTeil(QStringLiteral("Müller"), QStringLiteral("Lena"), QStringLiteral("7a"),
                          QStringLiteral("[V3].[N*].[K*]-2022"), QStringLiteral("14.03.2011"));
        // Pins the builder's result to a literal: [V3] takes "Len" from Lena, [N*] all of Müller,
        // [K*] the class 7a, and the rest of the mask stays as it is. Without this line the label
        // check would accept a builder and a window that are wrong in the same way.
        QCOMPARE(erwartet, QStringLiteral("Len.Müller.7a-2022"));
        QCOMPARE(h.lblErgebnis->text(), erwartet);
        h.txtLogin->setText(QStringLiteral("[N*]"));
        h.cmdZurueck->click();
        QCOMPARE(Form<frmHilfeLoginnamen>().txtLogin->text(), QStringLiteral("[V3].[N*].[K*]-2022"));
    }

    // Version lines as the server reports them.
    void ldapVersionen_data()
    {
        QTest::addColumn<QVariantList>("werte");
        QTest::addColumn<QString>("text");
        QTest::newRow("3 und 2") << QVariantList{3, 2} << "Version 3  Version 2  ";
        // The value may be a string as well as a number. Two blanks follow each version, the last
        // one included.
        QTest::newRow("nur 3") << QVariantList{QStringLiteral("3")} << "Version 3  ";
        QTest::newRow("keine") << QVariantList{} << "";
    }
    void ldapVersionen()
    {
        QFETCH(QVariantList, werte);
        QFETCH(QString, text);
        QCOMPARE(frmInfo::LdapVersionen(werte), text);
    }

    // Loaded on the embedded domain: every line filled from the system layer.
    void infoFenster()
    {
        TestDomaene d;
        // Set before the window loads, because the label is filled on loading.
        Modul.Programmversion = QStringLiteral("Version 2.4.1");
        frmInfo& i = Form<frmInfo>();
        QCOMPARE(i.windowTitle(), QStringLiteral("Info zu Kavrilon 2023"));
        QCOMPARE(i.lblVersion2->text(), QStringLiteral("Version 2.4.1"));
        QCOMPARE(i.lblDatum->text(), Modul.Versionsdatum);
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://rootDSE"));
        QCOMPARE(i.lblSitename->text(), frmInfo::LdapVersionen(rootDse.GetEx(QStringLiteral("supportedLDAPVersion"))));
        // The expected text above comes from the window's own formatter, so an empty list would
        // match there; this line rules that out.
        QVERIFY(i.lblSitename->text().startsWith(QStringLiteral("Version ")));
        const AdsSystemInfo info = AdsSystemInformation();
        QCOMPARE(i.lblDomaenenname->text(), info.DomainShortName.isEmpty() ? QStringLiteral("?") : info.DomainShortName);
        QCOMPARE(i.lblOS->text(), Betriebssystem());
        QCOMPARE(i.lblWMI->text(), QStringLiteral("WMI ist einsatzbereit!"));
        QVERIFY(i.lblADSI->text().startsWith(AdsBackendAktuell()->name()));
        // The waiting window must not remain loaded once the information window is filled.
        QVERIFY(!FormGeladen(QStringLiteral("frmGeduld")));
        i.cmdOK->click();
        QVERIFY(!FormGeladen(QStringLiteral("frmInfo")));
    }

    void sysInfoOhneProgramm()
    {
        TestDomaene d;
        const QStringList vorher = frmInfo::SysInfoProgramme;
        // Neither an absolute nor a relative path leads to a program, and the two failures
        // together give one message.
        frmInfo::SysInfoProgramme = {QStringLiteral("/gibt/es/nicht/sysinfo"), QStringLiteral("relativ/sysinfo")};
        Form<frmInfo>().cmdSysInfo->click();
        // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and the
        // static list would stay changed for later tests.
        frmInfo::SysInfoProgramme = vorher;
        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt[0].text, QStringLiteral("Systeminformationen sind momentan nicht verfügbar"));
        QCOMPARE(d.meldungen.gezeigt[0].stil, 0);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QString());
    }
};

QTEST_MAIN(TestKleineFenster)
#include "tst_kleinefenster.moc"
