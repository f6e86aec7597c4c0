/*
 * Builds and runs the wizard step that collects the settings for pupil accounts still to be
 * created, on seven tabs from login name scheme to Office 365. The constructor builds the pages
 * first and loads values last, because loading writes into controls of several pages. Loading goes
 * in layers: the saved form state, then the fixed password from the secret store, then entries of
 * the configuration, which overwrite what the form restored. The click handlers answer only the
 * user's clicks, so after a load one method sets the enabled states from the values. The forward
 * button saves the form, hands the login name choices to the shared state in Modul and opens the
 * planner's window; the back button zeroes the plan's counters and shows step 4 again.
 */
#include "schoolyear/frmAbgleichSchritt05.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/importvorgaben.h"
#include "app/quotaraster.h"
#include "app/steuerelemente.h"
#include "core/einstellungen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "app/laufwerke.h"
#include "schoolyear/abgleichzustand.h"
#include "app/Anmeldezeitenraster.h"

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
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These names are the keys by which windows are looked up and shown. The window's own name also
// goes to the base class, to the logon hours grid and to the computer chooser as its caller, so
// the spelling has to agree everywhere.
const QString kName = QStringLiteral("frmAbgleichSchritt05");
const QString kSchritt4 = QStringLiteral("frmAbgleichSchritt04");
const QString kInfo = QStringLiteral("frmAbgleich_Info");
const QString kQuota = QStringLiteral("frmQuota");
const QString kHilfe = QStringLiteral("frmHilfeLoginnamen");
const QString kComputer = QStringLiteral("frmComputerAuswahl");

// The name is the control's internal name, the title is what the user sees; the caller still has
// to give the box a layout.
QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// The leading whole number of a text, 0 without one.
int zahlwert(const QString& text)
{
    // Leading blanks are dropped first, so " 12 Zeichen" is cut to "12" and gives 12.
    const QString t = text.trimmed();
    int ende = 0;
    // One sign is accepted, and only at the very front; a second sign ends the number.
    if (ende < t.size() && (t.at(ende) == u'-' || t.at(ende) == u'+'))
        ++ende;
    while (ende < t.size() && t.at(ende).isDigit())
        ++ende;
    bool ok = false;
    const int wert = t.left(ende).toInt(&ok);
    // The conversion fails on an empty piece, on a sign alone and on a number too large for int.
    // All three give 0, so a caller cannot tell them from a typed "0".
    return ok ? wert : 0;
}

// An entry that yields no value leaves the box as it was, so the restored or designed state
// survives. Any value other than 0 ticks it.
void hakenAus(QCheckBox* c, const QString& eintrag)
{
    if (const auto wert = KontrollkaestchenLesen(eintrag))
        c->setChecked(*wert != 0);
}

// One row of the Office 365 page. The members point to string literals, which live as long as the
// program, so nothing has to be freed; the visible texts are converted from UTF-8 where the
// controls are made.
struct Officepaar {
    const char* haken;
    const char* muster;
    const char* knopf;
    const char* beschriftung;
    // Pattern shown when the page is built; laden() replaces it with the configuration's entry.
    const char* vorgabe;
};

// The five pairs: box, pattern, picture button, label, pattern as designed;
// entries 121 + 2i (switch) and 122 + 2i (pattern).
const std::array<Officepaar, 5> kOffice = {{
    {"chkProxyaddress", "txtProxyaddress", "cmdProxyaddress",
     "SMTP-Maileintrag \"proxyaddresses\"  setzen:", "SMTP:%givenName%.%sn%@schule.example"},
    {"chkTargetaddress", "txtTargetaddress", "cmdTargetaddress",
     "SMTP: \"targetaddress\" setzen:", "SMTP:%Loginname%@schule.onmicrosoft.com"},
    {"chkMailNickname", "txtMailNickname", "cmdMailNickname", "\"mailNickname\" setzen:", "%Loginname%"},
    {"chkMail", "txtMailaddress", "cmdMailadress", "\"mail\" setzen:", "%givenName%.%sn%@schule.example"},
    {"chkUPN", "txtUPN", "cmdUPN", "\"userPrincipalName\" setzen:", "%Loginname%@schule.example"},
}};

} // namespace

