/*
 * Removes local profiles older than a given number of days from a list of workstations. ProfilTage
 * turns the entry into a day count or refuses it, and cmdStart_Click goes no further without a
 * valid count and a confirmation. The loop then pings each name and hands those that answer to
 * profileLoeschen; the others are recorded as errors and the run goes on. The command line put
 * together on the way serves the title, the band and the debug log, while the clean-up itself
 * receives the name and the days.
 */
#include "workstations/frmSammel_ProfileLoeschen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/erreichbarkeit.h"
#include "directory/gruppen.h"
#include "platform/shell/arbeitsstation.h"
#include "workstations/arbeitsstationslauf.h"
#include "workstations/workstationliste.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Examples: "90" gives 90, "2,5" gives 2 and "3,5" gives 4. The point is the German thousands
// separator, so "1.000" gives 1000. Empty text and words give no value.
std::optional<int> ProfilTage(const QString& text)
{
    bool ok = false;
    const double wert = QLocale(QLocale::German, QLocale::Germany).toDouble(text.trimmed(), &ok);
    // A NaN has to be stopped here: both range comparisons below would be false for it, and it
    // would reach the conversion to int.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    const double gerundet = std::nearbyint(wert); // the default rounding: a half to even
    // The range applies to the rounded value and is tested while it is still a double, because
    // converting one that does not fit into int is undefined. "-0,4" rounds to zero and passes;
    // "32767,5" rounds to 32768 and is refused.
    if (gerundet < 0 || gerundet > 32767)
        return std::nullopt;
    return int(gerundet);
}

frmSammel_ProfileLoeschen::frmSammel_ProfileLoeschen()
{
    // Name and title are both read again below: windowTitle() fills the title band and
    // objectName() goes to the Workstationliste, so they have to be set first.
    setObjectName(QStringLiteral("frmSammel_ProfileLoeschen"));
    setWindowTitle(QStringLiteral("Löschen/Bereinigen lokale Profilordner"));

    sevXPForm1 = Beschriftung(this, "sevXPForm1", windowTitle());
    sevXPForm1->setStyleSheet(QStringLiteral("QLabel { background: #2d5a8c; color: white; padding: 6px; }"));
    auto* kopf = Beschriftung(this, "lblHeader", QStringLiteral("Veraltete lokale Profile auf PCs löschen"));
    Hervorheben(kopf, 1.3);
    auto* unterkopf = Beschriftung(
        this, "lblSubheader",
        QStringLiteral("Unnötige alte Profilordner auf PCs entfernen und damit Speicherplatz freigeben"));
    auto* info1 =
        Erklaerung(this, "lblInfo1",
                   QStringLiteral("Da die Profile von jedem sich anmeldenden User lokal gespeichert "
                                  "werden, entsteht im Laufe der Zeit eine große Datenmenge auf der "
                                  "Systempartition jedes Rechners. "));
    auto* info2 =
        Erklaerung(this, "lblInfo2",
                   QStringLiteral("Mit Hilfe des Kavrilon können alte und damit unnötige Profilordner "
                                  "entfernt und damit Speicherplatz freigegeben werden."));
    auto* info3 =
        Erklaerung(this, "lblInfo3",
                   QStringLiteral("WICHTIG! Die betroffenen Arbeitsstationen müssen alle eingeschaltet "
                                  "sein, damit die Änderung durchgeführt werden kann."));
    info3->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* option = new QGroupBox(QStringLiteral("Profile älter als (Tage):"), this);
    txtTage = Textfeld(option, "txtTage", QStringLiteral("90"));
    txtTage->setMaximumWidth(80);
    auto* ol = new QHBoxLayout(option);
    ol->addWidget(txtTage);
    ol->addWidget(new QLabel(QStringLiteral("TIPP: Ein guter Wert an Schulen sind 90 Tage!"), option), 1);

    liste = new Workstationliste(this, objectName(),
                                 {QStringLiteral("Profile auf folgenden Workstations bereinigen:"),
                                  QStringLiteral("Name der Workstation:"),
                                  QStringLiteral("Workstation der Liste hinzufügen >>")});
    // Shortcuts to the controls inside liste; they refer to the same objects and depend on its
    // lifetime.
    lstWorkstations = liste->lstWorkstations;
    txtWorkstation = liste->txtWorkstation;
    cmdHinzufuegen = liste->cmdHinzufuegen;
    cmdEntfernen = liste->cmdEntfernen;
    cmdMehrfachauswahl = liste->cmdMehrfachauswahl;

    cmdStart = Knopf(this, "cmdStart", QStringLiteral(">> Sammeländerung starten "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(sevXPForm1);
    l->addWidget(kopf);
    l->addWidget(unterkopf);
    l->addWidget(info1);
    l->addWidget(info2);
    l->addWidget(info3);
    l->addWidget(option);
    l->addWidget(liste, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdStart);
    l->addLayout(unten);
    resize(760, 620);

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });

    // A domain already present in the shared Modul is left alone.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
}

