// The main window's directory tree: a school of 10,000 users in 300 class OUs
// read into the window, on the embedded domain and on the Samba domain
// controller beside an ldapsearch of the same subtree in the same run, and
// the program's resident memory with the tree loaded.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_baumlesen [users] [OUs]
// The Samba part runs when the connection data of scripts/services/samba.sh
// is in the environment (source /tmp/kav-dienste/samba.env); ldapsearch's time
// includes its start, the TLS handshake and the bind.
#include "benchumgebung.h"

#include "app/fenster.h"
#include "app/frmMain.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/ldap/adsldap.h"
#include "platform/ldap/ldapverbindung.h"
#include "schule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Takes the VmRSS line from the Linux process status, whose value is in kB: 204800 kB becomes 200
// MB. Returns 0 where the file or the line does not exist.
double residentMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmRSS:"))
            return z.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Times the first display of the window and then a second reading into the same window, which
// separates the start-up work from the plain reading of the tree. The nodes are counted between
// the two timings, so the count costs neither of them time.
bool eingebettet(int anzahlUser, int anzahlOus)
{
    QTemporaryDir ordner;
    if (!EingebetteteSchule(ordner.path(), anzahlUser, anzahlOus))
        return false;
    QElapsedTimer t;

    const double vorher = residentMB();
    t.restart();
    frmMain& m = Form<frmMain>();
    m.zeigen();
    const qint64 msLaden = t.elapsed();
    const int knoten = knotenAnzahl(m.tree1);
    t.restart();
    m.AD_NeuEinlesen();
    const qint64 msNeu = t.elapsed();
    std::printf(
        "Hauptfenster geladen (erste Lesung mit Rechteprüfung und Baumdatei): %d Knoten, %d User, %lld ms\n",
        knoten, Modul.UserZaehler, static_cast<long long>(msLaden));
    std::printf("Baum neu eingelesen ins Fenster: %d Knoten in %.3f s (Ziel: höchstens 0,3 s)\n",
                knotenAnzahl(m.tree1), msNeu / 1000.0);
    const double mb = residentMB();
    std::printf("Resident mit geladenem Baum: %.0f MB (vor dem Laden %.0f MB; Ziel: höchstens 200 MB)\n", mb,
                vorher);
    // The windows are unloaded before the backend they read from is taken away; m must not be used
    // after this.
    FensterRegister::alleEntladen();
    AdsBackendSetzen(nullptr);
    // The tree holds the OUs besides the users, so a complete reading has more nodes than users.
    return knoten > anzahlUser;
}

// Keeps the inherited environment and adds the CA file; with demand the OpenLDAP client refuses a
// server whose certificate does not check out against it.
QProcessEnvironment ldapUmgebung(const LdapEinstellung& e)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LDAPTLS_CACERT"), e.caDatei);
    env.insert(QStringLiteral("LDAPTLS_REQCERT"), QStringLiteral("demand"));
    return env;
}

// Runs an OpenLDAP client with the bind password from a file; its time in ms, -1 on failure.
qint64 ldapWerkzeug(const LdapEinstellung& e, const QString& programm, QStringList argumente,
                    const QString& pwDatei, int* zeilen = nullptr)
{
    // The connection arguments go in front of the caller's own. The password is passed as a file
    // name, so it does not show up in the process list.
    argumente = QStringList{QStringLiteral("-x"), QStringLiteral("-H"), e.uri(), QStringLiteral("-D"),
                            e.bindName,           QStringLiteral("-y"), pwDatei} +
                argumente;
    QProcess p;
    p.setProcessEnvironment(ldapUmgebung(e));
    QElapsedTimer t;
    t.start();
    p.start(programm, argumente);
    p.waitForFinished(-1);
    const QByteArray aus = p.readAllStandardOutput();
    const qint64 ms = t.elapsed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programm), p.readAllStandardError().constData());
        return -1;
    }
    // An entry starts with dn: at the beginning of a line. The search for a preceding line break
    // misses an entry at the very start of the output, which is added separately.
    if (zeilen)
        *zeilen = int(aus.count("\ndn: ") + (aus.startsWith("dn: ") ? 1 : 0));
    return ms;
}

