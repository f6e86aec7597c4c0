// Contract cases of the directory interface, run for every backend.
#include "hlp_vertrag.h"
#include "support/gelingt.h"

#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"

#include <QRegularExpression>

#include <QTest>

namespace {

// The logon must be refused (see anmeldungAbgelehnt); ends the case when not.
#define ABGELEHNT(...)                                                                                       \
    do {                                                                                                     \
        anmeldungAbgelehnt(__VA_ARGS__);                                                                     \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (0)

// One object drives all cases: Qt Test calls init() before and cleanup() after every case and
// every data row, so each starts with a new backend and an empty work OU. The slots ending in
// _data only fill tables. The helpers above the slots build objects inside the work OU; most cases
// write through one object and check through a second bind, which shows what the directory stored
// and not what the writing object still holds.
class Vertrag : public QObject {
    Q_OBJECT
public:
    explicit Vertrag(const AdsVertragsUmgebung& u) : m_u(u) {}

private:
    // A copy, so the object does not depend on the caller's environment staying alive. erzeugen()
    // supplies the backend of each case; praefix, arbeitsOu and frischeDomaene steer names and
    // skips.
    AdsVertragsUmgebung m_u;
    QString m_domaene; // domain DN
    QString m_ou;      // work OU DN
    // Short domain name, read by init(). The WinNT paths are built from it, while the LDAP paths
    // use the two DNs above.
    QString m_netbios;

    // Takes a finished RDN including its type, for example "CN=" plus the login, and puts it
    // directly below the work OU. Nothing is escaped here, so a name with a comma or a plus sign
    // must pass through AdsDnEscapen() first.
    QString pfad(const QString& rdn) const { return QStringLiteral("LDAP://") + rdn + u',' + m_ou; }
    // Account names must be unique in the whole domain, not just in the work OU. The prefix
    // therefore belongs on every account a case makes, and the searches put the same prefix in
    // front of the names they look for.
    QString login(const QString& n) const { return m_u.praefix + n; }

    // Creates a user with only its mandatory names; it has no password and is still disabled.
    // `container` is a full ADsPath, and when it is empty the work OU is used. The RDN and the
    // account name are both login(n), so callers can find the user through either view.
    AdsObjekt userAnlegen(const QString& n, const QString& container = {})
    {
        AdsObjekt c = AdsBinden(container.isEmpty() ? QStringLiteral("LDAP://") + m_ou : container);
        AdsObjekt u = c.Create(QStringLiteral("user"), QStringLiteral("CN=") + login(n));
        u.Put(QStringLiteral("sAMAccountName"), login(n));
        // A failed commit is only logged. The object comes back with its error still set, so a
        // caller that depends on the user has to check Fehlernummer() itself, as
        // userAnlegenUndLesen() does.
        if (!u.SetInfo())
            qWarning() << "userAnlegen" << n << u.Fehlertext();
        return u;
    }
    // No groupType is put, so the backend's default kind of group is made. Callers that need a
    // certain scope or a distribution group create theirs by hand, as gruppenbereich() does.
    AdsObjekt gruppeAnlegen(const QString& n)
    {
        AdsObjekt c = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        AdsObjekt g = c.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(n));
        g.Put(QStringLiteral("sAMAccountName"), login(n));
        // GELINGT stands here because this function returns a value: QVERIFY leaves its function
        // with a plain return, which does not compile outside void functions.
        GELINGT(g.SetInfo());
        return g;
    }
    // `n` is used without the prefix, because an OU name only has to be unique in its container
    // and init() empties the work OU. `in` is the full ADsPath of the parent; left empty, the work
    // OU is the parent.
    AdsObjekt ouAnlegen(const QString& n, const QString& in = {})
    {
        AdsObjekt c = AdsBinden(in.isEmpty() ? QStringLiteral("LDAP://") + m_ou : in);
        AdsObjekt o = c.Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + n);
        GELINGT(o.SetInfo());
        return o;
    }

    // Logs on as `name` and expects the refusal with the reason code
    // ("data 773") and the reason in the text.
    void anmeldungAbgelehnt(const QString& name, const QString& kennwort, const QString& code,
                            const QString& grund)
    {
        // The work OU is the bind target because it surely exists at this point, so a failure
        // comes from the credentials or the account's state and not from the path.
        AdsObjekt o = AdsBindenMit(QStringLiteral("LDAP://") + m_ou, name, kennwort);
        // The failing check returns from this helper only, not from the case that called it. That
        // is why the cases go through ABGELEHNT, which looks at the test's state afterwards and
        // leaves the case as well.
        QVERIFY2(!o.gueltig(), qPrintable(QStringLiteral("angemeldet statt ") + code));
        QCOMPARE(o.Fehlernummer(), AdsHr::Anmeldefehler);
        // The word boundaries keep a code from matching inside a longer one: "533" must not be
        // found in "data 5331". Case is ignored because the codes are hexadecimal, so "52e" and
        // "52E" are the same.
        const QRegularExpression daten(QStringLiteral("\\bdata ") + code + QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(daten.match(o.Fehlertext()).hasMatch() && o.Fehlertext().contains(grund),
                 qPrintable(code + QStringLiteral(": ") + o.Fehlertext()));
    }

private slots:
    // The order matters: backend first, then the domain's names, then the work OU, whose DN is
    // built from those names. When a check in here fails, Qt Test does not run the case that would
    // follow.
    void init()
    {
        // Must come before the first bind, since the binds below are answered by the backend set
        // here. Each case and each data row gets its own one from erzeugen().
        AdsBackendSetzen(m_u.erzeugen());
        // Drops an error that an earlier case left in the shared last-error state, so nothing
        // below can mistake it for its own.
        AdsFehlerLoeschen();
        AdsObjekt root = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        QVERIFY2(root.gueltig(), qPrintable(root.Fehlertext()));
        m_domaene = root.Get(QStringLiteral("defaultNamingContext")).toString();
        m_netbios = AdsSystemInformation().DomainShortName;
        m_ou = QStringLiteral("OU=") + m_u.arbeitsOu + u',' + m_domaene;
        // On a lasting domain, an aborted run can leave its work OU behind. DeleteObject() takes
        // the OU with all its content; without this step the SetInfo() below would fail because
        // the name is taken.
        AdsObjekt alt = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        if (alt.gueltig())
            QVERIFY(alt.DeleteObject());
        // Create() only prepares the entry; it exists in the directory after SetInfo().
        AdsObjekt ou =
            AdsBinden(QStringLiteral("LDAP://") + m_domaene)
                .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + m_u.arbeitsOu);
        QVERIFY2(ou.SetInfo(), qPrintable(ou.Fehlertext()));
    }

    // Qt Test also calls this when the case has failed, so a broken case does not leave its
    // accounts to the next one. The OU is bound anew because the case may have deleted it; then
    // there is nothing to do.
    void cleanup()
    {
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        if (ou.gueltig())
            GELINGT(ou.DeleteObject());
        // Last, because the bind and the delete above still need the backend.
        AdsBackendSetzen(nullptr);
    }

