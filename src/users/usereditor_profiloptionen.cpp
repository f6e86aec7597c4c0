// Handlers that keep the home, profile and disk-quota options of the user
// editor consistent while they are edited; nothing here writes anywhere.

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "core/state.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {
const QString kZugriffsgruppen = QStringLiteral("frmZugriffGruppenUser");
const QString kQuota = QStringLiteral("frmQuota");
} // namespace

// Needs the home, profile and quota pages built first, because it connects their widgets and asks
// chkDiskquota for its parent. seiteTerminal calls it for that reason once its own page stands.
void frmUserEditieren::profilOptionenVerbinden()
{
    // clicked fires for a user's click but not for setChecked, so handlers that set each other's
    // boxes do not set off one another.
    connect(chkCreateHome, &QCheckBox::clicked, this, &frmUserEditieren::chkCreateHome_Click);
    connect(chkCreateProfile, &QCheckBox::clicked, this, &frmUserEditieren::chkCreateProfile_Click);
    connect(chkGemeinsamesProfil, &QCheckBox::clicked, this, &frmUserEditieren::chkGemeinsamesProfil_Click);
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, &frmUserEditieren::cmdListeBearbeiten_Click);
    // The access-group picker comes with its own folder; until then the list waits.
    cmdListeBearbeiten->setEnabled(FensterartBekannt(kZugriffsgruppen));
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmUserEditieren::chkDiskquota_Click);
    // The button of the quota page that opens the volume's quota window.
    auto* quota = findChild<QPushButton*>(QStringLiteral("cmdDiskquota"));
    // The button is looked up by object name and made here if the window has none, so the lines
    // below have a button either way.
    if (!quota) {
        quota = editor::knopf(chkDiskquota->parentWidget(), "cmdDiskquota",
                              QStringLiteral("Diskquota Grundeinstellungen"));
        // Index 1 puts the button right after the first item of the quota page. This works only
        // for a box layout; with another layout the button is not placed.
        if (auto* l = qobject_cast<QBoxLayout*>(chkDiskquota->parentWidget()->layout()))
            l->insertWidget(1, quota, 0, Qt::AlignLeft);
    }
    quota->setEnabled(FensterartBekannt(kQuota));
    connect(quota, &QPushButton::clicked, this, &frmUserEditieren::cmdDiskquota_Click);
}

void frmUserEditieren::chkCreateHome_Click()
{
    // An empty field or a lone "\" stands for "no path yet" and is replaced by the default from
    // Modul.PfadHomes.
    QString wert = txtHome->text();
    if (wert.isEmpty() || wert == QLatin1String("\\"))
        wert = Modul.PfadHomes;
    // Unticking with a path in the field asks before the path is lost. After "No" the path and the
    // field stay as they are.
    if (!chkCreateHome->isChecked() && !txtHome->text().isEmpty()) {
        if (Meldung(QStringLiteral("Soll ich den Eintrag ") + txtHome->text() + QStringLiteral(" löschen?"),
                    MB::YesNo | MB::Question,
                    QStringLiteral("Ohne serverbasiertes Homedirectory")) == MB::AntwortYes) {
            txtHome->clear();
            txtHome->setEnabled(false);
            cmbHomeDrive->setCurrentText(QString());
        }
        return;
    }
    // The default itself may be only a backslash. That is no usable path, so the field is emptied
    // but stays open for typing.
    if (wert.trimmed() == QLatin1String("\\"))
        wert.clear();
    txtHome->setText(wert);
    txtHome->setEnabled(true);
}

// chkXP is not handled here; only chkGemeinsamesProfil_Click switches it.
void frmUserEditieren::profilVersionenSetzen(bool an)
{
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6}) {
        c->setChecked(an);
        c->setEnabled(an);
    }
}

void frmUserEditieren::chkCreateProfile_Click()
{
    QString wert = txtProfil->text();
    lblProfil->setText(QStringLiteral("Profilverzeichnis anlegen und beim User eintragen"));
    if (wert.isEmpty() || wert == QLatin1String("\\"))
        wert = Modul.PfadProfile;
    // A "No" leaves at once, so path, version boxes and the shared-profile box keep their state.
    if (!chkCreateProfile->isChecked() && !txtProfil->text().isEmpty()) {
        if (Meldung(QStringLiteral("Soll ich den Eintrag ") + txtProfil->text() + QStringLiteral(" löschen?"),
                    MB::YesNo | MB::Question,
                    QStringLiteral("Ohne serverbasiertes Profildirectory")) != MB::AntwortYes)
            return;
        txtProfil->clear();
        txtProfil->setEnabled(false);
        profilVersionenSetzen(false);
        // The shared box has to go off here too, otherwise the check at the end of the handler
        // would not see "no profile" and the label would be wrong.
        chkGemeinsamesProfil->setChecked(false);
    } else {
        const bool gemeinsam = chkGemeinsamesProfil->isChecked();
        // The end of the path tells the two kinds apart: a shared profile has no closing
        // backslash, a personal one has it. "\\srv\prof\" becomes "\\srv\prof" when shared, and
        // "\\srv\prof" becomes "\\srv\prof\" when personal.
        if (gemeinsam && wert.endsWith(QLatin1Char('\\')))
            wert.chop(1);
        if (!gemeinsam && !wert.endsWith(QLatin1Char('\\')))
            wert += QLatin1Char('\\');
        // With an empty field and an empty default the step above leaves just "\", which is turned
        // back into an empty text.
        if (wert.trimmed() == QLatin1String("\\"))
            wert.clear();
        txtProfil->setText(wert);
        txtProfil->setEnabled(true);
        profilVersionenSetzen(true);
    }
    // Runs after both branches. If the box is unticked while the field is empty, the else branch
    // has just put in the default and ticked the versions; this block takes that back.
    if (!chkGemeinsamesProfil->isChecked() && !chkCreateProfile->isChecked()) {
        txtProfil->clear();
        txtProfil->setEnabled(false);
        profilVersionenSetzen(false);
        chkGemeinsamesProfil->setChecked(false);
        lblProfil->setText(QStringLiteral("OHNE serverbasiertes Profildirectory"));
    }
}

void frmUserEditieren::chkGemeinsamesProfil_Click()
{
    // The shared choice counts only with a path in the field; with an empty field the page is set
    // as for a personal profile.
    const bool gemeinsam = !txtProfil->text().isEmpty() && chkGemeinsamesProfil->isChecked();
    lblProfil->setText(gemeinsam ? QStringLiteral("Profilverzeichnis beim User eintragen")
                                 : QStringLiteral("Profilverzeichnis anlegen und beim User eintragen"));
    if (!gemeinsam)
        txtProfil->setEnabled(true);
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6, chkXP}) {
        c->setChecked(!gemeinsam);
        c->setEnabled(!gemeinsam);
    }
}

void frmUserEditieren::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    // The casts give the three pointers one type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(txtKontingent), static_cast<QWidget*>(txtWarnschwelle),
                       static_cast<QWidget*>(Drive1)})
        w->setEnabled(an);
    if (an)
        txtKontingent->setFocus();
}

void frmUserEditieren::cmdDiskquota_Click()
{
    FensterZeigen(kQuota);
}

void frmUserEditieren::cmdListeBearbeiten_Click()
{
    // Set before the window opens, so the caller's name is already in the shared state when the
    // window starts.
    Modul.AufrufendesFormular = QStringLiteral("frmUserEditieren");
    FensterZeigen(kZugriffsgruppen);
}
