// The frame of the user import run: checks and questions, windows, the run
// log with its header and footer, the import log, the loop over the rows with
// the result line of each row and the error question, and the totals.
#include "import/importlauf.h"

#include "app/fenster.h"
#include "app/frmGeduld.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "app/laufabbruch.h"
#include "app/protokollbilder.h"
#include "app/protokollrollen.h"
#include "app/versionsverwaltung.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/importlogcontainer.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/suche.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/frmZusammenfassungEinstellungenImport.h"
#include "platform/adsi/adsnamen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTime>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <unistd.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int kHoechsteZeile = 10000;
constexpr int kMeldungsspalte = 9;

// The last run, kept for the window and the tests.
std::unique_ptr<Importlauf>& letzterLauf()
{
    static std::unique_ptr<Importlauf> lauf;
    return lauf;
}

// A run going: it lets the window messages through between users, and no
// second one may start then.
bool& importLaeuft()
{
    static bool laeuft = false;
    return laeuft;
}

// The hourglass from the start of the run to its end, whatever way it ends.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

QString datum(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy"));
}

QString uhrzeit(const QDateTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

// A run-log name is a plain file name inside Logs/Fehler.
bool logdateinameGueltig(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

} // namespace

const Importlauf* LetzterImportlauf()
{
    return letzterLauf().get();
}

void frmImportUserText::cmdStart_Click()
{
    if (LiestGerade() || importLaeuft())
        return;
    TabelleHolen();
    letzterLauf() = std::make_unique<Importlauf>(*this, Form<frmImport>());
    letzterLauf()->Ausfuehren();
}

Importlauf::Importlauf(frmImportUserText& fenster, frmImport& einstellungen)
    : ImportFenster(fenster), Einstellungen(einstellungen)
{
}

Importlauf::~Importlauf() = default;

frmProtokoll& Importlauf::Protokoll() const
{
    return Form<frmProtokoll>();
}

void Importlauf::FehlerSetzen(qint32 nummer, const QString& text)
{
    Fehlernummer = nummer == 0 ? AdsHr::Intern : nummer;
    Fehlerbeschreibung = text;
}

void Importlauf::FehlerLoeschen()
{
    Fehlernummer = 0;
    Fehlerbeschreibung.clear();
}

void Importlauf::Log(const QString& text) const
{
    LogSchreiben(Modul.Logdatei, text);
}

// ---------------------------------------------------------------- the run

void Importlauf::Ausfuehren()
{
    Sanduhr sanduhr;
    importLaeuft() = true;
    struct Ende {
        ~Ende() { importLaeuft() = false; }
    } ende_;
    if (!vorbereiten())
        return;
    // From here Esc and the result window's cancel button ask for a stop.
    const AbbrechbarerLauf abbrechbar;
    if (!logsOeffnen())
        return;
    ordnereinstellungen();

    // Whole-run steps before the users.
    AnmeldezeitenVorlageLesen();
    KlassenOUsAnlegen();
    KlassengruppenAnlegen();
    Klassenunterverzeichnisse_Home();
    Klassentauschverzeichnis_anlegen();

    benutzerphaseVorbereiten();

    const int anzahl = Modul.UserAuswahlAnzahl;
    for (int i = 1; i <= anzahl && ImportAbbruch < 3; ++i) {
        // Between users the run handles input: Esc or the result window's
        // cancel button, answered Yes, stop it before this row.
        if (zeileGewaehlt(i) && LaufabbruchZwischenUsern(QStringLiteral("Importvorgang"), &Protokoll())) {
            ImportAbbruch = 5;
            m_abbruchVorZeile = i;
            Modul.AbbruchGewuenscht = false;
            Log(QStringLiteral("!! Import vor Zeile ") + QString::number(i) +
                QStringLiteral(" durch den Benutzer abgebrochen"));
            break;
        }
        zeileBearbeiten(i);
    }

    // The accounts made so far have joined their groups as they were made;
    // the group step logs that, also when the run stopped early.
    if (ImportAbbruch < 3 || !m_aufnahmen.isEmpty()) {
        FehlerLoeschen();
        GruppenmitgliedschaftenSetzen();
        if (FehlerAnstehend()) {
            ++Fehleranzahl;
            ++FehlerGesamt;
            Fehlertexte += Fehlerbeschreibung + CrLf;
            FehlerLoeschen();
        }
    }
    if (ImportAbbruch < 3)
        summen();
    else
        abbruchMeldung();
    ende();
}

int Importlauf::Einlesen_Userliste()
{
    auto& daten = Modul.ImportDaten;
    const int zeilen = ImportFenster.Grid1->rowCount();
    int anzahl = 0;
    for (int r = 2; r <= zeilen; ++r) {
        const int i = r - 1;
        if (i > kHoechsteZeile || i > daten.size())
            break;
        const bool gewaehlt = ImportFenster.Angehakt(r);
        daten[i - 1].Importieren = gewaehlt;
        if (gewaehlt)
            ++anzahl;
    }
    return anzahl;
}

// Steps 1 to 3: the chosen rows, the questions, the windows.
bool Importlauf::vorbereiten()
{
    auto& m = Modul;
    ImportAnzahl = Einlesen_Userliste();

    if (!m.KonfigurationGeladen) {
        Meldung(QStringLiteral("Bitte erst die Zuordnung der Spalten der Importdatei überprüfen!"),
                MB::Information, QStringLiteral("Feldzuordnung überprüfen"));
        ImportFenster.cmdZuweisen_Click();
        return false;
    }
    m.AbbruchGewuenscht = false;
    if (Meldung(QStringLiteral("Zusammenfassung der Einstellungen zeigen?"), MB::YesNo | MB::Question,
                QStringLiteral("Bereit zum Import")) == MB::AntwortYes) {
        QApplication::restoreOverrideCursor();
        Form<frmZusammenfassungEinstellungenImport>().modalZeigen();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (m.AbbruchGewuenscht)
        return false;
    if (Meldung(QString::number(ImportAnzahl) + QStringLiteral(" Datensätze in Auswahl") + CrLf +
                    QStringLiteral("Import starten?"),
                MB::YesNo | MB::Question, QStringLiteral("Bereit zum Import")) != MB::AntwortYes)
        return false;
    // Nothing is created with passwords the domain will refuse.
    if (const QString richtlinie = passwortRichtlinieVorab(); !richtlinie.isEmpty()) {
        Meldung(richtlinie, MB::Critical, QStringLiteral("Kennwortrichtlinie der Domäne"));
        return false;
    }
    if (!abbruchvermerkeLaden())
        return false;

    ImportFenster.hide();
    Einstellungen.hide();
    Importdateipfad = m.Importdatei;
    m.Importdatei.clear();
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    geduld.ausgabeSetzen(QStringLiteral("Import von ") + QString::number(ImportAnzahl) +
                         QStringLiteral(" Usern wird eingeleitet ..."));
    frmProtokoll& p = Protokoll();
    p.zeigen();
    p.listeVorbereiten(QStringList{QStringLiteral("Objekt"), QStringLiteral("Meldung")});
    p.PB1->setVisible(true);
    p.fortschrittSetzen(1);
    p.infoSetzen(QStringLiteral("Bereite vor..."));
    p.neuZeichnen();
    FehlerLoeschen();
    return true;
}

// Step 4: run log, import log, password log, header.
bool Importlauf::logsOeffnen()
{
    auto& m = Modul;
    const QDateTime jetzt = QDateTime::currentDateTime();
    QString name = Einstellungen.txtLogfile->text().trimmed();
    const QString fehlerordner = ProgrammUnterpfad(QStringLiteral("Logs/Fehler/"));

    bool ok = logdateinameGueltig(name);
    // A new run log per run: a name an earlier run wrote gets "_I", "_I2", ...
    // before its extension, and the field shows the name taken.
    if (ok) {
        const QFileInfo info(name);
        const QString endung = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        // The stem without the number an earlier run gave it.
        static const QRegularExpression folge(QStringLiteral("_I\\d*$"));
        const QString stamm = name.left(name.size() - endung.size()).remove(folge);
        for (int n = 1; n < 1000 && (QFileInfo::exists(fehlerordner + name) ||
                                     QFileInfo(fehlerordner + name).isSymLink());
             ++n)
            name = stamm + QStringLiteral("_I") + (n == 1 ? QString() : QString::number(n)) + endung;
        Einstellungen.txtLogfile->setText(name);
    }
    m.Logdatei = fehlerordner + name;
    if (ok) {
        if (!QDir().mkpath(fehlerordner)) {
            DebuglogFehlerzeile(34, AdsHr::Intern, QStringLiteral("Ordner nicht angelegt: ") + fehlerordner,
                                {});
            ok = false;
        }
    }
    if (ok) {
        QFile log(m.Logdatei);
        const bool neu = !log.exists();
        // A new run log is the operator's and the group's to read only (0640).
        ok = !QFileInfo(log).isDir() && (!neu || LogdateiAnlegen(m.Logdatei)) && log.open(QIODevice::Append);
        if (!ok)
            DebuglogFehlerzeile(neu ? 39 : 41, AdsHr::Intern, log.errorString(), {});
    }
    if (!ok) {
        Meldung(QStringLiteral("Pfad zum Logfile überprüfen!"), MB::Information,
                QStringLiteral("Kann Logfile nicht schreiben"));
        // The settings window comes back so the name can be mended at once.
        if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
            FensterRegister::entladen(w);
        Einstellungen.zeigen();
        Einstellungen.txtLogfile->setFocus();
        return false;
    }

    // The import log: one file per run, never replacing an earlier one.
    const QString importordner = ProgrammUnterpfad(QStringLiteral("Logs/Import/"));
    if (!QDir().mkpath(importordner))
        DebuglogFehlerzeile(49, AdsHr::Intern, QStringLiteral("Ordner nicht angelegt: ") + importordner, {});
    const QString stamm = importordner + jetzt.toString(QStringLiteral("yyyyMMdd_HHmm"));
    m_importlog = std::make_unique<QFile>();
    QString importlogFehler;
    for (int n = 0; n < 1000; ++n) {
        const QString kandidat = stamm +
                                 (n == 0   ? QString()
                                  : n == 1 ? QStringLiteral("_I")
                                           : QStringLiteral("_I") + QString::number(n)) +
                                 QStringLiteral(".txt");
        if (QFileInfo(kandidat).exists() || QFileInfo(kandidat).isSymLink())
            continue;
        // Read back by the deletion by import log: the program's own file (0600).
        const int fd = EigeneDateiNeuOeffnen(kandidat, &importlogFehler);
        if (fd >= 0 && m_importlog->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ImportlogPfad = kandidat;
            break;
        }
        if (fd >= 0) {
            importlogFehler = m_importlog->errorString();
            ::close(fd);
        }
    }
    if (ImportlogPfad.isEmpty()) {
        DebuglogFehlerzeile(55, AdsHr::Intern, importlogFehler, {});
        m_importlog.reset();
    }
    ImportStart = QDateTime::currentDateTime();
    FehlerLoeschen();

    Passwortlog = std::make_unique<PasswortlogSchreiber>(true);
    UPNSuffix = DomainDNSName(Einstellungen.txtRechner->text());
    if (UPNSuffix.isEmpty())
        DebuglogFehlerzeile(58, AdsHr::Intern, QStringLiteral("DomainDNSName ohne Ergebnis"), {});
    kopf();
    // The run's record, where the files beside the log cannot reach it: the
    // deletion by this log deletes only the accounts it names.
    if (!ImportlogPfad.isEmpty())
        if (const QString f = m_akte.beginnen(ImportlogPfad, ImportlogKontendatei(ImportlogPfad));
            !f.isEmpty())
            Log(QStringLiteral("Vermerk des Imports im Verzeichnis nicht angelegt: ") + f);
    return true;
}

void Importlauf::kopf()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    Log(QStringLiteral("## START IMPORT ") + QString(64, QLatin1Char('#')));
    Log(QStringLiteral("## Importdatei:   "));
    Log(QStringLiteral("## ") + QDir::toNativeSeparators(Importdateipfad));
    Log(QStringLiteral("## User-Import gestartet am ") + datum(jetzt) + QStringLiteral(" um ") +
        uhrzeit(jetzt) + QStringLiteral(" von ") + AngemeldeterUser());
    Log(QStringLiteral("## Kavrilon 2023 - ") + Versionsnummer() + QStringLiteral(" vom ") +
        ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Erstelldatum")));
    Log(QString(80, QLatin1Char('#')));
}

void Importlauf::fuss()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString linie = QStringLiteral("## ENDE IMPORT ") + QString(73, QLatin1Char('#'));
    if (ImportAbbruch > 2)
        Log(QStringLiteral("!! IMPORT ABGEBROCHEN !!!!!!!!!!!!!"));
    Log(QString());
    Log(linie);
    Log(QStringLiteral("## Importdatei:  "));
    Log(QStringLiteral("## ") + QDir::toNativeSeparators(Importdateipfad));
    Log(QStringLiteral("## User-Import beendet am ") + datum(jetzt) + QStringLiteral(" um ") +
        uhrzeit(jetzt) + QStringLiteral(" von ") + AngemeldeterUser());
    Log(QStringLiteral("## Dauer: ") + ImportDauer);
    Log(QStringLiteral("## Useranzahl: ") + QString::number(ImportAnzahl));
    Log(linie);
}

// Step 5: the folder settings of the import settings window.
void Importlauf::ordnereinstellungen()
{
    const frmImport& e = Einstellungen;
    const bool gemeinsam = e.chkGemeinsamesProfil->isChecked();
    if (e.chkCreateHome->isChecked()) {
        HomeBasispfad = e.txtHome->text().trimmed();
        if (!HomeBasispfad.endsWith(QLatin1Char('\\')))
            HomeBasispfad += QLatin1Char('\\');
        HomeLaufwerk = e.cmbHomeDrive->currentText();
    } else {
        HomeBasispfad.clear();
        HomeLaufwerk.clear();
    }
    if (e.chkCreateProfile->isChecked()) {
        ProfilBasispfad = e.txtProfil->text().trimmed();
        if (!ProfilBasispfad.endsWith(QLatin1Char('\\')) && !gemeinsam)
            ProfilBasispfad += QLatin1Char('\\');
        OhneProfil = false;
    } else if (!gemeinsam) {
        ProfilBasispfad.clear();
        OhneProfil = true;
    } else {
        ProfilBasispfad = e.txtProfil->text().trimmed();
        if (ProfilBasispfad.endsWith(QLatin1Char('\\')))
            ProfilBasispfad.chop(1);
        OhneProfil = false;
    }
    Modul.OhneProfil = OhneProfil;
}

// Steps 10 and 11: the result list of the user phase, the container and the logins.
void Importlauf::benutzerphaseVorbereiten()
{
    ErfolgAnzahl = 0;
    Fehleranzahl = 0;
    FehlerLoeschen();
    frmProtokoll& p = Protokoll();
    p.zeigen();
    p.listeVorbereiten(QStringList{QStringLiteral("Loginname"), QStringLiteral("Klasse/Gruppe"),
                                   QStringLiteral("Passwort"), QStringLiteral("Profildirectory"),
                                   QStringLiteral("Homedirectory"), QStringLiteral("Homeshare"),
                                   QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                   QStringLiteral("Geboren"), QStringLiteral("Meldung")});
    p.PB1->setVisible(true);
    p.fortschrittMaximumSetzen(qMax(1, Modul.UserAuswahlAnzahl));
    p.fortschrittSetzen(1);
    p.infoSetzen(QStringLiteral("Lege User an..."));
    p.neuZeichnen();

    if (!Modul.KlassenOUAnlegen) {
        ZielcontainerPfad = Einstellungen.txtContainer->text();
        Zielcontainer = AdsBinden(ZielcontainerPfad);
        if (!Zielcontainer.gueltig())
            DebuglogFehlerzeile(165, Zielcontainer.Fehlernummer(), Zielcontainer.Fehlertext(), {});
        else
            DebuglogZeile(165, QStringLiteral("Mit Objekt: ") + ZielcontainerPfad +
                                   QStringLiteral(" erfolgreich verbunden!"));
    }

    const QString rahmen(80, QLatin1Char('!'));
    Loginnamen_checken();
    const QString datei = Dublettencheck();
    if (!datei.isEmpty()) {
        Log(rahmen);
        Log(datei);
        Log(rahmen);
    }
    FehlerLoeschen();
    loginsVorablesen();
    Umbenennungstext = DublettenCheckNeu();
    if (FehlerAnstehend()) {
        DebuglogFehlerzeile(171, Fehlernummer, Fehlerbeschreibung, Login);
        FehlerLoeschen();
    }
    if (!Umbenennungstext.isEmpty()) {
        Log(rahmen);
        Log(Umbenennungstext);
        Log(rahmen);
    }
}

// Steps 13 to 24 for row i.
void Importlauf::zeileBearbeiten(int i)
{
    Zeile = i;
    frmProtokoll& p = Protokoll();
    p.fortschrittSetzen(i);
    p.infoSetzen(LoginDerZeile(i) + QStringLiteral(" - User wird angelegt..."));
    p.neuZeichnen();
    HomeFreigabename.clear();
    HomeFreigabeAngelegt.clear();
    UserHomePfad.clear();
    UserProfilPfad.clear();
    HomeUNC.clear();
    UserFehler = false;
    KontoGespeichert = false;
    // Each row shows its own errors only.
    UserFehlertext.clear();
    const int fehlerVorher = FehlerGesamt;
    bool gruppenOk = true;

    if (zeileGewaehlt(i)) {
        const bool konto = KontoBearbeiten();
        if (UserUebergehen) {
            uebergangeneZeile();
            FehlerLoeschen();
            TerminalserverSetzen();
            if (FehlerAnstehend()) {
                ZeileFehlerNachtragen(i, Fehlerbeschreibung);
                FehlerLoeschen();
            }
        } else {
            if (konto) {
                AttributeSetzen();
                AttributeSpeichern();
                PasswortUndOptionen();
                neuesKontoZuruecknehmen();
            }
            HomeFreigabename = HomeFreigabename.trimmed();
            // A directory that no longer answers asks nothing: the row is
            // listed as it stands and the run stops after it.
            if ((FehlerAnstehend() || UserFehler) && verzeichnisVerloren()) {
                ergebniszeile();
                importlogZeile();
                Log(QString(80, QLatin1Char('-')));
                return;
            }
            if (!fehlerfrage()) {
                // The run stops; the row is still listed with its own error,
                // and an account it has already made is named in the import
                // log and joins its groups. Its later steps are not made:
                // the row is no success and names them.
                if (const QString fehlt = konto ? ausstehendeSchritte() : QString(); !fehlt.isEmpty()) {
                    if (FehlerAnstehend() || UserFehler)
                        UserFehlertext += fehlt + CrLf;
                    else
                        FehlerSetzen(AdsHr::Intern, fehlt);
                }
                if (konto || FehlerAnstehend() || UserFehler)
                    ergebniszeile();
                if (konto)
                    GruppenDerZeileAufnehmen(i);
                importlogZeile();
                return;
            }
            if (konto && Einstellungen.chkDiskquota->isChecked())
                Log(Diskquota_setzen(Modul.Domaene + QLatin1Char('\\') + Login));
            ergebniszeile();
            gruppenOk = GruppenDerZeileAufnehmen(i);
            if (konto && !m_zeilenFehler.contains(i)) {
                FehlerLoeschen();
                OrdnerAnlegen();
                if (FehlerAnstehend()) {
                    ZeileFehlerNachtragen(i, Fehlerbeschreibung);
                    FehlerLoeschen();
                }
                TerminalserverSetzen();
                if (FehlerAnstehend()) {
                    ZeileFehlerNachtragen(i, Fehlerbeschreibung);
                    FehlerLoeschen();
                }
            }
            // After the folder step: the line names the share that was made.
            importlogZeile();
        }
    }
    Log(QString(80, QLatin1Char('-')));
    if (ImportAbbruch < 3 && (FehlerGesamt > fehlerVorher || !gruppenOk))
        verzeichnisVerloren();
}

bool Importlauf::zeileGewaehlt(int i) const
{
    const auto& daten = Modul.ImportDaten;
    return i <= kHoechsteZeile && i <= daten.size() && daten.at(i - 1).Importieren;
}

QString Importlauf::ausstehendeSchritte() const
{
    const frmImport& e = Einstellungen;
    QStringList t;
    if (e.chkDiskquota->isChecked())
        t << QStringLiteral("Diskquota");
    if (e.chkCreateHome->isChecked()) {
        t << QStringLiteral("Homeverzeichnis");
        if (!e.optNoShare->isChecked())
            t << QStringLiteral("Homefreigabe");
    }
    if (e.chkCreateProfile->isChecked())
        t << QStringLiteral("Profilverzeichnis");
    if (ImportFenster.chkTerminalserveraktiv->isChecked())
        t << QStringLiteral("Terminalserver-Einstellungen");
    if (t.isEmpty())
        return {};
    return QStringLiteral("Import abgebrochen, nicht angelegt: ") + t.join(QStringLiteral(", "));
}

bool Importlauf::verzeichnisVerloren()
{
    if (ImportAbbruch == 4)
        return true;
    const QString server = AdsPfadZerlegen(Einstellungen.txtContainer->text().trimmed()).server;
    AdsObjekt rootDse =
        AdsBinden(server.isEmpty() ? QStringLiteral("LDAP://RootDSE")
                                   : QStringLiteral("LDAP://") + server + QStringLiteral("/RootDSE"));
    if (rootDse.gueltig() || rootDse.Fehlernummer() != AdsHr::ServerNichtErreichbar)
        return false;
    ImportAbbruch = 4;
    VerzeichnisFehler = rootDse.Fehlertext();
    Log(QStringLiteral("!! Verzeichnis antwortet nicht mehr - Import nach Zeile ") + QString::number(Zeile) +
        QStringLiteral(" angehalten: ") + VerzeichnisFehler);
    return true;
}

// The run's end in the result window (errors, rows imported, time) and its
// totals as one line.
QString Importlauf::bilanzSchliessen(frmProtokoll& p)
{
    // Each row is counted once, as it reads: made, updated or skipped when
    // every step of it succeeded, else failed (also one whose account was
    // made or updated before a later step of it failed: the row says so).
    QSet<int> fehlerhaft(m_zeilenFehler.keyBegin(), m_zeilenFehler.keyEnd());
    for (auto it = Ergebnisse.cbegin(); it != Ergebnisse.cend(); ++it)
        if (it.value() == ImportErgebnis::Fehler)
            fehlerhaft.insert(it.key());
    int angelegt = 0, aktualisiert = 0, uebergangen = 0;
    for (auto it = Ergebnisse.cbegin(); it != Ergebnisse.cend(); ++it) {
        if (fehlerhaft.contains(it.key()))
            continue;
        switch (it.value()) {
        case ImportErgebnis::Angelegt: ++angelegt; break;
        case ImportErgebnis::Aktualisiert: ++aktualisiert; break;
        case ImportErgebnis::Uebergangen: ++uebergangen; break;
        default: break;
        }
    }
    ErfolgAnzahl = angelegt + aktualisiert;
    p.fehlerSetzen(FehlerGesamt);
    p.infoSetzen(QString::number(ErfolgAnzahl) + QStringLiteral(" von ") + QString::number(ImportAnzahl) +
                 QStringLiteral(" Datensätzen importiert"));
    ImportDauer = QTime(0, 0)
                      .addSecs(int(ImportStart.secsTo(QDateTime::currentDateTime())))
                      .toString(QStringLiteral("HH:mm:ss"));
    if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
        FensterRegister::entladen(w);
    // The columns fit their contents before the closing message shows.
    lvAutosizeControl(p.ListView1);
    return QStringLiteral("Angelegt: ") + QString::number(angelegt) + QStringLiteral(", aktualisiert: ") +
           QString::number(aktualisiert) + QStringLiteral(", übergangen: ") + QString::number(uebergangen) +
           QStringLiteral(", fehlerhaft: ") + QString::number(fehlerhaft.size());
}

// The one message of a run that stopped early, at the error question,
// cancelled between users or because the directory stopped answering: what
// exists, what was not reached.
void Importlauf::abbruchMeldung()
{
    const bool abgebrochen = ImportAbbruch != 4;
    NichtErreichtAnzahl = 0;
    const auto& daten = Modul.ImportDaten;
    const int anzahl = qMin(Modul.UserAuswahlAnzahl, int(daten.size()));
    for (int i = 1; i <= anzahl; ++i)
        if (daten.at(i - 1).Importieren && !Ergebnisse.contains(i))
            ++NichtErreichtAnzahl;
    frmProtokoll& p = Protokoll();
    const QString bilanz =
        bilanzSchliessen(p) + QStringLiteral(", nicht erreicht: ") + QString::number(NichtErreichtAnzahl);
    const QString grund =
        abgebrochen
            ? (ImportAbbruch == 5
                   ? QStringLiteral("Der Import wurde vor Zeile ") + QString::number(m_abbruchVorZeile)
                   : QStringLiteral("Der Import wurde in Zeile ") + QString::number(Zeile)) +
                  QStringLiteral(" abgebrochen.") + CrLf + QString::number(FehlerGesamt) +
                  QStringLiteral(" Fehler aufgetreten:") + CrLf + Fehlertexte
            : QStringLiteral("Der Domänencontroller antwortet nicht mehr. Der Import wurde nach Zeile ") +
                  QString::number(Zeile) + QStringLiteral(" angehalten.") + CrLf + VerzeichnisFehler + CrLf;
    const QString text =
        grund + CrLf + bilanz + CrLf + CrLf +
        QStringLiteral(
            "Ein neuer Import derselben Datei in denselben Container vervollständigt die angelegten "
            "Konten und legt die übrigen an.");
    Log(bilanz);
    if (abgebrochen)
        p.infoSetzen(QStringLiteral("Import abgebrochen - ") + p.lblInfo->text());
    p.titelSetzen((abgebrochen ? QStringLiteral("Abgebrochen! ") : QStringLiteral("Angehalten! ")) + bilanz +
                  QStringLiteral(" Zeit: ") + ImportDauer);
    p.neuZeichnen();
    Meldung(text, MB::Critical,
            abgebrochen ? QStringLiteral("Import abgebrochen")
                        : QStringLiteral("Import angehalten - Verzeichnis nicht erreichbar"));
}

// An account this row has just made whose password, name or attributes the
// directory refused is deleted again: no half-made account stays behind, and
// the row reports the directory's reason.
void Importlauf::neuesKontoZuruecknehmen()
{
    if (!UserNeuGespeichert || !(FehlerAnstehend() || UserFehler))
        return;
    AdsObjekt konto = AdsBinden(UserObjekt.ADsPath());
    if (konto.gueltig() && konto.DeleteObject()) {
        UserNeuGespeichert = false;
        KontoGespeichert = false;
        UserObjekt = AdsObjekt();
        ImportDatenzeile& z = Modul.ImportDaten[Zeile - 1];
        z.ADsPath.clear();
        Log(Login + QStringLiteral(" - nicht vollständig angelegt, Konto wieder gelöscht"));
    } else {
        Log(Login + QStringLiteral(" - nicht vollständig angelegt, Konto konnte nicht gelöscht werden: ") +
            konto.Fehlertext());
    }
}

// Step 18: after errors the user may stop the run or ignore further errors.
// False when the run stops here.
bool Importlauf::fehlerfrage()
{
    if (Fehleranzahl <= 0 || AlleFehlerIgnorieren)
        return true;
    // A title holds one line: a description with the server's diagnostic
    // after a line break is joined into one.
    if (Meldung(QStringLiteral("Es sind Fehler aufgetreten, wollen Sie den Importvorgang abbrechen?") + CrLf +
                    Fehlertexte,
                MB::YesNo | MB::Question,
                FehlerAnstehend() ? Fehlerbeschreibung.simplified() : QString()) == MB::AntwortYes) {
        ImportAbbruch = 3;
        return false;
    }
    Fehleranzahl = 0;
    AlleFehlerIgnorieren =
        Meldung(QStringLiteral("Soll ich alle Fehler ignorieren?"), MB::YesNo | MB::Question,
                QStringLiteral("Import durchziehen")) == MB::AntwortYes;
    return true;
}

QStringList Importlauf::zeilenwerte() const
{
    return {Wert(6), Passwort, UserProfilPfad, UserHomePfad, HomeFreigabename, Wert(3), Wert(4), Wert(5)};
}

void Importlauf::ergebnisZaehlen(ImportErgebnis alt, ImportErgebnis neu)
{
    auto zaehler = [this](ImportErgebnis e) -> int* {
        switch (e) {
        case ImportErgebnis::Angelegt: return &AngelegtAnzahl;
        case ImportErgebnis::Aktualisiert: return &AktualisiertAnzahl;
        case ImportErgebnis::Uebergangen: return &UebergangenAnzahl;
        case ImportErgebnis::Fehler: return &FehlgeschlagenAnzahl;
        case ImportErgebnis::Keins: break;
        }
        return nullptr;
    };
    if (int* z = zaehler(alt))
        --*z;
    if (int* z = zaehler(neu))
        ++*z;
    if (alt == ImportErgebnis::Angelegt || alt == ImportErgebnis::Aktualisiert)
        --ErfolgAnzahl;
    if (neu == ImportErgebnis::Angelegt || neu == ImportErgebnis::Aktualisiert)
        ++ErfolgAnzahl;
}

// Step 20: the result line and the import-log line of a chosen row.
void Importlauf::ergebniszeile()
{
    frmProtokoll& p = Protokoll();
    QStringList werte = zeilenwerte();
    ImportErgebnis ergebnis;
    int bild;
    // An account committed by this row, or an existing one it updates, is there
    // whatever step of the row failed afterwards.
    const bool aktualisiert = UserExistiert && UserVorhanden;
    const bool kontoDa = aktualisiert || UserNeuGespeichert || KontoGespeichert;
    if (FehlerAnstehend() || UserFehler) {
        ++Fehleranzahl;
        ++FehlerGesamt;
        if (FehlerAnstehend()) {
            UserFehlertext += Fehlerbeschreibung + CrLf;
            Fehlertexte += Fehlerbeschreibung + CrLf;
        }
        ergebnis = !kontoDa       ? ImportErgebnis::Fehler
                   : aktualisiert ? ImportErgebnis::Aktualisiert
                                  : ImportErgebnis::Angelegt;
        // A new account whose later commit failed is still this row's: its
        // path lets it join its groups and keeps a later row from taking it.
        ImportDatenzeile& daten = Modul.ImportDaten[Zeile - 1];
        if (kontoDa && daten.ADsPath.isEmpty() && UserObjekt.gueltig() && !UserObjekt.ADsPath().isEmpty()) {
            daten.ADsPath = UserObjekt.ADsPath();
            daten.Login = Login;
        }
        m_zeilenFehler.insert(Zeile, UserFehlertext);
        Ergebnisse.insert(Zeile, ergebnis);
        werte << fehlermeldung(Zeile);
        bild = 2;
        FehlerLoeschen();
    } else if (aktualisiert) {
        werte << QStringLiteral("Vorh. User aktualisiert!");
        ergebnis = ImportErgebnis::Aktualisiert;
        bild = 4;
    } else {
        werte << QStringLiteral("o.k. erfolgreich angelegt!");
        ergebnis = ImportErgebnis::Angelegt;
        bild = 3;
    }
    QTreeWidgetItem* z = p.zeileHinzufuegen(Login, bild, werte);
    // A failed row has no account with the password it shows: no letter.
    if (bild == 2)
        z->setData(0, ProtokollOhneBriefRolle, true);
    m_zeilen.insert(Zeile, z);
    ergebnisZaehlen(ImportErgebnis::Keins, ergebnis);
    Ergebnisse.insert(Zeile, ergebnis);
    p.neuZeichnen();
    if (Einstellungen.chkGemeinsamesProfil->isChecked())
        UserProfilPfad = Einstellungen.txtProfil->text();
    UserFehlertext.clear();
    p.titelSetzen(QString::number(Zeile) + QStringLiteral(". User: ") + Login);
}

void Importlauf::importlogZeile()
{
    if (QTreeWidgetItem* z = m_zeilen.value(Zeile))
        z->setText(5, HomeFreigabeAngelegt);
    // The import log names only accounts that exist.
    if (!m_importlog || !m_importlog->isOpen() || Ergebnisse.value(Zeile) == ImportErgebnis::Fehler)
        return;
    const QString zeile = Login + u';' + UserHomePfad + u';' + UserProfilPfad + u';' + HomeFreigabeAngelegt;
    m_importlog->write(AnsiKodieren(zeile) + "\r\n");
    m_importlog->flush();
    // The deletion by this log deletes only the accounts this run made.
    if (UserNeuGespeichert && UserObjekt.gueltig()) {
        // The new account's SID and GUID in one base read of just those,
        // not the whole entry with its security descriptor.
        const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + UserObjekt.ADsPath() +
                                        QStringLiteral(">;(objectClass=*);distinguishedName,objectSid,objectGUID;base"));
        const AdsDatensatz konto = e.ok() && !e.datensaetze.isEmpty() ? e.datensaetze.constFirst() : AdsDatensatz();
        const QString sid = AdsSidAusWert(konto.wert(QStringLiteral("objectSid")));
        const QVariant guid = konto.wert(QStringLiteral("objectGUID"));
        AdsFehlerLoeschen();
        if (!ImportlogKontoEintragen(ImportlogPfad, Login, sid))
            DebuglogFehlerzeile(
                55, AdsHr::Intern,
                QStringLiteral("Konto nicht vermerkt: ") + ImportlogKontendatei(ImportlogPfad), {});
        if (const QString f = m_akte.konto(guid, Login, konto.text(QStringLiteral("distinguishedName")), sid);
            m_akte.aktiv() && !f.isEmpty())
            Log(Login + QStringLiteral(" - Konto nicht im Vermerk des Imports: ") + f);
    }
}

