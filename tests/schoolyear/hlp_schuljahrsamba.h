#pragma once
// The school year on the Samba domain controller read from outside the
// program: the directory below a test's OU through `ldapsearch`, the folders
// of the test's own folder on the DC's drive share with their owner,
// protection and rights through `smbclient` (showacls), the shares with
// their paths and share rights through `rpcclient`, all from this computer as
// an administrator's workstation sees the server. Nothing of the program's
// own directory or file-server code takes part, so a snapshot states what is
// on the server, not what the program believes. The password goes only to
// the DC of the test script, in files of a private temporary folder.

#include "hlp_samba.h"
#include "hlp_schuljahrabnahme.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace schuljahrsamba {

class Abbild {
public:
    // `ouDn`: the test's OU; `kennung`: the mark every name of the test
    // ends with (objects of the test outside its OU are found by it);
    // `ordner`: the test's own folder on the DC ("D:\kt-…", without "\").
    Abbild(const QString& ouDn, const QString& kennung, const QString& ordner)
        : m_ou(ouDn), m_kennung(kennung), m_ordner(ordner.mid(3))
    {
        const QString kennwort = SambaKennwort();
        QFile pw(m_geheim.filePath(QStringLiteral("pw")));
        if (pw.open(QIODevice::WriteOnly)) {
            pw.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            pw.write(kennwort.toUtf8());
        }
        QFile auth(m_geheim.filePath(QStringLiteral("auth")));
        if (auth.open(QIODevice::WriteOnly)) {
            auth.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            auth.write(QStringLiteral("username=Administrator\npassword=%1\ndomain=%2\n")
                           .arg(kennwort, qEnvironmentVariable("KAV_LDAP_DOMAIN"))
                           .toUtf8());
        }
        m_server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
    }

    // Why the last read failed; empty when it did not.
    QString fehler;

    // Every object below the OU (and every object of the test outside it),
    // one line each: DN, class and the values the school year touches.
    QStringList verzeichnis()
    {
        static const QStringList attribute = {
            "objectClass",  "sAMAccountName", "sn",          "givenName",   "displayName",
            "employeeID",   "userAccountControl", "description", "department", "homeDirectory",
            "homeDrive",    "profilePath",    "scriptPath",  "memberOf",    "member",
            "groupType",    "userWorkstations", "logonHours", "accountExpires"};
        QStringList t;
        for (const auto& o : ldif(suchen(m_ou, QStringLiteral("(objectClass=*)"), attribute)))
            t << objektzeile(o);
        // Objects of the test outside its OU (class groups in another container).
        const QString basis = qEnvironmentVariable("KAV_LDAP_BASE");
        for (const auto& o : ldif(suchen(basis, QStringLiteral("(name=*") + m_kennung + u')', attribute)))
            if (!o.value(QStringLiteral("dn")).value(0).endsWith(m_ou, Qt::CaseInsensitive))
                t << QStringLiteral("AUSSERHALB ") + objektzeile(o);
        t.sort();
        return t;
    }

