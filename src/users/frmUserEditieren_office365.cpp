// Page 5 "&Office365" of the user editor: the cloud attributes and their switches.

#include "app/office365felder.h"
#include "users/frmUser.h"
#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor;

// Describes the five attribute rows as data, lets Office365Felder build the widgets from them,
// then copies the resulting pointers into the page's members so that other code can reach each
// control by name. The widget returned has no parent and belongs to the caller.
QWidget* frmUserEditieren::seiteOffice365()
{
    auto* seite = Benannt(new QWidget, "SeiteOffice365");
    // These arrays are read with one shared index: 0 proxyAddresses, 1 targetAddress, 2
    // mailNickname, 3 mail, 4 userPrincipalName. The same index selects the pattern from
    // Office365Vorgabemuster and the position read back further down, so a new or moved row has to
    // change in all these places, the loop bound included.
    const char* kaesten[] = {"chkProxyaddress", "chkTargetaddress", "chkMailNickname", "chkMail", "chkUPN"};
    const char* texte[] = {"proxyAddresses", "targetAddress", "mailNickname", "mail", "userPrincipalName"};
    const char* felder[] = {"txtProxyaddress", "txtTargetaddress", "txtMailNickname", "txtMailaddress", "txtUPN"};
    const char* hilfen[] = {"cmdHilfeProxyaddress", "cmdHilfeTargetaddress", "cmdMailNickname", "cmdMailadress",
                            "cmdHilfeUPN"};
    const char* vorgaben[] = {"cmdDefaultProxy", "cmdDefaultTarget", "cmdDefaultNickname", "cmdDefaultMail",
                              "cmdDefaultUPN"};
    QList<Office365Felder::Reihe> reihen;
    for (int i = 0; i < 5; ++i) {
        Office365Felder::Reihe r;
        r.kasten = kaesten[i];
        r.text = QString::fromLatin1(texte[i]);
        r.feld = felder[i];
        r.muster = Office365Vorgabemuster(i);
        r.hilfe = hilfen[i];
        r.vorgabe = vorgaben[i];
        reihen << r;
    }
    office365 = new Office365Felder(reihen, "chkOffice365_aktivieren", "cmdToggleOnOFF", seite);
    office365->setObjectName(QStringLiteral("Office365Felder"));
    chkOffice365_aktivieren = office365->schalterKasten;
    cmdToggleOnOFF = office365->schalterKnopf;
    cmdToggleOnOFF->setText(QStringLiteral("&Aktivieren"));
    cmdToggleOnOFF->setAutoDefault(false);
    cmdToggleOnOFF->setProperty("Value", 0);
    // The boxes and fields are fetched by row position, not by name. Swapping two rows above
    // without swapping them here would tie a member to the wrong attribute without any error.
    chkProxyaddress = office365->kaesten.at(0);
    chkTargetaddress = office365->kaesten.at(1);
    chkMailNickname = office365->kaesten.at(2);
    chkMail = office365->kaesten.at(3);
    chkUPN = office365->kaesten.at(4);
    txtProxyaddress = office365->felder.at(0);
    txtTargetaddress = office365->felder.at(1);
    txtMailNickname = office365->felder.at(2);
    txtMailaddress = office365->felder.at(3);
    txtUPN = office365->felder.at(4);
    // Help and default texts come with the page's own issue.
    for (QToolButton* h : office365->hilfeKnoepfe)
        h->hide();
    auto* s = new QVBoxLayout(seite);
    s->addWidget(office365);
    s->addStretch();
    return seite;
}

// Written with the Office 365 page's own issue.
void frmUserEditieren::Save_Office365() {}
