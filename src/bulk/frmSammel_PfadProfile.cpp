/*
 * Runs the form for a bulk change of profile paths in one of three ways: a profile folder for each
 * user, one path shared by all, or removal of the entry. Clicking an option adjusts the path and
 * the boxes, with a question before the rights and data boxes are changed. The choice itself is
 * held only by the option buttons. cmdStart_Click reads it, copies the listed logins into the
 * shared Modul.UserAuswahl and calls the matching run, with the settings from einstellungen()
 * unless entries are removed. The outcome lands in m_ergebnis.
 */
#include "bulk/frmSammel_PfadProfile.h"

#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "bulk/protokollanzeige.h"
#include "bulk/sammelrechte.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/rechte.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSammel_PfadProfile::frmSammel_PfadProfile()
    : SammelFenster({.name = QStringLiteral("frmSammel_PfadProfile"),
                     .titel = QStringLiteral("Pfade und Rechte ändern"),
                     .ueberschrift = QStringLiteral("Sammeländerung Profildirectories"),
                     .entladen = SammelEntladen::B,
                     .laden = SammelLaden::Nichts})
{
    Label1 = Beschriftung(inhalt, "Label1",
                          QStringLiteral("Pfade des Profilverzeichnis für ausgewählte User neu setzen"));
    Frame9 =
        Benannt(new QGroupBox(QStringLiteral("Einstellungen/Methode Profildirectory "), inhalt), "Frame9");
    optProfil_anlegen =
        Option(Frame9, "optProfil_anlegen",
               QStringLiteral("Profilverzeichnis anlegen und bei ausgewählten Usern eintragen"), true);
    optGemeinsamesProfil = Option(
        Frame9, "optGemeinsamesProfil",
        QStringLiteral("Gemeinsames Profil für alle ausgewählten User (nur Pfad eintragen > nicht anlegen)"));
    optEintragloeschen =
        Option(Frame9, "optEintragloeschen",
               QStringLiteral("Profileintrag bei ausgewählten Usern löschen (ohne serverbasiertes Profil)"));
    {
        auto* v = new QVBoxLayout(Frame9);
        v->addWidget(optProfil_anlegen);
        v->addWidget(optGemeinsamesProfil);
        v->addWidget(optEintragloeschen);
    }

    sevFrame3 = Benannt(new QGroupBox(QStringLiteral("Grundpfad zum Profildirectory "), inhalt), "sevFrame3");
    txtProfil = Textfeld(sevFrame3, "txtProfil");
    chkXP = Haken(sevFrame3, "chkXP", QStringLiteral("(XP)"));
    chkV2 = Haken(sevFrame3, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(sevFrame3, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(sevFrame3, "chkV5", QStringLiteral(".V5 (Win10)"), true);
    chkV6 = Haken(sevFrame3, "chkV6", QStringLiteral(".V6 (Win10 Annivers. ab '17)"), true);
    {
        auto* g = new QGridLayout(sevFrame3);
        g->addWidget(txtProfil, 0, 0, 1, 5);
        g->addWidget(
            Beschriftung(
                sevFrame3, "sevLabel1",
                QStringLiteral("Profil-Verzeichnisse für Vista/Win7/8/10 Clients zusätzlich anlegen:")),
            1, 0, 1, 5);
        // s counts the columns, from chkXP in 0 to chkV6 in 4. The path field and the label above
        // span five columns to match; a sixth box would need the spans widened too.
        int s = 0;
        for (QCheckBox* c : {chkXP, chkV2, chkV4, chkV5, chkV6})
            g->addWidget(c, 2, s++);
    }
    frmDatenuebernahme = Benannt(
        new QGroupBox(QStringLiteral("Datenübernahme aus ursprünglichen Profilverzeichnissen"), inhalt),
        "frmDatenuebernahme");
    chkDatenuebernahme = Haken(frmDatenuebernahme, "chkDatenuebernahme",
                               QStringLiteral(" Alle vorhandenen Profile verschieben"), true);
    (new QVBoxLayout(frmDatenuebernahme))->addWidget(chkDatenuebernahme);

    frmZugriff =
        Benannt(new QGroupBox(QStringLiteral("Zugriffsrechte auf Profildirectory:"), inhalt), "frmZugriff");
    QGridLayout* raster =
        rechterasterAnlegen(frmZugriff, QStringLiteral(" User"), QStringLiteral(" Gruppe Administratoren"),
                            QStringLiteral(" Administrator"),
                            {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")});
    chkZugriffsrechte_setzen =
        Haken(frmZugriff, "chkZugriffsrechte_setzen", QStringLiteral("Zugriffsrechte neu setzen:"), true);
    // Row 0 serves as the heading: the box stands over the names in column 0, the label spans
    // columns 1 to 3 for the three rights.
    raster->addWidget(chkZugriffsrechte_setzen, 0, 0);
    raster->addWidget(Beschriftung(frmZugriff, "Label24", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3);
    chkUser->setEnabled(false);
    frmZugriffgruppen = zugriffsrahmenAnlegen(inhalt, nullptr);
    frmZugriffgruppen->setObjectName(QStringLiteral("frmZugriffgruppen"));
    frmZugriffgruppen->setTitle(QStringLiteral("Zugriffsrecht für Gruppen:"));

    auto* links = new QVBoxLayout;
    links->addWidget(Frame9);
    links->addWidget(sevFrame3);
    links->addWidget(frmDatenuebernahme);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frmZugriff);
    rechts->addWidget(frmZugriffgruppen, 1);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(rechts, 2);
    auto* seite = new QVBoxLayout(inhalt);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(Label1);
    seite->addLayout(spalten, 1);

    connect(optProfil_anlegen, &QRadioButton::clicked, this, [this] { optProfil_anlegen_Click(); });
    connect(optGemeinsamesProfil, &QRadioButton::clicked, this, [this] { optGemeinsamesProfil_Click(); });
    connect(optEintragloeschen, &QRadioButton::clicked, this, [this] { optEintragloeschen_Click(); });
    // Also when a handler sets the box: the rights controls follow it.
    connect(chkZugriffsrechte_setzen, &QCheckBox::toggled, this,
            [this] { chkZugriffsrechte_setzen_Click(); });
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, [this] { cmdListeBearbeiten_Click(); });

    DomaeneFuellen();
    FormularLaden(this);
    // Runs after the loading, so a saved path wins and only a blank field gets the default. No
    // separator is added: Modul.PfadProfile has to end in one for %Username% to become a folder of
    // its own.
    if (txtProfil->text().trimmed().isEmpty())
        txtProfil->setText(Modul.PfadProfile + QStringLiteral("%Username%"));
    AdministratorenZeileErgaenzen(*this);
}

// Prepares the form for one profile folder per user. The version boxes from V2 to V6 are ticked
// before the question and stay so after a no; chkXP is left as the user set it. The rights and
// data boxes change only after a yes.
void frmSammel_PfadProfile::optProfil_anlegen_Click()
{
    // A click has already chosen the button; this line makes the handler give the same state when
    // it is called directly.
    optProfil_anlegen->setChecked(true);
    for (QCheckBox* c : {chkV2, chkV4, chkV5, chkV6})
        c->setChecked(true);
    // The path as it stood at the click, also used as the title of the questions below.
    const QString titel = txtProfil->text().trimmed();
    if (titel.isEmpty()) {
        Meldung(QStringLiteral("Bitte Pfad zum Profil kontrollieren!"), MB::Information,
                QStringLiteral("Pfad Profil..."));
        txtProfil->setText(Modul.PfadProfile + QStringLiteral("%Username%"));
    }
    if (Meldung(QStringLiteral("Profil bei allen ausgewählten Usern eintragen und Zugriffsrechte setzen?"),
                MB::YesNo + MB::Question, titel) != MB::AntwortYes)
        return;
    chkZugriffsrechte_setzen->setChecked(true);
    // The question comes only while the data box is unticked, because && stops at the first false
    // operand. A box already ticked stays ticked without asking, and a no leaves it unticked.
    if (!chkDatenuebernahme->isChecked() &&
        Meldung(QStringLiteral("Daten aus aktuellen Profilen ind neue Pfade übernehmen?"),
                MB::YesNo + MB::Question, titel) == MB::AntwortYes)
        chkDatenuebernahme->setChecked(true);
}

// Prepares the form for one path shared by all chosen users. As this way only enters the path and
// creates no folder, a yes unticks both the rights and the data transfer.
void frmSammel_PfadProfile::optGemeinsamesProfil_Click()
{
    optGemeinsamesProfil->setChecked(true);
    const QString pfad = txtProfil->text().trimmed();
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Bitte Pfad zum gemeinsamen Profil erfassen!"), MB::Information,
                QStringLiteral("Pfad gemeinsames Profil..."));
        // No %Username% here, unlike the other defaults: the path is meant to be the same for
        // everyone. The method ends before the question, so the user can complete the path and
        // click the option again.
        txtProfil->setText(Modul.PfadProfile);
        return;
    }
    if (Meldung(QStringLiteral("Gemeinsames Profil bei allen ausgewählten Usern eintragen?"),
                MB::YesNo + MB::Question, pfad) != MB::AntwortYes)
        return;
    // Unticking emits toggled if the box was ticked, and chkZugriffsrechte_setzen_Click then locks
    // the rights controls. Nothing has to be locked here by hand.
    chkZugriffsrechte_setzen->setChecked(false);
    chkDatenuebernahme->setChecked(false);
}

void frmSammel_PfadProfile::optEintragloeschen_Click()
{
    optEintragloeschen->setChecked(true);
    if (Meldung(QStringLiteral("Wollen Sie wirklich den Profilpfad bei allen ausgewählten Usern löschen?"),
                MB::YesNo + MB::Question, QString()) != MB::AntwortYes)
        return;
    // Path and ticks are emptied for the form's sake: the removal run gets only the users and the
    // display, not these settings.
    txtProfil->clear();
    for (QCheckBox* c : {chkZugriffsrechte_setzen, chkDatenuebernahme, chkV2, chkV4, chkV5, chkV6})
        c->setChecked(false);
}

// Hangs on toggled, so it runs for clicks and for setChecked() from the option handlers alike, but
// only when the state really changes. The box itself is not in the list and its frame frmZugriff
// is not locked, or the rights could not be switched on again.
void frmSammel_PfadProfile::chkZugriffsrechte_setzen_Click()
{
    const bool an = chkZugriffsrechte_setzen->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             frmZugriffgruppen, lstZugriffGruppen, cmdListeBearbeiten, chkAdmin, chkAdmins, chkUser,
             optFull_User, optWrite_User, optRead_User, optFull_Admins, optWrite_Admins, optRead_Admins,
             optFull_Admin, optWrite_Admin, optRead_Admin})
        w->setEnabled(an);
}

