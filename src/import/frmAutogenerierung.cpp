/*
 * Runs the window that generates numbered logins and exports them. Each action follows the same
 * path: EingabenPruefen reads the controls into m_lauf and the number range into Modul,
 * LoginsGenerieren fills the login lists in Modul, and the text or spreadsheet export is built
 * from those lists. The order matters, because generating and exporting do no checks of their own.
 * The hand-over to the user import starts with the same two steps but lives in
 * autogenerierung_uebergabe.cpp. Control contents are restored when the window is built and saved
 * when it is unloaded.
 */
#include "import/frmAutogenerierung.h"

#include "app/bausteine.h"
#include "app/containerauswahl.h"
#include "app/fensterarten.h"
#include "app/hauptbilder.h"
#include "app/protokolldatei.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    return Benannt(new QPushButton(text, eltern), name);
}

QLabel* hinweis(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    // These texts are long sentences; without wrapping, each would force the window to the width
    // of its full line.
    l->setWordWrap(true);
    return l;
}

} // namespace

frmAutogenerierung::frmAutogenerierung()
{
    setObjectName(QStringLiteral("frmAutogenerierung"));
    setWindowTitle(QStringLiteral("Autogenerierung von Logins"));
    setWindowIcon(MenueBild(QStringLiteral("user_list")));

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Automatische Erstellung von Logins"));
    Hervorheben(lblHeader, 1.3);
    QLabel* erklaerung =
        hinweis(this, QStringLiteral("Häufig werden sogenannte platzbezogene Logins benötigt. Es bietet sich hier eine "
                                     "automatische Erstellung der Konten an. Sie können ein beliebiges Präfix und die "
                                     "gewünschte Anzahl von Logins angeben."));

    auto* fraNamen = new QGroupBox(QStringLiteral("Wie sollen Loginnamen aufgebaut werden?"), this);
    // The values given here are first-use defaults; FormularLaden at the end of the constructor
    // can replace them with those of the last use. The object names matter as well, since
    // AutoNummernPruefen names the field to focus by them.
    txtPraefix = Textfeld(fraNamen, "txtPraefix", QStringLiteral("Platz"));
    txtVon = Textfeld(fraNamen, "txtVon", QStringLiteral("01"));
    txtBis = Textfeld(fraNamen, "txtBis", QStringLiteral("16"));
    for (QLineEdit* z : {txtVon, txtBis})
        z->setFixedWidth(60);
    auto* n = new QGridLayout(fraNamen);
    n->addWidget(new QLabel(QStringLiteral("Präfix (Vorsilbe)"), fraNamen), 0, 0);
    n->addWidget(txtPraefix, 0, 1, 1, 2);
    n->addWidget(new QLabel(QStringLiteral("von Nummer"), fraNamen), 1, 0);
    n->addWidget(txtVon, 1, 1);
    n->addWidget(new QLabel(QStringLiteral("bis Nummer"), fraNamen), 2, 0);
    n->addWidget(txtBis, 2, 1);
    n->addWidget(new QLabel(QStringLiteral("(wird automatisch zweistellig generiert)"), fraNamen), 2, 2);
    n->addWidget(new QLabel(QStringLiteral("Beispiel:   P01, P02, P03 ..... P20"), fraNamen), 3, 0, 1, 3);
    n->setColumnStretch(2, 1);

    auto* fraBeschreibung = new QGroupBox(QStringLiteral("Beschreibungstext für die Konten: (optional!)"), this);
    txtBeschreibung = Textfeld(fraBeschreibung, "txtBeschreibung", QStringLiteral("Kavrilon  - Autogeneriert"));
    (new QVBoxLayout(fraBeschreibung))->addWidget(txtBeschreibung);

    auto* fraContainer = new QGroupBox(QStringLiteral("User in diesem Container (OU) ablegen:"), this);
    txtContainer = Textfeld(fraContainer, "txtContainer", QStringLiteral("CN=Users"));
    cmdOUaussuchen = knopf(fraContainer, "cmdOUaussuchen", QString());
    cmdOUaussuchen->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdOUaussuchen->setToolTip(QStringLiteral("Container auswählen"));
    auto* c = new QHBoxLayout(fraContainer);
    c->addWidget(txtContainer, 1);
    c->addWidget(cmdOUaussuchen);

    auto* fraPasswort = new QGroupBox(QStringLiteral("Sollen automatisch Passwörter generiert werden?"), this);
    chkPasswort = Haken(fraPasswort, "chkPasswort", QStringLiteral("JA"), true);
    txtZeichen = Textfeld(fraPasswort, "txtZeichen", QStringLiteral("7"));
    txtZeichen->setMaximumWidth(50);
    // The radio buttons share fraPasswort as parent, which is what makes Qt treat them as one
    // exclusive group. Moving one to another parent would let two be checked at once.
    optKomplex = Option(fraPasswort, "optKomplex", QStringLiteral("komplex (Buchstaben, Sonderzeichen und Zahlen)"), true);
    optAlpha = Option(fraPasswort, "optAlpha", QStringLiteral("alphanumerisch (Buchstaben und Zahlen)"));
    optBuchstaben = Option(fraPasswort, "optBuchstaben", QStringLiteral("nur Buchstaben"));
    optZahlen = Option(fraPasswort, "optZahlen", QStringLiteral("nur Zahlen"));
    optFest = Option(fraPasswort, "optFest", QStringLiteral("Festes Passwort (vorgegeben für alle) ....................."));
    txtPasswort = Textfeld(fraPasswort, "txtPasswort");
    // A fixed password is not shown, and so never kept in the window's state.
    txtPasswort->setEchoMode(QLineEdit::Password);
    // Matches the default choice, which is not the fixed password; passwortZustand sets it again
    // after loading.
    txtPasswort->setEnabled(false);
    lblSonder = Beschriftung(fraPasswort, "lblSonder", QStringLiteral("diese Sonderz. verwenden"));
    txtSonderzeichen = Textfeld(fraPasswort, "txtSonderzeichen", QStringLiteral("§$%&/()=?*#!+-"));
    auto* p = new QGridLayout(fraPasswort);
    p->addWidget(chkPasswort, 0, 0);
    auto* laenge = new QHBoxLayout;
    laenge->addWidget(txtZeichen);
    laenge->addWidget(new QLabel(QStringLiteral("Zeichen lang"), fraPasswort));
    laenge->addStretch(1);
    p->addLayout(laenge, 0, 1);
    p->addWidget(optKomplex, 1, 0, 1, 2);
    p->addWidget(lblSonder, 2, 0, Qt::AlignRight);
    p->addWidget(txtSonderzeichen, 2, 1);
    p->addWidget(optAlpha, 3, 0, 1, 2);
    p->addWidget(optBuchstaben, 4, 0, 1, 2);
    p->addWidget(optZahlen, 5, 0, 1, 2);
    p->addWidget(optFest, 6, 0);
    p->addWidget(txtPasswort, 6, 1);
    p->setColumnStretch(1, 1);

    cmdUser2Excel = knopf(this, "cmdUser2Excel", QStringLiteral("Export der Logins nach Excel"));
    cmdUser2Text = knopf(this, "cmdUser2Text", QStringLiteral("Export der Logins in Textdatei"));
    cmdUserSofort = knopf(this, "cmdUserSofort", QStringLiteral("Weiter - Logineinstellungen "));
    cmdZurueck = knopf(this, "cmdZurueck", QStringLiteral(" Zurück"));

    auto* links = new QVBoxLayout;
    links->addWidget(fraNamen);
    links->addWidget(fraBeschreibung);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fraPasswort);
    rechts->addWidget(hinweis(this, QStringLiteral("Es wird eine Textdatei generiert, die dann über den Userimport "
                                                   "eingelesen werden kann. ")));
    rechts->addStretch(1);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdUser2Excel);
    unten->addWidget(cmdUser2Text);
    unten->addWidget(cmdUserSofort);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(erklaerung);
    l->addLayout(mitte, 1);
    l->addWidget(fraContainer);
    l->addLayout(unten);
    resize(860, 470);

    // clicked fires for the user's action only, not for setChecked in code. Restoring the saved
    // state therefore does not run these handlers and cannot overwrite the restored length.
    connect(chkPasswort, &QCheckBox::clicked, this, &frmAutogenerierung::chkPasswort_Click);
    for (QRadioButton* o : {optKomplex, optAlpha, optBuchstaben, optZahlen, optFest})
        connect(o, &QRadioButton::clicked, this, &frmAutogenerierung::optPasswort_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmAutogenerierung::cmdOUaussuchen_Click);
    connect(cmdUser2Text, &QPushButton::clicked, this, &frmAutogenerierung::cmdUser2Text_Click);
    connect(cmdUser2Excel, &QPushButton::clicked, this, &frmAutogenerierung::cmdUser2Excel_Click);
    connect(cmdUserSofort, &QPushButton::clicked, this, &frmAutogenerierung::cmdUserSofort_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
    // The picker button is of use only when the selection window is registered in this program;
    // otherwise it stays grey and the container has to be typed.
    cmdOUaussuchen->setEnabled(FensterartBekannt(QStringLiteral("frmDirectoryAuswahl")));

    // Load: the last use comes back; the states of the password controls
    // follow what was restored. Generated logins belong to no class.
    FormularLaden(this);
    // Comes after loading, because a saved blank container would otherwise replace the default
    // again.
    if (txtContainer->text().trimmed().isEmpty())
        txtContainer->setText(Modul.StandardUserOU);
    // Needed here because loading sets the controls without a click, so nothing else has matched
    // the enabled and visible states to them.
    passwortZustand();
    // These switches live in the shared Modul state and may still be set from other work, so they
    // are reset each time this window is built.
    Modul.HomesStrukturieren = false;
    Modul.KlassenverzeichnisAnlegen = false;
    Modul.KlassenOUAnlegen = false;
}

