/*
 * Collects the shared printers a logon script connects and turns them into one section of the
 * script. The search asks the directory for the domain's computers and lists those that share
 * printers; picking one fills cmbFreigabe, and adding writes the printer as a row of ListView1.
 * Each row carries path, default mark and condition, changed in place by the buttons beside the
 * list or by the condition dialogs. SkriptAufbauen reads the rows when the user moves on.
 * m_gelesen remembers whose printers are on offer, so that a removed one returns to the right
 * list.
 */
#include "logonscripts/frmLoginskriptSchritt03.h"

#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/frmHilfe.h"
#include "app/frmProtokoll.h"
#include "app/steuerelemente.h"
#include "app/wartetitel.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/listenbilder.h"
#include "logonscripts/netzlaufwerke.h"
#include "logonscripts/verbindungsliste.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One title for the question before the search and for the message when it fails, so that the user
// connects the two.
const QString Suchtitel = QStringLiteral("Freigaben im Netz suchen");

// The three help texts of the step.
const QString HilfeBedingung = QStringLiteral(
    "Oft ist es gewünscht, dass Drucker je nach Ort des Logins verknüpft werden. So sollen Schüler, die sich "
    "in einem Computerraum anmelden, den Drucker dieses Raums als Standarddrucker erhalten. Als Bedingung "
    "dient dann die OU, in der die Rechner des Raums liegen, oder ein Teil des Rechnernamens, denn die "
    "Rechner sind meist nach ihrem Raum benannt.\r\n\r\nAuch die Mitgliedschaft in einer Gruppe kann "
    "Bedingung "
    "sein, etwa damit Lehrer, aber keine Schüler auf dem Farblaserdrucker drucken können.");
const QString HilfeEntfernen = QStringLiteral(
    "Wählen Sie den zu entfernenden Drucker aus der linken Liste aus und drücken Sie auf <Markiert>. Der "
    "Drucker wird dann nicht im Loginskript verknüpft.");
const QString HilfeStandard = QStringLiteral(
    "Wählen Sie den Drucker aus, der als Standarddrucker des Users gesetzt werden soll. Bei Mehrfachauswahl "
    "wird der zuletzt gesetzte Drucker der Default-Drucker des Users.");

// The parent owns the box, so nobody has to delete it. An empty title gives a frame without a
// caption, as fraServer uses it.
QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

} // namespace

