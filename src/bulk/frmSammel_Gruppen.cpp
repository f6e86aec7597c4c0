/*
 * Adds the listed users to the chosen groups by running the base's sammelLauf once per group, each
 * time with a change function tied to the group just bound. That way the binding and the check for
 * a privileged group happen once per group and not once per user. A failure is noted in the user's
 * row, sammelLauf returns the number of failures, and cmdStart_Click adds them up in m_lauf for
 * the summary. The group lists and their buttons come from the Gruppenauswahl base and must be
 * created before they are laid out.
 */
#include "bulk/frmSammel_Gruppen.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/kontoname.h"
#include "directory/privilegien.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used both to test whether the window is available and to open it, so that the two cannot drift
// apart.
const QString Serverauswahl = QStringLiteral("frmRechnerAuswählen");

} // namespace

frmSammel_Gruppen::frmSammel_Gruppen()
    : SammelFenster({.name = QStringLiteral("frmSammel_Gruppen"),
                     .titel = QStringLiteral("Gruppenmitgliedschaft ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Gruppenzugehörigkeit"),
                     .entladen = SammelEntladen::A,
                     .laden = SammelLaden::NurEigene})
{
    auto* rahmenRechner = new QGroupBox(QStringLiteral("Domäne / Server:"), inhalt);
    txtRechner = Textfeld(rahmenRechner, "txtRechner");
    Command10 = Knopf(rahmenRechner, "Command10", QStringLiteral("Suchen"));
    auto* r = new QHBoxLayout(rahmenRechner);
    r->addWidget(txtRechner, 1);
    r->addWidget(Command10);

    auto* rahmenGruppen =
        new QGroupBox(QStringLiteral("Ausgewählte User in folgende Gruppen aufnehmen:"), inhalt);
    // Creates the two lists, the move buttons and the counter label of the Gruppenauswahl base;
    // everything below that sizes or places them depends on this call.
    gruppenauswahlAnlegen(rahmenGruppen, Knopf, Knopffolge::Paarweise, false);
    gruppenknopfTipps();
    cmdGruppenAnzeigen =
        Knopf(rahmenGruppen, "cmdGruppenAnzeigen", QStringLiteral("Gefundene Gruppen aktualisieren"));
    lstGruppen->setMinimumSize(200, 240);
    lstExportGruppen->setMinimumSize(200, 240);

    auto* knoepfe = new QGridLayout;
    knoepfe->addWidget(cmdGruppenEinzeln, 1, 0);
    knoepfe->addWidget(cmdGruppenWeg1, 1, 1);
    knoepfe->addWidget(cmdGruppenAlle, 2, 0);
    knoepfe->addWidget(cmdGruppenAlleWeg, 2, 1);
    knoepfe->addWidget(Beschriftung(rahmenGruppen, "Label10", QStringLiteral("über nehmen")), 0, 0,
                       Qt::AlignHCenter);
    knoepfe->addWidget(Beschriftung(rahmenGruppen, "Label9", QStringLiteral("zurück")), 0, 1,
                       Qt::AlignHCenter);
    for (QPushButton* k : {cmdGruppenEinzeln, cmdGruppenWeg1, cmdGruppenAlle, cmdGruppenAlleWeg})
        k->setFixedWidth(44);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addLayout(knoepfe);
    mitte->addStretch(1);

    auto* g = new QGridLayout(rahmenGruppen);
    g->addWidget(Beschriftung(rahmenGruppen, "Label12", QStringLiteral("Alle gefundenen Gruppen:")), 0, 0);
    g->addWidget(Beschriftung(rahmenGruppen, "Label11", QStringLiteral("in diese Gruppen aufnehmen:")), 0, 2);
    g->addWidget(lstGruppen, 1, 0);
    g->addLayout(mitte, 1, 1);
    g->addWidget(lstExportGruppen, 1, 2);
    g->addWidget(cmdGruppenAnzeigen, 2, 0);
    g->addWidget(lblAnzahlGruppen, 2, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rahmenRechner);
    l->addWidget(rahmenGruppen, 1);
    resize(860, 560);

    gruppenknoepfeVerbinden(this);
    connect(cmdGruppenAnzeigen, &QPushButton::clicked, this, [this] { cmdGruppenAnzeigen_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // The server picker comes with its own window.
    Command10->setEnabled(FensterartBekannt(Serverauswahl));
    // Stands at the end because eigeneEinrichtung fills txtRechner. It must be called from this
    // constructor: inside the base's constructor a virtual call would not yet reach the override
    // in this class.
    rahmenLaden();
}

void frmSammel_Gruppen::eigeneEinrichtung()
{
    // Fills Modul.Domaene, which the next line shows as the preset source of the group list.
    DomaeneFuellen();
    txtRechner->setText(Modul.Domaene);
}

void frmSammel_Gruppen::cmdGruppenAnzeigen_Click()
{
    // The domain, or the server typed or picked; a failed read leaves the list empty.
    domaenenGruppenZeigen(txtRechner->text(), true);
    // Drops the error a failed read may have left, so that it is not taken for the error of a
    // later directory call.
    AdsFehlerLoeschen();
    GruppenanzahlAnzeigen();
}

void frmSammel_Gruppen::Command10_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the picker opens, so that it can tell which window asked for a server.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(Serverauswahl);
    QApplication::restoreOverrideCursor();
}

void frmSammel_Gruppen::cmdStart_Click()
{
    // Reset before the first return, so that an aborted start leaves gelaufen false and not the
    // figures of the run before.
    m_lauf = {};
    const int n = lstUser->count();
    if (auswahlLeer())
        return;
    Modul.UserAuswahlNeu = false;
    AdsFehlerLoeschen();
    m_lauf.gelaufen = true;
    m_lauf.user = n;
    m_lauf.gruppen = lstExportGruppen->count();

    SammelLaufoptionen o;
    // The selection was already tested above, once for the whole run; a test in sammelLauf would
    // repeat itself for every group.
    o.leertest = SammelLaufoptionen::Leertest::Keiner;
    o.maximumZusatz = 0;
    o.wertZusatz = 1;
    o.setInfo = false;
    o.ende = SammelLaufoptionen::Ende::Nichts;
    o.fehlerProtokollieren = false;
    // The stop request is looked at before each group, so no further group is bound once the
    // window is to close.
    for (int g = 0; g < lstExportGruppen->count() && !anhalten(); ++g) {
        lstExportGruppen->setCurrentRow(g);
        // Always in the domain, whatever server the groups were listed from.
        const QString gruppenPfad = WinntGruppenPfad(Modul.Domaene, lstExportGruppen->item(g)->text());
        // A name that yields no path gives an invalid object, and the users are still run through.
        // Each of them then gets a row with the reason: one missing group and 20 users count as 20
        // errors.
        AdsObjekt gruppe = gruppenPfad.isEmpty() ? AdsObjekt() : AdsBinden(gruppenPfad);
        // A privileged group (or one nested into it) takes no members: each row says why.
        const QString verweigert =
            gruppe.gueltig() ? PrivilegierteGruppeVerweigert(gruppe.ADsPath()) : QString();
        // Captures group and reason by reference. That holds because sammelLauf finishes within
        // this pass of the loop, and the next pass assigns a new function before o is used again.
        // SetInfo is reached only after Add succeeded, and a plain "Fehler" stands in when the
        // directory gives no text.
        o.aendern = [&gruppe, &verweigert](SammelUser& u) {
            // An existing membership makes Add fail: it counts as an error.
            if (!gruppe.gueltig())
                u.fehler = GruppeNichtGefunden;
            else if (!verweigert.isEmpty())
                u.fehler = verweigert;
            else if (!gruppe.Add(u.konto.ADsPath()) || !gruppe.SetInfo())
                u.fehler = gruppe.Fehlertext().isEmpty() ? QStringLiteral("Fehler") : gruppe.Fehlertext();
            // Cleared after each user, so that one user's failure does not show up as the text of
            // the next.
            gruppe.FehlerLoeschen();
        };
        m_lauf.fehler += sammelLauf(o).fehler;
    }
    // On a stop the summary is left out, but m_lauf keeps the errors counted so far.
    if (anhalten())
        return;
    zusammenfassung(QString::number(n) + QStringLiteral(" User in ") + QString::number(m_lauf.gruppen) +
                        QStringLiteral(" Gruppen aufgenommen!"),
                    m_lauf.fehler);
}
