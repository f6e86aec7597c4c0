/*
 * Runs the frame of the user editor: ten tab pages, the buttons below them and the question about
 * unsaved edits. The constructor builds and connects the widgets, loads the user and then takes a
 * snapshot of each page into m_staende, so later comparisons measure edits against the loaded
 * state. When a tab is left or the window is closed with the back button, the page concerned is
 * compared with its snapshot. A Yes goes through the save button's handler, which picks the save
 * member by the page in front and renews that snapshot. Page numbers count from 1, tab indexes and
 * m_staende from 0.
 */
#include "users/frmUserEditieren.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "app/Anmeldezeitenraster.h"
#include "users/frmPasswort.h"
#include "users/frmUserEditieren_intern.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace editor;

namespace {

// One name for two uses: FensterknoepfeAnpassen checks whether this window kind is known, and
// btnVersetzen_Click fetches the window by it. Both must mean the same window, or the button would
// be enabled for one that cannot be fetched.
const QString kPicker = QStringLiteral("frmKlassenOU_Auswahl");

} // namespace

// The order matters. The page builders assign the widget members that verbinden and FormLoad rely
// on, and the snapshots must follow the load, or the loaded values would count as edits. The tab
// signal is connected last, so page changes during building and loading ask nothing.
frmUserEditieren::frmUserEditieren()
{
    setObjectName(QStringLiteral("frmUserEditieren"));
    setWindowTitle(QStringLiteral("Einzeluser bearbeiten"));
    aufbauen();
    verbinden();
    FensterknoepfeAnpassen();
    m_geladen = FormLoad();
    seitenMerken();
    // Without this the index would still be -1 at the first tab change; the page left would then
    // be number 0, which is never asked about, and its edits would go unnoticed.
    m_seiteIndex = sevTabStrip1->currentIndex();
    connect(sevTabStrip1, &QTabWidget::currentChanged, this, &frmUserEditieren::seiteGewechselt);
}

// Takes a new snapshot of one page, or of all pages when seite is 0. After saving page 4 only
// m_staende[3] is renewed; edits noted for other pages keep their old basis, since resize to an
// unchanged count leaves the entries alone.
void frmUserEditieren::seitenMerken(int seite)
{
    m_staende.resize(sevTabStrip1->count());
    for (int i = 0; i < sevTabStrip1->count(); ++i)
        if (seite == 0 || seite == i + 1)
            // The list of groups to choose from is no edit of the user.
            m_staende[i].merken(sevTabStrip1->widget(i), {QStringLiteral("lstGruppen")});
}

int frmUserEditieren::ungespeicherteSeiteKlaeren(int seite)
{
    // The range test comes first because it protects the index into m_staende. A number outside
    // the pages is treated like an unchanged page.
    if (seite < 1 || seite > int(m_staende.size()) || !m_staende[seite - 1].geaendert())
        return MB::AntwortNo;
    // The captions carry the shortcut mark, so "&Profil/Pfade" becomes "Profil/Pfade" in the
    // question.
    const QString name = sevTabStrip1->tabText(seite - 1).remove(QLatin1Char('&'));
    const int antwort =
        Meldung(QStringLiteral("Die Änderungen auf der Seite \"") + name +
                    QStringLiteral("\" sind noch nicht gespeichert.\r\nSollen sie jetzt gespeichert werden?"),
                MB::YesNoCancel | MB::Question, QStringLiteral("User speichern"));
    if (antwort == MB::AntwortYes) {
        // cmdSpeichern_Click saves the page in front, but on a tab change the new page is already
        // there. Going from page 4 to page 2, index 1 is current: index 3 is brought back,
        // Save_Profil runs, then index 1 returns. The blocker keeps these two switches from
        // calling seiteGewechselt again; the pages still change, as only the tab widget's own
        // signals are held back.
        const QSignalBlocker still(sevTabStrip1);
        const int jetzt = sevTabStrip1->currentIndex();
        sevTabStrip1->setCurrentIndex(seite - 1);
        cmdSpeichern_Click();
        sevTabStrip1->setCurrentIndex(jetzt);
    } else if (antwort == MB::AntwortNo) {
        // Puts the page back to its snapshot, so discarded edits do not raise the same question
        // next time.
        m_staende[seite - 1].zuruecksetzen();
    }
    // Callers test only for Cancel, so an answer other than Yes or No is turned into Cancel and
    // keeps the user on the page.
    return antwort == MB::AntwortYes || antwort == MB::AntwortNo ? antwort : MB::AntwortCancel;
}

