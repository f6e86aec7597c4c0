/*
 * Shows the settings of the pupil promotion on three tabs and turns the state of the controls into
 * one VersetzungEinstellungen value. The constructor first creates the controls and connects their
 * clicks, then fills them from the saved form state and, when a configuration file exists, from
 * that file. Click handlers keep paths, captions and enabled states in step with the boxes. Going
 * on builds the access list, checks the base folders, saves the form and passes the inputs to
 * Versetzung_Info(); going back returns to the plan window with its plan kept. The free functions
 * at the end let code outside the window read the settings and build the access list from them.
 */
#include "schoolyear/frmVersetzungSchritt02.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "directory/grundordner.h"
#include "app/pfadregeln.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/versetzungsfenster.h"
#include "schoolyear/versetzungslauf.h"

#include <QButtonGroup>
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Names the window that cmdListeBearbeiten_Click() opens; aufbauen() tests the same name, so the
// button is enabled only when that kind of window is known.
const QString kZugriffsauswahl = QStringLiteral("frmZugriffGruppenSammel");
// Shared by the first caption of chkCreateProfile and by both profile handlers, which go back to
// it after the caption was changed.
const QString kProfilAnlegen = QStringLiteral("Profilverzeichnis anlegen und beim User eintragen");

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// Editable, because setCurrentText() on an editable box puts the text into its edit field even
// when the list has no such entry. So "H:" and "2" can be set in aufbauen() before laden() fills
// the lists.
QComboBox* auswahl(QWidget* eltern, const char* name)
{
    auto* c = Benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    return c;
}

} // namespace

// aufbauen() must come first: laden() reads and writes the controls through their pointers, which
// are not set before.
frmVersetzungSchritt02::frmVersetzungSchritt02()
{
    setObjectName(QStringLiteral("frmVersetzungSchritt02"));
    setWindowTitle(QStringLiteral("Einstellungen Versetzung Schüler"));
    aufbauen();
    laden();
}

