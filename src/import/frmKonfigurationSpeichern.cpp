/*
 * Saves the import settings either as the default configuration or in a file the user picks. Both
 * buttons let sammeln copy the controls of the settings window and the user-import window into
 * Modul.Konfiguration, write the configuration file, report the result and unload this window. The
 * array is shared program state, so the collected values stay in it after the save.
 */
#include "import/frmKonfigurationSpeichern.h"
#include "app/steuerelemente.h"

#include "core/exchangezeilen.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importkonfiguration.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmKonfigurationSpeichern::frmKonfigurationSpeichern()
{
    setObjectName(QStringLiteral("frmKonfigurationSpeichern"));
    setWindowTitle(QStringLiteral("Importeinstellungen sichern"));

    Picture2 = kopfAnlegen("Picture2", "Label4", QStringLiteral("Konfiguration speichern"), &Label4);
    aufbauen(Picture2,
             QStringLiteral(
                 "Alle Einstellungen (Pfade, Werte und Optionen) für spätere Wiederverwendung speichern?"),
             QStringLiteral(" Abbrechen"));
}

void frmKonfigurationSpeichern::cmdDefault_Click()
{
    ImportFensterBereitstellen();
    // The settings window's state first: its next opening restores it.
    frmImport& f = Form<frmImport>();
    f.ZustandSpeichernUnter(Formularzustandsdatei(&f));
    const QString pfad = DefaultKonfigurationPfad();
    bool ok = false;
    {
        // The block ends the life of the Sanduhr object before the result is reported.
        Sanduhr sanduhr;
        sammeln(true);
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Gespeichert);
    }
    ergebnisMelden(ok, KonfigText::DefaultGespeichert, SchreibfehlerBeschreibung(pfad));
    // Runs after a failed write as well, and stays the last statement because it unloads this
    // window.
    entladen();
}

void frmKonfigurationSpeichern::cmdSpeichern_Click()
{
    // A cancelled file dialog ends the save: nothing is set or written.
    const QString pfad = dateiWaehlen();
    if (pfad.isEmpty())
        return;
    bool ok = false;
    {
        Sanduhr sanduhr;
        sammeln(false);
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Gespeichert);
    }
    ergebnisMelden(ok, KonfigText::Gespeichert, QString());
    entladen();
}

void frmKonfigurationSpeichern::sammeln(bool alsDefault)
{
    ImportFensterBereitstellen();
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    auto& m = Modul;
    auto& k = m.Konfiguration;

    const QString zugriff = ListenText(f.lstZugriffGruppen, false);
    const QString gruppen = ListenText(f.lstExportGruppen, !alsDefault);
    const QString workstations = WorkstationText(f, false, true);
    // Of the 48 lines from 22 to 69, 46 go through ImportZeileUebernehmen; 48 and 50 take the list
    // texts built above.
    for (int n = 22; n <= 69; ++n) {
        if (n == 48)
            k[n] = zugriff;
        else if (n == 50)
            k[n] = gruppen;
        else
            ImportZeileUebernehmen(f, n);
    }
    ExchangeZeilenSetzen();
    ImportZeileUebernehmen(f, 85);
    k[86] = workstations;
    ImportZeileUebernehmen(f, 87);
    ImportZeileUebernehmen(f, 88);
    for (int n = 89; n <= 99; ++n)
        ImportTextZeileUebernehmen(t, n);
    ImportZeileUebernehmen(f, 100);
    // In a save to a file of the user's choice, these four entries are not collected here.
    if (alsDefault)
        for (int n = 101; n <= 104; ++n)
            ImportZeileUebernehmen(f, n);
    ImportZeileUebernehmen(f, 113);
    ImportZeileUebernehmen(f, 114);
    k[120] = FlagText(m.PasswoerterVerschluesseln);
    // The scheme shown, also in a file of the user's choice, so that it loads
    // back with the scheme it was saved with.
    for (int n = 1; n <= 12; ++n)
        if (f.opt[n]->isChecked())
            m.LoginnamenSchema = qint16(n);
    k[12] = QString::number(m.LoginnamenSchema);
}
