// Step 2 of the logon-script wizard on a school's embedded domain: the
// server search in the sites, the shares of a server, adding and removing
// rows with their letters and shares, conditions through the dialogs, and
// what the step writes into the script.
#include "hlp_schritte.h"
#include "hlp_vbs.h"

#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/gui/fensterstatus.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/frmLoginskriptSchritt01.h"
#include "logonscripts/frmLoginskriptSchritt02.h"
#include "logonscripts/frmLoginskriptSchritt03.h"
#include "logonscripts/skriptzeilen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Recorded messages are compared as number, title and text with bars between them; an empty title
// leaves two bars side by side, as in Fertig.
const QString Frage =
    QStringLiteral("36|Freigaben im Netz suchen|Soll ich alle in Frage kommenden Rechner neu einlesen?");
const QString Fertig = QStringLiteral("0||Fertig! Bitte Server und Freigabe wählen...");

// The first call after a start or an unload loads the window, and loading already asks the search
// question. An answer must therefore be queued before this is called.
frmLoginskriptSchritt02& schritt2()
{
    return Form<frmLoginskriptSchritt02>();
}

// Takes a copy and returns it sorted, for comparisons in which the order of the servers found does
// not matter.
QStringList sortiert(QStringList l)
{
    l.sort();
    return l;
}

// A row through the step's fields: letter, server (its shares listed), share.
void hinzufuegen(frmLoginskriptSchritt02& s, const QString& laufwerk, const QString& server,
                 const QString& freigabe)
{
    // A letter that is not offered gives index -1 and an empty selection, which the next check
    // reports. A failed check in this helper leaves the helper only: the failure is recorded, but
    // the calling test runs on.
    s.cmbDrive->setCurrentIndex(s.cmbDrive->findText(laufwerk));
    QCOMPARE(s.cmbDrive->currentText(), laufwerk);
    // Typing a name does not list the shares, so the click handler is called by hand. For the same
    // server it is skipped, and the share list stays as the earlier rows left it, without the
    // shares already used.
    if (s.cmbServer->currentText() != server) {
        s.cmbServer->setEditText(server);
        s.cmbServer_Click();
    }
    s.cmbFreigabe->setEditText(freigabe);
    s.cmdAdd->click();
}

// The condition through the step's option and the dialog it opens.
void bedingung(frmLoginskriptSchritt02& s, int zeile, QRadioButton* art, const QString& wert)
{
    // The fourth argument is letter and path joined by a blank, for example "K: \\FS01\Klassen"
    // for row 1 of the condition test. It is read from the row before the dialog changes anything.
    BedingungErfassen(
        s.ListView1, zeile, art, s.cmdBedingt,
        s.ListView1->topLevelItem(zeile)->text(0) + u' ' + s.ListView1->topLevelItem(zeile)->text(1), wert);
}

} // namespace

class TestLaufwerkschritt : public QObject {
    Q_OBJECT

    std::unique_ptr<SchrittSchule> s;

    // The step loaded; its search runs (yes) or not (no).
    frmLoginskriptSchritt02& laden(bool suchen)
    {
        // The answer has to stand ready before the window is fetched, because the question comes
        // up while it loads. Swapping these two lines would leave the question without its answer.
        s->meldungen.antworten = {suchen ? MB::AntwortYes : MB::AntwortNo};
        frmLoginskriptSchritt02& f = schritt2();
        return f;
    }

private slots:
    // Each test and each data row gets a school of its own, with its own servers, messages and
    // files; cleanup also runs after a failed check.
    void init() { s = std::make_unique<SchrittSchule>(); }
    void cleanup() { s.reset(); }

