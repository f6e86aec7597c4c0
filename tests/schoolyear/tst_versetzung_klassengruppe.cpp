// The promotion run's class-group step and its undo on the embedded domain:
// the pupil joins the new class group before leaving the old one, so a
// refused join leaves the pupil in the old group; the undo gives back the
// memberships as they were before the run. What a run of either kind made
// again finds left of a pupil's class groups goes by the groups the last
// run's line names by GUID, not by a group that merely bears the name. The undo of either run
// takes the pupil back into the old group before it leaves the new one.
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "directory/suche.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "support/adsgruppenverweigerer.h"

#include <QRadioButton>

using namespace lauf;

namespace {

// The group at `dn` gets another account name, as a school renames it.
void umbenennen(const QString& dn, const QString& name)
{
    AdsObjekt g = AdsBinden(LdapPfad(dn));
    QVERIFY(g.Put(QStringLiteral("sAMAccountName"), name));
    QVERIFY(g.SetInfo());
}

// Whether the account is a member of the group of that account name,
// wherever it lies (the comparison moves class groups into their class OUs).
bool inGruppe(const QString& login, const QString& gruppe)
{
    AdsObjekt g = AdsBinden(GruppeGenau(gruppe));
    return g.gueltig() && g.IsMember(UserADsPath(login));
}

void mitgliedSetzen(const QString& gruppeDn, const QString& login, bool ja)
{
    AdsObjekt g = AdsBinden(LdapPfad(gruppeDn));
    QVERIFY(ja ? g.Add(UserADsPath(login)) : g.Remove(UserADsPath(login)));
}

} // namespace

