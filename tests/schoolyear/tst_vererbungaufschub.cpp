// The deferred inheritance refresh of renamed folders belongs to the step
// that opened it: a second run started while the first one waits (a second
// window's run inside the first's event processing) neither refreshes nor
// reports the first run's folders, and each run's walk takes its own; the
// first run's rights set keeps the table it built for its pupil. The half
// copies a run retries are its own in the same way, and one the server does
// not answer for is never taken for gone.
#include "hlp_versetzungslauf.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "support/gelingt.h"
#include "support/ordnerpruefungsfehler.h"

#include <optional>

using namespace lauf;

namespace {

struct Bericht : Schuelerbericht {
    QStringList zeilen;
    Bericht()
    {
        log = [this](const QString& t) { zeilen << t; };
    }
    QString alles() const { return zeilen.join(u'|') + u'|' + meldung; }
};

QString home(const QString& klasse, const QString& login)
{
    return QStringLiteral("D:\\Schule\\Homes\\") + klasse + u'\\' + login;
}

QString sid(const QString& trustee)
{
    return TrusteePrueferAktiv().aufloesen(trustee).value_or(TrusteeInfo{}).sid;
}

// Anna (5a to 6a) and ben (5b to 6b), each with a home in the old class
// folder, which passes on a right of its class; the settings move homes into
// class folders with their shares and set their rights anew.
void zweiHomes(TestDomaene& d, QList<PlanEintrag>& e, VersetzungEinstellungen& s)
{
    vers::dateiserverAnlegen(d);
    anlegen({{"anna", "5a", "6a"}, {"ben", "5b", "6b"}});
    e = {PlanEintragLesen(1), PlanEintragLesen(2)};
    for (const PlanEintrag& p : std::as_const(e)) {
        const QString alt = home(p.KlasseAlt, p.Loginname);
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\") + p.KlasseAlt, kServer));
        ORDNER_DA(d.fs->ordnerErstellen(alt, kServer));
        GELINGT(d.fs->dateiSchreiben(alt + QStringLiteral("\\heft.txt"), "x", kServer));
        AdsObjekt u = AdsBinden(p.ADsPath);
        u.setHomeDirectory(vers::Homes + p.KlasseAlt + u'\\' + p.Loginname);
        GELINGT(u.SetInfo());
        // What the old class folder passes on must not stay with the moved home.
        RechteAuftrag a;
        a.trustee = QStringLiteral("SCHULE\\Klasse") + p.KlasseAlt;
        a.recht = Recht::Lesen;
        GELINGT(d.fs->rechteSetzen(QStringLiteral("D:\\Schule\\Homes\\") + p.KlasseAlt, a, kServer));
    }
    s = {};
    s.home = vers::Homes;
    s.profil = vers::Profile;
    s.homesStrukturieren = true;
    s.homeFreigabe = VersetzungEinstellungen::Freigabe(2);
    s.v2 = s.v4 = s.v5 = s.v6 = false;
    s.rechteNeu = true;
    s.rechte.fullUser = true;
}

// The undo file of a promotion cut off while copying, proven by its record
// (the last promotion's): each pupil of `kennung` started the move of its
// home into the copy place of that id beside its new home.
QString abgebrochenerLauf(const QList<PlanEintrag>& e, const QHash<QString, QString>& kennung)
{
    Rueckgaengiglog r;
    if (!r.beginnen(VersetzungsLogPfad(), PlanEintraegeAlle()))
        return r.fehler();
    for (qsizetype i = 0; i < e.size(); ++i) {
        const PlanEintrag& p = e.at(i);
        if (!kennung.contains(p.Loginname))
            continue;
        const QString nach = home(p.KlasseNeu, p.Loginname);
        Versetzungsjournal& j = r.journal(int(i + 1));
        j.werte.insert(QStringLiteral("umzug.kennung"), kennung.value(p.Loginname));
        j.werte.insert(QStringLiteral("umzug.home"),
                       QStringList{home(p.KlasseAlt, p.Loginname),
                                   SchuelerordnerZwischenname(nach, kennung.value(p.Loginname)), nach,
                                   QStringLiteral("0")}
                           .join(u'|'));
    }
    if (!r.abschliessen(PlanEintraegeAlle()) || !r.zustandSetzen(Laufzustand::Abgebrochen))
        return r.fehler();
    return {};
}

// The counted calls of one promotion of anna's home whose first counted
// call after her folder's rename starts ben's home step, nested; the call
// `ziel` (1-based, 0: none) fails. What each pupil's row said, the calls of
// ben's nested step, and whether the old class folder's right reached
// either new home.
struct Verschachtelt {
    Bericht anna, ben;
    QStringList aufrufe, innen;
    qsizetype umbenannt = -1; // index of anna's rename
    QStringList geerbt;       // new homes that kept their old class's right
};

void verschachtelt(int ziel, Verschachtelt& v)
{
    TestDomaene d;
    QList<PlanEintrag> e;
    VersetzungEinstellungen s;
    zweiHomes(d, e, s);
    if (QTest::currentTestFailed())
        return;
    bool scharf = false, fertig = false;
    qsizetype von = 0, bis = 0;
    Fehlereinspeisung::setzen(ziel);
    Fehlereinspeisung::beobachterSetzen([&](const QString& aufruf) {
        if (fertig)
            return;
        if (!scharf) {
            scharf = aufruf.startsWith(QLatin1String("ordnerVerschieben ")) &&
                     aufruf.contains(QLatin1String("\\anna"), Qt::CaseInsensitive);
            if (scharf)
                v.umbenannt = Fehlereinspeisung::gezaehlt() - 1;
            return;
        }
        fertig = true;
        von = Fehlereinspeisung::gezaehlt();
        SchuelerHomeVersetzen(e[1], s, v.ben);
        bis = Fehlereinspeisung::gezaehlt();
    });
    SchuelerHomeVersetzen(e[0], s, v.anna);
    Fehlereinspeisung::beobachterSetzen({});
    v.aufrufe = Fehlereinspeisung::aufrufe();
    Fehlereinspeisung::aus();
    QVERIFY2(fertig, qPrintable(v.aufrufe.join(u'\n')));
    v.innen = v.aufrufe.mid(von, bis - von);
    for (const PlanEintrag& p : std::as_const(e)) {
        const QString klasse = sid(QStringLiteral("SCHULE\\Klasse") + p.KlasseAlt);
        QVERIFY(!klasse.isEmpty());
        const QString neu = home(p.KlasseNeu, p.Loginname);
        for (const QString& pfad : {neu, neu + QStringLiteral("\\heft.txt")})
            if (d.fs->rechteLesen(pfad, kServer).rechtVon(klasse))
                v.geerbt << pfad;
    }
}

} // namespace

