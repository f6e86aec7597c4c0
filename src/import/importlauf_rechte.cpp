/*
 * Builds the paths, rights and shares of the import's folders, with helpers that test a path or
 * share name and give back either a yes/no or the reason for a refusal. Rights pass through one
 * shared table, Modul.ACLEintraege: a filling step writes it and ImportOrdnerrechteSetzen then
 * applies it to a folder, so the table has to be filled first and must not be refilled for another
 * purpose in between. The class exchange folders use the same table and put the current class
 * group into its first entry on each pass. Failures are collected or counted, and the remaining
 * work goes on.
 */
#include "import/importlauf_rechte.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/rechte.h"
#include "directory/rechtetabelle.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "import/frmImport.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace {

const QChar Backslash = QLatin1Char('\\');

// Reads a configuration switch: case and outer blanks are ignored, and any text other than these
// four, an empty one included, means false.
bool wahr(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("wahr") || t == QLatin1String("1") ||
           t == QLatin1String("-1");
}

} // namespace

bool UncPfadGueltig(const QString& pfad)
{
    if (!pfad.startsWith(QLatin1String("\\\\")))
        return false;
    QStringList teile = pfad.mid(2).split(Backslash);
    // The empty last element has to go before the count: "\\srv\" splits into "srv" and "", and
    // would otherwise pass for a server with a share.
    if (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast(); // one trailing "\"
    if (teile.size() < 2)
        return false;
    for (const QString& t : teile) {
        // "%username%" and its kin are placeholders, "$" ends hidden shares.
        if (!OrdnernameGueltig(t))
            return false;
    }
    return true;
}

bool FreigabeDesUsers(const QString& name, const QString& login)
{
    QString n = name.trimmed();
    // Takes off a single "$", so "Meier$" matches the login "meier". A name that was only "$" is
    // empty by now and is refused below, even for an empty login.
    if (n.endsWith(u'$'))
        n.chop(1);
    return !n.isEmpty() && n.compare(login.trimmed(), Qt::CaseInsensitive) == 0;
}

QString ImportOrdnerVerweigert(const QString& ordner, const QStringList& basen, const QString& login)
{
    // The rule of every deletion target too: strictly below a configured base.
    const QString grund = OrdnerUnterGrundpfad(ordner, basen);
    if (!grund.isEmpty())
        return grund + QStringLiteral(" - kein Verzeichnis, keine Rechte, keine Freigabe");
    // The file server is asked only when the folder is not the user's own by name. A folder that
    // does not exist yet passes here, whatever its name, and still has to pass the check for other
    // accounts' folders.
    if (!OrdnerGehoertUser(ordner, login) && DateiserverAktiv().ordnerExistiert(ordner))
        return ordner + QStringLiteral(" besteht bereits und ist nicht nach dem Login ") + login +
               QStringLiteral(" benannt - keine Rechte, keine Freigabe");
    // Never into another account's folder, by the paths the accounts name.
    if (const QString fremd = FremderUserordner(ordner, login, basen); !fremd.isEmpty())
        return ordner + QStringLiteral(": ") + fremd + QStringLiteral(" - kein Verzeichnis, keine Rechte, keine Freigabe");
    return {};
}

QString ImportRechtDerOptionen(bool full, bool read, bool write)
{
    return ACLRechtDerOptionen(full, read, write);
}

namespace {

QStringList zugriffsgruppen(const frmImport& e)
{
    QStringList gruppen;
    for (int i = 0; i < e.lstZugriffGruppen->count(); ++i)
        gruppen << e.lstZugriffGruppen->item(i)->text();
    return gruppen;
}

} // namespace

// Each right comes from its own row of option buttons and is read even when the tick box beside it
// is off; the box travels as a separate flag. Call this for each user before setting that user's
// folders, since the table still holds whatever was filled last.
void ImportRechtetabelleFuellen(const frmImport& e, const QString& login)
{
    Rechtetabelle t;
    t.login = login;
    t.userRecht = ImportRechtDerOptionen(e.optFull_User->isChecked(), e.optRead_User->isChecked(),
                                         e.optWrite_User->isChecked());
    t.administrator = e.chkAdmin->isChecked();
    t.administratorRecht = ImportRechtDerOptionen(e.optFull_Admin->isChecked(), e.optRead_Admin->isChecked(),
                                                  e.optWrite_Admin->isChecked());
    t.administratoren = e.chkAdmins->isChecked();
    t.administratorenRecht = ImportRechtDerOptionen(e.optFull_Admins->isChecked(), e.optRead_Admins->isChecked(),
                                                    e.optWrite_Admins->isChecked());
    t.gruppen = zugriffsgruppen(e);
    RechtetabelleFuellen(t, {OhneRechtswort::Auslassen,
                             QStringLiteral("Userimport - Zugriffsgruppe ohne Recht übergangen: "), false, {}});
}

QStringList ImportOrdnerrechteSetzen(const QString& ordner, Ordnerform form, bool grossNamen)
{
    QStringList fehler;
    // A failed call does not end the sequence: its text goes into the list and the next trustee is
    // still set. Any result except "OK" counts as a failure, an empty one too. The debug log gets
    // a line in both cases.
    const auto setzen = [&](const QString& trustee, const QString& recht, const QString& aktion, bool schuetzen,
                            const QString& anzeige) {
        const QString e = VerzeichnisrechteSetzen(ordner, trustee, recht, aktion, schuetzen);
        Debuglog(e + QStringLiteral(" Setzen der Verzeichnisrechte auf -> ") + ordner + QStringLiteral(" - für: ") +
                 anzeige);
        if (e != QLatin1String("OK"))
            fehler << QStringLiteral("Rechte ") + anzeige + QStringLiteral(": ") + e;
    };
    // This is the only call with schuetzen set, and it comes before all the others.
    setzen(QStringLiteral("Administrator"), QStringLiteral(" /full"), QStringLiteral(" /dir /grant"), true,
           QStringLiteral("Administrator"));
    // The account is given by its SID, marked by "/sid" in the right, because the names of
    // built-in accounts differ with the language of Windows.
    setzen(Sid::System, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
           QStringLiteral("Lokales System"));
    if (form == Ordnerform::Home)
        setzen(Modul.Domaene + QStringLiteral("\\Administrator"), QStringLiteral(" /full"),
               QStringLiteral(" /dir /grant"), false, Modul.Domaene + QStringLiteral("\\Administrator"));
    if (form == Ordnerform::Gemeinsam || form == Ordnerform::OhneBenutzer)
        // Reading only: with full control any pupil could change or take over
        // the shared folder.
        setzen(Sid::AuthentifizierteBenutzer, QStringLiteral(" /read /sid"), QStringLiteral(" /dir /set"), false,
               QStringLiteral("Authentifizierte User"));
    // Table entries count from 1, and the clamp keeps the index within 8 whatever the shared
    // counter holds. With three entries, OhneBenutzer sets 2 and 3; with one entry or none it sets
    // nothing from the table.
    const int anzahl = std::clamp(Modul.ACLEintraegeAnzahl, 0, 8);
    for (int k = form == Ordnerform::OhneBenutzer ? 2 : 1; k <= anzahl; ++k) {
        const ACLEintrag& eintrag = Modul.ACLEintraege[size_t(k)];
        // Capitals affect only the log and failure texts; the call itself gets the trustee as it
        // stands in the table.
        const QString anzeige = grossNamen ? eintrag.Trustee.toUpper() : eintrag.Trustee;
        // The Administratoren group is swapped for its SID, so its right needs the "/sid" switch
        // as well: " /read " becomes "/read /sid". Messages keep the name from the table.
        if (IstAdministratorenTrustee(eintrag.Trustee))
            setzen(Sid::Administratoren, eintrag.Recht.trimmed() + QStringLiteral(" /sid"),
                   QStringLiteral(" /dir /set"), false, anzeige);
        else
            setzen(eintrag.Trustee, eintrag.Recht, QStringLiteral(" /dir /set"), false, anzeige);
    }
    return fehler;
}

// Works class by class, and an error in one does not stop the next. One class can add two errors,
// for instance failed rights and then an unreadable share, so the result may exceed the number of
// classes. It overwrites the shared rights table, which must be filled again before user folders
// are set.
int Klassentauschverzeichnis_anlegen(const QStringList& klassen, const QString& basis,
                                     const QString& gruppenPraefix, const frmImport& e)
{
    const QString log = Modul.Logdatei;
    const QString domaene = Modul.Domaene;
    int fehler = 0;
    const QString base = basis.trimmed();
    if (!UncPfadGueltig(base)) {
        LogSchreiben(log, base + QStringLiteral(" - Basisverzeichnis der Klassentauschverzeichnisse ungültig!"));
        // With an unusable base nothing is created, so every class counts as failed; the rights
        // table is still untouched here.
        return klassen.size();
    }
    // UncPfadGueltig lets one trailing "\" through, so a second one must not be added:
    // "\\srv\tausch\" and "\\srv\tausch" both lead to "\\srv\tausch\5a".
    const QString trenner = base.endsWith(Backslash) ? QString() : QString(Backslash);
    const QString server = UNC_Server(base);

    // The table: position 1 is the class group, then the Administrator and the access groups.
    ACLTabelleLeeren();
    // Reserves entry 1 with an empty trustee; the loop writes the group of the current class into
    // it. It has to be added first, because the loop addresses it by index 1.
    ACLEintragHinzufuegen(QString(), QStringLiteral(" /change "));
    if (e.chkAdmin->isChecked())
        ACLEintragHinzufuegen(domaene + QStringLiteral("\\Administrator"),
                              ImportRechtDerOptionen(e.optFull_Admin->isChecked(), e.optRead_Admin->isChecked(),
                                                     e.optWrite_Admin->isChecked()));
    ACLZugriffsgruppenAnfuegen(zugriffsgruppen(e),
                               {OhneRechtswort::Auslassen,
                                QStringLiteral("Klassentauschverzeichnis - Zugriffsgruppe ohne Recht übergangen: "),
                                false, {}});

    const bool normal = wahr(Modul.Konfiguration[19]);
    const bool versteckt = wahr(Modul.Konfiguration[20]);
    // No share is made when entry 21 says so, even if 19 or 20 is set too, and also when none of
    // the three is set.
    const bool keine = wahr(Modul.Konfiguration[21]) || (!normal && !versteckt);
    for (const QString& klasse : klassen) {
        // The class name becomes a path element and part of the share name, so it is tested before
        // either is built.
        if (!OrdnernameGueltig(klasse)) {
            ++fehler;
            LogSchreiben(log, klasse + QStringLiteral(" - ungültiger Klassenname, kein Tauschordner!"));
            continue;
        }
        const QString pfad = base + trenner + klasse;
        if (DateiserverAktiv().ordnerExistiert(pfad)) {
            LogSchreiben(log, pfad + QStringLiteral(" Tauschordner bereits vorhanden - wird verwendet!"));
        } else {
            const QString r = OrdnerAnlegen(pfad);
            // Here an empty answer counts as success, unlike in the rights step. After a real
            // failure the class is left, as there is no folder to set rights on or to share.
            if (r != QLatin1String("OK") && !r.isEmpty()) {
                ++fehler;
                LogSchreiben(log, pfad + QStringLiteral(" Fehler beim Anlegen! - ") + r);
                continue;
            }
            LogSchreiben(log, pfad + QStringLiteral(" erfolgreich angelegt!"));
        }
        // Must come before the rights are set, or the folder would go to the group of the previous
        // class. With domain "SCHULE", prefix "gg_" and class "5a" the trustee is "SCHULE\gg_5a".
        Modul.ACLEintraege[1].Trustee = domaene + Backslash + gruppenPraefix + klasse;
        Debuglog(QStringLiteral("Klassentauschverzeichnis: ") + pfad + QStringLiteral(" - Rechte setzen..."));
        const QStringList rf = ImportOrdnerrechteSetzen(pfad, Ordnerform::Normal);
        if (!rf.isEmpty()) {
            ++fehler;
            LogSchreiben(log, pfad + QStringLiteral(" Fehler beim Setzen der Rechte! - ") + rf.join(QStringLiteral("; ")));
        }
        if (keine)
            continue;
        bool ok = false;
        // The new share needs the folder's path as the server itself sees it: the local path of
        // the share that holds the base, plus the rest of the UNC path. If "daten" lies at
        // "D:\Daten", "\\srv\daten\tausch\5a" becomes "D:\Daten\tausch\5a". Without a readable
        // share the text is incomplete, so ok is tested before it is used.
        const QString lokal = FreigabePfad(UNC_Freigabe(pfad), domaene, server, &ok) + UNC_Unterpfad(pfad);
        if (!ok) {
            ++fehler;
            LogSchreiben(log, pfad + QStringLiteral(" - Freigabe nicht lesbar, Tauschordner nicht freigegeben!"));
            continue;
        }
        // If both 19 and 20 are set, the visible name wins. Class "5a" gives "5a" or, hidden,
        // "5a$".
        const QString name = normal ? klasse : klasse + QLatin1Char('$');
        std::optional<int> max;
        const QString r = FreigabeAnlegen(server, lokal, name, std::nullopt,
                                          QStringLiteral("Klassentauschverzeichnis der Klasse ") + klasse, max);
        Debuglog(QStringLiteral("Freigabe ") + name + QStringLiteral(" auf ") + server + QStringLiteral("(") + lokal +
                 QStringLiteral(") Meldung: ") + r);
        // "22" is taken as the folder already having this share, so a repeated run does not count
        // it as an error.
        if (r == QLatin1String("OK")) {
            LogSchreiben(log, name + QStringLiteral(" erfolgreich angelegt!"));
        } else if (r == QLatin1String("22")) {
            LogSchreiben(log, QStringLiteral(" Share ") + name +
                                  QStringLiteral(" bereits für diesen Ordner vorhanden - wird verwendet!"));
        } else {
            ++fehler;
            LogSchreiben(log, QStringLiteral(" Share ") + name + QStringLiteral(" nicht angelegt! - ") +
                                  (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r));
        }
    }
    if (fehler > 0)
        LogSchreiben(log, QString::number(fehler) + QStringLiteral(" Fehler beim Anlegen der Klassentauschverzeichnisse"));
    LogSchreiben(log, QString(80, QLatin1Char('-')));
    return fehler;
}
