/*
 * Collects the folder, profile, share and rights settings of wizard step 4 and checks the base
 * paths before step 5 opens. The constructor first builds the controls and then loads them in
 * layers: built-in defaults, the profile versions of the import, the saved window state and last
 * the default configuration file, if there is one. The click handlers keep paths, captions and
 * enabled fields in step with the checkboxes; since loading does not trigger them,
 * aktivierungAnpassen does that part afterwards. Going forward normalises and checks the paths,
 * and saves the window state only when the checks have passed.
 */
#include "schoolyear/frmAbgleichSchritt04.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/homeprofilzeilen.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "directory/grundordner.h"
#include "app/zugriffsliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kSchritt3 = QStringLiteral("frmAbgleichSchritt03");
const QString kSchritt5 = QStringLiteral("frmAbgleichSchritt05");
const QString kZugriffsauswahl = QStringLiteral("frmZugriffGruppenSammel");
const QString kTauschauswahl = QStringLiteral("frmAuswahl_Tauschverzeichnis");
const QString kBackslash = QStringLiteral("\\");
const QString kCrLf = QStringLiteral("\r\n");

// Caption of the home checkbox while it is ticked; the profile handlers use the same text.
const QString kAnlegen = QStringLiteral("... anlegen und beim User eintragen");

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// A text that is not in the list gives index -1, which leaves the box with no selection.
// chkCreateHome_Click uses this on purpose to clear the drive letter.
void listeSetzen(QComboBox* c, const QString& text)
{
    c->setCurrentIndex(c->findText(text));
}

} // namespace

frmAbgleichSchritt04::frmAbgleichSchritt04()
    : Abgleichschritt(QStringLiteral("frmAbgleichSchritt04"), 4, QStringLiteral("Pfade für Home und Profil"))
{
    setWindowTitle(QStringLiteral("Pfade für Abgleich festlegen"));
    // Building comes before loading, because laden() writes into the controls that einrichten()
    // creates.
    einrichten();
    laden();
}

