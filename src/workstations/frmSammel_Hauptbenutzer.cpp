/*
 * Puts the listed domain users into a local group on a list of workstations. The constructor
 * passes the frame's options to SammelFenster, fills its content area and finishes with
 * rahmenLaden. cmdStart_Click copies both lists and works through the workstations outside and the
 * users inside. The computer and its group are checked once per workstation, and that one result
 * decides whether its users are tried at all. Each pair of workstation and user becomes a row in
 * the result window and, if the log could be opened, a line in the log, stamped by a replaceable
 * clock.
 */
#include "workstations/frmSammel_Hauptbenutzer.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/shell/arbeitsstation.h"
#include "workstations/arbeitsstationslauf.h"
#include "workstations/workstationliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Holds the one clock shared by the log and SammelaenderungUhrSetzen. It is returned by reference
// so that the setter can assign to it; being a local static, it is created at the first call.
std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

// The log is appended to line by line; opened once at the start to find out
// whether it can be written at all.
class Sammellog {
public:
    Sammellog() : m_pfad(SammelaenderungLogPfad())
    {
        QFile f(m_pfad);
        // The folder has to be made first, because opening for append creates a missing file but
        // not a missing folder. If mkpath fails, the open is skipped. The probe writes nothing,
        // and f closes when the constructor ends.
        m_offen = QDir().mkpath(QFileInfo(m_pfad).absolutePath()) && f.open(QIODevice::Append);
        if (!m_offen)
            Meldung(QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + QDir::toNativeSeparators(m_pfad),
                    MB::Information, QStringLiteral("Kann Logfile nicht schreiben"));
    }
    void schreiben(const QString& rechnerGruppe, const QString& login, bool ok)
    {
        // After a failed probe the lines are dropped silently, so the run goes on and the user has
        // seen one message instead of one per line.
        if (!m_offen)
            return;
        // The first pair of brackets fetches the stored function, the second calls it. It is
        // looked up for each line, so a clock replaced in between applies from the next line on.
        const QDateTime jetzt = uhr() ? uhr()() : QDateTime::currentDateTime();
        // Four fields divided by semicolons: time stamp, workstation and group, login, outcome.
        // The middle ones read like "PC01/Hauptbenutzer;meier".
        AnsiZeileAnhaengen(m_pfad, LogZeitstempel(jetzt) + QLatin1Char(';') + rechnerGruppe +
                                       QLatin1Char(';') + login + QLatin1Char(';') +
                                       (ok ? QStringLiteral("erfolgreich aufgenommen!")
                                           : QStringLiteral("FEHLER - nicht gesetzt!")));
    }

private:
    QString m_pfad;
    // Remembers the result of the probe; the file itself is not kept open between lines.
    bool m_offen = false;
};

// Takes the place of a bind result when the workstation's name is invalid, so the loop can treat
// it like a failed bind without calling rechnerPruefen.
const AktionsErgebnis kNichtErreichbar{Aktionsfehler::NetzwerkpfadNichtGefunden,
                                       QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};

} // namespace

QString SammelaenderungLogPfad()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Sammelaenderung.txt"));
}

void SammelaenderungUhrSetzen(std::function<QDateTime()> neu)
{
    uhr() = std::move(neu);
}

