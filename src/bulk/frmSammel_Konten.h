#pragma once
// Bulk account options: every chosen account enabled or disabled, expiring
// never or after a date, written on the WinNT account in one save.
// frmSammel_employeeID is the same window under a second name and heading.

#include "app/sammelfenster.h"

#include <QDate>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

// A date typed in German notation (dd.MM.yyyy, also d.M.yyyy), whatever the
// machine's locale; nothing for any other text.
std::optional<QDate> SammelDatumLesen(const QString& text);

class frmSammel_Konten : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Konten();

    QRadioButton* optKonto_Aktiviert;
    QRadioButton* optKonto_Deaktiviert;
    QLabel* picAktiviert;
    QLabel* picDeaktiviert;
    QRadioButton* optNie;
    QRadioButton* optAm;
    QLineEdit* txtExpiration;

protected:
    explicit frmSammel_Konten(const SammelRahmen& rahmen);
    bool pruefen() override;
    void userAendern(SammelUser& u) override;

private:
    void aufbauen();
    void bilderZeigen();
    QDate m_ablauf;
};

class frmSammel_employeeID : public frmSammel_Konten {
    Q_OBJECT
public:
    frmSammel_employeeID();
};
