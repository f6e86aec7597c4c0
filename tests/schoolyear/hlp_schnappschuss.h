#pragma once
// The state a school-year run changes and its undo gives back, as sorted
// text lines: the directory (every object below the domain; accounts with
// container, state, description, department, paths, drive and memberships;
// groups with their members) and the file server (every folder and file
// below a folder with size, owner, protection and rights; every share with
// folder, description, limit and rights).

#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

#include "platform/adsi/ads.h"
#include "platform/fileserver/eingebettet.h"
#include "support/eigenebuchfuehrung.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace schnappschuss {

inline QString werte(AdsObjekt& o, const QString& name)
{
    QStringList w;
    for (const QVariant& v : o.GetEx(name))
        w << v.toString();
    w.sort(Qt::CaseInsensitive);
    return w.join(u'|');
}

// The same state object by object: what it is (a DN, a path, "Freigabe
// <name>") and its line's rest, for tests that look at some objects only.
inline QList<std::pair<QString, QString>> objekte(EingebetteteDomaene& fs, const QString& platte,
                                                  const QString& server)
{
    QList<std::pair<QString, QString>> t;
    std::function<void(AdsObjekt&)> objekt = [&](AdsObjekt& o) {
        // The records the runs keep of themselves are the program's own
        // bookkeeping, not the school's state.
        if (EigeneBuchfuehrung(o.DistinguishedName()))
            return;
        QString z = u' ' + o.Class();
        if (o.Class().compare(QStringLiteral("user"), Qt::CaseInsensitive) == 0) {
            z += u' ' + werte(o, QStringLiteral("sAMAccountName")) + QStringLiteral(" aus=") +
                 QString::number(o.Get(QStringLiteral("userAccountControl")).toInt() & 2) +
                 QStringLiteral(" beschr=") +
                 abnahme::ohneRueckNotiz(o.Get(QStringLiteral("description")).toString()) +
                 QStringLiteral(" abt=") + werte(o, QStringLiteral("department")) + QStringLiteral(" home=") +
                 o.HomeDirectory() + QStringLiteral(" lw=") + werte(o, QStringLiteral("homeDrive")) +
                 QStringLiteral(" profil=") + o.Profile() + QStringLiteral(" in=") +
                 werte(o, QStringLiteral("memberOf"));
        } else if (o.Class().compare(QStringLiteral("group"), Qt::CaseInsensitive) == 0) {
            z += QStringLiteral(" mitglieder=") + werte(o, QStringLiteral("member"));
        }
        o.FehlerLoeschen();
        t << std::pair{o.DistinguishedName(), z};
        if (o.IstContainer())
            for (AdsObjekt& k : o.Kinder())
                objekt(k);
    };
    AdsObjekt wurzel = AdsBinden(LdapPfad(lauf::domaene()));
    objekt(wurzel);
    const auto rechte = [](const QList<RechteEintrag>& l) {
        QStringList r;
        for (const RechteEintrag& e : l)
            r << e.name + u'=' + QString::number(int(e.recht)) +
                     (e.vererbbar ? QStringLiteral("+") : QString());
        r.sort(Qt::CaseInsensitive);
        return r.join(u',');
    };
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& d : fs.auflisten(o, server)) {
            const QString p = o + u'\\' + d.name;
            const Sicherheit s = fs.rechteLesen(p, server);
            t << std::pair{p, (d.ordner ? QString() : u' ' + QString::number(d.groesse)) +
                                  QStringLiteral(" besitzer=") + s.besitzerName +
                                  (s.geschuetzt ? QStringLiteral(" geschützt") : QString()) +
                                  QStringLiteral(" rechte=") + rechte(s.eigene())};
            if (d.ordner)
                ordner(p);
        }
    };
    ordner(platte);
    for (const Freigabe& f : fs.freigaben(server))
        t << std::pair{QStringLiteral("Freigabe ") + f.name,
                       u'=' + f.pfad + QStringLiteral(" beschr=") + f.beschreibung + QStringLiteral(" max=") +
                           QString::number(f.maxBenutzer) + QStringLiteral(" rechte=") +
                           rechte(fs.freigaberechte(server, f.name))};
    return t;
}

inline QStringList stand(EingebetteteDomaene& fs, const QString& platte, const QString& server)
{
    QStringList t;
    for (const auto& [was, rest] : objekte(fs, platte, server))
        t << was + rest;
    t.sort();
    return t;
}

// Every file below the folder as "name=content", for the check that no
// file's data is lost or overwritten wherever the file went.
inline QStringList dateien(EingebetteteDomaene& fs, const QString& platte, const QString& server)
{
    QStringList t;
    std::function<void(const QString&)> ordner = [&](const QString& o) {
        for (const DateiEintrag& d : fs.auflisten(o, server)) {
            const QString p = o + u'\\' + d.name;
            if (d.ordner) {
                ordner(p);
                continue;
            }
            QByteArray inhalt;
            if (fs.dateiLesen(p, &inhalt, server).ok())
                t << d.name + u'=' + QString::fromLatin1(inhalt);
            else
                t << d.name + QStringLiteral("=<nicht lesbar>");
        }
    };
    ordner(platte);
    t.sort();
    return t;
}

} // namespace schnappschuss
