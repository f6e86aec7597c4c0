/*
 * Gathers workstation names and shutdown settings and sends the same order to the listed machines
 * one after another. The table m_modi ties a mode's radio button to its picture, its enum value
 * and its warning text; layout, click wiring, picture display and settings all loop over it. The
 * constructor restores the saved state after the controls are wired and then brings the enabled
 * modes and the picture in line with it. cmdWeiter_Click takes names and settings once, checks
 * them, asks for confirmation, runs the loop and reports the outcome in a single closing message.
 */
#include "workstations/frmRemote_Shutdown.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "platform/shell/arbeitsstation.h"
#include "workstations/workstationliste.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

using Modus = AbschaltAuftrag::Modus;

namespace {

// Shared by switching off and restarting, and also the text the message field starts with before
// any saved state is loaded.
const QString kHerunterfahren = QStringLiteral(
    "Ihr Rechner wird vom Administrator heruntergefahren! Bitte speichern und alles schliessen...");

// Makes a named 32 by 32 picture label from the application style's own icons, so the look follows
// the platform style.
QLabel* bild(QWidget* eltern, const char* name, QStyle::StandardPixmap art)
{
    auto* l = Benannt(new QLabel(eltern), name);
    l->setPixmap(QApplication::style()->standardIcon(art).pixmap(32, 32));
    return l;
}

// The message for the first failing exit code, as the tools' codes read.
void fehlerMelden(int code, const QString& liste)
{
    // The code alone picks the wording; liste already begins with its line breaks and is appended
    // as it stands. A first failure of 53, for example, falls to the default case and gives
    // "Antwort: 53" followed by the failed machines.
    switch (code) {
    case -1:
        Meldung(QStringLiteral("Es sind Fehler bei der Ausführung aufgetreten!") + liste, MB::Critical,
                QStringLiteral("Fehler aufgetreten"));
        break;
    case 1:
        Meldung(QStringLiteral("Befehl nicht immer erfolgreich ausgeführt!\r\n"
                               "Versuchen Sie einen anderen Modus (z. B. Shutdown)") +
                    liste,
                MB::Information, QStringLiteral("Probleme aufgetreten"));
        break;
    default: Meldung(QStringLiteral("Antwort: ") + QString::number(code) + liste, MB::OK); break;
    }
}

} // namespace

