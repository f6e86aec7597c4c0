#include "schoolyear/abgleich_rueckgaengig.h"

#include "app/appfenster.h"
#include "app/hauptmenue.h"
#include "app/laufabbruch.h"
#include "app/wartetitel.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/meldung.h"
#include "directory/freigaben.h"
#include "directory/kontoname.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "directory/userloeschen.h"
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_neueschueler.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/feldsaetze.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigrahmen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QTreeWidget>

#include <optional>

namespace {

const QString kBs = QStringLiteral("\\");
const QString kAus = QStringLiteral("AUS");
const QString kNeuAngelegt = QStringLiteral("Neu angelegt");
const QString kGemeinsam = QStringLiteral("Gemeinsames Profil");
// The row of a new pupil whose account the run announced and never made.
const QString kNichtAngelegt = QStringLiteral("Nicht erreicht - der Lauf endete vor der Neuanlage");
constexpr int kKontoDeaktiviert = 2;

// Whether `pfad` lies below `basis`, as UNC paths or as local folders on
// the same server.
bool unter(const QString& pfad, const QString& basis)
{
    const auto norm = [](const QString& x) { return BackslashEntfernen(x.trimmed()).toLower() + kBs; };
    const QString p = norm(pfad);
    const QString b = norm(basis);
    if (b.size() > 1 && p.size() > b.size() && p.startsWith(b))
        return true;
    const OrdnerOrt a = OrdnerOrtBestimmen(pfad);
    const OrdnerOrt o = OrdnerOrtBestimmen(basis);
    const QString al = norm(a.lokal);
    const QString ol = norm(o.lokal);
    return !a.lokal.isEmpty() && !o.lokal.isEmpty() && a.server.compare(o.server, Qt::CaseInsensitive) == 0 &&
           al.size() > ol.size() && al.startsWith(ol);
}

bool unterBasis(const QString& pfad, const QStringList& basen)
{
    for (const QString& b : basen)
        if (!b.trimmed().isEmpty() && unter(pfad, b))
            return true;
    return false;
}

// A local folder of this computer (the run found the old folder local,
// as it ran on the file server) or a path through a drive share (as a
// workstation reads it) as a path through the deepest share that holds it,
// not a hidden or drive share: the path the account had. Any other path as
// it is.
QString ueberFreigabe(const QString& ordner)
{
    if (ordner.trimmed().isEmpty())
        return ordner;
    Dateiserver& fs = DateiserverAktiv();
    QString lokal, server;
    if (ordner.startsWith(QLatin1String("\\\\"))) {
        static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]\\$$"));
        const OrdnerOrt o = OrdnerOrtBestimmen(ordner);
        if (o.unc.size() < 3 || !laufwerk.match(o.unc.at(1)).hasMatch() || o.lokal.isEmpty())
            return ordner;
        lokal = BackslashEntfernen(o.lokal);
        server = o.server;
    } else {
        lokal = BackslashEntfernen(ordner);
        server = fs.lokalerRechner();
    }
    if (server.isEmpty())
        return ordner;
    const Freigabe* beste = nullptr;
    const QList<Freigabe> freigaben = fs.freigaben(server);
    for (const Freigabe& f : freigaben) {
        const QString pfad = BackslashEntfernen(f.pfad);
        if (f.name.endsWith(QLatin1Char('$')) || pfad.isEmpty())
            continue;
        const bool haelt = lokal.compare(pfad, Qt::CaseInsensitive) == 0 ||
                           lokal.startsWith(pfad + kBs, Qt::CaseInsensitive);
        if (haelt && (!beste || pfad.size() > BackslashEntfernen(beste->pfad).size()))
            beste = &f;
    }
    if (!beste)
        return ordner;
    return QStringLiteral("\\\\") + server + kBs + beste->name +
           lokal.mid(BackslashEntfernen(beste->pfad).size());
}

// The guard of a pupil's folder: the user deletion's (the last part holds
// the login, no base, drive or share of another) and below a base.
std::function<QString(const QString&)> ordnerSperre(const QString& login, const QStringList& basen)
{
    return [login, basen](const QString& ordner) -> QString {
        const QString grund = UserOrdnerGesperrt(ordner, login);
        if (!grund.isEmpty())
            return grund;
        if (!unterBasis(ordner, basen))
            return QStringLiteral("nicht unter einem Grundpfad");
        // Not another account's folder, by the paths the accounts name.
        if (OrdnerUnterGrundpfad(ordner, basen).isEmpty())
            return FremderUserordner(ordner, login, basen);
        return {};
    };
}

// The main window's caption shows the deletion's steps.
void hauptTitel(const QString& text)
{
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain")))
        haupt->setWindowTitle(text);
}

class Titelanzeige : public UserLoeschAnzeige {
public:
    void schritt(const QString& t) override { hauptTitel(t); }
};

struct Undo {
    // The settings the run worked by, from its own line.
    Laufeinstellungen s;
    QString logPfad;
    QStringList homeBasen, profilBasen;
    AdsObjekt domaene;
    // The run's frame from its own line: its roots by GUID and its start.
    Laufrahmen lauf;
    QString neuWurzel;          // the run's target root where it is now (DN)
    QStringList klassengruppen; // the run's class groups by name
    // What the run may have touched: its roots and start; for class groups
    // also the configured group container; for a class group a line names
    // without its GUID (an older run) also where groups of the run's class
    // names stand.
    Laufgrenzen grenzen, gruppenGrenzen, gruppenGrenzenOhneGuid;
    // Where the forward run accepts a class group its line names by GUID
    // (KlassengruppenortVerweigert): the class groups' container, the class
    // OUs below the run's roots as they are now and, as for the group a
    // pupil leaves, a container of the domain.
    Klassengruppenorte gruppenorte;
    // Every pupil the undo takes up, once, by what became of its account.
    Laufzaehlung z;
    qint16 verarbeitet = 0;

    void log(const QString& t) const { LogSchreiben(logPfad, t); }
    void loeschen(const AbgleichlogSatz& satz);
    // UserRueckversetzen: one moved pupil back.
    void UserRueckversetzen(int index, const AbgleichlogSatz& satz);
    // The pupil's account still where the run left it (RueckgaengigKontoFinden);
    // `e` then names it and its class OUs where they are now.
    RueckgaengigKontolage kontoFinden(PlanEintrag& e, const AbgleichlogSatz& satz) const;
    // The class-group memberships the run changed, back. `vielleicht`: the
    // swap was begun only (the run ended in between): only what the account
    // shows made goes back.
    void gruppenZurueck(const PlanEintrag& e, const AbgleichlogSatz& satz, Schuelerbericht& b,
                        bool vielleicht) const;
};

// Whether a class-group swap begun only was reached: the run adds the
// pupil to the new group first and takes it out of the old one only after
// that; with the new group (by the GUID the line names) not holding the
// account, neither happened. A line that names no group to join, or a
// group that cannot be read (not "no such object"): maybe, and what the
// undo then cannot take back is named.
bool gruppenwechselErreicht(const PlanEintrag& e, const AbgleichlogSatz& satz)
{
    const QString rein = satz.alt.value(AbgleichAltGruppeRein);
    if (rein.isEmpty())
        return true;
    QString lesefehler;
    const QString pfad =
        RueckgaengigPfadDerGuid(rein.section(QLatin1Char('|'), 1), DomaenenSuchbasis(), &lesefehler);
    if (!lesefehler.isEmpty())
        return true;
    AdsObjekt g = pfad.isEmpty() ? AdsObjekt() : AdsBinden(pfad);
    const bool drin = g.gueltig() && g.IsMember(e.ADsPath);
    g.FehlerLoeschen();
    AdsFehlerLoeschen();
    return drin;
}

// ---------------------------------------------------------------- a created pupil

// Whether the line names a new pupil's account the run made or was about
// to make (journalled before the add: maybe made).
bool neuerSchueler(const AbgleichlogSatz& x)
{
    return x.eintrag.Status == kNeuAngelegt || (x.journal && x.alt.value(AbgleichAltBegonnen)
                                                                 .split(QLatin1Char(','), Qt::SkipEmptyParts)
                                                                 .contains(QStringLiteral("angelegt")));
}

// The share of a new pupil's home share name that stood before the run, as
// its line names it (AbgleichAltHomeFreigabeVorher): server, name (the
// pupil's own) and folder; nothing when none stood or the line names none.
struct FreigabeVorher {
    QString server, name, ordner;
};
std::optional<FreigabeVorher> freigabeVorher(const AbgleichlogSatz& satz)
{
    const QStringList t = satz.alt.value(AbgleichAltHomeFreigabeVorher).split(QLatin1Char('|'));
    if (t.size() != 3 || t.at(0).isEmpty() || t.at(2).isEmpty() ||
        !EigenerFreigabename(t.at(1), satz.eintrag.Loginname.trimmed()))
        return std::nullopt;
    return FreigabeVorher{t.at(0), t.at(1), t.at(2)};
}

bool dientOrdner(const Freigabe& f, const QString& ordner)
{
    return BackslashEntfernen(f.pfad).compare(BackslashEntfernen(ordner), Qt::CaseInsensitive) == 0;
}

// That share made again on its folder with its description, limit and
// rights, once the run's share of the name is gone; counted when it cannot be.
void freigabeVorherZurueck(const AbgleichlogSatz& satz, Schuelerbericht& b)
{
    const std::optional<FreigabeVorher> v = freigabeVorher(satz);
    if (!v || !satz.erledigt(QStringLiteral("freigabe")))
        return;
    const auto nicht = [&](const QString& grund) {
        SchuelerFehler(b, QStringLiteral("FEHLER! Freigabe: ") + v->name + QStringLiteral(" auf ") + v->ordner +
                              QStringLiteral(" nicht wiederhergestellt - ") + grund);
    };
    bool erreichbar = false;
    for (const Freigabe& f : DateiserverAktiv().freigaben(v->server, &erreichbar))
        if (f.name.compare(v->name, Qt::CaseInsensitive) == 0) {
            if (!dientOrdner(f, v->ordner))
                nicht(QStringLiteral("der Name ist für ") + f.pfad + QStringLiteral(" vergeben"));
            return; // there as it was (an earlier undo gave it back), or named
        }
    if (!erreichbar) {
        nicht(QStringLiteral("Server ") + v->server + QStringLiteral(" antwortet nicht"));
        return;
    }
    QString rechte;
    const QString r = AbgleichFreigabeWiederAnlegen(v->server, v->ordner, v->name, satz.eintrag.Loginname.trimmed(),
                                                    satz.alt, std::nullopt, &rechte);
    if (r != QLatin1String("OK")) {
        nicht(r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r);
        return;
    }
    b.log(QStringLiteral("Freigabe: ") + v->name + QStringLiteral(" wieder auf ") + v->ordner);
    if (!rechte.isEmpty())
        SchuelerFehler(b, QStringLiteral("FEHLER! Freigaberechte: ") + v->name + QStringLiteral(" - ") + rechte);
}

