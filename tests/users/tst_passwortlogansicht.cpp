// The password-log viewer against the embedded domain: loading newest first
// and its stop at the fourth empty line, re-reading with a filter, sorting,
// the "Verschlüsselt" switch, passwords holding ";" or a line break, a
// missing or unreadable log, and an unreachable hidden share.
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "users/frmPasswortlog.h"
#include "users/passwortlogansicht.h"
#include "users/users.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The tests write the log under this relative path, while the viewer reads PasswortlogPfad(). Both
// have to lead to the same file, or each test would open an empty list.
const QString kLog = QStringLiteral("Logs/Passwort/Passwoerter.txt");

// Builds one log line through PasswortlogZeile, encodes it as ANSI and ends it with CR LF, so the
// viewer reads bytes laid out in the log's own format. Only the password field depends on
// `verschluesselt`; the other fields are stored readable in both cases.
QByteArray zeile(const QString& zeit, const QString& login, const QString& passwort, const QString& status,
                 bool verschluesselt)
{
    PasswortlogEintrag e;
    e.zeitstempel = zeit;
    e.login = login;
    // Scrambling comes before the fields are joined and encoded, so the stored field can itself
    // contain ";" or a line break. zeilenumbruchImVerschluesseltenPasswort() depends on that.
    e.passwort = verschluesselt ? PasswortVerschluesseln(passwort, PasswortlogSchluesselAktuell()) : passwort;
    e.status = status;
    e.bediener = QStringLiteral("admin auf PC-SEK01");
    e.produkt = QStringLiteral("Kavrilon");
    return AnsiKodieren(PasswortlogZeile(e)) + "\r\n";
}

} // namespace

// Each test puts bytes into the log, opens the viewer with fenster() and then compares what the
// list, the labels and the recorded messages show. The log has to be written before fenster(),
// because the list is expected to be filled when that returns. m_dom is rebuilt for each test and
// data row, so log content and messages do not carry over.
class TstPasswortlog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    frmPasswortlog& fenster()
    {
        auto* w = qobject_cast<frmPasswortlog*>(FensterHolen(QStringLiteral("frmPasswortlog")));
        Q_ASSERT(w);
        w->show();
        return *w;
    }

    // Returns the first four columns of each row from top to bottom as displayed, so one
    // comparison checks the contents and the sort order together.
    static QList<QStringList> zeilen(const frmPasswortlog& w)
    {
        QList<QStringList> l;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* z = w.ListView1->topLevelItem(i);
            l << QStringList{z->text(0), z->text(1), z->text(2), z->text(3)};
        }
        return l;
    }

    // Returns one column in displayed order, which lets a test check sorting or filtering without
    // spelling out whole rows.
    static QStringList spalte(const frmPasswortlog& w, int s)
    {
        QStringList l;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            l << w.ListView1->topLevelItem(i)->text(s);
        return l;
    }

    // The title of column 2 is the part that varies: it reads "Passwort (unverschlüsselt)" after
    // opening a scrambled log and "Passwort" after a filtered re-read or with the box unticked.
    static QStringList titel(const frmPasswortlog& w)
    {
        QStringList l;
        for (int i = 0; i < w.ListView1->columnCount(); ++i)
            l << w.ListView1->headerItem()->text(i);
        return l;
    }

    // The bytes go in as given, so the caller decides on encoding, byte order mark and line ends.
    void logSchreiben(const QByteArray& daten) { m_dom->ordner.schreiben(kLog, daten); }

    // Three entries in file order, the newest in the middle; one password
    // holds ";" and is stored plain, the others scrambled.
    QByteArray beispiel() const
    {
        // The password with ";" is scrambled here; the entry stored plain is the third, "Gruen9",
        // which also carries the failure status. The dates run March 2024, September 2024, August
        // 2023, so file order, newest first and oldest first are three different sequences and a
        // test can tell them apart.
        return zeile(QStringLiteral("2024_03_02__08:05:03"), QStringLiteral("Mueller.Anna"), QStringLiteral("Blau7;Haus"),
                     QStringLiteral("erfolgreich gesetzt!"), true) +
               zeile(QStringLiteral("2024_09_11__14:30:00"), QStringLiteral("schmidt.paul"), QStringLiteral("Rot8!x"),
                     QStringLiteral("erfolgreich gesetzt!"), true) +
               zeile(QStringLiteral("2023_08_01__07:00:59"), QStringLiteral("PC-R204\\Administrator"),
                     QStringLiteral("Gruen9"), QStringLiteral("FEHLER - nicht gesetzt!"), false);
    }

