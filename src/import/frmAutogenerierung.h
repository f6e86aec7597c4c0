#pragma once
// "Autogenerierung von Logins": place-bound logins named by a prefix and a
// running number, each with a password (generated or fixed) and a
// description. The run goes into a text file, a spreadsheet, or straight to
// the user import as the dated list with the import settings window filled in
// (autogenerierung_uebergabe.cpp). The rules live in autogenerierung.h.

#include "app/fenster.h"
#include "import/autogenerierung.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAutogenerierung : public Fenster {
    Q_OBJECT
public:
    frmAutogenerierung();

    QLabel* lblHeader;
    QLineEdit* txtPraefix;
    QLineEdit* txtVon;
    QLineEdit* txtBis;
    QLineEdit* txtBeschreibung;
    QLineEdit* txtContainer;
    QPushButton* cmdOUaussuchen;
    QCheckBox* chkPasswort;
    QLineEdit* txtZeichen;
    QRadioButton* optKomplex;
    QRadioButton* optAlpha;
    QRadioButton* optBuchstaben;
    QRadioButton* optZahlen;
    QRadioButton* optFest;
    QLineEdit* txtPasswort;
    QLabel* lblSonder;
    QLineEdit* txtSonderzeichen;
    QPushButton* cmdUser2Excel;
    QPushButton* cmdUser2Text;
    QPushButton* cmdUserSofort;
    QPushButton* cmdZurueck;

    void chkPasswort_Click();
    void optPasswort_Click();
    void cmdOUaussuchen_Click();
    void cmdUser2Text_Click();
    void cmdUser2Excel_Click();
    // Hand-over to the user import (autogenerierung_uebergabe.cpp).
    void cmdUserSofort_Click();

    // Reads and checks the inputs; false after the message of the first failed
    // check (the focus then stands in its field). With `uebergabe` the two
    // password-policy warnings take part, and a No ends it likewise.
    bool EingabenPruefen(bool uebergabe);
    // Generates the logins of the checked inputs: the own drawing or the shared generator.
    void LoginsGenerieren(bool eigeneZiehung);

    // The save dialog of the text export.
    QString FileSave(const QString& titel, const QString& filter, const QString& ordner, const QString& endung);

protected:
    void beimEntladen() override;

private:
    // Enabled and visible states of the password controls from the check box
    // and the chosen option, leaving their texts alone.
    void passwortZustand();
    AutoPasswortart gewaehlteArt() const;
    AutoLauf m_lauf;
};
