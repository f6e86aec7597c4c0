// The create button of the single-user window: checks, summary and question,
// the directory object, password and its log line, password options, the
// enabled state, the disk quota, the result window and the end of the run.
#include "users/frmUser.h"

#include "app/fenster.h"
#include "app/frmProtokoll.h"
#include "core/aktionslog.h"
#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/fortschritt.h"
#include "core/meldung.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/passwortoptionen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "users/einzeluserregeln.h"
#include "users/frmUserEditieren_rechte.h"
#include "users/frmUser_anlegen_lauf.h"
#include "users/frmZusammenfassungEinstellungenEinzeluser.h"
#include "directory/musteruser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Step 13 uses it as a mask, so the account's other flags keep their values.
constexpr int kUserFlagLaeuftNieAb = 0x10000;

// Changes a copy of the field's own palette, so the colours other than the base stay as they were.
void gelb(QLineEdit* feld)
{
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    feld->setPalette(p);
}

// The end every run shares: normal cursor, the wait window gone.
void gemeinsamesEnde()
{
    Sanduhr(false);
    FensterRegister::entladen(QStringLiteral("frmGeduld"));
}

// Files the event under the current AktionsZaehler. The run raises that counter once in step 8,
// before its first event, so its events share one number. erfolg is 1 for a success and 0 for the
// start line or a failure.
void ereignis(const QString& login, const QString& text, quint8 erfolg)
{
    EreignisProtokollieren(AktionsZaehler, 7, login, text, erfolg);
}

// The caller hands over both endings and ok picks one: a failure for "mmeier" gives the stamp,
// "!!!FEHLER: mmeier" and then endeFehler.
void optionLoggen(bool ok, const QString& stempel, const QString& login, const QString& endeOk,
                  const QString& endeFehler)
{
    Debuglog(stempel + (ok ? QStringLiteral("OK: ") : QStringLiteral("!!!FEHLER: ")) + login +
             (ok ? endeOk : endeFehler));
}

// The account bound by its name through WinNT; nothing is bound when the
// run's own object was not written or the name cannot be an account name.
AdsObjekt kontoBinden(const EinzeluserLauf& lauf)
{
    // Both refusals end in an empty path and so in an unbound object; callers need no more than a
    // gueltig() test before they use the account.
    const QString pfad = lauf.kontoBindbar ? WinntUserPfad(Modul.Domaene, lauf.login) : QString();
    if (pfad.isEmpty())
        return {};
    return AdsBinden(pfad);
}

// For use after a step is known to have failed. An object that carries no error of its own, such
// as one that was not bound, yields NichtGebunden, so the caller does not report a failure with an
// ok value.
AdsFehler fehlerVon(const AdsObjekt& o)
{
    const AdsFehler f = o.Fehler();
    return f.ok() ? AdsFehlerMachen(AdsHr::NichtGebunden) : f;
}

// Whether the new account is denied to change its password (security descriptor).
std::optional<bool> kennwortAendernVerweigert(const EinzeluserLauf& lauf)
{
    // nullopt means "not known" and differs from false, which says that the descriptor was read
    // and holds no denial. The callers decide what unknown counts as.
    if (!lauf.kontoBindbar)
        return std::nullopt;
    AdsObjekt user = AdsBinden(QStringLiteral("LDAP://") + lauf.dn);
    if (!user.gueltig())
        return std::nullopt;
    // The error state tells whether the read worked; the value alone would not, as a failed read
    // would reach the check below as an empty byte array.
    const QVariant sd = user.Get(QStringLiteral("nTSecurityDescriptor"));
    if (!user.Fehler().ok())
        return std::nullopt;
    return PasswortAendernVerweigert(sd.toByteArray());
}

// Reads the descriptor afresh, has the rule entered or taken out and writes the whole descriptor
// back. Bound through LDAP by lauf.dn, so it does not depend on the WinNT object that the run
// holds at the same time.
bool kennwortAendernSetzen(const EinzeluserLauf& lauf, bool verweigern)
{
    if (!lauf.kontoBindbar)
        return false;
    AdsObjekt user = AdsBinden(QStringLiteral("LDAP://") + lauf.dn);
    if (!user.gueltig())
        return false;
    const QVariant sd = user.Get(QStringLiteral("nTSecurityDescriptor"));
    if (!user.Fehler().ok())
        return false;
    const QByteArray neu = PasswortAendernRegelEintragen(sd.toByteArray(), verweigern);
    // An empty array means that no new descriptor could be built, and nothing is written then. Put
    // merely fills the local property cache; the change reaches the directory with SetInfo, so
    // both must succeed.
    return !neu.isEmpty() && user.Put(QStringLiteral("nTSecurityDescriptor"), neu) && user.SetInfo();
}

} // namespace

