#include "schoolyear/schuelerordnerschritt.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/versetzungslauf.h"
#include "schoolyear/versetzungsordner.h"

#include <QUrl>
#include <algorithm>

namespace {

const QString kBs = QStringLiteral("\\");
const QString kProfil = QStringLiteral("Profil");
const QString kOrdnerPraefix = QStringLiteral("ordner.");
const QString kOrdnerSchritte = QStringLiteral("ordner.schritte");

bool ok(const QString& r)
{
    return r == QLatin1String("OK");
}

void fehler(Schuelerbericht& b, const QString& zeile)
{
    ++b.fehler;
    b.protokollZeile(zeile);
    Debuglog(zeile);
}

bool eigenerName(const QString& name, const QString& login)
{
    return name.compare(login, Qt::CaseInsensitive) == 0 ||
           name.compare(login + QLatin1Char('$'), Qt::CaseInsensitive) == 0;
}

QString ort(const QString& server, const QString& lokal)
{
    return server + QLatin1Char('|') + lokal;
}

// A folder the step is about to make: journalled once it exists, so that
// the undo removes it when it is empty again.
class NeuerOrdner {
public:
    NeuerOrdner(const QString& ordner, bool beachten)
    {
        if (!beachten || ordner.isEmpty())
            return;
        QString server, lokal;
        if (OrdnerAufloesen(ordner, &server, &lokal) && !DateiserverAktiv().ordnerExistiert(lokal, server)) {
            m_server = server;
            m_lokal = lokal;
        }
    }
    void merken(Schuelerbericht& b, const QString& art) const
    {
        if (!m_lokal.isEmpty() && DateiserverAktiv().ordnerExistiert(m_lokal, m_server)) {
            b.wert(KlassenordnerSchluessel + art, ort(m_server, m_lokal));
            b.erledigt(0);
        }
    }

private:
    QString m_server, m_lokal;
};

// The class folder above a pupil's new folder.
NeuerOrdner klassenordner(const QString& ordner, bool klassenordner)
{
    const int i = ordner.lastIndexOf(kBs);
    return NeuerOrdner(i > 2 ? ordner.left(i) : QString(), klassenordner);
}

// The folder behind an account's path, reached through a share that stays
// where it is (the pupil's own share moves with the pupil); the server and
// local folder go to `server` and `lokal`. Empty when it cannot be resolved.
QString alterOrdner(const QString& pfad, const QString& login, QString* server, QString* lokal)
{
    if (!OrdnerAufloesen(pfad, server, lokal))
        return {};
    QString alt = OrdnerpfadUeberFreigabe(*server, *lokal, login);
    if (alt.isEmpty())
        alt = GetQuellOrdner(pfad);
    return alt;
}

// Moves the pupil's own folder. A move that fails leaves the data whole at
// its old place (the files are copied before the old folder goes): a copy
// it left in a target that was not there before is removed, so the data
// has one place.
QString verschieben(const QString& von, const QString& nach, const QString& login)
{
    Dateiserver& fs = DateiserverAktiv();
    const bool zielDa = fs.ordnerExistiert(nach);
    const QString r = SchuelerordnerVerschieben(von, nach, login);
    if (!ok(r) && !zielDa && fs.ordnerExistiert(nach) && fs.ordnerExistiert(von)) {
        const DateiErgebnis weg = fs.ordnerLoeschen(nach, QString(), true);
        Debuglog((weg.ok() ? QStringLiteral("Teilkopie entfernt: ") : QStringLiteral("FEHLER! Teilkopie bleibt: ")) +
                 nach + QLatin1Char(' ') + weg.text);
    }
    return r;
}

void zeileOderFehler(Schuelerbericht& b, bool gut, const QString& zeile)
{
    if (gut) {
        b.protokollZeile(zeile);
        Debuglog(zeile);
    } else {
        fehler(b, zeile);
    }
}

// ---------------------------------------------------------------- home share

// The pupil's own share of the old home (the root the path named, or one of
// the pupil's name on the old folder) goes, journalled with description,
// limit and rights; the settings' share is made for the new folder. The path
// the account gets: the new share, or the folder itself when none is made.
QString homeFreigabe(const PlanEintrag& e, const VersetzungEinstellungen& s, const QString& homeDir,
                     const QString& altServer, const QString& altLokal, const QString& neu, Schuelerbericht& b,
                     SchuelerOrdnerStand& st, Ordnertexte texte)
{
    Dateiserver& fs = DateiserverAktiv();
    const QString login = e.Loginname;
    const SchuelerHomeFreigabe f = SchuelerHomeFreigabeBestimmen(neu, login, s);

    QString wegServer, wegName;
    QString wurzelServer, wurzelName;
    const bool wurzel = FreigabewurzelZerlegen(homeDir, &wurzelServer, &wurzelName);
    if (wurzel && eigenerName(wurzelName, login)) {
        wegServer = wurzelServer;
        wegName = wurzelName;
    } else {
        if (wurzel)
            b.protokollZeile(QStringLiteral("Freigabe: ") + homeDir + QStringLiteral(" gehört nicht ") + login +
                             QStringLiteral(" allein - bleibt erhalten"));
        for (const QString& n : {f.name, login + QLatin1Char('$'), login}) {
            if (n.isEmpty() || altLokal.isEmpty())
                continue;
            const std::optional<Freigabe> x = fs.freigabe(altServer, n);
            if (x && BackslashEntfernen(x->pfad).compare(BackslashEntfernen(altLokal), Qt::CaseInsensitive) == 0) {
                wegServer = altServer;
                wegName = n;
                break;
            }
        }
    }
    if (!wegName.isEmpty() && fs.freigabe(wegServer, wegName)) {
        AbgleichAltwerte alt{{QStringLiteral("homeDirectory"), QStringLiteral("\\\\") + wegServer + kBs + wegName}};
        AbgleichFreigabeLesen(login, alt);
        const std::optional<Freigabe> x = fs.freigabe(wegServer, wegName);
        const QString wegOrdner = x ? BackslashEntfernen(x->pfad) : altLokal;
        if (FreigabeLoeschen(wegName, wegServer) == 0) {
            for (const QString& k :
                 {AbgleichAltFreigabeBeschreibung, AbgleichAltFreigabeGrenze, AbgleichAltFreigabeRechte})
                if (alt.contains(k))
                    b.wert(k, alt.value(k));
            b.wert(Journalwert::FreigabeWeg, QStringLiteral("\\\\") + wegServer + kBs + wegName);
            b.wert(Journalwert::FreigabeWegOrdner, wegOrdner);
            b.erledigt(VsFreigabeWeg);
        } else {
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + wegServer + kBs + wegName +
                          QStringLiteral(" nicht gelöscht"));
        }
    }