void frmSammel_ProfileLoeschen::cmdStart_Click()
{
    // Checked before the list is read and before the question, so an unusable entry ends here and
    // *tage can be used below without another test.
    const std::optional<int> tage = ProfilTage(txtTage->text());
    if (!tage) {
        Meldung(QStringLiteral("Bitte als Alter der Profile eine ganze Zahl von 0 bis 32767 Tagen eingeben!"),
                MB::Information, QStringLiteral("Profile älter als (Tage):"));
        return;
    }
    // One copy serves the question, the loop and the summary, so the number the user confirms is
    // the number worked through, even if the list changes while the question is open.
    const QStringList namen = liste->eintraege();
    // Profiles are user data: the clean-up of every listed computer is confirmed first.
    if (Meldung(QStringLiteral("Sollen auf ") + QString::number(namen.size()) +
                    QStringLiteral(" Rechnern alle lokalen Profile gelöscht werden, die älter als ") +
                    QString::number(*tage) + QStringLiteral(" Tage sind?"),
                MB::YesNo | MB::Question, QStringLiteral("Lokale Profile löschen")) != MB::AntwortYes)
        return;

    Arbeitsstationslauf lauf(QStringLiteral("Workstation"), QStringLiteral("Profil"),
                             QStringLiteral("Meldung"));
    QString werkzeug = QDir::toNativeSeparators(ProgrammUnterpfad(QStringLiteral("BIN/DelProf2.exe")));
    // A path with a blank, such as one below "C:\Program Files", gets quotes so that it reads as
    // one argument; a path without blanks stays bare.
    if (werkzeug.contains(QLatin1Char(' ')))
        werkzeug = QLatin1Char('"') + werkzeug + QLatin1Char('"');
    Arbeitsstationen& ws = ArbeitsstationenAktiv();

    for (const QString& eintrag : namen) {
        const QString rechner = Arbeitsstationsname(eintrag);
        Modul.Computername = rechner;
        // An invalid name is sorted out before the ping and is then handled like a computer that
        // does not answer.
        const bool online =
            ArbeitsstationsnameGueltig(rechner) && RechnerOnline(rechner) == QStringLiteral("online");
        if (online) {
            // The four backslashes in the source stand for two in the text. PC01 and 90 days give
            // "/u /q /i /c:\\PC01 /d:90" after the tool's path.
            const QString befehl = werkzeug + QStringLiteral(" /u /q /i /c:\\\\") + rechner +
                                   QStringLiteral(" /d:") + QString::number(*tage);
            setWindowTitle(befehl);
            sevXPForm1->setText(befehl);
            Debuglog(befehl);
            // Gets the name and the days, not befehl. Changing the switches in the text above
            // alters what is shown and logged, not what is deleted.
            const AktionsErgebnis e = ws.profileLoeschen(rechner, *tage);
            Debuglog(QString::number(e.nummer));
            if (e.ok()) {
                lauf.zeile(rechner + QStringLiteral("\\Profile"), Arbeitsstationsbild::ProfileGestartet,
                           {QString(), QStringLiteral("erfolgreich gelöscht!"), QStringLiteral("o.k.")});
                Debuglog(rechner + QStringLiteral("\\Profilordner lokal bereinigt!"));
            } else {
                lauf.fehler(e.text);
                lauf.zeile(rechner, Arbeitsstationsbild::StartFehler,
                           {QString::number(e.nummer), QStringLiteral("nicht gelöscht!"), e.text});
                // Semicolons divide name, error number and outcome, for example "PC01;5;FEHLER -
                // nicht gelöscht!".
                Debuglog(rechner + QLatin1Char(';') + QString::number(e.nummer) +
                         QStringLiteral(";FEHLER - nicht gelöscht!"));
            }
        } else {
            // Unreachable computers go into the same error list as failed clean-ups, so they are
            // part of the count in the summary.
            lauf.fehler(QStringLiteral(" Rechner: ") + rechner + QStringLiteral(" nicht erreichbar "));
            lauf.zeile(
                rechner, Arbeitsstationsbild::NichtErreichbar,
                {QStringLiteral("nicht bereinigt!"),
                 QStringLiteral("Rechner: ") + rechner + QStringLiteral(" per PING nicht erreichbar ")});
            Debuglog(rechner +
                     QStringLiteral(" FEHLER - nicht bereinigt! (Rechner per ping nicht erreichbar)"));
        }
    }
    lauf.abschliessen();
    // The first number is the length of the list, including the workstations that failed or did
    // not answer; the second is the error count.
    Meldung(QStringLiteral("Profilordner auf ") + QString::number(namen.size()) +
                QStringLiteral(" lokale Rechnern bereinigt!\r\n") + QString::number(lauf.fehlerAnzahl()) +
                QStringLiteral(" Fehler aufgetreten"),
            MB::OK, QString());
    lauf.fehlerbeschreibungZeigen();
    SammelaenderungSchliessenFragen(this);
}

void frmSammel_ProfileLoeschen::beimEntladen()
{
    // The main window comes back when the window unloads.
    FensterZeigen(QStringLiteral("frmMain"));
}
