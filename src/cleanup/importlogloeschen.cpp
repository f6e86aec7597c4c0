#include "cleanup/importlogloeschen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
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

#include <QHash>

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class OhneAnzeige : public ImportlogAnzeige {};

// The entry's account as the guard found it.
struct Konto {
    enum Art {
        Keins,       // no account of this login: only the folders are left
        Eigenes,     // the import's own account: it goes first, then its folders
        Gesperrt,    // refused: the entry is touched by no pass
        OhneVermerk, // the log's import recorded no account at all
    };
    Art art = Keins;
    QString pfad; // LDAP path of the proven account
    QString sid;
    QString grund;
    // A step of this account failed (mailbox, account): its folders stay.
    bool bleibt = false;
};

QString containerDn(const QString& container)
{
    const QString c = container.trimmed();
    if (c.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive)) {
        const AdsPfad p = AdsPfadZerlegen(c);
        return p.art == AdsPfad::LdapObjekt ? p.dn : QString();
    }
    return c.contains(u'=') ? c : QString();
}

// The account of the login, proven against the import's record: its SID
// and login recorded together, its place in one of the recorded containers,
// and not protected.
Konto kontoPruefen(const QString& login, const ImportlogVermerk& v)
{
    Konto k;
    k.art = Konto::Gesperrt;
    const UserSperre s = UserLoeschSperre(login);
    if (s.art != UserSperre::Frei) {
        k.grund = s.art == UserSperre::Administrator ? QStringLiteral("Administrator") : s.grund;
        return k;
    }
    const QString pfad = UserADsPath(login);
    AdsFehlerLoeschen();
    if (pfad.isEmpty()) {
        // Not found by the search: an account the WinNT path still reaches
        // cannot be judged.
        const QString winnt = WinntUserPfad(Modul.Domaene, login);
        const bool da = !winnt.isEmpty() && AdsBinden(winnt).gueltig();
        AdsFehlerLoeschen();
        if (da) {
            k.grund = QStringLiteral("Konto nicht lesbar");
            return k;
        }
        k.art = Konto::Keins;
        return k;
    }
    AdsObjekt konto = AdsBinden(pfad);
    const QString sid =
        konto.gueltig() ? AdsSidAusWert(konto.Get(QStringLiteral("objectSid"))).toUpper() : QString();
    const QString dn = konto.gueltig() ? konto.DistinguishedName() : QString();
    AdsFehlerLoeschen();
    if (sid.isEmpty() || dn.isEmpty()) {
        k.grund = QStringLiteral("Konto nicht lesbar");
        return k;
    }
    if (v.konten.isEmpty()) {
        k.art = Konto::OhneVermerk;
        return k;
    }
    bool vermerkt = false;
    for (const ImportlogKonto& r : v.konten)
        vermerkt = vermerkt ||
                   (r.sid == sid && !r.login.isEmpty() && r.login.compare(login, Qt::CaseInsensitive) == 0);
    if (!vermerkt) {
        k.grund = QStringLiteral("nicht von diesem Import angelegt (") + dn +
                  QStringLiteral(") - Konto nicht gelöscht");
        return k;
    }
    bool imContainer = false;
    for (const QString& c : v.container) {
        const QString cdn = containerDn(c);
        imContainer = imContainer || (!cdn.isEmpty() && AdsDnUnter(dn, cdn));
    }
    if (!imContainer) {
        k.grund = (v.container.isEmpty() ? QStringLiteral("kein Container dieses Imports vermerkt (")
                                         : QStringLiteral("nicht in den Containern dieses Imports (")) +
                  dn + QStringLiteral(") - Konto nicht gelöscht");
        return k;
    }
    const QString geschuetzt = GeschuetztesObjekt(QStringLiteral("LDAP://") + dn);
    AdsFehlerLoeschen();
    if (!geschuetzt.isEmpty()) {
        k.grund = geschuetzt + QStringLiteral(" - Konto nicht gelöscht");
        return k;
    }
    k.art = Konto::Eigenes;
    k.pfad = QStringLiteral("LDAP://") + dn;
    k.sid = sid;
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

} // namespace

ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& eintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const ImportlogVermerk& vermerk, ImportlogAnzeige* anzeige)
{
    OhneAnzeige ohne;
    ImportlogAnzeige& a = anzeige ? *anzeige : ohne;
    ImportlogErgebnis e;
    GroessenWarnung = groessenWarnung;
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

    // The guard first: a protected, empty or malformed login, or an account
    // the import did not make, is touched by no pass.
    QList<int> marke;
    QHash<int, Konto> konten;
    for (int i = 0; i < eintraege.size(); ++i) {
        const Logeintrag& x = eintraege.at(i);
        if (x.Markierung != u"Kill")
            continue;
        const Konto k = kontoPruefen(x.Loginname, vermerk);
        konten.insert(i, k);
        if (k.art == Konto::Eigenes || k.art == Konto::Keins) {
            marke << i;
        } else if (k.art == Konto::OhneVermerk) {
            Debuglog(QStringLiteral("FEHLER! Löschen ") + x.Loginname +
                     QStringLiteral(" - kein Konto dieses Imports vermerkt"));
            if (!e.ohneVermerk.contains(x.Loginname))
                e.ohneVermerk << x.Loginname;
        } else {
            Debuglog(QStringLiteral("FEHLER! Löschen ") + x.Loginname + QStringLiteral(" - ") + k.grund);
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

    if (optionen.Homes) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Homedirectories ..."));
        for (int i : std::as_const(frei)) {
            const Logeintrag& x = eintraege.at(i);
            a.text(QStringLiteral("Lösche Homedirectory: ") + x.Homepfad);
            a.wert(i + 1);
            if (x.Homepfad.isEmpty())
                continue;
            QString lokal, srv;
            const QString loeschpfad = HomeLoeschpfad(x.Homepfad, &lokal, &srv);
            // A home that is a share of its own, deleted with its folder by
            // an earlier run: nothing is left to judge.
            const QStringList teile = x.Homepfad.mid(2).split(u'\\', Qt::SkipEmptyParts);
            if (x.Homepfad.startsWith(QLatin1String("\\\\")) && teile.size() == 2 &&
                !OrdnerErreichbar(loeschpfad) && !DateiserverAktiv().freigabe(teile.at(0), teile.at(1)) &&
                (x.Freigabe.isEmpty() || !DateiserverAktiv().freigabe(teile.at(0), x.Freigabe)))
                continue;
            // Only the user's own folder strictly below a configured home base.
            const QStringList basen = HomeGrundpfade();
            QString sperre = LoeschordnerGesperrt(x.Homepfad, x.Loginname, basen);
            if (sperre.isEmpty() && !lokal.isEmpty())
                sperre = LoeschordnerGesperrt(lokal, x.Loginname, basen, srv);
            if (!sperre.isEmpty()) {
                Debuglog(QStringLiteral("FEHLER! ") + x.Homepfad + QStringLiteral(" wird nicht gelöscht (") +
                         sperre + QStringLiteral(")"));
                e.geschuetzt << x.Homepfad + QStringLiteral(" - ") + sperre;
                continue;
            }
            // The share only when it is the user's own (its name the login,
            // with or without "$") on this folder: judged before the folder goes.
            QString freigabeGrund;
            std::optional<Freigabe> f;
            if (!x.Freigabe.isEmpty()) {
                const OrdnerOrt ort = OrdnerOrtBestimmen(x.Homepfad);
                const QString server = srv.isEmpty() ? ort.server : srv;
                f = server.isEmpty() ? std::nullopt : DateiserverAktiv().freigabe(server, x.Freigabe);
                if (f) {
                    freigabeGrund = FreigabeLoeschzielGesperrt(server, x.Freigabe, {}, x.Loginname, basen);
                    if (freigabeGrund.isEmpty() &&
                        !OrdnerGleich(f->pfad, lokal.isEmpty() ? ort.lokal : lokal))
                        freigabeGrund = QStringLiteral("nicht die Freigabe des Homedirectorys");
                }
                srv = server;
            }
            bool geloescht = false;
            const QString rest = ordnerLoeschen(loeschpfad, &geloescht);
            if (geloescht)
                ++e.homes;
            // The share goes after its folder: while the folder is left, the
            // path the log recorded still reaches it.
            if (!rest.isEmpty()) {
                e.fehler << x.Homepfad + QStringLiteral(" - ") + rest +
                                (f ? QStringLiteral(", Freigabe ") + x.Freigabe + QStringLiteral(" bleibt")
                                   : QString());
                continue;
            }
            if (!f)
                continue;
            if (!freigabeGrund.isEmpty()) {
                e.geschuetzt << QStringLiteral("Freigabe ") + x.Freigabe + QStringLiteral(" - ") +
                                    freigabeGrund;
                continue;
            }
            const int r = FreigabeLoeschen(x.Freigabe, srv);
            if (r == 0 || !DateiserverAktiv().freigabe(srv, x.Freigabe)) {
                a.text(QStringLiteral("Freigabe wird gelöscht: ") + x.Freigabe);
                continue;
            }
            Debuglog(QStringLiteral("FEHLER! Freigabe ") + x.Freigabe + QStringLiteral(" auf ") + srv +
                     QStringLiteral(" nicht gelöscht (") + QString::number(r) + u')');
            e.fehler << QStringLiteral("Freigabe ") + x.Freigabe + QStringLiteral(" auf ") + srv +
                            QStringLiteral(" - nicht gelöscht (Fehler ") + QString::number(r) + u')';
        }
    }

    if (optionen.Profile) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Profildirectories ..."));
        for (int i : std::as_const(frei)) {
            const Logeintrag& x = eintraege.at(i);
            a.text(QStringLiteral("Lösche Profildirectory: ") + x.Profilpfad);
            a.wert(i + 1);
            if (x.Profilpfad.isEmpty())
                continue;
            if (!EigenesProfil(x.Profilpfad, x.Loginname)) {
                Debuglog(QStringLiteral("FEHLER! ") + x.Profilpfad +
                         QStringLiteral("ist möglicherweise ein gemeinsames (Mandatory) Profil!  "
                                        "Löschen wird abgebrochen..."));
                e.geschuetzt << x.Profilpfad + QStringLiteral(" - gemeinsames Profil");
                continue;
            }
            const QString sperre = LoeschordnerGesperrt(x.Profilpfad, x.Loginname, ProfilGrundpfade());
            if (!sperre.isEmpty()) {
                e.geschuetzt << x.Profilpfad + QStringLiteral(" - ") + sperre;
                continue;
            }
            bool geloescht = false;
            for (const QString& v : QStringList{QString()} + ProfilVersionen()) {
                const QString p = x.Profilpfad + v;
                bool weg = false;
                const QString rest = ordnerLoeschen(p, &weg);
                geloescht = geloescht || weg;
                if (!rest.isEmpty())
                    e.fehler << p + QStringLiteral(" - ") + rest;
            }
            if (geloescht)
                ++e.profile;
        }
    }
    a.schliessen();
    AdsFehlerLoeschen();
    QString summe = QString::number(e.profile) + QStringLiteral(" Profilverzeichnisse") + kCrLf +
                    QString::number(e.homes) + QStringLiteral(" Homeverzeichnisse") + kCrLf +
                    QString::number(LoeschStatistik.Dateien) + QStringLiteral(" Dateien gelöscht") + kCrLf +
                    QString::number(LoeschStatistik.Ordner) + QStringLiteral(" Unterordner gelöscht") +
                    kCrLf + UserLoeschKilobyte(LoeschStatistik.Groesse) +
                    QStringLiteral(" kb Speicher freigesetzt") + kCrLf;
    summe += liste(QString::number(e.fehler.size()) +
                       QStringLiteral(" Fehler - bleibt für einen weiteren Lauf mit diesem Logfile:"),
                   e.fehler);
    summe += liste(QStringLiteral("Nicht gelöscht (geschützt):"), e.geschuetzt);
    if (!e.ohneVermerk.isEmpty())
        summe += liste(QStringLiteral("Nicht gelöscht - zu diesem Logfile sind keine angelegten Konten "
                                      "vermerkt (Logfile eines früheren Imports):"),
                       e.ohneVermerk) +
                 ImportlogAuswahlHinweis + kCrLf;
    Meldung(summe, e.fehler.isEmpty() ? MB::OK : MB::OK + MB::Exclamation, QString());
    return e;
}