    if (f.name.isEmpty())
        return neu;
    const QString r = f.anlegen();
    const bool abgleich = texte == Ordnertexte::Abgleich;
    if (FreigabeOhneRecht(r)) {
        // Made, but without Everyone's share access: the run's share all the same.
        fehler(b, r);
        b.wert(Journalwert::Freigabepfad, f.pfad);
        b.erledigt(VsFreigabe);
        st.freigabe = f.pfad;
        return f.pfad;
    }
    if (ok(r) || r == QLatin1String("22")) {
        const QString z = abgleich ? QStringLiteral("Freigabe: ") + f.pfad + QStringLiteral(" erfolgreich angelegt ")
                                   : QStringLiteral("OK! Freigabe: ") + f.pfad + QStringLiteral(" korrekt angelegt");
        b.protokollZeile(z);
        Debuglog(z);
        if (ok(r)) {
            b.wert(Journalwert::Freigabepfad, f.pfad);
            b.erledigt(VsFreigabe);
        }
        st.freigabe = f.pfad;
        return f.pfad;
    }
    // The name is another folder's share, or the server refused: the path
    // names the folder itself, so it stays on the data.
    fehler(b, QStringLiteral("FEHLER! Freigabe: ") + f.pfad +
                  (abgleich ? QStringLiteral(" nicht angelegt ") : QStringLiteral(" nicht angelegt - ")) +
                  (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r) +
                  QStringLiteral(" - Homepfad auf den Ordner"));
    return neu;
}

// ---------------------------------------------------------------- undo helpers

