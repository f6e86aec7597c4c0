/*
 * Lets the user choose home folder, share, user limit, profile folders, access rights and login
 * script for the import. The constructor builds the controls and then calls laden(), which fills
 * them from the numbered entries of Modul.Konfiguration. cmdWeiter_Click goes the other way: it
 * checks the base folders, copies the controls by name into the frmImport window, writes the
 * entries and moves on. The access groups travel separately from the other controls, as one
 * comma-separated text in entry 48.
 */
#include "wizard/frmImportAssistent02.h"

#include "app/fensterarten.h"
#include "app/homeprofilzeilen.h"
#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/state.h"
#include "directory/planeintraege.h"
#include "import/frmImport.h"
#include "directory/grundordner.h"
#include "app/pfadregeln.h"
#include "app/zugriffsliste.h"
#include "wizard/uebertragung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Zugriffsauswahl = QStringLiteral("frmZugriffGruppenSammel");

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel)
{
    return Benannt(new QGroupBox(titel, eltern), name);
}

// The controls Weiter copies into the import settings, in this order.
const QStringList& kopierteSteuerelemente()
{
    // These are object names, not member names. A control added to this step reaches the import
    // window only if its name is listed here and is the same in both windows.
    static const QStringList n = {
        QStringLiteral("chkCreateHome"),   QStringLiteral("cmbHomeDrive"),         QStringLiteral("txtHome"),
        QStringLiteral("optHiddenShare"),  QStringLiteral("optNormalShare"),       QStringLiteral("optNoShare"),
        QStringLiteral("optNoUserLimit"),  QStringLiteral("optUserLimit"),         QStringLiteral("cmbUseranzahl"),
        QStringLiteral("chkCreateProfile"), QStringLiteral("txtProfil"),           QStringLiteral("chkGemeinsamesProfil"),
        QStringLiteral("chkUser"),         QStringLiteral("chkAdmins"),            QStringLiteral("chkAdmin"),
        QStringLiteral("optRead_User"),    QStringLiteral("optWrite_User"),        QStringLiteral("optFull_User"),
        QStringLiteral("optRead_Admins"),  QStringLiteral("optWrite_Admins"),      QStringLiteral("optFull_Admins"),
        QStringLiteral("optRead_Admin"),   QStringLiteral("optWrite_Admin"),       QStringLiteral("optFull_Admin"),
        QStringLiteral("txtLoginskript"),
        // The profile versions too, so the import makes the folders chosen here.
        QStringLiteral("chkV2"), QStringLiteral("chkXP"), QStringLiteral("chkV4"), QStringLiteral("chkV5"),
        QStringLiteral("chkV6")};
    return n;
}

} // namespace

