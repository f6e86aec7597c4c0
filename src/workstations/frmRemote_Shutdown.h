#pragma once
// "Remote Shutdown von Rechnern": shuts down, restarts, hibernates, suspends,
// locks or logs off the listed workstations. The command line of the chosen
// tool is built as text (shown first for SHUTDOWN.EXE); the order goes to
// the workstations through the workstation layer. Keeps its controls, the
// list included, in its window-state file.

#include "app/fenster.h"
#include "workstations/abschaltbefehl.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class Workstationliste;

class frmRemote_Shutdown : public Fenster {
    Q_OBJECT
public:
    frmRemote_Shutdown();

    Workstationliste* liste;
    QListWidget* lstWorkstations;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen;
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;
    QPushButton* cmdZurueck;

    QRadioButton* optPSShutdown;
    QRadioButton* optShutdown;
    QRadioButton* optPowerOff;
    QRadioButton* optSperren;
    QRadioButton* optReboot;
    QRadioButton* optHibernate;
    QRadioButton* optSuspend;
    QRadioButton* optLogoff;
    QLabel* imgPoweroff;
    QLabel* imgLock;
    QLabel* imgReboot;
    QLabel* imgHibernate;
    QLabel* imgSuspend;
    QLabel* imgLogOff;
    QCheckBox* chkForce;
    QCheckBox* chkCountdownHaken; // the countdown field's own box; the start does not read it
    QSpinBox* chkCountdown;       // the countdown in seconds
    QCheckBox* chkMeldung;
    QPlainTextEdit* txtMeldung;
    QPushButton* cmdWeiter;

    // The handlers of the clicks.
    void optTool_Click();
    void optModus_Click(QRadioButton* option);
    void cmdWeiter_Click();

    // The settings as the controls hold them.
    Abschalteinstellungen einstellungen() const;

protected:
    void beimEntladen() override;

private:
    struct ModusEintrag {
        QRadioButton* option;
        QLabel* bild;
        AbschaltAuftrag::Modus modus;
        QString text;
    };
    QList<ModusEintrag> m_modi;
    // Shows the chosen mode's picture only.
    void bildZeigen();
};