void ordnerEntfernenWennLeer(const QString& wert, Schuelerbericht& b)
{
    const QString server = wert.section(QLatin1Char('|'), 0, 0);
    const QString lokal = wert.section(QLatin1Char('|'), 1);
    Dateiserver& fs = DateiserverAktiv();
    DateiErgebnis f;
    if (lokal.isEmpty() || !fs.ordnerExistiert(lokal, server) || !fs.auflisten(lokal, server, &f).isEmpty() ||
        !f.ok())
        return;
    const DateiErgebnis r = fs.ordnerLoeschen(lokal, server);
    b.protokollZeile(r.ok() ? QStringLiteral("Ordner: ") + lokal + QStringLiteral(" gelöscht")
                            : QStringLiteral("FEHLER! Ordner: ") + lokal + QStringLiteral(" nicht gelöscht - ") +
                                  r.text);
}

// The folders the run made for the pupil ("home" or "profil": its own and the
// class folder above), when empty again, the deepest first. The undo only
// moves folders out of a class folder, so one left empty by this pupil stays
// empty.
void angelegteEntfernen(const Versetzungsjournal& j, const QString& art, Schuelerbericht& b)
{
    QStringList orte;
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        if (it.key().startsWith(KlassenordnerSchluessel + art) && !orte.contains(it.value(), Qt::CaseInsensitive))
            orte << it.value();
    std::sort(orte.begin(), orte.end(), [](const QString& a, const QString& c) { return a.size() > c.size(); });
    for (const QString& o : std::as_const(orte))
        ordnerEntfernenWennLeer(o, b);
}

// True (a counted error with its line) when the guard refuses one of the folders.
bool gesperrt(const QString& art, const QStringList& ordner, const std::function<QString(const QString&)>& sperre,
              const QString& login, Schuelerbericht& b)
{
    if (!sperre)
        return false;
    for (const QString& o : ordner) {
        const QString grund = sperre(o);
        if (!grund.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + o + QStringLiteral(" von ") + login +
                          QStringLiteral(" bleibt wo er ist (") + grund + QLatin1Char(')'));
            return true;
        }
    }
    return false;
}

void attributZurueck(const QString& adsPath, const QString& name, const QString& wert, Schuelerbericht& b)
{
    AdsObjekt user = AdsBinden(adsPath);
    if (wert.isEmpty())
        user.PutEx(1, name, QVariant());
    else
        user.Put(name, wert);
    if (!user.SetInfo())
        fehler(b, QStringLiteral("FEHLER! ") + name + QStringLiteral(" ") + wert + QStringLiteral(" nicht gesetzt - ") +
                      user.Fehlertext());
}

} // namespace

QStringList SchuelerProfilversionen(const VersetzungEinstellungen& s)
{
    QStringList v;
    if (s.v2)
        v << QStringLiteral(".V2");
    if (s.v4)
        v << QStringLiteral(".V4");
    if (s.v5)
        v << QStringLiteral(".V5");
    if (s.v6)
        v << QStringLiteral(".V6");
    return v;
}

// ---------------------------------------------------------------- home

void SchuelerHomeSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                         SchuelerOrdnerStand* stand, Ordnertexte texte)
{
    SchuelerOrdnerStand leer;
    SchuelerOrdnerStand& st = stand ? *stand : leer;
    const QString login = e.Loginname;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!user.gueltig()) {
        fehler(b, QStringLiteral("FEHLER! Home: Konto ") + login +
                      QStringLiteral(" nicht lesbar - Ordner, Freigabe und Homepfad bleiben unverändert: ") +
                      user.Fehlertext());
        b.schrittPruefen(user);
        return;
    }
    const QString homeDir = user.HomeDirectory().trimmed();
    user.FehlerLoeschen();
    b.wert(Journalwert::HomeVorher, homeDir);

    if (!s.homeAnlegen) {
        // No homes: path and drive go, both journalled.
        const QString laufwerk = user.Get(QStringLiteral("homeDrive")).toString();
        user.FehlerLoeschen();
        if (homeDir.isEmpty() && laufwerk.isEmpty())
            return;
        b.wert(Journalwert::HomeLaufwerkVorher, laufwerk);
        user.PutEx(1, QStringLiteral("homeDirectory"), QVariant());
        user.PutEx(1, QStringLiteral("homeDrive"), QVariant());
        if (user.SetInfo())
            b.erledigt(VsHomepfad);
        b.schrittPruefen(user);
        return;
    }

    const QString verboten = SchuelerordnerVerboten(s.home, e, s.homesStrukturieren);
    if (!verboten.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Home: ") + verboten + QStringLiteral(" - kein Home angelegt"));
        e.HomeAlt = homeDir;
        e.HomeNeu = homeDir;
        return;
    }
    QString alt, altServer, altLokal;
    if (!homeDir.isEmpty()) {
        alt = alterOrdner(homeDir, login, &altServer, &altLokal);
        if (alt.isEmpty()) {
            // The record keeps its planned folders: nothing of them happened.
            fehler(b, QStringLiteral("FEHLER! Home: ") + homeDir +
                          QStringLiteral(" nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
            return;
        }
        b.wert(Journalwert::HomeServer, altServer);
        b.wert(Journalwert::HomeAlt, altLokal);
    }
    const QString neu =
        MitBackslash(s.home) + (s.homesStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
    if (!alt.isEmpty() && GleicherOrdner(alt, neu)) {
        // Already in place (a repeater): folder, share and path stay, and
        // the record its planned folders.
        st.home = neu;
        if (s.homeDaten == VersetzungEinstellungen::Daten::Datum)
            AlteDateienNachDatumLoeschen(neu, s.datum, b);
        return;
    }

    e.HomeAlt = alt;
    const NeuerOrdner klasse = klassenordner(neu, s.homesStrukturieren);
    const bool daten = s.homeDaten != VersetzungEinstellungen::Daten::Keine;
    QString neuServer, neuLokal;
    if (alt.isEmpty() || !daten) {
        // Nothing to move: a new, empty folder.
        const NeuerOrdner eigen(neu, true);
        const QString r = OrdnerAnlegen(neu);
        if (!ok(r) && !r.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + neu + QStringLiteral(" nicht angelegt - ") + r);
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                             QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            e.HomeNeu = homeDir;
            klasse.merken(b, QStringLiteral("home"));
            return;
        }
        b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" erfolgreich neu angelegt "));
        klasse.merken(b, QStringLiteral("home"));
        eigen.merken(b, HomeordnerAngelegt);
        if (OrdnerAufloesen(neu, &neuServer, &neuLokal)) {
            b.wert(Journalwert::HomeServer, neuServer);
            b.wert(Journalwert::HomeNeu, neuLokal);
        }
    } else {
        if (EigenerSchuelerordner(alt, login))
            if (const QString a = OrdnerAnlegen(alt); !a.isEmpty() && !ok(a))
                fehler(b, QStringLiteral("FEHLER! Home: ") + alt + QStringLiteral(" nicht angelegt - ") + a);
        b.fortschritt(QStringLiteral("Verschiebe Home... ") + (alt + QStringLiteral(" -> ") + neu).left(85) +
                      QStringLiteral("..."));
        const QString r = verschieben(alt, neu, login);
        klasse.merken(b, QStringLiteral("home"));
        if (!ok(r)) {
            // The data stays where it is: so do the share and the path.
            fehler(b, QStringLiteral("FEHLER! Home: ") + neu + QStringLiteral(" nicht verschoben - ") + r);
            b.protokollZeile(QStringLiteral("FEHLER! Home: ") + login +
                             QStringLiteral(" - Freigabe und Homepfad bleiben unverändert"));
            e.HomeNeu = homeDir;
            return;
        }
        if (OrdnerAufloesen(neu, &neuServer, &neuLokal)) {
            b.wert(Journalwert::HomeServer, neuServer);
            b.wert(Journalwert::HomeNeu, neuLokal);
        }
        b.protokollZeile(QStringLiteral("Home: ") + neu + QStringLiteral(" erfolgreich verschoben "));
        b.erledigt(VsHome);
    }
    e.HomeNeu = neu;
    st.home = neu;
    if (s.homeDaten == VersetzungEinstellungen::Daten::Datum)
        AlteDateienNachDatumLoeschen(neu, s.datum, b);

    const QString home = homeFreigabe(e, s, homeDir, altServer, altLokal, neu, b, st, texte);
    if (home.compare(homeDir, Qt::CaseInsensitive) == 0)
        return;
    user = AdsBinden(e.ADsPath);
    user.setHomeDirectory(home);
    if (user.SetInfo())
        b.erledigt(VsHomepfad);
    else
        fehler(b, QStringLiteral("FEHLER! Home: Homepfad ") + home + QStringLiteral(" nicht gesetzt - ") +
                      user.Fehlertext());
    b.schrittPruefen(user);
}