frmImportAssistent02::frmImportAssistent02()
    : Assistentenschritt(2, QStringLiteral("Pfade und Rechte für Homes und Profile festlegen"),
                         QStringLiteral("Kavrilon kann automatisch die Verzeichnisse für das Home- und "
                                        "Profildirectory auf einem beliebigen Server der Domäne anlagen. Dabei "
                                        "werden gleich die oft wichtigen zusätzlichen Zugriffsrechte für den "
                                        "Administrator bzw. Lehrer korrekt gesetzt."))
{
    // Home folder.
    QGroupBox* home = rahmen(inhalt(), "fraHome", QStringLiteral("Homedirectory:"));
    chkCreateHome = Haken(home, "chkCreateHome", QString(), true);
    lblHome = Beschriftung(home, "lblHome", QStringLiteral("Homeverzeichnis anlegen und beim User eintragen"));
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    // Editable, so a stored value that is not among the offered drives can still be shown.
    cmbHomeDrive->setEditable(true);
    txtHome = Textfeld(home, "txtHome");
    auto* h = new QGridLayout(home);
    auto* homeKopf = new QHBoxLayout;
    homeKopf->addWidget(chkCreateHome);
    homeKopf->addWidget(lblHome, 1);
    h->addLayout(homeKopf, 0, 0, 1, 2);
    h->addWidget(Beschriftung(home, "lblLaufwerk", QStringLiteral("Laufwerk:")), 1, 0);
    h->addWidget(cmbHomeDrive, 1, 1, Qt::AlignLeft);
    h->addWidget(Beschriftung(home, "lblHomepfad", QStringLiteral("Grundpfad zu den Homedirectories:")), 2, 0, 1, 2);
    h->addWidget(txtHome, 3, 0, 1, 2);

    QGroupBox* freigabe = rahmen(inhalt(), "fraFreigabe", QStringLiteral("Freigabe Homedirectory"));
    optHiddenShare = Option(freigabe, "optHiddenShare", QStringLiteral("versteckte Freigabe ($)"), true);
    optNormalShare = Option(freigabe, "optNormalShare", QStringLiteral("normale Freigabe"));
    optNoShare = Option(freigabe, "optNoShare", QStringLiteral("ohne Freigabe"));
    auto* f = new QVBoxLayout(freigabe);
    f->addWidget(optHiddenShare);
    f->addWidget(optNormalShare);
    f->addWidget(optNoShare);

    // Radio buttons with the same parent exclude one another. The limit options therefore need a
    // box of their own; inside the share box, choosing optNoShare would clear optNoUserLimit.
    QGroupBox* begrenzung = rahmen(inhalt(), "fraBenutzerbegrenzung", QStringLiteral("Benutzerbegrenzung"));
    optNoUserLimit = Option(begrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(begrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"));
    cmbUseranzahl = Benannt(new QComboBox(begrenzung), "cmbUseranzahl");
    cmbUseranzahl->setEditable(true);
    // Matches the preselected optNoUserLimit, for which the number has no meaning.
    cmbUseranzahl->setEnabled(false);
    auto* b = new QGridLayout(begrenzung);
    b->addWidget(optNoUserLimit, 0, 0, 1, 2);
    b->addWidget(optUserLimit, 1, 0);
    b->addWidget(cmbUseranzahl, 1, 1);

    // Profile folder.
    QGroupBox* profil = rahmen(inhalt(), "fraProfil", QStringLiteral("Profildirectory:"));
    chkCreateProfile = Haken(profil, "chkCreateProfile", QString(), true);
    lblProfil = Beschriftung(profil, "lblProfil", QStringLiteral("Profilverzeichnis anlegen und beim User eintragen"));
    lblProfilpfad = Beschriftung(profil, "lblProfilpfad", QStringLiteral("Grundpfad zu den Profildirectories:"));
    txtProfil = Textfeld(profil, "txtProfil");
    chkGemeinsamesProfil =
        Haken(profil, "chkGemeinsamesProfil", QStringLiteral("Gemeinsames Profil für alle importierten User"));
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Vista+Win7)"), true);
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"), true);
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), true);
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniversary)"), true);
    auto* p = new QGridLayout(profil);
    auto* profilKopf = new QHBoxLayout;
    profilKopf->addWidget(chkCreateProfile);
    profilKopf->addWidget(lblProfil, 1);
    p->addLayout(profilKopf, 0, 0, 1, 3);
    p->addWidget(lblProfilpfad, 1, 0, 1, 3);
    p->addWidget(txtProfil, 2, 0, 1, 3);
    p->addWidget(chkGemeinsamesProfil, 3, 0, 1, 3);
    p->addWidget(Beschriftung(profil, "lblVersionen",
                              QStringLiteral("Profil-Verzeichnisse für XP/Win7/8/10 Clients zusätzlich anlegen:")),
                 4, 0, 1, 3);
    p->addWidget(chkXP, 5, 0);
    p->addWidget(chkV2, 5, 1);
    p->addWidget(chkV4, 5, 2);
    p->addWidget(chkV5, 6, 0);
    p->addWidget(chkV6, 6, 1, 1, 2);

    // Rights.
    QGroupBox* rechte = rahmen(inhalt(), "fraRechte", QStringLiteral("Zugriffsrechte auf Home- und Profildirectory:"));
    QGridLayout* r =
        rechterasterAnlegen(rechte, QStringLiteral(" User"), QStringLiteral(" Gruppe Administratoren"),
                            QStringLiteral(" Administrator"), {});
    // Must stay after rechterasterAnlegen, because no earlier line of this constructor sets
    // chkUser. Being disabled, the box shows its stored state but cannot be changed by the user.
    chkUser->setEnabled(false);
    r->addWidget(Beschriftung(rechte, "lblRWF", QStringLiteral("Read-Write-Full")), 0, 1, 1, 3,
                 Qt::AlignCenter);

    // Has to run before the lines below that use cmdListeBearbeiten and before laden() fills
    // lstZugriffGruppen, since nothing else in this constructor sets up either of them.
    QGroupBox* zugriff = zugriffsrahmenAnlegen(inhalt(), nullptr);

    QGroupBox* skript = rahmen(inhalt(), "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* s = new QVBoxLayout(skript);
    s->addWidget(txtLoginskript);
    s->addWidget(Beschriftung(skript, "lblLoginskript",
                              QStringLiteral("muss im Netlogon - Verzeichnis des Servers  liegen")));

    auto* links = new QVBoxLayout;
    links->addWidget(home);
    auto* freigaben = new QHBoxLayout;
    freigaben->addWidget(freigabe);
    freigaben->addWidget(begrenzung);
    links->addLayout(freigaben);
    links->addWidget(rechte);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(profil);
    rechts->addWidget(zugriff, 1);
    rechts->addWidget(skript);
    // Two columns of equal stretch. In the right one the access group box has the only stretch
    // factor, so it takes the spare height.
    auto* gesamt = new QHBoxLayout(inhalt());
    gesamt->addLayout(links, 1);
    gesamt->addLayout(rechts, 1);
    resize(900, 640);

    // Comes before laden(), so whatever is connected here also sees the stored values being set.
    PfadregelnVerbinden(this);
    connect(cmdListeBearbeiten, &QPushButton::clicked, this, &frmImportAssistent02::cmdListeBearbeiten_Click);
    // The access-group picker comes with its own window.
    cmdListeBearbeiten->setEnabled(FensterartBekannt(Zugriffsauswahl));

    // Stays at the end, because laden() writes to controls from all the boxes above and needs
    // every one of them to exist.
    laden();
}

