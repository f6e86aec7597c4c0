// The folder steps of the user import run on the embedded domain and file
// servers: the rights table, home folders with rights and share, profile
// folders, class folders and exchange shares, terminal-server settings and
// folders, disk quotas, and outside values that would steer a path.
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/terminalserver.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf.h"
#include "import/importlauf_rechte.h"
#include "platform/fileserver/trustee.h"
#include "quota/quotabenutzer.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString Basis = QStringLiteral("DC=schule,DC=local");
const QString Schueler = QStringLiteral("OU=Schueler,DC=schule,DC=local");
const QString DC = QStringLiteral("DC01");
const QString CrLf = QStringLiteral("\r\n");

QString sid(const QString& name)
{
    return TrusteePrueferAktiv().aufloesen(QStringLiteral("SCHULE\\") + name).value_or(TrusteeInfo{}).sid;
}

std::optional<Recht> recht(const QString& ordner, const QString& trusteeSid)
{
    return DateiserverAktiv().rechteLesen(ordner, DC).rechtVon(trusteeSid);
}

QStringList logTexte(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
        const int i = z.indexOf(QLatin1String(" - "));
        if (!z.isEmpty())
            texte << (i == 20 ? z.mid(23) : z);
    }
    return texte;
}

} // namespace

class TstImportlaufOrdner : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;

    QString runLog() const { return m_dom->ordner.datei(QStringLiteral("Logs/Fehler/Import.log")); }
    QStringList log() const { return logTexte(runLog()); }
    frmImport& e() { return Form<frmImport>(); }
    frmImportUserText& t() { return Form<frmImportUserText>(); }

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
            z.Felder = zeilen.at(i);
            while (z.Felder.size() < 8)
                z.Felder << QString();
            m.ImportDaten << z;
            auto* h = new QTableWidgetItem;
            h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            h->setCheckState(Qt::Checked);
            t().Grid1->setItem(i + 1, 0, h);
        }
        m.UserAuswahlAnzahl = int(zeilen.size());
        m.Importdatei = m_dom->ordner.datei(QStringLiteral("Import/schueler.txt"));
    }

    static QStringList zeile(const QString& login, const QString& klasse = QStringLiteral("7a"),
                             const QString& home = {}, const QString& profil = {})
    {
        return {login, QStringLiteral("Mayer"), QStringLiteral("Max"), klasse, QStringLiteral("01.02.2012"), {},
                home, profil};
    }

    // Starts the run; answers generously (error question: ignore all).
    void starten()
    {
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes, MB::AntwortNo, MB::AntwortYes,
                                      MB::AntwortOK, MB::AntwortNo};
        t().cmdStart->click();
    }

    QStringList meldung(int zeile) const
    {
        const auto z = Form<frmProtokoll>().zeilenWerte();
        return zeile < z.size() ? z.at(zeile) : QStringList{};
    }
    bool fehlgeschlagen(int zeile) const { return meldung(zeile).value(9).startsWith(QStringLiteral("Fehler! -> ")); }

    void homeEinstellen(const QString& basis, QRadioButton* freigabe)
    {
        e().chkCreateHome->setChecked(true);
        e().txtHome->setText(basis);
        freigabe->setChecked(true);
    }

