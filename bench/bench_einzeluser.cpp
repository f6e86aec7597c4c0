// Creating users one after the other through the single-user window's create
// button (answers scripted, summary closed at once): in the embedded domain
// with the home folder and its hidden share, two profile versions, the
// terminal-server folders, three groups and Office 365; and, when the test
// script's Samba DC runs (KAV_LDAP_URI set), in an OU of that domain with
// the groups, terminal-server values and Office 365 (no file server there,
// so no folders). Prints users created per second.
//   bench_einzeluser [users] [ldap-users]
#include "benchumgebung.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "schritt.h"
#include "users/frmUser.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"
#include "users/users.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class JaAuchMitAbbruch : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int stil, const QString&) override
    {
        const int art = stil & 0x0F;
        return art == MB::YesNo || art == MB::YesNoCancel ? MB::AntwortYes : MB::AntwortOK;
    }
};

// Three groups for every account (the first through the class placeholder).
QStringList gruppenAnlegen(const QString& container, const QString& vorsilbe)
{
    QStringList namen;
    for (const char* n : {"7b", "Schueler", "Mediothek"}) {
        const QString name = vorsilbe + QLatin1String(n);
        AdsObjekt g = AdsBinden(container).Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        if (!g.SetInfo())
            std::fprintf(stderr, "Gruppe %s nicht angelegt: %s\n", qPrintable(name),
                         qPrintable(g.Fehlertext()));
        namen << name;
    }
    namen[0] = vorsilbe + QStringLiteral("%Klasse%");
    return namen;
}

// Runs the create button `anzahl` times; gives the number of accounts found
// afterwards. With `ordner` the home, profile and terminal-server folders and
// the hidden home share are created too.
int anlegen(const char* domaene, const QString& container, int anzahl, const QString& vorsilbe,
            const QStringList& gruppen, bool ordner)
{
    frmUser& f = Form<frmUser>();
    f.txtContainer->setText(container);
    f.txtVorname->setText(QStringLiteral("Lena"));
    f.txtNachname->setText(QStringLiteral("Krause"));
    f.txtKlasse->setText(QStringLiteral("7b"));
    f.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
    f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%username%"));
    f.chkCreateHome->setChecked(ordner);
    f.optHiddenShare->setChecked(true);
    f.optNoUserLimit->setChecked(true);
    f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%username%"));
    (ordner ? f.optProfil_anlegen : f.optGemeinsamesProfil)->setChecked(true);
    for (QCheckBox* c : {f.chkXP, f.chkV4, f.chkV5})
        c->setChecked(false);
    f.chkV2->setChecked(true);
    f.chkV6->setChecked(true);
    f.lstZugriffGruppen->clear();
    f.lstZugriffGruppen->addItem(QStringLiteral("Administratoren\\Full"));
    f.txtTSHomePfad->setText(QStringLiteral("\\\\DC01\\TS\\Homes\\%OU%\\%Username%"));
    f.txtTSProfilPfad->setText(QStringLiteral("\\\\DC01\\TS\\Profile\\%OU%\\%Username%"));
    f.chkTSHomeAnlegen->setChecked(ordner);
    f.chkTSProfilanlegen->setChecked(ordner);
    f.lstExportGruppen->clear();
    f.lstExportGruppen->addItems(gruppen);
    f.chkOffice365_aktivieren->setChecked(true);
    f.txtMailaddress->setText(QStringLiteral("%Vorname%.%Nachname%.%Loginname%@gymnasium-am-see.de"));
    f.txtMailNickname->setText(QStringLiteral("%Loginname%"));
    f.txtTargetaddress->setText(QStringLiteral("SMTP:%Loginname%@gymamsee.mail.onmicrosoft.com"));
    f.txtProxyaddress->setText(QStringLiteral("SMTP:%Loginname%@gymnasium-am-see.de"));
    f.txtUPN->setText(QStringLiteral("%Loginname%@gymnasium-am-see.de"));
    f.chkDiskquota->setChecked(false);
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [] {
        auto* z = qobject_cast<frmZusammenfassungEinstellungenEinzeluser*>(
            FensterRegister::finden(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser")));
        if (z && z->isVisible())
            z->cmdWeiter->click();
    });
    t.start();
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < anzahl; ++i) {
        f.txtLoginname->setText(vorsilbe + QStringLiteral("u%1").arg(i, 5, 10, QChar(u'0')));
        f.cmdAnlegen->click();
    }
    const qint64 ms = qMax<qint64>(1, uhr.elapsed());
    t.stop();
    int gefunden = 0;
    AdsObjekt c = AdsBinden(container);
    for (const AdsObjekt& k : c.Kinder({QStringLiteral("user")}))
        gefunden += k.Name().startsWith(QStringLiteral("CN=") + vorsilbe + QLatin1Char('u')) ? 1 : 0;
    std::printf(
        "%s: %d User über den Anlegen-Knopf in %lld ms angelegt (%d gefunden, %s): %.1f User je Sekunde\n",
        domaene, anzahl, static_cast<long long>(ms), gefunden,
        ordner ? "mit Home, Freigabe, 2 Profilen, TS-Ordnern, 3 Gruppen, Office 365"
               : "ohne Ordner, mit 3 Gruppen, TS-Werten, Office 365",
        anzahl * 1000.0 / double(ms));
    return gefunden;
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int user = zahl(argc, argv, 1, 500, 5);
    const int ldapUser = zahl(argc, argv, 2, 100, 5);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path(), true))
        return 1;
    JaAuchMitAbbruch ja;
    MeldungsAnzeigeSetzen(&ja);
    UsersFensterEintragen();
    const QString ou = SchuelerOuAnlegen();
    // The shares of the base paths on the domain controller's drive D.
    Dateiserver& ds = DateiserverAktiv();
    for (const char* n : {"Homes", "Profile", "TS"}) {
        const QString lokal = QStringLiteral("D:\\") + QLatin1String(n);
        SCHRITT(ds.ordnerErstellen(lokal, QStringLiteral("DC01")));
        SCHRITT(ds.freigabeAnlegen(QStringLiteral("DC01"), Freigabe{QLatin1String(n), lokal, {}, -1, 0}));
    }
    const QString eingebettet = AdsBinden(ou).ADsPath();
    anlegen("Eingebettet", eingebettet, user, QString(), gruppenAnlegen(eingebettet, QStringLiteral("b")),
            true);

    if (!SambaGestartet()) {
        FensterRegister::alleEntladen();
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    FensterRegister::alleEntladen();
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("eu-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    Modul.Domaene = AngemeldeteDomaene();
    const QString samba = AdsBinden(sambaOu).ADsPath();
    anlegen("Samba-DC", samba, ldapUser, QStringLiteral("e") + kennung,
            gruppenAnlegen(samba, QStringLiteral("g") + kennung), false);
    FensterRegister::alleEntladen();
    SambaOuEntfernen(sambaOu);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
