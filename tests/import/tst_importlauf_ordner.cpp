// The folder steps of the user import run: the rights table, home folders
// with rights and share, profile folders, class folders and exchange shares,
// terminal-server settings and folders, disk quotas, and outside values that
// would steer a path. Every case runs twice: on the embedded domain and file
// servers, and on the Samba domain controller of the test script with its
// file service over SMB (skipped when none runs).
#include "hlp_ordnerumgebung.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/domaenenquelle.h"
#include "core/eigenedatei.h"
#include "core/importlogcontainer.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/importakte.h"
#include "directory/terminalserver.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "import/importlauf_rechte.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/ordnerpruefungsfehler.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"
#include "support/testteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <optional>

class TstImportlaufOrdner : public QObject {
    Q_OBJECT

    std::unique_ptr<OrdnerUmgebung> m_u;

    QString runLog() const { return m_u->datei(QStringLiteral("Logs/Fehler/Import.log")); }
    QStringList log() const { return logTexte(runLog()); }
    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }
    Dateiserver& fs() { return DateiserverAktiv(); }
    QString dc() const { return m_u->server; }
    QString ort(const QString& s) const { return m_u->ort(s); }
    QString basis() const { return m_u->basisDn; }
    QString schueler() const { return QStringLiteral("OU=Schueler,") + m_u->basisDn; }
    QString dom() const { return Modul.Domaene; }

    // The SID of a case's account or group ("mayer", "Lehrer").
    QString sid(const QString& name) const
    {
        return TrusteePrueferAktiv().aufloesen(dom() + u'\\' + ort(name)).value_or(TrusteeInfo{}).sid;
    }
    // The right the SID holds on a case's folder ("D:\\Homes\\mayer").
    std::optional<Recht> recht(const QString& ordner, const QString& trusteeSid)
    {
        return fs().rechteLesen(ort(ordner), dc()).rechtVon(trusteeSid);
    }
    bool da(const QString& ordner) { return fs().ordnerExistiert(ort(ordner), dc()); }
    std::optional<Freigabe> freigabe(const QString& name) { return fs().freigabe(dc(), ort(name)); }
    void gruppe(const QString& name)
    {
        ObjektAnlegen(basis(), QStringLiteral("group"), QStringLiteral("CN=") + ort(name), ort(name));
    }

    // File columns: 1 login, 2 surname, 3 first name, 4 class, 5 birth date, 6 OU, 7 home, 8 profile.
    void tabelle(const QList<QStringList>& zeilen)
    {
        auto& m = Modul;
        BenutzerimportFelderSetzen();
        m.Feldzuordnungen[1].Spalte = 1;
        m.Feldzuordnungen[3].Spalte = 2;
        m.Feldzuordnungen[4].Spalte = 3;
        m.Feldzuordnungen[6].Spalte = 4;
        m.Feldzuordnungen[5].Spalte = 5;
        m.Feldzuordnungen[7].Spalte = 6;
        m.Feldzuordnungen[9].Spalte = 7;
        m.Feldzuordnungen[11].Spalte = 8;
        m.KonfigurationGeladen = true;
        m.ImportDaten.clear();
        t().Grid1->clear();
        t().Grid1->setColumnCount(9);
        t().Grid1->setRowCount(int(zeilen.size()) + 1);
        for (int i = 0; i < zeilen.size(); ++i) {
            ImportDatenzeile z;
            for (const QString& f : zeilen.at(i))
                z.Felder << ort(f);
            while (z.Felder.size() < 8)
                z.Felder << QString();
            m.ImportDaten << z;
            auto* h = new QTableWidgetItem;
            h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            h->setCheckState(Qt::Checked);
            t().Grid1->setItem(i + 1, 0, h);
        }
        m.UserAuswahlAnzahl = int(zeilen.size());
        m.Importdatei = m_u->datei(QStringLiteral("Import/schueler.txt"));
    }

    static QStringList zeile(const QString& login, const QString& klasse = QStringLiteral("7a"),
                             const QString& home = {}, const QString& profil = {})
    {
        return {login,
                QStringLiteral("Mayer"),
                QStringLiteral("Max"),
                klasse,
                QStringLiteral("01.02.2012"),
                {},
                home,
                profil};
    }

    // Starts the run; answers generously (error question: ignore all).
    void starten()
    {
        m_u->meldungen().antworten = {MB::AntwortNo,  MB::AntwortYes, MB::AntwortNo,
                                      MB::AntwortYes, MB::AntwortOK,  MB::AntwortNo};
        t().cmdStart->click();
    }

    QStringList meldung(int zeile) const
    {
        const auto z = Form<frmProtokoll>().zeilenWerte();
        return zeile < z.size() ? z.at(zeile) : QStringList{};
    }
    bool fehlgeschlagen(int zeile) const
    {
        return meldung(zeile).value(9).startsWith(QStringLiteral("Fehler! -> "));
    }

    void homeEinstellen(const QString& basis, QRadioButton* freigabe)
    {
        e().chkCreateHome->setChecked(true);
        e().txtHome->setText(ort(basis));
        freigabe->setChecked(true);
    }

