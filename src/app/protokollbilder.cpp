/*
 * Paints small icons by combining shape helpers on a painter whose coordinates form a 16 by 16
 * grid: a base shape first, then for some pictures a mark over its lower right corner.
 * ProtokollBild maps a number to such a combination; Bildliste renders every number once when it
 * is constructed and afterwards hands out the stored icons. Callers count from 1, while the key
 * table and the icon list count from 0, so each access shifts by one. The key table, the switch
 * and kAnzahl must be changed together.
 */
#include "app/protokollbilder.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Position i holds the key of picture i + 1: "DC" stands at position 8 and so names picture 9, the
// two servers. A key inserted in the middle would shift all later ones against their pictures.
const char* const kSchluessel[] = {"user", "user-error", "user-ok",  "user-warn", "OUzu", "",  "Domaene",
                                   "Computer", "DC",     "Group",   "",          "",     "", ""};
constexpr int kAnzahl = 14;

// Drawing happens on a 16 by 16 grid scaled to the picture's size.
void person(QPainter& p, qreal x, qreal y, qreal s, const QColor& farbe)
{
    // The pen width is not multiplied by s, so the smaller figures of the group picture keep the
    // same line weight.
    p.setPen(QPen(farbe.darker(160), 0.6));
    p.setBrush(QColor(0xf2, 0xc8, 0x9b));
    p.drawEllipse(QPointF(x + 5 * s, y + 4 * s), 2.6 * s, 2.6 * s);
    p.setBrush(farbe);
    QPainterPath koerper;
    // The shoulders are a single curve: with s = 1 it starts and ends at y + 14.5, and the control
    // points at y + 8 lift its middle to about y + 9.6. Closing the path draws the straight lower
    // edge.
    koerper.moveTo(x + 0.8 * s, y + 14.5 * s);
    koerper.cubicTo(x + 0.8 * s, y + 8 * s, x + 9.2 * s, y + 8 * s, x + 9.2 * s, y + 14.5 * s);
    koerper.closeSubpath();
    p.drawPath(koerper);
}

void ordner(QPainter& p, const QColor& farbe)
{
    p.setPen(QPen(farbe.darker(170), 0.7));
    // The darker tab comes first, because the folder's body, painted from y 4.5 on, has to cover
    // the tab's lower part.
    p.setBrush(farbe.darker(115));
    p.drawRoundedRect(QRectF(1, 3, 6, 3), 0.8, 0.8);
    p.setBrush(farbe);
    p.drawRoundedRect(QRectF(1, 4.5, 14, 9.5), 0.8, 0.8);
}

void baum(QPainter& p)
{
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 0.8));
    // The lines meet the box edges drawn below: the upper box ends at y 5, the lower ones begin at
    // y 10 and are centred on x 3.5 and 12.5.
    p.drawLine(QPointF(8, 5), QPointF(8, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(3.5, 10));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 10));
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 0.7));
    p.setBrush(QColor(0x6f, 0xa8, 0xe8));
    p.drawRect(QRectF(5.5, 1, 5, 4));
    p.setBrush(QColor(0xf4, 0xc4, 0x42));
    p.drawRect(QRectF(1, 10, 5, 4.5));
    p.drawRect(QRectF(10, 10, 5, 4.5));
}

void bildschirm(QPainter& p, const QColor& schirm)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.7));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRoundedRect(QRectF(1, 1.5, 14, 10), 1, 1);
    p.setBrush(schirm);
    p.drawRect(QRectF(2.5, 3, 11, 7));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(6.5, 11.5, 3, 2));
    p.drawRoundedRect(QRectF(4, 13.5, 8, 1.6), 0.6, 0.6);
}

void server(QPainter& p, qreal x)
{
    // x is the left edge of a tower 6 units wide; picture 9 uses 1 and 9, which leaves a gap of 2
    // units.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.7));
    p.setBrush(QColor(0x6b, 0x72, 0x7c));
    p.drawRoundedRect(QRectF(x, 1, 6, 14), 0.8, 0.8);
    p.setPen(QPen(QColor(0xc8, 0xcc, 0xd2), 0.8));
    for (qreal y : {3.5, 5.5, 7.5})
        p.drawLine(QPointF(x + 1.2, y), QPointF(x + 4.8, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xd9, 0x64));
    p.drawEllipse(QPointF(x + 3, 12.3), 0.9, 0.9);
}

// Small marks in the lower right corner.
void verbot(QPainter& p)
{
    p.setPen(QPen(Qt::white, 0.8));
    p.setBrush(QColor(0xd9, 0x1e, 0x1e));
    p.drawEllipse(QPointF(11.7, 11.7), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.3, 11, 4.8, 1.4));
}

