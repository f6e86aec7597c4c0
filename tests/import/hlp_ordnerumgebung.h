#pragma once
// The domain and file server of the import run's folder cases, on the
// embedded servers or on the Samba domain controller of the test script
// (with its file service over SMB), and the run log's lines.
#include "hlp_samba.h"

#include "core/domaenenquelle.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/trustee.h"
#include "platform/ldap/ldapeinstellung.h"
#include "support/testdomaene.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

inline namespace ordnerumgebung {

const QString CrLf = QStringLiteral("\r\n");

inline QStringList logTexte(const QString& pfad)
{
    QFile f(pfad);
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

// The domain and file server of one case. Embedded: DC01 with drive D: and
// the domain schule.local. Samba: the test script's domain controller as the
// directory (an OU of the case's own) and as the file server over SMB (a
// folder of the case's own below its drive share D$), wired as at start-up.
// The domain and the server's share names are shared with other test runs,
// so there every name the cases use gets the case's mark appended.
class OrdnerUmgebung {
public:
    explicit OrdnerUmgebung(bool samba) : samba(samba)
    {
        if (!samba) {
            dom = std::make_unique<TestDomaene>();
            server = QStringLiteral("DC01");
            basisDn = QStringLiteral("DC=schule,DC=local");
            wurzel = QStringLiteral("D:\\");
            Modul.Domaene = QStringLiteral("SCHULE");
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
        LdapEinstellung e = SambaEinstellung();
        if (!LdapEinstellungSchreiben(e)) {
            grund = QStringLiteral("Verbindungseinstellung nicht geschrieben");
            return;
        }
        if (!PlattformEinrichten() || !dynamic_cast<SmbDateiserver*>(&DateiserverAktiv())) {
            grund = QStringLiteral("Verzeichnis oder Dateiserver des Samba-DC nicht eingerichtet");
            return;
        }
        ou = std::make_unique<TestOu>(QStringLiteral("ordner"));
        if (!ou->ok()) {
            grund = QStringLiteral("Test-OU: ") + ou->fehler();
            return;
        }
        basisDn = ou->dn();
        server = qEnvironmentVariable("KAV_SMB_SERVER", QStringLiteral("127.0.0.1"));
        kennung = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36);
        const QString ordner = QStringLiteral("D:\\kt-ordner-%1-%2")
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

    ~OrdnerUmgebung()
    {
        if (samba && !wurzel.isEmpty()) {
            // The shares made below the case's folder go with it.
            Dateiserver& f = DateiserverAktiv();
            for (const Freigabe& x : f.freigaben(server)) {
                if (x.pfad.startsWith(wurzel, Qt::CaseInsensitive))
                    f.freigabeLoeschen(server, x.name);
            }
            f.ordnerLoeschen(wurzel.chopped(1), server, true);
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
    }

    MeldungsSkript& meldungen() { return dom ? dom->meldungen : *skript; }
    QString datei(const QString& relativ) const
    {
        return dom ? dom->ordner.datei(relativ) : programm->datei(relativ);
    }

    // A name of the cases as it is on this domain ("mayer", "Homes", "5a").
    QString name(const QString& n) const { return n + kennung; }
    // Paths, share names, logins and classes of the cases' text as they are
    // here: the names marked, "DC01" the server, "D:\" the case's folder.
    QString ort(QString s) const
    {
        if (!samba)
            return s;
        static const QRegularExpression namen(
            QStringLiteral("(?<![A-Za-z0-9])(mayer|huber|7a|5a|6b|Lehrer|Sekretariat|Homes|Profile|Tausch|TS|"
                           "Andere|Alle|Skripte)"
                           "(?![A-Za-z0-9])"));
        s.replace(namen, QStringLiteral("\\1") + kennung);
        s.replace(QStringLiteral("\\\\DC01\\"), QStringLiteral("\\\\") + server + u'\\');
        if (s.startsWith(QLatin1String("D:\\"), Qt::CaseInsensitive))
            s = wurzel + s.mid(3);
        return s;
    }

    const bool samba;
    QString grund; // why the case cannot run here; empty when it can
    QString server;
    QString basisDn;
    QString wurzel; // "D:\" or the case's own folder on the DC, with "\"
    QString kennung;
    std::unique_ptr<TestDomaene> dom;
    std::unique_ptr<TestProgrammordner> programm;
    std::unique_ptr<MeldungsSkript> skript;
    std::unique_ptr<SambaKennwortSkript> kennwort;
    std::unique_ptr<TestOu> ou;
};

} // namespace ordnerumgebung
