#pragma once
// Frame of the bulk-change windows ("Sammeländerung"): the user list with its
// count, the button that opens the user chooser, the start and back buttons,
// the heading and the title band that shows a run's progress; the take-over
// of the chooser's selection on activation; the three ways of unloading; the
// window state loaded before or after the window's own set-up; and the run
// skeleton as one routine whose variants are options.
//
// How a bulk window uses it:
//
//   class frmSammel_Konten : public SammelFenster {
//   public:
//       frmSammel_Konten()
//           : SammelFenster({.name = "frmSammel_Konten", .titel = "Konten ändern",
//                            .ueberschrift = "Sammeländerung Konto-Optionen",
//                            .entladen = SammelEntladen::A})
//       {
//           // own controls on the page `inhalt` (a layout of its own) ...
//           rahmenLaden(); // last: window state and/or eigeneEinrichtung()
//       }
//   protected:
//       bool pruefen() override;                 // the window's checks (step 4)
//       void userAendern(SammelUser& u) override; // the change of one user
//   };
//   // cmdStart runs sammelLauf(laufoptionen()); a window whose run leaves the
//   // skeleton sets other options in its constructor, or overrides
//   // cmdStart_Click() and calls sammelLauf() with its own.
//
// The frame's handlers are virtual; a window that leaves one (a domain filled
// before the take-over, a flag cleared before the chooser opens) overrides it
// and calls the frame's version. Unloading (beimEntladen) saves the window
// state (forms B and C) and shows the main window (forms A and B); a window
// with more to do on unloading overrides beimEntladen() and calls the frame's.
//
// While a run works (started by the start button) the start button is
// disabled and the activation leaves the list alone; closing the window (its
// close box, Escape or " Zurück") asks "Sammeländerung wirklich abbrechen?"
// and on Yes the run stops before its next user and the window is unloaded
// once the run has ended. An unload from elsewhere during a run stops it the
// same way; the window is destroyed only after the run. A cancel confirmed in
// the result window during the run is asked again by the run before its next
// user (SammelAbbruchBestaetigt); Yes stops it there, the window and the
// result window stay. One bulk run works at a time: a start in another bulk
// window meanwhile is refused with a message naming the run that works.
//
// The take-over copies UserAuswahlUebergabe(), the list the chooser
// handed over last, not UserAuswahl / UserAuswahlAnzahl, which other runs use
// as storage of their own. Every user is bound through WinntUserPfad (or
// FindUser after the same test): a login an account name may not hold fails
// as "User nicht gefunden" and binds nothing.

#include "app/fenster.h"
#include "platform/adsi/ads.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

// Ways of unloading: A shows the main window, B saves the window state and
// shows the main window, C saves the window state only.
enum class SammelEntladen { A, B, C };
// Loading: nothing; the window state only; the window state, then the
// window's own set-up (eigeneEinrichtung); the own set-up, then the window
// state; the own set-up only.
enum class SammelLaden { Nichts, NurZustand, ZustandDannEigene, EigeneDannZustand, NurEigene };

struct SammelRahmen {
    QString name;         // the window's name (objectName, window-state file, caller name)
    QString titel;        // window caption
    QString ueberschrift; // heading sevLabel2, also the word of the log lines
    SammelEntladen entladen = SammelEntladen::A;
    SammelLaden laden = SammelLaden::Nichts;
};

struct SammelUser;

