#pragma once
// "Auswahl Logfile": picks one file in a log folder below the program folder
// and opens it in the desktop's text editor without waiting. Loading points
// it at Logs/Fehler (created when missing); the main window's comparison-log
// entry moves it to Logs/Abgleich afterwards. The drive list feeds the folder
// list, the folder list the file list. " Zurück" only hides the window, so the
// next opening shows it as it was left; closing it from its frame unloads it.

#include "app/fenster.h"

#include <QHash>
#include <QListWidget>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;

// Folder list: the chain from the drive's root down to the current folder,
// then its subfolders; activating an entry moves there. The current folder is
// the list's value, so callers set it by name like any other control.
class Logordnerliste : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString pfad READ pfad WRITE setPfad NOTIFY pfadGeaendert USER true)
public:
    explicit Logordnerliste(QWidget* eltern = nullptr);
    QString pfad() const { return m_pfad; }
    // Moves to the folder; a folder that is not there or cannot be read
    // leaves the list where it was (false).
    bool setPfad(const QString& pfad);

signals:
    void pfadGeaendert(const QString& pfad);

private:
    QString m_pfad;
};

class frmAuswahl_Fehlerlog : public Fenster {
    Q_OBJECT
public:
    frmAuswahl_Fehlerlog();

    QComboBox* Drive1;
    Logordnerliste* Dir1;
    QListWidget* File1;
    QLineEdit* txtLogfile;
    QPushButton* cmdTesten;
    QPushButton* cmdCancel;
    // The heading: the import's for its error logs, the window's own title
    // for any other folder (the comparison logs).
    QLabel* Label4;
    QLabel* lblText;

    // Opens the chosen file: the folder list's folder joined with the name
    // as typed; without a name the user is asked to choose one first. Where
    // the desktop has no program for it, the file's path is shown.
    void cmdTesten_Click();
    // Hides the window; it stays loaded.
    void cmdCancel_Click();

private:
    void Drive1_Change();
    void File1_Click(QListWidgetItem* eintrag);
    void File1_DblClick(QListWidgetItem* eintrag);
    void dateienZeigen(const QString& ordner);
    // Last folder shown per drive, so returning to a drive finds it there.
    QHash<QString, QString> m_ordnerJeLaufwerk;
};