frmAbgleichSchritt05::frmAbgleichSchritt05()
    : Abgleichschritt(kName, 5, QStringLiteral("Einstellungen für die Anlage der neuen Schülerlogins"))
{
    setWindowTitle(QStringLiteral("Einstellungen für neue User"));

    QLabel* erklaerung = Beschriftung(
        inhalt(), "lblErklaerung",
        QStringLiteral("Hier geben Sie die Einstellungen an, die bei der Neuanlage für noch nicht "
                       "vorhandenen User (neue Schüler) verwendet werden sollen. "));
    erklaerung->setWordWrap(true);
    lblNeueUser = Beschriftung(inhalt(), "lblNeueUser", QStringLiteral("0 neue User"));
    Hervorheben(lblNeueUser);

    // The tab widget must exist before the pages are added, while the page methods make their
    // pages without a parent; addTab then hands each page to the tab widget, which deletes it in
    // the end.
    sevTabStrip1 = Benannt(new QTabWidget(inhalt()), "sevTabStrip1");
    struct Tab {
        QWidget* seite;
        const char* titel;
        const char* tipp;
    };
    // The entries of a braced list are evaluated from left to right, so the pages are built in the
    // order in which the tabs appear. An ampersand in a title marks the shortcut key.
    const Tab tabs[] = {
        {seiteLoginname(), "&Loginname", "Aufbau des Loginnamen bestimmen"},
        {seiteGruppen(), "Gruppen", "Gruppenmitgliedschaften festlegen"},
        {seiteDiskquota(), "&Diskquota", "Speicherplatzkontingent festlegen"},
        {seitePasswort(), "&Passwort", "Passwortoptionen festlegen"},
        {seiteAnmeldezeiten(), "&Anmeldezeiten", "Erlaubte Anmeldezeiten festlegen"},
        {seiteWorkstations(), "&Workstations", "Erlaubte Workstations festlegen"},
        {seiteOffice365(), "Office 365", "Einstellungen Azure AD Office 365"},
    };
    for (const Tab& t : tabs) {
        const int i = sevTabStrip1->addTab(t.seite, QString::fromUtf8(t.titel));
        sevTabStrip1->setTabToolTip(i, QString::fromUtf8(t.tipp));
    }

    // No new buttons: both members point to the base class's buttons, which get this window's
    // names. The renaming comes before laden(), so the form is loaded with the final names in
    // place.
    cmdZurueck2 = cmdZurueck;
    cmdZurueck2->setObjectName(QStringLiteral("cmdZurueck2"));
    cmdWeiter2 = cmdWeiter;
    cmdWeiter2->setObjectName(QStringLiteral("cmdWeiter2"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(erklaerung, 1);
    kopf->addWidget(lblNeueUser);
    auto* l = new QVBoxLayout(inhalt());
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(kopf);
    l->addWidget(sevTabStrip1, 1);
    resize(960, 680);

    connect(cmdWeiter2, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdWeiter2_Click);
    connect(cmdZurueck2, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdZurueck2_Click);

    // Has to stay last: it reads and writes controls that the page methods above create, and would
    // follow unset pointers if called earlier.
    laden();
}

// Builds the page for the login name: twelve schemes as radio buttons, a field for an individual
// pattern and five clean-up rules, which start ticked.
QWidget* frmAbgleichSchritt05::seiteLoginname()
{
    auto* seite = Benannt(new QWidget, "SeiteLoginname");
    QGroupBox* aufbau =
        rahmen(seite, "fraLoginname", QStringLiteral("Wie soll der Loginname aufgebaut werden?"));
    // Slot 0 is empty so that the index equals the scheme number 1 to 12 used in the configuration
    // and in Modul.LoginnamenSchema. Reordering the texts would change the meaning of saved
    // numbers.
    const char* schemata[] = {nullptr,
                              "Vorname.Nachname  (Lena.Mueller)",
                              "Nachname.Vorname  (Mueller.Lena)",
                              "VornameNachname  (LenaMueller)",
                              "NachnameVorname  (MuellerLena)",
                              "VornameN  (LenaM)",
                              "NachnameV  (MuellerL)",
                              "KlasseNachnameV  (7aMuellerL)",
                              "KlasseNachnameVorname  (7aMuellerLena)",
                              "NachnameVKlasse  (MuellerL7a)",
                              "NachnameVornameKlasse  (MuellerLena7a)",
                              "VNachname  (LMueller)",
                              "Individuell"};
    auto* a = new QGridLayout(aufbau);
    // The options fill two columns of six, from top to bottom: number 8 gives row 7 % 6 = 1 and
    // column 7 / 6 = 1. Scheme 2 is preselected until laden() finds another.
    for (int i = 1; i <= 12; ++i) {
        const QByteArray name = "opt" + QByteArray::number(i);
        opt[std::size_t(i)] = Option(aufbau, name.constData(), QString::fromUtf8(schemata[i]), i == 2);
        a->addWidget(opt[std::size_t(i)], (i - 1) % 6, (i - 1) / 6);
    }
    txtIndividuell = Textfeld(aufbau, "txtIndividuell", QStringLiteral("[V1].[N*][T2][M2]"));
    // Row 6, column 1 lies directly under option 12 (row 5, column 1), the individual scheme this
    // pattern belongs to.
    a->addWidget(txtIndividuell, 6, 1);

    QGroupBox* regeln = rahmen(seite, "fraEinstellungen", QStringLiteral("Einstellungen (alle empfohlen!):"));
    chkSonderzeichen =
        Haken(regeln, "chkSonderzeichen",
              QStringLiteral("Sonderzeichen (#/\\$%*? usw.) automatisch aus dem Loginnamen entfernen"), true);
    chkLeerzeichen =
        Haken(regeln, "chkLeerzeichen",
              QStringLiteral("Leerzeichen im Loginnamen automatisch entfernen (empfohlen!)"), true);
    chkUmlaute =
        Haken(regeln, "chkUmlaute",
              QStringLiteral("Umlaute im Loginnamen auflösen (Müller -> Mueller, Groß -> Gross)"), true);
    chk20Zeichen =
        Haken(regeln, "chk20Zeichen",
              QStringLiteral("Loginnamen automatisch auf die zulässige Länge von 20 Zeichen kürzen"), true);
    chkDubletten = Haken(regeln, "chkDubletten",
                         QStringLiteral("Doppelte Loginnamen durch Anhängen von laufender Nummer verhindern "
                                        "(Mueller.Lena, Mueller.Lena1)"),
                         true);
    auto* r = new QVBoxLayout(regeln);
    for (QCheckBox* c : {chkSonderzeichen, chkLeerzeichen, chkUmlaute, chk20Zeichen, chkDubletten})
        r->addWidget(c);
    cmdHilfe = Knopf(seite, "cmdHilfe", QStringLiteral("Hilfe"));
    // Tested once, while the page is built: the button stays grey if the help window is not among
    // the known kinds of window.
    cmdHilfe->setEnabled(FensterartBekannt(kHilfe));
    connect(cmdHilfe, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdHilfe_Click);

    auto* s = new QVBoxLayout(seite);
    s->addWidget(aufbau);
    s->addWidget(regeln);
    s->addWidget(cmdHilfe, 0, Qt::AlignLeft);
    s->addStretch();
    return seite;
}

// Builds the page for the group memberships. Only the two captions are made here; the group lists,
// their buttons and the grid come from shared helpers, and both helpers must get the same button
// order.
QWidget* frmAbgleichSchritt05::seiteGruppen()
{
    auto* seite = Benannt(new QWidget, "SeiteGruppen");
    gruppenauswahlAnlegen(seite, nullptr, Knopffolge::HinZurueck, true);
    QLabel* ueber = Beschriftung(seite, "lblUebernehmen", QStringLiteral("über  nehmen"));
    QLabel* zurueck = Beschriftung(seite, "lblZurueck", QStringLiteral("zurück"));
    // Each caption stands over the pair of buttons it names.
    QGridLayout* g = gruppenraster(seite, QStringLiteral("Neue User in diese Gruppen übernehmen:"),
                                   Knopffolge::HinZurueck, ueber, zurueck);
    gruppenknoepfeVerbinden(this);
    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdAktualisieren_Click);
    auto* s = new QVBoxLayout(seite);
    s->addLayout(g, 1);
    return seite;
}

// Builds the page for the disk quota: a switch, the limit, the warning threshold and the drive
// they apply to.
QWidget* frmAbgleichSchritt05::seiteDiskquota()
{
    auto* seite = Benannt(new QWidget, "SeiteDiskquota");
    QGroupBox* rahmenQuota = rahmen(seite, "fraDiskquota", QStringLiteral("Speicherkontingente für User:"));
    chkDiskquota = Haken(rahmenQuota, "chkDiskquota", QStringLiteral("Speicherplatz für User einschränken"));
    txtKontingent = Textfeld(rahmenQuota, "txtKontingent", QStringLiteral("20"));
    txtWarnschwelle = Textfeld(rahmenQuota, "txtWarnschwelle", QStringLiteral("15"));
    Drive1 = Benannt(new QComboBox(rahmenQuota), "Drive1");
    // The drives of the home folders' server; the system drive as designed.
    const QStringList laufwerke = Laufwerksliste();
    Drive1->addItems(laufwerke);
    // Without a C: in the list the first drive is chosen; with an empty list the box simply has no
    // selection.
    Drive1->setCurrentIndex(
        laufwerke.contains(QStringLiteral("C:")) ? int(laufwerke.indexOf(QStringLiteral("C:"))) : 0);
    // Matches the switch, which starts unticked; aktivierungAnpassen() corrects this once saved
    // values are in.
    for (QWidget* w : std::initializer_list<QWidget*>{txtKontingent, txtWarnschwelle, Drive1})
        w->setEnabled(false);
    QGridLayout* g = Quotaraster(rahmenQuota, chkDiskquota, txtKontingent, txtWarnschwelle, Drive1);
    QLabel* hinweis = Beschriftung(
        rahmenQuota, "lblQuotaHinweis",
        QStringLiteral("Diese beiden Werte werden als Defaultwert für alle importierten User gesetzt. Bitte "
                       "beachten Sie, dass die Speicherkontingentierung auf dem Daten-Laufwerk der User "
                       "aktiviert, und das Laufwerk NTFS formatiert sein muss."));
    hinweis->setWordWrap(true);
    QLabel* laufwerk = Beschriftung(
        rahmenQuota, "lblDriveHinweis",
        QStringLiteral(
            "Hier den Laufwerksbuchstaben der Serverplatte angeben, die die Homedirectories enthält."));
    laufwerk->setWordWrap(true);
    // The two hints go into rows 4 and 5, below the rows of the shared quota grid. If that grid
    // grows by a row, these numbers have to move with it.
    g->addWidget(laufwerk, 4, 0, 1, 4);
    g->addWidget(hinweis, 5, 0, 1, 4);
    cmdDiskquota = Knopf(seite, "cmdDiskquota", QStringLiteral("Diskquota Grundeinstellungen"));
    cmdDiskquota->setEnabled(FensterartBekannt(kQuota));
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmAbgleichSchritt05::chkDiskquota_Click);
    connect(cmdDiskquota, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdDiskquota_Click);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(rahmenQuota);
    s->addWidget(cmdDiskquota, 0, Qt::AlignLeft);
    s->addStretch();
    return seite;
}

