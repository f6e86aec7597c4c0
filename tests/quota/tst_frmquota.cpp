// The disk-quota window of a volume on the embedded file servers: the server
// list and its preselection, reading a volume's defaults, writing every
// combination of the two boxes locally and remotely and reading it back, the
// refusals (a text that is no number, an old remote system, a drive text
// that is no drive), the wait window's timer, the entries button and the
// saved window state.
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "core/quotaregeln.h"
#include "quota/frmQuota.h"
#include "quota/frmQuotaEntries.h"
#include "quotaschule.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace quotaschule;

namespace {

QStringList eintraege(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

void waehlen(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

// The window on server and drive.
frmQuota& oeffnen(const QString& server, const QString& laufwerk)
{
    frmQuota& f = Form<frmQuota>();
    waehlen(f.cmbRechner, server);
    waehlen(f.cmbLaufwerke, laufwerk);
    return f;
}

QuotaEinstellungen einstellungen(int status, double limit, double warnung, bool logLimit = false,
                                 bool logWarnung = false)
{
    QuotaEinstellungen e;
    e.status = status;
    e.standardLimit = limit;
    e.standardWarnung = warnung;
    e.limitProtokollieren = logLimit;
    e.warnungProtokollieren = logWarnung;
    return e;
}

QList<bool> sichtbar(const frmQuota& f)
{
    return {f.picGruen->isVisibleTo(&const_cast<frmQuota&>(f)), f.picGelb->isVisibleTo(&const_cast<frmQuota&>(f)),
            f.picRot->isVisibleTo(&const_cast<frmQuota&>(f))};
}

} // namespace

class TestFrmQuota : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void eingetragen()
    {
        Schule s;
        for (const char* n : {"frmQuota", "frmQuotaEntries", "frmQuotaUserSettings"})
            QVERIFY2(FensterartBekannt(QString::fromLatin1(n)), n);
        QVERIFY(FensterZeigen(QStringLiteral("frmQuota")));
        frmQuota& f = Form<frmQuota>();
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Speicherplatzkontingente auf NTFS-Volumes"));
    }

    void serverliste_data()
    {
        QTest::addColumn<QString>("domaenencontroller");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("DC01") << "DC01" << "DC01";
        QTest::newRow("FS01") << "FS01" << "FS01";
        QTest::newRow("fehlt: der letzte") << "FS99" << "AB02";
        QTest::newRow("andere Schreibung: der letzte") << "dc01" << "AB02";
        QTest::newRow("leer: der letzte") << "" << "AB02";
    }
    void serverliste()
    {
        QFETCH(QString, domaenencontroller);
        QFETCH(QString, gewaehlt);
        Schule s;
        s.server(QStringLiteral("AB02"), QStringLiteral("Windows Server 2016 Standard"), QStringLiteral("10.0 (14393)"));
        GELINGT(s.fs->rechnerAnlegen(QStringLiteral("AB02X"), Rechnerart::Server, {QStringLiteral("C")}));
        Modul.Domaenencontroller = domaenencontroller;
        frmQuota& f = Form<frmQuota>();
        QCOMPARE(eintraege(f.cmbRechner), (QStringList{"DC01", "FS01", "AB02"}));
        QCOMPARE(f.cmbRechner->currentText(), gewaehlt);
        QCOMPARE(eintraege(f.cmbLaufwerke), (QStringList{"C:", "D:"}));
        QCOMPARE(f.cmbLaufwerke->currentText(), QStringLiteral("C:"));
        // The first drive's settings are shown.
        QCOMPARE(f.lblComputer->text(), gewaehlt);
        QCOMPARE(f.lblDrive->text(), QStringLiteral("C:"));
        QCOMPARE(f.lblStatus->text(), QStringLiteral("Status: Kontingente DEAKTIVIERT!"));
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.Timer1->interval(), 2000);
    }

