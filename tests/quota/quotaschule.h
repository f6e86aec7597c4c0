#pragma once
// A school's embedded domain for the quota windows: the domain SCHULE with
// the domain controller DC01 (the computer the program runs on, drives C and
// D), the member server FS01 (drives C and D) in the sites, computer objects
// with their operating system, pupils in OU=Schueler with home folders on
// DC01 D:\Homes whose files they own, and quota entries on D:.

#include "app/appfenster.h"
#include "app/fenster.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "quota/quota.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace quotaschule {

inline const QString D = QStringLiteral("DC=schule,DC=local");
inline const QString Sites = QStringLiteral("CN=Servers,CN=Default-First-Site-Name,CN=Sites,CN=Configuration,") + D;
inline const QString DC01 = QStringLiteral("DC01");
inline const QString FS01 = QStringLiteral("FS01");
constexpr double MiB = 1048576.0;

struct Schule : TestDomaene {
    explicit Schule(bool mitFs01 = true)
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.Domaenencontroller = DC01;
        QDir().mkpath(ordner.datei(QStringLiteral("Config/Forms")));
        AppFensterEintragen();
        QuotaFensterEintragen();
        ObjektAnlegen(D, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ORDNER_DA(fs->ordnerErstellen(QStringLiteral("D:\\Homes"), DC01));
        if (mitFs01) {
            GELINGT(fs->rechnerAnlegen(FS01, Rechnerart::Server, {QStringLiteral("C"), QStringLiteral("D")}));
            ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=FS01"));
            rechnerkonto(FS01, QStringLiteral("Windows Server 2019 Standard"), QStringLiteral("10.0 (17763)"));
        }
    }
    ~Schule() { FensterRegister::alleEntladen(); }

    // A server of the sites with its computer object and the operating system it reports.
    void server(const QString& name, const QString& system, const QString& version)
    {
        GELINGT(fs->rechnerAnlegen(name, Rechnerart::Server, {QStringLiteral("C"), QStringLiteral("D")}));
        ObjektAnlegen(Sites, QStringLiteral("server"), QStringLiteral("CN=") + name);
        rechnerkonto(name, system, version);
    }

    void rechnerkonto(const QString& name, const QString& system, const QString& version)
    {
        AdsObjekt o = ObjektAnlegen(QStringLiteral("CN=Computers,") + D, QStringLiteral("computer"),
                                    QStringLiteral("CN=") + name, name + u'$');
        o.Put(QStringLiteral("operatingSystem"), system);
        o.Put(QStringLiteral("operatingSystemVersion"), version);
        QVERIFY2(o.SetInfo(), qPrintable(o.Fehlertext()));
    }

    // A pupil whose home folder on DC01 holds `belegt` bytes of files the
    // pupil owns (a sparse file, so large sizes cost no disk), with a quota
    // entry on D: when `limit` is given.
    void schueler(const QString& login, qint64 belegt, std::optional<double> limit = std::nullopt,
                  double warnung = KeinQuotaLimit)
    {
        ObjektAnlegen(QStringLiteral("OU=Schueler,") + D, QStringLiteral("user"), QStringLiteral("CN=") + login,
                      login);
        const QString home = QStringLiteral("D:\\Homes\\") + login;
        QVERIFY(fs->ordnerErstellen(home, DC01).ok());
        if (belegt > 0) {
            const QString datei = home + QStringLiteral("\\Referat.docx");
            QVERIFY(fs->dateiSchreiben(datei, QByteArray("x"), DC01).ok());
            QFile f(fs->ordnerAufPlatte(datei, DC01));
            QVERIFY(f.resize(belegt));
        }
        QVERIFY(fs->besitzerSetzen(home, konto(login), true, DC01).ok());
        if (limit) {
            QVERIFY(fs->quotaEintragAnlegen(DC01, QStringLiteral("D:"), konto(login)).ok());
            QVERIFY(fs->quotaEintragSetzen(DC01, QStringLiteral("D:"), konto(login), *limit, warnung).ok());
        }
    }

    static QString konto(const QString& login) { return QStringLiteral("SCHULE\\") + login; }

    QuotaEinstellungen volume(const QString& server, const QString& laufwerk = QStringLiteral("D:"))
    {
        return fs->quotaEinstellungen(server, laufwerk);
    }

    QStringList texte() const { return meldungen.texte(); }
};

} // namespace quotaschule