void Undo::loeschen(const AbgleichlogSatz& zeile)
{
    // The steps journalled as begun may have been made: each is taken as
    // made and looked at; what is not there is passed over.
    AbgleichlogSatz satz = zeile;
    for (const QString& b : zeile.alt.value(AbgleichAltBegonnen).split(QLatin1Char(','), Qt::SkipEmptyParts))
        satz.schritte.insert(b);
    // The account was announced, its making not journalled as done.
    const bool nurAngesagt = zeile.journal && !zeile.schritte.contains(QStringLiteral("angelegt"));
    const PlanEintrag& e = satz.eintrag;
    const QString L = e.Loginname;
    if (IstAdministratorName(L)) {
        Meldung(QStringLiteral("Der Administrator kann natürlich nicht gelöscht werden!"), 64,
                QStringLiteral("Bitte Vorsicht beim Löschen"));
        Meldung(QStringLiteral("Aus Sicherheitsgründen wird das Löschen abgebrochen!"), 64,
                QStringLiteral("Abbruch"));
        ++z.nichtGeloescht;
        return;
    }
    frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
    p.infoZeigen(QStringLiteral("Verbinde mich mit: ") + L + QStringLiteral(" ..."));
    // Every counted error with its object and reason in the row.
    Schuelerbericht b;
    b.log = [this](const QString& t) { log(t); };
    const int& fehler = b.fehler;
    QString meldung = QStringLiteral("User nicht gelöscht!");
    auto nicht = [&](const QString& grund) {
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + L +
                              QStringLiteral(" konnte nicht gelöscht werden - ") + grund);
    };

    const QString userPfad = WinntUserPfad(Modul.Domaene, L);
    AdsObjekt user = userPfad.isEmpty() ? AdsObjekt() : AdsBinden(userPfad);
    // The account the run made, where it is now: moved by hand since (into
    // the parallel class, say), it is found by the GUID the run journalled.
    QString guid = satz.alt.value(AbgleichAltGuid);
    QString pfad = e.ADsPath;
    // An account announced only: looked for where the line named it (its
    // login and path); not there, the run ended before it made it.
    if (nurAngesagt && guid.isEmpty()) {
        const AngesagtesKonto konto = RueckgaengigAngesagtesKonto(pfad, L);
        const QString& grund = konto.grund;
        guid = konto.guid;
        if (!grund.isEmpty() || !konto.da) {
            if (grund.isEmpty()) {
                ++z.nichtErreicht;
                log(QStringLiteral("User: ") + L + QStringLiteral(" nicht angelegt - der Lauf endete davor"));
            } else {
                ++z.nichtGeloescht;
                nicht(grund);
            }
            p.infoZeigen(QStringLiteral("wird gelöscht: ") + L + QStringLiteral("..."));
            p.schuelerZeile(L, fehler,
                            {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt, QStringLiteral("---"),
                             QStringLiteral("---"), QStringLiteral("---"),
                             grund.isEmpty() ? kNichtAngelegt : SchuelerZeilenmeldung(meldung, b)});
            return;
        }
    }
    // A search that failed proves the account neither gone nor here.
    QString suchfehler;
    if (!AdsBinden(pfad).gueltig() && !guid.isEmpty()) {
        const QString gefunden = RueckgaengigPfadDerGuid(guid, DomaenenSuchbasis(), &suchfehler);
        if (!gefunden.isEmpty()) {
            log(QStringLiteral("User: ") + L + QStringLiteral(" gefunden unter ") + gefunden);
            pfad = gefunden;
        }
    }
    AdsFehlerLoeschen();
    // What the journal names as made by the run and is still there, each
    // guarded as the account's own; the failures counted.
    auto resteLoeschen = [&](bool home, bool profil) {
        Dateiserver& ds = DateiserverAktiv();
        const QStringList hBasen = HomeGrundpfade() + homeBasen;
        const QStringList pBasen = ProfilGrundpfade() + profilBasen;
        // The share goes whenever the run made it (or may have): the
        // account's path may still have named the folder.
        QString server;
        if (satz.erledigt(QStringLiteral("freigabe")) && !e.HomeNeu.isEmpty() &&
            e.HomeNeu.startsWith(QLatin1String("\\")))
            server = e.HomeNeu.mid(2).section(QLatin1Char('\\'), 0, 0);
        const std::optional<FreigabeVorher> alt = freigabeVorher(satz);
        for (const QString& name : {L + QLatin1Char('$'), L}) {
            const std::optional<Freigabe> da = server.isEmpty() ? std::nullopt : ds.freigabe(server, name);
            // The share that stood before the run (given back already) stays.
            if (!da || (alt && alt->name.compare(name, Qt::CaseInsensitive) == 0 && dientOrdner(*da, alt->ordner)))
                continue;
            const QString w = FreigabeLoeschzielGesperrt(server, name, QString(), L, hBasen);
            if (!w.isEmpty() || FreigabeLoeschen(name, server) != 0) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Freigabe: ") + name +
                                      QStringLiteral(" konnte nicht gelöscht werden - ") +
                                      (w.isEmpty() ? QStringLiteral("besteht weiter") : w));
            } else {
                log(QStringLiteral("Freigabe gelöscht: ") + name + QStringLiteral(" erfolgreich gelöscht "));
            }
        }
        // A version folder is guarded as the profile folder it belongs to.
        auto ordnerWeg = [&](const QString& ordner, const QStringList& basen, const QString& art,
                             const QString& endung = QString()) {
            if (ordner.isEmpty())
                return;
            // A server that does not answer is no folder gone.
            if (const Ordnersicht da = OrdnerSehen(ordner + endung, {}, false);
                !da.da()) {
                if (da.unbekannt())
                    SchuelerFehler(b, QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + ordner +
                                          endung + QStringLiteral(" nicht gelöscht - ") + da.grund);
                return;
            }
            const QString w = LoeschordnerGesperrt(ordner, L, basen);
            const DateiErgebnis f =
                w.isEmpty() ? ds.ordnerLoeschen(ordner + endung, QString(), true) : DateiErgebnis{};
            // The server's answer to the deletion counts; a folder there after it is left.
            if (!w.isEmpty() || !f.ok() || OrdnerSehen(ordner + endung, {}, false).da()) {
                SchuelerFehler(b, QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + ordner + endung +
                                      QStringLiteral(" nicht gelöscht - ") + (w.isEmpty() ? f.text : w));
            } else {
                log(art + QStringLiteral(" gelöscht: ") + ordner + endung);
            }
        };
        if (home && satz.erledigt(QStringLiteral("home")))
            ordnerWeg(e.HomeNeu, hBasen, QStringLiteral("Homedirectory"));
        if (profil && e.ProfilArt != kGemeinsam && !e.ProfilNeu.isEmpty()) {
            if (satz.erledigt(QStringLiteral("profil")))
                ordnerWeg(e.ProfilNeu, pBasen, QStringLiteral("Profil"));
            for (const QString& v : ProfilVersionen())
                if (satz.schritte.contains(QStringLiteral("profil") + v.toLower()))
                    ordnerWeg(e.ProfilNeu, pBasen, QStringLiteral("Profil"), v);
        }
    };
    // The account went in an earlier undo whose folder or share steps
    // failed: its account is done, the rest goes now.
    if (!user.gueltig() && !userPfad.isEmpty() && satz.journal && satz.erledigt(QStringLiteral("angelegt")) &&
        user.Fehlernummer() == AdsHr::BenutzerFehlt && suchfehler.isEmpty() && !AdsBinden(pfad).gueltig()) {
        log(QStringLiteral("User: ") + L + QStringLiteral(" bereits gelöscht"));
        resteLoeschen(true, true);
        freigabeVorherZurueck(satz, b);
        if (fehler == 0)
            meldung = QStringLiteral("User und dessen Verzeichnisse wurden entfernt!");
        ++z.geloescht;
        p.infoZeigen(QStringLiteral("wird gelöscht: ") + L + QStringLiteral("..."));
        p.schuelerZeile(L, fehler,
                        {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt, QStringLiteral("---"),
                         QStringLiteral("---"), QStringLiteral("---"), SchuelerZeilenmeldung(meldung, b)});
        return;
    }
    // Only an account the journal names as made by the run, below its
    // container for new pupils, and the directory shows it: its GUID, made
    // by the run and not before it, an ordinary account.
    // The container is the run's target root where it is now.
    bool kontoWeg = false; // counted once by its account: deleted, or not
    QString verweigert = RueckgaengigKontoLoeschenVerweigert(
        satz.journal, satz.erledigt(QStringLiteral("angelegt")),
        user.gueltig() ? user.DistinguishedName() : AdsPfadZerlegen(pfad).dn, neuWurzel);
    if (verweigert.isEmpty() && !suchfehler.isEmpty())
        verweigert =
            QStringLiteral("Konto mit der GUID des Laufs (") + guid + QStringLiteral(") ") + suchfehler;
    if (verweigert.isEmpty())
        verweigert = RueckgaengigObjektVerweigert(
            RueckgaengigObjekt{pfad, guid, satz.erledigt(QStringLiteral("angelegt"))}, grenzen, true);
    if (!verweigert.isEmpty()) {
        // The status names the reason.
        meldung = QStringLiteral("User nicht gelöscht: ") + verweigert;
        ++b.fehler;
        log(QStringLiteral("FEHLER! User: ") + L + QStringLiteral(" konnte nicht gelöscht werden - ") +
            verweigert);
    } else if (!user.gueltig()) {
        nicht(userPfad.isEmpty() ? QStringLiteral("ungültiger Loginname") : user.Fehlertext());
    } else if (AdsDnSchluessel(user.DistinguishedName()).isEmpty() ||
               AdsDnSchluessel(user.DistinguishedName()) != AdsDnSchluessel(AdsPfadZerlegen(pfad).dn)) {
        // Another account of that login (never the run's).
        nicht(QStringLiteral("nicht das angelegte Konto ") + pfad + QStringLiteral(" (jetzt ") +
              user.DistinguishedName() + QLatin1Char(')'));
    } else {
        UserLoeschOptionen o;
        o.Exchange = false;
        o.Homes = satz.erledigt(QStringLiteral("home"));
        o.Profile = e.ProfilArt != kGemeinsam && satz.erledigt(QStringLiteral("profil"));
        UserLoeschGrenzen g;
        g.homeFreigabe = satz.erledigt(QStringLiteral("freigabe"));
        // With the journal only the version folders it names; a line without
        // it stands for every step, so the profile goes with its versions.
        if (satz.journal) {
            g.profilVersionen.clear();
            for (const QString& v : ProfilVersionen())
                if (satz.schritte.contains(QStringLiteral("profil") + v.toLower()))
                    g.profilVersionen << v;
            g.nurHome = e.HomeNeu;
            g.nurProfil = e.ProfilNeu;
        }
        // A share the run made for a folder that was there before: the
        // share alone goes, when it is the pupil's own.
        QString server, eigeneFreigabe;
        if (!o.Homes && g.homeFreigabe && satz.journal &&
            FreigabewurzelZerlegen(user.HomeDirectory().trimmed(), &server, &eigeneFreigabe) &&
            eigeneFreigabe.compare(L, Qt::CaseInsensitive) != 0 &&
            eigeneFreigabe.compare(L + QLatin1Char('$'), Qt::CaseInsensitive) != 0)
            eigeneFreigabe.clear();
        if (!eigeneFreigabe.isEmpty()) {
            const QString w = RueckgaengigFreigabeVerweigert(server, eigeneFreigabe, {}, L, homeBasen);
            if (!w.isEmpty()) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Freigabe: ") + eigeneFreigabe +
                                      QStringLiteral(" nicht gelöscht - ") + w);
                eigeneFreigabe.clear();
            }
        }
        g.homeBasen = homeBasen;
        g.profilBasen = profilBasen;
        user = AdsObjekt();
        hauptTitel(QStringLiteral("Lösche User: ") + L);
        Titelanzeige anzeige;
        const UserLoeschSchritte r = UserEinzelnLoeschen(L, domaene, o, g, &anzeige);
        if (r.kontoGeloescht && !eigeneFreigabe.isEmpty()) {
            if (FreigabeLoeschen(eigeneFreigabe, server) == 0)
                log(QStringLiteral("Freigabe gelöscht: ") + eigeneFreigabe +
                    QStringLiteral(" erfolgreich gelöscht "));
            else
                SchuelerFehler(b, QStringLiteral("FEHLER! Freigabe: ") + eigeneFreigabe +
                                      QStringLiteral(" konnte nicht gelöscht werden - besteht weiter"));
        }
        if (r.sperre.art == UserSperre::Administrator) {
            nicht(QStringLiteral("Administratorkonto"));
        } else if (r.sperre.art == UserSperre::Geschuetzt) {
            nicht(r.sperre.grund);
        } else if (!r.gebunden) {
            nicht(r.fehler);
        } else if (!r.kontoGeloescht) {
            nicht(QString());
        } else {
            log(QStringLiteral("User erfolgreich gelöscht: ") + L);
            meldung = QStringLiteral("User gelöscht!");
        }
        if (r.gebunden && o.Homes && !r.home.isEmpty()) {
            if (!r.homeGrund.isEmpty()) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Homedirectory: ") + r.home +
                                      QStringLiteral(" nicht gelöscht - ") + r.homeGrund);
            } else if (r.homeGeloescht) {
                log(QStringLiteral("Homedirectory gelöscht: ") + r.home);
            } else {
                SchuelerFehler(b, QStringLiteral("FEHLER! Homedirectory: ") + r.home +
                                      QStringLiteral(" nicht gelöscht"));
            }
            if (r.homeGrund.isEmpty() && g.homeFreigabe && !r.freigabe.isEmpty()) {
                if (r.freigabeGeloescht)
                    log(QStringLiteral("Freigabe gelöscht: ") + r.freigabe +
                        QStringLiteral(" erfolgreich gelöscht "));
                else
                    SchuelerFehler(b, QStringLiteral("FEHLER! Freigabe: ") + r.freigabe +
                                          QStringLiteral(" konnte nicht gelöscht werden - besteht weiter"));
            }
        }
        if (r.gebunden && o.Profile && !r.profil.isEmpty()) {
            if (!r.profilGrund.isEmpty()) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Profil: ") + r.profil +
                                      QStringLiteral(" nicht gelöscht - ") + r.profilGrund);
            } else if (r.profilGeloescht) {
                log(QStringLiteral("Profil gelöscht: ") + r.profil + QStringLiteral(" gelöscht "));
            } else {
                SchuelerFehler(b, QStringLiteral("FEHLER! Profil: ") + r.profil +
                                      QStringLiteral(" nicht gelöscht"));
            }
            // A version folder left is a failure too; a second undo removes it.
            // One the server does not answer for is named by the journal's
            // clean-up below (the versions here are the journal's).
            if (r.profilGrund.isEmpty())
                for (const QString& v : g.profilVersionen)
                    if (OrdnerSehen(r.profil + v, {}, false).da())
                        SchuelerFehler(b, QStringLiteral("FEHLER! Profil: ") + r.profil + v +
                                              QStringLiteral(" nicht gelöscht"));
        }
        // What the run made and the account's paths did not name (a refused
        // path write) or is still there: by the journal.
        if (r.kontoGeloescht && satz.journal) {
            resteLoeschen(r.home.isEmpty(), true);
            freigabeVorherZurueck(satz, b);
        }
        // Deleted with everything the run made for it; an account whose
        // folders stay counts as deleted and among the failed rows.
        kontoWeg = r.kontoGeloescht;
        if (r.kontoGeloescht && fehler == 0)
            meldung = QStringLiteral("User und dessen Verzeichnisse wurden entfernt!");
    }
    ++(kontoWeg ? z.geloescht : z.nichtGeloescht);
    hauptTitel(QStringLiteral("Abgleich läuft..."));
    p.infoZeigen(QStringLiteral("wird gelöscht: ") + L + QStringLiteral("..."));
    p.schuelerZeile(L, fehler,
                    {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt, QStringLiteral("---"),
                     QStringLiteral("---"), QStringLiteral("---"), SchuelerZeilenmeldung(meldung, b)});
}

