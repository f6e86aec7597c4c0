#include "schoolyear/versetzungsordner.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/schuelerrechte.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"
#include "directory/klassenous.h"

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

const QString kBs = QStringLiteral("\\");

// Server and local folder of a path as the file servers resolve it.
struct Ort {
    QString server, lokal;
};

Ort aufloesen(const QString& pfad, std::optional<Freigabe>* gefunden = nullptr, Freigabenstand* stand = nullptr)
{
    const QString p = BackslashEntfernen(pfad);
    if (!p.startsWith(QLatin1String("\\\\")))
        return {DateiserverAktiv().lokalerRechner(), p};
    bool ok1 = false, ok2 = false;
    const QString server = UNC_Server(p, &ok1);
    const QString freigabe = UNC_Freigabe(p, &ok2);
    if (!ok1 || !ok2 || server.isEmpty() || freigabe.isEmpty())
        return {};
    const std::optional<Freigabe> f = FreigabeNachschlagen(server, freigabe, stand);
    if (gefunden)
        *gefunden = f;
    if (!f || f->pfad.isEmpty())
        return {};
    return {server, BackslashEntfernen(f->pfad + UNC_Unterpfad(p))};
}

// Two paths through one share of one server whose parts below it differ
// (each part a plain name): two folders, whatever folder the share serves.
// Decided without asking the server.
bool andereOrdnerEinerFreigabe(const QString& a, const QString& b)
{
    if (!a.startsWith(QLatin1String("\\\\")) || !b.startsWith(QLatin1String("\\\\")))
        return false;
    const QStringList x = BackslashEntfernen(a).mid(2).split(kBs), y = BackslashEntfernen(b).mid(2).split(kBs);
    const auto schlicht = [](const QStringList& t) {
        return t.size() >= 2 && std::all_of(t.begin(), t.end(), [](const QString& n) {
                   return !n.isEmpty() && !n.endsWith(QLatin1Char('.')) && !n.endsWith(QLatin1Char(' ')) &&
                          n.trimmed() == n;
               });
    };
    if (!schlicht(x) || !schlicht(y) || x.at(0).compare(y.at(0), Qt::CaseInsensitive) != 0 ||
        x.at(1).compare(y.at(1), Qt::CaseInsensitive) != 0)
        return false;
    if (x.size() != y.size())
        return true;
    for (qsizetype i = 2; i < x.size(); ++i)
        if (x.at(i).compare(y.at(i), Qt::CaseInsensitive) != 0)
            return true;
    return false;
}

} // namespace

bool FreigabewurzelZerlegen(const QString& pfad, QString* server, QString* name)
{
    if (!pfad.startsWith(QLatin1String("\\\\")))
        return false;
    const QStringList teile = pfad.mid(2).split(kBs, Qt::SkipEmptyParts);
    if (teile.size() != 2)
        return false;
    *server = teile.at(0);
    *name = teile.at(1);
    return true;
}

bool EigenerFreigabename(const QString& name, const QString& login)
{
    return name.compare(login, Qt::CaseInsensitive) == 0 ||
           name.compare(login + QLatin1Char('$'), Qt::CaseInsensitive) == 0;
}

bool EigeneFreigabewurzel(const QString& pfad, const QString& login, QString* server, QString* name)
{
    return FreigabewurzelZerlegen(pfad, server, name) && EigenerFreigabename(*name, login);
}

QString UncLokalerPfad(const QString& ordner, QString* server, Freigabenstand* stand)
{
    const QStringList teile = ordner.mid(2).split(kBs);
    *server = teile.value(0);
    QString lokal;
    if (!stand) {
        lokal = FreigabeLokalerPfad(teile.value(1), *server);
    } else if (const std::optional<Freigabe> f = FreigabeNachschlagen(*server, teile.value(1), stand)) {
        lokal = f->pfad;
    } else {
        Debuglog(QStringLiteral("FEHLER! Fehler beim Zugriff auf Freigabe ") + teile.value(1) +
                 QStringLiteral(" aufgetreten: "));
    }
    for (int i = 2; i < teile.size(); ++i)
        lokal += kBs + teile.at(i);
    return lokal;
}

QString ElternordnerAnlegen(const QString& ordner)
{
    const int i = ordner.lastIndexOf(kBs);
    if (i <= 2)
        return {};
    const QString r = OrdnerAnlegen(ordner.left(i));
    return r.isEmpty() || r == QLatin1String("OK") ? QString() : ordner.left(i) + QStringLiteral(": ") + r;
}

void AlteDateienNachDatumLoeschen(const QString& ordner, const QString& datumText, Schuelerbericht& b)
{
    const QDate datum = QDate::fromString(datumText.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!datum.isValid())
        b.protokollZeile(QStringLiteral("Alte Dateien auf ") + ordner +
                         QStringLiteral(" nicht geloescht - kein Datum: ") + datumText);
    else if (ordner.isEmpty() || !OrdnerErreichbar(ordner))
        b.protokollZeile(QStringLiteral("Alte Dateien auf ") + ordner +
                         QStringLiteral(" nicht geloescht - Ordner nicht vorhanden"));
    else {
        AlteDateienLoeschen(ordner, 4, QDateTime(datum, QTime(0, 0)));
        b.protokollZeile(QStringLiteral("Alte Dateien auf ") + ordner + QStringLiteral(" geloescht < ") +
                         datum.toString(QStringLiteral("dd.MM.yyyy")));
    }
}

QString MitBackslash(const QString& pfad)
{
    return pfad.isEmpty() || pfad.endsWith(kBs) ? pfad : pfad + kBs;
}

bool GleicherOrdner(const QString& a, const QString& b, Freigabenstand* stand)
{
    if (BackslashEntfernen(a).compare(BackslashEntfernen(b), Qt::CaseInsensitive) == 0)
        return true;
    if (andereOrdnerEinerFreigabe(a, b))
        return false;
    const Ort x = aufloesen(a, nullptr, stand);
    const Ort y = aufloesen(b, nullptr, stand);
    if (!x.lokal.isEmpty() && x.server.compare(y.server, Qt::CaseInsensitive) == 0 &&
        x.lokal.compare(y.lokal, Qt::CaseInsensitive) == 0)
        return true;
    // Also when one path reads the folder through the drive share (as a
    // workstation resolves a home) and the other through another share.
    return OrdnerGleich(a, b, stand);
}

// ---------------------------------------------------------------- home

bool OrdnerAufloesen(const QString& pfad, QString* server, QString* lokal, std::optional<Freigabe>* freigabe,
                     Freigabenstand* stand)
{
    if (freigabe)
        freigabe->reset();
    const Ort o = aufloesen(pfad, freigabe, stand);
    *server = o.server;
    *lokal = o.lokal;
    return !o.lokal.isEmpty();
}

void SchuelerHomeVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    Modul.OhneHome = !s.homeAnlegen;
    // Without homes the row and the undo log name no new home.
    if (Modul.OhneHome)
        e.HomeNeu.clear();
    // A moved home takes its inheritance anew in the walk of its rights set.
    VererbungAufschub aufschub(s.rechteNeu);
    SchuelerOrdnerStand stand;
    stand.aufschub = &aufschub;
    SchuelerHomeSchritt(e, s, b, &stand);
    if (s.rechteNeu)
        VersetzungOrdnerrechteSetzen(e.Loginname, {stand.home}, false, s, b, &aufschub);
    if (const QStringList f = aufschub.nachholen(); !f.isEmpty())
        SchuelerRechtefehler(b, stand.home, f);
}

void VersetzungOrdnerrechteSetzen(const QString& login, const QStringList& ordner, bool profil,
                                  const VersetzungEinstellungen& s, Schuelerbericht& b,
                                  VererbungAufschub* aufschub)
{
    // The table built for this pupil, never what another window left.
    VersetzungZugriffslisteAufbauen(login, s);
    if (profil && s.profilrechteNurLogin && Modul.ACLEintraegeAnzahl >= 1)
        Modul.ACLEintraege[1].Trustee = login;
    // Read once: a run of another window between two folders builds the
    // shared table for its own pupil.
    const QList<ACLEintrag> tabelle = ACLTabelle();
    OrdnerrechteArt art;
    art.aufschub = aufschub;
    for (const QString& o : ordner) {
        if (o.trimmed().isEmpty())
            continue;
        const QStringList fehler = OrdnerrechteSetzen(o, tabelle, art);
        if (!fehler.isEmpty())
            SchuelerRechtefehler(b, o, fehler);
    }
}

void SchuelerProfilVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    // The promotion keeps profiles in class folders as it keeps homes.
    VersetzungEinstellungen p = s;
    p.profileStrukturieren = s.homesStrukturieren;
    // Moved profile folders take their inheritance anew in the walk of their
    // rights set; those it leaves out, after it.
    VererbungAufschub aufschub(s.rechteNeu);
    SchuelerOrdnerStand stand;
    stand.aufschub = &aufschub;
    SchuelerProfilSchritt(e, p, b, &stand);
    const auto nachholen = [&] {
        if (const QStringList f = aufschub.nachholen(); !f.isEmpty())
            SchuelerRechtefehler(b, stand.profil, f);
    };
    if (!s.rechteNeu || stand.profil.isEmpty())
        return nachholen();
    QStringList ordner{stand.profil};
    const QList<QPair<QString, bool>> rechte =
        s.versionsrechteEigen ? QList<QPair<QString, bool>>{{QStringLiteral(".V2"), s.rechteV2},
                                                            {QStringLiteral(".V4"), s.rechteV4},
                                                            {QStringLiteral(".V5"), s.rechteV5}}
                              : QList<QPair<QString, bool>>{{QStringLiteral(".V2"), s.v2},
                                                            {QStringLiteral(".V4"), s.v4},
                                                            {QStringLiteral(".V5"), s.v5},
                                                            {QStringLiteral(".V6"), s.v6}};
    for (const auto& [suffix, an] : rechte)
        if (an && suffix != QLatin1String(".V6"))
            ordner << stand.profil + suffix;
    VersetzungOrdnerrechteSetzen(e.Loginname, ordner, true, s, b, &aufschub);
    nachholen();
}

// ---------------------------------------------------------------- class groups

namespace {

QString gruppenname(const QString& klasse, const VersetzungEinstellungen& s)
{
    if (s.praefixAusEinstellungen)
        return VersetzungsKlassengruppenPraefix(s) + klasse;
    QString n = (s.gruppeGlobal ? QStringLiteral("gg_") : QStringLiteral("lg_")) + klasse;
    if (KonfigurationsFlag(142))
        n = QStringLiteral("Klasse") + klasse;
    if (KonfigurationsFlag(141))
        n = klasse;
    return n;
}

} // namespace

QString VersetzungsKlassengruppenPraefix(const VersetzungEinstellungen& s)
{
    using P = VersetzungEinstellungen::Praefix;
    if (!s.gruppenPraefixEigen.isEmpty())
        return s.gruppenPraefixEigen;
    return s.gruppenPraefix == P::Gg       ? QStringLiteral("gg_")
           : s.gruppenPraefix == P::Lg     ? QStringLiteral("lg_")
           : s.gruppenPraefix == P::Klasse ? QStringLiteral("Klasse")
                                           : QString();
}

namespace {

// Where a missing class group goes, one rule for every run: its own class
// OU when the class groups live in their class OUs, else the configured
// container, else where the import put the class groups (the container of
// an existing class group named in the plan), its class OU last. Never
// another class's OU.
QString gruppencontainer(const KlassengruppenEinstellung& g, const QString& klassenOU)
{
    if (g.inKlassenOU)
        return klassenOU;
    if (!g.container.isEmpty())
        return g.container;
    if (!g.importContainer.isEmpty())
        return g.importContainer;
    return klassenOU;
}

// Why the class group at `pfad` is not where the run's class groups live
// (its container, the import's, the class OUs of its roots; with
// `domaenenContainer` a container of the domain as well); empty when it is,
// or when the run names no roots.
QString gruppenortVerweigert(const KlassengruppenEinstellung& g, const QString& pfad, bool domaenenContainer)
{
    if (g.wurzeln.isEmpty())
        return {};
    return KlassengruppenortVerweigert(
        pfad, KlassengruppenorteDesLaufs({g.container, g.importContainer}, g.wurzeln, domaenenContainer));
}

// Makes the group in the container, with its log line; true when made.
bool gruppeAnlegen(const QString& name, const QString& container, const VersetzungEinstellungen& s,
                   Schuelerbericht& b)
{
    AdsObjekt ziel = AdsBinden(container);
    AdsObjekt neu = ziel.Create(QStringLiteral("group"), QStringLiteral("CN=") + AdsDnEscapen(name));
    neu.Put(QStringLiteral("sAMAccountName"), name);
    neu.Put(QStringLiteral("groupType"), s.gruppeGlobal ? qint32(0x80000002u) : qint32(0x80000004u));
    if (ziel.gueltig() && neu.SetInfo()) {
        const QString t = QStringLiteral("Gruppe: ") + name + QStringLiteral(" in ") + ziel.ADsPath() +
                          QStringLiteral(" neu angelegt");
        b.protokollZeile(t);
        b.fortschritt(t.left(60) + QStringLiteral("..."));
        return true;
    }
    b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name + QStringLiteral(" nicht angelegt... ") +
                     (ziel.gueltig() ? neu.Fehlertext() : ziel.Fehlertext()));
    b.fortschritt((QStringLiteral("FEHLER! Gruppe: ") + name + QStringLiteral(" in ") + container +
                   QStringLiteral(" nicht angelegt"))
                      .left(60) +
                  QStringLiteral("..."));
    return false;
}

// Write-ahead: the group's place goes into the journal before it is made,
// its GUID after; nothing is made when that line cannot be written. True
// when made.
bool gruppeJournalisiertAnlegen(const QString& name, const QString& container,
                                const VersetzungEinstellungen& s, KlassengruppenEinstellung& g,
                                Schuelerbericht& b)
{
    const AdsPfad c = AdsPfadZerlegen(container);
    b.wert(GruppeBegonnenSchluessel + name,
           AdsLdapPfad(c.server, QStringLiteral("CN=") + AdsDnEscapen(name) + QLatin1Char(',') + c.dn));
    b.erledigt(0);
    if (b.journalGestoert()) {
        b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name +
                         QStringLiteral(" nicht angelegt... das Journal des Laufs konnte nicht geschrieben "
                                        "werden"));
        ++b.fehler;
        return false;
    }
    if (!gruppeAnlegen(name, container, s, b))
        return false;
    g.angelegt << name;
    g.gefunden.merken(name,
                      AdsLdapPfad(c.server, QStringLiteral("CN=") + AdsDnEscapen(name) + QLatin1Char(',') + c.dn));
    b.wert(QStringLiteral("gruppe.angelegt.") + name, QStringLiteral("1"));
    b.wert(GruppeGuidSchluessel + name, g.gefunden.gruppe(name) ? g.gefunden.gruppe(name)->guid : QString());
    b.erledigt(0);
    return true;
}

} // namespace

QString VielleichtAngelegtPruefen(const QString& pfad, const QString& klasse, const Laufgrenzen& g,
                                  AdsObjekt& o)
{
    // None there only when the directory says so; a read failing otherwise
    // leaves it unknown, and it is named.
    if (const QString f = RueckgaengigLesen(pfad, o); !o.gueltig())
        return f;
    if (o.Class().compare(klasse, Qt::CaseInsensitive) != 0)
        return QStringLiteral("kein Objekt der Art ") + klasse;
    const QString guid = GuidText(o.Get(QStringLiteral("objectGUID")));
    o.FehlerLoeschen();
    return RueckgaengigObjektVerweigert(RueckgaengigObjekt{o.ADsPath(), guid, true}, g, true);
}

