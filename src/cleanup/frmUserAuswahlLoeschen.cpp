/*
 * Builds the window for deleting chosen users and carries their logins from the choice to the
 * deletion run. Tree and group list are filled by AD_Einlesen() or from what the base class loads;
 * cmdGruppeOK_Click() turns the ticked entries into logins in lstLoeschen, and cmdFertig_Click()
 * hands that list with the options to UserLoeschen(). The list is the only link between choosing
 * and deleting, so later ticks have no effect until the choice is taken over again. The domain in
 * Modul is shared with other windows and is filled in when empty.
 */
#include "cleanup/frmUserAuswahlLoeschen.h"

#include "app/auswahlbaum.h"
#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/steuerelemente.h"
#include "cleanup/loeschfenster.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a label that wraps, so that the long warnings follow the width of the option box instead
// of widening the window.
QLabel* warnung(QWidget* eltern, const char* name, const QString& text, bool fett = false)
{
    QLabel* l = Beschriftung(eltern, name, text);
    l->setWordWrap(true);
    if (fett)
        Hervorheben(l);
    return l;
}

} // namespace

// Widgets come first, then the layout that places them, then the connections. The base class
// builders must run before the layout, because spalten() and knopfzeile() arrange what they made.
frmUserAuswahlLoeschen::frmUserAuswahlLoeschen()
{
    setObjectName(QStringLiteral("frmUserAuswahlLoeschen"));
    kopfBauen(kBandRot);
    auto* Label2 = Beschriftung(this, "Label2", QStringLiteral("User und deren Verzeichnisse löschen"));
    Hervorheben(Label2, 1.3);

    AuswahlbaumOptionen opt;
    opt.useranzahlUntergrenze = 500;
    opt.wartefenster = false;
    baumseiteBauen(opt, 300, QAbstractItemView::ExtendedSelection);
    einlesenBauen();
    cachesBauen();
    entfernenBauen();
    cmdFertig = Knopf(this, "cmdFertig", QStringLiteral(">> User löschen  "));
    cmdCancel = Knopf(this, "cmdCancel", QStringLiteral("Abbruch / Zurück"));

    lstLoeschen = listeBauen("lstLoeschen", 200);
    m_listendatei = LoeschlisteDatei();
    m_gruppenNurWennLeer = true;
    auto* sevLabel1 = Beschriftung(this, "sevLabel1", QStringLiteral("Zu löschende User:"));

    Frame6 = Benannt(new QGroupBox(QStringLiteral("Löschoptionen"), this), "Frame6");
    chkHomes = Haken(Frame6, "chkHomes", QStringLiteral("Homedirectories löschen"), true);
    chkProfiles = Haken(Frame6, "chkProfiles", QStringLiteral("Profildirectories löschen"), true);
    // Homes and profiles are ticked from the start, the mailbox is not: it goes only when the user
    // asks for it.
    chkExchange = Haken(Frame6, "chkExchange", QStringLiteral("Exchangemailbox löschen"), false);
    chkSizeWarning = Haken(Frame6, "chkSizeWarning", QStringLiteral("Warnungen ein"), true);
    auto* Label10 = warnung(Frame6, "Label10", QStringLiteral("ACHTUNG!"), true);
    Label10->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* Label9 =
        warnung(Frame6, "Label9",
                QStringLiteral("Mit dem Löschen eines Users gehen alle dessen Rechte an Dateien und "
                               "Verzeichnissen verloren, da Rechte über eine SID gespeichert werden. "));
    auto* Label4 =
        warnung(Frame6, "Label4",
                QStringLiteral("Einfaches Neuanlegen eines Users mit gleichem Namen bringt die Rechte "
                               "an der ACL nicht zurück!"));
    auto* optionen = new QHBoxLayout(Frame6);
    auto* haken = new QVBoxLayout;
    for (QCheckBox* c : {chkHomes, chkProfiles, chkExchange, chkSizeWarning})
        haken->addWidget(c);
    auto* texte = new QVBoxLayout;
    for (QLabel* l : {Label10, Label9, Label4})
        texte->addWidget(l);
    optionen->addLayout(haken);
    // The stretch of 1 gives the spare width to the warnings; the check boxes keep their own.
    optionen->addLayout(texte, 1);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(sevXPForm1);
    gesamt->addWidget(Label2);
    gesamt->addLayout(spalten(linkeSpalte(), "Label8", rechteSpalte(sevLabel1, mehrfachHinweis("Label1"))),
                      1);
    gesamt->addWidget(Frame6);
    gesamt->addLayout(knopfzeile(cmdCancel, cmdFertig));
    resize(800, 680);

    connect(cmdGruppeOK, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdGruppeOK_Click);
    connect(cmdEinlesen, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdEinlesen_Click);
    connect(cmdSortieren, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdSortieren_Click);
    connect(cmdFertig, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdFertig_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserAuswahlLoeschen::cmdCancel_Click);

    // Stays behind the widgets and connections. A virtual call made from here already reaches this
    // class's overrides, such as baumEinlesen().
    oeffnen();
    repaint();
}

