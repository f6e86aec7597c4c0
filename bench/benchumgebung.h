#pragma once
// What the benchmark programs share: the headless start, a temporary program
// folder with the embedded directory, the command-line numbers and the
// smallest sizes (KAV_BENCH_KLEIN=1), the check that the measured work was
// done, and an OU of the run's own on the test script's Samba DC (KAV_LDAP_*
// set by scripts/services/samba.sh), removed with all it holds at the end.

#include "app/programmordner.h"
#include "benchende.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapeinstellung.h"
#include "platform/ldap/ldapverbindung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/prctl.h>

// Headless unless QT_QPA_PLATFORM says otherwise; before the QApplication.
inline void OhneBildschirm()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// KAV_BENCH_KLEIN=1: every size at its smallest, so that one run of each
// benchmark shows that it works and measures something.
inline bool Klein()
{
    return qEnvironmentVariableIntValue("KAV_BENCH_KLEIN") != 0;
}

// A size: `klein` in the smallest mode, otherwise `vorgabe`.
inline int groesse(int vorgabe, int klein)
{
    return Klein() ? klein : vorgabe;
}

// The i-th command-line argument as a number; vorgabe when not given, klein
// in the smallest mode.
inline int zahl(int argc, char** argv, int i, int vorgabe, int klein)
{
    if (Klein())
        return klein;
    return argc > i ? QString::fromLocal8Bit(argv[i]).toInt() : vorgabe;
}

// The i-th command-line argument as a list of sizes ("20,100": each of them
// in one invocation); vorgabe when not given, klein in the smallest mode.
inline QList<int> zahlen(int argc, char** argv, int i, int vorgabe, int klein)
{
    if (Klein())
        return {klein};
    if (argc <= i)
        return {vorgabe};
    QList<int> l;
    for (const QString& t : QString::fromLocal8Bit(argv[i]).split(u',', Qt::SkipEmptyParts))
        l << t.trimmed().toInt();
    return l.isEmpty() ? QList<int>{vorgabe} : l;
}

// One size of a run measured beside its raw batch: the pupils and both times.
struct Messpunkt {
    int anzahl = 0;
    qint64 msLauf = 0, msRoh = 0;
};

// The sizes side by side, per pupil: the run, the raw batch and raw ÷ run,
// and the run's time per pupil at the largest size over that at the smallest
// (1.00: flat).
inline void JeSchuelerZeigen(const char* wo, const QList<Messpunkt>& punkte, const char* ziel)
{
    if (punkte.isEmpty())
        return;
    std::printf("%s je Schüler:", wo);
    const Messpunkt* kleinster = &punkte.first();
    const Messpunkt* groesster = &punkte.first();
    for (const Messpunkt& p : punkte) {
        const double n = qMax(1, p.anzahl);
        std::printf("%s %d: Lauf %.1f ms, Stapel %.1f ms, Stapel/Lauf %.2f", &p == &punkte.first() ? "" : " |",
                    p.anzahl, double(p.msLauf) / n, double(p.msRoh) / n,
                    p.msLauf > 0 ? double(p.msRoh) / double(p.msLauf) : 0.0);
        if (p.anzahl < kleinster->anzahl)
            kleinster = &p;
        if (p.anzahl > groesster->anzahl)
            groesster = &p;
    }
    std::printf("; Ziel Stapel/Lauf: %s\n", ziel);
    if (groesster->anzahl > kleinster->anzahl && kleinster->msLauf > 0)
        std::printf("%s: Lauf je Schüler bei %d zu bei %d: %.2f (1.00: flach)\n", wo, groesster->anzahl,
                    kleinster->anzahl,
                    (double(groesster->msLauf) / groesster->anzahl) /
                        (double(kleinster->msLauf) / kleinster->anzahl));
}

// Ends the program with the text when the work it measures was not done: a
// figure of nothing done is no figure. What the benchmark made on a server
// is removed first (BenchBeenden).
inline void Gemessen(bool getan, const QString& was)
{
    if (getan)
        return;
    std::fprintf(stderr, "Nichts gemessen: %s\n", qPrintable(was));
    BenchBeenden(2);
}

