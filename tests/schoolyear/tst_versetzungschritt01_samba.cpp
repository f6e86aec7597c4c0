// The planning window on the Samba domain controller of the test script: the
// plan built from a small school in an OU of the test's own, the users already
// in a target class, a class OU whose name needs escapes created and a class
// deleted with its content.
#include "hlp_versetzungsschule.h"

#include "support/sambatest.h"

#include "app/appfenster.h"
#include "directory/planeintraege.h"
#include "schoolyear/schoolyear.h"

#include <QLabel>
#include <memory>

using namespace schule;

// Runs one long scenario against a real directory: it builds an old and a new year, reads them
// into the plan through the window, then assigns a pupil, adds classes and deletes one. The steps
// build on each other, as the list counts and the plan in Modul carry over from one to the next.
// m_s holds the fixture, made in init() and released in cleanup(), which Qt Test also calls after
// a failed check.
class TestVersetzungSchritt01Samba : public QObject {
    Q_OBJECT

    std::unique_ptr<SambaTest> m_s;

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    void init() { SAMBA_EINRICHTEN(m_s, .ou = QStringLiteral("versetzung")); }
    void cleanup() { m_s.reset(); }

    void planUndKlassen()
    {
        // Ends each login and the computer's name, since account names must be unique in the whole
        // domain and not just in the test's OU.
        const QString k = m_s->kennung.toLower();
        const QString alt = ou(m_s->ouDn(), QStringLiteral("Alt"));
        const QString neu = ou(m_s->ouDn(), QStringLiteral("Neu"));
        const QString k5a = ou(alt, QStringLiteral("5a"));
        const QString k5b = ou(alt, QStringLiteral("5b"));
        schueler(k5a, QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("ad") + k);
        schueler(k5a, QStringLiteral("Meier (geb. Schulz)"), QStringLiteral("Karla"),
                 QStringLiteral("me") + k);
        schueler(k5b, QStringLiteral("Berg"), QStringLiteral("Ben"), QStringLiteral("be") + k);
        // In the directory's schema a computer is also a user, so a search for users alone would
        // find it. 5a must still count 2 below.
        ObjektAnlegen(k5a, QStringLiteral("computer"), QStringLiteral("CN=PC") + k,
                      QStringLiteral("PC") + k + u'$');
        const QString k6a = ou(neu, QStringLiteral("6a"));
        ou(neu, QStringLiteral("6b"));
        schueler(k6a, QStringLiteral("Vorhanden"), QStringLiteral("Vera"), QStringLiteral("vo") + k);

        frmVersetzungSchritt01& f = fenster();
        f.txtOUAlt->setText(LdapPfad(alt));
        f.txtOUNeu->setText(LdapPfad(neu));
        f.VersetzungNeu();
        QCOMPARE(m_s->meldungen->texte(), QStringList{QStringLiteral("3 Schüler eingelesen!")});
        // The server's order of children is its own: compared sorted.
        QStringList klassen = eintraege(f.lstKlasseAlt);
        klassen.sort();
        QCOMPARE(klassen, (QStringList{"OU=5a (2)", "OU=5b (1)"}));
        klassen = eintraege(f.lstKlasseNeu);
        klassen.sort();
        // 6a shows 0 although Vera is in it: the list does not count users already present, who
        // appear in Anzahl further down.
        QCOMPARE(klassen, (QStringList{"OU=6a (0)", "OU=6b (0)"}));
        QCOMPARE(int(Modul.PlanAnzahl), 3);
        PlanEintrag e;
        // Plan entries count from 1 and their order follows the server, so Anna's is searched for.
        // If she is missing, e stays empty and the next check fails.
        for (int i = 1; i <= 3; ++i)
            if (PlanEintragLesen(i).Loginname == QStringLiteral("ad") + k)
                e = PlanEintragLesen(i);
        QCOMPARE(e.Loginname, QStringLiteral("ad") + k);
        QCOMPARE(e.Vorname, QStringLiteral("Anna"));
        QCOMPARE(e.KlasseAlt, QStringLiteral("5a"));
        QCOMPARE(AdsDnSchluessel(AdsPfadZerlegen(e.OUAlt).dn), AdsDnSchluessel(k5a));
        QCOMPARE(e.HomeAlt, QStringLiteral("\\\\dc01\\homes\\5a\\ad") + k);
        // The new classes also start at 1 and come in either order; with two of them, 6a is at 2
        // if it is not at 1.
        const int i6a = Modul.KlassenOUsNeu[1].Name == QStringLiteral("OU=6a") ? 1 : 2;
        QCOMPARE(Modul.KlassenOUsNeu[size_t(i6a)].Anzahl, 1);

        // The pupil with "(" in the name is assigned; the present user is listed.
        klasseWaehlen(f.lstKlasseAlt, QStringLiteral("5a"));
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        for (int i = 0; i < f.lstSchuelerAlt->count(); ++i)
            f.lstSchuelerAlt->item(i)->setSelected(f.lstSchuelerAlt->item(i)->text().startsWith(u"Meier"));
        f.cmdUebernehmen1->click();
        // Goes over the whole plan, so a pupil assigned without being selected fails here too; an
        // empty KlasseNeu means not assigned.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(PlanEintragLesen(i).KlasseNeu, PlanEintragLesen(i).Loginname == QStringLiteral("me") + k
                                                        ? QStringLiteral("6a")
                                                        : QString());
        QCOMPARE(eintraege(f.lstSchuelerNeu),
                 (QStringList{"Meier (geb. Schulz), Karla (me" + k + ")",
                              "+ Vorhanden, Vera (vo" + k + ") bereits vorhanden!"}));

        // A class OU with a comma, then an existing one refused with the server's text.
        m_s->meldungen->gezeigt.clear();
        eingaben({QStringLiteral("7b, Gruppe"), QStringLiteral("Kurs")});
        f.cmdKlasseNeu->click();
        QVERIFY(m_s->meldungen->gezeigt.isEmpty());
        // A bare comma would end the OU's name inside a DN, so it is escaped here, while the name
        // was entered without the backslash.
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("OU=7b\\, Gruppe,") + neu)).gueltig());
        QCOMPARE(f.lstKlasseNeu->count(), 3);
        eingaben({QStringLiteral("6b"), QStringLiteral("doppelt")});
        f.cmdKlasseNeu->click();
        // One message for the refused 6b; only its start is compared, as the rest is the server's
        // own text.
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        QVERIFY2(m_s->meldungen->gezeigt[0].text.startsWith(
                     QStringLiteral("Die Klasse 6b konnte nicht angelegt werden:")),
                 qPrintable(m_s->meldungen->gezeigt[0].text));

        // Deleting 6a with its user.
        m_s->meldungen->gezeigt.clear();
        // Set before the click, because the question comes up while the click is still being
        // handled.
        m_s->meldungen->antworten = {MB::AntwortYes};
        klasseWaehlen(f.lstKlasseNeu, QStringLiteral("6a"));
        f.cmdKlasseLoeschen->click();
        QCOMPARE(m_s->meldungen->gezeigt.size(), 1);
        // The bind has to fail here, and the error is cleared afterwards so that it does not
        // outlast this check.
        QVERIFY(!AdsBinden(LdapPfad(k6a)).gueltig());
        AdsFehlerLoeschen();
        // 6b and the new class with the comma remain.
        QCOMPARE(f.lstKlasseNeu->count(), 2);
    }
};

QTEST_MAIN(TestVersetzungSchritt01Samba)
#include "tst_versetzungschritt01_samba.moc"
