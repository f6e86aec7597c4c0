#include "cleanup/importlogloeschen.h"

#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/importlogcontainer.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/eigenerordner.h"
#include "directory/freigaben.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/postfach.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/versetzungsjournal.h"
#include "schoolyear/versetzungsplan.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class OhneAnzeige : public ImportlogAnzeige {};

// The entry's account as the guard found it.
struct Konto {
    enum Art {
        Keins,      // no account of this login: only the folders are left
        Eigenes,    // the import's own account: it goes first, then its folders
        Gesperrt,   // refused: the entry is touched by no pass
        Fremd,      // an account the import's record does not name
        Erledigt,   // taken back whole by an earlier deletion by this log
        Verschoben, // the import's account, moved out of the import's school year
    };
    Art art = Keins;
    QString pfad; // LDAP path of the proven account
    QString sid;
    QString guid; // the record's account of this entry
    QString grund;
    // The account's own home and profile paths, read before it goes.
    QString home, profil;
    // The record names an account made for this login: without an
    // account, the log's folders of the login are what it made.
    bool vermerkt = false;
    // A step of this account failed (mailbox, account): its folders stay.
    bool bleibt = false;
};

// The record's accounts as they are now, found by GUID wherever they are.
struct Lage {
    struct Jetzt {
        QString dn, sid, login;
    };
    QHash<QString, Jetzt> nachGuid;     // the record's accounts still there
    QHash<QString, QString> jetztLogin; // their login now (lower case) -> GUID
    QHash<QString, QString> vermerkt;   // the login each was made with (lower case) -> GUID
    // The logins of the accounts the record names only as announced, still
    // there: made by a run ended before their GUIDs were written, they may
    // have no line in the log either (each line is written before its GUID).
    QStringList eigene;
    QSet<QString> erledigt;
    // The school year of the import (schuljahrWurzeln, and its containers
    // where they are now), and per GUID the class OUs later runs of the
    // school moved the account into.
    QStringList wurzeln;
    QHash<QString, QStringList> spaeterVerschoben;
};

// Whether the DN is the domain itself (only DC parts).
bool domaenenDn(const QString& dn)
{
    QList<AdsRdn> teile;
    if (!AdsDnZerlegen(dn, teile) || teile.isEmpty())
        return false;
    return std::all_of(teile.cbegin(), teile.cend(),
                       [](const AdsRdn& r) { return r.typ.compare(u"DC", Qt::CaseInsensitive) == 0; });
}

// The school year of an import: for each container it made accounts in,
// the OU that holds it (the school year's OU, so that a class OU renamed or
// made by a promotion below it keeps its accounts the import's); for a
// container right below the domain, that container alone, never the whole
// domain.
QStringList schuljahrWurzeln(const QStringList& container)
{
    QStringList aus;
    for (const QString& c : container) {
        const QString eltern = AdsDnEltern(c);
        const QString w = eltern.isEmpty() || domaenenDn(eltern) ? c : eltern;
        if (!aus.contains(w, Qt::CaseInsensitive))
            aus << w;
    }
    return aus;
}

