// The reactions of the import settings window's pages "&Passwort",
// "&Diskquota" and "Office 365": the password frame, the password rules and
// the expiry date, the quota checks, the Office 365 switch, master box,
// default and help buttons.
#include "hlp_importdomaene.h"

#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/passwort.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/import.h"
#include "app/office365seite.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Zeilen = QMap<int, QString>;

// The messages are compared as whole texts, so a changed letter in the window's wording fails the
// tests that use them.
const QString Positiv =
    QStringLiteral("Sie müssen eine positive Zahl eingeben, wenn Sie den Speicherplatz einschränken wollen!");
const QString ZuGross = QStringLiteral("Warnschwelle kann nicht größer als das Speicherlimit sein!");
const QString Gesetzt = QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!");
const QString Entfernt = QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!");

// Lines 121 to 131 of a school's configuration.
Zeilen office365Zeilen()
{
    return {
        {121, QStringLiteral("0")},
        {122, QStringLiteral("SMTP:%givenName%.%sn%@gym-nord.de")},
        {123, QStringLiteral("1")},
        {124, QStringLiteral("SMTP:%Loginname%@gymnord.mail.schule.de")},
        {125, QStringLiteral("keine Zahl")},
        {126, QStringLiteral("%Loginname%")},
        {127, QStringLiteral("1")},
        {128, QStringLiteral("%givenName%.%sn%@gym-nord.de")},
        {129, QStringLiteral("1")},
        {130, QStringLiteral("%Loginname%@gym-nord.de")},
        {131, QStringLiteral("1")},
    };
}

// A stand-in for the quota base settings window.
class frmQuota : public Fenster {
public:
    // The name is the one under which the test registers this kind of window and looks it up
    // again.
    frmQuota() { setObjectName(QStringLiteral("frmQuota")); }
};

} // namespace

// Drives the settings window as an operator would, by clicks, typed texts and focus changes, and
// reads the result from its controls. Messages do not wait for an operator: the scripted box in
// m_dom answers them from a prepared list and records them. Tests about focus need zeigen, because
// only a window that is active moves the focus; the others get by with oeffnen. A configuration
// has to be written before the window is opened.
class TstImportseiten : public QObject {
    Q_OBJECT

    std::unique_ptr<ImportDomaene> m_dom;