void frmUserEditieren::seiteGewechselt(int index)
{
    // The signal arrives after the switch, so the page being left is known only from m_siteIndex.
    const int vorher = m_seiteIndex;
    if (vorher == index)
        return;
    if (ungespeicherteSeiteKlaeren(vorher + 1) == MB::AntwortCancel) {
        // Stay on the page with the edits.
        const QSignalBlocker still(sevTabStrip1);
        // m_seiteIndex is left as it was and matches the restored tab again. Without the blocker
        // the return would itself be reported as a page change.
        sevTabStrip1->setCurrentIndex(vorher);
        return;
    }
    m_seiteIndex = index;
}

// Numbers outside 1 to 10 are ignored and the current page stays.
void frmUserEditieren::SeiteWaehlen(int seite)
{
    if (seite >= SeiteAllgemein && seite <= SeiteWorkstations)
        sevTabStrip1->setCurrentIndex(seite - 1);
}

int frmUserEditieren::SeiteAktuell() const
{
    return sevTabStrip1->currentIndex() + 1;
}

void frmUserEditieren::aufbauen()
{
    sevXPForm1 = Beschriftung(this, "sevXPForm1", QStringLiteral("Einzeluser bearbeiten"));
    Farbfeld(sevXPForm1, QColor(0, 70, 140));
    Hervorheben(sevXPForm1, 1.3);
    sevXPForm1->setContentsMargins(10, 6, 10, 6);

    lblLoginname = Beschriftung(this, "lblLoginname", QStringLiteral("Username"));
    Hervorheben(lblLoginname, 1.15);
    lblADsPath = Beschriftung(this, "lblADsPath", QString());
    lblADsPath->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The tabs must be added in the order of the enum Seite: page number minus 1 is the tab index,
    // and cmdSpeichern_Click chooses the save member by it. A tab inserted in one place only would
    // save the wrong page.
    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    sevTabStrip1->addTab(seiteAllgemein(), QStringLiteral("&Allgemein"));
    sevTabStrip1->addTab(seiteAdresse(), QStringLiteral("A&dresse"));
    sevTabStrip1->addTab(seiteAnmeldezeiten(), QStringLiteral("Anmelde&zeiten"));
    sevTabStrip1->addTab(seiteProfil(), QStringLiteral("&Profil/Pfade"));
    sevTabStrip1->addTab(seiteOffice365(), QStringLiteral("&Office365"));
    sevTabStrip1->addTab(seiteKonto(), QStringLiteral("&Konto/Passwort"));
    sevTabStrip1->addTab(seiteGruppen(), QStringLiteral("&Gruppen"));
    sevTabStrip1->addTab(seiteDiskquota(), QStringLiteral("Disk&quota"));
    sevTabStrip1->addTab(seiteTerminal(), QStringLiteral("&Terminaldienste"));
    sevTabStrip1->addTab(seiteWorkstations(), QStringLiteral("&Workstations"));
    // Every tab stays visible; the window is as wide as the ten captions.
    sevTabStrip1->setUsesScrollButtons(false);
    SeiteWaehlen(SeiteProfil);

    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("User speichern"));
    cmdSpeichern->setToolTip(QStringLiteral("User-Einstellungen speichern"));
    Hervorheben(cmdSpeichern);
    cmdBack = knopf(this, "cmdBack", QStringLiteral(" Zurück"));
    cmdGruppeLoeschen =
        knopf(this, "cmdGruppeLoeschen", QStringLiteral("User mit Home- und Profilverzeichnissen löschen"));
    cmdPasswortRuecksetzen = knopf(this, "cmdPasswortRücksetzen", QStringLiteral("Passwort zurücksetzen"));
    btnVersetzen = knopf(this, "btnVersetzen", QStringLiteral("User versetzen"));
    btnVersetzen->setToolTip(QStringLiteral("User in andere Klassen-OU versetzen"));

    auto* kopfzeile = new QHBoxLayout;
    kopfzeile->addWidget(lblLoginname);
    kopfzeile->addSpacing(12);
    kopfzeile->addWidget(lblADsPath, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(btnVersetzen);
    unten->addWidget(cmdPasswortRuecksetzen);
    unten->addWidget(cmdGruppeLoeschen);
    unten->addStretch();
    unten->addWidget(cmdBack);
    unten->addWidget(cmdSpeichern);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(kopfzeile);
    gesamt->addWidget(sevTabStrip1, 1);
    gesamt->addLayout(unten);
    resize(920, 640);
}