void frmAbgleichSchritt04::einrichten()
{
    // Home folder.
    QGroupBox* home = rahmen(inhalt(), "fraHome", QStringLiteral("Homedirectory"));
    // This frame holds the two values that chkCreateHome governs, the drive letter and the base
    // path. The drive list is still empty here and is filled in laden().
    chkCreateHome = Haken(home, "chkCreateHome", kAnlegen, true);
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    txtHome = Textfeld(home, "txtHome");
    auto* h = new QGridLayout(home);
    h->addWidget(chkCreateHome, 0, 0, 1, 2);
    h->addWidget(Beschriftung(home, "lblLaufwerk", QStringLiteral("Laufwerk:")), 1, 0);
    h->addWidget(cmbHomeDrive, 1, 1, Qt::AlignLeft);
    h->addWidget(Beschriftung(home, "lblHome", QStringLiteral("Grundpfad zu den Homedirectories:")), 2, 0, 1,
                 2);
    h->addWidget(txtHome, 3, 0, 1, 2);
    h->setColumnStretch(1, 1);

    QHBoxLayout* freigaben = freigabezeileAnlegen(inhalt(), QStringLiteral("versteckte Freigabe ($)"), false);

    // Rights and access groups.
    QGroupBox* rechte =
        rahmen(inhalt(), "fraRechte", QStringLiteral("Zugriffsrechte auf Home- und Profildirectory:"));
    // The returned grid is kept so that the heading can be added in row 0 across the columns 1 to
    // 3.
    QGridLayout* r =
        rechterasterAnlegen(rechte, QStringLiteral(" User"), QStringLiteral(" Gruppe Administratoren"),
                            QStringLiteral(" Administrator"), {});
    // Disabled so that the user's own rights cannot be switched off here; code can still read
    // whether it is ticked.
    chkUser->setEnabled(false);
    r->addWidget(Beschriftung(rechte, "lblRWF", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3,
                 Qt::AlignCenter);
    QGroupBox* zugriff = zugriffsrahmenAnlegen(inhalt(), nullptr);

    QGroupBox* skript = rahmen(inhalt(), "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* s = new QVBoxLayout(skript);
    s->addWidget(txtLoginskript);
    s->addWidget(Beschriftung(skript, "lblLoginskript",
                              QStringLiteral("muss im Netlogon - Verzeichnis des Servers  liegen")));

    // Profile folder.
    QGroupBox* profil = rahmen(inhalt(), "fraProfil", QStringLiteral("Profildirectory"));
    chkCreateProfile =
        Haken(profil, "chkCreateProfile", QStringLiteral("...anlegen und beim User eintragen"), true);
    lblProfilpfad =
        Beschriftung(profil, "lblProfilpfad", QStringLiteral("Grundpfad zu den  Profildirectories:"));
    txtProfil = Textfeld(profil, "txtProfil");
    chkGemeinsamesProfil =
        Haken(profil, "chkGemeinsamesProfil", QStringLiteral("Gemeinsames Profil für alle User"));
    // The version checkboxes are only created here and not placed. The layout of this frame is
    // left to profilrasterAnlegen, so the controls must exist before that call.
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"), true);
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"), true);
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), true);
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniversary)"), true);
    QLabel* versionen =
        Beschriftung(profil, "lblVersionen",
                     QStringLiteral("Profil-Verzeichnisse für folgende Client-Betriebssysteme anlegen:"));
    versionen->setWordWrap(true);
    profilrasterAnlegen(profil, versionen);

    // Class exchange folders.
    QGroupBox* tausch = rahmen(inhalt(), "fraKlassenverzeichnis",
                               QStringLiteral("Für jede Klasse ein gemeinsames Tauschverzeichnis anlegen"));
    chkKlassenverzeichnis =
        Haken(tausch, "chkKlassenverzeichnis", QStringLiteral("Klassentauschverzeichnisse  anlegen"));
    txtOrdnerKlassenverzeichnis = Textfeld(tausch, "txtOrdnerKlassenverzeichnis");
    cmdAuswahlVerzeichnis = Benannt(new QPushButton(tausch), "cmdAuswahlVerzeichnis");
    cmdAuswahlVerzeichnis->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // A frame of its own inside the exchange folder frame, so that its three share options exclude
    // each other and no others.
    QGroupBox* tauschFreigabe = rahmen(tausch, "fraTauschFreigabe", QStringLiteral("Verzeichnis freigeben:"));
    optNormal = Option(tauschFreigabe, "optNormal", QStringLiteral("Normale Freigabe"));
    optVersteckt = Option(tauschFreigabe, "optVersteckt", QStringLiteral("Versteckte Freigabe ($)"));
    optOhne = Option(tauschFreigabe, "optOhne", QStringLiteral("Ohne Freigabe"), true);
    auto* tf = new QVBoxLayout(tauschFreigabe);
    tf->addWidget(optNormal);
    tf->addWidget(optVersteckt);
    tf->addWidget(optOhne);
    auto* t = new QGridLayout(tausch);
    t->addWidget(chkKlassenverzeichnis, 0, 0, 1, 2);
    t->addWidget(
        Beschriftung(tausch, "lblTauschverzeichnis", QStringLiteral("Tauschverzeichnisse anlegen in:")), 1, 0,
        1, 2);
    t->addWidget(txtOrdnerKlassenverzeichnis, 2, 0);
    t->addWidget(cmdAuswahlVerzeichnis, 2, 1);
    t->addWidget(tauschFreigabe, 3, 0, 1, 2);
    t->setColumnStretch(0, 1);

    QGroupBox* struktur =
        rahmen(inhalt(), "fraStrukturieren",
               QStringLiteral("Homes und Profile durch Klassenunterverzeichnis strukturieren "));
    chkHomesStrukturieren = Haken(struktur, "chkHomesStrukturieren",
                                  QStringLiteral("Homes jeweils in ein Klassenverzeichnis ablegen"), true);
    chkProfileStrukturieren =
        Haken(struktur, "chkProfileStrukturieren",
              QStringLiteral("Profile jeweils in ein Klassenverzeichnis ablegen"), true);
    auto* st = new QVBoxLayout(struktur);
    st->addWidget(chkHomesStrukturieren);
    st->addWidget(chkProfileStrukturieren);

    QGroupBox* rechteNeu = rahmen(inhalt(), "fraRechteNeu", QStringLiteral("Rechte auf Homes und Profile"));
    // Two options under one parent, so exactly one way of treating existing rights can be chosen
    // at a time.
    optRechteNeu = Option(rechteNeu, "optRechteNeu", QStringLiteral("Zugriffsrechte wie links neu setzen"));
    optRechteBeibehalten = Option(rechteNeu, "optRechteBeibehalten",
                                  QStringLiteral("Bestehende Zugriffsrechte beibehalten"), true);
    auto* rn = new QVBoxLayout(rechteNeu);
    rn->addWidget(optRechteNeu);
    rn->addWidget(optRechteBeibehalten);

    QGroupBox* datenHome = rahmen(inhalt(), "fraDatenHome", QStringLiteral("Daten aus Home übernehmen:"));
    optDatenAlle = Option(datenHome, "optDatenAlle", QStringLiteral("ALLES"), true);
    optDatenKeine = Option(datenHome, "optDatenKeine", QStringLiteral("NICHTS"));
    optDatenDatum = Option(datenHome, "optDatenDatum", QStringLiteral("GESPEICHERT nach dem"));
    txtDatum = Textfeld(datenHome, "txtDatum", QStringLiteral("01.01.2004"));
    txtDatum->setAlignment(Qt::AlignCenter);
    txtDatum->setEnabled(false);
    txtDatum->setMaximumWidth(100);
    auto* dh = new QGridLayout(datenHome);
    dh->addWidget(optDatenAlle, 0, 0);
    dh->addWidget(optDatenKeine, 1, 0);
    dh->addWidget(optDatenDatum, 2, 0);
    dh->addWidget(txtDatum, 2, 1);

    QGroupBox* datenProfil =
        rahmen(inhalt(), "fraDatenProfil", QStringLiteral("Daten aus Profil übernehmen:"));
    optDatenProfilJa = Option(datenProfil, "optDatenProfilJa", QStringLiteral("ALLES"), true);
    optDatenProfilNein = Option(datenProfil, "optDatenProfilNein", QStringLiteral("NICHTS"));
    auto* dp = new QHBoxLayout(datenProfil);
    dp->addWidget(optDatenProfilJa);
    dp->addWidget(optDatenProfilNein);
    dp->addStretch();

    // The frame's footer buttons under this window's names.
    cmdZurueck2 = cmdZurueck;
    cmdZurueck2->setObjectName(QStringLiteral("cmdZurueck2"));
    cmdWeiter2 = cmdWeiter;
    cmdWeiter2->setObjectName(QStringLiteral("cmdWeiter2"));
    cmdSpeichern = Knopf(picFooter, "cmdSpeichern", QStringLiteral("Einstellungen speichern"));
    knopfHinzufuegen(cmdSpeichern);

    auto* links = new QVBoxLayout;
    links->addWidget(home);
    links->addLayout(freigaben);
    links->addWidget(rechte);
    links->addWidget(zugriff, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(profil);
    mitte->addWidget(skript);
    mitte->addWidget(struktur);
    mitte->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(tausch);
    rechts->addWidget(rechteNeu);
    rechts->addWidget(datenHome);
    rechts->addWidget(datenProfil);
    rechts->addStretch();
    auto* gesamt = new QHBoxLayout(inhalt());
    gesamt->setContentsMargins(0, 0, 0, 0);
    // Equal stretch factors give the three columns the same share of any extra width.
    gesamt->addLayout(links, 1);
    gesamt->addLayout(mitte, 1);
    gesamt->addLayout(rechts, 1);
    resize(1180, 700);

    // The handlers hang on clicked, which setChecked does not raise. Restoring a saved state thus
    // cannot overwrite loaded paths with the defaults that these handlers enter.
    connect(chkCreateHome, &QCheckBox::clicked, this, &frmAbgleichSchritt04::chkCreateHome_Click);
    connect(chkCreateProfile, &QCheckBox::clicked, this, &frmAbgleichSchritt04::chkCreateProfile_Click);
    connect(chkGemeinsamesProfil, &QCheckBox::clicked, this,
            &frmAbgleichSchritt04::chkGemeinsamesProfil_Click);
    connect(optNoUserLimit, &QRadioButton::clicked, this, &frmAbgleichSchritt04::optNoUserLimit_Click);
    connect(optUserLimit, &QRadioButton::clicked, this, &frmAbgleichSchritt04::optUserLimit_Click);
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, &frmAbgleichSchritt04::cmdListeBearbeiten_Click);
    connect(cmdAuswahlVerzeichnis, &QPushButton::clicked, this,
            &frmAbgleichSchritt04::cmdAuswahlVerzeichnis_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmAbgleichSchritt04::cmdSpeichern_Click);
    connect(cmdWeiter2, &QPushButton::clicked, this, &frmAbgleichSchritt04::cmdWeiter2_Click);
    connect(cmdZurueck2, &QPushButton::clicked, this, &frmAbgleichSchritt04::cmdZurueck2_Click);
    // The pickers come with their own windows.
    cmdListeBearbeiten->setEnabled(FensterartBekannt(kZugriffsauswahl));
    // Without the matching picker window the button stays disabled; the exchange folder can still
    // be typed in.
    cmdAuswahlVerzeichnis->setEnabled(FensterartBekannt(kTauschauswahl));
}

