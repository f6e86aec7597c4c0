#include "export/frmUserAuswahlExport.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/dateizeigen.h"
#include "app/frmAuswahlSpeicherort.h"
#include "app/frmGeduld.h"
#include "app/wartetitel.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "export/ouexport.h"
#include "export/userexport.h"
#include "platform/tabelle/tabelle.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTitelExport = QStringLiteral("Export User");
const QString kCrLf = QStringLiteral("\r\n");

bool listeLeer(const QListWidget* liste)
{
    if (liste->count() > 0)
        return false;
    Meldung(QStringLiteral("Bitte erst die zu exportierenden User auswählen!"), MB::Exclamation,
            QStringLiteral("Keine User in Auswahl"));
    return true;
}

} // namespace

frmUserAuswahlExport::frmUserAuswahlExport()
{
    setObjectName(QStringLiteral("frmUserAuswahlExport"));
    kopfBauen(kBandBlau);
    auto* lblExport = Beschriftung(this, "lblExport", QStringLiteral("Export:"));
    Hervorheben(lblExport);
    auto* lblAuswahl = Beschriftung(this, "lblAuswahl", QStringLiteral("Auswahl der User"));
    Hervorheben(lblAuswahl, 1.3);

    baumseiteBauen({}, 330, QAbstractItemView::ExtendedSelection);
    einlesenBauen();
    cachesBauen();
    mitOUBauen();
    entfernenBauen();
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral("Abbruch / Zurück"));
    cmdUser2Text = Knopf(this, "cmdUser2Text", QStringLiteral("Export der User in Textdatei"));
    cmdUser2Excel = Knopf(this, "cmdUser2Excel", QStringLiteral("Export der User nach Excel"));

    lstExport = listeBauen("lstExport", 220);
    lblAnzahlUser->setText(QStringLiteral("0 User in Auswahl"));
    m_listendatei = ProgrammUnterpfad(QStringLiteral("Config/Sammel_list_export.dat"));
    auto* lblZuExportieren = Beschriftung(this, "lblZuExportieren", QStringLiteral("zu exportierende User:"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lblExport);
    kopf->addWidget(lblAuswahl);
    kopf->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdCancel);
    unten->addStretch(1);
    unten->addWidget(cmdUser2Text);
    unten->addWidget(cmdUser2Excel);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(kopf);
    gesamt->addLayout(spalten(linkeSpalte(), "lblEntfernen",
                              rechteSpalte(lblZuExportieren, mehrfachHinweis("lblHinweis"), cmdSaveList)),
                      1);
    gesamt->addLayout(unten);
    resize(800, 600);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdGruppeOK_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdEinlesen_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdSortieren_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdCancel_Click);
    connect(cmdUser2Text, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdUser2Text_Click);
    connect(cmdUser2Excel, &QPushButton::clicked, this, &frmUserAuswahlExport::cmdUser2Excel_Click);

    oeffnen();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void frmUserAuswahlExport::gruppenNurAuswahl()
{
    for (int i = 0; i < lstGruppen->count(); ++i) {
        QListWidgetItem* e = lstGruppen->item(i);
        e->setData(Qt::CheckStateRole, QVariant());
        e->setFlags(e->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void frmUserAuswahlExport::baumEinlesen()
{
    frmGeduld& g = WartefensterZeigen(
        QStringLiteral("Bitte Geduld! \r\nAlle Gruppen und AD-Objekte werden eingelesen..."));
    g.activateWindow();
    // The read closes the wait window when it ends.
    tree1->AD_Einlesen(Modul.Domaene);
    gruppenNurAuswahl();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

void frmUserAuswahlExport::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    titelSetzen(QStringLiteral("Bitte Geduld! User werden in Liste übernommen..."));
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(2, Modul.Useranzahl));
    lstExport->clear();
    int n = 0;
    const auto hinzu = [&](const QString& login) {
        lstExport->addItem(login);
        ++n;
        ProgressBar1->setValue(qBound(ProgressBar1->minimum(), n, ProgressBar1->maximum()));
    };
    // "[ALLE USER]" takes every account; the later groups and the ticked nodes are not taken.
    if (!gruppenSammeln([](const QListWidgetItem* e) { return e->isSelected(); }, hinzu, true)) {
        // Nodes in the order they were added.
        QList<QTreeWidgetItem*> angehakt;
        for (QTreeWidgetItem* k : OuExportReihenfolge(tree1))
            if (k->checkState(0) == Qt::Checked)
                angehakt << k;
        KnotenLogins(angehakt, {.nachgeben = true}, hinzu);
    }
    anzahlZeigen();
    ProgressBar1->setValue(1);
    titelSetzen(kTitelExport);
    zeigen();
}

void frmUserAuswahlExport::cmdEinlesen_Click()
{
    const bool neu = NeuEinlesenFragen();
    sevXPForm1->repaint();
    if (neu) {
        lstExport->clear();
        lstGruppen->clear();
        WarteZeiger warten;
        baumEinlesen();
    }
    anzahlZeigen();
    ruheZeigen();
}

void frmUserAuswahlExport::cmdSortieren_Click()
{
    // The selection stays with its groups.
    QStringList gewaehlt;
    for (const QListWidgetItem* e : lstGruppen->selectedItems())
        gewaehlt << e->text();
    ListeSortieren(lstGruppen);
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (gewaehlt.removeOne(lstGruppen->item(i)->text()))
            lstGruppen->item(i)->setSelected(true);
}

void frmUserAuswahlExport::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}

void frmUserAuswahlExport::cmdUser2Text_Click()
{
    if (listeLeer(lstExport))
        return;
    // Closed without saving: nothing is written, no earlier file is touched.
    if (!frmAuswahlSpeicherort::auswaehlen(this) || Exportdatei.isEmpty())
        return;
    if (Meldung(QStringLiteral("Soll der Export gestartet werden?"), MB::YesNo,
                QStringLiteral("Export von Usern")) != MB::AntwortYes)
        return;
    const QString pfad = Exportdatei;
    repaint();
    activateWindow();
    const QStringList logins = liste();
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(1, int(logins.size())));
    UserExportErgebnis ergebnis;
    const QStringList zeilen = UserExportTextzeilen(logins, &ergebnis, [this](int i, const QString&) {
        ProgressBar1->setValue(i + 1);
        lstExport->setCurrentRow(i);
        ProgressBar1->repaint();
    });
    const QString fehler = ExportdateiSchreiben(pfad, zeilen);
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    if (!fehler.isEmpty()) {
        Meldung(QStringLiteral("Die Exportdatei ") + QDir::toNativeSeparators(pfad) +
                    QStringLiteral(" konnte nicht geschrieben werden:") + kCrLf + fehler,
                MB::Critical, QStringLiteral("Fehler beim Export"));
        return;
    }
    QString text = QStringLiteral("Exportdatei: ") + QDir::toNativeSeparators(pfad) +
                   QStringLiteral(" erfolgreich angelegt!");
    if (!ergebnis.nichtGefunden.isEmpty()) {
        text += kCrLf + kCrLf + QStringLiteral("Fehler aufgetreten:") + kCrLf;
        for (const QString& l : std::as_const(ergebnis.nichtGefunden))
            text += UserExportNichtGefunden(l) + kCrLf;
    }
    Meldung(text, MB::Information, QStringLiteral("Exportdatei erstellt!"));
    if (Meldung(QStringLiteral("Soll ich die Exportdatei zur Kontrolle öffnen?"), MB::YesNo | MB::Question,
                QString()) == MB::AntwortYes)
        DateiZeigen(pfad, QStringLiteral("Die Exportdatei"));
    FensterRegister::entladen(this);
}

