// The hand-over of the login generation to the user import: the dated list
// with the window's own passwords, then the import settings window with the
// container (always an ADsPath) and password settings of the run.
#include "import/frmAutogenerierung.h"

#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "platform/adsi/adsnamen.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The container as the import run takes it: an ADsPath. A bare name such as
// the default "CN=Users" is a container below the domain.
QString containerPfad(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.left(7).compare(QLatin1String("LDAP://"), Qt::CaseInsensitive) == 0)
        return t;
    const QString domaene = AdsSystemInformation().DomainDN;
    if (domaene.isEmpty() || AdsDnUnter(t, domaene))
        return QStringLiteral("LDAP://") + t;
    return QStringLiteral("LDAP://") + t + u',' + domaene;
}

} // namespace

void frmAutogenerierung::cmdUserSofort_Click()
{
    if (!EingabenPruefen(true))
        return;
    LoginsGenerieren(true);
    txtContainer->setText(containerPfad(txtContainer->text()));

    // A list that cannot be written would leave the import without its
    // logins: stop here and say why.
    const QString pfad = DatierteAutogenerierungsliste(AutogenerierungHeute());
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    const QString fehler = AutogenerierungslisteSchreiben(pfad, txtContainer->text());
    if (!fehler.isEmpty()) {
        Meldung(QStringLiteral("Die Liste der Logins kann nicht geschrieben werden:") + QStringLiteral("\r\n") +
                    QDir::toNativeSeparators(pfad) + QStringLiteral("\r\n") + fehler,
                MB::Critical, QStringLiteral("Importvorbereitung"));
        return;
    }
    ImportdateiUebergeben(pfad);

    Meldung(QStringLiteral("Bitte erfassen Sie jetzt die gewünschten Einstellungen zum Import der autogenerierten "
                           "Logins\r\n\r\nund klicken Sie dann auf IMPORT STARTEN"),
            MB::Information, QStringLiteral("Importvorbereitung"));

    const QString container = txtContainer->text();
    const bool passwort = chkPasswort->isChecked();
    const QString zeichen = txtZeichen->text();
    const AutoPasswortart art = gewaehlteArt();
    const QString festesPasswort = txtPasswort->text();
    FensterRegister::entladen(this);

    frmImport& f = Form<frmImport>();
    f.zeigen();
    f.txtContainer->setText(container);
    f.chkPasswort->setChecked(passwort);
    f.chkPasswort_Click();
    f.txtZeichen->setText(zeichen);
    const std::pair<AutoPasswortart, QRadioButton*> optionen[] = {
        {AutoPasswortart::Buchstaben, f.optBuchstaben}, {AutoPasswortart::Zahlen, f.optZahlen},
        {AutoPasswortart::Alpha, f.optAlpha},           {AutoPasswortart::Fest, f.optFest},
        {AutoPasswortart::Komplex, f.optKomplex},
    };
    for (const auto& [a, o] : optionen)
        if (a == art) {
            o->setChecked(true);
            if (a == AutoPasswortart::Fest)
                f.optFest_Click();
            else
                f.optPasswortart_Click(o);
        }
    f.txtPasswort->setText(festesPasswort);
    f.txtHome->setFocus();
    f.cmdImportStart->setText(QStringLiteral("Import starten"));
    f.sevTabStrip1->setTabEnabled(1, false);
    Modul.KonfigurationGeladen = true;
}
