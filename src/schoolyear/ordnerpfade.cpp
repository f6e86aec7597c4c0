/*
 * Builds and fills the form controls for home folders, profile paths and access rights, and keeps
 * the profile path in step with its check boxes. The methods share the widget members, so these
 * must exist before the filling and click methods run; freigabezeileAnlegen creates the share and
 * limit controls itself, while profilrasterAnlegen only arranges existing ones. ausKonfiguration
 * fills what is still empty, and versionenAusImport then can override the profile version boxes.
 * profilAnlegenGeklickt and profilpfadEintragen both normalise the path's ending and clear it when
 * neither profile box is ticked.
 */
#include "schoolyear/ordnerpfade.h"

#include "app/importvorgaben.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kBackslash = QStringLiteral("\\");

// An entry that yields no value leaves the box as it stands; any number other than 0 ticks it.
void hakenAus(QCheckBox* c, const QString& eintrag)
{
    if (const auto wert = KontrollkaestchenLesen(eintrag))
        c->setChecked(*wert != 0);
}

void optionAus(QRadioButton* o, const QString& eintrag)
{
    if (const auto wert = WahrheitswertLesen(eintrag))
        OptionSetzen(o, *wert);
}

} // namespace

void Ordnerpfade::hakenSetzen(std::initializer_list<QCheckBox*> kaesten, bool wert)
{
    for (QCheckBox* c : kaesten)
        c->setChecked(wert);
}

