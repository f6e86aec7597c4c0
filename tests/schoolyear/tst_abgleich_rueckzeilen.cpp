// The rows and closing message of the comparison's undo: a pupil whose step
// fails names the object and the reason in the row; a new pupil counts as
// deleted only when its folders went with the account, else it is a failed
// row. Without a failure the texts stay as they were.
#include "hlp_abgleich_rueckschule.h"

#include "app/fensterarten.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;
using namespace rueckschule;

class TestAbgleichRueckzeilen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup() { abgleich::laufAufraeumen(); }

    // A folder of the run that cannot go (locked): the row names it and the
    // reason, the closing message counts the pupil once by its account (moved
    // back, deleted) and its row among the failed.
    void zeilenUndSchluss_data()
    {
        QTest::addColumn<QString>("gesperrt"); // below the school's folder ("" none)
        QTest::addColumn<QString>("anna");     // the start of her row
        QTest::addColumn<QString>("n01");
        QTest::addColumn<QString>("meldung");
        const QString gut = QStringLiteral("User und dessen Verzeichnisse wurden entfernt!");
        QTest::newRow("alles gut") << QString() << QStringLiteral("OK") << gut
                                   << QStringLiteral(
                                          "1 User wurden rückversetzt\r\n1 neu angelegte User wurden "
                                          "wieder gelöscht\r\n0 User wurden übergangen, da gleiche "
                                          "Klasse");
        QTest::newRow("Home gesperrt")
            << QStringLiteral("\\Homes\\6a\\anna")
            << QStringLiteral("Fehler bei der Rückversetzung! - Home: ") + kSchule +
                   QStringLiteral("\\Homes\\5a\\anna nicht verschoben - ")
            << gut
            << QStringLiteral(
                   "1 User wurden rückversetzt\r\n1 neu angelegte User wurden wieder gelöscht\r\n0 "
                   "User wurden übergangen, da gleiche Klasse\r\n1 User mit Fehlern!");
        QTest::newRow("Home des Neuen gesperrt")
            << QStringLiteral("\\Homes\\6a\\n01") << QStringLiteral("OK")
            << QStringLiteral("User gelöscht! - Homedirectory: ")
            << QStringLiteral(
                   "1 User wurden rückversetzt\r\n1 neu angelegte User wurden wieder gelöscht\r\n0 "
                   "User wurden übergangen, da gleiche Klasse\r\n1 User mit Fehlern!");
    }
    void zeilenUndSchluss()
    {
        QFETCH(QString, gesperrt);
        QFETCH(QString, anna);
        QFETCH(QString, n01);
        QFETCH(QString, meldung);
        Schule d;
        d.laufen();
        if (!gesperrt.isEmpty())
            QVERIFY(d.fs->sperren(kSchule + gesperrt, true, kServer).ok());
        const QStringList m = d.rueckgaengig();
        if (!gesperrt.isEmpty())
            QVERIFY(d.fs->sperren(kSchule + gesperrt, false, kServer).ok());
        QVERIFY2(m.contains(QStringLiteral("0||Gesamtzeit: 00:00:00\r\n") + meldung),
                 qPrintable(m.join(u'\n')));
        QVERIFY2(zeileVon(QStringLiteral("anna")).startsWith(anna),
                 qPrintable(zeileVon(QStringLiteral("anna"))));
        QVERIFY2(zeileVon(QStringLiteral("n01")).startsWith(n01),
                 qPrintable(zeileVon(QStringLiteral("n01"))));
    }
};

QTEST_MAIN(TestAbgleichRueckzeilen)
#include "tst_abgleich_rueckzeilen.moc"