// Fills the controls from the stored entries. The index of an entry is its only identification, so
// the numbers must stay in step with the code that writes them, such as HomeProfilZeilenSchreiben
// and entry 48 in cmdWeiter_Click.
void frmImportAssistent02::laden()
{
    const auto& k = Modul.Konfiguration;
    // Emptied first, so that a repeated call would not list the numbers and drives twice.
    cmbUseranzahl->clear();
    cmbHomeDrive->clear();
    for (int i = 1; i <= 99; ++i)
        cmbUseranzahl->addItem(QString::number(i));
    cmbUseranzahl->setCurrentText(QStringLiteral("1"));
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    cmbHomeDrive->setCurrentText(k[25]);

    lstZugriffGruppen->clear();
    // Splitting an empty text yields one empty part, so without the test an entry with no groups
    // would put a blank row into the list. "A,B" gives the two rows "A" and "B".
    if (!k[48].trimmed().isEmpty())
        lstZugriffGruppen->addItems(k[48].split(QLatin1Char(',')));

    HakenAusEintrag(chkCreateHome, k[24]);
    cmbHomeDrive->setCurrentText(k[25]);
    txtHome->setText(k[26]);
    OptionAusEintrag(optHiddenShare, k[27]);
    OptionAusEintrag(optNormalShare, k[28]);
    OptionAusEintrag(optNoShare, k[29]);
    OptionAusEintrag(optNoUserLimit, k[30]);
    OptionAusEintrag(optUserLimit, k[31]);
    // Replaces the "1" set above. The box is editable, so a stored number beyond the 99 offered is
    // shown as well.
    cmbUseranzahl->setCurrentText(k[32]);
    HakenAusEintrag(chkCreateProfile, k[33]);
    txtProfil->setText(k[34]);
    HakenAusEintrag(chkGemeinsamesProfil, k[35]);
    HakenAusEintrag(chkUser, k[36]);
    HakenAusEintrag(chkAdmins, k[37]);
    HakenAusEintrag(chkAdmin, k[38]);
    // The order of this array is the order of the entries: read, write and full for the user, then
    // for the administrators group, then for the administrator. Index 0 reads entry 39, index 5
    // (optFull_Admins) reads entry 44 and index 8 reads entry 47. Inserting a control in the
    // middle would shift all those behind it and run into entry 48, the group list.
    QRadioButton* optionen[] = {optRead_User,   optWrite_User,   optFull_User,  optRead_Admins, optWrite_Admins,
                                optFull_Admins, optRead_Admin,   optWrite_Admin, optFull_Admin};
    for (int i = 0; i < 9; ++i)
        OptionAusEintrag(optionen[i], k[39 + i]);
    txtLoginskript->setText(k[49]);
    // The profile versions from the entries the import settings keep them in.
    HakenAusEintrag(chkV2, k[100]);
    HakenAusEintrag(chkXP, k[101]);
    HakenAusEintrag(chkV4, k[102]);
    HakenAusEintrag(chkV5, k[103]);
    HakenAusEintrag(chkV6, k[104]);
}

