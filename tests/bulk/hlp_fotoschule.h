/*
 * Builds a class OU with its pupils through baumtest and hands back their logins and DNs.
 * klasseAnlegen pairs two fixed name lists by index, so the same call gives the same pupils, and
 * ohneUmlaute makes the login text. First name and surname are written to the account in a second
 * step, after it exists.
 */
#pragma once
// A class of 28 pupils with realistic names for the pictures of the bulk
// windows: logins "nachname.vorname" without umlauts, the class OU below
// OU=Schueler, first name and surname stored.

#include "app/baumtest.h"
#include "support/gelingt.h"

#include <QStringList>

namespace fototest {

// logins ends up sorted while dns stays in creation order, so the same index in both does not mean
// the same pupil.
struct Klasse {
    QString dn;
    QStringList logins;
    QStringList dns;
};

inline QString ohneUmlaute(QString t)
{
    t.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    t.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    t.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return t;
}

inline Klasse klasseAnlegen(const QString& name, int anzahl = 28)
{
    static const QStringList vornamen{"Anna",   "Ben",     "Clara", "David",  "Emma",  "Felix",  "Greta",
                                      "Hannes", "Ida",     "Jonas", "Klara",  "Leon",  "Mia",    "Noah",
                                      "Paula",  "Quentin", "Rosa",  "Samuel", "Tilda", "Lukas",  "Vera",
                                      "Moritz", "Yara",    "Zoe",   "Lina",   "Elias", "Sophie", "Finn"};
    static const QStringList nachnamen{"Müller", "Schmidt",  "Schneider", "Fischer",  "Weber",  "Meyer",
                                       "Wagner", "Becker",   "Schulz",    "Hoffmann", "Koch",   "Richter",
                                       "Wolf",   "Klein",    "Neumann",   "Schröder", "Braun",  "Zimmermann",
                                       "Krüger", "Hartmann", "Lange",     "Werner",   "Krause", "Lehmann",
                                       "Köhler", "Maier",    "Huber",     "Kaiser"};
    const QString dom = baumtest::domaenenDn();
    QString schueler = QStringLiteral("OU=Schueler,") + dom;
    if (!baumtest::gibtEs(schueler))
        schueler = baumtest::ou(dom, QStringLiteral("Schueler"));
    Klasse k;
    k.dn = baumtest::ou(schueler, name);
    for (int i = 0; i < anzahl; ++i) {
        // 5 and 28 share no factor, so 28 pupils get 28 different first names: i = 1 gives Schmidt
        // Felix, i = 6 Wagner Clara. From i = 28 on the pairs, and with them the logins, repeat.
        const QString vor = vornamen.at((i * 5) % vornamen.size());
        const QString nach = nachnamen.at(i % nachnamen.size());
        const QString login = ohneUmlaute(nach + u'.' + vor).toLower();
        // A comma inside a name has to be escaped in a DN, so the returned DN is used, not one
        // joined from the name.
        const QString dn = baumtest::user(k.dn, nach + QStringLiteral(", ") + vor, login);
        AdsObjekt o = AdsBinden(LdapPfad(dn));
        o.Put(QStringLiteral("givenName"), vor);
        o.Put(QStringLiteral("sn"), nach);
        GELINGT(o.SetInfo());
        k.logins << login;
        k.dns << dn;
    }
    k.logins.sort();
    return k;
}

} // namespace fototest