// The order of the steps decides which value wins, since later ones may overwrite earlier ones.
// The two lists have to be filled first, because an entry can only be selected once it exists.
void frmAbgleichSchritt04::laden()
{
    auto& k = Modul.Konfiguration;
    cmbHomeDrive->clear();
    // Gives the 22 entries "E:" to "Z:". The list is cleared beforehand, so a second run would not
    // double them.
    for (char c = 'E'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    listeSetzen(cmbHomeDrive, QStringLiteral("H:"));
    cmbUseranzahl->clear();
    // The entries are the texts "1" to "99", so the number n stands at index n - 1.
    for (int i = 1; i <= 99; ++i)
        cmbUseranzahl->addItem(QString::number(i));
    listeSetzen(cmbUseranzahl, QStringLiteral("1"));

    // The profile versions start as the import made its users; the window's
    // own state from an earlier comparison then wins.
    versionenAusImport();
    FormularLaden(this);

    const QString cfg = DefaultKonfigurationPfad();
    if (!IstKonfigurationsdatei(cfg)) {
        // Without a usable configuration file the window keeps its defaults and its saved state.
        // The enabled fields still have to be brought into line before leaving, as no click
        // handler has run.
        Modul.KonfigurationGeladen = false;
        aktivierungAnpassen();
        return;
    }
    // k is a reference to the shared configuration, so entry 49 below is taken as it stands after
    // this reading.
    KonfigurationsdateiLesen(cfg, 2);

    // The logon script comes with the home settings.
    const bool homeLeer = txtHome->text().isEmpty();
    // homeLeer is taken before this call, because the call may fill txtHome and the test would
    // then give a different answer. If the saved state left the home path empty, the logon script
    // comes from entry 49; if it held a path, that entry is not applied here.
    ausKonfiguration();
    if (homeLeer)
        txtLoginskript->setText(k[49]);
    aktivierungAnpassen();
}

// Derives the enabled fields from the checkboxes without touching a path or a drive, which is why
// loading uses it in place of the click handlers.
void frmAbgleichSchritt04::aktivierungAnpassen()
{
    const bool home = chkCreateHome->isChecked();
    txtHome->setEnabled(home);
    cmbHomeDrive->setEnabled(home);
    // Only the "without" caption is set here; a ticked box keeps the caption it already has.
    if (!home)
        chkCreateHome->setText(QStringLiteral("OHNE Homeverzeichnis"));
    cmbUseranzahl->setEnabled(optUserLimit->isChecked());
    // The path is needed in both cases: as the base for individual folders and as the one path of
    // a shared profile. With creation off and the shared profile on, the field therefore stays
    // open for input.
    txtProfil->setEnabled(chkCreateProfile->isChecked() || chkGemeinsamesProfil->isChecked());
}

// Discards what stood in the field. Ticking enters Modul.PfadHomes and "H:", unticking empties the
// path and the drive, so a path typed by hand is lost once the box is switched off and on again.
void frmAbgleichSchritt04::chkCreateHome_Click()
{
    const bool an = chkCreateHome->isChecked();
    txtHome->setText(an ? Modul.PfadHomes : QString());
    txtHome->setEnabled(an);
    listeSetzen(cmbHomeDrive, an ? QStringLiteral("H:") : QString());
    cmbHomeDrive->setEnabled(an);
    chkCreateHome->setText(an ? kAnlegen : QStringLiteral("OHNE Homeverzeichnis"));
}

void frmAbgleichSchritt04::chkCreateProfile_Click()
{
    profilAnlegenGeklickt(kAnlegen, QStringLiteral("OHNE Serverprofil beim User"), {chkV2, chkXP, chkV6});
}

// Starts from a fresh default path and not from the text in the field, then treats the four
// combinations of the two checkboxes. Both ticked ends in its own branch with a return; the other
// three run on to profilpfadEintragen at the end.
void frmAbgleichSchritt04::chkGemeinsamesProfil_Click()
{
    QString p = profilpfadVorgabe();
    chkCreateProfile->setText(kAnlegen);
    auto platzhalterEntfernen = [&p] {
        // A shared profile is one folder for all users, so the parts that differ by user or class
        // must go. Only the listed spellings match, as case counts. The class and OU entries
        // include the leading backslash, so no double one is left behind.
        for (const char* platzhalter : {"%username%", "%Username%", "\\%OU%", "\\%Klasse%", "\\%Ou%"})
            p.remove(QLatin1String(platzhalter), Qt::CaseSensitive);
    };
    const bool anlegen = chkCreateProfile->isChecked();
    const bool gemeinsam = chkGemeinsamesProfil->isChecked();
    if (!anlegen && gemeinsam) {
        // The shared profile alone only enters a path and creates no folders, so these version
        // boxes are unticked.
        hakenSetzen({chkV2, chkV4, chkV5}, false);
        chkCreateProfile->setText(QStringLiteral("Profilpfad zum Gemeinsamen Profil eintragen"));
        platzhalterEntfernen();
    }
    if (anlegen && gemeinsam) {
        chkCreateProfile->setText(QStringLiteral("Gemeinsamen Profilpfad eintragen"));
        platzhalterEntfernen();
        if (p.endsWith(kBackslash))
            p.chop(1);
        txtProfil->setText(p);
        txtProfil->setEnabled(true);
        return;
    }
    // Reached with neither box ticked, with creation alone and with the shared profile alone; in
    // the last case p has already lost its placeholders.
    profilpfadEintragen(p, QStringLiteral("OHNE erverbasiertes Profil beim User"), {chkV2, chkV4, chkV5});
}

void frmAbgleichSchritt04::optNoUserLimit_Click()
{
    // The number matters only with a limit, so the box is locked as soon as "no limit" is chosen.
    cmbUseranzahl->setEnabled(!optNoUserLimit->isChecked());
}

void frmAbgleichSchritt04::optUserLimit_Click()
{
    const bool begrenzt = optUserLimit->isChecked();
    // Each click enters 2 again, even if the option was already chosen and another number had been
    // picked.
    if (begrenzt)
        listeSetzen(cmbUseranzahl, QStringLiteral("2"));
    cmbUseranzahl->setEnabled(begrenzt);
}

void frmAbgleichSchritt04::cmdListeBearbeiten_Click()
{
    // Set before the picker opens, so that it finds its caller; here the value is the window's own
    // object name.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kZugriffsauswahl);
}

void frmAbgleichSchritt04::cmdAuswahlVerzeichnis_Click()
{
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kTauschauswahl);
}

