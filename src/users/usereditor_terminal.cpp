// Page 9 "&Terminaldienste" of the user editor: terminal-server settings.

#include "directory/terminalserver.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"
#include "users/frmUserEditieren_rechte.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/suche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace editor;

// Builds the widgets first and then the layouts that hold them. The values set here are the
// defaults that TerminalserverLesen leaves in place where a user has no stored path or drive.
QWidget* frmUserEditieren::seiteTerminal()
{
    auto* seite = Benannt(new QWidget, "SeiteTerminal");
    optTSerlauben = Option(seite, "optTSerlauben", QStringLiteral("Terminalserverlogin erlauben"), true);
    optTSnichterlauben =
        Option(seite, "optTSnichterlauben", QStringLiteral("Terminalserverlogin nicht erlauben"));
    gruppe(seite, {optTSerlauben, optTSnichterlauben});
    QGroupBox* home = rahmen(seite, "fraTSHome", QStringLiteral("Terminalserver Homedirectory"));
    txtTSHomePfad = Textfeld(home, "txtTSHomePfad");
    chkTSHomeAnlegen = Haken(home, "chkTSHomeAnlegen", QStringLiteral("anlegen?"), true);
    cmbTSDrive = Benannt(new QComboBox(home), "cmbTSDrive");
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbTSDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    // Must be editable for texts outside A: to Z:. setCurrentText on a fixed list ignores a text
    // that is not among its items, so such a stored drive would not show.
    cmbTSDrive->setEditable(true);
    cmbTSDrive->setCurrentText(QStringLiteral("T:"));
    auto* hl = new QGridLayout(home);
    hl->addWidget(Beschriftung(home, "lblTSHome", QStringLiteral("Pfad:")), 0, 0);
    hl->addWidget(txtTSHomePfad, 0, 1);
    hl->addWidget(chkTSHomeAnlegen, 0, 2);
    hl->addWidget(Beschriftung(home, "lblTSDrive", QStringLiteral("Laufwerk:")), 1, 0);
    hl->addWidget(cmbTSDrive, 1, 1, Qt::AlignLeft);
    // The path column takes the spare width; label and checkbox keep their size.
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
    // The pages before this one are built: their option handlers can be wired.
    profilOptionenVerbinden();
    return seite;
}