// ---------------------------------------------------------------- profile

void SchuelerProfilSchritt(PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b,
                           SchuelerOrdnerStand* stand)
{
    SchuelerOrdnerStand leer;
    SchuelerOrdnerStand& st = stand ? *stand : leer;
    const QString login = e.Loginname;
    AdsObjekt user = AdsBinden(e.ADsPath);
    if (!user.gueltig()) {
        fehler(b, QStringLiteral("FEHLER! Profil: Konto ") + login +
                      QStringLiteral(" nicht lesbar - Ordner und Profilpfad bleiben unverändert: ") +
                      user.Fehlertext());
        b.schrittPruefen(user);
        return;
    }
    const QString pfad = user.Profile().trimmed();
    user.FehlerLoeschen();
    b.wert(Journalwert::ProfilVorher, pfad);
    auto pfadSetzen = [&](const QString& wert) {
        if (wert.compare(pfad, Qt::CaseInsensitive) == 0)
            return;
        AdsObjekt u = AdsBinden(e.ADsPath);
        if (wert.isEmpty())
            u.PutEx(1, QStringLiteral("profilePath"), QVariant());
        else
            u.setProfile(wert);
        if (u.SetInfo())
            b.erledigt(VsProfilpfad);
        else
            fehler(b, QStringLiteral("FEHLER! Profil: Profilpfad ") + wert + QStringLiteral(" nicht gesetzt - ") +
                          u.Fehlertext());
        b.schrittPruefen(u);
    };

    if (!s.profilAnlegen && !s.gemeinsamesProfil) {
        e.ProfilArt = QStringLiteral("Ohne Profil");
        e.ProfilNeu.clear();
        pfadSetzen(QString());
        return;
    }
    if (s.gemeinsamesProfil) {
        e.ProfilNeu = BackslashEntfernen(s.profil);
        e.ProfilArt = QStringLiteral("Gemeinsames Profil");
        pfadSetzen(e.ProfilNeu);
        return;
    }
    e.ProfilArt = QStringLiteral("Individuelles Profil");
    QString alt, altServer, altLokal;
    if (!pfad.isEmpty()) {
        alt = alterOrdner(pfad, login, &altServer, &altLokal);
        if (alt.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + pfad +
                          QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
            e.ProfilAlt = BackslashEntfernen(pfad);
            e.ProfilNeu = e.ProfilAlt;
            return;
        }
        b.wert(Journalwert::ProfilServer, altServer);
        b.wert(Journalwert::ProfilAlt, altLokal);
    }
    const QString verboten = SchuelerordnerVerboten(s.profil, e, s.profileStrukturieren);
    if (!verboten.isEmpty()) {
        fehler(b, QStringLiteral("FEHLER! Profil: ") + verboten + QStringLiteral(" - kein Profil angelegt"));
        e.ProfilAlt = BackslashEntfernen(alt);
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    const QString neu =
        MitBackslash(s.profil) + (s.profileStrukturieren ? e.KlasseNeu + kBs : QString()) + login;
    e.ProfilAlt = BackslashEntfernen(alt);
    const QStringList versionen = SchuelerProfilversionen(s);
    Dateiserver& fs = DateiserverAktiv();

    if (!alt.isEmpty() && GleicherOrdner(alt, neu)) {
        // In place: the path stays; version folders the settings name and
        // the pupil lacks are made.
        e.ProfilNeu = BackslashEntfernen(neu);
        st.profil = e.ProfilNeu;
        for (const QString& v : versionen) {
            const NeuerOrdner n(e.ProfilNeu + v, true);
            if (const QString r = OrdnerAnlegen(e.ProfilNeu + v); !r.isEmpty() && !ok(r))
                fehler(b, QStringLiteral("FEHLER! Profil: ") + e.ProfilNeu + v +
                              QStringLiteral(" nicht angelegt - ") + r);
            n.merken(b, QStringLiteral("profil") + v);
        }
        return;
    }
    QString grund;
    if (!alt.isEmpty() && s.profilDaten && !EigenerSchuelerordner(alt, login, &grund)) {
        // A common or another pupil's profile stays where it is, and so does the path.
        fehler(b, QStringLiteral("FEHLER! Profil: ") + alt + QStringLiteral(" von ") + login +
                      QStringLiteral(" bleibt wo er ist (") + grund + QStringLiteral(") - Profilpfad bleibt unverändert"));
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }

    const NeuerOrdner klasse = klassenordner(neu, s.profileStrukturieren);
    // The folders that move: the profile folder and each named version the
    // pupil has at the old place.
    QList<std::pair<QString, QString>> zuVerschieben; // suffix ("" for the folder itself), old path
    if (!alt.isEmpty() && s.profilDaten) {
        if (fs.ordnerExistiert(alt))
            zuVerschieben << std::pair{QString(), alt};
        for (const QString& v : versionen)
            if (fs.ordnerExistiert(alt + v))
                zuVerschieben << std::pair{v, alt + v};
    }
    QStringList verschoben;
    auto ordnerText = [](const QStringList& l) {
        QStringList t;
        for (const QString& x : l)
            t << (x.isEmpty() ? kProfil : x);
        return t.join(QLatin1Char('|'));
    };
    QString neuServer, neuLokal;
    if (OrdnerAufloesen(neu, &neuServer, &neuLokal)) {
        b.wert(Journalwert::ProfilServer, neuServer);
        b.wert(Journalwert::ProfilNeu, neuLokal);
    }
    for (const auto& [suffix, von] : std::as_const(zuVerschieben)) {
        const QString nach = neu + suffix;
        b.fortschritt(QStringLiteral("Verschiebe Profil... ") + (von + QStringLiteral(" -> ") + nach).left(85) +
                      QStringLiteral("..."));
        const QString r = verschieben(von, nach, login);
        klasse.merken(b, QStringLiteral("profil"));
        if (ok(r)) {
            verschoben << suffix;
            b.wert(Journalwert::ProfilOrdner, ordnerText(verschoben));
            b.protokollZeile(QStringLiteral("Profil: ") + nach + QStringLiteral(" erfolgreich verschoben "));
            b.erledigt(VsProfil);
            continue;
        }
        fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + QStringLiteral(" nicht verschoben - ") + r);
        // The profile stays whole at its old place: what moved goes back.
        for (qsizetype i = verschoben.size() - 1; i >= 0; --i) {
            const QString v = verschoben.at(i);
            const QString zurueck = verschieben(neu + v, alt + v, login);
            if (!ok(zurueck)) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + alt + v + QStringLiteral(" nicht zurückverschoben - ") +
                              zurueck);
                continue;
            }
            verschoben.removeAt(i);
            b.wert(Journalwert::ProfilOrdner, ordnerText(verschoben));
            b.erledigt(0);
        }
        b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + login + QStringLiteral(" - Profilpfad bleibt unverändert"));
        e.ProfilNeu = BackslashEntfernen(pfad);
        return;
    }
    // What did not move is made: the folder itself and the named versions.
    for (const QString& suffix : QStringList{QString()} + versionen) {
        if (verschoben.contains(suffix))
            continue;
        const QString nach = neu + suffix;
        const NeuerOrdner n(nach, true);
        const QString r = OrdnerAnlegen(nach);
        klasse.merken(b, QStringLiteral("profil"));
        if (!ok(r) && !r.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + QStringLiteral(" nicht angelegt - ") + r);
            continue;
        }
        b.protokollZeile(QStringLiteral("Profil: ") + nach + QStringLiteral(" erfolgreich neu angelegt "));
        n.merken(b, suffix.isEmpty() ? ProfilordnerAngelegt : QStringLiteral("profil") + suffix);
    }
    e.ProfilNeu = BackslashEntfernen(neu);
    st.profil = e.ProfilNeu;
    pfadSetzen(e.ProfilNeu);
}

