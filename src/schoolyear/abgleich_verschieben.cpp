#include "schoolyear/abgleich_verschieben.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/suche.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplanung.h"

#include <optional>
#include <utility>

const QString PlanBearbeitet = QStringLiteral("bearbeitet");

namespace {

const QString kBs = QStringLiteral("\\");
constexpr int kMaxEintraege = 8;

bool ok(const QString& ergebnis)
{
    return ergebnis == QLatin1String("OK");
}

QString rechtDesUsers(const Zugriffsoptionen& o)
{
    if (o.fullUser)
        return QStringLiteral(" /full ");
    if (o.readUser)
        return QStringLiteral(" /read ");
    return QStringLiteral(" /change ");
}

// What the folder steps leave for the rights step.
struct Ordnerstand {
    QString home;     // the home folder handled (moved, made or already in place)
    QString freigabe; // "\\server\share" made by this pupil's step
    QString profil;   // the pupil's own profile folder
};

class Verschieber {
public:
    Verschieber(PlanEintrag& e, const AbgleichVerschiebung& v, Schuelerbericht& b,
                const std::function<void(Verschiebeschritt)>& erledigt)
        : m_e(e), m_s(v.ordner), m_b(b), m_erledigt(erledigt)
    {
    }

    void home();
    void profil();
    void rechte();

private:
    void melden(Verschiebeschritt s)
    {
        if (m_erledigt)
            m_erledigt(s);
    }

    PlanEintrag& m_e;
    const VersetzungEinstellungen& m_s;
    Schuelerbericht& m_b;
    const std::function<void(Verschiebeschritt)>& m_erledigt;
    Ordnerstand m_stand;
};

// ---------------------------------------------------------------- home and profile

void Verschieber::home()
{
    SchuelerOrdnerStand st;
    SchuelerHomeSchritt(m_e, m_s, m_b, &st, Ordnertexte::Abgleich);
    m_stand.home = st.home;
    m_stand.freigabe = st.freigabe;
}

void Verschieber::profil()
{
    SchuelerOrdnerStand st;
    SchuelerProfilSchritt(m_e, m_s, m_b, &st);
    m_stand.profil = st.profil;
}

// ---------------------------------------------------------------- rights

void Verschieber::rechte()
{
    if (!m_s.rechteNeu || (m_stand.home.isEmpty() && m_stand.profil.isEmpty()))
        return;
    const QList<ACLEintrag> tabelle = SchuelerRechtetabelleFuellen(m_e.Loginname, m_s);
    // A folder without its rights is a failure of the pupil: counted, with its line.
    auto pruefen = [&](const QString& wo, const QStringList& fehler) {
        if (!fehler.isEmpty())
            SchuelerRechtefehler(m_b, wo, fehler);
    };
    if (!m_stand.home.isEmpty())
        pruefen(m_stand.home, SchuelerOrdnerrechteSetzen(m_stand.home, tabelle));
    if (!m_stand.freigabe.isEmpty())
        pruefen(m_stand.freigabe, SchuelerFreigaberechteSetzen(m_stand.freigabe, tabelle));
    if (!m_stand.profil.isEmpty()) {
        pruefen(m_stand.profil, SchuelerOrdnerrechteSetzen(m_stand.profil, tabelle));
        for (const QString& endung : SchuelerProfilversionen(m_s))
            pruefen(m_stand.profil + endung, SchuelerOrdnerrechteSetzen(m_stand.profil + endung, tabelle));
    }
    melden(Verschiebeschritt::Rechte);
}

} // namespace

// ---------------------------------------------------------------- rights table

QList<ACLEintrag> SchuelerRechtetabelleFuellen(const QString& loginname, const VersetzungEinstellungen& s)
{
    QList<ACLEintrag> t;
    t.append({Modul.Domaene + kBs + loginname, rechtDesUsers(s.rechte)});
    if (s.admin)
        t.append({Modul.Domaene + QStringLiteral("\\Administrator"), s.fullAdmin ? QStringLiteral(" /full ")
                                                                     : s.readAdmin
                                                                         ? QStringLiteral(" /read ")
                                                                         : QStringLiteral(" /change ")});
    for (const QString& item : s.rechte.gruppen) {
        if (t.size() >= kMaxEintraege) {
            Debuglog(QStringLiteral(
                "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge"));
            continue;
        }
        const QString wort = item.section(kBs, 1);
        const QString recht = ACLRechtAusWort(wort);
        t.append({Modul.Domaene + kBs + item.section(kBs, 0, 0), recht.isEmpty() ? wort : recht});
    }
    return t;
}

