#pragma once
// The workstation list of the four workstation windows (users into local
// groups, administrator passwords, profile clean-up, remote shutdown): a
// typed name is added (a name listed once already is refused), selected
// names are removed, and the computer chooser adds many at once. Items stay
// as typed or delivered; the runs trim each one.

#include <QGroupBox>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

struct WorkstationlisteTexte {
    QString rahmen;       // frame title
    QString beschriftung; // lblWS
    QString hinzufuegen;  // cmdHinzufügen
};

class Workstationliste : public QGroupBox {
    Q_OBJECT
public:
    // fenster: the window's name, noted as caller before the chooser opens.
    Workstationliste(QWidget* eltern, const QString& fenster, const WorkstationlisteTexte& texte);

    QListWidget* lstWorkstations;
    QLabel* lblWS;
    QLineEdit* txtWorkstation;
    QPushButton* cmdHinzufuegen; // objectName "cmdHinzufügen"
    QPushButton* cmdEntfernen;
    QPushButton* cmdMehrfachauswahl;

    void cmdHinzufuegen_Click();
    void cmdEntfernen_Click();
    void cmdMehrfachauswahl_Click();

    // The items as listed (untrimmed).
    QStringList eintraege() const;

private:
    QString m_fenster;
};

// A label of explanations, wrapped.
QLabel* Erklaerung(QWidget* eltern, const char* name, const QString& text);

// A workstation name from the list, trimmed. Only a name that is a valid
// host name reaches the workstation layer; others count as not reachable.
QString Arbeitsstationsname(const QString& eintrag);
bool ArbeitsstationsnameGueltig(const QString& name);
