// Steps of the run that complete one account: the password value of a row,
// the attributes put before the account's one commit, and the password,
// enabled state, logon script, password options and password-log line
// written after it. A failure goes to FehlerSetzen; the frame adds it to the
// row.
#include "import/importlauf.h"

#include "core/debuglog.h"
#include "core/loginname.h"
#include "core/passwort.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/kennwortrichtlinie.h"
#include "directory/passwortoptionen.h"
#include "directory/uncpfade.h"
#include "import/frmImport.h"
#include "import/frmImportUserText.h"
#include "import/importregeln.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Characters a file or share name refuses.
bool verboten(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>:\"|?*").contains(c);
}

// Every occurrence of the placeholder replaced, exactly and case-sensitively.
QString ersetzen(QString text, const QString& platzhalter, const QString& wert)
{
    return text.replace(platzhalter, wert, Qt::CaseSensitive);
}

} // namespace

bool Pfadelement(const QString& wert)
{
    if (wert.trimmed().isEmpty() || wert.contains(QLatin1Char('\\')) || wert.contains(QLatin1Char('/')) ||
        wert.contains(QLatin1String("..")))
        return false;
    for (QChar c : wert)
        if (verboten(c))
            return false;
    return true;
}

bool LoginskriptSicher(const QString& skript)
{
    if (skript.isEmpty())
        return true;
    if (skript.startsWith(QLatin1Char('\\')) || skript.startsWith(QLatin1Char('/')))
        return false;
    const QStringList teile =
        QString(skript).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
    for (const QString& t : teile)
        if (t.trimmed() == QLatin1String("..") || t.trimmed() == QLatin1String("."))
            return false;
    if (skript.contains(QLatin1String("..")))
        return false;
    for (QChar c : skript)
        if (verboten(c))
            return false; // also the ":" of a drive
    return true;
}

