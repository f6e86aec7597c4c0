#include "app/hauptbilder.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Glyphs are drawn on a 32 × 32 grid and scaled to the picture's size.
enum class Glyphe {
    Keine, User, Gruppe, Schluessel, Ordner, OrdnerOffen, Rechner, Baum, Diskette, Dokument, Uhr, Datenbank,
    Brief, Schloss, Haus, Globus, Liste, Rueck, Ende, Info, Domaene, Server, Lupe, Stift, Neuladen
};
enum class Marke { Keine, Plus, Kreuz, Haken, Pfeil, PfeilRein, PfeilRaus, Doppelpfeil, Uhr, Schluessel, Globus,
                   Info, Ausweis, User, Stern, Sprechblase };

const QColor kBlau(0x2b, 0x6c, 0xb0), kDunkel(0x1a, 0x3f, 0x6e), kGruen(0x2f, 0x9e, 0x44),
    kRot(0xd0, 0x3b, 0x3b), kGelb(0xf2, 0xb6, 0x3d), kGrau(0x6b, 0x75, 0x80), kHaut(0xf1, 0xc2, 0x9b);

// A closed path through the points, in their order.
QPainterPath vieleck(std::initializer_list<QPointF> punkte)
{
    QPainterPath pfad;
    for (const QPointF& pt : punkte) {
        if (pfad.elementCount() == 0)
            pfad.moveTo(pt);
        else
            pfad.lineTo(pt);
    }
    pfad.closeSubpath();
    return pfad;
}

void user(QPainter& p, QPointF m, qreal s, const QColor& farbe)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kHaut);
    p.drawEllipse(QPointF(m.x(), m.y() - 5 * s), 4.2 * s, 4.2 * s);
    p.setBrush(farbe);
    QPainterPath k;
    k.addRoundedRect(QRectF(m.x() - 7.5 * s, m.y() + 0.5 * s, 15 * s, 10 * s), 5 * s, 5 * s);
    p.drawPath(k);
}

void schluessel(QPainter& p, QPointF m, qreal s, const QColor& farbe)
{
    p.setPen(QPen(farbe, 3 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(m.x() - 6 * s, m.y()), 4.5 * s, 4.5 * s);
    p.drawLine(QPointF(m.x() - 1.5 * s, m.y()), QPointF(m.x() + 10 * s, m.y()));
    p.drawLine(QPointF(m.x() + 7 * s, m.y()), QPointF(m.x() + 7 * s, m.y() + 4 * s));
    p.drawLine(QPointF(m.x() + 10 * s, m.y()), QPointF(m.x() + 10 * s, m.y() + 4 * s));
}

void ordner(QPainter& p, bool offen)
{
    p.setPen(QPen(QColor(0xb9, 0x82, 0x1c), 1));
    p.setBrush(QColor(0xe3, 0xa5, 0x2f));
    p.drawPath(vieleck({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 26}, {3, 26}}));
    p.setBrush(kGelb);
    if (offen) {
        p.drawPath(vieleck({{7, 15}, {31, 15}, {27, 26}, {3, 26}}));
    } else {
        p.drawRoundedRect(QRectF(3, 13, 26, 13), 1.5, 1.5);
    }
}

void rechner(QPainter& p)
{
    p.setPen(QPen(kDunkel, 1.2));
    p.setBrush(QColor(0xdd, 0xe6, 0xf0));
    p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
    p.setBrush(QColor(0x4d, 0x9d, 0xe0));
    p.drawRect(QRectF(6, 7, 20, 12));
    p.setBrush(kGrau);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(13, 22, 6, 4));
    p.drawRoundedRect(QRectF(8, 26, 16, 3), 1, 1);
}

