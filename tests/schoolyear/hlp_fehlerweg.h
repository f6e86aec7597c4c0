#pragma once
// What the fault walks over a run share, on the embedded domain and on the
// Samba domain controller: the points of a walk, the state compared without
// the run's times and ids, files lost, the closing messages shown.

#include "hlp_versetzungslauf.h"

#include "app/fenster.h"
#include "core/state.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/laufakte.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

#include <QList>
#include <QSet>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <utility>

namespace fehlerweg {

// While it lives, each counted directory or file-server change (the run's
// record's own writes aside) made while a run's record holds a line waiting
// unwritten, in `vorzeitig`: a line may wait for the next write, but the
// next change comes only after it, behind its own line.
struct Vorausschreibung {
    QStringList vorzeitig;
    Vorausschreibung()
    {
        // Once a write of the record failed, its lines cannot go out: the run
        // halts, taking back only its step in hand (the undo's compare judges that).
        Fehlereinspeisung::beobachterSetzen([this](const QString& aufruf) {
            const QString akte = QStringLiteral("CN=Laeufe,");
            if (!aufruf.contains(akte) && !Fehlereinspeisung::ausgeloest().contains(akte) && LaufakteWartet())
                vorzeitig << aufruf;
        });
    }
    ~Vorausschreibung() { Fehlereinspeisung::beobachterSetzen({}); }
    Vorausschreibung(const Vorausschreibung&) = delete;
    Vorausschreibung& operator=(const Vorausschreibung&) = delete;
    // The finding, empty when every change came after the lines before it.
    QString befund() const
    {
        return vorzeitig.isEmpty() ? QString()
                                   : QStringLiteral("Änderung, während eine Zeile des Journals wartet: ") +
                                         vorzeitig.join(QStringLiteral(", "));
    }
};

// The files of `vorher` missing from `nachher` (by name and content, as often as they were there).
inline QStringList verloren(const QStringList& vorher, QStringList nachher)
{
    QStringList weg;
    for (const QString& d : vorher)
        if (!nachher.removeOne(d))
            weg << d;
    return weg;
}

// The state without the run's times: a row may say "OK" only where the state
// equals a clean run's, whenever that ran.
inline QStringList ohneZeit(QStringList stand)
{
    static const QRegularExpression zeit(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    for (QString& z : stand)
        z.replace(zeit, QStringLiteral("<Zeit>"));
    return stand;
}

// A call without the ids each run gives its own: its copy places and the
// name of its record in the directory.
inline QString ohneKennung(QString aufruf)
{
    static const QRegularExpression kennung(QStringLiteral("\\.kav-[0-9a-f]+"));
    static const QRegularExpression akte(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    return aufruf.replace(kennung, QStringLiteral(".kav-<id>")).replace(akte, QStringLiteral("<uuid>"));
}

// `hoechstens` points k of n calls spread over the run, the first and the
// last among them; all n when there are no more.
inline QList<int> stichprobe(int n, int hoechstens)
{
    QList<int> k;
    if (n <= hoechstens) {
        for (int i = 1; i <= n; ++i)
            k << i;
        return k;
    }
    if (hoechstens == 1)
        return {n};
    for (int i = 0; i < hoechstens; ++i)
        k << 1 + int(qint64(i) * (n - 1) / (hoechstens - 1));
    return k;
}

// Only a class's objects differ between `soll` and `jetzt` (no line names
// the pupil `login`), the total `summe` counts them and the closing messages
// `texte` name each (a folder by its last two parts, a share by its folder
// or as "Share <name>", a directory object by its name): a class's failure, said apart from the
// pupil's row.
inline bool klassenrestGenannt(const QStringList& soll, const QStringList& jetzt, const QString& login, int summe,
                               const QString& texte)
{
    const QSet<QString> a(soll.cbegin(), soll.cend()), b(jetzt.cbegin(), jetzt.cend());
    QStringList anders;
    for (const QString& z : soll)
        if (!b.contains(z))
            anders << z;
    for (const QString& z : jetzt)
        if (!a.contains(z))
            anders << z;
    if (summe < 1 || anders.isEmpty())
        return false;
    for (const QString& z : std::as_const(anders)) {
        if (z.contains(login, Qt::CaseInsensitive))
            return false;
        QString objekt = z.section(u' ', 0, 0);
        QString freigabe;
        if (objekt == QLatin1String("Freigabe")) {
            freigabe = QStringLiteral("Share ") + z.section(u' ', 1).section(u'=', 0, 0);
            objekt = z.section(u'=', 1).section(u' ', 0, 0);
        }
        const QString name = objekt.startsWith(QStringLiteral("CN="), Qt::CaseInsensitive)
                                 ? objekt.section(u',', 0, 0).mid(3)
                                 : objekt.section(u'\\', -2);
        if (!texte.contains(name, Qt::CaseInsensitive) &&
            (freigabe.isEmpty() || !texte.contains(freigabe, Qt::CaseInsensitive)))
            return false;
    }
    return true;
}

// The texts of the closing messages shown since `ab`.
inline QStringList meldungstexte(const MeldungsSkript& m, qsizetype ab)
{
    QStringList t;
    for (qsizetype i = ab; i < m.gezeigt.size(); ++i)
        t << m.gezeigt.at(i).text;
    return t;
}

// The restart between a run and its undo, without the windows' saved state.
using lauf::neustart;

// After a run ended at a call as a kill ends it: what a new process would
// not inherit (the wait cursor, a cancel asked for) gone.
inline void prozessendeAufraeumen()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Modul.AbbruchGewuenscht = false;
}

// The run `laufen` with the k-th counted call failing as `art` in the form
// `form` (the process ended right after it, or the server gone from it on):
// whether the process ended there, and the call that failed in `ausgeloest`.
// An ended process leaves behind what a new one would not inherit: the
// run's wait cursor and cancel flag are taken back.
template <class Lauf>
bool angehaltenBei(int k, Fehlereinspeisung::Art art, Fehlereinspeisung::Form form, Lauf&& laufen,
                   QString& ausgeloest)
{
    Fehlereinspeisung::setzen(k, art, form);
    bool beendet = false;
    try {
        std::forward<Lauf>(laufen)();
    } catch (const Fehlereinspeisung::Prozessende&) {
        beendet = true;
    }
    ausgeloest = Fehlereinspeisung::ausgeloest();
    Fehlereinspeisung::aus();
    if (beendet)
        prozessendeAufraeumen();
    return beendet;
}

// The runs walked, and the run or its undo.
enum class Fall { Abgleich, Versetzung, Neu };
enum class Phase { Lauf, Rueckgaengig };

inline const char* fallName(Fall f)
{
    switch (f) {
    case Fall::Abgleich: return "Abgleich";
    case Fall::Versetzung: return "Versetzung";
    case Fall::Neu: break;
    }
    return "Neuer Schüler";
}

// The window of the rows: the comparison's run has its own, both undos
// write into the promotion's.
inline frmProtokollVersetzung& ergebnis(Fall f, Phase p)
{
    if (f != Fall::Versetzung && p == Phase::Lauf)
        return AbgleichErgebnisfenster();
    return VersetzungsErgebnisfenster();
}

// The image of the pupil's row (3: without errors), 0 without a row.
inline int bild(Fall f, Phase p, const QString& login)
{
    const QTreeWidget* l = ergebnis(f, p).ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == login)
            return l->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return 0;
}

// The lines of the pupil's row.
inline QStringList zeilen(Fall f, Phase p, const QString& login)
{
    QStringList t;
    const QTreeWidget* l = ergebnis(f, p).ListView1;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* z = l->topLevelItem(i); z->text(0) == login)
            for (int k = 1; k < l->columnCount(); ++k)
                t << z->text(k);
    return t;
}

// The closing count of errors, -1 without one.
inline int fehlerSumme(Fall f, Phase p)
{
    auto* l = ergebnis(f, p).findChild<QLabel*>(QStringLiteral("lblFehler"));
    return l ? l->text().section(u' ', 0, 0).toInt() : -1;
}

} // namespace fehlerweg