private slots:
    // Each case on the embedded servers and on the Samba domain controller.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("samba") << true;
    }

    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        m_u.reset();
        // Cases with a file server that refuses a step, and those aimed at
        // the shared DC's logon scripts, have no Samba case: their Samba row
        // skips before the DC is set up for it.
        if (samba) {
            const QByteArrayView funktion(QTest::currentTestFunction());
            if (funktion == "zweiterImportHeiltHome")
                QSKIP("nur eingebettet: ein Dateiserver, der einen Rechteschritt ablehnt");
            if (funktion == "freigaberechtFehltIstFehler")
                QSKIP("nur eingebettet: ein Dateiserver, der keine Freigaberechte setzt");
            if (funktion == "homeNichtPruefbar" || funktion == "profilNichtPruefbar")
                QSKIP("nur eingebettet: ein Dateiserver, der für einen Ordner nicht antwortet");
            if (funktion == "fremdeOrdnerDerZeile") {
                QFETCH(QString, freigabe);
                if (freigabe == u"NETLOGON")
                    QSKIP("NETLOGON des gemeinsamen Test-DC bleibt unberührt");
            }
        }
        m_u = std::make_unique<OrdnerUmgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        ObjektAnlegen(basis(), QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        gruppe(QStringLiteral("Lehrer"));
        gruppe(QStringLiteral("Sekretariat"));
        for (const char* p : {"D:\\Homes", "D:\\Profile", "D:\\Tausch", "D:\\TS", "D:\\Andere"})
            QVERIFY(fs().ordnerErstellen(ort(QString::fromLatin1(p)), dc()).ok());
        for (const auto& [name, pfad] :
             {std::pair{"Homes", "D:\\Homes"}, std::pair{"Profile$", "D:\\Profile"},
              std::pair{"Tausch", "D:\\Tausch"}, std::pair{"TS", "D:\\TS"}})
            QCOMPARE(fs().freigabeAnlegen(
                         dc(),
                         Freigabe{ort(QString::fromLatin1(name)), ort(QString::fromLatin1(pfad)), {}, -1, 0}),
                     0);
        importGrundeinstellungen(LdapPfad(schueler()));
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_u.reset();
    }

    // ---- the rights table

    // User, Administrator, Administratoren and seven groups: eight entries,
    // the last two groups left out with one line each; an item without "\" is
    // left out, never given the previous entry's right.
    void rechtetabelle()
    {
        e().chkAdmin->setChecked(true);
        e().optRead_Admin->setChecked(true);
        e().chkAdmins->setChecked(true);
        e().optFull_Admins->setChecked(true);
        e().optWrite_User->setChecked(true);
        e().lstZugriffGruppen->addItems({"Lehrer\\Full", "OhneRecht", "G2\\Read", "G3\\Write", "G4\\Modify",
                                         "G5\\Read", "G6\\Read", "G7\\Read"});
        DebuglogLeeren();
        ImportRechtetabelleFuellen(e(), QStringLiteral("mayer"));
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        QStringList tabelle;
        for (int k = 1; k <= 8; ++k)
            tabelle << Modul.ACLEintraege[size_t(k)].Trustee + u'|' + Modul.ACLEintraege[size_t(k)].Recht;
        QCOMPARE(dom(), QStringLiteral("SCHULE"));
        QCOMPARE(tabelle, (QStringList{"SCHULE\\mayer| /change ", "SCHULE\\Administrator| /read ",
                                       "SCHULE\\Administratoren| /full ", "SCHULE\\Lehrer| /full ",
                                       "SCHULE\\G2| /read ", "SCHULE\\G3| /change ", "SCHULE\\G4|Modify",
                                       "SCHULE\\G5| /read "}));
        const QStringList d = DebuglogTexte();
        QCOMPARE(
            d.count(QStringLiteral(
                "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge")),
            2);
        QVERIFY(d.contains(QStringLiteral("Userimport - Zugriffsgruppe ohne Recht übergangen: OhneRecht")));
    }

    // ---- home folders

    // The home base of the window, with or without the class level.
    void homepfade_data()
    {
        homepfadeSpalten();
        QTest::newRow("Basis mit \\") << "\\\\DC01\\Homes\\" << false << ""
                                      << "D:\\Homes\\mayer"
                                      << "mayer";
        QTest::newRow("Basis ohne \\") << "\\\\DC01\\Homes" << false << ""
                                       << "D:\\Homes\\mayer"
                                       << "mayer";
        QTest::newRow("Klassenebene") << "\\\\DC01\\Homes\\" << true << ""
                                      << "D:\\Homes\\7a\\mayer"
                                      << "mayer";
    }
    void homepfade() { homepfadFall(); }

    // The row's own home path with the placeholders, and the login's
    // placeholder spelt otherwise taken as it stands.
    void homepfadePlatzhalter_data()
    {
        homepfadeSpalten();
        QTest::newRow("%Klasse%\\%username%")
            << "\\\\DC01\\Homes" << false << "\\\\DC01\\Homes\\%Klasse%\\%username%"
            << "D:\\Homes\\7a\\mayer"
            << "mayer";
        // The account's home path names the login's share: the share made is that one.
        QTest::newRow("%Username% wörtlich") << "\\\\DC01\\Homes" << false << "\\\\DC01\\Homes\\%Username%"
                                             << "D:\\Homes\\%Username%"
                                             << "mayer";
    }
    void homepfadePlatzhalter() { homepfadFall(); }