QString AngelegtesLoeschen(AdsObjekt& o, bool blatt)
{
    const QString pfad = o.ADsPath();
    const QString guid = GuidText(o.Get(QStringLiteral("objectGUID")));
    o.FehlerLoeschen();
    QString grund;
    if (blatt) {
        AdsObjekt eltern = AdsBinden(o.Parent());
        if (eltern.Delete(o.Class(), o.Name()))
            return {};
        grund = eltern.Fehlertext();
    } else {
        if (o.DeleteObject())
            return {};
        grund = o.Fehlertext();
    }
    // Gone only when the directory says there is no such object, or another
    // one (another GUID) stands at its place: a read failing otherwise (a
    // server busy or gone) proves nothing, and the delete's reason stands.
    AdsObjekt da;
    if (!RueckgaengigBinden(pfad, da).isEmpty())
        return grund;
    const QString jetzt = da.gueltig() ? GuidText(da.Get(QStringLiteral("objectGUID"))) : QString();
    AdsFehlerLoeschen();
    return !da.gueltig() || (!guid.isEmpty() && !jetzt.isEmpty() && jetzt != guid) ? QString() : grund;
}

void KlassengruppenImportContainer(KlassengruppenEinstellung& g, const QString& praefix,
                                   const QList<PlanEintrag>& plan)
{
    if (g.inKlassenOU || !g.container.isEmpty() || !g.importContainer.isEmpty() || g.importInKlassenOU)
        return;
    QStringList gesehen;
    // The first class group found tells: in its own class OU, every class
    // group lives in its class OU; else they share its container.
    for (const PlanEintrag& e : plan) {
        for (const QString& k : {e.KlasseAlt, e.KlasseNeu}) {
            if (k.isEmpty() || gesehen.contains(k))
                continue;
            gesehen << k;
            const QString pfad = GruppeGenau(praefix + k);
            if (pfad.isEmpty())
                continue;
            AdsObjekt gruppe = AdsBinden(pfad);
            if (gruppe.gueltig()) {
                const QString eltern = gruppe.Parent();
                QList<AdsRdn> teile;
                if (AdsDnZerlegen(AdsPfadZerlegen(eltern).dn, teile) && !teile.isEmpty() &&
                    teile.constFirst().typ.compare(QLatin1String("OU"), Qt::CaseInsensitive) == 0 &&
                    teile.constFirst().wert.compare(k.trimmed(), Qt::CaseInsensitive) == 0)
                    g.importInKlassenOU = true;
                else
                    g.importContainer = eltern;
                return;
            }
        }
    }
}

void KlassengruppenAnlegen(const QString& zielwurzel, const VersetzungEinstellungen& s,
                           KlassengruppenEinstellung& g, Schuelerbericht& b)
{
    AdsObjekt wurzel = AdsBinden(zielwurzel);
    if (!wurzel.gueltig())
        return;
    for (AdsObjekt& ou : KlassenOUsUnter(wurzel)) {
        QString klasse = ou.Get(QStringLiteral("ou")).toString();
        if (klasse.isEmpty())
            klasse = ou.Name().mid(3);
        const QString name = gruppenname(klasse, s);
        QString grund;
        if (GeschuetzteGruppe(name, &grund)) {
            b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name +
                             QStringLiteral(" nicht angelegt... ") + grund);
            continue;
        }
        const QString gefunden = GruppeGenau(name);
        AdsObjekt gruppe = gefunden.isEmpty() ? AdsObjekt() : AdsBinden(gefunden);
        if (gruppe.gueltig()) {
            // With no container of their own the groups stay where they are.
            const QString container = g.inKlassenOU ? ou.ADsPath() : g.container;
            if (container.isEmpty())
                continue;
            const QString vorher = gruppe.Parent();
            if (AdsDnSchluessel(AdsPfadZerlegen(vorher).dn) == AdsDnSchluessel(AdsPfadZerlegen(container).dn))
                continue;
            // Only a group where the school's class groups live (or in a
            // container of the domain, where they are made without one of
            // their own) moves; one of the same name elsewhere stays.
            if (const QString grund = gruppenortVerweigert(g, gefunden, true); !grund.isEmpty()) {
                b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name +
                                 QStringLiteral(" nicht versetzt... ") + grund);
                ++b.fehler;
                g.nichtVersetzt << name;
                continue;
            }
            // Write-ahead: the group's GUID and its old place go into the
            // journal before it moves (the undo takes it back when it is no
            // longer there); nothing moves when that line cannot be written.
            // The GUID read with the group also checks the move after a lost reply.
            const QVariant id = gruppe.Get(QStringLiteral("objectGUID"));
            gruppe.FehlerLoeschen();
            const QString guid = GuidText(id);
            const QString schluessel = QStringLiteral("gruppe.verschoben.") + name;
            b.wert(schluessel, vorher);
            b.wert(GruppeGuidSchluessel + name, guid);
            {
                const AdsPfad c = AdsPfadZerlegen(container);
                b.wert(GruppeZielSchluessel + name, AdsLdapPfad(c.server, gruppe.Name() + QLatin1Char(',') + c.dn));
            }
            b.erledigt(0);
            if (b.journalGeschrieben && !b.journalGeschrieben()) {
                b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name +
                                 QStringLiteral(" nicht versetzt... das Journal des Laufs konnte nicht "
                                                "geschrieben werden"));
                ++b.fehler;
                g.nichtVersetzt << name;
                return;
            }
            const QString r = GruppeVerschieben(container, gefunden, gruppe.Name(), id);
            b.protokollZeile(
                r == QLatin1String("OK")
                    ? QStringLiteral("Gruppe: ") + name + QStringLiteral(" versetzt nach ") + gefunden
                    : QStringLiteral("FEHLER! Gruppe: ") + name + QStringLiteral(" nicht versetzt... ") + r);
            if (r != QLatin1String("OK")) {
                ++b.fehler;
                g.nichtVersetzt << name;
            }
        } else if (!gruppeJournalisiertAnlegen(name, gruppencontainer(g, ou.ADsPath()), s, g, b) &&
                   b.journalGestoert()) {
            return;
        }
    }
}

KlassengruppenWechsel SchuelerKlassengruppeVorhaben(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                                    KlassengruppenEinstellung& g, Schuelerbericht& b,
                                                    const KlassengruppenGuids& letzte)
{
    KlassengruppenWechsel w;
    w.letzte = letzte;
    if (!s.gruppeKlasse)
        return w;
    const QString praefix = VersetzungsKlassengruppenPraefix(s);
    w.alt = praefix + e.KlasseAlt;
    w.neu = praefix + e.KlasseNeu;
    if (w.alt.compare(w.neu, Qt::CaseInsensitive) == 0)
        return w;
    w.gelesen = true;
    b.wert(Journalwert::GruppeAlt, w.alt);
    b.wert(Journalwert::GruppeNeu, w.neu);
    // Out of the old group (when a member), then into the new one: each
    // bound where the run found it (looked up by its name again when it is
    // not there any more).
    // (The groups the last run's line names by GUID, for a run that
    // finishes its pupil: those, wherever and however named now.)
    AdsObjekt altObjekt;
    if (!letzte.alt.isEmpty()) {
        altObjekt = KlassengruppeDerGuidLesen(letzte.alt).objekt;
        b.wert(Journalwert::GruppeAltGuid, letzte.alt);
    } else if (const auto altGruppe = g.gefunden.gebunden(w.alt, altObjekt)) {
        b.wert(Journalwert::GruppeAltGuid, altGruppe->guid);
    }
    w.raus = altObjekt.gueltig() && altObjekt.IsMember(e.ADsPath);
    // The new group's GUID when it lies where the run's class groups live
    // (its class group rule is asked at the change).
    if (!letzte.neu.isEmpty()) {
        const KlassengruppeDerGuid n = KlassengruppeDerGuidLesen(letzte.neu);
        w.gruppe = n.objekt;
        w.neuPfad = n.pfad;
        b.wert(Journalwert::GruppeNeuGuid, letzte.neu);
    } else {
        const auto neuGruppe = g.gefunden.gebunden(w.neu, w.gruppe);
        w.neuPfad = neuGruppe ? neuGruppe->pfad : QString();
        if (neuGruppe && gruppenortVerweigert(g, w.neuPfad, false).isEmpty())
            b.wert(Journalwert::GruppeNeuGuid, neuGruppe->guid);
    }
    w.schon = w.gruppe.gueltig() && w.gruppe.IsMember(e.ADsPath);
    AdsFehlerLoeschen();
    w.schritte = (w.raus ? unsigned(VsGruppeRaus) : 0u) | (w.schon ? 0u : unsigned(VsGruppeRein));
    return w;
}

