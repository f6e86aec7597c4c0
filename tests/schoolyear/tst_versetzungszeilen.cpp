// The rows and closing messages of the promotion run and its undo: a row
// with errors names the object and the reason, the closing message counts
// each pupil once by where its account went and names the failed ones in a
// second line; a class folder the undo cannot delete is a counted failure
// with its reason, and a second undo deletes it. The all-good run keeps the
// closing texts as they were.
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QTreeWidget>

using namespace lauf;

namespace {

const QString kSchule = QStringLiteral("D:\\Schule");

// The domain's servers, where one folder cannot be listed while set.
class Unlesbar : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    QString ordner;
    QList<DateiEintrag> auflisten(const QString& pfad, const QString& server = {},
                                  DateiErgebnis* fehler = nullptr) override
    {
        if (!ordner.isEmpty() && pfad.compare(ordner, Qt::CaseInsensitive) == 0) {
            if (fehler)
                *fehler = DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
            return {};
        }
        return EingebetteteDomaene::auflisten(pfad, server, fehler);
    }
};

// anna and ben of 5a, each with a home (a file, behind the own hidden share)
// and a profile with its .V2 folder, below the school's share; the settings
// move both into folders of 6a.
struct Zeilenschule : TestDomaene {
    std::shared_ptr<Unlesbar> server;
    Zeilenschule()
    {
        server = std::make_shared<Unlesbar>(fs->domaenenOrdner());
        DateiserverSetzen(server);
        fs = server.get();
        vers::dateiserverAnlegen(*this);
        anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}});
        for (const QString& login : {QStringLiteral("anna"), QStringLiteral("ben")}) {
            const QString home = kSchule + QStringLiteral("\\Homes\\5a\\") + login;
            const QString profil = kSchule + QStringLiteral("\\Profile\\5a\\") + login;
            for (const QString& o : {home.section(u'\\', 0, -2), home, profil.section(u'\\', 0, -2), profil,
                                     profil + QStringLiteral(".V2")})
                ORDNER_DA(fs->ordnerErstellen(o, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\a.txt"), "a", kServer));
            GELINGT(fs->dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), "p", kServer));
            GELINGT(fs->freigabeAnlegen(kServer, Freigabe{login + u'$', home, {}, -1, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(login));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + login + u'$');
            u.setProfile(vers::Profile + QStringLiteral("5a\\") + login);
            GELINGT(u.SetInfo());
        }
        homesUndProfile();
    }
    // The promotion; its messages.
    QStringList versetzen()
    {
        meldungen.abholen();
        meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        return meldungen.abholen();
    }
    // The undo; its messages.
    QStringList rueckgaengig()
    {
        meldungen.abholen();
        meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        return meldungen.abholen();
    }
};

// The message of the row of `login` ("-" when none).
QString zeileVon(const QString& login)
{
    const QTreeWidget* l = Form<frmProtokollVersetzung>().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->text(5);
    return QStringLiteral("-");
}

// The closing message among `m` ("-" when none).
QString schluss(const QStringList& m)
{
    for (const QString& t : m)
        if (t.startsWith(QStringLiteral("0||Gesamtzeit: ")))
            return t.mid(3);
    return QStringLiteral("-");
}

} // namespace

