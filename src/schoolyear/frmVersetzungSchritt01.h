#pragma once
// Planning window of the promotion ("Versetzung für neues Schuljahr planen",
// step 1): the class OUs below a source and a target root, the plan built from
// the pupils of the source classes, assigning pupils to target classes and
// taking them out, creating and deleting target class OUs, and saving and
// loading the plan as a file. The plan itself lives in the shared plan
// (Modul.PlanEintraege); the rules are in versetzungsplanung.h and
// versetzungsplan.h.
//
// Every pupil entry carries its login name as item data, so a name holding
// "(" still finds its plan record; entries of users already in a target OU
// carry none and change nothing. Each class entry carries its OU's path.

#include "app/fenster.h"

#include <QSet>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmVersetzungSchritt01 : public Fenster {
    Q_OBJECT
public:
    frmVersetzungSchritt01();

    // Fills both class lists and arrays from the two roots, with the plan's counts.
    Q_INVOKABLE void OUsToListbox(const QString& ouAlt, const QString& ouNeu);
    // Builds the plan anew from the pupils below the source root.
    Q_INVOKABLE void VersetzungNeu();
    // Shows the window again with the plan it holds (the settings step's back button).
    void planFortsetzen();
    // Class OUs made for this plan outside the window (the picker's class
    // containers of a new year): kept for the run's undo.
    Q_INVOKABLE void KlassenOUsAngelegt(const QStringList& pfade);
    // The login name of entry `index` of "lstSchülerAlt" or "lstSchülerNeu"
    // (made the list's current entry); empty for other lists and for entries
    // of users already in the target OU.
    QString HoleLoginname(const QString& liste, int index);
    // The open-file dialog of the plan files; empty when nothing was chosen.
    QString FileOpen(const QString& titel, const QString& filter, const QString& ordner);
    // Reads the class lists anew and shows the pupils of both selected classes.
    void ListenAktualisieren();

    void lstKlasseAlt_Click();
    void lstKlasseNeu_Click();
    void cmdUebernehmen_Click(bool alle);
    void cmdNichtUebernehmen_Click(bool alle);
    void cmdOUaussuchen_Click(bool neu);
    void cmdKlasseNeu_Click();
    void cmdKlasseLoeschen_Click();
    void cmdKlassenEinlesen_Click();
    void cmdSpeichern_Click();
    void cmdEinlesen_Click();
    void cmdAnzeigen_Click();
    void cmdWeiter_Click();
    void cmdZurueck_Click();

    QLabel* sevXPForm1; // title text, changed while the lists are read
    QLabel* lblSchritt;
    QLabel* lblHeader;
    QLineEdit* txtOUAlt;
    QPushButton* cmdOUaussuchen;
    QLineEdit* txtOUNeu;
    QPushButton* cmdOUaussuchenNeu;
    QListWidget* lstKlasseAlt;
    QLabel* lblKlasseAlt;
    QListWidget* lstSchuelerAlt; // "lstSchülerAlt"
    QLabel* lblAnzahlUser;
    QListWidget* lstKlasseNeu;
    QLabel* lblKlasseNeu;
    QListWidget* lstSchuelerNeu; // "lstSchülerNeu"
    QLabel* lblAnzahlUserNeu;
    QPushButton* cmdUebernehmen1;
    QPushButton* cmdUebernehmenAlle;
    QPushButton* cmdNichtUebernehmen;
    QPushButton* cmdAlleRaus;
    QPushButton* cmdKlassenEinlesen;
    QPushButton* cmdKlasseNeu;
    QPushButton* cmdKlasseLoeschen;
    QPushButton* cmdNeu;
    QPushButton* cmdAnzeigen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdEinlesen;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;

protected:
    void beimEntladen() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void aufbauen();
    void laden();
    // The plan of an opening, read afresh (see the source file).
    void planOeffnen();
    // Builds the plan from the source root; `melden` says the count and the errors.
    void planLesen(bool melden);
    // Set when the window is hidden: its next showing is a new opening and
    // reads the plan afresh, unless the settings step leads back to this plan.
    bool m_neuOeffnen = false;
    void titelSetzen(const QString& text);
    void schuelerInfo(QListWidget* liste);
    QString klassenPfad(bool neu, int index) const;
    // The login names of the chosen entries (all with `alle`); false, said to
    // the user, when no entry is chosen.
    bool gewaehlteLogins(QListWidget* liste, const QString& name, bool alle, QSet<QString>& logins);
    void listenLeeren();
};