frmSammel_Hauptbenutzer::frmSammel_Hauptbenutzer()
    : SammelFenster({.name = QStringLiteral("frmSammel_Hauptbenutzer"),
                     .titel = QStringLiteral("Sammeländerung lokale Benutzergruppe"),
                     .ueberschrift = QStringLiteral("Sammeländerung lokale Benutzergruppe"),
                     .entladen = SammelEntladen::A,
                     .laden = SammelLaden::NurEigene})
{
    lblSubheader = Beschriftung(inhalt, "lblSubheader",
                                QStringLiteral("Domänenuser in die lokale Gruppe der Hauptbenutzer/"
                                               "Administratoren auf folgenden Rechnern aufnehmen"));
    auto* info1 = Erklaerung(inhalt, "lblInfo1",
                             QStringLiteral("Häufig funktionieren Programme auf aktuellen Windows-Versionen "
                                            "nicht, wenn der Domänenuser nicht in der lokalen Gruppe der "
                                            "Hauptbenutzer auf der Workstation ist."));
    auto* info2 = Erklaerung(inhalt, "lblInfo2",
                             QStringLiteral("Mit Hilfe des Kavrilon kann dies per Sammeländerung geschehen, "
                                            "ohne dass man zu jeder Arbeitsstation laufen und sich dort "
                                            "einloggen muss."));
    auto* info3 =
        Erklaerung(inhalt, "lblInfo3",
                   QStringLiteral("ACHTUNG! Die betroffenen Arbeitsstationen müssen alle "
                                  "eingeschaltet sein, damit die Änderung durchgeführt werden kann."));
    auto* info4 = Erklaerung(
        inhalt, "lblInfo4",
        QStringLiteral(
            "VORSICHT! Die Rechte der Schüler werden dadurch natürlich auf dem lokalen PC deutlich "
            "erhöht. Durch Registry- und NTFS-Rechteänderungen können die Programme meist auch "
            "ohne diese Sicherheitslücke zum Laufen gebracht werden."));
    info3->setStyleSheet(QStringLiteral("color: #a00000;"));
    info4->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* gruppe = new QGroupBox(QStringLiteral("Übernahme in folgende lokale Gruppe:"), inhalt);
    optAdministratoren = Option(gruppe, "optAdministratoren", QStringLiteral("Lokale Administratoren"));
    // Preselected. Both options have the same parent, so Qt clears one when the other is checked,
    // and cmdStart_Click needs to ask just one of them.
    optHauptbenutzer = Option(gruppe, "optHauptbenutzer", QStringLiteral("Hauptbenutzer"), true);
    auto* g = new QVBoxLayout(gruppe);
    g->addWidget(optAdministratoren);
    g->addWidget(optHauptbenutzer);

    liste =
        new Workstationliste(inhalt, objectName(),
                             {QStringLiteral("Übernahme auf folgenden Workstations:"),
                              QStringLiteral("Workstation:"), QStringLiteral("Workstation hinzufügen >>")});
    lstWorkstations = liste->lstWorkstations;
    txtWorkstation = liste->txtWorkstation;
    cmdHinzufuegen = liste->cmdHinzufuegen;
    cmdEntfernen = liste->cmdEntfernen;
    cmdMehrfachauswahl = liste->cmdMehrfachauswahl;

    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lblSubheader);
    l->addWidget(info1);
    l->addWidget(info2);
    l->addWidget(info3);
    l->addWidget(info4);
    l->addWidget(gruppe);
    l->addWidget(liste, 1);
    resize(900, 640);
    // Called last, when the content, the list and the member pointers exist.
    rahmenLaden();
}

// Supplies the domain that cmdStart_Click needs for the user's path and for the "domain\login"
// form; a domain already set is kept.
void frmSammel_Hauptbenutzer::eigeneEinrichtung()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
}

