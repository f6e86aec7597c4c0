#pragma once
// The field assignment dialog "Auswahl der Feldnamen": the administrator
// assigns the columns of an import file (lstS) to the target fields of
// Modul.Feldzuordnungen (lvF) and the opener's preview grid follows. The user
// import (frmAuswahlFeldnamenUser) and the group import (frmAuswahlFeldnamen)
// use this one class; their differences are the options of Feldnamenart.

#include "app/fenster.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPointer>

class Feldzuordnungsoeffner;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class Vorschauraster;

enum class Feldnamenart {
    // Double click on a target row assigns; the grid column is highlighted
    // while the mouse is pressed on lstS; "Loginname" is exempt from the
    // mandatory check; the finish checks the names and hands on to the class
    // or login-name step. Opening sets the mouse pointer back.
    Benutzerimport,
    // No double click, no highlight, no exemption; the finish tells the opener
    // when "Mitglieder" (entry 5) is assigned.
    Gruppenimport,
};

class Feldnamenauswahl : public Fenster {
    Q_OBJECT
public:
    // Image numbers of ImageList1.
    static constexpr int BildNichtZugewiesen = 6;
    static constexpr int BildZugewiesen = 7;
    // Text of an lstS entry whose column has been assigned.
    static QString ZugewiesenText(int spalte);

    // Opening by the import window: shown modeless with the focus on
    // cmdZuweisen, then both lists filled from Feldnamen, Feldanzahl and
    // Feldzuordnungen. The opener must be a Feldzuordnungsoeffner.
    void Oeffnen(QWidget* oeffner);
    // Clears and fills the column list and the target list.
    void ListenFuellen();

    void Zuweisen();
    void Zuruecksetzen();
    void Fertig();
    void Zurueck();

    QFrame* picHeader;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lstS;
    QLabel* Label4;
    QTreeWidget* lvF;
    QHash<int, QIcon> ImageList1;
    QLabel* Label5;
    QPushButton* cmdZuweisen;
    QPushButton* cmdReset;
    QPushButton* cmdZurueck; // objectName "cmdZurück"
    QPushButton* cmdFertig;

protected:
    explicit Feldnamenauswahl(Feldnamenart art);
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Feldzuordnungsoeffner* oeffner() const;
    // The opener's import table into Modul (see Feldzuordnungsoeffner).
    void tabelleHolen();
    Vorschauraster* raster() const;
    void spaltenlisteFuellen();
    void zeileSetzen(int zeile, int spalte);
    void druecken(const QPoint& stelle);
    void loslassen();

    const Feldnamenart m_art;
    QPointer<QWidget> m_oeffner;
    // Grid column under the pressed entry of lstS and its colour before.
    int m_gedrueckteSpalte = 0;
    QColor m_farbeVorher;
};
