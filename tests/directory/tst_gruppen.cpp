// Group membership through the domain's account names: joining, leaving,
// their failures, the domain users' group and the administrator test.
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/privilegien.h"
#include "platform/adsi/ads.h"
#include "support/testdomaene.h"

#include <QTest>

namespace {

// Asked anew on each call instead of being kept, because each test sets up its own domain.
QString domaenenDn()
{
    return AdsSystemInformation().DomainDN;
}

QString pfad(const QString& rdn)
{
    return QStringLiteral("LDAP://") + rdn + QStringLiteral(",OU=Schule,") + domaenenDn();
}

// LDAP path of a group of OU=Schule or of a well-known group by its account name.
QString gruppenPfad(const QString& name)
{
    // The search starts at the domain's root and covers the whole subtree, so it also finds groups
    // outside OU=Schule, such as Domänen-Admins.
    const AdsErgebnis e = AdsSuchen(QStringLiteral("<LDAP://") + domaenenDn() + QStringLiteral(">;(sAMAccountName=") +
                                    name + QStringLiteral(");ADsPath;subtree"));
    // An empty path means that no object has this account name.
    return e.datensaetze.isEmpty() ? QString() : e.datensaetze.first().text(QStringLiteral("ADsPath"));
}

// Binds the group anew and asks the directory itself, so the answer does not rest on what the
// routines under test report. User and group must both lie in OU=Schule.
bool istMitglied(const QString& user, const QString& gruppe)
{
    AdsObjekt g = AdsBinden(pfad(QStringLiteral("CN=") + gruppe));
    return g.IsMember(pfad(QStringLiteral("CN=") + user));
}

// A fresh domain with OU=Schule: users anna and ben, groups Lehrer,
// SysAdmins and schuladmin.
struct Domaene : TestDomaene {
    Domaene()
    {
        // The organisational unit has to come first, as the users and groups below are created
        // inside it.
        ObjektAnlegen(domaenenDn(), QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schule"));
        const QString ou = QStringLiteral("OU=Schule,") + domaenenDn();
        // Common name and account name are the same. The tests can therefore check by path, with
        // pfad(), what the routines did by account name.
        for (const char* u : {"anna", "ben"})
            ObjektAnlegen(ou, QStringLiteral("user"), QStringLiteral("CN=") + u, QString::fromLatin1(u));
        for (const char* g : {"Lehrer", "SysAdmins", "schuladmin"})
            ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=") + g, QString::fromLatin1(g));
    }
};

} // namespace

// Qt Test runs the private slots one after the other, and a slot with a partner ending in _data
// once for each row. Each run builds its own Domaene, so memberships made in one are not there in
// the next.
class TestGruppen : public QObject {
    Q_OBJECT
private slots:
    // The two directions differ on repetition: adding a member again is "OK", removing somebody
    // who is not a member is an error.
    void beideRichtungen()
    {
        Domaene d;
        QCOMPARE(UserZuGruppeHinzufuegen(QStringLiteral("anna"), QStringLiteral("Lehrer")),
                 QStringLiteral("OK"));
        QVERIFY(istMitglied(QStringLiteral("anna"), QStringLiteral("Lehrer")));
        // Already a member: the wanted state holds.
        QCOMPARE(UserZuGruppeHinzufuegen(QStringLiteral("anna"), QStringLiteral("Lehrer")),
                 QStringLiteral("OK"));
        // Guards against a routine that adds more than the user it was given.
        QVERIFY(!istMitglied(QStringLiteral("ben"), QStringLiteral("Lehrer")));

        QCOMPARE(UserAusGruppeEntfernen(QStringLiteral("anna"), QStringLiteral("Lehrer")),
                 QStringLiteral("OK"));
        QVERIFY(!istMitglied(QStringLiteral("anna"), QStringLiteral("Lehrer")));
        // Not a member: the directory's text, never "OK".
        const QString nochmal = UserAusGruppeEntfernen(QStringLiteral("anna"), QStringLiteral("Lehrer"));
        QVERIFY(nochmal != QLatin1String("OK"));
        QVERIFY(!nochmal.isEmpty());
    }

    void fehler_data()
    {
        QTest::addColumn<bool>("hinzufuegen");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("gruppe");
        // Only one side is missing in each row, the other exists in the fixture, so a failure can
        // be put down to that one name.
        QTest::newRow("rein: User fehlt") << true << "niemand"
                                          << "Lehrer";
        QTest::newRow("rein: Gruppe fehlt") << true << "anna"
                                            << "Keine";
        QTest::newRow("raus: User fehlt") << false << "niemand"
                                          << "Lehrer";
        QTest::newRow("raus: Gruppe fehlt") << false << "anna"
                                            << "Keine";
    }

