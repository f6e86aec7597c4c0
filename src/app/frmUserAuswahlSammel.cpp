#include "app/frmUserAuswahlSammel.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/gruppenauswahl.h"
#include "app/userauswahl.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

frmUserAuswahlSammel::frmUserAuswahlSammel()
{
    setObjectName(QStringLiteral("frmUserAuswahlSammel"));
    kopfBauen(kBandBlau);
    auto* lblSammel = Beschriftung(this, "lblSammel", QStringLiteral("Sammeländerung:"));
    Hervorheben(lblSammel);
    auto* lblAuswahl = Beschriftung(this, "lblAuswahl", QStringLiteral("Auswahl der User"));
    Hervorheben(lblAuswahl, 1.3);

    baumseiteBauen({}, 330);
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral(">> Auswahl übernehmen  "));
    cmdFertig->setDefault(true);
    einlesenBauen();
    cachesBauen();
    mitOUBauen();
    entfernenBauen();
    cmdBack = Knopf(this, "cmdBack", QStringLiteral("Abbruch / Zurück"));

    lstExport = listeBauen("lstExport", 220);
    m_listendatei = ProgrammUnterpfad(QStringLiteral("Config/Sammel_list_export.dat"));
    auto* lblZuAendern = Beschriftung(this, "lblZuAendern", QStringLiteral("zu ändernde User:"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lblSammel);
    kopf->addWidget(lblAuswahl);
    kopf->addStretch(1);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addLayout(kopf);
    // Left: tree and groups with their commands; middle: removal; right: found list.
    gesamt->addLayout(spalten(linkeSpalte(), "lblEntfernen",
                              rechteSpalte(lblZuAendern, mehrfachHinweis("lblHinweis"), cmdSaveList)),
                      1);
    gesamt->addLayout(knopfzeile(cmdBack, cmdFertig));
    resize(760, 600);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdGruppeOK_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdFertig_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdEinlesen_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdSortieren_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmUserAuswahlSammel::cmdBack_Click);

    oeffnen();
}

void frmUserAuswahlSammel::listeGeladen()
{
    exportFuellen(gefunden());
}

void frmUserAuswahlSammel::gruppenGefuellt()
{
    tree1->gruppenAnkreuzbar();
}

void frmUserAuswahlSammel::exportFuellen(QStringList logins)
{
    // Alphabetical without regard to case, as the sorted list box keeps it.
    std::stable_sort(logins.begin(), logins.end(), GruppenAlphabetisch);
    lstExport->setUpdatesEnabled(false);
    lstExport->clear();
    lstExport->addItems(logins);
    lstExport->setUpdatesEnabled(true);
}

void frmUserAuswahlSammel::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    WartefensterZeigen(QStringLiteral("Bitte Geduld! \r\nUser werden in Liste übernommen..."));
    auto ende = qScopeGuard([this] {
        anzahlZeigen();
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
    });
    lstExport->clear();

    QStringList logins;
    const auto hinzu = [&](const QString& login) { logins << login; };
    // "[ALLE USER]" takes every account; groups and nodes below it are not taken.
    if (gruppenSammeln([](const QListWidgetItem* e) { return e->checkState() == Qt::Checked; }, hinzu,
                       true)) {
        exportFuellen(logins);
        return;
    }
    KnotenLogins(tree1->angehakteKnoten(), {.zaehlen = true, .nachgeben = true}, hinzu);
    exportFuellen(logins);
    ende.dismiss();
    anzahlZeigen();
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
    zeigen();
}

void frmUserAuswahlSammel::cmdFertig_Click()
{
    const QStringList logins = gefunden();
    if (logins.size() > kHoechstzahl) {
        // Cutting the list would drop users without a word: nothing is handed over.
        Meldung(QStringLiteral("Es können höchstens ") + QString::number(kHoechstzahl) +
                    QStringLiteral(" User übernommen werden, die Liste enthält ") +
                    QString::number(logins.size()) +
                    QStringLiteral(" User.\r\nBitte die Auswahl verkleinern!"),
                MB::OK + MB::Exclamation, QStringLiteral("Zu viele User"));
        return;
    }
    Modul.UserAuswahl = logins;
    Modul.UserAuswahlAnzahl = int(logins.size());
    UserAuswahlUebergabe() = logins;
    Modul.UserAuswahlNeu = true;
    hide();
}

void frmUserAuswahlSammel::cmdEinlesen_Click()
{
    if (NeuEinlesenFragen()) {
        WarteZeiger warten;
        tree1->AD_Einlesen(Modul.Domaene);
        lstExport->clear();
    }
    anzahlZeigen();
    ruheZeigen();
}

void frmUserAuswahlSammel::cmdSortieren_Click()
{
    // The ticks stay with their groups.
    QStringList angehakt;
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (lstGruppen->item(i)->checkState() == Qt::Checked)
            angehakt << lstGruppen->item(i)->text();
    ListeSortieren(lstGruppen);
    tree1->gruppenAnkreuzbar();
    for (int i = 0; i < lstGruppen->count(); ++i)
        if (angehakt.removeOne(lstGruppen->item(i)->text()))
            lstGruppen->item(i)->setCheckState(Qt::Checked);
}

void frmUserAuswahlSammel::cmdBack_Click()
{
    FensterRegister::entladen(this);
}