    void konfigurationSchreiben(const Zeilen& zeilen)
    {
        QStringList z;
        z << QStringLiteral("Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.03.2024 08:00:00");
        for (int n = 2; n <= KonfigurationZeilen; ++n)
            z << zeilen.value(n);
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), z));
    }

    static frmImport& oeffnen() { return Form<frmImport>(); }

    // Shows the window on a page and makes it the active window, so focus
    // moves between its fields as the operator's would.
    static frmImport& zeigen(const char* seite)
    {
        frmImport& f = oeffnen();
        f.zeigen();
        f.activateWindow();
        // A window that does not become active only gives a warning; a focus check that fails
        // afterwards can then be traced back to it.
        if (!QTest::qWaitForWindowActive(&f))
            qWarning("window not active");
        f.sevTabStrip1->setCurrentWidget(f.findChild<QWidget*>(QLatin1String(seite)));
        return f;
    }

    // Closes the window the way its Cancel button does. References to it are dead afterwards,
    // which is why the callers keep theirs in a block of its own.
    static void schliessen()
    {
        // Looks the window up instead of calling oeffnen, which would load one just to close it.
        if (auto* f = FensterRegister::finden(QStringLiteral("frmImport")))
            static_cast<frmImport*>(f)->cmdCancel_Click();
        // No event loop runs between closing and opening again, so deletions that were put off are
        // carried out here. The next oeffnen then starts with a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A wrong name ends the whole test program with the name in the message, so callers may use
    // the result without testing it for null.
    template <class T> static T* element(const QWidget& f, const QString& name)
    {
        T* w = f.findChild<T*>(name);
        if (!w)
            qFatal("control %s missing", qPrintable(name));
        return w;
    }

    // Clicks the named controls in order; "txtZeichen=12" types a length.
    static void klicken(frmImport& f, const QStringList& schritte)
    {
        for (const QString& s : schritte) {
            if (s.startsWith(QLatin1String("txtZeichen="))) {
                // Takes everything after the equals sign: "txtZeichen=12abc" types 12abc, and
                // "txtZeichen=" empties the field. setText also works while the field is disabled.
                f.txtZeichen->setText(s.section(QLatin1Char('='), 1));
                continue;
            }
            // click() does nothing on a disabled button, just as a mouse click would; the row
            // "aus, Fest" relies on it.
            element<QAbstractButton>(f, s)->click();
        }
    }

    // The list grows over the whole test and is a reference, so a test may clear it before the
    // part it wants to count.
    QList<MeldungsSkript::Gezeigt>& gezeigt() { return m_dom->meldungen.gezeigt; }

private slots:
    void init()
    {
        m_dom = std::make_unique<ImportDomaene>(QStringLiteral("SCHULE"));
        auto& m = Modul;
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        // The window takes its quota figures from here; the 450 comes back in quotaKasten.
        m.DiskquotaKontingentMB = 500;
        m.DiskquotaWarnschwelleMB = 450;
        // The Office 365 switch keeps its flag beyond the window, so without this a test would
        // start in the state the one before it left.
        Office365Seite::SchalterZuruecksetzen();
        // The help buttons can only open a kind of window that is registered.
        FensterartEintragen<frmHilfe>();
    }

    void cleanup()
    {
        // The windows go first, while the domain they work on still exists; m_dom is given up
        // last.
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        // The action on a wrong password length is kept outside the window. It is emptied so that
        // it does not outlast the window it acts on.
        PasswortLaengenfehlerAktionSetzen({});
        m_dom.reset();
    }

    // ------------------------------------------------ password frame

    void passwortrahmen_data()
    {
        // laenge is the text of the length field. laengeAn, passwortAn and artenAn tell whether
        // the length field, the fixed password and the kinds of password are enabled, and gewaehlt
        // names the chosen kind.
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<bool>("laengeAn");
        QTest::addColumn<bool>("passwortAn");
        QTest::addColumn<bool>("artenAn");
        QTest::addColumn<QString>("gewaehlt");

        const QString geb = QStringLiteral("optGeburtsdatum");
        auto s = [](std::initializer_list<const char*> l) {
            QStringList r;
            for (const char* n : l)
                r << QString::fromLatin1(n);
            return r;
        };
        // The opening shows the design: generation on, birth date, length 7.
        QTest::newRow("Eröffnung") << QStringList() << "7" << false << false << true << geb;
        // Switching off writes 0 as the length and closes the frame, but the chosen kind stays
        // marked.
        QTest::newRow("aus") << s({"chkPasswort"}) << "0" << false << false << false << geb;
        // Switching on again turns the 0 into 7 and opens the length field, although the birth
        // date is still chosen. After the opening of the window the same choice has the field
        // closed.
        QTest::newRow("aus, an") << s({"chkPasswort", "chkPasswort"}) << "7" << true << false << true << geb;
        // A usable length typed while the frame is off survives switching on; only a missing one
        // is replaced by 7.
        QTest::newRow("12 bleibt") << s({"chkPasswort", "txtZeichen=12", "chkPasswort"}) << "12" << true << false
                                   << true << geb;
        // 12abc counts as 12 and is therefore kept, letters included.
        QTest::newRow("12abc bleibt") << s({"chkPasswort", "txtZeichen=12abc", "chkPasswort"}) << "12abc" << true
                                      << false << true << geb;
        QTest::newRow("leer wird 7") << s({"chkPasswort", "txtZeichen=", "chkPasswort"}) << "7" << true << false
                                     << true << geb;
        QTest::newRow("Wort wird 7") << s({"chkPasswort", "txtZeichen=zehn", "chkPasswort"}) << "7" << true << false
                                     << true << geb;
        // A fixed password needs no length, so the two fields change places: the length is closed
        // and the password opened.
        QTest::newRow("Fest") << s({"optFest"}) << "7" << false << true << true << "optFest";
        QTest::newRow("Fest, Alpha") << s({"optFest", "optAlpha"}) << "7" << true << false << true << "optAlpha";
        // With the birth date neither field is open, as neither a length nor a password is to be
        // typed.
        QTest::newRow("Fest, Geburtsdatum") << s({"optFest", "optGeburtsdatum"}) << "7" << false << false << true
                                            << geb;
        QTest::newRow("Fest, Komplex") << s({"optFest", "optKomplex"}) << "7" << true << false << true
                                       << "optKomplex";
        QTest::newRow("Zahlen, Geburtsdatum") << s({"optZahlen", "optGeburtsdatum"}) << "7" << false << false
                                              << true << geb;
        QTest::newRow("Buchstaben") << s({"optBuchstaben"}) << "7" << true << false << true << "optBuchstaben";
        // Switching on again leaves the fixed password closed until optFest is clicked.
        QTest::newRow("Fest, aus, an") << s({"optFest", "chkPasswort", "chkPasswort"}) << "7" << true << false
                                       << true << "optFest";
        QTest::newRow("Fest, aus, an, Fest")
            << s({"optFest", "chkPasswort", "chkPasswort", "optFest"}) << "7" << false << true << true << "optFest";
        // Options of a frame switched off cannot be clicked.
        QTest::newRow("aus, Fest") << s({"chkPasswort", "optFest"}) << "0" << false << false << false << geb;
        // A click outside the frame leaves the frame's states as its rules set them.
        QTest::newRow("aus, an, anderer Kasten")
            << s({"chkPasswort", "chkPasswort", "chkKontoDeaktiviert"}) << "7" << true << false << true << geb;
    }

    void passwortrahmen()
    {
        QFETCH(QStringList, schritte);
        QFETCH(bool, artenAn);
        QFETCH(QString, gewaehlt);
        // cleanup unloads the windows after each row, so the steps of a row start from a newly
        // opened window.
        frmImport& f = oeffnen();
        klicken(f, schritte);
        QTEST(f.txtZeichen->text(), "laenge");
        QTEST(f.txtZeichen->isEnabled(), "laengeAn");
        QTEST(f.txtPasswort->isEnabled(), "passwortAn");
        // The field for the special characters is open and closed together with the kinds.
        QCOMPARE(f.txtSonderzeichen->isEnabled(), artenAn);
        for (QRadioButton* o :
             {f.optBuchstaben, f.optZahlen, f.optAlpha, f.optKomplex, f.optGeburtsdatum, f.optFest}) {
            QCOMPARE(o->isEnabled(), artenAn);
            // Checks the chosen kind and also that no other one is marked, even while the frame is
            // off.
            QCOMPARE(o->isChecked(), o->objectName() == gewaehlt);
        }
        QVERIFY(gezeigt().isEmpty());
    }

    void laengenfehlerZeigtLaenge()
    {
        // Starts on another page, so that the change to the password page can be seen.
        frmImport& f = zeigen("SeiteDiskquota");
        // Opens the length field, which is closed while the birth date is chosen; a disabled field
        // could not take the focus.
        f.optAlpha->click();
        f.txtZeichen->setText(QStringLiteral("0"));
        // The generator gives an empty password for length 0 and reports the error. The open
        // window must answer by showing its password page with the focus in the length field.
        QCOMPARE(PasswortGenerieren(QStringLiteral("Alpha"), 0), QString());
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(gezeigt()[0].text, QStringLiteral("Bitte Zeichenzahl des Passworts überprüfen!"));
        QCOMPARE(f.sevTabStrip1->currentWidget()->objectName(), QStringLiteral("SeitePasswort"));
        QCOMPARE(QApplication::focusWidget(), f.txtZeichen);
    }

    // ------------------------------------------------ account expiry and password rules

    void passwortregeln_data()
    {
        // The steps are clicks on the boxes in order, and the three flags are the states after the
        // last click. A box that is refused falls back to its former state.
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<bool>("naechstesLogin");
        QTest::addColumn<bool>("laeuftNieAb");

        const QString n = QStringLiteral("chkPW_naechstesLogin"), a = QStringLiteral("chkPW_aendern"),
                      l = QStringLiteral("chkPW_laeuftnieab");
        QTest::newRow("Entwurf") << QStringList() << false << true << false;
        // The change at the next login is on by design, and a user who may not change the password
        // could not comply with it.
        QTest::newRow("nicht ändern abgewiesen") << QStringList{a} << false << true << false;
        QTest::newRow("läuft nie ab abgewiesen") << QStringList{l} << false << true << false;
        QTest::newRow("erst nächstes Login weg, dann nicht ändern") << QStringList{n, a} << true << false << false;
        // The same conflict from the other side: the box clicked first stays and the second click
        // is refused.
        QTest::newRow("nicht ändern, dann nächstes Login abgewiesen")
            << QStringList{n, a, n} << true << false << false;
        // This pair depends on the order. "Never expires" is refused while the next login box is
        // on, but the next login box may be set after it, and then both are on.
        QTest::newRow("erst läuft nie ab, dann nächstes Login") << QStringList{n, l, n} << false << true << true;
        QTest::newRow("nächstes Login aus, läuft nie ab") << QStringList{n, l} << false << false << true;
    }

    void passwortregeln()
    {
        QFETCH(QStringList, schritte);
        frmImport& f = oeffnen();
        klicken(f, schritte);
        QTEST(f.chkPW_aendern->isChecked(), "aendern");
        QTEST(f.chkPW_naechstesLogin->isChecked(), "naechstesLogin");
        QTEST(f.chkPW_laeuftnieab->isChecked(), "laeuftNieAb");
        // The refusals are silent: the box falls back without a message.
        QVERIFY(gezeigt().isEmpty());
    }

    void ablaufOptionen()
    {
        // Shown and not only loaded, because the focus is checked below.
        frmImport& f = zeigen("SeitePasswort");
        QVERIFY(!f.txtExpiration->isEnabled());
        f.optAm->click();
        QVERIFY(f.txtExpiration->isEnabled());
        // Choosing a date puts the cursor straight into its field.
        QCOMPARE(QApplication::focusWidget(), f.txtExpiration);
        f.txtExpiration->setText(QStringLiteral("31.07.2025"));
        f.optNie->click();
        QVERIFY(!f.txtExpiration->isEnabled());
        // "Never" only closes the field; the date typed before stays for another change of mind.
        QCOMPARE(f.txtExpiration->text(), QStringLiteral("31.07.2025"));
        QVERIFY(gezeigt().isEmpty());
    }

    void ablaufdatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("abgelehnt");
        QTest::newRow("31. Februar") << QStringLiteral("31.02.2024") << true;
        QTest::newRow("Wort") << QStringLiteral("Schuljahresende") << true;
        QTest::newRow("zweistelliges Jahr") << QStringLiteral("05.03.24") << false;
        QTest::newRow("vierstelliges Jahr") << QStringLiteral("31.07.2025") << false;
        // An empty date is let go without a message.
        QTest::newRow("leer") << QString() << false;
    }

    void ablaufdatum()
    {
        QFETCH(QString, text);
        QFETCH(bool, abgelehnt);
        frmImport& f = zeigen("SeitePasswort");
        // Opens the date field and puts the focus into it, so that leaving it below starts the
        // check.
        f.optAm->click();
        f.txtExpiration->setText(text);
        // Leaving the field is what starts the check; setting the text alone does not.
        f.chkKontoDeaktiviert->setFocus();
        if (!abgelehnt) {
            QVERIFY(gezeigt().isEmpty());
            QCOMPARE(QApplication::focusWidget(), f.chkKontoDeaktiviert);
            return;
        }
        // Exactly one message: sending the focus back must not start the check again.
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(gezeigt()[0].text, QStringLiteral("Ungültiges Datum!"));
        QCOMPARE(gezeigt()[0].stil, 16);
        QCOMPARE(gezeigt()[0].titel, QStringLiteral("Ablaufdatum des Kontos"));
        // The focus returns to the field with the whole text selected, so typing replaces it,
        // while the text itself is left as it was.
        QCOMPARE(QApplication::focusWidget(), f.txtExpiration);
        QCOMPARE(f.txtExpiration->selectedText(), text);
        QCOMPARE(f.txtExpiration->text(), text);
    }

    // ------------------------------------------------ disk quota

    void quotaKasten()
    {
        frmImport& f = zeigen("SeiteDiskquota");
        QVERIFY(!f.txtKontingent->isEnabled());
        f.chkDiskquota->click();
        for (QWidget* w : std::initializer_list<QWidget*>{f.txtKontingent, f.txtWarnschwelle, f.Drive1})
            QVERIFY(w->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.txtKontingent);
        f.txtKontingent->setText(QStringLiteral("800"));
        // The entries of the drive list depend on the computer, so the test compares with what was
        // chosen before.
        const QString laufwerk = f.Drive1->currentText();
        f.chkDiskquota->click();
        for (QWidget* w : std::initializer_list<QWidget*>{f.txtKontingent, f.txtWarnschwelle, f.Drive1})
            QVERIFY(!w->isEnabled());
        // Switching off closes the three controls but keeps their contents: the 800 typed, the 450
        // from the settings and the drive.
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("800"));
        QCOMPARE(f.txtWarnschwelle->text(), QStringLiteral("450"));
        QCOMPARE(f.Drive1->currentText(), laufwerk);
    }

    void quotaPruefung_data()
    {
        // verlassen names the field that loses the focus. meldung is empty where no message may
        // come, and warnungDanach is the warning level after the check.
        QTest::addColumn<QString>("verlassen");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("warnungDanach");

        const QString k = QStringLiteral("txtKontingent"), w = QStringLiteral("txtWarnschwelle");
        QTest::newRow("Limit 0") << k << "0" << "15" << Positiv << "15";
        QTest::newRow("Limit negativ") << k << "-20" << "15" << Positiv << "15";
        QTest::newRow("Limit leer") << k << "" << "15" << Positiv << "15";
        QTest::newRow("Limit Wort") << k << "zwanzig" << "15" << Positiv << "15";
        // A warning level above the limit is reported and lowered to the limit, here from 25 to
        // 20, whichever of the two fields is left.
        QTest::newRow("20/25 Limit verlassen") << k << "20" << "25" << ZuGross << "20";
        QTest::newRow("20/25 Warnung verlassen") << w << "20" << "25" << ZuGross << "20";
        QTest::newRow("20/20") << w << "20" << "20" << QString() << "20";
        QTest::newRow("20/15") << k << "20" << "15" << QString() << "15";
        // An unreadable warning level is treated as too large when the limit is left, and so it is
        // replaced by 20.
        QTest::newRow("Warnung Wort, Limit verlassen") << k << "20" << "etwas" << ZuGross << "20";
        // The same word in the field being left is reported as not positive and stays as typed.
        QTest::newRow("Warnung Wort, Warnung verlassen") << w << "20" << "etwas" << Positiv << "etwas";
        QTest::newRow("Warnung 0") << w << "20" << "0" << Positiv << "0";
        // The word of the limit is copied into the warning level as it stands.
        QTest::newRow("Limit Wort, Warnung verlassen") << w << "zwanzig" << "15" << ZuGross << "zwanzig";
        // The limit is rounded to the even 20 for the comparison only.
        QTest::newRow("20,5 gerundet 20") << w << "20,5" << "20" << QString() << "20";
        // 21 is above the rounded 20, and the limit is copied as typed: the warning level becomes
        // 20,5 and not 20.
        QTest::newRow("20,5 unter 21") << w << "20,5" << "21" << ZuGross << "20,5";
        // 1.000 is read as a thousand, so 900 lies below it.
        QTest::newRow("Tausender") << k << "1.000" << "900" << QString() << "900";
    }

    void quotaPruefung()
    {
        QFETCH(QString, verlassen);
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        QFETCH(QString, meldung);
        frmImport& f = zeigen("SeiteDiskquota");
        // Opens the quota fields; a closed field could not be entered or left.
        f.chkDiskquota->click();
        // Into the field first (the limit is left with valid numbers), then the texts.
        element<QLineEdit>(f, verlassen)->setFocus();
        // Moving from the limit to the warning level already runs the check once, and with 500 and
        // 450 it must find nothing.
        QVERIFY(gezeigt().isEmpty());
        f.txtKontingent->setText(limit);
        f.txtWarnschwelle->setText(warnung);
        // The texts were set without a check; this change of focus runs it with both new values in
        // place.
        f.chkDiskquota->setFocus();
        if (meldung.isEmpty()) {
            QVERIFY(gezeigt().isEmpty());
        } else {
            QCOMPARE(gezeigt().size(), 1);
            QCOMPARE(gezeigt()[0].text, meldung);
            QCOMPARE(gezeigt()[0].stil, 0);
            QCOMPARE(gezeigt()[0].titel, QString());
        }
        // The check corrects only the warning level, never the limit.
        QCOMPARE(f.txtKontingent->text(), limit);
        QTEST(f.txtWarnschwelle->text(), "warnungDanach");
        // The focus goes where it was sent.
        QCOMPARE(QApplication::focusWidget(), f.chkDiskquota);
    }

    void quotaNichtBeimFensterwechsel()
    {
        frmImport& f = zeigen("SeiteDiskquota");
        f.chkDiskquota->click();
        f.txtKontingent->setText(QStringLiteral("0"));
        // The reason in the event decides. When the operator changes to another window the field
        // only pauses, so even a limit of 0 must not bring a message.
        QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(f.txtKontingent, &weg);
        QVERIFY(gezeigt().isEmpty());
        // The same event with the Tab key as its reason does run the check and reports the 0.
        QFocusEvent weiter(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent delivers at once, so the message is recorded before the next line looks for
        // it.
        QCoreApplication::sendEvent(f.txtKontingent, &weiter);
        QCOMPARE(gezeigt().size(), 1);
    }

    void quotaGrundeinstellungen()
    {
        {
            frmImport& f = oeffnen();
            // Without a registered quota window the button has nothing to open and is disabled.
            QVERIFY(!f.cmdDiskquota->isEnabled());
            schliessen();
        }
        // Registered after the first window was closed; the second one then opens with the button
        // enabled.
        FensterartEintragen(QStringLiteral("frmQuota"), [] { return new frmQuota; });
        frmImport& f = zeigen("SeiteDiskquota");
        QVERIFY(f.cmdDiskquota->isEnabled());
        f.cmdDiskquota->click();
        QWidget* quota = FensterRegister::finden(QStringLiteral("frmQuota"));
        QVERIFY(quota);
        QVERIFY(quota->isVisible());
        // The quota settings must not block the import window behind them.
        QVERIFY(!quota->isModal());
    }

    // ------------------------------------------------ Office 365

    void office365Seite()
    {
        // No configuration was written, so the page shows its designed state.
        frmImport& f = oeffnen();
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        QVERIFY(f.cmdToggleOnOFF->isCheckable());
        QVERIFY(!f.cmdToggleOnOFF->isChecked());
        // ToggleWert goes against the master box: 1 while it is off, 0 while it is on.
        QCOMPARE(f.ToggleWert, 1);
        const QStringList muster = {QStringLiteral("SMTP:%givenName%.%sn%@"),
                                    QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.mail.schule.de"),
                                    QStringLiteral("%givenName%.%sn%"), QStringLiteral("%givenName%.%sn%@<domain>.de"),
                                    QStringLiteral("%Loginname%@<domain>.de")};
        // The arrays here and in the tests below run in the order of the pairs, so an index means
        // the same pair in each of them.
        QLineEdit* felder[] = {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN};
        QCheckBox* kaesten[] = {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(felder[i]->text(), muster[i]);
            // The boxes of the pairs are on by design, even though the master box is off.
            QVERIFY(kaesten[i]->isChecked());
        }
        QCOMPARE(f.chkProxyaddress->text(), QStringLiteral("SMTP-Maileintrag \"proxyaddresses\"  setzen:"));
        QCOMPARE(f.chkTargetaddress->text(), QStringLiteral("SMTP: \"targetaddress\" setzen:"));
        QCOMPARE(f.chkUPN->text(), QStringLiteral("\"userPrincipalName\" setzen:"));
        QCOMPARE(element<QLabel>(f, QStringLiteral("lblHinweisNickname"))->text(),
                 QStringLiteral("z.B.: %givenName%.%sn% oder %Loginname%"));
        QCOMPARE(element<QLabel>(f, QStringLiteral("lblHinweisMail"))->text(),
                 QStringLiteral("z.B.: %givenName%.%sn%@schule.de"));
        QCOMPARE(element<QToolButton>(f, QStringLiteral("cmdProxyaddress"))->toolTip(),
                 QStringLiteral("Hilfe zur Einstellung"));
        // The help button of the UPN has no tool tip, unlike the one of the proxy address.
        QCOMPARE(element<QToolButton>(f, QStringLiteral("cmdUPN"))->toolTip(), QString());
        QCOMPARE(element<QToolButton>(f, QStringLiteral("cmdDefaultUPN"))->toolTip(),
                 QStringLiteral("Default-Einstellung setzen"));
    }

    void schalterErsterKlick_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Abbrechen") << int(MB::AntwortCancel);
    }

    // The master box is on after the opening; the first click still switches on.
    void schalterErsterKlick()
    {
        QFETCH(int, antwort);
        // Written before the window is opened, since the opening fills the page from this file.
        konfigurationSchreiben(office365Zeilen());
        frmImport& f = oeffnen();
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.ToggleWert, 0);
        // Two changes by hand, so that the test can tell whether the answer loads the pairs again
        // or leaves them.
        f.txtUPN->setText(QStringLiteral("%Loginname%@anders.de"));
        f.chkMailNickname->setChecked(false);
        QList<bool> kaesten;
        QStringList muster;
        for (QCheckBox* c : {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN})
            kaesten << c->isChecked();
        for (QLineEdit* t : {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN})
            muster << t->text();

        // The list is used up by the messages in turn; one entry serves the one question expected.
        m_dom->meldungen.antworten = {antwort};
        f.cmdToggleOnOFF->click();
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(gezeigt()[0].text, Gesetzt);
        QCOMPARE(gezeigt()[0].stil, 3);
        QCOMPARE(gezeigt()[0].titel, QStringLiteral("Einstellungen setzen"));
        // The caption, the master box and the flag change with the click itself. The answer
        // decides only about the pairs, so these checks hold for Yes, No and Cancel alike.
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
        QVERIFY(f.cmdToggleOnOFF->isChecked());
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.ToggleWert, 0);
        QVERIFY(Office365Seite::SchalterEin(QStringLiteral("frmImport")));
        // No and Cancel leave the pairs alone, the two changes made by hand included.
        if (antwort != MB::AntwortYes) {
            QList<bool> kaestenDanach;
            QStringList musterDanach;
            for (QCheckBox* c : {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN})
                kaestenDanach << c->isChecked();
            for (QLineEdit* t :
                 {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN})
                musterDanach << t->text();
            QCOMPARE(kaestenDanach, kaesten);
            QCOMPARE(musterDanach, muster);
            return;
        }
        // Line 121 holds 0: the box stays off while its pattern is filled.
        QVERIFY(!f.chkProxyaddress->isChecked());
        // The pattern stays open for typing even though its box is off.
        QVERIFY(f.txtProxyaddress->isEnabled());
        QCOMPARE(f.txtProxyaddress->text(), QStringLiteral("SMTP:%givenName%.%sn%@gym-nord.de"));
        QVERIFY(f.chkTargetaddress->isChecked());
        QCOMPARE(f.txtTargetaddress->text(), QStringLiteral("SMTP:%Loginname%@gymnord.mail.schule.de"));
        // Line 125 holds no number: the box stays as it was.
        QVERIFY(!f.chkMailNickname->isChecked());
        QCOMPARE(f.txtMailNickname->text(), QStringLiteral("%Loginname%"));
        QVERIFY(f.chkMail->isChecked());
        QCOMPARE(f.txtMailaddress->text(), QStringLiteral("%givenName%.%sn%@gym-nord.de"));
        QVERIFY(f.chkUPN->isChecked());
        QCOMPARE(f.txtUPN->text(), QStringLiteral("%Loginname%@gym-nord.de"));
    }

    // The switch's flag lives for the program run: closing and opening the
    // window keep it, and the opening shows the designed caption.
    void schalterUeberlebtSchliessen()
    {
        konfigurationSchreiben(office365Zeilen());
        {
            frmImport& f = oeffnen();
            f.cmdToggleOnOFF->click();
            // Deletes the window, so what is found after the next opening comes from the
            // configuration or from the flag kept outside the window.
            schliessen();
        }
        frmImport& f = oeffnen();
        // The button looks switched off while the kept flag is still on. The next click therefore
        // switches off, although the caption offers to switch on.
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        QVERIFY(!f.cmdToggleOnOFF->isChecked());
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        // Drops the question from the first window, so the count below concerns the second one
        // only.
        gezeigt().clear();
        m_dom->meldungen.antworten = {MB::AntwortNo};
        f.cmdToggleOnOFF->click();
        QCOMPARE(gezeigt().size(), 1);
        QCOMPARE(gezeigt()[0].text, Entfernt);
        QCOMPARE(gezeigt()[0].stil, 3);
        QCOMPARE(gezeigt()[0].titel, QStringLiteral("Einstellungen zurücksetzen"));
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("De-Aktiviert"));
        QVERIFY(!f.cmdToggleOnOFF->isChecked());
        // Switching off takes the master box along, whatever the answer to the question is.
        QVERIFY(!f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.ToggleWert, 1);
        // No keeps the pairs.
        QCOMPARE(f.txtUPN->text(), QStringLiteral("%Loginname%@gym-nord.de"));
        QVERIFY(f.chkUPN->isChecked());

        // On again (Yes), then off with Yes: all pairs cleared.
        f.cmdToggleOnOFF->click();
        QCOMPARE(gezeigt().last().text, Gesetzt);
        // Set only now, so that the Yes answers the question about removing.
        m_dom->meldungen.antworten = {MB::AntwortYes};
        f.cmdToggleOnOFF->click();
        QCOMPARE(gezeigt().last().text, Entfernt);
        for (QCheckBox* c : {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN})
            QVERIFY(!c->isChecked());
        for (QLineEdit* t : {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN}) {
            // With Yes the pairs are not only unchecked: their patterns are emptied and closed as
            // well.
            QVERIFY(!t->isEnabled());
            QVERIFY(t->text().isEmpty());
        }
        QVERIFY(!Office365Seite::SchalterEin(QStringLiteral("frmImport")));
    }

    void hauptschalter()
    {
        frmImport& f = oeffnen();
        const Zeilen z = office365Zeilen();
        // Put into the shared configuration after the window was opened, so the opening saw none
        // of it and the master box is still off.
        for (auto it = z.begin(); it != z.end(); ++it)
            Modul.Konfiguration[it.key()] = it.value();
        QVERIFY(!f.chkOffice365_aktivieren->isChecked());
        QCheckBox* kaesten[] = {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN};
        QLineEdit* felder[] = {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN};

        f.chkOffice365_aktivieren->click();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(kaesten[i]->isChecked()); // checked whatever the lines 121 to 129 hold
            QVERIFY(felder[i]->isEnabled());
            QCOMPARE(felder[i]->text(), z.value(122 + 2 * i));
        }
        f.txtUPN->setText(QStringLiteral("getippt"));
        f.chkOffice365_aktivieren->click();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!kaesten[i]->isChecked());
            QVERIFY(!felder[i]->isEnabled());
            QVERIFY(felder[i]->text().isEmpty());
        }
        f.chkOffice365_aktivieren->click();
        QCOMPARE(f.txtUPN->text(), z.value(130));
        // Unlike the button, the master box asks nothing, although it throws the patterns away.
        QVERIFY(gezeigt().isEmpty());
        // The master box leaves the switch alone.
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        QVERIFY(!Office365Seite::SchalterEin(QStringLiteral("frmImport")));
    }

    void vorgabe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("nachher");

        const QString leer = QStringLiteral("Soll ich den Defaultwert setzen?");
        // Builds the question for a filled field, with the present entry on a line of its own. The
        // ending is passed in because the question for the UPN differs.
        auto ersetzen = [](const QString& alt, const QString& schluss) {
            return QStringLiteral("Soll ich den vorhandenen Eintrag \r\n") + alt + QStringLiteral("\r\n") + schluss;
        };
        const QString schluss = QStringLiteral(" mit dem Defaultwert ersetzen?");
        // An empty field is asked with the short question and style 4; a filled one is asked with
        // its entry and style 20.
        QTest::newRow("Proxy leer, Ja") << "cmdDefaultProxy" << "txtProxyaddress" << "" << int(MB::AntwortYes)
                                        << leer << 4 << "Proxyaddress Office365"
                                        << "SMTP:%givenName%.%sn%@<domainname>";
        QTest::newRow("Proxy leer, Nein") << "cmdDefaultProxy" << "txtProxyaddress" << "" << int(MB::AntwortNo)
                                          << leer << 4 << "Proxyaddress Office365" << "";
        QTest::newRow("Target leer, Ja") << "cmdDefaultTarget" << "txtTargetaddress" << "" << int(MB::AntwortYes)
                                         << leer << 4 << "Targetaddress Office365"
                                         << "SMTP:%givenName%.%sn%@<Domain>.mail.schule.de";
        QTest::newRow("Nickname gefüllt, Ja")
            << "cmdDefaultNickname" << "txtMailNickname" << "%Loginname%" << int(MB::AntwortYes)
            << ersetzen(QStringLiteral("%Loginname%"), schluss) << 20 << "MailNickname Office365"
            << "%givenName%.%sn%";
        QTest::newRow("Mail gefüllt, Ja") << "cmdDefaultMail" << "txtMailaddress" << "a@b.de" << int(MB::AntwortYes)
                                          << ersetzen(QStringLiteral("a@b.de"), schluss) << 20
                                          << "Mailadresse Office365" << "%Loginname%@<domainname>";
        // Only the question for the UPN names the default value itself.
        QTest::newRow("UPN gefüllt, Nein")
            << "cmdDefaultUPN" << "txtUPN" << "%Loginname%@gym-nord.de" << int(MB::AntwortNo)
            << ersetzen(QStringLiteral("%Loginname%@gym-nord.de"),
                        QStringLiteral(" mit dem Defaultwert %Loginname%@<domainname> ersetzen?"))
            << 20 << "UserPrincipalName Office365" << "%Loginname%@gym-nord.de";
    }

    void vorgabe()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(QString, vorher);
        QFETCH(int, antwort);
        frmImport& f = oeffnen();
        // The master box is off: the fields are disabled and stay so.
        QLineEdit* t = element<QLineEdit>(f, feld);
        // No configuration is loaded, so the field is closed; setText fills it nevertheless, and
        // the default button works on it too.
        t->setText(vorher);
        m_dom->meldungen.antworten = {antwort};
        element<QToolButton>(f, knopf)->click();
        QCOMPARE(gezeigt().size(), 1);
        QTEST(gezeigt()[0].text, "frage");
        QTEST(gezeigt()[0].stil, "stil");
        QTEST(gezeigt()[0].titel, "titel");
        QTEST(t->text(), "nachher");
        // Setting the default must neither open the field nor touch the boxes, which stay on as
        // designed.
        QVERIFY(!t->isEnabled());
        for (QCheckBox* c : {f.chkProxyaddress, f.chkTargetaddress, f.chkMailNickname, f.chkMail, f.chkUPN})
            QVERIFY(c->isChecked());
    }

    void hilfe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("ueberschrift");
        QTest::addColumn<QString>("text");
        // The texts are compared as a whole, so the two blanks before "Synchronisation" belong to
        // the expected text.
        QTest::newRow("Proxy") << "cmdProxyaddress" << "Proxyaddresse Office365 (notwendig zur Synchronisation)"
                               << "Die Proxyaddresse ist notwendig für die  Synchronisation des lokalen AD mit dem "
                                  "Azure-AD. Es muss sich dabei um eine echte (routing-fähige) Internetdomäne "
                                  "handeln, die von Microsoft 365 verifiziert ist. @schule.local geht nicht, "
                                  "@schule.de geht, muss aber vom Hosting-Administrator der Internetdomäne mit "
                                  "DNS-MX-Einträgen bei Microsoft angemeldet werden.";
        QTest::newRow("UPN") << "cmdUPN" << "UserPrincipalName Office365 (verpflichtend zur Synchronisation)"
                             << "Der UserPrincipalName ist das wichtigste Kriterium für die korrekte "
                                "Synchronisation des lokalen AD mit dem Azure-AD. Es muss sich dabei um eine echte "
                                "(routing-fähige) Internetdomäne handeln, die von Microsoft 365 verifiziert ist. "
                                "@schule.local geht nicht, @schule.de geht, muss aber vom Hosting-Administrator der "
                                "Internetdomäne mit DNS-MX-Einträgen bei Microsoft angemeldet werden.";
        QTest::newRow("Mail") << "cmdMailadress" << "Mailadresse des Userobjektes"
                              << "Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers\n"
                                 "Ansonsten bitte die Option deaktivieren!";
        QTest::newRow("Nickname") << "cmdMailNickname" << "MailNickname Exchange (notwendig nur bei lokalem Exchange)"
                                  << "Ein MailNickname ist nur bei lokalem Exchangeserver notwendig.\n"
                                     "Ansonsten bitte die Option deaktivieren!";
        // The angle brackets must come out as written: a display that took them for markup would
        // swallow <IhreDomain>.
        QTest::newRow("Target") << "cmdTargetaddress" << "Targetaddress Office365 (nicht verpflichtend)"
                                << "SMTP-Adresse des Azure-AD-Kontos (zur Weiterleitung auf "
                                   "<IhreDomain>.mail.schule.de)";
    }

    void hilfe()
    {
        QFETCH(QString, knopf);
        frmImport& f = oeffnen();
        auto* k = element<QToolButton>(f, knopf);
        // The help buttons work while the master box is off and the fields are closed.
        QVERIFY(k->isEnabled());
        k->click();
        // The window is found under the name registered in init, and the cast relies on that name
        // belonging to frmHilfe.
        auto* h = static_cast<frmHilfe*>(FensterRegister::finden(QStringLiteral("frmHilfe")));
        QVERIFY(h);
        QVERIFY(h->isVisible());
        // Help stays open beside the settings and does not block them.
        QVERIFY(!h->isModal());
        QTEST(h->lblHeader->text(), "ueberschrift");
        QTEST(h->txtAusgabe->toPlainText(), "text");
    }
};

// Widgets need the full QApplication, and the focus tests also need a platform on which a window
// can become active.
QTEST_MAIN(TstImportseiten)
#include "tst_importseiten.moc"
