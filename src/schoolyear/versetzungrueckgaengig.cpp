#include "schoolyear/versetzungrueckgaengig.h"

#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "app/laufabbruch.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/gui/fensterstatus.h"
#include "core/meldung.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/klassenous.h"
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
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/laufeinstellungen.h"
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
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QTreeWidget>
#include <optional>
#include <tuple>

namespace {

const QString kBs = QStringLiteral("\\");
constexpr int kKontoDeaktiviert = 2;

// A change of an undo step the platform refused: in the pupil's row, counted.
void rueckFehler(Schuelerbericht& b, const QString& zeile)
{
    SchuelerFehler(b, zeile);
}

} // namespace

QString SchuelerKontoZurueck(PlanEintrag& e, const KontoZurueckArt& art, Schuelerbericht& b)
{
    auto log = [&b](const QString& t) { b.log(t); };
    QString status;
    if (art.verschieben) {
        AdsObjekt user = AdsBinden(e.ADsPath);
        const QString rdn = user.gueltig() ? user.Name() : QString();
        // Its identity, read with it, for the move's check after a lost reply.
        const QVariant guid = user.gueltig() ? user.Get(QStringLiteral("objectGUID")) : QVariant();
        user.FehlerLoeschen();
        const QString r = UserVerschieben(e.OUAlt, e.ADsPath, rdn, guid);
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
            status = QStringLiteral("Fehler bei der Rückversetzung!");
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht zurückversetzt!  ") + r);
            // The account stays as the run left it, note and groups too, so
            // a second undo can still prove it and take it back whole.
            return status;
        }
    }
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (user.gueltig()) {
        bool attribute = art.attribute;
        // The department goes back with the description, or alone while it
        // still shows what the run wrote when the description was edited
        // since the run (the description then stays).
        bool nurAbteilung = false;
        if (attribute && art.nurMitVermerk) {
            const QString jetzt = user.Get(QStringLiteral("description")).toString();
            const QString abteilungJetzt = user.Get(QStringLiteral("department")).toString();
            user.FehlerLoeschen();
            if (art.attributeVielleicht &&
                !RueckgaengigVersetzungsvermerk(jetzt, art.laufstarts, e.KlasseAlt, e.KlasseNeu)) {
                attribute = false;
                log(QStringLiteral("User: ") + e.Loginname +
                    QStringLiteral(" Beschreibung nicht erreicht - der Lauf endete davor"));
            } else if (!RueckgaengigVersetzungsvermerk(jetzt, art.laufstarts, e.KlasseAlt, e.KlasseNeu)) {
                nurAbteilung =
                    abteilungJetzt.trimmed().compare(e.KlasseNeu.trimmed(), Qt::CaseInsensitive) == 0;
                attribute = nurAbteilung;
                log(QStringLiteral("User: ") + e.Loginname +
                    QStringLiteral(" Beschreibung nach dem Lauf geändert - bleibt: ") + jetzt);
                if (art.hinweis)
                    *art.hinweis = RueckgaengigBeschreibungBehalten;
            }
        }
        if (attribute) {
            // The old description, with the note when the run moved the
            // account; the old department, or the class it is back in.
            const QString beschreibung =
                RueckgaengigBeschreibungZurueck(art.beschreibung.value_or(QString()), e, art.vermerk);
            const QString abteilung = art.abteilung.value_or(QString());
            QList<QPair<QString, QString>> werte = {
                {QStringLiteral("department"), abteilung.trimmed().isEmpty() ? e.KlasseAlt : abteilung}};
            if (!nurAbteilung)
                werte.prepend({QStringLiteral("description"), beschreibung});
            // A lost reply whose values did land counts as written.
            if (!SchuelerKontowerteSchreiben(user, werte))
                rueckFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" Beschreibung nicht zurückgesetzt - ") +
                                   user.Fehlertext());
            user.FehlerLoeschen();
        }
        bool gelesen = false;
        const int uac = user.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
        if (art.deaktivieren && gelesen) {
            if (SchuelerKontowerteSetzen(user,
                                         {{QStringLiteral("userAccountControl"), uac | kKontoDeaktiviert}}))
                log(QStringLiteral("User: ") + e.Loginname +
                    QStringLiteral(" wurde deaktiviert (Klasse AUS)"));
            else
                rueckFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" nicht deaktiviert - ") + user.Fehlertext());
        } else if (art.aktivieren && gelesen && (uac & kKontoDeaktiviert)) {
            if (!SchuelerKontowerteSetzen(user,
                                          {{QStringLiteral("userAccountControl"), uac & ~kKontoDeaktiviert}}))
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

QString RueckgaengigBeschreibungZurueck(const QString& vorher, const PlanEintrag& e, bool versetzt)
{
    if (!versetzt)
        return vorher;
    static const QRegularExpression frueher(QStringLiteral("\\s*<rückversetzt: [^>]*>$"));
    QString anfang = vorher;
    anfang.remove(frueher);
    if (anfang.trimmed().isEmpty())
        anfang = e.KlasseAlt;
    return anfang + QStringLiteral(" <rückversetzt: ") + VersetzungZeittext(VersetzungsplanJetzt()) +
           QStringLiteral(" von ") + e.KlasseNeu + QStringLiteral(" in ") + e.KlasseAlt + QLatin1Char('>');
}

Versetzungsjournal VersetzungAltzeileJournal(const PlanEintrag& e, const VersetzungEinstellungen& s)
{
    const QString aus = QStringLiteral("AUS");
    Versetzungsjournal j;
    j.mitSchritten = true;
    j.schritte = VsVersetzt | VsAttribute;
    // Only with the option on did the run of that format change the state.
    if (s.deaktivieren && e.KlasseNeu == aus && e.KlasseAlt != aus)
        j.schritte |= VsDeaktiviert;
    if (s.deaktivieren && e.KlasseAlt == aus && e.KlasseNeu != aus)
        j.schritte |= VsAktiviert;

    // The class groups by the configured prefix, as the directory shows them.
    const QString praefix = KlassengruppenPraefix(KlassengruppenLesen().praefix);
    const QString alt = praefix + e.KlasseAlt, neu = praefix + e.KlasseNeu;
    if (alt.compare(neu, Qt::CaseInsensitive) != 0) {
        j.werte.insert(Journalwert::GruppeAlt, alt);
        j.werte.insert(Journalwert::GruppeNeu, neu);
        const QString altPfad = FindGroup(alt), neuPfad = FindGroup(neu);
        AdsObjekt ga = altPfad == GruppeNichtGefunden ? AdsObjekt() : AdsBinden(altPfad);
        AdsObjekt gn = neuPfad == GruppeNichtGefunden ? AdsObjekt() : AdsBinden(neuPfad);
        if (ga.gueltig() && !ga.IsMember(e.ADsPath))
            j.schritte |= VsGruppeRaus;
        if (gn.gueltig() && gn.IsMember(e.ADsPath))
            j.schritte |= VsGruppeRein;
    }

    const Versetzungsjournal ordner = VersetzungAltzeileOrdner(e, s);
    j.schritte |= ordner.schritte;
    for (auto it = ordner.werte.cbegin(); it != ordner.werte.cend(); ++it)
        j.werte.insert(it.key(), it.value());
    return j;
}

Versetzungsjournal VersetzungAltzeileOrdner(const PlanEintrag& e, const VersetzungEinstellungen& s)
{
    Versetzungsjournal j;
    j.mitSchritten = true;
    // Home: the folder back, the run's share (the path it left, when a share
    // root of the pupil's name) replaced by the share option on the old
    // folder, the path to it.
    const QString homeAlt = BackslashEntfernen(e.HomeAlt.trimmed());
    const QString homeNeu = BackslashEntfernen(e.HomeNeu.trimmed());
    if (!homeAlt.isEmpty()) {
        QString altServer, altLokal, neuServer, neuLokal;
        const bool altOk = OrdnerAufloesen(homeAlt, &altServer, &altLokal);
        if (!homeNeu.isEmpty() && !GleicherOrdner(homeNeu, homeAlt) && altOk &&
            OrdnerAufloesen(homeNeu, &neuServer, &neuLokal) &&
            neuServer.compare(altServer, Qt::CaseInsensitive) == 0) {
            j.schritte |= VsHome;
            j.werte.insert(Journalwert::HomeServer, altServer);
            j.werte.insert(Journalwert::HomeAlt, altLokal);
            j.werte.insert(Journalwert::HomeNeu, neuLokal);
        }
        AdsObjekt u = AdsBinden(e.ADsPath);
        const QString jetzt = u.gueltig() ? u.HomeDirectory().trimmed() : QString();
        u.FehlerLoeschen();
        QString fServer, fName;
        if (EigeneFreigabewurzel(jetzt, e.Loginname, &fServer, &fName)) {
            j.schritte |= VsFreigabe;
            j.werte.insert(Journalwert::Freigabepfad, jetzt);
        }
        using F = VersetzungEinstellungen::Freigabe;
        QString vorher = homeAlt;
        if (s.homeFreigabe != F::Ohne && altOk) {
            const QString name =
                e.Loginname + (s.homeFreigabe == F::Versteckt ? QStringLiteral("$") : QString());
            vorher = QStringLiteral("\\\\") + altServer + kBs + name;
            j.schritte |= VsFreigabeWeg;
            j.werte.insert(Journalwert::FreigabeWeg, vorher);
            j.werte.insert(Journalwert::FreigabeWegOrdner, altLokal);
        }
        j.schritte |= VsHomepfad;
        j.werte.insert(Journalwert::HomeVorher, vorher);
    }

    // Profile: a common profile only its path; an own one its folder (and
    // the version folders found beside it) and its path.
    const QString profilAlt = BackslashEntfernen(e.ProfilAlt.trimmed());
    const QString profilNeu = BackslashEntfernen(e.ProfilNeu.trimmed());
    if (e.ProfilArt != QLatin1String("Gemeinsames Profil") && !profilAlt.isEmpty() && !profilNeu.isEmpty() &&
        !GleicherOrdner(profilAlt, profilNeu)) {
        QString altServer, altLokal, neuServer, neuLokal;
        if (OrdnerAufloesen(profilAlt, &altServer, &altLokal) &&
            OrdnerAufloesen(profilNeu, &neuServer, &neuLokal) &&
            neuServer.compare(altServer, Qt::CaseInsensitive) == 0) {
            j.schritte |= VsProfil;
            j.werte.insert(Journalwert::ProfilServer, altServer);
            j.werte.insert(Journalwert::ProfilAlt, altLokal);
            j.werte.insert(Journalwert::ProfilNeu, neuLokal);
        }
    }
    if (!profilAlt.isEmpty() || !profilNeu.isEmpty()) {
        j.schritte |= VsProfilpfad;
        j.werte.insert(Journalwert::ProfilVorher, e.ProfilAlt.trimmed());
    }
    return j;
}

namespace {

// The roots of the promotion as the settings name them: the planning
// window's, or (not loaded) those its saved state holds; empty when neither
// names one.
// A record whose class OU stays the same needs nothing undone, unless the
// run journalled steps for it (a repeater gets the run's note, its groups and
// its state like any pupil): those go back like any other pupil's.
bool ohneSchritteInDerselbenOU(const PlanEintrag& e, const Versetzungsjournal& j)
{
    return e.OUAlt == e.OUNeu && !(j.mitSchritten && (j.schritte | j.begonnen) != 0);
}

// The frame of the run being undone, from its own line alone: its two
// school-year roots by the GUIDs it journalled and its start. A file
// without them (an older run) names its roots by the parents of its class
// OUs.
class Laufnachweis {
public:
    explicit Laufnachweis(const Rueckgaengigdaten& d)
    {
        const QMap<QString, QString>& w = d.lauf.werte;
        QList<Laufwurzel> wurzeln;
        for (const auto& [dn, guid, rolle] :
             {std::tuple{Journalwert::WurzelAlt, Journalwert::WurzelAltGuid, Laufrolle::Quelle},
              std::tuple{Journalwert::WurzelNeu, Journalwert::WurzelNeuGuid, Laufrolle::Ziel}})
            if (!w.value(dn).isEmpty())
                wurzeln << Laufwurzel{w.value(dn), w.value(guid), rolle};
        if (wurzeln.isEmpty())
            for (const PlanEintrag& e : d.eintraege)
                for (const auto& [ou, rolle] :
                     {std::pair{e.OUAlt, Laufrolle::Quelle}, std::pair{e.OUNeu, Laufrolle::Ziel}})
                    if (const QString eltern = AdsDnEltern(AdsPfadZerlegen(ou).dn); !eltern.isEmpty())
                        wurzeln << Laufwurzel{eltern, {}, rolle};
        QDateTime start = QDateTime::fromString(w.value(Journalwert::Laufstart), Qt::ISODate);
        QList<QDateTime> weitere;
        for (const QDateTime& s : d.spaetereStarts)
            weitere << s.toUTC();
        m_rahmen = Laufrahmen(wurzeln, start.isValid() ? start.toUTC() : start, weitere);
        // The class OUs of the run by their GUIDs, renamed since or not.
        m_rahmen.klassenOUsSetzen(RueckgaengigKlassenOUs(w));
    }

    // The roots the undo cannot work below, with their reasons.
    QStringList abgelehnt() const { return m_rahmen.fehler(); }
    Laufgrenzen grenzen() const { return m_rahmen.grenzen(); }
    const Laufrahmen& rahmen() const { return m_rahmen; }
    QDateTime start() const { return m_rahmen.start(); }

private:
    Laufrahmen m_rahmen;
};

// The steps of one pupil's undo from its journal (the run's, or an older
// line read into the same terms): only what the run did is taken back, from
// the values it journalled, under the guards of the paths and groups.
// Whether the account is a member of the group `name`; nothing when the
// group is not there or cannot be searched or read (`unlesbar` then set).
std::optional<bool> mitglied(const PlanEintrag& e, const QString& name, const QString& guid = {},
                             bool* unlesbar = nullptr)
{
    // The group of the GUID the run journalled; an older line: of the name.
    AdsObjekt g;
    const QString f = RueckgaengigGruppeLesen(name, guid, g);
    if (unlesbar && !f.isEmpty())
        *unlesbar = true;
    if (!g.gueltig())
        return std::nullopt;
    const bool ja = g.IsMember(e.ADsPath);
    g.FehlerLoeschen();
    return ja;
}

// The class-group changes the run journalled that the account still shows.
bool gruppenNochVersetzt(const PlanEintrag& e, const Versetzungsjournal& j)
{
    const QString alt = j.werte.value(Journalwert::GruppeAlt);
    const QString neu = j.werte.value(Journalwert::GruppeNeu);
    const QString neuGuid = j.werte.value(Journalwert::GruppeNeuGuid);
    const QString altGuid = j.werte.value(Journalwert::GruppeAltGuid);
    // A group that cannot be searched or read may still show the run.
    bool unlesbar = false;
    const bool rein =
        (j.schritte & VsGruppeRein) && !neu.isEmpty() && mitglied(e, neu, neuGuid, &unlesbar) == true;
    const bool raus =
        (j.schritte & VsGruppeRaus) && !alt.isEmpty() && mitglied(e, alt, altGuid, &unlesbar) == false;
    return rein || raus || unlesbar;
}

class Zurueck {
public:
    Zurueck(PlanEintrag& e, const Versetzungsjournal& j, const Laufeinstellungen& l, Schuelerbericht& b,
            const QString& praefix, const Laufgrenzen& gruppenorte)
        : m_e(e), m_j(j), m_s(l.s), m_b(b), m_praefix(praefix), m_gruppenorte(gruppenorte)
    {
        // Shares only below the run's home bases, with its settings' groups;
        // folders the pupil's own below the bases; paths below them.
        m_grenzen.homeBasen = l.homeBasen;
        m_grenzen.profilBasen = l.profilBasen;
        m_grenzen.rechtegruppen = RueckgaengigRechtegruppen(m_s);
        const QString login = e.Loginname;
        const QStringList hb = m_grenzen.homeBasen, pb = m_grenzen.profilBasen;
        m_grenzen.homeSperre = [login, hb](const QString& o) { return LoeschordnerGesperrt(o, login, hb); };
        m_grenzen.profilSperre = [login, pb](const QString& o) { return LoeschordnerGesperrt(o, login, pb); };
        bool zahl = false;
        const int n = m_s.userAnzahl.trimmed().toInt(&zahl);
        m_grenzen.freigabeGrenze = m_s.userLimit && zahl ? n : -1;
    }

    void gruppen()
    {
        const QString alt = m_j.werte.value(Journalwert::GruppeAlt);
        const QString neu = m_j.werte.value(Journalwert::GruppeNeu);
        // Only the run's own class groups, never a protected one.
        const QStringList klassen = {m_e.KlasseAlt, m_e.KlasseNeu};
        for (const QString& g : {alt, neu}) {
            const QString w = g.isEmpty() ? QString() : RueckgaengigGruppeVerweigert(g, m_praefix, klassen);
            if (!w.isEmpty()) {
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" Gruppen nicht zurückgesetzt - ") + w);
                return;
            }
        }
        // Each change only while the account still shows it: a second undo
        // finishes what the first could not. The member is the account the
        // undo proved, never the login the line names.
        const QString neuGuid = m_j.werte.value(Journalwert::GruppeNeuGuid);
        const QString altGuid = m_j.werte.value(Journalwert::GruppeAltGuid);
        // A change begun only (the run ended in between) goes back only
        // where the account shows it was made.
        // A group that cannot be searched or read goes on to its step, which
        // names it with the reason.
        const auto zeigt = [this](unsigned schritt, const QString& name, const QString& guid, bool wert) {
            bool unlesbar = false;
            const std::optional<bool> m = mitglied(m_e, name, guid, &unlesbar);
            return unlesbar ||
                   ((m_j.begonnen & schritt) && !(m_j.schritte & schritt) ? m == wert : m != !wert);
        };
        // Back into the old group first, then out of the new one: a refused
        // change leaves the pupil in a class group.
        if ((m_j.schritte & VsGruppeRaus) && !alt.isEmpty() && zeigt(VsGruppeRaus, alt, altGuid, false)) {
            QString grund;
            AdsObjekt g = gruppe(alt, altGuid, &grund);
            const bool ok =
                grund.isEmpty() &&
                (g.Add(m_e.ADsPath) || g.Fehlernummer() == AdsHr::SchonMitglied ||
                 g.Fehlernummer() == AdsHr::WertVorhanden || g.Fehlernummer() == AdsHr::ObjektVorhanden);
            if (!ok) {
                // The pupil keeps the new class group until the old one has them
                // again: a second undo finishes it.
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" nicht in Gruppe ") + alt + QStringLiteral(" aufgenommen! ") +
                       (grund.isEmpty() ? g.Fehlertext() : grund));
                return;
            }
            m_b.log(QStringLiteral("User: ") + m_e.Loginname + QStringLiteral(" in Gruppe ") + alt +
                    QStringLiteral(" erfolgreich aufgenommen!"));
        }
        if ((m_j.schritte & VsGruppeRein) && !neu.isEmpty() && zeigt(VsGruppeRein, neu, neuGuid, true)) {
            QString grund;
            AdsObjekt g = gruppe(neu, neuGuid, &grund);
            if (grund.isEmpty() && g.Remove(m_e.ADsPath))
                m_b.log(QStringLiteral("User: ") + m_e.Loginname + QStringLiteral(" aus Gruppe ") + neu +
                        QStringLiteral(" erfolgreich entfernt!"));
            else
                fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname +
                       QStringLiteral(" nicht aus Gruppe ") + neu + QStringLiteral(" entfernt! ") +
                       (grund.isEmpty() ? g.Fehlertext() : grund));
        }
    }

    // The folders moved back go into the run's `aufschub`.
    QString home(VererbungAufschub& aufschub)
    {
        m_grenzen.aufschub = &aufschub;
        return SchuelerHomeRueckschritt(m_e, m_j, m_b, m_grenzen);
    }
    QString profil(VererbungAufschub& aufschub)
    {
        m_grenzen.aufschub = &aufschub;
        return SchuelerProfilRueckschritt(m_e, m_j, m_b, m_grenzen);
    }

