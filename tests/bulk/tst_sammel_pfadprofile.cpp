// The bulk change of profile paths (one folder per user) against the embedded
// domain and file server SRV: the design defaults, class placeholders, the
// moves all or nothing per user, a shared old profile, refused and failed
// folders, the option handlers and the stale cancel flag.
#include "hlp_bulkschule.h"

#include "support/aufrufweise.h"

#include "bulk/bulk.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "bulk/profilpfadlauf.h"
#include "core/debuglog.h"
#include "support/adsweiterleitung.h"
#include "support/ordnerpruefungsfehler.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace bulkschule;

namespace {

// The embedded domain whose searches for profile paths fail.
class ProfilsucheFaellt : public AdsWeiterleitung {
public:
    AdsFehler suchen(const QString& server, const AdsLdapSuche& suche, QList<AdsAttributliste>& aus) override
    {
        if (suche.filter.contains(QLatin1String("profilePath"), Qt::CaseInsensitive))
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsWeiterleitung::suchen(server, suche, aus);
    }
};

// The file servers that fall silent for the folders given once the last
// of the run's version folders (.V6) is made.
class StummNachV6 : public Ordnerpruefungsfehler {
public:
    StummNachV6(const QString& ordner, const QStringList& stumm) : Ordnerpruefungsfehler(ordner, stumm)
    {
        aktiv = false;
    }
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) override
    {
        const DateiErgebnis r = Ordnerpruefungsfehler::ordnerErstellen(pfad, server);
        if (pfad.endsWith(QStringLiteral(".V6"), Qt::CaseInsensitive))
            aktiv = true;
        return r;
    }
};

} // namespace

// The file servers that fall silent for the folders given once the run
// makes its first folder (after it looked at the user's folders).
class StummBeimAnlegen : public Ordnerpruefungsfehler {
public:
    StummBeimAnlegen(const QString& ordner, const QStringList& stumm) : Ordnerpruefungsfehler(ordner, stumm)
    {
        aktiv = false;
    }
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) override
    {
        aktiv = true;
        return Ordnerpruefungsfehler::ordnerErstellen(pfad, server);
    }
};

class TstSammelPfadProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;
    QString k7a;

    frmSammel_PfadProfile& fenster(const QStringList& logins = {})
    {
        auto& f = Form<frmSammel_PfadProfile>();
        if (!logins.isEmpty()) {
            uebergeben(logins);
            f.Form_Activate();
        }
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

private slots:
    void init()
    {
        s = std::make_unique<Schule>();
        BulkFensterEintragen();
        k7a = s->ou(s->schueler, QStringLiteral("7a"));
        for (const char* n : {"anna", "ben"})
            s->user(k7a, QLatin1String(n));
    }
    void cleanup() { s.reset(); }

    void standard()
    {
        auto& f = fenster({QStringLiteral("anna")});
        QCOMPARE(f.txtProfil->text(), QStringLiteral("\\\\SRV\\Profile\\%Username%"));
        QCOMPARE(f.lstZugriffGruppen->item(0)->text(), QStringLiteral("Administratoren\\Full"));
        f.cmdStart->click();
        QCOMPARE(s->d.meldungen.texte(),
                 QStringList{QStringLiteral("Fertig!\r\n1 User erfolgreich geändert")});
        for (const char* v : {".V2", ".V5", ".V6"})
            QVERIFY(s->da(QStringLiteral("D:\\Profile\\anna") + QLatin1String(v)));
        QVERIFY(!s->da(QStringLiteral("D:\\Profile\\anna.V4")) &&
                !s->da(QStringLiteral("D:\\Profile\\anna")));
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Profile\\anna.V6"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("anna"))), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-18")), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-32-544")), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("Administrator"))), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(zeilen().value(0), (QStringList{"anna", "\\\\SRV\\Profile\\anna", "", "erfolgreich"}));
        QVERIFY(!Modul.OhneProfil);
        // The group Administratoren twice: entry 2 (chkAdmins) and the access line; both granted.
        QCOMPARE(Modul.ACLEintraegeAnzahl, 3);
        QCOMPARE(Modul.ACLEintraege[2].Trustee, Modul.ACLEintraege[3].Trustee);
        const QStringList log = DebuglogTexte().filter(
            QStringLiteral("Verzeichnisrechte setzen auf: \\\\SRV\\Profile\\anna.V6 - für: ") + Modul.Domaene +
            QStringLiteral("\\Administratoren"));
        QCOMPARE(log.size(), 2);
    }

    // The server of the pattern names the folders in the progress texts.
    void servername()
    {
        struct Mitschrift : SammelordnerAnzeige {
            QStringList texte;
            void info(const QString& t) override { texte << t; }
        } m;
        ProfilpfadEinstellungen e;
        e.muster = QStringLiteral("\\\\SRV\\Profile\\%Username%");
        e.gruppen = {QStringLiteral("Administratoren\\Full")};
        QCOMPARE(ProfileAnlegenUndEintragen({QStringLiteral("anna")}, e, m).erfolg, 1);
        QVERIFY2(m.texte.contains(QStringLiteral("Lege Profilverzeichnis an ...\\\\SRV\\Profile\\anna auf SRV")),
                 qPrintable(m.texte.join(u'|')));
        QVERIFY(m.texte.contains(
            QStringLiteral("Setze Rechte auf Profilverzeichnis ... \\\\SRV\\Profile\\anna.V2 auf SRV")));
    }

    // A class that cannot be found: error row, nothing made, nothing written.
    void klasseUngeloest()
    {
        auto& f = fenster({QStringLiteral("niemand"), QStringLiteral("anna")});
        f.txtProfil->setText(QStringLiteral("\\\\SRV\\Profile\\%Klasse%\\%Username%"));
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QVERIFY2(z[0][3].startsWith(QStringLiteral("Fehler! Klasse nicht gefunden")), qPrintable(z[0][3]));
        QCOMPARE(z[1][3], QStringLiteral("erfolgreich"));
        QVERIFY(!s->da(QStringLiteral("D:\\Profile\\niemand.V2")));
        QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Profile"), SRV).size(), 1); // 7a alone
    }

    // A pattern resolving to an empty path empties the profile path and makes nothing.
    void leererPfad()
    {
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        auto& f = fenster({QStringLiteral("anna")});
        f.txtProfil->setText(QStringLiteral("\\"));
        f.cmdStart->click();
        QCOMPARE(zeilen().value(0), (QStringList{"anna", "", "", "erfolgreich"}));
        QCOMPARE(profil(QStringLiteral("anna")), QString());
        QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Profile"), SRV).size(), 0);
    }

    // The old path equal to the new one: no move, the debug line, the data stays.
    void gleicherPfad()
    {
        s->datei(QStringLiteral("D:\\Profile\\anna.V2\\ntuser.dat"), 20);
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Profile\\anna"));
        auto& f = fenster({QStringLiteral("anna")});
        f.cmdStart->click();
        QCOMPARE(zeilen().value(0).value(3), QStringLiteral("erfolgreich"));
        QCOMPARE(zeilen().value(0).value(2), QStringLiteral(" V2:  V5:  V6: "));
        QVERIFY(DebuglogTexte().contains(QStringLiteral(
            "Keine Datenübernahme, da Profilquelle gleich Profilziel: \\\\SRV\\Profile\\anna.V2")));
        QVERIFY(s->da(QStringLiteral("D:\\Profile\\anna.V2\\ntuser.dat")));
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
    }

    // The option handlers with their answers, the controls they leave and
    // OhneProfil after a start with that method.
    void methoden_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("pfad"); // txtProfil before the click
        QTest::addColumn<int>("antwort");  // to every question
        QTest::addColumn<QString>("pfadDanach");
        QTest::addColumn<bool>("v2");
        QTest::addColumn<bool>("daten");
        QTest::addColumn<bool>("rechte"); // the box, and the rights controls enabled
        QTest::addColumn<bool>("ohneProfil");
        const int ja = MB::AntwortYes, nein = MB::AntwortNo;
        const QString muster = QStringLiteral("\\\\SRV\\Profile\\%Username%");
        QTest::newRow("anlegen, Ja") << "optProfil_anlegen" << muster << ja << muster << true << true << true
                                     << false;
        QTest::newRow("anlegen, Nein") << "optProfil_anlegen" << muster << nein << muster << true << false
                                       << false << false;
        QTest::newRow("anlegen, leerer Pfad") << "optProfil_anlegen" << "" << ja << muster << true << true
                                              << true << false;
        QTest::newRow("gemeinsam, Ja") << "optGemeinsamesProfil" << "\\\\SRV\\Profile\\alle" << ja
                                       << "\\\\SRV\\Profile\\alle" << false << false << false << false;
        QTest::newRow("gemeinsam, leerer Pfad") << "optGemeinsamesProfil" << "" << ja << "\\\\SRV\\Profile\\"
                                                << false << true << true << false;
        QTest::newRow("löschen, Ja") << "optEintragloeschen" << muster << ja << "" << false << false << false
                                     << true;
        QTest::newRow("löschen, Nein") << "optEintragloeschen" << muster << nein << muster << false << true
                                       << true << true;
    }
    void methoden()
    {
        QFETCH(QString, option);
        QFETCH(QString, pfad);
        QFETCH(int, antwort);
        QFETCH(QString, pfadDanach);
        QFETCH(bool, v2);
        QFETCH(bool, daten);
        QFETCH(bool, rechte);
        QFETCH(bool, ohneProfil);
        auto& f = fenster({QStringLiteral("anna")});
        f.txtProfil->setText(pfad);
        f.chkV2->setChecked(false);
        f.chkDatenuebernahme->setChecked(true);
        f.chkZugriffsrechte_setzen->setChecked(true);
        if (option == QLatin1String("optProfil_anlegen")) {
            // Data off first, so the second question is asked.
            f.chkDatenuebernahme->setChecked(false);
            f.chkZugriffsrechte_setzen->setChecked(false);
        }
        s->d.meldungen.antworten = QList<int>(4, antwort);
        f.findChild<QRadioButton*>(option)->click();
        QVERIFY(f.findChild<QRadioButton*>(option)->isChecked());
        QCOMPARE(f.txtProfil->text(), pfadDanach);
        QCOMPARE(f.chkV2->isChecked(), v2);
        QCOMPARE(f.chkDatenuebernahme->isChecked(), daten);
        QCOMPARE(f.chkZugriffsrechte_setzen->isChecked(), rechte);
        // chkUser is disabled at design; only a change of the box enables it.
        for (QWidget* w : std::initializer_list<QWidget*>{f.lstZugriffGruppen, f.cmdListeBearbeiten, f.chkAdmins,
                                                          f.optRead_User, f.optFull_Admin})
            QCOMPARE(w->isEnabled(), rechte);
        Modul.OhneProfil = !ohneProfil;
        s->d.meldungen.antworten = {MB::AntwortNo, MB::AntwortOK};
        f.cmdStart->click();
        QCOMPARE(Modul.OhneProfil, ohneProfil);
    }

    void pfade_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("container"); // "" OU 7a, "users" CN=Users
        QTest::addColumn<QString>("pfad");      // the profile path; empty: error row
        QTest::newRow("Klasse") << "\\\\SRV\\Profile\\%Klasse%\\%Username%"
                                << ""
                                << "\\\\SRV\\Profile\\7a\\dora";
        QTest::newRow("CN=Users") << "\\\\SRV\\Profile\\%Klasse%\\%Username%"
                                  << "users"
                                  << "\\\\SRV\\Profile\\CN=Users\\dora";
        QTest::newRow("Schlussstrich") << "\\\\SRV\\Profile\\%username%\\"
                                       << ""
                                       << "\\\\SRV\\Profile\\dora";
        QTest::newRow("%USERNAME% bleibt") << "\\\\SRV\\Profile\\%USERNAME%"
                                           << ""
                                           << "\\\\SRV\\Profile\\%USERNAME%";
        QTest::newRow("Grundordner") << "\\\\SRV\\Profile\\"
                                     << ""
                                     << "";
    }
    void pfade()
    {
        QFETCH(QString, muster);
        QFETCH(QString, container);
        QFETCH(QString, pfad);
        s->user(container.isEmpty() ? k7a : s->users, QStringLiteral("dora"));
        auto& f = fenster({QStringLiteral("dora")});
        f.txtProfil->setText(muster);
        f.cmdStart->click();
        if (pfad.isEmpty()) {
            QVERIFY(zeilen().value(0).value(3).startsWith(QStringLiteral("Fehler! ")));
            QCOMPARE(profil(QStringLiteral("dora")), QString());
        } else {
            QCOMPARE(profil(QStringLiteral("dora")), pfad);
            QVERIFY(s->d.fs->ordnerExistiert(pfad + QStringLiteral(".V2"), SRV));
        }
    }

    // The old folders move; a locked file keeps every source and the old path.
    void verschieben_data()
    {
        QTest::addColumn<bool>("sperren");
        QTest::newRow("alles") << false;
        QTest::newRow("gesperrt in .V6") << true;
    }
    void verschieben()
    {
        QFETCH(bool, sperren);
        for (const char* v : {"", ".V2", ".V6"})
            s->datei(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) + QStringLiteral("\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        if (sperren)
            QVERIFY(s->d.fs->sperren(QStringLiteral("D:\\Alt\\anna.V6\\ntuser.dat"), true, SRV).ok());
        auto& f = fenster({QStringLiteral("anna")});
        f.cmdStart->click();
        const QStringList z = zeilen().value(0);
        if (!sperren) {
            QCOMPARE(z.value(2), QStringLiteral("OK V2: OK V5:  V6: OK"));
            QVERIFY(s->da(QStringLiteral("D:\\Profile\\anna.V6\\ntuser.dat")));
            QVERIFY(!s->da(QStringLiteral("D:\\Alt\\anna.V2")));
            QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
        } else {
            QVERIFY2(z.value(3).startsWith(QStringLiteral("Fehler! Daten nicht übernommen")),
                     qPrintable(z.value(3)));
            for (const char* v : {"", ".V2", ".V6"})
                QVERIFY(s->da(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) +
                              QStringLiteral("\\ntuser.dat")));
            QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Alt\\anna"));
        }
    }

    // An old profile folder the server does not answer for is neither missing
    // nor moved: the user stops before anything is made, its path stays on
    // the data and the row names the folder. Beside it the answered twin.
    void quelleNichtPruefbar_data()
    {
        QTest::addColumn<QString>("ordner"); // its checks get no answer
        QTest::addColumn<bool>("stumm");
        for (const char* o : {"\\Alt\\anna", "\\Alt\\anna.V2"})
            for (const bool stumm : {false, true})
                QTest::addRow("%s, %s", o, stumm ? "antwortet nicht" : "Server antwortet")
                    << QString::fromLatin1(o) << stumm;
    }
    void quelleNichtPruefbar()
    {
        QFETCH(QString, ordner);
        QFETCH(bool, stumm);
        for (const char* v : {"", ".V2"})
            s->datei(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) + QStringLiteral("\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QStringList z;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*s->d.fs, QStringList{ordner});
            auto& f = fenster({QStringLiteral("anna")});
            f.cmdStart->click();
            z = zeilen().value(0);
        }
        if (!stumm) {
            QCOMPARE(z.value(3), QStringLiteral("erfolgreich"));
            QVERIFY(s->da(QStringLiteral("D:\\Profile\\anna.V2\\ntuser.dat")));
            QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
            return;
        }
        QVERIFY2(z.value(3).startsWith(QStringLiteral("Fehler! Daten nicht übernommen")), qPrintable(z.value(3)));
        QVERIFY2(z.value(3).contains(ordner.mid(1) + QStringLiteral(" nicht prüfbar - Server antwortet nicht")),
                 qPrintable(z.value(3)));
        for (const char* v : {"", ".V2"})
            QVERIFY(s->da(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) + QStringLiteral("\\ntuser.dat")));
        QVERIFY(!s->da(QStringLiteral("D:\\Profile\\anna")));
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Alt\\anna"));
    }

    // One of the user's folders at the new place the server does not answer
    // for (one to make, one there, a version not asked for but given rights
    // when there) may be someone else's: the user stops before anything is
    // made, its path stays, and the row names the folder; the run goes on.
    // Beside each, its twin where the server answers.
    void zielNichtPruefbar_data()
    {
        // ordner below D:\Profile
        NichtPruefbarZeilen({{"V6 neu", QStringLiteral("anna.V6"), false},
                             {"V2 vorhanden", QStringLiteral("anna.V2"), true},
                             {"V4 vorhanden, nicht gewählt", QStringLiteral("anna.V4"), true}});
    }
    void zielNichtPruefbar()
    {
        const auto [ordner, lokal, vorher, stumm] =
            NichtPruefbarZeileLesen(*s->d.fs, QStringLiteral("D:\\Profile\\"), SRV);
        QList<QStringList> z;
        {
            std::optional<OrdnerpruefungsfehlerAktiv> server;
            if (stumm)
                server.emplace(*s->d.fs, QStringList{u'\\' + ordner});
            fenster({QStringLiteral("anna"), QStringLiteral("ben")}).cmdStart->click();
            z = zeilen();
        }
        QCOMPARE(z.value(1).value(3), QStringLiteral("erfolgreich"));
        const std::optional<Recht> recht =
            s->d.fs->rechteLesen(lokal, SRV).rechtVon(s->sid(QStringLiteral("anna")));
        if (!stumm) {
            QCOMPARE(z.value(0).value(3), QStringLiteral("erfolgreich"));
            QCOMPARE(recht, std::optional(Recht::Aendern));
            QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
            return;
        }
        const QString text = QStringLiteral("Fehler! \\\\SRV\\Profile\\") + ordner +
                             QStringLiteral(" nicht prüfbar - Server antwortet nicht (Zeitüberschreitung)");
        QVERIFY2(z.value(0).value(3).startsWith(text), qPrintable(z.value(0).join(u'|')));
        QCOMPARE(s->da(lokal), vorher);
        QCOMPARE(recht, std::nullopt);
        for (const char* v : {".V2", ".V5", ".V6"})
            if (ordner != QStringLiteral("anna") + QLatin1String(v))
                QVERIFY(!s->da(QStringLiteral("D:\\Profile\\anna") + QLatin1String(v)));
        QCOMPARE(profil(QStringLiteral("anna")), QString());
    }

    // A version folder not asked for, there at the new place, whose check
    // the server stops answering once the asked-for folders are made: it gets
    // no rights on a guess, and the row names it. Beside it the answered twin.
    void zielVerstummt_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("Server antwortet") << false;
        QTest::newRow("antwortet nicht") << true;
    }
    void zielVerstummt()
    {
        QFETCH(bool, stumm);
        const QString v4 = QStringLiteral("D:\\Profile\\anna.V4");
        ORDNER_DA(s->d.fs->ordnerErstellen(v4, SRV));
        QStringList z;
        {
            OrdnerpruefungsfehlerAktiv server(
                *s->d.fs, std::make_shared<StummNachV6>(s->d.fs->domaenenOrdner(),
                                                        stumm ? QStringList{QStringLiteral("\\anna.V4")}
                                                              : QStringList()));
            fenster({QStringLiteral("anna")}).cmdStart->click();
            z = zeilen().value(0);
        }
        const std::optional<Recht> recht =
            s->d.fs->rechteLesen(v4, SRV).rechtVon(s->sid(QStringLiteral("anna")));
        QCOMPARE(recht, stumm ? std::nullopt : std::optional(Recht::Aendern));
        QCOMPARE(z.value(3),
                 stumm ? QStringLiteral("Fehler! \\\\SRV\\Profile\\anna.V4 nicht prüfbar - Server antwortet "
                                        "nicht (Zeitüberschreitung) - keine Rechte gesetzt")
                       : QStringLiteral("erfolgreich"));
        for (const char* v : {".V2", ".V5", ".V6"})
            QVERIFY(s->da(QStringLiteral("D:\\Profile\\anna") + QLatin1String(v)));
    }

    // A version folder the server falls silent for after the run looked at
    // the user's folders: the run halts at that user, whose row names the
    // folder and keeps the old path. Beside it the answered twin.
    void verstummtBeimAnlegen_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("Server antwortet") << false;
        QTest::newRow("antwortet nicht") << true;
    }
    void verstummtBeimAnlegen()
    {
        QFETCH(bool, stumm);
        s->datei(QStringLiteral("D:\\Alt\\anna\\a.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QList<QStringList> z;
        {
            OrdnerpruefungsfehlerAktiv server(
                *s->d.fs, std::make_shared<StummBeimAnlegen>(s->d.fs->domaenenOrdner(),
                                                             stumm ? QStringList{QStringLiteral("\\anna.V2")}
                                                                   : QStringList()));
            fenster({QStringLiteral("anna")}).cmdStart->click();
            z = zeilen();
        }
        QCOMPARE(z.size(), 1);
        QCOMPARE(s->da(QStringLiteral("D:\\Alt\\anna\\a.dat")), stumm);
        if (!stumm) {
            QCOMPARE(z[0].value(3), QStringLiteral("erfolgreich"));
            return;
        }
        QCOMPARE(z[0].value(3),
                 QStringLiteral("Fehler! Verzeichnis \\\\SRV\\Profile\\anna.V2 konnte nicht erstellt werden "
                                "(\\\\SRV\\Profile\\anna.V2 nicht prüfbar - Server antwortet nicht "
                                "(Zeitüberschreitung)) - Profilpfad bleibt \\\\SRV\\Alt\\anna"));
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Alt\\anna"));
        QVERIFY2(s->d.meldungen.texte().join(u'|').contains(QStringLiteral("Abbruch")),
                 qPrintable(s->d.meldungen.texte().join(u'|')));
    }

    // Each changing call of one user's run (the version folders with their
    // rights, the old profile taken over, the entry) fails once in turn, in
    // each form: before it acts, after it acted (the reply lost), half done.
    // Whenever the row says "erfolgreich", the state is a clean run's; no
    // file is lost; the profile path reaches every file of the profile; a
    // second run finishes the rest.
    void jederAufrufScheitert()
    {
        const QStringList dateien{QStringLiteral("\\a.dat"), QStringLiteral(".V2\\ntuser.dat"),
                                  QStringLiteral(".V2\\AppData\\b.dat"), QStringLiteral(".V3\\ntuser.dat")};
        const QStringList konten{QStringLiteral("anna")};
        QStringList z;
        const auto vorbereiten = [&] {
            s.reset();
            s = std::make_unique<Schule>();
            BulkFensterEintragen();
            s->user(s->ou(s->schueler, QStringLiteral("7a")), QStringLiteral("anna"));
            for (const QString& d : dateien)
                s->datei(QStringLiteral("D:\\Alt\\anna") + d, 20);
            s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
            profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        };
        const auto laufen = [&] {
            s->d.meldungen.gezeigt.clear();
            fenster({QStringLiteral("anna")}).cmdStart->click();
            z = zeilen().value(0);
            return z.value(3) == u"erfolgreich";
        };
        vorbereiten();
        QVERIFY(laufen());
        const QStringList sauber = s->stand(konten);
        const QStringList sauberOhneSchutz = s->stand(konten, false);
        aufrufweise::jederAufrufScheitertInJederForm(vorbereiten, laufen, [&](const QString& aufruf) {
            const QString was = aufruf + QStringLiteral(": ") + z.join(u'|');
            if (z.value(3) == u"erfolgreich")
                QVERIFY2(s->stand(konten) == sauber, qPrintable(was + unterschied(sauber, s->stand(konten))));
            else
                QVERIFY2(z.value(3).startsWith(QStringLiteral("Fehler! ")), qPrintable(was));
            // The path reaches every file; none is lost.
            const QString ordner = s->ordnerVon(profil(QStringLiteral("anna")));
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

    // Every version folder the user has moves with the profile, whether a
    // box names it (.V2, .V5, .V6), names it unticked (.V4) or has none (.V3).
    void alleVersionen()
    {
        const QStringList versionen{"", ".V2", ".V3", ".V4", ".V6"};
        for (const QString& v : versionen)
            s->datei(QStringLiteral("D:\\Alt\\anna") + v + QStringLiteral("\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        auto& f = fenster({QStringLiteral("anna")});
        f.chkV4->setChecked(false);
        f.cmdStart->click();
        QCOMPARE(zeilen().value(0).value(3), QStringLiteral("erfolgreich"));
        QCOMPARE(zeilen().value(0).value(2), QStringLiteral("OK V2: OK V3: OK V4: OK V5:  V6: OK"));
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Profile\\anna"));
        for (const QString& v : versionen) {
            QVERIFY2(s->da(QStringLiteral("D:\\Profile\\anna") + v + QStringLiteral("\\ntuser.dat")), qPrintable(v));
            QVERIFY2(!s->da(QStringLiteral("D:\\Alt\\anna") + v), qPrintable(v));
        }
    }

    // A link on the way to the new folders (the user's folder, a version
    // folder, a class folder below the base) leads out of the base: the user
    // is refused, nothing is written through it, data and path stay. A base
    // that is itself a link is the school's own set-up and passes.
    void verknuepfung_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("link"); // the folder made a link to D:\Draussen
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("Profilordner") << "\\\\SRV\\Profile\\%Username%"
                                      << "D:\\Profile\\anna" << false;
        QTest::newRow("Versionsordner") << "\\\\SRV\\Profile\\%Username%"
                                        << "D:\\Profile\\anna.V3" << false;
        QTest::newRow("Klassenordner") << "\\\\SRV\\Profile\\%Klasse%\\%Username%"
                                       << "D:\\Profile\\7a" << false;
        QTest::newRow("Grundordner") << "\\\\SRV\\Profile\\Neu\\%Username%"
                                     << "D:\\Profile\\Neu" << true;
    }
    void verknuepfung()
    {
        QFETCH(QString, muster);
        QFETCH(QString, link);
        QFETCH(bool, erlaubt);
        for (const char* v : {"", ".V2", ".V3"})
            s->datei(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) + QStringLiteral("\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\anna"));
        ORDNER_DA(s->d.fs->ordnerErstellen(QStringLiteral("D:\\Draussen"), SRV));
        QVERIFY(QFile::link(s->d.fs->ordnerAufPlatte(QStringLiteral("D:\\Draussen"), SRV),
                            s->d.fs->ordnerAufPlatte(link, SRV)));
        auto& f = fenster({QStringLiteral("anna")});
        f.txtProfil->setText(muster);
        f.cmdStart->click();
        const QStringList z = zeilen().value(0);
        if (erlaubt) {
            QCOMPARE(z.value(3), QStringLiteral("erfolgreich"));
            QVERIFY(s->da(QStringLiteral("D:\\Draussen\\anna.V3\\ntuser.dat")));
            return;
        }
        QVERIFY2(z.value(3).startsWith(QStringLiteral("Fehler! Ordner ")) && z.value(3).contains(QStringLiteral("Verknüpfung")),
                 qPrintable(z.join(u'|')));
        QCOMPARE(s->d.fs->auflisten(QStringLiteral("D:\\Draussen"), SRV).size(), 0);
        QCOMPARE(profil(QStringLiteral("anna")), QStringLiteral("\\\\SRV\\Alt\\anna"));
        for (const char* v : {"", ".V2", ".V3"})
            QVERIFY(s->da(QStringLiteral("D:\\Alt\\anna") + QLatin1String(v) + QStringLiteral("\\ntuser.dat")));
    }

    // A shared old profile, or another user's whose name merely holds the
    // login, is not carried away by the first user.
    void gemeinsamesAltprofil_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::newRow("Klasse") << "klasse7";
        QTest::newRow("hannah") << "hannah";
    }
    void gemeinsamesAltprofil()
    {
        QFETCH(QString, alt);
        const QString datei = QStringLiteral("D:\\Alt\\") + alt + QStringLiteral(".V2\\ntuser.dat");
        s->datei(datei, 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\") + alt);
        profilSetzen(QStringLiteral("ben"), QStringLiteral("\\\\SRV\\Alt\\") + alt);
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        QVERIFY(s->da(datei));
        QVERIFY(zeilen().value(0).value(2).contains(QStringLiteral("gemeinsames Profil")));
        QCOMPARE(profil(QStringLiteral("ben")), QStringLiteral("\\\\SRV\\Profile\\ben"));
    }

    // A pattern without the login gives two users one folder: the one who
    // has it (in this run or before) keeps it; the other gets an error row,
    // no right on it and keeps his path and data.
    void belegterOrdner_data()
    {
        // anna's profile path set before the run (empty: none)
        QTest::addColumn<QString>("vorher");
        QTest::newRow("im selben Lauf") << "";
        QTest::newRow("aus einem früheren Lauf") << "\\\\SRV\\Profile\\7a";
        QTest::newRow("früher, anders geschrieben") << "\\\\srv\\profile\\7A\\";
    }
    void belegterOrdner()
    {
        QFETCH(QString, vorher);
        const QString ziel = QStringLiteral("\\\\SRV\\Profile\\7a");
        s->datei(QStringLiteral("D:\\Alt\\ben.V2\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("ben"), QStringLiteral("\\\\SRV\\Alt\\ben"));
        if (!vorher.isEmpty()) {
            s->datei(QStringLiteral("D:\\Profile\\7a.V2\\ntuser.dat"), 20);
            profilSetzen(QStringLiteral("anna"), vorher);
        }
        auto& f = fenster(!vorher.isEmpty() ? QStringList{QStringLiteral("ben")}
                                            : QStringList{QStringLiteral("anna"), QStringLiteral("ben")});
        f.txtProfil->setText(QStringLiteral("\\\\SRV\\Profile\\%Klasse%"));
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), !vorher.isEmpty() ? 1 : 2);
        if (vorher.isEmpty())
            QCOMPARE(z[0].value(3), QStringLiteral("erfolgreich"));
        QCOMPARE(z.last().value(0), QStringLiteral("ben"));
        QCOMPARE(z.last().value(3), QStringLiteral("Fehler! Ordner ") + ziel +
                                        QStringLiteral(" wird nicht verwendet (Profil von anna)"));
        QCOMPARE(profil(QStringLiteral("anna")), vorher.isEmpty() ? ziel : vorher);
        QCOMPARE(profil(QStringLiteral("ben")), QStringLiteral("\\\\SRV\\Alt\\ben"));
        QVERIFY(s->da(QStringLiteral("D:\\Alt\\ben.V2\\ntuser.dat")));
        for (const char* v : {"", ".V2", ".V5", ".V6"}) {
            const QString ordner = QStringLiteral("D:\\Profile\\7a") + QLatin1String(v);
            if (s->da(ordner))
                QCOMPARE(s->d.fs->rechteLesen(ordner, SRV).rechtVon(s->sid(QStringLiteral("ben"))),
                         std::nullopt);
        }
        QCOMPARE(s->d.meldungen.texte().value(0).left(20), QStringLiteral("1 Fehler aufgetreten"));
    }

    // Without the search for other users' profile paths no folder is given:
    // the user gets an error row and keeps his path.
    void sucheScheitert()
    {
        profilSetzen(QStringLiteral("ben"), QStringLiteral("\\\\SRV\\Alt\\ben"));
        AdsBackendSetzen(std::make_unique<ProfilsucheFaellt>());
        auto& f = fenster({QStringLiteral("ben")});
        f.txtProfil->setText(QStringLiteral("\\\\SRV\\Profile\\%Klasse%"));
        f.cmdStart->click();
        AdsBackendSetzen(nullptr);
        QCOMPARE(zeilen().value(0).value(3),
                 QStringLiteral("Fehler! Ordner \\\\SRV\\Profile\\7a wird nicht verwendet (Suche im "
                                "Verzeichnis fehlgeschlagen)"));
        QCOMPARE(profil(QStringLiteral("ben")), QStringLiteral("\\\\SRV\\Alt\\ben"));
        QVERIFY(!s->da(QStringLiteral("D:\\Profile\\7a.V2")));
    }

    void anlegenScheitert()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.txtProfil->setText(QStringLiteral("\\\\SRV\\Fehlt\\%username%"));
        f.cmdStart->click();
        const QStringList m = s->d.meldungen.texte();
        QCOMPARE(m.size(), 2);
        QVERIFY(m[1].startsWith(QStringLiteral("Abbruch der Sammeländerung")));
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Angehalten);
        QCOMPARE(profil(QStringLiteral("anna")), QString());
    }

    void optionen()
    {
        auto& f = fenster();
        f.chkV4->setChecked(false);
        s->d.meldungen.antworten = {MB::AntwortYes};
        f.optEintragloeschen->setEnabled(true);
        f.optEintragloeschen->click();
        QVERIFY(f.txtProfil->text().isEmpty() && !f.chkV2->isChecked() && !f.chkDatenuebernahme->isChecked());
        QVERIFY(!f.optFull_User->isEnabled() && !f.chkUser->isEnabled());
        f.optGemeinsamesProfil->setEnabled(true);
        f.optGemeinsamesProfil->click();
        QCOMPARE(f.txtProfil->text(), QStringLiteral("\\\\SRV\\Profile\\"));
        s->d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes};
        f.optProfil_anlegen->click();
        QVERIFY(f.chkV2->isChecked() && f.chkV4->isChecked() && f.chkZugriffsrechte_setzen->isChecked());
        QVERIFY(f.chkDatenuebernahme->isChecked() && f.optFull_User->isEnabled());
        // A stale cancel flag asks before the first user.
        uebergeben({QStringLiteral("anna")});
        f.Form_Activate();
        Modul.SammelAbbruch = true;
        s->d.meldungen.gezeigt.clear();
        s->d.meldungen.antworten = {MB::AntwortYes};
        f.cmdStart->click();
        QCOMPARE(s->d.meldungen.texte(), QStringList{QStringLiteral("Sammeländerung wirklich abbrechen?")});
        QCOMPARE(profil(QStringLiteral("anna")), QString());
    }
};

QTEST_MAIN(TstSammelPfadProfile)
#include "tst_sammel_pfadprofile.moc"
