/*
 * Lets the user pick computers of the domain and delivers them to the window that asked for them.
 * The constructor builds the controls and then calls laden, which reads the computers into
 * lstGefunden. The arrow buttons shift names between that list and lstExport, and lblAnzahlUser
 * follows the size of lstExport. cmdFertig_Click looks up the caller, named in
 * Modul.AufrufendesFormular, in the receiver table and writes the chosen names into its list;
 * cmdZurueck_Click closes without handing anything over.
 */
#include "workstations/frmComputerAuswahl.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmGeduld.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "workstations/rechner.h"
#include "workstations/rechnerliste.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object name of the list looked for in the receiving window; a receiver must have a QListWidget
// of this name to get the computers.
const QString Empfaengerliste = QStringLiteral("lstWorkstations");

// Extended selection is what makes the multiple choice with CTRL and SHIFT, promised in
// lblHinweis, work.
QListWidget* rechnerliste(QWidget* eltern, const char* name)
{
    auto* l = Benannt(new QListWidget(eltern), name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(220, 300);
    return l;
}

QPushButton* pfeil(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    QPushButton* k = Knopf(eltern, name, text);
    k->setToolTip(tipp);
    k->setFixedWidth(48);
    return k;
}

} // namespace

// The windows that can receive computers, each with a flag: true replaces the contents of its
// list, false appends to them. A new caller needs a row here, otherwise cmdFertig_Click passes
// nothing on.
const QList<Rechnerempfaenger>& Rechnerempfaengertabelle()
{
    // Built on the first call and kept for the program run, so the returned reference stays valid.
    static const QList<Rechnerempfaenger> t = {
        {QStringLiteral("frmSammel_Workstations"), true},
        {QStringLiteral("frmSammel_Hauptbenutzer"), false},
        {QStringLiteral("frmImportAssistent05"), false},
        {QStringLiteral("frmImport"), false},
        {QStringLiteral("frmRemote_Shutdown"), false},
        {QStringLiteral("frmSammel_AdminPasswort"), true},
        {QStringLiteral("frmAbgleichSchritt05"), false},
        {QStringLiteral("frmUserEditieren"), false},
        {QStringLiteral("frmSammel_ProfileLoeschen"), false},
    };
    return t;
}

frmComputerAuswahl::frmComputerAuswahl()
{
    setObjectName(QStringLiteral("frmComputerAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl Computer"));

    auto* kopf = new QWidget(this);
    // The palette of the coloured band is kept so that both header labels can take it over.
    const QPalette band = Farbfeld(kopf, QColor(0x2f, 0x4f, 0x7f));
    lblHeader = Beschriftung(kopf, "lblHeader", QStringLiteral("Sammeländerung Auswahl Workstations"));
    Hervorheben(lblHeader, 1.3);
    lblHeader2 = Beschriftung(kopf, "lblHeader2", QStringLiteral(" Computer für Sammeländerung auswählen:"));
    lblHeader->setPalette(band);
    lblHeader2->setPalette(band);
    auto* k = new QVBoxLayout(kopf);
    k->setContentsMargins(10, 8, 10, 8);
    k->addWidget(lblHeader);
    k->addWidget(lblHeader2);

    lblHinweis =
        Beschriftung(this, "lblHinweis",
                     QStringLiteral("Wählen Sie die gewünschten Computer mit der Maus aus (Mehrfachauswahl "
                                    "mit STRG bzw. SHIFT möglich)"));
    lblHinweis->setWordWrap(true);

    lstGefunden = rechnerliste(this, "lstGefunden");
    lstExport = rechnerliste(this, "lstExport");
    cmdUebernehmen1 =
        pfeil(this, "cmdUebernehmen1", QStringLiteral(">"), QStringLiteral("Ausgewählte User übernehmen"));
    cmdUebernehmenAlle =
        pfeil(this, "cmdUebernehmenAlle", QStringLiteral(">>"), QStringLiteral("Alle User übernehmen"));
    cmdNichtUebernehmen = pfeil(this, "cmdNichtUebernehmen", QStringLiteral("<"),
                                QStringLiteral("Ausgewählte User aus Exportliste streichen"));
    cmdAlleRaus = pfeil(this, "cmdAlleRaus", QStringLiteral("<<"),
                        QStringLiteral("Alle User aus Exportliste streichen"));
    // The starting text matches the still empty lstExport, as laden does not call anzahlZeigen.
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("0 Computer in  Auswahl"));
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral("Fertig - Weiter "));
    // The object name contains the umlaut while the member does not; a lookup by name has to use
    // "cmdZurück".
    cmdZurueck = Knopf(this, "cmdZurück", QStringLiteral(" Zurück"));

    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Gefundene Computer in Domäne:"), this));
    links->addWidget(lstGefunden, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(new QLabel(QStringLiteral("über nehmen"), this), 0, Qt::AlignHCenter);
    mitte->addWidget(cmdUebernehmen1);
    mitte->addWidget(cmdUebernehmenAlle);
    mitte->addSpacing(16);
    mitte->addWidget(new QLabel(QStringLiteral("zurück"), this), 0, Qt::AlignHCenter);
    mitte->addWidget(cmdNichtUebernehmen);
    mitte->addWidget(cmdAlleRaus);
    mitte->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Erlaubte Computer für User:"), this));
    rechts->addWidget(lstExport, 1);
    rechts->addWidget(lblAnzahlUser);
    auto* listen = new QHBoxLayout;
    // Both lists share extra width equally, while the column of arrows between them gets no
    // stretch.
    listen->addLayout(links, 1);
    listen->addLayout(mitte);
    listen->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdFertig);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->addWidget(kopf);
    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(10, 4, 10, 0);
    innen->addWidget(lblHinweis);
    innen->addLayout(listen, 1);
    innen->addLayout(unten);
    l->addLayout(innen, 1);
    resize(620, 500);

    connect(cmdUebernehmen1, &QPushButton::clicked, this, &frmComputerAuswahl::cmdUebernehmen1_Click);
    connect(cmdUebernehmenAlle, &QPushButton::clicked, this, &frmComputerAuswahl::cmdUebernehmenAlle_Click);
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this, &frmComputerAuswahl::cmdNichtUebernehmen_Click);
    connect(cmdAlleRaus, &QPushButton::clicked, this, &frmComputerAuswahl::cmdAlleRaus_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmComputerAuswahl::cmdFertig_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmComputerAuswahl::cmdZurueck_Click);

    // Comes last because it fills the lists created above. The reading therefore takes place
    // inside the constructor, before the caller gets the window.
    laden();
}