// Builds the page for passwords and account options. The kinds of password and the expiry choice
// sit in separate group boxes, and radio buttons exclude each other only within one parent, so
// each box keeps a selection of its own.
QWidget* frmAbgleichSchritt05::seitePasswort()
{
    auto* seite = Benannt(new QWidget, "SeitePasswort");
    QLabel* titel =
        Beschriftung(seite, "lblPasswort", QStringLiteral("Passwort- und Kontooptionen festlegen"));
    Hervorheben(titel);
    QGroupBox* gen =
        rahmen(seite, "fraPasswort", QStringLiteral("    Sollen automatisch Passwörter generiert werden?"));
    chkPasswort =
        Haken(gen, "chkPasswort", QStringLiteral("Automatische Generierung von Passwörtern aktivieren"));
    optAlpha = Option(gen, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
    optBuchstaben = Option(gen, "optBuchstaben", QStringLiteral("nur Buchstaben"));
    optZahlen = Option(gen, "optZahlen", QStringLiteral("nur Zahlen"));
    optKomplex =
        Option(gen, "optKomplex", QStringLiteral("komplex (Buchstaben, Sonderzeichen und Zahlen)"), true);
    optGeburtsdatum =
        Option(gen, "optGeburtsdatum", QStringLiteral("Geburtsdatum (nur wenn in Importdatei!)"));
    optFest = Option(gen, "optFest", QStringLiteral("Festes Passwort (vorgegeben für alle neuen User):"));
    txtZeichen = Textfeld(gen, "txtZeichen", QStringLiteral("7"));
    txtZeichen->setMaximumWidth(50);
    txtSonderzeichen = Textfeld(gen, "txtSonderzeichen", QStringLiteral("§$%&/()=?*#!+-"));
    txtPasswort = Textfeld(gen, "txtPasswort");
    // Shows dots instead of the typed characters; text() still returns the plain password, which
    // laden() and cmdWeiter2_Click() exchange with the secret store.
    txtPasswort->setEchoMode(QLineEdit::Password);
    // Password generation starts switched off, so everything that depends on it starts grey.
    for (QWidget* w :
         std::initializer_list<QWidget*>{optAlpha, optBuchstaben, optZahlen, optKomplex, optGeburtsdatum,
                                         optFest, txtZeichen, txtSonderzeichen, txtPasswort})
        w->setEnabled(false);
    auto* g = new QGridLayout(gen);
    g->addWidget(chkPasswort, 0, 0, 1, 3);
    g->addWidget(optAlpha, 1, 0, 1, 3);
    g->addWidget(optBuchstaben, 2, 0, 1, 3);
    g->addWidget(optZahlen, 3, 0, 1, 3);
    g->addWidget(optKomplex, 4, 0, 1, 3);
    g->addWidget(optGeburtsdatum, 5, 0, 1, 3);
    g->addWidget(optFest, 6, 0);
    g->addWidget(txtPasswort, 6, 1, 1, 2);
    g->addWidget(txtZeichen, 7, 0, Qt::AlignRight);
    g->addWidget(Beschriftung(gen, "lblZeichen", QStringLiteral("Zeichen lang")), 7, 1);
    g->addWidget(
        Beschriftung(gen, "lblSonderzeichen", QStringLiteral("...dabei diese Sonderzeichen verwenden:")), 8,
        0);
    g->addWidget(txtSonderzeichen, 8, 1, 1, 2);
    g->setColumnStretch(2, 1);

    QGroupBox* ablauf = rahmen(seite, "fraAblauf", QStringLiteral("Ablaufdatum des Kontos:"));
    optNie = Option(ablauf, "optNie", QStringLiteral("NIE"), true);
    optAm = Option(ablauf, "optAm", QStringLiteral("am:"));
    txtExpiration = Textfeld(ablauf, "txtExpiration");
    txtExpiration->setEnabled(false);
    auto* ab = new QHBoxLayout(ablauf);
    ab->addWidget(optNie);
    ab->addWidget(optAm);
    ab->addWidget(txtExpiration);
    ab->addStretch();

    QGroupBox* sonst = rahmen(seite, "fraSonstige", QStringLiteral("Sonstige Passwortoptionen:"));
    chkKontoDeaktiviert = Haken(sonst, "chkKontoDeaktiviert", QStringLiteral("Konto deaktiviert "));
    chkPW_naechstesLogin = Haken(sonst, "chkPW_naechstesLogin",
                                 QStringLiteral("Benutzer muss Passwort beim nächsten Login ändern"), true);
    chkPW_aendern = Haken(sonst, "chkPW_aendern", QStringLiteral("User darf Passwort nicht ändern"));
    chkPW_laeuftnieab = Haken(sonst, "chkPW_laeuftnieab", QStringLiteral("Passwort läuft nie ab"));
    auto* so = new QVBoxLayout(sonst);
    for (QCheckBox* c : {chkKontoDeaktiviert, chkPW_naechstesLogin, chkPW_aendern, chkPW_laeuftnieab})
        so->addWidget(c);

    connect(chkPasswort, &QCheckBox::clicked, this, &frmAbgleichSchritt05::chkPasswort_Click);
    // These four kinds are generated with a chosen length, so the length field has to be usable. A
    // birthday has a fixed form and needs no length, which is why its handler below does the
    // opposite.
    for (QRadioButton* o : {optAlpha, optBuchstaben, optZahlen, optKomplex})
        connect(o, &QRadioButton::clicked, this, [this] { txtZeichen->setEnabled(true); });
    connect(optGeburtsdatum, &QRadioButton::clicked, this, [this] { txtZeichen->setEnabled(false); });
    connect(optFest, &QRadioButton::clicked, this, &frmAbgleichSchritt05::optFest_Click);
    connect(optAm, &QRadioButton::clicked, this, &frmAbgleichSchritt05::optAm_Click);
    connect(optNie, &QRadioButton::clicked, this, &frmAbgleichSchritt05::optNie_Click);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ablauf);
    rechts->addWidget(sonst);
    rechts->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(gen, 3);
    unten->addLayout(rechts, 2);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addLayout(unten);
    s->addStretch();
    return seite;
}