// The buttons and boxes use clicked and the country list uses activated, which fire on user action
// but not on setChecked or setCurrentIndex. Loading values therefore does not run these handlers,
// and handlers may set each other's boxes without recursion.
void frmUserEditieren::verbinden()
{
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmUserEditieren::cmdSpeichern_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmUserEditieren::cmdBack_Click);
    connect(cmdGruppeLoeschen, &QPushButton::clicked, this, &frmUserEditieren::cmdGruppeLoeschen_Click);
    connect(cmdPasswortRuecksetzen, &QPushButton::clicked, this,
            &frmUserEditieren::cmdPasswortRuecksetzen_Click);
    connect(btnVersetzen, &QPushButton::clicked, this, &frmUserEditieren::btnVersetzen_Click);
    connect(optAm, &QRadioButton::clicked, this, &frmUserEditieren::optAm_Click);
    connect(optNie, &QRadioButton::clicked, this, &frmUserEditieren::optNie_Click);
    connect(optKonto_Aktiviert, &QRadioButton::clicked, this, &frmUserEditieren::optKonto_Aktiviert_Click);
    connect(optKonto_Deaktiviert, &QRadioButton::clicked, this,
            &frmUserEditieren::optKonto_Deaktiviert_Click);
    connect(optNoUserLimit, &QRadioButton::clicked, this, &frmUserEditieren::optNoUserLimit_Click);
    connect(optUserLimit, &QRadioButton::clicked, this, &frmUserEditieren::optUserLimit_Click);
    connect(chkPW_aendern, &QCheckBox::clicked, this, &frmUserEditieren::chkPW_aendern_Click);
    connect(chkPW_naechstesLogin, &QCheckBox::clicked, this, &frmUserEditieren::chkPW_naechstesLogin_Click);
    connect(cmbLand, &QComboBox::activated, this, &frmUserEditieren::cmbLand_Click);
    connect(chkAlleWorkstations, &QCheckBox::clicked, this, [this] { chkWorkstations_Click(false); });
    connect(chkNurDieseWorkstations, &QCheckBox::clicked, this, [this] {
        chkWorkstations_Click(true);
        if (chkNurDieseWorkstations->isChecked())
            txtWorkstation->setFocus();
    });
}

void frmUserEditieren::FensterknoepfeAnpassen()
{
    // The class-OU picker comes with its own folder; until then the move waits.
    btnVersetzen->setEnabled(FensterartBekannt(kPicker));
    cmdGruppeLoeschen->setEnabled(FensterartBekannt(QStringLiteral("frmUserEditierenLoeschen")));
    cmdPasswortRuecksetzen->setEnabled(FensterartBekannt(QStringLiteral("frmPasswort")));
}

// ---------------------------------------------------------------- save button