private:
    void fehler(const QString& zeile) { SchuelerFehler(m_b, zeile); }

    // The class group `name` (the one carrying `guid`, when the run
    // journalled it): in the run's class OUs or the class groups'
    // container, not protected; otherwise the reason.
    AdsObjekt gruppe(const QString& name, const QString& guid, QString* grund) const
    {
        AdsObjekt g;
        if (const QString f = RueckgaengigGruppeLesen(name, guid, g); !f.isEmpty() || !g.gueltig()) {
            *grund = f.isEmpty() ? QStringLiteral("Gruppe nicht gefunden")
                                 : QStringLiteral("Gruppe ") + name + QLatin1Char(' ') + f;
            return AdsObjekt();
        }
        *grund = guid.isEmpty()
                     ? RueckgaengigAltesObjektVerweigert(g.ADsPath(), m_gruppenorte)
                     : RueckgaengigObjektVerweigert(RueckgaengigObjekt{g.ADsPath(), guid}, m_gruppenorte);
        return grund->isEmpty() ? g : AdsObjekt();
    }

    PlanEintrag& m_e;
    const Versetzungsjournal& m_j;
    const VersetzungEinstellungen& m_s;
    Schuelerbericht& m_b;
    QString m_praefix;
    Laufgrenzen m_gruppenorte;
    OrdnerRueckGrenzen m_grenzen;
};

