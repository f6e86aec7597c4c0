/*
 * Fills a single-selection list with domain controller names and writes the picked one into a text
 * field of another window. The constructor builds the controls and runs the first search through
 * laden; the refresh button repeats it. On acceptance the handler reads the caller from the shared
 * Modul state, checks it against the receiver table and finds the field by object name, so no
 * pointer to the other window is kept. What counts is the caller named there at the moment of
 * acceptance, not at opening.
 */
#include "workstations/frmRechnerAuswaehlen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/steuerelemente.h"
#include "core/state.h"
#include "workstations/rechner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// A window receives the name only if it is listed here and has a QLineEdit named txtRechner among
// its children. The list is a local static built on the first call, so the returned reference
// stays valid afterwards.
const QStringList& Serverempfaenger()
{
    // The bulk windows for groups and logon scripts read their txtRechner
    // too: they take the chosen name like the others.
    static const QStringList t = {
        QStringLiteral("frmImportAssistent01"),  QStringLiteral("frmGruppenExportieren"),
        QStringLiteral("frmExportOUs"),          QStringLiteral("frmSammel_Gruppen"),
        QStringLiteral("frmSammel_Loginskript"),
    };
    return t;
}

frmRechnerAuswaehlen::frmRechnerAuswaehlen()
{
    // The window name has the umlaut, unlike the class name; code that looks the window up by name
    // has to use this spelling.
    setObjectName(QStringLiteral("frmRechnerAuswählen"));
    setWindowTitle(QStringLiteral("Rechner auswählen"));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Auswahl Workstations"));
    Hervorheben(lblHeader, 1.3);
    Farbfeld(lblHeader, QColor(0x2f, 0x4f, 0x7f));
    lblHeader->setContentsMargins(10, 8, 10, 8);
    lblRechner = Beschriftung(this, "lblRechner", QStringLiteral("Rechner / Domäne auswählen:"));
    List1 = Benannt(new QListWidget(this), "List1");
    // Guarantees at most one selected item, so taking the first one in cmdUebernehmen_Click is
    // unambiguous.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(260, 220);
    cmdUebernehmen = Knopf(this, "cmdUebernehmen", QStringLiteral("Auswahl übernehmen"));
    cmdAktualisieren = Knopf(this, "cmdAktualisieren", QStringLiteral("Liste aktualisieren"));
    cmdZurueck = Knopf(this, "cmdZurück", QStringLiteral("Zurück"));

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(cmdUebernehmen);
    knoepfe->addWidget(cmdAktualisieren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdZurueck);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(List1, 1);
    mitte->addLayout(knoepfe);
    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(10, 4, 10, 10);
    innen->addWidget(lblRechner);
    innen->addLayout(mitte, 1);
    auto* l = new QVBoxLayout(this);
    // Without outer margins the coloured header reaches the window edges; the inner layout
    // supplies the spacing for the rest.
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lblHeader);
    l->addLayout(innen, 1);
    resize(440, 340);

    connect(cmdUebernehmen, &QPushButton::clicked, this, &frmRechnerAuswaehlen::cmdUebernehmen_Click);
    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmRechnerAuswaehlen::cmdAktualisieren_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmRechnerAuswaehlen::cmdZurueck_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    // Has to come after List1 is created, because the search fills it. It runs inside the
    // constructor, so the window is complete only when the search has ended.
    laden();
}

// Runs one complete search in the calling thread. The override pointers form a stack, so the
// single set here needs exactly one restore at the end.
void frmRechnerAuswaehlen::laden()
{
    // Its own hourglass while it searches; a caller's own pointer is left to the caller.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Suche nach allen verfügbaren Computern..."));
    // Emptied before the search, so a refresh neither keeps old names nor lists a name twice.
    List1->clear();
    // A search that cannot run leaves the list empty; the pointer and the
    // wait window are set back all the same.
    List1->addItems(DomaenencontrollerSuchen());
    QApplication::restoreOverrideCursor();
    FensterRegister::entladen(&geduld);
}

void frmRechnerAuswaehlen::cmdUebernehmen_Click()
{
    const QList<QListWidgetItem*> gewaehlt = List1->selectedItems();
    // Without a selection the name is empty and is still written below, which clears the
    // receiver's field.
    const QString name = gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
    const QString aufrufer = Modul.AufrufendesFormular;
    if (Serverempfaenger().contains(aufrufer)) {
        // A receiver closed meanwhile is loaded unseen to take the name.
        QWidget* fenster = FensterHolen(aufrufer);
        // If the window cannot be had or has no such field, the write is skipped and the picker
        // closes all the same.
        if (auto* feld = fenster ? fenster->findChild<QLineEdit*>(QStringLiteral("txtRechner")) : nullptr)
            feld->setText(name);
    }
    FensterRegister::entladen(this);
}

void frmRechnerAuswaehlen::cmdAktualisieren_Click()
{
    laden();
}

void frmRechnerAuswaehlen::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

void frmRechnerAuswaehlen::List1_DblClick()
{
    cmdUebernehmen_Click();
}
