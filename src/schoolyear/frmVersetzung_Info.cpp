/*
 * Fills a statistics window that compares the source and target containers before and after a
 * planned promotion. Versetzung_Info shows the window first, then has the plan evaluated and takes
 * the plan's counts through a callback, and last counts the users and OUs in the directory. The
 * order matters, because the forecast of users needs the number of unplanned pupils that the
 * evaluation leaves in Modul. The button hides the window and calls a callback, kept for the whole
 * process, that opens the details.
 */
#include "schoolyear/frmVersetzung_Info.h"

#include "core/gui/dialoge.h"
#include "core/state.h"
#include "directory/suche.h"
#include "schoolyear/versetzungsfenster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Built on first use and returned by reference, so that the setter and the button work on the same
// object, even if the setter runs during static initialisation.
std::function<void()>& detailsAnzeige()
{
    static std::function<void()> anzeige;
    return anzeige;
}

// Moves two finished labels from the window into a new group box and stacks them there. The labels
// must exist before the call; afterwards the box owns them as their Qt parent, while the window's
// own pointers to them stay valid.
QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel, QLabel* user, QLabel* container)
{
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(QString::fromLatin1(name));
    user->setParent(g);
    container->setParent(g);
    auto* l = new QVBoxLayout(g);
    l->addWidget(user);
    l->addWidget(container);
    return g;
}

// Begins with a space because it is joined straight onto a number: 25 becomes "25 User (Schüler)".
const QString kUser = QStringLiteral(" User (Schüler)");

// Gives the whole label text, so 12 becomes "in 12 OUs (Klassen)".
QString ous(int anzahl)
{
    return QStringLiteral("in ") + QString::number(anzahl) + QStringLiteral(" OUs (Klassen)");
}

} // namespace

