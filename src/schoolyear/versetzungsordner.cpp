#include "schoolyear/versetzungsordner.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/schuelerrechte.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QDate>
#include <optional>

namespace {

const QString kBs = QStringLiteral("\\");

// Server and local folder of a path as the file servers resolve it.
struct Ort {
    QString server, lokal;
};

Ort aufloesen(const QString& pfad)
{
    const QString p = BackslashEntfernen(pfad);
    if (!p.startsWith(QLatin1String("\\\\")))
        return {DateiserverAktiv().lokalerRechner(), p};
    bool ok1 = false, ok2 = false;
    const QString server = UNC_Server(p, &ok1);
    const QString freigabe = UNC_Freigabe(p, &ok2);
    if (!ok1 || !ok2 || server.isEmpty() || freigabe.isEmpty())
        return {};
    const std::optional<Freigabe> f = DateiserverAktiv().freigabe(server, freigabe);
    if (!f || f->pfad.isEmpty())
        return {};
    return {server, BackslashEntfernen(f->pfad + UNC_Unterpfad(p))};
}

std::optional<int> userLimit(const VersetzungEinstellungen& s)
{
    bool ok = false;
    const int n = s.userAnzahl.trimmed().toInt(&ok);
    return s.userLimit && ok ? n : -1;
}

// "OK" (or the folder existing already) counts as created.
bool angelegt(const QString& ergebnis)
{
    return ergebnis == QLatin1String("OK") || ergebnis.isEmpty();
}

void attributLeeren(AdsObjekt& user, const QString& name)
{
    user.PutEx(1, name, QVariant());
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

QString UncLokalerPfad(const QString& ordner, QString* server)
{
    const QStringList teile = ordner.mid(2).split(kBs);
    *server = teile.value(0);
    QString lokal = FreigabeLokalerPfad(teile.value(1), *server);
    for (int i = 2; i < teile.size(); ++i)
        lokal += kBs + teile.at(i);
    return lokal;
}

void ElternordnerAnlegen(const QString& ordner)
{
    const int i = ordner.lastIndexOf(kBs);
    if (i > 2)
        OrdnerAnlegen(ordner.left(i));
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

bool OrdnernameZulaessig(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return false;
    for (const QChar c : n)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

QString SchuelerordnerVerboten(const QString& basis, const PlanEintrag& e, bool klassenordner)
{
    if (basis.trimmed().isEmpty())
        return QStringLiteral("kein Grundordner angegeben");
    if (!OrdnernameZulaessig(e.Loginname) || (klassenordner && !OrdnernameZulaessig(e.KlasseNeu)))
        return QStringLiteral("Klasse ") + e.KlasseNeu + QStringLiteral(" oder Login ") + e.Loginname +
               QStringLiteral(" ist kein zulässiger Ordnername");
    return {};
}

bool GleicherOrdner(const QString& a, const QString& b)
{
    if (BackslashEntfernen(a).compare(BackslashEntfernen(b), Qt::CaseInsensitive) == 0)
        return true;
    const Ort x = aufloesen(a);
    const Ort y = aufloesen(b);
    return !x.lokal.isEmpty() && x.server.compare(y.server, Qt::CaseInsensitive) == 0 &&
           x.lokal.compare(y.lokal, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- home

void SchuelerHomeVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    AdsObjekt user = AdsBinden(e.ADsPath);
    const QString homeDir = user.gueltig() ? user.HomeDirectory().trimmed() : QString();
    b.schrittPruefen(user);
    Modul.OhneHome = !s.homeAnlegen;
    QString alt;
    if (!homeDir.isEmpty()) {
        alt = GetQuellOrdner(homeDir);
        if (alt.isEmpty()) {
            // Not resolved: folder, share and path stay where the data is.
            ++b.fehler;
            b.protokollZeile(
                QStringLiteral("FEHLER! Home: ") + homeDir +
                QStringLiteral(" nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
            e.HomeAlt = homeDir;
            e.HomeNeu = homeDir;
            return;
        }
        OrdnerAnlegen(alt);
    }

    QString neu;
    if (s.homeAnlegen) {
        const QString verboten = SchuelerordnerVerboten(s.home, e, s.homesStrukturieren);
        if (!verboten.isEmpty()) {
            ++b.fehler;
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + verboten +
                             QStringLiteral(" - kein Home angelegt"));
            e.HomeAlt = alt;
            e.HomeNeu = homeDir;
            return;
        }
        neu = MitBackslash(s.home) + (s.homesStrukturieren ? e.KlasseNeu + kBs : QString()) + e.Loginname;
        const bool daten = s.homeDaten != VersetzungEinstellungen::Daten::Keine;
        if (alt.isEmpty() || !daten) {
            // Nothing to move: a new, empty folder.
            const QString r = OrdnerAnlegen(neu);
            if (r == QLatin1String("OK"))
                b.protokollZeile(QStringLiteral("Home: ") + neu +
                                 QStringLiteral(" erfolgreich neu angelegt "));
            else if (!angelegt(r)) {
                ++b.fehler;
                b.protokollZeile(QStringLiteral("FEHLER! Home: ") + neu +
                                 QStringLiteral(" nicht angelegt - ") + r);
            }
        } else if (!GleicherOrdner(alt, neu)) {
            b.fortschritt(QStringLiteral("Verschiebe Home... ") +
                          (alt + QStringLiteral(" -> ") + neu).left(85) + QStringLiteral("..."));
            ElternordnerAnlegen(neu);
            const QString r = OrdnerVerschieben(alt, neu);
            if (r == QLatin1String("OK")) {
                b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" erfolgreich verschoben "));
            } else {
                ++b.fehler;
                b.protokollZeile(QStringLiteral("FEHLER! Home: ") + neu +
                                 QStringLiteral(" nicht verschoben - ") + r);
            }
        }
    }
    e.HomeAlt = alt;
    e.HomeNeu = neu;

    if (s.homeDaten == VersetzungEinstellungen::Daten::Datum)
        AlteDateienNachDatumLoeschen(neu, s.datum, b);
    if (s.rechteNeu && !neu.isEmpty()) {
        VersetzungZugriffslisteAufbauen(e.Loginname, s);
        RechteOrdnerStandardSetzen(neu);
    }

    user = AdsBinden(e.ADsPath);
    if (Modul.OhneHome) {
        e.HomeNeu.clear();
        attributLeeren(user, QStringLiteral("homeDirectory"));
        attributLeeren(user, QStringLiteral("homeDrive"));
        user.SetInfo();
        b.schrittPruefen(user);
        return;
    }
    // Only the pupil's own share goes, never a common one.
    QString altServer, altName;
    if (FreigabewurzelZerlegen(homeDir, &altServer, &altName) &&
        (altName.compare(e.Loginname, Qt::CaseInsensitive) == 0 ||
         altName.compare(e.Loginname + QLatin1Char('$'), Qt::CaseInsensitive) == 0))
        FreigabeLoeschen(altName, altServer);
    QString home = neu;
    if (s.homeFreigabe != VersetzungEinstellungen::Freigabe::Ohne && neu.startsWith(QLatin1String("\\\\"))) {
        QString server;
        const QString lokal = UncLokalerPfad(neu, &server);
        const QString name = e.Loginname + (s.homeFreigabe == VersetzungEinstellungen::Freigabe::Versteckt
                                                ? QStringLiteral("$")
                                                : QString());
        std::optional<int> grenze = userLimit(s);
        const QString r = FreigabeAnlegen(server, lokal, name, std::nullopt,
                                          QStringLiteral("Home von ") + e.Loginname, grenze);
        const QString ziel = server + kBs + name;
        if (r == QLatin1String("OK")) {
            b.protokollZeile(QStringLiteral("OK! Freigabe: \\\\") + ziel +
                             QStringLiteral(" korrekt angelegt"));
            Debuglog(QStringLiteral("OK! Freigabe \\\\: ") + ziel + QStringLiteral(" korrekt angelegt"));
        } else {
            const QString z =
                QStringLiteral("FEHLER! Freigabe \\\\: ") + ziel + QStringLiteral(" nicht angelegt - ") + r;
            b.protokollZeile(z);
            Debuglog(z);
        }
        home = QStringLiteral("\\\\") + ziel;
    }
    user.setHomeDirectory(home);
    user.SetInfo();
    b.schrittPruefen(user);
}

// ---------------------------------------------------------------- profile

namespace {

void profilZeile(Schuelerbericht& b, const QString& t)
{
    b.protokollZeile(t);
    Debuglog(t);
}

// Moves or creates one profile folder with the profile's log lines.
void profilOrdner(Schuelerbericht& b, const QString& alt, const QString& neu, bool verschieben)
{
    if (verschieben) {
        b.fortschritt(QStringLiteral("Verschiebe Profil... ") +
                      (alt + QStringLiteral(" -> ") + neu).left(85) + QStringLiteral("..."));
        ElternordnerAnlegen(neu);
        const QString r = OrdnerVerschieben(alt, neu);
        profilZeile(b, r == QLatin1String("OK")
                           ? QStringLiteral("Profil: ") + neu + QStringLiteral(" erfolgreich verschoben ")
                           : QStringLiteral("FEHLER! Profil: ") + neu +
                                 QStringLiteral(" nicht verschoben - ") + r);
        return;
    }
    const QString r = OrdnerAnlegen(neu);
    profilZeile(b, angelegt(r)
                       ? QStringLiteral("Profil: ") + neu + QStringLiteral(" erfolgreich neu angelegt ")
                       : QStringLiteral("FEHLER! Profil: ") + neu + QStringLiteral(" nicht angelegt - ") + r);
}

} // namespace

void SchuelerProfilVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!s.profilAnlegen && !s.gemeinsamesProfil) {
        e.ProfilArt = QStringLiteral("Ohne Profil");
        e.ProfilNeu.clear();
        attributLeeren(user, QStringLiteral("profilePath"));
        user.SetInfo();
        b.schrittPruefen(user);
        return;
    }
    if (s.gemeinsamesProfil) {
        e.ProfilNeu = BackslashEntfernen(s.profil);
        e.ProfilArt = QStringLiteral("Gemeinsames Profil");
        user.setProfile(e.ProfilNeu);
        user.SetInfo();
        b.schrittPruefen(user);
        return;
    }
    e.ProfilArt = QStringLiteral("Individuelles Profil");
    const QString pfad = user.gueltig() ? user.Profile().trimmed() : QString();
    b.schrittPruefen(user);
    QString alt;
    if (!pfad.isEmpty()) {
        alt = GetQuellOrdner(pfad);
        if (alt.isEmpty()) {
            profilZeile(b,
                        QStringLiteral("FEHLER! Profil: ") + pfad +
                            QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
            ++b.fehler;
            e.ProfilAlt = BackslashEntfernen(pfad);
            e.ProfilNeu = e.ProfilAlt;
            return;
        }
    }
    const QString verboten = SchuelerordnerVerboten(s.profil, e, s.homesStrukturieren);
    if (!verboten.isEmpty()) {
        ++b.fehler;
        profilZeile(b, QStringLiteral("FEHLER! Profil: ") + verboten +
                           QStringLiteral(" - kein Profil angelegt"));
        e.ProfilAlt = BackslashEntfernen(alt);
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    const QString neu =
        MitBackslash(s.profil) + (s.homesStrukturieren ? e.KlasseNeu + kBs : QString()) + e.Loginname;
    if (alt.isEmpty())
        profilOrdner(b, alt, neu, false);
    else if (!GleicherOrdner(alt, neu))
        profilOrdner(b, alt, neu, s.profilDaten);
    e.ProfilAlt = BackslashEntfernen(alt);
    e.ProfilNeu = BackslashEntfernen(neu);
    user.setProfile(e.ProfilNeu);
    user.SetInfo();
    b.schrittPruefen(user);

    const QList<QPair<QString, bool>> versionen = {{QStringLiteral(".V2"), s.v2},
                                                   {QStringLiteral(".V4"), s.v4},
                                                   {QStringLiteral(".V5"), s.v5},
                                                   {QStringLiteral(".V6"), s.v6}};
    for (const auto& [suffix, an] : versionen) {
        if (!an)
            continue;
        const QString vNeu = e.ProfilNeu + suffix;
        const QString vAlt = e.ProfilAlt + suffix;
        OrdnerAnlegen(vNeu);
        if (e.ProfilAlt.isEmpty())
            continue;
        if (GleicherOrdner(vAlt, vNeu))
            profilOrdner(b, vAlt, vNeu, false);
        else if (s.profilDaten && DateiserverAktiv().ordnerExistiert(vAlt))
            profilOrdner(b, vAlt, vNeu, true);
    }

    if (s.rechteNeu) {
        // The table built for this pupil, never what the exchange folders left.
        VersetzungZugriffslisteAufbauen(e.Loginname, s);
        if (s.profilrechteNurLogin && Modul.ACLEintraegeAnzahl >= 1)
            Modul.ACLEintraege[1].Trustee = e.Loginname;
        RechteOrdnerStandardSetzen(e.ProfilNeu);
        const QList<QPair<QString, bool>> rechte =
            s.versionsrechteEigen ? QList<QPair<QString, bool>>{{QStringLiteral(".V2"), s.rechteV2},
                                                                {QStringLiteral(".V4"), s.rechteV4},
                                                                {QStringLiteral(".V5"), s.rechteV5}}
                                  : versionen;
        for (const auto& [suffix, an] : rechte)
            if (an && suffix != QLatin1String(".V6"))
                RechteOrdnerStandardSetzen(e.ProfilNeu + suffix);
    }
}

// ---------------------------------------------------------------- class groups

namespace {

QString gruppenname(const QString& klasse, const VersetzungEinstellungen& s)
{
    if (s.praefixAusEinstellungen) {
        using P = VersetzungEinstellungen::Praefix;
        return (s.gruppenPraefix == P::Gg       ? QStringLiteral("gg_")
                : s.gruppenPraefix == P::Lg     ? QStringLiteral("lg_")
                : s.gruppenPraefix == P::Klasse ? QStringLiteral("Klasse")
                                                : QString()) +
               klasse;
    }
    QString n = (s.gruppeGlobal ? QStringLiteral("gg_") : QStringLiteral("lg_")) + klasse;
    if (KonfigurationsFlag(142))
        n = QStringLiteral("Klasse") + klasse;
    if (KonfigurationsFlag(141))
        n = klasse;
    return n;
}

// The group with exactly this account name ("*" is no wildcard); empty when none.
QString gruppeGenau(const QString& name)
{
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty())
        return {};
    const AdsErgebnis r =
        AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;(&(objectClass=group)(sAMAccountName=") +
                  FilterwertEscapen(name, false) + QStringLiteral("));ADsPath;subtree"));
    if (!r.ok() || r.datensaetze.isEmpty())
        return {};
    return r.datensaetze.constLast().text(QStringLiteral("ADsPath"));
}

} // namespace

void KlassengruppenAnlegen(const QString& zielwurzel, const VersetzungEinstellungen& s,
                           KlassengruppenEinstellung& g, Schuelerbericht& b)
{
    AdsObjekt wurzel = AdsBinden(zielwurzel);
    if (!wurzel.gueltig())
        return;
    for (AdsObjekt& ou : wurzel.Kinder({QStringLiteral("organizationalUnit")})) {
        if (ou.Class().compare(QLatin1String("organizationalUnit"), Qt::CaseInsensitive) != 0)
            continue;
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
        const QString container = g.inKlassenOU ? ou.ADsPath() : g.container;
        if (g.inKlassenOU)
            g.container = container;
        const QString gefunden = gruppeGenau(name);
        AdsObjekt gruppe = gefunden.isEmpty() ? AdsObjekt() : AdsBinden(gefunden);
        if (gruppe.gueltig()) {
            const QString r = GruppeVerschieben(container, gefunden, gruppe.Name());
            b.protokollZeile(
                r == QLatin1String("OK")
                    ? QStringLiteral("Gruppe: ") + name + QStringLiteral(" versetzt nach ") + gefunden
                    : QStringLiteral("FEHLER! Gruppe: ") + name + QStringLiteral(" nicht versetzt... ") + r);
        } else {
            AdsObjekt ziel = AdsBinden(container);
            AdsObjekt neu = ziel.Create(QStringLiteral("group"), QStringLiteral("CN=") + AdsDnEscapen(name));
            neu.Put(QStringLiteral("sAMAccountName"), name);
            neu.Put(QStringLiteral("groupType"), s.gruppeGlobal ? qint32(0x80000002u) : qint32(0x80000004u));
            if (ziel.gueltig() && neu.SetInfo()) {
                const QString t = QStringLiteral("Gruppe: ") + name + QStringLiteral(" in ") +
                                  ziel.ADsPath() + QStringLiteral(" neu angelegt");
                b.protokollZeile(t);
                b.fortschritt(t.left(60) + QStringLiteral("..."));
            } else {
                b.protokollZeile(QStringLiteral("FEHLER! Gruppe: ") + name +
                                 QStringLiteral(" nicht angelegt... ") +
                                 (ziel.gueltig() ? neu.Fehlertext() : ziel.Fehlertext()));
                b.fortschritt((QStringLiteral("FEHLER! Gruppe: ") + name + QStringLiteral(" in ") +
                               container + QStringLiteral(" nicht angelegt"))
                                  .left(60) +
                              QStringLiteral("..."));
            }
        }
    }
}

// ---------------------------------------------------------------- exchange folders

void KlassentauschverzeichnisseAnlegen(const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    QStringList klassen;
    for (int i = 1; i <= Modul.PlanAnzahl && klassen.size() < 150; ++i) {
        const PlanEintrag e = PlanEintragLesen(i);
        if (e.Status == PlanVerplant && !klassen.contains(e.KlasseNeu))
            klassen << e.KlasseNeu;
    }
    Modul.Klassenliste.fill(QString());
    for (int i = 0; i < klassen.size(); ++i)
        Modul.Klassenliste[i + 1] = klassen.at(i);

    if (s.tauschOrdner.trimmed().isEmpty()) {
        b.protokollZeile(QStringLiteral("FEHLER! Klassentauschverzeichnisse: kein Grundordner angegeben - "
                                        "keine Verzeichnisse angelegt"));
        return;
    }
    const QString basis = MitBackslash(s.tauschOrdner);
    QStringList gueltig;
    for (const QString& c : klassen) {
        const QString ordner = basis + c;
        if (!OrdnernameZulaessig(c)) {
            b.protokollZeile(ordner + QStringLiteral(" Fehler beim Anlegen! - Klasse ") + c +
                             QStringLiteral(" ist kein zulässiger Ordnername"));
            continue;
        }
        gueltig << c;
        Dateiserver& ds = DateiserverAktiv();
        if (ds.ordnerExistiert(ordner)) {
            b.protokollZeile(ordner + QStringLiteral(" - Verzeichnis bereits vorhanden!"));
            continue;
        }
        const DateiErgebnis r = ds.ordnerErstellen(ordner);
        b.protokollZeile(r.ok() ? ordner + QStringLiteral(" erfolgreich angelegt!")
                                : ordner + QStringLiteral(" Fehler beim Anlegen! - ") + r.text);
    }

    const QString adminRecht = s.fullAdmin   ? QStringLiteral(" /full ")
                               : s.readAdmin ? QStringLiteral(" /read ")
                                             : QStringLiteral(" /change ");
    for (const QString& c : std::as_const(gueltig)) {
        const QString ordner = basis + c;
        // The class group may change, then the Administrator and the access groups.
        auto& t = Modul.ACLEintraege;
        int n = 0;
        t[++n] = {Modul.Domaene + kBs + gruppenname(c, s), QStringLiteral(" /change ")};
        if (s.admin)
            t[++n] = {Modul.Domaene + QStringLiteral("\\Administrator"), adminRecht};
        Modul.ACLEintraegeAnzahl = n;
        ZugriffsgruppenEintragen(s.rechte.gruppen);
        n = Modul.ACLEintraegeAnzahl;
        for (int i = 1; i <= n; ++i)
            VerzeichnisrechteSetzen(ordner, t[i].Trustee, t[i].Recht, QStringLiteral(" /dir /set"), false);

        QString server, lokal = ordner;
        if (ordner.startsWith(QLatin1String("\\\\"))) {
            server = UNC_Server(ordner);
            lokal = FreigabePfad(UNC_Freigabe(ordner), Modul.Domaene, server) + UNC_Unterpfad(ordner);
            if (lokal.endsWith(kBs))
                lokal.chop(1);
            lokal.remove(QStringLiteral("%username%"));
        }
        const QString name = s.tauschFreigabe == VersetzungEinstellungen::Freigabe::Normal ? c
                             : s.tauschFreigabe == VersetzungEinstellungen::Freigabe::Versteckt
                                 ? c + QLatin1Char('$')
                                 : QString();
        if (!name.isEmpty()) {
            const QString beschreibung = QStringLiteral("Klassentauschverzeichnis der Klasse ") + c;
            std::optional<int> grenze;
            const std::optional<QString> srv =
                server.isEmpty() ? std::nullopt : std::optional<QString>(server);
            const QString r = FreigabeAnlegen(srv, lokal, name, std::nullopt, beschreibung, grenze);
            if (r != QLatin1String("OK") && r != QLatin1String("22"))
                // Another folder's share of that name, or a server that failed: left alone, but said.
                b.protokollZeile(QStringLiteral(" Share ") + name + QStringLiteral(" nicht angelegt! - ") +
                                 (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r));
            if (r == QLatin1String("22")) {
                b.protokollZeile(
                    QStringLiteral(" Share ") + name +
                    QStringLiteral(" bereits unter gleichem Namen vorhanden - gelöscht und neu angelegt!"));
                FreigabeLoeschen(name, server);
                std::optional<int> g2;
                FreigabeAnlegen(srv, lokal, name, std::nullopt, beschreibung, g2);
            }
        }
        b.fortschritt((QStringLiteral("Klassentauschverzeichnis: ") + lokal).left(60) +
                      QStringLiteral("..."));
    }
}