// Reads the computers of the domain while a progress window and the wait cursor are shown. The
// domain used is kept in m_domaene; Modul.Domaene is not changed.
void frmComputerAuswahl::laden()
{
    // An empty shared domain name gives way to the logged-on user's domain
    // for this loading only.
    m_domaene = Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene;
    lstGefunden->clear();
    lstExport->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Verbinde mich mit ... ") + m_domaene);
    // The bar counts computers from 1 to 100 and is no percentage, as the total is not known while
    // reading: the 40th computer sets it to 40.
    geduld.ProgressBar1->setRange(1, 100);
    // From the 101st computer on the value lies beyond the maximum: the bar stays full.
    QStringList namen = DomaenenRechnerLesen(m_domaene, [&geduld](int zaehler, const QString& name) {
        geduld.ProgressBar1->setValue(zaehler);
        geduld.ausgabeSetzen(QStringLiteral("Lese Computer ein...") + name);
    });
    // Sorted before the list is filled, so the names appear in order and not as they were read.
    RechnerSortieren(namen);
    lstGefunden->addItems(namen);
    // The progress window may go only now, since the callback above writes to it through a
    // reference. The cursor set before the reading is restored right after it.
    FensterRegister::entladen(&geduld);
    QApplication::restoreOverrideCursor();
}

// Counts the rows of lstExport afresh, so the handlers need not keep a counter; each calls this
// after changing the lists.
void frmComputerAuswahl::anzahlZeigen()
{
    lblAnzahlUser->setText(QString::number(lstExport->count()) + QStringLiteral(" Computer in Auswahl"));
}

// The source list comes first, the target second; cmdNichtUebernehmen_Click makes the same call
// with the two exchanged.
void frmComputerAuswahl::cmdUebernehmen1_Click()
{
    GewaehlteVerschieben(lstGefunden, lstExport);
    anzahlZeigen();
}

void frmComputerAuswahl::cmdUebernehmenAlle_Click()
{
    AlleVerschieben(lstGefunden, lstExport);
    anzahlZeigen();
}

void frmComputerAuswahl::cmdNichtUebernehmen_Click()
{
    GewaehlteVerschieben(lstExport, lstGefunden);
    anzahlZeigen();
}

// Asks first, because a single click would undo the whole choice. The single arrows and the one
// that takes over all computers work without a question.
void frmComputerAuswahl::cmdAlleRaus_Click()
{
    if (Meldung(QStringLiteral(
                    "Wollen Sie wirklich alle bereits in die Liste übernommenen Computer wieder entfernen?"),
                MB::YesNo | MB::Critical, QStringLiteral("User aus Liste entfernen")) == MB::AntwortYes)
        AlleVerschieben(lstExport, lstGefunden);
    // Runs after No as well, where the count simply stays the same.
    anzahlZeigen();
}

// Hands the chosen names to the caller's list and closes the window. If the caller is not in the
// table, cannot be fetched or has no such list, the window closes without a message and nothing is
// passed on.
void frmComputerAuswahl::cmdFertig_Click()
{
    // The caller is read only at this moment, so the shared value must still name the right window
    // when the button is pressed.
    const QString aufrufer = Modul.AufrufendesFormular;
    const auto& tabelle = Rechnerempfaengertabelle();
    const auto it = std::find_if(tabelle.cbegin(), tabelle.cend(),
                                 [&aufrufer](const Rechnerempfaenger& e) { return e.fenster == aufrufer; });
    // Only the receiving window's list changes: a list put together in
    // another window stays as it is. A receiver not loaded is loaded unseen.
    if (it != tabelle.cend()) {
        QWidget* fenster = FensterHolen(it->fenster);
        // A null window and a window without the list both end in a null pointer here, so one test
        // covers the two cases.
        if (auto* liste = fenster ? fenster->findChild<QListWidget*>(Empfaengerliste) : nullptr) {
            // With PC1 and PC2 in the receiver and PC3 chosen, a replacing window ends with PC3
            // alone, an appending one with PC1, PC2 and PC3. An empty choice empties the list of a
            // replacing window.
            if (it->ersetzen)
                liste->clear();
            // Copies the texts in the order shown and leaves the rows in lstExport.
            for (int i = 0; i < lstExport->count(); ++i)
                liste->addItem(lstExport->item(i)->text());
        }
    }
    // Must follow the copying, since lstExport belongs to the window being unloaded.
    FensterRegister::entladen(this);
}

// Leaves the caller's list untouched; the choice made here is dropped without a question.
void frmComputerAuswahl::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}
