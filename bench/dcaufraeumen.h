#pragma once
// What a benchmark makes on the test script's Samba DC, removed again: at its
// end, also when it fails midway (BenchBeenden), and at its start what a
// killed earlier run of the same benchmark left. Everything it makes carries
// its mark "kt-bench-<name>." (the dot after the name is no other
// benchmark's, nor a school's): the OUs below the domain's root with all in
// them, the folders below the drive share D$ with every share whose folder
// lies below them, its program folders in the temporary folder (those named
// with this DC's key too: the same benchmark's folders for another DC are
// that run's, under its own lock), the records
// of its runs below CN=Program Data (a run record by the program folder it
// names, an import record by the containers of the accounts it made, all
// below the mark's OUs). Nothing else is touched: other tests work on the same
// DC in their own OUs at the same time.
//
// One run of a benchmark at a time holds its lock (on this DC): whatever bears
// its mark while it holds the lock is its own or a dead run's. The removal
// goes by the LDAP tools and Samba's Python bindings, not the program under
// measure, so a fault of the program cannot keep its leftovers in place.

#include "benchende.h"
#include "benchumgebung.h"
#include "nachlese.h"

#include "platform/fileserver/smb.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dcaufraeumen_intern {

// One LDAP tool of the test script's account (the password in a file only its
// owner can read); its exit code, standard output and error.
struct Werkzeugergebnis {
    int code = -1;
    QByteArray aus, fehler;
};

inline Werkzeugergebnis ldapWerkzeug(const QString& programm, QStringList argumente)
{
    const LdapEinstellung e = SambaEinstellungAusUmgebung();
    QTemporaryDir ordner;
    const QString pwDatei = ordner.filePath(QStringLiteral("pw"));
    {
        QFile p(pwDatei);
        if (!p.open(QIODevice::WriteOnly))
            return {};
        p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        p.write(qgetenv("KAV_LDAP_PASSWORD"));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LDAPTLS_CACERT"), e.caDatei);
    env.insert(QStringLiteral("LDAPTLS_REQCERT"), QStringLiteral("demand"));
    p.setProcessEnvironment(env);
    argumente = QStringList{QStringLiteral("-x"), QStringLiteral("-H"), e.uri(), QStringLiteral("-D"),
                            e.bindName,           QStringLiteral("-y"), pwDatei} +
                argumente;
    p.start(programm, argumente);
    p.waitForFinished(-1);
    Werkzeugergebnis r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.aus = p.readAllStandardOutput();
    r.fehler = p.readAllStandardError().trimmed();
    return r;
}

// The entries of an LDIF text (unwrapped): each attribute's values, "dn" included.
inline QList<QMultiHash<QString, QString>> ldifEintraege(const QByteArray& text)
{
    QList<QMultiHash<QString, QString>> eintraege;
    QMultiHash<QString, QString> jetzt;
    for (const QByteArray& zeile : text.split('\n')) {
        if (zeile.trimmed().isEmpty()) {
            if (!jetzt.isEmpty())
                eintraege << jetzt;
            jetzt.clear();
            continue;
        }
        if (zeile.startsWith('#'))
            continue;
        const qsizetype dp = zeile.indexOf(':');
        if (dp <= 0)
            continue;
        const QString name = QString::fromUtf8(zeile.left(dp)).toLower();
        QString wert;
        if (zeile.mid(dp + 1).startsWith(':'))
            wert = QString::fromUtf8(QByteArray::fromBase64(zeile.mid(dp + 2).trimmed()));
        else
            wert = QString::fromUtf8(zeile.mid(dp + 1).trimmed());
        jetzt.insert(name, wert);
    }
    if (!jetzt.isEmpty())
        eintraege << jetzt;
    return eintraege;
}

// The entries of a search; a base that does not exist (32) gives none.
inline QList<QMultiHash<QString, QString>> suchen(const QString& basis, const char* umfang, const QString& filter,
                                                  const QStringList& attribute, QString* fehler)
{
    const Werkzeugergebnis r = ldapWerkzeug(
        QStringLiteral("ldapsearch"), QStringList{QStringLiteral("-LLL"), QStringLiteral("-o"),
                                                  QStringLiteral("ldif-wrap=no"), QStringLiteral("-b"), basis,
                                                  QStringLiteral("-s"), QString::fromLatin1(umfang), filter} +
                                          attribute);
    if (r.code == 32)
        return {};
    if (r.code != 0) {
        *fehler += QStringLiteral("ldapsearch %1: %2; ").arg(basis, QString::fromUtf8(r.fehler));
        return {};
    }
    return ldifEintraege(r.aus);
}

// The "name=value;..." pairs of a record's description, the values as written
// (a name or path escaped with %XX).
inline QHash<QString, QString> paare(const QString& text)
{
    QHash<QString, QString> p;
    for (const QString& teil : text.split(u';', Qt::SkipEmptyParts))
        if (const qsizetype gleich = teil.indexOf(u'='); gleich > 0)
            p.insert(teil.left(gleich), teil.mid(gleich + 1));
    return p;
}

// The share and folder part, through Samba's Python bindings: every share
// whose folder lies below a folder of the mark at the root of D$, then those
// folders; with "nur_zaehlen" only counted. Prints {"freigaben": n, "ordner": n}.
inline constexpr char kSmbSkript[] = R"PY(
srv = srvsvc.srvsvc("ncacn_np:%s" % s, lp, creds)
laufwerk = srv.NetShareGetInfo(unc, "D$", 2).path.rstrip("\\")
marke = a["marke"].lower()
unter = (laufwerk + "\\" + a["marke"]).lower()
ctr = srvsvc.NetShareInfoCtr()
ctr.level = 2
ctr.ctr = srvsvc.NetShareCtr2()
ctr, _, _ = srv.NetShareEnumAll(unc, ctr, 0xFFFFFFFF, 0)
freigaben = 0
for i in (ctr.ctr.array or []):
    pfad = (i.path or "").replace("/", "\\").lower()
    if pfad.startswith(unter):
        freigaben += 1
        if not a["nur_zaehlen"]:
            srv.NetShareDel(unc, i.name, 0)
conn = libsmb.Conn(s, "D$", lp, creds)
ordner = 0
for e in conn.list(""):
    if e["name"].lower().startswith(marke):
        ordner += 1
        if not a["nur_zaehlen"]:
            conn.deltree(e["name"])
print(json.dumps({"freigaben": freigaben, "ordner": ordner}))
)PY";