// Creates the controls page by page, then the layouts, and connects the handlers last. The
// starting values given here are only defaults; laden() runs straight after and may replace them.
void frmVersetzungSchritt02::aufbauen()
{
    lblSchritt = Beschriftung(this, "lblSchritt", QStringLiteral("Schritt 2"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Schritt 2 - Einstellungen der Versetzung"));
    Hervorheben(lblHeader, 1.2);
    lblIntro = Beschriftung(
        this, "lblIntro",
        QStringLiteral(
            "Für die zu versetzenden User können nun wichtige Grundeinstellungen vorgenommen werden:"));
    lblIntro->setWordWrap(true);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    // The pages are made without a parent; addTab() hands them to the tab widget, which then owns
    // them. The tooltips go by index, so 0 and 1 must be changed along with the order of the
    // addTab() calls.
    auto* seite1 = new QWidget;
    auto* seite2 = new QWidget;
    auto* seite3 = new QWidget;
    sevTabStrip1->addTab(seite1, QStringLiteral("&Home- und Profilverzeichnisse"));
    sevTabStrip1->setTabToolTip(0, QStringLiteral("Pfade für Homes und Profile festlegen"));
    sevTabStrip1->addTab(seite2, QStringLiteral("&Datenübernahme"));
    sevTabStrip1->setTabToolTip(
        1, QStringLiteral("Festlegen, ob Daten aus den alten Verzeichnissen übernommen werden"));
    sevTabStrip1->addTab(seite3, QStringLiteral("Tauschverzeichnis/Sonstiges"));

    // ---- Tab 1: home folder, share, user limit
    QGroupBox* home = rahmen(seite1, "fraHome", QStringLiteral("Homedirectory"));
    chkCreateHome =
        Haken(home, "chkCreateHome", QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"), true);
    cmbHomeDrive = auswahl(home, "cmbHomeDrive");
    cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    txtHome = Textfeld(home, "txtHome");
    auto* h = new QGridLayout(home);
    h->addWidget(chkCreateHome, 0, 0, 1, 2);
    h->addWidget(Beschriftung(home, "lblLaufwerk", QStringLiteral("Laufwerk:")), 1, 0);
    h->addWidget(cmbHomeDrive, 1, 1, Qt::AlignLeft);
    h->addWidget(Beschriftung(home, "lblHomepfad", QStringLiteral("Neuer Grundpfad zu den Homedirectories:")),
                 2, 0, 1, 2);
    h->addWidget(txtHome, 3, 0, 1, 2);

    QHBoxLayout* freigaben = freigabezeileAnlegen(seite1, QStringLiteral("versteckte Freigabe (..$)"), true);
    cmbUseranzahl->setCurrentText(QStringLiteral("2"));

    // Profile folder.
    QGroupBox* profil = rahmen(seite1, "fraProfil", QStringLiteral("Profildirectory"));
    chkCreateProfile = Haken(profil, "chkCreateProfile", kProfilAnlegen, true);
    lblProfilpfad =
        Beschriftung(profil, "lblProfilpfad", QStringLiteral("Grundpfad zu den  Profildirectories:"));
    txtProfil = Textfeld(profil, "txtProfil");
    chkGemeinsamesProfil =
        Haken(profil, "chkGemeinsamesProfil", QStringLiteral("Gemeinsames Profil für alle versetzten User"));
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"), true);
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniv.)"), true);
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), true);
    QLabel* versionen =
        Beschriftung(profil, "lblVersionen",
                     QStringLiteral("Profil-Verzeichnisse für XP/Win7/8/10 Clients zusätzlich anlegen:"));
    profilrasterAnlegen(profil, versionen);

    QGroupBox* struktur =
        rahmen(seite1, "fraStruktur",
               QStringLiteral("Homes und Profile durch Klassenunterverzeichnis strukturieren:"));
    chkHomesStrukturieren =
        Haken(struktur, "chkHomesStrukturieren",
              QStringLiteral(
                  "Homes und Profile innerhalb des Grundordners jeweils in ein Klassenverzeichnis ablegen"),
              true);
    (new QVBoxLayout(struktur))->addWidget(chkHomesStrukturieren);

    QGroupBox* rechteArt = rahmen(seite1, "fraRechte", QStringLiteral("Rechte auf Homes und Profile"));
    // The starting choice keeps the existing rights, so both frames with the new rights are
    // disabled further down. The two click handlers and the end of laden() keep to the same rule:
    // the frames can be used only while optRechteNeu is chosen.
    optRechteBeibehalten = Option(rechteArt, "optRechteBeibehalten",
                                  QStringLiteral("Bestehende Zugriffsrechte beibehalten"), true);
    optRechteNeu = Option(rechteArt, "optRechteNeu",
                          QStringLiteral("Zugriffsrechte auf Home und Profil wie unten neu setzen"));
    auto* ra = new QVBoxLayout(rechteArt);
    ra->addWidget(optRechteBeibehalten);
    ra->addWidget(optRechteNeu);

    frmZugriffsrechte =
        rahmen(seite1, "frmZugriffsrechte", QStringLiteral("Zugriffsrechte auf Home- und Profildirectory:"));
    QGridLayout* r =
        rechterasterAnlegen(frmZugriffsrechte, QStringLiteral("User"),
                            QStringLiteral("Gruppe Administratoren"), QStringLiteral("Administrator"), {});
    chkUser->setEnabled(false);
    r->addWidget(Beschriftung(frmZugriffsrechte, "lblRWF", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3,
                 Qt::AlignCenter);
    r->setRowStretch(4, 1);
    frmZugriffsrechte->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    frmZugriffsrechte->setEnabled(false);
    frmZugriffListe = zugriffsrahmenAnlegen(seite1, nullptr);
    frmZugriffListe->setObjectName(QStringLiteral("frmZugriffListe"));
    frmZugriffListe->setEnabled(false);

    auto* links = new QVBoxLayout;
    links->addWidget(home);
    links->addLayout(freigaben);
    links->addWidget(struktur);
    links->addWidget(rechteArt);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(profil);
    auto* rechteZeile = new QHBoxLayout;
    rechteZeile->addWidget(frmZugriffsrechte);
    rechteZeile->addWidget(frmZugriffListe, 1);
    rechts->addLayout(rechteZeile, 1);
    auto* s1 = new QHBoxLayout(seite1);
    s1->addLayout(links, 1);
    s1->addLayout(rechts, 1);

    // ---- Tab 2: data taken over
    QGroupBox* daten = rahmen(seite2, "fraDatenHome", QStringLiteral("Homedirectory:"));
    optDatenAlle =
        Option(daten, "optDatenAlle", QStringLiteral("ALLE Daten aus dem Homedirectory übernehmen"), true);
    optDatenDatum = Option(daten, "optDatenDatum", QStringLiteral("Daten LÖSCHEN, die vor dem"));
    txtDatum = Textfeld(daten, "txtDatum", QStringLiteral("01.01.2009"));
    // Matches optDatenAlle as the starting choice: the date can be edited only while optDatenDatum
    // is chosen.
    txtDatum->setEnabled(false);
    txtDatum->setMaximumWidth(110);
    optDatenKeine =
        Option(daten, "optDatenKeine", QStringLiteral("KEINE Daten aus dem Homedirectory übernehmen"));
    auto* d = new QGridLayout(daten);
    d->addWidget(optDatenAlle, 0, 0, 1, 3);
    d->addWidget(optDatenDatum, 1, 0);
    d->addWidget(txtDatum, 1, 1);
    d->addWidget(Beschriftung(daten, "lblGespeichert", QStringLiteral("gespeichert wurden")), 1, 2);
    d->addWidget(optDatenKeine, 2, 0, 1, 3);
    d->setColumnStretch(3, 1);
    QGroupBox* datenProfil = rahmen(seite2, "fraDatenProfil", QStringLiteral("Profildirectory:"));
    optDatenProfilJa = Option(datenProfil, "optDatenProfilJa",
                              QStringLiteral("ALLE Daten aus dem Profildirectory übernehmen"), true);
    optDatenProfilNein = Option(datenProfil, "optDatenProfilNein",
                                QStringLiteral("KEINE Daten aus dem Profildirectory übernehmen"));
    auto* dp = new QVBoxLayout(datenProfil);
    dp->addWidget(optDatenProfilJa);
    dp->addWidget(optDatenProfilNein);
    auto* s2 = new QVBoxLayout(seite2);
    s2->addWidget(daten);
    s2->addWidget(datenProfil);
    s2->addStretch(1);

    // ---- Tab 3: leavers, class groups, exchange folders
    QGroupBox* aus = rahmen(seite3, "fraAusgetreten", QStringLiteral("Ausgetretene Schüler:"));
    chkDeaktivieren =
        Haken(aus, "chkDeaktivieren",
              QStringLiteral("Ausgetretene Schüler deaktivieren (Kein Login mehr möglich)"), true);
    (new QVBoxLayout(aus))->addWidget(chkDeaktivieren);
    QGroupBox* gruppen = rahmen(seite3, "fraGruppen", QStringLiteral("Gruppen anlegen/verschieben:"));
    chkGruppeKlasse =
        Haken(gruppen, "chkGruppeKlasse", QStringLiteral("Für jede Klasse eine Gruppe anlegen"), true);
    // Radio buttons under one parent exclude each other in Qt. Group type and prefix are separate
    // choices, so each needs a box of its own as parent; in a common box, choosing "global" would
    // clear the chosen prefix.
    QGroupBox* typ = rahmen(gruppen, "fraGruppentyp", QStringLiteral("Gruppentyp"));
    optLokal = Option(typ, "optLokal", QStringLiteral("domänenlokal"), true);
    optGlobal = Option(typ, "optGlobal", QStringLiteral("global"));
    auto* t = new QVBoxLayout(typ);
    t->addWidget(optLokal);
    t->addWidget(optGlobal);
    QGroupBox* praefix = rahmen(gruppen, "fraPraefix", QStringLiteral("Name Gruppe Präfix (z. B. Klasse5a)"));
    opt_lg = Option(praefix, "opt_lg", QStringLiteral("lg_<Klasse>"));
    opt_gg = Option(praefix, "opt_gg", QStringLiteral("gg_<Klasse>"));
    optKlasse = Option(praefix, "optKlasse", QStringLiteral("Klasse<Klassenname>"), true);
    optOhnePraefix = Option(praefix, "optOhnePraefix", QStringLiteral("OHNE"));
    // Stays hidden and without text until praefixAusKonfiguration() meets a prefix that none of
    // the four fixed options covers. It has the same parent as those four, so checking it clears
    // the others.
    optPraefixImport = Option(praefix, "optPraefixImport", QString());
    optPraefixImport->hide();
    auto* pr = new QVBoxLayout(praefix);
    for (QRadioButton* o : {opt_lg, opt_gg, optKlasse, optOhnePraefix, optPraefixImport})
        pr->addWidget(o);
    auto* g = new QGridLayout(gruppen);
    g->addWidget(chkGruppeKlasse, 0, 0, 1, 2);
    g->addWidget(typ, 1, 0);
    g->addWidget(praefix, 1, 1);

    QGroupBox* tausch = rahmen(seite3, "fraTausch",
                               QStringLiteral("Für jede Klasse ein gemeinsames Tauschverzeichnis anlegen:"));
    chkKlassenverzeichnis =
        Haken(tausch, "chkKlassenverzeichnis", QStringLiteral("Klassentauschverzeichnisse  anlegen"));
    lblTausch = Beschriftung(tausch, "lblTausch", QStringLiteral("Tauschverzeichnisse anlegen in:"));
    txtOrdnerKlassenverzeichnis = Textfeld(tausch, "txtOrdnerKlassenverzeichnis");
    cmdAuswahlVerzeichnis = Knopf(tausch, "cmdAuswahlVerzeichnis", QStringLiteral("..."));
    cmdAuswahlVerzeichnis->setMaximumWidth(36);
    // A holder of its own for the three share options: it makes them one exclusive group and lets
    // them take a single place in the grid. Its margins are zero so that the row lines up with the
    // other fields.
    auto* freigeben = new QWidget(tausch);
    optNormal = Option(freigeben, "optNormal", QStringLiteral("Normale Freigabe"));
    optVersteckt = Option(freigeben, "optVersteckt", QStringLiteral("Versteckte Freigabe ($)"));
    optOhne = Option(freigeben, "optOhne", QStringLiteral("Ohne Freigabe"), true);
    auto* fg = new QHBoxLayout(freigeben);
    fg->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* o : {optNormal, optVersteckt, optOhne})
        fg->addWidget(o);
    auto* ta = new QGridLayout(tausch);
    ta->addWidget(chkKlassenverzeichnis, 0, 0, 1, 3);
    ta->addWidget(lblTausch, 1, 0);
    ta->addWidget(txtOrdnerKlassenverzeichnis, 1, 1);
    ta->addWidget(cmdAuswahlVerzeichnis, 1, 2);
    ta->addWidget(Beschriftung(tausch, "lblFreigeben", QStringLiteral("Verzeichnis freigeben:")), 2, 0);
    ta->addWidget(freigeben, 2, 1, 1, 2);
    auto* s3 = new QVBoxLayout(seite3);
    s3->addWidget(aus);
    s3->addWidget(gruppen);
    s3->addWidget(tausch);
    s3->addStretch(1);

    cmdLaden = Knopf(this, "cmdLaden", QStringLiteral("Laden"));
    cmdLaden->setToolTip(QStringLiteral("Einstellungen aus Datei laden"));
    cmdSpeichern = Knopf(this, "cmdSpeichern", QStringLiteral("Speichern"));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("Zurück"));
    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("  Weiter "));

    auto* kopf = new QHBoxLayout;
    auto* kopfText = new QVBoxLayout;
    kopfText->addWidget(lblHeader);
    kopfText->addWidget(lblIntro);
    kopf->addLayout(kopfText, 1);
    kopf->addWidget(lblSchritt, 0, Qt::AlignTop);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdLaden);
    unten->addWidget(cmdSpeichern);
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    unten->addWidget(cmdWeiter);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addLayout(kopf);
    gesamt->addWidget(sevTabStrip1, 1);
    gesamt->addLayout(unten);
    resize(980, 660);

    // Ties a handler to `clicked`, which Qt sends for a user's click but not for setChecked().
    // Values loaded from code therefore run none of these handlers, and laden() has to set the
    // dependent states itself. The signal's bool is dropped, as the handlers take no argument.
    auto klick = [this](QAbstractButton* k, auto handler) {
        connect(k, &QAbstractButton::clicked, this, handler);
    };
    klick(chkCreateHome, [this] { chkCreateHome_Click(); });
    klick(chkCreateProfile, [this] { chkCreateProfile_Click(); });
    klick(chkGemeinsamesProfil, [this] { chkGemeinsamesProfil_Click(); });
    klick(optDatenAlle, [this] { txtDatum->setEnabled(false); });
    klick(optDatenKeine, [this] { txtDatum->setEnabled(false); });
    klick(optDatenDatum, [this] { txtDatum->setEnabled(true); });
    klick(optNoUserLimit, [this] { cmbUseranzahl->setEnabled(!optNoUserLimit->isChecked()); });
    // Choosing the limit puts the number back to 2, also when the option was already chosen, since
    // a click on a checked radio button still sends `clicked`. With 5 entered, another click on
    // the option gives 2 again.
    klick(optUserLimit, [this] {
        const bool begrenzt = optUserLimit->isChecked();
        if (begrenzt)
            cmbUseranzahl->setCurrentText(QStringLiteral("2"));
        cmbUseranzahl->setEnabled(begrenzt);
    });
    klick(optRechteBeibehalten, [this] {
        frmZugriffsrechte->setEnabled(false);
        frmZugriffListe->setEnabled(false);
    });
    klick(optRechteNeu, [this] {
        frmZugriffsrechte->setEnabled(true);
        frmZugriffListe->setEnabled(true);
    });
    klick(chkKlassenverzeichnis, [this] { chkKlassenverzeichnis_Click(); });
    klick(cmdLaden, [this] { cmdLaden_Click(); });
    klick(cmdSpeichern, [this] { cmdSpeichern_Click(); });
    klick(cmdListeBearbeiten, [this] { cmdListeBearbeiten_Click(); });
    klick(cmdZurueck, [this] { cmdZurueck_Click(); });
    klick(cmdWeiter, [this] { cmdWeiter_Click(); });
    // The exchange-folder path is typed; the button beside it has no action.
    cmdListeBearbeiten->setEnabled(FensterartBekannt(kZugriffsauswahl));
}