enum class Kontolage { Verweigert, Versetzt, BereitsZurueck };

// The pupil's account, still where the run left it (RueckgaengigKontoFinden):
// by the line's GUID in the class OU the run put it into, below the run's
// roots as they stand now, not protected; the way back a move the forward
// run would make. Refused: a counted error with the reason, nothing touched.
// The class OUs of the record become the places they are at now.
Kontolage kontoFinden(PlanEintrag& e, const Versetzungsjournal& j, const Laufnachweis& n, Schuelerbericht& b)
{
    const RueckgaengigKontolage l = RueckgaengigKontoFinden(j.werte.value(Journalwert::Guid), e.Loginname,
                                                            e.OUAlt, e.OUNeu, n.rahmen(), false);
    if (l.art == RueckgaengigKontolage::Verweigert) {
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                              QStringLiteral(" nicht zurückversetzt!  ") + e.ADsPath + QStringLiteral(" - ") +
                              l.grund + QStringLiteral(" - nichts zurückgenommen"));
        return Kontolage::Verweigert;
    }
    if (AdsDnSchluessel(AdsPfadZerlegen(l.pfad).dn) != AdsDnSchluessel(AdsPfadZerlegen(e.ADsPath).dn))
        b.log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" gefunden unter ") + l.pfad);
    e.ADsPath = l.pfad;
    for (QString* ou : {&e.OUAlt, &e.OUNeu}) {
        const QString jetzt = n.rahmen().jetztPfad(*ou);
        if (!jetzt.isEmpty() &&
            AdsDnSchluessel(AdsPfadZerlegen(jetzt).dn) != AdsDnSchluessel(AdsPfadZerlegen(*ou).dn))
            *ou = jetzt;
    }
    return l.art == RueckgaengigKontolage::Zurueck ? Kontolage::BereitsZurueck : Kontolage::Versetzt;
}

