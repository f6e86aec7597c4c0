/*
 * Shows the rows of a run as a table with counters and a progress bar, and turns them into a text
 * file or form letters. A caller first sets the columns with listeVorbereiten(), then adds rows
 * and updates the labels, and ends with abschliessen(). Saving and the letters both read the table
 * back through spaltenTitel() and zeilenWerte(), so they follow the order on screen. Runs let
 * events through while they work, which is why painting is throttled and deletion is put off until
 * no nested event loop is running. Stop requests travel through the run-stop functions or
 * Modul.SammelAbbruch.
 */
#include "app/frmProtokoll.h"
#include "app/laufabbruch.h"
#include "app/protokollrollen.h"

#include "app/protokollbilder.h"
#include "app/protokolldatei.h"
#include "app/sammelfenster.h"
#include "app/serienbrief.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Number of values a row was given after its first column.
constexpr int kUnterpunkteRolle = Qt::UserRole + 1;
// Icon number of the row.
constexpr int kBildRolle = Qt::UserRole;
// Yes and No with the second button (No) preselected.
constexpr int kZweiterKnopfVorgewaehlt = 256;

// These paths are relative; ProgrammUnterpfad() resolves them at the point of use.
const QString kVorlage = QStringLiteral("Vorlagen/Serienbrief_Kennwortbekanntgabe.html");
const QString kDatenquelle = QStringLiteral("Protokoll/Seriendruck_Datenquelle.csv");
const QString kBriefe = QStringLiteral("Protokoll/Serienbrief_Kennwortbekanntgabe.pdf");

// Window units: 1440 twips to the inch.
int twipsZuPixeln(const QWidget* w, int twips)
{
    // At 96 dpi a width of 1575 twips gives 1575 * 96 / 1440 = 105 pixels.
    return qRound(twips * w->logicalDpiX() / 1440.0);
}

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, int breiteTwips)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setMinimumWidth(twipsZuPixeln(eltern, breiteTwips));
    k->setMinimumHeight(34);
    // In a dialog, Enter would otherwise press an auto-default button, for instance while the list
    // has the focus.
    k->setAutoDefault(false);
    return k;
}

// Wait cursor for the life of the object. Qt stacks override cursors, so each one set must be
// restored exactly once; m_an ensures this when ende() is called early and the destructor calls it
// again.
class Sanduhr {
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { ende(); }
    void ende()
    {
        if (m_an)
            QGuiApplication::restoreOverrideCursor();
        m_an = false;
    }

private:
    bool m_an = true;
};

} // namespace

void lvAutosizeControl(QTreeView* liste)
{
    // A list without a model has no columns to measure, so it is left alone.
    if (!liste || !liste->model())
        return;
    const int spalten = liste->model()->columnCount();
    for (int i = 0; i < spalten; ++i)
        liste->resizeColumnToContents(i);
}