void baum(QPainter& p, const QColor& farbe)
{
    p.setPen(QPen(kGrau, 1.6));
    p.drawLine(QPointF(16, 10), QPointF(16, 16));
    p.drawLine(QPointF(7, 16), QPointF(25, 16));
    p.drawLine(QPointF(7, 16), QPointF(7, 20));
    p.drawLine(QPointF(25, 16), QPointF(25, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawRoundedRect(QRectF(10, 2, 12, 8), 2, 2);
    p.setBrush(kGelb);
    p.drawRoundedRect(QRectF(1, 20, 12, 8), 2, 2);
    p.drawRoundedRect(QRectF(19, 20, 12, 8), 2, 2);
}

void diskette(QPainter& p)
{
    p.setPen(QPen(kDunkel, 1));
    p.setBrush(kBlau);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 8));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawRect(QRectF(8, 17, 16, 11));
}

void dokument(QPainter& p)
{
    p.setPen(QPen(kGrau, 1));
    p.setBrush(Qt::white);
    p.drawPath(vieleck({{6, 2}, {20, 2}, {26, 8}, {26, 30}, {6, 30}}));
    p.setPen(QPen(kBlau, 1.4));
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(QPointF(10, y), QPointF(22, y));
}

void uhr(QPainter& p, QPointF m, qreal r)
{
    p.setPen(QPen(kDunkel, r * 0.18));
    p.setBrush(Qt::white);
    p.drawEllipse(m, r, r);
    p.setPen(QPen(kDunkel, r * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m, QPointF(m.x(), m.y() - r * 0.65));
    p.drawLine(m, QPointF(m.x() + r * 0.5, m.y() + r * 0.2));
}

void datenbank(QPainter& p)
{
    p.setPen(QPen(kDunkel, 1));
    p.setBrush(QColor(0x8a, 0xb4, 0xe0));
    p.drawRect(QRectF(5, 7, 22, 18));
    p.drawEllipse(QRectF(5, 21, 22, 8));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 7, 21, 18));
    p.setPen(QPen(kDunkel, 1));
    p.setBrush(QColor(0xc4, 0xdb, 0xf3));
    p.drawEllipse(QRectF(5, 3, 22, 8));
}

void brief(QPainter& p)
{
    p.setPen(QPen(kDunkel, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 8, 26, 17));
    p.drawLine(QPointF(3, 8), QPointF(16, 18));
    p.drawLine(QPointF(29, 8), QPointF(16, 18));
}

void schloss(QPainter& p)
{
    p.setPen(QPen(kGrau, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 14));
    p.drawLine(QPointF(23, 11), QPointF(23, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(kGelb);
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    p.setBrush(kDunkel);
    p.drawEllipse(QPointF(16, 20), 2, 2);
    p.drawRect(QRectF(15, 20, 2, 5));
}

void haus(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRot);
    p.drawPath(vieleck({{16, 3}, {30, 15}, {2, 15}}));
    p.setBrush(QColor(0xf4, 0xe6, 0xcc));
    p.drawRect(QRectF(6, 15, 20, 14));
    p.setBrush(kDunkel);
    p.drawRect(QRectF(13, 20, 6, 9));
}

void globus(QPainter& p, QPointF m, qreal r)
{
    p.setPen(QPen(kDunkel, r * 0.1));
    p.setBrush(QColor(0x4d, 0x9d, 0xe0));
    p.drawEllipse(m, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, r * 0.09));
    p.drawEllipse(m, r * 0.45, r);
    p.drawLine(QPointF(m.x() - r, m.y()), QPointF(m.x() + r, m.y()));
    p.drawLine(QPointF(m.x(), m.y() - r), QPointF(m.x(), m.y() + r));
}

void liste(QPainter& p)
{
    p.setPen(QPen(kGrau, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
    for (int y = 9; y <= 23; y += 7) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlau);
        p.drawEllipse(QPointF(8, y), 1.8, 1.8);
        p.setPen(QPen(kDunkel, 1.6));
        p.drawLine(QPointF(12, y), QPointF(25, y));
    }
}

