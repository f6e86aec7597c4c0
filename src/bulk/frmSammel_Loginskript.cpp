/*
 * Builds a window that writes one login script name to the chosen users, or clears the entry. The
 * domain shown is shared with other windows through Modul.Domaene: eigeneEinrichtung fills the
 * field from it, and cmdAuswahlAendern_Click writes the field back. On start, cmdStart_Click
 * prepares the summary text and hands over to SammelFenster; pruefen asks about an empty name, and
 * userAendern sets the trimmed name on one account.
 */
#include "bulk/frmSammel_Loginskript.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each name serves both as the test that enables a button and as the key that opens the window, so
// the two uses cannot drift apart.
const QString kServerpicker = QStringLiteral("frmRechnerAuswählen");
const QString kAssistent = QStringLiteral("frmLoginskriptSchritt01");
} // namespace

frmSammel_Loginskript::frmSammel_Loginskript()
    : SammelFenster({.name = QStringLiteral("frmSammel_Loginskript"),
                     .titel = QStringLiteral("Loginskript ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Loginskript"),
                     .entladen = SammelEntladen::A,
                     .laden = SammelLaden::NurEigene})
{
    QLabel* unter =
        Beschriftung(inhalt, "lblSubHeader", QStringLiteral("Loginskript für ausgewählte User neu setzen"));
    Hervorheben(unter);

    auto* server = new QGroupBox(QStringLiteral("Domäne / Server:"), inhalt);
    server->setObjectName(QStringLiteral("Frame5"));
    txtRechner = Textfeld(server, "txtRechner");
    cmdSuchen = Knopf(server, "cmdSuchen", QStringLiteral("Suchen"));
    auto* s = new QHBoxLayout(server);
    s->addWidget(txtRechner, 1);
    s->addWidget(cmdSuchen);

    auto* skript = new QGroupBox(QStringLiteral("Loginskript setzen:"), inhalt);
    skript->setObjectName(QStringLiteral("Frame22"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    QLabel* netlogon =
        Beschriftung(skript, "Label3",
                     QStringLiteral("Das Loginskript muss in der Freigabe NETLOGON auf dem Server liegen"));
    netlogon->setWordWrap(true);
    auto* k = new QVBoxLayout(skript);
    k->addWidget(txtLoginskript);
    k->addWidget(Beschriftung(skript, "Label38",
                              QStringLiteral("Nur Dateiname! (*.bat, *.vbs -> z.B. Loginskript.vbs)")));
    k->addWidget(netlogon);

    QLabel* assistent = Beschriftung(
        inhalt, "Label1",
        QStringLiteral("Assistenten zur komfortablen Erstellung komplexer vbs-Loginskripts starten"));
    assistent->setWordWrap(true);
    cmdImportassistent = Knopf(inhalt, "cmdImportassistent", QStringLiteral("Skriptassistent starten"));
    cmdImportassistent->setToolTip(
        QStringLiteral("Assistenten zur Erstellung eines komplexen Loginskriptes starten"));

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(unter);
    l->addWidget(server);
    l->addWidget(skript);
    l->addWidget(assistent);
    // Left alignment keeps the button at its own width instead of stretching it across the window.
    l->addWidget(cmdImportassistent, 0, Qt::AlignLeft);
    l->addStretch(1);

    // The pickers open once their windows are available.
    cmdSuchen->setEnabled(FensterartBekannt(kServerpicker));
    cmdImportassistent->setEnabled(FensterartBekannt(kAssistent));
    connect(cmdSuchen, &QPushButton::clicked, this, [this] { cmdSuchen_Click(); });
    connect(cmdImportassistent, &QPushButton::clicked, this, [this] { cmdImportassistent_Click(); });

    // The question about an empty name comes before the progress is set.
    laufoptionen.maximumNachPruefung = true;
    // Comes last, when the controls exist and the run option is set. eigeneEinrichtung writes to
    // txtRechner, so that field must have been created before it is called.
    rahmenLaden();
}

void frmSammel_Loginskript::eigeneEinrichtung()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    txtRechner->setText(Modul.Domaene);
}

void frmSammel_Loginskript::cmdAuswahlAendern_Click()
{
    // Stored before the base class acts, so whatever it opens or reads from then on finds the
    // typed domain in Modul.Domaene.
    Modul.Domaene = txtRechner->text();
    SammelFenster::cmdAuswahlAendern_Click();
}

void frmSammel_Loginskript::cmdSuchen_Click()
{
    // Override cursors are stacked by Qt, so this call needs exactly one matching restore; without
    // it the wait cursor would stay for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The caller's name is set before the picker is opened, so it is already in the shared state
    // when that window starts.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kServerpicker);
    // The picker has loaded its list by now.
    QApplication::restoreOverrideCursor();
}

void frmSammel_Loginskript::cmdImportassistent_Click()
{
    FensterZeigen(kAssistent);
}

void frmSammel_Loginskript::cmdStart_Click()
{
    // Built at each start because the name can change between runs. The field text " login.vbs "
    // gives "Loginskript login.vbs für ". It must be set before the base class starts the run.
    laufoptionen.zusammenfassungAnfang =
        QStringLiteral("Loginskript ") + txtLoginskript->text().trimmed() + QStringLiteral(" für ");
    SammelFenster::cmdStart_Click();
}

bool frmSammel_Loginskript::pruefen()
{
    // Only a field with nothing in it is asked about; blanks clear the entry as well.
    if (!txtLoginskript->text().isEmpty())
        return true;
    // Only a clear Yes lets the run go on with an empty name; any other answer puts the focus back
    // in the field and returns false.
    if (Meldung(QStringLiteral("Wollen Sie den Loginskript-Eintrag bei allen gewählten Usern leer setzen?"),
                MB::YesNo + MB::Exclamation, QStringLiteral("Kein Loginskript angegeben")) == MB::AntwortYes)
        return true;
    txtLoginskript->setFocus();
    return false;
}

void frmSammel_Loginskript::userAendern(SammelUser& u)
{
    // Trimmed in the same way as in the summary, so both carry the same name. The field is read
    // again for each user, and an empty result clears the entry.
    u.konto.setLoginScript(txtLoginskript->text().trimmed());
}
