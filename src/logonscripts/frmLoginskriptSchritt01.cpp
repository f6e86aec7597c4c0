/*
 * Takes the file name of the logon script and starts a fresh script table under it. Both handlers
 * that use the name first pass it through nameBrauchbar: cmdOpen_Click then looks for an existing
 * script on the logon share and opens it in the text editor, while cmdWeiter_Click fixes the
 * target, empties the script table and writes its header. The later steps add their sections to
 * that same table, so moving on from here discards what they had built before. The window's
 * entries are restored at the end of construction and saved when the user moves on.
 */
#include "logonscripts/frmLoginskriptSchritt01.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "app/texteditor.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/text.h"
#include "logonscripts/skriptdatei.h"
#include "logonscripts/skriptzeilen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The missing name stops the handler; a name leading out of its folder as well.
bool nameBrauchbar(const QString& name)
{
    // Blanks are dropped for this test alone. A field holding nothing but spaces counts as
    // missing, while a name with a stray space goes on to the next check as typed.
    if (BlankeEntfernen(name).isEmpty()) {
        Meldung(QStringLiteral("Bitte einen Dateinamen für das Loginskript eintragen!"),
                MB::OK | MB::Critical, QStringLiteral("Dateiname fehlt"));
        return false;
    }
    // The bare name is checked, before any folder is put in front of it. The message repeats the
    // rejected text so that the user sees what was refused.
    if (!SkriptnameZulaessig(name)) {
        Meldung(QStringLiteral("Ungültiger Dateiname: ") + name + CRLF +
                    QStringLiteral(
                        "Das Loginskript muss in der Freigabe NETLOGON liegen (kein Laufwerk, kein \"..\")!"),
                MB::OK | MB::Critical, QStringLiteral("Dateiname ungültig"));
        return false;
    }
    return true;
}

} // namespace

frmLoginskriptSchritt01::frmLoginskriptSchritt01()
    : Loginskriptschritt(1, QStringLiteral("Loginskript für die User der Domäne erstellen"))
{
    lblEinleitung = Beschriftung(
        inhalt(), "lblEinleitung",
        QStringLiteral(
            "Ein Loginskript wird bei jeder Anmeldung eines Users am Rechner ausgeführt. Es kann z. B. "
            "Netzlaufwerke und Drucker verbinden, Verknüpfungen anlegen, jede Anmeldung mitloggen und "
            "den Usern eine Mitteilung anzeigen.\n\nDieser Assistent bietet die wichtigsten "
            "Einstellungen an und erstellt daraus das Loginskript (VBScript) - Kenntnisse in VBScript "
            "sind dafür nicht nötig."));
    lblEinleitung->setWordWrap(true);

    fraDateiname =
        Benannt(new QGroupBox(QStringLiteral(" Dateiname des Loginskripts: "), inhalt()), "fraDateiname");
    txtDateiname = Textfeld(fraDateiname, "txtDateiname");
    cmdOpen = Knopf(fraDateiname, "cmdOpen", QStringLiteral("Check ob bereits vorhanden"));
    cmdHilfe = Hilfeknopf(fraDateiname, "cmdHilfe");
    QLabel* beispiel = Beschriftung(fraDateiname, "lblBeispiel",
                                    QStringLiteral("z. B. Loginskript.vbs oder Schuelerlogin.vbs"));
    QLabel* ablage = Beschriftung(
        fraDateiname, "lblAblage",
        QStringLiteral(
            "Das Loginskript wird automatisch in der Freigabe NETLOGON auf dem Server gespeichert!"));
    ablage->setWordWrap(true);
    auto* d = new QGridLayout(fraDateiname);
    d->addWidget(txtDateiname, 0, 0);
    d->addWidget(cmdHilfe, 0, 1);
    d->addWidget(cmdOpen, 0, 2);
    d->addWidget(beispiel, 1, 0, 1, 3);
    d->addWidget(ablage, 2, 0, 1, 3);

    fraEinstellungen =
        Benannt(new QGroupBox(QStringLiteral("  Einstellungen: "), inhalt()), "fraEinstellungen");
    chkFehler =
        Haken(fraEinstellungen, "chkFehler", QStringLiteral("Fehlerabfangroutine in Loginskript einbauen"));
    chkUebernehmen =
        Haken(fraEinstellungen, "chkUebernehmen",
              QStringLiteral("Ev. vorhandene Skriptzeilen beibehalten (Bestehendes Skript erweitern)"));
    auto* e = new QVBoxLayout(fraEinstellungen);
    e->addWidget(chkFehler);
    e->addWidget(chkUebernehmen);

    auto* l = new QVBoxLayout(inhalt());
    l->addWidget(lblEinleitung);
    l->addWidget(fraDateiname);
    l->addWidget(fraEinstellungen);
    l->addStretch();
    resize(600, 430);

    connect(cmdHilfe, &QPushButton::clicked, this, &frmLoginskriptSchritt01::cmdHilfe_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmLoginskriptSchritt01::cmdOpen_Click);

    // Restoring comes last, when the named fields and boxes exist and can take the saved values.
    FormularLaden(this);
}

void frmLoginskriptSchritt01::cmdHilfe_Click()
{
    Meldung(QStringLiteral("Geben Sie hier den gewünschten Dateinamen des Loginskriptes an. ") + CRLF + CRLF +
                QStringLiteral("z. B. Loginskript.vbs oder Loginskript_schueler.vbs") + CRLF + CRLF +
                QStringLiteral(
                    "Das Skript kann Usern im Active Directory zugewiesen werden und wird dann bei jedem "
                    "Login abgearbeitet"),
            MB::OK);
}

// A look without consequences for the wizard: the field, the target and the script table stay as
// they are, so the button can be pressed repeatedly before moving on.
void frmLoginskriptSchritt01::cmdOpen_Click()
{
    if (!nameBrauchbar(txtDateiname->text()))
        return;
    // Always the logon share: an existing script is looked for there only.
    const QString pfad = SkriptnameErgaenzen(Logonfreigabe() + txtDateiname->text());
    // Share and name are joined first and completed afterwards, so the existence check and the
    // editor work on one and the same path.
    if (SkriptdateiExistiert(pfad))
        TexteditorOeffnen(pfad);
    else
        Meldung(pfad + QStringLiteral(" nicht gefunden!"), MB::OK | MB::Critical,
                QStringLiteral("Datei nicht vorhanden"));
}

// The name test comes before everything else, so an unusable name leaves target and table
// untouched.
void frmLoginskriptSchritt01::cmdWeiter_Click()
{
    if (!nameBrauchbar(txtDateiname->text()))
        return;
    // The completed name goes back into the field before the form is saved, so the display, the
    // saved state and the target agree.
    txtDateiname->setText(SkriptnameErgaenzen(txtDateiname->text()));
    const QString name = txtDateiname->text();
    SkriptzielFestlegen(name);

    // A new run: the whole table anew, the header with this moment.
    SkriptzeilenLeeren();
    // Section 0 is the header. It has to follow the emptying of the table, which would otherwise
    // remove it again.
    AbschnittSetzen(0, SkriptKopf(SkriptUhrzeit()));
    FormularSpeichern(this);

    // The bulk logon-script window takes the name; loaded, not shown.
    if (QWidget* sammel = FensterHolen(QStringLiteral("frmSammel_Loginskript")))
        if (auto* feld = sammel->findChild<QLineEdit*>(QStringLiteral("txtLoginskript")))
            feld->setText(name);
    // Reached even when the bulk window or its field is not found; the name is then simply not
    // passed on.
    weitergehen();
}