QStringList SchuelerOrdnerrechteSetzen(const QString& ordner, const QList<ACLEintrag>& tabelle,
                                       const SchuelerRechteArt& art)
{
    OrdnerrechteArt o;
    o.ordnerPraefix = art.ordnerPraefix;
    o.eintragPraefix = art.eintragPraefix;
    o.administratorenGewaehren = art.administratorenGewaehren;
    return OrdnerrechteSetzen(ordner, tabelle, o);
}

void SchuelerRechtefehler(Schuelerbericht& b, const QString& wo, const QStringList& fehler)
{
    const QString zeile =
        QStringLiteral("FEHLER! Rechte: ") + wo + QStringLiteral(" - ") + fehler.join(QStringLiteral("; "));
    SchuelerFehler(b, zeile);
    Debuglog(zeile);
}

QStringList SchuelerFreigaberechteSetzen(const QString& freigabe, const QList<ACLEintrag>& tabelle,
                                         const SchuelerRechteArt& art)
{
    const QString grant = QStringLiteral(" /share /grant");
    QStringList fehler;
    const QString r = FreigaberechteSetzen(freigabe, QStringLiteral("Administrator"),
                                           QStringLiteral(" /full"), grant, true);
    Debuglog(r + art.freigabePraefix + freigabe + QStringLiteral(" - für: ") +
             QStringLiteral("Administrator"));
    if (!ok(r))
        fehler << QStringLiteral("Administrator: ") + r;
    // The domain controller's Administrator as well: an account the domain
    // may not know by that name, so its result is not looked at.
    (void)FreigaberechteSetzen(freigabe, Modul.Domaenencontroller + QStringLiteral("\\Administrator"),
                               QStringLiteral(" /full"), grant, false);
    return fehler + FreigaberechteTabelleSetzen(freigabe, tabelle, art.freigabeEintragPraefix);
}

// ---------------------------------------------------------------- one pupil

bool AbgleichKontoLesen(const QString& adsPath, AbgleichAltwerte& werte, QString* fehler)
{
    werte.clear();
    AdsObjekt u = AdsBinden(adsPath);
    bool ok = u.gueltig();
    if (ok) {
        // An attribute the account does not have reads as empty.
        for (const char* name : {"description", "department", "homeDirectory", "profilePath"}) {
            werte.insert(QString::fromLatin1(name), u.Get(QString::fromLatin1(name)).toString());
            u.FehlerLoeschen();
        }
        const QVariant uac = u.Get(QStringLiteral("userAccountControl"));
        ok = u.Fehler().ok() && uac.isValid();
        werte.insert(QStringLiteral("userAccountControl"), QString::number(uac.toInt()));
    }
    if (!ok) {
        if (fehler)
            *fehler = u.Fehlertext();
        werte.clear();
    }
    return ok;
}

