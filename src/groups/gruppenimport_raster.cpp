// The preview grid of the group-import window: filling it, the check marks,
// the assignment row with its choice of the five group fields, header double
// clicks and the field assignment dialog.
#include "groups/frmImportGruppenText.h"

#include "app/rasterlayout.h"

#include "core/state.h"
#include "app/frmAuswahlFeldnamen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>

#include <functional>

// The order is not that of the Gruppenfeld numbers: OU stands third here but is field 4.
// Grid1_ZuweisungBeendet therefore finds the field by its text, and an entry that differs from the
// field's Bezeichnung would assign nothing.
QStringList frmImportGruppenText::Feldauswahl()
{
    return {QStringLiteral("Gruppenname"), QStringLiteral("Gruppentyp"), QStringLiteral("OU"),
            QStringLiteral("verwaltet von"), QStringLiteral("Mitglieder")};
}

// Meant to run once per window, as a second call would connect the lambdas again.
void frmImportGruppenText::rasterEinrichten()
{
    Grid1->setSortingEnabled(false); // rows are tied to ImportDaten by position
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    QHeaderView* kopf = Grid1->horizontalHeader();
    kopf->setSectionsMovable(false);
    kopf->setSectionsClickable(true);
    const QString tipp = QStringLiteral("<b>Feldzuweisung</b><br>Klicken Sie doppelt auf einen Spaltenkopf, um "
                                        "die Felder den AD-Attributen zuzuweisen");
    Grid1->setToolTip(tipp);
    kopf->setToolTip(tipp);
    // The delegate offers the Feldauswahl texts and reports a finished choice through the
    // callback. The column it passes counts from 1 with the check column as 1, so the first field
    // is 2.
    Grid1->setItemDelegate(new ZuordnungszeilenDelegat(
        Grid1, &frmImportGruppenText::Feldauswahl,
        [this](int spalte, const QString& text) { Grid1_ZuweisungBeendet(spalte, text); }));
    connect(Grid1, &QTableWidget::itemChanged, this, &frmImportGruppenText::pruefzelleGeaendert);
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == 0)
            ZeileGestalten(r + 1, Angehakt(r + 1));
    });
    // Qt counts sections from 0, the handlers of this window from 1.
    connect(kopf, &QHeaderView::sectionDoubleClicked, this, [this](int c) { Grid1_KopfDoppelklick(c + 1); });
}

// Rebuilds the grid from one reading: row 0 becomes the assignment row, column 0 the check marks,
// and record i of the list goes to row i + 1. Angehakt and the import run rely on this fixed
// offset.
void frmImportGruppenText::rasterFuellen(const GruppenimportLesung& l, bool kopfzeile)
{
    // Setting items raises itemChanged; the flag keeps pruefzelleGeaendert from restyling rows
    // while they are still being built.
    m_aufbau = true;
    Grid1->setUpdatesEnabled(false);
    Grid1->clear();
    Grid1->setRowCount(0);
    const int felder = int(l.koepfe.size());
    Grid1->setColumnCount(felder + 1);
    Grid1->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("JA")));
    for (int k = 1; k <= felder; ++k)
        Grid1->setHorizontalHeaderItem(
            k, new QTableWidgetItem(kopfzeile ? l.koepfe.at(k - 1) : QStringLiteral("Feld") + QString::number(k)));

    // Row 1: the assignment row, light yellow with red bold text.
    Grid1->setRowCount(1 + int(l.datensaetze.size()));
    QFont fett = Grid1->font();
    fett.setBold(true);
    for (int c = 0; c <= felder; ++c) {
        auto* zelle = new QTableWidgetItem(c == 0 || kopfzeile ? QString() : Platzhalter);
        zelle->setBackground(ZuordnungszeileFarbe);
        zelle->setForeground(ZuordnungszeileText);
        zelle->setFont(fett);
        // The first cell of the assignment row is not checkable, and Angehakt tests that flag, so
        // this row can never count as ticked.
        zelle->setFlags(c == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        Grid1->setItem(0, c, zelle);
    }
    for (int r = 0; r < l.datensaetze.size(); ++r) {
        const QStringList& d = l.datensaetze.at(r);
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        haken->setCheckState(Qt::Checked);
        Grid1->setItem(r + 1, 0, haken);
        // Records may have more or fewer parts than there are headings. Three parts under five
        // headings leave the last two cells without an item; surplus parts are not shown.
        for (int k = 0; k < d.size() && k < felder; ++k) {
            auto* zelle = new QTableWidgetItem(d.at(k));
            zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Grid1->setItem(r + 1, k + 1, zelle);
        }
    }
    Grid1->setUpdatesEnabled(true);
    Grid1->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // Content width plus 12, kept within 90 and 320: a width of 60 gives 90, one of 400 gives 320.
    for (int c = 1; c < Grid1->columnCount(); ++c)
        Grid1->setColumnWidth(c, qBound(90, Grid1->columnWidth(c) + 12, 320));
    Grid1->setColumnWidth(0, 40);
    // Comes after the computed widths, which would otherwise overwrite what the stored layout
    // sets.
    RasterLayoutLaden(Grid1, objectName());
    m_aufbau = false;
}

