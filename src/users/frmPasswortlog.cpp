/*
 * Shows the password log as a table that can be filtered, sorted and read again. All loading runs
 * through einlesen: the constructor calls it once with false, and the button, the check box and
 * Enter in the filter field call it with true. That one flag decides the filter, the parser's stop
 * rule, the state of the check box and the row order together. Parsing, matching and decoding are
 * left to helper functions, and this class turns their entries into rows. The three sort members
 * mirror the arrow in the list header.
 */
#include "users/frmPasswortlog.h"

#include "app/bausteine.h"
#include "app/frmProtokoll.h"
#include "app/protokollbilder.h"
#include "core/meldung.h"
#include "core/passwortlog.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"
#include "users/passwortlogansicht.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setAutoDefault(false);
    return k;
}

} // namespace

frmPasswortlog::frmPasswortlog()
{
    setWindowTitle(QStringLiteral("Passwort Protokolldatei"));
    // This replaces the whole set of window flags, so each title bar element that is wanted has to
    // be named, including minimize and maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    Label2 = Beschriftung(this, "Label2", QStringLiteral("Passwortlog"));
    Hervorheben(Label2, 1.3);
    Label4 = Beschriftung(this, "Label4", QStringLiteral(" Protokolldatei der Passwortänderungen"));
    lblInfo = Beschriftung(
        this, "lblInfo",
        QStringLiteral("ACHTUNG! Es können natürlich nur die Änderungen durch den Kavrilon angezeigt werden."));
    lblInfo->setWordWrap(true);

    Frame1 = new QGroupBox(QStringLiteral("Filter: "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtFilter = new QLineEdit(Frame1);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    Label3 = Beschriftung(Frame1, "Label3", QStringLiteral("Teil des Loginnamens"));
    Label3->setBuddy(txtFilter);
    auto* filter = new QHBoxLayout(Frame1);
    filter->addWidget(txtFilter, 1);
    filter->addWidget(Label3);

    cmdNeuEinlesen = knopf(this, "cmdNeuEinlesen", QStringLiteral("Neu einlesen / filtern"));
    chkVerschluesselt = new QCheckBox(QStringLiteral("Verschlüsselt"), this);
    chkVerschluesselt->setObjectName(QStringLiteral("chkVerschluesselt"));
    chkVerschluesselt->setChecked(true);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAlternatingRowColors(true);
    // With automatic sorting on, inserted rows would be reordered at once and a re-read could not
    // keep the file order. Sorting happens only through explicit sortItems calls, and the header
    // is made clickable separately below.
    ListView1->setSortingEnabled(false);
    ListView1->header()->setSectionsMovable(true);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setIconSize(QSize(16, 16));

    lblAnzahl = Beschriftung(this, "lblAnzahl", QStringLiteral("0 Datensätze"));
    lblPfadLogfile = Beschriftung(this, "lblPfadLogfile", QStringLiteral("<Pfad zum Logfile>"));
    // Keeps Qt from reading characters in the path as rich text markup.
    lblPfadLogfile->setTextFormat(Qt::PlainText);
    lblPfadLogfile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdCancel = knopf(this, "cmdCancel", QStringLiteral("Zurück zum Hauptmenü"));

    auto* kopf = new QVBoxLayout;
    kopf->addWidget(Label2);
    kopf->addWidget(Label4);
    kopf->addWidget(lblInfo);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(cmdNeuEinlesen);
    rechts->addWidget(chkVerschluesselt);
    rechts->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(Frame1, 1);
    oben->addSpacing(12);
    oben->addLayout(rechts);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdCancel);
    unten->addSpacing(12);
    unten->addWidget(lblPfadLogfile, 1);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addLayout(kopf);
    gesamt->addLayout(oben);
    gesamt->addWidget(lblAnzahl);
    gesamt->addWidget(ListView1, 1);
    gesamt->addLayout(unten);
    resize(760, 560);

    connect(cmdNeuEinlesen, &QPushButton::clicked, this, &frmPasswortlog::cmdNeuEinlesen_Click);
    // Uses clicked and not toggled: clicked fires only on user action, so the setChecked call
    // inside einlesen does not start a second load.
    connect(chkVerschluesselt, &QCheckBox::clicked, this, &frmPasswortlog::cmdNeuEinlesen_Click);
    connect(txtFilter, &QLineEdit::returnPressed, this, &frmPasswortlog::cmdNeuEinlesen_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPasswortlog::cmdCancel_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmPasswortlog::ListView1_ColumnClick);

    // Comes last because loading writes to the list, the check box and both labels, which must all
    // exist by then.
    einlesen(false);
}

void frmPasswortlog::cmdNeuEinlesen_Click()
{
    einlesen(true);
}

void frmPasswortlog::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}

