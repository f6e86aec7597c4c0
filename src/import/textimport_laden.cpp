// The load steps of the user-import window: the field list, the defaults from
// the configuration, the delimiter detection, the first reading and the
// Exchange and terminal-server controls.
#include "import/autogenerierungsliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "core/importtextdatei.h"

#include "core/fortschritt.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "import/feldliste.h"
#include "import/importregeln.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The leading whole number of a text ("12 Felder" gives 12); empty when none.
std::optional<int> fuehrendeZahl(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t.at(n) == u'-' || t.at(n) == u'+'))
        ++n;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    bool ok = false;
    const int wert = t.left(n).toInt(&ok);
    return ok ? std::optional<int>(wert) : std::nullopt;
}

void haken(QCheckBox* k, const QString& eintrag)
{
    if (const auto w = KontrollkaestchenLesen(eintrag))
        k->setChecked(*w != 0);
}

void option(QRadioButton* o, const QString& eintrag)
{
    if (const auto w = WahrheitswertLesen(eintrag)) {
        if (*w)
            o->setChecked(true);
        else if (o->isChecked()) {
            // An option cleared on its own leaves its group without a choice.
            const bool vorher = o->autoExclusive();
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(vorher);
        }
    }
}

// Enabled text and combo fields are white, disabled ones take the button face.
void feldFreigeben(QWidget* feld, bool an)
{
    feld->setEnabled(an);
    QPalette p = feld->palette();
    const QColor farbe = an ? QColor(Qt::white) : feld->palette().color(QPalette::Button);
    p.setColor(QPalette::Active, QPalette::Base, farbe);
    p.setColor(QPalette::Inactive, QPalette::Base, farbe);
    p.setColor(QPalette::Disabled, QPalette::Base, farbe);
    feld->setPalette(p);
}

// "%username%" appended when the path lacks it (exact case, no separator added).
QString mitPlatzhalter(const QString& pfad)
{
    static const QString platzhalter = QStringLiteral("%username%");
    return pfad.contains(platzhalter) ? pfad : pfad + platzhalter;
}

// DNS name of the domain from the RootDSE; empty when it cannot be read.
QString domaenenDnsName()
{
    AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
    if (!rootDse.gueltig())
        return {};
    return AdsDnsAusDn(rootDse.Get(QStringLiteral("defaultNamingContext")).toString());
}

} // namespace

bool frmImportUserText::DateiOeffnen(const QString& datei)
{
    TabelleHolen();
    Modul.Importdatei = datei;
    if (datei == m_datei)
        return true;
    return Laden();
}

