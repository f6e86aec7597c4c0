// The comparison run with its pupil step on the embedded domain: the cancel
// question answered No and Yes, the directory and the file server lost
// after 3 of 10 pupils, and the run killed in a helper process after the
// 4th pupil, whose undo file then holds pupils 1 to 4 with their steps.
#include "hlp_abgleich.h"
#include "hlp_abgleichkind.h"
#include "hlp_adsausfall.h"
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "directory/suche.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/schoolyear.h"
#include "support/adsgruppensuchen.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace lauf;

namespace {

QString login(int i)
{
    return QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0'));
}

// Ten pupils of 5a planned into 6a, home folders behind their own hidden
// share; the wizard's steps 3 and 4 set for homes and no groups.
struct Lauf : TestDomaene {
    Laufschule s;
    Lauf()
    {
        vers::dateiserverAnlegen(*this);
        QList<Schueler> p;
        for (int i = 1; i <= 10; ++i)
            p << Schueler{login(i), QStringLiteral("5a"), QStringLiteral("6a")};
        s = anlegen(p);
        uhrSetzen();
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Homes\\5a"), kServer));
        for (int i = 1; i <= 10; ++i) {
            const QString ordner = QStringLiteral("D:\\Schule\\Homes\\5a\\") + login(i);
            ORDNER_DA(fs->ordnerErstellen(ordner, kServer));
            GELINGT(fs->freigabeAnlegen(kServer, Freigabe{login(i) + u'$', ordner, {}, -1, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(login(i)));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + login(i) + u'$');
            GELINGT(u.SetInfo());
        }
        abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), false).chkDeaktivieren->setChecked(true);
        auto& s4 = abgleich::schritt04Homes(vers::Homes);
        s4.optDatenAlle->setChecked(true);
        s4.chkCreateProfile->setChecked(false);
        s4.chkGemeinsamesProfil->setChecked(false);
        s4.chkKlassenverzeichnis->setChecked(false);
        s4.optRechteBeibehalten->setChecked(true);
        // Yes to the start, No to the run log, OK to the rest.
        meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
    }
    // The run with the pupil step; `danach` runs after each pupil's step.
    bool starten(const std::function<void(int)>& danach = {})
    {
        int n = 0;
        AbgleichVerschiebeschrittSetzen([&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
            AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
            if (danach)
                danach(++n);
        });
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        return lauf.ausfuehren();
    }
    // The run; its record writes between the first pupil's step and the
    // last one's (-1: the run did not start).
    qint64 schreibvorgaenge()
    {
        qint64 erst = 0, letzt = 0;
        const bool gestartet = starten([&](int n) {
            if (n == 1)
                erst = LaufakteSchreibzahl();
            if (n == 10)
                letzt = LaufakteSchreibzahl();
        });
        return gestartet ? letzt - erst : -1;
    }
    QStringList log() const
    {
        const QStringList z =
            AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/Abgleich/Abgleich_20250801_0745.txt")));
        QStringList t;
        for (const QString& x : z)
            t << x.mid(QStringLiteral("2025_08_01__07:45:12 - ").size());
        return t;
    }
};

// What the last line of `slot` names as begun (announced, maybe made): the
// account's steps, the folder steps' and the home move's intent.
QString begonnen(const QStringList& zeilen, int slot)
{
    QString b;
    for (int i = 1; i < zeilen.size(); ++i)
        if (const QStringList f = zeilen.at(i).split(u';'); f.size() >= 17 && f.at(14).toInt() == slot) {
            const AbgleichAltwerte alt = AbgleichAltwerteAusText(f.at(16));
            b = alt.value(AbgleichAltBegonnen) + QStringLiteral(" | ") +
                alt.value(QStringLiteral("ordner.begonnen")) +
                (alt.contains(QStringLiteral("ordner.umzug.home")) ? QStringLiteral(" | umzug.home") : QString());
        }
    return b;
}

} // namespace

