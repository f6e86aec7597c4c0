/*
 * Lets the user pick a folder and a file name for an export and hands the joined path over in the
 * global Exportdatei. The drive, folder and file lists come from a Dateilisten child, whose
 * ordnerGewechselt signal keeps m_ordner in step; confirming joins m_ordner with the text box.
 * auswaehlen() runs the window modally and learns of a confirmation through its own connection,
 * because the back and confirm buttons both end in an unload.
 */
#include "app/frmAuswahlSpeicherort.h"

#include "app/dateilisten.h"

#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

QString Exportdatei;

namespace {

QString verbinden(const QString& ordner, const QString& name)
{
    return Dateilisten::verbinden(ordner, name);
}

// Looks the lists object up among the direct children instead of keeping it in a member; this
// works once the constructor has created it with the window as parent.
Dateilisten* listen(const QWidget* fenster)
{
    return fenster->findChild<Dateilisten*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

frmAuswahlSpeicherort::frmAuswahlSpeicherort()
{
    setObjectName(QStringLiteral("frmAuswahlSpeicherort"));
    setWindowTitle(QStringLiteral("Auswahl Speicherort"));

    auto* kopf = Beschriftung(this, "lblHeader", QStringLiteral("Auswahl Speicherort für Datei"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);

    auto* l3 = new Dateilisten(this);
    Drive1 = l3->Drive1;
    Dir1 = l3->Dir1;
    Dir1->setMinimumSize(240, 200);
    File1 = l3->File1;
    File1->setMinimumSize(200, 200);
    // m_ordner is written only here, so the connection has to exist before the first
    // ordnerSetzen() below; otherwise the start folder would be missed.
    connect(l3, &Dateilisten::ordnerGewechselt, this, [this](const QString& o) { m_ordner = o; });
    cndNeu = new QPushButton(QStringLiteral("Neues Verzeichnis anlegen"), this);
    cndNeu->setObjectName(QStringLiteral("cndNeu"));
    txtExportdatei = new QLineEdit(QStringLiteral("export_users.csv"), this);
    txtExportdatei->setObjectName(QStringLiteral("txtExportdatei"));
    cmdSpeichern = new QPushButton(QStringLiteral(">> Export beginnen  "), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addWidget(new QLabel(QStringLiteral("Bitte den gewünschten Speicherort auswählen!"), this));
    l->addWidget(new QLabel(QStringLiteral("Speicherort Exportdatei::"), this));
    auto* g = new QGridLayout;
    g->addWidget(Drive1, 0, 0);
    g->addWidget(cndNeu, 0, 1);
    g->addWidget(Dir1, 1, 0);
    g->addWidget(File1, 1, 1);
    l->addLayout(g, 1);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Exportdateiname:"), this));
    name->addWidget(txtExportdatei, 1);
    l->addLayout(name);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdSpeichern);
    l->addLayout(unten);

    // Drive and file name of the last use; the folder list starts in Export.
    FormularLaden(this);
    // The result is ignored: when the Export folder cannot be read, the lists stay where they are.
    ordnerSetzen(verbinden(Modul.Programmpfad, QStringLiteral("Export")));

    connect(File1, &QListWidget::itemClicked, this, &frmAuswahlSpeicherort::datei_Click);
    connect(cndNeu, &QPushButton::clicked, this, &frmAuswahlSpeicherort::cndNeu_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmAuswahlSpeicherort::cmdSpeichern_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}

bool frmAuswahlSpeicherort::auswaehlen(QWidget* besitzer)
{
    // The QPointer becomes null if the window is destroyed while it is shown, so the code after
    // modalZeigen() can tell whether it still exists.
    QPointer<frmAuswahlSpeicherort> f = &Form<frmAuswahlSpeicherort>();
    // The window unloads itself when it closes; the answer is caught on the way.
    bool bestaetigt = false;
    const auto verbindung =
        connect(f->cmdSpeichern, &QPushButton::clicked, f, [&bestaetigt] { bestaetigt = true; });
    f->modalZeigen(besitzer);
    // A window that survives must lose this connection, since the lambda writes to a local
    // variable that is gone after the return.
    if (f)
        disconnect(verbindung);
    return bestaetigt;
}

bool frmAuswahlSpeicherort::ordnerSetzen(const QString& pfad)
{
    return listen(this)->ordnerSetzen(pfad);
}

void frmAuswahlSpeicherort::datei_Click(QListWidgetItem* eintrag)
{
    // Yes only copies the name into the text box; no file is touched here. Other answers leave the
    // text box as it was.
    if (Meldung(QStringLiteral("Wollen Sie diese Datei überschreiben?"), MB::YesNo | MB::Question,
                eintrag->text()) == MB::AntwortYes)
        txtExportdatei->setText(eintrag->text());
}

void frmAuswahlSpeicherort::cndNeu_Click()
{
    bool ok = false;
    const QString antwort =
        QInputDialog::getText(
            this, QStringLiteral("Neues Verzeichnis im Ordner ") + m_ordner + QStringLiteral(" anlegen"),
            QStringLiteral("Name des neuen Verzeichnisses"), QLineEdit::Normal, QStringLiteral("Export"), &ok)
            .trimmed();
    if (!ok || antwort.isEmpty())
        return;
    const QString pfad = verbinden(m_ordner, antwort);
    // A slash or one of the dot names would lead away from a direct child of the current folder,
    // so "a/b" and ".." are refused before mkdir() runs.
    bool fehler =
        antwort.contains(QLatin1Char('/')) || antwort == QLatin1String(".") || antwort == QLatin1String("..");
    // A folder that already exists counts as success and is simply opened; mkdir() would report
    // failure for it.
    if (!fehler && !QFileInfo(pfad).isDir())
        fehler = !QDir().mkdir(pfad);
    if (fehler)
        Meldung(QStringLiteral("Fehler bei der Anlage des Verzeichnisses!"), MB::OK);
    else
        ordnerSetzen(pfad);
}

void frmAuswahlSpeicherort::cmdSpeichern_Click()
{
    // Joined before the unload, while the text box can still be read.
    Exportdatei = verbinden(m_ordner, txtExportdatei->text());
    FensterRegister::entladen(this);
}

// Counterpart of FormularLaden() in the constructor; it saves without asking whether the user
// confirmed.
void frmAuswahlSpeicherort::beimEntladen()
{
    FormularSpeichern(this);
}
