// The bulk change of home paths against the embedded domain and file server
// SRV: the window's loading and enabling rules, the new home folders with
// rights, shares and entries, the class placeholders, the moves of the old
// data, share clashes, refused patterns, the group limit, cancel and summaries.
#include "hlp_bulkschule.h"

#include "support/aufrufweise.h"
#include "support/ordnerpruefungsfehler.h"

#include "bulk/bulk.h"
#include "bulk/frmSammel_PfadHomes.h"
#include "bulk/pfadregel.h"
#include "core/debuglog.h"
#include "core/gui/fensterstatus.h"
#include "directory/ordnerschutz.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace bulkschule;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The file servers that fall silent for the folders given once the run has
// copied a folder.
class StummNachKopie : public Ordnerpruefungsfehler {
public:
    StummNachKopie(const QString& ordner, const QStringList& stumm) : Ordnerpruefungsfehler(ordner, stumm)
    {
        aktiv = false;
    }
    VerschiebeErgebnis robocopy(const QString& quelle, const QString& ziel, const VerschiebeOptionen& o = {},
                                const QString& server = {}) override
    {
        const VerschiebeErgebnis r = Ordnerpruefungsfehler::robocopy(quelle, ziel, o, server);
        aktiv = true;
        return r;
    }
};

} // namespace

class TstSammelPfadHomes : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;
    QString k5a;

    frmSammel_PfadHomes& fenster(const QStringList& logins = {})
    {
        auto& f = Form<frmSammel_PfadHomes>();
        if (!logins.isEmpty()) {
            uebergeben(logins);
            f.Form_Activate();
        }
        return f;
    }
    QStringList meldungen() { return s->d.meldungen.texte(); }

