#include "schoolyear/versetzungrueckgaengig.h"

#include "app/hauptmenue.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/meldung.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/rueckgaengigrahmen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungseinstellungen.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTime>
#include <QTreeWidget>
#include <optional>

namespace {

const QString kBs = QStringLiteral("\\");
constexpr int kKontoDeaktiviert = 2;

QString rechtDerOptionen(bool full, bool read, bool write)
{
    return full    ? QStringLiteral(" /full ")
           : read  ? QStringLiteral(" /read ")
           : write ? QStringLiteral(" /change ")
                   : QString();
}

// The undo's own rights table: the pupil, the Administrator, the access groups.
QList<ACLEintrag> rechtetabelle(const QString& login, const VersetzungEinstellungen& s)
{
    QList<ACLEintrag> t;
    t << ACLEintrag{Modul.Domaene + kBs + login,
                    rechtDerOptionen(s.rechte.fullUser, s.rechte.readUser, s.rechte.writeUser)};
    if (s.admin)
        t << ACLEintrag{Modul.Domaene + QStringLiteral("\\Administrator"),
                        rechtDerOptionen(s.fullAdmin, s.readAdmin, s.writeAdmin)};
    for (const QString& item : s.rechte.gruppen) {
        if (t.size() >= 8) {
            Debuglog(QStringLiteral(
                "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge"));
            continue;
        }
        const QString wort = item.section(kBs, 1);
        const QString recht = wort == QLatin1String("Full")   ? QStringLiteral(" /full ")
                              : wort == QLatin1String("Read") ? QStringLiteral(" /read ")
                              : wort == QLatin1String("Write") || wort == QLatin1String("Change")
                                  ? QStringLiteral(" /change ")
                                  : wort;
        t << ACLEintrag{Modul.Domaene + kBs + item.section(kBs, 0, 0), recht};
    }
    return t;
}

void rechteAnwenden(const QString& ordner, const QList<ACLEintrag>& t)
{
    if (ordner.trimmed().isEmpty())
        return;
    const QString vers = QStringLiteral(" -> Versetzung - Verzeichnisrechte setzen auf: ");
    Debuglog(VerzeichnisrechteSetzen(ordner, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                     QStringLiteral(" /dir /grant"), true) +
             vers + ordner + QStringLiteral(" - für: Administrator"));
    Debuglog(VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-18"), QStringLiteral(" /full /sid"),
                                     QStringLiteral(" /dir /set"), false) +
             vers + ordner + QStringLiteral(" - für: Lokales System"));
    for (const ACLEintrag& e : t) {
        const QString gross = e.Trustee.toUpper();
        const bool admins = gross == QStringLiteral("ADMINISTRATOREN") ||
                            gross == (Modul.Domaene + QStringLiteral("\\Administratoren")).toUpper();
        const QString r =
            admins ? VerzeichnisrechteSetzen(ordner, QStringLiteral("S-1-5-32-544"),
                                             e.Recht + QStringLiteral(" /sid"), QStringLiteral(" /dir /set"),
                                             false)
                   : VerzeichnisrechteSetzen(ordner, e.Trustee, e.Recht, QStringLiteral(" /dir /set"), false);
        Debuglog(r + QStringLiteral(" -> User editieren - Verzeichnisrechte setzen auf: ") + ordner +
                 QStringLiteral(" - für: ") + e.Trustee);
    }
}

// True (with a counted error and a log line) when the guard refuses one of the folders.
bool OrdnerZurueckGesperrt(const QString& art, const PlanEintrag& e, const QStringList& ordner,
                           const OrdnerZurueckArt& a, Schuelerbericht& b)
{
    if (!a.sperre)
        return false;
    for (const QString& o : ordner) {
        if (o.trimmed().isEmpty())
            continue;
        const QString grund = a.sperre(o);
        if (!grund.isEmpty()) {
            ++b.fehler;
            b.log(QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + o + QStringLiteral(" von ") +
                  e.Loginname + QStringLiteral(" bleibt wo er ist (") + grund + QLatin1Char(')'));
            return true;
        }
    }
    return false;
}