// The DN of an OU column of a run's undo file (an ADsPath or a DN).
QString ouDn(const QString& ou)
{
    const QString t = ou.trimmed();
    if (t.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
        return AdsPfadZerlegen(t).dn;
    return AdsDnSchluessel(t).isEmpty() ? QString() : t;
}

// Where the runs of the school after the import (promotions, comparisons)
// moved its accounts, by GUID: the class OU of each move their undo files
// name. A file counts only when its bytes are those the record of a run of
// its kind names, that run started after the import and was not taken back;
// a file from elsewhere, edited, or of a run undone names no move.
QHash<QString, QStringList> spaetereVerschiebungen(const Importakte& akte, const QSet<QString>& guids)
{
    QHash<QString, QStringList> aus;
    if (guids.isEmpty())
        return aus;
    const QList<Laufakte> laeufe = LaufaktenLesen();
    AdsFehlerLoeschen();
    auto belegt = [&](Laufart art, const QByteArray& inhalt) {
        const QString d = LaufakteDigest(inhalt);
        return std::any_of(laeufe.cbegin(), laeufe.cend(), [&](const Laufakte& l) {
            return l.art == art && l.zustand != Laufzustand::Rueckgaengig && l.start >= akte.start &&
                   (l.digest == d || (l.zustand == Laufzustand::Offen && l.digestVorher == d));
        });
    };
    auto eintragen = [&](const QString& guid, const QString& ou) {
        const QString g = GuidText(guid);
        const QString dn = ouDn(ou);
        if (guids.contains(g) && !dn.isEmpty() && !aus.value(g).contains(dn, Qt::CaseInsensitive))
            aus[g] << dn;
    };
    for (const Laufart art : {Laufart::Versetzung, Laufart::Abgleich}) {
        const QString pfad = art == Laufart::Versetzung ? VersetzungsLogPfad() : AbgleichlogPfad();
        // The run's file and those of the runs cut off that a later one continued.
        QStringList dateien{pfad};
        for (const Laufakte& l : laeufe)
            if (l.art == art)
                dateien << LaufakteBeiseitePfad(pfad, l);
        for (const QString& datei : std::as_const(dateien)) {
            const EigeneDateiGelesen g = EigeneDateiLesen(datei);
            if (!g.gelesen() || !belegt(art, g.inhalt))
                continue;
            if (art == Laufart::Versetzung) {
                const Rueckgaengigdaten r = RueckgaengiglogLesen(g.inhalt);
                for (qsizetype i = 0; r.beschaedigteZeile == 0 && i < r.journal.size(); ++i) {
                    const Versetzungsjournal& j = r.journal.at(i);
                    if ((j.schritte | j.begonnen) & VsVersetzt)
                        eintragen(j.werte.value(Journalwert::Guid), r.eintraege.at(i).OUNeu);
                }
                continue;
            }
            const AbgleichlogDaten a = AbgleichlogLesen(g.inhalt);
            if (a.beschaedigteZeile != 0 || a.aufgehoben.isValid())
                continue;
            for (const AbgleichlogSatz& x : a.saetze)
                if (x.journal &&
                    (x.schritte.contains(AbgleichSchritteText(AbgleichVersetzt)) ||
                     (AbgleichSchritteAusText(x.alt.value(AbgleichAltBegonnen)) & AbgleichVersetzt)))
                    eintragen(x.alt.value(AbgleichAltGuid), x.eintrag.OUNeu);
        }
    }
    return aus;
}

Lage lageLesen(const Importakte& akte)
{
    Lage l;
    l.erledigt = akte.erledigt;
    for (const ImportakteKonto& k : akte.konten)
        l.vermerkt.insert(k.login.toLower(), k.guid);
    // The containers of the accounts announced count as the import's too.
    QStringList container = akte.container;
    for (const ImportakteAnsage& a : akte.angesagt)
        if (const QString c = AdsDnEltern(a.dn); !c.isEmpty() && !container.contains(c, Qt::CaseInsensitive))
            container << c;
    l.wurzeln = schuljahrWurzeln(container);
    const QStringList domaenen = AdsNamespaceLdap();
    AdsFehlerLoeschen();
    if ((akte.konten.isEmpty() && akte.angesagt.isEmpty()) || domaenen.isEmpty())
        return l;
    // The containers the import wrote into, found by GUID where they are
    // now (renamed or moved since): each holds its accounts on its own.
    if (!akte.containerGuids.isEmpty()) {
        const AdsErgebnis c = AdsSuchen(QLatin1Char('<') + domaenen.constLast() +
                                        QStringLiteral(">;(|(objectClass=organizationalUnit)(objectClass="
                                                       "container));objectGUID,distinguishedName;subtree"));
        AdsFehlerLoeschen();
        for (const AdsDatensatz& d : c.datensaetze) {
            const QString dn = d.text(QStringLiteral("distinguishedName"));
            if (akte.containerGuids.contains(GuidText(d.wert(QStringLiteral("objectGUID")))) &&
                !dn.isEmpty() && !domaenenDn(dn) && !l.wurzeln.contains(dn, Qt::CaseInsensitive))
                l.wurzeln << dn;
        }
    }
    QSet<QString> guids;
    for (const ImportakteKonto& k : akte.konten)
        guids.insert(k.guid);
    // One search for the domain's accounts instead of one per GUID.
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + domaenen.constLast() +
                                    QStringLiteral(">;(objectClass=user);objectGUID,objectSid,"
                                                   "sAMAccountName,distinguishedName,uSNCreated;subtree"));
    AdsFehlerLoeschen();
    // An account announced and made, its GUID not yet written: the one of
    // the announced login at the announced DN, made after its announcement
    // and before the run's next one (by the directory's own count), is the
    // run's; any other account of that login was made by another hand.
    QHash<QString, QString> angesagtGefunden; // GUID -> login
    QMultiHash<QString, qsizetype> nachLogin;
    if (!akte.angesagt.isEmpty())
        for (qsizetype i = 0; i < e.datensaetze.size(); ++i)
            nachLogin.insert(e.datensaetze.at(i).text(QStringLiteral("sAMAccountName")).toLower(), i);
    for (const ImportakteAnsage& a : akte.angesagt) {
        if (l.vermerkt.contains(a.login.toLower()))
            continue;
        for (const qsizetype i : nachLogin.values(a.login.toLower())) {
            const AdsDatensatz& d = e.datensaetze.at(i);
            const qint64 usn = d.wert(QStringLiteral("uSNCreated")).toLongLong();
            if (AdsDnSchluessel(d.text(QStringLiteral("distinguishedName"))) != AdsDnSchluessel(a.dn) ||
                usn <= a.usn || (a.usnBis > 0 && usn >= a.usnBis))
                continue;
            const QString g = GuidText(d.wert(QStringLiteral("objectGUID")));
            if (!g.isEmpty()) {
                l.vermerkt.insert(a.login.toLower(), g);
                guids.insert(g);
                angesagtGefunden.insert(g, a.login);
            }
        }
    }
    l.spaeterVerschoben = spaetereVerschiebungen(akte, guids);
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString g = GuidText(d.wert(QStringLiteral("objectGUID")));
        if (!guids.contains(g))
            continue;
        const Lage::Jetzt j{d.text(QStringLiteral("distinguishedName")),
                            AdsSidAusWert(d.wert(QStringLiteral("objectSid"))).toUpper(),
                            d.text(QStringLiteral("sAMAccountName"))};
        l.nachGuid.insert(g, j);
        l.jetztLogin.insert(j.login.toLower(), g);
        if (angesagtGefunden.contains(g))
            l.eigene << angesagtGefunden.value(g);
    }
    return l;
}

