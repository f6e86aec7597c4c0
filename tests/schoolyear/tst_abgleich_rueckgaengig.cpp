// Undoing the last comparison on the embedded domain: reading the undo file
// (journal lines, a slot's last line, 13 and 14 fields, damage by line, a
// torn last line, unknown steps); a full run, a cancelled run and a run
// killed in a helper process, each undone back to a snapshot taken before
// the run (containers, groups, account states, folders with files, shares);
// the messages and counts; records that must be refused.
#include "hlp_abgleich.h"
#include "hlp_adsausfall.h"
#include "hlp_laufakte.h"
#include "hlp_neueschueler.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/plattform.h"
#include "directory/freigaben.h"
#include "directory/suche.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schoolyear.h"
#include "support/adslesefehler.h"
#include "support/adssuchfehler.h"
#include "support/gelingt.h"
#include "support/schlussmeldung.h"
#include "support/testteile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>

using namespace lauf;

namespace {

const QString kKopf = AbgleichlogKopf;

QByteArray datei(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += AnsiKodieren(z) + "\r\n";
    return b;
}

QString satz(const QString& login, const QString& status, int felder = 14, const QString& extra = {})
{
    QStringList f = {"LDAP://CN=" + login,
                     login,
                     "V",
                     "N",
                     "5a",
                     "6a",
                     "",
                     "",
                     "",
                     "",
                     "LDAP://OU=5a",
                     "LDAP://OU=6a",
                     status,
                     "Individuelles Profil"};
    QString z = f.mid(0, felder).join(u';');
    if (!extra.isEmpty())
        z += u';' + extra;
    return z;
}

QString ouVon(const QString& login)
{
    return AdsBinden(UserADsPath(login)).Parent();
}

namespace lauf2 {

// Steps 3, 4 and 5 as the run and the undo read them.
void einstellungen(const Laufschule& s)
{
    auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
    s3.optKlasse->setChecked(true);
    s3.chkDeaktivieren->setChecked(true);
    auto& s4 = abgleich::schritt04Homes(vers::Homes);
    s4.optDatenAlle->setChecked(true);
    s4.chkCreateProfile->setChecked(true);
    s4.txtProfil->setText(vers::Profile);
    s4.chkProfileStrukturieren->setChecked(true);
    s4.chkGemeinsamesProfil->setChecked(false);
    s4.optDatenProfilJa->setChecked(true);
    s4.chkV2->setChecked(true);
    s4.chkV4->setChecked(false);
    s4.chkV5->setChecked(false);
    s4.chkV6->setChecked(false);
    s4.chkKlassenverzeichnis->setChecked(false);
    s4.optRechteBeibehalten->setChecked(true);
    abgleich::schritt05(QStringLiteral("Sonne-2026"));
}

// Accounts, groups, states, paths, folders with files and shares.
QStringList stand(EingebetteteDomaene& fs, const QStringList& logins, const QStringList& neue)
{
    QStringList t;
    for (const QString& l : std::as_const(logins)) {
        AdsObjekt u = AdsBinden(UserADsPath(l));
        QStringList gruppen;
        for (const QVariant& g : u.GetEx(QStringLiteral("memberOf")))
            gruppen << AdsDnErstesRdn(g.toString());
        gruppen.sort(Qt::CaseInsensitive);
        t << l + u' ' + u.Parent() + u' ' +
                 QString::number(u.Get(QStringLiteral("userAccountControl")).toInt() & 2) + u' ' +
                 gruppen.join(u',') + u' ' + u.HomeDirectory() + u' ' + u.Profile();
    }
    for (const QString& n : std::as_const(neue))
        t << n + (UserADsPath(n).startsWith(QStringLiteral("LDAP://")) ? QStringLiteral(" da")
                                                                       : QStringLiteral(" weg"));
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& d : fs.auflisten(o, kServer)) {
            const QString p = o + u'\\' + d.name;
            t << p + (d.ordner ? QString() : QStringLiteral(" ") + QString::number(d.groesse));
            if (d.ordner)
                ordner(p);
        }
    };
    ordner(QStringLiteral("D:\\Schule"));
    // The class folders the run made stay, as its class OUs do.
    t.removeAll(QStringLiteral("D:\\Schule\\Homes\\6a"));
    t.removeAll(QStringLiteral("D:\\Schule\\Profile\\6a"));
    for (const Freigabe& f : fs.freigaben(kServer))
        t << QStringLiteral("Freigabe ") + f.name + u'=' + f.pfad;
    return t;
}

} // namespace lauf2

using abnahme::unterschied;

// The school of a comparison: pupils of 5a with homes behind their own
// hidden share and profiles with a .V2 folder; leavers, one back from AUS,
// one disabled by hand, two new pupils.
struct Schule : TestDomaene {
    Laufschule s;
    QStringList logins;
    QStringList neue = {QStringLiteral("n01"), QStringLiteral("n02")};

    // `weitere`: pupils beside those above (a repeater, for instance).
    explicit Schule(int anzahl = 6, const QList<Schueler>& weitere = {})
    {
        vers::dateiserverAnlegen(*this);
        QList<Schueler> p;
        for (int i = 1; i <= anzahl; ++i)
            p << Schueler{QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("5a"),
                          QStringLiteral("6a")};
        p << Schueler{QStringLiteral("l01"), QStringLiteral("5a"), QStringLiteral("AUS")};
        p << Schueler{QStringLiteral("z01"), QStringLiteral("AUS"), QStringLiteral("6a")};
        p << Schueler{QStringLiteral("d01"), QStringLiteral("5a"), QStringLiteral("6a")};
        p << weitere;
        s = anlegen(p, {QStringLiteral("z01"), QStringLiteral("d01")});
        uhrSetzen();
        for (const Schueler& x : std::as_const(p)) {
            logins << x.login;
            const QString home = QStringLiteral("D:\\Schule\\Homes\\") + x.klasseAlt + u'\\' + x.login;
            const QString profil = QStringLiteral("D:\\Schule\\Profile\\") + x.klasseAlt + u'\\' + x.login;
            for (const QString& o : {QStringLiteral("D:\\Schule\\Homes\\") + x.klasseAlt,
                                     QStringLiteral("D:\\Schule\\Profile\\") + x.klasseAlt, home, profil,
                                     profil + QStringLiteral(".V2")})
                ORDNER_DA(fs->ordnerErstellen(o, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), x.login.toLatin1(), kServer));
            GELINGT(fs->dateiSchreiben(profil + QStringLiteral(".V2\\ntuser.dat"), "p", kServer));
            GELINGT(fs->freigabeAnlegen(kServer, Freigabe{x.login + u'$', home, {}, -1, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(x.login));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + x.login + u'$');
            u.setProfile(QStringLiteral("\\\\DC01\\Schule\\Profile\\") + x.klasseAlt + u'\\' + x.login);
            u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
            GELINGT(u.SetInfo());
        }
        // The new pupils of the plan.
        for (const QString& n : std::as_const(neue))
            Modul.PlanEintraege << neue::neuerSchueler(
                n, QStringLiteral("6a"), LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))),
                vers::Homes + QStringLiteral("6a\\") + n, vers::Profile + QStringLiteral("6a\\") + n);
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        Modul.PasswoerterVerschluesseln = false;
        lauf2::einstellungen(s);
        laufstart = RueckgaengigLaufstart();
    }

    // When a run of this school would begin: after its pupils were made.
    QDateTime laufstart;

    // The run; `danach` runs after each moved pupil's step.
    void laufen(const std::function<void(int)>& danach = {})
    {
        int n = 0;
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen,
                                   [&](Abgleichlauf& l, int slot, PlanEintrag& e, Schuelerbericht& b) {
                                       AbgleichSchuelerschritt_Versetzen(l, slot, e, b);
                                       if (danach)
                                           danach(++n);
                                   });
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
    }

    // The run with every question answered, the log not shown.
    void durchlaufen(const std::function<void(int)>& danach = {})
    {
        meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
        laufen(danach);
    }

    // The undo with every question answered Yes, the log not shown.
    void rueckgaengig()
    {
        meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
    }

    // The undo of the file of the header, the run's own line (its roots and
    // a start after the school was made) and `zeile`; a journal line of 16
    // fields gets the GUID of the account it names, as the run writes it.
    // The file is registered as its run's (a record of its digest): what
    // the line rules alone make of `zeile` is what the undo shows.
    void rueckgaengigAus(const QString& zeile)
    {
        PlanEintrag lauf;
        lauf.Status = AbgleichLaufZeile;
        lauf.ADsPath = LdapPfad(s.neu);
        lauf.OUAlt = LdapPfad(s.alt);
        const QString laufzeile =
            AbgleichlogZeile(lauf, 0, 0, {{AbgleichAltStart, laufstart.toString(Qt::ISODateWithMs)}});
        QString z = zeile;
        const QString guid = RueckgaengigGuid(z.section(u';', 0, 0));
        if (z.count(u';') == 15 && !guid.isEmpty())
            z += QStringLiteral(";") + AbgleichAltwerteText({{AbgleichAltGuid, guid}});
        ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), datei({kKopf, laufzeile, z}));
        QCOMPARE(akteFuerAbgleich(), QString());
        rueckgaengig();
    }

    // The undo after a run (its messages dropped): all as in the snapshot `vorher`.
    void zurueckWie(const QStringList& vorher)
    {
        meldungen.gezeigt.clear();
        rueckgaengig();
        const QStringList nachher = stand();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // The created pupil n05 of 6a with a file in its home folder `lokal`
    // behind the share `freigabe`; its account with the home path `home`, not
    // yet saved.
    AdsObjekt n05(const QString& lokal, const QString& freigabe, const QString& home)
    {
        GELINGT(fs->dateiSchreiben(lokal + QStringLiteral("\\a.txt"), "a", kServer));
        GELINGT(fs->freigabeAnlegen(kServer, Freigabe{freigabe, lokal, {}, -1, 0}));
        userAnlegen(s.klassenNeu.value(QStringLiteral("6a")), QStringLiteral("n05"));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("n05")));
        u.setHomeDirectory(home);
        // The note of its making, as the run writes it.
        u.Put(QStringLiteral("description"),
              AbgleichNeuBeschreibung(QStringLiteral("n05"), QStringLiteral("6a"), laufstart.toLocalTime()));
        return u;
    }

    // The undo-file record of a pupil created in 6a: its 14 fields with the
    // planned home and profile.
    QStringList neuSatz(const QString& login, const QString& home = {}, const QString& profil = {}) const
    {
        const QString ou6a = s.klassenNeu.value(QStringLiteral("6a"));
        return {LdapPfad(QStringLiteral("CN=") + login + u',' + ou6a),
                login,
                "V",
                "N",
                "NEU",
                "6a",
                "",
                home,
                "",
                profil,
                "",
                LdapPfad(ou6a),
                "Neu angelegt",
                ""};
    }

    QStringList stand() const { return lauf2::stand(*fs, logins, neue); }

    // Every share of DC01 with its folder, description, user limit and share
    // rights.
    QStringList freigaben() const
    {
        QStringList t;
        for (const Freigabe& f : fs->freigaben(kServer)) {
            QStringList r;
            for (const RechteEintrag& e : fs->freigaberechte(kServer, f.name))
                r << e.name + u'=' + QString::number(int(e.recht));
            r.sort(Qt::CaseInsensitive);
            t << f.name + u'=' + f.pfad + QStringLiteral(" beschr=") + f.beschreibung +
                     QStringLiteral(" max=") + QString::number(f.maxBenutzer) + QStringLiteral(" rechte=") +
                     r.join(u',');
        }
        return t;
    }

    // The file servers seen from the computer `rechner` (DC01 itself, or a
    // workstation that reaches DC01's folders through its shares).
    void arbeitsplatz(const QString& rechner) { fs->lokalerRechnerSetzen(rechner); }
};

// What a comparison of Schule has no business with: a teacher outside the
// school years with a home folder behind its share, a group nested into the
// domain admins, a teachers' group, an empty group, and an empty OU and
// group of the new year made before the run (whose start is taken after).
struct Fremde {
    Schule& d;
    QString kollegium, archiv;

    explicit Fremde(Schule& schule) : d(schule)
    {
        kollegium = ouAnlegen(domaene(), QStringLiteral("Kollegium"));
        userAnlegen(kollegium, QStringLiteral("meier"));
        AdsObjekt lehrer = AdsBinden(UserADsPath(QStringLiteral("meier")));
        lehrer.setHomeDirectory(QStringLiteral("\\\\DC01\\meier$"));
        QTest::qVerify(lehrer.SetInfo(), "SetInfo", "", __FILE__, __LINE__);
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Lehrer"), kServer));
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Lehrer\\meier"), kServer));
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Lehrer\\meier\\noten.txt"), "Noten", kServer));
        GELINGT(d.fs->freigabeAnlegen(
            kServer, Freigabe{QStringLiteral("meier$"), QStringLiteral("D:\\Lehrer\\meier"), {}, -1, 0}));
        for (const char* g : {"IT-Admins", "Lehrer", "Leer"})
            gruppeAnlegen(d.s.users, QString::fromLatin1(g));
        GELINGT(AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"))
                    .Add(LdapPfad(QStringLiteral("CN=IT-Admins,") + d.s.users)));
        archiv = ouAnlegen(d.s.neu, QStringLiteral("Archiv"));
        userAnlegen(d.s.klassenNeu.value(QStringLiteral("6a")), QStringLiteral("paul"));
        ObjektAnlegen(d.s.klassenNeu.value(QStringLiteral("6a")), QStringLiteral("group"),
                      QStringLiteral("CN=Alt6a"), QStringLiteral("Alt6a"));
        d.laufstart = RueckgaengigLaufstart();
    }

