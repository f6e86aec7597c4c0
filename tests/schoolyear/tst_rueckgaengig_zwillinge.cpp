// What a school legitimately does between a run and its undo, each beside its
// hostile twin. The undo's frame (roots, start) comes from the run's own line
// of its undo file, its roots found by GUID; each line acts on an account
// only while it stands where the run left it. A restart, a planning window
// showing other roots, next year's roots, a renamed school year or class OU,
// an edited description, a telephone number, another time zone, settings
// changed since (class-group prefix, home or profile base, share and rights
// options) or the windows' saved states gone give back the state
// before the run whole (accounts, groups, attributes, folders, files, shares,
// rights), as do nested class OUs and a run cancelled after a pupil, run
// again and undone; a pupil moved by hand since (also into a new OU of the
// class OU's old name) and a foreign group in a group step are refused in
// their rows and left as they are, the rest goes back.
#include "hlp_abgleich.h"
#include "hlp_laufakte.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"
#include "hlp_zweischueler.h"

#include "core/eigenedatei.h"
#include "core/gui/fensterstatus.h"
#include "directory/klassenous.h"
#include "directory/suche.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsplan.h"
#include "support/gelingt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

#include <ctime>

using namespace lauf;
using zweischueler::enthaelt;
using zweischueler::kPlatte;
using zweischueler::laufen;

namespace {

// The two-pupil school with a group of the school that is no class group.
struct Schule : zweischueler::Schule {
    Schule() : zweischueler::Schule({QStringLiteral("Lehrer")}) {}

    // The objects of `was` (a login: its account, folders and share) as they
    // stand; memberships by the group's name (a class group the run moved
    // goes back where it was).
    QStringList standVon(const QString& was) const
    {
        static const QRegularExpression gruppe(QStringLiteral("(CN=[^,|]+),[^|]*"));
        QStringList t;
        for (const auto& [objekt, rest] : schnappschuss::objekte(*fs, kPlatte, kServer))
            if (objekt.contains(was, Qt::CaseInsensitive))
                t << objekt + QString(rest).replace(gruppe, QStringLiteral("\\1"));
        t.sort();
        return t;
    }
};

// The row of `login` in the undo's result window (empty when none).
QString zeileVon(const QString& login)
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->text(l->columnCount() - 1);
    return {};
}

QString ouVon(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Parent();
}

void zeitzone(const char* tz)
{
    qputenv("TZ", tz);
    tzset();
}

// The planning window's saved roots (the promotion) and the comparison's
// target and source steps: what a school may have set after the run.
void wurzelnUeberall(const QString& alt, const QString& neu)
{
    wurzelnSetzen(alt, neu);
    abgleich::schritt03(LdapPfad(alt), LdapPfad(neu), true);
}

// The settings changed in the windows of both runs, as a school may change
// them after a run: a control by name checked or given a text.
void einstellen(const QList<std::pair<const char*, QString>>& werte)
{
    for (QWidget* f : std::initializer_list<QWidget*>{
             &Form<frmAbgleichSchritt03>(), &Form<frmAbgleichSchritt04>(), &Form<frmVersetzungSchritt02>()})
        for (const auto& [name, wert] : werte) {
            if (auto* b = f->findChild<QAbstractButton*>(QLatin1String(name)))
                b->setChecked(true);
            else if (auto* t = f->findChild<QLineEdit*>(QLatin1String(name)))
                t->setText(wert);
            else if (auto* c = f->findChild<QComboBox*>(QLatin1String(name)))
                c->setCurrentText(wert);
        }
}

} // namespace

