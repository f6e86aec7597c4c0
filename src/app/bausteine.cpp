#include "app/bausteine.h"

#include "app/steuerelemente.h"

#include <QPushButton>

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

void Hervorheben(QWidget* w, qreal faktor)
{
    QFont f = w->font();
    f.setBold(true);
    if (faktor != 1)
        f.setPointSizeF(f.pointSizeF() * faktor);
    w->setFont(f);
}

QPalette Farbfeld(QWidget* w, const QColor& hintergrund)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    return p;
}