// A line with the journal by its steps, whatever its status says; an older
// line by its status.
bool zurueckzunehmen(const PlanEintrag& e, const Versetzungsjournal& j)
{
    return j.mitSchritten ? (j.schritte | j.begonnen) != 0 : e.Status == PlanVersetzt;
}

// The folders of a record still at the run's places.
// An account back in its old OU whose description still shows the run's
// note and no undo's: an earlier undo or the run itself stopped before its
// account values went back (or were never moved), so they are still to do.
bool werteNochVersetzt(const PlanEintrag& e)
{
    AdsObjekt u = AdsBinden(e.ADsPath);
    const QString beschreibung = u.gueltig() ? u.Get(QStringLiteral("description")).toString() : QString();
    u.FehlerLoeschen();
    return beschreibung.contains(QStringLiteral("<versetzt: ")) &&
           beschreibung.contains(QStringLiteral(" von ") + e.KlasseAlt + QStringLiteral(" in ") +
                                 e.KlasseNeu + u'>') &&
           !beschreibung.contains(QStringLiteral("<rückversetzt: "));
}

// The profile path the run wrote and an undo could not set back.
bool profilpfadNochVersetzt(const PlanEintrag& e, const Versetzungsjournal& j)
{
    if (!(j.schritte & VsProfilpfad))
        return false;
    AdsObjekt u = AdsBinden(e.ADsPath);
    if (!u.gueltig())
        return false;
    const QString jetzt = u.Get(QStringLiteral("profilePath")).toString().trimmed();
    u.FehlerLoeschen();
    return jetzt.compare(j.werte.value(Journalwert::ProfilVorher).trimmed(), Qt::CaseInsensitive) != 0;
}

