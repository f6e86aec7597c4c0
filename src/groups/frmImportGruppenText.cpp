/*
 * Builds the import window and turns the chosen text file into records in Modul and rows in Grid1.
 * The constructor creates the widgets, prepares the grid, connects the signals and ends with
 * Laden, which sets the defaults, detects the delimiter and starts the first reading through
 * cmdEinlesen_Click. The button for a new reading runs the same method, so both take delimiter,
 * header and text qualifier from the widgets. The import table in Modul is shared with the user
 * import; TabelleHolen claims it before use, m_datei remembers this window's file, and
 * beimEntladen lets the table go.
 */
#include "groups/frmImportGruppenText.h"

#include "app/bausteine.h"
#include "app/frmDirectoryAuswahl.h"
#include "app/hauptbilder.h"
#include "app/rasterlayout.h"
#include "app/steuerelemente.h"
#include "core/fortschritt.h"
#include "core/gui/fensterstatus.h"
#include "core/importtabelle.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/importtextdatei.h"
#include "platform/adsi/ads.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kDateiFehlt = QStringLiteral("Die Datei existiert am angegebenen Ort nicht!");

// Marks the window busy for the length of a reading, also on early returns.
struct Sperre {
    bool& flag;
    // Holds a reference, so the flag passed in has to outlive the guard.
    explicit Sperre(bool& f) : flag(f) { flag = true; }
    ~Sperre() { flag = false; }
};

} // namespace

