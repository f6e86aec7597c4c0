// The bulk terminal-server window: the removing mode with its question, the
// setting mode with the placeholders, the shared profile, empty patterns, an
// existing folder, a path with a blank, an unknown login and a container name
// that cannot be a folder name, and the five rights read back from the
// folders. Every case runs on the embedded domain and on the Samba domain
// controller of the test script (which refuses userParameters over LDAP:
// there the write fails and is logged, the folders are still made).
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/fensterarten.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Terminalserver.h"
#include "directory/suche.h"
#include "directory/terminalserver.h"
#include "support/testteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace sammelumgebung;

namespace {

const QString Fertig =
    QStringLiteral("68|Sammeländerung durchgeführt|Fertig!\r\nSoll ich die Sammeländerung schließen?");

} // namespace

class TstSammelTerminalserver : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    QString m_ts;                 // "\\server\TS<mark>"
    QString m_klasse;             // the class OU's name ("7a" marked)
    QString m_anna, m_ben, m_uli; // anna, ben in the class, uli in CN=Users
    QString m_lehrer;             // "Lehrer" of the domain (made when missing)

    frmSammel_Terminalserver& fenster()
    {
        auto& f =
            *static_cast<frmSammel_Terminalserver*>(FensterHolen(QStringLiteral("frmSammel_Terminalserver")));
        f.zeigen();
        return f;
    }
    QStringList laufen(frmSammel_Terminalserver& f, const QStringList& logins, const QList<int>& antworten)
    {
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        m_u->meldungen().antworten = antworten;
        f.cmdStart->click();
        return m_u->meldungen().abholen();
    }
    TerminalserverEinstellungen ts(const QString& login)
    {
        AdsObjekt o = AdsBinden(FindUser(login));
        const QString wert = o.Get(QStringLiteral("userParameters")).toString();
        AdsFehlerLoeschen();
        return TerminalserverWerteLesen(wert);
    }
    QString userParameters(const QString& login)
    {
        AdsObjekt o = AdsBinden(FindUser(login));
        const QString wert = o.Get(QStringLiteral("userParameters")).toString();
        AdsFehlerLoeschen();
        return wert;
    }
    bool da(const QString& unc) { return m_u->fs().ordnerExistiert(unc); }
    std::optional<Recht> recht(const QString& unc, const QString& sid)
    {
        return m_u->fs().rechteLesen(unc).rechtVon(sid);
    }
    // The five rights of a folder made for the login.
    void rechtePruefen(const QString& unc, const QString& login)
    {
        const Sicherheit s = m_u->fs().rechteLesen(unc);
        QCOMPARE(s.rechtVon(m_u->sid(login)), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(s.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(s.rechtVon(m_u->sid(QStringLiteral("Administrator"))),
                 std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(s.rechtVon(m_u->sid(m_lehrer)), std::optional<Recht>(Recht::Aendern));
        QVERIFY(s.geschuetzt);
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("samba") << true;
    }
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        m_u.reset(); // a skipped case leaves its set-up behind
        m_u = std::make_unique<Umgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        Modul.SetaclVerwenden = true;
        m_ts = m_u->freigabeAnlegen(QStringLiteral("D:\\TS"), QStringLiteral("TS"));
        m_klasse = m_u->name(QStringLiteral("7a"));
        const QString k = m_u->ouAnlegen(m_klasse);
        m_anna = m_u->userAnlegen(QStringLiteral("anna"), k);
        m_ben = m_u->userAnlegen(QStringLiteral("ben"), k);
        // A user directly in CN=Users (on Samba: removed at the end).
        const QString users = QStringLiteral("CN=Users,") + AdsSystemInformation().DomainDN;
        m_uli = m_u->userAnlegen(QStringLiteral("uli"), users);
        if (m_u->samba)
            m_u->aufraeumen << QStringLiteral("CN=") + m_uli + u',' + users;
        // The fixed rights name "Lehrer" and "lg_Lehrer" of the domain.
        m_lehrer = QStringLiteral("Lehrer");
        if (m_u->sid(m_lehrer).isEmpty()) {
            m_u->anlegen(QStringLiteral("group"), QStringLiteral("CN=Lehrer"), m_lehrer);
            if (m_u->samba)
                m_u->aufraeumen << QStringLiteral("CN=Lehrer,") + m_u->basisDn;
        }
    }
    void cleanup() { m_u.reset(); }

    // Load: the drive list, "H:", the settings frame and the icons follow
    // the restored ticks; the window state comes back.
    void ladenUndZustand()
    {
        auto& f = fenster();
        QCOMPARE(f.cmbTSDrive->count(), 26);
        QCOMPARE(f.cmbTSDrive->currentText(), QStringLiteral("H:"));
        QVERIFY(f.chkTSHomeAnlegen->isChecked());
        QVERIFY(f.chkTSProfilanlegen->isChecked());
        QVERIFY(f.frameEinstellungen->isVisible());
        f.chkLoeschen->click();
        QVERIFY(!f.frameEinstellungen->isVisible());
        f.optTSnichterlauben->click();
        f.cmbTSDrive->setCurrentText(QStringLiteral("T:"));
        f.txtTSHomePfad->setText(m_ts + QStringLiteral("\\%username%"));
        FensterRegister::entladen(&f);
        FensterRegister::alleEntladen();
        auto& g = fenster();
        QVERIFY(g.chkLoeschen->isChecked());
        QVERIFY(!g.frameEinstellungen->isVisible());
        QVERIFY(!g.picVerboten->isHidden());
        QVERIFY(g.picErlaubt->isHidden());
        QCOMPARE(g.cmbTSDrive->currentText(), QStringLiteral("T:"));
        QCOMPARE(g.txtTSHomePfad->text(), m_ts + QStringLiteral("\\%username%"));
    }

    // Removing: No changes nothing and asks nothing more; Yes clears the
    // whole value of every user (Samba refuses the value: nothing to clear).
    void entfernen()
    {
        if (!m_u->samba)
            for (const QString& l : {m_anna, m_ben})
                QCOMPARE(TerminalserverSetzen(FindUser(l), QStringLiteral("\\\\x\\y"), {},
                                              QStringLiteral("H:"), true),
                         QStringLiteral("OK"));
        auto& f = fenster();
        f.chkLoeschen->setChecked(true);
        const QString frage = QStringLiteral("36|Reset Terminalserver-Einstellungen|Wollen Sie alle "
                                             "Terminalserver-Einstellungen der ausgewählten User entfernen?");
        QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortNo}), QStringList{frage});
        if (!m_u->samba)
            QVERIFY(!userParameters(m_anna).isEmpty());
        QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortYes, MB::AntwortNo}), (QStringList{frage, Fertig}));
        QVERIFY(userParameters(m_anna).isEmpty());
        QVERIFY(userParameters(m_ben).isEmpty());
        QVERIFY(f.PB1->isHidden());
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("2. ") + m_ben);
    }

    // Setting: the placeholders (exact case), the class of a user in an OU
    // and in CN=Users, the folders with their rights, the settings written
    // (refused and logged on Samba), the shared terminal-server name.
    void setzen()
    {
        auto& f = fenster();
        f.txtTSHomePfad->setText(QStringLiteral("  ") + m_ts +
                                 QStringLiteral("\\Home Ordner\\%OU%\\%username%  "));
        f.txtTSProfilPfad->setText(m_ts + QStringLiteral("\\Profile\\%Klasse%_%USERNAME%_%UserName%"));
        f.cmbTSDrive->setCurrentText(QStringLiteral("P:"));
        f.optTSnichterlauben->setChecked(true);
        Modul.Terminalserver.clear();
        QCOMPARE(laufen(f, {m_anna, m_uli}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(Modul.Terminalserver, AdsSystemInformation().DomainDNSName);
        QVERIFY(f.PB1->isHidden());
        QCOMPARE(f.sevXPForm1->text(), QStringLiteral("2. ") + m_uli);

        const QString homeAnna = m_ts + QStringLiteral("\\Home Ordner\\") + m_klasse + u'\\' + m_anna;
        const QString profilAnna =
            m_ts + QStringLiteral("\\Profile\\") + m_klasse + QStringLiteral("_%USERNAME%_%UserName%");
        const QString homeUli = m_ts + QStringLiteral("\\Home Ordner\\CN=Users\\") + m_uli;
        for (const QString& p : {homeAnna, profilAnna, homeUli})
            QVERIFY2(da(p), qPrintable(p));
        rechtePruefen(homeAnna, m_anna);
        rechtePruefen(homeUli, m_uli);
        // The profile folder of both users (the same name) carries both.
        QCOMPARE(recht(profilAnna, m_u->sid(m_anna)), std::optional<Recht>(Recht::Aendern));

        const QStringList log = m_u->debuglog();
        const QString pfadAnna = FindUser(m_anna);
        if (m_u->samba) {
            const QString vorne = QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") +
                                  pfadAnna + QStringLiteral(" - ");
            QVERIFY2(
                std::any_of(log.begin(), log.end(), [&](const QString& z) { return z.startsWith(vorne); }),
                qPrintable(log.join(u'\n')));
        } else {
            QVERIFY(log.contains(QStringLiteral("Terminalservereinstellungen erfolgreich gesetzt für: ") +
                                 pfadAnna));
            const TerminalserverEinstellungen e = ts(m_anna);
            QCOMPARE(e.TerminalServicesHomeDirectory, homeAnna);
            QCOMPARE(e.TerminalServicesProfilePath, profilAnna);
            QCOMPARE(e.TerminalServicesHomeDrive, QStringLiteral("P:"));
            QVERIFY(!e.AllowLogon);
        }
        // The rights go as values; the log keeps the command with the folder in quotes.
        QVERIFY2(log.contains(QStringLiteral("acl.exe \"") + homeAnna + QStringLiteral("\" /dir /set \"") +
                              Modul.Domaene + u'\\' + m_anna +
                              QStringLiteral("\"  /change /i:cont_obj_inh /p:yes "
                                             "/r:cont_obj")),
                 qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(homeAnna + QStringLiteral(" - OK")));
    }

    // The shared profile: one folder unexpanded, rights for every user; an
    // existing folder is used (empty result) and still gets the rights.
    void gemeinsamesProfil()
    {
        const QString profil = m_ts + QStringLiteral("\\Gemeinsam %OU%");
        QVERIFY(m_u->fs().ordnerErstellen(profil).ok());
        auto& f = fenster();
        f.txtTSHomePfad->clear();
        f.txtTSProfilPfad->setText(profil);
        f.chkTSGemeinsamesProfil->setChecked(true);
        QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(m_u->fs().auflisten(m_ts).size(), 1);
        QCOMPARE(recht(profil, m_u->sid(m_anna)), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(recht(profil, m_u->sid(m_ben)), std::optional<Recht>(Recht::Aendern));
        const QStringList log = m_u->debuglog();
        QCOMPARE(log.count(profil + QStringLiteral(" - ")), 2);
        if (!m_u->samba) {
            QCOMPARE(ts(m_ben).TerminalServicesProfilePath, profil);
            QCOMPARE(ts(m_ben).TerminalServicesHomeDirectory, QString());
        }
    }

    // Empty patterns and unticked boxes make no folder; an unknown login and
    // a class whose name cannot be a folder get nothing and are logged.
    void keineOrdner()
    {
        // A class OU whose name holds a path separator.
        const QString schraeg = m_u->ouAnlegen(QStringLiteral("a\\/b") + m_u->kennung);
        const QString carl = m_u->userAnlegen(QStringLiteral("carl"), schraeg);
        auto& f = fenster();
        f.txtTSHomePfad->setText(m_ts + QStringLiteral("\\%OU%\\%username%"));
        f.txtTSProfilPfad->setText(m_ts + QStringLiteral("\\P\\%username%"));
        f.chkTSProfilanlegen->setChecked(false);
        const QString fremd = QStringLiteral("nix") + m_u->kennung;
        QCOMPARE(laufen(f, {fremd, carl, m_ben}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(f.letzteFehlschlaege(), (QStringList{fremd, carl}));
        QVERIFY(da(m_ts + u'\\' + m_klasse + u'\\' + m_ben));
        QVERIFY(!da(m_ts + QStringLiteral("\\P")));
        QCOMPARE(m_u->fs().auflisten(m_ts).size(), 1);
        const QStringList log = m_u->debuglog();
        QVERIFY(
            log.contains(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: User nicht "
                                        "gefunden - ") +
                         fremd));

        // Both patterns empty: empty values written, nothing made.
        f.txtTSHomePfad->clear();
        f.txtTSProfilPfad->clear();
        f.chkTSProfilanlegen->setChecked(true);
        QCOMPARE(laufen(f, {m_anna}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(m_u->fs().auflisten(m_ts).size(), 1);
        if (!m_u->samba)
            QCOMPARE(ts(m_anna).TerminalServicesHomeDirectory, QString());
    }

    // A folder a run must not right for one user (a share's folder, a
    // configured base) is refused as in the home-path window: no folder
    // righted, no settings, the user logged as failed.
    void geschuetzt_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::newRow("Freigabe als Home") << ""
                                           << "%ts%";
        QTest::newRow("Freigabe als Profil") << "%ts%\\%username%"
                                             << "%ts%";
        QTest::newRow("Grundordner") << "%ts%\\Homes"
                                     << "";
    }
    void geschuetzt()
    {
        QFETCH(QString, home);
        QFETCH(QString, profil);
        home.replace(QStringLiteral("%ts%"), m_ts);
        profil.replace(QStringLiteral("%ts%"), m_ts);
        if (home.isEmpty())
            home = m_ts;
        Modul.TerminalserverPfadHomes = m_ts + QStringLiteral("\\Homes\\");
        auto& f = fenster();
        f.txtTSHomePfad->setText(home);
        f.txtTSProfilPfad->setText(profil);
        QCOMPARE(laufen(f, {m_anna}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(f.letzteFehlschlaege(), QStringList{m_anna});
        for (const QString& p : {m_ts, m_ts + QStringLiteral("\\Homes")})
            if (da(p))
                QCOMPARE(recht(p, m_u->sid(m_anna)), std::nullopt);
        const QString pfad =
            QStringLiteral("Ordner ") +
            (QTest::currentDataTag() == QLatin1String("Freigabe als Profil") ? profil : home);
        const QStringList log = m_u->debuglog();
        const QString vorne = QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") +
                              FindUser(m_anna) + QStringLiteral(" - ") + pfad +
                              QStringLiteral(" wird nicht verwendet (");
        QVERIFY2(std::any_of(log.begin(), log.end(), [&](const QString& z) { return z.startsWith(vorne); }),
                 qPrintable(log.join(u'\n')));
        if (!m_u->samba)
            QCOMPARE(userParameters(m_anna), QString());
    }

    // A class folder is one pupil's: the second pupil of the class is
    // refused as in the home-path window, gets no right on it and no settings.
    void klassenordner()
    {
        const QString ordner = m_ts + u'\\' + m_klasse;
        auto& f = fenster();
        f.txtTSHomePfad->setText(m_ts + QStringLiteral("\\%Klasse%"));
        f.txtTSProfilPfad->clear();
        QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(f.letzteFehlschlaege(), QStringList{m_ben});
        rechtePruefen(ordner, m_anna);
        QCOMPARE(recht(ordner, m_u->sid(m_ben)), std::nullopt);
        const QStringList log = m_u->debuglog();
        QVERIFY2(log.contains(QStringLiteral("Fehler beim Setzen der Terminalservereinstellungen für: ") +
                              FindUser(m_ben) + QStringLiteral(" - Ordner ") + ordner +
                              QStringLiteral(" wird nicht verwendet (Ordner von ") + m_anna +
                              QStringLiteral(")")),
                 qPrintable(log.join(u'\n')));
        if (!m_u->samba)
            QCOMPARE(userParameters(m_ben), QString());
    }

    // A drive path without the login: on the embedded domain a folder of its
    // server, given to the first user only, as before. Over SMB no folder of
    // it can be reached or told apart: the run is refused before any user,
    // with the path in the message; nothing is made or written. A path only
    // written as a value (no folder made) is never refused.
    void laufwerkspfad_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("was");
        QTest::newRow("Home") << "D:\\TS\\Home"
                              << ""
                              << "Der Pfad zum Homedirectory";
        QTest::newRow("Profil") << ""
                                << "D:\\TS\\Profil"
                                << "Der Pfad zum Profildirectory";
        QTest::newRow("Home nur als Wert") << "D:\\TS\\Home"
                                           << ""
                                           << "";
    }
    void laufwerkspfad()
    {
        QFETCH(QString, home);
        QFETCH(QString, profil);
        QFETCH(QString, was);
        const QString pfad = home.isEmpty() ? profil : home;
        auto& f = fenster();
        f.txtTSHomePfad->setText(home);
        f.txtTSProfilPfad->setText(profil);
        if (was.isEmpty()) {
            f.chkTSHomeAnlegen->setChecked(false);
            QCOMPARE(laufen(f, {m_anna, m_ben}, {MB::AntwortNo}), QStringList{Fertig});
            QVERIFY(f.letzteFehlschlaege().isEmpty());
            QVERIFY(m_u->fs().auflisten(m_ts).isEmpty());
            if (!m_u->samba)
                QCOMPARE(ts(m_ben).TerminalServicesHomeDirectory, pfad);
            return;
        }
        const QStringList m =
            laufen(f, {m_anna, m_ben}, m_u->samba ? QList<int>{MB::AntwortOK} : QList<int>{MB::AntwortNo});
        if (!m_u->samba) {
            QCOMPARE(m, QStringList{Fertig});
            QCOMPARE(f.letzteFehlschlaege(), QStringList{m_ben});
            rechtePruefen(pfad, m_anna);
            QCOMPARE(recht(pfad, m_u->sid(m_ben)), std::nullopt);
            QCOMPARE(home.isEmpty() ? ts(m_anna).TerminalServicesProfilePath
                                    : ts(m_anna).TerminalServicesHomeDirectory,
                     pfad);
            QCOMPARE(userParameters(m_ben), QString());
            return;
        }
        QCOMPARE(m, QStringList{QStringLiteral("48|Terminalservereinstellungen ändern|") + was + u' ' + pfad +
                                QStringLiteral(" ist kein UNC-Pfad (\\\\Server\\Freigabe\\...).") + CrLf +
                                QStringLiteral("Bitte einen UNC-Pfad angeben - es wurde nichts angelegt!")});
        QVERIFY(f.letzteFehlschlaege().isEmpty());
        QVERIFY(m_u->fs().auflisten(m_ts).isEmpty());
        const QStringList log = m_u->debuglog();
        QVERIFY2(
            std::none_of(log.begin(), log.end(),
                         [](const QString& z) { return z.contains(QStringLiteral("Terminalservereinst")); }),
            qPrintable(log.join(u'\n')));
    }

    // A folder that cannot be made: the user fails and his settings stay
    // unwritten (no settings pointing at a folder that is not there).
    void ordnerFehlt_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("profil");
        QTest::newRow("Home: Datei im Weg") << "%ts%\\belegt\\%username%"
                                            << "";
        QTest::newRow("Profil: Datei im Weg") << ""
                                              << "%ts%\\belegt\\%username%";
    }
    void ordnerFehlt()
    {
        QFETCH(QString, home);
        QFETCH(QString, profil);
        home.replace(QStringLiteral("%ts%"), m_ts);
        profil.replace(QStringLiteral("%ts%"), m_ts);
        QVERIFY(m_u->fs().dateiSchreiben(m_ts + QStringLiteral("\\belegt"), "x").ok());
        auto& f = fenster();
        f.txtTSHomePfad->setText(home);
        f.txtTSProfilPfad->setText(profil);
        QCOMPARE(laufen(f, {m_anna}, {MB::AntwortNo}), QStringList{Fertig});
        QCOMPARE(f.letzteFehlschlaege(), QStringList{m_anna});
        QVERIFY(!da(m_ts + QStringLiteral("\\belegt\\") + m_anna));
        QCOMPARE(userParameters(m_anna), QString());
        const QStringList log = m_u->debuglog();
        QVERIFY2(!log.contains(QStringLiteral("Terminalservereinstellungen erfolgreich gesetzt für: ") +
                               FindUser(m_anna)),
                 qPrintable(log.join(u'\n')));
    }

    void leereListe()
    {
        auto& f = fenster();
        QCOMPARE(laufen(f, {}, {}), QStringList{QStringLiteral("0||Keine User in Auswahl!")});
        QVERIFY(FormGeladen(QStringLiteral("frmUserAuswahlSammel")));
    }
};

KAV_TEST_MAIN(TstSammelTerminalserver)
#include "tst_sammel_terminalserver.moc"
