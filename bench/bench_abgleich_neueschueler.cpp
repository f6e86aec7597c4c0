// The comparison run's new pupils. Embedded: the realistic school of the
// tests (about 900 pupils, umlauts, long double names, twins, a name the
// directory cannot hold) planned from its export as new pupils and created
// with password, options, class group, home folder with hidden share,
// profile with ".V2" and rights: new pupils per second. On the test
// script's Samba DC (KAV_LDAP_URI set): new pupils of the same settings,
// folders and shares over SMB, the run once with and once without folders,
// beside one ldapmodify batch of the same directory changes (user with its
// attributes, password, account flags, logon hours, workstations, two
// memberships).
//   bench_abgleich_neueschueler [pupils on the DC]
#include "../tests/schoolyear/hlp_neueschueler.h"
#include "benchumgebung.h"

#include "app/Anmeldezeitenraster.h"
#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "directory/gruppen.h"
#include "groups/groups.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/ldapeinstellung.h"
#include "schoolyear/schoolyear.h"

#include "../tests/support/schulgenerator.h"
#include "schritt.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Used twice: typed into the form for the run and encoded as unicodePwd for the batch, so both
// sides set the same password.
const QString kPasswort = QStringLiteral("Sonne-2026!x");

// The settings of both parts besides the folders: class groups "gg_",
// fixed password, never expiring, logon hours on weekdays, two
// workstations, one extra group.
void kontoEinstellungen(const QString& extra)
{
    // Both callers run this after neue::formulareSetzen and before neue::planSetzen; the run
    // itself gets no arguments and depends on these global forms.
    auto& s3 = Form<frmAbgleichSchritt03>();
    s3.chkGruppeKlasse->setChecked(true);
    s3.opt_gg->setChecked(true);
    auto& s5 = Form<frmAbgleichSchritt05>();
    s5.txtPasswort->setText(kPasswort);
    s5.chkPW_laeuftnieab->setChecked(true);
    s5.chkLoginzeiten->setChecked(true);
    s5.Anmeldezeiten->AlleSetzen(false);
    // The grid is one row of hour cells, 24 to a day, cleared beforehand. Day 1 at hour 6 is cell
    // 30, day 5 at hour 17 is cell 137; that makes 60 cells set, and the first and the last day
    // stay empty.
    for (int tag = 1; tag <= 5; ++tag)
        for (int stunde = 6; stunde < 18; ++stunde)
            s5.Anmeldezeiten->ZelleSetzen(tag * 24 + stunde, true);
    s5.chkAlleWorkstations->setChecked(false);
    // addItems appends, so a second call on the same filled form would list both workstations
    // twice. sambaDc unloads the forms between its two passes.
    s5.lstWorkstations->addItems({QStringLiteral("PC01"), QStringLiteral("PC02")});
    s5.lstExportGruppen->addItem(extra);
    s5.chk20Zeichen->setChecked(true);
}

// The outcome of one run: its wall time and the number of plan rows that ended as created. Once
// laufen has filled it, ms is at least 1 and may be divided by.
struct Ergebnis {
    qint64 ms = 0;
    int angelegt = 0;
};

// The run with the creating step over the plan set; created pupils counted.
Ergebnis laufen()
{
    QElapsedTimer t;
    t.start();
    neue::laufen();
    Ergebnis e;
    // Taken before the rows are counted, so the loop below is not in the time. A run of under a
    // millisecond counts as 1 ms, which keeps the rates from dividing by zero.
    e.ms = qMax<qint64>(1, t.elapsed());
    // The run reports through the status in the global plan. The comparison adds 1 for a created
    // pupil and 0 for any other status, so rows that failed just lower the count.
    for (const PlanEintrag& p : std::as_const(Modul.PlanEintraege))
        e.angelegt += p.Status == QLatin1String("Neu angelegt");
    return e;
}

// ---------------------------------------------------------------- realistic school