class TstRueckgaengigZwillinge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        VersetzungBeobachterSetzen({});
        aufraeumen();
        Modul.AbbruchGewuenscht = false;
        zeitzone("UTC");
    }

    // Each legitimate twin gives back the snapshot before the run; each
    // hostile one is refused in its row and leaves its object as it was.
    void zwillinge_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("legitim");
        const QList<std::pair<const char*, bool>> faelle = {
            {"Neustart ohne gespeicherte Planung", true},
            {"Planung vom Vorjahr", true},
            {"Planungsfenster geöffnet", true},
            {"nächstes Schuljahr als Wurzeln", true},
            {"neues Schuljahr umbenannt", true},
            {"Klassen-OU umbenannt", true},
            {"Beschreibung geändert", true},
            {"Telefon geändert", true},
            {"Zeitzone gewechselt", true},
            {"Klassengruppenpräfix geändert", true},
            {"Homebasis geändert", true},
            {"Profilbasis geändert", true},
            {"gespeicherte Fensterzustände gelöscht", true},
            {"Freigabe- und Rechteeinstellungen geändert", true},
            {"verschachtelte Klassen-OUs", true},
            {"abgebrochen, erneut, rückgängig", true},
            {"von Hand verschoben", false},
            {"von Hand in neue OU des alten Namens", false},
            {"fremde Gruppe im Gruppenschritt", false},
        };
        for (const bool abgleich : {true, false})
            for (const auto& [fall, legitim] : faelle) {
                // The promotion journals no group moves of its own in a line.
                if (!abgleich && QByteArray(fall) == "fremde Gruppe im Gruppenschritt")
                    continue;
                // The comparison takes its classes from the source's list.
                if (abgleich && QByteArray(fall) == "verschachtelte Klassen-OUs")
                    continue;
                QTest::addRow("%s: %s", abgleich ? "Abgleich" : "Versetzung", fall)
                    << abgleich << QString::fromUtf8(fall) << legitim;
            }
    }
    void zwillinge()
    {
        QFETCH(bool, abgleich);
        QFETCH(QString, fall);
        QFETCH(bool, legitim);
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        zeitzone("UTC");
        Schule d;
        if (fall == u"verschachtelte Klassen-OUs") {
            // 5a and 6a each below a level OU "Unterstufe" of their school
            // year; the plan names them there.
            for (const auto& [jahr, klassen] :
                 {std::pair{d.s.alt, &d.s.klassenAlt}, std::pair{d.s.neu, &d.s.klassenNeu}}) {
                const QString stufe = ouAnlegen(jahr, QStringLiteral("Unterstufe"));
                for (auto it = klassen->begin(); it != klassen->end(); ++it) {
                    AdsObjekt ziel = AdsBinden(LdapPfad(stufe));
                    QVERIFY(ziel.MoveHere(LdapPfad(it.value())).gueltig());
                    it.value() = AdsDnErstesRdn(it.value()) + u',' + stufe;
                }
            }
            planSetzen(d.s);
            Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
            // The planner's classes: 5a, not the level holding it.
            AdsObjekt jahr = AdsBinden(LdapPfad(d.s.alt));
            QStringList klassen;
            for (AdsObjekt& k : KlassenOUsUnter(jahr))
                klassen << k.DistinguishedName();
            QCOMPARE(klassen, QStringList{d.s.klassenAlt.value(QStringLiteral("5a"))});
        }
        const QStringList vorher = d.stand();
        const QString lehrerVorher = FindGroup(QStringLiteral("Lehrer"));
        if (fall == u"abgebrochen, erneut, rückgängig") {
            // Cancelled (and the question answered yes) after the first pupil.
            if (abgleich)
                AbgleichVerschiebeschrittSetzen(
                    [](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                        AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
                        Modul.AbbruchGewuenscht = true;
                    });
            else
                VersetzungBeobachterSetzen([](Versetzungspunkt p, int) {
                    if (p == Versetzungspunkt::ZeileGeschrieben)
                        Modul.AbbruchGewuenscht = true;
                });
            const QStringList erster = laufen(d, abgleich, false);
            VersetzungBeobachterSetzen({});
            AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
            QVERIFY2(enthaelt(erster, QStringLiteral("abbrechen?")), qPrintable(erster.join(u'\n')));
            QVERIFY2(enthaelt(erster, QStringLiteral("1 von 2 Usern bearbeitet")),
                     qPrintable(erster.join(u'\n')));
            QCOMPARE(ouVon(QStringLiteral("s02")), LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
            // The second run starts in a later second than the first, as it
            // does at a school: each run's note carries its own start.
            const qint64 erste = QDateTime::currentSecsSinceEpoch();
            while (QDateTime::currentSecsSinceEpoch() == erste)
                QTest::qWait(50);
        }
        const QStringList lauf = laufen(d, abgleich, false);
        // Run again, the comparison takes up the pupil not reached (the other
        // one's record says it moved); the promotion finds the first pupil in
        // its class OU and counts it as unchanged.
        if (fall == u"abgebrochen, erneut, rückgängig")
            QVERIFY2(enthaelt(lauf, abgleich ? QStringLiteral("1 User wurden")
                                             : QStringLiteral("2 User wurden versetzt!\r\ndavon 1 versetzt")),
                     qPrintable(lauf.join(u'\n')));
        else
            QVERIFY2(enthaelt(lauf, QStringLiteral("2 User wurden")), qPrintable(lauf.join(u'\n')));
        // The level OU is no class: the run makes no class group for it.
        QVERIFY2(!FindGroup(QStringLiteral("KlasseUnterstufe")).startsWith(QStringLiteral("LDAP://")),
                 qPrintable(FindGroup(QStringLiteral("KlasseUnterstufe"))));

        // Between the run and its undo.
        const QString domaeneDn = domaene();
        QString umbenannt;
        QString ouUmbenannt; // the run's class OU 6a under its new name
        QStringList s01NachHand;
        if (fall == u"Neustart ohne gespeicherte Planung") {
            FensterRegister::alleEntladen();
            QFile::remove(FormularzustandsdateiVon(QStringLiteral("frmVersetzungSchritt01")));
            // The settings the school saved stay.
            abgleich::schritt03(QString(), QString(), true);
            auto& s4 = abnahme::schritt04(vers::Homes, vers::Profile);
            s4.chkCreateHome->setChecked(true);
            frmVersetzungSchritt02& f = homesUndProfile();
            f.chkV6->setChecked(true);
        } else if (fall == u"Planung vom Vorjahr") {
            const QString vorjahr = ouAnlegen(domaeneDn, QStringLiteral("Schuljahr 2023"));
            wurzelnUeberall(vorjahr, d.s.alt);
        } else if (fall == u"Planungsfenster geöffnet") {
            auto& p = Form<frmVersetzungSchritt01>();
            p.txtOUAlt->setText(LdapPfad(domaeneDn));
            p.txtOUNeu->setText(LdapPfad(domaeneDn));
            abgleich::schritt03(LdapPfad(domaeneDn), LdapPfad(domaeneDn), true);
        } else if (fall == u"nächstes Schuljahr als Wurzeln") {
            const QString naechstes = ouAnlegen(domaeneDn, QStringLiteral("Schuljahr 2026"));
            wurzelnUeberall(d.s.neu, naechstes);
        } else if (fall == u"neues Schuljahr umbenannt") {
            AdsObjekt dom = AdsBinden(LdapPfad(domaeneDn));
            QVERIFY(dom.MoveHere(LdapPfad(d.s.neu), QStringLiteral("OU=Schuljahr 2025-26")).gueltig());
            umbenannt = QStringLiteral("OU=Schuljahr 2025-26,") + domaeneDn;
        } else if (fall == u"Klassen-OU umbenannt" || fall == u"von Hand in neue OU des alten Namens") {
            AdsObjekt jahr = AdsBinden(LdapPfad(d.s.neu));
            QVERIFY(jahr.MoveHere(LdapPfad(d.s.klassenNeu.value(QStringLiteral("6a"))),
                                  QStringLiteral("OU=6a-neu"))
                        .gueltig());
            ouUmbenannt = QStringLiteral("OU=6a-neu,") + d.s.neu;
            if (fall == u"von Hand in neue OU des alten Namens") {
                // Another OU carrying the run's name, s01 moved into it by hand.
                const QString zweite = ouAnlegen(d.s.neu, QStringLiteral("6a"));
                AdsObjekt ziel = AdsBinden(LdapPfad(zweite));
                QVERIFY(ziel.MoveHere(UserADsPath(QStringLiteral("s01"))).gueltig());
                s01NachHand = d.standVon(QStringLiteral("s01"));
            }
        } else if (fall == u"Beschreibung geändert") {
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            u.Put(QStringLiteral("description"), QStringLiteral("Klassensprecherin"));
            QVERIFY(u.SetInfo());
        } else if (fall == u"Telefon geändert") {
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            u.Put(QStringLiteral("telephoneNumber"), QStringLiteral("0711 123"));
            QVERIFY(u.SetInfo());
        } else if (fall == u"Zeitzone gewechselt") {
            zeitzone("Europe/Berlin");
        } else if (fall == u"Klassengruppenpräfix geändert") {
            einstellen({{"opt_gg", {}}});
            Modul.Konfiguration[142] = QString();
        } else if (fall == u"Homebasis geändert") {
            einstellen({{"txtHome", QStringLiteral("\\\\DC01\\Schule\\Homes2025\\")}});
        } else if (fall == u"Profilbasis geändert") {
            einstellen({{"txtProfil", QStringLiteral("\\\\DC01\\Schule\\Profile2025\\")}});
        } else if (fall == u"gespeicherte Fensterzustände gelöscht") {
            // A restart on a fresh admin PC: no window has a saved state.
            FensterRegister::alleEntladen();
            QVERIFY(QDir(Modul.Programmpfad + QStringLiteral("Config/Forms")).removeRecursively());
        } else if (fall == u"Freigabe- und Rechteeinstellungen geändert") {
            einstellen({{"optNormalShare", {}},
                        {"optUserLimit", {}},
                        {"cmbUseranzahl", QStringLiteral("5")},
                        {"optRechteNeu", {}},
                        {"optRead_User", {}}});
        } else if (fall == u"von Hand verschoben") {
            const QString ehemalige = ouAnlegen(domaeneDn, QStringLiteral("Ehemalige"));
            AdsObjekt ziel = AdsBinden(LdapPfad(ehemalige));
            QVERIFY(ziel.MoveHere(UserADsPath(QStringLiteral("s01"))).gueltig());
            s01NachHand = d.standVon(QStringLiteral("s01"));
        } else if (fall == u"fremde Gruppe im Gruppenschritt") {
            // A group step naming a group of the school that is no class
            // group, with its real GUID, into the old class OU.
            PlanEintrag e;
            e.Status = AbgleichGruppeVersetzt;
            e.ADsPath = lehrerVorher;
            e.OUAlt = LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a")));
            const QString zeile = AbgleichlogZeile(e, 0, 0, {{AbgleichAltGuid, RueckgaengigGuid(e.ADsPath)}});
            QVERIFY(EigeneTextzeileAnhaengen(AbgleichlogPfad(), zeile).isEmpty());
            // The run's record made to match, as one who could write it
            // would: the line rules alone refuse the group.
            QCOMPARE(akteNachziehen(Laufart::Abgleich, AbgleichlogPfad()), QString());
        }

        const QStringList undo = laufen(d, abgleich, true);

        if (!umbenannt.isEmpty()) {
            // The school's name stays; the snapshot compares the old one.
            AdsObjekt dom = AdsBinden(LdapPfad(domaeneDn));
            QVERIFY(dom.MoveHere(LdapPfad(umbenannt), QStringLiteral("OU=Schuljahr 2025")).gueltig());
        }
        if (fall == u"Klassen-OU umbenannt") {
            // The same for the class OU.
            AdsObjekt jahr = AdsBinden(LdapPfad(d.s.neu));
            QVERIFY(jahr.MoveHere(LdapPfad(ouUmbenannt), QStringLiteral("OU=6a")).gueltig());
        }
        if (fall == u"Beschreibung geändert") {
            // The text typed after the run stays, the row says so.
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            QCOMPARE(u.Get(QStringLiteral("description")).toString(), QStringLiteral("Klassensprecherin"));
            QVERIFY2(zeileVon(QStringLiteral("s01")).contains(RueckgaengigBeschreibungBehalten),
                     qPrintable(zeileVon(QStringLiteral("s01"))));
            u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
            QVERIFY(u.SetInfo());
        }
        for (const char* ou : {"Schuljahr 2023", "Schuljahr 2026"}) {
            AdsObjekt o = AdsBinden(LdapPfad(QStringLiteral("OU=") + QLatin1String(ou) + u',' + domaeneDn));
            if (o.gueltig())
                QVERIFY(AdsBinden(LdapPfad(domaeneDn))
                            .Delete(QStringLiteral("organizationalUnit"),
                                    QStringLiteral("OU=") + QLatin1String(ou)));
            AdsFehlerLoeschen();
        }

        const QStringList nachher = d.stand();
        if (legitim) {
            QVERIFY2(enthaelt(undo, QStringLiteral("2 User wurden rückversetzt")),
                     qPrintable(undo.join(u'\n')));
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
            return;
        }
        if (fall == u"von Hand verschoben" || fall == u"von Hand in neue OU des alten Namens") {
            // The pupil moved by hand stays as it is, with the reason in its
            // row (an OU of the run's name that is not the run's OU is
            // another place); the other pupil goes back from the renamed OU.
            QVERIFY2(
                zeileVon(QStringLiteral("s01")).contains(QStringLiteral("seit dem Lauf verschoben nach")),
                qPrintable(zeileVon(QStringLiteral("s01"))));
            QCOMPARE(d.standVon(QStringLiteral("s01")), s01NachHand);
            // Both counted: the one back, the one refused.
            QVERIFY2(enthaelt(undo, abgleich
                                        ? QStringLiteral("1 User wurden rückversetzt\r\n0 neu angelegte User "
                                                         "wurden wieder gelöscht\r\n0 User wurden "
                                                         "übergangen, da gleiche Klasse\r\n1 User wurden "
                                                         "nicht zurückversetzt (verweigert)\r\n1 User mit "
                                                         "Fehlern!")
                                        : QStringLiteral("2 User wurden rückversetzt!\r\ndavon 1 "
                                                         "zurückversetzt, 1 nicht zurückversetzt "
                                                         "(verweigert)\r\n1 User mit Fehlern!")),
                     qPrintable(undo.join(u'\n')));
            QCOMPARE(ouVon(QStringLiteral("s02")), LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
        } else {
            // The foreign group stays where it is; the pupils go back whole.
            QCOMPARE(FindGroup(QStringLiteral("Lehrer")), lehrerVorher);
            QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
        }
    }

    // A file of the format before the runs named their settings in their
    // own line, undone with rights set anew in today's settings (the
    // comparison's undo sets them only where its run did): the rights are
    // not the run's, so none are set and the row names the reason; the rest
    // goes back.
    void aelteresFormatOhneEinstellungen_data()
    {
        QTest::addColumn<bool>("abgleich");
        QTest::newRow("Abgleich") << true;
        QTest::newRow("Versetzung") << false;
    }
    void aelteresFormatOhneEinstellungen()
    {
        QFETCH(bool, abgleich);
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Schule d;
        const QStringList vorher = d.stand();
        if (abgleich)
            einstellen({{"optRechteNeu", {}}, {"optFull_User", {}}});
        laufen(d, abgleich, false);
        const QString pfad = abgleich ? AbgleichlogPfad() : VersetzungsLogPfad();
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(f.readAll());
        f.close();
        QVERIFY(text.contains(QStringLiteral("einst.")));
        // The run's settings as an older run's line lacks them (the
        // comparison's in one field of values, the promotion's a field each).
        static const QRegularExpression einstellungen(abgleich ? QStringLiteral("einst\\.[^,;\r\n]*,?")
                                                               : QStringLiteral(";\"?einst\\.[^;\r\n]*"));
        text.remove(einstellungen);
        QVERIFY(!text.contains(QStringLiteral("einst.")));
        QVERIFY(EigeneDateiSchreiben(pfad, text.toLatin1()).isEmpty());
        QCOMPARE(akteNachziehen(abgleich ? Laufart::Abgleich : Laufart::Versetzung, pfad), QString());
        einstellen({{"optRechteNeu", {}}, {"optFull_User", {}}});
        laufen(d, abgleich, true);
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")})
            QVERIFY2(zeileVon(l).contains(LaufeinstellungenFehlen), qPrintable(zeileVon(l)));
        // The rights the comparison's run set stay on the folders that went back.
        if (abgleich)
            return;
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(abnahme::unterschied(vorher, nachher)));
    }
};

QTEST_MAIN(TstRueckgaengigZwillinge)
#include "tst_rueckgaengig_zwillinge.moc"
