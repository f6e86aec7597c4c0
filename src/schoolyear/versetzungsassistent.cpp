/*
 * Builds the two opening pages of the promotion wizard and steers between them and the windows
 * that follow. The first page explains the task. The second offers manual assignment or comparison
 * with a text file, and its Weiter opens the first window of the chosen way. Moving between pages
 * hides the old one instead of unloading it, so the main window, hidden when the first page is
 * shown, stays away until a page's unload handler brings it back.
 */
#include "schoolyear/frmVersetzungAssistent01.h"
#include "schoolyear/frmVersetzungAssistent02.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/versetzungsfenster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitel = QStringLiteral("Versetzungsassistent");
// Key by which the comparison window is both looked up and opened. Going by name spares this code
// an include of that window's class, but the text must match the name the window type is known
// under.
const QString kAbgleich = QStringLiteral("frmAbgleichSchritt01");

// Word wrap is what lets the long texts break into lines; without it a label would ask for the
// width of its whole text on one line.
QLabel* absatz(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    return l;
}

// The stretch comes first and takes the spare width, which pushes both buttons to the right edge.
// The row has no parent yet; the page's addLayout takes it over.
QHBoxLayout* knopfzeile(QPushButton* zurueck, QPushButton* weiter)
{
    auto* z = new QHBoxLayout;
    z->addStretch(1);
    z->addWidget(zurueck);
    z->addWidget(weiter);
    return z;
}

// Only the heading has a stretch factor, so it gets the spare width and the step label sits at the
// right, level with the top of the heading.
QHBoxLayout* kopfzeile(QLabel* kopf, QLabel* schritt)
{
    auto* z = new QHBoxLayout;
    z->addWidget(kopf, 1);
    z->addWidget(schritt, 0, Qt::AlignTop);
    return z;
}

} // namespace

// ---------------------------------------------------------------- welcome page

