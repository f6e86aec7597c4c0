/*
 * Holds the tables for menu bar, popups and tool bar and runs what their keys stand for. A menu or
 * popup key is looked up in a fixed table that gives a kind of action and a target: a window, a
 * named operation, a log or an address. Tool-bar keys lead straight to a named operation.
 * Operations are entered from outside at run time, so whether an entry is available is worked out
 * anew at each question, and executing asks the same test first. Showing files, opening addresses
 * and starting programs go through a replaceable set of functions.
 */
#include "app/hauptmenue.h"

#include "app/dateizeigen.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/texteditor.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/shell/programm.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// Ends with a slash because paths are appended to it directly. It is also part of two menu texts
// and the value of HerstellerWebadresse.
const QString kWeb = QStringLiteral("https://www.kavrilon.example/");

// Read as UTF-8 because the texts contain umlauts.
MenueKopf kopf(const char* s, const char* b)
{
    return {QString::fromUtf8(s), QString::fromUtf8(b)};
}

// Takes the text as a QString for the entries whose caption is put together with kWeb; the
// overload below serves plain literals and forwards to this one.
MenueEintrag eintrag(const char* m, const char* s, const QString& b, const char* bild)
{
    return {QString::fromUtf8(m), QString::fromUtf8(s), b, QString::fromUtf8(bild)};
}

MenueEintrag eintrag(const char* m, const char* s, const char* b, const char* bild)
{
    return eintrag(m, s, QString::fromUtf8(b), bild);
}

// bild is the number that PopupBild takes, not a picture key as in eintrag.
PopupEintrag popup(const char* p, const char* s, const char* b, int bild)
{
    return {QString::fromUtf8(p), QString::fromUtf8(s), QString::fromUtf8(b), bild};
}

// What a key does.
enum class Art {
    Fenster,       // ziel: the window to open
    Operation,     // ziel: the named operation
    Beenden,       // ask, then unload every window
    Nichts,        // an entry without action
    Passwort,      // frmPasswort with the login name of the current container
    UserAnlegen,   // frmUser with the current container
    Import,        // frmImport on its first tab page
    // Creates frmImport without showing it, then opens the window in ziel.
    ImportAssistent,
    LogAnsehen,    // ziel: which log
    AbgleichLog,   // the comparison logs in frmAuswahl_Fehlerlog
    ImportLog,     // the import logs in frmAuswahl_Fehlerlog
    Update,        // start the updater and close every window
    Webseite,      // ziel: the address
};

// Without further data a Befehl does nothing. What ziel means depends on art.
struct Befehl {
    Art art = Art::Nichts;
    QString ziel;
};

