// The configuration buttons of the import settings window: loading a saved
// configuration file into the controls, and opening the save dialog.
#include "import/frmImport.h"

#include "core/ansi.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmKonfigurationSpeichern.h"
#include "import/importdatensatz.h"
#include "import/importkonfiguration.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

void frmImport::konfigurationsknoepfeVerbinden()
{
    connect(cmdLaden, &QPushButton::clicked, this, &frmImport::cmdLaden_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmImport::cmdSpeichern_Click);
}

void frmImport::cmdSpeichern_Click()
{
    Form<frmKonfigurationSpeichern>().zeigen();
}

void frmImport::cmdLaden_Click()
{
    const QString pfad = DateiOeffnenDialog(KonfigText::Laden, ProgrammUnterpfad(QStringLiteral("Config/")),
                                            KonfigText::Filter);
    if (pfad.isEmpty())
        return;
    // The whole file is checked before any entry or control changes.
    if (!ImportKonfigurationEinlesen(pfad)) {
        Meldung(KonfigText::KeineDatei, MB::Critical, KonfigText::Abbruch);
        Modul.KonfigurationGeladen = false;
        return;
    }
    geladeneKonfigurationAnzeigen();
}

void frmImport::geladeneKonfigurationAnzeigen()
{
    auto& m = Modul;
    const auto& k = m.Konfiguration;
    auto zeile = [this, &k](int n) { ImportZeileSetzen(this, n, k[n]); };

    zeile(48);
    zeile(50);
    GruppenanzahlAnzeigen();
    // Container and both paths as the file holds them, whatever the profile box says.
    for (int n = 23; n <= 47; ++n)
        zeile(n);
    zeile(49);
    for (int n = 51; n <= 69; ++n)
        zeile(n);

    // An empty line allows every workstation.
    lstWorkstations->clear();
    const bool alle = k[86].isEmpty();
    chkAlleWorkstations->setChecked(alle);
    chkNurDieseWorkstations->setChecked(!alle);
    if (!alle)
        lstWorkstations->addItems(k[86].split(QLatin1Char(',')));

    m.Exchangeserver = k[72];
    m.ExchangeVersion = k[73];
    m.ExchangeOrganisation = k[74];
    m.ExchangeSpeichergruppe = k[75];
    m.ExchangeMailboxstore = k[76];
    qint32* grenzen[] = {&m.ExchangeOutGoingLimit, &m.ExchangeIncomingLimit, &m.ExchangeStoreQuota,
                         &m.ExchangeOverQuotaLimit, &m.ExchangeHardLimit};
    for (int i = 0; i < 5; ++i)
        if (const auto zahl = GanzzahlAusText(k[77 + i]))
            *grenzen[i] = *zahl;
    m.ExchangeSMTP = k[82];
    m.ExchangeAktiv = k[83];
    if (const auto zahl = GanzzahlAusText(k[84]); zahl && *zahl >= -32768 && *zahl <= 32767)
        m.ExchangeDefaultSpeicherwerte = qint16(*zahl);

    if (!ImportZeileSetzen(this, 12, k[12])) {
        const int n = m.LoginnamenSchema;
        if (n >= 1 && n <= 12)
            opt[n]->setChecked(true);
    }
    for (const int n : {113, 114, 85, 87, 88, 100})
        zeile(n);
    AktivierungAnpassen();
    AnmeldezeitenAusMuster();
}

void frmImport::ZustandSpeichernUnter(const QString& datei)
{
    FormularSpeichernUnter(this, datei);
    // The domain is set anew at every opening and is not kept.
    bool ok = false;
    QStringList zeilen = AnsiDateiLesen(datei, &ok);
    if (ok) {
        zeilen.removeIf([](const QString& z) {
            return z.section(QLatin1Char(';'), 1, 1) == QLatin1String("txtRechner");
        });
        AnsiDateiSchreiben(datei, zeilen);
    }
}
