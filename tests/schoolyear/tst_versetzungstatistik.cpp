// Statistics window of a planned promotion: the plan's counts, the user and
// OU counts of both roots before and after, the same-root layout, and the
// button that leads on.
#include "core/state.h"
#include "directory/planeintraege.h"
#include "platform/adsi/ads.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "support/testdomaene.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Reads a label through the same window instance that Versetzung_Info fills, so it shows whatever
// the last call left there. findChild returns null for an unknown name and the result is
// dereferenced at once: the name must match the label's object name exactly.
QString text(const char* name)
{
    return Form<frmVersetzung_Info>().findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Source root OU=S2023 with classes 5a (three pupils) and 5b (two), target
// root OU=S2024 with class 6a (one pupil).
struct Schule : TestDomaene {
    QString quelle, ziel;
    Schule()
    {
        const QString dom = AdsSystemInformation().DomainDN;
        quelle = QStringLiteral("OU=S2023,") + dom;
        ziel = QStringLiteral("OU=S2024,") + dom;
        // Parents come before children: the two roots, then the classes below them, then the
        // pupils in the classes.
        ObjektAnlegen(dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=S2023"));
        ObjektAnlegen(dom, QStringLiteral("organizationalUnit"), QStringLiteral("OU=S2024"));
        ObjektAnlegen(quelle, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5a"));
        ObjektAnlegen(quelle, QStringLiteral("organizationalUnit"), QStringLiteral("OU=5b"));
        ObjektAnlegen(ziel, QStringLiteral("organizationalUnit"), QStringLiteral("OU=6a"));
        for (const char* u : {"a1", "a2", "a3"})
            ObjektAnlegen(QStringLiteral("OU=5a,") + quelle, QStringLiteral("user"),
                          QStringLiteral("CN=") + u, u);
        for (const char* u : {"b1", "b2"})
            ObjektAnlegen(QStringLiteral("OU=5b,") + quelle, QStringLiteral("user"),
                          QStringLiteral("CN=") + u, u);
        ObjektAnlegen(QStringLiteral("OU=6a,") + ziel, QStringLiteral("user"), QStringLiteral("CN=c1"),
                      QStringLiteral("c1"));
    }
    // This body runs before the TestDomaene base is destroyed, so the windows are unloaded while
    // the test domain still exists.
    ~Schule() { FensterRegister::alleEntladen(); }
};

// Writes the plan straight into the shared plan entries, one per pair of old and new class. The
// logins p1, p2 and so on match no user created by Schule, so the plan's counts and the
// directory's counts can differ.
void plan(const QList<QPair<QString, QString>>& klassen)
{
    int i = 0;
    for (const auto& [alt, neu] : klassen) {
        // Plan entries are numbered from 1, hence the increment before the access.
        PlanEintrag* e = PlanEintragAn(++i);
        e->Loginname = QStringLiteral("p%1").arg(i);
        e->KlasseAlt = alt;
        e->KlasseNeu = neu;
    }
    // The count is held in 16 bits, so a plan here must stay below 32768 entries; the largest one
    // below has 1235.
    Modul.PlanAnzahl = qint16(klassen.size());
}

} // namespace

// Except for designtexte, each test builds its own Schule, then the plan, then calls
// Versetzung_Info, which reads both; the labels are checked last.
class TestVersetzungStatistik : public QObject {
    Q_OBJECT
private slots:
    void designtexte()
    {
        TestProgrammordner ordner;
        // Versetzung_Info has not been called here, so these are the window's initial texts; some
        // differ from the filled ones, such as the trailing blank after "0 User (Schüler)".
        frmVersetzung_Info& f = Form<frmVersetzung_Info>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Statistische Informationen zur geplanten Versetzung"));
        QCOMPARE(text("lblQuell"), QStringLiteral(" QUELL-CONTAINER:"));
        QCOMPARE(text("lblZiel_Usernach"), QStringLiteral("0 User (Schüler) "));
        QCOMPARE(text("lblZiel_Containernach"), QStringLiteral("0 Organisationseinheiten (Klassen)"));
        QCOMPARE(text("lblNichtversetzt"), QStringLiteral("0 nicht versetzt"));
        QCOMPARE(f.cmdBack->text(), QStringLiteral("Weiter zur Detail-Vorschau "));
        // There is no Schule in this test whose destructor would unload the window.
        FensterRegister::alleEntladen();
    }

    void verschiedeneContainer()
    {
        Schule s;
        // One entry or more per kind: two into another class, one leaver (AUS), one staying in 5b,
        // one with no new class. The last, 5b to "Neu", shows up in none of the four plan labels,
        // so they add up to 5 of 6 entries.
        plan({{"5a", "6a"}, {"5a", "6a"}, {"5a", "AUS"}, {"5b", "5b"}, {"5b", ""}, {"5b", "Neu"}});
        Versetzung_Info({LdapPfad(s.quelle), LdapPfad(s.ziel), QString(), QString(), false});

        frmVersetzung_Info& f = Form<frmVersetzung_Info>();
        QVERIFY(f.isVisible());
        QCOMPARE(f.ProgressBar1->maximum(), 6);
        QCOMPARE(f.ProgressBar1->value(), 1);
        QCOMPARE(text("lblQuellcontainer"), LdapPfad(s.quelle));
        QCOMPARE(text("lblZielcontainer"), LdapPfad(s.ziel));
        QCOMPARE(text("lblQuell"), QStringLiteral(" QUELL-CONTAINER:"));
        QCOMPARE(text("lblVersetzungen"), QStringLiteral("2 Versetzungen in neue Klasse"));
        QCOMPARE(text("lblAustritte"), QStringLiteral("1 Austritte (Container 'AUS')"));
        QCOMPARE(text("lblVerbleibende"), QStringLiteral("1 Sitzenbleiber"));
        QCOMPARE(text("lblNichtversetzt"), QStringLiteral("1 Schüler, die nicht verplant wurden"));
        // The unplanned count is also left in the shared state, not just in the label.
        QCOMPARE(Modul.NichtVerplantAnzahl, qint16(1));

        // The source holds 3 + 2 = 5 users. Afterwards it keeps only the 1 unplanned pupil, and
        // the target gets the rest: 1 + (5 - 1) = 5. Leaver and repeater therefore count towards
        // the target too.
        QCOMPARE(text("lblQuell_User"), QStringLiteral("5 User (Schüler)"));
        QCOMPARE(text("lblQuell_Usernach"), QStringLiteral("1 User (Schüler)"));
        QCOMPARE(text("lblZiel_User"), QStringLiteral("1 User (Schüler)"));
        QCOMPARE(text("lblZiel_Usernach"), QStringLiteral("5 User (Schüler)"));
        // The OU counts are the same before and after, as the planned moves do not alter the
        // number of classes.
        for (const char* l : {"lblQuell_Container", "lblQuell_Containernach"})
            QCOMPARE(text(l), QStringLiteral("in 2 OUs (Klassen)"));
        for (const char* l : {"lblZiel_Container", "lblZiel_Containernach"})
            QCOMPARE(text(l), QStringLiteral("in 1 OUs (Klassen)"));
    }

    void gleicherContainer()
    {
        Schule s;
        plan({{"5a", "6a"}, {"5b", ""}});
        Versetzung_Info({LdapPfad(s.quelle), LdapPfad(s.quelle), QString(), QString(), false});
        QCOMPARE(
            text("lblZiel"),
            QStringLiteral(" ZIELCONTAINER: .................................... = gleich Quellcontainer!"));
        QCOMPARE(
            text("lblQuell"),
            QStringLiteral(" QUELLCONTAINER: ................................... = gleich Zielcontainer!"));
        // With one root for both sides, nothing is shifted between them: all four labels show the
        // 5 users, although one entry is unplanned.
        for (const char* l : {"lblQuell_User", "lblQuell_Usernach", "lblZiel_User", "lblZiel_Usernach"})
            QCOMPARE(text(l), QStringLiteral("5 User (Schüler)"));
        for (const char* l :
             {"lblQuell_Container", "lblQuell_Containernach", "lblZiel_Container", "lblZiel_Containernach"})
            QCOMPARE(text(l), QStringLiteral("in 2 OUs (Klassen)"));
    }

    void tausendertrennung()
    {
        Schule s;
        QList<QPair<QString, QString>> k;
        // 1234 unplanned entries plus one real move, far more than the five users in the
        // directory.
        for (int i = 0; i < 1234; ++i)
            k.append({QStringLiteral("5a"), QString()});
        k.append({QStringLiteral("5a"), QStringLiteral("6a")});
        plan(k);
        Versetzung_Info({LdapPfad(s.quelle), LdapPfad(s.ziel), QString(), QString(), false});
        // The user count is grouped with a dot, while the plan's own label below shows the same
        // number ungrouped.
        QCOMPARE(text("lblQuell_Usernach"), QStringLiteral("1.234 User (Schüler)"));
        QCOMPARE(text("lblNichtversetzt"), QStringLiteral("1234 Schüler, die nicht verplant wurden"));
        // More unplanned entries than the source has users: nobody moves,
        // the target keeps its one user (never a negative count).
        QCOMPARE(text("lblZiel_Usernach"), QStringLiteral("1 User (Schüler)"));
    }

    void pfadeDerEintraege()
    {
        Schule s;
        // Has to be set before Versetzung_Info, which fills the profile fields of the entries.
        Modul.OhneProfil = true;
        plan({{"5a", "6a"}});
        Versetzung_Info({LdapPfad(s.quelle), LdapPfad(s.ziel),
                         QStringLiteral("\\\\srv\\homes\\%Klasse%\\%Loginname%"),
                         QStringLiteral("\\\\srv\\profile"), true});
        const PlanEintrag e = PlanEintragLesen(1);
        // %Klasse% is replaced by the new class, 6a rather than 5a, and %Loginname% by the entry's
        // login.
        QCOMPARE(e.HomeNeu, QStringLiteral("\\\\srv\\homes\\6a\\p1"));
        // The profile path passed above is not used when OhneProfil is set; the entry gets the
        // marker text instead.
        QCOMPARE(e.ProfilNeu, QString());
        QCOMPARE(e.ProfilArt, QStringLiteral("Ohne Profil"));
    }

    void weiter()
    {
        Schule s;
        int gezeigt = 0;
        // Puts a counter in place of the detail view, so the test sees that the button calls it
        // exactly once.
        VersetzungDetailsAnzeigeSetzen([&] { ++gezeigt; });
        plan({{"5a", "6a"}});
        Versetzung_Info({LdapPfad(s.quelle), LdapPfad(s.ziel), QString(), QString(), false});
        frmVersetzung_Info& f = Form<frmVersetzung_Info>();
        QTest::mouseClick(f.cmdBack, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(gezeigt, 1);
        // Hidden, not unloaded: the texts stay.
        QCOMPARE(text("lblVersetzungen"), QStringLiteral("1 Versetzungen in neue Klasse"));
        // The callback holds a reference to the local counter, so it is taken out before that goes
        // out of scope.
        VersetzungDetailsAnzeigeSetzen({});
    }
};

// Supplies the main function with the QApplication that widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVersetzungStatistik)
#include "tst_versetzungstatistik.moc"
