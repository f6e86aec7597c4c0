#pragma once
// The user import run behind cmdStart of the import window: the frame of the
// whole run (checks, questions, logs, result list, error question, totals),
// the login checks before the loop and the account of each row. The steps
// that write attributes, passwords, folders, groups and the other settings of
// an account are member functions of their own (importlauf_kontodaten.cpp,
// importlauf_ordner.cpp); the frame calls them in the order of the run.
//
// The run stays on the user-interface thread. Between users it lets the
// window messages through: Esc or the result window's cancel button ask
// whether to stop before the next row. It can be stopped through its error
// question too, and it stops by itself after the current row when the
// directory no longer answers.
//
// Error rule: a step that fails sets the pending error (FehlerSetzen) and the
// run goes on. The frame looks at the pending error at fixed points: after the
// account steps of a row (the row fails), and after the later steps of a row
// and after the group memberships (the failure is added to that user's row).

#include "directory/gruppen.h"
#include "directory/importakte.h"
#include "import/abbruchvermerk.h"
#include "platform/adsi/ads.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class frmImport;
class frmImportUserText;
class frmProtokoll;
class PasswortlogSchreiber;
class QFile;
class QTreeWidgetItem;

// What became of a row of the import table. Angelegt and Aktualisiert say
// that the account exists, also when a later step of the row failed (the row
// then reads as failed and names those steps); Fehler: no account behind it.
enum class ImportErgebnis { Keins, Angelegt, Aktualisiert, Uebergangen, Fehler };

class Importlauf {
public:
    Importlauf(frmImportUserText& fenster, frmImport& einstellungen);
    ~Importlauf();
    Importlauf(const Importlauf&) = delete;
    Importlauf& operator=(const Importlauf&) = delete;

    // The whole run, steps 1 to 27.
    void Ausfuehren();

    // ------------------------------------------------------------ the frame
    // Step 1: marks the chosen rows from the grid's check column; the count.
    int Einlesen_Userliste();

    // Login names before the loop (importlauf_loginnamen.cpp).
    void Loginnamen_checken();
    QString Dublettencheck();
    QString DublettenCheckNeu();

    // Step 15: the account of the current row (importlauf_konto.cpp). Reads
    // the row, binds the container, settles the login, finds, updates,
    // renumbers or creates the account. False when the row failed here (the
    // pending error holds why) or is passed over (UserUebergehen).
    bool KontoBearbeiten();

    // ------------------------------------------------------------ the steps
    // Whole-run steps before the loop (importlauf_kontodaten.cpp).
    void AnmeldezeitenVorlageLesen(); // 6: logon hours of the template account
    void KlassenOUsAnlegen();         // 7: one OU per class
    void KlassengruppenAnlegen();     // 8: one group per class, GruppenPraefix
    // 9 (importlauf_ordner.cpp): the class sub-folders of the home and profile
    // base folders when HomesStrukturieren is set, and the class exchange
    // folders when KlassenverzeichnisAnlegen is set.
    void Klassenunterverzeichnisse_Home();
    void Klassentauschverzeichnis_anlegen();

    // Per-row steps of a created or updated account.
    // 2 (read with the row): the password to use for the row's password value.
    QString Passwort_setzen(const QString& passwort, const QString& geboren);
    void AttributeSetzen();     // 16: puts the row's attributes into UserObjekt (importlauf_kontodaten.cpp)
    void AttributeSpeichern();  // 16: the one commit of the account, columns 33 and 34 (importlauf_konto.cpp)
    void PasswortUndOptionen(); // 17: password, account options, password-log line, share name
    // 19: the disk quota of the quota name ("Domaene\login") on the volume of
    // the import settings (importlauf_ordner.cpp); gives the success or failure
    // line for the run log and leaves no pending error.
    QString Diskquota_setzen(const QString& quotaname);
    void OrdnerAnlegen(); // 22: home and profile folders, rights, home share
    void fremdenPfadVergessen(const QString& attribut, const QString& ordner, QString& pfad);
    void TerminalserverSetzen(); // 23: terminal-server settings and folders
    // 25, after the loop: class groups and the groups of the import settings
    // (importlauf_gruppen.cpp). Each account has joined them as it was made
    // (GruppenDerZeileAufnehmen); this step logs and counts the outcomes in
    // the order of the groups, and joins what was not yet joined.
    void GruppenmitgliedschaftenSetzen();
    // The account of row `zeile` joins its class group and the groups of the
    // import settings now; false when one of them failed.
    bool GruppenDerZeileAufnehmen(int zeile);

