#pragma once
// Bulk display names: every chosen user's displayName set from a pattern and
// the object renamed to the same name, one row per user in the result
// window; and the domain-wide default of the directory's own tools (the
// createDialog of the German user display specifier).

#include "app/sammelfenster.h"

class QLineEdit;

// The display name of one user from the pattern (trimmed); the first name
// gets the login's last character appended when that is a digit 1 to 9.
QString AnzeigenameErsetzen(const QString& muster, const QString& login, const QString& vorname,
                            const QString& nachname, const QString& klasse, const QString& ou);
// The pattern of the domain-wide setting in the directory's token form; an
// empty pattern stands for the login.
QString AnzeigenameEinstellung(const QString& muster);

class frmSammel_Anzeigename : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Anzeigename();

    QLineEdit* txtGrundeinstellung;
    QPushButton* cmdEinstellung;
    QLineEdit* txtAnzeigename;

    // The run; the result window is shown (modeless) at its end.
    void cmdStart_Click() override;
    void cmdEinstellung_Click();
};