// Builds the page for the logon hours around the shared grid widget, which is created with the
// options for this window's name.
QWidget* frmAbgleichSchritt05::seiteAnmeldezeiten()
{
    auto* seite = Benannt(new QWidget, "SeiteAnmeldezeiten");
    Anmeldezeiten = new Anmeldezeitenraster(AnmeldezeitenOptionen::fuerFenster(kName), seite);
    // The switch and the sample user's field belong to the grid widget. The members are only
    // shortcuts to them and must not be deleted or replaced here.
    chkLoginzeiten = Anmeldezeiten->chkLoginzeiten;
    chkLoginzeiten->setChecked(true);
    txtMusteruser = Anmeldezeiten->txtMusteruser;
    QLabel* erklaerung = Beschriftung(
        seite, "lblLoginzeitenErklaerung",
        QStringLiteral(
            "Die  User können in ihren Anmeldezeiten eingeschränkt werden. Rote Bereiche sind nicht "
            "erlaubte Zeiten und grüne Bereiche stehen für die erlaubten  Zeiten. Umschalten jeweils "
            "durch Mausklick in der untenstehenden Matrix.  "));
    erklaerung->setWordWrap(true);
    // The heading is added only if the widget uses a vertical box layout; with any other layout
    // the cast gives null and the heading is left out.
    if (auto* raster = qobject_cast<QVBoxLayout*>(Anmeldezeiten->layout())) {
        QLabel* ueber = Beschriftung(Anmeldezeiten, "lblLoginzeitenUeberschrift",
                                     QStringLiteral("Anmeldezeiten der abzugleichenden User:"));
        Hervorheben(ueber);
        // Puts the heading before the last two items of the layout: with 5 items it gets index 3.
        // With fewer than two items the index is negative, and Qt then appends the heading at the
        // end.
        raster->insertWidget(raster->count() - 2, ueber);
    }
    auto* s = new QVBoxLayout(seite);
    s->addWidget(erklaerung);
    s->addWidget(Anmeldezeiten);
    s->addStretch();
    return seite;
}

