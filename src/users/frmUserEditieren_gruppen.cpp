// Page 7 "&Gruppen" of the user editor: all domain groups and the user's.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

using namespace editor;

// The page comes back without a parent, so it belongs to the caller until it is placed in a
// window. Both lists start empty, which the caption "0 Gruppen in Auswahl" matches; the members
// point to these widgets only after this method has run.
QWidget* frmUserEditieren::seiteGruppen()
{
    auto* seite = Benannt(new QWidget, "SeiteGruppen");
    lstGruppen = Benannt(new QListWidget(seite), "lstGruppen");
    lstExportGruppen = Benannt(new QListWidget(seite), "lstExportGruppen");
    lstGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstExportGruppen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblAnzahlGruppen = Beschriftung(seite, "lblAnzahlGruppen", QStringLiteral("0 Gruppen in Auswahl"));
    auto* g = new QGridLayout;
    g->addWidget(Beschriftung(seite, "lblGefunden", QStringLiteral("Gefundene Gruppen:")), 0, 0);
    g->addWidget(Beschriftung(seite, "lblAuswahl", QStringLiteral("User in diese Gruppen übernehmen:")), 0, 2);
    g->addWidget(lstGruppen, 1, 0);
    // Column 1 holds no widget. Its minimum width alone keeps the two lists apart.
    g->setColumnMinimumWidth(1, 50);
    g->addWidget(lstExportGruppen, 1, 2);
    g->addWidget(lblAnzahlGruppen, 2, 2);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g, 1);
    return seite;
}

// Written with the group page's own issue.
void frmUserEditieren::Save_Gruppen() {}
