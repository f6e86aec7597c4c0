/*
 * Supplies the shared parts of windows in which users are picked from a directory tree or a group
 * list into a result list. The build methods create the controls and set the member pointers; the
 * layout methods linkeSpalte, rechteSpalte and spalten only arrange them, so they have to come
 * afterwards. oeffnen then fills tree, list and groups from saved files or from the directory.
 * KnotenObjekte, KnotenLogins and gruppenSammeln turn chosen nodes or groups into objects or names
 * and pass them to a callback, so the caller decides what enters the list.
 */
#include "app/userauswahlfenster.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The group list entry that stands for all accounts of the domain; gruppenSammeln recognises it by
// exactly this text.
const QString kAlleUser = QStringLiteral("[ALLE USER]");
const QString kTitel = QStringLiteral("Auswahl von Usern");
// Long walks yield to the message loop after this many.
constexpr int kYieldAlle = 36;

} // namespace

// farbe goes into the style sheet unchanged, so it must be written as style sheets take a colour,
// for example #336699 or navy.
QLabel* Titelband(QWidget* fenster, const QString& text, const char* farbe)
{
    QLabel* band = Beschriftung(fenster, "sevXPForm1", text);
    Hervorheben(band, 1.2);
    band->setAutoFillBackground(true);
    band->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; padding: 6px; }").arg(QLatin1String(farbe)));
    return band;
}

QProgressBar* Fortschrittsbalken(QWidget* fenster)
{
    auto* balken = Benannt(new QProgressBar(fenster), "ProgressBar1");
    balken->setTextVisible(false);
    balken->setMaximumHeight(14);
    return balken;
}

// Hands both buttons back through the references. Their clicks are not connected here;
// entfernenBauen does that for its own window.
void EntfernenKnoepfe(QWidget* fenster, QPushButton*& einzeln, QPushButton*& alle)
{
    einzeln = Knopf(fenster, "cmdNichtUebernehmen", QStringLiteral("<"));
    einzeln->setToolTip(QStringLiteral("Ausgewählte User aus Auswahl entfernen"));
    alle = Knopf(fenster, "cmdAlleRaus", QStringLiteral("<<"));
    alle->setToolTip(QStringLiteral("Alle User aus Auswahl entfernen"));
    for (QPushButton* k : {einzeln, alle})
        k->setFixedWidth(44);
}

bool AlleEntfernenFragen()
{
    return Meldung(QStringLiteral(
                       "Wollen Sie wirklich alle bereits in die Liste übernommenen User wieder entfernen?"),
                   MB::YesNo + MB::Critical, QStringLiteral("User aus Liste entfernen")) == MB::AntwortYes;
}

void MarkierteEntfernen(QListWidget* liste)
{
    // Runs from the last row to the first, because taking a row out moves the later ones up: going
    // forward, removing row 2 would turn row 3 into row 2 and the loop would miss it. takeItem
    // gives up ownership, so the item has to be deleted here.
    for (int i = liste->count() - 1; i >= 0; --i)
        if (liste->item(i)->isSelected())
            delete liste->takeItem(i);
}

void AuswahlZuruecksetzen(QListWidget* liste, QLabel* anzahl, const QString& leerText)
{
    // On a no, both the list and the count stay as they are.
    if (!AlleEntfernenFragen())
        return;
    liste->clear();
    anzahl->setText(leerText);
}

bool NeuEinlesenFragen()
{
    return Meldung(QStringLiteral("Soll ich alle Active Directory Objekte neu einlesen?"), MB::YesNo,
                   QStringLiteral("Aktualisierung")) == MB::AntwortYes;
}

// The wait pointer lasts as long as the object, so every way out of the calling method takes it
// back. Qt stacks these pointers, so objects may be nested: the end of the inner one leaves the
// outer one in force.
WarteZeiger::WarteZeiger()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WarteZeiger::~WarteZeiger()
{
    QApplication::restoreOverrideCursor();
}

// The window stays open after this; the caller has to unload it, as baumEinlesen does.
frmGeduld& WartefensterZeigen(const QString& text)
{
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    g.ProgressBar1->setValue(1);
    g.ausgabeSetzen(text);
    // Draws at once, since the long work that follows may not get back to the message loop.
    g.repaint();
    return g;
}

