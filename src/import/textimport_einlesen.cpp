// Reading the import file into Modul.ImportDaten and the preview grid.
#include "import/frmImportUserText.h"

#include "app/rasterlayout.h"
#include "app/steuerelemente.h"
#include "core/importtextdatei.h"

#include "core/fortschritt.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace {

// Marks the window busy for the length of a reading, also on early returns.
struct Sperre {
    bool& flag;
    explicit Sperre(bool& f) : flag(f) { flag = true; }
    ~Sperre() { flag = false; }
};

} // namespace

void frmImportUserText::cmdEinlesen_Click()
{
    if (m_liest)
        return; // one reading at a time
    m_abbrechen = false;
    einlesen();
}

void frmImportUserText::rasterNeuAufbauen(const QStringList& koepfe, bool mitPlatzhalter)
{
    m_aufbau = true;
    Grid1->setUpdatesEnabled(false);
    Grid1->clear();
    Grid1->setRowCount(0);
    Grid1->setColumnCount(int(koepfe.size()) + 1);
    Grid1->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("JA")));
    for (int k = 1; k <= koepfe.size(); ++k)
        Grid1->setHorizontalHeaderItem(k, new QTableWidgetItem(koepfe.at(k - 1)));

    // Row 1: the assignment row, light yellow with red bold text.
    Grid1->setRowCount(1);
    QFont fett = Grid1->font();
    fett.setBold(true);
    for (int c = 0; c <= koepfe.size(); ++c) {
        QString text;
        if (mitPlatzhalter)
            text = c == 0 ? QStringLiteral("Falsch") + Platzhalter : Platzhalter;
        auto* zelle = new QTableWidgetItem(text);
        zelle->setBackground(ZuordnungszeileFarbe);
        zelle->setForeground(ZuordnungszeileText);
        zelle->setFont(fett);
        zelle->setFlags(c == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        Grid1->setItem(0, c, zelle);
    }
    m_aufbau = false;
}

void frmImportUserText::datenzeileAnhaengen(const QStringList& felder)
{
    m_aufbau = true;
    const int r = Grid1->rowCount();
    Grid1->insertRow(r);
    auto* haken = new QTableWidgetItem;
    haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    haken->setCheckState(Qt::Checked);
    Grid1->setItem(r, 0, haken);
    const int spalten = Grid1->columnCount();
    for (int k = 0; k < felder.size() && k + 1 < spalten; ++k) {
        auto* zelle = new QTableWidgetItem(felder.at(k));
        zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid1->setItem(r, k + 1, zelle);
    }
    m_aufbau = false;
}

