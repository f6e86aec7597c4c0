// Loading a user into the editor: every page filled from the directory, the
// configuration and the settings when the window is created.

#include "app/frmGeduld.h"
#include "app/frmMain.h"
#include "app/importvorgaben.h"
#include "app/office365felder.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "directory/rechte.h"
#include "directory/zeitwerte.h"
#include "platform/fileserver/dateiserver.h"
#include "app/Anmeldezeitenraster.h"
#include "users/frmUserEditieren.h"
#include "users/usereditorregeln.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// A text attribute; false (the field unchanged) when it is missing or holds several values.
bool einzelText(AdsObjekt& o, const QString& name, QString& aus)
{
    // The value is fetched once and judged together with the error state that this Get left on the
    // object. A multi-valued attribute arrives as a QVariantList and is refused, so an attribute
    // with two entries leaves aus as the caller set it.
    const QVariant w = o.Get(name);
    const bool ok = o.Fehler().ok() && w.isValid() && w.typeId() != QMetaType::QVariantList;
    // Cleared on both outcomes; a missing attribute would otherwise leave an error that a later
    // Fehler() check on the same object takes for its own.
    o.FehlerLoeschen();
    if (ok)
        aus = w.toString();
    return ok;
}

// Overwrites the field only when a single value exists. FormLoad relies on this: a text put into
// the field earlier stays as the fallback.
void textLaden(AdsObjekt& o, const QString& name, QLineEdit* feld)
{
    QString t;
    if (einzelText(o, name, t))
        feld->setText(t);
}

// For times stored as a large integer. After a failed read the label keeps its text; otherwise
// DatumOderNie decides between a date and its wording for never.
void datumLaden(AdsObjekt& o, const QString& name, QLabel* label)
{
    const QVariant w = o.Get(name);
    if (o.Fehler().ok())
        label->setText(DatumOderNie(Integer8ZuDatum(w)));
    o.FehlerLoeschen();
}

// For attributes that already come as a date. A valid one is shown in local time, and a value that
// does not convert is shown as its plain text.
void zeitLaden(AdsObjekt& o, const QString& name, QLabel* label)
{
    const QVariant w = o.Get(name);
    if (o.Fehler().ok() && w.isValid()) {
        const QDateTime d = w.toDateTime();
        label->setText(d.isValid() ? DatumText(d.toLocalTime()) : w.toString());
    }
    o.FehlerLoeschen();
}

// An entry that yields no value leaves the box as it is; a value other than 0 ticks it.
void kastenLaden(QCheckBox* kasten, const QString& eintrag)
{
    if (const auto wert = KontrollkaestchenLesen(eintrag))
        kasten->setChecked(*wert != 0);
}

} // namespace