// A change of an undo step the platform refused: in the pupil's row, counted.
void rueckFehler(Schuelerbericht& b, const QString& zeile)
{
    ++b.fehler;
    b.log(zeile);
}

// A folder made for the way back ("OK", or empty when it was there).
void ordnerFuerRueckweg(Schuelerbericht& b, const QString& art, const QString& ordner)
{
    if (const QString r = OrdnerAnlegen(ordner); !r.isEmpty() && r != QLatin1String("OK"))
        rueckFehler(b, QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + ordner +
                           QStringLiteral(" nicht angelegt - ") + r);
}

} // namespace

void SchuelerHomeZurueck(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                         const OrdnerZurueckArt& art)
{
    auto log = [&b](const QString& t) { b.log(t); };
    if (OrdnerZurueckGesperrt(QStringLiteral("Home"), e, {e.HomeNeu, e.HomeAlt}, art, b))
        return;
    if (art.lokalNurOrdner && e.HomeAlt.trimmed().isEmpty()) {
        // No old folder to go back to: folder, share and path stay.
        log(QStringLiteral("FEHLER! Home: ") + e.HomeNeu +
            QStringLiteral(" hatte keinen alten Ordner - Ordner, Freigabe und Homepfad bleiben unverändert"));
        return;
    }
    if (art.ordner && e.HomeNeu.trimmed().isEmpty()) {
        // Promoted without a home folder: nothing to move back.
        if (!e.HomeAlt.trimmed().isEmpty())
            ordnerFuerRueckweg(b, QStringLiteral("Home"), e.HomeAlt);
    } else if (art.ordner) {
        // A folder missing here that cannot be made fails the move below, which reports it.
        std::ignore = OrdnerAnlegen(e.HomeNeu);
        b.info(QStringLiteral("Verschiebe Home... ") + e.HomeNeu.left(65) + QStringLiteral(" -> ") +
               e.HomeAlt + QStringLiteral("..."));
        const QString r = GleicherOrdner(e.HomeNeu, e.HomeAlt) ? QStringLiteral("OK")
                                                               : OrdnerVerschieben(e.HomeNeu, e.HomeAlt);
        if (r == QLatin1String("OK")) {
            log(QStringLiteral("Home: ") + e.HomeAlt + QStringLiteral(" erfolgreich verschoben "));
        } else {
            // The data stays in the run's folder: so do the share and the
            // path that serve it.
            ++b.fehler;
            log(QStringLiteral("FEHLER! Home: ") + e.HomeAlt + QStringLiteral(" nicht verschoben - ") + r);
            log(QStringLiteral("FEHLER! Home: ") + e.Loginname +
                QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            return;
        }
    }
    if (e.HomeAlt.trimmed().isEmpty())
        return;
    if (art.lokalNurOrdner && !e.HomeAlt.startsWith(QLatin1String("\\\\"))) {
        log(QStringLiteral("FEHLER! Home: ") + e.HomeAlt +
            QStringLiteral(" ist kein UNC-Pfad - Freigabe und Homepfad bleiben unverändert"));
        return;
    }
    if (!art.freigabe) {
        // Only the folder went back: the path names it again.
        if (art.ordner && e.HomeAlt.startsWith(QLatin1String("\\\\"))) {
            AdsObjekt user = AdsBinden(e.ADsPath);
            user.setHomeDirectory(e.HomeAlt);
            if (!user.SetInfo())
                rueckFehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + e.HomeAlt +
                                   QStringLiteral(" nicht gesetzt - ") + user.Fehlertext());
        }
        return;
    }
    // A local old place is a folder of this computer (the run found it local
    // because it ran on the file server): with a share setting the share goes
    // back there. Without one there is no UNC path to write.
    const bool ortLokal = !e.HomeAlt.startsWith(QLatin1String("\\\\"));
    if (ortLokal && s.homeFreigabe == VersetzungEinstellungen::Freigabe::Ohne) {
        log(QStringLiteral("FEHLER! Home: ") + e.HomeAlt +
            QStringLiteral(" ist kein UNC-Pfad - Freigabe und Homepfad bleiben unverändert"));
        return;
    }
    AdsObjekt user = AdsBinden(e.ADsPath);
    const QString aktuell = user.gueltig() ? user.HomeDirectory() : QString();
    user.FehlerLoeschen();
    const QStringList teile = aktuell.mid(2).split(kBs, Qt::SkipEmptyParts);
    if (aktuell.startsWith(QLatin1String("\\\\")) && teile.size() == 2 &&
        (teile.at(1).compare(e.Loginname, Qt::CaseInsensitive) == 0 ||
         teile.at(1).compare(e.Loginname + QLatin1Char('$'), Qt::CaseInsensitive) == 0))
        if (const int r = FreigabeLoeschen(teile.at(1), teile.at(0)); r != 0)
            rueckFehler(b, QStringLiteral("FEHLER! Freigabe: ") + aktuell +
                               QStringLiteral(" nicht gelöscht (") + QString::number(r) + u')');
    QString server, lokal;
    if (ortLokal) {
        server = DateiserverAktiv().lokalerRechner();
        lokal = BackslashEntfernen(e.HomeAlt);
    } else {
        const QStringList alt = e.HomeAlt.mid(2).split(kBs);
        server = alt.value(0);
        lokal = FreigabeLokalerPfad(alt.value(1), server);
        for (int i = 2; i < alt.size(); ++i)
            lokal += kBs + alt.at(i);
    }
    QString home = e.HomeAlt;
    if (s.homeFreigabe != VersetzungEinstellungen::Freigabe::Ohne) {
        const QString name = e.Loginname + (s.homeFreigabe == VersetzungEinstellungen::Freigabe::Versteckt
                                                ? QStringLiteral("$")
                                                : QString());
        bool ok = false;
        const int n = s.userAnzahl.trimmed().toInt(&ok);
        std::optional<int> grenze = s.userLimit && ok ? n : -1;
        const QString r = FreigabeAnlegen(server, lokal, name, std::nullopt,
                                          QStringLiteral("Home von ") + e.Loginname, grenze);
        const QString ziel = QStringLiteral("\\\\") + server + kBs + name;
        log(r == QLatin1String("OK")
                ? QStringLiteral("Freigabe: ") + ziel + QStringLiteral(" erfolgreich angelegt ")
                : QStringLiteral("FEHLER! Freigabe: ") + ziel + QStringLiteral(" nicht angelegt ") + r);
        home = ziel;
    }
    user.setHomeDirectory(home);
    if (!user.SetInfo())
        rueckFehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + home +
                           QStringLiteral(" nicht gesetzt - ") + user.Fehlertext());
}

