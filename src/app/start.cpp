#include "app/start.h"

#include "app/adminfreigabe.h"
#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "app/frmNaechsterSchritt.h"
#include "app/frmSplash.h"
#include "app/programmordner.h"
#include "app/umgebungspruefung.h"
#include "app/version.h"
#include "app/versionsverwaltung.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/domaenenquelle.h"
#include "core/eigenedatei.h"
#include "core/einstellungen.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/passwortlog.h"
#include "core/plattform.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QNetworkInterface>
#include <memory>

namespace {

std::function<bool()>& netzTest()
{
    static std::function<bool()> t;
    return t;
}

std::function<void()>& umgebungspruefung()
{
    static std::function<void()> p;
    return p;
}

bool& wartezeigerAn()
{
    static bool an = false;
    return an;
}

// The status line of the start screen, while it is loaded.
void status(const QString& text)
{
    if (auto* s = qobject_cast<frmSplash*>(FensterRegister::finden(QStringLiteral("frmSplash"))))
        s->statusSetzen(text);
}

void splashEntladen()
{
    FensterRegister::entladen(QStringLiteral("frmSplash"));
}

// Unloads the start screen once the main window shows, wherever that happens
// (the setup wizard's last step): the start screen never stays behind the
// program's windows. It lives as the start screen's child, so it goes with it.
class SplashBisHauptfenster : public QObject {
public:
    explicit SplashBisHauptfenster(QWidget* splash) : QObject(splash) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() &&
            o == FensterRegister::finden(QStringLiteral("frmMain")))
            splashEntladen();
        return false;
    }
};

// The program folder ends with its separator.
void programmpfadSichern()
{
    const QString ordner =
        Modul.Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath() : Modul.Programmpfad;
    if (Modul.Programmpfad.isEmpty() || !Modul.Programmpfad.endsWith(u'/'))
        ProgrammpfadSetzen(ordner);
}

