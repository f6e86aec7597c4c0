// The bulk folder runs on the embedded domain: 1,000 pupils (the number may
// be given as the first argument), each with an old home folder of 20 files
// on a hidden share, given new home folders below \\DC01\Homes with the data
// moved in, rights and hidden shares; the homes re-righted, then owned; old
// ".V2" and ".V6" profile folders of 20 files moved to class paths with
// rights; the profiles made mandatory, one shared profile entered and the
// profile paths cleared. When the test script's Samba DC is running
// (KAV_LDAP_* in the environment), the profile paths of its users (the
// number: second argument, 200) are cleared by the run beside one ldapmodify
// batch that writes the same attribute, as the reference. Then the folder
// runs on the DC, its file service over SMB (pupils: third argument, 100,
// each home and old profile folder of 20 files): home moves, re-righting,
// ownership and profile moves, each beside the same changes for as many
// other pupils done raw: one ldapmodify batch for the attributes and one
// batch of the same SMB operations through Samba's Python bindings.
#include "benchumgebung.h"

#include "bulk/besitzlauf.h"
#include "bulk/homepfadlauf.h"
#include "bulk/mandatorylauf.h"
#include "bulk/profilpfadlauf.h"
#include "bulk/rechtehomeslauf.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/smb.h"
#include "platform/ldap/ldapeinstellung.h"
#include "schritt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The profile paths cleared on the Samba DC beside a raw batch; false on a failure.
bool samba(int anzahl)
{
    // Without a running DC, or with a count of zero or less, the step counts as passed, so a
    // machine that has only the embedded domain can still end with exit code 0.
    if (anzahl <= 0 || !SambaGestartet())
        return true;
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString ou = SambaOuAnlegen(QStringLiteral("sammelordner-") + Kennung());
    if (ou.isEmpty())
        return false;
    const QByteArray ouDn = AdsBinden(ou).DistinguishedName().toUtf8();
    const QByteArray kennung = Kennung().toUtf8();
    // Both batches are built in the same loop but sent apart. The first creates the users. The
    // second gives them profile paths and is the timed reference; it also supplies the values that
    // ProfilEintraegeEntfernen later removes, so the run has nothing to measure unless it has gone
    // through.
    QByteArray anlegen, setzen;
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        // The login doubles as the CN, so the DN can be put together without a lookup. With a
        // Kennung of "k1", for example, user 7 becomes "pk1x7" below the OU of the run.
        const QByteArray login = "p" + kennung + "x" + QByteArray::number(i);
        const QByteArray dn = "CN=" + login + "," + ouDn;
        logins << QString::fromUtf8(login);
        anlegen += "dn: " + dn + "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + login + "\n\n";
        setzen += "dn: " + dn +
                  "\nchangetype: modify\nreplace: profilePath\nprofilePath: \\\\DC01\\Profile\\" + login +
                  "\n-\n\n";
    }
    QString fehler;
    // An empty fehler is the sign of success here. The time taken to create the users is printed
    // but is not part of the comparison.
    qint64 ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), anlegen, &fehler);
    std::printf("Samba: %d User angelegt (%lld ms)\n", anzahl, static_cast<long long>(ms));
    bool ok = fehler.isEmpty();
    if (ok) {
        ms = LdapmodifyStapel(SambaEinstellungAusUmgebung(), setzen, &fehler);
        // The rate is users times 1000 divided by milliseconds: 200 users in 500 ms print as 400.0
        // User/s. The run below uses the same formula, so the two figures can be compared
        // directly.
        std::printf(
            "Samba: Referenz ldapmodify-Stapel, Profilpfad von %d Usern geschrieben: %lld ms = %.1f User/s\n",
            anzahl, static_cast<long long>(ms), anzahl * 1000.0 / ms);
        ok = fehler.isEmpty();
    }
    if (ok) {
        // Replaces the short name of the embedded domain that main left in this field, before the
        // run is handed plain login names.
        Modul.Domaene = AdsSystemInformation().DomainShortName;
        SammelordnerAnzeige anzeige;
        QElapsedTimer t;
        t.start();
        const HomepfadErgebnis leer = ProfilEintraegeEntfernen(logins, anzeige);
        // At least 1 ms is assumed, because the value is a divisor in the rate below and a very
        // short run could measure 0.
        const qint64 leerMs = qMax<qint64>(1, t.elapsed());
        std::printf(
            "Samba: Profilpfade von %d Usern entfernt (Fehler %d): %lld ms = %.1f User/s (Referenz oben)\n",
            leer.erfolg, leer.fehler, static_cast<long long>(leerMs), leer.erfolg * 1000.0 / leerMs);
        ok = leer.fehler == 0;
    } else {
        // Reached when either batch failed; fehler then holds the text of the one that stopped the
        // sequence, since the second batch is not sent after a failed first one.
        std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
    }
    // Runs after success and after a failed batch alike. The OU has to go while the directory
    // connection is still set, so the backend is reset last.
    SambaOuEntfernen(ou);
    AdsBackendSetzen(nullptr);
    return ok;
}

// ---------------------------------------------------------------- the folder runs on the Samba DC

// The raw batch over SMB: the first line holds the account and the jobs.
// Paths are below the drive share D$. "anlegen": folders of files; "home":
// the old folder copied, checked by name and size, removed, the new folder's
// rights set at once and passed on to its items, its hidden share made;
// "rechte": the rights set and passed on;
// "besitz": the owner of every item of a tree set; "profil": per suffix
// copied, checked, removed and righted.
const char kOrdnerStapel[] = R"PY(
conn = libsmb.Conn(s, "D$", lp, creds)
dom = security.dom_sid(a["domsid"])
srv = None
wurzel = ""
ZUGRIFF = security.SEC_STD_READ_CONTROL | security.SEC_STD_WRITE_DAC | security.SEC_STD_WRITE_OWNER