// Binds the object behind each node and passes on only those whose class equals klasse. Nodes that
// do not bind or are of another class are passed over without a message.
void KnotenObjekte(const QList<QTreeWidgetItem*>& knoten, const QString& klasse, Knotengang gang,
                   const std::function<void(AdsObjekt&)>& jeObjekt)
{
    int n = 0;
    for (QTreeWidgetItem* k : knoten) {
        // The shared counter stops at 32767 and stays there. It also counts nodes that are skipped
        // further down.
        if (gang.zaehlen && Modul.ObjektZaehler < 32767)
            ++Modul.ObjektZaehler;
        // n rises only when yielding is switched on, so events are handled at node 36, 72, 108 and
        // so on. The user can click in these moments, which is why a walk started from a button
        // needs the lock of gesperrtLaufen.
        if (gang.nachgeben && ++n % kYieldAlle == 0)
            QCoreApplication::processEvents();
        const QString schluessel = Auswahlbaum::schluessel(k);
        // Only directory paths are bound; the root's key is a bare DN.
        if (!schluessel.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
            continue;
        AdsObjekt o = AdsBinden(schluessel);
        if (o.gueltig() && o.Class() == klasse)
            jeObjekt(o);
        // Clears the error of a failed binding or read, so that it does not carry over to the next
        // node.
        AdsFehlerLoeschen();
    }
}

void KnotenLogins(const QList<QTreeWidgetItem*>& knoten, Knotengang gang,
                  const std::function<void(const QString&)>& hinzu)
{
    // A container node adds nothing by itself: its users are found only if their own nodes are in
    // knoten. Accounts with an empty login are left out.
    KnotenObjekte(knoten, QStringLiteral("user"), gang, [&](AdsObjekt& o) {
        const QString login = o.Get(QStringLiteral("sAMAccountName")).toString();
        if (!login.isEmpty())
            hinzu(login);
    });
}

void UserAuswahlFenster::beimEntladen()
{
    // The counterpart of FormularLaden in oeffnen.
    FormularSpeichern(this);
}

void UserAuswahlFenster::kopfBauen(const char* farbe)
{
    setWindowTitle(QStringLiteral("Auswahl User"));
    setWindowIcon(BaumBild(QStringLiteral("User")));
    // titelSetzen writes into this band, so it has to exist before any reading reports its
    // progress there.
    sevXPForm1 = Titelband(this, kTitel, farbe);
}

void UserAuswahlFenster::reiterBauen(AuswahlbaumOptionen opt, int baumMass, bool gruppen,
                                     QAbstractItemView::SelectionMode gruppenWahl)
{
    sevTabStrip1 = Benannt(new QTabWidget(this), "sevTabStrip1");
    if (gruppen) {
        lstGruppen = Benannt(new QListWidget, "lstGruppen");
        lstGruppen->setSelectionMode(gruppenWahl);
    }
    // opt is a copy, so the caller's options stay unchanged. The group list has to be made before
    // this line, because the tree receives its pointer here; without groups there is no new list
    // to pass.
    opt.gruppenliste = lstGruppen;
    opt.titel = [this](const QString& t) { titelSetzen(t); };
    // Made without a parent: addTab hands the tree to the tab widget, which deletes it along with
    // the window. The title callback therefore does not outlive the window it captures.
    tree1 = new Auswahlbaum(nullptr, opt);
    tree1->setMinimumSize(baumMass, baumMass);
    sevTabStrip1->addTab(tree1, QStringLiteral("nach &OU"));
    sevTabStrip1->setTabToolTip(0, QStringLiteral("Auswahl der User nach Organisationseinheit"));
    if (!gruppen)
        return;
    // Only made here; its click is not connected in this method.
    cmdSortieren = Knopf(this, "cmdSortieren", QStringLiteral("Sort"));
    cmdSortieren->setToolTip(QStringLiteral("Liste sortieren"));
    auto* gruppenSeite = new QWidget;
    auto* gs = new QVBoxLayout(gruppenSeite);
    // The list was made without a parent and gets this page as its parent through the layout.
    gs->addWidget(lstGruppen, 1);
    gs->addWidget(cmdSortieren, 0, Qt::AlignLeft);
    sevTabStrip1->addTab(gruppenSeite, QStringLiteral("nach &Gruppe"));
    sevTabStrip1->setTabToolTip(1, QStringLiteral("Auswahl der User nach Gruppenmitgliedschaft"));
}

void UserAuswahlFenster::autoEinlesenBauen()
{
    chkAutoEinlesen = Haken(this, "chkAutoEinlesen", QStringLiteral("Automatisch neu einlesen"), true);
}

void UserAuswahlFenster::fortschrittBauen()
{
    ProgressBar1 = Fortschrittsbalken(this);
    ProgressBar1->setRange(1, 100);
    // Needs the tree, so reiterBauen has to run first. optionen gives access to the tree's own
    // options, which is why the bar still reaches it after it was built.
    tree1->optionen().fortschritt = ProgressBar1;
}

void UserAuswahlFenster::uebernehmenBauen(const QString& text)
{
    cmdGruppeOK = Knopf(this, "cmdGruppeOK", text);
}

void UserAuswahlFenster::baumseiteBauen(const AuswahlbaumOptionen& opt, int baumMass,
                                        QAbstractItemView::SelectionMode gruppenWahl)
{
    // Has to stay the first step, since fortschrittBauen enters its bar into the tree made here.
    reiterBauen(opt, baumMass, true, gruppenWahl);
    autoEinlesenBauen();
    fortschrittBauen();
    uebernehmenBauen(QStringLiteral("Ausgewählte Gruppen / OUs übernehmen"));
}

void UserAuswahlFenster::einlesenBauen(const QString& text)
{
    cmdEinlesen = Knopf(this, "cmdEinlesen", text);
}

void UserAuswahlFenster::cachesBauen()
{
    cmdSpeichern = Knopf(this, "cmdSpeichern", QStringLiteral("Speichern"));
    cmdLaden = Knopf(this, "cmdLaden", QStringLiteral("Laden"));
    connect(cmdSpeichern, &QPushButton::clicked, this, &UserAuswahlFenster::cmdSpeichern_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &UserAuswahlFenster::cmdLaden_Click);
}

void UserAuswahlFenster::entfernenBauen()
{
    EntfernenKnoepfe(this, cmdNichtUebernehmen, cmdAlleRaus);
    cmdLoeschenGefunden = Knopf(this, "cmdLoeschenGefunden", QStringLiteral("Auswahl zurücksetzen"));
    connect(cmdNichtUebernehmen, &QPushButton::clicked, this, &UserAuswahlFenster::cmdNichtUebernehmen_Click);
    connect(cmdAlleRaus, &QPushButton::clicked, this, &UserAuswahlFenster::cmdAlleRaus_Click);
    connect(cmdLoeschenGefunden, &QPushButton::clicked, this, &UserAuswahlFenster::cmdLoeschenGefunden_Click);
}

void UserAuswahlFenster::mitOUBauen()
{
    cmdSaveList = Knopf(this, "cmdSaveList", QStringLiteral("Speichern"));
    cmdSaveList->setToolTip(QStringLiteral("Liste speichern"));
    connect(cmdSaveList, &QPushButton::clicked, this, &UserAuswahlFenster::cmdSaveList_Click);
}

// Also makes the count label. The object name may differ from window to window, but the methods
// here reach the list only through m_liste.
QListWidget* UserAuswahlFenster::listeBauen(const char* name, int breite)
{
    m_liste = Benannt(new QListWidget(this), name);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setMinimumWidth(breite);
    lblAnzahlUser = Beschriftung(this, "lblAnzahlUser", QStringLiteral("0 User Auswahl"));
    Hervorheben(lblAnzahlUser);
    return m_liste;
}

QLabel* UserAuswahlFenster::mehrfachHinweis(const char* name)
{
    QLabel* l = Beschriftung(this, name,
                             QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus "
                                            "(Mehrfachauswahl mit STRG bzw. SHIFT möglich)"));
    l->setWordWrap(true);
    return l;
}

