// Pictures of the promotion wizard for the documentation: the two entry
// pages, the settings step with a school's paths, the statistics, the plan
// details over six classes and the result window of a run over 6a. Runs only
// when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_versetzung_fotos
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "directory/planeintraege.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungAssistent01.h"
#include "schoolyear/frmVersetzungAssistent02.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungslauf.h"
#include "support/bildschirmfoto.h"
#include "support/gelingt.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace lauf;

namespace {

// Surname first, then given name, parted by one space; loginVon and details split on it. There are
// 24 names, and the steps of 5 and 7 used below share no factor with 24, so each walk meets every
// name once before one repeats.
const QStringList kNamen = {
    "Albrecht Jonas", "Arslan Elif",  "Bauer Lina",    "Becker Noah",   "Braun Emma",   "Demir Yusuf",
    "Fischer Mia",    "Frank Paul",   "Hartmann Lea",  "Hoffmann Ben",  "Kaiser Leon",  "Keller Hannah",
    "Krüger Finn",    "Lange Sophie", "Lehmann Emil",  "Meyer Clara",   "Neumann Luis", "Nowak Marie",
    "Peters Anton",   "Richter Ida",  "Schäfer Felix", "Schmitt Greta", "Vogel Lotta",  "Weber Charlotte"};

// Builds given name, dot, surname and number in lower case: "Krüger Finn" with 12 gives
// "finn.krueger12". The number keeps logins apart when a name comes up twice. Only ä and ü are
// spelled out, the two umlauts in kNamen; a name with ö or ß would keep it.
QString loginVon(const QString& name, int n)
{
    const QStringList t = name.split(u' ');
    QString l = (t.at(1) + u'.' + t.at(0)).toLower() + QString::number(n);
    return l.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"));
}

} // namespace

