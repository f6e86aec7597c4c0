// The libldap layer against the Samba domain controller of the test script:
// TLS checks, bind failures with their causes, the write operations, paged
// searches and a connection cut in the middle of a run.
#include "hlp_samba.h"
#include "hlp_tls.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/ldapverbindung.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Drives LdapVerbindung from the outside: a test fills an LdapEinstellung, calls verbinden and
// then judges the return value together with fehler(), which holds the LDAP code, the server's own
// code and the text for the user. Qt Test runs a function once for each row of its _data partner,
// and QFETCH picks up the columns by name, so names and types must agree on both sides. The first
// tests get by with pure functions, dead ports and local helper servers. The later ones need the
// Samba controller, and those that write do so below a TestOu of their own, over the connection it
// supplies.
class TstLdapVerbindung : public QObject {
    Q_OBJECT

private slots:
    void serverCodeAusDiagnose_data();
    void serverCodeAusDiagnose();
    void maskieren();
    void ohneServerKlareFehler_data();
    void ohneServerKlareFehler();
    void adresseZerlegen_data();
    void adresseZerlegen();
    void adresslisteOhneKlartext_data();
    void adresslisteOhneKlartext();
    void alteTlsVersionen_data();
    void alteTlsVersionen();

    // From here on each test function asks SambaVerfuegbar first and goes to DIENST_FEHLT without
    // the controller.
    void anmeldungAbgelehnt_data();
    void anmeldungAbgelehnt();
    void kontoSperrenMelden_data();
    void kontoSperrenMelden();
    void schreibenUndSuchen();
    void fehlerDerOperationen();
    void verbindungBrichtAb();
    void kerberos();
    void abgelaufenesZertifikat();
};

// The code sits in one of two places. Bind errors carry it in hex after "data", so "data 52e"
// gives 0x52e and the leading 80090308 must not be taken for it. Other errors carry it in the
// leading number, so "0000052D:" gives 0x52d. A text with neither, or an empty one, gives 0.
void TstLdapVerbindung::serverCodeAusDiagnose_data()
{
    QTest::addColumn<QString>("diagnose");
    QTest::addColumn<quint32>("code");
    QTest::newRow("bind")
        << "80090308: LdapErr: DSID-0C09041C, comment: AcceptSecurityContext error, data 52e, v4563"
        << quint32(0x52e);
    QTest::newRow("deaktiviert") << "80090308: LdapErr: DSID-0C0903A9, comment: AcceptSecurityContext error, "
                                    "data 533, v1db1"
                                 << quint32(0x533);
    QTest::newRow("kennwort") << "0000052D: Constraint violation - check_password_restrictions: too short"
                              << quint32(0x52d);
    QTest::newRow("ohne") << "Can't contact LDAP server" << quint32(0);
    QTest::newRow("leer") << "" << quint32(0);
}

void TstLdapVerbindung::serverCodeAusDiagnose()
{
    QFETCH(QString, diagnose);
    QFETCH(quint32, code);
    QCOMPARE(LdapServerCode(diagnose), code);
}

void TstLdapVerbindung::maskieren()
{
    // The characters with a meaning in a filter become a backslash and their two hex digits, the
    // backslash itself included (5c); the umlaut passes through unchanged.
    QCOMPARE(AdsFilterEscapen(QStringLiteral("a*(b)\\ä")), QStringLiteral("a\\2a\\28b\\29\\5cä"));
    // The expected value is the password in double quotes as UTF-16 with the low byte first: four
    // characters, eight bytes. The length has to be given because the literal contains zero bytes;
    // without it QByteArray would stop after the first quote.
    QCOMPARE(LdapVerbindung::unicodePwd(QStringLiteral("Aä")), QByteArray("\"\0A\0\xe4\0\"\0", 8));
}