// Runs when the window is unloaded, through the back button and also through the hand-over to the
// import. The inputs are saved first; then the main window, if there is one, comes back to the
// front.
void frmAutogenerierung::beimEntladen()
{
    FormularSpeichern(this);
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
    }
}

// Derives the state of the password controls from the checkbox and the radio buttons alone, so it
// can be called at any time and as often as needed. With generation off, the special characters
// and the fixed password disappear, while the length and the modes stay visible but locked.
void frmAutogenerierung::passwortZustand()
{
    const bool an = chkPasswort->isChecked();
    lblSonder->setVisible(an);
    txtSonderzeichen->setVisible(an);
    txtPasswort->setVisible(an);
    txtSonderzeichen->setEnabled(an);
    txtZeichen->setEnabled(an);
    for (QRadioButton* o : {optKomplex, optAlpha, optBuchstaben, optZahlen, optFest})
        o->setEnabled(an);
    // Depends on the mode only; with generation off the field is hidden anyway.
    txtPasswort->setEnabled(optFest->isChecked());
}

void frmAutogenerierung::chkPasswort_Click()
{
    if (chkPasswort->isChecked()) {
        // A length that is already usable is kept, and only 0 or text that is not a number is
        // replaced. Switching off writes "0", so 7 turned off and on again comes back as 6 and not
        // as 7.
        if (AutoZeichenzahl(txtZeichen->text()) == 0)
            txtZeichen->setText(QStringLiteral("6"));
    } else {
        txtZeichen->setText(QStringLiteral("0"));
    }
    passwortZustand();
}

