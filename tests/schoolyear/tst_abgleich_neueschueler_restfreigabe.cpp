// A returning pupil of the comparison whose home share name (login + "$") is
// held by a share left behind, on the embedded domain and on the Samba domain
// controller of the test script: a share on a folder that is gone or on the
// pupil's own old home is made anew on the new home (and said in the log); a
// share on another pupil's home or on a class folder is left as it is, the
// row naming it, its folder and what to do; a server that stops answering is
// an error and leaves the share alone; the home's own share is kept as it is.
// The undo of a share made anew on the pupil's own old home gives the old
// share back on that folder.
#include "hlp_neueschueler.h"

#include "core/ansi.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "support/dateiserverumgebung.h"
#include "support/testteile.h"

#include <QTest>
#include <QTreeWidget>

using namespace neue;

namespace {

// The file server that stops answering once the run has read the share of
// the name `name` (the embedded DC switched off): every later call fails as
// a server away does.
class Wegserver : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    QString name;
    bool weg = false;
    bool abgeschaltet = true;
    std::optional<Freigabe> freigabe(const QString& server, const QString& n) override
    {
        std::optional<Freigabe> f = EingebetteteDomaene::freigabe(server, n);
        if (!weg && f && n.compare(name, Qt::CaseInsensitive) == 0) {
            weg = true;
            abgeschaltet = rechnerOnlineSetzen(server, false);
        }
        return f;
    }
};

} // namespace

class TstAbgleichNeueSchuelerRestfreigabe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { abgleich::fensterEintragen(); }
    void cleanup() { abgleich::aufraeumen(); }

    // The cases in two functions, each an entry of its own: the share made
    // on the new home, and the share left as it was.
    void restfreigabeNeu_data() { faelle(true); }
    void restfreigabeNeu() { restfreigabe(); }
    void restfreigabeBleibt_data() { faelle(false); }
    void restfreigabeBleibt() { restfreigabe(); }