void frmUserAuswahlLoeschen::AD_Einlesen(const QString& Dom)
{
    // The read fills the group list afresh, so it starts empty.
    lstGruppen->clear();
    frmGeduld& g = Form<frmGeduld>();
    g.zeigen();
    // The range needs a usable maximum even when the user count is unknown: a count of 3 gives 1
    // to 500, a count of 1200 gives 1 to 1200.
    g.ProgressBar1->setRange(1, qMax(1, Modul.Useranzahl < 4 ? 500 : int(Modul.Useranzahl)));
    tree1->AD_Einlesen(Dom);
    activateWindow();
    repaint();
    // The reference g must not be used after this, as the waiting window is unloaded here.
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

// Replaces the deletion list, so entries loaded or left from before are lost. A group counts when
// it is selected or ticked. The logins are gathered first and added to the widget in one go.
void frmUserAuswahlLoeschen::cmdGruppeOK_Click()
{
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AngemeldeteDomaene();
    lstLoeschen->clear();
    QStringList logins;
    const auto hinzu = [&](const QString& login) { logins << login; };
    // "[ALLE USER]" takes every account; further groups and the tree are not looked at.
    if (!gruppenSammeln(
            [](const QListWidgetItem* e) { return e->isSelected() || e->checkState() == Qt::Checked; }, hinzu,
            false))
        KnotenLogins(tree1->angehakteKnoten(), {}, hinzu);
    lstLoeschen->addItems(logins);
    anzahlZeigen();
}

void frmUserAuswahlLoeschen::cmdEinlesen_Click()
{
    AD_Einlesen(Modul.Domaene);
    ruheZeigen();
}

void frmUserAuswahlLoeschen::cmdSortieren_Click()
{
    ListeSortieren(lstGruppen);
}

void frmUserAuswahlLoeschen::cmdLoeschenGefunden_Click()
{
    LoeschlisteZuruecksetzen(lstLoeschen, lblAnzahlUser);
}

void frmUserAuswahlLoeschen::cmdFertig_Click()
{
    // Starts as aborted, so the window closes only after a run that reported something else.
    UserLoeschStatus status = UserLoeschStatus::Abgebrochen;
    gesperrtLaufen(
        {cmdFertig, cmdCancel, cmdGruppeOK, cmdEinlesen, cmdSpeichern, cmdLaden, cmdNichtUebernehmen,
         cmdAlleRaus, cmdLoeschenGefunden, cmdSortieren, Frame6, tree1, lstGruppen},
        [&] {
            UserLoeschOptionen o{chkHomes->isChecked(), chkProfiles->isChecked(), chkExchange->isChecked()};
            LoeschfensterAnzeige anzeige(this, sevXPForm1, ProgressBar1, lstLoeschen, chkProfiles);
            status = UserLoeschen(eintraege(), o, chkSizeWarning->isChecked(), &anzeige).status;
            // The run may have switched further size warnings off.
            chkSizeWarning->setChecked(GroessenWarnung);
            // Shows in the box what o holds after the run, which matters when the window stays
            // open after an abort.
            chkProfiles->setChecked(o.Profile);
        });
    if (status != UserLoeschStatus::Abgebrochen)
        FensterRegister::entladen(this);
}

void frmUserAuswahlLoeschen::cmdCancel_Click()
{
    FensterRegister::entladen(this);
}
