/*
 * Lets the operator allow the selected users to log in at all workstations or only at those of a
 * list. Two check boxes hold the choice and exclude each other. pruefen() turns the choice into
 * one value, m_wert, and userAendern() puts that same value into each account it is given, so
 * pruefen() must have returned true first. cmdStart_Click() only chooses how the run reports and
 * starts it through sammelLauf().
 */
#include "bulk/frmSammel_Workstations.h"

#include "app/bausteine.h"
#include "app/fenster.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One constant serves both the availability test and the opening, so the two cannot name different
// windows.
const QString kComputerpicker = QStringLiteral("frmComputerAuswahl");
}

// Joins the names with commas from last to first: "PC1", "PC2", "PC3" become "PC3,PC2,PC1", and an
// empty list gives an empty string. The loop tests i before lowering it, so it also holds for size
// 0.
QString WorkstationsVerbinden(const QStringList& namen)
{
    QStringList umgekehrt;
    for (auto i = namen.size(); i-- > 0;)
        umgekehrt << namen.at(i);
    return umgekehrt.join(QLatin1Char(','));
}

frmSammel_Workstations::frmSammel_Workstations()
    : SammelFenster({.name = QStringLiteral("frmSammel_Workstations"),
                     .titel = QString(),
                     .ueberschrift = QStringLiteral("Sammeländerung erlaubte Workstations"),
                     .entladen = SammelEntladen::A})
{
    QLabel* erklaerung = Beschriftung(
        inhalt, "Label8",
        QStringLiteral("Workstations festlegen, an denen sich die ausgewählten User einloggen dürfen"));
    erklaerung->setWordWrap(true);

    auto* erlaubt = new QGroupBox(QStringLiteral("Anmeldung erlaubt:"), inhalt);
    erlaubt->setObjectName(QStringLiteral("Frame17"));
    chkAlleWorkstations = Haken(erlaubt, "chkAlleWorkstations",
                                QStringLiteral("Alle Workstations dürfen benutzt werden"), true);
    (new QVBoxLayout(erlaubt))->addWidget(chkAlleWorkstations);

    auto* nur = new QGroupBox(QStringLiteral("Anmelden nur an folgenden Workstations:"), inhalt);
    nur->setObjectName(QStringLiteral("frmWorkstations"));
    chkNurDieseWorkstations = Haken(nur, "chkNurDieseWorkstations",
                                    QStringLiteral("Nur folgende Workstations dürfen benutzt werden"));
    lstWorkstations = Benannt(new QListWidget(nur), "lstWorkstations");
    lstWorkstations->setSelectionMode(QAbstractItemView::MultiSelection);
    lblWS = Beschriftung(nur, "lblWS", QStringLiteral("Workstation:"));
    txtWorkstation = Textfeld(nur, "txtWorkstation");
    cmdHinzufuegen = Knopf(nur, "cmdHinzufügen", QStringLiteral("Workstation der Liste hinzufügen >>"));
    cmdEntfernen = Knopf(nur, "cmdEntfernen", QStringLiteral("<< gewählte Workstation aus Liste entfernen"));
    cmdMehrfachauswahl = Knopf(nur, "cmdMehrfachauswahl", QStringLiteral("Mehrfachauswahl Workstations"));
    auto* g = new QGridLayout(nur);
    g->addWidget(chkNurDieseWorkstations, 0, 0, 1, 2);
    g->addWidget(lblWS, 1, 0);
    g->addWidget(txtWorkstation, 2, 0);
    g->addWidget(cmdHinzufuegen, 3, 0);
    g->addWidget(cmdEntfernen, 4, 0);
    g->addWidget(cmdMehrfachauswahl, 5, 0);
    g->addWidget(lstWorkstations, 1, 1, 6, 1);
    g->setRowStretch(6, 1);

    auto* l = new QVBoxLayout(inhalt);
    l->addWidget(erklaerung);
    l->addWidget(erlaubt);
    l->addWidget(nur, 1);

    listeFreigeben(false);
    // clicked comes from the operator's clicks, not from setChecked(), so the two handlers can set
    // each other's box without a loop. After a click exactly one box is ticked: unticking one
    // ticks the other.
    connect(chkAlleWorkstations, &QCheckBox::clicked, this, [this](bool an) {
        chkNurDieseWorkstations->setChecked(!an);
        listeFreigeben(!an);
    });
    connect(chkNurDieseWorkstations, &QCheckBox::clicked, this, [this](bool an) {
        listeFreigeben(an);
        chkAlleWorkstations->setChecked(!an);
        if (an) {
            txtWorkstation->setFocus();
            Meldung(QStringLiteral("Bitte erfassen die Namen der gewünschten Workstations"), MB::OK,
                    QString());
        }
    });
    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { cmdHinzufuegen_Click(); });
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { cmdEntfernen_Click(); });
    connect(cmdMehrfachauswahl, &QPushButton::clicked, this, [this] { cmdMehrfachauswahl_Click(); });

    // Progress 1 to n over n users.
    laufoptionen.maximumZusatz = 0;
    laufoptionen.wertZusatz = 1;
    rahmenLaden();
}

