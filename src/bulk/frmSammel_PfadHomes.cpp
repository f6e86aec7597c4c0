/*
 * Builds the form for a bulk change of home folders, keeps its controls consistent and hands the
 * choices to the run. The constructor lays out the controls, connects their clicks, fills the
 * lists with defaults and then loads the saved state over them. The handlers of the boxes and
 * options only change other controls. cmdStart_Click collects the logins, takes a copy of the
 * controls through einstellungen() and passes both to HomepfadeSetzen; the outcome stays in
 * m_ergebnis until the next start. The handlers hang on clicked, which Qt does not emit for
 * setChecked(), so they do not set each other off.
 */
#include "bulk/frmSammel_PfadHomes.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "bulk/protokollanzeige.h"
#include "bulk/sammelrechte.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives an editable combo box, where the text counts and not the list entry: setCurrentText() can
// put in an empty string or a value that is not in the list, and currentText() returns whatever
// stands in the field.
QComboBox* Auswahlfeld(QWidget* eltern, const char* name)
{
    auto* c = Benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    return c;
}

} // namespace

frmSammel_PfadHomes::frmSammel_PfadHomes()
    : SammelFenster({.name = QStringLiteral("frmSammel_PfadHomes"),
                     .titel = QStringLiteral("Pfade und Rechte ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Homedirectories"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::Nichts})
{
    Label1 = Beschriftung(inhalt, "Label1",
                          QStringLiteral("Pfade des Homeverzeichnis für ausgewählte User neu setzen"));

    fraHome = Benannt(new QGroupBox(QStringLiteral("Homedirectory"), inhalt), "fraHome");
    chkCreateHome = Haken(fraHome, "chkCreateHome",
                          QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"), true);
    txtHome = Textfeld(fraHome, "txtHome");
    cmbHomeDrive = Auswahlfeld(fraHome, "cmbHomeDrive");
    cmbHomeDrive->setMaximumWidth(70);
    chkEintragloeschen =
        Haken(fraHome, "chkEintragloeschen",
              QStringLiteral("Eintrag des Homepfades bei allen Usern löschen (ohne Mapping Home)"));
    {
        auto* g = new QGridLayout(fraHome);
        g->addWidget(chkCreateHome, 0, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Grundpfad zu den Homedirectories:"), fraHome), 1, 0, 1, 3);
        g->addWidget(txtHome, 2, 0, 1, 2);
        auto* lw = new QHBoxLayout;
        lw->addWidget(new QLabel(QStringLiteral("Laufwerk:"), fraHome));
        lw->addWidget(cmbHomeDrive);
        g->addLayout(lw, 2, 2);
        // z counts the grid rows: the three hints land in rows 3, 4 and 5, so the delete box takes
        // row 6. A further hint would move it down without another change.
        int z = 3;
        for (const char* hinweis : {"z. B.: \\\\Servername\\Homes\\", "oder: \\\\Servername\\Homes\\%OU%\\",
                                    "oder: \\\\Servername\\Homes\\%Klasse%\\%Username%"}) {
            auto* l = new QLabel(QString::fromUtf8(hinweis), fraHome);
            l->setEnabled(false);
            g->addWidget(l, z++, 0, 1, 3);
        }
        g->addWidget(chkEintragloeschen, z, 0, 1, 3);
    }

    frmDatenuebernahme =
        Benannt(new QGroupBox(QStringLiteral("Datenübernahme aus ursprünglichem Homedirectory"), inhalt),
                "frmDatenuebernahme");
    chkDatenuebernahme = Haken(frmDatenuebernahme, "chkDatenuebernahme",
                               QStringLiteral(" Alle vorhandenen Daten ins neue Home verschieben"));
    (new QVBoxLayout(frmDatenuebernahme))->addWidget(chkDatenuebernahme);

    frmBenutzerbegrenzung =
        Benannt(new QGroupBox(QStringLiteral("Benutzerbegrenzung"), inhalt), "frmBenutzerbegrenzung");
    // Radio buttons with the same parent exclude each other in Qt. The limit and the share sit in
    // separate group boxes and so stay two independent choices; under one parent, choosing a share
    // would clear the limit.
    optNoUserLimit = Option(frmBenutzerbegrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(frmBenutzerbegrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"));
    cmbUseranzahl = Auswahlfeld(frmBenutzerbegrenzung, "cmbUseranzahl");
    // The validator stops letters and numbers such as 100 from being typed. An empty field counts
    // as unfinished, not as wrong, so einstellungen() can still pick up an empty string.
    cmbUseranzahl->setValidator(new QIntValidator(1, 99, cmbUseranzahl));
    cmbUseranzahl->setMaximumWidth(60);
    {
        auto* v = new QGridLayout(frmBenutzerbegrenzung);
        v->addWidget(optNoUserLimit, 0, 0, 1, 2);
        v->addWidget(optUserLimit, 1, 0);
        v->addWidget(cmbUseranzahl, 1, 1);
    }

    frmFreigabe = Benannt(new QGroupBox(QStringLiteral("Freigabe Homedirectory"), inhalt), "frmFreigabe");
    optNoShare = Option(frmFreigabe, "optNoShare", QStringLiteral("ohne Freigabe"));
    optNormalShare = Option(frmFreigabe, "optNormalShare", QStringLiteral("normale Freigabe"));
    optHiddenShare = Option(frmFreigabe, "optHiddenShare", QStringLiteral("versteckte Freigabe ($)"), true);
    {
        auto* v = new QVBoxLayout(frmFreigabe);
        v->addWidget(optNoShare);
        v->addWidget(optNormalShare);
        v->addWidget(optHiddenShare);
    }

    frmZugriffsrechte = Benannt(new QGroupBox(QStringLiteral("Zugriffsrechte auf Homedirectory:"), inhalt),
                                "frmZugriffsrechte");
    QGridLayout* raster =
        rechterasterAnlegen(frmZugriffsrechte, QStringLiteral(" User"),
                            QStringLiteral(" Gruppe Administratoren"), QStringLiteral(" Administrator"),
                            {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")});
    chkZugriffsrechte_setzen = Haken(frmZugriffsrechte, "chkZugriffsrechte_setzen",
                                     QStringLiteral("Zugriffsrechte neu setzen"), true);
    chkVererbung_abschalten =
        Haken(frmZugriffsrechte, "chkVererbung_abschalten", QStringLiteral("Vererbung abschalten"), true);
    raster->addWidget(chkZugriffsrechte_setzen, 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Read-Write-Full"), frmZugriffsrechte), 0, 1, 1, 3);
    raster->addWidget(chkVererbung_abschalten, 4, 0, 1, 4);
    chkUser->setEnabled(false);

    frmZugriffgruppen = zugriffsrahmenAnlegen(inhalt, nullptr);
    frmZugriffgruppen->setObjectName(QStringLiteral("frmZugriffgruppen"));

    auto* links = new QVBoxLayout;
    links->addWidget(fraHome);
    links->addWidget(frmDatenuebernahme);
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(frmBenutzerbegrenzung);
    reihe->addWidget(frmFreigabe);
    links->addLayout(reihe);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frmZugriffsrechte);
    rechts->addWidget(frmZugriffgruppen, 1);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(rechts, 2);
    auto* seite = new QVBoxLayout(inhalt);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(Label1);
    seite->addLayout(spalten, 1);

    connect(chkCreateHome, &QCheckBox::clicked, this, [this] { chkCreateHome_Click(); });
    connect(chkEintragloeschen, &QCheckBox::clicked, this, [this] { chkEintragloeschen_Click(); });
    connect(chkZugriffsrechte_setzen, &QCheckBox::clicked, this,
            [this] { chkZugriffsrechte_setzen_Click(); });
    connect(optNoUserLimit, &QRadioButton::clicked, this, [this] { optNoUserLimit_Click(); });
    connect(optUserLimit, &QRadioButton::clicked, this, [this] { optUserLimit_Click(); });
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, [this] { cmdListeBearbeiten_Click(); });

    // Loading: the lists, the saved state, then the values that depend on it.
    cmbHomeDrive->clear();
    cmbUseranzahl->clear();
    for (int i = 1; i <= 99; ++i)
        cmbUseranzahl->addItem(QString::number(i));
    // The first entry added to an empty combo box becomes the current one, here "1", so the
    // default has to be set after the loop. The field starts locked because optNoUserLimit starts
    // chosen.
    cmbUseranzahl->setCurrentText(QStringLiteral("2"));
    cmbUseranzahl->setEnabled(false);
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    FormularLaden(this);
    DomaeneFuellen();
    if (txtHome->text().trimmed().isEmpty())
        txtHome->setText(Modul.PfadHomes + QStringLiteral("%username%"));
    AdministratorenZeileErgaenzen(*this);
}

// Either way the path and drive typed so far are lost: off empties both, on puts in
// Modul.PfadHomes as it stands, without the %username% the constructor appends, and drive H:. The
// delete box takes the opposite state, but its handler does not run, so the groups it governs stay
// enabled or locked as they were.
void frmSammel_PfadHomes::chkCreateHome_Click()
{
    const bool an = chkCreateHome->isChecked();
    if (!an) {
        txtHome->clear();
        cmbHomeDrive->setCurrentText(QString());
    } else {
        txtHome->setText(Modul.PfadHomes);
        cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    }
    txtHome->setEnabled(an);
    cmbHomeDrive->setEnabled(an);
    chkEintragloeschen->setChecked(!an);
}

// Locks what has no use when the entries are removed. Path and drive are locked singly and keep
// their text, since chkCreateHome_Click does not run here. Unticking does not bring back earlier
// ticks: data transfer and rights both end up ticked, whatever they were before.
void frmSammel_PfadHomes::chkEintragloeschen_Click()
{
    const bool loeschen = chkEintragloeschen->isChecked();
    chkCreateHome->setChecked(!loeschen);
    txtHome->setEnabled(!loeschen);
    cmbHomeDrive->setEnabled(!loeschen);
    chkDatenuebernahme->setChecked(!loeschen);
    chkDatenuebernahme->setEnabled(!loeschen);
    // fraHome is not in this list because the delete box itself sits in it and must stay
    // clickable. Qt locks the children along with a group box, and on unlocking leaves those
    // locked that were disabled on their own, such as cmbUseranzahl without a limit.
    for (QGroupBox* g :
         {frmDatenuebernahme, frmBenutzerbegrenzung, frmZugriffsrechte, frmFreigabe, frmZugriffgruppen})
        g->setEnabled(!loeschen);
    chkZugriffsrechte_setzen->setChecked(!loeschen);
}

// Goes through the controls one by one instead of locking frmZugriffsrechte: the box that switches
// them sits in that frame and could then not be ticked again.
void frmSammel_PfadHomes::chkZugriffsrechte_setzen_Click()
{
    const bool an = chkZugriffsrechte_setzen->isChecked();
    // The element type is spelled out because the pointers are of different classes, and a plain
    // braced list of them gives the loop no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             frmZugriffgruppen, lstZugriffGruppen, chkAdmin, chkAdmins, chkUser, cmdListeBearbeiten,
             optFull_Admin, optWrite_Admin, optRead_Admin, optFull_Admins, optWrite_Admins, optRead_Admins,
             optFull_User, optWrite_User, optRead_User})
        w->setEnabled(an);
}

void frmSammel_PfadHomes::optNoUserLimit_Click()
{
    cmbUseranzahl->setEnabled(!optNoUserLimit->isChecked());
}

// Choosing the limit puts the number back to 2: a 5 typed earlier is gone after switching to
// unlimited and back. optNoUserLimit_Click merely locks the field and leaves its text.
void frmSammel_PfadHomes::optUserLimit_Click()
{
    const bool an = optUserLimit->isChecked();
    cmbUseranzahl->setEnabled(an);
    if (an)
        cmbUseranzahl->setCurrentText(QStringLiteral("2"));
}

void frmSammel_PfadHomes::cmdListeBearbeiten_Click()
{
    // Set before the window is shown, so that the caller's name is already in the shared state
    // while the window opens.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmZugriffGruppenSammel"));
}

// Returns a copy, so later clicks do not reach settings already taken. Locked controls are read
// too: useranzahl can hold "2" while userLimit is false, so the number alone does not say that a
// limit was chosen.
HomepfadEinstellungen frmSammel_PfadHomes::einstellungen() const
{
    HomepfadEinstellungen e;
    e.anlegen = chkCreateHome->isChecked();
    e.muster = txtHome->text();
    e.laufwerk = cmbHomeDrive->currentText();
    e.datenuebernahme = chkDatenuebernahme->isChecked();
    e.userLimit = optUserLimit->isChecked();
    e.useranzahl = cmbUseranzahl->currentText();
    // Keine is the fallback, so it covers optNoShare as well as the case that no button is chosen.
    e.freigabe = optHiddenShare->isChecked()   ? Homefreigabe::Versteckt
                 : optNormalShare->isChecked() ? Homefreigabe::Normal
                                               : Homefreigabe::Keine;
    e.rechteSetzen = chkZugriffsrechte_setzen->isChecked();
    // The order of the arguments is full, read, write, unlike the Read-Write-Full heading on the
    // form. chkUser is not consulted: the user's right is passed on whatever that box shows.
    e.userRecht = RechtDerZeile(optFull_User, optRead_User, optWrite_User);
    e.administrator = chkAdmin->isChecked();
    e.administratorRecht = RechtDerZeile(optFull_Admin, optRead_Admin, optWrite_Admin);
    for (int i = 0; i < lstZugriffGruppen->count(); ++i)
        e.gruppen << lstZugriffGruppen->item(i)->text();
    return e;
}

// The abort flag and the old result are reset before the first possible return, so neither carries
// over from an earlier run. Without logins the start ends as Abgelehnt and HomepfadeSetzen is not
// called.
void frmSammel_PfadHomes::cmdStart_Click()
{
    Modul.SammelAbbruch = false;
    m_ergebnis = {};
    const QStringList logins = SammelStartLogins(*this);
    if (logins.isEmpty()) {
        m_ergebnis.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return;
    }
    HomepfadEinstellungen e = einstellungen();
    // The callback ticks the rights box on the form only. e was copied before, so the box no
    // longer has a say in these settings.
    Protokollanzeige anzeige(*this, [this] { chkZugriffsrechte_setzen->setChecked(true); });
    // Qt stacks override cursors, so each set needs its restore; a return added between the two
    // would leave the wait cursor standing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ergebnis = HomepfadeSetzen(logins, e, anzeige);
    QApplication::restoreOverrideCursor();
}