void pfeilBogen(QPainter& p, const QColor& farbe, bool rund)
{
    p.setPen(QPen(farbe, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (rund) {
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        p.drawPath(vieleck({{17, 1}, {25, 7}, {16, 12}}));
        return;
    }
    QPainterPath bogen;
    bogen.moveTo(8, 13);
    bogen.cubicTo(14, 5, 28, 8, 26, 20);
    bogen.cubicTo(25, 26, 19, 28, 14, 27);
    p.drawPath(bogen);
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(vieleck({{3, 13}, {12, 6}, {13, 17}}));
}

void kreuz(QPainter& p, QPointF m, qreal r, const QColor& farbe)
{
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawEllipse(m, r, r);
    p.setPen(QPen(Qt::white, r * 0.32, Qt::SolidLine, Qt::RoundCap));
    const qreal a = r * 0.45;
    p.drawLine(QPointF(m.x() - a, m.y() - a), QPointF(m.x() + a, m.y() + a));
    p.drawLine(QPointF(m.x() + a, m.y() - a), QPointF(m.x() - a, m.y() + a));
}

void info(QPainter& p, QPointF m, qreal r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlau);
    p.drawEllipse(m, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(m.x(), m.y() - r * 0.45), r * 0.14, r * 0.14);
    p.drawRect(QRectF(m.x() - r * 0.12, m.y() - r * 0.15, r * 0.24, r * 0.7));
}

void server(QPainter& p)
{
    p.setPen(QPen(kDunkel, 1));
    p.setBrush(QColor(0xc9, 0xd3, 0xde));
    p.drawRoundedRect(QRectF(8, 2, 16, 28), 2, 2);
    for (int y = 6; y <= 18; y += 6) {
        p.setBrush(kGrau);
        p.drawRect(QRectF(11, y, 10, 3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGruen);
    p.drawEllipse(QPointF(16, 25), 1.6, 1.6);
}

void lupe(QPainter& p)
{
    p.setPen(QPen(kDunkel, 3));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(kGrau, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void stift(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGelb);
    p.drawPath(vieleck({{22, 3}, {29, 10}, {11, 28}, {4, 21}}));
    p.setBrush(kDunkel);
    p.drawPath(vieleck({{4, 21}, {11, 28}, {2, 30}}));
    p.setBrush(kRot);
    p.drawPath(vieleck({{22, 3}, {29, 10}, {26, 13}, {19, 6}}));
}

void glyphe(QPainter& p, Glyphe g)
{
    switch (g) {
    case Glyphe::Keine: break;
    case Glyphe::User: user(p, {16, 15}, 1.45, kBlau); break;
    case Glyphe::Gruppe:
        user(p, {11, 15}, 1.15, QColor(0x6c, 0x9b, 0xd2));
        user(p, {21, 17}, 1.25, kBlau);
        break;
    case Glyphe::Schluessel: schluessel(p, {15, 16}, 1.2, QColor(0xc8, 0x96, 0x1e)); break;
    case Glyphe::Ordner: ordner(p, false); break;
    case Glyphe::OrdnerOffen: ordner(p, true); break;
    case Glyphe::Rechner: rechner(p); break;
    case Glyphe::Baum: baum(p, kBlau); break;
    case Glyphe::Diskette: diskette(p); break;
    case Glyphe::Dokument: dokument(p); break;
    case Glyphe::Uhr: uhr(p, {16, 16}, 13); break;
    case Glyphe::Datenbank: datenbank(p); break;
    case Glyphe::Brief: brief(p); break;
    case Glyphe::Schloss: schloss(p); break;
    case Glyphe::Haus: haus(p); break;
    case Glyphe::Globus: globus(p, {16, 16}, 13); break;
    case Glyphe::Liste: liste(p); break;
    case Glyphe::Rueck: pfeilBogen(p, kBlau, false); break;
    case Glyphe::Ende: kreuz(p, {16, 16}, 13, kRot); break;
    case Glyphe::Info: info(p, {16, 16}, 13); break;
    case Glyphe::Domaene:
        globus(p, {16, 16}, 13);
        break;
    case Glyphe::Server: server(p); break;
    case Glyphe::Lupe: lupe(p); break;
    case Glyphe::Stift: stift(p); break;
    case Glyphe::Neuladen: pfeilBogen(p, kGruen, true); break;
    }
}

void pfeil(QPainter& p, QPointF von, QPointF nach, const QColor& farbe, qreal breite)
{
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(von, nach);
    const QPointF d = nach - von;
    const qreal l = std::hypot(d.x(), d.y());
    const QPointF e = d / l, n(-e.y(), e.x());
    const qreal k = breite * 1.3;
    p.drawLine(nach, nach - e * k + n * k);
    p.drawLine(nach, nach - e * k - n * k);
}

void marke(QPainter& p, Marke m)
{
    if (m == Marke::Keine)
        return;
    const QPointF c(24, 24);
    const qreal r = 7.5;
    auto grund = [&](const QColor& farbe) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(farbe);
        p.drawEllipse(c, r, r);
    };
    switch (m) {
    case Marke::Keine: break;
    case Marke::Plus:
        grund(kGruen);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
        break;
    case Marke::Kreuz:
        p.setPen(QPen(Qt::white, 1.5));
        kreuz(p, c, r, kRot);
        break;
    case Marke::Haken:
        grund(kGruen);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(c.x() - 4, c.y()), QPointF(c.x() - 1, c.y() + 3.5),
                                  QPointF(c.x() + 4.5, c.y() - 3.5)}));
        break;
    case Marke::Pfeil:
        grund(kBlau);
        pfeil(p, QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()), Qt::white, 2.2);
        break;
    case Marke::PfeilRein:
        grund(kGruen);
        pfeil(p, QPointF(c.x(), c.y() - 4.5), QPointF(c.x(), c.y() + 4), Qt::white, 2.2);
        break;
    case Marke::PfeilRaus:
        grund(kBlau);
        pfeil(p, QPointF(c.x(), c.y() + 4.5), QPointF(c.x(), c.y() - 4), Qt::white, 2.2);
        break;
    case Marke::Doppelpfeil:
        grund(kBlau);
        pfeil(p, QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), Qt::white, 1.8);
        pfeil(p, QPointF(c.x() + 4, c.y() + 2.5), QPointF(c.x() - 4, c.y() + 2.5), Qt::white, 1.8);
        break;
    case Marke::Uhr: uhr(p, c, r); break;
    case Marke::Schluessel:
        grund(QColor(0xfb, 0xf0, 0xd0));
        schluessel(p, QPointF(c.x() + 0.5, c.y()), 0.5, QColor(0xa8, 0x78, 0x10));
        break;
    case Marke::Globus: globus(p, c, r); break;
    case Marke::Info: info(p, c, r); break;
    case Marke::Ausweis:
        p.setPen(QPen(kDunkel, 1));
        p.setBrush(QColor(0xfb, 0xf0, 0xd0));
        p.drawRoundedRect(QRectF(c.x() - 8, c.y() - 5.5, 16, 11), 1.5, 1.5);
        p.setPen(QPen(kDunkel, 1.2));
        p.drawLine(QPointF(c.x() - 1, c.y() - 2), QPointF(c.x() + 5, c.y() - 2));
        p.drawLine(QPointF(c.x() - 1, c.y() + 1.5), QPointF(c.x() + 5, c.y() + 1.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlau);
        p.drawEllipse(QPointF(c.x() - 4.5, c.y()), 2.3, 2.3);
        break;
    case Marke::User:
        grund(QColor(0xe8, 0xf1, 0xfb));
        user(p, QPointF(c.x(), c.y() + 1), 0.6, kBlau);
        break;
    case Marke::Stern: {
        p.setPen(QPen(QColor(0xb9, 0x82, 0x1c), 1));
        p.setBrush(kGelb);
        QPolygonF stern;
        for (int i = 0; i < 10; ++i) {
            const qreal w = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const qreal rr = (i % 2 == 0) ? r : r * 0.45;
            stern << QPointF(c.x() + rr * std::cos(w), c.y() + rr * std::sin(w));
        }
        p.drawPolygon(stern);
        break;
    }
    case Marke::Sprechblase: {
        p.setPen(QPen(kDunkel, 1));
        p.setBrush(Qt::white);
        QPainterPath b;
        b.addRoundedRect(QRectF(c.x() - 8, c.y() - 6, 16, 10), 3, 3);
        p.drawPath(b.united(vieleck({{c.x() - 3, c.y() + 3}, {c.x() - 5, c.y() + 8}, {c.x() + 1, c.y() + 3}})));
        break;
    }
    }
}