// Fills the controls in layers, where a later one wins over an earlier one: profile versions of
// the import, saved form state, configuration file, and last the group prefix. The dependent
// enabled and visible states are set at the end, when the values are settled; moving them up would
// leave them matching values that are then replaced.
void frmVersetzungSchritt02::laden()
{
    // The profile versions start as the import made its users; the window's
    // own state from an earlier promotion then wins.
    versionenAusImport();
    FormularLaden(this);
    // The saved user limit; the lists are filled anew below.
    const QString gespeicherteAnzahl = cmbUseranzahl->currentText();

    const QString pfad = DefaultKonfigurationPfad();
    if (IstKonfigurationsdatei(pfad)) {
        // clear() empties the edit field of an editable box too, which is why the user limit was
        // read beforehand. A saved "25" is gone after this line and comes back once the entries 1
        // to 99 are in the list.
        cmbUseranzahl->clear();
        cmbHomeDrive->clear();
        for (int i = 1; i <= 99; ++i)
            cmbUseranzahl->addItem(QString::number(i));
        cmbUseranzahl->setCurrentText(gespeicherteAnzahl);
        for (char c = 'A'; c <= 'Z'; ++c)
            cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
        // Unlike the user limit, the drive restored by FormularLaden() is not carried over: the
        // box starts again at "H:" before the configuration is applied.
        cmbHomeDrive->setCurrentText(QStringLiteral("H:"));

        // Comes after both lists are filled, because filling them clears the boxes and would drop
        // a value set earlier. The file has to be read before ausKonfiguration() is called.
        KonfigurationsdateiLesen(pfad, 2);
        ausKonfiguration();
        // Without a home folder, path and drive are emptied, so Einstellungen() returns empty
        // texts for both. chkCreateHome_Click() does this for a user's click, but it does not run
        // when the box is set from code.
        if (!chkCreateHome->isChecked()) {
            txtHome->clear();
            cmbHomeDrive->setCurrentText(QString());
        }
        // The path is dropped only when both boxes are off. With chkCreateProfile off and
        // chkGemeinsamesProfil on, no folder is made but the path is still needed, as it is
        // entered at the users.
        if (!chkCreateProfile->isChecked() && !chkGemeinsamesProfil->isChecked())
            txtProfil->clear();
        // A limit neither saved nor configured is one user.
        if (cmbUseranzahl->currentText().trimmed().isEmpty())
            cmbUseranzahl->setCurrentText(QStringLiteral("1"));
    } else {
        // Without a configuration file the values restored by FormularLaden() stay as they are,
        // and this method adds no entries to the two lists. Both boxes are editable, so a value
        // can still be typed.
        Modul.KonfigurationGeladen = false;
    }
    // Runs with or without a configuration file and after the form state is restored, so a prefix
    // found in Modul.Konfiguration replaces the one chosen in an earlier promotion.
    praefixAusKonfiguration();
    chkKlassenverzeichnis_Click();
    // The enabled states follow the values loaded.
    txtDatum->setEnabled(optDatenDatum->isChecked());
    cmbUseranzahl->setEnabled(optUserLimit->isChecked());
    frmZugriffsrechte->setEnabled(optRechteNeu->isChecked());
    frmZugriffListe->setEnabled(optRechteNeu->isChecked());
}

