// Rights: the rights table and its limit, trustee completion and check, the
// folder and share operations with their log lines, the fixed pattern of a new
// folder read back from the file server, ownership and the inheritance reset.
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Server name handed to the file server calls below; it comes back in the log as \\DC01 in the
// share paths. Most tests act on Home, which has one level above it (D:\Homes) and one below
// (Dokumente), so inheritance can be watched in both directions.
const QString DC = QStringLiteral("DC01");
const QString Home = QStringLiteral("D:\\Homes\\ab12");

// The embedded domain with the user ab12 and the groups Lehrer and
// Sekretariat, the folder D:\Homes\ab12\Dokumente and the file servers
// resolving the directory's accounts.
struct Domaene : TestDomaene {
    // Parents stand before their children in the folder list, since each folder is made by a call
    // of its own. The accounts follow, and last the domain name in the global Modul, which the
    // completion of bare names such as ab12 to SCHULE\ab12 relies on.
    Domaene()
    {
        for (const char* p : {"D:\\Homes", "D:\\Homes\\ab12", "D:\\Homes\\ab12\\Dokumente"})
            ORDNER_DA(fs->ordnerErstellen(QString::fromLatin1(p), DC));
        konto(QStringLiteral("user"), QStringLiteral("ab12"));
        konto(QStringLiteral("group"), QStringLiteral("Lehrer"));
        konto(QStringLiteral("group"), QStringLiteral("Sekretariat"));
        Modul.Domaene = QStringLiteral("SCHULE");
    }
    // The name is passed twice, once as the CN and once as the account name, so the two are the
    // same and a test can look an account up as SCHULE\name.
    void konto(const QString& klasse, const QString& name)
    {
        ObjektAnlegen(QStringLiteral("CN=Users,DC=schule,DC=local"), klasse, QStringLiteral("CN=") + name,
                      name);
    }
    // Resolves through the currently installed trustee checker, the same hook a test can replace.
    // An account that cannot be resolved yields the sid of a default TrusteeInfo instead of a
    // failure, so a test that builds on the value should check that it is not empty.
    QString sid(const QString& name)
    {
        return TrusteePrueferAktiv().aufloesen(QStringLiteral("SCHULE\\") + name).value_or(TrusteeInfo{}).sid;
    }
};

// The folder's entries as "sid=right" ("+" for an inherited one), in order.
QStringList eintraege(const Sicherheit& s)
{
    // The right appears as its number: the expectations below use 1 for read, 2 for change and 3
    // for full access. An own full entry of the system account thus reads "S-1-5-18=3", an
    // inherited one "S-1-5-18=3+". Order is kept, so comparing two lists also compares the order
    // of the entries.
    QStringList l;
    for (const RechteEintrag& e : s.eintraege)
        l << e.sid + QLatin1Char('=') + QString::number(int(e.recht)) +
                 (e.vererbt ? QStringLiteral("+") : QString());
    return l;
}

// Drops the last character of the program path, so that the expected texts can go on with their
// own slash, as in "/BIN/SetACL.exe".
QString programmordner()
{
    QString p = Modul.Programmpfad;
    p.chop(1);
    return p;
}

} // namespace

class TestRechte : public QObject {
    Q_OBJECT
private slots:
    // Eleven entries are offered: two fixed ones and nine groups. The table takes eight, so G1 to
    // G6 land in slots 3 to 8 and G7 to G9 are refused.
    void tabelleHoechstensAcht()
    {
        TestProgrammordner ordner;
        QDir().mkpath(ordner.datei(QStringLiteral("Logs/Debug")));
        ACLTabelleLeeren();
        QVERIFY(ACLEintragHinzufuegen(QStringLiteral("SCHULE\\ab12"), QStringLiteral(" /change ")));
        QVERIFY(ACLEintragHinzufuegen(QStringLiteral("SCHULE\\Administratoren"), QStringLiteral(" /full ")));
        int gespeichert = 0;
        // Counts the calls that answer true; a refused entry must report false and not just be
        // dropped silently.
        for (int i = 1; i <= 9; ++i)
            gespeichert +=
                ACLEintragHinzufuegen(QStringLiteral("SCHULE\\G%1").arg(i), QStringLiteral(" /read ")) ? 1
                                                                                                       : 0;
        QCOMPARE(gespeichert, 6);
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        // The slots count from 1, so the last valid index equals the number of entries. Slots 9
        // and 10 are read to show that a refused entry was not written past the limit.
        QCOMPARE(Modul.ACLEintraege[8].Trustee, QStringLiteral("SCHULE\\G6"));
        QVERIFY(Modul.ACLEintraege[9].Trustee.isEmpty() && Modul.ACLEintraege[10].Trustee.isEmpty());
        // One message for each refused entry, and nothing else: the eight accepted ones leave no
        // line in the log.
        QCOMPARE(DebuglogTexte(),
                 QStringList(3, QStringLiteral("Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! "
                                               "Beschränkt auf 8 Gruppeneinträge")));
        // Clearing must empty the slots as well as reset the counter, otherwise an old trustee
        // would still stand in slot 1.
        ACLTabelleLeeren();
        QCOMPARE(Modul.ACLEintraegeAnzahl, 0);
        QVERIFY(Modul.ACLEintraege[1].Trustee.isEmpty());
    }

