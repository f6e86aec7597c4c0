/*
 * Deletes domain accounts through the ADSI WinNT provider, together with the mailbox, home folder,
 * home share and profile folders the options select. Both UserLoeschen overloads reset
 * LoeschStatistik, ask for confirmation, bind the domain and pass each login to einenUserLoeschen.
 * The Ausgang it returns decides whether the run goes on, counts a failed bind, refuses or stops.
 * The order inside that helper matters: the paths are read from the account, so this has to happen
 * before the account is deleted. Progress goes out through UserLoeschAnzeige, while Modul,
 * GroessenWarnung and LoeschStatistik are state shared with other parts of the program.
 */
#include "users/userloeschen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/postfach.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/trustee.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The profile folders of one user: the path and the versions the creation
// runs may add to it.
const QStringList& profilEndungen()
{
    // Built once, at the first call, so the reference handed out stays valid for later callers.
    static const QStringList endungen = {QString(), QStringLiteral(".V2"), QStringLiteral(".V4"),
                                         QStringLiteral(".V5"), QStringLiteral(".V6")};
    return endungen;
}

// The answer of einenUserLoeschen to its caller. In a list run Weiter and Fehler lead on to the
// next login, while Verweigert and Stopp leave the loop, so the logins after them are not touched.
enum class Ausgang {
    Weiter,     // the user is done, the run goes on
    Fehler,     // the user could not be bound
    Verweigert, // the built-in Administrator
    Stopp       // a shared profile: the run goes to its summary
};

// Takes the place of a null anzeige in both UserLoeschen overloads, so the steps can call the
// window without testing a pointer.
class OhneAnzeige : public UserLoeschAnzeige {};

// The last non-empty backslash-separated part of a path.
QString letzterTeil(const QString& pfad)
{
    // Skipping empty parts makes leading and trailing backslashes harmless: "\\srv1\homes\meier\"
    // gives "meier". A path of nothing but backslashes gives an empty string.
    const QStringList teile = pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return teile.isEmpty() ? QString() : teile.last();
}

// "D:", "D:\" and the like: a whole drive.
bool istLaufwerkswurzel(const QString& lokal)
{
    static const QRegularExpression wurzel(QStringLiteral("^\\s*[A-Za-z]:[\\\\/]*\\s*$"));
    return wurzel.match(lokal).hasMatch();
}

// Compares the last number of the account's SID (the RID), which stays the same when the account
// is renamed. The SID is converted first if it arrives as raw bytes, and an error left by Get is
// cleared so that it does not show up in later steps.
bool istEingebauterAdministrator(AdsObjekt& user)
{
    const QVariant sid = user.Get(QStringLiteral("objectSid"));
    user.FehlerLoeschen();
    const QString text = sid.typeId() == QMetaType::QByteArray ? AdsSidText(sid.toByteArray()) : sid.toString();
    return AdsSidRid(text) == Sid::RidAdministrator;
}

void administratorMelden()
{
    Meldung(QStringLiteral("Der Administrator kann natürlich nicht gelöscht werden!"), MB::Information,
            QStringLiteral("Bitte Vorsicht beim Löschen"));
    Meldung(QStringLiteral("Aus Sicherheitsgründen wird das Löschen abgebrochen!"), MB::Information,
            QStringLiteral("Abbruch"));
}

QString frageOptionen(const UserLoeschOptionen& optionen)
{
    // Each option line is preceded by a line break and one more closes the block. The logins a
    // list run appends start with a break of their own, which leaves a blank line between options
    // and names.
    QString t;
    for (const QString& zeile : UserLoeschOptionszeilen(optionen))
        t += kCrLf + zeile;
    return t + kCrLf;
}

void zusammenfassungZeigen(const QString& kopf)
{
    // The figures are the totals gathered since the run reset LoeschStatistik; for a list they
    // cover all its users together.
    AdsFehlerLoeschen();
    Meldung(kopf + kCrLf + kCrLf + QString::number(LoeschStatistik.Dateien) +
                QStringLiteral(" Dateien gelöscht") + kCrLf + QString::number(LoeschStatistik.Ordner) +
                QStringLiteral(" Unterverzeichnisse gelöscht") + kCrLf +
                UserLoeschKilobyte(LoeschStatistik.Groesse) + QStringLiteral(" kb Speicher freigesetzt") + kCrLf,
            MB::OK, QString());
}

