/*
 * Builds the window for creating groups and passes its input to GruppeAnlegen. The constructor
 * lays out the widgets, then restores the saved state, then overrides parts of it, and
 * beimEntladen saves the state again when the window is unloaded. The container can be typed in or
 * picked in the directory chooser, which learns through the shared Modul state which window called
 * it. After an attempt to create a group the window stays open with its input unchanged, whether
 * it worked or not.
 */
#include "groups/frmGruppenAnlegen.h"

#include "app/bausteine.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "groups/gruppeanlegen.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An option with its explanatory lines below, each behind an arrow.
QWidget* optionMitErklaerung(QWidget* eltern, QRadioButton* option, const QStringList& zeilen,
                             const QString& hinweis = {})
{
    auto* spalte = new QWidget(eltern);
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    // Adding the option to this layout makes spalte its parent. Qt's automatic exclusivity works
    // only among radio buttons with the same parent, so from here on the options depend on the
    // button group set up by the constructor.
    l->addWidget(option);
    for (const QString& z : zeilen) {
        auto* zeile = new QHBoxLayout;
        auto* pfeil = new QLabel(QStringLiteral("->"), spalte);
        pfeil->setAlignment(Qt::AlignTop);
        auto* text = new QLabel(z, spalte);
        // Together with the stretch of 1 below, the text takes the width left beside the arrow and
        // breaks into lines instead of widening the column.
        text->setWordWrap(true);
        zeile->addWidget(pfeil);
        zeile->addWidget(text, 1);
        l->addLayout(zeile);
    }
    if (!hinweis.isEmpty()) {
        auto* h = new QLabel(hinweis, spalte);
        Hervorheben(h);
        l->addWidget(h);
    }
    // Takes up the spare height at the bottom, so options with differing numbers of lines still
    // start at the same height.
    l->addStretch(1);
    return spalte;
}

} // namespace

