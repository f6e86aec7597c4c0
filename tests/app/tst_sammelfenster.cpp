// The frame of the bulk windows with a test window on the embedded domain:
// the take-over of the chooser's selection, the empty run, the run skeleton
// with a failed user among others, refused logins, the summary and the
// window state.
#include "hlp_sammelfenster.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace sammeltest;

class TstSammelfenster : public QObject {
    Q_OBJECT

    static QStringList liste(const SammelFenster& f)
    {
        QStringList aus;
        for (int i = 0; i < f.lstUser->count(); ++i)
            aus << f.lstUser->item(i)->text();
        return aus;
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        eintragen();
    }
    void cleanup() { FensterRegister::alleEntladen(); }

    // Every window activated before a run takes the list handed over, also
    // when UserAuswahlAnzahl or UserAuswahl were used as storage meanwhile;
    // after a run starts the flag is down and the lists stay.
    void uebernahme()
    {
        TestDomaene d;
        uebergeben({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("b")});
        Modul.UserAuswahlAnzahl = 1;
        Modul.UserAuswahl = QStringList{QStringLiteral("fremd")};
        auto& eins = fenster<frmSammel_Test>();
        auto& zwei = fenster<frmSammel_Test2>();
        eins.zeigen();
        eins.Form_Activate();
        zwei.Form_Activate();
        const QStringList erwartet{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("b")};
        QCOMPARE(liste(eins), erwartet);
        QCOMPARE(liste(zwei), erwartet);
        QCOMPARE(eins.lblAnzahl->text(), QStringLiteral("3 User"));
        QCOMPARE(eins.PB1->value(), 0);
        QVERIFY(Modul.UserAuswahlNeu);

        // Not found users fail, the run goes on; the flag goes down.
        d.meldungen.antworten = {MB::AntwortNo};
        eins.cmdStart->click();
        QVERIFY(!Modul.UserAuswahlNeu);
        QCOMPARE(eins.letzterLauf().anzahl, 3);
        QCOMPARE(eins.letzterLauf().fehler, 3);
        uebergeben({QStringLiteral("neu")});
        Modul.UserAuswahlNeu = false;
        zwei.Form_Activate();
        QCOMPARE(liste(zwei), erwartet);

        // An empty hand-over empties the list.
        uebergeben({});
        zwei.Form_Activate();
        QCOMPARE(zwei.lstUser->count(), 0);
        QCOMPARE(zwei.lblAnzahl->text(), QStringLiteral("0 User"));
    }

    // The chooser button notes the window and opens the chooser; "Auswahl
    // übernehmen" hides it and the window, activated again, takes the list.
    void mitDemChooser()
    {
        TestDomaene d;
        const auswahltest::Schule s;
        auto& f = fenster<frmSammel_Test>();
        f.zeigen();
        f.cmdAuswahlAendern->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Test"));
        auto* c = qobject_cast<frmUserAuswahlSammel*>(
            FensterRegister::finden(QStringLiteral("frmUserAuswahlSammel")));
        QVERIFY(c);
        QVERIFY(c->isVisible());
        auswahltest::haken(c->tree1, s.k5a);
        c->cmdGruppeOK->click();
        c->cmdFertig->click();
        QVERIFY(c->isHidden());
        f.Form_Activate();
        QCOMPARE(liste(f), (QStringList{QStringLiteral("Anton"), QStringLiteral("berta")}));
    }

    // An empty list: the message, the chooser, nothing else; the flag stays.
    void leererLauf()
    {
        TestDomaene d;
        const auswahltest::Schule s;
        Modul.UserAuswahlNeu = true;
        auto& f = fenster<frmSammel_Test>();
        f.zeigen();
        f.cmdStart->click();
        QCOMPARE(d.meldungen.abholen(), QStringList{QStringLiteral("0||Keine User in Auswahl!")});
        QVERIFY(FormGeladen(QStringLiteral("frmUserAuswahlSammel")));
        QVERIFY(Modul.UserAuswahlNeu);
        QVERIFY(!f.letzterLauf().gelaufen);
        QCOMPARE(f.geaendert, 0);
    }

