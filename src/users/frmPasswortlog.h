#pragma once
// "Passwort Protokolldatei": lists the password log of this installation, one
// row per logged password (time stamp, login, password, status), newest
// first. Scrambled passwords are shown in plain while "Verschlüsselt" is
// ticked; rows can be filtered by a part of the login and sorted by any
// column. The viewer only reads the log.

#include "app/fenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPasswortlog : public Fenster {
    Q_OBJECT
public:
    frmPasswortlog();

    // Re-reads the log with the filter, in file order.
    void cmdNeuEinlesen_Click();
    void cmdCancel_Click();
    // Sorts by the column, the direction toggled.
    void ListView1_ColumnClick(int spalte);

    bool sortiert() const { return m_sortiert; }
    int sortierSpalte() const { return m_sortSpalte; }
    Qt::SortOrder sortierRichtung() const { return m_richtung; }

    QLabel* Label2;
    QLabel* Label4;
    QLabel* lblInfo;
    QGroupBox* Frame1;
    QLineEdit* txtFilter;
    QLabel* Label3;
    QPushButton* cmdNeuEinlesen;
    QCheckBox* chkVerschluesselt;
    QTreeWidget* ListView1;
    QLabel* lblAnzahl;
    QLabel* lblPfadLogfile;
    QPushButton* cmdCancel;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Loading (newest first, stops at the fourth empty line) or re-reading
    // (filtered, file order).
    void einlesen(bool neuEinlesen);

    bool m_sortiert = false;
    int m_sortSpalte = 0;
    Qt::SortOrder m_richtung = Qt::DescendingOrder;
};