class TestAbgleichVerschiebenLauf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        SchoolyearFensterEintragen();
    }
    void cleanup()
    {
        abgleich::laufAufraeumen();
        AdsBackendSetzen(nullptr);
    }

    // Asked after the first pupil: No goes on with all, Yes leaves the rest untouched.
    void abbruch_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("versetzt");
        QTest::newRow("Nein") << false << 10;
        QTest::newRow("Ja") << true << 1;
    }
    void abbruch()
    {
        QFETCH(bool, ja);
        QFETCH(int, versetzt);
        Lauf d;
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, 1, ja ? MB::AntwortYes : MB::AntwortNo, 1,
                                 MB::AntwortNo,  1};
        QVERIFY(d.starten([](int n) {
            if (n == 1)
                Modul.AbbruchGewuenscht = true;
        }));
        QVERIFY(d.meldungen.texte().contains(QStringLiteral("Wollen Sie den Abgleichsvorgang abbrechen?")));
        int imZiel = 0;
        for (int i = 1; i <= 10; ++i)
            imZiel += UserADsPath(login(i)).contains(QStringLiteral("OU=6a,")) ? 1 : 0;
        QCOMPARE(imZiel, versetzt);
        QCOMPARE(AbgleichErgebnisfenster().ListView1->topLevelItemCount(), versetzt);
        // The pupils after the stop keep their home where it was.
        QCOMPARE(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\5a\\s02"), kServer), ja);
    }

    // Directory and file server lost after 3 of 10 pupils: the run halts at
    // the first pupil after the loss (a failed row), says so in its title,
    // counts the 6 it never tried as not reached, has no success line for
    // them, and the journal holds the 3 that were done.
    void ausfall()
    {
        Lauf d;
        auto* wrapper = new AdsAusfall(true);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(wrapper));
        QVERIFY(d.starten([&](int n) {
            if (n == 3) {
                wrapper->aus = true;
                GELINGT(d.fs->rechnerOnlineSetzen(kServer, false));
            }
        }));
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 4);
        QStringList icons;
        for (int i = 0; i < 4; ++i)
            icons << QString::number(l->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        QCOMPARE(icons.join(QString()), QStringLiteral("3332"));
        const QString titel = AbgleichErgebnisfenster().windowTitle();
        QVERIFY2(titel.startsWith(QStringLiteral("Abgleich angehalten: 4 von 10 Usern bearbeitet")) &&
                     titel.contains(QStringLiteral("6 nicht erreicht")),
                 qPrintable(titel));
        const QStringList log = d.log();
        for (int i = 1; i <= 10; ++i) {
            const bool erfolg =
                log.contains(QStringLiteral("User: ") + login(i) + QStringLiteral(" erfolgreich versetzt!"));
            QVERIFY2(erfolg == (i <= 3), qPrintable(login(i)));
        }
        // The 3rd pupil's outcome waited for the 4th pupil's intent, which
        // the directory no longer took: its line names its steps as begun.
        const QStringList datei = AnsiDateiLesen(AbgleichlogPfad());
        const QMap<int, QString> j = abgleich::journal(datei);
        for (int slot = 1; slot <= 10; ++slot)
            QVERIFY2(j.value(slot).startsWith(QStringLiteral("versetzt,attribute")) == (slot <= 2),
                     qPrintable(QString::number(slot) + u' ' + j.value(slot)));
        QCOMPARE(begonnen(datei, 3), QStringLiteral("versetzt,attribute | freigabe.weg,homepfad | umzug.home"));
    }

    // The run's record per pupil with its home, between the first pupil's
    // step and the last one's: at most two writes, the pupil's intent and
    // its outcome.
    void laufakteJeSchueler()
    {
        Lauf d;
        const qint64 n = d.schreibvorgaenge();
        QVERIFY(n >= 0);
        QVERIFY(AbgleichErgebnisfenster().windowTitle().startsWith(QStringLiteral("Fertig! 10 ")));
        qInfo("Laufeintrag je Schüler: %.2f Schreibvorgänge", double(n) / 9);
        QVERIFY2(n <= 2 * 9, qPrintable(QString::number(n)));
    }

    // A pupil's outcome goes with the next pupil's intent: about one record
    // write per pupil between the first pupil's step and the last one's,
    // and the file written at the end holds every pupil's outcome.
    void laufakteAusgangMitNaechstem()
    {
        Lauf d;
        const qint64 n = d.schreibvorgaenge();
        QVERIFY(n >= 0);
        QVERIFY(AbgleichErgebnisfenster().windowTitle().startsWith(QStringLiteral("Fertig! 10 ")));
        QVERIFY2(n * 5 <= 9 * 6, qPrintable(QString::number(n)));
        const QMap<int, QString> j = abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()));
        for (int slot = 1; slot <= 10; ++slot)
            QCOMPARE(j.value(slot), QStringLiteral("versetzt,attribute,home,freigabe"));
    }

    // The guards read the domain's groups once for the run, not once per pupil.
    void gruppenEinmalJeLauf()
    {
        Lauf d;
        auto* suchen = new AdsGruppensuchen;
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(suchen));
        QVERIFY(d.starten());
        QVERIFY(AbgleichErgebnisfenster().windowTitle().startsWith(QStringLiteral("Fertig! 10 ")));
        QCOMPARE(suchen->anzahl, 1);
    }

    // The helper process of abgebrochenerLauf(): killed after its 4th pupil.
    void kindLauf()
    {
        if (qEnvironmentVariableIsEmpty("KAV_ABGLEICH_KIND"))
            QSKIP("nur als Hilfsprozess von abgebrochenerLauf()");
        Lauf d;
        d.starten(AbgleichKindToetenBei(4));
        QFAIL("nicht abgebrochen");
    }

    void abgebrochenerLauf()
    {
        const AbgleichKind k = AbgleichKindGetoetet(QStringLiteral("KAV_ABGLEICH_KIND"));
        QCOMPARE(k.journal.keys(), (QList<int>{1, 2, 3, 4}));
        for (int slot = 1; slot <= 3; ++slot)
            QCOMPARE(k.journal.value(slot), QStringLiteral("versetzt,attribute,home,freigabe"));
        // The 4th pupil's outcome waited for the next pupil's intent: its
        // line names every step as begun, which its undo takes as maybe made.
        QCOMPARE(begonnen(k.zeilen, 4), QStringLiteral("versetzt,attribute | freigabe.weg,homepfad | umzug.home"));
    }
};

QTEST_MAIN(TestAbgleichVerschiebenLauf)
#include "tst_abgleich_verschieben_lauf.moc"