private slots:
    void init()
    {
        m_dom = std::make_unique<TestDomaene>();
        ObjektAnlegen(Basis, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=Lehrer"), QStringLiteral("Lehrer"));
        ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=Sekretariat"), QStringLiteral("Sekretariat"));
        Modul.Domaene = QStringLiteral("SCHULE");
        for (const char* p : {"D:\\Homes", "D:\\Profile", "D:\\Tausch", "D:\\TS", "D:\\Andere"})
            m_dom->fs->ordnerErstellen(QString::fromLatin1(p), DC);
        m_dom->fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0});
        m_dom->fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0});
        m_dom->fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("Tausch"), QStringLiteral("D:\\Tausch"), {}, -1, 0});
        m_dom->fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("TS"), QStringLiteral("D:\\TS"), {}, -1, 0});
        frmImport& s = e();
        s.txtContainer->setText(LdapPfad(Schueler));
        s.txtLogfile->setText(QStringLiteral("Import.log"));
        s.chkCreateHome->setChecked(false);
        s.chkCreateProfile->setChecked(false);
        s.chkGemeinsamesProfil->setChecked(false);
        s.chkDiskquota->setChecked(false);
        s.chkAdmin->setChecked(false);
        s.chkAdmins->setChecked(false);
        s.lstZugriffGruppen->clear();
        s.optFull_User->setChecked(true);
        s.optNoUserLimit->setChecked(true);
        for (QCheckBox* k : {s.chkXP, s.chkV2, s.chkV4, s.chkV5, s.chkV6})
            k->setChecked(false);
        t().chkLeerzeichen->setChecked(false);
        t().chkSonderzeichen->setChecked(false);
        t().chkUmlaute->setChecked(false);
        t().chk20Zeichen->setChecked(false);
        t().chkTerminalserveraktiv->setChecked(false);
        t().optLaufendeNummer->setChecked(true);
        BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    }

    void cleanup()
    {
        FensterRegister::alleEntladen();
        BefehlsumgebungZuruecksetzen();
        m_dom.reset();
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
        QCOMPARE(tabelle, (QStringList{"SCHULE\\mayer| /change ", "SCHULE\\Administrator| /read ",
                                       "SCHULE\\Administratoren| /full ", "SCHULE\\Lehrer| /full ",
                                       "SCHULE\\G2| /read ", "SCHULE\\G3| /change ", "SCHULE\\G4|Modify",
                                       "SCHULE\\G5| /read "}));
        const QStringList d = DebuglogTexte();
        QCOMPARE(d.count(QStringLiteral(
                     "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge")),
                 2);
        QVERIFY(d.contains(QStringLiteral("Userimport - Zugriffsgruppe ohne Recht übergangen: OhneRecht")));
    }

    // ---- home folders

    void homepfade_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<bool>("klassenebene");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("freigabe");
        QTest::newRow("Basis mit \\") << "\\\\DC01\\Homes\\" << false << "" << "D:\\Homes\\mayer" << "mayer";
        QTest::newRow("Basis ohne \\") << "\\\\DC01\\Homes" << false << "" << "D:\\Homes\\mayer" << "mayer";
        QTest::newRow("Klassenebene") << "\\\\DC01\\Homes\\" << true << "" << "D:\\Homes\\7a\\mayer" << "mayer";
        QTest::newRow("%Klasse%\\%username%") << "" << false << "\\\\DC01\\Homes\\%Klasse%\\%username%"
                                              << "D:\\Homes\\7a\\mayer" << "mayer";
        QTest::newRow("%Username% wörtlich") << "" << false << "\\\\DC01\\Homes\\%Username%"
                                            << "D:\\Homes\\%Username%" << "%Username%";
    }

    void homepfade()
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
        e().lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Read"));
        Modul.HomesStrukturieren = klassenebene;
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"), h)});
        starten();

        QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        QVERIFY(m_dom->fs->ordnerExistiert(lokal, DC));
        QCOMPARE(recht(lokal, sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, Sid::System), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, Sid::Administratoren), std::optional(Recht::Lesen));
        QCOMPARE(recht(lokal, sid(QStringLiteral("Administrator"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(lokal, sid(QStringLiteral("Lehrer"))), std::optional(Recht::Lesen));
        const auto f = m_dom->fs->freigabe(DC, freigabe);
        QVERIFY(f);
        QCOMPARE(f->pfad, lokal);
        QCOMPARE(f->beschreibung, QStringLiteral("Home von mayer"));
        QVERIFY(log().contains(QStringLiteral("mayer - Homedirectory erfolgreich angelegt (") +
                               (h.isEmpty() ? QStringLiteral("\\\\DC01\\Homes\\") + lokal.mid(9) : QString(h).replace(
                                                  QStringLiteral("%Klasse%\\%username%"), QStringLiteral("7a\\mayer"))) +
                               u')'));
    }

    // An existing home folder is reused: no inheritance reset, rights and share set again.
    void vorhandenesHome()
    {
        m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Homes\\mayer"), DC);
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = Sid::Benutzer;
        a.recht = Recht::Lesen;
        QVERIFY(m_dom->fs->rechteSetzen(QStringLiteral("D:\\Homes\\mayer"), a, DC).ok());
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optHiddenShare);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QVERIFY(!fehlgeschlagen(0));
        QCOMPARE(recht(QStringLiteral("D:\\Homes\\mayer"), Sid::Benutzer), std::optional(Recht::Lesen));
        QCOMPARE(recht(QStringLiteral("D:\\Homes\\mayer"), sid(QStringLiteral("mayer"))),
                 std::optional(Recht::Vollzugriff));
        QVERIFY(m_dom->fs->freigabe(DC, QStringLiteral("mayer$")));
        QVERIFY(log().contains(QStringLiteral("\\\\DC01\\Homes\\mayer - Verzeichnis bereits vorhanden!")));
        QVERIFY(log().contains(QStringLiteral("mayer - Homedirectory erfolgreich aktualisiert (\\\\DC01\\Homes\\mayer)")));
    }

    // Share name, "$", description and limit; the folder's own share kept;
    // another folder's share of that name left alone and the user failed.
    void freigaben_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("vorher"); // folder of an existing share "mayer" / "mayer$"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("fehler");
        QTest::newRow("normal") << "optNormalShare" << "" << "" << "mayer" << -1 << false;
        QTest::newRow("versteckt, Limit 5") << "optHiddenShare" << "5" << "" << "mayer$" << 5 << false;
        QTest::newRow("eigene vorhanden") << "optNormalShare" << "" << "D:\\Homes\\mayer" << "mayer" << -1 << false;
        QTest::newRow("fremde vorhanden") << "optNormalShare" << "" << "D:\\Andere" << "mayer" << -1 << true;
        QTest::newRow("Limit keine Zahl") << "optNormalShare" << "viele" << "" << "" << -1 << true;
        QTest::newRow("keine Freigabe") << "optNoShare" << "" << "" << "" << -1 << false;
    }

    void freigaben()
    {
        QFETCH(QString, option);
        QFETCH(QString, limit);
        QFETCH(QString, vorher);
        QFETCH(QString, name);
        QFETCH(int, max);
        QFETCH(bool, fehler);
        if (!vorher.isEmpty()) {
            m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Homes\\mayer"), DC);
            m_dom->fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("mayer"), vorher, QStringLiteral("alt"), -1, 0});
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
            const auto f = m_dom->fs->freigabe(DC, name);
            QVERIFY(f);
            QCOMPARE(f->pfad, vorher.isEmpty() ? QStringLiteral("D:\\Homes\\mayer") : vorher);
            QCOMPARE(f->beschreibung, fehler ? QStringLiteral("alt") : QStringLiteral("Home von mayer"));
            QCOMPARE(f->maxBenutzer, max);
        } else {
            QVERIFY(!m_dom->fs->freigabe(DC, QStringLiteral("mayer")));
            QVERIFY(!m_dom->fs->freigabe(DC, QStringLiteral("mayer$")));
        }
        if (option == u"optNoShare")
            QVERIFY(!log().join(u'\n').contains(QStringLiteral("Homedirectory erfolgreich")));
    }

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
        QTest::newRow("gemeinsam") << true << false << QStringList{"chkXP", "chkV2", "chkV4", "chkV5", "chkV6"}
                                   << QStringList{"mayer"} << QStringList{"mayer.V2", "mayer.V6"} << false;
        // ".V4" gets no parent folders: the missing class folder fails the user.
        QTest::newRow("V4 ohne Klassenordner") << false << true << QStringList{"chkV4"} << QStringList{}
                                               << QStringList{"7a\\mayer.V4"} << true;
        QTest::newRow("V2 mit Klassenordner") << false << true << QStringList{"chkV2"}
                                              << QStringList{"7a\\mayer.V2"} << QStringList{} << false;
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
        e().txtProfil->setText(QStringLiteral("\\\\DC01\\Profile$"));
        e().chkGemeinsamesProfil->setChecked(gemeinsam);
        e().txtProfil->setText(QStringLiteral("\\\\DC01\\Profile$"));
        for (const QString& h : haken)
            e().findChild<QCheckBox*>(h)->setChecked(true);
        Modul.HomesStrukturieren = klassenebene;
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        QCOMPARE(fehlgeschlagen(0), fehler);
        for (const QString& o : da) {
            const QString p = QStringLiteral("D:\\Profile\\") + o;
            QVERIFY2(m_dom->fs->ordnerExistiert(p, DC), qPrintable(p));
            QCOMPARE(recht(p, sid(QStringLiteral("mayer"))), std::optional(Recht::Vollzugriff));
            // A shared profile: others may read it, never change or take it over.
            QCOMPARE(recht(p, Sid::AuthentifizierteBenutzer),
                     gemeinsam ? std::optional(Recht::Lesen) : std::optional<Recht>());
        }
        for (const QString& o : nicht)
            QVERIFY2(!m_dom->fs->ordnerExistiert(QStringLiteral("D:\\Profile\\") + o, DC), qPrintable(o));
    }

    // ---- class folders

    void klassenordner()
    {
        Modul.Konfiguration[144] = QStringLiteral("gg_");
        for (const char* k : {"5a", "6b"})
            ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=gg_") + QLatin1String(k),
                          QStringLiteral("gg_") + QLatin1String(k));
        Modul.Klassenliste[1] = QStringLiteral("5a");
        Modul.Klassenliste[2] = QStringLiteral("6b");
        Modul.HomesStrukturieren = true;
        homeEinstellen(QStringLiteral("\\\\DC01\\Homes\\"), e().optNoShare);
        e().chkCreateProfile->setChecked(true);
        e().txtProfil->setText(QStringLiteral("\\\\DC01\\Profile$\\"));
        e().chkXP->setChecked(true);
        m_dom->fs->ordnerErstellen(QStringLiteral("D:\\Homes\\6b"), DC);
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("5a"))});
        starten();
        for (const char* k : {"5a", "6b"}) {
            const QString name = QString::fromLatin1(k);
            QVERIFY(m_dom->fs->ordnerExistiert(QStringLiteral("D:\\Homes\\") + name, DC));
            const QString p = QStringLiteral("D:\\Profile\\") + name;
            QVERIFY(m_dom->fs->ordnerExistiert(p, DC));
            QCOMPARE(recht(p, sid(QStringLiteral("gg_") + name)), std::optional(Recht::Schreiben));
        }
        const QStringList l = log();
        QVERIFY(l.contains(QStringLiteral("\\\\DC01\\Homes\\5a erfolgreich angelegt!")));
        QVERIFY(l.contains(QStringLiteral("\\\\DC01\\Homes\\6b Ordner bereits vorhanden - wird verwendet!")));
        QVERIFY(m_dom->fs->ordnerExistiert(QStringLiteral("D:\\Homes\\5a\\mayer"), DC));
        QVERIFY(m_dom->fs->ordnerExistiert(QStringLiteral("D:\\Profile\\5a\\mayer"), DC));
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
        ObjektAnlegen(Basis, QStringLiteral("group"), QStringLiteral("CN=gg_5a"), QStringLiteral("gg_5a"));
        Modul.Klassenliste[1] = QStringLiteral("5a");
        Modul.KlassenverzeichnisAnlegen = true;
        Modul.Konfiguration[18] = QStringLiteral("\\\\DC01\\Tausch");
        for (int k : {19, 20, 21})
            Modul.Konfiguration[size_t(k)] = k == eintrag ? QStringLiteral("True") : QStringLiteral("False");
        e().chkAdmin->setChecked(true);
        e().optFull_Admin->setChecked(true);
        e().lstZugriffGruppen->addItem(QStringLiteral("Lehrer\\Full"));
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("5a"))});
        starten();
        const QString p = QStringLiteral("D:\\Tausch\\5a");
        QVERIFY(m_dom->fs->ordnerExistiert(p, DC));
        QCOMPARE(recht(p, sid(QStringLiteral("gg_5a"))), std::optional(Recht::Aendern));
        QCOMPARE(recht(p, sid(QStringLiteral("Lehrer"))), std::optional(Recht::Vollzugriff));
        QCOMPARE(recht(p, Sid::System), std::optional(Recht::Vollzugriff));
        int freigabenAufTausch = 0;
        for (const Freigabe& f : m_dom->fs->freigaben(DC))
            freigabenAufTausch += f.pfad == p;
        QCOMPARE(freigabenAufTausch, freigabe.isEmpty() ? 0 : 1);
        if (!freigabe.isEmpty()) {
            const auto f = m_dom->fs->freigabe(DC, freigabe);
            QVERIFY(f);
            QCOMPARE(f->beschreibung, QStringLiteral("Klassentauschverzeichnis der Klasse 5a"));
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
        ObjektAnlegen(Schueler, QStringLiteral("organizationalUnit"), QStringLiteral("OU=7a"));
        Modul.KlassenOUAnlegen = true;
        t().chkTerminalserveraktiv->setChecked(true);
        t().txtTerminalserverPfadHomes->setText(QStringLiteral("\\\\DC01\\TS\\%username%"));
        t().txtTerminalserverPfadProfile->setText(QStringLiteral("\\\\DC01\\TS\\Profile\\%OU%\\%username%"));
        t().cmbTSDrive->setEditText(QStringLiteral("T:"));
        t().optTSnichterlauben->setChecked(true);
        tabelle({zeile(QStringLiteral("mayer"), QStringLiteral("7a"))});
        starten();
        QVERIFY2(!fehlgeschlagen(0), qPrintable(meldung(0).join(u'|')));
        QVERIFY(m_dom->fs->ordnerExistiert(QStringLiteral("D:\\TS\\7a\\mayer"), DC));
        QVERIFY(m_dom->fs->ordnerExistiert(QStringLiteral("D:\\TS\\Profile\\7a\\mayer"), DC));
        QCOMPARE(recht(QStringLiteral("D:\\TS\\7a\\mayer"), sid(QStringLiteral("mayer"))),
                 std::optional(Recht::Vollzugriff));
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=mayer,OU=7a,") + Schueler));
        QVERIFY(u.gueltig());
        const QString up = u.Get(QStringLiteral("userParameters")).toString();
        if (attribute) {
            const TerminalserverEinstellungen w = TerminalserverWerteLesen(up);
            QCOMPARE(w.TerminalServicesHomeDirectory, QStringLiteral("\\\\DC01\\TS\\7a\\mayer"));
            QCOMPARE(w.TerminalServicesProfilePath, QStringLiteral("\\\\DC01\\TS\\Profile\\7a\\mayer"));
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
        Modul.ServerVersion = QStringLiteral("W2003");
        t().chkTerminalserveraktiv->setChecked(true);
        t().txtTerminalserverPfadHomes->clear();
        t().txtTerminalserverPfadProfile->setText(QStringLiteral("\\\\DC01\\TS\\Alle"));
        tabelle({zeile(QStringLiteral("mayer")), zeile(QStringLiteral("huber"))});
        starten();
        const QString p = QStringLiteral("D:\\TS\\Alle");
        QVERIFY(m_dom->fs->ordnerExistiert(p, DC));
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
        QTest::newRow("20/15") << "20" << "15" << true;
        QTest::newRow("keine Zahl") << "zwanzig" << "15" << false;
        QTest::newRow("0 sperrt aus") << "0" << "0" << false;
    }

    void diskquota()
    {
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        QFETCH(bool, ok);
        e().chkDiskquota->setChecked(true);
        e().Drive1->clear();
        e().Drive1->addItem(QStringLiteral("d: [Daten]"));
        e().txtKontingent->setText(limit);
        e().txtWarnschwelle->setText(warnung);
        tabelle({zeile(QStringLiteral("mayer"))});
        starten();
        const auto q = QuotaBenutzerLesen(QStringLiteral("d:\\"), QStringLiteral("SCHULE\\mayer"));
        if (ok) {
            QVERIFY(q);
            QCOMPARE(q->limit, 20971520.0);
            QCOMPARE(q->warnung, 15728640.0);
            QVERIFY(log().contains(QStringLiteral("SCHULE\\mayer Diskquota auf d:\\ mit 20MB erfolgreich angelegt")));
        } else {
            QVERIFY(!q);
            QVERIFY(log().contains(QStringLiteral("SCHULE\\mayer - Fehler beim Setzen des Diskquotas auf d:\\")));
        }
    }

    // ---- outside values that would steer a path

    void feindlichePfade_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("h");
        QTest::newRow("Klasse ..") << ".." << "";
        QTest::newRow("Klasse mit \\") << "7a\\..\\..\\Andere" << "";
        QTest::newRow("Home mit ..") << "7a" << "\\\\DC01\\Homes\\..\\Andere\\%username%";
        QTest::newRow("Home lokal") << "7a" << "D:\\Andere\\%username%";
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
        QVERIFY(m_dom->fs->auflisten(QStringLiteral("D:\\Andere"), DC).isEmpty());
        QVERIFY(!m_dom->fs->ordnerExistiert(QStringLiteral("D:\\mayer"), DC));
        QVERIFY(!m_dom->fs->freigabe(DC, QStringLiteral("mayer")));
    }
};

QTEST_MAIN(TstImportlaufOrdner)
#include "tst_importlauf_ordner.moc"
