// The directory layer on a Samba AD domain controller against the same LDAP
// operations sent in one batch by ldapmodify, and against the bare libldap
// layer: users created (add, password, enable) and read back per second, and
// the layer's overhead as a ratio.
//
// Needs the connection data of scripts/services/samba.sh in the environment
// (source /tmp/kav-dienste/samba.env). Usage: bench_ldap [number of users]
// ldapmodify's time includes its start, TLS handshake and bind (once per round).
#include "benchumgebung.h"

#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapverbindung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Shared by all output of the run; each line ends in Qt::endl, which flushes, so progress shows
// during the long rounds.
QTextStream aus(stdout);

// All three ways set this same password, so the server has the same work to do for each.
const QString kKennwort = QStringLiteral("Bench-Kennwort-42");

// Prints one result line with the label padded to 46 characters. For 200 users in 4000 ms it shows
// 4.00 s and 50.0 /s; a time of zero gives a rate of 0.0 instead of a division by zero.
void zeile(const QString& was, int anzahl, qint64 ms)
{
    const double s = ms / 1000.0;
    aus << QStringLiteral("%1 %2 in %3 s = %4 /s")
               .arg(was, -46)
               .arg(anzahl)
               .arg(s, 0, 'f', 2)
               .arg(s > 0 ? anzahl / s : 0.0, 0, 'f', 1)
        << Qt::endl;
}

// The layer: Create, Put, SetInfo (add), SetPassword, AccountDisabled, SetInfo.
qint64 mitSchicht(const QString& ouDn, const QString& praefix, int anzahl, int* fehler)
{
    QElapsedTimer t;
    t.start();
    AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + ouDn);
    // Without the OU no user can be made, so the whole share of this round counts as failed.
    if (!ou.gueltig()) {
        aus << "Bindung an die OU fehlgeschlagen: " << ou.Fehlertext() << Qt::endl;
        *fehler = anzahl;
        return t.elapsed();
    }
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("%1%2").arg(praefix).arg(i);
        // Create and the Puts only prepare the user; the first SetInfo sends them as one add. The
        // password needs an account that already exists, so it comes after that.
        AdsObjekt u = ou.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("givenName"), QStringLiteral("Vorname"));
        u.Put(QStringLiteral("sn"), QStringLiteral("Nachname %1").arg(i));
        bool ok = u.SetInfo();
        // Each step runs only if the one before it succeeded, so a user counts as one failure at
        // most. The password comes before enabling because a domain controller may refuse to
        // enable an account without a valid one.
        ok = ok && u.SetPassword(kKennwort);
        ok = ok && u.setAccountDisabled(false);
        ok = ok && u.SetInfo();
        if (!ok) {
            // The counter belongs to the caller and runs on through the rounds, so only the first
            // failure of this way is printed.
            if (*fehler == 0)
                aus << "Fehler: " << u.Fehlertext() << Qt::endl;
            ++*fehler;
        }
    }
    return t.elapsed();
}

// The bare libldap layer: the same three operations per user.
qint64 mitLdap(LdapVerbindung& v, const QString& ouDn, const QString& praefix, int anzahl, int* fehler)
{
    // The caller has already connected, so the connection setup is not in this time, whereas the
    // time of mitLdapmodify includes it.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < anzahl; ++i) {
        const QString login = QStringLiteral("%1%2").arg(praefix).arg(i);
        const QString dn = QStringLiteral("CN=%1,%2").arg(login, ouDn);
        bool ok = v.hinzufuegen(
            dn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {login.toUtf8()}},
                 {LdapAenderung::Hinzufuegen, QStringLiteral("givenName"), {"Vorname"}},
                 {LdapAenderung::Hinzufuegen,
                  QStringLiteral("sn"),
                  {QStringLiteral("Nachname %1").arg(i).toUtf8()}}});
        // The directory accepts a password only in its own encoding; mitLdapmodify sends the bytes
        // of the same helper.
        ok = ok && v.aendern(dn, {{LdapAenderung::Ersetzen,
                                   QStringLiteral("unicodePwd"),
                                   {LdapVerbindung::unicodePwd(kKennwort)}}});
        // 512 is the flag of a normal account without the disabled bit (2), so writing it enables
        // the account. This replaces the whole value, not one bit.
        ok = ok && v.aendern(dn, {{LdapAenderung::Ersetzen, QStringLiteral("userAccountControl"), {"512"}}});
        if (!ok) {
            if (*fehler == 0)
                aus << "Fehler: " << v.fehler().text << Qt::endl;
            ++*fehler;
        }
    }
    return t.elapsed();
}

