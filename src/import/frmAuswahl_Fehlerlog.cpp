/*
 * Lets the user pick a log file through three linked lists and hands its path to the desktop's
 * viewer. Choosing a drive moves the folder list, whose pfadGeaendert signal makes dateienZeigen
 * refill the file list and bring the drive list into line. Code that sets the folder directly goes
 * through the same signal, so all three lists stay in step. A click copies the file name into the
 * text field, and cmdTesten_Click joins that name with the current folder.
 */
#include "import/frmAuswahl_Fehlerlog.h"

#include "app/bausteine.h"
#include "app/dateilisten.h"
#include "app/hauptmenue.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

// The drive (mount point) that holds the path: the longest root that is a prefix.
QString laufwerkVon(const QString& pfad)
{
    // Made absolute and cleaned first, because the roots are compared as plain text.
    const QString p = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    QString bestes = QDir::rootPath();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString wurzel = v.rootPath();
        // The slash at the end keeps a root from matching a longer name beside it: "/mnt/data"
        // must not claim "/mnt/database/x". A root that already ends in a slash, such as "/", is
        // used as it is.
        const bool darin = p == wurzel || p.startsWith(wurzel.endsWith(u'/') ? wurzel : wurzel + u'/');
        // Mount points can be nested, so the longest match wins: for "/mnt/usb/logs" that is
        // "/mnt/usb" and not "/".
        if (darin && wurzel.size() > bestes.size())
            bestes = wurzel;
    }
    return bestes;
}

} // namespace

// ---------------------------------------------------------------- folder list

Logordnerliste::Logordnerliste(QWidget* eltern) : QListWidget(eltern)
{
    // Activating an entry goes through setPfad like a call from outside, so an unreadable folder
    // leaves the list unchanged here too.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* e) { setPfad(Dateilisten::eintragsordner(e)); });
}

bool Logordnerliste::setPfad(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    // The path is stored before the list is filled and the signal sent, so receivers that ask
    // pfad() already get the new folder. The signal is sent even when the folder is the same as
    // before, which makes setPfad usable as a refresh.
    m_pfad = QDir::cleanPath(info.absoluteFilePath());
    Dateilisten::ordnerlisteFuellen(this, m_pfad);
    emit pfadGeaendert(m_pfad);
    return true;
}

// ---------------------------------------------------------------- window

frmAuswahl_Fehlerlog::frmAuswahl_Fehlerlog()
{
    setObjectName(QStringLiteral("frmAuswahl_Fehlerlog"));
    setWindowTitle(QStringLiteral("Auswahl Logfile"));

    Label4 = Beschriftung(this, "Label4", QStringLiteral("Logfile Userimport öffnen"));
    Hervorheben(Label4, 1.3);
    lblText = Beschriftung(this, "lblText", QStringLiteral("<JAHR><Monat><Tag>_<Uhrzeit>"));
    // Without plain text the angle brackets could be taken for markup and the placeholders would
    // vanish.
    lblText->setTextFormat(Qt::PlainText);

    Drive1 = Benannt(new QComboBox(this), "Drive1");
    // Only drives that are ready and readable are offered, and findText keeps a root that is
    // mounted twice from appearing twice.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isReadable() &&
            Drive1->findText(v.rootPath()) < 0)
            Drive1->addItem(v.rootPath());
    Dir1 = Benannt(new Logordnerliste(this), "Dir1");
    Dir1->setMinimumSize(240, 220);
    File1 = Benannt(new QListWidget(this), "File1");
    File1->setMinimumSize(240, 220);
    txtLogfile = Textfeld(this, "txtLogfile");
    cmdTesten = Knopf(this, "cmdTesten", QStringLiteral("Datei überprüfen"));
    cmdTesten->setDefault(true);
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral(" Zurück"));

    auto* rahmen = new QGroupBox(QStringLiteral("Auswahl Import-Logfile"), this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(rahmen);
    g->addWidget(Beschriftung(rahmen, "Label2", QStringLiteral("Laufwerk:")), 0, 0);
    g->addWidget(Drive1, 1, 0);
    g->addWidget(Beschriftung(rahmen, "Label3", QStringLiteral("Verzeichnis:")), 2, 0);
    g->addWidget(Dir1, 3, 0);
    g->addWidget(Beschriftung(rahmen, "Label3_1", QStringLiteral("Datei per Klick auswählen:")), 2, 1);
    g->addWidget(File1, 3, 1);
    g->addWidget(txtLogfile, 4, 0, 1, 2);
    g->setRowStretch(3, 1);

    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdCancel);
    unten->addStretch(1);
    unten->addWidget(cmdTesten);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label4);
    l->addWidget(lblText);
    l->addWidget(rahmen, 1);
    l->addLayout(unten);
    resize(560, 460);

    // Connected only after the drive list is filled; otherwise adding the first drive would
    // already trigger Drive1_Change.
    connect(Drive1, &QComboBox::currentTextChanged, this, &frmAuswahl_Fehlerlog::Drive1_Change);
    connect(Dir1, &Logordnerliste::pfadGeaendert, this, &frmAuswahl_Fehlerlog::dateienZeigen);
    connect(File1, &QListWidget::itemClicked, this, &frmAuswahl_Fehlerlog::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmAuswahl_Fehlerlog::File1_DblClick);
    connect(cmdTesten, &QPushButton::clicked, this, &frmAuswahl_Fehlerlog::cmdTesten_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswahl_Fehlerlog::cmdCancel_Click);

    // Load: the program folder's drive, then its error-log folder (made when
    // missing; each step that fails is passed over).
    const QString programm = QDir::cleanPath(Modul.Programmpfad);
    // findText gives -1 when the drive is not in the list; the selection then stays as it is and
    // the folder is still set below.
    const int laufwerk = Drive1->findText(laufwerkVon(programm));
    if (laufwerk >= 0)
        Drive1->setCurrentIndex(laufwerk);
    const QString fehlerlogs = ProgrammUnterpfad(QStringLiteral("Logs/Fehler"));
    // mkdir creates the last level only, so it fails when "Logs" itself is missing; setPfad then
    // returns false and the list keeps its folder.
    if (!QFileInfo(fehlerlogs).isDir())
        QDir().mkdir(fehlerlogs);
    // Set by name as the last step, because choosing the drive above may have moved the list to
    // that drive's root. The signal from here also fills the file list.
    Dir1->setPfad(fehlerlogs);
}

