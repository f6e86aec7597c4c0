/*
 * Lets the user gather folders in a check list and hands that list to BesitzUebernehmenLauf, which
 * reports back through a small display adapter. The drive box, folder list and text box show one
 * current folder: ordnerSetzen and the folder list's change signal both end in anzeigen, which
 * lines them up. What is added to the list is the text box's content, so a typed path enters the
 * same way as a picked one. A tick selects a line both for removal and for the run. The
 * constructor loads the window's kept state and beimEntladen writes it back.
 */
#include "bulk/frmSammel_Besitzordner.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/ordnerliste.h"
#include "app/sammelfenster.h"
#include "app/steuerelemente.h"
#include "bulk/besitzlauf.h"
#include "bulk/sammelrechte.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Adapter between the run and the window, so that the run needs no knowledge of the widgets. It
// holds only a reference and lives on cmdStart_Click's stack, so the window must outlast the run.
class Titelanzeige : public BesitzAnzeige {
public:
    explicit Titelanzeige(frmSammel_Besitzordner& f) : m_f(f) {}
    void zeileWaehlen(int i) override
    {
        m_f.lstOrdner->setCurrentRow(i);
        // QProgressBar ignores a value outside its range, so the index is clamped to the range in
        // force. With three folders the run sets 0 to 2, but Form_Activate may have widened that
        // to 0 to 4 in the meantime.
        m_f.PB1->setValue(qBound(m_f.PB1->minimum(), i, m_f.PB1->maximum()));
    }
    void titel(const QString& text) override
    {
        m_f.sevXPForm1->setText(text);
        // setText alone only schedules a paint; repaint draws the line at once, without waiting
        // for the event loop.
        m_f.sevXPForm1->repaint();
    }
    // Shows the same text in the title band and in the text box. The text box loses the chosen
    // path by this, which is why cmdStart_Click clears it at the end.
    void fortschritt(const QString& text) override
    {
        titel(text);
        m_f.txtOrdner->setText(text);
        m_f.txtOrdner->repaint();
    }

private:
    frmSammel_Besitzordner& m_f;
};

} // namespace

