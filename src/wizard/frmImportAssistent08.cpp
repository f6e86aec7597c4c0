#include "wizard/frmImportAssistent08.h"

#include "app/office365felder.h"
#include "app/office365muster.h"
#include "app/office365seite.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "import/frmImport.h"
#include "wizard/uebertragung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmImportAssistent08::frmImportAssistent08()
    : Assistentenschritt(8, QStringLiteral("Office 365 Azure AD Einstellungen (MS Teams)"))
{
    sevLabel11 = lblHeader;
    QWidget* f = inhalt();
    Office365 = Benannt(new Office365Felder(Office365Seite::Reihen(), "chkOffice365_aktivieren", "cmdToggleOnOFF", f),
                        "Office365");
    QCheckBox** kaesten[] = {&chkProxyaddress, &chkTargetaddress, &chkMailNickname, &chkMail, &chkUPN};
    QLineEdit** felder[] = {&txtProxyaddress, &txtTargetaddress, &txtMailNickname, &txtMailaddress, &txtUPN};
    for (int i = 0; i < 5; ++i) {
        *kaesten[i] = Office365->kaesten.at(i);
        *felder[i] = Office365->felder.at(i);
    }
    chkOffice365_aktivieren = Office365->schalterKasten;
    chkOffice365_aktivieren->setToolTip(QStringLiteral("Office 365 Attribute setzen"));
    cmdToggleOnOFF = Office365->schalterKnopf;
    // Without master rule: a click on the box changes nothing else. The
    // switch's flag is kept under this window's name for the program run.
    Office365Regeln = new Office365Seite(Office365, objectName(), false, this);

    QGroupBox* hinweise = Benannt(new QGroupBox(QStringLiteral("Beispiele:"), f), "fraOffice365Hinweise");
    auto* h = new QGridLayout(hinweise);
    lblHinweisMail = Beschriftung(hinweise, "lblHinweisMail",
                                  QStringLiteral("z.B.: %givenName%.%sn%@") + Office365BeispielDomaene);
    lblHinweisNickname =
        Beschriftung(hinweise, "lblHinweisNickname", QStringLiteral("z.B.: %givenName%.%sn% oder %Loginname%"));
    lblHinweisTarget = Beschriftung(hinweise, "lblHinweisTarget",
                                    QStringLiteral("z.B.: SMTP:%givenName%.%sn%@schule.") + Office365Routingdomaene);
    h->addWidget(new QLabel(QStringLiteral("mail:"), hinweise), 0, 0);
    h->addWidget(lblHinweisMail, 0, 1);
    h->addWidget(new QLabel(QStringLiteral("mailNickname:"), hinweise), 1, 0);
    h->addWidget(lblHinweisNickname, 1, 1);
    h->addWidget(new QLabel(QStringLiteral("targetaddress:"), hinweise), 2, 0);
    h->addWidget(lblHinweisTarget, 2, 1);
    h->setColumnStretch(1, 1);
    auto* s = new QVBoxLayout(f);
    s->addWidget(Office365);
    s->addWidget(hinweise);
    s->addStretch();
    resize(860, 440);

    // Loading: the five pairs and the master box from entries 121 to 131; an
    // entry that is no number leaves its box. The switch gets the look of the
    // box; its flag and caption stay.
    const auto& k = Modul.Konfiguration;
    const QList<Office365Paar>& paare = Office365Paare();
    for (qsizetype i = 0; i < paare.size() && i < Office365->kaesten.size(); ++i) {
        HakenAusEintrag(Office365->kaesten.at(i), k[paare.at(i).kastenZeile]);
        Office365->felder.at(i)->setText(k[paare.at(i).feldZeile]);
    }
    HakenAusEintrag(chkOffice365_aktivieren, k[Office365SchalterZeile]);
    Office365->schalterAussehenSetzen(chkOffice365_aktivieren->isChecked());
}

void frmImportAssistent08::cmdWeiter_Click()
{
    frmImport& import = Form<frmImport>();
    // 1. Switches and patterns; the import settings' master box keeps its state.
    SteuerelementeKopieren(this, &import,
                           {QStringLiteral("chkMail"), QStringLiteral("chkMailNickname"),
                            QStringLiteral("chkProxyaddress"), QStringLiteral("chkTargetaddress"),
                            QStringLiteral("chkUPN"), QStringLiteral("txtProxyaddress"),
                            QStringLiteral("txtTargetaddress"), QStringLiteral("txtMailaddress"),
                            QStringLiteral("txtMailNickname"), QStringLiteral("txtUPN")});
    // 2. All eight steps go (this one after its handler, the unloading defers).
    AssistentSchritteEntladen();
    // 3. The start then asks for the import file.
    Modul.Importdatei.clear();
    // 4. and 5.
    import.zeigen();
    Meldung(QStringLiteral("Fertig!") + QStringLiteral("\r\n") +
                QStringLiteral("Wählen Sie nun die Datei mit den zu importierenden Usern"),
            MB::OK, QString());
    // 6. and 7. The start button, pressed once after the message is closed.
    import.cmdImportStart->setFocus();
    QPointer<frmImport> ziel(&import);
    QTimer::singleShot(0, &import, [ziel] {
        if (ziel && ziel->cmdImportStart->isEnabled())
            ziel->cmdImportStart->click();
    });
}