QDate AblaufdatumLesen(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// ---------------------------------------------------------------- password value

QString Importlauf::Passwort_setzen(const QString& passwort, const QString& geboren)
{
    const frmImport& e = Einstellungen;
    bool ok = false;
    int laenge = e.txtZeichen->text().trimmed().toShort(&ok);
    if (!ok)
        laenge = 0;
    if (!e.chkPasswort->isChecked() || !passwort.isEmpty())
        return passwort;
    QString ergebnis;
    if (e.optFest->isChecked())
        ergebnis = e.txtPasswort->text().trimmed();
    if (e.optGeburtsdatum->isChecked())
        ergebnis = geboren;
    if (e.optAlpha->isChecked())
        ergebnis = PasswortGenerieren(QStringLiteral("Alpha"), laenge);
    if (e.optZahlen->isChecked())
        ergebnis = PasswortGenerieren(QStringLiteral("Zahlen"), laenge);
    if (e.optBuchstaben->isChecked())
        ergebnis = PasswortGenerieren(QStringLiteral("Buchstaben"), laenge);
    if (e.optKomplex->isChecked())
        ergebnis = PasswortGenerieren(QStringLiteral("Komplex"), laenge, e.txtSonderzeichen->text(),
                                      Modul.Konfiguration[134]);
    return ergebnis;
}

QString Importlauf::passwortRichtlinieVorab() const
{
    const frmImport& e = Einstellungen;
    if (!e.chkPasswort->isChecked())
        return {};
    const KennwortRichtlinie r = KennwortRichtlinieLesen();
    if (!r.gelesen || (r.minLaenge <= 0 && !r.komplex))
        return {};
    const QString nachsatz = QStringLiteral("\r\nEs wurde nichts angelegt. Bitte Passwortart ") +
                             QStringLiteral("oder Zeichenzahl in den Importeinstellungen ändern.");
    if (!e.optGeburtsdatum->isChecked()) {
        const QString art = e.optFest->isChecked()         ? QStringLiteral("Fest")
                            : e.optZahlen->isChecked()     ? QStringLiteral("Zahlen")
                            : e.optBuchstaben->isChecked() ? QStringLiteral("Buchstaben")
                            : e.optAlpha->isChecked()      ? QStringLiteral("Alpha")
                                                           : QStringLiteral("Komplex");
        const QString fehler =
            PasswortwahlRichtlinieFehler(art, e.txtZeichen->text(), e.txtPasswort->text(), r);
        return fehler.isEmpty() ? QString() : fehler + nachsatz;
    }
    // Every chosen row without its own password gets its birth date.
    QString grund;
    const int anzahl = qMin(Modul.UserAuswahlAnzahl, int(Modul.ImportDaten.size()));
    for (int i = 1; i <= anzahl && grund.isEmpty(); ++i) {
        const QString geboren = Zeilenwert(i, 5);
        if (Modul.ImportDaten.at(i - 1).Importieren && Zeilenwert(i, 2).isEmpty() && !geboren.isEmpty())
            if (const QString f = KennwortRichtlinieFehler(geboren, QString(), r); !f.isEmpty())
                grund = QStringLiteral("z. B. \"") + geboren + QStringLiteral("\" ist ") + f;
    }
    if (grund.isEmpty())
        return {};
    return QStringLiteral("Das Geburtsdatum als Passwort erfüllt die Kennwortrichtlinie der Domäne nicht (") +
           KennwortRichtlinieText(r) + QStringLiteral("): ") + grund + u'.' + nachsatz;
}

// ---------------------------------------------------------------- attributes

void Importlauf::AttributeSetzen()
{
    const frmImport& e = Einstellungen;
    const frmImportUserText& f = ImportFenster;
    const auto& m = Modul;
    QString nachname = Wert(3);
    QString vorname = Wert(4);
    const QString klasse = Wert(6);
    const bool home = e.chkCreateHome->isChecked();
    const bool gemeinsam = e.chkGemeinsamesProfil->isChecked();
    const bool strukturiert = m.HomesStrukturieren && !klasse.trimmed().isEmpty();

    // A name or class put into a path must stay one path element.
    QStringList unsicher;
    auto pruefen = [&](const QString& muster, const QString& platzhalter, const QString& wert,
                       const QString& feld) {
        if (muster.contains(platzhalter) && !Pfadelement(wert) && !unsicher.contains(feld))
            unsicher << feld;
    };

    // 1, 2: the home folder path.
    QString homeBasis = e.txtHome->text().trimmed();
    if (!homeBasis.endsWith(QLatin1Char('\\')))
        homeBasis += QLatin1Char('\\');
    const QString homeMuster = Wert(9);
    if (homeMuster.isEmpty()) {
        UserHomePfad = strukturiert ? homeBasis + klasse + u'\\' + Login : homeBasis + Login;
        if (home && strukturiert)
            pruefen(QStringLiteral("%Klasse%"), QStringLiteral("%Klasse%"), klasse,
                    QStringLiteral("Klasse/Gruppe"));
    } else {
        if (home) {
            pruefen(homeMuster, QStringLiteral("%Vorname%"), vorname, QStringLiteral("Vorname"));
            pruefen(homeMuster, QStringLiteral("%Nachname%"), nachname, QStringLiteral("Nachname"));
            pruefen(homeMuster, QStringLiteral("%Klasse%"), klasse, QStringLiteral("Klasse/Gruppe"));
        }
        UserHomePfad =
            ersetzen(ersetzen(ersetzen(ersetzen(ersetzen(homeMuster, QStringLiteral("%Username%"), Login),
                                                QStringLiteral("%username%"), Login),
                                       QStringLiteral("%Vorname%"), vorname),
                              QStringLiteral("%Nachname%"), nachname),
                     QStringLiteral("%Klasse%"), klasse);
    }

    // 3: names transliterated after the home path, for the share name only;
    // sn and givenName keep the names exactly as the file spells them.
    const QString nachnameDatei = nachname;
    const QString vornameDatei = vorname;
    if (f.chkUmlaute->isChecked()) {
        nachname = Umlaute_ersetzen(nachname);
        vorname = Umlaute_ersetzen(vorname);
    }

    // 4: the profile path.
    QString profilBasis = e.txtProfil->text().trimmed();
    const QString profilMuster = Wert(11);
    if (profilMuster.isEmpty()) {
        if (gemeinsam) {
            UserProfilPfad = profilBasis;
        } else {
            if (!profilBasis.endsWith(QLatin1Char('\\')))
                profilBasis += QLatin1Char('\\');
            UserProfilPfad = strukturiert ? profilBasis + klasse + u'\\' + Login : profilBasis + Login;
            if (strukturiert && !OhneProfil)
                pruefen(QStringLiteral("%Klasse%"), QStringLiteral("%Klasse%"), klasse,
                        QStringLiteral("Klasse/Gruppe"));
        }
    } else {
        UserProfilPfad =
            gemeinsam ? profilMuster : ersetzen(profilMuster, QStringLiteral("%username%"), Login);
    }

    // 5: the logon script.
    const QString skript = Wert(12);
    Modul.StandardLoginskript = skript.isEmpty() ? e.txtLoginskript->text().trimmed() : skript;
    if (!LoginskriptSicher(Modul.StandardLoginskript))
        unsicher << QStringLiteral("Loginskript");

    // 6: home UNC path and share name.
    const QString server = UserHomePfad.mid(2).split(QLatin1Char('\\')).value(0);
    const bool versteckt = e.optHiddenShare->isChecked();
    if (versteckt)
        HomeUNC = QStringLiteral("\\\\") + server + u'\\' + Login + u'$';
    else if (e.optNormalShare->isChecked())
        HomeUNC = QStringLiteral("\\\\") + server + u'\\' + Login;
    else
        HomeUNC = UserHomePfad;
    auto freigabeErsetzen = [&](const QString& muster) {
        return ersetzen(ersetzen(ersetzen(ersetzen(muster, QStringLiteral("%username%"), Login),
                                          QStringLiteral("%Vorname%"), vorname),
                                 QStringLiteral("%Nachname%"), nachname),
                        QStringLiteral("%Klasse%"), klasse);
    };
    auto freigabeAusMuster = [&](const QString& muster) {
        if (home) {
            pruefen(muster, QStringLiteral("%Vorname%"), vorname, QStringLiteral("Vorname"));
            pruefen(muster, QStringLiteral("%Nachname%"), nachname, QStringLiteral("Nachname"));
            pruefen(muster, QStringLiteral("%Klasse%"), klasse, QStringLiteral("Klasse/Gruppe"));
        }
    };
    if (homeMuster.contains(QLatin1String("%Vorname%")) || homeMuster.contains(QLatin1String("%Nachname%")) ||
        homeMuster.contains(QLatin1String("%username%"))) {
        freigabeAusMuster(homeMuster);
        HomeFreigabename = freigabeErsetzen(homeMuster).split(QLatin1Char('\\')).constLast().trimmed();
        HomeUNC = QStringLiteral("\\\\") + server + u'\\' + HomeFreigabename;
        if (versteckt && !HomeFreigabename.endsWith(QLatin1Char('$')))
            HomeUNC += u'$';
    } else {
        const QString freigabe = Wert(46);
        HomeFreigabename = freigabe;
        if (!freigabe.isEmpty()) {
            freigabeAusMuster(freigabe);
            HomeFreigabename = freigabeErsetzen(freigabe).trimmed();
            HomeUNC = QStringLiteral("\\\\") + server + u'\\' + HomeFreigabename;
            if (versteckt && !HomeFreigabename.endsWith(QLatin1Char('$')))
                HomeUNC += u'$';
            if (home && !Pfadelement(HomeFreigabename) &&
                !unsicher.contains(QStringLiteral("Freigabename_Home")))
                unsicher << QStringLiteral("Freigabename_Home");
        }
    }
    HomeFreigabename = HomeFreigabename.trimmed();

    // 7: no home folder wanted.
    QString laufwerk = Wert(10);
    if (!home) {
        UserHomePfad.clear();
        HomeUNC.clear();
        laufwerk.clear();
    }

    if (!unsicher.isEmpty()) {
        // Nothing of the row is written: a value would leave its folder. A
        // new account is still made, with its login alone.
        ausstehendAnlegen(false);
        UserFehler = true;
        FehlerSetzen(AdsHr::UngueltigerParameter,
                     QStringLiteral("Ungültiger Wert für Pfad oder Freigabe im Feld: ") +
                         unsicher.join(QStringLiteral(", ")));
        Log(Login + QStringLiteral(" - ") + Fehlerbeschreibung);
        return;
    }

    // 8: the login again when the run updates existing accounts (a new
    // account's add carries it already).
    if (f.optExistierendeUpdaten->isChecked() && !AnlegenAusstehend) {
        UserObjekt.Put(QStringLiteral("sAMAccountName"), Login);
        if (!UserObjekt.SetInfo()) {
            Log(UserObjekt.Name() +
                QStringLiteral(" bereits vorhanden - Fehler beim Setzen sAMAccountname: ") + Login +
                QStringLiteral(" - ") + UserObjekt.Fehlertext());
        }
        UserObjekt.FehlerLoeschen();
    }

    // 9, 10: the attributes in their order. Where the table puts an attribute
    // twice the later value wins; it is put once, as a server refuses two
    // values of a single-valued attribute in one change.
    UserProfilPfad = BackslashEntfernen(UserProfilPfad);
    auto put = [this](const QString& attribut, const QString& wert) {
        if (!wert.isEmpty())
            UserObjekt.Put(attribut, wert);
    };
    auto anhaengen = [this](const QString& attribut, const QString& wert) {
        if (!wert.isEmpty())
            UserObjekt.PutEx(AdsPutEx::Anhaengen, attribut, QVariantList{wert});
    };
    put(QStringLiteral("sn"), nachnameDatei);
    put(QStringLiteral("GivenName"), vornameDatei);
    put(QStringLiteral("department"), Wert(39).isEmpty() ? klasse : Wert(39));
    put(QStringLiteral("employeeID"), Wert(42).isEmpty() ? Wert(5) : Wert(42));
    const QString beschreibung = Wert(15);
    put(QStringLiteral("Description"), !klasse.isEmpty() && beschreibung.isEmpty() ? klasse : beschreibung);
    put(QStringLiteral("HomeDrive"), laufwerk);
    put(QStringLiteral("HomeDirectory"), HomeUNC);
    put(QStringLiteral("ProfilePath"), UserProfilPfad);
    if (const QString upn = Wert(13); !upn.isEmpty())
        put(QStringLiteral("UserPrincipalName"), Login + u'@' + upn);
    else if (!UPNSuffix.isEmpty())
        put(QStringLiteral("UserPrincipalName"), Login + u'@' + UPNSuffix);
    put(QStringLiteral("DisplayName"), Wert(18).isEmpty() ? UserAnzeigename : Wert(18));
    if (const QDate ablauf = AblaufdatumLesen(e.txtExpiration->text()); ablauf.isValid())
        UserObjekt.setAccountExpirationDate(QDateTime(ablauf.addDays(1), QTime(0, 0)));
    put(QStringLiteral("UserWorkstations"), WorkstationListe);
    if (!AnmeldezeitenVorlage.isEmpty())
        UserObjekt.Put(QStringLiteral("LogonHours"), AnmeldezeitenVorlage);
    static const char* const einfach[] = {"streetAddress",
                                          "postalCode",
                                          "l",
                                          "st",
                                          "c",
                                          "telephoneNumber",
                                          "homePhone",
                                          "mobile",
                                          "facsimileTelephoneNumber",
                                          "ipPhone",
                                          "mail",
                                          "wwwHomePage",
                                          "initials",
                                          "physicalDeliveryOfficeName",
                                          "info",
                                          "pager"};
    for (int i = 0; i < 16; ++i)
        put(QLatin1String(einfach[i]), Wert(19 + i));
    static const char* const mehrfach[] = {"otherHomePhone", "otherMobile", "url", "otherTelephone"};
    for (int i = 0; i < 4; ++i)
        anhaengen(QLatin1String(mehrfach[i]), Wert(35 + i));
    put(QStringLiteral("company"), Wert(40));
    put(QStringLiteral("title"), Wert(41));
    put(QStringLiteral("uid"), Wert(43));
    put(QStringLiteral("gidNumber"), Wert(44));
    put(QStringLiteral("uidNumber"), Wert(45));
    put(QStringLiteral("targetAddress"), Wert(47));
    anhaengen(QStringLiteral("proxyAddresses"), Wert(48));
    put(QStringLiteral("mailNickname"), Wert(49));
    // 11, the commit, is AttributeSpeichern's.
}

// ---------------------------------------------------------------- password and account options

// The enabled state: enabled, unless "Konto deaktiviert" is ticked; then a
// new account is made disabled and an updated one keeps its state, so the
// run never makes an account live that the school wants closed.
// An account whose password the run set needs one from now on: the flag
// "password not required" a new account is made with goes (512, or 514 when
// it stays disabled).
void Importlauf::kontostatusSetzen(AdsObjekt& konto) const
{
    if (!Einstellungen.chkKontoDeaktiviert->isChecked())
        konto.setAccountDisabled(false);
    else if (!(UserExistiert && UserVorhanden))
        konto.setAccountDisabled(true);
    if (!Passwort.isEmpty()) {
        const int flags = konto.userFlags();
        if (flags & AdsUac::KeinPasswortNoetig)
            konto.setUserFlags(flags & ~AdsUac::KeinPasswortNoetig);
    }
}

// A new account with a password gets password, state, logon script,
// profile path and the password options in its add (AD and Samba take
// unicodePwd and userAccountControl in an add over an encrypted session):
// one operation makes it complete, and a password the directory refuses
// leaves nothing behind. "Cannot change the password" goes in as the
// descriptor the run's first such account got from the rule. False when the
// account gets them after the add (no password).
bool Importlauf::optionenInsAnlegen()
{
    SdImAnlegen = false;
    if (Passwort.isEmpty() || !UserObjekt.gueltig())
        return false;
    const frmImport& e = Einstellungen;
    AdsObjekt& konto = UserObjekt;
    konto.FehlerLoeschen();
    // 2: without profiles the account has no profile path.
    if (!e.chkCreateProfile->isChecked() && !e.chkGemeinsamesProfil->isChecked()) {
        UserProfilPfad.clear();
        konto.PutEx(AdsPutEx::Leeren, QStringLiteral("profilePath"), QVariant());
    }
    if (!Modul.StandardLoginskript.isEmpty())
        konto.setLoginScript(Modul.StandardLoginskript);
    // 5 to 7: enabled unless "Konto deaktiviert" is ticked; a password is needed.
    int flags = AdsUac::NormalesKonto;
    if (e.chkKontoDeaktiviert->isChecked())
        flags |= AdsUac::Deaktiviert;
    if (e.chkPW_laeuftnieab->isChecked())
        flags |= AdsUac::PasswortLaeuftNieAb;
    konto.setUserFlags(flags);
    // 8: a new password is not expired unless the box asks for it.
    if (e.chkPW_naechstesLogin->isChecked())
        konto.setPasswordExpired(true);
    if (e.chkPW_aendern->isChecked() && !m_kontoSdVorlage.isEmpty()) {
        konto.Put(QStringLiteral("nTSecurityDescriptor"), m_kontoSdVorlage);
        SdImAnlegen = true;
    }
    const bool gesetzt = konto.SetPassword(Passwort);
    return gesetzt && konto.Fehler().ok();
}

// Step 17 for an account whose add carried the password and the options:
// the run-log and debug lines, "cannot change the password" for the run's
// first such account, and the password-log line.
void Importlauf::optionenNachAnlegen()
{
    const frmImport& e = Einstellungen;
    Log(Login + QStringLiteral(" Passwort gesetzt"));
    if (e.chkPW_aendern->isChecked() && !SdImAnlegen) {
        QByteArray geschrieben;
        if (PasswortKannNichtAendern(UserObjekt.DistinguishedName(), Login, true, &geschrieben).ok())
            m_kontoSdVorlage = PasswortAendernVorlage(geschrieben, true);
    } else {
        PasswortoptionErfolgLoggen(Passwortoption::KannNichtAendern, Login);
    }
    PasswortoptionErfolgLoggen(Passwortoption::LaeuftNieAb, Login);
    optionszeilen(true);
    PasswortoptionErfolgLoggen(Passwortoption::MussAendern, Login);
    passwortlogZeile({});
}

void Importlauf::PasswortUndOptionen()
{
    if (FehlerAnstehend() || UserFehler)
        return; // the account was not committed
    if (OptionenImAnlegen) {
        optionenNachAnlegen();
        return;
    }
    const frmImport& e = Einstellungen;

    // 2: the profile path; without profiles the account has none.
    if (!e.chkCreateProfile->isChecked() && !e.chkGemeinsamesProfil->isChecked())
        UserProfilPfad.clear();

    // 1, 3: the password on the row's account; its name as the directory holds it.
    AdsObjekt& konto = UserObjekt;
    konto.FehlerLoeschen();
    QString name = konto.Get(QStringLiteral("sAMAccountName")).toString();
    if (name.isEmpty())
        name = Login;
    konto.FehlerLoeschen();
    AdsFehler passwortfehler;
    if (!Passwort.isEmpty()) {
        std::ignore = konto.SetPassword(Passwort); // its error is read on the next line
        passwortfehler = konto.Fehler();
        konto.FehlerLoeschen();
        // The run log tells that a password was set, never the password.
        Log(name + QStringLiteral(" Passwort gesetzt"));
    } else {
        Log(name + QStringLiteral(" Einstellung: KEIN PASSWORT SETZEN"));
    }

    // 2, 4 to 8 in one change: profile path, enabled state and logon script
    // (after a refused password the account stays disabled), the three
    // password options. Where the directory refuses the change as a whole,
    // each is written on its own, as each reports its own failure then.
    konto.setProfile(UserProfilPfad);
    if (passwortfehler.ok()) {
        kontostatusSetzen(konto);
        konto.setLoginScript(Modul.StandardLoginskript);
    }
    const AdsFehler optionen =
        PasswortoptionenEintragen(konto, e.chkPW_aendern->isChecked(), e.chkPW_laeuftnieab->isChecked(),
                                  e.chkPW_naechstesLogin->isChecked());
    if (!optionen.ok() || !konto.SetInfo()) {
        konto.GetInfo(); // drops the changes not written
        konto.FehlerLoeschen();
        optionenEinzeln(passwortfehler);
        return;
    }
    if (!passwortfehler.ok())
        DebuglogFehlerzeile(666, passwortfehler.nummer,
                            QStringLiteral("Passworterror:") + passwortfehler.text, Login);
    PasswortoptionErfolgLoggen(Passwortoption::KannNichtAendern, Login);
    PasswortoptionErfolgLoggen(Passwortoption::LaeuftNieAb, Login);
    optionszeilen(true);
    PasswortoptionErfolgLoggen(Passwortoption::MussAendern, Login);
    passwortlogZeile(passwortfehler);
}

void Importlauf::optionszeilen(bool nieAbOk)
{
    auto zeile = [this](bool ok, const QString& gut, const QString& schlecht) {
        Debuglog(LogZeitstempel(QDateTime::currentDateTime()) +
                 (ok ? QStringLiteral("OK: ") : QStringLiteral("!!!FEHLER: ")) + Login +
                 (ok ? gut : schlecht));
    };
    zeile(nieAbOk, QStringLiteral(" - Passwortoption 'Läuft nie ab' erfolgreich gesetzt!"),
          QStringLiteral(" - Passwortoption 'Läuft nie ab' -> nicht gesetzt!"));
    zeile(nieAbOk, QStringLiteral(" - Passwortoption 'Läuft nie ab' erfolgreich entfernt!"),
          QStringLiteral(" - Passwortoption 'Läuft nie ab' -> nicht entfernt!"));
}

// Step 9: the password-log line, or the row fails.
void Importlauf::passwortlogZeile(const AdsFehler& passwortfehler)
{
    if (!Passwort.isEmpty() && !passwortfehler.ok()) {
        // A refused password leaves an account that cannot log on: the row fails.
        FehlerSetzen(passwortfehler.nummer, QStringLiteral("Passworterror:") + passwortfehler.text);
        return;
    }
    if (Passwortlog)
        Passwortlog->schreiben(Login, Passwort,
                               Passwort.isEmpty() ? QStringLiteral("OHNE Passwort!")
                                                  : QStringLiteral("erfolgreich gesetzt!"),
                               Modul.PasswoerterVerschluesseln);
}

// Steps 2, 4 to 8 one by one, each on the account found by its account name,
// after the password (passwortfehler: its failure) was written.
void Importlauf::optionenEinzeln(AdsFehler passwortfehler)
{
    const frmImport& e = Einstellungen;
    const QString domaene = Modul.Domaene;
    const QString dn = UserObjekt.DistinguishedName();
    const QString winntPfad = QStringLiteral("WinNT://") + domaene + u'/' + Login + QStringLiteral(",user");

    // 1: the account by its account name. UserObjekt stays the LDAP object
    // for the later steps of the row.
    AdsObjekt winnt = AdsBinden(winntPfad);
    if (!winnt.gueltig())
        DebuglogFehlerzeile(562, winnt.Fehlernummer(), winnt.Fehlertext(), Login);

    // 2: the profile path.
    if (winnt.gueltig()) {
        winnt.setProfile(UserProfilPfad);
        if (!winnt.SetInfo())
            DebuglogFehlerzeile(563, winnt.Fehlernummer(),
                                QStringLiteral("Profilpfad nicht gesetzt: ") + winnt.Fehlertext(), Login);
        winnt.FehlerLoeschen();
    }

    // 4, 5: enabled state and logon script on a second binding.
    AdsObjekt konto = AdsBinden(winntPfad);
    if (!konto.gueltig() && passwortfehler.ok())
        passwortfehler = konto.Fehler();
    if (passwortfehler.ok()) {
        kontostatusSetzen(konto);
        konto.setLoginScript(Modul.StandardLoginskript);
        std::ignore = konto.SetInfo(); // its error is read on the next line
        passwortfehler = konto.Fehler();
    }
    if (!passwortfehler.ok())
        DebuglogFehlerzeile(666, passwortfehler.nummer,
                            QStringLiteral("Passworterror:") + passwortfehler.text, Login);
    konto.FehlerLoeschen();

    // 6: cannot change the password (an entry of the security descriptor).
    if (const AdsFehler f = PasswortKannNichtAendern(dn, Login, e.chkPW_aendern->isChecked()); !f.ok())
        DebuglogFehlerzeile(570, f.nummer,
                            QStringLiteral("Passwortoption 'Kann PW nicht ändern' nicht gesetzt: ") + f.text,
                            Login);

    // 7: the password never expires.
    const AdsFehler nieAb = PasswortLaeuftNieAb(domaene, Login, e.chkPW_laeuftnieab->isChecked());
    optionszeilen(nieAb.ok());

    // 8: must change at the next logon (its success line is the option's own).
    const AdsFehler aendern =
        PasswortMussGeaendertWerden(domaene, Login, e.chkPW_naechstesLogin->isChecked());
    if (!aendern.ok()) {
        Debuglog(
            LogZeitstempel(QDateTime::currentDateTime()) + QStringLiteral("!!!FEHLER: ") + Login +
            QStringLiteral(" - Passwortoption 'Muss Passwort beim nächsten Login ändern' -> nicht gesetzt!"));
        DebuglogFehlerzeile(584, aendern.nummer, aendern.text, Login);
        FehlerSetzen(aendern);
        return;
    }
    passwortlogZeile(passwortfehler);
}