// Picks the prefix option from the configuration. A written prefix in entry 144 decides first;
// only when it is empty are the flags asked, in the order 141, 143, 142. An empty entry with flag
// 143 set and 141 not set gives opt_gg if flag 15 is set, otherwise opt_lg.
void frmVersetzungSchritt02::praefixAusKonfiguration()
{
    // Another prefix than the import's would make a second set of class groups.
    const QString p = Modul.Konfiguration[144].trimmed();
    // Stays null when the entry is empty and none of the three flags is set; the option restored
    // from the form is then left alone.
    QRadioButton* wahl = nullptr;
    if (p == QLatin1String("lg_"))
        wahl = opt_lg;
    else if (p == QLatin1String("gg_"))
        wahl = opt_gg;
    else if (p == QLatin1String("Klasse"))
        wahl = optKlasse;
    else if (p.isEmpty() && KonfigurationsFlag(141))
        wahl = optOhnePraefix;
    else if (p.isEmpty() && KonfigurationsFlag(143))
        wahl = KonfigurationsFlag(15) ? opt_gg : opt_lg;
    else if (p.isEmpty() && KonfigurationsFlag(142))
        wahl = optKlasse;
    else if (!p.isEmpty()) {
        // The prefix is kept apart from the caption, which has "<Klasse>" added for display. The
        // comparisons above heed upper and lower case, so "LG_" does not match opt_lg but ends
        // here: the option reads "LG_<Klasse>" and m_importPraefix holds "LG_".
        m_importPraefix = p;
        optPraefixImport->setText(p + QStringLiteral("<Klasse>"));
        optPraefixImport->show();
        wahl = optPraefixImport;
    }
    if (wahl)
        wahl->setChecked(true);
}