def sd_setzen(pfad, sddl, info, ordner=True):
    f = conn.create(pfad, DesiredAccess=ZUGRIFF, ShareAccess=7, CreateDisposition=1,
                    CreateOptions=1 if ordner else 0)
    conn.set_sd(f, security.descriptor.from_sddl(sddl, dom), info)
    conn.close(f)

ACES = "(A;%s;0x1301bf;;;%s)(A;%s;FA;;;%s-500)(A;%s;FA;;;SY)(A;%s;FA;;;BA)"

def aces(art, sid):
    return ACES % (art, sid, art, a["domsid"], art, art)

# The folder's entries, then their inherited copies on everything below
# (the server does not pass them on by itself), one write per item.
def rechte(pfad, sid):
    sd_setzen(pfad, "D:PAI" + aces("OICI", sid), security.SECINFO_DACL | security.SECINFO_PROTECTED_DACL)
    weitergeben(pfad, sid)

def weitergeben(pfad, sid):
    for e in conn.list(pfad):
        kind = pfad + "\\" + e["name"]
        ordner = bool(e["attrib"] & 0x10)
        sd_setzen(kind, "D:AI" + aces("OICIID" if ordner else "ID", sid), security.SECINFO_DACL, ordner)
        if ordner:
            weitergeben(kind, sid)

def kopieren(q, z):
    try:
        conn.mkdir(z)
    except Exception:
        pass
    for e in conn.list(q):
        if e["attrib"] & 0x10:
            kopieren(q + "\\" + e["name"], z + "\\" + e["name"])
        else:
            conn.savefile(z + "\\" + e["name"], conn.loadfile(q + "\\" + e["name"]))

def geprueft(q, z):
    imziel = {e["name"].lower(): e for e in conn.list(z)}
    for e in conn.list(q):
        d = imziel.get(e["name"].lower())
        if d is None or (d["attrib"] & 0x10) != (e["attrib"] & 0x10):
            return False
        if e["attrib"] & 0x10:
            if not geprueft(q + "\\" + e["name"], z + "\\" + e["name"]):
                return False
        elif d["size"] != e["size"]:
            return False
    return True

def verschieben(q, z):
    kopieren(q, z)
    if not geprueft(q, z):
        raise Exception("nicht im Ziel: " + q)
    conn.deltree(q)

def besitz(pfad, ordner):
    sd_setzen(pfad, "O:BA", security.SECINFO_OWNER, ordner)
    n = 1
    if ordner:
        for e in conn.list(pfad):
            n += besitz(pfad + "\\" + e["name"], bool(e["attrib"] & 0x10))
    return n

elemente = 0
for j in a["auftraege"]:
    art = j["art"]
    if art == "anlegen":
        try:
            conn.mkdir(j["ordner"])
        except Exception:
            pass
        for i in range(j["dateien"]):
            conn.savefile(j["ordner"] + "\\" + ("ntuser.dat" if i == 0 else "Datei%d.txt" % i), b"x" * 1000)
    elif art == "home":
        verschieben(j["alt"], j["neu"])
        rechte(j["neu"], j["sid"])
        if srv is None:
            srv = srvsvc.srvsvc("ncacn_np:%s" % s, lp, creds)
            wurzel = srv.NetShareGetInfo(unc, "D$", 2).path.rstrip("\\")
        i = srvsvc.NetShareInfo2()
        i.name = j["freigabe"]
        i.type = 0
        i.comment = "Home von " + j["login"]
        i.path = wurzel + "\\" + j["neu"]
        i.max_users = 0xFFFFFFFF
        i.permissions = 0
        i.current_users = 0
        i.password = None
        srv.NetShareAdd(unc, 2, i, None)
    elif art == "rechte":
        rechte(j["neu"], j["sid"])
    elif art == "besitz":
        elemente += besitz(j["neu"], True)
    elif art == "profil":
        for n in j["endungen"]:
            verschieben(j["alt"] + n, j["neu"] + n)
            rechte(j["neu"] + n, j["sid"])
    elif art == "loeschen":
        if srv is None:
            srv = srvsvc.srvsvc("ncacn_np:%s" % s, lp, creds)
        try:
            srv.NetShareDel(unc, j["freigabe"], 0)
        except Exception as e:
            print("nicht entfernt: %s (%s)" % (j["freigabe"], e), file=sys.stderr)
print(elemente)
)PY";

// Runs the batch of jobs; the milliseconds (the interpreter's start and the
// connections included), or -1 (said on stderr). The number it prints
// (items owned) goes into ausgabe.
qint64 ordnerStapel(const QString& server, const QString& domaenenSid, const QJsonArray& auftraege,
                    int* ausgabe = nullptr)
{
    // The account comes from the same environment variables as the directory login and is split
    // into user, domain and password. Modul.Domaene is passed in as well, so it must be set before
    // the first batch is started.
    const SmbZugang z = SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"),
                                                  qEnvironmentVariable("KAV_LDAP_PASSWORD"), Modul.Domaene);
    // The script above reads "domsid" before it looks at the first job, so a valid domain SID is
    // needed even for a list that holds nothing but share removals.
    const QJsonObject auftrag{
        {QStringLiteral("benutzer"), z.benutzer}, {QStringLiteral("domaene"), z.domaene},
        {QStringLiteral("kennwort"), z.kennwort}, {QStringLiteral("server"), server},
        {QStringLiteral("domsid"), domaenenSid},  {QStringLiteral("auftraege"), auftraege}};
    QByteArray text;
    const qint64 ms = SambaPythonStapel(kOrdnerStapel, auftrag, &text);
    // On failure the caller's number stays as it was, so callers have to initialise it. The script
    // prints its count for job lists without ownership jobs too; it is then 0.
    if (ms >= 0 && ausgabe)
        *ausgabe = text.trimmed().toInt();
    return ms;
}

