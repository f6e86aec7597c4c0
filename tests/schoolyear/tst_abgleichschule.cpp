// A realistic school compared with its next-year file, from the file to the
// plan: the pupils of this year as the directory holds them, the export of
// the next year in Windows-1252 (so Turkish, Polish and Vietnamese letters
// arrive as "?"), with leavers, repeaters, new pupils, namesakes with one
// birth date in parallel classes, an apostrophe and a date with slashes.
// The plan's counts are what the files say.
#include "core/ansi.h"
#include "core/state.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichsdatei.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "support/schulgenerator.h"
#include "support/testsupport.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kKlassen = QStringLiteral("OU=Klassen,DC=schule,DC=local");

// The class of the next year: the leading number one higher.
QString folgeklasse(const QString& klasse)
{
    // Group 1 takes all leading digits as one number and group 2 the rest, so "9b" becomes "10b";
    // a class without a leading digit comes back unchanged.
    static const QRegularExpression stufe(QStringLiteral("^(\\d+)(.*)$"));
    const auto m = stufe.match(klasse);
    return m.hasMatch() ? QString::number(m.captured(1).toInt() + 1) + m.captured(2) : klasse;
}

AbgleichSchueler konto(const QString& n, const QString& v, const QString& g, const QString& klasse,
                       const QString& login)
{
    AbgleichSchueler s;
    s.nachname = n;
    s.vorname = v;
    s.geboren = g;
    s.klasse = klasse;
    s.loginname = login;
    s.ouAlt = QStringLiteral("LDAP://OU=") + klasse + u',' + kKlassen;
    s.adsPath = QStringLiteral("LDAP://CN=") + login + u',' + s.ouAlt.mid(7);
    return s;
}

// Decided by a round trip: a letter the encoding lacks comes back as "?", so "Şahin" returns as
// "?ahin" and differs from the input.
bool ansiTauglich(const QString& text)
{
    return AnsiDekodieren(AnsiKodieren(text)) == text;
}

} // namespace