// Failures before any server answers: each text names the server and the cause.
void TstLdapVerbindung::ohneServerKlareFehler_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("bindName");
    QTest::addColumn<QString>("kennwort");
    QTest::addColumn<QString>("caDatei");
    QTest::addColumn<bool>("startTls");
    QTest::addColumn<QString>("ursache");
    // Port 1 on the loopback address stands for a server that is off; the row counts on nothing
    // listening there.
    QTest::newRow("server aus") << "ldaps://127.0.0.1:1"
                                << "admin"
                                << "x"
                                << "" << true << "Server nicht erreichbar";
    // Same dead address as the row above but a different cause, so the empty password has to be
    // noticed before any connection attempt. LDAP treats a bind with a name and no password as an
    // unauthenticated one, which a server may answer with success.
    QTest::newRow("leeres kennwort") << "ldaps://127.0.0.1:1"
                                     << "admin"
                                     << ""
                                     << "" << true << "kein Kennwort angegeben";
    QTest::newRow("klartext") << "ldap://127.0.0.1:1"
                              << "admin"
                              << "x"
                              << "" << false << "nur über LDAPS oder StartTLS";
    // The server is unreachable here too, yet the text has to name the CA file: the file is
    // checked first.
    QTest::newRow("ca fehlt") << "ldaps://127.0.0.1:1"
                              << "admin"
                              << "x"
                              << "/nicht/da.pem" << true << "CA-Datei /nicht/da.pem nicht lesbar";
    QTest::newRow("kein server") << ""
                                 << "admin"
                                 << "x"
                                 << "" << true << "kein Server eingestellt";
    QTest::newRow("liste") << "ldaps://127.0.0.1:1 ldap://127.0.0.1:2"
                           << "admin"
                           << "x"
                           << "" << true << "keine einzelne Serveradresse";
    QTest::newRow("anderes schema") << "http://127.0.0.1:1"
                                    << "admin"
                                    << "x"
                                    << "" << true << "nur ldaps:// oder ldap://";
    QTest::newRow("ohne host") << "ldaps://"
                               << "admin"
                               << "x"
                               << "" << true << "kein Servername";
}

void TstLdapVerbindung::adresseZerlegen_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("gut");
    QTest::addColumn<bool>("ldaps");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // A bare name counts as LDAPS on port 636, and the host comes back in lower case.
    QTest::newRow("name") << "DC1.schule.local" << true << true << "dc1.schule.local" << 636;
    // Blanks around the address are dropped, and a given port wins over the default of the scheme.
    QTest::newRow("ldaps port") << " ldaps://10.0.0.5:3269 " << true << true << "10.0.0.5" << 3269;
    QTest::newRow("ldap") << "LDAP://dc1" << true << false << "dc1" << 389;
    // The brackets only separate the IPv6 address from the port; the host is returned without
    // them.
    QTest::newRow("ipv6") << "ldaps://[::1]:6360" << true << true << "::1" << 6360;
    // This row and the next three cover the separators blank, comma and tab, with and without a
    // scheme. Taking the first address and ignoring the rest would not pass.
    QTest::newRow("leerzeichen") << "ldaps://dc1 ldap://dc2" << false << false << "" << 0;
    QTest::newRow("komma") << "ldaps://dc1,ldap://dc2" << false << false << "" << 0;
    QTest::newRow("komma ohne schema") << "dc1,dc2" << false << false << "" << 0;
    QTest::newRow("tab") << "ldaps://dc1\tldap://dc2" << false << false << "" << 0;
    QTest::newRow("ldapi") << "ldapi:///var/run/ldapi" << false << false << "" << 0;
    QTest::newRow("leer") << "  " << false << false << "" << 0;
}

void TstLdapVerbindung::adresseZerlegen()
{
    QFETCH(QString, server);
    QFETCH(bool, gut);
    QFETCH(bool, ldaps);
    QFETCH(QString, host);
    QFETCH(int, port);
    LdapAdresse a;
    QString fehler;
    QCOMPARE(LdapAdresseZerlegen(server, &a, &fehler), gut);
    // The return value and the error text must agree: a text exactly when the address is refused.
    QCOMPARE(fehler.isEmpty(), gut);
    // For refused addresses the columns ldaps, host and port are mere fillers and are not
    // compared.
    if (gut) {
        QCOMPARE(a.ldaps, ldaps);
        QCOMPARE(a.host, host);
        QCOMPARE(a.port, port);
    }
}