void SchuelerKlassengruppeWechseln(const PlanEintrag& e, const VersetzungEinstellungen& s,
                                   KlassengruppenEinstellung& g, Schuelerbericht& b, KlassengruppenWechsel w,
                                   const KlassengruppenGuids& letzte)
{
    if (!s.gruppeKlasse || e.Status != PlanVersetzt)
        return;
    if (!w.gelesen)
        w = SchuelerKlassengruppeVorhaben(e, s, g, b, letzte);
    if (!w.gelesen)
        return;
    // (A group of the new class's name the run could not move counts only
    // when it is the pupil's: not for one the last run's line names by GUID.)
    if (w.letzte.neu.isEmpty())
        KlassengruppeNichtVersetztZaehlen(e, w.neu, g.nichtVersetzt, b);
    // Write-ahead: the changes about to be made, in the pupil's line before
    // the first of them (with the account's, when read before its move).
    if (!b.vorhaben(w.schritte)) {
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                              QStringLiteral(" Gruppen nicht gewechselt - das Journal des Laufs konnte nicht "
                                             "geschrieben werden"));
        return;
    }
    auto fertig = qScopeGuard([&b] {
        // The outcome of the group changes in one line.
        b.ausgang();
    });
    // A missing new group is made (never one of a well-known group's name;
    // never in place of the last run's group of its GUID).
    if (w.neuPfad.isEmpty() && w.letzte.neu.isEmpty() && !g.gefunden.gruppe(w.neu)) {
        if (QString grund; GeschuetzteGruppe(w.neu, &grund)) {
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht in Gruppe ") + w.neu +
                                  QStringLiteral(" aufgenommen: ") + grund +
                                  QStringLiteral(" ist keine Klassengruppe!"));
            return;
        }
        if (gruppeJournalisiertAnlegen(w.neu, gruppencontainer(g, e.OUNeu), s, g, b))
            if (const auto x = g.gefunden.gruppe(w.neu))
                b.wert(Journalwert::GruppeNeuGuid, x->guid);
        if (b.journalGestoert())
            return;
    }
    // The change through the one class-group step of every run: the new
    // group first, then out of the old one, each where the run found it; a
    // refused join leaves the pupil in the old group. Only a change the
    // line announced is marked done.
    KontoschrittArt art;
    art.praefixFest = true;
    art.gruppen = &g.gefunden;
    art.gruppenort = [&g](const QString& pfad) { return gruppenortVerweigert(g, pfad, false); };
    art.gruppenortAlt = [&g](const QString& pfad) { return gruppenortVerweigert(g, pfad, true); };
    // A group found again by its name as another object than the one the
    // pupil's line names: that one's GUID goes into the journal before the change.
    art.gruppeUmgezogen = [&b, &w](const QString& name, const Laufgruppen::Gruppe& neu) {
        b.wert(name.compare(w.neu, Qt::CaseInsensitive) == 0 ? Journalwert::GruppeNeuGuid
                                                             : Journalwert::GruppeAltGuid,
               neu.guid);
        b.erledigt(0);
        return !b.journalGestoert();
    };
    art.gruppeVerlassen = w.raus;
    art.gruppeAltGuid = w.letzte.alt;
    art.gruppeNeuGuid = w.letzte.neu;
    art.gruppeGewechselt = [&b, &w](bool rein) {
        if (rein ? !w.schon : w.raus)
            b.erledigt(rein ? VsGruppeRein : VsGruppeRaus);
    };
    SchuelerKlassengruppeFolgen(e, VersetzungsKlassengruppenPraefix(s), b, art);
}

