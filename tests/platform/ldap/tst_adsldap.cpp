// The LDAP store of the directory interface: error numbers from the server's
// codes, typed values, the connection setting and the password asked once per
// start, and the store's own behaviour on the Samba domain controller.
#include "hlp_samba.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers the password prompt from a queue and counts the prompts.
class KennwortSkript : public LdapKennwortAbfrage {
public:
    // Registers itself as the prompt for as long as it lives, so it has to be created before the
    // call that may ask and must outlive it.
    KennwortSkript() { LdapKennwortAbfrageSetzen(this); }
    ~KennwortSkript() override { LdapKennwortAbfrageSetzen(nullptr); }
    bool abfragen(const QString& server, const QString& name, const QString& hinweis,
                  QString& kennwort) override
    {
        // Noted before the queue is checked, so a prompt that ends as cancelled is counted as
        // well.
        gefragt << QStringList{server, name, hinweis};
        if (antworten.isEmpty())
            return false;
        kennwort = antworten.takeFirst();
        return true;
    }
    // Used up from the front; an empty list acts as the user cancelling.
    QStringList antworten;
    // One entry per prompt: server, name and the hint shown with it, in this order.
    QList<QStringList> gefragt;
};

} // namespace

// The tests of number mapping, value conversion, the settings file and the unreachable server run
// without a domain controller. The others look for it first and work in a TestOu or read from the
// domain. No test relies on another's result, as init() renews the settings file and the
// remembered password.
class TstAdsLdap : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fehlernummern_data();
    void fehlernummern();
    void werteFuerLdap();
    void einstellungOhneKennwort();
    void kennwortEinmalProStart();
    void serverAusKeineNeueFrage();

    void werteTypisiert();
    void entfernenUndAnmelden();
    void reihenfolgeDerTreffer();
    void systemInfo();
    void fremderServerOhneAnmeldedaten_data();
    void fremderServerOhneAnmeldedaten();

private:
    // Holds the settings file of the current test; replacing it in init() removes the folder of
    // the test before.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test and each data row. Without forgetting the password, one
// remembered by an earlier test would answer in place of the scripted prompt.
void TstAdsLdap::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    LdapEinstellungsdateiSetzen(m_dir->filePath(QStringLiteral("Kavrilon.ini")));
    LdapKennwortVergessen();
}

// Each row gives the LDAP result code, the server's diagnostic text, whether the operation
// concerned a password, and the number expected from them.
void TstAdsLdap::fehlernummern_data()
{
    QTest::addColumn<int>("ldapCode");
    QTest::addColumn<QString>("diagnose");
    QTest::addColumn<bool>("kennwort");
    QTest::addColumn<quint32>("nummer");
    QTest::newRow("kein objekt") << 32 << "" << false << quint32(0x80072030);
    QTest::newRow("vorhanden") << 68 << "" << false << quint32(0x80071392);
    QTest::newRow("nicht leer") << 66 << "" << false << quint32(0x80072015);
    // Negative codes come from the client library, not from the server. A lost server and a
    // timeout end in the same number.
    QTest::newRow("server weg") << -1 << "" << false << quint32(0x8007203A);
    QTest::newRow("zeitlimit") << -5 << "" << false << quint32(0x8007203A);
    QTest::newRow("filter") << -7 << "" << false << quint32(0x8007203E);
    QTest::newRow("falsches kennwort")
        << 49 << "80090308: LdapErr: DSID-0C09041C, data 52e, v4563" << false << quint32(0x8007052E);
    // The data codes 52e, 533 and 773 all become 0x8007052E; the number alone does not tell a
    // wrong password from a disabled account.
    QTest::newRow("deaktiviert") << 49 << "80090308: LdapErr: DSID-0C09041C, data 533, v4563" << false
                                 << quint32(0x8007052E);
    QTest::newRow("muss aendern") << 49 << "80090308: LdapErr: DSID-0C09041C, data 773, v4563" << false
                                  << quint32(0x8007052E);
    QTest::newRow("richtlinie") << 19 << "0000052D: Constraint violation - check_password_restrictions"
                                << true << quint32(0x800708C5);
    QTest::newRow("altes kennwort falsch")
        << 19 << "00000056: Constraint violation - wrong old password" << true << quint32(0x80070056);
    // The same code 19 and the same 0000052D as in the row "richtlinie", but outside a password
    // operation: the flag alone turns 0x800708C5 into 0x8007202F.
    QTest::newRow("einschraenkung") << 19 << "0000052D: Constraint violation" << false << quint32(0x8007202F);
    QTest::newRow("rechte") << 50 << "" << false << quint32(0x80070005);
}

