// Reactions of the page "&Passwort": the frame of generated passwords (kind
// and length), the account expiry with its date check, and the three password
// rules that exclude each other. They run on the operator's clicks; values
// set from code only get the enabled states that follow them.
#include "import/frmImport.h"

#include "core/meldung.h"
#include "core/passwort.h"
#include "directory/kennwortrichtlinie.h"
#include "import/fokusverlust.h"
#include "import/importregeln.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

void frmImport::passwortRegelnVerbinden()
{
    connect(chkPasswort, &QCheckBox::clicked, this, &frmImport::chkPasswort_Click);
    for (QRadioButton* o : {optBuchstaben, optZahlen, optAlpha, optKomplex, optGeburtsdatum})
        connect(o, &QRadioButton::clicked, this, [this, o] { optPasswortart_Click(o); });
    connect(optFest, &QRadioButton::clicked, this, &frmImport::optFest_Click);
    // The rule of the fixed password also runs when another kind takes its selection.
    connect(optFest, &QRadioButton::toggled, this, [this](bool an) {
        if (!an)
            optFest_Click();
    });

    connect(optNie, &QRadioButton::clicked, this, &frmImport::optNie_Click);
    connect(optAm, &QRadioButton::clicked, this, &frmImport::optAm_Click);
    new FokusVerlust(txtExpiration, [this] { return txtExpiration_LostFocus(); });

    connect(chkPW_aendern, &QCheckBox::clicked, this, &frmImport::chkPW_aendern_Click);
    connect(chkPW_laeuftnieab, &QCheckBox::clicked, this, &frmImport::chkPW_laeuftnieab_Click);
    connect(chkPW_naechstesLogin, &QCheckBox::clicked, this, &frmImport::chkPW_naechstesLogin_Click);

    // A length below 1 during the run sends the operator to the length field
    // of the shown window.
    PasswortLaengenfehlerAktionSetzen([] {
        auto* f = qobject_cast<frmImport*>(FensterRegister::finden(QStringLiteral("frmImport")));
        if (!f || !f->isVisible())
            return;
        if (QWidget* seite = f->findChild<QWidget*>(QStringLiteral("SeitePasswort")))
            f->sevTabStrip1->setCurrentWidget(seite);
        f->txtZeichen->setFocus();
    });
}

void frmImport::chkPasswort_Click()
{
    QRadioButton* arten[] = {optAlpha, optZahlen, optBuchstaben, optGeburtsdatum, optFest, optKomplex};
    const bool an = chkPasswort->isChecked();
    if (an) {
        // The preset length is at least what the domain asks for.
        if (PasswortlaengeFehlt(txtZeichen->text()))
            txtZeichen->setText(QString::number(KennwortVorgabelaenge(7, KennwortRichtlinieLesen())));
    } else {
        txtZeichen->setText(QStringLiteral("0"));
    }
    txtZeichen->setEnabled(an);
    for (QRadioButton* o : arten)
        o->setEnabled(an);
    txtSonderzeichen->setEnabled(an);
    // Switching on leaves the fixed password as switching off left it
    // (disabled); a click on optFest opens it again.
    txtPasswort->setEnabled(false);
}

void frmImport::optPasswortart_Click(QRadioButton* option)
{
    txtZeichen->setEnabled(option != optGeburtsdatum);
}

void frmImport::optFest_Click()
{
    const bool fest = optFest->isChecked();
    txtPasswort->setEnabled(fest);
    txtZeichen->setEnabled(!fest);
}

void frmImport::optNie_Click()
{
    txtExpiration->setEnabled(false);
}

void frmImport::optAm_Click()
{
    if (!optAm->isChecked())
        return;
    txtExpiration->setEnabled(true);
    txtExpiration->setFocus();
}

bool frmImport::txtExpiration_LostFocus()
{
    const QString text = txtExpiration->text();
    if (text.isEmpty() || DatumDeutsch(text))
        return false;
    Meldung(QStringLiteral("Ungültiges Datum!"), MB::Critical, QStringLiteral("Ablaufdatum des Kontos"));
    txtExpiration->setSelection(0, int(text.size()));
    txtExpiration->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmImport::chkPW_aendern_Click()
{
    if (chkPW_naechstesLogin->isChecked())
        chkPW_aendern->setChecked(false);
}

void frmImport::chkPW_laeuftnieab_Click()
{
    if (chkPW_naechstesLogin->isChecked())
        chkPW_laeuftnieab->setChecked(false);
}

void frmImport::chkPW_naechstesLogin_Click()
{
    if (chkPW_aendern->isChecked())
        chkPW_naechstesLogin->setChecked(false);
}