private slots:
    // Qt Test calls this before each test and each data row. Modul is global and outlives a test,
    // so the controller name is set again here; versteckteFreigabe() changes it. The window types
    // must be registered before fenster() can fetch one by name.
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        Modul.Domaenencontroller = QStringLiteral("DC01");
        UsersFensterEintragen();
    }

    // Runs even when a check has ended the test early. The windows are unloaded while the domain
    // still exists, so that nothing they do on closing meets a destroyed test domain.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_dom.reset();
    }

    void ladenNeuesteZuerst()
    {
        logSchreiben(beispiel());
        // A wrong domain name is planted so that the comparison with AngemeldeteDomaene() further
        // down proves that opening the window sets it.
        Modul.Domaene = QStringLiteral("ANDERE");
        frmPasswortlog& w = fenster();
        QCOMPARE(w.windowTitle(), QStringLiteral("Passwort Protokolldatei"));
        QCOMPARE(titel(w), (QStringList{QStringLiteral("Änderung am"), QStringLiteral("Loginname"),
                                        QStringLiteral("Passwort (unverschlüsselt)"), QStringLiteral("Meldung")}));
        // The timestamps are zero-padded from year to second, so sorting them as text also sorts
        // them by time. With the box ticked the viewer unscrambles each password field, including
        // the one stored plain. The third row is therefore expected as
        // PasswortEntschluesseln("Gruen9") and not as "Gruen9".
        QCOMPARE(zeilen(w),
                 (QList<QStringList>{
                     {QStringLiteral("2024_09_11__14:30:00"), QStringLiteral("schmidt.paul"), QStringLiteral("Rot8!x"),
                      QStringLiteral("erfolgreich gesetzt!")},
                     {QStringLiteral("2024_03_02__08:05:03"), QStringLiteral("Mueller.Anna"),
                      QStringLiteral("Blau7;Haus"), QStringLiteral("erfolgreich gesetzt!")},
                     {QStringLiteral("2023_08_01__07:00:59"), QStringLiteral("PC-R204\\Administrator"),
                      PasswortEntschluesseln(QStringLiteral("Gruen9"), PasswortlogSchluesselAktuell()),
                      QStringLiteral("FEHLER - nicht gesetzt!")}}));
        QCOMPARE(w.lblAnzahl->text(), QStringLiteral("3 Datensätze"));
        QCOMPARE(w.lblPfadLogfile->text(), PasswortlogPfad());
        QVERIFY(w.sortiert());
        QCOMPARE(w.sortierRichtung(), Qt::DescendingOrder);
        QVERIFY(!w.ListView1->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(Modul.Domaene, AngemeldeteDomaene());
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    // "leer" counts the empty lines in the whole file, not in one run. Three let all 5 entries
    // load; the fourth ends loading after the 3 entries before it.
    void leerzeilen_data()
    {
        QTest::addColumn<int>("leer");
        QTest::addColumn<int>("zeilenGeladen");
        QTest::newRow("drei") << 3 << 5;
        QTest::newRow("vier") << 4 << 3;
    }

    void leerzeilen()
    {
        QFETCH(int, leer);
        QFETCH(int, zeilenGeladen);
        const QByteArray a = zeile(QStringLiteral("2024_01_01__10:00:00"), QStringLiteral("a1"), QStringLiteral("p"),
                                   QStringLiteral("erfolgreich gesetzt!"), false);
        const QByteArray b = zeile(QStringLiteral("2024_01_02__10:00:00"), QStringLiteral("b2"), QStringLiteral("p"),
                                   QStringLiteral("erfolgreich gesetzt!"), false);
        // The file reads a, b, empty, a, empty, empty, then in the "vier" case one more empty
        // line, then b, a. An entry stands between the first empty line and the others, so the
        // expected 3 rows only come out if an entry does not reset the count.
        QByteArray daten = a + b + "\r\n" + a + "\r\n\r\n";
        if (leer == 4)
            daten += "\r\n";
        daten += b + a;
        logSchreiben(daten);
        frmPasswortlog& w = fenster();
        QCOMPARE(w.ListView1->topLevelItemCount(), zeilenGeladen);
        QCOMPARE(w.lblAnzahl->text(), QString::number(zeilenGeladen) + QStringLiteral(" Datensätze"));
        // Stopping is reported once, and the message appears although three entries have been read
        // and stay in the list.
        if (leer == 4) {
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(m_dom->meldungen.gezeigt.first().text, QStringLiteral("Passwort-Log offensichtlich leer!"));
            QCOMPARE(m_dom->meldungen.gezeigt.first().stil, 0);
            // Re-reading does not stop.
            w.cmdNeuEinlesen->click();
            // All 5 entries are there, including the two behind the fourth empty line, and the
            // message count below stays at 1 because re-reading reports nothing.
            QCOMPARE(w.ListView1->topLevelItemCount(), 5);
            QCOMPARE(w.lblAnzahl->text(), QStringLiteral("5 Datensätze"));
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        } else {
            QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        }
    }

    // The rows cover a match that ignores case ("mueller" finds "Mueller.Anna"), blanks cut off at
    // both ends ("  PAUL " finds "schmidt.paul"), a filter of blanks only, which lets all three
    // entries through, and one without a hit. The expected logins are in file order.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("logins");
        QTest::newRow("klein") << QStringLiteral("mueller") << QStringList{QStringLiteral("Mueller.Anna")};
        QTest::newRow("mit blanks") << QStringLiteral("  PAUL ") << QStringList{QStringLiteral("schmidt.paul")};
        QTest::newRow("nur blanks") << QStringLiteral("    ")
                                    << QStringList{QStringLiteral("Mueller.Anna"), QStringLiteral("schmidt.paul"),
                                                   QStringLiteral("PC-R204\\Administrator")};
        QTest::newRow("keiner") << QStringLiteral("xyz") << QStringList{};
    }

    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, logins);
        logSchreiben(beispiel());
        frmPasswortlog& w = fenster();
        w.txtFilter->setText(filter);
        // Return in the filter field starts the re-read. The check after it makes sure that the
        // key does not close the window as well.
        QTest::keyClick(w.txtFilter, Qt::Key_Return);
        QVERIFY(FensterRegister::finden(QStringLiteral("frmPasswortlog")));
        QCOMPARE(spalte(w, 1), logins);
        QCOMPARE(w.lblAnzahl->text(), QString::number(logins.size()) + QStringLiteral(" Datensätze"));
        QCOMPARE(titel(w).at(2), QStringLiteral("Passwort"));
        // Filtering re-reads the file without sorting, unlike opening, which is why the expected
        // logins above are not newest first.
        QVERIFY(!w.sortiert());
    }

    void sortieren()
    {
        logSchreiben(beispiel());
        frmPasswortlog& w = fenster();
        QCOMPARE(w.sortierRichtung(), Qt::DescendingOrder);
        // Right after loading the first click sorts ascending.
        w.ListView1_ColumnClick(2);
        QCOMPARE(w.sortierRichtung(), Qt::AscendingOrder);
        QStringList pw = spalte(w, 2);
        // The third password is the unscrambled form of a value stored plain, so its text is not
        // written out here. The expected order comes from sorting the displayed texts themselves,
        // and the fixed first value "Blau7;Haus" ties the result to the real data.
        QStringList sortiert = pw;
        std::sort(sortiert.begin(), sortiert.end());
        QCOMPARE(pw, sortiert);
        QCOMPARE(pw.at(0), QStringLiteral("Blau7;Haus"));
        w.ListView1_ColumnClick(2);
        QCOMPARE(w.sortierRichtung(), Qt::DescendingOrder);
        std::reverse(sortiert.begin(), sortiert.end());
        QCOMPARE(spalte(w, 2), sortiert);
        // A click on the header does the same.
        const QHeaderView* kopf = w.ListView1->header();
        // The click lands 5 pixels inside section 1 at half the header's height.
        // sectionViewportPosition() allows for scrolling, and the event has to go to the viewport
        // because that is the widget receiving a header's mouse input.
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(1) + 5, kopf->height() / 2));
        QCOMPARE(w.sortierSpalte(), 1);
        QCOMPARE(w.sortierRichtung(), Qt::AscendingOrder);
        // "Mueller.Anna" comes before "PC-R204\Administrator" and "schmidt.paul" whether or not
        // case counts.
        QCOMPARE(spalte(w, 1).first(), QStringLiteral("Mueller.Anna"));
    }

    void verschluesseltAbhaken()
    {
        logSchreiben(beispiel());
        frmPasswortlog& w = fenster();
        // The box starts ticked because the log holds scrambled passwords, so this click unticks
        // it and makes the window read the file again.
        w.chkVerschluesselt->click();
        QVERIFY(!w.chkVerschluesselt->isChecked());
        QCOMPARE(titel(w).at(2), QStringLiteral("Passwort"));
        // File order, stored fields.
        QCOMPARE(spalte(w, 1), (QStringList{QStringLiteral("Mueller.Anna"), QStringLiteral("schmidt.paul"),
                                             QStringLiteral("PC-R204\\Administrator")}));
        // With the box unticked nothing is unscrambled: the first two fields appear in their
        // scrambled form, and "Gruen9" appears exactly as stored, in contrast to
        // ladenNeuesteZuerst().
        QCOMPARE(spalte(w, 2),
                 (QStringList{PasswortVerschluesseln(QStringLiteral("Blau7;Haus"), PasswortlogSchluesselAktuell()),
                              PasswortVerschluesseln(QStringLiteral("Rot8!x"), PasswortlogSchluesselAktuell()),
                              QStringLiteral("Gruen9")}));
        QCOMPARE(spalte(w, 3), (QStringList{QStringLiteral("erfolgreich gesetzt!"), QStringLiteral("erfolgreich gesetzt!"),
                                             QStringLiteral("FEHLER - nicht gesetzt!")}));
        w.chkVerschluesselt->click();
        // Ticking the box again unscrambles the passwords but keeps file order; newest first would
        // put "Rot8!x" on top.
        QCOMPARE(spalte(w, 2).first(), QStringLiteral("Blau7;Haus"));
    }

    // "Verschlüsselt" follows the file at opening: ticked for a scrambled
    // log, unticked for a plain one; an empty log follows the setting.
    void verschluesseltFolgtDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("einstellung");
        QTest::addColumn<bool>("verschluesselt");
        // In the three rows with entries the setting is the opposite of the expected tick, so a
        // window that followed the setting would fail them. Only the two empty logs expect the
        // setting itself.
        QTest::newRow("klar") << "klar" << true << false;
        QTest::newRow("verschlüsselt") << "verschluesselt" << false << true;
        QTest::newRow("gemischt, Fehlerzeile klar") << "gemischt" << false << true;
        QTest::newRow("leer, Einstellung aus") << "leer" << false << false;
        QTest::newRow("leer, Einstellung an") << "leer" << true << true;
    }
    void verschluesseltFolgtDatei()
    {
        QFETCH(QString, art);
        QFETCH(bool, einstellung);
        QFETCH(bool, verschluesselt);
        // The last password contains the field separator. In the plain log it stands there
        // unescaped, and the reader still has to return it whole.
        const QStringList passwoerter{QStringLiteral("Sonne42!"), QStringLiteral("kT7#mQ2x"),
                                      QStringLiteral("Haus;Baum9")};
        QByteArray daten;
        // beispiel() mixes two scrambled entries with a plain failure line; the plain line must
        // not make the whole log count as plain.
        if (art == QStringLiteral("gemischt")) {
            daten = beispiel();
        } else if (art != QStringLiteral("leer")) {
            for (qsizetype i = 0; i < passwoerter.size(); ++i)
                daten += zeile(QStringLiteral("2024_05_0%1__09:00:00").arg(i + 1), QStringLiteral("user%1").arg(i),
                               passwoerter.at(i), QStringLiteral("erfolgreich gesetzt!"),
                               art == QStringLiteral("verschluesselt"));
        }
        logSchreiben(daten);
        Modul.PasswoerterVerschluesseln = einstellung;
        frmPasswortlog& w = fenster();
        // The setting is global, so it is put back right after opening and before the first check.
        // A failing check returns at once and would otherwise leave it set for later tests.
        Modul.PasswoerterVerschluesseln = false;
        QCOMPARE(w.chkVerschluesselt->isChecked(), verschluesselt);
        if (art == QStringLiteral("klar") || art == QStringLiteral("verschluesselt")) {
            // The passwords show as they were set.
            QStringList gezeigt = spalte(w, 2);
            gezeigt.sort();
            QStringList erwartet = passwoerter;
            erwartet.sort();
            QCOMPARE(gezeigt, erwartet);
        }
    }

    void zeilenumbruchImVerschluesseltenPasswort()
    {
        // Find a password whose scrambled form holds CR LF.
        QString pw;
        // Tries each pair of byte values from 1 to 255, at most 65025 candidates, and both loop
        // conditions end the search at the first hit. The tail "x;y" puts a separator into the
        // password as well.
        for (int a = 1; a < 256 && pw.isEmpty(); ++a)
            for (int b = 1; b < 256 && pw.isEmpty(); ++b) {
                const QString kandidat = AnsiDekodieren(QByteArray().append(char(a)).append(char(b))) + QStringLiteral("x;y");
                // The comparison is made on the encoded bytes, since that is the form in which the
                // line break would stand in the file.
                if (AnsiKodieren(PasswortVerschluesseln(kandidat, PasswortlogSchluesselAktuell())).startsWith("\r\n"))
                    pw = kandidat;
            }
        // Without a hit, pw would stay empty and the rest would run without any line break in the
        // field, so the test ends here.
        QVERIFY(!pw.isEmpty());
        logSchreiben(zeile(QStringLiteral("2024_05_05__09:00:00"), QStringLiteral("lang.eva"), pw,
                           QStringLiteral("erfolgreich gesetzt!"), true) +
                     zeile(QStringLiteral("2024_05_06__09:00:00"), QStringLiteral("kurz.max"), QStringLiteral("ok1"),
                           QStringLiteral("erfolgreich gesetzt!"), true));
        frmPasswortlog& w = fenster();
        // Two rows mean that the CR LF inside the first entry was not taken for the end of a line.
        QCOMPARE(w.ListView1->topLevelItemCount(), 2);
        // The entry with the line break is the older one, so newest first puts it in row 1
        // although it comes first in the file.
        QCOMPARE(zeilen(w).at(1), (QStringList{QStringLiteral("2024_05_05__09:00:00"), QStringLiteral("lang.eva"), pw,
                                                QStringLiteral("erfolgreich gesetzt!")}));
    }

    void wenigerFelderUndUtf8()
    {
        // The leading mark identifies the file as UTF-8 rather than ANSI. The second line has only
        // two of the six fields.
        logSchreiben(Utf8Marke() + QStringLiteral("2024_01_01__10:00:00;Öztürk.Şule;Pw1;erfolgreich gesetzt!;a auf b;Kavrilon\r\n"
                                                  "kaputt;nur")
                                       .toUtf8() +
                     "\r\n");
        frmPasswortlog& w = fenster();
        // A plain log: the box starts unticked; re-read in file order.
        QVERIFY(!w.chkVerschluesselt->isChecked());
        // After opening, "kaputt" would stand on top, because "k" sorts after the digits of a
        // timestamp and the order is descending. Re-reading brings back file order.
        w.cmdNeuEinlesen->click();
        // "Ş" has no place in the ANSI character set and shows as "?", while "Ö" and "ü" survive.
        // The fields missing from the short line become empty cells.
        QCOMPARE(zeilen(w), (QList<QStringList>{{QStringLiteral("2024_01_01__10:00:00"), QStringLiteral("Öztürk.?ule"),
                                                 QStringLiteral("Pw1"), QStringLiteral("erfolgreich gesetzt!")},
                                                {QStringLiteral("kaputt"), QStringLiteral("nur"), QString(), QString()}}));
    }

    void fehlendeDatei()
    {
        QVERIFY(!QFile::exists(PasswortlogPfad()));
        frmPasswortlog& w = fenster();
        // Opening the viewer creates the missing log. The empty result is not reported, unlike the
        // stop at the fourth empty line.
        QVERIFY(QFile::exists(PasswortlogPfad()));
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);
        QCOMPARE(w.lblAnzahl->text(), QStringLiteral("0 Datensätze"));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void nichtLesbar()
    {
        // A folder where the log file should be.
        QDir().mkpath(PasswortlogPfad());
        // A directory at that path cannot be opened as a file, so loading fails with a single
        // message naming the path.
        frmPasswortlog& w = fenster();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_dom->meldungen.gezeigt.first().titel, QStringLiteral("Kann Logfile nicht schreiben"));
        QCOMPARE(m_dom->meldungen.gezeigt.first().text,
                 QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + PasswortlogPfad());
        // The label keeps its placeholder; the real path appears only when the log could be
        // opened.
        QCOMPARE(w.lblPfadLogfile->text(), QStringLiteral("<Pfad zum Logfile>"));
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);
    }

    void versteckteFreigabe()
    {
        logSchreiben(beispiel());
        // The window opens before the share exists, so the folder checked below can only come from
        // the later re-read.
        frmPasswortlog& w = fenster();
        // Reachable: the folder is made on the hidden share.
        ORDNER_DA(m_dom->fs->ordnerErstellen(QStringLiteral("C:\\Kavrilon"), QStringLiteral("DC01")));
        // The share points to C:\Kavrilon, which is created first. Logs\Passwort below it does not
        // exist yet, as the next check confirms.
        GELINGT(m_dom->fs->freigabeAnlegen(
            QStringLiteral("DC01"),
            Freigabe{QStringLiteral("Kavrilon$"), QStringLiteral("C:\\Kavrilon"), {}, -1, 0}));
        QVERIFY(!OrdnerErreichbar(QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\Passwort")));
        w.cmdNeuEinlesen->click();
        QVERIFY(OrdnerErreichbar(QStringLiteral("\\\\DC01\\Kavrilon$\\Logs\\Passwort")));
        // Unreachable: nothing is reported and the log is still shown.
        Modul.Domaenencontroller = QStringLiteral("NICHTDA");
        // Failing to reach the hidden share must not stop the re-read, so all three entries are
        // expected and no message.
        w.cmdNeuEinlesen->click();
        QCOMPARE(w.ListView1->topLevelItemCount(), 3);
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
    }

    void lesenOhneFenster()
    {
        // Starts as true so that the check for false proves the function sets the flag even for
        // empty input.
        bool gestoppt = true;
        QVERIFY(PasswortlogAnsichtLesen(QByteArray(), true, &gestoppt).isEmpty());
        QVERIFY(!gestoppt);
        QVERIFY(PasswortlogFilterTrifft(QStringLiteral("Abc"), QString()));
        // The filter ignores case for umlauts too: "üM" is found in "Meier.Ümit". An empty filter,
        // as in the check above, matches.
        QVERIFY(PasswortlogFilterTrifft(QStringLiteral("Meier.Ümit"), QStringLiteral("üM")));
        QVERIFY(!PasswortlogFilterTrifft(QStringLiteral("Meier"), QStringLiteral("x")));
    }
};

// The windows need the application object that QTEST_MAIN creates. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstPasswortlog)
#include "tst_passwortlogansicht.moc"
