#pragma once
// The outlook-style bar of the main window: eight groups of items with
// pictures, one group open at a time. A click on an enabled item reports its
// group and item number; what the numbers do is the main window's affair.

#include <QList>
#include <QString>
#include <QToolBox>
#include <functional>

class QToolButton;

struct OutbarGruppe {
    QString schluessel;   // "grpUser"
    QString beschriftung; // "User"
    QString tooltipTitel; // may be empty
    QString tooltip;      // may be empty
    int stil = 0;         // 0: large picture above the caption; 1: small picture beside it
    QString bild;         // picture key (MenueBild)
};

struct OutbarEintrag {
    int gruppe = 0; // from 1
    int nummer = 0; // from 1 within its group
    QString beschriftung;
    QString bild;    // picture key (MenueBild)
    QString tooltip; // may be empty
};

// The eight groups in bar order and the items, group by group.
const QList<OutbarGruppe>& OutbarGruppen();
const QList<OutbarEintrag>& OutbarEintraege();

class OutBar : public QToolBox {
    Q_OBJECT
public:
    explicit OutBar(QWidget* eltern = nullptr);

    // The button of an item ("OutBar1_<group>_<item>"), or nullptr.
    QToolButton* Eintrag(int gruppe, int nummer) const;
    // Enables each item by the answer for its numbers.
    void freigeben(const std::function<bool(int gruppe, int nummer)>& verfuegbar);

signals:
    void ItemClick(int Group, int Item);
};
