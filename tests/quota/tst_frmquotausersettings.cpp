// The quota settings of one account on the embedded file servers: what the
// window shows of an entry (pictures, space used and left, the fields in
// German format), the option buttons, saving (the shown "1.000" as 1,000 MiB,
// no limit as -1, an empty limit as 0), a text that is no number, an account
// without an entry (never added) and cancelling.
#include "quota/frmQuotaUserSettings.h"
#include "core/quotaregeln.h"
#include "quotaschule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quotaschule;

namespace {

// Stands for "no limit" in both the limit and the warning column of the test data.
const double K = KeinQuotaLimit;

// Opens the window for a bare login on drive d:. The accounts and entries must be in the Schule
// beforehand, since fuellen() reads them once. The tests find the window visible afterwards
// although show() isn't called here.
frmQuotaUserSettings& oeffnen(const QString& login)
{
    frmQuotaUserSettings& f = Form<frmQuotaUserSettings>();
    f.fuellen(QStringLiteral("d:\\"), Schule::konto(login));
    return f;
}

// Names the pictures that are switched on, joined by commas. Two at once would give "grün,gelb"
// and fail the comparison, so it also proves that exactly one is shown. isVisibleTo() asks for the
// picture's state relative to the window, whether or not that is on the screen.
QString bild(frmQuotaUserSettings& f)
{
    QStringList l;
    if (f.picGruen->isVisibleTo(&f))
        l << QStringLiteral("grün");
    if (f.picGelb->isVisibleTo(&f))
        l << QStringLiteral("gelb");
    if (f.picRot->isVisibleTo(&f))
        l << QStringLiteral("rot");
    return l.join(u',');
}

bool entladen()
{
    // A window closed with deleteLater() lives on until its deferred delete is handled. No event
    // loop does that inside a test, so it is forced here before the register is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !FensterRegister::finden(QStringLiteral("frmQuotaUserSettings"));
}

} // namespace