void VersetzungAngelegtesZurueck(const QList<Versetzungsjournal>& journale, const AngelegtesNachweis& n,
                                 Schuelerbericht& b)
{
    // The folders of every line: each pupil's line names the folders made
    // under the same keys.
    QMap<QString, QString> werte;
    QStringList ordnerListe;
    for (const Versetzungsjournal& j : journale)
        for (auto it = j.werte.begin(); it != j.werte.end(); ++it) {
            werte.insert(it.key(), it.value());
            if (it.key().startsWith(KlassenordnerSchluessel) &&
                !ordnerListe.contains(it.value(), Qt::CaseInsensitive))
                ordnerListe << it.value();
        }
    // Every refusal and failure is counted with its reason (SchuelerFehler),
    // so the undo names it; what stays is finished by a second undo.
    auto verweigert = [&b](const QString& was, const QString& grund) {
        SchuelerFehler(b,
                       QStringLiteral("FEHLER! ") + was + QStringLiteral(" nicht zurückgenommen - ") + grund);
    };
    // The run's own class group of that name, proven by the directory.
    auto eigeneGruppe = [&](const QString& name, bool loeschen, QString* pfad) -> QString {
        if (!n.klassengruppen.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("keine Klassengruppe des Laufs");
        AdsObjekt g;
        if (const QString f = RueckgaengigGruppeLesen(name, {}, g); !f.isEmpty())
            return f;
        *pfad = g.gueltig() ? g.ADsPath() : QString();
        if (pfad->isEmpty())
            return QStringLiteral("Gruppe nicht gefunden");
        return RueckgaengigObjektVerweigert({*pfad, werte.value(GruppeGuidSchluessel + name), loeschen},
                                            n.gruppen, loeschen);
    };
    // The rights of exchange folders there before the run, as they were:
    // first, while the class groups the run made and gave them to are there.
    for (auto it = werte.begin(); it != werte.end(); ++it)
        if (it.key().startsWith(TauschrechteSchluessel)) {
            QString zeile;
            if (TauschrechteZurueck(it.value(), n.tauschBasen, [&zeile](const QString& t) { zeile = t; }))
                b.log(zeile);
            else
                SchuelerFehler(b, zeile);
        }
    const QString verschoben = QStringLiteral("gruppe.verschoben.");
    const QString angelegt = QStringLiteral("gruppe.angelegt.");
    for (auto it = werte.begin(); it != werte.end(); ++it) {
        if (it.key().startsWith(verschoben)) {
            const QString name = it.key().mid(verschoben.size());
            // Journalled before the move: a group (by its GUID) still in
            // its old place was not moved, nothing to take back.
            if (const QString guid = werte.value(GruppeGuidSchluessel + name); !guid.isEmpty()) {
                QString suchfehler;
                const QString da = RueckgaengigPfadDerGuid(guid, DomaenenSuchbasis(), &suchfehler);
                if (!suchfehler.isEmpty()) {
                    verweigert(QStringLiteral("Gruppe: ") + name, suchfehler);
                    continue;
                }
                if (!da.isEmpty() && AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(da).dn)) ==
                                         AdsDnSchluessel(AdsPfadZerlegen(it.value()).dn)) {
                    b.log(QStringLiteral("Gruppe: ") + name + QStringLiteral(" ist bereits in ") + it.value());
                    continue;
                }
            }
            QString pfad;
            const QString grund = eigeneGruppe(name, false, &pfad);
            if (!grund.isEmpty()) {
                verweigert(QStringLiteral("Gruppe: ") + name, grund);
                continue;
            }
            AdsObjekt gruppe = AdsBinden(pfad);
            const QString r = gruppe.gueltig() ? GruppeVerschieben(it.value(), pfad, gruppe.Name(),
                                                                   gruppe.Get(QStringLiteral("objectGUID")))
                                               : QStringLiteral("Gruppe nicht gefunden");
            if (r == QLatin1String("OK")) {
                b.log(QStringLiteral("Gruppe: ") + name + QStringLiteral(" zurückversetzt nach ") +
                      it.value());
            } else {
                SchuelerFehler(b, QStringLiteral("FEHLER! Gruppe: ") + name +
                                      QStringLiteral(" nicht zurückversetzt... ") + r);
            }
        } else if (it.key().startsWith(angelegt) ||
                   (it.key().startsWith(GruppeBegonnenSchluessel) &&
                    !werte.contains(angelegt + it.key().mid(GruppeBegonnenSchluessel.size())))) {
            // A group the run made goes when no one is in it any more; one
            // begun only (the run ended in between) when the group at its
            // place was made since the run's start.
            const bool vielleicht = !it.key().startsWith(angelegt);
            const QString name = it.key().mid(vielleicht ? GruppeBegonnenSchluessel.size() : angelegt.size());
            AdsObjekt gruppe;
            QString grund;
            if (vielleicht) {
                grund =
                    n.klassengruppen.contains(name, Qt::CaseInsensitive)
                        ? VielleichtAngelegtPruefen(it.value(), QStringLiteral("group"), n.gruppen, gruppe)
                        : QStringLiteral("keine Klassengruppe des Laufs");
                if (grund.isEmpty() && !gruppe.gueltig())
                    continue;
            } else {
                // A failed search or read is no group gone.
                grund = RueckgaengigGruppeLesen(name, {}, gruppe);
            }
            if (grund.isEmpty() && (!gruppe.gueltig() || !gruppe.Members().isEmpty()))
                continue;
            QString pfad;
            if (grund.isEmpty() && !vielleicht)
                grund = eigeneGruppe(name, true, &pfad);
            if (!grund.isEmpty()) {
                verweigert(QStringLiteral("Gruppe: ") + name, grund);
                continue;
            }
            if (const QString f = AngelegtesLoeschen(gruppe); f.isEmpty())
                b.log(QStringLiteral("Gruppe: ") + name + QStringLiteral(" gelöscht"));
            else
                SchuelerFehler(b, QStringLiteral("FEHLER! Gruppe: ") + name +
                                      QStringLiteral(" nicht gelöscht... ") + f);
        }
    }
    // The class OUs made for the plan, when empty again; the deepest first.
    struct AngelegteOU {
        QString pfad, guid;
        QDateTime zeit; // when the planning window made it, before the run
    };
    QList<AngelegteOU> ous;
    for (auto it = werte.begin(); it != werte.end(); ++it)
        if (it.key().startsWith(VersetzungOUAngelegtSchluessel) && !it.value().isEmpty()) {
            const QString k = it.key().mid(VersetzungOUAngelegtSchluessel.size());
            ous << AngelegteOU{it.value(), werte.value(OUGuidSchluessel + k),
                               QDateTime::fromString(werte.value(OUZeitSchluessel + k), Qt::ISODate)};
        }
    std::sort(ous.begin(), ous.end(),
              [](const auto& a, const auto& b) { return a.pfad.size() > b.pfad.size(); });
    for (const auto& [pfad, guid, zeit] : std::as_const(ous)) {
        AdsObjekt ou;
        if (const QString f = RueckgaengigLesen(pfad, ou); !f.isEmpty()) {
            verweigert(QStringLiteral("OU: ") + pfad, f);
            continue;
        }
        if (!ou.gueltig() ||
            ou.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
            continue;
        if (!ou.Kinder().isEmpty()) {
            b.log(QStringLiteral("OU: ") + pfad + QStringLiteral(" nicht gelöscht - nicht leer"));
            continue;
        }
        // The planning window made the OU shortly before the run: its own
        // time counts as the start, within a day before the run.
        Laufgrenzen g = n.ous;
        if (zeit.isValid() && g.start.isValid() && zeit < g.start && zeit.secsTo(g.start) <= 24 * 3600)
            g.start = zeit;
        const QString grund = RueckgaengigObjektVerweigert({pfad, guid, true}, g, true);
        if (!grund.isEmpty()) {
            verweigert(QStringLiteral("OU: ") + pfad, grund);
            continue;
        }
        // Deleted as a leaf: whatever is in it after all keeps it.
        if (const QString f = AngelegtesLoeschen(ou, true); f.isEmpty())
            b.log(QStringLiteral("OU: ") + pfad + QStringLiteral(" gelöscht"));
        else
            SchuelerFehler(b,
                           QStringLiteral("FEHLER! OU: ") + pfad + QStringLiteral(" nicht gelöscht... ") + f);
    }
    for (auto it = werte.begin(); it != werte.end(); ++it)
        if (it.key().startsWith(TauschfreigabeSchluessel)) {
            QString zeile;
            if (TauschfreigabeZurueck(it.value(), n.tauschBasen, ordnerListe,
                                      [&zeile](const QString& t) { zeile = t; })) {
                if (!zeile.isEmpty())
                    b.protokollZeile(zeile);
            } else
                SchuelerFehler(b, zeile);
        }
    // A folder the run made goes when it is empty again; the deepest first.
    std::sort(ordnerListe.begin(), ordnerListe.end(),
              [](const QString& a, const QString& c) { return a.size() > c.size(); });
    for (const QString& wert : std::as_const(ordnerListe)) {
        const QString server = wert.section(QLatin1Char('|'), 0, 0);
        const QString lokal = wert.section(QLatin1Char('|'), 1);
        // A server that does not answer is no folder gone nor one emptied:
        // named, it stays. Only a folder of the kind the run makes below the
        // settings' bases.
        const RueckgaengigOrdnerloeschung r =
            RueckgaengigAngelegtenOrdnerLoeschen(lokal, server, n.ordnerBasen);
        switch (r.art) {
        case RueckgaengigOrdnerloeschung::Weg:
        case RueckgaengigOrdnerloeschung::Belegt: break;
        case RueckgaengigOrdnerloeschung::Geloescht:
            b.log(QStringLiteral("Ordner: ") + lokal + QStringLiteral(" gelöscht"));
            break;
        case RueckgaengigOrdnerloeschung::Verweigert:
            verweigert(QStringLiteral("Ordner: ") + lokal, r.grund);
            break;
        case RueckgaengigOrdnerloeschung::Unbekannt:
        case RueckgaengigOrdnerloeschung::Fehler:
            SchuelerFehler(b, QStringLiteral("FEHLER! Ordner: ") + lokal +
                                  QStringLiteral(" nicht gelöscht - ") + r.grund);
            break;
        }
    }
}

// ---------------------------------------------------------------- exchange folders

