// The settings window on the embedded domain: what it loads from the
// configuration, the settings variables and the domain; what its save writes
// into the variables, the settings file, the configuration file, the secret
// store and the domain's policies; the policy button; closing.
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/ansi.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/eingebettet.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "settings/frmEinstellungen.h"
#include "settings/kontorichtlinien.h"
#include "settings/settings.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// DomaeneDn has to equal the DN of the embedded domain's own object. The two switches below
// compare against it, so with another value they would never trip, and the tests of a failing
// domain would run against a working one.
const QString DC = QStringLiteral("DC01");
const QString DomaeneDn = QStringLiteral("DC=schule,DC=local");

// The embedded directory with switches that make reading the domain object or
// writing it fail, as an unreachable or refusing domain does.
class StoerbaresVerzeichnis : public AdsEingebettet {
public:
    // Looked at on each call, so a test can flip it while a window is open: on while the window
    // loads, off again before the test reads the policies back through the same backend.
    bool lesenStoeren = false;
    // Separate from the read switch: with only this one on, the window still loads its policies
    // and just the write to the domain object is refused.
    bool aendernStoeren = false;
    AdsFehler lesen(const QString& server, const QString& dn, AdsAttributliste& aus) override
    {
        // Only the domain object itself is hit. Users, computers and containers below it have
        // longer DNs and are read as usual. Case is ignored because DNs that differ only in case
        // name the same object.
        if (lesenStoeren && dn.compare(DomaeneDn, Qt::CaseInsensitive) == 0)
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsEingebettet::lesen(server, dn, aus);
    }
    AdsFehler aendern(const QString& server, const QString& dn, const QList<AdsAenderung>& a) override
    {
        // The text is fixed, whichever attributes were to be changed. The tests look for it in the
        // message shown to the user, to prove that the directory's own error text gets that far.
        if (aendernStoeren && dn.compare(DomaeneDn, Qt::CaseInsensitive) == 0)
            return AdsFehlerMachen(AdsHr::Einschraenkung, QStringLiteral("lockoutThreshold"));
        return AdsEingebettet::aendern(server, dn, a);
    }
};

// A school's domain: DC01 shares Homes (D:\Homes) and Profile (D:\Profile),
// the secret store lies in the test's folder, the settings variables hold a
// school's values.
struct Schule : TestDomaene {
    // Borrowed, not owned: the backend belongs to AdsBackendSetzen's side after the move in the
    // constructor. It may be used only as long as this directory is the one set, and must not be
    // deleted here.
    StoerbaresVerzeichnis* verzeichnis = nullptr;
    // TestDomaene is complete before this body runs and supplies the folder, the file servers and
    // the message recorder used below. The directory is exchanged first, so that the TS01 account
    // made at the end lands in the one the tests then read.
    Schule()
    {
        auto v = std::make_unique<StoerbaresVerzeichnis>();
        // Taken before the move, since a moved-from unique_ptr is null and v.get() would give
        // nothing afterwards.
        verzeichnis = v.get();
        AdsBackendSetzen(std::move(v));
        // The store's path is global, not part of this object. Here it is turned to the test's own
        // folder, so that a saved database password is written there; the destructor undoes it.
        GeheimnisDateiSetzen(ordner.datei(QStringLiteral("geheim/geheim.ini")));
        for (const char* name : {"Homes", "Profile"}) {
            const QString lokal = QStringLiteral("D:\\") + QLatin1String(name);
            // The folder comes before the share that points to it. After the loop D:\Homes on DC01
            // answers as \\DC01\Homes, which is the form the window's fields and the folder checks
            // use.
            ORDNER_DA(fs->ordnerErstellen(lokal, DC));
            GELINGT(fs->freigabeAnlegen(DC, Freigabe{QLatin1String(name), lokal, {}, -1, 0}));
        }
        // The window writes its state file into this folder during a save.
        // meldetNichtGeschriebenenFensterzustand puts a file in its place to make that step fail.
        QDir().mkpath(ordner.datei(QStringLiteral("Config/Forms")));
        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = DC;
        // Both bases end in a backslash, the form in which a save stores them, so a field nobody
        // touched is saved back as the very same text.
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("login.bat");
        m.GruppenContainer = QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local");
        m.DiskquotaKontingentMB = 500;
        m.DiskquotaWarnschwelleMB = 450;
        auto& k = m.Konfiguration;
        // Entry 140 repeats GruppenContainer, and 145 = False leaves optGruppenOUStandard chosen.
        // Tests of an empty configuration or a missing container have to clear these entries
        // themselves.
        k[140] = QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local");
        k[145] = FlagText(false);
        // The main window has read its tree before: showing it again reads nothing.
        m.BaumGeladen = true;
        // The terminal server is a member server of the domain (an enabled
        // server account an administrator joined).
        AdsObjekt ts =
            ObjektAnlegen(QStringLiteral("CN=Computers,DC=schule,DC=local"), QStringLiteral("computer"),
                          QStringLiteral("CN=TS01"), QStringLiteral("TS01$"));
        // 0x1020 is 4096 + 32, the same flags quotaComputerAnlegen sets, without the 2 for
        // disabled. No creator's SID is written either, so a base on TS01 is saved without a
        // question; speichertJedeSeite relies on that when it expects a single message.
        ts.Put(QStringLiteral("userAccountControl"), qlonglong(0x1020));
        if (!ts.SetInfo())
            qWarning("TS01: %s", qPrintable(ts.Fehlertext()));
    }
    // Runs before the base class is torn down, so the global path no longer points into this
    // test's folder when the base's members go.
    ~Schule() { GeheimnisDateiSetzen(QString()); }

    // Changes a policy past the window, as another administrator would. The value goes out in the
    // domain's unit, so 30 minutes are 1800 and a password that never expires is -1. A failed
    // QVERIFY returns only from this helper: the test is marked as failed but runs on.
    void richtlinieSetzen(const QString& name, qint64 wert)
    {
        AdsObjekt o = AdsBinden(QStringLiteral("WinNT://SCHULE"));
        QVERIFY(o.Put(name, QVariant::fromValue<qlonglong>(wert)));
        QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
    }
    // Binds anew at each call and so gets the domain's present value, not a property an earlier
    // object may have kept. Tests that disturb reading switch that off before they call this.
    qint64 richtlinie(const QString& name)
    {
        return AdsBinden(QStringLiteral("WinNT://SCHULE")).Get(name).toLongLong();
    }
    QStringList texte() const { return meldungen.texte(); }
    // Compares only the beginning of each message. A part from the middle, such as an account name
    // inside a reason, is not found this way; for that the tests join texte() and search the
    // result.
    bool gezeigt(const QString& anfang) const
    {
        for (const auto& g : meldungen.gezeigt)
            if (g.text.startsWith(anfang))
                return true;
        return false;
    }
};

