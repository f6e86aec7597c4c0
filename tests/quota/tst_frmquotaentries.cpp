// The list of a volume's quota entries on the embedded file servers: the
// state texts, marks and numbers of one table of entries, sorting by value
// with the order flipping at every header click, the edit button without a
// chosen row, the drive list and refresh locked while a read runs, a newer
// read replacing a running one, and opening one entry.
#include "app/frmGeduld.h"
#include "quota/frmQuotaEntries.h"
#include "quota/frmQuotaUserSettings.h"
#include "quota/quotabilder.h"
#include "core/quotaregeln.h"
#include "quotaschule.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace quotaschule;

namespace {

// Shorthand for the value that means "no limit", used for the limit and the warning level alike.
// In the list it is shown as " - ".
const double K = KeinQuotaLimit;

// Every column text of a row in column order, so that one QCOMPARE covers the whole row and
// reports the first cell that differs.
QStringList zeile(QTreeWidgetItem* z)
{
    QStringList l;
    for (int i = 0; i < z->columnCount(); ++i)
        l << z->text(i);
    return l;
}

// Finds a row by its shown text, not by its position, so it also works after sorting. The login is
// passed bare, since Schule::konto() puts the domain in front ("bberg" is found as
// "SCHULE\bberg"). Without a match the result is null.
QTreeWidgetItem* zeileVon(frmQuotaEntries& f, const QString& login)
{
    for (int i = 0; i < f.lv1->topLevelItemCount(); ++i)
        if (f.lv1->topLevelItem(i)->text(frmQuotaEntries::Loginname) == Schule::konto(login))
            return f.lv1->topLevelItem(i);
    return nullptr;
}

// The mark of a row, as its picture number (0: none).
int marke(QTreeWidgetItem* z)
{
    const QIcon i = z->icon(frmQuotaEntries::Ort);
    if (i.isNull())
        return QuotaBild::Keins;
    // QIcon has no comparison of its own, so the icon in the row and each known symbol are
    // rendered at 16 pixels and compared pixel by pixel.
    for (int b : {QuotaBild::Rot, QuotaBild::Gelb, QuotaBild::Gruen})
        if (i.pixmap(16).toImage() == QuotaSymbol(b).pixmap(16).toImage())
            return b;
    // A picture that is none of the three gives -1, which equals no expected mark. It therefore
    // can't pass for an empty one.
    return -1;
}

QStringList spalte(frmQuotaEntries& f, int s)
{
    QStringList l;
    for (int i = 0; i < f.lv1->topLevelItemCount(); ++i)
        l << f.lv1->topLevelItem(i)->text(s);
    return l;
}

// Sends a real click to the header, so the sorting and the flip of the order run through the
// window's own handling instead of being called directly.
void kopfKlicken(frmQuotaEntries& f, int s)
{
    QHeaderView* h = f.lv1->header();
    // The middle of the section in viewport coordinates, which already take horizontal scrolling
    // into account. It is also far from the section edges, where a press would start resizing the
    // column.
    const QPoint p(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
}

// The entries window on drive D: of the computer the program runs on.
frmQuotaEntries& liste()
{
    frmQuotaEntries& f = Form<frmQuotaEntries>();
    f.show();
    // The tests send mouse events to the list, which need a window laid out on the screen. A
    // timeout is only warned about; the checks that follow decide.
    if (!QTest::qWaitForWindowExposed(&f))
        qWarning("frmQuotaEntries not exposed");
    const DateiErgebnis e = f.laufwerkWaehlen(QStringLiteral("D:"));
    // QVERIFY contains a bare return and can't stand in a function that returns a reference.
    // qVerify() records the failure for this line and execution goes on.
    QTest::qVerify(e.ok(), "laufwerkWaehlen", qPrintable(e.text), __FILE__, __LINE__);
    return f;
}

} // namespace

// Each test creates its own Schule first, adds accounts and entries to it, and only then opens the
// window or chooses a drive, because the list shows what the last read found. The windows are
// shared through FensterRegister: Form() hands them out, and finden() tells whether one is open.
// Local objects of a test are gone before cleanup() runs.
class TestFrmQuotaEntries : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function, also after one left early by a failed check, so
    // no window is carried over into the next test.
    void cleanup() { FensterRegister::alleEntladen(); }