void frmAutogenerierung::optPasswort_Click()
{
    // Only the fixed mode needs the text field; the other modes leave its content in place but
    // locked.
    txtPasswort->setEnabled(optFest->isChecked());
}

AutoPasswortart frmAutogenerierung::gewaehlteArt() const
{
    if (optFest->isChecked())
        return AutoPasswortart::Fest;
    if (optAlpha->isChecked())
        return AutoPasswortart::Alpha;
    if (optBuchstaben->isChecked())
        return AutoPasswortart::Buchstaben;
    if (optZahlen->isChecked())
        return AutoPasswortart::Zahlen;
    // Complex is also the answer when no button is checked, so a mode is always returned.
    return AutoPasswortart::Komplex;
}

void frmAutogenerierung::cmdOUaussuchen_Click()
{
    ContainerauswahlZeigen(QStringLiteral("frmAutogenerierung"),
                           QStringLiteral("Festlegung der Organisationseinheit für die autogenerierten User"),
                           false);
}

// Reads all controls into m_lauf, then checks in this order: password length, the two questions of
// the hand-over, the number range. It returns false at the first failure, after the user has been
// told or has declined. m_lauf is already filled by then, so only the return value says whether a
// run may start.
bool frmAutogenerierung::EingabenPruefen(bool uebergabe)
{
    // Starts from a fresh record so that nothing of the previous run, such as eigeneZiehung,
    // survives.
    m_lauf = AutoLauf{};
    m_lauf.praefix = txtPraefix->text().trimmed();
    m_lauf.beschreibung = txtBeschreibung->text();
    m_lauf.anzahl = AutoZeichenzahl(txtZeichen->text());
    m_lauf.generieren = chkPasswort->isChecked();
    m_lauf.art = gewaehlteArt();
    m_lauf.festesPasswort = txtPasswort->text().trimmed();
    m_lauf.sonderzeichen = txtSonderzeichen->text();

    // Shows the message, puts the focus into the field concerned and returns false, so a check can
    // end with a single return statement.
    auto stop = [this](const QString& text, const QString& titel, QWidget* feld) {
        Meldung(text, MB::Information, titel);
        feld->setFocus();
        return false;
    };
    // Valid lengths are 1 to 256. The result counts only while passwords are generated, since
    // switching them off writes 0 into the field.
    const bool anzahlFalsch = m_lauf.anzahl <= 0 || m_lauf.anzahl > AutoHoechsteZeichenzahl;
    if (m_lauf.generieren && anzahlFalsch)
        return stop(QStringLiteral("Bitte Zeichenzahl des Passworts überprüfen!"), QStringLiteral("Falsche Eingabe"),
                    txtZeichen);
    // Asked only before a hand-over, where the accounts are about to be created; a plain export
    // skips both questions. Any answer other than yes stops the run.
    if (uebergabe) {
        const QString achtung = QStringLiteral("Achtung!") + CrLf +
                                QStringLiteral("Ihre Kennworteinstellungen entsprechen nicht den "
                                               "Standard-Sicherheitseinstellungen des Windows 2003 Servers. ");
        const QString weiter = CrLf + CrLf + QStringLiteral("Weiter mit diesen Einstellungen?");
        // Looks at the length in the field, not at whether generation is on. With generation off
        // the field normally holds 0, so the question appears then as well.
        if (m_lauf.anzahl < 6 &&
            Meldung(achtung + QStringLiteral("Die Kennwortlänge muss per Default mind. 6 Zeichen betragen. Die Logins "
                                             "können nicht angelegt werden, wenn die Mindest-Kennwortlänge der Domäne "
                                             "nicht herabgesetzt wurde...") +
                        weiter,
                    MB::YesNo | MB::Information,
                    QStringLiteral("Kennwort-Länge eventuell nicht ausreichend")) != MB::AntwortYes)
            return false;
        // Separate from the length question, so a short password in a simple mode leads to both,
        // one after the other.
        if (!optKomplex->isChecked() &&
            Meldung(achtung + QStringLiteral("Die Logins können nicht angelegt werden, wenn die Domänen-Richtlinie der "
                                             "Kennwortkomplexität nicht ausgeschaltet wurde...") +
                        weiter,
                    MB::YesNo | MB::Information,
                    QStringLiteral("Kennwort-Komplexität eventuell nicht ausreichend")) != MB::AntwortYes)
            return false;
    }
    if (!m_lauf.generieren) {
        // Brings the field and the record into line with the checkbox, in case another number was
        // restored or set while generation is off.
        txtZeichen->setText(QStringLiteral("0"));
        m_lauf.anzahl = 0;
    }
    // Comes last because it also writes the range to Modul.NummerVon and Modul.NummerBis, which
    // the steps after this check rely on.
    const AutoPruefung p = AutoNummernPruefen(txtPraefix->text(), txtVon->text(), txtBis->text());
    // The check knows the fields by name only; findChild turns the name into the control. Renaming
    // one of the three fields needs the same change in AutoNummernPruefen, or the lookup gives a
    // null pointer that stop would then use.
    if (!p.ok())
        return stop(p.text, p.titel, findChild<QLineEdit*>(p.feld));
    return true;
}

