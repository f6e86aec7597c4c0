/*
 * Shows every planned move as one table row and passes control on to the promotion run or back to
 * the settings step. The rows are read once, when the window is built, so a plan changed later
 * does not reach a window that already exists. The run is known here just as a callback kept for
 * the whole process; it is looked up when the window is shown and again on the click. A flag set
 * before unloading decides whether the main window follows.
 */
#include "schoolyear/frmVersetzung_Details.h"

#include "app/bausteine.h"
#include "app/frmProtokoll.h"
#include "app/protokollbilder.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/versetzungsfenster.h"
#include "schoolyear/versetzungsplanung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Built on first use and returned by reference, so the setter and the window share one object
// whatever the order of static initialisation.
std::function<void()>& laufStart()
{
    static std::function<void()> lauf;
    return lauf;
}

} // namespace

// Replaces the callback set before. A window already on screen keeps its button state until it is
// shown again.
void VersetzungLaufSetzen(std::function<void()> lauf)
{
    laufStart() = std::move(lauf);
}

frmVersetzung_Details::frmVersetzung_Details()
{
    setObjectName(QStringLiteral("frmVersetzung_Details"));
    setWindowTitle(QStringLiteral("Detailanzeige der geplanten Versetzung"));
    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral(" Versetzung - Detailanzeige"));
    Hervorheben(lblHeader, 1.3);
    ImageList1 = new Bildliste(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->header()->setSectionsClickable(true);
    cmdZurueck = Knopf(this, "cmdZurueck", QStringLiteral(" Zurück"));
    cmdWeiter = Knopf(this, "cmdWeiter", QStringLiteral("Weiter - Versetzung jetzt ausführen"));

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdZurueck);
    unten->addWidget(cmdWeiter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblHeader);
    l->addWidget(ListView1, 1);
    l->addLayout(unten);
    resize(1100, 560);

    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &frmVersetzung_Details::ListView1_ColumnClick);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmVersetzung_Details::cmdZurueck_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmVersetzung_Details::cmdWeiter_Click);
    // Must come last: it fills ListView1 and takes the icons from ImageList1.
    laden();
}

// The tests run one after another and overwrite the number: "NEU" to "AUS" gives 3, then 6, and 2
// if the status is PlanNichtVerplant too. Letter case counts.
int frmVersetzung_Details::Bildnummer(const QString& klasseAlt, const QString& klasseNeu,
                                      const QString& status)
{
    int bild = 5;
    if (klasseAlt == QLatin1String("NEU"))
        bild = 3;
    if (klasseNeu == QLatin1String("AUS"))
        bild = 6;
    if (status == PlanNichtVerplant)
        bild = 2;
    return bild;
}

// Columns 0 to 9 sort by themselves, the others by login name: a click on "Status", index 12,
// sorts by column 0.
int frmVersetzung_Details::Sortierspalte(int spalte)
{
    return spalte >= 0 && spalte <= 9 ? spalte : 0;
}

void frmVersetzung_Details::laden()
{
    ListView1->clear();
    // With Qt's own sorting on, a header click would bypass Sortierspalte; off, the rows also keep
    // plan order until the first click.
    ListView1->setSortingEnabled(false);
    ListView1->setHeaderLabels(
        {QStringLiteral("Loginname"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
         QStringLiteral("Klasse alt"), QStringLiteral("Klasse neu"), QStringLiteral("Home alt"),
         QStringLiteral("Home neu"), QStringLiteral("Profil alt"), QStringLiteral("Profil neu"),
         QStringLiteral("ADs-Pfad"), QStringLiteral("OU alt"), QStringLiteral("OU neu"),
         QStringLiteral("Status"), QStringLiteral("ProfilArt")});
    QList<QTreeWidgetItem*> zeilen;
    zeilen.reserve(qMax(0, int(Modul.PlanAnzahl)));
    // Plan records count from 1, and the last index is PlanAnzahl itself.
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        // The values must stand in the order of the header labels, as Sortierspalte relies on the
        // column numbers too.
        auto* z = new QTreeWidgetItem(QStringList{e.Loginname, e.Nachname, e.Vorname, e.KlasseAlt,
                                                  e.KlasseNeu, e.HomeAlt, e.HomeNeu, e.ProfilAlt, e.ProfilNeu,
                                                  e.ADsPath, e.OUAlt, e.OUNeu, e.Status, e.ProfilArt});
        z->setIcon(0, ImageList1->bild(Bildnummer(e.KlasseAlt, e.KlasseNeu, e.Status)));
        zeilen.append(z);
    }
    ListView1->addTopLevelItems(zeilen);
    lvAutosizeControl(ListView1);
}

void frmVersetzung_Details::ListView1_ColumnClick(int spalte)
{
    // One order for the whole list: it flips on every click, whichever header.
    m_richtung = m_sortiert && m_richtung == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    // From here on the direction alternates: first click descending, second ascending, third
    // descending.
    m_sortiert = true;
    ListView1->sortItems(Sortierspalte(spalte), m_richtung);
}

void frmVersetzung_Details::showEvent(QShowEvent* e)
{
    // Asked at each showing, since the run may be installed after the window was built.
    cmdWeiter->setEnabled(bool(laufStart()));
    Fenster::showEvent(e);
}

void frmVersetzung_Details::cmdWeiter_Click()
{
    // Checked again because calling an empty std::function throws, and this method can be called
    // without the button.
    if (laufStart())
        laufStart()();
}

void frmVersetzung_Details::cmdZurueck_Click()
{
    // The settings step comes back in place of the main window.
    Entladen(false);
    Form<frmVersetzungSchritt02>().zeigen();
}

void frmVersetzung_Details::reject()
{
    // The base class's reject is left out, which keeps the window open; the flag is the whole
    // request.
    Modul.AbbruchGewuenscht = true;
}

void frmVersetzung_Details::beimEntladen()
{
    if (m_hauptfensterZeigen)
        VersetzungHauptfensterZeigen();
}

void frmVersetzung_Details::Entladen(bool hauptfensterZeigen)
{
    // Set before the unload, because beimEntladen reads it. Its default is true, so a close that
    // does not come through here brings the main window back.
    m_hauptfensterZeigen = hauptfensterZeigen;
    FensterRegister::entladen(this);
}
