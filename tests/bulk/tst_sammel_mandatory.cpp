// The bulk change of mandatory profiles: the hive files of the profile
// folder and its ".V2" sibling renamed both ways, the notes of files already
// renamed or missing, a user without profile path, a trailing "\", both files
// present (never overwritten), an unknown login, a file in use, the closing
// question. The cases run on the embedded domain and on the Samba domain
// controller (renames over SMB).
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Mandatory.h"
#include "platform/fileserver/eingebettet.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace sammelumgebung;

// Runs the mandatory profile change against real files on a share and checks files, result rows
// and messages together. init builds a new environment per case with a profile share, a class OU
// and two users without profile path. A case then creates hive files, enters a path with
// profilSetzen where one is wanted, gets the window through fenster, queues the answers to the
// message boxes and clicks start. Answers must be queued before the click, since the run asks
// inside it. vorhanden then reads the share and zeilen the result window.
class TstSammelMandatory : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    // Return value of ouAnlegen, handed to userAnlegen as the place for both users.
    QString m_klasse;
    QString m_profile; // "\\server\Profile<mark>"
    QString m_anna, m_ben;

    // Form_Activate is called by hand, so no case depends on the window being shown or focused.
    // The logins have to be handed over before it.
    frmSammel_Mandatory& fenster(const QStringList& logins)
    {
        auto& f = Form<frmSammel_Mandatory>();
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        return f;
    }
    void profilSetzen(const QString& login, const QString& pfad)
    {
        // The suffix ",user" names the object class, so the WinNT provider binds a user and not
        // another object of that name.
        AdsObjekt u =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
        u.setProfile(pfad);
        // setProfile only changes the local property cache; SetInfo writes it to the directory,
        // where the run can find it.
        QVERIFY(u.SetInfo());
    }
    // Files below the profile share ("anna\ntuser.dat"), their folders made.
    void dateien(const QStringList& rel)
    {
        for (const QString& r : rel) {
            // The first section is the folder: "anna.V2\ntuser.dat" gives "anna.V2". Paths one
            // level deep are all this helper handles.
            const QString ordner = m_profile + u'\\' + r.section(u'\\', 0, 0);
            // Two files of one folder, as in the case with both hive files, need the folder made
            // only once.
            if (!m_u->fs().ordnerExistiert(ordner))
                QVERIFY(m_u->fs().ordnerErstellen(ordner).ok());
            QVERIFY(m_u->fs().dateiSchreiben(m_profile + u'\\' + r, "hive").ok());
        }
    }
    // The hive files present below the profile share, as "folder\file".
    QStringList vorhanden()
    {
        QStringList aus;
        // The loops fix the order of the result: anna before anna.V2, and .dat before .man within
        // a folder. Expected lists are compared as lists and must be written in this order.
        for (const char* o : {"anna", "anna.V2"})
            for (const char* d : {"ntuser.dat", "ntuser.man"}) {
                const QString r = QLatin1String(o) + u'\\' + QLatin1String(d);
                if (m_u->fs().dateiExistiert(m_profile + u'\\' + r))
                    aus << r;
            }
        return aus;
    }
    static QList<QStringList> zeilen() { return Form<frmProtokoll>().zeilenWerte(); }