    void fehler()
    {
        QFETCH(bool, hinzufuegen);
        QFETCH(QString, user);
        QFETCH(QString, gruppe);
        Domaene d;
        const QString r =
            hinzufuegen ? UserZuGruppeHinzufuegen(user, gruppe) : UserAusGruppeEntfernen(user, gruppe);
        // The wording is left open; what counts is that a failure cannot be mistaken for "OK" and
        // does not come back as an empty string.
        QVERIFY(r != QLatin1String("OK"));
        QVERIFY(!r.isEmpty());
    }

    void leereDomaeneWirdGesetzt()
    {
        Domaene d;
        // A precondition: if the field were already filled, the check after the call would not
        // show that the call had set it.
        QVERIFY(Modul.Domaene.isEmpty());
        QCOMPARE(UserZuGruppeHinzufuegen(QStringLiteral("ben"), QStringLiteral("Lehrer")),
                 QStringLiteral("OK"));
        QCOMPARE(Modul.Domaene, AdsSystemInformation().DomainShortName);
        QVERIFY(!Modul.Domaene.isEmpty());
    }

    // Many memberships with each group looked up once give the single call's answers.
    void aufnahmeWieEinzeln()
    {
        Domaene d;
        // One object serves the whole test, so later calls for Lehrer can use the group found by
        // the first. The single routine looks up its group on each call.
        Gruppenaufnahme a;
        QCOMPARE(a.hinzufuegen(QStringLiteral("anna"), QStringLiteral("Lehrer")), QStringLiteral("OK"));
        QCOMPARE(a.hinzufuegen(QStringLiteral("ben"), QStringLiteral("Lehrer")), QStringLiteral("OK"));
        // Changing the group on the same object must not reuse Lehrer; the check that anna is not
        // in SysAdmins covers the opposite mix-up.
        QCOMPARE(a.hinzufuegen(QStringLiteral("ben"), QStringLiteral("SysAdmins")), QStringLiteral("OK"));
        QVERIFY(istMitglied(QStringLiteral("anna"), QStringLiteral("Lehrer")));
        QVERIFY(istMitglied(QStringLiteral("ben"), QStringLiteral("Lehrer")));
        QVERIFY(istMitglied(QStringLiteral("ben"), QStringLiteral("SysAdmins")));
        QVERIFY(!istMitglied(QStringLiteral("anna"), QStringLiteral("SysAdmins")));
        // Already a member, then the next one of the same group.
        QCOMPARE(a.hinzufuegen(QStringLiteral("anna"), QStringLiteral("Lehrer")), QStringLiteral("OK"));
        // After the answer for an existing member the object must still take the same user into
        // another group.
        QCOMPARE(a.hinzufuegen(QStringLiteral("anna"), QStringLiteral("SysAdmins")), QStringLiteral("OK"));
        QVERIFY(istMitglied(QStringLiteral("anna"), QStringLiteral("SysAdmins")));

        // The primary group: a member already, nothing written.
        AdsObjekt du = AdsBinden(QStringLiteral("LDAP://CN=Domänen-Benutzer,CN=Users,") + domaenenDn());
        QVERIFY(du.gueltig());
        // The account name is read from the directory instead of being taken from the CN, since
        // the two may differ.
        const QString name = du.Get(QStringLiteral("sAMAccountName")).toString();
        QCOMPARE(a.hinzufuegen(QStringLiteral("anna"), name), QStringLiteral("OK"));
        // Active Directory keeps the primary group in the user's primaryGroupID and does not list
        // the user in the group's member attribute. An entry starting with "CN=anna," would thus
        // show that something was written. The group is bound again so that values loaded earlier
        // are not used.
        for (const QVariant& m : AdsBinden(du.ADsPath()).GetEx(QStringLiteral("member")))
            QVERIFY(!m.toString().startsWith(QStringLiteral("CN=anna,"), Qt::CaseInsensitive));

        // A missing user or group: the single call's texts.
        QCOMPARE(a.hinzufuegen(QStringLiteral("niemand"), QStringLiteral("Lehrer")),
                 UserZuGruppeHinzufuegen(QStringLiteral("niemand"), QStringLiteral("Lehrer")));
        QCOMPARE(a.hinzufuegen(QStringLiteral("anna"), QStringLiteral("Keine")),
                 UserZuGruppeHinzufuegen(QStringLiteral("anna"), QStringLiteral("Keine")));
        // The comparison above would also hold if both routines wrongly said "OK". Asking again
        // for the same missing group also checks that a failed look-up is not taken for a found
        // group later.
        QVERIFY(a.hinzufuegen(QStringLiteral("anna"), QStringLiteral("Keine")) != QLatin1String("OK"));
    }

