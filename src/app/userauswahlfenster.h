#pragma once
// The frame of the user choosers (bulk changes, user export, deletion of
// chosen and of inactive users): the coloured band with the title, the tabs
// with the directory selection tree and, where the window has one, the group
// list, the list the chosen users are collected in with its count and the
// buttons that trim it, the caches of tree, groups and list, the opening, and
// the gathering of logins from chosen groups and ticked nodes.
//
// A window builds the parts in its own order: the window-state file lists the
// controls in the order they were made. What only one window does (its
// further controls, how it takes groups and nodes over, its end) stays there.

#include "app/fenster.h"

#include <QAbstractItemView>
#include <QStringList>

#include <functional>

class AdsObjekt;
class Auswahlbaum;
struct AuswahlbaumOptionen;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class frmGeduld;

// Band colours: blue for the choosers that pick, red for those that delete.
inline constexpr const char* kBandBlau = "#2d5a8c";
inline constexpr const char* kBandRot = "#8c2d2d";

// The title band "sevXPForm1": bold, larger, white on the colour.
QLabel* Titelband(QWidget* fenster, const QString& text, const char* farbe);
// "ProgressBar1": no text, at most 14 pixels high.
QProgressBar* Fortschrittsbalken(QWidget* fenster);
// "<" (the selected entries) and "<<" (all entries) beside a chosen list.
void EntfernenKnoepfe(QWidget* fenster, QPushButton*& einzeln, QPushButton*& alle);
// The question before a chosen list is emptied; true on Yes.
bool AlleEntfernenFragen();
// Removes the selected entries of a chosen list, last first.
void MarkierteEntfernen(QListWidget* liste);
// "Auswahl zurücksetzen": on Yes to the question the list is emptied and the
// count shows leerText.
void AuswahlZuruecksetzen(QListWidget* liste, QLabel* anzahl, const QString& leerText);
// The question before the directory is read afresh; true on Yes.
bool NeuEinlesenFragen();
// Shows the wait window with the text, its bar at the first step.
frmGeduld& WartefensterZeigen(const QString& text);

// The wait cursor while it lives.
struct WarteZeiger {
    WarteZeiger();
    ~WarteZeiger();
    WarteZeiger(const WarteZeiger&) = delete;
    WarteZeiger& operator=(const WarteZeiger&) = delete;
};

// How a walk over tree nodes runs besides binding: zaehlen counts each node
// in Modul.ObjektZaehler (up to 32767), nachgeben lets the message loop run
// after every 36 nodes.
struct Knotengang {
    bool zaehlen = false;
    bool nachgeben = false;
};
// Binds the directory object of each node in turn and hands those of the
// class to jeObjekt; the root, keyed by a bare DN, is passed over.
void KnotenObjekte(const QList<QTreeWidgetItem*>& knoten, const QString& klasse, Knotengang gang,
                   const std::function<void(AdsObjekt&)>& jeObjekt);
// The logins (sAMAccountName) of the users among the nodes, in node order.
void KnotenLogins(const QList<QTreeWidgetItem*>& knoten, Knotengang gang,
                  const std::function<void(const QString&)>& hinzu);

class UserAuswahlFenster : public Fenster {
    Q_OBJECT
public:
    QLabel* sevXPForm1 = nullptr;
    QTabWidget* sevTabStrip1 = nullptr;
    Auswahlbaum* tree1 = nullptr;
    // The domain's groups on the tab "nach &Gruppe" with "Sort" below them;
    // none where the window has no group tab.
    QListWidget* lstGruppen = nullptr;
    QPushButton* cmdSortieren = nullptr;
    QCheckBox* chkAutoEinlesen = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdGruppeOK = nullptr;
    QPushButton* cmdEinlesen = nullptr;
    // The three caches saved and loaded; none where the window has no caches.
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdLaden = nullptr;
    QPushButton* cmdNichtUebernehmen = nullptr;
    QPushButton* cmdAlleRaus = nullptr;
    QPushButton* cmdLoeschenGefunden = nullptr;
    QLabel* lblAnzahlUser = nullptr;
    // Saves the list with each user's class; none where the window has no such file.
    QPushButton* cmdSaveList = nullptr;

