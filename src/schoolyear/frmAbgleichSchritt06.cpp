/*
 * Shows the finished plan row by row and lets the user confirm records, rename duplicates, plan
 * again, go back or start the run. The rows come from Modul.PlanEintraege plus the icon numbers
 * and notes handed to planZeigen, which keeps copies for a later redraw. A tick travels the other
 * way: zeileGeaendert finds the record through a number stored in the row and writes the
 * confirmation into the shared plan. Going back and planning again both reset the file rows first,
 * because planning overwrites the row count and the status field that the next planning reads.
 */
#include "schoolyear/frmAbgleichSchritt06.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/frmProtokoll.h"
#include "app/protokollbilder.h"
#include "core/meldung.h"
#include "core/state.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt03.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kInfo = QStringLiteral("frmAbgleich_Info");
const QString kSchritt5 = QStringLiteral("frmAbgleichSchritt05");

// Rows and plan records to "unmatched" again, over the file's records.
void dateiZuruecksetzen()
{
    auto& m = Modul;
    // Planning leaves the number of plan records in UserAuswahlAnzahl. If 200 file rows gave 180
    // records, the next planning would read only 180 rows without this line.
    m.UserAuswahlAnzahl = m.DateiDatensatzAnzahl;
    for (int i = 0; i < m.UserAuswahlAnzahl && i < m.ImportDaten.size(); ++i) {
        QStringList& f = m.ImportDaten[i].Felder;
        // Index 5 must exist before it is written: a row of four fields gets two empty ones first.
        while (f.size() < 6)
            f << QString();
        f[5] = QStringLiteral("Neu");
    }
}

// The picture of a row by its icon number: a new pupil, a moved pupil, a
// leaver, a pupil who keeps class or container.
QString bildSchluessel(int bild)
{
    switch (bild) {
    case 3: return QStringLiteral("user-ok");
    case 6: return QStringLiteral("user-error");
    case 8: return QStringLiteral("user-warn");
    // Also catches 5 and unlisted numbers, so a row always gets a picture key.
    default: return QStringLiteral("user");
    }
}

} // namespace

QStringList AbgleichVorschauSpalten()
{
    // The order must match the strings planZeigen puts into each row, and ListView1_ColumnClick
    // looks captions up here by column index.
    return {QStringLiteral("Loginname"),  QStringLiteral("Nr."),        QStringLiteral("Nachname"),
            QStringLiteral("Vorname"),    QStringLiteral("Klasse alt"), QStringLiteral("Klasse neu"),
            QStringLiteral("Home alt"),   QStringLiteral("Home neu"),   QStringLiteral("Profil alt"),
            QStringLiteral("Profil neu"), QStringLiteral("ADs-Pfad"),   QStringLiteral("Geboren"),
            QStringLiteral("Hinweis")};
}

frmAbgleichSchritt06::frmAbgleichSchritt06()
    : Abgleichschritt(QStringLiteral("frmAbgleichSchritt06"), 6,
                      QStringLiteral("Vorschau und Start Abgleich"))
{
    setWindowTitle(QStringLiteral("Abgleich"));
    lblErklaerung = Beschriftung(inhalt(), "lblErklaerung",
                                 QStringLiteral("Vorschau auf den geplanten Abgleich mit allen Versetzungen, "
                                                "Austritten und Neueintritten"));
    ImageList1 = new Bildliste(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    ListView1 = new QTreeWidget(inhalt());
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setHeaderLabels(AbgleichVorschauSpalten());
    ListView1->header()->setSectionsClickable(true);
    cmdNeuEinlesen = Knopf(this, "cmdNeuEinlesen", QStringLiteral("neu einlesen"));
    cmdZaehlen = Knopf(this, "cmdZaehlen", QStringLiteral("Dubletten?"));
    knopfHinzufuegen(cmdNeuEinlesen);
    knopfHinzufuegen(cmdZaehlen);
    cmdWeiter->setText(QStringLiteral("  Abgleich beginnen"));

    auto* l = new QVBoxLayout(inhalt());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lblErklaerung);
    l->addWidget(ListView1, 1);
    resize(1100, 620);

    connect(cmdZurueck, &QPushButton::clicked, this, &frmAbgleichSchritt06::cmdZurueck_Click);
    connect(cmdNeuEinlesen, &QPushButton::clicked, this, &frmAbgleichSchritt06::cmdNeuEinlesen_Click);
    connect(cmdZaehlen, &QPushButton::clicked, this, &frmAbgleichSchritt06::cmdZaehlen_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmAbgleichSchritt06::cmdWeiter_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &frmAbgleichSchritt06::ListView1_ColumnClick);
    connect(ListView1, &QTreeWidget::itemChanged, this, &frmAbgleichSchritt06::zeileGeaendert);
}

AbgleichQuelle frmAbgleichSchritt06::ContainerToListView(const QString& pfad,
                                                         const std::function<void(int)>& fortschritt)
{
    return AbgleichQuelleLesen(pfad, fortschritt);
}

void frmAbgleichSchritt06::listeLeeren()
{
    ListView1->clear();
}