// The account of the login, proven against the import's record: an account
// the record names by GUID, wherever the school year has moved or renamed
// it, and not protected.
Konto kontoPruefen(const QString& login, const Lage& lage)
{
    Konto k;
    k.art = Konto::Gesperrt;
    const UserSperre s = UserLoeschSperre(login);
    if (s.art != UserSperre::Frei) {
        k.grund = s.art == UserSperre::Administrator ? QStringLiteral("Administrator") : s.grund;
        return k;
    }
    const QString klein = login.trimmed().toLower();
    QString guid = lage.vermerkt.value(klein);
    if (!lage.nachGuid.contains(guid) && lage.jetztLogin.contains(klein))
        guid = lage.jetztLogin.value(klein);
    k.vermerkt = !guid.isEmpty();
    k.guid = guid;
    if (!lage.nachGuid.contains(guid)) {
        // No account of the record: one of this login is another's.
        const QString pfad = UserADsPath(login);
        AdsFehlerLoeschen();
        QString dn;
        if (!pfad.isEmpty()) {
            AdsObjekt o = AdsBinden(pfad);
            dn = o.gueltig() ? o.DistinguishedName() : pfad;
        } else {
            const QString winnt = WinntUserPfad(Modul.Domaene, login);
            if (!winnt.isEmpty() && AdsBinden(winnt).gueltig())
                dn = login;
        }
        AdsFehlerLoeschen();
        if (!dn.isEmpty()) {
            k.art = Konto::Fremd;
            k.grund = QStringLiteral("nicht von diesem Import angelegt (") + dn +
                      QStringLiteral(") - Konto nicht gelöscht");
            return k;
        }
        k.art = k.vermerkt && lage.erledigt.contains(guid) ? Konto::Erledigt : Konto::Keins;
        return k;
    }
    // The import's account, still in its school year: below a container the
    // import wrote into or their school-year OU, or where a later run of the
    // school moved it.
    const Lage::Jetzt& j = lage.nachGuid.value(guid);
    const QStringList verschoben = lage.spaeterVerschoben.value(guid);
    const auto unter = [&](const QString& w) { return AdsDnUnter(j.dn, w); };
    if (std::none_of(lage.wurzeln.cbegin(), lage.wurzeln.cend(), unter) &&
        std::none_of(verschoben.cbegin(), verschoben.cend(), unter)) {
        k.art = Konto::Verschoben;
        k.grund = QStringLiteral("nicht mehr im Schuljahr dieses Imports (") + j.dn +
                  QStringLiteral(") - Konto nicht gelöscht");
        return k;
    }
    const QString geschuetzt = GeschuetztesObjekt(QStringLiteral("LDAP://") + j.dn);
    AdsFehlerLoeschen();
    if (!geschuetzt.isEmpty()) {
        k.grund = geschuetzt + QStringLiteral(" - Konto nicht gelöscht");
        return k;
    }
    AdsObjekt konto = AdsBinden(QStringLiteral("LDAP://") + j.dn);
    if (!konto.gueltig() || j.sid.isEmpty()) {
        AdsFehlerLoeschen();
        k.grund = QStringLiteral("Konto nicht lesbar");
        return k;
    }
    k.art = Konto::Eigenes;
    k.pfad = QStringLiteral("LDAP://") + j.dn;
    k.sid = j.sid;
    k.home = konto.Get(QStringLiteral("homeDirectory")).toString().trimmed();
    k.profil = konto.Get(QStringLiteral("profilePath")).toString().trimmed();
    AdsFehlerLoeschen();
    return k;
}