    void laden()
    {
        Schule s;
        frmQuotaEntries& f = Form<frmQuotaEntries>();
        // The local computer's drives, the first read on c:.
        QCOMPARE(f.Drive1->count(), 2);
        QVERIFY(f.Drive1->itemText(0).startsWith(QStringLiteral("c:")));
        QVERIFY(f.Drive1->itemText(1).startsWith(QStringLiteral("d:")));
        // No drive has been chosen here, so this is the volume the window took by itself when it
        // was created.
        QCOMPARE(f.volumeWurzel(), QStringLiteral("c:\\"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Diskquota Einträge für Volume c:\\"));
        QCOMPARE(f.lv1->columnCount(), 7);
        QStringList koepfe;
        for (int i = 0; i < 7; ++i)
            koepfe << f.lv1->headerItem()->text(i);
        // The order of the captions is the order of the columns, which the other tests address
        // through the enum of the window (Loginname, Verbraucht and so on).
        QCOMPARE(koepfe, (QStringList{"Ort", "Loginname", "Verbraucht", "Limit", "Warnung", "Prozent", "..."}));
        // Each caption stands whole, also in the window's first, narrow list.
        for (int i = 0; i < 7; ++i)
            QVERIFY2(f.lv1->columnWidth(i) > f.lv1->header()->fontMetrics().horizontalAdvance(koepfe.at(i)),
                     qPrintable(koepfe.at(i)));
        QCOMPARE(f.lv1->topLevelItemCount(), 0);
        // The wait window was unloaded after the read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(f.Drive1->isEnabled());
        QVERIFY(f.cmdRefresh->isEnabled());
    }

    // One account for each branch of the state rules, including the boundaries. The first letters
    // run from a to h, so sorting by logon name gives the rows in the order of the table below.
    void zustaende()
    {
        Schule s;
        // A limit of 0 is a real limit and not "none": 2 MB used is over it. The percent cell
        // stays empty, as there is nothing to divide by. With 0 used (next account) there is
        // neither a text nor a mark.
        s.schueler(QStringLiteral("anull"), 2 * 1048576, 0.0, 0.0);
        s.schueler(QStringLiteral("bleer"), 0, 0.0, 0.0);
        s.schueler(QStringLiteral("cfrei"), 1200 * 1048576LL, K, K);
        s.schueler(QStringLiteral("dohnewarn"), 450 * 1048576LL, 500 * MiB, K);
        s.schueler(QStringLiteral("ewarn"), 450 * 1048576LL, 500 * MiB, 400 * MiB);
        s.schueler(QStringLiteral("fueber"), 600 * 1048576LL, 500 * MiB, 400 * MiB);
        // Usage equal to the limit is not yet over it, but no longer "OK" either. 500 of 500 MB
        // with the warning at 600 MB gives "100,0 %", an empty state and no mark.
        s.schueler(QStringLiteral("ggleich"), 500 * 1048576LL, 500 * MiB, 600 * MiB);
        s.schueler(QStringLiteral("hgut"), 125 * 1048576LL, 1000 * MiB, 900 * MiB);
        QVERIFY(s.fs->quotaEinstellungenSetzen(DC01, QStringLiteral("D:"),
                                               QuotaEinstellungen{2, 500 * MiB, 400 * MiB, false, false})
                    .ok());
        frmQuotaEntries& f = liste();
        // The drive part is taken from the list's current text, so the test doesn't fix that
        // label. The ending comes from the settings stored for D: above.
        QCOMPARE(f.windowTitle(),
                 QStringLiteral("Diskquota für ") + f.Drive1->currentText() + QStringLiteral(" - Quotas: Aktiv und zwingend"));
        QCOMPARE(f.lv1->topLevelItemCount(), 8);
        const QString d = QStringLiteral("d:\\");
        struct Erwartet {
            const char* login;
            QStringList spalten;
            int bild;
        };
        // Percent is used space divided by the limit, with one decimal: 450 / 500 gives 90,0 and
        // 600 / 500 gives 120,0. Without a warning level the same 90,0 % is "OK", while with one
        // at 400 MB it is a warning.
        const QList<Erwartet> tabelle = {
            {"anull", {d, "SCHULE\\anull", "2 MB", "0 MB", "0 MB", "", "QUOTA ÜBERSCHRITTEN!"}, QuotaBild::Rot},
            {"bleer", {d, "SCHULE\\bleer", "0 MB", "0 MB", "0 MB", "", ""}, QuotaBild::Keins},
            {"cfrei", {d, "SCHULE\\cfrei", "1.200 MB", " - ", " - ", " - ", "unbegrenzt"}, QuotaBild::Gruen},
            {"dohnewarn", {d, "SCHULE\\dohnewarn", "450 MB", "500 MB", " - ", "90,0 %", "OK"}, QuotaBild::Gruen},
            {"ewarn", {d, "SCHULE\\ewarn", "450 MB", "500 MB", "400 MB", "90,0 %", "Warnschwelle erreicht!"},
             QuotaBild::Gelb},
            {"fueber", {d, "SCHULE\\fueber", "600 MB", "500 MB", "400 MB", "120,0 %", "QUOTA ÜBERSCHRITTEN!"},
             QuotaBild::Rot},
            {"ggleich", {d, "SCHULE\\ggleich", "500 MB", "500 MB", "600 MB", "100,0 %", ""}, QuotaBild::Keins},
            {"hgut", {d, "SCHULE\\hgut", "125 MB", "1.000 MB", "900 MB", "12,5 %", "OK"}, QuotaBild::Gruen},
        };
        for (int i = 0; i < tabelle.size(); ++i) {
            const Erwartet& e = tabelle[i];
            // Sorted by logon name after the read.
            QTreeWidgetItem* z = f.lv1->topLevelItem(i);
            QCOMPARE(zeile(z), e.spalten);
            QCOMPARE(marke(z), e.bild);
        }
    }

    void sortierenNachWert()
    {
        Schule s;
        // The sizes are chosen so that sorting by text would give another order: as text "9 MB"
        // comes after "100 MB", and "1.000 MB" comes before "90 MB".
        s.schueler(QStringLiteral("amaier"), 9 * 1048576LL, 10 * MiB, 9 * MiB);
        s.schueler(QStringLiteral("bberg"), 100 * 1048576LL, 1000 * MiB, 900 * MiB);
        s.schueler(QStringLiteral("cclaus"), 10 * 1048576LL, 90 * MiB, K);
        s.schueler(QStringLiteral("dduerr"), 0, K, K);
        frmQuotaEntries& f = liste();
        QCOMPARE(spalte(f, frmQuotaEntries::Loginname),
                 (QStringList{"SCHULE\\amaier", "SCHULE\\bberg", "SCHULE\\cclaus", "SCHULE\\dduerr"}));
        // The first click after a read sorts descending.
        kopfKlicken(f, frmQuotaEntries::Verbraucht);
        QCOMPARE(spalte(f, frmQuotaEntries::Verbraucht), (QStringList{"100 MB", "10 MB", "9 MB", "0 MB"}));
        // The next, on another column, ascending.
        kopfKlicken(f, frmQuotaEntries::Limit);
        // The direction belongs to the list, not to a column: each click flips it, whichever
        // header is hit. In this column a missing limit counts as larger than any number and so
        // stands last when ascending.
        QCOMPARE(spalte(f, frmQuotaEntries::Limit), (QStringList{"10 MB", "90 MB", "1.000 MB", " - "}));
        kopfKlicken(f, frmQuotaEntries::Warnung);
        // Third click, descending: the two rows without a warning level come first, again as the
        // largest values.
        QCOMPARE(spalte(f, frmQuotaEntries::Warnung), (QStringList{" - ", " - ", "900 MB", "9 MB"}));
        kopfKlicken(f, frmQuotaEntries::Prozent);
        // Fourth click, ascending. Here " - " counts as the smallest value, unlike in the limit
        // column. The others are 100 / 1000, 10 / 90 and 9 / 10.
        QCOMPARE(spalte(f, frmQuotaEntries::Prozent), (QStringList{" - ", "10,0 %", "11,1 %", "90,0 %"}));
        kopfKlicken(f, frmQuotaEntries::Loginname);
        QCOMPARE(spalte(f, frmQuotaEntries::Loginname).first(), QStringLiteral("SCHULE\\dduerr"));
        QCOMPARE(f.lv1->header()->sortIndicatorSection(), int(frmQuotaEntries::Loginname));
        QCOMPARE(f.lv1->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // A read starts over: sorted by logon name, the next click descending.
        f.cmdRefresh->click();
        QCOMPARE(spalte(f, frmQuotaEntries::Loginname).first(), QStringLiteral("SCHULE\\amaier"));
        kopfKlicken(f, frmQuotaEntries::Verbraucht);
        QCOMPARE(spalte(f, frmQuotaEntries::Verbraucht).first(), QStringLiteral("100 MB"));
    }

    void keinUsername()
    {
        Schule s;
        s.schueler(QStringLiteral("amaier"), 0, 10 * MiB, 9 * MiB);
        frmQuotaEntries& f = Form<frmQuotaEntries>();
        // An empty list.
        f.cmdBearbeiten->click();
        // The entry exists on d: only, while the window still shows c:, so the list is empty at
        // this point.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Leider kein Username angegeben!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 55);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler"));
        // Rows, none chosen.
        QVERIFY(f.laufwerkWaehlen(QStringLiteral("d:")).ok());
        QCOMPARE(f.lv1->topLevelItemCount(), 1);
        // clearSelection() leaves the current item alone, so a row that is merely current must not
        // count as chosen.
        f.lv1->clearSelection();
        f.cmdBearbeiten->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 2);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmQuotaUserSettings")));
    }

    void bearbeiten()
    {
        Schule s;
        s.schueler(QStringLiteral("amaier"), 3 * 1048576LL, 10 * MiB, 9 * MiB);
        s.schueler(QStringLiteral("bberg"), 0, 1000 * MiB, 900 * MiB);
        frmQuotaEntries& f = liste();
        QTreeWidgetItem* z = zeileVon(f, QStringLiteral("bberg"));
        f.lv1->setCurrentItem(z);
        f.cmdBearbeiten->click();
        // The cast gives null both when no such window is registered and when it has another type,
        // so the check below covers both.
        auto* e = qobject_cast<frmQuotaUserSettings*>(FensterRegister::finden(QStringLiteral("frmQuotaUserSettings")));
        QVERIFY(e);
        QVERIFY(e->isVisible());
        QCOMPARE(e->lblUser->text(), QStringLiteral("SCHULE\\bberg"));
        QCOMPARE(e->lblLaufwerk->text(), QStringLiteral("d:\\"));
        QCOMPARE(e->txtLimitDiskSpace->text(), QStringLiteral("1.000"));

        // A double click on a row does the same.
        QTreeWidgetItem* a = zeileVon(f, QStringLiteral("amaier"));
        const QRect r = f.lv1->visualItemRect(a);
        // The view reports a double click only for the row that was pressed before, hence the
        // single click first.
        QTest::mouseClick(f.lv1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.lv1->viewport(), Qt::LeftButton, {}, r.center());
        // The same window object is filled again with the other account, so the pointer taken
        // above stays in use.
        QCOMPARE(e->lblUser->text(), QStringLiteral("SCHULE\\amaier"));
        QCOMPARE(e->lblQuotaUsed->text(), QStringLiteral("3 MB"));
        QVERIFY(s.meldungen.gezeigt.isEmpty());
    }

    void gesperrtWaehrendDesLesens()
    {
        Schule s;
        for (int i = 0; i < 5; ++i)
            s.schueler(QStringLiteral("s%1").arg(i), i * 1048576LL, 100 * MiB, 80 * MiB);
        frmQuotaEntries& f = liste();
        QList<QList<bool>> gesehen;
        // The states are only collected here and compared later, because a failed QCOMPARE inside
        // the lambda would leave the lambda and not the test.
        connect(&f, &frmQuotaEntries::eintragGelesen, this, [&] {
            gesehen << QList<bool>{f.Drive1->isEnabled(), f.cmdRefresh->isEnabled(), f.liest()};
        });
        f.cmdRefresh->click();
        // One signal per entry, and all five have arrived when click() returns: the read is
        // finished by then.
        QCOMPARE(gesehen.size(), 5);
        for (const auto& g : gesehen)
            QCOMPARE(g, (QList<bool>{false, false, true}));
        QVERIFY(f.Drive1->isEnabled());
        QVERIFY(f.cmdRefresh->isEnabled());
        QVERIFY(!f.liest());
        // The drive change reads with the controls locked too.
        gesehen.clear();
        // The detour over c: adds no signals, as the accounts have entries on d: only. The five
        // counted below all come from the read of d:.
        QVERIFY(f.laufwerkWaehlen(QStringLiteral("c:")).ok());
        QVERIFY(f.laufwerkWaehlen(QStringLiteral("d:")).ok());
        QCOMPARE(gesehen.size(), 5);
        for (const auto& g : gesehen)
            QCOMPARE(g, (QList<bool>{false, false, true}));
    }

    void neuererLeseauftragGewinnt()
    {
        Schule s;
        for (int i = 0; i < 4; ++i)
            s.schueler(QStringLiteral("s%1").arg(i), 0, 100 * MiB, 80 * MiB);
        // Only s0 gets an entry on C:, so the one expected row tells the two drives apart.
        QVERIFY(s.fs->quotaEintragAnlegen(DC01, QStringLiteral("C:"), Schule::konto(QStringLiteral("s0"))).ok());
        frmQuotaEntries& f = liste();
        // While d: is read, the quota window hands over drive c: (as its entries button does).
        bool einmal = false;
        connect(&f, &frmQuotaEntries::eintragGelesen, this, [&] {
            if (einmal)
                return;
            // Set before the nested call, because the read of C: emits the same signal and would
            // otherwise start yet another read from in here.
            einmal = true;
            QVERIFY(f.laufwerkWaehlen(QStringLiteral("C:")).ok());
        });
        f.cmdRefresh->click();
        QVERIFY(einmal);
        // The read of d: was interrupted at its first entry and resumes after the nested one has
        // finished. It must not add its remaining rows: one row from c: is left, not a mixture.
        QCOMPARE(spalte(f, frmQuotaEntries::Ort), QStringList{QStringLiteral("c:\\")});
        QCOMPARE(spalte(f, frmQuotaEntries::Loginname), QStringList{QStringLiteral("SCHULE\\s0")});
        // Both reads have ended here, and the replaced one must not leave the controls locked.
        QVERIFY(f.Drive1->isEnabled());
        QVERIFY(f.cmdRefresh->isEnabled());
        QVERIFY(!f.liest());
    }

    void unbekanntesLaufwerk()
    {
        Schule s;
        frmQuotaEntries& f = Form<frmQuotaEntries>();
        const DateiErgebnis e = f.laufwerkWaehlen(QStringLiteral("X:"));
        QCOMPARE(e.nummer, qint64(68));
        QCOMPARE(e.text, QStringLiteral("Gerät nicht verfügbar"));
        // A failed choice leaves the window on the volume it had before.
        QCOMPARE(f.volumeWurzel(), QStringLiteral("c:\\"));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestFrmQuotaEntries)
#include "tst_frmquotaentries.moc"
