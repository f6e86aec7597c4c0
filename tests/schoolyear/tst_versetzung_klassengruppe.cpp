// The promotion run's class-group step and its undo on the embedded domain:
// the pupil joins the new class group before leaving the old one, so a
// refused join leaves the pupil in the old group; the undo gives back the
// memberships as they were before the run.
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "directory/suche.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "support/adsgruppenverweigerer.h"

#include <QRadioButton>

using namespace lauf;

namespace {

// Whether the account is a member of the group of that account name,
// wherever it lies (the comparison moves class groups into their class OUs).
bool inGruppe(const QString& login, const QString& gruppe)
{
    AdsObjekt g = AdsBinden(GruppeGenau(gruppe));
    return g.gueltig() && g.IsMember(UserADsPath(login));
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

private:
    static QString pfadVonKonto() { return AdsBinden(UserADsPath(QStringLiteral("anna"))).ADsPath(); }
};

QTEST_MAIN(TstVersetzungKlassengruppe)
#include "tst_versetzung_klassengruppe.moc"