private:
    static void homepfadeSpalten()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<bool>("klassenebene");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("freigabe");
    }

    // One row of the home-path tables: folder, rights, share and log line.
    void homepfadFall()
    {
        QFETCH(QString, basis);
        QFETCH(bool, klassenebene);
        QFETCH(QString, h);
        QFETCH(QString, lokal);
        QFETCH(QString, freigabe);
        homeEinstellen(basis, e().optNormalShare);
        e().chkAdmin->setChecked(true);
        e().optFull_Admin->setChecked(true);
        e().chkAdmins->setChecked(true);
        e().optRead_Admins->setChecked(true);
        e().lstZugriffGruppen->addItem(ort(QStringLiteral("Lehrer\\Read")));
        Modul.HomesStrukturieren = klassenebene;
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"), h)});
        starten();

        // Samba takes "%" in a share name for its own substitutions and
        // refuses the name: folder and rights stay, the user fails.
        const bool ohneFreigabe = m_u->samba && freigabe.contains(u'%');
        QVERIFY2(fehlgeschlagen(0) == ohneFreigabe, qPrintable(meldung(0).join(u'|')));
        QVERIFY(da(lokal));
        QCOMPARE(recht(lokal, sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, Sid::System), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, Sid::Administratoren), std::optional(Recht::Lesen));
        QCOMPARE(recht(lokal, sid(QStringLiteral("Administrator"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, sid(QStringLiteral("Lehrer"))), std::optional(Recht::Lesen));
        if (ohneFreigabe) {
            QVERIFY(!this->freigabe(freigabe));
            QVERIFY(meldung(0).value(9).contains(QStringLiteral("Freigabe ") + freigabe +
                                                 QStringLiteral(" nicht angelegt: 9")));
            return;
        }
        const auto f = this->freigabe(freigabe);
        QVERIFY(f);
        // Samba expands "%U" in a share's path with its own user name.
        if (!m_u->samba || !lokal.contains(u'%'))
            QCOMPARE(f->pfad.toLower(), ort(lokal).toLower());
        QCOMPARE(f->beschreibung, ort(QStringLiteral("Home von mayer")));
        const QString unc = h.isEmpty() ? QStringLiteral("\\\\DC01\\Homes\\") + lokal.mid(9)
                                        : QString(h).replace(QStringLiteral("%Klasse%\\%username%"),
                                                             QStringLiteral("7a\\mayer"));
        QVERIFY(
            log().contains(ort(QStringLiteral("mayer - Homedirectory erfolgreich angelegt (") + unc + u')')));
    }

private slots:
    // The account's HomeDirectory and the share made carry one name, and the
    // import log and the result row name the share the folder step made.
    void homeFreigabeUndImportlog_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("freigabe"); // empty: none
        QTest::addColumn<QString>("homeDirectory");
        QTest::addColumn<QString>("logzeile");
        QTest::newRow("versteckt") << ""
                                   << "optHiddenShare"
                                   << "D:\\Homes\\mayer"
                                   << "mayer$"
                                   << "\\\\DC01\\mayer$"
                                   << "mayer;\\\\DC01\\Homes\\mayer;;mayer$";
        QTest::newRow("eigener Pfad ohne Platzhalter") << "\\\\DC01\\Homes\\Mayer.Max"
                                                       << "optNormalShare"
                                                       << "D:\\Homes\\Mayer.Max"
                                                       << "mayer"
                                                       << "\\\\DC01\\mayer"
                                                       << "mayer;\\\\DC01\\Homes\\Mayer.Max;;mayer";
        QTest::newRow("ohne Freigabe") << ""
                                       << "optNoShare"
                                       << "D:\\Homes\\mayer"
                                       << ""
                                       << "\\\\DC01\\Homes\\mayer"
                                       << "mayer;\\\\DC01\\Homes\\mayer;;";
    }

    void homeFreigabeUndImportlog()
    {
        QFETCH(QString, h);
        QFETCH(QString, option);
        QFETCH(QString, lokal);
        QFETCH(QString, freigabe);
        QFETCH(QString, homeDirectory);
        QFETCH(QString, logzeile);
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().findChild<QRadioButton*>(option));
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"), h)});
        starten();
        QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        QVERIFY(da(lokal));
        AdsObjekt konto =
            AdsBinden(LdapPfad(QStringLiteral("CN=") + ort(QStringLiteral("mayer")) + u',' + schueler()));
        QCOMPARE(konto.Get(QStringLiteral("homeDirectory")).toString(), ort(homeDirectory));
        if (!freigabe.isEmpty()) {
            const auto f = this->freigabe(freigabe);
            QVERIFY(f);
            QCOMPARE(f->pfad.toLower(), ort(lokal).toLower());
        }
        QCOMPARE(meldung(0).value(5), freigabe.isEmpty() ? QString() : ort(freigabe));
        const QDir d(m_u->datei(QStringLiteral("Logs/Import")));
        const QStringList dateien = d.entryList(QDir::Files);
        QCOMPARE(dateien.size(), 1);
        QFile datei(d.filePath(dateien.first()));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(datei.readAll()), ort(logzeile) + QStringLiteral("\r\n"));
        // The container the run wrote the account to is named by the import's
        // record in the directory, and in no file beside the log.
        QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("Container"))));
        const Importaktenpruefung akte =
            ImportaktePruefen(dateien.first(), EigeneDateiLesen(datei.fileName()).inhalt,
                              EigeneDateiLesen(ImportlogKontendatei(datei.fileName())).inhalt);
        QVERIFY2(akte.ok(), qPrintable(akte.grund));
        QCOMPARE(akte.akte.container, QStringList{schueler()});
        // The account it made, by SID, in the program's own record, for the owner alone.
        QCOMPARE(ImportlogKontenLesen(datei.fileName()),
                 QStringList{AdsSidAusWert(konto.Get(QStringLiteral("objectSid"))).toUpper()});
        const QFileDevice::Permissions andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(ImportlogKontendatei(datei.fileName())).permissions() & andere,
                 QFileDevice::Permissions());
    }

    // An existing home folder is reused: no inheritance reset, rights and share set again.
    void vorhandenesHome()
    {
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\mayer")), dc()).ok());
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = Sid::Benutzer;
        a.recht = Recht::Lesen;
        QVERIFY(fs().rechteSetzen(ort(QStringLiteral("D:\\Homes\\mayer")), a, dc()).ok());
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optHiddenShare);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QVERIFY(!fehlgeschlagen(0));
        QCOMPARE(recht(QStringLiteral("D:\\Homes\\mayer"), Sid::Benutzer), std::optional(Recht::Lesen));
        QCOMPARE(recht(QStringLiteral("D:\\Homes\\mayer"), sid(QStringLiteral("mayer"))),
                 std::optional(Recht::Vollzugriff));
        QVERIFY(freigabe(QStringLiteral("mayer$")));
        QVERIFY(
            log().contains(ort(QStringLiteral("\\\\DC01\\Homes\\mayer - Verzeichnis bereits vorhanden!"))));
        QVERIFY(log().contains(
            ort(QStringLiteral("mayer - Homedirectory erfolgreich aktualisiert (\\\\DC01\\Homes\\mayer)"))));
    }

    // The home or its class folder the file server does not answer for
    // (there before, or the home not yet there): nothing is made, neither
    // rights nor share go to it, and the user's row is an error naming the
    // folder and the reason. Beside each, its twin where the server answers.
    void homeNichtPruefbar_data()
    {
        // ordner below D:\Homes
        NichtPruefbarZeilen(HomeNichtPruefbarFaelle(QStringLiteral("7a"), QStringLiteral("mayer")));
    }
    void homeNichtPruefbar() { nichtPruefbarFall(true); }

    // The same for the profile folder and its version folder .V5 (made
    // without parents), there before or not, and the class folder.
    void profilNichtPruefbar_data()
    {
        // ordner below D:\Profile
        NichtPruefbarZeilen({{"Profil vorhanden", QStringLiteral("7a\\mayer"), true},
                             {"V5 vorhanden", QStringLiteral("7a\\mayer.V5"), true},
                             {"V5 neu", QStringLiteral("7a\\mayer.V5"), false},
                             {"Klassenordner", QStringLiteral("7a"), true}});
    }
    void profilNichtPruefbar() { nichtPruefbarFall(false); }

    // Share name, "$", description and limit, a limit that is no number, no share.
    void freigaben_data()
    {
        freigabenSpalten();
        QTest::newRow("normal") << "optNormalShare"
                                << ""
                                << ""
                                << "mayer" << -1 << false;
        QTest::newRow("versteckt, Limit 5") << "optHiddenShare"
                                            << "5"
                                            << ""
                                            << "mayer$" << 5 << false;
        QTest::newRow("Limit keine Zahl") << "optNormalShare"
                                          << "viele"
                                          << ""
                                          << "" << -1 << true;
        QTest::newRow("keine Freigabe") << "optNoShare"
                                        << ""
                                        << ""
                                        << "" << -1 << false;
    }
    void freigaben() { freigabeFall(); }

    // A share of the user's name already there: the folder's own share kept;
    // another folder's share of that name left alone and the user failed.
    void vorhandeneFreigabe_data()
    {
        freigabenSpalten();
        QTest::newRow("eigene vorhanden") << "optNormalShare"
                                          << ""
                                          << "D:\\Homes\\mayer"
                                          << "mayer" << -1 << false;
        QTest::newRow("fremde vorhanden") << "optNormalShare"
                                          << ""
                                          << "D:\\Andere"
                                          << "mayer" << -1 << true;
    }
    void vorhandeneFreigabe() { freigabeFall(); }

