/*
 * Turns a count, a length, a character kind and two character lists into a list of generated
 * passwords and writes that list to a text file. The constructor builds the fields and then lays
 * configured texts over two defaults; cmdStart_Click checks the numbers and calls
 * PasswortGenerieren once per entry with the key from Modus. The list widget is the only store
 * between generating and saving: cmdSpeichern_Click reads its rows back, so the file holds what
 * the user sees. Unloading the window runs beimEntladen, which brings frmMain forward.
 */
#include "users/frmPasswortGenerator.h"
#include "app/bausteine.h"
#include "app/steuerelemente.h"

#include "core/ansi.h"
#include "core/meldung.h"
#include "core/passwort.h"
#include "core/state.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Used twice: as the initial text of the field and as the fallback that cmdStart_Click writes back
// when the field is blank in the complex mode.
const QString kStandardSonderzeichen = QStringLiteral("§$%&/()=?*#!+-");

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    // Dialog buttons are auto-default in Qt, so without this Enter in the count or length field
    // could press one.
    k->setAutoDefault(false);
    return k;
}

} // namespace

// Parses as a full int first and checks the range afterwards: " 12 " gives 12, "-5" gives -5,
// "40000" parses but gives 0. A typed 0 and unusable text look the same to the caller, which is
// fine for callers that reject everything up to 0.
int GanzzahlFeld16(const QString& text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    if (!ok || wert < -32768 || wert > 32767)
        return 0;
    return wert;
}

