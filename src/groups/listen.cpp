/*
 * Keeps list boxes in a case-insensitive order and reads or removes their entries; insertion
 * relies on the list already being in that order.
 */
#include "groups/listen.h"

#include <QListWidget>

// "ABC" and "abc" tie without case, then "A" (65) precedes "a" (97). Identical texts give false
// both ways.
bool GruppenlisteVor(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

int SortiertEinfuegen(QListWidget* liste, const QString& text)
{
    // After the last entry that does not come after the text, so equal
    // entries keep the order they came in.
    int zeile = liste->count();
    while (zeile > 0 && GruppenlisteVor(text, liste->item(zeile - 1)->text()))
        --zeile;
    liste->insertItem(zeile, text);
    return zeile;
}

QStringList Listentexte(const QListWidget* liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

QStringList GewaehlteTexte(const QListWidget* liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected())
            t << liste->item(i)->text();
    return t;
}

void GewaehlteEntfernen(QListWidget* liste)
{
    // Bottom up, because a removal shifts the rows below it. takeItem hands over ownership, hence
    // the delete.
    for (int i = liste->count() - 1; i >= 0; --i)
        if (liste->item(i)->isSelected())
            delete liste->takeItem(i);
}
