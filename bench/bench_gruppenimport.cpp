// The run of the group import: 500 groups with 30 members each created in the
// embedded domain and, when the test script's Samba DC runs (KAV_LDAP_URI
// set), on that domain too; prints groups created and members added per second.
//   bench_gruppenimport [groups] [members]
#include "benchumgebung.h"

#include "core/state.h"
#include "directory/gruppen.h"
#include "groups/gruppenimport.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The two goals agree at the default 30 members: 10 groups/s times 30 is 300 members/s, so 500
// groups have 50 seconds.
constexpr double kRichtwertGruppen = 10;     // groups per second with their members
constexpr double kRichtwertMitglieder = 300; // members added per second

// The users the groups take their members from; false on a failure.
bool userAnlegen(AdsObjekt container, const QStringList& logins)
{
    // Stops at the first user that can't be written. Users written before it stay in the
    // container.
    for (const QString& login : logins) {
        AdsObjekt u = container.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return false;
        }
    }
    return true;
}

// Times the group imports alone: the container and the users in `logins` must exist before the
// call. `logins` must not be empty, since its size is the divisor that picks the members.
void messen(const char* domaene, AdsObjekt container, int gruppen, int mitglieder, const QStringList& logins,
            const QString& vorsilbe)
{
    int angelegt = 0, fehler = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < gruppen; ++i) {
        // Each group takes a run of consecutive logins, starting 7 further on than the group
        // before and wrapping at the end of the pool. With 300 logins and 30 members, group 1 gets
        // 7 to 36, and group 42 starts at 294 and gets 294 to 299, then 0 to 23. Within a group no
        // login repeats as long as the pool has at least `mitglieder` entries.
        QStringList teile;
        for (int k = 0; k < mitglieder; ++k)
            teile << logins.at((i * 7 + k) % logins.size());
        const QString liste = teile.join(u',');
        const GruppenimportErgebnis e =
            GruppeImportieren(container, vorsilbe + QStringLiteral("g%1").arg(i, 4, 10, QChar(u'0')),
                              QStringLiteral("2"), &liste);
        // Every failure is counted, but only the first three print their message.
        if (e.ok)
            ++angelegt;
        else if (++fehler <= 3)
            std::fprintf(stderr, "%s: %s\n", domaene, qPrintable(e.meldung));
    }
    const double s = t.elapsed() / 1000.0;
    // Only groups reported as ok count towards the rate; the guard avoids dividing by zero when
    // the run takes less than a millisecond.
    const double proSekunde = s > 0 ? angelegt / s : 0.0;
    // Members per second is derived, not counted: the group rate times the members asked for per
    // group.
    std::printf("%s: %d Gruppen mit je %d Mitgliedern in %.2f s angelegt (%d Fehler): %.1f Gruppen/s "
                "(Richtwert: mindestens %.0f Gruppen/s), %.0f Mitglieder/s (Richtwert: mindestens %.0f "
                "Mitglieder/s)\n",
                domaene, angelegt, mitglieder, s, fehler, proSekunde, kRichtwertGruppen,
                proSekunde * mitglieder, kRichtwertMitglieder);
    Gemessen(
        angelegt == gruppen && fehler == 0,
        QString::fromUtf8(domaene) +
            QStringLiteral(": %1 von %2 Gruppen angelegt, %3 Fehler").arg(angelegt).arg(gruppen).arg(fehler));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int gruppen = zahl(argc, argv, 1, 500, 5);
    const int mitglieder = zahl(argc, argv, 2, 30, 3);
    // At least as many users as members per group, so that no group lists a login twice: 30
    // members give a pool of 300, 400 members a pool of 400.
    const int pool = qMax(mitglieder, 300);

    QTemporaryDir ordner;
    ProgrammordnerSetzen(ordner.path());
    QDir().mkpath(ordner.filePath(QStringLiteral("Logs/Debug")));
    const QString domaene = DomaeneErreichbar();
    if (domaene.isEmpty())
        return 1;
    Modul.Domaene = AngemeldeteDomaene();
    const QString ou = OuAnlegen(domaene, QStringLiteral("OU=Gruppen"));
    QStringList logins;
    for (int i = 0; i < pool; ++i)
        logins << QStringLiteral("eu%1").arg(i, 4, 10, QChar(u'0'));
    AdsObjekt eingebettet = AdsBinden(ou);
    if (!userAnlegen(eingebettet, logins))
        return 1;
    messen("Eingebettet", eingebettet, gruppen, mitglieder, logins, QStringLiteral("e"));

    if (!SambaGestartet())
        return 0;
    // An OU of its own, removed with all it holds at the end.
    const QString kennung = Kennung();
    const QString sambaOu = SambaOuAnlegen(QStringLiteral("gi-") + kennung);
    if (sambaOu.isEmpty())
        return 1;
    // Set again because the domain in use is now the Samba one; the value from the embedded part
    // would be stale.
    Modul.Domaene = AngemeldeteDomaene();
    // `kennung` is part of the logins as well as the OU name, since a sAMAccountName must be
    // unique in the whole domain, not just in its OU.
    QStringList sambaLogins;
    for (int i = 0; i < pool; ++i)
        sambaLogins << QStringLiteral("b%1u%2").arg(kennung).arg(i, 4, 10, QChar(u'0'));
    AdsObjekt samba = AdsBinden(sambaOu);
    // A failure here skips the measurement but does not return, so the OU is still removed below.
    if (userAnlegen(samba, sambaLogins))
        messen("Samba-DC", samba, gruppen, mitglieder, sambaLogins, QStringLiteral("b") + kennung);
    SambaOuEntfernen(sambaOu);
    return 0;
}