// A list of addresses would let the library fall over to a server without
// TLS and send the password there in clear: the list is refused before any
// connection is made.
void TstLdapVerbindung::adresslisteOhneKlartext_data()
{
    // libldap accepts both characters between the addresses of a list, so both have to be caught.
    QTest::addColumn<QString>("trenner");
    QTest::newRow("leerzeichen") << " ";
    QTest::newRow("komma") << ",";
}

void TstLdapVerbindung::adresslisteOhneKlartext()
{
    QFETCH(QString, trenner);
    // Listens in place of a server without TLS and records what arrives; it is the second address
    // of the list, the one a fallback would reach.
    Mitschnitt klartext;
    LdapEinstellung e;
    e.server = QStringLiteral("ldaps://127.0.0.1:%1%2ldap://127.0.0.1:%3")
                   .arg(FreierPort())
                   .arg(trenner)
                   .arg(klartext.port());
    e.bindName = QStringLiteral("cn=admin,dc=schule,dc=local");
    e.zeitlimitSekunden = 3;
    const QString kennwort = QStringLiteral("Klartext-Geheim-42");
    LdapVerbindung v;
    QVERIFY(!v.verbinden(e, kennwort));
    // Gives a connection made after all the time to show up in the recording; checked at once,
    // zero connections would prove little.
    QTest::qWait(100);
    QVERIFY2(!klartext.empfangen().contains(kennwort.toUtf8()), klartext.empfangen().toHex().constData());
    // Stricter than the password check: even a connection that sent nothing fails the test.
    QCOMPARE(klartext.verbindungen(), 0);
    QVERIFY2(v.fehler().text.contains(QStringLiteral("keine einzelne Serveradresse")),
             qPrintable(v.fehler().text));
}

// A server that offers only TLS 1.0 or 1.1 (openssl s_server) gets no bind,
// over LDAPS as over StartTLS; the same server with TLS 1.2 gets it, which
// shows that only the version made the difference.
void TstLdapVerbindung::alteTlsVersionen_data()
{
    QTest::addColumn<bool>("startTls");
    // The version is handed to openssl s_server as an option, so the spelling must be the one of
    // its command line.
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("erlaubt");
    QTest::newRow("ldaps tls 1.0") << false << "-tls1" << false;
    QTest::newRow("ldaps tls 1.1") << false << "-tls1_1" << false;
    QTest::newRow("starttls tls 1.0") << true << "-tls1" << false;
    QTest::newRow("starttls tls 1.1") << true << "-tls1_1" << false;
    QTest::newRow("ldaps tls 1.2") << false << "-tls1_2" << true;
    QTest::newRow("starttls tls 1.2") << true << "-tls1_2" << true;
}

void TstLdapVerbindung::alteTlsVersionen()
{
    QFETCH(bool, startTls);
    QFETCH(QString, version);
    QFETCH(bool, erlaubt);
    // Static, so that the six rows share one set of certificates.
    static TestZertifikate zertifikate;
    if (!zertifikate.ok())
        QSKIP(qPrintable(QStringLiteral("keine Testzertifikate (openssl): ") + zertifikate.fehler()));
    TlsServer server(zertifikate, {version});
    if (!server.laeuft())
        QSKIP("openssl s_server startet nicht");
    // Sits in front of the server in the StartTLS rows and passes the traffic on while recording
    // it. In the LDAPS rows the client goes to the server directly.
    Mitschnitt vorn(server.port());
    LdapEinstellung e;
    e.server = startTls ? QStringLiteral("ldap://127.0.0.1:%1").arg(vorn.port())
                        : QStringLiteral("ldaps://127.0.0.1:%1").arg(server.port());
    e.bindName = QStringLiteral("cn=admin,dc=schule,dc=local");
    e.caDatei = zertifikate.ca();
    e.zeitlimitSekunden = 3;
    const QString kennwort = QStringLiteral("Alt-TLS-Geheim-42");
    LdapVerbindung v;
    // s_server answers no LDAP: at best the bind waits for its time limit.
    QVERIFY(!v.verbinden(e, kennwort));
    const QByteArray empfangen = server.empfangen();
    // What the server has received after decryption. In the TLS 1.2 rows the password must be
    // there, which rules out that the other rows pass merely because the server was unreachable or
    // the certificate refused.
    QCOMPARE(empfangen.contains(kennwort.toUtf8()), erlaubt);
    if (!erlaubt)
        QVERIFY2(v.fehler().text.contains(QStringLiteral("TLS 1.2")), qPrintable(v.fehler().text));
    // Nothing of the password crossed the line in clear.
    QVERIFY(!vorn.empfangen().contains(kennwort.toUtf8()));
}

