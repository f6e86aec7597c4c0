// Action-log database: the rows and values written, one action with several
// steps, and the failures to open (a missing database file among them).
#include "core/aktionslog.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "support/testsupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Reads the rows of a table through a connection of its own, oldest first.
QList<QVariantMap> zeilen(const QString& pfad, const QString& tabelle)
{
    QList<QVariantMap> ergebnis;
    // The fixed connection name can serve one call after another because the end of this function
    // removes it again.
    const QString name = QStringLiteral("pruefen");
    {
        // The inner block makes db and q go out of scope before removeDatabase() runs. Qt warns
        // and leaves queries unusable if a connection is removed while objects still refer to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(pfad));
        QSqlQuery q(db);
        // A table name cannot be bound as a parameter, so it goes into the text as a quoted
        // identifier. Ordering by ID lets callers address rows by the order in which they were
        // logged.
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"ID\"").arg(tabelle)))
            qFatal("%s", qPrintable(q.lastError().text()));
        while (q.next()) {
            QVariantMap zeile;
            const QSqlRecord r = q.record();
            // Values are keyed by column name, so the tests do not depend on the order of the
            // columns.
            for (int i = 0; i < r.count(); ++i)
                zeile.insert(r.fieldName(i), r.value(i));
            ergebnis << zeile;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ergebnis;
}

} // namespace