// A folder the run moved still at its new place, or one its server does not
// answer for (not known to be back).
bool ordnerNochVersetzt(const Versetzungsjournal& j)
{
    for (const auto& [schritt, server, neu] :
         {std::tuple{VsHome, Journalwert::HomeServer, Journalwert::HomeNeu},
          std::tuple{VsProfil, Journalwert::ProfilServer, Journalwert::ProfilNeu}})
        if ((j.schritte & schritt) && !j.werte.value(neu).isEmpty() &&
            !OrdnerSehen(j.werte.value(neu), j.werte.value(server), false).weg())
            return true;
    return false;
}

// What the run announced beside its pupils' steps, as its lines name it:
// the class groups it made (or began to make) or moved, the class OUs the
// planning window made, the exchange shares and the folders it made. The
// undo is not finished while one of them is left (RueckgaengigObjekteUebrig).
QList<Laufobjekt> laufobjekte(const Rueckgaengigdaten& d)
{
    QList<Versetzungsjournal> journale = d.journal;
    journale << d.lauf;
    QMap<QString, QString> werte;
    QList<Laufobjekt> objekte;
    for (const Versetzungsjournal& j : std::as_const(journale))
        for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it) {
            werte.insert(it.key(), it.value());
            // Each pupil's line names the folders it made under the same keys.
            if (it.key().startsWith(KlassenordnerSchluessel))
                objekte << Laufobjekt{Laufobjekt::Ordner, it.value().section(QLatin1Char('|'), 1), {},
                                      it.value().section(QLatin1Char('|'), 0, 0)};
        }
    const QString angelegt = QStringLiteral("gruppe.angelegt."), verschoben = QStringLiteral("gruppe.verschoben.");
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        const QString& k = it.key();
        if (k.startsWith(angelegt)) {
            const QString name = k.mid(angelegt.size());
            objekte << Laufobjekt{Laufobjekt::Gruppe, werte.value(GruppeBegonnenSchluessel + name),
                                  werte.value(GruppeGuidSchluessel + name)};
        } else if (k.startsWith(GruppeBegonnenSchluessel) &&
                   !werte.contains(angelegt + k.mid(GruppeBegonnenSchluessel.size()))) {
            objekte << Laufobjekt{Laufobjekt::Gruppe, it.value(), {}, {}, true};
        } else if (k.startsWith(verschoben)) {
            objekte << Laufobjekt{Laufobjekt::Verschoben, {},
                                  werte.value(GruppeGuidSchluessel + k.mid(verschoben.size())), it.value()};
        } else if (k.startsWith(VersetzungOUAngelegtSchluessel) && !it.value().isEmpty()) {
            objekte << Laufobjekt{Laufobjekt::OU, it.value(),
                                  werte.value(OUGuidSchluessel + k.mid(VersetzungOUAngelegtSchluessel.size()))};
        } else if (k.startsWith(TauschfreigabeSchluessel)) {
            objekte << Laufobjekt{Laufobjekt::Freigabe, it.value()};
        }
    }
    return objekte;
}

