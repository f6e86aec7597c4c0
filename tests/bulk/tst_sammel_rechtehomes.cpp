// The bulk change of home-folder rights against the embedded domain and file
// server SRV: the default grants read back, the group limit, a missing home
// made, a user without home ending the run, a common share's folder refused,
// refused grants as error rows, cancel.
#include "hlp_bulkschule.h"

#include "bulk/bulk.h"
#include "bulk/frmSammel_RechteHomes.h"
#include "bulk/rechtehomeslauf.h"
#include "core/debuglog.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace bulkschule;

class TstSammelRechteHomes : public QObject {
    Q_OBJECT

    std::unique_ptr<Schule> s;
    QString k5a;

    frmSammel_RechteHomes& fenster(const QStringList& logins)
    {
        auto& f = Form<frmSammel_RechteHomes>();
        uebergeben(logins);
        f.Form_Activate();
        return f;
    }
    // A user of 5a with a hidden home share on D:\Homes\<login> (the folder made when asked).
    void schueler(const QString& login, bool ordner = true)
    {
        s->user(k5a, login);
        const QString pfad = QStringLiteral("D:\\Homes\\") + login;
        s->freigabe(login + u'$', pfad);
        if (!ordner)
            QVERIFY(s->d.fs->ordnerLoeschen(pfad, SRV).ok());
        s->homeSetzen(login, QStringLiteral("\\\\SRV\\") + login + u'$');
    }

private slots:
    void init()
    {
        s = std::make_unique<Schule>();
        BulkFensterEintragen();
        k5a = s->ou(s->schueler, QStringLiteral("5a"));
        schueler(QStringLiteral("anna"));
        schueler(QStringLiteral("ben"));
    }
    void cleanup() { s.reset(); }