// Rights failures of a folder or share the undo gave back count in the row.
void rechteFehler(Schuelerbericht& b, const QString& wo, const QStringList& fehler)
{
    for (const QString& f : fehler)
        SchuelerFehler(b, QStringLiteral("FEHLER! Rechte: ") + wo + QStringLiteral(" - ") + f);
}

// How the undo's rights lines read; the Administrators group is granted on
// the home folder (the callers turn it off for the profile).
SchuelerRechteArt rueckRechteArt()
{
    SchuelerRechteArt art;
    art.ordnerPraefix = QStringLiteral(" -> Abgleich rückgängig - Verzeichnisrechte setzen auf: ");
    art.eintragPraefix = art.ordnerPraefix;
    art.freigabePraefix = QStringLiteral(" -> Sammeländerung - Freigaberechte setzen auf: ");
    art.freigabeEintragPraefix = QStringLiteral(" -> Userimport - Freigaberechte setzen auf: ");
    art.administratorenGewaehren = true;
    return art;
}

// ---------------------------------------------------------------- the run's containers

// What the run made or moved beside the pupils, after the pupils went back:
// moved groups go back where they were; groups, folders and OUs it made go
// when they are empty again (groups first, then folders, then OUs, each
// latest first); anything not empty stays with a log line.
// A group the run journalled, bound in `g`: at its path or (none there,
// its OU renamed since) by its name, the path's first part. Empty when
// bound or not found; otherwise why it cannot be read (RueckgaengigLesen).
QString gruppeBinden(const QString& pfad, AdsObjekt& g)
{
    if (const QString f = RueckgaengigLesen(pfad, g); !f.isEmpty() || g.gueltig())
        return f;
    const QString name = AdsDnErstesRdn(AdsPfadZerlegen(pfad).dn).section(QLatin1Char('='), 1);
    return name.isEmpty() ? QString() : RueckgaengigGruppeLesen(name, {}, g);
}

// Why the undo may not act on a directory object a slot-0 line names (empty:
// it may): with its GUID the directory's proof, without one (an older
// journal) only an unprotected object below the roots, never deleted.
QString objektVerweigert(const AdsObjekt& o, const QString& guid, const Laufgrenzen& g, bool loeschen)
{
    const QString pfad = o.ADsPath();
    if (guid.isEmpty())
        return loeschen ? QStringLiteral("Zeile ohne GUID - nicht gelöscht")
                        : RueckgaengigAltesObjektVerweigert(pfad, g);
    return RueckgaengigObjektVerweigert(RueckgaengigObjekt{pfad, guid, true}, g, loeschen);
}

