// The page "Gruppen" of the import settings window: the domain's groups, the
// groups every imported user joins, the four move buttons and the count.
// Both lists stay sorted (German order, case ignored) whoever adds to them:
// the window's own buttons, the window state, a loaded configuration or the
// import wizard. Duplicates are kept, as the lists never check for them.
#include "import/frmImport.h"
#include "import/importgruppen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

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
                             sortiert =
                                 !GruppenAlphabetisch(liste->item(i + 1)->text(), liste->item(i)->text());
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
                         std::stable_sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) {
                             return GruppenAlphabetisch(a.text, b.text);
                         });
                         for (int i = 0; i < liste->count(); ++i) {
                             liste->item(i)->setText(e.at(i).text);
                             liste->item(i)->setSelected(e.at(i).markiert);
                         }
                     });
}

} // namespace

void frmImport::gruppenWorkstationsZeitenVerbinden()
{
    gruppenknopfTipps();
    sortiertHalten(lstGruppen);
    sortiertHalten(lstExportGruppen);
    // The count follows the chosen list, also when a loading or another
    // window fills it.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(lstExportGruppen->model(), signal, this, [this] { GruppenanzahlAnzeigen(); });
    connect(lstExportGruppen->model(), &QAbstractItemModel::modelReset, this,
            [this] { GruppenanzahlAnzeigen(); });

    connect(cmdAktualisieren, &QPushButton::clicked, this, &frmImport::cmdAktualisieren_Click);
    gruppenknoepfeVerbinden(this);

    workstationsVerbinden();
}

void frmImport::cmdAktualisieren_Click()
{
    domaenenGruppenZeigen(txtRechner->text(), false);
    GruppenanzahlAnzeigen();
}
