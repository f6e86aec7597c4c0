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
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "support/adsgruppenverweigerer.h"
#include "support/adsweiterleitung.h"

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

// Whether the account is a member of the group at `dn`, whatever its name now.
bool inGruppeDn(const QString& dn, const QString& login)
{
    AdsObjekt g = AdsBinden(LdapPfad(dn));
    return g.gueltig() && g.IsMember(UserADsPath(login));
}

void mitgliedSetzen(const QString& gruppeDn, const QString& login, bool ja)
{
    AdsObjekt g = AdsBinden(LdapPfad(gruppeDn));
    QVERIFY(ja ? g.Add(UserADsPath(login)) : g.Remove(UserADsPath(login)));
}

// A directory that, at the first read of the runs' records below
// `container`, puts other bytes in place of the file at `pfad`: a file
// changed after the run's start read it, while that read is proven.
class DateiTauscher : public AdsWeiterleitung {
public:
    QString pfad, container;
    bool getauscht = false;
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        if (!getauscht && AdsDnSchluessel(suche.basisDn) == AdsDnSchluessel(container)) {
            getauscht = true;
            QFile f(pfad);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("anders\r\n") < 0)
                qWarning("Datei nicht getauscht");
        }
        return m_innen->suchen(s, suche, treffer);
    }
};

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
    // "verschoben" into a foreign OU, "verlegt" into another class OU of the
    // run: s01 a member of it) or replaced by a look-alike of its name
    // elsewhere ("doppelt": s01 a member of the look-alike only;
    // "umbenannt+doppelt": of the real one only). What a run made again finds left of
    // s01's class groups; with something left, the same run made again
    // finishes s01 at the groups the last run named (`fertig`; a group
    // outside the run's places is refused) and leaves the look-alike as it
    // is, and its undo gives back the memberships before the first run: both
    // pupils in their old groups, a renamed group keeps its new name, a
    // look-alike gains nothing and is no place of the undo.
    void nichtImZiel_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("alt"); // what becomes of Klasse5a: "", "umbenannt", "verschoben",
                                          // "verlegt", "doppelt", "umbenannt+doppelt"
        QTest::addColumn<QString>("neu"); // the same of Klasse6a
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<bool>("fertig"); // the run made again finishes s01
        QTest::addColumn<bool>(
            "zurueck"); // its undo is checked (a group outside the run's places is refused)
        const QStringList keiner;
        const QStringList nochAlt{QStringLiteral("Klassengruppe: noch in Klasse5a")};
        const QStringList nichtNeu{QStringLiteral("Klassengruppe: nicht in Klasse6a")};
        for (const bool a : {true, false}) {
            const char* l = a ? "Abgleich" : "Versetzung";
            QTest::addRow("%s fertig", l) << a << QString() << QString() << keiner << true << true;
            QTest::addRow("%s alte Gruppe umbenannt, noch Mitglied", l)
                << a << "umbenannt" << QString() << nochAlt << true << true;
            QTest::addRow("%s alte Gruppe umbenannt, Doppelgaenger", l)
                << a << "umbenannt+doppelt" << QString() << nochAlt << true << true;
            // The old group alone in Fremd makes no place of the run (the
            // promotion, with no container set, takes where the class groups
            // live only when they share it).
            QTest::addRow("%s alte Gruppe verschoben, noch Mitglied", l)
                << a << "verschoben" << QString() << nochAlt << false << true;
            QTest::addRow("%s alte Gruppe verlegt, noch Mitglied", l)
                << a << "verlegt" << QString() << nochAlt << true << true;
            QTest::addRow("%s Doppelgaenger der alten Gruppe", l)
                << a << "doppelt" << QString() << keiner << true << true;
            QTest::addRow("%s neue Gruppe umbenannt", l)
                << a << QString() << "umbenannt" << keiner << true << true;
            QTest::addRow("%s Doppelgaenger der neuen Gruppe", l)
                << a << QString() << "doppelt" << nichtNeu << true << true;
        }
    }
    void nichtImZiel()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QStringList, rest);
        QFETCH(bool, fertig);
        QFETCH(bool, zurueck);
        const QString s01 = QStringLiteral("s01");
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        const QList<PlanEintrag> plan = gelaufen(d, abgleich);
        QVERIFY(inGruppe(s01, QStringLiteral("Klasse6a")));
        QVERIFY(!inGruppe(s01, QStringLiteral("Klasse5a")));

        const QString fremd = ouAnlegen(domaene(), QStringLiteral("Fremd"));
        const QList<std::pair<QString, QString>> gruppen = {{QStringLiteral("Klasse5a"), alt},
                                                            {QStringLiteral("Klasse6a"), neu}};
        // Where each real group is afterwards, and the look-alikes with
        // whether s01 is a member of it.
        QMap<QString, QString> echtDn;
        QMap<QString, bool> doppelDn;
        for (const auto& [name, was] : gruppen) {
            // Where the run left it (the comparison moves it into its class OU).
            QString echt = AdsBinden(GruppeGenau(name)).DistinguishedName();
            QVERIFY(!echt.isEmpty());
            if (was == u"verschoben" || was == u"verlegt") {
                // "verlegt": into the other class's OU, a class OU of the run.
                const QString ziel = was == u"verschoben"  ? fremd
                                     : name == u"Klasse5a" ? d.s.klassenNeu.value(QStringLiteral("6a"))
                                                           : d.s.klassenAlt.value(QStringLiteral("5a"));
                GELINGT(AdsBinden(LdapPfad(ziel)).MoveHere(LdapPfad(echt)));
                echt = QStringLiteral("CN=") + name + u',' + ziel;
            } else if (!was.isEmpty()) {
                umbenennen(echt, name + QStringLiteral("-alt"));
            }
            echtDn.insert(name, echt);
            if (was.isEmpty())
                continue;
            if (was != u"doppelt" && name == u"Klasse5a")
                mitgliedSetzen(echt, s01, true);
            if (!was.endsWith(u"doppelt"))
                continue;
            gruppeAnlegen(fremd, name);
            const QString doppel = QStringLiteral("CN=") + name + u',' + fremd;
            doppelDn.insert(doppel, was == u"doppelt");
            if (was != u"doppelt")
                continue;
            mitgliedSetzen(doppel, s01, true);
            if (name == u"Klasse6a")
                mitgliedSetzen(echt, s01, false);
        }
        QVERIFY(!QTest::currentTestFailed());

        PlanEintrag e = PlanEintragLesen(1);
        QCOMPARE(e.Loginname, s01);
        {
            const SchuelerRestkopien davor(abgleich ? Laufart::Abgleich : Laufart::Versetzung,
                                           abgleich ? AbgleichlogPfad() : VersetzungsLogPfad());
            const std::optional<QStringList> gefunden = SchuelerImZiel(
                e, abgleich ? AbgleichLaufEinstellungenLesen().ordner : VersetzungEinstellungenLesen(),
                &davor);
            QVERIFY(gefunden.has_value());
            QCOMPARE(*gefunden, rest);
        }
        if (rest.isEmpty())
            return;

        // Made again with the plan of the first run: s01 in the real new
        // group and out of the real old one, wherever and however named they
        // are now; the look-alike untouched.
        PlanEintraegeSetzen(plan);
        Modul.PlanAnzahl = qint16(plan.size());
        const QStringList texte = zweischueler::laufen(d, abgleich, false);
        const QString t = texte.join(QStringLiteral(" | "));
        QVERIFY2(inGruppeDn(echtDn.value(QStringLiteral("Klasse6a")), s01), qPrintable(t));
        QVERIFY2(inGruppeDn(echtDn.value(QStringLiteral("Klasse5a")), s01) != fertig, qPrintable(t));
        for (auto x = doppelDn.cbegin(); x != doppelDn.cend(); ++x)
            QVERIFY2(inGruppeDn(x.key(), s01) == x.value(), qPrintable(x.key()));
        QVERIFY2(zweischueler::enthaelt(texte, QStringLiteral("mit Fehlern")) != fertig, qPrintable(t));

        // The undo of both: the memberships before the first run; the
        // look-alike as the school left it.
        if (!zurueck)
            return;
        const QString undo = zweischueler::laufen(d, abgleich, true).join(QStringLiteral(" | "));
        if (alt == u"verschoben") {
            // The old group in Fremd is no place of the run: s02 is not put
            // back into it and keeps the new group, the undo names it; the
            // accounts go back all the same.
            QVERIFY2(undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
            const QString s02 = QStringLiteral("s02");
            QVERIFY2(!inGruppeDn(echtDn.value(QStringLiteral("Klasse5a")), s02), qPrintable(undo));
            // (The comparison's undo puts the new group back where it stood.)
            QVERIFY2(inGruppe(s02, QStringLiteral("Klasse6a")), qPrintable(undo));
            QVERIFY2(inGruppeDn(echtDn.value(QStringLiteral("Klasse5a")), s01), qPrintable(undo));
            for (const QString& login : {s01, s02})
                QCOMPARE(AdsBinden(UserADsPath(login)).Parent(),
                         LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
            return;
        }
        QVERIFY2(!undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
        for (const QString& login : {s01, QStringLiteral("s02")}) {
            QVERIFY2(inGruppeDn(echtDn.value(QStringLiteral("Klasse5a")), login), qPrintable(undo));
            QVERIFY2(!inGruppeDn(echtDn.value(QStringLiteral("Klasse6a")), login), qPrintable(undo));
            QCOMPARE(AdsBinden(UserADsPath(login)).Parent(),
                     LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
            for (auto x = doppelDn.cbegin(); x != doppelDn.cend(); ++x)
                QVERIFY2(inGruppeDn(x.key(), login) == (x.value() && login == s01), qPrintable(x.key()));
        }
        for (const auto& [name, was] : gruppen)
            if (!was.isEmpty() && !was.startsWith(u"ver"))
                QCOMPARE(
                    AdsBinden(LdapPfad(echtDn.value(name))).Get(QStringLiteral("sAMAccountName")).toString(),
                    name + QStringLiteral("-alt"));
    }

    // The comparison (or the promotion) of s01 and s02 from 5a into 6a,
    // finished; then the run's old or new class group is moved into a
    // foreign OU: renamed, where a look-alike took its name, or under its own
    // name (the new group, which the comparison moved into its class OU, the
    // promotion made there when no class group stood before: "neu gemacht").
    // The undo takes the run's group by its GUID under the forward run's
    // place rule, from the run's own line: a group of that name standing in
    // the foreign OU makes it no place of the run. The run's group stays
    // there with its members, the look-alike gains nothing; the undo names
    // the refusal.
    void fremdeOUKeinOrt_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<bool>("umbenannt");
        QTest::addColumn<bool>("neuGemacht");
        QTest::newRow("alte Gruppe umbenannt, Doppelgaenger") << true << "Klasse5a" << true << false;
        QTest::newRow("neue Gruppe umbenannt, Doppelgaenger") << true << "Klasse6a" << true << false;
        QTest::newRow("neue Gruppe") << true << "Klasse6a" << false << false;
        QTest::newRow("Versetzung neue Gruppe") << false << "Klasse6a" << false << false;
        QTest::newRow("Versetzung neue Gruppe, neu gemacht") << false << "Klasse6a" << false << true;
        QTest::newRow("Versetzung neue Gruppe umbenannt, neu gemacht") << false << "Klasse6a" << true << true;
    }
    void fremdeOUKeinOrt()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, gruppe);
        QFETCH(bool, umbenannt);
        QFETCH(bool, neuGemacht);
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        if (neuGemacht) {
            // No class group before the run: it makes Klasse6a in its class OU.
            for (const QString& name : {QStringLiteral("Klasse5a"), QStringLiteral("Klasse6a")}) {
                AdsObjekt g = AdsBinden(GruppeGenau(name));
                QVERIFY(g.gueltig());
                GELINGT(g.DeleteObject());
            }
        }
        gelaufen(d, abgleich);
        QVERIFY(inGruppe(QStringLiteral("s01"), QStringLiteral("Klasse6a")));
        const QString fremd = ouAnlegen(domaene(), QStringLiteral("Fremd"));
        const QString echt = AdsBinden(GruppeGenau(gruppe)).DistinguishedName();
        QVERIFY(!echt.isEmpty());
        const QString neuerName = umbenannt ? gruppe + QStringLiteral("-alt") : gruppe;
        if (umbenannt)
            umbenennen(echt, neuerName);
        GELINGT(AdsBinden(LdapPfad(fremd)).MoveHere(LdapPfad(echt), QStringLiteral("CN=") + neuerName));
        const QString verschoben = QStringLiteral("CN=") + neuerName + u',' + fremd;
        const QString doppel = QStringLiteral("CN=") + gruppe + u',' + fremd;
        if (umbenannt)
            gruppeAnlegen(fremd, gruppe);
        QVERIFY(!QTest::currentTestFailed());

        const QString undo = zweischueler::laufen(d, abgleich, true).join(QStringLiteral(" | "));
        QVERIFY2(undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
        QVERIFY2(AdsBinden(LdapPfad(verschoben)).gueltig(), qPrintable(undo));
        // After the run the pupils are in the new group, out of the old one.
        const bool mitglied = gruppe == u"Klasse6a";
        for (const QString& login : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            QVERIFY2(inGruppeDn(verschoben, login) == mitglied, qPrintable(undo));
            if (umbenannt)
                QVERIFY2(!inGruppeDn(doppel, login), qPrintable(undo));
        }
    }

    // The promotion with no container set for the class groups takes where
    // they live from the class groups of the plan's classes: all in one OU
    // of the school, that OU is theirs (run and undo go through); standing in
    // different places, none is taken and the groups outside their class OUs
    // are refused, the pupils keep their memberships.
    void ohneContainer_data()
    {
        QTest::addColumn<bool>("beide"); // both groups moved into OU=Gruppen, else the old one alone
        QTest::newRow("gemeinsamer Ort") << true;
        QTest::newRow("verschiedene Orte") << false;
    }
    void ohneContainer()
    {
        QFETCH(bool, beide);
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        const QString ort = ouAnlegen(domaene(), QStringLiteral("Gruppen"));
        for (const QString& name : {QStringLiteral("Klasse5a"), QStringLiteral("Klasse6a")}) {
            if (name == u"Klasse6a" && !beide)
                continue;
            GELINGT(AdsBinden(LdapPfad(ort)).MoveHere(GruppeGenau(name)));
        }
        zweischueler::kontenFensterSetzen(d.s);
        const QString t = zweischueler::laufen(d, false, false).join(QStringLiteral(" | "));
        for (const QString& login : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            QVERIFY2(inGruppe(login, QStringLiteral("Klasse5a")) != beide, qPrintable(t));
            QVERIFY2(inGruppe(login, QStringLiteral("Klasse6a")) == beide, qPrintable(t));
        }
        QVERIFY2(t.contains(QStringLiteral("mit Fehlern")) != beide, qPrintable(t));
        if (!beide)
            return;
        const QString undo = zweischueler::laufen(d, false, true).join(QStringLiteral(" | "));
        QVERIFY2(!undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
        for (const QString& login : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            QVERIFY2(inGruppe(login, QStringLiteral("Klasse5a")), qPrintable(undo));
            QVERIFY2(!inGruppe(login, QStringLiteral("Klasse6a")), qPrintable(undo));
        }
    }

    // A school changes a setting between a run and the run made again that
    // finishes it: a container for its class groups (the rerun moves the new
    // group there), or the class-group prefix of the windows (the rerun
    // follows the groups the last run's line names). The rerun finishes s01
    // and the undo of both gives back every membership.
    void einstellungGeaendert_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<bool>("praefix");
        for (const bool a : {true, false}) {
            const char* l = a ? "Abgleich" : "Versetzung";
            QTest::addRow("%s Container", l) << a << false;
            QTest::addRow("%s Praefix", l) << a << true;
        }
    }
    void einstellungGeaendert()
    {
        QFETCH(bool, abgleich);
        QFETCH(bool, praefix);
        const QString s01 = QStringLiteral("s01");
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        const QList<PlanEintrag> plan = gelaufen(d, abgleich);
        mitgliedSetzen(AdsBinden(GruppeGenau(QStringLiteral("Klasse5a"))).DistinguishedName(), s01, true);
        if (praefix) {
            Form<frmAbgleichSchritt03>().opt_lg->setChecked(true);
            Form<frmVersetzungSchritt02>().opt_lg->setChecked(true);
        } else {
            Modul.Konfiguration[140] = LdapPfad(ouAnlegen(domaene(), QStringLiteral("Gruppen")));
        }
        PlanEintraegeSetzen(plan);
        Modul.PlanAnzahl = qint16(plan.size());
        const QString t = zweischueler::laufen(d, abgleich, false).join(QStringLiteral(" | "));
        QVERIFY2(!inGruppe(s01, QStringLiteral("Klasse5a")), qPrintable(t));
        QVERIFY2(inGruppe(s01, QStringLiteral("Klasse6a")), qPrintable(t));

        const QString undo = zweischueler::laufen(d, abgleich, true).join(QStringLiteral(" | "));
        Modul.Konfiguration[140].clear();
        QVERIFY2(!undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
        for (const QString& login : {s01, QStringLiteral("s02")}) {
            QVERIFY2(inGruppe(login, QStringLiteral("Klasse5a")), qPrintable(undo));
            QVERIFY2(!inGruppe(login, QStringLiteral("Klasse6a")), qPrintable(undo));
        }
    }

    // The last run's file is proven once as a run made again starts: a file
    // put in its place after that proof is not taken for that run's by the
    // steps that follow. The run finishes s01 (put back into its old class
    // group) and continues the last run with the bytes proven, so that the
    // undo gives back both runs.
    void eineDateipruefung_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::newRow("Abgleich") << true;
        QTest::newRow("Versetzung") << false;
    }
    void eineDateipruefung()
    {
        QFETCH(bool, abgleich);
        const QString s01 = QStringLiteral("s01");
        zweischueler::Schule d({}, zweischueler::Aufbau{.ordner = false});
        const QList<PlanEintrag> plan = gelaufen(d, abgleich);
        mitgliedSetzen(AdsBinden(GruppeGenau(QStringLiteral("Klasse5a"))).DistinguishedName(), s01, true);

        auto v = std::make_unique<DateiTauscher>();
        v->pfad = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        v->container = AdsPfadZerlegen(LaufaktenContainer()).dn;
        QVERIFY(!v->container.isEmpty());
        const DateiTauscher* tauscher = v.get();
        AdsBackendSetzen(std::move(v));
        PlanEintraegeSetzen(plan);
        Modul.PlanAnzahl = qint16(plan.size());
        const QString t = zweischueler::laufen(d, abgleich, false).join(QStringLiteral(" | "));
        QVERIFY(tauscher->getauscht);
        AdsBackendSetzen(nullptr);
        QVERIFY2(!inGruppe(s01, QStringLiteral("Klasse5a")), qPrintable(t));

        const QString undo = zweischueler::laufen(d, abgleich, true).join(QStringLiteral(" | "));
        QVERIFY2(!undo.contains(QStringLiteral("mit Fehlern")), qPrintable(undo));
        for (const QString& login : {s01, QStringLiteral("s02")}) {
            QCOMPARE(AdsBinden(UserADsPath(login)).Parent(),
                     LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
            QVERIFY2(inGruppe(login, QStringLiteral("Klasse5a")), qPrintable(undo));
            QVERIFY2(!inGruppe(login, QStringLiteral("Klasse6a")), qPrintable(undo));
        }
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
    // The comparison or the promotion of the accounts-only school with class
    // groups, finished; the plan as it was before it, for the run made again.
    static QList<PlanEintrag> gelaufen(zweischueler::Schule& d, bool abgleich)
    {
        zweischueler::kontenFensterSetzen(d.s);
        const QList<PlanEintrag> plan = PlanEintraegeAlle();
        zweischueler::laufen(d, abgleich, false);
        return plan;
    }
    static QString pfadVonKonto() { return AdsBinden(UserADsPath(QStringLiteral("anna"))).ADsPath(); }
};

QTEST_MAIN(TstVersetzungKlassengruppe)
#include "tst_versetzung_klassengruppe.moc"
