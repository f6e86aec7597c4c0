#pragma once
// Bulk logon hours: the weekly pattern of the logon-hours grid (read from or
// saved into a template account) written as logonHours to every chosen user
// through LDAP, all 21 bytes replaced.

#include "app/sammelfenster.h"

class Anmeldezeitenraster;

class frmSammel_Anmeldezeiten : public SammelFenster {
    Q_OBJECT
public:
    frmSammel_Anmeldezeiten();

    Anmeldezeitenraster* raster;

    // Fills an empty Modul.Domaene from the logged-on user first.
    void Form_Activate() override;

protected:
    void eigeneEinrichtung() override;
    bool pruefen() override;
    void userAendern(SammelUser& u) override;

private:
    QByteArray m_wert;
};
