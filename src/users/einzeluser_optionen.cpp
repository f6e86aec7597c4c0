// The option handlers of the single-user window: each keeps the controls that
// belong to its option consistent at the moment the operator changes it.
#include "users/frmUser.h"

#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Strips the per-user and per-class parts to leave one path for everybody. In
// \\srv\profile\%Klasse%\%Username% the user placeholder goes first, then \%Klasse%, and the chop
// drops the backslash left over, giving \\srv\profile. Spellings not listed, such as %ou%, stay in
// the path.
QString GemeinsamerProfilpfad(const QString& pfad)
{
    QString p = pfad;
    for (const char* teil : {"%username%", "%Username%", "\\%OU%", "\\%Klasse%", "\\%Ou%"})
        p.remove(QString::fromLatin1(teil), Qt::CaseSensitive);
    if (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

// ---------------------------------------------------------------- home folder

void frmUser::chkCreateHome_Click()
{
    if (chkCreateHome->isChecked()) {
        // Overwrites whatever stood in the field. No separator is inserted, so it has to come from
        // the end of Modul.PfadHomes.
        txtHome->setText(Modul.PfadHomes + txtLoginname->text());
        txtHome->setEnabled(true);
        cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
        cmbHomeDrive->setEnabled(true);
        return;
    }
    homeEintragLoeschenFragen();
}

void frmUser::frmchkHome_Click()
{
    if (!frmchkHome->isChecked())
        homeEintragLoeschenFragen();
}

// Shared by both home check boxes when they are unticked. Any answer but Yes keeps path and drive,
// and the tick is not restored, so an unticked box can stand beside a filled path.
void frmUser::homeEintragLoeschenFragen()
{
    if (Meldung(QStringLiteral("Soll ich den Eintrag ") + txtHome->text() + QStringLiteral(" löschen?"),
                MB::YesNo + MB::Question, QStringLiteral("Ohne Homedirectory")) != MB::AntwortYes)
        return;
    txtHome->clear();
    txtHome->setEnabled(false);
    cmbHomeDrive->setCurrentIndex(-1);
    cmbHomeDrive->setEnabled(false);
}

// ---------------------------------------------------------------- profile folder

void frmUser::optProfil_anlegen_Click()
{
    txtProfil->setEnabled(true);
    TitelSetzen(QStringLiteral("Einzeluser - Pfad zum servergestütztem Profil eintragen und überprüfen!"));
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP})
        c->setEnabled(true);
    // Only an empty path gets chkV6 as a preset. With a path present the ticks stay as found, so
    // those removed by the other two profile options do not come back.
    if (txtProfil->text().trimmed().isEmpty()) {
        txtProfil->setFocus();
        chkV6->setChecked(true);
    }
}

void frmUser::optGemeinsamesProfil_Click()
{
    QString pfad = txtProfil->text().trimmed();
    txtProfil->setEnabled(true);
    TitelSetzen(QStringLiteral("Bitte Pfad zum gemeinsamen Profil kontrollieren und korrekt erfassen!"));
    if (pfad.isEmpty())
        txtProfil->setText(Modul.PfadProfile);
    // A lone backslash counts as no path. pfad was read before the field was changed, so it still
    // holds the operator's entry.
    if (pfad.isEmpty() || pfad == QLatin1String("\\"))
        pfad = Modul.PfadProfile;
    txtProfil->setText(pfad);
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP}) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    lblPfadProfil->setText(QStringLiteral("Profilpfad zum Gemeinsamen Profil eintragen:"));
    txtProfil->setText(GemeinsamerProfilpfad(pfad));
    txtProfil->setEnabled(true);
}

void frmUser::optEintragloeschen_Click()
{
    TitelSetzen(QStringLiteral("Einzeluser - Ohne servergestütztes Profil!"));
    txtProfil->clear();
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP}) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    lblPfadProfil->setText(QStringLiteral("Ohne servergestütztes Profil!"));
    txtProfil->setEnabled(false);
}

// ---------------------------------------------------------------- password

void frmUser::chkGeb_Passwort_Click()
{
    if (chkGeb_Passwort->isChecked()) {
        chkPW_naechstesLogin->setChecked(true);
        txtPasswort->setText(txtGeboren->text());
    } else {
        chkPW_naechstesLogin->setChecked(false);
    }
}

// Keeps the copy made by chkGeb_Passwort_Click in step while the box is ticked, which also
// overwrites a password typed by hand.
void frmUser::txtGeboren_Change()
{
    if (chkGeb_Passwort->isChecked())
        txtPasswort->setText(txtGeboren->text());
}

