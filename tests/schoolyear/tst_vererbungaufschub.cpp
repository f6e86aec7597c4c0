// The deferred inheritance refresh of renamed folders belongs to the step
// that opened it: a second run started while the first one waits (a second
// window's run inside the first's event processing) neither refreshes nor
// reports the first run's folders, and each run's walk takes its own; the
// first run's rights set keeps the table it built for its pupil.
#include "hlp_versetzungslauf.h"

#include "platform/adsi/fehlereinspeisung.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/versetzungsordner.h"
#include "support/gelingt.h"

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
    vers::dateiserverAnlegen(d);
    anlegen({{"anna", "5a", "6a"}, {"ben", "5b", "6b"}});
    QList<PlanEintrag> e{PlanEintragLesen(1), PlanEintragLesen(2)};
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
    VersetzungEinstellungen s;
    s.home = vers::Homes;
    s.profil = vers::Profile;
    s.homesStrukturieren = true;
    s.homeFreigabe = VersetzungEinstellungen::Freigabe(2);
    s.v2 = s.v4 = s.v5 = s.v6 = false;
    s.rechteNeu = true;
    s.rechte.fullUser = true;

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
};

QTEST_MAIN(TestVererbungAufschub)
#include "tst_vererbungaufschub.moc"
