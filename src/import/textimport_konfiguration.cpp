// The load button of the user-import window: a saved import configuration
// (or, for the generated login list of today, Config/Autogeneriert.cfg) into
// the configuration array, the reading options, the field assignment and, on
// request, the controls of the import settings window; then the file is read
// again and the assigned columns are marked in the grid.
#include "import/autogenerierungsliste.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importdatensatz.h"
#include "import/importkonfiguration.h"

#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Numeric value of a text's leading number as a 16-bit integer; empty when
// the text does not start with one.
std::optional<qint16> fuehrendeZahl(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t.at(n) == u'-' || t.at(n) == u'+'))
        ++n;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    bool ok = false;
    const int wert = t.left(n).toInt(&ok);
    if (!ok || wert < -32768 || wert > 32767)
        return std::nullopt;
    return qint16(wert);
}

void haken(QCheckBox* k, const QString& eintrag)
{
    if (const auto w = KontrollkaestchenLesen(eintrag))
        k->setChecked(*w != 0);
}

// An option set from a truth value; one cleared on its own leaves its group
// without a choice, as the stored values say.
void option(QRadioButton* o, const QString& eintrag)
{
    const auto w = WahrheitswertLesen(eintrag);
    if (!w)
        return;
    if (*w) {
        o->setChecked(true);
    } else if (o->isChecked()) {
        const bool vorher = o->autoExclusive();
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(vorher);
    }
}

const QString kFrage = QStringLiteral("Alle Importeinstellungen der Konfigurationsdatei übernehmen?\r\n\r\n"
                                      "JA -> es werden Feldzuordnung und Importeinstellungen übernommen\r\n"
                                      "NEIN -> es wird nur die Feldzuordnung übernommen");
const QString kFrageTitel = QStringLiteral("Importeinstellungen aus Datei übernehmen");
const QString kBeibehalten = QStringLiteral("Einstellungen aus dem Importformular wurden beibehalten!");
const QString kGeaendert = QStringLiteral("Importeinstellungen im Formular Import wurden geändert - bitte überprüfen");
const QString kGeaendertTitel = QStringLiteral("Einstellungen aus Konfigurationsdatei übernommen");

} // namespace

void frmImportUserText::cmdLaden_Click()
{
    KonfigurationLaden();
}

bool frmImportUserText::KonfigurationLaden()
{
    TabelleHolen();
    auto& m = Modul;
    auto& k = m.Konfiguration;
    QPointer<frmImportUserText> selbst(this);

    // 1. The file: the generated list's own configuration, or the user's choice.
    const bool autoliste = IstAutogenerierungsliste(m.Importdatei, QDate::currentDate());
    QString datei;
    int letzteZeile = KonfigurationZeilen;
    if (autoliste) {
        datei = AutogenerierungKonfigurationPfad();
        letzteZeile = 8;
    } else {
        QString endung = QStringLiteral("cfg");
        datei = FileOpen(KonfigText::Laden, KonfigText::Filter, ProgrammUnterpfad(QStringLiteral("Config/")), endung);
        if (datei.isEmpty())
            return false;
    }

    // 2. and 3. The whole file is checked before any entry changes; a file
    // that is no configuration, or cannot be read, changes nothing.
    if (!ImportKonfigurationEinlesen(datei, letzteZeile)) {
        Meldung(KonfigText::KeineDatei, MB::Critical, KonfigText::Abbruch);
        m.KonfigurationGeladen = false;
        return false;
    }

    // 4. Reading options.
    Trennzeichen = k[2];
    if (k[2] == QLatin1String("\t"))
        optTab->setChecked(true);
    else if (k[2] == QLatin1String(";"))
        optStrichpunkt->setChecked(true);
    else if (k[2] == QLatin1String(","))
        optKomma->setChecked(true);
    else
        optAnderes->setChecked(true);
    txtTrennzeichen->setText(k[2]);
    txtTrennzeichen->setEnabled(optAnderes->isChecked());
    haken(chkFeldnamen, k[3]);
    option(optTextbegJA, k[4]);
    option(optTextbegNein, k[5]);
    if (const auto n = fuehrendeZahl(k[7]))
        m.Feldanzahl = *n;

    // 5. Field assignment: one item per field position; positions beyond the
    // items keep their column.
    const QStringList teile = k[8].split(QLatin1Char(';'));
    const int bis = int(qMin<qsizetype>(teile.size(), qsizetype(m.Feldzuordnungen.size()) - 1));
    for (int f = 1; f <= bis; ++f)
        m.Feldzuordnungen[std::size_t(f)].Spalte = fuehrendeZahl(teile.at(f - 1)).value_or(0);

    // 6. The import settings, after asking; never for the generated list.
    if (!autoliste) {
        if (Meldung(kFrage, MB::YesNo + MB::Question, kFrageTitel) != MB::AntwortYes) {
            Meldung(kBeibehalten, MB::OK, QString());
        } else {
            importeinstellungenUebernehmen();
            if (!selbst)
                return false;
        }
    }

    // 7. The file again, with the options now set.
    const bool lesbar = QFileInfo(m.Importdatei).isReadable();
    cmdEinlesen_Click();
    if (!selbst || FensterRegister::finden(objectName()) != this)
        return false; // closed meanwhile

    // 8. and 9. The assigned columns marked; the configuration counts as
    // loaded when the file was read and every assigned column is in the grid.
    const bool markiert = SpaltenMarkieren();
    m.KonfigurationGeladen = lesbar && markiert;
    activateWindow();
    return true;
}