// The object a made-line names, bound in `o`, and whether the undo may
// delete it. A line begun only (journalled before the object was made, no
// outcome) names the object now at its place when that is of `art` and made
// since the run's start; a finished line the object `binden` finds at its
// place, of `art`, carrying the line's GUID. `eigen` adds the line's own
// check (a class group of the run). Nothing when there is no such object
// (nothing to take back); else the reason it stays (one that cannot be read
// among them), empty when it may go.
std::optional<QString> angelegtesPruefen(const AbgleichlogObjektzeile& z, const QString& art,
                                         const Laufgrenzen& g, AdsObjekt& o,
                                         const std::function<QString(const QString&, AdsObjekt&)>& binden,
                                         const std::function<QString(AdsObjekt&)>& eigen)
{
    QString w;
    if (z.begonnen) {
        w = VielleichtAngelegtPruefen(z.eintrag.ADsPath, art, g, o);
        if (w.isEmpty() && !o.gueltig())
            return std::nullopt;
    } else {
        if (const QString f = binden(z.eintrag.ADsPath, o); !f.isEmpty())
            return f;
        if (!o.gueltig() || o.Class().compare(art, Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    if (w.isEmpty() && eigen)
        w = eigen(o);
    if (w.isEmpty() && !z.begonnen)
        w = objektVerweigert(o, z.guid, g, true);
    return w;
}

// The rights the run set on folders there before it (an exchange folder, a
// new pupil's home), as they were; before the run's accounts and groups go,
// whose entries are found by their SIDs only while they are there. Gives
// the folders whose rights did not go back.
QStringList rechteZurueck(const QList<AbgleichlogObjektzeile>& objekte, const QList<AbgleichlogSatz>& saetze,
                          const QStringList& tauschBasen, const Rueckgaengigrahmen& rahmen)
{
    // The homes of the run's new pupils, as their lines name them: a home
    // there before the run is one of the folders whose rights it set.
    QStringList homes;
    for (const AbgleichlogSatz& x : saetze) {
        QString server, lokal;
        if (neuerSchueler(x) && !x.eintrag.HomeNeu.trimmed().isEmpty() &&
            OrdnerAufloesen(x.eintrag.HomeNeu.trimmed(), &server, &lokal))
            homes << server + QLatin1Char('|') + lokal;
    }
    QStringList nichtZurueck;
    for (qsizetype i = objekte.size() - 1; i >= 0; --i) {
        const PlanEintrag& z = objekte.at(i).eintrag;
        if (z.Status == AbgleichRechteGesetzt &&
            !TauschrechteZurueck(
                z.ADsPath, tauschBasen, [&rahmen](const QString& t) { rahmen.log(t); }, homes))
            nichtZurueck << QStringLiteral("Rechte ") + z.ADsPath.section(QLatin1Char('|'), 1, 1);
    }
    return nichtZurueck;
}

// Gives what did not go back: the names of the moved groups, and the
// folders the run made that could not be removed.
// A folder or share line acts only on one of the kind the run makes below
// `ordnerBasen` (exchange shares and rights below `tauschBasen`), the undo's settings.
// A group line with its GUID acts within `gruppenGrenzen`, one without
// (an older run, a group begun only) within `gruppenGrenzenOhneGuid`.
QStringList objekteZurueck(const QList<AbgleichlogObjektzeile>& objekte, const Rueckgaengigrahmen& rahmen,
                           const Laufgrenzen& grenzen, const Laufgrenzen& gruppenGrenzen,
                           const Laufgrenzen& gruppenGrenzenOhneGuid, const QStringList& ordnerBasen,
                           const QStringList& tauschBasen, const QStringList& klassengruppen)
{
    // A group line acts only on a class group of the run, never on another
    // group of the school.
    auto keineKlassengruppe = [&klassengruppen](AdsObjekt& g) {
        const QString name = g.Get(QStringLiteral("sAMAccountName")).toString();
        g.FehlerLoeschen();
        return klassengruppen.contains(name, Qt::CaseInsensitive)
                   ? QString()
                   : QStringLiteral("Gruppe ") + name + QStringLiteral(" ist keine Klassengruppe des Laufs");
    };
    QStringList nichtZurueck;
    auto gruppenname = [](const QString& pfad) {
        return AdsDnErstesRdn(AdsPfadZerlegen(pfad).dn).section(QLatin1Char('='), 1);
    };
    auto nachArt = [&objekte](const QString& status) {
        QList<AbgleichlogObjektzeile> l;
        for (const AbgleichlogObjektzeile& o : objekte)
            if (o.eintrag.Status == status)
                l.prepend(o);
        return l;
    };
    auto klasse = [](AdsObjekt& o, const char* c) {
        return o.Class().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
    };
    // The groups and OUs the run made, each latest first: one goes when it
    // is the run's and `leer`; a refusal or a failed deletion is named
    // (a group by its name, an OU by its path) and counted.
    auto angelegteZurueck = [&](const QString& status, const QString& wort, const QString& art,
                                const Laufgrenzen& mitGuid, const Laufgrenzen& ohneGuid,
                                const std::function<QString(const QString&, AdsObjekt&)>& binden,
                                const std::function<QString(AdsObjekt&)>& eigen,
                                const std::function<bool(AdsObjekt&)>& leer) {
        for (const AbgleichlogObjektzeile& z : nachArt(status)) {
            const QString& pfad = z.eintrag.ADsPath;
            const QString genannt = status == AbgleichGruppeAngelegt ? gruppenname(pfad) : pfad;
            AdsObjekt o;
            const std::optional<QString> w =
                angelegtesPruefen(z, art, z.guid.isEmpty() ? ohneGuid : mitGuid, o, binden, eigen);
            if (!w)
                continue;
            if (!w->isEmpty()) {
                rahmen.log(QStringLiteral("FEHLER! ") + wort + QStringLiteral(": ") + pfad +
                           QStringLiteral(" nicht gelöscht - ") + *w);
                nichtZurueck << genannt;
                continue;
            }
            if (!leer(o)) {
                rahmen.log(wort + QStringLiteral(": ") + pfad + QStringLiteral(" nicht leer - bleibt"));
                continue;
            }
            const QString f = AngelegtesLoeschen(o);
            rahmen.log(f.isEmpty() ? wort + QStringLiteral(" gelöscht: ") + pfad
                                   : QStringLiteral("FEHLER! ") + wort + QStringLiteral(": ") + pfad +
                                         QStringLiteral(" nicht gelöscht - ") + f);
            if (!f.isEmpty())
                nichtZurueck << genannt;
        }
    };
    for (const AbgleichlogObjektzeile& z : nachArt(AbgleichGruppeVersetzt)) {
        const PlanEintrag& o = z.eintrag;
        // Journalled before the move: the group (by its GUID) still in its
        // old place was not moved, or is back; nothing to take back.
        if (!z.guid.isEmpty()) {
            QString suchfehler;
            const QString da = RueckgaengigPfadDerGuid(z.guid, DomaenenSuchbasis(), &suchfehler);
            if (!suchfehler.isEmpty()) {
                rahmen.log(QStringLiteral("FEHLER! Gruppe: ") + o.ADsPath +
                           QStringLiteral(" nicht zurückversetzt - ") + suchfehler);
                nichtZurueck << gruppenname(o.ADsPath) + QStringLiteral(" - ") + suchfehler;
                continue;
            }
            if (!da.isEmpty() && AdsDnSchluessel(AdsDnEltern(AdsPfadZerlegen(da).dn)) ==
                                     AdsDnSchluessel(AdsPfadZerlegen(o.OUAlt).dn)) {
                rahmen.log(QStringLiteral("Gruppe: ") + gruppenname(da) + QStringLiteral(" ist bereits in ") +
                           o.OUAlt);
                continue;
            }
        }
        AdsObjekt g;
        const QString gelesen = gruppeBinden(o.ADsPath, g);
        AdsObjekt ziel = AdsBinden(o.OUAlt);
        if (!g.gueltig() || !klasse(g, "group") || !ziel.gueltig()) {
            rahmen.log(QStringLiteral("FEHLER! Gruppe: ") + o.ADsPath + QStringLiteral(" nicht zurückversetzt") +
                       (gelesen.isEmpty() ? QString() : QStringLiteral(" - ") + gelesen));
            nichtZurueck << gruppenname(o.ADsPath);
            continue;
        }
        QString w = keineKlassengruppe(g);
        if (w.isEmpty())
            w = objektVerweigert(g, z.guid, z.guid.isEmpty() ? gruppenGrenzenOhneGuid : gruppenGrenzen,
                                 false);
        if (!w.isEmpty()) {
            rahmen.log(QStringLiteral("FEHLER! Gruppe: ") + o.ADsPath +
                       QStringLiteral(" nicht zurückversetzt - ") + w);
            nichtZurueck << gruppenname(o.ADsPath);
            continue;
        }
        // The move shared with the runs: a lost reply with the group (its
        // GUID) back in its old place is a move all the same.
        const QVariant guid = g.Get(QStringLiteral("objectGUID"));
        g.FehlerLoeschen();
        const QString ergebnis = GruppeVerschieben(ziel.ADsPath(), g.ADsPath(), g.Name(), guid);
        const bool ok = ergebnis == QLatin1String("OK");
        if (!ok)
            nichtZurueck << gruppenname(o.ADsPath);
        rahmen.log(ok ? QStringLiteral("Gruppe: ") + g.Name() + QStringLiteral(" zurückversetzt nach ") +
                            o.OUAlt
                      : QStringLiteral("FEHLER! Gruppe: ") + g.Name() +
                            QStringLiteral(" nicht zurückversetzt... ") + ergebnis);
    }
    angelegteZurueck(AbgleichGruppeAngelegt, QStringLiteral("Gruppe"), QStringLiteral("group"),
                     gruppenGrenzen, gruppenGrenzenOhneGuid, gruppeBinden, keineKlassengruppe,
                     [](AdsObjekt& g) {
                         const bool leer = AdsTexteAusWert(g.Get(QStringLiteral("member"))).isEmpty();
                         g.FehlerLoeschen();
                         return leer;
                     });
    // The folders the run made ("server|local folder"): an exchange share
    // on one of them stays while it holds data.
    QStringList angelegteOrdner;
    for (const AbgleichlogObjektzeile& z : nachArt(AbgleichOrdnerAngelegt)) {
        QString server = z.eintrag.OUAlt, lokal = z.eintrag.ADsPath;
        if (server.isEmpty() && !OrdnerAufloesen(z.eintrag.ADsPath, &server, &lokal))
            continue;
        angelegteOrdner << server + QLatin1Char('|') + lokal;
    }
    for (const AbgleichlogObjektzeile& z : nachArt(AbgleichFreigabeAngelegt))
        if (!TauschfreigabeZurueck(z.eintrag.ADsPath, tauschBasen, angelegteOrdner,
                                   [&rahmen](const QString& t) { rahmen.log(t); }))
            nichtZurueck << QStringLiteral("Freigabe ") + z.eintrag.ADsPath.section(QLatin1Char('|'), 1, 1);
    for (const AbgleichlogObjektzeile& z : nachArt(AbgleichOrdnerAngelegt)) {
        const PlanEintrag& o = z.eintrag;
        // A class folder a pupil's step made names its server beside its local folder.
        const QString& server = o.OUAlt;
        // A server that does not answer is no folder gone nor one emptied: named, it stays.
        const RueckgaengigOrdnerloeschung r =
            RueckgaengigAngelegtenOrdnerLoeschen(o.ADsPath, server, ordnerBasen);
        switch (r.art) {
        case RueckgaengigOrdnerloeschung::Weg: break;
        case RueckgaengigOrdnerloeschung::Belegt:
            rahmen.log(QStringLiteral("Ordner: ") + o.ADsPath + QStringLiteral(" nicht leer - bleibt"));
            break;
        case RueckgaengigOrdnerloeschung::Geloescht:
            rahmen.log(QStringLiteral("Ordner gelöscht: ") + o.ADsPath);
            break;
        case RueckgaengigOrdnerloeschung::Verweigert:
        case RueckgaengigOrdnerloeschung::Unbekannt:
        case RueckgaengigOrdnerloeschung::Fehler:
            rahmen.log(QStringLiteral("FEHLER! Ordner: ") + o.ADsPath + QStringLiteral(" nicht gelöscht - ") +
                       r.grund);
            nichtZurueck << (r.art == RueckgaengigOrdnerloeschung::Verweigert
                                 ? o.ADsPath
                                 : o.ADsPath + QStringLiteral(" - ") + r.grund);
            break;
        }
    }
    angelegteZurueck(AbgleichOUAngelegt, QStringLiteral("OU"), QStringLiteral("organizationalUnit"), grenzen,
                     grenzen, RueckgaengigLesen, {}, [](AdsObjekt& ou) {
                         const bool leer = ou.Kinder().isEmpty();
                         ou.FehlerLoeschen();
                         return leer;
                     });
    return nichtZurueck;
}

// ---------------------------------------------------------------- a moved pupil

// Description and department: the old text (without an earlier undo's
// note) or, without it, the restored class; then the note of this undo
// when the run moved the account (`versetzt`), else the old text as it was.
// The department as it was, or the restored class.
QString attributeZurueck(const PlanEintrag& e, const AbgleichlogSatz& satz,
                         const QList<QDateTime>& laufstarts, bool versetzt, Schuelerbericht& b)
{
    AdsObjekt u = AdsBinden(e.ADsPath);
    if (!u.gueltig())
        return {};
    // Only while the account shows what the run wrote: a description the
    // administrator typed after the run stays, and the row says so.
    const QString jetzt = u.Get(QStringLiteral("description")).toString();
    const QString abteilungJetzt = u.Get(QStringLiteral("department")).toString();
    u.FehlerLoeschen();
    // An empty old department is cleared.
    const auto abt = satz.alt.constFind(QStringLiteral("department"));
    const QString abteilung = abt == satz.alt.cend() ? e.KlasseAlt : abt.value();
    if (!RueckgaengigVersetzungsvermerk(jetzt, laufstarts, e.KlasseAlt, e.KlasseNeu)) {
        b.log(QStringLiteral("User: ") + e.Loginname +
              QStringLiteral(" Beschreibung nach dem Lauf geändert - bleibt: ") + jetzt);
        // The department alone, while it still shows what the run wrote.
        if (abteilungJetzt.trimmed().compare(e.KlasseNeu.trimmed(), Qt::CaseInsensitive) == 0 &&
            !SchuelerKontowerteSchreiben(u, {{QStringLiteral("department"), abteilung}}))
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" Abteilung nicht zurückgesetzt - ") + u.Fehlertext());
        u.FehlerLoeschen();
        return RueckgaengigBeschreibungBehalten;
    }
    const QString beschreibung =
        RueckgaengigBeschreibungZurueck(satz.alt.value(QStringLiteral("description")), e, versetzt);
    // A lost reply whose values did land counts as written.
    if (!SchuelerKontowerteSchreiben(
            u, {{QStringLiteral("description"), beschreibung}, {QStringLiteral("department"), abteilung}}))
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                              QStringLiteral(" Beschreibung nicht zurückgesetzt - ") + u.Fehlertext());
    u.FehlerLoeschen();
    return {};
}