// Step 21: an existing account passed over.
void Importlauf::uebergangeneZeile()
{
    const QString text = Login + QStringLiteral(" bereits vorhanden - User wird übergangen");
    Log(text);
    frmProtokoll& p = Protokoll();
    p.infoSetzen(text);
    const QString strich = QStringLiteral("-");
    QTreeWidgetItem* z =
        p.zeileHinzufuegen(Login, 4,
                           {QStringLiteral("übergangen!"), strich, strich, strich, strich, strich, strich,
                            strich, QStringLiteral("Bereits vorhanden - User wurde übergangen!")});
    z->setData(0, ProtokollOhneBriefRolle, true);
    m_zeilen.insert(Zeile, z);
    ergebnisZaehlen(ImportErgebnis::Keins, ImportErgebnis::Uebergangen);
    Ergebnisse.insert(Zeile, ImportErgebnis::Uebergangen);
    Modul.ImportDaten[Zeile - 1].Importieren = false;
}

QString Importlauf::fehlermeldung(int zeile) const
{
    // One line: a cell shows no second one, and cuts the text at a line break.
    static const QRegularExpression umbruch(QStringLiteral("[\\r\\n]+"));
    QString text = QStringLiteral("Fehler! -> ") +
                   m_zeilenFehler.value(zeile).split(umbruch, Qt::SkipEmptyParts).join(u' ');
    switch (Ergebnisse.value(zeile, ImportErgebnis::Keins)) {
    case ImportErgebnis::Angelegt: text += QStringLiteral(" (Konto angelegt)"); break;
    case ImportErgebnis::Aktualisiert: text += QStringLiteral(" (Konto aktualisiert)"); break;
    default: break;
    }
    return text;
}