// Answers the password query of the directory layer from the environment, so that the benchmark
// runs without a dialog. The three texts passed with the query are ignored, and returning true
// reports the password as entered.
class BenchKennwort : public LdapKennwortAbfrage {
public:
    bool abfragen(const QString&, const QString&, const QString&, QString& kennwort) override
    {
        kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
        return true;
    }
};

// One comparison line: the run beside the raw batches for as many folders.
void vergleich(const char* was, int ordner, qint64 laufMs, qint64 rohMs, int fehler)
{
    // A raw time of -1 marks a failed batch: its rate and the ratio are then printed as 0 with
    // "(FEHLER)" instead of being calculated. The run's time is divided by unchecked, so callers
    // pass at least 1. Example: 100 folders, run 5000 ms, raw 2500 ms give 20.0 and 40.0 Ordner/s
    // and a ratio of 0.50; a ratio above 1 means the run was faster than the raw batch.
    std::printf("Samba-DC: %s: Lauf %d Ordner in %lld ms = %.1f Ordner/s (Fehler %d); roher Stapel "
                "(ldapmodify + SMB-Python) %lld ms = %.1f Ordner/s%s; Verhältnis Stapel/Lauf %.2f\n",
                was, ordner, static_cast<long long>(laufMs), ordner * 1000.0 / double(laufMs), fehler,
                static_cast<long long>(rohMs), rohMs > 0 ? ordner * 1000.0 / double(rohMs) : 0.0,
                rohMs > 0 ? "" : " (FEHLER)", rohMs > 0 ? double(rohMs) / double(laufMs) : 0.0);
}