private:
    static void freigabenSpalten()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("vorher"); // folder of an existing share "mayer" / "mayer$"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("fehler");
    }

    // One row of the share tables.
    void freigabeFall()
    {
        QFETCH(QString, option);
        QFETCH(QString, limit);
        QFETCH(QString, vorher);
        QFETCH(QString, name);
        QFETCH(int, max);
        QFETCH(bool, fehler);
        if (!vorher.isEmpty()) {
            QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\mayer")), dc()).ok());
            QCOMPARE(fs().freigabeAnlegen(dc(), Freigabe{ort(QStringLiteral("mayer")), ort(vorher),
                                                         QStringLiteral("alt"), -1, 0}),
                     0);
        }
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().findChild<QRadioButton*>(option));
        if (!limit.isEmpty()) {
            e().optUserLimit->setChecked(true);
            e().cmbUseranzahl->setEditText(limit);
        }
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QCOMPARE(fehlgeschlagen(0), fehler);
        if (!name.isEmpty()) {
            const auto f = freigabe(name);
            QVERIFY(f);
            QCOMPARE(f->pfad.toLower(),
                     ort(vorher.isEmpty() ? QStringLiteral("D:\\Homes\\mayer") : vorher).toLower());
            QCOMPARE(f->beschreibung, fehler ? QStringLiteral("alt") : ort(QStringLiteral("Home von mayer")));
            QCOMPARE(f->maxBenutzer, max);
        } else {
            QVERIFY(!freigabe(QStringLiteral("mayer")));
            QVERIFY(!freigabe(QStringLiteral("mayer$")));
        }
        if (option == u"optNoShare")
            QVERIFY(!log().join(u'\n').contains(QStringLiteral("Homedirectory erfolgreich")));
    }

    // A row of homeNichtPruefbar (home) or profilNichtPruefbar: the folder
    // below D:\Homes or D:\Profile whose checks get no answer, with the
    // user's home (and share) or the profile folder and its .V5.
    void nichtPruefbarFall(bool homeFall)
    {
        const auto [ordner, lokal, vorher, stumm] = NichtPruefbarZeileLesen(
            fs(), homeFall ? QStringLiteral("D:\\Homes\\") : QStringLiteral("D:\\Profile\\"), dc());
        const QString home = QStringLiteral("D:\\Homes\\7a\\mayer");
        if (homeFall) {
            homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optHiddenShare);
        } else {
            e().chkCreateProfile->setChecked(true);
            e().txtProfil->setText(ort(QStringLiteral("\\\\DC01\\Profile$")));
            e().chkXP->setChecked(true);
            e().chkV5->setChecked(true);
        }
        Modul.HomesStrukturieren = true;
        tabelle({zeile(QStringLiteral("mayer"))});
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*m_u->dom->fs, QStringList{u'\\' + ordner});
            starten();
        }
        QCOMPARE(da(lokal), vorher || !stumm);
        const QStringList eigene = homeFall ? QStringList{home}
                                            : QStringList{QStringLiteral("D:\\Profile\\7a\\mayer"),
                                                          QStringLiteral("D:\\Profile\\7a\\mayer.V5")};
        if (!stumm) {
            QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
            for (const QString& o : eigene)
                QCOMPARE(recht(o, sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
            return;
        }
        QVERIFY2(fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        const QString text =
            (homeFall ? QStringLiteral("\\\\DC01\\Homes\\") : QStringLiteral("\\\\DC01\\Profile$\\")) +
            ordner + QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        QVERIFY2(meldung(0).join(u'|').contains(text), qPrintable(meldung(0).join(u'|')));
        // Neither the folder nor (for the home) the user's home gets rights or a share.
        for (const QString& o : QStringList{lokal} + (homeFall ? eigene : QStringList()))
            QVERIFY(!da(o) || recht(o, sid(QStringLiteral("mayer"))) == std::nullopt);
        if (homeFall)
            QVERIFY(!freigabe(QStringLiteral("mayer$")));
    }

private slots:
    // ---- profile folders

    void profile_data()
    {
        QTest::addColumn<bool>("gemeinsam");
        QTest::addColumn<bool>("klassenebene");
        QTest::addColumn<QStringList>("haken");
        QTest::addColumn<QStringList>("da");
        QTest::addColumn<QStringList>("nicht");
        QTest::addColumn<bool>("fehler");
        QTest::newRow("Versionen") << false << false << QStringList{"chkXP", "chkV2", "chkV6"}
                                   << QStringList{"mayer", "mayer.V2", "mayer.V6"}
                                   << QStringList{"mayer.V4", "mayer.V5"} << false;
        QTest::newRow("gemeinsam") << true << false
                                   << QStringList{"chkXP", "chkV2", "chkV4", "chkV5", "chkV6"}
                                   << QStringList{"mayer"} << QStringList{"mayer.V2", "mayer.V6"} << false;
        // ".V4" gets no parent folders: the missing class folder fails the user.
        QTest::newRow("V4 ohne Klassenordner")
            << false << true << QStringList{"chkV4"} << QStringList{} << QStringList{"7a\\mayer.V4"} << true;
        QTest::newRow("V2 mit Klassenordner")
            << false << true << QStringList{"chkV2"} << QStringList{"7a\\mayer.V2"} << QStringList{} << false;
    }

    void profile()
    {
        QFETCH(bool, gemeinsam);
        QFETCH(bool, klassenebene);
        QFETCH(QStringList, haken);
        QFETCH(QStringList, da);
        QFETCH(QStringList, nicht);
        QFETCH(bool, fehler);
        e().chkCreateProfile->setChecked(true);
        e().chkGemeinsamesProfil->setChecked(gemeinsam);
        e().txtProfil->setText(ort(QStringLiteral("\\\\DC01\\Profile$")));
        for (const QString& h : haken)
            e().findChild<QCheckBox*>(h)->setChecked(true);
        Modul.HomesStrukturieren = klassenebene;
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QCOMPARE(fehlgeschlagen(0), fehler);
        for (const QString& o : da) {
            const QString p = QStringLiteral("D:\\Profile\\") + o;
            QVERIFY2(this->da(p), qPrintable(p));
            QCOMPARE(recht(p, sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
            // A shared profile: others may read it, never change or take it over.
            QCOMPARE(recht(p, Sid::AuthentifizierteBenutzer),
                     gemeinsam ? std::optional(Recht::Lesen) : std::optional<Recht>());
        }
        for (const QString& o : nicht)
            QVERIFY2(!this->da(QStringLiteral("D:\\Profile\\") + o), qPrintable(o));
    }

    // ---- class folders

    void klassenordner()
    {
        Modul.Konfiguration[144] = QStringLiteral("gg_");
        for (const char* k : {"5a", "6b"})
            gruppe(QStringLiteral("gg_") + QLatin1String(k));
        Modul.Klassenliste[1] = ort(QStringLiteral("5a"));
        Modul.Klassenliste[2] = ort(QStringLiteral("6b"));
        Modul.HomesStrukturieren = true;
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNoShare);
        e().chkCreateProfile->setChecked(true);
        e().txtProfil->setText(ort(QStringLiteral("\\\\DC01\\Profile$\\")));
        e().chkXP->setChecked(true);
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\6b")), dc()).ok());
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("5a"))});
        starten();
        for (const char* k : {"5a", "6b"}) {
            const QString name = QString::fromLatin1(k);
            QVERIFY(da(QStringLiteral("D:\\Homes\\") + name));
            const QString p = QStringLiteral("D:\\Profile\\") + name;
            QVERIFY(da(p));
            QCOMPARE(recht(p, sid(QStringLiteral("gg_") + name)), std::optional(Recht::Schreiben));
        }
        const QStringList l = log();
        QVERIFY(l.contains(ort(QStringLiteral("\\\\DC01\\Homes\\5a erfolgreich angelegt!"))));
        QVERIFY(l.contains(
            ort(QStringLiteral("\\\\DC01\\Homes\\6b Ordner bereits vorhanden - wird verwendet!"))));
        QVERIFY(da(QStringLiteral("D:\\Homes\\5a\\mayer")));
        QVERIFY(da(QStringLiteral("D:\\Profile\\5a\\mayer")));
        QVERIFY(!fehlgeschlagen(0));
    }

    void tauschordner_data()
    {
        QTest::addColumn<int>("eintrag"); // 19 normal, 20 hidden, 21 none
        QTest::addColumn<QString>("freigabe");
        QTest::newRow("normal") << 19 << "5a";
        QTest::newRow("versteckt") << 20 << "5a$";
        QTest::newRow("keine") << 21 << "";
    }

    void tauschordner()
    {
        QFETCH(int, eintrag);
        QFETCH(QString, freigabe);
        Modul.Konfiguration[144] = QStringLiteral("gg_");
        gruppe(QStringLiteral("gg_5a"));
        Modul.Klassenliste[1] = ort(QStringLiteral("5a"));
        Modul.KlassenverzeichnisAnlegen = true;
        Modul.Konfiguration[18] = ort(QStringLiteral("\\\\DC01\\Tausch"));
        for (int k : {19, 20, 21})
            Modul.Konfiguration[size_t(k)] = k == eintrag ? QStringLiteral("True") : QStringLiteral("False");
        e().chkAdmin->setChecked(true);
        e().optFull_Admin->setChecked(true);
        e().lstZugriffGruppen->addItem(ort(QStringLiteral("Lehrer\\Full")));
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("5a"))});
        starten();
        const QString p = QStringLiteral("D:\\Tausch\\5a");
        QVERIFY(da(p));
        QCOMPARE(recht(p, sid(QStringLiteral("gg_5a"))), std::optional(Recht::Aendern));
        QCOMPARE(recht(p, sid(QStringLiteral("Lehrer"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(p, Sid::System), std::optional(Recht::Vollzugriff));
        int freigabenAufTausch = 0;
        for (const Freigabe& f : fs().freigaben(dc()))
            freigabenAufTausch += f.pfad.compare(ort(p), Qt::CaseInsensitive) == 0;
        QCOMPARE(freigabenAufTausch, freigabe.isEmpty() ? 0 : 1);
        if (!freigabe.isEmpty()) {
            const auto f = this->freigabe(freigabe);
            QVERIFY(f);
            QCOMPARE(f->beschreibung, ort(QStringLiteral("Klassentauschverzeichnis der Klasse 5a")));
        }
    }

    // ---- terminal server

    void terminalserver_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("attribute");
        QTest::newRow("W2003") << "W2003" << true;
        QTest::newRow("W2000") << "W2000" << true;
        QTest::newRow("W2016") << "W2016" << false;
    }

    void terminalserver()
    {
        QFETCH(QString, version);
        QFETCH(bool, attribute);
        Modul.ServerVersion = version;
        Modul.HomesStrukturieren = true;
        ObjektAnlegen(schueler(), QStringLiteral("organizationalUnit"), ort(QStringLiteral("OU=7a")));
        Modul.KlassenOUAnlegen = true;
        t().chkTerminalserveraktiv->setChecked(true);
        t().txtTerminalserverPfadHomes->setText(ort(QStringLiteral("\\\\DC01\\TS\\%username%")));
        t().txtTerminalserverPfadProfile->setText(
            ort(QStringLiteral("\\\\DC01\\TS\\Profile\\%OU%\\%username%")));
        t().cmbTSDrive->setEditText(QStringLiteral("T:"));
        t().optTSnichterlauben->setChecked(true);
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"))});
        starten();
        // Samba refuses userParameters over LDAP: the user fails with the
        // directory's reason, the folders are made all the same.
        const bool abgelehnt = m_u->samba && attribute;
        QVERIFY2(fehlgeschlagen(0) == abgelehnt, qPrintable(meldung(0).join(u'|')));
        if (abgelehnt)
            QVERIFY(meldung(0).value(9).contains(QStringLiteral("userParameters")));
        QVERIFY(da(QStringLiteral("D:\\TS\\7a\\mayer")));
        QVERIFY(da(QStringLiteral("D:\\TS\\Profile\\7a\\mayer")));
        QCOMPARE(recht(QStringLiteral("D:\\TS\\7a\\mayer"), sid(QStringLiteral("mayer"))),
                 std::optional(Recht::Vollzugriff));
        AdsObjekt u = AdsBinden(LdapPfad(ort(QStringLiteral("CN=mayer,OU=7a,")) + schueler()));
        QVERIFY(u.gueltig());
        const QString up = u.Get(QStringLiteral("userParameters")).toString();
        if (abgelehnt) {
            QVERIFY(up.isEmpty());
        } else if (attribute) {
            const TerminalserverEinstellungen w = TerminalserverWerteLesen(up);
            QCOMPARE(w.TerminalServicesHomeDirectory, ort(QStringLiteral("\\\\DC01\\TS\\7a\\mayer")));
            QCOMPARE(w.TerminalServicesProfilePath, ort(QStringLiteral("\\\\DC01\\TS\\Profile\\7a\\mayer")));
            QCOMPARE(w.TerminalServicesHomeDrive, QStringLiteral("T:"));
            QVERIFY(!w.AllowLogon);
        } else {
            QVERIFY(up.isEmpty());
        }
    }

    // A profile path without "%username%" is one folder for all: its rights
    // once, without any user's entry.
    void terminalserverGemeinsam()
    {
        // Samba refuses the terminal-server attributes over LDAP: there only the folders.
        Modul.ServerVersion = m_u->samba ? QStringLiteral("W2016") : QStringLiteral("W2003");
        t().chkTerminalserveraktiv->setChecked(true);
        t().txtTerminalserverPfadHomes->clear();
        t().txtTerminalserverPfadProfile->setText(ort(QStringLiteral("\\\\DC01\\TS\\Alle")));
        tabelle({zeile(QStringLiteral("mayer")), zeile(QStringLiteral("huber"))});
        starten();
        const QString p = QStringLiteral("D:\\TS\\Alle");
        QVERIFY(da(p));
        QCOMPARE(recht(p, sid(QStringLiteral("mayer"))), std::optional<Recht>());
        QCOMPARE(recht(p, sid(QStringLiteral("huber"))), std::optional<Recht>());
        QCOMPARE(recht(p, Sid::AuthentifizierteBenutzer), std::optional(Recht::Lesen));
        QVERIFY(!fehlgeschlagen(0));
        QVERIFY(!fehlgeschlagen(1));
    }

    // ---- disk quota

    void diskquota_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<bool>("ok");
        QTest::newRow("20/15") << "20"
                               << "15" << true;
        QTest::newRow("keine Zahl") << "zwanzig"
                                    << "15" << false;
        QTest::newRow("0 sperrt aus") << "0"
                                      << "0" << false;
    }

    void diskquota()
    {
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        QFETCH(bool, ok);
        // The drive list shows the home server's drives: the quota goes there.
        Modul.PfadHomes = ort(QStringLiteral("\\\\DC01\\Homes"));
        e().chkDiskquota->setChecked(true);
        e().Drive1->clear();
        e().Drive1->addItem(QStringLiteral("d: [Daten]"));
        e().txtKontingent->setText(limit);
        e().txtWarnschwelle->setText(warnung);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        const QString konto = dom() + u'\\' + ort(QStringLiteral("mayer"));
        const auto q = fs().quotaEintrag(dc(), QStringLiteral("d:\\"), konto);
        // Quotas need a file system on the server that keeps them; the test
        // DC's has none: the run reports the failure for the user.
        DateiErgebnis f;
        if (ok && m_u->samba && fs().quotaEinstellungen(dc(), QStringLiteral("D:"), &f).status == 0) {
            QVERIFY(!q);
            QVERIFY(log().contains(konto + QStringLiteral(" - Fehler beim Setzen des Diskquotas auf d:\\")));
            // Asked of the home server, not of the computer the program runs on.
            QVERIFY2(DebuglogText().contains(QStringLiteral(" (") + dc() + QStringLiteral("): ")),
                     qPrintable(DebuglogText()));
            QSKIP("keine Datenträgerkontingente auf dem Test-DC (Kontingente ausgeschaltet)");
        }
        if (ok) {
            QVERIFY(q);
            QCOMPARE(q->limit, 20971520.0);
            QCOMPARE(q->warnung, 15728640.0);
            QVERIFY(
                log().contains(konto + QStringLiteral(" Diskquota auf d:\\ mit 20MB erfolgreich angelegt")));
        } else {
            QVERIFY(!q);
            QVERIFY(log().contains(konto + QStringLiteral(" - Fehler beim Setzen des Diskquotas auf d:\\")));
        }
    }

    // ---- outside values that would steer a path

    // A row's own home or profile path takes over no folder or share that is
    // not the user's: a share outside the base (the logon scripts), a folder
    // below it, an existing folder of another name below the base. The
    // folder gets no right of the user, the share keeps its description and
    // rights, and the account row says why. The row's home path here, its
    // profile path in fremdeProfilordnerDerZeile.
    void fremdeOrdnerDerZeile_data()
    {
        fremdeOrdnerSpalten();
        const QString ausserhalb = QStringLiteral("liegt nicht unter dem Basisverzeichnis");
        const QString vorhanden = QStringLiteral("besteht bereits und ist nicht nach dem Login");
        QTest::newRow("NETLOGON") << "NETLOGON"
                                  << "\\\\DC01\\NETLOGON"
                                  << "" << ausserhalb;
        QTest::newRow("NETLOGON\\%username%") << "NETLOGON"
                                              << "\\\\DC01\\NETLOGON\\%username%"
                                              << "" << ausserhalb;
        QTest::newRow("Home = Freigabe") << "Skripte"
                                         << "\\\\DC01\\Skripte"
                                         << "" << ausserhalb;
        QTest::newRow("Home darunter") << "Skripte"
                                       << "\\\\DC01\\Skripte\\%username%"
                                       << "" << ausserhalb;
        QTest::newRow("Home = Klassenordner") << "Homes"
                                              << "\\\\DC01\\Homes\\7a"
                                              << "" << vorhanden;
    }
    void fremdeOrdnerDerZeile() { fremderOrdnerFall(); }

    void fremdeProfilordnerDerZeile_data()
    {
        fremdeOrdnerSpalten();
        const QString ausserhalb = QStringLiteral("liegt nicht unter dem Basisverzeichnis");
        QTest::newRow("Profil = Freigabe") << "Skripte"
                                           << ""
                                           << "\\\\DC01\\Skripte" << ausserhalb;
        QTest::newRow("Profil darunter") << "Skripte"
                                         << ""
                                         << "\\\\DC01\\Skripte\\%username%" << ausserhalb;
    }
    void fremdeProfilordnerDerZeile() { fremderOrdnerFall(); }