void Importlauf::ZeileFehlerNachtragen(int zeile, const QString& text)
{
    ++Fehleranzahl;
    ++FehlerGesamt;
    Fehlertexte += text + CrLf;
    if (zeile == Zeile)
        UserFehlertext += text + CrLf;
    // The row's account stays counted as what it is; the row reads as failed.
    m_zeilenFehler[zeile] += text + CrLf;
    if (QTreeWidgetItem* z = m_zeilen.value(zeile)) {
        z->setText(kMeldungsspalte, fehlermeldung(zeile));
        // Picture 2 of the image list marks a failed row; the list keeps the number beside the icon.
        z->setData(0, Qt::UserRole, 2);
        z->setIcon(0, Protokoll().ImageList1->bild(2));
        Protokoll().neuZeichnen();
    }
}

// A window title holds one line: the parts the message puts on lines of
// their own stand apart by a blank.
namespace {
QString einzeilig(const QStringList& teile)
{
    return teile.join(QLatin1Char(' '));
}
} // namespace

// Step 26. The window shows the run's end (full bar, final title, fitted
// columns) before the closing message, not only once it is confirmed.
void Importlauf::summen()
{
    frmProtokoll& p = Protokoll();
    const QString bilanz = bilanzSchliessen(p);
    p.fortschrittSetzen(p.PB1->maximum());
    if (FehlerGesamt > 0) {
        p.titelSetzen(einzeilig({QStringLiteral("Fertig!"),
                                 QString::number(FehlerGesamt) + QStringLiteral(" Warnungen"), bilanz,
                                 QStringLiteral("Zeit: ") + ImportDauer}));
        p.neuZeichnen();
        Meldung(QString::number(FehlerGesamt) + QStringLiteral(" Warnungen ") + CrLf + Fehlertexte + bilanz +
                    CrLf + QStringLiteral("Zeit: ") + ImportDauer,
                MB::Critical, QStringLiteral("Probleme beim Import der User"));
    } else {
        const QString fertig = QStringLiteral("Fertig!");
        const QString bearbeitet =
            QString::number(ImportAnzahl) + QStringLiteral(" User erfolgreich bearbeitet!");
        const QString zeit = QStringLiteral("Zeit: ") + ImportDauer;
        p.titelSetzen(einzeilig({fertig, bearbeitet, zeit}));
        p.neuZeichnen();
        Meldung(fertig + CrLf + bearbeitet + CrLf + bilanz + CrLf + zeit, MB::OK, QString());
    }
}

