/*
 * Sets up matching accounts, folders and shares for a deletion to remove, then answers what is
 * left of them. Constructing the environment resets the global settings and statistics and creates
 * the two base shares; after that a test adds accounts, which bring their class along, and
 * backdates logons where needed. Directory entries and file server objects are tied together only
 * by the path strings stored in the account. The existence queries and the expected summary text
 * serve the checks after the run.
 */
#pragma once
// The embedded domain for the deletion tests: classes as OUs, pupils with a
// home folder on the hidden share login$ below D:\Homes and a profile below
// the share Profile$ (D:\Profile), the program's bases pointing there, and
// logon times written straight into the directory.

#include "core/state.h"
#include "directory/ordner.h"
#include "directory/zeitwerte.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/eingebettet_systemwert.h"
#include "support/gelingt.h"
#include "support/testdomaene.h"

#include <QDate>
#include <QDir>
#include <QTest>

namespace loeschtest {

inline const QString kDomaene = QStringLiteral("DC=schule,DC=local");
inline const QString DC = QStringLiteral("DC01");
inline const QString CRLF = QStringLiteral("\r\n");

inline QString klasseDn(const QString& klasse)
{
    return QStringLiteral("OU=") + klasse + u',' + kDomaene;
}

struct Umgebung : TestDomaene {
    // Modul, GroessenWarnung and LoeschStatistik are global and outlive a single environment, so
    // counts or flags from an earlier test would otherwise carry over into this one.
    Umgebung()
    {
        Modul.Domaene = QStringLiteral("SCHULE");
        Modul.AD_Geaendert = false;
        GroessenWarnung = false;
        LoeschStatistik = {};
        for (const char* p : {"D:\\Homes", "D:\\Profile"})
            ordner(QString::fromLatin1(p));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
        GELINGT(fs->freigabeAnlegen(
            DC, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));
        Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
        Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");
        // The qualification is needed because the method ordner() declared here hides the base's
        // member of the same name.
        QDir().mkpath(TestDomaene::ordner.datei(QStringLiteral("Config/Forms")));
    }
    ~Umgebung()
    {
        Modul.PfadHomes.clear();
        Modul.PfadProfile.clear();
    }

    void klasse(const QString& name)
    {
        // Binding first lets several users share one class: a second call finds the OU and creates
        // nothing. The failed bind of the first call leaves an error behind, which is cleared
        // afterwards.
        if (!AdsBinden(LdapPfad(klasseDn(name))).gueltig())
            ObjektAnlegen(kDomaene, QStringLiteral("organizationalUnit"), QStringLiteral("OU=") + name);
        AdsFehlerLoeschen();
    }
    // A failed QVERIFY returns from this helper only, so the caller carries on with its next
    // statement although the test is already marked as failed.
    void ordner(const QString& pfad) { QVERIFY(fs->ordnerErstellen(pfad, DC).ok()); }
    void datei(const QString& pfad, qint64 groesse)
    {
        QVERIFY(fs->dateiSchreiben(pfad, QByteArray(groesse, 'x'), DC).ok());
    }
    bool da(const QString& pfad) { return fs->ordnerExistiert(pfad, DC); }
    bool freigabeDa(const QString& name) { return fs->freigabe(DC, name).has_value(); }

    // A user in the class with these paths (empty: not set).
    void user(const QString& login, const QString& home, const QString& profil,
              const QString& kl = QStringLiteral("7b"))
    {
        klasse(kl);
        AdsObjekt u =
            ObjektAnlegen(klasseDn(kl), QStringLiteral("user"), QStringLiteral("CN=") + login, login);
        if (!home.isEmpty())
            u.Put(QStringLiteral("homeDirectory"), home);
        if (!profil.isEmpty())
            u.Put(QStringLiteral("profilePath"), profil);
        QVERIFY2(u.SetInfo(), qPrintable(u.Fehlertext()));
    }
    // A pupil: home on login$ with two files (1,536 bytes), profile with the
    // versions .V2 and .V6.
    void schueler(const QString& login, const QString& kl = QStringLiteral("7b"))
    {
        const QString h = QStringLiteral("D:\\Homes\\") + login;
        ordner(h);
        datei(h + QStringLiteral("\\Referat.docx"), 1000);
        datei(h + QStringLiteral("\\Notizen.txt"), 536);
        GELINGT(fs->freigabeAnlegen(DC, Freigabe{login + u'$', h, {}, -1, 0}));
        const QString p = QStringLiteral("D:\\Profile\\") + login;
        // The account stores the path without a suffix, while three folders exist on disk: for
        // "anna" these are anna, anna.V2 and anna.V6, each holding 100 bytes.
        for (const char* v : {"", ".V2", ".V6"}) {
            ordner(p + QLatin1String(v));
            datei(p + QLatin1String(v) + QStringLiteral("\\NTUSER.DAT"), 100);
        }
        user(login, QStringLiteral("\\\\DC01\\") + login + u'$',
             QStringLiteral("\\\\DC01\\Profile$\\") + login, kl);
    }
    QString userDn(const QString& login, const QString& kl = QStringLiteral("7b")) const
    {
        return QStringLiteral("CN=") + login + u',' + klasseDn(kl);
    }
    bool kontoDa(const QString& login, const QString& kl = QStringLiteral("7b"))
    {
        // The result is kept before the error is cleared, since a missing account is an expected
        // answer here.
        const bool da = AdsBinden(LdapPfad(userDn(login, kl))).gueltig();
        AdsFehlerLoeschen();
        return da;
    }
    // Writes a directory value the provider keeps for itself (logon times).
    void rohSetzen(const QString& dn, const QString& attribut, const QVariant& wert)
    {
        const AdsFehler f = AdsEingebettetSystemwertSetzen(dn, attribut, wert);
        QVERIFY2(f.ok(), qPrintable(f.text));
    }
    void anmeldung(const QString& dn, const QString& attribut, const QDate& tag)
    {
        // Noon keeps the calendar day stable when a conversion between local time and UTC shifts
        // the value by a few hours.
        rohSetzen(dn, attribut,
                  QVariant::fromValue<qlonglong>(DatumZuInteger8(QDateTime(tag, QTime(12, 0)))));
    }
    QStringList texte() const { return meldungen.texte(); }
};

// The counts appear without thousands separators, and `kb` is inserted as given, so the caller
// must pass it already formatted.
inline QString zusammenfassung(int user, int dateien, int ordner, const QString& kb)
{
    return QString::number(user) + QStringLiteral(" User entfernt") + CRLF + CRLF + QString::number(dateien) +
           QStringLiteral(" Dateien gelöscht") + CRLF + QString::number(ordner) +
           QStringLiteral(" Unterverzeichnisse gelöscht") + CRLF + kb +
           QStringLiteral(" kb Speicher freigesetzt") + CRLF;
}

} // namespace loeschtest