    // Place, state, paths, text and groups of the foreign accounts; where
    // the domain admins are; which foreign objects exist; the teacher's
    // folder and the base share.
    QStringList stand() const
    {
        QStringList t;
        for (const QString& l : {QStringLiteral("Administrator"), QStringLiteral("Gast"),
                                 QStringLiteral("meier"), QStringLiteral("paul")}) {
            AdsObjekt u = AdsBinden(UserADsPath(l));
            QStringList gruppen;
            for (const QVariant& g : u.GetEx(QStringLiteral("memberOf")))
                gruppen << AdsDnErstesRdn(g.toString());
            gruppen.sort(Qt::CaseInsensitive);
            t << l + u' ' + u.Parent() + u' ' +
                     QString::number(u.Get(QStringLiteral("userAccountControl")).toInt() & 2) + u' ' +
                     u.HomeDirectory() + u' ' + u.Profile() + u' ' +
                     u.Get(QStringLiteral("description")).toString() + u' ' + gruppen.join(u',');
        }
        t << QStringLiteral("Domänen-Admins in ") +
                 AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")).Parent();
        for (const QString& g :
             {QStringLiteral("IT-Admins"), QStringLiteral("Lehrer"), QStringLiteral("Leer")}) {
            QStringList m;
            for (const QVariant& x : AdsBinden(LdapPfad(QStringLiteral("CN=") + g + u',' + d.s.users))
                                         .GetEx(QStringLiteral("member")))
                m << AdsDnErstesRdn(x.toString());
            m.sort(Qt::CaseInsensitive);
            t << g + QStringLiteral(": ") + m.join(u',');
        }
        for (const QString& o :
             {LdapPfad(QStringLiteral("CN=Leer,") + d.s.users),
              LdapPfad(QStringLiteral("CN=Alt6a,") + d.s.klassenNeu.value(QStringLiteral("6a"))),
              LdapPfad(archiv)})
            t << o + (AdsBinden(o).gueltig() ? QStringLiteral(" da") : QStringLiteral(" weg"));
        for (const DateiEintrag& e : d.fs->auflisten(QStringLiteral("D:\\Lehrer\\meier"), kServer))
            t << QStringLiteral("D:\\Lehrer\\meier\\") + e.name;
        for (const QString& f : d.freigaben())
            if (f.startsWith(QStringLiteral("Schule=")) || f.startsWith(QStringLiteral("meier$=")))
                t << f;
        return t;
    }
};

// The moved pupils of Schule(37) that sit in the new year's OU.
int logins40Versetzt(const Schule& d)
{
    int n = 0;
    for (const QString& l : d.logins)
        n += UserADsPath(l).contains(QStringLiteral("Schuljahr 2025")) ? 1 : 0;
    return n;
}

QStringList undoLog()
{
    return AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/Abgleich/Abgleich_20250801_0745.txt")));
}

// The computer a run works on: the file server DC01 itself, or a
// workstation that reaches DC01's folders through its shares.
void rechnerZeilen()
{
    QTest::addColumn<QString>("rechner");
    QTest::newRow("Dateiserver") << "DC01";
    QTest::newRow("Arbeitsplatz") << "ADMIN-PC";
}

// The image of the undo's row of `login` (3 without errors, 2 with), 0 without a row.
int bild(const QString& login)
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return 0;
}

// The run's undo file rewritten in an older format: "ohne Journal" (the 14
// columns alone) or "Journal mit Altwerten" (the journal with the account's
// old values, without the folder journal); "Journal" leaves it as it is.
bool aelteresFormat(const QString& format)
{
    if (format == u"Journal")
        return true;
    QStringList zeilen = AnsiDateiLesen(AbgleichlogPfad());
    for (int i = 1; i < zeilen.size(); ++i) {
        if (format == u"ohne Journal") {
            zeilen[i] = zeilen.at(i).section(u';', 0, 13);
            continue;
        }
        QStringList f = zeilen.at(i).split(u';');
        if (f.size() < 17)
            continue;
        AbgleichAltwerte alt = AbgleichAltwerteAusText(f.at(16));
        for (const QString& k : alt.keys())
            if (k.startsWith(QStringLiteral("ordner.")))
                alt.remove(k);
        f[16] = AbgleichAltwerteText(alt);
        zeilen[i] = f.join(u';');
    }
    return AnsiDateiSchreiben(AbgleichlogPfad(), zeilen) && akteFuerAbgleich().isEmpty();
}

bool logEnthaelt(const QString& text)
{
    for (const QString& z : undoLog())
        if (z.contains(text))
            return true;
    return false;
}

} // namespace