// Built at the first call and unchanged afterwards, so references to its entries stay valid.
// Several keys may share one target, as the menu and the popup have their own keys for the same
// action. Keys are case-sensitive, and entering a key twice would silently replace the first
// entry.
const QHash<QString, Befehl>& befehle()
{
    static const QHash<QString, Befehl> tabelle = [] {
        QHash<QString, Befehl> t;
        auto fenster = [&](std::initializer_list<const char*> schluessel, const char* w) {
            for (const char* s : schluessel)
                t.insert(QString::fromUtf8(s), {Art::Fenster, QString::fromUtf8(w)});
        };
        auto operation = [&](std::initializer_list<const char*> schluessel, const char* op) {
            for (const char* s : schluessel)
                t.insert(QString::fromUtf8(s), {Art::Operation, QString::fromUtf8(op)});
        };
        // For the kinds with special handling. ziel may be left out when the kind needs none, as
        // with Beenden, Nichts and Update.
        auto art = [&](std::initializer_list<const char*> schluessel, Art a, const QString& ziel = {}) {
            for (const char* s : schluessel)
                t.insert(QString::fromUtf8(s), {a, ziel});
        };
        art({"beenden"}, Art::Beenden);
        fenster({"usr_bearbeiten", "user_bearbeiten"}, "frmUserEditieren");
        // The window is stored as the target although Passwort is a kind of its own: verfuegbar
        // tests it and MenueBefehlAusfuehren opens it.
        art({"usr_passwort", "user_passwort"}, Art::Passwort, QStringLiteral("frmPasswort"));
        fenster({"usr_aktivieren", "user_aktivieren", "sammel_aktivieren", "usr_sammelaendern"},
                "frmSammel_Konten");
        art({"usr_anlegen", "ou_useradd"}, Art::UserAnlegen, QStringLiteral("frmUser"));
        operation({"user_suchen"}, "User_Suchen");
        operation({"user_loeschen", "ou_loeschen"}, "Objekt_Loeschen");
        operation({"ou_verschieben"}, "Container_Verschieben");
        operation({"user_versetzen"}, "User_Versetzen");
        operation({"ou_umbenennen"}, "Objekt_Umbenennen");
        operation({"ou_standardcontainer"}, "StandardcontainerSetzen");
        operation({"ou_add", "ou_anlegen"}, "OU_Anlegen");
        operation({"ad_reload"}, "AD_NeuEinlesen");
        art({"usr_importieren", "import_user"}, Art::Import, QStringLiteral("frmImport"));
        fenster({"usr_autogenerieren"}, "frmAutogenerierung");
        fenster({"grp_anlegen"}, "frmGruppenAnlegen");
        fenster({"grp_importieren", "import_gruppen"}, "frmGruppenImportieren");
        fenster({"grp_exportieren", "export_gruppen"}, "frmGruppenExportieren");
        fenster({"pc_autogenerieren"}, "frmAutogenerierungPCs");
        fenster({"ou_exportieren", "export_ous"}, "frmExportOUs");
        fenster({"export_user"}, "frmUserAuswahlExport");
        art({"assistent_import"}, Art::ImportAssistent, QStringLiteral("frmImportAssistent01"));
        fenster({"assistent_versetzung", "vers_ass_versetzung"}, "frmVersetzungAssistent01");
        fenster({"assistent_abgleich", "vers_ass_abgleich"}, "frmAbgleichSchritt01");
        fenster({"assistent_loginskript"}, "frmLoginskriptSchritt01");
        fenster({"assistent_domaene"}, "frmEinrichtungSchritt1");
        fenster({"sammel_anmeldezeiten"}, "frmSammel_Anmeldezeiten");
        fenster({"sammel_diskquotas"}, "frmSammel_Diskquota");
        // The entry stays enabled, and choosing it counts as carried out although nothing happens.
        art({"sammel_exchange"}, Art::Nichts);
        fenster({"sammel_gruppen"}, "frmSammel_Gruppen");
        fenster({"sammel_loginskript"}, "frmSammel_Loginskript");
        fenster({"sammel_homes"}, "frmSammel_PfadHomes");
        fenster({"sammel_rechte_homes"}, "frmSammel_RechteHomes");
        fenster({"sammel_profile"}, "frmSammel_PfadProfile");
        fenster({"sammel_passwort"}, "frmSammel_Passwort");
        fenster({"sammel_terminalserver"}, "frmSammel_Terminalserver");
        fenster({"sammel_mandatory"}, "frmSammel_Mandatory");
        fenster({"sammel_workstations"}, "frmSammel_Workstations");
        fenster({"sammel_besitzordner"}, "frmSammel_Besitzordner");
        fenster({"sammel_Tauschordner"}, "frmSammel_Klassentausch");
        fenster({"sammel_Office365"}, "frmSammel_Office365");
        fenster({"sammel_EmployeeID"}, "frmSammel_employeeID");
        fenster({"sammel_Abteilung"}, "frmSammel_Abteilung");
        fenster({"vers_planen"}, "frmVersetzungSchritt01");
        operation({"vers_abgleich_rueck"}, "AbgleichRueckgaengig");
        operation({"vers_versetzung_rueck"}, "VersetzungRueckgaengig");
        fenster({"loeschen_importlog"}, "frmLoeschenImportlog");
        fenster({"loeschen_ou"}, "frmUserAuswahlLoeschen");
        fenster({"loeschen_inaktiv"}, "frmUserInaktivLoeschen");
        fenster({"log_passwort"}, "frmPasswortlog");
        art({"log_fehler"}, Art::ImportLog, QStringLiteral("frmAuswahl_Fehlerlog"));
        art({"log_abgleich"}, Art::AbgleichLog, QStringLiteral("frmAuswahl_Fehlerlog"));
        // These three targets are neither windows nor files but the words logAnsehen
        // distinguishes.
        art({"log_login"}, Art::LogAnsehen, QStringLiteral("login"));
        art({"log_debug"}, Art::LogAnsehen, QStringLiteral("debug"));
        art({"log_robocopy"}, Art::LogAnsehen, QStringLiteral("robocopy"));
        art({"extras_update"}, Art::Update);
        art({"extras_website", "info_webshop"}, Art::Webseite, kWeb);
        art({"extras_orvantelis"}, Art::Webseite, QStringLiteral("https://www.orvantelis.example/online-setup"));
        art({"extras_berichte"}, Art::Webseite, kWeb + QStringLiteral("download/berichtsvorlagen"));
        art({"video_tutorials"}, Art::Webseite, kWeb + QStringLiteral("video-tutorials"));
        fenster({"extras_passwort"}, "frmPasswortGenerator");
        fenster({"info_programm"}, "frmInfo");
        return t;
    }();
    return tabelle;
}

// A static inside the function is created at the first access, so entering operations does not
// depend on the initialisation order of other source files.
QHash<QString, std::function<void()>>& operationen()
{
    static QHash<QString, std::function<void()>> h;
    return h;
}