// ---------------------------------------------------------------- journal in the comparison's line

void OrdnerjournalEintragen(const Versetzungsjournal& j, QMap<QString, QString>& alt)
{
    alt.insert(kOrdnerSchritte, VersetzungsschritteText(j.schritte & OrdnerschrittBits));
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        alt.insert(kOrdnerPraefix + it.key(), it.value());
}

std::optional<Versetzungsjournal> OrdnerjournalLesen(const QMap<QString, QString>& alt)
{
    if (!alt.contains(kOrdnerSchritte))
        return std::nullopt;
    Versetzungsjournal j;
    j.mitSchritten = true;
    j.schritte = VersetzungsschritteAusText(alt.value(kOrdnerSchritte)) & OrdnerschrittBits;
    for (auto it = alt.cbegin(); it != alt.cend(); ++it)
        if (it.key().startsWith(kOrdnerPraefix) && it.key() != kOrdnerSchritte)
            j.werte.insert(it.key().mid(kOrdnerPraefix.size()), it.value());
    return j;
}

// ---------------------------------------------------------------- undo

QString SchuelerHomeRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                 const OrdnerRueckGrenzen& g)
{
    const QString login = e.Loginname;
    const QString server = j.werte.value(Journalwert::HomeServer);
    const QString nach = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::HomeAlt), login);
    const QString vorher = j.werte.value(Journalwert::HomeVorher);
    if (j.schritte & VsHome) {
        const QString von = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::HomeNeu), login);
        if (von.isEmpty() || nach.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Home: ") + e.HomeNeu +
                          QStringLiteral(" nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
            return {};
        }
        if (gesperrt(QStringLiteral("Home"), {von, nach}, g.homeSperre, login, b))
            return {};
        b.fortschritt(QStringLiteral("Verschiebe Home... ") + von.left(65) + QStringLiteral(" -> ") + nach +
                      QStringLiteral("..."));
        const QString r = verschieben(von, nach, login);
        if (!ok(r)) {
            // The data stays in the new folder: so do the share and the path.
            fehler(b, QStringLiteral("FEHLER! Home: ") + nach + QStringLiteral(" nicht verschoben - ") + r);
            return {};
        }
        b.protokollZeile(QStringLiteral("Home: ") + nach + QStringLiteral(" erfolgreich verschoben "));
    }
    QString fServer, fName;
    if ((j.schritte & VsFreigabe) && FreigabewurzelZerlegen(j.werte.value(Journalwert::Freigabepfad), &fServer, &fName)) {
        // Only the pupil's own share on its folder below a base.
        const QString w = !eigenerName(fName, login) ? QStringLiteral("nicht die Freigabe von ") + login
                          : g.homeBasen.isEmpty()    ? QString()
                                                     : RueckgaengigFreigabeVerweigert(fServer, fName, {}, login, g.homeBasen);
        if (!w.isEmpty())
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + fServer + kBs + fName + QStringLiteral(" nicht gelöscht - ") +
                          w);
        else if (DateiserverAktiv().freigabe(fServer, fName) && FreigabeLoeschen(fName, fServer) != 0)
            fehler(b, QStringLiteral("FEHLER! Freigabe: \\\\") + fServer + kBs + fName + QStringLiteral(" nicht gelöscht"));
        else
            b.protokollZeile(QStringLiteral("Freigabe gelöscht: ") + fName + QStringLiteral(" erfolgreich gelöscht "));
    }
    if (j.schritte & VsFreigabeWeg) {
        // The pupil's share as the run found it; a journal before the share's
        // own values names it by the old path and folder.
        QString weg = j.werte.value(Journalwert::FreigabeWeg);
        QString ordner = j.werte.value(Journalwert::FreigabeWegOrdner);
        if (weg.isEmpty()) {
            weg = vorher;
            ordner = j.werte.value(Journalwert::HomeAlt);
        }
        if (FreigabewurzelZerlegen(weg, &fServer, &fName) && eigenerName(fName, login)) {
            QString rechte;
            const QString w = g.homeBasen.isEmpty()
                                  ? QString()
                                  : RueckgaengigFreigabeVerweigert(fServer, fName, ordner, login, g.homeBasen,
                                                                   j.werte.value(AbgleichAltFreigabeRechte),
                                                                   g.rechtegruppen);
            const QString r =
                !w.isEmpty() ? w : AbgleichFreigabeWiederAnlegen(fServer, ordner, fName, login, j.werte, -1, &rechte);
            zeileOderFehler(b, ok(r),
                            ok(r) ? QStringLiteral("Freigabe: ") + weg + QStringLiteral(" erfolgreich angelegt ")
                                  : QStringLiteral("FEHLER! Freigabe: ") + weg + QStringLiteral(" nicht angelegt ") + r);
            if (!rechte.isEmpty())
                fehler(b, QStringLiteral("FEHLER! Freigabe: ") + weg +
                              QStringLiteral(" Freigaberechte nicht wie vorher - ") + rechte);
        }
    }
    if (j.schritte & VsHomepfad) {
        attributZurueck(e.ADsPath, QStringLiteral("homeDirectory"), vorher, b);
        if (j.werte.contains(Journalwert::HomeLaufwerkVorher))
            attributZurueck(e.ADsPath, QStringLiteral("homeDrive"), j.werte.value(Journalwert::HomeLaufwerkVorher), b);
    }
    angelegteEntfernen(j, QStringLiteral("home"), b);
    e.HomeAlt = vorher;
    return (j.schritte & VsHome) ? nach : QString();
}

