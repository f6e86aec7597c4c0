// The run of the group import on the embedded domain and, when the test
// script started one, on the Samba domain controller: ticked rows, an
// existing group, refused types, failing members, the container that cannot
// be bound and both closing messages.
#include "gruppenumgebung.h"

#include "app/frmProtokoll.h"
#include "core/ansi.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "groups/frmImportGruppenText.h"
#include "groups/gruppeanlegen.h"
#include "app/frmAuswahlFeldnamen.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "support/testdomaene.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

// Drives the import window as a user would and compares three results: the messages shown, the
// rows of the protocol window and the groups found in the directory. A test first fills m_u,
// because names, container and scripted answers come from there. fenster() then writes the import
// file and reads it into the window, the test queues its answers and clicks cmdStart, and the
// outcome is read back. Modul is shared global state that carries the domain, the file path and
// the column assignment between these steps. cleanup() unloads the windows and drops the
// environment before the next row starts.
class TstGruppenimportLauf : public QObject {
    Q_OBJECT

    std::unique_ptr<Gruppenumgebung> m_u;

    // Supplies the data rows, so a test with a _data function calling this runs its body once per
    // backend.
    void backends() { GruppenBackends(); }

    // Prepares the row's domain; false when the row is skipped.
    bool vorbereiten()
    {
        // Fills m_u, so a test must not use it before this call has returned true. On false the
        // callers leave through DIENST_FEHLT.
        if (!GruppenumgebungVorbereiten(m_u, QStringLiteral("gruppenimport"), true))
            return false;
        // Modul outlives a single row, so the domain name is set again for the backend just
        // prepared.
        Modul.Domaene = AngemeldeteDomaene();
        return true;
    }

    // A user of the test's domain.
    void userAnlegen(const QString& name)
    {
        // The one name serves as CN and as the last argument, so the member column of a file and
        // mitglied(), which binds by CN, mean the same user.
        ObjektAnlegen(m_u->containerDn, QStringLiteral("user"), QStringLiteral("CN=") + name, name);
    }

    // The import window over the lines (name;type;members), columns assigned,
    // the container set, the members option as given.
    frmImportGruppenText& fenster(const QStringList& zeilen, bool mitglieder = true)
    {
        // Builds a heading line plus the given rows, joined and closed by CRLF: two rows give a
        // file of three lines. The text is encoded as ANSI before it is written, which matters for
        // names with umlauts.
        m_u->programm().schreiben(QStringLiteral("Import/gruppen.txt"),
                                  AnsiKodieren(QStringLiteral("Name;Typ;Mitglieder\r\n") +
                                               zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // The path must stand in Modul before cmdEinlesen is clicked below.
        Modul.Importdatei = m_u->programm().datei(QStringLiteral("Import/gruppen.txt"));
        frmImportGruppenText& f = Form<frmImportGruppenText>();
        // Ticked before reading, so that the first line is taken as column names and not as a
        // group.
        f.chkFeldnamen->setChecked(true);
        f.cmdEinlesen->click();
        f.txtContainer->setText(m_u->container());
        // Grid columns count one higher than the columns of the file: the file's first column is
        // grid column 2. That is why the type, assigned here to grid column 3, has the Spalte
        // value 2 in pflichtfelderUndAbbruch().
        f.Grid1_ZuweisungBeendet(2, QStringLiteral("Gruppenname"));
        f.Grid1_ZuweisungBeendet(3, QStringLiteral("Gruppentyp"));
        f.Grid1_ZuweisungBeendet(4, QStringLiteral("Mitglieder"));
        f.chkMitglieder->setCheckState(mitglieder ? Qt::Checked : Qt::Unchecked);
        // Discards what was shown while reading, so the messages a test fetches later belong to
        // its own click on cmdStart.
        m_u->skript().abholen();
        return f;
    }

    // Binds by DN below the test's container. A missing group gives an object whose gueltig() is
    // false, which the tests use to prove that nothing was created.
    AdsObjekt gruppe(const QString& name)
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + AdsDnEscapen(name) + u',' + m_u->containerDn));
    }

    // Asks the group in the directory itself, independently of what the protocol window claims.
    // The user name enters the DN unescaped, so it must not contain DN special characters.
    bool mitglied(const QString& gruppenname, const QString& user)
    {
        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=") + user + u',' + m_u->containerDn));
        return gruppe(gruppenname).IsMember(u.ADsPath());
    }