    // Where members are added: a privileged group, or one nested into it,
    // takes none, through either routine; an ordinary one does.
    void privilegierteGruppe_data()
    {
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("grund"); // empty: "OK"
        QTest::addColumn<bool>("einzeln");
        // Both routines get the same six groups, twelve rows in all, so that neither can be used
        // to get round the refusal of the other.
        for (bool einzeln : {true, false}) {
            const char* art = einzeln ? "einzeln: " : "Aufnahme: ";
            // Returns the row by reference so that the values can be streamed into it. The prefix
            // keeps the names apart, for example "einzeln: adminCount" and "Aufnahme: adminCount".
            auto row = [&](const char* n) -> QTestData& {
                return QTest::newRow((QByteArray(art) + n).constData());
            };
            row("gewoehnlich") << QStringLiteral("Lehrer") << QString() << einzeln;
            row("Domaenen-Admins") << QStringLiteral("Domänen-Admins")
                                   << QStringLiteral("ist eine privilegierte Gruppe") << einzeln;
            row("Administratoren") << QStringLiteral("Administratoren")
                                   << QStringLiteral("ist eine privilegierte Gruppe") << einzeln;
            row("verschachtelt") << QStringLiteral("SysAdmins")
                                 << QStringLiteral("Mitglied der privilegierten Gruppe Domänen-Admins")
                                 << einzeln;
            // schuladmin reaches Domänen-Admins only by way of SysAdmins, so looking at direct
            // memberships is not enough. The expected text leaves open which group the message
            // names.
            row("zwei Ebenen") << QStringLiteral("schuladmin")
                               << QStringLiteral("Mitglied der privilegierten Gruppe") << einzeln;
            // Markiert is nested nowhere; the attribute alone must lead to the refusal.
            row("adminCount") << QStringLiteral("Markiert") << QStringLiteral("adminCount") << einzeln;
        }
    }
    void privilegierteGruppe()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, grund);
        QFETCH(bool, einzeln);
        Domaene d;
        // SysAdmins in the domain admins, schuladmin in SysAdmins, Markiert with adminCount.
        const QString ou = QStringLiteral("OU=Schule,") + domaenenDn();
        ObjektAnlegen(ou, QStringLiteral("group"), QStringLiteral("CN=Markiert"), QStringLiteral("Markiert"));
        AdsObjekt m = AdsBinden(pfad(QStringLiteral("CN=Markiert")));
        QVERIFY(m.Put(QStringLiteral("adminCount"), 1));
        // Put only changes the value held by the bound object; SetInfo writes it to the directory.
        // Without it the adminCount row would test an ordinary group.
        QVERIFY(m.SetInfo());
        // The nesting is built with Add on the directory object, so it does not depend on the
        // routines under test.
        QVERIFY(AdsBinden(gruppenPfad(QStringLiteral("Domänen-Admins")))
                    .Add(pfad(QStringLiteral("CN=SysAdmins"))));
        QVERIFY(AdsBinden(pfad(QStringLiteral("CN=SysAdmins"))).Add(pfad(QStringLiteral("CN=schuladmin"))));