    // ------------------------------------------------------------ helpers for the steps
    // The pending error: a step that fails sets it; the frame reads and clears it.
    void FehlerSetzen(qint32 nummer, const QString& text);
    void FehlerSetzen(const AdsFehler& fehler) { FehlerSetzen(fehler.nummer, fehler.text); }
    void FehlerLoeschen();
    bool FehlerAnstehend() const { return Fehlernummer != 0; }
    qint32 Fehlernummer = 0;
    QString Fehlerbeschreibung;

    // A failure found after the row's result line (folders, share, rights,
    // terminal server, quota, groups): counted, listed and added to the result
    // line of row `zeile` (from 1), which then reads as failed.
    void ZeileFehlerNachtragen(int zeile, const QString& text);
    // One line into the run log.
    void Log(const QString& text) const;
    // Value of target field `position` (1 to 49) of the current row: field 1
    // is the login, field 2 the password to use, field 10 without a column
    // the run's home drive, field 13 without "@".
    QString Wert(int position) const;
    // Value of target field `position` of row `zeile` (from 1) as the table
    // holds it; field 1 is the row's login.
    QString Zeilenwert(int zeile, int position) const;
    // The column of the login in the import table: field 1's, or 0 for column 33.
    int Loginspalte() const;
    // The login of row `zeile` (from 1) as the table holds it, and writing it back.
    QString LoginDerZeile(int zeile) const;
    void LoginSchreiben(int zeile, const QString& login);

    frmImportUserText& ImportFenster;
    frmImport& Einstellungen;
    frmProtokoll& Protokoll() const;

    // ------------------------------------------------------------ values of the run
    int ImportAnzahl = 0;
    QDateTime ImportStart;
    QString ImportDauer;     // "HH:mm:ss"
    int Fehleranzahl = 0;    // since the user phase began or the last "No" at the error question
    QString Fehlertexte;     // every error text of the run, each followed by CR LF
    QString UserFehlertext;  // the current row's error texts
    bool UserFehler = false; // the commit of the account failed
    int ErfolgAnzahl = 0;    // rows created or updated and not failed later (set with the totals)
    bool AlleFehlerIgnorieren = false;
    // 3: stopped at the error question; 4: the directory stopped answering;
    // 5: cancelled between users (Esc or the result window's cancel button).
    int ImportAbbruch = 0;
    // Chosen rows the run did not reach because it stopped.
    int NichtErreichtAnzahl = 0;
    // Why the directory was found gone (ImportAbbruch 4).
    QString VerzeichnisFehler;
    QString ImportlogPfad;
    QString Importdateipfad; // the import file as it stood when the run began
    QString UPNSuffix;
    QString HomeBasispfad, HomeLaufwerk, ProfilBasispfad;
    bool OhneProfil = false;
    // Totals over the whole run, whatever the error question reset.
    int FehlerGesamt = 0, AngelegtAnzahl = 0, AktualisiertAnzahl = 0, UebergangenAnzahl = 0,
        FehlgeschlagenAnzahl = 0;

    // The current row and its account.
    int Zeile = 0; // from 1
    QString Login;
    QString Passwort; // the row's password after Passwort_setzen
    QString ZielcontainerPfad;
    AdsObjekt Zielcontainer;
    AdsObjekt UserObjekt;
    QString RelativerName; // "CN=" and the escaped login, "_I" in the second attempt
    bool UserExistiert = false, UserVorhanden = false, UserUebergehen = false;
    bool UserNeuGespeichert = false; // the account was saved by the creation step
    bool AnlegenAusstehend = false;  // the new account's add waits for its attributes
    bool OptionenImAnlegen = false;  // the add carried password, state and password options
    // The directory's clock before the run's first add (read once): an
    // account of a row's name and login made since is the run's own.
    QDateTime Verzeichnisbeginn;
    bool SdImAnlegen = false;        // and the descriptor for "cannot change the password"
    QString UserAnzeigename, WorkstationListe;
    QString UserHomePfad, UserProfilPfad, HomeUNC, HomeFreigabename;
    QString HomeFreigabeAngelegt;   // the home share the folder step made or kept for the row
    QString Umbenennungstext;       // renumberings of the run against the directory
    QString GruppenPraefix;         // set by step 8 for step 25
    QStringList TsGemeinsameOrdner; // step 23: shared terminal-server profile folders given their rights