private:
    static void fremdeOrdnerSpalten()
    {
        QTest::addColumn<QString>("freigabe"); // the share the row aims at
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("grund");
    }

    // One row of the tables of outside folders.
    void fremderOrdnerFall()
    {
        QFETCH(QString, freigabe);
        QFETCH(QString, h);
        QFETCH(QString, p);
        QFETCH(QString, grund);
        QCOMPARE(fs().freigabeAnlegen(dc(), Freigabe{ort(QStringLiteral("Skripte")),
                                                     ort(QStringLiteral("D:\\Andere")),
                                                     QStringLiteral("Anmeldeskripte"), -1, 0}),
                 0);
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\7a")), dc()).ok());
        const auto vorher = this->freigabe(freigabe);
        QVERIFY(vorher);
        const QString ordner = freigabe == u"Homes" ? ort(QStringLiteral("D:\\Homes\\7a")) : vorher->pfad;
        const QList<RechteEintrag> freigaberechteVorher = fs().freigaberechte(dc(), vorher->name);
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNormalShare);
        if (!p.isEmpty()) {
            e().chkCreateHome->setChecked(false);
            e().chkCreateProfile->setChecked(true);
            e().txtProfil->setText(ort(QStringLiteral("\\\\DC01\\Profile$")));
            e().chkXP->setChecked(true);
        }
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"), h, p)});
        starten();
        QVERIFY(fehlgeschlagen(0));
        QVERIFY2(meldung(0).value(9).contains(grund), qPrintable(meldung(0).value(9)));
        // The totals count the row as it reads, whether or not its account was made.
        const QStringList texte = m_u->meldungen().texte();
        QVERIFY2(texte.filter(QStringLiteral("Angelegt: "))
                     .join(u'|')
                     .endsWith(QStringLiteral(", übergangen: 0, fehlerhaft: 1\r\nZeit: ") +
                               LetzterImportlauf()->ImportDauer),
                 qPrintable(texte.join(u'|')));
        QCOMPARE(fs().rechteLesen(ordner, dc()).rechtVon(sid(QStringLiteral("mayer"))),
                 std::optional<Recht>());
        QVERIFY(!fs().ordnerExistiert(ordner + QStringLiteral("\\") + ort(QStringLiteral("mayer")), dc()));
        const auto nachher = this->freigabe(freigabe);
        QVERIFY(nachher);
        QCOMPARE(nachher->beschreibung, vorher->beschreibung);
        QCOMPARE(fs().freigaberechte(dc(), vorher->name).size(), freigaberechteVorher.size());
        QVERIFY(!this->freigabe(QStringLiteral("mayer")));
    }

