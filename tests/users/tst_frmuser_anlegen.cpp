// The create button of the single-user window against the embedded domain
// and file server: checks, the object, password and its log line, options,
// disk quota, the result window and the end of the run.
#include "frmuser_anlegen.h"
#include "frmuser_schule.h"

#include "app/frmProtokoll.h"
#include "core/aktionslog.h"
#include "core/passwortlogschreiber.h"
#include "platform/fileserver/dateiserver.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Relative to the test folder; it is read back through m_s->ordner, which is new for each test, so
// the log starts empty.
const QString kLog = QStringLiteral("Logs/Passwort/Passwoerter.txt");
// Bytes per megabyte: the form takes quotas in megabytes, the quota entries hold bytes, so 500
// becomes 524288000.
constexpr double MiB = 1048576.0;

// Counts the rows of a table over a connection of its own, apart from the one the program uses. A
// query that fails, for example on a missing table, gives 0; a database that cannot be opened ends
// the whole test program.
int zeilenZahl(const QString& pfad, const QString& tabelle)
{
    int n = 0;
    const QString name = QStringLiteral("pruefen");
    {
        // The inner block destroys the query and the database handle before removeDatabase; while
        // one of them lives, Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(pfad));
        QSqlQuery q(db);
        // A table name cannot be bound as a query parameter, so it is put into the text in quotes.
        q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabelle));
        if (q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

} // namespace

// QtTest calls init() and cleanup() around each test and each data row, so every row starts with a
// new domain, folder and database and a filled form. A test changes single fields, calls anlegen()
// and then compares messages, directory, log, database and result window.
class TstFrmUserAnlegen : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmUserSchule> m_s;
    // Not owned: it points to the window that Form<frmUser>() hands out and must be fetched again
    // once that window was closed.
    frmUser* f = nullptr;
    // Path of this test's action database; the tests count rows in it to see whether a run got as
    // far as opening an action.
    QString m_db;

    QString users() const { return QStringLiteral("CN=Users,") + m_s->dn; }

    void anlegen() { AnlegenKlicken(*f); }

    QStringList texte() const { return m_s->meldungen.texte(); }

    // Looks only directly below CN=Users and by common name. The result can be unbound, so tests
    // ask gueltig() to learn whether the account was created there.
    AdsObjekt user(const QString& login) const
    {
        return AdsBinden(LdapPfad(QStringLiteral("CN=") + login + QLatin1Char(',') + users()));
    }

