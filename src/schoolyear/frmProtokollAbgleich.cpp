/*
 * Adapts the promotion's result window to the comparison run. The constructor swaps the inherited
 * cancel and close handlers for its own and switches off header clicks, while saving stays as
 * inherited. Both handlers signal the stop through Modul.AbbruchGewuenscht and end the folder
 * moves through the file server object.
 */
#include "schoolyear/frmProtokollAbgleich.h"

#include "core/meldung.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

frmProtokollAbgleich::frmProtokollAbgleich()
{
    setObjectName(QStringLiteral("frmProtokollAbgleich"));
    // The base constructor has already connected these signals to this object; left in place, its
    // handlers would run on each click as well.
    disconnect(cmdAbbruch, &QPushButton::clicked, this, nullptr);
    disconnect(cmdSchliessen, &QPushButton::clicked, this, nullptr);
    disconnect(ListView1->header(), &QHeaderView::sectionClicked, this, nullptr);
    ListView1->header()->setSectionsClickable(false);
    connect(cmdAbbruch, &QPushButton::clicked, this, &frmProtokollAbgleich::cmdAbbruch_Click);
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmProtokollAbgleich::cmdSchliessen_Click);
}

void frmProtokollAbgleich::cmdAbbruch_Click()
{
    if (Meldung(QStringLiteral("Wollen Sie die Kopieraktion des Abgleichs abbrechen?"), 36,
                QStringLiteral("Aktion abbrechen")) != MB::AntwortYes)
        return;
    Modul.AbbruchGewuenscht = true;
    DateiserverAktiv().laufendeVerschiebungenBeenden();
    Meldung(QStringLiteral("Abbruch erfolgt!"), 0, QString());
}

void frmProtokollAbgleich::cmdSchliessen_Click()
{
    DateiserverAktiv().laufendeVerschiebungenBeenden();
    Modul.AbbruchGewuenscht = true;
    FensterRegister::entladen(this);
}

// Replaces the base version without calling it, so VersetzungHauptfensterZeigen does not run when
// this window unloads.
void frmProtokollAbgleich::beimEntladen()
{
    // Only the moves this program started; other copies on the computer run on.
    DateiserverAktiv().laufendeVerschiebungenBeenden();
}

frmProtokollAbgleich& AbgleichErgebnisfenster()
{
    frmProtokollAbgleich& p = Form<frmProtokollAbgleich>();
    if (p.ListView1->columnCount() == 0)
        p.listeVorbereiten(VersetzungsProtokollSpalten());
    return p;
}