    void standard()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        QCOMPARE(f.windowTitle(), QStringLiteral("Zugriffsrechte ändern"));
        QCOMPARE(f.lstZugriffGruppen->count(), 1);
        f.cmdStart->click();
        QCOMPARE(s->d.meldungen.texte(),
                 QStringList{QStringLiteral("Fertig!\r\n2 User erfolgreich geändert")});
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0], (QStringList{"anna", "\\\\SRV\\Homes\\anna", "\\\\SRV\\anna$", "",
                                    "Rechte erfolgreich gesetzt!"}));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\anna"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("anna"))), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("Administrator"))),
                 std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-18")), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(QStringLiteral("S-1-5-32-544")), std::optional<Recht>(Recht::Vollzugriff));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("ben"))), std::nullopt);
        const QStringList log = DebuglogTexte();
        QVERIFY(log.contains(
            QStringLiteral(
                "OK -> Sammeländerung - Verzeichnisrechte setzen auf: \\\\SRV\\Homes\\anna - für: ") +
            Modul.Domaene + QStringLiteral("\\Administratoren")));
        QVERIFY(!Modul.UserAuswahlNeu);
        // The table: anna, the Administrator and the line Administratoren\Full.
        QCOMPARE(Modul.ACLEintraegeAnzahl, 3);
    }

    // The status line names the number of table entries.
    void infoZeile()
    {
        struct Mitschrift : SammelordnerAnzeige {
            QStringList texte;
            void info(const QString& t) override { texte << t; }
        } m;
        HomeRechtetabelle t;
        t.gruppen = {QStringLiteral("Administratoren\\Full")};
        QCOMPARE(RechteHomesSetzen({QStringLiteral("anna")}, t, m).erfolg, 1);
        QVERIFY2(m.texte.contains(QStringLiteral("Setze 3 x Rechte auf...\\\\SRV\\Homes\\anna auf ")),
                 qPrintable(m.texte.join(u'|')));
    }

    void neunGruppen()
    {
        auto& f = fenster({QStringLiteral("anna")});
        f.chkAdmin->setChecked(false);
        f.lstZugriffGruppen->clear();
        for (int i = 1; i <= 9; ++i) {
            ObjektAnlegen(s->dn, QStringLiteral("group"), QStringLiteral("CN=G%1").arg(i),
                          QStringLiteral("G%1").arg(i));
            f.lstZugriffGruppen->addItem(QStringLiteral("G%1\\write").arg(i));
        }
        f.cmdStart->click();
        QCOMPARE(DebuglogTexte().filter(QStringLiteral("Zu viele ACL-Einträge")).size(), 2);
        QCOMPARE(Modul.ACLEintraegeAnzahl, 8);
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\anna"), SRV);
        // "write" reads as "Write".
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("G7"))), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("G8"))), std::nullopt);
    }

    void fehlenderOrdner()
    {
        schueler(QStringLiteral("cem"), false);
        auto& f = fenster({QStringLiteral("cem")});
        f.cmdStart->click();
        QVERIFY(s->da(QStringLiteral("D:\\Homes\\cem")));
        QCOMPARE(zeilen().value(0).value(4), QStringLiteral("Rechte erfolgreich gesetzt!"));
    }

    // A user without home ends the run with the two messages; the users after it are untouched.
    void ohneHome()
    {
        s->user(k5a, QStringLiteral("dora"));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("dora"), QStringLiteral("ben")});
        f.cmdStart->click();
        const QStringList m = s->d.meldungen.texte();
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0], QStringLiteral("Physikalischer lokaler Pfad!"));
        QVERIFY(m[2].startsWith(QStringLiteral("Abbruch der Sammeländerung")));
        QCOMPARE(zeilen().size(), 1);
        QCOMPARE(f.letztesErgebnis().ende, HomepfadErgebnis::Ende::Angehalten);
    }

    // A home that is a common share's folder would give the user a right on every home below.
    void gemeinsameFreigabe()
    {
        s->homeSetzen(QStringLiteral("anna"), QStringLiteral("\\\\SRV\\Homes"));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QVERIFY2(z[0][4].startsWith(QStringLiteral("Fehler! Ordner")), qPrintable(z[0][4]));
        QCOMPARE(z[1][4], QStringLiteral("Rechte erfolgreich gesetzt!"));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("anna"))), std::nullopt);
        QVERIFY(s->d.meldungen.texte().value(0).startsWith(QStringLiteral("1 Fehler aufgetreten!")));
    }

    // Two users whose homes name one folder: its rights are reset for the
    // first; the second gets an error row and no right on it.
    void gemeinsamerOrdner()
    {
        ORDNER_DA(s->d.fs->ordnerErstellen(QStringLiteral("D:\\Homes\\gemeinsam"), SRV));
        for (const char* n : {"anna", "ben"})
            s->homeSetzen(QLatin1String(n), QStringLiteral("\\\\SRV\\Homes\\gemeinsam"));
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        f.cmdStart->click();
        const QList<QStringList> z = zeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0][4], QStringLiteral("Rechte erfolgreich gesetzt!"));
        QVERIFY2(z[1][4].startsWith(QStringLiteral("Fehler! Ordner")), qPrintable(z[1][4]));
        QVERIFY2(z[1][4].endsWith(QStringLiteral("(Ordner von anna)")), qPrintable(z[1][4]));
        const Sicherheit r = s->d.fs->rechteLesen(QStringLiteral("D:\\Homes\\gemeinsam"), SRV);
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("anna"))), std::optional<Recht>(Recht::Aendern));
        QCOMPARE(r.rechtVon(s->sid(QStringLiteral("ben"))), std::nullopt);
    }

    // A group unknown to the domain: its grant is refused, the row says so.
    void abgelehnteRechte()
    {
        auto& f = fenster({QStringLiteral("anna")});
        f.lstZugriffGruppen->addItem(QStringLiteral("Gibtsnicht\\Read"));
        f.cmdStart->click();
        QCOMPARE(zeilen().value(0).value(4), QStringLiteral("Fehler! Trustee (User/Gruppe) nicht gefunden!"));
        QCOMPARE(f.letztesErgebnis().fehler, 1);
    }

    void abbrechen()
    {
        auto& f = fenster({QStringLiteral("anna"), QStringLiteral("ben")});
        s->d.meldungen.antworten = {MB::AntwortNo, MB::AntwortOK};
        connect(
            Form<frmProtokoll>().ListView1->model(), &QAbstractItemModel::rowsInserted, this,
            [] { Modul.SammelAbbruch = true; }, Qt::SingleShotConnection);
        f.cmdStart->click();
        // No goes on with ben.
        QCOMPARE(s->d.meldungen.texte().value(0), QStringLiteral("Sammeländerung wirklich abbrechen?"));
        QCOMPARE(zeilen().size(), 2);
    }
};

QTEST_MAIN(TstSammelRechteHomes)
#include "tst_sammel_rechtehomes.moc"
