// The bulk profile window's shared profile and the removal of the profile
// entries: the shared folder and its ".V2" sibling made once with their notes
// in the first row, their rights read back (every user may only read), the
// rights table's limit, rights left alone, a refused base, an account that
// cannot be bound, a folder that cannot be made; the entries emptied after
// two questions, a cancel after some users. The cases run on the embedded
// domain and on the Samba domain controller (files over SMB).
#include "hlp_sammelumgebung.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/profilpfadlauf.h"
#include "support/aufrufweise.h"
#include "support/testteile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace sammelumgebung;

namespace {

const QString TooMany = QStringLiteral(
    "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge");

// Sets the cancel flag once the given number of rows is written.
class AbbruchNach : public SammelordnerAnzeige {
public:
    explicit AbbruchNach(int n) : m_n(n) {}
    void zeile(const QString&, int, const QStringList&) override
    {
        if (++m_zeilen == m_n)
            Modul.SammelAbbruch = true;
    }

private:
    int m_n;
    int m_zeilen = 0;
};

} // namespace

class TstSammelProfilGemeinsam : public QObject {
    Q_OBJECT

    std::unique_ptr<Umgebung> m_u;
    QString m_klasse;     // DN of the class OU
    QString m_profile;    // "\\server\Profile<mark>"
    QStringList m_logins; // anna, ben, carla (marked)

    frmSammel_PfadProfile& fenster(const QStringList& logins)
    {
        auto& f = Form<frmSammel_PfadProfile>();
        Umgebung::uebergeben(logins);
        f.Form_Activate();
        return f;
    }
    // The window on the shared profile at `pfad` (the option chosen, its question answered Yes).
    frmSammel_PfadProfile& gemeinsam(const QString& pfad, const QStringList& logins)
    {
        auto& f = fenster(logins);
        f.txtProfil->setText(pfad);
        m_u->meldungen().antworten = {MB::AntwortYes};
        f.optGemeinsamesProfil->click();
        f.chkZugriffsrechte_setzen->setChecked(true);
        m_u->meldungen().gezeigt.clear();
        return f;
    }
    QString profil(const QString& login)
    {
        AdsObjekt u =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
        const QString p = u.Profile();
        AdsFehlerLoeschen();
        return p;
    }
    void profilSetzen(const QString& login, const QString& pfad)
    {
        AdsObjekt u =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
        u.setProfile(pfad);
        QVERIFY(u.SetInfo());
    }
    static QList<QStringList> zeilen() { return Form<frmProtokoll>().zeilenWerte(); }
    static QString fertig(int n) { return QStringLiteral("Fertig!\r\n%1 User erfolgreich geändert").arg(n); }

private slots:
    void initTestCase_data()
    {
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
        m_u.reset();
        m_u = std::make_unique<Umgebung>(samba);
        if (!m_u->grund.isEmpty())
            DIENST_FEHLT(m_u->grund);
        Modul.SetaclVerwenden = true;
        Modul.SammelAbbruch = false;
        Modul.Domaenencontroller = samba ? Modul.Domaene : QStringLiteral("DC01");
        m_profile = m_u->freigabeAnlegen(QStringLiteral("D:\\Profile"), QStringLiteral("Profile"));
        Modul.PfadProfile = m_profile + u'\\';
        m_klasse = m_u->ouAnlegen(m_u->name(QStringLiteral("9c")));
        m_logins.clear();
        for (const char* n : {"anna", "ben", "carla"})
            m_logins << m_u->userAnlegen(QLatin1String(n), m_klasse);
    }
    void cleanup() { m_u.reset(); }

