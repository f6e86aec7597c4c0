#pragma once
// "Auswahl User" for deleting inactive users: the search lists every user
// whose last logon (or, never logged on, whose creation) lies more than
// txtTage days back, as rows of ListView1 and as nodes of tree1 beside the
// domain's containers. Ticked rows and nodes go into the deletion list, which
// the deletion run goes through entry by entry; the run skips protected
// entries and never stops early. The tree is cached in its own file
// (Sammel_AD_objects_inaktiv.dat), so the user choosers keep their whole tree.

#include "app/userauswahlfenster.h"

#include <QDate>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class frmUserInaktivLoeschen : public UserAuswahlFenster {
    Q_OBJECT
public:
    frmUserInaktivLoeschen();

    QLineEdit* txtTage;
    QGroupBox* Frame6;
    QCheckBox* chkExchange;
    QCheckBox* chkProfiles;
    QCheckBox* chkHomes;
    QTreeWidget* ListView1;
    QLabel* lblInaktiv;
    QListWidget* lstLoeschen;
    QPushButton* cmdFertig;
    QPushButton* cmdCancel;

    // Columns of ListView1.
    enum Spalte { Loginname, OU, TageInaktiv, LetztesLogin, AngelegtAm };

    // Today as the day count sees it (tests move it).
    QDate heute = QDate::currentDate();

    // The search; false when the day count is refused (nothing read).
    bool AD_Einlesen(const QString& Dom = {});
    // What every activation of the window does (the question or the cache,
    // then the saved deletion list).
    void Form_Activate();
    void cmdEinlesen_Click();
    void cmdGruppeOK_Click();
    void cmdFertig_Click();
    void cmdCancel_Click();
    // An empty list says so instead of asking.
    void cmdLoeschenGefunden_Click() override;
    // Sizes the columns to header and contents.
    void LVColumnWidth(QTreeWidget* oListView, bool AccountForHeaders);

    int InaktivAnzahl = 0;

protected:
    void changeEvent(QEvent* e) override;

private:
    bool m_aktivierung = false;
    bool m_ueberModal = false;
};
