/*
 * Limits the imported users to certain workstations, or leaves them free to use all. Two check
 * boxes act as alternatives: their click handlers set each other and switch the list controls
 * through listeFreigeben. Names enter the list from entry 86 of Modul.Konfiguration at the start,
 * or by typing; a separate computer chooser can also be opened. cmdWeiter_Click copies both boxes
 * and the list to frmImport.
 */
#include "wizard/frmImportAssistent05.h"

#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "wizard/uebertragung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One constant for the test in listeFreigeben and the call in cmdMehrfachauswahl_Click, so the
// button is enabled for the very window it opens.
const QString ComputerAuswahl = QStringLiteral("frmComputerAuswahl");

} // namespace

frmImportAssistent05::frmImportAssistent05()
    : Assistentenschritt(5, QStringLiteral("Beschränkung auf bestimmte Workstations"),
                         QStringLiteral("Hier können die importierten User auf bestimmte Workstations beschränkt "
                                        "werden. Ein Login ist für die betroffenen User dann nur noch an den "
                                        "angegebenen Workstations möglich."))
{
    QWidget* f = inhalt();
    auto* erlaubt = Benannt(new QGroupBox(QStringLiteral("Anmeldung erlaubt:"), f), "fraErlaubt");
    // Check boxes do not exclude each other as radio buttons do; the two click handlers keep this
    // pair opposite.
    chkAlleWorkstations =
        Haken(erlaubt, "chkAlleWorkstations", QStringLiteral(" Alle Workstations dürfen benutzt werden"), true);
    chkNurDieseWorkstations =
        Haken(erlaubt, "chkNurDieseWorkstations", QStringLiteral(" Nur folgende Workstations dürfen benutzt werden"));
    auto* e = new QGridLayout(erlaubt);
    e->addWidget(chkAlleWorkstations, 0, 0);
    e->addWidget(Beschriftung(erlaubt, "lblEmpfohlen", QStringLiteral("(empfohlen)")), 0, 1);
    e->addWidget(chkNurDieseWorkstations, 1, 0, 1, 2);
    e->setColumnStretch(2, 1);

    auto* liste =
        Benannt(new QGroupBox(QStringLiteral("Anmelden nur an folgenden Workstations:"), f), "fraWorkstations");
    lblWS = Beschriftung(liste, "lblWS", QStringLiteral("Workstation:"));
    txtWorkstation = Textfeld(liste, "txtWorkstation");
    cmdHinzufuegen = Benannt(new QPushButton(QStringLiteral("Workstation der Liste hinzufügen >>"), liste),
                             "cmdHinzufügen");
    lstWorkstations = Benannt(new QListWidget(liste), "lstWorkstations");
    // A click selects or deselects one item.
    lstWorkstations->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdEntfernen =
        Benannt(new QPushButton(QStringLiteral("<< gewählte Workstation aus Liste entfernen"), liste), "cmdEntfernen");
    cmdMehrfachauswahl =
        Benannt(new QPushButton(QStringLiteral("Mehrfachauswahl Workstations"), liste), "cmdMehrfachauswahl");
    // In a dialog, Enter can press an auto-default button. Switched off, so Enter in the name
    // field does not set off one of these.
    for (QPushButton* k : {cmdHinzufuegen, cmdEntfernen, cmdMehrfachauswahl})
        k->setAutoDefault(false);
    auto* links = new QVBoxLayout;
    links->addWidget(lblWS);
    links->addWidget(txtWorkstation);
    links->addWidget(cmdHinzufuegen);
    links->addSpacing(12);
    links->addWidget(cmdEntfernen);
    links->addWidget(cmdMehrfachauswahl);
    links->addStretch();
    auto* l = new QHBoxLayout(liste);
    l->addLayout(links);
    l->addWidget(lstWorkstations, 1);

    auto* gesamt = new QVBoxLayout(f);
    gesamt->addWidget(erlaubt);
    gesamt->addWidget(liste, 1);
    resize(640, 520);

    // Initial state: every workstation allowed, the list and its buttons off,
    // the name field and its label on.
    cmdHinzufuegen->setEnabled(false);
    lstWorkstations->setEnabled(false);
    cmdEntfernen->setEnabled(false);
    cmdMehrfachauswahl->setEnabled(false);

    connect(chkAlleWorkstations, &QCheckBox::clicked, this, &frmImportAssistent05::chkAlleWorkstations_Click);
    connect(chkNurDieseWorkstations, &QCheckBox::clicked, this,
            &frmImportAssistent05::chkNurDieseWorkstations_Click);
    connect(cmdHinzufuegen, &QPushButton::clicked, this, &frmImportAssistent05::cmdHinzufuegen_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmImportAssistent05::cmdEntfernen_Click);
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, &frmImportAssistent05::cmdMehrfachauswahl_Click);

    // Loading: entry 86 fills the list and clears "all"; nothing else changes.
    const QString eintrag = Modul.Konfiguration[86];
    // An empty entry means no stored names. Splitting it anyway would give one blank row.
    if (!eintrag.isEmpty()) {
        lstWorkstations->clear();
        chkAlleWorkstations->setChecked(false);
        lstWorkstations->addItems(eintrag.split(QLatin1Char(',')));
    }
}