// The folder runs on the DC over SMB, each beside the raw batch for a second
// class of as many pupils; false on a failure.
bool sambaOrdner(int anzahl)
{
    if (anzahl <= 0 || !SambaGestartet())
        return true;
    BenchKennwort kennwort;
    // Only the address of the local object is registered, so it has to be withdrawn before this
    // function returns. The early exit below does this itself; the later exits do it through
    // aufraeumen.
    LdapKennwortAbfrageSetzen(&kennwort);
    QTemporaryDir programm;
    ProgrammordnerSetzen(programm.path());
    QDir(programm.path()).mkpath(QStringLiteral("Logs/Debug"));
    // The settings file is redirected into the temporary folder before LdapEinstellungSchreiben is
    // called, so the benchmark's settings land there and disappear with the folder.
    LdapEinstellungsdateiSetzen(programm.filePath(QStringLiteral("Kavrilon.ini")));
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    // The raised time limit belongs to the settings written for the run, and the same object is
    // handed to the raw ldapmodify batches later, so both sides work with equal settings.
    e.zeitlimitSekunden = 900;
    // The order matters: the settings are written first, then the platform is set up from them,
    // and only then can the active file server be examined. The cast makes sure that SMB is really
    // being measured and not another Dateiserver. In contrast to a DC that is not running, a
    // failure here makes the benchmark fail.
    if (!LdapEinstellungSchreiben(e) || !PlattformEinrichten() ||
        !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
        std::printf("Samba-DC Ordner: Verzeichnis oder SMB-Dateiserver nicht eingerichtet, übersprungen\n");
        LdapKennwortAbfrageSetzen(nullptr);
        return false;
    }
    // Both fields still hold the values of the embedded domain from main and are replaced before
    // paths and accounts are used.
    Modul.Domaene = AngemeldeteDomaene();
    Modul.Domaenencontroller = Modul.Domaene;
    Dateiserver& fs = DateiserverAktiv();
    const QString server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
    const QString k = Kennung();
    // The working folder is needed in two spellings: relative to D$ for the jobs of the Python
    // batch, and with "D:\" in front for the calls to the Dateiserver. Both must name the same
    // folder, which is why the second is derived from the first.
    const QString wurzelRel = QStringLiteral("kt-bench-so-") + k; // below D$
    const QString wurzel = QStringLiteral("D:\\") + wurzelRel;
    const QString unc = QStringLiteral("\\\\") + server + u'\\';
    const QString homes = QStringLiteral("BHo") + k, alt = QStringLiteral("BAl") + k,
                  profile = QStringLiteral("BPr") + k;
    // The && chain stops creating things after the first failure. In that case the OU is not
    // created either and ou stays empty, so the single test of ou further down covers folders,
    // shares and OU together.
    bool ok = fs.ordnerErstellen(wurzel, server).ok();
    for (const QString& n : {QStringLiteral("Homes"), QStringLiteral("Alt"), QStringLiteral("Profile")})
        ok = ok && fs.ordnerErstellen(wurzel + u'\\' + n, server).ok();
    ok = ok &&
         fs.freigabeAnlegen(server, Freigabe{homes, wurzel + QStringLiteral("\\Homes"), {}, -1, 0}) == 0 &&
         fs.freigabeAnlegen(server, Freigabe{alt, wurzel + QStringLiteral("\\Alt"), {}, -1, 0}) == 0 &&
         fs.freigabeAnlegen(server, Freigabe{profile, wurzel + QStringLiteral("\\Profile"), {}, -1, 0}) == 0;
    const QString ou =
        ok ? OuAnlegen(QStringLiteral("LDAP://") + e.basis, QStringLiteral("OU=kt-bench-so-") + k)
           : QString();
    // Undoes the setup and has to be called on every exit from here on. Shares go before the
    // folder they point to, and the OU goes while the directory backend is still set; the global
    // backends and the password query are reset after that. It captures by reference, so it sees
    // the state at the time of the call.
    const auto aufraeumen = [&] {
        // The run's shares through the backend; what it cannot remove (the
        // batch's own shares) through the batch.
        QJsonArray weg;
        // Shares are recognised by their path, not by their name, which also finds the hidden
        // shares made for the pupils. The part relative to D$ is compared because the raw batch
        // registers its shares with the path the server reports for D$, which need not begin with
        // "D:\".
        for (const Freigabe& f : fs.freigaben(server))
            if (f.pfad.contains(wurzelRel, Qt::CaseInsensitive) && fs.freigabeLoeschen(server, f.name) != 0)
                weg.append(QJsonObject{{QStringLiteral("art"), QStringLiteral("loeschen")},
                                       {QStringLiteral("freigabe"), f.name}});
        // Read again here because the lambda can run before domaenenSid further down has been
        // initialised, namely when the setup of folders, shares or OU fails.
        const QString sid = AdsSidText(
            AdsBinden(QStringLiteral("LDAP://") + e.basis).Get(QStringLiteral("objectSid")).toByteArray());
        ordnerStapel(server, sid, weg);
        SCHRITT(fs.ordnerLoeschen(wurzel, server, true));
        if (!ou.isEmpty())
            SambaOuEntfernen(ou);
        AdsBackendSetzen(nullptr);
        DateiserverSetzen(nullptr);
        LdapKennwortAbfrageSetzen(nullptr);
        LdapEinstellungsdateiSetzen(QString());
    };
    if (ou.isEmpty()) {
        std::fprintf(stderr, "Samba-DC Ordner: Arbeitsordner, Freigaben oder OU nicht angelegt\n");
        aufraeumen();
        return false;
    }
    // unc already ends in a backslash, and the two base paths get one as well, like the value main
    // uses for the embedded domain.
    Modul.PfadHomes = unc + homes + u'\\';
    Modul.PfadProfile = unc + profile + u'\\';
    const QString domaenenSid = AdsSidText(
        AdsBinden(QStringLiteral("LDAP://") + e.basis).Get(QStringLiteral("objectSid")).toByteArray());

    // Two classes: 7b for the run, 7c for the raw batches; each pupil with an
    // old home and old ".V2" and ".V6" profile folders of 20 files.
    QElapsedTimer t;
    // Measures the whole preparation, accounts and folders together. The same timer is restarted
    // for the runs, so none of this time enters a comparison.
    t.start();
    const QByteArray ouDn = AdsBinden(ou).DistinguishedName().toUtf8();
    QByteArray ldif;
    QJsonArray anlegen;
    QStringList lauf, roh;
    // The class OUs are placed at the front of the batch because ldapmodify works through the
    // entries in order and a user cannot be added below an OU that does not exist yet.
    for (const char* klasse : {"7b", "7c"})
        ldif += QByteArray("dn: OU=") + klasse + "," + ouDn +
                "\nchangetype: add\nobjectClass: organizationalUnit\n\n";
    // The first half of the numbers belongs to the run, the second to the raw batches. With 100
    // pupils, 0 to 99 get logins with "a" in class 7b and 100 to 199 get logins with "r" in class
    // 7c, so the first raw login ends in 00100.
    for (int i = 0; i < 2 * anzahl; ++i) {
        const bool imLauf = i < anzahl;
        const QString login =
            QStringLiteral("o%1%2%3").arg(QChar(imLauf ? u'a' : u'r')).arg(k).arg(i, 5, 10, QChar(u'0'));
        (imLauf ? lauf : roh) << login;
        const QByteArray l = login.toUtf8();
        // The profile path is entered without a version suffix, since Windows appends ".V2" or
        // ".V6" itself. The "P" after the login keeps the profile folders apart from the old home,
        // which lies in the same Alt folder under the plain login.
        ldif +=
            "dn: CN=" + l + ",OU=" + (imLauf ? "7b" : "7c") + "," + ouDn +
            "\nchangetype: add\nobjectClass: user\nsAMAccountName: " + l +
            "\nhomeDirectory: " + (unc + alt + u'\\' + login).toUtf8() +
            "\nhomeDrive: H:\nprofilePath: " + (unc + alt + u'\\' + login + QStringLiteral("P")).toUtf8() +
            "\n\n";
        // Three jobs per pupil: the old home and the two profile folders. In each one the batch
        // writes ntuser.dat and then Datei1.txt to Datei19.txt, so Datei19.txt is the last of the
        // 20 files and serves as the sample for a complete move later.
        const QString a = wurzelRel + QStringLiteral("\\Alt\\") + login;
        for (const QString& ordner : {a, a + QStringLiteral("P.V2"), a + QStringLiteral("P.V6")})
            anlegen.append(QJsonObject{{QStringLiteral("art"), QStringLiteral("anlegen")},
                                       {QStringLiteral("ordner"), ordner},
                                       {QStringLiteral("dateien"), 20}});
    }
    QString fehler;
    LdapmodifyStapel(e, ldif, &fehler);
    // If the accounts could not be created, the || skips the SMB batch. Its own errors are
    // reported by ordnerStapel as -1, so the text printed here can be empty.
    if (!fehler.isEmpty() || ordnerStapel(server, domaenenSid, anlegen) < 0) {
        std::fprintf(stderr, "Samba-DC Ordner: Vorbereitung: %s\n", qPrintable(fehler));
        aufraeumen();
        return false;
    }
    // The raw batch writes access entries by SID and does no name lookup. The SIDs are fetched
    // beforehand, outside the timed sections, and only for class 7c, because the run works from
    // login names.
    QHash<QString, QString> sids;
    for (const QString& login : std::as_const(roh))
        sids.insert(login, AdsSidText(AdsBinden(QStringLiteral("LDAP://CN=") + login +
                                                QStringLiteral(",OU=7c,") + QString::fromUtf8(ouDn))
                                          .Get(QStringLiteral("objectSid"))
                                          .toByteArray()));
    std::printf("Samba-DC: 2 x %d Schüler mit altem Home und alten Profilordnern .V2/.V6 (je 20 Dateien) "
                "angelegt: %lld ms\n",
                anzahl, static_cast<long long>(t.elapsed()));

    SammelordnerAnzeige anzeige;
    bool alleOk = true;
    // Adds up the two raw parts: 400 ms for the attributes and 2100 ms over SMB give 2500 ms. With
    // empty attributes only the SMB part counts. A failure in either part gives -1, and after a
    // failed ldapmodify the SMB jobs are not started. The casts to qint64 are needed because all
    // return statements of the lambda must have the same type.
    const auto rohMessen = [&](const QByteArray& attribute, const QJsonArray& auftraege,
                               int* ausgabe = nullptr) {
        qint64 ms = 0;
        if (!attribute.isEmpty()) {
            ms = LdapmodifyStapel(e, attribute, &fehler);
            if (!fehler.isEmpty()) {
                std::fprintf(stderr, "ldapmodify: %s\n", qPrintable(fehler));
                return qint64(-1);
            }
        }
        const qint64 smb = ordnerStapel(server, domaenenSid, auftraege, ausgabe);
        return smb < 0 ? qint64(-1) : ms + smb;
    };
    // Valid for pupils of the raw class only, as 7c is fixed in the DN. The explicit return type
    // makes sure a finished QByteArray is returned; with Qt's string builder enabled, a deduced
    // type could be an expression that refers to temporaries.
    const auto dn = [&](const QString& login) -> QByteArray {
        return "CN=" + login.toUtf8() + ",OU=7c," + ouDn;
    };

    // Home moves: new homes below the class with the data, rights, hidden shares.
    HomepfadEinstellungen he;
    // %OU% becomes the name of the pupil's OU and %username% the login, so the first pupil's home
    // ends up in Homes\7b below the working folder. The sample check further down relies on
    // exactly that path.
    he.muster = unc + homes + QStringLiteral("\\%OU%\\%username%");
    he.datenuebernahme = true;
    he.gruppen = {QStringLiteral("Administratoren\\Full")};
    t.restart();
    const HomepfadErgebnis hr = HomepfadeSetzen(lauf, he, anzeige);
    const qint64 homeMs = qMax<qint64>(1, t.elapsed());
    // The script's mkdir creates one level and swallows its errors, so the class folder has to
    // exist before the jobs copy into it. It is created after the run's time has been taken and
    // before the raw timing begins.
    SCHRITT(fs.ordnerErstellen(wurzel + QStringLiteral("\\Homes\\7c"), server));
    QByteArray homeLdif;
    QJsonArray homeJobs;
    for (const QString& login : std::as_const(roh)) {
        // The home directory is pointed at the hidden share named after the login plus "$", which
        // the SMB job for the same pupil creates afterwards. The empty line at the end closes the
        // LDIF entry.
        homeLdif += "dn: " + dn(login) + "\nchangetype: modify\nreplace: homeDirectory\nhomeDirectory: " +
                    (unc + login + u'$').toUtf8() + "\n-\nreplace: homeDrive\nhomeDrive: H:\n-\n\n";
        homeJobs.append(
            QJsonObject{{QStringLiteral("art"), QStringLiteral("home")},
                        {QStringLiteral("login"), login},
                        {QStringLiteral("alt"), wurzelRel + QStringLiteral("\\Alt\\") + login},
                        {QStringLiteral("neu"), wurzelRel + QStringLiteral("\\Homes\\7c\\") + login},
                        {QStringLiteral("sid"), sids.value(login)},
                        {QStringLiteral("freigabe"), login + u'$'}});
    }
    const qint64 homeRoh = rohMessen(homeLdif, homeJobs);
    // Besides the counts of the run, one pupil is checked on the disk: the last file must have
    // arrived and the old folder must be gone. A run that copied without removing the source would
    // therefore not pass.
    const bool homeOk = hr.fehler == 0 && hr.erfolg == anzahl &&
                        fs.dateiExistiert(wurzel + QStringLiteral("\\Homes\\7b\\") + lauf.first() +
                                              QStringLiteral("\\Datei19.txt"),
                                          server) &&
                        !fs.ordnerExistiert(wurzel + QStringLiteral("\\Alt\\") + lauf.first(), server);
    vergleich(homeOk ? "Homes verschoben, mit Rechten und versteckter Freigabe (Stichprobe ok)"
                     : "Homes verschoben, mit Rechten und versteckter Freigabe (Stichprobe FEHLT)",
              anzahl, homeMs, homeRoh, hr.fehler);
    alleOk = alleOk && homeOk && homeRoh > 0;

    // Re-righting the homes (no attribute changes: the raw side is SMB only).
    HomeRechtetabelle tabelle;
    // The homes from the move before are righted again, with the same group entry as there, so
    // this step depends on the move having put them in place on both sides.
    tabelle.gruppen = {QStringLiteral("Administratoren\\Full")};
    t.restart();
    const HomepfadErgebnis rr = RechteHomesSetzen(lauf, tabelle, anzeige);
    const qint64 rechteMs = qMax<qint64>(1, t.elapsed());
    QJsonArray rechteJobs;
    for (const QString& login : std::as_const(roh))
        rechteJobs.append(
            QJsonObject{{QStringLiteral("art"), QStringLiteral("rechte")},
                        {QStringLiteral("neu"), wurzelRel + QStringLiteral("\\Homes\\7c\\") + login},
                        {QStringLiteral("sid"), sids.value(login)}});
    const qint64 rechteRoh = rohMessen({}, rechteJobs);
    vergleich("Homes neu berechtigt", anzahl, rechteMs, rechteRoh, rr.fehler);
    alleOk = alleOk && rr.fehler == 0 && rechteRoh > 0;

    // Ownership of the class's home tree.
    BesitzAnzeige besitz;
    // The counter is global and already holds the number from main's own ownership run. It starts
    // at zero here so that the figures and the check below describe this run alone.
    BesitzZaehler = 0;
    t.restart();
    BesitzUebernehmenLauf({{unc + homes + QStringLiteral("\\7b"), true}}, besitz);
    const qint64 besitzMs = qMax<qint64>(1, t.elapsed());
    // Receives the number the script prints. It stays 0 when the batch fails, in which case the
    // output is marked with "(FEHLER)".
    int rohElemente = 0;
    const qint64 besitzRoh =
        rohMessen({},
                  QJsonArray{QJsonObject{{QStringLiteral("art"), QStringLiteral("besitz")},
                                         {QStringLiteral("neu"), wurzelRel + QStringLiteral("\\Homes\\7c")}}},
                  &rohElemente);
    // The running number leaves out the subfolders (the homes); the items are all of them.
    const int elemente = BesitzZaehler + anzahl;
    // Example with 100 pupils of 20 files each: the counter shows 2000 files plus the class folder
    // = 2001, and adding the 100 home folders gives 2101. The raw batch counts the class folder
    // and everything below it and so arrives at 2101 too, which makes the two element rates
    // comparable.
    std::printf(
        "Samba-DC: Besitz übernommen: Lauf %d Elemente (Zähler %d) in %lld ms = %.1f Elemente/s, %.1f "
        "Ordner/s; roher Stapel %d Elemente in %lld ms = %.1f Elemente/s%s; Verhältnis Stapel/Lauf %.2f\n",
        elemente, BesitzZaehler, static_cast<long long>(besitzMs), elemente * 1000.0 / double(besitzMs),
        anzahl * 1000.0 / double(besitzMs), rohElemente, static_cast<long long>(besitzRoh),
        besitzRoh > 0 ? rohElemente * 1000.0 / double(besitzRoh) : 0.0, besitzRoh > 0 ? "" : " (FEHLER)",
        besitzRoh > 0 ? double(besitzRoh) / double(besitzMs) : 0.0);
    // The exact count is required: 20 files per pupil plus one for the class folder. A changed
    // number of files in the setup has to be carried over to this line.
    alleOk = alleOk && besitzRoh > 0 && BesitzZaehler == anzahl * 20 + 1;

    // Profile moves: ".V2" and ".V6" (and the folder without a suffix) to class paths with rights.
    ProfilpfadEinstellungen pe;
    // %Klasse% is filled with 7b for these pupils, as the sample check below expects. The ".V5"
    // variant is switched off; the setup created folders for ".V2" and ".V6" only.
    pe.muster = unc + profile + QStringLiteral("\\%Klasse%\\%Username%");
    pe.v5 = false;
    t.restart();
    const HomepfadErgebnis pr = ProfileAnlegenUndEintragen(lauf, pe, anzeige);
    const qint64 profilMs = qMax<qint64>(1, t.elapsed());
    // As with the homes, the raw batch needs the class folder to exist, and creating it stays
    // outside both timings.
    SCHRITT(fs.ordnerErstellen(wurzel + QStringLiteral("\\Profile\\7c"), server));
    QByteArray profilLdif;
    QJsonArray profilJobs;
    for (const QString& login : std::as_const(roh)) {
        profilLdif += "dn: " + dn(login) + "\nchangetype: modify\nreplace: profilePath\nprofilePath: " +
                      (unc + profile + QStringLiteral("\\7c\\") + login).toUtf8() + "\n-\n\n";
        // "alt" and "neu" carry no suffix; the script appends each entry of "endungen" to both.
        // One job therefore moves and rights two folders, for example from the old "...P.V2" to
        // the new "....V2".
        profilJobs.append(QJsonObject{
            {QStringLiteral("art"), QStringLiteral("profil")},
            {QStringLiteral("alt"), wurzelRel + QStringLiteral("\\Alt\\") + login + u'P'},
            {QStringLiteral("neu"), wurzelRel + QStringLiteral("\\Profile\\7c\\") + login},
            {QStringLiteral("sid"), sids.value(login)},
            {QStringLiteral("endungen"), QJsonArray{QStringLiteral(".V2"), QStringLiteral(".V6")}}});
    }
    const qint64 profilRoh = rohMessen(profilLdif, profilJobs);
    // Looks at the ".V6" folder, the second of the two suffixes, and at its last file.
    const bool profilOk = pr.fehler == 0 && pr.erfolg == anzahl &&
                          fs.dateiExistiert(wurzel + QStringLiteral("\\Profile\\7b\\") + lauf.first() +
                                                QStringLiteral(".V6\\Datei19.txt"),
                                            server);
    // The run counts users, but two folders were moved for each of them, so 100 pupils are entered
    // as 200 folders for both rates.
    vergleich(profilOk ? "Profile (.V2, .V6) verschoben, mit Rechten (Stichprobe ok), Ordner = 2 je User"
                       : "Profile (.V2, .V6) verschoben, mit Rechten (Stichprobe FEHLT), Ordner = 2 je User",
              anzahl * 2, profilMs, profilRoh, pr.fehler);
    alleOk = alleOk && profilOk && profilRoh > 0;

    aufraeumen();
    return alleOk;
}

} // namespace

