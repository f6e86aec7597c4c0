#pragma once
// The program's shared module state: every module-level variable that windows
// and operations share, under the names the rest of the code uses. One instance
// (`Modul`) lives for the whole run; tests reset it with ModulZuruecksetzen().

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// One record of the comparison and promotion plans.
struct PlanEintrag {
    QString Nachname, Vorname, Loginname, ADsPath, KlasseAlt, KlasseNeu, HomeAlt, HomeNeu, ProfilAlt,
        ProfilNeu, Geboren, OUAlt, OUNeu, Status, ProfilArt;
};

// One entry of the rights table: trustee ("DOMAIN\name", a bare name or a SID)
// and right (" /full ", " /change " or " /read ").
struct ACLEintrag {
    QString Trustee;
    QString Recht;
};

// One target field of an import's field assignment.
struct Feldzuordnung {
    QString Attribut;    // directory attribute (LDAP name) or key the import writes
    QString Bezeichnung; // label shown for the field
    qint16 Spalte = 0;   // assigned file column, from 1; 0: not assigned
    qint16 Pflichtfeld = 0; // -1: must be assigned; 0: optional
};

// One row of the user import's table: the fields of one line of the file read
// last (field 1 first, at most 50), and apart from them what the run adds.
struct ImportDatenzeile {
    QStringList Felder;
    QString Login;         // the settled login name of the run
    QString ADsPath;       // the account's path once its attributes are written
    bool Importieren = true; // chosen for import (the grid's check mark)
    // Field k from 1; empty beyond the row's fields.
    QString Feld(int k) const { return k >= 1 && k <= Felder.size() ? Felder.at(k - 1) : QString(); }
};

// One class OU of a promotion root: name ("OU=7a"), ADsPath, direct users
// and plan status ("noch nicht versetzt").
struct KlassenOU {
    QString Name;
    QString ADsPath;
    int Anzahl = 0;
    QString Status;
};

struct ModulZustand {
    // Program folder with a trailing separator; every own file lies below it.
    QString Programmpfad;
    QString Programmversion;
    QString Versionsdatum = QStringLiteral("Januar 2023");

    // Configuration array, entries 1 to 150 (index 0 unused).
    std::array<QString, 151> Konfiguration;
    bool ErsterStart = false;
    bool KonfigurationGeladen = false;

    // Settings variables read from the legacy settings file.
    QString Domaene;
    QString Domaenencontroller;
    QString PfadHomes;
    QString PfadProfile;
    QString StandardUserOU;
    QString GruppenContainer;
    QString StandardLoginskript;
    bool TerminalserverAktiv = false;
    bool DiskquotaAktiviert = false;
    bool AutoErkennung = false;
    bool SetaclVerwenden = false;
    QString ServerVersion;
    QString Exchangeserver;
    QString ExchangeVersion;
    QString ExchangeOrganisation;
    QString ExchangeSpeichergruppe;
    QString ExchangeMailboxstore;
    QString ExchangeSMTP;
    qint16 ExchangeDefaultSpeicherwerte = 0;
    qint32 ExchangeOutGoingLimit = 0;
    qint32 ExchangeIncomingLimit = 0;
    qint32 ExchangeStoreQuota = 0;
    qint32 ExchangeOverQuotaLimit = 0;
    qint32 ExchangeHardLimit = 0;
    QString ExchangeAktiv; // "1" is on
    QString Terminalserver;
    QString TerminalserverPfadHomes;
    QString TerminalserverPfadProfile;
    qint32 DiskquotaKontingentMB = 0;
    qint32 DiskquotaWarnschwelleMB = 0;
    bool PasswoerterVerschluesseln = false;

    // Start-up and main window.
    QString PasswortlogSchluessel;
    QString DefaultNamingContext;
    QString AktionsdatenbankPfad;
    bool UmgebungOK = false;
    bool BaumGeladen = false;
    bool AD_Geaendert = false;
    qint16 ObjektZaehler = 0;
    int UserZaehler = 0;
    int Useranzahl = 0;

