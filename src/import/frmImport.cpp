/*
 * Builds the settings window for the user import, fills its controls in layers and keeps their
 * enabled states in step with their values. The constructor fixes the order: create the controls,
 * connect the rules, load the values, set the enabled states. Loading starts with program-wide
 * values from Modul, goes on with the default configuration and the state of the last closing, and
 * then fills fields that are still empty. Modul.Konfiguration, addressed by line number, is the
 * shared source for the configuration steps. Unloading saves the state without the domain and
 * brings back the main window.
 */
#include "import/frmImport.h"
#include "app/bausteine.h"
#include "app/containerauswahl.h"
#include "app/quotaraster.h"
#include "app/steuerelemente.h"

#include "app/fensterarten.h"
#include "core/ansi.h"
#include "core/domaenenquelle.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/importdatensatz.h"
#include "app/office365muster.h"
#include "app/office365seite.h"
#include "platform/fileserver/dateiserver.h"
#include "app/Anmeldezeitenraster.h"
#include "app/laufwerke.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One clock for all windows of this class, kept in a function-local static. The reference lets
// ZeitquelleSetzen assign to it; while it is empty, laden() uses the system time.
std::function<QDateTime()>& zeitquelle()
{
    static std::function<QDateTime()> q;
    return q;
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// The bold heading of a page.
QLabel* ueberschrift(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    Hervorheben(l, 1.2);
    return l;
}

// Treats a field holding nothing but blanks as empty. It works on a copy, so the text in the field
// is left as it is.
QString leerGetrimmt(const QLineEdit* f)
{
    return f->text().trimmed();
}

} // namespace

// The order matters: the rules need the controls, and laden() needs both. Changes made by laden()
// already reach AktivierungAnpassen through the toggled signals, but a box that keeps its value
// sends none, hence the direct call after loading.
frmImport::frmImport()
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import von Usern"));
    aufbauen();
    passwortRegelnVerbinden();
    diskquotaRegelnVerbinden();
    laden();
    AktivierungAnpassen();
    startEinrichten();
}

// Takes effect for windows constructed afterwards, because laden() reads the clock during
// construction. Passing an empty function brings back the system time.
void frmImport::ZeitquelleSetzen(std::function<QDateTime()> quelle)
{
    zeitquelle() = std::move(quelle);
}

// ---------------------------------------------------------------- layout

void frmImport::aufbauen()
{
    picHeader = Benannt(new QFrame(this), "picHeader");
    // Farbfeld colours the header and returns the matching palette. Both labels get it, so that
    // their text suits the dark background.
    QPalette p = Farbfeld(picHeader, QColor(0, 70, 140));
    lblHeader = Beschriftung(picHeader, "lblHeader", QStringLiteral("Import von Usern"));
    Hervorheben(lblHeader, 1.5);
    lblHeader->setPalette(p);
    QLabel* unter =
        Beschriftung(picHeader, "lblHeaderInfo",
                     QStringLiteral("Einstellungen für den Import von Usern aus einer Textdatei"));
    unter->setPalette(p);
    auto* kopf = new QVBoxLayout(picHeader);
    kopf->addWidget(lblHeader);
    kopf->addWidget(unter);

    fraContainer = rahmen(this, "fraContainer", QStringLiteral("Basis-OU für die importierten User:"));
    txtContainer = Textfeld(fraContainer, "txtContainer", QStringLiteral("CN=Users"));
    cmdOUaussuchen = knopf(fraContainer, "cmdOUaussuchen", QStringLiteral("..."));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    auto* container = new QHBoxLayout(fraContainer);
    container->addWidget(txtContainer, 1);
    container->addWidget(cmdOUaussuchen);

    // Never shown and in no layout: the field only carries the domain name, which laden() sets and
    // passes on when it lists the groups.
    txtRechner = Textfeld(this, "txtRechner");
    txtRechner->hide();
    ProgressBar1 = Benannt(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->hide();

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    sevTabStrip1->addTab(seitePfade(), QStringLiteral("&Pfade"));
    sevTabStrip1->addTab(seiteLoginname(), QStringLiteral("&Loginname"));
    sevTabStrip1->addTab(seiteGruppen(), QStringLiteral("Gruppen"));
    sevTabStrip1->addTab(seiteDiskquota(), QStringLiteral("&Diskquota"));
    sevTabStrip1->addTab(seitePasswort(), QStringLiteral("&Passwort"));
    sevTabStrip1->addTab(seiteAnmeldezeiten(), QStringLiteral("&Anmeldezeiten"));
    sevTabStrip1->addTab(seiteWorkstations(), QStringLiteral("&Workstations"));
    sevTabStrip1->addTab(seiteOffice365(), QStringLiteral("Office 365"));
    // One entry for each tab, in the order of the addTab calls, with an empty text for the first
    // and the last. A tab inserted further up needs its entry at the same place, or the later tips
    // move to the wrong tabs.
    const QStringList tipps = {QString(),
                               QStringLiteral("Aufbau des Loginnamen bestimmen"),
                               QStringLiteral("Gruppenmitgliedschaften festlegen"),
                               QStringLiteral("Speicherplatzkontingent festlegen"),
                               QStringLiteral("Passwortoptionen festlegen"),
                               QStringLiteral("Erlaubte Anmeldezeiten festlegen"),
                               QStringLiteral("Erlaubte Workstations festlegen"),
                               QString()};
    for (int i = 0; i < tipps.size(); ++i)
        sevTabStrip1->setTabToolTip(i, tipps.at(i));

    chkLogfile = Haken(this, "chkLogfile", QStringLiteral("Logfile für Importlauf führen:"), true);
    txtLogfile = Textfeld(this, "txtLogfile", QStringLiteral("Userimport.log"));
    cmdImportStart = knopf(this, "cmdImportStart", QStringLiteral("Weiter: Importdatei öffnen "));
    cmdCancel = knopf(this, "cmdCancel", QStringLiteral(" Zurück"));
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Konfiguration speichern"));
    cmdLaden = knopf(this, "cmdLaden", QStringLiteral("Konfiguration laden"));
    cmdImportassistent = knopf(this, "cmdImportassistent", QStringLiteral("Importassistent starten"));
    cmdImportStart->setDefault(true);

    auto* logzeile = new QHBoxLayout;
    logzeile->addWidget(chkLogfile);
    logzeile->addWidget(txtLogfile, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdCancel);
    knoepfe->addSpacing(12);
    knoepfe->addWidget(cmdLaden);
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdImportassistent);
    knoepfe->addWidget(cmdImportStart);
    // The tab widget alone has a stretch factor, so extra height goes to the pages. The progress
    // bar has its place here although it starts hidden.
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(picHeader);
    gesamt->addWidget(fraContainer);
    gesamt->addWidget(sevTabStrip1, 1);
    gesamt->addLayout(logzeile);
    gesamt->addWidget(ProgressBar1);
    gesamt->addLayout(knoepfe);

    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmImport::cmdOUaussuchen_Click);
    konfigurationsknoepfeVerbinden();
    gruppenWorkstationsZeitenVerbinden();

    // Enabled states follow the values whoever sets them; the click reactions
    // of the boxes run only on the user's clicks.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, &frmImport::AktivierungAnpassen);
    // Both loops run after all pages have been built, because findChildren finds only what exists
    // by then. A check box or option created later would have to be connected by hand.
    for (QRadioButton* o : findChildren<QRadioButton*>())
        connect(o, &QRadioButton::toggled, this, &frmImport::AktivierungAnpassen);
    resize(760, 640);
}