// The last lines of the newest log of that name pattern below the program
// folder's subfolder (for example "Logs/Versetzung", "Versetzung_*.txt") on
// stderr: why a run did nothing.
inline void LogZeigen(const QString& unterordner, const QString& muster, int zeilen = 15)
{
    const QDir d(Modul.Programmpfad + unterordner);
    const QStringList dateien = d.entryList({muster}, QDir::Files, QDir::Time);
    if (dateien.isEmpty())
        return;
    QFile f(d.filePath(dateien.first()));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> z = f.readAll().split('\n');
    std::fprintf(stderr, "%s:\n", qPrintable(f.fileName()));
    for (qsizetype i = qMax<qsizetype>(0, z.size() - zeilen); i < z.size(); ++i)
        std::fprintf(stderr, "  %s\n", z.at(i).trimmed().constData());
}

// The folder as the program folder, the embedded directory as the backend;
// the folders below it made as the program's start makes them.
inline void ProgrammordnerSetzen(const QString& pfad)
{
    ProgrammpfadSetzen(pfad);
    AdsProgrammordnerSetzen(pfad);
    AdsBackendSetzen(nullptr);
    ProgrammordnerAnlegen();
}

// The platform wired as at start-up; false, said on stderr, when that fails.
inline bool PlattformBereit()
{
    if (PlattformEinrichten())
        return true;
    std::fprintf(stderr, "Plattform nicht eingerichtet\n");
    return false;
}

// The program folder (with Logs/Debug when asked, so the debug log is
// written) and the platform wired in it; false when the platform fails.
inline bool PlattformImOrdner(const QString& pfad, bool debuglog = false)
{
    ProgrammordnerSetzen(pfad);
    if (debuglog)
        QDir(pfad).mkpath(QStringLiteral("Logs/Debug"));
    return PlattformBereit();
}

// Message boxes answered with OK.
class ImmerOk : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int, const QString&) override { return MB::AntwortOK; }
};

// Questions answered with Yes, other boxes with OK.
class ImmerJa : public MeldungsAnzeige {
public:
    int zeigen(const QString&, int stil, const QString&) override
    {
        return (stil & 7) == MB::YesNo ? MB::AntwortYes : MB::AntwortOK;
    }
};

// Writes the file; false when it cannot.
inline bool DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) >= 0;
}

// The root of the current directory; empty, said on stderr, when unreachable.
inline QString DomaeneErreichbar()
{
    const QString domaene = AdsNamespaceLdap().value(0);
    if (domaene.isEmpty())
        std::fprintf(stderr, "Domäne nicht erreichbar: %s\n", qPrintable(AdsLetzterFehler().text));
    return domaene;
}

// Creates the OU (rdn "OU=...") below the container; its ADsPath, empty
// (said on stderr) when the directory refuses it.
inline QString OuAnlegen(const QString& container, const QString& rdn)
{
    AdsObjekt ou = AdsBinden(container).Create(QStringLiteral("organizationalUnit"), rdn);
    if (!ou.SetInfo()) {
        std::fprintf(stderr, "OU: %s\n", qPrintable(ou.Fehlertext()));
        return {};
    }
    return ou.ADsPath();
}

// The current domain's name in Modul.Domaene and OU=Schueler below its root;
// the OU's ADsPath.
inline QString SchuelerOuAnlegen()
{
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    return OuAnlegen(AdsNamespaceLdap().value(0), QStringLiteral("OU=Schueler"));
}

// Creates `anzahl` objects of the class below the container, each named and
// with the account name vorsilbe and a five-digit number; the failures.
inline int KontenAnlegen(AdsObjekt container, const QString& klasse, int anzahl, const QString& vorsilbe)
{
    int fehler = 0;
    for (int i = 0; i < anzahl; ++i) {
        const QString name = vorsilbe + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        AdsObjekt o = container.Create(klasse, QStringLiteral("CN=") + name);
        o.Put(QStringLiteral("sAMAccountName"), name);
        if (!o.SetInfo())
            ++fehler;
    }
    return fehler;
}

// The connection data of the test script's Samba DC from the environment.
inline LdapEinstellung SambaEinstellungAusUmgebung()
{
    LdapEinstellung e;
    e.server = qEnvironmentVariable("KAV_LDAP_URI");
    e.basis = qEnvironmentVariable("KAV_LDAP_BASE");
    e.bindName = qEnvironmentVariable("KAV_LDAP_BINDDN");
    e.caDatei = qEnvironmentVariable("KAV_LDAP_CAFILE");
    return e;
}

// True when the test script started its Samba DC; otherwise says that part
// is skipped.
inline bool SambaGestartet()
{
    if (!qEnvironmentVariableIsEmpty("KAV_LDAP_URI"))
        return true;
    std::printf("Samba-DC: nicht gestartet (scripts/services/samba.sh start), übersprungen\n");
    return false;
}

