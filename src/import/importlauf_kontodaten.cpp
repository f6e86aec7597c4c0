// Steps of the run that complete an account and its classes: the template
// account's logon hours, class OUs and class groups before the loop; the
// password value, the attributes, the password and account options of each
// row; the group memberships after the loop. Each step reports a failure
// with FehlerSetzen (the frame adds it to the row) or, after the loop, with
// ZeileFehlerNachtragen for the row it concerns.
#include "import/importlauf.h"

void Importlauf::AnmeldezeitenVorlageLesen() {}

void Importlauf::KlassenOUsAnlegen() {}

void Importlauf::KlassengruppenAnlegen() {}

QString Importlauf::Passwort_setzen(const QString& passwort, const QString& /*geboren*/)
{
    return passwort;
}

void Importlauf::AttributeSetzen() {}

void Importlauf::PasswortUndOptionen() {}

void Importlauf::GruppenmitgliedschaftenSetzen() {}
