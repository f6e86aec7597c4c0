#pragma once
// The two-pupil school of the tests that make a run, make it again, change
// things between a run and its undo or change its undo file: s01 and s02 of
// 5a planned for 6a (s02 also as a leaver), with homes and profiles or
// accounts only, both runs' windows set, and the run or its undo with every
// question answered by default.
#include "hlp_abgleich.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QMap>

namespace zweischueler {

inline const QString kPlatte = QStringLiteral("D:\\Schule");

// How the two pupils are made: s02's new class, and their profile
// versions (with a home behind its own hidden share), or accounts only.
struct Aufbau {
    QString klasse02 = QStringLiteral("6a");
    QStringList versionen{QStringLiteral(".V2"), QStringLiteral(".V6")};
    bool ordner = true;
};

// The values a run changes on the account `u` beside its class (description
// and department), set as before the run, and written with what the caller
// put on it.
inline void kontoVorher(AdsObjekt& u)
{
    u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
    u.Put(QStringLiteral("department"), QStringLiteral("5a"));
    GELINGT(u.SetInfo());
}

// The plan made: counted, no class OUs planned, passwords kept in clear.
inline void planFertig()
{
    Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
    AbgleichGeplanteOUs().clear();
    Modul.PasswoerterVerschluesseln = false;
}

// s01 and s02 of 5a, s01 planned for 6a, each with a description and a
// department, and with `a.ordner` a home behind its own hidden share and a
// profile in `a.versionen`; the clock fixed, the plan counted.
inline lauf::Laufschule schuelerAnlegen(TestDomaene& d, const Aufbau& a = {})
{
    using namespace lauf;
    vers::dateiserverAnlegen(d);
    const Laufschule s = lauf::anlegen({{"s01", "5a", "6a"}, {"s02", "5a", a.klasse02}});
    uhrSetzen();
    for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")}) {
        AdsObjekt u = AdsBinden(UserADsPath(l));
        if (a.ordner) {
            const QString home = kPlatte + QStringLiteral("\\Homes\\5a\\") + l;
            const QString profil = kPlatte + QStringLiteral("\\Profile\\5a\\") + l;
            QStringList ordner{kPlatte + QStringLiteral("\\Homes\\5a"), kPlatte + QStringLiteral("\\Profile\\5a"),
                               home};
            for (const QString& v : a.versionen)
                ordner << profil + v;
            for (const QString& o : std::as_const(ordner))
                ORDNER_DA(d.fs->ordnerErstellen(o, kServer));
            GELINGT(d.fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), l.toLatin1(), kServer));
            for (const QString& v : a.versionen)
                GELINGT(d.fs->dateiSchreiben(profil + v + QStringLiteral("\\ntuser.dat"), v.toLatin1(), kServer));
            GELINGT(d.fs->freigabeAnlegen(kServer, Freigabe{l + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + l + u'$');
            u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
            u.setProfile(vers::Profile + QStringLiteral("5a\\") + l);
        }
        kontoVorher(u);
    }
    planFertig();
    return s;
}

// Both runs' windows: class OUs and class groups "Klasse<c>", homes and
// profiles into folders of the new class with the data, the profile
// versions `versionen` ticked, a fixed password.
inline void fensterSetzen(const lauf::Laufschule& s, const QStringList& versionen)
{
    auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
    s3.optKlasse->setChecked(true);
    abnahme::schritt04(vers::Homes, vers::Profile);
    abgleich::schritt05(QStringLiteral("Sonne-2026"));
    frmVersetzungSchritt02& f = lauf::homesUndProfile();
    const QMap<QString, QCheckBox*> boxen{{QStringLiteral(".V2"), f.chkV2},
                                          {QStringLiteral(".V4"), f.chkV4},
                                          {QStringLiteral(".V5"), f.chkV5},
                                          {QStringLiteral(".V6"), f.chkV6}};
    for (const QString& v : versionen) {
        QCheckBox* c = boxen.value(v);
        QVERIFY2(c, qPrintable(v));
        c->setChecked(true);
    }
}

// Both runs' windows for accounts only: class OUs and class groups
// "Klasse<c>", no homes, profiles or class folders.
inline void kontenFensterSetzen(const lauf::Laufschule& s)
{
    auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
    s3.optKlasse->setChecked(true);
    auto& s4 = Form<frmAbgleichSchritt04>();
    s4.chkCreateHome->setChecked(false);
    s4.chkCreateProfile->setChecked(false);
    s4.chkKlassenverzeichnis->setChecked(false);
    abgleich::schritt05(QStringLiteral("Sonne-2026"));
    frmVersetzungSchritt02& f = Form<frmVersetzungSchritt02>();
    f.chkCreateHome->setChecked(false);
    f.chkCreateProfile->setChecked(false);
    f.chkKlassenverzeichnis->setChecked(false);
    f.chkGruppeKlasse->setChecked(true);
    f.optKlasse->setChecked(true);
}

// The school of `a` with the groups `gruppen` (no class groups) in the
// users' container; with folders, both runs' windows set.
struct Schule : TestDomaene {
    lauf::Laufschule s;

    explicit Schule(const QStringList& gruppen = {}, const Aufbau& a = {})
    {
        s = schuelerAnlegen(*this, a);
        for (const QString& g : gruppen)
            lauf::gruppeAnlegen(s.users, g);
        if (a.ordner)
            fensterSetzen(s, a.versionen);
    }

    // Accounts, groups, attributes, folders, files, shares and rights as they stand.
    QStringList stand() const { return schnappschuss::stand(*fs, kPlatte, lauf::kServer); }
};

// The comparison (`abgleich`) or the promotion, the run or its undo, with
// every question answered by default; the boxes shown.
inline QStringList laufen(Schule& d, bool abgleich, bool undo)
{
    d.meldungen.antworten.clear();
    d.meldungen.gezeigt.clear();
    if (abgleich && !undo) {
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        lauf.ausfuehren();
    } else if (abgleich) {
        AbgleichRueckgaengig();
    } else if (!undo) {
        VersetzungAusfuehren();
    } else {
        VersetzungRueckgaengig();
    }
    return d.meldungen.texte();
}

inline bool enthaelt(const QStringList& texte, const QString& teil)
{
    for (const QString& t : texte)
        if (t.contains(teil))
            return true;
    return false;
}

} // namespace zweischueler
