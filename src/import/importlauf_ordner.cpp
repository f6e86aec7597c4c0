// Steps of the run for folders and server settings: class folders before the
// loop; disk quota, home and profile folders with rights and home share, and
// the terminal-server settings of each row. A failure goes to FehlerSetzen;
// the frame adds it to the user's result line.
#include "import/importlauf.h"

#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/domaenenquelle.h"
#include "core/quotaregeln.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/homefreigabe.h"
#include "directory/ordner.h"
#include "directory/quotabenutzer.h"
#include "directory/rechte.h"
#include "directory/terminalserver.h"
#include "directory/uncpfade.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importlauf_rechte.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace {

const QChar Backslash = QLatin1Char('\\');

// Adds the separator only when it is missing, so "\\srv\homes" and "\\srv\homes\" both become
// "\\srv\homes\" and a class or login can be appended directly. An empty path becomes a single
// backslash.
QString mitBackslash(QString pfad)
{
    if (!pfad.endsWith(Backslash))
        pfad += Backslash;
    return pfad;
}

// The classes of the class step, positions 1 to 150 up to the first gap.
QStringList klassen()
{
    // Index 0 is skipped, so a list with fewer than two entries yields no classes. With "5a",
    // "5b", an empty entry and "6a" at positions 1 to 4, only "5a" and "5b" are returned.
    QStringList l;
    for (size_t i = 1; i < Modul.Klassenliste.size() && !Modul.Klassenliste[i].isEmpty(); ++i)
        l << Modul.Klassenliste[i];
    return l;
}

// True when the folder is there afterwards; `fehler` gets the reason otherwise.
bool ordnerMitElternAnlegen(const QString& pfad, QString* fehler)
{
    // This calls the free function, not the method Importlauf::OrdnerAnlegen. Both an empty answer
    // and "OK" count as success; TerminalserverSetzen logs the empty one as "vorhanden". Any other
    // text is the reason for the failure.
    const QString r = OrdnerAnlegen(pfad);
    if (r.isEmpty() || r == QLatin1String("OK"))
        return true;
    *fehler = r;
    return false;
}

// Only the folder itself: its parent must exist. A folder the server does
// not answer for is neither made nor taken over: `fehler` names it.
bool ordnerOhneElternAnlegen(const QString& pfad, bool* vorhanden, QString* fehler)
{
    // The look at the folder has three outcomes: there, not there, or unknown. Only a definite
    // "not there" gets as far as creating it.
    const Ordnersicht s = OrdnerSehen(pfad, {}, false);
    *vorhanden = s.da();
    // `vorhanden` keeps the state from before the call. It stays false for a folder made here,
    // which is how callers tell a new folder from one taken over.
    if (*vorhanden)
        return true;
    if (s.unbekannt()) {
        *fehler = s.text(pfad);
        return false;
    }
    const DateiErgebnis e = DateiserverAktiv().ordnerErstellen(pfad);
    if (e.ok())
        return true;
    *fehler = e.text;
    return false;
}

// The server whose drives the settings window lists for the quota: the home
// folders' server, else the domain controller.
// Why an existing home is not as the import makes a new one: not protected
// (it still takes over its parent's entries) or open to the group Benutzer;
// empty when it is. Unreadable rights count as not.
QString homeNichtWieNeu(const QString& ordner)
{
    // The reason returned is a German text fragment that OrdnerAnlegen puts into its log line
    // after the folder's path. Only the first reason that applies is given.
    RechteErgebnis fehler;
    const Sicherheit s = DateiserverAktiv().rechteLesen(ordner, {}, &fehler);
    if (!fehler.ok())
        return QStringLiteral("Rechte nicht lesbar (") + fehler.text + u')';
    if (!s.geschuetzt)
        return QStringLiteral("nicht geschützt");
    // Checked after the protection flag, so a home that is both unprotected and open to the group
    // is reported as "nicht geschützt".
    if (s.rechtVon(Sid::Benutzer))
        return QStringLiteral("für alle Benutzer offen");
    return {};
}

// Four sources are tried in turn, each only while `server` is still empty: the server named in the
// home base path, the configured domain controller, the one the domain source reports, and finally
// the local machine.
QString quotaServer()
{
    QString server;
    const QString homes = Modul.PfadHomes.trimmed();
    // From "\\srv1\homes" mid(2) leaves "srv1\homes", and the first section is "srv1". A path
    // without the two leading backslashes, such as "D:\Homes", names no server and leads to the
    // fallbacks.
    if (homes.startsWith(QLatin1String("\\\\")))
        server = homes.mid(2).section(Backslash, 0, 0);
    // A server part that begins with "%" is a placeholder that nothing here resolves, so it is
    // treated like a missing name.
    if (server.isEmpty() || server.startsWith(QLatin1Char('%')))
        server = Modul.Domaenencontroller;
    if (server.isEmpty())
        server = DomaenenQuelleAktuell().domaenencontroller();
    if (server.isEmpty())
        server = DateiserverAktiv().lokalerRechner();
    return server;
}

} // namespace