    // The log file last chosen in the main window's log entries, and the
    // path of the file to import or compare (emptied by those entries).
    QString Logdatei;
    QString Importdatei;
    // The file a chain handed to the next start of the user import (see
    // ImportdateiUebergeben); empty when none waits.
    QString ImportdateiUebergabe;

    // The computer the workstation run under way works on.
    QString Computername;

    // Pickers, prompts and list windows.
    QString AufrufendesFormular;
    QString AuswahlErgebnis;
    QString EingabeErgebnis;

    // Cancel flags of the long runs.
    bool SammelAbbruch = false;
    bool AbbruchGewuenscht = false;
    // The runs under way that stop between users when asked (each by its
    // mark); a reset forgets one left behind.
    QList<const void*> AbbrechbareLaeufe;

    // User selection of the bulk changes (at most 10,000 login names).
    QStringList UserAuswahl;
    int UserAuswahlAnzahl = 0;
    bool UserAuswahlNeu = false;

    // Numbered logins and computer accounts: the numbers of the last run, and
    // per number (entries 0 to 10,000, filled by the login generation) the
    // login name, password and description. The names are kept apart from
    // UserAuswahl, so a waiting selection stays as chosen.
    qint16 NummerVon = 0;
    qint16 NummerBis = 0;
    QStringList AutoLoginnamen;
    QStringList AutoPasswoerter;
    QStringList AutoBeschreibungen;

    // Plan records of comparison and promotion (at most 10,000 each).
    QList<PlanEintrag> PlanEintraege;
    QList<PlanEintrag> Dateieintraege;
    qint16 PlanAnzahl = 0;          // used records of PlanEintraege, from record 1
    qint16 NichtVerplantAnzahl = 0; // plan records without a new class
    bool OhneHome = false;          // the running comparison or promotion makes no home folders
    bool OhneProfil = false;        // ... and no profiles
    qint16 DateiDatensatzAnzahl = 0; // records of the comparison file its last reading accepted

    // Rights table, entries 1 to 10 (index 0 unused); at most 8 are applied.
    std::array<ACLEintrag, 11> ACLEintraege;
    int ACLEintraegeAnzahl = 0;

    // User import from text files: field assignment (entries 1 to 50, index 0
    // unused), column captions of the file (1 to 35), the counts and the column
    // of the running assignment.
    std::array<Feldzuordnung, 51> Feldzuordnungen;
    std::array<QString, 36> Feldnamen;
    qint16 Feldanzahl = 0;
    qint16 ZielfeldAnzahl = 0;
    qint16 GewaehlteSpalte = 0;
    // Rows of the import file read last (at most 10,000; grid row r + 1 shows
    // row r, counted from 1) and the display-name pattern of the import window.
    QList<ImportDatenzeile> ImportDaten;
    QString AnzeigenameMuster;
    // Login names of the import: scheme 1 to 12, pattern of scheme 12, umlauts.
    qint16 LoginnamenSchema = 0;
    QString LoginnameIndividuell;
    bool UmlauteErsetzen = false;
    // Class step of the import: class names (1 to 150, index 0 unused) and its switches.
    std::array<QString, 151> Klassenliste;
    bool HomesStrukturieren = false;
    bool KlassenOUAnlegen = false;
    bool KlassengruppeAnlegen = false;
    bool KlassengruppeLokal = false;  // class groups domain local
    bool KlassengruppeGlobal = false; // class groups global
    bool KlassenverzeichnisAnlegen = false;

    // Class OUs of the promotion's old and new root, records 1 to 200 (index 0 unused).
    std::array<KlassenOU, 201> KlassenOUsAlt;
    std::array<KlassenOU, 201> KlassenOUsNeu;
};

extern ModulZustand Modul;

// Puts every shared variable back to its start value.
void ModulZuruecksetzen();

// Sets the program folder (a trailing "/" is added when missing).
void ProgrammpfadSetzen(const QString& ordner);
// A path below the program folder: `relativ` uses "/" and has no leading "/".
QString ProgrammUnterpfad(const QString& relativ);