private:
    // The cases whose share is made anew (`neu`) or left, each on the
    // embedded domain and on the Samba DC.
    static void faelle(bool neu)
    {
        QTest::addColumn<bool>("samba");
        QTest::addColumn<QString>("fall");
        // true: the share is made on the new home; false: it stays where it was.
        QTest::addColumn<bool>("neuAngelegt");
        const QList<std::pair<const char*, bool>> liste{
            {"Ordner fehlt", true},        {"eigener alter Home", true},
            {"Home eines anderen", false}, {"Ordner nach Login eines anderen", false},
            {"Klassenordner", false},      {"bereits richtig", true},
            {"Server weg", false}};
        for (const bool samba : {false, true})
            for (const auto& [fall, neuAngelegt] : liste) {
                // The shared DC is never switched off.
                if (neuAngelegt != neu || (samba && QLatin1String(fall) == QLatin1String("Server weg")))
                    continue;
                QTest::addRow("%s, %s", samba ? "Samba" : "eingebettet", fall)
                    << samba << QString::fromLatin1(fall) << neuAngelegt;
            }
    }
    void restfreigabe()
    {
        QFETCH(bool, samba);
        QFETCH(QString, fall);
        QFETCH(bool, neuAngelegt);
        DateiserverUmgebung u(samba, QStringLiteral("restfreigabe"));
        if (!u.grund.isEmpty())
            DIENST_FEHLT(u.grund);
        Modul.PasswoerterVerschluesseln = false;
        const QString k = u.kennung.toLower();
        const QString klasse = QStringLiteral("6a") + k;
        const QString altKlasse = QStringLiteral("5a") + k;
        const QString login = QStringLiteral("rs") + k;
        const QString anderer = QStringLiteral("ra") + k;
        const QString alt =
            ObjektAnlegen(u.basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen"))
                .DistinguishedName();
        const QString neu =
            ObjektAnlegen(u.basisDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Klassen2026"))
                .DistinguishedName();

        const QString schule = u.lokal(QStringLiteral("D:\\Schule"));
        const QString homesLokal = schule + QStringLiteral("\\Homes");
        const QString altKlassenordner = homesLokal + u'\\' + altKlasse;
        for (const QString& o : {schule, homesLokal, schule + QStringLiteral("\\Profile"), altKlassenordner})
            QVERIFY(u.fs().ordnerErstellen(o, u.server).ok());
        const QString freigabe = QStringLiteral("Schule") + k;
        QCOMPARE(u.fs().freigabeAnlegen(u.server, Freigabe{freigabe, schule, {}, -1, 0}), 0);
        const QString basis = QStringLiteral("\\\\") + u.server + u'\\' + freigabe;
        const QString homes = basis + QStringLiteral("\\Homes\\");
        const QString hLokal = homesLokal + u'\\' + klasse + u'\\' + login;
        const QString name = login + u'$';

        // The share of the pupil's name there before the run, and its folder.
        QString vorher;
        if (fall == u"Ordner fehlt" || fall == u"eigener alter Home" || fall == u"Server weg") {
            vorher = altKlassenordner + u'\\' + login;
            QVERIFY(u.fs().ordnerErstellen(vorher, u.server).ok());
            QVERIFY(u.fs().dateiSchreiben(vorher + QStringLiteral("\\heft.txt"), "alt", u.server).ok());
        } else if (fall == u"Home eines anderen" || fall == u"Ordner nach Login eines anderen") {
            // Another pupil's home, by the path of that account.
            vorher = altKlassenordner + u'\\' + (fall == u"Home eines anderen" ? anderer : login);
            QVERIFY(u.fs().ordnerErstellen(vorher, u.server).ok());
            AdsObjekt a =
                ObjektAnlegen(alt, QStringLiteral("user"), QStringLiteral("CN=") + anderer, anderer);
            a.setHomeDirectory(homes + altKlasse + u'\\' + vorher.section(u'\\', -1));
            QVERIFY(a.SetInfo());
        } else if (fall == u"Klassenordner") {
            vorher = altKlassenordner;
        } else if (fall == u"bereits richtig") {
            vorher = hLokal;
            QVERIFY(u.fs().ordnerErstellen(homesLokal + u'\\' + klasse, u.server).ok());
            QVERIFY(u.fs().ordnerErstellen(hLokal, u.server).ok());
        }
        QCOMPARE(u.fs().freigabeAnlegen(u.server, Freigabe{name, vorher, QStringLiteral("alt"), -1, 0}), 0);
        // A share right of its own: a share made anew would not have it.
        RechteAuftrag lesen;
        lesen.trustee = Sid::Benutzer;
        lesen.recht = Recht::Lesen;
        QVERIFY(u.fs().freigaberechteSetzen(u.server, name, lesen).ok());
        if (fall == u"Ordner fehlt")
            QVERIFY(u.fs().ordnerLoeschen(vorher, u.server, true).ok());
        std::shared_ptr<Wegserver> weg;
        if (fall == u"Server weg") {
            QVERIFY(u.fs().ordnerLoeschen(vorher, u.server, true).ok());
            weg = std::make_shared<Wegserver>(u.dom->fs->domaenenOrdner());
            weg->name = name;
            DateiserverSetzen(weg);
        }

        formulareSetzen(LdapPfad(alt), LdapPfad(neu), homes, basis + QStringLiteral("\\Profile\\"));
        planSetzen({eintrag(login, klasse, LdapPfad(neu), homes, basis + QStringLiteral("\\Profile\\"))});
        u.meldungen().antworten = Antworten;
        QVERIFY(laufen());
        if (weg) {
            QVERIFY(weg->weg && weg->abgeschaltet);
            QVERIFY(weg->rechnerOnlineSetzen(u.server, true));
        }

        const PlanEintrag& e = Modul.PlanEintraege.at(0);
        QCOMPARE(e.Status, QStringLiteral("Neu angelegt"));
        AdsObjekt konto = AdsBinden(e.ADsPath);
        QVERIFY(konto.gueltig());
        const std::optional<Freigabe> f = u.fs().freigabe(u.server, name);
        QVERIFY(f.has_value());
        const QStringList log = laufLog();
        const QString logText = log.join(u'\n');
        QTreeWidgetItem* zeile = AbgleichErgebnisfenster().ListView1->topLevelItem(0);
        QVERIFY(zeile);
        const QString hinweis =
            QStringLiteral(" Share ") + name +
            QStringLiteral(" bereits unter gleichem Namen vorhanden - Freigabe gelöscht und "
                           "neu angelegt!");
        const auto lesenDa = [&] {
            for (const RechteEintrag& r : u.fs().freigaberechte(u.server, name))
                if (r.sid == Sid::Benutzer)
                    return true;
            return false;
        };
        if (neuAngelegt) {
            // The pupil's share on the new home; the path names it; the row is OK.
            QCOMPARE(f->pfad.toLower(), hLokal.toLower());
            QCOMPARE(konto.HomeDirectory(), QStringLiteral("\\\\") + u.server + u'\\' + name);
            QVERIFY2(zeile->data(0, Qt::UserRole).toInt() == 3, qPrintable(zeile->text(5) + u'\n' + logText));
            if (fall == u"bereits richtig") {
                // Kept as it was: not deleted and made again.
                QVERIFY(lesenDa());
                QVERIFY2(geloggt(log, QStringLiteral(" Share ") + name +
                                          QStringLiteral(
                                              " bereits unter gleichem Namen vorhanden - wird verwendet")),
                         qPrintable(logText));
                QVERIFY(!logText.contains(QStringLiteral("gelöscht und neu angelegt")));
                QVERIFY(!abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()))
                             .value(1)
                             .contains(QStringLiteral("freigabe")));
            } else {
                QVERIFY2(geloggt(log, hinweis), qPrintable(logText));
                QCOMPARE(f->beschreibung, QStringLiteral("Home von ") + login);
                // Made by this run: its undo removes it.
                QVERIFY(abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()))
                            .value(1)
                            .contains(QStringLiteral("freigabe")));
            }
            if (fall != u"eigener alter Home")
                return;
            // The old data stays where it was; the undo gives the share back
            // on it, with its description and right.
            QVERIFY(u.fs().dateiExistiert(vorher + QStringLiteral("\\heft.txt"), u.server));
            u.meldungen().antworten.clear();
            AbgleichRueckgaengig();
            const std::optional<Freigabe> zurueck = u.fs().freigabe(u.server, name);
            QVERIFY2(zurueck.has_value(), qPrintable(laufLog().join(u'\n')));
            QCOMPARE(zurueck->pfad.toLower(), vorher.toLower());
            QCOMPARE(zurueck->beschreibung, QStringLiteral("alt"));
            QVERIFY(lesenDa());
            QVERIFY(!AdsBinden(e.ADsPath).gueltig());
            return;
        }
        // Left as it was: its folder, description and right; the path names
        // the pupil's folder; the row is an error that names the share.
        QCOMPARE(f->pfad.toLower(), vorher.toLower());
        QCOMPARE(f->beschreibung, QStringLiteral("alt"));
        QVERIFY(lesenDa());
        QVERIFY(!logText.contains(QStringLiteral("gelöscht und neu angelegt")));
        QCOMPARE(konto.HomeDirectory(), homes + klasse + u'\\' + login);
        QCOMPARE(zeile->data(0, Qt::UserRole).toInt(), 2);
        const QString text = zeile->text(5);
        QVERIFY2(text.contains(QStringLiteral("\\\\") + u.server + u'\\' + name), qPrintable(text));
        if (fall == u"Server weg") {
            QVERIFY2(text.contains(QStringLiteral("Server antwortet nicht")), qPrintable(text));
            return;
        }
        QVERIFY2(text.contains(vorher, Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("entfernen oder umbenennen, dann den Lauf wiederholen")),
                 qPrintable(text));
        if (fall == u"Ordner nach Login eines anderen")
            QVERIFY2(text.contains(QStringLiteral("im Ordner des Users ") + anderer), qPrintable(text));
    }
};

KAV_TEST_MAIN(TstAbgleichNeueSchuelerRestfreigabe)
#include "tst_abgleich_neueschueler_restfreigabe.moc"
