// The logon-hours grid in a test window registered under the name of each
// window that carries it, against the embedded domain: cells and mouse,
// the "immer" buttons, the switch with the template account, reading and
// saving the template, the window options, and the template-user picker.
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "core/einstellungen.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/adsnamen.h"
#include "support/testdomaene.h"
#include "app/Anmeldezeitenraster.h"
#include "app/frmMusteruser.h"
#include "directory/musteruser.h"
#include "users/users.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window that carries the grid, as the real windows embed it.
class Testfenster : public Fenster {
public:
    // The name picks the options of the grid, so it must be the same one the window is later
    // registered under; fenster() passes one string to both. The grid and the field are children
    // of this window and go with it.
    explicit Testfenster(const QString& name)
    {
        raster = new Anmeldezeitenraster(AnmeldezeitenOptionen::fuerFenster(name), this);
        txtRechner = new QLineEdit(this);
        // The picker takes its source from this field: once a window is registered as frmImport,
        // Quellname is expected to return the text found here.
        txtRechner->setObjectName(QStringLiteral("txtRechner"));
        // The import settings window writes the logged-on domain there when it loads.
        txtRechner->setText(AngemeldeteDomaene());
        auto* l = new QVBoxLayout(this);
        l->addWidget(raster);
        l->addWidget(txtRechner);
    }
    Anmeldezeitenraster* raster;
    QLineEdit* txtRechner;
};

// The names feed the tables of musterHolen, schalterJeFenster and auswahlListeUndWahl, one row per
// name. A window added here runs through those three and needs its special cases decided there,
// such as mitSuche or assistent.
const QStringList kFenster = {QStringLiteral("frmImport"), QStringLiteral("frmImportAssistent07"),
                              QStringLiteral("frmSammel_Anmeldezeiten"),
                              QStringLiteral("frmAbgleichSchritt05"), QStringLiteral("frmUserEditieren")};

// Stored hours with a single byte set and the other 20 zero. The index must lie in 0 to 20.
// mitByte(4, 255) sets bits 32 to 39, which are the Monday cells 9 to 16, so eight cells come out
// green.
QByteArray mitByte(int i, quint8 v)
{
    QByteArray b(21, '\0');
    b[i] = char(v);
    return b;
}

} // namespace