    void serverWechsel()
    {
        Schule s;
        GELINGT(s.fs->rechnerAnlegen(QStringLiteral("FS02"), Rechnerart::Server,
                                     {QStringLiteral("C"), QStringLiteral("E")}));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS02"));
        QVERIFY(s.fs->quotaEinstellungenSetzen(QStringLiteral("FS02"), QStringLiteral("C:"),
                                               einstellungen(2, 100 * MiB, 80 * MiB))
                    .ok());
        frmQuota& f = Form<frmQuota>();
        waehlen(f.cmbRechner, QStringLiteral("FS02"));
        QCOMPARE(eintraege(f.cmbLaufwerke), (QStringList{"C:", "E:"}));
        QCOMPARE(f.lblComputer->text(), QStringLiteral("FS02"));
        QCOMPARE(f.lblStatus->text(), QStringLiteral("Status: Kontingente AKTIV!"));
        QCOMPARE(f.txtQuotaLimit->text(), QStringLiteral("100,0"));
        // A server that does not answer leaves no drives and the settings as they were.
        GELINGT(s.fs->rechnerOnlineSetzen(QStringLiteral("FS02"), false));
        waehlen(f.cmbRechner, QStringLiteral("DC01"));
        waehlen(f.cmbRechner, QStringLiteral("FS02"));
        QCOMPARE(f.cmbLaufwerke->count(), 0);
        QCOMPARE(f.lblComputer->text(), QStringLiteral("DC01"));
    }