// Needs the controls from baumseiteBauen, einlesenBauen and cachesBauen.
QVBoxLayout* UserAuswahlFenster::linkeSpalte()
{
    auto* links = new QVBoxLayout;
    links->addWidget(sevTabStrip1, 1);
    auto* cache = new QHBoxLayout;
    cache->addWidget(chkAutoEinlesen);
    cache->addStretch(1);
    cache->addWidget(cmdSpeichern);
    cache->addWidget(cmdLaden);
    links->addLayout(cache);
    links->addWidget(cmdEinlesen);
    links->addWidget(ProgressBar1);
    links->addWidget(cmdGruppeOK);
    return links;
}

// Needs listeBauen and entfernenBauen first. hinweis and nebenAnzahl may be null: without the
// first its row is left out, without the second the count has the row to itself.
QVBoxLayout* UserAuswahlFenster::rechteSpalte(QLabel* ueberschrift, QLabel* hinweis, QWidget* nebenAnzahl)
{
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ueberschrift);
    rechts->addWidget(m_liste, 1);
    if (hinweis)
        rechts->addWidget(hinweis);
    if (nebenAnzahl) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(lblAnzahlUser, 1);
        zeile->addWidget(nebenAnzahl);
        rechts->addLayout(zeile);
    } else {
        rechts->addWidget(lblAnzahlUser);
    }
    rechts->addWidget(cmdLoeschenGefunden);
    return rechts;
}