// Builds the page for the permitted workstations. The two boxes are opposites, but they are check
// boxes in different group boxes, so Qt does not link them; their click handlers do.
QWidget* frmAbgleichSchritt05::seiteWorkstations()
{
    auto* seite = Benannt(new QWidget, "SeiteWorkstations");
    QGroupBox* erlaubt = rahmen(seite, "fraAnmeldung", QStringLiteral("Anmeldung erlaubt:"));
    chkAlleWorkstations = Haken(erlaubt, "chkAlleWorkstations",
                                QStringLiteral(" Alle Workstations dürfen benutzt werden"), true);
    auto* e = new QVBoxLayout(erlaubt);
    e->addWidget(chkAlleWorkstations);

    QGroupBox* nur =
        rahmen(seite, "frmWorkstations", QStringLiteral("Anmelden nur an folgenden Workstations:"));
    chkNurDieseWorkstations = Haken(nur, "chkNurDieseWorkstations",
                                    QStringLiteral(" Nur folgende Workstations dürfen benutzt werden"));
    lstWorkstations = Benannt(new QListWidget(nur), "lstWorkstations");
    // Several rows can be marked at once, and cmdEntfernen_Click() removes all marked ones.
    lstWorkstations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblWS = Beschriftung(nur, "lblWS", QStringLiteral("Workstation:"));
    txtWorkstation = Textfeld(nur, "txtWorkstation");
    cmdHinzufuegen = Knopf(nur, "cmdHinzufügen", QStringLiteral("Workstation der Liste hinzufügen >>"));
    cmdEntfernen = Knopf(nur, "cmdEntfernen", QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
    cmdMehrfachauswahl = Knopf(nur, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl Workstations"));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdHinzufuegen, cmdEntfernen, cmdMehrfachauswahl})
        w->setEnabled(false);
    auto* g = new QGridLayout(nur);
    g->addWidget(chkNurDieseWorkstations, 0, 0, 1, 2);
    g->addWidget(lblWS, 1, 0);
    g->addWidget(txtWorkstation, 2, 0);
    g->addWidget(cmdHinzufuegen, 3, 0);
    g->addWidget(cmdEntfernen, 4, 0);
    g->addWidget(cmdMehrfachauswahl, 5, 0);
    // The list covers rows 1 to 6 beside the field and its buttons; the stretch on row 6 gives
    // spare height to the list and keeps the buttons together at the top.
    g->addWidget(lstWorkstations, 1, 1, 6, 1);
    g->setRowStretch(6, 1);

    connect(chkAlleWorkstations, &QCheckBox::clicked, this, &frmAbgleichSchritt05::chkAlleWorkstations_Click);
    connect(chkNurDieseWorkstations, &QCheckBox::clicked, this,
            &frmAbgleichSchritt05::chkNurDieseWorkstations_Click);
    connect(cmdHinzufuegen, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdHinzufuegen_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdEntfernen_Click);
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, &frmAbgleichSchritt05::cmdMehrfachauswahl_Click);

    auto* s = new QVBoxLayout(seite);
    s->addWidget(erlaubt);
    s->addWidget(nur, 1);
    return seite;
}

// Builds the Office 365 page from the table kOffice, whose index ties box, pattern, button and
// configuration entries together.
QWidget* frmAbgleichSchritt05::seiteOffice365()
{
    auto* seite = Benannt(new QWidget, "SeiteOffice365");
    QLabel* titel =
        Beschriftung(seite, "lblOffice365", QStringLiteral("Office 365 Azure AD Einstellungen Userobjekte"));
    Hervorheben(titel);
    chkOffice365_aktivieren =
        Haken(seite, "chkOffice365_aktivieren", QStringLiteral("Aktivieren/Deaktivieren"));
    auto* g = new QGridLayout;
    for (std::size_t i = 0; i < kOffice.size(); ++i) {
        const Officepaar& p = kOffice[i];
        chkOffice[i] = Haken(seite, p.haken, QString::fromUtf8(p.beschriftung), true);
        txtOffice[i] = Textfeld(seite, p.muster, QString::fromUtf8(p.vorgabe));
        cmdOffice[i] = Benannt(new QPushButton(seite), p.knopf);
        cmdOffice[i]->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        // Each pair takes two grid rows, the box in row 2i and the pattern with its button in row
        // 2i + 1; pair 2 therefore lies in rows 4 and 5.
        g->addWidget(chkOffice[i], int(i) * 2, 0, 1, 2);
        g->addWidget(txtOffice[i], int(i) * 2 + 1, 0);
        g->addWidget(cmdOffice[i], int(i) * 2 + 1, 1);
    }
    g->setColumnStretch(0, 1);
    QLabel* beispiel =
        Beschriftung(seite, "lblOfficeBeispiel", QStringLiteral("z.B.: %givenName%.%sn% oder %Loginname%"));
    connect(chkOffice365_aktivieren, &QCheckBox::clicked, this,
            &frmAbgleichSchritt05::chkOffice365_aktivieren_Click);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(titel);
    s->addWidget(chkOffice365_aktivieren);
    s->addLayout(g);
    s->addWidget(beispiel);
    s->addStretch();
    return seite;
}

// Reading and saving share this key. If it is changed, a password already stored under the old one
// is no longer found.
QString frmAbgleichSchritt05::PasswortSchluessel()
{
    return QStringLiteral("frmAbgleichSchritt05/txtPasswort");
}

// Fills the controls. The order counts, since a later source overwrites an earlier one: the saved
// form first, then the secret store and the configuration, and the enabled states at the very end.
void frmAbgleichSchritt05::laden()
{
    auto& m = Modul;
    const auto& k = m.Konfiguration;
    // The settings may change from here on, so a plan made earlier no longer counts as done.
    Abgleich().PlanungErfolgt = false;
    FormularLaden(this);
    // The fixed password lives in the user's secret store, never in a file.
    txtPasswort->setText(GeheimnisLesen(PasswortSchluessel()));

    // The scheme the import made its users with (its window, else entry 12);
    // when nothing says, the restored option stays.
    const int schema = ImportLoginnamenSchema();
    // The range test also protects the array, whose slot 0 has no button. Checking one option
    // clears the others of the group.
    if (schema >= 1 && schema <= 12) {
        m.LoginnamenSchema = qint16(schema);
        opt[std::size_t(schema)]->setChecked(true);
    }
    hakenAus(chkDubletten, k[113]);
    // Unlike the boxes, the text fields take their entry as it is; an empty entry empties the
    // field.
    txtIndividuell->setText(k[114]);
    for (std::size_t i = 0; i < kOffice.size(); ++i) {
        // Switch and pattern lie next to each other: pair 0 reads entries 121 and 122, pair 4
        // reads 129 and 130.
        hakenAus(chkOffice[i], k[121 + 2 * int(i)]);
        txtOffice[i]->setText(k[122 + 2 * int(i)]);
    }
    // The domain's groups are offered from the start; those chosen already
    // are not offered twice.
    domaenenGruppenZeigen(AngemeldeteDomaene(), false);
    for (int i = 0; i < lstExportGruppen->count(); ++i) {
        const QList<QListWidgetItem*> gleich =
            lstGruppen->findItems(lstExportGruppen->item(i)->text(), Qt::MatchExactly);
        // takeItem() only detaches the row and leaves its ownership to the caller, hence the
        // delete. One match per chosen group is removed; a chosen group the domain does not list
        // changes nothing.
        if (!gleich.isEmpty())
            delete lstGruppen->takeItem(lstGruppen->row(gleich.first()));
    }
    GruppenanzahlAnzeigen();
    // Saved names mean a restriction, so "all workstations" is unticked and the names replace the
    // list. They are separated by commas without trimming: "PC1,PC2" gives two rows, while a blank
    // after the comma would become part of the name.
    if (!k[86].isEmpty()) {
        lstWorkstations->clear();
        chkAlleWorkstations->setChecked(false);
        lstWorkstations->addItems(k[86].split(QLatin1Char(',')));
    }
    neueUserZaehlen();
    // Setting values from code does not emit clicked, so none of the click handlers has run up to
    // this point and the enabled states must be derived here.
    aktivierungAnpassen();
}

// The window is hidden and shown again rather than rebuilt, so the plan may have changed in the
// meantime and is counted anew. Spontaneous events come from the window system, such as a restore
// from the task bar, and need no count.
void frmAbgleichSchritt05::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        neueUserZaehlen();
    Abgleichschritt::showEvent(e);
}