void frmImportUserText::einlesen()
{
    Sperre sperre(m_liest);
    QPointer<frmImportUserText> selbst(this);
    TabelleHolen();
    auto& m = Modul;
    m_datei = m.Importdatei;
    // The window names the file it shows.
    setWindowTitle(QStringLiteral("Import aus Textdatei - ") + QDir::toNativeSeparators(m_datei));

    // Delimiter from the options.
    if (optTab->isChecked())
        Trennzeichen = QStringLiteral("\t");
    else if (optKomma->isChecked())
        Trennzeichen = QStringLiteral(",");
    else if (optStrichpunkt->isChecked())
        Trennzeichen = QStringLiteral(";");
    else if (optAnderes->isChecked())
        Trennzeichen = txtTrennzeichen->text().trimmed();
    if (Trennzeichen.isEmpty()) {
        Meldung(QStringLiteral("Bitte Trennzeichen erfassen!"), MB::Information);
        txtTrennzeichen->setFocus();
    }

    ImporttextLeser leser(m.Importdatei);
    QByteArray roh;
    if (!leser.offen() || !leser.naechste(roh)) {
        // Gone or unreadable since the window opened: say so and keep the grid.
        if (!leser.offen())
            Meldung(QStringLiteral("Die Importdatei kann nicht gelesen werden:\n") + m.Importdatei,
                    MB::Critical, QStringLiteral("Fehler in Importdatei"));
        else {
            m.Feldanzahl = 0;
            lblFelder->setText(QStringLiteral("0 Felder(n)"));
            Meldung(QStringLiteral("Die Importdatei ist leer:\n") + m.Importdatei, MB::Critical,
                    QStringLiteral("Fehler in Importdatei"));
        }
        lblInfo->setText(QStringLiteral("0 Datensätze mit jeweils "));
        return;
    }

    // The encoding is settled first, so the header line is decoded like the data.
    if (IstUTF8Datei(m.Importdatei))
        chkUTF8->setChecked(true);
    m.Konfiguration[10] = HakenText(chkUTF8);
    ImportLeseoptionen optionen;
    optionen.trennzeichen = Trennzeichen;
    optionen.utf8 = chkUTF8->isChecked();
    optionen.umlaute = chkUmlaute->isChecked();

    const QString ersteZeile = ImportzeileDekodieren(roh, optionen.utf8);
    const QStringList teile = ImportzeileAufteilen(ersteZeile, Trennzeichen);
    m.Feldanzahl = qint16(qMin<qsizetype>(teile.size(), 32767));
    if (ersteZeile.contains(QLatin1Char('"')) || ersteZeile.contains(QLatin1Char('\'')))
        optTextbegJA->setChecked(true);
    lblFelder->setText(QString::number(m.Feldanzahl) + QStringLiteral(" Felder(n)"));

    if (!ersteZeile.contains(Trennzeichen)) {
        const int antwort = Meldung(QStringLiteral("Trennzeichen nicht in Datei gefunden!\n"
                                                   "Soll ich trotzdem die Datei einlesen?"),
                                    MB::YesNo + MB::Question, QStringLiteral("Nur ein Feld pro Datensatz?"));
        if (antwort != MB::AntwortYes) {
            lblInfo->setText(QStringLiteral("0 Datensätze mit jeweils "));
            if (antwort == MB::AntwortCancel)
                FensterRegister::entladen(this);
            return;
        }
    }

    FortschrittBereich(Wartefenster::Geduld, 0, m.UserAuswahlAnzahl != 0 ? m.UserAuswahlAnzahl : 300);

    // Columns: the header's names, or "Feld" and the number.
    const bool kopfzeile = chkFeldnamen->isChecked();
    QStringList koepfe;
    for (int k = 1; k <= teile.size(); ++k)
        koepfe << (kopfzeile ? teile.at(k - 1) : QStringLiteral("Feld") + QString::number(k));
    for (int k = 1; k <= qMin<qsizetype>(koepfe.size(), ImportMaxFeldnamen); ++k)
        m.Feldnamen[std::size_t(k)] = koepfe.at(k - 1);
    rasterNeuAufbauen(koepfe, !kopfzeile);

    // A reading holds the current file's rows only.
    m.ImportDaten.clear();
    QStringList fehler;
    int n = 0;
    // Rows by all their fields: a row repeated exactly is one pupil listed
    // twice (twins differ at least in a field) and stays unticked.
    QHash<QStringList, int> gelesen;
    auto datenzeile = [&](const QByteArray& zeile, int nummer) {
        ImportzeilePruefung p = ImportzeilePruefen(zeile, nummer, m.Feldanzahl, optionen);
        fehler << p.fehler;
        if (!p.angenommen)
            return;
        ++n;
        datenzeileAnhaengen(p.felder);
        const auto erste = gelesen.constFind(p.felder);
        if (erste == gelesen.cend()) {
            gelesen.insert(p.felder, nummer);
        } else {
            const QString hinweis = QStringLiteral("Zeile %1 ist gleich Zeile %2 (%3) und bleibt abgewählt")
                                        .arg(nummer)
                                        .arg(*erste)
                                        .arg(p.felder.mid(0, 3).join(QLatin1Char(' ')).trimmed());
            const int r = Grid1->rowCount() - 1;
            m_aufbau = true;
            Grid1->item(r, 0)->setCheckState(Qt::Unchecked);
            Grid1->item(r, 0)->setToolTip(hinweis);
            m_aufbau = false;
            ZeileGestalten(r + 1, false);
            fehler << hinweis;
        }
        if (m.ImportDaten.size() < ImportMaxZeilen) {
            ImportDatenzeile z;
            if (p.felder.size() > ImportMaxFelder)
                p.felder.resize(ImportMaxFelder);
            z.Felder = std::move(p.felder);
            m.ImportDaten.append(std::move(z));
        } else {
            fehler << ZeileZuVielFehler(nummer);
        }
    };

    if (!kopfzeile)
        datenzeile(roh, leser.nummer());
    while (!m_abbrechen && leser.naechste(roh)) {
        datenzeile(roh, leser.nummer());
        FortschrittText(Wartefenster::Geduld, QStringLiteral("Bitte Geduld überprüfe - User ") + QString::number(n));
        if (n < 1000)
            FortschrittWert(Wartefenster::Geduld, n);
        QCoreApplication::processEvents();
        if (!selbst)
            return;
    }
    if (m_abbrechen) {
        FortschrittVerbergen(Wartefenster::Geduld);
        return; // the window was closed during the reading
    }

    m.UserAuswahlAnzahl = n;
    Grid1->setUpdatesEnabled(true);
    Grid1->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    for (int c = 1; c < Grid1->columnCount(); ++c)
        Grid1->setColumnWidth(c, qBound(60, Grid1->columnWidth(c) + 12, 260));
    Grid1->setColumnWidth(0, 40);
    QList<int> inhalt;
    for (int c = 0; c < Grid1->columnCount(); ++c)
        inhalt << Grid1->columnWidth(c);
    RasterLayoutLaden(Grid1, objectName());
    // Every column is wide enough for its contents (up to the bound above),
    // its header and its cell of the assignment row ("Falsch[hier
    // Doppelklick]", "[hier Doppelklick]"), also against a narrower width
    // stored for another file.
    for (int c = 0; c < Grid1->columnCount(); ++c) {
        int breite =
            std::max({Grid1->columnWidth(c), inhalt.at(c), Grid1->horizontalHeader()->sectionSizeHint(c)});
        // The cell's hint leaves out the grid line and rounds the text's
        // width down; a text a fraction too wide would wrap and lose its end.
        if (Grid1->rowCount() > 0)
            breite = qMax(breite, Grid1->sizeHintForIndex(Grid1->model()->index(0, c)).width() + 2);
        Grid1->setColumnWidth(c, breite);
    }
    Grid1->viewport()->update();

    FortschrittVerbergen(Wartefenster::Geduld);
    lblInfo->setText(QString::number(n) + QStringLiteral(" Datensätze mit jeweils "));
    if (!fehler.isEmpty())
        Meldung(fehler.join(QLatin1Char('\n')), MB::Critical,
                QString::number(fehler.size()) + QStringLiteral(" Fehler in Importdatei!"));
}