    void cmdSpeichern_Click();
    void cmdLaden_Click();
    void cmdNichtUebernehmen_Click();
    void cmdAlleRaus_Click();
    // "Auswahl zurücksetzen": asks, then empties the list.
    virtual void cmdLoeschenGefunden_Click();
    // Config/Sammel_list_UserMitOU.dat: "class;login" per listed user.
    void cmdSaveList_Click();

    // Sets the band's text and repaints it.
    void titelSetzen(const QString& text);
    // The chosen logins in list order.
    QStringList eintraege() const;

protected:
    // Unloading keeps the window state (Config/Forms).
    void beimEntladen() override;

    // Title "Auswahl User", the user icon and the band.
    void kopfBauen(const char* farbe);
    // The tabs: the tree made with the options (its title is the band, its
    // group list lstGruppen) as "nach &OU", then with a group list the tab
    // "nach &Gruppe".
    void reiterBauen(AuswahlbaumOptionen opt, int baumMass, bool gruppen,
                     QAbstractItemView::SelectionMode gruppenWahl = QAbstractItemView::SingleSelection);
    void autoEinlesenBauen();
    // The progress bar from 1 to 100, where the tree shows its read too.
    void fortschrittBauen();
    void uebernehmenBauen(const QString& text);
    // The tabs with tree and group list, "Automatisch neu einlesen", the
    // progress bar and "Ausgewählte Gruppen / OUs übernehmen".
    void baumseiteBauen(const AuswahlbaumOptionen& opt, int baumMass,
                        QAbstractItemView::SelectionMode gruppenWahl = QAbstractItemView::SingleSelection);
    void einlesenBauen(const QString& text = QStringLiteral("AD neu einlesen / aktualisieren"));
    void cachesBauen();
    void mitOUBauen();
    // "<", "<<" and "Auswahl zurücksetzen".
    void entfernenBauen();
    // The chosen list and its count; the list becomes the one the frame trims,
    // saves and loads.
    QListWidget* listeBauen(const char* name, int breite);
    // The hint on choosing several users.
    QLabel* mehrfachHinweis(const char* name);

    // Tabs, cache row, "AD neu einlesen", progress bar, take-over.
    QVBoxLayout* linkeSpalte();
    // The heading, the list, the hint, the count (with a control beside it)
    // and "Auswahl zurücksetzen".
    QVBoxLayout* rechteSpalte(QLabel* ueberschrift, QLabel* hinweis, QWidget* nebenAnzahl = nullptr);
    // Left, the removal buttons under their label, right.
    QHBoxLayout* spalten(QVBoxLayout* links, const char* entfernenName, QVBoxLayout* rechts);
    // The buttons at the bottom right: back, then the window's run.
    QHBoxLayout* knopfzeile(QPushButton* zurueck, QPushButton* weiter);

    // Opening: window state, domain, tree and groups from their caches or
    // read afresh, the saved list; then count, title and bar set back.
    void oeffnen();
    // Reads tree and groups afresh for the opening (the wait window shown).
    virtual void baumEinlesen();
    // After the saved list was loaded.
    virtual void listeGeladen() {}
    // After the group list was filled from the cache or the directory.
    virtual void gruppenGefuellt() {}

    // Goes through the group list in order and takes the entries `gewaehlt`
    // accepts: a group gives its members' logins (a name no account may
    // bear, none); "[ALLE USER]" gives every account of the domain and ends
    // the walk. True when it ended so: the ticked nodes are then not looked
    // at. With nachgeben the message loop runs after every 36 accounts.
    bool gruppenSammeln(const std::function<bool(const QListWidgetItem*)>& gewaehlt,
                        const std::function<void(const QString&)>& hinzu, bool nachgeben) const;

    // Runs `lauf` with the controls disabled, so none of them starts a second
    // run meanwhile; while a run goes, nothing is run.
    void gesperrtLaufen(const QList<QWidget*>& sperren, const std::function<void()>& lauf);
    bool laeuft() const { return m_laeuft; }

    void anzahlZeigen();
    // The bar set back and the band's title shown again.
    void ruheZeigen();

    // The saved list (a full path).
    QString m_listendatei;
    // The groups are read at the opening only when the tree's read left the
    // list empty.
    bool m_gruppenNurWennLeer = false;
    // "<<" asks before it empties the list.
    bool m_alleRausFragen = true;

private:
    QListWidget* m_liste = nullptr;
    bool m_laeuft = false;
};