// The shares with their folders (below D$, "\\" between the parts, lower case):
// prints {"name": "folder", ...}; a share outside D$ with its full path.
inline constexpr char kFreigabenSkript[] = R"PY(
srv = srvsvc.srvsvc("ncacn_np:%s" % s, lp, creds)
laufwerk = srv.NetShareGetInfo(unc, "D$", 2).path.rstrip("\\").lower()
ctr = srvsvc.NetShareInfoCtr()
ctr.level = 2
ctr.ctr = srvsvc.NetShareCtr2()
ctr, _, _ = srv.NetShareEnumAll(unc, ctr, 0xFFFFFFFF, 0)
l = {}
for i in (ctr.ctr.array or []):
    pfad = (i.path or "").replace("/", "\\").lower()
    l[i.name.lower()] = pfad[len(laufwerk) + 1:] if pfad.startswith(laufwerk + "\\") else pfad
print(json.dumps(l))
)PY";

// Runs one of the scripts above with the test script's account; false when it failed.
inline bool smbSkript(const char* skript, QJsonObject auftrag, QByteArray* aus)
{
    const SmbZugang z = SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"),
                                                  qEnvironmentVariable("KAV_LDAP_PASSWORD"),
                                                  qEnvironmentVariable("KAV_LDAP_DOMAIN"));
    auftrag.insert(QStringLiteral("benutzer"), z.benutzer);
    auftrag.insert(QStringLiteral("domaene"), z.domaene);
    auftrag.insert(QStringLiteral("kennwort"), z.kennwort);
    auftrag.insert(QStringLiteral("server"), qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1")));
    return SambaPythonStapel(skript, auftrag, aus) >= 0;
}

} // namespace dcaufraeumen_intern

// What one sweep found (and removed, unless it only counted).
struct DcBestand {
    int ous = 0, laufakten = 0, importakten = 0, freigaben = 0, ordner = 0, lokal = 0;
    QString fehler; // empty when every search and removal went through
    int summe() const { return ous + laufakten + importakten + freigaben + ordner + lokal; }
    QString text() const
    {
        return QStringLiteral("%1 OUs, %2 Laufeinträge, %3 Importeinträge, %4 Freigaben, %5 Ordner auf D$, "
                              "%6 Programmordner")
            .arg(ous)
            .arg(laufakten)
            .arg(importakten)
            .arg(freigaben)
            .arg(ordner)
            .arg(lokal);
    }
};