void frmImportUserText::importeinstellungenUebernehmen()
{
    auto& m = Modul;
    const auto& k = m.Konfiguration;

    // a. The display-name pattern: the loaded one, unless blank or a path.
    txtAnzeigename->setText(k[9]);
    if (txtAnzeigename->text().trimmed().isEmpty() || txtAnzeigename->text().left(7) == QLatin1String("LDAP://"))
        txtAnzeigename->setText(QStringLiteral("%Loginname%"));
    m.AnzeigenameMuster = txtAnzeigename->text();
    if (m.AnzeigenameMuster.startsWith(QLatin1String("LDAP://")) || !m.AnzeigenameMuster.contains(QLatin1Char('%')))
        m.AnzeigenameMuster = QStringLiteral("%Loginname%");

    // b. Existing users.
    option(optExistierendeUpdaten, k[99]);
    option(optExistierendeUebergehen, k[98]);
    option(optLaufendeNummer, k[97]);

    // c. to e. The controls of the import settings window through its record;
    // line 65 (the fixed password) is taken as the file reader took it.
    const auto vorher = m.Konfiguration;
    frmImport& f = Form<frmImport>();
    m.Konfiguration = vorher; // loading that window reads the default configuration
    ImportZeileSetzen(&f, 48, k[48]);
    ImportZeileSetzen(&f, 50, k[50]);
    for (int n = 23; n <= 69; ++n)
        if (n != 48 && n != 50)
            ImportZeileSetzen(&f, n, k[n]);
    if (!k[86].isEmpty()) {
        f.lstWorkstations->clear();
        f.chkAlleWorkstations->setChecked(false);
        f.chkNurDieseWorkstations->setChecked(true);
        f.lstWorkstations->addItems(k[86].split(QLatin1Char(',')));
    }
    f.AktivierungAnpassen();

    // f. The settings window shows what changed.
    f.zeigen();
    f.activateWindow();
    Meldung(kGeaendert, MB::Information, kGeaendertTitel);
}

bool frmImportUserText::SpaltenMarkieren()
{
    const auto& m = Modul;
    bool alle = true;
    for (int f = 1; f <= m.ZielfeldAnzahl && f < int(m.Feldzuordnungen.size()); ++f) {
        const Feldzuordnung& z = m.Feldzuordnungen[std::size_t(f)];
        if (z.Spalte == 0)
            continue;
        const int spalte = z.Spalte + 1; // grid column n + 1 shows file column n
        if (z.Spalte < 0 || spalte > Grid1->columnCount()) {
            alle = false;
            continue;
        }
        SpalteZugewiesenGestalten(m_vorschau, spalte, z.Bezeichnung);
        if (QTableWidgetItem* kopf = Grid1->horizontalHeaderItem(spalte - 1)) {
            QFont schrift = kopf->font();
            schrift.setBold(true);
            kopf->setFont(schrift);
            // Wide enough for the label in the header and in the bold assignment row.
            QFont fett = Grid1->font();
            fett.setBold(true);
            const int breite = qMax(Grid1->horizontalHeader()->sectionSizeHint(spalte - 1),
                                    QFontMetrics(fett).horizontalAdvance(z.Bezeichnung) + 16);
            if (Grid1->columnWidth(spalte - 1) < breite)
                Grid1->setColumnWidth(spalte - 1, breite);
        }
    }
    return alle;
}