// Whether the proven account is gone: its object not found. An object that
// cannot be asked for counts as still there.
bool kontoWeg(const Konto& k)
{
    AdsObjekt o = AdsBinden(k.pfad);
    bool weg = false;
    if (o.gueltig())
        weg = AdsSidAusWert(o.Get(QStringLiteral("objectSid"))).toUpper() != k.sid;
    else
        weg = o.Fehlernummer() == AdsHr::KeinObjekt;
    AdsFehlerLoeschen();
    return weg;
}

// A folder tree as it stands: whether it is there, and its files, folders
// (itself included) and bytes.
struct Baum {
    bool da = false;
    qint64 dateien = 0;
    qint64 ordner = 0;
    qint64 bytes = 0;
};

void baumZaehlen(Dateiserver& ds, const QString& pfad, Baum& b)
{
    for (const DateiEintrag& e : ds.auflisten(pfad)) {
        if (e.ordner) {
            ++b.ordner;
            baumZaehlen(ds, pfad + u'\\' + e.name, b);
        } else {
            ++b.dateien;
            b.bytes += e.groesse;
        }
    }
}

Baum baum(const QString& pfad)
{
    Baum b;
    b.da = OrdnerErreichbar(pfad);
    if (b.da) {
        b.ordner = 1;
        baumZaehlen(DateiserverAktiv(), pfad, b);
    }
    return b;
}

// Deletes the folder tree and counts what is gone, not what the calls
// reported: empty when the folder is gone (or was not there), else what is
// left of it.
QString ordnerLoeschen(const QString& pfad, bool* geloescht)
{
    *geloescht = false;
    const Baum vor = baum(pfad);
    if (!vor.da)
        return {};
    const LoeschStatistikDaten stand = LoeschStatistik;
    PfadLoeschen(pfad, GroessenWarnung);
    const Baum nach = baum(pfad);
    LoeschStatistik.Dateien = stand.Dateien + qMax<qint64>(0, vor.dateien - nach.dateien);
    LoeschStatistik.Ordner = stand.Ordner + qMax<qint64>(0, vor.ordner - nach.ordner);
    LoeschStatistik.Groesse = stand.Groesse + qMax<qint64>(0, vor.bytes - nach.bytes);
    if (!nach.da) {
        *geloescht = true;
        return {};
    }
    const QString rest = QString::number(nach.dateien) + QStringLiteral(" Dateien, ") +
                         QString::number(nach.ordner) + QStringLiteral(" Ordner bleiben");
    const QString text = (nach.dateien == vor.dateien && nach.ordner == vor.ordner
                              ? QStringLiteral("nicht gelöscht (")
                              : QStringLiteral("nicht vollständig gelöscht (")) +
                         rest + u')';
    Debuglog(QStringLiteral("FEHLER! ") + pfad + QStringLiteral(" ") + text);
    return text;
}

QString liste(const QString& kopf, const QStringList& zeilen)
{
    return zeilen.isEmpty() ? QString() : kCrLf + kopf + kCrLf + zeilen.join(kCrLf) + kCrLf;
}

// The folders an entry's passes delete and the share its log names for the home.
struct Ziele {
    QString home, profil, freigabe;
};

// A path of the log the run does not follow: named with the reason unless
// nothing is there to leave.
void logpfadNennen(const QString& pfad, const QString& grund, QStringList& liste)
{
    if (pfad.trimmed().isEmpty())
        return;
    for (const QString& t : pfad.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts))
        if (t.trimmed() == u"." || t.trimmed() == u"..") {
            liste << pfad + QStringLiteral(" - ungültiger Pfad");
            return;
        }
    if (!OrdnerErreichbar(pfad))
        return;
    liste << pfad + QStringLiteral(" - ") + grund;
}