// The disabled bit as it was before the run.
void kontostatusZurueck(const PlanEintrag& e, const QMap<QString, QString>& alt, Schuelerbericht& b)
{
    bool ok = false;
    const int vorher = alt.value(QStringLiteral("userAccountControl")).toInt(&ok);
    AdsObjekt u = AdsBinden(e.ADsPath);
    if (!ok || !u.gueltig())
        return;
    bool gelesen = false;
    const int uac = u.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
    const int soll = (uac & ~int(kKontoDeaktiviert)) | (vorher & int(kKontoDeaktiviert));
    if (gelesen && soll != uac) {
        // A lost reply whose value did land counts as written.
        if (!SchuelerKontowerteSetzen(u, {{QStringLiteral("userAccountControl"), soll}}))
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" Kontostatus nicht zurückgesetzt - ") + u.Fehlertext());
    }
    u.FehlerLoeschen();
}

// A pupil's line without the folder journal (the oldest format without the
// journal columns, journalled lines with or without the account's old
// values) in the journal's terms, so that it takes the one folder step and
// its guards: what a run of that format did, by the undo's settings and the
// account as it stands (VersetzungAltzeileOrdner), as far as the line names
// the steps done. Where the line holds the old values, the home path, the
// pupil's own share (on its old folder, with description, limit and rights)
// and the profile path come back as they were, not as the settings make them.
Versetzungsjournal altzeileOrdner(const PlanEintrag& e, const AbgleichlogSatz& satz,
                                  const VersetzungEinstellungen& o)
{
    Versetzungsjournal j = VersetzungAltzeileOrdner(e, o);
    const bool freigabe = satz.erledigt(QStringLiteral("freigabe"));
    if (!satz.erledigt(QStringLiteral("home")))
        j.schritte &= ~unsigned(VsHome);
    if (!freigabe)
        j.schritte &= ~unsigned(VsFreigabe | VsFreigabeWeg | VsHomepfad);
    if (!satz.erledigt(QStringLiteral("profil")))
        j.schritte &= ~unsigned(VsProfil | VsProfilpfad);
    const QMap<QString, QString>& alt = satz.alt;
    if (const auto h = alt.constFind(QStringLiteral("homeDirectory")); h != alt.cend()) {
        const QString vorher = h.value();
        j.werte.insert(Journalwert::HomeVorher, vorher);
        j.schritte &= ~unsigned(VsFreigabeWeg);
        j.werte.remove(Journalwert::FreigabeWeg);
        j.werte.remove(Journalwert::FreigabeWegOrdner);
        if (freigabe) {
            j.schritte |= VsHomepfad;
            // The share the run made: the path it left, a root of the pupil's name.
            AdsObjekt u = AdsBinden(e.ADsPath);
            const QString jetzt = u.gueltig() ? u.HomeDirectory().trimmed() : QString();
            u.FehlerLoeschen();
            QString server, name;
            if (EigeneFreigabewurzel(jetzt, e.Loginname, &server, &name)) {
                j.schritte |= VsFreigabe;
                j.werte.insert(Journalwert::Freigabepfad, jetzt);
            }
            // The pupil's own share the old path named, on the old folder.
            QString ordnerServer, ordner;
            if (EigeneFreigabewurzel(vorher.trimmed(), e.Loginname, &server, &name) &&
                OrdnerAufloesen(e.HomeAlt.trimmed(), &ordnerServer, &ordner) &&
                ordnerServer.compare(server, Qt::CaseInsensitive) == 0) {
                j.schritte |= VsFreigabeWeg;
                j.werte.insert(Journalwert::FreigabeWeg, vorher.trimmed());
                j.werte.insert(Journalwert::FreigabeWegOrdner, ordner);
                for (const QString& k :
                     {AbgleichAltFreigabeBeschreibung, AbgleichAltFreigabeGrenze, AbgleichAltFreigabeRechte})
                    if (alt.contains(k))
                        j.werte.insert(k, alt.value(k));
            }
        }
    }
    if (const auto p = alt.constFind(QStringLiteral("profilePath"));
        p != alt.cend() && satz.erledigt(QStringLiteral("profil"))) {
        j.schritte |= VsProfilpfad;
        j.werte.insert(Journalwert::ProfilVorher, p.value());
    }
    return j;
}

// The pupil's share the home step made again when the journal does not hold
// its rights (an older line): "\\server\name" when it is there on the old
// folder and the pupil's own, else empty.
QString wiedergemachteFreigabe(const Versetzungsjournal& j, const QString& login, const QStringList& basen)
{
    if (!(j.schritte & VsFreigabeWeg) || j.werte.contains(AbgleichAltFreigabeRechte))
        return {};
    QString weg = j.werte.value(Journalwert::FreigabeWeg);
    QString ordner = j.werte.value(Journalwert::FreigabeWegOrdner);
    if (weg.isEmpty()) {
        weg = j.werte.value(Journalwert::HomeVorher);
        ordner = j.werte.value(Journalwert::HomeAlt);
    }
    QString server, name;
    if (!EigeneFreigabewurzel(weg, login, &server, &name) || ordner.isEmpty())
        return {};
    const std::optional<Freigabe> f = DateiserverAktiv().freigabe(server, name);
    if (!f || BackslashEntfernen(f->pfad).compare(BackslashEntfernen(ordner), Qt::CaseInsensitive) != 0 ||
        !RueckgaengigFreigabeVerweigert(server, name, {}, login, basen).isEmpty())
        return {};
    return QStringLiteral("\\\\") + server + kBs + name;
}

RueckgaengigKontolage Undo::kontoFinden(PlanEintrag& e, const AbgleichlogSatz& satz) const
{
    const RueckgaengigKontolage l =
        RueckgaengigKontoFinden(satz.alt.value(AbgleichAltGuid), e.Loginname, e.OUAlt, e.OUNeu, lauf, true);
    if (l.art == RueckgaengigKontolage::Verweigert)
        return l;
    if (AdsDnSchluessel(AdsPfadZerlegen(l.pfad).dn) != AdsDnSchluessel(AdsPfadZerlegen(e.ADsPath).dn))
        log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" gefunden unter ") + l.pfad);
    e.ADsPath = l.pfad;
    for (QString* ou : {&e.OUAlt, &e.OUNeu}) {
        const QString jetzt = lauf.jetztPfad(*ou);
        if (!jetzt.isEmpty() &&
            AdsDnSchluessel(AdsPfadZerlegen(jetzt).dn) != AdsDnSchluessel(AdsPfadZerlegen(*ou).dn))
            *ou = jetzt;
    }
    return l;
}