bool frmImportUserText::Laden()
{
    m_geladen = true;
    auto& m = Modul;
    // The file the opener handed over is this window's, whoever held the table.
    m_datei = m.Importdatei;
    TabelleHolen();
    m.Importdatei = m_datei;
    auto& k = m.Konfiguration;

    // 1. Display-name pattern and container.
    m.AnzeigenameMuster = k[9];
    txtAnzeigename->setText(m.AnzeigenameMuster);
    if (auto* f = qobject_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport"))))
        txtContainer->setText(f->txtContainer->text());
    if (txtAnzeigename->text().trimmed().isEmpty() || txtAnzeigename->text().left(7) == QLatin1String("LDAP://"))
        txtAnzeigename->setText(QStringLiteral("%Loginname%"));

    // 2. A fresh field list.
    m.KonfigurationGeladen = false;
    BenutzerimportFelderSetzen();

    // 3. Without the file the window goes again, silently.
    if (m.Importdatei.isEmpty() || !QFileInfo(m.Importdatei).isFile()) {
        FensterRegister::entladen(this);
        Sanduhr(false);
        return false;
    }

    // 4. Reading options from the configuration.
    haken(chkUTF8, k[10]);
    txtTrennzeichen->setText(k[2]);
    haken(chkFeldnamen, k[3]);
    option(optTextbegJA, k[4]);
    option(optTextbegNein, k[5]);

    // 5. Delimiter of the file's first line.
    {
        ImporttextLeser leser(m.Importdatei);
        QByteArray erste;
        if (leser.naechste(erste)) {
            switch (TrennzeichenErkennen(ImportzeileDekodieren(erste, false))) {
            case 1: optTab->setChecked(true); txtTrennzeichen->setText(QStringLiteral("\t")); break;
            case 2: txtTrennzeichen->setText(QStringLiteral(",")); optKomma->setChecked(true); break;
            case 3: optStrichpunkt->setChecked(true); txtTrennzeichen->setText(QStringLiteral(";")); break;
            case 4: optAnderes->setChecked(true); txtTrennzeichen->setText(QStringLiteral("|")); break;
            default: break;
            }
            // A first line of field names is taken as such, whatever the
            // configuration said.
            const QString trenner = optTab->isChecked()          ? QStringLiteral("\t")
                                    : optKomma->isChecked()      ? QStringLiteral(",")
                                    : optStrichpunkt->isChecked() ? QStringLiteral(";")
                                                                  : txtTrennzeichen->text().trimmed();
            if (!chkFeldnamen->isChecked() &&
                ErsteZeileIstKopfzeile(ImportzeileDekodieren(erste, IstUTF8Datei(m.Importdatei)), trenner))
                chkFeldnamen->setChecked(true);
        }
    }

    // 6. Field count and the login-name options.
    if (const auto n = fuehrendeZahl(k[7]))
        m.Feldanzahl = qint16(*n);
    option(optExistierendeUpdaten, k[99]);
    option(optExistierendeUebergehen, k[98]);
    option(optLaufendeNummer, k[97]);
    haken(chk20Zeichen, k[89]);
    haken(chkUmlaute, k[90]);
    haken(chkLeerzeichen, k[91]);
    haken(chkSonderzeichen, k[92]);

    // 7. The generated login list of today brings its configuration; a load
    // that gets that far reads the file and marks the grid itself. Only a
    // usable configuration counts as loaded.
    bool gelesen = false;
    if (IstAutogenerierungsliste(m.Importdatei, QDate::currentDate()))
        gelesen = KonfigurationLaden();
    if (FensterRegister::finden(objectName()) != this)
        return false; // closed meanwhile

    // 8. The file into the grid.
    if (!gelesen)
        cmdEinlesen_Click();
    if (FensterRegister::finden(objectName()) != this)
        return false; // closed meanwhile

    // 9. Mail pattern from the domain's name.
    if (m.ExchangeSMTP.isEmpty())
        m.ExchangeSMTP = QStringLiteral("%username%@") + domaenenDnsName();

    // 10. Exchange controls.
    cmbExchangeserver->setCurrentText(m.Exchangeserver);
    txtExchangeOrganisation->setText(m.ExchangeOrganisation);
    txtExchangeSMTP->setText(m.ExchangeSMTP);
    if (const auto w = fuehrendeZahl(m.ExchangeAktiv))
        chkExchange->setChecked(*w != 0);
    else if (const auto b = WahrheitswertLesen(m.ExchangeAktiv))
        chkExchange->setChecked(*b);
    chkExchangeDefault->setChecked(m.ExchangeDefaultSpeicherwerte != 0);
    cmbExchangeSpeichergruppe->setCurrentText(m.ExchangeSpeichergruppe);
    txtExchangeMailboxstore->setText(m.ExchangeMailboxstore);
    txtExchangeOutGoingLimit->setText(QString::number(m.ExchangeOutGoingLimit));
    txtExchangeIncomingLimit->setText(QString::number(m.ExchangeIncomingLimit));
    txtExchangeStoreQuota->setText(QString::number(m.ExchangeStoreQuota));
    txtExchangeOverQuotaLimit->setText(QString::number(m.ExchangeOverQuotaLimit));
    txtExchangeHardLimit->setText(QString::number(m.ExchangeHardLimit));

    // 11. Logon to the terminal server.
    const bool tsErlaubt = fuehrendeZahl(k[93]).value_or(0) == 1;
    if (tsErlaubt) {
        option(optTSnichterlauben, QStringLiteral("False"));
    } else {
        option(optTSerlauben, QStringLiteral("False"));
        optTSnichterlauben->setChecked(true);
    }
    picErlaubt->setVisible(tsErlaubt);
    picVerboten->setVisible(!tsErlaubt);

    // 12. Terminal-server paths.
    txtTerminalserverPfadHomes->setText(mitPlatzhalter(k[95]));
    txtTerminalserverPfadProfile->setText(mitPlatzhalter(k[96]));
    cmbTSDrive->setCurrentText(k[94]);
    chkTerminalserveraktiv->setChecked(m.TerminalserverAktiv);

    // 13. Enabled states.
    FelderFreigeben();
    return true;
}

void frmImportUserText::FelderFreigeben()
{
    const bool exchange = chkExchange->isChecked();
    lblExchange->setText(exchange ? QStringLiteral("Für jeden importierten User wird ein Exchangekonto angelegt!")
                                  : QStringLiteral("Es werden KEINE Exchangekonten angelegt!"));
    for (QWidget* f : {static_cast<QWidget*>(txtExchangeOrganisation), static_cast<QWidget*>(cmbExchangeserver),
                       static_cast<QWidget*>(txtExchangeSMTP), static_cast<QWidget*>(txtExchangeMailboxstore),
                       static_cast<QWidget*>(cmbExchangeSpeichergruppe)})
        feldFreigeben(f, exchange);
    chkExchangeDefault->setEnabled(exchange);
    const bool grenzen = exchange && !chkExchangeDefault->isChecked();
    for (QLineEdit* f : {txtExchangeHardLimit, txtExchangeIncomingLimit, txtExchangeOutGoingLimit,
                         txtExchangeOverQuotaLimit, txtExchangeStoreQuota})
        feldFreigeben(f, grenzen);

    const bool ts = chkTerminalserveraktiv->isChecked();
    lblTS->setText(ts ? QStringLiteral("Für alle importierten User werden Terminalserver-Einträge vorgenommen!")
                      : QStringLiteral("Es werden KEINE Terminalserver-Einträge vorgenommen!"));
    feldFreigeben(txtTerminalserverPfadHomes, ts);
    feldFreigeben(txtTerminalserverPfadProfile, ts);
    cmbTSDrive->setEnabled(ts);
}