    // Every folder and file below the test's folder: path, size of files,
    // owner, protection, rights (type/flags/mask/SID, sorted). `vermutet`:
    // folders (as in `gelisteteOrdner`) listed beside the first level in
    // the same call when they are there, so that a known tree takes one call,
    // not one per level; one that is not there is no error.
    QStringList dateien(const QStringList& vermutet = {})
    {
        QStringList t;
        QStringList ebene{QString()};
        QSet<QString> gelistet;
        gelisteteOrdner.clear();
        while (!ebene.isEmpty() && fehler.isEmpty()) {
            // The level's folders must be listed; the guessed ones after them may fail.
            const qsizetype pflicht = ebene.size();
            if (gelistet.isEmpty())
                for (const QString& v : vermutet)
                    if (!v.isEmpty() && !ebene.contains(v))
                        ebene << v;
            QStringList befehle{QStringLiteral("showacls")};
            for (const QString& o : std::as_const(ebene))
                befehle << QStringLiteral("ls \"") + m_ordner + o + QStringLiteral("\\*\"");
            const QString aus = laufen(QStringLiteral("smbclient"),
                                       {QStringLiteral("//") + m_server + QStringLiteral("/D$"),
                                        QStringLiteral("-A"), m_geheim.filePath(QStringLiteral("auth")),
                                        QStringLiteral("--use-kerberos=off"), QStringLiteral("-m"),
                                        QStringLiteral("SMB3"), QStringLiteral("-c"), befehle.join(u';')});
            static const QRegularExpression ende(QStringLiteral("^\\s+\\d+ blocks of size"));
            // A listing that failed ends in its error instead.
            static const QRegularExpression gescheitert(QStringLiteral("^NT_STATUS_\\w+ listing "));
            QStringList naechste;
            int block = 0;
            QString name, zeile;
            bool ordner = false;
            QStringList rechte;
            const auto abschliessen = [&] {
                if (name.isEmpty())
                    return;
                rechte.sort();
                t << ebene.value(block) + u'\\' + name + zeile + QStringLiteral(" rechte=") + rechte.join(u',');
                if (ordner)
                    naechste << ebene.value(block) + u'\\' + name;
                name.clear();
                zeile.clear();
                rechte.clear();
            };
            QString ace;
            for (const QString& z : aus.split(u'\n')) {
                const QString s = z.trimmed();
                if (ende.match(z).hasMatch()) {
                    abschliessen();
                    gelistet.insert(ebene.value(block));
                    ++block;
                } else if (gescheitert.match(z).hasMatch()) {
                    abschliessen();
                    if (block < pflicht && fehler.isEmpty())
                        fehler = QStringLiteral("smbclient: ") + s;
                    ++block;
                } else if (s.startsWith(QLatin1String("FILENAME:"))) {
                    abschliessen();
                    name = s.mid(9);
                    if (name == u"." || name == u"..")
                        name.clear();
                } else if (name.isEmpty()) {
                    continue;
                } else if (s.startsWith(QLatin1String("MODE:"))) {
                    ordner = s.mid(5).contains(u'D');
                    zeile += ordner ? QStringLiteral(" ordner") : QString();
                } else if (s.startsWith(QLatin1String("SIZE:")) && !ordner) {
                    zeile += u' ' + s.mid(5);
                } else if (s.startsWith(QLatin1String("type: 0x")) && !s.contains(QLatin1String("ACCESS"))) {
                    if (s.contains(QLatin1String("SEC_DESC_DACL_PROTECTED")))
                        zeile += QStringLiteral(" geschützt");
                } else if (aceLesen(s, ace, rechte)) {
                    continue;
                } else if (s.startsWith(QLatin1String("Owner SID:"))) {
                    zeile += QStringLiteral(" besitzer=") + s.mid(10).trimmed();
                }
            }
            abschliessen();
            if (block != ebene.size() && fehler.isEmpty())
                fehler = QStringLiteral("smbclient: %1 Listen für %2 Ordner").arg(block).arg(ebene.size());
            ebene.clear();
            for (const QString& o : std::as_const(naechste))
                if (!gelistet.contains(o))
                    ebene << o;
        }
        gelisteteOrdner = QStringList(gelistet.cbegin(), gelistet.cend());
        t.sort();
        return t;
    }
    // The folders the last read of `dateien` listed ("" the test's folder,
    // "\\a\\b" below it).
    QStringList gelisteteOrdner;

    // Every share of the DC on a folder below the test's folder: name,
    // path below it and share rights. One listing with the rights: the share
    // service reads the shares afresh when it lists them, while a look-up of
    // one share in a new connection may still give a path changed since.
    QStringList freigaben()
    {
        QStringList t;
        QString zeile, ace;
        QStringList rechte;
        bool unsere = false;
        const auto abschliessen = [&] {
            if (unsere) {
                rechte.sort();
                t << zeile + QStringLiteral(" rechte=") + rechte.join(u',');
            }
            unsere = false;
            zeile.clear();
            rechte.clear();
        };
        for (const QString& z : laufen(QStringLiteral("rpcclient"),
                                       {m_server, QStringLiteral("-A"), m_geheim.filePath(QStringLiteral("auth")),
                                        QStringLiteral("--use-kerberos=off"), QStringLiteral("-c"),
                                        QStringLiteral("netshareenumall 502")})
                                    .split(u'\n')) {
            const QString s = z.trimmed();
            if (s.startsWith(QLatin1String("netname: "))) {
                abschliessen();
                zeile = QStringLiteral("Freigabe ") + s.mid(9);
            } else if (s.startsWith(QLatin1String("path:"))) {
                const QString p = s.mid(5).trimmed();
                const qsizetype i = p.indexOf(ordnername(), 0, Qt::CaseInsensitive);
                unsere = i >= 0;
                zeile += u'=' + p.mid(i + ordnername().size());
            } else {
                aceLesen(s, ace, rechte);
            }
        }
        abschliessen();
        t.sort();
        return t;
    }

