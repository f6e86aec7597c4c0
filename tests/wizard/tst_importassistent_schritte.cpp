// The import wizard's last four steps on the embedded domain: workstations,
// disk quota, logon hours with the template account, the Office 365 set and
// the finish, each with what it hands to the import settings window.
#include "hlp_assistent.h"

#include "app/fensterarten.h"
#include "app/frmHilfe.h"
#include "app/office365seite.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "directory/grundordner.h"
#include "platform/fileserver/dateiserver.h"
#include "app/Anmeldezeitenraster.h"
#include "core/anmeldezeiten.h"
#include "app/frmMusteruser.h"
#include "users/users.h"
#include "wizard/frmImportAssistent04.h"
#include "wizard/frmImportAssistent05.h"
#include "wizard/frmImportAssistent06.h"
#include "wizard/frmImportAssistent07.h"
#include "wizard/frmImportAssistent08.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The expected message texts are compared character by character, and the windows under test break
// lines with CR LF, so a plain \n in an expected text would fail.
const QString CrLf = QStringLiteral("\r\n");
// Plain ints, because the `antwort` columns of the data tables are declared as int and QTest
// accepts only a value of the column's exact type.
const int Ja = MB::AntwortYes, Nein = MB::AntwortNo, Abbrechen = MB::AntwortCancel;

// Lets the deferred unloading happen.
void entladenAbwarten()
{
    // Objects given to deleteLater() normally go only when control is back in the event loop. A
    // test function that keeps running must deliver these events itself before it asks whether a
    // window is gone; nullptr stands for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the allowed hours by button index, not by day and column. A full week gives 168 (7 × 24),
// an entirely blocked one 0, so a single number tells whether a load or a click changed the grid.
int erlaubte(const Anmeldezeitenraster& r)
{
    int n = 0;
    for (int k = 0; k < AnmeldezeitenKnoepfe; ++k)
        n += r.Erlaubt(k) ? 1 : 0;
    return n;
}

} // namespace

// Each case runs against a fresh school but shares global state: the `Modul` entries, the window
// register and the Office switch. A step reads its entries while it loads, so a case sets
// `Modul.Konfiguration` first and calls Form<>() afterwards; setting an entry later does not reach
// a step that is already loaded. What a step hands over is then read from the import settings
// window.
class TstImportassistentSchritte : public QObject {
    Q_OBJECT

    std::unique_ptr<AssistentSchule> m_schule;
    std::unique_ptr<DateiDialogSkript> m_dialog;

    // Form<>() loads the window if it is not loaded and otherwise gives the existing one, so the
    // steps and the checks see the same import settings.
    frmImport& importfenster() { return Form<frmImport>(); }

    // Put together on every call, because init() builds a new school for each case.
    QString usersDn() const { return QStringLiteral("CN=Users,") + m_schule->dn; }

    // A user in CN=Users; hours empty: none stored.
    void userAnlegen(const QString& login, const QByteArray& stunden)
    {
        // The login serves as CN and as account name alike. stundenVon() and vorhanden() depend on
        // this, since they build the DN from the login alone.
        AdsObjekt u = ObjektAnlegen(usersDn(), QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        if (!stunden.isEmpty()) {
            // Put changes only the local copy of the object; the hours reach the directory with
            // SetInfo. A failing QVERIFY2 here leaves just this helper, and the calling test goes
            // on.
            u.Put(QStringLiteral("logonHours"), stunden);
            QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        }
    }

    QByteArray stundenVon(const QString& login)
    {
        // Binds anew, so the bytes come from the directory and not from what a form still holds.
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + usersDn()))
            .Get(QStringLiteral("logonHours"))
            .toByteArray();
    }

    bool vorhanden(const QString& login)
    {
        // Looks only directly below CN=Users, the place where userAnlegen() creates its accounts.
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + usersDn())).gueltig();
    }

    // Hands over the messages since the last call and empties the collection, so a bare call
    // discards them and a second call in a row gives an empty list. Each entry reads number, title
    // and text with bars between, as in "22|Fehler|Musteruser nicht vorhanden!"; without a title
    // two bars stand together.
    QStringList meldungen() { return m_schule->meldungen.abholen(); }