QHBoxLayout* UserAuswahlFenster::spalten(QVBoxLayout* links, const char* entfernenName, QVBoxLayout* rechts)
{
    QLabel* entfernen = Beschriftung(this, entfernenName, QStringLiteral("User aus Auswahl entfernen"));
    entfernen->setWordWrap(true);
    entfernen->setAlignment(Qt::AlignCenter);
    entfernen->setFixedWidth(90);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(entfernen);
    mitte->addWidget(cmdNichtUebernehmen, 0, Qt::AlignHCenter);
    mitte->addWidget(cmdAlleRaus, 0, Qt::AlignHCenter);
    mitte->addStretch(1);

    auto* zeile = new QHBoxLayout;
    // The outer columns share the width about 3 to 2, so of 500 pixels the left one gets around
    // 300; the middle column has no stretch and keeps to the width it needs.
    zeile->addLayout(links, 3);
    zeile->addLayout(mitte);
    zeile->addLayout(rechts, 2);
    return zeile;
}

QHBoxLayout* UserAuswahlFenster::knopfzeile(QPushButton* zurueck, QPushButton* weiter)
{
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(zurueck);
    unten->addWidget(weiter);
    return unten;
}

void UserAuswahlFenster::titelSetzen(const QString& text)
{
    sevXPForm1->setText(text);
    // Draws at once, because titles are also set in the middle of long reads that do not return to
    // the message loop.
    sevXPForm1->repaint();
}

QStringList UserAuswahlFenster::eintraege() const
{
    QStringList aus;
    aus.reserve(m_liste->count());
    for (int i = 0; i < m_liste->count(); ++i)
        aus << m_liste->item(i)->text();
    return aus;
}

void UserAuswahlFenster::anzahlZeigen()
{
    lblAnzahlUser->setText(QString::number(m_liste->count()) + QStringLiteral(" User in Auswahl"));
}

void UserAuswahlFenster::ruheZeigen()
{
    ProgressBar1->reset();
    titelSetzen(kTitel);
}

void UserAuswahlFenster::oeffnen()
{
    // The window state brings lists back too: they are filled afresh here.
    FormularLaden(this);
    // A window built without the group tab has no such list.
    if (lstGruppen)
        lstGruppen->clear();
    m_liste->clear();
    // The tree is read for this domain and gruppenSammeln builds its paths from it, so an empty
    // name is filled in before either.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();

    // The saved tree is taken only when it exists and automatic reading is off; in all other cases
    // the directory is read.
    if (tree1->cacheVorhanden() && !chkAutoEinlesen->isChecked())
        tree1->laden();
    else
        baumEinlesen();

    // The list holds the user's own choice and not directory content, so it is loaded even with
    // automatic reading on. Without the file it stays empty.
    if (QFileInfo(m_listendatei).isFile()) {
        ListeLaden(m_liste, m_listendatei);
        listeGeladen();
    }

    // Groups are decided by their own file, so the tree may be read from the directory while the
    // groups come from disk, or the other way round. With m_gruppenNurWennLeer set, groups already
    // in the list by now are kept and not read again.
    if (QFileInfo(ProgrammUnterpfad(tree1->optionen().gruppendatei)).isFile() &&
        !chkAutoEinlesen->isChecked()) {
        tree1->gruppenLaden();
    } else if (!m_gruppenNurWennLeer || lstGruppen->count() == 0) {
        tree1->gruppenEinlesen([this](int anzahl, const QString& name) {
            // anzahl is a running count and not a percentage: 37 shows as 37, while 250 is held at
            // 100. The bar would ignore a value outside its range.
            ProgressBar1->setValue(qBound(ProgressBar1->minimum(), anzahl, ProgressBar1->maximum()));
            titelSetzen(QStringLiteral("Lese Gruppen ein...") + name);
            repaint();
        });
    }
    // Runs whichever way the groups came in, also when they were kept.
    gruppenGefuellt();

    // Comes after listeGeladen and gruppenGefuellt, so that the count includes whatever they
    // change in the list.
    anzahlZeigen();
    ruheZeigen();
}