void frmAbgleichSchritt04::cmdSpeichern_Click()
{
    auto& k = Modul.Konfiguration;
    QStringList gruppen;
    for (int i = 0; i < lstZugriffGruppen->count(); ++i)
        gruppen << lstZugriffGruppen->item(i)->text();
    // The group names are joined into one entry with commas and no spaces, so "Lehrer" and "IT"
    // become "Lehrer,IT". An empty list writes an empty entry, which clears former groups.
    k[48] = gruppen.join(QLatin1Char(','));
    // Adds the home and profile settings to the configuration. Both this and entry 48 have to be
    // in place before the configuration is saved on the next line.
    HomeProfilZeilenSchreiben(*this);
    DefaultKonfigurationSpeichern();
    FormularSpeichern(this);
    Meldung(QStringLiteral("Gespeichert!"), MB::Information, QStringLiteral("Einstellungen Abgleich"));
}

// The member hides the free function of the same name. The leading :: in the call below is needed
// to reach that one, as the plain name would find this method.
void frmAbgleichSchritt04::ZugriffslisteAufbauen(const QString& loginname)
{
    Zugriffsoptionen o = ZugriffsoptionenAusFenster(this);
    o.changeBekannt = false;
    ::ZugriffslisteAufbauen(loginname, o);
}

