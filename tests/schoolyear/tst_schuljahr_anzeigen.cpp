// What the windows show once a promotion, its undo or a class move is done:
// the promotion's progress bar full under "Fertig!", the planning window's
// counts read again after the undo, the main window's current object at the
// moved pupil's new place.
#include "hlp_versetzungslauf.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "directory/suche.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace lauf;

namespace {

const QList<int> kLauf = {MB::AntwortYes, 1, 1, MB::AntwortNo};
const QList<int> kRueckgaengig = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};

} // namespace

class TestSchuljahrAnzeigen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fensterEintragen(); }
    void init() { uhrSetzen(); }
    void cleanup() { aufraeumen(); }

    void fortschrittVoll()
    {
        TestDomaene d;
        anlegen(lauf::dreiKlassen());
        d.meldungen.antworten = kLauf;
        VersetzungAusfuehren();
        frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
        QVERIFY2(p.windowTitle().startsWith(QStringLiteral("Fertig! ")), qPrintable(p.windowTitle()));
        QCOMPARE(p.PB1->value(), p.PB1->maximum());
    }

    // The new class's count of the planning window: as before the run once
    // the undo has put the pupils back.
    void planungNachRueckgaengig()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}, {"ben", "5a", "6a"}, {"cleo", "6a", "6a"}});
        frmVersetzungSchritt01& plan = Form<frmVersetzungSchritt01>();
        planSetzen(s);
        plan.txtOUAlt->setText(LdapPfad(s.alt));
        plan.txtOUNeu->setText(LdapPfad(s.neu));
        plan.ListenAktualisieren();
        const auto klasseWaehlen = [&plan] {
            const QList<QListWidgetItem*> z =
                plan.lstKlasseNeu->findItems(QStringLiteral("6a"), Qt::MatchContains);
            QVERIFY(!z.isEmpty());
            plan.lstKlasseNeu->setCurrentItem(z.first());
            plan.lstKlasseNeu_Click();
        };
        klasseWaehlen();
        const QString vorher = plan.lblAnzahlUserNeu->text();
        d.meldungen.antworten = kLauf;
        VersetzungAusfuehren();
        klasseWaehlen();
        QVERIFY2(plan.lblAnzahlUserNeu->text() != vorher, qPrintable(vorher));
        d.meldungen.abholen();
        d.meldungen.antworten = kRueckgaengig;
        VersetzungRueckgaengig();
        QCOMPARE(plan.lblAnzahlUserNeu->text(), vorher);
    }

    // The class move: the main window's current object follows the account.
    void hauptfensterFolgtKonto()
    {
        TestDomaene d;
        const Laufschule s = anlegen({{"anna", "5a", "6a"}});
        // Accounts only, below the domain.
        Modul.Konfiguration[23].clear();
        for (int n : {24, 33, 100, 101, 102, 103, 104, 139})
            Modul.Konfiguration[n] = QStringLiteral("0");
        const QString ou6a = s.klassenNeu.value(QStringLiteral("6a"));
        frmMain& haupt = Form<frmMain>();
        const QString alt = UserADsPath(QStringLiteral("anna"));
        haupt.txtContainer->setText(alt);
        auto* f = static_cast<frmKlassenOU_Auswahl*>(FensterHolen(QStringLiteral("frmKlassenOU_Auswahl")));
        f->oeffnen(alt, false);
        f->txtContainer->setText(LdapPfad(ou6a));
        f->cmdUebernehmen->click();
        const QString neu = UserADsPath(QStringLiteral("anna"));
        QVERIFY2(neu.contains(ou6a, Qt::CaseInsensitive),
                 qPrintable(neu + QStringLiteral("\n") + d.meldungen.texte().join(u'\n')));
        QCOMPARE(haupt.txtContainer->text(), neu);
    }
};

QTEST_MAIN(TestSchuljahrAnzeigen)
#include "tst_schuljahr_anzeigen.moc"