// Creates the labels first, then the boxes that take them over, then the layouts. The zero counts
// and container names set here are placeholders, which Versetzung_Info overwrites.
frmVersetzung_Info::frmVersetzung_Info()
{
    setWindowTitle(QStringLiteral("Statistische Informationen zur geplanten Versetzung"));

    const QString userDesign = QStringLiteral("0 User (Schüler) ");
    const QString containerDesign = QStringLiteral("0 Organisationseinheiten (Klassen)");

    lblHeader = Beschriftung(this, "lblHeader", QStringLiteral("Information zur geplanten Versetzung"));
    QFont f = lblHeader->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblHeader->setFont(f);

    lblQuell = Beschriftung(this, "lblQuell", QStringLiteral(" QUELL-CONTAINER:"));
    lblQuellcontainer = Beschriftung(this, "lblQuellcontainer", QStringLiteral("Quellcontainer"));
    lblQuell_User = Beschriftung(this, "lblQuell_User", userDesign);
    lblQuell_Container = Beschriftung(this, "lblQuell_Container", containerDesign);
    lblQuell_Usernach = Beschriftung(this, "lblQuell_Usernach", userDesign);
    lblQuell_Containernach = Beschriftung(this, "lblQuell_Containernach", containerDesign);
    frmQuellOU =
        rahmen(this, "frmQuellOU", QStringLiteral("VOR der Versetzung:"), lblQuell_User, lblQuell_Container);
    frmQuellOUnach = rahmen(this, "frmQuellOUnach", QStringLiteral("NACH der Versetzung:"), lblQuell_Usernach,
                            lblQuell_Containernach);

    lblZiel = Beschriftung(this, "lblZiel", QStringLiteral(" ZIEL-CONTAINER:"));
    lblZielcontainer = Beschriftung(this, "lblZielcontainer", QStringLiteral("Zielcontainer"));
    lblZiel_User = Beschriftung(this, "lblZiel_User", userDesign);
    lblZiel_Container = Beschriftung(this, "lblZiel_Container", containerDesign);
    lblZiel_Usernach = Beschriftung(this, "lblZiel_Usernach", userDesign);
    lblZiel_Containernach = Beschriftung(this, "lblZiel_Containernach", containerDesign);
    frmZielOU =
        rahmen(this, "frmZielOU", QStringLiteral("VOR der Versetzung:"), lblZiel_User, lblZiel_Container);
    frmZielOUnach = rahmen(this, "frmZielOUnach", QStringLiteral("NACH der Versetzung:"), lblZiel_Usernach,
                           lblZiel_Containernach);

    lblStatistik = Beschriftung(this, "lblStatistik", QStringLiteral(" STATISTIK:"));
    lblVersetzungen = Beschriftung(this, "lblVersetzungen", QStringLiteral("0 Versetzungen in neue Klasse"));
    lblAustritte = Beschriftung(this, "lblAustritte", QStringLiteral("0 Austritte"));
    lblVerbleibende = Beschriftung(this, "lblVerbleibende", QStringLiteral("0 in alter Klasse Verbleibende"));
    lblNichtversetzt = Beschriftung(this, "lblNichtversetzt", QStringLiteral("0 nicht versetzt"));
    for (QLabel* l : {lblQuell, lblZiel, lblStatistik}) {
        QFont fett = l->font();
        fett.setBold(true);
        l->setFont(fett);
    }
    // Container paths can be long. Without wrapping, a long one would widen the whole window, as
    // the layout sets the window's minimum size from its contents.
    for (QLabel* l : {lblQuellcontainer, lblZielcontainer})
        l->setWordWrap(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    // Despite its name, this button leads forward to the details.
    cmdBack = new QPushButton(QStringLiteral("Weiter zur Detail-Vorschau "), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });

    auto* raster = new QGridLayout;
    raster->addWidget(lblQuell, 0, 0, 1, 2);
    raster->addWidget(lblQuellcontainer, 1, 0, 1, 2);
    raster->addWidget(frmQuellOU, 2, 0);
    raster->addWidget(frmQuellOUnach, 2, 1);
    raster->addWidget(lblZiel, 3, 0, 1, 2);
    raster->addWidget(lblZielcontainer, 4, 0, 1, 2);
    raster->addWidget(frmZielOU, 5, 0);
    raster->addWidget(frmZielOUnach, 5, 1);

    auto* statistik = new QVBoxLayout;
    statistik->addWidget(lblStatistik);
    for (QLabel* l : {lblVersetzungen, lblAustritte, lblVerbleibende, lblNichtversetzt})
        statistik->addWidget(l);

    auto* unten = new QHBoxLayout;
    unten->addWidget(ProgressBar1, 1);
    unten->addWidget(cmdBack);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(lblHeader);
    gesamt->addLayout(raster);
    gesamt->addLayout(statistik);
    gesamt->addLayout(unten);
    // As wide as the title bar needs for the title.
    const QMargins rand = gesamt->contentsMargins();
    // The margins are taken off because the layout adds them again around the spacer: a title
    // needing 600 with margins of 10 on each side gives a spacer of 580. Its height is 0, so it
    // adds no visible row of its own.
    gesamt->addSpacerItem(new QSpacerItem(FensterbreiteFuerTitel(windowTitle()) - rand.left() - rand.right(),
                                          0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // The layout keeps the window as wide as its longest line and the button
    // with its margin (a fixed minimum would let them run over the edge).
    gesamt->setSizeConstraint(QLayout::SetMinimumSize);
    // Opens at least 560 wide, or wider if the contents ask for more.
    resize(qMax(560, sizeHint().width()), sizeHint().height());
}

void frmVersetzung_Info::cmdBack_Click()
{
    // Hidden, not unloaded: beimEntladen would bring up the main window, but here the details are
    // to follow. The labels keep their values.
    hide();
    if (detailsAnzeige())
        detailsAnzeige()();
}

void frmVersetzung_Info::beimEntladen()
{
    VersetzungHauptfensterZeigen();
}

void VersetzungDetailsAnzeigeSetzen(std::function<void()> anzeige)
{
    detailsAnzeige() = std::move(anzeige);
}

// Works on the one window that Form returns. The container texts are set before the evaluation and
// read back from the labels afterwards, so the directory counts belong to exactly the paths on
// display.
void Versetzung_Info(const VersetzungEingaben& eingaben)
{
    frmVersetzung_Info& f = Form<frmVersetzung_Info>();
    f.zeigen();
    f.ProgressBar1->setMaximum(Modul.PlanAnzahl);
    f.ProgressBar1->setValue(1);
    // Reset before the evaluation, so that no count from an earlier plan enters the label or the
    // forecast below.
    Modul.NichtVerplantAnzahl = 0;

    f.lblQuellcontainer->setText(eingaben.ouAlt);
    f.lblZielcontainer->setText(eingaben.ouNeu);
    // An exact text comparison, letter case included. The result chooses between the two ways of
    // counting further down.
    const bool gleich = f.lblQuellcontainer->text() == f.lblZielcontainer->text();
    if (gleich) {
        f.lblZiel->setText(
            QStringLiteral(" ZIELCONTAINER: .................................... = gleich Quellcontainer!"));
        f.lblQuell->setText(
            QStringLiteral(" QUELLCONTAINER: ................................... = gleich Zielcontainer!"));
    }

    // Overwrites all four lines at each call, so it holds no state of its own. Three numbers come
    // from the argument; the unplanned pupils are read from Modul at the time of the call.
    VersetzungPlanAuswerten(eingaben, [&f](const VersetzungZahlen& z) {
        f.lblAustritte->setText(QString::number(z.austritte) +
                                QStringLiteral(" Austritte (Container 'AUS')"));
        f.lblVerbleibende->setText(QString::number(z.sitzenbleiber) + QStringLiteral(" Sitzenbleiber"));
        f.lblVersetzungen->setText(QString::number(z.versetzungen) +
                                   QStringLiteral(" Versetzungen in neue Klasse"));
        f.lblNichtversetzt->setText(QString::number(Modul.NichtVerplantAnzahl) +
                                    QStringLiteral(" Schüler, die nicht verplant wurden"));
    });

    const QString quelle = f.lblQuellcontainer->text();
    const QString ziel = f.lblZielcontainer->text();
    // Counted once and used again below, so that the figures before and after start from the same
    // number.
    const int quellUser = OU_Count_Users(quelle);
    // With one container for both, pupils move only within it and the total stays: 300 users show
    // as 300 in all four labels. The return is needed, since the forecast below would add the
    // movers to a container that already counts them.
    if (gleich) {
        for (QLabel* l : {f.lblQuell_User, f.lblQuell_Usernach, f.lblZiel_User, f.lblZiel_Usernach})
            l->setText(QString::number(quellUser) + kUser);
        f.lblQuell_Container->setText(ous(OU_Count_OUs(quelle)));
        f.lblQuell_Containernach->setText(ous(OU_Count_OUs(quelle)));
        f.lblZiel_Container->setText(ous(OU_Count_OUs(ziel)));
        f.lblZiel_Containernach->setText(ous(OU_Count_OUs(ziel)));
        return;
    }
    // Read only now, after the evaluation has set it. Unplanned pupils stay where they are, so
    // this is also the source's user count after the promotion.
    const int nichtVerplant = Modul.NichtVerplantAnzahl;
    f.lblQuell_User->setText(QString::number(quellUser) + kUser);
    // The German locale groups thousands here: 1250 reads "1.250".
    f.lblQuell_Usernach->setText(QLocale(QLocale::German, QLocale::Germany).toString(nichtVerplant) + kUser);
    f.lblQuell_Container->setText(ous(OU_Count_OUs(quelle)));
    f.lblQuell_Containernach->setText(ous(OU_Count_OUs(quelle)));
    const int zielUser = OU_Count_Users(ziel);
    f.lblZiel_User->setText(QString::number(zielUser) + kUser);
    // Those who move are the source's users less the unplanned ones; a plan
    // with more entries than the source has users moves none, never fewer.
    const int wechsel = qMax(0, quellUser - nichtVerplant);
    // With 300 users in the source, 20 unplanned and 50 in the target, 280 move and the target
    // shows 330. With 310 unplanned the difference would be -10; it is held at 0 and the target
    // stays at 50.
    f.lblZiel_Usernach->setText(QString::number(zielUser + wechsel) + kUser);
    f.lblZiel_Container->setText(ous(OU_Count_OUs(ziel)));
    f.lblZiel_Containernach->setText(ous(OU_Count_OUs(ziel)));
}