frmRemote_Shutdown::frmRemote_Shutdown()
{
    setObjectName(QStringLiteral("frmRemote_Shutdown"));
    setWindowTitle(QStringLiteral("Remote Shutdown von Rechnern"));

    auto* kopf = Beschriftung(this, "lblHeader", QStringLiteral("Shutdown von Rechnern (remote)"));
    Hervorheben(kopf, 1.3);

    // objectName() is read here, so the name has to be set before the list block is created.
    liste = new Workstationliste(this, objectName(),
                                 {QStringLiteral("Liste der Workstations bearbeiten:"),
                                  QStringLiteral("Workstation:"),
                                  QStringLiteral("Workstation der Liste hinzufügen >>")});
    // These members are second pointers to the widgets inside the list block, not widgets of their
    // own; a change through either name hits the same control.
    lstWorkstations = liste->lstWorkstations;
    txtWorkstation = liste->txtWorkstation;
    cmdHinzufuegen = liste->cmdHinzufuegen;
    cmdEntfernen = liste->cmdEntfernen;
    cmdMehrfachauswahl = liste->cmdMehrfachauswahl;

    auto* remote = new QGroupBox(QStringLiteral("Remotezugriff"), this);
    remote->setObjectName(QStringLiteral("fraRemote"));
    auto* toolTitel = Beschriftung(remote, "lblTool", QStringLiteral("Verwenden des Tools:"));
    // Radio buttons exclude each other among children of the same parent. The tools therefore sit
    // in their own widget, apart from the modes, so that one tool and one mode can be chosen
    // together.
    auto* tools = new QWidget(remote);
    optPSShutdown = Option(tools, "optPSShutdown", QStringLiteral("PSSHUTDOWN.EXE"), true);
    optShutdown = Option(tools, "optShutdown", QStringLiteral("SHUTDOWN.EXE (Bordmittel)"));
    auto* tl = new QHBoxLayout(tools);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(optPSShutdown);
    tl->addWidget(optShutdown);
    tl->addStretch(1);

    auto* modi = new QGroupBox(QStringLiteral("Modus:"), remote);
    modi->setObjectName(QStringLiteral("fraModus"));
    optPowerOff = Option(modi, "optPowerOff", QStringLiteral("ausschalten (shutdown)"), true);
    optSperren = Option(modi, "optSperren", QStringLiteral("sperren (lock)"));
    optReboot = Option(modi, "optReboot", QStringLiteral("neu starten (reboot)"));
    optHibernate = Option(modi, "optHibernate", QStringLiteral("Ruhezustand (hibernate)"));
    optSuspend = Option(modi, "optSuspend", QStringLiteral("StandBy (suspend)"));
    optLogoff = Option(modi, "optLogoff", QStringLiteral("User abmelden (log off)"));
    imgPoweroff = bild(modi, "imgPoweroff", QStyle::SP_BrowserStop);
    imgLock = bild(modi, "imgLock", QStyle::SP_MessageBoxWarning);
    imgReboot = bild(modi, "imgReboot", QStyle::SP_BrowserReload);
    imgHibernate = bild(modi, "imgHibernate", QStyle::SP_MediaPause);
    imgSuspend = bild(modi, "imgSuspend", QStyle::SP_MediaStop);
    imgLogOff = bild(modi, "imgLogOff", QStyle::SP_ArrowLeft);
    // Can be filled only once the buttons and pictures exist, because the entries copy their
    // pointers. The order here is the order on screen. A mode without an entry would get no place
    // in the layout, no click handler and no enum value.
    m_modi = {
        {optPowerOff, imgPoweroff, Modus::Ausschalten, kHerunterfahren},
        {optSperren, imgLock, Modus::Sperren,
         QStringLiteral(
             "Ihr Rechner wird vom Administrator gesperrt! Bitte speichern und alles schliessen...")},
        {optReboot, imgReboot, Modus::Neustart, kHerunterfahren},
        {optHibernate, imgHibernate, Modus::Ruhezustand,
         QStringLiteral("Ihr Rechner wird vom Administrator in den Ruhezustand versetzt! Bitte speichern und "
                        "alles schliessen...")},
        {optSuspend, imgSuspend, Modus::StandBy,
         QStringLiteral(
             "Ihr Rechner wird vom Administrator in den Standby-Modus gesetzt! Bitte speichern und "
             "alles schliessen...")},
        {optLogoff, imgLogOff, Modus::Abmelden,
         QStringLiteral("Sie werden vom Administrator am System abgemeldet! Bitte speichern und alles "
                        "schliessen...")},
    };
    auto* ml = new QHBoxLayout(modi);
    auto* optionen = new QVBoxLayout;
    for (const ModusEintrag& m : m_modi)
        optionen->addWidget(m.option);
    ml->addLayout(optionen, 1);
    // Hidden widgets take no room in a layout. With only the chosen mode's picture visible, it
    // moves to the top of this column, and the stretch below keeps it there.
    auto* bilder = new QVBoxLayout;
    for (const ModusEintrag& m : m_modi)
        bilder->addWidget(m.bild);
    bilder->addStretch(1);
    ml->addLayout(bilder);

    auto* weitere = new QGroupBox(QStringLiteral("Weitere Einstellungen:"), remote);
    weitere->setObjectName(QStringLiteral("fraWeitere"));
    chkForce =
        Haken(weitere, "chkForce", QStringLiteral(" Schließen von Anwendungen erzwingen (force)"), true);
    chkCountdownHaken = Haken(weitere, "chkCountdownHaken", QStringLiteral(" Countdown starten:"), true);
    chkCountdown = Benannt(new QSpinBox(weitere), "chkCountdown");
    // Widens the spin box beyond its default maximum of 99. The lower bound has to stay 0, since
    // logging off and locking set the countdown to that value.
    chkCountdown->setRange(0, 99999);
    chkCountdown->setValue(15);
    chkMeldung = Haken(weitere, "chkMeldung", QStringLiteral(" Diese Meldung jeweils ausgeben:"), true);
    txtMeldung = Benannt(new QPlainTextEdit(kHerunterfahren, weitere), "txtMeldung");
    txtMeldung->setMaximumHeight(70);
    auto* wl = new QVBoxLayout(weitere);
    wl->addWidget(chkForce);
    auto* c = new QHBoxLayout;
    c->addWidget(chkCountdownHaken);
    c->addWidget(chkCountdown);
    c->addWidget(new QLabel(QStringLiteral("Sekunden"), weitere));
    c->addStretch(1);
    wl->addLayout(c);
    wl->addWidget(chkMeldung);
    wl->addWidget(txtMeldung);

    auto* rl = new QVBoxLayout(remote);
    rl->addWidget(toolTitel);
    rl->addWidget(tools);
    rl->addWidget(modi);
    rl->addWidget(weitere);

    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("OK - Shutdown jetzt ausführen"));
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral("Zurück"));

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(liste, 1);
    mitte->addWidget(remote, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    unten->addWidget(cmdWeiter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addLayout(mitte, 1);
    l->addLayout(unten);
    resize(900, 560);

    connect(optPSShutdown, &QRadioButton::clicked, this, [this] { optTool_Click(); });
    connect(optShutdown, &QRadioButton::clicked, this, [this] { optTool_Click(); });
    // The signal is clicked, not toggled, so it fires on the user's click but not when code sets a
    // button. Restoring a saved mode therefore does not replace a saved message with the mode's
    // standard text.
    for (const ModusEintrag& m : m_modi) {
        // The lambda outlives the loop, so it captures a copy of the button pointer instead of the
        // loop's reference.
        QRadioButton* o = m.option;
        connect(o, &QRadioButton::clicked, this, [this, o] { optModus_Click(o); });
    }
    connect(cmdWeiter, &QPushButton::clicked, this, [this] { cmdWeiter_Click(); });
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // The state of the last opening, then the tool's rule and the mode's picture.
    FormularLaden(this);
    // Setting the buttons from code sends no clicked signal, so both updates have to be called
    // directly after the restore.
    optTool_Click();
    bildZeigen();
}

// Serves both tool buttons and reads the resulting state, so it does not matter which one was
// clicked. Logging off, locking and standby are offered only while SHUTDOWN.EXE is not chosen;
// cmdWeiter_Click tests tool and mode again before the start.
void frmRemote_Shutdown::optTool_Click()
{
    // A disabled mode that was chosen before stays chosen.
    const bool an = !optShutdown->isChecked();
    optLogoff->setEnabled(an);
    optSperren->setEnabled(an);
    optSuspend->setEnabled(an);
}

// Sets visibility for the whole table in one pass, so the previous picture disappears without
// having to be remembered.
void frmRemote_Shutdown::bildZeigen()
{
    for (const ModusEintrag& m : m_modi)
        m.bild->setVisible(m.option->isChecked());
}

// Replaces the message with the mode's standard text, including anything the administrator typed;
// clicking the mode that is already chosen does this too.
void frmRemote_Shutdown::optModus_Click(QRadioButton* option)
{
    if (!option->isChecked())
        return;
    for (const ModusEintrag& m : m_modi)
        if (m.option == option)
            txtMeldung->setPlainText(m.text);
    bildZeigen();
    // Logging off and locking start without countdown, force or message. These are plain presets:
    // they can be changed again by hand, and a later switch to another mode leaves them as they
    // are. After locking and then restarting, the countdown is still 0.
    if (option == optLogoff || option == optSperren) {
        chkCountdown->setValue(0);
        chkForce->setChecked(false);
        chkMeldung->setChecked(false);
    }
}

// Returns a copy of the control values, so later changes in the window do not reach a run that has
// already started.
Abschalteinstellungen frmRemote_Shutdown::einstellungen() const
{
    Abschalteinstellungen e;
    e.psshutdown = optPSShutdown->isChecked();
    // The modes exclude each other, so at most one entry matches; if none is checked, modus keeps
    // the value the struct starts with.
    for (const ModusEintrag& m : m_modi)
        if (m.option->isChecked())
            e.modus = m.modus;
    e.erzwingen = chkForce->isChecked();
    e.meldungAn = chkMeldung->isChecked();
    // Copied even when the message box is unchecked; meldungAn carries that choice separately.
    e.meldung = txtMeldung->toPlainText();
    e.countdown = chkCountdown->value();
    return e;
}

void frmRemote_Shutdown::cmdWeiter_Click()
{
    // Both are taken before the first dialog, so the confirmation count and the run refer to the
    // same names and settings.
    const QStringList namen = liste->eintraege();
    const Abschalteinstellungen e = einstellungen();
    // Nothing to run on an empty list, and SHUTDOWN.EXE would get no mode.
    if (namen.isEmpty()) {
        Meldung(QStringLiteral("Keine Workstations in der Liste!"), MB::Information,
                QStringLiteral("Remote Shutdown"));
        return;
    }
    if (!e.psshutdown && !AbschaltModusMitShutdownExe(e.modus)) {
        Meldung(QStringLiteral("Dieser Modus ist mit SHUTDOWN.EXE nicht möglich!\r\n"
                               "Bitte einen anderen Modus oder PSSHUTDOWN.EXE wählen."),
                MB::Information, QStringLiteral("Remote Shutdown"));
        return;
    }
    // NoUpdate moves the current row through the list without altering which rows are selected;
    // the last row is current afterwards.
    for (int i = 0; i < lstWorkstations->count(); ++i)
        lstWorkstations->setCurrentRow(i, QItemSelectionModel::NoUpdate);
    // The title carries the number of machines, so three names give "3 Computer in Auswahl". Any
    // answer other than Yes ends here, before an order is built or sent.
    if (Meldung(QStringLiteral("Aktion jetzt durchführen?"), MB::YesNo | MB::Question,
                QString::number(namen.size()) + QStringLiteral(" Computer in Auswahl")) != MB::AntwortYes)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Built once, because the order is the same for the whole list and only the machine name
    // changes in the loop.
    const AbschaltAuftrag auftrag = AbschaltAuftragAus(e);
    // 0 stands for no failure so far. With the codes 0, 53 and 1 in turn this ends as 53, which
    // picks the message, while fehlerliste names both failed machines with their codes.
    int ersterFehler = 0;
    QString fehlerliste;
    // A failure does not stop the loop; the remaining machines still get their order.
    for (const QString& eintrag : namen) {
        const QString rechner = Arbeitsstationsname(eintrag);
        // The command text is shown for each machine, and the loop waits until the box is closed.
        // The hourglass is taken off for that time and put back, so exactly one override remains
        // for the restore after the loop. The box has only an OK button, so it cannot be used to
        // skip a machine.
        if (!e.psshutdown) {
            QApplication::restoreOverrideCursor();
            Meldung(AbschaltBefehl(e, rechner), MB::OK);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // A name that is no host name never reaches a workstation: unreachable.
        const int code = ArbeitsstationsnameGueltig(rechner)
                             ? ArbeitsstationenAktiv().herunterfahren(rechner, auftrag)
                             : 53;
        if (code != 0) {
            // Only the first code is kept; later ones appear in the list alone.
            if (ersterFehler == 0)
                ersterFehler = code;
            fehlerliste += QStringLiteral("\r\n") + rechner + QStringLiteral(": ") + QString::number(code);
        }
    }
    // Comes before the closing message, so that the box is not shown under the hourglass.
    QApplication::restoreOverrideCursor();
    // The success text appears only if every machine returned 0. Otherwise the extra line break,
    // together with the one that starts each list line, leaves a blank line between the message
    // and the machines.
    if (ersterFehler == 0)
        Meldung(QStringLiteral("Befehl erfolgreich ausgeführt!"), MB::Information,
                QStringLiteral("Keine Fehler aufgetreten"));
    else
        fehlerMelden(ersterFehler, QStringLiteral("\r\n") + fehlerliste);
}

void frmRemote_Shutdown::beimEntladen()
{
    // Saved first, while the controls still hold their values, and before another window is
    // brought up.
    FormularSpeichern(this);
    // The main window comes back when the window unloads.
    FensterZeigen(QStringLiteral("frmMain"));
}
