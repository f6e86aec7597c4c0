#include "app/dateilisten.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QWidget>

namespace {

constexpr int PfadRolle = Qt::UserRole + 1;

} // namespace

QString Dateilisten::verbinden(const QString& ordner, const QString& name)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner + name : ordner + QLatin1Char('/') + name;
}

Dateilisten::Dateilisten(QWidget* fenster) : QObject(fenster)
{
    Drive1 = new QComboBox(fenster);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isReadable())
            Drive1->addItem(v.rootPath(), v.rootPath());
    Dir1 = new QListWidget(fenster);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(fenster);
    File1->setObjectName(QStringLiteral("File1"));

    connect(Drive1, &QComboBox::activated, this,
            [this](int i) { laufwerkSetzen(Drive1->itemData(i).toString()); });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* e) { ordnerSetzen(eintragsordner(e)); });
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { emit dateiGeklickt(e->text()); });
}

QString Dateilisten::eintragsordner(const QListWidgetItem* eintrag)
{
    return eintrag->data(PfadRolle).toString();
}

void Dateilisten::ordnerlisteFuellen(QListWidget* liste, const QString& ordner)
{
    liste->clear();
    // The chain from the root down to the folder, then its subfolders.
    QStringList kette;
    for (QDir d(ordner);;) {
        kette.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    QStyle* stil = liste->style();
    int tiefe = 0;
    for (const QString& k : kette) {
        const QString text = tiefe == 0 ? k : QFileInfo(k).fileName();
        auto* e = new QListWidgetItem(QString(tiefe * 2, QLatin1Char(' ')) + text, liste);
        e->setData(PfadRolle, k);
        e->setIcon(stil->standardIcon(tiefe == 0 ? QStyle::SP_DriveHDIcon : QStyle::SP_DirOpenIcon));
        ++tiefe;
    }
    liste->setCurrentRow(liste->count() - 1);
    for (const QString& u :
         QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        auto* e = new QListWidgetItem(QString(tiefe * 2, QLatin1Char(' ')) + u, liste);
        e->setData(PfadRolle, verbinden(ordner, u));
        e->setIcon(stil->standardIcon(QStyle::SP_DirClosedIcon));
    }
}

bool Dateilisten::laufwerkSetzen(const QString& wurzel)
{
    return ordnerSetzen(wurzel);
}

bool Dateilisten::ordnerSetzen(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    m_ordner = QDir::cleanPath(info.absoluteFilePath());
    const int laufwerk = Drive1->findData(QStorageInfo(m_ordner).rootPath());
    if (laufwerk >= 0)
        Drive1->setCurrentIndex(laufwerk);
    ordnerlisteFuellen(Dir1, m_ordner);
    const QDir ordner(m_ordner);
    File1->clear();
    File1->addItems(ordner.entryList(QDir::Files | QDir::Hidden, QDir::Name));
    emit ordnerGewechselt(m_ordner);
    return true;
}
