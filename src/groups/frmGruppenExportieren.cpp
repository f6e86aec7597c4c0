/*
 * Lets the user move groups from the list of groups found to an export list and writes that list
 * to a text file or a sheet, with or without the members. The two lists and their buttons come
 * from shared helpers, while this code adds the layout, the options and the two exports. Both
 * exports take the list in its displayed order and the server from the text field, whereas the
 * list of groups found is filled from Modul.Domaene. Groups are marked in the export list as they
 * are processed, which shows the progress.
 */
#include "groups/frmGruppenExportieren.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/frmHilfe.h"
#include "app/hauptbilder.h"
#include "app/protokolldatei.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "groups/gruppenexport.h"
#include "groups/listen.h"
#include "platform/adsi/ads.h"
#include "platform/tabelle/tabelle.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Used both to test whether that window kind is known and to open it, so the two cannot drift
// apart.
const QString Serverauswahl = QStringLiteral("frmRechnerAuswählen");

// Creates a button with its object name in one step. It is also handed to gruppenauswahlAnlegen,
// so the shared buttons are built the same way; a change to its signature affects that call too.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

} // namespace

frmGruppenExportieren::frmGruppenExportieren()
{
    setObjectName(QStringLiteral("frmGruppenExportieren"));
    setWindowTitle(QStringLiteral("Gruppen exportieren"));
    setWindowIcon(MenueBild(QStringLiteral("export_disk")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Export von Gruppen"));
    Hervorheben(lblHeader, 1.3);

    // Has to be set before the list is filled for the first time, which happens at the end of this
    // constructor.
    gruppenordnung = GruppenlisteVor;
    // The lists, the four move buttons and the count label used below are not created in this
    // constructor itself, so this call must come before their first use.
    gruppenauswahlAnlegen(this, knopf, Knopffolge::HinZurueck, false);
    lstGruppen->setMinimumSize(240, 280);
    lstExportGruppen->setMinimumSize(240, 280);

    auto* rahmenRechner = new QGroupBox(QStringLiteral("Domäne / Server:"), this);
    txtRechner = Textfeld(rahmenRechner, "txtRechner");
    Command10 = knopf(rahmenRechner, "Command10", QStringLiteral("Suchen"));
    cmdGruppenAnzeigen = knopf(rahmenRechner, "cmdGruppenAnzeigen", QStringLiteral("Gefundene Gruppen aktualisieren"));
    auto* r = new QGridLayout(rahmenRechner);
    r->addWidget(txtRechner, 0, 0);
    r->addWidget(Command10, 0, 1);
    // Spans both columns, below the server field and its search button.
    r->addWidget(cmdGruppenAnzeigen, 1, 0, 1, 2);

    auto* rahmenExport = new QGroupBox(QStringLiteral("Export-Einstellungen"), this);
    // Including the members is the preset; the saved window state may change it when it is loaded
    // below.
    optGruppenMitglieder = Option(rahmenExport, "optGruppenMitglieder", QStringLiteral("Gruppenmitglieder einschliessen"), true);
    optGruppenNamen = Option(rahmenExport, "optGruppenNamen", QStringLiteral("Nur Gruppennamen exportieren"));
    cmdHilfeGruppen = knopf(rahmenExport, "cmdHilfeGruppen", QStringLiteral("?"));
    cmdHilfeGruppen->setFixedWidth(32);
    auto* e = new QGridLayout(rahmenExport);
    e->addWidget(optGruppenMitglieder, 0, 0);
    e->addWidget(cmdHilfeGruppen, 0, 1);
    e->addWidget(optGruppenNamen, 1, 0);

    cmdExportGruppen = knopf(this, "cmdExportGruppen", QStringLiteral("Export der Gruppen in Textdatei"));
    cmdGruppenNachExcel = knopf(this, "cmdGruppenNachExcel", QStringLiteral("Export der Gruppen nach Excel"));
    cmdBack = knopf(this, "cmdBack", QStringLiteral(" Zurück"));

    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Gefundene Gruppen:"), this));
    links->addWidget(lstGruppen, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    // The order in this list is the order from top to bottom between the two lists; the stretches
    // before and after keep the buttons centred vertically.
    for (QPushButton* k : {cmdGruppenEinzeln, cmdGruppenAlle, cmdGruppenWeg1, cmdGruppenAlleWeg}) {
        k->setFixedWidth(44);
        mitte->addWidget(k);
    }
    mitte->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("zu exportierende Gruppen:"), this));
    rechts->addWidget(lstExportGruppen, 1);
    rechts->addWidget(lblAnzahlGruppen);
    auto* listen = new QHBoxLayout;
    listen->addLayout(links, 1);
    listen->addLayout(mitte);
    listen->addLayout(rechts, 1);
    auto* einstellungen = new QHBoxLayout;
    einstellungen->addWidget(rahmenRechner, 1);
    einstellungen->addWidget(rahmenExport, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdBack);
    unten->addStretch(1);
    unten->addWidget(cmdExportGruppen);
    unten->addWidget(cmdGruppenNachExcel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addLayout(listen, 1);
    l->addLayout(einstellungen);
    l->addLayout(unten);
    resize(720, 560);

    connect(cmdGruppenAnzeigen, &QPushButton::clicked, this, &frmGruppenExportieren::cmdGruppenAnzeigen_Click);
    // Connects the shared move buttons, which is why no connect for them appears here.
    gruppenknoepfeVerbinden(this);
    connect(Command10, &QPushButton::clicked, this, &frmGruppenExportieren::Command10_Click);
    connect(cmdHilfeGruppen, &QPushButton::clicked, this, &frmGruppenExportieren::cmdHilfeGruppen_Click);
    connect(cmdExportGruppen, &QPushButton::clicked, this, &frmGruppenExportieren::cmdExportGruppen_Click);
    connect(cmdGruppenNachExcel, &QPushButton::clicked, this, &frmGruppenExportieren::cmdGruppenNachExcel_Click);
    connect(cmdBack, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
    // The server picker comes with its own window.
    Command10->setEnabled(FensterartBekannt(Serverauswahl));

    // Load: only the export option comes back from the window state.
    FormularLaden(this);
    // Overrides a server name that loading may have brought back, so the window starts with the
    // current domain.
    txtRechner->setText(Modul.Domaene);
    // Comes last because it needs the finished lists and the count label; the user sees the groups
    // without pressing the button first.
    cmdGruppenAnzeigen_Click();
}

// Saves the state, then brings the main window back to the front. The register lookup may give
// null when no main window is open, for instance while the program is closing, hence the test.
void frmGruppenExportieren::beimEntladen()
{
    FormularSpeichern(this);
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
    }
}

// Takes the texts in row order. Both exports rely on this: the index they report back is used
// directly as a row of lstExportGruppen.
QStringList frmGruppenExportieren::exportliste() const
{
    return Listentexte(lstExportGruppen);
}

void frmGruppenExportieren::cmdGruppenAnzeigen_Click()
{
    // The list always comes from Domaene; txtRechner is only for the exports.
    domaenenGruppenZeigen(Modul.Domaene, true);
    // Errors left over from reading the groups are dropped, so they are not taken for errors of a
    // later directory call.
    AdsFehlerLoeschen();
    GruppenanzahlAnzeigen();
}

void frmGruppenExportieren::Command10_Click()
{
    // Set before the picker opens, so that it can already see which window called it while it
    // loads.
    Modul.AufrufendesFormular = QStringLiteral("frmGruppenExportieren");
    FensterZeigen(Serverauswahl);
}

void frmGruppenExportieren::cmdHilfeGruppen_Click()
{
    const QStringList zeilen = {
        QStringLiteral("Es können die bestehenden Usernamen in die Exportdatei integriert werden, damit beim "
                       "späteren Import die User gleich wieder in die korrekten Gruppen übernommen werden. "),
        QString(),
        QStringLiteral("Wichtig!"),
        QStringLiteral("Dabei müssen die User bereits auf dem Zielsystem angelegt sein."),
        QStringLiteral("Also Reihenfolge beachten:"),
        QStringLiteral("Erst -> Import User"),
        QStringLiteral("dann -> Import Gruppen mit deren Mitgliedern"),
    };
    // The empty entry in the list becomes a blank line in the help text.
    frmHilfe::zeigenMit(QStringLiteral("Hilfe Export Gruppen / Mitglieder"), zeilen.join(CrLf));
    // Comes after zeigenMit so that the focus goes to the text of the help window already on show.
    Form<frmHilfe>().txtAusgabe->setFocus();
}

// Exports to a text file. An empty list, a cancelled file dialog and a refused overwrite each end
// the method before GruppenTextexport is called, so an existing file is not touched in these
// cases.
void frmGruppenExportieren::cmdExportGruppen_Click()
{
    if (lstExportGruppen->count() == 0) {
        Meldung(QStringLiteral("Bitte erst die gewünschten Gruppen auswählen!"), MB::Information,
                QStringLiteral("Keine Gruppen in Auswahl"));
        return;
    }
    // Starts in the program's "Export" folder and proposes "txt" as the extension.
    const QString pfad = FileSave(QStringLiteral("Gruppenexport speichern unter"),
                                  QStringLiteral("Text (*.txt;*.asc;*.csv)|*.txt;*.asc;*.csv|Alle (*.*)|*.*"),
                                  ProgrammUnterpfad(QStringLiteral("Export")), QStringLiteral("txt"));
    if (pfad.isEmpty())
        return;
    const QString server = txtRechner->text();
    // The question appears only when the file exists. Any answer other than Yes ends the export,
    // including closing the message if that does not count as Yes.
    if (QFileInfo::exists(pfad) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo | MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    // The callback selects the row of the group being worked on; i counts from 0 like the rows.
    const Textexport t = GruppenTextexport(pfad, exportliste(), server, optGruppenMitglieder->isChecked(),
                                           [this](int i) { lstExportGruppen->setCurrentRow(i); });
    Meldung(QString::number(lstExportGruppen->count()) + QStringLiteral(" Gruppen in Textdatei exportiert!") + CrLf +
                QString::number(t.fehler) + QStringLiteral(" Fehler aufgetreten"),
            MB::OK, QStringLiteral("Fertig!"));
}

void frmGruppenExportieren::cmdGruppenNachExcel_Click()
{
    if (lstExportGruppen->count() == 0) {
        Meldung(QStringLiteral("Bitte erst die gewünschten Gruppen auswählen!"), MB::Information,
                QStringLiteral("Keine Gruppen in Auswahl"));
        return;
    }
    // A copy taken once: events are processed during the export, so the list on screen could
    // change meanwhile, but the names and their count stay fixed for this run.
    const QStringList gruppen = exportliste();
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Exportiere..."));
    // The bar counts from 1, the callback from 0: with three groups, i = 0, 1, 2 sets the values
    // 1, 2, 3 and ends at the maximum. qMax keeps the range valid even for an empty list.
    geduld.ProgressBar1->setRange(1, qMax(1, int(gruppen.size())));
    const Tabellenblatt blatt =
        GruppenTabelle(gruppen, txtRechner->text(), optGruppenMitglieder->isChecked(), [&](int i) {
            geduld.ProgressBar1->setValue(i + 1);
            geduld.ausgabeSetzen(QStringLiteral("Exportiere...") + gruppen.at(i));
            lstExportGruppen->setCurrentRow(i);
            // The export runs in the GUI thread; without this call the bar and the text would not
            // be redrawn until it is finished.
            QCoreApplication::processEvents();
        });
    // The wait window goes before the sheet is shown, so it neither covers the sheet nor stays
    // behind the error message. The callback holds a reference to it and must not run after this
    // point.
    FensterRegister::entladen(&geduld);
    // The sheet is complete by now; a false result here concerns only showing it.
    if (!TabelleZeigen(blatt, QStringLiteral("Gruppenexport")))
        Meldung(QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"), MB::Critical,
                QStringLiteral("Fehler!"));
}