void frmSammel_Workstations::listeFreigeben(bool an)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lstWorkstations, txtWorkstation, lblWS, cmdHinzufuegen,
                                                      cmdEntfernen})
        w->setEnabled(an);
    // The computer picker opens once it is available.
    cmdMehrfachauswahl->setEnabled(an && FensterartBekannt(kComputerpicker));
}

void frmSammel_Workstations::cmdHinzufuegen_Click()
{
    const QString name = txtWorkstation->text();
    // The name goes in first and is counted afterwards, so a count of 2 means the new last row
    // repeats an older one. With PC1 and PC2 in the list, adding PC1 gives rows 0 to 2 and gleiche
    // 2, and row 2 is taken out again.
    if (!name.trimmed().isEmpty())
        lstWorkstations->addItem(name);
    int gleiche = 0;
    for (int i = 0; i < lstWorkstations->count(); ++i) {
        // NoUpdate moves the current row without touching the selection, which
        // cmdEntfernen_Click() goes by.
        lstWorkstations->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        if (lstWorkstations->item(i)->text() == name)
            ++gleiche;
    }
    if (gleiche == 2) {
        Meldung(QStringLiteral("Workstation wurde bereits in Liste aufgenommen!"), MB::Information,
                QStringLiteral("Bereits vorhanden:") + name);
        delete lstWorkstations->takeItem(lstWorkstations->count() - 1);
    }
}

void frmSammel_Workstations::cmdEntfernen_Click()
{
    // Runs from the bottom up, since taking a row moves the later ones up by one; going forward
    // would skip the row after each removed one. takeItem() hands the item to the caller, hence
    // the delete.
    for (int i = lstWorkstations->count(); i-- > 0;)
        if (lstWorkstations->item(i)->isSelected())
            delete lstWorkstations->takeItem(i);
}

void frmSammel_Workstations::cmdMehrfachauswahl_Click()
{
    // Set before the window opens, so that the calling window is already known when the picker
    // loads.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(kComputerpicker);
}

void frmSammel_Workstations::cmdStart_Click()
{
    // Works on a copy: the changes below hold for this run only, and the next start begins again
    // from laufoptionen.
    SammelLaufoptionen o = laufoptionen;
    if (chkAlleWorkstations->isChecked()) {
        // All workstations: a short message, no closing question; the window stays open.
        o.ende = SammelLaufoptionen::Ende::Nichts;
        const SammelErgebnis e = sammelLauf(o);
        if (e.gelaufen && !anhalten())
            Meldung(QStringLiteral("Login an allen Workstations für ") + QString::number(e.anzahl) +
                        QStringLiteral(" User erlaubt!\r\n") + QString::number(e.fehler) +
                        QStringLiteral(" Fehler aufgetreten"),
                    MB::OK, QString());
        return;
    }
    o.titelAb = -1;
    o.zusammenfassungAnfang = QStringLiteral("Erlaubte Workstations für ");
    sammelLauf(o);
}

bool frmSammel_Workstations::pruefen()
{
    if (chkAlleWorkstations->isChecked()) {
        // Permission for all workstations is held as one empty string, so userAendern() needs no
        // case of its own for it.
        m_wert = {QString()};
        return true;
    }
    // An empty list would lift the restriction the operator chose.
    if (lstWorkstations->count() == 0) {
        Meldung(QStringLiteral("Bitte mindestens eine Workstation in die Liste aufnehmen!"),
                MB::OK + MB::Exclamation, QStringLiteral("Keine Workstations angegeben"));
        txtWorkstation->setFocus();
        return false;
    }
    QStringList namen;
    for (int i = 0; i < lstWorkstations->count(); ++i)
        namen << lstWorkstations->item(i)->text();
    // The names form one string, so m_wert has a single element here too, however many rows the
    // list has.
    m_wert = {WorkstationsVerbinden(namen)};
    return true;
}

void frmSammel_Workstations::userAendern(SammelUser& u)
{
    // Only sets the value on the account object; it is not saved at this point.
    u.konto.setLoginWorkstations(m_wert);
}