void SchuelerProfilZurueck(PlanEintrag& e, Schuelerbericht& b, const OrdnerZurueckArt& art)
{
    if (art.ordner && e.ProfilArt != QLatin1String("Gemeinsames Profil") &&
        OrdnerZurueckGesperrt(QStringLiteral("Profil"), e, {e.ProfilNeu, e.ProfilAlt}, art, b))
        return;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (e.ProfilArt == QLatin1String("Gemeinsames Profil")) {
        b.log(QStringLiteral("Gemeinsames Profil: ") + e.ProfilAlt + QStringLiteral(" nicht verschoben "));
        user.setProfile(e.ProfilAlt);
        if (!user.SetInfo())
            rueckFehler(b, QStringLiteral("FEHLER! Profil: Profilpfad ") + e.ProfilAlt +
                               QStringLiteral(" nicht gesetzt - ") + user.Fehlertext());
        return;
    }
    if (art.ordner && e.ProfilNeu.trimmed().isEmpty()) {
        if (!e.ProfilAlt.trimmed().isEmpty())
            ordnerFuerRueckweg(b, QStringLiteral("Profil"), e.ProfilAlt);
    } else if (art.ordner) {
        // A folder missing here that cannot be made fails the move below, which reports it.
        std::ignore = OrdnerAnlegen(e.ProfilNeu);
        b.info(QStringLiteral("Verschiebe Profil... ") + e.ProfilNeu.left(65) + QStringLiteral(" -> ") +
               e.ProfilAlt + QStringLiteral("..."));
        const QString r = GleicherOrdner(e.ProfilNeu, e.ProfilAlt)
                              ? QStringLiteral("OK")
                              : OrdnerVerschieben(e.ProfilNeu, e.ProfilAlt);
        b.log(r == QLatin1String("OK")
                  ? QStringLiteral("Profil: ") + e.ProfilAlt + QStringLiteral(" erfolgreich verschoben ")
                  : QStringLiteral("FEHLER! Profil: ") + e.ProfilAlt +
                        QStringLiteral(" nicht verschoben - ") + r);
        // The version folders go back with the profile.
        if (!e.ProfilAlt.trimmed().isEmpty())
            for (const char* suffix : {".V2", ".V3", ".V4", ".V5", ".V6"}) {
                const QString vNeu = e.ProfilNeu + QLatin1String(suffix);
                const QString vAlt = e.ProfilAlt + QLatin1String(suffix);
                if (DateiserverAktiv().ordnerExistiert(vNeu) && !GleicherOrdner(vNeu, vAlt)) {
                    const QString rv = OrdnerVerschieben(vNeu, vAlt);
                    b.log(rv == QLatin1String("OK")
                              ? QStringLiteral("Profil: ") + vAlt + QStringLiteral(" erfolgreich verschoben ")
                              : QStringLiteral("FEHLER! Profil: ") + vAlt +
                                    QStringLiteral(" nicht verschoben - ") + rv);
                }
            }
    }
    user.setProfile(e.ProfilAlt);
    if (!user.SetInfo())
        rueckFehler(b, QStringLiteral("FEHLER! Profil: Profilpfad ") + e.ProfilAlt +
                           QStringLiteral(" nicht gesetzt - ") + user.Fehlertext());
}