// ---------------------------------------------------------------- step 9

// Rights go to the run's own class group, named as steps 8 and 25 name it.
QString Importlauf::klassengruppenPraefix() const
{
    // The run's prefix is used exactly as it stands; only the configured fallback is trimmed. If
    // both are empty, the group is named like the class itself.
    return GruppenPraefix.isEmpty() ? Modul.Konfiguration[144].trimmed() : GruppenPraefix;
}

// Runs through the class list twice, once for homes and once for profiles. HomeBasispfad and
// ProfilBasispfad must already be set and end with a backslash, because the class name is appended
// directly. A failure for one class is logged and counted but does not stop the others, and it
// does not reach FehlerSetzen.
void Importlauf::Klassenunterverzeichnisse_Home()
{
    const frmImport& e = Einstellungen;
    const QStringList liste = klassen();
    const QString praefix = klassengruppenPraefix();

    if (Modul.HomesStrukturieren) {
        int fehler = 0;
        if (e.chkCreateHome->isChecked()) {
            for (const QString& k : liste) {
                const QString pfad = HomeBasispfad + k;
                bool vorhanden = false;
                QString text;
                // The class name becomes a folder name, so it is checked together with the base
                // path before any request goes to the server.
                if (!OrdnernameGueltig(k) || !UncPfadGueltig(HomeBasispfad)) {
                    ++fehler;
                    Log(pfad + QStringLiteral(" Fehler beim Anlegen! - ungültiger Pfad"));
                } else if (!ordnerOhneElternAnlegen(pfad, &vorhanden, &text)) {
                    ++fehler;
                    Log(pfad + QStringLiteral(" Fehler beim Anlegen! - ") + text);
                } else {
                    // Class folders for homes get no rights here; the profile pass below sets them
                    // for its folders.
                    Log(pfad + (vorhanden ? QStringLiteral(" Ordner bereits vorhanden - wird verwendet!")
                                          : QStringLiteral(" erfolgreich angelegt!")));
                }
            }
            if (fehler > 0)
                Log(QString::number(fehler) +
                    QStringLiteral(" Fehler beim Anlegen der Klassenverzeichnisse im Homeverzeichnis"));
            // Both passes share the counter. Without the reset, failures in the home folders would
            // be counted again in the profile summary.
            fehler = 0;
        }
        // With one profile shared by all users there is nothing to divide by class, so the pass is
        // skipped.
        if (!e.chkGemeinsamesProfil->isChecked() && e.chkCreateProfile->isChecked()) {
            for (const QString& k : liste) {
                const QString pfad = ProfilBasispfad + k;
                bool vorhanden = false;
                QString text;
                if (!OrdnernameGueltig(k) || !UncPfadGueltig(ProfilBasispfad)) {
                    ++fehler;
                    Log(pfad + QStringLiteral(" Fehler beim Anlegen! - ungültiger Pfad"));
                    continue;
                }
                // The folder must exist before rights can be set on it, so a failed creation moves
                // on to the next class.
                if (!ordnerOhneElternAnlegen(pfad, &vorhanden, &text)) {
                    ++fehler;
                    Log(pfad + QStringLiteral(" Fehler beim Anlegen! - ") + text);
                    continue;
                }
                // A folder that was there keeps its inheritance but gets the class group's right.
                const QStringList f = KlassenprofilordnerRechteSetzen(pfad, praefix + k, !vorhanden);
                // This wording serves both the success line of a folder taken over and the failure
                // line below, where it shows that the folder itself is there although its rights
                // are not complete.
                const QString wie = vorhanden ? QStringLiteral(" Ordner bereits vorhanden - wird verwendet")
                                              : QStringLiteral(" angelegt");
                // The list holds one text for each rights step that failed; empty means success. A
                // folder whose rights failed counts as an error even though it exists.
                if (f.isEmpty()) {
                    Log(pfad + (vorhanden ? wie + u'!' : QStringLiteral(" erfolgreich angelegt!")));
                } else {
                    ++fehler;
                    Log(pfad + wie + QStringLiteral(" - ") + f.join(QStringLiteral("; ")));
                }
            }
            if (fehler > 0)
                Log(QString::number(fehler) +
                    QStringLiteral(" Fehler beim Anlegen der Klassenverzeichnisse im Profilverzeichnis"));
        }
        Log(QString(80, QLatin1Char('-')));
    }
}

void Importlauf::Klassentauschverzeichnis_anlegen()
{
    if (!Modul.KlassenverzeichnisAnlegen)
        return;
    frmProtokoll& p = Protokoll();
    // The text is set and drawn before the folders are made, so the window names the step while
    // the work is going on.
    p.infoSetzen(QStringLiteral("Lege Klassentauschverzeichnisse an..."));
    p.neuZeichnen();
    ::Klassentauschverzeichnis_anlegen(klassen(), Modul.Konfiguration[18], klassengruppenPraefix(),
                                       Einstellungen);
}

