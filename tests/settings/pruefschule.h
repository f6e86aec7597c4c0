#pragma once
// A school's embedded domain for the environment check and the settings
// test: DC01 shares Homes, Profile and TS and holds login.bat in NETLOGON;
// the member server FS01 has a NETLOGON share of its own with nur_fs01.cmd;
// OU=Schueler for the pupils; the group Schuladmins with the pupil lehrer1;
// the group IT-Team, itself in Domänen-Admins, with hausmeister. The logged-on
// account, the schema master's name and the directory search can be changed
// per test, and one folder can refuse new subfolders (no write right).

#include "core/state.h"
#include "platform/adsi/eingebettet.h"
#include "platform/fileserver/eingebettet.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QTest>
#include <memory>
#include <optional>

namespace pruef {

inline const QString DC = QStringLiteral("DC01");
inline const QString DomaeneDn = QStringLiteral("DC=schule,DC=local");

// The embedded directory with the logged-on account of the test, and
// switches that hide the schema master or make the searches of the
// configuration partition fail.
class Verzeichnis : public AdsEingebettet {
public:
    QString benutzer = QStringLiteral("Administrator");
    // What the logon reports as this computer's name (unset: the machine's).
    std::optional<QString> rechnername;
    bool ohneSchema = false;
    bool konfigurationssucheStoeren = false;
    AdsSystemInfo systemInfo(const QString& server) override
    {
        AdsSystemInfo i = AdsEingebettet::systemInfo(server);
        i.UserName = benutzer;
        if (rechnername)
            i.ComputerName = *rechnername;
        return i;
    }
    AdsFehler rootDse(const QString& server, AdsAttributliste& aus) override
    {
        const AdsFehler f = AdsEingebettet::rootDse(server, aus);
        if (ohneSchema)
            aus.entfernen(QStringLiteral("schemaNamingContext"));
        return f;
    }
    AdsFehler suchen(const QString& server, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        if (konfigurationssucheStoeren && suche.basisDn.contains(QLatin1String("CN=Configuration"), Qt::CaseInsensitive))
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsEingebettet::suchen(server, suche, treffer);
    }
};

// The domain's servers, where one folder may refuse new subfolders.
class Dateiserver : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;
    QString ohneSchreibrecht;
    DateiErgebnis ordnerErstellen(const QString& pfad, const QString& server = {}) override
    {
        if (!ohneSchreibrecht.isEmpty() && pfad.startsWith(ohneSchreibrecht, Qt::CaseInsensitive))
            return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
        return EingebetteteDomaene::ordnerErstellen(pfad, server);
    }
};

inline void freigabe(EingebetteteDomaene* fs, const QString& server, const QString& name, const QString& lokal)
{
    ORDNER_DA(fs->ordnerErstellen(lokal, server));
    GELINGT(fs->freigabeAnlegen(server, Freigabe{name, lokal, {}, -1, 0}));
}

struct Schule : TestDomaene {
    Verzeichnis* verzeichnis = nullptr;
    std::shared_ptr<Dateiserver> server;

    Schule()
    {
        auto v = std::make_unique<Verzeichnis>();
        verzeichnis = v.get();
        AdsBackendSetzen(std::move(v));
        server = std::make_shared<Dateiserver>(fs->domaenenOrdner());
        DateiserverSetzen(server);

        freigabe(fs, DC, QStringLiteral("Homes"), QStringLiteral("D:\\Homes"));
        freigabe(fs, DC, QStringLiteral("Profile"), QStringLiteral("D:\\Profile"));
        freigabe(fs, DC, QStringLiteral("TS"), QStringLiteral("D:\\TS"));
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\TS\\Profile"), DC));
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\TS\\Homes"), DC));
        GELINGT(fs->dateiSchreiben(QStringLiteral("\\\\DC01\\NETLOGON\\login.bat"), "@echo off\r\n"));
        GELINGT(fs->rechnerAnlegen(QStringLiteral("FS01"), Rechnerart::Server,
                                   {QStringLiteral("C"), QStringLiteral("D")}));
        freigabe(fs, QStringLiteral("FS01"), QStringLiteral("NETLOGON"), QStringLiteral("D:\\NETLOGON"));
        GELINGT(fs->dateiSchreiben(QStringLiteral("\\\\FS01\\NETLOGON\\nur_fs01.cmd"), "@echo off\r\n"));

        AdsObjekt fs01 = AdsBinden(LdapPfad(QStringLiteral("CN=Computers,") + DomaeneDn))
                             .Create(QStringLiteral("computer"), QStringLiteral("CN=FS01"));
        fs01.Put(QStringLiteral("sAMAccountName"), QStringLiteral("FS01$"));
        fs01.Put(QStringLiteral("operatingSystem"), QStringLiteral("Windows Server 2019 Standard"));
        fs01.Put(QStringLiteral("operatingSystemVersion"), QStringLiteral("10.0 (17763)"));
        QVERIFY2(fs01.SetInfo(), qPrintable(fs01.Fehlertext()));

        ObjektAnlegen(DomaeneDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(DomaeneDn, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Verwaltung"));
        const QString schueler = QStringLiteral("OU=Schueler,") + DomaeneDn;
        const QString verwaltung = QStringLiteral("OU=Verwaltung,") + DomaeneDn;
        ObjektAnlegen(schueler, QStringLiteral("user"), QStringLiteral("CN=lehrer1"), QStringLiteral("lehrer1"));
        ObjektAnlegen(schueler, QStringLiteral("group"), QStringLiteral("CN=Schuladmins"), QStringLiteral("Schuladmins"));
        ObjektAnlegen(verwaltung, QStringLiteral("user"), QStringLiteral("CN=hausmeister"), QStringLiteral("hausmeister"));
        ObjektAnlegen(verwaltung, QStringLiteral("group"), QStringLiteral("CN=IT-Team"), QStringLiteral("IT-Team"));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=Schuladmins,") + schueler))
                    .Add(LdapPfad(QStringLiteral("CN=lehrer1,") + schueler)));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=IT-Team,") + verwaltung))
                    .Add(LdapPfad(QStringLiteral("CN=hausmeister,") + verwaltung)));
        QVERIFY(AdsBinden(LdapPfad(QStringLiteral("CN=Domänen-Admins,CN=Users,") + DomaeneDn))
                    .Add(LdapPfad(QStringLiteral("CN=IT-Team,") + verwaltung)));

        auto& m = Modul;
        m.Domaene = QStringLiteral("SCHULE");
        m.Domaenencontroller = DC;
        m.AutoErkennung = false;
        m.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\%Klasse%\\%Username%\\");
        m.PfadProfile = QStringLiteral("\\\\DC01\\Profile\\");
        m.StandardUserOU = QStringLiteral("LDAP://OU=Schueler,DC=schule,DC=local");
        m.StandardLoginskript = QStringLiteral("login.bat");
        m.TerminalserverAktiv = false;
        m.TerminalserverPfadProfile = QStringLiteral("\\\\DC01\\TS\\Profile");
        m.TerminalserverPfadHomes = QStringLiteral("\\\\DC01\\TS\\Homes");
        m.Konfiguration[140] = QStringLiteral("LDAP://CN=Users,DC=schule,DC=local");
        // The start wrote the configuration file before the check: the main
        // window shown after it finds no first start.
        ordner.schreiben(QStringLiteral("Config/default.cfg"),
                         "Default-Konfigurationsdatei Kavrilon 2023 gespeichert am 01.09.2026 08:00:00\r\n");
    }

    QStringList texte() const { return meldungen.texte(); }
};

} // namespace pruef
