// A new administrator's first school year as one path on the embedded domain,
// each step driven through its windows and checked in what it wrote: the
// first start with the setup wizard, one teacher in the single-user window,
// thirty pupils imported from a text file with logins "Vorname.Nachname",
// profiles with every version folder, logon hours limited for one class in a
// bulk change, the yearly comparison through its wizard with a next-year
// file, its undo, the comparison again, the promotion wizard with the classes
// assigned by hand in its planning window, and that promotion's undo. The
// pupils' clients have made ".V3" folders no box names, and both runs leave
// the ".V4" box unticked: every version folder a pupil has moves with the
// profile all the same. Each undo brings back the state taken before its run
// (accounts with their attributes, groups, folders with owner and rights,
// shares with rights).
// The steps run in order on one domain; a failed step skips the rest.
#include "hlp_ersterstart.h"

#include "app/Anmeldezeitenraster.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "bulk/bulk.h"
#include "bulk/frmSammel_Anmeldezeiten.h"
#include "core/anmeldezeiten.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/import.h"
#include "import/importlauf.h"
#include "platform/adsi/adskennwort.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/frmVersetzungAssistent01.h"
#include "schoolyear/frmVersetzungAssistent02.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "support/eigenebuchfuehrung.h"
#include "support/importbediener.h"
#include "users/frmUser.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include "../bulk/hlp_bulk.h"
#include "../schoolyear/hlp_abgleich.h"
#include "../schoolyear/hlp_schuljahrabnahme.h"
#include "../schoolyear/hlp_versetzungsschule.h"
#include "../users/frmuser_anlegen.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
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

// The profile versions the import is set to.
const QStringList kProfilversionen = {QStringLiteral(".V2"), QStringLiteral(".V4"), QStringLiteral(".V5"),
                                      QStringLiteral(".V6")};
// Every version folder a client makes beside a profile.
const QStringList kAlleVersionen = {QStringLiteral(".V2"), QStringLiteral(".V3"), QStringLiteral(".V4"),
                                    QStringLiteral(".V5"), QStringLiteral(".V6")};

// A pupil's profile path and the version folders beside it.
struct Profilstand {
    QString pfad;
    QStringList versionen;
};

// Attributes the directory keeps for itself (change stamps) and the note an
// undo appends to a description: not part of the state a run changes.
bool fluechtig(const QString& attribut)
{
    static const QSet<QString> namen = {"whenchanged", "usnchanged",           "modifytimestamp",
                                        "whencreated", "usncreated",           "createtimestamp",
                                        "objectguid",  "dscorepropagationdata"};
    return namen.contains(attribut.toLower());
}

// The whole state of directory and file server: every object below the
// domain with every attribute it holds; every folder and file of drive D
// with owner, protection and own rights; every share with its path and rights.
QStringList schnappschuss(EingebetteteDomaene& fs)
{
    QStringList t;
    std::function<void(AdsObjekt&)> objekt = [&](AdsObjekt& o) {
        if (EigeneBuchfuehrung(o.DistinguishedName()))
            return;
        o.GetInfo();
        QStringList werte;
        for (const QString& a : o.Eigenschaften()) {
            if (fluechtig(a))
                continue;
            QStringList w;
            for (const QVariant& v : o.GetEx(a))
                w << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                          : v.toString());
            w.sort(Qt::CaseInsensitive);
            QString z = w.join(u'|');
            if (a.compare(QStringLiteral("description"), Qt::CaseInsensitive) == 0)
                z = abnahme::ohneRueckNotiz(z);
            werte << a.toLower() + u'=' + z;
        }
        werte.sort();
        t << o.DistinguishedName() + u' ' + werte.join(u' ');
        if (o.IstContainer())
            for (AdsObjekt& k : o.Kinder())
                objekt(k);
    };
    AdsObjekt wurzel = AdsBinden(LdapPfad(D));
    objekt(wurzel);

    const auto rechte = [](const QList<RechteEintrag>& l) {
        QStringList r;
        for (const RechteEintrag& e : l)
            r << e.name + u'=' + QString::number(int(e.recht)) +
                     (e.vererbbar ? QStringLiteral("+") : QString());
        r.sort(Qt::CaseInsensitive);
        return r.join(u',');
    };
    const QString server = QStringLiteral("DC01");
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& d : fs.auflisten(o, server)) {
            const QString p = o + u'\\' + d.name;
            const Sicherheit s = fs.rechteLesen(p, server);
            t << p + (d.ordner ? QString() : u' ' + QString::number(d.groesse)) +
                     QStringLiteral(" besitzer=") + s.besitzerName +
                     (s.geschuetzt ? QStringLiteral(" geschützt") : QString()) + QStringLiteral(" rechte=") +
                     rechte(s.eigene());
            if (d.ordner)
                ordner(p);
        }
    };
    for (const QString& wurzelordner : {QStringLiteral("D:\\Homes"), QStringLiteral("D:\\Profile")})
        ordner(wurzelordner);
    for (const Freigabe& f : fs.freigaben(server))
        t << QStringLiteral("Freigabe ") + f.name + u'=' + f.pfad + QStringLiteral(" rechte=") +
                 rechte(fs.freigaberechte(server, f.name));
    t.sort();
    return t;
}

} // namespace

