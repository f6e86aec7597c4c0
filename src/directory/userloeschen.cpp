#include "directory/userloeschen.h"

#include "core/debuglog.h"
#include "core/fortschritt.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/containerloeschen.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnername.h"
#include "directory/ordnerschutz.h"
#include "directory/postfach.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

enum class Ausgang {
    Weiter,     // the user is done, the run goes on
    Fehler,     // the user could not be bound
    Geschuetzt, // a protected account: passed over, named after the summary
    Verweigert, // the built-in Administrator
    Stopp,      // a shared profile: the run goes to its summary
    Ausgelassen // the inactive users' run passed the entry over, no progress
};

class OhneAnzeige : public UserLoeschAnzeige {};

// The last non-empty backslash-separated part of a path.
QString letzterTeil(const QString& pfad)
{
    const QStringList teile = pfad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return teile.isEmpty() ? QString() : teile.last();
}

// "D:", "D:\" and the like: a whole drive.
bool istLaufwerkswurzel(const QString& lokal)
{
    static const QRegularExpression wurzel(QStringLiteral("^\\s*[A-Za-z]:[\\\\/]*\\s*$"));
    return wurzel.match(lokal).hasMatch();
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
    QString t;
    for (const QString& zeile : UserLoeschOptionszeilen(optionen))
        t += kCrLf + zeile;
    return t + kCrLf;
}

void zusammenfassungZeigen(const QString& kopf, const QStringList& geschuetzt)
{
    AdsFehlerLoeschen();
    QString text = kopf + kCrLf + kCrLf + QString::number(LoeschStatistik.Dateien) +
                   QStringLiteral(" Dateien gelöscht") + kCrLf + QString::number(LoeschStatistik.Ordner) +
                   QStringLiteral(" Unterverzeichnisse gelöscht") + kCrLf +
                   UserLoeschKilobyte(LoeschStatistik.Groesse) + QStringLiteral(" kb Speicher freigesetzt") +
                   kCrLf;
    if (!geschuetzt.isEmpty())
        text +=
            kCrLf + QStringLiteral("Nicht gelöscht (geschützt):") + kCrLf + geschuetzt.join(kCrLf) + kCrLf;
    Meldung(text, MB::OK, QString());
}

// The protected group the user belongs to, directly or nested, by SID, in
// the user's own domain.
QString schutzgruppe(const QString& userSid, qint64 primaer, const QStringList& offen)
{
    return AdminGruppeVon(userSid.section(u'-', 0, -2), primaer, offen);
}

// The user's home folder, reached as the run deletes it: through the drive
// share of its server when the share's local path is known.
struct HomeOrt {
    QString home; // HomeDirectory, a final "$" removed
    QString server;
    QString freigabe;
    QString lokal;
    QString pfad; // what PfadLoeschen gets
};

HomeOrt homeOrt(QString home)
{
    HomeOrt h;
    const QString rest = home.mid(2);
    h.server = rest.section(QLatin1Char('\\'), 0, 0);
    h.freigabe = rest.section(QLatin1Char('\\'), -1);
    if (!h.freigabe.isEmpty())
        h.lokal = FreigabePfad(h.freigabe, Modul.Domaene, h.server);
    // A hidden share that cannot be looked up: without its "$" the path
    // names another share, so nothing is deleted.
    const bool versteckt = home.endsWith(QLatin1Char('$'));
    if (versteckt)
        home.chop(1);
    h.home = home;
    if (!h.lokal.isEmpty())
        h.pfad = QStringLiteral("\\\\") + h.server + QLatin1Char('\\') + h.lokal.left(1) + QLatin1Char('$') +
                 h.lokal.mid(2);
    else if (!versteckt)
        h.pfad = home;
    return h;
}

