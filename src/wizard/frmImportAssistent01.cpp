/*
 * Asks for the target server or domain and the container for imported users, and hands both to the
 * import settings. The fields start from Modul, and Form_Activate fills an empty server field when
 * the window becomes active. Two picker windows can supply values; they learn from the object name
 * which window called them. cmdWeiter_Click checks the server, then writes Modul and the frmImport
 * window, and only then moves to step 2.
 */
#include "wizard/frmImportAssistent01.h"

#include "app/containerauswahl.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/plattform.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same names open the pickers and decide whether their buttons are enabled, so they must match
// the names the windows are registered under.
const QString Rechnerauswahl = QStringLiteral("frmRechnerAuswählen");
const QString Containerauswahl = QStringLiteral("frmDirectoryAuswahl");

} // namespace

frmImportAssistent01::frmImportAssistent01()
    : Assistentenschritt(1, QStringLiteral("Import von User aus beliebigen Textdateien - Hilfestellung durch "
                                           "Wizard: Wo sollen die User angelegt werden?"))
{
    fraRechner = Benannt(new QGroupBox(QStringLiteral("User in Domäne / auf Server anlegen:"), inhalt()),
                         "fraRechner");
    QLabel* hinweisRechner = Beschriftung(
        fraRechner, "lblRechner",
        QStringLiteral("Hier wird ein gültiger Domänenname (Kurzform oder DNS-Name) oder der Name eines Servers "
                       "benötigt, auf dem die User angelegt werden sollen."));
    hinweisRechner->setWordWrap(true);
    txtRechner = Textfeld(fraRechner, "txtRechner");
    cmdSuchen = Benannt(new QPushButton(QStringLiteral("Suchen"), fraRechner), "cmdSuchen");
    auto* r = new QGridLayout(fraRechner);
    r->addWidget(hinweisRechner, 0, 0, 1, 2);
    r->addWidget(txtRechner, 1, 0);
    r->addWidget(cmdSuchen, 1, 1);

    fraContainer = Benannt(new QGroupBox(QStringLiteral("Basiscontainer für importierte User:"), inhalt()),
                           "fraContainer");
    QLabel* hinweisContainer = Beschriftung(
        fraContainer, "lblContainer",
        QStringLiteral("Hier wird ein gültiger LDAP-Name der gewünschten Organisationseinheit (OU) benötigt, in "
                       "der alle Userobjekte (und eventuelle Klassen-OUs) abgelegt werden sollen."));
    hinweisContainer->setWordWrap(true);
    QLabel* hinweisKnopf = Beschriftung(
        fraContainer, "lblContainerKnopf",
        QStringLiteral("Mit dem Knopf daneben wählen Sie den Container direkt aus dem Active Directory aus."));
    hinweisKnopf->setWordWrap(true);
    txtContainer = Textfeld(fraContainer, "txtContainer");
    cmdOUaussuchen = Benannt(new QPushButton(QStringLiteral("AD - OU?"), fraContainer), "cmdOUaussuchen");
    auto* c = new QGridLayout(fraContainer);
    c->addWidget(hinweisContainer, 0, 0, 1, 2);
    c->addWidget(txtContainer, 1, 0);
    c->addWidget(cmdOUaussuchen, 1, 1);
    c->addWidget(hinweisKnopf, 2, 0, 1, 2);

    auto* l = new QVBoxLayout(inhalt());
    l->addWidget(fraRechner);
    l->addWidget(fraContainer);
    l->addStretch();
    resize(620, 440);

    connect(cmdSuchen, &QPushButton::clicked, this, &frmImportAssistent01::cmdSuchen_Click);
    connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmImportAssistent01::cmdOUaussuchen_Click);
    // The pickers come with their own windows.
    cmdSuchen->setEnabled(FensterartBekannt(Rechnerauswahl));
    cmdOUaussuchen->setEnabled(FensterartBekannt(Containerauswahl));

    // Loading.
    txtContainer->setText(Modul.Konfiguration[23]);
    // May be empty at this point; Form_Activate then puts the domain into the field.
    txtRechner->setText(Modul.Domaenencontroller);
}

bool frmImportAssistent01::event(QEvent* e)
{
    // Activation is handled in addition to the normal processing. The event still has to go to the
    // base class, or the window would miss its own activation handling.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return Assistentenschritt::event(e);
}

void frmImportAssistent01::Form_Activate()
{
    auto& m = Modul;
    // Has to come before the field is filled, because the field takes its value from Domaene.
    if (m.Domaene.isEmpty())
        m.Domaene = AngemeldeteDomaene();
    // The server picker writes the field and closes, which activates this
    // window again: only an empty field takes the domain.
    if (txtRechner->text().isEmpty())
        txtRechner->setText(m.Domaene);
}

void frmImportAssistent01::cmdSuchen_Click()
{
    // The hourglass while the picker lists the domain controllers (its load).
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the picker opens, so the caller's name is already there while the picker loads.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(Rechnerauswahl);
    // Qt stacks override cursors, so each set needs exactly one restore. A return added between
    // the two would leave the hourglass on for the whole application.
    QApplication::restoreOverrideCursor();
}

void frmImportAssistent01::cmdOUaussuchen_Click()
{
    ContainerauswahlZeigen(
        objectName(), QStringLiteral("Festlegung der Organisationseinheit für die importierten User"), false);
}

void frmImportAssistent01::cmdWeiter_Click()
{
    auto& m = Modul;
    // The server becomes the domain controller that gets the administrator's
    // credentials: only a server of the domain is taken; otherwise nothing
    // is written and the step stays.
    const QString rechner = txtRechner->text().trimmed();
    // The check works on the trimmed text, so blanks around the name do not matter to it. An empty
    // grund means the server was accepted; otherwise it holds the reason shown to the user.
    if (!rechner.isEmpty()) {
        if (const QString grund = DomaenenserverPruefen(rechner); !grund.isEmpty()) {
            Meldung(grund + QStringLiteral("\r\nBitte einen Domänencontroller der Domäne angeben."),
                    MB::Exclamation, QStringLiteral("Server"));
            txtRechner->setFocus();
            return;
        }
    }
    m.StandardUserOU = txtContainer->text();
    // Entry 23 is also what the constructor reads, so the container appears again when this step
    // is next loaded.
    m.Konfiguration[23] = txtContainer->text();
    m.Domaenencontroller = txtRechner->text();
    frmImport& import = Form<frmImport>();
    import.txtContainer->setText(m.StandardUserOU);
    import.txtRechner->setText(txtRechner->text());
    // Collects the access groups from the import window into entry 48, joined by commas: rows "A"
    // and "B" become "A,B". Step 2 fills its own list from that entry while it is being
    // constructed, so this must be written before weitergehen() loads it.
    QStringList gruppen;
    for (int i = 0; i < import.lstZugriffGruppen->count(); ++i)
        gruppen << import.lstZugriffGruppen->item(i)->text();
    m.Konfiguration[48] = gruppen.join(QLatin1Char(','));
    weitergehen();
}