// Each case sets up its own TestDomaene and fills it before it fetches the form to be pictured.
// Forms and the Modul globals live longer than a case, so what a case changes there has to be put
// back.
class TestVersetzungFotos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
        // Showing a file only reports success here, so no viewer opens during a case.
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }
    // Qt Test calls this after every case, when the case's TestDomaene is already gone; the next
    // case then starts without the forms of the last one.
    void cleanup() { FensterRegister::alleEntladen(); }

    void assistent()
    {
        TestDomaene d;
        Aufnehmen(Form<frmVersetzungAssistent01>());
        Aufnehmen(Form<frmVersetzungAssistent02>());
    }

    void einstellungen()
    {
        TestDomaene d;
        vers::dateiserverAnlegen(d);
        // A copy of the school's settings; the changes below count only once
        // konfigurationSchreiben has stored them, which happens before the form is first fetched.
        auto k = vers::schulKonfiguration();
        k[26] = QStringLiteral("\\\\DC01\\Schule\\Homes\\Schueler\\");
        k[34] = QStringLiteral("\\\\DC01\\Schule\\Profile\\Schueler\\");
        // The switches are stored as the words "Wahr" and "Falsch", not as booleans.
        k[27] = QStringLiteral("Wahr");
        k[28] = QStringLiteral("Falsch");
        k[30] = QStringLiteral("Wahr");
        k[31] = QStringLiteral("Falsch");
        // Three entries parted by commas, each a name and a right with a single backslash between
        // them.
        k[48] = QStringLiteral("Lehrer\\Full,Schulleitung\\Read,Klassenlehrer\\Write");
        vers::konfigurationSchreiben(d, k);
        frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
        // click() rather than setChecked(), because only a click also emits clicked() and so runs
        // what is connected to it.
        f.optRechteNeu->click();
        Aufnehmen(f);
        // The access list shows its entries whole.
        QCOMPARE(AbgeschnitteneListeneintraege(f), QStringList());
    }

    // A school year with four classes: most pupils move on, a few leave or
    // repeat the year, one is not planned yet.
    void versetzungInfo()
    {
        TestDomaene d;
        const QString dom = AdsSystemInformation().DomainDN;
        const QString quelle = QStringLiteral("OU=Schueler 2024-25,") + dom;
        const QString ziel = QStringLiteral("OU=Schueler 2025-26,") + dom;
        ObjektAnlegen(dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler 2024-25"));
        ObjektAnlegen(dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler 2025-26"));
        const QStringList klassen{"5a", "5b", "6a", "6b"};
        const QStringList namen{"Ahmet Yilmaz",   "Anna Becker",  "Ben Schulz",    "Clara Wagner",
                                "David Hoffmann", "Emma Schäfer", "Finn Koch",     "Hannah Richter",
                                "Jonas Klein",    "Lea Wolf",     "Leon Schröder", "Marie Neumann"};
        // Runs on over all four classes, 0 to 23, so it fixes both the login and the special
        // cases: 0 to 5 are in 5a, 6 to 11 in 5b, 12 to 17 in 6a and 18 to 23 in 6b.
        int nr = 0;
        QList<QPair<QString, QString>> plan;
        for (const QString& k : klassen) {
            ObjektAnlegen(quelle, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + k);
            for (int i = 0; i < 6; ++i) {
                // Twelve names for 24 pupils, so each is used twice; the login in the CN tells the
                // two apart.
                const QString name = namen.at(nr % namen.size());
                const QString login = QStringLiteral("s%1").arg(1000 + nr);
                // The class OU has to exist by now, as the account is created below it.
                ObjektAnlegen(QStringLiteral("OU=") + k + u',' + quelle, QStringLiteral("user"),
                              QStringLiteral("CN=") + name + QStringLiteral(" ") + login, login);
                // 5a -> 6a, 6a -> 7a; two leave, two repeat, one is not planned.
                const QString neu = nr == 3 || nr == 17   ? QStringLiteral("AUS")
                                    : nr == 8 || nr == 20 ? k
                                    : nr == 11            ? QString()
                                                          : QString::number(k.left(1).toInt() + 1) + k.mid(1);
                // Plan rows are gathered in the order of the accounts; the loop that fills the
                // plan derives the logins from that order again.
                plan.append({k, neu});
                ++nr;
            }
        }
        // The plan names 5b, 6a, 6b, 7a and 7b as new classes, but the target root gets only 5a
        // and 5b. Of the planned classes only 5b, for the pupil who repeats it, has an OU there.
        for (const QString& k : {QStringLiteral("5a"), QStringLiteral("5b")})
            ObjektAnlegen(ziel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + k);
        int i = 0;
        for (const auto& [alt, neu] : plan) {
            PlanEintrag* e = PlanEintragAn(++i);
            // Plan entries are counted from 1 and logins from s1000, hence 999: the first row has
            // i = 1 and gets s1000, the last has i = 24 and gets s1023.
            e->Loginname = QStringLiteral("s%1").arg(999 + i);
            e->KlasseAlt = alt;
            e->KlasseNeu = neu;
        }
        // The entries were written one by one through pointers, so their number, 24 here, is set
        // by hand.
        Modul.PlanAnzahl = qint16(plan.size());
        Versetzung_Info({QStringLiteral("LDAP://") + quelle, QStringLiteral("LDAP://") + ziel, QString(),
                         QString(), false});
        Aufnehmen(Form<frmVersetzung_Info>());
        FensterRegister::alleEntladen();
        // One root for both years: the long same-root lines and the button
        // stay inside the window.
        Versetzung_Info({QStringLiteral("LDAP://") + quelle, QStringLiteral("LDAP://") + quelle, QString(),
                         QString(), false});
        // The same form is pictured a second time, so this picture gets a name of its own.
        Aufnehmen(Form<frmVersetzung_Info>(), QStringLiteral("frmVersetzung_Info_gleicheWurzel"));
        FensterRegister::alleEntladen();
    }

    // With the larger font of a desktop the window grows with its lines: the
    // same-root lines and the button stay inside it.
    void versetzungInfoGrosseSchrift()
    {
        TestDomaene d;
        const QString dom = AdsSystemInformation().DomainDN;
        const QString quelle = QStringLiteral("OU=Schueler 2024-25,") + dom;
        ObjektAnlegen(dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler 2024-25"));
        // The application font is shared by all cases, so the old one is kept to be put back.
        const QFont vorher = QApplication::font();
        QFont gross = vorher;
        gross.setPointSizeF(vorher.pointSizeF() * 1.3);
        // Set before the form is fetched, so that it is built with the larger font; 10 points
        // become 13.
        QApplication::setFont(gross);
        Modul.PlanAnzahl = 0;
        Versetzung_Info({QStringLiteral("LDAP://") + quelle, QStringLiteral("LDAP://") + quelle, QString(),
                         QString(), false});
        auto& f = Form<frmVersetzung_Info>();
        f.show();
        const bool gezeigt = QTest::qWaitForWindowExposed(&f);
        const QStringList befunde = AbgeschnitteneTexte(f);
        // The findings are copied out first, then form and font are put back, and only then are
        // they checked. A failing QVERIFY leaves the function at once and would otherwise leave
        // the large font to the cases that follow.
        FensterRegister::alleEntladen();
        QApplication::setFont(vorher);
        QVERIFY(gezeigt);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
    }

    // Six classes: promoted pupils, a new pupil, leavers and some not planned.
    void details()
    {
        TestDomaene d;
        QList<PlanEintrag> plan;
        int n = 0;
        for (const char* k : {"5a", "5b", "5c", "6a", "6b", "6c"}) {
            const QString alt = QString::fromLatin1(k);
            // Raises the first digit and keeps the rest: 5a becomes 6a. This holds for one-digit
            // years only.
            const QString neu = QString::number(alt.left(1).toInt() + 1) + alt.mid(1);
            // n is not reset per class: 0 to 3 are in 5a, 20 to 23 in 6c. With 24 pupils and 24
            // names, each name appears once.
            for (int i = 0; i < 4; ++i, ++n) {
                const QStringList name = kNamen.at((n * 5) % kNamen.size()).split(u' ');
                PlanEintrag e;
                e.Nachname = name.at(0);
                e.Vorname = name.at(1);
                e.Loginname = loginVon(kNamen.at((n * 5) % kNamen.size()), n);
                // Pupil 9, the second of 5c, is the new one. Only this field says so; the old
                // paths below are still built from 5c.
                e.KlasseAlt = n == 9 ? QStringLiteral("NEU") : alt;
                // Pupils 3, 10 and 17 leave, 5 and 16 have no plan, and the other 19 move up, the
                // new pupil among them.
                e.KlasseNeu = n % 7 == 3 ? QStringLiteral("AUS") : n % 11 == 5 ? QString() : neu;
                // Follows from KlasseNeu, so it has to come after it. A leaver counts as planned,
                // since AUS is not empty.
                e.Status =
                    e.KlasseNeu.isEmpty() ? QStringLiteral("nicht verplant") : QStringLiteral("verplant");
                e.HomeAlt = QStringLiteral("\\\\DC01\\Homes$\\") + alt + u'\\' + e.Loginname;
                e.HomeNeu = e.KlasseNeu.isEmpty()
                                ? QString()
                                : QStringLiteral("\\\\DC01\\Homes$\\") + e.KlasseNeu + u'\\' + e.Loginname;
                e.ProfilAlt = QStringLiteral("\\\\DC01\\Profile$\\") + alt + u'\\' + e.Loginname;
                e.ProfilNeu = e.KlasseNeu.isEmpty() ? QString()
                                                    : QStringLiteral("\\\\DC01\\Profile$\\") + e.KlasseNeu +
                                                          u'\\' + e.Loginname;
                // These paths are only text for the plan; this case creates no accounts for them
                // in the directory.
                e.ADsPath = QStringLiteral("LDAP://CN=") + e.Vorname + u' ' + e.Nachname +
                            QStringLiteral(",OU=") + alt +
                            QStringLiteral(",OU=Schueler 2024-25,DC=schule,DC=local");
                e.OUAlt = QStringLiteral("LDAP://OU=") + alt +
                          QStringLiteral(",OU=Schueler 2024-25,DC=schule,DC=local");
                e.OUNeu = e.KlasseNeu.isEmpty()
                              ? QString()
                              : QStringLiteral("LDAP://OU=") + e.KlasseNeu +
                                    QStringLiteral(",OU=Schueler 2025-26,DC=schule,DC=local");
                e.ProfilArt = e.KlasseNeu.isEmpty() ? QString() : QStringLiteral("Eigenes Profil");
                plan << e;
            }
        }
        PlanEintraegeSetzen(plan);
        frmVersetzung_Details& f = Form<frmVersetzung_Details>();
        f.resize(1200, 620);
        Aufnehmen(f);
    }

    // A run over the 28 pupils of 6a into 7a; two accounts are gone.
    void ergebnis()
    {
        TestDomaene d;
        uhrSetzen();
        QList<Schueler> s;
        // With 28 pupils and 24 names, pupils 24 to 27 bear the names of 0 to 3 again; the index
        // at the end keeps their logins unique.
        for (int i = 0; i < 28; ++i)
            s << Schueler{loginVon(kNamen.at((i * 7) % kNamen.size()), i), "6a", "7a"};
        const Laufschule schule = anlegen(s);
        // Deleted after the school was set up and before the run, so the run meets two planned
        // pupils, 9 and 20, whose accounts are missing.
        for (int i : {9, 20})
            GELINGT(AdsBinden(LdapPfad(schule.klassenAlt["6a"]))
                        .Delete(QStringLiteral("user"), QStringLiteral("CN=") + s.at(i).login));
        // The answers to the run's message boxes have to be in place before it starts.
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        frmProtokollVersetzung& p = Form<frmProtokollVersetzung>();
        p.resize(1100, 620);
        Aufnehmen(p, QStringLiteral("frmProtokollVersetzung"));
        // Both clocks are emptied again so that the time set for this run does not reach a later
        // case.
        LogUhrSetzen({});
        VersetzungsplanUhrSetzen({});
    }

    // Moving a pupil of 6a: the school's classes 5a to 10d below "Schüler", 7a chosen.
    void klassenOuAuswahl()
    {
        TestDomaene d;
        const QString dn = AdsSystemInformation().DomainDN;
        const QString schueler = ouAnlegen(dn, QStringLiteral("Schüler"));
        QString anna, ziel;
        // Six years with four classes each make 24 OUs. On the way the DN of the pupil in 6a and
        // that of OU 7a are kept for the steps below.
        for (int stufe = 5; stufe <= 10; ++stufe)
            for (const char* z : {"a", "b", "c", "d"}) {
                const QString k = QString::number(stufe) + QLatin1String(z);
                const QString ou = ouAnlegen(schueler, k);
                if (k == u"6a")
                    anna = ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=Lea Hartmann"),
                                         QStringLiteral("hartmann.lea"))
                               .DistinguishedName();
                if (k == u"7a")
                    ziel = ou;
            }
        // Modul is global, so this entry is cleared again at the end of the case.
        Modul.Konfiguration[23] = LdapPfad(schueler);
        Modul.Domaene = QStringLiteral("SCHULE");
        d.meldungen.antworten = {MB::AntwortOK};
        // The cast is unchecked: the name given here and the type have to belong together.
        auto* f = static_cast<frmKlassenOU_Auswahl*>(FensterHolen(QStringLiteral("frmKlassenOU_Auswahl")));
        f->oeffnen(LdapPfad(anna), false);
        // Walks the whole tree, whatever the depth, and selects the item as a user would. If no
        // item read "OU=7a", the comparison below would fail before a picture is taken.
        for (QTreeWidgetItemIterator it(f->tree1); *it; ++it)
            if ((*it)->text(0) == u"OU=7a")
                f->tree1->setCurrentItem(*it);
        QCOMPARE(f->txtContainer->text(), LdapPfad(ziel));
        Aufnehmen(*f, QStringLiteral("frmKlassenOU_Auswahl"));
        Modul.Konfiguration[23].clear();
    }
};

// Supplies main() with a QApplication, which the forms need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestVersetzungFotos)
#include "tst_versetzung_fotos.moc"
