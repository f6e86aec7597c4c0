/*
 * Lists the quota entries of one volume of the local computer in a sortable table and passes a
 * chosen entry on for editing. The constructor fills the drive box and reads the first volume
 * under the shared wait window; a change of drive and the refresh button later lead to the same
 * read. That read lets events through between its steps, so another read or the unloading of the
 * window can overtake it. The run number m_lauf tells a read whether it is still the current one.
 * Numeric cells carry a sort value besides their text, which the row class compares.
 */
#include "quota/frmQuotaEntries.h"

#include "app/frmGeduld.h"
#include "app/start.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "quota/frmQuotaUserSettings.h"
#include "directory/quotabenutzer.h"
#include "quota/quotabilder.h"
#include "core/quotaregeln.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int SchluesselRolle = Qt::UserRole + 1; // the value a numeric column sorts by
constexpr int TagRolle = Qt::UserRole;            // the row's logon name (column 0)
// No limit or no warning level sorts above every number.
constexpr double OhneGrenze = 1e300;
// Percent cells without a number: " - " (no limit) above the empty one (limit 0).
constexpr double OhneProzent = -1, LeeresProzent = -2;

// A row that sorts the size and percent columns by value, the others by text.
class QuotaZeile : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems orders the rows through this comparison. As text, "1000" would come before "9", so
    // the numeric columns compare their stored values. The range test needs the columns from
    // Verbraucht to Prozent to stay next to each other in the enum.
    bool operator<(const QTreeWidgetItem& andere) const override
    {
        const int spalte = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (spalte >= frmQuotaEntries::Verbraucht && spalte <= frmQuotaEntries::Prozent)
            return data(spalte, SchluesselRolle).toDouble() < andere.data(spalte, SchluesselRolle).toDouble();
        return text(spalte).compare(andere.text(spalte), Qt::CaseInsensitive) < 0;
    }
};

struct SpaltenArt {
    const char* titel;
    double anteil;
};
// Indexed by the column enum, so the order here must match it. The shares of the list's width add
// up to 0.99.
const SpaltenArt Spalten[] = {{"Ort", 0.03},     {"Loginname", 0.30}, {"Verbraucht", 0.10}, {"Limit", 0.10},
                              {"Warnung", 0.10}, {"Prozent", 0.10},   {"...", 0.26}};

QString grenzeText(double bytes)
{
    return QuotaUnbegrenzt(bytes) ? QStringLiteral(" - ") : QuotaMBText(bytes);
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = Benannt(new QPushButton(text, eltern), name);
    k->setAutoDefault(false);
    return k;
}

} // namespace

frmQuotaEntries::frmQuotaEntries()
{
    setObjectName(QStringLiteral("frmQuotaEntries"));
    setWindowTitle(QStringLiteral("DiskQuota Einträge für ..."));

    QLabel* kopf = Beschriftung(this, "lblHeader", QStringLiteral("Diskquotas bearbeiten"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);

    Drive1 = Benannt(new QComboBox(this), "Drive1");
    Drive1->setMinimumWidth(160);
    Dateiserver& ds = DateiserverAktiv();
    // Stays -1 when there is no drive c. The first drive is then selected, or none if the list is
    // empty.
    int start = -1;
    for (const Laufwerk& l : ds.laufwerke(ds.lokalerRechner())) {
        const QString buchstabe = l.name.left(1).toLower();
        QString text = buchstabe + QLatin1Char(':');
        if (!l.bezeichnung.isEmpty())
            text += QStringLiteral(" [") + l.bezeichnung + QLatin1Char(']');
        // The letter is stored as item data beside the visible text, which may also contain the
        // volume's label. laufwerkWaehlen searches by this data, so it must stay a single
        // lower-case letter.
        Drive1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text, buchstabe);
        if (buchstabe == QLatin1String("c"))
            start = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(start >= 0 ? start : (Drive1->count() > 0 ? 0 : -1));

    lv1 = Benannt(new QTreeWidget(this), "lv1");
    lv1->setRootIsDecorated(false);
    lv1->setUniformRowHeights(true);
    lv1->setAllColumnsShowFocus(true);
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setIconSize(QSize(16, 16));
    lv1->header()->setSectionsClickable(true);
    lv1->header()->setSortIndicatorShown(true);
    lv1->header()->setStretchLastSection(true);

    cmdBearbeiten = knopf(this, "cmdBearbeiten", QStringLiteral("Gewählten Eintrag bearbeiten"));
    cmdRefresh = knopf(this, "cmdRefresh", QStringLiteral("Einträge aktualisieren"));
    cmdBack = knopf(this, "cmdBack", QStringLiteral("Zurück"));

    auto* oben = new QHBoxLayout;
    oben->addWidget(Beschriftung(this, "lblPartition", QStringLiteral("Partition wählen:")));
    oben->addWidget(Drive1);
    oben->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdBearbeiten);
    knoepfe->addWidget(cmdRefresh);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdBack);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(kopf);
    gesamt->addLayout(oben);
    gesamt->addWidget(Beschriftung(this, "lblListe", QStringLiteral("Liste aller Diskquota-Einträge ")));
    gesamt->addWidget(lv1, 1);
    gesamt->addLayout(knoepfe);
    resize(900, 520);
    // Applies the layout now, because QuotaListeSpalten takes the column widths from the list's
    // real width while loading.
    gesamt->activate();

    connect(lv1->header(), &QHeaderView::sectionClicked, this, &frmQuotaEntries::lv1_ColumnClick);
    connect(lv1, &QTreeWidget::itemDoubleClicked, this, [this] { cmdBearbeiten_Click(); });
    connect(cmdBearbeiten, &QPushButton::clicked, this, &frmQuotaEntries::cmdBearbeiten_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmQuotaEntries::cmdRefresh_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmQuotaEntries::cmdBack_Click);

    // Loading: the volume of the current drive, read under the wait window.
    frmGeduld& geduld = Form<frmGeduld>();
    geduld.zeigen();
    WartezeigerSetzen(true);
    geduld.ProgressBar1->setMaximum(100);
    geduld.ProgressBar1->setValue(1);
    geduld.ausgabeSetzen(QStringLiteral("Bitte Geduld! \r\nDas Einlesen der Quotaeinträge kann einige Minuten "
                                        "dauern..."));
    // Draws the wait window at once; otherwise it could stay blank until the read lets events
    // through.
    geduld.repaint();
    geduld.setFocus();
    const QString wurzel = volumeWurzel();
    QuotaEintraegeEinlesen(wurzel);
    setWindowTitle(QStringLiteral("Diskquota Einträge für Volume ") + wurzel);
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    WartezeigerSetzen(false);

    // Connected last, because the selection made above would otherwise start a read before lv1
    // exists, and loading would read the volume twice.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmQuotaEntries::Drive1_Change);
}