QIcon zeichnen(Glyphe g, Marke m = Marke::Keine)
{
    QIcon icon;
    for (int groesse : {16, 24, 32}) {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(groesse / 32.0, groesse / 32.0);
        glyphe(p, g);
        marke(p, m);
        p.end();
        icon.addPixmap(bild);
    }
    return icon;
}

struct Bildart {
    Glyphe g = Glyphe::Keine;
    Marke m = Marke::Keine;
};

// Pictures by key, each drawn on first use and kept; an unknown key gives an empty picture.
class Bildtabelle {
public:
    Bildtabelle(std::initializer_list<std::pair<QString, Bildart>> arten) : m_arten(arten) {}

    QIcon operator()(const QString& schluessel)
    {
        const auto f = m_fertig.constFind(schluessel);
        if (f != m_fertig.cend())
            return *f;
        const auto it = m_arten.constFind(schluessel);
        const QIcon icon = it == m_arten.cend() ? QIcon() : zeichnen(it->g, it->m);
        m_fertig.insert(schluessel, icon);
        return icon;
    }

private:
    QHash<QString, Bildart> m_arten;
    QHash<QString, QIcon> m_fertig;
};

} // namespace

QIcon BaumBild(const QString& schluessel)
{
    static Bildtabelle t = {
        {QStringLiteral("OUauf"), {Glyphe::OrdnerOffen, Marke::Keine}},
        {QStringLiteral("OUzu"), {Glyphe::Ordner, Marke::Keine}},
        {QStringLiteral("User"), {Glyphe::User, Marke::Keine}},
        {QStringLiteral("Domaene"), {Glyphe::Domaene, Marke::Keine}},
        {QStringLiteral("Computer"), {Glyphe::Rechner, Marke::Keine}},
        {QStringLiteral("DC"), {Glyphe::Server, Marke::Keine}},
        {QStringLiteral("Group"), {Glyphe::Gruppe, Marke::Keine}},
        {QStringLiteral("Kategorie"), {Glyphe::Liste, Marke::Keine}},
    };
    return t(schluessel);
}