bool frmImportGruppenText::Angehakt(int zeile) const
{
    // zeile counts from 1, and the cell may be missing, which counts as not ticked.
    const QTableWidgetItem* zelle = Grid1->item(zeile - 1, 0);
    return zelle && (zelle->flags() & Qt::ItemIsUserCheckable) && zelle->checkState() == Qt::Checked;
}

void frmImportGruppenText::ZeileGestalten(int zeile, bool angehakt)
{
    const int r = zeile - 1;
    if (r < 0 || r >= Grid1->rowCount())
        return;
    // Styling changes items and would call pruefzelleGeaendert again. The former value is restored
    // instead of false, so a call during a rebuild does not lift the mute early.
    const bool vorher = m_aufbau;
    m_aufbau = true;
    RasterzeileGestalten(Grid1, r, angehakt, AbgewaehltText);
    m_aufbau = vorher;
}

void frmImportGruppenText::pruefzelleGeaendert(QTableWidgetItem* zelle)
{
    if (m_aufbau || !zelle || zelle->column() != 0 || zelle->row() < 1)
        return;
    ZeileGestalten(zelle->row() + 1, zelle->checkState() == Qt::Checked);
}

void frmImportGruppenText::Grid1_KopfDoppelklick(int spalte)
{
    // Column 1 holds the check marks and cannot be assigned. For the others the editor opens in
    // the assignment row, and its end leads to Grid1_ZuweisungBeendet.
    if (spalte < 2 || spalte > Grid1->columnCount() || Grid1->rowCount() < 1)
        return;
    Grid1->setCurrentCell(0, spalte - 1);
    if (QTableWidgetItem* zelle = Grid1->item(0, spalte - 1))
        Grid1->editItem(zelle);
}

void frmImportGruppenText::Grid1_ZuweisungBeendet(int spalte, const QString& text)
{
    if (spalte < 2 || spalte > Grid1->columnCount())
        return; // only the field columns of the assignment row assign
    TabelleHolen();
    auto& m = Modul;
    // Blank text or text beginning with "[" means no assignment and resets the heading.
    const bool zuweisen = !text.trimmed().isEmpty() && !text.startsWith(QLatin1Char('['));
    if (zuweisen) {
        m_vorschau.KopfSetzen(spalte, text);
        // Grid columns are one ahead of file columns: grid column 3 stores Spalte 2, and 0 stays
        // free for unassigned.
        m_vorschau.HintergrundSetzen(spalte, Spaltenfarbe::Zugewiesen);
        // The later column wins; a field keeps its column when its cell is cleared.
        for (int f = 1; f <= m.ZielfeldAnzahl && f < int(m.Feldzuordnungen.size()); ++f)
            if (m.Feldzuordnungen[std::size_t(f)].Bezeichnung == text)
                m.Feldzuordnungen[std::size_t(f)].Spalte = qint16(spalte - 1);
    } else {
        m_vorschau.KopfSetzen(spalte, QStringLiteral("Feld") + QString::number(spalte - 1));
        m_vorschau.HintergrundSetzen(spalte, Grid1->palette().color(QPalette::Base));
        // The assignment row gets its own colour back after the column's background was reset.
        if (QTableWidgetItem* zeile1 = Grid1->item(0, spalte - 1))
            zeile1->setBackground(ZuordnungszeileFarbe);
    }
    if (QTableWidgetItem* kopf = Grid1->horizontalHeaderItem(spalte - 1)) {
        QFont schrift = kopf->font();
        schrift.setBold(zuweisen);
        kopf->setFont(schrift);
        // Measured after the font change, since bold text needs more room; the column is only
        // widened, never narrowed.
        const int breite = Grid1->horizontalHeader()->sectionSizeHint(spalte - 1);
        if (Grid1->columnWidth(spalte - 1) < breite)
            Grid1->setColumnWidth(spalte - 1, breite);
    }
    // Looks at the stored assignment and not at this edit, so finishing any field column ticks the
    // member box again while a member column is assigned.
    if (m.Feldzuordnungen[Gruppenfeld::Mitglieder].Spalte != 0)
        MitgliederUebernehmen();
}

// Repaints the stored assignments, for instance after loading a configuration; Spalte 2 is drawn
// in grid column 3.
void frmImportGruppenText::spaltenMarkieren()
{
    auto& m = Modul;
    for (int f = 1; f <= m.ZielfeldAnzahl && f < int(m.Feldzuordnungen.size()); ++f) {
        const Feldzuordnung& z = m.Feldzuordnungen[std::size_t(f)];
        if (z.Spalte != 0)
            SpalteZugewiesenGestalten(m_vorschau, z.Spalte + 1, z.Bezeichnung);
    }
}

// The import run adds members only with this box fully checked and a member column assigned.
void frmImportGruppenText::MitgliederUebernehmen()
{
    frmMitglieder->setEnabled(true);
    chkMitglieder->setCheckState(Qt::Checked);
}

// The preview belongs to the window; callers must neither delete the pointer nor keep it longer
// than the window lives.
Vorschauraster* frmImportGruppenText::Vorschau()
{
    return &m_vorschau;
}

// Also called by cmdStart_Click when a mandatory field has no column; that start then ends, and
// the operator has to start again.
void frmImportGruppenText::cmdZuweisen_Click()
{
    TabelleHolen();
    Form<frmAuswahlFeldnamen>().Oeffnen(this);
}