// Last-modified time of the program file as the system's general date and
// time format writes it; empty when the file cannot be read. Sets the
// version date (month/year) from it.
QString erstelldatumLesen()
{
    const QFileInfo datei(Programmdatei());
    if (!datei.isFile() || !datei.isReadable())
        return {};
    const QDateTime zeit = datei.lastModified();
    Modul.Versionsdatum = zeit.toString(QStringLiteral("MM/yyyy"));
    return zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Reads the configuration file; after a take-over writes it anew with a
// header that names the older version; a file without a valid header makes
// it a first start. A file too short or without its header is kept as it is
// and the user is told.
void konfigurationEinlesen(const VersionsErgebnis& version)
{
    const QString pfad = DefaultKonfigurationPfad();
    // A file the older version left is read first; one that is missing
    // there (reported by the copy) is written anew, one refused stays as it is.
    if (version.uebernommen && (!QFileInfo::exists(pfad) || KonfigurationsdateiLesen(pfad)))
        KonfigurationsdateiSchreiben(pfad, KonfigKopf::Uebernommen + version.alteVersion + KonfigKopf::UebernommenAm);
    DefaultKonfigurationEinlesen();
    // A file that is not the program's own is not read: the defaults hold.
    if (const QString verweigert = KonfigurationVerweigert(); !verweigert.isEmpty()) {
        Meldung(verweigert + QStringLiteral("\r\n\r\nKavrilon arbeitet mit den Standardeinstellungen; die Datei "
                                            "bleibt unverändert."),
                MB::Exclamation, QStringLiteral("Konfigurationsdatei nicht gelesen"));
        return;
    }
    const EigeneDateiGelesen datei = ProgrammdateiLesen(pfad);
    if (!datei.gelesen())
        return;
    const QStringList zeilen = AnsiZeilen(datei.inhalt);
    const QString ort = QStringLiteral("Die Konfigurationsdatei\r\n") + QDir::toNativeSeparators(pfad);
    if (zeilen.isEmpty() || !zeilen.first().contains(QStringLiteral("Konfigurationsdatei"))) {
        Debuglog(QStringLiteral("Konfigurationsdatei ohne gültige Kopfzeile - Datei bleibt unverändert: ") + pfad);
        Meldung(ort + QStringLiteral("\r\nhat keine gültige erste Zeile (sie muss das Wort "
                                     "\"Konfigurationsdatei\" enthalten).\r\n\r\nDie Datei bleibt unverändert. "
                                     "Der Start wird wie ein erster Start behandelt: bitte die Einstellungen "
                                     "prüfen und speichern."),
                MB::Exclamation, QStringLiteral("Konfigurationsdatei beschädigt"));
    } else if (zeilen.size() < KonfigurationZeilen) {
        Debuglog(QStringLiteral("Konfigurationsdatei unvollständig (") + QString::number(zeilen.size()) +
                 QStringLiteral(" von 150 Zeilen) - Datei bleibt unverändert: ") + pfad);
        Meldung(ort + QStringLiteral("\r\nenthält nur ") + QString::number(zeilen.size()) +
                    QStringLiteral(" von 150 Zeilen.\r\n\r\nDie fehlenden Einstellungen bleiben leer, die Datei "
                                   "bleibt unverändert. Bitte die Einstellungen prüfen und speichern."),
                MB::Exclamation, QStringLiteral("Konfigurationsdatei unvollständig"));
    }
}

void startblockSchreiben()
{
    const QString linie = QString(96, u'#') + QStringLiteral("  ");
    QString rechner = qEnvironmentVariable("COMPUTERNAME");
    if (rechner.isEmpty())
        rechner = Rechnername();
    QString dnsDomaene = qEnvironmentVariable("USERDNSDOMAIN");
    if (dnsDomaene.isEmpty())
        dnsDomaene = DomaenenQuelleAktuell().dnsDomaenenname().toUpper();
    Debuglog(QStringLiteral(" "));
    Debuglog(linie);
    Debuglog(QStringLiteral("P R O G R A M M S T A R T > "));
    Debuglog(QStringLiteral("Kavrilon 2023 ") + Modul.Programmversion);
    Debuglog(Betriebssystem());
    Debuglog(QStringLiteral("Rechnername: ") + Modul.Domaene + u'\\' + rechner);
    Debuglog(QStringLiteral("FQDN-AD    : ") + dnsDomaene);
    Debuglog(QStringLiteral("AD-Server  : ") + Modul.Konfiguration[22]);
    Debuglog(QStringLiteral("Angemeldet : ") + AngemeldeterUser());
    Debuglog(linie);
    Debuglog(QStringLiteral(" "));
}

// While the start shows the wait pointer, a message box still shows the
// normal pointer: the user is asked something and may answer.
class StartMeldungen : public MeldungsAnzeige {
public:
    StartMeldungen() : m_vorher(MeldungsAnzeigeAktuell()) { MeldungsAnzeigeSetzen(this); }
    ~StartMeldungen() override
    {
        if (MeldungsAnzeigeAktuell() == this)
            MeldungsAnzeigeSetzen(m_vorher);
    }
    int zeigen(const QString& text, int stil, const QString& titel) override
    {
        if (!m_vorher)
            return 0;
        const bool warten = wartezeigerAn();
        if (warten)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int antwort = m_vorher->zeigen(text, stil, titel);
        if (warten)
            QApplication::restoreOverrideCursor();
        return antwort;
    }

private:
    MeldungsAnzeige* m_vorher;
};

bool netzwerkschnittstelleAktiv()
{
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
        const auto f = n.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

} // namespace

void NetzverbindungsTestSetzen(std::function<bool()> test)
{
    netzTest() = std::move(test);
}

bool NetzverbindungVorhanden()
{
    return netzTest() ? netzTest()() : netzwerkschnittstelleAktiv();
}

void UmgebungPruefenEintragen(std::function<void()> pruefung)
{
    umgebungspruefung() = std::move(pruefung);
}

bool UmgebungPruefenBekannt()
{
    return bool(umgebungspruefung());
}

void UmgebungPruefen()
{
    if (umgebungspruefung()) {
        umgebungspruefung()();
        return;
    }
    // The check works on the settings window; with it in this build it runs.
    if (FensterartBekannt(QStringLiteral("frmEinstellungen"))) {
        UmgebungPruefenAusfuehren();
        return;
    }
    // No check in this build: the settings count as checked, and the main
    // window opens as after a passed check.
    Debuglog(QStringLiteral("Umgebungsprüfung in dieser Ausgabe nicht enthalten - Einstellungen ungeprüft übernommen"));
    Modul.UmgebungOK = true;
    Form<frmMain>().zeigen();
    splashEntladen();
    WartezeigerSetzen(false);
}

QString Programmdatei()
{
    return Modul.Programmpfad + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void FensterOderNaechsterSchritt(const QString& name, const QString& schritt)
{
    if (!FensterZeigen(name))
        frmNaechsterSchritt::fuer(schritt);
}

void WartezeigerSetzen(bool an)
{
    if (an == wartezeigerAn())
        return;
    wartezeigerAn() = an;
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Main()
{
    StartMeldungen meldungen;
    frmSplash& splash = Form<frmSplash>();
    Modul.Versionsdatum = QStringLiteral("Januar 2023");
    // The scrambler key of the password log is a setting; the key every
    // installation has used so far stays the default.
    Modul.PasswortlogSchluessel = GeheimnisLesen(QStringLiteral("Passwortlog/Schluessel"));
    if (Modul.PasswortlogSchluessel.isEmpty())
        Modul.PasswortlogSchluessel = PasswortlogStandardschluessel();
    Modul.UserAuswahlNeu = false;
    Modul.SetaclVerwenden = true;

    // The folders first: the debug log writes into Logs/Debug from the first
    // line on, the take-over copies into Config and the first start writes
    // the default configuration there. Their rights follow later.
    programmpfadSichern();
    ProgrammordnerAnlegen();

    const QString netz = NetzverbindungVorhanden() ? QStringLiteral("Verbindung mit Netz o.k.!")
                                                   : QStringLiteral("KEINE Verbindung mit Netz ....!");
    splash.statusSetzen(netz);
    Debuglog(netz);

    splash.zeigen();
    Modul.Programmversion = Versionstext();
    if (Modul.Programmversion.isEmpty())
        Modul.Programmversion = QStringLiteral("Version ") + Versionsnummer();

    // From here a failing step is passed over and the next one runs.
    PlattformEinrichten();
    const QString erstelldatum = erstelldatumLesen();
    const VersionsErgebnis version = VersionsverwaltungAusfuehren(erstelldatum);

    WartezeigerSetzen(true);
    programmpfadSichern();
    status(QStringLiteral("Grundeinstellungen werden eingelesen..."));
    konfigurationEinlesen(version);

    Modul.Domaene = DomaenenQuelleAktuell().benutzerDomaene();
    startblockSchreiben();

    programmpfadSichern();
    ProgrammordnerEinrichten();
    AdminFreigabeAnlegen();
    AktionsdatenbankBereitstellen();

    bool zahl = false;
    const int anzahl = Modul.Konfiguration[116].trimmed().toInt(&zahl);
    if (zahl)
        Modul.Useranzahl = anzahl;

    GrundeinstellungenEinlesen(Modul.Programmpfad + QStringLiteral("Kavrilon.ini"));

    if (Modul.ErsterStart) {
        const int antwort =
            Meldung(QStringLiteral("Sie starten den Kavrilon zum ersten Mal. Soll ich den Einrichtungsassistenten "
                                   "öffnen?"),
                    MB::YesNo | MB::Question, QStringLiteral("Erster Programmstart - Grundeinstellungen vornehmen"));
        if (antwort == MB::AntwortYes) {
            // The start screen stays while the wizard works and goes when the
            // main window is up; the wizard should not open under the wait pointer.
            if (QWidget* s = FensterRegister::finden(QStringLiteral("frmSplash")))
                new SplashBisHauptfenster(s);
            WartezeigerSetzen(false);
            FensterOderNaechsterSchritt(QStringLiteral("frmEinrichtungSchritt1"),
                                        QStringLiteral("der Einrichtungsassistent (Schritt 1: Organisationseinheiten)"));
        } else {
            UmgebungPruefen();
            // The main window or the settings window has taken over.
            splashEntladen();
            WartezeigerSetzen(false);
        }
        return;
    }

    UmgebungPruefen();
    if (Modul.UmgebungOK) {
        status(QStringLiteral("Alle Grundeinstellungen überprüft und o.k.! Lade Hauptmenü..."));
        Form<frmMain>().zeigen();
        splashEntladen();
        WartezeigerSetzen(false);
    }
    if (version.uebernommen || !Modul.UmgebungOK) {
        splashEntladen();
        WartezeigerSetzen(false);
        if (Meldung(QStringLiteral("Einstellungen wurden übernommen. Wollen Sie diese überprüfen?"),
                    MB::YesNo | MB::Question,
                    QStringLiteral("Erster Programmstart - Grundeinstellungen vorgenommen")) == MB::AntwortYes) {
            FensterOderNaechsterSchritt(QStringLiteral("frmEinstellungen"), QStringLiteral("das Einstellungsfenster"));
            if (QWidget* w = FensterRegister::finden(QStringLiteral("frmEinstellungen")))
                w->setFocus();
        }
    }
}
