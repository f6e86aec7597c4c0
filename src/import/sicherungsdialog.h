#pragma once
// The frame of the two dialogs "Importeinstellungen sichern": a blue header,
// the question, the buttons "Unter EIGENEM NAMEN speichern", "Als DEFAULT
// (Standard) speichern" and the way back; and the steps both saves share.

#include "app/fenster.h"

class QFrame;
class QLabel;
class QPushButton;

class Sicherungsdialog : public Fenster {
    Q_OBJECT
public:
    virtual void cmdSpeichern_Click() = 0;
    virtual void cmdDefault_Click() = 0;
    void cmdZurueck_Click();

    QLabel* Label1 = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdZurueck = nullptr;

protected:
    // The header frame with its bold title; further lines go into its layout.
    QFrame* kopfAnlegen(const char* name, const char* titelName, const QString& titel, QLabel** titelLabel);
    // The question, the three buttons and the layout below the header.
    void aufbauen(QFrame* kopf, const QString& frage, const QString& zurueck);
    // The file to save into, chosen below Config; empty when the dialog was
    // cancelled or an existing file is not to be overwritten.
    static QString dateiWaehlen();
    // The success message, or the error message with the title given.
    static void ergebnisMelden(bool ok, const QString& erfolg, const QString& fehlerTitel);
    // Unloads the registered window; a window made outside the register closes.
    void entladen();
};