// The group boxes belong to `eltern`, but the returned row has no parent yet: the caller has to
// put it into a layout. Share and limit options sit in separate boxes so that each set is a choice
// of its own.
QHBoxLayout* Ordnerpfade::freigabezeileAnlegen(QWidget* eltern, const QString& versteckt,
                                               bool anzahlEditierbar)
{
    auto* freigabe = Benannt(new QGroupBox(QStringLiteral("Freigabe Homedirectory"), eltern), "fraFreigabe");
    optHiddenShare = Option(freigabe, "optHiddenShare", versteckt, true);
    optNormalShare = Option(freigabe, "optNormalShare", QStringLiteral("normale Freigabe"));
    optNoShare = Option(freigabe, "optNoShare", QStringLiteral("ohne Freigabe"));
    auto* f = new QVBoxLayout(freigabe);
    for (QRadioButton* o : {optHiddenShare, optNormalShare, optNoShare})
        f->addWidget(o);

    auto* begrenzung =
        Benannt(new QGroupBox(QStringLiteral("Benutzerbegrenzung"), eltern), "fraBenutzerbegrenzung");
    optNoUserLimit = Option(begrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(begrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"));
    cmbUseranzahl = Benannt(new QComboBox(begrenzung), "cmbUseranzahl");
    cmbUseranzahl->setEditable(anzahlEditierbar);
    cmbUseranzahl->setEnabled(false);
    auto* b = new QGridLayout(begrenzung);
    b->addWidget(optNoUserLimit, 0, 0, 1, 2);
    b->addWidget(optUserLimit, 1, 0);
    b->addWidget(cmbUseranzahl, 1, 1);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(freigabe);
    zeile->addWidget(begrenzung);
    return zeile;
}

// The check boxes, label and path field must have been created before; adding them to this layout
// makes them children of `profil`.
void Ordnerpfade::profilrasterAnlegen(QGroupBox* profil, QLabel* versionen)
{
    auto* p = new QGridLayout(profil);
    p->addWidget(chkCreateProfile, 0, 0, 1, 3);
    p->addWidget(lblProfilpfad, 1, 0, 1, 3);
    p->addWidget(txtProfil, 2, 0, 1, 3);
    p->addWidget(chkGemeinsamesProfil, 3, 0, 1, 3);
    p->addWidget(versionen, 4, 0, 1, 3);
    p->addWidget(chkXP, 5, 0);
    p->addWidget(chkV2, 5, 1);
    p->addWidget(chkV4, 5, 2);
    p->addWidget(chkV5, 6, 0);
    p->addWidget(chkV6, 6, 1, 1, 2);
}

void Ordnerpfade::ausKonfiguration()
{
    const auto& k = Modul.Konfiguration;
    // Each block runs only while its own field is empty, so values already in the form win. The
    // home path stands for its whole block, including the share and rights options: once it is
    // filled, none of them is read again.
    if (lstZugriffGruppen->count() == 0 && !k[48].isEmpty())
        lstZugriffGruppen->addItems(k[48].split(QLatin1Char(',')));
    if (txtHome->text().isEmpty()) {
        hakenAus(chkCreateHome, k[24]);
        // An editable list takes any text, another only one of its items.
        cmbHomeDrive->setCurrentText(k[25]);
        txtHome->setText(k[26]);
        // The array follows the order of the entries: 27 to 29 are the share options, 30 and 31
        // the user limit.
        QRadioButton* optionen[] = {optHiddenShare, optNormalShare, optNoShare, optNoUserLimit, optUserLimit};
        for (int i = 0; i < 5; ++i)
            optionAus(optionen[i], k[27 + i]);
        cmbUseranzahl->setCurrentText(k[32]);
        hakenAus(chkUser, k[36]);
        hakenAus(chkAdmins, k[37]);
        hakenAus(chkAdmin, k[38]);
        // Entries 39 to 47 come in threes of read, write and full, for user, admins and admin.
        // optFull_Admins has i = 5 and so takes k[44]; reordering the array would assign the
        // entries to other buttons.
        QRadioButton* rechte[] = {optRead_User,   optWrite_User,   optFull_User,
                                  optRead_Admins, optWrite_Admins, optFull_Admins,
                                  optRead_Admin,  optWrite_Admin,  optFull_Admin};
        for (int i = 0; i < 9; ++i)
            optionAus(rechte[i], k[39 + i]);
    }
    if (txtProfil->text().isEmpty()) {
        hakenAus(chkCreateProfile, k[33]);
        txtProfil->setText(k[34]);
        hakenAus(chkGemeinsamesProfil, k[35]);
    }
}

void Ordnerpfade::versionenAusImport()
{
    // The object name is the key of the lookup, so renaming a box in the form cuts it off from its
    // import value. Without a value the box keeps its state.
    for (QCheckBox* c : {chkXP, chkV2, chkV4, chkV5, chkV6})
        if (const std::optional<bool> an = ImportProfilversion(c->objectName().toLatin1().constData()))
            c->setChecked(*an);
}

QString Ordnerpfade::profilpfadVorgabe() const
{
    const QString p = txtProfil->text();
    // A lone backslash counts as no path, just like an empty field.
    return p.isEmpty() || p == kBackslash ? Modul.PfadProfile : p;
}

void Ordnerpfade::profilAnlegenGeklickt(const QString& anlegen, const QString& ohne,
                                        std::initializer_list<QCheckBox*> versionenAn)
{
    // Taken before the field is cleared or rewritten below, since it depends on the field's text.
    QString p = profilpfadVorgabe();
    chkCreateProfile->setText(anlegen);
    if (!chkCreateProfile->isChecked() && !txtProfil->text().isEmpty()) {
        txtProfil->clear();
        txtProfil->setEnabled(false);
        // The shared-profile box goes off as well, so the last test of this method finds both
        // boxes off and sets the `ohne` caption.
        hakenSetzen({chkV2, chkV4, chkV5, chkV6, chkXP, chkGemeinsamesProfil}, false);
    } else {
        const bool gemeinsam = chkGemeinsamesProfil->isChecked();
        // A shared profile's path ends without a backslash, any other with one: "D:\Profile\"
        // becomes "D:\Profile" when shared and stays as it is otherwise.
        if (gemeinsam && p.endsWith(kBackslash))
            p.chop(1);
        if (!gemeinsam && !p.endsWith(kBackslash))
            p += kBackslash;
        // With no default path either, the step above leaves just the backslash, which must not be
        // shown as a path.
        if (p.trimmed() == kBackslash)
            p.clear();
        txtProfil->setText(p);
        txtProfil->setEnabled(true);
        hakenSetzen(versionenAn, true);
    }
    if (!chkGemeinsamesProfil->isChecked() && !chkCreateProfile->isChecked()) {
        txtProfil->clear();
        chkCreateProfile->setText(ohne);
    }
}

void Ordnerpfade::profilpfadEintragen(QString pfad, const QString& ohne,
                                      std::initializer_list<QCheckBox*> versionenAus)
{
    // A path ending in the user name placeholder is complete and stays as given; "D:\Profile"
    // becomes "D:\Profile\". An empty path turns into a lone backslash here and is emptied again
    // by the next test.
    if (!pfad.endsWith(kBackslash) && !pfad.endsWith(QLatin1String("%Username%")) &&
        !pfad.endsWith(QLatin1String("%username%")))
        pfad += kBackslash;
    if (pfad.trimmed() == kBackslash)
        pfad.clear();
    txtProfil->setText(pfad);
    txtProfil->setEnabled(true);
    lblProfilpfad->setText(QStringLiteral("Profilpfad: "));
    // With neither box ticked the path just entered is dropped again, so a caller must set the
    // boxes before calling this.
    if (!chkCreateProfile->isChecked() && !chkGemeinsamesProfil->isChecked()) {
        txtProfil->clear();
        txtProfil->setEnabled(false);
        hakenSetzen(versionenAus, false);
        chkCreateProfile->setText(ohne);
    }
}
