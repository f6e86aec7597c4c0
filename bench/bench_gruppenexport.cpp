// The text export of groups with their members: groups exported per second for
// 500 groups of 40 members each in the embedded domain and, when the test
// script's Samba DC runs (KAV_LDAP_URI set), on that domain too.
//   bench_gruppenexport [groups] [members]
#include "benchumgebung.h"

#include "core/state.h"
#include "directory/gruppen.h"
#include "groups/gruppenexport.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kRichtwert = 50; // groups per second: 500 groups within ten seconds

// Creates the users and the groups, each group with every user as a member;
// gives the group names (empty on a failure).
QStringList schuleAnlegen(AdsObjekt container, int gruppen, int mitglieder, const QString& vorsilbe)
{
    QVariantList dns;
    for (int i = 0; i < mitglieder; ++i) {
        const QString login = vorsilbe + QStringLiteral("u%1").arg(i, 3, 10, QChar(u'0'));
        AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return {};
        }
        dns << u.DistinguishedName();
    }
    QStringList namen;
    for (int i = 0; i < gruppen; ++i) {
        const QString name = vorsilbe + QStringLiteral("g%1").arg(i, 4, 10, QChar(u'0'));
        AdsObjekt g = container.Create(QStringLiteral("group"), QStringLiteral("CN=") + name);
        g.Put(QStringLiteral("sAMAccountName"), name);
        g.Put(QStringLiteral("groupType"), qlonglong(-2147483646));
        g.Put(QStringLiteral("member"), dns);
        if (!g.SetInfo()) {
            std::fprintf(stderr, "Gruppe %s: %s\n", qPrintable(name), qPrintable(g.Fehlertext()));
            return {};
        }
        namen << name;
    }
    return namen;
}

void messen(const char* domaene, const QStringList& gruppen, const QString& ordner)
{
    const QString server = AngemeldeteDomaene();
    QElapsedTimer t;
    t.start();
    const Textexport e = GruppenTextexport(ordner + QStringLiteral("/gruppen.txt"), gruppen, server, true);
    const double s = t.elapsed() / 1000.0;
    std::printf("%s: %d Gruppen mit Mitgliedern in %.2f s exportiert (%d Fehler): %.0f Gruppen/s "
                "(Richtwert: mindestens %.0f Gruppen/s)\n",
                domaene, e.gruppen, s, e.fehler, s > 0 ? e.gruppen / s : 0.0, kRichtwert);
    Gemessen(e.gruppen == gruppen.size() && e.fehler == 0,
             QString::fromUtf8(domaene) + QStringLiteral(": %1 von %2 Gruppen exportiert, %3 Fehler")
                                              .arg(e.gruppen)
                                              .arg(gruppen.size())
                                              .arg(e.fehler));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int gruppen = zahl(argc, argv, 1, 500, 5);
    const int mitglieder = zahl(argc, argv, 2, 40, 3);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Gruppen"));
    const QStringList namen = schuleAnlegen(AdsBinden(ou), gruppen, mitglieder, QStringLiteral("e"));
    if (namen.isEmpty())
        return 1;
    messen("Eingebettet", namen, ordner.path());

    if (!SambaGestartet())
        return 0;
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("ge-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    const QStringList sambaNamen =
        schuleAnlegen(AdsBinden(sambaOu), gruppen, mitglieder, QStringLiteral("b") + kennung);
    if (!sambaNamen.isEmpty())
        messen("Samba-DC", sambaNamen, ordner.path());
    SambaOuEntfernen(sambaOu);
    return 0;
}
