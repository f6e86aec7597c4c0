// The bulk disk-quota window on the embedded domain and its file server: the
// drives of this computer, 20 and 15 MB for a new and an existing entry in
// bytes, an unknown login (one error and its message), the box unticked,
// limits that are no whole number refused before the run, the window state.
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Diskquota.h"
#include "quota/quota.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace sammelumgebung;

namespace {

// Checks that the bulk disk-quota window writes its limits as bytes to the quota entries on drive
// D: of DC01, and which messages it shows. Most tests go through the same helpers: einstellen
// fills the fields, laufen hands over the logins, queues the answers to the message boxes and
// presses start, and eintrag reads the result back from the server. A domain with the users anna
// and ben is built for each test. The queued answers must match the boxes a run opens, in their
// order.
constexpr double Mega = 1024.0 * 1024.0;

QString summe(int user, const QString& wurzel, int limit, int warnung, int fehler)
{
    return QStringLiteral(
               "68|Sammeländerung durchgeführt|%1 Diskquotas auf %2 mit %3 MB Kontingent und %4 MB "
               "Warnschwelle angelegt\r\n%5 Fehler aufgetreten\r\nSoll ich die Sammeländerung schließen?")
        .arg(user)
        .arg(wurzel)
        .arg(limit)
        .arg(warnung)
        .arg(fehler);
}

} // namespace

