/*
 * Collects the network drives a logon script maps and turns them into one section of the script. A
 * search fills the server list, a picked or typed server fills the share list, and adding joins
 * letter, server and share into a row of ListView1, from which SkriptAufbauen later reads the
 * result. Adding a row takes its letter and share out of the offer, and removing marked rows gives
 * them back. m_gelesen ties the share list to its server, which decides whether leaving the server
 * field starts a lookup and where a removed share returns.
 */
#include "logonscripts/frmLoginskriptSchritt02.h"

#include "app/bausteine.h"
#include "app/frmGeduld.h"
#include "app/frmProtokoll.h"
#include "app/steuerelemente.h"
#include "app/wartetitel.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "logonscripts/frmLoginskriptBedingung.h"
#include "logonscripts/listenbilder.h"
#include "logonscripts/verbindungsliste.h"
#include "platform/fileserver/dateiserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

frmLoginskriptSchritt02::frmLoginskriptSchritt02()
    : Loginskriptschritt(2, QStringLiteral("Netzlaufwerke verknüpfen (Laufwerksbuchstaben mappen)"))
{
    chkJa = Haken(inhalt(), "chkJa", QStringLiteral("Netzlaufwerke verknüpfen (mappen)"), true);
    Hervorheben(chkJa);
    Label1 =
        Beschriftung(inhalt(), "Label1",
                     QStringLiteral("Beim Login werden Laufwerksbuchstaben mit Freigaben auf den Servern "
                                    "verknüpft, für alle User oder nur unter einer Bedingung."));
    Label1->setWordWrap(true);

    Frame4 = Benannt(new QGroupBox(QStringLiteral("Laufwerk hinzufügen:  "), inhalt()), "Frame4");
    cmbDrive = Benannt(new QComboBox(Frame4), "cmbDrive");
    cmbServer = Benannt(new QComboBox(Frame4), "cmbServer");
    cmbServer->setEditable(true);
    // NoInsert keeps a typed name from joining the list when Return is pressed; the text in the
    // field still counts as the chosen server.
    cmbServer->setInsertPolicy(QComboBox::NoInsert);
    cmbFreigabe = Benannt(new QComboBox(Frame4), "cmbFreigabe");
    cmbFreigabe->setEditable(true);
    cmbFreigabe->setInsertPolicy(QComboBox::NoInsert);
    cmdSuchen = Knopf(Frame4, "cmdSuchen", QString());
    cmdSuchen->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdSuchen->setToolTip(QStringLiteral("Rechner und Freigaben neu suchen"));
    chkVersteckt = Haken(Frame4, "chkVersteckt", QStringLiteral("Versteckte Freigaben ($) anzeigen"), true);
    cmdAdd = Knopf(Frame4, "cmdAdd", QStringLiteral("Hinzufügen"));
    auto* h = new QGridLayout(Frame4);
    h->addWidget(Beschriftung(Frame4, "lblDrive", QStringLiteral("Laufwerk:")), 0, 0);
    h->addWidget(Beschriftung(Frame4, "lblServer", QStringLiteral("FileServer:")), 0, 1);
    h->addWidget(Beschriftung(Frame4, "lblFreigabe", QStringLiteral("Freigabename (Pfad):")), 0, 3);
    h->addWidget(cmbDrive, 1, 0);
    h->addWidget(cmbServer, 1, 1);
    h->addWidget(cmdSuchen, 1, 2);
    h->addWidget(cmbFreigabe, 1, 3);
    h->addWidget(cmdAdd, 1, 4);
    h->addWidget(chkVersteckt, 2, 1, 1, 3);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 3);

    Frame3 = Benannt(new QGroupBox(QStringLiteral("Laufwerk entfernen:  "), inhalt()), "Frame3");
    cmdEntfernen = Knopf(Frame3, "cmdEntfernen", QStringLiteral("Nur markierte"));
    cmdAlleEntfernen = Knopf(Frame3, "cmdAlleEntfernen", QStringLiteral("Alle"));
    auto* r = new QVBoxLayout(Frame3);
    r->addWidget(cmdEntfernen);
    r->addWidget(cmdAlleEntfernen);

    Frame6 = Benannt(new QGroupBox(QStringLiteral("Mit Bedingung setzen: "), inhalt()), "Frame6");
    optRechnername = Option(Frame6, "optRechnername", QStringLiteral("Teil des Rechnernames "), true);
    optGruppe = Option(Frame6, "optGruppe", QStringLiteral("Mitglied in Gruppe"));
    optOU = Option(Frame6, "optOU", QStringLiteral("User in OU (Klasse)"));
    cmdBedingt = Knopf(Frame6, "cmdBedingt", QStringLiteral("Bedingung erfassen"));
    cmdHilfeBedingung = Hilfeknopf(Frame6, "cmdHilfeBedingung");
    auto* b = new QVBoxLayout(Frame6);
    b->addWidget(optRechnername);
    b->addWidget(optGruppe);
    b->addWidget(optOU);
    auto* bk = new QHBoxLayout;
    bk->addWidget(cmdBedingt, 1);
    bk->addWidget(cmdHilfeBedingung);
    b->addLayout(bk);

    chkMappingLoeschen =
        Haken(inhalt(), "chkMappingLoeschen",
              QStringLiteral("Verwendete Laufwerksbuchstaben vor dem neuen Mapping löschen"), true);
    lblListe = Beschriftung(inhalt(), "lblListe",
                            QStringLiteral("Folgende Netzlaufwerke werden im Loginskript verknüpft:"));
    ListView1 = Benannt(new QTreeWidget(inhalt()), "ListView1");

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Frame3);
    rechts->addWidget(Frame6);
    rechts->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(ListView1, 1);
    unten->addLayout(rechts);
    auto* l = new QVBoxLayout(inhalt());
    l->addWidget(chkJa);
    l->addWidget(Label1);
    l->addWidget(Frame4);
    l->addWidget(chkMappingLoeschen);
    l->addWidget(lblListe);
    l->addLayout(unten, 1);
    resize(900, 620);

    connect(chkJa, &QCheckBox::toggled, this, &frmLoginskriptSchritt02::chkJa_Click);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmLoginskriptSchritt02::cmdSuchen_Click);
    connect(cmbServer, &QComboBox::activated, this, &frmLoginskriptSchritt02::cmbServer_Click);
    // The activated signal covers a pick from the list. A name typed and then left with Tab does
    // not raise it, so the loss of focus is watched as well.
    cmbServer->installEventFilter(this);
    connect(cmdAdd, &QPushButton::clicked, this, &frmLoginskriptSchritt02::cmdAdd_Click);
    connect(cmdEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt02::cmdEntfernen_Click);
    connect(cmdAlleEntfernen, &QPushButton::clicked, this, &frmLoginskriptSchritt02::cmdAlleEntfernen_Click);
    connect(cmdBedingt, &QPushButton::clicked, this, &frmLoginskriptSchritt02::cmdBedingt_Click);

    // Loading: the list, the letters, the saved state; then the window shows
    // and, with no server listed yet, the search offers itself.
    VerbindungslisteVorbereiten(
        ListView1,
        {QStringLiteral("Laufwerk"), QStringLiteral("\\\\Server\\Freigabe"), QStringLiteral("Bedingung")});
    // The offer for an empty list, filled in before the saved state is loaded; laufwerkeNeu
    // narrows it once the rows are there.
    cmbDrive->addItems(FreieLaufwerke({}));
    FormularLaden(this);
    ListenbilderSetzen(ListView1, false);
    lvAutosizeControl(ListView1);
    laufwerkeNeu();
    // Called directly because toggled is raised on a change alone: if loading leaves the tick as
    // it was, nothing else would bring the controls into line with it.
    chkJa_Click();
    show();
    // Paints at once instead of waiting for the event loop, since the question and a long search
    // may follow before the constructor returns.
    repaint();
    if (cmbServer->count() == 0)
        cmdSuchen_Click();
}