namespace {

// Whether `liste` ("server|local folder" each) names the folder `lokal` on `server`.
bool ordnerGenannt(const QStringList& liste, const QString& server, const QString& lokal)
{
    return std::any_of(liste.cbegin(), liste.cend(), [&](const QString& a) {
        return a.section(QLatin1Char('|'), 0, 0).compare(server, Qt::CaseInsensitive) == 0 &&
               BackslashEntfernen(a.section(QLatin1Char('|'), 1))
                       .compare(BackslashEntfernen(lokal), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool TauschfreigabeZurueck(const QString& wert, const QStringList& basen, const QStringList& angelegteOrdner,
                           const std::function<void(const QString&)>& log)
{
    const QStringList t = wert.split(QLatin1Char('|'));
    if (t.size() != 3 || t.at(1).isEmpty())
        return true;
    Dateiserver& ds = DateiserverAktiv();
    const std::optional<Freigabe> f = ds.freigabe(t.at(0), t.at(1));
    // Only the share of the run's folder; on a folder the run made, only
    // while that folder is empty (the share stays with data put into it).
    if (!f || BackslashEntfernen(f->pfad).compare(BackslashEntfernen(t.at(2)), Qt::CaseInsensitive) != 0)
        return true;
    const bool ordnerVomLauf = ordnerGenannt(angelegteOrdner, t.at(0), t.at(2));
    const Ordnersicht o = OrdnerSehen(t.at(2), t.at(0));
    // A server that does not answer for the folder proves it empty no more than full: named, the share stays.
    if (o.unbekannt()) {
        log(QStringLiteral("FEHLER! Freigabe: ") + t.at(1) + QStringLiteral(" nicht gelöscht - ") +
            o.text(t.at(2)));
        return false;
    }
    if (!o.leer() && ordnerVomLauf)
        return true;
    // A class share the run makes: named after its class folder right below
    // an exchange base of the settings, no one else's.
    if (const QString grund = AngelegteFreigabeGesperrt(t.at(0), t.at(1), t.at(2), basen); !grund.isEmpty()) {
        log(QStringLiteral("FEHLER! Freigabe: ") + t.at(1) + QStringLiteral(" nicht gelöscht - ") + grund);
        return false;
    }
    const bool weg = FreigabeLoeschen(t.at(1), t.at(0)) == 0;
    log(weg ? QStringLiteral("Freigabe gelöscht: ") + t.at(1) + QStringLiteral(" erfolgreich gelöscht ")
            : QStringLiteral("FEHLER! Freigabe: ") + t.at(1) + QStringLiteral(" konnte nicht gelöscht werden"));
    return weg;
}

namespace {

// A change of the exchange phase in the run's line before it is made. False
// (the phase's error with its line) when the line could not be written:
// then nothing more is made there.
// A failure of the exchange phase: counted, logged and kept for the run's closing message.
void tauschFehler(Schuelerbericht& b, QStringList& fehler, const QString& zeile)
{
    ++b.fehler;
    b.protokollZeile(zeile);
    fehler << zeile;
}

bool tauschVormerken(Schuelerbericht& b, QStringList& fehler, const QString& schluessel, const QString& wert,
                     const QString& ordner)
{
    b.wert(schluessel, wert);
    b.erledigt(0);
    if (!b.journalGestoert())
        return true;
    tauschFehler(b, fehler,
                 QStringLiteral("FEHLER! Klassentauschverzeichnis: ") + ordner + QStringLiteral(" - ") +
                     OrdnerJournalFehlt + QStringLiteral(" - keine weiteren Verzeichnisse angelegt"));
    return false;
}

std::optional<QString> tauschrechteVorher(const QString& ordner, const QStringList& trustees, bool vorhanden,
                                          Schuelerbericht& b, QStringList& fehler)
{
    QString grund;
    const std::optional<QString> wert = OrdnerrechteVorherLesen(ordner, trustees, vorhanden, &grund);
    if (!wert)
        tauschFehler(b, fehler,
                     QStringLiteral("FEHLER! Rechte: ") + ordner + QStringLiteral(" nicht gesetzt - ") + grund);
    return wert;
}

} // namespace

namespace {

// The own entries of the trustees `sids` on everything below the folder,
// as the rights set on the folder and all below it replace them:
// "relative path>SID=right,..." for each folder or file that holds one,
// joined by "<" (neither is allowed in a name). Nothing when the folder's
// content cannot be read.
std::optional<QString> darunterVorherLesen(const QString& server, const QString& lokal,
                                           const QStringList& sids, QString* grund)
{
    Dateiserver& ds = DateiserverAktiv();
    QStringList teile;
    std::function<bool(const QString&)> ordner = [&](const QString& rel) {
        DateiErgebnis f;
        const QList<DateiEintrag> inhalt = ds.auflisten(lokal + rel, server, &f);
        if (!f.ok()) {
            *grund = QStringLiteral("Inhalt nicht lesbar: ") + lokal + rel + QStringLiteral(" - ") + f.text;
            return false;
        }
        for (const DateiEintrag& d : inhalt) {
            const QString pfad = rel + kBs + d.name;
            RechteErgebnis r;
            const QList<RechteEintrag> eigene = ds.rechteLesen(lokal + pfad, server, &r).eigene();
            if (!r.ok()) {
                *grund =
                    QStringLiteral("Rechte nicht lesbar: ") + lokal + pfad + QStringLiteral(" - ") + r.text;
                return false;
            }
            QStringList eintraege;
            for (const RechteEintrag& e : eigene)
                if (sids.contains(e.sid, Qt::CaseInsensitive))
                    eintraege << e.sid + QLatin1Char('=') + QString::number(int(e.recht)) +
                                     (e.vererbbar ? QStringLiteral("+") : QString());
            if (!eintraege.isEmpty())
                teile << pfad.mid(1) + QLatin1Char('>') + eintraege.join(QLatin1Char(','));
            if (d.ordner && !ordner(pfad))
                return false;
        }
        return true;
    };
    if (!ordner(QString()))
        return std::nullopt;
    return teile.join(QLatin1Char('<'));
}

} // namespace

std::optional<QString> OrdnerrechteVorherLesen(const QString& ordner, const QStringList& trustees, bool vorhanden,
                                               QString* grund)
{
    auto nein = [&](const QString& text) {
        *grund = text;
        return std::nullopt;
    };
    QString server, lokal;
    if (!OrdnerAufloesen(ordner, &server, &lokal))
        return nein(QStringLiteral("Pfad nicht auflösbar"));
    QString wert = server + QLatin1Char('|') + lokal + QLatin1Char('|');
    if (!vorhanden)
        return wert;
    RechteErgebnis f;
    const Sicherheit sich = DateiserverAktiv().rechteLesen(lokal, server, &f);
    if (!f.ok())
        return nein(QStringLiteral("Rechte nicht lesbar: ") + f.text);
    const QList<RechteEintrag> eigene = sich.eigene();
    QStringList teile;
    for (const QString& trustee : trustees) {
        const QString name = TrusteeVervollstaendigen(trustee).trimmed();
        const std::optional<TrusteeInfo> wer = TrusteePrueferAktiv().aufloesen(name);
        if (!wer)
            return nein(name + QStringLiteral(" nicht gefunden"));
        const QString teil = wer->sid + QLatin1Char('=');
        if (std::any_of(teile.cbegin(), teile.cend(), [&](const QString& x) { return x.startsWith(teil); }))
            continue;
        const auto e = std::find_if(eigene.cbegin(), eigene.cend(), [&](const RechteEintrag& x) {
            return x.sid.compare(wer->sid, Qt::CaseInsensitive) == 0;
        });
        teile << teil + (e == eigene.cend() ? QStringLiteral("-")
                                            : QString::number(int(e->recht)) +
                                                  (e->vererbbar ? QStringLiteral("+") : QString()));
    }
    // What the folders and files below held of their own for those trustees:
    // the rights go there as well.
    QStringList sids;
    for (const QString& t : std::as_const(teile))
        sids << t.section(QLatin1Char('='), 0, 0);
    const std::optional<QString> darunter = darunterVorherLesen(server, lokal, sids, grund);
    if (!darunter)
        return std::nullopt;
    return wert + teile.join(QLatin1Char(',')) + QLatin1Char('|') +
           (sich.geschuetzt ? QStringLiteral("g") : QStringLiteral("v")) +
           (darunter->isEmpty() ? QString() : QLatin1Char('|') + *darunter);
}

namespace {

// Why the folder `lokal` on `server` is no class exchange folder a run
// makes: a folder right below an exchange base of `basen`; empty when it is.
QString keinTauschordner(const QString& server, const QString& lokal, const QStringList& basen)
{
    const QString ordner = BackslashEntfernen(lokal.trimmed());
    const qsizetype i = ordner.lastIndexOf(QLatin1Char('\\'));
    const QString name = i < 0 ? QString() : ordner.mid(i + 1).trimmed();
    if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
        for (const QString& basis : basen) {
            QString bServer, bLokal;
            if (basis.trimmed().isEmpty() || !OrdnerAufloesen(basis, &bServer, &bLokal))
                continue;
            if (bServer.compare(server, Qt::CaseInsensitive) == 0 &&
                BackslashEntfernen(bLokal).compare(ordner.left(i), Qt::CaseInsensitive) == 0)
                return {};
        }
    return QStringLiteral("kein Klassentauschverzeichnis des Laufs (nicht direkt unter ") +
           basen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool TauschrechteZurueck(const QString& wert, const QStringList& basen,
                         const std::function<void(const QString&)>& log, const QStringList& eigeneOrdner)
{
    const QStringList t = wert.split(QLatin1Char('|'));
    if (t.size() < 3 || t.size() > 5 || t.at(2).isEmpty())
        return true;
    const QString& server = t.at(0);
    const QString& lokal = t.at(1);
    auto fehler = [&](const QString& grund) {
        log(QStringLiteral("FEHLER! Rechte: ") + lokal + QStringLiteral(" nicht zurückgesetzt - ") + grund);
        return false;
    };
    // Only a class exchange folder of the run's settings, or a folder the
    // caller names as the run's own (a new pupil's home), whatever the line names.
    if (const QString grund = ordnerGenannt(eigeneOrdner, server, lokal) ? QString()
                                                                          : keinTauschordner(server, lokal, basen);
        !grund.isEmpty())
        return fehler(grund);
    const Ordnersicht o = OrdnerSehen(lokal, server, false);
    if (o.weg())
        return true;
    if (o.unbekannt())
        return fehler(o.text(lokal));
    Dateiserver& ds = DateiserverAktiv();
    RechteErgebnis f;
    const Sicherheit sich = ds.rechteLesen(lokal, server, &f);
    const QList<RechteEintrag> jetzt = sich.eigene();
    if (!f.ok())
        return fehler(f.text);
    bool gut = true;
    // The own entry a trustee had before, set again (`was` names the place in a failure).
    auto eintragSetzen = [&](const QString& pfad, const QString& sid, int recht, bool vererbbar,
                             const QString& was) {
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = sid;
        a.recht = Recht(recht);
        a.vererbbar = vererbbar;
        if (const RechteErgebnis r = ds.rechteSetzen(pfad, a, server); !r.ok())
            gut = fehler(was + sid + QStringLiteral(": ") + r.text) && gut;
    };
    for (const QString& teil : t.at(2).split(QLatin1Char(','))) {
        const QString sid = teil.section(QLatin1Char('='), 0, 0);
        QString vorher = teil.section(QLatin1Char('='), 1);
        if (!IstSidText(sid))
            continue;
        const auto e = std::find_if(jetzt.cbegin(), jetzt.cend(), [&](const RechteEintrag& x) {
            return x.sid.compare(sid, Qt::CaseInsensitive) == 0;
        });
        // The run set the entry on the folder and everything below it: it
        // goes there, and the folder's own entry before comes back (what is
        // below takes it over again).
        const bool vererbbar = vorher.endsWith(QLatin1Char('+'));
        if (vererbbar)
            vorher.chop(1);
        bool zahl = false;
        const int recht = vorher.toInt(&zahl);
        if (vorher != QLatin1String("-") && (!zahl || recht < int(Recht::Lesen) || recht > int(Recht::Schreiben)))
            continue;
        if (vorher == QLatin1String("-") && e == jetzt.cend())
            continue;
        if (const RechteErgebnis r = ds.rechteEntfernen(lokal, sid, true, server); !r.ok()) {
            gut = fehler(sid + QStringLiteral(": ") + r.text) && gut;
            continue;
        }
        if (vorher == QLatin1String("-"))
            continue;
        eintragSetzen(lokal, sid, recht, vererbbar, QString());
    }
    // The own entries the folders and files below held for those trustees
    // before (the removal above took the run's from all of them). Only
    // below the folder, only for a trustee the run set.
    const QStringList gesetzt = [&] {
        QStringList l;
        for (const QString& teil : t.at(2).split(QLatin1Char(',')))
            l << teil.section(QLatin1Char('='), 0, 0);
        return l;
    }();
    for (const QString& eintrag : t.value(4).split(QLatin1Char('<'), Qt::SkipEmptyParts)) {
        const QString rel = eintrag.section(QLatin1Char('>'), 0, 0);
        const QStringList namen = rel.split(kBs);
        if (rel.isEmpty() || std::any_of(namen.cbegin(), namen.cend(), [](const QString& x) {
                return x.isEmpty() || x == QLatin1String(".") || x == QLatin1String("..") ||
                       x.contains(QLatin1Char('/')) || x.contains(QLatin1Char(':'));
            }))
            continue;
        const QString pfad = BackslashEntfernen(lokal) + kBs + rel;
        for (const QString& teil : eintrag.section(QLatin1Char('>'), 1).split(QLatin1Char(','))) {
            const QString sid = teil.section(QLatin1Char('='), 0, 0);
            QString recht = teil.section(QLatin1Char('='), 1);
            const bool vererbbar = recht.endsWith(QLatin1Char('+'));
            if (vererbbar)
                recht.chop(1);
            bool zahl = false;
            const int r = recht.toInt(&zahl);
            if (!IstSidText(sid) || !gesetzt.contains(sid, Qt::CaseInsensitive) || !zahl ||
                r < int(Recht::Lesen) || r > int(Recht::Schreiben))
                continue;
            eintragSetzen(pfad, sid, r, vererbbar, rel + QStringLiteral(": "));
        }
    }
    // A folder that inherited before and was protected by the run inherits
    // again (what its own entries were is back above).
    if (t.size() >= 4 && t.at(3) == QLatin1String("v") && sich.geschuetzt)
        if (const RechteErgebnis r = ds.schutzSetzen(lokal, Schutz::Vererben, false, server); !r.ok())
            gut = fehler(QStringLiteral("Vererbung: ") + r.text) && gut;
    if (gut)
        log(QStringLiteral("Rechte: ") + lokal + QStringLiteral(" wie vor dem Lauf"));
    return gut;
}

namespace {

// A pupil whose new class gets its exchange folder: one still to be taken
// there, and one a run of this plan took there already (moved, found in
// its class, or made new). So a run made again after a part that could not
// make a class's folder, rights or share makes them for its moved pupils too.
bool tauschKlasseDesPlans(const PlanEintrag& e)
{
    if (e.KlasseNeu.isEmpty())
        return false;
    for (const QString* st : {&PlanVerplant, &PlanVersetzt, &PlanBearbeitet, &AbgleichNeuAngelegt})
        if (e.Status == *st)
            return true;
    return false;
}

// The new classes of the plan's pupils (at most 150) the exchange phase
// works on; with `nurGenommene` only those of pupils a run took there already.
QStringList tauschKlassen(bool nurGenommene = false)
{
    QStringList klassen;
    for (int i = 1; i <= Modul.PlanAnzahl && klassen.size() < 150; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        if (tauschKlasseDesPlans(e) && !(nurGenommene && e.Status == PlanVerplant) &&
            !klassen.contains(e.KlasseNeu))
            klassen << e.KlasseNeu;
    }
    return klassen;
}

// The rights an exchange folder gets: the class group may change, then the
// Administrator and the access groups (trustee and right switch each).
QList<std::pair<QString, QString>> tauschRechteTabelle(const QString& c, const VersetzungEinstellungen& s)
{
    const QString adminRecht = s.fullAdmin   ? QStringLiteral(" /full ")
                               : s.readAdmin ? QStringLiteral(" /read ")
                                             : QStringLiteral(" /change ");
    auto& t = Modul.ACLEintraege;
    int n = 0;
    t[++n] = {Modul.Domaene + kBs + gruppenname(c, s), QStringLiteral(" /change ")};
    if (s.admin)
        t[++n] = {Modul.Domaene + QStringLiteral("\\Administrator"), adminRecht};
    Modul.ACLEintraegeAnzahl = n;
    ZugriffsgruppenEintragen(s.rechte.gruppen);
    QList<std::pair<QString, QString>> tabelle;
    for (int i = 1; i <= Modul.ACLEintraegeAnzahl; ++i)
        tabelle.append({t[i].Trustee, t[i].Recht});
    return tabelle;
}

// Whether the folder holds the table's rights as its own entries already
// (each trustee by SID with that right, inherited further): then the phase
// sets none again. False when anything cannot be read.
bool tauschRechteDa(const QString& ordner, const QList<std::pair<QString, QString>>& tabelle)
{
    QString server, lokal;
    if (!OrdnerAufloesen(ordner, &server, &lokal))
        return false;
    RechteErgebnis f;
    const QList<RechteEintrag> eigene = DateiserverAktiv().rechteLesen(lokal, server, &f).eigene();
    if (!f.ok())
        return false;
    for (const auto& [trustee, schalter] : tabelle) {
        const std::optional<TrusteeInfo> wer =
            TrusteePrueferAktiv().aufloesen(TrusteeVervollstaendigen(trustee).trimmed());
        const QString k = schalter.toLower();
        const Recht recht = k.contains(QLatin1String("/full"))   ? Recht::Vollzugriff
                            : k.contains(QLatin1String("/read")) ? Recht::Lesen
                                                                 : Recht::Aendern;
        if (!wer || std::none_of(eigene.cbegin(), eigene.cend(), [&](const RechteEintrag& e) {
                return e.sid.compare(wer->sid, Qt::CaseInsensitive) == 0 && e.recht == recht && e.vererbbar;
            }))
            return false;
    }
    return true;
}

// The exchange share's name under the settings (empty: none) and the
// folder's local path and server.
QString tauschFreigabename(const QString& c, const VersetzungEinstellungen& s)
{
    return s.tauschFreigabe == VersetzungEinstellungen::Freigabe::Normal      ? c
           : s.tauschFreigabe == VersetzungEinstellungen::Freigabe::Versteckt ? c + QLatin1Char('$')
                                                                              : QString();
}

// Empty when the server does not name the folder of the path's share (one
// gone away): a share on a guessed path would serve no folder.
QString tauschLokal(const QString& ordner, QString* server)
{
    QString lokal = ordner;
    server->clear();
    if (ordner.startsWith(QLatin1String("\\\\"))) {
        *server = UNC_Server(ordner);
        const QString wurzel = FreigabePfad(UNC_Freigabe(ordner), Modul.Domaene, *server);
        if (wurzel.isEmpty())
            return {};
        lokal = wurzel + UNC_Unterpfad(ordner);
        if (lokal.endsWith(kBs))
            lokal.chop(1);
        lokal.remove(QStringLiteral("%username%"));
    }
    return lokal;
}

// The folder's own share of that name on its server, when there.
bool tauschFreigabeDa(const QString& name, const QString& server, const QString& lokal)
{
    const QString rechner = server.isEmpty() ? DateiserverAktiv().lokalerRechner() : server;
    const std::optional<Freigabe> da = DateiserverAktiv().freigabe(rechner, name);
    return da && BackslashEntfernen(da->pfad).compare(BackslashEntfernen(lokal), Qt::CaseInsensitive) == 0;
}

} // namespace

bool KlassentauschverzeichnisseOffen(const VersetzungEinstellungen& s)
{
    if (!s.klassenverzeichnis || s.tauschOrdner.trimmed().isEmpty())
        return false;
    const QString basis = MitBackslash(s.tauschOrdner);
    for (const QString& c : tauschKlassen(true)) {
        if (!OrdnernameZulaessig(c))
            continue;
        const QString ordner = basis + c;
        if (!OrdnerSehen(ordner, {}, false).da() || !tauschRechteDa(ordner, tauschRechteTabelle(c, s)))
            return true;
        QString server;
        const QString lokal = tauschLokal(ordner, &server);
        if (const QString name = tauschFreigabename(c, s);
            !name.isEmpty() && (lokal.isEmpty() || !tauschFreigabeDa(name, server, lokal)))
            return true;
    }
    return false;
}

QStringList KlassentauschverzeichnisseAnlegen(const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    QStringList fehler;
    const QStringList klassen = tauschKlassen();
    Modul.Klassenliste.fill(QString());
    for (int i = 0; i < klassen.size(); ++i)
        Modul.Klassenliste[i + 1] = klassen.at(i);

    if (s.tauschOrdner.trimmed().isEmpty()) {
        b.protokollZeile(QStringLiteral("FEHLER! Klassentauschverzeichnisse: kein Grundordner angegeben - "
                                        "keine Verzeichnisse angelegt"));
        return fehler;
    }
    const QString basis = MitBackslash(s.tauschOrdner);
    QStringList gueltig;
    QStringList vorhanden; // there before the run: their rights are given back by its undo
    for (const QString& c : klassen) {
        const QString ordner = basis + c;
        if (!OrdnernameZulaessig(c)) {
            b.protokollZeile(ordner + QStringLiteral(" Fehler beim Anlegen! - Klasse ") + c +
                             QStringLiteral(" ist kein zulässiger Ordnername"));
            continue;
        }
        // A folder the server does not answer for is neither made nor taken
        // as there: its rights and share wait for a run that sees it.
        const Ordnersicht da = OrdnerSehen(ordner, {}, false);
        if (da.unbekannt()) {
            tauschFehler(b, fehler, ordner + QStringLiteral(" Fehler beim Anlegen! - ") + da.text(ordner));
            continue;
        }
        if (da.da()) {
            gueltig << c;
            vorhanden << c;
            b.protokollZeile(ordner + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
            continue;
        }
        // Write-ahead: the folder in the line before it is made (maybe
        // made, should the run end in between); its undo removes it when it
        // is empty again. No line, no folder.
        QString server, lokal;
        if (!OrdnerAufloesen(ordner, &server, &lokal)) {
            tauschFehler(b, fehler, ordner + QStringLiteral(" Fehler beim Anlegen! - Pfad nicht auflösbar"));
            continue;
        }
        if (!tauschVormerken(b, fehler, KlassenordnerSchluessel + TauschordnerArt + c,
                             server + QLatin1Char('|') + lokal, ordner))
            return fehler;
        DateiErgebnis r = DateiserverAktiv().ordnerErstellen(ordner);
        // A lost reply: the server is asked whether the folder is there.
        if (!r.ok() && OrdnerSehen(ordner, {}, false).da())
            r = {};
        if (!r.ok()) {
            // Its rights and share wait for a run that makes it.
            tauschFehler(b, fehler, ordner + QStringLiteral(" Fehler beim Anlegen! - ") + r.text);
            continue;
        }
        gueltig << c;
        b.protokollZeile(ordner + QStringLiteral(" erfolgreich angelegt!"));
    }

    for (const QString& c : std::as_const(gueltig)) {
        const QString ordner = basis + c;
        const QList<std::pair<QString, QString>> tabelle = tauschRechteTabelle(c, s);
        if (vorhanden.contains(c) && tauschRechteDa(ordner, tabelle)) {
            // A run made again finds them set: nothing to change or to give back.
            b.protokollZeile(ordner + QStringLiteral(" - Rechte bereits gesetzt"));
        } else {
            // Write-ahead: the rights about to be set, with what a folder there
            // before the run held for each of their trustees (none for one it made).
            QStringList wem;
            for (const auto& [trustee, recht] : tabelle)
                wem << trustee;
            const std::optional<QString> wert =
                tauschrechteVorher(ordner, wem, vorhanden.contains(c), b, fehler);
            if (!wert)
                continue;
            if (!tauschVormerken(b, fehler, TauschrechteSchluessel + c, *wert, ordner))
                return fehler;
            for (const auto& [trustee, recht] : tabelle) {
                const QString r =
                    VerzeichnisrechteSetzen(ordner, trustee, recht, QStringLiteral(" /dir /set"), false);
                if (r != QLatin1String("OK"))
                    tauschFehler(b, fehler,
                                 QStringLiteral("FEHLER! Rechte: ") + ordner + QStringLiteral(" - ") +
                                     trustee + QStringLiteral(": ") + r);
            }
        }

        QString server;
        const QString lokal = tauschLokal(ordner, &server);
        const QString name = tauschFreigabename(c, s);
        if (!name.isEmpty() && lokal.isEmpty()) {
            tauschFehler(b, fehler,
                         QStringLiteral(" Share ") + name +
                             QStringLiteral(" nicht angelegt! - Pfad nicht auflösbar"));
        } else if (!name.isEmpty()) {
            const QString beschreibung = QStringLiteral("Klassentauschverzeichnis der Klasse ") + c;
            std::optional<int> grenze;
            const QString rechner = server.isEmpty() ? DateiserverAktiv().lokalerRechner() : server;
            const std::optional<QString> srv =
                server.isEmpty() ? std::nullopt : std::optional<QString>(server);
            if (tauschFreigabeDa(name, server, lokal)) {
                // The folder's own share already: it stays as it is, with its
                // description, limit and rights (made anew it would lose
                // them, and the undo would not know them).
                b.protokollZeile(QStringLiteral(" Share ") + name +
                                 QStringLiteral(" bereits unter gleichem Namen vorhanden - wird verwendet"));
            } else if (!tauschVormerken(b, fehler, TauschfreigabeSchluessel + c,
                                        rechner + QLatin1Char('|') + name + QLatin1Char('|') + lokal,
                                        ordner)) {
                // Write-ahead: the share in the line before it is made; its
                // undo deletes it only while it serves this folder.
                return fehler;
            } else {
                const QString r = FreigabeAnlegen(srv, lokal, name, std::nullopt, beschreibung, grenze);
                if (r != QLatin1String("OK")) {
                    // Another folder's share of that name, or a server that failed: left alone, but said and counted.
                    tauschFehler(b, fehler,
                                 QStringLiteral(" Share ") + name + QStringLiteral(" nicht angelegt! - ") +
                                     (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r));
                }
            }
        }
        b.fortschritt((QStringLiteral("Klassentauschverzeichnis: ") + lokal).left(60) +
                      QStringLiteral("..."));
    }
    return fehler;
}