// Drives the grid and the picker through their widgets and handlers, then checks three places: the
// cells, the messages recorded in m_dom, and the hours stored in the directory. Questions are
// answered from the queue meldungen.antworten; with nothing queued they count as accepted, which
// speichern relies on. init and cleanup run around each table row, so a row starts with a domain
// object and windows of its own.
class TstAnmeldezeitenraster : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_dom;
    // Holds the secrets file for one run. It has to outlive the domain and be dropped after the
    // file path has been reset.
    std::unique_ptr<QTemporaryDir> m_geheim;
    QString m_domainDn;

    QString usersDn() const { return QStringLiteral("CN=Users,") + m_domainDn; }

    // Opens and registers a test window and returns a pointer the test doesn't own: cleanup
    // unloads it through the register. Waiting for exposure matters to the mouse and focus tests;
    // a timeout is only logged and the test goes on.
    Testfenster* fenster(const QString& name = QStringLiteral("frmImport"))
    {
        auto* f = new Testfenster(name);
        FensterRegister::anmelden(f, name);
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            qWarning("window not exposed");
        return f;
    }

    // A user in CN=Users; hours empty: none stored.
    QString userAnlegen(const QString& login, const QByteArray& stunden)
    {
        AdsObjekt u = ObjektAnlegen(usersDn(), QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        // Leaving the attribute out is a case of its own. No stored hours read as 168 allowed
        // cells, while 21 zero bytes read as none, so an empty array must not be written as zeros.
        if (!stunden.isEmpty()) {
            u.Put(QStringLiteral("logonHours"), stunden);
            if (!u.SetInfo())
                qWarning() << "logonHours" << u.Fehlertext();
        }
        return u.ADsPath();
    }

    // Reads straight from the directory, past the grid, so that a save is checked against what was
    // really stored. An account without the attribute gives an empty array, which differs from 21
    // zero bytes.
    QByteArray stundenVon(const QString& login)
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + usersDn()))
            .Get(QStringLiteral("logonHours"))
            .toByteArray();
    }

    // The ,user suffix limits the lookup to user accounts. A group of the same name therefore does
    // not count, which anlegenScheitert needs for its occupied name.
    bool vorhanden(const QString& login)
    {
        return AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"))
            .gueltig();
    }

    QStringList texte() const { return m_dom->meldungen.texte(); }

    // A click on the box itself (the widget is wider than its box and text).
    static void klicken(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // The count is a quick fingerprint of the grid: 168 is all green, 0 all red, and 167 in
    // several tests means that one marked cell stayed red.
    static int erlaubte(const Anmeldezeitenraster& r)
    {
        int n = 0;
        for (int k = 0; k < 168; ++k)
            n += r.Erlaubt(k) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        m_geheim = std::make_unique<QTemporaryDir>();
        GeheimnisDateiSetzen(m_geheim->filePath(QStringLiteral("geheim.ini")));
        // The domain has to stand before the next lines ask for its name and DN. The secrets path
        // is set ahead of it, so passwords stored by a test land in the temporary directory.
        m_dom = std::make_unique<TestDomaene>();
        Modul.Domaene = AngemeldeteDomaene();
        m_domainDn = AdsSystemInformation().DomainDN;
        UsersFensterEintragen();
    }

    void cleanup()
    {
        // Teardown runs backwards: windows go while the domain they talk to still exists, then the
        // domain, and the secrets path is cleared before the directory behind it is deleted.
        FensterRegister::alleEntladen();
        m_dom.reset();
        GeheimnisDateiSetzen(QString());
        m_geheim.reset();
    }

    void steuerelemente()
    {
        Testfenster* f = fenster();
        Anmeldezeitenraster* r = f->raster;
        // The widgets are looked up by object name, so these strings are part of the contract.
        // There are 168 cells, 0 to 167, but 25 hour marks, 0 to 24, because the marks label the
        // borders and the last column needs one at its right end.
        for (const char* name : {"chkLoginzeiten", "frameLoginzeiten2", "cmdImmerErlaubt", "cmdImmerVerboten",
                                 "txtMusteruser", "cmdUserSuchen", "cmdMusterHolen", "cmdMusterSpeichern",
                                 "cmdZeit(0)", "cmdZeit(167)", "lblZeit(0)", "lblZeit(24)"})
            QVERIFY2(f->findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(r->chkLoginzeiten->text(), QStringLiteral(" Loginzeiten beschränken"));
        QCOMPARE(r->txtMusteruser->text(), QStringLiteral("Musteruser"));
        QCOMPARE(r->frameLoginzeiten2->title(), QStringLiteral("Login:"));
        QCOMPARE(r->lblZeit[17]->text(), QStringLiteral("17"));
        QStringList tage;
        for (QLabel* l : r->lblTag)
            tage << l->text();
        QCOMPARE(tage, QStringList({"SO", "MO", "DI", "MI", "DO", "FR", "SA"}));
        // Every cell starts allowed with a state, so saving it unchanged allows every hour.
        for (int n = 0; n < 168; ++n) {
            // State, colour and pressed look must agree: "0", green and raised stand for allowed,
            // "-1", red and pressed for forbidden.
            QCOMPARE(r->Zustand(n), QStringLiteral("0"));
            QCOMPARE(r->cmdZeit[n]->Hintergrundfarbe(), QColor(0, 128, 0));
            QVERIFY(!r->cmdZeit[n]->gedrueckt());
        }
        // Cells stand where their hour is shown: SO 0-1 is the last button,
        // and the hour marks sit on the column borders.
        QCOMPARE(r->Zelle(0, 0), r->cmdZeit[167]);
        QVERIFY(r->Zelle(0, 0)->x() < r->Zelle(0, 1)->x());
        QVERIFY(r->Zelle(0, 0)->y() < r->Zelle(1, 0)->y());
        // Mark 17 is centred on the left edge of the 17-18 column. The one pixel of slack is for
        // rounding the centre of a label. Both rectangles are compared unmapped, so marks and
        // cells have to share a parent.
        const int mitte17 = r->lblZeit[17]->geometry().center().x();
        QVERIFY(qAbs(mitte17 - r->Zelle(1, 17)->geometry().left()) <= 1);
    }

    void lesenAusKonto_data()
    {
        QTest::addColumn<QByteArray>("stunden");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        // bis is exclusive: byte 4 covers buttons 32 to 39, and 32 - 23 = 9, so the green cells
        // are hours 9 to 16 of Monday.
        QTest::newRow("Byte 4 = 255: MO 9 bis 17") << mitByte(4, 255) << 1 << 9 << 17;
        QTest::newRow("Bit 7 von Byte 20: SO 0 bis 1") << mitByte(20, 128) << 0 << 0 << 1;
        QTest::newRow("Bit 0 von Byte 0: SO 1 bis 2") << mitByte(0, 1) << 0 << 1 << 2;
    }
    void lesenAusKonto()
    {
        QFETCH(QByteArray, stunden);
        QFETCH(int, tag);
        QFETCH(int, von);
        QFETCH(int, bis);
        userAnlegen(QStringLiteral("vorlage1"), stunden);
        Anmeldezeitenraster* r = fenster()->raster;
        r->PullUserLogonHourRestriction(Modul.Domaene, QStringLiteral("vorlage1"));
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        for (int d = 0; d < 7; ++d)
            for (int h = 0; h < 24; ++h) {
                const bool gruen = d == tag && h >= von && h < bis;
                Zeitknopf* z = r->Zelle(d, h);
                QVERIFY2(z->erlaubt() == gruen, qPrintable(QStringLiteral("%1 %2").arg(d).arg(h)));
                QCOMPARE(z->Hintergrundfarbe(), gruen ? QColor(0, 128, 0) : QColor(255, 0, 0));
                QCOMPARE(z->gedrueckt(), !gruen);
                QCOMPARE(z->Tag(), gruen ? QStringLiteral("0") : QStringLiteral("-1"));
            }
    }

    void lesenFehlendesKonto()
    {
        Anmeldezeitenraster* r = fenster()->raster;
        // One red cell makes an untouched grid recognisable: a failed read that reset or refilled
        // the cells would not leave 167 with number 5 still forbidden.
        r->ZelleSetzen(5, false);
        // The second name carries a class suffix as WinNT paths use it. It must be treated as a
        // missing account, not change what is looked for.
        for (const QString& name : {QStringLiteral("gibtsnicht"), QStringLiteral("x,group")}) {
            m_dom->meldungen.gezeigt.clear();
            r->PullUserLogonHourRestriction(Modul.Domaene, name);
            QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
            QCOMPARE(m_dom->meldungen.gezeigt[0].text, QStringLiteral("Musteruser nicht vorhanden!"));
            QCOMPARE(m_dom->meldungen.gezeigt[0].stil, 22);
            QCOMPARE(m_dom->meldungen.gezeigt[0].titel, QStringLiteral("Fehler"));
            QCOMPARE(erlaubte(*r), 167);
            QVERIFY(!r->Erlaubt(5));
        }
    }

    void speichern_data()
    {
        QTest::addColumn<bool>("gruen");
        QTest::addColumn<QByteArray>("vorher");
        // The old value is neither all ones nor all zeros, so a save that wrote nothing can't pass
        // in either colour.
        QTest::newRow("alles grün") << true << mitByte(3, 7);
        QTest::newRow("alles rot") << false << mitByte(3, 7);
        QTest::newRow("grün, Konto ohne Anmeldezeiten") << true << QByteArray();
        // An all-red grid has to be stored as 21 zero bytes. Dropping the attribute would turn it
        // into no limit at all, the opposite.
        QTest::newRow("rot, Konto ohne Anmeldezeiten") << false << QByteArray();
    }
    void speichern()
    {
        QFETCH(bool, gruen);
        QFETCH(QByteArray, vorher);
        userAnlegen(QStringLiteral("Musteruser"), vorher);
        Anmeldezeitenraster* r = fenster()->raster;
        r->AlleSetzen(gruen);
        r->cmdMusterSpeichern_Click();
        QCOMPARE(texte(), QStringList({QStringLiteral("Wollen Sie wirklich die bereits eingestellten "
                                                      "Anmeldezeiten für den Musteruser speichern?"),
                                       QStringLiteral("Erfolgreich Anmeldezeiten bei User: \r\nMusteruser\r\n"
                                                      "gespeichert!")}));
        QCOMPARE(m_dom->meldungen.gezeigt[0].stil, 36);
        QCOMPARE(m_dom->meldungen.gezeigt[0].titel, QStringLiteral("Anmeldezeiten neu setzen"));
        QCOMPARE(m_dom->meldungen.gezeigt[1].stil, 0);
        QCOMPARE(stundenVon(QStringLiteral("Musteruser")), QByteArray(21, gruen ? '\xff' : '\0'));
    }

    void speichernAbgelehntOderFehlend()
    {
        userAnlegen(QStringLiteral("Musteruser"), mitByte(2, 9));
        Anmeldezeitenraster* r = fenster()->raster;
        r->AlleSetzen(true);
        // The queue holds one answer. The first save uses it up and stops after the question; the
        // second, for Niemand, is accepted again and fails on the missing account.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        r->cmdMusterSpeichern_Click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        QCOMPARE(stundenVon(QStringLiteral("Musteruser")), mitByte(2, 9));

        m_dom->meldungen.gezeigt.clear();
        r->txtMusteruser->setText(QStringLiteral("Niemand"));
        r->cmdMusterSpeichern_Click();
        QCOMPARE(texte().value(1), QStringLiteral("Fehler beim Speichern der Anmeldezeiten für User: \r\n"
                                                  "Niemand\r\nUser nicht gefunden"));
        // Saving must not create the account it fails to find; creating belongs to the switch.
        QVERIFY(!vorhanden(QStringLiteral("Niemand")));
    }

    void ohneGespeicherteZeitenLesenUndSpeichern()
    {
        // No stored hours means no limit: the grid shows all allowed, and
        // saving it unchanged keeps every hour allowed.
        userAnlegen(QStringLiteral("frei"), {});
        Anmeldezeitenraster* r = fenster()->raster;
        r->AlleSetzen(false);
        r->PullUserLogonHourRestriction(Modul.Domaene, QStringLiteral("frei"));
        QCOMPARE(erlaubte(*r), 168);
        r->txtMusteruser->setText(QStringLiteral("frei"));
        r->cmdMusterSpeichern_Click();
        // The save turns a missing attribute into 21 explicit 0xff bytes. The meaning stays the
        // same, the stored form doesn't.
        QCOMPARE(stundenVon(QStringLiteral("frei")), QByteArray(21, '\xff'));
    }

    void mausSchaltetUm_data()
    {
        QTest::addColumn<int>("maustaste");
        QTest::newRow("links") << int(Qt::LeftButton);
        QTest::newRow("rechts") << int(Qt::RightButton);
        QTest::newRow("Mitte") << int(Qt::MiddleButton);
    }
    void mausSchaltetUm()
    {
        QFETCH(int, maustaste);
        Anmeldezeitenraster* r = fenster()->raster;
        Zeitknopf* z = r->Zelle(1, 9);
        // Each of the three mouse buttons flips the cell and the next click flips it back, so the
        // check starts and ends with 168 green cells.
        QTest::mouseClick(z, Qt::MouseButton(maustaste));
        QCOMPARE(z->Tag(), QStringLiteral("-1"));
        QCOMPARE(z->Hintergrundfarbe(), QColor(255, 0, 0));
        QVERIFY(z->gedrueckt());
        QCOMPARE(erlaubte(*r), 167);
        QTest::mouseClick(z, Qt::MouseButton(maustaste));
        QCOMPARE(z->Tag(), QStringLiteral("0"));
        QCOMPARE(z->Hintergrundfarbe(), QColor(0, 128, 0));
        QVERIFY(!z->gedrueckt());
        QCOMPARE(erlaubte(*r), 168);
    }

    void tastaturSchaltetNichtUm()
    {
        Anmeldezeitenraster* r = fenster()->raster;
        Zeitknopf* z = r->cmdZeit[40];
        // Cell 40 is Monday 17 to 18 and starts red. Space, Return and click() reach a button
        // without the mouse; none may flip it, so the switching can't hang on the clicked signal.
        r->ZelleSetzen(40, false);
        z->setFocus();
        QTest::keyClick(z, Qt::Key_Space);
        QTest::keyClick(z, Qt::Key_Return);
        z->click();
        QCOMPARE(z->Tag(), QStringLiteral("-1"));
        // Losing the focus keeps the pressed look of a forbidden cell.
        r->txtMusteruser->setFocus();
        QVERIFY(z->gedrueckt());
        // A release outside the cell does nothing.
        QTest::mouseRelease(z, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(z->Tag(), QStringLiteral("-1"));
    }

    void immer_data()
    {
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("erlaubt") << true;
        QTest::newRow("verboten") << false;
    }
    void immer()
    {
        QFETCH(bool, erlaubt);
        Anmeldezeitenraster* r = fenster()->raster;
        QPushButton* knopf = erlaubt ? r->cmdImmerErlaubt : r->cmdImmerVerboten;
        const QString frage =
            QStringLiteral("Wollen Sie wirklich die bereits eingestellten Anmeldezeiten pauschal auf ") +
            (erlaubt ? QStringLiteral("erlaubt") : QStringLiteral("verboten")) + QStringLiteral(" setzen?");
        // Nothing in the other state: no question, no change.
        r->AlleSetzen(erlaubt);
        knopf->click();
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(erlaubte(*r), erlaubt ? 168 : 0);
        // One cell in the other state: No keeps it, Yes sets all.
        r->ZelleSetzen(100, !erlaubt);
        // Answers are taken in order. Cell 100 is the only one that differs, so No leaves 167 or 1
        // allowed cells and Yes brings 168 or 0. The click before showed that no question comes up
        // when nothing would change.
        m_dom->meldungen.antworten = {MB::AntwortNo, MB::AntwortYes};
        knopf->click();
        QCOMPARE(erlaubte(*r), erlaubt ? 167 : 1);
        knopf->click();
        QCOMPARE(erlaubte(*r), erlaubt ? 168 : 0);
        QCOMPARE(texte(), QStringList({frage, frage}));
        QCOMPARE(m_dom->meldungen.gezeigt[0].stil, 36);
        QCOMPARE(m_dom->meldungen.gezeigt[0].titel, QStringLiteral("Anmeldezeiten zurücksetzen"));
    }

    void einschaltenLegtMusteruserAn()
    {
        const QString geheim = QStringLiteral("Anders-2023!x");
        // The password is stored before the box is ticked, because ticking creates the missing
        // account and gives it the password found under this key.
        QVERIFY(GeheimnisSpeichern(MusteruserKennwortSchluessel, geheim));
        Testfenster* f = fenster();
        Anmeldezeitenraster* r = f->raster;
        // Switched off first, so the click that follows turns the box on instead of off.
        r->LoginzeitenBeschraenken(false);
        klicken(r->chkLoginzeiten);
        QVERIFY(r->chkLoginzeiten->isChecked());
        QCOMPARE(r->txtMusteruser->text(), QStringLiteral("Musteruser"));
        QCOMPARE(texte(),
                 QStringList(QStringLiteral("Kavrilon hat einen Musteruser Musteruser angelegt, bitte "
                                            "setzen Sie die gewünschten Anmeldezeiten!")));
        QCOMPARE(m_dom->meldungen.gezeigt[0].stil, 64);
        QCOMPARE(m_dom->meldungen.gezeigt[0].titel, QStringLiteral("Musteruser angelegt"));
        // The new account has no stored hours and would read as all allowed, yet the grid is red:
        // it was set, not read. The red hours are not in the directory until the template is
        // saved.
        QCOMPARE(erlaubte(*r), 0);
        for (Zeitknopf* z : r->cmdZeit)
            QVERIFY(z->isEnabled() && z->gedrueckt());

        // In CN=Users, disabled as the directory made it, with the password of the setting.
        AdsObjekt konto = AdsBinden(LdapPfad(QStringLiteral("CN=Musteruser,") + usersDn()));
        QVERIFY2(konto.gueltig(), qPrintable(konto.Fehlertext()));
        QCOMPARE(konto.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("Musteruser"));
        QVERIFY(konto.AccountDisabled());
        // With its password, "password not required" is gone: 514.
        QCOMPARE(konto.Get(QStringLiteral("userAccountControl")).toInt(), 514);
        QVERIFY(!konto.Get(QStringLiteral("logonHours")).isValid());
        // The right password is still refused, but with the text for a disabled account. A
        // different password has to fail without that text, and the pair together shows which
        // password the account took.
        const AdsFehler richtig = AdsBackendAktuell()->anmelden({}, QStringLiteral("Musteruser"), geheim);
        QVERIFY2(richtig.text.contains(QStringLiteral("Konto deaktiviert")), qPrintable(richtig.text));
        const AdsFehler standard =
            AdsBackendAktuell()->anmelden({}, QStringLiteral("Musteruser"), QStringLiteral("KT4817$&2!"));
        QVERIFY(!standard.text.contains(QStringLiteral("Konto deaktiviert")));
        // The password is in no log.
        QVERIFY(!DebuglogText().contains(geheim));

        // Off turns the grid green and disables it.
        klicken(r->chkLoginzeiten);
        QVERIFY(!r->chkLoginzeiten->isChecked());
        // Off means no limit, hence 168 green cells. It also clears the template name, which comes
        // back from entry 85 or the default at the next tick.
        QCOMPARE(erlaubte(*r), 168);
        for (Zeitknopf* z : r->cmdZeit)
            QVERIFY(!z->isEnabled() && !z->gedrueckt());
        QVERIFY(!r->txtMusteruser->isEnabled());
        QVERIFY(r->txtMusteruser->text().isEmpty());
        for (QWidget* w :
             {static_cast<QWidget*>(r->frameLoginzeiten2), static_cast<QWidget*>(r->cmdMusterHolen),
              static_cast<QWidget*>(r->cmdMusterSpeichern), static_cast<QWidget*>(r->cmdUserSuchen)})
            QVERIFY(!w->isEnabled());
        QVERIFY(!r->cmdImmerErlaubt->isEnabled());

        // Ticking again finds the account and reads its hours.
        QVERIFY(LogonHoursSchreiben(konto.ADsPath(), mitByte(4, 255)).ok());
        // The hours go in behind the grid's back, so the 8 green cells can only come from reading
        // the account: Monday 9 to 16, with 17 already in byte 5.
        m_dom->meldungen.gezeigt.clear();
        klicken(r->chkLoginzeiten);
        QVERIFY(m_dom->meldungen.gezeigt.isEmpty());
        QCOMPARE(erlaubte(*r), 8);
        QVERIFY(r->Zelle(1, 9)->erlaubt() && r->Zelle(1, 16)->erlaubt() && !r->Zelle(1, 17)->erlaubt());
    }

    void einschaltenNimmtEintrag85()
    {
        Modul.Konfiguration[85] = QStringLiteral("Zeitvorlage");
        userAnlegen(QStringLiteral("Zeitvorlage"), mitByte(20, 128));
        Anmeldezeitenraster* r = fenster()->raster;
        r->txtMusteruser->setText(QStringLiteral("getippt"));
        // setChecked does not emit clicked, so the handler is called by hand; klicken would do
        // both in one go.
        r->chkLoginzeiten->setChecked(true);
        r->chkLoginzeiten_Click();
        QCOMPARE(r->txtMusteruser->text(), QStringLiteral("Zeitvorlage"));
        QCOMPARE(erlaubte(*r), 1);
        QVERIFY(r->Zelle(0, 0)->erlaubt());
    }

    void anlegenScheitert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschreibung");
        // A group of that name occupies the place in CN=Users.
        QTest::newRow("Name belegt") << QStringLiteral("Zeitgruppe") << AdsFehlertext(AdsHr::ObjektVorhanden);
        QTest::newRow("unzulässiger Name") << QStringLiteral("a+b") << AdsFehlertext(AdsHr::Namensverletzung);
    }
    void anlegenScheitert()
    {
        QFETCH(QString, name);
        QFETCH(QString, beschreibung);
        // The group is created for both rows but matters for the first: it holds CN=Zeitgruppe in
        // CN=Users, so a user of the same CN can't be placed there.
        ObjektAnlegen(usersDn(), QStringLiteral("group"), QStringLiteral("CN=Zeitgruppe"),
                      QStringLiteral("Zeitgruppe"));
        Modul.Konfiguration[85] = name;
        Anmeldezeitenraster* r = fenster()->raster;
        r->ZelleSetzen(7, false);
        r->chkLoginzeiten->setChecked(true);
        r->chkLoginzeiten_Click();
        QCOMPARE(m_dom->meldungen.gezeigt.size(), 1);
        const auto& m = m_dom->meldungen.gezeigt[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("Der Musteruser ") + name +
                                   QStringLiteral(" konnte nicht angelegt werden:\r\n")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(beschreibung.section(u'\r', 0, 0)), qPrintable(m.text));
        QCOMPARE(m.titel, QStringLiteral("Musteruser nicht angelegt"));
        // The grid is left as it was.
        QCOMPARE(erlaubte(*r), 167);
        QVERIFY(!r->Erlaubt(7));
        QVERIFY(!vorhanden(name));
    }

    void musterHolen_data()
    {
        QTest::addColumn<QString>("fenstername");
        for (const QString& f : kFenster)
            QTest::newRow(qPrintable(f)) << f;
    }
    void musterHolen()
    {
        QFETCH(QString, fenstername);
        // Two windows look the name up in the domain before reading, the other three go straight
        // to the read. That decides the question's wording, the message for a missing account and
        // what becomes of the grid.
        const bool mitSuche =
            fenstername == QLatin1String("frmImport") || fenstername == QLatin1String("frmAbgleichSchritt05");
        Anmeldezeitenraster* r = fenster(fenstername)->raster;
        QCOMPARE(r->optionen().musterHolenMitSuche, mitSuche);
        // A missing account: with the lookup the grid turns red, without it stays.
        r->txtMusteruser->setText(QStringLiteral("fehlt"));
        r->cmdMusterHolen_Click();
        if (mitSuche) {
            QCOMPARE(texte(),
                     QStringList({QStringLiteral("Anmeldezeiten des Musterusers einlesen?"),
                                  QStringLiteral("Der User fehlt wurde nicht in der Domäne gefunden!")}));
            QCOMPARE(m_dom->meldungen.gezeigt[1].titel, QStringLiteral("Musteruser nicht vorhanden"));
            QCOMPARE(m_dom->meldungen.gezeigt[1].stil, 64);
            QCOMPARE(erlaubte(*r), 0);
        } else {
            QCOMPARE(texte(),
                     QStringList({QStringLiteral("Wollen Sie wirklich die Anmeldezeiten des Musterusers "
                                                 "einlesen?"),
                                  QStringLiteral("Musteruser nicht vorhanden!")}));
            QCOMPARE(erlaubte(*r), 168);
        }
        // An existing account fills the grid; No leaves it.
        userAnlegen(QStringLiteral("da"), mitByte(0, 1));
        r->txtMusteruser->setText(QStringLiteral("da"));
        // One No is queued: this click leaves the grid as the missing account left it, 0 or 168.
        // The next click finds the queue empty, counts as yes and reads bit 0 of byte 0, the cell
        // Sunday 1 to 2.
        m_dom->meldungen.antworten = {MB::AntwortNo};
        r->cmdMusterHolen_Click();
        QCOMPARE(erlaubte(*r), mitSuche ? 0 : 168);
        r->cmdMusterHolen_Click();
        QCOMPARE(erlaubte(*r), 1);
        QVERIFY(r->Zelle(0, 1)->erlaubt());
        // With the lookup an empty name ends after the question.
        m_dom->meldungen.gezeigt.clear();
        r->txtMusteruser->clear();
        r->cmdMusterHolen_Click();
        // Without the lookup a second message follows the question.
        QCOMPARE(m_dom->meldungen.gezeigt.size(), mitSuche ? 1 : 2);
    }

    void schalterJeFenster_data()
    {
        QTest::addColumn<QString>("fenstername");
        for (const QString& f : kFenster)
            QTest::newRow(qPrintable(f)) << f;
    }
    void schalterJeFenster()
    {
        QFETCH(QString, fenstername);
        const bool assistent = fenstername == QLatin1String("frmImportAssistent07");
        Anmeldezeitenraster* r = fenster(fenstername)->raster;
        // Off: the assistant's step keeps the cells, every other window turns them green.
        r->ZelleSetzen(50, false);
        r->LoginzeitenBeschraenken(false);
        // Cell 50 was red. After switching off it is green in four windows and still red, and
        // pressed, in the assistant's step; it is disabled in both cases.
        QCOMPARE(r->Erlaubt(50), !assistent);
        QVERIFY(!r->cmdZeit[50]->isEnabled());
        QCOMPARE(r->cmdZeit[50]->gedrueckt(), assistent);
        // On with a missing template and entry 85 empty: the assistant's step names
        // "UserTemplate", reports it missing and creates nothing.
        r->chkLoginzeiten->setChecked(true);
        r->chkLoginzeiten_Click();
        const QString name = assistent ? QStringLiteral("UserTemplate") : QStringLiteral("Musteruser");
        QCOMPARE(r->txtMusteruser->text(), name);
        // Red for two reasons: elsewhere because the template was just created, in the assistant's
        // step because its template wasn't found.
        QCOMPARE(erlaubte(*r), 0);
        QCOMPARE(vorhanden(name), !assistent);
        QCOMPARE(texte().value(0),
                 assistent
                     ? QStringLiteral("Der User UserTemplate wurde nicht in der Domäne gefunden!")
                     : QStringLiteral("Kavrilon hat einen Musteruser Musteruser angelegt, bitte setzen Sie "
                                      "die gewünschten Anmeldezeiten!"));
    }

    void musterauswahlOeffnen()
    {
        userAnlegen(QStringLiteral("anna"), {});
        Testfenster* f = fenster(QStringLiteral("frmSammel_Anmeldezeiten"));
        // Cleared so that the name found afterwards must come from the click. The picker later
        // uses it to tell which window gets the chosen user.
        Modul.AufrufendesFormular.clear();
        f->raster->cmdUserSuchen->click();
        QCOMPARE(Modul.AufrufendesFormular, QStringLiteral("frmSammel_Anmeldezeiten"));
        auto* p = qobject_cast<frmMusteruser*>(FensterRegister::finden(QStringLiteral("frmMusteruser")));
        QVERIFY(p);
        QVERIFY(p->isVisible());
        QVERIFY(!p->isModal());
        QVERIFY(FensterartBekannt(QStringLiteral("frmMusteruser")));
    }

    void auswahlQuelle_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<bool>("gefuellt");
        QTest::newRow("Domäne") << QString() << true;
        QTest::newRow("Domänencontroller") << AdsSystemInformation().PDC << true;
        QTest::newRow("unbekannter Name") << QStringLiteral("NIRGENDS") << false;
        // A domain name with an account appended must not be taken as a source: the list stays
        // empty instead of opening that path.
        QTest::newRow("Pfad im Namen") << AngemeldeteDomaene() + QStringLiteral("/Administrator") << false;
    }
    void auswahlQuelle()
    {
        QFETCH(QString, rechner);
        QFETCH(bool, gefuellt);
        userAnlegen(QStringLiteral("anna"), {});
        // Computers derive from the class user in the directory's schema, so this account would
        // slip into a loosely filtered list.
        ObjektAnlegen(usersDn(), QStringLiteral("computer"), QStringLiteral("CN=PC01"),
                      QStringLiteral("PC01$"));
        // Without the import settings window: the logged-on user's domain.
        QCOMPARE(frmMusteruser::Quellname(), AngemeldeteDomaene());
        Testfenster* f = fenster(QStringLiteral("frmImport"));
        // The field has to be filled before Form builds the picker, because the list is read when
        // the picker is created.
        if (!rechner.isEmpty())
            f->txtRechner->setText(rechner);
        QCOMPARE(frmMusteruser::Quellname(), f->txtRechner->text());
        frmMusteruser& p = Form<frmMusteruser>();
        QStringList liste;
        for (int i = 0; i < p.lstGefunden->count(); ++i)
            liste << p.lstGefunden->item(i)->text();
        if (gefuellt) {
            // The same users the domain's WinNT container holds, computers not.
            QStringList erwartet;
            for (const AdsObjekt& u : AdsBinden(QStringLiteral("WinNT://") + AngemeldeteDomaene())
                                          .Kinder({QStringLiteral("user")}))
                erwartet << u.Name();
            // Sorted without regard to case like the picker's list, since QCOMPARE on lists also
            // compares the order.
            erwartet.sort(Qt::CaseInsensitive);
            QCOMPARE(liste, erwartet);
            QVERIFY(liste.contains(QStringLiteral("anna")));
            QVERIFY(!liste.contains(QStringLiteral("PC01")) && !liste.contains(QStringLiteral("PC01$")));
        } else {
            QVERIFY(liste.isEmpty());
        }
        // The wait window is gone and the pointer is back.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmGeduld")));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void auswahlListeUndWahl_data()
    {
        QTest::addColumn<QString>("fenstername");
        QTest::addColumn<QString>("wahl");
        for (const QString& f : kFenster)
            QTest::newRow(qPrintable(f)) << f << QStringLiteral("lehrer.meier");
        // The first row is a case of its own: index 0 must count as a choice. This account is
        // expected to have no stored hours, so the grid ends at 168.
        QTest::newRow("erster Eintrag") << QStringLiteral("frmImport") << QStringLiteral("Administrator");
    }
    void auswahlListeUndWahl()
    {
        QFETCH(QString, fenstername);
        QFETCH(QString, wahl);
        userAnlegen(QStringLiteral("lehrer.meier"), mitByte(4, 255));
        userAnlegen(QStringLiteral("anna"), {});
        ObjektAnlegen(usersDn(), QStringLiteral("group"), QStringLiteral("CN=Lehrer"),
                      QStringLiteral("Lehrer"));
        Testfenster* f = fenster(fenstername);
        f->raster->AlleSetzen(false);
        f->raster->txtMusteruser->setText(QStringLiteral("Musteruser"));
        Modul.AufrufendesFormular = fenstername;
        frmMusteruser& p = Form<frmMusteruser>();
        p.zeigen();
        QStringList liste;
        for (int i = 0; i < p.lstGefunden->count(); ++i)
            liste << p.lstGefunden->item(i)->text();
        // The users only, sorted by name.
        QVERIFY(liste.contains(QStringLiteral("anna")));
        QVERIFY(liste.contains(QStringLiteral("lehrer.meier")));
        QVERIFY(!liste.contains(QStringLiteral("Lehrer")));
        QStringList sortiert = liste;
        sortiert.sort(Qt::CaseInsensitive);
        QCOMPARE(liste, sortiert);
        QCOMPARE(liste.first(), QStringLiteral("Administrator"));

        // indexOf would give -1 for a missing name; the checks above rule that out for both names
        // used in the table.
        const int zeile = int(liste.indexOf(wahl));
        p.lstGefunden->setCurrentRow(zeile);
        QVERIFY(p.lstGefunden->item(zeile)->isSelected());
        p.cmdFertig->click();
        QCOMPARE(texte().value(0),
                 QStringLiteral("Soll der Musteruser \r\n") + wahl + QStringLiteral(" übernommen werden?"));
        QCOMPARE(m_dom->meldungen.gezeigt[0].titel, QStringLiteral("User übernehmen"));
        QCOMPARE(f->raster->txtMusteruser->text(), wahl);
        QVERIFY(!p.isVisible());
        QVERIFY(FensterRegister::finden(QStringLiteral("frmMusteruser")));
        const bool editor = fenstername == QLatin1String("frmUserEditieren");
        // The editor keeps its grid until it reads the template itself.
        if (editor || wahl == QLatin1String("Administrator"))
            QCOMPARE(erlaubte(*f->raster), editor ? 0 : 168);
        else
            QCOMPARE(erlaubte(*f->raster), 8);
    }

    void auswahlOhneWahlUndAbgelehnt()
    {
        userAnlegen(QStringLiteral("anna"), mitByte(4, 255));
        Testfenster* f = fenster(QStringLiteral("frmImport"));
        Modul.AufrufendesFormular = QStringLiteral("frmImport");
        frmMusteruser& p = Form<frmMusteruser>();
        p.zeigen();
        // Nothing chosen: a message, the picker stays open.
        p.lstGefunden->clearSelection();
        p.cmdFertig->click();
        QCOMPARE(texte(), QStringList(QStringLiteral("Bitte User auswählen!")));
        QVERIFY(p.isVisible());
        // No to the question: hidden, nothing written.
        const auto anna = p.lstGefunden->findItems(QStringLiteral("anna"), Qt::MatchExactly);
        QCOMPARE(anna.size(), 1);
        p.lstGefunden->setCurrentItem(anna.first());
        m_dom->meldungen.antworten = {MB::AntwortNo};
        p.cmdFertig->click();
        QVERIFY(!p.isVisible());
        QCOMPARE(f->raster->txtMusteruser->text(), QStringLiteral("Musteruser"));
        // 168 means anna's hours were not read; taking them would have left 8.
        QCOMPARE(erlaubte(*f->raster), 168);
        // An unknown caller gets nothing.
        Modul.AufrufendesFormular = QStringLiteral("frmAnderes");
        // No refusal is queued this time, so the name and the cells stay as they are because the
        // caller's name fits no known window.
        p.zeigen();
        p.cmdFertig->click();
        QCOMPARE(f->raster->txtMusteruser->text(), QStringLiteral("Musteruser"));
        QCOMPARE(erlaubte(*f->raster), 168);
    }

    void auswahlVersteckenUndEntladen()
    {
        frmMusteruser* p = &Form<frmMusteruser>();
        p->zeigen();
        const int vorher = p->lstGefunden->count();
        QVERIFY(vorher > 0);
        // Zurück hides; a later show offers the list read the first time.
        p->cmdZurueck->click();
        QCOMPARE(p->cmdZurueck->objectName(), QStringLiteral("cmdZurück"));
        QVERIFY(!p->isVisible());
        userAnlegen(QStringLiteral("neu.dazu"), {});
        // Showing by name reaches the same instance, so the list is not read again and the new
        // account is missing from it.
        FensterZeigen(QStringLiteral("frmMusteruser"));
        QCOMPARE(&Form<frmMusteruser>(), p);
        QCOMPARE(p->lstGefunden->count(), vorher);
        // Closing by the frame unloads; the next show reads the users again.
        p->close();
        // Deferred deletes wait for the event loop, so they are delivered by hand here. After that
        // p points to a destroyed window and must not be used; the register and Form are asked
        // instead.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmMusteruser")));
        // One more than before: the account added while the old picker was hidden.
        QCOMPARE(Form<frmMusteruser>().lstGefunden->count(), vorher + 1);
    }
};

QTEST_MAIN(TstAnmeldezeitenraster)
#include "tst_anmeldezeitenraster.moc"
