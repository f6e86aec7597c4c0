/*
 * Searches the domain for users without a logon for a given number of days and deletes the ones
 * picked from the result. The first activation, not the constructor, offers the search or loads
 * the saved tree. AD_Einlesen() shows each hit twice, as a node in the tree and as a sortable row
 * in ListView1. cmdGruppeOK_Click() gathers the ticks of both views into lstLoeschen, and
 * cmdFertig_Click() runs the deletion over that list. InaktivAnzahl and ListView1 grow during a
 * search, so they must be reset before each one.
 */
#include "cleanup/frmUserInaktivLoeschen.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "cleanup/inaktivesuche.h"
#include "cleanup/loeschfenster.h"
#include "core/gui/fensterstatus.h"
#include "core/gui/listendateien.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

const QString kBaumdatei = QStringLiteral("Config/Sammel_AD_objects_inaktiv.dat");
// Role for the sort value kept beside the shown text of a cell. Cells without it, such as the
// login, sort by text.
constexpr int kWert = Qt::UserRole + 20;

// A row sorts by the values behind its texts: days as numbers, dates as
// dates with "Nie!" after every date.
class Zeile : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Values decide only when both cells have one and they differ; otherwise the texts are
    // compared without regard to case. For 90 and 150 days the numbers put 90 first, while as
    // texts "150" would come before "90". Outside a tree, column 0 is used.
    bool operator<(const QTreeWidgetItem& andere) const override
    {
        const int s = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(s, kWert), b = andere.data(s, kWert);
        if (a.isValid() && b.isValid() && a != b)
            return a.toLongLong() < b.toLongLong();
        return text(s).compare(andere.text(s), Qt::CaseInsensitive) < 0;
    }
};

qint64 datumWert(const QDate& d)
{
    // "Nie!" after every date.
    return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::max();
}

} // namespace

