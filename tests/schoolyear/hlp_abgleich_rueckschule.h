// The small school of the comparison undo's row and class-failure tests:
// one pupil moved with her folders, one made new, both in 6a.
#pragma once

#include "hlp_abgleich.h"
#include "hlp_neueschueler.h"
#include "hlp_versetzungslauf.h"

#include "directory/suche.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "support/gelingt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace rueckschule {

using namespace lauf;

inline const QString kSchule = QStringLiteral("D:\\Schule");

// anna moves from 5a to 6a with her home (behind her own hidden share) and
// profile; n01 is made new in 6a with both. The class folders of 6a are the
// run's.
struct Schule : TestDomaene {
    Laufschule s;
    Schule()
    {
        vers::dateiserverAnlegen(*this);
        s = anlegen({{QStringLiteral("anna"), QStringLiteral("5a"), QStringLiteral("6a")}}, {});
        uhrSetzen();
        const QString home = kSchule + QStringLiteral("\\Homes\\5a\\anna");
        const QString profil = kSchule + QStringLiteral("\\Profile\\5a\\anna");
        for (const QString& o : {home.section(u'\\', 0, -2), profil.section(u'\\', 0, -2), home, profil,
                                 profil + QStringLiteral(".V2")})
            ORDNER_DA(fs->ordnerErstellen(o, kServer));
        GELINGT(fs->dateiSchreiben(home + QStringLiteral("\\a.txt"), "a", kServer));
        GELINGT(fs->freigabeAnlegen(kServer, Freigabe{QStringLiteral("anna$"), home, {}, -1, 0}));
        AdsObjekt u = AdsBinden(UserADsPath(QStringLiteral("anna")));
        u.setHomeDirectory(QStringLiteral("\\\\DC01\\anna$"));
        u.setProfile(vers::Profile + QStringLiteral("5a\\anna"));
        GELINGT(u.SetInfo());
        Modul.PlanEintraege << neue::neuerSchueler(
            QStringLiteral("n01"), QStringLiteral("6a"), LdapPfad(s.klassenNeu.value(QStringLiteral("6a"))),
            vers::Homes + QStringLiteral("6a\\n01"), vers::Profile + QStringLiteral("6a\\n01"));
        Modul.PlanAnzahl = qint16(Modul.PlanEintraege.size());
        AbgleichGeplanteOUs().clear();
        Modul.PasswoerterVerschluesseln = false;
        auto& s3 = abgleich::schritt03(LdapPfad(s.alt), LdapPfad(s.neu), true);
        s3.optKlasse->setChecked(true);
        auto& s4 = abgleich::schritt04Homes(vers::Homes);
        s4.optDatenAlle->setChecked(true);
        s4.chkCreateProfile->setChecked(true);
        s4.txtProfil->setText(vers::Profile);
        s4.chkProfileStrukturieren->setChecked(true);
        s4.chkGemeinsamesProfil->setChecked(false);
        s4.optDatenProfilJa->setChecked(true);
        s4.chkV2->setChecked(true);
        s4.chkKlassenverzeichnis->setChecked(false);
        s4.optRechteBeibehalten->setChecked(true);
        abgleich::schritt05(QStringLiteral("Sonne-2026"));
    }
    // The run, every question answered, the log not shown.
    void laufen()
    {
        meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
        AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
        Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
        QVERIFY(lauf.ausfuehren());
    }
    // The undo; its messages.
    QStringList rueckgaengig()
    {
        meldungen.abholen();
        meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
        AbgleichRueckgaengig();
        return meldungen.abholen();
    }
};

// The message of the row of `login` ("-" when none), and whether the row is
// marked as failed.
inline QString zeileVon(const QString& login, bool* fehler = nullptr)
{
    const QTreeWidget* l = VersetzungsErgebnisfenster().ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login) {
            if (fehler)
                *fehler = l->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2;
            return l->topLevelItem(i)->text(5);
        }
    return QStringLiteral("-");
}

} // namespace rueckschule