// The home folder `home` of `login` and then its shares: the one the log
// names for this folder and the user's own ("<login>$", "<login>", the
// share the path itself is) where they are on it. A folder another account
// holds at, above or below it stays; a share stays while its folder does.
void homeLoeschen(const QString& login, const QString& home, const QString& logFreigabe, ImportlogErgebnis& e,
                  ImportlogAnzeige& a)
{
    if (home.trimmed().isEmpty())
        return;
    QString lokal, srv;
    const QString loeschpfad = HomeLoeschpfad(home, &lokal, &srv);
    const QStringList teile = home.mid(2).split(u'\\', Qt::SkipEmptyParts);
    const bool freigabeWurzel = home.startsWith(QLatin1String("\\\\")) && teile.size() == 2;
    // A home that is a share of its own, deleted with its folder by an
    // earlier run: nothing is left to judge.
    if (freigabeWurzel && !OrdnerErreichbar(loeschpfad) &&
        !DateiserverAktiv().freigabe(teile.at(0), teile.at(1)) &&
        (logFreigabe.isEmpty() || !DateiserverAktiv().freigabe(teile.at(0), logFreigabe)))
        return;
    // Only the user's own folder strictly below a configured home base.
    const QStringList basen = HomeGrundpfade();
    QString sperre = LoeschordnerGesperrt(home, login, basen);
    if (sperre.isEmpty() && !lokal.isEmpty())
        sperre = LoeschordnerGesperrt(lokal, login, basen, srv);
    if (!sperre.isEmpty()) {
        Debuglog(QStringLiteral("FEHLER! ") + home + QStringLiteral(" wird nicht gelöscht (") + sperre +
                 QStringLiteral(")"));
        e.geschuetzt << home + QStringLiteral(" - ") + sperre;
        return;
    }
    // The shares on this folder, judged before the folder goes.
    const OrdnerOrt ort = OrdnerOrtBestimmen(home);
    const QString server = srv.isEmpty() ? ort.server : srv;
    const QString ordner = lokal.isEmpty() ? ort.lokal : lokal;
    QStringList namen;
    for (const QString& n : {logFreigabe.trimmed(), freigabeWurzel ? teile.at(1) : QString(),
                             login.trimmed() + u'$', login.trimmed()})
        if (!n.isEmpty() && !namen.contains(n, Qt::CaseInsensitive))
            namen << n;
    QStringList freigaben;
    for (const QString& n : std::as_const(namen)) {
        const std::optional<Freigabe> f =
            server.isEmpty() ? std::nullopt : DateiserverAktiv().freigabe(server, n);
        if (!f)
            continue;
        QString grund = FreigabeLoeschzielGesperrt(server, n, {}, login, basen);
        // Both are folders of the share's server: a client of a remote file
        // server has no local computer to take them for.
        if (grund.isEmpty() && !OrdnerGleich(f->pfad, ordner, nullptr, server))
            grund = QStringLiteral("nicht die Freigabe des Homedirectorys (") + f->pfad + u')';
        if (!grund.isEmpty()) {
            // A share of another name is not the user's: named only when the log names it.
            if (n.compare(logFreigabe.trimmed(), Qt::CaseInsensitive) == 0 || OrdnerGehoertUser(n, login))
                e.geschuetzt << QStringLiteral("Freigabe ") + n + QStringLiteral(" - ") + grund;
            continue;
        }
        freigaben << n;
    }
    bool geloescht = false;
    const QString rest = ordnerLoeschen(loeschpfad, &geloescht);
    if (geloescht)
        ++e.homes;
    // The shares go after their folder: while the folder is left, they still reach it.
    if (!rest.isEmpty()) {
        e.fehler << home + QStringLiteral(" - ") + rest +
                        (freigaben.isEmpty()
                             ? QString()
                             : QStringLiteral(", Freigabe ") + freigaben.join(QStringLiteral(", ")) +
                                   QStringLiteral(" bleibt"));
        return;
    }
    for (const QString& n : std::as_const(freigaben)) {
        const int r = FreigabeLoeschen(n, server);
        if (r == 0 || !DateiserverAktiv().freigabe(server, n)) {
            a.text(QStringLiteral("Freigabe wird gelöscht: ") + n);
            ++e.freigaben;
            continue;
        }
        Debuglog(QStringLiteral("FEHLER! Freigabe ") + n + QStringLiteral(" auf ") + server +
                 QStringLiteral(" nicht gelöscht (") + QString::number(r) + u')');
        e.fehler << QStringLiteral("Freigabe ") + n + QStringLiteral(" auf ") + server +
                        QStringLiteral(" - nicht gelöscht (Fehler ") + QString::number(r) + u')';
    }
}

} // namespace

ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& logeintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const ImportlogVermerk& vermerk, ImportlogAnzeige* anzeige)
{
    OhneAnzeige ohne;
    ImportlogAnzeige& a = anzeige ? *anzeige : ohne;
    ImportlogErgebnis e;
    GroessenWarnung = groessenWarnung;
    const Importaktenpruefung& p = vermerk.pruefung;
    const Lage lage = p.ok() ? lageLesen(p.akte) : Lage();
    // The accounts the record names only as announced and the log has no
    // line for (its run ended first) go with it.
    QList<Logeintrag> eintraege = logeintraege;
    for (const QString& login : lage.eigene)
        if (std::none_of(logeintraege.cbegin(), logeintraege.cend(), [&](const Logeintrag& x) {
                return x.Loginname.trimmed().compare(login, Qt::CaseInsensitive) == 0;
            }))
            eintraege << Logeintrag{QStringLiteral("Kill"), login, {}, {}, {}};
    if (eintraege.isEmpty()) {
        Meldung(QStringLiteral("Bitte wählen Sie erst eine Importdatei aus!"), MB::OK + MB::Critical,
                QStringLiteral("Keine User in Auswahl"));
        return e;
    }
    int n = 0;
    for (const Logeintrag& x : eintraege)
        if (x.Markierung == u"Kill")
            ++n;
    QString frage =
        QString::number(n) + QStringLiteral(" User löschen?") + kCrLf + QStringLiteral("EINSTELLUNG:");
    for (const QString& z : UserLoeschOptionszeilen(optionen))
        frage += kCrLf + z;
    if (Meldung(frage, MB::YesNo + MB::Critical, QStringLiteral("Löschen von Benutzerkonten")) !=
        MB::AntwortYes)
        return e;
    e.gelaufen = true;
    LoeschStatistik = {};
    a.bereich(int(eintraege.size()));
    a.wert(1);
    a.titel(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    Modul.AD_Geaendert = true;

    // The log as a whole: only a log its import's record names, with its
    // account file as the run wrote it, is acted on.
    if (!p.ok()) {
        for (const Logeintrag& x : eintraege)
            if (x.Markierung == u"Kill" && !x.Loginname.isEmpty() && !e.ohneVermerk.contains(x.Loginname))
                e.ohneVermerk << x.Loginname;
        if (p.gefunden) {
            e.verweigert = p.grund;
            e.ohneVermerk.clear();
        }
        Debuglog(QStringLiteral("FEHLER! Löschen nach Importlogfile - ") +
                 (p.gefunden ? p.grund : QStringLiteral("kein Vermerk des Imports im Verzeichnis")));
    }

    // The guard first: a protected, empty or malformed login, or an account
    // the import did not make, is touched by no pass.
    QList<int> marke;
    QHash<int, Konto> konten;
    bool kontoVerweigert = false;
    for (int i = 0; i < eintraege.size() && p.ok(); ++i) {
        const Logeintrag& x = eintraege.at(i);
        if (x.Markierung != u"Kill")
            continue;
        const Konto k = kontoPruefen(x.Loginname, lage);
        konten.insert(i, k);
        if (k.art == Konto::Eigenes || k.art == Konto::Keins) {
            marke << i;
        } else if (k.art == Konto::Erledigt) {
            if (!e.erledigt.contains(x.Loginname))
                e.erledigt << x.Loginname;
        } else if (k.art == Konto::Fremd || k.art == Konto::Verschoben) {
            Debuglog(QStringLiteral("FEHLER! Löschen ") + x.Loginname + QStringLiteral(" - ") + k.grund);
            kontoVerweigert = true;
            (k.art == Konto::Fremd ? e.fremd : e.verschoben) << x.Loginname + QStringLiteral(" - ") + k.grund;
        } else {
            Debuglog(QStringLiteral("FEHLER! Löschen ") + x.Loginname + QStringLiteral(" - ") + k.grund);
            kontoVerweigert = true;
            e.geschuetzt << (x.Loginname.isEmpty() ? QStringLiteral("(leer)") : x.Loginname) +
                                QStringLiteral(" - ") + k.grund;
        }
    }
    auto eigen = [&](int i) -> Konto& { return konten[i]; };

    // Mailboxes before the accounts: afterwards no mailbox can be found. An
    // account whose mailbox stays stays too, so a second run finds it.
    if (optionen.Exchange) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Exchange-Mailboxes ..."));
        for (int i : std::as_const(marke)) {
            Konto& k = eigen(i);
            if (k.art != Konto::Eigenes)
                continue;
            const QString& login = eintraege.at(i).Loginname;
            a.text(QStringLiteral("Lösche Exchange-Mailbox: ") + login);
            a.wert(i + 1);
            const QString postfach = MailboxLoeschen(login);
            if (postfach.endsWith(QStringLiteral("erfolgreich gelöscht!")))
                continue;
            Debuglog(QStringLiteral("FEHLER! ") + postfach);
            k.bleibt = true;
            e.fehler << login + QStringLiteral(" - Mailbox nicht gelöscht: ") + postfach +
                            QStringLiteral(" - Konto, Home und Profil bleiben");
        }
    }

    // The account proven above, by its own object. After a failure the
    // directory is asked: a deletion whose reply was lost is done.
    a.titel(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    for (int i : std::as_const(marke)) {
        Konto& k = eigen(i);
        const QString& login = eintraege.at(i).Loginname;
        a.text(QStringLiteral("Lösche User: ") + login);
        a.wert(i);
        if (k.art != Konto::Eigenes || k.bleibt)
            continue;
        AdsObjekt o = AdsBinden(k.pfad);
        QString fehler = o.gueltig() ? QString() : o.Fehlertext();
        bool versucht = false, geloescht = false;
        if (o.gueltig() && AdsSidAusWert(o.Get(QStringLiteral("objectSid"))).toUpper() == k.sid) {
            versucht = true;
            geloescht = o.DeleteObject();
            fehler = o.Fehlertext();
        }
        AdsFehlerLoeschen();
        if (geloescht) {
            ++e.konten;
            continue;
        }
        if (kontoWeg(k)) {
            // Gone all the same: the reply was lost, or an earlier entry of
            // the same account deleted it.
            if (versucht) {
                Debuglog(QStringLiteral("Löschen ") + login + QStringLiteral(" meldete ") + fehler +
                         QStringLiteral(", das Konto ist gelöscht"));
                ++e.konten;
            }
            continue;
        }
        k.bleibt = true;
        if (fehler.isEmpty())
            fehler = QStringLiteral("Konto nicht mehr das geprüfte");
        Debuglog(QStringLiteral("FEHLER! Löschen ") + login + QStringLiteral(" - ") + fehler);
        e.fehler << login + QStringLiteral(" - Konto nicht gelöscht: ") + fehler.simplified() +
                        QStringLiteral(" - Home und Profil bleiben");
    }
    QList<int> frei;
    for (int i : std::as_const(marke))
        if (!eigen(i).bleibt)
            frei << i;
    QHash<int, Ziele> ziele;

    // The folders of each entry: the account's own paths as read before it
    // went (the log's path only where it names the same folder); without an
    // account, the log's folders only of a login the import recorded an
    // account for. Every path of the log not followed is named.
    for (int i : std::as_const(frei)) {
        const Logeintrag& x = eintraege.at(i);
        const Konto& k = eigen(i);
        Ziele& z = ziele[i];
        if (k.art == Konto::Eigenes) {
            z.home = k.home;
            z.profil = k.profil;
            const bool gleich =
                !x.Homepfad.trimmed().isEmpty() && !k.home.isEmpty() && OrdnerGleich(x.Homepfad, k.home);
            z.freigabe = gleich ? x.Freigabe : QString();
            if (optionen.Homes && !gleich)
                logpfadNennen(x.Homepfad,
                              QStringLiteral("nicht das Homeverzeichnis von ") + x.Loginname +
                                  QStringLiteral(" (") +
                                  (k.home.isEmpty() ? QStringLiteral("keines") : k.home) + u')',
                              e.geschuetzt);
            if (optionen.Profile && !x.Profilpfad.trimmed().isEmpty() &&
                (k.profil.isEmpty() || !OrdnerGleich(x.Profilpfad, k.profil)))
                logpfadNennen(x.Profilpfad,
                              QStringLiteral("nicht das Profilverzeichnis von ") + x.Loginname +
                                  QStringLiteral(" (") +
                                  (k.profil.isEmpty() ? QStringLiteral("keines") : k.profil) + u')',
                              e.geschuetzt);
        } else if (k.vermerkt) {
            z.home = x.Homepfad;
            z.profil = x.Profilpfad;
            z.freigabe = x.Freigabe;
        } else {
            const QString grund = QStringLiteral("kein Konto ") + x.Loginname +
                                  QStringLiteral(", und dieser Import hat kein Konto dieses Namens angelegt");
            if (optionen.Homes)
                logpfadNennen(x.Homepfad, grund, e.geschuetzt);
            if (optionen.Profile)
                logpfadNennen(x.Profilpfad, grund, e.geschuetzt);
        }
    }

    if (optionen.Homes) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Homedirectories ..."));
        for (int i : std::as_const(frei)) {
            const Logeintrag& x = eintraege.at(i);
            const Ziele& z = ziele[i];
            a.text(QStringLiteral("Lösche Homedirectory: ") + z.home);
            a.wert(i + 1);
            const qsizetype vorher = e.fehler.size();
            homeLoeschen(x.Loginname, z.home, z.freigabe, e, a);
            if (e.fehler.size() > vorher)
                eigen(i).bleibt = true;
        }
    }

    if (optionen.Profile) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Profildirectories ..."));
        for (int i : std::as_const(frei)) {
            const Logeintrag& x = eintraege.at(i);
            const QString& profil = ziele[i].profil;
            a.text(QStringLiteral("Lösche Profildirectory: ") + profil);
            a.wert(i + 1);
            if (profil.isEmpty())
                continue;
            if (!EigenesProfil(profil, x.Loginname)) {
                Debuglog(QStringLiteral("FEHLER! ") + profil +
                         QStringLiteral("ist möglicherweise ein gemeinsames (Mandatory) Profil!  "
                                        "Löschen wird abgebrochen..."));
                e.geschuetzt << profil + QStringLiteral(" - gemeinsames Profil");
                continue;
            }
            const QString sperre = LoeschordnerGesperrt(profil, x.Loginname, ProfilGrundpfade());
            if (!sperre.isEmpty()) {
                e.geschuetzt << profil + QStringLiteral(" - ") + sperre;
                continue;
            }
            bool geloescht = false;
            for (const QString& v : QStringList{QString()} + ProfilVersionen()) {
                const QString pv = profil + v;
                bool weg = false;
                const QString rest = ordnerLoeschen(pv, &weg);
                geloescht = geloescht || weg;
                if (!rest.isEmpty()) {
                    e.fehler << pv + QStringLiteral(" - ") + rest;
                    eigen(i).bleibt = true;
                }
            }
            if (geloescht)
                ++e.profile;
        }
    }
    a.schliessen();
    // What was taken back whole is marked on the record: a second run by
    // this log finishes only the rest.
    if (p.ok()) {
        QStringList erledigt;
        for (int i : std::as_const(frei)) {
            const Konto& k = eigen(i);
            if (!k.bleibt && k.vermerkt && !k.guid.isEmpty() && (k.art == Konto::Keins || kontoWeg(k)))
                erledigt << k.guid;
        }
        if (const QString f = ImportakteErledigt(p.akte, erledigt); !f.isEmpty())
            e.fehler << f;
    }
    AdsFehlerLoeschen();
    QString summe = QString::number(e.profile) + QStringLiteral(" Profilverzeichnisse") + kCrLf +
                    QString::number(e.homes) + QStringLiteral(" Homeverzeichnisse") + kCrLf +
                    QString::number(LoeschStatistik.Dateien) + QStringLiteral(" Dateien gelöscht") + kCrLf +
                    QString::number(LoeschStatistik.Ordner) + QStringLiteral(" Unterordner gelöscht") +
                    kCrLf + UserLoeschKilobyte(LoeschStatistik.Groesse) +
                    QStringLiteral(" kb Speicher freigesetzt") + kCrLf + QString::number(e.konten) +
                    QStringLiteral(" Benutzerkonten gelöscht") + kCrLf + QString::number(e.freigaben) +
                    QStringLiteral(" Freigaben gelöscht") + kCrLf;
    summe += liste(QString::number(e.fehler.size()) +
                       QStringLiteral(" Fehler - bleibt für einen weiteren Lauf mit diesem Logfile:"),
                   e.fehler);
    summe += liste(QStringLiteral("Nicht gelöscht - nicht von diesem Import angelegt:"), e.fremd);
    summe +=
        liste(QStringLiteral("Nicht gelöscht - aus dem Schuljahr dieses Imports verschoben:"), e.verschoben);
    summe += liste(QStringLiteral("Nicht gelöscht (geschützt):"), e.geschuetzt);
    if (kontoVerweigert)
        summe += ImportlogAuswahlHinweis + kCrLf;
    summe +=
        liste(QStringLiteral("Bereits bei einem früheren Löschen nach diesem Logfile gelöscht:"), e.erledigt);
    if (!e.ohneVermerk.isEmpty())
        summe += liste(QStringLiteral("Nicht gelöscht - zu diesem Logfile sind keine angelegten Konten "
                                      "im Verzeichnis vermerkt (Logfile einer früheren Programmversion "
                                      "oder aus einer Sicherung):"),
                       e.ohneVermerk) +
                 ImportlogAuswahlHinweis + kCrLf;
    if (!e.verweigert.isEmpty())
        summe +=
            liste(QStringLiteral("Nichts gelöscht - das Logfile passt nicht zum Vermerk seines Imports:"),
                  {e.verweigert}) +
            ImportlogAuswahlHinweis + kCrLf;
    Meldung(summe, e.fehler.isEmpty() ? MB::OK : MB::OK + MB::Exclamation, QString());
    return e;
}

ImportlogVermerk ImportlogVermerkLesen(const QString& logpfad, QString* verweigert)
{
    ImportlogVermerk v;
    if (verweigert)
        verweigert->clear();
    const EigeneDateiGelesen log = EigeneDateiLesen(logpfad);
    const QString kontenpfad = ImportlogKontendatei(logpfad);
    const EigeneDateiGelesen konten = EigeneDateiLesen(kontenpfad);
    if (log.verweigert() || konten.verweigert()) {
        if (verweigert)
            *verweigert = log.verweigert() ? log.meldung(logpfad) : konten.meldung(kontenpfad);
        return v;
    }
    if (!log.gelesen())
        return v;
    v.pruefung =
        ImportaktePruefen(QFileInfo(logpfad).fileName(), log.inhalt,
                          konten.gelesen() ? std::optional<QByteArray>(konten.inhalt) : std::nullopt);
    return v;
}