private slots:
    // A row's path naming an existing folder below the base that is not the
    // user's own (another pupil's home or profile whose name holds the
    // login, a class folder): the row fails with its reason, the user gets
    // no right there and no share of it, and neither the account nor the
    // import log names it.
    void fremderSchuelerordner_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("ordner"); // the folder that stays another's
        QTest::addColumn<QString>("grund");
        QTest::newRow("Home von hannah") << "anna"
                                         << "\\\\DC01\\Homes\\hannah"
                                         << ""
                                         << "D:\\Homes\\hannah"
                                         << "besteht bereits";
        QTest::newRow("Profil von hannah") << "anna"
                                           << ""
                                           << "\\\\DC01\\Profile$\\hannah"
                                           << "D:\\Profile\\hannah"
                                           << "besteht bereits";
        QTest::newRow("Klassenordner 7a") << "a"
                                          << "\\\\DC01\\Homes\\7a"
                                          << ""
                                          << "D:\\Homes\\7a"
                                          << "besteht bereits";
        // Below hannah's home, which her account names: hers, whatever its name.
        QTest::newRow("im Home von hannah") << "anna"
                                            << "\\\\DC01\\Homes\\hannah\\anna"
                                            << ""
                                            << "D:\\Homes\\hannah"
                                            << "im Ordner des Users hannah";
    }

    void fremderSchuelerordner()
    {
        QFETCH(QString, login);
        QFETCH(QString, h);
        QFETCH(QString, p);
        QFETCH(QString, ordner);
        QFETCH(QString, grund);
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\7a")), dc()).ok());
        const bool profil = !p.isEmpty();
        if (profil) {
            e().chkCreateProfile->setChecked(true);
            e().txtProfil->setText(ort(QStringLiteral("\\\\DC01\\Profile$")));
            e().chkXP->setChecked(true);
        } else {
            homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNoShare);
        }
        // hannah first, with her own folders below the bases.
        tabelle({zeile(QStringLiteral("hannah")), zeile(login, QStringLiteral("7a"), h, p)});
        starten();
        QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        QVERIFY(da(ordner));
        QVERIFY(fehlgeschlagen(1));
        QVERIFY2(meldung(1).value(9).contains(grund), qPrintable(meldung(1).value(9)));
        QCOMPARE(recht(ordner, sid(login)), std::optional<Recht>());
        QVERIFY(!freigabe(login));
        QVERIFY(!freigabe(login + u'$'));
        AdsObjekt konto = AdsBinden(LdapPfad(QStringLiteral("CN=") + ort(login) + u',' + schueler()));
        QVERIFY(konto.gueltig());
        const QString attribut = profil ? QStringLiteral("profilePath") : QStringLiteral("homeDirectory");
        QVERIFY2(konto.Get(attribut).toString().isEmpty(), qPrintable(konto.Get(attribut).toString()));
        const QDir d(m_u->datei(QStringLiteral("Logs/Import")));
        const QStringList dateien = d.entryList(QDir::Files);
        QCOMPARE(dateien.size(), 1);
        QFile datei(d.filePath(dateien.first()));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"));
        const int feld = profil ? 2 : 1;
        QVERIFY2(zeilen.value(1).startsWith(ort(login) + u';'), qPrintable(zeilen.value(1)));
        QCOMPARE(zeilen.value(1).section(u';', feld, feld), QString());
    }

    // A folder error of one row never starts the next row's result.
    void fehlerBleibtInSeinerZeile()
    {
        QVERIFY(fs().ordnerErstellen(ort(QStringLiteral("D:\\Homes\\7a")), dc()).ok());
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNormalShare);
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"), QStringLiteral("\\\\DC01\\Homes\\7a")),
                 {QStringLiteral("huber"),
                  QStringLiteral("Huber"),
                  QStringLiteral("Ida"),
                  QStringLiteral("7a"),
                  QStringLiteral("01.02.2012"),
                  QStringLiteral("LDAP://andererserver/OU=Fehlt,DC=x"),
                  {},
                  {}}});
        starten();
        QVERIFY(fehlgeschlagen(0));
        QVERIFY(fehlgeschlagen(1));
        const QString zweite = meldung(1).value(9);
        QVERIFY2(zweite.startsWith(QStringLiteral("Fehler! -> Container nicht gefunden: ")),
                 qPrintable(zweite));
        QVERIFY2(!zweite.contains(ort(QStringLiteral("mayer"))), qPrintable(zweite));
    }

    // A second import mends an existing pupil's home that the first run left
    // unfinished (its protection, the removal of the group Benutzer, a
    // right): the row "Vorh. User aktualisiert!" means the home is protected,
    // without Benutzer and with the pupil's right, as a new pupil's is. The
    // twin: a home the first run finished is left as it is on the rerun (a
    // file's own entry below it stays).
    void zweiterImportHeiltHome_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("Schutz") << "Schutz";
        QTest::newRow("Benutzer") << "Benutzer";
        QTest::newRow("Rechte") << "Rechte";
        QTest::newRow("erster Lauf fehlerfrei") << "";
    }
    void zweiterImportHeiltHome()
    {
        QFETCH(QString, fall);
        class Teilausfall : public EingebetteteDomaene {
        public:
            using EingebetteteDomaene::EingebetteteDomaene;
            QString fall, userSid;
            bool aus = true;
            RechteErgebnis rechteSetzen(const QString& p, const RechteAuftrag& a, const QString& s) override
            {
                if (aus && fall == u"Rechte" && a.trustee.endsWith(QStringLiteral("\\mayer")))
                    return {5, QStringLiteral("Zugriff verweigert")};
                return EingebetteteDomaene::rechteSetzen(p, a, s);
            }
            RechteErgebnis rechteEntfernen(const QString& p, const QString& t, bool r,
                                           const QString& s) override
            {
                if (aus && fall == u"Benutzer" && t == Sid::Benutzer)
                    return {5, QStringLiteral("Zugriff verweigert")};
                return EingebetteteDomaene::rechteEntfernen(p, t, r, s);
            }
            RechteErgebnis schutzSetzen(const QString& p, Schutz z, bool r, const QString& s) override
            {
                if (aus && fall == u"Schutz")
                    return {5, QStringLiteral("Zugriff verweigert")};
                return EingebetteteDomaene::schutzSetzen(p, z, r, s);
            }
        };
        auto fs2 = std::make_shared<Teilausfall>(m_u->dom->fs->domaenenOrdner());
        fs2->fall = fall;
        DateiserverSetzen(fs2);
        // Every user may read the home base, as on a fresh drive.
        RechteAuftrag lesen;
        lesen.aktion = RechteAktion::Setzen;
        lesen.trustee = Sid::Benutzer;
        lesen.recht = Recht::Lesen;
        QVERIFY(fs().rechteSetzen(QStringLiteral("D:\\Homes"), lesen, dc()).ok());
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optHiddenShare);
        t().optExistierendeUpdaten->setChecked(true);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        const QString home = QStringLiteral("D:\\Homes\\mayer");
        QCOMPARE(fehlgeschlagen(0), !fall.isEmpty());
        QVERIFY(da(home));
        // What the pupil put there in the meantime, with an entry of its own.
        const QString heft = home + QStringLiteral("\\heft.txt");
        QVERIFY(fs().dateiSchreiben(heft, "Aufsatz", dc()).ok());
        RechteAuftrag lehrer;
        lehrer.trustee = dom() + QStringLiteral("\\Lehrer");
        lehrer.recht = Recht::Lesen;
        lehrer.vererbbar = false;
        QVERIFY(fs().rechteSetzen(heft, lehrer, dc()).ok());

        fs2->aus = false;
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        QCOMPARE(meldung(0).value(9), QStringLiteral("Vorh. User aktualisiert!"));
        const Sicherheit r = fs().rechteLesen(home, dc());
        QVERIFY(r.geschuetzt);
        QCOMPARE(r.rechtVon(Sid::Benutzer), std::nullopt);
        QCOMPARE(r.rechtVon(sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
        QVERIFY(fs().dateiExistiert(heft, dc()));
        if (fall.isEmpty())
            QCOMPARE(recht(heft, sid(QStringLiteral("Lehrer"))), std::optional(Recht::Lesen));
    }

    // A home share whose Everyone right cannot be set is no success (a new
    // share gets it with its creation; the user's own share found on the
    // folder gets it afterwards).
    void freigaberechtFehltIstFehler()
    {
        class OhneFreigaberechte : public EingebetteteDomaene {
        public:
            using EingebetteteDomaene::EingebetteteDomaene;
            RechteErgebnis freigaberechteSetzen(const QString&, const QString&, const RechteAuftrag&) override
            {
                return {5, QStringLiteral("Zugriff verweigert")};
            }
        };
        auto ohne = std::make_shared<OhneFreigaberechte>(m_u->dom->fs->domaenenOrdner());
        DateiserverSetzen(ohne);
        QVERIFY(ohne->ordnerErstellen(QStringLiteral("D:\\Homes\\mayer"), QStringLiteral("DC01")).ok());
        QCOMPARE(ohne->freigabeAnlegen(
                     QStringLiteral("DC01"),
                     Freigabe{QStringLiteral("mayer"), QStringLiteral("D:\\Homes\\mayer"), {}, -1, 0}),
                 Freigabefehler::Erfolg);
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNormalShare);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QVERIFY(fehlgeschlagen(0));
        QVERIFY2(meldung(0).value(9).contains(QStringLiteral("Freigaberecht für Jeder nicht gesetzt")),
                 qPrintable(meldung(0).value(9)));
        QVERIFY(!log().join(u'\n').contains(QStringLiteral("Homedirectory erfolgreich")));
    }

    void feindlichePfade_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("h");
        QTest::newRow("Klasse ..") << ".."
                                   << "";
        QTest::newRow("Klasse mit \\") << "7a\\..\\..\\Andere"
                                       << "";
        QTest::newRow("Home mit ..") << "7a"
                                     << "\\\\DC01\\Homes\\..\\Andere\\%username%";
        QTest::newRow("Home lokal") << "7a"
                                    << "D:\\Andere\\%username%";
    }

    void feindlichePfade()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, h);
        Modul.HomesStrukturieren = true;
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNormalShare);
        tabelle({zeile(QStringLiteral("mayer"), klasse, h)});
        starten();
        QVERIFY(fehlgeschlagen(0));
        QVERIFY(fs().auflisten(ort(QStringLiteral("D:\\Andere")), dc()).isEmpty());
        QVERIFY(!da(QStringLiteral("D:\\mayer")));
        QVERIFY(!freigabe(QStringLiteral("mayer")));
    }
};

KAV_TEST_MAIN(TstImportlaufOrdner)
#include "tst_importlauf_ordner.moc"
