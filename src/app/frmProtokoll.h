#pragma once
// Result and log window "Protokoll / Logfile": long runs report into it one
// row per user, folder, group or OU, with a status line, an error count and a
// progress bar. Its buttons cancel a bulk change, save the list, make login
// letters of it and close it.
//
// Callers reach it through Form<frmProtokoll>() at each use (any use creates
// it hidden): a window closed during a run is replaced by a new hidden one at
// the next use. The closed one is destroyed only once the event loop waits
// idle at its top, so a run that still holds it never loses it under its feet.

#include "app/fenster.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

class Bildliste;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// A column of the result list: caption and width in twips (-1: the list's
// standard width).
struct ProtokollSpalte {
    QString caption;
    int breiteTwips = -1;
};

// Fits every column of the list, first to last, to its contents and caption.
void lvAutosizeControl(QTreeView* liste);

class frmProtokoll : public Fenster {
    Q_OBJECT
public:
    frmProtokoll();

    // Prepares the list for a run: small icons of ImageList1, report view,
    // unsorted, no rows and no columns, then the run's columns.
    void listeVorbereiten(const QList<ProtokollSpalte>& spalten);
    void listeVorbereiten(const QStringList& captions);
    // Adds a row: text of the first column, icon number of ImageList1 (0: none)
    // and the values of the following columns in order.
    QTreeWidgetItem* zeileHinzufuegen(const QString& text, int bild, const QStringList& unterpunkte = {});
    // Status line.
    void infoSetzen(const QString& text);
    // Error line: the number followed by " Fehler aufgetreten".
    void fehlerSetzen(int anzahl);
    void fortschrittMaximumSetzen(int maximum);
    void fortschrittSetzen(int wert);
    // Title text of the window (the current step of a run).
    void titelSetzen(const QString& text);
    // Repaints the window (nothing when it is hidden); called per row, it
    // paints at once at most twice a second.
    void neuZeichnen();
    // End of a run: closing text, columns fitted, repainted, focused.
    void abschliessen(const QString& text);

    // Column captions in order.
    QStringList spaltenTitel() const;
    // Values of the rows in the order shown; values a row lacks at its end are
    // left out.
    QList<QStringList> zeilenWerte() const;
    bool sortiert() const { return m_sortiert; }
    int sortierSpalte() const { return m_sortSpalte; }
    Qt::SortOrder sortierRichtung() const { return m_richtung; }

    QTreeWidget* ListView1;
    Bildliste* ImageList1;
    QGroupBox* Frame1;
    QLabel* lblInfo;
    QProgressBar* PB1;
    QLabel* lblFehler;
    QWidget* Picture1;
    QPushButton* cmdAbbruch;
    QPushButton* cmdSeriendruck;
    QPushButton* cmdSpeichern;
    QPushButton* cmdSchliessen;

    // A closed (unloaded) window never shows again: a run that still holds it
    // reports into a new one (Form<frmProtokoll>()).
    void setVisible(bool sichtbar) override;

protected:
    void beimEntladen() override;
    bool event(QEvent* e) override;
    void reject() override;

private:
    void cmdAbbruch_Click();
    void cmdSchliessen_Click();
    void cmdSpeichern_Click();
    void cmdSeriendruck_Click();
    void ListView1_ColumnClick(int spalte);
    void sortieren(int spalte, Qt::SortOrder richtung);
    // Whether the window may paint now (and the half second starts again);
    // when not, the paint is put off until the half second is over.
    bool zeichnenFaellig();

    bool m_sortiert = false;
    int m_sortSpalte = 0;
    Qt::SortOrder m_richtung = Qt::AscendingOrder;
    QElapsedTimer m_gezeichnet;
    bool m_loeschenGeplant = false;
    bool m_zeichnenGeplant = false; // a deferred paint is due
    static constexpr qint64 kZeichenabstandMs = 500;
    bool m_entladen = false;
    QMetaObject::Connection m_leerlauf;
};
