/*
 * Collects four text values and hands them to one call that creates a computer account in the
 * directory. The constructor builds the controls, sets the fields into titled frames, wires the
 * buttons and restores the saved input last. The create handler refuses an empty name, passes the
 * values to RechnerkontoAnlegen and branches on the returned AdsFehler: success unloads the
 * window, failure leaves it open with the input intact. Both ways of leaving go through
 * FensterRegister::entladen, and beimEntladen stores the fields for the next opening.
 */
#include "workstations/frmEinzelrechner.h"

#include "app/bausteine.h"
#include "app/containerauswahl.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "workstations/rechner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts an existing field into a titled group box and returns the box, which the caller still has
// to place in a layout. An empty beispiel, the default, adds no second label: only the computer
// name passes one.
QGroupBox* rahmen(QWidget* eltern, const QString& titel, QWidget* feld, const QString& beispiel = {})
{
    auto* r = new QGroupBox(titel, eltern);
    auto* l = new QVBoxLayout(r);
    // The field was created as a child of the window and becomes a child of the frame here. Its
    // object name is unchanged, so a recursive search from the window still finds it.
    feld->setParent(r);
    l->addWidget(feld);
    if (!beispiel.isEmpty())
        l->addWidget(new QLabel(beispiel, r));
    return r;
}

} // namespace

frmEinzelrechner::frmEinzelrechner()
{
    setObjectName(QStringLiteral("frmEinzelrechner"));
    setWindowTitle(QStringLiteral("Einzelrechner anlegen"));
    setWindowIcon(BaumBild(QStringLiteral("Computer")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Einzelrechner anlegen"));
    Hervorheben(lblHeader, 1.3);
    lblInfo = Beschriftung(
        this, "lblInfo",
        QStringLiteral("Hier legen Sie ein Rechnerobjekt in der gewünschten Organisationseinheit "
                       "(OU) im Active Directory an. Dies beschleunigt die spätere Aufnahme der "
                       "realen Maschine in das AD deutlich."));
    lblInfo->setWordWrap(true);

    txtRechnername = Textfeld(this, "txtRechnername");
    txtBeschreibung = Textfeld(this, "txtBeschreibung");
    txtStandort = Textfeld(this, "txtStandort");
    txtContainer = Textfeld(this, "txtContainer");
    cmdOUaussuchen = Benannt(new QPushButton(this), "cmdOUaussuchen");
    cmdOUaussuchen->setIcon(BaumBild(QStringLiteral("OUzu")));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    cmdRechnerAnlegen = Knopf(this, "cmdRechnerAnlegen", QStringLiteral("Rechner anlegen "));
    cmdRechnerAnlegen->setIcon(BaumBild(QStringLiteral("Computer")));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral(" Zurück"));

    // Built by hand because rahmen stacks a single field vertically, while this frame needs the
    // chooser button beside the field.
    auto* rahmenContainer = new QGroupBox(QStringLiteral("Rechner in diesem Container (OU) ablegen:"), this);
    auto* c = new QHBoxLayout(rahmenContainer);
    txtContainer->setParent(rahmenContainer);
    c->addWidget(txtContainer, 1);
    c->addWidget(cmdOUaussuchen);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(lblInfo);
    l->addWidget(rahmen(this, QStringLiteral("Wie soll der Rechner benannt werden?"), txtRechnername,
                        QStringLiteral("Beispiel:  EDV1-Platz01")));
    l->addWidget(
        rahmen(this, QStringLiteral("Beschreibungstext für die Rechner: (optional!)"), txtBeschreibung));
    l->addWidget(
        rahmen(this, QStringLiteral("Standortbeschreibung für die Rechner: (optional!)"), txtStandort));
    l->addWidget(rahmenContainer);
    // Takes up spare height, so the frames stay together at the top and the button row stays at
    // the bottom edge.
    l->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdRechnerAnlegen);
    l->addLayout(unten);
    resize(560, 460);

    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmEinzelrechner::cmdOUaussuchen_Click);
    connect(cmdRechnerAnlegen, &QPushButton::clicked, this, &frmEinzelrechner::cmdRechnerAnlegen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmEinzelrechner::cmdZurueck_Click);

    // Load: the last use's input; an empty container becomes the domain's
    // computers container, or stays empty when the domain cannot be read.
    FormularLaden(this);
    // isEmpty does not trim, so a restored field holding only blanks counts as filled and keeps
    // its content.
    if (txtContainer->text().isEmpty())
        txtContainer->setText(StandardRechnerContainer(Modul.Domaene));
}

// Opens the container chooser under this window's object name. The handler reads no result itself;
// the creation later takes whatever txtContainer holds at that moment.
void frmEinzelrechner::cmdOUaussuchen_Click()
{
    ContainerauswahlZeigen(QStringLiteral("frmEinzelrechner"),
                           QStringLiteral("Festlegung der Organisationseinheit für den anzulegenden Rechner"),
                           true, QStringLiteral("Auswahl Container für Computer-Objekte"));
}

void frmEinzelrechner::cmdRechnerAnlegen_Click()
{
    // Only the name is trimmed: " PC1 " becomes "PC1", and a name of blanks becomes empty and is
    // refused below. The other three values go on exactly as typed.
    const QString name = txtRechnername->text().trimmed();
    const QString beschreibung = txtBeschreibung->text();
    const QString standort = txtStandort->text();
    const QString container = txtContainer->text();
    if (name.isEmpty()) {
        Meldung(QStringLiteral("Bitte Rechnernamen erfassen!"), MB::Information,
                QStringLiteral("Fehlende Eingabe"));
        txtRechnername->setFocus();
        return;
    }
    // The first failing step ends the creation and is the one reported.
    const AdsFehler f = RechnerkontoAnlegen(container, name, beschreibung, standort);
    if (f.ok()) {
        Meldung(QStringLiteral("Computerobjekt: ") + name + QStringLiteral(" in ") + QStringLiteral("\r\n") +
                container + QStringLiteral(" erfolgreich angelegt"));
        // Nothing may use the window's members after the unload, hence the return straight after
        // it.
        FensterRegister::entladen(this);
        return;
    }
    Meldung(QStringLiteral("Fehler ") + QString::number(f.nummer) + QStringLiteral(" aufgetreten!") +
                QStringLiteral("\r\n\r\n") + f.text,
            MB::Critical, QStringLiteral("Error"));
    // Reached only on failure. The message above was built from the local copy f, so it does not
    // depend on the error state that is reset here.
    AdsFehlerLoeschen();
    txtRechnername->setFocus();
}

void frmEinzelrechner::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

// Counterpart of FormularLaden in the constructor. It stores the input after a successful creation
// too, so the next computer can be entered with the same container and texts.
void frmEinzelrechner::beimEntladen()
{
    FormularSpeichern(this);
}