frmSammel_Besitzordner::frmSammel_Besitzordner()
{
    setObjectName(QStringLiteral("frmSammel_Besitzordner"));
    setWindowTitle(QStringLiteral("Pfade und Rechte ändern"));
    sevXPForm1 = Beschriftung(this, "sevXPForm1", QStringLiteral("Pfade und Rechte ändern"));
    Hervorheben(sevXPForm1, 1.2);
    sevXPForm1->setAutoFillBackground(true);
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));
    Label2 = Beschriftung(this, "Label2", QStringLiteral("Besitzübernahme von Ordnern"));
    Hervorheben(Label2, 1.3);
    Label1 = Beschriftung(this, "Label1",
                          QStringLiteral("Besitz an Ordnern, Unterordnern und Dateien übernehmen"));

    Drive1 = Benannt(new QComboBox(this), "Drive1");
    Dir1 = new Ordnerliste(this);
    Dir1->setMinimumSize(240, 220);
    txtOrdner = Textfeld(this, "txtOrdner");
    cmdAuswahlAendern = Knopf(this, "cmdAuswahlAendern", QStringLiteral("Ordner der Liste hinzufügen >>"));
    lstOrdner = Benannt(new QListWidget(this), "lstOrdner");
    lstOrdner->setMinimumWidth(260);
    lblAnzahl = Beschriftung(this, "lblAnzahl", QStringLiteral("0 Ordner"));
    cmdMinus = Knopf(this, "cmdMinus", QString());
    cmdMinus->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    cmdMinus->setToolTip(QStringLiteral("Ausgwählte(n) Ordner wieder aus Liste entfernen"));
    PB1 = Benannt(new QProgressBar(this), "PB1");
    PB1->setTextVisible(false);
    PB1->setMaximumHeight(14);
    cmdStart = Knopf(this, "cmdStart", QStringLiteral(" Besitz übernehmen starten "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));

    frmFreigabe = Benannt(new QGroupBox(QStringLiteral("Neuer Besitzer:"), this), "frmFreigabe");
    optAdministrator = Option(frmFreigabe, "optAdministrator", QStringLiteral("Administrator"));
    optAdministratoren = Option(frmFreigabe, "optAdministratoren",
                                QStringLiteral("Gruppe der Administratoren (empfohlen)"), true);
    {
        auto* v = new QVBoxLayout(frmFreigabe);
        v->addWidget(optAdministrator);
        v->addWidget(optAdministratoren);
    }
    frmZugriffsrechte =
        Benannt(new QGroupBox(QStringLiteral("Zugriffsrechte auf Ordner:"), this), "frmZugriffsrechte");
    // The window's own controls go into row 0 and rows 4 to 6 of the grid returned here, leaving
    // rows 1 to 3 to the helper. A change of the helper's row count has to be matched by the
    // numbers below.
    QGridLayout* raster =
        rechterasterAnlegen(frmZugriffsrechte, QStringLiteral(" User"),
                            QStringLiteral(" Gruppe Administratoren"), QStringLiteral(" Administrator"),
                            {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")});
    // The button belongs to the Zugriffsrechte base and is not created in this constructor by
    // name, so it may be touched only after the grid helper has run.
    optFull_User->setChecked(true);
    chkZugriffsrechte_setzen = Haken(frmZugriffsrechte, "chkZugriffsrechte_setzen",
                                     QStringLiteral("Zugriffsrechte neu setzen:"), true);
    chkSystem = Haken(frmZugriffsrechte, "chkSystem", QStringLiteral("System"), true);
    chkSystem->setEnabled(false);
    optRechteErsetzen = Option(frmZugriffsrechte, "optRechteErsetzen",
                               QStringLiteral("Bestehende Rechte ersetzen und entfernen"));
    sevOption1 = Option(frmZugriffsrechte, "sevOption1",
                        QStringLiteral("Bestehende Rechte erweitern (hinzufügen)"), true);
    raster->addWidget(chkZugriffsrechte_setzen, 0, 0);
    raster->addWidget(Beschriftung(frmZugriffsrechte, "Label24", QStringLiteral("Read-Write-Full")), 0, 1, 1,
                      3);
    raster->addWidget(chkSystem, 4, 0);
    raster->addWidget(optRechteErsetzen, 5, 0, 1, 4);
    raster->addWidget(sevOption1, 6, 0, 1, 4);
    frmZugriffgruppen = zugriffsrahmenAnlegen(this, nullptr);
    frmZugriffgruppen->setObjectName(QStringLiteral("frmZugriffgruppen"));
    frmZugriffgruppen->setTitle(QStringLiteral("Zugriffsrecht Gruppen:"));

    auto* links = new QVBoxLayout;
    links->addWidget(Beschriftung(this, "Label5", QStringLiteral("Bitte das gewünschte Laufwerk wählen")));
    links->addWidget(Drive1);
    links->addWidget(Beschriftung(this, "Label3",
                                  QStringLiteral("Ordner hier wählen") + QString(16, QLatin1Char(' ')) +
                                      QStringLiteral("und mit >> in Auswahl übernehmen")));
    links->addWidget(Dir1, 1);
    links->addWidget(Beschriftung(this, "Label6", QStringLiteral("Ausgewähltes Verzeichnis:")));
    links->addWidget(txtOrdner);
    links->addWidget(cmdAuswahlAendern);
    auto* mitte = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Beschriftung(this, "lblAusgewählt", QStringLiteral("Ausgewählt:")));
    kopf->addWidget(lblAnzahl, 1);
    kopf->addWidget(cmdMinus);
    mitte->addLayout(kopf);
    mitte->addWidget(lstOrdner, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frmFreigabe);
    rechts->addWidget(frmZugriffsrechte);
    rechts->addWidget(frmZugriffgruppen, 1);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 2);
    spalten->addLayout(mitte, 2);
    spalten->addLayout(rechts, 2);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdStart);
    auto* l = new QVBoxLayout(this);
    l->addWidget(sevXPForm1);
    l->addWidget(Label2);
    l->addWidget(Label1);
    l->addLayout(spalten, 1);
    l->addWidget(PB1);
    l->addLayout(unten);

    // activated is sent only for a choice made by the user. The setCurrentIndex calls here and in
    // anzeigen therefore do not come back into this handler.
    connect(Drive1, &QComboBox::activated, this, [this](int i) {
        // "D:" becomes the root "D:\". If that root cannot be opened, for instance a drive without
        // a medium, the box jumps back to the drive of the folder still shown.
        if (!ordnerSetzen(Drive1->itemData(i).toString().left(2) + QLatin1Char('\\')))
            Drive1->setCurrentIndex(Drive1->findData(ordner().left(2)));
    });
    // A single click only copies the entry's path to the text box, ready to be added. The current
    // folder changes through ordnerGewechselt, which then resets the text box by way of anzeigen.
    connect(Dir1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { txtOrdner->setText(e->data(Ordnerliste::PfadRolle).toString()); });
    connect(Dir1, &Ordnerliste::ordnerGewechselt, this, &frmSammel_Besitzordner::anzeigen);
    connect(cmdAuswahlAendern, &QPushButton::clicked, this, [this] { cmdAuswahlAendern_Click(); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { cmdMinus_Click(); });
    connect(chkZugriffsrechte_setzen, &QCheckBox::clicked, this,
            [this] { chkZugriffsrechte_setzen_Click(); });
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, [this] { cmdListeBearbeiten_Click(); });
    // The run uses the rights table the bulk runs share: never during one of them.
    connect(cmdStart, &QPushButton::clicked, this,
            [this] { SammelLaufAusfuehren(this, [this] { cmdStart_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // Comes before the drives are read: whatever text this restores in txtOrdner is replaced as
    // soon as the first drive's root can be opened below.
    FormularLaden(this);
    // Restored lines come back unticked.
    for (int i = 0; i < lstOrdner->count(); ++i) {
        QListWidgetItem* e = lstOrdner->item(i);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so setting the state is
        // needed even for an unticked line.
        e->setCheckState(Qt::Unchecked);
    }
    Dateiserver& fs = DateiserverAktiv();
    // The drive name is stored as text and as item data; the data is what findData searches when
    // the box has to follow the folder.
    for (const Laufwerk& lw : fs.laufwerke(fs.lokalerRechner()))
        Drive1->addItem(lw.name, lw.name);
    if (Drive1->count() > 0)
        ordnerSetzen(Drive1->itemData(0).toString().left(2) + QLatin1Char('\\'));
    DomaeneFuellen();
    AdministratorenZeileErgaenzen(*this);
}

QString frmSammel_Besitzordner::ordner() const
{
    return Dir1->ordner();
}

// Tests the folder on the local computer before anything changes, so on false (empty or not found)
// the lists and the text box keep their state. anzeigen is called directly so that the display is
// right whether or not the list signals the change; a second call sets the same values again.
bool frmSammel_Besitzordner::ordnerSetzen(const QString& pfad)
{
    Dateiserver& fs = DateiserverAktiv();
    if (pfad.isEmpty() || !fs.ordnerExistiert(pfad, fs.lokalerRechner()))
        return false;
    Dir1->ordnerSetzen(pfad);
    anzeigen();
    return true;
}

// The drive and the text box follow the folder list.
void frmSammel_Besitzordner::anzeigen()
{
    // MatchFixedString compares without regard to case, so a folder on "d:" still finds the entry
    // "D:". A folder without a matching drive gives -1 and leaves the box alone.
    const int i = Drive1->findData(ordner().left(2), Qt::UserRole, Qt::MatchFixedString);
    if (i >= 0)
        Drive1->setCurrentIndex(i);
    txtOrdner->setText(ordner());
}

void frmSammel_Besitzordner::changeEvent(QEvent* e)
{
    Fenster::changeEvent(e);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow lets only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Runs on every activation, also when a message box closes and the window becomes active again. It
// empties the bar and sets a range one step longer than the list, for example 0 to 4 for three
// lines; cmdStart_Click and cmdMinus_Click set their own range before they count.
void frmSammel_Besitzordner::Form_Activate()
{
    PB1->setRange(0, lstOrdner->count() + 1);
    PB1->setValue(0);
}

// Takes the text box as it stands, whether picked or typed. Passing lstOrdner to the item's
// constructor appends it and gives it to the list. The new line is ticked, so a run started right
// away includes it.
void frmSammel_Besitzordner::cmdAuswahlAendern_Click()
{
    auto* e = new QListWidgetItem(txtOrdner->text(), lstOrdner);
    e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
    e->setCheckState(Qt::Checked);
}

void frmSammel_Besitzordner::cmdMinus_Click()
{
    // The lower limit of 1 matters for an empty list: a range of 0 to 0 would make Qt show a busy
    // bar.
    PB1->setRange(0, qMax(1, lstOrdner->count()));
    for (int i = lstOrdner->count() - 1; i >= 0; --i) {
        PB1->setValue(i);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        if (lstOrdner->item(i)->checkState() == Qt::Checked)
            delete lstOrdner->takeItem(i);
    }
    PB1->setValue(0);
}

void frmSammel_Besitzordner::chkZugriffsrechte_setzen_Click()
{
    const bool an = chkZugriffsrechte_setzen->isChecked();
    // The switch itself is not in this list, nor is the group box that holds it; disabling either
    // would make it impossible to tick the switch again.
    for (QWidget* w : std::initializer_list<QWidget*>{
             frmZugriffgruppen, lstZugriffGruppen, cmdListeBearbeiten, chkAdmin, chkAdmins, chkSystem,
             optRead_User, optWrite_User, optFull_User, optRead_Admin, optWrite_Admin, optFull_Admin,
             optRead_Admins, optWrite_Admins, optFull_Admins})
        w->setEnabled(an);
}

void frmSammel_Besitzordner::cmdListeBearbeiten_Click()
{
    // The caller's name goes into the shared state before the window opens, so it is in place when
    // that window is built.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmZugriffGruppenSammel"));
}

// Call it through SammelLaufAusfuehren, as the start button does; called directly it would skip
// the lock against the other bulk runs.
void frmSammel_Besitzordner::cmdStart_Click()
{
    if (lstOrdner->count() == 0) {
        Meldung(QStringLiteral("Keine Ordner in Auswahl!"), MB::OK, QString());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar counts row indexes, so its maximum is the last index: 2 for three folders.
    PB1->setRange(0, qMax(0, lstOrdner->count() - 1));
    PB1->setValue(0);
    QList<BesitzOrdner> liste;
    // Unticked lines are passed along with their state instead of being left out. Positions in
    // liste thus equal rows of lstOrdner, which zeileWaehlen relies on.
    for (int i = 0; i < lstOrdner->count(); ++i)
        liste.append({lstOrdner->item(i)->text(), lstOrdner->item(i)->checkState() == Qt::Checked});
    Titelanzeige anzeige(*this);
    const QString ende = BesitzUebernehmenLauf(liste, anzeige);
    // Every setOverrideCursor needs exactly one restore; it is done before the message so that the
    // box appears with the normal pointer.
    QApplication::restoreOverrideCursor();
    Meldung(QStringLiteral("Fertig!") + QStringLiteral("\r\n") + QString::number(lstOrdner->count()) +
                QStringLiteral(" Ordner mit allen Unterordnern bearbeitet"),
            MB::OK, QString());
    // The run's closing line goes into the title band only after the message has been confirmed.
    sevXPForm1->setText(ende);
    txtOrdner->clear();
    PB1->setValue(0);
}

void frmSammel_Besitzordner::beimEntladen()
{
    FormularSpeichern(this);
    // The main window is looked up by name because it may not be there. show alone would not bring
    // an already visible window to the front, hence raise and activateWindow.
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
        haupt->activateWindow();
    }
}
