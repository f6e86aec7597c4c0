// The preview grid of the user-import window: check marks, the assignment row
// with its drop-down of target fields, header clicks, inversion, the delimiter
// options, the file-open dialog and the unload.
#include "import/frmImportUserText.h"

#include "app/rasterlayout.h"

#include "core/importtabelle.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <functional>

void frmImportUserText::rasterEinrichten()
{
    Grid1->setSortingEnabled(false); // rows are tied to ImportDaten by position
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked);
    Grid1->setShowGrid(true);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    QHeaderView* kopf = Grid1->horizontalHeader();
    kopf->setSectionsMovable(false);
    kopf->setSectionsClickable(true);
    kopf->setHighlightSections(true);
    QPalette p = kopf->palette();
    p.setColor(QPalette::Button, KopfFarbe);
    p.setColor(QPalette::ButtonText, Qt::white);
    kopf->setPalette(p);
    const QString tipp = QStringLiteral("<b>Feldzuweisung</b><br>Klicken Sie doppelt auf einen Spaltenkopf, um die "
                                        "Felder den AD-Attributen zuzuweisen");
    Grid1->setToolTip(tipp);
    kopf->setToolTip(tipp);
    Grid1->setItemDelegate(new ZuordnungszeilenDelegat(
        Grid1,
        [] {
            QStringList t;
            for (int f = 1; f <= 49; ++f)
                t << Modul.Feldzuordnungen[std::size_t(f)].Bezeichnung;
            return t;
        },
        [this](int spalte, const QString& text) { Grid1_ZuweisungBeendet(spalte, text); }));

    connect(Grid1, &QTableWidget::itemChanged, this, &frmImportUserText::pruefzelleGeaendert);
    connect(kopf, &QHeaderView::sectionClicked, this, [this](int c) { Grid1_KopfGeklickt(c + 1); });
    // A double click on a field column's header opens its assignment cell.
    connect(kopf, &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (c >= 1 && Grid1->rowCount() > 0)
            if (QTableWidgetItem* zelle = Grid1->item(0, c))
                Grid1->editItem(zelle);
    });
}

bool frmImportUserText::Angehakt(int zeile) const
{
    const QTableWidgetItem* zelle = Grid1->item(zeile - 1, 0);
    return zelle && zelle->checkState() == Qt::Checked;
}

void frmImportUserText::ZeileGestalten(int zeile, bool angehakt)
{
    const int r = zeile - 1;
    if (r < 1 || r >= Grid1->rowCount())
        return;
    const bool vorher = m_aufbau;
    m_aufbau = true;
    RasterzeileGestalten(Grid1, r, angehakt, AbgewaehltText);
    m_aufbau = vorher;
}

void frmImportUserText::pruefzelleGeaendert(QTableWidgetItem* zelle)
{
    if (m_aufbau || !zelle || zelle->column() != 0 || zelle->row() < 1)
        return;
    ZeileGestalten(zelle->row() + 1, zelle->checkState() == Qt::Checked);
}

void frmImportUserText::Grid1_KopfGeklickt(int spalte)
{
    if (spalte >= 1 && spalte <= Grid1->columnCount())
        Grid1->setCurrentCell(Grid1->currentRow() < 0 ? 0 : Grid1->currentRow(), spalte - 1);
    if (spalte != 1)
        return;
    if (Meldung(QStringLiteral(" Sollen alle Datensätze an-  bzw. abgewählt werden?"), MB::YesNo + MB::Question) !=
        MB::AntwortYes)
        return;
    TabelleHolen();
    auto& daten = Modul.ImportDaten;
    int anzahl = 0;
    const bool vorher = m_aufbau;
    m_aufbau = true;
    for (int zeile = 2; zeile <= Grid1->rowCount(); ++zeile) {
        QTableWidgetItem* haken = Grid1->item(zeile - 1, 0);
        if (!haken)
            continue;
        const bool an = haken->checkState() != Qt::Checked;
        haken->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        ZeileGestalten(zeile, an);
        // Rows beyond the table's capacity have no row there.
        if (zeile - 2 < daten.size())
            daten[zeile - 2].Importieren = an;
        if (an)
            ++anzahl;
    }
    m_aufbau = vorher;
    Grid1->viewport()->update();
    lblInfo->setText(QString::number(anzahl) + QStringLiteral(" User in Auswahl "));
}