void frmUserEditieren::cmdSpeichern_Click()
{
    // Writes only the page in front. ungespeicherteSeiteKlaeren relies on this and brings the page
    // it wants saved to the front first.
    switch (SeiteAktuell()) {
    case SeiteAllgemein: Save_Allgemein(); break;
    case SeiteAdresse: Save_Adresse(); break;
    case SeiteAnmeldezeiten: Save_Anmeldezeiten(); break;
    case SeiteProfil: Save_Profil(); break;
    case SeiteOffice365: Save_Office365(); break;
    case SeiteKonto: Save_Konto(); break;
    case SeiteGruppen: Save_Gruppen(); break;
    case SeiteDiskquota: Save_Diskquota(); break;
    case SeiteTerminal: Save_Terminal(); break;
    case SeiteWorkstations: Save_Workstations(); break;
    default: break;
    }
    // What the page shows now is what was written.
    seitenMerken(SeiteAktuell());
    // Override cursors form a stack, so one restore would remove only the topmost. The loop
    // empties it, whatever number a save has left behind.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- options

void frmUserEditieren::optAm_Click()
{
    if (!optAm->isChecked())
        return;
    txtExpiration->setEnabled(true);
    txtExpiration->setFocus();
}

void frmUserEditieren::optNie_Click()
{
    if (!optNie->isChecked())
        return;
    // The date is dropped, not just locked: choosing optAm again starts with an empty field.
    txtExpiration->clear();
    txtExpiration->setEnabled(false);
}

// Sets both pictures from one state, so exactly one of them is switched visible. The counterpart
// below does the same from the other button.
void frmUserEditieren::optKonto_Aktiviert_Click()
{
    const bool an = optKonto_Aktiviert->isChecked();
    picAktiviert->setVisible(an);
    picDeaktiviert->setVisible(!an);
}

void frmUserEditieren::optKonto_Deaktiviert_Click()
{
    const bool aus = optKonto_Deaktiviert->isChecked();
    picAktiviert->setVisible(!aus);
    picDeaktiviert->setVisible(aus);
}

void frmUserEditieren::optNoUserLimit_Click()
{
    cmbUseranzahl->setEnabled(!optNoUserLimit->isChecked());
}

void frmUserEditieren::optUserLimit_Click()
{
    if (optUserLimit->isChecked()) {
        cmbUseranzahl->setEnabled(true);
        // Each click on this option puts "2" back, even if it was already selected and another
        // number had been chosen. optNoUserLimit_Click only locks the list and leaves its value.
        cmbUseranzahl->setCurrentText(QStringLiteral("2"));
    } else {
        cmbUseranzahl->setEnabled(false);
    }
}

void frmUserEditieren::cmdUserSuchen_Click()
{
    // The caller's name is stored in the shared state before the window is shown, so it is already
    // in place when frmMusteruser opens.
    Modul.AufrufendesFormular = QStringLiteral("frmUserEditieren");
    FensterZeigen(QStringLiteral("frmMusteruser"));
}

// This box and chkPW_naechstesLogin exclude each other: the one just checked wins and the other is
// cleared. Both may be unchecked.
void frmUserEditieren::chkPW_aendern_Click()
{
    if (chkPW_aendern->isChecked() && chkPW_naechstesLogin->isChecked())
        chkPW_naechstesLogin->setChecked(false);
}

void frmUserEditieren::chkPW_naechstesLogin_Click()
{
    if (chkPW_naechstesLogin->isChecked() && chkPW_aendern->isChecked())
        chkPW_aendern->setChecked(false);
}

void frmUserEditieren::cmbLand_Click()
{
    const QString item = cmbLand->currentText();
    // The code is the last piece: a country name may hold " - " itself.
    const int pos = item.lastIndexOf(QStringLiteral(" - "));
    // The 3 skips the separator: in "Kongo - Republik - CG" the last one is at 16, so the text
    // from 19 on, "CG", is taken. An entry without a separator leaves txtLand unchanged.
    if (pos >= 0)
        txtLand->setText(item.mid(pos + 3));
}

void frmUserEditieren::chkWorkstations_Click(bool nurDiese)
{
    // nurDiese tells which box was clicked, and the other one follows, so exactly one stays
    // checked. Unchecking chkAlleWorkstations gives nur = true and checks chkNurDieseWorkstations.
    const bool nur = nurDiese ? chkNurDieseWorkstations->isChecked() : !chkAlleWorkstations->isChecked();
    chkNurDieseWorkstations->setChecked(nur);
    chkAlleWorkstations->setChecked(!nur);
    for (QWidget* w : std::initializer_list<QWidget*>{lstWorkstations, txtWorkstation, cmdHinzufuegen,
                                                      cmdEntfernen, cmdMehrfachauswahl, lblWS})
        w->setEnabled(nur);
    // Must come after the loop, which has just enabled this button along with the rest; it also
    // needs the computer chooser.
    cmdMehrfachauswahl->setEnabled(nur && ComputerAuswahlVorhanden());
}

// ---------------------------------------------------------------- buttons outside the pages

void frmUserEditieren::btnVersetzen_Click()
{
    // The loaded user, never a later selection of the main window; the
    // picker's own opener fills its working record, asks and shows it.
    if (QWidget* picker = FensterHolen(kPicker))
        QMetaObject::invokeMethod(picker, "oeffnen", Qt::DirectConnection, Q_ARG(QString, lblADsPath->text()),
                                  Q_ARG(bool, true));
}

void frmUserEditieren::cmdGruppeLoeschen_Click()
{
    // The delete window reads the login from this editor's lblLoginname when its delete button is
    // clicked, so the editor has to stay loaded behind it.
    FensterZeigen(QStringLiteral("frmUserEditierenLoeschen"));
}

void frmUserEditieren::cmdPasswortRuecksetzen_Click()
{
    frmPasswort& p = Form<frmPasswort>();
    p.zeigen();
    // Filled in after zeigen, so the user name set here is the last text written to the field
    // during opening.
    p.txtUsername->setText(lblLoginname->text());
    p.txtPW1->setFocus();
}

void frmUserEditieren::cmdBack_Click()
{
    // Asking about the page in front is enough, because seiteGewechselt settled the others when
    // they were left. Yes and No both go on to close the window.
    if (ungespeicherteSeiteKlaeren(SeiteAktuell()) == MB::AntwortCancel)
        return;
    FensterRegister::entladen(this);
}