QList<Netzlaufwerk> frmLoginskriptSchritt02::Netzlaufwerke() const
{
    QList<Netzlaufwerk> zeilen;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = ListView1->topLevelItem(i);
        // The values fill the structure by position, so the column order letter, path, condition
        // must match the order of its fields. An empty third column means a drive without a
        // condition.
        zeilen.append({e->text(0), e->text(1), e->text(2)});
    }
    return zeilen;
}

// Step and section are numbered differently, step 2 filling section 1, so the number goes through
// SchrittAbschnitt. The result of the transfer is handed on for cmdWeiter_Click to decide whether
// the step may be left.
bool frmLoginskriptSchritt02::SkriptAufbauen()
{
    return AbschnittUebernehmen(SchrittAbschnitt(2),
                                NetzlaufwerkeAbschnitt(Netzlaufwerke(), chkMappingLoeschen->isChecked()));
}

// The choice is remembered as text because clearing the box loses the index, and positions shift
// when letters drop out. If a row now uses the remembered letter, findText gives -1 and the first
// free letter stays selected.
void frmLoginskriptSchritt02::laufwerkeNeu()
{
    const QString gewaehlt = cmbDrive->currentText();
    cmbDrive->clear();
    cmbDrive->addItems(FreieLaufwerke(Netzlaufwerke()));
    const int i = cmbDrive->findText(gewaehlt);
    if (i >= 0)
        cmbDrive->setCurrentIndex(i);
}

