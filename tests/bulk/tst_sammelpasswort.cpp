// The bulk password and logon-hours windows on the embedded domain:
// generated, fixed and birth-date passwords with their rows, log lines and
// summary, the options, the questions that stop a run, scrambled log lines,
// an unwritable log, the box rules; the logon hours with and without a
// template account.
#include "hlp_passwort.h"

#include "app/appfenster.h"
#include "bulk/bulk.h"
#include "core/passwort.h"
#include "directory/suche.h"
#include "support/testdomaene.h"
#include "directory/musteruser.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace bulktest;

class TstSammelPasswort : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QStringList m_aufraeumen;
    int m_nummer = 0;

    Schule schule()
    {
        const QString basis =
            baumtest::ou(baumtest::domaenenDn(), QStringLiteral("Schule") + QString::number(++m_nummer));
        return Schule(m_d->meldungen, basis, QString::number(m_nummer), m_aufraeumen);
    }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        m_d = std::make_unique<TestDomaene>();
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        Modul.Konfiguration[59] = QStringLiteral("8");
        Modul.Konfiguration[133] = QStringLiteral("#+-");
        Modul.Konfiguration[134] = QString();
        Modul.Konfiguration[132] = QStringLiteral("0");
        Modul.Konfiguration[85] = QString();
        Modul.PasswoerterVerschluesseln = false;
    }
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_d.reset();
    }

    void alpha()
    {
        Schule s = schule();
        passwoerterGeneriert(s, false);
    }
    void fest()
    {
        Schule s = schule();
        festesPasswort(s, QStringLiteral("Sommer#2026"));
    }
    void optionenAus()
    {
        Schule s = schule();
        optionenAlleAus(s);
    }

    // A run stopped after its first user, by the result window's cancel
    // (Yes to both questions) or by closing the window: no further password
    // is set, and the result window shows the row of the one set.
    void angehalten_data()
    {
        QTest::addColumn<bool>("protokollAbbruch");
        QTest::newRow("Abbruch im Protokoll") << true;
        QTest::newRow("Fenster geschlossen") << false;
    }
    void angehalten()
    {
        QFETCH(bool, protokollAbbruch);
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Passwort>(s.drei());
        f.chkPasswort->click();
        s.meldungen.antworten = {MB::AntwortOK};
        f.optFest->click();
        f.txtPasswort->setText(QStringLiteral("Sommer#2026"));
        QPointer<frmProtokoll> p(&Form<frmProtokoll>());
        if (protokollAbbruch)
            p->zeigen();
        s.meldungen.gezeigt.clear();
        s.meldungen.antworten = {};
        QTimer::singleShot(0, &f, [&] {
            s.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes};
            if (protokollAbbruch)
                p->cmdAbbruch->click();
            else
                f.cmdCancel->click();
        });
        f.cmdStart->click();
        QVERIFY(p);
        QVERIFY(p->isVisible());
        const QList<QStringList> z = p->zeilenWerte();
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0].value(0), s.lAnna);
        QCOMPARE(z[0].value(2), QStringLiteral("Sommer#2026"));
        QCOMPARE(passwortlog().size(), 1);
        QCOMPARE(s.meldungen.texte().last(), QStringLiteral("Sammeländerung wirklich abbrechen?"));
    }

    // Loading fills the fields from the configuration; the password
    // controls start disabled; the box rules.
    void steuerelemente()
    {
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Passwort>(s.drei());
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("8"));
        QCOMPARE(f.txtSonderzeichen->text(), QStringLiteral("#+-"));
        QCOMPARE(f.txtRechner->text(), Modul.Domaene);
        QVERIFY(!f.optAlpha->isEnabled() && !f.txtPasswort->isEnabled());
        QVERIFY(f.chkPW_naechstesLogin->isChecked());
        // Must change at the next logon keeps the other two clear.
        f.chkPW_aendern->click();
        f.chkPW_laeuftnieab->click();
        QVERIFY(!f.chkPW_aendern->isChecked() && !f.chkPW_laeuftnieab->isChecked());
        // Never expires ticked first stays beside must change; cannot change
        // ticked first keeps must change clear.
        f.chkPW_naechstesLogin->click();
        f.chkPW_laeuftnieab->click();
        f.chkPW_naechstesLogin->click();
        QVERIFY(f.chkPW_laeuftnieab->isChecked() && f.chkPW_naechstesLogin->isChecked());
        f.chkPW_naechstesLogin->click();
        f.chkPW_aendern->click();
        f.chkPW_naechstesLogin->click();
        QVERIFY(f.chkPW_aendern->isChecked() && !f.chkPW_naechstesLogin->isChecked());
        // Ticking the password box with length 0 offers 8.
        f.txtZeichen->setText(QStringLiteral("0"));
        f.chkPasswort->click();
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("8"));
        QVERIFY(f.optKomplex->isEnabled() && !f.txtPasswort->isEnabled());
    }

    // The questions and checks that end a run before anything changes.
    void abbrueche_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QString>("fest");
        QTest::addColumn<QString>("sonderzeichen");
        QTest::addColumn<QString>("meldung");
        const QString laenge0 =
            QStringLiteral("36|Passwort mit Länge 0|Wollen Sie wirklich ein leeres (Länge = 0) "
                           "Passwort setzen?");
        QTest::newRow("Länge 0") << "Alpha"
                                 << "0"
                                 << ""
                                 << "#" << laenge0;
        QTest::newRow("Länge keine Zahl") << "Komplex"
                                          << "acht"
                                          << ""
                                          << "#" << laenge0;
        QTest::newRow("Länge 0, festes Passwort") << "Fest"
                                                  << "0"
                                                  << "x"
                                                  << "#" << laenge0;
        QTest::newRow("Länge 0, Geburtsdatum") << "Geburtsdatum"
                                               << "0"
                                               << ""
                                               << "#" << laenge0;
        QTest::newRow("leeres festes Passwort")
            << "Fest"
            << "8"
            << "   "
            << "#"
            << "36|Ohne Passwort|Wollen Sie wirklich ein leeres Passwort setzen?";
        QTest::newRow("komplex ohne Sonderzeichen")
            << "Komplex"
            << "8"
            << ""
            << "  "
            << "48|Fehler in Eingabe|Bitte die Sonderzeichen für komplexe Passwörter angeben!";
    }
    void abbrueche()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, laenge);
        QFETCH(QString, fest);
        QFETCH(QString, sonderzeichen);
        QFETCH(QString, meldung);
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Passwort>(s.drei());
        f.chkPasswort->click();
        m_d->meldungen.antworten = {MB::AntwortOK};
        if (quelle == u"Fest") {
            f.optFest->click();
            f.txtPasswort->setText(fest);
        } else if (quelle == u"Geburtsdatum") {
            f.optGeburtsdatum->click();
        } else if (quelle == u"Alpha") {
            f.optAlpha->click();
        }
        m_d->meldungen.gezeigt.clear();
        f.txtZeichen->setText(laenge);
        f.txtSonderzeichen->setText(sonderzeichen);
        f.chkPW_naechstesLogin->click(); // would clear "must change" if the run went on
        m_d->meldungen.antworten = {MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(m_d->meldungen.abholen(), QStringList{meldung});
        QVERIFY(!f.letzterLauf().gelaufen);
        QVERIFY(passwortlog().isEmpty());
        QVERIFY(!Modul.UserAuswahlNeu);
    }

    // The birth date (employeeID) as password; a user without one between
    // two fails with an empty password, the next gets its own.
    void geburtsdatum()
    {
        Schule s = schule();
        for (const auto& [dn, datum] : {std::pair{s.anna, QStringLiteral("12.03.2012")},
                                        std::pair{s.uwe, QStringLiteral("01.09.2011")}}) {
            AdsObjekt o = AdsBinden(LdapPfad(dn));
            o.Put(QStringLiteral("employeeID"), datum);
            QVERIFY(o.SetInfo());
        }
        Modul.PasswoerterVerschluesseln = true;
        auto& f = oeffnen<frmSammel_Passwort>(s.drei());
        f.chkPasswort->click();
        f.optGeburtsdatum->click();
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK};
        f.cmdStart->click();
        const QStringList m = m_d->meldungen.abholen();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0], QStringLiteral("64|Sammeländerung|Passwort und -optionen für 3 User neu gesetzt!\r\n"
                                      "1 Fehler aufgetreten"));
        QVERIFY2(m[1].startsWith(QStringLiteral("16|Fehlerbeschreibung:|") + s.lCarla), qPrintable(m[1]));
        QVERIFY(!m[1].contains(QStringLiteral("12.03.2012")));
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 3);
        QCOMPARE(z[0][2], QStringLiteral("12.03.2012"));
        QCOMPARE(z[0][5], QStringLiteral("12.03.2012"));
        QCOMPARE(z[1][2], QString());
        QVERIFY(z[1][6] != u"o.k.");
        QCOMPARE(z[2][2], QStringLiteral("01.09.2011"));
        const QList<PasswortlogEintrag> log = passwortlog();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[1].status, QStringLiteral("FEHLER - nicht gesetzt!"));
        QCOMPARE(log[1].passwort, QString());
        QCOMPARE(PasswortEntschluesseln(log[2].passwort, PasswortlogSchluesselAktuell()),
                 QStringLiteral("01.09.2011"));
        QCOMPARE(f.letzterLauf().fehler, 1);
        // The password never reaches the debug log.
        QVERIFY(!DebuglogTexte().join(u'\n').contains(QStringLiteral("01.09.2011")));
    }

    // A user deleted after choosing, between two: its failure row and line
    // (scrambled like the others), the neighbours set once.
    void geloeschterUser()
    {
        Schule s = schule();
        Modul.PasswoerterVerschluesseln = true;
        auto& f = oeffnen<frmSammel_Passwort>({s.lAnna, s.lCarla, s.lBen});
        QVERIFY(AdsBinden(LdapPfad(s.carla)).DeleteObject());
        AdsFehlerLoeschen();
        f.chkPasswort->click();
        f.optFest->click();
        f.txtPasswort->setText(QStringLiteral("Herbst#2026"));
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK, MB::AntwortOK};
        m_d->meldungen.gezeigt.clear();
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().fehler, 1);
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 3);
        QCOMPARE(z[0][6], QStringLiteral("o.k."));
        QVERIFY(z[1][6] != u"o.k.");
        QCOMPARE(z[2][6], QStringLiteral("o.k."));
        const QList<PasswortlogEintrag> log = passwortlog();
        QCOMPARE(log.size(), 3);
        for (const PasswortlogEintrag& e : log)
            QCOMPARE(PasswortEntschluesseln(e.passwort, PasswortlogSchluesselAktuell()),
                     QStringLiteral("Herbst#2026"));
        QCOMPARE(log[1].status, QStringLiteral("FEHLER - nicht gesetzt!"));
        QVERIFY(m_d->meldungen.gezeigt.size() == 2);
        QVERIFY(!m_d->meldungen.gezeigt[1].text.contains(QStringLiteral("Herbst")));
    }

    // The log cannot be written: one message, the passwords are still set.
    void logNichtSchreibbar()
    {
        Schule s = schule();
        // A file where the log's folder belongs.
        QDir(m_d->ordner.datei(QStringLiteral("Logs/Passwort"))).removeRecursively();
        QFile blockiert(m_d->ordner.datei(QStringLiteral("Logs/Passwort")));
        QVERIFY(blockiert.open(QIODevice::WriteOnly));
        blockiert.close();
        auto& f = oeffnen<frmSammel_Passwort>({s.lAnna});
        f.chkPasswort->click();
        f.optAlpha->click();
        m_d->meldungen.antworten = {MB::AntwortOK, MB::AntwortOK};
        f.cmdStart->click();
        const QStringList m = m_d->meldungen.abholen();
        QCOMPARE(m.size(), 2);
        QVERIFY2(
            m[0].startsWith(QStringLiteral("64|Kann Logfile nicht schreiben|Pfad zum Logfile überprüfen!")),
            qPrintable(m[0]));
        QCOMPARE(zeilen().size(), 1);
        QCOMPARE(zeilen()[0][6], QStringLiteral("o.k."));
    }

    void anmeldezeiten_()
    {
        Schule s = schule();
        anmeldezeiten(s);
    }

    // Entry 85 empty: the restriction off, every hour allowed; the run
    // writes 21 bytes of 255, also to a user without stored hours; one
    // failing user of three.
    void ohneMuster()
    {
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Anmeldezeiten>({s.lAnna, s.lCarla, s.lBen});
        QVERIFY(!f.raster->chkLoginzeiten->isChecked());
        QVERIFY(!f.raster->txtMusteruser->isEnabled());
        QVERIFY(!f.raster->Zelle(1, 8)->isEnabled());
        QVERIFY(AdsBinden(LdapPfad(s.carla)).DeleteObject());
        AdsFehlerLoeschen();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(m_d->meldungen.abholen().value(1),
                 QStringLiteral("68|Sammeländerung durchgeführt|") +
                     summe(QStringLiteral("Erlaubte Anmeldezeiten für "), 3, 1));
        QCOMPARE(stunden(s.anna), QByteArray(21, char(0xFF)));
        QCOMPARE(stunden(s.ben), QByteArray(21, char(0xFF)));
    }

    // A template that does not exist: every hour forbidden, no account made
    // while loading; unticking and ticking again creates it. Monday 8 to 9
    // saved into it and read back.
    void fehlenderMuster()
    {
        Modul.Konfiguration[85] = QStringLiteral("Muster7b");
        Schule s = schule();
        auto& f = oeffnen<frmSammel_Anmeldezeiten>({s.lAnna});
        Anmeldezeitenraster& r = *f.raster;
        QVERIFY(r.chkLoginzeiten->isChecked());
        QCOMPARE(r.txtMusteruser->text(), QStringLiteral("Muster7b"));
        QCOMPARE(r.Anmeldezeiten(), QByteArray(21, '\0'));
        QCOMPARE(MusteruserSuchen(QStringLiteral("Muster7b")), UserNichtGefunden);

        // Saving never creates the template.
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        r.cmdMusterSpeichern->click();
        QVERIFY2(m_d->meldungen.abholen().value(1).startsWith(
                     QStringLiteral("0||Fehler beim Speichern der Anmeldezeiten für User: ")),
                 "Fehlermeldung");
        QCOMPARE(MusteruserSuchen(QStringLiteral("Muster7b")), UserNichtGefunden);

        r.chkLoginzeiten->click(); // off
        QCOMPARE(r.Anmeldezeiten(), QByteArray(21, char(0xFF)));
        m_d->meldungen.antworten = {MB::AntwortOK};
        r.chkLoginzeiten->click(); // on: created
        QCOMPARE(m_d->meldungen.abholen(),
                 QStringList{
                     QStringLiteral("64|Musteruser angelegt|Kavrilon hat einen Musteruser Muster7b angelegt, "
                                    "bitte setzen Sie die gewünschten Anmeldezeiten!")});
        QVERIFY(MusteruserSuchen(QStringLiteral("Muster7b")) != UserNichtGefunden);
        QCOMPARE(r.Anmeldezeiten(), QByteArray(21, '\0'));

        r.cmdZeit_MouseUp(AnmeldezeitenKnopfInZelle(1, 8));
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        r.cmdMusterSpeichern->click();
        QVERIFY(m_d->meldungen.abholen().value(1).startsWith(QStringLiteral("0||Erfolgreich Anmeldezeiten")));
        r.AlleSetzen(true);
        m_d->meldungen.antworten = {MB::AntwortYes};
        r.cmdMusterHolen->click();
        QCOMPARE(r.Anmeldezeiten(), montagAcht());

        // Reopened, the window reads the template at loading.
        f.cmdCancel->click();
        auto& neu = Form<frmSammel_Anmeldezeiten>();
        QCOMPARE(neu.raster->Anmeldezeiten(), montagAcht());
    }
};

QTEST_MAIN(TstSammelPasswort)
#include "tst_sammelpasswort.moc"