void TstAdsLdap::fehlernummern()
{
    QFETCH(int, ldapCode);
    QFETCH(QString, diagnose);
    QFETCH(bool, kennwort);
    QFETCH(quint32, nummer);
    LdapFehler f;
    f.ldapCode = ldapCode;
    f.diagnose = diagnose;
    // Derived from the text as in a real failure, so the reading of the diagnostic is tested along
    // with the mapping.
    f.serverCode = LdapServerCode(diagnose);
    f.text = QStringLiteral("LDAP-Server ldaps://dc01: Ursache");
    const AdsFehler a = AdsLdap::fehlerAus(f, kennwort);
    QCOMPARE(quint32(a.nummer), nummer);
    // The interface's text first, then the server and the cause.
    QVERIFY(a.text.startsWith(AdsFehlertext(a.nummer)));
    QVERIFY(a.text.contains(QStringLiteral("ldaps://dc01")));
}

void TstAdsLdap::werteFuerLdap()
{
    // The list is reused for all calls; each check expects exactly the values of the latest one,
    // so results must not pile up.
    QList<QByteArray> w;
    QVERIFY(AdsLdap::werteWandeln(QStringLiteral("userAccountControl"), {514}, w));
    QCOMPARE(w, QList<QByteArray>{"514"});
    // The sign has to survive: -1 is a value of its own for this attribute and must not turn into
    // a large unsigned number.
    QVERIFY(AdsLdap::werteWandeln(QStringLiteral("pwdLastSet"), {qlonglong(-1)}, w));
    QCOMPARE(w, QList<QByteArray>{"-1"});
    // LDAP writes booleans as TRUE and FALSE in capitals.
    QVERIFY(AdsLdap::werteWandeln(QStringLiteral("isCriticalSystemObject"), {true}, w));
    QCOMPARE(w, QList<QByteArray>{"TRUE"});
    QVERIFY(AdsLdap::werteWandeln(QStringLiteral("description"), {QStringLiteral("Äpfel")}, w));
    QCOMPARE(w, QList<QByteArray>{QStringLiteral("Äpfel").toUtf8()});
    // Binary values must pass unchanged. If the 21 bytes of 0xff were taken for Latin-1 text and
    // encoded as UTF-8, there would be 42.
    QVERIFY(AdsLdap::werteWandeln(QStringLiteral("logonHours"), {QByteArray(21, '\xff')}, w));
    QCOMPARE(w.first().size(), 21);
    // A value the attribute's syntax cannot take is refused before the server sees it.
    QVERIFY(!AdsLdap::werteWandeln(QStringLiteral("userAccountControl"), {QStringLiteral("viele")}, w));
}

// The setting holds server, root, name and CA; the password never reaches a file.
void TstAdsLdap::einstellungOhneKennwort()
{
    // Starts as true, so the false below proves that the call wrote to it.
    bool gesetzt = true;
    LdapEinstellungLesen(&gesetzt);
    QVERIFY(!gesetzt);
    // Without a stored setting there is no LDAP store, and nobody is asked for a password: no
    // prompt is registered here.
    QVERIFY(!AdsBackendAusEinstellung());

    LdapEinstellung e;
    e.server = QStringLiteral("ldaps://dc01.schule.local");
    e.basis = QStringLiteral("DC=schule,DC=local");
    e.bindName = QStringLiteral("SCHULE\\Administrator");
    e.caDatei = QStringLiteral("/etc/ssl/schule-ca.pem");
    QVERIFY(LdapEinstellungSchreiben(e));
    const LdapEinstellung l = LdapEinstellungLesen(&gesetzt);
    QVERIFY(gesetzt);
    QCOMPARE(l.server, e.server);
    QCOMPARE(l.basis, e.basis);
    QCOMPARE(l.bindName, e.bindName);
    QCOMPARE(l.caDatei, e.caDatei);
    // The test sets startTls nowhere, so this is the value that holds when nobody chose one.
    QVERIFY(l.startTls);
    // Opens the file itself, past the reading function, to pin the section name on disk. The
    // search for the password in this file is in kennwortEinmalProStart().
    QFile f(LdapEinstellungsdatei());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("[Verbindung]"));
}