// The window an operation needs, by the operation's name.
QHash<QString, QString>& operationsfenster()
{
    // Holds a name only if the operation was entered with a window; a missing entry means that no
    // window is needed.
    static QHash<QString, QString> h;
    return h;
}

// The functions used in normal operation. A caller can exchange single ones through
// BefehlsumgebungAktuell, and BefehlsumgebungZuruecksetzen brings these back.
Befehlsumgebung standardUmgebung()
{
    Befehlsumgebung u;
    u.dateiAnzeigen = [](const QString& datei) {
        // A file of a real server opens by its smb:// address.
        if (datei.startsWith(QLatin1String("\\\\")))
            return TexteditorOeffnen(datei);
        return DateiZeigen(datei, QStringLiteral("Die Protokolldatei"));
    };
    u.webseiteOeffnen = [](const QUrl& adresse) { return QDesktopServices::openUrl(adresse); };
    // The program is started without arguments. The reason for a failure comes back through fehler
    // and is shown by updateStarten.
    u.programmStarten = [](const QString& programm, QString* fehler) {
        return ProgrammStarten(programm, {}, fehler);
    };
    return u;
}

// Sets a control of a window by its name: text fields take the text, other
// controls their user property (the value they stand for).
void feldSetzen(QWidget* fenster, const char* name, const QString& wert)
{
    // Window and control may be missing: the call then does nothing and reports nothing, so a
    // renamed control shows up only as a field that stays unfilled.
    if (!fenster)
        return;
    QWidget* feld = fenster->findChild<QWidget*>(QString::fromLatin1(name));
    if (!feld)
        return;
    if (auto* text = qobject_cast<QLineEdit*>(feld)) {
        text->setText(wert);
        return;
    }
    // The list entry with exactly this text is chosen. Without one an editable box takes the text
    // freely, while a fixed list keeps its present choice. The case stands before the general one
    // because it needs this search.
    if (auto* liste = qobject_cast<QComboBox*>(feld)) {
        const int i = liste->findText(wert);
        if (i >= 0)
            liste->setCurrentIndex(i);
        else if (liste->isEditable())
            liste->setEditText(wert);
        return;
    }
    // The way for other controls, found through the property marked USER in their class. A control
    // without one, or with a read-only one, stays unchanged.
    const QMetaProperty p = feld->metaObject()->userProperty();
    if (p.isValid() && p.isWritable())
        p.write(feld, wert);
}

// The login name of the object at the path; empty when it cannot be bound or has none.
QString loginnameVon(const QString& pfad)
{
    // An empty path is sorted out before the directory is asked. The three ways to fail, no path,
    // no object and no single value, all give an empty text, which the caller writes into the
    // field as it is.
    if (pfad.trimmed().isEmpty())
        return {};
    AdsObjekt o = AdsBinden(pfad);
    if (!o.gueltig())
        return {};
    // An attribute with several values arrives as a list and is not a usable login name; a missing
    // value turns into an empty text through toString.
    const QVariant v = o.Get(QStringLiteral("sAMAccountName"));
    return v.typeId() == QMetaType::QVariantList ? QString() : v.toString();
}

// The control named sevTabStrip1 may be a tab widget or a bare tab bar, so both are tried. If it
// is neither or missing, the window keeps the page it shows.
void ersteSeiteWaehlen(QWidget* fenster)
{
    if (!fenster)
        return;
    QWidget* reiter = fenster->findChild<QWidget*>(QStringLiteral("sevTabStrip1"));
    if (auto* t = qobject_cast<QTabWidget*>(reiter))
        t->setCurrentIndex(0);
    else if (auto* b = qobject_cast<QTabBar*>(reiter))
        b->setCurrentIndex(0);
}

// A file of the program folder, or the copy of a file on a server share
// (UNC path) in the temporary folder, for the editor.
QString lokaleDatei(const QString& datei)
{
    // A path that does not begin with two backslashes is returned unchanged and not tested for
    // existence. Empty is returned only for a UNC file that could not be read or copied.
    if (!datei.startsWith(QLatin1String("\\\\")))
        return datei;
    QByteArray inhalt;
    if (!DateiserverAktiv().dateiLesen(datei, &inhalt).ok())
        return {};
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString kopie = QDir(ordner).filePath(datei.section(QLatin1Char('\\'), -1));
    QFile f(kopie);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The copy is closed when f goes out of scope at the return, hence before the caller opens it
    // by its path.
    f.write(inhalt);
    return kopie;
}