// The direction flips from its last value, whatever column was clicked. After opening (descending)
// the first click sorts ascending and the next one descending, even on another column. Each
// re-read sets it back to descending, so the click after it sorts ascending.
void frmPasswortlog::ListView1_ColumnClick(int spalte)
{
    m_sortiert = true;
    m_sortSpalte = spalte;
    m_richtung = m_richtung == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    ListView1->sortItems(spalte, m_richtung);
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(spalte, m_richtung);
}

// Also fits the columns for the first display, since the opening load in einlesen does not call
// lvAutosizeControl itself.
void frmPasswortlog::resizeEvent(QResizeEvent* e)
{
    Fenster::resizeEvent(e);
    lvAutosizeControl(ListView1);
}

void frmPasswortlog::einlesen(bool neuEinlesen)
{
    // A filter of blanks only becomes the same empty filter that the opening load uses.
    const QString filter = neuEinlesen ? txtFilter->text().trimmed() : QString();

    ListView1->clear();
    ListView1->setHeaderLabels(
        {QStringLiteral("Änderung am"), QStringLiteral("Loginname"),
         neuEinlesen ? QStringLiteral("Passwort") : QStringLiteral("Passwort (unverschlüsselt)"),
         QStringLiteral("Meldung")});
    // A re-read leaves the rows in file order, so the arrow is hidden, although column and
    // direction are reset to the same start values in both cases.
    m_sortiert = !neuEinlesen;
    m_sortSpalte = 0;
    m_richtung = Qt::DescendingOrder;
    ListView1->header()->setSortIndicatorShown(m_sortiert);
    if (m_sortiert)
        ListView1->header()->setSortIndicator(0, Qt::DescendingOrder);

    // Written to the shared state, so the account path built in frmPasswort uses this value from
    // then on.
    Modul.Domaene = AngemeldeteDomaene();
    if (neuEinlesen) {
        // The folder on the domain controller's hidden share; a failure is not
        // reported and the log below the program folder is read all the same.
        std::ignore = OrdnerAnlegen(QStringLiteral("\\\\") + Modul.Domaenencontroller +
                                    QStringLiteral("\\Kavrilon$\\Logs\\Passwort"));
    }

    const QString pfad = PasswortlogPfad();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile datei(pfad);
    bool ok = true;
    // A missing log is created empty and then opened for reading like any other. WriteOnly
    // truncates, so it must stay behind the exists check or an existing log would be emptied.
    if (!datei.exists()) {
        ok = datei.open(QIODevice::WriteOnly);
        datei.close();
    }
    if (ok)
        ok = datei.open(QIODevice::ReadOnly);
    // Covers a failed creation and a failed read alike. The old rows were cleared above, so the
    // list stays empty.
    if (!ok) {
        Meldung(QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + QDir::toNativeSeparators(pfad),
                MB::Information, QStringLiteral("Kann Logfile nicht schreiben"));
        return;
    }
    if (!neuEinlesen)
        lblPfadLogfile->setText(QDir::toNativeSeparators(pfad));
    const QByteArray daten = datei.readAll();
    datei.close();

    bool gestoppt = false;
    // The stop rule applies at opening only. When it strikes, gestoppt is set and reported after
    // the table is filled, so the rows read up to then stay visible.
    const QList<PasswortlogEintrag> eintraege = PasswortlogAnsichtLesen(daten, !neuEinlesen, &gestoppt);
    const QString schluessel = PasswortlogSchluesselAktuell();
    // At opening the box follows the file (the lines carry no mark); later
    // it is the user's.
    if (!neuEinlesen)
        chkVerschluesselt->setChecked(
            PasswortlogVerschluesselt(eintraege, schluessel, Modul.PasswoerterVerschluesseln));
    // Read only after the box may have been set above, so both kinds of load decide by the same
    // state.
    const bool entschluesseln = chkVerschluesselt->isChecked();
    const QIcon bild(ProtokollBild(1, 16));
    QList<QTreeWidgetItem*> zeilen;
    zeilen.reserve(eintraege.size());
    for (const PasswortlogEintrag& e : eintraege) {
        if (!PasswortlogFilterTrifft(e.login, filter))
            continue;
        auto* z = new QTreeWidgetItem(QStringList{
            e.zeitstempel, e.login, entschluesseln ? PasswortEntschluesseln(e.passwort, schluessel) : e.passwort,
            e.status});
        z->setIcon(0, bild);
        zeilen.append(z);
    }
    // Up to here the items have no parent. The list takes ownership and deletes them at the next
    // clear.
    ListView1->addTopLevelItems(zeilen);
    if (!neuEinlesen)
        ListView1->sortItems(0, Qt::DescendingOrder);
    if (gestoppt)
        Meldung(QStringLiteral("Passwort-Log offensichtlich leer!"));
    // Counts the rows that passed the filter, not the entries in the file.
    lblAnzahl->setText(QString::number(zeilen.size()) + QStringLiteral(" Datensätze"));
    if (neuEinlesen)
        lvAutosizeControl(ListView1);
}
