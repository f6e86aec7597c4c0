// The user editor's logon-hours, workstation and disk-quota pages: the grid
// after loading, the template account from the editor, the three saves and
// the workstation list's buttons.
#include "core/state.h"
#include "usereditor_schule.h"
#include "app/Anmeldezeitenraster.h"
#include "app/frmMusteruser.h"
#include "users/frmUserEditieren.h"

#include "support/gelingt.h"
#include "support/steuerelemente.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace editortest;

namespace {

// Counts the allowed buttons over the whole grid. A full week gives 168 (7 days of 24 hours), so
// 167 means that exactly one hour is forbidden and 1 that a single hour is left.
int erlaubte(const Anmeldezeitenraster& r)
{
    int n = 0;
    for (int k = 0; k < AnmeldezeitenKnoepfe; ++k)
        n += r.Erlaubt(k) ? 1 : 0;
    return n;
}

// Builds a logonHours value with one byte set and the other 20 at zero. Bit b of byte n belongs to
// button n * 8 + b: mitByte(3, 2) sets bit 1 of byte 3 and so allows button 25 alone. The index
// must stay within 0 to 20.
QByteArray mitByte(int byte, char wert)
{
    QByteArray b(AnmeldezeitenBytes, '\0');
    b[byte] = wert;
    return b;
}

// Stores the hours directly in the directory, past the editor. To be seen by the editor's load it
// has to run before s.editor(). A failed QVERIFY in here leaves this helper only; the calling test
// is marked as failed but goes on.
void stundenSetzen(const QString& dn, const QByteArray& stunden)
{
    AdsObjekt u = Schule::user(dn);
    QVERIFY(u.Put(QStringLiteral("logonHours"), stunden));
    QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
}

// Reads the stored hours from the directory, not from the grid, so it shows what a save really
// wrote. An account whose hours were never set gives an empty array, which is not the same as 21
// zero bytes.
QByteArray stunden(const QString& dn)
{
    return Schule::user(dn).Get(QStringLiteral("logonHours")).toByteArray();
}

// Takes the workstation list through the WinNT provider and joins it with commas, the form the
// LDAP attribute userWorkstations has, so one expected string serves for both.
QString stationen(const QString& login)
{
    return AdsBinden(QStringLiteral("WinNT://SCHULE/") + login + QStringLiteral(",user"))
        .LoginWorkstations()
        .join(u',');
}

QString usersDn()
{
    return QStringLiteral("CN=Users,") + kDomaene;
}

// Bytes per megabyte as a double, because the quota limits are compared as doubles: 2.5 * MiB is
// 2621440.
constexpr double MiB = 1048576.0;

} // namespace

