#pragma once
// What the tests of the field assignment share: a delimited file read into an
// import window's preview grid, and a stand-in for the group import window.

#include "app/fenster.h"
#include "core/ansi.h"
#include "core/state.h"
#include "app/vorschauraster.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

// Reads a delimited file with a header line into Feldnamen, Feldanzahl and the
// grid: column 1 shows no file column, row 1 is the assignment row.
inline void vorschauEinlesen(QTableWidget* grid, const QString& pfad)
{
    bool ok = false;
    const QStringList zeilen = AnsiDateiLesen(pfad, &ok);
    QVERIFY(ok && !zeilen.isEmpty());
    const QStringList namen = zeilen.first().split(QLatin1Char(';'));
    auto& m = Modul;
    m.Feldanzahl = qint16(namen.size());
    for (int n = 1; n <= namen.size(); ++n)
        m.Feldnamen[std::size_t(n)] = namen.at(n - 1);
    grid->clear();
    grid->setColumnCount(namen.size() + 1);
    grid->setRowCount(int(zeilen.size()));
    grid->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    TabellenVorschauraster raster(grid);
    for (int c = 2; c <= namen.size() + 1; ++c)
        SpalteFreiGestalten(raster, c);
    for (int r = 1; r < zeilen.size(); ++r) {
        const QStringList werte = zeilen.at(r).split(QLatin1Char(';'));
        for (int n = 0; n < werte.size(); ++n)
            if (QTableWidgetItem* zelle = grid->item(r, n + 1))
                zelle->setText(werte.at(n));
    }
}

// The group import window as the dialog sees it: grid, members frame and box.
class frmImportGruppenText : public Fenster, public Feldzuordnungsoeffner {
public:
    frmImportGruppenText()
    {
        setObjectName(QStringLiteral("frmImportGruppenText"));
        Grid1 = new QTableWidget(this);
        frmMitglieder = new QGroupBox(
            QStringLiteral("Einstellungen wenn Gruppenmitglieder mit importiert werden sollen"), this);
        chkMitglieder = new QCheckBox(QStringLiteral(" Mitglieder automatisch in die importierten Gruppen aufnehmen"),
                                      frmMitglieder);
        frmMitglieder->setEnabled(false);
        auto* l = new QVBoxLayout(this);
        l->addWidget(Grid1);
        l->addWidget(frmMitglieder);
        (new QVBoxLayout(frmMitglieder))->addWidget(chkMitglieder);
        m_raster.TabelleSetzen(Grid1);
    }
    Vorschauraster* Vorschau() override { return &m_raster; }
    void MitgliederUebernehmen() override
    {
        frmMitglieder->setEnabled(true);
        chkMitglieder->setChecked(true);
    }
    QTableWidget* Grid1;
    QGroupBox* frmMitglieder;
    QCheckBox* chkMitglieder;

private:
    TabellenVorschauraster m_raster;
};

inline void gruppenfelderSetzen()
{
    const char* const felder[][2] = {{"cn", "Gruppenname"},
                                     {"groupType", "Gruppentyp"},
                                     {"managedBy", "verwaltet von"},
                                     {"OU", "OU"},
                                     {"Members", "Mitglieder"}};
    for (int i = 1; i <= 5; ++i) {
        Feldzuordnung& f = Modul.Feldzuordnungen[std::size_t(i)];
        f.Attribut = QString::fromLatin1(felder[i - 1][0]);
        f.Bezeichnung = QString::fromLatin1(felder[i - 1][1]);
        f.Spalte = 0;
        f.Pflichtfeld = i <= 2 ? qint16(-1) : qint16(0);
    }
    Modul.ZielfeldAnzahl = 5;
}