private slots:
    // The configuration, the shares and the database are set up before the form is fetched, so the
    // form finds them in place.
    void init()
    {
        m_s = std::make_unique<FrmUserSchule>();
        m_s->konfigurationSchreiben(m_s->konfiguration());
        m_s->freigabenAnlegen();
        m_db = AktionsdatenbankEinrichten(m_s->ordner);
        QVERIFY(!m_db.isEmpty());
        // Modul is global and outlives the single test; without the reset a success of an earlier
        // test would hide a run that fails to set the flag.
        Modul.AD_Geaendert = false;
        // The tests compare the password log as plain text.
        Modul.PasswoerterVerschluesseln = false;
        // A fixed clock makes the time stamp in the password log predictable:
        // 2024_03_02__08:05:03.
        PasswortlogUhrSetzen([] { return QDateTime(QDate(2024, 3, 2), QTime(8, 5, 3)); });
        f = &Form<frmUser>();
        // Drops whatever was shown up to here, so that index 0 in the tests is the first message
        // of the run itself.
        m_s->meldungen.gezeigt.clear();
        // The class is entered with blanks around it; the tests expect "5a" without them in the
        // department and in the paths.
        MaxMeierEintragen(*f, LdapPfad(users()), QStringLiteral(" 5a "), QStringLiteral("max.meier"),
                          QStringLiteral("Sommer2024!"));
    }

    // The windows are unloaded while the school still exists, and the pointer is cleared before
    // anyone could use it; the school goes last.
    void cleanup()
    {
        PasswortlogUhrSetzen({});
        FensterRegister::alleEntladen();
        f = nullptr;
        m_s.reset();
    }

    // The display name follows the names typed; the last user's stays
    // neither after "Beenden" and reopening nor after a created user.
    void anzeigenameFolgtDenNamen_data()
    {
        // wiederOeffnen closes and reopens the window between the two users, otherwise the second
        // follows in the same window. vonHand types a display name first, which the names typed
        // afterwards must not replace.
        QTest::addColumn<bool>("wiederOeffnen");
        QTest::addColumn<bool>("vonHand");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("reopened") << true << false << "Neumann, Nora";
        QTest::newRow("next user in the same window") << false << false << "Neumann, Nora";
        QTest::newRow("typed for this user") << true << true << "Nora N.";
    }
    void anzeigenameFolgtDenNamen()
    {
        QFETCH(bool, wiederOeffnen);
        QFETCH(bool, vonHand);
        QFETCH(QString, erwartet);
        // Differs from the "Meier, Max" that the names alone would give, so a leftover of it would
        // show up with the second user.
        f->txtDisplayname->setText(QStringLiteral("Meier, Max (5a)"));
        anlegen();
        QCOMPARE(user(QStringLiteral("max.meier")).Get(QStringLiteral("displayName")).toString(),
                 QStringLiteral("Meier, Max (5a)"));
        if (wiederOeffnen) {
            f->cmdBack->click();
            // Deletions posted with deleteLater wait for an event loop, which does not run here.
            // They are carried out by hand, so the next line does not meet the window just closed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f = &Form<frmUser>();
            f->txtKlasse->setText(QStringLiteral("5a"));
        } else {
            // Key clicks insert into the text already there; without clearing, the new names would
            // be added to the old ones.
            f->txtNachname->clear();
            f->txtVorname->clear();
        }
        if (vonHand) {
            f->txtDisplayname->clear();
            QTest::keyClicks(f->txtDisplayname, QStringLiteral("Nora N."));
        }
        // Real key strokes instead of setText, because setText does not emit textEdited and so
        // does not count as typing.
        QTest::keyClicks(f->txtNachname, QStringLiteral("Neumann"));
        QTest::keyClicks(f->txtVorname, QStringLiteral("Nora"));
        QCOMPARE(f->txtDisplayname->text(), erwartet);
        f->txtLoginname->setText(QStringLiteral("nora.neumann"));
        f->txtPasswort->setText(QStringLiteral("Herbst2024!"));
        anlegen();
        QCOMPARE(user(QStringLiteral("nora.neumann")).Get(QStringLiteral("displayName")).toString(), erwartet);
    }

    // The plain successful run, followed through every place it leaves a trace: messages,
    // directory object, password log, action database, debug log and result window.
    void vollerLauf()
    {
        f->txtExpiration->setText(QStringLiteral("31.07.2024"));
        anlegen();
        // Exactly two messages in this order: the question before the run and the success at its
        // end. One more, such as an error, fails the comparison.
        QCOMPARE(texte(), QStringList{QStringLiteral("Diese Einstellungen und Pfade für den User verwenden?")} +
                              QStringList{QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt")});
        AdsObjekt u = user(QStringLiteral("max.meier"));
        QVERIFY2(u.gueltig(), qPrintable(u.Fehlertext()));
        QCOMPARE(u.Get(QStringLiteral("sAMAccountName")).toString(), QStringLiteral("max.meier"));
        QCOMPARE(u.Get(QStringLiteral("sn")).toString(), QStringLiteral("Meier"));
        QCOMPARE(u.Get(QStringLiteral("givenName")).toString(), QStringLiteral("Max"));
        QCOMPARE(u.Get(QStringLiteral("department")).toString(), QStringLiteral("5a"));
        QCOMPARE(u.Get(QStringLiteral("employeeID")).toString(), QStringLiteral("01.02.2013"));
        QCOMPARE(u.Get(QStringLiteral("displayName")).toString(), QStringLiteral("Meier, Max"));
        QCOMPARE(u.Get(QStringLiteral("homeDirectory")).toString(), QStringLiteral("\\\\DC01\\Homes\\5a\\max.meier"));
        QCOMPARE(u.Get(QStringLiteral("profilePath")).toString(), QStringLiteral("\\\\DC01\\Profile\\5a\\max.meier"));
        QCOMPARE(u.Get(QStringLiteral("scriptPath")).toString(), QStringLiteral("schueler.cmd"));
        // Only the start and the end are compared; the part between them is left open.
        QVERIFY(u.Get(QStringLiteral("description")).toString().startsWith(QStringLiteral(" Einzeluser angelegt: ")));
        QVERIFY(u.Get(QStringLiteral("description")).toString().endsWith(QStringLiteral("   5a")));
        QVERIFY(u.Get(QStringLiteral("userPrincipalName")).toString().startsWith(QStringLiteral("max.meier@")));
        // The day typed is the last one on which the account works, so 31.07.2024 is stored as an
        // expiry on 1 August.
        QCOMPARE(u.AccountExpirationDate().date(), QDate(2024, 8, 1));
        QVERIFY(!u.AccountDisabled());

        const QString log = QString::fromLatin1(m_s->ordner.lesen(kLog));
        // Time stamp, login, password and result are separated by semicolons; the time comes from
        // the clock set in init().
        QVERIFY2(log.startsWith(QStringLiteral("2024_03_02__08:05:03;max.meier;Sommer2024!;erfolgreich gesetzt!;")),
                 qPrintable(log));
        QVERIFY(log.trimmed().endsWith(QStringLiteral(";Kavrilon")));

        QCOMPARE(zeilenZahl(m_db, QStringLiteral("Aktionen")), 1);
        // Start, object, password and the home folder.
        QCOMPARE(zeilenZahl(m_db, QStringLiteral("LOG")), 4);
        QVERIFY(DebuglogText().contains(QStringLiteral("Einzeluser erfolgreich angelegt -> max.meier")));

        // Fetches the result window that the run has filled; its columns, its single row and both
        // counters must agree.
        frmProtokoll& p = Form<frmProtokoll>();
        QCOMPARE(p.spaltenTitel(),
                 (QStringList{QStringLiteral("Loginname"), QStringLiteral("Klasse/Gruppe"), QStringLiteral("Passwort"),
                              QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Profildirectory"),
                              QStringLiteral("Homedirectory"), QStringLiteral("Homeshare"), QStringLiteral("Meldung")}));
        QCOMPARE(p.zeilenWerte().size(), 1);
        QCOMPARE(p.zeilenWerte().at(0).first(), QStringLiteral("max.meier"));
        QCOMPARE(p.zeilenWerte().at(0).last(), QStringLiteral("o.k."));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("1 von 1 Datensätzen angelegt"));
        QCOMPARE(p.lblFehler->text(), QStringLiteral("0 Fehler aufgetreten"));
        QVERIFY(Modul.AD_Geaendert);

        // A second run leaves only its own row.
        f->txtLoginname->setText(QStringLiteral("mia.schulz"));
        anlegen();
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().size(), 1);
        QCOMPARE(Form<frmProtokoll>().zeilenWerte().at(0).first(), QStringLiteral("mia.schulz"));
    }

    // Each row names one required field to be emptied, with the message and the style number
    // expected for it.
    void pruefungen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stil");
        QTest::newRow("Login") << QStringLiteral("txtLoginname")
                               << QStringLiteral("Bitte einen gültigen Loginnamen erfassen!") << 16;
        QTest::newRow("Vorname") << QStringLiteral("txtVorname") << QStringLiteral("Vorname erfassen!") << 48;
        QTest::newRow("Nachname") << QStringLiteral("txtNachname") << QStringLiteral("Nachname erfassen!") << 48;
        QTest::newRow("Container") << QStringLiteral("txtContainer")
                                   << QStringLiteral("Bitte eine gültige Container-OU erfassen!") << 16;
    }
    // With one required field empty the run stops before its opening question: the single message
    // is the complaint, and no action is written to the database.
    void pruefungen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(int, stil);
        // The field is found by its object name, so the names in the data rows must match those of
        // the form.
        auto* e = f->findChild<QLineEdit*>(feld);
        QVERIFY(e);
        e->clear();
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text, text);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).stil, stil);
        // The three name fields turn yellow when refused; the container row is left out of this
        // comparison.
        if (feld != QStringLiteral("txtContainer"))
            QCOMPARE(e->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(zeilenZahl(m_db, QStringLiteral("Aktionen")), 0);
    }

    // The birth date can become the first password: anything but a real day
    // written dd.mm.yyyy is refused before anything is created.
    void geburtsdatum_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("angelegt");
        QTest::newRow("Datum") << QStringLiteral("12.03.2016") << true;
        QTest::newRow("leer") << QString() << true;
        QTest::newRow("ohne Punkte") << QStringLiteral("12032016") << false;
        QTest::newRow("Jahr zweistellig") << QStringLiteral("12.03.16") << false;
        // This row has the right form but is no day of the calendar, while the next one is a real
        // day without its leading zeros. Both the form and the calendar have to be checked.
        QTest::newRow("kein Tag") << QStringLiteral("31.02.2016") << false;
        QTest::newRow("kurz") << QStringLiteral("1.3.2016") << false;
        QTest::newRow("Text") << QStringLiteral("Geheim") << false;
    }
    void geburtsdatum()
    {
        QFETCH(QString, datum);
        QFETCH(bool, angelegt);
        // setChecked does not emit clicked, so the click handler is called by hand after it.
        f->chkGeb_Passwort->setChecked(true);
        f->chkGeb_Passwort_Click();
        // setText bypasses the filter that applies to typing, so the malformed rows really reach
        // the check behind the button.
        f->txtGeboren->setText(datum);
        // An empty birth date supplies no password, so this row brings its own; otherwise it would
        // end in the question about an empty password.
        if (datum.isEmpty())
            f->txtPasswort->setText(QStringLiteral("Sommer2024!"));
        anlegen();
        // For a refused date the account must be missing, not merely reported as faulty.
        QCOMPARE(user(QStringLiteral("max.meier")).gueltig(), angelegt);
        if (angelegt)
            return;
        QCOMPARE(m_s->meldungen.gezeigt.size(), 1);
        QCOMPARE(m_s->meldungen.gezeigt.at(0).text,
                 QStringLiteral("Geboren: \"") + datum + QStringLiteral("\" ist kein gültiges Datum (TT.MM.JJJJ)!"));
        QCOMPARE(f->txtGeboren->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(zeilenZahl(m_db, QStringLiteral("Aktionen")), 0);
    }

    // Typing lets only the date's form into the field.
    void geburtsdatumTippen()
    {
        f->txtGeboren->clear();
        // The field is full after the ten characters of 12.03.2016, so the x and the second 12 are
        // dropped.
        QTest::keyClicks(f->txtGeboren, QStringLiteral("12.03.2016x12"));
        QCOMPARE(f->txtGeboren->text(), QStringLiteral("12.03.2016"));
        f->txtGeboren->clear();
        // Letters and the comma are refused one by one while the digits pass, which leaves "12".
        QTest::keyClicks(f->txtGeboren, QStringLiteral("ab1,2"));
        QCOMPARE(f->txtGeboren->text(), QStringLiteral("12"));
    }

    // Only an empty first name is refused, as pruefungen() shows; one made of blanks passes and is
    // stored with its three blanks untrimmed.
    void vornameAusLeerzeichen()
    {
        f->txtVorname->setText(QStringLiteral("   "));
        anlegen();
        QCOMPARE(user(QStringLiteral("max.meier")).Get(QStringLiteral("givenName")).toString(), QStringLiteral("   "));
    }

    void loginKuerzen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
    }
    // A login of 21 characters is one too long: the run offers to cut it to 20, which drops the
    // final "u". Refusing ends the run before an action is written.
    void loginKuerzen()
    {
        QFETCH(int, antwort);
        const QString lang = QStringLiteral("abcdefghijklmnopqrstu"); // 21
        f->txtLoginname->setText(lang);
        // Answers are used up in the order of the questions: the first confirms the settings, the
        // second decides about the shortening.
        m_s->meldungen.antworten = {MB::AntwortYes, antwort};
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.at(1).titel, lang + QStringLiteral(" kürzen auf: ") + lang.left(20));
        AdsObjekt u = user(lang.left(20));
        if (antwort == MB::AntwortYes) {
            QVERIFY(u.gueltig());
            QCOMPARE(u.Get(QStringLiteral("sAMAccountName")).toString(), lang.left(20));
            // The paths keep the typed name.
            QCOMPARE(u.Get(QStringLiteral("homeDirectory")).toString(), QStringLiteral("\\\\DC01\\Homes\\5a\\") + lang);
        } else {
            QVERIFY(!u.gueltig());
            QCOMPARE(zeilenZahl(m_db, QStringLiteral("Aktionen")), 0);
        }
    }

    // The container is well formed but does not exist, so the check for an empty field lets it
    // pass. The failure comes only when the run binds it, after the action row was written, and
    // the result window keeps its starting text.
    void ungueltigerContainer()
    {
        f->txtContainer->setText(LdapPfad(QStringLiteral("OU=Gibtsnicht,") + m_s->dn));
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.size(), 2);
        QVERIFY(m_s->meldungen.gezeigt.at(1).titel.startsWith(QStringLiteral("Fehler beim Zugriff auf OU (")));
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("Lege User max.meier an..."));
        QCOMPARE(zeilenZahl(m_db, QStringLiteral("Aktionen")), 1);
    }

    void leeresPasswort_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(MB::AntwortYes);
        QTest::newRow("Nein") << int(MB::AntwortNo);
    }
    void leeresPasswort()
    {
        QFETCH(int, antwort);
        AdsObjekt d = AdsBinden(LdapPfad(m_s->dn));
        // The domain must allow passwords of length 0, or it would refuse the empty one even after
        // a yes. Put only changes the local copy of the object, SetInfo writes it.
        QVERIFY(d.Put(QStringLiteral("minPwdLength"), 0) && d.SetInfo());
        f->txtPasswort->clear();
        // Yes to the settings, then the answer under test to the question about the empty
        // password.
        m_s->meldungen.antworten = {MB::AntwortYes, antwort};
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.at(1).text, QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"));
        QCOMPARE(m_s->meldungen.gezeigt.at(1).stil, 19);
        if (antwort == MB::AntwortYes) {
            QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt"));
        } else {
            // After a no exactly one more message follows, and the run leaves neither a result row
            // nor the mark that the directory was changed.
            QCOMPARE(m_s->meldungen.gezeigt.size(), 3);
            QCOMPARE(m_s->meldungen.gezeigt.at(2).titel, QStringLiteral("Fehlendes Passwort"));
            QVERIFY(Form<frmProtokoll>().zeilenWerte().isEmpty());
            QVERIFY(!Modul.AD_Geaendert);
        }
    }

    // The domain asks for 30 characters while "Sommer2024!" has 11, so setting the password fails.
    // The user then counts as an error and not as created, yet still gets a row in the result
    // window.
    void passwortAbgelehnt()
    {
        AdsObjekt d = AdsBinden(LdapPfad(m_s->dn));
        QVERIFY(d.Put(QStringLiteral("minPwdLength"), 30) && d.SetInfo());
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.at(1).titel, QStringLiteral("Fehler aufgetreten"));
        QCOMPARE(m_s->meldungen.gezeigt.last().titel, QStringLiteral("Probleme beim Anlegen des Users"));
        QCOMPARE(m_s->meldungen.gezeigt.last().stil, 16);
        frmProtokoll& p = Form<frmProtokoll>();
        QCOMPARE(p.lblFehler->text(), QStringLiteral("1 Fehler aufgetreten"));
        QCOMPARE(p.lblInfo->text(), QStringLiteral("0 von 1 Datensätzen angelegt"));
        QCOMPARE(p.ListView1->topLevelItemCount(), 1);
        QVERIFY(!Modul.AD_Geaendert);
        // A failed attempt is logged as well, with FEHLER! in place of the success text.
        QVERIFY(QString::fromLatin1(m_s->ordner.lesen(kLog)).contains(QStringLiteral(";FEHLER!;")));
    }

    // All password options at once, together with a disabled account: they are applied in a fixed
    // order, and the state they leave behind is compared too.
    void passwortoptionen()
    {
        f->chkPW_aendern->setChecked(true);
        f->chkPW_laeuftnieab->setChecked(true);
        f->chkPW_naechstesLogin->setChecked(true);
        f->optKonto_Deaktiviert->setChecked(true);
        anlegen();
        // The WinNT path finds the account by its login name, wherever in the domain it lies, and
        // offers the user flags.
        AdsObjekt k = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max.meier,user"));
        QVERIFY(k.gueltig());
        QVERIFY(k.PasswordExpired());
        // 0x10000 is the flag for a password that never expires. It is not set at the end,
        // although the log reports that option as set: the change at next logon is applied after
        // it.
        QVERIFY(!(k.userFlags() & 0x10000));
        QVERIFY(k.AccountDisabled());
        const QString log = DebuglogText();
        const qsizetype a = log.indexOf(QStringLiteral("OK: max.meier - Passwortoption 'Läuft nie ab' erfolgreich gesetzt!"));
        const qsizetype b =
            log.indexOf(QStringLiteral("OK: max.meier - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!"));
        const qsizetype c = log.indexOf(
            QStringLiteral("OK: max.meier - Passwortoption 'Änderung nächste Anmeldung' erfolgreich gesetzt!"));
        // indexOf gives -1 for a missing text; with a at 0 or more and each position greater than
        // the one before, all three lines exist and stand in this order.
        QVERIFY2(a >= 0 && b > a && c > b, qPrintable(log));
    }

    // The user carries on although the object could not be written. The login then belongs to
    // somebody else's account, which must keep its flags and must not get a quota.
    void namenskonfliktNein()
    {
        // Another account of that login elsewhere: the object write fails.
        ObjektAnlegen(m_s->dn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Andere"));
        AdsObjekt alt =
            ObjektAnlegen(QStringLiteral("OU=Andere,") + m_s->dn, QStringLiteral("user"), QStringLiteral("CN=max.meier"),
                          QStringLiteral("max.meier"));
        AdsObjekt k = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max.meier,user"));
        QVERIFY(k.gueltig());
        QVERIFY(k.SetPassword(QStringLiteral("Alt-Passwort1")) && k.SetInfo());
        // Taken after the password is set, so the comparison at the end sees only what the run
        // itself changed.
        const int flagsVorher = k.userFlags();
        const bool ausVorher = k.AccountDisabled();
        // Both options would leave a trace on the other account if the run applied them by login
        // name.
        f->chkPW_laeuftnieab->setChecked(true);
        f->chkDiskquota->setChecked(true);
        // The first answer confirms the settings; the second says no to the question whether to
        // abort, so the run goes on after the failed write.
        m_s->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        anlegen();
        QCOMPARE(m_s->meldungen.gezeigt.at(1).titel, QStringLiteral("Fehler! Abbruch Anlage User?"));
        // The password message is searched for in the whole list, as its position is not part of
        // the rule.
        bool passwortfehler = false;
        for (const QString& t : texte())
            passwortfehler = passwortfehler || t.startsWith(QStringLiteral("Fehler beim Passwortsetzen!"));
        QVERIFY(passwortfehler);
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("2 Fehler aufgetreten!\r\n"));
        // Bound anew, so the flags come from the directory and not from values k may still hold.
        AdsObjekt k2 = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/max.meier,user"));
        QCOMPARE(k2.userFlags(), flagsVorher);
        QCOMPARE(k2.AccountDisabled(), ausVorher);
        // The other account lies in OU=Andere, so nothing may be found under CN=Users.
        QVERIFY(!user(QStringLiteral("max.meier")).gueltig());
        QVERIFY(!Modul.AD_Geaendert);
        QVERIFY(!DateiserverAktiv()
                     .quotaEintrag(DateiserverAktiv().lokalerRechner(), QStringLiteral("D:"),
                                   Modul.Domaene + QStringLiteral("\\max.meier"))
                     .has_value());
    }

    // A volume without quotas (Q: is no volume of this computer): the
    // account has no quota, and the run counts it.
    void diskquota_data()
    {
        QTest::addColumn<QString>("laufwerk");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("warnung");
        QTest::newRow("500/450") << QStringLiteral("D:") << QStringLiteral("500") << QStringLiteral("450");
        // 4096 megabytes are 4294967296 bytes, one more than an unsigned 32-bit number holds; a
        // limit cut to 32 bits would come out as 0.
        QTest::newRow("4096") << QStringLiteral("D:") << QStringLiteral("4096") << QStringLiteral("4000");
        QTest::newRow("kein Datenträger")
            << QStringLiteral("Q:") << QStringLiteral("500") << QStringLiteral("450");
    }
    void diskquota()
    {
        QFETCH(QString, laufwerk);
        QFETCH(QString, limit);
        QFETCH(QString, warnung);
        Dateiserver& ds = DateiserverAktiv();
        const QString rechner = ds.lokalerRechner();
        // The drive has to be in the list before it is selected: findText gives -1 for a missing
        // entry, and that index would clear the selection.
        if (f->Drive1->findText(laufwerk) < 0)
            f->Drive1->addItem(laufwerk);
        f->Drive1->setCurrentIndex(f->Drive1->findText(laufwerk));
        f->chkDiskquota->setChecked(true);
        f->txtKontingent->setText(limit);
        f->txtWarnschwelle->setText(warnung);
        // Quota entries are looked up by domain and login, joined with a backslash.
        const QString konto = Modul.Domaene + QStringLiteral("\\max.meier");
        anlegen();
        if (laufwerk == u"Q:") {
            QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("1 Fehler aufgetreten!\r\n"));
            // The failed drive must not be replaced by another one: D: stays without an entry for
            // this account.
            QVERIFY(!ds.quotaEintrag(rechner, QStringLiteral("D:"), konto).has_value());
            return;
        }
        QCOMPARE(m_s->meldungen.gezeigt.last().text, QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt"));
        const auto e = ds.quotaEintrag(rechner, QStringLiteral("D:"), konto);
        QVERIFY(e.has_value());
        QCOMPARE(e->limit, limit.toDouble() * MiB);
        QCOMPARE(e->warnung, warnung.toDouble() * MiB);
        // Counted without regard to case, so a second entry for the same account in another
        // spelling would be noticed.
        int anzahl = 0;
        for (const QuotaEintrag& q : ds.quotaEintraege(rechner, QStringLiteral("D:")))
            anzahl += q.anmeldename.compare(konto, Qt::CaseInsensitive) == 0 ? 1 : 0;
        QCOMPARE(anzahl, 1);
        // The drive is completed with a backslash to form the root of the volume.
        QCOMPARE(f->QuotaControl, QStringLiteral("D:\\"));
        QVERIFY(!f->QuotaUser.isEmpty());
    }

    // Calls QuotaUserChange directly, three times on the same form, to show that state left in the
    // form by one call does not disturb the next. The sequence is success, failure, success.
    void quotaUserChangeZweiterAufruf()
    {
        // The account has to exist in the domain before a quota can be given to it.
        ObjektAnlegen(users(), QStringLiteral("user"), QStringLiteral("CN=lena"), QStringLiteral("lena"));
        Dateiserver& ds = DateiserverAktiv();
        const QString rechner = ds.lokalerRechner();
        const QString konto = Modul.Domaene + QStringLiteral("\\lena");
        // The lower-case drive letter is kept in QuotaControl, yet the entry is found under "D:".
        QVERIFY(f->QuotaUserChange(QStringLiteral("d:"), QString(), konto, 500, 450));
        QCOMPARE(f->QuotaControl, QStringLiteral("d:\\"));
        auto e = ds.quotaEintrag(rechner, QStringLiteral("D:"), konto);
        QVERIFY(e.has_value());
        QCOMPARE(e->limit, 500 * MiB);
        // A volume that cannot be reached leaves the first entry alone.
        QVERIFY(!f->QuotaUserChange(QStringLiteral("q:"), QString(), konto, 100, 90));
        e = ds.quotaEintrag(rechner, QStringLiteral("D:"), konto);
        QCOMPARE(e->limit, 500 * MiB);
        QCOMPARE(e->warnung, 450 * MiB);
        // After a failure QuotaUser is empty, so the form does not go on holding the entry of the
        // earlier call.
        QVERIFY(f->QuotaUser.isEmpty());
        // An existing entry is changed, not added a second time; "d:" is completed.
        QVERIFY(f->QuotaUserChange(QStringLiteral("d:"), QString(), konto, 600, 550));
        e = ds.quotaEintrag(rechner, QStringLiteral("D:"), konto);
        QCOMPARE(e->limit, 600 * MiB);
        // The limit alone would not reveal a duplicate; the count shows that the third call reused
        // the entry made by the first.
        int anzahl = 0;
        for (const QuotaEintrag& q : ds.quotaEintraege(rechner, QStringLiteral("D:")))
            anzahl += q.anmeldename.compare(konto, Qt::CaseInsensitive) == 0 ? 1 : 0;
        QCOMPARE(anzahl, 1);
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TstFrmUserAnlegen)
#include "tst_frmuser_anlegen.moc"