    // Directory, folders and shares together.
    QStringList alles() { return verzeichnis() + dateien() + freigaben(); }

private:
    using Objekt = QHash<QString, QStringList>;

    // One line of an access entry as the Samba tools print it: the type and
    // flags, the mask, then the SID that completes the entry "SID=type/flags/mask".
    static bool aceLesen(const QString& s, QString& ace, QStringList& rechte)
    {
        if (s.startsWith(QLatin1String("type: ACCESS")))
            ace = s.section(u' ', 2, 2) + u'/' + s.section(QStringLiteral("flags: "), 1).section(u' ', 0, 0);
        else if (s.startsWith(QLatin1String("Permissions: ")))
            ace += u'/' + s.mid(13).section(u':', 0, 0);
        else if (s.startsWith(QLatin1String("SID: ")))
            rechte << s.mid(5) + u'=' + ace;
        else
            return false;
        return true;
    }

    QString ordnername() const { return m_ordner.section(u'\\', 0, 0); }

    QString laufen(const QString& programm, const QStringList& argumente)
    {
        // Read-only calls: a server busy with other tests gets two more tries.
        for (int versuch = 1;; ++versuch) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LDAPTLS_CACERT"), qEnvironmentVariable("KAV_LDAP_CAFILE"));
            p.setProcessEnvironment(env);
            p.start(programm, argumente);
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
                fehler = programm + QStringLiteral(" endet nicht");
                p.kill();
                p.waitForFinished();
                return {};
            }
            const QByteArray aus = p.readAllStandardOutput();
            // smbclient's per-command errors show as a listing without its last
            // line (counted by the caller).
            const QByteArray err = p.readAllStandardError();
            if (p.exitCode() == 0 || programm == u"smbclient")
                return QString::fromUtf8(aus);
            if (versuch == 3) {
                if (fehler.isEmpty())
                    fehler = programm + QStringLiteral(": ") + QString::fromUtf8(err).left(300);
                return QString::fromUtf8(aus);
            }
            QThread::sleep(2);
        }
    }

    QString suchen(const QString& basis, const QString& filter, const QStringList& attribute)
    {
        return laufen(QStringLiteral("ldapsearch"),
                      QStringList{"-LLL", "-o", "ldif-wrap=no", "-H", qEnvironmentVariable("KAV_LDAP_URI"), "-D",
                                  qEnvironmentVariable("KAV_LDAP_BINDDN"), "-y",
                                  m_geheim.filePath(QStringLiteral("pw")), "-b", basis, "-s", "sub", filter} +
                          attribute);
    }

    // LDIF records as attribute -> values ("dn" holds the DN).
    static QList<Objekt> ldif(const QString& text)
    {
        QList<Objekt> l;
        Objekt o;
        for (const QString& z : text.split(u'\n')) {
            if (z.isEmpty()) {
                if (!o.isEmpty())
                    l << o;
                o.clear();
                continue;
            }
            if (z.startsWith(u'#'))
                continue;
            const qsizetype i = z.indexOf(u':');
            if (i <= 0)
                continue;
            QString wert;
            if (z.mid(i + 1).startsWith(u':'))
                wert = QString::fromUtf8(QByteArray::fromBase64(z.mid(i + 2).trimmed().toLatin1()));
            else
                wert = z.mid(i + 1).trimmed();
            o[z.left(i)] << wert;
        }
        if (!o.isEmpty())
            l << o;
        return l;
    }

    static QString objektzeile(Objekt o)
    {
        QStringList desc = o.take(QStringLiteral("description"));
        for (QString& d : desc)
            d = abnahme::ohneRueckNotiz(d);
        if (!desc.isEmpty())
            o.insert(QStringLiteral("description"), desc);
        QString z = o.take(QStringLiteral("dn")).value(0);
        const QStringList klassen = o.take(QStringLiteral("objectClass"));
        z += u' ' + klassen.value(klassen.size() - 1);
        QStringList namen = o.keys();
        namen.sort();
        for (const QString& n : std::as_const(namen)) {
            QStringList w = o.value(n);
            w.sort(Qt::CaseInsensitive);
            z += u' ' + n + u'=' + w.join(u'|');
        }
        return z;
    }

    QTemporaryDir m_geheim;
    QString m_ou, m_kennung, m_ordner, m_server;
};

} // namespace schuljahrsamba
