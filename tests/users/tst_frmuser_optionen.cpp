// The option handlers of the single-user window, driven through its controls.
#include "frmuser_schule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Clicks the controls of a real frmUser window and compares the fields, pictures, titles and
// recorded messages that its option handlers leave behind. Before a test, init builds a fresh
// FrmUserSchule, writes its configuration and only then opens the window, whose defaults the tests
// rely on; cleanup drops both again. Answers to questions are put into meldungen.antworten before
// the click that asks them, and what was shown is read from meldungen.gezeigt afterwards. Where a
// handler must clear or overwrite something, the test mostly fills it first so that the change can
// be seen.
class TstFrmUserOptionen : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    frmUser* f = nullptr;

private slots:
    // The window must show no message while opening, as the tests count gezeigt from zero. If that
    // check fails in init, Qt Test skips the test function.
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        m_s->konfigurationSchreiben(m_s->konfiguration());
        f = &Form<frmUser>();
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
    }

    void cleanup()
    {
        f = nullptr;
        m_s.reset();
    }

    void homeAbhakenNein()
    {
        m_s->meldungen.antworten = {MB::AntwortNo};
        // The box starts ticked, so one click unticks it and asks. No refuses only the deletion:
        // the box stays unticked while path and drive keep their values and the path remains
        // usable.
        f->chkCreateHome->click();
        QVERIFY(!f->chkCreateHome->isChecked());
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text,
                 QStringLiteral("Soll ich den Eintrag \\\\DC01\\Homes\\%Klasse%\\ löschen?"));
        QCOMPARE(m_s->meldungen.gezeigt.at(0).stil, 36);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).titel, QStringLiteral("Ohne Homedirectory"));
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\"));
        QVERIFY(f->txtHome->isEnabled());
        QCOMPARE(f->cmbHomeDrive->currentText(), QStringLiteral("H:"));
    }

    void homeAbhakenJaUndWiederAn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("ohne Loginnamen") << QString();
        QTest::newRow("mit Loginnamen") << QStringLiteral("mia.schulz");
    }

    void homeAbhakenJaUndWiederAn()
    {
        QFETCH(QString, login);
        m_s->meldungen.antworten = {MB::AntwortYes};
        f->chkCreateHome->click();
        QVERIFY(f->txtHome->text().isEmpty());
        QVERIFY(!f->txtHome->isEnabled());
        QVERIFY(f->cmbHomeDrive->currentText().isEmpty());
        QVERIFY(!f->cmbHomeDrive->isEnabled());
        // Set between the two clicks because the path is built anew on ticking again; the deleted
        // text does not come back.
        f->txtLoginname->setText(login);
        f->chkCreateHome->click();
        // The login follows PfadHomes directly, with no separator added, so a backslash between
        // them has to be part of PfadHomes already. Without a login the bare base path is
        // expected.
        QCOMPARE(f->txtHome->text(), Modul.PfadHomes + login);
        QVERIFY(f->txtHome->isEnabled());
        QCOMPARE(f->cmbHomeDrive->currentText(), QStringLiteral("H:"));
        QVERIFY(f->cmbHomeDrive->isEnabled());
    }

    void homeRahmen()
    {
        // The frame's own box asks the same; its controls stay usable on No.
        m_s->meldungen.antworten = {MB::AntwortNo};
        f->frmchkHome->click();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).titel, QStringLiteral("Ohne Homedirectory"));
        QVERIFY(f->txtHome->isEnabled());
        QVERIFY(f->chkCreateHome->isEnabled());
        QVERIFY(!f->txtHome->text().isEmpty());
        // Ticking the box again asks nothing, so the count stays at the one message from
        // unticking.
        f->frmchkHome->click();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
    }

    void gemeinsamesProfil_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        // Placeholders go together with the backslashes they leave at the end:
        // \\srv\Profile\%Klasse%\%Username% becomes \\srv\Profile.
        QTest::newRow("Klasse und User") << QStringLiteral("\\\\srv\\Profile\\%Klasse%\\%Username%")
                                         << QStringLiteral("\\\\srv\\Profile");
        // Outer blanks are trimmed, and %username% is recognised in small letters as well as
        // %Username%.
        QTest::newRow("OU und klein") << QStringLiteral(" \\\\srv\\Profile\\%OU%\\%username% ")
                                      << QStringLiteral("\\\\srv\\Profile");
        // Recognition is still not free of case: %KLASSE% counts as an ordinary folder name and is
        // kept.
        QTest::newRow("andere Schreibung bleibt") << QStringLiteral("\\\\srv\\Profile\\%KLASSE%")
                                                  << QStringLiteral("\\\\srv\\Profile\\%KLASSE%");
        QTest::newRow("leer") << QString() << QStringLiteral("\\\\DC01\\Profile");
        // A lone backslash is stripped to nothing and then treated like the empty path, which
        // falls back to \\DC01\Profile.
        QTest::newRow("nur Schrägstrich") << QStringLiteral("\\") << QStringLiteral("\\\\DC01\\Profile");
    }

    void gemeinsamesProfil()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        f->txtProfil->setText(pfad);
        f->optGemeinsamesProfil->click();
        QCOMPARE(f->txtProfil->text(), erwartet);
        QVERIFY(f->txtProfil->isEnabled());
        QCOMPARE(f->lblPfadProfil->text(), QStringLiteral("Profilpfad zum Gemeinsamen Profil eintragen:"));
        QCOMPARE(f->Titel(), QStringLiteral("Bitte Pfad zum gemeinsamen Profil kontrollieren und korrekt erfassen!"));
        for (QCheckBox* c : {f->chkV2, f->chkV4, f->chkV5, f->chkV6, f->chkXP}) {
            QVERIFY(!c->isChecked());
            QVERIFY(!c->isEnabled());
        }
    }

    void profilAnlegen()
    {
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Focus reaches only a visible field of the active window, so window and page come first;
        // the focusWidget() check below would fail otherwise.
        f->SeiteWaehlen(frmUser::SeitePfade);
        // After "without profile" the versions are cleared and disabled.
        f->optEintragloeschen->click();
        QVERIFY(f->txtProfil->text().isEmpty());
        QVERIFY(!f->txtProfil->isEnabled());
        QCOMPARE(f->lblPfadProfil->text(), QStringLiteral("Ohne servergestütztes Profil!"));
        QCOMPARE(f->Titel(), QStringLiteral("Einzeluser - Ohne servergestütztes Profil!"));
        // On an empty path: .V6 ticked and the cursor in the path.
        f->optProfil_anlegen->click();
        QVERIFY(f->txtProfil->isEnabled());
        QVERIFY(f->chkV6->isChecked());
        QVERIFY(!f->chkV2->isChecked());
        QVERIFY(f->chkV2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtProfil));
        QCOMPARE(f->Titel(), QStringLiteral("Einzeluser - Pfad zum servergestütztem Profil eintragen und überprüfen!"));
        // On a filled path the versions stay as they are.
        f->chkV6->setChecked(false);
        f->txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\"));
        f->optProfil_anlegen->click();
        QVERIFY(!f->chkV6->isChecked());
    }

    void benutzerbegrenzungDreimal()
    {
        // Repeated clicks must refill the list, not append to it: three appends would give 297
        // entries instead of 99.
        for (int i = 0; i < 3; ++i)
            f->optUserLimit->click();
        QCOMPARE(f->cmbUseranzahl->count(), 99);
        QCOMPARE(f->cmbUseranzahl->itemText(0), QStringLiteral("1"));
        QCOMPARE(f->cmbUseranzahl->itemText(98), QStringLiteral("99"));
        QCOMPARE(f->cmbUseranzahl->currentText(), QStringLiteral("2"));
        QVERIFY(f->cmbUseranzahl->isEnabled());
        // Going back to no limit does not disable the number.
        f->optNoUserLimit->click();
        QVERIFY(f->cmbUseranzahl->isEnabled());
    }

    void geburtsdatumAlsPasswort()
    {
        f->txtPasswort->setText(QStringLiteral("alt"));
        f->txtGeboren->setText(QStringLiteral("0"));
        // Ticking copies the birth date at once, overwriting the old password, and also ticks
        // chkPW_naechstesLogin; unticking takes only that second tick back.
        f->chkGeb_Passwort->click();
        QVERIFY(f->chkPW_naechstesLogin->isChecked());
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("0"));
        f->txtGeboren->clear();
        // While the box is ticked the password follows each keystroke, not just the finished date;
        // the fixed text after the loop makes sure that the keys really arrived.
        for (const QChar c : QStringLiteral("03.04.2013")) {
            QTest::keyClick(f->txtGeboren, c.toLatin1());
            QCOMPARE(f->txtPasswort->text(), f->txtGeboren->text());
        }
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("03.04.2013"));
        f->chkGeb_Passwort->click();
        QVERIFY(!f->chkPW_naechstesLogin->isChecked());
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("03.04.2013"));
        f->txtGeboren->setText(QStringLiteral("04.04.2013"));
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("03.04.2013"));
    }

    void passwortoptionenSchliessenSichAus()
    {
        QVERIFY(f->chkPW_aendern->isChecked());
        f->chkPW_naechstesLogin->click();
        QVERIFY(f->chkPW_naechstesLogin->isChecked());
        QVERIFY(!f->chkPW_aendern->isChecked());
        f->chkPW_aendern->click();
        QVERIFY(f->chkPW_aendern->isChecked());
        QVERIFY(!f->chkPW_naechstesLogin->isChecked());
    }

    void terminalserverUeberGefuelltenPfaden()
    {
        f->txtTSHomePfad->setText(QStringLiteral("\\\\TS01\\Homes\\7a"));
        f->txtTSProfilPfad->setText(QStringLiteral("\\\\TS01\\Profile\\7a"));
        f->optTSnichterlauben->setChecked(true);
        // Switching on discards paths entered before and prepares fresh entries: both fields are
        // emptied but enabled, both create boxes ticked, and the choice moves from
        // optTSnichterlauben to optTSerlauben.
        f->chkTerminalserveraktiv->click();
        QVERIFY(f->txtTSHomePfad->text().isEmpty());
        QVERIFY(f->txtTSProfilPfad->text().isEmpty());
        QVERIFY(f->txtTSHomePfad->isEnabled());
        QVERIFY(f->txtTSProfilPfad->isEnabled());
        QVERIFY(f->chkTSHomeAnlegen->isChecked());
        QVERIFY(f->chkTSProfilanlegen->isChecked());
        QVERIFY(f->optTSerlauben->isChecked());
        QVERIFY(!f->optTSnichterlauben->isChecked());
        // isHidden() tells what was set on the picture itself; isVisible() would be false for
        // every child here, since the window is not shown in this test.
        QVERIFY(!f->picTSHomeOK->isHidden());
        QVERIFY(f->picTSHomeNo->isHidden());
        QVERIFY(f->cmbTSDrive->isEnabled());

        // Filled again because the first click emptied it; otherwise the clearing on switching off
        // would go unnoticed.
        f->txtTSHomePfad->setText(QStringLiteral("\\\\TS01\\Homes\\7a"));
        f->chkTerminalserveraktiv->click();
        QVERIFY(f->txtTSHomePfad->text().isEmpty());
        QVERIFY(!f->txtTSHomePfad->isEnabled());
        QVERIFY(!f->chkTSHomeAnlegen->isChecked());
        QVERIFY(!f->chkTSProfilanlegen->isChecked());
        QVERIFY(f->optTSnichterlauben->isChecked());
        QVERIFY(f->picTSProfilOK->isHidden());
        QVERIFY(!f->picTSProfilNo->isHidden());
        QVERIFY(!f->cmbTSDrive->isEnabled());
    }

    void rolleOhneVorlage()
    {
        const QString home = f->txtHome->text();
        f->optLehrer->click();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text,
                 QStringLiteral("Konfigurationsdatei noch nicht vorhanden!\r\nBitte erst erfassen und speichern"));
        QCOMPARE(m_s->meldungen.gezeigt.at(0).stil, 64);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).titel, QStringLiteral("Vorlage noch nicht vorhanden"));
        QCOMPARE(f->txtHome->text(), home);
        QVERIFY(!f->imgLehrer->isHidden());
        QVERIFY(f->imgSchueler->isHidden());
    }

    void rolleMitVorlage()
    {
        // Written before the click, since choosing the role loads the file. The personal entries
        // and the profile path are filled on purpose: the window has to end up without them, the
        // profile path although its line follows the one for optEintragloeschen.
        m_s->ordner.schreiben(
            QStringLiteral("Vorlagen/Lehrer.vorlage"),
            AnsiKodieren(QStringLiteral("sevTextbox;txtHome;\\\\DC01\\Lehrer\\%Klasse%\\%Username%\r\n"
                                        "sevTextbox;txtVorname;Jonas\r\nsevTextbox;txtNachname;Weber\r\n"
                                        "sevTextbox;txtLoginname;j.weber\r\nsevTextbox;txtGeboren;01.01.1980\r\n"
                                        "sevTextbox;txtKlasse;Kollegium\r\n"
                                        "OptionButton;optEintragloeschen;True\r\n"
                                        "sevTextbox;txtProfil;\\\\DC01\\Profile\\\r\n"
                                        "ListBox;lstExportGruppen;[#]Lehrer\r\n")));
        f->optLehrer->click();
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
        QCOMPARE(f->txtHome->text(), QStringLiteral("\\\\DC01\\Lehrer\\%Klasse%\\%Username%"));
        for (QLineEdit* leer : {f->txtVorname, f->txtNachname, f->txtLoginname, f->txtGeboren, f->txtProfil})
            QVERIFY2(leer->text().isEmpty(), qPrintable(leer->objectName()));
        // Kollegium gives way to the placeholder since the loaded home path contains %Klasse%.
        QCOMPARE(f->txtKlasse->text(), QStringLiteral("%Klasse%"));
        QCOMPARE(Eintraege(f->lstExportGruppen), QStringList{QStringLiteral("Lehrer")});
    }

    void konto()
    {
        f->optKonto_Deaktiviert->click();
        QVERIFY(f->picAktiviert->isHidden());
        QVERIFY(!f->picDeaktiviert->isHidden());
        f->optKonto_Aktiviert->click();
        QVERIFY(!f->picAktiviert->isHidden());
        QVERIFY(f->picDeaktiviert->isHidden());
        f->optAm->click();
        QVERIFY(f->txtExpiration->isEnabled());
        f->txtExpiration->setText(QStringLiteral("31.07.2027"));
        f->optNie->click();
        QVERIFY(f->txtExpiration->text().isEmpty());
        QVERIFY(!f->txtExpiration->isEnabled());
    }

    void diskquota()
    {
        QVERIFY(f->chkDiskquota->isChecked());
        f->chkDiskquota->click();
        // The explicit element type lets controls of different classes share one list. They are
        // disabled only; the quota text of 500 survives.
        for (QWidget* w : std::initializer_list<QWidget*>{f->txtKontingent, f->txtWarnschwelle, f->Drive1})
            QVERIFY(!w->isEnabled());
        QCOMPARE(f->txtKontingent->text(), QStringLiteral("500"));
        f->chkDiskquota->click();
        QVERIFY(f->Drive1->isEnabled());
    }

    void namenMarkiertBeimBetreten()
    {
        f->txtNachname->setText(QStringLiteral("Schulz"));
        // QLineEdit selects its text by itself on tab focus but not on a mouse click, so with this
        // reason the selection must come from the window.
        QFocusEvent rein(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(f->txtNachname, &rein);
        QTRY_COMPARE(f->txtNachname->selectedText(), QStringLiteral("Schulz"));
    }

    void enterImLoginskript()
    {
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->SeiteWaehlen(frmUser::SeitePfade);
        f->txtLoginskript->setFocus();
        QVERIFY(f->txtLoginskript->hasFocus());
        QTest::keyClick(f->txtLoginskript, Qt::Key_Return);
        // Return moves the focus on and must do nothing more: a default button reacting to it
        // could close the window or bring up a message.
        QVERIFY(!f->txtLoginskript->hasFocus());
        QVERIFY(f->isVisible());
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
    }
};

QTEST_MAIN(TstFrmUserOptionen)
#include "tst_frmuser_optionen.moc"
