// The six condition dialogs of the logon-script wizard, one table over all of
// them: what they store in the row selected in their step's list, the
// messages for an empty input and a missing row, and the OU taken from the
// directory picker.
#include "hlp_schritte.h"

#include "app/frmDirectoryAuswahl.h"
#include "core/state.h"
#include "logonscripts/bedingungen.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt02.h"
#include "logonscripts/frmLoginskriptSchritt03.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The list of the dialog's step, with two rows and none selected.
QTreeWidget* liste(const Bedingungsdialog& d)
{
    // BedingungZielliste() finds the list in the loaded step window, which is why init() loads
    // both steps first. The rows are added only when the list is empty, so a second call within a
    // test keeps its conditions.
    QTreeWidget* l = BedingungZielliste(d);
    if (l && l->topLevelItemCount() == 0) {
        const bool drucker = d.schritt == 3;
        // The bar separates the cells of columns 0 and 1: H:|\\FS01\Daten becomes a drive and its
        // share. Printer rows end in the bar and leave column 1 empty. Column 2 stays free for the
        // condition.
        const QStringList zeilen = drucker ? QStringList{"\\\\FS01\\R12-Laser|", "\\\\FS01\\Farblaser|"}
                                           : QStringList{"H:|\\\\FS01\\Daten", "K:|\\\\FS01\\Klassen"};
        for (const QString& z : zeilen) {
            auto* e = new QTreeWidgetItem(l);
            e->setText(0, z.section(u'|', 0, 0));
            e->setText(1, z.section(u'|', 1, 1));
        }
    }
    if (l)
        l->clearSelection();
    return l;
}

frmLoginskriptBedingung* dialog(const QString& name)
{
    // The result is null when no window of that name is loaded, and also when the window is of
    // another type, so the tests use it to see whether a dialog has closed.
    return qobject_cast<frmLoginskriptBedingung*>(FensterRegister::finden(name));
}

frmLoginskriptBedingung* oeffnen(const QString& name, const QString& zeile)
{
    // The dialog takes a pointer to the row's text, since a null pointer means that it is opened
    // without a row; beschriftung() tests that case.
    BedingungsdialogOeffnen(name, &zeile);
    return dialog(name);
}

QTreeWidgetItem* knoten(QTreeWidget* baum, const QString& text)
{
    // The iterator visits items at every depth, so a class OU below another OU is found too. The
    // first match wins, which makes a unique text necessary.
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

void jedesFenster()
{
    QTest::addColumn<QString>("fenster");
    for (const Bedingungsdialog& d : Bedingungsdialoge())
        QTest::newRow(d.fenster) << QString::fromLatin1(d.fenster);
}

} // namespace

// Runs the condition dialogs against the real windows of steps 2 and 3. Each data row gets a fresh
// fixture from init(), so no condition, message or open window carries over. A test usually fills
// the step's list through liste(), selects a row, opens the dialog by name, accepts it, and then
// compares the list's third column and the collected messages.
class TestBedingungsdialoge : public QObject {
    Q_OBJECT

    std::unique_ptr<SchrittSchule> s;

private slots:
    void init()
    {
        // The OUs are enough here, because the list rows are made by hand and no server has to
        // answer for them.
        s = std::make_unique<SchrittSchule>(false);
        // Step 2 offers its server search when it loads: not now.
        s->meldungen.antworten = {MB::AntwortNo};
        Form<frmLoginskriptSchritt02>();
        Form<frmLoginskriptSchritt03>();
        // Discards what loading the steps reported, so that later comparisons see only the
        // messages of the test itself.
        s->meldungen.abholen();
    }
    // Destroying the fixture unloads the windows as well, before the next init() builds new ones.
    void cleanup() { s.reset(); }