void frmSammel_PfadProfile::cmdListeBearbeiten_Click()
{
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(QStringLiteral("frmZugriffGruppenSammel"));
}

// Collects the controls for the two runs that enter a path. The chosen way is not part of the
// result; cmdStart_Click expresses it by the function it calls.
ProfilpfadEinstellungen frmSammel_PfadProfile::einstellungen() const
{
    ProfilpfadEinstellungen e;
    e.muster = txtProfil->text();
    e.xp = chkXP->isChecked();
    e.v2 = chkV2->isChecked();
    e.v4 = chkV4->isChecked();
    e.v5 = chkV5->isChecked();
    e.v6 = chkV6->isChecked();
    e.datenuebernahme = chkDatenuebernahme->isChecked();
    e.rechteSetzen = chkZugriffsrechte_setzen->isChecked();
    // Each row is passed as full, read, write. The rights are filled in even when their row or the
    // whole block is unticked, so they have to be read together with administratoren,
    // administrator and rechteSetzen.
    e.userRecht = RechtDerZeile(optFull_User, optRead_User, optWrite_User);
    e.administratoren = chkAdmins->isChecked();
    e.administratorenRecht = RechtDerZeile(optFull_Admins, optRead_Admins, optWrite_Admins);
    e.administrator = chkAdmin->isChecked();
    e.administratorRecht = RechtDerZeile(optFull_Admin, optRead_Admin, optWrite_Admin);
    for (int i = 0; i < lstZugriffGruppen->count(); ++i)
        e.gruppen << lstZugriffGruppen->item(i)->text();
    return e;
}