void frmUserAuswahlExport::cmdUser2Excel_Click()
{
    repaint();
    activateWindow();
    // The export's caption goes when it ends, however it ends.
    Wartetitel titel(sevXPForm1, QStringLiteral("Exportiere..."));
    const QStringList logins = liste();
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, qMax(1, int(logins.size())));
    if (listeLeer(lstExport))
        return;
    if (Meldung(QStringLiteral(
                    "Soll ich nun Excel öffnen und alle gewünschten AD-Objekte in die Tabelle einfügen?"),
                MB::YesNo | MB::Information, QStringLiteral("Export der Containerobjekte")) != MB::AntwortYes)
        return;
    UserExportErgebnis ergebnis;
    const Tabellenblatt blatt = UserExportTabelle(logins, &ergebnis, [this, &titel](int i, const QString& login) {
        ProgressBar1->setValue(i + 1);
        lstExport->setCurrentRow(i);
        titel.setzen(QStringLiteral("Exportiere...") + login);
    });
    if (!TabelleZeigen(blatt, QStringLiteral("Userexport"))) {
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        Meldung(QStringLiteral("Kann Excel auf diesem Rechner nicht starten!"), MB::Critical,
                QStringLiteral("Fehler!"));
        return;
    }
    const QString anzahl =
        QString::number(ergebnis.geschrieben) + QStringLiteral(" User nach Excel exportiert!");
    if (ergebnis.nichtGefunden.isEmpty()) {
        Meldung(anzahl + kCrLf + QStringLiteral("Nicht vergessen die Exceldatei zu speichern..."), MB::OK,
                QString());
    } else {
        QString bericht;
        for (const QString& l : std::as_const(ergebnis.nichtGefunden))
            bericht += UserExportNichtGefunden(l) + kCrLf;
        Meldung(anzahl + kCrLf + kCrLf + QStringLiteral("Fehler aufgetreten:") + kCrLf + bericht, MB::OK,
                QStringLiteral("Fehler beim Export"));
    }
    FensterRegister::entladen(this);
}
