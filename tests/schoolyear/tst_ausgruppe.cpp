// The leavers' group "<prefix>AUS" in the comparison and the promotion: a
// leaver joins the school's own group (found where the class groups live),
// and the undo takes back exactly the membership its run added, in the
// group of the GUID it journalled. A pupil who was a member before stays
// one; a group of the same name in another place (another school's OU) is
// refused in the pupil's row and left as it was by run and undo.
#include "hlp_abgleich.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "directory/suche.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;

namespace {

using zweischueler::laufen;

// s01 of 5a planned for 6a, s02 of 5a a leaver into AUS; the class groups
// "Klasse<c>" in the users container, accounts only.
struct Schule : zweischueler::Schule {
    Schule() : zweischueler::Schule({}, {.klasse02 = QStringLiteral("AUS"), .versionen = {}, .ordner = false})
    {
        zweischueler::kontenFensterSetzen(s);
        Form<frmAbgleichSchritt03>().chkDeaktivieren->setChecked(true);
        Form<frmVersetzungSchritt02>().chkDeaktivieren->setChecked(true);
    }
};

// Every text of the rows of `login` in the window's result list.
QString zeileVon(const QTreeWidget* l, const QString& login)
{
    QStringList t;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = l->topLevelItem(i);
        QStringList spalten;
        bool seine = false;
        for (int c = 0; c < l->columnCount(); ++c) {
            spalten << it->text(c);
            seine = seine || it->text(c) == login;
        }
        if (seine)
            t << spalten.join(u'|');
    }
    return t.join(u'\n');
}

// The members of the group at `dn` by their account names.
QStringList mitglieder(const QString& dn)
{
    QStringList m;
    AdsObjekt g = AdsBinden(LdapPfad(dn));
    for (AdsObjekt& x : g.Members())
        m << x.Get(QStringLiteral("sAMAccountName")).toString();
    m.sort();
    return m;
}

bool enthaelt(const QStringList& texte, const QString& teil)
{
    for (const QString& t : texte)
        if (t.contains(teil))
            return true;
    return false;
}

} // namespace

class TstAusgruppe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        aufraeumen();
        Modul.Konfiguration[140].clear();
    }

    // Run and undo with a leaver: the membership the run added goes, one
    // held before stays, a same-named group elsewhere is refused and left
    // alone; the whole state after the undo is the one before the run.
    void ausgruppe_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("fall");
        for (const bool abgleich : {true, false})
            for (const char* fall : {"Austritt", "schon vorher in AUS", "ohne AUS-Gruppe",
                                     "Container der Klassengruppen", "gleichnamige Gruppe anderswo"})
                QTest::addRow("%s: %s", abgleich ? "Abgleich" : "Versetzung", fall)
                    << abgleich << QString::fromUtf8(fall);
    }
    void ausgruppe()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, fall);
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Schule d;
        QString aus = QStringLiteral("CN=KlasseAUS,") + d.s.users;
        if (fall == u"schon vorher in AUS") {
            GELINGT(AdsBinden(LdapPfad(aus)).Add(UserADsPath(QStringLiteral("s02"))));
        } else if (fall == u"ohne AUS-Gruppe") {
            // The run makes the group; its undo deletes it again.
            QVERIFY(AdsBinden(LdapPfad(aus)).DeleteObject());
        } else if (fall == u"Container der Klassengruppen") {
            // The class groups in the container the settings name.
            const QString container = ouAnlegen(domaene(), QStringLiteral("Klassengruppen"));
            Modul.Konfiguration[140] = LdapPfad(container);
            AdsObjekt ziel = AdsBinden(LdapPfad(container));
            for (const char* k : {"5a", "6a", "AUS"})
                QVERIFY(
                    ziel.MoveHere(LdapPfad(QStringLiteral("CN=Klasse") + QLatin1String(k) + u',' + d.s.users))
                        .gueltig());
            aus = QStringLiteral("CN=KlasseAUS,") + container;
        } else if (fall == u"gleichnamige Gruppe anderswo") {
            // The only "KlasseAUS" of the domain lies in another school's
            // OU, with a pupil of that school in it.
            const QString andere = ouAnlegen(domaene(), QStringLiteral("Andere Schule"));
            const QString fremd = userAnlegen(andere, QStringLiteral("f01"));
            AdsObjekt dom = AdsBinden(LdapPfad(andere));
            QVERIFY(dom.MoveHere(LdapPfad(aus)).gueltig());
            aus = QStringLiteral("CN=KlasseAUS,") + andere;
            GELINGT(AdsBinden(LdapPfad(aus)).Add(LdapPfad(fremd)));
        }
        const QStringList mitgliederVorher = fall == u"ohne AUS-Gruppe" ? QStringList() : mitglieder(aus);
        const QStringList vorher = d.stand();

        const QStringList lauf = laufen(d, abgleich, false);
        QVERIFY2(enthaelt(lauf, QStringLiteral("2 User wurden")) || enthaelt(lauf, QStringLiteral("2 von 2")),
                 qPrintable(lauf.join(u'\n')));
        const QTreeWidget* liste =
            abgleich ? AbgleichErgebnisfenster().ListView1 : VersetzungsErgebnisfenster().ListView1;
        const QString zeile = zeileVon(liste, QStringLiteral("s02"));
        const QString gruppe = FindGroup(QStringLiteral("KlasseAUS"));
        if (fall == u"gleichnamige Gruppe anderswo") {
            // Refused with the group's place and the reason; not changed.
            QVERIFY2(zeile.contains(QStringLiteral("KlasseAUS")) && zeile.contains(aus), qPrintable(zeile));
            QCOMPARE(mitglieder(aus), mitgliederVorher);
            QCOMPARE(gruppe, LdapPfad(aus));
        } else {
            QVERIFY2(AdsBinden(gruppe).IsMember(UserADsPath(QStringLiteral("s02"))), qPrintable(zeile));
            // The undo file names the group by its GUID; the membership it
            // added only when the pupil was not in it before.
            QFile f(abgleich ? AbgleichlogPfad() : VersetzungsLogPfad());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromLatin1(f.readAll());
            const QString guid = RueckgaengigGuid(gruppe);
            QVERIFY2(!guid.isEmpty() && text.contains(guid), qPrintable(text));
            if (!abgleich)
                QVERIFY2(text.contains(Journalwert::GruppeNeuGuid + u'=' + guid), qPrintable(text));
        }

        const QStringList undo = laufen(d, abgleich, true);
        QVERIFY2(enthaelt(undo, QStringLiteral("2 User wurden rückversetzt")), qPrintable(undo.join(u'\n')));
        if (fall != u"ohne AUS-Gruppe")
            QCOMPARE(mitglieder(aus), mitgliederVorher);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }
};

QTEST_MAIN(TstAusgruppe)
#include "tst_ausgruppe.moc"