void TstLdapVerbindung::ohneServerKlareFehler()
{
    QFETCH(QString, server);
    QFETCH(QString, bindName);
    QFETCH(QString, kennwort);
    QFETCH(QString, caDatei);
    QFETCH(bool, startTls);
    QFETCH(QString, ursache);
    LdapEinstellung e;
    e.server = server;
    e.bindName = bindName;
    e.caDatei = caDatei;
    e.startTls = startTls;
    e.zeitlimitSekunden = 3;
    LdapVerbindung v;
    QVERIFY(!v.verbinden(e, kennwort));
    QVERIFY(!v.verbunden());
    QVERIFY2(v.fehler().text.contains(ursache), qPrintable(v.fehler().text));
    // With no server set there is no address for the text to begin with. Otherwise it starts with
    // the setting exactly as entered, in the "liste" row with both addresses.
    if (!server.isEmpty())
        QVERIFY2(v.fehler().text.startsWith(QStringLiteral("LDAP-Server ") + server),
                 qPrintable(v.fehler().text));
    // An operation without connection fails the same way instead of crashing.
    QVERIFY(!v.loeschen(QStringLiteral("CN=x")));
    QVERIFY(!v.fehler().ok());
}

// Each row spoils one thing in settings that otherwise work; an empty server or password means the
// working value stays. Code 49 is the server's answer "invalid credentials". The value -1 is
// libldap's "can't contact server", which is also what a failed TLS handshake ends in, so there
// only the text tells the causes apart.
void TstLdapVerbindung::anmeldungAbgelehnt_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("kennwort");
    QTest::addColumn<bool>("fremdeCa");
    QTest::addColumn<int>("ldapCode");
    QTest::addColumn<QString>("ursache");
    QTest::newRow("falsches kennwort") << ""
                                       << "falsch" << false << 49 << "falsches Kennwort";
    QTest::newRow("fremde ca") << ""
                               << "" << true << -1 << "stammt nicht von der eingestellten CA";
    // The certificate is made out to 127.0.0.1 only.
    QTest::newRow("falscher name") << "ldaps://localhost"
                                   << "" << false << -1 << "gilt nicht für diesen Servernamen";
}

void TstLdapVerbindung::anmeldungAbgelehnt()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    QFETCH(QString, server);
    QFETCH(QString, kennwort);
    QFETCH(bool, fremdeCa);
    QFETCH(int, ldapCode);
    QFETCH(QString, ursache);
    LdapEinstellung e = SambaEinstellung();
    if (!server.isEmpty())
        e.server = server;
    if (fremdeCa)
        e.caDatei = SambaFremdeCa();
    LdapVerbindung v;
    QVERIFY(!v.verbinden(e, kennwort.isEmpty() ? SambaKennwort() : kennwort));
    QCOMPARE(v.fehler().ldapCode, ldapCode);
    QVERIFY2(v.fehler().text.contains(ursache), qPrintable(v.fehler().text));
    // Compared with uri() and not with the server field, so the text must show the address in the
    // form the settings build from it.
    QVERIFY2(v.fehler().text.contains(e.uri()), qPrintable(v.fehler().text));
}

// Users that may not log on are refused with the server's own reason.
void TstLdapVerbindung::kontoSperrenMelden_data()
{
    // An empty pwdLastSet means the attribute is not written at all. The value 514 is a normal
    // account (512) plus the flag for disabled (2); a pwdLastSet of 0 demands a new password at
    // the next logon.
    QTest::addColumn<QByteArray>("uac");
    QTest::addColumn<QByteArray>("pwdLastSet");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("ursache");
    QTest::newRow("deaktiviert") << QByteArray("514") << QByteArray() << quint32(0x533)
                                 << "Konto deaktiviert";
    QTest::newRow("muss aendern") << QByteArray("512") << QByteArray("0") << quint32(0x773)
                                  << "Kennwort muss geändert werden";
}