frmImportGruppenText::frmImportGruppenText()
{
    // The object name is also the key under which TabelleHolen claims the import table and
    // beimEntladen releases it and saves the grid layout, so it is set before Laden runs.
    setObjectName(QStringLiteral("frmImportGruppenText"));
    setWindowTitle(QStringLiteral("Import aus Textdatei"));
    setWindowIcon(BaumBild(QStringLiteral("Group")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral(" Einstellungen des Imports"));
    Hervorheben(lblHeader, 1.3);

    frmContainer = Benannt(new QGroupBox(QStringLiteral("Importierte User in  diese Container-OU ablegen:"), this),
                           "frmContainer");
    txtContainer = Textfeld(frmContainer, "txtContainer", QStringLiteral("ou=Users"));
    cmdOUaussuchen = Benannt(new QPushButton(frmContainer), "cmdOUaussuchen");
    cmdOUaussuchen->setIcon(BaumBild(QStringLiteral("OUzu")));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    auto* lc = new QHBoxLayout(frmContainer);
    lc->addWidget(txtContainer, 1);
    lc->addWidget(cmdOUaussuchen);

    auto* rahmenTrenn = Benannt(new QGroupBox(QStringLiteral("Feldtrennzeichen:"), this), "frmTrennzeichen");
    optTab = Option(rahmenTrenn, "optTab", QStringLiteral("Tabulator"), true);
    optKomma = Option(rahmenTrenn, "optKomma", QStringLiteral("Komma"));
    optStrichpunkt = Option(rahmenTrenn, "optStrichpunkt", QStringLiteral("Strichpunkt"));
    optAnderes = Option(rahmenTrenn, "optAnderes", QStringLiteral("Anderes Trennzeichen:"));
    txtTrennzeichen = Textfeld(rahmenTrenn, "txtTrennzeichen");
    // Stays locked until optAnderes_Click, because cmdEinlesen_Click reads this field only for the
    // free delimiter.
    txtTrennzeichen->setEnabled(false);
    txtTrennzeichen->setMaximumWidth(50);
    auto* lt = new QGridLayout(rahmenTrenn);
    lt->addWidget(optTab, 0, 0);
    lt->addWidget(optKomma, 0, 1);
    lt->addWidget(optStrichpunkt, 1, 0);
    lt->addWidget(optAnderes, 1, 1);
    lt->addWidget(txtTrennzeichen, 1, 2);

    // Qt makes radio buttons with the same parent exclude each other. The separate group box keeps
    // JA/NEIN independent of the delimiter choice.
    auto* rahmenText = Benannt(new QGroupBox(QStringLiteral("Textbegrenzung:"), this), "frmTextbegrenzung");
    optTextbegJA = Option(rahmenText, "optTextbegJA", QStringLiteral("JA "));
    optTextbegNein = Option(rahmenText, "optTextbegNein", QStringLiteral("NEIN"), true);
    auto* lblTextbeg = new QLabel(QStringLiteral("z.B. Anführungszeichen \" \""), rahmenText);
    auto* lq = new QGridLayout(rahmenText);
    lq->addWidget(optTextbegJA, 0, 0);
    lq->addWidget(optTextbegNein, 0, 1);
    lq->addWidget(lblTextbeg, 1, 0, 1, 2);

    SSTab1 = Benannt(new QTabWidget(this), "SSTab1");
    auto* seite1 = new QWidget(SSTab1);
    cmdEinlesen = Benannt(new QPushButton(QStringLiteral("Textdatei neu einlesen"), seite1), "cmdEinlesen");
    cmdSpeichern = Benannt(new QPushButton(QStringLiteral(" Feldzuordnung speichern"), seite1), "cmdSpeichern");
    cmdLaden = Benannt(new QPushButton(QStringLiteral(" Feldzuordnung laden"), seite1), "cmdLaden");
    cmdZuweisen = Benannt(new QPushButton(QStringLiteral("Felder zuordnen"), seite1), "cmdZuweisen");
    chkFeldnamen = Haken(seite1, "chkFeldnamen", QStringLiteral("Erste Zeile enthält Feldnamen"));
    Grid1 = Benannt(new QTableWidget(seite1), "Grid1");
    lblInfo = Beschriftung(seite1, "lblInfo", QStringLiteral("0 Datensätze mit jeweils"));
    lblFelder = Beschriftung(seite1, "lblFelder", QStringLiteral("0 Felder"));
    lblHinweis = Beschriftung(seite1, "lblHinweis",
                              QStringLiteral("Sie können Gruppen vom Import ausschließen, indem Sie den Haken in "
                                             "der Checkbox vor dem Gruppennamen entfernen"));
    lblHinweis->setWordWrap(true);
    auto* knoepfe1 = new QHBoxLayout;
    for (QPushButton* k : {cmdEinlesen, cmdSpeichern, cmdLaden, cmdZuweisen}) {
        // In a Qt dialog an autoDefault button can answer the Enter key; switched off, Enter in a
        // text field does not set off one of these actions.
        k->setAutoDefault(false);
        knoepfe1->addWidget(k);
    }
    knoepfe1->addStretch(1);
    knoepfe1->addWidget(chkFeldnamen);
    auto* zahlen = new QHBoxLayout;
    zahlen->addWidget(lblInfo);
    zahlen->addWidget(lblFelder);
    zahlen->addSpacing(24);
    zahlen->addWidget(lblHinweis, 1);
    auto* l1 = new QVBoxLayout(seite1);
    l1->addLayout(knoepfe1);
    l1->addWidget(Grid1, 1);
    l1->addLayout(zahlen);
    SSTab1->addTab(seite1, QStringLiteral(" &Inhalt der Importdatei   "));
    SSTab1->setTabToolTip(0, QStringLiteral("Alle gefundenen Datensätze der Importdatei"));

    auto* seite2 = new QWidget(SSTab1);
    frmMitglieder = Benannt(
        new QGroupBox(QStringLiteral("Einstellungen wenn Gruppenmitglieder mit importiert werden sollen"), seite2),
        "frmMitglieder");
    // A disabled group box also locks the widgets inside it, so the member options cannot be
    // changed at first.
    frmMitglieder->setEnabled(false);
    chkMitglieder = Haken(frmMitglieder, "chkMitglieder",
                          QStringLiteral(" Mitglieder automatisch in die importierten Gruppen aufnehmen"));
    // The box starts in the middle state, neither ticked nor unticked, which needs the tristate
    // mode switched on first.
    chkMitglieder->setTristate(true);
    chkMitglieder->setCheckState(Qt::PartiallyChecked);
    optUserNeuAnlegen = Option(frmMitglieder, "optUserNeuAnlegen", QStringLiteral("Noch nicht existierende User neu anlegen"));
    optNurExistierende =
        Option(frmMitglieder, "optNurExistierende", QStringLiteral("Nur existierende User aufnehmen"), true);
    auto* lm = new QVBoxLayout(frmMitglieder);
    lm->addWidget(chkMitglieder);
    lm->addWidget(optUserNeuAnlegen);
    lm->addWidget(optNurExistierende);
    auto* l2 = new QVBoxLayout(seite2);
    l2->addWidget(frmMitglieder);
    l2->addStretch(1);
    SSTab1->addTab(seite2, QStringLiteral("Einstellungen Gruppenmitglieder"));
    SSTab1->setTabToolTip(1, QStringLiteral("Automatische Anlage der Mitglieder etc."));

    cmdCancel = Benannt(new QPushButton(QStringLiteral(" Zurück"), this), "cmdCancel");
    cmdStart = Benannt(new QPushButton(QStringLiteral(">> Start Import  "), this), "cmdStart");
    cmdCancel->setAutoDefault(false);
    cmdStart->setAutoDefault(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(frmContainer, 3);
    oben->addWidget(rahmenTrenn, 2);
    oben->addWidget(rahmenText, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdCancel);
    unten->addStretch(1);
    unten->addWidget(cmdStart);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addLayout(oben);
    l->addWidget(SSTab1, 1);
    l->addLayout(unten);
    resize(980, 620);

    // The grid has to be set up and known to m_vorschau before Laden, whose first reading already
    // fills it.
    rasterEinrichten();
    m_vorschau.TabelleSetzen(Grid1);

    // Connected to clicked, which setChecked does not emit: when Laden ticks the detected
    // delimiter, none of these handlers runs.
    connect(optTab, &QRadioButton::clicked, this, &frmImportGruppenText::optTab_Click);
    connect(optKomma, &QRadioButton::clicked, this, &frmImportGruppenText::optKomma_Click);
    connect(optStrichpunkt, &QRadioButton::clicked, this, &frmImportGruppenText::optStrichpunkt_Click);
    connect(optAnderes, &QRadioButton::clicked, this, &frmImportGruppenText::optAnderes_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmImportGruppenText::cmdOUaussuchen_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmImportGruppenText::cmdEinlesen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmImportGruppenText::cmdSpeichern_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &frmImportGruppenText::cmdLaden_Click);
    connect(cmdZuweisen, &QPushButton::clicked, this, &frmImportGruppenText::cmdZuweisen_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmImportGruppenText::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // Comes last because it uses nearly all of the above. It can show message boxes and process
    // events while the constructor is still running.
    Laden();
}

// Later steps override earlier ones: the container goes from "ou=Users" to the domain's Users
// container, then to the settings entry, and the delimiter found in the file replaces the one
// restored by FormularLaden. If the file is missing, the window stays open without a reading;
// cmdEinlesen_Click checks again on the next click.
void frmImportGruppenText::Laden()
{
    auto& m = Modul;
    // The file the opener handed over is this window's, whoever held the table.
    m_datei = m.Importdatei;
    TabelleHolen();
    // TabelleHolen writes the path back only when the claim returns true and m_datei is not empty;
    // this line makes it hold in the other cases too.
    m.Importdatei = m_datei;
    // 1. Default container: the domain's Users container, or the group
    // container of the settings when it is an ADsPath.
    const QString rootPfad = m.Domaene.isEmpty() ? QStringLiteral("LDAP://RootDSE")
                                                 : QStringLiteral("LDAP://") + m.Domaene + QStringLiteral("/RootDSE");
    AdsObjekt root = AdsBinden(rootPfad);
    if (root.gueltig()) {
        const QString nc = root.Get(QStringLiteral("defaultNamingContext")).toString();
        if (!nc.isEmpty())
            txtContainer->setText(QStringLiteral("LDAP://CN=users,") + nc);
    }
    const QString eintrag140 = m.Konfiguration[140];
    if (!eintrag140.isEmpty() && eintrag140.left(7) == QLatin1String("LDAP://"))
        txtContainer->setText(eintrag140);
    // 2. The state of the last use.
    FormularLaden(this);
    // 3. The five group fields, all unassigned.
    GruppenfelderEintragen();
    // 4. The file.
    if (!QFileInfo(m.Importdatei).isFile()) {
        Meldung(kDateiFehlt, MB::OK);
        return;
    }
    // 5. Delimiter detection on line 1.
    switch (GruppenimportTrennzeichenErkennen(GruppenimportErsteZeile(m.Importdatei))) {
    case 1: optTab->setChecked(true); break;
    case 2: optKomma->setChecked(true); break;
    case 3: optStrichpunkt->setChecked(true); break;
    // Nothing recognised: the option restored from the last use, or else the preset tabulator,
    // stays ticked.
    default: break;
    }
    // 6. The first reading.
    cmdEinlesen_Click();
}

// Reads the file with the current settings and replaces field names, records and grid together.
// The checks at the start and an aborted reading return before that, so the previous records
// remain in Modul.
void frmImportGruppenText::cmdEinlesen_Click()
{
    // The reading processes events, so a second click on the button can arrive here while the
    // first call is still at work.
    if (m_liest)
        return;
    // Taken only after the check: a second guard would clear m_liest at its own end although the
    // outer reading goes on.
    Sperre sperre(m_liest);
    TabelleHolen();
    auto& m = Modul;
    // When the claim brought nothing back, Modul.Importdatei may hold a newer choice from the file
    // window; m_datei follows it.
    m_datei = m.Importdatei;
    if (!QFileInfo(m.Importdatei).isFile()) {
        Meldung(kDateiFehlt, MB::OK);
        return;
    }
    // The free delimiter is trimmed, so " | " becomes "|". It may be longer than one character.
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

    bool gelesen = false;
    const QString ersteZeile = GruppenimportErsteZeile(m.Importdatei, &gelesen);
    // A file with a single field per line has no delimiter, hence a question and not a refusal. If
    // the first line could not be read, the question is skipped and the reading itself goes ahead.
    if (gelesen && !ersteZeile.contains(Trennzeichen)) {
        if (Meldung(QStringLiteral("Trennzeichen nicht in Datei gefunden!\nSoll ich trotzdem die Datei einlesen?"),
                    MB::YesNo + MB::Question, QStringLiteral("Nur ein Feld pro Datensatz?")) != MB::AntwortYes) {
            lblInfo->setText(QStringLiteral("0 Datensätze mit jeweils "));
            return;
        }
    }

    const bool kopfzeile = chkFeldnamen->checkState() != Qt::Unchecked || m.KonfigurationGeladen;
    QPointer<frmImportGruppenText> selbst(this);
    // beimEntladen sets this flag; a value left over from an earlier unload would end the new
    // reading at its first progress call.
    m_abbrechen = false;
    FortschrittBereich(Wartefenster::Geduld, 0, 1000);
    const GruppenimportLesung l = GruppenimportDateiLesen(
        m.Importdatei, Trennzeichen, kopfzeile, optTextbegJA->isChecked(), [&](int n) {
            FortschrittText(Wartefenster::Geduld, QStringLiteral("Bitte Geduld überprüfe - Gruppe ") +
                                                      QString::number(n));
            // The bar ends at 1000, the range set above: record 999 still moves it, from 1000 on
            // only the number in the text goes up.
            if (n < 1000)
                FortschrittWert(Wartefenster::Geduld, n);
            // Keeps the windows responsive and lets a click on cmdCancel through; beimEntladen
            // then sets m_abbrechen and the return value below turns false.
            QCoreApplication::processEvents();
            return selbst && !m_abbrechen;
        });
    // Stands before the abort check so that the progress window also disappears when the reading
    // was broken off.
    FortschrittVerbergen(Wartefenster::Geduld);
    if (!selbst || l.abgebrochen)
        return; // the window was closed during the reading

    // Feldanzahl has 16 bits: 40000 columns are capped at 32767, where a bare cast would give
    // -25536.
    m.Feldanzahl = qint16(qMin<qsizetype>(l.koepfe.size(), 32767));
    // Names count from 1, and slot 0 is left alone. Clearing the rest first keeps names of a wider
    // file read earlier from surviving behind the new ones.
    for (std::size_t k = 1; k < m.Feldnamen.size(); ++k)
        m.Feldnamen[k].clear();
    // File column k comes from koepfe[k - 1]; without a header line the names are "Feld1", "Feld2"
    // and so on. Columns beyond ImportMaxFeldnamen count in Feldanzahl but get no name.
    for (int k = 1; k <= qMin<qsizetype>(l.koepfe.size(), ImportMaxFeldnamen); ++k)
        m.Feldnamen[std::size_t(k)] = kopfzeile ? l.koepfe.at(k - 1) : QStringLiteral("Feld") + QString::number(k);
    // Records keep the order of the reading. rasterFuellen gets the same reading, and the pairing
    // of grid rows with records rests on that.
    m.ImportDaten.clear();
    for (const QStringList& d : l.datensaetze) {
        ImportDatenzeile z;
        z.Felder = d;
        m.ImportDaten.append(std::move(z));
    }
    rasterFuellen(l, kopfzeile);
    lblInfo->setText(QString::number(l.datensaetze.size()) + QStringLiteral(" Datensätze mit jeweils "));
    lblFelder->setText(QString::number(m.Feldanzahl) + QStringLiteral(" Felder"));
    // Shown after the grid is filled: faulty lines do not discard the records that were read. Each
    // error gets its own line, and the title carries their number.
    if (!l.fehler.isEmpty())
        Meldung(l.fehler.join(QLatin1Char('\n')), MB::Critical,
                QString::number(l.fehler.size()) + QStringLiteral(" Fehler in Importdatei!"));
}

// Like the two handlers below, this only mirrors the choice in the text field; cmdEinlesen_Click
// takes these delimiters from the ticked option itself.
void frmImportGruppenText::optTab_Click()
{
    txtTrennzeichen->setText(QStringLiteral("\t"));
}

void frmImportGruppenText::optKomma_Click()
{
    txtTrennzeichen->setText(QStringLiteral(","));
}

void frmImportGruppenText::optStrichpunkt_Click()
{
    txtTrennzeichen->setText(QStringLiteral(";"));
}

void frmImportGruppenText::optAnderes_Click()
{
    // Unlocked first, since a disabled field cannot take the focus. The focus is set after the
    // message, so the user can type as soon as it is closed.
    txtTrennzeichen->setEnabled(true);
    Meldung(QStringLiteral("Bitte Trennzeichen erfassen!"), MB::Information);
    QPalette p = txtTrennzeichen->palette();
    // Yellow background marks the field that is waiting for input.
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    txtTrennzeichen->setPalette(p);
    txtTrennzeichen->setFocus();
}

void frmImportGruppenText::cmdOUaussuchen_Click()
{
    // Names the caller in Modul before the picker is fetched and shown. This method takes no
    // result from it and leaves txtContainer unchanged.
    Modul.AufrufendesFormular = QStringLiteral("frmImportGruppenText");
    frmDirectoryAuswahl& p = Form<frmDirectoryAuswahl>();
    p.zeigen();
    p.lblHeader->setText(QStringLiteral("Auswahl Container für User-Objekte"));
    p.lblInfo->setText(QStringLiteral("Festlegung der Organisationseinheit für die importierten User"));
    p.lblFormular->setText(QStringLiteral("frmImportGruppentext"));
}

void frmImportGruppenText::TabelleHolen()
{
    // The test for an empty m_datei keeps a claim made before a file is known from wiping the path
    // in Modul.
    if (ImportTabelleBeanspruchen(objectName()) && !m_datei.isEmpty())
        Modul.Importdatei = m_datei;
}

void frmImportGruppenText::beimEntladen()
{
    // Set first, so a reading still on the call stack stops at its next progress call.
    m_abbrechen = true;
    // Must use the same name as the claim in TabelleHolen.
    ImportTabelleLoslassen(objectName());
    RasterLayoutSpeichern(Grid1, objectName());
    FormularSpeichern(this);
}