    // Whole-run values of the class steps (importlauf_klassen.cpp).
    QByteArray AnmeldezeitenVorlage; // empty, or the 21 bytes every user gets
    int Klassenanzahl = 0;           // classes of Klassenliste, as the last class step counted them
    QString Klassengruppenpraefix;
    bool GruppenInKlassenOU = false;
    // Counts the non-empty entries of Klassenliste into Klassenanzahl.
    int KlassenZaehlen();

    // The open password log (step 17 appends to it).
    std::unique_ptr<PasswortlogSchreiber> Passwortlog;

    // What became of each row (from 1) that reached a result line.
    QHash<int, ImportErgebnis> Ergebnisse;

private:
    bool vorbereiten();
    bool logsOeffnen();
    void ordnereinstellungen();
    void benutzerphaseVorbereiten();
    void zeileBearbeiten(int i);
    bool fehlerfrage();
    void ergebniszeile();
    void uebergangeneZeile();
    void summen();
    QString bilanzSchliessen(frmProtokoll& p);
    void ende();
    void kopf();
    void fuss();
    QStringList zeilenwerte() const;
    // The row's import-log line, written after the folder step, and the
    // result row's "Homeshare" with the share that step made.
    void importlogZeile();
    QString workstationListe() const;
    bool zeileScheitert(const QString& text, qint32 nummer);
    void neuesKontoZuruecknehmen();
    // The path of the account holding the login, empty when none does: one
    // search below the domain, which is looked up once for the run; a login
    // the run's first look found free (loginsVorablesen) needs none.
    QString loginPfad(const QString& login);
    bool domaeneFinden();
    // Before the rows: which of the chosen rows' logins an account holds, in
    // a few searches for all of them. Logins the run makes join them.
    void loginsVorablesen();
    QSet<QString> m_loginsGefragt, m_loginsVorhanden; // in lower case
    // The login is taken, or is no name the directory accepts.
    bool loginVergeben(const QString& login);
    // The "LDAP://" path of row `zeile`'s target container (its class OU when
    // the run makes them); empty when the row gives none.
    QString containerDerZeile(int zeile) const;
    // The same-person rule of a rerun after a cut-off: the person of row
    // `zeile` (surname, first name and birth date or number as the run writes
    // them; not the class, which may have changed; empty without a birth date
    // or number), and the person an account was made for. A namesake differs
    // in one.
    QString personDerZeile(int zeile) const;
    static QString personDesKontos(AdsObjekt& konto);
    // Reads the records of earlier cut-off runs before the run changes
    // anything; false, after its message, when one is not the program's own.
    bool abbruchvermerkeLaden();
    // Pairs the chosen rows with the accounts earlier cut-off runs made
    // (their records, Abbruchvermerke), of whatever file, person by person; a
    // paired row takes its account's login, and its account moves to the
    // row's container. The recorded accounts no row claims are named in the
    // run log and the result list with the import log to delete them by.
    // Called when the logins are formed.
    void eigeneKontenZuordnen();
    // The account at `kontoPfad` is the one row `zeile` was paired with.
    bool eigenesKonto(int zeile, const QString& kontoPfad) const;
    // At the run's end: a cut-off run records the accounts it made (and hands
    // on those of the records it read); a finished one drops what it completed.
    void abbruchvermerkFortschreiben();
    Abbruchvermerke m_vermerke;
    bool m_vermerkeGelesen = false;
    bool m_unbeanspruchtGenannt = false;
    QHash<int, QString> m_eigenesKonto; // row -> path of its account made by a cut-off run
    // After a failed step: whether the directory no longer answers. Then the
    // run stops after the current row (ImportAbbruch 4).
    bool verzeichnisVerloren();
    // Row i is chosen for the run.
    bool zeileGewaehlt(int i) const;
    // The steps after the error question that the settings ask for a row
    // (quota, folders, share, terminal server), named for a row whose
    // account was made when the run stops before them; empty when none.
    QString ausstehendeSchritte() const;
    int m_abbruchVorZeile = 0; // the row before which the run was cancelled
    void abbruchMeldung();
    // Group joins done as each account was made: row and group name in lower case -> outcome.
    QHash<QString, QString> m_aufnahmen;
    Gruppenaufnahme m_aufnahme;
    // Rows with a failed step; their error texts as the result row shows them.
    QHash<int, QString> m_zeilenFehler;
    bool KontoGespeichert = false; // the row's account was committed by this run
    // The failure text of a row whose account exists, with what became of it.
    QString fehlermeldung(int zeile) const;
    QString m_domaenenPfad;
    bool m_upnGelesen = false;             // UPNSuffix read from the root entry
    QHash<QString, AdsObjekt> m_container; // the containers bound by the run, by path
    // Before the run: the chosen password kind and length against the
    // domain's policy; empty when they fit, else what the operator is told.
    QString passwortRichtlinieVorab() const;
    // The add of a new account waits until the row's attributes are in its
    // object, so one add carries them (mitAttributen: they are). Refused so,
    // the account is added alone and the attributes put again as a change;
    // refused alone, a second attempt goes under another name ("_I"). False
    // when the row failed here.
    bool ausstehendAnlegen(bool mitAttributen);
    // Announces the account about to be added (its login and DN) in the
    // run's record before the add, with the next chosen rows' accounts in
    // the same write. Empty when announced or the run keeps no record, else
    // why: the account is then not made.
    QString kontoAnsagen();
    void trusteeLoggen() const;
    // The prefix of the class groups the folder steps give rights to.
    QString klassengruppenPraefix() const;
    // Step 17's parts (importlauf_kontodaten.cpp): the options one by one
    // when the directory refuses them in one change, the debug lines of
    // "never expires", the password-log line or the row's failure.
    void optionenEinzeln(AdsFehler passwortfehler);
    void optionszeilen(bool nieAbOk);
    void passwortlogZeile(const AdsFehler& passwortfehler);
    void kontostatusSetzen(AdsObjekt& konto) const;
    bool optionenInsAnlegen();
    void optionenNachAnlegen();
    // The descriptor of the run's first new account that may not change its
    // password, without its inherited entries: the later ones get it in their add.
    QByteArray m_kontoSdVorlage;
    void ergebnisZaehlen(ImportErgebnis alt, ImportErgebnis neu);