// Steps of one user: bind, read the paths, delete mailbox, account, home
// folder with its share and the profile folders.
Ausgang einenUserLoeschen(const QString& login, AdsObjekt& domaene, UserLoeschOptionen& optionen,
                          UserLoeschAnzeige& anzeige, bool mehrere)
{
    // The name check comes first because it needs no bind. It knows only fixed names, so the SID
    // check after the bind is still required.
    if (IstAdministratorName(login))
        return Ausgang::Verweigert;

    AdsObjekt user = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') + login +
                               QStringLiteral(",user"));
    if (!user.gueltig()) {
        // A list run writes the failure to the log, so it does not wait for somebody to close a
        // message box for each such user.
        if (mehrere)
            Debuglog(QStringLiteral("FEHLER! Löschen ") + login + QStringLiteral(" - ") + user.Fehlertext());
        else
            Meldung(user.Fehlertext(), MB::OK, QString());
        return Ausgang::Fehler;
    }
    // A renamed Administrator is still the account with RID 500.
    if (istEingebauterAdministrator(user))
        return Ausgang::Verweigert;

    // Both paths must be read while the account still exists; the folder steps further down work
    // on these copies.
    QString home = user.HomeDirectory();
    const QString profil = user.Profile();
    user.FehlerLoeschen();
    // Takes the UNC path apart: "\\srv1\meier$" loses its two leading backslashes, then the first
    // part gives server "srv1" and the last part gives freigabe "meier$".
    const QString rest = home.mid(2);
    const QString server = rest.section(QLatin1Char('\\'), 0, 0);
    const QString freigabe = rest.section(QLatin1Char('\\'), -1);
    QString lokal;
    if (!freigabe.isEmpty())
        lokal = FreigabePfad(freigabe, Modul.Domaene, server);
    // Only home loses the "$". freigabe was cut out before and keeps it, because the hidden share
    // is looked up and removed under its full name.
    if (home.endsWith(QLatin1Char('$')))
        home.chop(1);

    if (mehrere) {
        Debuglog(QStringLiteral("Loesche User: ") + login);
        Debuglog(QStringLiteral("Loesche Homedirectory: ") + home);
        Debuglog(QStringLiteral("Loesche Pfad zum Home: ") + lokal);
        Debuglog(QStringLiteral("Loesche Profildirectory: ") + profil);
        Debuglog(QString(72, QLatin1Char('#')));
    }

    // The mailbox is found through the account, so it goes first.
    if (optionen.Exchange) {
        anzeige.schritt(QStringLiteral("Bitte Geduld! Lösche Exchange-Mailboxes ..."));
        anzeige.schritt(QStringLiteral("Lösche Exchange-Mailbox: ") + login);
        MailboxLoeschen(login);
    }

    anzeige.schritt(QStringLiteral("Lösche User: ") + login);
    domaene.Delete(QStringLiteral("user"), login);
    // The outcome of Delete is not evaluated. Its error is cleared and the folder steps follow in
    // either case.
    domaene.FehlerLoeschen();

    if (optionen.Homes && !home.isEmpty()) {
        anzeige.schritt(QStringLiteral("Lösche Homedirectory: ") + home);
        if (mehrere)
            anzeige.neuZeichnen();
        // Only the user's own folder: its name holds the login, and a share
        // behind it is neither a whole drive nor a folder of another name.
        const bool eigenerOrdner =
            letzterTeil(home).contains(login, Qt::CaseInsensitive) &&
            (lokal.isEmpty() ||
             (!istLaufwerkswurzel(lokal) && letzterTeil(lokal).contains(login, Qt::CaseInsensitive)));
        // For login "meier", home "\\srv1\meier" with lokal "D:\Homes\meier" passes. Home
        // "\\srv1\homes" fails on its last part, and lokal "D:\" fails as a drive root; both then
        // end in the message below with folder and share kept.
        if (eigenerOrdner) {
            // Goes through the drive's administrative share when the local path is known: server
            // "srv1" and lokal "D:\Homes\meier" become "\\srv1\D$\Homes\meier". left(1) takes the
            // drive letter and mid(2) drops the colon.
            const QString pfad = lokal.isEmpty() ? home
                                                 : QStringLiteral("\\\\") + server + QLatin1Char('\\') +
                                                       lokal.left(1) + QLatin1Char('$') + lokal.mid(2);
            PfadLoeschen(pfad, GroessenWarnung);
            // The share is removed after its folder, and the step is shown only when the call
            // returns 0. Without a share name the call is not made.
            if (!freigabe.isEmpty() && FreigabeLoeschen(freigabe, server) == 0)
                anzeige.schritt(QStringLiteral("Freigabe gelöscht: ") + freigabe);
        } else {
            Meldung(home + kCrLf + QStringLiteral("ist möglicherweise ein gemeinsames Homeverzeichnis!") + kCrLf +
                        QStringLiteral("Homedirectory und Freigabe bleiben erhalten..."),
                    MB::Critical, QStringLiteral("Fehler Home"));
        }
    }

    if (optionen.Profile && !profil.isEmpty()) {
        anzeige.schritt(QStringLiteral("Lösche Profildirectory: ") + profil);
        if (mehrere)
            anzeige.neuZeichnen();
        // A profile path without the login may serve several users, so none of its folders is
        // deleted. The mailbox, account and home steps of this user have already run by now.
        if (!profil.contains(login)) {
            Meldung(profil + kCrLf + QStringLiteral("ist möglicherweise ein gemeinsames (Mandatory) Profil!") +
                        kCrLf + QStringLiteral("Löschen wird abgebrochen..."),
                    MB::Critical, QStringLiteral("Fehler Profil"));
            // optionen belongs to the caller, so the cleared choice outlives this run;
            // profileAbwaehlen brings the window into line with it.
            optionen.Profile = false;
            anzeige.profileAbwaehlen();
            return Ausgang::Stopp;
        }
        for (const QString& endung : profilEndungen())
            PfadLoeschen(profil + endung, GroessenWarnung);
    }
    return Ausgang::Weiter;
}

