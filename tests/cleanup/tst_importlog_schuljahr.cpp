// The school year's acceptance carried on to the deletion by import log: an
// import run makes the pupils of 5a and 5b below the school's root, each with
// a home behind its own hidden share and a profile with .V2 in its class
// folder; the promotion moves them into 6a and 6b below the same root with
// their folders and shares; then the deletion by that import's log deletes
// the promoted pupils' accounts with their current folders and shares, and
// leaves a pupil of 6a the import did not make with all of hers. Then the
// table of logs a deletion meets: the genuine log (right after the import,
// after a promotion, after a class OU was renamed, copied to another folder,
// opened where its account file is not) deletes exactly the import's
// accounts with their current folders and shares; an edited or swapped log
// deletes nothing and says why; a second deletion by the same log finishes
// only what the first left. With the class OUs right below the domain,
// pupils moved by hand into the teachers' OU after the promotion stay, also
// when the promotion's undo file is edited to name that OU.
#include "../schoolyear/hlp_versetzungslauf.h"
#include "hlp_importakte.h"

#include "app/dateilisten.h"
#include "cleanup/frmLoeschenImportlog.h"
#include "core/importlogcontainer.h"
#include "directory/suche.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/import.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/versetzungsplan.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace lauf;

namespace {

const QString kHomes = QStringLiteral("D:\\Schule\\Homes\\");
const QString kProfile = QStringLiteral("D:\\Schule\\Profile\\");

} // namespace