// The bases below which the run made folders, by the run's settings.
QStringList angelegteOrdnerBasen(const Laufeinstellungen& l)
{
    return l.homeBasen + l.profilBasen << l.s.tauschOrdner;
}

} // namespace

void VersetzungRueckgaengig()
{
    Rueckgaengigrahmen rahmen(Rueckgaengigrahmen::Versetzung);
    const std::optional<Rueckgaengigdaten> daten =
        rahmen.lesen(VersetzungsLogPfad(), RueckgaengiglogLesen, RueckgaengigdatenZusammenfuehren);
    if (!daten)
        return;
    // The pupils to take back, each once, though the runs merged name it in lines of each.
    QSet<QString> zurueck;
    for (qsizetype i = 0; i < daten->eintraege.size(); ++i)
        if (zurueckzunehmen(daten->eintraege.at(i), daten->journal.at(i)))
            zurueck.insert(daten->eintraege.at(i).Loginname.trimmed().toLower());
    const int versetzt = int(zurueck.size());

    // A run undone already: every pupil it moved is back with its folders.
    Laufnachweis nachweis(*daten);
    // The run's settings from its own line; a file of an older format
    // without them: the settings window as it stands.
    const Laufeinstellungen lauf = LaufeinstellungenLesen(daten->lauf.werte, [] {
        VersetzungEinstellungen heute = VersetzungEinstellungenLesen();
        heute.praefixAusEinstellungen = true;
        return LaufeinstellungenAus(heute, VersetzungsKlassengruppenPraefix(heute),
                                    KlassengruppenLesen().container);
    });
    const VersetzungEinstellungen& s = lauf.s;
    if (versetzt > 0) {
        bool alleZurueck = true;
        for (qsizetype i = 0; i < daten->eintraege.size() && alleZurueck; ++i) {
            PlanEintrag e = daten->eintraege.at(i);
            const Versetzungsjournal& j0 = daten->journal.at(i);
            if (!zurueckzunehmen(e, j0) || ohneSchritteInDerselbenOU(e, j0))
                continue;
            Versetzungsjournal j = j0.mitSchritten ? j0 : VersetzungAltzeileJournal(e, s);
            j.schritte |= j.begonnen;
            Schuelerbericht still;
            still.log = [](const QString&) {};
            alleZurueck = kontoFinden(e, j0, nachweis, still) == Kontolage::BereitsZurueck &&
                          !werteNochVersetzt(e) && !gruppenNochVersetzt(e, j) && !ordnerNochVersetzt(j) &&
                          !SchuelerOrdnerNochVersetzt(j, e.Loginname) && !profilpfadNochVersetzt(e, j);
        }
        // Taken back whole only when nothing the run made or moved beside
        // its pupils is left either: its class groups, OUs, shares, folders.
        Laufgrenzen grenzen = nachweis.grenzen();
        grenzen.wurzeln << LaufGruppenContainer(lauf);
        if (alleZurueck &&
            !RueckgaengigObjekteUebrig(laufobjekte(*daten), grenzen, angelegteOrdnerBasen(lauf))) {
            rahmen.bereitsZurueck(QStringLiteral("Die zuletzt ausgeführte Versetzung wurde bereits rückgängig "
                                                 "gemacht!\r\nEs wurde nichts geändert."));
            return;
        }
    }
    // The question counts the pupils the run counted; a file without its
    // count (an older run, one cut off) and runs merged the pupils moved.
    bool gezaehlt = false;
    const int anzahl = daten->lauf.werte.value(Journalwert::Laufanzahl).toInt(&gezaehlt);
    if (!rahmen.bestaetigen(gezaehlt ? anzahl : -1, versetzt))
        return;
    PlanEintraegeSetzen(daten->eintraege);
    // A cancel asked for before the undo (another window's Esc or close)
    // is none of this undo's: only its result window's cancel button counts.
    Modul.AbbruchGewuenscht = false;

    const QDateTime start = VersetzungsplanJetzt();
    rahmen.logBeginnen(start, daten->abgerissen, daten->abgerisseneZeile);
    auto log = [&rahmen](const QString& t) { rahmen.log(t); };

    Form<frmProtokollVersetzung>().laufVorbereiten();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString altPraefix = KlassengruppenPraefix(KlassengruppenLesen().praefix);
    const QString praefix = lauf.gruppenPraefix;
    for (const QString& w : nachweis.abgelehnt())
        log(QStringLiteral("FEHLER! Container des Laufs: ") + w);
    // Class groups: in the run's class OUs, or the container its class
    // groups went into by its own line (the import's, where it had none set).
    // Only a file of an older format, without that line, looks where the
    // existing class groups of these classes live.
    Laufgrenzen gruppenorte = nachweis.grenzen();
    {
        KlassengruppenEinstellung kg = KlassengruppenLesen();
        kg.container = lauf.gruppenContainer;
        if (!lauf.ausDemLauf)
            KlassengruppenImportContainer(kg, praefix, PlanEintraegeAlle());
        gruppenorte.wurzeln << LaufGruppenContainer(lauf);
        if (!kg.importContainer.isEmpty())
            gruppenorte.wurzeln << kg.importContainer;
    }
    QStringList klassen; // the proven classes, for the class groups
    int n = 0;
    // Every pupil the run took up, once, by what became of its account: the
    // same pupils the question counted. Those the run changed nothing of
    // (refused, or in their class OU already) have no steps in the file: the
    // count the question named less the pupils it journalled steps for (a
    // file without the count, of a run cut off or an older one, and runs
    // merged asked about those alone).
    Laufzaehlung zaehlung;
    zaehlung.uebergangen = qMax(0, rahmen.gefragt() - versetzt);
    QStringList weitereFehler; // what the undo of the run's own objects could not do
    bool abgebrochen = false;
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        PlanEintrag e = PlanEintragLesen(i);
        const Versetzungsjournal& gelesen = daten->journal.at(i - 1);
        if (!zurueckzunehmen(e, gelesen))
            continue;
        // The cancel button of the result window can be pressed between
        // pupils: those from here on stay as the run left them.
        if (LaufabbruchZwischenUsern(QStringLiteral("Versetzungsvorgang"))) {
            abgebrochen = true;
            LaufzaehlungAnhalten(
                zaehlung, i, Modul.PlanAnzahl,
                [&daten](int k) { return zurueckzunehmen(PlanEintragLesen(k), daten->journal.at(k - 1)); },
                true);
            break;
        }
        ++n;
        Schuelerbericht b;
        b.log = log;
        b.info = [](const QString& t) { VersetzungsErgebnisfenster().infoZeigen(t); };
        VersetzungsErgebnisfenster().infoSetzen(QStringLiteral("Verbinde mich mit User... ") +
                                                e.ADsPath.left(60) + QStringLiteral("..."));
        VersetzungsErgebnisfenster().titelSetzen(QString::number(n) + QStringLiteral(". User: ") + e.ADsPath);
        if (ohneSchritteInDerselbenOU(e, gelesen)) {
            log(QStringLiteral("Versetzung unnötig! User: ") + e.Loginname +
                QStringLiteral(" nicht zurückversetzt!  "));
            ++zaehlung.uebergangen;
            continue;
        }
        QString status, hinweis;
        const Kontolage lage = kontoFinden(e, gelesen, nachweis, b);
        if (lage == Kontolage::Verweigert) {
            // Nothing of a pupil whose account is not proven is touched.
            status = QStringLiteral("Fehler bei der Rückversetzung!");
            ++zaehlung.verweigert;
        } else {
            for (const QString& k : {e.KlasseAlt, e.KlasseNeu})
                if (!klassen.contains(k, Qt::CaseInsensitive))
                    klassen << k;
            // An older line in the journal's terms, read from the account as
            // it stands before anything of it changes.
            // A step begun only (the run ended between its line and its
            // outcome) is taken as maybe made: each is looked at below and
            // taken back only where the account shows it.
            Versetzungsjournal j = gelesen.mitSchritten ? gelesen : VersetzungAltzeileJournal(e, s);
            const unsigned vielleicht = j.begonnen & ~j.schritte;
            j.schritte |= vielleicht;
            KontoZurueckArt konto;
            konto.verschieben = (j.schritte & VsVersetzt) && lage == Kontolage::Versetzt;
            // Back already (an earlier undo): its account steps are done,
            // unless its values still show the run.
            const bool werteOffen = lage == Kontolage::BereitsZurueck && werteNochVersetzt(e);
            const bool konten = lage == Kontolage::Versetzt || werteOffen;
            konto.attribute = konten && (j.schritte & VsAttribute);
            // Only what the run changed: back to disabled only when it enabled.
            konto.deaktivieren = konten && (j.schritte & VsAktiviert);
            konto.aktivieren = konten && (j.schritte & VsDeaktiviert);
            konto.gruppe = false;
            konto.pfadAusZiel = true;
            const auto wert = [&j](const QString& name) -> std::optional<QString> {
                const auto it = j.werte.constFind(name);
                return it == j.werte.cend() ? std::nullopt : std::optional<QString>(it.value());
            };
            konto.beschreibung = wert(Journalwert::Beschreibung);
            konto.abteilung = wert(Journalwert::Abteilung);
            konto.nurMitVermerk = true;
            konto.laufstarts = nachweis.rahmen().starts();
            konto.hinweis = &hinweis;
            konto.attributeVielleicht = vielleicht & VsAttribute;
            // Counted once by its account: back (also with a failed folder or
            // share), left where the run put it, or never moved by the run.
            const bool warVersetzt = (j.schritte & VsVersetzt) || e.Status == PlanVersetzt;
            // A move begun only whose account is still in its old class OU:
            // the run ended before it, nothing to take back.
            const bool nichtErreicht =
                (vielleicht & VsVersetzt) && e.Status != PlanVersetzt && lage == Kontolage::BereitsZurueck;
            // The undo's note only on an account the run moved.
            konto.vermerk = warVersetzt && !nichtErreicht;
            if (lage == Kontolage::BereitsZurueck && !werteOffen) {
                log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" ist bereits zurückversetzt"));
                status = QStringLiteral("OK");
            } else {
                status = SchuelerKontoZurueck(e, konto, b);
            }
            ++(konto.verschieben && status != QLatin1String("OK") ? zaehlung.nichtZurueck
               : nichtErreicht                                    ? zaehlung.nichtErreicht
               : warVersetzt                                      ? zaehlung.zurueck
                                                                  : zaehlung.uebergangen);

            Zurueck z(e, j, lauf, b, gelesen.mitSchritten ? praefix : altPraefix, gruppenorte);
            if (konten || (lage == Kontolage::BereitsZurueck && gruppenNochVersetzt(e, j)))
                z.gruppen();
            // Rights by the settings of the day need not be the run's: a file
            // that does not name the run's gives none, and the row says why.
            const bool rechte = s.rechteNeu && e.ProfilArt != QLatin1String("Gemeinsames Profil");
            // Folders moved back take their inheritance anew in the walk of
            // their rights set; those it leaves out, after it.
            VererbungAufschub aufschub(rechte && lauf.ausDemLauf);
            const QString homeAlt = z.home(aufschub);
            const QString profilAlt = z.profil(aufschub);
            if (rechte && !lauf.ausDemLauf) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Rechte: ") + e.Loginname +
                                      QStringLiteral(" nicht gesetzt - ") + LaufeinstellungenFehlen);
            } else if (rechte) {
                VersetzungOrdnerrechteSetzen(e.Loginname, {homeAlt}, false, s, b, &aufschub);
                VersetzungOrdnerrechteSetzen(e.Loginname, {profilAlt}, true, s, b, &aufschub);
            }
            if (const QStringList f = aufschub.nachholen(); !f.isEmpty())
                SchuelerRechtefehler(b, e.Loginname, f);
            if (status.isEmpty())
                status = nichtErreicht ? VersetzungNichtErreicht : QStringLiteral("OK");
        }
        *PlanEintragAn(i) = e;
        // "OK" only when every step of the pupil went back; each error with
        // its object and reason.
        if (b.fehler > 0 && status == QLatin1String("OK"))
            status = QStringLiteral("Fehler bei der Rückversetzung!");
        status = SchuelerZeilenmeldung(status, b);
        if (b.fehler > 0)
            ++zaehlung.fehlerhaft;
        if (!hinweis.isEmpty())
            status += QStringLiteral(" - ") + hinweis;

        frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
        p.infoSetzen(QStringLiteral("rückversetzt: ") + e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt +
                     QStringLiteral(" - ") + e.Loginname);
        p.schuelerZeile(e.Loginname, b.fehler,
                        {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt + QLatin1Char(' '), e.OUAlt,
                         e.ProfilAlt, e.HomeAlt, status});
    }

    if (!abgebrochen) {
        // What the run made and is empty again goes, what it moved goes back,
        // as far as the directory proves it the run's.
        Schuelerbericht b;
        b.log = log;
        QList<Versetzungsjournal> journale = daten->journal;
        journale << daten->lauf;
        AngelegtesNachweis an;
        // Made by the run and not older than it.
        an.ous = nachweis.grenzen();
        an.gruppen = gruppenorte;
        // The run's class groups: of the proven pupils' classes and of the
        // class OUs below its new root (its group step made one for each).
        an.klassengruppen = RueckgaengigKlassengruppen(
            {praefix}, klassen, nachweis.rahmen().jetzt(daten->lauf.werte.value(Journalwert::WurzelNeu)));
        an.tauschBasen = {s.tauschOrdner};
        an.ordnerBasen = angelegteOrdnerBasen(lauf);
        VersetzungAngelegtesZurueck(journale, an, b);
        weitereFehler = SchuelerFehlergruende(b);
    }
    VersetzungsErgebnisfenster().titelSetzen(Laufschlusstitel(zaehlung, Laufwort::VersetzungRueckgaengig));
    // The bar full and the columns fitted before the closing message shows.
    if (!abgebrochen)
        VersetzungsErgebnisfenster().fortschrittSetzen(VersetzungsErgebnisfenster().PB1->maximum());
    lvAutosizeControl(VersetzungsErgebnisfenster().ListView1);
    VersetzungsErgebnisfenster().neuZeichnen();
    // The run's record (and those it continued): undone when every line went through.
    if (const QString grund =
            rahmen.abschliessen(!abgebrochen && zaehlung.fehlerhaft == 0 && weitereFehler.isEmpty());
        !grund.isEmpty()) {
        log(QStringLiteral("FEHLER! ") + grund);
        weitereFehler << grund;
    }
    VersetzungEndblock(log, start, zaehlung, Laufwort::VersetzungRueckgaengig,
                       QStringLiteral("Rückversetzung beendet! Dauer: "), weitereFehler);
    QApplication::restoreOverrideCursor();
    rahmen.logAnbieten();
    Modul.AD_Geaendert = true;
    BefehlsoperationAusfuehren(QStringLiteral("AD_NeuEinlesen"));
}