frmPasswortGenerator::frmPasswortGenerator()
{
    setWindowTitle(QStringLiteral("Passwortlisten erstellen"));

    Label2 = Beschriftung(this, "Label2", QStringLiteral("Automatische Passwort Generierung"));
    Hervorheben(Label2, 1.3);
    Label6 = Beschriftung(this, "Label6", QStringLiteral("Sichere Passwortlisten erstellen:"));

    frame_Anz = new QGroupBox(QStringLiteral("Anzahl:"), this);
    frame_Anz->setObjectName(QStringLiteral("frame_Anz"));
    txtAnzahl = Textfeld(frame_Anz, "txtAnzahl");
    Label1 = Beschriftung(frame_Anz, "Label1", QStringLiteral("Passwörter"));
    auto* anz = new QHBoxLayout(frame_Anz);
    anz->addWidget(txtAnzahl);
    anz->addWidget(Label1);

    frmLaenge = new QGroupBox(QStringLiteral("Länge:"), this);
    frmLaenge->setObjectName(QStringLiteral("frmLänge"));
    txtLaenge = Textfeld(frmLaenge, "txtLaenge", QStringLiteral("8"));
    Label5 = Beschriftung(frmLaenge, "Label5", QStringLiteral("Zeichen"));
    auto* laenge = new QHBoxLayout(frmLaenge);
    laenge->addWidget(txtLaenge);
    laenge->addWidget(Label5);

    frmOptionen = new QGroupBox(QStringLiteral("Optionen: "), this);
    frmOptionen->setObjectName(QStringLiteral("frmOptionen"));
    optKomplex = Option(frmOptionen, "optKomplex", QStringLiteral("komplex (Buchstaben, Sonderzeichen und Zahlen)"));
    optAlpha = Option(frmOptionen, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
    optZahlen = Option(frmOptionen, "optZahlen", QStringLiteral("nur Zahlen"));
    optBuchstaben = Option(frmOptionen, "optBuchstaben", QStringLiteral("nur Buchstaben"));
    // Matches the fallback in Modus, which answers "Komplex" when none of the other three options
    // is checked.
    optKomplex->setChecked(true);
    Label4 = Beschriftung(frmOptionen, "Label4", QStringLiteral("...dabei diese Sonderzeichen verwenden:"));
    txtSonderzeichen = Textfeld(frmOptionen, "txtSonderzeichen", kStandardSonderzeichen);
    Label7 = Beschriftung(frmOptionen, "Label7", QStringLiteral("... diese verwechselbaren Zeichen vermeiden:"));
    txtVermeiden = Textfeld(frmOptionen, "txtVermeiden", QStringLiteral("iIl1|!  :;  oO0"));
    auto* opt = new QVBoxLayout(frmOptionen);
    opt->addWidget(optKomplex);
    opt->addWidget(optAlpha);
    opt->addWidget(optZahlen);
    opt->addWidget(optBuchstaben);
    opt->addSpacing(6);
    opt->addWidget(Label4);
    opt->addWidget(txtSonderzeichen);
    opt->addWidget(Label7);
    opt->addWidget(txtVermeiden);

    Label3 = Beschriftung(this, "Label3", QStringLiteral("Generierte Passwörter:"));
    lstAusgabe = new QListWidget(this);
    lstAusgabe->setObjectName(QStringLiteral("lstAusgabe"));
    // Qt may measure one row and reuse its size, which keeps a list of up to 32767 rows quick to
    // lay out. It holds only while all rows have the same height.
    lstAusgabe->setUniformItemSizes(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    // Sets the order of preference: Courier New first, then the fixed-width font of the system
    // where the first is not installed.
    mono.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    lstAusgabe->setFont(mono);
    Label3->setBuddy(lstAusgabe);

    cmdStart = knopf(this, "cmdStart", QStringLiteral("Starte Passwort-Generierung"));
    cmdSpeichern = knopf(this, "cmdSpeichern", QStringLiteral("Passwortliste speichern"));
    cmdZurueck = knopf(this, "cmdZurück", QStringLiteral("Zurück"));

    auto* links = new QVBoxLayout;
    links->addWidget(Label6);
    auto* zahlen = new QHBoxLayout;
    zahlen->addWidget(frame_Anz);
    zahlen->addWidget(frmLaenge);
    links->addLayout(zahlen);
    links->addWidget(frmOptionen);
    links->addStretch();
    links->addWidget(cmdStart);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label3);
    rechts->addWidget(lstAusgabe, 1);
    rechts->addWidget(cmdSpeichern);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addSpacing(10);
    mitte->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch();
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(Label2);
    gesamt->addSpacing(6);
    gesamt->addLayout(mitte, 1);
    gesamt->addLayout(unten);
    resize(640, 440);

    connect(cmdStart, &QPushButton::clicked, this, &frmPasswortGenerator::cmdStart_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmPasswortGenerator::cmdSpeichern_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmPasswortGenerator::cmdZurueck_Click);

    // A configured text replaces the built-in one only when it is not empty, so a missing setting
    // leaves the default in place. The fields must already exist here.
    if (!Modul.Konfiguration[133].isEmpty())
        txtSonderzeichen->setText(Modul.Konfiguration[133]);
    if (!Modul.Konfiguration[134].isEmpty())
        txtVermeiden->setText(Modul.Konfiguration[134]);
}

// The returned word is compared in cmdStart_Click and handed to PasswortGenerieren, so a new
// spelling has to be changed in all of these places together.
QString frmPasswortGenerator::Modus() const
{
    if (optAlpha->isChecked())
        return QStringLiteral("Alpha");
    if (optBuchstaben->isChecked())
        return QStringLiteral("Buchstaben");
    if (optZahlen->isChecked())
        return QStringLiteral("Zahlen");
    return QStringLiteral("Komplex");
}

void frmPasswortGenerator::cmdStart_Click()
{
    // The question comes before the numbers are checked: after a Yes the old list is gone, even if
    // the count or length is then rejected.
    if (lstAusgabe->count() > 0) {
        if (Meldung(QStringLiteral("Soll ich die bereits generierten Passwörter löschen?"), MB::YesNo,
                    QStringLiteral("Bereits Passwörter in Liste")) != MB::AntwortYes) {
            Meldung(QStringLiteral("Abbruch durch User!"));
            return;
        }
        lstAusgabe->clear();
    }
    const int anzahl = GanzzahlFeld16(txtAnzahl->text());
    // One test covers empty text, non-numbers, numbers out of range and negative ones, since
    // GanzzahlFeld16 turns the first three into 0.
    if (anzahl <= 0) {
        Meldung(QStringLiteral("Bitte gewünschte Anzahl der Passwörter erfassen!"), MB::OKCancel,
                QStringLiteral("Neue Passwörter"));
        txtAnzahl->setFocus();
        return;
    }
    const int laenge = GanzzahlFeld16(txtLaenge->text());
    if (laenge <= 0) {
        Meldung(QStringLiteral("Bitte gewünschte Laenge der Passwörter erfassen!"), MB::OKCancel,
                QStringLiteral("Neue Passwörter"));
        txtLaenge->setFocus();
        return;
    }
    const QString modus = Modus();
    // Only the complex mode insists on special characters. A field of nothing but spaces counts as
    // blank; it is refilled and the run continues with the standard set.
    if (modus == QStringLiteral("Komplex") && txtSonderzeichen->text().trimmed().isEmpty()) {
        Meldung(QStringLiteral("Keine Sonderzeichen erfasst!\r\n\r\nSetze Standardsonderzeichen"), MB::Critical,
                QStringLiteral("Fehler"));
        txtSonderzeichen->setText(kStandardSonderzeichen);
    }
    // Collected first and added in one call, so the list widget is updated once and not for each
    // password.
    QStringList neu;
    neu.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        neu.append(PasswortGenerieren(modus, laenge, txtSonderzeichen->text(), txtVermeiden->text()));
    lstAusgabe->addItems(neu);
}

void frmPasswortGenerator::cmdSpeichern_Click()
{
    QString pfad = DateiSpeichernDialog(QStringLiteral("Passwortliste speichern unter"),
                                        ProgrammUnterpfad(QStringLiteral("Logs/Passwort/")), QStringLiteral("*.txt"));
    // An empty path ends the save with the same message as a failed write.
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Fehler beim Speichern der Passwörter aufgetreten!"));
        return;
    }
    // Done before the existence check, so the question is about the file that is really written:
    // "liste" becomes "liste.txt", while "liste.csv" stays as it is.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".txt");
    if (QFileInfo::exists(pfad) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo | MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;

    QStringList zeilen;
    zeilen.reserve(lstAusgabe->count());
    for (int i = 0; i < lstAusgabe->count(); ++i)
        zeilen.append(lstAusgabe->item(i)->text());
    // Qt stacks override cursors, so each set needs its restore. It comes before the messages,
    // which would otherwise appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = AnsiDateiSchreiben(pfad, zeilen);
    QApplication::restoreOverrideCursor();
    if (!ok)
        Meldung(QStringLiteral("Fehler beim Speichern der Passwörter aufgetreten!"));
    else
        Meldung(QStringLiteral("Passwortliste erfolgreich gespeichert!"), MB::Information, QStringLiteral("Fertig"));
}

void frmPasswortGenerator::cmdZurueck_Click()
{
    FensterRegister::entladen(this);
}

// The main window is looked up by name and may be absent; then nothing happens. It is shown before
// it is raised and activated, because a hidden window cannot come to the front.
void frmPasswortGenerator::beimEntladen()
{
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
        haupt->activateWindow();
    }
}