void haken(QPainter& p)
{
    p.setPen(QPen(Qt::white, 0.8));
    p.setBrush(QColor(0x1e, 0x9e, 0x3a));
    p.drawEllipse(QPointF(11.7, 11.7), 4, 4);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the green brush would also fill the open path of the tick as an area.
    p.setBrush(Qt::NoBrush);
    QPainterPath h;
    h.moveTo(9.6, 11.8);
    h.lineTo(11.2, 13.4);
    h.lineTo(13.9, 10.2);
    p.drawPath(h);
}

void warnung(QPainter& p)
{
    QPainterPath dreieck;
    dreieck.moveTo(11.7, 7.5);
    dreieck.lineTo(15.8, 15.3);
    dreieck.lineTo(7.6, 15.3);
    dreieck.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x55, 0x00), 0.7));
    p.setBrush(QColor(0xff, 0xcc, 0x00));
    p.drawPath(dreieck);
    // The round cap turns the single point below into a dot as wide as the pen.
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.7, 10.2), QPointF(11.7, 12.8));
    p.drawPoint(QPointF(11.7, 14.3));
}

void ausrufezeichen(QPainter& p)
{
    p.setPen(QPen(Qt::white, 0.8));
    p.setBrush(QColor(0xd9, 0x1e, 0x1e));
    p.drawEllipse(QPointF(11.7, 11.7), 4, 4);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.7, 9.4), QPointF(11.7, 12.2));
    p.drawPoint(QPointF(11.7, 14.1));
}

} // namespace

QPixmap ProtokollBild(int index, int groesse)
{
    if (index < 1 || index > kAnzahl || groesse <= 0)
        return {};
    QPixmap bild(groesse, groesse);
    // A new pixmap has undefined content, so it must be cleared before anything is painted on it.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 2, so a mark centred on 11.7 lands at pixel 23.4.
    p.scale(groesse / 16.0, groesse / 16.0);
    const QColor blau(0x3a, 0x7b, 0xd5);
    const QColor gelb(0xf4, 0xc4, 0x42);
    switch (index) {
    case 1: person(p, 3, 0.5, 1.0, blau); break;
    case 2: person(p, 0, 0.5, 1.0, blau); verbot(p); break;
    case 3: person(p, 0, 0.5, 1.0, blau); haken(p); break;
    case 4: person(p, 0, 0.5, 1.0, blau); warnung(p); break;
    case 5: ordner(p, gelb); break;
    case 6: bildschirm(p, QColor(0x12, 0x3c, 0xc8)); break;
    case 7: baum(p); break;
    case 8: bildschirm(p, QColor(0x9c, 0xd3, 0xf5)); break;
    case 9: server(p, 1); server(p, 9); break;
    case 10:
        // Later figures cover earlier ones where they overlap, so the one at the back is painted
        // first.
        person(p, 6, 0, 0.75, QColor(0x7a, 0xa7, 0xe6));
        person(p, -0.5, 2.5, 0.8, blau);
        person(p, 7, 4, 0.8, QColor(0x2d, 0x8f, 0x5a));
        break;
    case 11: ordner(p, gelb); haken(p); break;
    case 12: ordner(p, gelb); ausrufezeichen(p); break;
    case 13: baum(p); haken(p); break;
    case 14: baum(p); ausrufezeichen(p); break;
    default: break;
    }
    return bild;
}

Bildliste::Bildliste(QObject* eltern) : QObject(eltern)
{
    setObjectName(QStringLiteral("ImageList1"));
    for (int i = 1; i <= kAnzahl; ++i) {
        QIcon icon;
        // With two sizes in the icon Qt can choose the larger picture instead of enlarging the
        // small one.
        icon.addPixmap(ProtokollBild(i, 16));
        icon.addPixmap(ProtokollBild(i, 32));
        m_bilder.append(icon);
    }
}

int Bildliste::anzahl() const
{
    return kAnzahl;
}

QIcon Bildliste::bild(int index) const
{
    return index >= 1 && index <= kAnzahl ? m_bilder.at(index - 1) : QIcon();
}

QIcon Bildliste::bild(const QString& schluessel) const
{
    // An unknown key gives 0, which the overload for numbers answers with a null icon.
    return bild(index(schluessel));
}

int Bildliste::index(const QString& schluessel) const
{
    if (schluessel.isEmpty())
        return 0;
    for (int i = 0; i < kAnzahl; ++i)
        if (schluessel == QLatin1String(kSchluessel[i]))
            return i + 1;
    return 0;
}

QString Bildliste::schluessel(int index) const
{
    return index >= 1 && index <= kAnzahl ? QString::fromLatin1(kSchluessel[index - 1]) : QString();
}
