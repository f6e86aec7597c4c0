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
#include <functional>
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
    // What a folder run leaves, as sorted lines: every folder and file of
    // drive D with its size, protection (mitSchutz) and own rights, every
    // share with its folder, and the logins' home and profile entries.
    QStringList stand(const QStringList& logins, bool mitSchutz = true) const
    {
        QStringList t;
        std::function<void(const QString&)> ordner = [&](const QString& o) {
            for (const DateiEintrag& e : d.fs->auflisten(o, SRV)) {
                const QString p = o + QLatin1Char('\\') + e.name;
                const Sicherheit r = d.fs->rechteLesen(p, SRV);
                QStringList rechte;
                for (const RechteEintrag& x : r.eigene())
                    rechte << x.name + QLatin1Char('=') + QString::number(int(x.recht));
                rechte.sort();
                t << p + (e.ordner ? QString() : QLatin1Char(' ') + QString::number(e.groesse)) +
                         (r.geschuetzt && mitSchutz ? QStringLiteral(" geschützt ") : QStringLiteral(" ")) + rechte.join(u',');
                if (e.ordner)
                    ordner(p);
            }
        };
        ordner(QStringLiteral("D:"));
        for (const Freigabe& f : d.fs->freigaben(SRV))
            t << QStringLiteral("Freigabe ") + f.name + QLatin1Char('=') + f.pfad + QLatin1Char(' ') +
                     QString::number(f.maxBenutzer);
        for (const QString& l : logins) {
            AdsObjekt u = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + l +
                                    QStringLiteral(",user"));
            t << l + QStringLiteral(" home=") + u.HomeDirectory() + QStringLiteral(" lw=") + u.HomeDirDrive() +
                     QStringLiteral(" profil=") + u.Profile();
            AdsFehlerLoeschen();
        }
        t.sort();
        return t;
    }
    // The folder on SRV a path of an account names: a share's folder and the
    // rest below it, or the local path itself.
    QString ordnerVon(const QString& pfad) const
    {
        if (!pfad.startsWith(QStringLiteral("\\\\")))
            return pfad;
        const QString name = pfad.mid(2).section(QLatin1Char('\\'), 1, 1);
        const QString rest = pfad.mid(2).section(QLatin1Char('\\'), 2);
        const auto f = d.fs->freigabe(SRV, name);
        if (!f)
            return {};
        return rest.isEmpty() ? f->pfad : f->pfad + QLatin1Char('\\') + rest;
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

// The lines of two states that differ, for a failure's message.
inline QString unterschied(const QStringList& soll, const QStringList& ist)
{
    QString t;
    for (const QString& z : soll)
        if (!ist.contains(z))
            t += QStringLiteral("\n- ") + z;
    for (const QString& z : ist)
        if (!soll.contains(z))
            t += QStringLiteral("\n+ ") + z;
    return t;
}

inline QList<QStringList> zeilen()
{
    return Form<frmProtokoll>().zeilenWerte();
}

} // namespace bulkschule
