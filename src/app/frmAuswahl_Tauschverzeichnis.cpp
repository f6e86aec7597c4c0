/*
 * Lets the user choose a folder on the computer that the file-server layer reports as local and
 * hands it to the window that asked for it. Folder changes go through Dir1, and anzeigen() then
 * pulls the drive box and the text box along. The take-over reads the text box, stores the text in
 * Modul.AuswahlErgebnis and writes it into the caller's field. Modul.AufrufendesFormular must hold
 * the caller's name by then, since the target window is found through it.
 */
#include "app/frmAuswahl_Tauschverzeichnis.h"

#include "app/fensterarten.h"
#include "app/ordnerliste.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/fileserver/dateiserver.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "C:\" for a drive, the folder itself otherwise.
QString laufwerkswurzel(const QString& laufwerk)
{
    // Keeps the first two characters and adds a backslash, so "D:" and "D:\Tausch" both give
    // "D:\".
    return laufwerk.left(2) + QLatin1Char('\\');
}

} // namespace

frmAuswahl_Tauschverzeichnis::frmAuswahl_Tauschverzeichnis()
{
    setObjectName(QStringLiteral("frmAuswahl_Tauschverzeichnis"));
    setWindowTitle(QStringLiteral("Klassentauschverzeichnis auswählen"));

    auto* kopf = new QLabel(QStringLiteral("Grundverzeichnis für Tauschordner"), this);
    kopf->setObjectName(QStringLiteral("lblHeader"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    kopf->setAutoFillBackground(true);
    kopf->setBackgroundRole(QPalette::Base);
    kopf->setMargin(8);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new Ordnerliste(this);
    Dir1->setMinimumSize(280, 220);
    cndNeu = new QPushButton(QStringLiteral("Neues Verzeichnis anlegen"), this);
    cndNeu->setObjectName(QStringLiteral("cndNeu"));
    txtKlassentauschverzeichnis = new QLineEdit(this);
    txtKlassentauschverzeichnis->setObjectName(QStringLiteral("txtKlassentauschverzeichnis"));
    cmdAnlegen = new QPushButton(QStringLiteral(">> Verzeichnis übernehmen "), this);
    cmdAnlegen->setObjectName(QStringLiteral("cmdAnlegen"));
    cmdZurueck = new QPushButton(QStringLiteral(" Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(kopf);
    l->addWidget(new QLabel(QStringLiteral("Speicherort Klassenverzeichnisse:"), this));
    l->addWidget(new QLabel(QStringLiteral("Bitte den gewünschten Speicherort auswählen!"), this));
    auto* mitte = new QHBoxLayout;
    auto* listen = new QVBoxLayout;
    listen->addWidget(Drive1);
    listen->addWidget(Dir1, 1);
    mitte->addLayout(listen, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(cndNeu);
    rechts->addStretch(1);
    mitte->addLayout(rechts);
    l->addLayout(mitte, 1);
    l->addWidget(new QLabel(QStringLiteral("Ausgewähltes Verzeichnis:"), this));
    l->addWidget(txtKlassentauschverzeichnis);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdZurueck);
    unten->addStretch(1);
    unten->addWidget(cmdAnlegen);
    l->addLayout(unten);

    Dateiserver& fs = DateiserverAktiv();
    // The visible text may carry the label, as in "D: [Daten]"; the bare drive name goes into the
    // item data, which the root path and the findData() lookups rely on.
    for (const Laufwerk& lw : fs.laufwerke(fs.lokalerRechner()))
        Drive1->addItem(lw.bezeichnung.isEmpty() ? lw.name : lw.name + QStringLiteral(" [") + lw.bezeichnung +
                                                                 QLatin1Char(']'),
                        lw.name);
    // Opens at the first drive's root; the text box shows it from the start.
    if (Drive1->count() > 0)
        ordnerSetzen(laufwerkswurzel(Drive1->itemData(0).toString()));

    // activated is emitted for a user's choice only, so the setCurrentIndex() calls here and in
    // anzeigen() do not start another folder change.
    connect(Drive1, &QComboBox::activated, this, [this](int i) {
        if (!ordnerSetzen(laufwerkswurzel(Drive1->itemData(i).toString()))) {
            // An unreadable drive leaves the list where it was.
            const int alt = Drive1->findData(ordner().left(2));
            // The box already shows the refused drive at this point and has to be set back; if no
            // entry matches, findData() gives -1 and the box shows no selection.
            Drive1->setCurrentIndex(alt);
        }
    });
    // The text box can be edited by hand; a click in the list replaces such text with the list's
    // folder.
    connect(Dir1, &QListWidget::itemClicked, this,
            [this] { txtKlassentauschverzeichnis->setText(ordner()); });
    connect(Dir1, &Ordnerliste::ordnerGewechselt, this, &frmAuswahl_Tauschverzeichnis::anzeigen);
    connect(cndNeu, &QPushButton::clicked, this, &frmAuswahl_Tauschverzeichnis::cndNeu_Click);
    connect(cmdAnlegen, &QPushButton::clicked, this, &frmAuswahl_Tauschverzeichnis::cmdAnlegen_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { FensterRegister::entladen(this); });
}

QString frmAuswahl_Tauschverzeichnis::ordner() const
{
    return Dir1->ordner();
}

bool frmAuswahl_Tauschverzeichnis::ordnerSetzen(const QString& pfad)
{
    Dateiserver& fs = DateiserverAktiv();
    // Checked before anything is changed, so a refused path leaves the list, the drive box and the
    // text box as they were.
    if (pfad.isEmpty() || !fs.ordnerExistiert(pfad, fs.lokalerRechner()))
        return false;
    Dir1->ordnerSetzen(pfad);
    anzeigen();
    return true;
}

// The drive and the text box follow the folder list.
void frmAuswahl_Tauschverzeichnis::anzeigen()
{
    // Qt::MatchFixedString compares the whole text without regard to case, so "d:\Tausch" still
    // finds the entry "D:". A folder that matches no drive leaves the box unchanged.
    const int i = Drive1->findData(ordner().left(2), Qt::UserRole, Qt::MatchFixedString);
    if (i >= 0)
        Drive1->setCurrentIndex(i);
    txtKlassentauschverzeichnis->setText(ordner());
}

void frmAuswahl_Tauschverzeichnis::cndNeu_Click()
{
    bool ok = false;
    const QString antwort =
        QInputDialog::getText(this, QStringLiteral("Neues Verzeichnis im Ordner ") + ordner() +
                                        QStringLiteral(" anlegen"),
                              QStringLiteral("Name des neuen Verzeichnisses"), QLineEdit::Normal,
                              QStringLiteral("Klassentauschverzeichnis"), &ok)
            .trimmed();
    // A cancel, a blank name or a list without a folder creates nothing and shows no message.
    if (ok && !antwort.isEmpty() && !ordner().isEmpty()) {
        Dateiserver& fs = DateiserverAktiv();
        const QString pfad = Ordnerliste::unterordner(ordner(), antwort);
        // Both separators are refused, because a name such as "a\b" would address a deeper folder
        // instead of one new child.
        bool fehler = antwort.contains(QLatin1Char('\\')) || antwort.contains(QLatin1Char('/'));
        // An existing folder is no error and is simply opened, so the suggested name can be
        // confirmed again on a later visit.
        if (!fehler && !fs.ordnerExistiert(pfad, fs.lokalerRechner()))
            fehler = !fs.ordnerErstellen(pfad, fs.lokalerRechner()).ok();
        if (fehler)
            Meldung(QStringLiteral("Fehler bei der Anlage des Verzeichnisses!"), MB::OK);
        else
            ordnerSetzen(pfad);
    }
    // Runs after every outcome, so text typed by hand gives way to the list's folder even when
    // nothing was created.
    txtKlassentauschverzeichnis->setText(ordner());
}

void frmAuswahl_Tauschverzeichnis::cmdAnlegen_Click()
{
    // Only hidden for now: the text box is read next, and the unload comes last.
    hide();
    Modul.AuswahlErgebnis = txtKlassentauschverzeichnis->text();
    // These callers get the path written into their txtOrdnerKlassenverzeichnis. For another
    // caller name the choice is left in Modul.AuswahlErgebnis alone.
    static const char* const aufrufer[] = {"frmUserimportKlassen", "frmAbgleichSchritt04", "frmSammel_Klassentausch"};
    for (const char* name : aufrufer) {
        if (Modul.AufrufendesFormular != QLatin1String(name))
            continue;
        // Without a window the choice stays in Modul.AuswahlErgebnis; a window that lacks the
        // field is still shown, just without text and focus.
        if (QWidget* fenster = FensterHolen(QLatin1String(name))) {
            auto* t = fenster->findChild<QLineEdit*>(QStringLiteral("txtOrdnerKlassenverzeichnis"));
            if (t)
                t->setText(Modul.AuswahlErgebnis);
            fenster->show();
            if (t)
                t->setFocus();
        }
        break;
    }
    FensterRegister::entladen(this);
}
