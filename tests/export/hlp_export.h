#pragma once
// What the export tests share, on the embedded domain and on the Samba DC:
// accounts with all thirteen exported values, the picker answered while it
// is shown modal, and the expected line of an account.

#include "app/frmAuswahlSpeicherort.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace exporttest {

struct Konto {
    QString dn;
    QString login;
    QStringList werte; // the 13 values as the export writes them
};

// A user below ouDn with every exported value set.
inline Konto vollerUser(const QString& ouDn, const QString& vorname, const QString& nachname,
                        const QString& login, const QString& beschreibung = QStringLiteral("Klasse 5a"))
{
    const QString cn = nachname + QStringLiteral(" ") + vorname;
    AdsObjekt o = ObjektAnlegen(ouDn, QStringLiteral("user"), QStringLiteral("CN=") + cn, login);
    const QList<QPair<QString, QString>> werte{
        {QStringLiteral("sn"), nachname},
        {QStringLiteral("givenName"), vorname},
        {QStringLiteral("description"), beschreibung},
        {QStringLiteral("homeDrive"), QStringLiteral("H:")},
        {QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\Homes\\") + login},
        {QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile\\") + login},
        {QStringLiteral("userPrincipalName"), login + QStringLiteral("@schule.local")},
        {QStringLiteral("displayName"), vorname + u' ' + nachname},
        {QStringLiteral("scriptPath"), QStringLiteral("start.cmd")},
        {QStringLiteral("userWorkstations"), QStringLiteral("PC01,PC02")},
    };
    for (const auto& [name, wert] : werte)
        o.Put(name, wert);
    GELINGT(o.SetInfo());
    const QString dn = o.DistinguishedName();
    return {dn,
            login,
            {login, nachname, vorname, beschreibung, QStringLiteral("H:"),
             QStringLiteral("\\\\DC01\\Homes\\") + login, QStringLiteral("\\\\DC01\\Profile\\") + login,
             QStringLiteral("LDAP://") + dn, login + QStringLiteral("@schule.local"),
             vorname + u' ' + nachname, QStringLiteral("CN=") + cn, QStringLiteral("start.cmd"),
             QStringLiteral("PC01,PC02")}};
}

// Presses a button of the location picker once it is shown modal; before
// that the folder and the file name are set when given.
inline void pickerDruecken(const char* knopf, const QString& ordner = {}, const QString& name = {},
                           int versuche = 100)
{
    QTimer::singleShot(10, [=] {
        auto* f = qobject_cast<frmAuswahlSpeicherort*>(QApplication::activeModalWidget());
        if (!f) {
            if (versuche > 0)
                pickerDruecken(knopf, ordner, name, versuche - 1);
            return;
        }
        if (!ordner.isEmpty())
            f->ordnerSetzen(ordner);
        if (!name.isEmpty())
            f->txtExportdatei->setText(name);
        f->findChild<QPushButton*>(QString::fromUtf8(knopf))->click();
    });
}

} // namespace exporttest

namespace exporttest {

// A school below the base: OU=Schueler with the classes 5a to 10d (four
// pupils each, login "vorname.nachnameN"), OU=Lehrer with teachers, and the
// groups of the staff and two classes. The class OUs' DNs in order.
inline QStringList schuleAnlegen(const QString& basis)
{
    const QStringList vornamen{"Anna", "Ben",    "Clara", "David", "Emma", "Felix", "Greta", "Hannes",
                               "Ida",  "Jonas",  "Klara", "Leon",  "Mia",  "Noah",  "Paula", "Quentin",
                               "Rosa", "Samuel", "Tilda", "Uwe",   "Vera", "Willi", "Yara",  "Zoe"};
    const QStringList nachnamen{"Müller", "Schmidt", "Schneider", "Fischer", "Weber",
                                "Meyer",  "Wagner",  "Becker",    "Schulz",  "Hoffmann",
                                "Koch",   "Richter", "Wolf",      "Klein",   "Neumann"};
    const auto ou = [](const QString& eltern, const QString& name) {
        return ObjektAnlegen(eltern, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name)
            .DistinguishedName();
    };
    const QString schueler = ou(basis, QStringLiteral("Schueler"));
    const QString lehrer = ou(basis, QStringLiteral("Lehrer"));
    QStringList klassen;
    int n = 0;
    for (int jahr = 5; jahr <= 10; ++jahr)
        for (const char b : {'a', 'b', 'c', 'd'}) {
            const QString k = ou(schueler, QString::number(jahr) + QLatin1Char(b));
            klassen << k;
            for (int i = 0; i < 4; ++i, ++n) {
                const QString vor = vornamen.at(n % vornamen.size());
                const QString nach = nachnamen.at((n * 7) % nachnamen.size());
                QString login = (vor + u'.' + nach).toLower() + QString::number(n);
                login.replace(QStringLiteral("ü"), QStringLiteral("ue"));
                ObjektAnlegen(k, QStringLiteral("user"), QStringLiteral("CN=") + nach + u' ' + vor,
                              login.left(20));
            }
        }
    for (const char* l : {"Bauer Petra", "Roth Stefan", "Vogel Sabine"})
        ObjektAnlegen(lehrer, QStringLiteral("user"), QStringLiteral("CN=") + QString::fromUtf8(l),
                      QString::fromUtf8(l).section(u' ', 0, 0).toLower());
    for (const char* g : {"Lehrer", "Schueler", "Klasse7a", "Klasse7b", "Fachschaft Mathematik"})
        ObjektAnlegen(basis, QStringLiteral("group"), QStringLiteral("CN=") + QString::fromUtf8(g),
                      QString::fromUtf8(g));
    return klassen;
}

} // namespace exporttest
