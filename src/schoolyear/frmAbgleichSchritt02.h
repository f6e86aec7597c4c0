#pragma once
// Step 2 of the comparison wizard ("Abgleich"): reads the comparison file
// named by Importdatei (delimiter, quotes, header line and encoding found out),
// shows its records in ListView1 with a summary of records, fields and faults,
// takes the columns of surname, first name, new class and birth date, and
// turns the file into the comparison file table before step 3.
//
// Created on first use; the reading of the load runs when the window is
// first shown or through Laden(), so a window that is only looked at reads
// nothing.

#include "schoolyear/abgleichschritt.h"
#include "schoolyear/abgleichsdatei.h"

#include <QIcon>
#include <QSet>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

// The data role of a list row's first cell holding the file's line number.
inline constexpr int AbgleichZeilennummerRolle = Qt::UserRole + 1;

class frmAbgleichSchritt02 : public Abgleichschritt {
    Q_OBJECT
public:
    frmAbgleichSchritt02();

    // The load: reads the file. False when the file is missing or cannot be
    // read (step 1 is shown again, the wizard stays there).
    bool Laden();
    bool Geladen() const { return m_geladen; }
    // True while a reading runs; the window's buttons wait for it.
    bool LiestGerade() const { return m_liest; }

    // Title, filter (empty: the text files), start folder: the chosen file or empty.
    QString FileOpen(const QString& titel, const QString& filter, const QString& ordner);

    // Reading (abgleich_einlesen.cpp).
    void cmdEinlesen_Click();
    // Field assignment, table and buttons (abgleich_feldzuordnung.cpp).
    void cmdWeiter_Click();
    void cmdZurueck_Click();
    void cmdSpeichern_Click();

    // The delimiter of the last reading and the number of fields of its first line.
    QString Trennzeichen;
    int Spaltenzahl = 0;

    QTabWidget* sevTabStrip1;
    QTreeView* ListView1;
    QStandardItemModel* ListView1Daten;
    QLabel* Label10;
    QGroupBox* fraTrennzeichen;
    QRadioButton* optTab;
    QRadioButton* optKomma;
    QRadioButton* optStrichpunkt;
    QRadioButton* optAnderes;
    QLineEdit* txtTrennzeichen;
    QGroupBox* fraTextbegrenzung;
    QRadioButton* optTextbegJA;
    QRadioButton* optTextbegNein;
    QCheckBox* chkUTF8;
    QCheckBox* chkFeldnamen;
    QPushButton* cmdEinlesen;
    QGroupBox* fraInhalt;
    QLabel* lblAnzahl;
    QLabel* lblFehler;
    QLabel* lblTrennzeichen;
    QLabel* lblDatenfelder;
    QLabel* lblStatus; // the window's status line (title texts of the reading)

    QGroupBox* fraFelder;
    QLineEdit* txtNachname;
    QLineEdit* txtVorname;
    QLineEdit* txtKlasse;
    QLineEdit* txtGeboren;
    QLabel* picNachname;
    QLabel* picNachnameNo;
    QLabel* picVorname;
    QLabel* picVornameNo;
    QLabel* picKlasse;
    QLabel* picKlasseNo;
    QLabel* picGeboren;
    QLabel* picGeborenNo;
    QPushButton* cmdSpeichern;

    void setVisible(bool sichtbar) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void einrichtenListe(QWidget* seite);
    void einrichtenEinstellungen(QWidget* seite);
    void einrichtenFelder();
    // `erneut`: the button's reading keeps the four field numbers as they
    // stand; the window's load takes them from the configuration.
    bool einlesen(bool erneut = false);
    void zusammenfassen(int fehler);
    void titelSetzen(int spalte, const QString& titel);
    // Row 0..3 of the assignment: shows its assigned or its unassigned picture.
    void bildSetzen(int zeile, bool zugeordnet);
    bool tasteGedrueckt(int zeile, const QString& text, int taste, Qt::KeyboardModifiers mods);
    void feldVerlassen(int zeile);
    // True for a column number the file read has (any number before a reading).
    bool spalteVorhanden(int nummer) const;
    std::array<int, 4> feldnummern() const;
    // The file lines of the list rows the user unticked.
    QSet<int> abgewaehlteZeilen() const;

    std::array<QLineEdit*, 4> m_nummernfelder{};
    QIcon m_zeilenbild;
    bool m_geladen = false;
    bool m_liest = false;
    // The settings of the last reading that went through the records: the
    // forward button reads the file again with them.
    bool m_gelesen = false;
    AbgleichLeseoptionen m_leseoptionen;
    int m_feldanzahl = 0;
};