void TstLdapVerbindung::kontoSperrenMelden()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    QFETCH(QByteArray, uac);
    QFETCH(QByteArray, pwdLastSet);
    QFETCH(quint32, code);
    QFETCH(QString, ursache);
    TestOu ou(QStringLiteral("sperre"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    LdapVerbindung& v = ou.verbindung();
    // Logon names must be unique in the whole domain, not just in the OU, hence the hash of the
    // OU's name. Cut to ten digits in base 36 plus "ks" it has at most 12 characters, below the 20
    // allowed for users.
    const QString login = QStringLiteral("ks%1").arg(QString::number(qHash(ou.dn()), 36).left(10));
    const QString dn = QStringLiteral("CN=%1,%2").arg(login, ou.dn());
    const QString kennwort = QStringLiteral("Gut-Kennwort-7");
    QVERIFY2(
        v.hinzufuegen(dn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}},
                           {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {login.toUtf8()}}}),
        qPrintable(v.fehler().text));
    // The account is created without a password and gets it here, ahead of userAccountControl,
    // because a domain with a password policy refuses to enable an account that has none.
    QList<LdapAenderung> a{
        {LdapAenderung::Ersetzen, QStringLiteral("unicodePwd"), {LdapVerbindung::unicodePwd(kennwort)}},
        {LdapAenderung::Ersetzen, QStringLiteral("userAccountControl"), {uac}}};
    // Appended after the password, since setting a password stamps pwdLastSet with the current
    // time and would undo the 0.
    if (!pwdLastSet.isEmpty())
        a.append({LdapAenderung::Ersetzen, QStringLiteral("pwdLastSet"), {pwdLastSet}});
    QVERIFY2(v.aendern(dn, a), qPrintable(v.fehler().text));

    LdapEinstellung e = SambaEinstellung();
    e.bindName = dn;
    // A second connection logs on as the new user, while v keeps the rights that created it. The
    // password is the right one, so the refusal comes from the state of the account.
    LdapVerbindung benutzer;
    QVERIFY(!benutzer.verbinden(e, kennwort));
    QCOMPARE(benutzer.fehler().ldapCode, 49);
    // The LDAP code is 49 in both rows, as for a wrong password; only the server's code tells the
    // reasons apart.
    QCOMPARE(benutzer.fehler().serverCode, code);
    QVERIFY2(benutzer.fehler().text.contains(ursache), qPrintable(benutzer.fehler().text));
}

