// Home folders on the Samba domain controller's file service over SMB: each
// one created with the fixed rights pattern (Administrator full and
// protected, SYSTEM full, Administrators full, the pupil change) and a hidden
// share with the pupil's share right; folders per second. The accounts are
// made beforehand in an own OU (not timed); everything is removed again.
//
// Needs the connection data of scripts/services/samba.sh in the environment
// (source /tmp/kav-dienste/samba.env). Usage: bench_smb [number of folders]
#include "benchumgebung.h"

#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapverbindung.h"
#include "schritt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>

namespace {

// Creates a batch of accounts over LDAP in an OU of their own, registers a trustee checker that
// resolves their logins to SIDs, then times a loop that builds one home folder, its rights, a
// hidden share and the share right for each login. One random suffix names the OU, the logins and
// the base folder, so they belong together. The accounts and the checker come before the timer,
// because the loop names trustees by login. Shares, folders, OU and checker are then taken away in
// that order.
QTextStream aus(stdout);

// Callers that omit the last two arguments get Setzen and Unveraendert. rekursiv is switched on
// for every request, the ones for share rights included.
RechteAuftrag auftrag(const QString& trustee, Recht recht, RechteAktion aktion = RechteAktion::Setzen,
                      Schutz schutz = Schutz::Unveraendert)
{
    RechteAuftrag a;
    a.aktion = aktion;
    a.trustee = trustee;
    a.recht = recht;
    a.schutz = schutz;
    a.rekursiv = true;
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = zahl(argc, argv, 1, 1000, 10);
    // An empty variable counts as missing. Exit code 2 tells this case apart from 1, which stands
    // for a failed run.
    if (qEnvironmentVariableIsEmpty("KAV_LDAP_URI") || qEnvironmentVariableIsEmpty("KAV_LDAP_PASSWORD")) {
        aus << "Kein Samba-DC: scripts/services/samba.sh start; source /tmp/kav-dienste/samba.env"
            << Qt::endl;
        return 2;
    }
    const QString server =
        qEnvironmentVariable("KAV_SMB_SERVER", QUrl(qEnvironmentVariable("KAV_LDAP_URI")).host());
    const QString domaene = qEnvironmentVariable("KAV_LDAP_DOMAIN");
    const QString kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");

    LdapEinstellung e = SambaEinstellungAusUmgebung();
    LdapVerbindung v;
    if (!v.verbinden(e, kennwort)) {
        aus << "LDAP: " << v.fehler().text << Qt::endl;
        return 1;
    }
    // Base 36 turns a number below 1,000,000 into at most four lower-case characters (999999
    // becomes lflr), so logins such as kblflr999 stay well within the 20 characters of a
    // sAMAccountName.
    const QString kennung = QString::number(QRandomGenerator::global()->bounded(1000000), 36);
    const QString ou = QStringLiteral("OU=kb-smb-%1,%2").arg(kennung, e.basis);
    if (!v.hinzufuegen(
            ou, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"organizationalUnit"}}})) {
        aus << "OU: " << v.fehler().text << Qt::endl;
        return 1;
    }
    LdapEintrag wurzel;
    v.lesen(e.basis, {QStringLiteral("objectSid")}, &wurzel);
    const QString domaenenSid = AdsSidText(wurzel.werte(QStringLiteral("objectSid")).value(0));

    aus << "Lege " << anzahl << " Konten an (nicht gemessen) …" << Qt::endl;
    QHash<QString, QString> sids; // login (lower case) → SID
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("kb%1%2").arg(kennung).arg(i);
        const QString dn = QStringLiteral("CN=%1,%2").arg(login, ou);
        LdapEintrag k;
        // The SID is assigned by the server on creation, so the new entry has to be read back. If
        // either step fails, the OU goes with the accounts made so far.
        if (!v.hinzufuegen(
                dn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}},
                     {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {login.toUtf8()}}}) ||
            !v.lesen(dn, {QStringLiteral("objectSid")}, &k)) {
            aus << "Konto: " << v.fehler().text << Qt::endl;
            v.loeschen(ou, true);
            return 1;
        }
        // The login can serve as key unchanged: prefix, base-36 suffix and index hold no capitals,
        // which matches the lower-casing in the hook below.
        sids.insert(login, AdsSidText(k.werte(QStringLiteral("objectSid")).value(0)));
        logins << login;
    }
    auto pruefer = std::make_shared<StandardTrusteePruefer>(domaene, domaenenSid);
    // The lambda holds its own copies of the table and the domain name. A name may come with or
    // without a domain: DOM\KB1A7 and kb1a7 both look up kb1a7. Names outside the table, such as
    // Administrator, yield nullopt.
    pruefer->hookSetzen([sids, domaene](const QString& t) -> std::optional<TrusteeInfo> {
        const QString name = t.section(u'\\', -1).toLower();
        if (const auto it = sids.constFind(name); it != sids.constEnd())
            return TrusteeInfo{*it, domaene + u'\\' + name};
        return std::nullopt;
    });
    TrusteePrueferSetzen(pruefer);

    SmbDateiserver fs(SmbZugang::ausAnmeldename(e.bindName, kennwort, domaene));
    fs.serverpruefungSetzen(SmbDateiserver::nurServer({server}));
    const QString basis = QStringLiteral("D:\\kb-smb-") + kennung;
    // Creating the base folder doubles as a test for the D$ share, so a server without it ends the
    // run before anything is timed.
    if (!fs.ordnerErstellen(basis, server).ok()) {
        aus << "Der Server hat keine Freigabe D$ (samba.sh start erneut ausführen)" << Qt::endl;
        v.loeschen(ou, true);
        return 1;
    }
    int fehler = 0;
    QElapsedTimer t;
    t.start();
    // Once a step fails, ok stays false and && skips the rest of that home, so each home adds at
    // most one to fehler.
    for (const QString& login : std::as_const(logins)) {
        const QString home = basis + u'\\' + login;
        bool ok = fs.ordnerErstellen(home, server).ok();
        // This request comes first and is the only one on the folder that changes the protection;
        // the three after it leave it as set here.
        ok = ok && fs.rechteSetzen(home,
                                   auftrag(QStringLiteral("Administrator"), Recht::Vollzugriff,
                                           RechteAktion::Hinzufuegen, Schutz::GeschuetztOhneKopie),
                                   server)
                       .ok();
        ok = ok && fs.rechteSetzen(home, auftrag(Sid::System, Recht::Vollzugriff), server).ok();
        ok = ok && fs.rechteSetzen(home, auftrag(Sid::Administratoren, Recht::Vollzugriff), server).ok();
        ok = ok && fs.rechteSetzen(home, auftrag(login, Recht::Aendern), server).ok();
        // The trailing $ hides the share from browsing. Success is a return value of 0 here, not
        // ok() as in the neighbouring calls.
        ok = ok &&
             fs.freigabeAnlegen(server, Freigabe{login + u'$', home, QStringLiteral("Home"), -1, 0}) == 0;
        ok = ok && fs.freigaberechteSetzen(server, login + u'$',
                                           auftrag(login, Recht::Vollzugriff, RechteAktion::Hinzufuegen,
                                                   Schutz::GeschuetztOhneKopie))
                       .ok();
        if (!ok)
            ++fehler;
    }
    const qint64 ms = t.elapsed();
    // 1000 homes in 8000 ms print as 8.00 s and 125.0 /s. Failed homes count in the rate too, so
    // read it together with the error count.
    const double s = ms / 1000.0;
    aus << QStringLiteral("Heimordner mit Rechten und versteckter Freigabe: %1 in %2 s = %3 /s (Fehler: %4)")
               .arg(anzahl)
               .arg(s, 0, 'f', 2)
               .arg(s > 0 ? anzahl / s : 0.0, 0, 'f', 1)
               .arg(fehler)
        << Qt::endl;

    for (const QString& login : std::as_const(logins))
        SCHRITT(fs.freigabeLoeschen(server, login + u'$'));
    SCHRITT(fs.ordnerLoeschen(basis, server, true));
    v.loeschen(ou, true);
    TrusteePrueferSetzen(nullptr);
    return fehler ? 1 : 0;
}