// Answers Yes to the question, or shows that the run was cancelled.
bool bestaetigt(const QString& text, const QString& titel)
{
    // Only Yes lets the run start. Any other answer shows the notice and returns false, and the
    // callers then return their untouched result with status Abgebrochen.
    if (Meldung(text, MB::YesNo + MB::Critical, titel) == MB::AntwortYes)
        return true;
    Meldung(QStringLiteral("Löschen abgebrochen!"), MB::OK, QString());
    return false;
}

} // namespace

QStringList UserLoeschOptionszeilen(const UserLoeschOptionen& optionen)
{
    const auto jaNein = [](bool an) { return an ? QStringLiteral("JA") : QStringLiteral("NEIN"); };
    return {QStringLiteral("Löschen Homedirectories = ") + jaNein(optionen.Homes),
            QStringLiteral("Löschen Profildirectories = ") + jaNein(optionen.Profile),
            QStringLiteral("Löschen Exchangekonten = ") + jaNein(optionen.Exchange)};
}

QString UserLoeschKilobyte(qint64 bytes)
{
    // Dividing by 102.4 gives tenths of a kilobyte, which are rounded to a whole number. 1536
    // bytes give 15 and so "1,5"; 12288 bytes give 120 and so "12", without a decimal place.
    const qint64 zehntel = std::llround(static_cast<double>(bytes) / 102.4);
    QString t = QString::number(zehntel / 10);
    if (zehntel % 10 != 0)
        t += QLatin1Char(',') + QString::number(zehntel % 10);
    return t;
}

bool IstAdministratorName(const QString& login)
{
    const QString gross = login.toUpper();
    return gross == QLatin1String("ADMINISTRATOR") || gross == QLatin1String("ADMIN");
}

