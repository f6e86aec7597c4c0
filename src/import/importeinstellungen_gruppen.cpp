// The page "Gruppen" of the import settings window: the domain's groups, the
// groups every imported user joins, the four move buttons and the count.
// Both lists stay sorted (German order, case ignored) whoever adds to them:
// the window's own buttons, the window state, a loaded configuration or the
// import wizard. Duplicates are kept, as the lists never check for them.
#include "import/frmImport.h"
#include "import/importgruppen.h"

#include "core/meldung.h"

#include <QApplication>
#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

const QCollator& sortierung()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::German, QLocale::Germany));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

bool vor(const QString& a, const QString& b)
{
    return sortierung().compare(a, b) < 0;
}

// Keeps the list sorted after every insertion. An insertion at the sorted
// place (the window's own) costs one look at its neighbours; anything else
// sorts the texts anew in place, keeping each entry's selection.
void sortiertHalten(QListWidget* liste)
{
    QObject::connect(liste->model(), &QAbstractItemModel::rowsInserted, liste,
                     [liste](const QModelIndex&, int erste, int letzte) {
                         const int von = std::max(0, erste - 1);
                         const int bis = std::min(liste->count() - 1, letzte + 1);
                         bool sortiert = true;
                         for (int i = von; i < bis && sortiert; ++i)
                             sortiert = !vor(liste->item(i + 1)->text(), liste->item(i)->text());
                         if (sortiert)
                             return;
                         struct Eintrag {
                             QString text;
                             bool markiert;
                         };
                         QList<Eintrag> e;
                         e.reserve(liste->count());
                         for (int i = 0; i < liste->count(); ++i)
                             e.append({liste->item(i)->text(), liste->item(i)->isSelected()});
                         std::stable_sort(e.begin(), e.end(),
                                          [](const Eintrag& a, const Eintrag& b) { return vor(a.text, b.text); });
                         for (int i = 0; i < liste->count(); ++i) {
                             liste->item(i)->setText(e.at(i).text);
                             liste->item(i)->setSelected(e.at(i).markiert);
                         }
                     });
}

// Adds the text at its sorted place, after equal entries.
void sortiertEinfuegen(QListWidget* liste, const QString& text)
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

QStringList alleTexte(const QListWidget* liste)
{
    QStringList t;
    t.reserve(liste->count());
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

// Moves the selected entries (or all of them), first to last, then removes
// them from the source, last to first.
void verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    QList<int> zeilen;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected())
            zeilen << i;
    if (alle && nach->count() == 0) {
        // The whole list into an empty one: already in order, one insertion.
        nach->addItems(alleTexte(von));
    } else {
        for (const int i : std::as_const(zeilen))
            sortiertEinfuegen(nach, von->item(i)->text());
    }
    if (alle) {
        von->clear();
        return;
    }
    for (auto i = zeilen.crbegin(); i != zeilen.crend(); ++i)
        delete von->takeItem(*i);
}

} // namespace

void frmImport::gruppenWorkstationsZeitenVerbinden()
{
    cmdGruppenAlle->setToolTip(QStringLiteral("Alle User übernehmen"));
    cmdGruppenEinzeln->setToolTip(QStringLiteral("Ausgewählte User übernehmen"));
    cmdGruppenWeg1->setToolTip(QStringLiteral("Ausgewählte User aus Exportliste streichen"));
    cmdGruppenAlleWeg->setToolTip(QStringLiteral("Alle User aus Exportliste streichen"));
    sortiertHalten(lstGruppen);
    sortiertHalten(lstExportGruppen);
    // The count follows the chosen list, also when a loading or another
    // window fills it.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(lstExportGruppen->model(), signal, this, &frmImport::GruppenAnzahlAnzeigen);
    connect(lstExportGruppen->model(), &QAbstractItemModel::modelReset, this,
            &frmImport::GruppenAnzahlAnzeigen);

    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmImport::cmdAktualisieren_Click);
    connect(cmdGruppenAlle, &QPushButton::clicked, this, &frmImport::cmdGruppenAlle_Click);
    connect(cmdGruppenEinzeln, &QPushButton::clicked, this, &frmImport::cmdGruppenEinzeln_Click);
    connect(cmdGruppenWeg1, &QPushButton::clicked, this, &frmImport::cmdGruppenWeg1_Click);
    connect(cmdGruppenAlleWeg, &QPushButton::clicked, this, &frmImport::cmdGruppenAlleWeg_Click);

    workstationsVerbinden();
}

void frmImport::GruppenAnzahlAnzeigen()
{
    lblAnzahlGruppen->setText(QString::number(lstExportGruppen->count()) +
                              QStringLiteral(" Gruppen in Auswahl"));
}

void frmImport::gruppenAktualisieren()
{
    lstGruppen->clear();
    QStringList namen = DomaenenGruppen(txtRechner->text());
    std::stable_sort(namen.begin(), namen.end(), vor);
    lstGruppen->addItems(namen);
}

void frmImport::cmdAktualisieren_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gruppenAktualisieren();
    QApplication::restoreOverrideCursor();
    GruppenAnzahlAnzeigen();
}

void frmImport::cmdGruppenAlle_Click()
{
    verschieben(lstGruppen, lstExportGruppen, true);
    GruppenAnzahlAnzeigen();
}

void frmImport::cmdGruppenEinzeln_Click()
{
    verschieben(lstGruppen, lstExportGruppen, false);
    GruppenAnzahlAnzeigen();
}

void frmImport::cmdGruppenWeg1_Click()
{
    verschieben(lstExportGruppen, lstGruppen, false);
    GruppenAnzahlAnzeigen();
}

void frmImport::cmdGruppenAlleWeg_Click()
{
    if (Meldung(QStringLiteral("Wollen Sie wirklich alle bereits in die Exportliste übernommenen Gruppen "
                               "wieder entfernen?"),
                MB::YesNo + MB::Critical, QStringLiteral("Gruppen aus Liste entfernen")) == MB::AntwortYes)
        verschieben(lstExportGruppen, lstGruppen, true);
    GruppenAnzahlAnzeigen();
}
