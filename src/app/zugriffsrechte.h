#pragma once
// The rights on the home and profile folders as the windows that create users
// offer them: a row each for the user, the administrators' group and the
// administrator, a check box and Read / Write / Full; and the further groups
// with access to the home folder. A window inherits the controls, so they stay
// its members under their own names.

#include <QString>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

class Zugriffsrechte {
public:
    QCheckBox* chkUser = nullptr;
    QCheckBox* chkAdmins = nullptr;
    QCheckBox* chkAdmin = nullptr;
    QRadioButton* optRead_User = nullptr;
    QRadioButton* optWrite_User = nullptr;
    QRadioButton* optFull_User = nullptr;
    QRadioButton* optRead_Admins = nullptr;
    QRadioButton* optWrite_Admins = nullptr;
    QRadioButton* optFull_Admins = nullptr;
    QRadioButton* optRead_Admin = nullptr;
    QRadioButton* optWrite_Admin = nullptr;
    QRadioButton* optFull_Admin = nullptr;
    QListWidget* lstZugriffGruppen = nullptr;
    QPushButton* cmdListeBearbeiten = nullptr;

protected:
    // Makes the check boxes with the captions given (user, group, administrator)
    // and the nine options into the frame, each row a group of its own, and
    // lays them out in rows below the header row 0; the options carry the tool
    // tips given (none when empty). Ticked: user Write, the others Full.
    QGridLayout* rechterasterAnlegen(QGroupBox* rechte, const QString& user, const QString& admins,
                                     const QString& admin, const QStringList& tipps);
    // The frame "Zugriff auf Home": the list over the button "Liste bearbeiten",
    // which the window's own button maker makes (none: a plain button).
    QGroupBox* zugriffsrahmenAnlegen(QWidget* eltern,
                                     QPushButton* (*knopf)(QWidget*, const char*, const QString&));
};