void TstLdapVerbindung::schreibenUndSuchen()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    TestOu ou(QStringLiteral("schreiben"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    LdapVerbindung& v = ou.verbindung();
    QVERIFY(!v.rootDse().text(QStringLiteral("dnsHostName")).isEmpty());

    // Serves three purposes below: member of a group, target of the move and container for the
    // tree delete.
    const QString ziel = QStringLiteral("OU=Ziel,") + ou.dn();
    QVERIFY(v.hinzufuegen(
        ziel, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"organizationalUnit"}}}));
    // More objects than one page holds, with names that need escaping.
    const int anzahl = 23;
    const QString kennung = QString::number(qHash(ou.dn()), 36).left(8);
    for (int i = 0; i < anzahl; ++i) {
        // The comma is part of the name. Unescaped in the DN it would end the first component
        // after "Müller"; in a filter it has no special meaning, which is why the two places use
        // different escape functions.
        const QString cn = QStringLiteral("Müller, Nr %1").arg(i);
        QVERIFY2(v.hinzufuegen(QStringLiteral("CN=%1,%2").arg(AdsDnEscapen(cn), ou.dn()),
                               {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"group"}},
                                {LdapAenderung::Hinzufuegen,
                                 QStringLiteral("sAMAccountName"),
                                 {QStringLiteral("g%1x%2").arg(kennung).arg(i).toUtf8()}}}),
                 qPrintable(v.fehler().text));
    }
    QList<LdapEintrag> t;
    // The last argument is the page size: 23 groups arrive in five pages, four of 5 and one of 3.
    // A search that stopped after the first page would return 5.
    QVERIFY(v.suchen(ou.dn(), LdapBereich::Ebene, QStringLiteral("(objectClass=group)"), {"cn", "member"}, &t,
                     5));
    QCOMPARE(t.size(), anzahl);
    // t still holds the 23 hits from above, so a size of 1 also shows that suchen replaces the
    // list instead of adding to it. The filter compares the whole name: "Nr 17" is no hit.
    QVERIFY(v.suchen(ou.dn(), LdapBereich::Teilbaum,
                     QStringLiteral("(cn=%1)").arg(AdsFilterEscapen(QStringLiteral("Müller, Nr 7"))), {}, &t,
                     5));
    QCOMPARE(t.size(), 1);
    // The DN as the server writes it is used from here on, so the test does not depend on its way
    // of escaping the comma.
    const QString gruppe = t.first().dn;
    // Asked for as "CN" although the schema spells it "cn": attribute names are looked up without
    // regard to case.
    QCOMPARE(t.first().text(QStringLiteral("CN")), QStringLiteral("Müller, Nr 7"));

    // Modify: add a member, replace a value, remove it again.
    QVERIFY(v.aendern(gruppe, {{LdapAenderung::Hinzufuegen, QStringLiteral("member"), {ziel.toUtf8()}},
                               {LdapAenderung::Ersetzen, QStringLiteral("description"), {"Beschreibung"}}}));
    LdapEintrag e;
    QVERIFY(v.lesen(gruppe, {"member", "description"}, &e));
    QCOMPARE(e.texte(QStringLiteral("member")), QStringList{ziel});
    // Entfernen with an empty list of values removes the whole attribute, whatever it holds.
    QVERIFY(v.aendern(gruppe, {{LdapAenderung::Entfernen, QStringLiteral("description"), {}}}));
    // e still has the description from the previous read; the check below passes only if lesen
    // clears out old attributes.
    QVERIFY(v.lesen(gruppe, {"description"}, &e));
    QVERIFY(!e.hat(QStringLiteral("description")));

    // Move with a new name into the other OU.
    QVERIFY2(v.umbenennen(gruppe, QStringLiteral("CN=Verschoben"), ziel), qPrintable(v.fehler().text));
    QVERIFY(v.lesen(QStringLiteral("CN=Verschoben,") + ziel, {"cn"}, &e));
    QVERIFY(!v.lesen(gruppe, {"cn"}, &e));
    // 32 is "no such object": after the move the old name no longer leads anywhere.
    QCOMPARE(v.fehler().ldapCode, 32);

    // A container with content goes only with the tree-delete control.
    QVERIFY(!v.loeschen(ziel));
    // 66 is "not allowed on non-leaf": the moved group still lies in the OU.
    QCOMPARE(v.fehler().ldapCode, 66);
    QVERIFY(v.loeschen(ziel, true));
    QVERIFY(!v.lesen(QStringLiteral("CN=Verschoben,") + ziel, {"cn"}, &e));
}