private slots:
    void initTestCase_data()
    {
        // Global data: every test function runs once per row here, so the eight rows of umbenennen
        // make sixteen runs.
        QTest::addColumn<bool>("samba");
        QTest::newRow("eingebettet") << false;
        QTest::newRow("samba") << true;
    }
    void initTestCase()
    {
        AppFensterEintragen();
        BulkFensterEintragen();
    }
    void init()
    {
        QFETCH_GLOBAL(bool, samba);
        // Destroys the old environment before the next is constructed. With the assignment alone,
        // make_unique would build the new one while the old one still existed.
        m_u.reset();
        m_u = std::make_unique<Umgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        m_profile = m_u->freigabeAnlegen(QStringLiteral("D:\\Profile"), QStringLiteral("Profile"));
        // The OU comes before the users because they are created inside it.
        m_klasse = m_u->ouAnlegen(m_u->name(QStringLiteral("10a")));
        m_anna = m_u->userAnlegen(QStringLiteral("anna"), m_klasse);
        m_ben = m_u->userAnlegen(QStringLiteral("ben"), m_klasse);
    }
    void cleanup() { m_u.reset(); }

    void umbenennen_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("pfad"); // below the share; "-": none entered
        QTest::addColumn<bool>("verpflichtend");
        // Files expected after the run, in the order vorhanden returns them.
        QTest::addColumn<QStringList>("nachher");
        // 5 goes with the row whose rename fails, 6 with all others, including those where the run
        // only leaves notes. umbenennen derives the expected error count and summary text from it.
        QTest::addColumn<int>("bild");
        QTest::addColumn<QString>("meldung");
        const QString dat = QStringLiteral("anna\\ntuser.dat"), man = QStringLiteral("anna\\ntuser.man");
        const QString dat2 = QStringLiteral("anna.V2\\ntuser.dat"),
                      man2 = QStringLiteral("anna.V2\\ntuser.man");
        QTest::newRow("beide umbenannt") << QStringList{dat, dat2} << "anna" << true << QStringList{man, man2}
                                         << 6 << "erfolgreich umbenannt!";
        // Both folders add their own note, so the same sentence stands twice in one message.
        QTest::newRow("zweiter Lauf")
            << QStringList{man, man2} << "anna" << true << QStringList{man, man2} << 6
            << "  Profildatei war bereits mandatory!  Profildatei war bereits mandatory!";
        // The renamed file adds nothing to the text; only the note for the missing ".V2" file
        // appears, without "erfolgreich umbenannt!".
        QTest::newRow("ohne V2") << QStringList{dat} << "anna" << true << QStringList{man} << 6
                                 << "  Keine Profildatei im Pfad vorhanden!";
        QTest::newRow("kein Pfad") << QStringList{dat, dat2} << "-" << true << QStringList{dat, dat2} << 6
                                   << "  Es ist kein Profilpfad beim User eingetragen! Umbennen unmöglich...";
        QTest::newRow("Schlussstrich") << QStringList{dat, dat2} << "anna\\" << true << QStringList{man, man2}
                                       << 6 << "erfolgreich umbenannt!";
        // anna already holds both names, so its rename fails and both files stay, while the one in
        // anna.V2 is still renamed. The message shows the error alone.
        QTest::newRow("beide Dateien")
            << QStringList{dat, man, dat2} << "anna" << true << QStringList{dat, man, man2} << 5
            << "Fehler! Datei existiert bereits";
        QTest::newRow("zurück") << QStringList{man, man2} << "anna" << false << QStringList{dat, dat2} << 6
                                << "erfolgreich umbenannt!";
        QTest::newRow("schon änderbar")
            << QStringList{dat} << "anna" << false << QStringList{dat} << 6
            << "  Profildatei war bereits änderbar!  Keine Profildatei im Pfad vorhanden!";
    }
    void umbenennen()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, pfad);
        QFETCH(bool, verpflichtend);
        QFETCH(QStringList, nachher);
        QFETCH(int, bild);
        QFETCH(QString, meldung);
        dateien(vorher);
        // With "-" the user keeps the empty profile path from init, although the files exist on
        // the share.
        if (pfad != u"-")
            profilSetzen(m_anna, m_profile + u'\\' + pfad);
        auto& f = fenster({m_anna});
        // Checked before the choice is made: a fresh window starts with the mandatory option, so
        // the rows with false really switch it.
        QVERIFY(f.optMandatoryJA->isChecked());
        (verpflichtend ? f.optMandatoryJA : f.optMandatoryNein)->setChecked(true);
        // OK answers the summary, No the closing question. The No keeps the window loaded, which
        // the checks on f below and the last line need.
        m_u->meldungen().antworten = {MB::AntwortOK, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(vorhanden(), nachher);
        // The path is shown without its trailing backslash: "anna\" and "anna" give the same text.
        const QString gezeigt = pfad == u"-" ? QString() : m_profile + QStringLiteral("\\anna");
        QCOMPARE(zeilen().value(0), (QStringList{m_anna, gezeigt, meldung}));
        // The row's small icon (kept in the item's user role).
        QCOMPARE(Form<frmProtokoll>().ListView1->topLevelItem(0)->data(0, Qt::UserRole).toInt(), bild);
        QCOMPARE(f.letztesErgebnis().fehler, bild == 5 ? 1 : 0);
        const QStringList m = m_u->meldungen().texte();
        QCOMPARE(m.value(0), bild == 5
                                 ? QStringLiteral("1 Fehler aufgetreten!\r\nDatei existiert bereits\r\n")
                                 : QStringLiteral("Fertig!\r\n1 User erfolgreich geändert"));
        QCOMPARE(m.value(1), QStringLiteral("Soll ich die Sammeländerung schließen?"));
        QCOMPARE(Form<frmProtokoll>().lblFehler->text(),
                 QStringLiteral("%1 Fehler aufgetreten").arg(bild == 5 ? 1 : 0));
        QVERIFY(FensterRegister::finden(QStringLiteral("frmSammel_Mandatory")));
    }

    // An unknown login: an error row without path; no file of another user touched.
    // Yes to the closing question unloads the window.
    void unbekannterUser()
    {
        dateien({QStringLiteral("anna\\ntuser.dat")});
        profilSetzen(m_anna, m_profile + QStringLiteral("\\anna"));
        // The unknown login comes first, so ben's row also proves that the run goes on after an
        // error. anna has a file and a path but is not handed over, so her file must stay.
        auto& f = fenster({QStringLiteral("fehlt") + m_u->kennung, m_ben});
        m_u->meldungen().antworten = {MB::AntwortOK, MB::AntwortYes};
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.value(0).value(1), QString());
        QVERIFY(z.value(0).value(2).startsWith(QStringLiteral("Fehler! ")));
        QCOMPARE(z.value(1).value(2),
                 QStringLiteral("  Es ist kein Profilpfad beim User eingetragen! Umbennen unmöglich..."));
        QCOMPARE(vorhanden(), QStringList{QStringLiteral("anna\\ntuser.dat")});
        // Deferred deletes normally wait for the event loop, which does not run here; this carries
        // them out at once. f must not be used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FensterRegister::finden(QStringLiteral("frmSammel_Mandatory")));
    }

    // The way back after the way there, and a file in use kept (embedded).
    void hinUndZurueck()
    {
        dateien({QStringLiteral("anna\\ntuser.dat"), QStringLiteral("anna.V2\\ntuser.dat")});
        profilSetzen(m_anna, m_profile + QStringLiteral("\\anna"));
        auto& f = fenster({m_anna});
        m_u->meldungen().antworten = {MB::AntwortOK, MB::AntwortNo};
        f.cmdStart->click();
        // The same window runs again without a new handover, so the second run works on the login
        // list it already holds.
        f.optMandatoryNein->setChecked(true);
        m_u->meldungen().antworten = {MB::AntwortOK, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(vorhanden(), (QStringList{"anna\\ntuser.dat", "anna.V2\\ntuser.dat"}));
        if (m_u->samba)
            return;
        // Locking a file is offered by the embedded domain's class, not by the interface behind
        // fs(), hence the cast and the early return for Samba.
        auto* e = dynamic_cast<EingebetteteDomaene*>(&m_u->fs());
        QVERIFY(e);
        QVERIFY(e->sperren(m_profile + QStringLiteral("\\anna\\ntuser.dat"), true).ok());
        f.optMandatoryJA->setChecked(true);
        m_u->meldungen().antworten = {MB::AntwortOK, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(zeilen().value(0).value(2),
                 QStringLiteral("Fehler! ") + VBFehlertext(VBFehler::ZugriffVerweigert));
        // The locked file keeps its name, yet the ".V2" file is renamed: a failure in one folder
        // does not stop the other.
        QCOMPARE(vorhanden(), (QStringList{"anna\\ntuser.dat", "anna.V2\\ntuser.man"}));
    }

    // No window state: a new opening starts with "verpflichtend machen".
    void ohneFensterzustand()
    {
        auto& f = fenster({m_anna});
        f.optMandatoryNein->setChecked(true);
        // Unloading ends the life of f; the next Form call creates a new window, whose default is
        // then checked.
        FensterRegister::alleEntladen();
        QVERIFY(Form<frmSammel_Mandatory>().optMandatoryJA->isChecked());
    }
};

QTEST_MAIN(TstSammelMandatory)
#include "tst_sammel_mandatory.moc"
