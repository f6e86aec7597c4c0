#pragma once
// A school's embedded domain for the drive and printer steps of the wizard:
// DC01 (its own shares) and the file and print server FS01 in the sites,
// FS01 sharing four folders (one hidden) and two of its three printers, the
// switched-off print server FS02, the old server ALT01 with its
// administrative shares only, a server object BACKUP01 without a computer,
// workstations that are switched off, and class OUs for the picker. The
// wizard's real steps 2 and 3 and the condition dialogs are entered.

#include "hlp_assistent.h"

#include <QStringList>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

struct SchrittSchule : AssistentDomaene {
    // Without servern only the OUs (the condition dialogs need no server).
    explicit SchrittSchule(bool servern = true);

    static const QString D;     // the domain's DN
    static const QString Sites; // the servers container of the sites
    // A server in the sites with its computer object and the drives C and D.
    void server(const QString& name);
    // A computer object below CN=Computers (no computer answers for it).
    void rechnerkonto(const QString& name);
    // A folder on D: of the server, shared under that name.
    void freigabe(const QString& server, const QString& name);
};

// The entries of a combo box's list.
QStringList Eintraege(const QComboBox* feld);
// Row i's cells of a list as "text|text|text".
QString Zeile(const QTreeWidget* liste, int i);
QStringList Zeilen(const QTreeWidget* liste);
// Marks exactly these rows of the list, the first of them the current one.
void ZeilenMarkieren(QTreeWidget* liste, const QList<int>& zeilen);
// Attaches a condition as the user does: marks the row, picks the kind,
// presses the step's condition button and takes the value in the dialog that
// opens, whose row label must read `zeilentext`.
void BedingungErfassen(QTreeWidget* liste, int zeile, QRadioButton* art, QPushButton* cmdBedingt,
                       const QString& zeilentext, const QString& wert);
// Chooses the entry of the combo box as the user does (its activated signal).
void Waehlen(QComboBox* feld, const QString& text);
