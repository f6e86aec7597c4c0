/*
 * Builds the user-import window from the settings in Modul and controls when its load steps run
 * and when it claims the shared import table. The constructor creates the controls with start
 * values, hands the grid to the preview object, connects the buttons and arranges everything in a
 * left column and a tabbed option panel. Reading the import file waits for the first show, where
 * setVisible calls Laden and does not show the window if that fails. Afterwards TabelleHolen
 * reclaims the table for this window, and BenutzerimportTabelleHolen does so for callers that hold
 * no pointer to it.
 */
#include "import/frmImportUserText.h"
#include "app/steuerelemente.h"

#include "core/importtabelle.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a combo box that shows the text although its list is still empty. setEditable must come
// before setCurrentText: a combo box that is not editable accepts only a text found in its list,
// so a stored server name would not appear.
QComboBox* auswahl(QWidget* eltern, const char* name, const QString& text = {})
{
    auto* c = Benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    c->setCurrentText(text);
    return c;
}

// Draws a status sign as a coloured character in a label, so no image file is needed. QColor::name
// gives the colour as #rrggbb for the style sheet; QColor(0, 128, 0), for example, becomes
// #008000.
QLabel* bild(QWidget* eltern, const char* name, const QString& text, const QColor& farbe)
{
    auto* b = Beschriftung(eltern, name, text);
    b->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(farbe.name()));
    return b;
}

} // namespace

