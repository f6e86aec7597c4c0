/*
 * Translates the option buttons of the rights controls, once into the right of a row and once into
 * a line of the group list.
 */
#include "bulk/sammelrechte.h"

#include "app/zugriffsrechte.h"
#include "directory/rechtetabelle.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

QString RechtDerZeile(const QRadioButton* full, const QRadioButton* read, const QRadioButton* write)
{
    return ACLRechtDerOptionen(full->isChecked(), read->isChecked(), write->isChecked());
}

void AdministratorenZeileErgaenzen(Zugriffsrechte& r)
{
    // A list that already has rows is left as it is, so a second call adds no second line.
    if (r.lstZugriffGruppen->count() != 0 || !r.chkAdmins->isChecked())
        return;
    QString eintrag = QStringLiteral("Administratoren");
    if (r.optFull_Admins->isChecked())
        eintrag += QStringLiteral("\\Full");
    else if (r.optWrite_Admins->isChecked())
        eintrag += QStringLiteral("\\Write");
    else if (r.optRead_Admins->isChecked())
        eintrag += QStringLiteral("\\Read");
    r.lstZugriffGruppen->addItem(eintrag);
}
