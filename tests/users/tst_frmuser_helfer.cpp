// The helpers of the single-user window: previews, group lists, the Office
// 365 rows and switch, the windows reached by name and the page buttons.
#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "frmuser_schule.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Stands in for a window of a later folder: named radio buttons opt1 to opt12.
void ersatzfensterEintragen(const QString& name)
{
    // Registering a name creates no window yet. loginnamenOhneNamen depends on this: it registers
    // frmUserimportLoginnamen and still expects FensterRegister::finden to return nothing once the
    // request is refused.
    FensterartEintragen(name, [] {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        for (int n = 1; n <= 12; ++n) {
            // The buttons share the parent w, so Qt treats them as one exclusive group and at most
            // one can be checked.
            auto* o = new QRadioButton(QString::number(n), w);
            // loginnamenSchema looks the buttons up with findChild by these object names, so the
            // pattern here and the one in that test have to stay the same.
            o->setObjectName(QStringLiteral("opt%1").arg(n));
            l->addWidget(o);
        }
        return w;
    });
}

} // namespace

// Drives the single-user window through its own buttons and reads the result from its fields, from
// Modul and from the register of open windows. Each test calls oeffnen() itself, so it can first
// change Modul or register window kinds that the window looks at while loading. Message boxes go
// through m_s->meldungen: a test puts the replies into antworten before the click and finds text,
// style and title in gezeigt afterwards.
class TstFrmUserHelfer : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    // Points to the window behind Form<frmUser>() and does not own it. It is null until oeffnen()
    // has run and again after cleanup().
    frmUser* f = nullptr;

    // Loads the window and insists that loading showed no message. Tests that later compare
    // gezeigt.size() with 1 or 2 therefore count only the boxes of their own clicks.
    void oeffnen()
    {
        f = &Form<frmUser>();
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
    }