void frmSammel_Hauptbenutzer::cmdStart_Click()
{
    const QString gruppe =
        optAdministratoren->isChecked() ? QStringLiteral("Administratoren") : QStringLiteral("Hauptbenutzer");
    // The built-in group is found by its well-known SID; its name is only shown.
    const QString gruppenSid = AdsBekannteSid(gruppe);
    if (Meldung(QStringLiteral("Wollen Sie wirklich die ausgewählten User in die lokalen ") + gruppe +
                    QStringLiteral("gruppen setzen?"),
                MB::YesNo | MB::Question, QStringLiteral("Sicherheitsabfrage")) != MB::AntwortYes)
        return;

    // Created after the confirmation, so declining neither creates the log file nor brings up its
    // error message.
    Sammellog log;
    // The lists as they stand now; the windows are not modal, so they are read once.
    const QStringList rechnerListe = liste->eintraege();
    QStringList user;
    for (int i = 0; i < lstUser->count(); ++i)
        user << lstUser->item(i)->text();

    Arbeitsstationslauf lauf(QStringLiteral("Workstation"), QStringLiteral("User"),
                             QStringLiteral("Meldung"));
    Arbeitsstationen& ws = ArbeitsstationenAktiv();
    // Copied once, so all users of this run are looked up in the same domain even if the shared
    // value changes meanwhile.
    const QString domaene = Modul.Domaene;

    for (const QString& eintrag : rechnerListe) {
        const QString rechner = Arbeitsstationsname(eintrag);
        Modul.Computername = rechner;
        const QString text = rechner + QLatin1Char('/') + gruppe;
        // A workstation that cannot be bound fails for each of its users,
        // like one without the group (without the message).
        AktionsErgebnis bindung =
            ArbeitsstationsnameGueltig(rechner) ? ws.rechnerPruefen(rechner) : kNichtErreichbar;
        // The group check overwrites bindung, so the test in the user loop covers both steps. Its
        // message comes once per workstation, not once per user.
        if (bindung.ok()) {
            bindung = ws.lokaleGruppePruefen(rechner, gruppenSid);
            if (!bindung.ok())
                Meldung(bindung.text, MB::OK, QString::number(bindung.nummer));
        }
        for (const QString& eintragUser : user) {
            const QString login = eintragUser.trimmed();
            QString fehler;
            if (!bindung.ok()) {
                fehler = bindung.text;
            } else {
                const QString pfad = WinntUserPfad(domaene, login);
                // Without a path no bind is tried; the empty object is not gueltig and takes the
                // same branch as an account that could not be bound.
                AdsObjekt konto = pfad.isEmpty() ? AdsObjekt() : AdsBinden(pfad);
                if (!konto.gueltig()) {
                    fehler = pfad.isEmpty() ? UserNichtGefunden : konto.Fehlertext();
                    // An empty fehler means success further down, so a failed bind that brings no
                    // text needs this replacement.
                    if (fehler.isEmpty())
                        fehler = UserNichtGefunden;
                } else {
                    // Reached when computer, group and account have all been found. The user is
                    // passed with the domain in front, like "SCHULE\meier".
                    const AktionsErgebnis e =
                        ws.lokaleGruppeAufnehmen(rechner, gruppenSid, domaene + QLatin1Char('\\') + login);
                    if (!e.ok())
                        fehler = e.text.isEmpty() ? QStringLiteral("Fehler %1").arg(e.nummer) : e.text;
                }
            }
            if (fehler.isEmpty()) {
                lauf.zeile(text, Arbeitsstationsbild::Erfolg,
                           {login, QStringLiteral("erfolgreich aufgenommen!"), QStringLiteral("o.k.")});
                log.schreiben(text, login, true);
            } else {
                lauf.fehler(fehler);
                lauf.zeile(text, Arbeitsstationsbild::Fehler,
                           {login, QStringLiteral("nicht aufgenommen!"), fehler});
                log.schreiben(text, login, false);
            }
        }
    }
    lauf.abschliessen();
    lauf.fehlerbeschreibungZeigen();
    // The summary travels with the closing question. Errors are reported per pair: 3 users on 4
    // workstations make 12 pairs, so the error count is not limited by either of the two numbers
    // shown before it.
    SammelaenderungSchliessenFragen(
        this, QString::number(user.size()) + QStringLiteral(" User auf ") +
                  QString::number(rechnerListe.size()) + QStringLiteral(" Workstations in lokale ") + gruppe +
                  QStringLiteral("gruppe gesetzt!\r\n") + QString::number(lauf.fehlerAnzahl()) +
                  QStringLiteral(" Fehler aufgetreten\r\n"));
}