void frmAbgleichSchritt05::neueUserZaehlen()
{
    // Before the planner has matched the file's rows nobody knows who is new:
    // the label then says nothing rather than "0".
    int neu = 0;
    bool nurGelesen = false;
    // An old class of "NEU" marks a new pupil. An empty old class with the status "Eingelesen"
    // marks a row that was read but not yet matched.
    for (const PlanEintrag& e : Modul.PlanEintraege) {
        if (e.KlasseAlt == QLatin1String("NEU"))
            ++neu;
        else if (e.KlasseAlt.isEmpty() && e.Status == QLatin1String("Eingelesen"))
            nurGelesen = true;
    }
    // Three rows marked "NEU" give "3 neue User", even if unmatched rows remain; unmatched rows
    // without a "NEU" give an empty label; an empty plan gives "0 neue User".
    lblNeueUser->setText(nurGelesen && neu == 0 ? QString() : QString::number(neu) + QStringLiteral(" neue User"));
}

// Derives the enabled states from the current values alone, whichever source they came from. It
// changes no input and moves no focus, unlike the click handlers.
void frmAbgleichSchritt05::aktivierungAnpassen()
{
    const bool quota = chkDiskquota->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtKontingent, txtWarnschwelle, Drive1})
        w->setEnabled(quota);
    const bool pw = chkPasswort->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{optAlpha, optBuchstaben, optZahlen, optKomplex,
                                                      optGeburtsdatum, optFest, txtSonderzeichen})
        w->setEnabled(pw);
    // The password field needs both generation switched on and the fixed kind chosen; the length
    // field needs generation and one of the kinds that have a length. The two are thus never
    // enabled together here.
    txtPasswort->setEnabled(pw && optFest->isChecked());
    txtZeichen->setEnabled(pw && !optFest->isChecked() && !optGeburtsdatum->isChecked());
    txtExpiration->setEnabled(optAm->isChecked());
    workstationsAktivieren(!chkAlleWorkstations->isChecked());
    if (!chkLoginzeiten->isChecked()) {
        // The method takes its argument by reference, so a variable is needed; a plain false would
        // not compile.
        bool aus = false;
        LoginzeitenBeschraenken(aus);
    }
}