frmUserInaktivLoeschen::frmUserInaktivLoeschen()
{
    setObjectName(QStringLiteral("frmUserInaktivLoeschen"));
    kopfBauen(kBandRot);
    auto* lblKopf =
        Beschriftung(this, "Label2", QStringLiteral("Inaktive User und deren Verzeichnisse löschen"));
    Hervorheben(lblKopf, 1.3);

    // Only a starting value: the text is checked when a search begins, not while typing.
    txtTage = Textfeld(this, "txtTage", QStringLiteral("150"));
    txtTage->setMaximumWidth(60);
    auto* lblMindestens = Beschriftung(this, "Label3", QStringLiteral("Mindestens inaktiv:"));
    auto* lblTage = Beschriftung(this, "Label5", QStringLiteral("Tage (ohne Login)"));

    Frame6 = Benannt(new QGroupBox(QStringLiteral("Löschoptionen"), this), "Frame6");
    chkExchange = Haken(Frame6, "chkExchange", QStringLiteral("Exchangemailbox löschen"), false);
    chkProfiles = Haken(Frame6, "chkProfiles", QStringLiteral("Profildirectories löschen"), true);
    chkHomes = Haken(Frame6, "chkHomes", QStringLiteral("Homedirectories löschen"), true);
    auto* fo = new QVBoxLayout(Frame6);
    for (QCheckBox* c : {chkExchange, chkProfiles, chkHomes})
        fo->addWidget(c);
    autoEinlesenBauen();

    // The tree of its own: the user choosers keep their whole tree.
    AuswahlbaumOptionen opt;
    opt.baumdatei = kBaumdatei;
    // No file name for groups, as this window has no use for a group cache.
    opt.gruppendatei.clear();
    opt.wartefenster = false;
    // Must come before addTab() below, which needs the tab widget this call makes.
    reiterBauen(opt, 0, false);
    ListView1 = Benannt(new QTreeWidget, "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Loginname"), QStringLiteral("OU"),
                                QStringLiteral("Tage inaktiv"), QStringLiteral("Letztes Login"),
                                QStringLiteral("angelegt am")});
    // With automatic sorting on, rows would be sorted as they are added. It stays off, so the
    // header is made clickable by hand and the handler below does the sorting.
    ListView1->setSortingEnabled(false);
    ListView1->header()->setSectionsClickable(true);
    ListView1->setUniformRowHeights(true);
    // The tab widget becomes the parent of ListView1, which was made without one.
    sevTabStrip1->addTab(ListView1, QStringLiteral("&Liste"));
    lblInaktiv = Beschriftung(this, "lblInaktiv", QStringLiteral("0 User inaktiv"));
    Hervorheben(lblInaktiv);

    lstLoeschen = listeBauen("lstLoeschen", 180);
    m_listendatei = LoeschlisteDatei();
    m_alleRausFragen = false;
    auto* lblZu = Beschriftung(this, "sevLabel1", QStringLiteral("Zu löschende User:"));

    einlesenBauen(QStringLiteral("Inaktive im AD neu einlesen / aktualisieren"));
    uebernehmenBauen(QStringLiteral("Ausgewählte User in Löschliste  >>"));
    entfernenBauen();
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral(">> User löschen  "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));
    // One bar for two jobs: the search counts objects on it, and the deletion run gets it through
    // its display object.
    ProgressBar1 = Fortschrittsbalken(this);

    auto* lblAchtung = Beschriftung(this, "Label10", QStringLiteral("ACHTUNG!"));
    Hervorheben(lblAchtung);
    lblAchtung->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* lblWarnung =
        Beschriftung(this, "Label9",
                     QStringLiteral("Mit dem Löschen eines Users gehen alle dessen Rechte an Dateien "
                                    "und Verzeichnissen verloren, da Rechte über eine SID gespeichert "
                                    "werden. "));
    lblWarnung->setWordWrap(true);
    auto* lblHinweis =
        Beschriftung(this, "Label1", QStringLiteral("Wählen Sie die gewünschten User mit der Maus aus"));

    auto* tage = new QHBoxLayout;
    tage->addWidget(lblMindestens);
    tage->addWidget(txtTage);
    tage->addWidget(lblTage);
    tage->addStretch(1);
    tage->addWidget(chkAutoEinlesen);

    auto* links = new QVBoxLayout;
    links->addLayout(tage);
    links->addWidget(sevTabStrip1, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(lblInaktiv, 1);
    zeile->addWidget(lblHinweis);
    links->addLayout(zeile);
    links->addWidget(cmdEinlesen);
    links->addWidget(ProgressBar1);
    links->addWidget(cmdGruppeOK);

    QVBoxLayout* rechts = rechteSpalte(lblZu, nullptr);
    rechts->addWidget(Frame6);
    rechts->addWidget(lblAchtung);
    rechts->addWidget(lblWarnung);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addWidget(lblKopf);
    gesamt->addLayout(spalten(links, "Label8", rechts), 1);
    gesamt->addLayout(knopfzeile(cmdCancel, cmdFertig));
    resize(900, 640);

    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserInaktivLoeschen::cmdEinlesen_Click);
    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserInaktivLoeschen::cmdGruppeOK_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserInaktivLoeschen::cmdFertig_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserInaktivLoeschen::cmdCancel_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // The sort column again reverses the order; another keeps it.
        Qt::SortOrder ordnung = ListView1->header()->sortIndicatorOrder();
        if (spalte == ListView1->sortColumn())
            ordnung = ordnung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        ListView1->sortItems(spalte, ordnung);
        ListView1->header()->setSortIndicator(spalte, ordnung);
    });

    // Opening.
    FormularLaden(this);
    // The list starts empty here; a saved one is read in Form_Activate().
    lstLoeschen->clear();
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    InaktivAnzahl = 0;
    ruheZeigen();
}

// Turns a real return to the window into Form_Activate(). Answering a message box also reactivates
// the window, but then m_ueberModal was set on leaving and the return is ignored. Coming back from
// another program with no modal window open does count, so the search may be offered again.
void frmUserInaktivLoeschen::changeEvent(QEvent* e)
{
    Fenster::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // A message box or another modal window took over: coming back from
        // it is no new activation (else every answer would ask again).
        m_ueberModal = QApplication::activeModalWidget() != nullptr;
        return;
    }
    // Reads and clears the flag in one step, so that it suppresses one return only. The two other
    // conditions keep out an activation that arrives while Form_Activate() or a run is still busy.
    const bool ueberModal = std::exchange(m_ueberModal, false);
    if (!ueberModal && !m_aktivierung && !laeuft())
        Form_Activate();
}

// Offers a search when the box asks for it or no saved tree exists; otherwise it loads the tree.
// Loading fills the tree alone, since rows in ListView1 come from a search. A "no" leaves both
// views as they are.
void frmUserInaktivLoeschen::Form_Activate()
{
    // The question below runs its own event loop, in which changeEvent() can be called again. The
    // guard resets the flag on every way out.
    const QScopedValueRollback<bool> einmal(m_aktivierung, true);
    if (chkAutoEinlesen->isChecked() || !tree1->cacheVorhanden()) {
        if (Meldung(QStringLiteral("Wollen Sie alle inaktiven User suchen?"), MB::YesNo,
                    QStringLiteral("Suche nach inaktiven Usern")) == MB::AntwortYes) {
            // A new search replaces what an earlier one listed.
            ListView1->clear();
            InaktivAnzahl = 0;
            AD_Einlesen(Modul.Domaene);
        }
    } else {
        tree1->laden();
    }
    // Without a saved file the deletion list keeps what it has.
    if (QFileInfo(m_listendatei).isFile()) {
        ListeLaden(lstLoeschen, m_listendatei);
        anzahlZeigen();
    }
    titelSetzen(QStringLiteral(" Inaktive User eingelesen"));
}