// Chooses question and path by the word from the table. Whatever is neither "login" nor "debug"
// falls into the robocopy branch, so a new log needs a branch of its own. The login log lies on
// the domain controller, the other two below the program folder.
void logAnsehen(const QString& welches)
{
    QString frage, datei;
    if (welches == u"login") {
        frage = QStringLiteral("Wollen Sie die Userlogin-Protokolldatei ansehen?");
        datei = QStringLiteral("\\\\") + Modul.Domaenencontroller + QStringLiteral("\\Kavrilon$\\Logs\\userlog.txt");
    } else if (welches == u"debug") {
        frage = QStringLiteral("Wollen Sie die ausführliche Debug-Fehler-Protokolldatei ansehen?");
        datei = ProgrammUnterpfad(QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt"));
    } else {
        frage = QStringLiteral("Wollen Sie die ausführliche Robocopy-Protokolldatei ansehen?");
        datei = ProgrammUnterpfad(QStringLiteral("Logs/Debug/Robocopy_log.txt"));
    }
    const int antwort = Meldung(frage, MB::YesNo | MB::Question, QStringLiteral("Logfile ansehen?"));
    // Set whatever the answer is, and to the original path, not to the temporary copy.
    Modul.Logdatei = datei;
    if (antwort == MB::AntwortYes) {
        // The copy is made only after a yes, as it fetches the file from the server. If it fails,
        // the original path is passed on, and the standard function then opens a UNC path in the
        // text editor instead of showing a local file.
        const QString lokal = lokaleDatei(datei);
        if (auto& zeigen = BefehlsumgebungAktuell().dateiAnzeigen)
            zeigen(lokal.isEmpty() ? datei : lokal);
    }
    // Cleared after a no as well; Logdatei above keeps its value.
    Modul.Importdatei.clear();
}

// The log chooser serves the import's and the comparison's logs: its frame
// says which it shows.
void logRahmenBeschriften(QWidget* fenster, const QString& titel)
{
    // A missing window and a missing frame are both passed over, so callers can hand in the result
    // of FensterHolen unchecked.
    if (auto* rahmen = fenster ? fenster->findChild<QGroupBox*>(QStringLiteral("Frame1")) : nullptr)
        rahmen->setTitle(titel);
}

// The window is fetched before it is shown, so that its frame already has the right title when it
// appears. Drive and folder are set after the showing.
void abgleichLog()
{
    QWidget* w = FensterHolen(QStringLiteral("frmAuswahl_Fehlerlog"));
    if (!w)
        return;
    logRahmenBeschriften(w, QStringLiteral("Auswahl Abgleichs-Logfile"));
    FensterZeigen(QStringLiteral("frmAuswahl_Fehlerlog"));
    const QString programm = QDir::cleanPath(Modul.Programmpfad);
    feldSetzen(w, "Drive1", QDir(programm).rootPath());
    const QString ordner = ProgrammUnterpfad(QStringLiteral("Logs/Abgleich/"));
    // mkpath creates missing parent folders too and does nothing when the folder exists. It runs
    // first so that Dir1 can be pointed at a folder that is there. Dir1 is set last and therefore
    // has the final say over the folder shown.
    QDir().mkpath(ordner);
    feldSetzen(w, "Dir1", ordner);
}

// Starts the updater first and closes the windows only when that has worked, so a failed start
// leaves the user with a running program.
void updateStarten()
{
    if (Meldung(QStringLiteral("Wollen Sie das Programmfenster schliessen und das Online-Update starten?"),
                MB::YesNo | MB::Question,
                QStringLiteral("Kavrilon 2023 beenden und Online-Update starten")) != MB::AntwortYes)
        return;
    // The updater lies in the program folder; it is started by its full path.
    const QString programm = ProgrammUnterpfad(QStringLiteral("Sovrakel"));
    QString fehler;
    auto& starten = BefehlsumgebungAktuell().programmStarten;
    // A missing start function is treated like a failed start; fehler is empty then and the
    // message shows just the program's path.
    if (!starten || !starten(programm, &fehler)) {
        Meldung(QStringLiteral("Das Online-Update konnte nicht gestartet werden:\r\n") + programm +
                    (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler),
                MB::OK | MB::Critical, QStringLiteral("Online-Update"));
        return;
    }
    // Unloading the windows can let further events through, and with them a second call. The flag
    // makes that inner call return instead of beginning to unload again; it is reset afterwards so
    // that a later update can close the windows too.
    static bool schliesstSchon = false;
    if (schliesstSchon)
        return;
    schliesstSchon = true;
    AlleFormsEntladen();
    schliesstSchon = false;
}

// The test shared by MenueBefehlVerfuegbar and MenueBefehlAusfuehren. Kinds that open a window
// need its kind to be known; a new kind with a window has to be added here, or the default would
// report it as available.
bool verfuegbar(const Befehl& b)
{
    switch (b.art) {
    case Art::Fenster:
    case Art::Passwort:
    case Art::UserAnlegen:
    case Art::Import:
    case Art::AbgleichLog:
    case Art::ImportLog: return FensterartBekannt(b.ziel);
    case Art::ImportAssistent:
        // Both windows are needed because the assistant relies on the controls of frmImport.
        return FensterartBekannt(b.ziel) && FensterartBekannt(QStringLiteral("frmImport"));
    case Art::Operation: return BefehlsoperationBekannt(b.ziel);
    // Beenden, Nichts, LogAnsehen, Update and Webseite depend on no window kind and no registered
    // operation.
    default: return true;
    }
}

} // namespace