QString SchuelerKontoZurueck(PlanEintrag& e, const KontoZurueckArt& art, Schuelerbericht& b)
{
    auto log = [&b](const QString& t) { b.log(t); };
    QString status;
    if (art.verschieben) {
        AdsObjekt user = AdsBinden(e.ADsPath);
        const QString rdn = user.gueltig() ? user.Name() : QString();
        const QString r = UserVerschieben(e.OUAlt, e.ADsPath, rdn);
        if (r == QLatin1String("OK")) {
            status = QStringLiteral("OK");
            log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" erfolgreich zurückversetzt!"));
            b.info(QStringLiteral("Suche User...") + e.Loginname);
            if (art.pfadAusZiel) {
                const AdsPfad ziel = AdsPfadZerlegen(e.OUAlt);
                e.ADsPath = AdsLdapPfad(ziel.server, rdn + QLatin1Char(',') + ziel.dn);
            } else {
                e.ADsPath = FindUser(e.Loginname);
            }
            b.info(QStringLiteral("User zurückversetzt... ") + e.ADsPath.left(65) + QStringLiteral("..."));
        } else {
            ++b.fehler;
            status = QStringLiteral("Fehler bei der Rückversetzung!");
            log(QStringLiteral("FEHLER! User: ") + e.Loginname + QStringLiteral(" nicht zurückversetzt!  ") +
                r);
        }
    }
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (user.gueltig()) {
        if (art.attribute) {
            // The old description, or the class the pupil is back in, with
            // the note; the old department, or that class.
            static const QRegularExpression frueher(QStringLiteral("\\s*<rückversetzt: [^>]*>$"));
            QString anfang = art.beschreibung.value_or(QString());
            anfang.remove(frueher);
            if (anfang.trimmed().isEmpty())
                anfang = e.KlasseAlt;
            user.Put(QStringLiteral("description"),
                     anfang + QStringLiteral(" <rückversetzt: ") +
                         VersetzungZeittext(VersetzungsplanJetzt()) + QStringLiteral(" von ") + e.KlasseNeu +
                         QStringLiteral(" in ") + e.KlasseAlt + QLatin1Char('>'));
            const QString abteilung = art.abteilung.value_or(QString());
            user.Put(QStringLiteral("department"), abteilung.trimmed().isEmpty() ? e.KlasseAlt : abteilung);
            if (!user.SetInfo())
                rueckFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" Beschreibung nicht zurückgesetzt - ") +
                                   user.Fehlertext());
            user.FehlerLoeschen();
        }
        bool gelesen = false;
        const int uac = user.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
        if (art.deaktivieren && gelesen) {
            user.Put(QStringLiteral("userAccountControl"), uac | kKontoDeaktiviert);
            if (user.SetInfo())
                log(QStringLiteral("User: ") + e.Loginname +
                    QStringLiteral(" wurde deaktiviert (Klasse AUS)"));
            else
                rueckFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" nicht deaktiviert - ") + user.Fehlertext());
        } else if (art.aktivieren && gelesen && (uac & kKontoDeaktiviert)) {
            user.Put(QStringLiteral("userAccountControl"), uac & ~kKontoDeaktiviert);
            if (!user.SetInfo())
                rueckFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" nicht aktiviert - ") + user.Fehlertext());
        }
        user.FehlerLoeschen();
    }
    if (art.gruppe) {
        const QString altGruppe = art.praefix + e.KlasseAlt;
        const QString neuGruppe = art.praefix + e.KlasseNeu;
        if (!GeschuetzteGruppe(altGruppe) &&
            UserZuGruppeHinzufuegen(e.Loginname, altGruppe) == QLatin1String("OK"))
            log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" in Gruppe ") + altGruppe +
                QStringLiteral(" erfolgreich aufgenommen!"));
        if (UserAusGruppeEntfernen(e.Loginname, neuGruppe) == QLatin1String("OK"))
            log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" aus Gruppe ") + neuGruppe +
                QStringLiteral(" erfolgreich entfernt!"));
    }
    return status;
}