// The tests follow one path: put an account into a Schule, open the window with oeffnen(), change
// fields or options, click a button, then compare the messages and the entry stored on the file
// server. Reading the entry back from there, not from the window, shows what was really saved.
class TestFrmQuotaUserSettings : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FensterRegister::alleEntladen(); }

    void fuellen_data()
    {
        QTest::addColumn<qint64>("belegt");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<QString>("verbraucht");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("ohneLimit");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("warnungText");
        // What is left is limit minus used, in MB and as a share of the limit: 1000 - 250 = 750,
        // which is 75,0 %.
        QTest::newRow("im Rahmen") << 250 * 1048576LL << 1000 * MiB << 800 * MiB << "grün" << "250 MB"
                                   << "750,0 MB = 75,0 %" << false << "1.000" << "800";
        QTest::newRow("über der Warnschwelle") << 900 * 1048576LL << 1000 * MiB << 800 * MiB << "gelb" << "900 MB"
                                               << "100,0 MB = 10,0 %" << false << "1.000" << "800";
        // Over the limit the rest turns negative instead of stopping at 0: 1000 - 1200 = -200, or
        // -20,0 %.
        QTest::newRow("über dem Limit") << 1200 * 1048576LL << 1000 * MiB << 800 * MiB << "rot" << "1.200 MB"
                                        << "-200,0 MB = -20,0 %" << false << "1.000" << "800";
        QTest::newRow("ohne Warnschwelle") << 10 * 1048576LL << 2500 * MiB << K << "grün" << "10 MB"
                                           << "2.490,0 MB = 99,6 %" << false << "2.500" << "";
        // The LL suffix matters here: 5000 * 1048576 is 5,242,880,000 and doesn't fit into a
        // 32-bit int. The space after "unbegrenzt!" is part of the expected text.
        QTest::newRow("unbegrenzt") << 5000 * 1048576LL << K << K << "grün" << "5.000 MB" << "unbegrenzt! " << true
                                    << "" << "";
    }
    void fuellen()
    {
        // QFETCH needs the very type given to addColumn(), so the used bytes are qint64 and the
        // limits double in both places.
        QFETCH(qint64, belegt);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        QFETCH(QString, bild);
        QFETCH(QString, verbraucht);
        QFETCH(QString, rest);
        QFETCH(bool, ohneLimit);
        QFETCH(QString, limitText);
        QFETCH(QString, warnungText);
        Schule s;
        s.schueler(QStringLiteral("mmeier"), belegt, limit, warnung);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Diskquotas für SCHULE\\mmeier"));
        QCOMPARE(f.lblLaufwerk->text(), QStringLiteral("d:\\"));
        QCOMPARE(f.lblUser->text(), QStringLiteral("SCHULE\\mmeier"));
        // The fetched variable hides the helper of the same name, so the helper is called with its
        // scope.
        QCOMPARE(::bild(f), bild);
        QCOMPARE(f.lblQuotaUsed->text(), verbraucht);
        QCOMPARE(f.lblQuotaRemaining->text(), rest);
        // Button 0 is "no limit" and button 1 "limited". The two text fields can be edited only
        // with button 1.
        QCOMPARE(f.optDiskUsage[0]->isChecked(), ohneLimit);
        QCOMPARE(f.optDiskUsage[1]->isChecked(), !ohneLimit);
        QCOMPARE(f.txtLimitDiskSpace->text(), limitText);
        QCOMPARE(f.txtWarningLevel->text(), warnungText);
        QCOMPARE(f.txtLimitDiskSpace->isEnabled(), !ohneLimit);
        QCOMPARE(f.txtWarningLevel->isEnabled(), !ohneLimit);
    }

    void optionen()
    {
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 0, 1000 * MiB, 800 * MiB);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        // Choosing "no limit" empties both fields as well as locking them. Going back to button 1
        // only has to unlock them.
        f.optDiskUsage[0]->click();
        QCOMPARE(f.txtLimitDiskSpace->text(), QString());
        QCOMPARE(f.txtWarningLevel->text(), QString());
        QVERIFY(!f.txtLimitDiskSpace->isEnabled());
        QVERIFY(!f.txtWarningLevel->isEnabled());
        f.optDiskUsage[1]->click();
        QVERIFY(f.txtLimitDiskSpace->isEnabled());
        QVERIFY(f.txtWarningLevel->isEnabled());
    }

    void speichern_data()
    {
        QTest::addColumn<bool>("ohneLimit");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("warnungText");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("warnung");
        // Written out in bytes on purpose: 1000 * 1048576 and 800 * 1048576. If the dot were read
        // as a decimal point, "1.000" would be saved as 1,048,576 bytes.
        QTest::newRow("wie gezeigt") << false << "1.000" << "800" << 1048576000.0 << 838860800.0;
        // Dot and comma in one number: 1000.5 MiB. A warning level above the limit is accepted and
        // stored as entered.
        QTest::newRow("mit Nachkomma") << false << "1.000,5" << "2.000" << 1000.5 * MiB << 2000 * MiB;
        QTest::newRow("ohne Limit") << true << "" << "" << K << K;
        // An empty limit and an empty warning level differ: the first is saved as 0, the second
        // (next row) as none. A single space counts as empty.
        QTest::newRow("leeres Limit") << false << "" << "100" << 0.0 << 100 * MiB;
        QTest::newRow("leere Warnschwelle") << false << "500" << " " << 500 * MiB << K;
    }
    void speichern()
    {
        QFETCH(bool, ohneLimit);
        QFETCH(QString, limitText);
        QFETCH(QString, warnungText);
        QFETCH(double, limit);
        QFETCH(double, warnung);
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 0, 1000 * MiB, 800 * MiB);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        // Saving what the window shows writes what the entry holds.
        QCOMPARE(f.txtLimitDiskSpace->text(), QStringLiteral("1.000"));
        // The option comes first, because "no limit" empties and locks the fields. In that case no
        // text is entered.
        f.optDiskUsage[ohneLimit ? 0 : 1]->click();
        if (!ohneLimit) {
            f.txtLimitDiskSpace->setText(limitText);
            f.txtWarningLevel->setText(warnungText);
        }
        f.cmdOK->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Diskquota für User SCHULE\\mmeier erfolgreich gesetzt!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Information));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QString());
        // The window works with "d:\", while the file server is asked for "D:"; both mean the same
        // volume.
        const auto e = s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto(QStringLiteral("mmeier")));
        QVERIFY(e);
        QCOMPARE(e->limit, limit);
        QCOMPARE(e->warnung, warnung);
        QVERIFY(entladen());
    }

    // Nothing is edited here, so the formatted texts must survive the way back into numbers. At
    // 12000 MiB the value is also beyond 32 bits (12,582,912,000 bytes).
    void unveraendertGespeichert()
    {
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 0, 12000 * MiB, 10000 * MiB);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        QCOMPARE(f.txtLimitDiskSpace->text(), QStringLiteral("12.000"));
        f.cmdOK->click();
        const auto e = s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto(QStringLiteral("mmeier")));
        QCOMPARE(e->limit, 12000 * MiB);
        QCOMPARE(e->warnung, 10000 * MiB);
    }

    void keineZahl()
    {
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 0, 1000 * MiB, 800 * MiB);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        f.txtLimitDiskSpace->setText(QStringLiteral("zwei GB"));
        f.cmdOK->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral(
                                "Fehler beim Setzen der Speicherbegrenzung für User SCHULE\\mmeier aufgetreten!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::Critical));
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler!"));
        // The text is rejected before anything is written: the entry keeps its old limit.
        QCOMPARE(s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto(QStringLiteral("mmeier")))->limit,
                 1000 * MiB);
        // The window closes after a failed save too, just as after a successful one.
        QVERIFY(entladen());
    }

    void ohneEintragNieAngelegt()
    {
        Schule s;
        // Without limit and warning arguments the account is created but gets no quota entry.
        s.schueler(QStringLiteral("lkrause"), 0);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("lkrause"));
        // The window opens even so; saving fails and adds nothing.
        QVERIFY(f.isVisible());
        QCOMPARE(f.lblUser->text(), QStringLiteral("SCHULE\\lkrause"));
        f.txtLimitDiskSpace->setText(QStringLiteral("500"));
        f.cmdOK->click();
        QCOMPARE(s.texte(), QStringList{QStringLiteral(
                                "Fehler beim Setzen der Speicherbegrenzung für User SCHULE\\lkrause aufgetreten!")});
        QVERIFY(!s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto(QStringLiteral("lkrause"))));
        // The list of the volume is checked as well, so an entry added under some other name would
        // also be noticed.
        QVERIFY(s.fs->quotaEintraege(DC01, QStringLiteral("D:")).isEmpty());
    }

    void abbrechen()
    {
        Schule s;
        s.schueler(QStringLiteral("mmeier"), 0, 1000 * MiB, 800 * MiB);
        frmQuotaUserSettings& f = oeffnen(QStringLiteral("mmeier"));
        // A pending change is needed here; otherwise cancelling and saving would leave the same
        // entry behind.
        f.optDiskUsage[0]->click();
        f.cmdCancel->click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(s.fs->quotaEintrag(DC01, QStringLiteral("D:"), Schule::konto(QStringLiteral("mmeier")))->limit,
                 1000 * MiB);
        QVERIFY(entladen());
    }
};

// Each of the two test files has its own main() and so becomes a program of its own.
QTEST_MAIN(TestFrmQuotaUserSettings)
#include "tst_frmquotausersettings.moc"
