// The comparison's undo and what it made for a class: a class folder of the
// run that cannot go is one failure, named in the closing message, not an
// error in the rows of the pupils below it (their own steps went back); a
// class folder whose deletion reported a failure but which is gone counts
// as deleted. A run ended right after the directory made a class OU or a
// class group leaves nothing of it after the undo.
#include "hlp_abgleich_rueckschule.h"
#include "hlp_laufakte.h"
#include "hlp_schnappschuss.h"

#include "app/fensterarten.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;
using namespace rueckschule;

class TestAbgleichRueckgaengigKlassenfehler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        FensterRegister::alleEntladen();
        VersetzungsplanUhrSetzen({});
        LogUhrSetzen({});
    }

    // The deletion of the run's class folder Homes\6a fails before it acts
    // (the folder stays: one failure of the class) or after it acted (the
    // folder is gone: deleted); without a fault the undo is whole.
    void klassenordner_data()
    {
        QTest::addColumn<int>("form"); // -1: no fault, else Fehlereinspeisung::Form
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("kein Fehler") << -1 << false;
        QTest::newRow("Klassenordner bleibt") << int(Fehlereinspeisung::Form::Vorher) << true;
        QTest::newRow("Klassenordner schon weg") << int(Fehlereinspeisung::Form::Nachher) << false;
    }
    void klassenordner()
    {
        QFETCH(int, form);
        QFETCH(bool, bleibt);
        // The call of the class folder's deletion, found by an undo without a fault.
        int n = 0;
        QString ordner;
        {
            Schule probe;
            probe.laufen();
            if (QTest::currentTestFailed())
                return;
            Fehlereinspeisung::setzen(0);
            probe.rueckgaengig();
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < aufrufe.size() && n == 0; ++i)
                if (aufrufe.at(i).startsWith(QStringLiteral("ordnerLoeschen ")) &&
                    aufrufe.at(i).endsWith(QStringLiteral("Homes\\6a"))) {
                    n = i + 1;
                    ordner = aufrufe.at(i).section(u' ', 1);
                }
            QVERIFY2(n > 0, qPrintable(aufrufe.join(u'\n')));
        }
        cleanup();
        Schule d;
        d.laufen();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(d.fs->ordnerExistiert(kSchule + QStringLiteral("\\Homes\\6a"), kServer));
        if (form >= 0)
            Fehlereinspeisung::setzen(n, Fehlereinspeisung::Art::ZugriffVerweigert,
                                      Fehlereinspeisung::Form(form));
        const QStringList m = d.rueckgaengig();
        if (form >= 0) {
            QCOMPARE(Fehlereinspeisung::ausgeloest(), QStringLiteral("ordnerLoeschen ") + ordner);
            Fehlereinspeisung::aus();
        }
        QCOMPARE(d.fs->ordnerExistiert(kSchule + QStringLiteral("\\Homes\\6a"), kServer), bleibt);
        // The pupils' rows are their own: both went back whole.
        bool fehler = true;
        QCOMPARE(zeileVon(QStringLiteral("anna"), &fehler), QStringLiteral("OK"));
        QVERIFY(!fehler);
        QCOMPARE(zeileVon(QStringLiteral("n01"), &fehler),
                 QStringLiteral("User und dessen Verzeichnisse wurden entfernt!"));
        QVERIFY(!fehler);
        // The closing message names the folder once, with no pupil failed.
        QString meldung = QStringLiteral("0||Gesamtzeit: 00:00:00\r\n1 User wurden rückversetzt\r\n1 neu "
                                         "angelegte User wurden wieder gelöscht\r\n0 User wurden "
                                         "übergangen, da gleiche Klasse");
        if (bleibt)
            meldung += QStringLiteral("\r\n1 weitere Fehler:\r\nNicht zurückgenommen: ") + ordner;
        QVERIFY2(m.contains(meldung), qPrintable(m.join(u'\n')));
        QCOMPARE(VersetzungsErgebnisfenster().fehlerSumme(), bleibt ? 1 : 0);
    }

    // The run ends right after the class OU AUS or the class group
    // KlasseAUS was made: each was journalled by its place before it was
    // made, so the undo finds it (made since the run's start, empty) and
    // removes it; the state is the one before the run.
    void endeNachAnlegen_data()
    {
        QTest::addColumn<QString>("anfang");
        QTest::newRow("Klassen-OU") << QStringLiteral("OU=AUS,");
        QTest::newRow("Klassengruppe") << QStringLiteral("CN=KlasseAUS,");
    }
    void endeNachAnlegen()
    {
        QFETCH(QString, anfang);
        Schule d;
        const QString aus = AbgleichKlassenPfad(QStringLiteral("AUS"), LdapPfad(d.s.neu));
        AbgleichGeplanteOUs() << AbgleichKlassenOU{QStringLiteral("AUS"), aus,
                                                   QStringLiteral("Klasse angelegt von Kavrilon am ")};
        const QStringList vorher = schnappschuss::stand(*d.fs, kSchule, kServer);
        QVERIFY(beendetNachAnlegen(anfang, [&] { d.laufen(); }));
        QVERIFY(AdsBinden(aus).gueltig());
        d.rueckgaengig();
        QVERIFY(!AdsBinden(aus).gueltig());
        const QStringList nachher = schnappschuss::stand(*d.fs, kSchule, kServer);
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestAbgleichRueckgaengigKlassenfehler)
#include "tst_abgleich_rueckgaengig_klassenfehler.moc"