    // A missing folder and its ".V2" sibling are made and righted once:
    // the Administrator and the system full, the authenticated users read
    // only, the group Administratoren by its SID; the user's right options do
    // nothing here. Every user gets the path.
    void angelegt()
    {
        const QString pfad = m_profile + QStringLiteral("\\gemeinsam");
        auto& f = gemeinsam(pfad, m_logins);
        f.optRead_User->setChecked(true);
        f.cmdStart->click();
        QCOMPARE(m_u->meldungen().texte(), QStringList{fertig(3)});
        QVERIFY(Form<frmProtokoll>().isVisible());
        QCOMPARE(Form<frmProtokoll>().spaltenTitel(),
                 (QStringList{"Loginname", "Gemeinsames Profildirectory", "Meldung"}));
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(z[i], (QStringList{m_logins[i], pfad, "erfolgreich eingetragen!"}));
            QCOMPARE(profil(m_logins[i]), pfad);
        }
        for (const QString& ordner : {pfad, pfad + QStringLiteral(".V2")}) {
            QVERIFY(m_u->fs().ordnerExistiert(ordner));
            const Sicherheit s = m_u->fs().rechteLesen(ordner);
            QCOMPARE(s.rechtVon(m_u->sid(QStringLiteral("Administrator"))),
                     std::optional<Recht>(Recht::Vollzugriff));
            QCOMPARE(s.rechtVon(Sid::System), std::optional<Recht>(Recht::Vollzugriff));
            QCOMPARE(s.rechtVon(Sid::AuthentifizierteBenutzer), std::optional<Recht>(Recht::Lesen));
            QCOMPARE(s.rechtVon(Sid::Administratoren), std::optional<Recht>(Recht::Vollzugriff));
        }
        const QStringList log = m_u->debuglog();
        QVERIFY2(log.contains(QStringLiteral("acl.exe \"") + pfad + QStringLiteral("\" /dir /grant ") +
                              Modul.Domaenencontroller +
                              QStringLiteral("\\Administrator /full /p:no_dont_copy")),
                 qPrintable(log.join(u'\n')));
        QVERIFY(log.contains(QStringLiteral("OK -> Sammeländerung - Verzeichnisrechte setzen auf: ") + pfad +
                             QStringLiteral(".V2 - für: Authentifizierte User")));
    }

    // The folder notes go into the first row only, the shared folder's first.
    void notizen_data()
    {
        QTest::addColumn<QString>("rel");        // the shared folder below the share
        QTest::addColumn<QStringList>("vorher"); // folders made before (below the share)
        QTest::addColumn<QString>("erste");      // the first row's message
        QTest::newRow("beide vorhanden") << "gem" << QStringList{"gem", "gem.V2"}
                                         << "Vorhandenes Verzeichnis (%1) verwendet! Vorhandenes "
                                            "V2-Profil-Verzeichnis (%1.V2) verwendet! ";
        QTest::newRow("Eltern fehlen") << "neu\\gem" << QStringList{} << "Unterverzeichnisse ergänzt: OK";
        QTest::newRow("Schlussstrich")
            << "gem\\" << QStringList{"gem"} << "Vorhandenes Verzeichnis (%1) verwendet! ";
    }
    void notizen()
    {
        QFETCH(QString, rel);
        QFETCH(QStringList, vorher);
        QFETCH(QString, erste);
        for (const QString& v : vorher)
            QVERIFY(m_u->fs().ordnerErstellen(m_profile + u'\\' + v).ok());
        const QString pfad = m_profile + u'\\' + rel;
        auto& f = gemeinsam(pfad, m_logins.mid(0, 2));
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.value(0).value(2), erste.arg(pfad));
        QCOMPARE(z.value(1).value(2), QStringLiteral("erfolgreich eingetragen!"));
        // The path is entered as typed; with "\" at its end the V2 folder lies inside.
        QCOMPARE(profil(m_logins[1]), pfad);
        QVERIFY(m_u->fs().ordnerExistiert(pfad + QStringLiteral(".V2")));
    }

    // The table: entry 1, the Administrator when ticked, then groups while
    // fewer than eight entries; each group beyond gets the too-many line.
    // Rights left alone: no grant, one "beibehalten" line per folder.
    void tabelle_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<int>("gruppen");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("zuviel");
        QTest::newRow("Administrator, sechs Gruppen") << true << 6 << 8 << 0;
        QTest::newRow("Administrator, sieben Gruppen") << true << 7 << 8 << 1;
        QTest::newRow("ohne Administrator, sieben Gruppen") << false << 7 << 8 << 0;
    }
    void tabelle()
    {
        QFETCH(bool, admin);
        QFETCH(int, gruppen);
        QFETCH(int, anzahl);
        QFETCH(int, zuviel);
        const QString pfad = m_profile + QStringLiteral("\\gem");
        auto& f = gemeinsam(pfad, m_logins.mid(0, 1));
        f.chkAdmin->setChecked(admin);
        f.lstZugriffGruppen->clear();
        for (int i = 1; i <= gruppen; ++i)
            f.lstZugriffGruppen->addItem(QStringLiteral("G%1\\Read").arg(i));
        f.chkZugriffsrechte_setzen->setChecked(false);
        f.cmdStart->click();
        QCOMPARE(Modul.ACLEintraegeAnzahl, anzahl);
        QCOMPARE(Modul.ACLEintraege[1].Trustee, Modul.Domaene + QStringLiteral("\\Administrator"));
        const QStringList log = m_u->debuglog();
        QCOMPARE(log.count(TooMany), zuviel);
        for (const QString& o : {pfad, pfad + QStringLiteral(".V2")})
            QVERIFY(log.contains(
                QStringLiteral("Sammeländerung - Verzeichnisrechte auf gemeinsames Verzeichnis: ") + o +
                QStringLiteral(" beibehalten")));
        QVERIFY(!log.join(u'\n').contains(QStringLiteral("acl.exe")));
        QVERIFY(!m_u->fs().rechteLesen(pfad).rechtVon(Sid::AuthentifizierteBenutzer));
        QCOMPARE(profil(m_logins[0]), pfad);
    }

    // A base, a share's own folder or nothing would carry the grants over
    // every user's profile: refused by name before any change.
    void abgelehnt_data()
    {
        QTest::addColumn<QString>("pfad"); // "%P": the profile share
        QTest::newRow("Profilbasis") << "%P\\";
        QTest::newRow("Freigabe") << "%P";
        QTest::newRow("leer") << "";
    }
    void abgelehnt()
    {
        QFETCH(QString, pfad);
        pfad.replace(QStringLiteral("%P"), m_profile);
        auto& f = fenster(m_logins);
        f.optGemeinsamesProfil->setChecked(true);
        f.txtProfil->setText(pfad);
        m_u->meldungen().gezeigt.clear();
        f.cmdStart->click();
        const QStringList m = m_u->meldungen().texte();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith(QStringLiteral("Der Pfad ") + pfad + QStringLiteral(" kann nicht")),
                 qPrintable(m[0]));
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Abgelehnt);
        QCOMPARE(profil(m_logins[0]), QString());
        QVERIFY(!m_u->fs().ordnerExistiert(m_profile + QStringLiteral(".V2")));
    }

    // A drive path, shared or one per user: on the embedded domain a folder
    // of its server, made and entered as before. Over SMB no folder of it can
    // be reached: refused by name before any folder or entry.
    void laufwerkspfad_data()
    {
        QTest::addColumn<bool>("geteilt");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("gemeinsam") << true << "D:\\Profile\\gem";
        QTest::newRow("je User") << false << "D:\\Profile\\%username%";
        QTest::newRow("je User ohne Login") << false << "D:\\Profile\\klasse";
    }
    void laufwerkspfad()
    {
        QFETCH(bool, geteilt);
        QFETCH(QString, pfad);
        const QStringList logins = m_logins.mid(0, 2);
        auto& f = geteilt ? gemeinsam(pfad, logins) : fenster(logins);
        if (!geteilt) {
            f.optProfil_anlegen->setChecked(true);
            f.txtProfil->setText(pfad);
            m_u->meldungen().gezeigt.clear();
        }
        f.cmdStart->click();
        const QStringList m = m_u->meldungen().texte();
        if (!m_u->samba) {
            const QString anna = QString(pfad).replace(QStringLiteral("%username%"), logins[0]);
            QCOMPARE(profil(logins[0]), anna);
            // One folder for all only where the window shares it.
            const bool eigen = geteilt || pfad.contains(QStringLiteral("%username%"));
            QCOMPARE(profil(logins[1]),
                     eigen ? QString(pfad).replace(QStringLiteral("%username%"), logins[1]) : QString());
            return;
        }
        QCOMPARE(m, QStringList{QStringLiteral("Der Pfad zum Profilverzeichnis ") + pfad +
                                QStringLiteral(" ist kein UNC-Pfad (\\\\Server\\Freigabe\\...).\r\n"
                                               "Bitte einen UNC-Pfad angeben - es wurde nichts angelegt!")});
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Abgelehnt);
        for (const QString& l : logins)
            QCOMPARE(profil(l), QString());
        QVERIFY(m_u->fs().auflisten(m_profile).isEmpty());
    }

    // A login without account: its error row, the others entered.
    void unbekannterUser()
    {
        const QString pfad = m_profile + QStringLiteral("\\gem");
        auto& f = gemeinsam(pfad, {m_logins[0], QStringLiteral("fehlt") + m_u->kennung, m_logins[1]});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QVERIFY2(z.value(1).value(2).startsWith(QStringLiteral("Fehler! ")),
                 qPrintable(z.value(1).join(u'|')));
        QCOMPARE(z.value(2).value(2), QStringLiteral("erfolgreich eingetragen!"));
        QCOMPARE(f.letztesErgebnis().fehler, 1);
        QVERIFY(m_u->meldungen().texte().value(0).startsWith(QStringLiteral("1 Fehler aufgetreten!\r\n")));
        QCOMPARE(profil(m_logins[1]), pfad);
    }

    // A folder that cannot be made: two messages, no account changed, no result window.
    void anlegenScheitert()
    {
        const QString pfad = QStringLiteral("\\\\") + m_u->server + QStringLiteral("\\Fehlt") + m_u->kennung +
                             QStringLiteral("\\gem");
        Form<frmProtokoll>().hide();
        auto& f = gemeinsam(pfad, m_logins);
        f.cmdStart->click();
        const QStringList m = m_u->meldungen().texte();
        QCOMPARE(m,
                 (QStringList{QStringLiteral("Fehler!\r\nVerzeichnis ") + pfad +
                                  QStringLiteral(" konnte nicht erstellt werden. "),
                              QStringLiteral("Abbruch der Sammeländerung\r\nBitte den Pfad überprüfen!")}));
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Angehalten);
        QVERIFY(!Form<frmProtokoll>().isVisible());
        QCOMPARE(profil(m_logins[0]), QString());
    }

    // Each changing call of the run (the two folders, their rights, the
    // users' entries) fails once in turn, on the embedded backend: the run
    // stops with its message before any user gets the path, or the user
    // whose entry failed has an error row.
    void jederAufrufScheitert()
    {
        QFETCH_GLOBAL(bool, samba);
        if (samba)
            QSKIP("faults are injected into the embedded backends only");
        HomepfadErgebnis erg;
        aufrufweise::jederAufrufScheitert(
            [&] {
                cleanup();
                init();
            },
            [&] {
                Form<frmProtokoll>().hide();
                auto& f = gemeinsam(m_profile + QStringLiteral("\\gemeinsam"), m_logins);
                f.cmdStart->click();
                erg = f.letztesErgebnis();
                return erg.ende == HomepfadErgebnis::Ende::Fertig && erg.fehler == 0;
            },
            [&](const QString& aufruf) {
                if (erg.ende != HomepfadErgebnis::Ende::Angehalten) {
                    QVERIFY2(erg.fehler >= 1, qPrintable(aufruf));
                    return;
                }
                QVERIFY2(m_u->meldungen().texte().join(u' ').contains(
                             QStringLiteral("Abbruch der Sammeländerung")),
                         qPrintable(aufruf));
                for (const QString& l : m_logins)
                    QVERIFY2(profil(l).isEmpty(), qPrintable(aufruf + u' ' + l));
            },
            6);
    }

    // Removing: the option's question and the run's; an empty path counts as changed.
    void entfernen()
    {
        profilSetzen(m_logins[0], m_profile + QStringLiteral("\\anna"));
        profilSetzen(m_logins[2], m_profile + QStringLiteral("\\carla"));
        auto& f = fenster(m_logins);
        m_u->meldungen().antworten = {MB::AntwortYes, MB::AntwortYes};
        f.optEintragloeschen->click();
        f.cmdStart->click();
        QCOMPARE(
            m_u->meldungen().texte(),
            (QStringList{
                QStringLiteral("Wollen Sie wirklich den Profilpfad bei allen ausgewählten Usern löschen?"),
                QStringLiteral("Wollen Sie alle Profileinträge bei den Usern entfernen?"), fertig(3)}));
        QVERIFY(Modul.OhneProfil);
        for (const QString& l : m_logins) {
            QCOMPARE(profil(l), QString());
            QVERIFY(zeilen().contains((QStringList{l, " --- (ohne)", "Eintrag entfernt - o.k."})));
        }
    }

    // No to the run's question: the message, nothing changed.
    void entfernenNein()
    {
        profilSetzen(m_logins[0], m_profile + QStringLiteral("\\anna"));
        auto& f = fenster(m_logins);
        m_u->meldungen().antworten = {MB::AntwortYes, MB::AntwortNo};
        f.optEintragloeschen->click();
        f.cmdStart->click();
        QCOMPARE(m_u->meldungen().texte().value(2),
                 QStringLiteral("Bitte tragen Sie einen gültigen Pfad zum Profilverzeichnis ein"));
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Abgelehnt);
        QCOMPARE(profil(m_logins[0]), m_profile + QStringLiteral("\\anna"));
    }

    // Cancelled after two users: the third keeps his path, the flag stays set.
    void entfernenAbbruch()
    {
        for (const QString& l : m_logins)
            profilSetzen(l, m_profile + u'\\' + l);
        AbbruchNach anzeige(2);
        m_u->meldungen().antworten = {MB::AntwortYes, MB::AntwortYes};
        const HomepfadErgebnis e = ProfilEintraegeEntfernen(m_logins, anzeige);
        QCOMPARE(e.ende, HomepfadErgebnis::Ende::Abgebrochen);
        QCOMPARE(m_u->meldungen().texte().value(1), QStringLiteral("Sammeländerung wirklich abbrechen?"));
        QCOMPARE(profil(m_logins[1]), QString());
        QCOMPARE(profil(m_logins[2]), m_profile + u'\\' + m_logins[2]);
        QVERIFY(Modul.SammelAbbruch);
    }
};

KAV_TEST_MAIN(TstSammelProfilGemeinsam)
#include "tst_sammel_profilgemeinsam.moc"
