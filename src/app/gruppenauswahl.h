#pragma once
// The group choice of the windows that put users (or an export) into domain
// groups: the domain's groups in lstGruppen, the chosen ones in
// lstExportGruppen, the four move buttons, the count below and the button
// that reads the groups anew. A window inherits the controls, so they stay
// its members under their own names, and gets the move buttons' reactions.

#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QListWidget;
class QObject;
class QPushButton;
class QWidget;

// The names of the objects of class "group" that the WinNT container
// "WinNT://" + name enumerates, in the order the directory gives them. Empty
// when the name is empty, holds a path separator ("/" or ","), or cannot be
// bound or listed.
QStringList DomaenenGruppen(const QString& name);

// German alphabetical order, case ignored: whether a comes before b.
bool GruppenAlphabetisch(const QString& a, const QString& b);

// Inserts the text into a list sorted by vor, after the entries equal to it.
void SortiertEinfuegen(QListWidget* liste, const QString& text, bool (*vor)(const QString&, const QString&));

class Gruppenauswahl {
public:
    using Vergleich = bool (*)(const QString&, const QString&);
    // Makes one of the window's buttons: its name, its caption.
    using Knopfbauer = QPushButton* (*)(QWidget*, const char*, const QString&);
    // The order of the move buttons, top to bottom: "> >> < <<" or "> < >> <<".
    enum class Knopffolge { HinZurueck, Paarweise };

    virtual ~Gruppenauswahl() = default;

    QListWidget* lstGruppen = nullptr;
    QListWidget* lstExportGruppen = nullptr;
    QLabel* lblAnzahlGruppen = nullptr;
    QPushButton* cmdGruppenEinzeln = nullptr;
    QPushButton* cmdGruppenAlle = nullptr;
    QPushButton* cmdGruppenWeg1 = nullptr;
    QPushButton* cmdGruppenAlleWeg = nullptr;
    QPushButton* cmdAktualisieren = nullptr; // absent where the window reads its groups otherwise

    // ">" and ">>": the selected (all) groups into the choice; "<" and "<<"
    // back, "<<" only after the question. Each shows the count.
    virtual void cmdGruppenEinzeln_Click();
    virtual void cmdGruppenAlle_Click();
    virtual void cmdGruppenWeg1_Click();
    virtual void cmdGruppenAlleWeg_Click();
    // "<n> Gruppen in Auswahl" from the entries of lstExportGruppen.
    void GruppenanzahlAnzeigen();

protected:
    // The order both lists keep; none: moved groups go to the end.
    Vergleich gruppenordnung = nullptr;

    // Makes the lists (several entries selectable), the count label and the
    // buttons in the order given, the refresh button only when asked.
    void gruppenauswahlAnlegen(QWidget* eltern, Knopfbauer knopf, Knopffolge folge, bool mitAktualisieren);
    // The page grid: "Gefundene Gruppen:" and the caption over the choice,
    // the lists with the buttons between them, refresh and count below. A
    // caption for the buttons that move into the choice (hin) and for those
    // that move back (zurueck) stands over its pair, centred.
    QGridLayout* gruppenraster(QWidget* seite, const QString& auswahlUeberschrift, Knopffolge folge,
                               QLabel* hin = nullptr, QLabel* zurueck = nullptr);
    // The move buttons' tool tips.
    void gruppenknopfTipps();
    // Connects the four move buttons to their reactions.
    void gruppenknoepfeVerbinden(QObject* kontext);
    // lstGruppen (and lstExportGruppen, when asked) emptied, then filled with
    // the groups of the domain in the lists' order, under the wait cursor.
    void domaenenGruppenZeigen(const QString& domaene, bool auswahlLeeren);
    // Moves the selected entries (all) of one list into the other: at their
    // sorted places, or in their order to the end.
    void gruppenVerschieben(QListWidget* von, QListWidget* nach, bool alle);
    // The question before "<<"; true on "Ja".
    static bool alleGruppenEntfernen();
};
