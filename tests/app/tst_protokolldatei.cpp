// Saved result list, the shared save dialog and the login letters, without a window.
#include "app/protokolldatei.h"
#include "app/serienbrief.h"
#include "core/meldung.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Checks the output that carries login names and passwords: how one value is quoted, which bytes a
// whole list produces, who may read the files, and how the login letters are filled and printed.
// The table-driven tests take their rows from the slot of the same name ending in _data and
// compare results exactly. Files are placed through a TestProgrammordner local to the test, and
// dialog calls are answered by DialogProbe. The three column lists here become caption lines, so
// their wording and order are part of the expected bytes.
const QStringList EinzelSpalten = {"Loginname", "Klasse/Gruppe", "Passwort", "Nachname", "Vorname",
                                   "Profildirectory", "Homedirectory", "Homeshare", "Meldung"};
const QStringList SammelSpalten = {"Loginname", "Klasse/Gruppe", "Passwort", "Nachname",
                                   "Vorname", "Geboren", "Meldung"};
// The directories come before the names here, unlike in the single-user list, so the two lists
// cannot be swapped although they share most captions.
const QStringList ImportSpalten = {"Loginname", "Klasse/Gruppe", "Passwort", "Profildirectory", "Homedirectory",
                                   "Homeshare", "Nachname", "Vorname", "Geboren", "Meldung"};

// Records what the save dialog was given.
class DialogProbe : public DateiDialogAnzeige {
public:
    // The previous display is remembered in the initialiser, before this probe takes its place.
    // Nested probes must therefore end in reverse order, which scoped locals do by themselves.
    DialogProbe() : m_vorher(DateiDialogAnzeigeAktuell()) { DateiDialogAnzeigeSetzen(this); }
    // Restoring in the destructor also covers a QCOMPARE that fails and leaves the test function
    // early.
    ~DialogProbe() override { DateiDialogAnzeigeSetzen(m_vorher); }
    // Forwards to speichern so that both kinds of dialog fill the same fields and one check can
    // serve them both.
    QString oeffnen(const QString& t, const QString& s, const QString& f) override { return speichern(t, s, f); }
    QString speichern(const QString& t, const QString& s, const QString& f) override
    {
        titel = t;
        start = s;
        filter = f;
        return antwort;
    }
    QString ordner(const QString&, const QString&) override { return {}; }
    // antwort has to be set before the dialog call. Left empty it acts like a cancelled dialog, as
    // the "cancelled" row of fileSave_data shows.
    QString antwort, titel, start, filter;

private:
    DateiDialogAnzeige* m_vorher;
};

// A file that cannot be opened gives an empty array, so a missing file fails the comparison with
// expected bytes but cannot be told from an empty one. Without the Text flag the CR LF pairs
// arrive as they were written.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestProtokolldatei : public QObject {
    Q_OBJECT