// The tests share the global path Modul.AktionsdatenbankPfad and the program's own database
// connection. Each logging test sets the path to its own place first, runs the calls, and then
// checks the file and the messages collected by MeldungsSkript.
class TestAktionslog : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row, even a failed one, so the next one does
    // not go on with a connection to the previous path.
    void cleanup() { DatenbankSchliessen(); }

    void eineAktionMitMehrerenSchritten()
    {
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        QDir().mkpath(ordner.datei("share/Kavrilon$"));
        const QString pfad = ordner.datei("share/Kavrilon$/Kavrilon.mdb");
        QVERIFY(LeereAktionsdatenbankAnlegen(pfad));
        // The logging calls take no path; the database they write to comes from this global.
        Modul.AktionsdatenbankPfad = pfad;

        // One second of slack on both sides allows for times stored without milliseconds: a start
        // at 12:00:05.700 kept as 12:00:05 would lie before an exact lower bound, but not before
        // 12:00:04.700.
        const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(AktionProtokollieren(17, 6, 1));
        QVERIFY(EreignisProtokollieren(17, 7, QStringLiteral("meierh"),
                                       QStringLiteral("Lege User meierh an..."), 0));
        // Quotes and semicolons are plain values, never part of the statement.
        QVERIFY(EreignisProtokollieren(17, 7, QStringLiteral("o'brien\"; DROP TABLE LOG; --"),
                                       QStringLiteral("Kennwort erfolgreich gesetzt! "), 1));
        // 255 shows that Success keeps a number beyond 0 and 1, and the description checks that
        // backslashes and the trailing space survive.
        QVERIFY(EreignisProtokollieren(
            17, 7, QStringLiteral("meierh"),
            QStringLiteral("Homeverzeichnis (\\\\dc\\homes\\meierh) erfolgreich angelegt! "), 255));
        const QDateTime nachher = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(meldungen.gezeigt.isEmpty());
        // Closed before reading, so the rows come from the file through a second connection and
        // not from the one that wrote them.
        DatenbankSchliessen();

        const auto aktionen = zeilen(pfad, "Aktionen");
        QCOMPARE(aktionen.size(), 1);
        const QVariantMap& a = aktionen.first();
        QCOMPARE(a.value("Aktions-ID").toInt(), 17);
        QCOMPARE(a.value("Aktionstyp").toInt(), 6);
        QCOMPARE(a.value("User_bearbeitet").toInt(), 1);
        // 30 December 1899, 00:00 is day zero of Access date values; the row of an action that was
        // only started carries it as its end.
        QCOMPARE(a.value("Endzeit").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        const QDateTime start = a.value("Startzeit").toDateTime();
        QVERIFY2(start >= vorher && start <= nachher, qPrintable(a.value("Startzeit").toString()));
        QCOMPARE(a.value("Bearbeiter").toString(), AngemeldeterUser());
        QCOMPARE(a.value("Rechner").toString(), Rechnername());
        QCOMPARE(a.value("KV-Version").toString(), QStringLiteral("KV2023"));

        const auto log = zeilen(pfad, "LOG");
        // The count comes first because QCOMPARE leaves the function on failure, which keeps at(0)
        // to at(2) in range. It also shows that the DROP TABLE text did no harm.
        QCOMPARE(log.size(), 3);
        for (const QVariantMap& z : log) {
            QCOMPARE(z.value("Aktions-ID").toInt(), 17);
            QCOMPARE(z.value("Eventtyp").toInt(), 7);
            const QDateTime zeit = z.value("Zeit").toDateTime();
            QVERIFY(zeit >= vorher && zeit <= nachher);
        }
        QCOMPARE(log.at(0).value("Username").toString(), QStringLiteral("meierh"));
        QCOMPARE(log.at(0).value("Beschreibung").toString(), QStringLiteral("Lege User meierh an..."));
        QCOMPARE(log.at(0).value("Success").toInt(), 0);
        QCOMPARE(log.at(1).value("Username").toString(), QStringLiteral("o'brien\"; DROP TABLE LOG; --"));
        QCOMPARE(log.at(1).value("Success").toInt(), 1);
        QCOMPARE(log.at(2).value("Beschreibung").toString(),
                 QStringLiteral("Homeverzeichnis (\\\\dc\\homes\\meierh) erfolgreich angelegt! "));
        QCOMPARE(log.at(2).value("Success").toInt(), 255);
    }

    void oeffnenScheitert_data()
    {
        // An empty relativ stands for the UNC path, an empty inhalt for no file at all. fehler is
        // the start of the second message line: SQLite's result code, 14 for a file that cannot be
        // opened and 26 for one that is not a database.
        QTest::addColumn<QString>("relativ");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("Freigabe fehlt") << "fehlt/Kavrilon$/Kavrilon.mdb" << QByteArray() << "14 ";
        // The folder is there, the file is not: no new empty database appears.
        QTest::newRow("Datei fehlt") << "Kavrilon$/Kavrilon.mdb" << QByteArray() << "14 ";
        QTest::newRow("keine Datenbank") << "Kavrilon.mdb" << QByteArray(4096, 'x') << "26 ";
        // On Linux backslashes are ordinary characters, so this path is just an odd relative file
        // name that must not be created.
        QTest::newRow("UNC-Pfad") << "" << QByteArray() << "14 ";
    }

    void oeffnenScheitert()
    {
        QFETCH(QString, relativ);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, fehler);
        TestProgrammordner ordner;
        MeldungsSkript meldungen;
        // With content the file itself is written. Without it only the parent folder is made, as
        // for "Kavrilon$/Kavrilon.mdb", and rows starting with "fehlt" or with an empty path get
        // nothing.
        if (!inhalt.isEmpty())
            ordner.schreiben(relativ, inhalt);
        else if (!relativ.startsWith(QLatin1String("fehlt")) && !relativ.isEmpty())
            QDir().mkpath(QFileInfo(ordner.datei(relativ)).path());
        Modul.AktionsdatenbankPfad =
            relativ.isEmpty() ? QStringLiteral("\\\\dc01\\Kavrilon$\\Kavrilon.mdb") : ordner.datei(relativ);

        QVERIFY(!DatenbankOeffnen(Modul.AktionsdatenbankPfad));
        QCOMPARE(meldungen.gezeigt.size(), 1);
        const MeldungsSkript::Gezeigt& m = meldungen.gezeigt.first();
        QVERIFY2(m.text.startsWith(
                     QStringLiteral("Es ist ein Fehler beim Öffnen der Datenbank aufgetreten.\r\n") + fehler),
                 qPrintable(m.text));
        QCOMPARE(m.stil, 0);
        QCOMPARE(m.titel, QString());

        // Each operation shows the message once and goes on without a row.
        QVERIFY(!AktionProtokollieren(2, 6, 1));
        QVERIFY(!EreignisProtokollieren(2, 7, QStringLiteral("u"), QStringLiteral("b"), 0));
        // One message from DatenbankOeffnen and one from each of the two logging calls: a failed
        // open is tried and reported anew each time.
        QCOMPARE(meldungen.gezeigt.size(), 3);
        // Nothing was created beside the path, and a foreign file stays as it was.
        QVERIFY(!QFileInfo::exists(ordner.datei("fehlt")));
        if (relativ.isEmpty() || inhalt.isEmpty())
            QVERIFY(!QFileInfo::exists(Modul.AktionsdatenbankPfad));
        if (!inhalt.isEmpty())
            QCOMPARE(ordner.lesen(relativ), inhalt);
    }

    void leereDatenbankErsetztAlteDatei()
    {
        TestProgrammordner ordner;
        ordner.schreiben("Datenbank/Kavrilon.mdb", "alter Inhalt");
        QVERIFY(LeereAktionsdatenbankAnlegen(ordner.datei("Datenbank/Kavrilon.mdb")));
        // zeilen() aborts the run when the table is missing, so an empty list proves that the
        // table exists and has no rows.
        QVERIFY(zeilen(ordner.datei("Datenbank/Kavrilon.mdb"), "Aktionen").isEmpty());
        QVERIFY(zeilen(ordner.datei("Datenbank/Kavrilon.mdb"), "LOG").isEmpty());
        QString fehler;
        // Folders cannot be created under /proc, not even by root, so this fails whoever runs the
        // test.
        QVERIFY(!LeereAktionsdatenbankAnlegen(QStringLiteral("/proc/kein/Ort/Kavrilon.mdb"), &fehler));
        QVERIFY(!fehler.isEmpty());
    }
};

QTEST_MAIN(TestAktionslog)
#include "tst_aktionslog.moc"