    QHash<int, QTreeWidgetItem*> m_zeilen;
    std::unique_ptr<QFile> m_importlog;
    // The run's record in the directory: the accounts it made, by GUID.
    Importaktenschreiber m_akte;
};

// The last run of this program (nullptr before the first): its values stay
// after the run, as the import window keeps them.
const Importlauf* LetzterImportlauf();

// ------------------------------------------------------------ login rules without a window

// The running-number rule: while `vergeben` says the login is taken, it gets
// a running number (a last digit 1 to 9 counts up, otherwise the counter is
// appended; cut to 19 characters and the counter when longer). Once the
// number no longer fits into 20 characters, the login's stem (without its
// trailing digits) is cut so that stem and number fit, and numbered on.
// `umbenannt` hears each new login. Gives the free login, or an empty text
// when none was found after a bound of tries.
QString LaufendeNummerAnwenden(QString login, const std::function<bool(const QString&)>& vergeben,
                               const std::function<void(const QString&)>& umbenannt = {});

// The login without double quotes and apostrophes (the file's names keep
// them); each removed character is named in the run log `logdatei`.
QString AnfuehrungszeichenAusLogin(const QString& login, const QString& logdatei);

// Duplicates within the file, over logins[0 .. n-1] with their chosen flags:
// for each chosen row with a login, its later rows with the same login
// (blanks at both ends ignored) get 1, 2, 3 … in row order; a number another
// chosen row already uses is passed over. Rewrites the logins in place and
// gives one line per renumbering, each preceded by CR LF.
QString DublettenNummerieren(QStringList& logins, const QList<bool>& gewaehlt);

// ------------------------------------------------------------ value rules of the account steps

// The class of a row as the class step made it: "7 a" (blanks anywhere) is
// the class step's "7a" when Modul.Klassenliste holds that; any other text
// stays as it is.
QString KlasseDesKlassenschritts(const QString& klasse);

// Whether a value put into a home path or share name stays one path element:
// not empty, no "\", "/", "..", control characters or characters a file
// name refuses (< > : " | ? *).
bool Pfadelement(const QString& wert);
// Whether a logon script stays inside the logon share: a relative path
// without "..", drive, leading "\" or "/", control or refused characters.
bool LoginskriptSicher(const QString& skript);
// The expiry date text dd.MM.yyyy (also d.M.yyyy); invalid when it is none.
QDate AblaufdatumLesen(const QString& text);
// The 21 logon-hour bytes of a grid: bit j of byte i is set when button
// 8 * i + j holds the tag "0" (the hour is allowed).
QByteArray AnmeldezeitenAusTags(const QStringList& tags);
