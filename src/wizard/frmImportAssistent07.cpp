#include "wizard/frmImportAssistent07.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "app/Anmeldezeitenraster.h"
#include "directory/musteruser.h"
#include "wizard/uebertragung.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString domaene()
{
    return Modul.Domaene.isEmpty() ? AngemeldeteDomaene() : Modul.Domaene;
}

} // namespace

frmImportAssistent07::frmImportAssistent07()
    : Assistentenschritt(7, QStringLiteral("Anmeldezeiten der importierten User:"),
                         QStringLiteral("Die angewählten User können in ihren Anmeldezeiten eingeschränkt werden. "
                                        "Rote Bereiche sind nicht erlaubte Zeiten und grüne Bereiche stehen für die "
                                        "erlaubten  Zeiten. Umschalten jeweils durch Mausklick in der "
                                        "untenstehenden Matrix."))
{
    sevLabel1 = lblHeader;
    QWidget* f = inhalt();
    QLabel* einleitung = Beschriftung(f, "lblEinleitung",
                                      QStringLiteral("Sie können Zeiten festlegen, an denen sich die User einloggen "
                                                     "dürfen:"));
    sevLabel2 = Beschriftung(f, "sevLabel2", QStringLiteral("Erlaubte Anmeldezeiten festlegen"));
    Hervorheben(sevLabel2);
    Anmeldezeiten = new Anmeldezeitenraster(AnmeldezeitenOptionen::fuerFenster(objectName()), f);
    chkLoginzeiten = Anmeldezeiten->chkLoginzeiten;
    txtMusteruser = Anmeldezeiten->txtMusteruser;
    auto* s = new QVBoxLayout(f);
    s->addWidget(einleitung);
    s->addWidget(sevLabel2);
    s->addWidget(Anmeldezeiten, 1);
    resize(760, 560);

    // Loading: the switch ends on exactly when entry 85 names an account.
    txtMusteruser->setText(Modul.Konfiguration[85]);
    HakenAusEintrag(chkLoginzeiten, Modul.Konfiguration[88]);
    const QString name = txtMusteruser->text().trimmed();
    LoginzeitenBeschraenken(!name.isEmpty());
    if (name.isEmpty())
        return;
    // A missing account turns every cell forbidden, silently.
    if (MusteruserSuchen(txtMusteruser->text()) == UserNichtGefunden)
        Anmeldezeiten->AlleSetzen(false);
    else
        PullUserLogonHourRestriction(domaene(), txtMusteruser->text());
}

void frmImportAssistent07::LoginzeitenBeschraenken(bool ja)
{
    Anmeldezeiten->LoginzeitenBeschraenken(ja);
}

void frmImportAssistent07::PullUserLogonHourRestriction(const QString& dom, const QString& name)
{
    Anmeldezeiten->PullUserLogonHourRestriction(dom, name);
}

void frmImportAssistent07::cmdWeiter_Click()
{
    frmImport& import = Form<frmImport>();
    // The name before the switch. Setting the box does not run the import
    // settings' switching reaction, which would replace the name and could
    // create an account.
    const QString name = txtMusteruser->text();
    import.txtMusteruser->setText(name);
    import.chkLoginzeiten->setChecked(chkLoginzeiten->isChecked());
    // The run takes the import settings' cells: those of the account as
    // stored, not this step's unsaved edits. No message for a missing account.
    if (chkLoginzeiten->isChecked() && MusteruserSuchen(name) != UserNichtGefunden)
        import.PullUserLogonHourRestriction(domaene(), name);
    weitergehen();
}