void AbgleichSchuelerVerschieben(PlanEintrag& e, const AbgleichVerschiebung& v, Schuelerbericht& b,
                                 const std::function<void(Verschiebeschritt)>& erledigt,
                                 const std::function<void(const AbgleichAltwerte&)>& gelesen,
                                 const std::function<bool()>& schreiben)
{
    // What the pupil's steps read of the directory is read once for them.
    AdsLesespanne spanne;
    b.fehler = 0;
    if (e.OUAlt.compare(e.OUNeu, Qt::CaseInsensitive) == 0) {
        b.fortschritt(QStringLiteral("Versetzung unnötig! ") + e.Loginname);
        b.protokollZeile(QStringLiteral("User: ") + e.Loginname +
                         QStringLiteral(": Versetzung unnötig, da gleiche Klasse: ") + e.KlasseAlt);
        b.meldung = QStringLiteral("Versetzung unnötig, gleiche OU!");
        e.Status = PlanBearbeitet;
        return;
    }
    // Read before any change: an account the directory does not give is
    // left alone, its folders and shares as well.
    AbgleichAltwerte alt;
    QString grund;
    if (!AbgleichKontoLesen(e.ADsPath, alt, &grund)) {
        ++b.fehler;
        b.protokollZeile(QStringLiteral("FEHLER! User: ") + e.Loginname +
                         QStringLiteral(" nicht lesbar - nichts geändert: ") + grund);
        b.meldung = QStringLiteral("Fehler! User nicht lesbar - nichts geändert");
        return;
    }
    // Only a run that handles homes deletes the pupil's share.
    if (v.ordner.homeAnlegen)
        AbgleichFreigabeLesen(e.Loginname, alt);
    // The class groups the undo takes the pupil out of and back into.
    alt.insert(Journalwert::Gruppenpraefix, v.gruppenPraefix);
    // The folder steps' journal, empty until they change something.
    OrdnerjournalEintragen(Versetzungsjournal{}, alt);
    if (gelesen)
        gelesen(alt);

    // The class groups the pupil is in before the run: the journal names
    // the membership the run ends and the one it begins.
    const QStringList klassengruppen = {v.gruppenPraefix + e.KlasseAlt, v.gruppenPraefix + e.KlasseNeu};
    AbgleichKlassengruppen eigene(v.gruppenPraefix);
    AbgleichKlassengruppen& gruppen = v.klassengruppen ? *v.klassengruppen : eigene;
    AbgleichGruppenstand gruppenVorher = v.ordner.gruppeKlasse
                                             ? AbgleichGruppenstandLesen(e.ADsPath, klassengruppen, gruppen)
                                             : AbgleichGruppenstand();
    // A pupil the run finishes: the groups the last run's line names by
    // GUID, wherever and however named now (a line without one: by name).
    const KlassengruppenGuids letzte = b.fertigstellen && b.restkopien && v.ordner.gruppeKlasse
                                           ? b.restkopien->klassengruppen(RueckgaengigGuid(e.ADsPath))
                                           : KlassengruppenGuids{};
    for (const auto& [name, guid] :
         {std::pair{klassengruppen.at(0), letzte.alt}, std::pair{klassengruppen.at(1), letzte.neu}}) {
        if (guid.isEmpty())
            continue;
        gruppenVorher.remove(name.trimmed().toLower());
        if (AdsObjekt g = KlassengruppeDerGuidLesen(guid).objekt; g.gueltig() && g.IsMember(e.ADsPath))
            gruppenVorher.insert(name.trimmed().toLower(), name.trimmed() + QLatin1Char('|') + guid);
        AdsFehlerLoeschen();
    }

    KontoschrittArt art;
    art.pfadAusZiel = true;
    art.praefixFest = true;
    art.laufstart = v.laufstart;
    if (v.gruppenorte.gesetzt())
        art.gruppenort = [&v](const QString& gruppe) {
            return KlassengruppenortVerweigert(gruppe, v.gruppenorte);
        };
    art.gruppeAltGuid = letzte.alt;
    art.gruppeNeuGuid = letzte.neu;
    art.gruppenortAlt = [&v](const QString& gruppe) {
        Klassengruppenorte o = v.gruppenorte;
        o.domaenenContainer = true;
        return KlassengruppenortVerweigert(gruppe, o);
    };
    // The account carries the run's mark (its note) once the attribute
    // step went through: only then can an undo prove the folder steps.
    bool markiert = false;
    art.erledigt = [&](Kontoschritt k) {
        markiert = markiert || k == Kontoschritt::Attribute;
        if (!erledigt)
            return;
        switch (k) {
        case Kontoschritt::Versetzt: erledigt(Verschiebeschritt::Versetzt); break;
        case Kontoschritt::Attribute: erledigt(Verschiebeschritt::Attribute); break;
        case Kontoschritt::Kontostatus: erledigt(Verschiebeschritt::Kontostatus); break;
        case Kontoschritt::Gruppe:
            // The memberships it ends and begins are those the intent line
            // named (read before it): not read again after each change.
            if (gelesen)
                gelesen(alt);
            erledigt(Verschiebeschritt::Gruppe);
            break;
        }
    };
    // The folder steps' intents go into the account's intent line when
    // they follow (an account step that writes the run's mark): one write
    // for all the pupil's changes, and the steps find them in the file.
    // The keys they added to the old values.
    Versetzungsjournal ordnerplan;
    QStringList planSchluessel;
    bool planImFile = false;
    // The folder steps' intents into the old values, once.
    auto ordnerAnsagen = [&] {
        if (!planSchluessel.isEmpty())
            return;
        SchuelerOrdnerAnsagen(e, v.ordner, v.ordner, ordnerplan, b.freigaben);
        const AbgleichAltwerte vorher = alt;
        OrdnerjournalEintragen(ordnerplan, alt);
        for (auto it = alt.cbegin(); it != alt.cend(); ++it)
            if (vorher.value(it.key()) != it.value() || !vorher.contains(it.key()))
                planSchluessel << it.key();
    };
    // The pupil's line with the old values as they stand.
    auto zeileSchreiben = [&] {
        if (gelesen)
            gelesen(alt);
        const bool geschrieben = !schreiben || schreiben();
        planImFile = planImFile || (geschrieben && gelesen && schreiben && !planSchluessel.isEmpty());
        return geschrieben;
    };
    // Write-ahead: what the account step is about to change, with the
    // account's GUID and the memberships it ends and begins, in the line
    // before the first change.
    art.vorhaben = [&](const QList<Kontoschritt>& vor) {
        static constexpr unsigned bits[] = {AbgleichVersetzt, AbgleichAttribute, AbgleichKontostatus,
                                            AbgleichGruppe};
        unsigned begonnen = 0;
        for (Kontoschritt k : vor)
            begonnen |= bits[int(k)];
        alt.insert(AbgleichAltBegonnen, AbgleichSchritteText(begonnen));
        if (const QString guid = RueckgaengigGuid(e.ADsPath); !guid.isEmpty())
            alt.insert(AbgleichAltGuid, guid);
        if (vor.contains(Kontoschritt::Gruppe)) {
            const QString altName = klassengruppen.at(0).trimmed().toLower();
            const QString neuName = klassengruppen.at(1).trimmed().toLower();
            if (gruppenVorher.contains(altName))
                alt.insert(AbgleichAltGruppeRaus, gruppenVorher.value(altName));
            // The new group as the run found it; one replaced since is
            // named anew before the change (gruppeUmgezogen below).
            if (!gruppenVorher.contains(neuName)) {
                const auto g = letzte.neu.isEmpty() ? gruppen.gruppe(klassengruppen.at(1)) : std::nullopt;
                if (const QString guid = g ? g->guid : letzte.neu; !guid.isEmpty())
                    alt.insert(AbgleichAltGruppeRein,
                               klassengruppen.at(1).trimmed() + QLatin1Char('|') + guid);
            }
        }
        if (vor.contains(Kontoschritt::Attribute))
            ordnerAnsagen();
        return zeileSchreiben();
    };
    // The class-group changes at the groups' places as the run found them;
    // a group replaced since by another of its name is named in the line by
    // its own GUID before the change is made there.
    art.gruppen = &gruppen;
    art.gruppeUmgezogen = [&](const QString& name, const Laufgruppen::Gruppe& g) {
        const QString schluessel = name.compare(klassengruppen.at(1), Qt::CaseInsensitive) == 0
                                       ? AbgleichAltGruppeRein
                                       : AbgleichAltGruppeRaus;
        if (!alt.contains(schluessel))
            return true;
        alt.insert(schluessel, name.trimmed() + QLatin1Char('|') + g.guid);
        if (gelesen)
            gelesen(alt);
        return !schreiben || schreiben();
    };
    QString praefix = v.gruppenPraefix;
    if (b.fertigstellen) {
        // Moved and marked by the last run, its folders left behind and maybe
        // its class groups: only what is left, announced in its line before
        // the first change (the class-group change as the account step's).
        // (Not when the pupil is in the new class group and out of the old already.)
        const bool gruppe = v.ordner.gruppeKlasse &&
                            klassengruppen.at(0).compare(klassengruppen.at(1), Qt::CaseInsensitive) != 0 &&
                            (!gruppenVorher.contains(klassengruppen.at(1).trimmed().toLower()) ||
                             gruppenVorher.contains(klassengruppen.at(0).trimmed().toLower()));
        if (const QString guid = RueckgaengigGuid(e.ADsPath); !guid.isEmpty())
            alt.insert(AbgleichAltGuid, guid);
        ordnerAnsagen();
        if (!(gruppe ? art.vorhaben({Kontoschritt::Gruppe}) : zeileSchreiben())) {
            ++b.fehler;
            b.protokollZeile(QStringLiteral("FEHLER! User: ") + e.Loginname +
                             QStringLiteral(" Abgleichlog nicht geschrieben - Ordner nicht versetzt"));
            b.meldung = QStringLiteral("Fehler bei der Versetzung!");
            return;
        }
        markiert = true;
        if (gruppe)
            SchuelerKlassengruppeFolgen(e, praefix, b, art);
    } else {
        SchuelerKontoVersetzen(e, v.ordner, praefix, b, {}, art);
    }
    // Without the run's mark the folder steps are not taken: their intents
    // leave the line with the account steps' outcome.
    if (!markiert)
        for (const QString& k : std::as_const(planSchluessel))
            alt.remove(k);
    // The account steps' outcome: the steps done are marked, none is begun.
    if (alt.remove(AbgleichAltBegonnen) > 0) {
        if (gelesen)
            gelesen(alt);
        if (schreiben && !schreiben()) {
            // Nothing more changes once the line cannot be written.
            ++b.fehler;
            b.protokollZeile(QStringLiteral("FEHLER! User: ") + e.Loginname +
                             QStringLiteral(" Abgleichlog nicht geschrieben - Ordner nicht versetzt"));
            if (b.meldung == QLatin1String("OK"))
                b.meldung = QStringLiteral("Fehler bei der Versetzung!");
            return;
        }
    }
    if (v.ordner.gruppeKlasse && letzte.neu.isEmpty())
        KlassengruppeNichtVersetztZaehlen(e, praefix + e.KlasseNeu, v.gruppenNichtVersetzt, b);
    if (!markiert) {
        ++b.fehler;
        b.protokollZeile(
            QStringLiteral("FEHLER! User: ") + e.Loginname +
            QStringLiteral(" Ordner nicht versetzt - der Vermerk des Laufs fehlt in der Beschreibung"));
        return;
    }

    // The folder steps journal what they change; their journal goes with the
    // old values into each of the pupil's lines. They start from the intents
    // the account's line named (and may take some back).
    for (const QString& k : std::as_const(planSchluessel))
        alt.remove(k);
    Versetzungsjournal j = planImFile ? ordnerplan : Versetzungsjournal{};
    unsigned gemeldet = 0;
    // The folder steps' journal as the file holds it: a change announced
    // there already is not announced again (an outcome line waits).
    Versetzungsjournal imFile = j;
    bool wartet = false;
    // The line written now, announcing or not.
    bool erzwingen = false;
    Versetzungsjournal* frueher = std::exchange(b.journal, &j);
    auto frueherVormerken = std::exchange(b.journalVormerken, [&, vormerken = b.journalVormerken] {
        wartet = true;
        if (vormerken)
            vormerken();
        else if (b.journalSchreiben)
            b.journalSchreiben();
        wartet = false;
    });
    auto frueherAngesagt =
        std::exchange(b.journalAngesagt, [&imFile] { return imFile.schritte | imFile.begonnen; });
    auto frueherSchreiben = std::exchange(b.journalSchreiben, [&] {
        // A line that announces nothing the file's does not is an outcome:
        // it waits for the next write.
        if (!wartet && !erzwingen && b.journalVormerken && !OrdnerjournalKuendigtAn(j, imFile)) {
            b.journalVormerken();
            return;
        }
        AbgleichAltwerte mit = alt;
        OrdnerjournalEintragen(j, mit);
        if (gelesen)
            gelesen(mit);
        // Reported as the step that was just done.
        const unsigned neu = j.schritte & ~gemeldet;
        gemeldet = j.schritte;
        if (erledigt)
            erledigt((neu & (VsProfil | VsProfilpfad))                          ? Verschiebeschritt::Profil
                     : (neu & (VsFreigabe | VsFreigabeWeg))                     ? Verschiebeschritt::Freigabe
                     : neu == 0 && (j.schritte & (VsProfil | VsProfilpfad)) ? Verschiebeschritt::Profil
                                                                                : Verschiebeschritt::Home);
        if (!wartet && !b.journalGestoert())
            imFile = j;
    });
    auto frueherNachholen = std::exchange(b.journalNachholen, [&] {
        erzwingen = true;
        if (b.journalSchreiben)
            b.journalSchreiben();
        erzwingen = false;
    });
    Verschieber w(e, v, b, erledigt);
    w.home();
    w.profil();
    b.journalNachholen = std::move(frueherNachholen);
    b.journal = frueher;
    b.journalSchreiben = std::move(frueherSchreiben);
    b.journalVormerken = std::move(frueherVormerken);
    b.journalAngesagt = std::move(frueherAngesagt);
    w.rechte();
}

