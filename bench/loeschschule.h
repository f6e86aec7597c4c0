#pragma once
// The school the deletion benchmarks delete: pupils with an account, a home
// folder (one file) on its hidden share login$ below D:\Homes and a profile
// folder with a ".V6" beside it below the share Profile$ (D:\Profile), the
// program's bases pointing at the shares Homes and Profile$ of DC01.
// Numbered pupils s00000 ... in one class 7a; with KAV_BENCH_SCHULE=realistisch
// the realistic school of the tests instead (its 34 classes, names with
// umlauts, Turkish, Polish and Vietnamese letters, apostrophes, long double
// names and namesakes), logins made by the program's own rule (first name,
// dot, last name, cleaned, 20 characters, a number for a repetition) and
// the homes in a folder per class.

#include "../tests/support/schulgenerator.h"
#include "benchumgebung.h"

#include "core/loginname.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schritt.h"

#include <QSet>

struct Loeschkonto {
    QString login;
    QString klasse;
    QString homeUnc; // through the share Homes, as an import log names it
    QString profil;  // \\DC01\Profile$\login
};

struct Loeschschule {
    bool realistisch = false;
    QList<Loeschkonto> konten;
    QStringList klassenPfade; // the class OUs' ADsPaths
};

inline bool LoeschschuleRealistisch()
{
    return qEnvironmentVariable("KAV_BENCH_SCHULE") == QLatin1String("realistisch");
}

// Creates the school in the current (embedded) domain; an empty list, said
// on stderr, when the directory refuses an object.
inline Loeschschule LoeschschuleAnlegen(int anzahl)
{
    Loeschschule s;
    s.realistisch = LoeschschuleRealistisch();
    Modul.Domaene = AdsSystemInformation().DomainShortName;
    Modul.PfadHomes = QStringLiteral("\\\\DC01\\Homes\\");
    Modul.PfadProfile = QStringLiteral("\\\\DC01\\Profile$\\");
    const QString dc = QStringLiteral("DC01");
    Dateiserver& fs = DateiserverAktiv();
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Homes"), dc));
    SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Profile"), dc));
    SCHRITT(
        fs.freigabeAnlegen(dc, Freigabe{QStringLiteral("Homes"), QStringLiteral("D:\\Homes"), {}, -1, 0}));
    SCHRITT(fs.freigabeAnlegen(
        dc, Freigabe{QStringLiteral("Profile$"), QStringLiteral("D:\\Profile"), {}, -1, 0}));

    struct Person {
        QString nachname, vorname, klasse;
    };
    QList<Person> personen;
    if (s.realistisch) {
        for (const SchulSchueler& p : SchuleErzeugen(false).schueler)
            if (!p.klasse.isEmpty() && p.nachname.size() <= 64)
                personen << Person{p.nachname, p.vorname, p.klasse};
    } else {
        for (int i = 0; i < anzahl; ++i)
            personen << Person{QString(), QString(), QStringLiteral("7a")};
    }

    const QString domaene = AdsNamespaceLdap().value(0);
    QHash<QString, AdsObjekt> klassen;
    QSet<QString> logins, cns;
    const LoginnameRegeln regeln{true, true, true, true};
    for (int i = 0; i < personen.size(); ++i) {
        const Person& p = personen.at(i);
        if (!klassen.contains(p.klasse)) {
            const QString ou = OuAnlegen(domaene, QStringLiteral("OU=") + AdsDnEscapen(p.klasse));
            if (ou.isEmpty())
                return {};
            klassen.insert(p.klasse, AdsBinden(ou));
            s.klassenPfade << ou;
            SCHRITT(fs.ordnerErstellen(QStringLiteral("D:\\Homes\\") + p.klasse, dc));
        }
        QString login = QStringLiteral("s%1").arg(i, 5, 10, QChar(u'0'));
        QString cn = login;
        if (s.realistisch) {
            const QString stamm =
                LoginnameBereinigen(LoginnameBilden(p.vorname, p.nachname, p.klasse, 1, {}, {}), regeln).toLower();
            login = stamm;
            for (int n = 2; logins.contains(login); ++n)
                login = LoginMitNummer(stamm, n);
            cn = p.nachname + QStringLiteral(", ") + p.vorname;
            for (int n = 2; cns.contains(p.klasse + u'/' + cn.toLower()); ++n)
                cn = p.nachname + QStringLiteral(", ") + p.vorname + QStringLiteral(" %1").arg(n);
            cns.insert(p.klasse + u'/' + cn.toLower());
        }
        logins.insert(login);
        const QString home = s.realistisch ? QStringLiteral("D:\\Homes\\") + p.klasse + u'\\' + login
                                           : QStringLiteral("D:\\Homes\\") + login;
        SCHRITT(fs.ordnerErstellen(home, dc));
        SCHRITT(fs.dateiSchreiben(home + QStringLiteral("\\Referat.docx"), QByteArray(2000, 'x'), dc));
        SCHRITT(fs.freigabeAnlegen(dc, Freigabe{login + u'$', home, {}, -1, 0}));
        for (const char* v : {"", ".V6"}) {
            const QString pfad = QStringLiteral("D:\\Profile\\") + login + QLatin1String(v);
            SCHRITT(fs.ordnerErstellen(pfad, dc));
            SCHRITT(fs.dateiSchreiben(pfad + QStringLiteral("\\NTUSER.DAT"), QByteArray(500, 'x'), dc));
        }
        AdsObjekt u = klassen[p.klasse].Create(QStringLiteral("user"), QStringLiteral("CN=") + AdsDnEscapen(cn));
        u.Put(QStringLiteral("sAMAccountName"), login);
        if (s.realistisch) {
            u.Put(QStringLiteral("sn"), p.nachname);
            u.Put(QStringLiteral("givenName"), p.vorname);
        }
        u.Put(QStringLiteral("homeDirectory"), QStringLiteral("\\\\DC01\\") + login + u'$');
        u.Put(QStringLiteral("profilePath"), QStringLiteral("\\\\DC01\\Profile$\\") + login);
        if (!u.SetInfo()) {
            std::fprintf(stderr, "User %s: %s\n", qPrintable(login), qPrintable(u.Fehlertext()));
            return {};
        }
        const QString homeUnc = s.realistisch
                                    ? QStringLiteral("\\\\DC01\\Homes\\") + p.klasse + u'\\' + login
                                    : QStringLiteral("\\\\DC01\\Homes\\") + login;
        s.konten << Loeschkonto{login, p.klasse, homeUnc, QStringLiteral("\\\\DC01\\Profile$\\") + login};
    }
    return s;
}

// The accounts left below the class OUs.
inline int LoeschschuleUebrig(const Loeschschule& s)
{
    int n = 0;
    for (const QString& ou : s.klassenPfade)
        n += int(AdsSuchen(u'<' + ou + QStringLiteral(">;(objectCategory=person);ADsPath;subtree"))
                     .datensaetze.size());
    return n;
}
