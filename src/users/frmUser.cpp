/*
 * Builds the window for creating a single user: container and role on top, a tab strip of seven
 * pages in the middle and the command buttons below. The constructor first calls aufbauen, which
 * gets each page from its own seite function, then connects the handlers and loads the start
 * values. The page functions leave their controls in members, which is how the rest of the class
 * reaches them. Page numbers are one higher than tab indexes, so the order in which pages are
 * added must follow the page constants.
 */
#include "users/frmUser.h"

#include "app/bausteine.h"
#include "app/hauptbilder.h"
#include "app/office365felder.h"
#include "app/protokollbilder.h"
#include "app/quotaraster.h"
#include "app/steuerelemente.h"
#include "platform/fileserver/dateiserver.h"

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
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the three "?" buttons for container, home and profile path, so they explain themselves
// in the same words.
const QString Vorschautipp = QStringLiteral("Platzhalter auflösen (Maustaste gedrückt halten)");

// Also handed as a function to gruppenauswahlAnlegen and zugriffsrahmenAnlegen, so its signature
// cannot change without them.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    // Enter in a field never presses a button of this window.
    k->setAutoDefault(false);
    return k;
}

// A small button beside a field.
QPushButton* feldknopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    // Built on knopf, so the rule about Enter holds here too. The fixed width suits captions as
    // short as "..." or "?" and leaves the rest of the row to the field.
    QPushButton* k = knopf(eltern, name, text);
    k->setToolTip(tipp);
    k->setFixedWidth(30);
    return k;
}

// The title may be empty: the home frame passes none and puts a check box in the top row instead.
QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// The factor stays below the 1.3 used for the window heading, so page titles rank under it.
QLabel* ueberschrift(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    Hervorheben(l, 1.2);
    return l;
}

QLabel* bild(QWidget* eltern, const char* name, const QPixmap& pixmap)
{
    auto* l = Benannt(new QLabel(eltern), name);
    l->setPixmap(pixmap);
    // Leaves two pixels on each side: a pixmap of 24 by 24 gets a label of 28 by 28. The fixed
    // size keeps the layouts from stretching the picture.
    l->setFixedSize(pixmap.size() + QSize(4, 4));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* hinweis(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    // The palette is copied, changed in one role and set again, because palette() gives only a
    // constant reference. WindowText is the role a label draws its text with.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(70, 70, 70));
    l->setPalette(p);
    return l;
}

// Makes the given options exclude each other regardless of other radio buttons around them. The
// parent owns the group and keeps it alive, so callers can ignore the return value; the group does
// not own the buttons.
QButtonGroup* gruppe(QWidget* eltern, std::initializer_list<QRadioButton*> optionen)
{
    auto* g = new QButtonGroup(eltern);
    for (QRadioButton* o : optionen)
        g->addButton(o);
    return g;
}

// Back and forward buttons at the foot of a page.
QHBoxLayout* seitenknoepfe(QPushButton* zurueck, QPushButton* weiter)
{
    // Either pointer may be null and is then left out. The stretch is added in any case, so a
    // single back button stays on the left and a single forward button would stay on the right.
    auto* l = new QHBoxLayout;
    if (zurueck)
        l->addWidget(zurueck);
    l->addStretch();
    if (weiter)
        l->addWidget(weiter);
    return l;
}

} // namespace

frmUser::frmUser()
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("Einzeluser anlegen"));
    // Has to come first: it creates the controls that the connect calls and the loading after it
    // work with.
    aufbauen();
    verbinden();
    vorlagenknoepfeVerbinden();
    connect(cmdAnlegen, &QPushButton::clicked, this, &frmUser::cmdAnlegen_Click);
    // The button leaves aufbauen disabled and is released only now that its click handler is
    // connected.
    cmdAnlegen->setEnabled(true);
    FormLoad();
    AbhaengigkeitenAnpassen();
    FensterknoepfeAnpassen();
}

// Numbers outside the page range are ignored and the current page stays. The subtraction turns a
// page number into a tab index, for example page 2 into index 1.
void frmUser::SeiteWaehlen(int seite)
{
    if (seite >= SeiteName && seite <= SeiteOffice365)
        sevTabStrip1->setCurrentIndex(seite - 1);
}

// The reverse of SeiteWaehlen. With no current tab Qt reports -1, so the result would be 0, which
// is no page.
int frmUser::SeiteAktuell() const
{
    return sevTabStrip1->currentIndex() + 1;
}

// Heading and window title are set together so that they stay equal. Titel reads only the heading
// back, so a change made to the window title alone would not be seen there.
void frmUser::TitelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    setWindowTitle(text);
}

QString frmUser::Titel() const
{
    return sevXPForm1->text();
}

// ---------------------------------------------------------------- layout

