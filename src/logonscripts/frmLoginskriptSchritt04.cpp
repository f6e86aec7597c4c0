/*
 * Collects shortcuts in a list and turns that list into one section of the logon script.
 * cmdAdd_Click makes a row out of the input fields and radio buttons, and Verknuepfungen reads the
 * rows back by column number, so ListView1 itself is the working data between the two.
 * cmdWeiter_Click saves the form, lets SkriptAufbauen hand the rows over and moves on only if they
 * were accepted. chkJa decides whether the section is built or switched off.
 */
#include "logonscripts/frmLoginskriptSchritt04.h"

#include "app/bausteine.h"
#include "app/frmProtokoll.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmLoginskriptSchritt04::frmLoginskriptSchritt04()
    : Loginskriptschritt(4, QStringLiteral("Desktop-Verknüpfungen anlegen (Icons)"))
{
    chkJa = Haken(inhalt(), "chkJa", QString(), true);
    Label4 = Beschriftung(
        inhalt(), "Label4",
        QStringLiteral(
            "Da Programmsymbole im Profil jedes einzelnen User gespeichert werden, ist es bei Domänen oft "
            "sehr sinnvoll jedem User auch alle notwendigen Programmverknüpfungen auf dem Desktop zur "
            "Verfügung zu stellen. "));
    Label4->setWordWrap(true);

    fraSymbol = Benannt(new QGroupBox(QStringLiteral("Symbol für Programm/URL/Ordner anlegen: "), inhalt()),
                        "fraSymbol");
    txtName = Textfeld(fraSymbol, "txtName");
    txtTargetPath = Textfeld(fraSymbol, "txtTargetPath");
    txtIconLocation = Textfeld(fraSymbol, "txtIconLocation");
    cmdName = Hilfeknopf(fraSymbol, "cmdName");
    Command2 = Hilfeknopf(fraSymbol, "Command2");
    Command3 = Hilfeknopf(fraSymbol, "Command3");
    // The places share the parent fraSymbol, the kinds further down share fraHinzufuegen. Qt makes
    // radio buttons with the same parent exclude each other, so one place and one kind can be
    // chosen independently. In a common box, picking a kind would clear the place.
    optDesktop = Option(fraSymbol, "optDesktop", QStringLiteral("Desktop"), true);
    optAllUsersDesktop = Option(fraSymbol, "optAllUsersDesktop", QStringLiteral("All Users Desktop"));
    optSendTo = Option(fraSymbol, "optSendTo", QStringLiteral("Senden an"));
    optStartmenu = Option(fraSymbol, "optStartmenu", QStringLiteral("Startmenü"));
    auto* s = new QGridLayout(fraSymbol);
    s->addWidget(
        Beschriftung(fraSymbol, "lblName", QStringLiteral("Name der Verknüpfung (z. B. Word 2007):")), 0, 0,
        1, 2);
    s->addWidget(txtName, 1, 0);
    s->addWidget(cmdName, 1, 1);
    s->addWidget(
        Beschriftung(fraSymbol, "lblTargetPath",
                     QStringLiteral("Speicherort mit Pfad: (z.B. c:\\programme\\office\\winword.exe)")),
        2, 0, 1, 2);
    s->addWidget(txtTargetPath, 3, 0);
    s->addWidget(Command2, 3, 1);
    s->addWidget(Beschriftung(fraSymbol, "lblIconLocation",
                              QStringLiteral("Gewünschtes Symbol: ( *.ico oder leer -> Standardsymbol)")),
                 4, 0, 1, 2);
    s->addWidget(txtIconLocation, 5, 0);
    s->addWidget(Command3, 5, 1);
    auto* orte = new QVBoxLayout;
    orte->addWidget(Beschriftung(fraSymbol, "lblOrt", QStringLiteral("Wo anlegen?")));
    orte->addWidget(optDesktop);
    orte->addWidget(optAllUsersDesktop);
    orte->addWidget(optSendTo);
    orte->addWidget(optStartmenu);
    orte->addStretch();
    // Spans rows 0 to 5, beside the three pairs of caption and field. Column 0 gets the spare
    // width, so the fields grow and the help buttons keep their size.
    s->addLayout(orte, 0, 2, 6, 1);
    s->setColumnStretch(0, 1);

    fraHinzufuegen =
        Benannt(new QGroupBox(QStringLiteral("Shortcut hinzufügen:  "), inhalt()), "fraHinzufuegen");
    optProgramm = Option(fraHinzufuegen, "optProgramm", QStringLiteral("Programm"), true);
    optOrdner = Option(fraHinzufuegen, "optOrdner", QStringLiteral("Ordner"));
    optHyperlink = Option(fraHinzufuegen, "optHyperlink", QStringLiteral("Hyperlink"));
    cmdAdd = Knopf(fraHinzufuegen, "cmdAdd", QStringLiteral("-> Hinzufügen"));
    auto* h = new QHBoxLayout(fraHinzufuegen);
    h->addWidget(Beschriftung(fraHinzufuegen, "lblArt", QStringLiteral("Art der Verknüpfung:")));
    h->addWidget(optProgramm);
    h->addWidget(optOrdner);
    h->addWidget(optHyperlink);
    h->addStretch();
    h->addWidget(cmdAdd);

    fraEntfernen = Benannt(new QGroupBox(QStringLiteral("Shortcut entfernen:  "), inhalt()), "fraEntfernen");
    cmdEntfernen = Knopf(fraEntfernen, "cmdEntfernen", QStringLiteral("Nur markierte"));
    cmdAlleEntfernen = Knopf(fraEntfernen, "cmdAlleEntfernen", QStringLiteral("Alle"));
    auto* r = new QVBoxLayout(fraEntfernen);
    r->addWidget(cmdEntfernen);
    r->addWidget(cmdAlleEntfernen);
    r->addStretch();

    lblListe = Beschriftung(inhalt(), "lblListe",
                            QStringLiteral("Folgende Verknüpfungen (Icons) werden beim User eingerichtet:"));
    ListView1 = Benannt(new QTreeWidget(inhalt()), "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows stay in the order in which they were added, and Verknuepfungen passes that order on to
    // the section. Sorting by a header click would change it.
    ListView1->setSortingEnabled(false);
    ListView1->setHeaderLabels({QStringLiteral("Verknüpfung auf"), QStringLiteral("Pfad"),
                                QStringLiteral("Art"), QStringLiteral("Ort"), QStringLiteral("Icon")});

    auto* unten = new QHBoxLayout;
    unten->addWidget(ListView1, 1);
    unten->addWidget(fraEntfernen);
    auto* l = new QVBoxLayout(inhalt());
    auto* oben = new QHBoxLayout;
    oben->addWidget(chkJa, 0, Qt::AlignTop);
    oben->addWidget(Label4, 1);
    l->addLayout(oben);
    l->addWidget(fraSymbol);
    l->addWidget(fraHinzufuegen);
    l->addWidget(lblListe);
    l->addLayout(unten, 1);
    resize(900, 620);

    connect(chkJa, &QCheckBox::toggled, this, &frmLoginskriptSchritt04::chkJa_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmLoginskriptSchritt04::cmdAdd_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt04::cmdEntfernen_Click);
    connect(cmdAlleEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt04::cmdAlleEntfernen_Click);

    lvAutosizeControl(ListView1);
    FormularLaden(this);
    lvAutosizeControl(ListView1);
    // toggled fires only when the tick really changes. If loading leaves chkJa as it was, no
    // signal comes, so this call brings the frames and the list in line in either case.
    chkJa_Click();
}

QList<Verknuepfung> frmLoginskriptSchritt04::Verknuepfungen() const
{
    QList<Verknuepfung> zeilen;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = ListView1->topLevelItem(i);
        // Filled by position: name, path, kind, place, icon. The header labels, the setText calls
        // in cmdAdd_Click and the field order of Verknuepfung have to change together, or values
        // land in the wrong field without an error from the compiler, as all five are text.
        zeilen.append({e->text(0), e->text(1), e->text(2), e->text(3), e->text(4)});
    }
    return zeilen;
}

