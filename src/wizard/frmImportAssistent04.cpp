#include "wizard/frmImportAssistent04.h"

#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "import/importgruppen.h"
#include "wizard/uebertragung.h"

#include <QApplication>
#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Alphabetical as the import settings' group lists: German order, case ignored.
bool vor(const QString& a, const QString& b)
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::German, QLocale::Germany));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c.compare(a, b) < 0;
}

// Adds the text at its alphabetical place, after equal entries.
void einfuegen(QListWidget* liste, const QString& text)
{
    int unten = 0, oben = liste->count();
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        if (vor(text, liste->item(mitte)->text()))
            oben = mitte;
        else
            unten = mitte + 1;
    }
    liste->insertItem(unten, text);
}

// Adds the selected items (or all) to the other list, first to last, then
// removes them from their list, last to first. Names already there are added again.
void verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    QList<int> zeilen;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected())
            zeilen << i;
    for (const int i : std::as_const(zeilen))
        einfuegen(nach, von->item(i)->text());
    for (auto i = zeilen.crbegin(); i != zeilen.crend(); ++i)
        delete von->takeItem(*i);
}

QListWidget* gruppenliste(QWidget* eltern, const char* name)
{
    auto* l = Benannt(new QListWidget(eltern), name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    k->setToolTip(tipp);
    return k;
}

} // namespace

frmImportAssistent04::frmImportAssistent04()
    : Assistentenschritt(4, QStringLiteral("Mitgliedschaft in Gruppen festlegen"),
                         QStringLiteral("Die neu zu importierenden User können gleich in beliebig viele Gruppen "
                                        "aufgenommen werden."))
{
    QWidget* f = inhalt();
    lstGruppen = gruppenliste(f, "lstGruppen");
    lstExportGruppen = gruppenliste(f, "lstExportGruppen");
    lblAnzahlGruppen = Beschriftung(f, "lblAnzahlGruppen", QStringLiteral("0 Gruppen in Auswahl"));
    cmdGruppenEinzeln = knopf(f, "cmdGruppenEinzeln", QStringLiteral(">"), QStringLiteral("Ausgewählte User übernehmen"));
    cmdGruppenAlle = knopf(f, "cmdGruppenAlle", QStringLiteral(">>"), QStringLiteral("Alle User übernehmen"));
    cmdGruppenWeg1 = knopf(f, "cmdGruppenWeg1", QStringLiteral("<"),
                           QStringLiteral("Ausgewählte User aus Exportliste streichen"));
    cmdGruppenAlleWeg =
        knopf(f, "cmdGruppenAlleWeg", QStringLiteral("<<"), QStringLiteral("Alle User aus Exportliste streichen"));
    cmdAktualisieren = knopf(f, "cmdAktualisieren", QStringLiteral("Verfügbare Gruppen aktualisieren"), QString());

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
    connect(cmdGruppenEinzeln, &QPushButton::clicked, this, &frmImportAssistent04::cmdGruppenEinzeln_Click);
    connect(cmdGruppenAlle, &QPushButton::clicked, this, &frmImportAssistent04::cmdGruppenAlle_Click);
    connect(cmdGruppenWeg1, &QPushButton::clicked, this, &frmImportAssistent04::cmdGruppenWeg1_Click);
    connect(cmdGruppenAlleWeg, &QPushButton::clicked, this, &frmImportAssistent04::cmdGruppenAlleWeg_Click);

    // Loading: the domain's groups, then the chosen ones of entry 50 (which
    // stay in the domain's list too).
    gruppenLesen();
    const QString gewaehlt = Modul.Konfiguration[50];
    if (!gewaehlt.isEmpty())
        for (const QString& name : gewaehlt.split(QLatin1Char(',')))
            einfuegen(lstExportGruppen, name);
    anzahlAnzeigen();
}

void frmImportAssistent04::gruppenLesen()
{
    lstGruppen->clear();
    lstExportGruppen->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList namen = DomaenenGruppen(Modul.Domaene);
    QApplication::restoreOverrideCursor();
    std::stable_sort(namen.begin(), namen.end(), vor);
    lstGruppen->addItems(namen);
}

void frmImportAssistent04::anzahlAnzeigen()
{
    lblAnzahlGruppen->setText(QString::number(lstExportGruppen->count()) + QStringLiteral(" Gruppen in Auswahl"));
}

void frmImportAssistent04::cmdAktualisieren_Click()
{
    gruppenLesen();
    anzahlAnzeigen();
}

void frmImportAssistent04::cmdGruppenEinzeln_Click()
{
    verschieben(lstGruppen, lstExportGruppen, false);
    anzahlAnzeigen();
}

void frmImportAssistent04::cmdGruppenAlle_Click()
{
    verschieben(lstGruppen, lstExportGruppen, true);
    anzahlAnzeigen();
}

void frmImportAssistent04::cmdGruppenWeg1_Click()
{
    verschieben(lstExportGruppen, lstGruppen, false);
    anzahlAnzeigen();
}

void frmImportAssistent04::cmdGruppenAlleWeg_Click()
{
    if (Meldung(QStringLiteral("Wollen Sie wirklich alle bereits in die Exportliste übernommenen Gruppen wieder "
                               "entfernen?"),
                MB::YesNo + MB::Critical, QStringLiteral("Gruppen aus Liste entfernen")) == MB::AntwortYes)
        verschieben(lstExportGruppen, lstGruppen, true);
    anzahlAnzeigen();
}

void frmImportAssistent04::cmdWeiter_Click()
{
    frmImport& import = Form<frmImport>();
    import.lstExportGruppen->clear();
    const QStringList gruppen = ListenTexte(lstExportGruppen);
    for (const QString& name : gruppen)
        import.lstExportGruppen->addItem(name);
    Modul.Konfiguration[50] = gruppen.join(QLatin1Char(','));
    weitergehen();
}
