// Saving and loading the settings of the group-import window in its
// configuration file, and the window's file dialogs.
#include "groups/frmImportGruppenText.h"

#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The numbers are the configuration file's own and not Qt's: Qt::Checked is 2 and
// Qt::PartiallyChecked is 1 in the enum, so a plain cast would swap the two on saving.
// kaestchenSetzen is the reverse mapping, and both must change together.
int kaestchenWert(const QCheckBox* k)
{
    switch (k->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// A value other than 1 or 2 clears the box, so a stray number such as 7 from a file ends as
// unchecked.
void kaestchenSetzen(QCheckBox* k, int wert)
{
    k->setCheckState(wert == 1 ? Qt::Checked : wert == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// An option cleared on its own leaves its group without a choice.
void optionSetzen(QRadioButton* o, bool an)
{
    if (an) {
        o->setChecked(true);
        return;
    }
    if (!o->isChecked())
        return;
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is off for
    // this one call and then gets its former value back.
    const bool vorher = o->autoExclusive();
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(vorher);
}

// The folder is created on demand, so that the dialogs have a place to start in on the first use.
QString configOrdner()
{
    const QString ordner = ProgrammUnterpfad(QStringLiteral("Config"));
    QDir().mkpath(ordner);
    return ordner;
}

} // namespace

// Serves two callers: cmdSpeichern_Click writes the result, and cmdLaden_Click uses it as the base
// that the file's lines overwrite.
GruppenimportEinstellungen frmImportGruppenText::einstellungen() const
{
    const auto& m = Modul;
    GruppenimportEinstellungen w;
    w.trennzeichen = Trennzeichen;
    w.feldnamen = kaestchenWert(chkFeldnamen);
    w.textbegJa = optTextbegJA->isChecked();
    w.textbegNein = optTextbegNein->isChecked();
    w.zielfeldAnzahl = m.ZielfeldAnzahl;
    w.feldanzahl = m.Feldanzahl;
    // Fields count from 1 while the list counts from 0, so the column of field 1 is spalten.at(0).
    // The size check guards the table when ZielfeldAnzahl is larger than its last index.
    for (int f = 1; f <= m.ZielfeldAnzahl && f < int(m.Feldzuordnungen.size()); ++f)
        w.spalten << m.Feldzuordnungen[std::size_t(f)].Spalte;
    w.container = txtContainer->text();
    w.mitglieder = kaestchenWert(chkMitglieder);
    w.nurExistierende = optNurExistierende->isChecked();
    w.userNeuAnlegen = optUserNeuAnlegen->isChecked();
    return w;
}

// The counterpart of einstellungen(). The numbers may come from an edited file, so they are
// limited here before they reach Modul.
void frmImportGruppenText::einstellungenSetzen(const GruppenimportEinstellungen& w)
{
    auto& m = Modul;
    // Line 2: the option of the delimiter, then the text field.
    if (w.trennzeichen == u"\t")
        optTab->setChecked(true);
    else if (w.trennzeichen == u";")
        optStrichpunkt->setChecked(true);
    else if (w.trennzeichen == u",")
        optKomma->setChecked(true);
    else
        optAnderes->setChecked(true);
    txtTrennzeichen->setText(w.trennzeichen);
    kaestchenSetzen(chkFeldnamen, w.feldnamen);
    optionSetzen(optTextbegJA, w.textbegJa);
    optionSetzen(optTextbegNein, w.textbegNein);
    // The upper limit is the last index of the table, because entry 0 is no field: with six
    // entries a 9 becomes 5.
    m.ZielfeldAnzahl = qint16(qBound(0, w.zielfeldAnzahl, int(m.Feldzuordnungen.size()) - 1));
    // Limited before the narrowing to qint16: 70000 becomes 32767, where a bare cast would wrap to
    // 4464.
    m.Feldanzahl = qint16(qBound(0, w.feldanzahl, 32767));
    // Fields beyond the end of a short list keep the column they had.
    for (int i = 1; i <= w.spalten.size() && i < int(m.Feldzuordnungen.size()); ++i)
        m.Feldzuordnungen[std::size_t(i)].Spalte = qint16(qBound(0, w.spalten.at(i - 1), 32767));
    txtContainer->setText(w.container);
    kaestchenSetzen(chkMitglieder, w.mitglieder);
    optionSetzen(optNurExistierende, w.nurExistierende);
    optionSetzen(optUserNeuAnlegen, w.userNeuAnlegen);
}

QString frmImportGruppenText::FileSave(const QString& titel, const QString& filter, const QString& ordner,
                                       QString endung)
{
    if (endung.isEmpty())
        endung = QStringLiteral("txt");
    QString datei = DateiSpeichernDialog(titel, ordner, filter);
    // Only a name without any extension is completed: "gruppen" becomes "gruppen.cfg",
    // "gruppen.txt" stays. The completed name is not the one chosen in the dialog, so the caller
    // has to check for an existing file itself.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
        datei += u'.' + endung;
    return datei;
}

QString frmImportGruppenText::FileOpen(const QString& titel, const QString& filter, const QString& ordner,
                                       QString endung)
{
    if (endung.isEmpty())
        endung = QStringLiteral("cfg");
    QString datei = DateiOeffnenDialog(titel, ordner, filter);
    // An existing file without an extension is opened as chosen; the ending is tried only when
    // there is no such file.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty() && !QFileInfo::exists(datei))
        datei += u'.' + endung;
    return datei;
}

void frmImportGruppenText::cmdSpeichern_Click()
{
    TabelleHolen();
    const QString datei = FileSave(QStringLiteral("Konfigurationsdatei speichern unter"), QStringLiteral("*.cfg"),
                                   configOrdner(), QStringLiteral("cfg"));
    if (datei.isEmpty())
        return;
    if (QFileInfo::exists(datei) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo + MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    if (!GruppenimportKonfigurationSchreiben(datei, einstellungen(), QDate::currentDate()))
        Meldung(QStringLiteral("Die Datei kann nicht geschrieben werden:\n") + datei, MB::Critical,
                QStringLiteral("Fehler beim Speichern"));
}

void frmImportGruppenText::cmdLaden_Click()
{
    TabelleHolen();
    const QString datei = FileOpen(QStringLiteral("Konfigurationsdatei laden"), QStringLiteral("*.cfg"),
                                   configOrdner(), QStringLiteral("cfg"));
    if (datei.isEmpty())
        return;
    // Starts from the present settings, since the reader leaves a value alone when its line is
    // missing or does not convert. On both failure cases this copy is dropped and the window stays
    // unchanged.
    GruppenimportEinstellungen w = einstellungen();
    switch (GruppenimportKonfigurationLesen(datei, w)) {
    case KonfigurationLesen::NichtLesbar:
        Meldung(QStringLiteral("Die Datei kann nicht gelesen werden:\n") + datei, MB::Critical,
                QStringLiteral("Abbruch"));
        return;
    case KonfigurationLesen::KeineKonfiguration:
        Meldung(QStringLiteral("Keine Kavrilon-Konfigurationsdatei!"), MB::Critical, QStringLiteral("Abbruch"));
        return;
    case KonfigurationLesen::Gelesen: break;
    }
    // The order matters: the loaded settings must be in the window and in Modul before the import
    // file is read, and the columns are marked last because rasterFuellen clears the grid with its
    // headings.
    einstellungenSetzen(w);
    cmdEinlesen_Click();
    spaltenMarkieren();
    if (Modul.Feldzuordnungen[Gruppenfeld::Mitglieder].Spalte != 0)
        MitgliederUebernehmen();
}
