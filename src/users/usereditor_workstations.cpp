// Page 10 "&Workstations" of the user editor: permitted workstations.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace editor;

// Builds the page in its starting state: all workstations allowed, and the widgets for the list
// locked.
QWidget* frmUserEditieren::seiteWorkstations()
{
    auto* seite = Benannt(new QWidget, "SeiteWorkstations");
    chkAlleWorkstations =
        Haken(seite, "chkAlleWorkstations", QStringLiteral(" Alle Workstations dürfen benutzt werden"), true);
    chkNurDieseWorkstations = Haken(seite, "chkNurDieseWorkstations",
                                    QStringLiteral(" Nur folgende Workstations dürfen benutzt werden"));
    lstWorkstations = Benannt(new QListWidget(seite), "lstWorkstations");
    txtWorkstation = Textfeld(seite, "txtWorkstation");
    cmdHinzufuegen = knopf(seite, "cmdHinzufügen", QStringLiteral("Workstation der Liste hinzufügen >>"));
    cmdEntfernen = knopf(seite, "cmdEntfernen", QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
    cmdMehrfachauswahl = knopf(seite, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl Workstations"));
    lblWS = Beschriftung(seite, "lblWS", QStringLiteral("Workstation:"));
    // Several rows can be marked at once; cmdEntfernen_Click removes all marked rows in one go.
    lstWorkstations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { cmdHinzufuegen_Click(); });
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { cmdEntfernen_Click(); });
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, [this] { cmdMehrfachauswahl_Click(); });
    // Fits the ticked "all workstations" box, for which the list has no meaning.
    for (QWidget* w : std::initializer_list<QWidget*>{lstWorkstations, txtWorkstation, cmdHinzufuegen, cmdEntfernen,
                                                      cmdMehrfachauswahl, lblWS})
        w->setEnabled(false);
    auto* g = new QGridLayout;
    g->addWidget(lblWS, 0, 0);
    g->addWidget(txtWorkstation, 0, 1);
    g->addWidget(cmdHinzufuegen, 0, 2);
    // The list covers rows 1 to 3 and the first two columns, beside the two buttons in column 2.
    g->addWidget(lstWorkstations, 1, 0, 3, 2);
    g->addWidget(cmdEntfernen, 1, 2);
    g->addWidget(cmdMehrfachauswahl, 2, 2);
    auto* liste = rahmen(seite, "frameWorkstations", QStringLiteral("Anmelden nur an folgenden Workstations:"));
    // Setting the layout makes the frame the parent of these widgets, which were created as
    // children of the page. Enabling or hiding the frame therefore reaches them too.
    liste->setLayout(g);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(chkAlleWorkstations);
    s->addWidget(chkNurDieseWorkstations);
    s->addWidget(liste, 1);
    return seite;
}

// Adds the entry first and then counts equal texts. The new entry counts itself, so 1 means it is
// new and 2 means it was there before. With "PC1" in the list, adding "PC1" again gives 2, and the
// last row is taken out.
void frmUserEditieren::cmdHinzufuegen_Click()
{
    const QString text = txtWorkstation->text();
    // Blanks alone are no entry; any other text goes into the list exactly as typed.
    if (text.trimmed().isEmpty())
        return;
    lstWorkstations->addItem(text);
    int gleich = 0;
    for (int i = 0; i < lstWorkstations->count(); ++i)
        if (lstWorkstations->item(i)->text() == text)
            ++gleich;
    if (gleich == 2) {
        Meldung(QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"), MB::Information,
                QStringLiteral("Bereits vorhanden:") + text);
        // The new entry was appended, so it is the last row and the earlier one stays. takeItem
        // hands the item over to the caller, who has to delete it.
        delete lstWorkstations->takeItem(lstWorkstations->count() - 1);
    }
}

void frmUserEditieren::cmdEntfernen_Click()
{
    // Goes from the end because removing a row moves the later ones up. With rows 1 and 2 marked,
    // an upward loop would remove row 1, find the old row 2 at index 1 and pass over it.
    for (int i = lstWorkstations->count() - 1; i >= 0; --i)
        if (lstWorkstations->item(i)->isSelected())
            delete lstWorkstations->takeItem(i);
}

bool frmUserEditieren::ComputerAuswahlVorhanden()
{
    return FensterartBekannt(QStringLiteral("frmComputerAuswahl"));
}

void frmUserEditieren::cmdMehrfachauswahl_Click()
{
    // The chooser appends the chosen names to lstWorkstations itself.
    if (!ComputerAuswahlVorhanden())
        return;
    // The chooser's caller is named before the window opens, so the name is in place when it
    // starts.
    Modul.AufrufendesFormular = QStringLiteral("frmUserEditieren");
    FensterZeigen(QStringLiteral("frmComputerAuswahl"));
}

// Binds the user a second time through the WinNT provider, which does the writing here; the LDAP
// object only supplies the login. The 1 sets the progress before binding, and the 0 means no
// further step once the wait window shows.
void frmUserEditieren::Save_Workstations()
{
    SpeicherRahmen(0, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
        if (!ldap.Fehler().ok())
            lauf.pruefen(ldap);
        AdsObjekt winnt =
            AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login + QStringLiteral(",user"));
        lauf.fortschritt(3);
        if (!winnt.gueltig()) {
            // Nothing can be set without the object. pruefen takes the object's own error, or the
            // last ADSI error if the object holds none.
            lauf.pruefen(winnt);
            return;
        }
        if (chkAlleWorkstations->isChecked()) {
            // "All" removes any restriction, whatever the list holds.
            if (!winnt.setLoginWorkstations({QString()}))
                lauf.pruefen(winnt);
        } else {
            // Each entry goes in front of the ones before it: the stored list
            // is the list's reverse. An empty list leaves the stored value.
            QString verbunden;
            for (int i = 0; i < lstWorkstations->count(); ++i) {
                const QString eintrag = lstWorkstations->item(i)->text();
                // Every round sets the whole text so far, so the last round counts. PC1, PC2 and
                // PC3 give "PC1", then "PC2,PC1", then "PC3,PC2,PC1".
                verbunden = i == 0 ? eintrag : eintrag + QLatin1Char(',') + verbunden;
                if (!winnt.setLoginWorkstations({verbunden}))
                    lauf.pruefen(winnt);
            }
        }
        // ADSI keeps set values in a local cache until SetInfo writes them to the directory, so
        // this call must follow both branches. If it fails too, its error replaces an earlier one
        // in the final message.
        if (!winnt.SetInfo())
            lauf.pruefen(winnt);
    }, 1);
}