private slots:
    // Runs before each test function and before each data row, so moved groups or changed settings
    // do not carry over from one row to the next.
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        // The configuration has to be on disk before the window loads. Without it the load reports
        // a missing configuration file, and the check in oeffnen() would fail.
        m_s->konfigurationSchreiben(m_s->konfiguration());
    }

    // QtTest calls this after a failed test as well, so the next row starts from a new school in
    // either case.
    void cleanup()
    {
        // The pointer is dropped before the school goes, so that nothing can reach the window
        // through f during or after the teardown.
        f = nullptr;
        m_s.reset();
    }

    // ------------------------------------------------------------ previews

    void vorschau_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("erwartet");
        // With class 7a and login max this template becomes \\srv\homes\7a\max.
        const QString home = QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Username%");
        QTest::newRow("Home mit Klasse") << QStringLiteral("cmdAuflösenHome") << home << QStringLiteral("7a")
                                         << QStringLiteral("\\\\srv\\homes\\7a\\max");
        // An empty class is replaced by nothing and the separators around it stay, which gives two
        // backslashes in a row before max.
        QTest::newRow("Home ohne Klasse") << QStringLiteral("cmdAuflösenHome") << home << QString()
                                          << QStringLiteral("\\\\srv\\homes\\\\max");
        // Placeholders written wholly in capitals are not recognised, so the preview shows the
        // template unchanged.
        QTest::newRow("andere Schreibung") << QStringLiteral("cmdAuflösenHome")
                                           << QStringLiteral("\\\\srv\\homes\\%KLASSE%\\%USERNAME%")
                                           << QStringLiteral("7a")
                                           << QStringLiteral("\\\\srv\\homes\\%KLASSE%\\%USERNAME%");
        // In the profile path %OU% takes the class as well, and %username% in small letters is
        // accepted beside the spelling used in the home rows.
        QTest::newRow("Profil mit OU und klein") << QStringLiteral("cmdAuflösenProfil")
                                                 << QStringLiteral("\\\\srv\\profile\\%OU%\\%username%")
                                                 << QStringLiteral("7a") << QStringLiteral("\\\\srv\\profile\\7a\\max");
        // For the container both %Klasse% and %OU% become 7a, while %Username% is left standing.
        QTest::newRow("Container nur Klasse") << QStringLiteral("cmdPfadAufloesenAD")
                                              << QStringLiteral("LDAP://OU=%Klasse%,OU=%OU%,DC=x/%Username%")
                                              << QStringLiteral("7a")
                                              << QStringLiteral("LDAP://OU=7a,OU=7a,DC=x/%Username%");
    }

    // The preview lasts only as long as the mouse button is held: pressing puts the resolved path
    // into the field, releasing brings the template back. That is why press and release are sent
    // separately, with a check after each, instead of one click().
    void vorschau()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, pfad);
        QFETCH(QString, klasse);
        QFETCH(QString, erwartet);
        oeffnen();
        f->show();
        // The mouse events are aimed at a button on the screen, so the window has to be exposed
        // and the page with the paths chosen before the first press.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->SeiteWaehlen(frmUser::SeitePfade);
        auto* k = f->findChild<QPushButton*>(knopf);
        QVERIFY(k);
        // A button that is neither the home nor the profile one is taken for the container button.
        // A data row for a further button would need its own branch here.
        QLineEdit* feld = k == f->cmdAufloesenHome ? f->txtHome : k == f->cmdAufloesenProfil ? f->txtProfil
                                                                                             : f->txtContainer;
        feld->setText(pfad);
        f->txtKlasse->setText(klasse);
        f->txtLoginname->setText(QStringLiteral("max"));
        // Both mouse buttons have to work. The second round also starts from the field as the
        // first release left it, so a template that was not fully restored would show up again.
        for (Qt::MouseButton taste : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(k, taste);
            QCOMPARE(feld->text(), erwartet);
            QTest::mouseRelease(k, taste);
            QCOMPARE(feld->text(), pfad);
        }
    }

    // ------------------------------------------------------------ group lists

    void gruppenVerschieben()
    {
        oeffnen();
        QCOMPARE(Eintraege(f->lstExportGruppen), QStringList{QStringLiteral("Schueler")});
        // ">" with nothing selected only refreshes the label.
        f->lblAnzahlGruppen->setText(QStringLiteral("veraltet"));
        f->cmdGruppenEinzeln->click();
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        // Taken before anything moves. The order of this list and its size are the basis for the
        // counts further down.
        const QStringList vorher = Eintraege(f->lstGruppen);
        QVERIFY(vorher.contains(QStringLiteral("Lehrer")));
        QVERIFY(vorher.contains(QStringLiteral("Klasse7a")));
        // The groups are selected by name, in an order that need not be that of the list.
        for (const char* g : {"Klasse7a", "Lehrer"})
            f->lstGruppen->findItems(QLatin1String(g), Qt::MatchExactly).first()->setSelected(true);
        f->cmdGruppenEinzeln->click();
        QStringList erwartet = {QStringLiteral("Schueler")};
        // Moved groups are expected behind Schueler in the order of the list they come from, not
        // in the order in which they were selected.
        for (const QString& g : vorher)
            if (g == QLatin1String("Klasse7a") || g == QLatin1String("Lehrer"))
                erwartet << g;
        QCOMPARE(Eintraege(f->lstExportGruppen), erwartet);
        // The two groups are moved, not copied: they leave the left list when they arrive in the
        // right one.
        QCOMPARE(f->lstGruppen->count(), vorher.size() - 2);
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("3 Gruppen in Auswahl"));

        f->lstExportGruppen->item(0)->setSelected(true);
        f->cmdGruppenWeg1->click();
        QCOMPARE(f->lstExportGruppen->count(), 2);
        // A group that is taken back is appended at the end of the available list and is not
        // sorted in.
        QCOMPARE(f->lstGruppen->item(f->lstGruppen->count() - 1)->text(), QStringLiteral("Schueler"));

        f->cmdGruppenAlle->click();
        QCOMPARE(f->lstGruppen->count(), 0);
        // With n groups available at the start, n - 2 remain after the first move and n - 1 once
        // Schueler is back. Added to the 2 still chosen, that makes n + 1.
        QCOMPARE(f->lstExportGruppen->count(), vorher.size() + 1);
        // ">>" on an empty list leaves both as they are.
        f->cmdGruppenAlle->click();
        QCOMPARE(f->lstExportGruppen->count(), vorher.size() + 1);
    }

    // Refreshing reads the groups anew without regard to those already chosen, and moving does not
    // look for duplicates.
    void doppelteNachAktualisieren()
    {
        oeffnen();
        // The group already in the user's list is listed again and moves in twice.
        f->cmdAktualisieren->click();
        QVERIFY(Eintraege(f->lstGruppen).contains(QStringLiteral("Schueler")));
        f->cmdGruppenAlle->click();
        // One entry comes from the configuration at load, the other from the refreshed list.
        QCOMPARE(Eintraege(f->lstExportGruppen).count(QStringLiteral("Schueler")), 2);
    }

    void ohneDomaeneLeer()
    {
        // Has to be set before the window opens, because the group list is filled during loading.
        // An unknown domain gives an empty list and no message.
        Modul.Domaene = QStringLiteral("GIBTESNICHT");
        oeffnen();
        QCOMPARE(f->lstGruppen->count(), 0);
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
    }

    void alleZurueck_data()
    {
        // The column is an int, so the reply constants are converted explicitly. QFETCH needs
        // exactly the type the column was declared with.
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(MB::AntwortNo);
        QTest::newRow("Ja") << int(MB::AntwortYes);
    }

    void alleZurueck()
    {
        QFETCH(int, antwort);
        oeffnen();
        // Used twice below: as the unchanged count after No, and after Yes as the index of the
        // entry that was appended, since the old count is the first new position.
        const int verfuegbar = f->lstGruppen->count();
        // A wrong text on purpose. It shows that the label is written again after No too, although
        // neither list changes then.
        f->lblAnzahlGruppen->setText(QStringLiteral("veraltet"));
        // The reply has to be in place before the click, because the question is asked and
        // answered within it.
        m_s->meldungen.antworten = {antwort};
        f->cmdGruppenAlleWeg->click();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text,
                 QStringLiteral("Wollen Sie wirklich alle bereits in die Exportliste übernommenen Gruppen wieder "
                                "entfernen?"));
        QCOMPARE(m_s->meldungen.gezeigt.at(0).stil, 20);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).titel, QStringLiteral("Gruppen aus Liste entfernen"));
        if (antwort == MB::AntwortNo) {
            QCOMPARE(f->lstExportGruppen->count(), 1);
            QCOMPARE(f->lstGruppen->count(), verfuegbar);
            QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        } else {
            QCOMPARE(f->lstExportGruppen->count(), 0);
            // Schueler was the only chosen group, so after Yes it stands directly behind the
            // groups that were available before.
            QCOMPARE(f->lstGruppen->item(verfuegbar)->text(), QStringLiteral("Schueler"));
            QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
        }
    }

    // ------------------------------------------------------------ Office 365

    void umschalten()
    {
        oeffnen();
        const QString vorher = f->txtProxyaddress->text();
        // First click: switches on whatever the answer.
        m_s->meldungen.antworten = {MB::AntwortNo};
        f->cmdToggleOnOFF->click();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"));
        QCOMPARE(m_s->meldungen.gezeigt.last().stil, 3);
        QCOMPARE(m_s->meldungen.gezeigt.last().titel, QStringLiteral("Einstellungen setzen"));
        QCOMPARE(f->cmdToggleOnOFF->text(), QStringLiteral("Aktiviert"));
        QVERIFY(f->chkOffice365_aktivieren->isChecked());
        QVERIFY(f->cmdToggleOnOFF->isChecked()); // shown pressed while on
        // After No the address rows keep what loading put there.
        QCOMPARE(f->txtProxyaddress->text(), vorher);

        // Second click: off; Yes clears the rows.
        m_s->meldungen.antworten = {MB::AntwortYes};
        f->cmdToggleOnOFF->click();
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"));
        QCOMPARE(m_s->meldungen.gezeigt.last().titel, QStringLiteral("Einstellungen zurücksetzen"));
        QCOMPARE(f->cmdToggleOnOFF->text(), QStringLiteral("De-Aktiviert"));
        QVERIFY(!f->chkOffice365_aktivieren->isChecked());
        QVERIFY(!f->cmdToggleOnOFF->isChecked());
        for (QCheckBox* c : {f->chkProxyaddress, f->chkTargetaddress, f->chkMailNickname, f->chkMail, f->chkUPN})
            QVERIFY(!c->isChecked());
        // Unticking alone would leave the text standing, so emptied and locked fields are checked
        // separately from the boxes.
        for (QLineEdit* t : {f->txtProxyaddress, f->txtTargetaddress, f->txtMailNickname, f->txtMailaddress, f->txtUPN}) {
            QVERIFY(t->text().isEmpty());
            QVERIFY(!t->isEnabled());
        }

        // Third click, Yes: the rows from the defaults; an entry that is no number is passed over.
        Modul.Konfiguration[127] = QStringLiteral("viel");
        m_s->meldungen.antworten = {MB::AntwortYes};
        f->cmdToggleOnOFF->click();
        QVERIFY(!f->chkMail->isChecked());
        for (QCheckBox* c : {f->chkProxyaddress, f->chkTargetaddress, f->chkMailNickname, f->chkUPN})
            QVERIFY(c->isChecked());
        QCOMPARE(f->txtProxyaddress->text(), QStringLiteral("SMTP:%givenName%.%sn%@gymnasium-am-see.de"));
        QCOMPARE(f->txtMailaddress->text(), QStringLiteral("%Loginname%@gymnasium-am-see.de"));
        QCOMPARE(f->txtUPN->text(), QStringLiteral("%Loginname%@gymnasium-am-see.de"));
        // The second click had locked this field, so ticking its box again has to unlock it.
        QVERIFY(f->txtUPN->isEnabled());
    }

    void vorgaben_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("muster");
        // The parts in angle brackets are literal text that the user is meant to replace, so the
        // field has to receive them unchanged.
        QTest::newRow("proxy") << "cmdProxyaddress" << "txtProxyaddress" << "Proxyaddress Office365"
                               << "SMTP:%givenName%.%sn%@<domainname>";
        QTest::newRow("target") << "cmdTargetaddress" << "txtTargetaddress" << "Targetaddress Office365"
                                << "SMTP:%givenName%.%sn%@<Domain>.<Routing-Domain des Mandanten>";
        QTest::newRow("nickname") << "cmdMailNickname" << "txtMailNickname" << "MailNickname Office365"
                                  << "%givenName%.%sn%";
        QTest::newRow("mail") << "cmdMailadress" << "txtMailaddress" << "Mail Office365" << "%Loginname%@<domainname>";
        QTest::newRow("upn") << "cmdUPN" << "txtUPN" << "UserPrincipalName Office365" << "%Loginname%@<domainname>";
    }

    void vorgaben()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(QString, titel);
        QFETCH(QString, muster);
        oeffnen();
        auto* k = f->findChild<QToolButton*>(knopf);
        auto* t = f->findChild<QLineEdit*>(feld);
        // findChild returns null for a name that does not exist. Stopping here makes a misspelt
        // row a failed check instead of a crash.
        QVERIFY(k && t);
        const QString vorher = t->text();
        // One reply for each of the two clicks, in this order: No has to leave the field as it
        // was, Yes writes the pattern.
        m_s->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        k->click();
        QCOMPARE(t->text(), vorher);
        k->click();
        QCOMPARE(t->text(), muster);
        QCOMPARE(m_s->meldungen.gezeigt.size(), 2);
        for (const auto& m : m_s->meldungen.gezeigt) {
            QCOMPARE(m.text, QStringLiteral("Soll ich den Defaultwert setzen?"));
            QCOMPARE(m.stil, 4);
            QCOMPARE(m.titel, titel);
        }
    }

    // ------------------------------------------------------------ windows reached by name

    void fensterknoepfe()
    {
        oeffnen();
        // Windows of later folders: their buttons wait for them.
        QVERIFY(!f->cmdListeBearbeiten->isEnabled());
        QVERIFY(!f->Command1->isEnabled());
        QVERIFY(!f->cmdLoginnamen->isEnabled());
        // Registered after the window was opened, so the buttons stay disabled until
        // FensterknoepfeAnpassen() looks at the known window kinds again.
        ersatzfensterEintragen(QStringLiteral("frmZugriffGruppenUser"));
        ersatzfensterEintragen(QStringLiteral("frmQuota"));
        f->FensterknoepfeAnpassen();
        QVERIFY(f->cmdListeBearbeiten->isEnabled());
        f->cmdListeBearbeiten->click();
        // The opened window can tell from this entry who called it.
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmUser"));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmZugriffGruppenUser"))->isVisible());
        f->Command1->click();
        QVERIFY(FensterRegister::finden(QStringLiteral("frmQuota"))->isVisible());
    }

    void containerAuswahl()
    {
        // Comes before oeffnen(), so the button is already enabled from loading and needs no call
        // of FensterknoepfeAnpassen().
        AppFensterEintragen();
        oeffnen();
        QVERIFY(f->cmdOUaussuchen->isEnabled());
        f->cmdOUaussuchen->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmUser"));
        QWidget* auswahl = FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl"));
        QVERIFY(auswahl && auswahl->isVisible());
        QCOMPARE(auswahl->findChild<QLabel*>(QStringLiteral("lblHeader"))->text(),
                 QStringLiteral("Auswahl Container für User-Objekt"));
        // The name of the caller goes into the selection window itself as well as into Modul.
        QCOMPARE(auswahl->findChild<QLabel*>(QStringLiteral("lblFormular"))->text(), QStringLiteral("frmUser"));
    }

    void loginnamenOhneNamen_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("ohne Vorname") << QString() << QStringLiteral("Schulz") << QStringLiteral("Vorname erfassen!");
        QTest::newRow("ohne Nachname") << QStringLiteral("Mia") << QString() << QStringLiteral("Nachname erfassen!");
    }

    void loginnamenOhneNamen()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(QString, meldung);
        // The button is disabled without this entry, and a click on a disabled button does
        // nothing, so the missing name would never be reported.
        ersatzfensterEintragen(QStringLiteral("frmUserimportLoginnamen"));
        oeffnen();
        QVERIFY(f->cmdLoginnamen->isEnabled());
        f->txtVorname->setText(vorname);
        f->txtNachname->setText(nachname);
        f->cmdLoginnamen->click();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text, meldung);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).stil, 48);
        QVERIFY(m_s->meldungen.gezeigt.at(0).titel.isEmpty());
        // Each row leaves exactly one of the two names empty, and that is the field to be marked
        // yellow.
        QLineEdit* leer = vorname.isEmpty() ? f->txtVorname : f->txtNachname;
        QCOMPARE(leer->palette().color(QPalette::Base), QColor(255, 255, 0));
        // The check of the names comes before the window is created, so a refusal leaves nothing
        // behind in the register.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
    }

    void loginnamenSchema_data()
    {
        QTest::addColumn<int>("schema");
        // 3 lies inside the range, 11 is the last scheme with a button to check, and 12 lies just
        // beyond it.
        QTest::newRow("3") << 3;
        QTest::newRow("11") << 11;
        QTest::newRow("12") << 12;
    }

    void loginnamenSchema()
    {
        QFETCH(int, schema);
        ersatzfensterEintragen(QStringLiteral("frmUserimportLoginnamen"));
        oeffnen();
        // Set after loading, so the scheme has to be read when the button is clicked.
        Modul.LoginnamenSchema = qint16(schema);
        // A name of blanks counts as given.
        f->txtVorname->setText(QStringLiteral(" "));
        f->txtNachname->setText(QStringLiteral("Schulz"));
        f->cmdLoginnamen->click();
        QVERIFY(m_s->meldungen.gezeigt.isEmpty());
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmUser"));
        QWidget* fenster = FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen"));
        QVERIFY(fenster && fenster->isVisible());
        // For scheme 3 only opt3 may be checked. For scheme 12 the condition is false for each n,
        // so opt12 has to stay unchecked although the button exists.
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(fenster->findChild<QRadioButton*>(QStringLiteral("opt%1").arg(n))->isChecked(), n == schema && n <= 11);
    }

    // ------------------------------------------------------------ pages

    void seitenknoepfe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("seite");
        // Pages count from 1: cmdWeiter with number n leads to n + 1, cmdZurück with number n to n
        // - 1.
        const std::pair<const char*, int> t[] = {{"cmdWeiter1", 2}, {"cmdWeiter2", 3}, {"cmdWeiter3", 4},
                                                 {"cmdWeiter4", 5}, {"cmdWeiter5", 6}, {"cmdZurück2", 1},
                                                 {"cmdZurück3", 2}, {"cmdZurück4", 3}, {"cmdZurück5", 4},
                                                 {"cmdZurück6", 5}};
        // The names contain an umlaut and the literals are UTF-8, so reading them as Latin-1 would
        // yield a name that findChild cannot match.
        for (const auto& [k, s] : t)
            QTest::newRow(k) << QString::fromUtf8(k) << s;
    }

    void seitenknoepfe()
    {
        QFETCH(QString, knopf);
        QFETCH(int, seite);
        oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Starts on the last of the seven tabs, which is no row's target, so a button that does
        // nothing cannot pass by chance.
        f->sevTabStrip1->setCurrentIndex(6);
        auto* k = f->findChild<QPushButton*>(knopf);
        QVERIFY(k);
        k->click();
        QCOMPARE(f->SeiteAktuell(), seite);
        // Holds for page 6 as well, whose tab is hidden in the tab bar.
        QVERIFY(f->sevTabStrip1->currentWidget()->isVisible());
        QVERIFY(!f->cmdZurueck1->isEnabled());
    }

    // Closing takes the window out of the register within the click itself, so f must not be used
    // after it.
    void beenden()
    {
        oeffnen();
        f->cmdBack->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmUser")));
    }
};

QTEST_MAIN(TstFrmUserHelfer)
#include "tst_frmuser_helfer.moc"