QIcon MenueBild(const QString& schluessel)
{
    static Bildtabelle t = {
        {QStringLiteral("close"), {Glyphe::Ende, Marke::Keine}},
        {QStringLiteral("user_id"), {Glyphe::User, Marke::Ausweis}},
        {QStringLiteral("key"), {Glyphe::Schluessel, Marke::Keine}},
        {QStringLiteral("user"), {Glyphe::User, Marke::Keine}},
        {QStringLiteral("user_add"), {Glyphe::User, Marke::Plus}},
        {QStringLiteral("import_disk"), {Glyphe::Diskette, Marke::PfeilRein}},
        {QStringLiteral("user_list"), {Glyphe::Liste, Marke::User}},
        {QStringLiteral("group"), {Glyphe::Gruppe, Marke::Keine}},
        {QStringLiteral("export_disk"), {Glyphe::Diskette, Marke::PfeilRaus}},
        {QStringLiteral("tree_add"), {Glyphe::Baum, Marke::Plus}},
        {QStringLiteral("tree"), {Glyphe::Baum, Marke::Keine}},
        {QStringLiteral("computer_add"), {Glyphe::Rechner, Marke::Plus}},
        {QStringLiteral("folder_arrows"), {Glyphe::Ordner, Marke::Doppelpfeil}},
        {QStringLiteral("user_document"), {Glyphe::Dokument, Marke::User}},
        {QStringLiteral("organization"), {Glyphe::Baum, Marke::Stern}},
        {QStringLiteral("user_clock"), {Glyphe::User, Marke::Uhr}},
        {QStringLiteral("database_ok"), {Glyphe::Datenbank, Marke::Haken}},
        {QStringLiteral("Email"), {Glyphe::Brief, Marke::Keine}},
        {QStringLiteral("folder_user"), {Glyphe::Ordner, Marke::User}},
        {QStringLiteral("computer_internet"), {Glyphe::Rechner, Marke::Globus}},
        {QStringLiteral("lock"), {Glyphe::Schloss, Marke::Keine}},
        {QStringLiteral("computer_key"), {Glyphe::Rechner, Marke::Schluessel}},
        {QStringLiteral("user_ide"), {Glyphe::User, Marke::Info}},
        {QStringLiteral("folder_arrow"), {Glyphe::Ordner, Marke::Pfeil}},
        {QStringLiteral("folder_save"), {Glyphe::Ordner, Marke::Haken}},
        {QStringLiteral("undo"), {Glyphe::Rueck, Marke::Keine}},
        {QStringLiteral("undo_green"), {Glyphe::Neuladen, Marke::Keine}},
        {QStringLiteral("user_delete2"), {Glyphe::User, Marke::Kreuz}},
        {QStringLiteral("schluessel"), {Glyphe::Schluessel, Marke::Stern}},
        {QStringLiteral("list_add"), {Glyphe::Liste, Marke::Plus}},
        {QStringLiteral("internet_update"), {Glyphe::Globus, Marke::PfeilRein}},
        {QStringLiteral("home"), {Glyphe::Haus, Marke::Keine}},
        {QStringLiteral("internet_comment"), {Glyphe::Globus, Marke::Sprechblase}},
        {QStringLiteral("computer_info"), {Glyphe::Rechner, Marke::Info}},
    };
    return t(schluessel);
}

