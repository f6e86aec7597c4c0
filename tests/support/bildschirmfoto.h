#pragma once
// Pictures of windows for the documentation, and the check that every picture
// program runs always: no label, button, check box, column header or table
// cell whose text is wider than its room, no title wider than its window
// (message boxes included), no button on the window's edge, and no window
// larger than 1600×1000. The picture is
// saved only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/<test>

#include "core/gui/dialoge.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <QWidget>
#include <QtMath>

// The target folder, created when missing; empty when no pictures are asked for.
inline QString BildschirmfotoOrdner()
{
    const QString ordner = qEnvironmentVariable("KAV_SCREENSHOTS");
    if (!ordner.isEmpty())
        QDir().mkpath(ordner);
    return ordner;
}

namespace bildschirmfoto_intern {

inline QString ohneKuerzel(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Width of the widest line of a text as the widget's font draws it.
inline int textBreite(const QWidget& w, const QString& text, bool richtext)
{
    if (richtext) {
        QTextDocument d;
        d.setDefaultFont(w.font());
        d.setDocumentMargin(0);
        d.setHtml(text);
        return int(d.idealWidth() + 0.999);
    }
    int breite = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        breite = qMax(breite, w.fontMetrics().horizontalAdvance(zeile));
    return breite;
}

inline QString name(const QWidget& w)
{
    const QString n = w.objectName();
    return n.isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : n;
}

inline void label(const QLabel& l, QStringList& befunde)
{
    if (l.text().isEmpty() || !l.pixmap().isNull())
        return;
    const bool rich = l.textFormat() == Qt::RichText ||
                      (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()));
    const QRect raum = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    if (l.wordWrap()) {
        const int hoehe = l.heightForWidth(l.width());
        if (hoehe > l.height() + 1)
            befunde << QStringLiteral("Beschriftung %1 \"%2\": %3 Pixel hoch, Platz %4")
                           .arg(name(l), l.text().left(60)).arg(hoehe).arg(l.height());
        return;
    }
    const int breite = textBreite(l, rich ? l.text() : ohneKuerzel(l.text()), rich);
    if (breite > raum.width() + 1)
        befunde << QStringLiteral("Beschriftung %1 \"%2\": %3 Pixel breit, Platz %4")
                       .arg(name(l), l.text().left(60)).arg(breite).arg(raum.width());
}

inline void knopf(const QAbstractButton& b, QStringList& befunde)
{
    if (b.text().isEmpty())
        return;
    int noetig = 0;
    if (qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b)) {
        noetig = b.sizeHint().width();
    } else if (auto p = qobject_cast<const QPushButton*>(&b)) {
        // The text and icon against the room the style leaves inside the frame.
        QStyleOptionButton o;
        o.initFrom(p);
        o.rect = p->rect();
        o.text = p->text();
        o.icon = p->icon();
        o.iconSize = p->iconSize();
        const QRect innen = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        int inhalt = textBreite(b, ohneKuerzel(b.text()), false);
        if (!p->icon().isNull())
            inhalt += p->iconSize().width() + 4;
        noetig = inhalt + (p->width() - innen.width());
    } else {
        return;
    }
    if (noetig > b.width() + 1)
        befunde << QStringLiteral("Knopf %1 \"%2\": braucht %3 Pixel, hat %4")
                       .arg(name(b), ohneKuerzel(b.text())).arg(noetig).arg(b.width());
}

inline void kopfzeile(const QHeaderView& h, QStringList& befunde)
{
    const QAbstractItemModel* m = h.model();
    if (!m || h.isHidden() || h.orientation() != Qt::Horizontal)
        return;
    const int rand = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int i = 0; i < h.count(); ++i) {
        if (h.isSectionHidden(i) || h.sectionSize(i) == 0)
            continue;
        const QString text = m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont f = h.font();
        const QVariant fv = m->headerData(i, Qt::Horizontal, Qt::FontRole);
        if (fv.canConvert<QFont>())
            f = qvariant_cast<QFont>(fv);
        // The text in the section's own font (a bold header), its margins,
        // and the sort mark where the header shows it.
        int noetig = QFontMetrics(f).horizontalAdvance(text) + 2 * rand;
        if (h.isSortIndicatorShown() && h.sortIndicatorSection() == i)
            noetig += h.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &h) + rand;
        if (noetig > h.sectionSize(i) + 1)
            befunde << QStringLiteral("Spaltenkopf %1 \"%2\": braucht %3 Pixel, hat %4")
                           .arg(name(*h.parentWidget()), text).arg(noetig).arg(h.sectionSize(i));
    }
}