// The first text of a head is the name by which the entries in HauptmenueEintraege refer to it, so
// both have to be spelled alike. In the caption '&' marks the letter for keyboard access.
const QList<MenueKopf>& HauptmenueKoepfe()
{
    static const QList<MenueKopf> k = {
        kopf("MenuProgramm", "&Programm"),       kopf("MenuUser", "&User"),
        kopf("MenuGruppen", "&Gruppen"),         kopf("MenuOUs", "&OUs"),
        kopf("MenuRechner", "&Rechner"),         kopf("MenuImport", "&Import"),
        kopf("MenuExport", "&Export"),           kopf("MenuAssistenten", "&Assistenten"),
        kopf("MenuSammelaenderung", "&Sammeländerung"), kopf("MenuVersetzung", "&Versetzung"),
        kopf("MenuLoeschen", "&Löschen"),        kopf("MenuLogfiles", "Log&files"),
        kopf("MenuExtras", "E&xtras"),           kopf("MenuInfo", "In&fo"),
    };
    return k;
}

// Gives other parts of the program the same address the menu uses, so it is kept in one place.
QString HerstellerWebadresse()
{
    return kWeb;
}

// Each row names its head, its key, its caption and its picture. The key has to exist in
// befehle(): one without a command would be reported as unavailable and could not be run. Two of
// the captions are built with kWeb and show the address itself.
const QList<MenueEintrag>& HauptmenueEintraege()
{
    static const QList<MenueEintrag> e = {
        eintrag("MenuProgramm", "beenden", "&Beenden", "close"),
        eintrag("MenuUser", "usr_bearbeiten", "User &bearbeiten", "user_id"),
        eintrag("MenuUser", "usr_passwort", "User &Passwort zurücksetzen", "key"),
        eintrag("MenuUser", "usr_aktivieren", "User &deaktivieren/aktivieren", "user"),
        eintrag("MenuUser", "usr_anlegen", "Neuen User &anlegen", "user_add"),
        eintrag("MenuUser", "usr_importieren", "User aus Textfile &importieren", "import_disk"),
        eintrag("MenuUser", "usr_autogenerieren", "&Autogenerierung von Logins", "user_list"),
        eintrag("MenuUser", "usr_sammelaendern", "&Sammeländerung Userattribute", "user_list"),
        eintrag("MenuGruppen", "grp_anlegen", "Neue Gruppe &anlegen", "group"),
        eintrag("MenuGruppen", "grp_importieren", "Gruppen &importieren", "import_disk"),
        eintrag("MenuGruppen", "grp_exportieren", "Gruppen &exportieren", "export_disk"),
        eintrag("MenuOUs", "ou_anlegen", "Neue Organisationseinheit (OU) &anlegen", "tree_add"),
        eintrag("MenuOUs", "ou_exportieren", "OU-Struktur &exportieren", "tree"),
        eintrag("MenuRechner", "pc_autogenerieren", "&Autogenerierung von Rechnerobjekten", "computer_add"),
        eintrag("MenuImport", "import_user", "&User aus Textfile importieren", "user_add"),
        eintrag("MenuImport", "import_gruppen", "&Gruppen importieren", "group"),
        eintrag("MenuExport", "export_user", "&User exportieren", "user"),
        eintrag("MenuExport", "export_gruppen", "&Gruppen exportieren", "group"),
        eintrag("MenuExport", "export_ous", "&OU-Struktur exportieren", "tree"),
        eintrag("MenuAssistenten", "assistent_import", "&Importassistent öffnen", "import_disk"),
        eintrag("MenuAssistenten", "assistent_versetzung", "&Versetzungsassistent öffnen", "folder_arrows"),
        eintrag("MenuAssistenten", "assistent_abgleich", "&Abgleichssassistent öffnen", "folder_arrows"),
        eintrag("MenuAssistenten", "assistent_loginskript", "&Loginskriptassistent öffnen", "user_document"),
        eintrag("MenuAssistenten", "assistent_domaene", "&Einrichtungsassistent Domäne", "organization"),
        eintrag("MenuSammelaenderung", "sammel_aktivieren", "&User deaktivieren/aktivieren", "user"),
        eintrag("MenuSammelaenderung", "sammel_anmeldezeiten", "&Anmeldezeiten setzen", "user_clock"),
        eintrag("MenuSammelaenderung", "sammel_diskquotas", "&Diskquotas setzen", "database_ok"),
        eintrag("MenuSammelaenderung", "sammel_exchange", "&Exchange-Mailkonten", "Email"),
        eintrag("MenuSammelaenderung", "sammel_gruppen", "&Gruppenmitgliedschaft setzen", "group"),
        eintrag("MenuSammelaenderung", "sammel_loginskript", "&Loginskript setzen", "user_document"),
        eintrag("MenuSammelaenderung", "sammel_homes", "&Pfade für Homedirectories neu setzen", "folder_user"),
        eintrag("MenuSammelaenderung", "sammel_rechte_homes", "&Rechte für Homedirectories neu setzen",
                "folder_user"),
        eintrag("MenuSammelaenderung", "sammel_profile", "&Pfade für Profildirectories neu setzen",
                "folder_user"),
        eintrag("MenuSammelaenderung", "sammel_passwort", "&Passwörter neu setzen", "key"),
        eintrag("MenuSammelaenderung", "sammel_terminalserver", "&Terminalserver-Einstellungen setzen",
                "computer_internet"),
        eintrag("MenuSammelaenderung", "sammel_mandatory", "&Verpflichtende Profile (mandatory profiles)", "lock"),
        eintrag("MenuSammelaenderung", "sammel_workstations", "Erlaubte &Workstations setzen", "computer_key"),
        eintrag("MenuSammelaenderung", "sammel_besitzordner", "&Besitzübernahme Ordner", "folder_user"),
        eintrag("MenuSammelaenderung", "sammel_Tauschordner", "&Klassentausch-Ordner anlegen", "folder_user"),
        eintrag("MenuSammelaenderung", "sammel_Office365", "&Office365-Einstellungen setzen", "user_ide"),
        eintrag("MenuSammelaenderung", "sammel_EmployeeID", "&EmployeeID entfernen", "user_ide"),
        eintrag("MenuSammelaenderung", "sammel_Abteilung", "A&bteilung setzen", "user_ide"),
        eintrag("MenuVersetzung", "vers_planen", "Versetzung &planen", "folder_arrow"),
        eintrag("MenuVersetzung", "vers_ass_versetzung", "&Versetzungsassistent öffnen", "folder_arrow"),
        eintrag("MenuVersetzung", "vers_ass_abgleich", "&Abgleichssassistent öffnen", "folder_save"),
        eintrag("MenuVersetzung", "vers_abgleich_rueck", "Letzten Abgleich &rückgängig machen", "undo"),
        eintrag("MenuVersetzung", "vers_versetzung_rueck", "&Letzte Versetzung rückgängig machen", "undo_green"),
        eintrag("MenuLoeschen", "loeschen_importlog", "Löschen nach Import&logfile", "user_delete2"),
        eintrag("MenuLoeschen", "loeschen_ou", "Löschen nach &OU/Gruppe", "user_delete2"),
        eintrag("MenuLoeschen", "loeschen_inaktiv", "&Inaktive User löschen", "user_delete2"),
        eintrag("MenuLogfiles", "log_passwort", "&Passwortlogfile anzeigen", "schluessel"),
        eintrag("MenuLogfiles", "log_login", "&Userlogin-Logfile anzeigen", "user_list"),
        eintrag("MenuLogfiles", "log_debug", "&Debug-Logfile anzeigen", "list_add"),
        eintrag("MenuLogfiles", "log_robocopy", "&Robocopy-Logfile anzeigen", "list_add"),
        eintrag("MenuLogfiles", "log_fehler", "&Import-Fehler-Logfile anzeigen", "list_add"),
        eintrag("MenuLogfiles", "log_abgleich", "&Abgleichs-Logfile anzeigen", "list_add"),
        eintrag("MenuExtras", "extras_update", "&Online-Update", "internet_update"),
        eintrag("MenuExtras", "extras_website", "&Zur Website des Herstellers", "home"),
        eintrag("MenuExtras", "extras_orvantelis", "&Orvantelis Online-Setup", "internet_update"),
        eintrag("MenuExtras", "extras_berichte", "&Download Berichtsvorlagen", "internet_update"),
        eintrag("MenuExtras", "extras_passwort", "&Passwort-Generator", "schluessel"),
        eintrag("MenuExtras", "video_tutorials", QStringLiteral("&Video-Tutorials ") + kWeb, "internet_comment"),
        eintrag("MenuInfo", "info_programm", "&Programminfo", "computer_info"),
        eintrag("MenuInfo", "info_webshop", QStringLiteral("&Website Hersteller ") + kWeb, "home"),
    };
    return e;
}