frmLoginskriptSchritt03::frmLoginskriptSchritt03()
    : Loginskriptschritt(3, QStringLiteral("Netzwerk-Drucker verknüpfen"))
{
    chkJa = Haken(inhalt(), "chkJa", QString(), true);
    Label1 = Beschriftung(
        inhalt(), "Label1",
        QStringLiteral(
            "Beliebige freigegebene Drucker können im Loginskript verknüpft werden. Es ist sogar möglich "
            "Drucker nur unter bestimmten Bedingungen (z.B. User ist Mitglied in best. Gruppe) "
            "verknüpft werden. Auch kann der Standarddrucker des Users gesetzt werden."));
    Label1->setWordWrap(true);
    Label2 = Beschriftung(
        inhalt(), "Label2",
        QStringLiteral(
            "Wählen Sie hier die gewünschten Drucker, die über das Skript verknüpft werden sollen:"));

    fraServer = rahmen(inhalt(), "fraServer", QString());
    cmbServer = Benannt(new QComboBox(fraServer), "cmbServer");
    cmbServer->setEditable(true);
    // Both boxes accept typed text, for a server or printer the search did not find. NoInsert
    // keeps such text from being added to the list on Return.
    cmbServer->setInsertPolicy(QComboBox::NoInsert);
    cmbFreigabe = Benannt(new QComboBox(fraServer), "cmbFreigabe");
    cmbFreigabe->setEditable(true);
    cmbFreigabe->setInsertPolicy(QComboBox::NoInsert);
    cmdSuchen = Knopf(fraServer, "cmdSuchen", QString());
    cmdSuchen->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdSuchen->setToolTip(QStringLiteral("Rechner und Freigaben neu suchen"));
    fraHinzufuegen = rahmen(fraServer, "fraHinzufuegen", QStringLiteral("Drucker hinzufügen:  "));
    cmdAdd = Knopf(fraHinzufuegen, "cmdAdd", QStringLiteral("-> Hinzufügen"));
    (new QVBoxLayout(fraHinzufuegen))->addWidget(cmdAdd);
    auto* s = new QGridLayout(fraServer);
    s->addWidget(Beschriftung(fraServer, "lblServer", QStringLiteral("Printserver:")), 0, 0);
    s->addWidget(Beschriftung(fraServer, "lblFreigabe", QStringLiteral("Drucker-Freigabename:")), 0, 2);
    s->addWidget(cmbServer, 1, 0);
    s->addWidget(cmdSuchen, 1, 1);
    s->addWidget(cmbFreigabe, 1, 2);
    s->addWidget(fraHinzufuegen, 0, 3, 2, 1);
    s->setColumnStretch(0, 2);
    s->setColumnStretch(2, 3);

    fraEntfernen = rahmen(inhalt(), "fraEntfernen", QStringLiteral("Aus Liste entfernen:  "));
    cmdEntfernen = Knopf(fraEntfernen, "cmdEntfernen", QStringLiteral("nur Markierte"));
    cmdAlleEntfernen = Knopf(fraEntfernen, "cmdAlleEntfernen", QStringLiteral("Alle"));
    cmdHilfeEntfernen = Hilfeknopf(fraEntfernen, "cmdHilfeEntfernen");
    auto* e = new QHBoxLayout(fraEntfernen);
    e->addWidget(cmdEntfernen, 1);
    e->addWidget(cmdAlleEntfernen, 1);
    e->addWidget(cmdHilfeEntfernen);

    fraStandard = rahmen(inhalt(), "fraStandard", QStringLiteral("Als Standarddrucker: "));
    cmdDefault = Knopf(fraStandard, "cmdDefault", QStringLiteral("setzen"));
    cmdStandardWeg = Knopf(fraStandard, "cmdStandardWeg", QStringLiteral("rückgängig"));
    cmdHilfeStandard = Hilfeknopf(fraStandard, "cmdHilfeStandard");
    auto* st = new QHBoxLayout(fraStandard);
    st->addWidget(cmdDefault, 1);
    st->addWidget(cmdStandardWeg, 1);
    st->addWidget(cmdHilfeStandard);

    fraBedingung = rahmen(inhalt(), "fraBedingung", QStringLiteral("Mit Bedingung setzen: "));
    optGruppe = Option(fraBedingung, "optGruppe", QStringLiteral("Mitglied in Gruppe"));
    optRechnername = Option(fraBedingung, "optRechnername", QStringLiteral("Teil des Rechnernames "), true);
    optOU = Option(fraBedingung, "optOU", QStringLiteral("Rechner in OU"));
    cmdBedingt = Knopf(fraBedingung, "cmdBedingt", QStringLiteral("Bedingung erfassen"));
    cmdHilfeBedingung = Hilfeknopf(fraBedingung, "cmdHilfeBedingung");
    auto* b = new QVBoxLayout(fraBedingung);
    b->addWidget(optGruppe);
    b->addWidget(optRechnername);
    b->addWidget(optOU);
    auto* bk = new QHBoxLayout;
    bk->addWidget(cmdBedingt, 1);
    bk->addWidget(cmdHilfeBedingung);
    b->addLayout(bk);

    lblListe = Beschriftung(inhalt(), "lblListe",
                            QStringLiteral("Folgende Netzwerkdrucker werden im Loginskript verknüpft:"));
    ListView1 = Benannt(new QTreeWidget(inhalt()), "ListView1");

    auto* oben = new QHBoxLayout;
    oben->addWidget(chkJa, 0, Qt::AlignTop);
    oben->addWidget(Label1, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fraEntfernen);
    rechts->addWidget(fraStandard);
    rechts->addWidget(fraBedingung);
    rechts->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(ListView1, 1);
    unten->addLayout(rechts);
    auto* l = new QVBoxLayout(inhalt());
    l->addLayout(oben);
    l->addWidget(Label2);
    l->addWidget(fraServer);
    l->addWidget(lblListe);
    l->addLayout(unten, 1);
    resize(900, 620);

    // The signals are connected before the saved state is loaded, so a tick changed by loading
    // already reaches chkJa_Click.
    connect(chkJa, &QCheckBox::toggled, this, &frmLoginskriptSchritt03::chkJa_Click);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdSuchen_Click);
    connect(cmbServer, &QComboBox::activated, this, &frmLoginskriptSchritt03::cmbServer_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdAdd_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdEntfernen_Click);
    connect(cmdAlleEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdAlleEntfernen_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdDefault_Click);
    connect(cmdStandardWeg, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdStandardWeg_Click);
    connect(cmdBedingt, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdBedingt_Click);
    connect(cmdHilfeBedingung, &QPushButton::clicked, this,
            &frmLoginskriptSchritt03::cmdHilfeBedingung_Click);
    connect(cmdHilfeEntfernen, &QPushButton::clicked, this,
            &frmLoginskriptSchritt03::cmdHilfeEntfernen_Click);
    connect(cmdHilfeStandard, &QPushButton::clicked, this, &frmLoginskriptSchritt03::cmdHilfeStandard_Click);

    VerbindungslisteVorbereiten(ListView1, {QStringLiteral("\\\\DruckServer\\Drucker-Freigabe"),
                                            QStringLiteral("Standard"), QStringLiteral("Bedingung")});
    // The columns are set up before loading, and the icons and widths follow afterwards, because
    // they depend on the rows then in the list.
    FormularLaden(this);
    ListenbilderSetzen(ListView1, true);
    lvAutosizeControl(ListView1);
    // Brings the controls into line with the tick even when loading did not change it and toggled
    // was not raised. The search is left to the button in this step.
    chkJa_Click();
    show();
    repaint();
}

