/*
 * Lets the administrator pick the groups the imported users will join. The shared group choice
 * supplies the lists and move buttons, which the constructor creates through gruppenauswahlAnlegen
 * and then places. It loads the domain's groups and the earlier choice from entry 50 of
 * Modul.Konfiguration. cmdWeiter_Click writes the chosen names to frmImport and back to entry 50
 * before moving on.
 */
#include "wizard/frmImportAssistent04.h"

#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "wizard/uebertragung.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmImportAssistent04::frmImportAssistent04()
    : Assistentenschritt(4, QStringLiteral("Mitgliedschaft in Gruppen festlegen"),
                         QStringLiteral("Die neu zu importierenden User können gleich in beliebig viele Gruppen "
                                        "aufgenommen werden."))
{
    QWidget* f = inhalt();
    gruppenordnung = GruppenAlphabetisch;
    // Must run before the layout code below, which places the lists and buttons made here.
    gruppenauswahlAnlegen(f, nullptr, Knopffolge::HinZurueck, true);
    gruppenknopfTipps();

    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(Beschriftung(f, "lblUebernehmen", QStringLiteral("über  nehmen")), 0, Qt::AlignHCenter);
    mitte->addWidget(cmdGruppenEinzeln);
    mitte->addWidget(cmdGruppenAlle);
    mitte->addSpacing(16);
    mitte->addWidget(cmdGruppenWeg1);
    mitte->addWidget(cmdGruppenAlleWeg);
    mitte->addWidget(Beschriftung(f, "lblZurueck", QStringLiteral("zurück")), 0, Qt::AlignHCenter);
    mitte->addStretch();
    auto* g = new QGridLayout(f);
    g->addWidget(Beschriftung(f, "lblGefunden", QStringLiteral("Gefundene Gruppen:")), 0, 0);
    g->addWidget(Beschriftung(f, "lblAuswahl", QStringLiteral("Neue User in diese Gruppen übernehmen:")), 0, 2);
    g->addWidget(lstGruppen, 1, 0);
    g->addLayout(mitte, 1, 1);
    g->addWidget(lstExportGruppen, 1, 2);
    g->addWidget(cmdAktualisieren, 2, 0);
    g->addWidget(lblAnzahlGruppen, 2, 2);
    resize(680, 500);

    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmImportAssistent04::cmdAktualisieren_Click);
    gruppenknoepfeVerbinden(this);

    // Loading: the domain's groups, then the chosen ones of entry 50 (which
    // stay in the domain's list too).
    domaenenGruppenZeigen(Modul.Domaene, true);
    const QString gewaehlt = Modul.Konfiguration[50];
    // Splitting an empty string in Qt yields one empty name, which would put a blank row into the
    // list.
    if (!gewaehlt.isEmpty())
        for (const QString& name : gewaehlt.split(QLatin1Char(',')))
            SortiertEinfuegen(lstExportGruppen, name, GruppenAlphabetisch);
    GruppenanzahlAnzeigen();
}

// Does not read entry 50 again, so the stored choice is not brought back over changes made since.
void frmImportAssistent04::cmdAktualisieren_Click()
{
    domaenenGruppenZeigen(Modul.Domaene, true);
    GruppenanzahlAnzeigen();
}

void frmImportAssistent04::cmdWeiter_Click()
{
    frmImport& import = Form<frmImport>();
    import.lstExportGruppen->clear();
    const QStringList gruppen = ListenTexte(lstExportGruppen);
    for (const QString& name : gruppen)
        import.lstExportGruppen->addItem(name);
    // The comma has to match the split in the constructor. With no group chosen the entry becomes
    // empty, which loading skips.
    Modul.Konfiguration[50] = gruppen.join(QLatin1Char(','));
    weitergehen();
}