void UserAuswahlFenster::baumEinlesen()
{
    WartefensterZeigen(QStringLiteral("Bitte Geduld! \r\nAlle Gruppen und AD-Objekte werden eingelesen..."));
    tree1->AD_Einlesen(Modul.Domaene);
    // The wait window is unloaded by its name, once the reading has returned.
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

// Hands the names behind the chosen groups to hinzu. True means the entry for all users was met,
// and the groups below it are not read. Groups above it have been handed over by then, and a user
// may belong to several groups, so hinzu has to expect the same name more than once.
bool UserAuswahlFenster::gruppenSammeln(const std::function<bool(const QListWidgetItem*)>& gewaehlt,
                                        const std::function<void(const QString&)>& hinzu,
                                        bool nachgeben) const
{
    for (int i = 0; i < lstGruppen->count(); ++i) {
        const QListWidgetItem* e = lstGruppen->item(i);
        if (!gewaehlt(e))
            continue;
        if (e->text() == kAlleUser) {
            AdsObjekt domaene;
            // A slash or comma would change the meaning of the WinNT path, so such a name is not
            // bound. No users are added then, but the result is still true.
            if (!Modul.Domaene.contains(u'/') && !Modul.Domaene.contains(u','))
                domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
            if (domaene.gueltig()) {
                int n = 0;
                for (const AdsObjekt& u : domaene.Kinder({QStringLiteral("user")})) {
                    hinzu(u.Name());
                    if (nachgeben && ++n % kYieldAlle == 0)
                        QCoreApplication::processEvents();
                }
            }
            AdsFehlerLoeschen();
            return true;
        }
        const QString pfad = WinntGruppenPfad(Modul.Domaene, e->text());
        // An entry without a path cannot be bound; the next one follows.
        if (pfad.isEmpty())
            continue;
        AdsObjekt gruppe = AdsBinden(pfad);
        // Unlike the branch for all users, nothing is filtered by class here, so any member is
        // passed on by its name.
        if (gruppe.gueltig())
            for (const AdsObjekt& m : gruppe.Members())
                hinzu(m.Name());
        AdsFehlerLoeschen();
    }
    return false;
}

// m_laeuft keeps a second run from starting while the first one handles events: such a call
// returns without doing anything. lauf has to return normally, because the controls and the flag
// are released only after it. Every control in sperren is enabled at the end, even one that was
// off before.
void UserAuswahlFenster::gesperrtLaufen(const QList<QWidget*>& sperren, const std::function<void()>& lauf)
{
    if (m_laeuft)
        return;
    m_laeuft = true;
    for (QWidget* w : sperren)
        w->setEnabled(false);
    lauf();
    for (QWidget* w : sperren)
        w->setEnabled(true);
    m_laeuft = false;
}

// Writes the same three parts that cmdLaden_Click reads back: tree, list and groups.
void UserAuswahlFenster::cmdSpeichern_Click()
{
    WarteZeiger warten;
    tree1->speichern();
    ListeSpeichern(m_liste, m_listendatei);
    tree1->gruppenSpeichern();
}

// Loads whatever chkAutoEinlesen says, unlike oeffnen. Each follow-up call comes right after its
// list was filled, and the count comes last.
void UserAuswahlFenster::cmdLaden_Click()
{
    WarteZeiger warten;
    tree1->laden();
    ListeLaden(m_liste, m_listendatei);
    listeGeladen();
    tree1->gruppenLaden();
    gruppenGefuellt();
    anzahlZeigen();
}

void UserAuswahlFenster::cmdNichtUebernehmen_Click()
{
    MarkierteEntfernen(m_liste);
    anzahlZeigen();
}

void UserAuswahlFenster::cmdAlleRaus_Click()
{
    // The question is asked only when m_alleRausFragen is set; otherwise the list is emptied
    // straight away.
    if (!m_alleRausFragen || AlleEntfernenFragen())
        m_liste->clear();
    anzahlZeigen();
}

void UserAuswahlFenster::cmdLoeschenGefunden_Click()
{
    // Asks every time, whatever m_alleRausFragen says.
    AuswahlZuruecksetzen(m_liste, lblAnzahlUser, QStringLiteral("0 User in Auswahl"));
}

void UserAuswahlFenster::cmdSaveList_Click()
{
    WarteZeiger warten;
    // Creates the folder if it is missing, so that the list can be written into it; an existing
    // one is left as it is.
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config")));
    // A name no account can bear is not searched (a "*" would match others).
    UserlisteSpeichernMitOU(
        m_liste, ProgrammUnterpfad(QStringLiteral("Config/Sammel_list_UserMitOU.dat")),
        [](const QString& login) { return KontonameZulaessig(login) ? OUvonUser(login) : QString(); });
}
