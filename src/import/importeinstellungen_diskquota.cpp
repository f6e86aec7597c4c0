// Reactions of the page "&Diskquota": the quota switch, the checks of limit
// and warning level when either field is left, and the button of the quota
// base settings.
#include "import/frmImport.h"

#include "app/fensterarten.h"
#include "core/meldung.h"
#include "import/fokusverlust.h"
#include "import/importregeln.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString QuotaFenster = QStringLiteral("frmQuota");

} // namespace

void frmImport::diskquotaRegelnVerbinden()
{
    connect(chkDiskquota, &QCheckBox::clicked, this, &frmImport::chkDiskquota_Click);
    new FokusVerlust(txtKontingent, [this] {
        txtKontingent_LostFocus();
        return false;
    });
    new FokusVerlust(txtWarnschwelle, [this] {
        txtWarnschwelle_LostFocus();
        return false;
    });
    // The quota base settings come with their own window.
    cmdDiskquota->setEnabled(FensterartBekannt(QuotaFenster));
    connect(cmdDiskquota, &QPushButton::clicked, this, &frmImport::cmdDiskquota_Click);
}

void frmImport::chkDiskquota_Click()
{
    const bool an = chkDiskquota->isChecked();
    txtKontingent->setEnabled(an);
    txtWarnschwelle->setEnabled(an);
    Drive1->setEnabled(an);
    if (an)
        txtKontingent->setFocus();
}

namespace {

// The check of the field left; a warning level above the limit (or a number
// that fails) is replaced by the limit's text as it stands.
void quotaPruefen(const QLineEdit* verlassen, const QLineEdit* kontingent, QLineEdit* warnschwelle)
{
    const QuotaBefund befund = QuotaPruefen(verlassen->text(), kontingent->text(), warnschwelle->text());
    if (befund == QuotaBefund::InOrdnung)
        return;
    Meldung(QuotaMeldung(befund), MB::OK, QString());
    if (befund == QuotaBefund::WarnschwelleZuGross)
        warnschwelle->setText(kontingent->text());
}

} // namespace

void frmImport::txtKontingent_LostFocus()
{
    quotaPruefen(txtKontingent, txtKontingent, txtWarnschwelle);
}

void frmImport::txtWarnschwelle_LostFocus()
{
    quotaPruefen(txtWarnschwelle, txtKontingent, txtWarnschwelle);
}

void frmImport::cmdDiskquota_Click()
{
    FensterZeigen(QuotaFenster);
}
