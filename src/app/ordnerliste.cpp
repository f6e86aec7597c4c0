/*
 * Shows one folder as a flat list that reads like a tree: its ancestors from the root down, then
 * its subfolders, each level indented by two more spaces. ordnerSetzen trims the path, stores it
 * in m_ordner and lets aktualisieren rebuild the rows; activating a row feeds its path back into
 * ordnerSetzen. Lookups go by the full path in PfadRolle, since the visible text is indented and
 * shortened.
 */
#include "app/ordnerliste.h"

#include "platform/fileserver/dateiserver.h"

#include <QStyle>

Ordnerliste::Ordnerliste(QWidget* eltern) : QListWidget(eltern)
{
    setObjectName(QStringLiteral("Dir1"));
    // The path is copied out of the item before ordnerSetzen runs, because the rebuild there
    // deletes the item.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* e) { ordnerSetzen(e->data(PfadRolle).toString()); });
}

QString Ordnerliste::markierterOrdner() const
{
    const QListWidgetItem* e = currentItem();
    const QString pfad = e ? e->data(PfadRolle).toString() : QString();
    return pfad.isEmpty() ? m_ordner : pfad;
}

// A share's root is its first two parts, so "\\FS01\D$\Homes" splits into FS01, D$ and Homes and
// keeps two. "D:" gives "D:\", "/srv" gives "/", and a relative path gives an empty string.
QString Ordnerliste::wurzel(const QString& pfad)
{
    if (pfad.startsWith(QLatin1String("\\\\"))) {
        const QStringList teile = pfad.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        return QStringLiteral("\\\\") + teile.mid(0, 2).join(QLatin1Char('\\'));
    }
    if (pfad.size() >= 2 && pfad.at(1) == QLatin1Char(':'))
        return pfad.left(2) + QLatin1Char('\\');
    return pfad.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
}

QString Ordnerliste::unterordner(const QString& ordner, const QString& name)
{
    const QChar trenner = ordner.contains(QLatin1Char('\\')) || !ordner.startsWith(QLatin1Char('/'))
                              ? QLatin1Char('\\')
                              : QLatin1Char('/');
    return ordner.endsWith(trenner) ? ordner + name : ordner + trenner + name;
}

void Ordnerliste::ordnerSetzen(const QString& pfad)
{
    QString p = pfad;
    // "D:\Homes\" becomes "D:\Homes", while the length limit keeps the backslash of "D:\".
    while (p.size() > 3 && (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) &&
           p != wurzel(p))
        p.chop(1);
    const bool anders = p != m_ordner;
    m_ordner = p;
    // The rows are rebuilt even for an unchanged folder; the signal follows only on a change, when
    // listeners already find the new rows.
    aktualisieren();
    if (anders)
        emit ordnerGewechselt(m_ordner);
}

void Ordnerliste::aktualisieren()
{
    clear();
    if (m_ordner.isEmpty())
        return;
    const QString w = wurzel(m_ordner);
    const QChar trenner = m_ordner.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    // The chain from the root down to the current folder.
    QStringList kette{w.isEmpty() ? m_ordner : w};
    if (!w.isEmpty()) {
        QString pfad = w;
        for (const QString& t : m_ordner.mid(w.size()).split(trenner, Qt::SkipEmptyParts)) {
            pfad = unterordner(pfad, t);
            kette.append(pfad);
        }
    }
    // "D:\Homes\A" gives three rows: "D:\", then "Homes" indented by 2 and "A" by 4.
    for (int i = 0; i < kette.size(); ++i) {
        const QString& pfad = kette.at(i);
        const QString anzeige = i == 0 ? pfad : pfad.section(trenner, -1);
        auto* e = new QListWidgetItem(QString(i * 2, QLatin1Char(' ')) + anzeige, this);
        e->setData(PfadRolle, pfad);
        const QStyle::StandardPixmap bild = i > 0                        ? QStyle::SP_DirOpenIcon
                                            : pfad.startsWith(QLatin1String("\\\\")) ? QStyle::SP_DriveNetIcon
                                                                                      : QStyle::SP_DriveHDIcon;
        e->setIcon(style()->standardIcon(bild));
    }
    // Done before the subfolders are added, while the last row is still the current folder.
    setCurrentRow(count() - 1);
    const int tiefe = int(kette.size());
    for (const DateiEintrag& d : DateiserverAktiv().auflisten(m_ordner)) {
        if (!d.ordner)
            continue;
        auto* e = new QListWidgetItem(QString(tiefe * 2, QLatin1Char(' ')) + d.name, this);
        e->setData(PfadRolle, unterordner(m_ordner, d.name));
        e->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
}

// Case is ignored, but a trailing backslash is not. The entry is only highlighted, not opened.
bool Ordnerliste::markieren(const QString& pfad)
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(PfadRolle).toString().compare(pfad, Qt::CaseInsensitive) == 0) {
            setCurrentRow(i);
            scrollToItem(item(i));
            return true;
        }
    return false;
}
