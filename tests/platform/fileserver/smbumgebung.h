#pragma once
// The Samba domain controller's file service prepared for the file-server
// tests (scripts/services/samba.sh): an empty folder below the drive share D$
// shared as "Daten", two domain accounts of the test's own OU known through
// the trustee hook, and the SMB backend logged on as the administrator.
// Share names such as "Daten" are unique per server, so the test runs on the
// machine take turns (a lock file) while they hold them.

#include "../ldap/hlp_samba.h"
#include "hlp_vertrag.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QUrl>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// What every SMB test of one process shares: the backend, the accounts, the lock.
class SmbTestdienst {
public:
    // Why the SMB tests cannot run here; empty when they can.
    QString grund;
    std::shared_ptr<SmbDateiserver> fs;
    QString server;
    QString domaenenSid;
    QString domaene;
    QStringList konten; // "SCHULE\name"
    QStringList sids;
    std::unique_ptr<TestOu> ou;

    SmbTestdienst()
    {
        if (!SambaVerfuegbar()) {
            grund = QStringLiteral("kein Samba-DC gestartet (scripts/services/samba.sh start)");
            return;
        }
        // The file service runs on the domain controller itself.
        server = qEnvironmentVariable("KAV_SMB_SERVER", QUrl(qEnvironmentVariable("KAV_LDAP_URI")).host());
        domaene = qEnvironmentVariable("KAV_LDAP_DOMAIN");
        m_sperre = ::open("/tmp/kav-smb-vertrag.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (m_sperre < 0 || ::flock(m_sperre, LOCK_EX) != 0) {
            grund = QStringLiteral("Sperrdatei /tmp/kav-smb-vertrag.lock nicht nutzbar");
            return;
        }
        ou = std::make_unique<TestOu>(QStringLiteral("smb"));
        if (!ou->ok()) {
            grund = QStringLiteral("Test-OU: ") + ou->fehler();
            return;
        }
        LdapVerbindung& v = ou->verbindung();
        LdapEintrag wurzel;
        if (!v.lesen(v.einstellung().basis, {QStringLiteral("objectSid")}, &wurzel)) {
            grund = QStringLiteral("Domänen-SID nicht lesbar: ") + v.fehler().text;
            return;
        }
        domaenenSid = AdsSidText(wurzel.werte(QStringLiteral("objectSid")).value(0));
        const QString kennung = QString::number(QRandomGenerator::global()->bounded(1000000), 36);
        for (const QString& endung : {QStringLiteral("a"), QStringLiteral("b")}) {
            const QString login = QStringLiteral("ks%1%2").arg(kennung, endung);
            const QString dn = QStringLiteral("CN=%1,%2").arg(login, ou->dn());
            LdapEintrag e;
            if (!v.hinzufuegen(dn, {{LdapAenderung::Hinzufuegen, QStringLiteral("objectClass"), {"user"}},
                                    {LdapAenderung::Hinzufuegen, QStringLiteral("sAMAccountName"), {login.toUtf8()}}}) ||
                !v.lesen(dn, {QStringLiteral("objectSid")}, &e)) {
                grund = QStringLiteral("Testkonto: ") + v.fehler().text;
                return;
            }
            konten << domaene + u'\\' + login;
            sids << AdsSidText(e.werte(QStringLiteral("objectSid")).value(0));
        }
        fs = std::make_shared<SmbDateiserver>(SmbZugang::ausAnmeldename(qEnvironmentVariable("KAV_LDAP_BINDDN"),
                                                                         SambaKennwort(), domaene));
        // The domain controller, and the name the contract cases use for a server that does not answer.
        fs->serverpruefungSetzen(
            SmbDateiserver::nurServer({server, QStringLiteral("kav-unbekannt.invalid")}));
        if (!fs->freigabe(server, QStringLiteral("D$"))) {
            grund = QStringLiteral("der Domänencontroller hat keine Freigabe D$ (samba.sh start erneut ausführen)");
            return;
        }
        prueferSetzen();
    }

    ~SmbTestdienst()
    {
        TrusteePrueferSetzen(nullptr);
        fs.reset();
        ou.reset();
        if (m_sperre >= 0)
            ::close(m_sperre);
    }