// Steps of one user: guard, bind, read the paths, delete mailbox, account,
// home folder with its share and the profile folders.
Ausgang einenUserLoeschen(const QString& login, AdsObjekt& domaene, UserLoeschOptionen& optionen,
                          UserLoeschAnzeige& anzeige, bool mehrere, UserLoeschArt art,
                          QStringList& geschuetzt, UserLoeschSchritte& s, const UserLoeschGrenzen& g = {},
                          bool gemeinsamesProfilWeiter = false)
{
    const UserSperre sperre = UserLoeschSperre(login);
    s.sperre = sperre;
    if (sperre.art == UserSperre::Administrator)
        return Ausgang::Verweigert;
    if (sperre.art == UserSperre::Geschuetzt) {
        Debuglog(QStringLiteral("FEHLER! Löschen ") + login + QStringLiteral(" - ") + sperre.grund);
        geschuetzt << login + QStringLiteral(" - ") + sperre.grund;
        return Ausgang::Geschuetzt;
    }

    const QString userPfad = WinntUserPfad(Modul.Domaene, login);
    AdsObjekt user;
    if (!userPfad.isEmpty())
        user = AdsBinden(userPfad);
    if (!user.gueltig()) {
        const QString grund =
            userPfad.isEmpty() ? QStringLiteral("Der Benutzername ist ungültig.") : user.Fehlertext();
        s.fehler = grund;
        if (mehrere && art == UserLoeschArt::Auswahl)
            Debuglog(QStringLiteral("FEHLER! Löschen ") + login + QStringLiteral(" - ") + grund);
        else
            Meldung(grund, MB::OK, QString());
        return Ausgang::Fehler;
    }

    s.gebunden = true;
    const QString profil = user.Profile();
    const HomeOrt h = homeOrt(user.HomeDirectory());
    user.FehlerLoeschen();
    s.home = h.home;
    s.freigabe = h.freigabe;
    s.profil = profil;

    if (mehrere) {
        Debuglog(QStringLiteral("Loesche User: ") + login);
        Debuglog(QStringLiteral("Loesche Homedirectory: ") + h.home);
        Debuglog(QStringLiteral("Loesche Pfad zum Home: ") + h.lokal);
        Debuglog(QStringLiteral("Loesche Profildirectory: ") + profil);
        Debuglog(QString(72, QLatin1Char('#')));
    }

    // The mailbox is found through the account, so it goes first.
    if (optionen.Exchange) {
        anzeige.schritt(QStringLiteral("Bitte Geduld! Lösche Exchange-Mailboxes ..."));
        anzeige.schritt(QStringLiteral("Lösche Exchange-Mailbox: ") + login);
        const QString postfach = MailboxLoeschen(login);
        if (!postfach.endsWith(QStringLiteral("erfolgreich gelöscht!")))
            Debuglog(QStringLiteral("FEHLER! ") + postfach);
    }

    anzeige.schritt(QStringLiteral("Lösche User: ") + login);
    s.kontoGeloescht = domaene.Delete(QStringLiteral("user"), login);
    domaene.FehlerLoeschen();

    if (optionen.Homes && !h.home.isEmpty()) {
        anzeige.schritt(QStringLiteral("Lösche Homedirectory: ") + h.home);
        if (mehrere)
            anzeige.neuZeichnen();
        // Only the user's own folder: its name holds the login, and neither
        // it nor the folder behind its share is a base, a drive or a folder
        // above another share.
        const QStringList basen = HomeGrundpfade() + g.homeBasen;
        // The base is judged on the folder behind the share where it is known
        // (h.home has lost a hidden share's "$").
        QString sperrgrund = h.lokal.isEmpty() ? LoeschordnerGesperrt(h.home, login, basen)
                                               : UserOrdnerGesperrt(h.home, login);
        if (sperrgrund.isEmpty() && !h.lokal.isEmpty())
            sperrgrund = LoeschordnerGesperrt(h.lokal, login, basen, h.server);
        if (sperrgrund.isEmpty() && h.pfad.isEmpty())
            sperrgrund = QStringLiteral("Freigabe nicht gefunden");
        if (sperrgrund.isEmpty() && !g.nurHome.isEmpty() && !OrdnerGleich(h.pfad, g.nurHome) &&
            !OrdnerGleich(h.home, g.nurHome))
            sperrgrund = QStringLiteral("nicht der angelegte Ordner ") + g.nurHome;
        s.homeGrund = sperrgrund;
        if (sperrgrund.isEmpty()) {
            // Only the user's own share on the folder deleted here.
            const bool eigeneFreigabe =
                g.homeFreigabe && !h.freigabe.isEmpty() && !h.lokal.isEmpty() &&
                FreigabeLoeschzielGesperrt(h.server, h.freigabe, h.lokal, login, basen).isEmpty();
            PfadLoeschen(h.pfad, GroessenWarnung);
            s.homeGeloescht = !DateiserverAktiv().ordnerExistiert(h.pfad);
            if (eigeneFreigabe && FreigabeLoeschen(h.freigabe, h.server) == 0) {
                s.freigabeGeloescht = true;
                anzeige.schritt(QStringLiteral("Freigabe gelöscht: ") + h.freigabe);
            }
        } else if (mehrere) {
            Debuglog(QStringLiteral("FEHLER! ") + h.home + QStringLiteral(" wird nicht gelöscht (") +
                     sperrgrund + QStringLiteral(")"));
            geschuetzt << h.home + QStringLiteral(" - ") + sperrgrund;
        } else {
            Meldung(h.home + kCrLf + QStringLiteral("ist möglicherweise ein gemeinsames Homeverzeichnis!") +
                        kCrLf + QStringLiteral("Homedirectory und Freigabe bleiben erhalten..."),
                    MB::Critical, QStringLiteral("Fehler Home"));
        }
    }

    if (optionen.Profile && !profil.isEmpty()) {
        anzeige.schritt(QStringLiteral("Lösche Profildirectory: ") + profil);
        if (mehrere)
            anzeige.neuZeichnen();
        if (!EigenesProfil(profil, login)) {
            s.profilGrund = QStringLiteral("gemeinsames Profil");
            if (art == UserLoeschArt::Inaktiv || gemeinsamesProfilWeiter) {
                Debuglog(QStringLiteral("FEHLER! ") + profil +
                         QStringLiteral("ist möglicherweise ein gemeinsames (Mandatory) Profil!  "
                                        "Löschen wird abgebrochen..."));
                return gemeinsamesProfilWeiter ? Ausgang::Weiter : Ausgang::Ausgelassen;
            }
            Meldung(profil + kCrLf +
                        QStringLiteral("ist möglicherweise ein gemeinsames (Mandatory) Profil!") + kCrLf +
                        QStringLiteral("Löschen wird abgebrochen..."),
                    MB::Critical, QStringLiteral("Fehler Profil"));
            optionen.Profile = false;
            anzeige.profileAbwaehlen();
            return Ausgang::Stopp;
        }
        QString sperrgrund = LoeschordnerGesperrt(profil, login, ProfilGrundpfade() + g.profilBasen);
        if (sperrgrund.isEmpty() && !g.nurProfil.isEmpty() && !OrdnerGleich(profil, g.nurProfil))
            sperrgrund = QStringLiteral("nicht der angelegte Ordner ") + g.nurProfil;
        s.profilGrund = sperrgrund;
        if (!sperrgrund.isEmpty()) {
            Debuglog(QStringLiteral("FEHLER! ") + profil + QStringLiteral(" wird nicht gelöscht (") +
                     sperrgrund + QStringLiteral(")"));
            geschuetzt << profil + QStringLiteral(" - ") + sperrgrund;
            return Ausgang::Weiter;
        }
        PfadLoeschen(profil, GroessenWarnung);
        s.profilGeloescht = !DateiserverAktiv().ordnerExistiert(profil);
        for (const QString& endung : g.profilVersionen)
            PfadLoeschen(profil + endung, GroessenWarnung);
    }
    return Ausgang::Weiter;
}