void Undo::gruppenZurueck(const PlanEintrag& e, const AbgleichlogSatz& satz, Schuelerbericht& b,
                          bool vielleicht) const
{
    const QString L = e.Loginname;
    auto fehler = [&](const QString& text) {
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + L + text);
    };
    // A class group of the run: in the run's class OUs or the class groups'
    // container, named by the settings' prefix or the run's own (one of the
    // program's options) and the class, the directory's object with the
    // GUID the run journalled.
    auto gruppe = [&](const QString& name, const QString& guid, const QString& klasse, QString* grund) {
        QStringList praefixe = {s.gruppenPraefix};
        const auto lauf = satz.alt.constFind(Journalwert::Gruppenpraefix);
        if (!guid.isEmpty() && lauf != satz.alt.cend() &&
            RueckgaengigKlassenpraefixe().contains(lauf.value()))
            praefixe << lauf.value();
        bool klassengruppe = false;
        for (const QString& p : praefixe)
            klassengruppe = klassengruppe || RueckgaengigGruppeVerweigert(name, p, {klasse}).isEmpty();
        if (!klassengruppe) {
            *grund = RueckgaengigGruppeVerweigert(name, s.gruppenPraefix, {klasse});
            return AdsObjekt();
        }
        // The group the run journalled by its GUID, wherever it is now and
        // whatever its name, under the forward run's guard (one rule both
        // ways): a class group where the run's class groups live; never a
        // place only because a group of that name stands there.
        if (!guid.isEmpty()) {
            const KlassengruppeDerGuid k = KlassengruppeDerGuidLesen(
                guid, [this](const QString& pfad) { return KlassengruppenortVerweigert(pfad, gruppenorte); });
            *grund = k.grund.isEmpty() && !k.objekt.gueltig() ? QStringLiteral("nicht gefunden") : k.grund;
            if (!grund->isEmpty())
                *grund = QStringLiteral("Gruppe ") + name + QStringLiteral(": ") + *grund;
            return grund->isEmpty() ? k.objekt : AdsObjekt();
        }
        // An older line without one: the group of that name.
        AdsObjekt g;
        if (const QString f = RueckgaengigGruppeLesen(name, guid, g); !f.isEmpty() || !g.gueltig()) {
            *grund = QStringLiteral("Gruppe ") + name +
                     (f.isEmpty() ? QStringLiteral(" nicht gefunden") : QLatin1Char(' ') + f);
            return AdsObjekt();
        }
        *grund = RueckgaengigAltesObjektVerweigert(g.ADsPath(), gruppenGrenzenOhneGuid);
        if (!grund->isEmpty())
            *grund = QStringLiteral("Gruppe ") + name + QStringLiteral(": ") + *grund;
        return grund->isEmpty() ? g : AdsObjekt();
    };
    // Whether the pupil is in the old group again (or was never out of it).
    auto hinein = [&](const QString& name, const QString& guid) {
        QString grund;
        // The class is the one of the OU the pupil is back in (with class OUs).
        if (!RueckgaengigKlasseDerOU(e.KlasseAlt, e.OUAlt, grenzen)) {
            fehler(QStringLiteral(" nicht in Gruppe ") + name + QStringLiteral(" aufgenommen - Klasse ") +
                   e.KlasseAlt + QStringLiteral(" ist nicht die der OU ") + e.OUAlt);
            return false;
        }
        AdsObjekt g = gruppe(name, guid, e.KlasseAlt, &grund);
        if (!grund.isEmpty()) {
            fehler(QStringLiteral(" nicht in Gruppe ") + name + QStringLiteral(" aufgenommen - ") + grund);
            return false;
        }
        // A removal begun only is taken back only where the account shows it.
        if (vielleicht && g.IsMember(e.ADsPath)) {
            g.FehlerLoeschen();
            return true;
        }
        const bool ok = g.Add(e.ADsPath) || g.Fehlernummer() == AdsHr::SchonMitglied ||
                        g.Fehlernummer() == AdsHr::WertVorhanden ||
                        g.Fehlernummer() == AdsHr::ObjektVorhanden;
        if (ok)
            b.log(QStringLiteral("User: ") + L + QStringLiteral(" in Gruppe ") + name +
                  QStringLiteral(" erfolgreich aufgenommen!"));
        else
            fehler(QStringLiteral(" nicht in Gruppe ") + name + QStringLiteral(" aufgenommen! ") +
                   g.Fehlertext());
        return ok;
    };
    auto heraus = [&](const QString& name, const QString& guid) {
        QString grund;
        if (!RueckgaengigKlasseDerOU(e.KlasseNeu, e.OUNeu, grenzen))
            return fehler(QStringLiteral(" nicht aus Gruppe ") + name +
                          QStringLiteral(" entfernt - Klasse ") + e.KlasseNeu +
                          QStringLiteral(" ist nicht die der OU ") + e.OUNeu);
        AdsObjekt g = gruppe(name, guid, e.KlasseNeu, &grund);
        if (!grund.isEmpty())
            return fehler(QStringLiteral(" nicht aus Gruppe ") + name + QStringLiteral(" entfernt - ") +
                          grund);
        if (!g.IsMember(e.ADsPath)) {
            g.FehlerLoeschen();
            return;
        }
        if (g.Remove(e.ADsPath))
            b.log(QStringLiteral("User: ") + L + QStringLiteral(" aus Gruppe ") + name +
                  QStringLiteral(" erfolgreich entfernt!"));
        else
            fehler(QStringLiteral(" nicht aus Gruppe ") + name + QStringLiteral(" entfernt! ") +
                   g.Fehlertext());
    };
    const QString raus = satz.alt.value(AbgleichAltGruppeRaus);
    const QString rein = satz.alt.value(AbgleichAltGruppeRein);
    if (satz.alt.contains(AbgleichAltGuid)) {
        // A swap begun only whose join was not made: its removal was not
        // made either; nothing to take back.
        if (vielleicht && !gruppenwechselErreicht(e, satz))
            return;
        // The run journalled the memberships it changed: only those go back,
        // into the old group first; the pupil leaves the new one only once in
        // the old one (a refused change leaves it in a class group).
        if (!raus.isEmpty() &&
            !hinein(raus.section(QLatin1Char('|'), 0, 0), raus.section(QLatin1Char('|'), 1)))
            return;
        if (!rein.isEmpty())
            heraus(rein.section(QLatin1Char('|'), 0, 0), rein.section(QLatin1Char('|'), 1));
        return;
    }
    // An older line: the class groups by the run's prefix.
    const QString praefix = s.gruppenPraefix;
    if (praefix + e.KlasseAlt != praefix + e.KlasseNeu && hinein(praefix + e.KlasseAlt, {}))
        heraus(praefix + e.KlasseNeu, {});
}

void Undo::UserRueckversetzen(int index, const AbgleichlogSatz& satz)
{
    PlanEintrag e = satz.eintrag;
    e.HomeAlt = ueberFreigabe(e.HomeAlt);
    e.ProfilAlt = ueberFreigabe(e.ProfilAlt);
    const QString L = e.Loginname;
    frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
    Schuelerbericht b;
    b.log = [this](const QString& t) { log(t); };
    b.info = [](const QString& t) { VersetzungsErgebnisfenster().infoZeigen(t); };
    p.infoZeigen(QStringLiteral("Verbinde mich mit User... ") + e.ADsPath.left(60) + QStringLiteral("..."));
    p.titelSetzen(QString::number(verarbeitet) + QStringLiteral(". User: ") + e.ADsPath);

    const RueckgaengigKontolage lage = kontoFinden(e, satz);
    const QString verweigert = lage.art == RueckgaengigKontolage::Verweigert ? lage.grund : QString();
    // The steps journalled before they were made whose outcome the run did
    // not journal (it ended in between): each maybe made, taken back only
    // where the account shows it.
    const QStringList begonnen =
        satz.alt.value(AbgleichAltBegonnen).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto vielleicht = [&](const QString& schritt) {
        return begonnen.contains(schritt) && !satz.schritte.contains(schritt);
    };
    // Back in its old class OU already (an undo before): the move is done.
    const bool verschieben =
        ((satz.erledigt(QStringLiteral("versetzt")) && e.Status == PlanVersetzt) ||
         vielleicht(QStringLiteral("versetzt"))) &&
        lage.art == RueckgaengigKontolage::Versetzt;
    // A move begun only whose account is in its old class OU: not reached;
    // nor is a line with no step done none of whose begun steps the account
    // shows (the move, the run's note, the class-group swap).
    const bool gruppeVielleicht = vielleicht(QStringLiteral("gruppe"));
    const auto erreicht = [&](const QString& schritt) {
        if (schritt == QLatin1String("versetzt"))
            return e.Status == PlanVersetzt || lage.art != RueckgaengigKontolage::Zurueck;
        if (schritt == QLatin1String("attribute"))
            return RueckgaengigVersetzungsvermerk(RueckgaengigBeschreibung(e.ADsPath), grenzen.starts,
                                                  e.KlasseAlt, e.KlasseNeu);
        if (schritt == QLatin1String("gruppe"))
            return !satz.alt.contains(AbgleichAltGuid) || gruppenwechselErreicht(e, satz);
        return true;
    };
    const bool nichtErreicht =
        (vielleicht(QStringLiteral("versetzt")) && !erreicht(QStringLiteral("versetzt"))) ||
        (verweigert.isEmpty() && satz.journal && satz.schritte.isEmpty() && !begonnen.isEmpty() &&
         std::none_of(begonnen.cbegin(), begonnen.cend(), erreicht));
    QString status, hinweis;
    if (!verweigert.isEmpty()) {
        // Not proven to be the run's: listed with the reason (in the status),
        // left alone.
        ++b.fehler;
        ++z.verweigert;
        status = QStringLiteral("Nicht zurückversetzt: ") + verweigert;
        log(QStringLiteral("FEHLER! User: ") + L + QStringLiteral(" nicht zurückversetzt!  ") + verweigert);
    } else {
        const VersetzungEinstellungen& o = s.s;
        KontoZurueckArt k;
        k.verschieben = verschieben;
        k.pfadAusZiel = true;
        // Description and department are written below: the restored class
        // or the old text comes first.
        k.attribute = false;
        const bool mitAlt = !satz.alt.isEmpty();
        // With the old values the old state itself is written below.
        if (!mitAlt && satz.journal) {
            // Only the run's own change of the account state goes back.
            const bool zustand = satz.schritte.contains(QStringLiteral("status"));
            k.aktivieren = zustand && e.KlasseNeu == kAus;
            k.deaktivieren = zustand && e.KlasseAlt == kAus && e.KlasseNeu != kAus;
        } else if (!mitAlt) {
            k.deaktivieren = o.deaktivieren && e.KlasseAlt == kAus && e.KlasseNeu != kAus;
            k.aktivieren = o.deaktivieren && e.KlasseNeu == kAus;
        }
        // The class groups by the undo's own rule (below), never by a
        // prefix the line names.
        k.gruppe = false;
        status = SchuelerKontoZurueck(e, k, b);
        // An account that could not be moved back stays as the run left it,
        // note, groups and folders too, so a second undo can still prove it
        // and take it back whole.
        const bool stehenGelassen = k.verschieben && b.fehler > 0 && status != QLatin1String("OK");
        // Counted once by its account: back (also with a failed folder or
        // share), left where the run put it, or never moved by the run.
        // The undo's note only on an account the run moved (counted back).
        const bool zurueckGezaehlt =
            !stehenGelassen && !nichtErreicht &&
            ((satz.erledigt(QStringLiteral("versetzt")) && e.Status == PlanVersetzt) || verschieben);
        ++(stehenGelassen  ? z.nichtZurueck
           : nichtErreicht ? z.nichtErreicht
           : zurueckGezaehlt ? z.zurueck
                             : z.uebergangen);
        if (!stehenGelassen) {
            if (satz.erledigt(QStringLiteral("gruppe")) || gruppeVielleicht)
                gruppenZurueck(e, satz, b, gruppeVielleicht);
            if (status.isEmpty())
                status = nichtErreicht ? VersetzungNichtErreicht : QStringLiteral("Teilschritte zurückgenommen");
            if (satz.erledigt(QStringLiteral("attribute")) ||
                (vielleicht(QStringLiteral("attribute")) &&
                 RueckgaengigVersetzungsvermerk(RueckgaengigBeschreibung(e.ADsPath), grenzen.starts,
                                                e.KlasseAlt, e.KlasseNeu)))
                if (const QString h = attributeZurueck(e, satz, grenzen.starts, zurueckGezaehlt, b);
                    !h.isEmpty())
                    hinweis = h;
            if (mitAlt && (satz.schritte.contains(QStringLiteral("status")) || vielleicht(QStringLiteral("status"))))
                kontostatusZurueck(e, satz.alt, b);
            // The folder steps as their journal names them; a line without it
            // (an older format) read into the same terms: one step for both.
            const std::optional<Versetzungsjournal> journal = OrdnerjournalLesen(satz.alt);
            Versetzungsjournal ordner = journal ? *journal : altzeileOrdner(e, satz, o);
            // A step begun only is maybe made: its undo looks at what is there.
            ordner.schritte |= ordner.begonnen;
            // The folders back, their rights below named through the base share.
            OrdnerRueckGrenzen g;
            g.homeBasen = homeBasen;
            g.profilBasen = profilBasen;
            g.rechtegruppen = RueckgaengigRechtegruppen(o);
            g.homeSperre = ordnerSperre(L, homeBasen);
            g.profilSperre = ordnerSperre(L, profilBasen);
            bool zahl = false;
            const int grenze = o.userAnzahl.trimmed().toInt(&zahl);
            g.freigabeGrenze = o.userLimit && zahl ? grenze : -1;
            const QString homeAlt = ueberFreigabe(SchuelerHomeRueckschritt(e, ordner, b, g));
            const QString profilAlt = ueberFreigabe(SchuelerProfilRueckschritt(e, ordner, b, g));
            // Rights by the settings of the day need not be the run's: a file
            // that does not name the run's gives none, and the row says why.
            const bool rechte =
                o.rechteNeu && satz.erledigt(QStringLiteral("rechte")) && e.ProfilArt != kGemeinsam;
            if (rechte && !s.ausDemLauf) {
                SchuelerFehler(b, QStringLiteral("FEHLER! Rechte: ") + L +
                                      QStringLiteral(" nicht gesetzt - ") + LaufeinstellungenFehlen);
            } else if (rechte) {
                const QList<ACLEintrag> t = SchuelerRechtetabelleFuellen(L, o);
                SchuelerRechteArt art = rueckRechteArt();
                if (!homeAlt.isEmpty())
                    rechteFehler(b, homeAlt, SchuelerOrdnerrechteSetzen(homeAlt, t, art));
                // The pupil's share the undo made again without the rights it
                // had (a line that does not hold them): the table's rights.
                const QString freigabe = wiedergemachteFreigabe(ordner, L, homeBasen);
                if (!freigabe.isEmpty())
                    rechteFehler(b, freigabe, SchuelerFreigaberechteSetzen(freigabe, t, art));
                art.administratorenGewaehren = false;
                if (!profilAlt.isEmpty())
                    rechteFehler(b, profilAlt, SchuelerOrdnerrechteSetzen(profilAlt, t, art));
            }
        }
    }
    // "OK" only when every step of the pupil went back.
    if (b.fehler > 0 && status == QLatin1String("OK"))
        status = QStringLiteral("Fehler bei der Rückversetzung!");
    // Each error with its object and reason.
    status = SchuelerZeilenmeldung(status, b);
    if (!hinweis.isEmpty())
        status += QStringLiteral(" - ") + hinweis;
    if (PlanEintrag* q = PlanEintragAn(index))
        *q = e;

    p.infoZeigen(QStringLiteral("rückversetzt: ") + e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt +
                 QStringLiteral(" - ") + L);
    p.schuelerZeile(
        L, b.fehler,
        {e.KlasseNeu + QStringLiteral(" -> ") + e.KlasseAlt, e.OUAlt, e.ProfilAlt, e.HomeAlt, status});
}