void frmUser::aufbauen()
{
    sevXPForm1 = Beschriftung(this, "sevXPForm1", QStringLiteral("Einzeluser anlegen"));
    Farbfeld(sevXPForm1, QColor(0, 70, 140));
    Hervorheben(sevXPForm1, 1.3);
    sevXPForm1->setContentsMargins(10, 6, 10, 6);

    auto* container = new QWidget(this);
    QLabel* lblContainer = Beschriftung(container, "lblContainer",
                                        QStringLiteral("Neuen User in dieser Container-OU anlegen:"));
    txtContainer = Textfeld(container, "txtContainer");
    lblContainer->setBuddy(txtContainer);
    cmdOUaussuchen = feldknopf(container, "cmdOUaussuchen", QStringLiteral("..."),
                               QStringLiteral("Container auswählen"));
    cmdPfadAufloesenAD = feldknopf(container, "cmdPfadAufloesenAD", QStringLiteral("?"), Vorschautipp);
    auto* cl = new QGridLayout(container);
    cl->setContentsMargins(0, 0, 0, 0);
    // The caption spans all three columns, while the field and its two small buttons share the row
    // beneath it.
    cl->addWidget(lblContainer, 0, 0, 1, 3);
    cl->addWidget(txtContainer, 1, 0);
    cl->addWidget(cmdOUaussuchen, 1, 1);
    cl->addWidget(cmdPfadAufloesenAD, 1, 2);

    fraRolle = rahmen(this, "fraRolle", QStringLiteral("Benutzerart/-rolle  festlegen:"));
    optSchueler = Option(fraRolle, "optSchüler", QStringLiteral(" Schüler"), true);
    optLehrer = Option(fraRolle, "optLehrer", QStringLiteral(" Lehrer*in"), false);
    gruppe(fraRolle, {optSchueler, optLehrer});
    imgSchueler = bild(fraRolle, "imgSchüler", BaumBild(QStringLiteral("User")).pixmap(24, 24));
    imgLehrer = bild(fraRolle, "imgLehrer", MenueBild(QStringLiteral("user_add")).pixmap(24, 24));
    auto* rl = new QHBoxLayout(fraRolle);
    rl->addWidget(optSchueler);
    rl->addWidget(optLehrer);
    rl->addWidget(imgSchueler);
    rl->addWidget(imgLehrer);

    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    // The order of these calls fixes the tab indexes, and a page put in between would shift all
    // later ones against their constants. In the captions "&&" shows a plain ampersand, whereas
    // the single one in "&Pfade" marks the P as a keyboard shortcut.
    sevTabStrip1->addTab(seiteName(), QStringLiteral("Username && Passwort"));
    sevTabStrip1->addTab(seitePfade(), QStringLiteral("&Pfade"));
    sevTabStrip1->addTab(seiteGruppen(), QStringLiteral("Gruppen"));
    sevTabStrip1->addTab(seiteKonto(), QStringLiteral("Konto"));
    sevTabStrip1->addTab(seiteDiskquota(), QStringLiteral("Diskquota"));
    // Added although its tab is hidden below. Leaving it out would move the Office 365 page one
    // index down, and SeiteWaehlen would no longer reach it by its number.
    sevTabStrip1->addTab(seiteTerminalserver(), QStringLiteral("Terminalserver"));
    sevTabStrip1->addTab(seiteOffice365(), QStringLiteral("Office 365"));
    // The terminal-server page has no tab; its page is reached from the quota page.
    sevTabStrip1->setTabVisible(SeiteTerminalserver - 1, false);

    cmdAnlegen = knopf(this, "cmdAnlegen", QStringLiteral(">> User anlegen    "));
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Als Vorlage speichern"));
    cmdOeffnen = knopf(this, "cmdOeffnen", QStringLiteral("Vorlage laden"));
    cmdNEU = knopf(this, "cmdNEU", QStringLiteral("NEU"));
    // Not part of the loop below that disables the other buttons, so the way out is available from
    // the start.
    cmdBack = knopf(this, "cmdBack", QStringLiteral("Beenden"));
    Hervorheben(cmdAnlegen);
    // The creation run and the template buttons come with their own handlers.
    for (QPushButton* k : {cmdAnlegen, cmdSpeichern, cmdOeffnen, cmdNEU})
        k->setEnabled(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(container, 1);
    oben->addWidget(fraRolle);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdNEU);
    unten->addWidget(cmdOeffnen);
    unten->addWidget(cmdSpeichern);
    unten->addStretch();
    unten->addWidget(cmdBack);
    unten->addWidget(cmdAnlegen);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(oben);
    // The only row with a stretch factor, so the pages get all extra height when the window grows.
    gesamt->addWidget(sevTabStrip1, 1);
    gesamt->addLayout(unten);
    resize(900, 660);
}