// Covers the life of the password in one process: a wrong answer, a right one, reuse by the next
// connection, and a cancelled prompt after it was forgotten.
void TstAdsLdap::kennwortEinmalProStart()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    LdapEinstellung e = SambaEinstellung();
    QVERIFY(LdapEinstellungSchreiben(e));
    KennwortSkript skript;
    // The wrong password comes first, so the store has to reject it by trying it on the server and
    // then ask a second time.
    skript.antworten = {QStringLiteral("falsch"), SambaKennwort()};
    AdsFehler f;
    auto b = AdsBackendAusEinstellung(&f);
    QVERIFY2(b, qPrintable(f.text));
    // Asked again after the wrong one, with the server's reason.
    QCOMPARE(skript.gefragt.size(), 2);
    QCOMPARE(skript.gefragt[0][0], e.uri());
    // The first prompt has no hint, as nothing has failed yet; the second one must carry the
    // reason.
    QVERIFY(skript.gefragt[0][2].isEmpty());
    QVERIFY2(skript.gefragt[1][2].contains(QStringLiteral("falsches Kennwort")),
             qPrintable(skript.gefragt[1][2]));
    // A second connection in the same run does not ask.
    QVERIFY(AdsBackendAusEinstellung(&f));
    QCOMPARE(skript.gefragt.size(), 2);

    // Looked at after a successful sign-on, the moment at which a password could have been saved
    // with the setting.
    QFile datei(LdapEinstellungsdatei());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QVERIFY(!datei.readAll().contains(SambaKennwort().toUtf8()));

    // Cancelled: no store, an error that names the server.
    LdapKennwortVergessen();
    // With the queue empty the prompt returns false, which stands for cancelling. The password had
    // to be forgotten first, or the store would have connected without asking.
    skript.antworten.clear();
    QVERIFY(!AdsBackendAusEinstellung(&f));
    QCOMPARE(quint32(f.nummer), 0x8007052Eu);
    QVERIFY(f.text.contains(e.uri()));
}

// A server that does not answer is reported once, without asking again.
void TstAdsLdap::serverAusKeineNeueFrage()
{
    LdapEinstellung e;
    // Nothing is expected to listen on port 1 of the loopback address, so no domain controller is
    // needed for this test.
    e.server = QStringLiteral("ldaps://127.0.0.1:1");
    e.bindName = QStringLiteral("Administrator@SCHULE.TEST");
    // Bounds the wait in case the connection is not refused at once.
    e.zeitlimitSekunden = 3;
    QVERIFY(LdapEinstellungSchreiben(e));
    KennwortSkript skript;
    // Two answers are ready, so a second prompt would be served and show up in the count below.
    skript.antworten = {QStringLiteral("a"), QStringLiteral("b")};
    AdsFehler f;
    QVERIFY(!AdsBackendAusEinstellung(&f));
    // The one prompt is expected: the password is asked for before the server is found to be away.
    QCOMPARE(skript.gefragt.size(), 1);
    QCOMPARE(quint32(f.nummer), 0x8007203Au);
    QVERIFY2(f.text.contains(QStringLiteral("ldaps://127.0.0.1:1")), qPrintable(f.text));
    QVERIFY2(f.text.contains(QStringLiteral("nicht erreichbar")), qPrintable(f.text));
}