frmVersetzungAssistent01::frmVersetzungAssistent01()
{
    setObjectName(QStringLiteral("frmVersetzungAssistent01"));
    setWindowTitle(kTitel);
    lblSchritt = Beschriftung(this, "lblSchritt", QStringLiteral("Schritt 1"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Willkommen beim Versetzungs-Assistenten"));
    Hervorheben(lblHeader, 1.3);
    lblAbschnitt = Beschriftung(this, "lblAbschnitt", QStringLiteral("Was passiert beim Versetzen?"));
    Hervorheben(lblAbschnitt);
    lblText1 =
        absatz(this, "lblText1",
               QStringLiteral(
                   "Schüler werden am besten in einer eigenen Organisationseinheit (OU) je Klasse geführt. "
                   "Ihre Home- und Profilverzeichnisse liegen dann ebenso in einem Unterordner je Klasse, "
                   "und für jede Klasse gibt es eine Klassengruppe und ein Tauschverzeichnis."));
    lblText2 = absatz(
        this, "lblText2",
        QStringLiteral(
            "Beim Wechsel des Schuljahres müssten alle Schüler von Hand in ihre neuen Klassen verschoben, "
            "ihre Verzeichnisse umgezogen und Gruppen und Rechte angepasst werden. Diese Arbeit "
            "übernimmt der Versetzungsassistent: Sie planen die neuen Klassen, legen die Einstellungen "
            "fest, und Kavrilon führt die Versetzung aus - auf Wunsch auch wieder rückgängig."));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("Zurück"));
    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("Weiter"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(kopfzeile(lblHeader, lblSchritt));
    l->addSpacing(8);
    l->addWidget(lblAbschnitt);
    l->addWidget(lblText1);
    l->addWidget(lblText2);
    // Takes up the spare height, so the buttons stay at the bottom when the window grows.
    l->addStretch(1);
    l->addLayout(knopfzeile(cmdZurueck, cmdWeiter));
    resize(620, 340);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmVersetzungAssistent01::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmVersetzungAssistent01::cmdZurueck_Click);
}

// Runs at each showing, so coming back from the second page hides the main window again too.
void frmVersetzungAssistent01::showEvent(QShowEvent* e)
{
    VersetzungHauptfensterVerstecken();
    Fenster::showEvent(e);
}

void frmVersetzungAssistent01::cmdWeiter_Click()
{
    FormularSpeichern(this);
    hide();
    Form<frmVersetzungAssistent02>().zeigen();
}

// No page comes before this one, so going back ends the wizard: the window is unloaded, not just
// hidden.
void frmVersetzungAssistent01::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

void frmVersetzungAssistent01::beimEntladen()
{
    VersetzungHauptfensterZeigen();
}

// ---------------------------------------------------------------- choice page

frmVersetzungAssistent02::frmVersetzungAssistent02()
{
    setObjectName(QStringLiteral("frmVersetzungAssistent02"));
    setWindowTitle(kTitel);
    lblSchritt = Beschriftung(this, "lblSchritt", QStringLiteral("Schritt 2"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Versetzungsassistent - Auswahl der Methode"));
    Hervorheben(lblHeader, 1.3);
    lblUnterkopf = Beschriftung(
        this, "lblUnterkopf",
        QStringLiteral("Versetzung der Schüler (User) für das neue Schuljahr in Schritten planen"));
    Hervorheben(lblUnterkopf);
    lblIntro = Beschriftung(this, "lblIntro",
                            QStringLiteral("Der Kavrilon kann die Versetzung auf zwei Arten durchführen:"));

    // The group box is the parent of both radio buttons, and Qt makes radio buttons with the same
    // parent exclude each other. That is why testing optAbgleich alone is enough in
    // cmdWeiter_Click.
    frmVersetzungstypen =
        Benannt(new QGroupBox(QStringLiteral(" Art der Versetzung wählen: "), this), "frmVersetzungstypen");
    optManuell =
        Option(frmVersetzungstypen, "optManuell", QStringLiteral("1. Manuelle Klassenzuweisung"), true);
    lblManuell =
        absatz(frmVersetzungstypen, "lblManuell",
               QStringLiteral("Die Schüler werden Klasse für Klasse oder einzeln mit der Maus ihren neuen "
                              "Klassen zugewiesen. Neue Schüler werden anschließend über einen Import "
                              "angelegt."));
    optAbgleich =
        Option(frmVersetzungstypen, "optAbgleich", QStringLiteral("2. Versetzung durch Abgleichsdatei"));
    lblAbgleich =
        absatz(frmVersetzungstypen, "lblAbgleich",
               QStringLiteral("Vollautomatische Versetzung durch Abgleich mit einer Textdatei, die alle "
                              "Schüler mit ihren neuen Klassen enthält. Neue Schüler werden erkannt und "
                              "angelegt, ausgetretene in die Sonderklasse AUS verschoben."));
    auto* t = new QGridLayout(frmVersetzungstypen);
    t->addWidget(optManuell, 0, 0, Qt::AlignTop);
    t->addWidget(lblManuell, 0, 1);
    t->addWidget(optAbgleich, 1, 0, Qt::AlignTop);
    t->addWidget(lblAbgleich, 1, 1);
    // The texts get the spare width, while the radio buttons keep the width they need.
    t->setColumnStretch(1, 1);

    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("Zurück"));
    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("Weiter"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(kopfzeile(lblHeader, lblSchritt));
    l->addWidget(lblUnterkopf);
    l->addSpacing(6);
    l->addWidget(lblIntro);
    l->addWidget(frmVersetzungstypen);
    l->addStretch(1);
    l->addLayout(knopfzeile(cmdZurueck, cmdWeiter));
    resize(680, 360);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmVersetzungAssistent02::cmdWeiter_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmVersetzungAssistent02::cmdZurueck_Click);

    // Has to come after the controls are created, since it works on the finished form.
    FormularLaden(this);
}

// Checked at each showing, after the constructor has loaded the form. If optAbgleich is selected
// but its window type is unknown, disabling it would leave it checked, and Weiter would still try
// to open that window; checking optManuell clears it.
void frmVersetzungAssistent02::showEvent(QShowEvent* e)
{
    // The comparison wizard is chosen only where it is built.
    const bool abgleich = FensterartBekannt(kAbgleich);
    optAbgleich->setEnabled(abgleich);
    if (!abgleich)
        optManuell->setChecked(true);
    Fenster::showEvent(e);
}

void frmVersetzungAssistent02::cmdWeiter_Click()
{
    FormularSpeichern(this);
    if (optAbgleich->isChecked())
        FensterZeigen(kAbgleich);
    else
        Form<frmVersetzungSchritt01>().zeigen();
    hide();
}

// Stores the choice before leaving, then shows the welcome page, whose showEvent keeps the main
// window hidden.
void frmVersetzungAssistent02::cmdZurueck_Click()
{
    FormularSpeichern(this);
    hide();
    Form<frmVersetzungAssistent01>().zeigen();
}

// Needed here as well as on the first page, because the wizard can also end while this page is
// open and the main window is still hidden.
void frmVersetzungAssistent02::beimEntladen()
{
    VersetzungHauptfensterZeigen();
}