private slots:
    // Only a semicolon, a quote, a line feed or a carriage return causes quoting; quotes inside
    // the value are then doubled. Blanks and commas do not, since the fields are separated by
    // semicolons.
    void wert_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("geschrieben");
        QTest::newRow("plain") << "mueller.max" << "mueller.max";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank and comma") << "Fehler: 5, nicht gefunden" << "Fehler: 5, nicht gefunden";
        QTest::newRow("semicolon") << "Ab;c9" << "\"Ab;c9\"";
        QTest::newRow("quote") << "sag \"hi\"" << "\"sag \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
        // The single quote becomes four: the opening one, the doubled pair and the closing one.
        QTest::newRow("lone quote char is quoted") << "\"" << "\"\"\"\"";
    }
    void wert()
    {
        QFETCH(QString, wert);
        QFETCH(QString, geschrieben);
        QCOMPARE(ProtokollWert(wert), geschrieben);
    }

    // The expected bytes fix the whole format: captions first, semicolons between fields, CR LF
    // after each line including the last.
    void dateiBytes_data()
    {
        QTest::addColumn<QStringList>("spalten");
        QTest::addColumn<QList<QStringList>>("zeilen");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("single user") << EinzelSpalten
                                     << QList<QStringList>{{"jansen.mia", "Lehrer", "Kx7#pq", "Jansen", "Mia",
                                                            "\\\\srv\\profile\\jansen.mia", "\\\\srv\\homes\\jansen.mia",
                                                            "jansen.mia$", "User angelegt"}}
                                     << QByteArray("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Profildirectory;"
                                                   "Homedirectory;Homeshare;Meldung\r\n"
                                                   "jansen.mia;Lehrer;Kx7#pq;Jansen;Mia;\\\\srv\\profile\\jansen.mia;"
                                                   "\\\\srv\\homes\\jansen.mia;jansen.mia$;User angelegt\r\n");
        // Each umlaut must be one byte: F6, D6 and FC, where UTF-8 would give two. The hex escapes
        // end only because h, z and r are not hex digits; a following letter from a to f would be
        // swallowed, so new rows with such names need a split literal.
        QTest::newRow("bulk passwords, umlaut in ANSI")
            << SammelSpalten
            << QList<QStringList>{{"boehm.lea", "7b", "tulpe42", "Böhm", "Lea", "03.04.2013", "o.k."},
                                  {"ozturk.can", "7b", "", "Öztürk", "Can", "", "Fehler 5"}}
            << QByteArray("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Geboren;Meldung\r\n"
                          "boehm.lea;7b;tulpe42;B\xf6hm;Lea;03.04.2013;o.k.\r\n"
                          "ozturk.can;7b;;\xd6zt\xfcrk;Can;;Fehler 5\r\n");
        // Short rows are not padded: three values under ten captions give two semicolons, and a
        // single value gives none.
        QTest::newRow("import with short rows")
            << ImportSpalten << QList<QStringList>{{"klein.tim", "5a", "x"}, {"Vorbereitung"}}
            << QByteArray("Loginname;Klasse/Gruppe;Passwort;Profildirectory;Homedirectory;Homeshare;Nachname;"
                          "Vorname;Geboren;Meldung\r\nklein.tim;5a;x\r\nVorbereitung\r\n");
        QTest::newRow("empty list: caption line only")
            << SammelSpalten << QList<QStringList>{}
            << QByteArray("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Geboren;Meldung\r\n");
        // The password a;b"c is written as "a;b""c". Unquoted, its semicolon would push the
        // surname and everything after it one column to the right.
        QTest::newRow("semicolon in a password keeps the fields in place")
            << SammelSpalten << QList<QStringList>{{"roth.ben", "7b", "a;b\"c", "Roth", "Ben", "", "o.k."}}
            << QByteArray("Loginname;Klasse/Gruppe;Passwort;Nachname;Vorname;Geboren;Meldung\r\n"
                          "roth.ben;7b;\"a;b\"\"c\";Roth;Ben;;o.k.\r\n");
    }
    void dateiBytes()
    {
        QFETCH(QStringList, spalten);
        QFETCH(QList<QStringList>, zeilen);
        QFETCH(QByteArray, bytes);
        TestProgrammordner ordner;
        const QString pfad = ordner.datei(QStringLiteral("liste.txt"));
        // The old content is longer than any expected result, so a write that did not truncate the
        // file would leave a tail and fail the comparison.
        ordner.schreiben(QStringLiteral("liste.txt"), QByteArray("alter Inhalt, viel laenger als der neue\r\n")
                                                          .repeated(50));
        QVERIFY(ProtokollexportSchreiben(pfad, spalten, zeilen));
        QCOMPARE(lesen(pfad), bytes);
    }

    void nichtSchreibbar()
    {
        TestProgrammordner ordner;
        // The folder "fehlt" is never created, so the export must report failure instead of
        // creating the path itself; the next check confirms that nothing appeared there.
        QVERIFY(!ProtokollexportSchreiben(ordner.datei(QStringLiteral("fehlt/liste.txt")), SammelSpalten, {}));
        QVERIFY(!QFileInfo::exists(ordner.datei(QStringLiteral("fehlt/liste.txt"))));
    }

    // Covers two starting points: a file that does not exist before the preparation, and one that
    // others can already read. In both, the restricted rights must survive the export that
    // follows.
    void nurEigentuemer()
    {
        TestProgrammordner ordner;
        const QString neu = ordner.datei(QStringLiteral("neu.csv"));
        QVERIFY(NurEigentuemerVorbereiten(neu));
        QVERIFY(ProtokollexportSchreiben(neu, SammelSpalten, {{"a", "b", "geheim"}}));
        const auto andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masking with all group and other bits must leave nothing. The owner bits are checked
        // separately, because a file without any rights would pass this line too.
        QCOMPARE(QFile::permissions(neu) & andere, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(neu) & QFileDevice::ReadOwner);
        QVERIFY(QFile::permissions(neu) & QFileDevice::WriteOwner);

        const QString alt = ordner.datei(QStringLiteral("alt.csv"));
        ordner.schreiben(QStringLiteral("alt.csv"), "x");
        // Grants the read rights explicitly; under a strict umask they could be missing from the
        // start, and the final check would pass without the preparation doing anything.
        QVERIFY(QFile::setPermissions(alt, QFile::permissions(alt) | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        QVERIFY(NurEigentuemerVorbereiten(alt));
        QVERIFY(ProtokollexportSchreiben(alt, SammelSpalten, {}));
        QVERIFY(!(QFile::permissions(alt) & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    }

    // The extension is settled in steps: one in the chosen name wins, then endung, then
    // fensterStandard. A cancelled dialog stays empty and must not turn into a bare ".txt".
    void fileSave_data()
    {
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QString>("fensterStandard");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("qtFilter");
        QTest::newRow("extension added") << "/p/Protokoll/lauf7b" << "*.txt" << "txt" << "txt"
                                         << "/p/Protokoll/lauf7b.txt" << "*.txt";
        QTest::newRow("own extension kept") << "/p/x.csv" << "*.txt" << "txt" << "txt" << "/p/x.csv" << "*.txt";
        QTest::newRow("window default when empty") << "/p/user" << "" << "" << "dat" << "/p/user.dat" << "";
        QTest::newRow("cancelled") << "" << "*.txt" << "txt" << "txt" << "" << "*.txt";
        // Caption and pattern alternate between the bars. The brackets already in the caption
        // serve as Qt's pattern list, so the pattern is not added a second time.
        QTest::newRow("filter pairs")
            << "/p/a" << "Textdateien (*.txt)|*.txt|Alle Dateien|*.*" << "" << "txt" << "/p/a.txt"
            << "Textdateien (*.txt);;Alle Dateien (*.*)";
        // The semicolons inside one filter become blanks, while two filters are joined by a double
        // semicolon.
        QTest::newRow("patterns with semicolons")
            << "/p/a" << "Text (*.txt;*.asc;*.csv)|*.txt;*.asc;*.csv|Alle (*.*)|*.*" << "" << "txt" << "/p/a.txt"
            << "Text (*.txt *.asc *.csv);;Alle (*.*)";
    }
    void fileSave()
    {
        QFETCH(QString, gewaehlt);
        QFETCH(QString, filter);
        QFETCH(QString, endung);
        QFETCH(QString, fensterStandard);
        QFETCH(QString, ergebnis);
        QFETCH(QString, qtFilter);
        DialogProbe dialog;
        dialog.antwort = gewaehlt;
        QCOMPARE(FileSave(QStringLiteral("Titel"), filter, QStringLiteral("/p/Protokoll/"), endung, fensterStandard),
                 ergebnis);
        QCOMPARE(dialog.titel, QStringLiteral("Titel"));
        QCOMPARE(dialog.start, QStringLiteral("/p/Protokoll/"));
        QCOMPARE(dialog.filter, qtFilter);
    }

    // Every caller's filter reaches the dialog in Qt's form, where the
    // patterns of one filter stand in brackets separated by blanks.
    void dateiDialogeWandelnFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("gezeigt");
        const QString text = QStringLiteral("Text (*.txt;*.asc;*.csv)|*.txt;*.asc;*.csv|Alle (*.*)|*.*");
        // The file matches the last of three patterns, so it is shown only if the list was really
        // split; the next row does the same for the middle one.
        QTest::newRow("csv") << text << "Schueler.csv" << true;
        QTest::newRow("asc") << text << "Klassen.asc" << true;
        // This caption has no brackets, so the pattern must be carried over from behind the bar.
        // The next row is the counter-check that the filter does not let everything through.
        QTest::newRow("cfg") << QStringLiteral("Konfiguration|*.cfg") << "Import.cfg" << true;
        QTest::newRow("cfg not csv") << QStringLiteral("Konfiguration|*.cfg") << "Import.csv" << false;
        QTest::newRow("plain pattern") << QStringLiteral("*.txt") << "lauf.txt" << true;
    }
    void dateiDialogeWandelnFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, datei);
        QFETCH(bool, gezeigt);
        for (bool oeffnen : {true, false}) {
            // A new probe for each pass keeps the filter of the open dialog from being checked
            // again as that of the save dialog.
            DialogProbe dialog;
            if (oeffnen)
                DateiOeffnenDialog(QStringLiteral("Titel"), QString(), filter);
            else
                DateiSpeichernDialog(QStringLiteral("Titel"), QString(), filter);
            // The first filter of the list is the one the dialog starts with.
            const QString erster = dialog.filter.section(QStringLiteral(";;"), 0, 0);
            // Takes the last bracket because a caption may contain others. "Text (*.txt *.asc
            // *.csv)" is cut after it, loses the closing bracket and splits into three patterns;
            // "*.txt" has no bracket and is used whole.
            const qsizetype auf = erster.lastIndexOf(QLatin1Char('('));
            const QString muster = auf < 0 ? erster : erster.mid(auf + 1).chopped(1);
            QCOMPARE(QDir::match(muster.split(QLatin1Char(' '), Qt::SkipEmptyParts), datei), gezeigt);
        }
    }

    // Values belong to the captions in briefFuellen by position, so the second one, "7b", goes
    // unused wherever the template lacks {Klasse/Gruppe}.
    void briefFuellen_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("werte");
        QTest::addColumn<QString>("brief");
        const QString v = QStringLiteral("<p>{Vorname} {Nachname}: {Loginname} / {Passwort}</p>");
        QTest::newRow("values") << v << QStringList{"mia", "7b", "Kx7", "Jansen", "Mia"}
                                << "<p>Mia Jansen: mia / Kx7</p>";
        // Markup characters in a value must not reach the letter as HTML. The apostrophe stays as
        // it is.
        QTest::newRow("escaped") << v << QStringList{"a", "7b", "<b>&\"x;", "O'Neil", "Sam"}
                                 << "<p>Sam O'Neil: a / &lt;b&gt;&amp;&quot;x;</p>";
        // An inserted value is not filled again: the password {Loginname} is printed literally
        // although the login is "a".
        QTest::newRow("value like a placeholder stays") << v << QStringList{"a", "7b", "{Loginname}", "N", "V"}
                                                        << "<p>V N: a / {Loginname}</p>";
        // Captions without a value become empty text; the placeholders do not stay visible.
        QTest::newRow("short row") << v << QStringList{"a"} << "<p> : a / </p>";
        // Only braces around a known caption are replaced. {Geboren} is not among the columns of
        // this test, and of the doubled braces just the inner pair goes.
        QTest::newRow("unknown and css braces stay")
            << "p { color: red } {Geboren} {{Loginname}}" << QStringList{"a"}
            << "p { color: red } {Geboren} {a}";
        QTest::newRow("caption with slash") << "Klasse {Klasse/Gruppe}" << QStringList{"a", "10c"} << "Klasse 10c";
    }
    void briefFuellen()
    {
        QFETCH(QString, vorlage);
        QFETCH(QStringList, werte);
        QFETCH(QString, brief);
        const QStringList spalten = {"Loginname", "Klasse/Gruppe", "Passwort", "Nachname", "Vorname"};
        QCOMPARE(SerienbriefFuellen(vorlage, spalten, werte), brief);
    }

    void pdfSeitenUndRechte()
    {
        TestProgrammordner ordner;
        const QString pdf = ordner.datei(QStringLiteral("briefe.pdf"));
        QVERIFY(SerienbriefPdfSchreiben(pdf, {"<p>eins</p>", "<p>zwei</p>", "<p>drei</p>"}));
        const QByteArray bytes = lesen(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after "Page" keeps the page tree's "/Type /Pages" out of the count. Three
        // letters must give three pages, so each one starts on its own page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
        QCOMPARE(QFile::permissions(pdf) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        QVERIFY(!SerienbriefPdfSchreiben(ordner.datei(QStringLiteral("fehlt/briefe.pdf")), {"<p>x</p>"}));
    }
};

QTEST_MAIN(TestProtokolldatei)
#include "tst_protokolldatei.moc"