// Creates a user and reads it back, to check that each attribute returns in the type its syntax
// calls for and not as plain text.
void TstAdsLdap::werteTypisiert()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    // Declared before the store and so destroyed after it; its destructor then removes the user
    // along with the unit.
    TestOu ou(QStringLiteral("typen"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    AdsLdap b(SambaEinstellung(), SambaKennwort());
    const QString dn = QStringLiteral("CN=Typen,") + ou.dn();
    AdsAttributliste neu;
    neu.setzen(QStringLiteral("objectClass"), QStringLiteral("user"));
    // This name must be unique in the whole domain, not just in the unit. The unit's DN differs
    // from run to run, and its hash modulo 100000 keeps the name at seven characters or fewer.
    neu.setzen(QStringLiteral("sAMAccountName"), QStringLiteral("ty%1").arg(qHash(ou.dn()) % 100000));
    neu.setzen(QStringLiteral("description"), QStringLiteral("Grüße"));
    neu.setzen(QStringLiteral("logonHours"), QByteArray(21, '\x0f'));
    AdsFehler f = b.anlegen({}, dn, neu);
    QVERIFY2(f.ok(), qPrintable(f.text));
    AdsAttributliste a;
    f = b.lesen({}, dn, a);
    QVERIFY2(f.ok(), qPrintable(f.text));
    QCOMPARE(a.erster(QStringLiteral("userAccountControl")).metaType().id(), int(QMetaType::LongLong));
    // 546 = 512 + 32 + 2: a normal account, no password required, disabled. The test did not set
    // it; it is the state of a user created without a password.
    QCOMPARE(a.erster(QStringLiteral("userAccountControl")).toLongLong(), 546);
    QCOMPARE(a.erster(QStringLiteral("whenCreated")).metaType().id(), int(QMetaType::QDateTime));
    // The SID arrives as bytes and is turned into text for the comparison; S-1-5-21- starts the
    // SIDs of domain accounts.
    QVERIFY(AdsSidText(a.erster(QStringLiteral("objectSid")).toByteArray())
                .startsWith(QStringLiteral("S-1-5-21-")));
    QCOMPARE(a.erster(QStringLiteral("logonHours")).toByteArray(), QByteArray(21, '\x0f'));
    QCOMPARE(a.erster(QStringLiteral("description")).toString(), QStringLiteral("Grüße"));
    QCOMPARE(a.erster(QStringLiteral("distinguishedName")).toString(), dn);
    QVERIFY(a.werte(QStringLiteral("objectClass")).contains(QStringLiteral("user")));
    // Spelled as the table spells it, whatever the server sent.
    QVERIFY(a.namen().contains(QStringLiteral("sAMAccountName")));
}

// Takes one account through its life. The order counts: a password has to be set before the
// account is enabled, and the account must be enabled before a sign-on can succeed.
void TstAdsLdap::entfernenUndAnmelden()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    TestOu ou(QStringLiteral("anmelden"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    AdsLdap b(SambaEinstellung(), SambaKennwort());
    const QString login = QStringLiteral("an%1").arg(qHash(ou.dn()) % 100000);
    const QString dn = QStringLiteral("CN=%1,%2").arg(login, ou.dn());
    AdsAttributliste neu;
    neu.setzen(QStringLiteral("objectClass"), QStringLiteral("user"));
    neu.setzen(QStringLiteral("sAMAccountName"), login);
    QVERIFY(b.anlegen({}, dn, neu).ok());
    // Removing what is not set succeeds, together with a real change.
    AdsFehler f = b.aendern({}, dn,
                            {{AdsAenderung::Entfernen, QStringLiteral("description"), {}},
                             {AdsAenderung::Ersetzen, QStringLiteral("givenName"), {QStringLiteral("Eva")}}});
    // The server applies the changes of one modify request together or not at all, so an error
    // over the missing description would have cost the new givenName too.
    QVERIFY2(f.ok(), qPrintable(f.text));

    f = b.passwortSetzen({}, dn, QStringLiteral("x"));
    // One letter breaks the password policy; this is the number of the row "richtlinie" in
    // fehlernummern_data(), here from a real server.
    QCOMPARE(quint32(f.nummer), 0x800708C5u);
    QVERIFY(b.passwortSetzen({}, dn, QStringLiteral("Gutes-Kennwort-1")).ok());
    // 512 is a normal account without the disabled bit 2. The domain would refuse this while no
    // acceptable password is set.
    QVERIFY(b.aendern({}, dn, {{AdsAenderung::Ersetzen, QStringLiteral("userAccountControl"), {512}}}).ok());

    QVERIFY(b.anmelden({}, login, QStringLiteral("Gutes-Kennwort-1")).ok());
    QCOMPARE(quint32(b.anmelden({}, login, QStringLiteral("Falsch-1")).nummer), 0x8007052Eu);
    // A wrong old password has its own number, unlike a failed sign-on. The attempt must leave the
    // password as it was, since the next call still gives the first one as the old.
    f = b.passwortAendern({}, dn, QStringLiteral("Falsch-1"), QStringLiteral("Neues-Kennwort-2"));
    QVERIFY2(quint32(f.nummer) == 0x80070056u, qPrintable(f.text));
    QVERIFY(b.passwortAendern({}, dn, QStringLiteral("Gutes-Kennwort-1"), QStringLiteral("Neues-Kennwort-2"))
                .ok());
    QVERIFY(b.anmelden({}, login, QStringLiteral("Neues-Kennwort-2")).ok());
    // 514 = 512 + 2 disables the account again, with the password still right.
    QVERIFY(b.aendern({}, dn, {{AdsAenderung::Ersetzen, QStringLiteral("userAccountControl"), {514}}}).ok());
    f = b.anmelden({}, login, QStringLiteral("Neues-Kennwort-2"));
    QCOMPARE(quint32(f.nummer), 0x8007052Eu);
    // The number equals that of a wrong password, so the text is what tells the user the real
    // cause.
    QVERIFY2(f.text.contains(QStringLiteral("Konto deaktiviert")), qPrintable(f.text));
}

// Children come back in the order they were created in, whatever their names.
void TstAdsLdap::reihenfolgeDerTreffer()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    TestOu ou(QStringLiteral("reihe"));
    QVERIFY2(ou.ok(), qPrintable(ou.fehler()));
    AdsLdap b(SambaEinstellung(), SambaKennwort());
    // Neither rising nor falling by name, so a sort by name in either direction would fail the
    // comparison.
    const QStringList namen{QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("z"),
                            QStringLiteral("b")};
    for (const QString& n : namen) {
        AdsAttributliste neu;
        neu.setzen(QStringLiteral("objectClass"), QStringLiteral("organizationalUnit"));
        QVERIFY(b.anlegen({}, QStringLiteral("OU=%1,%2").arg(n, ou.dn()), neu).ok());
    }
    AdsLdapSuche s;
    s.basisDn = ou.dn();
    // One level below the unit: the unit itself must not be among the hits, or the list would have
    // five names and not four.
    s.bereich = AdsBereich::Ebene;
    s.attribute = {QStringLiteral("ou")};
    QList<AdsAttributliste> t;
    QVERIFY(b.suchen({}, s, t).ok());
    QStringList gefunden;
    for (const AdsAttributliste& a : t)
        gefunden << a.erster(QStringLiteral("ou")).toString();
    QCOMPARE(gefunden, namen);
    // Only what was asked for, plus the name and the class.
    QVERIFY(!t.first().enthaelt(QStringLiteral("uSNCreated")));
    QVERIFY(t.first().enthaelt(QStringLiteral("distinguishedName")));
    QVERIFY(t.first().enthaelt(QStringLiteral("objectClass")));

    s.filter = QStringLiteral("(ou=a");
    // The closing bracket is missing; the call must report the number of the row "filter" and not
    // an empty result.
    QCOMPARE(quint32(b.suchen({}, s, t).nummer), 0x8007203Eu);
}

// The expected values come from the environment, independent of what the store reads from the
// server.
void TstAdsLdap::systemInfo()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    AdsLdap b(SambaEinstellung(), SambaKennwort());
    const AdsSystemInfo i = b.systemInfo({});
    QCOMPARE(i.DomainShortName, qEnvironmentVariable("KAV_LDAP_DOMAIN"));
    // The realm is compared in lower case, since Kerberos realms are by custom written in capitals
    // and DNS names are not.
    QCOMPARE(i.DomainDNSName, qEnvironmentVariable("KAV_LDAP_REALM").toLower());
    QCOMPARE(i.DomainDN, qEnvironmentVariable("KAV_LDAP_BASE"));
    QVERIFY(i.DomainSid.startsWith(QStringLiteral("S-1-5-21-")));
    QVERIFY(!i.PDC.isEmpty());
    QCOMPARE(i.UserName, QStringLiteral("Administrator"));
    // The domain's own names address the default server.
    AdsAttributliste root;
    QVERIFY(b.rootDse(i.DomainDNSName, root).ok());
    // The domain's name and the name of its controller are both given as the server here; each
    // must be accepted although neither need be spelled like the configured address.
    QVERIFY(b.rootDse(i.PDC, root).ok());
    QCOMPARE(root.erster(QStringLiteral("defaultNamingContext")).toString(), i.DomainDN);
}