    // Upper and lower case do not matter. "Write" gives the change right, not " /write", which is
    // reached only by passing that switch directly. The blanks around a result are part of it, as
    // it is put into a command line as it stands; a word outside the list, such as the German
    // "Lesen", gives an empty string.
    void rechtwoerter()
    {
        QCOMPARE(ACLRechtAusWort(QStringLiteral("Full")), QStringLiteral(" /full "));
        QCOMPARE(ACLRechtAusWort(QStringLiteral("read")), QStringLiteral(" /read "));
        QCOMPARE(ACLRechtAusWort(QStringLiteral("Write")), QStringLiteral(" /change "));
        QCOMPARE(ACLRechtAusWort(QStringLiteral("CHANGE")), QStringLiteral(" /change "));
        QCOMPARE(ACLRechtAusWort(QStringLiteral("Lesen")), QString());
    }

    // What counts is the group, under its German or English name, in any case, bare or with the
    // own domain in front. The single account Administrator, the same group name in another domain
    // and the domain's own admin group must not match.
    void administratoren_data()
    {
        QTest::addColumn<QString>("trustee");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("groß") << "ADMINISTRATOREN" << true;
        QTest::newRow("Domäne klein") << "schule\\administratoren" << true;
        QTest::newRow("englisch") << "SCHULE\\Administrators" << true;
        QTest::newRow("Konto") << "SCHULE\\Administrator" << false;
        QTest::newRow("andere Domäne") << "ANDERE\\Administratoren" << false;
        QTest::newRow("Domänen-Admins") << "SCHULE\\Domänen-Admins" << false;
    }
    void administratoren()
    {
        QFETCH(QString, trustee);
        QFETCH(bool, erwartet);
        TestProgrammordner ordner;
        // Must be set before the call: the expected results tell the own domain SCHULE from ANDERE
        // by it.
        Modul.Domaene = QStringLiteral("SCHULE");
        QCOMPARE(IstAdministratorenTrustee(trustee), erwartet);
    }

    void trustees()
    {
        Domaene d;
        // An empty domain is filled from the logged-on user's domain first.
        Modul.Domaene.clear();
        DomaeneFuellen();
        QCOMPARE(Modul.Domaene, QStringLiteral("SCHULE"));
        // The completed form starts with a blank, for names and SIDs alike. A bare name gets the
        // current domain, while a name that already carries one keeps it, even a foreign one.
        QCOMPARE(TrusteeVervollstaendigen(QStringLiteral("ab12")), QStringLiteral(" SCHULE\\ab12"));
        QCOMPARE(TrusteeVervollstaendigen(QStringLiteral("S-1-5-18")), QStringLiteral(" S-1-5-18"));
        // Only the form "S-1-…" makes a SID, not the first letter.
        QCOMPARE(TrusteeVervollstaendigen(QStringLiteral("Sekretariat")),
                 QStringLiteral(" SCHULE\\Sekretariat"));
        QCOMPARE(TrusteeVervollstaendigen(QStringLiteral("ANDERE\\x")), QStringLiteral(" ANDERE\\x"));

        // Takes the trustee with the leading blank that completion puts there, and also a bare
        // name, which is then looked up in the domain given as second argument.
        QVERIFY(TrusteePruefen(QStringLiteral(" SCHULE\\ab12"), QStringLiteral("SCHULE")));
        QVERIFY(TrusteePruefen(QStringLiteral("Lehrer"), QStringLiteral("SCHULE")));
        // Passes although Domaene creates no such account; the embedded domain brings it along.
        QVERIFY(TrusteePruefen(QStringLiteral("Administrator"), QStringLiteral("SCHULE")));
        // Of the SIDs only the one of the Administrators group passes here; S-1-5-18 is refused
        // although it is well known. The folder operation therefore leaves SIDs out of this check,
        // whereas the share operation does not.
        QVERIFY(TrusteePruefen(QStringLiteral("S-1-5-32-544"), QStringLiteral("SCHULE")));
        QVERIFY(!TrusteePruefen(QStringLiteral("S-1-5-18"), QStringLiteral("SCHULE")));
        QVERIFY(!TrusteePruefen(QStringLiteral("SCHULE\\fehlt"), QStringLiteral("SCHULE")));
    }