// Takes a snapshot of the controls and changes none of them. Texts are passed on as typed, without
// trimming or checking. In the choices among several radio buttons the last value also stands for
// "none checked". Fields of an option that is switched off are filled as well, so a reader must
// test the option before using its text.
VersetzungEinstellungen frmVersetzungSchritt02::Einstellungen() const
{
    using E = VersetzungEinstellungen;
    E e;
    e.homeAnlegen = chkCreateHome->isChecked();
    e.homeLaufwerk = cmbHomeDrive->currentText();
    e.home = txtHome->text();
    e.homeFreigabe = optHiddenShare->isChecked()   ? E::Freigabe::Versteckt
                     : optNormalShare->isChecked() ? E::Freigabe::Normal
                                                   : E::Freigabe::Ohne;
    e.userLimit = optUserLimit->isChecked();
    e.userAnzahl = cmbUseranzahl->currentText();
    e.profilAnlegen = chkCreateProfile->isChecked();
    e.profil = txtProfil->text();
    e.gemeinsamesProfil = chkGemeinsamesProfil->isChecked();
    e.v2 = chkV2->isChecked();
    e.v4 = chkV4->isChecked();
    e.v5 = chkV5->isChecked();
    e.v6 = chkV6->isChecked();
    e.xp = chkXP->isChecked();
    e.homesStrukturieren = chkHomesStrukturieren->isChecked();
    e.rechteNeu = !optRechteBeibehalten->isChecked();
    e.rechte = ZugriffsoptionenAusFenster(this);
    // The flag inside `rechte` does not decide anything for the access list:
    // VersetzungZugriffslisteAufbauen() overwrites it with e.changeBekannt. That field is not set
    // here and keeps the value the struct starts with.
    e.rechte.changeBekannt = false;
    e.admin = chkAdmin->isChecked();
    e.readAdmin = optRead_Admin->isChecked();
    e.writeAdmin = optWrite_Admin->isChecked();
    e.fullAdmin = optFull_Admin->isChecked();
    e.homeDaten = optDatenAlle->isChecked()    ? E::Daten::Alle
                  : optDatenDatum->isChecked() ? E::Daten::Datum
                                               : E::Daten::Keine;
    // Read even while the field is disabled; it has a meaning only when homeDaten is Datum.
    e.datum = txtDatum->text();
    e.profilDaten = optDatenProfilJa->isChecked();
    e.deaktivieren = chkDeaktivieren->isChecked();
    e.gruppeKlasse = chkGruppeKlasse->isChecked();
    e.gruppeGlobal = optGlobal->isChecked();
    // The import's option has no value of its own in this enum, so it falls through to Ohne, and
    // gruppenPraefixEigen then carries the real prefix. With "LG_" from the configuration the
    // result is Ohne plus "LG_"; code that looks at gruppenPraefix alone would take it for no
    // prefix.
    e.gruppenPraefix = opt_lg->isChecked()      ? E::Praefix::Lg
                       : opt_gg->isChecked()    ? E::Praefix::Gg
                       : optKlasse->isChecked() ? E::Praefix::Klasse
                                                : E::Praefix::Ohne;
    if (optPraefixImport->isChecked())
        e.gruppenPraefixEigen = m_importPraefix;
    e.klassenverzeichnis = chkKlassenverzeichnis->isChecked();
    // chkKlassenverzeichnis_Click() only hides this field and keeps its text, so a folder can be
    // returned although klassenverzeichnis is false.
    e.tauschOrdner = txtOrdnerKlassenverzeichnis->text();
    e.tauschFreigabe = optNormal->isChecked()      ? E::Freigabe::Normal
                       : optVersteckt->isChecked() ? E::Freigabe::Versteckt
                                                   : E::Freigabe::Ohne;
    return e;
}