// The cells of a table's visible rows: their text (in the cell's own font)
// against the column's width.
inline void zellen(const QTableView& t, QStringList& befunde)
{
    const QAbstractItemModel* m = t.model();
    if (!m || t.isHidden())
        return;
    const int rand = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (t.isRowHidden(r) || t.rowViewportPosition(r) > t.viewport()->height())
            continue;
        if (t.rowViewportPosition(r) + t.rowHeight(r) < 0)
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (t.isColumnHidden(c) || t.columnWidth(c) == 0)
                continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont f = t.font();
            const QVariant fv = i.data(Qt::FontRole);
            if (fv.canConvert<QFont>())
                f = qvariant_cast<QFont>(fv);
            // The grid line takes a pixel of the cell, and a text a fraction
            // too wide is wrapped (its second line cut off).
            int noetig = qCeil(QFontMetricsF(f).horizontalAdvance(text)) + 2 * rand + (t.showGrid() ? 1 : 0);
            if (i.data(Qt::CheckStateRole).isValid())
                noetig += t.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &t) + 2 * rand;
            if (noetig > t.columnWidth(c))
                befunde << QStringLiteral("Zelle %1 (%2, %3) \"%4\": braucht %5 Pixel, hat %6")
                               .arg(name(t))
                               .arg(r + 1)
                               .arg(c + 1)
                               .arg(text)
                               .arg(noetig)
                               .arg(t.columnWidth(c));
        }
    }
}

// The window title as the title bar shows it: the window as wide as the
// program makes its message boxes for that title.
inline void titel(const QWidget& fenster, QStringList& befunde)
{
    if (!fenster.isWindow() || fenster.windowTitle().isEmpty())
        return;
    const int noetig = FensterbreiteFuerTitel(fenster.windowTitle());
    if (noetig > fenster.frameGeometry().width() + 1)
        befunde << QStringLiteral("Titel %1 \"%2\": braucht %3 Pixel, hat %4")
                       .arg(name(fenster), fenster.windowTitle())
                       .arg(noetig)
                       .arg(fenster.frameGeometry().width());
}

// A button must not touch the window's edge.
inline void amRand(const QWidget& fenster, const QAbstractButton& b, QStringList& befunde)
{
    const QRect r(b.mapTo(&fenster, QPoint(0, 0)), b.size());
    constexpr int abstand = 3;
    if (r.left() < abstand || r.top() < abstand || r.right() > fenster.width() - 1 - abstand ||
        r.bottom() > fenster.height() - 1 - abstand)
        befunde << QStringLiteral("Knopf %1 \"%2\": am Fensterrand").arg(name(b), ohneKuerzel(b.text()));
}

} // namespace bildschirmfoto_intern

// What does not fit in the window as it is shown now: one line per finding.
inline QStringList AbgeschnitteneTexte(QWidget& fenster)
{
    using namespace bildschirmfoto_intern;
    QStringList befunde;
    const QSize groesse = fenster.frameGeometry().size();
    if (groesse.width() > 1600 || groesse.height() > 1000)
        befunde << QStringLiteral("Fenster %1: %2×%3, größer als 1600×1000")
                       .arg(name(fenster)).arg(groesse.width()).arg(groesse.height());
    const auto sichtbar = [&fenster](const QWidget* w) { return w->isVisibleTo(&fenster) && w->isVisible(); };
    for (QLabel* l : fenster.findChildren<QLabel*>())
        if (sichtbar(l))
            label(*l, befunde);
    for (QAbstractButton* b : fenster.findChildren<QAbstractButton*>())
        if (sichtbar(b))
            knopf(*b, befunde);
    // Push buttons of the window itself (not those inside lists or tabs'
    // scroll areas) keep a margin to its edge.
    if (fenster.isWindow())
        for (QPushButton* b : fenster.findChildren<QPushButton*>())
            if (sichtbar(b) && b->window() == &fenster)
                amRand(fenster, *b, befunde);
    for (QHeaderView* h : fenster.findChildren<QHeaderView*>())
        if (sichtbar(h))
            kopfzeile(*h, befunde);
    for (QTableView* t : fenster.findChildren<QTableView*>())
        if (sichtbar(t))
            zellen(*t, befunde);
    titel(fenster, befunde);
    return befunde;
}

