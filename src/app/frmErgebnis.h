#pragma once
// Result list "Ergebnis" of the computer-account generation: one row per
// computer with its status and message; the column widths follow the header
// texts at load and stay so.

#include "app/fenster.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmErgebnis : public Fenster {
    Q_OBJECT
public:
    frmErgebnis();

    // A row: "o.k." with "Computerobjekt erfolgreich angelegt" and the success
    // picture when fehlernummer is 0, else "Fehler: " + number, the error
    // text and the failure picture.
    QTreeWidgetItem* zeileHinzufuegen(const QString& computername, qint32 fehlernummer, const QString& fehlertext);

    // Picture 1 (failure) and 2 (success) of the list.
    static QIcon bild(int index);

    QTreeWidget* ListView1;
    QPushButton* cmdZurueck;
};