void AbgleichSchuelerschritt_Versetzen(Abgleichlauf& lauf, int slot, PlanEintrag& e, Schuelerbericht& b)
{
    // The guard below and the pupil's steps read the directory once, as it
    // is when the pupil's turn begins.
    AdsLesespanne spanne;
    AbgleichVerschiebung v;
    v.ordner = lauf.einstellungen().ordner;
    v.gruppenPraefix = lauf.einstellungen().gruppenPraefix();
    v.gruppenNichtVersetzt = lauf.gruppenNichtVersetzt();
    v.klassengruppen = lauf.klassengruppen();
    v.laufstart = lauf.laufstart();
    // The class groups of the run: in the settings' container, or in the
    // class OUs the run's group step put them in.
    v.gruppenorte = KlassengruppenorteDesLaufs({KlassengruppenLesen().container},
                                               {lauf.einstellungen().ouNeu, lauf.einstellungen().ouAlt}, false);
    // Only a pupil below the source root moves, into a class OU of the run;
    // any other record is refused in its row and left alone.
    const AbgleichLaufEinstellungen& st = lauf.einstellungen();
    if (e.OUAlt.compare(e.OUNeu, Qt::CaseInsensitive) != 0)
        if (const QString grund = KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, {{st.ouAlt}, {st.ouNeu, st.ouAlt}, true});
            !grund.isEmpty()) {
            // Moved by a run cut off before, whose plan this is: done, when
            // its folders are in place too; moved by that run with its
            // folders left behind, what is left is named.
            const std::optional<QStringList> rest = SchuelerSchonVersetzt(e, st.ordner, b.restkopien);
            if (rest && rest->isEmpty()) {
                b.protokollZeile(QStringLiteral("User: ") + e.Loginname +
                                 QStringLiteral(" ist bereits in ") + e.KlasseNeu +
                                 QStringLiteral(" - nicht erneut versetzt"));
                b.meldung = QStringLiteral("Konto bereits in ") + e.KlasseNeu +
                            QStringLiteral(" - nicht erneut versetzt");
                e.Status = PlanBearbeitet;
                return;
            }
            // One the last run moved (proven by its GUID in that run's file)
            // whose folders it left behind is finished, the run continuing that one.
            if (rest && SchuelerFertigstellen(e, *rest, b.restkopien)) {
                SchuelerFertigstellenBeginnen(e, b);
            } else {
                b.fehler = 1;
                b.protokollZeile(QStringLiteral("FEHLER! User: ") + e.Loginname +
                                 QStringLiteral(" nicht versetzt - ") + grund);
                b.meldung = QStringLiteral("Nicht versetzt: ") + grund;
                return;
            }
        }
    // The folder steps stop once a line of the journal could not be written.
    b.journalGeschrieben = [&lauf] { return lauf.journalGestoert().isEmpty(); };
    // A step announced in the line before it (begun) is marked with the
    // outcome line of its group, not in a line of its own.
    unsigned angekuendigt = 0, gesammelt = 0;
    // A folder step's outcome waits for the next step's intent.
    b.journalVormerken = [&lauf, &b] {
        lauf.ausgangVormerken(true);
        if (b.journalSchreiben)
            b.journalSchreiben();
        lauf.ausgangVormerken(false);
    };
    AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt s) {
        static constexpr unsigned bits[] = {AbgleichVersetzt, AbgleichAttribute, AbgleichKontostatus,
                                            AbgleichGruppe,   AbgleichHome,      AbgleichFreigabe,
                                            AbgleichProfil,   AbgleichRechte};
        if (angekuendigt & bits[int(s)]) {
            gesammelt |= bits[int(s)];
            return;
        }
        // The journal reads the record from the shared plan.
        if (PlanEintrag* p = PlanEintragAn(slot))
            *p = e;
        lauf.erledigt(slot, bits[int(s)]);
    }, [&](const AbgleichAltwerte& alt) {
        angekuendigt = AbgleichSchritteAusText(alt.value(AbgleichAltBegonnen));
        lauf.altwerteSetzen(slot, alt);
    }, [&] {
        if (PlanEintrag* p = PlanEintragAn(slot))
            *p = e;
        // The account steps' intent is written now; their outcome (nothing
        // begun any more) waits for the next step's intent. So is the intent
        // of the folders of a pupil the run finishes.
        lauf.ausgangVormerken(angekuendigt == 0 && !b.fertigstellen);
        const bool ok = lauf.erledigt(slot, std::exchange(gesammelt, 0u));
        lauf.ausgangVormerken(false);
        return ok;
    });
    if (b.fertigstellen)
        SchuelerFertigstellenPruefen(e, st.ordner, b);
    // The pupil's last outcome waits: the run writes it with its next line.
}