namespace {

// The steps of one pupil's undo from a journal line that names its steps:
// only what the run did is taken back, from the values it journalled.
class Zurueck {
public:
    Zurueck(PlanEintrag& e, const Versetzungsjournal& j, const VersetzungEinstellungen& s, Schuelerbericht& b)
        : m_e(e), m_j(j), m_s(s), m_b(b)
    {
        // Shares only below the home bases, with the settings' groups.
        m_grenzen.homeBasen = HomeGrundpfade() << m_s.home;
        m_grenzen.rechtegruppen = RueckgaengigRechtegruppen(m_s);
    }

    void gruppen()
    {
        const QString alt = m_j.werte.value(Journalwert::GruppeAlt);
        const QString neu = m_j.werte.value(Journalwert::GruppeNeu);
        // Only the run's own class groups, never a protected one.
        const QString praefix = VersetzungsKlassengruppenPraefix(m_s);
        const QStringList klassen = {m_e.KlasseAlt, m_e.KlasseNeu};
        for (const QString& g : {alt, neu}) {
            const QString w = g.isEmpty() ? QString() : RueckgaengigGruppeVerweigert(g, praefix, klassen);
            if (!w.isEmpty()) {
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" Gruppen nicht zurückgesetzt - ") + w);
                return;
            }
        }
        if ((m_j.schritte & VsGruppeRein) && !neu.isEmpty()) {
            const QString r = UserAusGruppeEntfernen(m_e.Loginname, neu);
            if (r == QLatin1String("OK"))
                m_b.log(QStringLiteral("User: ") + m_e.Loginname + QStringLiteral(" aus Gruppe ") + neu +
                        QStringLiteral(" erfolgreich entfernt!"));
            else
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" nicht aus Gruppe ") + neu + QStringLiteral(" entfernt! ") + r);
        }
        if ((m_j.schritte & VsGruppeRaus) && !alt.isEmpty()) {
            const QString r = UserZuGruppeHinzufuegen(m_e.Loginname, alt);
            if (r == QLatin1String("OK"))
                m_b.log(QStringLiteral("User: ") + m_e.Loginname + QStringLiteral(" in Gruppe ") + alt +
                        QStringLiteral(" erfolgreich aufgenommen!"));
            else
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" nicht in Gruppe ") + alt + QStringLiteral(" aufgenommen! ") + r);
        }
    }

    QString home() { return SchuelerHomeRueckschritt(m_e, m_j, m_b, m_grenzen); }
    QString profil() { return SchuelerProfilRueckschritt(m_e, m_j, m_b, m_grenzen); }

