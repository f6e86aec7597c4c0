/*
 * Moves values between the two import windows and the configuration array, where the index is the
 * line number in the configuration file. A save first has both windows loaded, then takes over one
 * line per call: settings window lines through a lookup table, user-import window lines through a
 * fixed switch. Both calls write the array only once a value is at hand, so false means the old
 * entry still stands.
 */
#include "import/importkonfiguration.h"

#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importdatensatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

void ImportFensterBereitstellen()
{
    // This must be a copy taken before either window is created, since loading them overwrites the
    // shared array; a reference would restore nothing.
    const auto vorher = Modul.Konfiguration;
    Form<frmImport>();
    Form<frmImportUserText>();
    Modul.Konfiguration = vorher;
}

QString ListenText(QListWidget* liste, bool auswaehlen)
{
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i) {
        if (auswaehlen)
            liste->setCurrentRow(i);
        eintraege << liste->item(i)->text();
    }
    return eintraege.join(QLatin1Char(','));
}

QString WorkstationText(frmImport& f, bool auswaehlen, bool trimmen)
{
    // With all workstations allowed the list is not read at all, so names still in it are not
    // saved and its selection stays untouched, even with auswaehlen.
    if (f.chkAlleWorkstations->isChecked())
        return QString();
    const QString text = ListenText(f.lstWorkstations, auswaehlen);
    return trimmen ? text.trimmed() : text;
}

bool ImportZeileUebernehmen(frmImport& f, int n)
{
    const ImportZeile* e = ImportZeileFuer(n);
    if (!e)
        return false;
    // An empty optional means there is no value, while an empty string is a value and is stored.
    const std::optional<QString> wert = ImportWertLesen(&f, *e);
    if (!wert)
        return false;
    Modul.Konfiguration[n] = *wert;
    return true;
}

bool ImportTextZeileUebernehmen(frmImportUserText& t, int n)
{
    auto& k = Modul.Konfiguration;
    switch (n) {
    case 2: k[n] = t.txtTrennzeichen->text(); return true;
    case 3: k[n] = HakenText(t.chkFeldnamen); return true;
    case 4: k[n] = FlagText(t.optTextbegJA->isChecked()); return true;
    case 5: k[n] = FlagText(t.optTextbegNein->isChecked()); return true;
    case 9: k[n] = t.txtAnzeigename->text(); return true;
    case 72: k[n] = t.cmbExchangeserver->currentText(); return true;
    case 74: k[n] = t.txtExchangeOrganisation->text(); return true;
    case 75: k[n] = t.cmbExchangeSpeichergruppe->currentText(); return true;
    case 76: k[n] = t.txtExchangeMailboxstore->text(); return true;
    case 77:
    case 78:
    case 79:
    case 80:
    case 81: {
        const QLineEdit* felder[] = {t.txtExchangeOutGoingLimit, t.txtExchangeIncomingLimit,
                                     t.txtExchangeStoreQuota, t.txtExchangeOverQuotaLimit,
                                     t.txtExchangeHardLimit};
        const std::optional<qint32> zahl = GanzzahlAusText(felder[n - 77]->text());
        if (!zahl)
            return false;
        // Stores the parsed number, not the typed text: "1.500" is saved as "1500" and "2,5" as
        // "2".
        k[n] = QString::number(*zahl);
        return true;
    }
    case 82: k[n] = t.txtExchangeSMTP->text(); return true;
    case 83: k[n] = HakenText(t.chkExchange); return true;
    case 84: k[n] = HakenText(t.chkExchangeDefault); return true;
    case 89: k[n] = HakenText(t.chk20Zeichen); return true;
    case 90: k[n] = HakenText(t.chkUmlaute); return true;
    case 91: k[n] = HakenText(t.chkLeerzeichen); return true;
    case 92: k[n] = HakenText(t.chkSonderzeichen); return true;
    case 93: k[n] = HakenText(t.chkTerminalserveraktiv); return true;
    case 94: k[n] = t.cmbTSDrive->currentText(); return true;
    case 95: k[n] = t.txtTerminalserverPfadHomes->text(); return true;
    case 96: k[n] = t.txtTerminalserverPfadProfile->text(); return true;
    case 97: k[n] = FlagText(t.optLaufendeNummer->isChecked()); return true;
    case 98: k[n] = FlagText(t.optExistierendeUebergehen->isChecked()); return true;
    case 99: k[n] = FlagText(t.optExistierendeUpdaten->isChecked()); return true;
    default: return false;
    }
}

// Qt keeps override cursors on a stack, so each set needs its own restore. Tying the pair to an
// object's lifetime also restores the cursor on an early return.
Sanduhr::Sanduhr()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Sanduhr::~Sanduhr()
{
    QGuiApplication::restoreOverrideCursor();
}