    void rootDseUndNamespace()
    {
        // Spelled differently from init() on purpose of the check: the name of the root entry is
        // accepted in either case.
        AdsObjekt root = AdsBinden(QStringLiteral("LDAP://rootDSE"));
        QVERIFY(!m_domaene.isEmpty());
        // DNs are compared in lower case here and further down, since upper and lower case do not
        // distinguish DNs and a backend may return its own spelling.
        QCOMPARE(root.Get(QStringLiteral("configurationNamingContext")).toString().toLower(),
                 (QStringLiteral("CN=Configuration,") + m_domaene).toLower());
        QVERIFY(root.Get(QStringLiteral("dnsHostName")).toString().contains(u'.'));
        const QStringList ns = AdsNamespaceLdap();
        QCOMPARE(ns.size(), 1);
        // The namespace lists paths that can be bound directly; its single entry must lead to the
        // same domain that the RootDSE names.
        QCOMPARE(AdsBinden(ns.last()).DistinguishedName().toLower(), m_domaene.toLower());
        // Binding "LDAP:" without slashes gives the namespace itself, whose only child is the
        // domain. falschePfade_data() has the counterpart: "LDAP:CN=x" is no valid path.
        const QList<AdsObjekt> k = AdsBinden(QStringLiteral("LDAP:")).Kinder();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().Class(), QStringLiteral("domainDNS"));
        // With a server part, the server's own RootDSE and objects.
        const QString server = root.Get(QStringLiteral("dnsHostName")).toString();
        AdsObjekt mitServer = AdsBinden(QStringLiteral("LDAP://") + server + QStringLiteral("/RootDSE"));
        QVERIFY2(mitServer.gueltig(), qPrintable(mitServer.Fehlertext()));
        // An object bound through a server keeps the server in its own path and in the path of its
        // parent. Code that walks upwards from it therefore stays on the same server.
        AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + server + u'/' + m_ou);
        QVERIFY2(ou.gueltig(), qPrintable(ou.Fehlertext()));
        QVERIFY(ou.ADsPath().startsWith(QStringLiteral("LDAP://") + server + u'/'));
        QCOMPARE(ou.Parent().toLower(), (QStringLiteral("LDAP://") + server + u'/' + m_domaene).toLower());
    }

    // Qt Test calls this once before the init() of the rows, so the members set there cannot be
    // relied on yet. The rows carry placeholders instead, %1 for the work OU's name and domain DN,
    // %2 for the short domain name, and falschePfade() fills them in.
    void falschePfade_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<qint32>("fehler");
        QTest::newRow("leer") << QString() << AdsHr::UngueltigerPfad;
        QTest::newRow("fremder Provider") << QStringLiteral("NDS://x/y") << AdsHr::UngueltigerPfad;
        QTest::newRow("ohne Schraegstriche") << QStringLiteral("LDAP:CN=x") << AdsHr::UngueltigerPfad;
        // The C++ literal ends in a single backslash, an escape with no character after it, so the
        // DN cannot be parsed. That is a bad path and not a missing object.
        QTest::newRow("DN kaputt") << QStringLiteral("LDAP://CN=a\\") << AdsHr::UngueltigerPfad;
        QTest::newRow("DN ohne =") << QStringLiteral("LDAP://abc,def") << AdsHr::UngueltigerPfad;
        // Well formed, but nothing is there: the error must differ from the rows above, so a
        // caller can tell a wrong path from an absent object.
        QTest::newRow("kein Objekt") << QStringLiteral("LDAP://CN=gibtsnicht,OU=%1") << AdsHr::KeinObjekt;
        QTest::newRow("fremde Domaene")
            << QStringLiteral("WinNT://GIBTSNICHTX/abc,user") << AdsHr::KeineDomaene;
        // The class suffix decides the error: the same unknown name gives BenutzerFehlt with
        // ",user" and GruppeFehlt with ",group", while the row above fails already at the domain.
        QTest::newRow("kein User") << QStringLiteral("WinNT://%2/nichtda123,user") << AdsHr::BenutzerFehlt;
        QTest::newRow("keine Gruppe") << QStringLiteral("WinNT://%2/nichtda123,group") << AdsHr::GruppeFehlt;
    }
    void falschePfade()
    {
        QFETCH(QString, pfad);
        QFETCH(qint32, fehler);
        if (pfad.contains(QStringLiteral("%1")))
            pfad = pfad.arg(m_u.arbeitsOu + u',' + m_domaene);
        pfad.replace(QStringLiteral("%2"), m_netbios);
        // Cleared so that the comparison with AdsLetzterFehler() below proves that this very bind
        // set the error, both on the object and in the shared state.
        AdsFehlerLoeschen();
        AdsObjekt o = AdsBinden(pfad);
        QVERIFY(!o.gueltig());
        QCOMPARE(o.Fehlernummer(), fehler);
        QVERIFY(!o.Fehlertext().isEmpty());
        QCOMPARE(AdsLetzterFehler().nummer, fehler);
        // Operations on a failed object fail too, without crashing.
        QVERIFY(!o.Put(QStringLiteral("description"), QStringLiteral("x")));
        QVERIFY(!o.SetInfo());
        QVERIFY(o.Kinder().isEmpty());
    }

    // Follows a user from creation through the defaults the directory adds by itself to later
    // writes and the two ways an attribute can be missing: unset, or unknown to the schema.
    void userAnlegenUndLesen()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("anna"));
        QVERIFY2(u.Fehlernummer() == 0, qPrintable(u.Fehlertext()));
        QCOMPARE(u.ADsPath(), pfad(QStringLiteral("CN=") + login(QStringLiteral("anna"))));
        // A new user is disabled until switched on.
        QVERIFY(u.AccountDisabled());
        QCOMPARE(u.Class(), QStringLiteral("user"));
        QCOMPARE(u.Name(), QStringLiteral("CN=") + login(QStringLiteral("anna")));
        QCOMPARE(u.Parent(), QStringLiteral("LDAP://") + m_ou);
        // objectClass has several values, one for each class in the inheritance chain, so it is
        // read with GetEx() and searched instead of compared.
        QVERIFY(u.GetEx(QStringLiteral("objectClass")).contains(QStringLiteral("user")));
        // The category is the DN of a schema class, and for a user that class is Person. Filters
        // with objectCategory=person further down rely on this.
        QVERIFY(u.Get(QStringLiteral("objectCategory")).toString().startsWith(QStringLiteral("CN=Person,")));
        QVERIFY((u.userFlags() & AdsUac::NormalesKonto) != 0);
        // Attribute names are found regardless of case; "Department" is written below and read
        // back as "department" for the same reason.
        QCOMPARE(u.Get(QStringLiteral("SAMACCOUNTNAME")).toString(), login(QStringLiteral("anna")));
        // A binary SID has 8 bytes plus 4 for each sub-authority. A domain account has five of
        // them, 8 + 5 * 4 = 28 bytes, whereas a built-in one like S-1-5-32-544 has two and only
        // 16.
        QVERIFY(u.Get(QStringLiteral("objectSid")).toByteArray().size() >= 24);
        // 513 is the last part of the SID of the domain users group, the primary group a new user
        // gets without being asked. bekannteKonten_data() ties the number to the group's name.
        QCOMPARE(u.Get(QStringLiteral("primaryGroupID")).toLongLong(), 513LL);
        // Attributes written one by one, each committed.
        QVERIFY(u.Put(QStringLiteral("givenName"), QStringLiteral("Anna")));
        QVERIFY(u.Put(QStringLiteral("sn"), QStringLiteral("Müller")));
        QVERIFY(u.Put(QStringLiteral("Department"), QStringLiteral("5a")));
        // One commit sends the three puts above together. Until then they are only pending in this
        // object.
        QVERIFY(u.SetInfo());
        AdsObjekt neu = AdsBinden(u.ADsPath());
        QCOMPARE(neu.Get(QStringLiteral("sn")).toString(), QStringLiteral("Müller"));
        QCOMPARE(neu.Get(QStringLiteral("department")).toString(), QStringLiteral("5a"));
        // A property that is not set.
        AdsObjekt leer = AdsBinden(u.ADsPath());
        // An unset attribute yields an invalid QVariant and sets an error on the object. Code that
        // reads optional attributes must expect both and not take the error for a failed
        // connection.
        QVERIFY(!leer.Get(QStringLiteral("telephoneNumber")).isValid());
        QCOMPARE(leer.Fehlernummer(), AdsHr::EigenschaftFehlt);
        // Unknown attribute: refused at the commit, the object unchanged.
        AdsObjekt x = AdsBinden(u.ADsPath());
        x.Put(QStringLiteral("gibtEsNichtAttribut"), QStringLiteral("1"));
        QVERIFY(!x.SetInfo());
        QCOMPARE(x.Fehlernummer(), AdsHr::AttributUnbekannt);
    }

    // Works in three stages: write the account properties and read them through LDAP, change the
    // same account through WinNT, then try logons. Each stage starts from the state the previous
    // one left, so moving a block changes which refusal the logons below get.
    void kontoEigenschaften()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("bert"));
        // The password is set before the account is enabled: a domain that demands a minimum
        // password length refuses to enable an account that has none.
        QVERIFY(u.SetPassword(QStringLiteral("Geheim-2023!x")));
        QVERIFY(u.setAccountDisabled(false));
        QVERIFY(u.setHomeDirectory(QStringLiteral("\\\\DC01\\Homes\\bert")));
        QVERIFY(u.setHomeDirDrive(QStringLiteral("H:")));
        QVERIFY(u.setProfile(QStringLiteral("\\\\DC01\\Profile\\bert")));
        QVERIFY(u.setLoginScript(QStringLiteral("start.cmd")));
        QVERIFY(u.setLoginWorkstations({QStringLiteral("PC01"), QStringLiteral("PC02")}));
        // One bit for each hour of the week: 7 * 24 = 168 bits, which are 21 bytes. All bits set
        // allows every hour; clearing the first byte bars eight of them and makes the value
        // distinguishable from the default.
        QByteArray stunden(21, char(0xFF));
        stunden[0] = 0;
        QVERIFY(u.setLoginHours(stunden));
        // Given in UTC because the directory stores the expiry as a UTC time. The comparison after
        // reading back thus holds in any time zone of the machine running it.
        const QDateTime ablauf(QDate(2031, 7, 31), QTime(0, 0), Qt::UTC);
        QVERIFY(u.setAccountExpirationDate(ablauf));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));

        AdsObjekt l = AdsBinden(u.ADsPath());
        QVERIFY(!l.AccountDisabled());
        QCOMPARE(l.HomeDirectory(), QStringLiteral("\\\\DC01\\Homes\\bert"));
        QCOMPARE(l.HomeDirDrive(), QStringLiteral("H:"));
        QCOMPARE(l.Profile(), QStringLiteral("\\\\DC01\\Profile\\bert"));
        QCOMPARE(l.LoginScript(), QStringLiteral("start.cmd"));
        QCOMPARE(l.LoginWorkstations(), (QStringList{QStringLiteral("PC01"), QStringLiteral("PC02")}));
        QCOMPARE(l.LoginHours(), stunden);
        QCOMPARE(l.AccountExpirationDate(), ablauf);
        // The raw attribute is a 64-bit number in two halves. Comparing wert() with the converted
        // date checks the joining of the halves apart from AccountExpirationDate(), which was
        // compared above.
        const AdsGrosseZahl z = AdsGrosseZahl::aus(l.Get(QStringLiteral("accountExpires")));
        QVERIFY(z.gesetzt);
        QCOMPARE(z.wert(), AdsFiletimeAusDatum(ablauf));
        QVERIFY(!l.IsAccountLocked());
        // pwdLastSet after SetPassword: a time in the past few minutes.
        const AdsGrosseZahl p = AdsGrosseZahl::aus(l.Get(QStringLiteral("pwdLastSet")));
        // The value counts steps of 100 ns since 1601, and the low half is full after about 429
        // seconds. A high half above zero therefore means a real time, while 0, the mark for "must
        // change", would fail here.
        QVERIFY(p.HighPart > 0);
        QVERIFY(!l.PasswordExpired());

        // The WinNT view of the same account.
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' +
                                login(QStringLiteral("bert")) + QStringLiteral(",user"));
        // The WinNT provider addresses the account by its login name and the short domain name,
        // without any container.
        QVERIFY2(w.gueltig(), qPrintable(w.Fehlertext()));
        // The ",user" suffix only selects the class while binding and is not part of the object's
        // own path. Note also the class names: "User" here, "user" in the LDAP view.
        QCOMPARE(w.ADsPath(), QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("bert")));
        QCOMPARE(w.Class(), QStringLiteral("User"));
        QCOMPARE(w.Name(), login(QStringLiteral("bert")));
        QCOMPARE(w.Get(QStringLiteral("HomeDirDrive")).toString(), QStringLiteral("H:"));
        QCOMPARE(w.Get(QStringLiteral("LoginScript")).toString(), QStringLiteral("start.cmd"));
        // Password never expires through userFlags, must change through PasswordExpired.
        const int flags = w.Get(QStringLiteral("userFlags")).toInt();
        // The flag is added to the value just read, not written alone, since userFlags is replaced
        // as a whole and the account's other bits would be lost.
        QVERIFY(w.Put(QStringLiteral("userFlags"), flags | AdsUac::PasswortLaeuftNieAb));
        QVERIFY(w.SetInfo());
        // Read through LDAP although written through WinNT: both views must work on the same
        // stored flags.
        QVERIFY(AdsBinden(u.ADsPath()).userFlags() & AdsUac::PasswortLaeuftNieAb);
        QVERIFY(w.Put(QStringLiteral("userFlags"), flags & ~AdsUac::PasswortLaeuftNieAb));
        QVERIFY(w.SetInfo());
        // After the bit is taken back, the flags must equal the value read at the start, which
        // proves that neither write touched another bit.
        QCOMPARE(AdsBinden(u.ADsPath()).userFlags(), flags);
        QVERIFY(w.Put(QStringLiteral("PasswordExpired"), 1));
        QVERIFY(w.SetInfo());
        QVERIFY(AdsBinden(u.ADsPath()).PasswordExpired());
        QCOMPARE(AdsBinden(w.ADsPath()).Get(QStringLiteral("PasswordExpired")).toInt(), 1);
        // Disabling and never expiring again.
        QVERIFY(l.setAccountDisabled(true));
        // An invalid date stands for "never expires", for writing here and for reading below.
        QVERIFY(l.setAccountExpirationDate(QDateTime()));
        QVERIFY(l.SetInfo());
        AdsObjekt z2 = AdsBinden(u.ADsPath());
        QVERIFY(z2.AccountDisabled());
        QVERIFY(!z2.AccountExpirationDate().isValid());
        // Logons are refused as the domain controller refuses them: the logon
        // failure, with the reason and its code in the text.
        const QString bert = login(QStringLiteral("bert"));
        const QString kennwort = QStringLiteral("Geheim-2023!x");
        // Three things would bar this logon: the account is disabled, its password must be
        // changed, and it is limited to two workstations. The disabled state is reported first.
        // The steps below lift one obstacle at a time and expect the next reason.
        ABGELEHNT(bert, kennwort, QStringLiteral("533"), QStringLiteral("Konto deaktiviert"));
        // A wrong password outranks the disabled state: whoever does not know the password learns
        // nothing about the account.
        ABGELEHNT(bert, QStringLiteral("falsch"), QStringLiteral("52e"), QStringLiteral("falsches Kennwort"));
        QVERIFY(z2.setAccountDisabled(false));
        QVERIFY(z2.SetInfo());
        // Still to change (PasswordExpired above) and limited to PC01 and PC02.
        ABGELEHNT(bert, kennwort, QStringLiteral("773"), QStringLiteral("Kennwort muss geändert werden"));
        QVERIFY(z2.setPasswordExpired(false));
        QVERIFY(z2.SetInfo());
        // With the password no longer due, the workstation limit shows. This expects that the
        // machine running the case is neither PC01 nor PC02.
        ABGELEHNT(bert, kennwort, QStringLiteral("531"), QStringLiteral("von dieser Arbeitsstation"));
        // An empty list lifts the limit. It goes in the same commit as the next obstacle, logon
        // hours with all 168 bits clear, so that only the hours can be the reason below.
        QVERIFY(z2.setLoginWorkstations({}));
        QVERIFY(z2.setLoginHours(QByteArray(21, '\0')));
        QVERIFY2(z2.SetInfo(), qPrintable(z2.Fehlertext()));
        ABGELEHNT(bert, kennwort, QStringLiteral("530"), QStringLiteral("zu dieser Zeit"));
        QVERIFY(z2.setLoginHours(QByteArray(21, char(0xFF))));
        // All hours are open again, and an expiry in the past takes over as the only obstacle.
        QVERIFY(z2.setAccountExpirationDate(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)));
        QVERIFY(z2.SetInfo());
        ABGELEHNT(bert, kennwort, QStringLiteral("701"), QStringLiteral("Konto abgelaufen"));
        QVERIFY(z2.setAccountExpirationDate(QDateTime()));
        QVERIFY(z2.SetInfo());
        // The counter-check: with all obstacles gone, the same name and password must get in. It
        // proves that the refusals above came from the account's state.
        AdsObjekt an = AdsBindenMit(QStringLiteral("LDAP://") + m_ou, bert, kennwort);
        QVERIFY2(an.gueltig(), qPrintable(an.Fehlertext()));
        ABGELEHNT(bert, QStringLiteral("falsch"), QStringLiteral("52e"), QStringLiteral("falsches Kennwort"));
    }

    // Wrong passwords up to the domain's threshold lock the account. Only on
    // a domain of its own: the policy holds for every account of the domain.
    void kontoSperre()
    {
        // kontoEigenschaften() and the other logon cases use wrong passwords too; on a shared
        // domain, a threshold of two set here would lock accounts that have nothing to do with
        // this case.
        if (!m_u.frischeDomaene)
            QSKIP("changes the lockout policy of the whole domain");
        AdsObjekt u = userAnlegen(QStringLiteral("olga"));
        QVERIFY(u.SetPassword(QStringLiteral("Geheim-2023!o")));
        QVERIFY(u.setAccountDisabled(false));
        QVERIFY(u.SetInfo());
        AdsObjekt d = AdsBinden(QStringLiteral("WinNT://") + m_netbios);
        // From the second wrong password on the account is locked. The count runs: falsch1 makes
        // 1, falsch2 makes 2 and locks, the unlock and the good logon start over, falsch3 makes 1
        // again.
        QVERIFY(d.Put(QStringLiteral("MaxBadPasswordsAllowed"), 2));
        QVERIFY2(d.SetInfo(), qPrintable(d.Fehlertext()));
        const QString olga = login(QStringLiteral("olga"));
        ABGELEHNT(olga, QStringLiteral("falsch1"), QStringLiteral("52e"),
                  QStringLiteral("falsches Kennwort"));
        QVERIFY(!AdsBinden(u.ADsPath()).IsAccountLocked());
        // The attempt that reaches the threshold is still answered as a wrong password. The lock
        // only shows in the account's state and in the logons after it.
        ABGELEHNT(olga, QStringLiteral("falsch2"), QStringLiteral("52e"),
                  QStringLiteral("falsches Kennwort"));
        AdsObjekt gesperrt = AdsBinden(u.ADsPath());
        QVERIFY(gesperrt.IsAccountLocked());
        // This is the right password, and it is refused all the same: the lock counts before a
        // correct password.
        ABGELEHNT(olga, QStringLiteral("Geheim-2023!o"), QStringLiteral("775"),
                  QStringLiteral("Konto gesperrt"));
        // Unlocking is a property write like any other and takes effect with SetInfo().
        QVERIFY(gesperrt.setIsAccountLocked(false));
        QVERIFY(gesperrt.SetInfo());
        QVERIFY(
            AdsBindenMit(QStringLiteral("LDAP://") + m_ou, olga, QStringLiteral("Geheim-2023!o")).gueltig());
        // A successful logon starts the count anew.
        ABGELEHNT(olga, QStringLiteral("falsch3"), QStringLiteral("52e"),
                  QStringLiteral("falsches Kennwort"));
        QVERIFY(!AdsBinden(u.ADsPath()).IsAccountLocked());
    }

    // The security descriptor read, changed (the user may not change the
    // password) and read back; the user's own change is refused then.
    void sicherheitsbeschreibung()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("lena"));
        QVERIFY(u.SetPassword(QStringLiteral("Geheim-2023!a")));
        QVERIFY(u.setAccountDisabled(false));
        QVERIFY(u.SetInfo());
        AdsObjekt l = AdsBinden(u.ADsPath());
        // Kept unchanged until the end: the denial is built from it, and it is written back later
        // to undo the denial.
        const QByteArray sd = l.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QVERIFY2(AdsSicherheitsbeschreibungGueltig(sd), sd.toHex().constData());
        QVERIFY(!AdsKennwortAendernVerweigert(sd));
        // ChangePassword() is the user's own change and needs the old password; SetPassword()
        // further down is the administrator's reset and does not. This first change must succeed,
        // or the refusal later would prove nothing.
        QVERIFY2(l.ChangePassword(QStringLiteral("Geheim-2023!a"), QStringLiteral("Geheim-2023!b")),
                 qPrintable(l.Fehlertext()));

        // Yields a new descriptor with the denial added, while `sd` stays as it was read.
        const QByteArray verweigert = AdsKennwortAendernVerweigern(sd);
        QVERIFY(AdsKennwortAendernVerweigert(verweigert));
        QVERIFY(l.Put(QStringLiteral("nTSecurityDescriptor"), verweigert));
        QVERIFY2(l.SetInfo(), qPrintable(l.Fehlertext()));
        AdsObjekt w = AdsBinden(u.ADsPath());
        // What comes back is checked for a valid form and for the denial, not for bytes equal to
        // those written.
        const QByteArray zurueck = w.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QVERIFY(AdsSicherheitsbeschreibungGueltig(zurueck));
        QVERIFY(AdsKennwortAendernVerweigert(zurueck));
        // The old password given is the right one, set by the change above, so the refusal can
        // only come from the descriptor. The error number confirms it.
        QVERIFY(!w.ChangePassword(QStringLiteral("Geheim-2023!b"), QStringLiteral("Geheim-2023!c")));
        QVERIFY2(w.Fehlernummer() == AdsHr::ZugriffVerweigert, qPrintable(w.Fehlertext()));
        // Clears the refusal that was expected, so that a text printed by a later check belongs to
        // that check.
        w.FehlerLoeschen();
        // An administrator still sets the password.
        QVERIFY2(w.SetPassword(QStringLiteral("Geheim-2023!d")), qPrintable(w.Fehlertext()));
        // A search that asks for the descriptor gets it.
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + m_ou +
                                        QStringLiteral(">;(sAMAccountName=") + login(QStringLiteral("lena")) +
                                        QStringLiteral(");nTSecurityDescriptor,ADsPath;subtree"));
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        // The search result must carry the descriptor in the same binary form as Get(), so the
        // same function can judge both.
        QVERIFY(AdsKennwortAendernVerweigert(
            e.datensaetze.first().wert(QStringLiteral("nTSecurityDescriptor")).toByteArray()));
        // The old descriptor back: the user may change it again.
        QVERIFY(w.Put(QStringLiteral("nTSecurityDescriptor"), sd));
        QVERIFY2(w.SetInfo(), qPrintable(w.Fehlertext()));
        QVERIFY(!AdsKennwortAendernVerweigert(
            AdsBinden(u.ADsPath()).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()));
        // The password is by now the one the administrator set, since the user's attempt before it
        // was refused. That is why this change starts from the fourth value and not from the
        // third.
        AdsObjekt wieder = AdsBinden(u.ADsPath());
        QVERIFY2(wieder.ChangePassword(QStringLiteral("Geheim-2023!d"), QStringLiteral("Geheim-2023!e")),
                 qPrintable(wieder.Fehlertext()));
    }

    // Goes through the four modes of PutEx() on attributes with many values and with one, then
    // shows how a failed change is got rid of.
    void mehrwertigUndPutEx()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("carl"));
        // Appending works on an attribute that has no value yet, so a caller need not know whether
        // to create or to extend it.
        QVERIFY(u.PutEx(AdsPutEx::Anhaengen, QStringLiteral("proxyAddresses"),
                        QStringList{QStringLiteral("SMTP:a@x.de"), QStringLiteral("smtp:b@x.de")}));
        QVERIFY(u.SetInfo());
        QCOMPARE(AdsBinden(u.ADsPath()).GetEx(QStringLiteral("proxyAddresses")).size(), 2);
        // Only the listed value goes; the other stays. With one value left, Get() gives it
        // directly as text and not as a list, which the next comparison relies on.
        QVERIFY(u.PutEx(AdsPutEx::Entfernen, QStringLiteral("proxyAddresses"),
                        QStringList{QStringLiteral("smtp:b@x.de")}));
        QVERIFY(u.SetInfo());
        QCOMPARE(AdsBinden(u.ADsPath()).Get(QStringLiteral("proxyAddresses")).toString(),
                 QStringLiteral("SMTP:a@x.de"));
        // Clearing takes no value, hence the empty QVariant. Afterwards GetEx() gives an empty
        // list.
        QVERIFY(u.PutEx(AdsPutEx::Leeren, QStringLiteral("proxyAddresses"), QVariant()));
        QVERIFY(u.SetInfo());
        QVERIFY(AdsBinden(u.ADsPath()).GetEx(QStringLiteral("proxyAddresses")).isEmpty());
        // Clearing what is not set succeeds.
        QVERIFY(u.PutEx(AdsPutEx::Leeren, QStringLiteral("mail"), QVariant()));
        QVERIFY(u.SetInfo());
        QVERIFY(u.PutEx(AdsPutEx::Ersetzen, QStringLiteral("mail"), QStringList{QStringLiteral("c@x.de")}));
        QVERIFY(u.SetInfo());
        QCOMPARE(AdsBinden(u.ADsPath()).Get(QStringLiteral("mail")).toString(), QStringLiteral("c@x.de"));
        // A failed commit keeps the change pending, as the provider does.
        u.PutEx(AdsPutEx::Entfernen, QStringLiteral("proxyAddresses"),
                QStringList{QStringLiteral("nichtda")});
        QVERIFY(!u.SetInfo());
        // The second try fails as well because the refused change is still pending in the object.
        // Retrying alone never helps.
        QVERIFY(!u.SetInfo());
        // Reading the object anew throws the pending change away, so the commit below has nothing
        // left to send and succeeds.
        QVERIFY(u.GetInfo());
        QVERIFY(u.SetInfo());
    }

    // Everything a new account gets after its password in one commit: the
    // profile path cleared, enabled, logon script, "cannot change" in the
    // descriptor, never expires, must change; an attribute put twice counts
    // once, with its last value.
    void kontoeinstellungenInEinerAenderung()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("olga"));
        // Set beforehand so that there is a profile path to clear; clearing one that was never set
        // would pass even if the clearing were lost.
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\srv\\prof\\olga"));
        u.Put(QStringLiteral("description"), QStringLiteral("erst"));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        QVERIFY2(u.SetPassword(QStringLiteral("Geheim-2023!o")), qPrintable(u.Fehlertext()));
        // An empty string must remove the attribute, not store an empty value: the read below
        // expects an invalid QVariant.
        QVERIFY(u.setProfile(QString()));
        QVERIFY(u.setAccountDisabled(false));
        QVERIFY(u.setLoginScript(QStringLiteral("start.cmd")));
        const QByteArray sd = u.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray();
        QVERIFY(u.Put(QStringLiteral("nTSecurityDescriptor"), AdsKennwortAendernVerweigern(sd)));
        // Enabling the account above changed the same flags and is not committed yet. userFlags()
        // must already include that change, or this write would bring the disabled bit back; the
        // check of AccountDisabled() below catches it.
        QVERIFY(u.setUserFlags(u.userFlags() | AdsUac::PasswortLaeuftNieAb));
        QVERIFY(u.setPasswordExpired(true));
        QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("zwei")));
        QVERIFY(u.Put(QStringLiteral("description"), QStringLiteral("drei")));
        // A single commit carries everything since SetPassword(). "zwei" must not surface
        // anywhere: only the last value put for an attribute, "drei", counts.
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));

        AdsObjekt l = AdsBinden(u.ADsPath());
        QVERIFY2(l.gueltig(), qPrintable(l.Fehlertext()));
        QCOMPARE(l.Get(QStringLiteral("profilePath")), QVariant());
        QCOMPARE(l.Get(QStringLiteral("description")).toString(), QStringLiteral("drei"));
        QCOMPARE(l.LoginScript(), QStringLiteral("start.cmd"));
        QVERIFY(!l.AccountDisabled());
        QVERIFY(l.userFlags() & AdsUac::PasswortLaeuftNieAb);
        QVERIFY(l.PasswordExpired());
        QVERIFY(AdsKennwortAendernVerweigert(l.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()));
    }

    // A new account whose add carries its password, flags, must-change state
    // and descriptor: made complete in one step; a password the directory
    // refuses leaves no entry behind.
    void anlegenMitKennwort()
    {
        // A helper account that serves only as the source of a complete descriptor, since the
        // account to be made does not exist yet and has none to read.
        AdsObjekt muster = userAnlegen(QStringLiteral("must"));
        const QByteArray sd = AdsKennwortAendernVerweigern(
            AdsBinden(muster.ADsPath()).Get(QStringLiteral("nTSecurityDescriptor")).toByteArray());
        QVERIFY(!sd.isEmpty());
        AdsObjekt c = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        const QString kennwort = QStringLiteral("Geheim-2023!n");
        AdsObjekt u = c.Create(QStringLiteral("user"), QStringLiteral("CN=") + login(QStringLiteral("neu")));
        u.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("neu")));
        // The flags are given without the disabled bit, so the account is enabled from the start.
        // The comparison below expects precisely this value back, with nothing added by the
        // directory.
        QVERIFY(u.setUserFlags(AdsUac::NormalesKonto));
        QVERIFY(u.setPasswordExpired(true));
        QVERIFY(u.Put(QStringLiteral("nTSecurityDescriptor"), sd));
        // Called before SetInfo(), when there is no entry yet. The password has to wait in the
        // object and go out with the add.
        QVERIFY(u.SetPassword(kennwort));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        AdsObjekt l = AdsBinden(u.ADsPath());
        QVERIFY2(l.gueltig(), qPrintable(l.Fehlertext()));
        QCOMPARE(l.userFlags(), AdsUac::NormalesKonto);
        QVERIFY(l.PasswordExpired());
        QVERIFY(AdsKennwortAendernVerweigert(l.Get(QStringLiteral("nTSecurityDescriptor")).toByteArray()));
        // The password is the account's: the logon is refused only for the change it owes.
        ABGELEHNT(login(QStringLiteral("neu")), kennwort, QStringLiteral("773"),
                  QStringLiteral("Kennwort muss geändert werden"));

        AdsObjekt schwach =
            c.Create(QStringLiteral("user"), QStringLiteral("CN=") + login(QStringLiteral("schw")));
        schwach.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("schw")));
        QVERIFY(schwach.setUserFlags(AdsUac::NormalesKonto));
        // Far too short on purpose. It is accepted into the object here and refused at the commit,
        // as the password only meets the domain's rules there.
        QVERIFY(schwach.SetPassword(QStringLiteral("ab")));
        QVERIFY(!schwach.SetInfo());
        QCOMPARE(schwach.Fehlernummer(), AdsHr::KennwortRichtlinie);
        // A refused password must not leave a half-made account: the name would be taken, and a
        // second try with a better password would fail as a duplicate.
        QVERIFY(!AdsBinden(pfad(QStringLiteral("CN=") + login(QStringLiteral("schw")))).gueltig());
    }

    void kontonameRegeln()
    {
        userAnlegen(QStringLiteral("dora"));
        // A second container rules out a clash of RDNs, so the refusal below can only come from
        // the account name.
        AdsObjekt ou2 = ouAnlegen(QStringLiteral("Andere"));
        // The login name is unique in the whole domain.
        AdsObjekt d = ou2.Create(QStringLiteral("user"), QStringLiteral("CN=dora2"));
        // Differs from the existing name in case alone, and the RDN is a different one. Case does
        // not make an account name unique.
        d.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("DORA")));
        QVERIFY(!d.SetInfo());
        QCOMPARE(d.Fehlernummer(), AdsHr::ObjektVorhanden);
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://CN=dora2,") + ou2.DistinguishedName()).gueltig());
        // At most 20 characters.
        AdsObjekt l = ou2.Create(QStringLiteral("user"), QStringLiteral("CN=lang"));
        // The digits alone are 21 characters, so the limit is passed whatever the prefix is.
        l.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("123456789012345678901")));
        QVERIFY(!l.SetInfo());
        QCOMPARE(l.Fehlernummer(), AdsHr::Einschraenkung);
        // The same RDN twice in one container.
        AdsObjekt c =
            AdsBinden(QStringLiteral("LDAP://") + m_ou)
                .Create(QStringLiteral("user"), QStringLiteral("CN=") + login(QStringLiteral("dora")));
        // The reverse of the first check: the account name is free, and only the RDN is taken.
        // Both kinds of clash give the same error number.
        c.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("dora3")));
        QVERIFY(!c.SetInfo());
        QCOMPARE(c.Fehlernummer(), AdsHr::ObjektVorhanden);
        // A user needs CN=, an OU needs OU=.
        AdsObjekt f = AdsBinden(QStringLiteral("LDAP://") + m_ou)
                          .Create(QStringLiteral("user"), QStringLiteral("OU=x"));
        f.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("x")));
        QVERIFY(!f.SetInfo());
        QCOMPARE(f.Fehlernummer(), AdsHr::Namensverletzung);
    }

    // Each row has characters that mean something in a DN: the comma and the plus sign separate,
    // "=" ends the type, and "#" is special at the start. The last row also has the semicolon that
    // separates the parts of a search text.
    void namenMitSonderzeichen_data()
    {
        QTest::addColumn<QString>("cn");
        QTest::newRow("Komma") << QStringLiteral("Müller, Hans");
        QTest::newRow("Anfuehrung") << QStringLiteral("Der \"Chef\"");
        QTest::newRow("Raute") << QStringLiteral("#1 Gast");
        QTest::newRow("Umlaute") << QStringLiteral("Jürgen Öß");
        QTest::newRow("Plus Semikolon") << QStringLiteral("a+b;c=d");
    }
    void namenMitSonderzeichen()
    {
        QFETCH(QString, cn);
        const QString rdn = QStringLiteral("CN=") + AdsDnEscapen(cn);
        AdsObjekt u = AdsBinden(QStringLiteral("LDAP://") + m_ou).Create(QStringLiteral("user"), rdn);
        // The account name cannot take these characters, so it is made from a number of at most
        // four digits. Equal numbers for two rows do no harm, since every row begins with an empty
        // OU.
        u.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("sz%1").arg(qHash(cn) % 10000)));
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
        AdsObjekt b = AdsBinden(QStringLiteral("LDAP://") + rdn + u',' + m_ou);
        QVERIFY2(b.gueltig(), qPrintable(b.Fehlertext()));
        // The escaping belongs to the path only; the stored attribute must be the plain name,
        // without any backslash.
        QCOMPARE(b.Get(QStringLiteral("cn")).toString(), cn);
        QList<AdsRdn> teile;
        // The way back: taking the returned DN apart must undo the escaping and give the plain
        // name as the value of the first part.
        QVERIFY(AdsDnZerlegen(b.DistinguishedName(), teile));
        QCOMPARE(teile.first().wert, cn);
        // A filter has escaping rules of its own, so AdsFilterEscapen() is used here and not the
        // DN version. For "a+b;c=d" the semicolon inside the filter must not end it early.
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + m_ou + QStringLiteral(">;(cn=") +
                                        AdsFilterEscapen(cn) + QStringLiteral(");ADsPath,cn;onelevel"));
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        QCOMPARE(e.datensaetze.first().text(QStringLiteral("cn")), cn);
        QVERIFY(AdsBinden(e.datensaetze.first().text(QStringLiteral("adspath"))).gueltig());
    }

    // Walks one membership through both views. They share the stored data but differ in error
    // numbers and in whether the primary group counts, so code that uses one view cannot take over
    // the other's checks blindly.
    void gruppenMitgliedschaft()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("emil"));
        AdsObjekt g = gruppeAnlegen(QStringLiteral("g5a"));
        QVERIFY2(g.Fehlernummer() == 0, qPrintable(g.Fehlertext()));
        const QString wu = QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("emil"));
        AdsObjekt wg = AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' +
                                 login(QStringLiteral("g5a")) + QStringLiteral(",group"));
        QVERIFY2(wg.gueltig(), qPrintable(wg.Fehlertext()));
        QVERIFY(!wg.IsMember(wu));
        QVERIFY2(wg.Add(wu), qPrintable(wg.Fehlertext()));
        QVERIFY(wg.IsMember(wu));
        // Adding twice is an error and not silently accepted. The number is the WinNT one; the
        // LDAP view answers the same situation with ObjektVorhanden further down.
        QVERIFY(!wg.Add(wu));
        QCOMPARE(wg.Fehlernummer(), AdsHr::SchonMitglied);
        // Both directions: member on the group, memberOf on the user.
        QVERIFY(AdsBinden(g.ADsPath()).IsMember(u.ADsPath()));
        QCOMPARE(AdsBinden(u.ADsPath()).Get(QStringLiteral("memberOf")).toString().toLower(),
                 g.DistinguishedName().toLower());
        // Only the explicit membership is listed. The primary group, which the user also has, is
        // not counted here.
        QCOMPARE(AdsBinden(u.ADsPath()).Groups().size(), 1);
        const QList<AdsObjekt> m = wg.Members();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().Name(), login(QStringLiteral("emil")));
        // The LDAP view reports an existing member as an existing object.
        AdsObjekt lg = AdsBinden(g.ADsPath());
        QVERIFY(!lg.Add(u.ADsPath()));
        QCOMPARE(lg.Fehlernummer(), AdsHr::ObjektVorhanden);
        QVERIFY(wg.Remove(wu));
        QVERIFY(!wg.IsMember(wu));
        // Removing someone who is not a member is an error as well, so the caller must check with
        // IsMember() or accept this number.
        QVERIFY(!wg.Remove(wu));
        QCOMPARE(wg.Fehlernummer(), AdsHr::NichtMitglied);
        QVERIFY(AdsBinden(u.ADsPath()).GetEx(QStringLiteral("memberOf")).isEmpty());
        // The primary group counts for the WinNT view.
        AdsObjekt db = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Benutzer"));
        QVERIFY2(db.gueltig(), qPrintable(db.Fehlertext()));
        AdsObjekt wdb =
            AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' +
                      db.Get(QStringLiteral("sAMAccountName")).toString() + QStringLiteral(",group"));
        // The user is in no member list of this group; it belongs to it only through
        // primaryGroupID. An LDAP read of "member" would miss it.
        QVERIFY(wdb.IsMember(wu));
        // Deleting the user removes it from the group.
        QVERIFY(lg.Add(u.ADsPath()));
        QVERIFY(AdsBinden(QStringLiteral("LDAP://") + m_ou)
                    .Delete(QStringLiteral("user"), QStringLiteral("CN=") + login(QStringLiteral("emil"))));
        // The directory keeps the links itself: no dead DN stays on the group once the user is
        // gone.
        QVERIFY(AdsBinden(g.ADsPath()).GetEx(QStringLiteral("member")).isEmpty());
    }

    // An account name is taken as written: blanks around it name no account.
    void winntNameMitBlank()
    {
        userAnlegen(QStringLiteral("blank"));
        const QString basis = QStringLiteral("WinNT://") + m_netbios + u'/';
        // Confirms first that the exact name binds. Otherwise the failures below could come from a
        // missing account instead of the blanks.
        QVERIFY(AdsBinden(basis + login(QStringLiteral("blank")) + QStringLiteral(",user")).gueltig());
        for (const QString& name :
             {u' ' + login(QStringLiteral("blank")), login(QStringLiteral("blank")) + u' '}) {
            AdsObjekt o = AdsBinden(basis + name + QStringLiteral(",user"));
            QVERIFY2(!o.gueltig(), qPrintable(name));
            QCOMPARE(o.Fehlernummer(), AdsHr::BenutzerFehlt);
        }
    }

    // A new group has exactly one scope (2, 4 or 8); any other groupType is
    // refused and nothing is created.
    void gruppenbereich_data()
    {
        // groupType is a signed 32-bit number whose top bit marks a security group, hence the
        // cast: 0x80000002 is stored and read back as -2147483646. Without the cast the comparison
        // in gruppenbereich() would have a large positive number on one side.
        QTest::addColumn<qlonglong>("typ");
        QTest::addColumn<bool>("angenommen");
        QTest::newRow("global") << qlonglong(qint32(0x80000002u)) << true;
        QTest::newRow("lokal") << qlonglong(qint32(0x80000004u)) << true;
        QTest::newRow("universal") << qlonglong(qint32(0x80000008u)) << true;
        QTest::newRow("verteiler global") << qlonglong(2) << true;
        // Has the one scope 2, and bit 1 besides. It is refused too: a single scope is not enough
        // when another low bit is set.
        QTest::newRow("3") << qlonglong(qint32(0x80000003u)) << false;
        QTest::newRow("ohne bereich") << qlonglong(qint32(0x80000000u)) << false;
        // 0x0C is 4 + 8, two scopes at once; the next row has 2 + 4.
        QTest::newRow("lokal und universal") << qlonglong(qint32(0x8000000Cu)) << false;
        QTest::newRow("global und lokal") << qlonglong(qint32(0x80000006u)) << false;
    }
    void gruppenbereich()
    {
        QFETCH(qlonglong, typ);
        QFETCH(bool, angenommen);
        AdsObjekt c = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        AdsObjekt g = c.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(QStringLiteral("gb")));
        g.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("gb")));
        g.Put(QStringLiteral("groupType"), typ);
        QCOMPARE(g.SetInfo(), angenommen);
        AdsObjekt b = AdsBinden(pfad(QStringLiteral("CN=") + login(QStringLiteral("gb"))));
        // Binding anew shows that a refused group left nothing behind, and that an accepted one
        // exists under its RDN.
        QCOMPARE(b.gueltig(), angenommen);
        if (angenommen)
            QCOMPARE(b.Get(QStringLiteral("groupType")).toLongLong(), typ);
        else
            QCOMPARE(g.Fehlernummer(), AdsHr::NichtBereit);
    }

    // An account's logon token (tokenGroups) holds the security groups it is
    // in, through nesting and its primary group too; a distribution group is
    // no part of it, nor a group reached only through one.
    void tokenNurSicherheitsgruppen()
    {
        const QString u = userAnlegen(QStringLiteral("tk")).ADsPath();
        // Makes a group and gives back the bound object with its SID as text. The bind after
        // SetInfo() is what reads the SID, which the directory assigns while adding.
        auto gruppe = [&](const char* n, bool verteiler) {
            AdsObjekt c = AdsBinden(QStringLiteral("LDAP://") + m_ou);
            AdsObjekt g = c.Create(QStringLiteral("group"), QStringLiteral("CN=") + login(QLatin1String(n)));
            g.Put(QStringLiteral("sAMAccountName"), login(QLatin1String(n)));
            // Written only for distribution groups. The others rely on the backend's default being
            // a security group; with another default the expected SIDs below would be missing.
            if (verteiler)
                g.Put(QStringLiteral("groupType"), 2); // global distribution group
            GELINGT(g.SetInfo());
            AdsObjekt b = AdsBinden(g.ADsPath());
            return std::pair{b, AdsSidAusWert(b.Get(QStringLiteral("objectSid")))};
        };
        auto [sicher, sicherSid] = gruppe("tks", false);
        auto [ueber, ueberSid] = gruppe("tku", false);
        auto [verteiler, verteilerSid] = gruppe("tkv", true);
        auto [hinter, hinterSid] = gruppe("tkh", false);
        // Two chains start at the user: tks and then tku, both security groups, and tkv, a
        // distribution group, followed by tkh. tkh is a security group itself but must stay out,
        // because the only way to it leads through tkv.
        GELINGT(sicher.Add(u));
        GELINGT(ueber.Add(sicher.ADsPath()));
        GELINGT(verteiler.Add(u));
        GELINGT(hinter.Add(verteiler.ADsPath()));
        // The directory computes tokenGroups on request and delivers it only to a search with
        // scope base, so the user itself is the base and the filter matches anything.
        const AdsErgebnis e = AdsSuchen(u'<' + u + QStringLiteral(">;(objectClass=*);tokenGroups;base"));
        QVERIFY2(e.ok() && e.datensaetze.size() == 1, qPrintable(e.fehler.text));
        const QVariant w = e.datensaetze.first().wert(QStringLiteral("tokenGroups"));
        QStringList token;
        // A single value may arrive bare and not as a list; it is wrapped so that the loop handles
        // both forms.
        for (const QVariant& t : w.typeId() == QMetaType::QVariantList ? w.toList() : QVariantList{w})
            token << AdsSidAusWert(t);
        // Cuts the last part off the SID and leaves the domain's: S-1-5-21-1-2-3-1105 becomes
        // S-1-5-21-1-2-3. With "-513" appended it names the primary group.
        const QString domaene = sicherSid.section(u'-', 0, -2);
        for (const QString& sid : {sicherSid, ueberSid, domaene + QStringLiteral("-513")})
            QVERIFY2(token.contains(sid), qPrintable(sid + QStringLiteral(" fehlt in ") + token.join(u' ')));
        for (const QString& sid : {verteilerSid, hinterSid})
            QVERIFY2(!token.contains(sid), qPrintable(sid + QStringLiteral(" in ") + token.join(u' ')));
    }

    void winntDomaene()
    {
        userAnlegen(QStringLiteral("fritz"));
        gruppeAnlegen(QStringLiteral("gadmin"));
        AdsObjekt d = AdsBinden(QStringLiteral("WinNT://") + m_netbios);
        QVERIFY2(d.gueltig(), qPrintable(d.Fehlertext()));
        QCOMPARE(d.Class(), QStringLiteral("Domain"));
        QVERIFY(d.Get(QStringLiteral("MinPasswordLength")).isValid());
        // Children of the WinNT domain are accounts from the whole domain, without containers. At
        // least two groups are expected: the one made here and one the domain has anyway.
        const QList<AdsObjekt> gruppen = d.Kinder({QStringLiteral("group")});
        QVERIFY(gruppen.size() >= 2);
        bool gefunden = false;
        for (const AdsObjekt& g : gruppen) {
            QCOMPARE(g.Class(), QStringLiteral("Group"));
            gefunden = gefunden || g.Name() == login(QStringLiteral("gadmin"));
        }
        QVERIFY(gefunden);
        for (const AdsObjekt& u : d.Kinder({QStringLiteral("User")}))
            QCOMPARE(u.Class(), QStringLiteral("User"));
        // The policies written through the WinNT domain object.
        const int alt = d.Get(QStringLiteral("MinPasswordLength")).toInt();
        // Counted in seconds: 1800 is 30 minutes.
        QVERIFY(d.Put(QStringLiteral("LockoutObservationInterval"), 1800));
        QVERIFY(d.Put(QStringLiteral("MinPasswordLength"), alt));
        QVERIFY2(d.SetInfo(), qPrintable(d.Fehlertext()));
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://") + m_netbios)
                     .Get(QStringLiteral("LockoutObservationInterval"))
                     .toInt(),
                 1800);
        // Without class suffix.
        QVERIFY(AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("fritz")))
                    .gueltig());
        // A user is no group.
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("fritz")) +
                           QStringLiteral(",group"))
                     .Fehlernummer(),
                 AdsHr::GruppeFehlt);
    }

    void rechner()
    {
        AdsObjekt c =
            AdsBinden(QStringLiteral("LDAP://") + m_ou)
                .Create(QStringLiteral("computer"), QStringLiteral("CN=") + login(QStringLiteral("PC1")));
        // A computer's account name ends in "$", but the WinNT path below leaves it out: the
        // provider has to add it when ",computer" is asked for.
        c.Put(QStringLiteral("sAMAccountName"), login(QStringLiteral("PC1$")));
        c.Put(QStringLiteral("userAccountControl"), 4096);
        QVERIFY2(c.SetInfo(), qPrintable(c.Fehlertext()));
        AdsObjekt w = AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("PC1")) +
                                QStringLiteral(",computer"));
        QVERIFY2(w.gueltig(), qPrintable(w.Fehlertext()));
        QCOMPARE(w.Class(), QStringLiteral("Computer"));
        QCOMPARE(AdsBinden(c.ADsPath()).Class(), QStringLiteral("computer"));
        // The container filter of class user also lists computers.
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + m_ou).Kinder({QStringLiteral("user")}).size(), 1);
        QCOMPARE(AdsBinden(QStringLiteral("LDAP://") + m_ou).Kinder({QStringLiteral("group")}).size(), 0);
    }

    void verschiebenUndUmbenennen()
    {
        AdsObjekt u = userAnlegen(QStringLiteral("gina"));
        AdsObjekt g = gruppeAnlegen(QStringLiteral("gg"));
        QVERIFY(AdsBinden(g.ADsPath()).Add(u.ADsPath()));
        AdsObjekt ziel = ouAnlegen(QStringLiteral("7b"));
        // Taken from the DN and therefore already escaped, as MoveHere() expects it. Passing the
        // same RDN moves the object without renaming it.
        const QString rdn = AdsDnErstesRdn(u.DistinguishedName());
        // The state before the move, read from a new bind, for comparing the change times below.
        const QDateTime geaendert = AdsBinden(u.ADsPath()).Get(QStringLiteral("whenChanged")).toDateTime();
        QVERIFY(geaendert.isValid());
        // The change time counts in seconds: the move comes in a later one.
        QTest::qWait(1100);
        AdsObjekt neu = ziel.MoveHere(u.ADsPath(), rdn);
        QVERIFY2(neu.gueltig(), qPrintable(ziel.Fehlertext()));
        QCOMPARE(neu.Parent().toLower(), ziel.ADsPath().toLower());
        // The moved object shows the change, as the undo's proof reads it.
        QVERIFY(AdsBinden(neu.ADsPath()).Get(QStringLiteral("whenChanged")).toDateTime() > geaendert);
        // The old path leads nowhere after a move. Whoever keeps paths must go on with the object
        // MoveHere() returns.
        QVERIFY(!AdsBinden(u.ADsPath()).gueltig());
        // The group follows the move.
        QCOMPARE(AdsBinden(g.ADsPath()).Get(QStringLiteral("member")).toString().toLower(),
                 neu.DistinguishedName().toLower());
        // Renaming in the same container.
        AdsObjekt umbenannt = ziel.MoveHere(neu.ADsPath(), QStringLiteral("CN=Gina Neu"));
        QVERIFY(umbenannt.gueltig());
        QCOMPARE(umbenannt.Get(QStringLiteral("cn")).toString(), QStringLiteral("Gina Neu"));
        // Renaming changes cn and the DN, but not the account name, so the user's logon stays the
        // same.
        QCOMPARE(umbenannt.Get(QStringLiteral("sAMAccountName")).toString(), login(QStringLiteral("gina")));
        // A name that is taken in the target.
        AdsObjekt zweiter = userAnlegen(QStringLiteral("hans"), ziel.ADsPath());
        AdsObjekt schon = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        AdsObjekt h2 = userAnlegen(QStringLiteral("hans2"));
        // Both users have different account names; only the RDN asked for is already used in the
        // target. The error is on the target container, since that is the object the call was made
        // on.
        QVERIFY(
            !ziel.MoveHere(h2.ADsPath(), QStringLiteral("CN=") + login(QStringLiteral("hans"))).gueltig());
        QCOMPARE(ziel.Fehlernummer(), AdsHr::ObjektVorhanden);
        // A failed move must leave the object at its old place.
        QVERIFY(AdsBinden(h2.ADsPath()).gueltig());
        // Moving an OU with content; not into itself.
        AdsObjekt ober = ouAnlegen(QStringLiteral("Jahrgang"));
        // Without a second argument the object keeps its name. The whole subtree comes along: the
        // two children counted below are the renamed user and the second one.
        AdsObjekt ouNeu = ober.MoveHere(ziel.ADsPath());
        QVERIFY2(ouNeu.gueltig(), qPrintable(ober.Fehlertext()));
        QCOMPARE(ouNeu.Kinder().size(), 2);
        AdsObjekt innen = ouNeu;
        // The target lies inside the OU to be moved, which would cut the branch off from the tree.
        QVERIFY(!innen.MoveHere(ober.ADsPath()).gueltig());
        Q_UNUSED(zweiter)
        Q_UNUSED(schon)
    }

    void loeschen()
    {
        AdsObjekt ou = ouAnlegen(QStringLiteral("Weg"));
        AdsObjekt innen = ouAnlegen(QStringLiteral("Innen"), ou.ADsPath());
        userAnlegen(QStringLiteral("ida"), innen.ADsPath());
        AdsObjekt c = AdsBinden(QStringLiteral("LDAP://") + m_ou);
        // Delete() on a container removes single entries only and refuses an OU that still has
        // content. DeleteObject() below is the call that takes everything beneath it, so the two
        // must not be swapped.
        QVERIFY(!c.Delete(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Weg")));
        QCOMPARE(c.Fehlernummer(), AdsHr::NichtBlatt);
        QVERIFY(AdsBinden(ou.ADsPath()).gueltig());
        QVERIFY(!c.Delete(QStringLiteral("user"), QStringLiteral("CN=nichtda")));
        QCOMPARE(c.Fehlernummer(), AdsHr::KeinObjekt);
        QVERIFY(AdsBinden(ou.ADsPath()).DeleteObject());
        QVERIFY(!AdsBinden(ou.ADsPath()).gueltig());
        // The user lay two levels down. Looking it up by login name proves that the deep delete
        // reached it and did not just hide it behind a missing path.
        QVERIFY(AdsBinden(QStringLiteral("WinNT://") + m_netbios + u'/' + login(QStringLiteral("ida")) +
                          QStringLiteral(",user"))
                    .Fehlernummer() == AdsHr::BenutzerFehlt);
        // The domain root is not deleted.
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://") + m_domaene).DeleteObject());
        QVERIFY(AdsBinden(QStringLiteral("LDAP://") + m_domaene).gueltig());
        // Children in the order they were made, class filter exact.
        ouAnlegen(QStringLiteral("B"));
        ouAnlegen(QStringLiteral("A"));
        userAnlegen(QStringLiteral("jan"));
        // "Weg" has been deleted and the user is filtered out, so two OUs remain. B was made
        // before A, and the list must not be sorted by name.
        const QList<AdsObjekt> k = c.Kinder({QStringLiteral("organizationalUnit")});
        QCOMPARE(k.size(), 2);
        QCOMPARE(k.at(0).Name(), QStringLiteral("OU=B"));
        QCOMPARE(k.at(1).Name(), QStringLiteral("OU=A"));
        QVERIFY(k.at(0).IstContainer());
    }

    // The expected names leave out the prefix and are written in sorted order, because filter()
    // strips and sorts what it finds. %1 stands for the prefix. The rows only make sense together
    // with the three users and the group that filter() creates.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("treffer"); // login suffixes, in order
        const QString p = m_u.praefix;
        QTest::newRow("gleich") << QStringLiteral("(sAMAccountName=%1f1)")
                                << QStringList{QStringLiteral("f1")};
        QTest::newRow("gross klein") << QStringLiteral("(SAMACCOUNTNAME=%1F1)")
                                     << QStringList{QStringLiteral("f1")};
        QTest::newRow("ohne Klammern")
            << QStringLiteral("sAMAccountName=%1f1") << QStringList{QStringLiteral("f1")};
        QTest::newRow("und") << QStringLiteral("(&(objectClass=user)(objectCategory=person)(sn=Meier))")
                             << QStringList{QStringLiteral("f1"), QStringLiteral("f2")};
        QTest::newRow("oder") << QStringLiteral("(|(givenName=Ute)(givenName=Tom))")
                              << QStringList{QStringLiteral("f1"), QStringLiteral("f3")};
        // Excluding sn=Meier among persons leaves f3. Without the category, the group and the OU
        // itself would match too, as they have no sn.
        QTest::newRow("nicht") << QStringLiteral("(&(objectCategory=person)(!(sn=Meier)))")
                               << QStringList{QStringLiteral("f3")};
        // f2 was created without a department and is missing here; the same gap keeps it out of
        // the "kleiner" row.
        QTest::newRow("vorhanden") << QStringLiteral("(department=*)")
                                   << QStringList{QStringLiteral("f1"), QStringLiteral("f3")};
        // The group's name begins with "g" after the prefix, so the pattern for "f" does not reach
        // it.
        QTest::newRow("anfang") << QStringLiteral("(sAMAccountName=%1f*)")
                                << QStringList{QStringLiteral("f1"), QStringLiteral("f2"),
                                               QStringLiteral("f3")};
        // "Ute Meier" and "Max Meier" contain "ei" and end in "r". "Tom Özdemir" also ends in "r"
        // but has "emi" and no "ei".
        QTest::newRow("mitte ende") << QStringLiteral("(displayName=*ei*r)")
                                    << QStringList{QStringLiteral("f1"), QStringLiteral("f2")};
        QTest::newRow("groesser") << QStringLiteral("(&(objectCategory=person)(employeeID>=2001))")
                                  << QStringList{QStringLiteral("f2"), QStringLiteral("f3")};
        // Compared as text: "5a" is not above "5b", "6c" is.
        QTest::newRow("kleiner") << QStringLiteral("(&(objectCategory=person)(department<=5b))")
                                 << QStringList{QStringLiteral("f1")};
        // The long number is the rule for a bitwise AND: it matches when all bits of the operand
        // are set. Bit 2 of userAccountControl marks a disabled account, which f2 and f3 still
        // are.
        QTest::newRow("bit deaktiviert")
            << QStringLiteral("(&(objectCategory=person)(userAccountControl:1.2.840.113556.1.4.803:=2))")
            << QStringList{QStringLiteral("f2"), QStringLiteral("f3")};
        QTest::newRow("bit nicht deaktiviert")
            << QStringLiteral("(&(objectCategory=person)(!(userAccountControl:1.2.840.113556.1.4.803:=2)))")
            << QStringList{QStringLiteral("f1")};
        QTest::newRow("kategorie gruppe")
            << QStringLiteral("(objectCategory=group)") << QStringList{QStringLiteral("gf")};
        // An attribute the schema does not know makes the comparison match nothing; the search
        // itself succeeds.
        QTest::newRow("unbekanntes Attribut") << QStringLiteral("(gibtsnicht=1)") << QStringList{};
        QTest::newRow("umlaut") << QStringLiteral("(sn=Öz*)") << QStringList{QStringLiteral("f3")};
        Q_UNUSED(p)
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, treffer);
        // The checks inside return from this lambda only, so filter() goes on after a failed one;
        // the case is still counted as failed.
        auto mach = [&](const QString& n, const QString& sn, const QString& vn, const QString& dep,
                        const QString& id, bool an) {
            AdsObjekt u = userAnlegen(n);
            u.Put(QStringLiteral("sn"), sn);
            u.Put(QStringLiteral("givenName"), vn);
            u.Put(QStringLiteral("displayName"), vn + u' ' + sn);
            // Left out entirely when empty, so that f2 really has no department and the presence
            // filter has something to exclude.
            if (!dep.isEmpty())
                u.Put(QStringLiteral("department"), dep);
            u.Put(QStringLiteral("employeeID"), id);
            QVERIFY(u.SetInfo());
            if (an) {
                QVERIFY(u.setAccountDisabled(false));
                QVERIFY(u.SetInfo());
            }
        };
        mach(QStringLiteral("f1"), QStringLiteral("Meier"), QStringLiteral("Ute"), QStringLiteral("5a"),
             QStringLiteral("2000"), true);
        mach(QStringLiteral("f2"), QStringLiteral("Meier"), QStringLiteral("Max"), {}, QStringLiteral("2001"),
             false);
        mach(QStringLiteral("f3"), QStringLiteral("Özdemir"), QStringLiteral("Tom"), QStringLiteral("6c"),
             QStringLiteral("2002"), false);
        gruppeAnlegen(QStringLiteral("gf"));
        // replace() and not arg(), since many rows have no placeholder, and arg() would print a
        // warning for each of them.
        filter.replace(QStringLiteral("%1"), m_u.praefix);
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + m_ou + QStringLiteral(">;") + filter +
                                        QStringLiteral(";sAMAccountName,ADsPath;subtree"));
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QStringList ist;
        for (const AdsDatensatz& r : e.datensaetze)
            ist << r.text(QStringLiteral("samaccountname")).mid(m_u.praefix.size()).toLower();
        // The search promises no order, so both sides are compared sorted.
        ist.sort();
        QCOMPARE(ist, treffer);
    }

    // The in-chain match follows member and memberOf through nested groups:
    // k1 in kc, kc in kb, kb in ka; k2 directly in ka; k3 in none.
    void inKette_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("treffer"); // login suffixes, sorted
        // The rule that makes the comparison follow links over any number of steps. Used with
        // memberOf it finds what lies inside a group; with member it finds the groups around an
        // entry.
        const QString regel = QStringLiteral(":1.2.840.113556.1.4.1941:=");
        QTest::newRow("memberOf kette") << QStringLiteral("(memberOf") + regel + QStringLiteral("CN=%1ka,%2)")
                                        << QStringList{QStringLiteral("k1"), QStringLiteral("k2"),
                                                       QStringLiteral("kb"), QStringLiteral("kc")};
        // The same question without the rule: only the direct members k2 and kb. The difference to
        // the row above, k1 and kc, is what the chain adds.
        QTest::newRow("memberOf direkt") << QStringLiteral("(memberOf=CN=%1ka,%2)")
                                         << QStringList{QStringLiteral("k2"), QStringLiteral("kb")};
        QTest::newRow("memberOf kette unten")
            << QStringLiteral("(memberOf") + regel + QStringLiteral("CN=%1kc,%2)")
            << QStringList{QStringLiteral("k1")};
        QTest::newRow("member kette")
            << QStringLiteral("(member") + regel + QStringLiteral("CN=%1k1,%2)")
            << QStringList{QStringLiteral("ka"), QStringLiteral("kb"), QStringLiteral("kc")};
        // The starting group kc is not among its own results; only the groups around it are.
        QTest::newRow("member kette gruppe")
            << QStringLiteral("(&(objectClass=group)(member") + regel + QStringLiteral("CN=%1kc,%2))")
            << QStringList{QStringLiteral("ka"), QStringLiteral("kb")};
        QTest::newRow("member kette niemand")
            << QStringLiteral("(member") + regel + QStringLiteral("CN=%1k3,%2)") << QStringList{};
        // The groups kb and kc are kept out by the category, so of the persons only k3 is left.
        QTest::newRow("nicht in kette") << QStringLiteral("(&(objectCategory=person)(!(memberOf") + regel +
                                               QStringLiteral("CN=%1ka,%2)))")
                                        << QStringList{QStringLiteral("k3")};
        QTest::newRow("kette gross klein")
            << QStringLiteral("(MEMBEROF") + regel + QStringLiteral("cn=%1KA,%2)")
            << QStringList{QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("kb"),
                           QStringLiteral("kc")};
        QTest::newRow("kein Objekt") << QStringLiteral("(memberOf") + regel + QStringLiteral("CN=nichtda,%2)")
                                     << QStringList{};
    }
    void inKette()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, treffer);
        AdsObjekt k1 = userAnlegen(QStringLiteral("k1"));
        AdsObjekt k2 = userAnlegen(QStringLiteral("k2"));
        userAnlegen(QStringLiteral("k3"));
        AdsObjekt ka = gruppeAnlegen(QStringLiteral("ka"));
        AdsObjekt kb = gruppeAnlegen(QStringLiteral("kb"));
        AdsObjekt kc = gruppeAnlegen(QStringLiteral("kc"));
        QVERIFY2(AdsBinden(kc.ADsPath()).Add(k1.ADsPath()), qPrintable(AdsLetzterFehler().text));
        QVERIFY(AdsBinden(kb.ADsPath()).Add(kc.ADsPath()));
        QVERIFY(AdsBinden(ka.ADsPath()).Add(kb.ADsPath()));
        QVERIFY(AdsBinden(ka.ADsPath()).Add(k2.ADsPath()));
        // The DNs in the filters are completed here, because the work OU's DN is only known after
        // init().
        filter.replace(QStringLiteral("%1"), m_u.praefix).replace(QStringLiteral("%2"), m_ou);
        const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + m_ou + QStringLiteral(">;") + filter +
                                        QStringLiteral(";sAMAccountName;subtree"));
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QStringList ist;
        for (const AdsDatensatz& r : e.datensaetze)
            ist << r.text(QStringLiteral("samaccountname")).mid(m_u.praefix.size()).toLower();
        ist.sort();
        QCOMPARE(ist, treffer);
    }

    // %1 becomes the work OU's DN, so the base is right in the rows that have one and the error
    // must come from the rest of the text: brackets, scope or quotes. The last row is the
    // exception, its base belongs to another provider.
    void filterFehler_data()
    {
        QTest::addColumn<QString>("anfrage");
        QTest::newRow("offene Klammer") << QStringLiteral("<LDAP://%1>;(cn=x;ADsPath;subtree");
        QTest::newRow("und offen") << QStringLiteral("<LDAP://%1>;(&(cn=x)(sn=y);ADsPath;subtree");
        QTest::newRow("zu viel zu") << QStringLiteral("<LDAP://%1>;(cn=x));ADsPath;subtree");
        QTest::newRow("leer") << QStringLiteral("<LDAP://%1>;;ADsPath;subtree");
        QTest::newRow("Bereich") << QStringLiteral("<LDAP://%1>;(cn=x);ADsPath;tief");
        QTest::newRow("SQL kaputt") << QStringLiteral("SELECT ADsPath FROM 'LDAP://%1' WHERE cn = 'x");
        QTest::newRow("SQL ohne FROM") << QStringLiteral("SELECT ADsPath WHERE cn='x'");
        QTest::newRow("Basis fremd") << QStringLiteral("<WinNT://x>;(cn=x);ADsPath;subtree");
    }
    void filterFehler()
    {
        QFETCH(QString, anfrage);
        const AdsErgebnis e = AdsSuchen(anfrage.replace(QStringLiteral("%1"), m_ou));
        QVERIFY(!e.ok());
        // Two numbers are accepted because a broken text can be noticed while reading the query or
        // while reading the path in it. What matters is that no result comes back.
        QVERIFY(e.fehler.nummer == AdsHr::SucheFehlerhaft || e.fehler.nummer == AdsHr::UngueltigerPfad);
        QVERIFY(e.datensaetze.isEmpty());
        // A correct query whose base does not exist is a third case: it fails with KeinObjekt and
        // does not pass as an empty result.
        QCOMPARE(
            AdsSuchen(QStringLiteral("<LDAP://CN=nichtda,") + m_ou + QStringLiteral(">;(cn=*);ADsPath;base"))
                .fehler.nummer,
            AdsHr::KeinObjekt);
    }

    void sqlDialektUndBereiche()
    {
        userAnlegen(QStringLiteral("kai"));
        AdsObjekt innen = ouAnlegen(QStringLiteral("Innen"));
        userAnlegen(QStringLiteral("kim"), innen.ADsPath());
        const QString basis = QStringLiteral("LDAP://") + m_ou;
        AdsErgebnis e =
            AdsSuchen(QStringLiteral("Select cn, distinguishedName, sn, givenName FROM '") + basis +
                      QStringLiteral("' WHERE objectCategory = 'person' AND objectClass = 'user' AND "
                                     "sAMAccountName = '") +
                      login(QStringLiteral("kim")) + u'\'');
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        QCOMPARE(e.datensaetze.first().text(QStringLiteral("CN")), login(QStringLiteral("kim")));
        // A field that was asked for but is not set comes back as an invalid value, and the record
        // is still there.
        QVERIFY(!e.datensaetze.first().wert(QStringLiteral("sn")).isValid());
        AdsSuchoptionen o;
        o.seitengroesse = 50;
        // 2 searches the base and everything below it, 1 only the direct children, as the counts
        // here and further down show. The SQL text itself has no place for a scope.
        o.suchbereich = 2;
        e = AdsSuchen(QStringLiteral("SELECT * FROM '") + basis +
                          QStringLiteral("' WHERE objectClass='user' OR objectClass='organizationalUnit'"),
                      o);
        QVERIFY(e.ok());
        // The work OU, the OU inside it and the two users. The base itself counts with this scope
        // and comes first.
        QCOMPARE(e.datensaetze.size(), 4);
        // The star does not deliver all attributes, only the path. Whoever needs more has to name
        // the fields or bind the object.
        QCOMPARE(e.felder, QStringList{QStringLiteral("ADsPath")});
        QCOMPARE(e.datensaetze.first().text(QStringLiteral("ADsPath")), basis);
        // Down to the direct children, "kai" and the inner OU. That OU has no cn at all and still
        // passes NOT cn='x'.
        o.suchbereich = 1;
        QCOMPARE(
            AdsSuchen(QStringLiteral("SELECT ADsPath FROM '") + basis + QStringLiteral("' WHERE NOT cn='x'"),
                      o)
                .datensaetze.size(),
            2);
        // A quote in the path is written twice; ORDER BY inside a quoted value is part of the value.
        AdsObjekt zitat = ouAnlegen(QStringLiteral("O'Brien"));
        userAnlegen(QStringLiteral("obi"), zitat.ADsPath());
        // O'Brien becomes O''Brien, so the apostrophe does not close the quoted path.
        const QString zitatPfad = zitat.ADsPath().replace(u'\'', QStringLiteral("''"));
        e = AdsSuchen(QStringLiteral("SELECT cn FROM '") + zitatPfad +
                      QStringLiteral("' WHERE objectClass='user' ORDER BY cn"));
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        QCOMPARE(e.datensaetze.first().text(QStringLiteral("cn")), login(QStringLiteral("obi")));
        // If the ORDER BY inside the quotes were taken for the real clause, the text would be cut
        // there and the OR with the user's name lost. The one hit proves it was read to the end.
        e = AdsSuchen(QStringLiteral("SELECT cn FROM '") + zitatPfad +
                      QStringLiteral("' WHERE cn='x ORDER BY y' OR cn='") + login(QStringLiteral("obi")) +
                      u'\'');
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QCOMPARE(e.datensaetze.size(), 1);
        QVERIFY(!AdsSuchen(QStringLiteral("SELECT cn FROM '") + zitatPfad + QStringLiteral("' WHERE")).ok());
        QVERIFY(!AdsSuchen(QStringLiteral("SELECT cn FROM 'LDAP://") + m_ou).ok());
        // Removed so that the counts below see only the four objects from the start.
        QVERIFY(AdsBinden(zitat.ADsPath()).DeleteObject());

        // The LDAP dialect's scopes.
        const QString f = QStringLiteral(";(objectClass=*);ADsPath;");
        QCOMPARE(AdsSuchen(u'<' + basis + u'>' + f + QStringLiteral("base")).datensaetze.size(), 1);
        QCOMPARE(AdsSuchen(u'<' + basis + u'>' + f + QStringLiteral("onelevel")).datensaetze.size(), 2);
        // Written with a capital T: the scope word is read without regard to case.
        QCOMPARE(AdsSuchen(u'<' + basis + u'>' + f + QStringLiteral("subTree")).datensaetze.size(), 4);
        // Counting classes as the summary does: the OU itself included.
        QCOMPARE(
            AdsSuchen(u'<' + basis + QStringLiteral(">;(&(objectClass=organizationalUnit));ADsPath;subtree"))
                .datensaetze.size(),
            2);
        // A "*" in the login name acts as the wildcard.
        QCOMPARE(AdsSuchen(QStringLiteral("<") + AdsNamespaceLdap().last() +
                           QStringLiteral(">;(&(objectClass=user)(objectCategory=person)(samaccountName=") +
                           login(QStringLiteral("k*")) +
                           QStringLiteral("));ADsPath,userPrincipalName,cn,distinguishedName;subtree"))
                     .datensaetze.size(),
                 2);
    }

    void domaenencontrollerUndRollen()
    {
        const QString konf = QStringLiteral("LDAP://CN=Configuration,") + m_domaene;
        AdsSuchoptionen o;
        o.seitengroesse = 50;
        o.suchbereich = 2;
        // Each domain controller has one such object in the configuration, directly below its
        // server object. That is the way to a list of controllers.
        const AdsErgebnis e = AdsSuchen(
            QStringLiteral("SELECT * FROM '") + konf + QStringLiteral("' WHERE objectClass='nTDSDSA'"), o);
        QVERIFY2(e.ok(), qPrintable(e.fehler.text));
        QVERIFY(!e.datensaetze.isEmpty());
        AdsObjekt ntds = AdsBinden(e.datensaetze.first().text(QStringLiteral("AdsPath")));
        QVERIFY(ntds.gueltig());
        AdsObjekt server = AdsBinden(ntds.Parent());
        QVERIFY(server.gueltig());
        const QString dns =
            AdsBinden(QStringLiteral("LDAP://RootDSE")).Get(QStringLiteral("dnsHostName")).toString();
        // The server object carries the short host name, so only the first label of the DNS name
        // is compared: "dc01.schule.local" gives "DC01".
        QCOMPARE(server.Get(QStringLiteral("CN")).toString().toUpper(), dns.section(u'.', 0, 0).toUpper());
        AdsObjekt schema =
            AdsBinden(QStringLiteral("LDAP://") + AdsBinden(QStringLiteral("LDAP://RootDSE"))
                                                      .Get(QStringLiteral("schemaNamingContext"))
                                                      .toString());
        // The role's owner is recorded as the DN of a controller's nTDSDSA object, not of its
        // server or computer. The comparison uses the first one found, so it expects that
        // controller to hold the role.
        QCOMPARE(schema.Get(QStringLiteral("fSMORoleOwner")).toString().toLower(),
                 ntds.DistinguishedName().toLower());
        // The configuration is not part of the domain's tree.
        for (const AdsObjekt& k : AdsBinden(QStringLiteral("LDAP://") + m_domaene).Kinder())
            QVERIFY(k.Name().compare(QStringLiteral("CN=Configuration"), Qt::CaseInsensitive) != 0);
    }

    // The same account under its German and its English name, with and without a domain in front
    // and in other case. They must all lead to one SID, because the name depends on the language
    // of the installation.
    void bekannteKonten_data()
    {
        QTest::addColumn<QString>("name");
        // For domain accounts only the end is given, since the part before it differs from domain
        // to domain. The built-in administrators have the same full SID everywhere.
        QTest::addColumn<QString>("sidEnde");
        QTest::newRow("Domaenen-Benutzer") << QStringLiteral("Domänen-Benutzer") << QStringLiteral("-513");
        QTest::newRow("Domain Users") << QStringLiteral("Domain Users") << QStringLiteral("-513");
        QTest::newRow("Domaenen-Admins")
            << QStringLiteral("SCHULE\\Domänen-Admins") << QStringLiteral("-512");
        QTest::newRow("Administrator") << QStringLiteral("Administrator") << QStringLiteral("-500");
        QTest::newRow("Administratoren")
            << QStringLiteral("Administratoren") << QStringLiteral("S-1-5-32-544");
        QTest::newRow("Administrators") << QStringLiteral("administrators") << QStringLiteral("S-1-5-32-544");
    }
    void bekannteKonten()
    {
        QFETCH(QString, name);
        QFETCH(QString, sidEnde);
        AdsObjekt o = AdsBekanntesKontoBinden(name);
        QVERIFY2(o.gueltig(), qPrintable(o.Fehlertext()));
        QVERIFY(AdsSidText(o.Get(QStringLiteral("objectSid")).toByteArray()).endsWith(sidEnde));
        // The Administrator is in the domain's administrators.
        AdsObjekt admins = AdsBekanntesKontoBinden(QStringLiteral("Domain Admins"));
        // Binds both sides by well-known name, so the check does not depend on the language of the
        // group's name.
        QVERIFY(admins.IsMember(AdsBekanntesKontoBinden(QStringLiteral("Administrator")).ADsPath()));
    }

    // Fixes the content of the ready-made test domain with literal names; the other cases take
    // theirs from the environment or the RootDSE. Changing the initial domain of such a backend
    // means changing this list too.
    void frischeDomaene()
    {
        if (!m_u.frischeDomaene)
            QSKIP("only for a backend with a fresh domain per case");
        QCOMPARE(m_domaene, QStringLiteral("DC=schule,DC=local"));
        const AdsSystemInfo i = AdsSystemInformation();
        QCOMPARE(i.DomainShortName, QStringLiteral("SCHULE"));
        QCOMPARE(i.DomainDNSName, QStringLiteral("schule.local"));
        QCOMPARE(i.PDC, QStringLiteral("DC01"));
        // Besides the standard containers and accounts, the last entries check the ways to write
        // the domain part of a WinNT path: short name, controller name and DNS name.
        for (const QString& p : {QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Computers,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://OU=Domain Controllers,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Builtin,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=DC01,OU=Domain Controllers,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Domänen-Benutzer,CN=Users,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Domänen-Admins,CN=Users,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Administrator,CN=Users,DC=schule,DC=local"),
                                 QStringLiteral("LDAP://CN=Administratoren,CN=Builtin,DC=schule,DC=local"),
                                 QStringLiteral("WinNT://SCHULE/Administrator,user"),
                                 QStringLiteral("WinNT://SCHULE/DC01,computer"),
                                 QStringLiteral("WinNT://DC01/Administratoren,group"),
                                 QStringLiteral("WinNT://schule.local/Domänen-Admins,group")})
            QVERIFY2(AdsBinden(p).gueltig(), qPrintable(p));
        AdsObjekt admin = AdsBinden(QStringLiteral("WinNT://SCHULE/Administrator,user"));
        QVERIFY(!admin.AccountDisabled());
        // The administrator test: a group with "Admin" in its name holds the user.
        bool admintest = false;
        // Goes by the group's name and not by its SID, so it finds both "Administratoren" and
        // "Domänen-Admins". The path given to IsMember() is a WinNT one, matching the groups
        // listed here.
        for (AdsObjekt g : AdsBinden(QStringLiteral("WinNT://SCHULE")).Kinder({QStringLiteral("Group")}))
            if (g.Name().contains(QStringLiteral("Admin")) && g.IsMember(admin.ADsPath()))
                admintest = true;
        QVERIFY(admintest);
        // Other computers of the domain are not reached for their own accounts.
        QCOMPARE(AdsBinden(QStringLiteral("WinNT://SCHULE/DC01/Administratoren,group")).Fehlernummer(), 0);
        // Built-in accounts are kept.
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local"))
                     .Delete(QStringLiteral("user"), QStringLiteral("CN=Administrator")));
        QVERIFY(!AdsBinden(QStringLiteral("LDAP://CN=Users,DC=schule,DC=local")).DeleteObject());
    }
};

} // namespace

// Each call builds its own Vertrag, so runs for different backends share no members. The result is
// that of qExec(): 0 when all cases passed, and not 0 otherwise. The arguments are Qt Test's own,
// for example to choose single cases.
int VertragAusfuehren(const AdsVertragsUmgebung& umgebung, int argc, char** argv)
{
    Vertrag v(umgebung);
    return QTest::qExec(&v, argc, argv);
}

#include "hlp_vertrag.moc"
