#pragma once
// The click rules of the home and profile boxes and of the share's user limit,
// written once for every window that carries these controls under the same
// names (the import settings window and the import wizard's path step). The
// rules run on the user's clicks only; setting a value from code runs none.

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The controls of a path page, found by their names; a control the window
// does not carry stays nullptr and is passed over by the rules.
struct Pfadseite {
    QCheckBox* chkCreateHome = nullptr;
    QLabel* lblHome = nullptr;
    QLineEdit* txtHome = nullptr;
    QComboBox* cmbHomeDrive = nullptr;
    QCheckBox* chkCreateProfile = nullptr;
    QLabel* lblProfil = nullptr;
    QLabel* lblProfilpfad = nullptr;
    QLineEdit* txtProfil = nullptr;
    QCheckBox* chkGemeinsamesProfil = nullptr;
    QCheckBox* chkV2 = nullptr;
    QCheckBox* chkV4 = nullptr;
    QCheckBox* chkV5 = nullptr;
    QRadioButton* optNoUserLimit = nullptr;
    QRadioButton* optUserLimit = nullptr;
    QComboBox* cmbUseranzahl = nullptr;

    static Pfadseite finden(QWidget* fenster);
};

// A common profile's path: every "%username%", "%Username%", "\%OU%",
// "\%Klasse%" and "\%Ou%" (in this order, case counts) removed, then a final "\".
QString GemeinsamenProfilpfadBereinigen(QString pfad);

// The rules, each reading the clicked control's value after the click.
// pfadHomes and pfadProfile are the standard base paths of the settings.
void CreateHomeGeklickt(const Pfadseite& s, const QString& pfadHomes);
void CreateProfileGeklickt(const Pfadseite& s, const QString& pfadProfile);
void GemeinsamesProfilGeklickt(const Pfadseite& s, const QString& pfadProfile);
void NoUserLimitGeklickt(const Pfadseite& s);
void UserLimitGeklickt(const Pfadseite& s);

// Connects the clicks of the window's boxes and options to the rules above,
// taking the base paths from the program's settings at the time of the click.
void PfadregelnVerbinden(QWidget* fenster);