// A path naming another host ("LDAP://otherhost/..."): the administrator's
// credentials go only to the configured server and to the domain
// controllers the domain lists. The other host here relays to the real
// domain controller, so it would accept the bind: it must see no connection.
void TstAdsLdap::fremderServerOhneAnmeldedaten_data()
{
    // {port}, {dns} and {kurz} are filled in by the test, because the relay's port and the
    // controller's name are known only at run time.
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("erlaubt");
    QTest::newRow("anderer port") << "127.0.0.1:{port}" << false;
    QTest::newRow("anderer name") << "localhost:{port}" << false;
    QTest::newRow("fremder host") << "fremd.example" << false;
    // The same address as in the first row with another port: the host alone must not decide, the
    // port counts as well.
    QTest::newRow("standard mit port") << "127.0.0.1:636" << true;
    QTest::newRow("dc mit port") << "{dns}:636" << true;
    QTest::newRow("dc kurz") << "{kurz}" << true;
}

void TstAdsLdap::fremderServerOhneAnmeldedaten()
{
    if (!SambaVerfuegbar())
        DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
    QFETCH(QString, server);
    QFETCH(bool, erlaubt);
    // Points at port 636, where the real controller is reached through loopback, and counts what
    // is accepted. It lives to the end of the function, past the last use of the store.
    TcpRelais fremd(636);
    auto b = std::make_unique<AdsLdap>(SambaEinstellung(), SambaKennwort());
    // The store is later handed over through b; this reference serves the direct calls before that
    // and is not used afterwards.
    AdsLdap& ldap = *b;
    QVERIFY(ldap.verbinden().ok());
    AdsAttributliste root;
    QVERIFY(ldap.rootDse({}, root).ok());
    const QString dns = root.erster(QStringLiteral("dnsHostName")).toString();
    // The domain lists its domain controller by its names.
    QVERIFY2(ldap.domaenencontroller().contains(dns.toLower()),
             qPrintable(ldap.domaenencontroller().join(u' ')));
    // section() with 0, 0 takes the part before the first dot: dc01.schule.local gives dc01. The
    // list is in lower case, so the names are lowered for the lookup.
    QVERIFY(ldap.domaenencontroller().contains(dns.section(u'.', 0, 0).toLower()));
    server.replace(QStringLiteral("{port}"), QString::number(fremd.port()));
    server.replace(QStringLiteral("{dns}"), dns);
    server.replace(QStringLiteral("{kurz}"), dns.section(u'.', 0, 0));
    const QString basis = qEnvironmentVariable("KAV_LDAP_BASE");

    AdsAttributliste a;
    const AdsFehler f = ldap.lesen(server, basis, a);
    // One check for both kinds of row: a permitted name must deliver the domain root, another one
    // must fail.
    QVERIFY2(f.ok() == erlaubt, qPrintable(server + u' ' + f.text));
    if (!erlaubt) {
        QCOMPARE(f.nummer, AdsHr::ServerNichtErreichbar);
        // The message has to quote the server as it was written, port included, so the user finds
        // it in the path.
        QVERIFY2(f.text.contains(QStringLiteral("\"%1\"").arg(server)), qPrintable(f.text));
        QVERIFY2(f.text.contains(QStringLiteral("kein Domänencontroller")), qPrintable(f.text));
        // A user's credentials are not checked there either.
        QVERIFY(!ldap.anmelden(server, QStringLiteral("Administrator"), SambaKennwort()).ok());
    }
    // The same through a path.
    AdsProgrammordnerSetzen(m_dir->path());
    // Passes ownership on, which leaves b empty; from here on the store is reached through paths.
    AdsBackendSetzen(std::move(b));
    const AdsObjekt o = AdsBinden(QStringLiteral("LDAP://%1/%2").arg(server, basis));
    QCOMPARE(o.gueltig(), erlaubt);
    // Takes the store out again, so that no later test works with this one by accident.
    AdsBackendSetzen(nullptr);
    // Checked last to cover the read, the sign-on and the path together. Permitted rows expect 0
    // too, as they lead to the controller directly and not through the relay.
    QCOMPARE(fremd.verbindungen(), 0);
}

// Starts the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(TstAdsLdap)
#include "tst_adsldap.moc"