    void beschriftung_data() { jedesFenster(); }
    void beschriftung()
    {
        QFETCH(QString, fenster);
        // The reference is taken without a check, which relies on the name coming from the same
        // table that BedingungsdialogVon() searches.
        const Bedingungsdialog& d = *BedingungsdialogVon(fenster);
        frmLoginskriptBedingung* f = oeffnen(fenster, QStringLiteral("H: \\\\FS01\\Daten"));
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->objectName(), fenster);
        QCOMPARE(f->windowTitle(), QString::fromUtf8(d.titel));
        QCOMPARE(f->findChild<QLabel*>(QLatin1String(d.kopfName))->text(), QString::fromUtf8(d.kopf));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString::fromUtf8(d.anleitung));
        QCOMPARE(f->findChild<QLabel*>(ZeilenlabelName(d))->text(), QStringLiteral("H: \\\\FS01\\Daten"));
        QVERIFY(f->findChild<QLineEdit*>(QLatin1String(d.eingabe)));
        QCOMPARE(f->cmdUebernehmen->text(), QStringLiteral(">> Bedingung übernehmen   "));
        QCOMPARE(f->cmdESC->text(), QStringLiteral(" Abbruch"));
        // Expects the button for choosing an OU exactly in those dialogs whose prefix is "OU = ",
        // in both directions: present there and absent elsewhere.
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("cmdOUaussuchen")) != nullptr,
                 d.praefix == QStringLiteral("OU = "));
        // Opened again: the same window, only the label changes; Abbruch unloads it.
        QCOMPARE(oeffnen(fenster, QStringLiteral("K: \\\\FS01\\Klassen")), f);
        QCOMPARE(f->lblZeile->text(), QStringLiteral("K: \\\\FS01\\Klassen"));
        f->txtEingabe->setText(QStringLiteral("x"));
        f->cmdESC->click();
        QVERIFY(!dialog(fenster));
        QVERIFY(s->meldungen.abholen().isEmpty());
        // Opened without a row: the label keeps the text of the design.
        const QString* ohne = nullptr;
        BedingungsdialogOeffnen(fenster, ohne);
        QVERIFY(dialog(fenster)->lblZeile->text().startsWith(QStringLiteral("\\\\")));
        // The x typed before the dialog was cancelled must not come back, since cancelling
        // unloaded that window and this is a new one.
        QVERIFY(dialog(fenster)->txtEingabe->text().isEmpty());
    }

    void uebernehmen_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<bool>("auswahl");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QString>("meldung");
        for (const Bedingungsdialog& d : Bedingungsdialoge()) {
            const QString f = QString::fromLatin1(d.fenster);
            // As a QByteArray the name can be joined with a suffix by +, which two plain character
            // pointers do not allow.
            const QByteArray n = d.fenster;
            // The input is valid in this row, so the missing selection is the only reason for the
            // message. In the two rows below it is the other way round: a list row is selected and
            // the input is empty or blank.
            QTest::newRow(n + " keine Zeile")
                << f << false << "raum 12" << QString() << "0||" + QString::fromUtf8(d.keineZeile);
            QTest::newRow(n + " leer") << f << true << "" << QString() << "0||" + QString::fromUtf8(d.leer);
            QTest::newRow(n + " blank")
                << f << true << "   " << QString() << "0||" + QString::fromUtf8(d.leer);
            QTest::newRow(n + " gross") << f << true << "raum 12" << d.praefix + "RAUM 12" << QString();
            // Blanks count as missing only when nothing else is there. Here two leading blanks and
            // one trailing blank must survive behind the prefix, so an implementation that trims
            // the stored value would fail.
            QTest::newRow(n + " raender") << f << true << "  r12-pc " << d.praefix + "  R12-PC " << QString();
            // A placeholder is put in capitals like any other text, so %Klasse% is stored as
            // %KLASSE%.
            QTest::newRow(n + " klasse") << f << true << "%Klasse%" << d.praefix + "%KLASSE%" << QString();
        }
    }

    // The condition goes into the selected row: prefix and the input in
    // capitals, blanks kept; a blank input keeps the dialog open, a missing
    // row closes it.
    void uebernehmen()
    {
        QFETCH(QString, fenster);
        QFETCH(bool, auswahl);
        QFETCH(QString, eingabe);
        QFETCH(QString, bedingung);
        QFETCH(QString, meldung);
        const Bedingungsdialog& d = *BedingungsdialogVon(fenster);
        QTreeWidget* l = liste(d);
        QVERIFY(l);
        if (auswahl)
            ZeilenMarkieren(l, {1});
        // The dialog is opened with the text of row 1 even when no row is selected; the label
        // alone must not be enough to store a condition.
        frmLoginskriptBedingung* f = oeffnen(fenster, l->topLevelItem(1)->text(0));
        QTest::keyClicks(f->txtEingabe, eingabe);
        f->cmdUebernehmen->click();
        QCOMPARE(s->meldungen.abholen(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // Three outcomes are told apart: a selected row with blank input leaves the dialog open, a
        // missing selection closes it with a message, and a stored condition closes it without
        // one.
        const bool offen = auswahl && !meldung.isEmpty();
        QCOMPARE(dialog(fenster) != nullptr, offen);
        QCOMPARE(l->topLevelItem(1)->text(2), bedingung);
        // Row 0 is the control: it is never selected here and has to stay without a condition.
        QCOMPARE(l->topLevelItem(0)->text(2), QString());
        // The icon goes with the condition: row 1 has one exactly when a condition was stored.
        QCOMPARE(l->topLevelItem(1)->icon(0).isNull(), bedingung.isEmpty());
        // f may be read only while the dialog is still loaded. The rejected input has to stand
        // there unchanged, blanks included.
        if (offen)
            QCOMPARE(f->txtEingabe->text(), eingabe);
    }

    void andereBedingung_data()
    {
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("zweite");
        QTest::newRow("freigabe") << "frmLoginskriptBedingung_Freigabe_Gruppe"
                                  << "frmLoginskriptBedingung_Freigabe_OU";
        QTest::newRow("drucker") << "frmLoginskriptBedingung_Drucker_OU"
                                 << "frmLoginskriptBedingung_Drucker_Rechnername";
    }

    // A second condition replaces the first; the row changed while the
    // dialog is open takes it, whatever the label says.
    void andereBedingung()
    {
        QFETCH(QString, erste);
        QFETCH(QString, zweite);
        QTreeWidget* l = liste(*BedingungsdialogVon(erste));
        ZeilenMarkieren(l, {0});
        frmLoginskriptBedingung* f = oeffnen(erste, l->topLevelItem(0)->text(0));
        f->txtEingabe->setText(QStringLiteral("Lehrer"));
        f->cmdUebernehmen->click();
        // Kept for the next round, which has to leave row 0 as it is.
        const QString vorher = l->topLevelItem(0)->text(2);
        QVERIFY(vorher.endsWith(QStringLiteral("LEHRER")));

        f = oeffnen(zweite, l->topLevelItem(0)->text(0));
        f->txtEingabe->setText(QStringLiteral("r12"));
        // The dialog was opened for row 0, but the selection moves to row 1 before it is accepted.
        // The condition must follow the selection at that moment: for the share dialogs row 1 gets
        // OU = R12, while row 0 keeps its LEHRER condition.
        ZeilenMarkieren(l, {1});
        f->cmdUebernehmen->click();
        QCOMPARE(l->topLevelItem(0)->text(2), vorher);
        QCOMPARE(l->topLevelItem(1)->text(2), BedingungsdialogVon(zweite)->praefix + QStringLiteral("R12"));

        // Now the reverse: row 1 is still selected on opening and row 0 on accepting. Row 0
        // already has a condition, so the exact comparison below also shows that the new one
        // replaces it and is not appended.
        f = oeffnen(zweite, l->topLevelItem(0)->text(0));
        ZeilenMarkieren(l, {0});
        f->txtEingabe->setText(QStringLiteral("r14"));
        f->cmdUebernehmen->click();
        QCOMPARE(l->topLevelItem(0)->text(2), BedingungsdialogVon(zweite)->praefix + QStringLiteral("R14"));
        QVERIFY(s->meldungen.abholen().isEmpty());
    }

    void picker_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("drucker") << "frmLoginskriptBedingung_Drucker_OU";
        QTest::newRow("freigabe") << "frmLoginskriptBedingung_Freigabe_OU";
    }

    // "OU suchen": the picker writes the container into the open dialog, as
    // "LDAP://" and the DN (the form the script's Parent gives), and the
    // dialog stores it in capitals.
    void picker()
    {
        QFETCH(QString, fenster);
        QTreeWidget* l = liste(*BedingungsdialogVon(fenster));
        ZeilenMarkieren(l, {1});
        frmLoginskriptBedingung* f = oeffnen(fenster, l->topLevelItem(1)->text(0));
        f->cmdOUaussuchen->click();
        // The button has to leave the dialog's own name here, which identifies the window that
        // called the picker.
        QCOMPARE(Modul.AufrufendesFormular, fenster);
        auto* p = qobject_cast<frmDirectoryAuswahl*>(
            FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        QVERIFY(p && p->isVisible());
        QTreeWidgetItem* k = knoten(p->tree1, QStringLiteral("OU=5a"));
        QVERIFY(k);
        // The signal is emitted by hand because merely selecting an item in code does not emit
        // itemClicked.
        emit p->tree1->itemClicked(k, 0);
        p->cmdUebernehmen->click();
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmDirectoryAuswahl")));
        // The picker must return to the same window object, not to a reopened one, so f stays
        // usable below.
        QCOMPARE(dialog(fenster), f);
        // The DN runs from the chosen node up to the domain: OU=5a, then its parent OU=Schueler,
        // then the two DC parts.
        QCOMPARE(f->txtEingabe->text(), QStringLiteral("LDAP://OU=5a,OU=Schueler,DC=schule,DC=local"));
        f->cmdUebernehmen->click();
        QCOMPARE(l->topLevelItem(1)->text(2),
                 QStringLiteral("OU = LDAP://OU=5A,OU=SCHUELER,DC=SCHULE,DC=LOCAL"));

        // A path with a server part loses it; a typed one stays as typed.
        f = oeffnen(fenster, QString());
        // setText() puts the whole path in at once, and dc01.schule.local/ must be gone straight
        // away, before anything is accepted.
        f->txtEingabe->setText(QStringLiteral("LDAP://dc01.schule.local/OU=Lehrer,DC=schule,DC=local"));
        QCOMPARE(f->txtEingabe->text(), QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
        f->txtEingabe->clear();
        // keyClicks() sends single key events as a user would. The text has the same form as the
        // shortened one, scheme, server and DN, so the two checks together show that the way of
        // entry decides and not the content.
        QTest::keyClicks(f->txtEingabe, QStringLiteral("LDAP://dc01/OU=Lehrer"));
        QCOMPARE(f->txtEingabe->text(), QStringLiteral("LDAP://dc01/OU=Lehrer"));
    }

    void ouPfad_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("ohne server") << "LDAP://OU=5a,DC=schule,DC=local"
                                     << "LDAP://OU=5a,DC=schule,DC=local";
        QTest::newRow("mit server") << "LDAP://DC01/OU=5a,DC=schule,DC=local"
                                    << "LDAP://OU=5a,DC=schule,DC=local";
        // Host and port are dropped together, and the scheme comes back in capitals although it
        // was given in small letters.
        QTest::newRow("mit fqdn und port") << "ldap://dc01.schule.local:636/OU=5a,DC=schule"
                                           << "LDAP://OU=5a,DC=schule";
        // A slash alone does not prove a server part: what stands before it is OU=A, the start of
        // a name, so nothing may be cut off.
        QTest::newRow("schraeg im namen") << "LDAP://OU=A/B,DC=schule"
                                          << "LDAP://OU=A/B,DC=schule";
        // Without the LDAP scheme in front the text is returned as it is, which also covers the
        // placeholder in the next row.
        QTest::newRow("getippt ohne ldap") << "OU=5a,DC=schule"
                                           << "OU=5a,DC=schule";
        QTest::newRow("platzhalter") << "%Klasse%"
                                     << "%Klasse%";
    }
    void ouPfad()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, ergebnis);
        // Checks the conversion directly as text in, text out; no dialog is opened for it.
        QCOMPARE(OUPfadAusAuswahl(pfad), ergebnis);
    }
};

// QTEST_MAIN supplies main() with an application object, which the widgets need before they are
// created. The moc output is included below because the class with Q_OBJECT is defined in a source
// file.
QTEST_MAIN(TestBedingungsdialoge)
#include "tst_bedingungsdialoge.moc"