QList<Druckerverbindung> frmLoginskriptSchritt03::Druckerverbindungen() const
{
    QList<Druckerverbindung> zeilen;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = ListView1->topLevelItem(i);
        // Filled by position: path, default mark, condition. The column order of the list and the
        // field order of the structure must be changed together.
        zeilen.append({e->text(0), e->text(1), e->text(2)});
    }
    return zeilen;
}

// False means the rows do not fit into the section; cmdWeiter_Click then keeps the step open.
bool frmLoginskriptSchritt03::SkriptAufbauen()
{
    return AbschnittUebernehmen(SchrittAbschnitt(3), DruckerAbschnitt(Druckerverbindungen()));
}

// chkJa itself is in neither list, so the step can be switched on again. Rows, default marks and
// conditions survive the switching, since nothing is cleared.
void frmLoginskriptSchritt03::chkJa_Click()
{
    const bool an = chkJa->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbServer, cmbFreigabe, cmdSuchen, cmdAdd, cmdEntfernen,
                                         cmdAlleEntfernen, cmdDefault, fraHinzufuegen, fraBedingung})
        w->setEnabled(an);
    // The help buttons and cmdStandardWeg need no entry of their own: they sit inside these frames
    // and disappear with them.
    for (QWidget* w : std::initializer_list<QWidget*>{fraEntfernen, fraStandard, fraBedingung, ListView1})
        w->setVisible(an);
}

// Runs in two stages: one directory query for the names of the computers, then a visit to each of
// them to count its shared printers. The second stage takes the time, which is why the progress
// bar is scaled to the number of computers.
void frmLoginskriptSchritt03::cmdSuchen_Click()
{
    if (Meldung(QStringLiteral("Soll ich alle in Frage kommenden Rechner neu einlesen?"),
                MB::YesNo | MB::Question, Suchtitel) != MB::AntwortYes)
        return;
    const QString bitte = QStringLiteral("Bitte Geduld! Suche alle Rechner in der Domäne...");
    // Both ways out from here on, the failed query and the finished search, have to call Suchende.
    frmGeduld& geduld = SucheBeginnen(bitte);
    const Wartetitel titel(this, bitte);

    // Every computer object of the domain, in pages of 1000.
    AdsFehlerLoeschen();
    const QString wurzel = Modul.Domaene.trimmed().isEmpty()
                               ? QStringLiteral("LDAP://RootDSE")
                               : QStringLiteral("LDAP://") + Modul.Domaene + QStringLiteral("/RootDSE");
    AdsObjekt rootDse = AdsBinden(wurzel);
    // RootDSE supplies the distinguished name of the domain, such as DC=example,DC=test, which the
    // query needs as its starting point. A failed binding gives an empty name instead of a call on
    // an invalid object.
    const QString nc =
        rootDse.gueltig() ? rootDse.Get(QStringLiteral("defaultNamingContext")).toString() : QString();
    AdsFehler fehler;
    QList<AdsDatensatz> rechner;
    if (nc.isEmpty()) {
        // Fetched before the error state is cleared below; this copy is what the message later
        // uses.
        fehler = AdsLetzterFehler();
    } else {
        AdsSuchoptionen optionen;
        // Active Directory by default returns no more than 1000 entries for a search without
        // paging, so larger domains would be cut short.
        optionen.seitengroesse = 1000;
        optionen.suchbereich = 2;
        const AdsErgebnis e = AdsSuchen(QStringLiteral("Select Name from 'LDAP://") + nc +
                                            QStringLiteral("' Where objectClass='computer'"),
                                        optionen);
        fehler = e.fehler;
        rechner = e.datensaetze;
    }
    // Cleared before and after: an older error must not be taken for one of this search, and an
    // error of this search must not linger for later callers.
    AdsFehlerLoeschen();
    // A missing name counts as a failure even if no error was recorded. An empty result without an
    // error does not: it goes on with 0 computers.
    if (nc.isEmpty() || !fehler.ok()) {
        // Nothing is examined; the user learns why.
        Suchende();
        // Text and number are independent of each other. Error number 5 without a text gives the
        // general sentence followed by (5); a missing name without an error gives the sentence
        // alone.
        QString grund = fehler.text.isEmpty() ? QStringLiteral("Das Verzeichnis kann nicht gelesen werden.")
                                              : fehler.text;
        if (!fehler.ok())
            grund += QStringLiteral(" (") + QString::number(fehler.nummer) + u')';
        Meldung(QStringLiteral("Die Rechner der Domäne können nicht gesucht werden:\r\n") + grund,
                MB::Critical, Suchtitel);
        return;
    }
    const int anzahl = int(rechner.size());
    // At least 1, since a range of 0 to 0 would show an endless busy bar for a domain without
    // computers.
    geduld.ProgressBar1->setRange(0, qMax(1, anzahl));
    Meldung(QString::number(anzahl) + QStringLiteral(" Rechner in Domäne"), MB::OK, QString());
    geduld.ProgressBar1->setValue(0);
    int n = 0;
    for (const AdsDatensatz& d : rechner) {
        const QString name = d.text(QStringLiteral("Name"));
        geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" wird untersucht ..."));
        // n is the number of computers finished so far, so the third one is examined with the bar
        // at 2.
        geduld.ProgressBar1->setValue(n);
        const int drucker = DruckerfreigabenLesen(name);
        // Computers without a shared printer are left out. Adding entries in code does not raise
        // activated, so no printers are read until the user picks a server.
        if (drucker > 0)
            cmbServer->addItem(name);
        geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" ...") +
                             QString::number(drucker) + QStringLiteral(" Freigaben gefunden"));
        ++n;
    }
    Suchende();
    Meldung(QStringLiteral("Fertig! Bitte Server und Freigabe wählen..."), MB::OK, QString());
}