// The names tree1_RechtsKlick chooses from and PopupEintraege refers to; a change has to be made
// in all three places.
const QStringList& PopupMenues()
{
    static const QStringList p = {QStringLiteral("MenuPopUpUser"), QStringLiteral("MenuPopUpOU"),
                                  QStringLiteral("MenuPopUpDomain")};
    return p;
}

// The keys are looked up in the same table as those of the menu bar. The number is the picture for
// PopupBild, independent of the position: "User versetzen" is the fifth entry of its menu but has
// picture 6, which the OU menu uses again for "OU verschieben".
const QList<PopupEintrag>& PopupEintraege()
{
    static const QList<PopupEintrag> e = {
        popup("MenuPopUpUser", "user_bearbeiten", "User &bearbeiten", 1),
        popup("MenuPopUpUser", "user_loeschen", "User &löschen", 2),
        popup("MenuPopUpUser", "user_aktivieren", "User &deaktivieren/aktivieren", 4),
        popup("MenuPopUpUser", "user_passwort", "User &Passwort zurücksetzen", 3),
        popup("MenuPopUpUser", "user_versetzen", "User &versetzen", 6),
        popup("MenuPopUpUser", "user_suchen", "User &suchen", 5),
        popup("MenuPopUpOU", "ou_loeschen", "OU &löschen", 8),
        popup("MenuPopUpOU", "ou_umbenennen", "OU &umbenennen", 13),
        popup("MenuPopUpOU", "ou_verschieben", "OU &verschieben", 6),
        popup("MenuPopUpOU", "ou_standardcontainer", "OU als &Standardcontainer", 10),
        popup("MenuPopUpOU", "ou_add", "&Unter-OU in OU anlegen", 14),
        popup("MenuPopUpOU", "ou_useradd", "&User in OU anlegen", 7),
        popup("MenuPopUpDomain", "ad_reload", "Active-Directory-Baum &neu einlesen", 12),
    };
    return e;
}