// Passes the request on to the grid widget, so callers that know only this window can reach it.
void frmAbgleichSchritt05::PullUserLogonHourRestriction(const QString& domaene, const QString& user)
{
    Anmeldezeiten->PullUserLogonHourRestriction(domaene, user);
}

void frmAbgleichSchritt05::LoginzeitenBeschraenken(bool& ja)
{
    Anmeldezeiten->LoginzeitenBeschraenken(ja);
}

// Saving comes first, so the input is kept even when the planner's window is not available and the
// method ends early with this window still open.
void frmAbgleichSchritt05::cmdWeiter2_Click()
{
    auto& m = Modul;
    FormularSpeichern(this);
    // The password is saved on its own, in the secret store, under the key laden() reads it from.
    GeheimnisSpeichern(PasswortSchluessel(), txtPasswort->text());
    // Radio buttons allow one hit at most. If none is checked, the scheme already in Modul stays.
    for (int i = 1; i <= 12; ++i)
        if (opt[std::size_t(i)]->isChecked())
            m.LoginnamenSchema = qint16(i);
    // The pattern counts only with scheme 12; with any other scheme it is emptied, so that an old
    // pattern does not linger in the shared state.
    m.LoginnameIndividuell = opt[12]->isChecked() ? txtIndividuell->text() : QString();
    m.UmlauteErsetzen = chkUmlaute->isChecked();
    if (!FensterartBekannt(kInfo))
        return; // the planner is not available
    hide();
    // The notice stands before the planner's window is fetched, so the user is told about the wait
    // beforehand.
    Meldung(QStringLiteral("Bitte Geduld!\r\nAbzugleichende User werden in Domäne gesucht..."),
            MB::Information, QStringLiteral("Abgleich ... Bitte auf Vorschau warten"));
    if (FensterHolen(kInfo))
        FensterZeigen(kInfo);
}

// Going back zeroes the tallies of new, leaving and moved pupils and the plan counter. Nothing is
// saved on this path; the window is only hidden, so its controls keep their input.
void frmAbgleichSchritt05::cmdZurueck2_Click()
{
    auto& a = Abgleich();
    a.NeueintritteAnzahl = 0;
    a.AustritteAnzahl = 0;
    a.VersetzungenAnzahl = 0;
    a.PlanZaehler = 0;
    hide();
    FensterZeigen(kSchritt4);
}

void frmAbgleichSchritt05::cmdHilfe_Click()
{
    FensterZeigen(kHilfe);
}

void frmAbgleichSchritt05::cmdAktualisieren_Click()
{
    domaenenGruppenZeigen(AngemeldeteDomaene(), false);
    GruppenanzahlAnzeigen();
}

// The clicked signal arrives after the box has changed, so isChecked() is already the new state.
// The cursor goes to the limit only when the quota is switched on.
void frmAbgleichSchritt05::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtKontingent, txtWarnschwelle, Drive1})
        w->setEnabled(an);
    if (an)
        txtKontingent->setFocus();
}

void frmAbgleichSchritt05::cmdDiskquota_Click()
{
    FensterZeigen(kQuota);
}