// Answers Yes to the question, or shows that the run was cancelled.
bool bestaetigt(const QString& text, const QString& titel)
{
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
    const qint64 zehntel = std::llround(static_cast<double>(bytes) / 102.4);
    QString t = QString::number(zehntel / 10);
    if (zehntel % 10 != 0)
        t += QLatin1Char(',') + QString::number(zehntel % 10);
    return t;
}

bool IstAdministratorName(const QString& login)
{
    const QString gross = login.trimmed().toUpper();
    return gross == QLatin1String("ADMINISTRATOR") || gross == QLatin1String("ADMIN");
}

UserSperre UserLoeschSperre(const QString& login)
{
    UserSperre s;
    if (IstAdministratorName(login)) {
        s.art = UserSperre::Administrator;
        return s;
    }
    if (login.trimmed().isEmpty() || WinntUserPfad(Modul.Domaene, login).isEmpty()) {
        s.art = UserSperre::Ungueltig;
        s.grund = QStringLiteral("ungültiger Loginname");
        return s;
    }
    const AdsSystemInfo info = AdsSystemInformation();
    AdsFehlerLoeschen();
    QString wurzel = info.DomainDN;
    if (wurzel.isEmpty()) {
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        wurzel = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
        AdsFehlerLoeschen();
    }
    const AdsErgebnis e =
        AdsSuchen(QStringLiteral("<LDAP://") + wurzel +
                  QStringLiteral(">;(&(objectClass=user)(sAMAccountName=") + FilterwertEscapen(login, false) +
                  QStringLiteral("));distinguishedName,objectSid,memberOf,primaryGroupID;subtree"));
    AdsFehlerLoeschen();
    if (!e.ok() || wurzel.isEmpty()) {
        // Without the search none of the checks below can be made.
        s.art = UserSperre::Geschuetzt;
        s.grund = QStringLiteral("Suche im Verzeichnis fehlgeschlagen") +
                  (e.fehler.text.isEmpty() ? QString() : QStringLiteral(": ") + e.fehler.text.simplified());
        return s;
    }
    if (e.datensaetze.isEmpty())
        return s; // not there: the bind reports it
    const AdsDatensatz& d = e.datensaetze.first();
    const QString sid = AdsSidAusWert(d.wert(QStringLiteral("objectSid")));
    if (AdsSidRid(sid) == Sid::RidAdministrator) {
        s.art = UserSperre::Administrator;
        return s;
    }
    const QString dn = d.wert(QStringLiteral("distinguishedName")).toString();
    s.art = UserSperre::Geschuetzt;
    if (!dn.isEmpty()) {
        s.grund = LoeschSperre(QStringLiteral("LDAP://") + dn);
        AdsFehlerLoeschen();
        if (!s.grund.isEmpty())
            return s;
    }
    if (!info.UserName.isEmpty() && info.UserName.compare(login, Qt::CaseInsensitive) == 0) {
        s.grund = QStringLiteral("angemeldetes Konto");
        return s;
    }
    s.grund = schutzgruppe(sid, d.wert(QStringLiteral("primaryGroupID")).toLongLong(),
                           AdsTexteAusWert(d.wert(QStringLiteral("memberOf"))));
    AdsFehlerLoeschen();
    if (s.grund.isEmpty())
        s.art = UserSperre::Frei;
    return s;
}