// Three random base-36 characters for names: account names are unique in the
// whole domain.
inline QString Kennung()
{
    return QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36);
}

// The directory over LDAP on the Samba DC, then the OU OU=kt-bench-<name>
// below its root; the OU's ADsPath, empty (said on stderr) when refused.
// Removing a large OU at the end takes the server a while: a long time limit.
inline QString SambaOuAnlegen(const QString& name)
{
    LdapEinstellung e = SambaEinstellungAusUmgebung();
    e.zeitlimitSekunden = 900;
    AdsBackendSetzen(std::make_unique<AdsLdap>(e, qEnvironmentVariable("KAV_LDAP_PASSWORD")));
    AdsObjekt ou = AdsBinden(QStringLiteral("LDAP://") + e.basis)
                       .Create(QStringLiteral("organizationalUnit"), QStringLiteral("OU=kt-bench-") + name);
    if (!ou.SetInfo()) {
        std::fprintf(stderr, "Samba-DC: OU nicht angelegt: %s\n", qPrintable(ou.Fehlertext()));
        return {};
    }
    return ou.ADsPath();
}

// Removes the OU with all it holds; says so on stderr when the server refuses.
inline void SambaOuEntfernen(const QString& pfad)
{
    AdsObjekt weg = AdsBinden(pfad);
    if (!weg.DeleteObject())
        std::fprintf(stderr, "Samba-DC: OU nicht entfernt: %s\n", qPrintable(weg.Fehlertext()));
}

// The password of the test script's Samba DC, for the platform's set-up.
class BenchKennwort : public LdapKennwortAbfrage {
public:
    bool abfragen(const QString&, const QString&, const QString&, QString& kennwort) override
    {
        kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
        return true;
    }
};

// An LDIF line "name: value", base64 when the value is not plain ASCII.
inline QByteArray LdifZeile(const char* name, const QString& wert)
{
    const QByteArray roh = wert.toUtf8();
    bool ascii = true;
    for (const char c : roh)
        ascii = ascii && uchar(c) >= 0x20 && uchar(c) < 0x80;
    return ascii && !roh.startsWith(' ') && !roh.startsWith(':')
               ? QByteArray(name) + ": " + roh + '\n'
               : QByteArray(name) + ":: " + roh.toBase64() + '\n';
}

// A raw batch's process ends with the benchmark: one killed midway leaves no
// batch behind that goes on changing the server.
inline void MitBenchEnden(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Sends one LDIF text through ldapmodify with the connection's account (the
// password in a file only its owner can read). Gives the milliseconds, the
// program's start, TLS and the bind included; on failure the tool's message.
inline qint64 LdapmodifyStapel(const LdapEinstellung& e, const QByteArray& ldif, QString* fehler)
{
    QTemporaryDir ordner;
    const QString ldifDatei = ordner.filePath(QStringLiteral("stapel.ldif"));
    const QString pwDatei = ordner.filePath(QStringLiteral("pw"));
    {
        QFile p(pwDatei);
        p.open(QIODevice::WriteOnly);
        p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        p.write(qgetenv("KAV_LDAP_PASSWORD"));
        QFile f(ldifDatei);
        f.open(QIODevice::WriteOnly);
        f.write(ldif);
    }
    QProcess p;
    MitBenchEnden(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LDAPTLS_CACERT"), e.caDatei);
    env.insert(QStringLiteral("LDAPTLS_REQCERT"), QStringLiteral("demand"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("ldapmodify"),
            {QStringLiteral("-x"), QStringLiteral("-H"), e.uri(), QStringLiteral("-D"), e.bindName,
             QStringLiteral("-y"), pwDatei, QStringLiteral("-f"), ldifDatei});
    p.waitForFinished(-1);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    fehler->clear();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        *fehler = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return ms;
}

// The start of a batch script over Samba's Python bindings, which gives the
// raw reference of the SMB side: the first line of standard input (JSON with
// benutzer, domaene, kennwort, server and the batch's own fields) in `a`, the
// account in `creds`, the client settings in `lp`, the server in `s` and
// "\\" + server in `unc`.
inline constexpr char SambaPythonKopf[] = R"PY(
import json, sys
from samba import credentials
from samba.dcerpc import security, srvsvc
from samba.samba3 import libsmb_samba_internal as libsmb
from samba.samba3 import param as s3param
lp = s3param.get_context()
lp.load("/dev/null")
lp.set("client min protocol", "SMB2_02")
lp.set("client max protocol", "SMB3")
a = json.loads(sys.stdin.readline())
creds = credentials.Credentials()
creds.guess(lp)
creds.set_username(a["benutzer"])
creds.set_domain(a["domaene"])
creds.set_password(a["kennwort"])
creds.set_kerberos_state(credentials.DONT_USE_KERBEROS)
s = a["server"]
unc = "\\\\" + s
)PY";

// Runs SambaPythonKopf followed by the script with the job (account and
// server included, see there) on standard input. Gives the milliseconds (the
// interpreter's start and the connections included), or -1 (said on stderr);
// what the script prints goes into ausgabe.
inline qint64 SambaPythonStapel(const char* skript, const QJsonObject& auftrag, QByteArray* ausgabe = nullptr)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("stapel.py"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(SambaPythonKopf) + skript) < 0)
            return -1;
    }
    QProcess p;
    MitBenchEnden(p);
    QElapsedTimer t;
    t.start();
    // Samba's bindings belong to the system's interpreter.
    p.start(QStringLiteral("/usr/bin/python3"), {datei});
    p.write(QJsonDocument(auftrag).toJson(QJsonDocument::Compact) + '\n');
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const qint64 ms = qMax<qint64>(1, t.elapsed());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "Python-Stapel: %s\n", p.readAllStandardError().right(600).constData());
        return -1;
    }
    if (ausgabe)
        *ausgabe = p.readAllStandardOutput();
    return ms;
}