void frmVersetzungSchritt02::ZugriffslisteAufbauen(const QString& loginname)
{
    VersetzungZugriffslisteAufbauen(loginname, Einstellungen());
}

// Sets path and drive anew on each click instead of remembering what was typed. After unticking
// and ticking again, txtHome holds Modul.PfadHomes and the drive is "H:", whatever stood there
// before.
void frmVersetzungSchritt02::chkCreateHome_Click()
{
    const bool anlegen = chkCreateHome->isChecked();
    txtHome->setText(anlegen ? Modul.PfadHomes : QString());
    txtHome->setEnabled(anlegen);
    cmbHomeDrive->setCurrentText(anlegen ? QStringLiteral("H:") : QString());
    cmbHomeDrive->setEnabled(anlegen);
    chkCreateHome->setText(anlegen ? QStringLiteral("Homeverzeichnis anlegen und beim User eintragen")
                                   : QStringLiteral("OHNE Homeverzeichnis"));
}

// Leaves the work to profilAnlegenGeklickt(), giving it the captions for the ticked and the
// unticked box and the version boxes that depend on it.
void frmVersetzungSchritt02::chkCreateProfile_Click()
{
    profilAnlegenGeklickt(
        kProfilAnlegen,
        QStringLiteral("KEIN Profilverzeichnis anlegen und OHNE Serverprofileintrag beim User"),
        {chkV2, chkV4, chkV5, chkV6, chkXP});
}