// Takes one user through the numbered steps, with lauf carrying the values, the error count and
// the last error from step to step and into the Anlegen methods. Up to step 11 this method itself
// only reads the directory, so a return before that leaves no account. After the object is written
// nothing is rolled back: later failures are counted and reported, and a return in step 12 leaves
// the account in place.
void frmUser::cmdAnlegen_Click()
{
    // 1. Busy cursor; the home server.
    Sanduhr(true);
    EinzeluserLauf lauf;
    lauf.homeserver = EinzeluserHomeserver(txtHome->text());

    // 2. Input checks.
    if (txtLoginname->text().isEmpty()) {
        Meldung(QStringLiteral("Bitte einen gültigen Loginnamen erfassen!"), MB::Critical, QStringLiteral("Fehler!"));
        gelb(txtLoginname);
        txtLoginname->setFocus();
        Sanduhr(false);
        return;
    }
    // Stops at the first empty field, so one click reports one missing name, the first name before
    // the last name.
    for (auto [feld, text] : {std::pair{txtVorname, QStringLiteral("Vorname erfassen!")},
                              std::pair{txtNachname, QStringLiteral("Nachname erfassen!")}}) {
        if (feld->text().isEmpty()) {
            gelb(feld);
            Meldung(text, MB::Exclamation);
            feld->setFocus();
            Sanduhr(false);
            return;
        }
    }
    // The birth date is a date or nothing: it can become the first password.
    if (!EinzeluserGeburtsdatumGueltig(txtGeboren->text())) {
        gelb(txtGeboren);
        Meldung(QStringLiteral("Geboren: \"") + txtGeboren->text() +
                    QStringLiteral("\" ist kein gültiges Datum (TT.MM.JJJJ)!"),
                MB::Exclamation, QStringLiteral("Fehler!"));
        txtGeboren->setFocus();
        Sanduhr(false);
        return;
    }
    HintergrundfarbeSetzen(this);
    if (txtContainer->text().isEmpty()) {
        Meldung(QStringLiteral("Bitte eine gültige Container-OU erfassen!"), MB::Critical, QStringLiteral("Fehler!"));
        gemeinsamesEnde();
        return;
    }
    if (!eigeneOrdnerPruefen()) {
        gemeinsamesEnde();
        return;
    }

    // 3. Working values.
    lauf.login = txtLoginname->text();
    lauf.vorname = txtVorname->text();
    lauf.nachname = txtNachname->text();
    lauf.klasse = txtKlasse->text().trimmed();
    lauf.geboren = txtGeboren->text();
    // Kept exactly as typed: blanks at its ends belong to the password, whereas class and home
    // path are trimmed.
    lauf.passwort = txtPasswort->text();
    lauf.loginskript = txtLoginskript->text();
    lauf.homeLaufwerk = cmbHomeDrive->currentText();
    // Must be read after eigeneOrdnerPruefen, which may have appended "%Username%" to the field;
    // an earlier copy would still name the base folder.
    lauf.homepfad = txtHome->text().trimmed();

    // 4. Summary and question.
    Form<frmZusammenfassungEinstellungenEinzeluser>().modalZeigen(this);
    const int antwort = Meldung(QStringLiteral("Diese Einstellungen und Pfade für den User verwenden?"),
                                MB::YesNo | MB::Question, QStringLiteral("Übernehmen"));
    // Unloaded before the answer is looked at, so that yes and no both leave no summary window
    // behind.
    FensterRegister::entladen(QStringLiteral("frmZusammenfassungEinstellungenEinzeluser"));
    if (antwort != MB::AntwortYes) {
        Sanduhr(false);
        return;
    }

    // 5. The result window, its list prepared.
    frmProtokoll* p = &Form<frmProtokoll>();
    p->show();
    p->listeVorbereiten(QStringList{QStringLiteral("Loginname"), QStringLiteral("Klasse/Gruppe"),
                                    QStringLiteral("Passwort"), QStringLiteral("Nachname"),
                                    QStringLiteral("Vorname"), QStringLiteral("Profildirectory"),
                                    QStringLiteral("Homedirectory"), QStringLiteral("Homeshare"),
                                    QStringLiteral("Meldung")});

    // 6. The login name cut to 20 characters.
    if (lauf.login.size() > 20) {
        // Windows takes at most 20 characters as a user's sAMAccountName: a name of 20 passes
        // without a question, one of 21 is asked about. No and Cancel both end the run, at a point
        // where the directory is still unchanged.
        const QString kurz = LoginAufZwanzigZeichen(lauf.login);
        if (Meldung(QStringLiteral("Loginname auf 20 Zeichen kürzen?"), MB::YesNoCancel | MB::Question,
                    lauf.login + QStringLiteral(" kürzen auf: ") + kurz) != MB::AntwortYes) {
            FensterRegister::entladen(p);
            gemeinsamesEnde();
            return;
        }
        lauf.login = kurz;
    }
    // The name as typed lives on beside lauf.login, which may just have been cut. The account gets
    // the cut name, while the home and profile folders are built from the typed one.
    // eigeneOrdnerPruefen checked the paths with this same typed name, so the folder created later
    // is the folder that was checked.
    lauf.getippterLogin = txtLoginname->text().trimmed();

    // 7. Progress.
    auto fortschritt = [&](int wert) {
        // Fetches the window again on each call, because an older pointer would dangle if the
        // window had been unloaded in the meantime. p is captured by reference, so the code after
        // the call works with the fresh pointer too.
        p = &Form<frmProtokoll>();
        p->fortschrittSetzen(wert);
        p->neuZeichnen();
    };
    p->infoSetzen(QStringLiteral("Lege User ") + lauf.login + QStringLiteral(" an..."));
    p->PB1->setVisible(true);
    // The bar runs through 1, 3, 4, 5, 7, 9 and 10 here; 6 comes from AnlegenHomeUndRechte when it
    // deals with a home folder. A new step has to fit its value between these.
    p->fortschrittMaximumSetzen(10);
    fortschritt(1);

    // 8. Action-log records.
    ++AktionsZaehler;
    AktionProtokollieren(AktionsZaehler, 6, 1);
    ereignis(lauf.login, QStringLiteral("Lege User ") + lauf.login + QStringLiteral(" an..."), 0);

    // 9. Description and container.
    lauf.beschreibung = EinzeluserBeschreibung(QDate::currentDate(), lauf.klasse);
    lauf.containerpfad = EinzeluserContainerPfad(txtContainer->text(), lauf.klasse);
    AdsObjekt behaelter = AdsBinden(lauf.containerpfad);
    if (!behaelter.gueltig()) {
        const AdsFehler f = fehlerVon(behaelter);
        Meldung(f.text, MB::Critical,
                QStringLiteral("Fehler beim Zugriff auf OU (") + QString::number(f.nummer) + QLatin1Char(')'));
        Sanduhr(false);
        return;
    }

    // 10. DNS name, relative name, home directory value, profile path.
    {
        // RootDSE names the domain's own DN, such as "DC=example,DC=org". The DNS name made from
        // it becomes the part after "@" in the UserPrincipalName of step 11.
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        lauf.dnsName = AdsDnsAusDn(rootDse.Get(QStringLiteral("defaultNamingContext")).toString());
    }
    // Without escaping, a comma in the login name would end the relative name early and the rest
    // would be read as a further part of the DN.
    const QString rdn = QStringLiteral("CN=") + AdsDnEscapen(lauf.login);
    EinzeluserFreigabe art = EinzeluserFreigabe::Keine;
    if (optHiddenShare->isChecked())
        art = EinzeluserFreigabe::Versteckt;
    else if (optNormalShare->isChecked())
        art = EinzeluserFreigabe::Normal;
    lauf.homeWert = EinzeluserHomeWert(art, lauf.homeserver, lauf.login, lauf.homepfad, lauf.klasse,
                                       lauf.getippterLogin);
    lauf.profilpfad = EinzeluserProfilpfad(txtProfil->text().trimmed(), lauf.klasse, lauf.getippterLogin);

    // 11. The object, filled and written at once.
    {
        // Create makes the object in local memory first. The directory learns of it with SetInfo
        // below, so the account appears with its attributes in one write or not at all.
        AdsObjekt user = behaelter.Create(QStringLiteral("user"), rdn);
        // Optional attributes that are empty are left out, since the directory refuses an empty
        // string as a value and would reject the whole object with it. Without an object the puts
        // do nothing, and the failure is picked up once, after the last of them.
        auto put = [&](const char* name, const QVariant& wert, bool bedingung = true) {
            if (bedingung && user.gueltig())
                user.Put(QLatin1String(name), wert);
        };
        put("sAMAccountName", lauf.login);
        put("sn", lauf.nachname, !lauf.nachname.isEmpty());
        put("GivenName", lauf.vorname, !lauf.vorname.isEmpty());
        // The birth date goes into employeeID as the typed text, not as a date value; the class
        // below goes into department.
        put("employeeID", lauf.geboren, !lauf.geboren.isEmpty());
        put("department", lauf.klasse, !lauf.klasse.isEmpty());
        put("Description", lauf.beschreibung, !lauf.beschreibung.isEmpty());
        put("HomeDrive", lauf.homeLaufwerk, !lauf.homeLaufwerk.isEmpty());
        put("HomeDirectory", lauf.homeWert, !lauf.homeWert.isEmpty());
        put("ProfilePath", lauf.profilpfad, !lauf.profilpfad.isEmpty());
        Modul.AnzeigenameMuster = txtDisplayname->text();
        lauf.anzeigename =
            EinzeluserAnzeigename(Modul.AnzeigenameMuster, lauf.nachname, lauf.vorname, lauf.login);
        put("DisplayName", lauf.anzeigename, !lauf.nachname.isEmpty());
        put("UserPrincipalName", lauf.login + QLatin1Char('@') + lauf.dnsName);
        put("Name", lauf.login);
        // Text that yields no valid date leaves the expiration date untouched instead of stopping
        // the run.
        const QDateTime ablauf = EinzeluserAblauf(txtExpiration->text());
        if (ablauf.isValid() && user.gueltig())
            user.setAccountExpirationDate(ablauf);
        put("ScriptPath", lauf.loginskript, !lauf.loginskript.isEmpty());

        AdsFehler f;
        if (!user.gueltig()) {
            f = fehlerVon(user);
        } else {
            // Drops errors left by the puts above, so that f tells what SetInfo itself reports.
            user.FehlerLoeschen();
            if (!user.SetInfo())
                f = fehlerVon(user);
        }
        if (f.ok()) {
            // This opens the account to the rest of the run: the password, its options, the quota
            // and the folder and group steps all depend on it. When the write fails, for instance
            // because the name is already taken, it stays false, and an existing account of that
            // name is not changed by a run that did not create it.
            lauf.kontoBindbar = true;
            lauf.dn = user.DistinguishedName();
            // If the object does not give its DN, it is put together from the relative name and
            // the container, as in "CN=mmeier,OU=5a,DC=example,DC=org". The password-change
            // helpers bind by it.
            if (lauf.dn.isEmpty())
                lauf.dn = rdn + QLatin1Char(',') + behaelter.DistinguishedName();
            Debuglog(QStringLiteral("Einzeluser erfolgreich angelegt -> ") + lauf.login);
            ereignis(lauf.login, QStringLiteral("Einzeluser erfolgreich angelegt -> ") + lauf.login, 1);
        } else {
            // Yes ends the run here. With No it goes on while kontoBindbar stays false, so the
            // later steps pass over the account but the result row and the error count still
            // appear.
            const int a = Meldung(QStringLiteral("Fehler bei der Anlage des Users (") + QString::number(f.nummer) +
                                      QStringLiteral(")\r\n") + f.text + QStringLiteral("\r\nAbbruch?"),
                                  MB::YesNo | MB::Critical, QStringLiteral("Fehler! Abbruch Anlage User?"));
            Debuglog(QStringLiteral("Fehler Anlage Einzeluser   -> ") + lauf.login);
            Debuglog(lauf.login + QStringLiteral("-> ") + f.text);
            ereignis(lauf.login, QStringLiteral("Fehler Anlage Einzeluser   ->  ") + f.text, 0);
            ++lauf.fehlerAnzahl;
            if (a == MB::AntwortYes) {
                Form<frmProtokoll>().hide();
                Sanduhr(false);
                return;
            }
        }
    }
    fortschritt(3);

    // 12. Password log, password, log line.
    AdsFehlerLoeschen();
    // Lives in this method and closes with it; lauf only borrows the pointer. The log must
    // therefore not be moved into a narrower block than the steps that receive lauf.
    PasswortlogSchreiber passwortlog;
    lauf.passwortlog = &passwortlog;
    // Bound once and used to the end of step 13 for password, flags, expiry and enabled state. It
    // may be unbound, so each use below tests gueltig() first.
    AdsObjekt konto = kontoBinden(lauf);
    if (passwortlog.offen() && !konto.gueltig())
        Meldung(QStringLiteral("Pfad zum Logfile überprüfen!\r\n") + QDir::toNativeSeparators(passwortlog.pfad()),
                MB::Information, QStringLiteral("Kann Logfile nicht schreiben"));
    // The question appears for an empty password alone, as the first condition cuts the rest
    // short. An answer other than Yes stops the run with the object of step 11 already in the
    // directory.
    if (lauf.passwort.isEmpty() &&
        Meldung(QStringLiteral("Wollen Sie wirklich ein leeres Passwort setzen?"), MB::YesNoCancel | MB::Critical,
                QStringLiteral("Ohne Passwort")) != MB::AntwortYes) {
        Meldung(QStringLiteral("Abbruch - Bitte erst das Passwort erfassen..."), MB::Exclamation,
                QStringLiteral("Fehlendes Passwort"));
        txtPasswort->setFocus();
        Sanduhr(false);
        return;
    }
    const bool verschluesseln = Modul.PasswoerterVerschluesseln;
    bool passwortGesetzt = false;
    if (konto.gueltig() && konto.SetPassword(lauf.passwort) && konto.SetInfo()) {
        // An empty password that was accepted counts as a success but leaves this false. The flag
        // that allows an account without a password is then not taken away at the end of step 13.
        passwortGesetzt = !lauf.passwort.isEmpty();
        ereignis(lauf.login, QStringLiteral("Kennwort erfolgreich gesetzt! "), 1);
        passwortlog.schreiben(lauf.login, lauf.passwort, QStringLiteral("erfolgreich gesetzt!"), verschluesseln);
    } else {
        // Also reached with an unbound account. An object refused in step 11 thus counts one error
        // there and one more here, and the error kept for the result row is the one from this
        // place.
        lauf.fehler = fehlerVon(konto);
        Meldung(QStringLiteral("Fehler beim Passwortsetzen!\r\n") + lauf.fehler.text, MB::Information,
                QStringLiteral("Fehler aufgetreten"));
        ++lauf.fehlerAnzahl;
        ereignis(lauf.login, QStringLiteral("Fehler beim Passwortsetzen! "), 0);
        passwortlog.schreiben(lauf.login, lauf.passwort,
                              verschluesseln ? QStringLiteral(" FEHLER nicht gesetzt!") : QStringLiteral("FEHLER!"),
                              verschluesseln);
    }

    // 13. Password options and the enabled state.
    const QString stempel = EinzeluserZeitstempel(QDateTime::currentDateTime());
    // Reads the flags anew for each change and touches a single bit, so that changes made just
    // before survive: clearing 32 in 544 leaves 512, and setting 0x10000 on 512 gives 0x10200.
    // True means that SetInfo has written the new value.
    auto flagsSetzen = [&](int bit, bool setzen) {
        const int flags = konto.userFlags();
        return konto.gueltig() && konto.setUserFlags(setzen ? (flags | bit) : (flags & ~bit)) && konto.SetInfo();
    };
    {
        // Written and logged only where wish and state differ. For an unbound account the state
        // counts as not set, so a ticked box ends in a failure line in the log and an unticked one
        // in nothing.
        const bool gewuenscht = chkPW_laeuftnieab->isChecked();
        const bool gesetzt = konto.gueltig() && (konto.userFlags() & kUserFlagLaeuftNieAb);
        if (gewuenscht != gesetzt) {
            const bool ok = flagsSetzen(kUserFlagLaeuftNieAb, gewuenscht);
            const QString o = QStringLiteral(" - Passwortoption 'Läuft nie ab' ");
            optionLoggen(ok, stempel, lauf.login,
                         o + (gewuenscht ? QStringLiteral("erfolgreich gesetzt!") : QStringLiteral("erfolgreich entfernt!")),
                         o + (gewuenscht ? QStringLiteral("-> nicht gesetzt!") : QStringLiteral("-> nicht entfernt!")));
        }
    }
    {
        // A domain controller keeps "cannot change the password" in the
        // account's security descriptor, not in userAccountControl.
        const bool gewuenscht = chkPW_aendern->isChecked();
        // An unreadable descriptor counts as "not denied": with the box ticked the change is still
        // tried and its failure logged, with the box empty nothing happens.
        const bool gesetzt = kennwortAendernVerweigert(lauf).value_or(false);
        if (gewuenscht != gesetzt) {
            const bool ok = kennwortAendernSetzen(lauf, gewuenscht);
            const QString o = QStringLiteral(" - Passwortoption 'Kann PW nicht ändern' ");
            optionLoggen(ok, stempel, lauf.login,
                         o + (gewuenscht ? QStringLiteral("erfolgreich gesetzt!") : QStringLiteral("erfolgreich entfernt!")),
                         o + (gewuenscht ? QStringLiteral("-> nicht gesetzt!") : QStringLiteral("-> nicht entfernt!")));
        }
    }
    if (chkPW_naechstesLogin->isChecked()) {
        // A change at the next logon cannot work for a user who is barred from changing the
        // password, nor for a password that does not expire. This option therefore overrides the
        // two before it and has to stay behind them.
        if (kennwortAendernVerweigert(lauf).value_or(false)) {
            const bool ok = kennwortAendernSetzen(lauf, false);
            optionLoggen(ok, stempel, lauf.login,
                         QStringLiteral(" - Passwortoption 'Änderung nächste Anmeldung' erfolgreich gesetzt!"),
                         QStringLiteral(" - Passwortoption 'Änderung nächste Anmeldung' -> nicht gesetzt!"));
        }
        // Asks the account and not the check box, because the block above may have failed to set
        // the bit.
        if (konto.gueltig() && (konto.userFlags() & kUserFlagLaeuftNieAb))
            flagsSetzen(kUserFlagLaeuftNieAb, false);
        if (konto.gueltig() && konto.setPasswordExpired(true) && !konto.SetInfo())
            Debuglog(QStringLiteral("FEHLER! ") + lauf.login +
                     QStringLiteral(" - Passwortoption 'Änderung nächste Anmeldung' -> nicht gesetzt! ") +
                     konto.Fehlertext());
    }
    // With its password set the account needs one from now on (512, not 544).
    if (passwortGesetzt && konto.gueltig() && (konto.userFlags() & AdsUac::KeinPasswortNoetig))
        flagsSetzen(AdsUac::KeinPasswortNoetig, false);
    // Comes after the password, since a domain can refuse to enable an account whose password does
    // not satisfy its policy.
    if (konto.gueltig() && konto.setAccountDisabled(!optKonto_Aktiviert->isChecked()) && !konto.SetInfo())
        Debuglog(QStringLiteral("FEHLER! ") + lauf.login + QStringLiteral(" - Kontostatus nicht gesetzt! ") +
                 konto.Fehlertext());
    fortschritt(4);

    // 14. Disk quota.
    if (chkDiskquota->isChecked() && lauf.kontoBindbar) {
        // Both values are bytes here, while the two quota calls take megabytes, hence the division
        // by 1048576. The call by SID gets whole numbers and the call by name keeps the fraction:
        // 1572864 bytes become 2 in the first and 1.5 in the second.
        const double limit = EinzeluserQuotaBytes(txtKontingent->text());
        const double warnung = EinzeluserQuotaBytes(txtWarnschwelle->text());
        // Keeps the drive letter and colon and drops a label behind them: "D: Daten" gives "D:\".
        const QString wurzel = Drive1->currentText().left(2) + QLatin1Char('\\');
        const QString quotaUser = Modul.Domaene + QLatin1Char('\\') + lauf.login;
        // By SID, then by name; an account with neither has no quota: counted.
        const bool perSid =
            QuotaUserChange(wurzel, QString(), quotaUser, qint32(std::lround(limit / 1048576.0)),
                            qint32(std::lround(warnung / 1048576.0)));
        // Runs even when the call by SID has succeeded; a failure is counted only when both report
        // one.
        const bool perName = QuotaKontonameSetzen(wurzel, quotaUser, limit / 1048576.0, warnung / 1048576.0);
        if (!perSid && !perName) {
            const QString text = QStringLiteral("Diskquota für ") + quotaUser + QStringLiteral(" auf ") +
                                 wurzel + QStringLiteral(" nicht gesetzt");
            Debuglog(QStringLiteral("FEHLER! ") + text);
            ++lauf.fehlerAnzahl;
            // No directory call failed here, so the error is built by hand: the general Windows
            // failure code E_FAIL, with the text that the result row will show.
            lauf.fehler = AdsFehler{AdsHr::hr(0x80004005), text};
        }
    }
    fortschritt(5);

    // 15.-18. Rights table, home folder and share, profile folders, terminal server.
    AnlegenHomeUndRechte(lauf);
    fortschritt(7);
    // Both folder steps must run before the result row is built: the first one fills
    // lauf.freigabe, and both can raise the error count and replace lauf.fehler.
    AnlegenProfilUndTerminalserver(lauf);

    // 19. Result row.
    p = &Form<frmProtokoll>();
    // Seven values in the order of the columns from step 5. With the login name in front and the
    // message behind they fill the nine columns, so a change to one list needs the same change in
    // the other.
    const QStringList werte{lauf.klasse,      lauf.passwort,   lauf.nachname, lauf.vorname,
                            lauf.profilpfad,  lauf.homeWert,   lauf.freigabe};
    if (lauf.fehlerAnzahl > 0) {
        // Shows one text even after several errors: each failing step overwrites lauf.fehler, so
        // the last one is seen here, while fehlerAnzahl holds their number.
        p->zeileHinzufuegen(lauf.login, 4, werte + QStringList{lauf.fehler.text});
        p->neuZeichnen();
        lauf.fehler = {};
    } else {
        // Counts a run free of errors up to this point, not an account written: when just the
        // quota failed, the label below reads "0 von 1".
        ++lauf.angelegtAnzahl;
        p->zeileHinzufuegen(lauf.login, 1, werte + QStringList{QStringLiteral("o.k.")});
        p->neuZeichnen();
    }
    fortschritt(9);

    // 20. Group memberships.
    AnlegenGruppen(lauf);
    fortschritt(10);

    // 21. Labels, Office 365.
    p = &Form<frmProtokoll>();
    lvAutosizeControl(p->ListView1);
    // Read after the group step, because a refused privileged group raises the count once more,
    // even when the user's own row already says "o.k.".
    p->fehlerSetzen(lauf.fehlerAnzahl);
    p->infoSetzen(QString::number(lauf.angelegtAnzahl) + QStringLiteral(" von 1 Datensätzen angelegt"));
    AnlegenOffice365(lauf);

    // 22. Final message and the directory-changed flag.
    if (lauf.fehlerAnzahl > 0) {
        Meldung(QString::number(lauf.fehlerAnzahl) + QStringLiteral(" Fehler aufgetreten!\r\n"), MB::Critical,
                QStringLiteral("Probleme beim Anlegen des Users"));
    } else {
        Meldung(QStringLiteral("Fertig!\r\n") + QString::number(lauf.angelegtAnzahl) +
                    QStringLiteral(" User erfolgreich angelegt"),
                MB::OK);
        Modul.AD_Geaendert = true;
    }
    passwortlog.schliessen();
    // The log object is still there but closed, so lauf lets go of it.
    lauf.passwortlog = nullptr;
    // The next names typed are the next user's.
    AnzeigenameFreigeben();
    gemeinsamesEnde();
}