private slots:
    // Qt Test runs this after each data row, also after a failed one. The windows go first, while
    // the environment they worked on still exists; resetting the backend last keeps the next row
    // from inheriting it.
    void cleanup()
    {
        FensterRegister::alleEntladen();
        m_u.reset();
        AdsBackendSetzen(nullptr);
    }

    void zweiVonFuenf_data()
    {
        backends();
    }
    void zweiVonFuenf()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        // The results of n() are kept in variables, so the file, the protocol and the directory
        // are compared with the same strings.
        const QString a = m_u->n(QStringLiteral("Fachschaft Mathe")), b = m_u->n(QStringLiteral("AG Robotik"));
        frmImportGruppenText& f =
            fenster({m_u->n(QStringLiteral("Chor")) + QStringLiteral(";2;"), a + QStringLiteral(";4;"),
                     m_u->n(QStringLiteral("Band")) + QStringLiteral(";8;"), b + QStringLiteral(";8;"),
                     m_u->n(QStringLiteral("Theater")) + QStringLiteral(";2;")});
        // The numbers count the heading as row 1, while item() counts from 0. So 2, 4 and 6 become
        // indexes 1, 3 and 5, which are Chor, Band and Theater; the rows of a and b stay ticked.
        for (int zeile : {2, 4, 6})
            f.Grid1->item(zeile - 1, 0)->setCheckState(Qt::Unchecked);
        // The answer has to be queued before the click, because the question appears while click()
        // is still running.
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        // A message is compared as style, title and text joined by bars; the closing message here
        // has an empty title.
        QCOMPARE(m_u->skript().abholen(),
                 (QStringList{QStringLiteral("36|Bereit zum Import|2 Datensätze in Auswahl\r\nImport starten?"),
                              QStringLiteral("0||Fertig!\r\n2 Gruppen erfolgreich angelegt")}));
        frmProtokoll& p = Form<frmProtokoll>();
        QVERIFY(p.isVisible());
        QCOMPARE(p.spaltenTitel(), (QStringList{QStringLiteral("Gruppe"), QStringLiteral("Gruppentyp"),
                                                QStringLiteral("Angelegt"), QStringLiteral("Meldung")}));
        QCOMPARE(p.zeilenWerte(),
                 (QList<QStringList>{{a, QStringLiteral("Domänenlokale Gruppe"), QStringLiteral("erfolgreich angelegt"),
                                      QStringLiteral("o.k.")},
                                     {b, QStringLiteral("Universale Gruppe"), QStringLiteral("erfolgreich angelegt"),
                                      QStringLiteral("o.k.")}}));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("2 von 2 Datensätzen importiert"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));
        // groupType is a signed 32-bit number whose top bit marks a security group. Type 4 from
        // the file therefore reads back as -2147483648 + 4 = -2147483644, and type 8 below as
        // -2147483640.
        QCOMPARE(gruppe(a).Get(QStringLiteral("groupType")).toLongLong(), -2147483644LL);
        QCOMPARE(gruppe(a).Get(QStringLiteral("sAMAccountName")).toString(), a);
        QCOMPARE(gruppe(b).Get(QStringLiteral("groupType")).toLongLong(), -2147483640LL);
        QVERIFY(!gruppe(m_u->n(QStringLiteral("Chor"))).gueltig());
        // The run leaves the window as it was, ready for another start.
        QCOMPARE(f.Grid1->rowCount(), 6);
        // Row 2 counts the heading as row 1, so this is Chor, unticked before the run.
        QVERIFY(!f.Angehakt(2));
    }

    void fehlerfaelle_data()
    {
        backends();
    }
    // Puts good and bad rows into one run, to show that a failing row does not stop the rows after
    // it: the last row succeeds behind four failures.
    void fehlerfaelle()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        const QString u1 = m_u->n(QStringLiteral("gi.anna")), u2 = m_u->n(QStringLiteral("gi.tim"));
        userAnlegen(u1);
        userAnlegen(u2);
        const QString da = m_u->n(QStringLiteral("Lehrer")), drei = m_u->n(QStringLiteral("Typ drei")),
                      text = m_u->n(QStringLiteral("Typ Text")), fehlt = m_u->n(QStringLiteral("Mit Fehlendem")),
                      leer = m_u->n(QStringLiteral("Mit Blank")), gut = m_u->n(QStringLiteral("Sport"));
        // A result that tests false means the group was created. It is global, matching type 2 of
        // its row in the file.
        QVERIFY(!GruppeAnlegen(m_u->container(), da, Gruppenbereich::Global, QDate::currentDate()));
        // u2 is already a member before the run, yet the row for this group names both users. It
        // must still end as o.k., so an existing membership does not count as an error.
        QVERIFY(UserZuGruppeHinzufuegen(u2, da) == u"OK");
        // Emptied after the setup, so the log entries checked at the end stem from the import.
        DebuglogLeeren();
        frmImportGruppenText& f = fenster({
            da + u';' + QStringLiteral("2;") + u1 + u',' + u2,             // exists, gets its members
            drei + QStringLiteral(";3;"),                                     // refused type
            text + QStringLiteral(";zwei;"),                                  // type no number
            fehlt + QStringLiteral(";2;") + u1 + QStringLiteral(",gi.fehlt"), // second member missing
            leer + QStringLiteral(";4;") + u1 + QStringLiteral(", ") + u2,   // blank after the comma
            gut + QStringLiteral(";4;") + u2,
        });
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        const QStringList m = m_u->skript().abholen();
        // The question and one closing message: failures are collected and do not open a box per
        // row.
        QCOMPARE(m.size(), 2);
        QVERIFY2(m.at(1).startsWith(QStringLiteral("16|Probleme beim Import der Gruppen|4 Fehler aufgetreten!\r\n")),
                 qPrintable(m.at(1)));

        frmProtokoll& p = Form<frmProtokoll>();
        const QList<QStringList> z = p.zeilenWerte();
        QCOMPARE(z.size(), 6);
        // The group existed, so creating it failed, but the row counts as successful because its
        // members could be added.
        QCOMPARE(z[0], (QStringList{da, QStringLiteral("Globale Gruppe"), QStringLiteral("erfolgreich angelegt"),
                                    QStringLiteral("o.k.")}));
        // The fourth column is left out here; its text is compared with the closing message
        // further down.
        QCOMPARE(z[1].mid(0, 3), (QStringList{drei, QStringLiteral("Unbekannter Gruppentyp"),
                                              QStringLiteral("nicht angelegt!")}));
        QCOMPARE(z[2].mid(0, 3), (QStringList{text, QStringLiteral("Unbekannter Gruppentyp"),
                                              QStringLiteral("nicht angelegt!")}));
        // The description must quote the value that could not be read as a type.
        QVERIFY2(z[2][3].contains(QStringLiteral("zwei")), qPrintable(z[2][3]));
        // "nicht angelegt!" speaks for the whole row, not just for the group. This group does
        // exist afterwards, as the membership check on it below shows.
        QCOMPARE(z[3].mid(0, 3), (QStringList{fehlt, QStringLiteral("Globale Gruppe"), QStringLiteral("nicht angelegt!")}));
        QCOMPARE(z[4].mid(0, 3),
                 (QStringList{leer, QStringLiteral("Domänenlokale Gruppe"), QStringLiteral("nicht angelegt!")}));
        QCOMPARE(z[5], (QStringList{gut, QStringLiteral("Domänenlokale Gruppe"), QStringLiteral("erfolgreich angelegt"),
                                    QStringLiteral("o.k.")}));
        // Rows with any failure are not counted as imported: six rows less the four failures leave
        // two.
        QCOMPARE(p.lblInfo->text(), QStringLiteral("2 von 6 Datensätzen importiert"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("4 Fehler aufgetreten"));
        // Each row's description is the one of the failure named there.
        for (int r : {1, 2, 3, 4})
            QVERIFY2(m.at(1).contains(z[r][3]), qPrintable(z[r][3]));

        // The existing group got its members; the refused ones are missing.
        QVERIFY(mitglied(da, u1));
        QVERIFY(mitglied(da, u2));
        QVERIFY(!gruppe(drei).gueltig());
        QVERIFY(!gruppe(text).gueltig());
        // The first member is in, the missing one fails the row.
        QVERIFY(mitglied(fehlt, u1));
        // Untrimmed parts: the first added, " name" fails.
        QVERIFY(mitglied(leer, u1));
        QVERIFY(!mitglied(leer, u2));
        QVERIFY(mitglied(gut, u2));

        // The debug log names each failed creation.
        const QStringList log = DebuglogTexte();
        // da is included although its protocol row says o.k.: the failed creation of an existing
        // group is still logged.
        for (const QString& name : {da, drei, text})
            QVERIFY2(std::any_of(log.cbegin(), log.cend(),
                                 [&name](const QString& l) {
                                     // The trailing " - " ends the name, so an entry for a longer
                                     // name with the same beginning does not match.
                                     return l.startsWith(QStringLiteral("Fehler bei Anlage der Gruppe: ") + name +
                                                         QStringLiteral(" - "));
                                 }),
                     qPrintable(name + u'\n' + log.join(u'\n')));
    }

    // Names that would make the WinNT path name another object (a share on
    // another server): the member and the group are refused with the reason
    // before any path is built; the sound member of the row still goes in.
    void fremdeNamen_data() { backends(); }
    void fremdeNamen()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        const QString u1 = m_u->n(QStringLiteral("gi.anna"));
        userAnlegen(u1);
        const QString mit = m_u->n(QStringLiteral("Mit Fremdem")),
                      schraeg = m_u->n(QStringLiteral("a/LanmanServer/b"));
        // The first row has a sound group name and one bad member, the second a bad group name and
        // a sound member.
        frmImportGruppenText& f = fenster({
            mit + QStringLiteral(";2;") + u1 + QStringLiteral(",127.0.0.2/LanmanServer/x"),
            schraeg + QStringLiteral(";2;") + u1,
        });
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        m_u->skript().abholen();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 2);
        // One refused member fails the row, although the group exists and u1 was added.
        QCOMPARE(z[0][2], QStringLiteral("nicht angelegt!"));
        QVERIFY2(z[0][3].startsWith(QStringLiteral("Ungültiger Kontoname \"127.0.0.2/LanmanServer/x\"")),
                 qPrintable(z[0][3]));
        QVERIFY(mitglied(mit, u1));
        QCOMPARE(z[1][2], QStringLiteral("nicht angelegt!"));
        QVERIFY2(z[1][3].startsWith(QStringLiteral("Ungültiger Kontoname \"") + schraeg),
                 qPrintable(z[1][3]));
        QVERIFY(!gruppe(schraeg).gueltig());
        // The same check for every membership change by name.
        for (const QString& name : {QStringLiteral("127.0.0.2/LanmanServer/x"), QStringLiteral("x,user"),
                                    QStringLiteral("a\\b"), QStringLiteral(" blank")}) {
            // The bad name is tried as the user and then as the group, each time with a sound
            // partner, so the refusal can only come from the name under test.
            QVERIFY(UserZuGruppeHinzufuegen(name, mit).startsWith(QStringLiteral("Ungültiger Kontoname")));
            QVERIFY(UserZuGruppeHinzufuegen(u1, name).startsWith(QStringLiteral("Ungültiger Kontoname")));
            QVERIFY(UserAusGruppeEntfernen(name, mit).startsWith(QStringLiteral("Ungültiger Kontoname")));
            // A new Gruppenaufnahme for each name keeps one attempt from influencing the next.
            QVERIFY(
                Gruppenaufnahme().hinzufuegen(name, mit).startsWith(QStringLiteral("Ungültiger Kontoname")));
        }
    }

    void ohneMitgliederSchritt_data()
    {
        backends();
    }
    void ohneMitgliederSchritt()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        // An existing group without the member step still counts as created;
        // a refused type is a failure even without a member step.
        const QString da = m_u->n(QStringLiteral("Kollegium")), drei = m_u->n(QStringLiteral("Drei"));
        QVERIFY(!GruppeAnlegen(m_u->container(), da, Gruppenbereich::Lokal, QDate::currentDate()));
        // gi.keiner is not created in this test. With the member step switched off the name must
        // be ignored, so the row still ends as o.k.
        frmImportGruppenText& f =
            fenster({da + QStringLiteral(";4;gi.keiner"), drei + QStringLiteral(";3;")}, false);
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        const QList<QStringList> z = Form<frmProtokoll>().zeilenWerte();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0], (QStringList{da, QStringLiteral("Domänenlokale Gruppe"), QStringLiteral("erfolgreich angelegt"),
                                    QStringLiteral("o.k.")}));
        QCOMPARE(z[1].mid(0, 3), (QStringList{drei, QStringLiteral("Unbekannter Gruppentyp"),
                                              QStringLiteral("nicht angelegt!")}));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("1 von 2 Datensätzen importiert"));
    }

    void containerFehlt_data()
    {
        backends();
    }
    void containerFehlt()
    {
        if (!vorbereiten())
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");
        const QString name = m_u->n(QStringLiteral("Chor"));
        frmImportGruppenText& f = fenster({name + QStringLiteral(";2;")});
        const QString falsch = QStringLiteral("LDAP://OU=GibtEsNicht,") + m_u->containerDn;
        // Replaces the valid container that fenster() has entered. The DN is well formed, but its
        // first OU does not exist, so binding fails.
        f.txtContainer->setText(falsch);
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        // gezeigt gives style, title and text separately. fenster() has emptied the list, so index
        // 0 is the question and index 1 the error.
        const auto& g = m_u->skript().gezeigt;
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[1].text, QStringLiteral("Fehler bei Verbindung mit ") + falsch);
        QCOMPARE(g[1].stil, int(MB::Critical));
        QVERIFY(!g[1].titel.isEmpty());
        frmProtokoll& p = Form<frmProtokoll>();
        QVERIFY(p.isVisible());
        // The protocol window opens but stays empty: the run ends before the first row is handled.
        QCOMPARE(p.zeilenWerte().size(), 0);
        QVERIFY(!gruppe(name).gueltig());
    }

    // Has no data function, so it runs once and builds the embedded environment itself. The three
    // starts share one window and build on each other's state, so their order matters.
    void pflichtfelderUndAbbruch()
    {
        m_u = GruppenumgebungHerstellen(QStringLiteral("eingebettet"), QStringLiteral("gruppenimport"), true);
        Modul.Domaene = AngemeldeteDomaene();
        QVERIFY(m_u);
        frmImportGruppenText& f = fenster({QStringLiteral("Chor;2;")});
        // Without the type's column: the message and the dialog, nothing else.
        Modul.Feldzuordnungen[2].Spalte = 0;
        f.cmdStart->click();
        QCOMPARE(m_u->skript().abholen(), QStringList{QStringLiteral(
                                              "64|Zuweisung fehlt|Bitte erst die Spalten der Importdatei zuordnen!")});
        QVERIFY(Form<frmAuswahlFeldnamen>().isVisible());
        // finden() merely looks a window up, whereas Form<>() would load it and so defeat the
        // check.
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
        // Answering No ends before the result window.
        Modul.Feldzuordnungen[2].Spalte = 2;
        m_u->skript().antworten = {MB::AntwortNo};
        f.cmdStart->click();
        // Just the question was shown; after No there is no closing message.
        QCOMPARE(m_u->skript().abholen().size(), 1);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmProtokoll")));
        QVERIFY(!gruppe(QStringLiteral("Chor")).gueltig());
        // No ticked row: 0 in the question and in the closing message.
        f.Grid1->item(1, 0)->setCheckState(Qt::Unchecked);
        // The answers are queued anew for this start, which asks its question even with nothing
        // ticked.
        m_u->skript().antworten = {MB::AntwortYes};
        f.cmdStart->click();
        QCOMPARE(m_u->skript().abholen(),
                 (QStringList{QStringLiteral("36|Bereit zum Import|0 Datensätze in Auswahl\r\nImport starten?"),
                              QStringLiteral("0||Fertig!\r\n0 Gruppen erfolgreich angelegt")}));
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().size(), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstGruppenimportLauf)
#include "tst_gruppenimport_lauf.moc"
