// The user editor's group page: moving groups between the lists, the count
// label, the removal run and the page save.
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "core/state.h"
#include "usereditor_schule.h"
#include "users/frmUserEditieren.h"

#include "support/steuerelemente.h"
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace editortest;

namespace {

// Replaces the selection by all entries whose text is in namen. Duplicates are all selected, and
// names missing from the list are passed over silently. Selecting more than one entry works only
// if the list allows multiple selection.
void markieren(QListWidget* l, const QStringList& namen)
{
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        if (namen.contains(l->item(i)->text()))
            l->item(i)->setSelected(true);
}

bool mitglied(const QString& gruppe, const QString& login)
{
    return AdsBinden(QStringLiteral("WinNT://SCHULE/") + gruppe + QStringLiteral(",group"))
        .IsMember(QStringLiteral("WinNT://SCHULE/") + login);
}

// The name is handed over twice, once as the CN and once plain, so that mitglied() can look the
// group up by the same name.
void gruppeAnlegen(const QString& name)
{
    ObjektAnlegen(QStringLiteral("CN=Users,") + kDomaene, QStringLiteral("group"), QStringLiteral("CN=") + name,
                  name);
}

} // namespace

// Each test builds its own Schule and gets the editor from it. Answers to questions must be put
// into s.meldungen.antworten before the click, because the click runs through the question and the
// work behind it before it returns. Afterwards s.meldungen.gezeigt holds the boxes in the order
// they came.
class TstUsereditorGruppen : public QObject {
    Q_OBJECT

private slots:
    void laden()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        QVERIFY(Eintraege(f->lstGruppen).contains(QStringLiteral("Lehrer")));
        QStringList eigene = Eintraege(f->lstExportGruppen);
        QVERIFY(eigene.contains(QStringLiteral("Schueler")));
        QVERIFY(eigene.contains(QStringLiteral("Klasse7a")));
        QVERIFY(!eigene.contains(QStringLiteral("Lehrer")));
        // The count beside the list says what the list shows.
        QCOMPARE(f->lblAnzahlGruppen->text(), QString::number(eigene.size()) + QStringLiteral(" Gruppen in Auswahl"));
    }

    void verschieben()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        // Both lists are filled by hand, so contents and order are known. Schueler stands in both
        // on purpose.
        f->lstExportGruppen->clear();
        f->lstGruppen->clear();
        f->lstGruppen->addItems({QStringLiteral("Lehrer"), QStringLiteral("Schueler"), QStringLiteral("Klasse7a")});
        f->lstExportGruppen->addItem(QStringLiteral("Schueler"));
        markieren(f->lstGruppen, {QStringLiteral("Schueler"), QStringLiteral("Klasse7a")});
        f->cmdGruppenEinzeln->click();
        // Moving does not look for duplicates: Schueler, already there, is followed by the moved
        // Schueler and Klasse7a, which makes three. The button for all then adds Lehrer as the
        // fourth.
        QCOMPARE(Eintraege(f->lstExportGruppen),
                 (QStringList{QStringLiteral("Schueler"), QStringLiteral("Schueler"), QStringLiteral("Klasse7a")}));
        QCOMPARE(Eintraege(f->lstGruppen), QStringList{QStringLiteral("Lehrer")});
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("3 Gruppen in Auswahl"));
        f->cmdGruppenAlle->click();
        QCOMPARE(f->lstGruppen->count(), 0);
        QCOMPARE(Eintraege(f->lstExportGruppen).last(), QStringLiteral("Lehrer"));
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("4 Gruppen in Auswahl"));
        // Refreshing reads the domain's groups again and empties the user's list.
        f->cmdAktualisieren->click();
        QCOMPARE(f->lstExportGruppen->count(), 0);
        QVERIFY(Eintraege(f->lstGruppen).contains(QStringLiteral("Lehrer")));
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("0 Gruppen in Auswahl"));
        // The user's list is empty now, but the membership is still there: moving and refreshing
        // change only the lists, and nothing is written to the directory.
        QVERIFY(mitglied(QStringLiteral("Schueler"), QStringLiteral("anna.berg")));
    }

    void alleEntfernen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
    }

    // After Yes both the list and the memberships are gone; after No both are as before. The three
    // entries at the start are Schueler, Klasse7a and Domänen-Benutzer.
    void alleEntfernen()
    {
        QFETCH(int, antwort);
        Schule s;
        frmUserEditieren* f = s.editor();
        s.meldungen.antworten << antwort;
        f->cmdGruppenAlleWeg->click();
        const auto& frage = s.meldungen.gezeigt.first();
        QCOMPARE(frage.text, QStringLiteral("Soll ich den User wirklich aus allen Gruppen entfernen?"));
        QCOMPARE(frage.stil, 36);
        QCOMPARE(frage.titel, QStringLiteral("User auch aus Gruppen entfernen?"));
        // Exactly one box, the question. The primary group cannot be left, and this count makes
        // sure that it is not reported as a failure.
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        const bool ja = antwort == MB::AntwortYes;
        // Domänen-Benutzer leaves the list too; the account keeps that group.
        QCOMPARE(f->lstExportGruppen->count(), ja ? 0 : 3);
        QCOMPARE(mitglied(QStringLiteral("Schueler"), QStringLiteral("anna.berg")), !ja);
        QCOMPARE(mitglied(QStringLiteral("Klasse7a"), QStringLiteral("anna.berg")), !ja);
        QCOMPARE(f->lblAnzahlGruppen->text(), ja ? QStringLiteral("0 Gruppen in Auswahl")
                                                 : QStringLiteral("3 Gruppen in Auswahl"));
        QVERIFY(mitglied(QStringLiteral("Domänen-Benutzer"), QStringLiteral("anna.berg")));
        // The wait window is looked at only if it is loaded, since the pointer from finden() is
        // used without a further check.
        if (FormGeladen(QStringLiteral("frmGeduld")))
            QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld"))->isVisible());
    }

    // The three clicks build on each other: the second starts from the list refilled by hand, the
    // third from the one name the second left over.
    void markierteEntfernen()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        // Nothing selected, Yes: nothing changes.
        f->lstExportGruppen->clearSelection();
        // The question comes even with nothing selected, so an answer has to be ready for this
        // click too.
        s.meldungen.antworten << MB::AntwortYes;
        f->cmdGruppenWeg1->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Soll ich den User aus den markierten Gruppen entfernen?"));
        QCOMPARE(f->lstExportGruppen->count(), 3);
        // Refilling the list drops Domänen-Benutzer from the view only; the check two lines down
        // shows that the memberships are untouched.
        f->lstExportGruppen->clear();
        f->lstExportGruppen->addItems({QStringLiteral("Schueler"), QStringLiteral("Klasse7a")});
        QVERIFY(mitglied(QStringLiteral("Schueler"), QStringLiteral("anna.berg")));
        // No: the name leaves the list, the membership stays.
        markieren(f->lstExportGruppen, {QStringLiteral("Klasse7a")});
        s.meldungen.antworten << MB::AntwortNo;
        f->cmdGruppenWeg1->click();
        QCOMPARE(Eintraege(f->lstExportGruppen), QStringList{QStringLiteral("Schueler")});
        QVERIFY(mitglied(QStringLiteral("Klasse7a"), QStringLiteral("anna.berg")));
        // The label has no singular form, so one group also reads "1 Gruppen".
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
        // Yes: the membership ends.
        markieren(f->lstExportGruppen, {QStringLiteral("Schueler")});
        s.meldungen.antworten << MB::AntwortYes;
        f->cmdGruppenWeg1->click();
        QCOMPARE(f->lstExportGruppen->count(), 0);
        QVERIFY(!mitglied(QStringLiteral("Schueler"), QStringLiteral("anna.berg")));
    }

    void fehlschlagBleibtStehen()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        // No such group exists in the domain, so its removal must fail. It stands last, behind the
        // groups that can be removed.
        f->lstExportGruppen->addItem(QStringLiteral("Geloescht"));
        const int vorher = s.meldungen.gezeigt.size();
        s.meldungen.antworten << MB::AntwortYes;
        f->cmdGruppenAlleWeg->click();
        QCOMPARE(Eintraege(f->lstExportGruppen), QStringList{QStringLiteral("Geloescht")});
        // Two new boxes: the question and one report for the whole run. The report names the
        // failed group and leaves out those that worked, and only the failed one stays in the
        // list.
        QCOMPARE(s.meldungen.gezeigt.size(), vorher + 2);
        const auto& m = s.meldungen.gezeigt.last();
        QVERIFY2(m.text.contains(QStringLiteral("Geloescht")), qPrintable(m.text));
        QVERIFY(!m.text.contains(QStringLiteral("Schueler")));
        QCOMPARE(m.stil, int(MB::Critical));
        QVERIFY(!mitglied(QStringLiteral("Schueler"), QStringLiteral("anna.berg")));
        QCOMPARE(f->lblAnzahlGruppen->text(), QStringLiteral("1 Gruppen in Auswahl"));
    }

    void speichernLeer()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->lstExportGruppen->clear();
        // The page is chosen before the button is pressed, as in the other save tests, so that the
        // save concerns the groups.
        f->SeiteWaehlen(frmUserEditieren::SeiteGruppen);
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("Keine Gruppen ausgewählt!"));
    }

    void speichernSechs()
    {
        Schule s;
        const QStringList neu = {QStringLiteral("AG-Chor"), QStringLiteral("AG-Robotik"), QStringLiteral("Bibliothek"),
                                 QStringLiteral("Mensa")};
        // The groups must exist before the save binds them; a name without a group behind it would
        // end in the error text instead.
        for (const QString& g : neu)
            gruppeAnlegen(g);
        frmUserEditieren* f = s.editor();
        // Schueler and Klasse7a already hold the user.
        f->lstExportGruppen->clear();
        f->lstExportGruppen->addItems({QStringLiteral("Schueler"), QStringLiteral("Klasse7a")});
        f->lstExportGruppen->addItems(neu);
        QCOMPARE(f->lstExportGruppen->count(), 6);
        // Collects the values the progress bar really takes. valueChanged is sent only on a
        // change, so the six groups, which set 2, 3, 4, 5, 5, 5, leave just 2, 3, 4, 5 here.
        QList<int> balken;
        frmGeduld& geduld = Form<frmGeduld>();
        connect(geduld.ProgressBar1, &QProgressBar::valueChanged, this, [&balken](int w) { balken << w; });
        // Rewinds the bar, so that the first 1 counts as a change. If the bar already stood at 1,
        // that step would send no signal and be missing from the list.
        geduld.ProgressBar1->reset();
        f->SeiteWaehlen(frmUserEditieren::SeiteGruppen);
        f->cmdSpeichern->click();
        QCOMPARE(s.meldungen.gezeigt.last().text, QStringLiteral("User CN=Anna Berg erfolgreich gespeichert!"));
        // 1 after binding, then 2, 3, 4, 5 (and 5, 5 unchanged), then 4 and 5.
        QCOMPARE(balken, (QList<int>{1, 2, 3, 4, 5, 4, 5}));
        for (const QString& g : neu)
            QVERIFY2(mitglied(g, QStringLiteral("anna.berg")), qPrintable(g));
        // Lehrer is not in the list, so the save must not add it.
        QVERIFY(!mitglied(QStringLiteral("Lehrer"), QStringLiteral("anna.berg")));
        QVERIFY(!geduld.isVisible());
    }

    void speichernFehlerNenntAlle()
    {
        Schule s;
        frmUserEditieren* f = s.editor();
        f->lstExportGruppen->clear();
        // Missing and existing groups alternate, so Lehrer comes after a failure and before the
        // next one. The save has to carry on past Weg1 for Lehrer to be joined and Weg2 to be
        // reported.
        f->lstExportGruppen->addItems({QStringLiteral("Weg1"), QStringLiteral("Lehrer"), QStringLiteral("Weg2"),
                                       QStringLiteral("Schueler")});
        f->SeiteWaehlen(frmUserEditieren::SeiteGruppen);
        f->cmdSpeichern->click();
        const auto& m = s.meldungen.gezeigt.last();
        // Only the start is compared, because the reasons for each failed group follow it.
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler beim Speichern des Users CN=Anna Berg aufgetreten!")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("Gruppe Weg1: ")));
        QVERIFY(m.text.contains(QStringLiteral("Gruppe Weg2: ")));
        QVERIFY(!m.text.contains(QStringLiteral("Gruppe Lehrer")));
        QVERIFY(mitglied(QStringLiteral("Lehrer"), QStringLiteral("anna.berg")));
    }
};

QTEST_MAIN(TstUsereditorGruppen)
#include "tst_usereditor_gruppen.moc"
