#include "workstations/workstationliste.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "platform/shell/erreichbarkeit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Workstationliste::Workstationliste(QWidget* eltern, const QString& fenster,
                                   const WorkstationlisteTexte& texte)
    : QGroupBox(texte.rahmen, eltern), m_fenster(fenster)
{
    setObjectName(QStringLiteral("frmWorkstations"));
    lstWorkstations = Benannt(new QListWidget(this), "lstWorkstations");
    lstWorkstations->setSelectionMode(QAbstractItemView::MultiSelection);
    lstWorkstations->setMinimumSize(180, 160);
    lblWS = Beschriftung(this, "lblWS", texte.beschriftung);
    txtWorkstation = Textfeld(this, "txtWorkstation");
    cmdHinzufuegen = Knopf(this, "cmdHinzufügen", texte.hinzufuegen);
    cmdEntfernen = Knopf(this, "cmdEntfernen", QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
    cmdMehrfachauswahl = Knopf(this, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl Workstations"));

    auto* g = new QGridLayout(this);
    g->addWidget(lblWS, 0, 0);
    g->addWidget(txtWorkstation, 1, 0);
    g->addWidget(cmdHinzufuegen, 2, 0);
    g->addWidget(cmdEntfernen, 3, 0);
    g->addWidget(cmdMehrfachauswahl, 4, 0);
    g->setRowStretch(5, 1);
    g->addWidget(lstWorkstations, 0, 1, 6, 1);
    g->setColumnStretch(1, 1);

    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { cmdHinzufuegen_Click(); });
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { cmdEntfernen_Click(); });
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, [this] { cmdMehrfachauswahl_Click(); });
}

void Workstationliste::cmdHinzufuegen_Click()
{
    const QString text = txtWorkstation->text();
    if (!text.trimmed().isEmpty())
        lstWorkstations->addItem(text);
    // A name listed once already now stands twice: the copy just added goes.
    // A name the chooser listed twice or more is added without a word.
    int gleich = 0;
    for (int i = 0; i < lstWorkstations->count(); ++i) {
        lstWorkstations->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        if (lstWorkstations->item(i)->text() == text)
            ++gleich;
    }
    if (gleich == 2) {
        Meldung(QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"), MB::Information,
                QStringLiteral("Bereits vorhanden:") + text);
        delete lstWorkstations->takeItem(lstWorkstations->count() - 1);
    }
}

void Workstationliste::cmdEntfernen_Click()
{
    for (int i = lstWorkstations->count() - 1; i >= 0; --i)
        if (lstWorkstations->item(i)->isSelected())
            delete lstWorkstations->takeItem(i);
}

void Workstationliste::cmdMehrfachauswahl_Click()
{
    Modul.AufrufendesFormular = m_fenster;
    FensterZeigen(QStringLiteral("frmComputerAuswahl"));
}

QStringList Workstationliste::eintraege() const
{
    QStringList l;
    for (int i = 0; i < lstWorkstations->count(); ++i)
        l << lstWorkstations->item(i)->text();
    return l;
}

QLabel* Erklaerung(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    return l;
}

QString Arbeitsstationsname(const QString& eintrag)
{
    return eintrag.trimmed();
}

bool ArbeitsstationsnameGueltig(const QString& name)
{
    return HostnameGueltig(name);
}
