/*
 * Lists the outcome of creating computer objects, one row per computer with its name, status and
 * message. zeileHinzufuegen() turns an error number into the row's texts and picks the icon, with
 * 0 meaning success; the icons are painted in code by zeichnen(). The constructor measures the
 * column widths once, so rows added later do not change them.
 */
#include "app/frmErgebnis.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A monitor with a red cross (1) or a green tick (2).
QPixmap zeichnen(int index)
{
    QPixmap p(16, 16);
    // A new pixmap has undefined content, so it must be filled before painting.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(60, 60, 60), 1));
    m.setBrush(QColor(90, 140, 210));
    m.drawRect(QRectF(1.5, 1.5, 11, 8));
    m.setBrush(QColor(120, 120, 120));
    m.drawRect(QRectF(4.5, 11.5, 5, 2));
    // Index 1 gives the cross; other values give the tick.
    if (index == 1) {
        m.setPen(QPen(QColor(200, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(9, 8), QPointF(14.5, 14.5));
        m.drawLine(QPointF(14.5, 8), QPointF(9, 14.5));
    } else {
        m.setPen(QPen(QColor(20, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath haken;
        haken.moveTo(8.5, 11.5);
        haken.lineTo(11, 14.5);
        haken.lineTo(15, 7.5);
        m.setBrush(Qt::NoBrush);
        m.drawPath(haken);
    }
    return p;
}

} // namespace

QIcon frmErgebnis::bild(int index)
{
    return QIcon(zeichnen(index));
}

frmErgebnis::frmErgebnis()
{
    setObjectName(QStringLiteral("frmErgebnis"));
    setWindowTitle(QStringLiteral("Ergebnis"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSortingEnabled(false);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The trailing blanks matter: the widths are measured from these texts, and the 39 blanks give
    // the message column its room.
    ListView1->setHeaderLabels({QStringLiteral("Computername   "), QStringLiteral("Status         "),
                                QStringLiteral("Meldung") + QString(39, QLatin1Char(' '))});
    // Widths follow the header texts (with their trailing blanks) at load.
    QHeaderView* kopf = ListView1->header();
    // Otherwise the header would stretch the last column to the window's edge and override its
    // measured width.
    kopf->setStretchLastSection(false);
    const QFontMetrics fm(kopf->font());
    for (int i = 0; i < ListView1->columnCount(); ++i) {
        // Text width plus two average characters, and 22 pixels more in the first column, which
        // holds the icon. A text of 100 pixels with an average of 6 gives 134 there and 112
        // elsewhere.
        const int breite = fm.horizontalAdvance(ListView1->headerItem()->text(i)) + 2 * fm.averageCharWidth() +
                           (i == 0 ? 22 : 0);
        ListView1->setColumnWidth(i, breite);
    }
    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(ListView1, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    l->addLayout(unten);
    resize(600, 380);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}

QTreeWidgetItem* frmErgebnis::zeileHinzufuegen(const QString& computername, qint32 fehlernummer,
                                               const QString& fehlertext)
{
    // On success the passed error text is ignored and a fixed message shown; number 5 gives
    // "Fehler: 5" with the caller's text.
    const bool ok = fehlernummer == 0;
    // Creating the item with the list as parent appends it and makes the list its owner, so the
    // caller must not keep the returned pointer beyond the list's life.
    auto* z = new QTreeWidgetItem(ListView1);
    z->setText(0, computername);
    z->setText(1, ok ? QStringLiteral("o.k.") : QStringLiteral("Fehler: ") + QString::number(fehlernummer));
    z->setText(2, ok ? QStringLiteral("Computerobjekt erfolgreich angelegt") : fehlertext);
    z->setIcon(0, bild(ok ? 2 : 1));
    return z;
}
