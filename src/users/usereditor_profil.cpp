// Page 4 "&Profil/Pfade" of the user editor: home folder and share, profile
// folder and versions, logon script, access list and rights.

#include "users/frmUserEditieren.h"
#include "users/frmUserEditieren_intern.h"
#include "users/frmUserEditieren_rechte.h"
#include "app/profilverzeichnis.h"

#include "app/frmProtokoll.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "platform/fileserver/dateiserver.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace editor;

// Builds the page with its default state and returns its root widget. FormLoad fills the member
// pointers set here and Save_Profil reads them, so the page must be built before either runs. Each
// control belongs to the group box it is shown in, and the layouts are put together at the end.
QWidget* frmUserEditieren::seiteProfil()
{
    auto* seite = Benannt(new QWidget, "SeiteProfil");

    QGroupBox* home = rahmen(seite, "fraHome", QStringLiteral("Homedirectory"));
    chkCreateHome = Haken(home, "chkCreateHome", QStringLiteral("Homeverzeichnis anlegen"), true);
    txtHome = Textfeld(home, "txtHome");
    cmbHomeDrive = Benannt(new QComboBox(home), "cmbHomeDrive");
    // Offers 26 entries, "A:" to "Z:".
    for (char c = 'A'; c <= 'Z'; ++c)
        cmbHomeDrive->addItem(QString(QLatin1Char(c)) + QLatin1Char(':'));
    // Must be editable: setCurrentText on a fixed list ignores a text that is not an item, and
    // FormLoad also has to show an account without a home drive, whose text is empty.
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
    // Makes the three share options exclusive among themselves. Save_Profil tests only the first
    // two and takes neither as "no share".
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
    // Locked at the start because "Maximum erlaubt" is the preset choice. The numbers 1 to 99 are
    // added by FormLoad, not here.
    cmbUseranzahl->setEnabled(false);
    auto* bg = new QGridLayout(begrenzung);
    bg->addWidget(optNoUserLimit, 0, 0, 1, 2);
    bg->addWidget(optUserLimit, 1, 0);
    bg->addWidget(cmbUseranzahl, 1, 1);

    QGroupBox* profil = rahmen(seite, "fraProfil", QStringLiteral("Profildirectory"));
    // The box has no text of its own; lblProfil beside it carries the wording, and the two share
    // one row further down.
    chkCreateProfile = Haken(profil, "chkCreateProfile", QString());
    lblProfil = Beschriftung(profil, "lblProfil", QStringLiteral("Profilverzeichnis anlegen und eintragen"));
    chkGemeinsamesProfil = Haken(profil, "chkGemeinsamesProfil", QStringLiteral("gemeinsames Profil"));
    txtProfil = Textfeld(profil, "txtProfil");
    chkV2 = Haken(profil, "chkV2", QStringLiteral(".V2 (Win7)"));
    chkV4 = Haken(profil, "chkV4", QStringLiteral(".V4 (Win8)"));
    chkV5 = Haken(profil, "chkV5", QStringLiteral(".V5 (Win10)"));
    chkV6 = Haken(profil, "chkV6", QStringLiteral(".V6 (Win10 Anniv.)"));
    // The only version ticked at the start. FormLoad ticks it again for a user without a profile
    // path and otherwise leaves it alone.
    chkXP = Haken(profil, "chkXP", QStringLiteral("(XP)"), true);
    auto* vz = new QHBoxLayout;
    for (QCheckBox* c : {chkXP, chkV2, chkV4, chkV5, chkV6})
        vz->addWidget(c);
    vz->addStretch();
    auto* pr = new QGridLayout(profil);
    pr->addWidget(Beschriftung(profil, "lblProfilPfad", QStringLiteral("Pfad zum  Profildirectory:")), 0, 0,
                  1, 2);
    pr->addWidget(txtProfil, 1, 0, 1, 2);
    auto* anlegen = new QHBoxLayout;
    anlegen->addWidget(chkCreateProfile);
    anlegen->addWidget(lblProfil, 1);
    pr->addLayout(anlegen, 2, 0);
    pr->addWidget(chkGemeinsamesProfil, 2, 1);
    pr->addLayout(vz, 3, 0, 1, 2);

    QGroupBox* skript = rahmen(seite, "fraLoginskript", QStringLiteral("Loginskript"));
    txtLoginskript = Textfeld(skript, "txtLoginskript");
    auto* sk = new QVBoxLayout(skript);
    sk->addWidget(txtLoginskript);

    QGroupBox* rechte = rahmen(seite, "fraRechte", QStringLiteral("Zugriffsrechte:"));
    chkUser = Haken(rechte, "chkUser", QStringLiteral(" User"), true);
    // The user's own row stays ticked: the box is locked, and only the level beside it can be
    // chosen.
    chkUser->setEnabled(false);
    chkAdmin = Haken(rechte, "chkAdmin", QStringLiteral(" Administrator"), true);
    chkAdmins = Haken(rechte, "chkAdmins", QStringLiteral(" Gruppe Administratoren"), true);
    // These nine options carry no text, since the column headings Read, Write and Full label them.
    optRead_User = Option(rechte, "optRead_User", QString());
    optWrite_User = Option(rechte, "optWrite_User", QString(), true);
    optFull_User = Option(rechte, "optFull_User", QString());
    optRead_Admin = Option(rechte, "optRead_Admin", QString());
    optWrite_Admin = Option(rechte, "optWrite_Admin", QString());
    optFull_Admin = Option(rechte, "optFull_Admin", QString(), true);
    optRead_Admins = Option(rechte, "optRead_Admins", QString());
    optWrite_Admins = Option(rechte, "optWrite_Admins", QString());
    optFull_Admins = Option(rechte, "optFull_Admins", QString(), true);
    auto* re = new QGridLayout(rechte);
    const QStringList spalten = {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")};
    for (int s = 0; s < 3; ++s)
        re->addWidget(new QLabel(spalten.at(s), rechte), 0, s + 1);
    QCheckBox* kaesten[3] = {chkUser, chkAdmin, chkAdmins};
    // Rows follow kaesten and columns follow spalten. All three arrays must be changed together,
    // or an option would stand under the wrong heading or beside the wrong trustee.
    QRadioButton* zeilen[3][3] = {{optRead_User, optWrite_User, optFull_User},
                                  {optRead_Admin, optWrite_Admin, optFull_Admin},
                                  {optRead_Admins, optWrite_Admins, optFull_Admins}};
    // Each row becomes a group of its own, which allows one level per trustee. Row 0 and column 0
    // of the grid are taken by headings and boxes, hence the + 1: r = 2, s = 0 puts optRead_Admins
    // in row 3, column 1.
    for (int r = 0; r < 3; ++r) {
        gruppe(rechte, {zeilen[r][0], zeilen[r][1], zeilen[r][2]});
        re->addWidget(kaesten[r], r + 1, 0);
        for (int s = 0; s < 3; ++s)
            re->addWidget(zeilen[r][s], r + 1, s + 1);
    }
    // The nine options share one parent: before their rows were grouped each
    // ticked one cleared the others, so the defaults are set once more.
    for (QRadioButton* o : {optWrite_User, optFull_Admin, optFull_Admins})
        o->setChecked(true);
    // Column 4 lies beyond the three level columns and takes up the spare width, keeping the
    // options close to their boxes.
    re->setColumnStretch(4, 1);

    QGroupBox* zugriff = rahmen(seite, "fraZugriff", QStringLiteral("Zugriff auf Home"));
    lstZugriffGruppen = Benannt(new QListWidget(zugriff), "lstZugriffGruppen");
    cmdListeBearbeiten = knopf(zugriff, "cmdListeBearbeiten", QStringLiteral("Liste bearbeiten"));
    auto* zg = new QVBoxLayout(zugriff);
    zg->addWidget(lstZugriffGruppen);
    zg->addWidget(cmdListeBearbeiten, 0, Qt::AlignRight);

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
    rechts->addWidget(zugriff, 1);
    rechts->addWidget(skript);
    // The left half with home, share and profile gets three fifths of the width, the right half
    // with rights, access list and script two fifths.
    auto* s = new QHBoxLayout(seite);
    s->addLayout(links, 3);
    s->addLayout(rechts, 2);
    return seite;
}

namespace {

// The server of a UNC path: the text after its first two characters up to the next backslash.
QString serverVon(const QString& pfad)
{
    // "\\srv01\home\anna" loses its two leading characters and gives "srv01". A drive path such as
    // "C:\home" leaves "\home", whose first section is empty; Save_Profil reads an empty result as
    // "no UNC path".
    return pfad.trimmed().mid(2).section(QLatin1Char('\\'), 0, 0);
}

} // namespace

// Saves the page in stages: the typed texts go into the account, then the computed paths, then
// come folders, share and rights. Failures on folders, shares and rights are collected in
// fehlschlaege and reported together at the end, so one of them does not stop the remaining
// stages. Failed account writes go to lauf.pruefen at once.
void frmUserEditieren::Save_Profil()
{
    SpeicherRahmen(2, [this](AdsObjekt& ldap, Speicherlauf& lauf) {
        QStringList fehlschlaege;
        // Taken from the directory object rather than from the page, because paths, share name and
        // rights below all hang on it.
        const QString login = ldap.Get(QStringLiteral("sAMAccountName")).toString();
        ldap.FehlerLoeschen();
        if (login.isEmpty()) {
            // Every path would lack the login and name a base folder.
            editorrechte::FehlschlaegeMelden(
                lauf, {QStringLiteral("Loginname nicht lesbar: keine Pfade, Ordner, Freigaben oder Rechte")});
            return;
        }
        AdsObjekt winnt = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                                    QStringLiteral(",user"));
        lauf.fortschritt(3);
        // Nothing has been written or created up to here, so leaving now changes nothing.
        if (!winnt.gueltig()) {
            lauf.pruefen(winnt);
            return;
        }

        const QString homeText = txtHome->text().trimmed();
        // The server is cut from the text as typed; the placeholder is replaced only in the copy
        // homeOrdner.
        const QString homeServer = serverVon(homeText);
        QString homeOrdner = homeText;
        homeOrdner.replace(QStringLiteral("%username%"), login);
        // For the login "anna" this gives "anna$", "anna" or an empty text. Empty means "no share"
        // in the rest of the method.
        const QString freigabe = optHiddenShare->isChecked()   ? login + QLatin1Char('$')
                                 : optNormalShare->isChecked() ? login
                                                               : QString();
        const QString freigabePfad = QStringLiteral("\\\\") + homeServer + QLatin1Char('\\') + freigabe;
        // With a share the account points to it, for example "\\srv01\anna$"; without one it
        // points to the folder itself.
        const QString homePfad = freigabe.isEmpty() ? homeOrdner : freigabePfad;
        QString profilErste = txtProfil->text().trimmed();
        profilErste.replace(QStringLiteral("%username%"), login);
        // profilErste is written to the account, profilZweite names the folders. QString::replace
        // is case-sensitive by default, which is why %Username% needs a replacement of its own.
        QString profilZweite = profilErste;
        profilZweite.replace(QStringLiteral("%Username%"), login);
        profilZweite.replace(QStringLiteral("%Loginname%"), login);

        // The page as typed, placeholders kept; an emptied field clears its
        // value, and without a home path the account keeps no home drive.
        const QString laufwerk = homeText.isEmpty() ? QString() : cmbHomeDrive->currentText();
        // The chain stops at the first refused setter, and then SetInfo is not reached. The stages
        // below still run.
        bool ok = winnt.setHomeDirDrive(laufwerk) && winnt.setHomeDirectory(txtHome->text()) &&
                  winnt.setProfile(txtProfil->text()) && winnt.setLoginScript(txtLoginskript->text()) &&
                  winnt.SetInfo();
        if (!ok)
            lauf.pruefen(winnt);
        // The computed paths where the page asks for its folders; a home text
        // without a server gives none ("\\" + "" + "\" + login names no share).
        ok = true;
        const bool mitHome = chkCreateHome->isChecked() && !homeServer.isEmpty();
        // Overwrites the typed text just stored: a home typed with %username% is replaced by the
        // share path or by the folder with the login filled in.
        if (mitHome)
            ok = winnt.setHomeDirDrive(cmbHomeDrive->currentText()) && winnt.setHomeDirectory(homePfad);
        // Skipped when a home setter has failed, and SetInfo is skipped with it.
        if (ok && chkCreateProfile->isChecked())
            ok = winnt.setProfile(profilErste);
        if (!(ok && winnt.SetInfo()))
            lauf.pruefen(winnt);

        // The rights calls below are given only a folder, so the table for this login has to be
        // filled before the first of them.
        editorrechte::TabelleFuellen(*this, login);

        // A ticked box with an empty home text creates nothing and reports nothing here.
        if (chkCreateHome->isChecked() && !homeText.isEmpty()) {
            // A base folder is shared by other users, so setting this user's rights on it would
            // reach them too. Without a server there is no place for the share. Either case skips
            // folder, rights and share as a whole.
            if (editorrechte::IstBasisordner(homeOrdner, login) || homeServer.isEmpty()) {
                fehlschlaege << (homeServer.isEmpty() ? QStringLiteral("Kein UNC-Pfad ")
                                                      : QStringLiteral("Basisordner ")) +
                                    homeOrdner +
                                    QStringLiteral(
                                        " übersprungen: kein Ordner, keine Freigabe, keine Rechte");
            } else {
                // One level only; an existing folder is taken over.
                const DateiErgebnis e = DateiserverAktiv().ordnerErstellen(homeOrdner);
                // An existing folder does not count as a failure, so saving the same user again
                // adds no message here.
                if (!e.ok() && e.nummer != VBFehler::DateiExistiert)
                    fehlschlaege << QStringLiteral("Homeverzeichnis ") + homeOrdner + QStringLiteral(": ") +
                                        e.text;
                fehlschlaege << editorrechte::OrdnerrechteSetzen(homeOrdner);
                // Comes after the folder and its rights, since the share is to point at that
                // folder. The list returned is empty when all went well.
                if (!freigabe.isEmpty())
                    fehlschlaege << homeFreigabeAnlegen(homeText, homeServer, freigabe, login);
            }
        }

        // Runs after the WinNT writes, which have just stored the typed home path and drive; the
        // clearing has to come last to win. SetInfo is reached only if both attributes could be
        // marked for clearing.
        if (!chkCreateHome->isChecked()) {
            // Without a home folder the user keeps no home path and drive.
            if (!(ldap.PutEx(AdsPutEx::Leeren, QStringLiteral("homeDirectory"), 0) &&
                  ldap.PutEx(AdsPutEx::Leeren, QStringLiteral("homeDrive"), 0) && ldap.SetInfo()))
                lauf.pruefen(ldap);
        }

        // With a common profile the path is still entered in the account above, but no folders are
        // made and no rights are set.
        if (chkCreateProfile->isChecked() && !chkGemeinsamesProfil->isChecked()) {
            // The same guard as for the home folder, applied to the path with all its placeholders
            // filled.
            if (editorrechte::IstBasisordner(profilZweite, login) || serverVon(profilZweite).isEmpty()) {
                fehlschlaege << (serverVon(profilZweite).isEmpty() ? QStringLiteral("Kein UNC-Pfad ")
                                                                   : QStringLiteral("Basisordner ")) +
                                    profilZweite +
                                    QStringLiteral(" übersprungen: keine Profilordner, keine Rechte");
            } else {
                Form<frmProtokoll>().lblInfo->setText(
                    QStringLiteral("Setze Rechte auf Profilverzeichnis ... ") + profilZweite +
                    QStringLiteral(" auf ") + serverVon(txtProfil->text()));
                // The suffix is appended to the whole path: with chkXP and chkV6 ticked,
                // "\\srv01\profile\anna" yields that folder itself and "\\srv01\profile\anna.V6".
                // The empty suffix belongs to chkXP.
                const std::pair<QCheckBox*, const char*> versionen[] = {
                    {chkXP, ""}, {chkV2, ".V2"}, {chkV4, ".V4"}, {chkV5, ".V5"}, {chkV6, ".V6"}};
                QStringList ordner;
                for (const auto& [box, endung] : versionen)
                    if (box->isChecked())
                        ordner << profilZweite + QLatin1String(endung);
                // Rights go only to the folders made or taken over: one the
                // server does not answer for may be someone else's.
                const QStringList da = ProfilverzeichnisseAnlegen(
                    ordner, ProfilverzeichnisOptionen::UserEditor(),
                    [&](const QString& o, const QString& grund) {
                        // Called with the folder and a reason; the dash is left out when the
                        // reason is empty.
                        fehlschlaege << QStringLiteral("Profilverzeichnis ") + o +
                                            QStringLiteral(" konnte nicht erstellt werden") +
                                            (grund.isEmpty() ? QString() : QStringLiteral(" - ") + grund);
                    });
                for (const QString& o : std::as_const(da))
                    fehlschlaege << editorrechte::OrdnerrechteSetzen(o);
            }
        }
        lauf.fortschritt(5);
        editorrechte::FehlschlaegeMelden(lauf, fehlschlaege);
    });
}

