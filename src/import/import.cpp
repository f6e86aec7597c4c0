/*
 * Makes the import windows known to the window registry and lets the default configuration read
 * its import lines from the live settings window. A requested line number is looked up in the
 * import record, and the control named there is read from frmImport. ImportFensterEintragen does
 * all the wiring and has to run before one of these windows is asked for by name.
 */
#include "import/import.h"

#include "app/fensterarten.h"
#include "core/konfiguration.h"
#include "app/frmAuswahlFeldnamen.h"
#include "import/frmAuswahl_Fehlerlog.h"
#include "app/frmAuswahlFeldnamenUser.h"
#include "import/frmAutogenerierung.h"
#include "import/frmAutogenerierungPCs.h"
#include "import/frmFeldzuordnungSpeichern.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/frmUserimportKlassen.h"
#include "import/frmUserimportLoginnamen.h"
#include "import/frmZusammenfassungEinstellungenImport.h"
#include "import/importdatensatz.h"

#include <QListWidget>

namespace {

// The default configuration takes lines 22 to 69 and the two group lists from
// the import settings window (loading it when it is not loaded).
class ImportFensterQuelle : public ImportFensterWerte {
public:
    // The number is looked up before Form is called, so a line outside the record gives no value
    // and does not load the window.
    std::optional<QString> zeile(int nummer) override
    {
        const ImportZeile* e = ImportZeileFuer(nummer);
        if (!e)
            return std::nullopt;
        return ImportWertLesen(&Form<frmImport>(), *e);
    }
    QStringList zugriffGruppen() override { return eintraege(Form<frmImport>().lstZugriffGruppen); }
    QStringList exportGruppen() override { return eintraege(Form<frmImport>().lstExportGruppen); }

private:
    // Returns the entries one by one in list order, whereas zeile gives the same lists as one text
    // joined by commas.
    static QStringList eintraege(const QListWidget* liste)
    {
        QStringList e;
        for (int i = 0; i < liste->count(); ++i)
            e << liste->item(i)->text();
        return e;
    }
};

} // namespace

void ImportFensterEintragen()
{
    FensterartEintragen<frmImport>();
    FensterartEintragen<frmImportUserText>();
    FensterartEintragen<frmKonfigurationSpeichern>();
    FensterartEintragen<frmFeldzuordnungSpeichern>();
    // Writing the default configuration from elsewhere closes the save dialog.
    KonfigurationGespeichertAktionSetzen(
        [] { FensterRegister::entladen(QStringLiteral("frmKonfigurationSpeichern")); });
    FensterartEintragen<frmAuswahlFeldnamenUser>();
    FensterartEintragen<frmAuswahlFeldnamen>();
    FensterartEintragen<frmUserimportLoginnamen>();
    FensterartEintragen<frmUserimportKlassen>();
    FensterartEintragen<frmAuswahl_Fehlerlog>();
    FensterartEintragen<frmZusammenfassungEinstellungenImport>();
    FensterartEintragen<frmAutogenerierung>();
    FensterartEintragen<frmAutogenerierungPCs>();
    // Static because only its address is handed over: the object has to outlive this function for
    // later reads.
    static ImportFensterQuelle quelle;
    ImportFensterWerteSetzen(&quelle);
}
