#pragma once
// "Passwortlisten erstellen": generates a list of random passwords of one
// kind and length and saves it as a text file, one password per line. It
// sets no account password and writes nothing to the password log.

#include "app/fenster.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmPasswortGenerator : public Fenster {
    Q_OBJECT
public:
    frmPasswortGenerator();

    // "Komplex", "Alpha", "Zahlen" or "Buchstaben" after the selected option.
    QString Modus() const;

    void cmdStart_Click();
    void cmdSpeichern_Click();
    void cmdZurueck_Click();

    QLabel* Label2;
    QLabel* Label6;
    QGroupBox* frame_Anz;
    QLineEdit* txtAnzahl;
    QLabel* Label1;
    QGroupBox* frmLaenge; // objectName "frmLänge"
    QLineEdit* txtLaenge;
    QLabel* Label5;
    QGroupBox* frmOptionen;
    QRadioButton* optKomplex;
    QRadioButton* optAlpha;
    QRadioButton* optZahlen;
    QRadioButton* optBuchstaben;
    QLabel* Label4;
    QLineEdit* txtSonderzeichen;
    QLabel* Label7;
    QLineEdit* txtVermeiden;
    QLabel* Label3;
    QListWidget* lstAusgabe;
    QPushButton* cmdStart;
    QPushButton* cmdSpeichern;
    QPushButton* cmdZurueck; // objectName "cmdZurück"

protected:
    // Closing the window in any way brings the main window back.
    void beimEntladen() override;
};

// A count field read as a 16-bit whole number: empty text, text that is no
// number and numbers outside -32768..32767 give 0.
int GanzzahlFeld16(const QString& text);