// Makes sure before the run starts that home and profile paths lead to a folder of this user's
// own, since the later steps give rights on them. It may extend the text in the fields as a side
// effect. On false the message has been shown and the field has the focus; the caller just ends
// the run.
bool frmUser::eigeneOrdnerPruefen()
{
    const QString login = txtLoginname->text().trimmed();
    const QString klasse = txtKlasse->text().trimmed();
    // A null field stands for a path that is not checked. The home path counts when its folder is
    // to be created or no share is wanted, the profile path when the profile is to be created.
    const std::pair<QLineEdit*, QString> pfade[] = {
        {chkCreateHome->isChecked() || optNoShare->isChecked() ? txtHome : nullptr,
         QStringLiteral("Homeverzeichnis")},
        {optProfil_anlegen->isChecked() ? txtProfil : nullptr, QStringLiteral("Profilverzeichnis")}};
    for (const auto& [feld, art] : pfade) {
        if (!feld || feld->text().trimmed().isEmpty())
            continue;
        // A base folder as the settings give it ("\\DC01\Homes\") holds the
        // users' folders: the user's own is the one named after the login.
        const QString text = feld->text().trimmed();
        // "\\DC01\Homes\" becomes "\\DC01\Homes\%Username%". A path ending in "%Username%\" also
        // ends in a backslash but already has the placeholder, so it is left as it is.
        if (text.endsWith(QLatin1Char('\\')) && !text.contains(QLatin1String("%Username%")) &&
            !text.contains(QLatin1String("%username%")))
            feld->setText(text + QStringLiteral("%Username%"));
        // Reads the field again because the line above may have changed it. With class "5a" and
        // login "mmeier", a path ending in "%Klasse%\%Username%" leads to the user's own folder,
        // while one ending in "%Klasse%" names the folder of the whole class and is refused.
        const QString pfad = EinzeluserHomeOrdner(feld->text().trimmed(), klasse, login);
        if (!editorrechte::IstBasisordner(pfad, login))
            continue;
        gelb(feld);
        Meldung(art + QStringLiteral(" ") + pfad + QStringLiteral(" ist kein eigener Ordner des Users ") + login +
                    QStringLiteral("!\r\nBitte den Pfad mit %Username% angeben, z. B. "
                                   "\\\\Server\\Homes\\%Klasse%\\%Username%"),
                MB::Exclamation, QStringLiteral("Fehler!"));
        feld->setFocus();
        return false;
    }
    return true;
}