// The controls are disabled but the list is hidden. Its rows are kept either way, so ticking the
// box again brings them back.
void frmLoginskriptSchritt02::chkJa_Click()
{
    const bool an = chkJa->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame4, Frame3, cmbFreigabe, cmbServer, cmbDrive, chkMappingLoeschen,
                                         chkVersteckt, cmdAlleEntfernen, cmdEntfernen, cmdAdd, cmdSuchen})
        w->setEnabled(an);
    ListView1->setVisible(an);
}

// Two functions differ here by the case of one letter: FreigabenLesen reports how many shares a
// server has and decides whether it is listed, while the member freigabenLesen fills cmbFreigabe
// for the server finally chosen.
void frmLoginskriptSchritt02::cmdSuchen_Click()
{
    if (Meldung(QStringLiteral("Soll ich alle in Frage kommenden Rechner neu einlesen?"),
                MB::YesNo | MB::Question, QStringLiteral("Freigaben im Netz suchen")) == MB::AntwortYes) {
        const QString bitte = QStringLiteral("Bitte Geduld! Suche alle Rechner in der Domäne...");
        frmGeduld& geduld = SucheBeginnen(bitte);
        cmbServer->clear();
        cmbFreigabe->clear();
        // The server field was emptied as well, so the two compare equal and leaving the field
        // starts no lookup if the search finds nothing.
        m_gelesen.clear();
        const Wartetitel titel(this, bitte);

        const QStringList server = ServerDerStandorte();
        // The upper end is at least 1, because a range of 0 to 0 turns a QProgressBar into a busy
        // indicator without a value.
        geduld.ProgressBar1->setRange(0, qMax(1, int(server.size())));
        geduld.ProgressBar1->setValue(0);
        int n = 0;
        for (const QString& name : server) {
            geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" wird untersucht ..."));
            const int anzahl = FreigabenLesen(name, chkVersteckt->isChecked());
            // The count follows the tick for hidden shares, which is passed to the call above. A
            // server for which it comes to 0 is left out of the list.
            if (anzahl > 0)
                cmbServer->addItem(name);
            geduld.ausgabeSetzen(QStringLiteral("Rechner: ") + name + QStringLiteral(" ...") +
                                 QString::number(anzahl) + QStringLiteral(" Freigaben gefunden"));
            geduld.ProgressBar1->setValue(++n);
        }
        const int dc =
            cmbServer->findText(Modul.Domaenencontroller, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The domain controller is preferred, else the last server found. With an empty list the
        // fallback is 0 - 1 = -1, which selects nothing, and the test below then skips the share
        // lookup. Setting the index in code does not raise activated, so that lookup has to be
        // called explicitly.
        cmbServer->setCurrentIndex(dc >= 0 ? dc : cmbServer->count() - 1);
        // The chosen server's shares are offered at once.
        if (cmbServer->currentIndex() >= 0)
            freigabenLesen(cmbServer->currentText());
        // Only the letters no row uses, each once.
        laufwerkeNeu();
        Suchende();
        Meldung(QStringLiteral("Fertig! Bitte Server und Freigabe wählen..."), MB::OK, QString());
    }
    // The letter is the first field to fill in, so it gets the focus even when the question was
    // answered with no.
    cmbDrive->setFocus();
}