// Step 4 is section 3 of the script; SchrittAbschnitt does that mapping, so callers pass the step
// number. An empty list is handed over like any other. The result goes back unchanged, and
// cmdWeiter_Click uses it to decide whether the step may close.
bool frmLoginskriptSchritt04::SkriptAufbauen()
{
    return AbschnittUebernehmen(SchrittAbschnitt(4), VerknuepfungenAbschnitt(Verknuepfungen()));
}

// Only hides the list and keeps its rows, so unticking and ticking again loses nothing. The help
// buttons are not named here, but they sit in fraSymbol and Qt disables the children of a disabled
// box with it.
void frmLoginskriptSchritt04::chkJa_Click()
{
    const bool an = chkJa->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             fraSymbol, fraHinzufuegen, fraEntfernen, txtName, txtTargetPath, txtIconLocation, optDesktop,
             optAllUsersDesktop, optSendTo, optStartmenu, optProgramm, optOrdner, optHyperlink, cmdAdd,
             cmdEntfernen, cmdAlleEntfernen})
        w->setEnabled(an);
    ListView1->setVisible(an);
}

// Appends one row from the current input. The texts go in as typed, and the fields keep their
// content, so a similar shortcut can be added by changing just one of them.
void frmLoginskriptSchritt04::cmdAdd_Click()
{
    const QString art = optProgramm->isChecked()    ? QStringLiteral("Programm")
                        : optOrdner->isChecked()    ? QStringLiteral("Ordner")
                        : optHyperlink->isChecked() ? QStringLiteral("Hyperlink")
                                                    : QString();
    // These words are stored in the row and reach the section through Verknuepfungen. They are not
    // the captions: "Senden an" becomes SendTo and "Startmenü" becomes StartMenu. Translating a
    // caption is harmless, changing a word here changes what VerknuepfungenAbschnitt receives.
    // With no button checked the text is empty.
    const QString ort = optAllUsersDesktop->isChecked() ? QStringLiteral("AllUsersDesktop")
                        : optDesktop->isChecked()       ? QStringLiteral("Desktop")
                        : optSendTo->isChecked()        ? QStringLiteral("SendTo")
                        : optStartmenu->isChecked()     ? QStringLiteral("StartMenu")
                                                        : QString();
    // Creating the item with the tree as its parent already appends it as the last row and gives
    // the tree ownership, so no separate add call is needed.
    auto* e = new QTreeWidgetItem(ListView1);
    e->setText(0, txtName->text());
    e->setText(1, txtTargetPath->text());
    e->setText(2, art);
    e->setText(3, ort);
    e->setText(4, txtIconLocation->text());
    lvAutosizeControl(ListView1);
}

// Runs backwards because taking a row out moves the later ones up. With rows 1 and 2 of four
// selected, row 2 goes first and row 1 keeps its index; forwards, removing row 1 would move row 2
// to index 1 and the loop would skip it. takeTopLevelItem gives up ownership, hence the delete.
void frmLoginskriptSchritt04::cmdEntfernen_Click()
{
    // Every selected row, the last first.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i)
        if (ListView1->topLevelItem(i)->isSelected())
            delete ListView1->takeTopLevelItem(i);
}

void frmLoginskriptSchritt04::cmdAlleEntfernen_Click()
{
    ListView1->clear();
}

// The form is saved before the build, so the input is stored even when the rows are refused and
// the step stays open. Without the tick nothing is saved and the section is only switched off;
// rows still in the hidden list are ignored.
void frmLoginskriptSchritt04::cmdWeiter_Click()
{
    if (chkJa->isChecked()) {
        FormularSpeichern(this);
        if (!SkriptAufbauen())
            return; // too many rows: the step stays
    } else {
        AbschnittAusschalten(SchrittAbschnitt(4));
    }
    weitergehen();
}
