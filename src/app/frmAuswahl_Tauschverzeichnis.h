#pragma once
// Folder picker for the base folder of the class exchange folders: drives and
// folders of the computer the program works on (through the file-server
// layer), a new-folder button, and the take-over into the calling window's
// txtOrdnerKlassenverzeichnis.

#include "app/fenster.h"

class QComboBox;
class QLineEdit;
class Ordnerliste;
class QPushButton;

class frmAuswahl_Tauschverzeichnis : public Fenster {
    Q_OBJECT
public:
    frmAuswahl_Tauschverzeichnis();

    // The folder list's current folder, e.g. "D:\Tausch".
    QString ordner() const;
    // Moves the folder list to the folder and copies it into the text box;
    // false (and nothing changes) when the folder cannot be read.
    bool ordnerSetzen(const QString& pfad);

    QComboBox* Drive1;
    Ordnerliste* Dir1;
    QLineEdit* txtKlassentauschverzeichnis;
    QPushButton* cmdAnlegen;
    QPushButton* cndNeu;
    QPushButton* cmdZurueck;

    void cndNeu_Click();
    void cmdAnlegen_Click();

private:
    void anzeigen();
};