// The run's settings from its own line; a file of an older format
// without them: the wizard's steps as they stand.
Laufeinstellungen laufEinstellungen(const AbgleichlogDaten& daten)
{
    return LaufeinstellungenLesen(daten.laufWerte, [] {
        const AbgleichLaufEinstellungen a = AbgleichLaufEinstellungenLesen();
        return LaufeinstellungenAus(a.ordner, a.gruppenPraefix(), KlassengruppenLesen().container);
    });
}

// What the run made or moved beside its pupils, as its own lines name it.
QList<Laufobjekt> laufobjekte(const QList<AbgleichlogObjektzeile>& objekte)
{
    QList<Laufobjekt> l;
    for (const AbgleichlogObjektzeile& z : objekte) {
        const PlanEintrag& o = z.eintrag;
        if (o.Status == AbgleichGruppeAngelegt)
            l << Laufobjekt{Laufobjekt::Gruppe, o.ADsPath, z.guid, {}, z.begonnen};
        else if (o.Status == AbgleichOUAngelegt)
            l << Laufobjekt{Laufobjekt::OU, o.ADsPath, z.guid, {}, z.begonnen};
        else if (o.Status == AbgleichGruppeVersetzt)
            l << Laufobjekt{Laufobjekt::Verschoben, o.ADsPath, z.guid, o.OUAlt};
        else if (o.Status == AbgleichFreigabeAngelegt)
            l << Laufobjekt{Laufobjekt::Freigabe, o.ADsPath};
        else if (o.Status == AbgleichOrdnerAngelegt)
            l << Laufobjekt{Laufobjekt::Ordner, o.ADsPath, {}, o.OUAlt};
    }
    return l;
}

} // namespace

Laufrahmen AbgleichLaufrahmen(const AbgleichlogDaten& daten)
{
    QList<Laufwurzel> wurzeln;
    // The run's line names its target root first, then its source root.
    const bool beide = daten.laufWurzeln.size() == 2;
    for (qsizetype i = 0; i < daten.laufWurzeln.size(); ++i)
        wurzeln << Laufwurzel{daten.laufWurzeln.at(i), daten.laufWurzelGuids.value(i),
                              !beide   ? Laufrolle::Beide
                              : i == 0 ? Laufrolle::Ziel
                                       : Laufrolle::Quelle};
    // The run's line cut to the plan columns (a file of the 14 columns):
    // its roots without their GUIDs, never the parents of those roots.
    if (wurzeln.isEmpty())
        for (qsizetype i = daten.saetze.size() - 1; i >= 0 && wurzeln.isEmpty(); --i)
            if (const PlanEintrag& l = daten.saetze.at(i).eintrag; l.Status == AbgleichLaufZeile)
                for (const auto& [wurzel, rolle] :
                     {std::pair{l.ADsPath, Laufrolle::Ziel}, std::pair{l.OUAlt, Laufrolle::Quelle}})
                    if (!wurzel.trimmed().isEmpty())
                        wurzeln << Laufwurzel{wurzel.trimmed(), {}, rolle};
    // A file without the run's line (an older run): the parents of its
    // class OUs stand for its roots, the old ones its sources, the new ones
    // its targets.
    if (wurzeln.isEmpty())
        for (const AbgleichlogSatz& x : daten.saetze)
            for (const auto& [ou, rolle] :
                 {std::pair{x.eintrag.OUAlt, Laufrolle::Quelle}, std::pair{x.eintrag.OUNeu, Laufrolle::Ziel}})
                if (const QString eltern = AdsDnEltern(AdsPfadZerlegen(ou.trimmed()).dn); !eltern.isEmpty())
                    wurzeln << Laufwurzel{eltern, {}, rolle};
    QList<QDateTime> weitere;
    for (const QDateTime& s : daten.spaetereStarts)
        weitere << s.toUTC();
    Laufrahmen r(wurzeln, daten.laufStart.isValid() ? daten.laufStart.toUTC() : QDateTime(), weitere);
    r.klassenOUsSetzen(RueckgaengigKlassenOUs(daten.laufWerte));
    return r;
}

