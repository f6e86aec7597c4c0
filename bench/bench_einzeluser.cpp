// Creating users one after the other through the single-user window's create
// button (answers scripted, summary closed at once): in the embedded domain,
// and, when the test script's Samba DC runs (KAV_LDAP_URI set), in an OU of
// that domain. Prints users created per second.
//   bench_einzeluser [users] [ldap-users]
#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "users/frmUser.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"
#include "users/users.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class ImmerJa : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int stil, const QString&) override
    {
        const int art = stil & 0x0F;
        return art == MB::YesNo || art == MB::YesNoCancel ? MB::AntwortYes : MB::AntwortOK;
    }
};

// Runs the create button `anzahl` times; gives the number of accounts found afterwards.
int anlegen(const char* domaene, const QString& container, int anzahl, const QString& vorsilbe)
{
    frmUser& f = Form<frmUser>();
    f.txtContainer->setText(container);
    f.txtVorname->setText(QStringLiteral("Lena"));
    f.txtNachname->setText(QStringLiteral("Krause"));
    f.txtKlasse->setText(QStringLiteral("7b"));
    f.txtPasswort->setText(QStringLiteral("Herbst-2026!x"));
    f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%username%"));
    f.optNoShare->setChecked(true);
    f.txtProfil->clear();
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
    std::printf("%s: %d User über den Anlegen-Knopf in %lld ms angelegt (%d gefunden): %.1f User je Sekunde\n",
                domaene, anzahl, static_cast<long long>(ms), gefunden, anzahl * 1000.0 / double(ms));
    return gefunden;
}

int zahl(int argc, char** argv, int i, int vorgabe)
{
    return argc > i ? QString::fromLocal8Bit(argv[i]).toInt() : vorgabe;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int user = zahl(argc, argv, 1, 500);
    const int ldapUser = zahl(argc, argv, 2, 100);

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
    QDir(ordner.path()).mkpath(QStringLiteral("Logs/Debug"));
    AdsBackendSetzen(nullptr);
    if (!PlattformEinrichten()) {
        std::fprintf(stderr, "Plattform nicht eingerichtet\n");
        return 1;
    }
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    UsersFensterEintragen();
    Modul.Domaene = AngemeldeteDomaene();
    const QString domaene = AdsNamespaceLdap().value(0);
    AdsObjekt ou = AdsBinden(domaene).Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
    ou.SetInfo();
    anlegen("Eingebettet", AdsBinden(ou.ADsPath()).ADsPath(), user, QString());

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        FensterRegister::alleEntladen();
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    FensterRegister::alleEntladen();
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    Modul.Domaene = AngemeldeteDomaene();
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt sambaOu = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-eu-") + kennung);
    if (!sambaOu.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(sambaOu.Fehlertext()));
        return 1;
    }
    anlegen("Samba-DC", AdsBinden(sambaOu.ADsPath()).ADsPath(), ldapUser, QStringLiteral("e") + kennung);
    FensterRegister::alleEntladen();
    AdsObjekt weg = AdsBinden(sambaOu.ADsPath());
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