    // The well-known accounts, the domain's built-in ones and the two test accounts.
    void prueferSetzen()
    {
        auto pruefer = std::make_shared<StandardTrusteePruefer>(domaene, domaenenSid);
        const QStringList k = konten;
        const QStringList s = sids;
        const QString dom = domaene;
        pruefer->hookSetzen([k, s, dom](const QString& t) -> std::optional<TrusteeInfo> {
            for (int i = 0; i < k.size(); ++i) {
                const QString name = k[i].section(u'\\', 1);
                const QString vorne = t.contains(u'\\') ? t.section(u'\\', 0, 0) : QString();
                if (t == s[i] || (t.section(u'\\', -1).compare(name, Qt::CaseInsensitive) == 0 &&
                                  (vorne.isEmpty() || vorne.compare(dom, Qt::CaseInsensitive) == 0)))
                    return TrusteeInfo{s[i], k[i]};
            }
            return std::nullopt;
        });
        TrusteePrueferSetzen(pruefer);
    }

private:
    int m_sperre = -1;
};

class SmbUmgebung : public VertragsUmgebung {
public:
    // A fresh folder D:\<eigener Ordner>\Daten, shared as "Daten", with the
    // access list of a new drive: Administrators and SYSTEM full, Users read,
    // passed on to everything below.
    explicit SmbUmgebung(SmbTestdienst& dienst) : m_d(dienst)
    {
        Dateiserver& f = fs();
        const QString eigener = QStringLiteral("kt-smb-%1-%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::global()->bounded(1000000));
        m_ordner = QStringLiteral("D:\\") + eigener;
        for (const QString& alt : {QStringLiteral("Daten"), QStringLiteral("S1"), QStringLiteral("ab12$")}) {
            // A leftover of an earlier run; one that stays makes the share below fail (ok).
            if (f.freigabe(server(), alt))
                std::ignore = f.freigabeLoeschen(server(), alt);
        }
        ok = f.ordnerErstellen(m_ordner, server()).ok() && f.ordnerErstellen(basisLokal(), server()).ok();
        RechteAuftrag a;
        a.trustee = Sid::Administratoren;
        a.recht = Recht::Vollzugriff;
        a.schutz = Schutz::GeschuetztOhneKopie;
        ok = ok && f.rechteSetzen(basisLokal(), a, server()).ok();
        a.schutz = Schutz::Unveraendert;
        a.trustee = Sid::System;
        ok = ok && f.rechteSetzen(basisLokal(), a, server()).ok();
        a.trustee = Sid::Benutzer;
        a.recht = Recht::Lesen;
        ok = ok && f.rechteSetzen(basisLokal(), a, server()).ok();
        ok = ok && f.freigabeAnlegen(server(), Freigabe{QStringLiteral("Daten"), basisLokal(), {}, -1, 0}) == 0;
    }

    ~SmbUmgebung() override
    {
        Dateiserver& f = fs();
        // The shares made below the folder go with it.
        for (const Freigabe& x : f.freigaben(server())) {
            if (x.pfad.startsWith(m_ordner, Qt::CaseInsensitive))
                std::ignore =
                    f.freigabeLoeschen(server(), x.name); // cleanup after the test: nothing left to report to
        }
        std::ignore = f.ordnerLoeschen(m_ordner, server(), true); // cleanup after the test, as above
    }

    Dateiserver& fs() override { return *m_d.fs; }
    QString server() const override { return m_d.server; }
    QString laufwerk() const override { return QStringLiteral("D:"); }
    QString basis() const override { return QStringLiteral("\\\\") + m_d.server + QStringLiteral("\\Daten"); }
    QString basisLokal() const override { return m_ordner + QStringLiteral("\\Daten"); }
    QString unbekannterServer() const override { return QStringLiteral("kav-unbekannt.invalid"); }
    QString konto(int n) const override { return m_d.konten.value(n - 1); }
    QString sid(int n) const override { return m_d.sids.value(n - 1); }
    // Another process holding a file open is not simulated over SMB.
    bool sperren(const QString&, bool) override { return false; }

    bool ok = false;
    QString ordner() const { return m_ordner; }

private:
    SmbTestdienst& m_d;
    QString m_ordner;
};