// The steps on the embedded domain build on one another: the moved homes are righted and then
// owned, and the moved profiles are made mandatory before their paths are replaced and cleared.
// The Samba parts come last because they exchange the global backends and the fields of Modul and
// do not restore the embedded domain afterwards. The exit code is 0 only if all checks passed.
int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, since Qt chooses its platform plugin at that
    // moment.
    OhneBildschirm();
    QApplication app(argc, argv);
    // Line buffering makes each result line appear at once, even when the output goes to a file or
    // a pipe. setvbuf must be called before anything is written to stdout.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int anzahl = zahl(argc, argv, 1, 1000, 10);
    QTemporaryDir ordner;
    if (!PlattformImOrdner(ordner.path()))
        return 1;
    ImmerJa ja;
    MeldungsAnzeigeSetzen(&ja);
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.Domaenencontroller = QStringLiteral("DC01");
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();

    QElapsedTimer t;
    t.start();
    // The name of this OU returns as the folder name in the home and profile paths, where %OU% and
    // %Klasse% are replaced; the checks below look in D:\Homes\7b and D:\Profile\7b.
    const QString klassenOu = OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=7b"));
    if (klassenOu.isEmpty())
        return 1;
    AdsObjekt klasse = AdsBinden(klassenOu);
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc));
    SCHRITT(
        fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Alt"), dc));
    QStringList logins;
    for (int i = 0; i < anzahl; ++i) {
        // The number is padded to five digits, so the first pupil is s00000. The sample checks
        // below name this login literally, so they depend on the format and on at least one pupil
        // existing.
        const QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        const QString alt = QStringLiteral("D:\\Alt\\") + login;
        SCHRITT(fs.ordnerErstellen(alt, dc));
        for (int d = 0; d < 20; ++d)
            SCHRITT(
                fs.dateiSchreiben(alt + QStringLiteral("\\Datei%1.txt").arg(d), QByteArray(1000, 'x'), dc));
        // The trailing "$" hides the share from browsing. The home directory entered below names
        // this share and not the folder, so the move has to find its way from the share to D:\Alt.
        SCHRITT(fs.freigabeAnlegen(dc, Freigabe{login + u'$', alt, {}, -1, 0}));
        AdsObjekt u = klasse.Create(QStringLiteral("user"), QStringLiteral("CN=") + login);
        u.Put(QStringLiteral("sAMAccountName"), login);
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        // Create and Put only fill the object; SetInfo writes it to the directory. A failure ends
        // the benchmark, as the later figures and checks assume the full number of pupils.
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return 1;
        }
        logins << login;
    }
    std::printf("%d User mit altem Home (20 Dateien) auf versteckter Freigabe angelegt: %lld ms\n", anzahl,
                static_cast<long long>(t.elapsed()));

    HomepfadEinstellungen e;
    e.muster = QStringLiteral("\\\\DC01\\Homes\\%OU%\\%username%");
    e.datenuebernahme = true;
    e.gruppen = {QStringLiteral("Administratoren\\Full")};
    HomepfadAnzeige anzeige;
    // Restarted here so that creating the accounts, folders and files is not counted.
    t.restart();
    const HomepfadErgebnis r = HomepfadeSetzen(logins, e, anzeige);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    // Checks the first pupil on the server's disk: the last of the files Datei0.txt to Datei19.txt
    // has arrived and the old folder no longer exists.
    const bool ok = fs.dateiExistiert(QStringLiteral("D:\\Homes\\7b\\s00000\\Datei19.txt"), dc) &&
                    !fs.ordnerExistiert(QStringLiteral("D:\\Alt\\s00000"), dc);
    std::printf(
        "%d Homes verschoben, mit Rechten und versteckter Freigabe (Fehler %d, Stichprobe %s): %lld ms = "
        "%.1f Ordner/s (Ziel: keines vorgegeben)\n",
        r.erfolg, r.fehler, ok ? "ok" : "FEHLT", static_cast<long long>(ms), r.erfolg * 1000.0 / ms);
    bool alleOk = r.fehler == 0 && ok;

    // The homes re-righted.
    HomeRechtetabelle tabelle;
    tabelle.gruppen = {QStringLiteral("Administratoren\\Full")};
    t.restart();
    const HomepfadErgebnis rechte = RechteHomesSetzen(logins, tabelle, anzeige);
    std::printf("%d Homes neu berechtigt (Fehler %d): %lld ms = %.1f Ordner/s (Ziel: keines vorgegeben)\n",
                rechte.erfolg, rechte.fehler, static_cast<long long>(t.elapsed()),
                rechte.erfolg * 1000.0 / qMax<qint64>(1, t.elapsed()));
    alleOk = alleOk && rechte.fehler == 0;

    // Ownership of the class's home tree.
    struct Zaehler : BesitzAnzeige {
    } besitz;
    BesitzZaehler = 0;
    t.restart();
    BesitzUebernehmenLauf({{QStringLiteral("D:\\Homes\\7b"), true}}, besitz);
    const qint64 besitzMs = qMax<qint64>(1, t.elapsed());
    std::printf("Besitz von %d Elementen (%d Homes) übernommen: %lld ms = %.1f Elemente/s, %.1f Ordner/s "
                "(Ziel: keines vorgegeben)\n",
                BesitzZaehler, anzahl, static_cast<long long>(besitzMs), BesitzZaehler * 1000.0 / besitzMs,
                anzahl * 1000.0 / besitzMs);

    // Old profiles (".V2" and ".V6" of 20 files each) moved to class paths with rights.
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Profile"), dc));
    SCHRITT(fs.freigabeAnlegen(
        dc, Freigabe{QStringLiteral("Profile"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
    // The homes were reached through their own hidden shares; the old profiles are addressed
    // through this common share, so it must exist before the profile run.
    SCHRITT(fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Alt"), QStringLiteral("D:\\Alt"), {}, -1, 0}));
    Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
    // The profile folders are created under D:\Alt only now, after the home moves, and carry the
    // login plus a suffix, for example D:\Alt\s00000.V2.
    for (const QString& login : std::as_const(logins)) {
        for (const char* v : {".V2", ".V6"}) {
            const QString alt = QStringLiteral("D:\\Alt\\") + login + QLatin1String(v);
            SCHRITT(fs.ordnerErstellen(alt, dc));
            // File 0 becomes ntuser.dat and the others Datei1.txt to Datei19.txt, so there are 20
            // files again. The mandatory step further down needs ntuser.dat, because it is
            // expected to turn up as ntuser.man.
            for (int d = 0; d < 20; ++d)
                SCHRITT(fs.dateiSchreiben(
                    alt + (d == 0 ? QStringLiteral("\\ntuser.dat") : QStringLiteral("\\Datei%1.txt").arg(d)),
                    QByteArray(1000, 'x'), dc));
        }
        AdsObjekt u =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + u'/' + login + QStringLiteral(",user"));
        // Entered without the version suffix, although the folders on the disk have one; the run
        // has to find ".V2" and ".V6" from this base path.
        u.setProfile(QStringLiteral("\\\\DC01\\Alt\\") + login);
        SCHRITT(u.SetInfo());
    }
    ProfilpfadEinstellungen pe;
    pe.muster = QStringLiteral("\\\\DC01\\Profile\\%Klasse%\\%Username%");
    pe.v5 = false;
    t.restart();
    const HomepfadErgebnis profile = ProfileAnlegenUndEintragen(logins, pe, anzeige);
    const qint64 profilMs = qMax<qint64>(1, t.elapsed());
    // Each half of the check looks at a different suffix: the new ".V6" folder must be complete
    // and the old ".V2" folder must be gone, so both variants are covered with two queries.
    const bool profilOk = fs.dateiExistiert(QStringLiteral("D:\\Profile\\7b\\s00000.V6\\Datei19.txt"), dc) &&
                          !fs.ordnerExistiert(QStringLiteral("D:\\Alt\\s00000.V2"), dc);
    // erfolg counts users, hence the factor 2 in the folder rate: 1000 users in 10,000 ms are
    // 200.0 Ordner/s.
    std::printf("%d Profile (.V2 und .V6) verschoben, mit Rechten (Fehler %d, Stichprobe %s): %lld ms = %.1f "
                "Ordner/s (Ziel: keines vorgegeben)\n",
                profile.erfolg, profile.fehler, profilOk ? "ok" : "FEHLT", static_cast<long long>(profilMs),
                profile.erfolg * 2 * 1000.0 / profilMs);
    alleOk = alleOk && profile.fehler == 0 && profilOk;

    // The profiles made mandatory (".V2" holds the hive file).
    t.restart();
    const MandatoryErgebnis man = ProfileVerpflichtendSetzen(logins, true, anzeige);
    const qint64 manMs = qMax<qint64>(1, t.elapsed());
    // Windows treats a profile as mandatory when its hive is called ntuser.man, so the presence of
    // that file shows that the step took effect.
    const bool manOk = fs.dateiExistiert(QStringLiteral("D:\\Profile\\7b\\s00000.V2\\ntuser.man"), dc);
    std::printf("%d Profile verpflichtend gemacht (Fehler %d, Stichprobe %s): %lld ms = %.1f User/s (Ziel: "
                "keines vorgegeben)\n",
                man.erfolg, man.fehler, manOk ? "ok" : "FEHLT", static_cast<long long>(manMs),
                man.erfolg * 1000.0 / manMs);
    alleOk = alleOk && man.fehler == 0 && manOk;

    // One shared profile for all, then the paths cleared.
    ProfilpfadEinstellungen ge;
    // The path contains no placeholder, so all pupils share one folder. This step follows the
    // mandatory run because it replaces the class paths in the accounts; it also gives the
    // clearing step a known entry to remove.
    ge.muster = QStringLiteral("\\\\DC01\\Profile\\Gemeinsam");
    t.restart();
    const HomepfadErgebnis gemeinsam = ProfilGemeinsamEintragen(logins, ge, anzeige);
    const qint64 gemMs = qMax<qint64>(1, t.elapsed());
    std::printf("Gemeinsames Profil für %d User eingetragen (Fehler %d): %lld ms = %.1f User/s (Ziel: keines "
                "vorgegeben)\n",
                gemeinsam.erfolg, gemeinsam.fehler, static_cast<long long>(gemMs),
                gemeinsam.erfolg * 1000.0 / gemMs);
    t.restart();
    const HomepfadErgebnis leer = ProfilEintraegeEntfernen(logins, anzeige);
    const qint64 leerMs = qMax<qint64>(1, t.elapsed());
    std::printf(
        "Profilpfade von %d Usern entfernt (Fehler %d): %lld ms = %.1f User/s (Ziel: keines vorgegeben)\n",
        leer.erfolg, leer.fehler, static_cast<long long>(leerMs), leer.erfolg * 1000.0 / leerMs);
    // The success counts are compared with the number of pupils as well, so a run that skipped
    // accounts without reporting an error also fails.
    alleOk = alleOk && gemeinsam.fehler == 0 && leer.fehler == 0 && gemeinsam.erfolg == anzahl &&
             leer.erfolg == anzahl;
    {
        // Binds the account anew and reads the path back from the directory instead of relying on
        // the run's counters. gueltig() is tested first so that a failed binding does not pass for
        // a cleared path.
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QStringLiteral("/s00000,user"));
        const bool geleert = u.gueltig() && u.Profile().isEmpty();
        std::printf("Stichprobe Profilpfad entfernt: %s\n", geleert ? "ok" : "FEHLT");
        alleOk = alleOk && geleert;
    }
    // The call stands to the left of &&, so the Samba part runs even if an earlier check has
    // failed; the same holds for the folder runs in the next statement.
    alleOk = samba(zahl(argc, argv, 2, 200, 5)) && alleOk;
    alleOk = sambaOrdner(zahl(argc, argv, 3, 100, 5)) && alleOk;
    return alleOk ? 0 : 1;
}
