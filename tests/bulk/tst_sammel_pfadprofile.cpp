// The bulk change of profile paths (one folder per user) against the embedded
// domain and file server SRV: the design defaults, class placeholders, the
// moves all or nothing per user, a shared old profile, refused and failed
// folders, the option handlers and the stale cancel flag.
#include "hlp_bulkschule.h"

#include "bulk/bulk.h"
#include "bulk/frmSammel_PfadProfile.h"
#include "core/debuglog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace bulkschule;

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
        QCOMPARE(zeilen().value(0), (QStringList{"anna", "\\\\SRV\\Profile\\anna", "", "erfolgreich"}));
        QVERIFY(!Modul.OhneProfil);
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

    // A shared old profile is not carried away by the first user.
    void gemeinsamesAltprofil()
    {
        s->datei(QStringLiteral("D:\\Alt\\klasse7.V2\\ntuser.dat"), 20);
        s->freigabe(QStringLiteral("Alt"), QStringLiteral("D:\\Alt"));
        profilSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Alt\\klasse7"));
        profilSetzen(QStringLiteral("ben"), QStringLiteral("\\\\SRV\\Alt\\klasse7"));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        QVERIFY(s->da(QStringLiteral("D:\\Alt\\klasse7.V2\\ntuser.dat")));
        QVERIFY(zeilen().value(0).value(2).contains(QStringLiteral("gemeinsames Profil")));
        QCOMPARE(profil(QStringLiteral("ben")), QStringLiteral("\\\\SRV\\Profile\\ben"));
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
