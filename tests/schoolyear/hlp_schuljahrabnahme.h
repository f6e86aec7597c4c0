#pragma once
// What the school-year acceptance runs share, embedded and on the Samba DC:
// the next-year file's rules (leavers, repeaters, dates with slashes), what
// the file says about each pupil, the plan checked against it, the
// comparison's window steps, its run and undo answered as an administrator
// would, and a readable difference of two snapshots.

#include "hlp_abgleich.h"

#include "core/ansi.h"
#include "core/meldung.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "support/schulgenerator.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace abnahme {

// "5axy12" -> "6axy12": the class one year higher; a class without a
// leading number (AUS) stays.
inline QString folgeklasse(const QString& klasse)
{
    static const QRegularExpression stufe(QStringLiteral("^(\\d+)(.*)$"));
    const auto m = stufe.match(klasse);
    return m.hasMatch() ? QString::number(m.captured(1).toInt() + 1) + m.captured(2) : klasse;
}

// The note an undo appends to a description, taken off: it is the undo's
// record of what it did, not part of the state it restores.
inline QString ohneRueckNotiz(QString beschreibung)
{
    static const QRegularExpression notiz(QStringLiteral("\\s*<rückversetzt: [^>]*>$"));
    return beschreibung.remove(notiz);
}

// Only the lines that differ, for a readable failure (the whole on stderr).
inline QString unterschied(const QStringList& vorher, const QStringList& nachher, const char* was = "")
{
    const QSet<QString> a(vorher.begin(), vorher.end()), b(nachher.begin(), nachher.end());
    QStringList d;
    for (const QString& z : vorher)
        if (!b.contains(z))
            d << QStringLiteral("- ") + z;
    for (const QString& z : nachher)
        if (!a.contains(z))
            d << QStringLiteral("+ ") + z;
    if (!d.isEmpty())
        std::fprintf(stderr, "---- %s: %d Zeilen verschieden\n%s\n", was, int(d.size()),
                     qPrintable(d.join(u'\n')));
    return d.mid(0, 24).join(u'\n');
}

// What the next-year file says about each pupil.
struct Erwartung {
    QHash<QString, QString> klasseNeu; // login -> class of the file ("AUS" for leavers)
    QSet<QString> wartet;              // logins whose row lost letters
    int austritte = 0;
    QSet<QString> bleiben; // the repeaters
    QStringList neue;      // the new pupils' rows
    int neueUnbestaetigt = 0;
};

// The next-year file's row of the school's pupil number `i` (none for a
// leaver) and what it means: every 23rd pupil leaves, every 31st repeats,
// the others go one class up; some dates with slashes.
inline void naechstesJahrZeile(Erwartung& soll, QStringList& datei, int i, const SchulSchueler& p,
                               const QString& login)
{
    if (i % 23 == 5) {
        soll.klasseNeu.insert(login, QStringLiteral("AUS"));
        ++soll.austritte;
        return;
    }
    const bool bleibt = i % 31 == 7;
    const QString klasse = bleibt ? p.klasse : folgeklasse(p.klasse);
    if (bleibt)
        soll.bleiben.insert(login);
    const QString geboren = i % 17 == 3 ? QString(p.geboren).replace(u'.', u'/') : p.geboren;
    datei << p.nachname + u';' + p.vorname + u';' + klasse + u';' + geboren;
    soll.klasseNeu.insert(login, klasse);
    const auto ansiTauglich = [](const QString& t) { return AnsiDekodieren(AnsiKodieren(t)) == t; };
    if (!ansiTauglich(p.nachname) || !ansiTauglich(p.vorname))
        soll.wartet.insert(login);
}

// The plan's counts and classes are what the file says about `konten`
// pupils of the school.
inline void planPruefen(const AbgleichPlan& plan, const Erwartung& soll, int konten)
{
    QCOMPARE(plan.austritte, soll.austritte);
    QCOMPARE(plan.neueintritte, int(soll.neue.size()));
    QCOMPARE(plan.mehrdeutig, 0);
    QCOMPARE(plan.unbestaetigt, int(soll.wartet.size()) + soll.neueUnbestaetigt);
    QCOMPARE(int(plan.eintraege.size()), konten + int(soll.neue.size()));
    int neu = 0;
    for (const PlanEintrag& p : plan.eintraege) {
        if (IstNeueintritt(p)) {
            ++neu;
            QCOMPARE(AbgleichBestaetigt(p), !p.Nachname.contains(u'?'));
            continue;
        }
        QCOMPARE(p.Loginname + u'=' + p.KlasseNeu, p.Loginname + u'=' + soll.klasseNeu.value(p.Loginname));
        const bool wartet = soll.wartet.contains(p.Loginname);
        QCOMPARE(p.Loginname + u'=' + p.Status,
                 p.Loginname + u'=' + (wartet ? AbgleichStatusUnbestaetigt : QStringLiteral("verplant")));
    }
    QCOMPARE(neu, int(soll.neue.size()));
    const auto dangelo = std::find_if(plan.eintraege.begin(), plan.eintraege.end(),
                                      [](const PlanEintrag& p) { return p.Nachname == u"D'Angelo"; });
    QVERIFY(dangelo != plan.eintraege.end());
    QVERIFY(AbgleichBestaetigt(*dangelo));
}

// The comparison's step 4 as an administrator leaves it for pupils with
// homes below `homes`, profiles below `profile` with every version folder,
// all data moved, rights kept.
inline frmAbgleichSchritt04& schritt04(const QString& homes, const QString& profile)
{
    auto& s4 = abgleich::schritt04Homes(homes);
    s4.optDatenAlle->setChecked(true);
    s4.chkCreateProfile->setChecked(true);
    s4.txtProfil->setText(profile);
    s4.chkProfileStrukturieren->setChecked(true);
    s4.chkGemeinsamesProfil->setChecked(false);
    s4.optDatenProfilJa->setChecked(true);
    for (QCheckBox* c : {s4.chkV2, s4.chkV4, s4.chkV5, s4.chkV6})
        c->setChecked(true);
    s4.chkKlassenverzeichnis->setChecked(false);
    s4.optRechteBeibehalten->setChecked(true);
    return s4;
}

// The comparison's run with every question answered, the log not shown.
inline void laufen(MeldungsSkript& meldungen)
{
    AbgleichlaufSchritteSetzen(AbgleichNeueSchuelerAnlegen, AbgleichSchuelerschritt_Versetzen);
    meldungen.gezeigt.clear();
    meldungen.antworten = {MB::AntwortYes, 1, 1, 1, 1, MB::AntwortNo, 1};
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    QVERIFY(lauf.ausfuehren());
}

// The comparison's undo with every question answered Yes, the log not shown.
inline void rueckgaengig(MeldungsSkript& meldungen)
{
    meldungen.antworten = {MB::AntwortYes, MB::AntwortYes, 1, MB::AntwortNo};
    AbgleichRueckgaengig();
}

} // namespace abnahme
