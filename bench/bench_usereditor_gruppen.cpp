// The user editor's group page: one user added to 200 groups by the page
// save and taken out of them again by the removal run; group changes per
// second, in the embedded domain and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), in an OU of that domain.
//   bench_usereditor_gruppen [groups]
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Answers every question with its first button (OK, Yes).
class ImmerJa : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int stil, const QString&) override
    {
        return (stil & 7) == MB::YesNo ? MB::AntwortYes : MB::AntwortOK;
    }
};

// One user and the groups below the container; the user's ADsPath and the group names.
QString anlegen(AdsObjekt container, int gruppen, const QString& vorsilbe, QStringList& namen)
{
    const QString login = vorsilbe + QStringLiteral("user");
    AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
    u.Put(QStringLiteral("sAMAccountName"), login);
    if (!u.SetInfo())
        return {};
    for (int g = 0; g < gruppen; ++g) {
        const QString name = vorsilbe + QStringLiteral("g%1").arg(g, 4, 10, QChar(u'0'));
        AdsObjekt grp = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        grp.Put(QStringLiteral("sAMAccountName"), name);
        if (!grp.SetInfo())
            return {};
        namen << name;
    }
    return AdsBinden(u.ADsPath()).ADsPath();
}

void messen(const char* domaene, const QString& pfad, const QStringList& namen)
{
    Form<frmMain>().txtContainer->setText(pfad);
    auto* f = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
    if (!f) {
        std::fprintf(stderr, "%s: Editor nicht geladen\n", domaene);
        return;
    }
    f->lstExportGruppen->clear();
    f->lstExportGruppen->addItems(namen);
    QElapsedTimer t;
    t.start();
    f->Save_Gruppen();
    const qint64 hinein = qMax<qint64>(1, t.elapsed());
    t.restart();
    f->cmdGruppenAlleWeg->click();
    const qint64 heraus = qMax<qint64>(1, t.elapsed());
    std::printf("%s: Save_Gruppen, User in %lld Gruppen: %lld ms, %.0f Gruppenänderungen/s\n", domaene,
                static_cast<long long>(namen.size()), static_cast<long long>(hinein), namen.size() * 1000.0 / hinein);
    std::printf("%s: Entfernen aus allen Gruppen: %lld ms, %.0f Gruppenänderungen/s (übrig: %d)\n", domaene,
                static_cast<long long>(heraus), namen.size() * 1000.0 / heraus, f->lstExportGruppen->count());
    FensterRegister::entladen(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int gruppen = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;

    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    AdsProgrammordnerSetzen(ordner.path());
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
    QStringList namen;
    const QString pfad = anlegen(AdsBinden(ou.ADsPath()), gruppen, QString(), namen);
    if (pfad.isEmpty()) {
        std::fprintf(stderr, "Eingebettet: Anlegen gescheitert: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    messen("Eingebettet", pfad, namen);

    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI")) {
        std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
    AdsObjekt sambaOu = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                            .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-ueg-") + kennung);
    if (!sambaOu.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(sambaOu.Fehlertext()));
        return 1;
    }
    Modul.Domaene = AngemeldeteDomaene();
    QStringList sambaNamen;
    const QString sambaPfad =
        anlegen(AdsBinden(sambaOu.ADsPath()), gruppen, QStringLiteral("b") + kennung, sambaNamen);
    if (!sambaPfad.isEmpty())
        messen("Samba-DC", sambaPfad, sambaNamen);
    else
        std::fprintf(stderr, "Samba-DC: Anlegen gescheitert: %s\n", qPrintable(AdsLetzterFehler().text));
    AdsObjekt weg = AdsBinden(sambaOu.ADsPath());
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