void frmLoginskriptSchritt02::freigabenLesen(const QString& server)
{
    cmbFreigabe->clear();
    // Noted before the server is asked. A server that does not answer therefore counts as read
    // too, and leaving the field again does not repeat the wait.
    m_gelesen = server;
    const bool versteckte = chkVersteckt->isChecked();
    QStringList namen;
    // Hidden shares are recognised by the trailing $, so with the tick removed Daten is listed and
    // Daten$ is not.
    for (const Freigabe& f : DateiserverAktiv().freigaben(server))
        if (versteckte || !f.name.endsWith(u'$'))
            namen << f.name;
    namen.sort(Qt::CaseInsensitive);
    cmbFreigabe->addItems(namen);
}

// Runs for a pick from the list and, through eventFilter, for a typed name. The flag is cleared at
// the end alone, so an added early return would have to clear it and restore the cursor.
void frmLoginskriptSchritt02::cmbServer_Click()
{
    // Moving the focus to cmbFreigabe below can make the server field lose it, which leads back
    // here through eventFilter. This happens for instance with a two-letter name, which is never
    // noted in m_gelesen and so still differs from it; the flag stops the nested call.
    if (m_imServerwechsel)
        return;
    m_imServerwechsel = true;
    const QString server = cmbServer->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Names of up to three characters are not looked up; the share list and m_gelesen then stay as
    // they were.
    if (server.size() > 3) {
        setWindowTitle(QStringLiteral("Bitte Geduld suche die Freigaben auf ") + server +
                       QStringLiteral(" ..."));
        freigabenLesen(server);
    }
    setWindowTitle(QStringLiteral("Fertig! Jetzt bitte Freigabe wählen..."));
    cmbFreigabe->setFocus();
    // Alt+Down drops the share list open. Keystrokes go to whatever has the focus, hence the focus
    // change before and the test that this window is showing.
    if (isVisible() && cmbFreigabe->count() > 0)
        TastenSenden(QStringLiteral("%{DOWN}"), true);
    QApplication::restoreOverrideCursor();
    // An empty list is the one sign of failure here. It does not tell an unreachable server from
    // one without shares to list, so the message names both.
    if (cmbFreigabe->count() == 0) {
        Meldung(QStringLiteral("Server reagiert nicht, bzw. hostet keine Freigaben"), MB::Critical, server);
        setWindowTitle(QStringLiteral("Anderen Fileserver wählen..."));
    }
    m_imServerwechsel = false;
}

// Opening the drop-down also takes the focus from the field, so the lookup waits while the list is
// visible. A field still showing the server read last starts none either.
bool frmLoginskriptSchritt02::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Leaving the server field with another server typed in lists its shares.
    if (objekt == cmbServer && ereignis->type() == QEvent::FocusOut && !cmbServer->view()->isVisible() &&
        cmbServer->currentText() != m_gelesen)
        cmbServer_Click();
    // The event is passed on in every case, so the combo box still handles its own loss of focus.
    return Loginskriptschritt::eventFilter(objekt, ereignis);
}

