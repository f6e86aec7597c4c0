// The bulk folder windows on the Samba domain controller of the test script,
// the folders on its file service over SMB and read back there: a new home
// with the old data moved in, its rights and hidden share; the rights of
// existing homes, a common share refused; ownership of a folder tree; new
// profile folders with the old profile moved in and their rights.
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "bulk/besitzlauf.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_PfadHomes.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/frmSammel_RechteHomes.h"
#include "directory/ordner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace sammelumgebung;

namespace {

// Listens to BesitzUebernehmenLauf() in place of a window and keeps its progress lines for
// besitz() to compare.
struct Mitschrift : BesitzAnzeige {
    QStringList zeilen;
    void fortschritt(const QString& t) override { zeilen << t; }
    void titel(const QString& t) override
    {
        // Only titles beginning with ". " are kept; other title texts would upset the number of
        // lines that besitz() expects.
        if (t.startsWith(QStringLiteral(". ")))
            zeilen << t;
    }
};

} // namespace

// Tests the folder windows with real shares and accounts: init() builds an Umgebung with three
// marked shares and one OU, and each test creates its users and old folders, runs a window and
// reads folders, rights and shares back through fs(). Account data goes through konto(), which
// binds anew on each call, so that a check after the run sees what was stored and not an object
// from the preparation.
class TstSammelordnerSamba : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    QString m_klasse;
    QString m_homes, m_profile, m_alt; // shares "\\server\<name><mark>"

    // The logins are handed over before Form_Activate(), because that is where the window takes
    // them up.
    template <class T> T& fenster(const QStringList& logins)
    {
        auto& f = Form<T>();
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        return f;
    }
    // Binds through the WinNT provider, and ",user" limits the name to user accounts, so that no
    // group or computer is taken instead.
    AdsObjekt konto(const QString& login)
    {
        return AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
    }
    // Creates the missing folders up to the last backslash and then the file: for
    // "...\Bilder\a.jpg" the folder "...\Bilder" comes first. A failure ends only this helper,
    // though the test is marked as failed.
    void datei(const QString& unc)
    {
        const QString ordner = unc.left(unc.lastIndexOf(u'\\'));
        if (!m_u->fs().ordnerExistiert(ordner))
            QVERIFY(OrdnerAnlegenRekursiv(ordner).ok());
        QVERIFY(m_u->fs().dateiSchreiben(unc, "daten").ok());
    }
    // The user's right, the Administrator's, the system's and the group
    // Administratoren's on the folder, read back over SMB.
    void rechtePruefen(const QString& ordner, const QString& login)
    {
        const Sicherheit r = m_u->fs().rechteLesen(ordner);
        // The user must have exactly the right to change, not full control. Comparing with an
        // optional makes a missing entry fail as well.
        QCOMPARE(r.rechtVon(m_u->sid(login)), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(m_u->sid(QStringLiteral("Administrator"))),
                 std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
    }
    static QList<QStringList> zeilen() { return Form<frmProtokoll>().zeilenWerte(); }

private slots:
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        // The old environment is removed before the new one is built; an assignment alone would
        // create the new one first, and both would exist for a moment.
        m_u.reset();
        m_u = std::make_unique<Umgebung>(true);
        // A non-empty reason is passed on before any share or OU is created.
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        // These settings outlive a test, so they are set again each time.
        Modul.SetaclVerwenden = true;
        Modul.SammelAbbruch = false;
        Modul.Domaenencontroller = Modul.Domaene;
        m_homes = m_u->freigabeAnlegen(QStringLiteral("D:\\Homes"), QStringLiteral("Homes"));
        m_profile = m_u->freigabeAnlegen(QStringLiteral("D:\\Profile"), QStringLiteral("Profile"));
        m_alt = m_u->freigabeAnlegen(QStringLiteral("D:\\Alt"), QStringLiteral("Alt"));
        // The share paths come without a trailing backslash and are joined with one in the tests;
        // the Modul paths get theirs here.
        Modul.PfadHomes = m_homes + u'\\';
        Modul.PfadProfile = m_profile + u'\\';
        m_klasse = m_u->ouAnlegen(m_u->name(QStringLiteral("7b")));
    }
    void cleanup() { m_u.reset(); }

    // A new hidden-share home: the old home's data moved in, rights, share, entries.
    void homes()
    {
        const QString anna = m_u->userAnlegen(QStringLiteral("anna"), m_klasse);
        const QString alt = m_alt + u'\\' + anna;
        datei(alt + QStringLiteral("\\brief.txt"));
        datei(alt + QStringLiteral("\\Bilder\\a.jpg"));
        {
            // The block ends the account object before the window changes the same account.
            AdsObjekt k = konto(anna);
            k.setHomeDirectory(alt);
            k.setHomeDirDrive(QStringLiteral("H:"));
            QVERIFY(k.SetInfo());
        }
        auto& f = fenster<frmSammel_PfadHomes>({anna});
        // The window replaces %username% by the login, which gives one folder per user below the
        // share.
        f.txtHome->setText(m_homes + QStringLiteral("\\%username%"));
        f.optHiddenShare->setChecked(true);
        f.chkDatenuebernahme->setChecked(true);
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 1);
        QVERIFY2(z[0].value(4) == u"erfolgreich angelegt!", qPrintable(z[0].join(u'|')));
        QCOMPARE(z[0].value(3), QStringLiteral("OK"));
        const QString neu = m_homes + u'\\' + anna;
        // The file lies in a subfolder, so this shows that the whole tree was taken along; the
        // missing old folder then shows that it was moved and not copied.
        QVERIFY(m_u->fs().dateiExistiert(neu + QStringLiteral("\\Bilder\\a.jpg")));
        QVERIFY(!m_u->fs().ordnerExistiert(alt));
        rechtePruefen(neu, anna);
        const auto share = m_u->fs().freigabe(m_u->server, anna + u'$');
        // Has to come before the accesses below, which would be undefined on an empty result.
        QVERIFY(share);
        // The share must point to the server's local folder; case is ignored because Windows paths
        // do not distinguish it.
        QCOMPARE(share->pfad.compare(m_u->lokal(QStringLiteral("D:\\Homes\\") + anna), Qt::CaseInsensitive),
                 0);
        QCOMPARE(share->beschreibung, QStringLiteral("Home von ") + anna);
        AdsObjekt k = konto(anna);
        // The account gets the path of the user's own hidden share, not the folder below the Homes
        // share.
        QCOMPARE(k.HomeDirectory(), QStringLiteral("\\\\") + m_u->server + u'\\' + anna + u'$');
        QCOMPARE(k.HomeDirDrive(), QStringLiteral("H:"));
    }

    // Existing homes re-righted; a home that is a common share is refused.
    void rechteHomes()
    {
        const QString ben = m_u->userAnlegen(QStringLiteral("ben"), m_klasse);
        const QString cem = m_u->userAnlegen(QStringLiteral("cem"), m_klasse);
        const QString ordner = m_u->lokal(QStringLiteral("D:\\Homes\\") + ben);
        QVERIFY(m_u->fs().ordnerErstellen(ordner, m_u->server).ok());
        // This call reports success as 0, unlike the file functions with ok().
        QCOMPARE(m_u->fs().freigabeAnlegen(m_u->server, Freigabe{ben + u'$', ordner, {}, -1, 0}), 0);
        const QString home = QStringLiteral("\\\\") + m_u->server + u'\\' + ben + u'$';
        // Ben's home is a share of his own, while Cem's is the common Homes share itself, the case
        // that must be refused.
        for (const auto& [login, pfad] : {std::pair{ben, home}, std::pair{cem, m_homes}}) {
            AdsObjekt k = konto(login);
            k.setHomeDirectory(pfad);
            QVERIFY(k.SetInfo());
        }
        auto& f = fenster<frmSammel_RechteHomes>({ben, cem});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0].value(4), QStringLiteral("Rechte erfolgreich gesetzt!"));
        // Read through the Homes share, although the home is entered as ben's hidden share: both
        // lead to the same folder.
        rechtePruefen(m_homes + u'\\' + ben, ben);
        QVERIFY2(z[1].value(4).startsWith(QStringLiteral("Fehler!")), qPrintable(z[1].join(u'|')));
        // No entry for Cem may appear on the common folder, since that is where the other users'
        // homes lie.
        QCOMPARE(m_u->fs().rechteLesen(m_homes).rechtVon(m_u->sid(cem)), std::nullopt);
    }

    // Ownership of a tree on the DC's share: every item ends with the group Administratoren.
    void besitz()
    {
        const QString ben = m_u->userAnlegen(QStringLiteral("ben"), m_klasse);
        const QString a = m_u->freigabeAnlegen(QStringLiteral("D:\\A"), QStringLiteral("A"));
        datei(a + QStringLiteral("\\f1.txt"));
        datei(a + QStringLiteral("\\B\\g.txt"));
        // The tree is given to Ben first; otherwise the group might own the new files from the
        // start, and the run would prove nothing.
        QVERIFY(m_u->fs().besitzerSetzen(a, Modul.Domaene + u'\\' + ben, true).ok());
        QCOMPARE(m_u->fs().rechteLesen(a + QStringLiteral("\\B\\g.txt")).besitzerSid, m_u->sid(ben));
        // The counter outlives a run; it is set to zero so that the first line is numbered "1. ".
        BesitzZaehler = 0;
        Mitschrift m;
        const QString ende = BesitzUebernehmenLauf({{a, true}}, m);
        QCOMPARE(m.zeilen.size(), 4);
        QCOMPARE(m.zeilen.value(0), QStringLiteral("1. ") + a + QStringLiteral(" ( OK )"));
        QCOMPARE(ende, QStringLiteral(" Fertig! - 3. Ordner bearbeitet"));
        // The empty string stands for the top folder itself, followed by a file in it, a subfolder
        // and a file inside that.
        for (const char* p : {"", "\\f1.txt", "\\B", "\\B\\g.txt"})
            QCOMPARE(m_u->fs().rechteLesen(a + QLatin1String(p)).besitzerSid, Sid::Administratoren);
    }

    // New profile folders: the old profile's folders moved in, rights, the new path.
    void profile()
    {
        const QString anna = m_u->userAnlegen(QStringLiteral("anna"), m_klasse);
        const QString alt = m_alt + u'\\' + anna;
        datei(alt + QStringLiteral("\\ntuser.dat"));
        // The ending belongs to the folder name, so this creates a second folder beside the first
        // and not one inside it.
        datei(alt + QStringLiteral(".V2\\ntuser.dat"));
        {
            AdsObjekt k = konto(anna);
            // The account holds the path without an ending; the window has to find the folder with
            // ".V2" on its own.
            k.setProfile(alt);
            QVERIFY(k.SetInfo());
        }
        auto& f = fenster<frmSammel_PfadProfile>({anna});
        f.txtProfil->setText(m_profile + QStringLiteral("\\%Username%"));
        f.cmdStart->click();
        // The whole list is compared, so the run must show this one message and ask nothing; no
        // answers are queued for that reason.
        QCOMPARE(m_u->meldungen().texte(),
                 QStringList{QStringLiteral("Fertig!\r\n1 User erfolgreich geändert")});
        const QString neu = m_profile + u'\\' + anna;
        QVERIFY(m_u->fs().dateiExistiert(neu + QStringLiteral(".V2\\ntuser.dat")));
        QVERIFY(m_u->fs().dateiExistiert(neu + QStringLiteral("\\ntuser.dat")));
        QVERIFY(!m_u->fs().ordnerExistiert(alt + QStringLiteral(".V2")));
        // These two had no old counterpart; they are created new beside the folders that were
        // moved in.
        for (const char* v : {".V5", ".V6"})
            QVERIFY(m_u->fs().ordnerExistiert(neu + QLatin1String(v)));
        rechtePruefen(neu + QStringLiteral(".V6"), anna);
        // The new path is stored without an ending as well, although several folders with endings
        // belong to it.
        QCOMPARE(konto(anna).Profile(), neu);
    }
};

// The moc include must stay below the class, whose Q_OBJECT stands in this .cpp.
QTEST_MAIN(TstSammelordnerSamba)
#include "tst_sammelordner_samba.moc"