void AbgleichRueckgaengig()
{
    // A line with the journal names what the run did: without a step there
    // is nothing to take back, whatever its status says. An older line by
    // its status.
    auto wirdZurueckgenommen = [](const AbgleichlogSatz& x) {
        const QString& st = x.eintrag.Status;
        // A step begun only (journalled before it was made) may have been made.
        if (x.journal && x.schritte.isEmpty() && !x.alt.contains(AbgleichAltBegonnen))
            return false;
        return st == PlanVersetzt || st == PlanBearbeitet || st == kNeuAngelegt ||
               (st == PlanVerplant && x.journal);
    };
    Rueckgaengigrahmen rahmen(Rueckgaengigrahmen::Abgleich);
    const std::optional<AbgleichlogDaten> daten =
        rahmen.lesen(AbgleichlogPfad(), AbgleichlogLesen, AbgleichlogZusammenfuehren);
    if (!daten)
        return;
    // A run is taken back once; the undo file says when. Taken back whole
    // only when nothing the run made or moved beside its pupils is left:
    // otherwise the undo takes back what is left.
    const Laufeinstellungen einstellungen = laufEinstellungen(*daten);
    const auto objekteUebrig = [&] {
        Laufgrenzen g = AbgleichLaufrahmen(*daten).grenzen();
        g.wurzeln << LaufGruppenContainer(einstellungen);
        return RueckgaengigObjekteUebrig(laufobjekte(daten->objekte), g,
                                         einstellungen.homeBasen + einstellungen.profilBasen
                                             << einstellungen.s.tauschOrdner);
    };
    if (daten->aufgehoben.isValid() && !objekteUebrig()) {
        const QString wann =
            daten->aufgehoben.toSecsSinceEpoch() > 0
                ? QStringLiteral(" am ") + VersetzungZeittext(daten->aufgehoben.toLocalTime())
                : QString();
        rahmen.bereitsZurueck(QStringLiteral("Der letzte Abgleich wurde bereits") + wann +
                              QStringLiteral(" rückgängig gemacht!\r\nEs wurde nichts geändert."));
        return;
    }
    // The question counts the pupils the run counted; without its count
    // (an older run, one cut off) the lines by their status as the run
    // counts them (AbgleichZaehlen), of a line without the journal only
    // those it changed.
    auto laufZaehlt = [](const AbgleichlogSatz& x, Laufzaehlung& z) {
        if (x.journal || x.eintrag.Status != PlanVerplant)
            AbgleichZaehlen(x.eintrag, z);
    };
    // Each pupil once, though the runs merged name it in lines of each.
    QSet<QString> gezaehlt;
    QList<PlanEintrag> plan;
    for (const AbgleichlogSatz& x : daten->saetze) {
        plan << x.eintrag;
        Laufzaehlung z;
        laufZaehlt(x, z);
        if (z.anzahl() > 0)
            gezaehlt.insert(x.eintrag.Loginname.trimmed().toLower());
    }
    PlanEintraegeSetzen(plan);
    if (!rahmen.bestaetigen(daten->laufAnzahl, int(gezaehlt.size())))
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDateTime start = VersetzungsplanJetzt();

    Undo u;
    u.s = einstellungen;
    u.homeBasen = u.s.homeBasen;
    u.profilBasen = u.s.profilBasen;
    u.lauf = AbgleichLaufrahmen(*daten);
    u.grenzen = u.lauf.grenzen();
    u.neuWurzel = daten->laufWurzeln.isEmpty() ? QString() : u.lauf.jetzt(daten->laufWurzeln.constFirst());
    // The run's class groups: its prefix as its lines name it (the run's
    // own line's when none does), its classes and the class OUs below its
    // target root.
    {
        QStringList praefixe, klassen;
        for (const AbgleichlogSatz& x : daten->saetze) {
            const auto p = x.alt.constFind(Journalwert::Gruppenpraefix);
            if (p != x.alt.cend() && RueckgaengigKlassenpraefixe().contains(p.value()) &&
                !praefixe.contains(p.value()))
                praefixe << p.value();
            klassen << x.eintrag.KlasseAlt << x.eintrag.KlasseNeu;
        }
        if (praefixe.isEmpty() || u.s.ausDemLauf)
            if (!praefixe.contains(u.s.gruppenPraefix))
                praefixe << u.s.gruppenPraefix;
        u.klassengruppen = RueckgaengigKlassengruppen(praefixe, klassen, u.neuWurzel);
    }
    // Class groups: in the run's class OUs, or the class groups' container
    // (the run's, or, for the lines without GUIDs of an older run, where the
    // class groups of the run's prefix live).
    u.gruppenGrenzen = u.grenzen;
    u.gruppenorte = KlassengruppenorteDesLaufs(LaufGruppenContainer(u.s), u.grenzen.wurzeln, true);
    u.gruppenGrenzen.wurzeln << LaufGruppenContainer(u.s);
    u.gruppenGrenzenOhneGuid = u.gruppenGrenzen;
    QSet<QString> klassenGesehen; // each class's group looked up once, not once per pupil
    for (const PlanEintrag& e : std::as_const(plan))
        for (const QString& k : {e.KlasseAlt, e.KlasseNeu}) {
            const QString klasse = k.trimmed().toCaseFolded();
            if (klasse.isEmpty() || klassenGesehen.contains(klasse))
                continue;
            klassenGesehen.insert(klasse);
            const QString pfad = FindGroup(u.s.gruppenPraefix + k);
            if (!pfad.startsWith(QLatin1String("LDAP://"), Qt::CaseInsensitive))
                continue;
            const QString eltern = AdsDnEltern(AdsPfadZerlegen(pfad).dn);
            if (!eltern.isEmpty() && !u.gruppenGrenzenOhneGuid.wurzeln.contains(eltern))
                u.gruppenGrenzenOhneGuid.wurzeln << eltern;
        }
    AdsFehlerLoeschen();
    rahmen.logBeginnen(start, daten->abgerissen, daten->abgerisseneZeile);
    u.logPfad = rahmen.logPfad();
    // A root of the run that is gone or protected is no root of the undo:
    // what lay below it stays as it is, with this line as the reason.
    for (const QString& w : u.lauf.fehler())
        u.log(QStringLiteral("FEHLER! Container des Laufs: ") + w);

    frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
    p.laufVorbereiten();
    u.domaene = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene);
    AdsFehlerLoeschen();

    const QStringList rechteNichtZurueck = rechteZurueck(daten->objekte, daten->saetze, {u.s.s.tauschOrdner}, rahmen);
    bool abgebrochen = false;
    // The main window's title shows the steps of the undo while it runs.
    QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"));
    std::optional<Wartetitel> hauptfenster;
    hauptfenster.emplace(haupt, haupt ? haupt->windowTitle() : QString());
    // Each pupil counted once, though the runs merged name it in lines of
    // each (a part cut off before its turn, the part after it that moved
    // it): by the line that takes it back, else by the first that passes it over.
    const auto wer = [](const AbgleichlogSatz& x) { return x.eintrag.Loginname.trimmed().toLower(); };
    QSet<QString> gezaehltImUndo;
    for (const AbgleichlogSatz& x : daten->saetze)
        if (x.eintrag.Status != PlanBearbeitet && wirdZurueckgenommen(x))
            gezaehltImUndo.insert(wer(x));
    for (int i = 0; i < daten->saetze.size(); ++i) {
        const AbgleichlogSatz& x = daten->saetze.at(i);
        const QString& st = x.eintrag.Status;
        // The undo counts the pupils the run counted: one in its old class
        // or with nothing to take back is passed over.
        Laufzaehlung imLauf;
        laufZaehlt(x, imLauf);
        const bool zaehlen = imLauf.anzahl() > 0 && !gezaehltImUndo.contains(wer(x));
        if (st == PlanBearbeitet) {
            if (zaehlen) {
                ++u.z.unveraendert;
                gezaehltImUndo.insert(wer(x));
            }
            continue;
        }
        if (!wirdZurueckgenommen(x)) {
            if (zaehlen) {
                ++u.z.uebergangen;
                gezaehltImUndo.insert(wer(x));
            }
            continue;
        }
        // The cancel button of the result window can be pressed between
        // pupils: those from here on stay as the run left them, each
        // counted once as the loop would.
        if (LaufabbruchZwischenUsern(QStringLiteral("Versetzungsvorgang"), &p)) {
            abgebrochen = true;
            LaufzaehlungAnhalten(
                u.z, i, int(daten->saetze.size()) - 1,
                [&](int k) {
                    const AbgleichlogSatz& y = daten->saetze.at(k);
                    if (y.eintrag.Status != PlanBearbeitet && wirdZurueckgenommen(y))
                        return true;
                    Laufzaehlung imLauf;
                    laufZaehlt(y, imLauf);
                    if (imLauf.anzahl() == 0 || gezaehltImUndo.contains(wer(y)))
                        return false;
                    gezaehltImUndo.insert(wer(y));
                    return true;
                },
                true);
            break;
        }
        for (const QString& n : x.unbekannt)
            u.log(QStringLiteral("FEHLER! User: ") + x.eintrag.Loginname + QStringLiteral(": Schritt ") + n +
                  QStringLiteral(" unbekannt - übergangen"));
        if (neuerSchueler(x)) {
            u.loeschen(x);
            continue;
        }
        ++u.verarbeitet;
        u.UserRueckversetzen(i + 1, x);
    }

    // What stays where the run put it (a class group, a class folder) is a
    // failure of the class, not of its pupils' rows: named once in the
    // closing message and counted once.
    QStringList klassenfehler;
    for (const QString& was : rechteNichtZurueck) {
        klassenfehler << QStringLiteral("Nicht zurückgenommen: ") + was;
        p.fehlerNachtragen(QString(), 1);
    }
    if (!abgebrochen) {
        const Laufgrenzen ous = u.grenzen, gruppen = u.gruppenGrenzen, ohneGuid = u.gruppenGrenzenOhneGuid;
        const QStringList nichtZurueck = objekteZurueck(daten->objekte, rahmen, ous, gruppen, ohneGuid,
                                                        u.homeBasen + u.profilBasen << u.s.s.tauschOrdner,
                                                        {u.s.s.tauschOrdner}, u.klassengruppen);
        for (const QString& was : nichtZurueck) {
            klassenfehler << QStringLiteral("Nicht zurückgenommen: ") + was;
            p.fehlerNachtragen(QString(), 1);
        }
    }
    // The run is taken back whole: a second undo says so and changes
    // nothing. After a row with errors it stays open, so a second undo can
    // finish what the first could not.
    if (!abgebrochen && p.fehlerSumme() == 0) {
        PlanEintrag marke;
        marke.Status = AbgleichAufgehoben;
        if (const QString grund = rahmen.datei().zeileAnhaengen(AbgleichlogZeile(
                marke, 0, 0, {{AbgleichAltAm, VersetzungsplanJetzt().toUTC().toString(Qt::ISODateWithMs)}}));
            !grund.isEmpty())
            u.log(QStringLiteral("FEHLER! Abgleichlog: Rückgängig-Vermerk nicht geschrieben - ") +
                  QDir::toNativeSeparators(AbgleichlogPfad()) + QStringLiteral(" (") + grund +
                  QLatin1Char(')'));
    }
    // The run's record (and those it continued): undone when every line went through.
    if (const QString grund = rahmen.abschliessen(!abgebrochen && p.fehlerSumme() == 0); !grund.isEmpty()) {
        u.log(QStringLiteral("FEHLER! ") + grund);
        klassenfehler << grund;
    }
    hauptfenster.reset();
    QApplication::restoreOverrideCursor();
    // Each pupil the undo worked on has one row: those with errors are the failed ones.
    u.z.fehlerhaft = VersetzungFehlerhafteZeilen(p.ListView1, p.ListView1->topLevelItemCount());
    p.titelSetzen(Laufschlusstitel(u.z, Laufwort::AbgleichRueckgaengig));
    if (!abgebrochen)
        p.fortschrittSetzen(p.PB1->maximum());
    // The columns fit before the closing message shows.
    lvAutosizeControl(p.ListView1);
    p.neuZeichnen();
    VersetzungEndblock([&u](const QString& t) { u.log(t); }, start, u.z, Laufwort::AbgleichRueckgaengig,
                       QStringLiteral("Rückversetzung beendet! Dauer: "), klassenfehler);
    rahmen.logAnbieten();
    BefehlsoperationAusfuehren(QStringLiteral("AD_NeuEinlesen"));
}