QString SchuelerProfilRueckschritt(PlanEintrag& e, const Versetzungsjournal& j, Schuelerbericht& b,
                                   const OrdnerRueckGrenzen& g)
{
    const QString login = e.Loginname;
    const QString server = j.werte.value(Journalwert::ProfilServer);
    const QString nach = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::ProfilAlt), login);
    if (j.schritte & VsProfil) {
        const QString von = OrdnerpfadUeberFreigabe(server, j.werte.value(Journalwert::ProfilNeu), login);
        if (von.isEmpty() || nach.isEmpty()) {
            fehler(b, QStringLiteral("FEHLER! Profil: ") + e.ProfilNeu +
                          QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
            return {};
        }
        if (gesperrt(QStringLiteral("Profil"), {von, nach}, g.profilSperre, login, b))
            return {};
        // The folders the journal names; a journal before that list moved
        // the profile folder and every version folder it found.
        QStringList ordner;
        const auto liste = j.werte.constFind(Journalwert::ProfilOrdner);
        if (liste != j.werte.cend()) {
            for (const QString& x : liste.value().split(QLatin1Char('|'), Qt::SkipEmptyParts))
                ordner << (x == kProfil ? QString() : x);
        } else {
            ordner << QString();
            for (const char* v : {".V2", ".V3", ".V4", ".V5", ".V6"}) {
                const QString suffix = QLatin1String(v);
                if (!DateiserverAktiv().ordnerExistiert(von + suffix))
                    continue;
                DateiErgebnis f;
                if (j.werte.contains(KlassenordnerSchluessel + QStringLiteral("profil") + suffix) &&
                    DateiserverAktiv().auflisten(von + suffix, QString(), &f).isEmpty() && f.ok())
                    continue;
                ordner << suffix;
            }
        }
        for (const QString& suffix : std::as_const(ordner)) {
            b.fortschritt(QStringLiteral("Verschiebe Profil... ") + (von + suffix).left(65) + QStringLiteral(" -> ") +
                          nach + suffix + QStringLiteral("..."));
            const QString r = verschieben(von + suffix, nach + suffix, login);
            if (!ok(r)) {
                fehler(b, QStringLiteral("FEHLER! Profil: ") + nach + suffix + QStringLiteral(" nicht verschoben - ") + r);
                b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + login +
                                 QStringLiteral(" - Profilpfad bleibt unverändert"));
                return {};
            }
            b.protokollZeile(QStringLiteral("Profil: ") + nach + suffix + QStringLiteral(" erfolgreich verschoben "));
        }
    }
    if (j.schritte & VsProfilpfad) {
        // The exact value the account had, whatever form it took.
        const QString vorher = j.werte.value(Journalwert::ProfilVorher);
        attributZurueck(e.ADsPath, QStringLiteral("profilePath"), vorher, b);
        e.ProfilAlt = vorher;
    }
    angelegteEntfernen(j, QStringLiteral("profil"), b);
    return (j.schritte & VsProfil) ? nach : QString();
}
