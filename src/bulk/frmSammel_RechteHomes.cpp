/*
 * Builds the window that sets home-folder rights afresh for the chosen users, and starts that run.
 * The constructor lays out a row of rights per account and a frame for further groups. On start
 * the controls are read once into a rights table, which goes with the logins to
 * RechteHomesSetzen(). The outcome stays in m_ergebnis until the next start, so a caller can ask
 * for it after the run.
 */
#include "bulk/frmSammel_RechteHomes.h"

#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "bulk/protokollanzeige.h"
#include "bulk/sammelrechte.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/rechte.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSammel_RechteHomes::frmSammel_RechteHomes()
    : SammelFenster({.name = QStringLiteral("frmSammel_RechteHomes"),
                     .titel = QStringLiteral("Pfade und Rechte ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Reset-Rechte Homedirectory"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::Nichts})
{
    setWindowTitle(QStringLiteral("Zugriffsrechte ändern"));
    Label1 = Beschriftung(
        inhalt, "Label1",
        QStringLiteral("Rechte des Homeverzeichnis für ausgewählte User neu setzen - CleanUp ACL"));
    frmZugriffsrechte =
        Benannt(new QGroupBox(QStringLiteral("Zugriffsrechte auf Homedirectory neu setzen:"), inhalt),
                "frmZugriffsrechte");
    QGridLayout* raster =
        rechterasterAnlegen(frmZugriffsrechte, QStringLiteral(" User"),
                            QStringLiteral(" Gruppe Administratoren"), QStringLiteral(" Administrator"),
                            {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")});
    raster->addWidget(Beschriftung(frmZugriffsrechte, "Label24", QStringLiteral("Read-Write-Full")), 0, 1, 1,
                      3);
    // The user's row cannot be switched off: tabelle() takes over the user's right without asking
    // chkUser, so the box must not offer a choice.
    chkUser->setEnabled(false);
    frmZugriffgruppen = zugriffsrahmenAnlegen(inhalt, nullptr);
    frmZugriffgruppen->setObjectName(QStringLiteral("frmZugriffgruppen"));
    frmZugriffgruppen->setTitle(QStringLiteral("Weitere Gruppen mit Zugriff auf Home:"));

    auto* seite = new QVBoxLayout(inhalt);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(Label1);
    seite->addWidget(frmZugriffsrechte);
    seite->addWidget(frmZugriffgruppen, 1);

    connect(cmdListeBearbeiten, &QPushButton::clicked, this, [this] { cmdListeBearbeiten_Click(); });

    FormularLaden(this);
    DomaeneFuellen();
    AdministratorenZeileErgaenzen(*this);
}

void frmSammel_RechteHomes::cmdListeBearbeiten_Click()
{
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmZugriffGruppenSammel"));
}

HomeRechtetabelle frmSammel_RechteHomes::tabelle() const
{
    HomeRechtetabelle t;
    t.userRecht = RechtDerZeile(optFull_User, optRead_User, optWrite_User);
    t.administrator = chkAdmin->isChecked();
    // The right is filled in even when chkAdmin is unticked; the separate flag administrator says
    // whether the row was ticked.
    t.administratorRecht = RechtDerZeile(optFull_Admin, optRead_Admin, optWrite_Admin);
    for (int i = 0; i < lstZugriffGruppen->count(); ++i)
        t.gruppen << lstZugriffGruppen->item(i)->text();
    return t;
}

void frmSammel_RechteHomes::cmdStart_Click()
{
    Modul.SammelAbbruch = false;
    // Cleared first, so that a refused start cannot leave the previous run's result behind;
    // without logins it ends as Abgelehnt.
    m_ergebnis = {};
    const QStringList logins = SammelStartLogins(*this);
    if (logins.isEmpty()) {
        m_ergebnis.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return;
    }
    Protokollanzeige anzeige(*this);
    anzeige.ohneSeriendruck = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // tabelle() is evaluated once here, so all users of the run get the same settings. Qt keeps
    // override cursors on a stack: no return may come between setting and restoring this one.
    m_ergebnis = RechteHomesSetzen(logins, tabelle(), anzeige);
    QApplication::restoreOverrideCursor();
}