// Mirror of chkPW_naechstesLogin_Click: the box just ticked clears the other, and both may be off.
// Should setChecked set off the partner handler, that one finds its own box unticked and stops, so
// no loop arises.
void frmUser::chkPW_aendern_Click()
{
    if (chkPW_aendern->isChecked() && chkPW_naechstesLogin->isChecked())
        chkPW_naechstesLogin->setChecked(false);
}

void frmUser::chkPW_naechstesLogin_Click()
{
    if (chkPW_naechstesLogin->isChecked() && chkPW_aendern->isChecked())
        chkPW_aendern->setChecked(false);
}

// ---------------------------------------------------------------- role and template

void frmUser::optRolle_Click()
{
    const bool schueler = optSchueler->isChecked();
    // The pictures change before the file check, so without a template they show the new role
    // while the fields keep their contents.
    imgSchueler->setVisible(schueler);
    imgLehrer->setVisible(!schueler);
    const QString datei = ProgrammUnterpfad(schueler ? QStringLiteral("Vorlagen/Schueler.vorlage")
                                                     : QStringLiteral("Vorlagen/Lehrer.vorlage"));
    if (!QFileInfo(datei).isFile()) {
        Meldung(QStringLiteral("Konfigurationsdatei noch nicht vorhanden!") + CRLF +
                    QStringLiteral("Bitte erst erfassen und speichern"),
                MB::Information, QStringLiteral("Vorlage noch nicht vorhanden"));
        return;
    }
    FormularLadenVon(this, datei);
    AnzeigenameFreigeben();
    // Has to follow the load, which may fill these fields, so that personal data from the file
    // does not slip into the new entry.
    for (QLineEdit* f : {txtGeboren, txtVorname, txtNachname, txtLoginname})
        f->clear();
    // With the placeholder itself as the class, NeutralisierenSpeichern skips its class
    // replacement.
    if (txtHome->text().contains(QLatin1String("%Klasse%"), Qt::CaseSensitive))
        txtKlasse->setText(QStringLiteral("%Klasse%"));
    // The loaded template can bring a profile path back, so the no-profile option is applied again
    // after it.
    if (optEintragloeschen->isChecked())
        txtProfil->clear();
    AbhaengigkeitenAnpassen();
}

// ---------------------------------------------------------------- account

void frmUser::optKonto_Aktiviert_Click()
{
    const bool an = optKonto_Aktiviert->isChecked();
    picAktiviert->setVisible(an);
    picDeaktiviert->setVisible(!an);
}

void frmUser::optKonto_Deaktiviert_Click()
{
    const bool aus = optKonto_Deaktiviert->isChecked();
    picAktiviert->setVisible(!aus);
    picDeaktiviert->setVisible(aus);
}

void frmUser::optAm_Click()
{
    txtExpiration->setEnabled(true);
}

void frmUser::optNie_Click()
{
    txtExpiration->clear();
    txtExpiration->setEnabled(false);
}

// ---------------------------------------------------------------- share limit, quota, terminal server

void frmUser::optUserLimit_Click()
{
    // Without the clear, a second call would append 1 to 99 again. A number picked earlier is
    // lost: the box ends at 1, or at 2 when the limit is chosen.
    cmbUseranzahl->clear();
    for (int n = 1; n <= 99; ++n)
        cmbUseranzahl->addItem(QString::number(n));
    cmbUseranzahl->setCurrentText(QStringLiteral("1"));
    if (optUserLimit->isChecked()) {
        cmbUseranzahl->setEnabled(true);
        cmbUseranzahl->setCurrentText(QStringLiteral("2"));
    }
}

void frmUser::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    txtKontingent->setEnabled(an);
    txtWarnschwelle->setEnabled(an);
    Drive1->setEnabled(an);
    if (an)
        txtKontingent->setFocus();
}

void frmUser::chkTerminalserveraktiv_Click()
{
    const bool an = chkTerminalserveraktiv->isChecked();
    txtTSHomePfad->setEnabled(an);
    txtTSProfilPfad->setEnabled(an);
    // Both paths are emptied on either change, so turning the box off and on again loses them.
    txtTSHomePfad->clear();
    txtTSProfilPfad->clear();
    chkTSHomeAnlegen->setChecked(an);
    chkTSProfilanlegen->setChecked(an);
    picTSHomeNo->setVisible(!an);
    picTSProfilNo->setVisible(!an);
    picTSHomeOK->setVisible(an);
    picTSProfilOK->setVisible(an);
    if (an) {
        // In Qt, setChecked(false) has no effect on the checked button of an exclusive group; the
        // clearing goes through OptionSetzen before the other button is checked.
        OptionSetzen(optTSnichterlauben, false);
        optTSerlauben->setChecked(true);
    } else {
        optTSnichterlauben->setChecked(true);
    }
    cmbTSDrive->setEnabled(an);
}