class TestVersetzungszeilen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void init() { uhrSetzen(); }
    void cleanup()
    {
        Fehlereinspeisung::aus();
        aufraeumen();
    }

    // A target of anna's that already holds data is refused: her row names
    // the folder and the reason, the closing message counts her as moved and
    // failed.
    void laufZeileUndSchluss_data()
    {
        QTest::addColumn<QString>("belegt"); // a foreign file in anna's target ("" none)
        QTest::addColumn<QString>("zeile");  // anna's row
        QTest::addColumn<QString>("meldung");
        QTest::newRow("alles gut") << QString() << QStringLiteral("OK")
                                   << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden versetzt!");
        QTest::newRow("Home-Ziel belegt")
            << QStringLiteral("\\Homes\\6a\\anna\\fremd.txt")
            << QStringLiteral(
                   "Fehler bei der Versetzung! - Home: \\\\DC01\\Schule\\Homes\\6a\\anna nicht "
                   "verschoben - \\\\DC01\\Schule\\Homes\\6a\\anna ist bereits vorhanden und nicht "
                   "leer - nichts verschoben")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden versetzt!\r\n1 User mit Fehlern!");
        QTest::newRow("Profilversion belegt")
            << QStringLiteral("\\Profile\\6a\\anna.V2\\fremd.txt")
            << QStringLiteral("Fehler bei der Versetzung! - Profil: \\\\DC01\\Schule\\Profile\\6a\\anna.V2 "
                              "nicht verschoben - \\\\DC01\\Schule\\Profile\\6a\\anna.V2 ist bereits "
                              "vorhanden und nicht leer - nichts verschoben")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden versetzt!\r\n1 User mit Fehlern!");
    }
    void laufZeileUndSchluss()
    {
        QFETCH(QString, belegt);
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        Zeilenschule d;
        if (!belegt.isEmpty()) {
            // The class folder, then the target itself.
            for (int tiefe : {-3, -2})
                ORDNER_DA(d.fs->ordnerErstellen(kSchule + belegt.section(u'\\', 0, tiefe), kServer));
            GELINGT(d.fs->dateiSchreiben(kSchule + belegt, "fremd", kServer));
        }
        const QStringList m = d.versetzen();
        QCOMPARE(schluss(m), meldung);
        QCOMPARE(zeileVon(QStringLiteral("anna")), zeile);
        QCOMPARE(zeileVon(QStringLiteral("ben")), QStringLiteral("OK"));
    }

    // A refused account step of anna's (her run's note, her move) names the
    // account and the reason in her row and counts her as failed; ben's row
    // and the all-good texts stay as above.
    void kontoschrittZeile_data()
    {
        QTest::addColumn<QString>("aufruf"); // the failing call, as the probe run lists it
        QTest::addColumn<QString>("zeile");  // the start of anna's row
        QTest::addColumn<QString>("ende");   // its end
        QTest::newRow("Vermerk nicht geschrieben")
            << QStringLiteral("aendern CN=anna,")
            << QStringLiteral(
                   "Fehler bei der Versetzung! - User: anna Beschreibung und Abteilung nicht gesetzt - "
                   "nicht versetzt! ")
            << QStringLiteral(
                   " | User: anna Ordner nicht versetzt - der Vermerk des Laufs fehlt in der Beschreibung");
        QTest::newRow("nicht verschoben")
            << QStringLiteral("verschieben CN=anna,")
            << QStringLiteral("Fehler bei der Versetzung! - User: anna nicht versetzt!  ") << QString();
    }
    void kontoschrittZeile()
    {
        QFETCH(QString, aufruf);
        QFETCH(QString, zeile);
        QFETCH(QString, ende);
        int n = 0;
        {
            Zeilenschule probe;
            Fehlereinspeisung::setzen(0);
            probe.versetzen();
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < aufrufe.size() && n == 0; ++i)
                if (aufrufe.at(i).startsWith(aufruf, Qt::CaseInsensitive))
                    n = i + 1;
            QVERIFY2(n > 0, qPrintable(aufrufe.join(u'\n')));
        }
        aufraeumen();
        uhrSetzen();
        Zeilenschule d;
        Fehlereinspeisung::setzen(n);
        const QStringList m = d.versetzen();
        Fehlereinspeisung::aus();
        const QString anna = zeileVon(QStringLiteral("anna"));
        QVERIFY2(anna.startsWith(zeile) && anna.endsWith(ende), qPrintable(anna));
        QCOMPARE(zeileVon(QStringLiteral("ben")), QStringLiteral("OK"));
        QCOMPARE(schluss(m),
                 QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden versetzt!\r\ndavon 1 versetzt, 1 "
                                "nicht versetzt\r\n1 User mit Fehlern!"));
    }

    // The undo: a pupil whose home cannot go back is named in the row and
    // counted; a class folder of the run that cannot be deleted is a
    // failure with its reason in the closing message, and a second undo
    // deletes it; one whose deletion reported a failure but which is gone
    // counts as deleted. Without a failure the texts stay as they were.
    void rueckgaengigZeileUndSchluss_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("alles gut") << QStringLiteral("gut")
                                   << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!");
        QTest::newRow("Home gesperrt")
            << QStringLiteral("home")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!\r\n1 User mit Fehlern!");
        QTest::newRow("Klassenordner nicht lesbar")
            << QStringLiteral("unlesbar")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!\r\n1 weitere Fehler:\r\n"
                              "Ordner: D:\\Schule\\Homes\\6a nicht gelöscht - nicht lesbar: ");
        // The deletion's reply lost, the folder gone: deleted all the same.
        QTest::newRow("Klassenordner gelöscht, Antwort verloren")
            << QStringLiteral("weg") << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!");
        QTest::newRow("Klassenordner nicht löschbar")
            << QStringLiteral("klassenordner")
            << QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!\r\n1 weitere Fehler:\r\n"
                              "Ordner: D:\\Schule\\Homes\\6a nicht gelöscht - ");
    }
    void rueckgaengigZeileUndSchluss()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        const QString klassenordner = kSchule + QStringLiteral("\\Homes\\6a");
        // The deletion of the class folder: the call found by an undo of the
        // same school.
        int n = 0;
        if (fall == u"klassenordner" || fall == u"weg") {
            Zeilenschule probe;
            probe.versetzen();
            Fehlereinspeisung::setzen(0);
            probe.rueckgaengig();
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < aufrufe.size() && n == 0; ++i)
                if (aufrufe.at(i) == QStringLiteral("ordnerLoeschen ") + klassenordner)
                    n = i + 1;
            QVERIFY2(n > 0, qPrintable(aufrufe.join(u'\n')));
            aufraeumen();
            uhrSetzen();
        }
        Zeilenschule d;
        d.versetzen();
        const QString homeNeu = klassenordner + QStringLiteral("\\anna");
        if (fall == u"home")
            QVERIFY(d.fs->sperren(homeNeu, true, kServer).ok());
        if (n > 0)
            Fehlereinspeisung::setzen(n, Fehlereinspeisung::Art::ZugriffVerweigert,
                                      fall == u"weg" ? Fehlereinspeisung::Form::Nachher
                                                     : Fehlereinspeisung::Form::Vorher);
        if (fall == u"unlesbar")
            d.server->ordner = klassenordner;
        const QStringList m = d.rueckgaengig();
        Fehlereinspeisung::aus();
        d.server->ordner.clear();
        if (fall == u"home")
            QVERIFY(d.fs->sperren(homeNeu, false, kServer).ok());
        const bool gut = fall == u"gut" || fall == u"weg";
        if (gut)
            QCOMPARE(schluss(m), meldung);
        else
            QVERIFY2(schluss(m).startsWith(meldung), qPrintable(schluss(m)));
        const QString anna = zeileVon(QStringLiteral("anna"));
        if (fall == u"home")
            QVERIFY2(anna.startsWith(QStringLiteral("Fehler bei der Rückversetzung! - Home: ") + kSchule +
                                     QStringLiteral("\\Homes\\5a\\anna nicht verschoben - ")),
                     qPrintable(anna));
        else
            QCOMPARE(anna, QStringLiteral("OK"));
        QCOMPARE(zeileVon(QStringLiteral("ben")), QStringLiteral("OK"));
        QCOMPARE(d.fs->ordnerExistiert(klassenordner, kServer), !gut);

        // A second undo finishes what the first left; after a whole undo it
        // says so and changes nothing.
        const QStringList zweit = d.rueckgaengig();
        if (gut) {
            QVERIFY2(zweit.join(u'\n').contains(QStringLiteral("bereits rückgängig gemacht")),
                     qPrintable(zweit.join(u'\n')));
        } else {
            QCOMPARE(schluss(zweit), QStringLiteral("Gesamtzeit: 00:00:00\r\n2 User wurden rückversetzt!"));
            QCOMPARE(zeileVon(QStringLiteral("anna")), QStringLiteral("OK"));
        }
        QVERIFY(!d.fs->ordnerExistiert(klassenordner, kServer));
        QVERIFY(d.fs->dateiExistiert(kSchule + QStringLiteral("\\Homes\\5a\\anna\\a.txt"), kServer));
    }
};

QTEST_MAIN(TestVersetzungszeilen)
#include "tst_versetzungszeilen.moc"
