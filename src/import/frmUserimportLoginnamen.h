#pragma once
// The login-name step "Einstellungen Loginnamen": the scheme by which login
// names are built (eleven fixed forms or an individual pattern) and four
// clean-up rules. Opened by the field assignment of the user import, it hands
// the rules to the import window and opens the class step or starts the run;
// opened by the single-user window, it builds that person's login at once and
// puts it into the single-user window's fields and paths.
//
// The single-user window marks the window before showing it by setting the
// property "Oeffner" to its name; the window records that opener when it is
// shown, so the shared caller name alone never decides the path.

#include "app/fenster.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmUserimportLoginnamen : public Fenster {
    Q_OBJECT
public:
    frmUserimportLoginnamen();

    void cmdWeiter_Click();
    void cmdZurueck_Click();
    void cmdHilfe_Click();

    // The scheme of the chosen option (1 to 12), 0 when none is chosen.
    int GewaehltesSchema() const;
    // The window that showed this one ("frmUser" for the single-user path).
    QString Oeffner() const { return m_oeffner; }

    QLabel* lblHeader;
    QGroupBox* frmLoginnamen;
    std::array<QRadioButton*, 13> opt{}; // opt[1] .. opt[12]
    QLineEdit* txtIndividuell;
    QLabel* Label2;
    QGroupBox* Frame6;
    QCheckBox* chk20Zeichen;
    QCheckBox* chkUmlaute;
    QCheckBox* chkLeerzeichen;
    QCheckBox* chkSonderzeichen;
    QPushButton* cmdWeiter;
    QPushButton* cmdZurueck;
    QPushButton* cmdHilfe;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void laden();
    void beispielZeigen();
    void einzeluserFuellen();

    QString m_oeffner;
};
