#pragma once
// Stand-in for the undo's proof from the directory until the shared guard
// lands (same names and meaning); removed when it does.

#include <QDateTime>
#include <QString>
#include <QStringList>

struct RueckgaengigObjekt {
    QString pfad;
    QString guid;
    bool angelegt = false;
};
struct Laufgrenzen {
    QStringList wurzeln;
    QDateTime start;
};
QString RueckgaengigObjektVerweigert(const RueckgaengigObjekt& o, const Laufgrenzen& g, bool loeschen = false);