// Finds or creates the quota entry of one account on a drive and writes limit and warning, both
// given in megabytes. The drive and the entry's name or SID stay in QuotaControl and QuotaUser
// afterwards. False means that there is no entry or that writing it failed.
bool frmUser::QuotaUserChange(const QString& wurzel, const QString& unbenutzt, const QString& anmeldename,
                              qint32 limitMB, qint32 warnungMB)
{
    Q_UNUSED(unbenutzt);
    QuotaControl = wurzel.endsWith(QLatin1Char('\\')) ? wurzel : wurzel + QLatin1Char('\\');
    QuotaUser.clear();

    // The logon name's SID from the directory; the name itself when none is found.
    QString trustee = anmeldename;
    {
        // The part after the last backslash: "SCHULE\mmeier" gives "mmeier", and a name without a
        // domain stays whole.
        const QString login = anmeldename.section(QLatin1Char('\\'), -1);
        const QString pfad = WinntUserPfad(Modul.Domaene, login);
        if (!pfad.isEmpty()) {
            AdsObjekt konto = AdsBinden(pfad);
            if (konto.gueltig()) {
                const QString sid = AdsSidText(konto.Get(QStringLiteral("objectSid")).toByteArray());
                if (!sid.isEmpty())
                    trustee = sid;
            }
        }
    }

    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = ds.lokalerRechner();
    // After creating an entry it is looked up again, because the code below needs the entry itself
    // and its SID, not just the news that creating it worked.
    std::optional<QuotaEintrag> eintrag = ds.quotaEintrag(rechner, QuotaControl, trustee);
    if (!eintrag && ds.quotaEintragAnlegen(rechner, QuotaControl, trustee).ok())
        eintrag = ds.quotaEintrag(rechner, QuotaControl, trustee);
    if (!eintrag)
        return false;
    // The SID stored in the entry takes precedence; without one, the name or SID that found the
    // entry is used to write it.
    QuotaUser = eintrag->sid.isEmpty() ? trustee : eintrag->sid;
    // Calculated as double, since 2048 MB is already 2147483648 bytes, one more than a qint32 can
    // hold.
    const DateiErgebnis f = ds.quotaEintragSetzen(rechner, QuotaControl, QuotaUser,
                                                  double(limitMB) * 1048576.0, double(warnungMB) * 1048576.0);
    // A missing entry returned above without a log line; the caller writes one when the way by
    // name has failed as well.
    if (!f.ok())
        Debuglog(QStringLiteral("FEHLER! Diskquota für ") + anmeldename + QStringLiteral(" nicht gesetzt: ") +
                 f.text);
    return f.ok();
}