frmGruppenAnlegen::frmGruppenAnlegen()
{
    setObjectName(QStringLiteral("frmGruppenAnlegen"));
    setWindowTitle(QStringLiteral("Gruppen anlegen"));
    setWindowIcon(BaumBild(QStringLiteral("Group")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Gruppen anlegen"));
    Hervorheben(lblHeader, 1.3);
    lblHeader2 = Beschriftung(this, "lblHeader2", QStringLiteral("Eine neue Gruppe anlegen"));

    auto* rahmenName = new QGroupBox(QStringLiteral("Name der neuen Gruppe:"), this);
    txtGruppenname = Textfeld(rahmenName, "txtGruppenname");
    (new QVBoxLayout(rahmenName))->addWidget(txtGruppenname);

    auto* rahmenTyp = new QGroupBox(QStringLiteral("Gruppentyp"), this);
    // The domain local scope is the preset; the restored window state can replace it further down.
    optLokal = Option(rahmenTyp, "optLokal", QStringLiteral("Domänenlokale Gruppe"), true);
    optGlobal = Option(rahmenTyp, "optGlobal", QStringLiteral("Globale Gruppe"));
    optUniversal = Option(rahmenTyp, "optUniversal", QStringLiteral("Universale Gruppe"));
    // Each option stands in a column of its own, so one group keeps them exclusive.
    auto* bereiche = new QButtonGroup(this);
    bereiche->addButton(optLokal);
    bereiche->addButton(optGlobal);
    bereiche->addButton(optUniversal);
    rahmenTyp->setMinimumHeight(175);
    auto* typen = new QHBoxLayout(rahmenTyp);
    // The three columns get the same stretch factor and so share the width of the frame evenly.
    typen->addWidget(optionMitErklaerung(rahmenTyp, optLokal,
                                         {QStringLiteral("wirkt auf beliebige Ressourcen der eigenen Domäne"),
                                          QStringLiteral("für Benutzer und lokale Gruppen der eigenen Domäne")}),
                     1);
    typen->addWidget(optionMitErklaerung(
                         rahmenTyp, optGlobal,
                         {QStringLiteral("wirkt auf beliebige Ressourcen in beliebigen Domänen der Gesamtstruktur"),
                          QStringLiteral("für Benutzer der eigenen Domäne")}),
                     1);
    typen->addWidget(optionMitErklaerung(
                         rahmenTyp, optUniversal,
                         {QStringLiteral("wirkt auf beliebige Ressourcen in beliebigen Domänen der Gesamtstruktur"),
                          QStringLiteral("Benutzer, globale Gruppen und universale Gruppen aus beliebigen Domänen "
                                         "der Gesamtstruktur")},
                         QStringLiteral("nur einheitlicher Modus!")),
                     1);

    auto* rahmenContainer = new QGroupBox(QStringLiteral("Container-OU für die neue Gruppe"), this);
    txtContainer = Textfeld(rahmenContainer, "txtContainer");
    cmdOUaussuchen = Benannt(new QPushButton(rahmenContainer), "cmdOUaussuchen");
    cmdOUaussuchen->setIcon(BaumBild(QStringLiteral("OUzu")));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    auto* c = new QHBoxLayout(rahmenContainer);
    c->addWidget(txtContainer, 1);
    c->addWidget(cmdOUaussuchen);

    cmdAnlegen = Benannt(new QPushButton(QStringLiteral("Gruppe anlegen "), this), "cmdAnlegen");
    cmdAnlegen->setIcon(MenueBild(QStringLiteral("group")));
    cmdBack = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdBack");

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(lblHeader2);
    l->addWidget(rahmenName);
    l->addWidget(rahmenTyp);
    l->addWidget(rahmenContainer);
    l->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdBack);
    unten->addStretch(1);
    unten->addWidget(cmdAnlegen);
    l->addLayout(unten);
    resize(800, 440);

    // Load: the state of the last use, the default container, an empty name.
    FormularLaden(this);
    // The default container is only a fallback: a container restored from the last use stays. This
    // has to run after FormularLaden, or the restored text could replace the default.
    if (txtContainer->text().isEmpty())
        txtContainer->setText(Modul.GruppenContainer);
    // Also after the load, so that a restored group name does not appear as the name of the next
    // group.
    txtGruppenname->clear();

    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmGruppenAnlegen::cmdOUaussuchen_Click);
    connect(cmdAnlegen, &QPushButton::clicked, this, &frmGruppenAnlegen::cmdAnlegen_Click);
    // Closes through the window register rather than by hiding the window; beimEntladen is the
    // hook that then saves the state.
    connect(cmdBack, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}

// Opens the directory chooser for the container. The caller's name is put into Modul before the
// chooser is shown, so it is already there while the chooser loads. Nothing is returned here;
// txtContainer is not touched by this method.
void frmGruppenAnlegen::cmdOUaussuchen_Click()
{
    Modul.AufrufendesFormular = QStringLiteral("frmGruppenAnlegen");
    frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
    p.zeigen();
    // The texts are set after zeigen(), so they replace whatever the chooser put there while it
    // was being shown.
    p.lblHeader->setText(QStringLiteral("Auswahl Container für User-Objekte"));
    p.lblInfo->setText(QStringLiteral("Festlegung der Organisationseinheit für die neue Gruppe"));
    // The same name as in Modul.AufrufendesFormular and as this window's objectName; renaming the
    // window means changing all of them.
    p.lblFormular->setText(QStringLiteral("frmGruppenAnlegen"));
}

// Checks the name, derives the scope from the options and creates the group. Only the name is
// checked here; the container text goes to GruppeAnlegen as it stands, and a problem with it shows
// up as the returned error.
void frmGruppenAnlegen::cmdAnlegen_Click()
{
    // Blanks around the name are dropped before the check: "  " counts as missing, and " Team A "
    // is created as "Team A".
    const QString name = txtGruppenname->text().trimmed();
    if (name.isEmpty()) {
        Meldung(QStringLiteral("Bitte Gruppennamen angeben!"), MB::Information, QStringLiteral("Gruppenname fehlt"));
        txtGruppenname->setFocus();
        return;
    }
    // The options are tested in this order; a later chosen one wins.
    int bereich = 0;
    // The button group lets only one option be checked at a time, so at most one of these tests
    // applies. With none checked the scope would stay 0.
    if (optLokal->isChecked())
        bereich = Gruppenbereich::Lokal;
    if (optGlobal->isChecked())
        bereich = Gruppenbereich::Global;
    if (optUniversal->isChecked())
        bereich = Gruppenbereich::Universal;
    const AdsFehler f = GruppeAnlegen(txtContainer->text(), name, bereich, QDate::currentDate());
    // The error object tests true when the creation failed. The success message must stay behind
    // this return.
    if (f) {
        Meldung(QStringLiteral("Fehler beim Anlegen der Gruppe") + QStringLiteral("\r\n") + f.text, MB::OK);
        return;
    }
    Meldung(name + QStringLiteral(" erfolgreich angelegt!"), MB::OK);
}

// Counterpart to FormularLaden in the constructor: what is saved here is what the next window
// starts with. The group name is cleared there again after loading.
void frmGruppenAnlegen::beimEntladen()
{
    FormularSpeichern(this);
}