class TstAbgleichschule : public QObject {
    Q_OBJECT

private slots:
    void naechstesJahr()
    {
        TestProgrammordner ordner;
        const Schulexport schule = SchuleErzeugen(false, 400, 20, 20261213);
        QList<AbgleichSchueler> verzeichnis;
        QStringList datei{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
        QHash<QString, QString> klasseNeu; // login -> planned class
        QSet<QString> wartet;              // logins whose row lost letters
        int austritte = 0;
        for (int i = 0; i < schule.schueler.size(); ++i) {
            const SchulSchueler& p = schule.schueler.at(i);
            // These pupils are left out of directory and file alike, so they touch none of the
            // expected counts.
            if (i == schule.dublette || i == schule.ohneKlasse || i == schule.langerName)
                continue;
            const QString login = QStringLiteral("s%1").arg(i);
            verzeichnis << konto(p.nachname, p.vorname, p.geboren, p.klasse, login);
            // Leavers (i = 5, 28, 51 and so on) have an account but no file row. The continue also
            // keeps them out of wartet, because a name that never reaches the file cannot lose
            // letters there.
            if (i % 23 == 5) {
                klasseNeu.insert(login, QStringLiteral("AUS"));
                ++austritte;
                continue;
            }
            // Repeaters (i = 7, 38, 69 and so on) appear in the file with the class they already
            // have.
            const QString klasse = i % 31 == 7 ? p.klasse : folgeklasse(p.klasse);
            // replace() changes its string in place, so it works on a copy of the date; the
            // directory keeps the dots, and the match has to bridge the two spellings.
            const QString geboren = i % 17 == 3 ? QString(p.geboren).replace(u'.', u'/') : p.geboren;
            datei << p.nachname + u';' + p.vorname + u';' + klasse + u';' + geboren;
            klasseNeu.insert(login, klasse);
            if (!ansiTauglich(p.nachname) || !ansiTauglich(p.vorname))
                wartet.insert(login);
        }
        // Namesakes with one birth date in parallel classes, the file's rows crosswise.
        verzeichnis << konto("Zimmermann", "Paul", "25.10.2013", "8a", "zimmermann.paul")
                    << konto("Zimmermann", "Paul", "25.10.2013", "8e", "zimmermann.paul1");
        // The 9e row comes first although the 8a account does, so pairing by order alone would
        // swap the two classes. Only the letter after the number tells the namesakes apart.
        datei << QStringLiteral("Zimmermann;Paul;9e;25.10.2013") << QStringLiteral("Zimmermann;Paul;9a;25.10.2013");
        klasseNeu.insert("zimmermann.paul", "9a");
        klasseNeu.insert("zimmermann.paul1", "9e");
        // New pupils: an apostrophe, a name the file cannot hold, plain ones.
        const QStringList neue = {QStringLiteral("D'Angelo;Ida;5a;02.03.2016"),
                                  QStringLiteral("Şahin;Ela;5b;04.05.2016"),
                                  QStringLiteral("Neuhaus;Tom;5c;06.07.2016"),
                                  QStringLiteral("Neuhaus;Lea;5d;08.09.2016")};
        datei << neue;

        const QString pfad = ordner.datei(QStringLiteral("Import/naechstes_jahr.csv"));
        ordner.schreiben(QStringLiteral("Import/naechstes_jahr.csv"),
                         AnsiKodieren(datei.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        const AbgleichdateiArt art = AbgleichdateiUntersuchen(pfad);
        QVERIFY(!art.utf8);
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(";");
        o.feldnamen = true;
        const AbgleichLesung lesung = AbgleichdateiLesen(pfad, o, 4);
        QCOMPARE(lesung.fehler, QStringList());
        QCOMPARE(lesung.datensaetze.size(), datei.size() - 1);
        // The planner's file side comes from AbgleichDateiLesen(), which is given no path, so the
        // table has to be filled before the plan is made.
        AbgleichTabelleSchreiben(lesung.datensaetze, {1, 2, 3, 4});

        AbgleichPlanEinstellungen e;
        e.ouAlt = QStringLiteral("LDAP://") + kKlassen;
        e.ouNeu = QStringLiteral("LDAP://OU=Klassen2027,DC=schule,DC=local");
        e.home = QStringLiteral("\\\\DC01\\Homes\\");
        e.profil = QStringLiteral("\\\\DC01\\Profile\\");
        e.schema = 2;
        e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
        const AbgleichPlan plan = AbgleichPlanen(verzeichnis, AbgleichDateiLesen(), e);

        // Without at least one name that lost letters, the unconfirmed branch in the loop below
        // would go untested.
        QVERIFY(!wartet.isEmpty());
        QCOMPARE(plan.austritte, austritte);
        QCOMPARE(plan.neueintritte, int(neue.size()));
        QCOMPARE(plan.mehrdeutig, 0);
        QCOMPARE(plan.unbestaetigt, int(wartet.size()) + 1); // and the new "?ahin"
        // Leavers keep an entry too, so there is one per account and one per new pupil.
        QCOMPARE(plan.eintraege.size(), verzeichnis.size() + neue.size());
        // The accounts come first in the plan, the new pupils after them in file order. The login
        // in front of each compared value makes a failure name its account.
        for (int k = 0; k < verzeichnis.size(); ++k) {
            const PlanEintrag& p = plan.eintraege.at(k);
            QCOMPARE(p.Loginname + u'=' + p.KlasseNeu, p.Loginname + u'=' + klasseNeu.value(p.Loginname));
            const bool soll = wartet.contains(p.Loginname);
            QCOMPARE(p.Loginname + u'=' + p.Status,
                     p.Loginname + u'=' + (soll ? AbgleichStatusUnbestaetigt : QStringLiteral("verplant")));
        }
        const PlanEintrag dangelo = plan.eintraege.at(verzeichnis.size());
        QCOMPARE(dangelo.Nachname, QStringLiteral("D'Angelo"));
        QVERIFY(IstNeueintritt(dangelo) && AbgleichBestaetigt(dangelo));
        const PlanEintrag sahin = plan.eintraege.at(verzeichnis.size() + 1);
        QCOMPARE(sahin.Nachname, QStringLiteral("?ahin"));
        // The expected login is surname, dot, first name, with the "?" dropped; the surname itself
        // keeps it.
        QCOMPARE(sahin.Loginname, QStringLiteral("ahin.Ela"));
        QVERIFY(IstNeueintritt(sahin) && !AbgleichBestaetigt(sahin));
    }
};

QTEST_MAIN(TstAbgleichschule)
#include "tst_abgleichschule.moc"
