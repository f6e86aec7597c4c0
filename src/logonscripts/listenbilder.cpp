/*
 * Draws the wizard's list icons at run time. Listenbild paints a printer or a drive as the base
 * picture on a transparent square and, for two of the three indexes, lays a badge over its lower
 * right corner. Base and badge share one painter whose pen and brush carry over from one function
 * to the next, so each function sets its own before it draws.
 */
#include "logonscripts/listenbilder.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The drawing functions use absolute coordinates within this square, so another value here changes
// the canvas without scaling the pictures.
constexpr int Groesse = 32; // drawn large, shown small

void druckerZeichnen(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10)); // paper in
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 9)); // paper out
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 25.5), QPointF(19, 25.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
}

void laufwerkZeichnen(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(190, 195, 205));
    p.drawRoundedRect(QRectF(3, 7, 26, 12), 2, 2); // drive
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawRect(QRectF(21, 14, 5, 2)); // light
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(16, 19), QPointF(16, 25)); // cable to the network
    p.drawLine(QPointF(5, 27), QPointF(27, 27));
    p.setBrush(QColor(0, 90, 170));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(12, 24, 8, 5));
}

void hakenZeichnen(QPainter& p)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(30, 140, 40));
    p.drawEllipse(QPointF(24, 24), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath haken;
    haken.moveTo(20, 24);
    haken.lineTo(23, 27);
    haken.lineTo(28, 20.5);
    // drawPath fills an open path as if it were closed; without a brush the tick stays a bare
    // line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(haken);
}

void bedingungZeichnen(QPainter& p)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(230, 140, 0));
    QPainterPath raute;
    raute.moveTo(24, 16);
    raute.lineTo(31.5, 24);
    raute.lineTo(24, 31.5);
    raute.lineTo(16.5, 24);
    raute.closeSubpath();
    p.drawPath(raute);
    QFont f = p.font();
    f.setBold(true);
    // A size in pixels, not points, keeps the question mark inside the 15 pixel wide diamond
    // whatever the screen's DPI.
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(16.5, 16, 15, 16), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon Listenbild(int index, bool drucker)
{
    if (index < 1 || index > 3)
        return {};
    QPixmap bild(Groesse, Groesse);
    // A new pixmap has undefined content until it is filled.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (drucker)
        druckerZeichnen(p);
    else
        laufwerkZeichnen(p);
    if (index == 2)
        hakenZeichnen(p);
    else if (index == 3)
        bedingungZeichnen(p);
    // The painter has to let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(bild);
}