void frmLoginskriptSchritt03::druckerLesen(const QString& server)
{
    cmbFreigabe->clear();
    // Noted even if the server yields nothing, so that m_gelesen describes the list just emptied
    // and not the one before it.
    m_gelesen = server;
    // A printer installed on the server but not shared has no share name and could not be
    // connected by path, so it is skipped.
    for (const Drucker& d : DateiserverAktiv().drucker(server))
        if (!d.freigabename.isEmpty())
            cmbFreigabe->addItem(d.freigabename);
}

// Raised by a pick from the server list; a typed server is not looked up here, and its printer is
// then typed as well.
void frmLoginskriptSchritt03::cmbServer_Click()
{
    const QString server = cmbServer->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // For a name of up to three characters the printer list and m_gelesen stay unchanged.
    if (server.size() > 3) {
        setWindowTitle(QStringLiteral("Bitte Geduld suche die Drucker-Freigaben auf ") + server +
                       QStringLiteral(" ..."));
        druckerLesen(server);
    }
    setWindowTitle(QStringLiteral("Fertig! Jetzt bitte Druckerfreigabe wählen..."));
    cmbFreigabe->setFocus();
    // Alt+Down opens the printer list, provided this window is showing and there is something to
    // open. The focus must already be on cmbFreigabe, as the keys go to the focused control.
    if (isVisible() && cmbFreigabe->count() > 0)
        TastenSenden(QStringLiteral("%{DOWN}"), true);
    // Restored before the message below, which would otherwise appear under the wait cursor.
    // Override cursors are stacked, so each one set needs exactly one restore.
    QApplication::restoreOverrideCursor();
    // No answer and no shared printers look the same at this point, hence the wording that covers
    // both.
    if (cmbFreigabe->count() == 0) {
        Meldung(QStringLiteral("Server reagiert nicht, bzw. hostet keine freigegebenen Drucker"),
                MB::Critical, server);
        setWindowTitle(QStringLiteral("Anderen Printserver wählen..."));
    }
}

