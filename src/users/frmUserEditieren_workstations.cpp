// Page 10 "&Workstations" of the user editor: permitted workstations.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace editor;

// Builds the page in its unrestricted state: the box for all workstations is ticked. The two
// choices are tick boxes without a button group, so nothing here makes one clear the other.
QWidget* frmUserEditieren::seiteWorkstations()
{
    auto* seite = Benannt(new QWidget, "SeiteWorkstations");
    chkAlleWorkstations =
        Haken(seite, "chkAlleWorkstations", QStringLiteral(" Alle Workstations dürfen benutzt werden"), true);
    chkNurDieseWorkstations = Haken(seite, "chkNurDieseWorkstations",
                                    QStringLiteral(" Nur folgende Workstations dürfen benutzt werden"));
    lstWorkstations = Benannt(new QListWidget(seite), "lstWorkstations");
    txtWorkstation = Textfeld(seite, "txtWorkstation");
    // The object name is spelled with "ü", the member with "ue". A lookup by object name needs the
    // first spelling.
    cmdHinzufuegen = knopf(seite, "cmdHinzufügen", QStringLiteral("Hinzufügen"));
    cmdEntfernen = knopf(seite, "cmdEntfernen", QStringLiteral("Entfernen"));
    cmdMehrfachauswahl = knopf(seite, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl"));
    lblWS = Beschriftung(seite, "lblWS", QStringLiteral("Workstation:"));
    // All controls for the restricted list start disabled, matching the ticked box for all
    // workstations. The list type is spelled out because the pointers have different classes and a
    // bare brace list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{lstWorkstations, txtWorkstation, cmdHinzufuegen, cmdEntfernen,
                                                      cmdMehrfachauswahl, lblWS})
        w->setEnabled(false);
    auto* g = new QGridLayout;
    g->addWidget(lblWS, 0, 0);
    g->addWidget(txtWorkstation, 0, 1);
    g->addWidget(cmdHinzufuegen, 0, 2);
    // Spans three rows and two columns, beside the buttons in column 2.
    g->addWidget(lstWorkstations, 1, 0, 3, 2);
    g->addWidget(cmdEntfernen, 1, 2);
    g->addWidget(cmdMehrfachauswahl, 2, 2);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(chkAlleWorkstations);
    s->addWidget(chkNurDieseWorkstations);
    s->addLayout(g, 1);
    return seite;
}

// Written with the workstation page's own issue.
void frmUserEditieren::Save_Workstations() {}
