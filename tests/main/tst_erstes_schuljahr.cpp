// A new administrator's first school year as one path on the embedded domain,
// each step driven through its windows and checked in what it wrote: the
// first start with the setup wizard, one teacher in the single-user window,
// thirty pupils imported from a text file with logins "Vorname.Nachname",
// logon hours limited for one class in a bulk change, the yearly comparison
// through its wizard with a next-year file, and its undo.
// The steps run in order on one domain; a failed step skips the rest.
#include "hlp_ersterstart.h"

#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/adsi/adskennwort.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "app/Anmeldezeitenraster.h"
#include "core/anmeldezeiten.h"
#include "support/importbediener.h"
#include "users/frmUser.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include "../bulk/hlp_bulk.h"
#include "../schoolyear/hlp_abgleich.h"
#include "../users/frmuser_anlegen.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QStandardItemModel>

#include <memory>

namespace {

const QString kPasswortlog = QStringLiteral("Logs/Passwort/Passwoerter.txt");

// Answers as an administrator would: no summary, no stored settings, no log
// viewer; yes to everything else.
class Bediener : public MeldungsSkript {
public:
    int zeigen(const QString& text, int stil, const QString& titel) override
    {
        MeldungsSkript::zeigen(text, stil, titel);
        for (const char* nein : {"Zusammenfassung", "Wollen Sie", "Alle aktuellen Importeinstellungen"})
            if (text.startsWith(QLatin1String(nein)))
                return MB::AntwortNo;
        return MB::AntwortYes;
    }
};

// The thirty pupils of the first import: three classes of ten.
struct Schueler {
    QString nachname, vorname, klasse, geboren;
};
QList<Schueler> dreissigSchueler()
{
    static const char* const nachnamen[] = {"Albers", "Brandt", "Conrad", "Dietz", "Ebert",
                                            "Fuchs",  "Graf",   "Haas",   "Imhof", "Jung"};
    static const char* const vornamen[] = {"Anna", "Ben", "Carla"};
    static const char* const klassen[] = {"5a", "5b", "6a"};
    QList<Schueler> l;
    for (int k = 0; k < 3; ++k)
        for (int n = 0; n < 10; ++n)
            l << Schueler{QString::fromUtf8(nachnamen[n]), QString::fromUtf8(vornamen[k]),
                          QString::fromUtf8(klassen[k]),
                          QStringLiteral("%1.03.2014").arg(n + 1, 2, 10, QChar(u'0'))};
    return l;
}

QString login(const Schueler& s)
{
    return s.vorname + u'.' + s.nachname;
}

} // namespace