QString frmQuotaEntries::volumeWurzel() const
{
    return QuotaVolumeWurzel(Drive1->currentText());
}

// Empties the list and sets captions and widths anew. It runs at the start of each read, so widths
// the user has dragged are not kept.
void frmQuotaEntries::QuotaListeSpalten()
{
    lv1->clear();
    lv1->setColumnCount(0);
    QStringList titel;
    for (const SpaltenArt& s : Spalten)
        titel << QString::fromUtf8(s.titel);
    lv1->setHeaderLabels(titel);
    const int breite = lv1->viewport()->width();
    // The volume column keeps room for its mark and the root; the logon name column gives it up.
    const int ort = qMax(int(breite * Spalten[Ort].anteil), 64);
    // With a width of 885 the share of Ort is 26, so it is raised to 64. Loginname gives up the 38
    // pixels added there and 4 more: 265 - 42 = 223. The caption width then acts as a lower bound
    // for each column.
    for (int i = 0; i < int(std::size(Spalten)); ++i) {
        int b = int(breite * Spalten[i].anteil);
        if (i == Ort)
            b = ort;
        else if (i == Loginname)
            b -= ort - int(breite * Spalten[Ort].anteil) + 4;
        // A column is never narrower than its caption (with the sort mark).
        const int kopf = lv1->header()->fontMetrics().horizontalAdvance(titel.at(i)) +
                         lv1->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, lv1->header()) * 2 + 16;
        lv1->setColumnWidth(i, qMax(b, kopf));
    }
    // Section -1 means that no column is marked as sorted while the rows are being added.
    lv1->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Fills the list for one volume. Each processEvents call can run a drive change or the unloading