class TstImportlogSchuljahr : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QString m_wurzel;

    bool da(const QString& ordner) { return m_d->fs->ordnerExistiert(ordner, kServer); }
    bool freigabeDa(const QString& name) { return m_d->fs->freigabe(kServer, name).has_value(); }

    // The import run as the administrator sets it up: accounts in their
    // class OU, homes below the class folder behind "<login>$", profiles with
    // .V2; every question answered, errors ignored.
    void importieren(const QList<QStringList>& schueler)
    {
        frmImport& s = Form<frmImport>();
        s.txtContainer->setText(LdapPfad(m_wurzel));
        s.txtLogfile->setText(QStringLiteral("Import.log"));
        s.chkCreateHome->setChecked(true);
        s.txtHome->setText(vers::Homes);
        s.optHiddenShare->setChecked(true);
        s.chkCreateProfile->setChecked(true);
        s.chkGemeinsamesProfil->setChecked(false);
        s.txtProfil->setText(vers::Profile);
        for (QCheckBox* k : {s.chkXP, s.chkV4, s.chkV5, s.chkV6})
            k->setChecked(false);
        s.chkV2->setChecked(true);
        s.chkDiskquota->setChecked(false);
        s.chkPasswort->setChecked(true);
        s.optFest->setChecked(true);
        s.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
        s.chkAdmin->setChecked(false);
        s.chkAdmins->setChecked(false);
        s.lstZugriffGruppen->clear();
        s.optFull_User->setChecked(true);
        s.optNoUserLimit->setChecked(true);
        frmImportUserText& t = Form<frmImportUserText>();
        for (QCheckBox* k :
             {t.chkLeerzeichen, t.chkSonderzeichen, t.chkUmlaute, t.chk20Zeichen, t.chkTerminalserveraktiv})
            k->setChecked(false);
        t.optLaufendeNummer->setChecked(true);
        Modul.HomesStrukturieren = true;

        // Columns: login, surname, first name, class, birth date, OU.
        auto& m = Modul;
        BenutzerimportFelderSetzen();
        m.Feldzuordnungen[1].Spalte = 1;
        m.Feldzuordnungen[3].Spalte = 2;
        m.Feldzuordnungen[4].Spalte = 3;
        m.Feldzuordnungen[6].Spalte = 4;
        m.Feldzuordnungen[5].Spalte = 5;
        m.Feldzuordnungen[7].Spalte = 6;
        m.KonfigurationGeladen = true;
        m.ImportDaten.clear();
        t.Grid1->clear();
        t.Grid1->setColumnCount(7);
        t.Grid1->setRowCount(int(schueler.size()) + 1);
        for (int i = 0; i < schueler.size(); ++i) {
            const QString login = schueler.at(i).at(0), klasse = schueler.at(i).at(1);
            ImportDatenzeile z;
            z.Felder = {login,
                        QStringLiteral("N") + login,
                        QStringLiteral("V") + login,
                        klasse,
                        QStringLiteral("01.02.2014"),
                        LdapPfad(QStringLiteral("OU=") + klasse + u',' + m_wurzel)};
            m.ImportDaten << z;
            auto* h = new QTableWidgetItem;
            h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            h->setCheckState(Qt::Checked);
            t.Grid1->setItem(i + 1, 0, h);
        }
        m.UserAuswahlAnzahl = int(schueler.size());
        m.Importdatei = m_d->ordner.datei(QStringLiteral("Import/schueler.txt"));
        m_d->meldungen.antworten = {MB::AntwortNo,  MB::AntwortYes, MB::AntwortNo,
                                    MB::AntwortYes, MB::AntwortOK,  MB::AntwortNo};
        t.cmdStart->click();
    }

    // The promotion of the imported pupils one class up below the same root,
    // homes and profiles with their .V2 into the new class folder.
    void versetzen(const QList<QStringList>& schueler)
    {
        wurzelnSetzen(m_wurzel, m_wurzel);
        QList<PlanEintrag> plan;
        for (const QStringList& p : schueler) {
            PlanEintrag e;
            e.Loginname = p.at(0);
            e.Nachname = QStringLiteral("N") + p.at(0);
            e.Vorname = QStringLiteral("V") + p.at(0);
            e.KlasseAlt = p.at(1);
            e.KlasseNeu = p.at(2);
            e.ADsPath = UserADsPath(p.at(0));
            e.OUAlt = LdapPfad(QStringLiteral("OU=") + p.at(1) + u',' + m_wurzel);
            e.OUNeu = LdapPfad(QStringLiteral("OU=") + p.at(2) + u',' + m_wurzel);
            e.Status = PlanVerplant;
            plan << e;
        }
        PlanEintraegeSetzen(plan);
        Modul.NichtVerplantAnzahl = 0;
        frmVersetzungSchritt02& f = homesUndProfile();
        f.chkGruppeKlasse->setChecked(false);
        f.chkDeaktivieren->setChecked(false);
        m_d->meldungen.gezeigt.clear();
        m_d->meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
    }

    // The deletion by the log at `pfad`, every entry marked: its summary.
    QString loeschen(const QString& pfad)
    {
        auto& w = Form<frmLoeschenImportlog>();
        w.listen->ordnerSetzen(QFileInfo(pfad).path());
        w.txtImportdatei->setText(QFileInfo(pfad).fileName());
        w.cmdTesten->click();
        w.chkSizeWarning->setChecked(false);
        m_d->meldungen.gezeigt.clear();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        w.cmdLoeschen->click();
        return m_d->meldungen.texte().value(m_d->meldungen.texte().size() - 1);
    }

    // Whether the account, its home (in any class folder), share and
    // profile are all there (true) or all gone (false).
    void bestand(const QString& login, bool da, const QString& was)
    {
        const QString t = login + u'\n' + was;
        QCOMPARE_EQ(!UserADsPath(login).isEmpty(), da);
        QVERIFY2(freigabeDa(login + u'$') == da, qPrintable(t));
        bool home = false, profil = false;
        for (const char* k : {"5a", "6a", "Lehrer"}) {
            home = home || this->da(kHomes + QLatin1String(k) + u'\\' + login);
            profil = profil || this->da(kProfile + QLatin1String(k) + u'\\' + login + QStringLiteral(".V2"));
        }
        QVERIFY2(home == da, qPrintable(t));
        QVERIFY2(profil == da, qPrintable(t));
    }

