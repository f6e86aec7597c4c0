#include "workstations/rechnerliste.h"

#include <QListWidget>

#include <algorithm>

bool RechnerVor(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void RechnerSortieren(QStringList& namen)
{
    std::stable_sort(namen.begin(), namen.end(), RechnerVor);
}

namespace {

// The first row whose text comes after the name (after equal ones).
int einfuegestelle(const QListWidget* liste, const QString& name)
{
    int unten = 0, oben = liste->count();
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        if (RechnerVor(name, liste->item(mitte)->text()))
            oben = mitte;
        else
            unten = mitte + 1;
    }
    return unten;
}

// Inserts many names at once: merged with the list's items in order.
void mischen(QListWidget* liste, QStringList neu)
{
    if (neu.isEmpty())
        return;
    if (neu.size() < 8) {
        for (const QString& n : neu)
            RechnerEinfuegen(liste, n);
        return;
    }
    RechnerSortieren(neu);
    QStringList alle;
    alle.reserve(liste->count() + neu.size());
    for (int i = 0; i < liste->count(); ++i)
        alle << liste->item(i)->text();
    QStringList gemischt;
    gemischt.reserve(alle.size() + neu.size());
    std::merge(alle.cbegin(), alle.cend(), neu.cbegin(), neu.cend(), std::back_inserter(gemischt),
               RechnerVor);
    liste->clear();
    liste->addItems(gemischt);
}

} // namespace

void RechnerEinfuegen(QListWidget* liste, const QString& name)
{
    liste->insertItem(einfuegestelle(liste, name), name);
}

void GewaehlteVerschieben(QListWidget* von, QListWidget* nach)
{
    QStringList gewaehlt;
    for (int i = 0; i < von->count(); ++i)
        if (von->item(i)->isSelected())
            gewaehlt << von->item(i)->text();
    mischen(nach, gewaehlt);
    for (int i = von->count() - 1; i >= 0; --i)
        if (von->item(i)->isSelected())
            delete von->takeItem(i);
}

void AlleVerschieben(QListWidget* von, QListWidget* nach)
{
    QStringList alle;
    for (int i = 0; i < von->count(); ++i)
        alle << von->item(i)->text();
    mischen(nach, alle);
    von->clear();
}