// Reads the settings into the page and returns "OK" or a message for the caller to show. If the
// user cannot be bound, the widgets are not touched.
QString frmUserEditieren::TerminalserverLesen(const QString& adsPfad)
{
    AdsObjekt user = AdsBinden(adsPfad);
    QString fehler;
    const QVariant wert = user.gueltig() ? user.Get(QStringLiteral("userParameters")) : QVariant();
    // Copied right after the read, because FehlerLoeschen below wipes the error in the object.
    const AdsFehler f = user.Fehler();
    // A user without stored settings reads as the defaults (logon allowed).
    if (!user.gueltig()) {
        fehler = f.text;
    } else {
        // These three codes say that the attribute is absent, which is normal for a user without
        // terminal settings. Any other code is reported as an error.
        if (!f.ok() && f.nummer != AdsHr::EigenschaftFehlt && f.nummer != AdsHr::EigenschaftNichtGesetzt &&
            f.nummer != AdsHr::AttributFehlt)
            fehler = f.text;
        user.FehlerLoeschen();
        const TerminalserverEinstellungen e = TerminalserverWerteLesen(wert.toString());
        optTSerlauben->setChecked(e.AllowLogon);
        optTSnichterlauben->setChecked(!e.AllowLogon);
        // An empty stored value leaves the widget as it is, so the drive box keeps its "T:" until
        // a user with a stored drive is read.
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

namespace {

// The trimmed path with the login and the class OU put in for the placeholders.
QString platzhalterErsetzen(const QString& text, const QString& login, const QString& ou)
{
    // With login "mmeier" and ou "5a", " \\srv\%OU%\%username% " becomes "\\srv\5a\mmeier".
    // replace is case-sensitive, which is why both spellings of the user name are listed.
    QString p = text.trimmed();
    p.replace(QStringLiteral("%username%"), login);
    p.replace(QStringLiteral("%Username%"), login);
    p.replace(QStringLiteral("%OU%"), ou);
    p.replace(QStringLiteral("%Klasse%"), ou);
    return p;
}

// The command line that sets one value, as an administrator would type it;
// the value quoted whole, so the log shows exactly what was written.
QString befehlszeile(const QString& dns, const QString& login, const QString& einstellung,
                     const QString& wert)
{
    // Serves only the log. A drive of "T:" for login "mmeier" gives: TS, the DNS name, mmeier,
    // TerminalServerHomeDirDrive "T:".
    return QStringLiteral("TS ") + dns + QLatin1Char(' ') + login + QLatin1Char(' ') + einstellung +
           QStringLiteral(" \"") + wert + QLatin1Char('"');
}

} // namespace

// SpeicherRahmen calls the steps only with a bound object. They write the settings first and then
// handle the two folders. A failed step is noted in fehlschlaege and the rest still run, so one
// message at the end can name all of them. The 2 is the progress shown once the wait window is up.
void frmUserEditieren::Save_Terminal()
{
    SpeicherRahmen(2, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        QStringList fehlschlaege;
        // The login comes from the bound object, not from a field of the editor, so paths and
        // rights belong to the user who is really being saved.
        const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
        ldap.FehlerLoeschen();
        if (login.isEmpty()) {
            // Every path would lack the login and name a base folder.
            editorrechte::FehlschlaegeMelden(
                lauf,
                {QStringLiteral("Loginname nicht lesbar: keine Einstellung, kein Ordner, keine Rechte")});
            return;
        }
        const QString dns = AdsSystemInformation().DomainDNSName;
        // Shared state: the domain's DNS name stands as the terminal server from here on, also
        // after this save.
        Modul.Terminalserver = dns;
        const QString ou = OUvonUser(login);
        const bool gemeinsam = chkGemeinsamesTSProfil->isChecked();
        const QString home = platzhalterErsetzen(txtTSHomePfad->text(), login, ou);
        // A shared profile path is only trimmed, so a placeholder in it is stored as typed. A
        // personal path gets login and class put in, and the same finished text serves the setting
        // and the folder.
        const QString profil = gemeinsam ? txtTSProfilPfad->text().trimmed()
                                         : platzhalterErsetzen(txtTSProfilPfad->text(), login, ou);
        const QString laufwerk = cmbTSDrive->currentText();
        const bool erlaubt = optTSerlauben->isChecked();

        // Each value whole, in-process; an empty value clears the setting.
        Debuglog(befehlszeile(dns, login, QStringLiteral("TerminalServerProfilePath"), profil));
        Debuglog(befehlszeile(dns, login, QStringLiteral("TerminalServerHomeDir"), home));
        Debuglog(befehlszeile(dns, login, QStringLiteral("TerminalServerHomeDirDrive"), laufwerk));
        Debuglog(QStringLiteral("TS ") + dns + QLatin1Char(' ') + login +
                 (erlaubt ? QStringLiteral(" AllowLogonTerminalServer 1 ")
                          : QStringLiteral(" AllowLogonTerminalServer 0 ")));
        // Anything but "OK" is kept as a failure text; the folder steps below run all the same.
        const QString ts = TerminalserverSetzenPerBefehl(dns, login, home, profil, laufwerk, erlaubt, true);
        if (ts != QLatin1String("OK"))
            fehlschlaege << ts;
        lauf.fortschritt(3);

        // Runs once, ahead of both folders, so login, chosen rights and groups are in the rights
        // table before any folder gets its rights.
        editorrechte::TabelleFuellen(*this, login);
        // An empty path means the setting is being cleared, so there is no folder to handle and
        // nothing to report. A base folder is skipped too, but that is reported, since setting one
        // user's rights on it would affect all folders below.
        auto ordner = [&](QCheckBox* anlegen, const QString& pfad) {
            if (pfad.isEmpty())
                return;
            if (editorrechte::IstBasisordner(pfad, login)) {
                fehlschlaege << QStringLiteral("Basisordner ") + pfad +
                                    QStringLiteral(" übersprungen: kein Ordner, keine Rechte");
                return;
            }
            // The checkbox decides only about creating the folder. Rights are set in both cases,
            // so an existing folder gets them too.
            if (anlegen->isChecked()) {
                const QString r = OrdnerAnlegen(pfad);
                Debuglog(pfad + QStringLiteral(" - ") + r);
                // An empty answer counts as success just like "OK". After a failure the rights
                // call still follows, so one folder can add several messages.
                if (!r.isEmpty() && r != QLatin1String("OK"))
                    fehlschlaege << QStringLiteral("Ordner ") + pfad + QStringLiteral(": ") + r;
            }
            fehlschlaege << editorrechte::OrdnerrechteSetzen(pfad);
        };
        ordner(chkTSHomeAnlegen, home);
        // A shared profile belongs to many users: its folder and rights stay.
        if (!gemeinsam)
            ordner(chkTSProfilanlegen, profil);
        // 5 is the maximum SpeicherRahmen gives the progress bar.
        lauf.fortschritt(5);
        // Comes last, when the list is complete. With an empty list nothing is marked as failed
        // and the frame shows its success message.
        editorrechte::FehlschlaegeMelden(lauf, fehlschlaege);
    });
}