QIcon PopupBild(int index)
{
    static Bildtabelle t = {
        {QStringLiteral("1"), {Glyphe::User, Marke::Ausweis}},    {QStringLiteral("2"), {Glyphe::User, Marke::Kreuz}},
        {QStringLiteral("3"), {Glyphe::Schluessel, Marke::Keine}}, {QStringLiteral("4"), {Glyphe::User, Marke::Haken}},
        {QStringLiteral("5"), {Glyphe::Lupe, Marke::Keine}},      {QStringLiteral("6"), {Glyphe::Ordner, Marke::Pfeil}},
        {QStringLiteral("7"), {Glyphe::User, Marke::Plus}},       {QStringLiteral("8"), {Glyphe::Baum, Marke::Kreuz}},
        {QStringLiteral("9"), {Glyphe::Gruppe, Marke::Keine}},    {QStringLiteral("10"), {Glyphe::Ordner, Marke::Stern}},
        {QStringLiteral("11"), {Glyphe::Rechner, Marke::Keine}},  {QStringLiteral("12"), {Glyphe::Neuladen, Marke::Keine}},
        {QStringLiteral("13"), {Glyphe::Stift, Marke::Keine}},    {QStringLiteral("14"), {Glyphe::Baum, Marke::Plus}},
    };
    return t(QString::number(index));
}

QIcon WerkzeugBild(const QString& schluessel)
{
    static Bildtabelle t = {
        {QStringLiteral("btnReload"), {Glyphe::Neuladen, Marke::Keine}},
        {QStringLiteral("btnOU_neu"), {Glyphe::Baum, Marke::Plus}},
        {QStringLiteral("btnVerschieben"), {Glyphe::Ordner, Marke::Doppelpfeil}},
        {QStringLiteral("btnStandardOU"), {Glyphe::Ordner, Marke::Stern}},
        {QStringLiteral("btnLoeschen"), {Glyphe::Dokument, Marke::Kreuz}},
        {QStringLiteral("btnUmbenennen"), {Glyphe::Stift, Marke::Keine}},
        {QStringLiteral("btnSuchen"), {Glyphe::Lupe, Marke::Keine}},
        {QStringLiteral("btnVersetzen"), {Glyphe::User, Marke::Pfeil}},
    };
    return t(schluessel);
}