void frmAutogenerierung::LoginsGenerieren(bool eigeneZiehung)
{
    // The only value of the run that comes from the action and not from the controls: true for the
    // hand-over, false for both exports. The rest of m_lauf must already have been filled by
    // EingabenPruefen.
    m_lauf.eigeneZiehung = eigeneZiehung;
    ::LoginsGenerieren(m_lauf);
}

QString frmAutogenerierung::FileSave(const QString& titel, const QString& filter, const QString& ordner,
                                     const QString& endung)
{
    // The leading colons pick the free function; without them the method would call itself without
    // end.
    return ::FileSave(titel, filter, ordner, endung);
}

void frmAutogenerierung::cmdUser2Text_Click()
{
    if (!EingabenPruefen(false))
        return;
    // Both ends belong to the range: 1 to 16 gives 16 logins. The numbers are valid only after the
    // check above.
    const int anzahl = Modul.NummerBis - Modul.NummerVon + 1;
    // Generated before the file dialog, so the new logins stay in Modul even when the user cancels
    // it.
    LoginsGenerieren(false);
    const QString pfad = FileSave(QStringLiteral("Datei speichern unter"), QString(),
                                  ProgrammUnterpfad(QStringLiteral("Import")), QStringLiteral("txt"));
    // An empty path means that no file was chosen; the export ends without a message.
    if (pfad.isEmpty())
        return;
    // Asked here because AutogenerierungslisteSchreiben replaces an existing file without a
    // question of its own.
    if (QFileInfo::exists(pfad) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo | MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    // The file is written whole or not at all: a failure counts every login line.
    const int fehler = AutogenerierungslisteSchreiben(pfad, txtContainer->text()).isEmpty() ? 0 : anzahl;
    Meldung(QString::number(anzahl) + QStringLiteral(" User in Textdatei exportiert!") + CrLf +
                QString::number(fehler) + QStringLiteral(" Fehler aufgetreten"),
            MB::OK, QStringLiteral("Fertig!"));
}

void frmAutogenerierung::cmdUser2Excel_Click()
{
    if (!EingabenPruefen(false))
        return;
    // Draws the passwords afresh on every export, so a text file and a workbook made one after the
    // other hold different random passwords for the same logins.
    LoginsGenerieren(false);
    // The workbook goes to the desktop's spreadsheet program; a failure is
    // skipped without a message, as the other steps of the export are.
    TabelleZeigen(AutogenerierungsTabelle(txtContainer->text()), QStringLiteral("Autogenerierung"));
}
