/*
 * Runs the condition dialogs of the printer and share steps with one window class that takes its
 * texts from a Bedingungsdialog entry. BedingungsdialogOeffnen fetches the window, names the
 * chosen row in it and shows it. Accepting looks up the selected row in the step's own list and
 * writes the condition there, so the step window must still be loaded. In the OU dialogs a picker
 * can fill the input, and ouGesetzt brings its path into the stored form.
 */
#include "logonscripts/frmLoginskriptBedingung.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/text.h"
#include "logonscripts/listenbilder.h"
#include "logonscripts/loginskriptschritt.h"
#include "logonscripts/netzlaufwerke.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel* mehrzeilig(QWidget* eltern, const char* name, const char* text)
{
    QLabel* l = Beschriftung(eltern, name, QString::fromUtf8(text));
    l->setWordWrap(true);
    return l;
}

} // namespace

frmLoginskriptBedingung::frmLoginskriptBedingung(const Bedingungsdialog& art) : m_art(art)
{
    // The object name must be the table's window name, because cmdOUaussuchen_Click hands it to
    // the picker as the caller.
    setObjectName(QString::fromLatin1(art.fenster));
    setWindowTitle(QString::fromUtf8(art.titel));
    const bool drucker = art.schritt == 3;

    auto* band = Benannt(new QFrame(this), "picHeader");
    Farbfeld(band, QColor(0, 70, 140));
    lblKopf = Beschriftung(band, art.kopfName, QString::fromUtf8(art.kopf));
    Hervorheben(lblKopf, 1.2);
    // The sample path shows until BedingungsdialogOeffnen puts in the row's text. It finds the
    // label by this name.
    lblZeile = Beschriftung(band, drucker ? "lblDrucker" : "lblFreigabe",
                            drucker ? QStringLiteral("\\\\Druckserver\\Druckerfreigabe")
                                    : QStringLiteral("\\\\Fileserver\\Ordnerfreigabe"));
    Hervorheben(lblZeile);
    auto* kopf = new QVBoxLayout(band);
    kopf->addWidget(lblKopf);
    kopf->addWidget(lblZeile);

    Label1 = mehrzeilig(this, "Label1", art.anleitung);
    txtEingabe = Textfeld(this, art.eingabe);
    Label2 = mehrzeilig(this, "Label2", art.beispiel);
    Label2->setVisible(*art.beispiel != '\0');
    Hervorheben(Label2);
    Label3 = mehrzeilig(this, "Label3", art.hilfe1);
    Label4 = mehrzeilig(this, "Label4", art.hilfe2);
    cmdUebernehmen = Knopf(this, "cmdUebernehmen", QStringLiteral(">> Bedingung übernehmen   "));
    cmdUebernehmen->setDefault(true);
    cmdESC = Knopf(this, "cmdESC", QStringLiteral(" Abbruch"));

    auto* eingabe = new QHBoxLayout;
    eingabe->addWidget(txtEingabe, 1);
    // Only the OU entries get the picker button and the path clean-up; in the others the input is
    // left alone.
    if (art.praefix == BedingungOU) {
        cmdOUaussuchen = Knopf(this, "cmdOUaussuchen", QStringLiteral("OU suchen"));
        eingabe->addWidget(cmdOUaussuchen);
        connect(cmdOUaussuchen, &QPushButton::clicked, this, &frmLoginskriptBedingung::cmdOUaussuchen_Click);
        // The picker writes its path in; typing does not go through here.
        connect(txtEingabe, &QLineEdit::textChanged, this, &frmLoginskriptBedingung::ouGesetzt);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdESC);
    knoepfe->addWidget(cmdUebernehmen);

    auto* l = new QVBoxLayout(this);
    l->addWidget(band);
    l->addWidget(Label1);
    l->addLayout(eingabe);
    l->addSpacing(8);
    l->addWidget(Label2);
    l->addWidget(Label3);
    l->addWidget(Label4);
    l->addStretch();
    l->addLayout(knoepfe);
    resize(520, 290);

    connect(cmdUebernehmen, &QPushButton::clicked, this, &frmLoginskriptBedingung::cmdUebernehmen_Click);
    connect(cmdESC, &QPushButton::clicked, this, &frmLoginskriptBedingung::cmdESC_Click);
}