// Switching off writes a length of 0, and switching on turns a 0 or unreadable length into 7. A
// length of 12 is therefore not remembered: off makes it 0, on again makes it 7.
void frmAbgleichSchritt05::chkPasswort_Click()
{
    const bool an = chkPasswort->isChecked();
    if (an) {
        if (zahlwert(txtZeichen->text()) == 0)
            txtZeichen->setText(QStringLiteral("7"));
    } else {
        txtZeichen->setText(QStringLiteral("0"));
        txtPasswort->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtZeichen, optAlpha, optBuchstaben, optZahlen,
                                                      optKomplex, optGeburtsdatum, optFest, txtSonderzeichen})
        w->setEnabled(an);
}

// A fixed password is typed in full, so its field takes the place of the length field.
void frmAbgleichSchritt05::optFest_Click()
{
    const bool fest = optFest->isChecked();
    txtPasswort->setEnabled(fest);
    txtZeichen->setEnabled(!fest);
}

// Opens the date field and puts the cursor there; optNie_Click() greys it again but leaves the
// typed date in place.
void frmAbgleichSchritt05::optAm_Click()
{
    if (!optAm->isChecked())
        return;
    txtExpiration->setEnabled(true);
    txtExpiration->setFocus();
}

void frmAbgleichSchritt05::optNie_Click()
{
    txtExpiration->setEnabled(false);
}

// Enables or greys the controls for single workstations. The two boxes are left out, so the user
// can always switch back, and the list keeps its names while it is grey.
void frmAbgleichSchritt05::workstationsAktivieren(bool an)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEntfernen, cmdHinzufuegen, txtWorkstation,
                                                      lstWorkstations, lblWS})
        w->setEnabled(an);
    // The computer chooser comes with its own window.
    cmdMehrfachauswahl->setEnabled(an && FensterartBekannt(kComputer));
}

void frmAbgleichSchritt05::chkAlleWorkstations_Click()
{
    const bool alle = chkAlleWorkstations->isChecked();
    // setChecked() does not emit clicked, so setting the partner box does not start its handler
    // and the two handlers cannot call each other in a loop.
    chkNurDieseWorkstations->setChecked(!alle);
    workstationsAktivieren(!alle);
    if (!alle)
        txtWorkstation->setFocus();
}

// The mirror image of chkAlleWorkstations_Click(): whichever box is clicked decides, and the other
// one gets the opposite value.
void frmAbgleichSchritt05::chkNurDieseWorkstations_Click()
{
    const bool nur = chkNurDieseWorkstations->isChecked();
    chkAlleWorkstations->setChecked(!nur);
    workstationsAktivieren(nur);
    if (nur)
        txtWorkstation->setFocus();
}

void frmAbgleichSchritt05::cmdHinzufuegen_Click()
{
    const QString name = txtWorkstation->text();
    // Only a name just added is tested; a blank field adds and removes nothing.
    if (name.trimmed().isEmpty())
        return;
    // The name is added first and then counted, so a count of 1 means it is new. With PC1 and PC2
    // in the list, adding PC1 counts 2, and the last row, the one just added, is taken out again.
    lstWorkstations->addItem(name);
    qint16 anzahl = 0;
    // The comparison is exact: "pc1" and "PC1", or a name with a blank at its end, count as
    // different names.
    for (int i = 0; i < lstWorkstations->count(); ++i)
        if (lstWorkstations->item(i)->text() == name)
            ++anzahl;
    Modul.ObjektZaehler = anzahl;
    if (anzahl == 2) {
        Meldung(QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"), MB::Information,
                QStringLiteral("Bereits vorhanden:") + name);
        delete lstWorkstations->takeItem(lstWorkstations->count() - 1);
    }
}

void frmAbgleichSchritt05::cmdEntfernen_Click()
{
    // Runs from the bottom up because takeItem() moves the later rows up by one. With rows 1 and 2
    // marked, removing row 2 first leaves row 1 at its index; going upwards would skip a row.
    for (int i = lstWorkstations->count() - 1; i >= 0; --i)
        if (lstWorkstations->item(i)->isSelected())
            delete lstWorkstations->takeItem(i);
}

void frmAbgleichSchritt05::cmdMehrfachauswahl_Click()
{
    // The caller's name has to be set before the chooser is shown, so that it is in place when
    // that window opens.
    Modul.AufrufendesFormular = kName;
    FensterZeigen(kComputer);
}

// Switches all five pairs together after a confirmation. Only a Yes goes on; No and Cancel leave
// the pairs as they are.
void frmAbgleichSchritt05::chkOffice365_aktivieren_Click()
{
    const auto& k = Modul.Konfiguration;
    const bool an = chkOffice365_aktivieren->isChecked();
    if (an) {
        if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular gesetzt!"), MB::YesNoCancel,
                    QStringLiteral("Einstellungen setzen")) != MB::AntwortYes)
            return;
    } else if (Meldung(QStringLiteral("Office 365 Einstellungen werden im Formular entfernt!"),
                       MB::YesNoCancel, QStringLiteral("Einstellungen zurücksetzen")) != MB::AntwortYes) {
        return;
    }
    for (std::size_t i = 0; i < kOffice.size(); ++i) {
        chkOffice[i]->setChecked(an);
        txtOffice[i]->setEnabled(an);
        // Switching on takes the pattern from the configuration, entry 124 for pair 1, and not the
        // one designed in kOffice. Switching off empties only the form; the configuration is not
        // touched here, so switching on again brings its patterns back.
        txtOffice[i]->setText(an ? k[122 + 2 * int(i)] : QString());
    }
}