    // A user deleted between two others: one error with its log line, the
    // neighbours changed once each; logins with "," or "*" bind nothing.
    void laufMitFehlern()
    {
        TestDomaene d;
        const auswahltest::Schule s;
        DebuglogLeeren();
        uebergeben({QStringLiteral("Anton"), QStringLiteral("Zeno"), QStringLiteral("berta"),
                    QStringLiteral("Anton,berta"), QStringLiteral("Z*")});
        auto& f = fenster<frmSammel_Test>();
        f.zeigen();
        f.Form_Activate();
        QVERIFY(AdsBinden(LdapPfad(s.k5b)).Delete(QStringLiteral("user"), QStringLiteral("CN=Zeno Zander")));
        d.meldungen.antworten = {MB::AntwortNo};
        f.cmdStart->click();

        QCOMPARE(beschreibung(s.anton), QStringLiteral("+"));
        QCOMPARE(beschreibung(s.berta), QStringLiteral("+"));
        QCOMPARE(beschreibung(s.carl), QString());
        QCOMPARE(f.geaendert, 2);
        const SammelErgebnis& e = f.letzterLauf();
        QCOMPARE(e.fehler, 3);
        QCOMPARE(e.user.size(), 5);
        QCOMPARE(e.user[0], qMakePair(QStringLiteral("Anton"), QStringLiteral("OK")));
        QVERIFY(e.user[1].second != u"OK");
        QCOMPARE(e.user[3].second, QStringLiteral("User nicht gefunden"));
        QCOMPARE(e.user[4].second, QStringLiteral("User nicht gefunden"));
        const QStringList log = DebuglogTexte();
        int fehlerzeilen = 0;
        for (const QString& z : log)
            if (z.startsWith(QStringLiteral("Sammeländerung Test: Fehler bei User ")))
                ++fehlerzeilen;
        QCOMPARE(fehlerzeilen, 3);
        QVERIFY2(log.join(u'\n').contains(QStringLiteral("Fehler bei User Zeno - ")),
                 qPrintable(log.join(u'\n')));

        QCOMPARE(d.meldungen.gezeigt.size(), 1);
        QCOMPARE(d.meldungen.gezeigt[0].stil, 68);
        QCOMPARE(d.meldungen.gezeigt[0].titel, QStringLiteral("Sammeländerung durchgeführt"));
        QCOMPARE(d.meldungen.gezeigt[0].text,
                 QStringLiteral("Test für 5 User neu gesetzt!\r\n3 Fehler aufgetreten\r\nSoll ich die "
                                "Sammeländerung schließen?"));
        // No keeps the window with its list; the title shows the last user, counted from 0.
        QVERIFY(FormGeladen(QStringLiteral("frmSammel_Test")));
        QCOMPARE(f.lstUser->count(), 5);
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("4. Z*"));
        QCOMPARE(f.PB1->maximum(), 4);
        QCOMPARE(f.lstUser->currentRow(), 4);

        // A second run on the same list; Yes unloads the window.
        d.meldungen.antworten = {MB::AntwortYes};
        f.cmdStart->click();
        QCOMPARE(beschreibung(s.anton), QStringLiteral("++"));
        QVERIFY(!FormGeladen(QStringLiteral("frmSammel_Test")));
    }

    // Form B: the window state is saved on unloading and read before the own set-up.
    void fensterzustand()
    {
        TestDomaene d;
        QVERIFY(QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms"))));
        {
            auto& f = fenster<frmSammel_Test>();
            QCOMPARE(f.beimEinrichten, QString());
            f.txtWert->setText(QStringLiteral("gemerkt"));
            f.cmdCancel->click();
        }
        QVERIFY(!FormGeladen(QStringLiteral("frmSammel_Test")));
        QVERIFY(QFileInfo::exists(d.ordner.datei(QStringLiteral("Config/Forms/frmSammel_Test.dat"))));
        auto& f = fenster<frmSammel_Test>();
        QCOMPARE(f.beimEinrichten, QStringLiteral("gemerkt"));
        // Form A saves no window state.
        auto& zwei = fenster<frmSammel_Test2>();
        zwei.cmdCancel->click();
        QVERIFY(!QFileInfo::exists(d.ordner.datei(QStringLiteral("Config/Forms/frmSammel_Test2.dat"))));
    }

    // Options of the skeleton: summary without question, numbering from 1,
    // progress maximum of n, no binding.
    void laufoptionen()
    {
        TestDomaene d;
        uebergeben({QStringLiteral("x"), QStringLiteral("y")});
        auto& f = fenster<frmSammel_Test>();
        f.Form_Activate();
        SammelLaufoptionen o;
        o.bindung = SammelLaufoptionen::Bindung::Keine;
        o.maximumZusatz = 0;
        o.wertZusatz = 1;
        o.titelAb = 1;
        o.ende = SammelLaufoptionen::Ende::Zusammenfassung;
        o.auswahlNeuLoeschen = false;
        const SammelErgebnis e = f.sammelLauf(o);
        QCOMPARE(e.fehler, 0);
        QCOMPARE(f.geaendert, 2);
        QCOMPARE(f.PB1->maximum(), 2);
        QCOMPARE(f.PB1->value(), 2);
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("2. y"));
        QVERIFY(Modul.UserAuswahlNeu);
        QCOMPARE(d.meldungen.abholen(),
                 QStringList{QStringLiteral("0||2 User neu gesetzt!\r\n0 Fehler aufgetreten")});
    }
};

QTEST_MAIN(TstSammelfenster)
#include "tst_sammelfenster.moc"
