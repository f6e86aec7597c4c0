/*
 * Collects the settings of the two user-import windows into the numbered entries of
 * Modul.Konfiguration and writes them to a configuration file. Both buttons take the same path:
 * ask for the extent, collect, write, report. Yes takes everything, No only the text-file settings
 * and the field assignment, and any other answer unloads the dialog. The entries are shared
 * program-wide, so collecting must come before writing, and entries that sammeln() does not set
 * keep their earlier value.
 */
#include "import/frmFeldzuordnungSpeichern.h"
#include "app/steuerelemente.h"

#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importkonfiguration.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmFeldzuordnungSpeichern::frmFeldzuordnungSpeichern()
{
    setObjectName(QStringLiteral("frmFeldzuordnungSpeichern"));
    setWindowTitle(QStringLiteral("Importeinstellungen sichern"));

    picHeader =
        kopfAnlegen("picHeader", "lblHeader", QStringLiteral("Aktuelle Feldzuordnung speichern"), &lblHeader);
    Label2 = Beschriftung(picHeader, "Label2", QStringLiteral("Einstellungen sichern"));
    // The label was added to the header afterwards and takes over the header's palette, so that
    // its colours match the frame it stands on.
    Label2->setPalette(picHeader->palette());
    picHeader->layout()->addWidget(Label2);
    aufbauen(picHeader,
             QStringLiteral("Alle Einstellungen (Feldreihenfolge, Feldzuordnung, Trennzeichen, "
                            "etc.) für spätere Wiederverwendung speichern?"),
             QStringLiteral("Zurück"));
}

int frmFeldzuordnungSpeichern::fragen(bool alsDefault)
{
    const QString frage =
        alsDefault ? QStringLiteral("Alle aktuellen Importeinstellungen in die Default-Konfigurationsdatei übernehmen?")
                   : QStringLiteral("Alle aktuellen Importeinstellungen in die Konfigurationsdatei übernehmen?");
    const QString titel = alsDefault ? QStringLiteral("Importeinstellungen als Default (Standard) speichern")
                                     : QStringLiteral("Importeinstellungen in Datei speichern");
    const QString text = frage + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("JA -> es werden Feldzuordnung und Importeinstellungen gespeichert") +
                         QStringLiteral("\r\n") +
                         QStringLiteral("NEIN -> es wird nur die Feldzuordnung gespeichert");
    return Meldung(text, MB::YesNoCancel + MB::Question, titel);
}

// The extent is asked before the file, so a cancelled question never opens the file dialog. A
// cancelled file dialog only returns, while a cancelled question also unloads the window.
void frmFeldzuordnungSpeichern::cmdSpeichern_Click()
{
    const int antwort = fragen(false);
    if (antwort != MB::AntwortYes && antwort != MB::AntwortNo) {
        entladen();
        return;
    }
    // A cancelled file dialog ends the save: nothing is set or written, and
    // no earlier file is taken in its place.
    const QString pfad = dateiWaehlen();
    if (pfad.isEmpty())
        return;
    bool ok = false;
    {
        // The inner block ends the life of `sanduhr` before the result is reported.
        Sanduhr sanduhr;
        const bool gesammelt = sammeln(antwort == MB::AntwortYes, true);
        // The write stands on the left of && on purpose: the file is written even if a value could
        // not be taken, and the report still counts as failed.
        ok = KonfigurationsdateiSchreiben(pfad, KonfigKopf::Import) && gesammelt;
    }
    ergebnisMelden(ok, KonfigText::Gespeichert, QString());
}

void frmFeldzuordnungSpeichern::cmdDefault_Click()
{
    const int antwort = fragen(true);
    if (antwort != MB::AntwortYes && antwort != MB::AntwortNo) {
        entladen();
        return;
    }
    bool ok = false;
    {
        Sanduhr sanduhr;
        const bool gesammelt = sammeln(antwort == MB::AntwortYes, false);
        ok = KonfigurationsdateiSchreiben(DefaultKonfigurationPfad(), KonfigKopf::Gespeichert) && gesammelt;
    }
    ergebnisMelden(ok, KonfigText::DefaultGespeichert, QString());
    entladen();
}

// Fills the entries in blocks by line number: first the text-file settings and the field
// assignment, then, with `alles`, the import settings. Each number is read from the window that
// owns the value, or from Modul.
bool frmFeldzuordnungSpeichern::sammeln(bool alles, bool benannt)
{
    // Comes before the two Form calls and the reads below, which take their values straight from
    // the controls of both windows.
    ImportFensterBereitstellen();
    frmImport& f = Form<frmImport>();
    frmImportUserText& t = Form<frmImportUserText>();
    auto& m = Modul;
    auto& k = m.Konfiguration;
    bool ok = true;

    for (const int n : {2, 3, 4, 5})
        ImportTextZeileUebernehmen(t, n);
    k[6] = QString::number(m.ZielfeldAnzahl);
    k[7] = QString::number(m.Feldanzahl);
    k[8] = FeldzuordnungText(m.ZielfeldAnzahl);
    ImportTextZeileUebernehmen(t, 9);
    for (const int n : {99, 98, 97})
        ImportTextZeileUebernehmen(t, n);
    if (benannt)
        ImportZeileUebernehmen(f, 100);
    if (!alles)
        return ok;

    const QString zugriff = ListenText(f.lstZugriffGruppen, true);
    const QString gruppen = ListenText(f.lstExportGruppen, true);
    for (int n = 22; n <= 69; ++n) {
        if (n == 48)
            k[n] = zugriff;
        else if (n == 50)
            k[n] = gruppen;
        else
            ImportZeileUebernehmen(f, n);
    }
    k[86] = WorkstationText(f, true, false);
    for (int n = 72; n <= 85; ++n) {
        if (n == 73)
            k[n] = m.ExchangeVersion;
        else if (n == 85)
            ImportZeileUebernehmen(f, n);
        else if (!ImportTextZeileUebernehmen(t, n))
            ok = false; // an Exchange limit that is no whole number
    }
    for (int n = 87; n <= 100; ++n) {
        if (n == 87 || n == 88 || n == 100)
            ImportZeileUebernehmen(f, n);
        else
            ImportTextZeileUebernehmen(t, n);
    }
    k[120] = FlagText(m.PasswoerterVerschluesseln);
    ImportZeileUebernehmen(f, 113);
    ImportZeileUebernehmen(f, 114);
    return ok;
}