QString UserOrdnerGesperrt(const QString& pfad, const QString& login, const QString& server, Freigabenstand* stand)
{
    // "." and ".." would lead the path somewhere its text does not show.
    for (const QString& teil : pfad.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts))
        if (teil.trimmed() == u"." || teil.trimmed() == u"..")
            return QStringLiteral("ungültiger Pfad");
    const QString grund = OrdnerGeschuetzt(pfad, login, server, stand);
    if (!grund.isEmpty())
        return grund;
    if (!OrdnerGehoertUser(pfad, login))
        return QStringLiteral("nicht nach dem User benannt");
    if (istLaufwerkswurzel(pfad))
        return QStringLiteral("ganzes Laufwerk");
    return {};
}

QStringList ProfilVersionen()
{
    return {QStringLiteral(".V2"), QStringLiteral(".V3"), QStringLiteral(".V4"), QStringLiteral(".V5"),
            QStringLiteral(".V6")};
}

QStringList HomeGrundpfade()
{
    return {Modul.PfadHomes, Modul.Konfiguration[26], Modul.TerminalserverPfadHomes};
}

QStringList ProfilGrundpfade()
{
    return {Modul.PfadProfile, Modul.Konfiguration[34], Modul.TerminalserverPfadProfile};
}

namespace {

QStringList pfadteile(const QString& pfad)
{
    QString p = pfad.trimmed();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// a is a folder strictly above b.
bool echtDarueber(const QStringList& a, const QStringList& b)
{
    if (a.isEmpty() || a.size() >= b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

namespace {

// The parts of `ordner` below the first of `basen` it lies strictly below
// (as UNC parts or as local parts on the same server); empty when none.
// `genannt` receives the usable bases as written.
QStringList teileUnterBasis(const QString& ordner, const QStringList& basen, const QString& server,
                            QStringList* genannt = nullptr, Freigabenstand* stand = nullptr)
{
    const QStringList teileOrdner = pfadteile(ordner);
    for (const QString& t : teileOrdner)
        if (t.trimmed() == u"." || t.trimmed() == u"..")
            return {};
    const OrdnerOrt o = OrdnerOrtBestimmen(ordner, server, stand);
    const QStringList lokal = pfadteile(o.lokal);
    QStringList schluessel, rest;
    for (const QString& basis : basen) {
        const bool unc = basis.trimmed().startsWith(QLatin1String("\\\\")) ||
                         basis.trimmed().startsWith(QLatin1String("//"));
        QStringList teile;
        for (const QString& t : pfadteile(basis)) {
            if (t.contains(QLatin1Char('%')))
                break;
            teile << t;
        }
        bool brauchbar = teile.size() >= 2;
        for (const QString& t : std::as_const(teile))
            brauchbar =
                brauchbar && t.trimmed() != u"." && t.trimmed() != u".." && (!unc || OrdnernameGueltig(t));
        const QString b = (unc ? QStringLiteral("\\\\") : QString()) + teile.join(QLatin1Char('\\'));
        if (!brauchbar || schluessel.contains(b.toLower()))
            continue;
        schluessel << b.toLower();
        if (genannt)
            *genannt << basis.trimmed();
        if (!rest.isEmpty())
            continue;
        const OrdnerOrt ob = OrdnerOrtBestimmen(b, o.server, stand);
        const QStringList basisLokal = pfadteile(ob.lokal);
        if (!o.unc.isEmpty() && echtDarueber(ob.unc, o.unc))
            rest = o.unc.mid(ob.unc.size());
        else if (!o.server.isEmpty() && o.server.compare(ob.server, Qt::CaseInsensitive) == 0 &&
                 basisLokal.size() >= 2 && echtDarueber(basisLokal, lokal))
            rest = lokal.mid(basisLokal.size());
    }
    return rest;
}

} // namespace

QString OrdnerUnterGrundpfad(const QString& ordner, const QStringList& basen, const QString& server,
                             Freigabenstand* stand)
{
    QStringList genannt;
    if (!teileUnterBasis(ordner, basen, server, &genannt, stand).isEmpty())
        return {};
    return ordner + QStringLiteral(" liegt nicht unter dem Basisverzeichnis (") +
           (genannt.isEmpty() ? QStringLiteral("keines eingestellt") : genannt.join(QStringLiteral(", "))) +
           QLatin1Char(')');
}

QString LoeschordnerGesperrt(const QString& ordner, const QString& login, const QStringList& basen,
                             const QString& server, Freigabenstand* stand)
{
    QString grund = UserOrdnerGesperrt(ordner, login, server, stand);
    if (grund.isEmpty())
        grund = OrdnerUnterGrundpfad(ordner, basen, server, stand);
    if (!grund.isEmpty())
        return grund;
    // Not another user's folder, nor inside one: judged by the paths the
    // accounts themselves name, never by a folder's name.
    return FremderUserordner(ordner, login, basen, server, stand);
}

namespace {

// A folder as server, local parts and UNC parts.
struct Ortteile {
    QString server;
    QStringList lokal, unc;
};

Ortteile ortteile(const QString& pfad, const QString& server = {}, Freigabenstand* stand = nullptr)
{
    const OrdnerOrt o = OrdnerOrtBestimmen(pfad, server, stand);
    return {o.server, pfadteile(o.lokal), o.unc};
}

// a names b or a folder above it, and lies deeper than `tiefe` parts
// (the base's) in that form.
bool nenntOderDarueber(const QStringList& a, const QStringList& b, qsizetype tiefe)
{
    if (a.size() <= tiefe || a.size() > b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The DN of the domain to search, empty when unknown.
QString domaenenwurzel()
{
    QString wurzel = AdsSystemInformation().DomainDN;
    AdsFehlerLoeschen();
    if (wurzel.isEmpty()) {
        AdsObjekt rootDse = AdsBinden(QStringLiteral("LDAP://RootDSE"));
        wurzel = rootDse.Get(QStringLiteral("defaultNamingContext")).toString();
        AdsFehlerLoeschen();
    }
    return wurzel;
}

} // namespace

QString FremderUserordner(const QString& ordner, const QString& login, const QStringList& basen,
                          const QString& server, Freigabenstand* stand)
{
    const QStringList rest = teileUnterBasis(ordner, basen, server, nullptr, stand);
    if (rest.isEmpty())
        return OrdnerUnterGrundpfad(ordner, basen, server, stand);
    const Ortteile ziel = ortteile(ordner, server, stand);
    const qsizetype k = rest.size();
    // The folders between the base and this one, this one included, as
    // local parts on its server.
    QList<QStringList> kette;
    if (ziel.lokal.size() > k)
        for (qsizetype i = 0; i < k; ++i)
            kette << ziel.lokal.mid(0, ziel.lokal.size() - i);

    // Last parts an account's path may end in: the folders' names (a
    // version suffix and a "$" off) and the names of shares on them.
    static const QRegularExpression zusatz(QStringLiteral("(\\.[Vv]\\d+)?\\$?$"));
    QStringList namen;
    auto nameDazu = [&namen](QString n) {
        n = n.trimmed();
        if (n.endsWith(u'$'))
            n.chop(1);
        if (!n.isEmpty() && !namen.contains(n, Qt::CaseInsensitive))
            namen << n;
    };
    for (const QString& t : rest) {
        nameDazu(t);
        QString ohne = t.trimmed();
        ohne.remove(zusatz);
        nameDazu(ohne);
    }
    // Parts a path below this folder holds inside it: this folder's name
    // and the names of shares on this folder or below it.
    QStringList innen;
    auto innenDazu = [&innen, &nameDazu](QString n) {
        n = n.trimmed();
        if (n.endsWith(u'$'))
            n.chop(1);
        nameDazu(n);
        if (!n.isEmpty() && !innen.contains(n, Qt::CaseInsensitive))
            innen << n;
    };
    innenDazu(rest.last());
    if (!ziel.server.isEmpty() && !kette.isEmpty())
        for (const Freigabe& f : FreigabenLesen(ziel.server, stand)) {
            const QStringList fp = pfadteile(f.pfad);
            for (const QStringList& c : std::as_const(kette))
                if (fp.size() == c.size() && nenntOderDarueber(fp, c, 0))
                    nameDazu(f.name);
            if (nenntOderDarueber(ziel.lokal, fp, 0))
                innenDazu(f.name);
        }

    const QString wurzel = domaenenwurzel();
    // The accounts whose path ends in one of the names, or (for the inner
    // names) runs through one: a pre-selection, judged exactly below.
    QStringList terme;
    for (const QString& n : std::as_const(namen)) {
        const QString w = FilterwertEscapen(n, false);
        for (const char* attribut : {"homeDirectory", "profilePath"})
            for (const char* ende : {"", "$"})
                terme << QStringLiteral("(") + QLatin1String(attribut) + QStringLiteral("=*\\5c") + w +
                             QLatin1String(ende) + QLatin1Char(')');
    }
    for (const QString& n : std::as_const(innen)) {
        const QString w = FilterwertEscapen(n, false);
        for (const char* attribut : {"homeDirectory", "profilePath"})
            for (const char* ende : {"", "$"})
                terme << QStringLiteral("(") + QLatin1String(attribut) + QStringLiteral("=*\\5c") + w +
                             QLatin1String(ende) + QStringLiteral("\\5c*)");
    }
    if (wurzel.isEmpty())
        return QStringLiteral("Suche im Verzeichnis fehlgeschlagen");
    // The pupil's guards keep what they found (Freigabenstand::kontopfade):
    // only terms not asked for yet go to the directory, and their hits join
    // the kept ones. What another account's path names changes with no
    // write of this account's own, and this account's hits are passed over.
    Freigabenstand::Kontopfade eigene;
    Freigabenstand::Kontopfade& gemerkt = stand ? stand->kontopfade : eigene;
    // Kept for one account only: its own writes are the only ones its steps make.
    if (gemerkt.wurzel.compare(wurzel, Qt::CaseInsensitive) != 0 ||
        gemerkt.login.trimmed().compare(login.trimmed(), Qt::CaseInsensitive) != 0)
        gemerkt = {wurzel, login, {}, {}};
    QString filter;
    for (const QString& t : std::as_const(terme))
        if (!gemerkt.terme.contains(t))
            filter += t;
    if (!filter.isEmpty()) {
        // Accounts by their account type (users and computers): indexed and
        // absent from deleted accounts, which objectClass would make the
        // server read one by one.
        const AdsErgebnis e =
            AdsSuchen(QStringLiteral("<LDAP://") + wurzel +
                      QStringLiteral(">;(&(|(sAMAccountType=805306368)(sAMAccountType=805306369))(|") +
                      filter + QStringLiteral("));sAMAccountName,homeDirectory,profilePath;subtree"));
        AdsFehlerLoeschen();
        if (!e.ok())
            return QStringLiteral("Suche im Verzeichnis fehlgeschlagen") +
                   (e.fehler.text.isEmpty() ? QString() : QStringLiteral(": ") + e.fehler.text.simplified());
        for (const AdsDatensatz& d : e.datensaetze) {
            const QStringList konto{d.text(QStringLiteral("sAMAccountName")),
                                    d.text(QStringLiteral("homeDirectory")),
                                    d.text(QStringLiteral("profilePath"))};
            if (!gemerkt.konten.contains(konto))
                gemerkt.konten << konto;
        }
        for (const QString& t : std::as_const(terme))
            gemerkt.terme.insert(t);
    }

    for (const QStringList& d : std::as_const(gemerkt.konten)) {
        const QString konto = d.at(0);
        if (konto.trimmed().compare(login.trimmed(), Qt::CaseInsensitive) == 0)
            continue;
        QStringList pfade;
        if (const QString h = d.at(1).trimmed(); !h.isEmpty())
            pfade << h;
        if (const QString p = d.at(2).trimmed(); !p.isEmpty()) {
            pfade << p;
            for (const QString& v : ProfilVersionen())
                pfade << p + v;
        }
        for (const QString& p : std::as_const(pfade)) {
            const Ortteile o = ortteile(p, {}, stand);
            const bool uncNennt = !o.unc.isEmpty() && !ziel.unc.isEmpty() &&
                                  nenntOderDarueber(o.unc, ziel.unc, ziel.unc.size() - k);
            const bool lokalNennt = !o.server.isEmpty() &&
                                    o.server.compare(ziel.server, Qt::CaseInsensitive) == 0 &&
                                    !o.lokal.isEmpty() && !ziel.lokal.isEmpty() &&
                                    nenntOderDarueber(o.lokal, ziel.lokal, ziel.lokal.size() - k);
            if (uncNennt || lokalNennt)
                return QStringLiteral("im Ordner des Users ") + konto + QStringLiteral(" (") + p +
                       QLatin1Char(')');
            // The account's folder lies below this one: deleting it would take that folder along.
            const bool uncDarunter =
                !o.unc.isEmpty() && !ziel.unc.isEmpty() && nenntOderDarueber(ziel.unc, o.unc, 0);
            const bool lokalDarunter =
                !o.server.isEmpty() && o.server.compare(ziel.server, Qt::CaseInsensitive) == 0 &&
                !o.lokal.isEmpty() && !ziel.lokal.isEmpty() && nenntOderDarueber(ziel.lokal, o.lokal, 0);
            if (uncDarunter || lokalDarunter)
                return QStringLiteral("enthält den Ordner des Users ") + konto + QStringLiteral(" (") + p +
                       QLatin1Char(')');
        }
    }
    return {};
}

namespace {

// AngelegterOrdnerGesperrt, a share of the name `ausser` on the folder itself let through.
QString angelegtGesperrt(const QString& ordner, const QString& server, const QStringList& basen,
                         const QString& login, int tiefe, const QString& ausser = {})
{
    for (const QString& t : pfadteile(ordner))
        if (t.trimmed() == u"." || t.trimmed() == u"..")
            return QStringLiteral("ungültiger Pfad");
    QString grund = OrdnerGeschuetzt(ordner, login, server);
    if (!grund.isEmpty())
        return grund;
    const QStringList rest = teileUnterBasis(ordner, basen, server);
    if (rest.isEmpty())
        return OrdnerUnterGrundpfad(ordner, basen, server);
    if (rest.size() > tiefe)
        return QStringLiteral("kein Ordner, den der Lauf anlegt (") + QString::number(rest.size()) +
               QStringLiteral(" Ebenen unter dem Grundpfad)");
    // A share on it or below it serves someone: the folder stays with it.
    const OrdnerOrt o = OrdnerOrtBestimmen(ordner, server);
    const QStringList lokal = pfadteile(o.lokal);
    if (!o.server.isEmpty() && !lokal.isEmpty())
        for (const Freigabe& f : DateiserverAktiv().freigaben(o.server)) {
            const QStringList fp = pfadteile(f.pfad);
            bool darauf = fp.size() == lokal.size();
            for (qsizetype i = 0; darauf && i < fp.size(); ++i)
                darauf = fp.at(i).compare(lokal.at(i), Qt::CaseInsensitive) == 0;
            if (echtDarueber(lokal, fp) ||
                (darauf && (ausser.isEmpty() || f.name.compare(ausser, Qt::CaseInsensitive) != 0)))
                return QStringLiteral("Ordner der Freigabe ") + f.name;
        }
    return FremderUserordner(ordner, login, basen, server);
}

} // namespace

QString AngelegterOrdnerGesperrt(const QString& ordner, const QString& server, const QStringList& basen,
                                 const QString& login, int tiefe)
{
    return angelegtGesperrt(ordner, server, basen, login, tiefe);
}

QString AngelegteFreigabeGesperrt(const QString& server, const QString& name, const QString& ordner,
                                  const QStringList& basen)
{
    QString n = name.trimmed();
    if (n.endsWith(u'$'))
        n.chop(1);
    if (n.isEmpty() || n.compare(OrdnerLetzterTeil(ordner), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Freigabe ") + name + QStringLiteral(" nicht nach ihrem Ordner benannt");
    return angelegtGesperrt(ordner, server, basen, {}, 1, name.trimmed());
}

QString FreigabeLoeschzielGesperrt(const QString& server, const QString& name, const QString& ordner,
                                   const QString& login, const QStringList& basen)
{
    const QString n = name.trimmed();
    if (login.trimmed().isEmpty() ||
        (n.compare(login.trimmed(), Qt::CaseInsensitive) != 0 &&
         n.compare(login.trimmed() + QLatin1Char('$'), Qt::CaseInsensitive) != 0))
        return QStringLiteral("Freigabe ") + n + QStringLiteral(" nicht nach dem User benannt");
    QString pfad = ordner.trimmed();
    if (pfad.isEmpty()) {
        const std::optional<Freigabe> f = DateiserverAktiv().freigabe(server, n);
        if (!f)
            return QStringLiteral("Freigabe ") + n + QStringLiteral(" nicht gefunden");
        pfad = f->pfad;
    }
    if (pfad.isEmpty())
        return QStringLiteral("Ordner der Freigabe ") + n + QStringLiteral(" unbekannt");
    return LoeschordnerGesperrt(pfad, login, basen, server);
}

QString HomeLoeschpfad(const QString& homepfad, QString* lokal, QString* server)
{
    const HomeOrt h = homeOrt(homepfad);
    if (lokal)
        *lokal = h.lokal;
    if (server)
        *server = h.server;
    return h.pfad;
}

bool EigenesProfil(const QString& profilpfad, const QString& login)
{
    return !login.isEmpty() && letzterTeil(profilpfad) == login;
}

UserLoeschSchritte UserEinzelnLoeschen(const QString& login, AdsObjekt& domaene,
                                       const UserLoeschOptionen& optionen, const UserLoeschGrenzen& grenzen,
                                       UserLoeschAnzeige* anzeige)
{
    OhneAnzeige ohne;
    UserLoeschOptionen o = optionen;
    QStringList geschuetzt;
    UserLoeschSchritte s;
    einenUserLoeschen(login, domaene, o, anzeige ? *anzeige : ohne, true, UserLoeschArt::Auswahl, geschuetzt,
                      s, grenzen, true);
    return s;
}

namespace {

// The folder deletions show their wait window line by line; it closes when
// the run ends, whichever way it ends.
struct LoeschWartefensterZu {
    LoeschWartefensterZu() = default;
    LoeschWartefensterZu(const LoeschWartefensterZu&) = delete;
    LoeschWartefensterZu& operator=(const LoeschWartefensterZu&) = delete;
    ~LoeschWartefensterZu() { FortschrittVerbergen(Wartefenster::GeduldLoeschen); }
};

} // namespace

UserLoeschErgebnis UserLoeschen(const QString& login, UserLoeschOptionen& optionen,
                                UserLoeschAnzeige* anzeige)
{
    OhneAnzeige ohne;
    UserLoeschAnzeige& a = anzeige ? *anzeige : ohne;
    UserLoeschErgebnis ergebnis;

    LoeschStatistik = {};
    if (!bestaetigt(QStringLiteral("Wollen Sie wirklich den User ") + login +
                        QStringLiteral(" unwiederbringlich loeschen?") + frageOptionen(optionen),
                    QStringLiteral(" User löschen")))
        return ergebnis;

    Modul.AD_Geaendert = true;
    const LoeschWartefensterZu warteZu;
    a.schritt(QStringLiteral("Bitte Geduld! Lösche Benutzerkonto ..."));
    AdsFehlerLoeschen();
    AdsObjekt domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);

    UserLoeschSchritte schritte;
    const Ausgang ausgang = einenUserLoeschen(login, domaene, optionen, a, false, UserLoeschArt::Auswahl,
                                              ergebnis.geschuetzt, schritte);
    if (ausgang == Ausgang::Verweigert) {
        administratorMelden();
        a.schliessen();
        ergebnis.status = UserLoeschStatus::Verweigert;
        return ergebnis;
    }
    ergebnis.status = UserLoeschStatus::Beendet;
    ergebnis.bearbeitet = schritte.kontoGeloescht ? 1 : 0;
    ergebnis.fehler = ausgang == Ausgang::Fehler ? 1 : 0;
    zusammenfassungZeigen(QStringLiteral("User entfernt"), ergebnis.geschuetzt);
    a.schliessen();
    Meldung(QStringLiteral("Sie sollten das Active Directory neu einlesen, da eine Änderung (Löschung) "
                           "stattgefunden hat!"),
            MB::OK, QString());
    return ergebnis;
}

UserLoeschErgebnis UserLoeschen(const QStringList& logins, UserLoeschOptionen& optionen, bool groessenWarnung,
                                UserLoeschAnzeige* anzeige, UserLoeschArt art)
{
    OhneAnzeige ohne;
    UserLoeschAnzeige& a = anzeige ? *anzeige : ohne;
    UserLoeschErgebnis ergebnis;
    const int anzahl = int(logins.size());

    // A waiting bulk selection keeps its count: this run has its own list.
    if (anzahl == 0) {
        Meldung(QStringLiteral("Keine User in Auswahl!"), MB::OK, QString());
        return ergebnis;
    }
    LoeschStatistik = {};
    if (art == UserLoeschArt::Auswahl)
        GroessenWarnung = groessenWarnung;

    QString frage = QStringLiteral("Wollen Sie wirklich die folgenden ") + QString::number(anzahl) +
                    QStringLiteral(" User unwiederbringlich loeschen?") + frageOptionen(optionen);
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
    const LoeschWartefensterZu warteZu;
    a.fortschrittBereich(anzahl);
    a.fortschritt(1);
    a.schritt(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    a.neuZeichnen();
    AdsFehlerLoeschen();
    AdsObjekt domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);

    ergebnis.status = UserLoeschStatus::Beendet;
    for (int i = 0; i < anzahl; ++i) {
        a.zeileWaehlen(i);
        UserLoeschSchritte schritte;
        const Ausgang ausgang =
            einenUserLoeschen(logins.at(i), domaene, optionen, a, true, art, ergebnis.geschuetzt, schritte);
        if (schritte.kontoGeloescht)
            ++ergebnis.bearbeitet;
        if (ausgang == Ausgang::Verweigert) {
            administratorMelden();
            if (art == UserLoeschArt::Inaktiv)
                continue;
            ergebnis.status = UserLoeschStatus::Verweigert;
            break;
        }
        if (ausgang == Ausgang::Stopp)
            break;
        if (ausgang == Ausgang::Fehler)
            ++ergebnis.fehler;
        AdsFehlerLoeschen();
        if (ausgang == Ausgang::Ausgelassen)
            continue;
        a.fortschritt(i + 1);
        a.neuZeichnen();
    }
    zusammenfassungZeigen(QString::number(ergebnis.bearbeitet) + QStringLiteral(" User entfernt"),
                          ergebnis.geschuetzt);
    a.schliessen();
    return ergebnis;
}
