#pragma once
// What the tests of the comparison's new pupils with folders share: the
// wizard's steps 3 to 5 set for homes with a hidden share, class folders,
// profiles with ".V2" and the pupil's full rights; the plan of new pupils;
// the run with the creating step only and its run log read back.

#include "hlp_abgleich.h"

#include "app/fenster.h"
#include "core/ansi.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>

#include <functional>

namespace neue {

// The wizard's steps for a run from `ouAlt` into `ouNeu` (ADsPaths).
inline void formulareSetzen(const QString& ouAlt, const QString& ouNeu, const QString& homes,
                            const QString& profile)
{
    AbgleichGeplanteOUs().clear();
    abgleich::schritt03(ouAlt, ouNeu, false);
    auto& s4 = abgleich::schritt04Homes(homes);
    s4.chkKlassenverzeichnis->setChecked(false);
    s4.optNoUserLimit->setChecked(true);
    s4.chkCreateProfile->setChecked(true);
    s4.txtProfil->setText(profile);
    s4.chkGemeinsamesProfil->setChecked(false);
    for (QCheckBox* c : {s4.chkV2, s4.chkV4, s4.chkV5, s4.chkV6})
        c->setChecked(c == s4.chkV2);
    s4.optFull_User->setChecked(true);
    s4.chkAdmin->setChecked(true);
    s4.optFull_Admin->setChecked(true);
    s4.lstZugriffGruppen->clear();
    // Rights kept for moved pupils: new pupils' folders get theirs all the same.
    s4.optRechteBeibehalten->setChecked(true);
    abgleich::schritt05(QStringLiteral("Sonne-2026!x")).chkDiskquota->setChecked(false);
}

// A new pupil planned into the class OU `klassenOu` (an ADsPath) with the
// planned folders given.
inline PlanEintrag neuerSchueler(const QString& login, const QString& klasse, const QString& klassenOu,
                                 const QString& home, const QString& profil)
{
    PlanEintrag e;
    e.Loginname = login;
    e.Vorname = QStringLiteral("Ida");
    e.Nachname = QStringLiteral("Neu");
    e.KlasseAlt = QStringLiteral("NEU");
    e.KlasseNeu = klasse;
    e.OUNeu = klassenOu;
    e.ADsPath = QStringLiteral("LDAP://CN=") + login + u',' + e.OUNeu.mid(7);
    e.Geboren = QStringLiteral("01.02.2015");
    e.HomeNeu = home;
    e.ProfilNeu = profil;
    e.Status = QStringLiteral("verplant");
    return e;
}

// A new pupil of the class below `ouNeu`, its planned folders below the bases.
inline PlanEintrag eintrag(const QString& login, const QString& klasse, const QString& ouNeu,
                           const QString& homes, const QString& profile)
{
    return neuerSchueler(login, klasse, AbgleichKlassenPfad(klasse, ouNeu), homes + klasse + u'\\' + login,
                         profile + klasse + u'\\' + login);
}

inline void planSetzen(const QList<PlanEintrag>& p)
{
    Modul.PlanEintraege = p;
    Modul.PlanAnzahl = qint16(p.size());
}

// The answers of a run: Yes to the start, No to the run log, OK to the rest.
inline const QList<int> Antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1, 1, 1};

// The run with the creating step only (questions answered by the caller);
// `nach` after each new pupil's row.
inline bool laufen(const std::function<void(int)>& nach = {})
{
    AbgleichlaufSchritteSetzen([nach](Abgleichlauf& l) { AbgleichNeueSchuelerAnlegenMit(l, nach); }, {});
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    return lauf.ausfuehren();
}

// The run-log lines of every run so far, without their time stamps.
inline QStringList laufLog()
{
    QStringList t;
    const QDir d(ProgrammUnterpfad(QStringLiteral("Logs/Abgleich")));
    for (const QString& f : d.entryList({QStringLiteral("Abgleich_*.txt")}, QDir::Files))
        for (const QString& z : AnsiDateiLesen(d.filePath(f)))
            t << (z.indexOf(QLatin1String(" - ")) == 20 ? z.mid(23) : z);
    return t;
}

// True when a line of the log begins with the text.
inline bool geloggt(const QStringList& log, const QString& anfang)
{
    for (const QString& l : log)
        if (l.startsWith(anfang))
            return true;
    return false;
}

} // namespace neue
