#pragma once
// Every disk-quota entry of one volume of the computer the program runs on:
// logon name, space used, limit, warning level, used share of the limit and
// a state with its mark. The list sorts by any column (numbers by value),
// reads again on a drive change or on request, and opens one entry in the
// one-user quota window.

#include "app/fenster.h"
#include "platform/fileserver/dateiserver.h"

#include <QString>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmQuotaEntries : public Fenster {
    Q_OBJECT
public:
    frmQuotaEntries();

    // Column indexes of lv1.
    enum Spalte { Ort = 0, Loginname, Verbraucht, Limit, Warnung, Prozent, Zustand };

    // Reads every entry of the volume ("c:\") into the list.
    void QuotaEintraegeEinlesen(const QString& wurzel);
    // Empties the list and sets up its seven columns.
    void QuotaListeSpalten();
    // Chooses the drive of that letter ("D:") in Drive1, which reads it when it
    // differs; an error (68) when the computer has no such drive.
    DateiErgebnis laufwerkWaehlen(const QString& laufwerk);
    // The volume root of Drive1's drive ("c:\").
    QString volumeWurzel() const;
    // True while a read runs.
    bool liest() const { return m_liest; }

    void Drive1_Change();
    void cmdRefresh_Click();
    void lv1_ColumnClick(int spalte);
    void cmdBearbeiten_Click();
    void cmdBack_Click();

    QComboBox* Drive1;
    QTreeWidget* lv1;
    QPushButton* cmdBearbeiten;
    QPushButton* cmdRefresh;
    QPushButton* cmdBack;

signals:
    // After each row a read adds (the number of rows so far).
    void eintragGelesen(int anzahl);

protected:
    void beimEntladen() override;

private:
    bool m_liest = false;
    int m_lauf = 0; // number of the newest read; an older read stops when it sees a newer one
    bool m_absteigend = false;
};