private slots:
    void init()
    {
        s = std::make_unique<Schule>();
        BulkFensterEintragen();
        k5a = s->ou(s->schueler, QStringLiteral("5a"));
        for (const char* n : {"anna", "ben", "cem"})
            s->user(k5a, QLatin1String(n));
    }
    void cleanup() { s.reset(); }

    void laden()
    {
        auto& f = fenster();
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\SRV\\Homes\\%username%"));
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("H:"));
        QCOMPARE(f.cmbHomeDrive->count(), 26);
        QCOMPARE(f.cmbUseranzahl->count(), 99);
        QVERIFY(f.optHiddenShare->isChecked() && f.optNoUserLimit->isChecked() &&
                !f.cmbUseranzahl->isEnabled());
        QVERIFY(f.optWrite_User->isChecked() && f.optFull_Admin->isChecked() && !f.chkUser->isEnabled());
        QCOMPARE(f.lstZugriffGruppen->count(), 1);
        QCOMPARE(f.lstZugriffGruppen->item(0)->text(), QStringLiteral("Administratoren\\Full"));
        // An emptied list comes back with chkAdmins, stays empty without it.
        f.lstZugriffGruppen->clear();
        f.txtHome->setText(QStringLiteral("\\\\SRV\\Homes\\%OU%\\%username%"));
        f.cmdCancel->click();
        QCOMPARE(Form<frmSammel_PfadHomes>().lstZugriffGruppen->count(), 1);
        QCOMPARE(Form<frmSammel_PfadHomes>().txtHome->text(),
                 QStringLiteral("\\\\SRV\\Homes\\%OU%\\%username%"));
        auto& g = Form<frmSammel_PfadHomes>();
        g.lstZugriffGruppen->clear();
        g.chkAdmins->setChecked(false);
        g.cmdCancel->click();
        QCOMPARE(Form<frmSammel_PfadHomes>().lstZugriffGruppen->count(), 0);
    }

    void schalter()
    {
        auto& f = fenster();
        f.chkEintragloeschen->click();
        QVERIFY(!f.chkCreateHome->isChecked() && !f.txtHome->isEnabled() && !f.frmFreigabe->isEnabled());
        QVERIFY(!f.chkDatenuebernahme->isChecked() && !f.chkZugriffsrechte_setzen->isChecked());
        f.chkEintragloeschen->click();
        QVERIFY(f.chkCreateHome->isChecked() && f.chkDatenuebernahme->isChecked() &&
                f.frmZugriffgruppen->isEnabled());
        f.chkCreateHome->click();
        QVERIFY(f.txtHome->text().isEmpty() && f.chkEintragloeschen->isChecked() &&
                !f.cmbHomeDrive->isEnabled());
        f.chkCreateHome->click();
        QCOMPARE(f.txtHome->text(), QStringLiteral("\\\\SRV\\Homes\\"));
        QCOMPARE(f.cmbHomeDrive->currentText(), QStringLiteral("H:"));
        f.chkZugriffsrechte_setzen->click();
        QVERIFY(!f.optFull_User->isEnabled() && !f.cmdListeBearbeiten->isEnabled() &&
                !f.chkAdmin->isEnabled());
        f.chkZugriffsrechte_setzen->click();
        QVERIFY(f.chkUser->isEnabled() && f.lstZugriffGruppen->isEnabled());
        f.optUserLimit->click();
        QVERIFY(f.cmbUseranzahl->isEnabled());
        QCOMPARE(f.cmbUseranzahl->currentText(), QStringLiteral("2"));
        f.optNoUserLimit->click();
        QVERIFY(!f.cmbUseranzahl->isEnabled());
        // The limit takes 1 to 99 only.
        int pos = 0;
        QString t = QStringLiteral("100");
        QVERIFY(f.cmbUseranzahl->validator()->validate(t, pos) != QValidator::Acceptable);
        t = QStringLiteral("0");
        QVERIFY(f.cmbUseranzahl->validator()->validate(t, pos) != QValidator::Acceptable);
    }

    void leereListe()
    {
        auto& f = fenster();
        f.cmdStart->click();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Keine User in Auswahl!")});
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\anna")));
    }

    // Hidden, normal and no share for anna.
    void freigaben_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("homeWert");
        QTest::addColumn<QString>("freigabe");
        QTest::newRow("versteckt") << "optHiddenShare"
                                   << "\\\\SRV\\Homes\\%username%"
                                   << "\\\\SRV\\anna$"
                                   << "anna$";
        QTest::newRow("normal") << "optNormalShare"
                                << "\\\\SRV\\Homes\\%Loginname%"
                                << "\\\\SRV\\anna"
                                << "anna";
        QTest::newRow("ohne, Schlussstrich") << "optNoShare"
                                             << " \\\\SRV\\Homes\\%username%\\ "
                                             << "\\\\SRV\\Homes\\anna\\"
                                             << "";
    }
    void freigaben()
    {
        QFETCH(QString, option);
        QFETCH(QString, muster);
        QFETCH(QString, homeWert);
        QFETCH(QString, freigabe);
        auto& f = fenster({QStringLiteral("anna")});
        f.findChild<QRadioButton*>(option)->setChecked(true);
        f.txtHome->setText(muster);
        f.cmdStart->click();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Fertig!") + CrLf +
                                          QStringLiteral("1 User erfolgreich geändert")});
        QCOMPARE(zeilen(), (QList<QStringList>{{QStringLiteral("anna"), homeWert, freigabe, QString(),
                                                QStringLiteral("erfolgreich angelegt!")}}));
        QCOMPARE(s->home(QStringLiteral("anna")), (QStringList{homeWert, QStringLiteral("H:")}));
        QVERIFY(s->da(QStringLiteral("D:\\Homes\\anna")));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\anna"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("anna"))), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("Administrator"))),
                 std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-18")), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-32-544")), std::optional<Recht>(Recht::Vollzugriff));
        QVERIFY(r.geschuetzt);
        const auto share = s->d.fs->freigabe(SRV, freigabe.isEmpty() ? QStringLiteral("anna$") : freigabe);
        QCOMPARE(share.has_value(), !freigabe.isEmpty());
        if (share) {
            QCOMPARE(share->pfad, QStringLiteral("D:\\Homes\\anna"));
            QCOMPARE(share->beschreibung, QStringLiteral("Home von anna"));
            QCOMPARE(share->maxBenutzer, -1);
        }
        QVERIFY(!Modul.UserAuswahlNeu);
        QCOMPARE(Form<frmProtokoll>().lblInfo->text(), QStringLiteral("1 von 1 Datensätzen geändert"));
        QVERIFY(DebuglogTexte().contains(QStringLiteral(
            "acl.exe \"\\\\SRV\\Homes\\anna\" /dir /grant DC01\\Administrator /full /p:no_dont_copy")));
        // The domain controller's Administrator is the domain's, known by its
        // RID: the grant goes through, and the run logs no error it does not count.
        for (const QString& z : DebuglogTexte())
            QVERIFY2(!z.contains(QStringLiteral("!!!FEHLER!!!")), qPrintable(z));
    }

    // A grant for the domain controller's Administrator that the file server
    // refuses is an error of the user's row and counted in the closing
    // message, as every error the run logs.
    void dcAdministratorVerweigert()
    {
        class OhneDcAdministrator : public EingebetteteDomaene {
        public:
            using EingebetteteDomaene::EingebetteteDomaene;
            RechteErgebnis rechteSetzen(const QString& p, const RechteAuftrag& a, const QString& srv) override
            {
                if (IstSidText(a.trustee) && a.trustee.endsWith(QStringLiteral("-500")))
                    return {5, QStringLiteral("Zugriff verweigert")};
                return EingebetteteDomaene::rechteSetzen(p, a, srv);
            }
        };
        DateiserverSetzen(std::make_shared<OhneDcAdministrator>(s->d.fs->domaenenOrdner()));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        for (const QStringList& zeile : z)
            QVERIFY2(zeile.value(4).startsWith(QStringLiteral("Fehler! Rechte auf ")) &&
                         zeile.value(4).contains(QStringLiteral("DC01\\Administrator: Zugriff verweigert")),
                     qPrintable(zeile.join(u'|')));
        QCOMPARE(meldungen().value(0).left(20), QStringLiteral("2 Fehler aufgetreten"));
    }

    void limitUndEntfernen()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.optUserLimit->click();
        f.cmbUseranzahl->setCurrentText(QStringLiteral("5"));
        f.cmdStart->click();
        QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("ben$"))->maxBenutzer, 5);
        s->d.meldungen.gezeigt.clear();
        // Remove mode: entries cleared, nothing on the server touched.
        f.chkEintragloeschen->click();
        f.cmdStart->click();
        QCOMPARE(zeilen(), (QList<QStringList>{{"anna", "", "", "", "Eintrag Homedirectory entfernt"},
                                               {"ben", "", "", "", "Eintrag Homedirectory entfernt"}}));
        QCOMPARE(s->home(QStringLiteral("anna")), (QStringList{QString(), QString()}));
        QVERIFY(s->da(QStringLiteral("D:\\Homes\\ben")) && s->d.fs->freigabe(SRV, QStringLiteral("ben$")));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Fertig!") + CrLf +
                                          QStringLiteral("2 User erfolgreich geändert")});
    }

    void klasse_data()
    {
        QTest::addColumn<QString>(
            "container");                    // "" the class OU 5a, "users" CN=Users, else an OU of that name
        QTest::addColumn<QString>("ordner"); // empty: error row, nothing made
        QTest::newRow("OU=5a") << ""
                               << "D:\\Homes\\5a\\dora";
        QTest::newRow("CN=Users") << "users"
                                  << "D:\\Homes\\CN=Users\\dora";
        QTest::newRow("OU ..") << ".."
                               << "";
        QTest::newRow("OU a:b") << "a*b"
                                << "";
    }
    void klasse()
    {
        QFETCH(QString, container);
        QFETCH(QString, ordner);
        const QString eltern = container.isEmpty()    ? k5a
                               : container == "users" ? s->users
                                                      : s->ou(s->schueler, container);
        s->user(eltern, QStringLiteral("dora"));
        auto& f = fenster({QStringLiteral("dora")});
        f.txtHome->setText(QStringLiteral("\\\\SRV\\Homes\\%OU%\\%username%"));
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 1);
        if (ordner.isEmpty()) {
            QVERIFY2(z[0][4].startsWith(QStringLiteral("Fehler! Klasse")), qPrintable(z[0][4]));
            QCOMPARE(s->home(QStringLiteral("dora")).value(0), QString());
            QVERIFY(!s->d.fs->freigabe(SRV, QStringLiteral("dora$")));
            QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Homes"), SRV).size(), 0);
        } else {
            QCOMPARE(z[0][4], QStringLiteral("erfolgreich angelegt!"));
            QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("dora$"))->pfad, ordner);
        }
    }

    // A class that cannot be found: the rule names it; the run gives an error row and makes nothing.
    void klasseUngeloest()
    {
        const Userpfad p = UserpfadBilden(QStringLiteral("\\\\SRV\\Homes\\%OU%\\%username%"),
                                          QStringLiteral("niemand"));
        QVERIFY2(p.fehler.startsWith(QStringLiteral("Klasse nicht gefunden")), qPrintable(p.fehler));
        auto& f = fenster({QStringLiteral("niemand")});
        f.txtHome->setText(QStringLiteral("\\\\SRV\\Homes\\%OU%\\%username%"));
        f.cmdStart->click();
        QVERIFY(zeilen().value(0).value(4).startsWith(QStringLiteral("Fehler! ")));
        QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Homes"), SRV).size(), 0);
        QVERIFY(!s->d.fs->freigabe(SRV, QStringLiteral("niemand$")));
    }

    void unbekannterUser()
    {
        auto& f = fenster({QStringLiteral("niemand"), QStringLiteral("anna")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QVERIFY(z[0][4].startsWith(QStringLiteral("Fehler! ")));
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\niemand")));
        QCOMPARE(meldungen().value(0).left(20), QStringLiteral("1 Fehler aufgetreten"));
    }

    // The old data: own old share, below a common share, the same physical
    // folder, a common folder, a locked file.
    void verschieben_data()
    {
        QTest::addColumn<QString>("alt");       // old home of anna
        QTest::addColumn<QString>("altOrdner"); // the folder behind it on SRV
        QTest::addColumn<QString>("freigabe");  // a share to make first: "name=folder"
        QTest::addColumn<bool>("sperren");
        QTest::addColumn<QString>("ergebnis"); // column "Datenübernahme"
        QTest::addColumn<bool>("kommtAn");     // the file lands in the new home
        QTest::addColumn<bool>("quelleBleibt");
        QTest::newRow("eigene alte Freigabe") << "\\\\SRV\\anna$"
                                              << "D:\\Alt\\anna"
                                              << "anna$=D:\\Alt\\anna" << false << "OK" << true << false;
        QTest::newRow("unter gemeinsamer Freigabe") << "\\\\SRV\\Alt\\anna"
                                                    << "D:\\Alt\\anna"
                                                    << "Alt=D:\\Alt" << false << "OK" << true << false;
        QTest::newRow("gleicher Ordner") << "\\\\SRV\\anna$"
                                         << "D:\\Homes\\anna"
                                         << "anna$=D:\\Homes\\anna" << false << "" << true << true;
        QTest::newRow("gemeinsamer Ordner") << "\\\\SRV\\Alt\\gemeinsam"
                                            << "D:\\Alt\\gemeinsam"
                                            << "Alt=D:\\Alt" << false << "" << false << true;
        // A name that merely holds the login is someone else's folder.
        QTest::newRow("Ordner von hannah") << "\\\\SRV\\Alt\\hannah"
                                           << "D:\\Alt\\hannah"
                                           << "Alt=D:\\Alt" << false << "" << false << true;
        QTest::newRow("gesperrte Datei") << "\\\\SRV\\Alt\\anna"
                                         << "D:\\Alt\\anna"
                                         << "Alt=D:\\Alt" << true << "Fehler!" << false << true;
    }
    void verschieben()
    {
        QFETCH(QString, alt);
        QFETCH(QString, altOrdner);
        QFETCH(QString, freigabe);
        QFETCH(bool, sperren);
        QFETCH(QString, ergebnis);
        QFETCH(bool, kommtAn);
        QFETCH(bool, quelleBleibt);
        s->datei(altOrdner + QStringLiteral("\\brief.txt"), 7);
        s->datei(altOrdner + QStringLiteral("\\Bilder\\a.jpg"), 30);
        s->datei(QStringLiteral("D:\\Alt\\ben\\ben.txt"), 3);
        s->freigabe(freigabe.section(u'=', 0, 0), freigabe.section(u'=', 1));
        s->homeSetzen(QStringLiteral("anna"), alt);
        if (sperren)
            QVERIFY(s->d.fs->sperren(altOrdner + QStringLiteral("\\Bilder\\a.jpg"), true, SRV).ok());
        auto& f = fenster({QStringLiteral("anna")});
        f.chkDatenuebernahme->setChecked(true);
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0][3], ergebnis);
        QCOMPARE(s->da(QStringLiteral("D:\\Homes\\anna\\Bilder\\a.jpg")), kommtAn);
        QCOMPARE(s->da(altOrdner + QStringLiteral("\\Bilder\\a.jpg")), quelleBleibt);
        if (quelleBleibt)
            QVERIFY(s->da(altOrdner + QStringLiteral("\\brief.txt")));
        // Nobody else's data moves.
        QVERIFY(s->da(QStringLiteral("D:\\Alt\\ben\\ben.txt")));
        if (ergebnis == QLatin1String("Fehler!")) {
            QVERIFY2(z[0][4].startsWith(QStringLiteral("Fehler! Daten nicht übernommen")),
                     qPrintable(z[0][4]));
            QCOMPARE(s->home(QStringLiteral("anna")).value(0), alt);
        } else {
            QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\anna$"));
            QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("anna$"))->pfad,
                     QStringLiteral("D:\\Homes\\anna"));
        }
        if (ergebnis.isEmpty() && !kommtAn)
            QVERIFY2(z[0][4].contains(QStringLiteral("Daten nicht übernommen")), qPrintable(z[0][4]));
    }

    // A folder the server does not answer for is taken neither as missing
    // nor as there. The old home: the user stops with its path on the data
    // and the row names the folder. The new home after it was made: the run
    // halts at that user (the next one is not taken up), whose row names the
    // folder and keeps the old path. Beside them the answered twin.
    void nichtPruefbar_data()
    {
        QTest::addColumn<QString>("stumm"); // the folder the server falls silent for
        QTest::newRow("Server antwortet") << QString();
        QTest::newRow("alter Ordner antwortet nicht") << QStringLiteral("\\Alt\\anna");
        QTest::newRow("neuer Ordner antwortet nicht") << QStringLiteral("\\Homes\\anna");
        QTest::newRow("neuer Ordner verstummt nach dem Kopieren") << QStringLiteral("nach \\Homes\\anna");
    }
    void nichtPruefbar()
    {
        QFETCH(QString, stumm);
        s->datei(QStringLiteral("D:\\Alt\\anna\\brief.txt"), 7);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        s->homeSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QList<QStringList> z;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm.startsWith(QStringLiteral("nach ")))
                server.emplace(*s->d.fs, std::make_shared<StummNachKopie>(s->d.fs->domaenenOrdner(),
                                                                          QStringList{stumm.mid(5)}));
            else if (!stumm.isEmpty())
                server.emplace(*s->d.fs, QStringList{stumm});
            auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
            f.chkDatenuebernahme->setChecked(true);
            f.cmdStart->click();
            z = zeilen();
        }
        if (stumm.startsWith(QStringLiteral("nach "))) {
            // The data stays where the move put it, the path follows it, and
            // the row names the folder the server no longer answers for.
            QCOMPARE(z.size(), 2);
            QCOMPARE(z[0][4], QStringLiteral("Fehler! \\\\SRV\\Homes\\anna nicht prüfbar - Server antwortet "
                                             "nicht (Zeitüberschreitung)"));
            QVERIFY(s->da(QStringLiteral("D:\\Homes\\anna\\brief.txt")));
            QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\anna$"));
            return;
        }
        QCOMPARE(s->da(QStringLiteral("D:\\Homes\\anna\\brief.txt")), stumm.isEmpty());
        QCOMPARE(s->da(QStringLiteral("D:\\Alt\\anna\\brief.txt")), !stumm.isEmpty());
        if (stumm.isEmpty()) {
            QCOMPARE(z.size(), 2);
            QCOMPARE(z[0][3], QStringLiteral("OK"));
            QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\anna$"));
            return;
        }
        QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QCOMPARE(z.value(0).value(1), QStringLiteral("\\\\SRV\\Alt\\anna"));
        if (stumm.startsWith(QStringLiteral("\\Alt"))) {
            QCOMPARE(z.size(), 2);
            QCOMPARE(z[0][3], QStringLiteral("Fehler!"));
            QVERIFY2(
                z[0][4].startsWith(QStringLiteral("Fehler! Daten nicht übernommen, ")) &&
                    z[0][4].contains(QStringLiteral("\\Alt\\anna nicht prüfbar - Server antwortet nicht")),
                qPrintable(z[0][4]));
            return;
        }
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0][4],
                 QStringLiteral("Fehler! Verzeichnis \\\\SRV\\Homes\\anna konnte nicht erstellt werden "
                                "(\\\\SRV\\Homes\\anna nicht prüfbar - Server antwortet nicht "
                                "(Zeitüberschreitung))"));
        QVERIFY2(meldungen().join(u'|').contains(QStringLiteral("Abbruch der Sammeländerung")),
                 qPrintable(meldungen().join(u'|')));
    }

    // A share name held by someone else's folder stays; the user gets an error row.
    void freigabeBelegt()
    {
        s->freigabe(QStringLiteral("anna$"), QStringLiteral("D:\\Fremd"));
        s->freigabe(QStringLiteral("ben$"), QStringLiteral("D:\\Homes\\ben"));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QVERIFY2(z[0][4].startsWith(QStringLiteral("Fehler! Freigabe anna$ gehört zu einem anderen Ordner")),
                 qPrintable(z[0][4]));
        QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("anna$"))->pfad, QStringLiteral("D:\\Fremd"));
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\anna")));
        // The folder's own share is made again, as the note says.
        QCOMPARE(
            z[1][4],
            QStringLiteral(
                " Share ben$ bereits unter gleichem Namen vorhanden - Freigabe gelöscht und neu angelegt!"));
        QCOMPARE(s->home(QStringLiteral("ben")).value(0), QStringLiteral("\\\\SRV\\ben$"));
    }

    // The user's share left behind on a folder that is gone, or on the
    // user's own old home that no account names: made again on the new
    // folder, as the note says (another folder's share stays, freigabeBelegt).
    void freigabeRest_data()
    {
        QTest::addColumn<bool>("ordnerFehlt");
        QTest::newRow("Ordner fehlt") << true;
        QTest::newRow("eigener alter Home") << false;
    }
    void freigabeRest()
    {
        QFETCH(bool, ordnerFehlt);
        const QString alt = QStringLiteral("D:\\Homes\\alt\\anna");
        QVERIFY(s->d.fs->ordnerErstellen(QStringLiteral("D:\\Homes\\alt"), SRV).ok());
        s->freigabe(QStringLiteral("anna$"), alt);
        if (ordnerFehlt)
            QVERIFY(s->d.fs->ordnerLoeschen(alt, SRV, true).ok());
        auto& f = fenster({QStringLiteral("anna")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0][4],
                 QStringLiteral(
                     " Share anna$ bereits unter gleichem Namen vorhanden - Freigabe gelöscht und neu angelegt!"));
        QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("anna$"))->pfad, QStringLiteral("D:\\Homes\\anna"));
        QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\anna$"));
        QCOMPARE(s->da(alt), !ordnerFehlt);
    }

    void muster_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<int>("fehler");
        // One folder for all: the second user's run finds it held by the first user's share.
        QTest::newRow("ohne Platzhalter") << "\\\\SRV\\Homes\\gemeinsam" << 1;
        QTest::newRow("Grundordner") << "\\\\SRV\\Homes\\" << 2;
        QTest::newRow("Laufwerk") << "\\\\SRV\\D$" << 2;
        QTest::newRow("fremde Freigabe") << "\\\\SRV\\Profile" << 2;
    }
    void muster()
    {
        QFETCH(QString, muster);
        QFETCH(int, fehler);
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.txtHome->setText(muster);
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        int n = 0;
        for (const QStringList& zeile : z)
            n += zeile[4].startsWith(QStringLiteral("Fehler! ")) ? 1 : 0;
        QCOMPARE(n, fehler);
        if (muster.contains(QStringLiteral("gemeinsam"))) {
            QCOMPARE(s->d.fs->freigabe(SRV, QStringLiteral("anna$"))->pfad,
                     QStringLiteral("D:\\Homes\\gemeinsam"));
            QVERIFY(!s->d.fs->freigabe(SRV, QStringLiteral("ben$")));
            QCOMPARE(s->home(QStringLiteral("ben")).value(0), QString());
        } else if (fehler)
            QCOMPARE(s->home(QStringLiteral("anna")).value(0), QString());
    }

    // One class folder without shares: it is the first pupil's; the second
    // is refused, gets no right on it and keeps his entry.
    void klassenordnerOhneFreigabe()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.optNoShare->click();
        f.txtHome->setText(QStringLiteral("\\\\SRV\\Homes\\%Klasse%"));
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QVERIFY2(!z[0][4].startsWith(QStringLiteral("Fehler!")), qPrintable(z[0][4]));
        QCOMPARE(z[1][4],
                 QStringLiteral("Fehler! Ordner \\\\SRV\\Homes\\5a wird nicht verwendet (Ordner von anna)"));
        QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\Homes\\5a"));
        QCOMPARE(s->home(QStringLiteral("ben")).value(0), QString());
        QCOMPARE(s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\5a"), SRV)
                     .rechtVon(s->sid(QStringLiteral("ben"))),
                 std::nullopt);
    }

    void keinUnc()
    {
        auto& f = fenster({QStringLiteral("anna")});
        f.txtHome->setText(QStringLiteral("D:\\Homes\\%username%"));
        f.cmdStart->click();
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\anna")));
        QCOMPARE(s->home(QStringLiteral("anna")).value(0), QString());
    }

    // Nine groups: with the user and the Administrator eight entries; the rest logged.
    void neunGruppen()
    {
        auto& f = fenster({QStringLiteral("anna")});
        f.lstZugriffGruppen->clear();
        for (int i = 1; i <= 9; ++i) {
            ObjektAnlegen(s->dn, QStringLiteral("group"), QStringLiteral("CN=G%1").arg(i),
                          QStringLiteral("G%1").arg(i));
            f.lstZugriffGruppen->addItem(QStringLiteral("G%1\\Read").arg(i));
        }
        f.lstZugriffGruppen->addItem(QStringLiteral("Ohnerecht"));
        f.cmdStart->click();
        const QStringList log = DebuglogTexte();
        QCOMPARE(log.filter(QStringLiteral("Zu viele ACL-Einträge")).size(), 3);
        QVERIFY(
            log.contains(QStringLiteral("Sammeländerung - Zugriffsgruppe ohne Recht übergangen: Ohnerecht")));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\anna"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("G6"))), std::optional<Recht>(Recht::Lesen));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("G7"))), std::nullopt);
    }

    void abbrechen()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben"), QStringLiteral("cem")});
        // The cancel button of the result window is pressed while anna is worked on.
        s->d.meldungen.antworten = {MB::AntwortYes};
        connect(
            Form<frmProtokoll>().ListView1->model(), &QAbstractItemModel::rowsInserted, this,
            [] { Modul.SammelAbbruch = true; }, Qt::SingleShotConnection);
        Modul.SammelAbbruch = true; // stale: cleared at the start
        f.cmdStart->click();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Sammeländerung wirklich abbrechen?")});
        QCOMPARE(zeilen().size(), 1);
        QVERIFY(!s->da(QStringLiteral("D:\\Homes\\ben")));
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Abgebrochen);
    }

    // Each changing call of one user's run (the new home with its rights,
    // the old data taken over, the share, the entries) fails once in turn,
    // in each form: before it acts, after it acted (the reply lost), half
    // done. Whenever the row is no error, the state is a clean run's; no file
    // is lost; the home path reaches every file; a second run finishes the
    // rest.
    void jederAufrufScheitert()
    {
        const QStringList dateien{QStringLiteral("\\brief.txt"), QStringLiteral("\\Bilder\\a.jpg"),
                                  QStringLiteral("\\Bilder\\b.jpg")};
        const QStringList konten{QStringLiteral("anna")};
        QStringList z;
        const auto vorbereiten = [&] {
            s.reset();
            s = std::make_unique<Schule>();
            BulkFensterEintragen();
            s->user(s->ou(s->schueler, QStringLiteral("5a")), QStringLiteral("anna"));
            for (const QString& d : dateien)
                s->datei(QStringLiteral("D:\\Alt\\anna") + d, 7);
            s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
            s->homeSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        };
        const auto laufen = [&] {
            s->d.meldungen.gezeigt.clear();
            auto& f = fenster({QStringLiteral("anna")});
            f.chkDatenuebernahme->setChecked(true);
            f.cmdStart->click();
            z = zeilen().value(0);
            return !z.isEmpty() && z.value(3) != u"Fehler!" && !z.value(4).startsWith(QStringLiteral("Fehler!"));
        };
        vorbereiten();
        QVERIFY(laufen());
        const QStringList sauber = s->stand(konten);
        const QStringList sauberOhneSchutz = s->stand(konten, false);
        aufrufweise::jederAufrufScheitertInJederForm(vorbereiten, laufen, [&](const QString& aufruf) {
            const QString was = aufruf + QStringLiteral(": ") + z.join(u'|');
            // Every failure has its row, a halt as well.
            QVERIFY2(!z.isEmpty(), qPrintable(was));
            const bool fehler = z.value(3) == u"Fehler!" || z.value(4).startsWith(QStringLiteral("Fehler!"));
            if (!fehler)
                QVERIFY2(s->stand(konten) == sauber, qPrintable(was + unterschied(sauber, s->stand(konten))));
            // The row's path is the account's; it reaches every file; none is lost.
            const QString home = s->home(QStringLiteral("anna")).value(0);
            QVERIFY2(z.value(1) == home, qPrintable(was + QStringLiteral(" - ") + home));
            const QString ordner = s->ordnerVon(home);
            for (const QString& d : dateien)
                QVERIFY2(s->da(ordner + d), qPrintable(was + QStringLiteral(" - ") + ordner + d));
            // A second run finishes what is left (a folder made before keeps
            // the protection the run gives it; a moved one has its source's).
            QVERIFY2(laufen(), qPrintable(was + QStringLiteral(" - zweiter Lauf: ") + z.join(u'|')));
            QVERIFY2(s->stand(konten, false) == sauberOhneSchutz,
                     qPrintable(was + QStringLiteral(" - zweiter Lauf") +
                                unterschied(sauberOhneSchutz, s->stand(konten, false))));
        });
    }

    // A link on the way to the new home (the home itself, a class folder
    // below the base) leads out of the base: the user is refused, nothing is
    // written through it, data and path stay. A base that is itself a link
    // is the school's own set-up and passes.
    void verknuepfung_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("link"); // the folder made a link to D:\Draussen
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("Homeordner") << "\\\\SRV\\Homes\\%username%"
                                    << "D:\\Homes\\anna" << false;
        QTest::newRow("Klassenordner") << "\\\\SRV\\Homes\\%OU%\\%username%"
                                       << "D:\\Homes\\5a" << false;
        QTest::newRow("Grundordner") << "\\\\SRV\\Homes\\Neu\\%username%"
                                     << "D:\\Homes\\Neu" << true;
    }
    void verknuepfung()
    {
        QFETCH(QString, muster);
        QFETCH(QString, link);
        QFETCH(bool, erlaubt);
        s->datei(QStringLiteral("D:\\Alt\\anna\\brief.txt"), 7);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        s->homeSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        ORDNER_DA(s->d.fs->ordnerErstellen(QStringLiteral("D:\\Draussen"), SRV));
        QVERIFY(QFile::link(s->d.fs->ordnerAufPlatte(QStringLiteral("D:\\Draussen"), SRV),
                            s->d.fs->ordnerAufPlatte(link, SRV)));
        auto& f = fenster({QStringLiteral("anna")});
        f.chkDatenuebernahme->setChecked(true);
        f.txtHome->setText(muster);
        f.cmdStart->click();
        const QStringList z = zeilen().value(0);
        if (erlaubt) {
            QVERIFY2(!z.value(4).startsWith(QStringLiteral("Fehler!")), qPrintable(z.join(u'|')));
            QVERIFY(s->da(QStringLiteral("D:\\Draussen\\anna\\brief.txt")));
            return;
        }
        QVERIFY2(z.value(4).startsWith(QStringLiteral("Fehler! Ordner ")) && z.value(4).contains(QStringLiteral("Verknüpfung")),
                 qPrintable(z.join(u'|')));
        QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Draussen"), SRV).size(), 0);
        QCOMPARE(s->home(QStringLiteral("anna")).value(0), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QVERIFY(s->da(QStringLiteral("D:\\Alt\\anna\\brief.txt")));
        QVERIFY(!s->d.fs->freigabe(SRV, QStringLiteral("anna$")));
    }

    void schutz_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("geschuetzt");
        QTest::newRow("Laufwerk") << "\\\\SRV\\D$"
                                  << "" << true;
        QTest::newRow("Laufwerk lokal") << "\\\\SRV\\D$\\"
                                        << "anna" << true;
        QTest::newRow("Grundordner") << "\\\\SRV\\D$\\homes"
                                     << "" << true;
        QTest::newRow("darüber") << "\\\\SRV\\D$\\"
                                 << "" << true;
        QTest::newRow("darunter") << "\\\\SRV\\Homes\\anna"
                                  << "anna" << false;
        QTest::newRow("fremde Freigabe") << "\\\\SRV\\Profile"
                                         << "anna" << true;
        QTest::newRow("Systemfreigabe") << "\\\\SRV\\ADMIN$"
                                        << "" << true;
        QTest::newRow("eigene Freigabe") << "\\\\SRV\\anna$"
                                         << "anna" << false;
        QTest::newRow("gleicher Anfang") << "\\\\SRV\\Homesx"
                                         << "" << false;
    }
    void schutz()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, login);
        QFETCH(bool, geschuetzt);
        s->freigabe(QStringLiteral("anna$"), QStringLiteral("D:\\Homes\\anna"));
        s->freigabe(QStringLiteral("Homesx"), QStringLiteral("D:\\Homesx"));
        QCOMPARE(!OrdnerGeschuetzt(pfad, login).isEmpty(), geschuetzt);
    }
};

QTEST_MAIN(TstSammelPfadHomes)
#include "tst_sammel_pfadhomes.moc"