void realistischeSchule(const QString& programm)
{
    Gemessen(PlattformImOrdner(programm) && !DomaeneErreichbar().isEmpty(),
             QStringLiteral("eingebettete Domäne nicht erreichbar"));
    // Lives on this function's stack while a global pointer refers to it, so the pointer has to be
    // cleared again before the function returns.
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    const QString dc = QStringLiteral("DC01");
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = dc;
    Dateiserver& fs = DateiserverAktiv();
    for (const char* o : {"D:\\Schule", "D:\\Schule\\Homes", "D:\\Schule\\Profile"})
        SCHRITT(fs.ordnerErstellen(QString::fromLatin1(o), dc));
    SCHRITT(
        fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Schule"), QStringLiteral("D:\\Schule"), {}, -1, 0}));
    const QString homes = QStringLiteral("\\\\DC01\\Schule\\Homes\\");
    const QString profile = QStringLiteral("\\\\DC01\\Schule\\Profile\\");
    const QString domaene = AdsNamespaceLdap().value(0);
    const QString alt = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Klassen")));
    const QString neu = OU_DA(OuAnlegen(domaene, QStringLiteral("OU=Klassen2026")));
    // Has to exist before the run, because kontoEinstellungen enters this name as the extra group
    // of each new pupil.
    AdsObjekt g = AdsBinden(domaene).Create(QStringLiteral("group"), QStringLiteral("CN=Schueler"));
    g.Put(QStringLiteral("sAMAccountName"), QStringLiteral("Schueler"));
    SCHRITT(g.SetInfo());

    // The export planned against an empty school: every row a new pupil.
    const Schulexport schule = SchuleErzeugen(false);
    QList<AbgleichDateizeile> datei;
    for (const SchulSchueler& p : schule.schueler)
        datei << AbgleichDateizeile{p.nachname, p.vorname, p.klasse,
                                    p.geboren,  QString(), QStringLiteral("NEU")};
    // Smallest size: the first rows of the export.
    datei = datei.mid(0, groesse(int(datei.size()), 20));
    AbgleichPlanEinstellungen e;
    e.ouAlt = alt;
    e.ouNeu = neu;
    e.home = homes;
    e.profil = profile;
    // Switched off here; AbgleichDublettenUmbenennen goes over the finished entries instead.
    // Planning and renaming both happen before laufen starts its timer, so neither is part of the
    // measured rate.
    e.dubletten = false;
    AbgleichPlan plan = AbgleichPlanen({}, datei, e);
    AbgleichDublettenUmbenennen(plan.eintraege, int(plan.eintraege.size()));
    AbgleichGeplanteOUs() = plan.klassenOUsNeu;
    neue::formulareSetzen(alt, neu, homes, profile);
    kontoEinstellungen(QStringLiteral("Schueler"));
    neue::planSetzen(plan.eintraege);

    const Ergebnis r = laufen();
    // Counts a home only for a row that was created; the && spares the file server the question
    // for all other rows. The folder is looked up under the path the plan holds after the run.
    int homesDa = 0;
    for (const PlanEintrag& p : std::as_const(Modul.PlanEintraege))
        homesDa += p.Status == QLatin1String("Neu angelegt") && fs.ordnerExistiert(p.HomeNeu, dc);
    // The first figure is the whole export, the second the rows really planned, so they differ
    // when the list was cut to the smallest size. 900 created in 4500 ms would print as 200.0 per
    // second.
    std::printf(
        "Realistische Schule: %d Zeilen, %d geplante Neueintritte, %d angelegt (%d Homeordner) in %.1f s = "
        "%.1f neue Schüler/s (Konto, Passwort, Optionen, Anmeldezeiten, Workstations, zwei Gruppen, Home "
        "mit versteckter Freigabe, Profil mit .V2, Rechte; Ziel: keines vorgegeben)\n",
        int(schule.schueler.size()), int(plan.eintraege.size()), r.angelegt, homesDa, r.ms / 1000.0,
        r.angelegt * 1000.0 / double(r.ms));
    MeldungsAnzeigeSetzen(nullptr);
    FensterRegister::alleEntladen();
    // Asks for at least one created pupil and one home folder, not for every planned row.
    Gemessen(r.angelegt > 0 && homesDa > 0,
             QStringLiteral("Realistische Schule: %1 angelegt, %2 Homeordner").arg(r.angelegt).arg(homesDa));
}

// ---------------------------------------------------------------- Samba DC

// The directory changes of the run's new pupils as one ldapmodify batch.
qint64 stapel(const LdapEinstellung& e, const QString& ouDn, const QString& gruppe1, const QString& gruppe2,
              const QString& vorsilbe, int anzahl, const QByteArray& stunden, bool* ok)
{
    QByteArray f;
    // Encoded once, since all pupils get the same password. The value is binary, so LDIF needs it
    // in base64, marked by the double colon after the attribute name.
    const QByteArray pw = LdapVerbindung::unicodePwd(kPasswort).toBase64();
    // Each pupil becomes five records: add, password, account flags with hours and workstations,
    // and two memberships. 30 pupils make 150 records.
    for (int i = 0; i < anzahl; ++i) {
        const QString login = vorsilbe + QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
        // Written as plain text after "dn: ", without escaping or base64, so the prefix and the
        // OU's DN must hold ASCII only and the login no comma.
        const QByteArray dn = ("CN=" + login + u',' + ouDn).toUtf8();
        f += "dn: " + dn + "\nchangetype: add\nobjectClass: user\n" + LdifZeile("sAMAccountName", login) +
             LdifZeile("givenName", QStringLiteral("Ida")) + LdifZeile("sn", QStringLiteral("Neu")) +
             LdifZeile("description", login + QStringLiteral(" 6a <neu angelegt am 01.08.2026 07:45:12>")) +
             LdifZeile("department", QStringLiteral("6a")) +
             LdifZeile("employeeID", QStringLiteral("01.02.2015")) +
             LdifZeile("homeDirectory", QStringLiteral("\\\\srv\\") + login + u'$') +
             LdifZeile("homeDrive", QStringLiteral("H:")) +
             LdifZeile("profilePath", QStringLiteral("\\\\srv\\Profile\\6a\\") + login) + "\n";
        // The password comes before the account flags, because Active Directory refuses to enable
        // an account whose password does not meet the domain's policy.
        f += "dn: " + dn + "\nchangetype: modify\nreplace: unicodePwd\nunicodePwd:: " + pw + "\n-\n\n";
        // Three replaces in one record, parted by "-" lines, reach the server as a single modify;
        // the blank line ends the record.
        f += "dn: " + dn +
             "\nchangetype: modify\nreplace: userAccountControl\nuserAccountControl: 66048\n-\n" +
             "replace: logonHours\nlogonHours:: " + stunden.toBase64() + "\n-\nreplace: userWorkstations\n" +
             "userWorkstations: PC02,PC01\n-\n\n";
        // Membership is written on the group, so both groups must exist before the batch starts,
        // and the user's add record must stand before these.
        for (const QString& g : {gruppe1, gruppe2})
            f += "dn: " + ("CN=" + g + u',' + ouDn).toUtf8() +
                 "\nchangetype: modify\nadd: member\nmember: " + dn + "\n-\n\n";
    }
    QString fehler;
    // The time is returned even if the batch failed; only ok tells the caller whether it stands
    // for the full work.
    const qint64 ms = LdapmodifyStapel(e, f, &fehler);
    *ok = fehler.isEmpty();
    if (!*ok)
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    return ms;
}

// Switches the platform to the DC, makes a folder with a share and an OU of its own, runs the new
// pupils twice and the batch once, prints, and removes share, folder and OU. Without pupils or
// without a DC it returns before touching anything.
void sambaDc(int anzahl)
{
    if (anzahl <= 0 || !SambaGestartet())
        return;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    // Like ja, a local object handed out as a global pointer; hence every return from here on goes
    // through ende, which clears both.
    BenchKennwort kennwort;
    LdapKennwortAbfrageSetzen(&kennwort);
    QTemporaryDir programm;
    ProgrammpfadSetzen(programm.path());
    QDir(programm.path()).mkpath(QStringLiteral("Logs/Debug"));
    QDir(programm.path()).mkpath(QStringLiteral("Config/Forms"));
    // The settings file is placed in the temporary program folder, which disappears with this
    // function. It must be set before LdapEinstellungSchreiben below.
    LdapEinstellungsdateiSetzen(programm.filePath(QStringLiteral("Kavrilon.ini")));
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    // Fifteen minutes, set before the settings are written; the same object is later passed to the
    // batch.
    e.zeitlimitSekunden = 900;
    const auto ende = [] {
        FensterRegister::alleEntladen();
        LdapKennwortAbfrageSetzen(nullptr);
        MeldungsAnzeigeSetzen(nullptr);
        LdapEinstellungsdateiSetzen(QString());
    };
    // The order matters: the settings are written, the platform is set up, and only then is the
    // active file server looked at. The cast makes sure that folders really go over SMB and not to
    // another kind of server.
    if (!LdapEinstellungSchreiben(e) || !PlattformEinrichten() ||
        !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
        std::printf("Samba-DC: Verzeichnis oder SMB-Dateiserver nicht eingerichtet, übersprungen\n");
        ende();
        return;
    }
    Modul.Domaene = AngemeldeteDomaene();
    Dateiserver& fs = DateiserverAktiv();
    const QString server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
    // This mark goes into the names of folder, share, OU, groups, classes and logins, which keeps
    // runs with different marks apart on the same DC.
    const QString k = Kennung();
    const QString wurzel = QStringLiteral("D:\\kt-bench-neu-") + k;
    const QString freigabe = QStringLiteral("BN") + k;
    // The two calls report differently: the folder's result is asked with ok(), while the share's
    // is a number where 0 means success.
    if (!fs.ordnerErstellen(wurzel, server).ok() ||
        fs.freigabeAnlegen(server, Freigabe{freigabe, wurzel, {}, -1, 0}) != 0) {
        std::printf("Samba-DC: Freigabe nicht angelegt, übersprungen\n");
        ende();
        return;
    }
    SCHRITT(fs.ordnerErstellen(wurzel + QStringLiteral("\\Homes"), server));
    SCHRITT(fs.ordnerErstellen(wurzel + QStringLiteral("\\Profile"), server));
    const QString basis = QStringLiteral("\\\\") + server + u'\\' + freigabe;
    AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                       .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-neu-") + k);
    SCHRITT(ou.SetInfo());
    ou = AdsBinden(ou.ADsPath());
    const QString ouDn = ou.DistinguishedName();
    // Creates one object directly below the benchmark's OU and returns its path, which the loop
    // below needs for the school year. Only groups pass a sam; an organizational unit has no
    // sAMAccountName.
    const auto anlegen = [&](const QString& klasse, const QString& rdn, const QString& sam = {}) {
        AdsObjekt o = AdsBinden(ou.ADsPath()).Create(klasse, rdn);
        if (!sam.isEmpty())
            o.Put(QStringLiteral("sAMAccountName"), sam);
        SCHRITT(o.SetInfo());
        return o.ADsPath();
    };
    const QString extra = QStringLiteral("bx") + k;
    anlegen(QStringLiteral("group"), QStringLiteral("CN=") + extra, extra);

    // The run with folders, then without (accounts only), each in a school year of its own.
    Ergebnis mit, ohne;
    for (const bool ordner : {true, false}) {
        const QString jahr =
            anlegen(QStringLiteral("organizationalUnit"),
                    QStringLiteral("OU=Jahr") + (ordner ? QStringLiteral("M") : QStringLiteral("O")));
        // The class name also starts each login. With a mark "x1" the passes create "mx1n000" and
        // "ox1n000", so the second never meets accounts of the first; the batch uses "r" for the
        // same reason.
        const QString klasse = (ordner ? QStringLiteral("m") : QStringLiteral("o")) + k;
        QList<PlanEintrag> plan;
        for (int i = 0; i < anzahl; ++i)
            plan << neue::eintrag(klasse + QStringLiteral("n%1").arg(i, 3, 10, QChar(u'0')), klasse, jahr,
                                  basis + QStringLiteral("\\Homes\\"), basis + QStringLiteral("\\Profile\\"));
        neue::formulareSetzen(jahr, jahr, basis + QStringLiteral("\\Homes\\"),
                              basis + QStringLiteral("\\Profile\\"));
        kontoEinstellungen(extra);
        auto& s4 = Form<frmAbgleichSchritt04>();
        // These two boxes are the only options that differ between the passes, so the difference
        // in time is the cost of the folders.
        s4.chkCreateHome->setChecked(ordner);
        s4.chkCreateProfile->setChecked(ordner);
        neue::planSetzen(plan);
        (ordner ? mit : ohne) = laufen();
        FensterRegister::alleEntladen();
    }
    // Looks only into the class folder of the pass with folders and counts directories, not files.
    int homes = 0;
    for (const DateiEintrag& d : fs.auflisten(wurzel + QStringLiteral("\\Homes\\m") + k, server))
        homes += d.ordner;

    const QString g1 = QStringLiteral("r1") + k, g2 = QStringLiteral("r2") + k;
    anlegen(QStringLiteral("group"), QStringLiteral("CN=") + g1, g1);
    anlegen(QStringLiteral("group"), QStringLiteral("CN=") + g2, g2);
    bool ok = false;
    const qint64 msStapel = stapel(e, ouDn, g1, g2, QStringLiteral("r") + k, anzahl,
                                   Form<frmAbgleichSchritt05>().Anmeldezeiten->Anmeldezeiten(), &ok);
    FensterRegister::alleEntladen();

    std::printf(
        "Samba-DC: %d neue Schüler mit Konto, Passwort, Optionen, Anmeldezeiten, Workstations, zwei Gruppen, "
        "Home mit versteckter Freigabe, Profil mit .V2 und Rechten über SMB in %lld ms (%d angelegt, %d "
        "Homeordner): %.1f neue Schüler/s\n",
        anzahl, static_cast<long long>(mit.ms), mit.angelegt, homes, anzahl * 1000.0 / double(mit.ms));
    // The folder share per pupil is the difference of both runs over the pupils: 9000 ms and 3000
    // ms for 30 pupils give 200.0 ms.
    std::printf(
        "Samba-DC: derselbe Lauf ohne Ordner %lld ms (%d angelegt): %.1f neue Schüler/s; Ordnerteil je "
        "Schüler %.1f ms\n",
        static_cast<long long>(ohne.ms), ohne.angelegt, anzahl * 1000.0 / double(ohne.ms),
        double(mit.ms - ohne.ms) / anzahl);
    // Only the run without folders is set against the batch, as the batch creates none. 3000 ms
    // against 1500 ms prints 2.00: the run took twice as long.
    std::printf(
        "Samba-DC: ldapmodify-Stapel derselben Verzeichnisänderungen (User mit Attributen, Passwort, "
        "userAccountControl, logonHours, userWorkstations, zwei Mitgliedschaften) %lld ms%s = %.1f je "
        "Sekunde; Verhältnis Lauf ohne Ordner / Stapel %.2f\n",
        static_cast<long long>(msStapel), ok ? "" : " (FEHLER)", anzahl * 1000.0 / double(msStapel),
        double(ohne.ms) / double(msStapel));

    // The run's hidden home shares lie below the root too, so shares are picked by path and not by
    // name; this also catches the benchmark's own share. They go before the folders they point to.
    for (const Freigabe& f : fs.freigaben(server))
        if (f.pfad.startsWith(wurzel, Qt::CaseInsensitive))
            SCHRITT(fs.freigabeLoeschen(server, f.name));
    SCHRITT(fs.ordnerLoeschen(wurzel, server, true));
    // Done before ende, which takes away the password prompt's answerer and the settings file.
    SambaOuEntfernen(ou.ADsPath());
    ende();
}

} // namespace

int main(int argc, char** argv)
{
    // Stands before QApplication, which chooses its platform plugin while it is being constructed.
    OhneBildschirm();
    QApplication app(argc, argv);
    // Line buffering lets each result appear at once, also when the output goes into a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    AppFensterEintragen();
    GroupsFensterEintragen();
    SchoolyearFensterEintragen();
    // Answers true without opening anything, so no viewer starts during a run.
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
    {
        // The block ends the temporary folder's life before the DC part sets up its own.
        QTemporaryDir ordner;
        realistischeSchule(ordner.path());
    }
    // An argument of 0 or less becomes 0, which skips the DC part; the exit code is 0 then as
    // well.
    sambaDc(qMax(0, zahl(argc, argv, 1, 30, 3)));
    return 0;
}
