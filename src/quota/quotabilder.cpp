/*
 * Draws the quota state lamps at run time, so no image files are needed. One colour lookup serves
 * both functions, and its invalid colour is the sign for "no mark", which they turn into an empty
 * picture or icon.
 */
#include "quota/quotabilder.h"

#include "core/quotaregeln.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// An unknown number gives a default QColor, whose isValid() is false; callers test that instead of
// the number.
QColor farbe(int bild)
{
    switch (bild) {
    case QuotaBild::Rot: return QColor(0xd9, 0x2b, 0x2b);
    case QuotaBild::Gelb: return QColor(0xf2, 0xc0, 0x1e);
    case QuotaBild::Gruen: return QColor(0x2e, 0xa0, 0x43);
    default: return {};
    }
}

} // namespace

QPixmap QuotaMarke(int bild, int groesse)
{
    const QColor f = farbe(bild);
    if (!f.isValid() || groesse <= 0)
        return {};
    QPixmap p(groesse, groesse);
    // A new QPixmap has undefined content, so it is cleared before the circle is drawn.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset leaves room for the rim. At size 32 the circle is 30 wide and the pen 2,
    // half of it outside the circle, so the rim just reaches the edge; at 16 the pen is 1.
    const QRectF kreis(1, 1, groesse - 2, groesse - 2);
    // A lamp: lighter at the top left, a dark rim.
    QRadialGradient verlauf(kreis.left() + kreis.width() * 0.35, kreis.top() + kreis.height() * 0.3,
                            kreis.width() * 0.75);
    verlauf.setColorAt(0, f.lighter(160));
    verlauf.setColorAt(0.55, f);
    verlauf.setColorAt(1, f.darker(130));
    m.setBrush(verlauf);
    m.setPen(QPen(f.darker(170), qMax(1.0, groesse / 16.0)));
    m.drawEllipse(kreis);
    return p;
}

QIcon QuotaSymbol(int bild)
{
    if (!farbe(bild).isValid())
        return {};
    QIcon i;
    i.addPixmap(QuotaMarke(bild, 16));
    i.addPixmap(QuotaMarke(bild, 32));
    return i;
}