void frmLoginskriptBedingung::ouGesetzt()
{
    // setText clears the modified flag and typing sets it, so a path edited by hand is not
    // rewritten under the cursor. m_setzt stops the nested call that the setText below triggers
    // through textChanged.
    if (m_setzt || txtEingabe->isModified())
        return;
    const QString pfad = OUPfadAusAuswahl(txtEingabe->text());
    if (pfad == txtEingabe->text())
        return;
    m_setzt = true;
    txtEingabe->setText(pfad);
    m_setzt = false;
}

void frmLoginskriptBedingung::cmdUebernehmen_Click()
{
    // The row selected now, not the one the label names.
    QTreeWidgetItem* zeile = GewaehlteZeile(BedingungZielliste(m_art));
    // Without a row there is nothing to write to, so the dialog closes; an empty input below keeps
    // it open for another try.
    if (!zeile) {
        Meldung(QString::fromUtf8(m_art.keineZeile), MB::OK, QString());
        FensterRegister::entladen(this);
        return;
    }
    // Blanks are removed for this test only; the text stored below keeps them.
    if (BlankeEntfernen(txtEingabe->text()).isEmpty()) {
        Meldung(QString::fromUtf8(m_art.leer), MB::OK, QString());
        txtEingabe->setFocus();
        return;
    }
    // Column 2 holds the condition, and an earlier one in the row is overwritten.
    zeile->setText(2, BedingungstextBilden(m_art.praefix, txtEingabe->text()));
    zeile->setIcon(0, Listenbild(3, m_art.schritt == 3));
    if (QTreeWidget* liste = zeile->treeWidget())
        liste->resizeColumnToContents(2);
    FensterRegister::entladen(this);
}

void frmLoginskriptBedingung::cmdESC_Click()
{
    FensterRegister::entladen(this);
}

void frmLoginskriptBedingung::cmdOUaussuchen_Click()
{
    // Set before the picker is shown, so that it already finds the name of this dialog.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmDirectoryAuswahl"));
}

// Gives nullptr when the step window is not loaded or has no such list. GewaehlteZeile passes that
// on, and the user gets the message for a missing row.
QTreeWidget* BedingungZielliste(const Bedingungsdialog& art)
{
    QWidget* schritt = FensterRegister::finden(LoginskriptSchrittName(art.schritt));
    return schritt ? schritt->findChild<QTreeWidget*>(QStringLiteral("ListView1")) : nullptr;
}

QTreeWidgetItem* GewaehlteZeile(QTreeWidget* liste)
{
    if (!liste)
        return nullptr;
    QTreeWidgetItem* aktuell = liste->currentItem();
    // In Qt the current item need not be selected: a row deselected with Ctrl and click stays
    // current. In that case the first selected row counts, if there is one.
    if (aktuell && aktuell->isSelected())
        return aktuell;
    const QList<QTreeWidgetItem*> gewaehlt = liste->selectedItems();
    return gewaehlt.isEmpty() ? nullptr : gewaehlt.first();
}

// A null zeile leaves the label as it is. A name missing from the table, or a window that cannot
// be fetched, ends the call without showing anything.
void BedingungsdialogOeffnen(const QString& fenster, const QString* zeile)
{
    const Bedingungsdialog* art = BedingungsdialogVon(fenster);
    QWidget* dialog = FensterHolen(fenster);
    if (!art || !dialog)
        return;
    if (zeile)
        if (auto* l = dialog->findChild<QLabel*>(ZeilenlabelName(*art)))
            l->setText(*zeile);
    FensterZeigen(fenster);
}
