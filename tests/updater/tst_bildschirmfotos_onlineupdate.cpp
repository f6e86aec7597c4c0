// Pictures of the updater's window for the documentation: an installed
// version older than the server's, and the settings tab with a proxy.
// Runs when the FTP server of the test script runs; the pictures are saved
// only when KAV_SCREENSHOTS names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/tst_bildschirmfotos_onlineupdate
#include "support/bildschirmfoto.h"
#include "updater/frmOnlineupdate.h"
#include "updatertest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

class TestBildschirmfotosOnlineupdate : public QObject {
    Q_OBJECT
private slots:

    void veraltet()
    {
        NUR_MIT_FTP();
        Updatebank b;
        b.einrichten(QStringLiteral("23.1.0"));
        b.programmAnlegen();
        b.serverDatei(kVersionsdatei,
                      "Kavrilon 2023 - Update zum Schuljahresbeginn\r\n23.2.4\r\n15.08.2026\r\n");
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.versionPruefen();
        Aufnehmen(w);
    }

    void einstellungen()
    {
        Updatebank b;
        {
            QSettings s(LdapEinstellungsdatei(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Version/Versionsnummer"), QStringLiteral("23.1.0"));
            s.setValue(QStringLiteral("UpdateFTPHost/Server"), QStringLiteral("update.kavrilon-schule.de"));
            s.setValue(QStringLiteral("UpdateFTPHost/Benutzer"), QStringLiteral("gymnasium-nord"));
            s.setValue(QStringLiteral("UpdateFTPHost/ProxyHostname"),
                       QStringLiteral("proxy.gym-nord.schule"));
            s.setValue(QStringLiteral("UpdateFTPHost/Port"), QStringLiteral("3128"));
            s.setValue(QStringLiteral("UpdateFTPHost/ProxyUsername"), QStringLiteral("netzwerk-admin"));
            s.setValue(QStringLiteral("UpdateFTPHost/ProxyAuth"), QStringLiteral("1"));
        }
        GeheimnisSpeichern(QStringLiteral("UpdateFTPHost/Passwort"), QStringLiteral("Update-Kennwort-2026"));
        GeheimnisSpeichern(QStringLiteral("UpdateFTPHost/ProxyPassword"), QStringLiteral("Proxy-Kennwort"));
        MeldungsSkript skript;
        frmOnlineupdate w;
        w.sevTabStrip1->setCurrentIndex(1);
        Aufnehmen(w, QStringLiteral("frmOnlineupdate_Einstellungen"));
    }
};

QTEST_MAIN(TestBildschirmfotosOnlineupdate)
#include "tst_bildschirmfotos_onlineupdate.moc"
