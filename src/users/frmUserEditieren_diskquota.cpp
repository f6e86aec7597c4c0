// Page 8 "Disk&quota" of the user editor: quota switch, limits and drive.

#include "platform/fileserver/dateiserver.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

// Builds the page and sets the members the quota handlers and the save work with. The page has no
// parent yet; addTab in aufbauen takes it over.
QWidget* frmUserEditieren::seiteDiskquota()
{
    auto* seite = Benannt(new QWidget, "SeiteDiskquota");
    chkDiskquota = Haken(seite, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"));
    txtKontingent = Textfeld(seite, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(seite, "txtWarnschwelle", QStringLiteral("15"));
    // Both limits start locked, in line with a quota that has not been switched on.
    txtKontingent->setEnabled(false);
    txtWarnschwelle->setEnabled(false);
    // The drives of the computer the program runs on; the system drive first shown.
    Drive1 = Benannt(new QComboBox(seite), "Drive1");
    Dateiserver& fs = DateiserverAktiv();
    for (const Laufwerk& l : fs.laufwerke(fs.lokalerRechner())) {
        // Reduces a drive name to its letter and colon, so "c:\" becomes "C:". findText compares
        // case-sensitively, so without the upper case "c:" and "C:" would both be listed.
        const QString name = l.name.left(2).toUpper();
        if (Drive1->findText(name) < 0)
            Drive1->addItem(name);
    }
    const int c = Drive1->findText(QStringLiteral("C:"));
    // With A:, C: and D: index 1 is chosen; without C: the first entry. On an empty list index 0
    // does not exist and nothing is selected.
    Drive1->setCurrentIndex(c >= 0 ? c : 0);
    auto* g = new QGridLayout;
    g->addWidget(chkDiskquota, 0, 0, 1, 3);
    g->addWidget(Beschriftung(seite, "lblKontingent", QStringLiteral("Standard-Kontingent:")), 1, 0);
    g->addWidget(txtKontingent, 1, 1);
    g->addWidget(Beschriftung(seite, "lblKontingentMB", QStringLiteral("MB")), 1, 2);
    g->addWidget(Beschriftung(seite, "lblWarnschwelle", QStringLiteral("Standard-Warnschwelle:")), 2, 0);
    g->addWidget(txtWarnschwelle, 2, 1);
    g->addWidget(Beschriftung(seite, "lblWarnschwelleMB", QStringLiteral("MB")), 2, 2);
    g->addWidget(Beschriftung(seite, "lblDrive", QStringLiteral("Speicher beschränken auf Laufwerk:")), 3, 0);
    g->addWidget(Drive1, 3, 1);
    // Column 3 holds no widget and takes the spare width, so the fields stay next to their
    // captions.
    g->setColumnStretch(3, 1);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g);
    s->addStretch();
    return seite;
}

// Written with the quota page's own issue.
void frmUserEditieren::Save_Diskquota() {}