// Runs the whole search and fills both views. It returns false only for an unusable day count; a
// domain that yields no naming context ends with true and an empty tree. The caller must have
// cleared ListView1 and set InaktivAnzahl to 0, because this method only adds to them.
bool frmUserInaktivLoeschen::AD_Einlesen(const QString& Dom)
{
    Q_UNUSED(Dom) // the domain is Modul.Domaene
    int grenze = 0;
    if (!InaktivTageLesen(txtTage->text(), grenze)) {
        // Without a day count every user would count as inactive.
        Meldung(QStringLiteral("Bitte geben Sie die Anzahl der Tage als ganze Zahl von 1 bis 32767 ein!"),
                MB::OK + MB::Exclamation, QStringLiteral("Suche nach inaktiven Usern"));
        return false;
    }
    titelSetzen(QStringLiteral("Lese das Directory ein..."));
    const WarteZeiger warten;
    // The count serves as an estimate for the progress bar. A value of 3 becomes 500 and stays so
    // in Modul, where jeObjekt below reads it again.
    if (Modul.Useranzahl < 4)
        Modul.Useranzahl = 500;
    titelSetzen(QStringLiteral("Verbinde mich mit ... ") + Modul.Domaene);
    ProgressBar1->setRange(1, qMax(1, int(Modul.Useranzahl)));
    tree1->clear();
    Modul.ObjektZaehler = 0;

    // Without a server name ADSI finds a domain controller by itself. With detection off and a
    // domain set, say FIRMA, the name is put before /RootDSE and that domain is asked.
    QString rootDse = QStringLiteral("LDAP://RootDSE");
    if (!Modul.AutoErkennung && !Modul.Domaene.trimmed().isEmpty())
        rootDse = QStringLiteral("LDAP://") + Modul.Domaene + QStringLiteral("/RootDSE");
    AdsObjekt wurzel = AdsBinden(rootDse);
    // The distinguished name of the domain's root, in the form DC=firma,DC=local. It is both the
    // key of the root node and the start of the search.
    const QString dn =
        wurzel.gueltig() ? wurzel.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    AdsFehlerLoeschen();
    // Leaves before speichern(), so a failed connection does not overwrite the tree saved by an
    // earlier search.
    if (dn.isEmpty())
        return true;

    // Finds the node for a parent's key. The root is entered under dn, so that objects directly
    // below the domain find it.
    QHash<QString, QTreeWidgetItem*> knoten;
    auto* w = new QTreeWidgetItem(tree1);
    w->setText(0, Modul.Domaene);
    w->setIcon(0, BaumBild(QStringLiteral("Domaene")));
    w->setData(0, Baumrolle::Schluessel, dn);
    w->setData(0, Baumrolle::Bild, QStringLiteral("Domaene"));
    w->setCheckState(0, Qt::Unchecked);
    knoten.insert(dn, w);
    // Adds a node under a parent already known. A container must therefore be reported before its
    // contents: with an unknown parent no node is made, and anything below it is left out of the
    // tree too.
    const auto neu = [&](const QString& eltern, const QString& schluessel, const QString& text,
                         const QString& bild) {
        QTreeWidgetItem* e = knoten.value(eltern);
        if (!e)
            return;
        auto* k = new QTreeWidgetItem(e);
        k->setText(0, text);
        k->setIcon(0, BaumBild(bild));
        k->setData(0, Baumrolle::Schluessel, schluessel);
        k->setData(0, Baumrolle::Bild, bild);
        k->setCheckState(0, Qt::Unchecked);
        knoten.insert(schluessel, k);
    };

    // Holds the new rows until addTopLevelItems() passes them to ListView1, which then owns them.
    QList<QTreeWidgetItem*> zeilen;
    InaktivSuche suche;
    suche.grenze = grenze;
    suche.heute = heute;
    suche.jeObjekt = [this](const QString& pfad) {
        // The counter stops at the estimate: with 500 assumed, the 501st object leaves the bar at
        // its end, and the search goes on.
        if (Modul.ObjektZaehler < Modul.Useranzahl)
            ++Modul.ObjektZaehler;
        ProgressBar1->setValue(
            qBound(ProgressBar1->minimum(), int(Modul.ObjektZaehler), ProgressBar1->maximum()));
        sevXPForm1->setText(pfad);
    };
    suche.container = [&](const QString& eltern, const QString& pfad, const QString& name) {
        neu(eltern, pfad, name, QStringLiteral("OUzu"));
    };
    // Makes node and row for one hit, both unticked, so nothing is chosen for deletion by the
    // search itself. The row is made even if the node found no parent. Days and dates get their
    // sort value next to the text, as Zeile needs it.
    suche.inaktiv = [&](const QString& eltern, const InaktiverUser& u) {
        neu(eltern, u.adsPath, u.login, QStringLiteral("User"));
        auto* z = new Zeile;
        z->setText(Loginname, u.login);
        z->setText(OU, u.ou);
        z->setText(TageInaktiv, InaktivTageText(u.tage));
        z->setData(TageInaktiv, kWert, qint64(u.tage));
        z->setText(LetztesLogin, InaktivDatumText(u.letztesLogin));
        z->setData(LetztesLogin, kWert, datumWert(u.letztesLogin));
        z->setText(AngelegtAm, InaktivDatumText(u.angelegt));
        z->setData(AngelegtAm, kWert, datumWert(u.angelegt));
        z->setCheckState(Loginname, Qt::Unchecked);
        zeilen << z;
        ++InaktivAnzahl;
    };
    // The callbacks refer to the local map and row list, so the search has to finish inside this
    // method.
    suche.durchsuchen(dn, dn);

    // One sort at the end: by the last logon, oldest first.
    ListView1->addTopLevelItems(zeilen);
    ListView1->sortItems(LetztesLogin, Qt::AscendingOrder);
    ListView1->header()->setSortIndicator(LetztesLogin, Qt::AscendingOrder);
    tree1->expandAll();
    lblInaktiv->setText(QString::number(InaktivAnzahl) + QStringLiteral(" User inaktiv"));
    LVColumnWidth(ListView1, true);
    // The folder must exist before the tree file is written into it. Form_Activate() loads this
    // file next time instead of searching.
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Config")));
    tree1->speichern();
    return true;
}