// Handles three cases. Common profile with folder creation: the cleaned path is entered, the field
// enabled, and the method ends. Common profile without creation: the version boxes are unticked
// and the cleaned path goes to profilpfadEintragen(). No common profile: the path from
// profilpfadVorgabe() goes there uncleaned.
void frmVersetzungSchritt02::chkGemeinsamesProfil_Click()
{
    // Resets the caption first, because an earlier click may have left one of the common-profile
    // texts on the box.
    chkCreateProfile->setText(kProfilAnlegen);
    QString pfad = profilpfadVorgabe();
    const bool anlegen = chkCreateProfile->isChecked();
    const bool gemeinsam = chkGemeinsamesProfil->isChecked();
    if (gemeinsam) {
        pfad = GemeinsamenProfilpfadBereinigen(pfad);
        if (anlegen) {
            chkCreateProfile->setText(QStringLiteral("Gemeinsamen Profilpfad eintragen"));
            txtProfil->setText(pfad);
            txtProfil->setEnabled(true);
            // Leaves before profilpfadEintragen(), since path, caption and enabled state are
            // already settled for this case.
            return;
        }
        // A common profile that is only entered at the users: the path then
        // takes the rule below like an unticked box.
        hakenSetzen({chkV2, chkV4, chkV5, chkV6}, false);
        chkCreateProfile->setText(QStringLiteral("Profilpfad zum Gemeinsamen Profil eintragen"));
    }
    profilpfadEintragen(
        pfad, QStringLiteral("KEIN Profilverzeichnis anlegen und OHNE erverbasiertes Profil beim User"),
        {chkV2, chkV4, chkV5, chkV6});
}