class TstVersetzungKlassengruppe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void init() { uhrSetzen(); }
    void cleanup()
    {
        AdsBackendSetzen(nullptr);
        abgleich::aufraeumen();
        aufraeumen();
        // The comparison's own steps for the next case.
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    }

    // anna from 5a into 6a. Refused: the group whose changes the directory
    // refuses; "adminCount": Klasse6a marked so (no class group then).
    void wechsel_data()
    {
        QTest::addColumn<QString>("verweigert");
        QTest::addColumn<bool>("in5a"); // afterwards, before the undo
        QTest::addColumn<bool>("in6a");
        QTest::addColumn<QString>("fehler"); // the start of the error line, "" none
        QTest::newRow("beide Gruppen") << "" << false << true << "";
        QTest::newRow("Aufnahme verweigert")
            << "Klasse6a" << true << false << "FEHLER! User: anna nicht in Gruppe Klasse6a aufgenommen";
        QTest::newRow("Zielgruppe adminCount")
            << "adminCount" << true << false << "FEHLER! User: anna nicht in Gruppe Klasse6a aufgenommen";
        QTest::newRow("Entfernen verweigert")
            << "Klasse5a" << true << true << "FEHLER! User: anna nicht aus Gruppe Klasse5a entfernt";
    }
    void wechsel()
    {
        QFETCH(QString, verweigert);
        QFETCH(bool, in5a);
        QFETCH(bool, in6a);
        QFETCH(QString, fehler);
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        Form<frmVersetzungSchritt02>().optKlasse->setChecked(true);
        if (verweigert == u"adminCount") {
            AdsObjekt g = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse6a,") + s.users));
            QVERIFY(g.Put(QStringLiteral("adminCount"), 1));
            QVERIFY(g.SetInfo());
        } else if (!verweigert.isEmpty()) {
            auto v = std::make_unique<AdsGruppenverweigerer>();
            v->gruppen << verweigert;
            AdsBackendSetzen(std::move(v));
        }
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        const QString log = laufLog().join(u'\n');
        QCOMPARE(pfadVonKonto(),
                 LdapPfad(QStringLiteral("CN=anna,") + s.klassenNeu.value(QStringLiteral("6a"))));
        QVERIFY2(inGruppe(QStringLiteral("anna"), QStringLiteral("Klasse5a")) == in5a, qPrintable(log));
        QVERIFY2(inGruppe(QStringLiteral("anna"), QStringLiteral("Klasse6a")) == in6a, qPrintable(log));
        if (fehler.isEmpty())
            QVERIFY2(!log.contains(QStringLiteral("FEHLER!")), qPrintable(log));
        else
            QVERIFY2(log.contains(fehler), qPrintable(log));

        // The undo, with the directory taking every change again: the
        // memberships as before the run.
        AdsBackendSetzen(nullptr);
        d.meldungen.abholen();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        QVERIFY(inGruppe(QStringLiteral("anna"), QStringLiteral("Klasse5a")));
        QVERIFY(!inGruppe(QStringLiteral("anna"), QStringLiteral("Klasse6a")));
        QCOMPARE(pfadVonKonto(),
                 LdapPfad(QStringLiteral("CN=anna,") + s.klassenAlt.value(QStringLiteral("5a"))));
    }

    // A finished comparison or promotion of s01 from 5a into 6a; then the
    // real class group is renamed or moved elsewhere ("umbenannt",
    // "verschoben": s01 a member of it) or replaced by a look-alike of its
    // name elsewhere ("doppelt": s01 a member of the look-alike only). What a
    // run made again finds left of s01's class groups.
    void nichtImZiel_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>(
            "alt"); // what becomes of Klasse5a: "", "umbenannt", "verschoben", "doppelt"
        QTest::addColumn<QString>("neu"); // the same of Klasse6a
        QTest::addColumn<QStringList>("rest");
        const QStringList keiner;
        const QStringList nochAlt{QStringLiteral("Klassengruppe: noch in Klasse5a")};
        const QStringList nichtNeu{QStringLiteral("Klassengruppe: nicht in Klasse6a")};
        for (const bool a : {true, false}) {
            const char* l = a ? "Abgleich" : "Versetzung";
            QTest::addRow("%s fertig", l) << a << QString() << QString() << keiner;
            QTest::addRow("%s alte Gruppe umbenannt, noch Mitglied", l)
                << a << "umbenannt" << QString() << nochAlt;
            QTest::addRow("%s alte Gruppe verschoben, noch Mitglied", l)
                << a << "verschoben" << QString() << nochAlt;
            QTest::addRow("%s Doppelgaenger der alten Gruppe", l) << a << "doppelt" << QString() << keiner;
            QTest::addRow("%s neue Gruppe umbenannt", l) << a << QString() << "umbenannt" << keiner;
            QTest::addRow("%s Doppelgaenger der neuen Gruppe", l) << a << QString() << "doppelt" << nichtNeu;
        }
    }
    void nichtImZiel()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QStringList, rest);
        const QString s01 = QStringLiteral("s01");
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        zweischueler::kontenFensterSetzen(d.s);
        zweischueler::laufen(d, abgleich, false);
        QVERIFY(inGruppe(s01, QStringLiteral("Klasse6a")));
        QVERIFY(!inGruppe(s01, QStringLiteral("Klasse5a")));

        const QString fremd = ouAnlegen(domaene(), QStringLiteral("Fremd"));
        const QList<std::pair<QString, QString>> gruppen = {{QStringLiteral("Klasse5a"), alt},
                                                            {QStringLiteral("Klasse6a"), neu}};
        for (const auto& [name, was] : gruppen) {
            if (was.isEmpty())
                continue;
            // Where the run left it (the comparison moves it into its class OU).
            QString echt = AdsBinden(GruppeGenau(name)).DistinguishedName();
            QVERIFY(!echt.isEmpty());
            if (was == u"verschoben") {
                GELINGT(AdsBinden(LdapPfad(fremd)).MoveHere(LdapPfad(echt)));
                echt = QStringLiteral("CN=") + name + u',' + fremd;
            } else {
                umbenennen(echt, name + QStringLiteral("-alt"));
            }
            if (was != u"doppelt") {
                if (name == u"Klasse5a")
                    mitgliedSetzen(echt, s01, true);
                continue;
            }
            gruppeAnlegen(fremd, name);
            mitgliedSetzen(QStringLiteral("CN=") + name + u',' + fremd, s01, true);
            if (name == u"Klasse6a")
                mitgliedSetzen(echt, s01, false);
        }
        QVERIFY(!QTest::currentTestFailed());

        PlanEintrag e = PlanEintragLesen(1);
        QCOMPARE(e.Loginname, s01);
        const SchuelerRestkopien davor(abgleich ? Laufart::Abgleich : Laufart::Versetzung,
                                       abgleich ? AbgleichlogPfad() : VersetzungsLogPfad());
        const std::optional<QStringList> gefunden = SchuelerImZiel(
            e, abgleich ? AbgleichLaufEinstellungenLesen().ordner : VersetzungEinstellungenLesen(), &davor);
        QVERIFY(gefunden.has_value());
        QCOMPARE(*gefunden, rest);
    }

    // The comparison or the promotion of s01 from 5a into 6a, undone while
    // the directory refuses the changes of one class group: back into the
    // old group refused, the pupil keeps the new one; out of the new one
    // refused, it is in both. Either way the undo names it.
    void rueckgaengigVerweigert_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("verweigert");
        QTest::addColumn<bool>("in5a");
        QTest::addColumn<bool>("in6a");
        for (const bool a : {true, false}) {
            const char* lauf = a ? "Abgleich" : "Versetzung";
            QTest::addRow("%s zurueck in alte Gruppe verweigert", lauf) << a << "Klasse5a" << false << true;
            QTest::addRow("%s aus neuer Gruppe verweigert", lauf) << a << "Klasse6a" << true << true;
        }
    }
    void rueckgaengigVerweigert()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, verweigert);
        QFETCH(bool, in5a);
        QFETCH(bool, in6a);
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        zweischueler::kontenFensterSetzen(d.s);
        zweischueler::laufen(d, abgleich, false);
        QVERIFY(inGruppe(QStringLiteral("s01"), QStringLiteral("Klasse6a")));
        QVERIFY(!inGruppe(QStringLiteral("s01"), QStringLiteral("Klasse5a")));

        auto v = std::make_unique<AdsGruppenverweigerer>();
        v->gruppen << verweigert;
        AdsBackendSetzen(std::move(v));
        const QString undo = zweischueler::laufen(d, abgleich, true).join(QStringLiteral(" | "));
        AdsBackendSetzen(nullptr);
        QVERIFY2(inGruppe(QStringLiteral("s01"), QStringLiteral("Klasse5a")) == in5a, qPrintable(undo));
        QVERIFY2(inGruppe(QStringLiteral("s01"), QStringLiteral("Klasse6a")) == in6a, qPrintable(undo));
        QVERIFY2(undo.contains(QStringLiteral("Fehler")), qPrintable(undo));
    }

private:
    static QString pfadVonKonto() { return AdsBinden(UserADsPath(QStringLiteral("anna"))).ADsPath(); }
};

QTEST_MAIN(TstVersetzungKlassengruppe)
#include "tst_versetzung_klassengruppe.moc"
