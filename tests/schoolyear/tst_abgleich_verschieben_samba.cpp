// One planned pupil of the comparison run on the Samba domain controller of
// the test script: the account moved into its new class OU, description and
// department stamped, a leaver disabled, a pupil back from "AUS" enabled,
// the class group swapped, and the same OU left alone, with the searches
// the pupil's steps send.
#include "hlp_abgleich.h"
#include "hlp_versetzungslauf.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "directory/gruppen.h"
#include "directory/importakte.h"
#include "directory/suche.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/ldapverbindung.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schoolyear.h"

#include <QFile>

#include <memory>
#include <utility>

using namespace lauf;

class TestAbgleichVerschiebenSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

    bool mitglied(const QString& login, const QString& gruppe)
    {
        for (AdsObjekt& m : AdsBinden(FindGroup(gruppe)).Members())
            if (m.Get(QStringLiteral("sAMAccountName")).toString().compare(login, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // The run's school on the DC: four pupils of two classes below "Alt",
    // planned into new class OUs below "Neu" and new class groups; the run's
    // settings (accounts and class groups only). `jeKlasse` pupils a class;
    // a school of its own below the OU `satz` (its letter in its names).
    AbgleichLaufEinstellungen laufschule(int jeKlasse = 2, const QString& satz = {})
    {
        const QString k = satz + m_s->kennung.toLower();
        const QString wurzel = satz.isEmpty() ? m_s->ouDn() : ouAnlegen(m_s->ouDn(), satz);
        const QString alt = ouAnlegen(wurzel, QStringLiteral("Alt"));
        const QString neu = ouAnlegen(wurzel, QStringLiteral("Neu"));
        Modul.PlanEintraege.clear();
        for (const QString& c : {QStringLiteral("a"), QStringLiteral("b")}) {
            const QString klasseAlt = QStringLiteral("5") + c + k, klasseNeu = QStringLiteral("6") + c + k;
            const QString ou = ouAnlegen(alt, klasseAlt);
            gruppeAnlegen(ou, QStringLiteral("gg_") + klasseAlt);
            for (int i = 0; i < jeKlasse; ++i) {
                PlanEintrag e;
                e.Loginname = QStringLiteral("ab") + c + QString::number(i) + k;
                e.ADsPath = LdapPfad(userAnlegen(ou, e.Loginname));
                if (UserZuGruppeHinzufuegen(e.Loginname, QStringLiteral("gg_") + klasseAlt) != u"OK")
                    return {};
                e.KlasseAlt = klasseAlt;
                e.KlasseNeu = klasseNeu;
                e.OUAlt = LdapPfad(ou);
                e.OUNeu = AbgleichKlassenPfad(klasseNeu, LdapPfad(neu));
                e.Status = QStringLiteral("verplant");
                Modul.PlanEintraege << e;
            }
        }
        Modul.PlanAnzahl = int(Modul.PlanEintraege.size());
        AbgleichLaufEinstellungen s;
        s.ouAlt = LdapPfad(alt);
        s.ouNeu = LdapPfad(neu);
        s.ordner.homeAnlegen = s.ordner.profilAnlegen = s.ordner.gemeinsamesProfil = false;
        s.ordner.gruppeKlasse = s.ordner.gruppeGlobal = true;
        s.ordner.gruppenPraefix = VersetzungEinstellungen::Praefix::Gg;
        s.ordner.praefixAusEinstellungen = true;
        return s;
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("abgleich"), .domaene = true); }
    void cleanup()
    {
        abgleich::laufAufraeumen();
        m_s.reset();
    }

    void konto_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu"); // "=": the same OU
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("zeilen");
        // Searches sent for the pupil at most: what its steps need of the
        // directory is read once, the memberships not again after each change,
        // the account not again after its own class-group changes, the class
        // groups by name once (here for the one pupil of the run) and changed
        // where they were found, the new one read there once for its guard.
        QTest::addColumn<int>("suchen");
        QTest::newRow("versetzt") << "5a"
                                  << "6a"
                                  << "versetzt"
                                  << QStringList{"erfolgreich versetzt!", "_6a erfolgreich aufgenommen!",
                                                 "_5a erfolgreich entfernt!"}
                                  << 5;
        QTest::newRow("Abgänger") << "5a"
                                  << "AUS"
                                  << "versetzt"
                                  << QStringList{"erfolgreich versetzt!", "wurde deaktiviert (Klasse AUS)",
                                                 "_AUS erfolgreich aufgenommen!",
                                                 "_5a erfolgreich entfernt!"}
                                  << 6;
        QTest::newRow("zurück aus AUS")
            << "AUS"
            << "6a"
            << "versetzt"
            << QStringList{"erfolgreich versetzt!", "_6a erfolgreich aufgenommen!",
                           "_AUS erfolgreich entfernt!"}
            << 6;
        QTest::newRow("gleiche OU") << "5a"
                                    << "="
                                    << "bearbeitet"
                                    << QStringList{": Versetzung unnötig, da gleiche Klasse: 5a"} << 0;
    }
    void konto()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QString, status);
        QFETCH(QStringList, zeilen);
        QFETCH(int, suchen);
        uhrSetzen();
        const QString k = m_s->kennung.toLower();
        const QString login = QStringLiteral("ab") + k;
        const QString praefix = QStringLiteral("k") + k + u'_';
        const QString ouAlt = ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Alt")), alt);
        const QString klasseNeu = neu == u"=" ? alt : neu;
        const QString ouNeu =
            neu == u"=" ? ouAlt : ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Neu")), neu);
        for (const QString& c : {alt, klasseNeu})
            if (FindGroup(praefix + c) == GruppeNichtGefunden)
                gruppeAnlegen(m_s->ouDn(), praefix + c);
        const QString dn = userAnlegen(ouAlt, login, alt == u"AUS");
        QCOMPARE(UserZuGruppeHinzufuegen(login, praefix + alt), QStringLiteral("OK"));

        PlanEintrag e;
        e.Loginname = login;
        e.KlasseAlt = alt;
        e.KlasseNeu = klasseNeu;
        e.ADsPath = LdapPfad(dn);
        e.OUAlt = LdapPfad(ouAlt);
        e.OUNeu = LdapPfad(ouNeu);
        e.Status = QStringLiteral("verplant");
        AbgleichVerschiebung v;
        v.gruppenPraefix = praefix;
        v.ordner.homeAnlegen = false;
        v.ordner.profilAnlegen = false;
        v.ordner.gemeinsamesProfil = false;
        v.ordner.deaktivieren = true;
        v.ordner.gruppeKlasse = true;
        QStringList log;
        Schuelerbericht b;
        b.log = [&log](const QString& t) { log << t; };
        AbgleichAltwerte journal;
        QStringList gruppenDanach;
        {
            // The account as the pupil's span knows it after the step: its
            // class groups are those the directory holds.
            AdsLesespanne spanne;
            const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
            // Each step reported, as the run's journal wants it.
            AbgleichSchuelerVerschieben(e, v, b, [](Verschiebeschritt) {},
                                        [&journal](const AbgleichAltwerte& a) { journal = a; });
            const qint64 gesendet = LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher;
            qInfo("LDAP-Suchen: %lld", gesendet);
            QVERIFY2(gesendet <= suchen, qPrintable(QString::number(gesendet)));
            for (const QString& g : AdsTexteAusWert(QVariant(AdsBinden(e.ADsPath).GetEx(QStringLiteral("memberOf")))))
                gruppenDanach << AdsDnErstesRdn(g).section(u'=', 1).toLower();
        }
        gruppenDanach.sort();
        QStringList gruppenImVerzeichnis;
        for (const QString& g : AdsTexteAusWert(QVariant(AdsBinden(e.ADsPath).GetEx(QStringLiteral("memberOf")))))
            gruppenImVerzeichnis << AdsDnErstesRdn(g).section(u'=', 1).toLower();
        gruppenImVerzeichnis.sort();
        QCOMPARE(gruppenDanach, gruppenImVerzeichnis);

        QCOMPARE(log.size(), zeilen.size());
        for (int i = 0; i < zeilen.size(); ++i)
            QVERIFY2(log[i].contains(zeilen[i]), qPrintable(log.join(u'\n')));
        QCOMPARE(b.fehler, 0);
        QCOMPARE(e.Status, status);
        AdsObjekt u = AdsBinden(e.ADsPath);
        QVERIFY2(u.gueltig(), qPrintable(e.ADsPath));
        QCOMPARE(UserADsPath(login).section(u'/', -1).toLower(), e.ADsPath.section(u'/', -1).toLower());
        if (status == u"bearbeitet") {
            QVERIFY(u.Get(QStringLiteral("description")).toString().isEmpty());
            QVERIFY(mitglied(login, praefix + alt));
            return;
        }
        QVERIFY2(AdsDnUnter(AdsPfadZerlegen(e.ADsPath).dn, ouNeu), qPrintable(e.ADsPath));
        QCOMPARE(u.Get(QStringLiteral("description")).toString(),
                 klasseNeu + QStringLiteral(" <versetzt: 01.08.2025 07:45:12 von ") + alt +
                     QStringLiteral(" in ") + klasseNeu + u'>');
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), klasseNeu);
        QCOMPARE(bool(u.Get(QStringLiteral("userAccountControl")).toInt() & 2), klasseNeu == u"AUS");
        QVERIFY(mitglied(login, praefix + klasseNeu));
        QVERIFY(!mitglied(login, praefix + alt));
        // The pupil's line names the class group it left and the one it
        // joined, each by its GUID.
        for (const auto& [schluessel, name] : {std::pair{AbgleichAltGruppeRaus, praefix + alt},
                                               std::pair{AbgleichAltGruppeRein, praefix + klasseNeu}})
            QCOMPARE(journal.value(schluessel).toLower(),
                     (name + u'|' + GuidText(AdsBinden(FindGroup(name)).Get(QStringLiteral("objectGUID"))))
                         .toLower());
    }

    // Each pupil's checks read the directory as it is when its turn begins:
    // the new class group marked as protected by another client after the
    // first pupil joined it keeps the second pupil out of it, with the reason.
    // The run's class groups are looked up once for both pupils: the old one
    // moved by another client in between is still named, by its GUID, as
    // the group the second pupil leaves.
    void zweiterSchuelerSiehtFremdeAenderung_data()
    {
        QTest::addColumn<bool>("markieren");
        QTest::newRow("neue Gruppe geschützt") << true;
        QTest::newRow("alte Gruppe verschoben") << false;
    }
    void zweiterSchuelerSiehtFremdeAenderung()
    {
        QFETCH(bool, markieren);
        uhrSetzen();
        const QString k = m_s->kennung.toLower();
        const QString praefix = QStringLiteral("k") + k + u'_';
        const QString ouAlt = ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Alt")), QStringLiteral("5a"));
        const QString ouNeu = ouAnlegen(ouAnlegen(m_s->ouDn(), QStringLiteral("Neu")), QStringLiteral("6a"));
        const QString anderswo = ouAnlegen(m_s->ouDn(), QStringLiteral("Anderswo"));
        for (const QString& c : {QStringLiteral("5a"), QStringLiteral("6a")})
            gruppeAnlegen(m_s->ouDn(), praefix + c);
        const QString gruppeAlt = AdsPfadZerlegen(FindGroup(praefix + QStringLiteral("5a"))).dn;
        const QString gruppeNeu = AdsPfadZerlegen(FindGroup(praefix + QStringLiteral("6a"))).dn;
        const QString altGuid = GuidText(AdsBinden(LdapPfad(gruppeAlt)).Get(QStringLiteral("objectGUID")));
        AbgleichVerschiebung v;
        v.gruppenPraefix = praefix;
        v.ordner.homeAnlegen = v.ordner.profilAnlegen = v.ordner.gemeinsamesProfil = false;
        v.ordner.gruppeKlasse = true;
        v.klassengruppen = std::make_shared<AbgleichKlassengruppen>(praefix);
        QList<Schuelerbericht> berichte(2);
        AbgleichAltwerte journal;
        for (int i = 0; i < 2; ++i) {
            const QString login = QStringLiteral("ab") + k + QString::number(i);
            const QString dn = userAnlegen(ouAlt, login, false);
            QCOMPARE(UserZuGruppeHinzufuegen(login, praefix + QStringLiteral("5a")), QStringLiteral("OK"));
            PlanEintrag e;
            e.Loginname = login;
            e.KlasseAlt = QStringLiteral("5a");
            e.KlasseNeu = QStringLiteral("6a");
            e.ADsPath = LdapPfad(dn);
            e.OUAlt = LdapPfad(ouAlt);
            e.OUNeu = LdapPfad(ouNeu);
            e.Status = QStringLiteral("verplant");
            bool geaendert = false;
            AbgleichSchuelerVerschieben(
                e, v, berichte[i],
                [&](Verschiebeschritt schritt) {
                    if (i > 0 || schritt != Verschiebeschritt::Gruppe || std::exchange(geaendert, true))
                        return;
                    LdapVerbindung fremd;
                    QVERIFY(fremd.verbinden(SambaEinstellung(), SambaKennwort()));
                    if (markieren)
                        QVERIFY2(fremd.aendern(gruppeNeu,
                                               {{LdapAenderung::Ersetzen, QStringLiteral("adminCount"), {"1"}}}),
                                 qPrintable(fremd.fehler().text));
                    else
                        QVERIFY2(fremd.umbenennen(gruppeAlt, AdsDnErstesRdn(gruppeAlt), anderswo),
                                 qPrintable(fremd.fehler().text));
                },
                [&journal](const AbgleichAltwerte& a) { journal = a; });
        }
        QCOMPARE(berichte[0].fehler, 0);
        QVERIFY(mitglied(QStringLiteral("ab") + k + u'0', praefix + QStringLiteral("6a")));
        QCOMPARE(mitglied(QStringLiteral("ab") + k + u'1', praefix + QStringLiteral("6a")), !markieren);
        QCOMPARE(berichte[1].fehler > 0, markieren);
        if (!markieren)
            QCOMPARE(journal.value(AbgleichAltGruppeRaus).toLower(),
                     (praefix + QStringLiteral("5a|") + altGuid).toLower());
    }

    // The whole run on the DC (laufschule): what it sends before its first
    // pupil and after its last (settings, record, class OUs and groups) and
    // per pupil (with its record lines). Bounds: at most what the run needs once.
    void laufKosten()
    {
        uhrSetzen();
        const AbgleichLaufEinstellungen s = laufschule();
        QVERIFY(!s.ouNeu.isEmpty());
        // The counters before and after each pupil's step.
        QList<LdapZaehler> stand;
        AbgleichVerschiebeschrittSetzen([&stand](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
            stand << LdapZaehlerStand();
            AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
            stand << LdapZaehlerStand();

        });
        const LdapZaehler vorher = LdapZaehlerStand();
        Abgleichlauf lauf(s);
        QVERIFY(lauf.ausfuehren());
        const LdapZaehler nachher = LdapZaehlerStand();
        QCOMPARE(stand.size(), 2 * Modul.PlanAnzahl);
        for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
            QCOMPARE(e.Status, QStringLiteral("versetzt"));
        auto zahl = [](const LdapZaehler& a, const LdapZaehler& b, std::initializer_list<LdapZaehler::Art> arten) {
            qint64 n = 0;
            for (LdapZaehler::Art art : arten)
                n += b.anzahl[art] - a.anzahl[art];
            return n;
        };
        using Z = LdapZaehler;
        const auto schreiben = {Z::Anlegen, Z::Aendern, Z::Umbenennen, Z::Loeschen};
        const qint64 suchenVor = zahl(vorher, stand.first(), {Z::Suche}),
                     suchenNach = zahl(stand.last(), nachher, {Z::Suche});
        const qint64 schreibenFest = zahl(vorher, stand.first(), schreiben) + zahl(stand.last(), nachher, schreiben);
        const double n = Modul.PlanAnzahl;
        const double suchenJe = double(zahl(stand.first(), stand.last(), {Z::Suche})) / n;
        qInfo("vor dem ersten Schüler: %lld Suchen, %lld Schreibvorgänge; nach dem letzten: %lld Suchen, %lld "
              "Schreibvorgänge; je Schüler: %.2f Suchen, %.2f Schreibvorgänge",
              suchenVor, zahl(vorher, stand.first(), schreiben), suchenNach, zahl(stand.last(), nachher, schreiben),
              suchenJe, double(zahl(stand.first(), stand.last(), schreiben)) / n);
        // The roots are read once for the run's line, the class groups'
        // places in one search each time, a class group made is read where
        // it was made (not looked up by name), an object's outcome line goes
        // with the next write.
        QVERIFY2(suchenVor + suchenNach <= 38, qPrintable(QString::number(suchenVor + suchenNach)));
        QCOMPARE(suchenNach, 0);
        QVERIFY2(schreibenFest <= 15, qPrintable(QString::number(schreibenFest)));
        // Per pupil with the guard and the record's lines: no root read
        // again; the class groups changed where the run found them, the new
        // one read there once for its guard.
        QVERIFY2(suchenJe <= 7.25, qPrintable(QString::number(suchenJe)));
    }

    // The searches a pupil adds to the whole run with its own step, which
    // writes the intents of a group of pupils ahead: what the group's checks
    // read of each pupil (its account, its class OUs) comes in one request
    // for the group, and a pupil's own writes keep what the checks read of
    // the others (another account moved, joining or leaving a class group).
    void suchenJeSchueler()
    {
        uhrSetzen();
        constexpr int klein = 1, gross = 1 + AbgleichAnsagegruppe;
        qint64 suchen[2] = {};
        for (int k = 0; k < 2; ++k) {
            // Each the first run of its domain and program folder: a run
            // after another reads that one's accounts to see whether it
            // continues it.
            if (k > 0) {
                m_s.reset();
                init();
                uhrSetzen();
            }
            const AbgleichLaufEinstellungen s =
                laufschule(k == 0 ? klein : gross, k == 0 ? QStringLiteral("k") : QStringLiteral("g"));
            QVERIFY(!s.ouNeu.isEmpty());
            AbgleichVerschiebeschrittSetzen(AbgleichSchuelerschritt_Versetzen);
            const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
            Abgleichlauf lauf(s);
            QVERIFY(lauf.ausfuehren());
            suchen[k] = LdapZaehlerStand().anzahl[LdapZaehler::Suche] - vorher;
            for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
                QCOMPARE(e.Status, QStringLiteral("versetzt"));
        }
        const double je = double(suchen[1] - suchen[0]) / (2 * (gross - klein));
        qInfo("Suchen: %lld bei %d, %lld bei %d Schülern; %.2f je Schüler", suchen[0], 2 * klein, suchen[1],
              2 * gross, je);
        // The account's protection read once, its class group's once a group
        // of pupils, its account after the move.
        QVERIFY2(je <= 3.0, qPrintable(QString::number(je)));
    }

    // What the run sends before its first pupil in a domain it has run in
    // before (the records' container there) whose new class OUs and class
    // groups are there already: the container read once, the record read
    // back once, the class groups looked up and read once each.
    void vorDemErstenSchueler()
    {
        uhrSetzen();
        const AbgleichLaufEinstellungen s = laufschule(1);
        QVERIFY(!s.ouNeu.isEmpty());
        const QString neu = AdsPfadZerlegen(s.ouNeu).dn;
        for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
            gruppeAnlegen(ouAnlegen(neu, e.KlasseNeu), QStringLiteral("gg_") + e.KlasseNeu);
        QVERIFY(!LaufaktenContainer().isEmpty());
        qint64 bisDahin = -1;
        AbgleichVerschiebeschrittSetzen([&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
            if (bisDahin < 0)
                bisDahin = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
            AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
        });
        const qint64 vorher = LdapZaehlerStand().anzahl[LdapZaehler::Suche];
        Abgleichlauf lauf(s);
        QVERIFY(lauf.ausfuehren());
        for (const PlanEintrag& e : std::as_const(Modul.PlanEintraege))
            QCOMPARE(e.Status, QStringLiteral("versetzt"));
        const qint64 suchen = bisDahin - vorher;
        qInfo("vor dem ersten Schüler: %lld Suchen", suchen);
        QVERIFY2(suchen <= 16, qPrintable(QString::number(suchen)));
    }

    // The run's line names its roots by the GUIDs they had at its start,
    // read once: the target root renamed by another client after the first
    // pupil is still named as the same object, and an OU made in its old
    // place is not taken for it.
    void wurzelFremdGeaendert_data()
    {
        QTest::addColumn<bool>("ersetzt");
        QTest::newRow("Ziel umbenannt") << false;
        QTest::newRow("Ziel ersetzt") << true;
    }
    void wurzelFremdGeaendert()
    {
        QFETCH(bool, ersetzt);
        uhrSetzen();
        const AbgleichLaufEinstellungen s = laufschule();
        QVERIFY(!s.ouNeu.isEmpty());
        const QString neuDn = AdsPfadZerlegen(s.ouNeu).dn;
        const QString guid = GuidText(AdsBinden(s.ouNeu).Get(QStringLiteral("objectGUID")));
        int schritte = 0;
        AbgleichVerschiebeschrittSetzen([&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
            AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
            if (++schritte != 1)
                return;
            LdapVerbindung fremd;
            QVERIFY(fremd.verbinden(SambaEinstellung(), SambaKennwort()));
            QVERIFY2(fremd.umbenennen(neuDn, QStringLiteral("OU=Neu2")), qPrintable(fremd.fehler().text));
            if (ersetzt)
                ouAnlegen(m_s->ouDn(), QStringLiteral("Neu"));
        });
        Abgleichlauf lauf(s);
        QVERIFY(lauf.ausfuehren());
        QFile f(AbgleichlogPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const AbgleichlogDaten d = AbgleichlogLesen(f.readAll());
        QCOMPARE(Modul.PlanEintraege.at(0).Status, QStringLiteral("versetzt"));
        QCOMPARE(d.laufWurzelGuids.value(0).toLower(), guid.toLower());
    }
};

QTEST_MAIN(TestAbgleichVerschiebenSamba)
#include "tst_abgleich_verschieben_samba.moc"