void TstLdapVerbindung::fehlerDerOperationen()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    TestOu ou(QStringLiteral("fehler"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    LdapVerbindung& v = ou.verbindung();
    const QString dn = QStringLiteral("CN=Doppelt,") + ou.dn();
    const QList<LdapAenderung> gruppe{{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"group"}}};
    QVERIFY(v.hinzufuegen(dn, gruppe));
    QVERIFY(!v.hinzufuegen(dn, gruppe));
    // 68 is "entry already exists", the answer to the same name added a second time.
    QCOMPARE(v.fehler().ldapCode, 68);
    QVERIFY2(v.fehler().text.contains(QStringLiteral("Objekt ist bereits vorhanden")),
             qPrintable(v.fehler().text));
    QVERIFY(v.fehler().text.contains(dn));

    // A password against the policy carries the server's code.
    const QString user = QStringLiteral("CN=Kurz,") + ou.dn();
    QVERIFY(v.hinzufuegen(user, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}}}));
    QVERIFY(!v.aendern(user, {{LdapAenderung::Ersetzen,
                               QStringLiteral("unicodePwd"),
                               {LdapVerbindung::unicodePwd(QStringLiteral("a"))}}}));
    // 19, "constraint violation", can have many causes; the server's code 0x52d narrows it down to
    // the password policy, and the text is chosen from that.
    QCOMPARE(v.fehler().ldapCode, 19);
    QCOMPARE(v.fehler().serverCode, quint32(0x52d));
    QVERIFY2(v.fehler().text.contains(QStringLiteral("Kennwortrichtlinien")), qPrintable(v.fehler().text));

    QList<LdapEintrag> t;
    QVERIFY(!v.suchen(ou.dn(), LdapBereich::Teilbaum, QStringLiteral("(cn=x"), {}, &t));
    // A negative code comes from libldap itself: the closing bracket is missing, so the filter
    // fails before anything is sent.
    QCOMPARE(v.fehler().ldapCode, -7);
    // A missing search base is an error of its own (32) and must not look like a search without
    // hits.
    QVERIFY(!v.suchen(QStringLiteral("OU=Fehlt,") + ou.dn(), LdapBereich::Teilbaum, {}, {}, &t));
    QCOMPARE(v.fehler().ldapCode, 32);
    // Samba reports an attribute its schema lacks as "no such attribute".
    QVERIFY(!v.aendern(dn, {{LdapAenderung::Ersetzen, QStringLiteral("gibtEsNicht"), {"x"}}}));
    QVERIFY(v.fehler().ldapCode == 16 || v.fehler().ldapCode == 17);
    // The connection survives failed operations.
    QVERIFY(v.verbunden());
}

// The line to the server breaks between two operations: the next one fails
// with a text that names the server; once the server is back, the connection
// is made again without asking.
void TstLdapVerbindung::verbindungBrichtAb()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    TcpRelais relais(636);
    LdapEinstellung e = SambaEinstellung();
    e.server = QStringLiteral("ldaps://127.0.0.1:%1").arg(relais.port());
    e.zeitlimitSekunden = 5;
    LdapVerbindung v;
    QVERIFY2(v.verbinden(e, SambaKennwort()), qPrintable(v.fehler().text));
    LdapEintrag eintrag;
    // Shows that the line works before it is cut; otherwise the failure below would say nothing
    // about the cut.
    QVERIFY(v.lesen(e.basis, {"dc"}, &eintrag));

    relais.trennen();
    QTest::qWait(200);
    // The lost connection is noticed only by the next operation, which fails and leaves
    // verbunden() false.
    QVERIFY(!v.lesen(e.basis, {"dc"}, &eintrag));
    QCOMPARE(v.fehler().ldapCode, -1);
    QVERIFY2(v.fehler().text.contains(e.server), qPrintable(v.fehler().text));
    QVERIFY2(v.fehler().text.contains(QStringLiteral("Verbindung abgebrochen")), qPrintable(v.fehler().text));
    QVERIFY(!v.verbunden());
    // Still down: the new attempt fails the same way.
    QVERIFY(!v.lesen(e.basis, {"dc"}, &eintrag));
    QVERIFY(!v.fehler().ok());

    relais.oeffnen();
    // No call of verbinden here: lesen connects again by itself, for which the layer must still
    // have the settings and the password of the first call.
    QVERIFY2(v.lesen(e.basis, {"dc"}, &eintrag), qPrintable(v.fehler().text));
    QVERIFY(v.verbunden());
}