void frmAuswahl_Fehlerlog::Drive1_Change()
{
    // The lookup below falls back to the drive's root when no folder is remembered for it. The
    // second attempt with the root covers a remembered folder that has since been deleted or
    // locked.
    const QString laufwerk = Drive1->currentText();
    // A drive that cannot be read leaves the folder list where it was.
    if (!Dir1->setPfad(m_ordnerJeLaufwerk.value(laufwerk, laufwerk)))
        Dir1->setPfad(laufwerk);
}

void frmAuswahl_Fehlerlog::dateienZeigen(const QString& ordner)
{
    // Remembered under the drive that really holds the folder, which need not be the one selected
    // at the moment.
    m_ordnerJeLaufwerk.insert(laufwerkVon(ordner), ordner);
    {
        // The drive follows a folder set by name without moving the folder list back.
        const QSignalBlocker still(Drive1);
        // The folder may lie on a drive that was left out of the list; the selection then stays.
        const int i = Drive1->findText(laufwerkVon(ordner));
        if (i >= 0)
            Drive1->setCurrentIndex(i);
    }
    // The import's heading and name hint belong to its error logs only.
    const bool importlogs =
        QDir::cleanPath(ordner) == QDir::cleanPath(ProgrammUnterpfad(QStringLiteral("Logs/Fehler")));
    Label4->setText(importlogs ? QStringLiteral("Logfile Userimport öffnen") : windowTitle());
    lblText->setVisible(importlogs);
    File1->clear();
    // Hidden and system files are listed as well, sorted by name.
    File1->addItems(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
}

void frmAuswahl_Fehlerlog::File1_Click(QListWidgetItem* eintrag)
{
    txtLogfile->setText(eintrag->text());
}

void frmAuswahl_Fehlerlog::File1_DblClick(QListWidgetItem* eintrag)
{
    // Sets the name itself instead of relying on an earlier click, so the file opened is always
    // the one double-clicked.
    File1_Click(eintrag);
    cmdTesten_Click();
}

void frmAuswahl_Fehlerlog::cmdTesten_Click()
{
    if (txtLogfile->text().isEmpty()) {
        Meldung(QStringLiteral("Bitte erst eine Datei auswählen!"), MB::Information,
                QStringLiteral("Dateiname fehlt"));
        return;
    }
    // The name as typed, in the folder list's folder; the editor is not waited
    // for. Without a program for it the desktop says where the file lies.
    if (auto& zeigen = BefehlsumgebungAktuell().dateiAnzeigen)
        zeigen(Dateilisten::verbinden(Dir1->pfad(), txtLogfile->text()));
}

void frmAuswahl_Fehlerlog::cmdCancel_Click()
{
    // Only hidden, so the folder, the typed name and the remembered folders are still there at the
    // next opening.
    hide();
}