class TestErstesSchuljahr : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> d;
    bool m_weiter = true;
    QStringList m_neue; // the new pupils of the comparison

    static QString lehrerOu() { return QStringLiteral("OU=Lehrer,OU=Benutzer,") + D; }
    static QString schuelerOu() { return QStringLiteral("OU=Schüler,OU=Benutzer,") + D; }

    // The accounts below a container: login -> DN.
    static QHash<QString, QString> konten(const QString& dn)
    {
        QHash<QString, QString> k;
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("<") + LdapPfad(dn) +
                      QStringLiteral(">;(objectClass=user);sAMAccountName,distinguishedName;subtree"));
        for (const AdsDatensatz& z : e.datensaetze)
            k.insert(z.text(QStringLiteral("sAMAccountName")), z.text(QStringLiteral("distinguishedName")));
        return k;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("23.01.0006"));
        d = std::make_unique<TestDomaene>();
        // The embedded domain's password hashes at test cost.
        AdsKennwortKostenSetzen({1, 8192});
    }

    void init()
    {
        if (!m_weiter)
            QSKIP("an earlier step failed");
    }

    void cleanup() { m_weiter = m_weiter && !QTest::currentTestFailed(); }

    void cleanupTestCase()
    {
        AdsKennwortKostenSetzen(AdsKennwortStandardkosten());
        FensterRegister::alleEntladen();
        ImportFensterWerteSetzen(nullptr);
        WartezeigerSetzen(false);
        NetzverbindungsTestSetzen({});
        DatenbankSchliessen();
        LdapEinstellungsdateiSetzen(d->ordner.datei(QStringLiteral("Kavrilon.ini")));
        d.reset();
    }

    // "Neu-Installation" with the default configuration, the wizard's steps,
    // the settings saved, the main window open.
    void ersterStart()
    {
        ErsterStartBisZumHauptfenster(*d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(AdsBinden(LdapPfad(lehrerOu())).gueltig());
        QVERIFY(AdsBinden(LdapPfad(schuelerOu())).gueltig());
        QVERIFY(d->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes")));
        QVERIFY(d->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Profile")));
        QCOMPARE(Modul.PfadHomes, QStringLiteral("\\\\DC01\\Homes\\"));
    }

    // One teacher in the single-user window: the display name follows the
    // names typed, the base home path is completed with the login.
    void lehrerAnlegen()
    {
        UsersFensterEintragen();
        frmUser& f = Form<frmUser>();
        f.txtContainer->setText(LdapPfad(lehrerOu()));
        f.txtKlasse->setText(QStringLiteral("Lehrer"));
        QTest::keyClicks(f.txtNachname, QStringLiteral("Lehmann"));
        QTest::keyClicks(f.txtVorname, QStringLiteral("Lena"));
        const QString anzeige = f.txtDisplayname->text();
        QVERIFY2(anzeige.contains(QStringLiteral("Lehmann")) && anzeige.contains(QStringLiteral("Lena")),
                 qPrintable(anzeige));
        f.txtLoginname->setText(QStringLiteral("lena.lehmann"));
        f.txtPasswort->setText(QStringLiteral("Sommer2026!"));
        f.txtGeboren->setText(QStringLiteral("12.05.1985"));
        f.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        f.optNoShare->setChecked(true);
        f.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        f.chkDiskquota->setChecked(false);
        d->meldungen.gezeigt.clear();
        AnlegenKlicken(f);
        QVERIFY2(d->meldungen.texte().contains(QStringLiteral("Fertig!\r\n1 User erfolgreich angelegt")),
                 qPrintable(d->meldungen.texte().join(u'\n') + u'\n' +
                            Form<frmProtokoll>().zeilenWerte().value(0).join(u'|')));

        AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=lena.lehmann,") + lehrerOu()));
        QVERIFY2(u.gueltig(), qPrintable(konten(D).keys().join(u',')));
        QCOMPARE(u.Get(QStringLiteral("displayName")).toString(), anzeige);
        QCOMPARE(u.Get(QStringLiteral("homeDirectory")).toString(),
                 QStringLiteral("\\\\DC01\\Homes\\lena.lehmann"));
        QVERIFY(d->fs->ordnerExistiert(QStringLiteral("\\\\DC01\\Homes\\lena.lehmann")));
        QCOMPARE(u.Get(QStringLiteral("profilePath")).toString(),
                 QStringLiteral("\\\\DC01\\Profile\\lena.lehmann"));
        QVERIFY(QString::fromLatin1(d->ordner.lesen(kPasswortlog))
                    .contains(QStringLiteral(";lena.lehmann;Sommer2026!;")));
        f.cmdBack->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Thirty pupils from a text file through the import windows, logins
    // "Vorname.Nachname" chosen in the login step: each account in its
    // class, its class group and with its home folder.
    void schuelerImportieren()
    {
        QStringList zeilen{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
        for (const Schueler& s : dreissigSchueler())
            zeilen << s.nachname + u';' + s.vorname + u';' + s.klasse + u';' + s.geboren;
        const QString pfad = d->ordner.datei(QStringLiteral("Import/schueler.csv"));
        QDir().mkpath(QFileInfo(pfad).path());
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(AnsiKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        datei.close();

        Bediener bediener;
        ImportFensterEintragen();
        frmImport& e = Form<frmImport>();
        e.txtContainer->setText(LdapPfad(schuelerOu()));
        e.txtLogfile->setText(QStringLiteral("Import.log"));
        e.chkCreateHome->setChecked(true);
        e.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        e.chkCreateProfile->setChecked(false);
        e.chkDiskquota->setChecked(false);

        Modul.Konfiguration[3] = QStringLiteral("1");
        Modul.Importdatei = pfad;
        FensterZeigen(QStringLiteral("frmImportUserText"));
        QCOMPARE(Modul.ImportDaten.size(), 30);
        KlassenexportZuordnen();

        FensterZeigen(QStringLiteral("frmUserimportLoginnamen"));
        auto* l = qobject_cast<frmUserimportLoginnamen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportLoginnamen")));
        QVERIFY(l);
        QVERIFY(l->opt[1]->text().startsWith(QStringLiteral("Vorname.Nachname")));
        l->opt[1]->click();
        l->cmdWeiter->click();
        auto* k = qobject_cast<frmUserimportKlassen*>(
            FensterRegister::finden(QStringLiteral("frmUserimportKlassen")));
        QVERIFY(k);
        QVERIFY(k->chkGruppeKlasse->isChecked());
        k->chkOrganisationseinheit->setChecked(true);
        k->cmdFertig->click();
        QCoreApplication::processEvents();

        const Importlauf* lauf = LetzterImportlauf();
        QVERIFY2(lauf, qPrintable(bediener.texte().join(u'\n')));
        QCOMPARE(lauf->AngelegtAnzahl, 30);
        QCOMPARE(lauf->FehlerGesamt, 0);
        const QHash<QString, QString> k30 = konten(schuelerOu());
        QCOMPARE(k30.size(), 30);
        const QString log = QString::fromLatin1(d->ordner.lesen(kPasswortlog));
        for (const Schueler& s : dreissigSchueler()) {
            const QString n = login(s);
            QVERIFY2(k30.contains(n), qPrintable(n + u' ' + k30.keys().join(u',')));
            AdsObjekt u = AdsBinden(LdapPfad(k30.value(n)));
            QCOMPARE(u.Get(QStringLiteral("department")).toString(), s.klasse);
            QVERIFY2(k30.value(n).contains(QStringLiteral(",OU=") + s.klasse + u','),
                     qPrintable(k30.value(n)));
            QVERIFY(d->fs->ordnerExistiert(u.Get(QStringLiteral("homeDirectory")).toString()));
            QVERIFY2(log.contains(u';' + n + u';'), qPrintable(n));
        }
    }
    // Logon hours for class 5a in the bulk window: Monday 8 to 9 only, written
    // to its ten pupils and no one else; the user editor then shows
    // "Loginzeiten beschränken" ticked.
    void loginzeitenFuerKlasse()
    {
        BulkFensterEintragen();
        QStringList klasse5a;
        for (const Schueler& s : dreissigSchueler())
            if (s.klasse == u"5a")
                klasse5a << login(s);
        auto& f = bulktest::oeffnen<frmSammel_Anmeldezeiten>(klasse5a);
        Anmeldezeitenraster& r = *f.raster;
        r.LoginzeitenBeschraenken(true);
        r.AlleSetzen(false);
        r.cmdZeit_MouseUp(AnmeldezeitenKnopfInZelle(1, 8));
        d->meldungen.gezeigt.clear();
        d->meldungen.antworten = {MB::AntwortYes, MB::AntwortNo};
        f.cmdStart->click();
        QCOMPARE(f.letzterLauf().anzahl, 10);
        QCOMPARE(f.letzterLauf().fehler, 0);
        QByteArray montagAcht(21, '\0');
        montagAcht[3] = char(0x80);
        const QHash<QString, QString> k = konten(schuelerOu());
        for (const Schueler& s : dreissigSchueler())
            QCOMPARE(bulktest::wert(k.value(login(s)), QStringLiteral("logonHours")).toByteArray(),
                     s.klasse == u"5a" ? montagAcht : QByteArray());
        FensterRegister::alleEntladen();

        Form<frmMain>().txtContainer->setText(LdapPfad(k.value(QStringLiteral("Anna.Albers"))));
        auto* e = qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
        QVERIFY(e);
        QVERIFY(e->chkLoginzeiten->isChecked());
        QVERIFY(e->raster->Zelle(1, 8)->erlaubt());
        QVERIFY(!e->raster->Zelle(1, 9)->erlaubt());
        FensterRegister::alleEntladen();
    }

    // The next year's file through the comparison wizard, its header row
    // unticked in step 2: every pupil one class up, two new pupils in 5a with
    // passwords in the password log, no pupil made of the header.
    void jahresabgleich()
    {
        abgleich::fensterEintragen();
        QStringList zeilen{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
        const QHash<QString, QString> hoch = {{"5a", "6a"}, {"5b", "6b"}, {"6a", "7a"}};
        for (const Schueler& s : dreissigSchueler())
            zeilen << s.nachname + u';' + s.vorname + u';' + hoch.value(s.klasse) + u';' + s.geboren;
        zeilen << QStringLiteral("Neumann;Nora;5a;02.02.2016") << QStringLiteral("Kraus;Kim;5a;03.03.2016");
        d->ordner.schreiben(QStringLiteral("Import/abgleich.csv"),
                            AnsiKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

        auto& s1 = Form<frmAbgleichSchritt01>();
        s1.txtAbgleichsdatei->setText(d->ordner.datei(QStringLiteral("Import/abgleich.csv")));
        s1.cmdWeiter->click();
        auto* s2 = qobject_cast<frmAbgleichSchritt02*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt02")));
        QVERIFY(s2);
        s2->chkFeldnamen->setChecked(false);
        s2->cmdEinlesen->click();
        s2->ListView1Daten->item(0, 0)->setCheckState(Qt::Unchecked);
        s2->txtNachname->setText(QStringLiteral("1"));
        s2->txtVorname->setText(QStringLiteral("2"));
        s2->txtKlasse->setText(QStringLiteral("3"));
        s2->txtGeboren->setText(QStringLiteral("4"));
        d->meldungen.gezeigt.clear();
        s2->cmdWeiter->click();
        QVERIFY2(d->meldungen.gezeigt.isEmpty(), qPrintable(d->meldungen.texte().join(u'\n')));
        QCOMPARE(Modul.UserAuswahlAnzahl, 32);

        const QString ou = LdapPfad(schuelerOu());
        abgleich::schritt03(ou, ou, true).cmdWeiter->click();
        abgleich::schritt04Homes(QStringLiteral("\\\\DC01\\Homes\\")).cmdWeiter->click();
        abgleich::schritt05(QStringLiteral("Herbst2026!")).cmdWeiter->click();
        // The planner window shows what it planned; its button leads to the preview.
        auto* info =
            qobject_cast<frmAbgleich_Info*>(FensterRegister::finden(QStringLiteral("frmAbgleich_Info")));
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->lblInfoAbgleichsdatei->text(), QStringLiteral("32 User in Abgleichsdatei gefunden"));
        info->cmdBack->click();
        auto* s6 = qobject_cast<frmAbgleichSchritt06*>(
            FensterRegister::finden(QStringLiteral("frmAbgleichSchritt06")));
        QVERIFY2(s6 && s6->isVisible(), qPrintable(d->meldungen.texte().join(u'\n')));
        d->meldungen.gezeigt.clear();
        s6->cmdWeiter->click();

        const QHash<QString, QString> k = konten(schuelerOu());
        QCOMPARE(k.size(), 32);
        for (const Schueler& s : dreissigSchueler()) {
            QVERIFY2(k.value(login(s)).contains(QStringLiteral(",OU=") + hoch.value(s.klasse) + u','),
                     qPrintable(k.value(login(s))));
            QCOMPARE(bulktest::text(k.value(login(s)), QStringLiteral("department")), hoch.value(s.klasse));
        }
        for (auto it = k.begin(); it != k.end(); ++it) {
            const QString sn = bulktest::text(it.value(), QStringLiteral("sn"));
            QVERIFY2(sn != u"Nachname", qPrintable(it.key()));
            if (sn == u"Neumann" || sn == u"Kraus")
                m_neue << it.key();
        }
        QCOMPARE(m_neue.size(), 2);
        const QString log = QString::fromLatin1(d->ordner.lesen(kPasswortlog));
        for (const QString& n : m_neue)
            QVERIFY2(log.contains(u';' + n + QStringLiteral(";Herbst2026!;")), qPrintable(log));
    }

    // The undo takes the new pupils away and puts the others back in their classes.
    void abgleichRueckgaengig()
    {
        d->meldungen.gezeigt.clear();
        AbgleichRueckgaengig();
        const QHash<QString, QString> k = konten(schuelerOu());
        for (const QString& n : m_neue)
            QVERIFY2(!k.contains(n), qPrintable(n));
        QCOMPARE(k.size(), 30);
        for (const Schueler& s : dreissigSchueler())
            QCOMPARE(bulktest::text(k.value(login(s)), QStringLiteral("department")), s.klasse);
        abgleich::aufraeumen();
    }
};

QTEST_MAIN(TestErstesSchuljahr)
#include "tst_erstes_schuljahr.moc"
