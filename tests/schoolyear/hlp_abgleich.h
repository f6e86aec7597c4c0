#pragma once
// What the comparison-run tests share: the windows a run opens and the
// state reset after each test, the wizard's steps 3 to 5 in the settings
// most runs start from (each test sets what it needs beyond them), and the
// undo file read as a journal.

#include "app/appfenster.h"
#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "groups/groups.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/schoolyear.h"
#include "schoolyear/versetzungsplan.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QStringList>

namespace abgleich {

// Before the first test: the windows a run opens.
inline void fensterEintragen()
{
    AppFensterEintragen();
    GroupsFensterEintragen();
    SchoolyearFensterEintragen();
}

// Before the first test of a run's test program: its windows, and the log
// the run offers at its end shown nowhere.
inline void laufEinrichten()
{
    fensterEintragen();
    BefehlsumgebungAktuell().dateiAnzeigen = [](const QString&) { return true; };
}

// After each test: the run's own steps back, every window unloaded.
inline void aufraeumen()
{
    AbgleichlaufSchritteSetzen({}, {});
    FensterRegister::alleEntladen();
}

// After each test of a whole run: no fault injected, the run's own
// creating and moving steps, every window unloaded, the real clocks, no
// cancel asked for.
inline void laufAufraeumen()
{
    Fehlereinspeisung::aus();
    AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    FensterRegister::alleEntladen();
    VersetzungsplanUhrSetzen({});
    LogUhrSetzen({});
    Modul.AbbruchGewuenscht = false;
}

// Step 3: pupils from `ouAlt` into `ouNeu` (ADsPaths) by class OUs, with or
// without class groups.
inline frmAbgleichSchritt03& schritt03(const QString& ouAlt, const QString& ouNeu, bool gruppeKlasse)
{
    auto& s3 = Form<frmAbgleichSchritt03>();
    s3.txtOUAlt->setText(ouAlt);
    s3.txtOUNeu->setText(ouNeu);
    s3.chkOrganisationseinheit->setChecked(true);
    s3.chkGruppeKlasse->setChecked(gruppeKlasse);
    return s3;
}

// Step 4: a home for each pupil below `homes` in a folder of its class,
// behind a hidden share of its own.
inline frmAbgleichSchritt04& schritt04Homes(const QString& homes)
{
    auto& s4 = Form<frmAbgleichSchritt04>();
    s4.txtHome->setText(homes);
    s4.optHiddenShare->setChecked(true);
    for (QCheckBox* c : {s4.chkCreateHome, s4.chkHomesStrukturieren})
        c->setChecked(true);
    return s4;
}

// Step 5: the fixed password `passwort` without options, no logon hours,
// every workstation, no export groups.
inline frmAbgleichSchritt05& schritt05(const QString& passwort)
{
    auto& s5 = Form<frmAbgleichSchritt05>();
    s5.chkPasswort->setChecked(true);
    s5.optFest->setChecked(true);
    s5.txtPasswort->setText(passwort);
    s5.chkPW_laeuftnieab->setChecked(false);
    s5.chkPW_aendern->setChecked(false);
    s5.chkPW_naechstesLogin->setChecked(false);
    s5.chkLoginzeiten->setChecked(false);
    s5.chkAlleWorkstations->setChecked(true);
    s5.lstWorkstations->clear();
    s5.lstExportGruppen->clear();
    return s5;
}

// The last line of each slot in an undo file: slot -> completed steps.
inline QMap<int, QString> journal(const QStringList& zeilen)
{
    QMap<int, QString> m;
    for (int i = 1; i < zeilen.size(); ++i) {
        const QStringList f = zeilen.at(i).split(u';');
        // The run's own line below the header is no slot, nor is a line of
        // what it made beside the pupils (a class folder, a group).
        if (f.size() >= 16 && f.at(12) != AbgleichLaufZeile && !AbgleichlogObjekt(f.at(12)))
            m.insert(f.at(14).toInt(), f.at(15));
    }
    return m;
}

} // namespace abgleich
