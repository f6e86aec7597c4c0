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
#include "support/adslesefehler.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <optional>

using namespace lauf;
using namespace rueckschule;

class TestAbgleichRueckgaengigKlassenfehler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup() { abgleich::laufAufraeumen(); }

    // The deletion of what the run made for a class fails before it acts
    // (it stays: one failure of the class) or after it acted (it is gone:
    // deleted); without a fault the undo is whole. The class folder
    // Homes\6a, and the class group KlasseAUS and class OU AUS of a class
    // the run made. A class folder the server does not answer for, or whose
    // content it does not list, stays as one failure too: never taken for
    // gone or for holding files.
    void klassenobjekt_data()
    {
        QTest::addColumn<QString>("aufruf");  // the failing call: its name and its target's start
        QTest::addColumn<int>("form");        // -1: no fault, else Fehlereinspeisung::Form
        QTest::addColumn<QString>("genannt"); // in the closing message when it stays
        QTest::addColumn<bool>("bleibt");
        QTest::addColumn<bool>("unlesbar"); // the failed call's target cannot be read after it
        QTest::addColumn<bool>("keineAntwort"); // the server does not answer whether the folder is there
        QTest::addColumn<bool>("keinInhalt");   // nor, the folder there, what it holds
        QTest::newRow("kein Fehler") << QString() << -1 << QString() << false << false << false << false;
        QTest::newRow("Klassenordner, Server antwortet nicht")
            << QString() << -1 << QStringLiteral("D:\\Schule\\Homes\\6a - Server antwortet nicht") << true
            << false << true << false;
        QTest::newRow("Klassenordner, Inhalt nicht lesbar")
            << QString() << -1
            << QStringLiteral("D:\\Schule\\Homes\\6a - nicht lesbar: Server antwortet nicht") << true << false
            << false << true;
        const struct {
            const char *name, *aufruf, *genannt;
        } objekte[] = {{"Klassenordner", "ordnerLoeschen D:\\Schule\\Homes\\6a", "D:\\Schule\\Homes\\6a"},
                       {"Klassengruppe", "loeschen CN=KlasseAUS", "KlasseAUS"},
                       {"Klassen-OU", "loeschen OU=AUS", "OU=AUS,"}};
        for (const auto& o : objekte) {
            QTest::addRow("%s bleibt", o.name)
                << QString::fromUtf8(o.aufruf) << int(Fehlereinspeisung::Form::Vorher)
                << QString::fromUtf8(o.genannt) << true << false << false << false;
            QTest::addRow("%s schon weg", o.name)
                << QString::fromUtf8(o.aufruf) << int(Fehlereinspeisung::Form::Nachher) << QString() << false
                << false << false << false;
            // A directory object still there whose read after the failed
            // delete fails too: no proof it is gone.
            if (!QByteArray(o.genannt).contains('\\'))
                QTest::addRow("%s bleibt, nicht lesbar", o.name)
                    << QString::fromUtf8(o.aufruf) << int(Fehlereinspeisung::Form::Vorher)
                    << QString::fromUtf8(o.genannt) << true << true << false << false;
        }
    }
    void klassenobjekt()
    {
        QFETCH(QString, aufruf);
        QFETCH(int, form);
        QFETCH(QString, genannt);
        QFETCH(bool, bleibt);
        QFETCH(bool, unlesbar);
        QFETCH(bool, keineAntwort);
        QFETCH(bool, keinInhalt);
        const auto klasseAUS = [](Schule& d) {
            AbgleichGeplanteOUs() << AbgleichKlassenOU{
                QStringLiteral("AUS"), AbgleichKlassenPfad(QStringLiteral("AUS"), LdapPfad(d.s.neu)),
                QStringLiteral("Klasse angelegt von Kavrilon am ")};
        };
        // The call of the deletion, found by an undo without a fault.
        int n = 0;
        QString ziel = kSchule + QStringLiteral("\\Homes\\6a");
        {
            Schule probe;
            klasseAUS(probe);
            probe.laufen();
            if (QTest::currentTestFailed())
                return;
            Fehlereinspeisung::setzen(0);
            probe.rueckgaengig();
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < aufrufe.size() && n == 0 && !aufruf.isEmpty(); ++i)
                if (aufrufe.at(i) == aufruf || aufrufe.at(i).startsWith(aufruf + u',')) {
                    n = i + 1;
                    ziel = aufrufe.at(i).section(u' ', 1);
                }
            QVERIFY2(n > 0 || aufruf.isEmpty(), qPrintable(aufrufe.join(u'\n')));
        }
        cleanup();
        Schule d;
        klasseAUS(d);
        d.laufen();
        if (QTest::currentTestFailed())
            return;
        const auto da = [&] {
            return ziel.contains(u'\\') ? d.fs->ordnerExistiert(ziel, kServer)
                                        : AdsBinden(LdapPfad(ziel)).gueltig();
        };
        QVERIFY(da());
        if (unlesbar)
            AdsBackendSetzen(std::make_unique<AdsLesefehler>());
        if (form >= 0)
            Fehlereinspeisung::setzen(n, Fehlereinspeisung::Art::ZugriffVerweigert,
                                      Fehlereinspeisung::Form(form));
        std::optional<OrdnerpruefungsfehlerAktiv> server;
        const QStringList klassenordner{QStringLiteral("\\Homes\\6a")};
        if (keineAntwort || keinInhalt)
            server.emplace(*d.fs, keineAntwort ? klassenordner : QStringList(),
                           keinInhalt ? klassenordner : QStringList());
        const QStringList m = d.rueckgaengig();
        server.reset();
        if (unlesbar)
            AdsBackendSetzen(nullptr);
        if (form >= 0) {
            QCOMPARE(Fehlereinspeisung::ausgeloest(), aufruf.section(u' ', 0, 0) + u' ' + ziel);
            Fehlereinspeisung::aus();
        }
        QCOMPARE(da(), bleibt);
        // The pupils' rows are their own: both went back whole.
        bool fehler = true;
        QCOMPARE(zeileVon(QStringLiteral("anna"), &fehler), QStringLiteral("OK"));
        QVERIFY(!fehler);
        QCOMPARE(zeileVon(QStringLiteral("n01"), &fehler),
                 QStringLiteral("User und dessen Verzeichnisse wurden entfernt!"));
        QVERIFY(!fehler);
        // The closing message names what stays once, with no pupil failed.
        const QString meldung =
            QStringLiteral("0||Gesamtzeit: 00:00:00\r\n1 User wurden rückversetzt\r\n1 neu "
                           "angelegte User wurden wieder gelöscht\r\n0 User wurden "
                           "übergangen, da gleiche Klasse");
        const QString rest = QStringLiteral("\r\n1 weitere Fehler:\r\nNicht zurückgenommen: ");
        const auto schluss =
            std::find_if(m.begin(), m.end(), [&](const QString& t) { return t.startsWith(meldung); });
        QVERIFY2(schluss != m.end(), qPrintable(m.join(u'\n')));
        if (bleibt)
            QVERIFY2(schluss->startsWith(meldung + rest) &&
                         schluss->mid(meldung.size() + rest.size()).contains(genannt),
                     qPrintable(*schluss));
        else
            QCOMPARE(*schluss, meldung);
        QCOMPARE(VersetzungsErgebnisfenster().fehlerSumme(), bleibt ? 1 : 0);
    }

    // The run ends right after the class OU AUS or the class group
    // KlasseAUS was made: each was journalled by its place before it was
    // made, so the undo finds it (made since the run's start, empty) and
    // removes it; the state is the one before the run.
    // Unreadable at the undo (the server busy, not "no such object"): the
    // object may be the run's, so it is named and counted, never passed over
    // as not reached; the same after a whole run (its line finished).
    void endeNachAnlegen_data()
    {
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<bool>("unlesbar");
        QTest::addColumn<bool>("ganz"); // the run went to its end
        QTest::newRow("Klassen-OU") << QStringLiteral("OU=AUS,") << false << false;
        QTest::newRow("Klassengruppe") << QStringLiteral("CN=KlasseAUS,") << false << false;
        QTest::newRow("Klassen-OU nicht lesbar") << QStringLiteral("OU=AUS,") << true << false;
        QTest::newRow("Klassengruppe nicht lesbar") << QStringLiteral("CN=KlasseAUS,") << true << false;
        QTest::newRow("ganzer Lauf, Klassen-OU nicht lesbar") << QStringLiteral("OU=AUS,") << true << true;
        QTest::newRow("ganzer Lauf, Klassengruppe nicht lesbar")
            << QStringLiteral("CN=KlasseAUS,") << true << true;
    }
    void endeNachAnlegen()
    {
        QFETCH(QString, anfang);
        QFETCH(bool, unlesbar);
        QFETCH(bool, ganz);
        Schule d;
        const QString aus = AbgleichKlassenPfad(QStringLiteral("AUS"), LdapPfad(d.s.neu));
        AbgleichGeplanteOUs() << AbgleichKlassenOU{QStringLiteral("AUS"), aus,
                                                   QStringLiteral("Klasse angelegt von Kavrilon am ")};
        const QStringList vorher = schnappschuss::stand(*d.fs, kSchule, kServer);
        if (ganz)
            d.laufen();
        else
            QVERIFY(beendetNachAnlegen(anfang, [&] { d.laufen(); }));
        QVERIFY(AdsBinden(aus).gueltig());
        if (unlesbar) {
            const QString objekt =
                AdsPfadZerlegen(anfang.startsWith(u'O') ? aus : FindGroup(QStringLiteral("KlasseAUS"))).dn;
            QVERIFY(!objekt.isEmpty());
            AdsBackendSetzen(std::make_unique<AdsLesefehler>(objekt));
            const QString schluss = d.rueckgaengig().join(u'\n');
            AdsBackendSetzen(nullptr);
            QVERIFY(AdsBinden(LdapPfad(objekt)).gueltig());
            QVERIFY2(schluss.contains(QStringLiteral("Nicht zurückgenommen: ")) &&
                         schluss.contains(anfang.startsWith(u'O') ? objekt : QStringLiteral("KlasseAUS")),
                     qPrintable(schluss));
            QVERIFY(VersetzungsErgebnisfenster().fehlerSumme() >= 1);
            return;
        }
        d.rueckgaengig();
        QVERIFY(!AdsBinden(aus).gueltig());
        const QStringList nachher = schnappschuss::stand(*d.fs, kSchule, kServer);
        QVERIFY2(nachher == vorher,
                 qPrintable(abnahme::unterschied(vorher, nachher, QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestAbgleichRueckgaengigKlassenfehler)
#include "tst_abgleich_rueckgaengig_klassenfehler.moc"