// Fits each column to its contents and, if asked, to its title as well: contents of 40 pixels
// under a title needing 90 give 90.
void frmUserInaktivLoeschen::LVColumnWidth(QTreeWidget* oListView, bool AccountForHeaders)
{
    for (int i = 0; i < oListView->columnCount(); ++i) {
        oListView->resizeColumnToContents(i);
        if (AccountForHeaders)
            oListView->setColumnWidth(
                i, qMax(oListView->columnWidth(i), oListView->header()->sectionSizeHint(i)));
    }
}

// Empties the results first, because AD_Einlesen() clears only the tree and would otherwise append
// the new rows to the old ones and count on from the old total.
void frmUserInaktivLoeschen::cmdEinlesen_Click()
{
    ListView1->clear();
    tree1->clear();
    InaktivAnzahl = 0;
    lblInaktiv->setText(QStringLiteral("0 User inaktiv"));
    AD_Einlesen(Modul.Domaene);
    ruheZeigen();
}

// Builds the deletion list anew from the ticks; a row that is merely selected does not count. Rows
// come first, in their present sort order, then the ticked nodes of the tree. After loading a
// saved tree without a search, only the nodes contribute.
void frmUserInaktivLoeschen::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    lstLoeschen->clear();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = ListView1->topLevelItem(i);
        if (z->checkState(Loginname) == Qt::Checked)
            lstLoeschen->addItem(z->text(Loginname));
    }
    KnotenLogins(tree1->angehakteKnoten(), {.zaehlen = true},
                 [this](const QString& login) { lstLoeschen->addItem(login); });
    anzahlZeigen();
}

void frmUserInaktivLoeschen::cmdLoeschenGefunden_Click()
{
    LoeschlisteZuruecksetzen(lstLoeschen, lblAnzahlUser);
}

void frmUserInaktivLoeschen::cmdFertig_Click()
{
    // Stays at aborted unless the run returns another status, so an aborted run keeps the window
    // and its list open.
    UserLoeschStatus status = UserLoeschStatus::Abgebrochen;
    gesperrtLaufen(
        {cmdFertig, cmdCancel, cmdGruppeOK, cmdEinlesen, cmdAlleRaus, cmdNichtUebernehmen,
         cmdLoeschenGefunden, Frame6, txtTage, tree1, ListView1},
        [&] {
            UserLoeschOptionen o{chkHomes->isChecked(), chkProfiles->isChecked(), chkExchange->isChecked()};
            LoeschfensterAnzeige anzeige(this, sevXPForm1, ProgressBar1, lstLoeschen, nullptr);
            // This window has no box for size warnings, so the run gets a fixed false, and the
            // display gets no profile box to work with.
            status = UserLoeschen(eintraege(), o, false, &anzeige, UserLoeschArt::Inaktiv).status;
        });
    if (status != UserLoeschStatus::Abgebrochen)
        FensterRegister::entladen(this);
}

void frmUserInaktivLoeschen::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}
