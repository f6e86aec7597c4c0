/*
 * Builds the folder tree and file list from which a group file is picked and passes its full path
 * on in Modul.Importdatei. ordnerSetzen alone changes m_ordner: the constructor calls it for the
 * Import folder, the tree's currentChanged for a folder the user picks, and it refills File1 to
 * match. File1_Click copies the chosen name into txtImportdatei; cmdAnlegen_Click joins folder and
 * field text and opens the import window. The signals are connected before the first ordnerSetzen,
 * so that call already runs through them.
 */
#include "groups/frmGruppenImportieren.h"

#include "app/bausteine.h"
#include "app/hauptbilder.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "groups/frmImportGruppenText.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmGruppenImportieren::frmGruppenImportieren()
{
    setObjectName(QStringLiteral("frmGruppenImportieren"));
    setWindowTitle(QStringLiteral("Gruppen importieren"));
    setWindowIcon(BaumBild(QStringLiteral("Group")));

    Label1 = Beschriftung(this, "Label1", QStringLiteral("Gewünschte Datei mit der Maus auswählen"));
    Hervorheben(Label1);

    m_ordnerModell = new QFileSystemModel(this);
    m_ordnerModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // QFileSystemModel fetches nothing until setRootPath is called. The tree gets no root index,
    // so it shows the model from its top, on Windows with the drives.
    m_ordnerModell->setRootPath(QDir::rootPath());
    Dir1 = Benannt(new QTreeView(this), "Dir1");
    Dir1->setModel(m_ordnerModell);
    Dir1->setHeaderHidden(true);
    for (int c = 1; c < m_ordnerModell->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setMinimumSize(260, 240);
    File1 = Benannt(new QListWidget(this), "File1");
    File1->setMinimumSize(240, 240);
    // ordnerSetzen adds the names already sorted without regard to case; the list keeps that
    // order.
    File1->setSortingEnabled(false);

    auto* lblDatei = Beschriftung(this, "Label2", QStringLiteral("Importdateiname:"));
    txtImportdatei = Textfeld(this, "txtImportdatei");
    lblPflicht = Beschriftung(this, "lblPflicht",
                              QStringLiteral("Es werden als Pflichtfelder mindestens erwartet:     Gruppenname und "
                                             "Gruppentyp, wobei der Gruppentyp über eine Ziffer angegeben wird. "));
    lblPflicht->setWordWrap(true);
    lblTypen = Beschriftung(this, "lblTypen",
                            QStringLiteral("4 = Domänenlokale Gruppe   2 = Globale Gruppe               "
                                           "8 = Universale Gruppe"));
    lblTypen->setWordWrap(true);
    cmdBack = Benannt(new QPushButton(QStringLiteral("Zurück"), this), "cmdBack");
    cmdAnlegen = Benannt(new QPushButton(QStringLiteral("Weiter "), this), "cmdAnlegen");
    cmdAnlegen->setDefault(true);

    auto* listen = new QHBoxLayout;
    listen->addWidget(Dir1, 1);
    listen->addWidget(File1, 1);
    auto* datei = new QHBoxLayout;
    datei->addWidget(lblDatei);
    datei->addWidget(txtImportdatei, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdBack);
    unten->addStretch(1);
    unten->addWidget(cmdAnlegen);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(listen, 1);
    l->addLayout(datei);
    l->addWidget(lblPflicht);
    l->addWidget(lblTypen);
    l->addLayout(unten);
    resize(640, 480);

    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    ordnerSetzen(m_ordnerModell->filePath(i));
            });
    // The folders are read in the background: the chosen one is scrolled into
    // view once its parents are there.
    connect(m_ordnerModell, &QFileSystemModel::directoryLoaded, this, [this](const QString& pfad) {
        // Reacts to the chosen folder and the folders above it: with m_ordner "C:/Prog/Import",
        // the notice for "C:/Prog" scrolls, the one for "D:/Daten" does not.
        if (!m_ordner.startsWith(pfad))
            return;
        const QModelIndex i = m_ordnerModell->index(m_ordner);
        if (i.isValid())
            Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
    });
    // itemClicked also fires on the entry that is already current, so a name overwritten by hand
    // can be fetched again; currentItemChanged covers the arrow keys.
    connect(File1, &QListWidget::itemClicked, this, &frmGruppenImportieren::File1_Click);
    connect(File1, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* e) { File1_Click(e); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { cmdAnlegen_Click(); });
    connect(cmdAnlegen, &QPushButton::clicked, this, &frmGruppenImportieren::cmdAnlegen_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmGruppenImportieren::cmdBack_Click);

    // Load: the Import folder below the program folder, then the saved state.
    const QString import = ProgrammUnterpfad(QStringLiteral("Import"));
    QDir().mkpath(import);
    ordnerSetzen(import);
    FormularLaden(this);
}

// The path is cleaned first, so "C:/Prog/Import/" and "C:/Prog/Import" count as the same folder
// and the second call returns without reading it again.
void frmGruppenImportieren::ordnerSetzen(const QString& pfad)
{
    const QString ordner = QDir::cleanPath(pfad);
    if (ordner == m_ordner)
        return;
    // Stored before the tree moves: setCurrentIndex fires currentChanged, which calls this method
    // again, and that inner call then ends at the comparison above.
    m_ordner = ordner;
    const QModelIndex i = m_ordnerModell->index(ordner);
    // A folder picked in the tree is already current, so scrolling and expanding happen only when
    // the call came from elsewhere.
    if (i.isValid() && Dir1->currentIndex() != i) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
        Dir1->expand(i);
    }
    File1->clear();
    const QStringList dateien =
        QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    File1->addItems(dateien);
}

// The entry is null when the list loses its current item, as on clear() in ordnerSetzen; the name
// in the field then stays.
void frmGruppenImportieren::File1_Click(QListWidgetItem* eintrag)
{
    if (eintrag)
        txtImportdatei->setText(eintrag->text());
}

// Importdatei has to be set before the import window is created, because its constructor reads the
// file at once. An empty field yields the folder path with a slash, which the isFile check there
// rejects.
void frmGruppenImportieren::cmdAnlegen_Click()
{
    // The name is not checked here: the import window reports a missing file.
    Modul.Importdatei = m_ordner + u'/' + txtImportdatei->text();
    Form<frmImportGruppenText>().zeigen();
    FormularSpeichern(this);
    FensterRegister::entladen(this);
}

void frmGruppenImportieren::cmdBack_Click()
{
    FensterRegister::entladen(this);
}