        const QString anna = pfad(QStringLiteral("CN=anna"));
        Gruppenaufnahme aufnahme;
        // The call on the object also passes anna's distinguished name, which aufnahmeWieEinzeln()
        // leaves out, so both forms are covered.
        const QString r =
            einzeln ? UserZuGruppeHinzufuegen(QStringLiteral("anna"), gruppe)
                    : aufnahme.hinzufuegen(QStringLiteral("anna"), gruppe, QStringLiteral("CN=anna,") + ou);
        // Read back from the directory whatever the result says. gruppenPfad() is needed because
        // some of the groups lie outside OU=Schule.
        const bool mitglied = AdsBinden(gruppenPfad(gruppe)).IsMember(anna);
        if (grund.isEmpty()) {
            QCOMPARE(r, QStringLiteral("OK"));
            QVERIFY(mitglied);
        } else {
            QVERIFY2(r.contains(grund), qPrintable(r));
            QVERIFY2(r.endsWith(QStringLiteral(" - keine Aufnahme von Mitgliedern!")), qPrintable(r));
            QVERIFY(!mitglied);
            // For the nested groups this checks the outer group too: the refused user must not
            // turn up there either.
            QVERIFY(!AdsBinden(gruppenPfad(QStringLiteral("Domänen-Admins"))).IsMember(anna));
        }
    }

    void domaenenBenutzerBleiben()
    {
        Domaene d;
        AdsObjekt du = AdsBinden(QStringLiteral("LDAP://CN=Domänen-Benutzer,CN=Users,") + domaenenDn());
        QVERIFY(du.gueltig());
        const QString name = du.Get(QStringLiteral("sAMAccountName")).toString();
        // Leaving this group is refused with a text of the program's own that carries the group's
        // name, for an ordinary user and for the administrator alike.
        QCOMPARE(UserAusGruppeEntfernen(QStringLiteral("anna"), name),
                 DomaenenBenutzerNichtEntfernbarText(name));
        QCOMPARE(UserAusGruppeEntfernen(QStringLiteral("Administrator"), name),
                 DomaenenBenutzerNichtEntfernbarText(name));
        // A privileged group takes no member; leaving one is left to the directory.
        QVERIFY(IstPrivilegierteGruppeVerweigert(
            UserZuGruppeHinzufuegen(QStringLiteral("ben"), QStringLiteral("Domänen-Admins"))));
        // ben has to be put in directly, since the routine has just refused him. Without this step
        // the removal below would fail for want of a membership.
        QVERIFY(AdsBinden(gruppenPfad(QStringLiteral("Domänen-Admins"))).Add(pfad(QStringLiteral("CN=ben"))));
        QCOMPARE(UserAusGruppeEntfernen(QStringLiteral("ben"), QStringLiteral("Domänen-Admins")),
                 QStringLiteral("OK"));
    }

    void administratortest_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<bool>("admin");
        // Groups count by their SID, not by a name containing "Admin".
        QTest::newRow("SysAdmins") << "anna"
                                   << "SysAdmins" << false;
        QTest::newRow("nur klein admin") << "anna"
                                         << "schuladmin" << false;
        QTest::newRow("andere Gruppe") << "anna"
                                       << "Lehrer" << false;
        // An empty group adds nothing, so the user is judged by the memberships the fixture gives:
        // ben has no administrator's rights, Administrator has.
        QTest::newRow("keine Gruppe") << "ben"
                                      << "" << false;
        QTest::newRow("Domänen-Admins") << "Administrator"
                                        << "" << true;
        QTest::newRow("Domänen-Admins direkt") << "ben"
                                               << "Domänen-Admins" << true;
        QTest::newRow("Organisations-Admins") << "ben"
                                              << "Organisations-Admins" << true;
        QTest::newRow("Administratoren (vordefiniert)") << "ben"
                                                        << "Administratoren" << true;
        QTest::newRow("in SysAdmins, die in Domänen-Admins ist") << "anna"
                                                                 << "SysAdmins>Domänen-Admins" << true;
        // anna is in Lehrer, Lehrer in SysAdmins and SysAdmins in Lehrer again. The search through
        // the nested groups must come to an end on such a ring and answer false.
        QTest::newRow("Kreis aus Gruppen ohne Admins") << "anna"
                                                       << "Lehrer>SysAdmins>Lehrer" << false;
    }

    void administratortest()
    {
        QFETCH(QString, user);
        QFETCH(QString, gruppe);
        QFETCH(bool, admin);
        Domaene d;
        // "A>B": the user in A, and A itself a member of B (and so on).
        const QStringList kette = gruppe.split(u'>', Qt::SkipEmptyParts);
        // Made a member through the directory itself: adding to a privileged
        // group is refused by the program's own routines.
        if (!kette.isEmpty()) {
            AdsObjekt erste = AdsBinden(gruppenPfad(kette.first()));
            QVERIFY2(erste.Add(AdsBinden(QStringLiteral("WinNT://") + AdsSystemInformation().DomainShortName +
                                         u'/' + user + QStringLiteral(",user"))
                                   .ADsPath()),
                     qPrintable(erste.Fehlertext()));
        }
        // Starts at 1 because the first group has no predecessor. For "Lehrer>SysAdmins>Lehrer"
        // the turn with i = 1 puts Lehrer into SysAdmins and the one with i = 2 puts SysAdmins
        // into Lehrer. A chain of one group or none skips the loop.
        for (int i = 1; i < kette.size(); ++i) {
            AdsObjekt aeussere = AdsBinden(gruppenPfad(kette[i]));
            QVERIFY2(aeussere.Add(gruppenPfad(kette[i - 1])), qPrintable(aeussere.Fehlertext()));
        }
        // A wrong name, not an empty one as in leereDomaeneWirdGesetzt(): the check at the end
        // shows that the call replaces this too.
        Modul.Domaene = QStringLiteral("ANDERE");
        AdsFehler f;
        QCOMPARE(UserIstGruppenmitglied(user, &f), admin);
        // A failed look-up also returns false, so without this check the rows that expect false
        // would pass on an error.
        QVERIFY2(f.ok(), qPrintable(f.text));
        QCOMPARE(Modul.Domaene, AdsSystemInformation().DomainShortName);
    }

    void administratortestFehler()
    {
        Domaene d;
        AdsFehler f;
        // The return value is the same as for a user who is no administrator; only the error
        // object shows that the question could not be answered.
        QVERIFY(!UserIstGruppenmitglied(QStringLiteral("niemand"), &f));
        QVERIFY(!f.ok());
    }
};

// No window is needed, so the generated main() gets by with a QCoreApplication.
QTEST_GUILESS_MAIN(TestGruppen)
#include "tst_gruppen.moc"
