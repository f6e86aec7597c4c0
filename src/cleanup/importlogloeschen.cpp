#include "cleanup/importlogloeschen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/postfach.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class OhneAnzeige : public ImportlogAnzeige {};

// The domain's WinNT container: through the domain controller's name as the
// log's run used it, else the domain's.
AdsObjekt winntContainer(QString& name)
{
    for (const QString& n : {Modul.Domaenencontroller, Modul.Domaene}) {
        if (n.trimmed().isEmpty() || n.contains(u'/') || n.contains(u','))
            continue;
        AdsObjekt c = AdsBinden(QStringLiteral("WinNT://") + n);
        AdsFehlerLoeschen();
        if (c.gueltig()) {
            name = n;
            return c;
        }
    }
    return {};
}

// Why the entry's account is not one the import made; empty when the
// import's record names its SID, or there is no such account (then only its
// folders are left, which the folder rules guard).
QString fremdesKonto(const QString& login, const QString& dom, const QStringList& konten)
{
    const QString pfad = UserADsPath(login);
    AdsFehlerLoeschen();
    if (pfad.isEmpty()) {
        const QString winnt = WinntUserPfad(dom, login);
        const bool da = !dom.isEmpty() && !winnt.isEmpty() && AdsBinden(winnt).gueltig();
        AdsFehlerLoeschen();
        return da ? QStringLiteral("Konto nicht lesbar") : QString();
    }
    AdsObjekt konto = AdsBinden(pfad);
    const QString sid =
        konto.gueltig() ? AdsSidAusWert(konto.Get(QStringLiteral("objectSid"))).toUpper() : QString();
    AdsFehlerLoeschen();
    if (!sid.isEmpty() && konten.contains(sid))
        return {};
    return konten.isEmpty() ? QStringLiteral("kein Konto dieses Imports vermerkt - Konto nicht gelöscht")
                            : QStringLiteral("nicht von diesem Import angelegt (") +
                                  AdsPfadZerlegen(pfad).dn + QStringLiteral(") - Konto nicht gelöscht");
}

} // namespace

ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& eintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const QStringList& importKonten, ImportlogAnzeige* anzeige)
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
    QString dom;
    AdsObjekt c = winntContainer(dom);
    QList<int> frei;
    for (int i = 0; i < eintraege.size(); ++i) {
        const Logeintrag& x = eintraege.at(i);
        if (x.Markierung != u"Kill")
            continue;
        const UserSperre s = UserLoeschSperre(x.Loginname);
        const QString fremd =
            s.art == UserSperre::Frei ? fremdesKonto(x.Loginname, dom, importKonten) : QString();
        if (s.art == UserSperre::Frei && fremd.isEmpty()) {
            frei << i;
            continue;
        }
        const QString grund = s.art == UserSperre::Administrator ? QStringLiteral("Administrator")
                              : s.art == UserSperre::Frei        ? fremd
                                                                 : s.grund;
        Debuglog(QStringLiteral("FEHLER! Löschen ") + x.Loginname + QStringLiteral(" - ") + grund);
        e.geschuetzt << (x.Loginname.isEmpty() ? QStringLiteral("(leer)") : x.Loginname) +
                            QStringLiteral(" - ") + grund;
    }

    // Mailboxes before the accounts: afterwards no mailbox can be found.
    if (optionen.Exchange) {
        a.titel(QStringLiteral("Bitte Geduld! Lösche Exchange-Mailboxes ..."));
        for (int i : std::as_const(frei)) {
            a.text(QStringLiteral("Lösche Exchange-Mailbox: ") + eintraege.at(i).Loginname);
            a.wert(i + 1);
            const QString postfach = MailboxLoeschen(eintraege.at(i).Loginname);
            if (!postfach.endsWith(QStringLiteral("erfolgreich gelöscht!")))
                Debuglog(QStringLiteral("FEHLER! ") + postfach);
        }
    }

    a.titel(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    for (int i : std::as_const(frei)) {
        const QString& login = eintraege.at(i).Loginname;
        const QString pfad = WinntUserPfad(dom, login);
        if (c.gueltig() && !pfad.isEmpty() && AdsBinden(pfad).gueltig() &&
            !c.Delete(QStringLiteral("user"), login))
            Debuglog(QStringLiteral("FEHLER! Löschen ") + login + QStringLiteral(" - ") + c.Fehlertext());
        AdsFehlerLoeschen();
        a.text(QStringLiteral("Lösche User: ") + login);
        a.wert(i);
    }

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
            if (!x.Freigabe.isEmpty()) {
                const OrdnerOrt ort = OrdnerOrtBestimmen(x.Homepfad);
                const QString server = srv.isEmpty() ? ort.server : srv;
                const std::optional<Freigabe> f =
                    server.isEmpty() ? std::nullopt : DateiserverAktiv().freigabe(server, x.Freigabe);
                freigabeGrund = FreigabeLoeschzielGesperrt(server, x.Freigabe, {}, x.Loginname, basen);
                if (freigabeGrund.isEmpty() && f &&
                    !OrdnerGleich(f->pfad, lokal.isEmpty() ? ort.lokal : lokal))
                    freigabeGrund = QStringLiteral("nicht die Freigabe des Homedirectorys");
                srv = server;
            }
            const bool da = OrdnerErreichbar(loeschpfad);
            PfadLoeschen(loeschpfad, GroessenWarnung);
            if (da && !OrdnerErreichbar(loeschpfad))
                ++e.homes;
            if (!x.Freigabe.isEmpty()) {
                if (freigabeGrund.isEmpty()) {
                    if (FreigabeLoeschen(x.Freigabe, srv) == 0)
                        a.text(QStringLiteral("Freigabe wird gelöscht: ") + x.Freigabe);
                } else {
                    e.geschuetzt << QStringLiteral("Freigabe ") + x.Freigabe + QStringLiteral(" - ") +
                                        freigabeGrund;
                }
            }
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
                const bool da = OrdnerErreichbar(p);
                PfadLoeschen(p, GroessenWarnung);
                geloescht = geloescht || (da && !OrdnerErreichbar(p));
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
    if (!e.geschuetzt.isEmpty())
        summe +=
            kCrLf + QStringLiteral("Nicht gelöscht (geschützt):") + kCrLf + e.geschuetzt.join(kCrLf) + kCrLf;
    Meldung(summe, MB::OK, QString());
    return e;
}