private slots:
    // The order counts: the school comes first, then the import window is loaded, then the entries
    // and messages are cleared. That way neither the entries nor anything shown while loading
    // leaks into the exact comparisons of the cases.
    void init()
    {
        m_schule = std::make_unique<AssistentSchule>();
        m_dialog = std::make_unique<DateiDialogSkript>();
        // The Office switch is kept outside the form and survives its unloading, so without this
        // reset one case would decide what the first click in the next one does.
        Office365Seite::SchalterZuruecksetzen();
        // Called for its effect alone: the import window is loaded now, before the entries are
        // emptied, and is there when a step hands over its values.
        importfenster();
        // Covers every entry the cases use, from 66 to 131. A case therefore sets just the entries
        // it is about and can count on the others being empty.
        for (int n = 22; n <= 131; ++n)
            Modul.Konfiguration[n].clear();
        // The cases for adding a workstation compare this counter with absolute numbers; the row
        // with a blank name expects the 0 set here.
        Modul.ObjektZaehler = 0;
        // Loading the import window may have left messages, and the cases compare complete lists.
        m_schule->meldungen.gezeigt.clear();
    }

    void cleanup()
    {
        m_schule.reset();
        m_dialog.reset();
        // Leaves the switch off for whatever runs next, even when the case stopped halfway at a
        // failed check.
        Office365Seite::SchalterZuruecksetzen();
    }

    // ------------------------------------------------------------ chain

    void alleSchritteVerkettet()
    {
        // Every step has a next one now: no Weiter stays off.
        for (int n = 1; n <= AssistentSchritte; ++n) {
            // Fetches the step by its name and goes through the base class, which holds the
            // buttons and the label common to the steps; a window of another type would end the
            // case at the next line.
            auto* s = qobject_cast<Assistentenschritt*>(FensterHolen(AssistentSchrittName(n)));
            QVERIFY(s);
            QVERIFY2(s->cmdWeiter->isEnabled(), qPrintable(s->objectName()));
            QCOMPARE(s->windowTitle(), QStringLiteral("Importassistent - Schritt ") + QString::number(n));
            QCOMPARE(s->lblSchritt->text(), QStringLiteral("Schritt ") + QString::number(n));
        }
        // 4 → 5 → 6 → 7 → 8 and back, each step only hidden.
        auto& s4 = Form<frmImportAssistent04>();
        s4.show();
        s4.cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent05")) && !s4.isVisible());
        Form<frmImportAssistent05>().cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent06")));
        Form<frmImportAssistent06>().cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent07")));
        Form<frmImportAssistent07>().cmdWeiter->click();
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent08")));
        // Runs the chain backwards: n = 8 hides step 8 and must show step 7, and the last round, n
        // = 5, ends on step 4, where the way forward began.
        for (int n = 8; n >= 5; --n) {
            auto* s = qobject_cast<Assistentenschritt*>(FensterRegister::finden(AssistentSchrittName(n)));
            s->cmdZurueck->click();
            QVERIFY(!s->isVisible() && FormGeladen(AssistentSchrittName(n)));
            QVERIFY(Sichtbar(AssistentSchrittName(n - 1)));
        }
        // Passing through with everything left at its loaded values must not raise a question or a
        // warning in any of these steps.
        QVERIFY(meldungen().isEmpty());
    }

    // ------------------------------------------------------------ step 5

    void schritt5_laden_data()
    {
        QTest::addColumn<QString>("eintrag86");
        // Each string holds a question for Zustand() and the expected answer, split at the equals
        // sign. A plain control name asks for its value (lists joined with bars, boxes as 0 or 1),
        // and the suffix ":aktiv" asks whether it is enabled.
        QTest::addColumn<QStringList>("zustand");
        // Directly after loading, the label and the input field are still enabled although "all"
        // is ticked and the list is off. They follow the boxes only from the first click on, which
        // schritt5_regeln() checks.
        QTest::newRow("leer") << QString()
                              << QStringList{"chkAlleWorkstations=1", "chkNurDieseWorkstations=0",
                                             "lstWorkstations=", "lstWorkstations:aktiv=0", "lblWS:aktiv=1",
                                             "txtWorkstation:aktiv=1", "cmdHinzufügen:aktiv=0",
                                             "cmdEntfernen:aktiv=0", "cmdMehrfachauswahl:aktiv=0"};
        // Names in entry 86 untick "all" but do not tick the other box. Both boxes are clear, and
        // the list stays disabled until one of them is clicked.
        QTest::newRow("zwei Namen") << QStringLiteral("PC-R101,PC-R102")
                                    << QStringList{"chkAlleWorkstations=0", "chkNurDieseWorkstations=0",
                                                   "lstWorkstations=PC-R101|PC-R102", "lstWorkstations:aktiv=0",
                                                   "cmdHinzufügen:aktiv=0"};
    }
    void schritt5_laden()
    {
        QFETCH(QString, eintrag86);
        QFETCH(QStringList, zustand);
        // Must come before Form<>() below, as the step fills its list while loading.
        Modul.Konfiguration[86] = eintrag86;
        auto& s5 = Form<frmImportAssistent05>();
        // For "lblWS:aktiv=1" the part before the sign is asked and the answer is appended to it
        // again. Both sides of the comparison then carry the control's name, and a failure shows
        // which control it was.
        for (const QString& z : zustand)
            QCOMPARE(z.section(u'=', 0, 0) + u'=' + Zustand(&s5, z.section(u'=', 0, 0)), z);
        // Weiter hands over the boxes and the list as they stand.
        s5.show();
        s5.cmdWeiter->click();
        frmImport& imp = importfenster();
        QCOMPARE(imp.chkAlleWorkstations->isChecked(), s5.chkAlleWorkstations->isChecked());
        // Compared with a fixed false, since neither row of the table ticks this box and nothing
        // is clicked before Weiter.
        QCOMPARE(imp.chkNurDieseWorkstations->isChecked(), false);
        QCOMPARE(Zustand(&imp, QStringLiteral("lstWorkstations")), Zustand(&s5, QStringLiteral("lstWorkstations")));
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent06")));
        // The step hands its list to the import window only; the stored entry must stay as it was.
        QVERIFY(Modul.Konfiguration[86] == eintrag86);
    }

    void schritt5_regeln()
    {
        auto& s5 = Form<frmImportAssistent05>();
        s5.show();
        // These are object names, which can differ from the member names: the button called
        // "cmdHinzufügen" here is the member cmdHinzufuegen. Their order fixes the digits that
        // `aktiv` returns.
        const QStringList liste = {"lblWS", "txtWorkstation", "cmdHinzufügen", "lstWorkstations", "cmdEntfernen"};
        // Gives one digit per control in the order of `liste`, so "11111" means all five enabled
        // and "11000" would mean only the label and the input field.
        auto aktiv = [&] {
            QStringList t;
            for (const QString& n : liste)
                t << Zustand(&s5, n + QStringLiteral(":aktiv"));
            return t.join(QString());
        };
        // Unticking "all" ticks the other box, enables the list and asks for names.
        s5.chkAlleWorkstations->click();
        QVERIFY(s5.chkNurDieseWorkstations->isChecked());
        QCOMPARE(aktiv(), QStringLiteral("11111"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("0||Bitte erfassen die Namen der gewünschten Workstations")});
        // One entry is added so that the following checks can tell a list that is merely disabled
        // from one that was emptied.
        s5.txtWorkstation->setText(QStringLiteral("PC-R101"));
        s5.cmdHinzufuegen->click();
        // Ticking "all" again: list off but kept.
        s5.chkAlleWorkstations->click();
        QVERIFY(!s5.chkNurDieseWorkstations->isChecked());
        QCOMPARE(aktiv(), QStringLiteral("00000"));
        QCOMPARE(Zustand(&s5, QStringLiteral("lstWorkstations")), QStringLiteral("PC-R101"));
        // The other box does the same without a message.
        s5.chkNurDieseWorkstations->click();
        QVERIFY(!s5.chkAlleWorkstations->isChecked());
        QCOMPARE(aktiv(), QStringLiteral("11111"));
        // Unticking this box ticks "all" again. After any click exactly one of the two boxes is
        // set, unlike after loading with names.
        s5.chkNurDieseWorkstations->click();
        QVERIFY(s5.chkAlleWorkstations->isChecked());
        QCOMPARE(aktiv(), QStringLiteral("00000"));
        QVERIFY(meldungen().isEmpty());
        // With "all" ticked the list still goes over.
        s5.cmdWeiter->click();
        QVERIFY(importfenster().chkAlleWorkstations->isChecked());
        QVERIFY(!importfenster().chkNurDieseWorkstations->isChecked());
        QCOMPARE(Zustand(&importfenster(), QStringLiteral("lstWorkstations")), QStringLiteral("PC-R101"));
    }

    void schritt5_hinzufuegen_data()
    {
        QTest::addColumn<QString>("eintrag86");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("liste");
        // Expected value of `Modul.ObjektZaehler` after the click. In the rows with a real name it
        // equals the copies of that name counting the new one: PC-R102 added to PC-R101 gives 1,
        // PC-R101 added to PC-R101 and PC-R102 gives 2.
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("neu") << QStringLiteral("PC-R101") << QStringLiteral("PC-R102")
                             << QStringLiteral("PC-R101|PC-R102") << 1 << QStringList{};
        // A count of exactly 2 is what brings the message and leaves the list unchanged.
        QTest::newRow("doppelt")
            << QStringLiteral("PC-R101,PC-R102") << QStringLiteral("PC-R101") << QStringLiteral("PC-R101|PC-R102")
            << 2
            << QStringList{QStringLiteral("64|Bereits vorhanden:PC-R101|Workstation wurde bereits in Liste aufgenommen!")};
        // The comparison is case-sensitive: "pc-r101" counts as a new name, so the counter is 1
        // and both spellings stand in the list.
        QTest::newRow("andere Schreibweise") << QStringLiteral("PC-R101") << QStringLiteral("pc-r101")
                                             << QStringLiteral("PC-R101|pc-r101") << 1 << QStringList{};
        // With two copies loaded from the entry the count becomes 3, not 2, so no message comes
        // and the third copy stays.
        QTest::newRow("schon zweimal: dritte Kopie")
            << QStringLiteral("PC-R101,PC-R101") << QStringLiteral("PC-R101")
            << QStringLiteral("PC-R101|PC-R101|PC-R101") << 3 << QStringList{};
        // A name of blanks only is dropped before anything is counted, so the counter keeps the 0
        // from init().
        QTest::newRow("nur Leerzeichen") << QStringLiteral("PC-R101") << QStringLiteral("   ")
                                         << QStringLiteral("PC-R101") << 0 << QStringList{};
        // Blanks around a real name are not trimmed, so " PC-R101" differs from "PC-R101" and is
        // added.
        QTest::newRow("mit Leerzeichen wie getippt") << QStringLiteral("PC-R101") << QStringLiteral(" PC-R101")
                                                     << QStringLiteral("PC-R101| PC-R101") << 1 << QStringList{};
    }
    void schritt5_hinzufuegen()
    {
        QFETCH(QString, eintrag86);
        QFETCH(QString, name);
        QFETCH(QString, liste);
        QFETCH(int, zaehler);
        QFETCH(QStringList, meldungen);
        Modul.Konfiguration[86] = eintrag86;
        auto& s5 = Form<frmImportAssistent05>();
        s5.show();
        // With names in entry 86 both boxes start clear and the add button is off, and click() on
        // a disabled button does nothing. This box is used because ticking it enables the controls
        // without a message, while unticking "all" would add one to the expected list.
        s5.chkNurDieseWorkstations->click();
        s5.txtWorkstation->setText(name);
        s5.cmdHinzufuegen->click();
        QCOMPARE(Zustand(&s5, QStringLiteral("lstWorkstations")), liste);
        // The cast gives both sides the same type, as QCOMPARE asks for.
        QCOMPARE(int(Modul.ObjektZaehler), zaehler);
        // The fetched variable hides the method of the same name, hence `this->`.
        QCOMPARE(this->meldungen(), meldungen);
        // The name stays in the field.
        QCOMPARE(s5.txtWorkstation->text(), name);
    }

    void schritt5_entfernenUndAuswahl()
    {
        Modul.Konfiguration[86] = QStringLiteral("PC-R101,PC-R102,PC-R103,PC-R104");
        auto& s5 = Form<frmImportAssistent05>();
        s5.show();
        s5.chkNurDieseWorkstations->click();
        // Without the computer chooser its button stays off.
        QVERIFY(!s5.cmdMehrfachauswahl->isEnabled());
        // Two rows that are not neighbours: once row 0 is gone, the former row 2 is row 1.
        // Removing by the old numbers would take PC-R104 instead of PC-R103.
        s5.lstWorkstations->item(0)->setSelected(true);
        s5.lstWorkstations->item(2)->setSelected(true);
        s5.cmdEntfernen->click();
        QCOMPARE(Zustand(&s5, QStringLiteral("lstWorkstations")), QStringLiteral("PC-R102|PC-R104"));
        QVERIFY(meldungen().isEmpty());

        // With the chooser: it is shown for this step, and what it appends goes over.
        PlatzhalterEintragen(QStringLiteral("frmComputerAuswahl"));
        // The chooser was registered after the step had loaded. Going to "all" and back makes the
        // step decide again which buttons to enable, and ends with the same box ticked as before.
        s5.chkAlleWorkstations->click();
        s5.chkNurDieseWorkstations->click();
        QVERIFY(s5.cmdMehrfachauswahl->isEnabled());
        s5.cmdMehrfachauswahl->click();
        // The chooser learns from this name which window opened it and is to receive the
        // selection.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent05"));
        QVERIFY(Sichtbar(QStringLiteral("frmComputerAuswahl")));
        // Takes the part of the chooser, which is only a placeholder here. PC-R104 is already in
        // the list, and the copy is expected to go over as well: what is appended from outside
        // does not pass the check for duplicates.
        s5.lstWorkstations->addItems({QStringLiteral("PC-R104"), QStringLiteral("PC-R201")});
        s5.cmdWeiter->click();
        QCOMPARE(Zustand(&importfenster(), QStringLiteral("lstWorkstations")),
                 QStringLiteral("PC-R102|PC-R104|PC-R104|PC-R201"));
        QVERIFY(importfenster().chkNurDieseWorkstations->isChecked());
    }

    // ------------------------------------------------------------ step 6

    void schritt6()
    {
        // A pointer and not a reference as in the other cases, because the step is unloaded
        // further down and `s6` is then set to the new instance.
        auto* s6 = &Form<frmImportAssistent06>();
        const QStringList frisch = {"chkDiskquota=0", "txtKontingent=200", "txtWarnschwelle=150",
                                    "txtKontingent:aktiv=0", "txtWarnschwelle:aktiv=0", "Drive1:aktiv=0"};
        // Takes a plain QWidget so that the same strings can be checked on the step and on the
        // import window, whose controls bear the same names. A failed comparison leaves only the
        // lambda, not the test.
        auto pruefen = [](QWidget* w, const QStringList& soll) {
            for (const QString& z : soll)
                QCOMPARE(z.section(u'=', 0, 0) + u'=' + Zustand(w, z.section(u'=', 0, 0)), z);
        };
        pruefen(s6, frisch);
        QCOMPARE(s6->Drive1->currentText(), importfenster().Drive1->currentText());
        // With a single drive the choice of the last one below could not differ from the preset,
        // and the handing over of the drive would prove nothing.
        QVERIFY(s6->Drive1->count() >= 2);

        // Ticked with the defaults: all four go over.
        s6->show();
        s6->chkDiskquota->click();
        pruefen(s6, {"txtKontingent:aktiv=1", "txtWarnschwelle:aktiv=1", "Drive1:aktiv=1"});
        s6->Drive1->setCurrentIndex(s6->Drive1->count() - 1);
        const QString laufwerk = s6->Drive1->currentText();
        s6->cmdWeiter->click();
        frmImport& imp = importfenster();
        pruefen(&imp, {"chkDiskquota=1", "txtKontingent=200", "txtWarnschwelle=150"});
        QCOMPARE(imp.Drive1->currentText(), laufwerk);
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent07")));

        // Back: as left. Typed values kept while the box is cleared, and handed over.
        Form<frmImportAssistent07>().cmdZurueck->click();
        QVERIFY(s6->isVisible());
        s6->txtKontingent->setText(QStringLiteral("500"));
        // Not a number on purpose: the step passes the text on as typed, without a message, and
        // the import window shows "abc" unchanged.
        s6->txtWarnschwelle->setText(QStringLiteral("abc"));
        s6->chkDiskquota->click();
        pruefen(s6, {"txtKontingent=500", "txtKontingent:aktiv=0"});
        s6->cmdWeiter->click();
        pruefen(&imp, {"chkDiskquota=0", "txtKontingent=500", "txtWarnschwelle=abc"});
        QVERIFY(meldungen().isEmpty());

        // A new run loads the step afresh: the defaults again, whatever was entered.
        AssistentSchritteEntladen();
        // The unloading is only queued by the call above. Without this line the old step would
        // still be registered, and Form<>() would return it with the values 500 and abc.
        entladenAbwarten();
        QVERIFY(!FormGeladen(QStringLiteral("frmImportAssistent06")));
        // Set to show that it makes no difference: the step is expected to come up with the same
        // values as with an empty entry.
        Modul.Konfiguration[66] = QStringLiteral("1");
        s6 = &Form<frmImportAssistent06>();
        pruefen(s6, frisch);
    }

    void schritt6_quotafenster()
    {
        QVERIFY(!Form<frmImportAssistent06>().cmdDiskquota->isEnabled());
        // The step decides while loading whether its quota button can be used. It has to be
        // unloaded and loaded again after the window is registered, or the button would stay off
        // and the click would do nothing.
        FensterRegister::alleEntladen();
        PlatzhalterEintragen(QStringLiteral("frmQuota"));
        auto& s6 = Form<frmImportAssistent06>();
        s6.show();
        s6.cmdDiskquota->click();
        QVERIFY(Sichtbar(QStringLiteral("frmQuota")));
        // The quota window opens beside the step and does not replace it, unlike the next step
        // after Weiter.
        QVERIFY(s6.isVisible());
    }

    // ------------------------------------------------------------ step 7

    void schritt7_laden()
    {
        // Monday 9 to 10 (byte 4) and the last stored hour of the week (bit 7 of byte 20).
        QByteArray stunden(AnmeldezeitenBytes, '\0');
        // A button's index is byte × 8 + bit, so byte 4 covers buttons 32 to 39 and bit 7 of byte
        // 20 is button 167. Together that makes the 9 allowed hours expected below.
        stunden[4] = char(0xFF);
        stunden[20] = char(0x80);
        userAnlegen(QStringLiteral("Vorlage-Schueler"), stunden);
        Modul.Konfiguration[85] = QStringLiteral("Vorlage-Schueler");
        // The box is expected to be ticked all the same: whether the restriction is on follows
        // from the name in entry 85, not from this entry.
        Modul.Konfiguration[88] = QStringLiteral("0");
        auto& s7 = Form<frmImportAssistent07>();
        QVERIFY(s7.chkLoginzeiten->isChecked());
        QCOMPARE(s7.txtMusteruser->text(), QStringLiteral("Vorlage-Schueler"));
        QVERIFY(s7.txtMusteruser->isEnabled());
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), 9);
        for (int k = 32; k < 40; ++k)
            QVERIFY(s7.Anmeldezeiten->Erlaubt(k));
        // Byte 4 shows one column right of its hour: Monday 9 to 17 stands in columns 9 … 16 of "MO".
        for (int h = 9; h < 17; ++h)
            QVERIFY(s7.Anmeldezeiten->Zelle(1, h)->erlaubt());
        QVERIFY(!s7.Anmeldezeiten->Zelle(1, 8)->erlaubt());
        QVERIFY(s7.Anmeldezeiten->Zelle(0, 0)->erlaubt());
        // A cell shows button day × 24 + hour − 1, wrapping around at the week's start. Monday
        // column 9 is 24 + 9 − 1 = 32, and day 0, column 0 gives −1, which is the last button,
        // 167.
        QCOMPARE(s7.Anmeldezeiten->Zelle(0, 0), s7.Anmeldezeiten->cmdZeit[167]);
        // Pressed means blocked. Button 0 belongs to a byte that was left at zero.
        QVERIFY(s7.Anmeldezeiten->cmdZeit[0]->gedrueckt());
        QVERIFY(meldungen().isEmpty());
    }

    void schritt7_ohneMuster_data()
    {
        QTest::addColumn<QString>("eintrag85");
        QTest::addColumn<QString>("eintrag88");
        QTest::addColumn<bool>("an");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("erlaubt");
        // The counterpart to entry 88 being "0" in schritt7_laden(): with "1" but no name the box
        // stays off, and the grid is left with all 168 hours allowed.
        QTest::newRow("kein Name, Schalter 1") << QString() << QStringLiteral("1") << false << QString() << 168;
        // With a name whose account does not exist the box is on and the name is kept, but every
        // hour is blocked. An account that exists without stored hours gives the opposite, 168.
        QTest::newRow("Konto fehlt") << QStringLiteral("Gibtsnicht") << QStringLiteral("0") << true
                                     << QStringLiteral("Gibtsnicht") << 0;
    }
    void schritt7_ohneMuster()
    {
        QFETCH(QString, eintrag85);
        QFETCH(QString, eintrag88);
        QFETCH(bool, an);
        QFETCH(QString, name);
        QFETCH(int, erlaubt);
        Modul.Konfiguration[85] = eintrag85;
        Modul.Konfiguration[88] = eintrag88;
        auto& s7 = Form<frmImportAssistent07>();
        QCOMPARE(s7.chkLoginzeiten->isChecked(), an);
        QCOMPARE(s7.txtMusteruser->text(), name);
        QCOMPARE(s7.txtMusteruser->isEnabled(), an);
        // One cell is looked at in place of the whole grid, which is enabled and disabled together
        // with the name field.
        QCOMPARE(s7.Anmeldezeiten->cmdZeit[100]->isEnabled(), an);
        QCOMPARE(s7.Anmeldezeiten->cmdMusterHolen->isEnabled(), an);
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), erlaubt);
        if (erlaubt == 0)
            QVERIFY(s7.Anmeldezeiten->cmdZeit[100]->gedrueckt());
        // Silent at load.
        QVERIFY(meldungen().isEmpty());
    }

    void schritt7_schalten()
    {
        auto& s7 = Form<frmImportAssistent07>();
        s7.show();
        // Ticked with entry 85 empty: "UserTemplate", which is missing and never created.
        s7.chkLoginzeiten->click();
        QCOMPARE(s7.txtMusteruser->text(), QStringLiteral("UserTemplate"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("64|Musteruser nicht vorhanden|Der User UserTemplate wurde "
                                                         "nicht in der Domäne gefunden!")});
        // The missing account also blocks the grid, which until then had every hour allowed.
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), 0);
        QVERIFY(!vorhanden(QStringLiteral("UserTemplate")));
        // Off: name gone, everything disabled, the cells keep their colours.
        s7.Anmeldezeiten->ZelleSetzen(30, true);
        s7.chkLoginzeiten->click();
        QCOMPARE(s7.txtMusteruser->text(), QString());
        QVERIFY(!s7.txtMusteruser->isEnabled() && !s7.Anmeldezeiten->cmdZeit[30]->isEnabled());
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), 1);
        QCOMPARE(s7.Anmeldezeiten->cmdZeit[31]->Hintergrundfarbe(), Zeitknopf::rot());
        QVERIFY(meldungen().isEmpty());

        // Fetching reads at once, without the lookup and its message.
        userAnlegen(QStringLiteral("UserTemplate"), {});
        s7.chkLoginzeiten->click();
        // The account now exists without stored hours, which counts as no restriction, so all
        // cells are allowed.
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), 168);
        // Drops whatever the click has shown, so that the next comparison sees only the messages
        // of the fetch.
        meldungen();
        s7.txtMusteruser->setText(QStringLiteral("Fehlt"));
        // Again a marker: 168 − 1 = 167 must still stand after the failed fetch. Fetching leaves
        // the grid alone when the account is missing, while ticking the box blocks every hour.
        s7.Anmeldezeiten->ZelleSetzen(5, false);
        // Answers are used up in the order the message boxes appear: yes to the question, then OK
        // to the error.
        m_schule->meldungen.antworten = {Ja, MB::AntwortOK};
        s7.Anmeldezeiten->cmdMusterHolen->click();
        QCOMPARE(meldungen(),
                 (QStringList{QStringLiteral("36|Anmeldezeiten neu setzen|Wollen Sie wirklich die Anmeldezeiten des "
                                             "Musterusers einlesen?"),
                              QStringLiteral("22|Fehler|Musteruser nicht vorhanden!")}));
        QCOMPARE(erlaubte(*s7.Anmeldezeiten), 167);
    }

    void schritt7_speichern()
    {
        userAnlegen(QStringLiteral("Vorlage-Schueler"), {});
        Modul.Konfiguration[85] = QStringLiteral("Vorlage-Schueler");
        auto& s7 = Form<frmImportAssistent07>();
        s7.show();
        s7.Anmeldezeiten->AlleSetzen(false);
        for (int h = 8; h < 14; ++h)
            s7.Anmeldezeiten->Zelle(2, h)->zustandSetzen(true);
        m_schule->meldungen.antworten = {Ja, MB::AntwortOK};
        s7.Anmeldezeiten->cmdMusterSpeichern->click();
        const QByteArray gespeichert = stundenVon(QStringLiteral("Vorlage-Schueler"));
        QCOMPARE(gespeichert.size(), AnmeldezeitenBytes);
        // The raw bytes are compared first, then the decoded states, so a mistake in writing and
        // one in reading cannot hide each other as easily.
        QCOMPARE(gespeichert, s7.Anmeldezeiten->Anmeldezeiten());
        QCOMPARE(AnmeldezeitenLesen(gespeichert), s7.Anmeldezeiten->Zustaende());
    }

    void schritt7_weiter()
    {
        // Two accounts: the one of entry 85 and the one picked later.
        QByteArray montag(AnmeldezeitenBytes, '\0');
        montag[4] = char(0xFF);
        QByteArray dienstag(AnmeldezeitenBytes, '\0');
        // The low four bits of byte 7, buttons 56 to 59. The value differs from `montag`, so the
        // grid shows which account was read.
        dienstag[7] = char(0x0F);
        userAnlegen(QStringLiteral("Vorlage-Schueler"), montag);
        userAnlegen(QStringLiteral("Vorlage-Lehrer"), dienstag);
        Modul.Konfiguration[85] = QStringLiteral("Vorlage-Schueler");
        auto& s7 = Form<frmImportAssistent07>();
        s7.show();
        // The picker's choice, then unsaved edits.
        s7.txtMusteruser->setText(QStringLiteral("Vorlage-Lehrer"));
        // Setting the text alone does not read the account, so this call fills the grid with its
        // hours; the next line then overwrites them without saving.
        s7.PullUserLogonHourRestriction(Modul.Domaene, QStringLiteral("Vorlage-Lehrer"));
        s7.Anmeldezeiten->AlleSetzen(true);
        frmImport& imp = importfenster();
        // Cleared beforehand so that the tick found after Weiter can only come from the step.
        imp.chkLoginzeiten->setChecked(false);
        s7.cmdWeiter->click();
        QCOMPARE(imp.txtMusteruser->text(), QStringLiteral("Vorlage-Lehrer"));
        QVERIFY(imp.chkLoginzeiten->isChecked());
        // The name is handed over and the hours are those stored in the account, so the unsaved
        // "everything allowed" of the step's grid does not arrive.
        QCOMPARE(imp.Anmeldezeiten->Zustaende(), AnmeldezeitenLesen(dienstag));
        QVERIFY(imp.Anmeldezeiten->Zustaende() != s7.Anmeldezeiten->Zustaende());
        // Weiter must not write either: the account keeps its bytes in spite of the edited grid.
        QCOMPARE(stundenVon(QStringLiteral("Vorlage-Lehrer")), dienstag);
        QVERIFY(meldungen().isEmpty());
        QVERIFY(Sichtbar(QStringLiteral("frmImportAssistent08")));

        // A missing account with the restriction on: name and switch go over, no message, grid as it was.
        Form<frmImportAssistent08>().cmdZurueck->click();
        s7.txtMusteruser->setText(QStringLiteral("Gibtsnicht"));
        s7.cmdWeiter->click();
        QCOMPARE(imp.txtMusteruser->text(), QStringLiteral("Gibtsnicht"));
        // The import window keeps the hours of the last account it could read; they are not
        // blocked as in the step itself when it loads with a missing account.
        QCOMPARE(imp.Anmeldezeiten->Zustaende(), AnmeldezeitenLesen(dienstag));
        QVERIFY(meldungen().isEmpty());
        QVERIFY(!vorhanden(QStringLiteral("Gibtsnicht")));
    }

    void schritt7_musteruserAuswahl()
    {
        QByteArray dienstag(AnmeldezeitenBytes, '\0');
        dienstag[7] = char(0x0F);
        userAnlegen(QStringLiteral("Vorlage-Lehrer"), dienstag);
        // Registers the windows of the user administration, among them the picker that the search
        // button opens.
        UsersFensterEintragen();
        importfenster().txtRechner->setText(Modul.Domaene);
        auto& s7 = Form<frmImportAssistent07>();
        s7.show();
        s7.chkLoginzeiten->click();
        // Ticking the box with an empty entry 85 reports the missing "UserTemplate"; the call
        // removes that message from the comparison at the end.
        meldungen();
        s7.Anmeldezeiten->cmdUserSuchen->click();
        // The picker goes by this name when it returns the chosen user, so it has to be set before
        // the picker opens.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmImportAssistent07"));
        auto& picker = Form<frmMusteruser>();
        QVERIFY(picker.isVisible());
        const auto treffer = picker.lstGefunden->findItems(QStringLiteral("Vorlage-Lehrer"), Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        treffer.first()->setSelected(true);
        m_schule->meldungen.antworten = {Ja};
        picker.cmdFertig->click();
        // The picker writes the name into this step and fills its grid.
        QCOMPARE(s7.txtMusteruser->text(), QStringLiteral("Vorlage-Lehrer"));
        QCOMPARE(s7.Anmeldezeiten->Zustaende(), AnmeldezeitenLesen(dienstag));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("36|User übernehmen|Soll der Musteruser ") + CrLf +
                                          QStringLiteral("Vorlage-Lehrer übernommen werden?")});
    }

    // ------------------------------------------------------------ step 8

    void schritt8_laden()
    {
        auto& k = Modul.Konfiguration;
        // The entries come in pairs, a switch under the odd number and its text under the next
        // one: 121 and 122 for the proxy address up to 129 and 130 for the UPN. Entry 131 stands
        // alone and belongs to the master box. The switches alternate so that a mixed-up pair
        // shows.
        k[121] = QStringLiteral("1");
        k[122] = QStringLiteral("SMTP:%givenName%.%sn%@schule.de");
        k[123] = QStringLiteral("0");
        k[124] = QStringLiteral("SMTP:%givenName%.%sn%@<Domain>.mail.schule.de");
        k[125] = QStringLiteral("1");
        k[126] = QStringLiteral("%givenName%.%sn%");
        k[127] = QStringLiteral("0");
        k[128] = QStringLiteral("%Loginname%@schule.de");
        k[129] = QStringLiteral("1");
        k[130] = QStringLiteral("%Loginname%@schule.de");
        k[131] = QStringLiteral("1");
        auto& s8 = Form<frmImportAssistent08>();
        QCOMPARE(s8.windowTitle(), QStringLiteral("Importassistent - Schritt 8"));
        QCOMPARE(s8.sevLabel11->text(), QStringLiteral("Office 365 Azure AD Einstellungen (MS Teams)"));
        QCOMPARE(s8.cmdWeiter->text(), QStringLiteral("Weiter "));
        QVERIFY(s8.chkProxyaddress->isChecked() && !s8.chkTargetaddress->isChecked());
        QVERIFY(s8.chkMailNickname->isChecked() && !s8.chkMail->isChecked() && s8.chkUPN->isChecked());
        QCOMPARE(s8.txtTargetaddress->text(), k[124]);
        QCOMPARE(s8.txtUPN->text(), k[130]);
        QVERIFY(s8.chkOffice365_aktivieren->isChecked());
        QCOMPARE(s8.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        QCOMPARE(s8.cmdToggleOnOFF->property("ein").toBool(), true);
        // Button and flag disagree after loading: entry 131 makes the button look switched on, but
        // the flag is still off. The click goes by the flag, so the first one switches on.
        QVERIFY(!Office365Seite::SchalterEin(QStringLiteral("frmImportAssistent08")));

        // Yet its first click switches on.
        s8.show();
        // The pair is emptied first, so that the checks after the click prove it was filled again
        // from entries 129 and 130.
        s8.txtUPN->clear();
        s8.chkUPN->setChecked(false);
        m_schule->meldungen.antworten = {Ja};
        s8.cmdToggleOnOFF->click();
        QCOMPARE(s8.cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("3|Einstellungen setzen|Office 365 Einstellungen werden im "
                                                         "Formular gesetzt!")});
        QVERIFY(s8.chkUPN->isChecked());
        QCOMPARE(s8.txtUPN->text(), k[130]);
        // A click on the master box changes nothing else.
        s8.chkOffice365_aktivieren->click();
        QVERIFY(!s8.chkOffice365_aktivieren->isChecked());
        QVERIFY(s8.chkUPN->isChecked() && s8.txtUPN->isEnabled());
        QCOMPARE(s8.txtUPN->text(), k[130]);
    }

    void schritt8_umschalten_data()
    {
        // No and Cancel are expected to have the same effect, so both rows share one test.
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << Nein;
        QTest::newRow("Abbrechen") << Abbrechen;
    }
    void schritt8_umschalten()
    {
        QFETCH(int, antwort);
        Modul.Konfiguration[129] = QStringLiteral("1");
        Modul.Konfiguration[130] = QStringLiteral("%Loginname%@schule.de");
        auto& s8 = Form<frmImportAssistent08>();
        s8.show();
        // Box and text are made to differ from entries 129 and 130; a refill in spite of the
        // refusal would then be noticed.
        s8.chkUPN->setChecked(false);
        s8.txtUPN->setText(QStringLiteral("eigenes"));
        m_schule->meldungen.antworten = {antwort};
        s8.cmdToggleOnOFF->click();
        // Caption, look, flag and master box changed; the pairs did not.
        QCOMPARE(s8.cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
        QVERIFY(s8.cmdToggleOnOFF->isChecked());
        QVERIFY(s8.chkOffice365_aktivieren->isChecked());
        QVERIFY(Office365Seite::SchalterEin(QStringLiteral("frmImportAssistent08")));
        QVERIFY(!s8.chkUPN->isChecked());
        QCOMPARE(s8.txtUPN->text(), QStringLiteral("eigenes"));
        QCOMPARE(meldungen().size(), 1);

        // The flag survives unloading: the next run's first click switches off.
        AssistentSchritteEntladen();
        // The form must really be gone here, otherwise the lines below would look at the old one,
        // whose caption is still "Aktiviert".
        entladenAbwarten();
        auto& neu = Form<frmImportAssistent08>();
        // The caption starts anew with the form while the flag remains on, so the button invites
        // switching on and yet its next click switches off.
        QCOMPARE(neu.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        neu.show();
        m_schule->meldungen.antworten = {Ja};
        neu.cmdToggleOnOFF->click();
        QCOMPARE(neu.cmdToggleOnOFF->text(), QStringLiteral("De-Aktiviert"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("3|Einstellungen zurücksetzen|Office 365 Einstellungen "
                                                         "werden im Formular entfernt!")});
        // Here the answer was yes, so all five pairs are cleared and their fields disabled. The
        // UPN pair had been filled from the entries when the form loaded, so there was something
        // to remove.
        for (QCheckBox* c : {neu.chkUPN, neu.chkMail, neu.chkMailNickname, neu.chkProxyaddress, neu.chkTargetaddress})
            QVERIFY(!c->isChecked());
        for (QLineEdit* t : {neu.txtUPN, neu.txtMailaddress, neu.txtMailNickname, neu.txtProxyaddress,
                             neu.txtTargetaddress})
            QVERIFY(t->text().isEmpty() && !t->isEnabled());
    }

    void schritt8_vorgaben_data()
    {
        // Buttons and fields are named by their object names and looked up in the test; QTest
        // stores the plain literals in these columns as QString.
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("nachher");
        const QString upn = QStringLiteral("%Loginname%@<domainname>");
        QTest::newRow("leer, Ja") << "cmdDefaultUPN" << "txtUPN" << QString() << Ja
                                  << QStringLiteral("4|UserPrincipalName Office365|Soll ich den Defaultwert setzen?")
                                  << upn;
        // Two blanks are not an empty field, so the question is the one about replacing, with the
        // blanks quoted between the line breaks, and not the short one about setting the default.
        QTest::newRow("Leerzeichen zählen als Inhalt")
            << "cmdDefaultMail" << "txtMailaddress" << QStringLiteral("  ") << Ja
            << QStringLiteral("20|Mailadresse Office365|Soll ich den vorhandenen Eintrag ") + CrLf +
                   QStringLiteral("  ") + CrLf + QStringLiteral(" mit dem Defaultwert ersetzen?")
            << upn;
        // Only the question for the UPN names the default value; the one for the mail address
        // above does not. The answer no leaves the field as it was.
        QTest::newRow("UPN ersetzen, Nein")
            << "cmdDefaultUPN" << "txtUPN" << QStringLiteral("x@schule.de") << Nein
            << QStringLiteral("20|UserPrincipalName Office365|Soll ich den vorhandenen Eintrag ") + CrLf +
                   QStringLiteral("x@schule.de") + CrLf +
                   QStringLiteral(" mit dem Defaultwert %Loginname%@<domainname> ersetzen?")
            << QStringLiteral("x@schule.de");
        QTest::newRow("Nickname") << "cmdDefaultNickname" << "txtMailNickname" << QString() << Ja
                                  << QStringLiteral("4|MailNickname Office365|Soll ich den Defaultwert setzen?")
                                  << QStringLiteral("%givenName%.%sn%");
    }
    void schritt8_vorgaben()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(QString, vorher);
        QFETCH(int, antwort);
        QFETCH(QString, meldung);
        QFETCH(QString, nachher);
        auto& s8 = Form<frmImportAssistent08>();
        s8.show();
        // findChild gives nullptr when no control of that type bears the name, and the next line
        // would then crash, so a renamed control must be changed in the table too.
        auto* f = s8.findChild<QLineEdit*>(feld);
        f->setText(vorher);
        m_schule->meldungen.antworten = {antwort};
        s8.findChild<QToolButton*>(knopf)->click();
        QCOMPARE(meldungen(), QStringList{meldung});
        QCOMPARE(f->text(), nachher);
    }

    void schritt8_hilfe()
    {
        auto& s8 = Form<frmImportAssistent08>();
        s8.show();
        s8.findChild<QToolButton*>(QStringLiteral("cmdMailadress"))->click();
        auto& h = Form<frmHilfe>();
        QVERIFY(h.isVisible());
        QCOMPARE(h.lblHeader->text(), QStringLiteral("Mailadresse des Userobjektes"));
        // The text widget returns its line breaks as \n, so CrLf must not be used here as in the
        // message texts.
        QCOMPARE(h.txtAusgabe->toPlainText(),
                 QStringLiteral("Hier erfassen Sie die Emailadresse des mail-aktivierten AD-Benutzers\nAnsonsten "
                                "bitte die Option deaktivieren!"));
        s8.findChild<QToolButton*>(QStringLiteral("cmdUPN"))->click();
        // The second button reuses the open help window, so the reference `h` stays valid and
        // shows the new heading.
        QCOMPARE(h.lblHeader->text(), QStringLiteral("UserPrincipalName Office365 (verpflichtend zur Synchronisation)"));
    }

    void schritt8_fertig()
    {
        frmImport& imp = importfenster();
        imp.txtHome->setText(QStringLiteral("\\\\DC01\\Schule\\Homes\\"));
        imp.txtProfil->setText(QStringLiteral("\\\\DC01\\Schule\\Profile\\"));
        imp.txtContainer->setText(QStringLiteral("LDAP://") + usersDn());
        imp.txtRechner->setText(Modul.Domaene);
        // Ticked here and cleared in the step further down. The later check expects it still
        // ticked, which shows that the master box is not handed over while the single boxes are.
        imp.chkOffice365_aktivieren->setChecked(true);
        // Opposite to the step's own box, so that the cleared box found later must come from the
        // step.
        imp.chkMail->setChecked(true);
        // A leftover from an earlier import, which the finish has to clear before a new file is
        // chosen.
        Modul.Importdatei = QStringLiteral("alt.txt");
        for (int n = 1; n <= 7; ++n)
            FensterHolen(AssistentSchrittName(n));
        auto& s8 = Form<frmImportAssistent08>();
        s8.show();
        s8.chkMail->setChecked(false);
        s8.chkUPN->setChecked(true);
        s8.txtUPN->setText(QStringLiteral("%Loginname%@<domainname>"));
        s8.txtMailaddress->setText(QString());
        s8.chkOffice365_aktivieren->setChecked(false);
        m_schule->meldungen.antworten = {MB::AntwortOK};
        // A single answer for a single dialog; the checks at the end make sure that no second one
        // is opened.
        m_dialog->antworten = {QString()};

        s8.cmdWeiter->click();
        // The message came, the start not yet.
        QCOMPARE(meldungen(), QStringList{QStringLiteral("0||Fertig!") + CrLf +
                                          QStringLiteral("Wählen Sie nun die Datei mit den zu importierenden Usern")});
        // The click returns before the import starts: the start waits for the event loop, so that
        // the wizard's windows can close first.
        QVERIFY(m_dialog->titel.isEmpty());
        QVERIFY(Modul.Importdatei.isEmpty());
        QVERIFY(imp.isVisible());
        QVERIFY(!imp.chkMail->isChecked());
        QVERIFY(imp.chkUPN->isChecked());
        QCOMPARE(imp.txtUPN->text(), QStringLiteral("%Loginname%@<domainname>"));
        QCOMPARE(imp.txtMailaddress->text(), QString());
        QVERIFY(imp.chkOffice365_aktivieren->isChecked());

        // Then the start, exactly once: it asks for the import file.
        entladenAbwarten();
        for (int n = 1; n <= AssistentSchritte; ++n)
            QVERIFY2(!FormGeladen(AssistentSchrittName(n)), qPrintable(AssistentSchrittName(n)));
        // Delivering the deferred deletes above does not run the start itself. QTRY_COMPARE keeps
        // the event loop going until the dialog's title has arrived or its time limit is over.
        QTRY_COMPARE(m_dialog->titel, QStringList{QStringLiteral("Importdatei angeben")});
        // Gives a second start, if one had been queued by mistake, the time to show itself before
        // the titles are counted.
        QTest::qWait(50);
        QCOMPARE(m_dialog->titel.size(), 1);
        QVERIFY(meldungen().isEmpty());
    }

    // ------------------------------------------------------------ step 2's base folders

    void grundordnerFragen_data()
    {
        // The same settings are checked from two callers: the settings window leaves a missing
        // folder alone when the box is off, while the wizard asks in any case.
        QTest::addColumn<bool>("immerFragen");
        QTest::addColumn<QStringList>("meldungen");
        const QString neu = QStringLiteral("\\\\DC01\\Schule\\Homes2027\\");
        QTest::newRow("Einstellungsfenster: Haken aus, keine Frage") << false << QStringList{};
        QTest::newRow("Assistent: Haken aus, Frage")
            << true
            << QStringList{QStringLiteral("36|Homegrundverzeichnis nicht vorhanden|Soll ich das Verzeichnis ") + neu +
                               QStringLiteral(" anlegen?"),
                           QStringLiteral("0||Homeverzeichnis ") + neu + QStringLiteral(" erfolgreich angelegt!")};
    }
    void grundordnerFragen()
    {
        QFETCH(bool, immerFragen);
        QFETCH(QStringList, meldungen);
        const QString neu = QStringLiteral("\\\\DC01\\Schule\\Homes2027\\");
        // The answers are queued for both rows, but only the wizard's row uses them: yes to the
        // question, OK to the success message.
        m_schule->meldungen.antworten = {Ja, MB::AntwortOK};
        Grundordner o{neu, false, QString(), false, false};
        o.immerFragen = immerFragen;
        // With the box cleared the write test is not made either way.
        QVERIFY(GrundordnerPruefen(o));
        QCOMPARE(this->meldungen(), meldungen);
        // The folder exists afterwards only where the question was asked. In the other row the
        // check succeeds although the folder is still missing.
        QCOMPARE(DateiserverAktiv().ordnerExistiert(neu), immerFragen);
    }
};

QTEST_MAIN(TstImportassistentSchritte)
#include "tst_importassistent_schritte.moc"