    void verzeichnisrecht()
    {
        Domaene d;
        // The trustee goes in bare and is completed on the way: the log shows SCHULE\ab12.
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("ab12"), QStringLiteral(" /change "),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("OK"));
        // The first line is the command, the second its outcome. The double blanks around /change
        // come from the right's own padding and must stay, since the text is compared character by
        // character.
        QCOMPARE(
            DebuglogTexte(),
            (QStringList{
                "acl.exe \"D:\\Homes\\ab12\" /dir /set \"SCHULE\\ab12\"  /change  /i:cont_obj_inh /p:yes "
                "/r:cont_obj",
                "OK! Setzen der Verzeichnisrechte auf -> D:\\Homes\\ab12"}));
        // An empty SID would make the lookups of the right below meaningless, so it is ruled out
        // first.
        const QString sid = d.sid(QStringLiteral("ab12"));
        QVERIFY(!sid.isEmpty());
        QCOMPARE(d.fs->rechteLesen(Home, DC).rechtVon(sid), std::optional(Recht::Aendern));
        // Recursive: the subfolder holds the entry too.
        QCOMPARE(d.fs->rechteLesen(Home + QStringLiteral("\\Dokumente"), DC).rechtVon(sid),
                 std::optional(Recht::Aendern));

        // A group whose name begins with "S" is a name: checked and completed.
        DebuglogLeeren();
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("Sekretariat"), QStringLiteral(" /read"),
                                         QStringLiteral(" /dir /grant"), false),
                 QStringLiteral("OK"));
        // value(0) gives an empty string when the log has no lines, so a missing entry fails the
        // test instead of reading out of range.
        QVERIFY(
            DebuglogTexte().value(0).contains(QLatin1String(" /dir /grant \"SCHULE\\Sekretariat\"  /read")));
        // A SID is neither checked nor completed.
        DebuglogLeeren();
        // The right argument carries the extra switch /sid along, and the logged command passes it
        // on unchanged, with the SID standing without a domain in front.
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("S-1-5-18"), QStringLiteral(" /full /sid"),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("OK"));
        QVERIFY(DebuglogTexte().value(0).contains(QLatin1String(" /dir /set \"S-1-5-18\"  /full /sid")));
    }

    // " /write" is the write right (create files and folders, no reading);
    // a switch the tool does not know still answers 87.
    void schreibrecht()
    {
        Domaene d;
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("ab12"), QStringLiteral(" /write"),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("OK"));
        QCOMPARE(d.fs->rechteLesen(Home, DC).rechtVon(d.sid(QStringLiteral("ab12"))), std::optional(Recht::Schreiben));
        // The folder and the account both exist, so the refusal comes from the unknown switch
        // alone.
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("ab12"), QStringLiteral(" /modify"),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("!!! Fehler !!! 87 beim Setzen der Verzeichnisrechte!"));
        // The failed call must leave the earlier entry as it was: ab12 still has the write right,
        // neither removed nor replaced.
        QCOMPARE(d.fs->rechteLesen(Home, DC).rechtVon(d.sid(QStringLiteral("ab12"))), std::optional(Recht::Schreiben));
    }

    void verzeichnisrechtFehler()
    {
        Domaene d;
        // The name begins with "S" on purpose: it must not pass for a SID and thereby skip the
        // account check.
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("Sfehlt"), QStringLiteral(" /read"),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("Trustee (User/Gruppe) nicht gefunden!"));
        // Two blanks follow "User/Gruppe:", one from the message and one from the completed
        // trustee, which starts with a blank. The single line shows that the operation stops
        // before any command is logged.
        QCOMPARE(DebuglogTexte(),
                 QStringList{"!!!FEHLER!!! Fehler beim Setzen der Verzeichnisrechte: User/Gruppe:  "
                             "SCHULE\\Sfehlt nicht gefunden. -> Abbruch"});
        DebuglogLeeren();
        // Here the account is fine and the folder is missing, which has its own answer and again
        // stops before the command.
        QCOMPARE(VerzeichnisrechteSetzen(QStringLiteral("D:\\Fehlt"), QStringLiteral("ab12"),
                                         QStringLiteral(" /read"), QStringLiteral(" /dir /set"), false),
                 QStringLiteral("Verzeichnis nicht gefunden!"));
        QCOMPARE(DebuglogTexte(),
                 QStringList{"!!!FEHLER!!! Fehler beim Setzen der Verzeichnisrechte: Verzeichnis: "
                             "D:\\Fehlt nicht gefunden. -> Abbruch"});
        // The directory knows the account, the file server cannot map it: the
        // tool's exit code comes back.
        TrusteePrueferSetzen(nullptr);
        DebuglogLeeren();
        QCOMPARE(VerzeichnisrechteSetzen(Home, QStringLiteral("ab12"), QStringLiteral(" /read"),
                                         QStringLiteral(" /dir /set"), false),
                 QStringLiteral("!!! Fehler !!! 1332 beim Setzen der Verzeichnisrechte!"));
        // Only the second log line is compared, the one that carries the exit code.
        QCOMPARE(DebuglogTexte().value(1),
                 QStringLiteral("!!!FEHLER!!! Nr:1332 beim Setzen der Verzeichnisrechte auf "
                                "D:\\Homes\\ab12 -> wahrscheinlich keine Rechte gesetzt!"));
    }

    // The switch decides whether the new folder is cut off from the rights of the folder above:
    // true protects it, false lets it go on inheriting.
    void standardmuster_data()
    {
        QTest::addColumn<bool>("setacl");
        QTest::newRow("geschützt") << true;
        QTest::newRow("ohne Schutz") << false;
    }
    void standardmuster()
    {
        QFETCH(bool, setacl);
        Domaene d;
        Modul.SetaclVerwenden = setacl;
        ACLTabelleLeeren();
        ACLEintragHinzufuegen(QStringLiteral("SCHULE\\ab12"), QStringLiteral(" /change "));
        // Written in another case than usual, to show that the group is still recognised and set
        // by its SID, while the log keeps the spelling of the table.
        ACLEintragHinzufuegen(QStringLiteral("schule\\ADMINISTRATOREN"), QStringLiteral(" /full "));
        ACLEintragHinzufuegen(QStringLiteral("SCHULE\\Lehrer"), QStringLiteral(" /read "));
        QVERIFY(RechteOrdnerStandardSetzen(Home).isEmpty());

        const QString admin = AdsSystemInformation().DomainSid + QStringLiteral("-500");
        // The two fixed entries come first, Administrator and the system account, both with full
        // access. The table follows in its own order: ab12 with change, the Administrators group
        // with full, Lehrer with read.
        QStringList eigene{admin + "=3", "S-1-5-18=3", d.sid("ab12") + "=2", "S-1-5-32-544=3",
                           d.sid("Lehrer") + "=1"};
        const Sicherheit s = d.fs->rechteLesen(Home, DC);
        QCOMPARE(s.geschuetzt, setacl);
        // A protected folder holds exactly these five entries and nothing for the Users group.
        // Without protection the same five own entries still lead the list, but more may follow,
        // and Users keep read access.
        if (setacl) {
            QCOMPARE(eintraege(s), eigene);
            QVERIFY(!s.rechtVon(Sid::Benutzer));
        } else {
            QCOMPARE(eintraege(s).mid(0, 5), eigene);
            QCOMPARE(s.rechtVon(Sid::Benutzer), std::optional(Recht::Lesen));
        }

        const QStringList log = DebuglogTexte();
        // The fixed entries and those of the table are logged with different words in front; the
        // texts are compared as they are, so changing one in the code breaks the test.
        const QString vor =
            QStringLiteral("OK -> Versetzung - Verzeichnisrechte setzen auf: D:\\Homes\\ab12 - für: ");
        QVERIFY(log.contains(vor + QStringLiteral("Administrator")));
        QVERIFY(log.contains(vor + QStringLiteral("Lokales System")));
        QVERIFY(log.contains(
            QStringLiteral("OK -> User editieren - Verzeichnisrechte setzen auf: D:\\Homes\\ab12 - für: "
                           "schule\\ADMINISTRATOREN")));
        QVERIFY(
            log.contains(QStringLiteral("acl.exe \"D:\\Homes\\ab12\" /dir /set \"S-1-5-32-544\"  /full  /sid "
                                        "/i:cont_obj_inh /p:yes /r:cont_obj")));
        // The Administrator's command is the one that differs with the switch: /p:no_dont_copy
        // cuts the inheritance without copying it, the other form leaves it on. It uses /grant,
        // the Administrators group above /set.
        QVERIFY(log.contains(
            QStringLiteral("acl.exe \"D:\\Homes\\ab12\" /dir /grant \"SCHULE\\Administrator\"  /full") +
            (setacl ? QStringLiteral(" /p:no_dont_copy /r:cont_obj")
                    : QStringLiteral(" /i:cont_obj_inh /p:yes /r:cont_obj"))));
    }

    void freigaberechte()
    {
        Domaene d;
        Modul.SetaclVerwenden = true;
        // The call answers with an error number, 0 meaning that the share was made. The share has
        // to exist before its rights can be set.
        QCOMPARE(d.fs->freigabeAnlegen(DC, Freigabe{QStringLiteral("ab12$"), Home, {}, -1, 0}), 0);
        ACLTabelleLeeren();
        // The table asks for change and read, yet both trustees are expected with 3, full access,
        // below: the share step takes the trustees from the table but not their rights. The bare
        // name ab12 is accepted too.
        ACLEintragHinzufuegen(QStringLiteral("ab12"), QStringLiteral(" /change "));
        ACLEintragHinzufuegen(QStringLiteral("SCHULE\\Administratoren"), QStringLiteral(" /read "));
        FreigaberechteStandardSetzen(DC, QStringLiteral("ab12$"));

        QStringList rechte;
        for (const RechteEintrag& e : d.fs->freigaberechte(DC, QStringLiteral("ab12$")))
            rechte << e.sid + QLatin1Char('=') + QString::number(int(e.recht));
        // Both lists are sorted, so only the set of entries counts here, unlike for the folder
        // pattern, where the order is checked as well.
        rechte.sort();
        QStringList erwartet{AdsSystemInformation().DomainSid + "-500=3", d.sid("ab12") + "=3",
                             "S-1-5-32-544=3"};
        erwartet.sort();
        // Everyone's default read access went with the protected first entry.
        QCOMPARE(rechte, erwartet);
        const QStringList log = DebuglogTexte();
        QVERIFY(log.contains(
            QStringLiteral("acl.exe \"\\\\DC01\\ab12$\" /share /grant \"SCHULE\\Administrator\"  /full "
                           "/p:no_dont_copy")));
        QVERIFY(log.contains(
            QStringLiteral("OK -> Sammeländerung - Freigaberechte setzen auf: \\\\DC01\\ab12$ - für: "
                           "Administrator")));
        // The message names the trustee as it stands in the table, without the domain that
        // completion would add.
        QVERIFY(log.contains(
            QStringLiteral("OK -> Userimport - Freigaberechte setzen auf: \\\\DC01\\ab12$ - für: ab12")));
        QVERIFY(log.contains(QStringLiteral("Setzen der Freigaberechte auf \\\\DC01\\ab12$ -> OK!")));

        // The share operation checks every trustee: a SID other than the
        // Administrators' is not found.
        DebuglogLeeren();
        QCOMPARE(FreigaberechteSetzen(QStringLiteral("\\\\DC01\\ab12$"), QStringLiteral("S-1-5-18"),
                                      QStringLiteral(" /full /sid"), QStringLiteral(" /share /grant"), false),
                 QStringLiteral("Trustee (User/Gruppe) nicht gefunden!"));
        QCOMPARE(DebuglogTexte(),
                 QStringList{"!!!FEHLER!!! Fehler beim Setzen der Freigaberechte: User/Gruppe: S-1-5-18 "
                             "nicht gefunden. -> Abbruch"});
        // A share that cannot be opened is logged, and the tool still runs.
        DebuglogLeeren();
        // Unlike a missing folder, which ends the folder operation, a missing share is only noted,
        // and the answer is then the tool's error number.
        QCOMPARE(FreigaberechteSetzen(QStringLiteral("\\\\DC01\\fehlt"), QStringLiteral("ab12"),
                                      QStringLiteral(" /full"), QStringLiteral(" /share /grant"), false),
                 QStringLiteral("Fehler 2310 beim Setzen der Freigaberechte!"));
        const QStringList fehlerlog = DebuglogTexte();
        // Three lines instead of the single one of an aborted call: the first is the note about
        // the share, and the call went on after it.
        QCOMPARE(fehlerlog.size(), 3);
        QCOMPARE(fehlerlog[0],
                 QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Freigaberechte: Verzeichnis: "
                                "\\\\DC01\\fehlt nicht gefunden."));
    }

    void besitz()
    {
        Domaene d;
        // The subfolder gets a foreign owner and a protected list, so that both effects of the
        // recursive call can be seen on it; checking Home alone would not show that the call
        // reaches further down.
        const QString unter = Home + QStringLiteral("\\Dokumente");
        GELINGT(d.fs->dateiSchreiben(Home + QStringLiteral("\\brief.txt"), "x", DC));
        GELINGT(d.fs->besitzerSetzen(unter, QStringLiteral("SCHULE\\ab12"), false, DC));
        GELINGT(d.fs->schutzSetzen(unter, Schutz::GeschuetztOhneKopie, false, DC));

        // The third argument, "p:full", does not show up in the command expected in the log; only
        // the owner does.
        QCOMPARE(BesitzUebernehmen(Home, QStringLiteral("n:S-1-5-32-544"), QStringLiteral("p:full"),
                                   QStringLiteral("Folder")),
                 QStringLiteral("OK"));
        const Sicherheit s = d.fs->rechteLesen(unter, DC);
        // Read from the subfolder: its owner has changed from ab12 to the Administrators, and its
        // protection is gone, as the command's "dacl:np" asks.
        QCOMPARE(s.besitzerSid, Sid::Administratoren);
        QVERIFY(!s.geschuetzt);
        QCOMPARE(DebuglogTexte(),
                 (QStringList{programmordner() +
                                  "/BIN/SetACL.exe -on \"D:\\Homes\\ab12\" -ot file -actn setprot -op "
                                  "\"dacl:np;sacl:nc\" -rec cont_obj -actn setowner -ownr "
                                  "\"n:S-1-5-32-544\" -silent -ignoreerr",
                              "Besitz erfolgreich übernommen: D:\\Homes\\ab12 -> OK!"}));
        const QString toollog = programmordner() + QStringLiteral("/Logs/Debug/Setacl_Debuglog.txt");
        // The folder run must not write this file, so its existence after the next call can only
        // come from the single file run.
        QVERIFY(!QFileInfo::exists(toollog));
        // A single file: its own log file.
        QCOMPARE(BesitzUebernehmen(Home + QStringLiteral("\\brief.txt"), QStringLiteral("n:S-1-5-32-544"),
                                   QStringLiteral("p:full"), QStringLiteral("File")),
                 QStringLiteral("OK"));
        QVERIFY(QFileInfo::exists(toollog));

        DebuglogLeeren();
        QCOMPARE(
            BesitzUebernehmen(QStringLiteral("D:\\Fehlt"), QString(), QString(), QStringLiteral("Folder")),
            QStringLiteral("Verzeichnis nicht gefunden!"));
        QCOMPARE(
            DebuglogTexte(),
            QStringList{"!!!FEHLER!!! Fehler bei Besitzübernahme Verzeichnis: D:\\Fehlt nicht gefunden."});
        DebuglogLeeren();
        // A missing folder is answered with a message of its own, a missing file with the number 2
        // inside the general error text.
        QCOMPARE(
            BesitzUebernehmen(QStringLiteral("D:\\fehlt.txt"), QString(), QString(), QStringLiteral("File")),
            QStringLiteral("Fehler 2 bei der Besitzübernahme!"));
    }

    void vererbungZuruecksetzen()
    {
        Domaene d;
        const QString basis = QStringLiteral("D:\\Homes");
        // Gives the folder below an own entry and cuts it off from D:\Homes, so that the reset has
        // something to undo there.
        GELINGT(d.fs->rechteSetzen(Home,
                                   RechteAuftrag{RechteAktion::Setzen, QStringLiteral("SCHULE\\ab12"),
                                                 Recht::Aendern, true, Schutz::GeschuetztOhneKopie, false},
                                   DC));
        // Makes sure that the Users group has a right beforehand; without this, its absence after
        // the reset would prove nothing.
        QVERIFY(d.fs->rechteLesen(basis, DC).rechtVon(Sid::Benutzer));

        QVERIFY(VererbungZuruecksetzen(basis));
        const Sicherheit s = d.fs->rechteLesen(basis, DC);
        // The starting folder itself ends up protected, with full access for the system account
        // and the Administrators and nothing for Users.
        QVERIFY(s.geschuetzt);
        QVERIFY(!s.rechtVon(Sid::Benutzer));
        QCOMPARE(s.rechtVon(Sid::System), std::optional(Recht::Vollzugriff));
        QCOMPARE(s.rechtVon(Sid::Administratoren), std::optional(Recht::Vollzugriff));
        // Below, everything inherits from the folder again.
        const Sicherheit k = d.fs->rechteLesen(Home, DC);
        QVERIFY(!k.geschuetzt);
        // No own entry is left, so whatever applies to Home now comes from D:\Homes. The right of
        // ab12, an own entry, is gone with the rest.
        QVERIFY(k.eigene().isEmpty());
        QVERIFY(!k.rechtVon(d.sid("ab12")));

        const QString kopf = "\"" + programmordner() + "/BIN/setacl.exe\" -on \"D:\\Homes\"";
        // Three steps run in a fixed order, each with three lines: a heading, the command and the
        // outcome. The rights are cleared and the folders below reset, then the Users group is
        // removed, and last the two full access entries are added.
        QCOMPARE(
            DebuglogTexte(),
            (QStringList{
                "Vererbung deaktivieren - D:\\Homes",
                kopf + " -ot file -actn setprot -op dacl:p_c;sacl:p_c -actn clear -clr dacl,sacl -actn "
                       "rstchldrn -rst dacl,sacl -rec cont_obj -ignoreerr",
                "Erfolgreich! Vererbung deaktiviert: D:\\Homes", "Benutzergruppe entfernen - D:\\Homes",
                kopf + " -ot file -actn trustee -trst n1:S-1-5-32-545;s1:y;ta:remtrst;w:dacl -rec cont_obj "
                       "-ignoreerr",
                "Erfolgreich! Benutzergruppe entfernt: D:\\Homes", "System Vollzugriff - D:\\Homes",
                kopf + " -ot file -actn ace -ace n:SYSTEM;p:full -ace n:S-1-5-32-544;p:full",
                "Erfolgreich! System Vollzugriff: D:\\Homes"}));

        DebuglogLeeren();
        QVERIFY(!VererbungZuruecksetzen(QStringLiteral("D:\\Fehlt")));
        const QStringList fehler = DebuglogTexte();
        // A failing step does not stop the following ones: 3 steps with 3 lines each still make 9.
        // The outcome of the first step is at index 2 and that of the last at index 8, while the
        // call as a whole answers false.
        QCOMPARE(fehler.size(), 9);
        QCOMPARE(fehler[2], QStringLiteral("!!! FEHLER! Vererbung NICHT deaktiviert: D:\\Fehlt"));
        QCOMPARE(fehler[8], QStringLiteral("!!! FEHLER! System Vollzugriff: D:\\Fehlt"));
    }
};

// Runs the test with a core application only, so no display is needed. The moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRechte)
#include "tst_rechte.moc"