// of the window inside this method, so each is followed by a check that returns if the run has
// been overtaken. Anything added after such a call needs the same check before it touches a
// member.
void frmQuotaEntries::QuotaEintraegeEinlesen(const QString& wurzel)
{
    const int lauf = ++m_lauf;
    // Becomes null when the window is deleted. The check below tests it before m_lauf, because
    // m_lauf may not be read once the window is gone.
    QPointer<frmQuotaEntries> selbst(this);
    // A newer read, or the window's unloading, ends this one without touching the list.
    const auto abgeloest = [&] { return !selbst || lauf != m_lauf; };
    m_liest = true;
    // Keeps the user from starting a second read here. Code can still change the drive of a
    // disabled box, as laufwerkWaehlen does, and the run number covers that case.
    Drive1->setEnabled(false);
    cmdRefresh->setEnabled(false);
    WartezeigerSetzen(true);
    QuotaListeSpalten();
    // Lets the emptied list and its new headers be drawn before the query, which delivers the
    // entries in one piece.
    QApplication::processEvents();
    if (abgeloest())
        return;

    Dateiserver& ds = DateiserverAktiv();
    const QList<QuotaEintrag> eintraege = ds.quotaEintraege(ds.lokalerRechner(), wurzel);
    QApplication::processEvents();
    if (abgeloest())
        return;
    int anzahl = 0;
    for (const QuotaEintrag& e : eintraege) {
        QApplication::processEvents();
        if (abgeloest())
            return;
        // Passing lv1 as parent appends the row and gives the list ownership, so clear() deletes
        // it at the next read.
        auto* z = new QuotaZeile(lv1);
        const double belegt = double(e.belegt);
        const QuotaZustand zustand = QuotaZustandBestimmen(belegt, e.limit, e.warnung);
        z->setText(Ort, wurzel);
        z->setIcon(Ort, QuotaSymbol(zustand.bild));
        z->setText(Zustand, zustand.text);
        z->setText(Loginname, e.anmeldename);
        z->setText(Verbraucht, QuotaMBText(belegt));
        z->setData(Verbraucht, SchluesselRolle, belegt);
        z->setText(Limit, grenzeText(e.limit));
        z->setData(Limit, SchluesselRolle, QuotaUnbegrenzt(e.limit) ? OhneGrenze : e.limit);
        z->setText(Warnung, grenzeText(e.warnung));
        z->setData(Warnung, SchluesselRolle, QuotaUnbegrenzt(e.warnung) ? OhneGrenze : e.warnung);
        z->setText(Prozent, QuotaProzentText(belegt, e.limit));
        // Using 50 of a limit of 200 gives 25. Ascending order puts limit 0 first (-2), then no
        // limit (-1), then the real percentages. Testing for 0 also keeps the division from having
        // a zero divisor.
        z->setData(Prozent, SchluesselRolle,
                   QuotaUnbegrenzt(e.limit) ? OhneProzent : (e.limit == 0 ? LeeresProzent : belegt / e.limit * 100.0));
        for (int s : {Verbraucht, Limit, Warnung, Prozent})
            z->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
        // Kept apart from the visible text, as the key by which cmdBearbeiten_Click identifies the
        // entry.
        z->setData(Ort, TagRolle, e.anmeldename);
        lv1->viewport()->update();
        emit eintragGelesen(++anzahl);
    }
    // Sorted once when all rows are in. m_absteigend is reset to match this ascending order.
    lv1->sortItems(Loginname, Qt::AscendingOrder);
    m_absteigend = false;
    m_liest = false;
    Drive1->setEnabled(true);
    cmdRefresh->setEnabled(true);
    WartezeigerSetzen(false);
}

// Only the first letter counts, so "C:" looks for "c". A new index raises Drive1_Change, which
// reads the list before this method returns; a drive that is already selected is not read again.
// An empty text or a drive missing from the box returns error 68.
DateiErgebnis frmQuotaEntries::laufwerkWaehlen(const QString& laufwerk)
{
    const QString buchstabe = laufwerk.trimmed().left(1).toLower();
    const int index = buchstabe.isEmpty() ? -1 : Drive1->findData(buchstabe);
    if (index < 0)
        return {68, QStringLiteral("Gerät nicht verfügbar")};
    if (index != Drive1->currentIndex())
        Drive1->setCurrentIndex(index);
    return {};
}

void frmQuotaEntries::Drive1_Change()
{
    const QString wurzel = volumeWurzel();
    Dateiserver& ds = DateiserverAktiv();
    DateiErgebnis f;
    const QuotaEinstellungen e = ds.quotaEinstellungen(ds.lokalerRechner(), wurzel, &f);
    // When the settings cannot be read, the title shows state 0. The entries are read in either
    // case.
    setWindowTitle(QStringLiteral("Diskquota für ") + Drive1->currentText() + QuotaStatusTitel(f.ok() ? e.status : 0));
    QuotaEintraegeEinlesen(wurzel);
}

void frmQuotaEntries::cmdRefresh_Click()
{
    QuotaEintraegeEinlesen(volumeWurzel());
}

void frmQuotaEntries::lv1_ColumnClick(int spalte)
{
    // Every click flips the order, whichever column it is on: the first after a read sorts descending.
    m_absteigend = !m_absteigend;
    const Qt::SortOrder reihenfolge = m_absteigend ? Qt::DescendingOrder : Qt::AscendingOrder;
    lv1->sortItems(spalte, reihenfolge);
    lv1->header()->setSortIndicator(spalte, reihenfolge);
}

void frmQuotaEntries::cmdBearbeiten_Click()
{
    const QString wurzel = volumeWurzel();
    QTreeWidgetItem* zeile = lv1->currentItem();
    // The current row need not be selected, so both are tested. No row and a blank logon name end
    // in the same message.
    const QString login =
        zeile && zeile->isSelected() ? zeile->data(Ort, TagRolle).toString().trimmed() : QString();
    if (login.isEmpty()) {
        Meldung(QStringLiteral("Leider kein Username angegeben!"), 55, QStringLiteral("Fehler"));
        return;
    }
    // Passes the root and the logon name instead of the row, which a refresh would delete.
    Form<frmQuotaUserSettings>().fuellen(wurzel, login);
}

void frmQuotaEntries::cmdBack_Click()
{
    FensterRegister::entladen(this);
}

// Needed because the window can be unloaded from within a read, for example by a click on the back
// button that processEvents delivers.
void frmQuotaEntries::beimEntladen()
{
    // A read still running stops at its next step.
    ++m_lauf;
    m_liest = false;
}
