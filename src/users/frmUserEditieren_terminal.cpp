// Page 9 "&Terminaldienste" of the user editor: terminal-server settings.

#include "directory/terminalserver.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

// Builds the page with its defaults: logon allowed, both folders to be created, drive "T:".
// TerminalserverLesen writes into these controls, so this must have run before it. The page has no
// parent and belongs to the caller.
QWidget* frmUserEditieren::seiteTerminal()
{
    auto* seite = Benannt(new QWidget, "SeiteTerminal");
    optTSerlauben = Option(seite, "optTSerlauben", QStringLiteral("Terminalserverlogin erlauben"), true);
    optTSnichterlauben = Option(seite, "optTSnichterlauben", QStringLiteral("Terminalserverlogin nicht erlauben"));
    gruppe(seite, {optTSerlauben, optTSnichterlauben});
    QGroupBox* home = rahmen(seite, "fraTSHome", QStringLiteral("Terminalserver Homedirectory"));
    txtTSHomePfad = Textfeld(home, "txtTSHomePfad");
    chkTSHomeAnlegen = Haken(home, "chkTSHomeAnlegen", QStringLiteral("anlegen?"), true);
    cmbTSDrive = Benannt(new QComboBox(home), "cmbTSDrive");
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbTSDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    cmbTSDrive->setEditable(true);
    // Sets the edit text only, since the box is already editable; the selected index does not
    // follow. Read the drive from the current text.
    cmbTSDrive->setCurrentText(QStringLiteral("T:"));
    auto* hl = new QGridLayout(home);
    hl->addWidget(Beschriftung(home, "lblTSHome", QStringLiteral("Pfad:")), 0, 0);
    hl->addWidget(txtTSHomePfad, 0, 1);
    hl->addWidget(chkTSHomeAnlegen, 0, 2);
    hl->addWidget(Beschriftung(home, "lblTSDrive", QStringLiteral("Laufwerk:")), 1, 0);
    hl->addWidget(cmbTSDrive, 1, 1, Qt::AlignLeft);
    hl->setColumnStretch(1, 1);
    QGroupBox* profil = rahmen(seite, "fraTSProfil", QStringLiteral("Terminalserver Profildirectory"));
    txtTSProfilPfad = Textfeld(profil, "txtTSProfilPfad");
    chkTSProfilanlegen = Haken(profil, "chkTSProfilanlegen", QStringLiteral("anlegen?"), true);
    chkGemeinsamesTSProfil =
        Haken(profil, "chkGemeinsamesTSProfil", QStringLiteral("gemeinsames Terminalserver-Profil"));
    auto* pl = new QGridLayout(profil);
    pl->addWidget(Beschriftung(profil, "lblTSProfil", QStringLiteral("Pfad:")), 0, 0);
    pl->addWidget(txtTSProfilPfad, 0, 1);
    pl->addWidget(chkTSProfilanlegen, 0, 2);
    pl->addWidget(chkGemeinsamesTSProfil, 1, 1);
    pl->setColumnStretch(1, 1);
    auto* s = new QVBoxLayout(seite);
    s->addWidget(optTSerlauben);
    s->addWidget(optTSnichterlauben);
    s->addWidget(home);
    s->addWidget(profil);
    s->addStretch();
    return seite;
}

// Binds the account at the given path, takes its userParameters value, has
// TerminalserverWerteLesen split it, and puts the results into the page's controls. The answer is
// the literal "OK" or a message beginning with a fixed German sentence, so a caller can compare
// with "OK".
QString frmUserEditieren::TerminalserverLesen(const QString& adsPfad)
{
    AdsObjekt user = AdsBinden(adsPfad);
    QString fehler;
    // The attribute is requested only from a bound object; otherwise the value stays an invalid
    // QVariant.
    const QVariant wert = user.gueltig() ? user.Get(QStringLiteral("userParameters")) : QVariant();
    // Keeps a copy of the error for both branches below; it has to be taken before FehlerLoeschen
    // clears the object's own.
    const AdsFehler f = user.Fehler();
    // A user without stored settings reads as the defaults (logon allowed).
    if (!user.gueltig()) {
        // Without a bound account no control is touched, and the page keeps what it showed before.
        fehler = f.text;
    } else {
        // The three codes listed here mean the attribute is not there, which is normal for an
        // account without such settings. Another error is noted for the answer, yet the controls
        // are still filled from whatever value was read.
        if (!f.ok() && f.nummer != AdsHr::EigenschaftFehlt && f.nummer != AdsHr::EigenschaftNichtGesetzt &&
            f.nummer != AdsHr::AttributFehlt)
            fehler = f.text;
        user.FehlerLoeschen();
        const TerminalserverEinstellungen e = TerminalserverWerteLesen(wert.toString());
        optTSerlauben->setChecked(e.AllowLogon);
        optTSnichterlauben->setChecked(!e.AllowLogon);
        // An empty value leaves the control as it is. On a freshly built page an account without a
        // stored drive therefore still shows "T:".
        if (!e.TerminalServicesHomeDirectory.isEmpty())
            txtTSHomePfad->setText(e.TerminalServicesHomeDirectory);
        if (!e.TerminalServicesHomeDrive.isEmpty())
            cmbTSDrive->setCurrentText(e.TerminalServicesHomeDrive);
        if (!e.TerminalServicesProfilePath.isEmpty())
            txtTSProfilPfad->setText(e.TerminalServicesProfilePath);
    }
    if (fehler.isEmpty())
        return QStringLiteral("OK");
    return QStringLiteral("Fehler beim Einlesen der Terminalservereinstellungen ") + fehler;
}

// Written with the terminal-services page's own issue.
void frmUserEditieren::Save_Terminal() {}