// Each test builds its own Schule, so no account, message or quota entry passes from one test to
// the next. What the editor is to find on loading is stored first, then s.editor() opens it. The
// click handlers of the grid are mostly called directly, since setChecked() sends no clicked
// signal; the results are then read from the directory, the quota store or the list of shown
// messages.
class TstUsereditorZeiten : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------- grid after loading

    void rasterNachLaden_data()
    {
        // The stored bits run one hour behind the cells: button 0 (byte 0, bit 0) is the Sunday
        // cell 1 to 2, and the Sunday cell 0 to 1 wraps round to the last button, 167 (byte 20,
        // bit 7). The first two rows hold both sides of this wrap.
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("tag");   // the one allowed cell, -1: none, 7: all
        QTest::addColumn<int>("stunde");
        QTest::newRow("bit 7 of byte 20: Sunday 0 to 1") << mitByte(20, char(0x80)) << 0 << 0;
        QTest::newRow("bit 0 of byte 0: Sunday 1 to 2") << mitByte(0, 1) << 0 << 1;
        QTest::newRow("all bits") << QByteArray(21, '\xff') << 7 << 0;
        QTest::newRow("no bits") << QByteArray(21, '\0') << -1 << 0;
        // Unset means no limit: all allowed, so saving unchanged locks nobody out.
        QTest::newRow("unset") << QByteArray() << 7 << 0;
    }
    void rasterNachLaden()
    {
        // Loads one stored value, compares all 168 cells with it, then saves without a change to
        // show that the shift between bits and cells is undone on the way back.
        QFETCH(QByteArray, wert);
        QFETCH(int, tag);
        QFETCH(int, stunde);
        Schule s;
        // Only the "unset" row is skipped, so that the attribute stays absent. The "no bits" row
        // holds 21 zero bytes, is therefore not empty, and is stored.
        if (!wert.isEmpty())
            stundenSetzen(kAnna, wert);
        frmUserEditieren* f = s.editor();
        QVERIFY(f);
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        for (int d = 0; d < 7; ++d)
            for (int h = 0; h < 24; ++h) {
                // Day 7 allows every cell whatever the hour says; day -1 matches no d, so every
                // cell has to be forbidden.
                const bool gruen = tag == 7 || (d == tag && h == stunde);
                QCOMPARE(f->raster->Zelle(d, h)->erlaubt(), gruen);
            }
        // Limited hours (set here or by a bulk change) show ticked with the grid open.
        const bool beschraenkt = tag != 7;
        QCOMPARE(f->chkLoginzeiten->isChecked(), beschraenkt);
        if (beschraenkt)
            QVERIFY(f->raster->Zelle(1, 7)->isEnabled() && f->txtMusteruser->isEnabled());
        // Saving the page unchanged writes back what was read (all allowed when unset).
        f->SeiteWaehlen(frmUserEditieren::SeiteAnmeldezeiten);
        // Goes through the chosen page and the save button, not through Save_Anmeldezeiten
        // directly, so the way from the button to this page's save is covered too.
        f->cmdSpeichern_Click();
        QCOMPARE(stunden(kAnna), wert.isEmpty() ? QByteArray(21, '\xff') : wert);
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
    }

    // ---------------------------------------------------------------- the editor's grid members

    void einschaltenMitFehlendemMuster()
    {
        // Switching the limit on takes the hours of the template account. If that account is
        // missing it is created, disabled, and announced with one message, and the grid starts
        // with nothing allowed.
        Schule s;
        frmUserEditieren* f = s.editor();
        // Sets a known starting point, with the limit off and the template field disabled, before
        // the box is ticked.
        f->LoginzeitenBeschraenken(false);
        QVERIFY(!f->txtMusteruser->isEnabled());
        f->chkLoginzeiten->setChecked(true);
        f->raster->chkLoginzeiten_Click();
        QCOMPARE(f->txtMusteruser->text(), QStringLiteral("Musteruser"));
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt[0].titel, QStringLiteral("Musteruser angelegt"));
        QCOMPARE(erlaubte(*f->raster), 0);
        AdsObjekt konto = AdsBinden(LdapPfad(QStringLiteral("CN=Musteruser,") + usersDn()));
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        QVERIFY(konto.AccountDisabled());

        // Off: all allowed; saved as 21 bytes of 255.
        f->chkLoginzeiten->setChecked(false);
        // The handler reads the state of the box, so the box has to be changed before the call.
        f->raster->chkLoginzeiten_Click();
        QCOMPARE(erlaubte(*f->raster), 168);
        f->Save_Anmeldezeiten();
        QCOMPARE(stunden(kAnna), QByteArray(21, '\xff'));
    }

    void einschaltenMitVorhandenemMuster()
    {
        // With a template already there, switching on shows no message and copies its hours into
        // the grid. Byte 3 with value 2 is bit 1, so button 3 * 8 + 1 = 25 is the only one
        // allowed.
        Schule s;
        AdsObjekt m = ObjektAnlegenIn(s, usersDn(), QStringLiteral("Musteruser"));
        QVERIFY(m.Put(QStringLiteral("logonHours"), mitByte(3, 2)));
        QVERIFY(m.SetInfo());
        frmUserEditieren* f = s.editor();
        f->LoginzeitenBeschraenken(false);
        f->chkLoginzeiten->setChecked(true);
        f->raster->chkLoginzeiten_Click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(erlaubte(*f->raster), 1);
        QVERIFY(f->raster->Erlaubt(25));
        // Up to here the template's hours are in the grid only; this save writes them to the user.
        f->Save_Anmeldezeiten();
        QCOMPARE(stunden(kAnna), mitByte(3, 2));
    }

    void musterHolenOhneSuche()
    {
        // Fetching from an unknown template must leave the grid alone. Button 10 is forbidden
        // beforehand as a mark: 167 allowed with button 10 still off shows that the grid was
        // neither reset nor cleared.
        Schule s;
        frmUserEditieren* f = s.editor();
        f->raster->ZelleSetzen(10, false);
        f->txtMusteruser->setText(QStringLiteral("fehlt"));
        // The answer is queued before the click, because the handler's message boxes are served
        // while the call runs.
        s.meldungen.antworten = {6};
        f->raster->cmdMusterHolen_Click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Musteruser nicht vorhanden!"));
        QCOMPARE(erlaubte(*f->raster), 167);
        QVERIFY(!f->raster->Erlaubt(10));
    }

    void musterSpeichern_data()
    {
        // Both extremes are saved: 21 bytes of 255 and 21 bytes of 0. Neither equals the unset
        // attribute of the new template, so a save that wrote nothing would fail in both rows.
        QTest::addColumn<bool>("gruen");
        QTest::newRow("all allowed") << true;
        QTest::newRow("all forbidden") << false;
    }
    void musterSpeichern()
    {
        QFETCH(bool, gruen);
        Schule s;
        // The template has to exist before the save, which creates no account; see
        // musterSpeichernFehlendesKonto.
        ObjektAnlegenIn(s, usersDn(), QStringLiteral("Musteruser"));
        frmUserEditieren* f = s.editor();
        f->LoginzeitenBeschraenken(true);
        f->raster->AlleSetzen(gruen);
        s.meldungen.antworten = {6, 1};
        f->raster->cmdMusterSpeichern_Click();
        QCOMPARE(AdsBinden(LdapPfad(QStringLiteral("CN=Musteruser,") + usersDn()))
                     .Get(QStringLiteral("logonHours"))
                     .toByteArray(),
                 QByteArray(21, gruen ? '\xff' : '\0'));
        // The user's own hours are written only by the page save.
        QVERIFY(stunden(kAnna).isEmpty());
    }

    void musterSpeichernFehlendesKonto()
    {
        // Saving to an unknown name ends in an error message and creates no account, unlike
        // switching the limit on, which creates a missing template.
        Schule s;
        frmUserEditieren* f = s.editor();
        f->LoginzeitenBeschraenken(true);
        f->txtMusteruser->setText(QStringLiteral("Niemand"));
        s.meldungen.antworten = {6, 1};
        f->raster->cmdMusterSpeichern_Click();
        QVERIFY(!AdsBinden(QStringLiteral("WinNT://SCHULE/Niemand,user")).gueltig());
        QVERIFY(s.meldungen.gezeigt.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Anmeldezeiten")));
    }

    void immerOhneFrage()
    {
        // With every hour allowed already, "always allowed" has nothing to overwrite and asks
        // nothing. The first count makes sure of that starting point: the user has no stored
        // hours, which load as all allowed.
        Schule s;
        frmUserEditieren* f = s.editor();
        f->LoginzeitenBeschraenken(true);
        QCOMPARE(erlaubte(*f->raster), 168);
        f->raster->cmdImmerErlaubt_Click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        QCOMPARE(erlaubte(*f->raster), 168);
    }

    void auswahlSchreibtNurNamen()
    {
        // Choosing a user in the search window fills in the name and loads no hours. Ben's hours
        // are all forbidden and the grid has one forbidden button, so taking over his hours would
        // turn the count from 167 to 0.
        Schule s;
        frmUserEditieren* f = s.editor();
        f->LoginzeitenBeschraenken(true);
        f->raster->ZelleSetzen(5, false);
        stundenSetzen(kBen, QByteArray(21, '\0'));
        f->cmdUserSuchen_Click();
        // The window is looked up by name in the register, so cmdUserSuchen_Click must have opened
        // it first.
        auto* wahl = qobject_cast<frmMusteruser*>(FensterRegister::finden(QStringLiteral("frmMusteruser")));
        QVERIFY(wahl);
        const auto treffer = wahl->lstGefunden->findItems(QStringLiteral("ben.ott"), Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        treffer.first()->setSelected(true);
        wahl->cmdFertig_Click();
        QCOMPARE(f->txtMusteruser->text(), QStringLiteral("ben.ott"));
        QCOMPARE(erlaubte(*f->raster), 167);
    }

    // ---------------------------------------------------------------- save of the grid

    void rasterSpeichern_data()
    {
        // The first and the last bit of the value: button 167 is 20 * 8 + 7, hence bit 7 of byte
        // 20. Here the buttons are counted as the bits are, without the one-hour shift of the day
        // and hour cells.
        QTest::addColumn<int>("knopf"); // the one allowed button, -1: none
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("button 0") << 0 << mitByte(0, 1);
        QTest::newRow("button 167") << 167 << mitByte(20, char(0x80));
        QTest::newRow("none") << -1 << QByteArray(21, '\0');
    }
    void rasterSpeichern()
    {
        QFETCH(int, knopf);
        QFETCH(QByteArray, erwartet);
        Schule s;
        // The old value differs from every expected one, so a save that changes nothing cannot
        // pass.
        stundenSetzen(kAnna, QByteArray(21, '\x0f'));
        frmUserEditieren* f = s.editor();
        f->raster->AlleSetzen(false);
        if (knopf >= 0)
            f->raster->ZelleSetzen(knopf, true);
        f->Save_Anmeldezeiten();
        QCOMPARE(stunden(kAnna), erwartet);
        QCOMPARE(s.meldungen.gezeigt.last().stil, MB::OK);
    }

    // ---------------------------------------------------------------- workstations

    void hinzufuegen()
    {
        // Walks through the list's buttons in one go; each step builds on the entries left by the
        // one before.
        Schule s;
        frmUserEditieren* f = s.editor();
        f->SeiteWaehlen(frmUserEditieren::SeiteWorkstations);
        QVERIFY(!f->cmdHinzufuegen->isEnabled());
        // A real click, as the handler behind it enables the list and the add button and moves the
        // focus to the entry field.
        f->chkNurDieseWorkstations->click();
        QVERIFY(f->cmdHinzufuegen->isEnabled());
        QVERIFY(f->lstWorkstations->isEnabled());
        QCOMPARE(f->focusWidget(), f->txtWorkstation);
        // The computer chooser is not entered: its button stays off.
        QVERIFY(!f->cmdMehrfachauswahl->isEnabled());

        f->txtWorkstation->setText(QStringLiteral("PC01"));
        f->cmdHinzufuegen->click();
        // Names are compared with regard to case: "pc01" is taken beside "PC01" without a message,
        // and only the exact repeat below is refused.
        f->txtWorkstation->setText(QStringLiteral("pc01"));
        f->cmdHinzufuegen->click();
        QVERIFY(s.meldungen.gezeigt.isEmpty());
        f->txtWorkstation->setText(QStringLiteral("PC01"));
        f->cmdHinzufuegen->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QCOMPARE(s.meldungen.gezeigt[0].text, QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"));
        QCOMPARE(s.meldungen.gezeigt[0].stil, 64);
        QCOMPARE(s.meldungen.gezeigt[0].titel, QStringLiteral("Bereits vorhanden:PC01"));
        QCOMPARE(f->txtWorkstation->text(), QStringLiteral("PC01"));
        // A name of blanks adds no entry; the list still holds the two names.
        f->txtWorkstation->setText(QStringLiteral("   "));
        f->cmdHinzufuegen->click();
        QCOMPARE(Eintraege(f->lstWorkstations), QStringList({"PC01", "pc01"}));

        f->txtWorkstation->setText(QStringLiteral("PC02"));
        f->cmdHinzufuegen->click();
        // The list is now PC01, pc01, PC02. Selecting the first and the last shows that removing
        // one entry does not make the loop miss another whose index has moved: only pc01 remains.
        f->lstWorkstations->item(0)->setSelected(true);
        f->lstWorkstations->item(2)->setSelected(true);
        f->cmdEntfernen->click();
        QCOMPARE(Eintraege(f->lstWorkstations), QStringList({"pc01"}));

        // "All" keeps the list but disables it.
        f->chkAlleWorkstations->click();
        QVERIFY(!f->lstWorkstations->isEnabled());
        QCOMPARE(f->lstWorkstations->count(), 1);
    }

    void workstationsSpeichern_data()
    {
        // An empty list with the limit on keeps the stored ALT01, so a user is not released from
        // the limit by it; only "all" clears the value, and does so even with a name left in the
        // list. Otherwise the names are stored in reverse order.
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("reversed") << false << QStringList{"PC01", "PC02", "PC03"} << QStringLiteral("PC03,PC02,PC01");
        QTest::newRow("empty list keeps") << false << QStringList{} << QStringLiteral("ALT01");
        QTest::newRow("all clears") << true << QStringList{"PC01"} << QString();
    }
    void workstationsSpeichern()
    {
        QFETCH(bool, alle);
        QFETCH(QStringList, liste);
        QFETCH(QString, erwartet);
        Schule s;
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://SCHULE/anna.berg,user"));
        // The old entry must be stored before the editor opens, since the load has to show it and
        // the "empty list" row has to find it kept.
        QVERIFY(w.setLoginWorkstations({QStringLiteral("ALT01")}));
        QVERIFY(w.SetInfo());
        frmUserEditieren* f = s.editor();
        QCOMPARE(Eintraege(f->lstWorkstations), QStringList({"ALT01"}));
        f->lstWorkstations->clear();
        f->lstWorkstations->addItems(liste);
        f->chkAlleWorkstations->setChecked(alle);
        // setChecked() sends no clicked signal, so the handler is called by hand to bring the page
        // in line with the box.
        f->chkWorkstations_Click(false);
        f->SeiteWaehlen(frmUserEditieren::SeiteWorkstations);
        f->cmdSpeichern_Click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        QCOMPARE(stationen(QStringLiteral("anna.berg")), erwartet);
        // The value read through WinNT above and the LDAP attribute have to agree.
        QCOMPARE(Schule::attr(kAnna, "userWorkstations"), erwartet);
    }

    // ---------------------------------------------------------------- disk quota

    void laufwerkMitBezeichnung()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QCOMPARE(f->Drive1->currentText(), QStringLiteral("C: [System]"));
        QVERIFY(f->Drive1->findText(QStringLiteral("D: [Daten]")) >= 0);
    }

    void quotaSpeichern_data()
    {
        // Amounts are typed in megabytes in German notation: "2,5" is 2.5 * 1048576 = 2621440
        // bytes, and the point in "1.000" groups thousands, giving 1000 MB and not 1.
        QTest::addColumn<QString>("laufwerk");
        QTest::addColumn<QString>("kontingent");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("schwelle");
        QTest::newRow("20/15 on C") << "C: [System]" << "20" << "15" << 20971520.0 << 15728640.0;
        QTest::newRow("fraction on D") << "D: [Daten]" << "2,5" << "1.000" << 2621440.0 << 1000 * MiB;
    }
    void quotaSpeichern()
    {
        QFETCH(QString, laufwerk);
        QFETCH(QString, kontingent);
        QFETCH(QString, warnung);
        QFETCH(double, limit);
        QFETCH(double, schwelle);
        Schule s;
        frmUserEditieren* f = s.editor();
        f->chkDiskquota->setChecked(true);
        f->Drive1->setCurrentText(laufwerk);
        f->txtKontingent->setText(kontingent);
        f->txtWarnschwelle->setText(warnung);
        f->SeiteWaehlen(frmUserEditieren::SeiteDiskquota);
        f->cmdSpeichern_Click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        // The quota store is keyed by server, drive root and account. The root comes from the
        // first two characters of the label: "D: [Daten]" gives "D:" and then "D:\".
        const auto e = s.fs->quotaEintrag(QStringLiteral("DC01"), laufwerk.left(2) + QStringLiteral("\\"),
                                          QStringLiteral("SCHULE\\anna.berg"));
        QVERIFY(e.has_value());
        QCOMPARE(e->limit, limit);
        QCOMPARE(e->warnung, schwelle);
    }

    void quotaKeineZahl_data()
    {
        // Each row spoils one of the two fields and gives the field name the message must contain.
        // A unit after the number ("15 MB") and a blank field both count as not a number.
        QTest::addColumn<QString>("kontingent");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<QString>("feld");
        QTest::newRow("limit") << "zwanzig" << "15" << "Standard-Kontingent";
        QTest::newRow("warning") << "20" << "15 MB" << "Standard-Warnschwelle";
        QTest::newRow("empty") << " " << "15" << "Standard-Kontingent";
    }
    void quotaKeineZahl()
    {
        QFETCH(QString, kontingent);
        QFETCH(QString, warnung);
        QFETCH(QString, feld);
        Schule s;
        // An entry of 300 and 250 MB exists beforehand, so an unwanted write would show. In the
        // "warning" row the limit of 20 is valid, yet the old 300 has to stay: both fields are
        // checked before either is written.
        GELINGT(s.fs->quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg")));
        GELINGT(s.fs->quotaEintragSetzen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                         QStringLiteral("SCHULE\\anna.berg"), 300 * MiB, 250 * MiB));
        frmUserEditieren* f = s.editor();
        f->chkDiskquota->setChecked(true);
        f->txtKontingent->setText(kontingent);
        f->txtWarnschwelle->setText(warnung);
        f->Save_Diskquota();
        const auto& m = s.meldungen.gezeigt.last();
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler beim Speichern des Users CN=Anna Berg")), qPrintable(m.text));
        QVERIFY2(m.text.contains(feld), qPrintable(m.text));
        const auto e = s.fs->quotaEintrag(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg"));
        QVERIFY(e.has_value());
        QCOMPARE(e->limit, 300 * MiB);
        QCOMPARE(e->warnung, 250 * MiB);
    }

    void quotaOhneHaken()
    {
        // With the box cleared the save reports success but leaves the existing quota as it is.
        // The typed 1 would give 1048576 bytes if it were written, clearly apart from the 300 MB
        // expected below.
        Schule s;
        GELINGT(s.fs->quotaEintragAnlegen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg")));
        GELINGT(s.fs->quotaEintragSetzen(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                         QStringLiteral("SCHULE\\anna.berg"), 300 * MiB, 250 * MiB));
        frmUserEditieren* f = s.editor();
        f->chkDiskquota->setChecked(false);
        f->txtKontingent->setText(QStringLiteral("1"));
        f->Save_Diskquota();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        const auto e = s.fs->quotaEintrag(QStringLiteral("DC01"), QStringLiteral("C:\\"),
                                          QStringLiteral("SCHULE\\anna.berg"));
        QCOMPARE(e->limit, 300 * MiB);
        QVERIFY(!s.fs->quotaEintrag(QStringLiteral("DC01"), QStringLiteral("C:\\"), QStringLiteral("SCHULE\\ben.ott")));
    }

private:
    // Creates a user whose CN and login are the same, so a template can be found under either
    // name. The Schule argument is not read; the directory it sets up must exist before the call.
    static AdsObjekt ObjektAnlegenIn(Schule&, const QString& container, const QString& login)
    {
        return ObjektAnlegen(container, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
    }
};

// Supplies main() with an application object, which the widgets of the editor need.
QTEST_MAIN(TstUsereditorZeiten)
#include "tst_usereditor_zeiten.moc"