// Without a bind name the layer binds with the caller's Kerberos ticket.
void TstLdapVerbindung::kerberos()
{
    if (!SambaVerfuegbar() || qEnvironmentVariableIsEmpty("KAV_KRB5_CONFIG"))
        DIENST_FEHLT("kein Samba-DC mit Kerberos (scripts/services/samba.sh)");
    QTemporaryDir ordner;
    qputenv("KRB5_CONFIG", qgetenv("KAV_KRB5_CONFIG"));
    // The cache points to a file that does not exist yet, so a ticket the caller already holds
    // cannot slip in. The kinit process below inherits the variable and puts its ticket there.
    qputenv("KRB5CCNAME", "FILE:" + QFile::encodeName(ordner.filePath(QStringLiteral("ticket"))));
    LdapEinstellung e = SambaEinstellung();
    e.server = QStringLiteral("ldap://127.0.0.1");
    // The empty name selects the Kerberos bind, and with it the empty password passed below is no
    // error.
    e.bindName.clear();

    // No ticket yet: refused with a cause.
    LdapVerbindung ohne;
    QVERIFY(!ohne.verbinden(e, {}));
    QVERIFY2(ohne.fehler().text.contains(QStringLiteral("Kerberos")), qPrintable(ohne.fehler().text));

    QProcess kinit;
    kinit.start(QStringLiteral("kinit"),
                {QStringLiteral("Administrator@") + qEnvironmentVariable("KAV_LDAP_REALM")});
    if (!kinit.waitForStarted())
        QSKIP("kinit fehlt (krb5-user)");
    // kinit reads the password as one line. Closing the channel afterwards gives any further
    // prompt an end of input instead of a wait.
    kinit.write(SambaKennwort().toUtf8() + '\n');
    kinit.closeWriteChannel();
    QVERIFY(kinit.waitForFinished());
    QVERIFY2(kinit.exitCode() == 0, kinit.readAllStandardError().constData());

    LdapVerbindung v;
    // The result is kept because two failures must be told apart: a missing GSSAPI module skips
    // the test, anything else fails it.
    const bool ok = v.verbinden(e, {});
    if (!ok && v.fehler().text.contains(QStringLiteral("no mechanism"), Qt::CaseInsensitive))
        QSKIP("SASL-Modul GSSAPI fehlt (libsasl2-modules-gssapi-mit)");
    QVERIFY2(ok, qPrintable(v.fehler().text));
    LdapEintrag eintrag;
    QVERIFY2(v.lesen(e.basis, {"dc"}, &eintrag), qPrintable(v.fehler().text));
}

// A server whose certificate has expired (openssl s_server with the server's
// key and a certificate of 2020 from the same CA).
void TstLdapVerbindung::abgelaufenesZertifikat()
{
    if (!SambaVerfuegbar() || qEnvironmentVariableIsEmpty("KAV_LDAP_ABGELAUFEN_CERT"))
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    // A free port: the relay's, once the relay is gone.
    quint16 port = 0;
    {
        // The inner block matters: as long as the relay lives it holds the port, and openssl could
        // not listen there. Nobody connects to the relay, so its target port plays no part.
        TcpRelais frei(1);
        port = frei.port();
    }
    QProcess server;
    server.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_server"), QStringLiteral("-quiet"), QStringLiteral("-accept"),
                  QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-cert"),
                  qEnvironmentVariable("KAV_LDAP_ABGELAUFEN_CERT"), QStringLiteral("-key"),
                  qEnvironmentVariable("KAV_LDAP_SERVER_KEY")});
    if (!server.waitForStarted())
        QSKIP("openssl fehlt");
    // The CA file stays the one that fits the certificate, which leaves the expiry as the reason
    // for the refusal.
    LdapEinstellung e = SambaEinstellung();
    e.server = QStringLiteral("ldaps://127.0.0.1:%1").arg(port);
    e.zeitlimitSekunden = 5;
    LdapVerbindung v;
    // Until the server listens the failure is "not reachable".
    for (int i = 0; i < 50 && !v.verbinden(e, SambaKennwort()) &&
                    v.fehler().text.contains(QStringLiteral("nicht erreichbar"));
         ++i)
        QTest::qWait(100);
    // The loop has ended on another result than "nicht erreichbar" or after 50 rounds with pauses
    // of 100 ms, about five seconds plus the attempts. v keeps the error of the last attempt, so
    // the server can go before the checks.
    server.kill();
    server.waitForFinished();
    QVERIFY(!v.verbunden());
    QVERIFY2(v.fehler().text.contains(QStringLiteral("Zertifikat des Servers ist abgelaufen")),
             qPrintable(v.fehler().text));
    QVERIFY(v.fehler().text.contains(e.server));
}

// Needs no display, but does create the application object whose event loop QTest::qWait relies
// on.
QTEST_GUILESS_MAIN(TstLdapVerbindung)
#include "tst_ldapverbindung.moc"