void frmLoginskriptSchritt03::cmdAdd_Click()
{
    // Server before printer: the path needs both parts, and the server decides which printers are
    // offered.
    if (cmbServer->currentText().isEmpty()) {
        Meldung(QStringLiteral("Printserver auswählen!"), MB::OK, QString());
        cmbServer->setFocus();
        return;
    }
    if (cmbFreigabe->currentText().isEmpty()) {
        Meldung(QStringLiteral("Drucker auswählen!"), MB::OK, QString());
        cmbFreigabe->setFocus();
        return;
    }
    auto* e = new QTreeWidgetItem(ListView1);
    // Server PRN1 and share Farblaser give \\PRN1\Farblaser. The other two columns stay empty,
    // which stands for a printer that is not the default and has no condition.
    e->setText(0, QStringLiteral("\\\\") + cmbServer->currentText() + u'\\' + cmbFreigabe->currentText());
    e->setIcon(0, Listenbild(1, true));
    lvAutosizeControl(ListView1);
    // A printer is offered only once; one typed by hand is in no list.
    EintragEntfernen(cmbFreigabe, cmbFreigabe->currentText());
}

void frmLoginskriptSchritt03::cmdEntfernen_Click()
{
    // Every marked row; its printer goes back only to the list of its own server.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        // Going backwards keeps the indexes of the rows still to be checked valid while rows are
        // taken out.
        QTreeWidgetItem* e = ListView1->topLevelItem(i);
        if (!e->isSelected())
            continue;
        // Must come before the delete, as it reads the row's text. With the printers of PRN1 on
        // offer, a removed row of PRN2 does not appear among them.
        EintragAnhaengen(cmbFreigabe, FreigabeZurueck(e->text(0), m_gelesen));
        delete ListView1->takeTopLevelItem(i);
    }
}

void frmLoginskriptSchritt03::cmdAlleEntfernen_Click()
{
    // Deletes the rows together with their default marks and conditions.
    ListView1->clear();
}

void frmLoginskriptSchritt03::cmdDefault_Click()
{
    // Acts on one row even if several are marked: the current one when it is selected, else the
    // first selected. Without a selection nothing happens.
    if (QTreeWidgetItem* e = GewaehlteZeile(ListView1)) {
        // This text is what Druckerverbindungen passes on as the default mark; the icon is for the
        // eye alone, so the two must be set together. Marks on other rows are left as they are,
        // and HilfeStandard tells the user which printer counts then.
        e->setText(1, DruckerStandard);
        e->setIcon(0, Listenbild(2, true));
        lvAutosizeControl(ListView1);
    }
}

void frmLoginskriptSchritt03::cmdStandardWeg_Click()
{
    if (QTreeWidgetItem* e = GewaehlteZeile(ListView1)) {
        // The reverse of cmdDefault_Click: empty mark and ordinary icon. On a row that was not the
        // default it changes nothing visible.
        e->setText(1, QString());
        e->setIcon(0, Listenbild(1, true));
    }
}

void frmLoginskriptSchritt03::cmdBedingt_Click()
{
    const QString dialog = optRechnername->isChecked()
                               ? QStringLiteral("frmLoginskriptBedingung_Drucker_Rechnername")
                           : optGruppe->isChecked() ? QStringLiteral("frmLoginskriptBedingung_Drucker_Gruppe")
                           : optOU->isChecked()     ? QStringLiteral("frmLoginskriptBedingung_Drucker_OU")
                                                    : QString();
    // Without a chosen option there is no dialog name to open.
    if (dialog.isEmpty())
        return;
    const QTreeWidgetItem* e = GewaehlteZeile(ListView1);
    // The path names the row in the dialog's label. The condition itself goes to whatever row is
    // selected when the dialog is confirmed, so changing the selection meanwhile changes the
    // target.
    const QString zeile = e ? e->text(0) : QString();
    BedingungsdialogOeffnen(dialog, e ? &zeile : nullptr);
}

void frmLoginskriptSchritt03::cmdHilfeBedingung_Click()
{
    frmHilfe::zeigenMit(QStringLiteral("Drucker nach Bedingung verknüpfen lassen"), HilfeBedingung);
}

void frmLoginskriptSchritt03::cmdHilfeEntfernen_Click()
{
    frmHilfe::zeigenMit(QStringLiteral("Drucker aus Liste entfernen"), HilfeEntfernen);
}

void frmLoginskriptSchritt03::cmdHilfeStandard_Click()
{
    frmHilfe::zeigenMit(QStringLiteral("Standard-Drucker festlegen"), HilfeStandard);
}

void frmLoginskriptSchritt03::cmdWeiter_Click()
{
    // Saved ahead of the decision below, so the entries are kept whether the section is built,
    // switched off or refused for too many rows.
    FormularSpeichern(this);
    if (chkJa->isChecked()) {
        if (!SkriptAufbauen())
            return; // too many rows: the step stays
        FormularSpeichern(this);
    } else {
        // The rows remain in the list, but a section built on an earlier pass is taken out of the
        // script.
        AbschnittAusschalten(SchrittAbschnitt(3));
    }
    weitergehen();
}