// ---------------------------------------------------------------- step 19

QString Importlauf::Diskquota_setzen(const QString& name)
{
    const frmImport& e = Einstellungen;
    // Only the drive letter and colon of the list entry are kept: "D: Daten" becomes "D:\".
    const QString volume = e.Drive1->currentText().left(2) + Backslash;
    // The result has no value when the text is not a number. That keeps unreadable input apart
    // from a real 0, though the check below turns both away.
    const std::optional<double> limitMB = QuotaZahlLesen(e.txtKontingent->text());
    const std::optional<double> warnungMB = QuotaZahlLesen(e.txtWarnschwelle->text());
    // Built in advance because the input check and the failed server call return the same line.
    // The result is a text in either case; the method does not call FehlerSetzen itself.
    const QString fehlerzeile = name + QStringLiteral(" - Fehler beim Setzen des Diskquotas auf ") + volume;
    // 0 or no number would lock the user out: no quota then.
    if (!limitMB || !warnungMB || *limitMB <= 0 || *warnungMB <= 0 || !QuotaLaufwerkGueltig(volume.left(2)))
        return fehlerzeile;
    // The volume of the server whose drives the settings window lists; a file
    // server reached over the network has no "computer the program runs on".
    Dateiserver& ds = DateiserverAktiv();
    const QString server = quotaServer();
    DateiErgebnis r;
    // If the lookup finds no entry, one is created and `r` takes the result of that creation, so a
    // failed lookup alone does not end the step.
    if (!ds.quotaEintrag(server, volume, name, &r))
        r = ds.quotaEintragAnlegen(server, volume, name);
    // The limits are written separately from making the entry, and only once an entry is there.
    // The fields hold megabytes while the server call takes bytes, hence the conversion of both
    // values.
    if (r.ok())
        r = ds.quotaEintragSetzen(server, volume, name, QuotaBytesAusMB(*limitMB), QuotaBytesAusMB(*warnungMB));
    if (!r.ok()) {
        // The server's name and its reason go to the debug log only; the line handed back to the
        // caller stays general.
        Debuglog(fehlerzeile + QStringLiteral(" (") + server + QStringLiteral("): ") + r.text);
        return fehlerzeile;
    }
    const QString zeile = name + QStringLiteral(" Diskquota auf ") + volume + QStringLiteral(" mit ") +
                          QString::number(*limitMB) + QStringLiteral("MB erfolgreich angelegt");
    Protokoll().infoSetzen(zeile);
    return zeile;
}

// ---------------------------------------------------------------- step 22

// A folder the row may not use (another user's, a class folder) is named
// neither by the account's attribute nor by the import log, whose deletion
// would otherwise treat it as this user's.
void Importlauf::fremdenPfadVergessen(const QString& attribut, const QString& ordner, QString& pfad)
{
    // Compares without regard to case and outer blanks, so "\\SRV\Homes\Anna" and
    // "\\srv\homes\anna" are the same folder.
    const auto gleich = [&](const QString& a) {
        return BackslashEntfernen(a.trimmed())
                   .compare(BackslashEntfernen(ordner.trimmed()), Qt::CaseInsensitive) == 0;
    };
    // `pfad` is a reference to the run's own UserHomePfad or UserProfilPfad, so clearing it also
    // affects the later steps that read that member.
    if (gleich(pfad))
        pfad.clear();
    AdsObjekt konto = UserObjekt;
    // The attribute is emptied only if it names this very folder. An account pointing somewhere
    // else keeps its path.
    if (!konto.gueltig() || !gleich(konto.Get(attribut).toString()))
        return;
    // PutEx changes only the local copy of the object; SetInfo writes it to the directory. If that
    // fails the old value stays there, which is logged but not added to the row's failures.
    konto.PutEx(AdsPutEx::Leeren, attribut, QVariant());
    if (!konto.SetInfo())
        Log(Login + QStringLiteral(" - ") + attribut + QStringLiteral(" nicht geleert: ") +
            konto.Fehlertext());
}

