// Page 4 "&Profil/Pfade" of the user editor: home folder and share, profile
// folder and versions, logon script, access list and rights.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace editor;

// Creates the group boxes one after another, each with its own inner layout, and only then
// arranges them in a left and a right column. The controls are stored in members, which are valid
// only once this has run. Home, profile and logon script paths get no text here.
QWidget* frmUserEditieren::seiteProfil()
{
    auto* seite = Benannt(new QWidget, "SeiteProfil");

    QGroupBox* home = rahmen(seite, "fraHome", QStringLiteral("Homedirectory"));
    chkCreateHome = Haken(home, "chkCreateHome", QStringLiteral("Homeverzeichnis anlegen"), true);
    txtHome = Textfeld(home, "txtHome");
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    // Adds 26 entries, from "A:" to "Z:".
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    // The order matters for what the box holds: on an editable box setCurrentText writes only the
    // edit text and leaves the selected index alone. The text reads "H:" while the index still
    // stands on the first entry, so code that needs the drive must use the current text, not the
    // index.
    cmbHomeDrive->setEditable(true);
    cmbHomeDrive->setCurrentText(QStringLiteral("H:"));
    auto* h = new QGridLayout(home);
    h->addWidget(Beschriftung(home, "lblHome", QStringLiteral("Pfad zum Homedirectory:")), 0, 0, 1, 3);
    h->addWidget(txtHome, 1, 0, 1, 3);
    h->addWidget(Beschriftung(home, "lblHomeDrive", QStringLiteral("Laufwerk:")), 2, 0);
    h->addWidget(cmbHomeDrive, 2, 1, Qt::AlignLeft);
    h->addWidget(chkCreateHome, 2, 2);
    h->setColumnStretch(2, 1);

    QGroupBox* freigabe = rahmen(seite, "fraFreigabe", QStringLiteral("Freigabe Homedirectory"));
    optHiddenShare = Option(freigabe, "optHiddenShare", QStringLiteral("versteckte Freigabe ($)"), true);
    optNormalShare = Option(freigabe, "optNormalShare", QStringLiteral("normale Freigabe"));
    optNoShare = Option(freigabe, "optNoShare", QStringLiteral("ohne Freigabe"));
    // The button group is a child of the box and is deleted with it. It makes the three share
    // options exclude one another.
    gruppe(freigabe, {optHiddenShare, optNormalShare, optNoShare});
    auto* fr = new QVBoxLayout(freigabe);
    fr->addWidget(optHiddenShare);
    fr->addWidget(optNormalShare);
    fr->addWidget(optNoShare);

    QGroupBox* begrenzung = rahmen(seite, "fraBenutzerbegrenzung", QStringLiteral("Benutzerbegrenzung"));
    optNoUserLimit = Option(begrenzung, "optNoUserLimit", QStringLiteral("Maximum erlaubt"), true);
    optUserLimit = Option(begrenzung, "optUserLimit", QStringLiteral("Beschränkt auf"));
    gruppe(begrenzung, {optNoUserLimit, optUserLimit});
    cmbUseranzahl = Benannt(new QComboBox(begrenzung), "cmbUseranzahl");
    cmbUseranzahl->setEditable(true);
    // Disabled to agree with optNoUserLimit, which starts checked. A number makes sense only with
    // optUserLimit, so whatever changes the option has to switch this box too.
    cmbUseranzahl->setEnabled(false);
    auto* bg = new QGridLayout(begrenzung);
    bg->addWidget(optNoUserLimit, 0, 0, 1, 2);
    bg->addWidget(optUserLimit, 1, 0);
    bg->addWidget(cmbUseranzahl, 1, 1);

    QGroupBox* profil = rahmen(seite, "fraProfil", QStringLiteral("Profildirectory"));
    chkCreateProfile = Haken(profil, "chkCreateProfile", QStringLiteral("Profilverzeichnis anlegen"));
    chkGemeinsamesProfil = Haken(profil, "chkGemeinsamesProfil", QStringLiteral("gemeinsames Profil"));
    txtProfil = Textfeld(profil, "txtProfil");
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Win7)"));
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"));
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniv.)"));
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), true);
    auto* vz = new QHBoxLayout;
    // This list sets the order on screen, with XP first, independent of the order in which the
    // boxes were created.
    for (QCheckBox* c : {chkXP, chkV2, chkV4, chkV5, chkV6})
        vz->addWidget(c);
    vz->addStretch();
    auto* pr = new QGridLayout(profil);
    pr->addWidget(Beschriftung(profil, "lblProfil", QStringLiteral("Pfad zum  Profildirectory:")), 0, 0, 1, 2);
    pr->addWidget(txtProfil, 1, 0, 1, 2);
    pr->addWidget(chkCreateProfile, 2, 0);
    pr->addWidget(chkGemeinsamesProfil, 2, 1);
    pr->addLayout(vz, 3, 0, 1, 2);

    QGroupBox* skript = rahmen(seite, "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* sk = new QVBoxLayout(skript);
    sk->addWidget(txtLoginskript);

    QGroupBox* rechte = rahmen(seite, "fraRechte", QStringLiteral("Zugriffsrechte:"));
    // Ticked and disabled together: the operator can choose the right of the user row but cannot
    // take the row out, unlike the two administrator rows below.
    chkUser = Haken(rechte, "chkUser", QStringLiteral(" User"), true);
    chkUser->setEnabled(false);
    chkAdmin = Haken(rechte, "chkAdmin", QStringLiteral(" Administrator"), true);
    chkAdmins = Haken(rechte, "chkAdmins", QStringLiteral(" Gruppe Administratoren"), true);
    // The nine options carry no text of their own; the column headings Read, Write and Full give
    // them their meaning, so a button placed in the wrong column would show the wrong right.
    optRead_User = Option(rechte, "optRead_User", QString());
    optWrite_User = Option(rechte, "optWrite_User", QString());
    optFull_User = Option(rechte, "optFull_User", QString());
    optRead_Admin = Option(rechte, "optRead_Admin", QString());
    optWrite_Admin = Option(rechte, "optWrite_Admin", QString());
    optFull_Admin = Option(rechte, "optFull_Admin", QString());
    optRead_Admins = Option(rechte, "optRead_Admins", QString());
    optWrite_Admins = Option(rechte, "optWrite_Admins", QString());
    optFull_Admins = Option(rechte, "optFull_Admins", QString());
    auto* re = new QGridLayout(rechte);
    const QStringList spalten = {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")};
    for (int s = 0; s < 3; ++s)
        re->addWidget(new QLabel(spalten.at(s), rechte), 0, s + 1);
    QCheckBox* kaesten[3] = {chkUser, chkAdmin, chkAdmins};
    // Row index and column index follow kaesten and spalten. In the grid both move up by one,
    // because row 0 holds the headings and column 0 the tick boxes: zeilen[1][2], optFull_Admin,
    // lands in grid row 2, column 3, under "Full".
    QRadioButton* zeilen[3][3] = {{optRead_User, optWrite_User, optFull_User},
                                  {optRead_Admin, optWrite_Admin, optFull_Admin},
                                  {optRead_Admins, optWrite_Admins, optFull_Admins}};
    for (int r = 0; r < 3; ++r) {
        // One group per row lets each row keep its own choice. Without the groups all nine
        // buttons, being children of the same box, would allow a single checked one among them.
        gruppe(rechte, {zeilen[r][0], zeilen[r][1], zeilen[r][2]});
        re->addWidget(kaesten[r], r + 1, 0);
        for (int s = 0; s < 3; ++s)
            re->addWidget(zeilen[r][s], r + 1, s + 1);
    }
    // Checked once grouped: radios of one parent exclude each other before.
    optWrite_User->setChecked(true);
    // Together with the line above, the starting rights are Write for the user and Full for both
    // administrator rows.
    optFull_Admin->setChecked(true);
    optFull_Admins->setChecked(true);
    // Column 4 is empty and takes the surplus width, so the three option columns stay close to
    // their tick boxes.
    re->setColumnStretch(4, 1);

    QGroupBox* zugriff = rahmen(seite, "fraZugriff", QStringLiteral("Zugriff auf Home"));
    lstZugriffGruppen = Benannt(new QListWidget(zugriff), "lstZugriffGruppen");
    auto* zg = new QVBoxLayout(zugriff);
    zg->addWidget(lstZugriffGruppen);

    // From here on the finished boxes are only arranged. The inner layouts are created without a
    // parent and are taken over by the layout they are added to; only the outermost one is
    // installed on the page.
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(freigabe);
    mitte->addWidget(begrenzung);
    auto* links = new QVBoxLayout;
    links->addWidget(home);
    links->addLayout(mitte);
    links->addWidget(profil);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rechte);
    // The stretch factor gives spare height on the right to the group list, while the left column
    // ends in an empty stretch and keeps its boxes at the top.
    rechts->addWidget(zugriff, 1);
    rechts->addWidget(skript);
    auto* s = new QHBoxLayout(seite);
    // Spare width is shared 3 to 2 between the left and the right column.
    s->addLayout(links, 3);
    s->addLayout(rechts, 2);
    return seite;
}

// Written with the profile page's own issue.
void frmUserEditieren::Save_Profil() {}
