#include "cleanup/importlogloeschen.h"

#include "core/debuglog.h"
#include "core/meldung.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/postfach.h"
#include "directory/suche.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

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

// Why the entry's account is not one the import made; empty when it lies
// below one of its containers or there is no such account (then only its
// folders are left, which the folder rules guard).
QString fremdesKonto(const QString& login, const QString& dom, const QStringList& container)
{
    const QString pfad = UserADsPath(login);
    AdsFehlerLoeschen();
    if (pfad.isEmpty()) {
        const QString winnt = WinntUserPfad(dom, login);
        const bool da = !dom.isEmpty() && !winnt.isEmpty() && AdsBinden(winnt).gueltig();
        AdsFehlerLoeschen();
        return da ? QStringLiteral("Container des Kontos nicht lesbar") : QString();
    }
    const QString dn = AdsPfadZerlegen(pfad).dn;
    for (const QString& c : container) {
        const AdsPfad p = AdsPfadZerlegen(c);
        const QString basis = p.art == AdsPfad::LdapObjekt ? p.dn : c;
        if (!basis.isEmpty() && AdsDnUnter(dn, basis) && AdsDnSchluessel(dn) != AdsDnSchluessel(basis))
            return {};
    }
    return container.isEmpty() ? QStringLiteral("kein Container des Imports bekannt - Konto nicht gelöscht")
                               : QStringLiteral("nicht von diesem Import angelegt (") + dn +
                                     QStringLiteral(") - Konto nicht gelöscht");
}

} // namespace

ImportlogErgebnis ImportlogUserLoeschen(const QList<Logeintrag>& eintraege,
                                        const UserLoeschOptionen& optionen, bool groessenWarnung,
                                        const QStringList& importContainer, ImportlogAnzeige* anzeige)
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
            s.art == UserSperre::Frei ? fremdesKonto(x.Loginname, dom, importContainer) : QString();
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
            MailboxLoeschen(eintraege.at(i).Loginname);
        }
    }

    a.titel(QStringLiteral("Bitte Geduld! Lösche Benutzerkonten ..."));
    for (int i : std::as_const(frei)) {
        const QString& login = eintraege.at(i).Loginname;
        const QString pfad = WinntUserPfad(dom, login);
        if (c.gueltig() && !pfad.isEmpty() && AdsBinden(pfad).gueltig())
            c.Delete(QStringLiteral("user"), login);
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
            QString sperre = UserOrdnerGesperrt(x.Homepfad, x.Loginname);
            if (sperre.isEmpty() && !lokal.isEmpty())
                sperre = UserOrdnerGesperrt(lokal, x.Loginname, srv);
            if (!sperre.isEmpty()) {
                Debuglog(QStringLiteral("FEHLER! ") + x.Homepfad + QStringLiteral(" wird nicht gelöscht (") +
                         sperre + QStringLiteral(")"));
                e.geschuetzt << x.Homepfad + QStringLiteral(" - ") + sperre;
                continue;
            }
            // The folder first (its share may be the way to it), then the share,
            // only when it is the user's own: its name is the login, with or without
            // "$".
            const bool da = OrdnerErreichbar(loeschpfad);
            PfadLoeschen(loeschpfad, GroessenWarnung);
            if (da && !OrdnerErreichbar(loeschpfad))
                ++e.homes;
            QString freigabe = x.Freigabe;
            if (freigabe.endsWith(u'$'))
                freigabe.chop(1);
            if (!x.Freigabe.isEmpty()) {
                if (!srv.isEmpty() && !x.Loginname.isEmpty() &&
                    freigabe.compare(x.Loginname, Qt::CaseInsensitive) == 0) {
                    if (FreigabeLoeschen(x.Freigabe, srv) == 0)
                        a.text(QStringLiteral("Freigabe wird gelöscht: ") + x.Freigabe);
                } else {
                    e.geschuetzt << QStringLiteral("Freigabe ") + x.Freigabe +
                                        QStringLiteral(" - nicht nach dem User benannt");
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
            const QString sperre = UserOrdnerGesperrt(x.Profilpfad, x.Loginname);
            if (!sperre.isEmpty()) {
                e.geschuetzt << x.Profilpfad + QStringLiteral(" - ") + sperre;
                continue;
            }
            bool geloescht = false;
            for (const char* v : {"", ".V2", ".V4", ".V5", ".V6"}) {
                const QString p = x.Profilpfad + QLatin1String(v);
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