class TstSammelDiskquota : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    // Hold the logins as userAnlegen returns them, which are the names the accounts really have;
    // the tests must use these and not the plain names.
    QString m_anna, m_ben;

    frmSammel_Diskquota& fenster()
    {
        auto& f = *static_cast<frmSammel_Diskquota*>(FensterHolen(QStringLiteral("frmSammel_Diskquota")));
        f.zeigen();
        return f;
    }
    // Asks for the account with its domain in front. An empty optional means there is no entry,
    // which the tests use to show that nothing was written.
    std::optional<QuotaEintrag> eintrag(const QString& login)
    {
        return m_u->fs().quotaEintrag(QStringLiteral("DC01"), QStringLiteral("D:"),
                                      Modul.Domaene + u'\\' + login);
    }
    // The answers are queued before the click because the boxes appear while the click is being
    // handled. Returns the texts of the messages shown, in order.
    QStringList laufen(frmSammel_Diskquota& f, const QStringList& logins, const QList<int>& antworten)
    {
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        m_u->meldungen().antworten = antworten;
        f.cmdStart->click();
        return m_u->meldungen().abholen();
    }
    // Passes both texts on as they are, so that a test can also enter something that is not a
    // number.
    static void einstellen(frmSammel_Diskquota& f, const QString& limit, const QString& warnung)
    {
        f.chkDiskquota->setChecked(true);
        f.Drive1->setCurrentIndex(f.Drive1->findText(QStringLiteral("D:"), Qt::MatchStartsWith));
        f.txtKontingent->setText(limit);
        f.txtWarnschwelle->setText(warnung);
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
        QuotaFensterEintragen();
    }
    void init()
    {
        m_u = std::make_unique<Umgebung>(false);
        const QString k = m_u->ouAnlegen(QStringLiteral("7a"));
        m_anna = m_u->userAnlegen(QStringLiteral("anna"), k);
        m_ben = m_u->userAnlegen(QStringLiteral("ben"), k);
    }
    void cleanup() { m_u.reset(); }

    // Design state: unticked, fields disabled with 20 and 15; the drives of
    // this computer; the tick enables the fields; the defaults window opens.
    void entwurf()
    {
        auto& f = fenster();
        QVERIFY(!f.chkDiskquota->isChecked());
        QVERIFY(!f.txtKontingent->isEnabled());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("20"));
        QCOMPARE(f.txtWarnschwelle->text(), QStringLiteral("15"));
        QStringList laufwerke;
        // Cuts each entry to its drive letter and colon, so that text after it does not affect the
        // comparison.
        for (int i = 0; i < f.Drive1->count(); ++i)
            laufwerke << f.Drive1->itemText(i).left(2);
        QCOMPARE(laufwerke, (QStringList{QStringLiteral("C:"), QStringLiteral("D:")}));
        f.chkDiskquota->click();
        QVERIFY(f.txtKontingent->isEnabled() && f.txtWarnschwelle->isEnabled());
        // The second click takes the tick away again: the number fields are disabled once more,
        // but the drive list stays usable.
        f.chkDiskquota->click();
        QVERIFY(!f.txtWarnschwelle->isEnabled());
        QVERIFY(f.Drive1->isEnabled());
        f.cmdDiskquota->click();
        QVERIFY(FormGeladen(QStringLiteral("frmQuota")));
    }

    // A new and an existing entry get 20 and 15 MB in bytes, no error; an
    // unknown login counts once with the message; the neighbours are set.
    void setzen()
    {
        QVERIFY(m_u->fs()
                    .quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("D:"),
                                         Modul.Domaene + u'\\' + m_ben)
                    .ok());
        // ben starts with 500 and 400 MB and anna without an entry, so a single run covers both
        // changing and creating one.
        QVERIFY(m_u->fs()
                    .quotaEintragSetzen(QStringLiteral("DC01"), QStringLiteral("D:"),
                                        Modul.Domaene + u'\\' + m_ben, 500 * Mega, 400 * Mega)
                    .ok());
        auto& f = fenster();
        // The leading blank in the second value is intended: it must still be read as 15.
        einstellen(f, QStringLiteral("20"), QStringLiteral(" 15"));
        // The answer No keeps the window open, and f is used again for the second run below.
        QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortNo}),
                 QStringList{summe(2, QStringLiteral("D:\\"), 20, 15, 0)});
        for (const QString& l : {m_anna, m_ben}) {
            const auto e = eintrag(l);
            QVERIFY2(e, qPrintable(l));
            // The window takes MB and the entry holds bytes: 20 becomes 20971520 and 15 becomes
            // 15728640.
            QCOMPARE(e->limit, 20 * 1024.0 * 1024.0);
            QCOMPARE(e->warnung, 15 * 1024.0 * 1024.0);
        }
        QVERIFY(!Modul.UserAuswahlNeu);
        QCOMPARE(f.PB1->value(), 0);
        // The label keeps the last login handled. ben is the second of two and appears with 1, in
        // line with counting from 0.
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("1. ") + m_ben);

        const QString fremd = QStringLiteral("gibtsnicht");
        einstellen(f, QStringLiteral("30"), QStringLiteral("25"));
        // Two of the four logins are unknown. Each brings up its own error box, which takes one
        // OK, and the last answer is for the closing question.
        const QStringList m = laufen(f, {m_anna, fremd, QStringLiteral("a\\b"), m_ben},
                                     {MB::AntwortOK, MB::AntwortOK, MB::AntwortNo});
        const QString fehler = QStringLiteral("0|%1|%2")
                                   .arg(VBFehler::KontoUnbekannt)
                                   .arg(VBFehlertext(VBFehler::KontoUnbekannt));
        // The closing message counts all four logins handed over, with the two failed ones among
        // them.
        QCOMPARE(m, (QStringList{fehler, fehler, summe(4, QStringLiteral("D:\\"), 30, 25, 2)}));
        // ben comes after both failures, so his new limit shows that an error does not end the
        // run.
        QCOMPARE(eintrag(m_ben)->limit, 30 * Mega);
        QCOMPARE(eintrag(m_anna)->warnung, 25 * Mega);
        QVERIFY(!eintrag(fremd));
    }

    // Unticked: nothing changes, the flag goes down, the summary says so; Yes closes.
    void ohneHaken()
    {
        auto& f = fenster();
        f.chkDiskquota->setChecked(false);
        // The answer Yes closes the window, so f must not be used after this call.
        QCOMPARE(laufen(f, {m_anna}, {MB::AntwortYes}),
                 QStringList{
                     QStringLiteral("68|Sammeländerung durchgeführt|Speicherplatz nicht eingeschränkt: keine "
                                    "Diskquotas geändert\r\nSoll ich die Sammeländerung schließen?")});
        QVERIFY(!eintrag(m_anna));
        QVERIFY(!Modul.UserAuswahlNeu);
        QVERIFY(!FormGeladen(QStringLiteral("frmSammel_Diskquota")));
    }

    void keineZahl_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("warnung");
        // The bad value is in the limit in some rows and in the warning in another, so both fields
        // are checked. 3000000000 consists of digits only but is larger than a signed 32-bit
        // number can hold (2147483647).
        QTest::newRow("leer") << QString() << QStringLiteral("15");
        QTest::newRow("buchstaben") << QStringLiteral("20") << QStringLiteral("viel");
        QTest::newRow("komma") << QStringLiteral("20,5") << QStringLiteral("15");
        QTest::newRow("negativ") << QStringLiteral("-1") << QStringLiteral("15");
        QTest::newRow("zu gross") << QStringLiteral("3000000000") << QStringLiteral("15");
    }
    // Anything but a whole number is refused before any entry is touched.
    void keineZahl()
    {
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        auto& f = fenster();
        einstellen(f, limit, warnung);
        // One queued answer is enough: the refusal is the only message, and no closing question
        // follows.
        QCOMPARE(laufen(f, {m_anna}, {MB::AntwortOK}),
                 QStringList{QStringLiteral("48|Falsche Eingabe|Bitte für Speicher-Kontingent und "
                                            "Speicher-Warnschwelle ganze Zahlen (MB) eingeben!")});
        QVERIFY(!eintrag(m_anna));
    }

    // The empty list: the message and the chooser.
    void leereListe()
    {
        auto& f = fenster();
        QCOMPARE(laufen(f, {}, {}), QStringList{QStringLiteral("0||Keine User in Auswahl!")});
        QVERIFY(FormGeladen(QStringLiteral("frmUserAuswahlSammel")));
    }

    // The tick, the drive and both values come back with the window state.
    void zustand()
    {
        auto& f = fenster();
        // 100 and 90 differ from the design values 20 and 15, so finding them again proves that
        // they were restored.
        einstellen(f, QStringLiteral("100"), QStringLiteral("90"));
        FensterRegister::entladen(&f);
        // From here on f is no longer used; the checks run on the window that fenster fetches
        // anew.
        FensterRegister::alleEntladen();
        auto& g = fenster();
        QVERIFY(g.chkDiskquota->isChecked());
        QVERIFY(g.txtKontingent->isEnabled());
        QCOMPARE(g.txtKontingent->text(), QStringLiteral("100"));
        QCOMPARE(g.txtWarnschwelle->text(), QStringLiteral("90"));
        QVERIFY(g.Drive1->currentText().startsWith(QStringLiteral("D:")));
    }
};

QTEST_MAIN(TstSammelDiskquota)
#include "tst_sammel_diskquota.moc"