    // Servers without shares are left out, the DC is chosen with its shares
    // listed, hidden shares count by the check box, no letter is offered twice.
    void suche()
    {
        frmLoginskriptSchritt02& f = laden(true);
        // abholen hands over the messages gathered so far and starts the collection afresh, so
        // each later call here sees just the messages of the step in between.
        QCOMPARE(s->meldungen.abholen(), (QStringList{Frage, Fertig}));
        QCOMPARE(sortiert(Eintraege(f.cmbServer)), (QStringList{"ALT01", "DC01", "FS01"}));
        QCOMPARE(f.cmbServer->currentText(), QStringLiteral("DC01"));
        // The check box for hidden shares is on from the start, so the names ending in "$" are
        // listed along with NETLOGON and SYSVOL.
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"ADMIN$", "C$", "D$", "IPC$", "NETLOGON", "SYSVOL"}));
        QCOMPARE(Eintraege(f.cmbDrive), FreieLaufwerke({}));
        // A search that is over must have taken away both its waiting window and the waiting
        // cursor; a cursor left on the override stack would stay for the whole application.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QApplication::overrideCursor());
        // The wait caption goes with the search.
        QCOMPARE(f.windowTitle(), QStringLiteral("Assistent Loginskript"));

        Waehlen(f.cmbServer, QStringLiteral("FS01"));
        QCOMPARE(Eintraege(f.cmbFreigabe),
                 (QStringList{"ADMIN$", "C$", "D$", "Daten", "IPC$", "Klassen", "Programme$", "Tausch"}));
        QCOMPARE(f.windowTitle(), QStringLiteral("Fertig! Jetzt bitte Freigabe wählen..."));
        hinzufuegen(f, QStringLiteral("H:"), QStringLiteral("FS01"), QStringLiteral("Daten"));

        // Again without hidden shares: ALT01 has none left; H: is in use.
        f.chkVersteckt->setChecked(false);
        // A new search asks again, so it needs a new answer. The answer given at loading has been
        // used up.
        s->meldungen.antworten = {MB::AntwortYes};
        f.cmdSuchen->click();
        QCOMPARE(s->meldungen.abholen(), (QStringList{Frage, Fertig}));
        QCOMPARE(sortiert(Eintraege(f.cmbServer)), (QStringList{"DC01", "FS01"}));
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"NETLOGON", "SYSVOL"}));
        // The row for H: made above survives the second search, and the letter list must be the
        // full set less that one letter.
        QStringList frei = FreieLaufwerke({});
        frei.removeOne(QStringLiteral("H:"));
        QCOMPARE(Eintraege(f.cmbDrive), frei);

        // Answered no: nothing changes.
        s->meldungen.antworten = {MB::AntwortNo};
        f.cmdSuchen->click();
        QCOMPARE(s->meldungen.abholen(), QStringList{Frage});
        QCOMPARE(sortiert(Eintraege(f.cmbServer)), (QStringList{"DC01", "FS01"}));
    }

    void serverwahl_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("versteckt");
        QTest::addColumn<QStringList>("freigaben");
        // The row is the server typed, whether hidden shares count, and the shares expected. "FS"
        // is the beginning of FS01 and must not be taken for it. ALT01 was found by the search
        // with hidden shares, but without them it has nothing to offer and is treated like a
        // server that does not answer.
        QTest::newRow("sichtbare") << "FS01" << false << QStringList{"Daten", "Klassen", "Tausch"};
        QTest::newRow("kurz") << "FS" << true << QStringList{};
        QTest::newRow("ausgeschaltet") << "FS02" << true << QStringList{};
        QTest::newRow("nur versteckte") << "ALT01" << false << QStringList{};
        QTest::newRow("unbekannt") << "NIRGENDS" << true << QStringList{};
    }

    // A server without reachable shares is named in the message's title.
    void serverwahl()
    {
        QFETCH(QString, server);
        QFETCH(bool, versteckt);
        QFETCH(QStringList, freigaben);
        frmLoginskriptSchritt02& f = laden(false);
        // Throws away the search question from loading, so that the message list read further down
        // holds what choosing the server caused and nothing else.
        s->meldungen.abholen();
        // Has to be set before the click handler runs, since the handler decides by it which
        // shares go into the list.
        f.chkVersteckt->setChecked(versteckt);
        f.cmbServer->setEditText(server);
        f.cmbServer_Click();
        QCOMPARE(Eintraege(f.cmbFreigabe), freigaben);
        const QStringList m = s->meldungen.abholen();
        if (freigaben.isEmpty()) {
            QCOMPARE(m, QStringList{"16|" + server + "|Server reagiert nicht, bzw. hostet keine Freigaben"});
            QCOMPARE(f.windowTitle(), QStringLiteral("Anderen Fileserver wählen..."));
        } else {
            QVERIFY(m.isEmpty());
        }
    }

    // Removing two marked rows gives back both letters and both shares; a
    // share goes back only to its own server's list.
    void hinzufuegenEntfernen()
    {
        frmLoginskriptSchritt02& f = laden(false);
        // Without hidden shares FS01 offers exactly Daten, Klassen and Tausch. The three rows use
        // them all up, which is why the share list is empty afterwards.
        f.chkVersteckt->setChecked(false);
        hinzufuegen(f, QStringLiteral("H:"), QStringLiteral("FS01"), QStringLiteral("Daten"));
        hinzufuegen(f, QStringLiteral("K:"), QStringLiteral("FS01"), QStringLiteral("Klassen"));
        hinzufuegen(f, QStringLiteral("T:"), QStringLiteral("FS01"), QStringLiteral("Tausch"));
        QCOMPARE(Zeilen(f.ListView1),
                 (QStringList{"H:|\\\\FS01\\Daten|", "K:|\\\\FS01\\Klassen|", "T:|\\\\FS01\\Tausch|"}));
        QCOMPARE(Eintraege(f.cmbFreigabe), QStringList());
        // There are 23 letters to begin with, D: to Z:, and three are in use.
        QCOMPARE(f.cmbDrive->count(), 20);
        for (const char* l : {"H:", "K:", "T:"})
            QCOMPARE(f.cmbDrive->findText(QString::fromLatin1(l)), -1);

        // The first and the last row are marked, with one between them that must stay. Taking out
        // row 0 moves the others up, so a removal that went by the old positions would hit the
        // wrong row.
        ZeilenMarkieren(f.ListView1, {0, 2});
        f.cmdEntfernen->click();
        QCOMPARE(Zeilen(f.ListView1), QStringList{"K:|\\\\FS01\\Klassen|"});
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"Daten", "Tausch"}));
        // Two letters came back: 20 + 2 = 22.
        QCOMPARE(f.cmbDrive->count(), 22);
        QVERIFY(f.cmbDrive->findText(QStringLiteral("H:")) >= 0 &&
                f.cmbDrive->findText(QStringLiteral("T:")) >= 0);

        // The list now shows DC01's shares: Klassen does not join them.
        f.cmbServer->setEditText(QStringLiteral("DC01"));
        // Switches the share list to another server while the row for Klassen on FS01 is still
        // there. Removing that row must return K: to the letters, but Klassen does not belong in
        // the list of DC01.
        f.cmbServer_Click();
        ZeilenMarkieren(f.ListView1, {0});
        f.cmdEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        QCOMPARE(Eintraege(f.cmbFreigabe), (QStringList{"NETLOGON", "SYSVOL"}));
        QCOMPARE(f.cmbDrive->count(), 23);
        // removeDuplicates works on a copy and returns how many entries it dropped; 0 proves that
        // no returned letter was put in twice.
        QCOMPARE(QStringList(Eintraege(f.cmbDrive)).removeDuplicates(), 0);
        // Empties the message list first, so the two complaints that follow can be compared
        // exactly.
        s->meldungen.abholen();

        // Missing server or share: nothing is added.
        f.cmbServer->setEditText(QString());
        // First no server, then a server but no share. Each click stops at the first thing missing
        // and gives one message.
        f.cmdAdd->click();
        f.cmbServer->setEditText(QStringLiteral("DC01"));
        f.cmbFreigabe->setEditText(QString());
        f.cmdAdd->click();
        QCOMPARE(s->meldungen.abholen(), (QStringList{"0||Fileserver auswählen!", "0||Freigabe auswählen!"}));
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);

        // "Alle" empties the list and gives nothing back.
        hinzufuegen(f, QStringLiteral("N:"), QStringLiteral("DC01"), QStringLiteral("NETLOGON"));
        f.cmdAlleEntfernen->click();
        QCOMPARE(f.ListView1->topLevelItemCount(), 0);
        QCOMPARE(f.cmbDrive->findText(QStringLiteral("N:")), -1);
    }

    // The wizard with one unconditional row: the example of fourteen lines
    // in the written file, byte for byte.
    void skriptDurchDenAssistenten()
    {
        // Step 2 loads as soon as step 1 is left and asks its question then, so the answer is
        // queued before the wizard is opened.
        s->meldungen.antworten = {MB::AntwortNo};
        FensterZeigen(LoginskriptSchrittName(1));
        auto& s1 = Form<frmLoginskriptSchritt01>();
        s1.txtDateiname->setText(QStringLiteral("Login"));
        s1.cmdWeiter->click();
        frmLoginskriptSchritt02& f = schritt2();
        QVERIFY(f.isVisible());
        QCOMPARE(s->meldungen.abholen(), QStringList{Frage});
        // The school has no server FS1, hence the message. It does not block the row: a share
        // typed by hand is taken even though it could not be listed.
        hinzufuegen(f, QStringLiteral("H:"), QStringLiteral("FS1"), QStringLiteral("Daten"));
        QCOMPARE(s->meldungen.abholen(),
                 QStringList{QStringLiteral("16|FS1|Server reagiert nicht, bzw. hostet keine Freigaben")});
        f.cmdWeiter->click();
        for (int n = 3; n <= 6; ++n) {
            // Steps 3 to 6 are reached through their common base type, because all that is needed
            // of them here is the switch and the button to go on.
            auto* schritt =
                qobject_cast<Loginskriptschritt*>(FensterRegister::finden(LoginskriptSchrittName(n)));
            QVERIFY(schritt && schritt->isVisible());
            schritt->findChild<QCheckBox*>(QStringLiteral("chkJa"))->setChecked(false);
            // Step 6 is the one that writes the script, so the answers for its messages are queued
            // just before its button is pressed.
            if (n == 6)
                s->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
            schritt->cmdWeiter->click();
        }
        QByteArray erwartet;
        // Twelve lines of script head, then the drive section with seven lines of head, four for
        // H: and three of tail, then one line for each of the four steps switched off.
        const QStringList zeilen =
            SkriptKopf(s->uhr) +
            QStringList{
                "' ##### NETZLAUFWERKE verbinden "
                "##################################################################",
                "' # ->  Lokale Laufwerksbuchstaben werden mit Freigaben auf Server verknüpft",
                "' "
                "############################################################################################"
                "####",
                "  ",
                "Computername = wshNetwork.Computername",
                "Domainname = winNTInfo.DomainName",
                "Username = winNTInfo.Username",
                "'----> Verknüpfung auf H: \\\\FS1\\Daten -------------------------------------",
                "wshNetwork.RemoveNetworkDrive \"H:\"",
                "wshNetwork.MapNetworkDrive \"H:\", \"\\\\FS1\\Daten\"",
                "   ",
                "  ",
                "' ----- Ende Netzlaufwerke verbinden "
                "-------------------------------------------------------------",
                "  ",
                "' -> OHNE DRUCKER ",
                "' -> OHNE VERKNÜPFUNGEN ",
                "' -> OHNE LOGFILES ",
                "' -> OHNE MITTEILUNG AN USER ",
            };
        // The file is compared as bytes: every line in the ANSI encoding and closed by CR LF, the
        // last one too.
        for (const QString& z : zeilen)
            erwartet += AnsiKodieren(z) + "\r\n";
        QCOMPARE(s->lesen(s->netlogon(QStringLiteral("Login.vbs"))), erwartet);

        // Back to step 2, the row removed, on again: the section of an empty list.
        f.cmdZurueck->click();
        // Going back hides step 2 but keeps it loaded, so the reference f stays good and the same
        // window can be shown again.
        QVERIFY(!f.isVisible());
        f.show();
        f.cmdAlleEntfernen->click();
        f.cmdWeiter->click();
        // Cut out of the lines above: 7 lines of section head from index 12, then 3 lines of tail
        // from index 12 + 7 + 4 = 23. The four lines of H: are left out, and the old section must
        // be replaced, not added to.
        QCOMPARE(Abschnitt(1), zeilen.mid(12, 7) + zeilen.mid(23, 3));
    }

    // One row per kind of condition, made through the dialogs, and one with
    // an unknown prefix; without the removal of used letters.
    void bedingungsarten()
    {
        frmLoginskriptSchritt02& f = laden(false);
        f.chkVersteckt->setChecked(false);
        hinzufuegen(f, QStringLiteral("H:"), QStringLiteral("FS01"), QStringLiteral("Daten"));
        hinzufuegen(f, QStringLiteral("K:"), QStringLiteral("FS01"), QStringLiteral("Klassen"));
        hinzufuegen(f, QStringLiteral("R:"), QStringLiteral("FS01"), QStringLiteral("Tausch"));
        hinzufuegen(f, QStringLiteral("L:"), QStringLiteral("DC01"), QStringLiteral("NETLOGON"));
        hinzufuegen(f, QStringLiteral("X:"), QStringLiteral("DC01"), QStringLiteral("SYSVOL"));
        // The values are typed in small letters on purpose; the checks below expect them in
        // capitals, in the row and in the script.
        bedingung(f, 1, f.optGruppe, QStringLiteral("lehrer"));
        bedingung(f, 2, f.optRechnername, QStringLiteral("r12-"));
        bedingung(f, 3, f.optOU, QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
        // Written straight into the row, because none of the three options used above makes this
        // prefix. Letter and path have 16 characters, so the head line ends in 42 - 16 = 26
        // hyphens.
        f.ListView1->topLevelItem(4)->setText(2, QStringLiteral("Raum = 12"));
        QCOMPARE(f.ListView1->topLevelItem(1)->text(2), QStringLiteral("Gruppe = LEHRER"));
        QCOMPARE(f.ListView1->topLevelItem(2)->text(2), QStringLiteral("Rechnername enthält = R12-"));
        QCOMPARE(f.ListView1->topLevelItem(3)->text(2),
                 QStringLiteral("OU = LDAP://OU=LEHRER,DC=SCHULE,DC=LOCAL"));
        f.chkMappingLoeschen->setChecked(false);
        QVERIFY(f.SkriptAufbauen());
        const QStringList a = Abschnitt(1);
        // Section head, then H: without a condition, K: by group, R: by computer name, L: by OU,
        // X: with the unknown prefix, and the tail: 41 lines. With the removal of used letters
        // switched on, H: for one would take a line more.
        QCOMPARE(a.size(), 7 + 3 + 6 + 5 + 15 + 2 + 3);
        QVERIFY(!a.join(u'\n').contains(QStringLiteral("RemoveNetworkDrive")));
        // Five rows but four commands: the row with the unknown prefix connects nothing.
        QCOMPARE(a.filter(QStringLiteral("MapNetworkDrive")).size(), 4);
        QVERIFY(a.contains(
            QStringLiteral("Set oGroup = GetObject(\"WinNT://\" & Domainname & \"/LEHRER,group\")")));
        QVERIFY(a.contains(QStringLiteral("If InStr(ComputerName, \"R12-\") <> 0 Then")));
        QVERIFY(a.contains(
            QStringLiteral("   If UCASE(oComp.Parent) = \"LDAP://OU=LEHRER,DC=SCHULE,DC=LOCAL\" Then")));
        // Six blanks here, three for the inner If and three more, where the printer section uses
        // seven.
        QVERIFY(
            a.contains(QStringLiteral("      wshNetwork.MapNetworkDrive \"L:\", \"\\\\DC01\\NETLOGON\"")));
        // The unknown prefix: its head line and the blank line only.
        QCOMPARE(
            a.mid(a.size() - 5, 2),
            (QStringList{"'----> Bedingte Verknüpfung auf X: \\\\DC01\\SYSVOL " + QString(26, u'-'), "   "}));
        // The search question from loading is the sole message: a condition that is not understood
        // is passed over silently.
        QCOMPARE(s->meldungen.abholen(), QStringList{Frage});
    }

    // The list, its conditions and the options come back with the window;
    // the letters in use are not offered.
    void zustandBleibt()
    {
        frmLoginskriptSchritt02& f = laden(false);
        hinzufuegen(f, QStringLiteral("H:"), QStringLiteral("FS01"), QStringLiteral("Daten"));
        hinzufuegen(f, QStringLiteral("K:"), QStringLiteral("FS01"), QStringLiteral("Klassen"));
        bedingung(f, 1, f.optGruppe, QStringLiteral("Lehrer"));
        f.chkMappingLoeschen->setChecked(false);
        f.chkVersteckt->setChecked(false);
        f.cmdZurueck->click();
        QVERIFY(!f.isVisible());
        // Unloads all windows, so f must not be used from here on. What g shows can then come from
        // the saved state alone.
        FensterRegister::alleEntladen();

        frmLoginskriptSchritt02& g = laden(false);
        QCOMPARE(Zeilen(g.ListView1),
                 (QStringList{"H:|\\\\FS01\\Daten|", "K:|\\\\FS01\\Klassen|Gruppe = LEHRER"}));
        // A row with a condition carries an icon, and this has to be set again when the list is
        // restored, not just its text.
        QVERIFY(!g.ListView1->topLevelItem(1)->icon(0).isNull());
        QVERIFY(!g.chkMappingLoeschen->isChecked());
        QVERIFY(g.optGruppe->isChecked());
        // 23 letters less H: and K:. The letters in use are worked out from the restored rows.
        QCOMPARE(g.cmbDrive->count(), 21);
        QCOMPARE(g.cmbDrive->findText(QStringLiteral("K:")), -1);
        // No server listed yet: the search offers itself again.
        QCOMPARE(s->meldungen.abholen(), (QStringList{Frage, Frage}));
    }

    void feindlicheWerte_data()
    {
        QTest::addColumn<QString>("wert");
        // Three kinds of text that a script string cannot hold as they stand: quotes, a line
        // break, and quotes placed so that, written unchanged, they would close the literal and
        // join a call to it.
        QTest::newRow("anfuehrung") << QStringLiteral("Er sagte \"Hallo\"");
        QTest::newRow("crlf") << QStringLiteral("Zeile 1\r\nZeile 2");
        QTest::newRow("einschleusen")
            << QStringLiteral("\" & CreateObject(\"WScript.Shell\").Run(\"cmd\") & \"");
    }

    // A typed share and a group name read back as typed (the group in capitals).
    void feindlicheWerte()
    {
        QFETCH(QString, wert);
        frmLoginskriptSchritt02& f = laden(false);
        // Index 0 is D:, the first letter offered, and it turns up again in the command checked at
        // the end.
        f.cmbDrive->setCurrentIndex(0);
        f.cmbServer->setEditText(QStringLiteral("FS01"));
        f.cmbFreigabe->setEditText(wert);
        f.cmdAdd->click();
        QCOMPARE(f.ListView1->topLevelItem(0)->text(1), QStringLiteral("\\\\FS01\\") + wert);
        bedingung(f, 0, f.optGruppe, wert);
        QVERIFY(f.SkriptAufbauen());
        const QStringList a = Abschnitt(1);
        for (const QString& z : a)
            QVERIFY2(VbsLesen(z).ok, qPrintable(z));
        QCOMPARE(VbsLesen(a[8]).werte, (QStringList{"WinNT://", "/" + wert.toUpper() + ",group"}));
        QCOMPARE(VbsLesen(a[11]).werte, (QStringList{"D:", "\\\\FS01\\" + wert}));
    }
};

// The step is made of widgets and needs a full QApplication, which this macro sets up.
QTEST_MAIN(TestLaufwerkschritt)
#include "tst_laufwerkschritt.moc"
