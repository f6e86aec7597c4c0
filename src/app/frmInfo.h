#pragma once
// Program information "Info zu Kavrilon 2023": version and build month, the
// domain (controller, mode, LDAP versions, short name) and this computer
// (operating system, system layer, directory backend, computer name); a button
// starts a desktop system-information program.

#include "app/fenster.h"

#include <QStringList>

class QLabel;
class QPushButton;

class frmInfo : public Fenster {
    Q_OBJECT
public:
    frmInfo();

    // Starts the first system-information program found (absolute paths in
    // SysInfoProgramme), else says "Systeminformationen sind momentan nicht verfügbar".
    void StartSysInfo();

    // "Version 3  Version 2  " for a server reporting 3 and 2.
    static QString LdapVersionen(const QVariantList& werte);

    // Absolute paths tried in order by StartSysInfo.
    static QStringList SysInfoProgramme;

    QLabel* lblYear;
    QLabel* lblVersion2;
    QLabel* lblDatum;
    QLabel* lblPDC;
    QLabel* lblModus;
    QLabel* lblSitename;
    QLabel* lblDomaenenname;
    QLabel* lblOS;
    QLabel* lblWMI;
    QLabel* lblADSI;
    QLabel* lblRechnername;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;
};
