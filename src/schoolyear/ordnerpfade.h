#pragma once
// The home and profile folder controls that the comparison's path step and
// the promotion's settings step both carry: the home folder with its drive,
// share and user limit, the profile folder or one common profile with its
// version folders, and the rights on both. A window inherits the controls,
// so they stay its members under their own names. Written here once: the
// rules of the profile boxes, where the windows differ only in texts and
// version boxes, the reading of the configuration entries both take their
// values from, the frames of the home share and its user limit and the
// profile frame's grid.

#include "app/zugriffsrechte.h"

#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class Ordnerpfade : public Zugriffsrechte {
public:
    QCheckBox* chkCreateHome;
    QComboBox* cmbHomeDrive;
    QLineEdit* txtHome;
    QRadioButton* optHiddenShare;
    QRadioButton* optNormalShare;
    QRadioButton* optNoShare;
    QRadioButton* optNoUserLimit;
    QRadioButton* optUserLimit;
    QComboBox* cmbUseranzahl;
    QCheckBox* chkCreateProfile;
    QLabel* lblProfilpfad;
    QLineEdit* txtProfil;
    QCheckBox* chkGemeinsamesProfil;
    QCheckBox* chkV2;
    QCheckBox* chkV4;
    QCheckBox* chkV5;
    QCheckBox* chkV6;
    QCheckBox* chkXP;

protected:
    // Ticks or clears the boxes in the order given.
    static void hakenSetzen(std::initializer_list<QCheckBox*> kaesten, bool wert);

    // Makes the frames "Freigabe Homedirectory" (the hidden share chosen,
    // its text `versteckt`) and "Benutzerbegrenzung" ("Maximum erlaubt"
    // chosen, the number list, editable or not, disabled) into `eltern`
    // and gives them side by side.
    QHBoxLayout* freigabezeileAnlegen(QWidget* eltern, const QString& versteckt, bool anzahlEditierbar);

    // Lays out the profile frame: box, label and path each a row, the common
    // box, the label `versionen`, then XP, V2, V4 and V5, V6 in two rows.
    void profilrasterAnlegen(QGroupBox* profil, QLabel* versionen);

    // The access groups from entry 48 when the list is empty; with an empty
    // home path the home box, drive, path, share, user limit and the rights
    // from entries 24 to 32 and 36 to 47; with an empty profile path the
    // profile box, path and common box from entries 33 to 35. An entry that
    // does not convert leaves its control as it is.
    void ausKonfiguration();

    // The profile version boxes (XP, V2, V4, V5, V6) as the import made its
    // users: its window's boxes, else its configuration entries 100 to 104.
    // Called before the window's own state is restored, so that state wins.
    void versionenAusImport();

    // The profile path a rule starts from: the field's, or the standard base
    // path when the field is empty or only "\".
    QString profilpfadVorgabe() const;

    // The rule of the profile box. Unticked with a path: the field cleared
    // and disabled, every version box and the common box cleared. Else the path (a common one
    // without its final "\", another with it) and the boxes `versionenAn`
    // ticked. With neither box ticked the path goes and the box reads `ohne`;
    // else it reads `anlegen`.
    void profilAnlegenGeklickt(const QString& anlegen, const QString& ohne,
                               std::initializer_list<QCheckBox*> versionenAn);

    // How the common box's rule ends with the path `pfad`: a final "\"
    // added unless it ends in "%Username%" or "%username%", "\" alone
    // cleared, the field set and enabled, the label "Profilpfad: ". With
    // neither box ticked the path goes, the boxes `versionenAus` are cleared
    // and the box reads `ohne`.
    void profilpfadEintragen(QString pfad, const QString& ohne,
                             std::initializer_list<QCheckBox*> versionenAus);
};