class TestErstesSchuljahr : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> d;
    bool m_weiter = true;
    QStringList m_neue;                         // the new pupils of the comparison
    bool m_wieder = false;                      // the comparison's second run
    QStringList m_vorAbgleich, m_vorVersetzung; // snapshots before the runs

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
        // Profiles with every version folder.
        e.chkCreateProfile->setChecked(true);
        e.chkGemeinsamesProfil->setChecked(false);
        e.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        for (QCheckBox* c : {e.chkXP, e.chkV2, e.chkV4, e.chkV5, e.chkV6})
            c->setChecked(true);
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
            const QString profil = u.Profile();
            QVERIFY2(profil.startsWith(QStringLiteral("\\\\DC01\\Profile\\")), qPrintable(profil));
            for (const QString& v : kProfilversionen)
                QVERIFY2(d->fs->ordnerExistiert(profil + v), qPrintable(profil + v));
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
    // unticked in step 2, profiles with every version moved: every pupil one
    // class up with each profile version, two new pupils in 5a with
    // passwords in the password log, no pupil made of the header.
    void jahresabgleich()
    {
        // The clients of the pupils made ".V3" folders (no box names them).
        for (const QString& dn : konten(schuelerOu())) {
            const QString v3 = AdsBinden(LdapPfad(dn)).Profile() + QStringLiteral(".V3");
            QVERIFY(d->fs->ordnerErstellen(v3).ok());
            QVERIFY(d->fs->dateiSchreiben(v3 + QStringLiteral("\\ntuser.dat"), "V3").ok());
        }
        m_vorAbgleich = schnappschuss(*d->fs);
        abgleichen();
    }

    // The undo takes the new pupils away and puts the others back in their
    // classes: the state from before the comparison.
    void abgleichRueckgaengig()
    {
        rueckgaengigMachen();
        const QStringList nachher = schnappschuss(*d->fs);
        QVERIFY2(nachher == m_vorAbgleich,
                 qPrintable(abnahme::unterschied(m_vorAbgleich, nachher, "Abgleich")));
    }

    // The comparison again on the restored school, then its state is the
    // promotion's start.
    void abgleichWieder()
    {
        m_neue.clear();
        m_wieder = true;
        abgleichen();
    }

    // The promotion wizard, "Manuelle Klassenzuweisung": the pupils' root as
    // source and a new year's root as target; in the planning window each
    // class one year higher made with its button and every pupil of a class
    // taken over into it; the settings step with homes and profiles of every
    // version; the info and details windows lead to the run. Every pupil
    // ends up in the class one higher with home and each profile version.
    void versetzung()
    {
        const QString ziel = QStringLiteral("OU=Schuljahr 2027,") + D;
        QVERIFY(AdsBinden(LdapPfad(D))
                    .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schuljahr 2027"))
                    .SetInfo());
        SchoolyearFensterEintragen();
        Form<frmMain>().hide();
        auto& a1 = Form<frmVersetzungAssistent01>();
        a1.zeigen();
        a1.cmdWeiter->click();
        auto& a2 = Form<frmVersetzungAssistent02>();
        QVERIFY(a2.isVisible());
        a2.optManuell->click();
        a2.cmdWeiter->click();
        auto* f = qobject_cast<frmVersetzungSchritt01*>(
            FensterRegister::finden(QStringLiteral("frmVersetzungSchritt01")));
        QVERIFY(f && f->isVisible());
        f->txtOUAlt->setText(LdapPfad(schuelerOu()));
        f->txtOUNeu->setText(LdapPfad(ziel));
        f->cmdNeu->click();
        // The state before the promotion: the class OUs the planning window
        // makes for it go again with its undo.
        m_vorVersetzung = schnappschuss(*d->fs);
        // The classes with pupils (the import's emptied class OUs stay listed with 0).
        QStringList klassen;
        for (const QString& e : schule::eintraege(f->lstKlasseAlt))
            if (!e.endsWith(QStringLiteral(" (0)")))
                klassen << e.mid(3).section(QStringLiteral(" ("), 0, 0);
        const int schueler = int(konten(schuelerOu()).size());
        for (const QString& k : std::as_const(klassen)) {
            const QString neu = abnahme::folgeklasse(k);
            const QStringList da = schule::eintraege(f->lstKlasseNeu);
            if (std::none_of(da.begin(), da.end(), [&](const QString& e) {
                    return e.startsWith(QStringLiteral("OU=") + neu + " (");
                })) {
                schule::eingaben({neu, QStringLiteral("Klasse angelegt am 20.07.2026")});
                f->cmdKlasseNeu->click();
            }
            schule::klasseWaehlen(f->lstKlasseAlt, k);
            schule::klasseWaehlen(f->lstKlasseNeu, neu);
            f->cmdUebernehmenAlle->click();
        }
        int verplant = 0;
        for (const PlanEintrag& e : PlanEintraegeAlle())
            verplant += e.Status == PlanVerplant ? 1 : 0;
        QCOMPARE(verplant, schueler);
        const QHash<QString, Profilstand> profileVorher = profilstaende(konten(schuelerOu()));
        f->cmdWeiter->click();

        auto& s = Form<frmVersetzungSchritt02>();
        QVERIFY(s.isVisible());
        // The version boxes are proposed as the import ticked them.
        for (QCheckBox* c : {s.chkXP, s.chkV2, s.chkV4, s.chkV5, s.chkV6})
            QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
        s.chkCreateHome->setChecked(true);
        s.txtHome->setText(QStringLiteral("\\\\DC01\\Homes\\"));
        s.chkHomesStrukturieren->setChecked(true);
        s.chkCreateProfile->setChecked(true);
        s.txtProfil->setText(QStringLiteral("\\\\DC01\\Profile\\"));
        s.chkGemeinsamesProfil->setChecked(false);
        for (QCheckBox* c : {s.chkXP, s.chkV2, s.chkV5, s.chkV6})
            c->setChecked(true);
        s.chkV4->setChecked(false);
        s.optDatenAlle->setChecked(true);
        s.optDatenProfilJa->setChecked(true);
        s.optRechteBeibehalten->setChecked(true);
        s.chkDeaktivieren->setChecked(true);
        s.chkGruppeKlasse->setChecked(true);
        s.chkKlassenverzeichnis->setChecked(false);

        d->meldungen.gezeigt.clear();
        // No box before the start question (an empty new root counts 0
        // users); then the start question and the run's notices.
        d->meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        s.cmdWeiter->click();
        auto* info =
            qobject_cast<frmVersetzung_Info*>(FensterRegister::finden(QStringLiteral("frmVersetzung_Info")));
        QVERIFY2(info && info->isVisible(), qPrintable(d->meldungen.texte().join(u'\n')));
        info->cmdBack->click();
        auto* details = qobject_cast<frmVersetzung_Details*>(
            FensterRegister::finden(QStringLiteral("frmVersetzung_Details")));
        QVERIFY2(details && details->isVisible(), qPrintable(d->meldungen.texte().join(u'\n')));
        details->cmdWeiter->click();
        QCoreApplication::processEvents();

        const QHash<QString, QString> k = konten(ziel);
        QVERIFY2(k.size() == schueler,
                 qPrintable(QString::number(k.size()) + u'\n' + d->meldungen.texte().join(u'\n')));
        QStringList profile;
        for (auto it = k.begin(); it != k.end(); ++it) {
            AdsObjekt u = AdsBinden(LdapPfad(it.value()));
            const QString klasse = AdsDnErstesRdn(AdsDnEltern(it.value())).mid(3);
            QCOMPARE(it.key() + u'=' + u.Get(QStringLiteral("department")).toString(),
                     it.key() + u'=' + klasse);
            QVERIFY2(d->fs->ordnerExistiert(u.HomeDirectory()), qPrintable(u.HomeDirectory()));
            const QString profil = u.Profile();
            QVERIFY2(profil.contains(u'\\' + klasse + u'\\'), qPrintable(profil));
        }
        const QStringList fehler = nichtMitgezogen(profileVorher, k);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 8).join(u' ')));
    }

    // The promotion's undo: the state from before its run.
    void versetzungRueckgaengig()
    {
        FensterRegister::alleEntladen();
        d->meldungen.gezeigt.clear();
        d->meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList nachher = schnappschuss(*d->fs);
        QVERIFY2(nachher == m_vorVersetzung,
                 qPrintable(abnahme::unterschied(m_vorVersetzung, nachher, "Versetzung")));
    }

