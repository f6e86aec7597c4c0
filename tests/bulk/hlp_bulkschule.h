#pragma once
// A small school for the bulk folder windows: the embedded domain with the
// file server SRV (drives C and D), the shares Homes (D:\Homes) and Profile
// (D:\Profile), class OUs with pupils, the bases configured, and helpers to
// make files, read rights and rows back.

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "app/userauswahl.h"
#include "core/state.h"
#include "platform/fileserver/trustee.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace bulkschule {

inline const QString SRV = QStringLiteral("SRV");

struct Schule {
    TestDomaene d;
    QString dn, schueler, users;
    Schule()
    {
        const AdsSystemInfo info = AdsSystemInformation();
        Modul.Domaene = info.DomainShortName;
        Modul.Domaenencontroller = QStringLiteral("DC01");
        QDir().mkpath(d.ordner.datei(QStringLiteral("Config/Forms")));
        dn = info.DomainDN;
        users = QStringLiteral("CN=Users,") + dn;
        schueler = ou(dn, QStringLiteral("Schueler"));
        GELINGT(d.fs->rechnerAnlegen(SRV, Rechnerart::Server, {QStringLiteral("C"), QStringLiteral("D")}));
        for (const char* n : {"Homes", "Profile"}) {
            const QString o = QStringLiteral("D:\\") + QLatin1String(n);
            ORDNER_DA(d.fs->ordnerErstellen(o, SRV));
            GELINGT(d.fs->freigabeAnlegen(SRV, Freigabe{QLatin1String(n), o, {}, -1, 0}));
        }
        Modul.PfadHomes = QStringLiteral("\\\\SRV\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\SRV\\Profile\\");
    }
    ~Schule() { FensterRegister::alleEntladen(); }

    QString ou(const QString& eltern, const QString& name) const
    {
        ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name);
        return QStringLiteral("OU=") + name + QLatin1Char(',') + eltern;
    }
    QString user(const QString& eltern, const QString& login) const
    {
        ObjektAnlegen(eltern, QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        return QStringLiteral("CN=") + login + QLatin1Char(',') + eltern;
    }
    // A file of n bytes on SRV (its folders made).
    void datei(const QString& pfad, int n = 10) const
    {
        const QString ordner = pfad.left(pfad.lastIndexOf(QLatin1Char('\\')));
        QStringList teile = ordner.split(QLatin1Char('\\'));
        QString p = teile.takeFirst();
        for (const QString& t : teile) {
            p += QLatin1Char('\\') + t;
            std::ignore =
                d.fs->ordnerErstellen(p, SRV); // a part there already is fine; the write below checks
        }
        QVERIFY(d.fs->dateiSchreiben(pfad, QByteArray(n, 'x'), SRV).ok());
    }
    bool da(const QString& pfad) const
    {
        return d.fs->dateiExistiert(pfad, SRV) || d.fs->ordnerExistiert(pfad, SRV);
    }
    void freigabe(const QString& name, const QString& ordner) const
    {
        std::ignore = d.fs->ordnerErstellen(ordner, SRV); // there already is fine; the share below checks
        QCOMPARE(d.fs->freigabeAnlegen(SRV, Freigabe{name, ordner, {}, -1, 0}), 0);
    }
    QString sid(const QString& name) const
    {
        return TrusteePrueferAktiv()
            .aufloesen(Modul.Domaene + QLatin1Char('\\') + name)
            .value_or(TrusteeInfo{})
            .sid;
    }
    // The user's home entries.
    QStringList home(const QString& login) const
    {
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                                QStringLiteral(",user"));
        const QStringList w{u.HomeDirectory(), u.HomeDirDrive()};
        AdsFehlerLoeschen();
        return w;
    }
    void homeSetzen(const QString& login, const QString& pfad) const
    {
        AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                                QStringLiteral(",user"));
        u.setHomeDirectory(pfad);
        u.setHomeDirDrive(QStringLiteral("H:"));
        QVERIFY(u.SetInfo());
    }
};

// What the chooser hands over.
inline void uebergeben(const QStringList& logins)
{
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
}

inline QList<QStringList> zeilen()
{
    return Form<frmProtokoll>().zeilenWerte();
}

} // namespace bulkschule