// ldapmodify with one LDIF file holding the same operations; the time includes
// starting the program, TLS and the bind (once).
qint64 mitLdapmodify(const LdapEinstellung& e, const QString& ouDn, const QString& praefix, int anzahl,
                     int* fehler)
{
    QByteArray f;
    // Encoded once, since every user gets the same password. The bytes are binary, so LDIF needs
    // them in base64, marked by the double colon after the attribute name.
    const QByteArray pw = LdapVerbindung::unicodePwd(kKennwort).toBase64();
    for (int i = 0; i < anzahl; ++i) {
        const QByteArray login = QStringLiteral("%1%2").arg(praefix).arg(i).toUtf8();
        const QByteArray dn = "CN=" + login + "," + ouDn.toUtf8();
        // A blank line ends each record and a lone "-" ends each modification. The records of a
        // user stand in the order add, password, enable, because ldapmodify works through them in
        // sequence.
        f.append("dn: " + dn + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login +
                 "\ngivenName: Vorname\nsn: Nachname " + QByteArray::number(i) + "\n\n");
        f.append("dn: " + dn + "\nchangetype: modify\nreplace: unicodePwd\nunicodePwd:: " + pw + "\n-\n\n");
        f.append("dn: " + dn +
                 "\nchangetype: modify\nreplace: userAccountControl\nuserAccountControl: 512\n-\n\n");
    }
    QString meldung;
    const qint64 ms = LdapmodifyStapel(e, f, &meldung);
    // The batch reports one message and no count per user, so the round as a whole is put down as
    // failed.
    if (!meldung.isEmpty()) {
        *fehler = anzahl;
        aus << "ldapmodify: " << meldung << Qt::endl;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = qMax(1, zahl(argc, argv, 1, 200, 5));
    const LdapEinstellung e = SambaEinstellungAusUmgebung();
    const QString kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
    // Exit code 2 means there was no server to measure; 1 is kept for a run that failed.
    if (e.server.isEmpty() || kennwort.isEmpty()) {
        std::fprintf(stderr,
                     "Kein Domänencontroller: source /tmp/kav-dienste/samba.env (scripts/services/samba.sh "
                     "start)\n");
        return 2;
    }
    // This connection makes the OUs, does the bare read at the end and removes everything; the
    // timed libldap rounds open their own.
    LdapVerbindung v;
    if (!v.verbinden(e, kennwort)) {
        std::fprintf(stderr, "%s\n", qPrintable(v.fehler().text));
        return 1;
    }
    // The process number in the name keeps runs apart. If the OU cannot be added, the run ends
    // before any user is made.
    const QString ouDn =
        QStringLiteral("OU=bench-%1,%2").arg(QCoreApplication::applicationPid()).arg(v.einstellung().basis);
    // Adds a child OU and returns its DN. Its parent ouDn must exist, so the calls come only after
    // the add below.
    const auto ou = [&](const QString& name) {
        const QString dn = QStringLiteral("OU=%1,%2").arg(name, ouDn);
        v.hinzufuegen(dn,
                      {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"organizationalUnit"}}});
        return dn;
    };
    if (!v.hinzufuegen(
            ouDn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"organizationalUnit"}}})) {
        std::fprintf(stderr, "%s\n", qPrintable(v.fehler().text));
        return 1;
    }
    const QString ouSchicht = ou(QStringLiteral("schicht"));
    const QString ouLdap = ou(QStringLiteral("ldap"));
    const QString ouBatch = ou(QStringLiteral("batch"));

    aus << "Server " << e.uri() << ", " << anzahl
        << " Benutzer je Lauf (anlegen, Kennwort setzen, aktivieren)" << Qt::endl;
    // Account names must be unique in the whole domain, not just in their OU, so each prefix holds
    // the way, this number and the round. The remainder keeps it to five digits, as such names are
    // limited in length: process 1234567 gives 34567.
    const QString kennung = QString::number(QCoreApplication::applicationPid() % 100000);

    // The server slows down as its database grows: the three ways take turns
    // in rounds, each round in another order, so none is favoured.
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, kennwort));
    int fBatch = 0, fLdap = 0, fSchicht = 0;
    qint64 msBatch = 0, msLdap = 0, msSchicht = 0;
    const int runden = 6;
    for (int r = 0; r < runden; ++r) {
        // The first rounds take the remainder. 200 users in 6 rounds make two rounds of 34 and
        // four of 33; with fewer than six users the last rounds are empty.
        const int n = anzahl / runden + (r < anzahl % runden ? 1 : 0);
        for (int k = 0; k < 3; ++k) {
            // Round 0 runs batch, libldap, layer; round 1 libldap, layer, batch; round 2 layer,
            // batch, libldap. Over six rounds each way stands twice in each place, so the number
            // of rounds should stay a multiple of three.
            switch ((r + k) % 3) {
            case 0:
                msBatch +=
                    mitLdapmodify(e, ouBatch, QStringLiteral("bb%1r%2x").arg(kennung).arg(r), n, &fBatch);
                break;
            case 1: {
                // A connection of its own per round, as ldapmodify has.
                LdapVerbindung eigene;
                if (!eigene.verbinden(e, kennwort)) {
                    // No time is added for these users, only failures. The break leaves the
                    // switch, so the other ways still get their turn.
                    fLdap += n;
                    break;
                }
                msLdap += mitLdap(eigene, ouLdap, QStringLiteral("bl%1r%2x").arg(kennung).arg(r), n, &fLdap);
                break;
            }
            case 2:
                msSchicht +=
                    mitSchicht(ouSchicht, QStringLiteral("bs%1r%2x").arg(kennung).arg(r), n, &fSchicht);
                break;
            }
        }
    }

    zeile(QStringLiteral("ldapmodify, ein Stapel (Referenz):"), anzahl, msBatch);
    zeile(QStringLiteral("libldap-Schicht (LdapVerbindung):"), anzahl, msLdap);
    zeile(QStringLiteral("Verzeichnisschicht (AdsObjekt über AdsLdap):"), anzahl, msSchicht);
    if (fBatch || fLdap || fSchicht)
        aus << "Fehlgeschlagen: ldapmodify " << fBatch << ", libldap " << fLdap << ", Schicht " << fSchicht
            << Qt::endl;
    // Guards the division. A ratio above 1 means slower than the batch: 3000 ms against 2000 ms
    // prints 1.50.
    if (msBatch > 0) {
        aus << QStringLiteral("Verhältnis Schicht / ldapmodify: %1")
                   .arg(double(msSchicht) / msBatch, 0, 'f', 2)
            << Qt::endl;
        aus << QStringLiteral("Verhältnis libldap / ldapmodify: %1").arg(double(msLdap) / msBatch, 0, 'f', 2)
            << Qt::endl;
    }

    // Reading back: one subtree search over all users of the run.
    QElapsedTimer t;
    t.start();
    // The search starts at the OU of the run and so finds the users of all three ways, 600 for the
    // default 200 if none failed. The text holds base, filter, attributes and scope, separated by
    // semicolons.
    const AdsErgebnis r = AdsSuchen(QStringLiteral("<LDAP://%1>;(&(objectCategory=person)(objectClass=user));"
                                                   "sAMAccountName,ADsPath,userAccountControl;subtree")
                                        .arg(ouDn));
    const qint64 msLesenSchicht = t.elapsed();
    t.restart();
    QList<LdapEintrag> treffer;
    // Same base and filter as above. ADsPath is missing because it is a path made by the layer,
    // not an attribute stored on the server.
    v.suchen(ouDn, LdapBereich::Teilbaum, QStringLiteral("(&(objectCategory=person)(objectClass=user))"),
             {QStringLiteral("sAMAccountName"), QStringLiteral("userAccountControl")}, &treffer);
    const qint64 msLesenLdap = t.elapsed();
    zeile(QStringLiteral("Suche über die Schicht (AdsSuchen), Treffer:"), int(r.datensaetze.size()),
          msLesenSchicht);
    zeile(QStringLiteral("Suche über libldap, Treffer:"), int(treffer.size()), msLesenLdap);

    // The OU still holds its child OUs and users, and a plain LDAP delete works only on an entry
    // without children.
    v.loeschen(ouDn, true);
    // Only failed users decide the exit code; the measured speed does not.
    return (fBatch || fLdap || fSchicht) ? 1 : 0;
}
