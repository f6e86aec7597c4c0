#include "import/frmImportUserText.h"
#include "app/steuerelemente.h"

#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QComboBox* auswahl(QWidget* eltern, const char* name, const QString& text = {})
{
    auto* c = Benannt(new QComboBox(eltern), name);
    c->setEditable(true);
    c->setCurrentText(text);
    return c;
}

} // namespace

frmImportUserText::frmImportUserText()
{
    setObjectName(QStringLiteral("frmImportUserText"));
    setWindowTitle(QStringLiteral("Import aus Textdatei"));
    const auto& m = Modul;

    txtContainer = Textfeld(this, "txtContainer");
    txtTrennzeichen = Textfeld(this, "txtTrennzeichen");
    txtTrennzeichen->setEnabled(false);
    chkFeldnamen = Haken(this, "chkFeldnamen", QStringLiteral("Erste Zeile enthält Feldnamen"), false);
    auto* textbeg = Benannt(new QGroupBox(QStringLiteral("Textbegrenzung:"), this), "fraTextbegrenzung");
    optTextbegJA = Benannt(new QRadioButton(QStringLiteral("JA "), textbeg), "optTextbegJA");
    optTextbegNein = Benannt(new QRadioButton(QStringLiteral("NEIN"), textbeg), "optTextbegNein");
    optTextbegNein->setChecked(true);
    auto* tb = new QHBoxLayout(textbeg);
    tb->addWidget(optTextbegJA);
    tb->addWidget(optTextbegNein);
    txtAnzeigename = Textfeld(this, "txtAnzeigename", QStringLiteral("%Loginname%"));

    chkExchange = Haken(this, "chkExchange", QStringLiteral(" Exchange-Konten anlegen"),
                        m.ExchangeAktiv == QLatin1String("1") ||
                            m.ExchangeAktiv.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    chkExchangeDefault = Haken(this, "chkExchangeDefault",
                               QStringLiteral("Standard-Speichergrenzwerte des Exchangeservers verwenden "),
                               m.ExchangeDefaultSpeicherwerte != 0);
    cmbExchangeserver = auswahl(this, "cmbExchangeserver", m.Exchangeserver);
    txtExchangeOrganisation = Textfeld(this, "txtExchangeOrganisation", m.ExchangeOrganisation);
    cmbExchangeSpeichergruppe = auswahl(this, "cmbExchangeSpeichergruppe", m.ExchangeSpeichergruppe);
    txtExchangeMailboxstore = Textfeld(this, "txtExchangeMailboxstore", m.ExchangeMailboxstore);
    txtExchangeSMTP = Textfeld(this, "txtExchangeSMTP", m.ExchangeSMTP);
    txtExchangeOutGoingLimit =
        Textfeld(this, "txtExchangeOutGoingLimit", QString::number(m.ExchangeOutGoingLimit));
    txtExchangeIncomingLimit =
        Textfeld(this, "txtExchangeIncomingLimit", QString::number(m.ExchangeIncomingLimit));
    txtExchangeStoreQuota = Textfeld(this, "txtExchangeStoreQuota", QString::number(m.ExchangeStoreQuota));
    txtExchangeOverQuotaLimit =
        Textfeld(this, "txtExchangeOverQuotaLimit", QString::number(m.ExchangeOverQuotaLimit));
    txtExchangeHardLimit = Textfeld(this, "txtExchangeHardLimit", QString::number(m.ExchangeHardLimit));

    chk20Zeichen = Haken(this, "chk20Zeichen", QStringLiteral("Loginnamen auf 20 Zeichen kürzen"), true);
    chkUmlaute = Haken(this, "chkUmlaute", QStringLiteral("Umlaute im Loginnamen auflösen"), true);
    chkLeerzeichen =
        Haken(this, "chkLeerzeichen", QStringLiteral("Leerzeichen im Loginnamen entfernen"), true);
    chkSonderzeichen =
        Haken(this, "chkSonderzeichen", QStringLiteral("Sonderzeichen aus dem Loginnamen entfernen"), true);
    chkTerminalserveraktiv =
        Haken(this, "chkTerminalserveraktiv", QStringLiteral("Terminalserver-Einstellungen setzen"),
              m.TerminalserverAktiv);
    cmbTSDrive = auswahl(this, "cmbTSDrive", QStringLiteral("H:"));
    txtTerminalserverPfadHomes = Textfeld(this, "txtTerminalserverPfadHomes", m.TerminalserverPfadHomes);
    txtTerminalserverPfadProfile = Textfeld(this, "txtTerminalserverPfadProfile", m.TerminalserverPfadProfile);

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

    Grid1 = Benannt(new QTableWidget(this), "Grid1");
    cmdZuweisen = Benannt(new QPushButton(QStringLiteral("Felder zuordnen"), this), "cmdZuweisen");
    cmdSpeichern = Benannt(new QPushButton(QStringLiteral(" Feldzuordnung speichern"), this), "cmdSpeichern");
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmImportUserText::cmdSpeichern_Click);
    m_vorschau.TabelleSetzen(Grid1);
    connect(cmdZuweisen, &QPushButton::clicked, this, &frmImportUserText::cmdZuweisen_Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Container:"), txtContainer);
    form->addRow(QStringLiteral("Anderes Trennzeichen:"), txtTrennzeichen);
    form->addRow(chkFeldnamen);
    form->addRow(textbeg);
    form->addRow(QStringLiteral("Anzeigename:"), txtAnzeigename);
    form->addRow(chkExchange);
    form->addRow(chkExchangeDefault);
    form->addRow(QStringLiteral("Exchangeserver:"), cmbExchangeserver);
    form->addRow(QStringLiteral("Organisation:"), txtExchangeOrganisation);
    form->addRow(QStringLiteral("Speichergruppe:"), cmbExchangeSpeichergruppe);
    form->addRow(QStringLiteral("Postfachspeicher:"), txtExchangeMailboxstore);
    form->addRow(QStringLiteral("SMTP:"), txtExchangeSMTP);
    form->addRow(QStringLiteral("Ausgehend:"), txtExchangeOutGoingLimit);
    form->addRow(QStringLiteral("Eingehend:"), txtExchangeIncomingLimit);
    form->addRow(QStringLiteral("Kontingent:"), txtExchangeStoreQuota);
    form->addRow(QStringLiteral("Überschreitung:"), txtExchangeOverQuotaLimit);
    form->addRow(QStringLiteral("Höchstgrenze:"), txtExchangeHardLimit);
    form->addRow(chk20Zeichen);
    form->addRow(chkUmlaute);
    form->addRow(chkLeerzeichen);
    form->addRow(chkSonderzeichen);
    form->addRow(chkTerminalserveraktiv);
    form->addRow(QStringLiteral("Laufwerk:"), cmbTSDrive);
    form->addRow(QStringLiteral("Homes:"), txtTerminalserverPfadHomes);
    form->addRow(QStringLiteral("Profile:"), txtTerminalserverPfadProfile);
    form->addRow(vorhanden);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdZuweisen);
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addStretch();
    auto* gesamt = new QHBoxLayout(this);
    gesamt->addLayout(form);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Grid1, 1);
    rechts->addLayout(knoepfe);
    gesamt->addLayout(rechts, 1);
}