// The last field names the operation directly; these keys do not appear in befehle(). A button
// therefore does the same as the menu entry with the same operation, and is available under the
// same condition.
const QList<Werkzeugknopf>& Werkzeugknoepfe()
{
    static const QList<Werkzeugknopf> k = {
        {QStringLiteral("btnReload"), QStringLiteral("Neu laden"), QStringLiteral("Active Directory Baum neu einlesen"),
         {}, QStringLiteral("AD_NeuEinlesen")},
        {QStringLiteral("btnOU_neu"), QStringLiteral("OU neu"), QStringLiteral("Organisationseinheit anlegen"), {},
         QStringLiteral("OU_Anlegen")},
        {QStringLiteral("btnVerschieben"), QStringLiteral("Verschieben"), QStringLiteral("OU mit Inhalt verschieben"),
         {}, QStringLiteral("Container_Verschieben")},
        {QStringLiteral("btnStandardOU"), QStringLiteral("Standard-OU setzen"),
         QStringLiteral("Standard-OU für User setzen"), {}, QStringLiteral("StandardcontainerSetzen")},
        {QStringLiteral("btnLoeschen"), QStringLiteral("Objekt löschen"), QStringLiteral("Objekt löschen"), {},
         QStringLiteral("Objekt_Loeschen")},
        {QStringLiteral("btnUmbenennen"), QStringLiteral("OU umbenennen"), {}, {}, QStringLiteral("Objekt_Umbenennen")},
        {QStringLiteral("btnSuchen"), QStringLiteral("User suchen"), {}, {}, QStringLiteral("User_Suchen")},
        {QStringLiteral("btnVersetzen"), QStringLiteral("User versetzen"),
         QStringLiteral("User in andere Klassen-OU versetzen"), QStringLiteral("Versetzung"),
         QStringLiteral("User_Versetzen")},
    };
    return k;
}

// Enters, replaces or, with an empty function, removes an operation. The window requirement is
// dropped first: otherwise an operation entered again without a window would inherit the one from
// its previous entry.
void BefehlsoperationEintragen(const QString& name, std::function<void()> operation)
{
    operationsfenster().remove(name);
    if (operation)
        operationen().insert(name, std::move(operation));
    else
        operationen().remove(name);
}

void BefehlsoperationEintragen(const QString& name, std::function<void()> operation, const QString& fenster)
{
    // Noted before the move, because afterwards the state of operation can no longer be relied on.
    const bool da = bool(operation);
    BefehlsoperationEintragen(name, std::move(operation));
    // Has to follow the call above, which deletes the window entry for this name. When an
    // operation is removed, no requirement is stored.
    if (da && !fenster.isEmpty())
        operationsfenster().insert(name, fenster);
}

// Being entered is not enough: an operation tied to a window counts as known only while that kind
// of window is known. Nothing is cached, so the answer can change between two calls.
bool BefehlsoperationBekannt(const QString& name)
{
    if (!operationen().contains(name))
        return false;
    const QString fenster = operationsfenster().value(name);
    return fenster.isEmpty() || FensterartBekannt(fenster);
}