// Switches the list controls as one group. The chooser button needs both conditions: with an true
// but the window kind unknown, it stays off while the rest comes on.
void frmImportAssistent05::listeFreigeben(bool an)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEntfernen, cmdHinzufuegen, txtWorkstation, lstWorkstations,
                                                      lblWS})
        w->setEnabled(an);
    // The computer chooser comes with its own window.
    cmdMehrfachauswahl->setEnabled(an && FensterartBekannt(ComputerAuswahl));
}

// Decides by the state after the click: unchecking this box is the same as asking for the
// restriction. Setting the other box by setChecked emits no clicked, so the two handlers do not
// call each other.
void frmImportAssistent05::chkAlleWorkstations_Click()
{
    if (chkAlleWorkstations->isChecked()) {
        chkNurDieseWorkstations->setChecked(false);
        listeFreigeben(false);
        return;
    }
    chkNurDieseWorkstations->setChecked(true);
    listeFreigeben(true);
    // Works only after listeFreigeben has enabled the field, as a disabled widget gets no focus.
    txtWorkstation->setFocus();
    Meldung(QStringLiteral("Bitte erfassen die Namen der gewünschten Workstations"), MB::OK, QString());
}

// Mirror image of chkAlleWorkstations_Click, but without the message. Unchecking this box brings
// back "all", so a click on it never leaves both boxes empty.
void frmImportAssistent05::chkNurDieseWorkstations_Click()
{
    if (!chkNurDieseWorkstations->isChecked()) {
        chkAlleWorkstations->setChecked(true);
        listeFreigeben(false);
        return;
    }
    listeFreigeben(true);
    chkAlleWorkstations->setChecked(false);
    txtWorkstation->setFocus();
}

// Appends first and counts afterwards, so the new row is part of the count. With PC1 listed,
// typing PC1 gives 2 and the new row is removed again; typing pc1 gives 1 and stays.
void frmImportAssistent05::cmdHinzufuegen_Click()
{
    const QString name = txtWorkstation->text();
    // Trimming serves only this test for a blank field; the name is stored as typed, with any
    // blanks around it.
    const bool angefuegt = !name.trimmed().isEmpty();
    if (angefuegt)
        lstWorkstations->addItem(name);
    // Exact matches (case and blanks count), counted in the shared counter.
    Modul.ObjektZaehler = 0;
    for (int i = 0; i < lstWorkstations->count(); ++i) {
        // NoUpdate moves the current row without changing the selection. In this multi-selection
        // list the user's marks for cmdEntfernen would otherwise be altered by the count.
        lstWorkstations->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        if (lstWorkstations->item(i)->text() == name)
            ++Modul.ObjektZaehler;
    }
    // A second copy is refused; a name listed twice already (from the
    // chooser) is taken a third time. Nothing added, nothing to take back.
    if (angefuegt && Modul.ObjektZaehler == 2) {
        Meldung(QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"), MB::Information,
                QStringLiteral("Bereits vorhanden:") + name);
        // The refused name is the last row, because addItem appends. takeItem only detaches the
        // item, so it has to be deleted here.
        delete lstWorkstations->takeItem(lstWorkstations->count() - 1);
    }
}

void frmImportAssistent05::cmdEntfernen_Click()
{
    // Runs backwards because removing a row moves up those after it. With rows 1 and 2 selected,
    // going forwards would remove row 1, shift row 2 into its place and skip it.
    for (int i = lstWorkstations->count() - 1; i >= 0; --i)
        if (lstWorkstations->item(i)->isSelected())
            delete lstWorkstations->takeItem(i);
}

void frmImportAssistent05::cmdMehrfachauswahl_Click()
{
    // Set before the window opens, so the name of this form is already in the shared state when
    // the chooser starts.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(ComputerAuswahl);
}

void frmImportAssistent05::cmdWeiter_Click()
{
    // Changing the boxes there with setChecked emits no clicked. The target list is cleared before
    // it is filled, so a second pass through this step does not double the names.
    frmImport& import = Form<frmImport>();
    import.chkAlleWorkstations->setChecked(chkAlleWorkstations->isChecked());
    import.chkNurDieseWorkstations->setChecked(chkNurDieseWorkstations->isChecked());
    // The list goes over whatever the boxes say.
    import.lstWorkstations->clear();
    import.lstWorkstations->addItems(ListenTexte(lstWorkstations));
    // Comes after the copying, so frmImport holds the choice before the wizard moves on.
    weitergehen();
}