void frmImportAssistent02::cmdListeBearbeiten_Click()
{
    // Tells the picker which window called it, so it has to be set before the picker opens.
    Modul.AufrufendesFormular = objectName();
    FensterZeigen(Zugriffsauswahl);
}

void frmImportAssistent02::cmdWeiter_Click()
{
    // The rights table, built as the import start builds it; the step itself
    // does not use it.
    ZugriffslisteAufbauen(PlanEintragLesen(1).Loginname, ZugriffsoptionenAusFenster(this));

    // The values are passed by position, so each path must stay next to the checkbox that belongs
    // to it. If the check fails, the step stays open and neither the import window nor the
    // configuration has been changed.
    if (!GrundordnerPruefen({txtHome->text(), chkCreateHome->isChecked(), txtProfil->text(),
                             chkCreateProfile->isChecked(), chkGemeinsamesProfil->isChecked(), true}))
        return;

    // Every entry goes on as it stands, also one without a right after a "\".
    const QStringList gruppen = ListenTexte(lstZugriffGruppen);
    const QString verbunden = gruppen.join(QLatin1Char(','));
    // Rows count from 0, so with three groups row 2, the last one, becomes the current row.
    if (!gruppen.isEmpty())
        lstZugriffGruppen->setCurrentRow(int(gruppen.size()) - 1);

    frmImport& import = Form<frmImport>();
    // Copies only the controls named in the list. lstZugriffGruppen is not among them and is
    // transferred by the lines that follow.
    SteuerelementeKopieren(this, &import, kopierteSteuerelemente());
    import.lstZugriffGruppen->clear();
    // An empty text is skipped because splitting it would add a blank row. The comma is reserved
    // as separator here and in entry 48, so a group entry must not contain one.
    if (!verbunden.isEmpty())
        import.lstZugriffGruppen->addItems(verbunden.split(QLatin1Char(',')));

    auto& k = Modul.Konfiguration;
    HomeProfilZeilenSchreiben(*this);
    // Written after HomeProfilZeilenSchreiben, so this list is the value that remains in entry 48.
    // laden() reads it back from there when the step is loaded again.
    k[48] = verbunden;

    // Comes last because it hides this step and shows the next one, which may then rely on the
    // copied settings.
    weitergehen();
}