// Step 27.
void Importlauf::ende()
{
    if (ImportDauer.isEmpty())
        ImportDauer = QTime(0, 0)
                          .addSecs(int(ImportStart.secsTo(QDateTime::currentDateTime())))
                          .toString(QStringLiteral("HH:mm:ss"));
    if (ImportAbbruch > 2) {
        if (QWidget* w = FensterRegister::finden(QStringLiteral("frmGeduld")))
            FensterRegister::entladen(w);
    }
    if (m_akte.aktiv())
        if (const QString f = m_akte.abschliessen(ImportAbbruch > 2); !f.isEmpty())
            Log(QStringLiteral("Vermerk des Imports im Verzeichnis nicht abgeschlossen: ") + f);
    fuss();
    abbruchvermerkFortschreiben();
    Modul.AD_Geaendert = true;
    if (m_importlog)
        m_importlog->close();
    Passwortlog.reset();
    Zielcontainer = AdsObjekt();
    UserObjekt = AdsObjekt();
    frmProtokoll& p = Protokoll();
    p.abschliessen(p.lblInfo->text());
    QApplication::restoreOverrideCursor();
    if (Meldung(QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"),
                MB::YesNo | MB::Question, QStringLiteral("Logfile ansehen?")) == MB::AntwortYes) {
        if (auto& zeigen = BefehlsumgebungAktuell().dateiAnzeigen)
            zeigen(Modul.Logdatei);
    } else {
        Protokoll().activateWindow();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Modul.Importdatei.clear();
}