private:
    void fehler(const QString& zeile)
    {
        ++m_b.fehler;
        m_b.log(zeile);
    }

    PlanEintrag& m_e;
    const Versetzungsjournal& m_j;
    const VersetzungEinstellungen& m_s;
    Schuelerbericht& m_b;
    OrdnerRueckGrenzen m_grenzen;
};

// The pupil's account: at the journalled path, or (an OU renamed since) by
// its login; false, with a counted error, when there is none.
bool kontoFinden(PlanEintrag& e, Schuelerbericht& b)
{
    AdsObjekt u = AdsBinden(e.ADsPath);
    if (u.gueltig() &&
        u.Get(QStringLiteral("sAMAccountName")).toString().compare(e.Loginname, Qt::CaseInsensitive) == 0)
        return true;
    const QString gefunden = UserADsPath(e.Loginname);
    if (gefunden.isEmpty()) {
        ++b.fehler;
        b.log(QStringLiteral("FEHLER! User: ") + e.Loginname + QStringLiteral(" nicht zurückversetzt!  ") +
              e.ADsPath + QStringLiteral(" nicht gefunden - nichts zurückgenommen"));
        return false;
    }
    b.log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" gefunden unter ") + gefunden);
    e.ADsPath = gefunden;
    return true;
}

bool zurueckzunehmen(const PlanEintrag& e, const Versetzungsjournal& j)
{
    return e.Status == PlanVersetzt || (j.mitSchritten && j.schritte != 0);
}

} // namespace

