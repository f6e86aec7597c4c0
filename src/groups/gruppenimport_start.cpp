// The run of the group-import window: one group per ticked data row, with its
// members when asked, each reported in the result window.
#include "groups/frmImportGruppenText.h"

#include "app/frmProtokoll.h"
#include "app/protokollbilder.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

void frmImportGruppenText::cmdStart_Click()
{
    TabelleHolen();
    auto& m = Modul;
    // 1. Ticked rows: the data rows only, the assignment row never counts.
    int angehakt = 0;
    for (int zeile = 2; zeile <= Grid1->rowCount(); ++zeile)
        if (Angehakt(zeile))
            ++angehakt;

    // 2. Mandatory fields.
    for (int f = 1; f <= m.ZielfeldAnzahl && f < int(m.Feldzuordnungen.size()); ++f) {
        const Feldzuordnung& z = m.Feldzuordnungen[std::size_t(f)];
        if (z.Pflichtfeld == -1 && z.Spalte == 0) {
            Meldung(QStringLiteral("Bitte erst die Spalten der Importdatei zuordnen!"), MB::Information,
                    QStringLiteral("Zuweisung fehlt"));
            cmdZuweisen_Click();
            return;
        }
    }

    // 3. The question.
    if (Meldung(QString::number(angehakt) + QStringLiteral(" Datensätze in Auswahl\r\nImport starten?"),
                MB::YesNo + MB::Question, QStringLiteral("Bereit zum Import")) != MB::AntwortYes)
        return;

    // 4. The result window.
    frmProtokoll& p = Form<frmProtokoll>();
    p.zeigen();
    p.listeVorbereiten(QStringList{QStringLiteral("Gruppe"), QStringLiteral("Gruppentyp"),
                                   QStringLiteral("Angelegt"), QStringLiteral("Meldung")});

    // 5. The container.
    const QString containerText = txtContainer->text();
    AdsObjekt container = AdsBinden(containerText);
    if (!container.gueltig()) {
        Meldung(QStringLiteral("Fehler bei Verbindung mit ") + containerText, MB::Critical, container.Fehlertext());
        return;
    }

    // The window's two pictures in the result list: a group for a record
    // created, the error sign for a failed one.
    const int bildAngelegt = p.ImageList1->index(QStringLiteral("Group"));
    const int bildFehler = p.ImageList1->index(QStringLiteral("user-error"));

    // 6. The records: record r is shown in grid row r + 1.
    const int spalteName = m.Feldzuordnungen[Gruppenfeld::Name].Spalte;
    const int spalteTyp = m.Feldzuordnungen[Gruppenfeld::Typ].Spalte;
    const int spalteMitglieder = m.Feldzuordnungen[Gruppenfeld::Mitglieder].Spalte;
    const bool mitglieder = chkMitglieder->checkState() == Qt::Checked && spalteMitglieder != 0;
    int angelegt = 0;
    int fehler = 0;
    QString fehlertext;
    for (int r = 1; r <= m.ImportDaten.size(); ++r) {
        if (!Angehakt(r + 1))
            continue;
        const ImportDatenzeile& d = m.ImportDaten.at(r - 1);
        const QString name = d.Feld(spalteName);
        const QString liste = d.Feld(spalteMitglieder);
        const GruppenimportErgebnis e =
            GruppeImportieren(container, name, d.Feld(spalteTyp), mitglieder ? &liste : nullptr);
        if (e.ok) {
            ++angelegt;
            p.zeileHinzufuegen(name, bildAngelegt, {e.typName, QStringLiteral("erfolgreich angelegt"), e.meldung});
        } else {
            ++fehler;
            fehlertext += e.meldung + QStringLiteral("\r\n");
            p.zeileHinzufuegen(name, bildFehler, {e.typName, QStringLiteral("nicht angelegt!"), e.meldung});
        }
        p.neuZeichnen();
    }

    // 7. and 8. The summary and the closing message.
    p.fehlerSetzen(fehler);
    p.infoSetzen(QString::number(angelegt) + QStringLiteral(" von ") + QString::number(angehakt) +
                 QStringLiteral(" Datensätzen importiert"));
    if (fehler > 0)
        Meldung(QString::number(fehler) + QStringLiteral(" Fehler aufgetreten!\r\n") + fehlertext, MB::Critical,
                QStringLiteral("Probleme beim Import der Gruppen"));
    else
        Meldung(QStringLiteral("Fertig!\r\n") + QString::number(angehakt) + QStringLiteral(" Gruppen erfolgreich angelegt"),
                MB::OK);
}