private slots:
    void initTestCase()
    {
        fensterEintragen();
        ImportFensterEintragen();
    }

    void cleanup()
    {
        aufraeumen();
        BefehlsumgebungZuruecksetzen();
        m_d.reset();
    }

    void importVersetzungLoeschen()
    {
        m_d = std::make_unique<TestDomaene>();
        vers::dateiserverAnlegen(*m_d);
        uhrSetzen();
        Modul.Konfiguration[26] = vers::Homes;
        Modul.Konfiguration[34] = vers::Profile;
        m_wurzel = ouAnlegen(domaene(), QStringLiteral("Schueler"));
        for (const char* k : {"5a", "5b", "6a", "6b"}) {
            ouAnlegen(m_wurzel, QString::fromLatin1(k));
            for (const QString& b : {kHomes, kProfile})
                ORDNER_DA(m_d->fs->ordnerErstellen(b + QLatin1String(k), kServer));
        }
        // A pupil of 6a the import does not make, her folders in the class folders.
        const QString vera =
            kontoAnlegen(QStringLiteral("OU=6a,") + m_wurzel, QStringLiteral("vera"), {}, false);
        ORDNER_DA(m_d->fs->ordnerErstellen(kHomes + QStringLiteral("6a\\vera"), kServer));
        GELINGT(m_d->fs->dateiSchreiben(kHomes + QStringLiteral("6a\\vera\\arbeit.txt"), "vera", kServer));
        GELINGT(m_d->fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("vera$"), kHomes + QStringLiteral("6a\\vera"), {}, -1, 0}));
        for (const char* v : {"", ".V2"}) {
            ORDNER_DA(
                m_d->fs->ordnerErstellen(kProfile + QStringLiteral("6a\\vera") + QLatin1String(v), kServer));
            GELINGT(m_d->fs->dateiSchreiben(kProfile + QStringLiteral("6a\\vera") + QLatin1String(v) +
                                                QStringLiteral("\\ntuser.dat"),
                                            "v", kServer));
        }
        AdsObjekt v = AdsBinden(LdapPfad(vera));
        v.setHomeDirectory(QStringLiteral("\\\\DC01\\vera$"));
        v.setProfile(vers::Profile + QStringLiteral("6a\\vera"));
        QVERIFY(v.SetInfo());

        const QList<QStringList> schueler = {
            {QStringLiteral("anna"), QStringLiteral("5a"), QStringLiteral("6a")},
            {QStringLiteral("ben"), QStringLiteral("5a"), QStringLiteral("6a")},
            {QStringLiteral("carl"), QStringLiteral("5b"), QStringLiteral("6b")}};
        importieren(schueler);
        for (const QStringList& p : schueler) {
            const QString home = kHomes + p.at(1) + u'\\' + p.at(0);
            QVERIFY2(da(home), qPrintable(home));
            QVERIFY2(freigabeDa(p.at(0) + u'$'), qPrintable(p.at(0)));
            QVERIFY2(da(kProfile + p.at(1) + u'\\' + p.at(0) + QStringLiteral(".V2")), qPrintable(p.at(0)));
            GELINGT(
                m_d->fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), p.at(0).toLatin1(), kServer));
        }
        const QDir logs(m_d->ordner.datei(QStringLiteral("Logs/Import")));
        const QStringList dateien = logs.entryList(QDir::Files);
        QCOMPARE(dateien.size(), 1);

        versetzen(schueler);
        for (const QStringList& p : schueler) {
            const QString home = kHomes + p.at(2) + u'\\' + p.at(0);
            QVERIFY2(m_d->fs->dateiExistiert(home + QStringLiteral("\\arbeit.txt"), kServer),
                     qPrintable(home));
            QVERIFY2(!da(kHomes + p.at(1) + u'\\' + p.at(0)), qPrintable(p.at(0)));
            QCOMPARE(m_d->fs->freigabe(kServer, p.at(0) + u'$').value_or(Freigabe{}).pfad.toLower(),
                     home.toLower());
        }

        // The deletion by the import's log, every entry marked.
        auto& w = Form<frmLoeschenImportlog>();
        w.listen->ordnerSetzen(logs.path());
        w.txtImportdatei->setText(dateien.first());
        w.cmdTesten->click();
        QCOMPARE(w.List1->count(), 3);
        w.chkSizeWarning->setChecked(false);
        m_d->meldungen.gezeigt.clear();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortOK};
        w.cmdLoeschen->click();
        const QString s = m_d->meldungen.texte().last();
        for (const QStringList& p : schueler) {
            const QString& l = p.at(0);
            QVERIFY2(UserADsPath(l).isEmpty(), qPrintable(l + u'\n' + s));
            QVERIFY2(!da(kHomes + p.at(2) + u'\\' + l), qPrintable(l + u'\n' + s));
            QVERIFY2(!freigabeDa(l + u'$'), qPrintable(l + u'\n' + s));
            for (const char* v : {"", ".V2"})
                QVERIFY2(!da(kProfile + p.at(2) + u'\\' + l + QLatin1String(v)), qPrintable(l + u'\n' + s));
        }
        // The others' folders and the class folders stay.
        QVERIFY(!UserADsPath(QStringLiteral("vera")).isEmpty());
        QVERIFY(m_d->fs->dateiExistiert(kHomes + QStringLiteral("6a\\vera\\arbeit.txt"), kServer));
        QVERIFY(freigabeDa(QStringLiteral("vera$")));
        QVERIFY(m_d->fs->dateiExistiert(kProfile + QStringLiteral("6a\\vera.V2\\ntuser.dat"), kServer));
        for (const char* k : {"6a", "6b"})
            QVERIFY(da(kHomes + QLatin1String(k)));
        QVERIFY2(s.startsWith(QStringLiteral("3 Profilverzeichnisse\r\n3 Homeverzeichnisse\r\n")),
                 qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral("\r\n3 Benutzerkonten gelöscht\r\n3 Freigaben gelöscht\r\n")),
                 qPrintable(s));
        QVERIFY2(!s.contains(QStringLiteral("Fehler")) && !s.contains(QStringLiteral("Nicht gelöscht")),
                 qPrintable(s));
    }

    void loeschenNachLog_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("geloescht"); // the import's pupils gone (the others stay in every row)
        QTest::addColumn<QString>("grund");  // what the summary says
        QTest::newRow("echt, gleich nach dem Import") << "echt" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("echt, nach der Versetzung") << "versetzt" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("echt, nach der Versetzung, Klassen direkt unter der Domäne")
            << "versetztDomaene" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("echt, nach der Versetzung von Hand zu den Lehrern, Klassen direkt unter der Domäne")
            << "versetztLehrer" << false << "aus dem Schuljahr dieses Imports verschoben:\r\nanna - ";
        QTest::newRow("echt, Versetzungslog nennt danach die Lehrer, Klassen direkt unter der Domäne")
            << "versetztGefaelscht" << false << "aus dem Schuljahr dieses Imports verschoben:\r\nanna - ";
        QTest::newRow("echt, Klassen-OU umbenannt") << "umbenannt" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("echt, in einen anderen Ordner kopiert")
            << "kopiert" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("echt, auf einem anderen Rechner (ohne Kontendatei)")
            << "andererRechner" << true << "2 Benutzerkonten gelöscht";
        QTest::newRow("Lehrer in Log und beiden Dateien")
            << "lehrer" << false << "Das Logfile wurde nach dem Import verändert";
        QTest::newRow("Schüler eines früheren Imports in Log und Kontendatei")
            << "vera" << false << "Das Logfile wurde nach dem Import verändert";
        QTest::newRow("Lehrer nur in der Kontendatei")
            << "kontendatei" << false << "Die Kontendatei des Logfiles wurde nach dem Import verändert";
        QTest::newRow("Logfile eines anderen Imports") << "anderes" << false << "ist das des Imports";
        QTest::newRow("zweites Löschen nach einem Fehlschlag")
            << "zweites" << true << "Bereits bei einem früheren Löschen nach diesem Logfile gelöscht:\r\nben";
    }
    void loeschenNachLog()
    {
        QFETCH(QString, fall);
        QFETCH(bool, geloescht);
        QFETCH(QString, grund);
        m_d = std::make_unique<TestDomaene>();
        vers::dateiserverAnlegen(*m_d);
        uhrSetzen();
        Modul.Konfiguration[26] = vers::Homes;
        Modul.Konfiguration[34] = vers::Profile;
        const bool unterDomaene =
            fall == u"versetztDomaene" || fall == u"versetztLehrer" || fall == u"versetztGefaelscht";
        m_wurzel = unterDomaene ? domaene() : ouAnlegen(domaene(), QStringLiteral("Schueler"));
        for (const char* k : {"5a", "6a"}) {
            ouAnlegen(m_wurzel, QString::fromLatin1(k));
            for (const QString& b : {kHomes, kProfile})
                ORDNER_DA(m_d->fs->ordnerErstellen(b + QLatin1String(k), kServer));
        }
        // A teacher with marks in the home below the same base, behind her share.
        const QString lehrerOu = ouAnlegen(domaene(), QStringLiteral("Lehrer"));
        kontoAnlegen(lehrerOu, QStringLiteral("lehrer"), {}, false);
        const QString lh = kHomes + QStringLiteral("Lehrer\\lehrer");
        for (const QString& o : {kHomes + QStringLiteral("Lehrer"), lh, kProfile + QStringLiteral("Lehrer"),
                                 kProfile + QStringLiteral("Lehrer\\lehrer.V2")})
            ORDNER_DA(m_d->fs->ordnerErstellen(o, kServer));
        GELINGT(m_d->fs->dateiSchreiben(lh + QStringLiteral("\\Noten.xlsx"), "noten", kServer));
        GELINGT(m_d->fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("lehrer$"), lh, {}, -1, 0}));
        AdsObjekt l = AdsBinden(UserADsPath(QStringLiteral("lehrer")));
        l.setHomeDirectory(QStringLiteral("\\\\DC01\\lehrer$"));
        l.setProfile(vers::Profile + QStringLiteral("Lehrer\\lehrer"));
        QVERIFY(l.SetInfo());

        // An earlier import made vera, this one anna and ben, all in 5a.
        const QDir logs(m_d->ordner.datei(QStringLiteral("Logs/Import")));
        importieren({{QStringLiteral("vera"), QStringLiteral("5a")}});
        const QStringList frueher = logs.entryList(QDir::Files);
        QCOMPARE(frueher.size(), 1);
        const QList<QStringList> schueler = {
            {QStringLiteral("anna"), QStringLiteral("5a"), QStringLiteral("6a")},
            {QStringLiteral("ben"), QStringLiteral("5a"), QStringLiteral("6a")}};
        importieren(schueler);
        QStringList dateien = logs.entryList(QDir::Files);
        dateien.removeAll(frueher.first());
        QCOMPARE(dateien.size(), 1);
        const QString veraLog = logs.filePath(frueher.first());
        QString pfad = logs.filePath(dateien.first());
        const QString kontendatei = ImportlogKontendatei(pfad);
        QVERIFY(QFile::exists(kontendatei));
        for (const QString& p : {QStringLiteral("anna"), QStringLiteral("ben"), QStringLiteral("vera")})
            bestand(p, true, QStringLiteral("nach dem Import"));

        auto anhaengen = [](const QString& datei, const QByteArray& zeile) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::Append));
            f.write(zeile);
        };
        // Written as the planter writes them: owner-only files of the program's user.
        auto eintragen = [&](const QString& login, bool log) {
            if (log)
                anhaengen(pfad, (login + QStringLiteral(";\\\\DC01\\") + login + QStringLiteral("$;") +
                                 vers::Profile + QStringLiteral("Lehrer\\") + login + u';' + login +
                                 QStringLiteral("$\r\n"))
                                    .toLatin1());
            QVERIFY(ImportlogKontoEintragen(pfad, login, importakte::konto(login).sid));
        };
        QString zweiterGrund;
        if (fall == u"versetzt" || fall == u"versetztDomaene") {
            versetzen(schueler);
            bestand(QStringLiteral("anna"), true, QStringLiteral("versetzt"));
        } else if (fall == u"versetztLehrer" || fall == u"versetztGefaelscht") {
            // Promoted, then moved by hand into the teachers' OU; the
            // promotion's undo file then edited to name that OU as where
            // the run moved them.
            versetzen(schueler);
            if (fall == u"versetztGefaelscht") {
                QFile j(VersetzungsLogPfad());
                QVERIFY(j.open(QIODevice::ReadOnly));
                QByteArray b = j.readAll();
                j.close();
                QVERIFY(b.contains("OU=6a,"));
                b.replace("OU=6a,", "OU=Lehrer,");
                QVERIFY(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
                j.write(b);
                j.close();
            }
            for (const QStringList& p : schueler) {
                const QString konto = UserADsPath(p.at(0));
                AdsObjekt l = AdsBinden(LdapPfad(lehrerOu));
                QVERIFY(l.MoveHere(konto, AdsDnErstesRdn(AdsPfadZerlegen(konto).dn)).gueltig());
            }
        } else if (fall == u"umbenannt") {
            AdsObjekt w = AdsBinden(LdapPfad(m_wurzel));
            QVERIFY(w.MoveHere(LdapPfad(QStringLiteral("OU=5a,") + m_wurzel), QStringLiteral("OU=5a Musik"))
                        .gueltig());
            QVERIFY(UserADsPath(QStringLiteral("anna")).contains(QStringLiteral("5a Musik")));
        } else if (fall == u"kopiert" || fall == u"andererRechner") {
            const QString stick = m_d->ordner.datei(QStringLiteral("Stick"));
            QVERIFY(QDir().mkpath(stick));
            QVERIFY(QFile::copy(pfad, stick + u'/' + dateien.first()));
            pfad = stick + u'/' + dateien.first();
            if (fall == u"andererRechner")
                QVERIFY(QFile::remove(kontendatei));
        } else if (fall == u"lehrer") {
            eintragen(QStringLiteral("lehrer"), true);
        } else if (fall == u"vera") {
            eintragen(QStringLiteral("vera"), true);
        } else if (fall == u"kontendatei") {
            eintragen(QStringLiteral("lehrer"), false);
        } else if (fall == u"anderes") {
            // The earlier import's log under this log's name, beside this one's account file.
            QVERIFY(QFile::remove(pfad));
            QVERIFY(QFile::copy(veraLog, pfad));
        } else if (fall == u"zweites") {
            // The first deletion: the directory refuses anna's deletion.
            Fehlereinspeisung::setzen(1);
            const QString erster = loeschen(pfad);
            Fehlereinspeisung::aus();
            bestand(QStringLiteral("anna"), true, erster);
            bestand(QStringLiteral("ben"), false, erster);
            QVERIFY2(erster.contains(QStringLiteral("anna - Konto nicht gelöscht")), qPrintable(erster));
        }

        const QString s = loeschen(pfad);
        QVERIFY2(s.contains(grund), qPrintable(s));
        for (const QStringList& p : schueler)
            bestand(p.at(0), !geloescht, s);
        // Whatever the log says, the others stay with all of theirs.
        bestand(QStringLiteral("vera"), true, s);
        QVERIFY2(!UserADsPath(QStringLiteral("lehrer")).isEmpty(), qPrintable(s));
        QVERIFY2(m_d->fs->dateiExistiert(lh + QStringLiteral("\\Noten.xlsx"), kServer), qPrintable(s));
        QVERIFY2(freigabeDa(QStringLiteral("lehrer$")), qPrintable(s));
        if (!geloescht)
            QVERIFY2(s.contains(ImportlogAuswahlHinweis), qPrintable(s));
    }
};

QTEST_MAIN(TstImportlogSchuljahr)
#include "tst_importlog_schuljahr.moc"
