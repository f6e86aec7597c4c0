// The summary of the single-user settings, filled from frmUser when it loads.
#include "app/fensterarten.h"
#include "core/gui/fensterstatus.h"
#include "frmuser_schule.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test sets controls of frmUser, loads the summary window through the window register and
// compares its labels with the expected text. The summary takes its values while it loads, so the
// controls have to be set before laden() is called. init() builds a new school and fetches
// frmUser, cleanup() drops both, and between them every test reaches the window through the one
// pointer f.
class TstZusammenfassungEinzeluser : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    frmUser* f = nullptr;

    // Looks the window up without loading it, so null means it is not there. knoepfe() relies on
    // this to see that the button unloaded it.
    static frmZusammenfassungEinstellungenEinzeluser* geladen()
    {
        return qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
            FensterRegister::finden(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
    }

    // The summary as the create button loads it.
    static frmZusammenfassungEinstellungenEinzeluser& laden()
    {
        return *qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
            FensterHolen(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
    }

    // Brings the six extras to a known start, whatever frmUser loaded with. sonstiges() then ticks
    // just the boxes its row names.
    void extrasAus()
    {
        for (QCheckBox* c : {f->chkV2, f->chkV4, f->chkV5, f->chkV6, f->chkDiskquota, f->chkOffice365_aktivieren})
            c->setChecked(false);
    }

private slots:
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        // Written before Form<frmUser>() is called, so that a window created by that call finds
        // this configuration.
        m_s->konfigurationSchreiben(m_s->konfiguration());
        f = &Form<frmUser>();
        // Drops messages from the setup; felder() demands that loading the summary shows none.
        m_s->meldungen.gezeigt.clear();
    }

    void cleanup()
    {
        // f does not own the window, so it is cleared before the school it belongs to goes.
        f = nullptr;
        m_s.reset();
    }

    void felder()
    {
        f->txtLoginname->setText(QStringLiteral("s.becker"));
        // The placeholder %Username% has to reach the summary as it stands: lblHome is expected to
        // show it and not s.becker in its place.
        f->txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\Lehrer\\%Username%"));
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\Lehrer\\s.becker"));
        f->txtContainer->setText(QStringLiteral("LDAP://OU=%Klasse%,OU=Lehrer,") + m_s->dn);
        f->txtPasswort->setText(QStringLiteral("Start!2026"));
        f->txtLoginskript->setText(QStringLiteral("lehrer.cmd"));
        // With this option the path is shown bare. The shared profile would add a note to it and
        // optEintragloeschen would replace it, see profil_data().
        OptionSetzen(f->optProfil_anlegen, true);
        auto& z = laden();
        QCOMPARE(z.windowTitle(), QStringLiteral("Zusammenfassung"));
        QCOMPARE(z.lblLoginname->text(), QStringLiteral("s.becker"));
        QCOMPARE(z.lblHome->text(), QStringLiteral("\\\\DC01\\Homes\\Lehrer\\%Username%"));
        QCOMPARE(z.lblProfil->text(), QStringLiteral("\\\\DC01\\Profile\\Lehrer\\s.becker"));
        QCOMPARE(z.lblOU->text(), QStringLiteral("LDAP://OU=%Klasse%,OU=Lehrer,") + m_s->dn);
        // The start password in clear, for the check before it is set.
        QCOMPARE(z.lblPasswort->text(), QStringLiteral("Start!2026"));
        QCOMPARE(z.lblLoginskript->text(), QStringLiteral("lehrer.cmd"));
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
    }

    // Each entry is put in front of the text so far and followed by " | ". The list A, B, C
    // therefore reads "C | B | A | ", a single entry keeps its separator, and an empty list gives
    // an empty text.
    void gruppen_data()
    {
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("text");
        QTest::newRow("keine") << QStringList() << QString();
        QTest::newRow("eine") << QStringList{QStringLiteral("Lehrer")} << QStringLiteral("Lehrer | ");
        QTest::newRow("A, B, C") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
                                 << QStringLiteral("C | B | A | ");
    }

    void gruppen()
    {
        QFETCH(QStringList, eintraege);
        QFETCH(QString, text);
        f->lstExportGruppen->clear();
        f->lstExportGruppen->addItems(eintraege);
        QCOMPARE(laden().lblGruppen->text(), text);
    }

    // The text runs from Office 365 over the quota down to .V2, in the opposite order to the one
    // the rows name the boxes in. The 20 and the h: come from txtKontingent and Drive1, which are
    // filled for every row but show only when chkDiskquota is ticked.
    void sonstiges_data()
    {
        QTest::addColumn<QStringList>("an");
        QTest::addColumn<QString>("text");
        QTest::newRow("nichts") << QStringList() << QString();
        QTest::newRow("Beispiel")
            << QStringList{QStringLiteral("chkV2"), QStringLiteral("chkV6"), QStringLiteral("chkDiskquota"),
                           QStringLiteral("chkOffice365_aktivieren")}
            << QStringLiteral("Office 365 AKTIV!  | Diskquota (20 MB auf h:) | .V6 | .V2 | ");
        QTest::newRow("alle Versionen")
            << QStringList{QStringLiteral("chkV2"), QStringLiteral("chkV4"), QStringLiteral("chkV5"),
                           QStringLiteral("chkV6")}
            << QStringLiteral(".V6 | .V5 | .V4 | .V2 | ");
    }

    void sonstiges()
    {
        QFETCH(QStringList, an);
        QFETCH(QString, text);
        extrasAus();
        for (const QString& name : an)
            f->findChild<QCheckBox*>(name)->setChecked(true);
        f->txtKontingent->setText(QStringLiteral("20"));
        // A combo box that cannot be edited takes setCurrentText() only for an entry it has, so h:
        // is added first.
        f->Drive1->addItem(QStringLiteral("h:"));
        f->Drive1->setCurrentText(QStringLiteral("h:"));
        QCOMPARE(laden().lblSonstiges->text(), text);
    }

    void profil_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::newRow("anlegen") << QStringLiteral("optProfil_anlegen") << QStringLiteral("\\\\srv\\profile\\default");
        QTest::newRow("gemeinsam") << QStringLiteral("optGemeinsamesProfil")
                                   << QStringLiteral(
                                          "\\\\srv\\profile\\default (Gemeinsames Profil - wird nur eingetragen)");
        QTest::newRow("ohne") << QStringLiteral("optEintragloeschen")
                              << QStringLiteral("ohne serverbasiertes Profilverzeichnis");
    }

    void profil()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        OptionSetzen(f->findChild<QRadioButton*>(option), true);
        f->txtProfil->setText(QStringLiteral("\\\\srv\\profile\\default"));
        QCOMPARE(laden().lblProfil->text(), text);
    }

    void knoepfe_data()
    {
        QTest::addColumn<bool>("weiter");
        QTest::newRow("Weiter") << true;
        QTest::newRow("Zurück") << false;
    }

    void knoepfe()
    {
        QFETCH(bool, weiter);
        // Starts at the opposite of what the click must leave: Weiter has to turn true into false,
        // Zurück false into true. A button that did not touch the flag would fail.
        Modul.AbbruchGewuenscht = weiter;
        auto& z = laden();
        QCOMPARE(z.cmdWeiter->text(), QStringLiteral("Weiter mit diesen Einstellungen"));
        QCOMPARE(z.cmdCancel->text(), QStringLiteral("Zurück"));
        QPushButton* knopf = weiter ? z.cmdWeiter : z.cmdCancel;
        // Shown modally; the button ends the wait and unloads the window.
        QTimer::singleShot(0, knopf, &QPushButton::click);
        // The zero timer started above fires once this call runs an event loop. Started after it,
        // the click would come too late, because the call waits for it.
        z.modalZeigen(f);
        QCOMPARE(Modul.AbbruchGewuenscht, !weiter);
        QVERIFY(!geladen());
    }

    void jedesMalNeuGefuellt()
    {
        // Loaded again for the next user, it shows that user's values.
        f->txtLoginname->setText(QStringLiteral("mia.schulz"));
        laden().cmdWeiter->click();
        // Carries out pending deleteLater() calls now, so the old summary cannot be the one the
        // next laden() finds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->txtLoginname->setText(QStringLiteral("jonas.weber"));
        QCOMPARE(laden().lblLoginname->text(), QStringLiteral("jonas.weber"));
    }
};

QTEST_MAIN(TstZusammenfassungEinzeluser)
#include "tst_zusammenfassung_einzeluser.moc"
