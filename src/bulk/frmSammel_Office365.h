#pragma once
// Bulk Office 365 attributes: userPrincipalName, proxyAddresses, mail,
// targetAddress, mailNickname and preferredLanguage written from patterns
// with the user's names, one row per user in the result window.

#include "app/sammelfenster.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class frmSammel_Office365 : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Office365();

    // One attribute row: check box, pattern box, hint (may be null), help and default button.
    struct Reihe {
        QString attribut;  // directory attribute written
        QString logPrefix; // debug-log prefix of a failed write
        QCheckBox* kasten;
        QLineEdit* feld;
        QLabel* hinweis;
        QToolButton* hilfe;
        QToolButton* vorgabe;
    };
    QList<Reihe> reihen; // in the order they are written

    QCheckBox *chkUPN, *chkProxyaddress, *chkMail, *chkTargetaddress, *chkMailNickname, *chkLanguage;
    QLineEdit *txtUPN, *txtProxyaddress, *txtMailaddress, *txtTargetaddress, *txtMailNickname,
        *txtPreferredLanguage;
    QPushButton* Command1; // the start button under its own name

    // The domain's DNS name.
    static QString GetDomainName();

    // The run and the result window shown modal at its end.
    void Command1_Click();
    void cmdStart_Click() override;
    // The run without showing the result window.
    void lauf();

protected:
    void eigeneEinrichtung() override;

private:
    void nachLaden();
};
