#include "import/frmImportUserText.h"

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

template <class T> T* benannt(T* w, const char* name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QCheckBox* haken(QWidget* eltern, const char* name, const QString& text, bool an)
{
    auto* c = benannt(new QCheckBox(text, eltern), name);
    c->setChecked(an);
    return c;
}

QLineEdit* feld(QWidget* eltern, const char* name, const QString& text = {})
{
    return benannt(new QLineEdit(text, eltern), name);
}

QComboBox* auswahl(QWidget* eltern, const char* name, const QString& text = {})
{
    auto* c = benannt(new QComboBox(eltern), name);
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

    txtContainer = feld(this, "txtContainer");
    txtTrennzeichen = feld(this, "txtTrennzeichen");
    txtTrennzeichen->setEnabled(false);
    chkFeldnamen = haken(this, "chkFeldnamen", QStringLiteral("Erste Zeile enthält Feldnamen"), false);
    auto* textbeg = benannt(new QGroupBox(QStringLiteral("Textbegrenzung:"), this), "fraTextbegrenzung");
    optTextbegJA = benannt(new QRadioButton(QStringLiteral("JA "), textbeg), "optTextbegJA");
    optTextbegNein = benannt(new QRadioButton(QStringLiteral("NEIN"), textbeg), "optTextbegNein");
    optTextbegNein->setChecked(true);
    auto* tb = new QHBoxLayout(textbeg);
    tb->addWidget(optTextbegJA);
    tb->addWidget(optTextbegNein);
    txtAnzeigename = feld(this, "txtAnzeigename", QStringLiteral("%Loginname%"));

    chkExchange = haken(this, "chkExchange", QStringLiteral(" Exchange-Konten anlegen"),
                        m.ExchangeAktiv == QLatin1String("1") ||
                            m.ExchangeAktiv.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    chkExchangeDefault = haken(this, "chkExchangeDefault",
                               QStringLiteral("Standard-Speichergrenzwerte des Exchangeservers verwenden "),
                               m.ExchangeDefaultSpeicherwerte != 0);
    cmbExchangeserver = auswahl(this, "cmbExchangeserver", m.Exchangeserver);
    txtExchangeOrganisation = feld(this, "txtExchangeOrganisation", m.ExchangeOrganisation);
    cmbExchangeSpeichergruppe = auswahl(this, "cmbExchangeSpeichergruppe", m.ExchangeSpeichergruppe);
    txtExchangeMailboxstore = feld(this, "txtExchangeMailboxstore", m.ExchangeMailboxstore);
    txtExchangeSMTP = feld(this, "txtExchangeSMTP", m.ExchangeSMTP);
    txtExchangeOutGoingLimit =
        feld(this, "txtExchangeOutGoingLimit", QString::number(m.ExchangeOutGoingLimit));
    txtExchangeIncomingLimit =
        feld(this, "txtExchangeIncomingLimit", QString::number(m.ExchangeIncomingLimit));
    txtExchangeStoreQuota = feld(this, "txtExchangeStoreQuota", QString::number(m.ExchangeStoreQuota));
    txtExchangeOverQuotaLimit =
        feld(this, "txtExchangeOverQuotaLimit", QString::number(m.ExchangeOverQuotaLimit));
    txtExchangeHardLimit = feld(this, "txtExchangeHardLimit", QString::number(m.ExchangeHardLimit));

    chk20Zeichen = haken(this, "chk20Zeichen", QStringLiteral("Loginnamen auf 20 Zeichen kürzen"), true);
    chkUmlaute = haken(this, "chkUmlaute", QStringLiteral("Umlaute im Loginnamen auflösen"), true);
    chkLeerzeichen =
        haken(this, "chkLeerzeichen", QStringLiteral("Leerzeichen im Loginnamen entfernen"), true);
    chkSonderzeichen =
        haken(this, "chkSonderzeichen", QStringLiteral("Sonderzeichen aus dem Loginnamen entfernen"), true);
    chkTerminalserveraktiv =
        haken(this, "chkTerminalserveraktiv", QStringLiteral("Terminalserver-Einstellungen setzen"),
              m.TerminalserverAktiv);
    cmbTSDrive = auswahl(this, "cmbTSDrive", QStringLiteral("H:"));
    txtTerminalserverPfadHomes = feld(this, "txtTerminalserverPfadHomes", m.TerminalserverPfadHomes);
    txtTerminalserverPfadProfile = feld(this, "txtTerminalserverPfadProfile", m.TerminalserverPfadProfile);

    auto* vorhanden = benannt(new QGroupBox(QStringLiteral("Vorhandene User:"), this), "fraVorhanden");
    optLaufendeNummer =
        benannt(new QRadioButton(QStringLiteral("laufende Nummer anhängen"), vorhanden), "optLaufendeNummer");
    optExistierendeUebergehen =
        benannt(new QRadioButton(QStringLiteral("übergehen"), vorhanden), "optExistierendeUebergehen");
    optExistierendeUpdaten =
        benannt(new QRadioButton(QStringLiteral("aktualisieren"), vorhanden), "optExistierendeUpdaten");
    optLaufendeNummer->setChecked(true);
    auto* vh = new QVBoxLayout(vorhanden);
    vh->addWidget(optLaufendeNummer);
    vh->addWidget(optExistierendeUebergehen);
    vh->addWidget(optExistierendeUpdaten);

    Grid1 = benannt(new QTableWidget(this), "Grid1");
    cmdZuweisen = benannt(new QPushButton(QStringLiteral("Felder zuordnen"), this), "cmdZuweisen");
    cmdSpeichern = benannt(new QPushButton(QStringLiteral(" Feldzuordnung speichern"), this), "cmdSpeichern");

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
