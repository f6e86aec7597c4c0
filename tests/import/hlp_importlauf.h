#pragma once
// What the tests of the user import's run share: the import table put into
// the program's state and the user-import window's grid, and the start with
// the questions before and after the run answered.

#include "app/fenster.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/feldliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>

// The rows in the state and in the user-import window's grid of that many
// columns, each ticked unless haken says otherwise.
inline void ImportZeilenSetzen(const QList<QStringList>& zeilen, int spalten, const QList<bool>& haken = {})
{
    auto& m = Modul;
    frmImportUserText& t = Form<frmImportUserText>();
    t.Grid1->setColumnCount(spalten);
    t.Grid1->setRowCount(int(zeilen.size()) + 1);
    for (int i = 0; i < zeilen.size(); ++i) {
        ImportDatenzeile z;
        z.Felder = zeilen.at(i);
        m.ImportDaten << z;
        auto* h = new QTableWidgetItem;
        h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        h->setCheckState(haken.value(i, true) ? Qt::Checked : Qt::Unchecked);
        t.Grid1->setItem(i + 1, 0, h);
    }
    m.UserAuswahlAnzahl = int(zeilen.size());
}

// The import's fields with the assignment field -> file column, the rows in
// place of earlier ones (see ImportZeilenSetzen), and the import file's name.
inline void ImportTabelleSetzen(const QList<QStringList>& zeilen, const QMap<int, int>& spalten,
                                const QString& importdatei, const QList<bool>& haken = {})
{
    auto& m = Modul;
    BenutzerimportFelderSetzen();
    int letzte = 0;
    for (auto it = spalten.begin(); it != spalten.end(); ++it) {
        m.Feldzuordnungen[std::size_t(it.key())].Spalte = qint16(it.value());
        letzte = qMax(letzte, it.value());
    }
    m.KonfigurationGeladen = true;
    m.ImportDaten.clear();
    Form<frmImportUserText>().Grid1->clear();
    ImportZeilenSetzen(zeilen, letzte + 1, haken);
    m.Importdatei = importdatei;
}

// Field position k reads file column k, for the 49 fields of a full row.
inline QMap<int, int> ImportSpaltenDurchgehend()
{
    QMap<int, int> s;
    for (int k = 1; k <= 49; ++k)
        s.insert(k, k);
    return s;
}

// Starts the run: no summary, start confirmed, then `weitere` answers (error
// questions, totals), and No to the log viewer.
inline void ImportStarten(MeldungsSkript& meldungen, const QList<int>& weitere)
{
    meldungen.antworten = QList<int>{MB::AntwortNo, MB::AntwortYes} + weitere + QList<int>{MB::AntwortNo};
    meldungen.gezeigt.clear();
    Form<frmImportUserText>().cmdStart->click();
}

// The import window set to make accounts only, into `container` with the log
// `logdatei`: no home, profile, quota, password or logon hours, no export
// groups, every workstation.
inline void ImportNurKonten(frmImport& e, const QString& container, const QString& logdatei)
{
    e.txtContainer->setText(container);
    e.txtLogfile->setText(logdatei);
    e.chkCreateHome->setChecked(false);
    e.chkCreateProfile->setChecked(false);
    e.chkGemeinsamesProfil->setChecked(false);
    e.chkDiskquota->setChecked(false);
    e.chkPasswort->setChecked(false);
    e.chkLoginzeiten->setChecked(false);
    e.lstExportGruppen->clear();
    e.chkAlleWorkstations->setChecked(true);
}
