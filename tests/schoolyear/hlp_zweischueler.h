#pragma once
// The two-pupil school of the tests that make a run, make it again or change
// things between a run and its undo: s01 and s02 of 5a planned for 6a, both
// runs' windows set, and the run or its undo with every question answered by
// default.
#include "hlp_abgleich.h"
#include "hlp_schnappschuss.h"
#include "hlp_schuljahrabnahme.h"
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "support/gelingt.h"

#include <QCheckBox>

namespace zweischueler {

inline const QString kPlatte = QStringLiteral("D:\\Schule");

// s01 and s02 of 5a planned for 6a, each with a home behind its own hidden
// share, a profile in two versions, a description and a department; the
// groups `gruppen` (no class groups) in the users' container.
struct Schule : TestDomaene {
    lauf::Laufschule s;

    explicit Schule(const QStringList& gruppen = {})
    {
        using namespace lauf;
        vers::dateiserverAnlegen(*this);
        s = anlegen({{"s01", "5a", "6a"}, {"s02", "5a", "6a"}});
        uhrSetzen();
        for (const QString& l : {QStringLiteral("s01"), QStringLiteral("s02")}) {
            const QString home = kPlatte + QStringLiteral("\\Homes\\5a\\") + l;
            const QString profil = kPlatte + QStringLiteral("\\Profile\\5a\\") + l;
            for (const QString& o :
                 {kPlatte + QStringLiteral("\\Homes\\5a"), kPlatte + QStringLiteral("\\Profile\\5a"), home,
                  profil + QStringLiteral(".V2"), profil + QStringLiteral(".V6")})
                ORDNER_DA(fs->ordnerErstellen(o, kServer));
            GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\arbeit.txt"), l.toLatin1(), kServer));
            for (const QString& v : {QStringLiteral(".V2"), QStringLiteral(".V6")})
                GELINGT(
                    fs->dateiSchreiben(profil + v + QStringLiteral("\\ntuser.dat"), v.toLatin1(), kServer));
            GELINGT(
                fs->freigabeAnlegen(kServer, Freigabe{l + u'$', home, QStringLiteral("Eigenes Home"), 2, 0}));
            AdsObjekt u = AdsBinden(UserADsPath(l));
            u.setHomeDirectory(QStringLiteral("\\\\DC01\\") + l + u'$');
            u.Put(QStringLiteral("homeDrive"), QStringLiteral("H:"));
            u.setProfile(vers::Profile + QStringLiteral("5a\\") + l);
            u.Put(QStringLiteral("description"), QStringLiteral("vorher"));
            u.Put(QStringLiteral("department"), QStringLiteral("5a"));
            QVERIFY(u.SetInfo());
        }
        for (const QString& g : gruppen)
            gruppeAnlegen(s.users, g);
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        Modul.PasswoerterVerschluesseln = false;

        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abnahme::schritt04(vers::Homes, vers::Profile);
        s4.chkCreateHome->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
        frmVersetzungSchritt02& f = homesUndProfile();
        f.chkV6->setChecked(true);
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