// The steps build on each other: the paths are brought into a common form, then checked, then
// saved, and only then does the window change. Each failed check returns with this window still
// open.
void frmAbgleichSchritt04::cmdWeiter2_Click()
{
    // The rights table; the run builds its own for every folder it secures.
    ZugriffslisteAufbauen(PlanEintragLesen(1).Loginname);

    const bool home = chkCreateHome->isChecked();
    const bool profil = chkCreateProfile->isChecked();
    // Folder names are appended to the base path later, so it must end in a backslash: D:\Homes
    // becomes D:\Homes\, and a path that has one stays as it is. An empty field turns into a lone
    // backslash, which the check below recognises as "no path given".
    if (home && !txtHome->text().endsWith(kBackslash))
        txtHome->setText(txtHome->text() + kBackslash);
    if (profil && !txtProfil->text().endsWith(kBackslash))
        txtProfil->setText(txtProfil->text() + kBackslash);
    // A home path that is not wanted is emptied, so that no leftover text is checked or saved.
    if (!home)
        txtHome->clear();
    if (!profil)
        txtProfil->clear();

    // A path that is only "\" names no folder: the run would put every
    // pupil's folder into the root of a drive.
    auto fehlt = [](QLineEdit* feld, const QString& text) {
        // Trimming makes a field of blanks count as empty too: two spaces have become two spaces
        // and a backslash by now, and only the backslash is left.
        if (feld->text().trimmed() != kBackslash)
            return false;
        // Takes away the backslash added above, so the user finds an empty field again. The focus
        // is set after the message, since the message box takes it while it is open.
        feld->clear();
        Meldung(text, MB::Critical, QStringLiteral("Fehler!"));
        feld->setFocus();
        return true;
    };
    // The checkbox is tested first, so an emptied path of a switched-off home raises no message.
    // The return also means that a missing home path is reported before the profile path is looked
    // at.
    if (home && fehlt(txtHome, QStringLiteral("Kein Grundpfad zu den Homedirectories angegeben!")))
        return;
    if (profil && fehlt(txtProfil, QStringLiteral("Kein Grundpfad zu den Profildirectories angegeben!")))
        return;

    // Gets the normalised paths along with the checkbox states, so it must not move ahead of the
    // steps above. On false the window stays open and nothing is saved.
    if (!GrundordnerPruefen(
            {txtHome->text(), home, txtProfil->text(), profil, chkGemeinsamesProfil->isChecked()}))
        return;

    FormularSpeichern(this);
    // Fetches step 5 before this window is hidden. If it cannot be had, this window stays visible
    // and the state saved above is kept.
    if (!FensterHolen(kSchritt5))
        return; // step 5 is not available
    FensterZeigen(kSchritt5);
    hide();
}

// Going back runs no checks and saves nothing; an incomplete path does not hold the user here, and
// the hidden window keeps its entries.
void frmAbgleichSchritt04::cmdZurueck2_Click()
{
    hide();
    FensterZeigen(kSchritt3);
}