// The variants of the run skeleton. The defaults are the frame's run.
struct SammelLaufoptionen {
    // The empty-list test ("Keine User in Auswahl!", the chooser opens, the
    // run ends): after the progress maximum is set, before it, or none.
    enum class Leertest { NachMaximum, VorMaximum, Keiner };
    Leertest leertest = Leertest::NachMaximum;
    // UserAuswahlNeu is set to False once the list is not empty.
    bool auswahlNeuLoeschen = true;
    // Progress: the maximum is the number of users plus maximumZusatz, set
    // before or after the window's checks; the value for user i (from 0) is
    // i plus wertZusatz; with nullstellen PB1 shows 0 after the run.
    int maximumZusatz = -1;
    bool maximumNachPruefung = false;
    int wertZusatz = 0;
    bool nullstellen = false;
    // Title band during the run: "<i>. <login>" counted from titelAb (0 or
    // 1); a negative value leaves the title unchanged.
    int titelAb = 0;
    // How each user is bound: "WinNT://" + Domaene + "/" + login + ",user",
    // the LDAP path FindUser gives, or not at all (userAendern reaches the
    // user itself).
    enum class Bindung { WinNT, FindUser, Keine };
    Bindung bindung = Bindung::WinNT;
    // SetInfo after the window's change (when no step of the user failed).
    bool setInfo = true;
    // The change of one user in this run; empty: userAendern(). A window
    // whose run has several passes gives each pass its own.
    std::function<void(SammelUser&)> aendern;
    // A failed user gives the debug-log line "<heading>: Fehler bei User
    // <login> - <error>"; off for a window that logs its failures itself.
    bool fehlerProtokollieren = true;
    // The bulk cancel flag: cleared when the run starts; tested before each
    // user (SammelAbbruchBestaetigt). The run yields to the message loop
    // after each user, so the window can be closed (which stops the run).
    bool abbruchLoeschen = false;
    bool abbruchPruefen = false;
    // The end: the summary with the closing question (style 68, title
    // "Sammeländerung durchgeführt"; Yes unloads the window), the summary
    // alone (with zusammenfassungStil and zusammenfassungTitel), or nothing.
    enum class Ende { ZusammenfassungMitFrage, Zusammenfassung, Nichts };
    Ende ende = Ende::ZusammenfassungMitFrage;
    int zusammenfassungStil = 0;
    QString zusammenfassungTitel;
    // Words before the count in the summary's first line, as in
    // "Kontenoptionen für " + n + " User neu gesetzt!".
    QString zusammenfassungAnfang;
    // The summary holds counts; without them it says "Fertig!" only.
    bool mitZahlen = true;
};

// One user of a run, handed to the window's change.
struct SammelUser {
    int index = 0; // position in lstUser, from 0
    QString login;
    // The bound account (invalid with Bindung::Keine); its pending error
    // counts as the user's failure.
    AdsObjekt konto;
    // Set by the window when one of its steps failed (the error text).
    QString fehler;
};

// What a run did.
struct SammelErgebnis {
    bool gelaufen = false;    // false: empty list or a check failed, nothing done
    bool abgebrochen = false; // ended through the cancel flag or by closing the window
    int anzahl = 0;           // users listed
    int fehler = 0;           // users at whom a step failed
    // Each user worked on: login and "OK" or the error text.
    QList<QPair<QString, QString>> user;
    int antwort = 0; // answer to the summary (0: none shown)
};

class SammelFenster : public Fenster {
    Q_OBJECT
public:
    explicit SammelFenster(const SammelRahmen& rahmen, QWidget* eltern = nullptr);

    QLabel* sevXPForm1;     // title band: caption, during a run the user worked on
    QLabel* sevLabel2;      // heading
    QLabel* lblAusgewaehlt; // "Ausgewählt:" (objectName "lblAusgewählt")
    QLabel* lblAnzahl;      // "<n> User"
    QListWidget* lstUser;   // the logins of the run, in the order handed over (not sorted)
    QProgressBar* PB1;
    QPushButton* cmdAuswahlAendern; // "Userauswahl bearbeiten"
    QPushButton* cmdStart;          // ">> Sammeländerung starten "
    QPushButton* cmdCancel;         // " Zurück"
    // The page for the window's own controls, right of the user list; it has
    // no layout until the window gives it one.
    QWidget* inhalt;

    // Activation: while Modul.UserAuswahlNeu is True the list handed over
    // replaces lstUser (the flag stays set). Runs on every activation of the
    // window; tests may call it directly.
    virtual void Form_Activate();
    // Notes the window in AufrufendesFormular and shows the chooser (not modal).
    virtual void cmdAuswahlAendern_Click();
    // Unloads the window.
    virtual void cmdCancel_Click();
    // The run: sammelLauf(laufoptionen()).
    virtual void cmdStart_Click();
    // The start button: the window's run (cmdStart_Click) with the start
    // button disabled meanwhile, under the guard of SammelLaufAusfuehren.
    void starten();
    // A run started by the start button works.
    bool laeuft() const { return m_laeuft; }
    // Closing was confirmed (or the window unloaded) during the run: the run
    // stops before its next user.
    bool anhalten() const { return m_anhalten; }
    // The end of a user in a run of the window's own: yields to the message
    // loop; false when the run is to stop.
    bool zwischenschritt();
    // The result window's cancel was confirmed during this window's run: the
    // run asks "Sammeländerung wirklich abbrechen?" before its next user.
    void abbruchVormerken() { m_abbruchVorgemerkt = true; }

