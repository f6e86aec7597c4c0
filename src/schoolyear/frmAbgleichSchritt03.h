#pragma once
// Step 3 of the comparison wizard: the source class container (where the
// pupils of the old school year sit in their class OUs), the target class
// container of the new school year, and how class groups and class OUs are
// made. The window does nothing itself: the planner, the preview and the run
// read its controls while it stays loaded and hidden.

#include "schoolyear/abgleichschritt.h"

#include <QString>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAbgleichSchritt03 : public Abgleichschritt {
    Q_OBJECT
public:
    frmAbgleichSchritt03();

    void chkIdentisch_Click();
    void cmdOUaussuchen_Click();
    void cmdOUAussuchenNeu_Click();
    void cmdSpeichern_Click();
    void cmdWeiter2_Click();
    void cmdBack_Click();

    QLineEdit* txtOUAlt;
    QPushButton* cmdOUaussuchen;
    QLineEdit* txtOUNeu;
    QPushButton* cmdOUAussuchenNeu;
    QGroupBox* fraIdentisch;
    QCheckBox* chkIdentisch;
    QGroupBox* fraGruppen;
    QCheckBox* chkGruppeKlasse;
    QGroupBox* fraGruppentyp;
    QRadioButton* optLokal;
    QRadioButton* optGlobal;
    QGroupBox* fraPraefix;
    QRadioButton* opt_lg;
    QRadioButton* opt_gg;
    QRadioButton* optKlasse;
    QRadioButton* optOhnePraefix;
    QGroupBox* fraOUs;
    QCheckBox* chkOrganisationseinheit;
    QGroupBox* fraAusgetreten;
    QCheckBox* chkDeaktivieren;
    QPushButton* cmdSpeichern;
    // The main buttons: "Zurück" and "  Weiter ".
    QPushButton* cmdBack;
    QPushButton* cmdWeiter2;
    // The second button bar, out of sight, holds cmdZurueck (back like
    // cmdBack) and cmdWeiter (no action).
    QFrame* picFooter2;
    QLabel* lblSchritt2;
};

// The class-group prefix that the configuration holds from the import's class
// step (entry 144, "" only with the "without prefix" flag of entry 141):
// "", "Klasse", "gg_" or "lg_"; none when it holds no such prefix.
std::optional<QString> AbgleichImportPraefix();
