/*
 * Lets the user give the local Administrator one password on a list of workstations and runs that
 * change as a single loop. The constructor lays out the window, takes the list controls from a
 * Workstationliste and wires the two buttons. cmdStart_Click reads the password and the list once,
 * then takes each name through ping, bind check and password call; a failed step ends that name
 * but not the run. Outcomes go to the result window through Arbeitsstationslauf and to the
 * password log. The shared Modul supplies the domain and the encryption setting and holds the name
 * of the computer being worked on.
 */
#include "workstations/frmSammel_AdminPasswort.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/erreichbarkeit.h"
#include "directory/gruppen.h"
#include "platform/shell/arbeitsstation.h"
#include "workstations/arbeitsstationslauf.h"
#include "workstations/workstationliste.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSammel_AdminPasswort::frmSammel_AdminPasswort()
{
    // Must come before the Workstationliste is built: it is handed objectName(), which would still
    // be empty if this were set later.
    setObjectName(QStringLiteral("frmSammel_AdminPasswort"));
    setWindowTitle(QStringLiteral("Sammeländerung Administrator-Passwort"));

    auto* kopf = Beschriftung(this, "lblHeader", QStringLiteral("Sammeländerung Passwort lokaler Admin"));
    Hervorheben(kopf, 1.3);
    auto* unterkopf = Beschriftung(this, "lblSubheader",
                                   QStringLiteral("Kennwort des lokalen Administrators auf beliebigen "
                                                  "Arbeitsstationen einheitlich neu setzen"));
    auto* info1 =
        Erklaerung(this, "lblInfo1",
                   QStringLiteral("Aus Sicherheitsgründen sollte man in regelmäßigen Zeitabständen die "
                                  "Passwörter der lokalen Administrator-Konten (d.h. auf den "
                                  "Arbeitsstationen des Netzwerkes) ändern.  "));
    auto* info2 =
        Erklaerung(this, "lblInfo2",
                   QStringLiteral("Mit Hilfe des Kavrilon kann dies per Sammeländerung geschehen, ohne "
                                  "dass man zu jeder Arbeitsstation laufen und sich dort einloggen "
                                  "muss."));
    auto* info3 =
        Erklaerung(this, "lblInfo3",
                   QStringLiteral("ACHTUNG! Die betroffenen Arbeitsstationen müssen alle eingeschaltet "
                                  "sein, damit die Änderung durchgeführt werden kann."));
    info3->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* rahmen = new QGroupBox(QStringLiteral("Neues Passwort:"), this);
    txtPasswort = Textfeld(rahmen, "txtPasswort");
    // Readable while typing, masked otherwise; never kept in the window state.
    txtPasswort->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    auto* rl = new QVBoxLayout(rahmen);
    rl->addWidget(txtPasswort);
    rl->addWidget(new QLabel(
        QStringLiteral("TIPP: Sichere Passwörter sind mindestens 7 Zeichen lang und sollten Sonderzeichen "
                       "enthalten!"),
        rahmen));

    liste = new Workstationliste(this, objectName(),
                                 {QStringLiteral("Administrator-Passwort auf folgenden Workstations ändern:"),
                                  QStringLiteral("Name der Workstation:"),
                                  QStringLiteral("Workstation der Liste hinzufügen >>")});
    // These members point at the list's own controls, not at copies, so they are valid just as
    // long as liste is.
    lstWorkstations = liste->lstWorkstations;
    txtWorkstation = liste->txtWorkstation;
    cmdHinzufuegen = liste->cmdHinzufuegen;
    cmdEntfernen = liste->cmdEntfernen;
    cmdMehrfachauswahl = liste->cmdMehrfachauswahl;

    cmdStart = Knopf(this, "cmdStart", QStringLiteral(">> Sammeländerung starten "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addWidget(unterkopf);
    l->addWidget(info1);
    l->addWidget(info2);
    l->addWidget(info3);
    l->addWidget(rahmen);
    // The stretch factor 1 gives the list the extra height when the window grows; the rows above
    // are added without one.
    l->addWidget(liste, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdStart);
    l->addLayout(unten);
    resize(760, 620);

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // Fills the shared domain just when it is still empty, so a value set earlier survives opening
    // this window.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
}

void frmSammel_AdminPasswort::cmdStart_Click()
{
    PasswortlogSchreiber log(true);
    // Blanks at both ends are dropped before anything else looks at the text: " abc " becomes
    // "abc", and an entry of blanks alone counts as empty and leads to the question below.
    const QString passwort = txtPasswort->text().trimmed();
    // A password with content starts the run without a question. With an empty one, any answer but
    // Yes returns before a workstation is contacted.
    if (passwort.isEmpty() &&
        Meldung(QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"), MB::YesNo | MB::Question,
                QStringLiteral("Ohne Passwort")) != MB::AntwortYes)
        return;

    const QStringList namen = liste->eintraege();
    // The log's password field follows the setting, as everywhere else.
    const bool verschluesseln = Modul.PasswoerterVerschluesseln;
    // Worked out once for the unreachable case, where schreibenVierFelder gets the finished
    // password field. The schreiben calls further down take the plain password together with the
    // flag instead, so the two forms must not be swapped.
    const QString logPasswort =
        verschluesseln ? PasswortVerschluesseln(passwort, PasswortlogSchluesselAktuell()) : passwort;
    const QString fehlerStatus = QStringLiteral("FEHLER - nicht gesetzt!");

    Arbeitsstationslauf lauf(QStringLiteral("Workstation"), QStringLiteral("Passwort"),
                             QStringLiteral("Meldung"));
    Arbeitsstationen& ws = ArbeitsstationenAktiv();
    for (const QString& eintrag : namen) {
        const QString rechner = Arbeitsstationsname(eintrag);
        // Set for unreachable and invalid names too; after the loop it still holds the last name
        // of the list.
        Modul.Computername = rechner;
        const QString konto = rechner + QStringLiteral("\\Administrator");
        // The name check stands first, so an invalid name is never pinged. The ping result is
        // compared as text: anything but exactly "online" counts as unreachable.
        const bool online =
            ArbeitsstationsnameGueltig(rechner) && RechnerOnline(rechner) == QStringLiteral("online");
        if (!online) {
            lauf.fehler(QStringLiteral(" Rechner: ") + rechner + QStringLiteral(" nicht erreichbar "));
            lauf.zeile(
                konto, Arbeitsstationsbild::Fehler,
                {passwort, QStringLiteral("nicht gesetzt!"),
                 QStringLiteral("Rechner: ") + rechner + QStringLiteral(" per PING nicht erreichbar ")});
            log.schreibenVierFelder(
                konto, logPasswort,
                QStringLiteral("FEHLER - nicht gesetzt! (Rechner per ping nicht erreichbar)"));
            continue;
        }
        // A workstation that answers but cannot be bound fails with the bind's text.
        AktionsErgebnis e = ws.rechnerPruefen(rechner);
        // The password is set just after a successful check. e then holds the result of the last
        // step tried, so one branch below covers both kinds of failure.
        if (e.ok())
            e = ws.adminPasswortSetzen(rechner, passwort);
        if (e.ok()) {
            lauf.zeile(konto, Arbeitsstationsbild::Erfolg,
                       {passwort, QStringLiteral("erfolgreich gesetzt!"), QStringLiteral("o.k.")});
            log.schreiben(konto, passwort, QStringLiteral("erfolgreich gesetzt!"), verschluesseln);
        } else {
            // A result without text falls back to its number, so nummer 5 reads "Fehler 5".
            const QString text = e.text.isEmpty() ? QStringLiteral("Fehler %1").arg(e.nummer) : e.text;
            lauf.fehler(text);
            lauf.zeile(konto, Arbeitsstationsbild::Fehler,
                       {passwort, QStringLiteral("nicht gesetzt!"), text});
            log.schreiben(konto, passwort, fehlerStatus, verschluesseln);
        }
    }
    lauf.abschliessen();
    log.schliessen();
    // The first number is the length of the list, the second the error count of the run: ten names
    // with three unreachable show 10 and 3.
    Meldung(QStringLiteral("Passwort für ") + QString::number(namen.size()) +
                QStringLiteral(" lokale Administratoren neu gesetzt!\r\n") +
                QString::number(lauf.fehlerAnzahl()) + QStringLiteral(" Fehler aufgetreten"),
            MB::OK, QString());
    lauf.fehlerbeschreibungZeigen();
    SammelaenderungSchliessenFragen(this);
}

void frmSammel_AdminPasswort::beimEntladen()
{
    // The main window comes back when the window unloads.
    FensterZeigen(QStringLiteral("frmMain"));
}