// The entries of the window's visible lists (list boxes without word wrap)
// that are wider than their list shows: one line per finding.
inline QStringList AbgeschnitteneListeneintraege(QWidget& fenster)
{
    QStringList befunde;
    for (QListWidget* l : fenster.findChildren<QListWidget*>()) {
        if (!l->isVisibleTo(&fenster) || !l->isVisible() || l->wordWrap() || l->viewMode() != QListView::ListMode)
            continue;
        const int platz = l->viewport()->width();
        for (int i = 0; i < l->count(); ++i) {
            const QListWidgetItem* e = l->item(i);
            int noetig = QFontMetrics(l->font()).horizontalAdvance(e->text()) + 2 * 3;
            if (!e->icon().isNull())
                noetig += l->iconSize().width() + 4;
            if (noetig > platz + 1)
                befunde << QStringLiteral("Liste %1 \"%2\": braucht %3 Pixel, hat %4")
                               .arg(l->objectName(), l->item(i)->text())
                               .arg(noetig)
                               .arg(platz);
        }
    }
    return befunde;
}

// The cells of the window's visible list views (trees, result lists) whose
// text, icon and indentation need more than their column: one line per
// finding. Only the rows the list shows now are looked at.
inline QStringList AbgeschnitteneListenzellen(QWidget& fenster)
{
    QStringList befunde;
    for (QTreeView* t : fenster.findChildren<QTreeView*>()) {
        if (!t->isVisibleTo(&fenster) || !t->isVisible() || !t->model() || t->wordWrap())
            continue;
        const QAbstractItemModel* m = t->model();
        for (QModelIndex zeile = t->indexAt(QPoint(1, 1)); zeile.isValid(); zeile = t->indexBelow(zeile)) {
            if (t->visualRect(zeile).top() > t->viewport()->height())
                break;
            int tiefe = 0;
            for (QModelIndex e = zeile.parent(); e.isValid(); e = e.parent())
                ++tiefe;
            for (int c = 0; c < m->columnCount(zeile.parent()); ++c) {
                if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                    continue;
                const QModelIndex i = zeile.siblingAtColumn(c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                int noetig = t->sizeHintForIndex(i).width();
                if (c == t->header()->logicalIndex(0))
                    noetig += t->indentation() * (tiefe + (t->rootIsDecorated() ? 1 : 0));
                if (noetig > t->columnWidth(c))
                    befunde << QStringLiteral("Listenzelle %1 (%2, %3) \"%4\": braucht %5 Pixel, hat %6")
                                   .arg(bildschirmfoto_intern::name(*t))
                                   .arg(zeile.row() + 1)
                                   .arg(c + 1)
                                   .arg(text)
                                   .arg(noetig)
                                   .arg(t->columnWidth(c));
            }
        }
    }
    return befunde;
}

// Shows the window, waits until it is drawn, checks that its texts fit and,
// when pictures are asked for, saves it as <folder>/<name>.png. False (with
// the findings printed) when a text is cut off or the picture cannot be saved.
inline bool BildschirmfotoSpeichern(QWidget& fenster, const QString& name)
{
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster)) {
        qWarning("%s: Fenster nicht gezeigt", qPrintable(name));
        return false;
    }
    QCoreApplication::processEvents();
    const QStringList befunde = AbgeschnitteneTexte(fenster);
    for (const QString& b : befunde)
        qWarning("%s: %s", qPrintable(name), qPrintable(b));
    const QString ordner = BildschirmfotoOrdner();
    const bool gespeichert =
        ordner.isEmpty() || fenster.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png"));
    return befunde.isEmpty() && gespeichert;
}

// Takes the picture as <folder>/<name>.png, named after the window when no
// name is given; the test fails when a text is cut off or it cannot be saved.
inline void Aufnehmen(QWidget& fenster, const QString& name = {})
{
    const QString n = name.isEmpty() ? fenster.objectName() : name;
    QVERIFY2(BildschirmfotoSpeichern(fenster, n), qPrintable(n));
}
