// The user editor's group page: one user added to 200 groups by the page
// save and taken out of them again by the removal run; group changes per
// second, in the embedded domain and, when the test script's Samba DC runs
// (KAV_LDAP_URI set), in an OU of that domain.
//   bench_usereditor_gruppen [groups]
#include "benchumgebung.h"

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
                static_cast<long long>(namen.size()), static_cast<long long>(hinein),
                namen.size() * 1000.0 / hinein);
    std::printf("%s: Entfernen aus allen Gruppen: %lld ms, %.0f Gruppenänderungen/s (übrig: %d)\n", domaene,
                static_cast<long long>(heraus), namen.size() * 1000.0 / heraus, f->lstExportGruppen->count());
    FensterRegister::entladen(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    OhneBildschirm();
    QApplication app(argc, argv);
    const int gruppen = zahl(argc, argv, 1, 200, 5);

    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    UsersFensterEintragen();
    const QString ou = SchuelerOuAnlegen();
    QStringList namen;
    const QString pfad = anlegen(AdsBinden(ou), gruppen, QString(), namen);
    if (pfad.isEmpty()) {
        std::fprintf(stderr, "Eingebettet: Anlegen gescheitert: %s\n", qPrintable(AdsLetzterFehler().text));
        return 1;
    }
    messen("Eingebettet", pfad, namen);

    if (!SambaGestartet()) {
        MeldungsAnzeigeSetzen(nullptr);
        return 0;
    }
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("ueg-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    Modul.Domaene = AngemeldeteDomaene();
    QStringList sambaNamen;
    const QString sambaPfad = anlegen(AdsBinden(sambaOu), gruppen, QStringLiteral("b") + kennung, sambaNamen);
    if (!sambaPfad.isEmpty())
        messen("Samba-DC", sambaPfad, sambaNamen);
    else
        std::fprintf(stderr, "Samba-DC: Anlegen gescheitert: %s\n", qPrintable(AdsLetzterFehler().text));
    SambaOuEntfernen(sambaOu);
    MeldungsAnzeigeSetzen(nullptr);
    return 0;
}
