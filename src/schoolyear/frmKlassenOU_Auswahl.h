#pragma once
// "Versetzen": moves one user into another class OU outside the yearly
// promotion. The tree is the shared container picker's, showing the content
// of the import's target container (configuration entry 23); the take-over
// moves the user with the promotion's steps for one pupil (account, class
// group, home folder with share and rights, profile) under the settings of
// the configuration. The move works on a record of its own, never on the
// plan the planning window holds.

#include "app/frmDirectoryAuswahl.h"
#include "core/state.h"
#include "schoolyear/versetzungseinstellungen.h"

class QLineEdit;

class frmKlassenOU_Auswahl : public frmDirectoryAuswahl {
    Q_OBJECT
public:
    frmKlassenOU_Auswahl();

    // The opener of the main window and of the user editor: fills the
    // working record from the user at `userPfad`, asks, shows the picker
    // (reading the tree once per loading) and sets its labels. `ausEditor`
    // marks the user editor ("User:" before the name in lblInfo).
    Q_INVOKABLE void oeffnen(const QString& userPfad, bool ausEditor);

    void cmdUebernehmen_Click() override;

    // The record the move works on.
    PlanEintrag eintrag;
    QLineEdit* txtUserADsPath;
};

// The settings of a class move: the configuration's entries (homes,
// profiles, shares, rights, class folders, version folders, class group) and
// the rights on the version folders from the promotion settings step's boxes.
VersetzungEinstellungen KlassenversetzungEinstellungen();

// Moves the user of `e` into the class OU given in e.OUNeu / e.KlasseNeu with
// the promotion's steps for one pupil; log lines go to the debug log. Returns
// an empty text when the account moved, else the reason it did not. `fehler`
// receives every other step that failed (what stayed behind, the home and
// profile paths the account still names among them; empty when all moved),
// `fehleranzahl` the number of failed steps.
QString KlassenversetzungAusfuehren(PlanEintrag& e, const VersetzungEinstellungen& s,
                                    QStringList* fehler = nullptr, int* fehleranzahl = nullptr);