    // The run skeleton with these options; the window's checks and change
    // come from pruefen() and userAendern(). Never stops at a failed user.
    SammelErgebnis sammelLauf(const SammelLaufoptionen& optionen);
    // The outcome of the last run.
    const SammelErgebnis& letzterLauf() const { return m_letzterLauf; }

    // The options cmdStart runs with; a window sets its own in its constructor.
    SammelLaufoptionen laufoptionen;
    const SammelRahmen& rahmen() const { return m_rahmen; }

    // Shows "<text>" in the title band and repaints it.
    void titelSetzen(const QString& text);

    // The start of a run of the window's own: with an empty lstUser
    // "Keine User in Auswahl!" and the chooser opened, true.
    bool auswahlLeer();
    // The summary of a run with the closing question: the first line, CR LF,
    // the error count and " Fehler aufgetreten", CR LF, "Soll ich die
    // Sammeländerung schließen?" (style 68, title "Sammeländerung
    // durchgeführt"); Yes unloads the window. The answer.
    int zusammenfassung(const QString& ersteZeile, int fehler);
    // The closing question after the text: "<text>", CR LF, "Soll ich die
    // Sammeländerung schließen?" as above. The answer.
    int schlussfrage(const QString& text);
    // The LDAP path of the user as a run binds it: FindUser for a name an
    // account may bear, else "User nicht gefunden".
    static QString userPfad(const QString& login);

protected:
    // Called by the window at the end of its constructor, once its controls
    // exist: loads the window state and runs eigeneEinrichtung() as the
    // frame's loading form says.
    void rahmenLaden();
    // The window's own set-up at loading.
    virtual void eigeneEinrichtung() {}
    // Records the outcome of a run the window carries out on its own.
    void laufMerken(const SammelErgebnis& ergebnis) { m_letzterLauf = ergebnis; }
    // The window's checks of its input before the run (step 4); false ends
    // the run (the check shows its own message).
    virtual bool pruefen() { return true; }
    // The window's change of one user; a failed step sets u.fehler (or leaves
    // the error pending on u.konto). Nothing here: the frame alone changes nothing.
    virtual void userAendern(SammelUser& u) { Q_UNUSED(u) }

    void beimEntladen() override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool event(QEvent* e) override;

private:
    // Closing during a run: the question; Yes stops the run and unloads the window after it.
    void schliessenWaehrendLauf();
    // The cancel check of the frame's run before a user: true when the run stops here.
    bool abbruchVorUser(bool flagPruefen);

    SammelRahmen m_rahmen;
    SammelErgebnis m_letzterLauf;
    bool m_laeuft = false;
    bool m_anhalten = false;
    bool m_schliessenNachLauf = false;
    bool m_fragt = false;
    bool m_loeschenNachLauf = false;
    bool m_abbruchVorgemerkt = false;
};

// The guard of every bulk run, the frame's and those of the windows outside
// it (class exchange folders): the runs yield to the message loop and share
// the program's state (rights table, cancel flag, result window), so one
// works at a time. With no bulk run working, lauf runs as the run of fenster
// and true comes back; otherwise "Die Sammeländerung "<caption>" läuft noch.",
// CR LF, "Bitte warten, bis sie beendet ist." (exclamation, title
// "Sammeländerung läuft") and false.
bool SammelLaufAusfuehren(QWidget* fenster, const std::function<void()>& lauf);
// The result window's cancel, confirmed during a bulk run: the run asks
// before its next user (see SammelFenster::abbruchVormerken). False when no
// bulk run works.
bool SammelLaufAbbruchVormerken();

// The bulk cancel flag, tested before a user: when SammelAbbruch is set,
// "Sammeländerung wirklich abbrechen?" (style 4, title "Abbruch der
// Aktion"); Yes gives true (the run ends, the flag stays), No clears the flag.
bool SammelAbbruchBestaetigt();

// The end of a bulk folder run: with errors "<n> Fehler aufgetreten!", CR LF
// and their texts (critical, title "Probleme bei der Sammeländerung der
// User"), else "Fertig!", CR LF, "<anzahl> User erfolgreich geändert".
void SammelordnerEnde(int anzahl, int fehler, const QString& fehlertext);
// The row of a user whose folder at the new place was not made (the run
// halts at it): "Verzeichnis <ordner> konnte nicht erstellt werden", with
// " (<grund>)" when the server did not answer for it.
QString SammelordnerNichtErstellt(const QString& ordner, const QString& grund);