// Fills the pages in a fixed order: configuration first, directory values on top, logon hours and
// terminal server last. Returns false when no path is selected or when the path is not a user; by
// then the progress window has been unloaded.
bool frmUserEditieren::FormLoad()
{
    AdsFehlerLoeschen();
    const QString pfad = Form<frmMain>().txtContainer->text();
    frmGeduld& geduld = Form<frmGeduld>();
    if (pfad.trimmed().isEmpty()) {
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        Meldung(QStringLiteral("Bitte wählen sie erst einen User im AD-Baum aus!"), MB::Information,
                QStringLiteral("Kein User in Auswahl!"));
        return false;
    }
    const QString lesetext = QStringLiteral("Lese ein... ") + pfad;
    // Both branches set the same text; zeichnen only chooses ausgabeSetzen over writing the label
    // directly. The bar runs from 1 to 5, matching the maximum set below.
    auto fortschritt = [&](int wert, bool zeichnen) {
        geduld.ProgressBar1->setValue(wert);
        if (zeichnen)
            geduld.ausgabeSetzen(lesetext);
        else
            geduld.lblAusgabe->setText(lesetext);
    };
    geduld.zeigen();
    geduld.ProgressBar1->setMaximum(5);
    fortschritt(1, true);

    // 4. Office 365 page from entries 121 to 131.
    const auto& k = Modul.Konfiguration;
    QCheckBox* kaesten[] = {chkProxyaddress, chkTargetaddress, chkMailNickname, chkMail, chkUPN};
    QLineEdit* felder[] = {txtProxyaddress, txtTargetaddress, txtMailNickname, txtMailaddress, txtUPN};
    // Box and text alternate in the configuration: i = 0 reads entries 121 and 122, i = 4 reads
    // 129 and 130, and 131 is left for the master box. The two arrays must keep the same order, as
    // one index serves both.
    for (int i = 0; i < 5; ++i) {
        kastenLaden(kaesten[i], k[121 + 2 * i]);
        felder[i]->setText(k[122 + 2 * i]);
    }
    kastenLaden(chkOffice365_aktivieren, k[131]);
    const std::optional<bool> an = WahrheitswertLesen(k[131]);
    // The property runs opposite to the switch: 0 when entry 131 means on or cannot be read, 1
    // when it means off.
    cmdToggleOnOFF->setProperty("Value", an.value_or(true) ? 0 : 1);
    geduld.lblAusgabe->setText(lesetext);

    // 6. to 8. The LDAP object, the domain, the WinNT user.
    AdsObjekt ldap = AdsBinden(pfad);
    QString login;
    // The login stays empty if the attribute is missing, and the check further down then rejects
    // the object.
    einzelText(ldap, QStringLiteral("SAMAccountName"), login);
    DomaeneFuellen();
    AdsFehlerLoeschen();
    AdsObjekt winnt = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                                QStringLiteral(",user"));
    // Both bindings are needed: names, addresses and dates come from the LDAP object, while paths,
    // workstations and account options come from the WinNT one. The ",user" suffix makes the
    // second binding ask for a user, so a group or container ends here.
    if (!ldap.gueltig() || login.isEmpty() || !winnt.gueltig()) {
        Meldung(QStringLiteral("Ausgewähltes LDAP-Objekt \n") + pfad + QStringLiteral("\nist kein Userobjekt!"),
                MB::OK);
        FensterRegister::entladen(QStringLiteral("frmGeduld"));
        return false;
    }
    // Remembers a failure while reading the groups until the quota box is set.
    bool fehlerOffen = false;

    // 9. to 11.
    cmbUseranzahl->clear();
    for (int i = 1; i <= 99; ++i)
        cmbUseranzahl->addItem(QString::number(i));
    cmbUseranzahl->setCurrentText(QStringLiteral("1"));
    // The default entry is added only to an empty list, so existing entries survive. With the Full
    // option ticked it reads "Administratoren\Full".
    if (lstZugriffGruppen->count() == 0 && chkAdmins->isChecked()) {
        QString recht;
        if (optFull_Admins->isChecked())
            recht = QStringLiteral("\\Full");
        else if (optWrite_Admins->isChecked())
            recht = QStringLiteral("\\Write");
        else if (optRead_Admins->isChecked())
            recht = QStringLiteral("\\Read");
        lstZugriffGruppen->addItem(QStringLiteral("Administratoren") + recht);
    }
    lblADsPath->setText(pfad);
    cmbLand->addItems(LaenderlisteLesen(Modul.Programmpfad + QStringLiteral("Config/countrycodes.txt")));
    // Filling an empty combo box selects its first item; -1 takes that selection back before the
    // prompt is set.
    cmbLand->setCurrentIndex(-1);
    cmbLand->setCurrentText(QStringLiteral("[Land hier auswählen]"));

    // 12. Groups of the domain, and the user's.
    lstGruppen->clear();
    lstExportGruppen->clear();
    AdsObjekt domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
    const QString userPfad = winnt.ADsPath();
    for (AdsObjekt& g : domaene.Kinder({QStringLiteral("Group")})) {
        lstGruppen->addItem(g.Name());
        // A false answer can mean "not a member" or "could not be asked"; only the object's error
        // state tells them apart. In both cases the group is missing from lstExportGruppen.
        if (g.IsMember(userPfad))
            lstExportGruppen->addItem(g.Name());
        else if (!g.Fehler().ok())
            fehlerOffen = true;
    }
    if (!domaene.gueltig())
        fehlerOffen = true;
    fortschritt(2, true);

    // 13. Quota: the settings, then the entry on the program's drive.
    chkDiskquota->setChecked(Modul.DiskquotaAktiviert);
    txtKontingent->setText(QString::number(Modul.DiskquotaKontingentMB));
    txtWarnschwelle->setText(QString::number(Modul.DiskquotaWarnschwelleMB));
    {
        Dateiserver& fs = DateiserverAktiv();
        DateiErgebnis f;
        // Only the drive letter and colon of the list text are used, so "C: [System]" is looked up
        // as "C:\". The account is given as domain and login.
        const auto eintrag = fs.quotaEintrag(fs.lokalerRechner(), Drive1->currentText().left(2) + QLatin1Char('\\'),
                                             Modul.Domaene + QLatin1Char('\\') + login, &f);
        // Replaces the tick taken from the settings: the box now shows whether this user has an
        // entry. The two amounts above still come from the settings.
        chkDiskquota->setChecked(eintrag.has_value() && !fehlerOffen);
    }
    fortschritt(3, true);

    // 15. to 19. Paths, script, workstations.
    const QString home = winnt.HomeDirectory();
    const QString laufwerk = winnt.HomeDirDrive();
    const QString profil = winnt.Profile();
    const QString skript = winnt.LoginScript();
    winnt.FehlerLoeschen();
    // Shared state: Save_Office365 writes the same variable from the script field.
    Modul.StandardLoginskript = skript;
    switch (HomeFreigabeAusPfad(home)) {
    case HomeFreigabe::Versteckt: optHiddenShare->setChecked(true); break;
    case HomeFreigabe::Normal: optNormalShare->setChecked(true); break;
    case HomeFreigabe::Ohne: optNoShare->setChecked(true); break;
    }
    const bool mitProfil = !profil.trimmed().isEmpty();
    chkCreateProfile->setChecked(mitProfil);
    {
        // A version box is ticked when the user has that version's folder;
        // where none is there yet, as the import made its users.
        struct Version {
            QCheckBox* box;
            const char* name;
            const char* endung;
        };
        const Version versionen[] = {
            {chkV2, "chkV2", ".V2"}, {chkV4, "chkV4", ".V4"}, {chkV5, "chkV5", ".V5"}, {chkV6, "chkV6", ".V6"}};
        Dateiserver& fs = DateiserverAktiv();
        bool vorhanden[4] = {};
        bool irgendeine = false;
        // Looks for the path plus suffix, for example "\\srv\profile\anna.V2". If only .V6 exists,
        // only chkV6 is ticked; if no folder exists, each box follows ImportProfilversion, and a
        // missing setting counts as ticked. Without a profile path the server is not asked and the
        // boxes are cleared.
        for (int i = 0; mitProfil && i < 4; ++i) {
            vorhanden[i] = fs.ordnerExistiert(profil.trimmed() + QLatin1String(versionen[i].endung));
            irgendeine = irgendeine || vorhanden[i];
        }
        for (int i = 0; i < 4; ++i)
            versionen[i].box->setChecked(
                mitProfil && (irgendeine ? vorhanden[i] : ImportProfilversion(versionen[i].name).value_or(true)));
    }
    if (!mitProfil)
        chkXP->setChecked(true);
    lstWorkstations->clear();
    // Starts from "all workstations"; the first non-empty name in the loop turns the pair over.
    chkAlleWorkstations->setChecked(true);
    chkNurDieseWorkstations->setChecked(false);
    for (const QString& ws : winnt.LoginWorkstations()) {
        if (ws.isEmpty())
            continue;
        chkNurDieseWorkstations->setChecked(true);
        chkAlleWorkstations->setChecked(false);
        lstWorkstations->addItem(ws);
    }
    winnt.FehlerLoeschen();
    // Called by hand because setChecked does not emit clicked; it has to follow the loop so that
    // it finds the final boxes and list.
    chkWorkstations_Click(true);
    cmbHomeDrive->setCurrentText(laufwerk);
    txtHome->setText(home);
    txtProfil->setText(profil);
    txtLoginskript->setText(skript);

    // 20. Cloud attributes: a single text replaces the configured pattern.
    ldap.GetInfo();
    ldap.FehlerLoeschen();
    // These five fields hold the patterns from entries 122 to 130 until now, so an attribute that
    // is missing or has several values leaves the pattern standing.
    textLaden(ldap, QStringLiteral("userPrincipalName"), txtUPN);
    textLaden(ldap, QStringLiteral("proxyAddresses"), txtProxyaddress);
    textLaden(ldap, QStringLiteral("targetAddress"), txtTargetaddress);
    textLaden(ldap, QStringLiteral("mailNickname"), txtMailNickname);
    textLaden(ldap, QStringLiteral("mail"), txtMailaddress);

    // 21. Login name, general and address pages, dates.
    lblLoginname->setText(login);
    const std::pair<const char*, QLineEdit*> texte[] = {
        {"givenName", txtVorname},     {"initials", txtInitialen},
        {"sn", txtNachname},           {"displayName", txtAnzeigename},
        {"physicalDeliveryOfficeName", txtBuero}, {"telephoneNumber", txtRufnummer},
        {"mail", txtEmail},            {"wWWHomePage", txtWWW},
        {"Description", txtBeschreibung}, {"Department", txtAbteilung},
        {"streetAddress", txtStrasse}, {"postOfficeBox", txtPostfach},
        {"l", txtStadt},               {"postalCode", txtPLZ},
        {"st", txtBundesland},         {"c", txtLand}};
    for (const auto& [attribut, feld] : texte)
        textLaden(ldap, QString::fromLatin1(attribut), feld);
    datumLaden(ldap, QStringLiteral("accountExpires"), lblAccountExpires);
    datumLaden(ldap, QStringLiteral("lastLogon"), lblLastLogon);
    datumLaden(ldap, QStringLiteral("badPasswordTime"), lblbadPasswordTime);
    datumLaden(ldap, QStringLiteral("pwdLastSet"), lblPasswordLastSet);
    zeitLaden(ldap, QStringLiteral("whenCreated"), lblWhenCreated);
    zeitLaden(ldap, QStringLiteral("whenChanged"), lblWhenChanged);

    // 22. Account: enabled, expiry, password options.
    const bool gesperrt = winnt.AccountDisabled();
    const bool gesperrtGelesen = winnt.Fehler().ok();
    winnt.FehlerLoeschen();
    // An account whose state cannot be read is shown as disabled, never as enabled.
    const bool aus = !gesperrtGelesen || gesperrt;
    optKonto_Deaktiviert->setChecked(aus);
    optKonto_Aktiviert->setChecked(!aus);
    picDeaktiviert->setVisible(aus);
    picAktiviert->setVisible(!aus);
    AdsFehlerLoeschen();
    const QDateTime ablauf = winnt.AccountExpirationDate();
    winnt.FehlerLoeschen();
    // An invalid date stands for an account without expiry, so the date field is emptied and
    // locked.
    if (!ablauf.isValid()) {
        optNie->setChecked(true);
        txtExpiration->clear();
        txtExpiration->setEnabled(false);
    } else {
        optAm->setChecked(true);
        txtExpiration->setEnabled(true);
        txtExpiration->setText(AblaufdatumAnzeigen(ablauf));
    }
    // Cannot change the password: the deny entries of the security descriptor.
    const QVariant sd = ldap.Get(QStringLiteral("nTSecurityDescriptor"));
    const std::optional<bool> verweigert =
        ldap.Fehler().ok() ? PasswortAendernVerweigert(sd.toByteArray()) : std::nullopt;
    ldap.FehlerLoeschen();
    // An unreadable descriptor shows the box ticked. The two password boxes below treat a failed
    // read in the same way.
    chkPW_aendern->setChecked(verweigert.value_or(true));
    const int flags = winnt.userFlags();
    chkPW_laeuftnieab->setChecked(!winnt.Fehler().ok() || (flags & AdsUac::PasswortLaeuftNieAb) != 0);
    winnt.FehlerLoeschen();
    const bool abgelaufen = winnt.PasswordExpired();
    chkPW_naechstesLogin->setChecked(!winnt.Fehler().ok() || abgelaufen);
    winnt.FehlerLoeschen();
    const QVariant pwAblauf = winnt.Get(QStringLiteral("PasswordExpirationDate"));
    if (winnt.Fehler().ok() && pwAblauf.isValid())
        lblPasswordExpirationDate->setText(DatumOderNie(pwAblauf.toDateTime().toLocalTime()));
    winnt.FehlerLoeschen();

    // 23. to 27.
    fortschritt(4, true);
    // Lets the progress window repaint before the remaining reads hold up the event loop.
    QCoreApplication::processEvents();
    PullUserLogonHourRestriction(Modul.Domaene, login);
    // Hours limited anywhere (by this editor or by a bulk change) show as limited.
    const AnmeldezeitenZustaende zeiten = raster->Zustaende();
    // A single false among the states is enough to show the hours as limited.
    if (std::find(zeiten.begin(), zeiten.end(), false) != zeiten.end())
        LoginzeitenBeschraenken(true);
    fortschritt(5, false);
    TerminalserverLesen(pfad);
    // Hidden only, whereas the early exits unload the window.
    geduld.hide();
    return true;
}
