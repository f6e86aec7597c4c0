#pragma once
// The domain and file server of a case that runs on the embedded domain and
// on the Samba domain controller of the test script alike. Embedded: the
// domain schule.local with its controller DC01 and drive D:. Samba: the DC as
// the directory over LDAP (an OU of the case's own) and as the file server
// over SMB (a folder of the case's own below its drive share D$), wired as at
// start-up. The domain and the server's share names are shared with other
// runs, so on Samba every name a case makes carries the case's mark
// (`kennung`). Ending it unloads the windows, removes the shares below the
// case's folder, the folder, the objects named for clean-up, then the OU.
// Tests that use it link kav_sambatest (kav_samba_tests()).

#include "hlp_samba.h"

#include "app/fenster.h"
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

class DateiserverUmgebung {
public:
    // art names the case's OU and folder on the DC ("sammel" gives the OU
    // "sammel…" and the folder D:\kt-sammel-…).
    DateiserverUmgebung(bool samba, const QString& art) : samba(samba)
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
        QDir().mkpath(programm->datei(QStringLiteral("Config/Forms")));
        LdapEinstellungsdateiSetzen(programm->datei(QStringLiteral("Kavrilon.ini")));
        if (!LdapEinstellungSchreiben(SambaEinstellung())) {
            grund = QStringLiteral("Verbindungseinstellung nicht geschrieben");
            return;
        }
        if (!PlattformEinrichten() || !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
            grund = QStringLiteral("Verzeichnis oder Dateiserver des Samba-DC nicht eingerichtet");
            return;
        }
        ou = std::make_unique<TestOu>(art);
        if (!ou->ok()) {
            grund = QStringLiteral("Test-OU: ") + ou->fehler();
            return;
        }
        basisDn = ou->dn();
        server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
        kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        const QString ordner = QStringLiteral("D:\\kt-%1-%2-%3")
                                   .arg(art)
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->bounded(1000000));
        const DateiErgebnis r = DateiserverAktiv().ordnerErstellen(ordner, server);
        if (!r.ok()) {
            grund = QStringLiteral("Arbeitsordner auf dem DC: ") + r.text;
            return;
        }
        wurzel = ordner + u'\\';
        Modul.Domaene = AngemeldeteDomaene();
    }

    ~DateiserverUmgebung()
    {
        FensterRegister::alleEntladen();
        if (samba && !wurzel.isEmpty()) {
            Dateiserver& f = DateiserverAktiv();
            for (const Freigabe& x : f.freigaben(server))
                if (x.pfad.startsWith(wurzel, Qt::CaseInsensitive))
                    std::ignore = f.freigabeLoeschen(
                        server, x.name); // cleanup after the test: nothing left to report to
            std::ignore = f.ordnerLoeschen(wurzel.chopped(1), server, true); // as above
            for (const QString& dn : std::as_const(aufraeumen))
                std::ignore = AdsBinden(QStringLiteral("LDAP://") + dn).DeleteObject(); // as above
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
    DateiserverUmgebung(const DateiserverUmgebung&) = delete;
    DateiserverUmgebung& operator=(const DateiserverUmgebung&) = delete;

    MeldungsSkript& meldungen() { return dom ? dom->meldungen : *skript; }
    QString datei(const QString& relativ) const
    {
        return dom ? dom->ordner.datei(relativ) : programm->datei(relativ);
    }
    Dateiserver& fs() { return DateiserverAktiv(); }

    // A name of the case as it is on this domain.
    QString name(const QString& n) const { return n + kennung; }
    // A local path of the case ("D:\TS") on the server.
    QString lokal(const QString& pfad) const { return samba ? wurzel + pfad.mid(3) : pfad; }

    // The texts of a log file in the program folder, without their time stamps.
    QStringList logTexte(const QString& relativ) const
    {
        QFile f(datei(relativ));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList texte;
        for (const QString& z : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
            const int i = z.indexOf(QLatin1String(" - "));
            if (!z.isEmpty())
                texte << (i == 20 ? z.mid(23) : z);
        }
        return texte;
    }
    QStringList debuglog() const { return logTexte(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt")); }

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