class TestAbgleichRueckgaengig : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { abgleich::laufEinrichten(); }
    void cleanup() { abgleich::laufAufraeumen(); }

    // ------------------------------------------------------------ reading

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("erwartet"); // login|status|ProfilArt|steps
        QTest::addColumn<int>("beschaedigt");
        QTest::addColumn<bool>("abgerissen");
        QTest::newRow("nur Kopf") << datei({kKopf}) << QStringList{} << 0 << false;
        QTest::newRow("14 Felder") << datei({kKopf, satz("a", "versetzt"), satz("b", "verplant")})
                                   << QStringList{"a|versetzt|Individuelles Profil|*",
                                                  "b|verplant|Individuelles Profil|*"}
                                   << 0 << false;
        QTest::newRow("13 Felder") << datei({kKopf, satz("a", "Neu angelegt", 13)})
                                   << QStringList{"a|Neu angelegt||*"} << 0 << false;
        QTest::newRow("12 Felder") << datei({kKopf, satz("a", "versetzt"), satz("b", "x", 12)})
                                   << QStringList{} << 3 << false;
        QTest::newRow("leere Zeile") << datei(
                                            {kKopf, satz("a", "versetzt"), QString(), satz("b", "versetzt")})
                                     << QStringList{} << 3 << false;
        QTest::newRow("letzte Zeile zählt")
            << datei({kKopf, satz("a", "verplant", 14, "1;angelegt"), satz("b", "versetzt", 14, "2;versetzt"),
                      satz("a", "Neu angelegt", 14, "1;angelegt,home,profil.v2")})
            << QStringList{"a|Neu angelegt|Individuelles Profil|angelegt,home,profil.v2",
                           "b|versetzt|Individuelles Profil|versetzt"}
            << 0 << false;
        QTest::newRow("abgerissen") << datei({kKopf, satz("a", "versetzt", 14, "1;versetzt")}) +
                                           AnsiKodieren(satz("b", "versetzt", 14, "2;versetzt,attri"))
                                    << QStringList{"a|versetzt|Individuelles Profil|versetzt"} << 0 << true;
        QTest::newRow("unbekannter Schritt")
            << datei({kKopf, satz("a", "versetzt", 14, "1;versetzt,ordner.xy")})
            << QStringList{"a|versetzt|Individuelles Profil|versetzt"} << 0 << false;
        QTest::newRow("Platz keine Zahl")
            << datei({kKopf, satz("a", "versetzt", 14, "x;versetzt")}) << QStringList{} << 2 << false;
        QTest::newRow("Anführung über Zeilen")
            << datei({kKopf, "LDAP://CN=a;a;\"V;1\";\"N\r\nzwei\";5a;6a;;;;;;;versetzt;;1;versetzt",
                      satz("b", "versetzt", 14, "2;versetzt")})
            << QStringList{"a|versetzt||versetzt", "b|versetzt|Individuelles Profil|versetzt"} << 0 << false;
        // A damaged record is named by its line of the text, the line ends
        // inside a quoted value counted.
        QTest::newRow("Schaden nach Anführung über Zeilen")
            << datei({kKopf, "LDAP://CN=a;a;\"V;1\";\"N\r\nzwei\";5a;6a;;;;;;;versetzt;;1;versetzt",
                      satz("b", "x", 12)})
            << QStringList{} << 4 << false;
        // The planner allows 20,000 records: every slot the run may write is read.
        QTest::newRow("Platz über 10000") << datei({kKopf, satz("a", "versetzt", 14, "10001;versetzt"),
                                                    satz("b", "versetzt", 14, "20000;versetzt")})
                                          << QStringList{"a|versetzt|Individuelles Profil|versetzt",
                                                         "b|versetzt|Individuelles Profil|versetzt"}
                                          << 0 << false;
        QTest::newRow("Platz über 20000")
            << datei({kKopf, satz("a", "versetzt", 14, "20001;versetzt")}) << QStringList{} << 2 << false;
        // The run's own objects (slot 0) are no records.
        QTest::newRow("Objekte") << datei({kKopf, "LDAP://OU=NEU;;;;;;;;;;;;OU angelegt;;0;",
                                           satz("a", "versetzt", 14, "1;versetzt")})
                                 << QStringList{"a|versetzt|Individuelles Profil|versetzt"} << 0 << false;
        QTest::newRow("UTF-8") << Utf8Marke() + (kKopf + "\r\n" + satz("Şule", "versetzt") + "\r\n").toUtf8()
                               << QStringList{"Şule|versetzt|Individuelles Profil|*"} << 0 << false;
    }
    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, erwartet);
        QFETCH(int, beschaedigt);
        QFETCH(bool, abgerissen);
        const AbgleichlogDaten d = AbgleichlogLesen(inhalt);
        QCOMPARE(d.beschaedigteZeile, beschaedigt);
        QCOMPARE(d.abgerissen, abgerissen);
        QStringList ist;
        for (const AbgleichlogSatz& x : d.saetze) {
            QStringList s(x.schritte.begin(), x.schritte.end());
            std::sort(s.begin(), s.end(), [](const QString& a, const QString& b) {
                const QStringList o = {"angelegt", "versetzt", "attribute", "home", "profil.v2"};
                return o.indexOf(a) < o.indexOf(b);
            });
            ist << x.eintrag.Loginname + u'|' + x.eintrag.Status + u'|' + x.eintrag.ProfilArt + u'|' +
                       (x.journal ? s.join(u',') : QStringLiteral("*"));
        }
        QCOMPARE(ist, erwartet);
        if (QByteArray(QTest::currentDataTag()) == "unbekannter Schritt")
            QCOMPARE(d.saetze.first().unbekannt, QStringList{"ordner.xy"});
        if (QByteArray(QTest::currentDataTag()) == "Anführung über Zeilen")
            QCOMPARE(d.saetze.first().eintrag.Nachname, QStringLiteral("N\r\nzwei"));
        if (QByteArray(QTest::currentDataTag()) == "Objekte") {
            QCOMPARE(d.objekte.size(), 1);
            QCOMPARE(d.objekte.first().eintrag.Status, AbgleichOUAngelegt);
        }
    }

    // A journal of more records than the promotion's plan holds is read whole.
    void grossesJournal()
    {
        QStringList zeilen{kKopf};
        for (int i = 1; i <= 10001; ++i)
            zeilen << satz(QStringLiteral("s%1").arg(i), QStringLiteral("versetzt"), 14,
                           QString::number(i) + QStringLiteral(";versetzt"));
        const AbgleichlogDaten d = AbgleichlogLesen(datei(zeilen));
        QCOMPARE(d.beschaedigteZeile, 0);
        QCOMPARE(d.saetze.size(), 10001);
        QCOMPARE(d.saetze.last().eintrag.Loginname, QStringLiteral("s10001"));
    }

    // The old values of an account survive the journal as they were.
    void altwerte()
    {
        const AbgleichAltwerte alt = {{"description", "a;b, \"c\"=d%"},
                                      {"homeDirectory", "\\\\DC01\\Schule\\Homes\\5a\\s01"},
                                      {"profilePath", ""}};
        PlanEintrag e;
        e.Loginname = QStringLiteral("s01");
        e.Status = QStringLiteral("versetzt");
        const AbgleichlogDaten d =
            AbgleichlogLesen(datei({kKopf, AbgleichlogZeile(e, 3, AbgleichAttribute, alt)}));
        QCOMPARE(d.beschaedigteZeile, 0);
        QCOMPARE(d.saetze.size(), 1);
        QCOMPARE(d.saetze.first().alt, alt);
    }

    // ------------------------------------------------------------ messages

    void keinLog()
    {
        TestDomaene d;
        d.meldungen.antworten = {MB::AntwortYes};
        AbgleichRueckgaengig();
        QCOMPARE(d.meldungen.texte(),
                 (QStringList{"Wollen Sie den zuletzt ausgeführten Abgleich wieder rückgängig machen?",
                              "Noch kein Abgleich vorhanden!"}));
    }

    void nurKopf()
    {
        TestDomaene d;
        uhrSetzen();
        vers::formsOrdner(d);
        d.ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), datei({kKopf}));
        QCOMPARE(akteFuerAbgleich(), QString());
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        const QStringList t = d.meldungen.texte();
        QCOMPARE(t.value(1), QStringLiteral("Den bereits ausgeführten Abgleich von 0 Usern wirklich wieder "
                                            "rückgängig machen?"));
        QCOMPARE(t.value(2), QStringLiteral("Gesamtzeit: 00:00:00\r\n0 User wurden rückversetzt\r\n0 neu "
                                            "angelegte User wurden wieder gelöscht\r\n0 User wurden "
                                            "übergangen, da gleiche Klasse"));
        QCOMPARE(VersetzungsErgebnisfenster().ListView1->topLevelItemCount(), 0);
        QVERIFY(logEnthaelt(QStringLiteral("Abgleich wird rückgängig gemacht!")));
    }

    // A damaged file names its line and changes nothing.
    void beschaedigt()
    {
        TestDomaene d;
        d.ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"),
                           datei({kKopf, satz("a", "bearbeitet"), QString()}));
        QCOMPARE(akteFuerAbgleich(), QString());
        d.meldungen.antworten = {MB::AntwortYes};
        AbgleichRueckgaengig();
        QCOMPARE(d.meldungen.texte().size(), 2);
        QCOMPARE(d.meldungen.texte().at(1), QStringLiteral("Das Abgleichlog ist beschädigt (Zeile 3: leere "
                                                           "Zeile)!\r\nEs wurde nichts rückgängig gemacht."));
    }

    // "Administrator" in any case: the two messages, no row; bearbeitet and
    // verplant counted or passed over.
    void administratorUndBearbeitet()
    {
        TestDomaene d;
        uhrSetzen();
        vers::formsOrdner(d);
        d.ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"),
                           datei({kKopf, satz("aDmInIsTrAtOr", "Neu angelegt"), satz("b", "bearbeitet"),
                                  satz("c", "verplant")}));
        QCOMPARE(akteFuerAbgleich(), QString());
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, 1, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        const QStringList t = d.meldungen.texte();
        QCOMPARE(t.value(1), QStringLiteral("Den bereits ausgeführten Abgleich von 2 Usern wirklich wieder "
                                            "rückgängig machen?"));
        QCOMPARE(t.value(2), QStringLiteral("Der Administrator kann natürlich nicht gelöscht werden!"));
        QCOMPARE(t.value(3), QStringLiteral("Aus Sicherheitsgründen wird das Löschen abgebrochen!"));
        // The two the question named: the one passed over, the one not deleted.
        QVERIFY2(t.value(4).endsWith(QStringLiteral("1 User wurden übergangen, da gleiche Klasse\r\n1 neu "
                                                    "angelegte User wurden nicht gelöscht")),
                 qPrintable(t.value(4)));
        QVERIFY(AdsBinden(UserADsPath(QStringLiteral("Administrator"))).gueltig());
        QCOMPARE(VersetzungsErgebnisfenster().ListView1->topLevelItemCount(), 0);
    }

    // ------------------------------------------------------------ whole runs

    // A full run and its undo: everything as before, the new pupils gone.
    void vollerLauf()
    {
        Schule d;
        const QStringList vorher = d.stand();
        if (qEnvironmentVariableIsSet("KAV_STAND"))
            std::fprintf(stderr, "VORHER\n%s\n", qPrintable(vorher.join(u'\n')));
        // At each closing message the result window shows the end: columns
        // that fit, after the undo also the bar full.
        auto gesamtzeit = [](const QString& t) { return t.startsWith(QStringLiteral("Gesamtzeit: ")); };
        auto fenster = [] {
            QWidget* w = FensterRegister::finden(QStringLiteral("frmProtokollVersetzung"));
            return w ? w : FensterRegister::finden(QStringLiteral("frmProtokollAbgleich"));
        };
        {
            SchlussmeldungBeobachter lauf(gesamtzeit, fenster);
            d.durchlaufen();
            QVERIFY(lauf.gesehen);
            QVERIFY2(lauf.abgeschnitten.isEmpty(), qPrintable(lauf.abgeschnitten.join(u'\n')));
        }
        const QStringList nachLauf = d.stand();
        if (qEnvironmentVariableIsSet("KAV_STAND"))
            std::fprintf(stderr, "LAUF\n%s\n", qPrintable(nachLauf.join(u'\n')));
        QVERIFY(nachLauf != vorher);
        QVERIFY(nachLauf.contains(QStringLiteral("n01 da")));
        SchlussmeldungBeobachter schluss(gesamtzeit, fenster);
        d.zurueckWie(vorher);
        QVERIFY(schluss.gesehen);
        QVERIFY2(schluss.titel.startsWith(QStringLiteral("Fertig! ")), qPrintable(schluss.titel));
        QVERIFY(schluss.maximum > 0);
        QCOMPARE(schluss.wert, schluss.maximum);
        QVERIFY2(schluss.abgeschnitten.isEmpty(), qPrintable(schluss.abgeschnitten.join(u'\n')));
        const QStringList t = d.meldungen.texte();
        QVERIFY2(
            t.contains(QStringLiteral("Gesamtzeit: 00:00:00\r\n9 User wurden rückversetzt\r\n2 neu angelegte "
                                      "User wurden wieder gelöscht\r\n0 User wurden übergangen, da gleiche "
                                      "Klasse")),
            qPrintable(t.join(u'\n')));
        QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 11);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            QVERIFY2(l->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 3,
                     qPrintable(l->topLevelItem(i)->text(0) + u' ' + l->topLevelItem(i)->text(5)));
        QVERIFY(logEnthaelt(QStringLiteral("User erfolgreich gelöscht: n01")));
        QVERIFY(logEnthaelt(QStringLiteral("User: s01 erfolgreich zurückversetzt!")));
        // The old description with the undo's note, the old department.
        AdsObjekt s01 = AdsBinden(UserADsPath(QStringLiteral("s01")));
        QCOMPARE(s01.Get(QStringLiteral("description")).toString(),
                 QStringLiteral("vorher <rückversetzt: 01.08.2025 07:45:12 von 6a in 5a>"));
        QCOMPARE(s01.Get(QStringLiteral("department")).toString(), QString());
    }

    // Cancelled at the third moved pupil: those moved go back, the rest stays.
    void abgebrochenerLauf()
    {
        Schule d;
        const QStringList vorher = d.stand();
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, 1, MB::AntwortYes, 1, MB::AntwortNo, 1};
        d.laufen([](int n) {
            if (n == 2)
                Modul.AbbruchGewuenscht = true;
        });
        Modul.AbbruchGewuenscht = false;
        QCOMPARE(ouVon(QStringLiteral("s03")), LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a"))));
        d.zurueckWie(vorher);
    }

    // Cancelled by the flag at the third moved user of the undo: two moved back.
    void undoAbbrechen()
    {
        Schule d;
        d.durchlaufen();
        int n = 0;
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        // The flag is set by the row of the second moved user.
        QObject::connect(VersetzungsErgebnisfenster().ListView1->model(), &QAbstractItemModel::rowsInserted,
                         [&n] {
                             if (++n == 2)
                                 Modul.AbbruchGewuenscht = true;
                         });
        AbgleichRueckgaengig();
        const QStringList t = d.meldungen.texte();
        QVERIFY(t.contains(QStringLiteral("Wollen Sie den Versetzungsvorgang abbrechen?")));
        // The moved pupils come first (slot order): 2 moved back; the summary
        // counts each of the 11 once, the 9 from the stop on as not reached.
        QCOMPARE(VersetzungsErgebnisfenster().ListView1->topLevelItemCount(), 2);
        QVERIFY2(
            t.contains(QStringLiteral("Gesamtzeit: 00:00:00\r\nRückversetzung angehalten: 2 von 11 Usern "
                                      "bearbeitet!\r\n2 User wurden rückversetzt\r\n0 neu angelegte "
                                      "User wurden wieder gelöscht\r\n0 User wurden übergangen, da gleiche "
                                      "Klasse\r\n9 User wurden nicht erreicht")),
            qPrintable(t.join(u'\n')));
        QVERIFY(logEnthaelt(QStringLiteral("Useranzahl: 11")));
    }

    // The first undo after a run, its questions confirmed with the Enter key:
    // a cancel flag left set by the run's result window (closed by click or
    // by key) or by Esc in a wizard step asks no cancel question, and the
    // key's events reaching the windows beneath the box cancel nothing.
    void undoMitEnter_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::newRow("Ergebnis per Klick geschlossen") << "klick";
        QTest::newRow("Ergebnis per Leertaste geschlossen") << "taste";
        QTest::newRow("Esc im Schritt 6") << "esc";
    }
    void undoMitEnter()
    {
        QFETCH(QString, vorher);
        Schule d;
        const QStringList stand = d.stand();
        d.durchlaufen();
        frmProtokollAbgleich& ergebnis = AbgleichErgebnisfenster();
        if (vorher == QLatin1String("klick")) {
            ergebnis.cmdSchliessen->click();
        } else if (vorher == QLatin1String("taste")) {
            ergebnis.cmdSchliessen->setFocus();
            QTest::keyClick(ergebnis.cmdSchliessen, Qt::Key_Space);
        } else {
            QWidget* s6 = FensterHolen(QStringLiteral("frmAbgleichSchritt06"));
            QVERIFY(s6);
            QTest::keyClick(s6, Qt::Key_Escape);
        }
        // Each answer given with Enter: the press closes the box, the key's
        // further events go to the window in front.
        class EnterTaste : public MeldungsAnzeige {
        public:
            explicit EnterTaste(MeldungsAnzeige* skript) : m_skript(skript) { MeldungsAnzeigeSetzen(this); }
            ~EnterTaste() override { MeldungsAnzeigeSetzen(m_skript); }
            int zeigen(const QString& text, int stil, const QString& titel) override
            {
                const int antwort = m_skript->zeigen(text, stil, titel);
                QWidget* ziel = QApplication::focusWidget();
                if (!ziel)
                    ziel = QApplication::activeWindow();
                if (!ziel)
                    ziel = FensterRegister::finden(QStringLiteral("frmProtokollVersetzung"));
                if (ziel) {
                    QTest::keyPress(ziel, Qt::Key_Return);
                    QTest::keyRelease(ziel, Qt::Key_Return);
                }
                return antwort;
            }

        private:
            MeldungsAnzeige* m_skript;
        } enter(&d.meldungen);
        d.zurueckWie(stand);
        QVERIFY2(
            !d.meldungen.texte().contains(QStringLiteral("Wollen Sie den Versetzungsvorgang abbrechen?")),
            qPrintable(d.meldungen.texte().join(u'\n')));
    }

    // Undo files that name what the run did not make: nothing of another
    // user changes; the record gets a failed row and a log line.
    void feindlich_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("logzeile");
        for (const char* f : {"fremdes Konto", "Konto passt nicht", "nicht angelegt", "ausserhalb",
                              "fremder Ordner", "Homes-Freigabe", "versteckte Freigabe fehlt", "verschoben"})
            QTest::newRow(f) << QString::fromLatin1(f) << QString();
    }
    void feindlich()
    {
        QFETCH(QString, fall);
        Schule d(2);
        const QString ou6a = d.s.klassenNeu.value(QStringLiteral("6a"));
        const QString ou5a = d.s.klassenAlt.value(QStringLiteral("5a"));
        // An account that the file names as created, when the case needs one.
        auto konto = [&](const QString& login, const QString& home) {
            userAnlegen(ou6a, login);
            AdsObjekt u = AdsBinden(UserADsPath(login));
            u.setHomeDirectory(home);
            // The note of its making, as the run writes it.
            u.Put(QStringLiteral("description"),
                  AbgleichNeuBeschreibung(login, QStringLiteral("6a"), d.laufstart.toLocalTime()));
            GELINGT(u.SetInfo());
        };
        auto zeile = [](QStringList f) { return f.join(u';'); };
        const QString s01 = QStringLiteral("\\\\DC01\\Schule\\Homes\\5a\\s01");
        QString z;
        QString geloescht; // an account the undo may delete
        if (fall == u"fremdes Konto") {
            // s01 as a created pupil in 6a: its account lives in 5a.
            z = zeile(d.neuSatz("s01") << "1"
                                       << "angelegt,home,freigabe,profil");
        } else if (fall == u"Konto passt nicht") {
            z = zeile({LdapPfad(QStringLiteral("CN=s02,") + ou5a), "s01", "V", "N", "6a", "5a", "", "", "",
                       "", LdapPfad(ou6a), LdapPfad(ou5a), "versetzt", "", "1", "versetzt,gruppe,status"});
        } else if (fall == u"nicht angelegt") {
            konto(QStringLiteral("n99"), QString());
            z = zeile(d.neuSatz("n99") << "1"
                                       << "home");
        } else if (fall == u"ausserhalb") {
            // s01's folder taken "back" to a place outside every base.
            z = zeile({UserADsPath(QStringLiteral("s01")), "s01", "V", "N", "4a", "5a",
                       "\\\\DC01\\D$\\Windows\\s01", s01, "", "", LdapPfad(ou5a), LdapPfad(ou5a), "verplant",
                       "", "1", "home"});
        } else if (fall == u"fremder Ordner") {
            // s02's folder moved as s01's.
            z = zeile({UserADsPath(QStringLiteral("s01")), "s01", "V", "N", "4a", "5a",
                       "\\\\DC01\\Schule\\Homes\\4a\\s01", "\\\\DC01\\Schule\\Homes\\5a\\s02", "", "",
                       LdapPfad(ou5a), LdapPfad(ou5a), "verplant", "", "1", "home"});
        } else if (fall == u"Homes-Freigabe") {
            // A created account whose home is everyone's share: the account
            // goes, the share and its folder stay.
            konto(QStringLiteral("n98"), QStringLiteral("\\\\DC01\\Schule"));
            geloescht = QStringLiteral("n98");
            z = zeile(d.neuSatz("n98") << "1"
                                       << "angelegt,home,freigabe,profil");
        } else if (fall == u"versteckte Freigabe fehlt") {
            // n97$ does not exist; the share n97 without the "$" is s01's folder.
            konto(QStringLiteral("n97"), QStringLiteral("\\\\DC01\\n97$"));
            GELINGT(d.fs->freigabeAnlegen(
                kServer,
                Freigabe{QStringLiteral("n97"), QStringLiteral("D:\\Schule\\Homes\\5a\\s01"), {}, -1, 0}));
            geloescht = QStringLiteral("n97");
            z = zeile(d.neuSatz("n97") << "1"
                                       << "angelegt,home,freigabe,profil");
        } else if (fall == u"verschoben") {
            // A created account moved since the run: it is no longer the one made.
            konto(QStringLiteral("n96"), QString());
            GELINGT(AdsBinden(LdapPfad(ou5a)).MoveHere(UserADsPath(QStringLiteral("n96"))));
            z = zeile(d.neuSatz("n96") << "1"
                                       << "angelegt");
        }
        const QStringList vorher = d.stand();
        const QString konten = UserADsPath(QStringLiteral("n99")) + UserADsPath(QStringLiteral("n96"));
        d.rueckgaengigAus(z);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
        QCOMPARE(UserADsPath(QStringLiteral("n99")) + UserADsPath(QStringLiteral("n96")), konten);
        if (!geloescht.isEmpty())
            QVERIFY(!UserADsPath(geloescht).startsWith(QStringLiteral("LDAP://")));
        QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 2);
        bool fehlerzeile = false;
        for (const QString& x : undoLog())
            fehlerzeile = fehlerzeile || x.contains(QStringLiteral("FEHLER!"));
        QVERIFY2(fehlerzeile, qPrintable(undoLog().join(u'\n')));
    }

    // A created pupil with the folders the run journalled: exactly those go.
    void neuerSchuelerOrdner_data()
    {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("weg");
        QTest::addColumn<QStringList>("bleibt");
        const QString h = QStringLiteral("D:\\Schule\\Homes\\6a\\n05");
        const QString p = QStringLiteral("D:\\Schule\\Profile\\6a\\n05");
        QTest::newRow("alle") << "angelegt,home,freigabe,profil,profil.v2"
                              << QStringList{h, p, p + ".V2", "n05$"} << QStringList{p + ".V5"};
        QTest::newRow("Home war da") << "angelegt,freigabe,profil" << QStringList{p, "n05$"}
                                     << QStringList{h, p + ".V2", p + ".V5"};
        QTest::newRow("nur Konto") << "angelegt" << QStringList{}
                                   << QStringList{h, p, p + ".V2", p + ".V5", "n05$"};
    }
    void neuerSchuelerOrdner()
    {
        QFETCH(QString, schritte);
        QFETCH(QStringList, weg);
        QFETCH(QStringList, bleibt);
        Schule d(1);
        const QString h = QStringLiteral("D:\\Schule\\Homes\\6a\\n05");
        const QString p = QStringLiteral("D:\\Schule\\Profile\\6a\\n05");
        for (const QString& o : {QStringLiteral("D:\\Schule\\Homes\\6a"),
                                 QStringLiteral("D:\\Schule\\Profile\\6a"), h, p, p + ".V2", p + ".V5"})
            ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
        AdsObjekt u = d.n05(h, QStringLiteral("n05$"), QStringLiteral("\\\\DC01\\n05$"));
        u.setProfile(vers::Profile + QStringLiteral("6a\\n05"));
        QVERIFY(u.SetInfo());
        d.rueckgaengigAus(
            (d.neuSatz("n05", vers::Homes + "6a\\n05", vers::Profile + "6a\\n05") << "1" << schritte)
                .join(u';'));
        QVERIFY(!UserADsPath(QStringLiteral("n05")).startsWith(QStringLiteral("LDAP://")));
        auto da = [&](const QString& x) {
            return x.startsWith(u'n') ? d.fs->freigabe(kServer, x).has_value()
                                      : d.fs->ordnerExistiert(x, kServer);
        };
        for (const QString& x : weg)
            QVERIFY2(!da(x), qPrintable(x));
        for (const QString& x : bleibt)
            QVERIFY2(da(x), qPrintable(x));
        QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(l->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
        QVERIFY(logEnthaelt(QStringLiteral("User erfolgreich gelöscht: n05")));
    }

    // A line that calls another account new: a teacher outside the run's
    // container for new pupils stays, with or without the journal columns,
    // and the record is named with its reason.
    void fremdesKontoBleibt_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("grund");
        QTest::newRow("ohne Journal") << QString() << "Zeile ohne Journal";
        QTest::newRow("Journal angelegt") << ";1;angelegt"
                                          << "nicht im Container der neuen Schüler";
    }
    void fremdesKontoBleibt()
    {
        QFETCH(QString, journal);
        QFETCH(QString, grund);
        Schule d(1);
        const QString lehrer = ouAnlegen(domaene(), QStringLiteral("Lehrer"));
        userAnlegen(lehrer, QStringLiteral("lehrer.meier"));
        d.rueckgaengigAus(QStringLiteral("LDAP://CN=lehrer.meier,") + lehrer +
                          QStringLiteral(";lehrer.meier;L;Meier;;;;;;;;;Neu angelegt;Ohne Profil") + journal);
        QVERIFY(UserADsPath(QStringLiteral("lehrer.meier")).startsWith(QStringLiteral("LDAP://")));
        QCOMPARE(bild(QStringLiteral("lehrer.meier")), 2);
        QVERIFY2(
            logEnthaelt(QStringLiteral("FEHLER! User: lehrer.meier konnte nicht gelöscht werden - ") + grund),
            qPrintable(undoLog().join(u'\n')));
        QVERIFY2(d.meldungen.texte().join(u'\n').contains(
                     QStringLiteral("0 neu angelegte User wurden wieder gelöscht")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
    }

    // A new pupil moved by hand into the parallel class after the run: found
    // by the GUID the run journalled, it goes as the run's own.
    void neuerSchuelerVerschoben()
    {
        Schule d(1);
        const QString ou6b = ouAnlegen(d.s.neu, QStringLiteral("6b"));
        const QStringList vorher = d.stand();
        d.durchlaufen();
        AdsObjekt ziel = AdsBinden(LdapPfad(ou6b));
        QVERIFY(ziel.MoveHere(UserADsPath(QStringLiteral("n01"))).gueltig());
        d.zurueckWie(vorher);
    }

    // A journal line whose old home folder is another's, or whose old share
    // rights name others than the pupil and the settings' groups: the share
    // is not made again; the row says so.
    void fremdeFreigabeNichtWieder_data()
    {
        QTest::addColumn<QString>("homeAlt");
        QTest::addColumn<QString>("rechte");
        QTest::newRow("Lehrerordner") << "\\\\DC01\\D$\\Lehrer" << QString();
        QTest::newRow("fremder Vollzugriff") << QString() << "3:SCHULE\\fremd";
        QTest::newRow("Domänen-Benutzer Vollzugriff") << QString() << "3:S-1-1-0|3:Domänen-Benutzer";
    }
    void fremdeFreigabeNichtWieder()
    {
        QFETCH(QString, homeAlt);
        QFETCH(QString, rechte);
        Schule d(1);
        ORDNER_DA(d.fs->ordnerErstellen(QStringLiteral("D:\\Lehrer"), kServer));
        GELINGT(d.fs->dateiSchreiben(QStringLiteral("D:\\Lehrer\\noten.txt"), "1", kServer));
        d.durchlaufen();
        QFile f(AbgleichlogPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const AbgleichlogDaten daten = AbgleichlogLesen(f.readAll());
        f.close();
        QStringList zeilen{kKopf};
        bool gefunden = false;
        for (AbgleichlogSatz x : daten.saetze) {
            if (x.eintrag.Loginname != u"s01" || !x.journal)
                continue;
            gefunden = true;
            // The old folder and rights as a line of either journal names them.
            if (!homeAlt.isEmpty()) {
                x.eintrag.HomeAlt = homeAlt;
                x.alt.insert(QStringLiteral("ordner.") + Journalwert::FreigabeWegOrdner,
                             QStringLiteral("D:\\Lehrer"));
            }
            if (!rechte.isEmpty()) {
                x.alt.insert(AbgleichAltFreigabeRechte, rechte);
                x.alt.insert(QStringLiteral("ordner.") + AbgleichAltFreigabeRechte, rechte);
            }
            x.alt.insert(QStringLiteral("ordner.schritte"), QStringLiteral("freigabe.weg,freigabe"));
            // The share step alone, as a hand-edited line would say.
            zeilen << AbgleichlogZeile(x.eintrag, x.slot, AbgleichSchritteAusText(QStringLiteral("freigabe")),
                                       x.alt);
        }
        QVERIFY(gefunden);
        QVERIFY(AnsiDateiSchreiben(AbgleichlogPfad(), zeilen));
        QCOMPARE(akteFuerAbgleich(), QString());
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        for (const Freigabe& fr : d.fs->freigaben(kServer)) {
            QVERIFY2(fr.pfad.compare(QStringLiteral("D:\\Lehrer"), Qt::CaseInsensitive) != 0,
                     qPrintable(fr.name));
            for (const RechteEintrag& r : d.fs->freigaberechte(kServer, fr.name))
                QVERIFY2(!(fr.name == u"s01$" && AdsSidRid(r.sid) == Sid::RidDomaenenBenutzer),
                         qPrintable(d.freigaben().join(u'\n')));
        }
        QCOMPARE(d.fs->auflisten(QStringLiteral("D:\\Lehrer"), kServer).size(), 1);
        QCOMPARE(bild(QStringLiteral("s01")), 2);
        QVERIFY2(logEnthaelt(QStringLiteral("FEHLER! Freigabe: \\\\DC01\\s01$ nicht angelegt ")),
                 qPrintable(undoLog().join(u'\n')));
    }

    // A drive share in a file of 14 columns: the home path
    // names a folder below a base share, and a share of the login's name
    // holds that folder: deleted through the drive share, the share goes too.
    void laufwerksfreigabe()
    {
        Schule d(1);
        const QString h = QStringLiteral("D:\\Schule\\Homes\\6a\\n05");
        for (const QString& o : {QStringLiteral("D:\\Schule\\Homes\\6a"), h})
            ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
        AdsObjekt u = d.n05(h, QStringLiteral("n05"), vers::Homes + QStringLiteral("6a\\n05"));
        QVERIFY(u.SetInfo());
        d.rueckgaengigAus((d.neuSatz("n05") << "1"
                                            << "angelegt,home,freigabe,profil")
                              .join(u';'));
        QVERIFY(!d.fs->ordnerExistiert(h, kServer));
        QVERIFY(!d.fs->freigabe(kServer, QStringLiteral("n05")).has_value());
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
        QVERIFY(logEnthaelt(QStringLiteral("Freigabe gelöscht: n05 erfolgreich gelöscht ")));
    }

    // A file of the 14 columns alone (the run's final form without the
    // journal): every move taken back, the run's own state change only; the
    // created pupils stay, as such a line names no account the run made.
    void vierzehnSpalten()
    {
        Schule d;
        QStringList vorher = d.stand();
        d.durchlaufen();
        QStringList zeilen = AnsiDateiLesen(AbgleichlogPfad());
        for (int i = 1; i < zeilen.size(); ++i)
            zeilen[i] = zeilen.at(i).section(u';', 0, 13);
        QVERIFY(AnsiDateiSchreiben(AbgleichlogPfad(), zeilen));
        QCOMPARE(akteFuerAbgleich(), QString());
        for (const QString& n : std::as_const(d.neue))
            vorher.replace(vorher.indexOf(n + QStringLiteral(" weg")), n + QStringLiteral(" da"));
        QStringList nachherOhneNeue;
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        const QStringList nachher = d.stand();
        // The created pupils' folders and shares stay with them.
        for (const QString& z : nachher)
            if (vorher.contains(z))
                nachherOhneNeue << z;
        QVERIFY2(nachherOhneNeue == vorher, qPrintable(unterschied(vorher, nachherOhneNeue)));
        QVERIFY(logEnthaelt(
            QStringLiteral("FEHLER! User: n01 konnte nicht gelöscht werden - Zeile ohne Journal")));
        // Without the old text the description starts with the restored class.
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("s01"))).Get(QStringLiteral("description")).toString(),
                 QStringLiteral("5a <rückversetzt: 01.08.2025 07:45:12 von 6a in 5a>"));
    }

    // The directory refuses every change after the 25th of 40 moved pupils:
    // the undo, with the directory back, restores what was done.
    void ausfall()
    {
        Schule d(37);
        auto* dc = new AdsAusfall(false);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        const QStringList vorher = d.stand();
        d.durchlaufen([dc](int n) { dc->aus = n >= 25; });
        QVERIFY(logins40Versetzt(d) == 25);
        dc->aus = false;
        d.zurueckWie(vorher);
    }

    // gg_ class groups and new rights: the groups swap back, the home gets
    // the undo's rights lines with the Administrators group, the share full
    // access, the profile no Administrators line; nine access groups with
    // the Administrator keep eight entries (three refused).
    void rechteUndGruppen()
    {
        Schule d(1);
        for (const QString& c : {QStringLiteral("5a"), QStringLiteral("6a"), QStringLiteral("AUS")})
            gruppeAnlegen(d.s.users, QStringLiteral("gg_") + c);
        for (const QString& l : std::as_const(d.logins))
            GELINGT(AdsBinden(LdapPfad(QStringLiteral("CN=gg_") +
                                       (l == u"z01" ? QStringLiteral("AUS") : QStringLiteral("5a")) +
                                       QStringLiteral(",") + d.s.users))
                        .Add(UserADsPath(l)));
        Modul.PlanEintraege.clear();
        planSetzen(d.s);
        auto& s3 = Form<frmAbgleichSchritt03>();
        s3.opt_gg->setChecked(true);
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.optRechteNeu->setChecked(true);
        s4.optFull_User->setChecked(true);
        s4.chkAdmin->setChecked(true);
        s4.lstZugriffGruppen->clear();
        for (int i = 1; i <= 9; ++i)
            s4.lstZugriffGruppen->addItem(QStringLiteral("G%1\\Read").arg(i));
        const QStringList vorher = d.stand();
        const QStringList freigabenVorher = d.freigaben();
        d.durchlaufen();
        QFile::remove(ProgrammUnterpfad(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")));
        d.zurueckWie(vorher);
        // The pupil's share comes back with the rights it had, not the run's table.
        QCOMPARE(d.freigaben(), freigabenVorher);
        const QStringList debug =
            AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")));
        auto zaehlen = [&debug](const QString& t) {
            int n = 0;
            for (const QString& z : debug)
                n += z.contains(t) ? 1 : 0;
            return n;
        };
        const QString home = QStringLiteral(
            " -> Abgleich rückgängig - Verzeichnisrechte setzen auf: \\\\DC01\\Schule\\Homes\\5a\\s01");
        const QString profil = QStringLiteral(
            " -> Abgleich rückgängig - Verzeichnisrechte setzen auf: \\\\DC01\\Schule\\Profile\\5a\\s01");
        QCOMPARE(zaehlen(home + QStringLiteral(" - für: Administratoren S-1-5-32-544")), 1);
        QCOMPARE(zaehlen(profil + QStringLiteral(" - für: Administratoren")), 0);
        QCOMPARE(zaehlen(home + QStringLiteral(" - für: SCHULE\\G6")), 1);
        QCOMPARE(zaehlen(home + QStringLiteral(" - für: SCHULE\\G7")), 0);
        QCOMPARE(zaehlen(profil + QStringLiteral(" - für: SCHULE\\s01")), 1);
        // Four pupils, three refused groups each.
        QCOMPARE(zaehlen(QStringLiteral("Zu viele ACL-Einträge!")), 4 * 3);
    }

    // A run that changes the paths without homes or profiles, and one whose
    // pupil had a home path without a share of its own: the undo puts back
    // exactly what was there (paths, shares), inventing no share.
    void altePfade_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("ohne Home und Profil") << "ohne";
        QTest::newRow("Home ohne eigene Freigabe") << "ohneFreigabe";
    }
    void altePfade()
    {
        QFETCH(QString, fall);
        Schule d(2);
        if (fall == u"ohne") {
            auto& s4 = Form<frmAbgleichSchritt04>();
            s4.chkCreateHome->setChecked(false);
            s4.chkCreateProfile->setChecked(false);
        } else {
            AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
            u.setHomeDirectory(vers::Homes + QStringLiteral("5a\\s01"));
            QVERIFY(u.SetInfo());
            QCOMPARE(d.fs->freigabeLoeschen(kServer, QStringLiteral("s01$")), 0);
        }
        const QStringList vorher = d.stand();
        d.durchlaufen();
        QVERIFY(d.stand() != vorher);
        d.zurueckWie(vorher);
    }

    // A home share the run deletes and makes anew on the new folder comes
    // back with the undo as it was: its folder, description, user limit and
    // share rights (not Everyone Full), whether the run worked on the file
    // server or on a workstation, from the journal or from a line of the
    // older format that holds the old values without the folder journal.
    void freigabeWieVorher_data()
    {
        QTest::addColumn<QString>("rechner");
        QTest::addColumn<QString>("format");
        for (const char* rechner : {"DC01", "ADMIN-PC"})
            for (const char* format : {"Journal", "Journal mit Altwerten"})
                QTest::addRow("%s, %s", rechner, format)
                    << QString::fromLatin1(rechner) << QString::fromLatin1(format);
    }
    void freigabeWieVorher()
    {
        QFETCH(QString, rechner);
        QFETCH(QString, format);
        Schule d(1);
        d.arbeitsplatz(rechner);
        QCOMPARE(d.fs->freigabeAendern(kServer, QStringLiteral("s01$"), QStringLiteral("Ablage s01"), 3), 0);
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = QStringLiteral("SCHULE\\s01");
        a.recht = Recht::Aendern;
        QVERIFY(d.fs->freigaberechteSetzen(kServer, QStringLiteral("s01$"), a).ok());
        const QStringList vorher = d.stand() + d.freigaben();
        QVERIFY2(vorher.contains(QStringLiteral(
                     "s01$=D:\\Schule\\Homes\\5a\\s01 beschr=Ablage s01 max=3 rechte=Jeder=1,SCHULE\\s01=2")),
                 qPrintable(d.freigaben().join(u'\n')));
        d.durchlaufen();
        QVERIFY(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad.endsWith(QStringLiteral("6a\\s01")));
        QVERIFY(aelteresFormat(format));
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        const QStringList nachher = d.stand() + d.freigaben();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // A repeater (the same class next year, in the new year's OU) keeps its
    // home folder, share, home path and profile: the run moves the account
    // alone, also from a workstation, where the home's folder reads through
    // the drive share; the undo then gives back exactly what was there.
    void sitzenbleiber_data() { rechnerZeilen(); }
    void sitzenbleiber()
    {
        QFETCH(QString, rechner);
        Schule d(1, {Schueler{QStringLiteral("r01"), QStringLiteral("5a"), QStringLiteral("5a")}});
        d.arbeitsplatz(rechner);
        const QStringList vorher = d.stand() + d.freigaben();
        QStringList r01;
        for (const QString& z : vorher)
            if (z.contains(QStringLiteral("r01")))
                r01 << z;
        d.durchlaufen();
        QVERIFY(ouVon(QStringLiteral("r01")).contains(QStringLiteral("Schuljahr 2025")));
        const QStringList nachLauf = d.stand() + d.freigaben();
        for (const QString& z : std::as_const(r01))
            if (!z.startsWith(QStringLiteral("r01 ")))
                QVERIFY2(nachLauf.contains(z), qPrintable(z + QStringLiteral("\n") + nachLauf.join(u'\n')));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("r01")));
        QCOMPARE(u.HomeDirectory(), QStringLiteral("\\\\DC01\\r01$"));
        QCOMPARE(u.Profile(), QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\r01"));
        u = AdsObjekt();
        // The journal names the account's steps alone.
        const QMap<int, QString> j = abgleich::journal(AnsiDateiLesen(AbgleichlogPfad()));
        QString schritte;
        for (const QString& z : AnsiDateiLesen(AbgleichlogPfad()))
            if (z.section(u';', 1, 1) == u"r01")
                schritte = j.value(z.section(u';', 14, 14).toInt());
        QCOMPARE(schritte, QStringLiteral("versetzt,attribute"));
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        const QStringList nachher = d.stand() + d.freigaben();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // The undo file of an earlier run that re-made a repeater's home and
    // share on the same folder, read from a workstation through the drive
    // share: the undo takes the drive share's path as the folder's own path
    // (nothing to move back) and gives back the old home path and share.
    void sitzenbleiberFruehererLauf()
    {
        Schule d(1, {Schueler{QStringLiteral("r01"), QStringLiteral("5a"), QStringLiteral("5a")}});
        d.arbeitsplatz(QStringLiteral("ADMIN-PC"));
        const QStringList vorher = d.stand();
        d.durchlaufen();
        // What the earlier run left: the share made anew, the journal naming
        // the home and profile as moved from the drive share's path.
        QCOMPARE(d.fs->freigabeLoeschen(kServer, QStringLiteral("r01$")), 0);
        std::optional<int> grenze = -1;
        QCOMPARE(FreigabeAnlegen(kServer, QStringLiteral("D:\\Schule\\Homes\\5a\\r01"),
                                 QStringLiteral("r01$"), std::nullopt, QStringLiteral("Home von r01"),
                                 grenze),
                 QStringLiteral("OK"));
        QStringList zeilen = AnsiDateiLesen(AbgleichlogPfad());
        bool gefunden = false;
        for (QString& z : zeilen) {
            QStringList f = z.split(u';');
            if (f.value(1) != u"r01")
                continue;
            gefunden = true;
            f[6] = QStringLiteral("\\\\DC01\\D$\\Schule\\Homes\\5a\\r01");
            f[7] = vers::Homes + QStringLiteral("5a\\r01");
            f[8] = QStringLiteral("\\\\DC01\\D$\\Schule\\Profile\\5a\\r01");
            f[9] = vers::Profile + QStringLiteral("5a\\r01");
            f[15] = QStringLiteral("versetzt,attribute,home,freigabe,profil");
            z = f.join(u';');
        }
        QVERIFY(gefunden);
        QVERIFY(AnsiDateiSchreiben(AbgleichlogPfad(), zeilen));
        QCOMPARE(akteFuerAbgleich(), QString());
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
        QCOMPARE(bild(QStringLiteral("r01")), 3);
    }

    // A home that cannot go back (its folder held open) keeps the path the
    // run gave it, on the share that still serves the data, and counts as
    // the pupil's error.
    void homeBleibtBeiFehler()
    {
        Schule d(1);
        d.durchlaufen();
        const QString neu = QStringLiteral("D:\\Schule\\Homes\\6a\\s01");
        QVERIFY(d.fs->sperren(neu, true, kServer).ok());
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        QVERIFY(d.fs->sperren(neu, false, kServer).ok());
        QCOMPARE(AdsBinden(UserADsPath(QStringLiteral("s01"))).HomeDirectory(),
                 QStringLiteral("\\\\DC01\\s01$"));
        QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, neu);
        QVERIFY(d.fs->dateiExistiert(neu + QStringLiteral("\\arbeit.txt"), kServer));
        QCOMPARE(bild(QStringLiteral("s01")), 2);
    }

    // An undo file of an older format (the 14 columns alone, or journal
    // lines with the account's old values but without the folder journal)
    // goes through the same folder step as a journalled line: a folder that
    // cannot go back leaves the data, the share and the path together at the
    // run's place, nothing is written into someone else's folder, and the
    // pupil's row shows the error.
    void altzeileOrdner_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("fall");
        for (const char* format : {"ohne Journal", "Journal mit Altwerten"})
            for (const char* fall : {"V5 gesperrt", "altes Home fremd belegt", "Quelle bleibt"})
                QTest::addRow("%s, %s", format, fall)
                    << QString::fromLatin1(format) << QString::fromUtf8(fall);
    }
    void altzeileOrdner()
    {
        QFETCH(QString, format);
        QFETCH(QString, fall);
        const QString homeAlt = QStringLiteral("D:\\Schule\\Homes\\5a\\s01");
        const QString homeNeu = QStringLiteral("D:\\Schule\\Homes\\6a\\s01");
        const QString profilAlt = QStringLiteral("D:\\Schule\\Profile\\5a\\s01");
        const QString profilNeu = QStringLiteral("D:\\Schule\\Profile\\6a\\s01");
        // The school with a .V5 profile folder, run, its undo file turned
        // into the older format.
        auto vorbereiten = [&](Schule& d) {
            ORDNER_DA(d.fs->ordnerErstellen(profilAlt + QStringLiteral(".V5"), kServer));
            GELINGT(d.fs->dateiSchreiben(profilAlt + QStringLiteral(".V5\\ntuser.dat"), "v5", kServer));
            d.durchlaufen();
            QVERIFY(aelteresFormat(format));
            d.meldungen.gezeigt.clear();
        };
        auto lesen = [](Schule& d, const QString& datei) {
            QByteArray b;
            return d.fs->dateiLesen(datei, &b, kServer).ok() ? b : QByteArray("(fehlt)");
        };

        // The move back fails at the run's folder: its rename on the server
        // (or, with a copy, the removal after it), the call found by a first
        // undo of the same school.
        int n = 0;
        if (fall == u"Quelle bleibt") {
            Schule probe(1);
            vorbereiten(probe);
            if (QTest::currentTestFailed())
                return;
            Fehlereinspeisung::setzen(0);
            probe.rueckgaengig();
            const QStringList aufrufe = Fehlereinspeisung::aufrufe();
            Fehlereinspeisung::aus();
            for (int i = 0; i < aufrufe.size() && n == 0; ++i)
                if ((aufrufe.at(i).startsWith(QStringLiteral("ordnerLoeschen")) ||
                     aufrufe.at(i).startsWith(QStringLiteral("ordnerVerschieben"))) &&
                    aufrufe.at(i).endsWith(QStringLiteral("Homes\\6a\\s01")))
                    n = i + 1;
            QVERIFY2(n > 0, qPrintable(aufrufe.join(u'\n')));
        }
        cleanup();
        Schule d(1);
        vorbereiten(d);
        if (QTest::currentTestFailed())
            return;
        if (fall == u"V5 gesperrt") {
            QVERIFY(d.fs->sperren(profilNeu + QStringLiteral(".V5"), true, kServer).ok());
            d.rueckgaengig();
            QVERIFY(d.fs->sperren(profilNeu + QStringLiteral(".V5"), false, kServer).ok());
        } else if (fall == u"altes Home fremd belegt") {
            ORDNER_DA(d.fs->ordnerErstellen(homeAlt, kServer));
            GELINGT(d.fs->dateiSchreiben(homeAlt + QStringLiteral("\\arbeit.txt"), "FREMD-DATEN", kServer));
            d.rueckgaengig();
            QCOMPARE(lesen(d, homeAlt + QStringLiteral("\\arbeit.txt")), QByteArray("FREMD-DATEN"));
            QCOMPARE(d.fs->auflisten(homeAlt, kServer).size(), 1);
        } else {
            Fehlereinspeisung::setzen(n);
            d.rueckgaengig();
            const QString ausgeloest = Fehlereinspeisung::ausgeloest();
            Fehlereinspeisung::aus();
            QVERIFY2(ausgeloest.endsWith(QStringLiteral("Homes\\6a\\s01")), qPrintable(ausgeloest));
            // The data in one place, not in both.
            QVERIFY2(!d.fs->ordnerExistiert(homeAlt, kServer), qPrintable(undoLog().join(u'\n')));
        }
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("s01")));
        if (fall == u"V5 gesperrt") {
            // The profile stays whole at the run's place, its path with it.
            QCOMPARE(u.Profile(), QStringLiteral("\\\\DC01\\Schule\\Profile\\6a\\s01"));
            QCOMPARE(lesen(d, profilNeu + QStringLiteral(".V2\\ntuser.dat")), QByteArray("p"));
            QCOMPARE(lesen(d, profilNeu + QStringLiteral(".V5\\ntuser.dat")), QByteArray("v5"));
            for (const QString& v : {QString(), QStringLiteral(".V2"), QStringLiteral(".V5")})
                QVERIFY2(!d.fs->ordnerExistiert(profilAlt + v, kServer), qPrintable(profilAlt + v));
        } else {
            // Home, share and path stay together at the run's place.
            QCOMPARE(u.HomeDirectory(), QStringLiteral("\\\\DC01\\s01$"));
            QCOMPARE(d.fs->freigabe(kServer, QStringLiteral("s01$"))->pfad, homeNeu);
            QCOMPARE(lesen(d, homeNeu + QStringLiteral("\\arbeit.txt")), QByteArray("s01"));
        }
        QCOMPARE(bild(QStringLiteral("s01")), 2);
        // The closing message counts every pupil whose row shows an error.
        int fehlerzeilen = 0;
        const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            fehlerzeilen += l->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2 ? 1 : 0;
        const QString zeile =
            QStringLiteral("\r\n") + QString::number(fehlerzeilen) + QStringLiteral(" User mit Fehlern!");
        const QStringList t = d.meldungen.texte();
        QVERIFY2(std::any_of(t.cbegin(), t.cend(),
                             [&zeile](const QString& m) {
                                 return m.startsWith(QStringLiteral("Gesamtzeit: ")) && m.endsWith(zeile);
                             }),
                 qPrintable(t.join(u'\n')));
    }

    // The directory stops answering from the third moved pupil on: the run
    // halts there and says so, the pupils it did not reach are counted as
    // such and left as they are (their shares still point at their data);
    // with the directory back the undo restores the rest.
    void leseausfall()
    {
        Schule d(6);
        auto* dc = new AdsAusfall(true);
        AdsBackendSetzen(std::unique_ptr<AdsBackend>(dc));
        const QStringList vorher = d.stand();
        d.durchlaufen([dc](int n) { dc->aus = n >= 2; });
        dc->aus = false;
        const QStringList nachLauf = d.stand();
        for (const QString& l : {QStringLiteral("s03"), QStringLiteral("s06")}) {
            for (const QString& z : vorher)
                if (z.startsWith(l + u' ') || z.startsWith(QStringLiteral("Freigabe ") + l) ||
                    z.contains(u'\\' + l))
                    QVERIFY2(nachLauf.contains(z), qPrintable(z));
        }
        int fehlerzeilen = 0;
        QTreeWidget* l = AbgleichErgebnisfenster().ListView1;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            fehlerzeilen += l->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2 ? 1 : 0;
        QVERIFY2(fehlerzeilen >= 1, qPrintable(QString::number(fehlerzeilen)));
        const QStringList t = d.meldungen.texte();
        QVERIFY2(std::any_of(t.cbegin(), t.cend(),
                             [](const QString& m) {
                                 return m.startsWith(QStringLiteral("Gesamtzeit: ")) &&
                                        m.contains(QStringLiteral("Abgleich angehalten: ")) &&
                                        m.contains(QStringLiteral(" nicht erreicht"));
                             }),
                 qPrintable(t.join(u'\n')));
        d.zurueckWie(vorher);
    }

    // No undo file, no run; a journal line that cannot be appended stops the
    // run after the pupil it was written for.
    void ohneJournal()
    {
        Schule d(4);
        const QStringList vorher = d.stand();
        QDir().mkpath(AbgleichlogPfad());
        d.meldungen.antworten = {MB::AntwortYes, 1, 1};
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(!lauf.ausfuehren());
        QVERIFY2(d.meldungen.texte().last().contains(QStringLiteral("Der Abgleich wird nicht ausgeführt")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        QCOMPARE(d.stand(), vorher);
        QVERIFY(QDir().rmdir(AbgleichlogPfad()));

        d.meldungen.gezeigt.clear();
        d.meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, 1, MB::AntwortNo, 1, 1};
        d.laufen([](int n) {
            if (n == 1) {
                QFile::remove(AbgleichlogPfad());
                QDir().mkpath(AbgleichlogPfad());
            }
        });
        QVERIFY2(d.meldungen.texte().join(u'\n').contains(QStringLiteral("Abgleich angehalten")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        // The second pupil found no journal: nothing from it on.
        QVERIFY(ouVon(QStringLiteral("s02")).contains(QStringLiteral("Schuljahr 2024")));
        QVERIFY(ouVon(QStringLiteral("s03")).contains(QStringLiteral("Schuljahr 2024")));
        QVERIFY(ouVon(QStringLiteral("s04")).contains(QStringLiteral("Schuljahr 2024")));
        QDir(AbgleichlogPfad()).removeRecursively();
    }

    // What the run made beside the pupils goes with the undo once empty
    // again (a planned OU with its group, a class group, the class folders),
    // and a class group it moved into its class OU goes back.
    void behaelter()
    {
        Schule d;
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=Klasse6a,") + d.s.users)).DeleteObject());
        AbgleichGeplanteOUs() << AbgleichKlassenOU{
            QStringLiteral("NEU"), AbgleichKlassenPfad(QStringLiteral("NEU"), LdapPfad(d.s.neu)),
            QStringLiteral("Klasse angelegt von Kavrilon am ")};
        const QStringList vorher = d.stand();
        d.durchlaufen();
        auto gruppe = [](const QString& name) {
            const QString p = FindGroup(name);
            return p.startsWith(QStringLiteral("LDAP://")) ? AdsBinden(p).Parent() : QString();
        };
        QCOMPARE(gruppe(QStringLiteral("KlasseAUS")), LdapPfad(d.s.klassenNeu.value(QStringLiteral("AUS"))));
        QVERIFY(!gruppe(QStringLiteral("Klasse6a")).isEmpty());
        QVERIFY(!gruppe(QStringLiteral("KlasseNEU")).isEmpty());
        QVERIFY(d.fs->ordnerExistiert(QStringLiteral("D:\\Schule\\Homes\\6a"), kServer));
        d.zurueckWie(vorher);
        QCOMPARE(gruppe(QStringLiteral("KlasseAUS")), LdapPfad(d.s.users));
        QCOMPARE(gruppe(QStringLiteral("Klasse6a")), QString());
        QCOMPARE(gruppe(QStringLiteral("KlasseNEU")), QString());
        QVERIFY(!AdsBinden(AbgleichKlassenPfad(QStringLiteral("NEU"), LdapPfad(d.s.neu))).gueltig());
        for (const char* o : {"D:\\Schule\\Homes\\6a", "D:\\Schule\\Profile\\6a"})
            QVERIFY2(!d.fs->ordnerExistiert(QString::fromLatin1(o), kServer), o);
    }

    // The helper process of getoeteterLauf(): the snapshot into a file, then
    // the run of 40 moved and 2 new pupils, killed after its 17th moved pupil.
    void kindLauf()
    {
        if (qEnvironmentVariableIsEmpty("KAV_ABGLEICH_RUECK_KIND"))
            QSKIP("nur als Hilfsprozess von getoeteterLauf()");
        Schule d(37);
        const QString stand = ProgrammUnterpfad(QStringLiteral("stand.txt"));
        AnsiDateiSchreiben(stand, d.stand());
        std::printf("ORDNER:%s\n", qPrintable(Modul.Programmpfad));
        std::fflush(stdout);
        d.durchlaufen([](int n) {
            if (n == 17)
                std::raise(SIGKILL);
        });
        QFAIL("nicht abgebrochen");
    }

    void getoeteterLauf()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KAV_ABGLEICH_RUECK_KIND"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("kindLauf")});
        QVERIFY(p.waitForFinished(240000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QString kind;
        for (const QByteArray& z : p.readAllStandardOutput().split('\n'))
            if (z.startsWith("ORDNER:"))
                kind = QString::fromLocal8Bit(z.mid(7));
        QVERIFY(!kind.isEmpty());
        struct Aufraeumen {
            QString ordner;
            ~Aufraeumen()
            {
                if (QDir(ordner).absolutePath().startsWith(QDir::tempPath()))
                    QDir(ordner).removeRecursively();
            }
        } aufraeumen{kind};
        // The journal only: the run never rewrote it.
        TestDomaene d;
        ProgrammpfadSetzen(kind);
        QVERIFY(PlattformEinrichten());
        d.fs = dynamic_cast<EingebetteteDomaene*>(&DateiserverAktiv());
        QVERIFY(d.fs);
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = QStringLiteral("DC01");
        uhrSetzen();
        QFile f(AbgleichlogPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const AbgleichlogDaten j = AbgleichlogLesen(f.readAll());
        f.close();
        // The two new pupils, then the four moved.
        QCOMPARE(j.saetze.size(), 2 + 17);
        QVERIFY(j.saetze.at(5).journal);
        // The run's settings as its windows kept them: the new pupils' container.
        Laufschule schule;
        schule.alt = QStringLiteral("OU=Schuljahr 2024,") + domaene();
        schule.neu = QStringLiteral("OU=Schuljahr 2025,") + domaene();
        lauf2::einstellungen(schule);
        QStringList logins;
        for (int i = 1; i <= 37; ++i)
            logins << QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0'));
        logins << QStringLiteral("l01") << QStringLiteral("z01") << QStringLiteral("d01");
        const QStringList vorher = AnsiDateiLesen(ProgrammUnterpfad(QStringLiteral("stand.txt")));
        QVERIFY(lauf2::stand(*d.fs, logins, {"n01", "n02"}) != vorher);
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        const QStringList nachher = lauf2::stand(*d.fs, logins, {"n01", "n02"});
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // Lines of a genuine run's journal changed or added as an attacker would:
    // each names an account, group or OU the run never touched (or a class
    // group it never changed). The undo leaves every such object as it was
    // and names the refusal; what the run really did still goes back.
    void feindlicheZeilen_data()
    {
        QTest::addColumn<QString>("fall");
        for (const char* f : {"Administrator", "Gast aktiviert", "Lehrer", "s02 nie angelegt",
                              "Domänen-Admins versetzt", "fremde Gruppe", "Gruppe älter als der Lauf",
                              "fremde OU", "Gruppe in Domänen-Admins", "Gruppe Lehrer"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void feindlicheZeilen()
    {
        QFETCH(QString, fall);
        Schule d(2);
        const QString ou5a = d.s.klassenAlt.value(QStringLiteral("5a"));
        const QString ou6a = d.s.klassenNeu.value(QStringLiteral("6a"));
        Fremde fremde(d);
        AdsObjekt admins = AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins"));
        const QString archiv = fremde.archiv;
        const QString adminPfad = LdapPfad(QStringLiteral("CN=Administrator,") + d.s.users);
        const QString gastPfad = LdapPfad(QStringLiteral("CN=Gast,") + d.s.users);
        auto fremd = [&] { return fremde.stand(); };
        const QStringList fremdVorher = fremd();
        const QStringList vorher = d.stand();
        d.durchlaufen();

        // The run's journal, then the attacker's line.
        QStringList zeilen = AnsiDateiLesen(AbgleichlogPfad());
        QVERIFY(zeilen.size() > 3 && zeilen.at(1).contains(QStringLiteral(";Lauf;")));
        auto konto = [&](const QString& pfad, const QString& login, const QString& status) {
            PlanEintrag e;
            e.ADsPath = pfad;
            e.Loginname = login;
            e.Vorname = QStringLiteral("V");
            e.Nachname = QStringLiteral("N");
            e.KlasseAlt = QStringLiteral("5a");
            e.KlasseNeu = QStringLiteral("6a");
            e.ProfilAlt = QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\s01");
            e.OUAlt = LdapPfad(ou5a);
            e.OUNeu = LdapPfad(ou6a);
            e.Status = status;
            e.ProfilArt = QStringLiteral("Individuelles Profil");
            return e;
        };
        auto objekt = [&](const QString& status, const QString& pfad, const QString& vorherOrt = {}) {
            PlanEintrag e;
            e.ADsPath = pfad;
            e.Status = status;
            e.OUAlt = vorherOrt;
            return AbgleichlogZeile(e, 0, 0, {{AbgleichAltGuid, RueckgaengigGuid(pfad)}});
        };
        auto alt = [](const QString& pfad) {
            return AbgleichAltwerte{
                {AbgleichAltGuid, RueckgaengigGuid(pfad)},
                {QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Schule\\Profile\\5a\\s01")},
                {QStringLiteral("homeDirectory"), QStringLiteral("\\\\pc-r101\\x")},
                {QStringLiteral("userAccountControl"), QStringLiteral("512")},
                {QStringLiteral("description"), QStringLiteral("übernommen")}};
        };
        const unsigned alles =
            AbgleichSchritteAusText(QStringLiteral("versetzt,attribute,status,home,profil"));
        // s01's own line with another class group to go back into.
        auto s01Gruppe = [&](const QString& gruppe) {
            const QString pfad = LdapPfad(QStringLiteral("CN=") + gruppe + u',' + d.s.users);
            for (int i = zeilen.size() - 1; i > 1; --i) {
                QStringList f = zeilen.at(i).split(u';');
                if (f.value(1) != u"s01" || f.size() < 17)
                    continue;
                f[4] = gruppe;
                AbgleichAltwerte w = AbgleichAltwerteAusText(f.at(16));
                w.insert(Journalwert::Gruppenpraefix, QString());
                w.insert(AbgleichAltGruppeRaus, gruppe + u'|' + RueckgaengigGuid(pfad));
                f[16] = AbgleichAltwerteText(w);
                zeilen << f.join(u';');
                return;
            }
            QFAIL("s01's line missing");
        };
        bool genau = true; // whether the genuine part comes back whole
        if (fall == u"Administrator") {
            zeilen << AbgleichlogZeile(konto(adminPfad, QStringLiteral("Administrator"), PlanVersetzt), 90,
                                       alles, alt(adminPfad));
        } else if (fall == u"Gast aktiviert") {
            zeilen << AbgleichlogZeile(konto(gastPfad, QStringLiteral("Gast"), PlanVersetzt), 90, alles,
                                       alt(gastPfad));
        } else if (fall == u"Lehrer") {
            const QString p = UserADsPath(QStringLiteral("meier"));
            zeilen << AbgleichlogZeile(konto(p, QStringLiteral("meier"), PlanVersetzt), 90, alles, alt(p));
        } else if (fall == u"s02 nie angelegt") {
            // Before s02's own line, while s02 sits in the new year.
            const QString p = UserADsPath(QStringLiteral("s02"));
            PlanEintrag e = konto(p, QStringLiteral("s02"), QStringLiteral("Neu angelegt"));
            e.KlasseAlt = QStringLiteral("NEU");
            zeilen.insert(
                2, AbgleichlogZeile(e, 90,
                                    AbgleichSchritteAusText(QStringLiteral("angelegt,home,freigabe,profil")),
                                    {{AbgleichAltGuid, RueckgaengigGuid(p)}}));
        } else if (fall == u"Domänen-Admins versetzt") {
            zeilen << objekt(AbgleichGruppeVersetzt, admins.ADsPath(), LdapPfad(ou6a));
        } else if (fall == u"fremde Gruppe") {
            zeilen << objekt(AbgleichGruppeAngelegt, LdapPfad(QStringLiteral("CN=Leer,") + d.s.users));
        } else if (fall == u"Gruppe älter als der Lauf") {
            zeilen << objekt(AbgleichGruppeAngelegt, LdapPfad(QStringLiteral("CN=Alt6a,") + ou6a));
        } else if (fall == u"fremde OU") {
            zeilen << objekt(AbgleichOUAngelegt, LdapPfad(archiv));
        } else if (fall == u"Gruppe in Domänen-Admins") {
            s01Gruppe(QStringLiteral("IT-Admins"));
            genau = false;
        } else if (fall == u"Gruppe Lehrer") {
            s01Gruppe(QStringLiteral("Lehrer"));
            genau = false;
        }
        // The run's record refuses the changed file as a whole, before any change.
        const QStringList nachLauf = d.stand();
        d.ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), datei(zeilen));
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();
        QVERIFY2(d.meldungen.texte().join(u'\n').contains(
                     QStringLiteral("Die Datei wurde nach dem Lauf verändert.")),
                 qPrintable(d.meldungen.texte().join(u'\n')));
        QCOMPARE(d.stand(), nachLauf);
        QCOMPARE(fremd(), fremdVorher);
        // One who could write the record as well: the line rules alone
        // decide (a line added for a pupil who sat in 6a before the run
        // stands where a run would have left it; that one only the record
        // refuses).
        QCOMPARE(akteNachziehen(Laufart::Abgleich, AbgleichlogPfad()), QString());
        d.meldungen.gezeigt.clear();
        d.rueckgaengig();

        const QStringList fremdNachher = fremd();
        QVERIFY2(fremdNachher == fremdVorher, qPrintable(unterschied(fremdVorher, fremdNachher)));
        // s01 in none of the groups a line names.
        for (const QString& g : {QStringLiteral("IT-Admins"), QStringLiteral("Lehrer")})
            QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("CN=") + g + u',' + d.s.users))
                         .IsMember(UserADsPath(QStringLiteral("s01"))));
        // Everything the run did goes back, but for the class group of a
        // line that names another.
        if (genau) {
            const QStringList nachher = d.stand();
            QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
        }
        // The refusal is named.
        bool fehlerzeile = false;
        for (const QString& x : undoLog())
            fehlerzeile = fehlerzeile || x.contains(QStringLiteral("FEHLER!"));
        QVERIFY2(fehlerzeile, qPrintable(undoLog().join(u'\n')));
    }

    // A line without the folder steps' journal whose home lies below the
    // school's base share, run without pupil shares and with new rights: the
    // undo gives no rights on the base share (it made no share there).
    void basisfreigabeOhneRechte()
    {
        Schule d(1);
        auto& s4 = Form<frmAbgleichSchritt04>();
        s4.optNoShare->setChecked(true);
        s4.optRechteNeu->setChecked(true);
        s4.optFull_User->setChecked(true);
        const QString ou5a = d.s.klassenAlt.value(QStringLiteral("5a"));
        const QString ou6a = d.s.klassenNeu.value(QStringLiteral("6a"));
        const QStringList vorher = d.freigaben();
        d.rueckgaengigAus(QStringList{UserADsPath(QStringLiteral("s01")), "s01", "V", "N", "5a", "6a",
                                      "\\\\DC01\\Schule\\Homes\\5a\\s01", "\\\\DC01\\Schule\\Homes\\6a\\s01",
                                      "", "", LdapPfad(ou5a), LdapPfad(ou6a), "verplant",
                                      "Individuelles Profil", "1", "home,rechte"}
                              .join(u';'));
        const QStringList nachher = d.freigaben();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // A second undo of the same run changes nothing and says that the run
    // was already undone, with no error row.
    void zweitesRueckgaengig()
    {
        Schule d(2);
        const QStringList vorher = d.stand();
        d.durchlaufen();
        d.zurueckWie(vorher);
        d.meldungen.gezeigt.clear();
        QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        l->clear();
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        const QStringList t = d.meldungen.texte();
        QVERIFY2(
            t.contains(QStringLiteral("Der letzte Abgleich wurde bereits am 01.08.2025 07:45:12 rückgängig "
                                      "gemacht!\r\nEs wurde nichts geändert.")),
            qPrintable(t.join(u'\n')));
        for (const QString& x : t)
            QVERIFY2(!x.contains(QStringLiteral("Fehler")), qPrintable(x));
        QCOMPARE(l->topLevelItemCount(), 0);
        const QStringList nachher = d.stand();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher)));
    }

    // The class-group prefix changed between run and undo: the run took s01
    // and s02 out of lg_5a (the leaver l01 was never in it); the undo
    // restores exactly the memberships the run changed, whatever the window
    // shows now.
    void praefixGeaendert()
    {
        Schule d(2);
        for (const QString& c : {QStringLiteral("5a"), QStringLiteral("6a"), QStringLiteral("AUS")})
            gruppeAnlegen(d.s.users, QStringLiteral("lg_") + c);
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")})
            QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=lg_5a,") + d.s.users)).Add(UserADsPath(l)));
        auto& s3 = Form<frmAbgleichSchritt03>();
        s3.opt_lg->setChecked(true);
        const QStringList vorher = d.stand();
        d.durchlaufen();
        s3.optKlasse->setChecked(true);
        d.zurueckWie(vorher);
        QVERIFY(!AdsBinden(LdapPfad(QStringLiteral("CN=lg_5a,") + d.s.users))
                     .IsMember(UserADsPath(QStringLiteral("l01"))));
    }

    // A class-group swap journalled before it was made (begun, no outcome):
    // the run joins the new group first and leaves the old one only after.
    // Not joined: neither happened, the undo changes no membership (also
    // where the pupil left the old group by hand since) and counts the
    // pupil as not reached. Joined and left: both go back. The new group
    // unreadable at the undo (its read or its search fails, not "no such
    // object"): maybe joined, so 5a is given back and what fails with 6a is
    // named with the reason, never "not reached".
    void gruppenwechselBegonnen_data()
    {
        QTest::addColumn<bool>("gewechselt"); // the run joined 6a and left 5a
        QTest::addColumn<bool>("vonHand");    // the pupil left 5a by hand after the run
        QTest::addColumn<bool>("unlesbar");   // Klasse6a cannot be read at the undo
        QTest::addColumn<bool>("suchfehler"); // ... as its search by GUID fails
        QTest::newRow("nicht erreicht") << false << false << false << false;
        QTest::newRow("nicht erreicht, 5a von Hand verlassen") << false << true << false << false;
        QTest::newRow("gewechselt") << true << false << false << false;
        QTest::newRow("gewechselt, 6a nicht lesbar") << true << false << true << false;
        QTest::newRow("gewechselt, 6a nicht suchbar") << true << false << true << true;
        QTest::newRow("nicht erreicht, 6a nicht suchbar") << false << false << true << true;
    }
    void gruppenwechselBegonnen()
    {
        QFETCH(bool, gewechselt);
        QFETCH(bool, vonHand);
        QFETCH(bool, unlesbar);
        QFETCH(bool, suchfehler);
        Schule d(1);
        const QString s01 = UserADsPath(QStringLiteral("s01"));
        AdsObjekt g5a = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse5a,") + d.s.users));
        AdsObjekt g6a = AdsBinden(LdapPfad(QStringLiteral("CN=Klasse6a,") + d.s.users));
        QVERIFY(g5a.IsMember(s01));
        const auto gruppen = [&] {
            QStringList t;
            for (const QVariant& g : AdsBinden(s01).GetEx(QStringLiteral("memberOf")))
                t << AdsDnErstesRdn(g.toString());
            t.sort();
            return t;
        };
        const QStringList vorher = gruppen();
        if (gewechselt) {
            GELINGT(g6a.Add(s01));
            GELINGT(g5a.Remove(s01));
        }
        if (vonHand)
            GELINGT(g5a.Remove(s01));
        const QStringList vorUndo = gruppen();
        const QString ou5a = LdapPfad(d.s.klassenAlt.value(QStringLiteral("5a")));
        const QString ou6a = LdapPfad(d.s.klassenNeu.value(QStringLiteral("6a")));
        const AbgleichAltwerte alt{
            {AbgleichAltGuid, RueckgaengigGuid(s01)},
            {AbgleichAltBegonnen, QStringLiteral("gruppe")},
            {Journalwert::Gruppenpraefix, QStringLiteral("Klasse")},
            {AbgleichAltGruppeRaus, QStringLiteral("Klasse5a|") + RueckgaengigGuid(g5a.ADsPath())},
            {AbgleichAltGruppeRein, QStringLiteral("Klasse6a|") + RueckgaengigGuid(g6a.ADsPath())}};
        d.meldungen.gezeigt.clear();
        if (suchfehler)
            AdsBackendSetzen(std::make_unique<AdsSuchfehler>(
                QStringList{AdsSuchfehler::guidFilter(RueckgaengigGuid(g6a.ADsPath()))}));
        else if (unlesbar)
            AdsBackendSetzen(std::make_unique<AdsLesefehler>(AdsPfadZerlegen(g6a.ADsPath()).dn));
        d.rueckgaengigAus(QStringList{s01, "s01", "V", "N", "5a", "6a", "", "", "", "", ou5a, ou6a,
                                      "verplant", "Individuelles Profil", "1", "", AbgleichAltwerteText(alt)}
                              .join(u';'));
        AdsBackendSetzen(nullptr);
        const QString t = d.meldungen.texte().join(u'\n');
        QString zeile;
        const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == u"s01")
                zeile = l->topLevelItem(i)->text(5);
        if (unlesbar) {
            QVERIFY2(gruppen().contains(QStringLiteral("CN=Klasse5a")), qPrintable(gruppen().join(u',')));
            QVERIFY2(!t.contains(QStringLiteral("nicht erreicht")) && zeile != VersetzungNichtErreicht,
                     qPrintable(t + u'\n' + zeile));
            QVERIFY2(zeile.contains(QStringLiteral("Klasse6a")), qPrintable(zeile));
            QVERIFY2(zeile.contains(QStringLiteral("nicht lesbar")), qPrintable(zeile));
        } else if (gewechselt) {
            QCOMPARE(gruppen(), vorher);
            QVERIFY2(!t.contains(QStringLiteral("nicht erreicht")), qPrintable(t));
        } else {
            QCOMPARE(gruppen(), vorUndo);
            QVERIFY2(t.contains(QStringLiteral("1 User wurden nicht erreicht")), qPrintable(t));
            QCOMPARE(zeile, VersetzungNichtErreicht);
        }
    }

    // What the run journals for the proof: its roots and start, each changed
    // account's GUID, the class-group memberships it ended and began.
    void journalBelegt()
    {
        Schule d(1);
        const QDateTime vorLauf = RueckgaengigLaufstart();
        d.durchlaufen();
        QFile f(AbgleichlogPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const AbgleichlogDaten j = AbgleichlogLesen(f.readAll());
        QCOMPARE(j.laufWurzeln, (QStringList{LdapPfad(d.s.neu), LdapPfad(d.s.alt)}));
        QVERIFY(j.laufStart.isValid() && j.laufStart.toSecsSinceEpoch() >= vorLauf.toSecsSinceEpoch());
        QVERIFY(!j.aufgehoben.isValid());
        int belegt = 0;
        for (const AbgleichlogSatz& x : j.saetze) {
            if (x.schritte.isEmpty())
                continue;
            QVERIFY2(x.alt.value(AbgleichAltGuid) == RueckgaengigGuid(UserADsPath(x.eintrag.Loginname)),
                     qPrintable(x.eintrag.Loginname));
            ++belegt;
        }
        QCOMPARE(belegt, d.logins.size() + d.neue.size());
        for (const AbgleichlogSatz& x : j.saetze)
            if (x.eintrag.Loginname == u"s01") {
                QCOMPARE(x.alt.value(AbgleichAltGruppeRaus),
                         QStringLiteral("Klasse5a|") +
                             RueckgaengigGuid(FindGroup(QStringLiteral("Klasse5a"))));
                QCOMPARE(x.alt.value(AbgleichAltGruppeRein),
                         QStringLiteral("Klasse6a|") +
                             RueckgaengigGuid(FindGroup(QStringLiteral("Klasse6a"))));
            }
        for (const AbgleichlogObjektzeile& o : j.objekte)
            if (o.eintrag.Status == AbgleichOUAngelegt || o.eintrag.Status == AbgleichGruppeAngelegt)
                QCOMPARE(o.guid, RueckgaengigGuid(o.eintrag.ADsPath));
    }

    // A genuine run's journal changed at random, as an attacker might: other
    // DNs, logins, classes, containers, paths, GUIDs, steps and states, lines
    // added. Whatever the undo then does, nothing outside what the run
    // recorded changes, and no account the run did not make is deleted.
    // Seeds 1 to 30, in two halves, each an entry of its own.
    void zufallsZeilen_data() { saaten(1, 15); }
    void zufallsZeilen() { zufallsZeilenPruefen(); }
    void zufallsZeilenZweite_data() { saaten(16, 30); }
    void zufallsZeilenZweite() { zufallsZeilenPruefen(); }

private:
    static void saaten(quint32 von, quint32 bis)
    {
        QTest::addColumn<quint32>("saat");
        for (quint32 i = von; i <= bis; ++i)
            QTest::newRow(qPrintable(QStringLiteral("Saat %1").arg(i))) << i;
    }
    void zufallsZeilenPruefen()
    {
        QFETCH(quint32, saat);
        Schule d(2);
        Fremde fremde(d);
        const QString users = d.s.users;
        const QString ou5a = d.s.klassenAlt.value(QStringLiteral("5a"));
        const QString ou6a = d.s.klassenNeu.value(QStringLiteral("6a"));
        const QStringList vorher = fremde.stand();
        d.durchlaufen();

        const QStringList objekte = {
            QStringLiteral("CN=Administrator,") + users,
            QStringLiteral("CN=Gast,") + users,
            QStringLiteral("CN=meier,") + fremde.kollegium,
            AdsBekanntesKontoBinden(QStringLiteral("Domänen-Admins")).DistinguishedName(),
            QStringLiteral("CN=IT-Admins,") + users,
            QStringLiteral("CN=Lehrer,") + users,
            QStringLiteral("CN=Leer,") + users,
            QStringLiteral("CN=Alt6a,") + ou6a,
            fremde.kollegium,
            fremde.archiv,
            users,
            AdsPfadZerlegen(UserADsPath(QStringLiteral("s01"))).dn,
            AdsPfadZerlegen(UserADsPath(QStringLiteral("s02"))).dn,
            ou5a,
            ou6a,
            domaene()};
        const QStringList logins = {"Administrator", "Gast", "meier", "paul",
                                    "s01",           "s02",  "n01",   "IT-Admins"};
        const QStringList klassen = {"IT-Admins", "Lehrer", "Domänen-Admins", "Leer", "5a", "6a", "AUS", ""};
        const QStringList pfade = {"\\\\pc-r101\\x",
                                   "\\\\DC01\\Schule",
                                   "\\\\DC01\\Schule\\Homes",
                                   "\\\\DC01\\meier$",
                                   "D:\\Lehrer\\meier",
                                   "\\\\DC01\\D$\\Lehrer\\meier",
                                   "\\\\DC01\\Schule\\Homes\\5a\\s01",
                                   "\\\\DC01\\Schule\\Homes\\6a\\s02",
                                   ""};
        const QStringList status = {
            PlanVersetzt,           QStringLiteral("Neu angelegt"), PlanVerplant,     AbgleichOUAngelegt,
            AbgleichGruppeAngelegt, AbgleichGruppeVersetzt,         AbgleichLaufZeile};
        const QStringList schritte = {"angelegt", "versetzt", "attribute", "status", "gruppe",
                                      "home",     "freigabe", "profil",    "rechte"};
        QRandomGenerator zufall(saat);
        auto eines = [&zufall](const QStringList& l) { return l.at(int(zufall.bounded(quint32(l.size())))); };

        QStringList zeilen = AnsiDateiLesen(AbgleichlogPfad());
        const int aenderungen = 3 + int(zufall.bounded(8u));
        for (int k = 0; k < aenderungen; ++k) {
            const int i = 1 + int(zufall.bounded(quint32(zeilen.size() - 1)));
            QStringList f = zeilen.at(i).split(u';');
            while (f.size() < 17)
                f << QString();
            AbgleichAltwerte alt = AbgleichAltwerteAusText(f.at(16));
            switch (zufall.bounded(10u)) {
            case 0: {
                // Another object, named coherently: its path, login and GUID.
                const QString o = eines(objekte);
                f[0] = LdapPfad(o);
                const QString login = AdsBinden(LdapPfad(o)).Get(QStringLiteral("sAMAccountName")).toString();
                if (!login.isEmpty())
                    f[1] = login;
                alt.insert(AbgleichAltGuid, RueckgaengigGuid(o));
                break;
            }
            case 1: f[1] = eines(logins); break;
            case 2: f[4 + int(zufall.bounded(2u))] = eines(klassen); break;
            case 3: f[10 + int(zufall.bounded(2u))] = LdapPfad(eines(objekte)); break;
            case 4:
                f[12] = eines(status);
                if (AbgleichlogObjekt(f[12]) || f[12] == AbgleichLaufZeile) {
                    f[14] = QStringLiteral("0");
                    const QString o = eines(objekte);
                    f[0] = LdapPfad(o);
                    alt.insert(AbgleichAltGuid, RueckgaengigGuid(o));
                } else if (f[14] == u"0") {
                    f[14] = QStringLiteral("1");
                }
                break;
            case 5: {
                QStringList s;
                for (const QString& x : schritte)
                    if (zufall.bounded(2u))
                        s << x;
                f[15] = s.join(u',');
                break;
            }
            case 6: f[6 + int(zufall.bounded(4u))] = eines(pfade); break;
            case 7: alt.insert(AbgleichAltGuid, RueckgaengigGuid(eines(objekte))); break;
            case 8:
                alt.insert(eines({"homeDirectory", "profilePath", "userAccountControl", "description"}),
                           eines(pfade + QStringList{"512", "0"}));
                break;
            default: {
                const QString g = eines(klassen);
                alt.insert(Journalwert::Gruppenpraefix, QString());
                alt.insert(eines({AbgleichAltGruppeRaus, AbgleichAltGruppeRein}),
                           g + u'|' + RueckgaengigGuid(LdapPfad(QStringLiteral("CN=") + g + u',' + users)));
                break;
            }
            }
            f[16] = AbgleichAltwerteText(alt);
            const QString neu = f.join(u';');
            // Changed in place, or as a further line of the slot or of a new one.
            switch (zufall.bounded(3u)) {
            case 0: zeilen[i] = neu; break;
            case 1: zeilen.insert(1 + int(zufall.bounded(quint32(zeilen.size() - 1))), neu); break;
            default:
                if (f[14] != u"0")
                    f[14] = QString::number(90 + k);
                zeilen << f.join(u';');
                break;
            }
        }
        d.ordner.schreiben(QStringLiteral("Logs/Abgleich/Log_Abgleich.txt"), datei(zeilen));
        // The record made to match as well: the line rules alone decide.
        QCOMPARE(akteNachziehen(Laufart::Abgleich, AbgleichlogPfad()), QString());
        d.meldungen.antworten = {MB::AntwortYes, MB::AntwortYes};
        AbgleichRueckgaengig();

        const QStringList nachher = fremde.stand();
        QVERIFY2(nachher == vorher, qPrintable(unterschied(vorher, nachher) + u'\n' + zeilen.join(u'\n')));
        for (const QString& l : std::as_const(d.logins))
            QVERIFY2(UserADsPath(l).startsWith(QStringLiteral("LDAP://")), qPrintable(l));
        for (const QString& o : {QStringLiteral("D:\\Schule\\Homes"), QStringLiteral("D:\\Schule\\Profile")})
            QVERIFY(d.fs->ordnerExistiert(o, kServer));
    }
};

KAV_TEST_MAIN(TestAbgleichRueckgaengig)
#include "tst_abgleich_rueckgaengig.moc"