// The page methods create their page without a parent; addTab in aufbauen() then takes it into the
// tab widget. They also set the member pointers that the loading and enabling code uses, so each
// of them has to run before laden().
QWidget* frmImport::seitePfade()
{
    auto* seite = Benannt(new QWidget, "SeitePfade");
    QLabel* titel =
        ueberschrift(seite, "lblPfade", QStringLiteral("Pfade und Rechte für Homes und Profile festlegen"));

    QGroupBox* home = rahmen(seite, "fraHome", QStringLiteral("Homedirectory:"));
    chkCreateHome = Haken(home, "chkCreateHome", QString(), true);
    lblHome =
        Beschriftung(home, "lblHome", QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"));
    QLabel* homepfad = Beschriftung(home, "lblHomepfad", QStringLiteral("Grundpfad zu den Homedirectories:"));
    txtHome = Textfeld(home, "txtHome");
    QLabel* laufwerk = Beschriftung(home, "lblHomeDrive", QStringLiteral("Laufwerk:"));
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    // Editable, so a drive can be typed in, and setCurrentText also takes a text that is not in
    // the list.
    cmbHomeDrive->setEditable(true);
    homepfad->setBuddy(txtHome);
    laufwerk->setBuddy(cmbHomeDrive);
    auto* homeKopf = new QHBoxLayout;
    homeKopf->addWidget(chkCreateHome);
    homeKopf->addWidget(lblHome, 1);
    auto* h = new QGridLayout(home);
    h->addLayout(homeKopf, 0, 0, 1, 2);
    h->addWidget(homepfad, 1, 0);
    h->addWidget(txtHome, 1, 1);
    h->addWidget(laufwerk, 2, 0);
    h->addWidget(cmbHomeDrive, 2, 1, Qt::AlignLeft);
    h->setColumnStretch(1, 1);

    QGroupBox* profil = rahmen(seite, "fraProfil", QStringLiteral("Profildirectory:"));
    chkCreateProfile = Haken(profil, "chkCreateProfile", QString(), true);
    lblProfil = Beschriftung(profil, "lblProfil",
                             QStringLiteral("Profilverzeichnis anlegen und beim User eintragen"));
    lblProfilpfad =
        Beschriftung(profil, "lblProfilpfad", QStringLiteral("Grundpfad zu den Profildirectories:"));
    txtProfil = Textfeld(profil, "txtProfil");
    lblProfilpfad->setBuddy(txtProfil);
    chkGemeinsamesProfil = Haken(profil, "chkGemeinsamesProfil",
                                 QStringLiteral("Gemeinsames Profil für alle importierten User"), false);
    QLabel* versionen =
        Beschriftung(profil, "lblVersionen",
                     QStringLiteral("Profil-Verzeichnisse für XP/Win7/8/10 Clients zusätzlich anlegen:"));
    // These states are only the start: laden() ticks chkV2 again and clears it when no profile is
    // to be created.
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), false);
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"), false);
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"), true);
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniv.)"), true);
    auto* vz = new QHBoxLayout;
    for (QCheckBox* c : {chkXP, chkV2, chkV4, chkV5, chkV6})
        vz->addWidget(c);
    vz->addStretch();
    auto* profilKopf = new QHBoxLayout;
    profilKopf->addWidget(chkCreateProfile);
    profilKopf->addWidget(lblProfil, 1);
    auto* pr = new QGridLayout(profil);
    pr->addLayout(profilKopf, 0, 0, 1, 2);
    pr->addWidget(lblProfilpfad, 1, 0);
    pr->addWidget(txtProfil, 1, 1);
    pr->addWidget(chkGemeinsamesProfil, 2, 0, 1, 2);
    pr->addWidget(versionen, 3, 0, 1, 2);
    pr->addLayout(vz, 4, 0, 1, 2);
    pr->setColumnStretch(1, 1);

    // The options exclude each other because they share this frame as parent. The user limit has a
    // frame of its own for the same reason; in one common frame, choosing a limit would clear the
    // choice of share.
    QGroupBox* freigabe = rahmen(seite, "fraFreigabe", QStringLiteral("Freigabe Homedirectory"));
    optHiddenShare = Option(freigabe, "optHiddenShare", QStringLiteral("versteckte Freigabe ($)"), true);
    optNormalShare = Option(freigabe, "optNormalShare", QStringLiteral("normale Freigabe"), false);
    optNoShare = Option(freigabe, "optNoShare", QStringLiteral("ohne Freigabe"), false);
    auto* fr = new QVBoxLayout(freigabe);
    fr->addWidget(optHiddenShare);
    fr->addWidget(optNormalShare);
    fr->addWidget(optNoShare);

    QGroupBox* begrenzung = rahmen(seite, "fraBenutzerbegrenzung", QStringLiteral("Benutzerbegrenzung"));
    optNoUserLimit = Option(begrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(begrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"), false);
    // Stays empty here; laden() fills in the numbers. The box can be used only while optUserLimit
    // is chosen.
    cmbUseranzahl = Benannt(new QComboBox(begrenzung), "cmbUseranzahl");
    cmbUseranzahl->setEditable(true);
    auto* bg = new QGridLayout(begrenzung);
    bg->addWidget(optNoUserLimit, 0, 0, 1, 2);
    bg->addWidget(optUserLimit, 1, 0);
    bg->addWidget(cmbUseranzahl, 1, 1);
    bg->addWidget(Beschriftung(begrenzung, "lblBenutzer", QStringLiteral("Benutzer")), 1, 2);
    bg->setColumnStretch(3, 1);

    QGroupBox* skript = rahmen(seite, "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* sk = new QVBoxLayout(skript);
    sk->addWidget(txtLoginskript);
    sk->addWidget(Beschriftung(skript, "lblLoginskript",
                               QStringLiteral("muss im Netlogon - Verzeichnis des Servers  liegen")));

    QGroupBox* rechte =
        rahmen(seite, "fraRechte", QStringLiteral("Zugriffsrechte auf Home- und Profildirectory:"));
    QGridLayout* re = rechterasterAnlegen(
        rechte, QStringLiteral("User"), QStringLiteral("Administratoren"), QStringLiteral("Administrator"),
        {QStringLiteral("Lesen"), QStringLiteral("Ändern"), QStringLiteral("Vollzugriff")});
    // The heading spans columns 1 to 3, above the three rights. Column 4 takes the spare width,
    // which keeps the options close together.
    re->addWidget(Beschriftung(rechte, "lblRechteSpalten", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3);
    re->setColumnStretch(4, 1);

    // `knopf` is handed over as a function, so the buttons of this frame are made and named the
    // same way as those created here.
    QGroupBox* zugriff = zugriffsrahmenAnlegen(seite, knopf);

    auto* links = new QVBoxLayout;
    links->addWidget(home);
    links->addWidget(profil);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(freigabe);
    mitte->addWidget(begrenzung);
    links->addLayout(mitte);
    links->addWidget(skript);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rechte);
    rechts->addWidget(zugriff, 1);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(rechts, 2);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(spalten, 1);
    return seite;
}

QWidget* frmImport::seiteLoginname()
{
    auto* seite = Benannt(new QWidget, "SeiteLoginname");
    QLabel* titel = ueberschrift(seite, "lblLoginname", QStringLiteral("Loginnamen festlegen"));
    QGroupBox* aufbau =
        rahmen(seite, "fraLoginname", QStringLiteral("Wie soll der Loginname aufgebaut werden?"));
    // Index 0 is a null filler, so that the index equals the number of the login name scheme. The
    // loop below starts at 1 and never reads the filler.
    const char* beispiele[13] = {nullptr,
                                 "Vorname.Nachname (max.mustermann)",
                                 "Nachname.Vorname (mustermann.max)",
                                 "VornameNachname (maxmustermann)",
                                 "NachnameVorname (mustermannmax)",
                                 "VornameN (maxm)",
                                 "NachnameV (mustermannm)",
                                 "KlasseNachnameV (5amustermannm)",
                                 "KlasseNachnameVorname (5amustermannmax)",
                                 "NachnameVKlasse (mustermannm5a)",
                                 "NachnameVornameKlasse (mustermannmax5a)",
                                 "VNachname (mmustermann)",
                                 "Individuell"};
    auto* al = new QGridLayout(aufbau);
    // Fills two columns of six: scheme 1 goes to row 0, column 0, scheme 7 to row 0, column 1, and
    // scheme 12 to row 5, column 1. Scheme 2 is chosen at the start. The same numbers are used for
    // the scheme when a configuration is applied, so the order of the texts must not change.
    for (int n = 1; n <= 12; ++n) {
        const QByteArray name = "opt" + QByteArray::number(n);
        opt[n] = Option(aufbau, name.constData(), QString::fromUtf8(beispiele[n]), n == 2);
        al->addWidget(opt[n], (n - 1) % 6, (n - 1) / 6);
    }
    // By the example next to it, [V3] gives "max", [N*] gives "mustermann" and [K*] gives "5a";
    // the characters outside the brackets are kept, which makes max.mustermann.5a-2011.
    txtIndividuell = Textfeld(aufbau, "txtIndividuell", QStringLiteral("[V3].[N*].[K*]-2011"));
    lblIndividuellBeispiel =
        Beschriftung(aufbau, "lblIndividuellBeispiel", QStringLiteral("(max.mustermann.5a-2011)"));
    cmdHilfe = knopf(aufbau, "cmdHilfe", QStringLiteral("Hilfe"));
    auto* ind = new QHBoxLayout;
    ind->addWidget(txtIndividuell, 1);
    ind->addWidget(lblIndividuellBeispiel);
    ind->addWidget(cmdHilfe);
    // Row 6 is the first one below the six option rows and spans both columns. With a thirteenth
    // scheme the rows and this number would have to change together.
    al->addLayout(ind, 6, 0, 1, 2);

    QGroupBox* regeln = rahmen(seite, "fraRegeln", QStringLiteral("Einstellungen (alle empfohlen!):"));
    chkDubletten = Haken(regeln, "chkDubletten",
                         QStringLiteral("Doppelte Loginnamen durch Anhängen von laufender Nummer verhindern "
                                        "(mustermann.max, mustermann.max1)"),
                         true);
    chkUmlaute = Haken(regeln, "chkUmlaute",
                       QStringLiteral("Umlaute im Loginnamen auflösen (ä -> ae, ß -> ss)"), true);
    chk20Zeichen =
        Haken(regeln, "chk20Zeichen",
              QStringLiteral("Loginnamen automatisch auf die zulässige Länge von 20 Zeichen kürzen"), true);
    chkLeerzeichen =
        Haken(regeln, "chkLeerzeichen",
              QStringLiteral("Leerzeichen im Loginnamen automatisch entfernen (empfohlen!)"), true);
    chkSonderzeichen =
        Haken(regeln, "chkSonderzeichen",
              QStringLiteral("Sonderzeichen (#/\\$%*? usw.) automatisch aus dem Loginnamen entfernen"), true);
    auto* rl = new QVBoxLayout(regeln);
    for (QCheckBox* c : {chkDubletten, chkUmlaute, chk20Zeichen, chkLeerzeichen, chkSonderzeichen})
        rl->addWidget(c);

    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addWidget(aufbau);
    s->addWidget(regeln);
    s->addStretch();
    return seite;
}

QWidget* frmImport::seiteGruppen()
{
    auto* seite = Benannt(new QWidget, "SeiteGruppen");
    QLabel* titel = ueberschrift(seite, "lblGruppen", QStringLiteral("User in Gruppen aufnehmen"));
    // Set before the group lists are built and before laden() fills them, so that the order
    // already holds for the first listing.
    gruppenordnung = GruppenAlphabetisch;
    gruppenauswahlAnlegen(seite, knopf, Knopffolge::HinZurueck, true);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    // The button order must be the same one that gruppenauswahlAnlegen was given above.
    s->addLayout(gruppenraster(seite, QStringLiteral("Neue User in diese Gruppen übernehmen:"),
                               Knopffolge::HinZurueck),
                 1);
    return seite;
}

QWidget* frmImport::seiteDiskquota()
{
    auto* seite = Benannt(new QWidget, "SeiteDiskquota");
    chkDiskquota = Haken(seite, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"), false);
    // The numbers 20 and 15 only stand until laden() replaces them with the program-wide quota and
    // warning level, both in MB.
    txtKontingent = Textfeld(seite, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(seite, "txtWarnschwelle", QStringLiteral("15"));
    Drive1 = Benannt(new QComboBox(seite), "Drive1");
    const QStringList laufwerke = Laufwerksliste();
    // Adding the entries selects the first one. With A:, C: and D: the line below moves the choice
    // to index 1, which is C:; without C: it stays at index 0.
    Drive1->addItems(laufwerke);
    // The current drive as designed: the system drive when the server has one.
    Drive1->setCurrentIndex(
        laufwerke.contains(QStringLiteral("C:")) ? int(laufwerke.indexOf(QStringLiteral("C:"))) : 0);
    cmdDiskquota = knopf(seite, "cmdDiskquota", QStringLiteral("Diskquota Grundeinstellungen"));
    QGridLayout* g = Quotaraster(seite, chkDiskquota, txtKontingent, txtWarnschwelle, Drive1);
    QLabel* hinweisLaufwerk = Beschriftung(
        seite, "lblDriveHinweis",
        QStringLiteral(
            "Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält."));
    QLabel* hinweis = Beschriftung(
        seite, "lblQuotaHinweis",
        QStringLiteral(
            "Diese beiden Werte werden als Defaultwert für alle importierten User gesetzt. Bitte beachten "
            "Sie, dass die Speicherkontingentierung auf dem Daten-Laufwerk der User aktiviert, und das "
            "Laufwerk NTFS formatiert sein muss."));
    hinweis->setWordWrap(true);
    hinweisLaufwerk->setWordWrap(true);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g);
    s->addWidget(hinweisLaufwerk);
    s->addWidget(hinweis);
    s->addWidget(cmdDiskquota, 0, Qt::AlignLeft);
    s->addStretch();
    return seite;
}

QWidget* frmImport::seitePasswort()
{
    auto* seite = Benannt(new QWidget, "SeitePasswort");
    QLabel* titel = ueberschrift(seite, "lblPasswort", QStringLiteral("Passwort(optionen) festlegen"));
    // The parent matters here: AktivierungAnpassen recognises the boxes of this group by having
    // the same parent as chkPasswort. A password option placed in another frame would no longer
    // refresh the states of these fields when it is switched.
    QGroupBox* gen =
        rahmen(seite, "fraPasswort", QStringLiteral("    Sollen automatisch Passwörter generiert werden?"));
    chkPasswort = Haken(gen, "chkPasswort",
                        QStringLiteral("Automatische Generierung von Passwörtern aktivieren"), true);
    txtZeichen = Textfeld(gen, "txtZeichen", QStringLiteral("7"));
    txtZeichen->setMaximumWidth(50);
    optBuchstaben = Option(gen, "optBuchstaben", QStringLiteral("nur Buchstaben"), false);
    optZahlen = Option(gen, "optZahlen", QStringLiteral("nur Zahlen"), false);
    optAlpha = Option(gen, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"), false);
    optKomplex =
        Option(gen, "optKomplex", QStringLiteral("komplex (Buchstaben, Sonderzeichen und Zahlen)"), false);
    // Chosen at the start. With the birth date neither a length nor a fixed password is needed, so
    // both fields begin disabled.
    optGeburtsdatum =
        Option(gen, "optGeburtsdatum", QStringLiteral("Geburtsdatum (nur wenn in Importdatei!)"), true);
    optFest =
        Option(gen, "optFest", QStringLiteral("Festes Passwort (vorgegeben für alle neuen User):"), false);
    txtPasswort = Textfeld(gen, "txtPasswort");
    // Never shown in clear and never kept in the window state.
    txtPasswort->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // Can be edited as soon as generation is switched on, whichever kind of password is chosen.
    txtSonderzeichen = Textfeld(gen, "txtSonderzeichen", QStringLiteral("§$%&/()=?*#!+-"));
    auto* laenge = new QHBoxLayout;
    laenge->addWidget(txtZeichen);
    laenge->addWidget(Beschriftung(gen, "lblZeichen", QStringLiteral("Zeichen lang")));
    laenge->addStretch();
    auto* g = new QGridLayout(gen);
    g->addWidget(chkPasswort, 0, 0, 1, 2);
    g->addLayout(laenge, 1, 0, 1, 2);
    g->addWidget(optBuchstaben, 2, 0, 1, 2);
    g->addWidget(optZahlen, 3, 0, 1, 2);
    g->addWidget(optAlpha, 4, 0, 1, 2);
    g->addWidget(optKomplex, 5, 0, 1, 2);
    g->addWidget(
        Beschriftung(gen, "lblSonderzeichen", QStringLiteral("...dabei diese Sonderzeichen verwenden:")), 6,
        0);
    g->addWidget(txtSonderzeichen, 6, 1);
    g->addWidget(optGeburtsdatum, 7, 0, 1, 2);
    g->addWidget(optFest, 8, 0);
    g->addWidget(txtPasswort, 8, 1);

    QGroupBox* ablauf = rahmen(seite, "fraAblauf", QStringLiteral("Ablaufdatum des Kontos:"));
    // "NIE" and "am:" exclude each other through their common frame, apart from the password
    // kinds. The date field is enabled only for "am:".
    optNie = Option(ablauf, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(ablauf, "optAm", QStringLiteral("am:"), false);
    txtExpiration = Textfeld(ablauf, "txtExpiration");
    auto* a = new QHBoxLayout(ablauf);
    a->addWidget(optNie);
    a->addWidget(optAm);
    a->addWidget(txtExpiration);
    a->addStretch();

    QGroupBox* sonst = rahmen(seite, "fraSonstige", QStringLiteral("Sonstige Passwortoptionen:"));
    chkPW_aendern = Haken(sonst, "chkPW_aendern", QStringLiteral("User darf Passwort nicht ändern"), false);
    chkPW_naechstesLogin = Haken(sonst, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer muss Passwort beim nächsten Login ändern"), true);
    chkPW_laeuftnieab = Haken(sonst, "chkPW_laeuftnieab", QStringLiteral("Passwort läuft nie ab"), false);
    chkKontoDeaktiviert = Haken(sonst, "chkKontoDeaktiviert", QStringLiteral("Konto deaktiviert "), false);
    auto* so = new QVBoxLayout(sonst);
    for (QCheckBox* c : {chkPW_aendern, chkPW_naechstesLogin, chkPW_laeuftnieab, chkKontoDeaktiviert})
        so->addWidget(c);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ablauf);
    rechts->addWidget(sonst);
    rechts->addStretch();
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(gen, 3);
    spalten->addLayout(rechts, 2);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(spalten);
    s->addStretch();
    return seite;
}

// Embeds the shared grid of logon hours and adds a heading to it. The heading goes in at count() -
// 2, so ahead of the last two layout entries: with five entries it gets index 3. A change to the
// end of the grid's layout therefore moves the heading, and without a QVBoxLayout there it is left
// out.
QWidget* frmImport::seiteAnmeldezeiten()
{
    auto* seite = Benannt(new QWidget, "SeiteAnmeldezeiten");
    Anmeldezeiten =
        new Anmeldezeitenraster(AnmeldezeitenOptionen::fuerFenster(QStringLiteral("frmImport")), seite);
    // These members point to controls that belong to the grid. They give the rest of the window
    // direct access and must not be deleted here.
    chkLoginzeiten = Anmeldezeiten->chkLoginzeiten;
    txtMusteruser = Anmeldezeiten->txtMusteruser;
    QLabel* erklaerung = Beschriftung(
        seite, "sevLabel12",
        QStringLiteral("Die  User können in ihren Anmeldezeiten eingeschränkt werden. Rote Bereiche sind nicht "
                       "erlaubte Zeiten und grüne Bereiche stehen für die erlaubten  Zeiten. Umschalten jeweils "
                       "durch Mausklick in der untenstehenden Matrix."));
    erklaerung->setWordWrap(true);
    // The heading stands right over the hour cells.
    if (auto* raster = qobject_cast<QVBoxLayout*>(Anmeldezeiten->layout()))
        raster->insertWidget(raster->count() - 2,
                             ueberschrift(Anmeldezeiten, "sevLabel11",
                                          QStringLiteral("Erlaubte Anmeldezeiten der importierten User:")));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(erklaerung);
    s->addWidget(Anmeldezeiten);
    return seite;
}

QWidget* frmImport::seiteWorkstations()
{
    auto* seite = Benannt(new QWidget, "SeiteWorkstations");
    QGroupBox* erlaubt = rahmen(seite, "fraAnmeldung", QStringLiteral("Anmeldung erlaubt:"));
    // These are check boxes, which Qt does not make exclusive by itself. Code that sets one has to
    // set the other as well, as konfigurationAnwenden does.
    chkAlleWorkstations = Haken(erlaubt, "chkAlleWorkstations",
                                QStringLiteral(" Alle Workstations dürfen benutzt werden"), true);
    chkNurDieseWorkstations =
        Haken(erlaubt, "chkNurDieseWorkstations",
              QStringLiteral(" Nur folgende Workstations dürfen benutzt werden"), false);
    auto* e = new QVBoxLayout(erlaubt);
    e->addWidget(chkAlleWorkstations);
    e->addWidget(chkNurDieseWorkstations);

    QGroupBox* liste =
        rahmen(seite, "fraWorkstations", QStringLiteral("Anmelden nur an folgenden Workstations:"));
    lblWS = Beschriftung(liste, "lblWS", QStringLiteral("Workstation:"));
    txtWorkstation = Textfeld(liste, "txtWorkstation");
    // The object name is spelled with ü while the member has ue. A lookup by object name has to
    // use the spelling with the umlaut.
    cmdHinzufuegen = knopf(liste, "cmdHinzufügen", QStringLiteral("Workstation der Liste hinzufügen >>"));
    cmdEntfernen = knopf(liste, "cmdEntfernen", QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
    cmdMehrfachauswahl = knopf(liste, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl Workstations"));
    lstWorkstations = Benannt(new QListWidget(liste), "lstWorkstations");
    // A click switches a single entry on or off and leaves the others alone, so several
    // workstations can be marked without a modifier key.
    lstWorkstations->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* g = new QGridLayout(liste);
    g->addWidget(lblWS, 0, 0);
    g->addWidget(txtWorkstation, 0, 1);
    g->addWidget(cmdHinzufuegen, 0, 2);
    g->addWidget(lstWorkstations, 1, 0, 3, 2);
    g->addWidget(cmdEntfernen, 1, 2);
    g->addWidget(cmdMehrfachauswahl, 2, 2);

    auto* s = new QVBoxLayout(seite);
    s->addWidget(erlaubt);
    s->addWidget(liste, 1);
    return seite;
}

QWidget* frmImport::seiteOffice365()
{
    auto* seite = Benannt(new QWidget, "SeiteOffice365");
    QLabel* titel =
        ueberschrift(seite, "lblOffice365", QStringLiteral("Office 365 Azure AD Einstellungen (MS Teams)"));
    // The shared pairs and switch; their rules in office365seite.h.
    Office365 = Benannt(new Office365Felder(Office365Seite::Reihen(), "chkOffice365_aktivieren", "cmdToggleOnOFF",
                                            seite),
                        "Office365");
    // Arrays of pointers to the members, so the loop can set the members themselves. Position i
    // must mean the same attribute in both arrays and in the rows from Office365Seite::Reihen();
    // another order there would swap the fields without any error.
    QCheckBox** kaesten[] = {&chkProxyaddress, &chkTargetaddress, &chkMailNickname, &chkMail, &chkUPN};
    QLineEdit** felder[] = {&txtProxyaddress, &txtTargetaddress, &txtMailNickname, &txtMailaddress, &txtUPN};
    for (int i = 0; i < 5; ++i) {
        *kaesten[i] = Office365->kaesten.at(i);
        *felder[i] = Office365->felder.at(i);
    }
    chkOffice365_aktivieren = Office365->schalterKasten;
    chkOffice365_aktivieren->setText(QStringLiteral("Office 365 Attribute setzen"));
    cmdToggleOnOFF = Office365->schalterKnopf;
    Office365Regeln = new Office365Seite(Office365, QStringLiteral("frmImport"), true, this);
    // Keeps ToggleWert in step with the switch state reported by the shared rules;
    // konfigurationAnwenden sets the same member after loading.
    Office365Regeln->zustandswertZiel([this](int wert) { ToggleWert = wert; });

    QGroupBox* hinweise = rahmen(seite, "fraOffice365Hinweise", QStringLiteral("Beispiele:"));
    auto* h = new QGridLayout(hinweise);
    const std::tuple<const char*, QString, QString> beispiele[] = {
        {"lblHinweisNickname", QStringLiteral("mailNickname:"),
         QStringLiteral("z.B.: %givenName%.%sn% oder %Loginname%")},
        {"lblHinweisMail", QStringLiteral("mail:"), QStringLiteral("z.B.: %givenName%.%sn%@") + Office365BeispielDomaene},
        {"lblHinweisTarget", QStringLiteral("targetaddress:"),
         QStringLiteral("z.B.: SMTP:%givenName%.%sn%@schule.") + Office365Routingdomaene},
    };
    // The row counter moves on only in the second addWidget, so the attribute and its example
    // share a row. The attribute must therefore be added first.
    int zeile = 0;
    for (const auto& [name, attribut, text] : beispiele) {
        h->addWidget(new QLabel(attribut, hinweise), zeile, 0);
        h->addWidget(Beschriftung(hinweise, name, text), zeile++, 1);
    }
    h->setColumnStretch(1, 1);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addWidget(Office365);
    s->addWidget(hinweise);
    s->addStretch();
    return seite;
}

// ---------------------------------------------------------------- loading

QStringList frmImport::Laufwerksliste()
{
    // The leading :: picks the free function. Without it the method would call itself without end.
    return ::Laufwerksliste();
}

// Fills the window in numbered steps whose order decides which value wins, since a later step
// overwrites an earlier one. It runs from the constructor, when the controls exist and their
// signals are already connected.
void frmImport::laden()
{
    auto& m = Modul;
    // 1. No class list from an earlier import.
    for (QString& k : m.Klassenliste)
        k.clear();
    // 2. The logged-on user's domain.
    const QString domaene = DomaenenQuelleAktuell().benutzerDomaene();
    // An unknown domain leaves the field as it is. The same value is set again after
    // FormularLaden, which could bring back an older name.
    if (!domaene.isEmpty())
        txtRechner->setText(domaene);
    // 3. Drop-down lists.
    cmbHomeDrive->clear();
    // Fills in A: to Z:, 26 entries. H: is only a preset, which the configuration and the saved
    // state can replace.
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    cmbUseranzahl->clear();
    // Offers 1 to 99 with 2 as the preset. The number counts only when the limited option is
    // chosen.
    for (int n = 1; n <= 99; ++n)
        cmbUseranzahl->addItem(QString::number(n));
    cmbUseranzahl->setCurrentText(QStringLiteral("2"));
    // 4. Standard container.
    txtContainer->setText(m.StandardUserOU);
    // 5. The administrators' access entry.
    if (chkAdmins->isChecked() && lstZugriffGruppen->count() == 0) {
        // The right is appended after a backslash: with full access the entry reads
        // Administratoren\Full. With none of the three options chosen, the name stands alone. The
        // outer condition adds it only to an empty list, so no second entry appears.
        QString eintrag = QStringLiteral("Administratoren");
        if (optFull_Admins->isChecked())
            eintrag += QStringLiteral("\\Full");
        else if (optWrite_Admins->isChecked())
            eintrag += QStringLiteral("\\Write");
        else if (optRead_Admins->isChecked())
            eintrag += QStringLiteral("\\Read");
        lstZugriffGruppen->addItem(eintrag);
    }
    // 6. Available groups.
    if (lstGruppen->count() == 0)
        domaenenGruppenZeigen(txtRechner->text(), false);
    // 7. Program-wide values.
    chkV2->setChecked(true);
    // Replaces the design values with those held in Modul. The default configuration, if there is
    // one, is applied on top of them.
    chkDiskquota->setChecked(m.DiskquotaAktiviert);
    txtKontingent->setText(QString::number(m.DiskquotaKontingentMB));
    txtWarnschwelle->setText(QString::number(m.DiskquotaWarnschwelleMB));
    txtHome->setText(m.PfadHomes);
    // The profile path is taken only if profiles are to be created. Otherwise the path is emptied
    // and chkV2, ticked just above, is cleared again together with the common profile.
    if (chkCreateProfile->isChecked()) {
        txtProfil->setText(m.PfadProfile);
    } else {
        txtProfil->clear();
        chkV2->setChecked(false);
        chkGemeinsamesProfil->setChecked(false);
    }
    txtLoginskript->setText(m.StandardLoginskript);

    // 8./9. The default configuration, when it is one.
    const QString pfad = DefaultKonfigurationPfad();
    // The file is read only if it is recognised as a configuration file. If either test fails,
    // loading ends here: the window keeps the program-wide values, and the saved state, the gap
    // filling and the new log name of the steps below are skipped.
    if (!IstKonfigurationsdatei(pfad) || !KonfigurationsdateiLesen(pfad, 2)) {
        m.KonfigurationGeladen = false;
        return;
    }
    // 10.
    konfigurationAnwenden();
    // 11. The state of the last closing; the domain is never taken from it.
    FormularLaden(this);
    if (!domaene.isEmpty())
        txtRechner->setText(domaene);
    // 12.
    schlussschritte();
    // 13. A new run log for every opening.
    const QDateTime jetzt = zeitquelle() ? zeitquelle()() : QDateTime::currentDateTime();
    // Set after FormularLaden, because the saved state could otherwise put back the log name of an
    // earlier run. For the same reason the log is switched on again here.
    txtLogfile->setText(ImportLogdateiName(jetzt));
    chkLogfile->setChecked(true);
    AnmeldezeitenAusMuster();
}

// Carries the configuration entries into the controls, not in strict numerical order: some lines
// are followed by rules that depend on them. It expects Modul.Konfiguration to be filled already.
void frmImport::konfigurationAnwenden()
{
    const auto& k = Modul.Konfiguration;
    auto zeile = [this, &k](int n) { ImportZeileSetzen(this, n, k[n]); };

    zeile(48);
    zeile(50);
    for (const int n : {23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 35})
        zeile(n);
    // The same rule as in laden(), repeated after the lines above: without profile creation there
    // is no profile path, no chkV2 and no common profile.
    if (!chkCreateProfile->isChecked()) {
        txtProfil->clear();
        chkV2->setChecked(false);
        chkGemeinsamesProfil->setChecked(false);
    }
    for (int n = 100; n <= 104; ++n)
        zeile(n);
    for (int n = 36; n <= 47; ++n)
        zeile(n);
    zeile(49);
    for (int n = 51; n <= 64; ++n)
        zeile(n);
    // The complex kind belongs to the password kinds of lines 60 to 64; without
    // it a configuration with complex passwords would open with no kind chosen.
    zeile(87);
    for (int n = 65; n <= 69; ++n)
        zeile(n);
    // A comma-separated list: "PC01,PC02" gives two entries and switches the window to the
    // restricted choice. The list is cleared first, so entries do not pile up. An empty line
    // leaves the list and both switches unchanged.
    if (!k[86].isEmpty()) {
        lstWorkstations->clear();
        chkAlleWorkstations->setChecked(false);
        // The two switches stand opposite.
        chkNurDieseWorkstations->setChecked(true);
        lstWorkstations->addItems(k[86].split(QLatin1Char(',')));
    }
    zeile(88);
    zeile(85);
    if (!ImportZeileSetzen(this, 12, k[12])) {
        const int n = Modul.LoginnamenSchema;
        if (n >= 1 && n <= 12)
            opt[n]->setChecked(true);
    }
    zeile(113);
    zeile(114);
    for (int n = 121; n <= 131; ++n)
        zeile(n);
    ToggleWert = chkOffice365_aktivieren->isChecked() ? 0 : 1;
}

// Closes the gaps left by configuration and saved state. For the home and profile paths the
// sources are tried in turn: the configuration line, the program settings, then a path built from
// the server name. Each step touches only a field that is still empty, so the first source with a
// value wins.
void frmImport::schlussschritte()
{
    const auto& k = Modul.Konfiguration;
    const QString server = QStringLiteral("\\\\") + k[22];
    if (leerGetrimmt(txtHome).isEmpty())
        txtHome->setText(k[26]);
    if (leerGetrimmt(txtProfil).isEmpty() && chkCreateProfile->isChecked())
        txtProfil->setText(k[34]);
    if (leerGetrimmt(txtContainer).isEmpty())
        txtContainer->setText(k[23]);
    // The settings come before a path made up from the domain's name.
    vorgabenFuellen();
    if (leerGetrimmt(txtHome).isEmpty())
        txtHome->setText(server + QStringLiteral("\\Homes\\"));
    if (leerGetrimmt(txtProfil).isEmpty() && chkCreateProfile->isChecked())
        txtProfil->setText(server + QStringLiteral("\\Profile\\"));
    // A lone backslash is no usable path and is treated like an empty field. This comes last, so
    // that no fallback fills the field again.
    if (leerGetrimmt(txtProfil) == QLatin1String("\\"))
        txtProfil->clear();
}

// Puts the program settings into empty fields only, so it can be repeated without overwriting
// anything typed or loaded. Both schlussschritte() and showEvent rely on that. The profile path is
// left out when no profile is to be created or a common one is in use.
void frmImport::vorgabenFuellen()
{
    const auto& m = Modul;
    if (leerGetrimmt(txtContainer).isEmpty())
        txtContainer->setText(m.StandardUserOU);
    if (leerGetrimmt(txtHome).isEmpty())
        txtHome->setText(m.PfadHomes);
    if (leerGetrimmt(txtProfil).isEmpty() && chkCreateProfile->isChecked() &&
        !chkGemeinsamesProfil->isChecked())
        txtProfil->setText(m.PfadProfile);
}

// Derives the enabled states from the current values and changes no value itself. It runs as the
// slot of the check boxes and options, and directly from the constructor and showEvent, so it must
// work without a sender.
void frmImport::AktivierungAnpassen()
{
    const bool home = chkCreateHome->isChecked();
    txtHome->setEnabled(home);
    cmbHomeDrive->setEnabled(home);
    const bool profil = chkCreateProfile->isChecked();
    // A common profile needs its path too, so the field stays usable even when no profile
    // directories are created.
    txtProfil->setEnabled(profil || chkGemeinsamesProfil->isChecked());
    for (QCheckBox* c : {chkV2, chkV4, chkV5})
        c->setEnabled(profil);
    cmbUseranzahl->setEnabled(optUserLimit->isChecked());

    // The password frame keeps what its click rules set while boxes outside
    // it change; any other call sets it from the values.
    const auto* box = qobject_cast<const QAbstractButton*>(sender());
    // True for a direct call, for a sender that cannot be checked and for a box inside the
    // password frame. Ticking chkDiskquota has a checkable sender with another parent, so the
    // password fields are left alone; choosing optFest has the right parent and updates them.
    if (!box || !box->isCheckable() || box->parent() == chkPasswort->parent()) {
        const bool passwort = chkPasswort->isChecked();
        for (QRadioButton* o : {optBuchstaben, optZahlen, optAlpha, optKomplex, optGeburtsdatum, optFest})
            o->setEnabled(passwort);
        txtSonderzeichen->setEnabled(passwort);
        // The fixed password and the length never apply together: optFest opens the password field
        // and closes the length. With the birth date both are closed, and for the other four kinds
        // only the length is open.
        txtPasswort->setEnabled(passwort && optFest->isChecked());
        txtZeichen->setEnabled(passwort && !optFest->isChecked() && !optGeburtsdatum->isChecked());
    }
    txtExpiration->setEnabled(optAm->isChecked());

    const bool quota = chkDiskquota->isChecked();
    txtKontingent->setEnabled(quota);
    txtWarnschwelle->setEnabled(quota);
    Drive1->setEnabled(quota);

    // Only chkAlleWorkstations is asked; its counterpart is not looked at. The loop also covers
    // cmdMehrfachauswahl, whose state is then set once more, because it needs its window kind as
    // well.
    const bool liste = !chkAlleWorkstations->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lstWorkstations, lblWS, txtWorkstation, cmdHinzufuegen,
                                                      cmdEntfernen, cmdMehrfachauswahl})
        w->setEnabled(liste);
    // The computer chooser comes with its own window.
    cmdMehrfachauswahl->setEnabled(liste && FensterartBekannt(QStringLiteral("frmComputerAuswahl")));

    const bool zeiten = chkLoginzeiten->isChecked();
    txtMusteruser->setEnabled(zeiten);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Anmeldezeiten->frameLoginzeiten2, Anmeldezeiten->cmdMusterHolen,
                                         Anmeldezeiten->cmdMusterSpeichern, Anmeldezeiten->cmdUserSuchen})
        w->setEnabled(zeiten);
    // The hour buttons are switched one by one, in addition to the frame and the pattern buttons
    // above.
    for (Zeitknopf* z : Anmeldezeiten->cmdZeit)
        z->setEnabled(zeiten);

    // Only the text fields depend on the main switch here. The check boxes beside them are not
    // touched.
    const bool office = chkOffice365_aktivieren->isChecked();
    for (QLineEdit* f : {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN})
        f->setEnabled(office);

    // The container picker comes with its own window.
    cmdOUaussuchen->setEnabled(FensterartBekannt(QStringLiteral("frmDirectoryAuswahl")));
}

void frmImport::showEvent(QShowEvent* e)
{
    // A window loaded before the settings were made (the default
    // configuration at the first start takes its values from it) opens with
    // them all the same.
    if (!e->spontaneous())
        vorgabenFuellen();
    // Runs for every show event, whereas the defaults are filled in only when the program itself
    // shows the window. After a minimised window is restored, a field the user has emptied
    // therefore stays empty.
    AktivierungAnpassen();
    Fenster::showEvent(e);
}

// ---------------------------------------------------------------- closing

void frmImport::beimEntladen()
{
    // A file handed over for a start that did not come is not the next import's.
    ImportdateiUebergeben({});
    // Must come before the state file is read, because the filter below works on the lines written
    // by this call.
    FormularSpeichern(this);
    // The domain is set anew at every opening and is not kept.
    const QString datei = Formularzustandsdatei(this);
    // The file is rewritten only after a successful read. Otherwise the empty list from a failed
    // read would replace the saved state.
    bool ok = false;
    QStringList zeilen = AnsiDateiLesen(datei, &ok);
    if (ok) {
        // The control's name is the second field of a line separated by semicolons, which is index
        // 1 for section(). Comparing the whole field keeps other lines that merely contain the
        // same text.
        zeilen.removeIf([](const QString& z) {
            return z.section(QLatin1Char(';'), 1, 1) == QLatin1String("txtRechner");
        });
        AnsiDateiSchreiben(datei, zeilen);
    }
    // Reached whether or not the state file could be read, so the main window comes back after
    // each unload.
    FensterZeigen(QStringLiteral("frmMain"));
}

void frmImport::cmdCancel_Click()
{
    // An instance held by the register has to be unloaded through it. A window created outside the
    // register, or one whose name belongs to another instance, is simply closed.
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
    else
        close();
}

void frmImport::cmdOUaussuchen_Click()
{
    // The first argument repeats the object name set in the constructor; if the window is renamed,
    // both places have to change.
    ContainerauswahlZeigen(QStringLiteral("frmImport"),
                           QStringLiteral("Festlegung der Organisationseinheit für die importierten User"),
                           true);
}
