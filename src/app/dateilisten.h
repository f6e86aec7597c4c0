#pragma once
// The coupled drive, folder and file lists of the windows that choose a file
// or a folder on this computer: the chosen drive feeds the folder list, the
// chosen folder the file list. The controls are made as children of the
// window (named Drive1, Dir1 and File1) and placed by it.

#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

class Dateilisten : public QObject {
    Q_OBJECT
public:
    explicit Dateilisten(QWidget* fenster);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;

    // The folder list's folder ("/" separated, no trailing "/").
    QString ordner() const { return m_ordner; }
    // Moves the folder list (and the file list) to the folder, the drive list
    // to its drive; false and no change when it is not a readable folder.
    bool ordnerSetzen(const QString& pfad);
    // Moves to the drive's root.
    bool laufwerkSetzen(const QString& wurzel);
    // Folder and name joined with one "/".
    static QString verbinden(const QString& ordner, const QString& name);
    // Fills a folder list with the chain from the root down to the folder (the
    // folder itself current), then the folder's subfolders.
    static void ordnerlisteFuellen(QListWidget* liste, const QString& ordner);
    // The folder an entry of such a list stands for.
    static QString eintragsordner(const QListWidgetItem* eintrag);

signals:
    void ordnerGewechselt(const QString& ordner);
    // A file of the file list was clicked (its name without folder).
    void dateiGeklickt(const QString& name);

private:
    QString m_ordner;
};