// The early return for an empty selection leaves the shared Modul fields untouched. After it the
// logins are gathered, the shared copy is updated and one run is called; if no option were chosen,
// the result would stay as reset.
void frmSammel_PfadProfile::cmdStart_Click()
{
    m_ergebnis = {};
    if (auswahlLeer()) {
        m_ergebnis.ende = HomepfadErgebnis::Ende::Abgelehnt;
        return;
    }
    Modul.UserAuswahlNeu = false;
    // Set on every start, so a true from an earlier removal does not last into a run that enters
    // paths.
    Modul.OhneProfil = optEintragloeschen->isChecked();
    QStringList logins;
    // At most 10000 users are taken; entries from index 10000 on are left out of the run. The
    // current row moves along with the loop and goes back to the first entry afterwards.
    for (int i = 0; i < lstUser->count() && i < 10000; ++i) {
        lstUser->setCurrentRow(i);
        logins << lstUser->item(i)->text();
    }
    lstUser->setCurrentRow(0);
    // The copy that the removal run takes its users from (the later entries stay).
    for (int i = 0; i < logins.size(); ++i) {
        // Overwrites from the front and appends only what does not fit. With three logins and five
        // old entries, the first three are replaced and two old ones remain; with two old entries,
        // both are replaced and the third login is appended.
        if (i < Modul.UserAuswahl.size())
            Modul.UserAuswahl[i] = logins.at(i);
        else
            Modul.UserAuswahl.append(logins.at(i));
    }
    Protokollanzeige anzeige(*this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (optGemeinsamesProfil->isChecked()) {
        // Set before the call, because the run gets the display as an argument and works with it
        // from the start.
        anzeige.erstAmEndeZeigen = true;
        m_ergebnis = ProfilGemeinsamEintragen(logins, einstellungen(), anzeige);
    } else if (optProfil_anlegen->isChecked()) {
        m_ergebnis = ProfileAnlegenUndEintragen(logins, einstellungen(), anzeige);
    } else if (optEintragloeschen->isChecked()) {
        // Cuts off the older entries that may follow in UserAuswahl: with three logins and five
        // entries only the first three are passed. Handing over the whole list would remove
        // profile entries of users who are not chosen now.
        m_ergebnis = ProfilEintraegeEntfernen(Modul.UserAuswahl.mid(0, logins.size()), anzeige);
    }
    QApplication::restoreOverrideCursor();
    // Reached only when the run itself refused; the refusal for an empty selection has returned
    // above and does not move the focus.
    if (m_ergebnis.ende == HomepfadErgebnis::Ende::Abgelehnt)
        txtProfil->setFocus();
}
