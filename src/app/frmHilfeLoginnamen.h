#pragma once
// Help "Individuelle Loginnamen": how login-name patterns are built, with a
// sample mask and the login it gives for a sample pupil of class 7a.

#include "app/fenster.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmHilfeLoginnamen : public Fenster {
    Q_OBJECT
public:
    frmHilfeLoginnamen();

    // The sample pupil the result line shows.
    static constexpr const char* BeispielNachname = "Müller";
    static constexpr const char* BeispielVorname = "Lena";
    static constexpr const char* BeispielKlasse = "7a";
    static constexpr const char* BeispielGeboren = "14.03.2011";

    QLineEdit* txtLogin;
    QLabel* lblErgebnis;
    QPushButton* cmdZurueck;
};