QWidget* frmUser::seiteName()
{
    // Created without a parent, as are the other pages. The addTab call in aufbauen takes it into
    // the tab strip, which then owns it and everything on it.
    auto* seite = Benannt(new QWidget, "SeiteName");
    QGroupBox* schritt1 = rahmen(seite, "fraSchritt1", QStringLiteral("Schritt 1: Name / OU /Geb.  erfassen "));
    txtNachname = Textfeld(schritt1, "txtNachname");
    txtVorname = Textfeld(schritt1, "txtVorname");
    txtKlasse = Textfeld(schritt1, "txtKlasse");
    txtGeboren = Textfeld(schritt1, "txtGeboren");
    txtGeboren->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    // Digits and dots in the date's form only; the creation checks the day.
    txtGeboren->setMaxLength(10);
    // The groups are nested, so a later part is possible only after its dot: "5.3.2010" and the
    // half-typed "12." are accepted, while "123" stops at the third digit. Empty text passes as
    // well, so the validator does not prove that a date was entered. The field owns the validator.
    txtGeboren->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,2}(\\.(\\d{0,2}(\\.\\d{0,4})?)?)?")), txtGeboren));
    auto* s1 = new QGridLayout(schritt1);
    // Ties label name, caption and field together so that one loop can build all the rows. The
    // table copies the field pointers, so the fields must be created before it.
    struct Zeile {
        const char* name;
        const char* text;
        QLineEdit* feld;
    };
    const Zeile namen[] = {{"lblNachname", "Nachname:", txtNachname},
                           {"lblVorname", "Vorname:", txtVorname},
                           {"lblKlasse", "Klasse/OU/Abteilung:", txtKlasse},
                           {"lblGeboren", "Geboren:", txtGeboren}};
    int z = 0;
    // The names bind to the members of Zeile by position, not by name, so reordering the struct
    // would mix them up. The counter z is the grid row, which makes the order of the table the
    // order on screen.
    for (const auto& [name, text, feld] : namen) {
        QLabel* l = Beschriftung(schritt1, name, QString::fromUtf8(text));
        l->setBuddy(feld);
        s1->addWidget(l, z, 0);
        s1->addWidget(feld, z, 1);
        ++z;
    }

    QGroupBox* schritt2 = rahmen(seite, "fraSchritt2", QStringLiteral("Schritt 2: Loginnamen festlegen"));
    txtLoginname = Textfeld(schritt2, "txtLoginname");
    txtDisplayname = Textfeld(schritt2, "txtDisplayname");
    cmdLoginnamen = knopf(schritt2, "cmdLoginnamen", QStringLiteral("Loginnamen generieren "));
    // Both labels start without text, belong to no layout and are hidden explicitly. Without the
    // hide calls they would appear at the corner of the frame as soon as the page is shown.
    lblOptLoginname = Beschriftung(schritt2, "lblOptLoginname", QString());
    lblLoginnameIndividuell = Beschriftung(schritt2, "lblLoginnameIndividuell", QString());
    lblOptLoginname->hide();
    lblLoginnameIndividuell->hide();
    auto* s2 = new QGridLayout(schritt2);
    QLabel* ll = Beschriftung(schritt2, "lblLoginname", QStringLiteral("Loginname:"));
    ll->setBuddy(txtLoginname);
    QLabel* ld = Beschriftung(schritt2, "lblDisplayname", QStringLiteral("Anzeigename:"));
    ld->setBuddy(txtDisplayname);
    s2->addWidget(ll, 0, 0);
    s2->addWidget(txtLoginname, 0, 1);
    s2->addWidget(cmdLoginnamen, 0, 2);
    s2->addWidget(ld, 1, 0);
    // Spans the column of the button above it, so both rows end at the same edge.
    s2->addWidget(txtDisplayname, 1, 1, 1, 2);

    QGroupBox* passwort = rahmen(seite, "fraPasswort", QStringLiteral("Passwort und Passwortoptionen festlegen:"));
    txtPasswort = Textfeld(passwort, "txtPasswort");
    // Readable while typed, hidden afterwards; as a password field it never
    // lands in the window-state file or a template.
    txtPasswort->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // Mind the sense: a tick means that the user may not change the password, although the member
    // name reads like the opposite.
    chkPW_aendern = Haken(passwort, "chkPW_aendern", QStringLiteral("User darf Passwort nicht ändern"), true);
    chkPW_naechstesLogin = Haken(passwort, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer muss Passwort beim nächsten Login ändern"), false);
    chkPW_laeuftnieab = Haken(passwort, "chkPW_laeuftnieab", QStringLiteral("Passwort läuft nie ab"), true);
    chkGeb_Passwort =
        Haken(passwort, "chkGeb_Passwort", QStringLiteral("Geburtsdatum als Erstpasswort verwenden"), false);
    auto* pw = new QGridLayout(passwort);
    QLabel* lp = Beschriftung(passwort, "lblPasswort", QStringLiteral("Passwort:"));
    lp->setBuddy(txtPasswort);
    pw->addWidget(lp, 0, 0);
    pw->addWidget(txtPasswort, 0, 1);
    pw->addWidget(chkGeb_Passwort, 1, 1);
    pw->addWidget(chkPW_aendern, 2, 1);
    pw->addWidget(chkPW_naechstesLogin, 3, 1);
    pw->addWidget(chkPW_laeuftnieab, 4, 1);

    // There is no page before this one. The disabled button is still placed, so the footer looks
    // like that of the following pages.
    cmdZurueck1 = knopf(seite, "cmdZurueck1", QStringLiteral("<< Zurück"));
    cmdZurueck1->setEnabled(false);
    cmdWeiter1 = knopf(seite, "cmdWeiter1", QStringLiteral("Pfade >>"));

    // Both columns get the same share of the width, and each ends in a stretch that pushes its
    // frames to the top when the page is higher than needed.
    auto* links = new QVBoxLayout;
    links->addWidget(schritt1);
    links->addWidget(schritt2);
    links->addStretch();
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(passwort);
    rechts->addStretch();
    spalten->addLayout(rechts, 1);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(spalten, 1);
    s->addLayout(seitenknoepfe(cmdZurueck1, cmdWeiter1));
    return seite;
}