    void lesen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        QTest::addColumn<bool>("aktivieren");
        QTest::addColumn<bool>("verweigern");
        QTest::addColumn<QList<bool>>("bilder");
        QTest::addColumn<QString>("statustext");
        QTest::addColumn<bool>("ohneLimit");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("warnungText");
        const QString aktiv = QStringLiteral("Status: Kontingente AKTIV!");
        const QString aus = QStringLiteral("Status: Kontingente DEAKTIVIERT!");
        QTest::newRow("erzwungen") << 2 << 500 * MiB << 450 * MiB << true << true << QList<bool>{true, false, false}
                                   << aktiv << false << "500,0" << "450,0";
        QTest::newRow("nur überwacht") << 1 << 2500.5 * MiB << 2000 * MiB << true << false
                                       << QList<bool>{false, true, false} << aktiv << false << "2500,5" << "2000,0";
        QTest::newRow("ausgeschaltet") << 0 << 100 * MiB << 0.0 << false << false << QList<bool>{false, false, true}
                                       << aus << false << "100,0" << "0,0";
        QTest::newRow("ohne Limit, lokal geschrieben") << 2 << KeinQuotaLimit << KeinQuotaLimit << true << true
                                                       << QList<bool>{true, false, false} << aktiv << true << ""
                                                       << "";
        QTest::newRow("ohne Limit, fern geschrieben") << 1 << QuotaUnbegrenztFern << QuotaUnbegrenztFern << true
                                                      << false << QList<bool>{false, true, false} << aktiv << true
                                                      << "" << "";
        QTest::newRow("Limit ohne Warnschwelle") << 2 << 300 * MiB << KeinQuotaLimit << true << true
                                                 << QList<bool>{true, false, false} << aktiv << false << "300,0"
                                                 << "";
    }
    void lesen()
    {
        QFETCH(int, status);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        QFETCH(bool, aktivieren);
        QFETCH(bool, verweigern);
        QFETCH(QList<bool>, bilder);
        QFETCH(QString, statustext);
        QFETCH(bool, ohneLimit);
        QFETCH(QString, limitText);
        QFETCH(QString, warnungText);
        Schule s;
        QVERIFY(s.fs->quotaEinstellungenSetzen(FS01, QStringLiteral("D:"),
                                               einstellungen(status, limit, warnung, true, false))
                    .ok());
        frmQuota& f = oeffnen(FS01, QStringLiteral("D:"));
        QCOMPARE(f.lblComputer->text(), FS01);
        QCOMPARE(f.lblDrive->text(), QStringLiteral("D:"));
        QCOMPARE(f.chkAktivieren->isChecked(), aktivieren);
        QCOMPARE(f.chkVerweigern->isChecked(), verweigern);
        QCOMPARE(sichtbar(f), bilder);
        QCOMPARE(f.lblStatus->text(), statustext);
        QCOMPARE(f.optBeschraenkenNein->isChecked(), ohneLimit);
        QCOMPARE(f.optBeschraenken->isChecked(), !ohneLimit);
        QCOMPARE(f.txtQuotaLimit->isEnabled(), !ohneLimit);
        QCOMPARE(f.txtQuotaThreshold->isEnabled(), !ohneLimit);
        QCOMPARE(f.txtQuotaLimit->text(), limitText);
        QCOMPARE(f.txtQuotaThreshold->text(), warnungText);
        QVERIFY(f.chkLogQuotaLimits->isChecked());
        QVERIFY(!f.chkLogQuotaThreshold->isChecked());
    }

    void beschraenkenSchaltetFelder()
    {
        Schule s;
        frmQuota& f = oeffnen(DC01, QStringLiteral("D:"));
        QVERIFY(f.optBeschraenkenNein->isChecked());
        QVERIFY(!f.txtQuotaLimit->isEnabled());
        f.optBeschraenken->click();
        QVERIFY(f.txtQuotaLimit->isEnabled());
        QVERIFY(f.txtQuotaThreshold->isEnabled());
        f.optBeschraenkenNein->click();
        QVERIFY(!f.txtQuotaLimit->isEnabled());
        QVERIFY(!f.txtQuotaThreshold->isEnabled());
    }

    void schreiben_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("aktivieren");
        QTest::addColumn<bool>("verweigern");
        QTest::addColumn<bool>("ohneLimit");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("warnungText");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        const double K = KeinQuotaLimit;
        const double F = QuotaUnbegrenztFern;
        for (const QString& server : {DC01, FS01}) {
            const bool lokal = server == DC01;
            const QByteArray v = lokal ? "lokal " : "fern ";
            QTest::newRow(v + "beide Haken") << server << true << true << false << "500" << "450" << 2
                                             << 524288000.0 << 471859200.0;
            QTest::newRow(v + "nur aktivieren") << server << true << false << false << "1.000" << "800,5" << 1
                                                << 1000 * MiB << 800.5 * MiB;
            QTest::newRow(v + "keiner") << server << false << false << false << "100,0" << "90,0" << 0 << 100 * MiB
                                        << 90 * MiB;
            QTest::newRow(v + "nur verweigern") << server << false << true << false << "100" << "90" << 0
                                                << 100 * MiB << 90 * MiB;
            QTest::newRow(v + "ohne Limit") << server << true << true << true << "" << "" << 2 << (lokal ? K : F)
                                            << (lokal ? K : F);
            QTest::newRow(v + "leere Felder") << server << true << false << false << "" << " " << 1 << 0.0 << 0.0;
        }
    }
    void schreiben()
    {
        QFETCH(QString, server);
        QFETCH(bool, aktivieren);
        QFETCH(bool, verweigern);
        QFETCH(bool, ohneLimit);
        QFETCH(QString, limitText);
        QFETCH(QString, warnungText);
        QFETCH(int, status);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        Schule s;
        frmQuota& f = oeffnen(server, QStringLiteral("D:"));
        f.chkAktivieren->setChecked(aktivieren);
        f.chkVerweigern->setChecked(verweigern);
        (ohneLimit ? f.optBeschraenkenNein : f.optBeschraenken)->click();
        f.txtQuotaLimit->setText(limitText);
        f.txtQuotaThreshold->setText(warnungText);
        f.chkLogQuotaLimits->setChecked(true);
        f.chkLogQuotaThreshold->setChecked(false);
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();

        const QString art = server == DC01 ? QStringLiteral("Lokale") : QStringLiteral("Remote");
        QCOMPARE(s.texte(), QStringList{art + QStringLiteral(" Diskquota-Einstellungen auf ") + server +
                                        QStringLiteral(" für Partition D:\\ erfolgreich gesetzt!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::OK));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QString());
        const QuotaEinstellungen e = s.volume(server);
        QCOMPARE(e.status, status);
        QCOMPARE(e.standardLimit, limit);
        QCOMPARE(e.standardWarnung, warnung);
        QVERIFY(e.limitProtokollieren);
        QVERIFY(!e.warnungProtokollieren);
        // The other drive stays as it was.
        QCOMPARE(s.volume(server, QStringLiteral("C:")).status, 0);

        // The window reads the volume again: what it shows is what was written.
        QCOMPARE(f.chkAktivieren->isChecked(), status > 0);
        QCOMPARE(f.chkVerweigern->isChecked(), status == 2);
        QCOMPARE(f.optBeschraenkenNein->isChecked(), ohneLimit);
        QCOMPARE(f.txtQuotaLimit->isEnabled(), !ohneLimit);
        if (!ohneLimit)
            QCOMPARE(*QuotaZahlLesen(f.txtQuotaLimit->text()) * MiB, limit);
        else
            QCOMPARE(f.txtQuotaLimit->text(), QString());
    }

    void keineZahl()
    {
        Schule s;
        QVERIFY(s.fs->quotaEinstellungenSetzen(DC01, QStringLiteral("D:"), einstellungen(1, 200 * MiB, 100 * MiB)).ok());
        frmQuota& f = oeffnen(DC01, QStringLiteral("D:"));
        f.chkVerweigern->setChecked(true);
        f.txtQuotaLimit->setText(QStringLiteral("viel"));
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Typen unverträglich")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler aufgetreten"));
        const QuotaEinstellungen e = s.volume(DC01);
        QCOMPARE(e.status, 1);
        QCOMPARE(e.standardLimit, 200 * MiB);
        // The settings are not read again after a failure.
        QCOMPARE(f.txtQuotaLimit->text(), QStringLiteral("viel"));
    }

    void alterServer()
    {
        Schule s;
        s.server(QStringLiteral("ALT01"), QStringLiteral("Windows 2000 Server"), QStringLiteral("5.0.2195"));
        QVERIFY(s.fs->quotaEinstellungenSetzen(QStringLiteral("ALT01"), QStringLiteral("D:"),
                                               einstellungen(0, 10 * MiB, 5 * MiB))
                    .ok());
        frmQuota& f = oeffnen(QStringLiteral("ALT01"), QStringLiteral("D:"));
        f.chkAktivieren->setChecked(true);
        f.chkVerweigern->setChecked(true);
        f.txtQuotaLimit->setText(QStringLiteral("500"));
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        QCOMPARE(s.meldungen.gezeigt[0].text,
                 QStringLiteral("Speicherkontingente können erst ab Windows 2003 bzw. XP auf einem Remotesystem "
                                "gesetzt werden!\r\n\r\nBitte aktivieren Sie die Diskquotas lokal auf ALT01"));
        QCOMPARE(s.meldungen.gezeigt[0].stil, int(MB::Critical));
        QCOMPARE(s.meldungen.gezeigt[0].titel,
                 QStringLiteral("Rechner: ALT01 - Betriebssystem: Windows 2000 Server"));
        QCOMPARE(s.meldungen.gezeigt[1].text, QStringLiteral("Abbruch!"));
        QCOMPARE(s.meldungen.gezeigt[1].stil, int(MB::OK));
        QCOMPARE(s.meldungen.gezeigt[1].titel, QStringLiteral("5.0.2195"));
        const QuotaEinstellungen e = s.volume(QStringLiteral("ALT01"));
        QCOMPARE(e.status, 0);
        QCOMPARE(e.standardLimit, 10 * MiB);
    }

    void fernOhneRechnerkonto()
    {
        Schule s;
        // A server of the sites without a computer object: its system cannot be checked.
        GELINGT(s.fs->rechnerAnlegen(QStringLiteral("FS03"), Rechnerart::Server, {QStringLiteral("D")}));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS03"));
        frmQuota& f = oeffnen(QStringLiteral("FS03"), QStringLiteral("D:"));
        f.chkAktivieren->setChecked(true);
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler aufgetreten"));
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        QCOMPARE(s.volume(QStringLiteral("FS03")).status, 0);
    }

    void namensschreibungZaehlt()
    {
        Schule s;
        // The program runs on "fs01": the listed "FS01" is another name, written remotely.
        s.fs->lokalerRechnerSetzen(QStringLiteral("fs01"));
        frmQuota& f = oeffnen(FS01, QStringLiteral("D:"));
        f.chkAktivieren->setChecked(true);
        f.optBeschraenkenNein->click();
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral(
                                "Remote Diskquota-Einstellungen auf FS01 für Partition D:\\ erfolgreich gesetzt!")});
        QCOMPARE(s.volume(FS01).standardLimit, QuotaUnbegrenztFern);
    }

    void laufwerkstextGeprueft_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("laufwerk");
        QTest::newRow("lokal, Abfragetext") << DC01 << "D:' OR VolumePath LIKE '%";
        QTest::newRow("fern, Abfragetext") << FS01 << "D:' OR VolumePath LIKE '%";
        QTest::newRow("fern, Pfad") << FS01 << "D:\\Homes";
        QTest::newRow("fern, ohne Doppelpunkt") << FS01 << "D";
    }
    void laufwerkstextGeprueft()
    {
        QFETCH(QString, server);
        QFETCH(QString, laufwerk);
        Schule s;
        frmQuota& f = oeffnen(server, QStringLiteral("D:"));
        f.cmbLaufwerke->addItem(laufwerk);
        waehlen(f.cmbLaufwerke, laufwerk);
        // Nothing is read for a text that names no drive.
        QCOMPARE(f.lblStatus->text(), QStringLiteral("Lese Einstellungen ein ..."));
        f.chkAktivieren->setChecked(true);
        f.chkVerweigern->setChecked(true);
        f.optBeschraenken->click();
        f.txtQuotaLimit->setText(QStringLiteral("500"));
        s.meldungen.gezeigt.clear();
        f.cmdSetNewDefaults->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Ungültiges Laufwerk: \"") + laufwerk + u'"'});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        for (const QString& l : {QStringLiteral("C:"), QStringLiteral("D:")}) {
            QCOMPARE(s.volume(server, l).status, 0);
            QCOMPARE(s.volume(server, l).standardLimit, KeinQuotaLimit);
        }
    }

    void zeitgeber_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        QTest::newRow("1 -> 11") << 100 << 1 << 11;
        QTest::newRow("90 -> 100") << 100 << 90 << 100;
        QTest::newRow("100 -> 0") << 100 << 100 << 0;
        QTest::newRow("95 -> 0 statt über das Ende") << 100 << 95 << 0;
        QTest::newRow("kleines Maximum") << 30 << 25 << 0;
    }
    void zeitgeber()
    {
        QFETCH(int, maximum);
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        Schule s;
        frmQuota& f = Form<frmQuota>();
        frmGeduld& g = Form<frmGeduld>();
        g.ProgressBar1->setRange(0, maximum);
        g.ProgressBar1->setValue(vorher);
        f.Timer1_Timer();
        QCOMPARE(g.ProgressBar1->value(), nachher);
        // The bar moves whether or not the wait window is shown: unloaded, it is loaded unseen.
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.Timer1_Timer();
        QVERIFY(FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!Form<frmGeduld>().isVisible());
    }

    void eintraegeOeffnen()
    {
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 1048576, 500 * MiB, 400 * MiB);
        frmQuota& f = oeffnen(FS01, QStringLiteral("D:"));
        f.cmdQuotEntries->click();
        frmQuotaEntries* liste = qobject_cast<frmQuotaEntries*>(FensterRegister::finden(QStringLiteral("frmQuotaEntries")));
        QVERIFY(liste);
        QVERIFY(liste->isVisible());
        // Only the drive letter is taken over: the list shows the computer the program runs on.
        QCOMPARE(liste->volumeWurzel(), QStringLiteral("d:\\"));
        QCOMPARE(liste->lv1->topLevelItemCount(), 1);
        QVERIFY(s.meldungen.gezeigt.isEmpty());

        // A drive the local computer lacks.
        GELINGT(s.fs->rechnerAnlegen(QStringLiteral("FS02"), Rechnerart::Server, {QStringLiteral("E")}));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS02"));
        FensterRegister::entladen(&f);
        frmQuota& g = oeffnen(QStringLiteral("FS02"), QStringLiteral("E:"));
        g.cmdQuotEntries->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Gerät nicht verfügbar")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("68"));
        QCOMPARE(liste->volumeWurzel(), QStringLiteral("d:\\"));
    }

    void zustandGespeichert()
    {
        Schule s;
        frmQuota& f = oeffnen(FS01, QStringLiteral("D:"));
        f.txtQuotaLimit->setText(QStringLiteral("123"));
        f.chkAktivieren->setChecked(true);
        f.cmdZurueck->click();
        QVERIFY(QFile::exists(s.ordner.datei(QStringLiteral("Config/Forms/frmQuota.dat"))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmQuota")));

        // Meanwhile the volume changed: the window comes back on server and drive, showing what the volume holds.
        QVERIFY(s.fs->quotaEinstellungenSetzen(FS01, QStringLiteral("D:"), einstellungen(1, 700 * MiB, 600 * MiB)).ok());
        frmQuota& g = Form<frmQuota>();
        QCOMPARE(g.cmbRechner->currentText(), FS01);
        QCOMPARE(g.cmbLaufwerke->currentText(), QStringLiteral("D:"));
        QCOMPARE(g.lblComputer->text(), FS01);
        QCOMPARE(g.txtQuotaLimit->text(), QStringLiteral("700,0"));
        QVERIFY(g.chkAktivieren->isChecked());
        QVERIFY(!g.chkVerweigern->isChecked());
    }
};

QTEST_MAIN(TestFrmQuota)
#include "tst_frmquota.moc"