frmProtokoll::frmProtokoll()
{
    setWindowTitle(QStringLiteral("Protokoll / Logfile"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    ImageList1 = new Bildliste(this);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAlternatingRowColors(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    // The last column keeps its own width instead of filling the rest of the window.
    ListView1->header()->setStretchLastSection(false);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmProtokoll::ListView1_ColumnClick);

    Frame1 = new QGroupBox(QStringLiteral("Info"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblInfo = Beschriftung(Frame1, "lblInfo", QStringLiteral("0 Aktionen durchgeführt"));
    // Plain text shows names or messages containing markup characters literally instead of
    // rendering them as rich text.
    lblInfo->setTextFormat(Qt::PlainText);
    // A long message may be cut off but does not force the window to grow wider.
    lblInfo->setMinimumWidth(1);
    lblFehler = Beschriftung(Frame1, "lblFehler", QStringLiteral("0 Fehler aufgetreten"));
    lblFehler->setTextFormat(Qt::PlainText);
    PB1 = new QProgressBar(Frame1);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    PB1->setFixedHeight(twipsZuPixeln(this, 210) + 2);

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(12);
    zeile->addWidget(lblFehler);
    zeile->addWidget(PB1, 1);
    auto* rahmen = new QVBoxLayout(Frame1);
    rahmen->setContentsMargins(8, 4, 8, 8);
    rahmen->setSpacing(4);
    rahmen->addWidget(lblInfo);
    rahmen->addLayout(zeile);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdAbbruch = knopf(Picture1, "cmdAbbruch", QStringLiteral("Abbruch"), 1575);
    cmdSeriendruck = knopf(Picture1, "cmdSeriendruck",
                           QStringLiteral("Serienbrief  der \"Logindaten\" generieren"), 3450);
    cmdSpeichern = knopf(Picture1, "cmdSpeichern", QStringLiteral("Protokoll Speichern"), 1485);
    cmdSchliessen = knopf(Picture1, "cmdSchliessen", QStringLiteral("Schliessen "), 1500);
    auto* leiste = new QHBoxLayout(Picture1);
    leiste->setContentsMargins(0, 6, 0, 0);
    leiste->setSpacing(10);
    leiste->addWidget(cmdAbbruch);
    leiste->addStretch(1);
    leiste->addWidget(cmdSeriendruck);
    leiste->addSpacing(10);
    leiste->addWidget(cmdSpeichern);
    leiste->addWidget(cmdSchliessen);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(8, 8, 8, 8);
    gesamt->setSpacing(8);
    gesamt->addWidget(ListView1, 1);
    gesamt->addWidget(Frame1);
    gesamt->addWidget(Picture1);

    connect(cmdAbbruch, &QPushButton::clicked, this, &frmProtokoll::cmdAbbruch_Click);
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmProtokoll::cmdSchliessen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmProtokoll::cmdSpeichern_Click);
    connect(cmdSeriendruck, &QPushButton::clicked, this, &frmProtokoll::cmdSeriendruck_Click);

    setMinimumSize(520, 320);
    resize(twipsZuPixeln(this, 13725), twipsZuPixeln(this, 8685));
}

void frmProtokoll::listeVorbereiten(const QList<ProtokollSpalte>& spalten)
{
    // Forgets the sorting of the previous run, so new rows stay in the order they are added until
    // a header is clicked. clear() deletes the old items, so row pointers kept from
    // zeileHinzufuegen() are invalid afterwards.
    m_sortiert = false;
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->clear();
    ListView1->setColumnCount(0);
    QStringList titel;
    for (const ProtokollSpalte& s : spalten)
        titel.append(s.caption);
    ListView1->setColumnCount(int(titel.size()));
    ListView1->setHeaderLabels(titel);
    // Widths are in twips. A negative width means "not given" and becomes 1440 twips, one inch, or
    // 96 pixels at 96 dpi.
    for (int i = 0; i < spalten.size(); ++i)
        if (spalten.at(i).breiteTwips >= 0)
            ListView1->setColumnWidth(i, twipsZuPixeln(this, spalten.at(i).breiteTwips));
        else
            ListView1->setColumnWidth(i, twipsZuPixeln(this, 1440));
}

void frmProtokoll::listeVorbereiten(const QStringList& captions)
{
    QList<ProtokollSpalte> spalten;
    // The -1 selects the default width in the overload called below.
    for (const QString& c : captions)
        spalten.append({c, -1});
    listeVorbereiten(spalten);
}

QTreeWidgetItem* frmProtokoll::zeileHinzufuegen(const QString& text, int bild, const QStringList& unterpunkte)
{
    auto* z = new QTreeWidgetItem;
    z->setText(0, text);
    const int spalten = ListView1->columnCount();
    int gesetzt = 0;
    // Values beyond the last column are dropped. With 3 columns and 4 values, columns 1 and 2 are
    // filled and gesetzt ends at 2; without extra values it stays 0.
    for (int i = 0; i < unterpunkte.size() && i + 1 < spalten; ++i) {
        z->setText(i + 1, unterpunkte.at(i));
        gesetzt = i + 1;
    }
    // Remembers how many values were given, so that zeilenWerte() can tell a trailing value given
    // as empty from a column that was never filled.
    z->setData(0, kUnterpunkteRolle, gesetzt);
    z->setData(0, kBildRolle, bild);
    // Icon numbers start at 1. Any other number leaves the row without an icon, but it is still
    // stored in the row's data.
    if (bild >= 1 && bild <= ImageList1->anzahl())
        z->setIcon(0, ImageList1->bild(bild));
    ListView1->addTopLevelItem(z);
    // Once the list is sorted, each new row moves to its sorted place, so the last row added need
    // not be the bottom one.
    if (m_sortiert)
        ListView1->sortItems(m_sortSpalte, m_richtung);
    // The list owns the row; callers may go on changing it but must not delete it or use it after
    // the list is cleared.
    return z;
}

void frmProtokoll::infoSetzen(const QString& text)
{
    lblInfo->setText(text);
}

void frmProtokoll::fehlerSetzen(int anzahl)
{
    lblFehler->setText(QString::number(anzahl) + QStringLiteral(" Fehler aufgetreten"));
}

void frmProtokoll::fortschrittMaximumSetzen(int maximum)
{
    PB1->setMaximum(maximum);
}

void frmProtokoll::fortschrittSetzen(int wert)
{
    PB1->setValue(wert);
}

void frmProtokoll::titelSetzen(const QString& text)
{
    setWindowTitle(text);
}

void frmProtokoll::neuZeichnen()
{
    if (!isVisible())
        return;
    // A run repaints after every row; painting the whole window each time
    // would cost more than the run's own work. The paint asked for here
    // reaches event() at once, which holds it to twice a second.
    repaint();
}

void frmProtokoll::abschliessen(const QString& text)
{
    infoSetzen(text);
    lvAutosizeControl(ListView1);
    // Drops the time of the last paint so the closing state is drawn at once rather than held back
    // by the half-second limit.
    m_gezeichnet.invalidate();
    neuZeichnen();
    if (isVisible()) {
        activateWindow();
        ListView1->setFocus();
    }
}

QStringList frmProtokoll::spaltenTitel() const
{
    QStringList titel;
    const QTreeWidgetItem* kopf = ListView1->headerItem();
    for (int i = 0; i < ListView1->columnCount(); ++i)
        titel.append(kopf ? kopf->text(i) : QString());
    return titel;
}

QList<QStringList> frmProtokoll::zeilenWerte() const
{
    QList<QStringList> zeilen;
    const int spalten = ListView1->columnCount();
    zeilen.reserve(ListView1->topLevelItemCount());
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* z = ListView1->topLevelItem(r);
        // Values set later through the item count as given too.
        int anzahl = z->data(0, kUnterpunkteRolle).toInt();
        // Searches from the right for a filled column beyond the stored count. With 5 columns, a
        // count of 2 and text set later in column 4, the count becomes 4 and the row yields 5
        // values, with column 3 possibly empty.
        for (int i = spalten - 1; i > anzahl; --i)
            if (!z->text(i).isEmpty()) {
                anzahl = i;
                break;
            }
        QStringList werte;
        werte.reserve(anzahl + 1);
        // Rows may differ in length. The first column is always included, even for a row without
        // further values.
        for (int i = 0; i <= anzahl && i < qMax(spalten, 1); ++i)
            werte.append(z->text(i));
        zeilen.append(werte);
    }
    return zeilen;
}

void frmProtokoll::setVisible(bool sichtbar)
{
    // After unloading, the object can live on until its deferred deletion, and a run still working
    // in it could try to show it again; such calls are ignored.
    if (sichtbar && m_entladen)
        return;
    Fenster::setVisible(sichtbar);
}

void frmProtokoll::beimEntladen()
{
    // Closed is closed: its rows (passwords among them) leave memory now,
    // not when the deferred deletion comes.
    m_entladen = true;
    ListView1->clear();
    // The user import window goes with this one.
    FensterRegister::entladen(QStringLiteral("frmImportUserText"));
}

bool frmProtokoll::event(QEvent* e)
{
    // Unloaded while a run may still be working in it (a click handled during
    // the run's processEvents): wait until the event loop is idle at its top.
    // Without a running event loop the deletion goes ahead as posted.
    if (e->type() == QEvent::DeferredDelete && QThread::currentThread()->loopLevel() > 0) {
        // Several deletion requests may arrive while the first one waits; only one handler is
        // connected.
        if (!m_loeschenGeplant) {
            m_loeschenGeplant = true;
            m_leerlauf = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                                 [this] {
                                     // Level 1 is the outermost event loop. At a higher level a
                                     // nested loop, such as a message box, is still open and its
                                     // caller may yet use this window.
                                     if (QThread::currentThread()->loopLevel() != 1)
                                         return;
                                     disconnect(m_leerlauf);
                                     // Deletes from a timer of its own, not inside the
                                     // dispatcher's signal. With this object as context the timer
                                     // is dropped if the window is destroyed earlier.
                                     QTimer::singleShot(0, this, [this] { delete this; });
                                 });
        }
        // Reporting the event as handled keeps it from QObject::event(), which would delete the
        // object right away.
        return true;
    }
    // Every change of a row, label or bar asks for a paint (neuZeichnen()
    // too), and a run lets events through after each row.
    if (e->type() == QEvent::UpdateRequest && isVisible() && !zeichnenFaellig())
        return true;
    return Fenster::event(e);
}

bool frmProtokoll::zeichnenFaellig()
{
    // The window paints at most twice a second; a paint asked for sooner
    // comes when the half second is over.
    if (m_gezeichnet.isValid() && m_gezeichnet.elapsed() < kZeichenabstandMs) {
        // One timer serves all requests within the interval. If a request comes 200 ms after the
        // last paint, the timer runs for the remaining 300 ms and further requests add nothing.
        if (!m_zeichnenGeplant) {
            m_zeichnenGeplant = true;
            QTimer::singleShot(int(kZeichenabstandMs - m_gezeichnet.elapsed()), this, [this] {
                m_zeichnenGeplant = false;
                // Without this the request posted next could still count as too early and be put
                // off again.
                m_gezeichnet.invalidate();
                QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            });
        }
        return false;
    }
    // Returning true also starts the next interval, so this must be called only when a paint
    // really follows.
    m_gezeichnet.restart();
    return true;
}

void frmProtokoll::cmdAbbruch_Click()
{
    // A run that stops between users asks its own question before its next user.
    if (LaufabbruchVormerken())
        return;
    if (Meldung(QStringLiteral("Sammeländerung abbrechen?"), MB::YesNo, QStringLiteral("Abbruch der Aktion")) ==
        MB::AntwortYes) {
        // Set before the next check, so the flag stands whether a bulk run takes the request or
        // the window closes.
        Modul.SammelAbbruch = true;
        // A bulk run reports into this window: it asks its own question
        // before its next user and stops there; its rows stay in view.
        if (!SammelLaufAbbruchVormerken())
            close();
    } else {
        // Answering No also withdraws an earlier stop request.
        Modul.SammelAbbruch = false;
    }
}

void frmProtokoll::reject()
{
    // Esc during a run that stops between users asks for its stop; else it closes.
    if (!LaufabbruchVormerken())
        Fenster::reject();
}

void frmProtokoll::cmdSchliessen_Click()
{
    close();
    // Cleared after closing, so a stop request left over from this run does not carry over to the
    // next one.
    Modul.SammelAbbruch = false;
}

void frmProtokoll::cmdSpeichern_Click()
{
    const QString pfad = FileSave(QStringLiteral("Protokolldatei speichern unter"), QStringLiteral("*.txt"),
                                  ProgrammUnterpfad(QStringLiteral("Protokoll")) + QLatin1Char('/'),
                                  QStringLiteral("txt"));
    if (pfad.isEmpty())
        return;
    if (QFileInfo::exists(pfad) &&
        Meldung(QStringLiteral("Vorhandene Datei überschreiben"), MB::YesNo | MB::Exclamation,
                QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    // Ends without the success message when the export could not be written.
    if (!ProtokollexportSchreiben(pfad, spaltenTitel(), zeilenWerte()))
        return;
    Meldung(QStringLiteral("Datei\r\n") + QDir::toNativeSeparators(pfad) + QStringLiteral("\r\ngespeichert!"),
            MB::OK);
}

void frmProtokoll::cmdSeriendruck_Click()
{
    // Each ende() below comes before a message box, so the user does not answer under a wait
    // cursor.
    Sanduhr sanduhr;
    // Sorted by class or group; the list stays so on screen.
    sortieren(1, Qt::AscendingOrder);
    const QStringList spalten = spaltenTitel();
    // Must be read after sorting: the loop below matches zeilen and the list by index, and both
    // need the same order.
    QList<QStringList> zeilen = zeilenWerte();
    // Letters only for accounts that exist with the password they show.
    for (int r = ListView1->topLevelItemCount() - 1; r >= 0; --r)
        if (ListView1->topLevelItem(r)->data(0, ProtokollOhneBriefRolle).toBool())
            zeilen.removeAt(r);

    // The data source, readable by its owner only. When it cannot be written,
    // no older file may stay behind in its place.
    const QString quelle = ProgrammUnterpfad(kDatenquelle);
    QDir().mkpath(QFileInfo(quelle).path());
    // The order matters: if the file cannot be restricted to its owner, the || stops there and no
    // passwords are written to it.
    if (!NurEigentuemerVorbereiten(quelle) || !ProtokollexportSchreiben(quelle, spalten, zeilen))
        QFile::remove(quelle);

    // The letters come from the rows themselves, never from the file.
    const QString vorlagePfad = ProgrammUnterpfad(kVorlage);
    QFile vorlage(vorlagePfad);
    if (!vorlage.open(QIODevice::ReadOnly)) {
        sanduhr.ende();
        Meldung(QStringLiteral("Die Dokumentvorlage '") + QDir::toNativeSeparators(vorlagePfad) +
                    QStringLiteral("' konnte nicht geöffnet werden !"),
                MB::Critical, QStringLiteral("Fehler"));
        // Without letters the data source has no use, so the file with the passwords does not stay
        // behind. The same holds when the PDF fails.
        QFile::remove(quelle);
        return;
    }
    const QStringList seiten = SerienbriefSeiten(QString::fromUtf8(vorlage.readAll()), spalten, zeilen);
    const QString briefe = ProgrammUnterpfad(kBriefe);
    if (!SerienbriefPdfSchreiben(briefe, seiten)) {
        sanduhr.ende();
        Meldung(QStringLiteral("Die Datei '") + QDir::toNativeSeparators(briefe) +
                    QStringLiteral("' konnte nicht geschrieben werden !"),
                MB::Critical, QStringLiteral("Fehler"));
        QFile::remove(quelle);
        return;
    }
    sanduhr.ende();

    SerienbriefAusgabe& ausgabe = SerienbriefAusgabeAktuell();
    // Stays false when the user declines or when printing fails; in both cases the finished PDF is
    // opened instead.
    bool gedruckt = false;
    if (Meldung(QStringLiteral("Soll der  Ausdruck aller Dokumente direkt gestartet werden?"),
                MB::YesNo | MB::Question, QStringLiteral("Serienbrief")) == MB::AntwortYes) {
        // A second wait cursor for printing only; it ends with this block, before the next
        // message.
        Sanduhr druck;
        gedruckt = ausgabe.drucken(seiten);
    }
    if (!gedruckt) {
        Meldung(QStringLiteral("Serienbrief kann jetzt bearbeitet und gedruckt werden!"), MB::Information,
                QStringLiteral("Serienbrief"));
        ausgabe.anzeigen(briefe);
    }

    // Asks only if the file was really written. Any answer other than Yes deletes it, and No is
    // the preselected button.
    if (QFileInfo::exists(quelle) &&
        Meldung(QStringLiteral("Die Datenquelle\r\n") + QDir::toNativeSeparators(quelle) +
                    QStringLiteral("\r\nenthält alle Kennwörter im Klartext. Soll sie aufbewahrt werden?"),
                MB::YesNo | MB::Question | kZweiterKnopfVorgewaehlt,
                QStringLiteral("Serienbrief")) != MB::AntwortYes)
        QFile::remove(quelle);
}

void frmProtokoll::ListView1_ColumnClick(int spalte)
{
    // The direction flips with every click, whichever column is hit, because only one direction is
    // kept. After the letters have sorted ascending, the next click sorts descending.
    sortieren(spalte, m_richtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmProtokoll::sortieren(int spalte, Qt::SortOrder richtung)
{
    // Column and direction are kept because zeileHinzufuegen() sorts again with them for rows that
    // arrive later.
    m_sortiert = true;
    m_sortSpalte = spalte;
    m_richtung = richtung;
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->sortItems(spalte, richtung);
}
