#pragma once
// The updater's one window: the installed and the server's version, the
// version check (double-click on lblAusgabeUpdate), the update run
// (cmdStart), the proxy and server settings, and on closing the start of the
// main program.

#include "updater/modMain.h"
#include "updater/updateeinstellungen.h"

#include <QWidget>
#include <memory>

class FtpKlient;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class frmOnlineupdate : public QWidget {
    Q_OBJECT
public:
    explicit frmOnlineupdate(QWidget* parent = nullptr);
    ~frmOnlineupdate() override;

    // The version check and the update run (the double-click and cmdStart).
    // The check answers whether it read the version file; when not, the
    // title line says why.
    bool versionPruefen();
    void updateStarten();

    // The title line the runs write their progress to.
    QString titelzeile() const;
    // Run data: the program folder and the last version file read.
    QString programmordner() const { return ordner; }
    const Versionsdaten& versionsdaten() const { return daten; }
    FtpKlient& ftp() { return *klient; }

    QLabel* sevXPForm1;
    QLabel* Label2;
    QTabWidget* sevTabStrip1;
    QLabel* Picture1;
    QLabel* sevLabel5;
    QCheckBox* chkSocks4;
    QCheckBox* chkSocks5;
    QCheckBox* chkHttpProxy;
    QLabel* sevLabel2;
    QLineEdit* txtProxyPort;
    QLabel* sevLabel3;
    QLineEdit* txtProxyHostname;
    QCheckBox* chkProxyAuthentifizierung;
    QLabel* lblProxyUsername;
    QLineEdit* txtProxyUsername;
    QLabel* lblProxyPassword;
    QLineEdit* txtProxyPassword;
    QLabel* lblServer;
    QLineEdit* txtServer;
    QLabel* lblBenutzer;
    QLineEdit* txtBenutzer;
    QLabel* lblPasswort;
    QLineEdit* txtPasswort;
    QCheckBox* chkUnverschluesselt;
    QLabel* Label3;
    QLabel* LabelLokal;
    QLabel* lblVersion;
    QLabel* LabelInternet;
    QLabel* lblAusgabeUpdate;
    QLabel* lblHinweis;
    QFrame* picStatus;
    QLabel* lblStatus;
    QProgressBar* ProgressBar1;
    QPushButton* cmdCancel;
    QPushButton* cmdStart;
    QPushButton* cmdEnde;
    QFrame* Line3D1;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void laden();
    void einstellungenSchreiben();
    void proxyfelderZeigen();
    void titel(const QString& text);
    void farbe(QLabel* l, const QColor& c);
    void zeiger(bool beschaeftigt);
    void fortschritt(int prozent);
    void abbrechen();
    void zustandAktuell();
    void zustandVeraltet();
    void laufzeitfehler(int nummer, const QString& beschreibung);
    void proxySetzen();
    // The SOCKS5 and HTTP boxes exclude each other; the port follows the kind
    // while it holds no port of the user's own.
    void proxyartWechseln(bool socks);
    // Gives the client the server of the settings tab and whether plain FTP
    // is allowed; an allowed plain connection is warned of in the log.
    void serverAnKlient();
    // Fetches a file of the server folder into a temporary file beside ziel and
    // moves it there (replacing); false with the reason in grund.
    bool versionsdateiHolen(const QString& ziel);
    // Fetches, checks and installs the program file; false with the reason
    // for the log line in grund (the old program then stays).
    bool programmErsetzen(QString& grund, bool& laufzeit);

    std::unique_ptr<FtpKlient> klient;
    QString ordner;
    QString installiert;
    Versionsdaten daten;
    QString grundDerPruefung;
    bool grundGemeldet = false;
    bool beschaeftigt = false;
    bool laeuft = false;
    bool schliesst = false;
};
