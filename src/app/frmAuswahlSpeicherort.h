#pragma once
// Save-location picker for export files: a mounted volume, a folder on this
// computer and the file name. Confirming writes the full path to Exportdatei.
// Drive and file name come back from the window-state file; the folder list
// starts in the program's Export folder at every opening.

#include "app/fenster.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Path of the export file, set only by a confirmation in the picker; it keeps
// its previous value (empty before the first one) after a cancel.
extern QString Exportdatei;

class frmAuswahlSpeicherort : public Fenster {
    Q_OBJECT
public:
    frmAuswahlSpeicherort();

    // Shows the picker modal and waits; true when the user confirmed, so a
    // caller can tell a confirmation from a cancel.
    static bool auswaehlen(QWidget* besitzer = nullptr);

    // The folder list's folder.
    QString ordner() const { return m_ordner; }
    // Moves the folder list (and the file list) to the folder; false and no
    // change when it is not a readable folder.
    bool ordnerSetzen(const QString& pfad);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLineEdit* txtExportdatei;
    QPushButton* cmdSpeichern;
    QPushButton* cmdZurueck;
    QPushButton* cndNeu;

    void cndNeu_Click();
    void cmdSpeichern_Click();

protected:
    void beimEntladen() override;

private:
    void datei_Click(QListWidgetItem* eintrag);
    QString m_ordner;
};