private:
    // Each pupil's profile path and the version folders beside it.
    QHash<QString, Profilstand> profilstaende(const QHash<QString, QString>& k) const
    {
        QHash<QString, Profilstand> s;
        for (auto it = k.begin(); it != k.end(); ++it) {
            Profilstand p{AdsBinden(LdapPfad(it.value())).Profile(), {}};
            for (const QString& v : kAlleVersionen)
                if (d->fs->ordnerExistiert(p.pfad + v))
                    p.versionen << v;
            s.insert(it.key(), p);
        }
        return s;
    }

    // After a run: every version folder a pupil had is beside its new
    // profile, and none is left at a profile's old place.
    QStringList nichtMitgezogen(const QHash<QString, Profilstand>& vorher,
                                const QHash<QString, QString>& k) const
    {
        QStringList fehler;
        for (auto it = vorher.begin(); it != vorher.end(); ++it) {
            const QString neu = AdsBinden(LdapPfad(k.value(it.key()))).Profile();
            for (const QString& v : it->versionen) {
                if (!d->fs->ordnerExistiert(neu + v))
                    fehler << neu + v + QStringLiteral(" fehlt");
                if (neu.compare(it->pfad, Qt::CaseInsensitive) != 0 && d->fs->ordnerExistiert(it->pfad + v))
                    fehler << it->pfad + v + QStringLiteral(" blieb");
            }
        }
        return fehler;
    }

    // The comparison through its windows with the next-year file.
    void abgleichen()
    {
        abgleich::fensterEintragen();
        // The program's own steps (an earlier undo's clean-up emptied them).
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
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
        // The header line is found, whatever the box said before.
        s2->chkFeldnamen->setChecked(false);
        s2->cmdEinlesen->click();
        QVERIFY(s2->chkFeldnamen->isChecked());
        QCOMPARE(s2->ListView1Daten->rowCount(), 32);
        s2->txtNachname->setText(QStringLiteral("1"));
        s2->txtVorname->setText(QStringLiteral("2"));
        s2->txtKlasse->setText(QStringLiteral("3"));
        s2->txtGeboren->setText(QStringLiteral("4"));
        d->meldungen.gezeigt.clear();
        s2->cmdWeiter->click();
        QVERIFY2(d->meldungen.gezeigt.isEmpty(), qPrintable(d->meldungen.texte().join(u'\n')));
        QCOMPARE(Modul.UserAuswahlAnzahl, 32);

        const QString ou = LdapPfad(schuelerOu());
        const QHash<QString, Profilstand> profileVorher = profilstaende(konten(schuelerOu()));
        abgleich::schritt03(ou, ou, true).cmdWeiter->click();
        auto& s4 =
            abnahme::schritt04(QStringLiteral("\\\\DC01\\Homes\\"), QStringLiteral("\\\\DC01\\Profile\\"));
        for (QCheckBox* c : {s4.chkV2, s4.chkV5, s4.chkV6})
            c->setChecked(true);
        s4.chkV4->setChecked(false);
        s4.cmdWeiter->click();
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
        QVERIFY2(k.size() == 32,
                 qPrintable(QString::number(k.size()) + u'\n' + d->meldungen.texte().join(u'\n')));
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
        // Each moved pupil's profile versions, ticked or not, are in the new class's folder.
        for (const Schueler& s : dreissigSchueler()) {
            const QString profil = AdsBinden(LdapPfad(k.value(login(s)))).Profile();
            QVERIFY2(profil.contains(u'\\' + hoch.value(s.klasse) + u'\\'), qPrintable(profil));
            QCOMPARE(profileVorher.value(login(s)).versionen, kAlleVersionen);
        }
        const QStringList fehler = nichtMitgezogen(profileVorher, k);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 8).join(u' ')));
    }

    void rueckgaengigMachen()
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
