/*
 * Shows the progress and result of a promotion run as a list with one row per pupil and a running
 * error total. A run calls laufVorbereiten first, then schuelerZeile for each pupil;
 * fehlerNachtragen corrects rows already shown when an error turns up later. Both add to
 * m_fehlerSumme, which feeds the error label. Cancelling sets Modul.AbbruchGewuenscht and ends the
 * folder moves, and the finished list can be saved as a text file.
 */
#include "schoolyear/frmProtokollVersetzung.h"

#include "app/laufabbruch.h"
#include "app/protokollbilder.h"
#include "app/protokolldatei.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/versetzungsfenster.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

// The login name has to stay in the first column, because fehlerNachtragen finds a pupil's rows by
// the text of column 0.
QStringList VersetzungsProtokollSpalten()
{
    return {QStringLiteral("Loginname"),  QStringLiteral("versetzt"), QStringLiteral("OU neu"),
            QStringLiteral("Profil neu"), QStringLiteral("Home neu"), QStringLiteral("Meldung")};
}

frmProtokollVersetzung::frmProtokollVersetzung()
{
    setObjectName(QStringLiteral("frmProtokollVersetzung"));
    setWindowTitle(QStringLiteral("Protokoll / Logfile"));
    cmdSeriendruck->hide();
    cmdSpeichern->setText(QStringLiteral("Speichern"));
    // The handlers of this window in place of the shared window's.
    disconnect(cmdAbbruch, &QPushButton::clicked, this, nullptr);
    // Without these calls a click would run the shared window's handler as well as the one
    // connected below.
    disconnect(cmdSchliessen, &QPushButton::clicked, this, nullptr);
    disconnect(cmdSpeichern, &QPushButton::clicked, this, nullptr);
    disconnect(ListView1->header(), &QHeaderView::sectionClicked, this, nullptr);
    connect(cmdAbbruch, &QPushButton::clicked, this, &frmProtokollVersetzung::cmdAbbruch_Click);
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmProtokollVersetzung::cmdSchliessen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmProtokollVersetzung::cmdSpeichern_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &frmProtokollVersetzung::ListView1_ColumnClick);
}

// Starts a fresh count: the sum and its label go back to 0 together, since later rows only ever
// add to them.
void frmProtokollVersetzung::laufVorbereiten()
{
    zeigen();
    listeVorbereiten(VersetzungsProtokollSpalten());
    ListView1->header()->setSortIndicatorShown(false);
    m_fehlerSumme = 0;
    fehlerSetzen(0);
    neuZeichnen();
}

void frmProtokollVersetzung::infoZeigen(const QString& text)
{
    infoSetzen(text);
    neuZeichnen();
}

void frmProtokollVersetzung::schuelerZeile(const QString& login, int fehler, const QStringList& unterpunkte)
{
    // The label counts the errors of every row so far.
    m_fehlerSumme += fehler;
    fehlerSetzen(m_fehlerSumme);
    // State 3 marks a row without errors, 2 one with errors. Rows with 0, 2 and 1 errors get 3, 2
    // and 2, and the label then shows 3.
    QTreeWidgetItem* z = zeileHinzufuegen(login, fehler == 0 ? 3 : 2, unterpunkte);
    ListView1->setCurrentItem(z);
    ListView1->scrollToItem(z);
    neuZeichnen();
}

// Adds late errors to the total and turns the pupil's row to state 2. With a total of 1, a call
// with 2 gives 3. The total grows even if no row matches, and the row is marked whatever the
// count, so call this only with a count above 0.
void frmProtokollVersetzung::fehlerNachtragen(const QString& login, int fehler)
{
    m_fehlerSumme += fehler;
    fehlerSetzen(m_fehlerSumme);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* z = ListView1->topLevelItem(i);
        // The search goes on after a hit, so with a duplicate login every matching row is marked.
        if (z->text(0) != login)
            continue;
        z->setData(0, Qt::UserRole, 2);
        if (ImageList1->anzahl() >= 2)
            z->setIcon(0, ImageList1->bild(2));
    }
    neuZeichnen();
}

frmProtokollVersetzung& VersetzungsErgebnisfenster()
{
    frmProtokollVersetzung& p = Form<frmProtokollVersetzung>();
    if (p.ListView1->columnCount() == 0)
        p.listeVorbereiten(VersetzungsProtokollSpalten());
    return p;
}

void frmProtokollVersetzung::cmdAbbruch_Click()
{
    if (Meldung(QStringLiteral("Wollen Sie die Kopieraktion der Versetzung abbrechen?"), 36,
                QStringLiteral("Aktion abbrechen")) != MB::AntwortYes)
        return;
    Modul.AbbruchGewuenscht = true;
    DateiserverAktiv().laufendeVerschiebungenBeenden();
    Meldung(QStringLiteral("Abbruch erfolgt!"), 0, QString());
}

// Leaves Modul.AbbruchGewuenscht as it is, unlike cmdAbbruch_Click; the running moves are ended in
// beimEntladen.
void frmProtokollVersetzung::cmdSchliessen_Click()
{
    FensterRegister::entladen(this);
}

void frmProtokollVersetzung::cmdSpeichern_Click()
{
    const QString pfad =
        FileSave(QStringLiteral("Protokolldatei speichern unter"), QStringLiteral("*.txt"),
                 ProgrammUnterpfad(QStringLiteral("Protokoll")) + QLatin1Char('/'), QStringLiteral("txt"));
    // An empty path means no file was chosen, so nothing is written and no message appears.
    if (pfad.isEmpty())
        return;
    if (QFileInfo::exists(pfad) && Meldung(QStringLiteral("Vorhandene Datei überschreiben"), 52,
                                           QStringLiteral("Datei überschreiben?")) != MB::AntwortYes)
        return;
    // Used only in the messages; the export itself gets the path as the dialog returned it.
    const QString nativ = QDir::toNativeSeparators(pfad);
    if (!ProtokollexportSchreiben(pfad, spaltenTitel(), zeilenWerte())) {
        Meldung(QStringLiteral("Datei\r\n") + nativ + QStringLiteral("\r\nkonnte nicht gespeichert werden!"),
                16, QStringLiteral("Fehler!"));
        return;
    }
    Meldung(QStringLiteral("Datei\r\n") + nativ + QStringLiteral("\r\ngespeichert!"), 0, QString());
}

void frmProtokollVersetzung::ListView1_ColumnClick(int spalte)
{
    const QTreeWidgetItem* kopf = ListView1->headerItem();
    Meldung(kopf ? kopf->text(spalte) : QString(), 0, QString());
    // One direction serves all columns and flips on every click, so clicking a different column
    // also reverses it rather than starting again in ascending order.
    m_reihenfolge = m_reihenfolge == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(spalte, m_reihenfolge);
}

// The inherited reject is not called, so Esc alone does not close the window.
void frmProtokollVersetzung::reject()
{
    // Esc asks for a stop only while a run goes (the run asks); else it does nothing here.
    static_cast<void>(LaufabbruchVormerken());
}

void frmProtokollVersetzung::beimEntladen()
{
    // Only the moves this program started; other copies on the computer run on.
    DateiserverAktiv().laufendeVerschiebungenBeenden();
    VersetzungHauptfensterZeigen();
}