void frmImportUserText::cmdAuswahl_umkehren_Click()
{
    Grid1_KopfGeklickt(1);
}

void frmImportUserText::Grid1_ZuweisungBeendet(int spalte, const QString& text)
{
    if (spalte < 2 || spalte > Grid1->columnCount())
        return; // only the field columns of the assignment row assign
    TabelleHolen();
    auto& m = Modul;
    const qint16 feld = qint16(spalte - 1);
    const bool zuweisen = !text.startsWith(QLatin1Char('[')) && !text.trimmed().isEmpty();
    QTableWidgetItem* kopf = Grid1->horizontalHeaderItem(spalte - 1);
    if (zuweisen) {
        m_vorschau.KopfSetzen(spalte, text);
        m_vorschau.HintergrundSetzen(spalte, Spaltenfarbe::Zugewiesen);
    } else {
        m_vorschau.KopfSetzen(spalte, QStringLiteral("Feld") + QString::number(feld));
        m_vorschau.HintergrundSetzen(spalte, Grid1->palette().color(QPalette::Base));
        if (QTableWidgetItem* zeile1 = Grid1->item(0, spalte - 1))
            zeile1->setBackground(ZuordnungszeileFarbe);
    }
    if ((kopf = Grid1->horizontalHeaderItem(spalte - 1))) {
        QFont schrift = kopf->font();
        schrift.setBold(zuweisen);
        kopf->setFont(schrift);
        // Wide enough for the field's label.
        const int breite = Grid1->horizontalHeader()->sectionSizeHint(spalte - 1);
        if (Grid1->columnWidth(spalte - 1) < breite)
            Grid1->setColumnWidth(spalte - 1, breite);
    }
    // Every field of that label takes the column; a field that pointed at the
    // column under another label, or at a column now unassigned, lets go of
    // it, so the run imports only what the grid shows as assigned.
    for (int f = 1; f <= m.ZielfeldAnzahl && f <= 50; ++f) {
        Feldzuordnung& z = m.Feldzuordnungen[std::size_t(f)];
        if (zuweisen && z.Bezeichnung == text)
            z.Spalte = feld;
        else if (z.Spalte == feld)
            z.Spalte = 0;
    }
}

void frmImportUserText::optTab_Click()
{
    txtTrennzeichen->setText(QStringLiteral("\t"));
}

void frmImportUserText::optKomma_Click()
{
    txtTrennzeichen->setText(QStringLiteral(","));
}

void frmImportUserText::optStrichpunkt_Click()
{
    txtTrennzeichen->setText(QStringLiteral(";"));
}

void frmImportUserText::optAnderes_Click()
{
    txtTrennzeichen->setEnabled(true);
    lblStatus->setText(QStringLiteral("Bitte Trennzeichen erfassen!"));
    QPalette p = txtTrennzeichen->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    txtTrennzeichen->setPalette(p);
    txtTrennzeichen->setFocus();
}

QString frmImportUserText::FileOpen(const QString& titel, const QString& filter, const QString& ordner,
                                    QString& endung)
{
    if (endung.isEmpty())
        endung = QStringLiteral("cfg");
    QString datei = DateiOeffnenDialog(titel, ordner, filter);
    // A name typed without extension gets the default one.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty() && !QFileInfo::exists(datei))
        datei += QLatin1Char('.') + endung;
    return datei;
}

void frmImportUserText::beimEntladen()
{
    m_abbrechen = true;
    // The import file is cleared only when the table is this window's: the
    // group import may hold its own file there now.
    const bool eigene = ImportTabelleBesitzer().isEmpty() || ImportTabelleBesitzer() == objectName();
    ImportTabelleLoslassen(objectName());
    if (m_geladen) {
        RasterLayoutSpeichern(Grid1, objectName());
        if (eigene)
            Modul.Importdatei.clear();
    }
}