// Shares the user's home folder on its server and sets the share rights. A share is created from
// the path local to the server, so the typed UNC path is first traced back to the folder behind
// its share. Returns the failures as texts, and an empty list on full success.
QStringList frmUserEditieren::homeFreigabeAnlegen(const QString& homeText, const QString& server,
                                                  const QString& freigabe, const QString& login)
{
    QStringList fehlschlaege;
    const QString freigabePfad = QStringLiteral("\\\\") + server + QLatin1Char('\\') + freigabe;
    // The folder behind the share the typed path names, plus the part below it.
    const QString basisFreigabe = UNCPfadPruefen(homeText);
    bool gefunden = false;
    QString lokal =
        basisFreigabe.isEmpty() ? QString() : FreigabePfad(basisFreigabe, Modul.Domaene, server, &gefunden);
    // Without the local path there is nothing to share, so the method ends before anything on the
    // server is touched.
    if (!gefunden || lokal.isEmpty()) {
        fehlschlaege << QStringLiteral("Freigabe ") + freigabePfad + QStringLiteral(": lokaler Pfad von ") +
                            homeText + QStringLiteral(" nicht lesbar, keine Freigabe angelegt");
        return fehlschlaege;
    }
    // Joined first and tidied afterwards. If the share's folder is "D:\Home\" and the part below
    // it "\%username%\", the text is "D:\Home\\%username%\"; dropping the last backslash, filling
    // in the login and merging the double one gives "D:\Home\anna".
    lokal += UNC_Unterpfad(homeText);
    if (lokal.endsWith(QLatin1Char('\\')))
        lokal.chop(1);
    lokal.replace(QStringLiteral("%username%"), login);
    // One pass is not always enough: three backslashes in a row become two, and only the second
    // pass leaves one. Merging is harmless because this is a local path without a leading "\\".
    while (lokal.contains(QStringLiteral("\\\\")))
        lokal.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));

    // Stays empty for "Maximum erlaubt", which hands FreigabeAnlegen no limit at all.
    std::optional<int> maximum;
    if (!optNoUserLimit->isChecked())
        maximum = cmbUseranzahl->currentText().trimmed().toInt();
    // Used for the first attempt and again after a deletion. Each call gets its own copy of the
    // limit, so the second starts from the same value whatever the first did with it.
    auto anlegen = [&] {
        std::optional<int> m = maximum;
        return FreigabeAnlegen(server, lokal, freigabe, std::nullopt, QStringLiteral("Home von ") + login, m);
    };
    QString r = anlegen();
    if (r == QLatin1String("22")) {
        // The share serves this folder already: made anew with this save's values.
        if (const int weg = FreigabeLoeschen(freigabe, server); weg != 0)
            fehlschlaege << QStringLiteral("Freigabe ") + freigabePfad + QStringLiteral(" nicht gelöscht: ") +
                                QString::number(weg);
        r = anlegen();
    }
    // An empty result means that the server gave no answer. The failure is noted first; whether
    // rights are still set depends on FreigabeOhneRecht below.
    if (r != QLatin1String("OK")) {
        fehlschlaege << QStringLiteral("Freigabe ") + freigabePfad + QStringLiteral(": ") +
                            (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r);
        // Only a share made here (without Everyone's access) gets rights;
        // another folder's share of that name keeps its own.
        if (!FreigabeOhneRecht(r))
            return fehlschlaege;
    }

    // Grants one right on the share. A refusal is added to the list and does not stop the next
    // grant. anzeige is the name for log and message, which differs from trustee when a SID is
    // passed.
    auto recht = [&](const QString& trustee, const QString& r2, bool schuetzen, const QString& anzeige) {
        const QString e =
            FreigaberechteSetzen(freigabePfad, trustee, r2, QStringLiteral(" /share /grant"), schuetzen);
        // Logged for success and failure alike, with the result at the front.
        Debuglog(e + QStringLiteral(" -> User editieren - Freigaberechte setzen auf: ") + freigabePfad +
                 QStringLiteral(" - für: ") + anzeige);
        if (e != QLatin1String("OK"))
            fehlschlaege << QStringLiteral("Freigaberechte ") + freigabePfad + QStringLiteral(" für ") +
                                anzeige + QStringLiteral(": ") + e;
    };
    // The only grant that passes true for schuetzen; the ones after it pass false and must stay
    // behind it.
    recht(QStringLiteral("Administrator"), QStringLiteral(" /full"), true, QStringLiteral("Administrator"));
    // The domain's Administrator, granted directly.
    const QString admin = Modul.Domaene + QStringLiteral("\\Administrator");
    recht(admin, QStringLiteral(" /full"), false, admin);
    // Reads entries 1 to 8 at most: a count of 10 stops at 8, a count of 0 grants nothing more.
    // Entry 0 is not used here.
    for (int i = 1; i <= std::min(Modul.ACLEintraegeAnzahl, 8); ++i) {
        const ACLEintrag& e = Modul.ACLEintraege[i];
        // The built-in Administrators group is named differently depending on the system's
        // language, so it is addressed by its well-known SID; the log still shows the configured
        // name.
        if (IstAdministratorenTrustee(e.Trustee))
            recht(QStringLiteral("S-1-5-32-544"), QStringLiteral(" /full /sid"), false, e.Trustee);
        else
            recht(e.Trustee, QStringLiteral(" /full"), false, e.Trustee);
    }
    return fehlschlaege;
}