frmImportUserText::frmImportUserText()
{
    setObjectName(QStringLiteral("frmImportUserText"));
    setWindowTitle(QStringLiteral("Import aus Textdatei"));
    // Only a reference, but the controls below copy its values as they stand now; a later change
    // in Modul does not reach them by itself.
    const auto& m = Modul;

    // The file: delimiter, qualifier, header line, encoding.
    auto* trenn = Benannt(new QGroupBox(QStringLiteral("Trennzeichen:"), this), "fraTrennzeichen");
    // The radio buttons exclude each other through their common parent. Each choice therefore has
    // its own group box; with one shared parent, choosing a delimiter would clear the text
    // qualifier or the choice for existing users.
    optTab = Option(trenn, "optTab", QStringLiteral("Tabulator"), true);
    optKomma = Option(trenn, "optKomma", QStringLiteral("Komma"));
    optStrichpunkt = Option(trenn, "optStrichpunkt", QStringLiteral("Strichpunkt"));
    optAnderes = Option(trenn, "optAnderes", QStringLiteral("Anderes Trennzeichen:"));
    txtTrennzeichen = Textfeld(trenn, "txtTrennzeichen");
    // Tab is preselected, so the field for a free delimiter starts locked.
    txtTrennzeichen->setEnabled(false);
    txtTrennzeichen->setMaximumWidth(60);
    auto* tl = new QHBoxLayout(trenn);
    tl->addWidget(optTab);
    tl->addWidget(optKomma);
    tl->addWidget(optStrichpunkt);
    tl->addWidget(optAnderes);
    tl->addWidget(txtTrennzeichen);
    auto* textbeg = Benannt(new QGroupBox(QStringLiteral("Textbegrenzung:"), this), "fraTextbegrenzung");
    optTextbegJA = Benannt(new QRadioButton(QStringLiteral("JA "), textbeg), "optTextbegJA");
    optTextbegNein = Benannt(new QRadioButton(QStringLiteral("NEIN"), textbeg), "optTextbegNein");
    optTextbegNein->setChecked(true);
    auto* tb = new QHBoxLayout(textbeg);
    tb->addWidget(optTextbegJA);
    tb->addWidget(optTextbegNein);
    chkFeldnamen = Haken(this, "chkFeldnamen", QStringLiteral("Erste Zeile enthält Feldnamen"), false);
    chkUTF8 = Haken(this, "chkUTF8", QStringLiteral("Datei ist im UTF-8 Format (Schulverwaltung)"), false);
    cmdEinlesen = Benannt(new QPushButton(QStringLiteral("Textdatei neu einlesen"), this), "cmdEinlesen");
    lblInfo = Beschriftung(this, "lblInfo", QStringLiteral("0 Datensätze mit jeweils"));
    lblFelder = Beschriftung(this, "lblFelder", QStringLiteral("0 Felder"));

    // Account options.
    txtContainer = Textfeld(this, "txtContainer");
    txtAnzeigename = Textfeld(this, "txtAnzeigename", QStringLiteral("%Loginname%"));
    // The four login-name options start ticked as fixed design values; unlike the Exchange options
    // below, they are not taken from Modul here.
    chk20Zeichen = Haken(this, "chk20Zeichen", QStringLiteral("Loginnamen auf 20 Zeichen kürzen"), true);
    chkUmlaute = Haken(this, "chkUmlaute", QStringLiteral("Umlaute im Loginnamen auflösen"), true);
    chkLeerzeichen =
        Haken(this, "chkLeerzeichen", QStringLiteral("Leerzeichen im Loginnamen entfernen"), true);
    chkSonderzeichen =
        Haken(this, "chkSonderzeichen", QStringLiteral("Sonderzeichen aus dem Loginnamen entfernen"), true);
    auto* vorhanden = Benannt(new QGroupBox(QStringLiteral("Vorhandene User:"), this), "fraVorhanden");
    optLaufendeNummer =
        Benannt(new QRadioButton(QStringLiteral("laufende Nummer anhängen"), vorhanden), "optLaufendeNummer");
    optExistierendeUebergehen =
        Benannt(new QRadioButton(QStringLiteral("übergehen"), vorhanden), "optExistierendeUebergehen");
    optExistierendeUpdaten =
        Benannt(new QRadioButton(QStringLiteral("aktualisieren"), vorhanden), "optExistierendeUpdaten");
    optLaufendeNummer->setChecked(true);
    auto* vh = new QVBoxLayout(vorhanden);
    vh->addWidget(optLaufendeNummer);
    vh->addWidget(optExistierendeUebergehen);
    vh->addWidget(optExistierendeUpdaten);

    // Exchange.
    chkExchange = Haken(this, "chkExchange", QStringLiteral(" Exchange-Konten anlegen"),
                        m.ExchangeAktiv == QLatin1String("1") ||
                            m.ExchangeAktiv.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    lblExchange = Beschriftung(this, "lblExchange", QStringLiteral("Es werden KEINE Exchangekonten angelegt!"));
    lblExchange->setWordWrap(true);
    chkExchangeDefault = Haken(this, "chkExchangeDefault",
                               QStringLiteral("Standard-Speichergrenzwerte des Exchangeservers verwenden "),
                               m.ExchangeDefaultSpeicherwerte != 0);
    cmbExchangeserver = auswahl(this, "cmbExchangeserver", m.Exchangeserver);
    txtExchangeOrganisation = Textfeld(this, "txtExchangeOrganisation", m.ExchangeOrganisation);
    cmbExchangeSpeichergruppe = auswahl(this, "cmbExchangeSpeichergruppe", m.ExchangeSpeichergruppe);
    txtExchangeMailboxstore = Textfeld(this, "txtExchangeMailboxstore", m.ExchangeMailboxstore);
    txtExchangeSMTP = Textfeld(this, "txtExchangeSMTP", m.ExchangeSMTP);
    // Modul holds the limits as numbers. QString::number writes them without group separators, so
    // 20000 appears as 20000, and a limit of 0 shows as 0 instead of an empty field.
    txtExchangeOutGoingLimit =
        Textfeld(this, "txtExchangeOutGoingLimit", QString::number(m.ExchangeOutGoingLimit));
    txtExchangeIncomingLimit =
        Textfeld(this, "txtExchangeIncomingLimit", QString::number(m.ExchangeIncomingLimit));
    txtExchangeStoreQuota = Textfeld(this, "txtExchangeStoreQuota", QString::number(m.ExchangeStoreQuota));
    txtExchangeOverQuotaLimit =
        Textfeld(this, "txtExchangeOverQuotaLimit", QString::number(m.ExchangeOverQuotaLimit));
    txtExchangeHardLimit = Textfeld(this, "txtExchangeHardLimit", QString::number(m.ExchangeHardLimit));

    // Terminal server.
    chkTerminalserveraktiv =
        Haken(this, "chkTerminalserveraktiv", QStringLiteral("Terminalserver-Einstellungen setzen"),
              m.TerminalserverAktiv);
    lblTS = Beschriftung(this, "lblTS", QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!"));
    lblTS->setWordWrap(true);
    auto* tsAnmeldung = Benannt(new QGroupBox(QStringLiteral("Anmeldung am Terminalserver:"), this), "fraTS");
    optTSerlauben = Option(tsAnmeldung, "optTSerlauben", QStringLiteral("erlauben"), true);
    optTSnichterlauben = Option(tsAnmeldung, "optTSnichterlauben", QStringLiteral("nicht erlauben"));
    picErlaubt = bild(tsAnmeldung, "picErlaubt", QStringLiteral("✔"), QColor(0, 128, 0));
    picVerboten = bild(tsAnmeldung, "picVerboten", QStringLiteral("✘"), QColor(192, 0, 0));
    // Tick and cross share one place in the row: a hidden widget takes no room in the layout, so
    // only one should be visible at a time. The cross starts hidden because "erlauben" is
    // preselected.
    picVerboten->hide();
    auto* tsl = new QHBoxLayout(tsAnmeldung);
    tsl->addWidget(optTSerlauben);
    tsl->addWidget(optTSnichterlauben);
    tsl->addWidget(picErlaubt);
    tsl->addWidget(picVerboten);
    tsl->addStretch();
    cmbTSDrive = auswahl(this, "cmbTSDrive", QStringLiteral("H:"));
    txtTerminalserverPfadHomes = Textfeld(this, "txtTerminalserverPfadHomes", m.TerminalserverPfadHomes);
    txtTerminalserverPfadProfile = Textfeld(this, "txtTerminalserverPfadProfile", m.TerminalserverPfadProfile);

    // Grid and its buttons.
    Grid1 = Benannt(new QTableWidget(this), "Grid1");
    cmdAuswahl_umkehren = Benannt(
        new QPushButton(QStringLiteral("Auswahl umkehren (an- bzw. abwählen)"), this), "cmdAuswahl_umkehren");
    cmdZuweisen = Benannt(new QPushButton(QStringLiteral("Felder zuordnen"), this), "cmdZuweisen");
    cmdSpeichern = Benannt(new QPushButton(QStringLiteral(" Feldzuordnung speichern"), this), "cmdSpeichern");
    cmdStart = Benannt(new QPushButton(QStringLiteral("Import starten"), this), "cmdStart");
    lblStatus = Beschriftung(this, "lblStatus", QString());
    // Grid1 has to be created before this point, because the preview object receives the pointer;
    // rasterEinrichten then prepares the same table.
    m_vorschau.TabelleSetzen(Grid1);
    rasterEinrichten();

    // The signal clicked is emitted for a user's click or a call of click(), not for setChecked.
    // Code that sets chkFeldnamen or a delimiter button therefore starts none of these handlers
    // and has to trigger a new reading itself if it needs one.
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmImportUserText::cmdSpeichern_Click);
    connect(cmdZuweisen, &QPushButton::clicked, this, &frmImportUserText::cmdZuweisen_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmImportUserText::cmdEinlesen_Click);
    // The header option changes what the file's first line is: the file is read again.
    connect(chkFeldnamen, &QCheckBox::clicked, this, &frmImportUserText::cmdEinlesen_Click);
    connect(cmdAuswahl_umkehren, &QPushButton::clicked, this, &frmImportUserText::cmdAuswahl_umkehren_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmImportUserText::cmdStart_Click);
    connect(optTab, &QRadioButton::clicked, this, &frmImportUserText::optTab_Click);
    connect(optKomma, &QRadioButton::clicked, this, &frmImportUserText::optKomma_Click);
    connect(optStrichpunkt, &QRadioButton::clicked, this, &frmImportUserText::optStrichpunkt_Click);
    connect(optAnderes, &QRadioButton::clicked, this, &frmImportUserText::optAnderes_Click);

    // Layout: the file's options on top, the grid in the middle, the account
    // options in tabs on the right.
    auto* datei = new QGridLayout;
    datei->addWidget(trenn, 0, 0, 1, 2);
    datei->addWidget(textbeg, 0, 2);
    datei->addWidget(chkFeldnamen, 1, 0);
    datei->addWidget(chkUTF8, 1, 1, 1, 2);
    auto* zahlen = new QHBoxLayout;
    zahlen->addWidget(cmdEinlesen);
    zahlen->addSpacing(12);
    // The two labels read as one phrase, "0 Datensätze mit jeweils" followed by "0 Felder", so
    // they must stay side by side in this order.
    zahlen->addWidget(lblInfo);
    zahlen->addWidget(lblFelder);
    zahlen->addStretch();
    datei->addLayout(zahlen, 2, 0, 1, 3);

    auto* hinweis = Beschriftung(
        this, "Label1",
        QStringLiteral("Sie können User vom Import ausschließen, indem Sie den Haken in der Checkbox vor der "
                       "Zeile entfernen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdAuswahl_umkehren);
    knoepfe->addWidget(cmdZuweisen);
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdStart);
    auto* links = new QVBoxLayout;
    links->addLayout(datei);
    links->addWidget(hinweis);
    links->addWidget(Grid1, 1);
    links->addLayout(knoepfe);
    links->addWidget(lblStatus);

    auto* reiter = Benannt(new QTabWidget(this), "tabOptionen");
    // The pages are created without a parent because addTab hands them to the tab widget, which
    // then owns them. The controls were created as children of the window; adding them to a page's
    // layout makes them children of that page. The member pointers stay valid, but parentWidget()
    // no longer returns the window.
    auto* allgemein = new QWidget;
    auto* af = new QFormLayout(allgemein);
    af->addRow(QStringLiteral("Container:"), txtContainer);
    af->addRow(QStringLiteral("Anzeigename:"), txtAnzeigename);
    af->addRow(chk20Zeichen);
    af->addRow(chkUmlaute);
    af->addRow(chkLeerzeichen);
    af->addRow(chkSonderzeichen);
    af->addRow(vorhanden);
    reiter->addTab(allgemein, QStringLiteral("Allgemein"));
    auto* exchange = new QWidget;
    auto* ef = new QFormLayout(exchange);
    ef->addRow(chkExchange);
    ef->addRow(lblExchange);
    ef->addRow(QStringLiteral("Exchangeserver:"), cmbExchangeserver);
    ef->addRow(QStringLiteral("Organisation:"), txtExchangeOrganisation);
    ef->addRow(QStringLiteral("Speichergruppe:"), cmbExchangeSpeichergruppe);
    ef->addRow(QStringLiteral("Postfachspeicher:"), txtExchangeMailboxstore);
    ef->addRow(QStringLiteral("SMTP:"), txtExchangeSMTP);
    ef->addRow(chkExchangeDefault);
    ef->addRow(QStringLiteral("Ausgehend:"), txtExchangeOutGoingLimit);
    ef->addRow(QStringLiteral("Eingehend:"), txtExchangeIncomingLimit);
    ef->addRow(QStringLiteral("Kontingent:"), txtExchangeStoreQuota);
    ef->addRow(QStringLiteral("Überschreitung:"), txtExchangeOverQuotaLimit);
    ef->addRow(QStringLiteral("Höchstgrenze:"), txtExchangeHardLimit);
    reiter->addTab(exchange, QStringLiteral("Exchange"));
    auto* ts = new QWidget;
    auto* tf = new QFormLayout(ts);
    tf->addRow(chkTerminalserveraktiv);
    tf->addRow(lblTS);
    tf->addRow(tsAnmeldung);
    tf->addRow(QStringLiteral("Laufwerk:"), cmbTSDrive);
    tf->addRow(QStringLiteral("Homes:"), txtTerminalserverPfadHomes);
    tf->addRow(QStringLiteral("Profile:"), txtTerminalserverPfadProfile);
    reiter->addTab(ts, QStringLiteral("Terminalserver"));
    // The cap works together with the stretch factor below: when the window is widened, the extra
    // width goes to the grid's side.
    reiter->setMaximumWidth(380);

    auto* gesamt = new QHBoxLayout(this);
    gesamt->addLayout(links, 1);
    gesamt->addWidget(reiter);
    // Runs last, when the controls, pages and layouts above exist for it to build on.
    optionenEinrichten();
}

void frmImportUserText::TabelleHolen()
{
    // The claim must stay on the left of &&, so that it is made even while m_datei is empty. In
    // that case Importdatei keeps its value: a window that has no file yet does not overwrite the
    // path with an empty one.
    if (ImportTabelleBeanspruchen(objectName()) && !m_datei.isEmpty())
        Modul.Importdatei = m_datei;
}

// Does nothing when the register has no such window: qobject_cast passes null on as null and also
// turns a window of another class into null.
void BenutzerimportTabelleHolen()
{
    if (auto* f =
            qobject_cast<frmImportUserText*>(FensterRegister::finden(QStringLiteral("frmImportUserText"))))
        f->TabelleHolen();
}

// show() ends up here, which makes this the place to catch the first opening. Merely creating or
// hiding the window does not call Laden here, because sichtbar is tested first. When Laden returns
// false the window has already unloaded itself, so the method returns without passing the call on
// or touching a member.
void frmImportUserText::setVisible(bool sichtbar)
{
    // The first show is the window's opening: its load steps run first.
    if (sichtbar && !m_geladen && !Laden())
        return;
    // Reached on hiding, after a successful load and on later shows. While m_geladen is true,
    // showing the window again does not run the load steps anew, so ticks and assignments are not
    // reset by it.
    Fenster::setVisible(sichtbar);
}