// Handles the home and then the profile folders of the current row. Problems are collected in
// `fehler` and reported together at the end, so a failed home does not keep the profiles from
// being made. Only a row that is not imported, or an invalid login or class name, ends the method
// early.
void Importlauf::OrdnerAnlegen()
{
    const frmImport& e = Einstellungen;
    frmProtokoll& p = Protokoll();
    p.fortschrittSetzen(Zeile);
    p.infoSetzen(Login + QStringLiteral(" - Verzeichnisse werden angelegt..."));
    p.neuZeichnen();
    // Zeile counts from 1 while the list counts from 0, so row 1 is at(0). Rows not marked for
    // import leave here with only the progress display updated.
    if (Zeile < 1 || Zeile > Modul.ImportDaten.size() || !Modul.ImportDaten.at(Zeile - 1).Importieren)
        return;

    // ImportOrdnerrechteSetzen is given a folder but no login, so the rights table has to be
    // filled for this login before the first folder is handled.
    ImportRechtetabelleFuellen(e, Login);
    const QString klasse = Wert(6).trimmed();
    // A row without a class gets its folders directly below the base, even when homes are
    // structured by class.
    const bool klassenebene = Modul.HomesStrukturieren && !klasse.isEmpty();
    QStringList fehler;
    // Login and class become parts of folder paths, so they are checked before any path is built.
    // The class matters only if it forms a level of its own.
    if (!OrdnernameGueltig(Login) || (klassenebene && !OrdnernameGueltig(klasse))) {
        FehlerSetzen(AdsHr::Intern, Login + QStringLiteral(" - ungültiger Login oder Klassenname für Verzeichnisse"));
        Log(Fehlerbeschreibung);
        return;
    }

    // ---- home folder
    if (e.chkCreateHome->isChecked()) {
        // A path in the row itself takes precedence over the base path from the window; an empty
        // field selects the base path.
        const QString h = Wert(9).trimmed();
        // The home is held in two forms. homeOrdner is the network path, used for the folder and
        // its rights; homeLokal is the same place as a local path on `server`, which is needed for
        // making the share.
        QString homeOrdner, homeLokal, server;
        bool ok = false;
        if (h.isEmpty()) {
            const QString b = e.txtHome->text().trimmed();
            if (UncPfadGueltig(b)) {
                server = UNC_Server(b);
                // FreigabePfad asks for the local path behind the share. If "homes" on srv lies at
                // "D:\Homes", then "\\srv\homes" with class "5a" and login "anna" gives homeLokal
                // "D:\Homes\5a\anna" and homeOrdner "\\srv\homes\5a\anna". `ok` stays false when
                // the path cannot be read.
                HomeBasispfad = FreigabePfad(UNC_Freigabe(b), Modul.Domaene, server, &ok) + UNC_Unterpfad(b);
                HomeBasispfad = mitBackslash(HomeBasispfad);
                const QString rel = (klassenebene ? klasse + Backslash : QString()) + Login;
                homeLokal = HomeBasispfad + rel;
                homeOrdner = mitBackslash(b) + rel;
            }
        } else {
            // Works on a copy, so the same template can be filled in for the network path and for
            // the local path. The placeholders are matched with regard to case: "%USERNAME%" would
            // stay as it is.
            const auto ersetzen = [&](QString s) {
                return s.replace(QStringLiteral("%username%"), Login)
                    .replace(QStringLiteral("%Vorname%"), Wert(4))
                    .replace(QStringLiteral("%Nachname%"), Wert(3))
                    .replace(QStringLiteral("%Klasse%"), klasse);
            };
            homeOrdner = ersetzen(h);
            // The path is checked before and after the replacement, because the names filled in
            // can make a valid template invalid.
            if (UncPfadGueltig(h) && UncPfadGueltig(homeOrdner)) {
                server = UNC_Server(h);
                HomeBasispfad = FreigabePfad(UNC_Freigabe(h), Modul.Domaene, server, &ok) + UNC_Unterpfad(h);
                // The row's path already names the home folder and nothing is appended to it, so
                // the closing backslash goes. HomeBasispfad keeps its placeholders; the names are
                // filled in only for homeLokal.
                if (HomeBasispfad.endsWith(Backslash))
                    HomeBasispfad.chop(1);
                homeLokal = ersetzen(HomeBasispfad);
                // The share keeps the name the account's home path got
                // (HomeFreigabename, else the login): a name taken from the
                // folder here would leave the account pointing at no share.
            }
        }
        // A row's own path stays below the home base; an existing folder is
        // taken over only when it is named after the login.
        const QString verweigert =
            ok ? ImportOrdnerVerweigert(homeOrdner, {e.txtHome->text(), Modul.PfadHomes}, Login) : QString();
        // `verweigert` is filled only if the share could be resolved. An unreadable server
        // therefore never leads to the account's home attribute being cleared.
        if (!verweigert.isEmpty())
            fremdenPfadVergessen(QStringLiteral("homeDirectory"), homeOrdner, UserHomePfad);
        if (!ok || homeOrdner.isEmpty() || !verweigert.isEmpty()) {
            fehler << (verweigert.isEmpty()
                           ? QStringLiteral("Home-Pfad ungültig oder Freigabe nicht lesbar (") + homeOrdner +
                                 u')'
                           : verweigert);
            Log(Login + QStringLiteral(" - Fehler bei Anlage des Homedirectories (") + homeOrdner + QStringLiteral(") - ") +
                fehler.last());
        } else {
            p.titelSetzen(QString::number(Zeile) + QStringLiteral(". User: ") + Login + QStringLiteral(" Verzeichnis: ") +
                          homeOrdner);
            QString status;
            // Starts as true because an existing folder is as good as a new one for the steps
            // below: it too gets its rights and its share.
            bool angelegt = true;
            if (DateiserverAktiv().ordnerExistiert(homeOrdner)) {
                Log(homeOrdner + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
                status = Login + QStringLiteral(" - Homedirectory erfolgreich aktualisiert (") + homeOrdner + u')';
                p.infoSetzen(homeOrdner + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
                // An existing pupil's home is left as a new pupil's would be:
                // one a run before left unprotected or open to every user
                // (its protection step failed) gets its inheritance reset again.
                if (UserExistiert && UserVorhanden) {
                    // A home already protected and not open to the group keeps its inheritance as
                    // it is. The reset is also meant for homes whose rights could not be read.
                    if (const QString grund = homeNichtWieNeu(homeOrdner); !grund.isEmpty()) {
                        Log(Login + QStringLiteral(" - Homedirectory ") + homeOrdner + QStringLiteral(" ") +
                            grund + QStringLiteral(" - Vererbung wird zurückgesetzt"));
                        // A failed reset is recorded, but the rights and the share are still
                        // attempted.
                        if (!VererbungZuruecksetzen(homeOrdner))
                            fehler << QStringLiteral("Vererbung von ") + homeOrdner +
                                          QStringLiteral(" nicht zurückgesetzt");
                    }
                }
            } else {
                QString text;
                angelegt = ordnerMitElternAnlegen(homeOrdner, &text);
                if (angelegt) {
                    // A new folder takes over its parent's entries. The reset cuts that off before
                    // ImportOrdnerrechteSetzen adds the entries for this user.
                    if (!VererbungZuruecksetzen(homeOrdner))
                        fehler << QStringLiteral("Vererbung von ") + homeOrdner +
                                      QStringLiteral(" nicht zurückgesetzt");
                    p.infoSetzen(homeOrdner + QStringLiteral(" - Verzeichnis angelegt!"));
                    status = Login + QStringLiteral(" - Homedirectory erfolgreich angelegt (") + homeOrdner + u')';
                } else {
                    // `angelegt` is false here, so neither rights nor a share are attempted on a
                    // folder that does not exist.
                    fehler << QStringLiteral("Homeverzeichnis nicht angelegt: ") + text;
                }
            }
            p.neuZeichnen();
            const int vorher = int(fehler.size());
            // Returns a list of failure texts that is appended as a whole; an empty list adds
            // nothing and so means success.
            if (angelegt)
                fehler << ImportOrdnerrechteSetzen(homeOrdner, Ordnerform::Home);
            if (angelegt && !e.optNoShare->isChecked()) {
                QString n = HomeFreigabename.trimmed().isEmpty() ? Login : HomeFreigabename;
                // On Windows a share whose name ends in "$" is left out when a server's shares are
                // listed. "anna" becomes "anna$", while a name that already has the sign is not
                // given a second one.
                if (e.optHiddenShare->isChecked() && !n.endsWith(QLatin1Char('$')))
                    n += QLatin1Char('$');
                n = n.trimmed();
                // Left without a value, this means the share gets no user limit.
                std::optional<int> max;
                bool limitOk = true;
                if (e.optUserLimit->isChecked()) {
                    // toInt reports text that is not a number through limitOk; the test for more
                    // than 0 also rejects "0" and negative numbers.
                    const int l = e.cmbUseranzahl->currentText().trimmed().toInt(&limitOk);
                    limitOk = limitOk && l > 0;
                    max = l;
                }
                // With an unusable limit no share is made at all, instead of one without a limit.
                if (!limitOk) {
                    fehler << QStringLiteral("Freigabe ") + n + QStringLiteral(": Benutzeranzahl keine Zahl");
                } else if (!FreigabeDesUsers(n, Login) && DateiserverAktiv().freigabe(server, n)) {
                    // Only the user's own share (named after the login) is taken over.
                    fehler << QStringLiteral("Freigabe ") + n + QStringLiteral(" auf ") + server +
                                  QStringLiteral(
                                      " besteht bereits und ist nicht nach dem Login benannt - bleibt "
                                      "unverändert");
                    Log(Login + QStringLiteral(" Share ") + n + QStringLiteral(" nicht angelegt! - ") +
                        fehler.last());
                } else {
                    Debuglog(QStringLiteral("Versuche anzulegen: Freigabe ") + n + QStringLiteral(" auf ") +
                             server + QStringLiteral(" (") + homeLokal + u')');
                    // A leftover share of the login's (its folder gone, or the user's own
                    // old home) is made anew on this home; another folder's stays.
                    const HomefreigabeErgebnis hf =
                        HomefreigabeAnlegen(server, homeLokal, n, Login, QStringLiteral("Home von ") + Login,
                                            max, {e.txtHome->text().trimmed(), h});
                    // The answer is "OK" for a finished share, "22" for one that already belongs
                    // to this folder, empty if the server gave none, and otherwise the reason for
                    // the failure.
                    const QString& r = hf.ergebnis;
                    if (!hf.hinweis.isEmpty())
                        Log(Login + hf.hinweis);
                    Debuglog(QStringLiteral("Freigabe ") + n + QStringLiteral(" auf ") + server + u'(' +
                             homeLokal + QStringLiteral(") Meldung: ") + r);
                    if (r == QLatin1String("22")) {
                        // A share of this folder: kept, its description and limit updated.
                        Log(Login + QStringLiteral(" Share ") + n +
                            QStringLiteral(" bereits für dieses Verzeichnis vorhanden - wird verwendet!"));
                        // HomeFreigabeAngelegt is set only for "OK" and "22", so a share that was
                        // refused or failed is not recorded as this user's.
                        HomeFreigabeAngelegt = n;
                    } else if (r != QLatin1String("OK")) {
                        // Another folder's share (perhaps another pupil's home) stays untouched;
                        // a share without Everyone's access is no finished share.
                        fehler << QStringLiteral("Freigabe ") + n + QStringLiteral(" nicht angelegt: ") +
                                      (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r);
                        Log(Login + QStringLiteral(" Share ") + n + QStringLiteral(" nicht angelegt! - ") +
                            fehler.last());
                    } else {
                        HomeFreigabeAngelegt = n;
                    }
                }
            } else if (e.optNoShare->isChecked()) {
                Debuglog(QStringLiteral("Userimport - Einstellung: Home ohne Freigabe: ") + homeOrdner);
            }
            // Nothing before the home section adds to `fehler`, so an empty list here means that
            // folder, inheritance, rights and share all went through.
            if (fehler.isEmpty()) {
                if (!e.optNoShare->isChecked()) {
                    Log(status);
                    p.infoSetzen(status);
                }
            } else {
                Log(Login + QStringLiteral(" - Fehler bei Anlage des Homedirectories (") + homeOrdner +
                    QStringLiteral(") - ") + fehler.mid(vorher).join(QStringLiteral("; ")));
            }
        }
        p.neuZeichnen();
    }

    // ---- profile folders
    if (e.chkCreateProfile->isChecked()) {
        // Marks where the profile failures begin. With two failures from the home and one from
        // here the size is 3, and mid(2) puts only the profile's own into the log line below.
        const int vorher = int(fehler.size());
        const bool gemeinsam = e.chkGemeinsamesProfil->isChecked();
        ProfilBasispfad = mitBackslash(e.txtProfil->text().trimmed());
        // Built as base, class level if used, then login, for example "\\srv\profile\5a\anna".
        QString profil = ProfilBasispfad + (klassenebene ? klasse + Backslash : QString()) + Login;
        const QString eigener = Wert(11).trimmed();
        // The row's field decides whether an individual path applies at all. If so, a path already
        // held in UserProfilPfad comes before the text of the field.
        if (!eigener.isEmpty())
            profil = UserProfilPfad.isEmpty() ? eigener : UserProfilPfad;
        profil.replace(QStringLiteral("%username%"), Login);
        // Keeps the folder last tried, for the closing message. With the first two stages on, it
        // ends as the ".V2" folder.
        QString g = profil;
        const QString verweigert =
            UncPfadGueltig(profil)
                ? ImportOrdnerVerweigert(profil, {e.txtProfil->text(), Modul.PfadProfile}, Login)
                : QString();
        // An invalid path is only reported. The account's profile attribute is emptied only in the
        // next branch, where a valid path was refused for this user.
        if (!UncPfadGueltig(profil)) {
            fehler << QStringLiteral("Profilpfad ungültig (") + profil + u')';
        } else if (!verweigert.isEmpty()) {
            fehler << verweigert;
            fremdenPfadVergessen(QStringLiteral("profilePath"), profil, UserProfilPfad);
        } else {
            // One profile folder to make: the suffix added to the path, whether it is switched on,
            // and whether missing parent folders may be made along with it.
            struct Stufe {
                QString endung;
                bool an;
                bool mitEltern;
            };
            // Windows adds a suffix to the profile path depending on its version, so each
            // generation has a folder of its own beside the plain one. A shared profile uses only
            // the plain stage. The last three stages need an existing parent: with only ".V6"
            // ticked and no class folder, that stage fails instead of making the class folder.
            const QList<Stufe> stufen{{QString(), e.chkXP->isChecked(), true},
                                      {QStringLiteral(".V2"), e.chkV2->isChecked() && !gemeinsam, true},
                                      {QStringLiteral(".V4"), e.chkV4->isChecked() && !gemeinsam, false},
                                      {QStringLiteral(".V5"), e.chkV5->isChecked() && !gemeinsam, false},
                                      {QStringLiteral(".V6"), e.chkV6->isChecked() && !gemeinsam, false}};
            for (const Stufe& s : stufen) {
                if (!s.an)
                    continue;
                const QString f = profil + s.endung;
                g = f;
                // Whether it is there decides between taking it over and
                // making it: without the server's answer, neither.
                const Ordnersicht sicht = OrdnerSehen(f, {}, false);
                // Only this stage is given up; the remaining suffixes are still tried.
                if (sicht.unbekannt()) {
                    Debuglog(QStringLiteral("!!!Fehler!!! ") + sicht.text(f));
                    fehler << sicht.text(f);
                    continue;
                }
                bool vorhanden = sicht.da();
                QString text;
                if (vorhanden && !OrdnerGehoertUser(f, Login)) {
                    // Someone else's folder: no rights for this user.
                    fehler << f + QStringLiteral(" besteht bereits und ist nicht nach dem Login ") + Login +
                                  QStringLiteral(" benannt - keine Rechte");
                    continue;
                }
                // The creating calls are reached only when the folder is not there yet. mitEltern
                // chooses between making the parents too and requiring them.
                const bool da = vorhanden || (s.mitEltern ? ordnerMitElternAnlegen(f, &text)
                                                          : ordnerOhneElternAnlegen(f, &vorhanden, &text));
                if (vorhanden) {
                    Debuglog(QStringLiteral("Vorhandenes Verzeichnis (") + f + QStringLiteral(") verwendet! "));
                } else if (!da) {
                    Debuglog(QStringLiteral("!!!Fehler!!! Verzeichnis (") + f + QStringLiteral(") nicht angelegt! "));
                    fehler << QStringLiteral("Verzeichnis ") + f + QStringLiteral(" nicht angelegt: ") + text;
                    continue;
                } else {
                    Debuglog(QStringLiteral("Profilverzeichnis (") + f + QStringLiteral(") erfolgreich angelegt! "));
                }
                if (!s.endung.isEmpty())
                    p.infoSetzen(QStringLiteral("Setze Rechte auf Profilverzeichnis ... ") + f);
                // Rights are set on folders taken over as well as on new ones, so a repeated run
                // also brings existing profile folders up to date.
                fehler << ImportOrdnerrechteSetzen(f, gemeinsam ? Ordnerform::Gemeinsam : Ordnerform::Normal);
            }
        }
        if (int(fehler.size()) > vorher) {
            Log(Login + QStringLiteral(" - Fehler bei Anlage des Profildirectories (") + g + QStringLiteral(") - ") +
                fehler.mid(vorher).join(QStringLiteral("; ")));
        } else {
            const QString status = Login + QStringLiteral(" - Profildirectory erfolgreich angelegt (") + g + u')';
            Log(status);
            p.infoSetzen(status);
        }
        p.neuZeichnen();
    }

    // Home and profile failures are passed on in a single call, so the user's result names both.
    if (!fehler.isEmpty())
        FehlerSetzen(AdsHr::Intern, Login + QStringLiteral(" - Verzeichnisse: ") + fehler.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------- step 23

void Importlauf::TerminalserverSetzen()
{
    // Finds the class from the account's place in the directory, builds both paths from the
    // window's templates, writes the settings in the way the server version needs, and then makes
    // the folders. A failure while writing the settings does not stop the folders from being made.
    const frmImportUserText& t = ImportFenster;
    // A passed-over account keeps its settings: the row's path and rights table are not its own.
    if (!t.chkTerminalserveraktiv->isChecked() || UserUebergehen)
        return;
    frmProtokoll& p = Protokoll();

    // The class: the name of the account's container without "OU=".
    AdsObjekt konto = UserObjekt;
    // If the run holds no valid account object, the account is bound again through the path stored
    // in the row. The bounds check comes first because at() requires a valid index.
    if (!konto.gueltig() && Zeile >= 1 && Zeile <= Modul.ImportDaten.size() &&
        !Modul.ImportDaten.at(Zeile - 1).ADsPath.isEmpty())
        konto = AdsBinden(Modul.ImportDaten.at(Zeile - 1).ADsPath);
    // Without an account there is no parent either. The empty object lets the one check below
    // cover a missing account and an unreadable container alike.
    AdsObjekt eltern = konto.gueltig() ? AdsBinden(konto.Parent()) : AdsObjekt();
    if (!eltern.gueltig()) {
        FehlerSetzen(AdsHr::Intern, Login + QStringLiteral(" - Terminalserver: Klasse (OU) des Users nicht gefunden"));
        return;
    }
    // Name() returns the relative name, so "OU=5a" gives the class "5a".
    const QString klasse = eltern.Name().remove(QStringLiteral("OU="));
    if (!OrdnernameGueltig(Login) || !OrdnernameGueltig(klasse)) {
        FehlerSetzen(AdsHr::Intern, Login + QStringLiteral(" - Terminalserver: ungültiger Login oder Klassenname"));
        return;
    }

    // Fills in one path template. With homes structured by class, "\\ts\homes\%username%" first
    // becomes "\\ts\homes\%OU%\%username%" and then "\\ts\homes\5a\anna". A template that already
    // contains "%OU%" keeps its own order of levels.
    const auto pfad = [&](QString s) {
        if (Modul.HomesStrukturieren && !s.contains(QLatin1String("%OU%"))) {
            s.remove(QStringLiteral("\\%username%"));
            s += QStringLiteral("\\%OU%\\%username%");
        }
        s.replace(QStringLiteral("%username%"), Login)
            .replace(QStringLiteral("%OU%"), klasse)
            .replace(QStringLiteral("%Klasse%"), klasse);
        // A single blank stands for "no path"; `anlegen` below compares with exactly this value to
        // skip the folder.
        return s.isEmpty() ? QStringLiteral(" ") : s;
    };
    // Kept unreplaced, because the test for a shared folder looks for "%username%", which pfad()
    // fills in. With homes structured by class pfad() adds a user level, so the path can never be
    // shared then.
    const QString profilVorlage = t.txtTerminalserverPfadProfile->text();
    // A profile path without "%username%" is one folder for all users.
    const bool gemeinsam = !profilVorlage.trimmed().isEmpty() && !profilVorlage.contains(QLatin1String("%username%")) &&
                           !Modul.HomesStrukturieren;
    const QString home = pfad(t.txtTerminalserverPfadHomes->text());
    const QString profil = pfad(profilVorlage);
    const QString laufwerk = t.cmbTSDrive->currentText();
    const bool erlaubt = t.optTSerlauben->isChecked();

    // Stays without a value for any server version other than the two below. Then no settings are
    // written and no failure is reported, but the folders are still made.
    std::optional<QString> ergebnis;
    // "W2003" is handled through the account's directory path, "W2000" through a command for the
    // terminal server and the login. The leading "::" selects the free function instead of this
    // method of the same name.
    if (Modul.ServerVersion == QLatin1String("W2003"))
        ergebnis = ::TerminalserverSetzen(konto.ADsPath(), home, profil, laufwerk, erlaubt);
    else if (Modul.ServerVersion == QLatin1String("W2000"))
        ergebnis = TerminalserverSetzenPerBefehl(Modul.Terminalserver, Login, home, profil, laufwerk, erlaubt,
                                                 gemeinsam);
    QStringList fehler;
    if (ergebnis) {
        if (*ergebnis == QLatin1String("OK")) {
            p.infoSetzen(QStringLiteral("Terminalserver-Einstellungen ") + Login + QStringLiteral(" erfolgreich gesetzt!"));
        } else {
            p.infoSetzen(QStringLiteral("Terminalserver-Einstellungen ") + Login +
                         QStringLiteral(" konnten nicht korrekt gesetzt werden! ") + *ergebnis);
            fehler << *ergebnis;
        }
    }

    const auto anlegen = [&](const QString& ordner, const char* haken, bool fuerAlle) {
        // The checkbox is looked up by its object name. If there is none by that name the pointer
        // is null and the folder is made as if it were ticked.
        const auto* k = t.findChild<const QCheckBox*>(QLatin1String(haken));
        if (ordner == QLatin1String(" ") || (k && !k->isChecked()))
            return;
        if (!UncPfadGueltig(ordner)) {
            fehler << QStringLiteral("Terminalserver-Pfad ungültig (") + ordner + u')';
            return;
        }
        // The shared folder gets its rights once in the run, without any user's entry.
        if (fuerAlle && TsGemeinsameOrdner.contains(ordner.toLower()))
            return;
        const QString r = ::OrdnerAnlegen(ordner);
        Debuglog(ordner + QStringLiteral(" - ") + (r.isEmpty() ? QStringLiteral("vorhanden") : r));
        if (!r.isEmpty() && r != QLatin1String("OK")) {
            fehler << QStringLiteral("Verzeichnis ") + ordner + QStringLiteral(" nicht angelegt: ") + r;
            return;
        }
        fehler << ImportOrdnerrechteSetzen(ordner, fuerAlle ? Ordnerform::OhneBenutzer : Ordnerform::Normal, true);
        // Stored in lower case, so "\\TS\Profile" and "\\ts\profile" count as one folder. A folder
        // that could not be made returned earlier and is not noted, so the next user's row tries
        // it again.
        if (fuerAlle)
            TsGemeinsameOrdner << ordner.toLower();
    };
    // The home is handled as one user's own folder; only the profile path can be a folder for all.
    anlegen(home, "chkTSHomeAnlegen", false);
    anlegen(profil, "chkTSProfilanlegen", gemeinsam);
    if (!fehler.isEmpty())
        FehlerSetzen(AdsHr::Intern, Login + QStringLiteral(" - Terminalserver: ") + fehler.join(QStringLiteral("; ")));
}
