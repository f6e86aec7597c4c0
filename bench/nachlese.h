#pragma once
// The end state a benchmark's run is to leave, read back independently of the
// program under measure, and the verdict whether the run did its work: a run
// whose changes the directory refused made no figure, whatever the program
// itself counted.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One account as the run is to leave it: where it stands (its DN), the groups
// (names) it is to be a member of and those it is to be out of, and whether
// it is to be disabled (checked only when asked for).
struct KontoSoll {
    QString dn;
    QStringList drin, draussen;
    bool deaktiviert = false;
};

// The end state read back: the accounts' DNs (and by account name), each
// group's members (group name -> member DNs) and the disabled accounts' DNs,
// all in lower case;
// `fehler` says what could not be read.
struct Endstand {
    QSet<QString> konten;
    QHash<QString, QString> logins; // account name -> DN
    QHash<QString, QSet<QString>> mitglieder;
    QSet<QString> deaktiviert;
    QString fehler;
};

// Of the accounts asked for: those at their place, those with every group
// membership as asked (at their place too), those disabled as asked.
struct Nachlese {
    int verlangt = 0, konten = 0, gruppen = 0, status = 0;
    QString fehler;

    // Empty when the run did all it was asked for; otherwise what it left undone.
    QString nichtGetan() const
    {
        if (!fehler.isEmpty())
            return QStringLiteral("Endzustand nicht nachgelesen: ") + fehler;
        if (verlangt <= 0)
            return QStringLiteral("kein Konto verlangt");
        if (konten == verlangt && gruppen == verlangt && status == verlangt)
            return {};
        return QStringLiteral("nachgelesen %1 von %2 Konten am Ziel, %3 mit allen Gruppen, %4 mit ihrem Status")
            .arg(konten)
            .arg(verlangt)
            .arg(gruppen)
            .arg(status);
    }
    QString text() const
    {
        return QStringLiteral("nachgelesen %1 Konten am Ziel, %2 mit allen Gruppen, %3 mit ihrem Status "
                              "(verlangt: je %4)")
            .arg(konten)
            .arg(gruppen)
            .arg(status)
            .arg(verlangt);
    }
};

inline Nachlese Nachlesen(const QList<KontoSoll>& soll, const Endstand& ist)
{
    Nachlese n;
    n.verlangt = int(soll.size());
    n.fehler = ist.fehler;
    for (const KontoSoll& k : soll) {
        const QString dn = k.dn.toLower();
        if (!ist.konten.contains(dn))
            continue;
        ++n.konten;
        bool gruppen = true;
        for (const QString& g : k.drin)
            gruppen = gruppen && ist.mitglieder.value(g.toLower()).contains(dn);
        for (const QString& g : k.draussen)
            gruppen = gruppen && !ist.mitglieder.value(g.toLower()).contains(dn);
        n.gruppen += gruppen ? 1 : 0;
        n.status += !k.deaktiviert || ist.deaktiviert.contains(dn) ? 1 : 0;
    }
    return n;
}