void frmLoginskriptSchritt02::cmdAdd_Click()
{
    const struct {
        QComboBox* feld;
        const char* meldung;
    } pflicht[] = {{cmbDrive, "Laufwerk auswählen!"},
                   {cmbServer, "Fileserver auswählen!"},
                   {cmbFreigabe, "Freigabe auswählen!"}};
    // The fields are checked from left to right and the first empty one stops the handler with the
    // focus placed in it, so the user gets one message at a time.
    for (const auto& p : pflicht)
        if (p.feld->currentText().isEmpty()) {
            Meldung(QString::fromUtf8(p.meldung), MB::OK, QString());
            p.feld->setFocus();
            return;
        }
    auto* e = new QTreeWidgetItem(ListView1);
    e->setText(0, cmbDrive->currentText());
    // Server SRV1 and share Daten give \\SRV1\Daten. The condition column stays empty until a
    // condition dialog fills it.
    e->setText(1, QStringLiteral("\\\\") + cmbServer->currentText() + u'\\' + cmbFreigabe->currentText());
    e->setIcon(0, Listenbild(1, false));
    lvAutosizeControl(ListView1);
    // A letter and a share are offered only while no row uses them.
    cmbDrive->removeItem(cmbDrive->currentIndex());
    EintragEntfernen(cmbFreigabe, cmbFreigabe->currentText());
}

void frmLoginskriptSchritt02::cmdEntfernen_Click()
{
    // Runs from the last row to the first because taking a row out moves the later ones up. With
    // rows 1 and 2 of four marked, removing row 2 moves row 3 to place 2, which is already done,
    // and row 1 keeps its index.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* e = ListView1->topLevelItem(i);
        if (!e->isSelected())
            continue;
        EintragAnhaengen(cmbDrive, e->text(0));
        // The share goes back only to the list of its own server.
        EintragEinsortieren(cmbFreigabe, FreigabeZurueck(e->text(1), m_gelesen));
        // takeTopLevelItem hands ownership to the caller, hence the delete. The texts of the row
        // must be read before this point.
        delete ListView1->takeTopLevelItem(i);
    }
}

void frmLoginskriptSchritt02::cmdAlleEntfernen_Click()
{
    ListView1->clear();
}

void frmLoginskriptSchritt02::cmdBedingt_Click()
{
    // The computer-name dialog is the fallback when neither of the other two options is chosen.
    const QString dialog = optGruppe->isChecked() ? QStringLiteral("frmLoginskriptBedingung_Freigabe_Gruppe")
                           : optOU->isChecked()
                               ? QStringLiteral("frmLoginskriptBedingung_Freigabe_OU")
                               : QStringLiteral("frmLoginskriptBedingung_Freigabe_Rechnername");
    const QTreeWidgetItem* e = GewaehlteZeile(ListView1);
    const QString zeile = e ? e->text(0) + u' ' + e->text(1) : QString();
    // A null pointer tells the dialog that no row is selected. The text is a local variable, so
    // the pointer is good for the duration of this call alone, although the dialog stays open
    // longer.
    BedingungsdialogOeffnen(dialog, e ? &zeile : nullptr);
}

void frmLoginskriptSchritt02::cmdWeiter_Click()
{
    if (chkJa->isChecked()) {
        // Saved before the section is built, so the entries are kept even when too many rows hold
        // the user on this step.
        FormularSpeichern(this);
        if (!SkriptAufbauen())
            return; // too many rows: the step stays
    } else {
        // Needed when the user comes back and removes the tick: a section built on an earlier pass
        // must not stay switched on.
        AbschnittAusschalten(SchrittAbschnitt(2));
    }
    weitergehen();
}

void frmLoginskriptSchritt02::beimEntladen()
{
    // Covers the ways out that do not save in cmdWeiter_Click, such as moving on with the tick
    // removed.
    FormularSpeichern(this);
}