// Only shows or hides the folder controls; the box keeps its state and the field its text. It is
// also called after loading, because a box set from code sends no click.
void frmVersetzungSchritt02::chkKlassenverzeichnis_Click()
{
    const bool an = chkKlassenverzeichnis->isChecked();
    txtOrdnerKlassenverzeichnis->setVisible(an);
    cmdAuswahlVerzeichnis->setVisible(an);
    lblTausch->setVisible(an);
}

void frmVersetzungSchritt02::cmdLaden_Click()
{
    FormularLaden(this);
    // Brings the folder controls in line with the state of the box after loading.
    chkKlassenverzeichnis_Click();
}

void frmVersetzungSchritt02::cmdSpeichern_Click()
{
    FormularSpeichern(this);
}

void frmVersetzungSchritt02::cmdListeBearbeiten_Click()
{
    // Must be set before the window is shown, so that the name of this window is already there
    // when the other one opens.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kZugriffsauswahl);
}

// Saves the entries before leaving, so they can be restored later. The plan window is brought back
// with planFortsetzen() because an ordinary showing after it was hidden counts as a new opening,
// which reads the plan afresh and would lose the assignments made.
void frmVersetzungSchritt02::cmdZurueck_Click()
{
    FormularSpeichern(this);
    hide();
    Form<frmVersetzungSchritt01>().planFortsetzen();
}

// Goes on to the next step only if the base folders pass their check. The access list and the two
// Modul flags are set before that check, so they stay changed when it fails; the next click sets
// them again from the controls as they are then.
void frmVersetzungSchritt02::cmdWeiter_Click()
{
    // The list is built for the login name of plan entry 1, with the rights as currently set in
    // the window.
    ZugriffslisteAufbauen(PlanEintragLesen(1).Loginname);
    Modul.OhneHome = !chkCreateHome->isChecked();
    // A common profile counts as a profile even if no folder is made: with chkCreateProfile off
    // and chkGemeinsamesProfil on, the flag is false.
    Modul.OhneProfil = !chkCreateProfile->isChecked() && !chkGemeinsamesProfil->isChecked();

    // The base folders: offered for creation whenever a path is given, the
    // write tests as the boxes say; a failed test keeps the step open.
    const QString home = txtHome->text();
    const QString profil = txtProfil->text();
    if (!GrundordnerPruefen({home, chkCreateHome->isChecked(), profil, chkCreateProfile->isChecked(),
                             chkGemeinsamesProfil->isChecked(), true}))
        return;

    // Reached only after a passed check. Until here the window is still open and the form unsaved,
    // so after a failure the user can correct the paths and click again.
    hide();
    FormularSpeichern(this);
    VersetzungEingaben eingaben;
    // qobject_cast gives null when nothing was found or the window is of another class. Then ouAlt
    // and ouNeu keep their initial values and the step still goes on.
    if (auto* plan = qobject_cast<frmVersetzungSchritt01*>(
            FensterRegister::finden(QStringLiteral("frmVersetzungSchritt01")))) {
        eingaben.ouAlt = plan->txtOUAlt->text();
        eingaben.ouNeu = plan->txtOUNeu->text();
    }
    eingaben.home = home;
    eingaben.profil = profil;
    eingaben.gemeinsamesProfil = chkGemeinsamesProfil->isChecked();
    // The argument carries just the two OUs, the two paths and the common-profile flag. The
    // remaining settings are not passed along; VersetzungEinstellungenLesen() gives access to
    // them.
    Versetzung_Info(eingaben);
}

// Brings the main window of the promotion back when this one is unloaded. The back and next
// buttons hide this window and name their next window themselves.
void frmVersetzungSchritt02::beimEntladen()
{
    VersetzungHauptfensterZeigen();
}

// ---------------------------------------------------------------- readers

VersetzungEinstellungen VersetzungEinstellungenLesen()
{
    // Reads the controls at the moment of the call, not a stored copy, so a later change in the
    // window shows up in the next call.
    return Form<frmVersetzungSchritt02>().Einstellungen();
}

// Works on a copy of the rights, because `e` is const and changeBekannt has to come from the
// settings themselves, not from `rechte`. A caller that needs another value sets e.changeBekannt
// beforehand.
void VersetzungZugriffslisteAufbauen(const QString& loginname, const VersetzungEinstellungen& e)
{
    Zugriffsoptionen o = e.rechte;
    o.changeBekannt = e.changeBekannt;
    // Calls the free function of this name with the options. The window's member of the same name
    // is not meant: it takes only the login name and itself leads here.
    ZugriffslisteAufbauen(loginname, o);
}