void VersetzungRueckgaengig()
{
    Rueckgaengigrahmen rahmen(Rueckgaengigrahmen::Versetzung);
    const std::optional<Rueckgaengigdaten> daten = rahmen.lesen(VersetzungsLogPfad(), RueckgaengiglogLesen);
    if (!daten)
        return;
    int versetzt = 0;
    for (qsizetype i = 0; i < daten->eintraege.size(); ++i)
        versetzt += zurueckzunehmen(daten->eintraege.at(i), daten->journal.at(i)) ? 1 : 0;
    if (!rahmen.bestaetigen(versetzt > 0 ? QString::number(versetzt) : QString()))
        return;
    PlanEintraegeSetzen(daten->eintraege);
    const VersetzungEinstellungen s = VersetzungEinstellungenLesen();
    // A cancel asked for before the undo (another window's Esc or close)
    // is none of this undo's: only its result window's cancel button counts.
    Modul.AbbruchGewuenscht = false;

    const QDateTime start = VersetzungsplanJetzt();
    rahmen.logBeginnen(start, daten->abgerissen, daten->abgerisseneZeile);
    auto log = [&rahmen](const QString& t) { rahmen.log(t); };

    Form<frmProtokollVersetzung>().laufVorbereiten();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString praefix = KlassengruppenLesen().praefix;
    const QString aus = QStringLiteral("AUS");
    int n = 0;
    bool abgebrochen = false;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        PlanEintrag e = PlanEintragLesen(i);
        const Versetzungsjournal& j = daten->journal.at(i - 1);
        if (!zurueckzunehmen(e, j))
            continue;
        // The cancel button of the result window can be pressed between pupils.
        QCoreApplication::processEvents();
        if (Modul.AbbruchGewuenscht) {
            if (Meldung(QStringLiteral("Wollen Sie den Versetzungsvorgang abbrechen?"), 36,
                        QStringLiteral("Abbruch durch Benutzer")) == MB::AntwortYes) {
                abgebrochen = true;
                break;
            }
            Modul.AbbruchGewuenscht = false;
        }
        ++n;
        Schuelerbericht b;
        b.log = log;
        b.info = [](const QString& t) { VersetzungsErgebnisfenster().infoZeigen(t); };
        VersetzungsErgebnisfenster().infoSetzen(QStringLiteral("Verbinde mich mit User... ") +
                                                e.ADsPath.left(60) + QStringLiteral("..."));
        VersetzungsErgebnisfenster().titelSetzen(QString::number(n) + QStringLiteral(". User: ") + e.ADsPath);
        if (e.OUAlt == e.OUNeu) {
            log(QStringLiteral("Versetzung unnötig! User: ") + e.Loginname +
                QStringLiteral(" nicht zurückversetzt!  "));
            continue;
        }
        KontoZurueckArt konto;
        QString status;
        if (!kontoFinden(e, b)) {
            // Nothing of a pupil whose account is not found is touched.
            status = QStringLiteral("Fehler bei der Rückversetzung!");
        } else if (j.mitSchritten) {
            konto.verschieben = j.schritte & VsVersetzt;
            konto.attribute = j.schritte & VsAttribute;
            // Only what the run changed: back to disabled only when it enabled.
            konto.deaktivieren = j.schritte & VsAktiviert;
            konto.aktivieren = j.schritte & VsDeaktiviert;
            konto.gruppe = false;
            const auto wert = [&j](const QString& name) -> std::optional<QString> {
                const auto it = j.werte.constFind(name);
                return it == j.werte.cend() ? std::nullopt : std::optional<QString>(it.value());
            };
            konto.beschreibung = wert(Journalwert::Beschreibung);
            konto.abteilung = wert(Journalwert::Abteilung);
            status = SchuelerKontoZurueck(e, konto, b);
            Zurueck z(e, j, s, b);
            z.gruppen();
            const QString homeAlt = z.home();
            const QString profilAlt = z.profil();
            if (s.rechteNeu && e.ProfilArt != QLatin1String("Gemeinsames Profil")) {
                const QList<ACLEintrag> t = rechtetabelle(e.Loginname, s);
                rechteAnwenden(homeAlt, t);
                rechteAnwenden(profilAlt, t);
            }
        } else {
            // A log of an older run: every change of the record counts as done.
            praefix = KlassengruppenPraefix(praefix);
            konto.deaktivieren = s.deaktivieren && e.KlasseAlt == aus;
            // Back from the leavers: only with the option on did the promotion
            // disable the account; without it the state is the pupil's own.
            konto.aktivieren = s.deaktivieren && e.KlasseNeu == aus && e.KlasseAlt != aus;
            konto.praefix = praefix;
            status = SchuelerKontoZurueck(e, konto, b);
            SchuelerHomeZurueck(e, s, b);
            SchuelerProfilZurueck(e, b);
            if (s.rechteNeu && e.ProfilArt != QLatin1String("Gemeinsames Profil")) {
                const QList<ACLEintrag> t = rechtetabelle(e.Loginname, s);
                rechteAnwenden(e.HomeAlt, t);
                rechteAnwenden(e.ProfilAlt, t);
            }
        }
        *PlanEintragAn(i) = e;
        // "OK" only when every step of the pupil went back.
        if (b.fehler > 0 && status == QLatin1String("OK"))
            status = QStringLiteral("Fehler bei der Rückversetzung!");

        frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
        p.infoSetzen(QStringLiteral("rückversetzt: ") + e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt +
                     QStringLiteral(" - ") + e.Loginname);
        p.schuelerZeile(e.Loginname, b.fehler,
                        {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt + QLatin1Char(' '), e.OUAlt,
                         e.ProfilAlt, e.HomeAlt, status});
    }

    if (!abgebrochen) {
        // What the run made and is empty again goes, what it moved goes back.
        Schuelerbericht b;
        b.log = log;
        QList<Versetzungsjournal> journale = daten->journal;
        journale << daten->lauf;
        VersetzungAngelegtesZurueck(journale, b);
    }
    VersetzungsErgebnisfenster().titelSetzen(QStringLiteral("Fertig! ") + QString::number(n) +
                                             QStringLiteral(" User zurückversetzt!"));
    VersetzungEndblock(log, start, n, QStringLiteral(" User wurden rückversetzt!"),
                       QStringLiteral("Rückversetzung beendet! Dauer: "));
    QApplication::restoreOverrideCursor();
    rahmen.logAnbieten();
    Modul.AD_Geaendert = true;
    BefehlsoperationAusfuehren(QStringLiteral("AD_NeuEinlesen"));
}
