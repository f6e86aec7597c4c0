#pragma once
// The domain of a bulk-window case, on the embedded domain and file servers
// or on the Samba domain controller of the test script (directory over LDAP,
// an OU of the case's own, its file service over SMB with a folder of the
// case's own below the drive share D$), wired as at start-up. The domain and
// the server's share names are shared with other runs, so on Samba every name
// the case makes (accounts, groups, shares) carries the case's mark.

#include "hlp_samba.h"

#include "app/fenster.h"
#include "app/userauswahl.h"
#include "core/domaenenquelle.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <memory>

namespace sammelumgebung {

inline const QString CrLf = QStringLiteral("\r\n");

class Umgebung {
public:
    explicit Umgebung(bool samba) : samba(samba)
    {
        if (!samba) {
            dom = std::make_unique<TestDomaene>();
            server = QStringLiteral("DC01");
            basisDn = AdsSystemInformation().DomainDN;
            wurzel = QStringLiteral("D:\\");
            Modul.Domaene = AdsSystemInformation().DomainShortName;
            QDir().mkpath(datei(QStringLiteral("Config/Forms")));
            return;
        }
        if (!SambaVerfuegbar()) {
            grund = QStringLiteral("kein Samba-DC gestartet (scripts/services/samba.sh start)");
            return;
        }
        programm = std::make_unique<TestProgrammordner>();
        skript = std::make_unique<MeldungsSkript>();
        kennwort = std::make_unique<SambaKennwortSkript>();
        QDir().mkpath(programm->datei(QStringLiteral("Logs/Debug")));
        LdapEinstellungsdateiSetzen(programm->datei(QStringLiteral("Kavrilon.ini")));
        if (!LdapEinstellungSchreiben(SambaEinstellung())) {
            grund = QStringLiteral("Verbindungseinstellung nicht geschrieben");
            return;
        }
        if (!PlattformEinrichten() || !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
            grund = QStringLiteral("Verzeichnis oder Dateiserver des Samba-DC nicht eingerichtet");
            return;
        }
        ou = std::make_unique<TestOu>(QStringLiteral("sammel"));
        if (!ou->ok()) {
            grund = QStringLiteral("Test-OU: ") + ou->fehler();
            return;
        }
        basisDn = ou->dn();
        server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
        kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        const QString ordner = QStringLiteral("D:\\kt-sammel-%1-%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->bounded(1000000));
        const DateiErgebnis r = DateiserverAktiv().ordnerErstellen(ordner, server);
        if (!r.ok()) {
            grund = QStringLiteral("Arbeitsordner auf dem DC: ") + r.text;
            return;
        }
        wurzel = ordner + u'\\';
        Modul.Domaene = AngemeldeteDomaene();
        QDir().mkpath(datei(QStringLiteral("Config/Forms")));
    }

    ~Umgebung()
    {
        FensterRegister::alleEntladen();
        if (samba && !wurzel.isEmpty()) {
            Dateiserver& f = DateiserverAktiv();
            for (const Freigabe& x : f.freigaben(server))
                if (x.pfad.startsWith(wurzel, Qt::CaseInsensitive))
                    f.freigabeLoeschen(server, x.name);
            f.ordnerLoeschen(wurzel.chopped(1), server, true);
            for (const QString& dn : std::as_const(aufraeumen))
                AdsBinden(QStringLiteral("LDAP://") + dn).DeleteObject();
        }
        if (programm) {
            ou.reset();
            AdsBackendSetzen(nullptr);
            DateiserverSetzen(nullptr);
            TrusteePrueferSetzen(nullptr);
            AdsFreigabenQuelleSetzen(nullptr);
            DomaenenQuelleSetzen(nullptr);
            LdapKennwortVergessen();
            LdapEinstellungsdateiSetzen(QString());
        }
        AdsFehlerLoeschen();
    }

    MeldungsSkript& meldungen() { return dom ? dom->meldungen : *skript; }
    QString datei(const QString& relativ) const
    {
        return dom ? dom->ordner.datei(relativ) : programm->datei(relativ);
    }
    Dateiserver& fs() { return DateiserverAktiv(); }

    // A name the case makes, as it is on this domain.
    QString name(const QString& n) const { return n + kennung; }
    // A local path of the case ("D:\TS") on the server.
    QString lokal(const QString& pfad) const { return samba ? wurzel + pfad.mid(3) : pfad; }

    // An object below the case's base (or below `eltern`); its DN.
    QString anlegen(const QString& klasse, const QString& rdn, const QString& login = {},
                    const QString& eltern = {})
    {
        const QString unter = eltern.isEmpty() ? basisDn : eltern;
        ObjektAnlegen(unter, klasse, rdn, login);
        return rdn + u',' + unter;
    }
    QString ouAnlegen(const QString& name, const QString& eltern = {})
    {
        return anlegen(QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name, {}, eltern);
    }
    // A user with the marked login; the login.
    QString userAnlegen(const QString& login, const QString& eltern = {})
    {
        const QString l = name(login);
        anlegen(QStringLiteral("user"), QStringLiteral("CN=") + l, l, eltern);
        return l;
    }
    // A group with the marked name below the case's base; the name.
    QString gruppeAnlegen(const QString& gruppe)
    {
        const QString g = name(gruppe);
        anlegen(QStringLiteral("group"), QStringLiteral("CN=") + g, g);
        return g;
    }
    // A folder of the case on the server and its share (marked name); the UNC path.
    QString freigabeAnlegen(const QString& lokalerPfad, const QString& freigabe)
    {
        const QString pfad = lokal(lokalerPfad);
        if (!fs().ordnerExistiert(pfad, server))
            fs().ordnerErstellen(pfad, server);
        const QString n = name(freigabe);
        fs().freigabeAnlegen(server, Freigabe{n, pfad, {}, -1, 0});
        return QStringLiteral("\\\\") + server + u'\\' + n;
    }
    // The SID of an account of the domain ("SCHULE\name"), empty when unknown.
    QString sid(const QString& konto) const
    {
        return TrusteePrueferAktiv().aufloesen(Modul.Domaene + u'\\' + konto).value_or(TrusteeInfo{}).sid;
    }

    // What the chooser's "Auswahl übernehmen" leaves.
    static void uebergeben(const QStringList& logins)
    {
        Modul.UserAuswahl = logins;
        Modul.UserAuswahlAnzahl = int(logins.size());
        UserAuswahlUebergabe() = logins;
        Modul.UserAuswahlNeu = true;
    }

    // The debug log's texts, without their time stamps.
    QStringList debuglog() const
    {
        QFile f(datei(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList texte;
        for (const QString& z : QString::fromLatin1(f.readAll()).split(CrLf)) {
            const int i = z.indexOf(QLatin1String(" - "));
            if (!z.isEmpty())
                texte << (i == 20 ? z.mid(23) : z);
        }
        return texte;
    }

    const bool samba;
    QString grund; // why the case cannot run here; empty when it can
    QString server;
    QString basisDn;
    QString wurzel; // "D:\" or the case's own folder on the DC, with "\"
    QString kennung;
    QStringList aufraeumen; // DNs outside the case's OU, deleted at the end
    std::unique_ptr<TestDomaene> dom;
    std::unique_ptr<TestProgrammordner> programm;
    std::unique_ptr<MeldungsSkript> skript;
    std::unique_ptr<SambaKennwortSkript> kennwort;
    std::unique_ptr<TestOu> ou;
};

} // namespace sammelumgebung
