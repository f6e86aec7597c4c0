// The school year of a realistic school on the embedded domain, seen from an
// administrator's workstation (the file server DC01 is not this computer):
// the pupils of a generated school with homes behind their own hidden share
// and profiles; the comparison with a next-year file holding leavers,
// repeaters, new pupils, namesakes of one birth date in parallel classes, a
// name that lost letters, an apostrophe and dates with slashes; the plan's
// counts against the file; the run and its undo back to an independent
// snapshot of directory and file server; the comparison again; then the
// promotion of the compared school and its undo back to the snapshot (the
// larger school's comparison undo, the comparison again and the promotion in
// entries of their own).
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

#include "core/ansi.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/klassenous.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/eingebettet.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichsdatei.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/eigenebuchfuehrung.h"
#include "support/gelingt.h"
#include "support/schulgenerator.h"

#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace abnahme;
using namespace lauf;

namespace {

QString werte(AdsObjekt& o, const QString& name)
{
    QStringList w;
    for (const QVariant& v : o.GetEx(name))
        w << v.toString();
    w.sort(Qt::CaseInsensitive);
    return w.join(u'|');
}

// The whole state of directory and file server, read on its own: every
// object below the domain with its class; accounts with names, birth date,
// state flag, description, department, home, drive and profile,
// memberships; groups with their members; every folder and file below the
// school's folder with its owner, protection and own rights, a file with its
// content; every share with its path, description, limit and rights.
// The note an undo appends to a description (" <rückversetzt: ...>") is
// left out: it is the undo's record of what it did.
QStringList schnappschuss(EingebetteteDomaene& fs)
{
    QStringList t;
    std::function<void(AdsObjekt&)> objekt = [&](AdsObjekt& o) {
        if (EigeneBuchfuehrung(o.DistinguishedName()))
            return;
        QString z = o.DistinguishedName() + u' ' + o.Class();
        if (o.Class().compare(QStringLiteral("user"), Qt::CaseInsensitive) == 0) {
            const QString beschreibung = ohneRueckNotiz(o.Get(QStringLiteral("description")).toString());
            z += u' ' + werte(o, QStringLiteral("sAMAccountName")) + u' ' + werte(o, QStringLiteral("sn")) +
                 u',' + werte(o, QStringLiteral("givenName")) + u' ' +
                 werte(o, QStringLiteral("employeeID")) + QStringLiteral(" aus=") +
                 QString::number(o.Get(QStringLiteral("userAccountControl")).toInt() & 2) +
                 QStringLiteral(" beschr=") + beschreibung + QStringLiteral(" abt=") +
                 werte(o, QStringLiteral("department")) + QStringLiteral(" home=") + o.HomeDirectory() +
                 QStringLiteral(" lw=") + werte(o, QStringLiteral("homeDrive")) +
                 QStringLiteral(" profil=") + o.Profile() + QStringLiteral(" in=") +
                 werte(o, QStringLiteral("memberOf"));
        } else if (o.Class().compare(QStringLiteral("group"), Qt::CaseInsensitive) == 0) {
            z += QStringLiteral(" mitglieder=") + werte(o, QStringLiteral("member"));
        }
        t << z;
        if (o.IstContainer())
            for (AdsObjekt& k : o.Kinder())
                objekt(k);
    };
    AdsObjekt wurzel = AdsBinden(LdapPfad(domaene()));
    objekt(wurzel);

    const auto rechte = [](const QList<RechteEintrag>& l) {
        QStringList r;
        for (const RechteEintrag& e : l)
            r << e.name + u'=' + QString::number(int(e.recht)) +
                     (e.vererbbar ? QStringLiteral("+") : QString());
        r.sort(Qt::CaseInsensitive);
        return r.join(u',');
    };
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& d : fs.auflisten(o, kServer)) {
            const QString p = o + u'\\' + d.name;
            const Sicherheit s = fs.rechteLesen(p, kServer);
            // A file's content too: two profile versions' files of one size
            // swapped would not show by their sizes.
            QByteArray inhalt;
            if (!d.ordner && !fs.dateiLesen(p, &inhalt, kServer).ok())
                inhalt = "<nicht lesbar>";
            t << p + (d.ordner ? QString() : u' ' + QString::number(d.groesse) + u'=' + QString::fromLatin1(inhalt)) +
                     QStringLiteral(" besitzer=") + s.besitzerName +
                     (s.geschuetzt ? QStringLiteral(" geschützt") : QString()) + QStringLiteral(" rechte=") +
                     rechte(s.eigene());
            if (d.ordner)
                ordner(p);
        }
    };
    ordner(QStringLiteral("D:\\Schule"));
    for (const Freigabe& f : fs.freigaben(kServer))
        t << QStringLiteral("Freigabe ") + f.name + u'=' + f.pfad + QStringLiteral(" beschr=") + f.beschreibung +
                 QStringLiteral(" max=") + QString::number(f.maxBenutzer) + QStringLiteral(" rechte=") +
                 rechte(fs.freigaberechte(kServer, f.name));
    t.sort();
    return t;
}