class TestVererbungAufschub : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void cleanup() { aufraeumen(); }

    void zweiLaeufe_data()
    {
        QTest::addColumn<bool>("scheitern");
        QTest::newRow("beide gelingen") << false;
        // The first refresh or rights call on anna's renamed home fails.
        QTest::newRow("annas Rechte scheitern") << true;
    }
    // Anna's home is renamed, then ben's step runs inside anna's before her
    // rights set: ben's step touches nothing of anna's, a refusal on anna's
    // home lands in her row, and both homes lose what the old class folder
    // passed on in their own walks.
    void zweiLaeufe()
    {
        QFETCH(bool, scheitern);
        int ziel = 0;
        if (scheitern) {
            Verschachtelt gezaehlt;
            verschachtelt(0, gezaehlt);
            if (QTest::currentTestFailed())
                return;
            const QRegularExpression annaRechte(
                QStringLiteral("^(rechteSetzen|vererbungAuffrischen|schutzSetzen) .*\\\\6a\\\\anna$"),
                QRegularExpression::CaseInsensitiveOption);
            for (qsizetype i = gezaehlt.umbenannt + 1; i < gezaehlt.aufrufe.size() && ziel == 0; ++i)
                if (annaRechte.match(gezaehlt.aufrufe.at(i)).hasMatch())
                    ziel = int(i + 1);
            QVERIFY2(ziel > 0, qPrintable(gezaehlt.aufrufe.join(u'\n')));
        }
        Verschachtelt v;
        verschachtelt(ziel, v);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!v.ben.alles().contains(QLatin1String("anna"), Qt::CaseInsensitive),
                 qPrintable(v.ben.alles()));
        QVERIFY(!v.innen.isEmpty());
        QVERIFY2(v.innen.filter(QStringLiteral("anna"), Qt::CaseInsensitive).isEmpty(),
                 qPrintable(v.innen.join(u'\n')));
        QCOMPARE(v.ben.fehler, 0);
        QCOMPARE(v.anna.fehler, scheitern ? 1 : 0);
        if (scheitern)
            QVERIFY2(v.anna.meldung.contains(QStringLiteral("Rechte: \\\\DC01\\Schule\\Homes\\6a\\anna")),
                     qPrintable(v.anna.alles()));
        QVERIFY2(v.geerbt.isEmpty(), qPrintable(v.geerbt.join(u'|')));
    }

    // Ben's rights set runs inside anna's, after her first folder: her
    // second folder still gets her table, not the one built for ben.
    void tabelleJeSchueler()
    {
        TestDomaene d;
        vers::dateiserverAnlegen(d);
        anlegen({{"anna", "5a", "6a"}, {"ben", "5b", "6b"}});
        const QString lokal = QStringLiteral("D:\\Schule\\Profile\\");
        for (const char* o : {"anna", "anna.V2", "ben"})
            ORDNER_DA(d.fs->ordnerErstellen(lokal + QLatin1String(o), kServer));
        VersetzungEinstellungen s;
        s.rechte.fullUser = true;
        Bericht anna, ben;
        bool fertig = false;
        Fehlereinspeisung::setzen(0);
        Fehlereinspeisung::beobachterSetzen([&](const QString& aufruf) {
            if (fertig || !aufruf.startsWith(QLatin1String("rechteSetzen ")))
                return;
            fertig = true;
            VersetzungOrdnerrechteSetzen(QStringLiteral("ben"), {vers::Profile + QStringLiteral("ben")}, true,
                                         s, ben);
        });
        VersetzungOrdnerrechteSetzen(
            QStringLiteral("anna"),
            {vers::Profile + QStringLiteral("anna"), vers::Profile + QStringLiteral("anna.V2")}, true, s,
            anna);
        Fehlereinspeisung::beobachterSetzen({});
        Fehlereinspeisung::aus();
        QVERIFY(fertig);
        QCOMPARE(anna.fehler, 0);
        QCOMPARE(ben.fehler, 0);
        const QString a = sid(QStringLiteral("SCHULE\\anna")), b = sid(QStringLiteral("SCHULE\\ben"));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        for (const char* o : {"anna", "anna.V2"}) {
            const Sicherheit r = d.fs->rechteLesen(lokal + QLatin1String(o), kServer);
            QVERIFY2(r.rechtVon(a) == std::optional<Recht>(Recht::Vollzugriff), o);
            QVERIFY2(!r.rechtVon(b), o);
        }
        QCOMPARE(d.fs->rechteLesen(lokal + QStringLiteral("ben"), kServer).rechtVon(b),
                 std::optional<Recht>(Recht::Vollzugriff));
    }

    // A half copy a run's start could not remove (in use) is that run's to
    // retry. A second window's run starts while the first processes events,
    // before the first moves anna: its start neither empties the first
    // run's list nor hands its own copy of anna's home to the first run's
    // row. Each run removes its own copies in its own pupils' rows; the
    // second run's copy of anna's home stays for its own undo.
    void restkopienJeLauf()
    {
        TestDomaene d;
        QList<PlanEintrag> e;
        VersetzungEinstellungen s;
        zweiHomes(d, e, s);
        if (QTest::currentTestFailed())
            return;
        const auto kopie = [&](int i, const char* kennung) {
            return SchuelerordnerZwischenname(home(e.at(i).KlasseNeu, e.at(i).Loginname),
                                              QString::fromLatin1(kennung));
        };
        const QString ersteAnna = kopie(0, "a1a1a1a1a1a1"), zweiteAnna = kopie(0, "a2a2a2a2a2a2"),
                      zweiteBen = kopie(1, "b2b2b2b2b2b2");
        for (const QString& k : {ersteAnna, zweiteAnna, zweiteBen}) {
            ORDNER_DA(d.fs->ordnerErstellen(k.section(u'\\', 0, -2), kServer));
            ORDNER_DA(d.fs->ordnerErstellen(k, kServer));
            GELINGT(d.fs->dateiSchreiben(k + QStringLiteral("\\heft.txt"), "x", kServer));
            GELINGT(d.fs->sperren(k, true, kServer));
        }
        QCOMPARE(abgebrochenerLauf(e, {{QStringLiteral("anna"), QStringLiteral("a1a1a1a1a1a1")}}), QString());
        SchuelerRestkopien erster(Laufart::Versetzung, VersetzungsLogPfad());
        GELINGT(d.fs->sperren(ersteAnna, false, kServer));
        QVERIFY(d.fs->ordnerExistiert(ersteAnna, kServer));

        // The second run, on a file made after the first one's start.
        QCOMPARE(abgebrochenerLauf(e, {{QStringLiteral("anna"), QStringLiteral("a2a2a2a2a2a2")},
                                       {QStringLiteral("ben"), QStringLiteral("b2b2b2b2b2b2")}}),
                 QString());
        Bericht anna, ben;
        {
            SchuelerRestkopien zweiter(Laufart::Versetzung, VersetzungsLogPfad());
            for (const QString& k : {zweiteAnna, zweiteBen})
                GELINGT(d.fs->sperren(k, false, kServer));
            ben.restkopien = &zweiter;
            SchuelerHomeVersetzen(e[1], s, ben);
        }
        anna.restkopien = &erster;
        SchuelerHomeVersetzen(e[0], s, anna);

        QCOMPARE(anna.fehler, 0);
        QCOMPARE(ben.fehler, 0);
        const QString geloescht = QStringLiteral(" des vorigen Laufs gelöscht");
        QVERIFY2(anna.zeilen.contains(QStringLiteral("Teilkopie ") + ersteAnna + geloescht),
                 qPrintable(anna.alles()));
        QVERIFY2(ben.zeilen.contains(QStringLiteral("Teilkopie ") + zweiteBen + geloescht),
                 qPrintable(ben.alles()));
        QVERIFY2(!anna.alles().contains(zweiteAnna, Qt::CaseInsensitive), qPrintable(anna.alles()));
        QVERIFY2(!ben.alles().contains(QLatin1String("anna"), Qt::CaseInsensitive), qPrintable(ben.alles()));
        QVERIFY(!d.fs->ordnerExistiert(ersteAnna, kServer));
        QVERIFY(!d.fs->ordnerExistiert(zweiteBen, kServer));
        QVERIFY(d.fs->ordnerExistiert(zweiteAnna, kServer));
    }

    // A half copy of the run before whose place (or original) the server
    // does not answer for at the run's start is not taken for gone: it
    // stays for the pupil's move, which removes it once the server answers
    // again, or, still without an answer, names it with the reason in the
    // pupil's row as an error. The home itself moves either way.
    void restkopieOhneAntwort_data()
    {
        QTest::addColumn<bool>("kopie");          // the copy place does not answer; else the original
        QTest::addColumn<bool>("auchImSchueler"); // nor at the pupil's move
        QTest::newRow("Kopie, beim Start") << true << false;
        QTest::newRow("Kopie, beim Start und im Schüler") << true << true;
        QTest::newRow("Original, beim Start") << false << false;
    }
    void restkopieOhneAntwort()
    {
        QFETCH(bool, kopie);
        QFETCH(bool, auchImSchueler);
        TestDomaene d;
        QList<PlanEintrag> e;
        VersetzungEinstellungen s;
        zweiHomes(d, e, s);
        if (QTest::currentTestFailed())
            return;
        const QString alt = home(e.at(0).KlasseAlt, e.at(0).Loginname);
        const QString rest = SchuelerordnerZwischenname(home(e.at(0).KlasseNeu, e.at(0).Loginname),
                                                        QStringLiteral("c1c1c1c1c1c1"));
        ORDNER_DA(d.fs->ordnerErstellen(rest.section(u'\\', 0, -2), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(rest, kServer));
        GELINGT(d.fs->dateiSchreiben(rest + QStringLiteral("\\heft.txt"), "x", kServer));
        QCOMPARE(abgebrochenerLauf(e, {{QStringLiteral("anna"), QStringLiteral("c1c1c1c1c1c1")}}), QString());
        const QString stumm = kopie ? rest : alt;
        std::optional<OrdnerpruefungsfehlerAktiv> server;
        server.emplace(*d.fs, QStringList{stumm.mid(2)});
        SchuelerRestkopien restkopien(Laufart::Versetzung, VersetzungsLogPfad());
        if (!auchImSchueler)
            server.reset();
        Bericht anna;
        anna.restkopien = &restkopien;
        SchuelerHomeVersetzen(e[0], s, anna);
        server.reset();
        QVERIFY(d.fs->dateiExistiert(
            home(e.at(0).KlasseNeu, e.at(0).Loginname) + QStringLiteral("\\heft.txt"), kServer));
        if (auchImSchueler) {
            QVERIFY(d.fs->ordnerExistiert(rest, kServer));
            QCOMPARE(anna.fehler, 1);
            QVERIFY2(
                anna.meldung.contains(QStringLiteral("Teilkopie ") + rest) &&
                    anna.meldung.contains(stumm + QStringLiteral(" nicht prüfbar - Server antwortet nicht")),
                qPrintable(anna.alles()));
        } else {
            QCOMPARE(anna.fehler, 0);
            QVERIFY(!d.fs->ordnerExistiert(rest, kServer));
            QVERIFY2(anna.zeilen.contains(QStringLiteral("Teilkopie ") + rest +
                                          QStringLiteral(" des vorigen Laufs gelöscht")),
                     qPrintable(anna.alles()));
        }
    }

    // The undo of a move of anna's home the run started and did not finish:
    // its copy place goes, the original stays. A copy place the server does
    // not answer for, or a new folder whose content it does not list, is
    // neither gone nor empty: nothing of it is touched, the row names it
    // with the reason as an error, and the pupil's folders count as not
    // back yet.
    void umzugOhneAntwort_data()
    {
        QTest::addColumn<QString>(
            "stumm"); // "kopie": the copy place's check fails; "neu": the new folder's listing
        QTest::newRow("Server antwortet") << QString();
        QTest::newRow("Kopie antwortet nicht") << QStringLiteral("kopie");
        QTest::newRow("neuer Ordner nicht lesbar") << QStringLiteral("neu");
    }
    void umzugOhneAntwort()
    {
        QFETCH(QString, stumm);
        TestDomaene d;
        QList<PlanEintrag> e;
        VersetzungEinstellungen s;
        zweiHomes(d, e, s);
        if (QTest::currentTestFailed())
            return;
        const QString alt = home(e.at(0).KlasseAlt, e.at(0).Loginname);
        const QString neu = home(e.at(0).KlasseNeu, e.at(0).Loginname);
        const QString kennung = QStringLiteral("d1d1d1d1d1d1");
        const QString rest = SchuelerordnerZwischenname(neu, kennung);
        ORDNER_DA(d.fs->ordnerErstellen(neu.section(u'\\', 0, -2), kServer));
        // A half copy beside the new place, or (the rename begun) the new folder, empty.
        const QString ort = stumm == u"neu" ? neu : rest;
        ORDNER_DA(d.fs->ordnerErstellen(ort, kServer));
        if (ort == rest)
            GELINGT(d.fs->dateiSchreiben(rest + QStringLiteral("\\heft.txt"), "x", kServer));
        Versetzungsjournal j;
        j.mitSchritten = true;
        j.werte.insert(QStringLiteral("umzug.kennung"), kennung);
        j.werte.insert(QStringLiteral("umzug.home"),
                       QStringList{alt, rest, neu, QStringLiteral("0")}.join(u'|'));
        Bericht anna;
        bool offen = false;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm == u"kopie")
                server.emplace(*d.fs, QStringList{rest.mid(2)});
            else if (stumm == u"neu")
                server.emplace(*d.fs, QStringList(), QStringList{neu.mid(2)});
            SchuelerHomeRueckschritt(e[0], j, anna);
            offen = SchuelerOrdnerNochVersetzt(j, e.at(0).Loginname);
        }
        QVERIFY(d.fs->dateiExistiert(alt + QStringLiteral("\\heft.txt"), kServer));
        if (stumm.isEmpty()) {
            QCOMPARE(anna.fehler, 0);
            QVERIFY(!d.fs->ordnerExistiert(rest, kServer));
            QVERIFY(!offen);
            return;
        }
        QCOMPARE(anna.fehler, 1);
        QVERIFY(d.fs->ordnerExistiert(ort, kServer));
        QVERIFY2(anna.meldung.contains(ort + QStringLiteral(" nicht prüfbar - ")), qPrintable(anna.alles()));
        QVERIFY(offen);
    }

    // A class folder the run made, still there and empty, leaves the
    // pupil's folders not yet back (a second undo deletes it); one holding
    // files is not the run's to take. One the server does not answer for,
    // or does not list, is not known to be either: not back yet.
    void angelegterOrdnerOffen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("offen");
        QTest::newRow("leer") << "leer" << true;
        QTest::newRow("mit Datei") << "datei" << false;
        QTest::newRow("weg") << "weg" << false;
        QTest::newRow("antwortet nicht") << "stumm" << true;
        QTest::newRow("nicht lesbar") << "liste" << true;
    }
    void angelegterOrdnerOffen()
    {
        QFETCH(QString, fall);
        QFETCH(bool, offen);
        TestDomaene d;
        QList<PlanEintrag> e;
        VersetzungEinstellungen s;
        zweiHomes(d, e, s);
        if (QTest::currentTestFailed())
            return;
        const QString klasse = QStringLiteral("D:\\Schule\\Homes\\6a");
        if (fall != u"weg")
            ORDNER_DA(d.fs->ordnerErstellen(klasse, kServer));
        if (fall == u"datei")
            GELINGT(d.fs->dateiSchreiben(klasse + QStringLiteral("\\x.txt"), "x", kServer));
        Versetzungsjournal j;
        j.mitSchritten = true;
        j.werte.insert(QStringLiteral("ordner.angelegt.home"), kServer + u'|' + klasse);
        std::optional<OrdnerpruefungsfehlerAktiv> server;
        const QStringList ende{QStringLiteral("\\Homes\\6a")};
        if (fall == u"stumm" || fall == u"liste")
            server.emplace(*d.fs, fall == u"stumm" ? ende : QStringList(),
                           fall == u"liste" ? ende : QStringList());
        QCOMPARE(SchuelerOrdnerNochVersetzt(j, e.at(0).Loginname), offen);
    }
};

QTEST_MAIN(TestVererbungAufschub)
#include "tst_vererbungaufschub.moc"