void frmAbgleichSchritt06::planZeigen(const QList<int>& bilder, const QStringList& hinweise)
{
    // cmdZaehlen_Click redraws from these copies and passes the members themselves, so both lines
    // must tolerate self-assignment, which Qt's lists do.
    m_bilder = bilder;
    m_hinweise = hinweise;
    // itemChanged stays silent during the rebuild, so nothing here can reach zeileGeaendert and
    // write a confirmation.
    const QSignalBlocker still(ListView1);
    ListView1->setUpdatesEnabled(false);
    ListView1->setSortingEnabled(false);
    ListView1->clear();
    QList<QTreeWidgetItem*> zeilen;
    // The smaller of the stored count and the real list length, so at() stays within the list.
    const int n = int(qMin<qsizetype>(Modul.PlanAnzahl, Modul.PlanEintraege.size()));
    zeilen.reserve(n);
    for (int i = 0; i < n; ++i) {
        const PlanEintrag& e = Modul.PlanEintraege.at(i);
        // The second column is the plan position padded to four digits: i = 6 gives "0007".
        auto* z = new QTreeWidgetItem(QStringList{
            e.Loginname, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), e.Nachname, e.Vorname,
            e.KlasseAlt, e.KlasseNeu, e.HomeAlt, e.HomeNeu, e.ProfilAlt, e.ProfilNeu, e.ADsPath, e.Geboren,
            hinweise.value(i)});
        z->setIcon(0, ImageList1->bild(bildSchluessel(bilder.value(i, 5))));
        z->setData(0, Qt::UserRole, bilder.value(i, 5));
        // The record's number counted from 1. It moves with the row when the list is sorted, so
        // zeileGeaendert can find the record when row and plan order differ.
        z->setData(0, Qt::UserRole + 1, i + 1);
        // Only a record waiting for confirmation has a box.
        if (hinweise.value(i).startsWith(AbgleichHinweisUnvollstaendig)) {
            // The state is read from the record and not from the old row, so ticks survive a
            // redraw.
            z->setCheckState(0, AbgleichBestaetigt(e) ? Qt::Checked : Qt::Unchecked);
            z->setToolTip(0, QStringLiteral("Abhaken, um den Eintrag zu bestätigen"));
        } else {
            // New tree items are user-checkable by default; zeileGeaendert uses this flag to
            // ignore rows without a box.
            z->setFlags(z->flags() & ~Qt::ItemIsUserCheckable);
        }
        zeilen << z;
    }
    ListView1->addTopLevelItems(zeilen);
    // A redraw keeps the column and direction chosen last; before the first sort the rows stay in
    // plan order.
    if (m_sortiert)
        ListView1->sortItems(m_sortSpalte, m_reihenfolge);
    ListView1->setUpdatesEnabled(true);
}

void frmAbgleichSchritt06::zeileGeaendert(QTreeWidgetItem* zeile, int spalte)
{
    // itemChanged reports changes of text, icon or tooltip too, so only column 0 of a row with a
    // real check state gets through.
    if (spalte != 0 || !(zeile->flags() & Qt::ItemIsUserCheckable) ||
        !zeile->data(0, Qt::CheckStateRole).isValid())
        return;
    const int nr = zeile->data(0, Qt::UserRole + 1).toInt();
    // A row without a stored number yields 0 and is refused here; number 1 belongs to index 0.
    if (nr < 1 || nr > Modul.PlanEintraege.size())
        return;
    AbgleichBestaetigen(Modul.PlanEintraege[nr - 1], zeile->checkState(0) == Qt::Checked);
}

void frmAbgleichSchritt06::cmdZurueck_Click()
{
    auto& a = Abgleich();
    a.NeueintritteAnzahl = 0;
    a.AustritteAnzahl = 0;
    a.VersetzungenAnzahl = 0;
    a.PlanZaehler = 0;
    listeLeeren();
    // Needed before step 5 can lead to a new planning, which starts from the rows' full count and
    // status.
    dateiZuruecksetzen();
    hide();
    HauptfensterVerbergen();
    FensterZeigen(kSchritt5);
}

void frmAbgleichSchritt06::cmdNeuEinlesen_Click()
{
    listeLeeren();
    dateiZuruecksetzen();
    auto& s3 = Form<frmAbgleichSchritt03>();
    // An empty target means the source container; the text is written into step 3's field, where
    // the planner's settings are read from.
    if (s3.txtOUNeu->text().trimmed().isEmpty())
        s3.txtOUNeu->setText(s3.txtOUAlt->text());
    // Planning runs in that window's constructor, so a loaded window has to go before FensterHolen
    // can plan anew. The flag is cleared as well, since planen returns at once while it is set.
    FensterRegister::entladen(kInfo);
    Abgleich().PlanungErfolgt = false;
    if (FensterHolen(kInfo))
        FensterZeigen(kInfo);
}

void frmAbgleichSchritt06::cmdZaehlen_Click()
{
    const int umbenannt = AbgleichDublettenUmbenennen(Modul.PlanEintraege, Modul.PlanAnzahl);
    // Icons and notes are matched to records by index, so the stored lists fit only as long as
    // renaming keeps the record order. The message follows in either case, also with a count of 0.
    if (umbenannt > 0)
        planZeigen(m_bilder, m_hinweise);
    Meldung(AbgleichDublettenMeldung(umbenannt, m_hinweise), MB::Information, QStringLiteral("Dubletten"));
}

void frmAbgleichSchritt06::cmdWeiter_Click()
{
    AbgleichAusfuehren();
}

void frmAbgleichSchritt06::ListView1_ColumnClick(int spalte)
{
    // "Nr." and "Geboren" sort by the login name.
    const QString kopf = AbgleichVorschauSpalten().value(spalte);
    const int sortSpalte = kopf == QLatin1String("Nr.") || kopf == QLatin1String("Geboren") ? 0 : spalte;
    // The direction flips on each call, even when the column changes. It starts as ascending, so
    // the first sort is descending and the second ascending.
    m_reihenfolge = m_reihenfolge == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortiert = true;
    m_sortSpalte = sortSpalte;
    ListView1->sortItems(sortSpalte, m_reihenfolge);
}

void frmAbgleichSchritt06::reject()
{
    // Only sets the stop request; the base class's reject is not called, so the window is not
    // closed from here.
    Modul.AbbruchGewuenscht = true;
}