// Creates a school in an OU of its own, reads it in turn through the window and with ldapsearch,
// and deletes it at the end. Without connection data it returns true, so a skipped Samba part does
// not fail the bench.
bool samba(int anzahlUser, int anzahlOus)
{
    const LdapEinstellung e = SambaEinstellungAusUmgebung();
    const QString kennwort = qEnvironmentVariable("KAV_LDAP_PASSWORD");
    if (e.server.isEmpty() || kennwort.isEmpty()) {
        std::printf(
            "Samba: übersprungen (source /tmp/kav-dienste/samba.env nach scripts/services/samba.sh start)\n");
        return true;
    }
    QTemporaryDir ordner;
    ProgrammpfadSetzen(ordner.path());
    const QString pwDatei = ordner.filePath(QStringLiteral("pw"));
    {
        // The permissions are narrowed before the password is written. No line break follows it,
        // because the OpenLDAP clients take the whole file as the password. The enclosing block
        // closes the file before a client reads it.
        QFile p(pwDatei);
        p.open(QIODevice::WriteOnly);
        p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        p.write(kennwort.toUtf8());
    }
    // The process id in the name keeps the OUs of simultaneous runs apart.
    const QString ouDn = QStringLiteral("OU=baum-%1,%2").arg(QCoreApplication::applicationPid()).arg(e.basis);
    // The school in LDIF: the OUs first, then the users in four parts that
    // are added side by side (the server takes most of its time per entry).
    const QByteArray kennung = QByteArray::number(QCoreApplication::applicationPid() % 100000);
    const int teile = 4;
    QStringList dateien;
    // File 0 takes the OUs and files 1 to 4 the users, hence one file more than teile.
    for (int d = 0; d <= teile; ++d)
        dateien << ordner.filePath(QStringLiteral("schule%1.ldif").arg(d));
    {
        QFile f(dateien.first());
        f.open(QIODevice::WriteOnly);
        f.write("dn: " + ouDn.toUtf8() + "\nobjectClass: organizationalUnit\n\n");
        for (int k = 0; k < anzahlOus; ++k)
            f.write("dn: OU=" + klasse(k).toUtf8() + "," + ouDn.toUtf8() +
                    "\nobjectClass: organizationalUnit\n\n");
    }
    for (int d = 1; d <= teile; ++d) {
        QFile f(dateien.at(d));
        f.open(QIODevice::WriteOnly);
        // Part 1 takes users 0, 4, 8 and part 4 takes 3, 7, 11, so each user lands in exactly one
        // file. The comma in the CN is escaped because it would otherwise end the name within the
        // DN.
        for (int i = d - 1; i < anzahlUser; i += teile)
            f.write("dn: CN=Nachname" + QByteArray::number(i) +
                    "\\, Vorname,OU=" + klasse(i % anzahlOus).toUtf8() + "," + ouDn.toUtf8() +
                    "\nobjectClass: user\nsAMAccountName: b" + kennung + "x" + QByteArray::number(i) +
                    "\n\n");
    }
    QElapsedTimer anlegen;
    anlegen.start();
    // This call waits for its end, since the OUs must exist before the parallel runs add users
    // below them.
    if (ldapWerkzeug(e, QStringLiteral("ldapadd"), {QStringLiteral("-f"), dateien.first()}, pwDatei) < 0)
        return false;
    QList<QProcess*> laeufe;
    for (int d = 1; d <= teile; ++d) {
        // ldapWerkzeug would block until its program ends, so these processes are started directly
        // and waited for together below.
        auto* p = new QProcess;
        p->setProcessEnvironment(ldapUmgebung(e));
        p->start(QStringLiteral("ldapadd"),
                 {QStringLiteral("-x"), QStringLiteral("-H"), e.uri(), QStringLiteral("-D"), e.bindName,
                  QStringLiteral("-y"), pwDatei, QStringLiteral("-f"), dateien.at(d)});
        laeufe << p;
    }
    bool angelegt = true;
    // The loop goes on after a failure, so that each process is finished before it is deleted and
    // the clean-up below meets no running ldapadd.
    for (QProcess* p : laeufe) {
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            std::fprintf(stderr, "ldapadd: %s\n", p->readAllStandardError().constData());
            angelegt = false;
        }
        delete p;
    }
    std::printf("Samba: %d User in %d OUs angelegt (%lld ms)\n", anzahlUser, anzahlOus,
                static_cast<long long>(anlegen.elapsed()));
    if (!angelegt) {
        LdapVerbindung v;
        if (v.verbinden(e, kennwort))
            v.loeschen(ouDn, true);
        return false;
    }

    auto backend = std::make_unique<AdsLdap>(e, kennwort);
    if (AdsFehler f = backend->verbinden()) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text));
        return false;
    }
    // Ownership passes to the global backend here; the local pointer is empty afterwards.
    AdsBackendSetzen(std::move(backend));

    frmMain& m = Form<frmMain>(); // not shown: the window reads only the bench's subtree
    const QString pfad = QStringLiteral("LDAP://") + ouDn;
    qint64 msFenster = 0, msLdapsearch = 0;
    int knoten = 0, treffer = 0;
    const int runden = 3;
    for (int r = 0; r < runden; ++r) {
        // Alternating, so neither way profits from the server's caches alone.
        for (int k = 0; k < 2; ++k) {
            // Rounds 0 and 2 begin with the window, round 1 with ldapsearch.
            if ((r + k) % 2 == 0) {
                // Each round starts from an empty tree with a fresh root item and zeroed counters;
                // otherwise the nodes of earlier rounds would be counted again.
                m.tree1->clear();
                auto* wurzel = new QTreeWidgetItem(m.tree1);
                wurzel->setData(0, Baumrolle::Schluessel, pfad);
                Modul.ObjektZaehler = 0;
                Modul.UserZaehler = 0;
                QElapsedTimer t;
                t.start();
                m.ContainerToTree(pfad, pfad);
                msFenster += t.elapsed();
                // The root item made above is taken off, which leaves the users and the OUs below
                // it.
                knoten = knotenAnzahl(m.tree1) - 1;
            } else {
                // Paging by 1000 gets past the server's limit on a single result, and asking for
                // objectClass alone keeps the entries small. The subtree search also returns its
                // base OU, so 10,000 users in 300 OUs give 10,301 entries against 10,300 nodes.
                const qint64 ms = ldapWerkzeug(
                    e, QStringLiteral("ldapsearch"),
                    {QStringLiteral("-LLL"), QStringLiteral("-E"), QStringLiteral("pr=1000/noprompt"),
                     QStringLiteral("-b"), ouDn, QStringLiteral("-s"), QStringLiteral("sub"),
                     QStringLiteral("(objectClass=*)"), QStringLiteral("objectClass")},
                    pwDatei, &treffer);
                if (ms < 0)
                    return false;
                msLdapsearch += ms;
            }
        }
    }
    // Both sums become seconds per round: 4500 ms over three rounds is 1.5 s.
    const double sFenster = msFenster / 1000.0 / runden, sSuche = msLdapsearch / 1000.0 / runden;
    std::printf("Samba: Baum ins Fenster gelesen: %d Objekte in %.3f s\n", knoten, sFenster);
    std::printf("Samba: ldapsearch desselben Teilbaums: %d Einträge in %.3f s\n", treffer, sSuche);
    std::printf("Samba: Verhältnis Fenster / ldapsearch: %.2f (Ziel: höchstens 1,3)\n",
                sSuche > 0 ? sFenster / sSuche : 0.0);
    std::printf("Samba: resident mit geladenem Baum: %.0f MB (Ziel: höchstens 200 MB)\n", residentMB());

    FensterRegister::alleEntladen();
    AdsBackendSetzen(nullptr);
    // The clean-up uses a connection of its own, as the backend has just been released.
    LdapVerbindung v;
    if (v.verbinden(e, kennwort))
        v.loeschen(ouDn, true);
    return knoten == anzahlUser + anzahlOus;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // At least one OU is needed because the users are spread with i % anzahlOus, which must not
    // divide by zero.
    const int anzahlUser = qMax(1, zahl(argc, argv, 1, 10000, 20));
    const int anzahlOus = qMax(1, zahl(argc, argv, 2, 300, 3));
    StilleMeldungen meldungen;
    MeldungsAnzeigeSetzen(&meldungen);
    // The Samba part runs only after the embedded part succeeded.
    const bool ok = eingebettet(anzahlUser, anzahlOus) && samba(anzahlUser, anzahlOus);
    MeldungsAnzeigeSetzen(nullptr);
    return ok ? 0 : 1;
}