QWidget* frmUser::seitePfade()
{
    auto* seite = Benannt(new QWidget, "SeitePfade");
    QLabel* titel = ueberschrift(seite, "lblPfade", QStringLiteral("Pfade und Rechte für Home und Profil festlegen"));

    // The home frame's caption is its own check box; it does not switch the
    // frame's controls, its click handler decides.
    QGroupBox* home = rahmen(seite, "fraHome", QString());
    frmchkHome = Haken(home, "frmchkHome", QStringLiteral("Homedirectory"), true);
    Hervorheben(frmchkHome);
    chkCreateHome =
        Haken(home, "chkCreateHome", QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"), true);
    txtHome = Textfeld(home, "txtHome");
    // An example shown in a label, not a value of the field. The doubled backslashes of the source
    // appear singly, as \\Server\Homes with the placeholders behind it.
    lblPfadHome = Beschriftung(home, "lblPfadHome",
                               QStringLiteral("z. B. \\\\Server\\Homes\\%Klasse%\\%Username%"));
    cmdAufloesenHome = feldknopf(home, "cmdAuflösenHome", QStringLiteral("?"), Vorschautipp);
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    // Fills in the 26 entries "A:" to "Z:". They must exist before the preselection below, because
    // setCurrentText on a box that is not editable can only pick an entry that is already there.
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    auto* h = new QGridLayout(home);
    h->addWidget(frmchkHome, 0, 0, 1, 3);
    h->addWidget(chkCreateHome, 1, 0, 1, 3);
    h->addWidget(txtHome, 2, 0, 1, 2);
    h->addWidget(cmdAufloesenHome, 2, 2);
    h->addWidget(lblPfadHome, 3, 0, 1, 2);
    h->addWidget(Beschriftung(home, "lblHomeDrive", QStringLiteral("Laufwerk:")), 4, 0);
    h->addWidget(cmbHomeDrive, 4, 1, Qt::AlignLeft);
    h->setColumnStretch(1, 1);

    QGroupBox* freigabe = rahmen(seite, "fraFreigabe", QStringLiteral("Freigabe Homedirectory"));
    optNoShare = Option(freigabe, "optNoShare", QStringLiteral("ohne Freigabe"), true);
    optNormalShare = Option(freigabe, "optNormalShare", QStringLiteral("normale Freigabe"));
    optHiddenShare = Option(freigabe, "optHiddenShare", QStringLiteral("versteckte Freigabe ($)"));
    // Groups the three share options, so exactly one kind of share can be chosen at a time.
    gruppe(freigabe, {optNoShare, optNormalShare, optHiddenShare});
    auto* fr = new QVBoxLayout(freigabe);
    fr->addWidget(optNoShare);
    fr->addWidget(optNormalShare);
    fr->addWidget(optHiddenShare);

    QGroupBox* begrenzung = rahmen(seite, "fraBenutzerbegrenzung", QStringLiteral("Benutzerbegrenzung"));
    optNoUserLimit = Option(begrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(begrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"));
    gruppe(begrenzung, {optNoUserLimit, optUserLimit});
    // Gets one entry and is disabled, so it already has a value to read before other code enables
    // it for the option beside it.
    cmbUseranzahl = Benannt(new QComboBox(begrenzung), "cmbUseranzahl");
    cmbUseranzahl->addItem(QStringLiteral("2"));
    cmbUseranzahl->setEnabled(false);
    auto* bg = new QGridLayout(begrenzung);
    bg->addWidget(optNoUserLimit, 0, 0, 1, 2);
    bg->addWidget(optUserLimit, 1, 0);
    bg->addWidget(cmbUseranzahl, 1, 1);
    bg->setColumnStretch(2, 1);

    QGroupBox* profil = rahmen(seite, "fraProfil", QStringLiteral("Profildirectory"));
    optProfil_anlegen = Option(profil, "optProfil_anlegen",
                               QStringLiteral("Profilverzeichnis ANLEGEN und beim User eintragen"), true);
    optGemeinsamesProfil = Option(profil, "optGemeinsamesProfil",
                                  QStringLiteral("GEMEINSAMES User-Profil (nur Pfad eintragen > nicht anlegen)"));
    optEintragloeschen = Option(profil, "optEintragloeschen", QStringLiteral("OHNE serverbasiertes Profil"));
    // The three ways to treat the profile exclude each other: create it, only enter a shared path,
    // or do without.
    gruppe(profil, {optProfil_anlegen, optGemeinsamesProfil, optEintragloeschen});
    txtProfil = Textfeld(profil, "txtProfil");
    lblPfadProfil = Beschriftung(profil, "lblPfadProfil",
                                 QStringLiteral("z. B. \\\\Server\\Profile\\%Klasse%\\%Username%"));
    cmdAufloesenProfil = feldknopf(profil, "cmdAuflösenProfil", QStringLiteral("?"), Vorschautipp);
    QLabel* versionen = Beschriftung(
        profil, "lblVersionen",
        QStringLiteral("Profil-Verzeichnisse für Vista/Win7/8/10 Clients zusätzlich anlegen:"));
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"));
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniv.)"), true);
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"));
    auto* vz = new QHBoxLayout;
    // The order of this list is the order from left to right; the stretch after the loop keeps the
    // boxes together on the left.
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP})
        vz->addWidget(c);
    vz->addStretch();
    auto* pr = new QGridLayout(profil);
    pr->addWidget(optProfil_anlegen, 0, 0, 1, 2);
    pr->addWidget(optGemeinsamesProfil, 1, 0, 1, 2);
    pr->addWidget(optEintragloeschen, 2, 0, 1, 2);
    pr->addWidget(txtProfil, 3, 0);
    pr->addWidget(cmdAufloesenProfil, 3, 1);
    pr->addWidget(lblPfadProfil, 4, 0, 1, 2);
    pr->addWidget(versionen, 5, 0, 1, 2);
    pr->addLayout(vz, 6, 0, 1, 2);
    pr->setColumnStretch(0, 1);

    QGroupBox* rechte = rahmen(seite, "fraRechte", QStringLiteral("Zugriffsrechte auf Home- und Profildirectory:"));
    // Hands back the grid so that a heading and a stretch column can be added to it here. The
    // three words name the rights in the order read, write and full access.
    QGridLayout* re = rechterasterAnlegen(
        rechte, QStringLiteral(" User"), QStringLiteral(" Gruppe Administratoren"),
        QStringLiteral(" Administrator"),
        {QStringLiteral("Lesen"), QStringLiteral("Schreiben"), QStringLiteral("Vollzugriff")});
    // chkUser is not created in this function, so the line depends on rechterasterAnlegen having
    // run before it.
    chkUser->setEnabled(false);
    // One caption spans columns 1 to 3 for the three rights; the empty column 4 then takes up the
    // spare width, so the boxes do not drift apart.
    re->addWidget(Beschriftung(rechte, "lblRechteSpalten", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3);
    re->setColumnStretch(4, 1);

    // Passing knopf lets the helper create its buttons by the same rule as this window, without
    // auto-default.
    QGroupBox* zugriff = zugriffsrahmenAnlegen(seite, knopf);

    QGroupBox* skript = rahmen(seite, "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* sk = new QVBoxLayout(skript);
    sk->addWidget(txtLoginskript);
    sk->addWidget(hinweis(skript, "lblLoginskript",
                          QStringLiteral("muss im Netlogon - Verzeichnis des Servers  liegen")));

    cmdZurueck2 = knopf(seite, "cmdZurück2", QStringLiteral("<< Zurück"));
    cmdWeiter2 = knopf(seite, "cmdWeiter2", QStringLiteral("Gruppen >>"));

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(freigabe);
    mitte->addWidget(begrenzung);
    auto* links = new QVBoxLayout;
    links->addWidget(home);
    links->addLayout(mitte);
    links->addWidget(profil);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rechte);
    // The access frame takes the spare height of this column; the frames above and below it keep
    // their own.
    rechts->addWidget(zugriff, 1);
    rechts->addWidget(skript);
    auto* spalten = new QHBoxLayout;
    // The path frames need more room than the rights, so the page is split three to two.
    spalten->addLayout(links, 3);
    spalten->addLayout(rechts, 2);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(spalten, 1);
    s->addLayout(seitenknoepfe(cmdZurueck2, cmdWeiter2));
    return seite;
}

QWidget* frmUser::seiteGruppen()
{
    auto* seite = Benannt(new QWidget, "SeiteGruppen");
    QLabel* titel = ueberschrift(seite, "lblGruppen", QStringLiteral("Gruppenmitgliedschaften festlegen"));
    // Creating the group controls and arranging them are separate calls. Both are given the same
    // button order, Paarweise, and have to be changed together.
    gruppenauswahlAnlegen(seite, knopf, Knopffolge::Paarweise, true);
    cmdZurueck3 = knopf(seite, "cmdZurück3", QStringLiteral("<< Zurück"));
    cmdWeiter3 = knopf(seite, "cmdWeiter3", QStringLiteral("Konto >>"));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(
        gruppenraster(seite, QStringLiteral("User in diese Gruppen übernehmen:"), Knopffolge::Paarweise), 1);
    s->addLayout(seitenknoepfe(cmdZurueck3, cmdWeiter3));
    return seite;
}

QWidget* frmUser::seiteKonto()
{
    auto* seite = Benannt(new QWidget, "SeiteKonto");
    QGroupBox* konto = rahmen(seite, "fraKonto", QStringLiteral("Konto aktivieren / deaktivieren"));
    optKonto_Aktiviert = Option(konto, "optKonto_Aktiviert", QStringLiteral("aktiviert"), true);
    optKonto_Deaktiviert = Option(konto, "optKonto_Deaktiviert", QStringLiteral("deaktiviert (Login gesperrt)"));
    gruppe(konto, {optKonto_Aktiviert, optKonto_Deaktiviert});
    // Two pictures for the two account states. Only the second is hidden, so the start shows the
    // one for an active account, and a hidden widget takes no room in the grid.
    picAktiviert = bild(konto, "picAktiviert", ProtokollBild(1, 32));
    picDeaktiviert = bild(konto, "picDeaktiviert", ProtokollBild(4, 32));
    picDeaktiviert->hide();
    auto* kl = new QGridLayout(konto);
    kl->addWidget(optKonto_Aktiviert, 0, 0);
    kl->addWidget(optKonto_Deaktiviert, 1, 0);
    // Each picture spans both option rows, so it stands centred beside the pair and not beside one
    // option.
    kl->addWidget(picAktiviert, 0, 1, 2, 1);
    kl->addWidget(picDeaktiviert, 0, 2, 2, 1);
    kl->setColumnStretch(3, 1);

    QGroupBox* ablauf = rahmen(seite, "fraAblauf", QStringLiteral("Ablaufdatum des Kontos:"));
    optNie = Option(ablauf, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(ablauf, "optAm", QStringLiteral("am:"));
    gruppe(ablauf, {optNie, optAm});
    txtExpiration = Textfeld(ablauf, "txtExpiration");
    // Locked at first to go with "NIE"; a date has meaning only for the other option.
    txtExpiration->setEnabled(false);
    auto* al = new QGridLayout(ablauf);
    al->addWidget(optNie, 0, 0);
    al->addWidget(optAm, 1, 0);
    al->addWidget(txtExpiration, 1, 1);
    al->addWidget(hinweis(ablauf, "lblExpiration", QStringLiteral("<- hier gültiges Ablaufdatum erfassen")), 1, 2);
    al->setColumnStretch(3, 1);

    cmdZurueck4 = knopf(seite, "cmdZurück4", QStringLiteral("<< Zurück"));
    cmdWeiter4 = knopf(seite, "cmdWeiter4", QStringLiteral("Diskquota >>"));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(konto);
    s->addWidget(ablauf);
    s->addStretch();
    s->addLayout(seitenknoepfe(cmdZurueck4, cmdWeiter4));
    return seite;
}

QWidget* frmUser::seiteDiskquota()
{
    auto* seite = Benannt(new QWidget, "SeiteDiskquota");
    chkDiskquota = Haken(seite, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"));
    txtKontingent = Textfeld(seite, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(seite, "txtWarnschwelle", QStringLiteral("15"));
    // Both limits, and the drive box below, start locked: the values 20 and 15 can be seen but not
    // edited yet.
    txtKontingent->setEnabled(false);
    txtWarnschwelle->setEnabled(false);
    Drive1 = Benannt(new QComboBox(seite), "Drive1");
    Dateiserver& fs = DateiserverAktiv();
    for (const Laufwerk& l : fs.laufwerke(fs.lokalerRechner())) {
        // Cut to two characters in upper case, so a name like "c:\" is listed as "C:". The search
        // is case-sensitive and gives a negative index when nothing is found, so a drive reported
        // twice still appears once.
        const QString name = l.name.left(2).toUpper();
        if (Drive1->findText(name) < 0)
            Drive1->addItem(name);
    }
    // The program's own drive as designed: the system drive when there is one.
    const int c = Drive1->findText(QStringLiteral("C:"));
    // Without a "C:" entry the first drive is taken. If no drive was listed at all, index 0 does
    // not exist and the box stays without a selection.
    Drive1->setCurrentIndex(c >= 0 ? c : 0);
    Drive1->setEnabled(false);
    cmdDiskquota = knopf(seite, "cmdDiskquota", QStringLiteral("Diskquota Grundeinstellungen"));
    cmdZurueck5 = knopf(seite, "cmdZurück5", QStringLiteral("<< Zurück"));
    cmdWeiter5 = knopf(seite, "cmdWeiter5", QStringLiteral("Office 365    "));

    // Takes the finished controls and returns only the grid, so all four must be created before
    // this call.
    QGridLayout* g = Quotaraster(seite, chkDiskquota, txtKontingent, txtWarnschwelle, Drive1);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g);
    s->addWidget(hinweis(
        seite, "lblQuotaHinweis",
        QStringLiteral("Diese beiden Werte werden als Defaultwert für alle importierten User gesetzt. Bitte "
                       "beachten Sie, dass die Speicherkontingentierung auf dem Daten-Laufwerk der User "
                       "aktiviert, und das Laufwerk NTFS formatiert sein muss.")));
    s->addWidget(hinweis(
        seite, "lblDriveHinweis",
        QStringLiteral("Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält.")));
    s->addWidget(cmdDiskquota, 0, Qt::AlignLeft);
    s->addStretch();
    s->addLayout(seitenknoepfe(cmdZurueck5, cmdWeiter5));
    return seite;
}

QWidget* frmUser::seiteTerminalserver()
{
    auto* seite = Benannt(new QWidget, "SeiteTerminalserver");
    chkTerminalserveraktiv = Haken(seite, "chkTerminalserveraktiv",
                                   QStringLiteral(" Terminalserver-Einstellungen für den User vornehmen"));
    optTSerlauben = Option(seite, "optTSerlauben", QStringLiteral("Terminalserverlogin erlauben"), true);
    optTSnichterlauben = Option(seite, "optTSnichterlauben", QStringLiteral("Terminalserverlogin nicht erlauben"));
    // These two options sit directly on the page and not in a frame, so the page itself is the
    // parent of their group.
    gruppe(seite, {optTSerlauben, optTSnichterlauben});

    QGroupBox* home = rahmen(seite, "fraTSHome", QStringLiteral("Terminalserver Homedirectory"));
    txtTSHomePfad = Textfeld(home, "txtTSHomePfad");
    chkTSHomeAnlegen = Haken(home, "chkTSHomeAnlegen", QStringLiteral("anlegen?"), true);
    cmbTSDrive = Benannt(new QComboBox(home), "cmbTSDrive");
    // Offers this single drive, unlike the box on the path page with its 26 letters.
    cmbTSDrive->addItem(QStringLiteral("H:"));
    // Neither picture is hidden here, unlike on the account page. Code that wants to show one of
    // the two states must hide the other itself.
    picTSHomeOK = bild(home, "picTSHomeOK", ProtokollBild(1, 24));
    picTSHomeNo = bild(home, "picTSHomeNo", ProtokollBild(4, 24));
    auto* hl = new QGridLayout(home);
    hl->addWidget(Beschriftung(home, "lblTSHome", QStringLiteral("Pfad zum Homedirectory:")), 0, 0);
    hl->addWidget(txtTSHomePfad, 0, 1);
    hl->addWidget(chkTSHomeAnlegen, 0, 2);
    hl->addWidget(picTSHomeOK, 0, 3);
    hl->addWidget(picTSHomeNo, 0, 4);
    hl->addWidget(hinweis(home, "lblTSHomeBeispiel",
                          QStringLiteral("z. B. \\\\Server\\TerminalHomes\\%Klasse%\\%Username%")),
                  1, 1);
    hl->addWidget(Beschriftung(home, "lblTSDrive", QStringLiteral("Laufwerk:")), 2, 0);
    hl->addWidget(cmbTSDrive, 2, 1, Qt::AlignLeft);
    hl->setColumnStretch(1, 1);

    QGroupBox* profil = rahmen(seite, "fraTSProfil", QStringLiteral("Terminalserver Profildirectory"));
    txtTSProfilPfad = Textfeld(profil, "txtTSProfilPfad");
    chkTSProfilanlegen = Haken(profil, "chkTSProfilanlegen", QStringLiteral("anlegen?"), true);
    picTSProfilOK = bild(profil, "picTSProfilOK", ProtokollBild(1, 24));
    picTSProfilNo = bild(profil, "picTSProfilNo", ProtokollBild(4, 24));
    auto* pl = new QGridLayout(profil);
    pl->addWidget(Beschriftung(profil, "lblTSProfil", QStringLiteral("Pfad zum Profildirectory:")), 0, 0);
    pl->addWidget(txtTSProfilPfad, 0, 1);
    pl->addWidget(chkTSProfilanlegen, 0, 2);
    pl->addWidget(picTSProfilOK, 0, 3);
    pl->addWidget(picTSProfilNo, 0, 4);
    pl->addWidget(hinweis(profil, "lblTSProfilBeispiel",
                          QStringLiteral("z. B. \\\\Server\\TerminalHomes\\%Klasse%\\%Username%")),
                  1, 1);
    pl->setColumnStretch(1, 1);

    cmdZurueck6 = knopf(seite, "cmdZurück6", QStringLiteral("<< Zurück"));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(chkTerminalserveraktiv);
    s->addWidget(optTSerlauben);
    s->addWidget(optTSnichterlauben);
    s->addWidget(home);
    s->addWidget(profil);
    s->addStretch();
    // No forward button: the page stands outside the sequence of visible tabs and only leads back.
    s->addLayout(seitenknoepfe(cmdZurueck6, nullptr));
    return seite;
}

QWidget* frmUser::seiteOffice365()
{
    auto* seite = Benannt(new QWidget, "SeiteOffice365");
    QLabel* titel =
        ueberschrift(seite, "lblOffice365", QStringLiteral("Office 365 Azure AD Einstellungen (MS Teams)"));
    // Five parallel arrays in which one index describes one row: index 3 is chkMail with the text
    // "mail", the field txtMailaddress and the buttons cmdHilfeMail and cmdMailadress. A further
    // row needs an entry in each array, a higher loop limit and its own assignments below.
    const char* kaesten[] = {"chkProxyaddress", "chkTargetaddress", "chkMailNickname", "chkMail", "chkUPN"};
    const char* texte[] = {"proxyAddresses", "targetAddress", "mailNickname", "mail", "userPrincipalName"};
    const char* felder[] = {"txtProxyaddress", "txtTargetaddress", "txtMailNickname", "txtMailaddress", "txtUPN"};
    const char* hilfen[] = {"cmdHilfeProxyaddress", "cmdHilfeTargetaddress", "cmdHilfeMailNickname",
                            "cmdHilfeMail", "cmdHilfeUPN"};
    const char* vorgaben[] = {"cmdProxyaddress", "cmdTargetaddress", "cmdMailNickname", "cmdMailadress", "cmdUPN"};
    QList<Office365Felder::Reihe> reihen;
    for (int i = 0; i < 5; ++i) {
        Office365Felder::Reihe r;
        r.kasten = kaesten[i];
        r.text = QString::fromLatin1(texte[i]);
        r.feld = felder[i];
        // The default pattern is fetched by row number as well, so Office365Vorgabemuster has to
        // count the rows in the same order as the arrays here.
        r.muster = Office365Vorgabemuster(i);
        r.an = true;
        r.hilfe = hilfen[i];
        r.vorgabe = vorgaben[i];
        reihen << r;
    }
    // Creates the widgets for all the rows, with the page as parent. The strings are the object
    // names of the master check box and its button.
    office365 = new Office365Felder(reihen, "chkOffice365_aktivieren", "cmdToggleOnOFF", seite);
    office365->setObjectName(QStringLiteral("Office365Felder"));
    // From here on the window's members are only second pointers to widgets inside office365. They
    // let the handlers use plain names, but the widgets belong to that object and must not be
    // deleted through them.
    chkOffice365_aktivieren = office365->schalterKasten;
    chkOffice365_aktivieren->setText(QStringLiteral("Office 365 Attribute setzen"));
    cmdToggleOnOFF = office365->schalterKnopf;
    // This button was not made by knopf, so auto-default has to be switched off separately.
    cmdToggleOnOFF->setAutoDefault(false);
    // The positions 0 to 4 repeat the order of the arrays above. Swapping two rows there without
    // doing so here would tie a name such as chkUPN to another attribute.
    chkProxyaddress = office365->kaesten.at(0);
    chkTargetaddress = office365->kaesten.at(1);
    chkMailNickname = office365->kaesten.at(2);
    chkMail = office365->kaesten.at(3);
    chkUPN = office365->kaesten.at(4);
    txtProxyaddress = office365->felder.at(0);
    txtTargetaddress = office365->felder.at(1);
    txtMailNickname = office365->felder.at(2);
    txtMailaddress = office365->felder.at(3);
    txtUPN = office365->felder.at(4);
    cmdProxyaddress = office365->vorgabeKnoepfe.at(0);
    cmdTargetaddress = office365->vorgabeKnoepfe.at(1);
    cmdMailNickname = office365->vorgabeKnoepfe.at(2);
    cmdMailadress = office365->vorgabeKnoepfe.at(3);
    cmdUPN = office365->vorgabeKnoepfe.at(4);
    // This window has no help texts for the rows.
    for (QToolButton* h : office365->hilfeKnoepfe)
        h->hide();

    cmdSaveSettings = knopf(seite, "cmdSaveSettings", QStringLiteral("Einstellungen speichern"));
    cmdSaveSettings->setEnabled(false); // enabled by the template handlers
    // Acts as the back button of the last page, which is why the footer below is given no forward
    // button.
    Command1 = knopf(seite, "Command1", QStringLiteral("Register zurück"));
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addWidget(office365);
    s->addWidget(cmdSaveSettings, 0, Qt::AlignLeft);
    s->addStretch();
    s->addLayout(seitenknoepfe(Command1, nullptr));
    return seite;
}