UserLoeschErgebnis UserLoeschen(const QString& login, UserLoeschOptionen& optionen, UserLoeschAnzeige* anzeige)
{
    OhneAnzeige ohne;
    UserLoeschAnzeige& a = anzeige ? *anzeige : ohne;
    UserLoeschErgebnis ergebnis;

    // GroessenWarnung is not set in this overload, so PfadLoeschen receives the value it already
    // has.
    LoeschStatistik = {};
    if (!bestaetigt(QStringLiteral("Wollen Sie wirklich den User ") + login +
                        QStringLiteral(" unwiederbringlich loeschen?") + frageOptionen(optionen),
                    QStringLiteral(" User löschen")))
        return ergebnis;

    // Set as soon as the question is confirmed, before it is known whether the bind or the
    // deletion succeeds.
    Modul.AD_Geaendert = true;
    a.schritt(QStringLiteral("Bitte Geduld! Lösche Benutzerkonto ..."));
    AdsFehlerLoeschen();
    AdsObjekt domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);

    const Ausgang ausgang = einenUserLoeschen(login, domaene, optionen, a, false);
    if (ausgang == Ausgang::Verweigert) {
        administratorMelden();
        a.schliessen();
        ergebnis.status = UserLoeschStatus::Verweigert;
        return ergebnis;
    }
    ergebnis.status = UserLoeschStatus::Beendet;
    // Only a failed bind counts as no user handled. A stop at a shared profile counts as one,
    // since the account step came before it.
    ergebnis.bearbeitet = ausgang == Ausgang::Fehler ? 0 : 1;
    ergebnis.fehler = ausgang == Ausgang::Fehler ? 1 : 0;
    zusammenfassungZeigen(QStringLiteral("User entfernt"));
    a.schliessen();
    Meldung(QStringLiteral("Sie sollten das Active Directory neu einlesen, da eine Änderung (Löschung) "
                           "stattgefunden hat!"),
            MB::OK, QString());
    return ergebnis;
}

UserLoeschErgebnis UserLoeschen(const QStringList& logins, UserLoeschOptionen& optionen, bool groessenWarnung,
                                UserLoeschAnzeige* anzeige)
{
    OhneAnzeige ohne;
    UserLoeschAnzeige& a = anzeige ? *anzeige : ohne;
    UserLoeschErgebnis ergebnis;
    const int anzahl = int(logins.size());

    Modul.UserAuswahlAnzahl = anzahl;
    if (anzahl == 0) {
        Meldung(QStringLiteral("Keine User in Auswahl!"), MB::OK, QString());
        return ergebnis;
    }
    LoeschStatistik = {};
    GroessenWarnung = groessenWarnung;

    QString frage = QStringLiteral("Wollen Sie wirklich die folgenden ") + QString::number(anzahl) +
                    QStringLiteral(" User unwiederbringlich loeschen?") + frageOptionen(optionen);
    // The question names at most seven logins: seven are listed in full, eight give seven names
    // and "...". The loop still runs through the whole list, because zeileWaehlen is called for
    // every line.
    for (int i = 0; i < anzahl; ++i) {
        a.zeileWaehlen(i);
        if (i < 7)
            frage += kCrLf + logins.at(i);
    }
    if (anzahl >= 8)
        frage += kCrLf + QStringLiteral("...");
    if (!bestaetigt(frage, QString::number(anzahl) + QStringLiteral(" User löschen")))
        return ergebnis;

    Modul.AD_Geaendert = true;
    a.fortschrittBereich(anzahl);
    a.fortschritt(1);
    a.schritt(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    a.neuZeichnen();
    AdsFehlerLoeschen();
    AdsObjekt domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);

    ergebnis.status = UserLoeschStatus::Beendet;
    // Starts at the full list size and is cut back only when the loop breaks early. A failed bind
    // raises fehler and leaves this count alone.
    ergebnis.bearbeitet = anzahl;
    for (int i = 0; i < anzahl; ++i) {
        a.zeileWaehlen(i);
        const Ausgang ausgang = einenUserLoeschen(logins.at(i), domaene, optionen, a, true);
        if (ausgang == Ausgang::Verweigert) {
            administratorMelden();
            ergebnis.status = UserLoeschStatus::Verweigert;
            // i is the number of users before this one: a refusal at the third login gives 2.
            // Those users have already been processed, and the summary after the loop is still
            // shown.
            ergebnis.bearbeitet = i;
            break;
        }
        if (ausgang == Ausgang::Stopp) {
            ergebnis.bearbeitet = i;
            break;
        }
        if (ausgang == Ausgang::Fehler)
            ++ergebnis.fehler;
        // Clears the directory error so that one user's failure is not carried into the next pass.
        AdsFehlerLoeschen();
        a.fortschritt(i);
        a.neuZeichnen();
    }
    zusammenfassungZeigen(QString::number(ergebnis.bearbeitet) + QStringLiteral(" User entfernt"));
    a.schliessen();
    return ergebnis;
}