bool BefehlsoperationAusfuehren(const QString& name)
{
    const auto it = operationen().constFind(name);
    // The end test stands first, so the iterator is not used for an unknown name.
    if (it == operationen().cend() || !BefehlsoperationBekannt(name))
        return false;
    // A copy: the operation may enter or remove operations while it runs.
    const std::function<void()> op = *it;
    // True means that the operation was called. Whether it achieved anything, or was cancelled by
    // the user, is not reported.
    op();
    return true;
}

// Returns the set itself, not a copy: assigning to a member changes what later commands use. A
// member may be empty; the places that call one test for that.
Befehlsumgebung& BefehlsumgebungAktuell()
{
    static Befehlsumgebung u = standardUmgebung();
    return u;
}

// Replaces all the functions at once, those that had not been exchanged included.
void BefehlsumgebungZuruecksetzen()
{
    BefehlsumgebungAktuell() = standardUmgebung();
}

// An unknown key and a command whose window or operation is missing both give false.
bool MenueBefehlVerfuegbar(const QString& schluessel)
{
    const auto it = befehle().constFind(schluessel);
    return it != befehle().cend() && verfuegbar(*it);
}

// Runs the command behind a menu or popup key. False means an unknown or unavailable key, or a
// window or operation that did not start; questions the user answers with no still give true.
// aktuellerContainer matters to Passwort and UserAnlegen alone.
bool MenueBefehlAusfuehren(const QString& schluessel, const QString& aktuellerContainer)
{
    const auto it = befehle().constFind(schluessel);
    if (it == befehle().cend() || !verfuegbar(*it))
        return false;
    // The reference stays valid through the whole call because the table no longer changes after
    // it has been built.
    const Befehl& b = *it;
    switch (b.art) {
    case Art::Fenster: return FensterZeigen(b.ziel);
    case Art::Operation: return BefehlsoperationAusfuehren(b.ziel);
    case Art::Beenden: ProgrammBeendenFragen(); return true;
    case Art::Nichts: return true;
    case Art::Passwort: {
        // The window is shown first and the field filled afterwards. If no login name can be found
        // for the container, an empty text is written, so no name from an earlier call remains.
        if (!FensterZeigen(b.ziel))
            return false;
        feldSetzen(FensterHolen(b.ziel), "txtUsername", loginnameVon(aktuellerContainer));
        return true;
    }
    case Art::UserAnlegen:
        if (!FensterZeigen(b.ziel))
            return false;
        // The path is passed on unchanged; an empty one empties the field.
        feldSetzen(FensterHolen(b.ziel), "txtContainer", aktuellerContainer);
        return true;
    case Art::Import:
        if (!FensterZeigen(b.ziel))
            return false;
        // The window may still be standing on another page from its last use, so the page is
        // chosen at every call.
        ersteSeiteWaehlen(FensterHolen(b.ziel));
        return true;
    case Art::ImportAssistent:
        // The import settings live in frmImport's controls: load it unseen first.
        FensterHolen(QStringLiteral("frmImport"));
        return FensterZeigen(b.ziel);
    case Art::LogAnsehen: logAnsehen(b.ziel); return true;
    case Art::AbgleichLog: abgleichLog(); return true;
    case Art::ImportLog:
        // Titled before it is shown. The window is shared with the comparison logs, so the title
        // has to be set at each opening and not just once.
        logRahmenBeschriften(FensterHolen(b.ziel), QStringLiteral("Auswahl Import-Logfile"));
        return FensterZeigen(b.ziel);
    case Art::Update: updateStarten(); return true;
    case Art::Webseite:
        // Without a function for web pages nothing is opened, but the command still counts as
        // carried out. The result of the opening is not looked at either.
        if (auto& oeffnen = BefehlsumgebungAktuell().webseiteOeffnen)
            oeffnen(QUrl(b.ziel));
        return true;
    }
    return false;
}

// Searches the list of buttons from the front; the first one with the key decides. An unknown key
// gives false.
bool WerkzeugBefehlVerfuegbar(const QString& schluessel)
{
    for (const Werkzeugknopf& k : Werkzeugknoepfe())
        if (k.schluessel == schluessel)
            return BefehlsoperationBekannt(k.operation);
    return false;
}

// Same search as above. The availability is tested inside BefehlsoperationAusfuehren, so a button
// whose operation has been withdrawn gives false and does nothing.
bool WerkzeugBefehlAusfuehren(const QString& schluessel)
{
    for (const Werkzeugknopf& k : Werkzeugknoepfe())
        if (k.schluessel == schluessel)
            return BefehlsoperationAusfuehren(k.operation);
    return false;
}

// The windows are unloaded only after a yes. The function returns nothing, so callers do not learn
// the answer.
void ProgrammBeendenFragen()
{
    if (Meldung(QStringLiteral("Wollen Sie das Programm wirklich beenden?"), MB::YesNo | MB::Question,
                QStringLiteral("Kavrilon 2023 beenden")) == MB::AntwortYes)
        AlleFormsEntladen();
}