// Copies the folder `von` with everything below it, folders' and files'
// permissions kept, to `nach`.
bool ordnerKopieren(const QString& von, const QString& nach)
{
    if (!QDir().mkpath(nach) || !QFile::setPermissions(nach, QFileInfo(von).permissions()))
        return false;
    const QFileInfoList eintraege =
        QDir(von).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : eintraege) {
        const QString ziel = nach + u'/' + e.fileName();
        if (e.isSymLink() || !(e.isDir() ? ordnerKopieren(e.filePath(), ziel) : QFile::copy(e.filePath(), ziel)))
            return false;
    }
    return true;
}

} // namespace

class TstSchuljahrAbnahme : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDomaene> m_d;
    QString m_alt, m_neu;
    // The school's layout: its homes below Homes (or Homes\Schueler), the
    // school years' roots (or the domain itself holding the class OUs).
    bool m_domaene = false;
    QString m_homesUnter;
    // Class exchange folders in both runs (below Tausch; 6b's with a
    // teacher's file and 7a's there before, with the teachers' read right).
    bool m_tausch = false;
    const QString m_tauschPfad = QStringLiteral("\\\\DC01\\Schule\\Tausch");
    QString homes() const { return vers::Homes + m_homesUnter; }
    int m_konten = 0;
    Erwartung m_soll;
    // The state a run or its undo left, for the next step in an entry of
    // its own: below KAV_ABNAHME_ZUSTAND, else (every row in one process)
    // here; with the snapshot before the comparison.
    QTemporaryDir m_zustand;
    QStringList m_vorher;

    // The profile versions of a pupil: .V2, .V5 and .V6; every fourth pupil
    // has all from .V2 to .V6 (.V3 has no box in the windows).
    QSet<QString> m_alleVersionen;
    QStringList versionen(const QString& login) const
    {
        if (m_alleVersionen.contains(login))
            return {QStringLiteral(".V2"), QStringLiteral(".V3"), QStringLiteral(".V4"), QStringLiteral(".V5"),
                    QStringLiteral(".V6")};
        return {QStringLiteral(".V2"), QStringLiteral(".V5"), QStringLiteral(".V6")};
    }

    // The exchange base with the folders of 6b (which only the comparison
    // makes a class's) and 7a as a teacher left them.
    void tauschAnlegen()
    {
        for (const QString& o : {QStringLiteral("D:\\Schule\\Tausch"), QStringLiteral("D:\\Schule\\Tausch\\6b"),
                                 QStringLiteral("D:\\Schule\\Tausch\\7a")})
            ORDNER_DA(m_d->fs->ordnerErstellen(o, kServer));
        GELINGT(m_d->fs->dateiSchreiben(QStringLiteral("D:\\Schule\\Tausch\\6b\\plan.txt"), "Plan", kServer));
        gruppeAnlegen(QStringLiteral("CN=Users,") + domaene(), QStringLiteral("Lehrer"));
        RechteAuftrag lesen;
        lesen.aktion = RechteAktion::Setzen;
        lesen.trustee = QStringLiteral("Lehrer");
        lesen.recht = Recht::Lesen;
        lesen.vererbbar = true;
        for (const QString& o : {QStringLiteral("D:\\Schule\\Tausch\\6b"), QStringLiteral("D:\\Schule\\Tausch\\7a")})
            GELINGT(m_d->fs->rechteSetzen(o, lesen, kServer));
    }

    // The school as an import left it: class OUs below "Schuljahr 2025", a
    // class group each, accounts with birth date and description, homes
    // behind "<login>$" and profiles with their .V2 folder.
    void schuleAnlegen(const Schulexport& schule)
    {
        const QString dn = domaene();
        m_alt = m_domaene ? dn : ouAnlegen(dn, QStringLiteral("Schuljahr 2025"));
        m_neu = m_domaene ? dn : ouAnlegen(dn, QStringLiteral("Schuljahr 2026"));
        const QString users = QStringLiteral("CN=Users,") + dn;
        const QString homesPlatte = QStringLiteral("D:\\Schule\\Homes\\") + m_homesUnter;
        if (!m_homesUnter.isEmpty())
            ORDNER_DA(m_d->fs->ordnerErstellen(homesPlatte.chopped(1), kServer));
        QHash<QString, QString> ous;
        const auto konto = [&](const QString& n, const QString& v, const QString& g, const QString& k,
                               const QString& login) {
            if (!ous.contains(k)) {
                ous.insert(k, ouAnlegen(m_alt, k));
                gruppeAnlegen(users, QStringLiteral("Klasse") + k);
                for (const QString& o : {homesPlatte + k, QStringLiteral("D:\\Schule\\Profile\\") + k})
                    ORDNER_DA(m_d->fs->ordnerErstellen(o, kServer));
            }
            kontoAnlegen(ous.value(k), login,
                         {{QStringLiteral("sn"), n},
                          {QStringLiteral("givenName"), v},
                          {QStringLiteral("employeeID"), g},
                          {QStringLiteral("description"), k},
                          {QStringLiteral("department"), k}},
                         false);
            const QString pfad = LdapPfad(QStringLiteral("CN=") + login + u',' + ous.value(k));
            GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=Klasse") + k + u',' + users)).Add(pfad));
            const QString home = homesPlatte + k + u'\\' + login;
            const QString profil = QStringLiteral("D:\\Schule\\Profile\\") + k + u'\\' + login;
            if (m_konten % 4 == 0)
                m_alleVersionen.insert(login);
            for (const QString& o : {home, profil})
                ORDNER_DA(m_d->fs->ordnerErstellen(o, kServer));
            GELINGT(
                m_d->fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), login.toLatin1(), kServer));
            for (const QString& v : versionen(login))
                ORDNER_DA(m_d->fs->ordnerErstellen(profil + v, kServer));
            for (const QString& v : versionen(login))
                GELINGT(m_d->fs->dateiSchreiben(profil + v + QStringLiteral("\\ntuser.dat"), v.toLatin1(),
                                                kServer));
            GELINGT(m_d->fs->freigabeAnlegen(kServer, Freigabe{login + u'$', home, {}, -1, 0}));
            AdsObjekt u = AdsBinden(pfad);
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + login + u'$');
            u.setProfile(vers::Profile + k + u'\\' + login);
            QVERIFY(u.SetInfo());
            ++m_konten;
        };

        // A school's generic account "schueler" and a class room's "5a", each
        // with its own home: named like a folder and a class, never theirs.
        if (!m_homesUnter.isEmpty())
            for (const QString& login : {QStringLiteral("schueler"), QStringLiteral("5a")}) {
                const QString home = QStringLiteral("D:\\Schule\\Konten\\") + login;
                ORDNER_DA(m_d->fs->ordnerErstellen(QStringLiteral("D:\\Schule\\Konten"), kServer));
                ORDNER_DA(m_d->fs->ordnerErstellen(home, kServer));
                GELINGT(
                    m_d->fs->dateiSchreiben(home + QStringLiteral("\\notiz.txt"), login.toLatin1(), kServer));
                GELINGT(m_d->fs->freigabeAnlegen(kServer, Freigabe{login + u'$', home, {}, -1, 0}));
                kontoAnlegen(users, login, {{QStringLiteral("description"), QStringLiteral("Raum und Gast")}},
                             false);
                AdsObjekt u = AdsBinden(LdapPfad(QStringLiteral("CN=") + login + u',' + users));
                u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + login + u'$');
                QVERIFY(u.SetInfo());
            }

        QStringList datei{QStringLiteral("Nachname;Vorname;Klasse;Geburtsdatum")};
        for (int i = 0; i < schule.schueler.size(); ++i) {
            const SchulSchueler& p = schule.schueler.at(i);
            if (i == schule.dublette || i == schule.ohneKlasse || i == schule.langerName)
                continue;
            const QString login = QStringLiteral("s%1").arg(i);
            konto(p.nachname, p.vorname, p.geboren, p.klasse, login);
            naechstesJahrZeile(m_soll, datei, i, p, login);
        }
        // Namesakes of one birth date in the parallel classes 5a and 5b, the
        // file's rows crosswise.
        konto(QStringLiteral("Zimmermann"), QStringLiteral("Paul"), QStringLiteral("25.10.2015"),
              QStringLiteral("5a"), QStringLiteral("zimmermann.paul"));
        konto(QStringLiteral("Zimmermann"), QStringLiteral("Paul"), QStringLiteral("25.10.2015"),
              QStringLiteral("5b"), QStringLiteral("zimmermann.paul1"));
        datei << QStringLiteral("Zimmermann;Paul;6b;25.10.2015")
              << QStringLiteral("Zimmermann;Paul;6a;25.10.2015");
        m_soll.klasseNeu.insert(QStringLiteral("zimmermann.paul"), QStringLiteral("6a"));
        m_soll.klasseNeu.insert(QStringLiteral("zimmermann.paul1"), QStringLiteral("6b"));
        // New pupils: an apostrophe, a name the file cannot hold, plain ones.
        m_soll.neue = {QStringLiteral("D'Angelo;Ida;5a;02.03.2016"),
                       QStringLiteral("Şahin;Ela;5b;04/05/2016"), QStringLiteral("Neuhaus;Tom;5c;06.07.2016"),
                       QStringLiteral("Neuhaus;Lea;5d;08.09.2016")};
        m_soll.neueUnbestaetigt = 1;
        datei << m_soll.neue;
        // The file as the school's program exports it: Windows-1252.
        m_d->ordner.schreiben(QStringLiteral("Import/naechstes_jahr.csv"),
                              AnsiKodieren(datei.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // Steps 1 to 5 as the comparison's window leaves them, and the plan.
    AbgleichPlan planen()
    {
        const QString pfad = m_d->ordner.datei(QStringLiteral("Import/naechstes_jahr.csv"));
        AbgleichLeseoptionen o;
        o.trennzeichen = QStringLiteral(";");
        o.feldnamen = true;
        const AbgleichLesung lesung = AbgleichdateiLesen(pfad, o, 4);
        [&] { QCOMPARE(lesung.fehler, QStringList()); }();
        AbgleichTabelleSchreiben(lesung.datensaetze, {1, 2, 3, 4});

        AbgleichPlanEinstellungen e;
        e.ouAlt = LdapPfad(m_alt);
        e.ouNeu = LdapPfad(m_neu);
        e.home = homes();
        e.profil = vers::Profile;
        e.schema = 2;
        e.regeln.umlaute = e.regeln.leerzeichen = e.regeln.sonderzeichen = e.regeln.zwanzigZeichen = true;
        const AbgleichQuelle quelle = AbgleichQuelleLesen(LdapPfad(m_alt));
        [&] { QVERIFY2(quelle.ok, qPrintable(quelle.fehler)); }();
        [&] { QCOMPARE(int(quelle.schueler.size()), m_konten); }();
        AbgleichPlan plan = AbgleichPlanen(quelle.schueler, AbgleichDateiLesen(), e);

        Modul.PlanEintraege = plan.eintraege;
        Modul.PlanAnzahl = qint16(plan.eintraege.size());
        AbgleichGeplanteOUs() = plan.klassenOUsNeu;
        Modul.PasswoerterVerschluesseln = false;

        auto& s3 = abgleich::schritt03(LdapPfad(m_alt), LdapPfad(m_neu), true);
        s3.optKlasse->setChecked(true);
        s3.chkDeaktivieren->setChecked(true);
        auto& s4 = schritt04(homes(), vers::Profile);
        s4.chkKlassenverzeichnis->setChecked(m_tausch);
        s4.txtOrdnerKlassenverzeichnis->setText(m_tausch ? m_tauschPfad : QString());
        s4.optNormal->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        return plan;
    }

    // What the run left: confirmed pupils in their new class, the others
    // where they were, confirmed new pupils made with home and share.
    void laufPruefen(const AbgleichPlan& plan)
    {
        int neu = 0;
        for (const PlanEintrag& p : plan.eintraege) {
            const QString pfad = UserADsPath(p.Loginname);
            if (IstNeueintritt(p)) {
                const bool da = pfad.startsWith(QStringLiteral("LDAP://"));
                QCOMPARE(p.Loginname + (da ? QStringLiteral(" da") : QStringLiteral(" fehlt")),
                         p.Loginname +
                             (AbgleichBestaetigt(p) ? QStringLiteral(" da") : QStringLiteral(" fehlt")));
                neu += da ? 1 : 0;
                continue;
            }
            const QString ou = AdsDnErstesRdn(AdsPfadZerlegen(AdsBinden(pfad).Parent()).dn).mid(3);
            const QString soll = AbgleichBestaetigt(p) ? p.KlasseNeu : p.KlasseAlt;
            QCOMPARE(p.Loginname + u'=' + ou, p.Loginname + u'=' + soll);
            // Every profile version went with the pupil.
            for (const QString& v : versionen(p.Loginname)) {
                const QString datei =
                    vers::Profile + soll + u'\\' + p.Loginname + v + QStringLiteral("\\ntuser.dat");
                QVERIFY2(m_d->fs->dateiExistiert(datei), qPrintable(datei));
            }
            // A repeater's home stays behind its own share.
            if (m_soll.bleiben.contains(p.Loginname))
                QCOMPARE(AdsBinden(pfad).HomeDirectory(), QStringLiteral("\\\\DC01\\") + p.Loginname + u'$');
        }
        QCOMPARE(neu, int(m_soll.neue.size()) - m_soll.neueUnbestaetigt);
        QVERIFY(m_d->meldungen.texte().contains(QString::number(neu) +
                                                QStringLiteral(" User werden neu angelegt!")));
    }

    // The promotion plan of the compared school: every pupil below the
    // new year's root into the class one higher below "Schuljahr 2027"
    // (made before, as the planning window makes it); AUS stays AUS.
    int versetzungPlanen()
    {
        const QString ziel = m_domaene ? m_neu : ouAnlegen(domaene(), QStringLiteral("Schuljahr 2027"));
        // The run's roots, as the planning window holds them.
        frmVersetzungSchritt01& wurzeln = Form<frmVersetzungSchritt01>();
        wurzeln.txtOUAlt->setText(LdapPfad(m_neu));
        wurzeln.txtOUNeu->setText(LdapPfad(ziel));
        QHash<QString, QString> ziele;
        QList<PlanEintrag> plan;
        AdsObjekt quelle = AdsBinden(LdapPfad(m_neu));
        for (AdsObjekt& k : KlassenOUsUnter(quelle)) {
            const QString klasse = AdsDnErstesRdn(k.DistinguishedName()).mid(3);
            const QString neu = folgeklasse(klasse);
            // Below the domain the next class's OU may be there already.
            const QString da = QStringLiteral("OU=") + AdsDnEscapen(neu) + u',' + ziel;
            if (!ziele.contains(neu))
                ziele.insert(neu, AdsBinden(LdapPfad(da)).gueltig() ? da : ouAnlegen(ziel, neu));
            AdsFehlerLoeschen();
            for (AdsObjekt& u : k.Kinder({QStringLiteral("user")})) {
                PlanEintrag e;
                e.Loginname = u.Get(QStringLiteral("sAMAccountName")).toString();
                e.Nachname = u.Get(QStringLiteral("sn")).toString();
                e.Vorname = u.Get(QStringLiteral("givenName")).toString();
                e.KlasseAlt = klasse;
                e.KlasseNeu = neu;
                e.ADsPath = u.ADsPath();
                e.OUAlt = k.ADsPath();
                e.OUNeu = LdapPfad(ziele.value(neu));
                e.Status = PlanVerplant;
                plan << e;
            }
        }
        PlanEintraegeSetzen(plan);
        Modul.NichtVerplantAnzahl = 0;
        Modul.Domaene = QStringLiteral("SCHULE");
        frmVersetzungSchritt02& f = homesUndProfile();
        f.txtHome->setText(homes());
        // Every profile version moves with the pupil.
        for (QCheckBox* c : {f.chkV2, f.chkV4, f.chkV5, f.chkV6})
            c->setChecked(true);
        f.chkDeaktivieren->setChecked(true);
        f.chkGruppeKlasse->setChecked(true);
        f.optKlasse->setChecked(true);
        f.chkKlassenverzeichnis->setChecked(m_tausch);
        f.txtOrdnerKlassenverzeichnis->setText(m_tausch ? m_tauschPfad : QString());
        f.optNormal->setChecked(true);
        return int(plan.size());
    }

    // The state of the chain `kette` ("abgleich", "versetzung").
    QString zustandsordner(const QString& kette) const
    {
        const QString ordner = qEnvironmentVariable("KAV_ABNAHME_ZUSTAND");
        return (ordner.isEmpty() ? m_zustand.path() : ordner) + QStringLiteral("/schuljahr_abnahme_") + kette;
    }

    // The state after the comparison or its undo kept for the next entry:
    // the program folder with the embedded domain and its file servers
    // (their files closed first, as at the program's end), what the school's
    // set-up expects of the comparison and the snapshot before it.
    void zustandSichern(const QString& kette)
    {
        const QString ordner = zustandsordner(kette);
        QVERIFY(QDir(ordner).removeRecursively());
        QVERIFY(QDir().mkpath(ordner));
        QFile f(ordner + QStringLiteral("/erwartung"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QDataStream s(&f);
        s << m_alt << m_neu << m_konten << m_alleVersionen << m_soll.klasseNeu << m_soll.wartet << m_soll.austritte
          << m_soll.bleiben << m_soll.neue << m_soll.neueUnbestaetigt << m_vorher;
        f.close();
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
        m_d->fs = nullptr;
        QVERIFY(ordnerKopieren(m_d->ordner.pfad(), ordner + QStringLiteral("/programm")));
    }

    // The state zustandSichern kept, as the program finds it at its next
    // start: the test's program folder replaced by it, the platform set up
    // anew below it.
    void zustandLaden(const QString& kette)
    {
        const QString ordner = zustandsordner(kette);
        QFile f(ordner + QStringLiteral("/erwartung"));
        QVERIFY2(f.open(QIODevice::ReadOnly), "kein Stand des Eintrags davor");
        QDataStream s(&f);
        s >> m_alt >> m_neu >> m_konten >> m_alleVersionen >> m_soll.klasseNeu >> m_soll.wartet >>
            m_soll.austritte >> m_soll.bleiben >> m_soll.neue >> m_soll.neueUnbestaetigt >> m_vorher;
        QCOMPARE(s.status(), QDataStream::Ok);
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
        m_d->fs = nullptr;
        const QString programm = m_d->ordner.pfad();
        QVERIFY(QDir(programm).removeRecursively());
        QVERIFY(ordnerKopieren(ordner + QStringLiteral("/programm"), programm));
        QVERIFY(PlattformEinrichten());
        m_d->fs = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv());
        QVERIFY(m_d->fs);
        m_d->fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        QVERIFY(QDir(ordner).removeRecursively());
    }

    // The comparison's undo gives back the snapshot before the comparison.
    void zurueck()
    {
        m_d->meldungen.gezeigt.clear();
        rueckgaengig(m_d->meldungen);
        const QStringList nachher = schnappschuss(*m_d->fs);
        QVERIFY2(nachher == m_vorher, qPrintable(unterschied(m_vorher, nachher)));
    }

    // The promotion of the compared school and its undo back to the snapshot
    // before the promotion.
    void versetzenUndZurueck()
    {
        const int geplant = versetzungPlanen();
        QVERIFY2(geplant > 0, qPrintable(QString::number(geplant)));
        const QStringList vorVersetzung = schnappschuss(*m_d->fs);
        m_d->meldungen.gezeigt.clear();
        m_d->meldungen.antworten = {MB::AntwortYes, 1, 1, MB::AntwortNo};
        VersetzungAusfuehren();
        int versetzt = 0;
        for (const PlanEintrag& e : PlanEintraegeAlle())
            versetzt += AdsBinden(UserADsPath(e.Loginname)).Parent() == e.OUNeu ? 1 : 0;
        QCOMPARE(versetzt, geplant);
        m_d->meldungen.gezeigt.clear();
        m_d->meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        VersetzungRueckgaengig();
        const QStringList nachVersetzung = schnappschuss(*m_d->fs);
        QVERIFY2(nachVersetzung == vorVersetzung, qPrintable(unterschied(vorVersetzung, nachVersetzung)));
    }

    // The comparison planned from the directory as it is, made and checked.
    void abgleichen()
    {
        m_d->meldungen.gezeigt.clear();
        const AbgleichPlan plan = planen();
        planPruefen(plan, m_soll, m_konten);
        QVERIFY(!QTest::currentTestFailed());
        laufen(m_d->meldungen);
        QVERIFY(!QTest::currentTestFailed());
        laufPruefen(plan);
    }

private slots:
    void initTestCase() { abgleich::laufEinrichten(); }

    void cleanup()
    {
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        FensterRegister::alleEntladen();
        VersetzungsplanUhrSetzen({});
        LogUhrSetzen({});
        VersetzungBeobachterSetzen({});
        m_d.reset();
    }

    // 300 pupils in 12 classes below the school years' roots; 120 in 6
    // classes directly below the domain, with homes at
    // Homes\Schueler\<class>\<login> beside the accounts "schueler" and "5a".
    // Each school has its own test entries (KAV_ABNAHME_NUR), run side by
    // side; the larger school's chains each step in an entry of its own from
    // the state the one before left: the comparison, its undo and the
    // comparison made again; and from a set-up of its own the comparison,
    // then the promotion and its undo.
    void schuljahr_data()
    {
        QTest::addColumn<bool>("unterDomaene");
        QTest::addColumn<QString>("homesUnter");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("klassen");
        // "<chain>:<step>", a step of a chain from the state its step before
        // left: "Schule" (the school set up), "Abgleich" (the comparison),
        // "Zurueck" (its undo), "Wieder" (the comparison again after that
        // undo), "Versetzung" (the promotion and its undo); empty: all of
        // them in one (the comparison, its undo, the comparison again, the
        // promotion and its undo).
        QTest::addColumn<QString>("teil");
        QTest::addColumn<bool>("tausch");   // class exchange folders in both runs
        const QString nur = qEnvironmentVariable("KAV_ABNAHME_NUR");
        // The rows of the larger school's chains, in their order.
        const QList<std::pair<const char*, const char*>> schritte = {
            {"jahre_schule", "abgleich:Schule"},
            {"jahre_abgleich", "abgleich:Abgleich"},
            {"jahre_zurueck", "abgleich:Zurueck"},
            {"jahre_wieder", "abgleich:Wieder"},
            {"jahre_versetzung_schule", "versetzung:Schule"},
            {"jahre_versetzung_abgleich", "versetzung:Abgleich"},
            {"jahre_versetzung", "versetzung:Versetzung"}};
        for (const auto& [zeile, teil] : schritte)
            if (nur.isEmpty() || nur == QLatin1String(zeile))
                QTest::newRow(zeile) << false << QString() << 300 << 12 << QString::fromLatin1(teil) << false;
        if (nur.isEmpty() || nur == u"domaene")
            QTest::newRow("domaene") << true << QStringLiteral("Schueler\\") << 120 << 6 << QString() << false;
        if (nur.isEmpty() || nur == u"tausch")
            QTest::newRow("tausch") << false << QString() << 60 << 4 << QString() << true;
    }
    void schuljahr()
    {
        QFETCH(bool, unterDomaene);
        QFETCH(QString, homesUnter);
        QFETCH(int, anzahl);
        QFETCH(int, klassen);
        QFETCH(QString, teil);
        QFETCH(bool, tausch);
        m_domaene = unterDomaene;
        m_homesUnter = homesUnter;
        m_tausch = tausch;
        m_konten = 0;
        m_alleVersionen.clear();
        m_soll = {};
        m_d = std::make_unique<TestDomaene>();
        vers::dateiserverAnlegen(*m_d);
        m_d->fs->lokalerRechnerSetzen(QStringLiteral("ADMIN-PC"));
        uhrSetzen();
        // The larger school's chains, each step in an entry of its own from
        // the state the step before left (the chain's name before the
        // colon): the school set up, the comparison, its undo, then the
        // comparison again, planned afresh from the restored directory; the
        // school set up, the comparison, the promotion and its undo.
        const QString kette = teil.section(u':', 0, 0);
        const QString schritt = teil.section(u':', 1);
        if (!schritt.isEmpty() && schritt != u"Schule") {
            zustandLaden(kette);
            QVERIFY(!QTest::currentTestFailed());
        } else {
            if (m_tausch)
                tauschAnlegen();
            schuleAnlegen(SchuleErzeugen(false, anzahl, klassen, 20261213));
            QVERIFY(m_konten > anzahl * 5 / 6);
            m_vorher = schnappschuss(*m_d->fs);
        }
        if (schritt == u"Wieder") {
            abgleichen();
            return;
        }
        if (schritt == u"Zurueck") {
            zurueck();
            QVERIFY(!QTest::currentTestFailed());
            zustandSichern(kette);
            return;
        }
        if (schritt == u"Versetzung") {
            versetzenUndZurueck();
            return;
        }
        if (schritt == u"Schule") {
            zustandSichern(kette);
            return;
        }

        abgleichen();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(schnappschuss(*m_d->fs) != m_vorher);
        if (schritt == u"Abgleich") {
            zustandSichern(kette);
            return;
        }

        zurueck();
        QVERIFY(!QTest::currentTestFailed());
        // The comparison again, planned afresh from the restored directory.
        abgleichen();
        QVERIFY(!QTest::currentTestFailed());

        // The promotion of the compared school and its undo.
        versetzenUndZurueck();
    }
};

QTEST_MAIN(TstSchuljahrAbnahme)
#include "tst_schuljahr_abnahme.moc"
