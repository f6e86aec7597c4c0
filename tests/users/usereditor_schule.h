/*
 * Builds the small directory the editor tests work on and opens the editor on it. Schule first
 * fills the global Modul with domain, quota and mail settings, then creates the OUs, groups and
 * users, and last enters the windows and points the main window at Anna. After that editor() can
 * load the window, and attr() reads the directory to check what a save left there. The destructor
 * unloads the windows before the base class takes the domain away.
 */
#pragma once
// A school domain for the user editor tests: class 7a with the pupil Anna
// Berg (every page's attributes filled, two groups) and Ben Ott, the main
// window's current container on Anna.

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/state.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"
#include "users/frmUserEditieren.h"
#include "users/users.h"

#include <QLineEdit>
#include <QTest>

namespace editortest {

const QString kDomaene = QStringLiteral("DC=schule,DC=local");
// Each of these names is built from one above it. Within a translation unit they are initialised
// in the order they are written, so the order has to stay.
const QString kKlasse = QStringLiteral("OU=7a,OU=Schueler,") + kDomaene;
const QString kAnna = QStringLiteral("CN=Anna Berg,") + kKlasse;
const QString kBen = QStringLiteral("CN=Ben Ott,") + kKlasse;

// A file time counts from 1601 in UTC, so the local time is converted first. In a zone two hours
// ahead, midnight on 1 August 2027 is stored as 22:00 on 31 July.
inline qlonglong filetime(const QDateTime& lokal)
{
    return AdsFiletimeAusDatum(lokal.toUTC());
}

struct Schule : TestDomaene {
    Schule()
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.DiskquotaAktiviert = false;
        Modul.DiskquotaKontingentMB = 300;
        Modul.DiskquotaWarnschwelleMB = 250;
        // Modul is global and may still hold entries of an earlier test. All eleven are emptied,
        // then four of them set.
        for (int i = 121; i <= 131; ++i)
            Modul.Konfiguration[i].clear();
        Modul.Konfiguration[121] = QStringLiteral("1");
        Modul.Konfiguration[122] = QStringLiteral("SMTP:%givenName%.%sn%@gym-am-see.de");
        Modul.Konfiguration[130] = QStringLiteral("%Loginname%@gym-am-see.de");
        Modul.Konfiguration[131] = QStringLiteral("0");
        ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=Schueler"));
        ObjektAnlegen(QStringLiteral("OU=Schueler,") + kDomaene, QStringLiteral("organizationalUnit"),
                      QStringLiteral("OU=7a"));
        // Anna joins Schueler and Klasse7a further down; Lehrer remains a group she is not in.
        for (const char* g : {"Schueler", "Klasse7a", "Lehrer"})
            ObjektAnlegen(QStringLiteral("CN=Users,") + kDomaene, QStringLiteral("group"),
                          QStringLiteral("CN=") + QLatin1String(g), QLatin1String(g));
        AdsObjekt a = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=Anna Berg"),
                                    QStringLiteral("anna.berg"));
        const QList<std::pair<const char*, QVariant>> werte = {
            {"givenName", QStringLiteral("Anna")},
            {"sn", QStringLiteral("Berg")},
            {"initials", QStringLiteral("AB")},
            {"displayName", QStringLiteral("Anna Berg")},
            {"physicalDeliveryOfficeName", QStringLiteral("Raum 204")},
            {"telephoneNumber", QStringLiteral("07531 1234")},
            {"mail", QStringLiteral("anna.berg@gym-am-see.de")},
            {"wWWHomePage", QStringLiteral("https://gym-am-see.de")},
            {"description", QStringLiteral("Schülerin 7a")},
            {"department", QStringLiteral("7a")},
            {"streetAddress", QStringLiteral("Seestraße 5")},
            {"postOfficeBox", QStringLiteral("12 34")},
            {"l", QStringLiteral("Konstanz")},
            {"postalCode", QStringLiteral("78462")},
            {"st", QStringLiteral("Baden-Württemberg")},
            {"c", QStringLiteral("DE")},
            {"homeDirectory", QStringLiteral("\\\\DC01\\homes$\\anna.berg")},
            {"homeDrive", QStringLiteral("H:")},
            {"profilePath", QStringLiteral("\\\\DC01\\Profile$\\7a\\anna.berg")},
            {"scriptPath", QStringLiteral("schueler.cmd")},
            {"userPrincipalName", QStringLiteral("anna.berg@gym-am-see.de")},
            {"targetAddress", QStringLiteral("SMTP:anna.berg@gymamsee.mail.onmicrosoft.com")},
            {"accountExpires", QVariant::fromValue<qlonglong>(filetime(QDateTime(QDate(2027, 8, 1), QTime(0, 0))))},
            {"pwdLastSet", QVariant::fromValue<qlonglong>(0)},
        };
        // The attribute name serves as the message, so a refused value can be told from the
        // others. A failure leaves the constructor here, and nothing below is built.
        for (const auto& [n, w] : werte)
            QVERIFY2(a.Put(QLatin1String(n), w), n);
        // The attribute has several values, so it is written as a list that replaces the old one.
        // By Exchange convention SMTP: in capitals marks the primary address and smtp: a further
        // one.
        a.PutEx(AdsPutEx::Ersetzen, QStringLiteral("proxyAddresses"),
                QVariantList{QStringLiteral("SMTP:anna.berg@gym-am-see.de"), QStringLiteral("smtp:ab@gym-am-see.de")});
        QVERIFY(a.setAccountDisabled(false));
        QVERIFY2(a.SetInfo(), qPrintable(a.Fehlertext()));
        // The memberships name the account by its WinNT path, so it must have been stored by
        // SetInfo() before.
        for (const char* g : {"Schueler", "Klasse7a"})
            GELINGT(AdsBinden(QStringLiteral("WinNT://SCHULE/") + QLatin1String(g) + QStringLiteral(",group"))
                        .Add(QStringLiteral("WinNT://SCHULE/anna.berg")));
        AdsObjekt b = ObjektAnlegen(kKlasse, QStringLiteral("user"), QStringLiteral("CN=Ben Ott"),
                                    QStringLiteral("ben.ott"));
        b.Put(QStringLiteral("sn"), QStringLiteral("Ott"));
        GELINGT(b.SetInfo());
        UsersFensterEintragen();
        Form<frmMain>().txtContainer->setText(LdapPfad(kAnna));
    }
    ~Schule()
    {
        // Done while the domain still exists, so no window outlives the objects it was opened on.
        FensterRegister::alleEntladen();
        // An empty factory takes the kind out of the register, so an entry under this name does
        // not last into the next test.
        FensterartEintragen(QStringLiteral("frmKlassenOU_Auswahl"), {});
    }
    frmUserEditieren* editor()
    {
        return qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
    }
    static AdsObjekt user(const QString& dn) { return AdsBinden(LdapPfad(dn)); }
    // Binds anew on each call and so sees what is stored, not what an object bound earlier still
    // holds.
    static QString attr(const QString& dn, const char* name)
    {
        return user(dn).Get(QLatin1String(name)).toString();
    }
};

} // namespace editortest