// A server of the embedded domain with the share Homes (D:\Homes) and its
// computer account, joined through the machine-account quota (it carries the
// creator's SID), enabled or disabled.
void quotaComputerAnlegen(Schule& s, const QString& name, bool deaktiviert)
{
    // The order is fixed by what each step needs: the computer with its drive D, then the folder
    // on that drive, then the share on the folder.
    GELINGT(s.fs->rechnerAnlegen(name, Rechnerart::Server, {QStringLiteral("D")}));
    ORDNER_DA(s.fs->ordnerErstellen(QStringLiteral("D:\\Homes"), name));
    GELINGT(s.fs->freigabeAnlegen(name,
                                  Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
    const QString computers = QStringLiteral("CN=Computers,") + DomaeneDn;
    AdsObjekt pc =
        ObjektAnlegen(computers, QStringLiteral("computer"), QStringLiteral("CN=") + name, name + u'$');
    // Gives 4128 for an enabled account and 4130 for a disabled one; the 2 is the only difference
    // between the two cases.
    QVERIFY(pc.Put(QStringLiteral("userAccountControl"), qlonglong(4096 + 32 + (deaktiviert ? 2 : 0))));
    // Lets the account be found under its DNS name too: for FS01 this is fs01.schule.local, the
    // host in the row "bestaetigt per DNS-Name".
    QVERIFY(pc.Put(QStringLiteral("dNSHostName"), name.toLower() + QStringLiteral(".schule.local")));
    QVERIFY2(pc.SetInfo(), qPrintable(pc.Fehlertext()));
    // Works on the stored object by its DN, so it has to follow SetInfo. The SID is the domain's
    // own with a number appended, as an ordinary account of this domain would have. It marks the
    // computer as joined through the quota; without it no question would be asked.
    const AdsFehler f = AdsEingebettetSystemwertSetzen(
        QStringLiteral("CN=") + name + u',' + computers, QStringLiteral("mS-DS-CreatorSID"),
        AdsSidBinaer(AdsSystemInformation().DomainSid + QStringLiteral("-1105")));
    QVERIFY2(f.ok(), qPrintable(f.text));
}

// Gives the loaded window, or loads a new one if there is none. Loading reads Modul and the
// domain, so tests set both up before the first call. A save or close unloads the window: a
// reference taken earlier is dead then, and the next call builds a fresh window from what was
// stored.
frmEinstellungen& fenster()
{
    return Form<frmEinstellungen>();
}

// Asks the register instead of Form<>, which would load the window and so make the answer true by
// asking.
bool geladen()
{
    return FensterRegister::finden(QStringLiteral("frmEinstellungen")) != nullptr;
}

} // namespace

// Apart from zahlAmAnfang, each test builds its own Schule, adjusts Modul or the domain, loads the
// window with fenster(), changes fields, and saves or presses a button. It then checks Modul, the
// files, the domain and the recorded messages. Functions ending in _data supply the rows for the
// test of the same name, which runs once per row with a new Schule.
class TestFrmEinstellungen : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this after each test and each data row, also when a check ended it early. Without
    // it a window still open would serve the next row with values loaded from the previous one.
    void cleanup() { FensterRegister::alleEntladen(); }

    // ------------------------------------------------------------ loading

    void laedtJedeSeite()
    {
        // Many entries go against what an empty configuration shows, so a control that is not
        // loaded gives itself away. Entry 121 = 0 unticks a box that is ticked by design, and 123
        // = 1 ticks one that is not; laedtVorgabenBeiLeererKonfiguration checks the opposite state
        // of both.
        Schule s;
        auto& k = Modul.Konfiguration;
        Modul.AutoErkennung = false;
        Modul.DiskquotaAktiviert = true;
        k[117] = QStringLiteral("\\\\DC01\\Kavrilon$\\LOGS");
        k[118] = QStringLiteral("Gehe1m!");
        k[119] = QStringLiteral("0");
        k[120] = QStringLiteral("1");
        k[121] = QStringLiteral("0");
        k[122] = QStringLiteral("SMTP:%Loginname%@gym-nord.de");
        k[123] = QStringLiteral("1");
        k[124] = QStringLiteral("SMTP:%Loginname%@gymnord.mail.example");
        k[125] = QStringLiteral("1");
        k[126] = QStringLiteral("%sn%");
        k[127] = QStringLiteral("0");
        k[128] = QStringLiteral("%Loginname%@gym-nord.de");
        k[129] = QStringLiteral("0");
        k[130] = QStringLiteral("%Loginname%@gym-nord.de");
        k[131] = QStringLiteral("1");
        k[132] = QStringLiteral("1");
        k[134] = QStringLiteral("0O");
        k[139] = QStringLiteral("0");
        // With 145 = False, entries 146 and 147 confirm the standard container. 149 stands behind
        // optGlobal and 150 behind opt_gg, while 141 to 143 are switched off so that no other
        // prefix button competes.
        k[146] = FlagText(true);
        k[147] = FlagText(false);
        k[148] = FlagText(false);
        k[149] = FlagText(true);
        k[150] = FlagText(true);
        k[141] = k[142] = k[143] = FlagText(false);

        frmEinstellungen& f = fenster();
        QCOMPARE(f.windowTitle(), QStringLiteral("Grundeinstellungen bearbeiten"));
        QCOMPARE(f.SSTab1->count(), 9);
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        QCOMPARE(f.txtDomaene->text(), QStringLiteral("SCHULE"));
        QCOMPARE(f.txtDC->text(), DC);
        // Open for typing only because AutoErkennung is off; erkenntDomaeneAutomatisch checks that
        // both domain fields are locked when it is on.
        QVERIFY(f.txtDC->isEnabled());
        QCOMPARE(f.txtUserOU->text(), Modul.StandardUserOU);
        QCOMPARE(f.txtLoginskript->text(), QStringLiteral("login.bat"));
        QVERIFY(!f.optW2000Server->isChecked());
        QVERIFY(!f.optW2003Server->isChecked());
        QVERIFY(f.chkDiskquota->isChecked());
        QCOMPARE(f.txtKontingent->text(), QStringLiteral("500"));
        QCOMPARE(f.txtWarnschwelle->text(), QStringLiteral("450"));
        QVERIFY(f.txtKontingent->isEnabled());
        QVERIFY(f.txtWarnschwelle->isEnabled());
        QCOMPARE(f.txtPfadLog->currentText(), k[117]);
        QCOMPARE(f.txtPfadLog->count(), 3);
        QCOMPARE(f.txtPfadLog->itemText(2), QStringLiteral("\\\\DC01\\Kavrilon$\\LOGS"));
        QVERIFY(!f.chkDatenbank->isChecked());
        QCOMPARE(f.txtDatenbankPasswort->text(), QStringLiteral("Gehe1m!"));
        QCOMPARE(f.txtDatenbankPasswort->echoMode(), QLineEdit::Password);
        QVERIFY(f.chkPasswortVerschluesselt->isChecked());
        QVERIFY(f.chkVermeiden->isChecked());
        QCOMPARE(f.txtVermeiden->text(), QStringLiteral("0O"));
        // Entry 133 is not set in this test, so this is the window's own default.
        // laedtTerminalserverWerte covers the case where the entry holds a value.
        QCOMPARE(f.txtSonderzeichen->text(), QStringLiteral("§$%&/()=?*#+-"));
        QVERIFY(!f.chkProxyaddress->isChecked());
        QCOMPARE(f.txtProxyaddress->text(), k[122]);
        QVERIFY(f.chkTargetaddress->isChecked());
        QCOMPARE(f.txtTargetaddress->text(), k[124]);
        QVERIFY(f.chkMailNickname->isChecked());
        QCOMPARE(f.txtMailNickname->text(), QStringLiteral("%sn%"));
        QVERIFY(!f.chkMail->isChecked());
        QCOMPARE(f.txtMailaddress->text(), k[128]);
        QVERIFY(!f.chkUPN->isChecked());
        QCOMPARE(f.txtUPN->text(), k[130]);
        QVERIFY(f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.cmdToggleOnOFF->property("ein").toBool(), true);
        QCOMPARE(f.cmdToggleOnOFF->text(), QStringLiteral("&Aktivieren"));
        QCOMPARE(f.txtGruppenOU->text(), k[140]);
        QVERIFY(f.optGruppenOUStandard->isChecked());
        QVERIFY(!f.chkGruppeKlasse->isChecked());
        QVERIFY(f.optGlobal->isChecked());
        QVERIFY(f.opt_gg->isChecked());
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        QCOMPARE(f.txtProfil->text(), Modul.PfadProfile);
        // The embedded domain's policies.
        QCOMPARE(f.txtMinPasswordLength->text(), QStringLiteral("7"));
        QCOMPARE(f.txtPasswordHistoryLength->text(), QStringLiteral("24"));
        QCOMPARE(f.txtMaxBadPasswordsAllowed->text(), QStringLiteral("0"));
        // The domain keeps these times in seconds and the window converts them: 1800 / 60 = 30
        // minutes here, and 3628800 / 86400 = 42 days for the password age below.
        QCOMPARE(f.txtAutoUnlockInterval->text(), QStringLiteral("30"));
        QCOMPARE(f.txtLockoutObservationIntervall->text(), QStringLiteral("30"));
        QCOMPARE(f.txtMaxPasswordAge->text(), QStringLiteral("42"));
        // The marks stay hidden until a check shows one.
        QVERIFY(f.picDomaene->isHidden() && f.picDomaeneNo->isHidden());
        QVERIFY(f.picGruppenOUNo->isHidden());
    }

    void laedtVorgabenBeiLeererKonfiguration()
    {
        Schule s;
        auto& k = Modul.Konfiguration;
        // Schule fills these two entries, so they have to go before the window loads; otherwise
        // the group page would show the fixture's choice and not the defaults.
        k[140].clear();
        k[145].clear();
        frmEinstellungen& f = fenster();
        // Empty entries 121 to 131: patterns emptied, boxes and switch as designed.
        for (QLineEdit* t : {f.txtProxyaddress, f.txtTargetaddress, f.txtMailNickname, f.txtMailaddress, f.txtUPN})
            QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
        QVERIFY(f.chkProxyaddress->isChecked());
        QVERIFY(!f.chkTargetaddress->isChecked());
        QVERIFY(!f.chkMailNickname->isChecked());
        QVERIFY(f.chkMail->isChecked());
        QVERIFY(f.chkUPN->isChecked());
        QVERIFY(!f.chkOffice365_aktivieren->isChecked());
        QCOMPARE(f.cmdToggleOnOFF->property("ein").toBool(), false);
        // Entry 117 empty: the program folder's LOGS, three proposals.
        QCOMPARE(f.txtPfadLog->currentText(), s.ordner.pfad() + QStringLiteral("LOGS"));
        QCOMPARE(f.txtPfadLog->itemText(1), QStringLiteral("C:\\Data\\LOGS"));
        QVERIFY(f.chkDatenbank->isChecked());
        QCOMPARE(f.txtDatenbankPasswort->text(), QStringLiteral("Pulvastr7341"));
        QCOMPARE(f.txtVermeiden->text(), QStringLiteral("iIl1|!  :;  oO0"));
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("T:"));
        QVERIFY(!f.chkTerminalserverAktiv->isChecked());
        QVERIFY(!f.txtTerminalserverPfadHomes->isEnabled());
        QVERIFY(!f.chkDiskquota->isChecked());
        QVERIFY(!f.txtKontingent->isEnabled());
        QVERIFY(f.optGruppenOUStandard->isChecked());
        QVERIFY(f.optLokal->isChecked());
        QVERIFY(f.optKlasse->isChecked());
        QVERIFY(f.chkGruppeKlasse->isChecked());
        QVERIFY(f.optTSerlauben->isChecked());
        QVERIFY(f.optKomplex->isChecked());
        QCOMPARE(f.txtZeichen->text(), QStringLiteral("8"));
        QVERIFY(!f.txtZeichen->isEnabled());
    }

    void laedtGruppenoptionen_data()
    {
        // A row lists entries written over those of Schule, then the radio button that must end up
        // chosen. Since Schule sets 145 to False, a row that wants the other lines to decide has
        // to empty it with "145=".
        QTest::addColumn<QStringList>("zeilen"); // "n=value"
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("gruppenOU");
        QTest::newRow("145 leer, 136 True") << QStringList{"145=", "136=True", "135=False"}
                                            << "optGruppenOUKlassenOU" << "LDAP://OU=Gruppen,DC=schule,DC=local";
        // When both old lines are true, 136 wins over 135, and the class OU is chosen.
        QTest::newRow("135 und 136 True") << QStringList{"145=", "135=True", "136=True"} << "optGruppenOUKlassenOU"
                                          << "LDAP://OU=Gruppen,DC=schule,DC=local";
        // No click handler runs while loading: entry 140 stays in the field.
        QTest::newRow("145 True") << QStringList{"145=True"} << "optGruppenOUKlassenOU"
                                  << "LDAP://OU=Gruppen,DC=schule,DC=local";
        // Entries 135 and 136 can also hold column names of the comparison. Such text is no truth
        // value and must not choose a button, so the standard container stays.
        QTest::newRow("Spaltennamen des Abgleichs") << QStringList{"145=", "135=Nachname", "136=Vorname"}
                                                    << "optGruppenOUStandard" << "LDAP://OU=Gruppen,DC=schule,DC=local";
        // Once the window's own lines are filled, the old lines count no more.
        QTest::newRow("eigene Zeilen vor alten") << QStringList{"145=", "135=False", "136=True", "146=True", "147=False"}
                                                 << "optGruppenOUStandard" << "LDAP://OU=Gruppen,DC=schule,DC=local";
        QTest::newRow("gg_ aus alter Zeile 144") << QStringList{"144=True", "142=False"} << "opt_gg"
                                                 << "LDAP://OU=Gruppen,DC=schule,DC=local";
        QTest::newRow("Präfixtext in 144") << QStringList{"144=gg_", "147=False"} << "optKlasse"
                                           << "LDAP://OU=Gruppen,DC=schule,DC=local";
    }
    void laedtGruppenoptionen()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, gruppenOU);
        Schule s;
        // Splits at the equals sign: "136=True" puts True into entry 136, and "145=" puts an empty
        // text there, which removes the fixture's value. This has to happen before fenster(), as
        // the entries are read while the window loads.
        for (const QString& z : zeilen)
            Modul.Konfiguration[z.section(u'=', 0, 0).toInt()] = z.section(u'=', 1);
        frmEinstellungen& f = fenster();
        // Looks the button up by object name, so the name in the data row must match it exactly. A
        // misspelt one gives null and stops the test at the next check.
        auto* o = f.findChild<QRadioButton*>(gewaehlt);
        QVERIFY(o);
        QVERIFY(o->isChecked());
        QCOMPARE(f.txtGruppenOU->text(), gruppenOU);
    }

    void laedtEintrag120_data()
    {
        // The number 1 and the words True and Wahr tick the box. Text that is none of the known
        // forms counts as off, as the last row shows; it is neither an error nor a reason to keep
        // the box's designed state.
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("an");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("Wahr") << "Wahr" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("Unsinn") << "vielleicht" << false;
    }
    void laedtEintrag120()
    {
        QFETCH(QString, wert);
        QFETCH(bool, an);
        Schule s;
        Modul.Konfiguration[120] = wert;
        QCOMPARE(fenster().chkPasswortVerschluesselt->isChecked(), an);
    }

    void zeigtRichtlinienInTagenUndMinuten_data()
    {
        // The second column is what the domain stores, the third what the field shows. 129600 s /
        // 86400 = 1.5 days and 90 s / 60 = 1.5 minutes, both with a decimal comma; -1, never
        // expiring, appears as 0. The history length is a count and passes through unchanged.
        QTest::addColumn<QString>("eigenschaft");
        QTest::addColumn<qint64>("sekunden");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("nie ablaufend") << "MaxPasswordAge" << qint64(-1) << "0";
        QTest::newRow("42 Tage") << "MaxPasswordAge" << qint64(3628800) << "42";
        QTest::newRow("1,5 Tage") << "MaxPasswordAge" << qint64(129600) << "1,5";
        QTest::newRow("30 min") << "AutoUnlockInterval" << qint64(1800) << "30";
        QTest::newRow("90 s") << "LockoutObservationInterval" << qint64(90) << "1,5";
        QTest::newRow("Chronik") << "PasswordHistoryLength" << qint64(12) << "12";
    }
    void zeigtRichtlinienInTagenUndMinuten()
    {
        QFETCH(QString, eigenschaft);
        QFETCH(qint64, sekunden);
        QFETCH(QString, anzeige);
        Schule s;
        // Has to come before fenster(): the window reads the policies once while loading, and a
        // later change would not show.
        s.richtlinieSetzen(eigenschaft, sekunden);
        // The field's name cannot be built from the property's: LockoutObservationInterval belongs
        // to txtLockoutObservationIntervall. KontorichtlinieFeld holds that assignment.
        auto* f = fenster().findChild<QLineEdit*>(KontorichtlinieFeld(eigenschaft));
        QVERIFY(f);
        QCOMPARE(f->text(), anzeige);
    }

    void erkenntDomaeneAutomatisch()
    {
        Schule s;
        Modul.AutoErkennung = true;
        // Outdated values on purpose: the checks below pass only if detection replaces both of
        // them while the window loads.
        Modul.Domaene = QStringLiteral("ALT");
        Modul.Domaenencontroller = QStringLiteral("ALTDC");
        frmEinstellungen& f = fenster();
        QCOMPARE(f.txtDomaene->text(), QStringLiteral("SCHULE"));
        QCOMPARE(f.txtDC->text(), DC);
        QVERIFY(!f.txtDomaene->isEnabled());
        QVERIFY(!f.txtDC->isEnabled());
        QVERIFY(f.chkAutoErkennung->isChecked());
        // Unticking enables both and keeps the texts; ticking disables without detecting.
        f.chkAutoErkennung->click();
        QVERIFY(f.txtDomaene->isEnabled() && f.txtDC->isEnabled());
        // A name detection would not give. If ticking the box again started a detection, the field
        // would return to DC01 and the check after the click would fail.
        f.txtDC->setText(QStringLiteral("DC02"));
        f.chkAutoErkennung->click();
        QVERIFY(!f.txtDomaene->isEnabled() && !f.txtDC->isEnabled());
        QCOMPARE(f.txtDC->text(), QStringLiteral("DC02"));
        // " Zurück": the detected values stay, the main window is shown, nothing saved.
        f.cmdZurueck->click();
        QVERIFY(!geladen());
        QCOMPARE(Modul.Domaene, QStringLiteral("SCHULE"));
        QCOMPARE(Modul.Domaenencontroller, DC);
        QVERIFY(Form<frmMain>().isVisible());
        // A save creates default.cfg even where none was before, so its absence proves that
        // leaving the window this way wrote nothing. DC02, typed above, has not reached Modul
        // either.
        QVERIFY(!QFileInfo::exists(DefaultKonfigurationPfad()));
        QVERIFY(s.meldungen.gezeigt.isEmpty());
    }

    void schliessenZeigtHauptfenster()
    {
        Schule s;
        // Makes the window known by name. FensterZeigen opens it through that name and not through
        // its type, so the entry has to exist first.
        SettingsFensterEintragen();
        QVERIFY(FensterartBekannt(QStringLiteral("frmEinstellungen")));
        QVERIFY(FensterZeigen(QStringLiteral("frmEinstellungen")));
        QVERIFY(geladen());
        // Closing through the title bar must end like the back button: window unloaded, main
        // window shown, nothing written.
        fenster().close();
        QVERIFY(!geladen());
        QVERIFY(Form<frmMain>().isVisible());
        QVERIFY(!QFileInfo::exists(DefaultKonfigurationPfad()));
    }

    void laedtTerminalserverWerte()
    {
        Schule s;
        Modul.TerminalserverAktiv = true;
        Modul.TerminalserverPfadHomes = QStringLiteral("\\\\TS01\\TSHomes\\");
        Modul.TerminalserverPfadProfile = QStringLiteral("\\\\TS01\\TSProfile\\");
        Modul.Konfiguration[94] = QStringLiteral("U:");
        Modul.Konfiguration[133] = QStringLiteral("!?#");
        frmEinstellungen& f = fenster();
        QVERIFY(f.chkTerminalserverAktiv->isChecked());
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("U:"));
        QCOMPARE(f.txtTerminalserverPfadHomes->text(), Modul.TerminalserverPfadHomes);
        QCOMPARE(f.txtTerminalserverPfadProfile->text(), Modul.TerminalserverPfadProfile);
        QVERIFY(f.txtTerminalserverPfadHomes->isEnabled());
        QVERIFY(f.cmbHomeDrive->isEnabled());
        QCOMPARE(f.txtSonderzeichen->text(), QStringLiteral("!?#"));
        // A save without changes keeps them.
        f.speichern();
        QVERIFY(Modul.TerminalserverAktiv);
        QCOMPARE(Modul.TerminalserverPfadHomes, QStringLiteral("\\\\TS01\\TSHomes\\"));
        // The test never sets entry 93. The save derives it from the ticked box, whereas 94 and
        // 133 return the values loaded from them.
        QCOMPARE(Modul.Konfiguration[93], QStringLiteral("1"));
        QCOMPARE(Modul.Konfiguration[94], QStringLiteral("U:"));
        QCOMPARE(Modul.Konfiguration[133], QStringLiteral("!?#"));
    }

    void klickAufKlassenOuKopiertUserOu()
    {
        Schule s;
        Modul.Konfiguration[145] = FlagText(true);
        frmEinstellungen& f = fenster();
        QVERIFY(f.optGruppenOUKlassenOU->isChecked());
        // The button is already chosen, and Qt then sends clicked but not toggled. The copy of the
        // user OU therefore has to hang on the click; tied to the toggle, nothing would happen
        // here.
        f.optGruppenOUKlassenOU->click();
        QCOMPARE(f.txtGruppenOU->text(), Modul.StandardUserOU);
    }

    // ------------------------------------------------------------ saving

    void speichertJedeSeite()
    {
        // Each entry gets a marker of its own, from z2 to z150. A line the save must leave alone
        // has to come back with its marker, so a stray write shows up with its entry number.
        Schule s;
        auto& k = Modul.Konfiguration;
        // Entries the window does not own, and the comparison's and import's
        // meanings of 135 to 138 and 144.
        for (int n = 2; n <= 150; ++n)
            k[n] = QStringLiteral("z%1").arg(n);
        k[135] = QStringLiteral("Nachname");
        k[136] = QStringLiteral("Vorname");
        k[137] = QStringLiteral("Klasse");
        k[138] = QStringLiteral("Geboren");
        k[144] = QStringLiteral("gg");
        // The window's own lines are emptied so that they hold no marker text. The column names
        // put into 135 to 138 then stand alone, and the save must fill 146 to 150 without touching
        // them.
        for (int n = 146; n <= 150; ++n)
            k[n].clear();
        k[140] = QStringLiteral("LDAP://OU=Gruppen,DC=schule,DC=local");
        k[145] = FlagText(false);
        // The test edits no field for these values. The save has to carry them over from Modul
        // into both files: 812 goes to entry 116, EX01 to 72 and 900 to 81.
        Modul.Useranzahl = 812;
        Modul.Exchangeserver = QStringLiteral("EX01");
        Modul.ExchangeHardLimit = 900;
        Modul.ExchangeAktiv = QStringLiteral("1");
        Modul.Terminalserver = QStringLiteral("TS01");
        // The settings file has to exist beforehand, because a save rewrites it but does not
        // create it; see schreibtKeineFehlendeEinstellungsdatei.
        s.ordner.schreiben(QStringLiteral("Kavrilon.ini"), "alt\r\n");

        frmEinstellungen& f = fenster();
        // The blanks around the domain name are removed on saving. The one after the group
        // container further down is kept, and the expected files contain it.
        f.txtDomaene->setText(QStringLiteral(" SCHULE "));
        f.txtDC->setText(QStringLiteral("DC01"));
        f.chkAutoErkennung->setChecked(true);
        f.txtUserOU->setText(QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
        f.txtLoginskript->setText(QStringLiteral("start.cmd"));
        f.optW2000Server->setChecked(true);
        f.chkTerminalserverAktiv->setChecked(true);
        f.cmbHomeDrive->setCurrentText(QStringLiteral("W:"));
        // Typed without a closing backslash and stored that way. Only the home and profile bases
        // get one added, as the expected entries 95 and 26 show side by side.
        f.txtTerminalserverPfadHomes->setText(QStringLiteral("\\\\TS01\\Homes"));
        f.txtTerminalserverPfadProfile->setText(QStringLiteral("\\\\TS01\\Profile"));
        f.chkDiskquota->setChecked(true);
        // Only the number at the beginning counts, so 300 is stored and the unit dropped.
        f.txtKontingent->setText(QStringLiteral("300 MB"));
        f.txtWarnschwelle->setText(QStringLiteral("250"));
        f.txtPfadLog->setCurrentText(QStringLiteral("D:\\Logs"));
        f.txtDatenbankPasswort->setText(QStringLiteral("N3u!geheim"));
        f.chkDatenbank->setChecked(false);
        f.chkPasswortVerschluesselt->setChecked(true);
        f.txtSonderzeichen->setText(QStringLiteral("#+-"));
        f.chkVermeiden->setChecked(true);
        f.txtVermeiden->setText(QStringLiteral("Il1"));
        f.chkOffice365_aktivieren->setChecked(true);
        f.chkTargetaddress->setChecked(true);
        f.txtUPN->setText(QStringLiteral("%Loginname%@gym-nord.de"));
        // setChecked sends no click, so the user OU is not copied into the container field; the
        // text set a few lines below would replace it in any case.
        f.optGruppenOUKlassenOU->setChecked(true);
        f.chkGruppeKlasse->setChecked(false);
        f.optGlobal->setChecked(true);
        f.opt_lg->setChecked(true);
        f.txtGruppenOU->setText(QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local "));
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes"));
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        f.cmdSpeichern->click();

        // The exact list also proves what did not appear: no question about TS01, no missing
        // folder and no failed write.
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Einstellungen wurden gespeichert!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 64);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Speichern"));
        QVERIFY(!geladen());
        QVERIFY(Form<frmMain>().isVisible());

        auto& m = Modul;
        QCOMPARE(m.Domaene, QStringLiteral("SCHULE"));
        QVERIFY(m.AutoErkennung);
        QCOMPARE(m.PfadHomes, QStringLiteral("\\\\DC01\\Homes\\"));
        QCOMPARE(m.StandardUserOU, QStringLiteral("LDAP://OU=Lehrer,DC=schule,DC=local"));
        QVERIFY(m.TerminalserverAktiv);
        QCOMPARE(m.DiskquotaKontingentMB, 300);
        QCOMPARE(m.GruppenContainer, QStringLiteral("LDAP://OU=Klassen,DC=schule,DC=local "));
        QCOMPARE(m.ServerVersion, QStringLiteral("W2000"));
        QVERIFY(m.PasswoerterVerschluesseln);

        // Kavrilon.ini: the 29 pairs, byte for byte.
        const QByteArray ini = "[Auto]\r\n1\r\n"
                               "[Domaene]\r\nSCHULE\r\n"
                               "[Domaenencontroller]\r\nDC01\r\n"
                               "[PfadHomes]\r\n\\\\DC01\\Homes\\\r\n"
                               "[PfadProfile]\r\n\\\\DC01\\Profile\\\r\n"
                               "[Standard-User-OU]\r\nLDAP://OU=Lehrer,DC=schule,DC=local\r\n"
                               "[Loginskript]\r\nstart.cmd\r\n"
                               "[Exchangeserver]\r\nEX01\r\n"
                               "[Exchangeserver-Version]\r\n\r\n"
                               "[ExchangeOrganisation]\r\n\r\n"
                               "[ExchangeDefaultSpeicherwerte]\r\n0\r\n"
                               "[ExchangeSpeichergruppe]\r\n\r\n"
                               "[ExchangeMailboxstore]\r\n\r\n"
                               "[ExchangeOutGoingLimit]\r\n0\r\n"
                               "[ExchangeIncomingLimit]\r\n0\r\n"
                               "[ExchangeStoreQuota]\r\n0\r\n"
                               "[ExchangeOverQuotaLimit]\r\n0\r\n"
                               "[ExchangeHardLimit]\r\n900\r\n"
                               "[ExchangeSMTP]\r\n\r\n"
                               "[Exchange Version]\r\n\r\n"
                               "[Exchange aktiv]\r\n1\r\n"
                               "[Terminalserver]\r\nTS01\r\n"
                               "[TerminalserverPfadHomes]\r\n\\\\TS01\\Homes\r\n"
                               "[TerminalserverPfadProfile]\r\n\\\\TS01\\Profile\r\n"
                               "[Terminalserver aktiv]\r\n1\r\n"
                               "[Diskquota aktiviert]\r\n1\r\n"
                               "[Diskquota Kontingent MB]\r\n300\r\n"
                               "[Diskquota Warnschwelle MB]\r\n250\r\n"
                               "[GruppenContainer]\r\nLDAP://OU=Klassen,DC=schule,DC=local \r\n";
        // A pair is a name in brackets and its value on the line after it. An empty value still
        // takes a line of its own, or the pairs after it would fall out of step. The old content
        // "alt" is gone, so the file is replaced and not extended.
        QCOMPARE(s.ordner.lesen(QStringLiteral("Kavrilon.ini")), ini);

        // default.cfg: the window's entries, everything else as it was.
        const QStringList z = AnsiDateiLesen(DefaultKonfigurationPfad());
        QCOMPARE(z.size(), 150);
        QVERIFY(z[0].startsWith(KonfigKopf::Grundeinstellungen));
        // Keyed by entry number, not by list index. Entry 118 is empty because the password is
        // kept out of the file, and 122 keeps its marker because the window loaded that text into
        // a field and saved it back unchanged.
        QMap<int, QString> erwartet{
            {22, "DC01"},
            {23, "LDAP://OU=Lehrer,DC=schule,DC=local"},
            {26, "\\\\DC01\\Homes\\"},
            {34, "\\\\DC01\\Profile\\"},
            {71, "W2000"},
            {72, "EX01"},
            {73, ""},
            {77, "0"},
            {81, "900"},
            {83, "1"},
            {84, "0"},
            {93, "1"},
            {94, "W:"},
            {95, "\\\\TS01\\Homes"},
            {96, "\\\\TS01\\Profile"},
            {116, "812"},
            {117, "D:\\Logs"},
            {118, ""},
            {119, "0"},
            {120, "1"},
            {121, "1"},
            {122, "z122"},
            {123, "1"},
            {130, "%Loginname%@gym-nord.de"},
            {131, "1"},
            {132, "1"},
            {133, "#+-"},
            {134, "Il1"},
            {135, "Nachname"},
            {136, "Vorname"},
            {137, "Klasse"},
            {138, "Geboren"},
            {139, "0"},
            {140, "LDAP://OU=Klassen,DC=schule,DC=local "},
            {141, "False"},
            {142, "False"},
            {143, "True"},
            {144, "gg"},
            {145, "True"},
            {146, "False"},
            {147, "True"},
            {148, "False"},
            {149, "True"},
            {150, "False"},
        };
        // Entries the window writes outside the block from 116 to 150. Those without a value in
        // erwartet, such as 74, are not compared in the loop; the list only exempts them from the
        // marker check.
        const QList<int> eigene{22, 23, 26, 34, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 93, 94, 95, 96};
        for (int n = 2; n <= 150; ++n) {
            // Line 65 is a secret line: the file never holds it.
            const bool fenstereintrag = eigene.contains(n) || (n >= 116 && n <= 150) || n == 65;
            // An expected value takes precedence. Otherwise an entry the window does not own must
            // still hold its marker: entry 50, for example, has to read z50 in z[49].
            if (erwartet.contains(n))
                QCOMPARE(z[n - 1], erwartet.value(n));
            else if (!fenstereintrag)
                QVERIFY2(z[n - 1] == QStringLiteral("z%1").arg(n), qPrintable(QString::number(n) + u' ' + z[n - 1]));
        }
        QVERIFY(!AnsiDekodieren(s.ordner.lesen(QStringLiteral("Config/default.cfg"))).contains(QStringLiteral("N3u!geheim")));
        // The password went to the secret store and reads back with the file.
        Modul.Konfiguration[118].clear();
        // The entry was emptied just before, and the file holds no password. The value compared
        // next can therefore only have come from the secret store.
        QVERIFY(KonfigurationsdateiLesen(DefaultKonfigurationPfad()));
        QCOMPARE(Modul.Konfiguration[118], QStringLiteral("N3u!geheim"));

        // The window-state file holds the controls but not the password.
        const QByteArray zustand = s.ordner.lesen(QStringLiteral("Config/Forms/frmEinstellungen.dat"));
        QVERIFY(zustand.contains("txtLoginskript;start.cmd"));
        QVERIFY(!zustand.contains("N3u!geheim"));
        QVERIFY(!zustand.contains("txtDatenbankPasswort"));

        // The next load shows what was saved.
        frmEinstellungen& neu = fenster();
        // Loaded from the saved entries: 145 and 147 now choose the class OU although 135 and 136
        // hold column names, and 143 brings back opt_lg.
        QVERIFY(neu.optGruppenOUKlassenOU->isChecked());
        QVERIFY(neu.optGlobal->isChecked());
        QVERIFY(neu.opt_lg->isChecked());
        QCOMPARE(neu.txtDatenbankPasswort->text(), QStringLiteral("N3u!geheim"));
        QCOMPARE(neu.txtKontingent->text(), QStringLiteral("300"));
        QCOMPARE(neu.cmbHomeDrive->currentText(), QStringLiteral("W:"));
    }

    void speichertPfade_data()
    {
        // "gespeichert" is the text expected in Modul and in entry 26. A missing closing backslash
        // is added, placeholders stay as typed, and an empty base stays empty instead of becoming
        // a lone backslash.
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("schreibfehler");
        QTest::newRow("ohne Backslash") << "\\\\DC01\\Homes" << "\\\\DC01\\Homes\\" << false;
        QTest::newRow("Platzhalter") << "\\\\DC01\\Homes\\%Klasse%\\%Username%\\"
                                     << "\\\\DC01\\Homes\\%Klasse%\\%Username%\\" << false;
        // An empty home base is reported as not writable, yet the save goes through and stores it.
        QTest::newRow("leer") << "" << "" << true;
    }
    void speichertPfade()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QFETCH(bool, schreibfehler);
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtHome->setText(eingabe);
        // Emptied in each row, to show that a missing profile base passes without the message a
        // missing home base gets.
        f.txtProfil->clear();
        f.speichern();
        QCOMPARE(Modul.PfadHomes, gespeichert);
        QCOMPARE(Modul.Konfiguration[26], gespeichert);
        QCOMPARE(Modul.PfadProfile, QString());
        QCOMPARE(s.gezeigt(QStringLiteral("Soll ich das Verzeichnis")), false);
        QCOMPARE(s.gezeigt(QStringLiteral("Keine Schreibrechte auf Pfad-Home: \r\n\r\n")), schreibfehler);
        QVERIFY(!s.gezeigt(QStringLiteral("Keine Schreibrechte auf Pfad-Profile")));
        QVERIFY(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
    }

    // A home, profile or terminal-server base on a host that is no server
    // of the domain: refused with the reason before anything is written or
    // tested; every entry and setting stays as it was.
    void fremderServer_data()
    {
        QTest::addColumn<QString>("feld");
        for (const char* f :
             {"txtHome", "txtProfil", "txtTerminalserverPfadHomes", "txtTerminalserverPfadProfile"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void fremderServer()
    {
        QFETCH(QString, feld);
        Schule s;
        auto& k = Modul.Konfiguration;
        // Set both here and in Modul, as a save writes both. The comparison at the end can then
        // tell if only one of them was changed.
        k[95] = QStringLiteral("\\\\DC01\\TSHomes");
        k[96] = QStringLiteral("\\\\DC01\\TSProfile");
        Modul.TerminalserverPfadHomes = k[95];
        Modul.TerminalserverPfadProfile = k[96];
        frmEinstellungen& f = fenster();
        // Taken after the window has loaded, so that only changes made by the save count.
        const QStringList vorher = {Modul.PfadHomes,
                                    Modul.PfadProfile,
                                    Modul.TerminalserverPfadHomes,
                                    Modul.TerminalserverPfadProfile,
                                    k[26],
                                    k[34],
                                    k[95],
                                    k[96]};
        const QString cfg = s.ordner.datei(QStringLiteral("Config/default.cfg"));
        // Recorded and compared later, so the check holds whether or not the fixture already has a
        // configuration file.
        const bool cfgDa = QFileInfo::exists(cfg);
        // Names under .invalid are reserved and never resolve, so no real computer can be meant by
        // this host.
        f.findChild<QLineEdit*>(feld)->setText(QStringLiteral("\\\\fremd.example.invalid\\Homes\\"));
        f.speichern();
        // A single message: the refusal ends the save, and neither a folder test nor a success
        // message follows it.
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QVERIFY2(s.gezeigt(QStringLiteral("\"fremd.example.invalid\" ist kein Server der Domäne")),
                 qPrintable(s.texte().join(u'|')));
        QVERIFY(!s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
        QCOMPARE((QStringList{Modul.PfadHomes, Modul.PfadProfile, Modul.TerminalserverPfadHomes,
                              Modul.TerminalserverPfadProfile, k[26], k[34], k[95], k[96]}),
                 vorher);
        QCOMPARE(QFileInfo::exists(cfg), cfgDa);
    }

    // The school's file server FS01, joined by the school's administrator
    // through the machine-account quota: the window says so and takes a base
    // on it only when the administrator confirms it is the school's server,
    // by its account name or its DNS name. A pupil's PC the administrator
    // does not confirm, and a disabled computer account, are refused with
    // their reason; nothing is saved then.
    void dateiserverDerSchule_data()
    {
        // "antwort" is the reply given to the message box, "meldung" a part of the first message.
        // The row "deaktiviert" has Yes ready as well, which shows that agreeing does not get a
        // base past the refusal of a disabled account.
        QTest::addColumn<QString>("basis");
        QTest::addColumn<bool>("deaktiviert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("gespeichert");
        const QString frage = QStringLiteral("wurde über das Computerkontingent der Domäne aufgenommen");
        QTest::newRow("bestaetigt") << "\\\\FS01\\Homes\\" << false << int(MB::AntwortYes) << frage << true;
        QTest::newRow("bestaetigt per DNS-Name")
            << "\\\\fs01.schule.local\\Homes\\" << false << int(MB::AntwortYes) << frage << true;
        QTest::newRow("PC eines Schuelers verneint")
            << "\\\\PC-R101\\Homes\\" << false << int(MB::AntwortNo) << frage << false;
        QTest::newRow("deaktiviert") << "\\\\FS01\\Homes\\" << true << int(MB::AntwortYes)
                                     << "\"FS01\" ist kein Server der Domäne" << false;
    }
    void dateiserverDerSchule()
    {
        QFETCH(QString, basis);
        QFETCH(bool, deaktiviert);
        QFETCH(int, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, gespeichert);
        Schule s;
        // Both computers exist in each row and in the same state; the base typed into the window
        // decides which of them is checked.
        for (const QString& name : {QStringLiteral("FS01"), QStringLiteral("PC-R101")})
            quotaComputerAnlegen(s, name, deaktiviert);
        const QString vorher = Modul.PfadHomes;
        frmEinstellungen& f = fenster();
        f.txtHome->setText(basis);
        // An unrelated change made along with the base. A refused or unconfirmed server must hold
        // this back too, which the check of StandardLoginskript shows.
        f.txtLoginskript->setText(QStringLiteral("neu.bat"));
        // Has to be set before the save, since the question is asked and answered inside
        // speichern().
        s.meldungen.antworten = {antwort};
        f.speichern();
        QVERIFY2(!s.meldungen.gezeigt.isEmpty() && s.meldungen.gezeigt.first().text.contains(meldung),
                 qPrintable(s.texte().join(u'|')));
        // Rows that expect the quota question check its buttons and icon. The remaining row gets a
        // plain refusal and has to name the disabled account as the reason.
        if (meldung.startsWith(QLatin1String("wurde")))
            QCOMPARE(s.meldungen.gezeigt.first().stil, int(MB::YesNo + MB::Exclamation));
        else
            QVERIFY2(s.meldungen.gezeigt.first().text.contains(QStringLiteral("ist deaktiviert")),
                     qPrintable(s.meldungen.gezeigt.first().text));
        QCOMPARE(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")), gespeichert);
        // Stored as typed: the base with the DNS name is not turned into one with the account
        // name.
        QCOMPARE(Modul.PfadHomes, gespeichert ? basis : vorher);
        QCOMPARE(Modul.StandardLoginskript,
                 gespeichert ? QStringLiteral("neu.bat") : QStringLiteral("login.bat"));
        if (!gespeichert)
            return;
        // Stored, it is asked about no more.
        s.meldungen.gezeigt.clear();
        // fenster() loads a new window here, so the base now comes from the settings and no longer
        // counts as newly typed.
        fenster().speichern();
        QVERIFY(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
        QVERIFY2(!s.texte().join(u'|').contains(QStringLiteral("Computerkontingent")),
                 qPrintable(s.texte().join(u'|')));
    }

    // A base stored before never stops saving an unrelated setting: with the
    // home base on FS01 (quota-joined, or by now disabled), a changed logon
    // script is saved; a server refused now is named with its reason, and
    // its base stays as stored.
    void gespeicherteBasisSperrtNichts_data()
    {
        QTest::addColumn<bool>("deaktiviert");
        QTest::newRow("ueber das Kontingent aufgenommen") << false;
        QTest::newRow("inzwischen deaktiviert") << true;
    }
    void gespeicherteBasisSperrtNichts()
    {
        QFETCH(bool, deaktiviert);
        Schule s;
        // The account carries the creator's SID in both rows, so a newly typed base on it would
        // bring up the question or the refusal that dateiserverDerSchule checks.
        quotaComputerAnlegen(s, QStringLiteral("FS01"), deaktiviert);
        Modul.PfadHomes = QStringLiteral("\\\\FS01\\Homes\\");
        // Modul and entry 26 have to agree, as they do after a save; this is what makes the base a
        // stored one and not a new one.
        Modul.Konfiguration[26] = Modul.PfadHomes;
        frmEinstellungen& f = fenster();
        QCOMPARE(f.txtHome->text(), Modul.PfadHomes);
        f.txtLoginskript->setText(QStringLiteral("neu.bat"));
        f.speichern();
        QVERIFY2(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")),
                 qPrintable(s.texte().join(u'|')));
        QCOMPARE(Modul.StandardLoginskript, QStringLiteral("neu.bat"));
        QCOMPARE(Modul.PfadHomes, QStringLiteral("\\\\FS01\\Homes\\"));
        QVERIFY(!s.gezeigt(QStringLiteral("\"FS01\" wurde über das Computerkontingent")));
        // The notice belongs to the disabled account alone. A server merely joined through the
        // quota was accepted when it was stored and is passed over in silence.
        QCOMPARE(
            s.gezeigt(QStringLiteral("Der gespeicherte Basisordner \\\\FS01\\Homes\\ bleibt eingetragen")),
            deaktiviert);
        if (deaktiviert) {
            // Searches the joined texts because the reason stands in the middle of the message,
            // where gezeigt() does not find it.
            QVERIFY(s.texte().join(u'|').contains(QStringLiteral("FS01$ ist deaktiviert")));
            // With the account refused, the server is not to be touched at all: neither the write
            // test nor the offer to create the folder may follow.
            QVERIFY(!s.gezeigt(QStringLiteral("Keine Schreibrechte auf Pfad-Home")));
            QVERIFY(!s.gezeigt(QStringLiteral("Soll ich das Verzeichnis")));
        }
    }

    void legtBasisordnerAn_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("angelegt");
        QTest::newRow("Ja") << "\\\\DC01\\Homes\\Schueler\\%Klasse%\\" << int(MB::AntwortYes)
                            << "Homeverzeichnis \\\\DC01\\Homes\\Schueler\\ erfolgreich angelegt!" << true;
        QTest::newRow("Nein") << "\\\\DC01\\Homes\\Schueler\\" << int(MB::AntwortNo) << "Keine Schreibrechte" << false;
        // Here the parent 2026 is missing too. Creating several levels ends in a different
        // message, "Homegrundverzeichnis" instead of "Homeverzeichnis", which tells the two ways
        // apart.
        QTest::newRow("mit Elternordnern") << "\\\\DC01\\Homes\\2026\\Schueler\\" << int(MB::AntwortYes)
                                           << "Homegrundverzeichnis \\\\DC01\\Homes\\2026\\Schueler\\ erfolgreich angelegt!"
                                           << true;
    }
    void legtBasisordnerAn()
    {
        QFETCH(QString, home);
        QFETCH(int, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, angelegt);
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtHome->setText(home);
        s.meldungen.antworten = {antwort};
        f.speichern();
        QVERIFY(!s.meldungen.gezeigt.isEmpty());
        const auto frage = s.meldungen.gezeigt.first();
        QVERIFY2(frage.text.startsWith(QStringLiteral("Soll ich das Verzeichnis \\\\DC01\\Homes\\")), qPrintable(frage.text));
        QCOMPARE(frage.stil, 36);
        QCOMPARE(frage.titel, QStringLiteral("Homegrundverzeichnis nicht vorhanden"));
        QVERIFY2(s.gezeigt(meldung), qPrintable(s.texte().join(u'|')));
        // Cuts after "Schueler", which has 8 letters. In the row "Ja" the word begins at index 13,
        // so the first 21 characters remain: \\DC01\Homes\Schueler.
        const QString ordner = home.left(home.indexOf(QStringLiteral("Schueler")) + 8);
        QCOMPARE(s.fs->ordnerExistiert(ordner), angelegt);
        // The base is stored whatever the answer was; after No only the folder is missing and a
        // message says so.
        QCOMPARE(Modul.PfadHomes, home);
    }

    void liestKontingent_data()
    {
        // The number at the beginning is taken without blanks and then rounded, halves to the even
        // neighbour: 2.5 gives 2 but 3.5 gives 4. "1 000" becomes 1000. A comma ends the number,
        // so "2,7" is read as 2 and not rounded up to 3.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mb");
        QTest::newRow("200 MB") << "200 MB" << 200;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("1 000") << "1 000" << 1000;
        QTest::newRow("2,7") << "2,7" << 2;
    }
    void liestKontingent()
    {
        QFETCH(QString, text);
        QFETCH(int, mb);
        Schule s;
        frmEinstellungen& f = fenster();
        f.txtKontingent->setText(text);
        f.txtWarnschwelle->setText(text);
        f.speichern();
        QCOMPARE(Modul.DiskquotaKontingentMB, mb);
        QCOMPARE(Modul.DiskquotaWarnschwelleMB, mb);
    }

    void meldetFehlendenGruppencontainer()
    {
        Schule s;
        Modul.Konfiguration[140].clear();
        // Differs from the usual container so that the message can be traced: with both the entry
        // and the field empty, it names the value Modul still holds.
        Modul.GruppenContainer = QStringLiteral("LDAP://OU=Alt,DC=schule,DC=local");
        frmEinstellungen& f = fenster();
        f.txtGruppenOU->clear();
        // Uses setChecked because a click would copy the user OU into the field just cleared, and
        // the container would no longer be missing.
        f.optGruppenOUKlassenOU->setChecked(true);
        f.speichern();
        QCOMPARE(s.meldungen.gezeigt.first().text,
                 QStringLiteral("Bitte Einstellungen Gruppencontainer: \r\nLDAP://OU=Alt,DC=schule,DC=local\r\nüberprüfen!"));
        QCOMPARE(s.meldungen.gezeigt.first().stil, 16);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Fehler!"));
        // The message appeared although the class OU was chosen, since entry 145 was still False
        // when this save began. It turns True only through the save itself.
        QCOMPARE(Modul.Konfiguration[145], QStringLiteral("True"));
        // The next save finds entry 145 true and says nothing about the container.
        s.meldungen.gezeigt.clear();
        fenster().speichern();
        QVERIFY(!s.gezeigt(QStringLiteral("Bitte Einstellungen Gruppencontainer")));
    }

    void zeigtSeite8BeiFehlendemGruppencontainer()
    {
        Schule s;
        Modul.Konfiguration[140].clear();
        frmEinstellungen& f = fenster();
        // Looks at the window from inside the message box. That is the only moment to do so: the
        // page and the mark are set by then, and once speichern() returns the window is gone.
        struct Pruefer : MeldungsAnzeige {
            frmEinstellungen* f = nullptr;
            int seite = -1;
            bool marke = false;
            int zeigen(const QString& text, int, const QString&) override
            {
                // Only the success message is of interest; others are just confirmed. If it never
                // comes, seite stays -1 and the check below fails.
                if (text.startsWith(QStringLiteral("Einstellungen wurden"))) {
                    seite = f->SSTab1->currentIndex();
                    marke = !f->picGruppenOUNo->isHidden() && f->picGruppenOUYes->isHidden();
                }
                return MB::AntwortOK;
            }
        } p;
        p.f = &f;
        // The previous display is kept and put back before any check can end the test early.
        // Otherwise the program would go on holding a pointer to p after p has gone.
        MeldungsAnzeige* vorher = MeldungsAnzeigeAktuell();
        MeldungsAnzeigeSetzen(&p);
        f.speichern();
        MeldungsAnzeigeSetzen(vorher);
        // Tabs count from 0, so index 7 is the eighth page.
        QCOMPARE(p.seite, 7);
        QVERIFY(p.marke);
    }

    void schreibtKeineFehlendeEinstellungsdatei()
    {
        Schule s;
        fenster().speichern();
        // The settings file is only kept up to date where one exists, while default.cfg is created
        // if it is missing. The absence of the first is no failure, and success is reported.
        QVERIFY(!QFileInfo::exists(s.ordner.datei(QStringLiteral("Kavrilon.ini"))));
        QVERIFY(QFileInfo::exists(DefaultKonfigurationPfad()));
        QVERIFY(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
    }

    // ------------------------------------------------------------ policies

    void speichertNurGeaenderteRichtlinie()
    {
        Schule s;
        // Writing back the displayed text would do damage: "1,5" is read only up to the comma, so
        // 1 minute or 60 seconds would replace the 90. This is why a field left alone must not be
        // written.
        s.richtlinieSetzen(QStringLiteral("LockoutObservationInterval"), 90); // shows "1,5"
        frmEinstellungen& f = fenster();
        QCOMPARE(f.txtLockoutObservationIntervall->text(), QStringLiteral("1,5"));
        // Changed in the domain meanwhile: an unchanged field does not write it back.
        s.richtlinieSetzen(QStringLiteral("MaxBadPasswordsAllowed"), 5);
        // The only field changed, so the only policy the save may write. MaxBadPasswordsAllowed
        // still shows the 0 from loading, and writing that would undo the 5 set meanwhile.
        f.txtMinPasswordLength->setText(QStringLiteral("10"));
        f.speichern();
        QCOMPARE(s.richtlinie(QStringLiteral("MinPasswordLength")), 10);
        QCOMPARE(s.richtlinie(QStringLiteral("LockoutObservationInterval")), 90);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxBadPasswordsAllowed")), 5);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxPasswordAge")), 3628800);
        QVERIFY(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
    }

    void speichertRichtlinienInSekunden()
    {
        Schule s;
        frmEinstellungen& f = fenster();
        // Minutes times 60: 15 becomes 900.
        f.txtLockoutObservationIntervall->setText(QStringLiteral("15"));
        // The save stores 0 days as 0, whereas the policy button turns the same text into -1, as
        // the first row of richtlinienKnopf_data shows.
        f.txtMaxPasswordAge->setText(QStringLiteral("0"));
        f.txtMaxBadPasswordsAllowed->setText(QStringLiteral("3 Mal"));
        f.txtAutoUnlockInterval->setText(QStringLiteral("45")); // only the button writes it
        f.speichern();
        QCOMPARE(s.richtlinie(QStringLiteral("LockoutObservationInterval")), 900);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxPasswordAge")), 0);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxBadPasswordsAllowed")), 3);
        // Still the value from before: the 45 typed above must not have come through as 2700.
        QCOMPARE(s.richtlinie(QStringLiteral("AutoUnlockInterval")), 1800);
    }

    void schreibtOhneGeleseneDomaeneKeineRichtlinie()
    {
        Schule s;
        // Off again right after loading. The domain can be reached by the time of the save, so it
        // is the failed load alone that keeps the policies from being written.
        s.verzeichnis->lesenStoeren = true;
        frmEinstellungen& f = fenster();
        s.verzeichnis->lesenStoeren = false;
        QVERIFY(f.txtMinPasswordLength->text().isEmpty());
        QVERIFY(f.txtMaxPasswordAge->text().isEmpty());
        // There is no loaded value this text could be compared with, so it does not count as a
        // change, and the domain keeps its 7.
        f.txtMinPasswordLength->setText(QStringLiteral("9"));
        f.speichern();
        QCOMPARE(s.richtlinie(QStringLiteral("MinPasswordLength")), 7);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxPasswordAge")), 3628800);
        QCOMPARE(s.richtlinie(QStringLiteral("LockoutObservationInterval")), 1800);
        // The save reports success here. The policy button reports an error in the same situation,
        // see richtlinienKnopfOhneGeleseneDomaene.
        QVERIFY(s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
    }

    void meldetJedenFehlgeschlagenenSchreibvorgang()
    {
        Schule s;
        s.ordner.schreiben(QStringLiteral("Kavrilon.ini"), "alt\r\n");
        // default.cfg cannot be replaced: a folder stands in its place.
        QVERIFY(QDir().mkpath(s.ordner.datei(QStringLiteral("Config/default.cfg"))));
        frmEinstellungen& f = fenster();
        // A real change is needed: an unchanged policy is not written, and the refusing domain
        // would go unnoticed.
        f.txtMaxBadPasswordsAllowed->setText(QStringLiteral("4"));
        s.verzeichnis->aendernStoeren = true;
        f.speichern();
        QVERIFY(!s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
        const auto& letzte = s.meldungen.gezeigt.last();
        QCOMPARE(letzte.stil, 16);
        QCOMPARE(letzte.titel, QStringLiteral("Speichern"));
        // All failures are gathered in one closing message. The first does not stop the steps
        // after it, so the file's error and the domain's stand together.
        QVERIFY2(letzte.text.contains(QStringLiteral("Config\\default.cfg: ")), qPrintable(letzte.text));
        QVERIFY2(letzte.text.contains(QStringLiteral("Kontenrichtlinien: ")), qPrintable(letzte.text));
        QVERIFY2(letzte.text.contains(QStringLiteral("lockoutThreshold")), qPrintable(letzte.text));
        // Only what failed is named; the settings file and the window state were written and must
        // not appear.
        QVERIFY(!letzte.text.contains(QStringLiteral("Kavrilon.ini")));
        QVERIFY(!letzte.text.contains(QStringLiteral("Fensterzustand")));
        // The window closes after a save with failures just as it does after a good one.
        QVERIFY(!geladen());
        QCOMPARE(s.richtlinie(QStringLiteral("MaxBadPasswordsAllowed")), 0);
        // The settings file was still written.
        QVERIFY(s.ordner.lesen(QStringLiteral("Kavrilon.ini")).startsWith("[Auto]\r\n"));
        // Terminal server off is written as "0", as the window's box holds it.
        QVERIFY(s.ordner.lesen(QStringLiteral("Kavrilon.ini")).contains("[Terminalserver aktiv]\r\n0\r\n"));
    }

    void meldetNichtGeschriebenenFensterzustand()
    {
        Schule s;
        QDir(s.ordner.datei(QStringLiteral("Config/Forms"))).removeRecursively();
        // A file now bears the folder's name, so no state file can be created below it. The folder
        // has to be removed first for the name to be free.
        s.ordner.schreiben(QStringLiteral("Config/Forms"), "keine Ordner\r\n");
        fenster().speichern();
        QVERIFY(!s.gezeigt(QStringLiteral("Einstellungen wurden gespeichert!")));
        QVERIFY2(s.meldungen.gezeigt.last().text.contains(QStringLiteral("Fensterzustand ")),
                 qPrintable(s.meldungen.gezeigt.last().text));
        // The failed window state must not keep the configuration from being written.
        QVERIFY(QFileInfo(DefaultKonfigurationPfad()).isFile());
    }

    void richtlinienKnopf_data()
    {
        // "wert" is in the domain's unit: 42 * 86400 = 3628800, 30 * 60 = 1800. For the password
        // age 0 and an empty field both mean that it never expires, stored as -1; an empty count
        // becomes 0. Text after the number is ignored.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("eigenschaft");
        QTest::addColumn<qint64>("wert");
        QTest::newRow("0 Tage") << "txtMaxPasswordAge" << "0" << "MaxPasswordAge" << qint64(-1);
        QTest::newRow("leeres Alter") << "txtMaxPasswordAge" << "" << "MaxPasswordAge" << qint64(-1);
        QTest::newRow("42 Tage") << "txtMaxPasswordAge" << "42" << "MaxPasswordAge" << qint64(3628800);
        QTest::newRow("30 min Sperre") << "txtAutoUnlockInterval" << "30" << "AutoUnlockInterval" << qint64(1800);
        QTest::newRow("20 min Zähler") << "txtLockoutObservationIntervall" << "20" << "LockoutObservationInterval"
                                       << qint64(1200);
        QTest::newRow("Chronik leer") << "txtPasswordHistoryLength" << "" << "PasswordHistoryLength" << qint64(0);
        QTest::newRow("12 Zeichen") << "txtMinPasswordLength" << "12 Zeichen" << "MinPasswordLength" << qint64(12);
    }
    void richtlinienKnopf()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, eigenschaft);
        QFETCH(qint64, wert);
        Schule s;
        frmEinstellungen& f = fenster();
        f.chkPasswortVerschluesselt->setChecked(true);
        f.findChild<QLineEdit*>(feld)->setText(text);
        f.cmdRichtlinien->click();
        QCOMPARE(s.richtlinie(eigenschaft), wert);
        QCOMPARE(s.texte(), QStringList{QStringLiteral("Erfolgreich gespeichert!")});
        QCOMPARE(s.meldungen.gezeigt.first().stil, 64);
        QCOMPARE(s.meldungen.gezeigt.first().titel, QStringLiteral("Kontorichtlinien"));
        // The button stores more than policies: it also takes over the box for encrypted
        // passwords. Unlike a save, it leaves the window open.
        QVERIFY(Modul.PasswoerterVerschluesseln);
        QVERIFY(geladen());
        // The window's save does not write the same value again.
        s.richtlinieSetzen(eigenschaft, 77);
        f.speichern();
        QCOMPARE(s.richtlinie(eigenschaft), 77);
    }

    void richtlinienKnopfMeldetFehler()
    {
        Schule s;
        // Set opposite to the box, so that the check below proves the button took the box over
        // even though the domain refused the policies.
        Modul.PasswoerterVerschluesseln = true;
        frmEinstellungen& f = fenster();
        f.chkPasswortVerschluesselt->setChecked(false);
        f.txtMaxBadPasswordsAllowed->setText(QStringLiteral("5"));
        s.verzeichnis->aendernStoeren = true;
        f.cmdRichtlinien->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        const auto& m = s.meldungen.gezeigt.first();
        QCOMPARE(m.stil, 16);
        QCOMPARE(m.titel, QStringLiteral("Kontorichtlinien"));
        // The error number has the second line to itself, and the directory's own text follows it.
        QVERIFY2(m.text.startsWith(QStringLiteral("Fehler bei der Speicherung!\r\n") +
                                   QString::number(AdsHr::Einschraenkung) + QStringLiteral("\r\n")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("lockoutThreshold")));
        QVERIFY(!Modul.PasswoerterVerschluesseln);
        // The typed value stays in the field, so the administrator can try again without entering
        // it anew.
        QCOMPARE(f.txtMaxBadPasswordsAllowed->text(), QStringLiteral("5"));
        s.verzeichnis->aendernStoeren = false;
        QCOMPARE(s.richtlinie(QStringLiteral("MaxBadPasswordsAllowed")), 0);
    }

    void richtlinienKnopfOhneGeleseneDomaene()
    {
        Schule s;
        // On only while the window loads. When the button is pressed the domain answers again, yet
        // the policies still count as not loaded.
        s.verzeichnis->lesenStoeren = true;
        frmEinstellungen& f = fenster();
        s.verzeichnis->lesenStoeren = false;
        f.chkPasswortVerschluesselt->setChecked(true);
        f.txtMinPasswordLength->setText(QStringLiteral("3"));
        f.cmdRichtlinien->click();
        QCOMPARE(s.meldungen.gezeigt.size(), 1);
        QVERIFY2(s.meldungen.gezeigt.first().text.startsWith(QStringLiteral("Fehler bei der Speicherung!\r\n")),
                 qPrintable(s.meldungen.gezeigt.first().text));
        QCOMPARE(s.meldungen.gezeigt.first().stil, 16);
        // A field that did not load is never written, not even as 0.
        QCOMPARE(s.richtlinie(QStringLiteral("MinPasswordLength")), 7);
        QCOMPARE(s.richtlinie(QStringLiteral("MaxPasswordAge")), 3628800);
        // The box for encrypted passwords does not depend on the domain and is taken over although
        // the policies were not written.
        QVERIFY(Modul.PasswoerterVerschluesseln);
    }

    // ------------------------------------------------------------ window-free parts

    void zahlAmAnfang_data()
    {
        // Blanks, tabs and line breaks are dropped first, so " 1 2\t3\n" becomes 123. Then the
        // longest number at the beginning counts, and where there is none the result is 0. Only a
        // point separates decimals, and a second one ends the number: "1.2.3" gives 1.2.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("zahl");
        QTest::newRow("leer") << "" << 0.0;
        QTest::newRow("Buchstaben") << "abc" << 0.0;
        QTest::newRow("Ziffern und Buchstaben") << "200 MB" << 200.0;
        QTest::newRow("Punkt") << "2.5" << 2.5;
        QTest::newRow("Komma") << "1,5" << 1.0;
        QTest::newRow("Leerzeichen innen") << " 1 2\t3\n" << 123.0;
        QTest::newRow("zweiter Punkt") << "1.2.3" << 1.2;
        QTest::newRow("Minus") << "-4" << -4.0;
        QTest::newRow("Exponent") << "2e3" << 2000.0;
        // An e belongs to the number only if digits follow it: "2e3" is 2000, but here the 7
        // stands alone.
        QTest::newRow("e ohne Ziffern") << "7eins" << 7.0;
    }
    void zahlAmAnfang()
    {
        QFETCH(QString, text);
        QFETCH(double, zahl);
        QCOMPARE(ZahlAmAnfang(text), zahl);
    }

    void passwortverschluesselungAusKonfiguration_data()
    {
        // The counterpart of laedtEintrag120 without the window: the same entry has to set the
        // flag when the configuration file is read.
        QTest::addColumn<QString>("zeile120");
        QTest::addColumn<bool>("an");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("False") << "False" << false;
    }
    void passwortverschluesselungAusKonfiguration()
    {
        QFETCH(QString, zeile120);
        QFETCH(bool, an);
        Schule s;
        QStringList zeilen;
        for (int n = 1; n <= 150; ++n)
            zeilen << (n == 1 ? KonfigKopf::Gespeichert : n == 120 ? zeile120 : QString());
        QVERIFY(AnsiDateiSchreiben(DefaultKonfigurationPfad(), zeilen));
        // Starts from the opposite value, so a reading that leaves the flag alone fails in each
        // row.
        Modul.PasswoerterVerschluesseln = !an;
        DefaultKonfigurationEinlesen();
        QCOMPARE(Modul.PasswoerterVerschluesseln, an);
    }
};

// Supplies main() with the application object the widgets need. The class is declared in a source
// file and not in a header, so its generated Qt code has to be included below.
QTEST_MAIN(TestFrmEinstellungen)
#include "tst_frmeinstellungen.moc"