class DcAufraeumen {
public:
    // The benchmark's name (letters, digits, '-'): its mark is "kt-bench-<name>.".
    // Waits for its lock, then removes what dead runs left.
    explicit DcAufraeumen(const QString& name)
        : m_marke(QStringLiteral("kt-bench-") + name + u'.'), m_ordnerPraefix(ordnerPraefix(name))
    {
        const QString sperre = QDir::tempPath() + u'/' + m_marke + dcSchluessel() + QStringLiteral(".lock");
        m_sperre = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_sperre >= 0 && ::flock(m_sperre, LOCK_EX | LOCK_NB) != 0) {
            std::printf("Samba-DC: ein anderer Lauf dieses Benchmarks arbeitet, warte auf %s\n",
                        qPrintable(sperre));
            std::fflush(stdout);
            if (::flock(m_sperre, LOCK_EX) != 0)
                std::perror("flock");
        }
        BenchEndarbeitEintragen(this, [this] { beenden(); });
        const DcBestand b = fegen(false);
        if (b.summe() > 0 || !b.fehler.isEmpty())
            std::printf("Samba-DC: Reste früherer Läufe entfernt: %s%s\n", qPrintable(b.text()),
                        b.fehler.isEmpty() ? "" : " (mit Fehlern, siehe stderr)");
    }
    ~DcAufraeumen()
    {
        beenden();
        if (m_sperre >= 0)
            ::close(m_sperre);
    }
    DcAufraeumen(const DcAufraeumen&) = delete;
    DcAufraeumen& operator=(const DcAufraeumen&) = delete;

    // The mark; a name of this run's own: mark, kennung, "-" and the part.
    const QString& marke() const { return m_marke; }
    QString name(const QString& kennung, const QString& teil) const
    {
        return m_marke + kennung + u'-' + teil;
    }
    // The template of this benchmark's program folders (QTemporaryDir).
    QString ordnerVorlage() const { return m_ordnerPraefix + QStringLiteral("XXXXXX"); }

    // The DC this run works on (its drive share and directory), as a short key.
    static QString dcSchluessel()
    {
        const QString dc = qEnvironmentVariable("KAV_SMB_LAUFWERK_D") + u'|' + qEnvironmentVariable("KAV_LDAP_URI");
        return QString::fromLatin1(QCryptographicHash::hash(dc.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    }
    // Where the program folders of the benchmark of that name on this DC
    // begin in the temporary folder (absolute path): a run of the same
    // benchmark on another DC, which holds another lock, has folders of its
    // own and keeps them.
    static QString ordnerPraefix(const QString& name)
    {
        return QDir::cleanPath(QDir(QDir::tempPath()).absolutePath()) + QStringLiteral("/kt-bench-") + name + u'.' +
               dcSchluessel() + u'-';
    }

    // Removes all that bears the mark and checks that none is left; false,
    // said on stderr, when something stays. Once per run: later calls give
    // the first outcome.
    bool beenden()
    {
        if (m_beendet)
            return m_sauber;
        m_beendet = true;
        BenchEndarbeitAustragen(this);
        const DcBestand weg = fegen(false);
        const DcBestand rest = fegen(true);
        m_sauber = weg.fehler.isEmpty() && rest.fehler.isEmpty() && rest.summe() == 0;
        std::printf("Samba-DC: aufgeräumt: %s entfernt; übrig: %s\n", qPrintable(weg.text()),
                    rest.summe() == 0 ? "nichts" : qPrintable(rest.text()));
        if (!m_sauber)
            std::fprintf(stderr, "Samba-DC: nicht alles entfernt: %s %s\n", qPrintable(weg.fehler),
                         qPrintable(rest.fehler));
        std::fflush(stdout);
        return m_sauber;
    }

    // What bears the mark: removed, or (nurZaehlen) only counted.
    DcBestand fegen(bool nurZaehlen) const
    {
        using namespace dcaufraeumen_intern;
        DcBestand b;
        const QString basis = qEnvironmentVariable("KAV_LDAP_BASE");
        QStringList weg;
        // The mark's OUs below the root.
        for (const auto& e : suchen(basis, "one", QStringLiteral("(ou=") + m_marke + QStringLiteral("*)"),
                                    {QStringLiteral("1.1")}, &b.fehler)) {
            weg << e.value(QStringLiteral("dn"));
            ++b.ous;
        }
        // Run records that name a program folder of the mark.
        const QString programmdaten = QStringLiteral("CN=Kavrilon,CN=Program Data,") + basis;
        const QString& ordnerMarke = m_ordnerPraefix;
        for (const auto& e :
             suchen(QStringLiteral("CN=Laeufe,") + programmdaten, "one", QStringLiteral("(objectClass=container)"),
                    {QStringLiteral("description")}, &b.fehler)) {
            const QString ordner =
                QUrl::fromPercentEncoding(paare(e.value(QStringLiteral("description")))
                                              .value(QStringLiteral("ordner"))
                                              .toUtf8());
            if (ordner.startsWith(ordnerMarke)) {
                weg << e.value(QStringLiteral("dn"));
                ++b.laufakten;
            }
        }
        // Import records whose parts name containers below the mark's OUs only.
        {
            const QString importe = QStringLiteral("CN=Importe,") + programmdaten;
            QHash<QString, int> eigene; // record DN (lower case) -> 1 ours, -1 another's
            QHash<QString, QString> dns;
            const QString ouMarke = QStringLiteral("ou=") + m_marke.toLower();
            for (const auto& e : suchen(importe, "sub", QStringLiteral("(objectClass=container)"),
                                        {QStringLiteral("description")}, &b.fehler)) {
                const QString dn = e.value(QStringLiteral("dn"));
                const QString eltern = dn.section(u',', 1);
                if (eltern.compare(importe, Qt::CaseInsensitive) == 0 || dn.compare(importe, Qt::CaseInsensitive) == 0)
                    continue;
                const QString c = paare(e.value(QStringLiteral("description"))).value(QStringLiteral("container"));
                if (c.isEmpty())
                    continue;
                bool alle = true;
                for (const QString& container : c.split(u'|', Qt::SkipEmptyParts)) {
                    bool unterMarke = false;
                    for (const QString& rdn : container.toLower().split(u','))
                        unterMarke = unterMarke || rdn.trimmed().startsWith(ouMarke);
                    alle = alle && unterMarke;
                }
                const QString schluessel = eltern.toLower();
                dns.insert(schluessel, eltern);
                if (!alle)
                    eigene[schluessel] = -1;
                else if (!eigene.contains(schluessel))
                    eigene[schluessel] = 1;
            }
            for (auto it = eigene.cbegin(); it != eigene.cend(); ++it)
                if (it.value() > 0) {
                    weg << dns.value(it.key());
                    ++b.importakten;
                }
        }
        if (!nurZaehlen && !weg.isEmpty()) {
            const Werkzeugergebnis r =
                ldapWerkzeug(QStringLiteral("ldapdelete"), QStringList{QStringLiteral("-r")} + weg);
            if (r.code != 0)
                b.fehler += QStringLiteral("ldapdelete: %1; ").arg(QString::fromUtf8(r.fehler));
        }
        // Shares and folders on D$.
        QByteArray aus;
        if (!smbSkript(kSmbSkript,
                       QJsonObject{{QStringLiteral("marke"), m_marke}, {QStringLiteral("nur_zaehlen"), nurZaehlen}},
                       &aus)) {
            b.fehler += QStringLiteral("Freigaben und Ordner nicht gelesen; ");
        } else {
            const QJsonObject o = QJsonDocument::fromJson(aus.trimmed().split('\n').last()).object();
            b.freigaben = o.value(QStringLiteral("freigaben")).toInt();
            b.ordner = o.value(QStringLiteral("ordner")).toInt();
        }
        ProgrammordnerFegen(m_ordnerPraefix, nurZaehlen, b);
        return b;
    }

    // The program folders that begin with `praefix` (a run ended by std::exit
    // leaves its QTemporaryDir): removed, or (nurZaehlen) only counted, in `b`.
    static void ProgrammordnerFegen(const QString& praefix, bool nurZaehlen, DcBestand& b)
    {
        const QFileInfo p(praefix);
        QDir ort(p.path());
        for (const QString& n :
             ort.entryList({p.fileName() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            ++b.lokal;
            if (!nurZaehlen && !QDir(ort.filePath(n)).removeRecursively())
                b.fehler += QStringLiteral("%1 nicht entfernt; ").arg(ort.filePath(n));
        }
    }

private:
    QString m_marke;
    QString m_ordnerPraefix; // this run's program folders: its own or a dead run's
    int m_sperre = -1;
    bool m_beendet = false;
    bool m_sauber = false;
};

// A search by the LDAP tools on the test script's Samba DC, to read back what
// a run changed independently of the program under measure: the entries
// (lower-case attribute names, "dn" included); a base that does not exist
// gives none, any other failure adds to `fehler`.
inline QList<QMultiHash<QString, QString>> DcSuchen(const QString& basis, const char* umfang, const QString& filter,
                                                    const QStringList& attribute, QString* fehler)
{
    return dcaufraeumen_intern::suchen(basis, umfang, filter, attribute, fehler);
}

// The shares of the test script's Samba DC by the share service, read
// independently of the program under measure: name -> folder below D$ (lower
// case, "\\" between the parts); nullopt (said on stderr) when unread.
inline std::optional<QHash<QString, QString>> DcFreigaben()
{
    QByteArray aus;
    if (!dcaufraeumen_intern::smbSkript(dcaufraeumen_intern::kFreigabenSkript, {}, &aus))
        return std::nullopt;
    QHash<QString, QString> l;
    const QJsonObject o = QJsonDocument::fromJson(aus.trimmed().split('\n').last()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        l.insert(it.key(), it.value().toString());
    return l;
}

// The end state below `basisDn` read back by the LDAP tools: the accounts,
// their disabled state and every group's members.
inline Endstand DcEndstandLesen(const QString& basisDn)
{
    Endstand e;
    for (const auto& x : DcSuchen(basisDn, "sub", QStringLiteral("(objectCategory=person)"),
                                  {QStringLiteral("sAMAccountName"), QStringLiteral("userAccountControl")},
                                  &e.fehler)) {
        const QString dn = x.value(QStringLiteral("dn")).toLower();
        e.konten.insert(dn);
        e.logins.insert(x.value(QStringLiteral("samaccountname")).toLower(), dn);
        if (x.value(QStringLiteral("useraccountcontrol")).toLongLong() & 2)
            e.deaktiviert.insert(dn);
    }
    for (const auto& x : DcSuchen(basisDn, "sub", QStringLiteral("(objectClass=group)"),
                                  {QStringLiteral("cn"), QStringLiteral("member")}, &e.fehler)) {
        QSet<QString>& m = e.mitglieder[x.value(QStringLiteral("cn")).toLower()];
        for (const QString& dn : x.values(QStringLiteral("member")))
            m.insert(dn.toLower());
    }
    return e;
}

// KAV_BENCH_VERWEIGERN=1: the benchmark has the DC refuse the run's work
// (DcVerweigern on what the run changes), to show that its check then says
// it measured nothing.
inline bool DcVerweigernVerlangt()
{
    return qEnvironmentVariableIntValue("KAV_BENCH_VERWEIGERN") != 0;
}

// Adds an access entry (SDDL, for example
// "(OD;;WP;bf9679c0-0de6-11d0-a285-00aa003049e2;;WD)": writing a group's
// members denied to everyone) to the list of the object `dn` on the test
// script's Samba DC, by Samba's Python bindings, not by the program under
// measure; false (said on stderr) when that failed.
inline bool DcVerweigern(const QString& dn, const QString& ace)
{
    static constexpr char skript[] = R"PY(
from samba.param import LoadParm
from samba.samdb import SamDB
from samba import sd_utils
lp2 = LoadParm()
lp2.load("/dev/null")
db = SamDB(url="ldap://" + s, credentials=creds, lp=lp2)
sd_utils.SDUtils(db).dacl_add_ace(a["dn"], a["ace"])
print("ok")
)PY";
    QByteArray aus;
    if (dcaufraeumen_intern::smbSkript(skript, QJsonObject{{QStringLiteral("dn"), dn}, {QStringLiteral("ace"), ace}},
                                       &aus) &&
        aus.trimmed().endsWith("ok"))
        return true;
    std::fprintf(stderr, "Samba-DC: %s nicht verweigert auf %s\n", qPrintable(ace), qPrintable(dn));
    return false;
}
