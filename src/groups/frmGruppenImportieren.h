#pragma once
// "Gruppen importieren": the administrator picks the text file of groups in a
// folder view and a file list, starting in the program's Import folder, and
// goes on to the import window.

#include "app/fenster.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeView;

class frmGruppenImportieren : public Fenster {
    Q_OBJECT
public:
    frmGruppenImportieren();

    // The folder the file list shows.
    QString ordner() const { return m_ordner; }
    // Moves folder view and file list to the folder.
    void ordnerSetzen(const QString& pfad);

    void File1_Click(QListWidgetItem* eintrag);
    void cmdAnlegen_Click();
    void cmdBack_Click();

    QLabel* Label1;
    QLabel* lblPflicht;
    QLabel* lblTypen;
    QTreeView* Dir1;
    QListWidget* File1;
    QLineEdit* txtImportdatei;
    QPushButton* cmdBack;
    QPushButton* cmdAnlegen;

private:
    QFileSystemModel* m_ordnerModell;
    QString m_ordner;
};
