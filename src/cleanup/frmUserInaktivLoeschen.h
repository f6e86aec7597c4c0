#pragma once
// "Auswahl User" for deleting inactive users: the search lists every user
// whose last logon (or, never logged on, whose creation) lies more than
// txtTage days back, as rows of ListView1 and as nodes of tree1 beside the
// domain's containers. Ticked rows and nodes go into the deletion list, which
// the deletion run goes through entry by entry; the run skips protected
// entries and never stops early. The tree is cached in its own file
// (Sammel_AD_objects_inaktiv.dat), so the user choosers keep their whole tree.

#include "app/fenster.h"

#include <QDate>

class Auswahlbaum;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmUserInaktivLoeschen : public Fenster {
    Q_OBJECT
public:
    frmUserInaktivLoeschen();

    QLabel* sevXPForm1;
    QLineEdit* txtTage;
    QGroupBox* Frame6;
    QCheckBox* chkExchange;
    QCheckBox* chkProfiles;
    QCheckBox* chkHomes;
    QCheckBox* chkAutoEinlesen;
    QTabWidget* sevTabStrip1;
    Auswahlbaum* tree1;
    QTreeWidget* ListView1;
    QLabel* lblInaktiv;
    QListWidget* lstLoeschen;
    QLabel* lblAnzahlUser;
    QPushButton* cmdEinlesen;
    QPushButton* cmdGruppeOK;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdLoeschenGefunden;
    QPushButton* cmdFertig;
    QPushButton* cmdCancel;
    QProgressBar* ProgressBar1;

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
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    void cmdLoeschenGefunden_Click();
    void cmdFertig_Click();
    void cmdCancel_Click();
    void titelSetzen(const QString& text);
    // Sizes the columns to header and contents.
    void LVColumnWidth(QTreeWidget* oListView, bool AccountForHeaders);

    int InaktivAnzahl = 0;

protected:
    void beimEntladen() override;
    void changeEvent(QEvent* e) override;

private:
    void anzahlZeigen();
    bool m_laeuft = false;
    bool m_aktivierung = false;
    bool m_ueberModal = false;
};