// The LDAP operations between two counter readings, per user: count and
// milliseconds of each kind, all of them together, and the time beside the
// server's answers.
inline void LdapOperationenZeigen(const char* wo, const LdapZaehler& vorher, const LdapZaehler& nachher,
                                  int anzahl, qint64 msGesamt)
{
    static const char* const namen[] = {"Anmeldungen", "Suchen",     "Anlegen",
                                        "Ändern",      "Umbenennen", "Löschen"};
    const double n = qMax(1, anzahl);
    double msLdap = 0;
    qint64 alle = 0;
    std::printf("%s: LDAP-Operationen je User:", wo);
    for (int a = 0; a < LdapZaehler::Arten; ++a) {
        const qint64 z = nachher.anzahl[a] - vorher.anzahl[a];
        const double ms = double(nachher.nanosekunden[a] - vorher.nanosekunden[a]) / 1e6;
        msLdap += ms;
        alle += z;
        if (z > 0)
            std::printf(" %s %.2f (%.2f ms)", namen[a], double(z) / n, ms / n);
    }
    std::printf(", zusammen %.2f; Warten auf den Server %.2f ms, übrige Zeit %.2f ms je User\n",
                double(alle) / n, msLdap / n, (double(msGesamt) - msLdap) / n);
}

// The directory writes (adds, changes, renames and moves, deletions) between
// two counter readings.
inline qint64 LdapSchreibvorgaenge(const LdapZaehler& vorher, const LdapZaehler& nachher)
{
    qint64 n = 0;
    for (const int a : {LdapZaehler::Anlegen, LdapZaehler::Aendern, LdapZaehler::Umbenennen, LdapZaehler::Loeschen})
        n += nachher.anzahl[a] - vorher.anzahl[a];
    return n;
}

// The writes of an LDIF batch: one per entry with a change type.
inline int LdifSchreibvorgaenge(const QByteArray& ldif)
{
    return int(ldif.count("\nchangetype: ") + (ldif.startsWith("changetype: ") ? 1 : 0));
}

// A run's directory writes per pupil (those of its record among them) beside
// its raw batch's, with both times and the ratio raw ÷ run.
inline void SchreibvorgaengeZeigen(const char* wo, qint64 lauf, qint64 akte, int stapel, int anzahl, qint64 msLauf,
                                   qint64 msRoh, const char* ziel)
{
    const double n = qMax(1, anzahl);
    std::printf("%s: Schreibvorgänge im Verzeichnis je Schüler: Lauf %.2f (davon Laufeintrag %.2f), Stapel %.2f; "
                "Lauf %lld ms, Stapel %lld ms; Stapel/Lauf %.2f (Ziel: %s)\n",
                wo, double(lauf) / n, double(akte) / n, double(stapel) / n, static_cast<long long>(msLauf),
                static_cast<long long>(msRoh), msLauf > 0 ? double(msRoh) / double(msLauf) : 0.0, ziel);
}
