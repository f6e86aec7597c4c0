#include "schoolyear/abgleich_verschieben.h"

#include "core/debuglog.h"
#include "directory/freigaben.h"
#include "directory/ordner.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/schuelerordner.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplanung.h"

#include <optional>

const QString PlanBearbeitet = QStringLiteral("bearbeitet");

namespace {

const QString kBs = QStringLiteral("\\");
constexpr int kMaxEintraege = 8;

bool ok(const QString& ergebnis)
{
    return ergebnis == QLatin1String("OK");
}

// OrdnerAnlegen gives an empty text when the folder exists already.
bool vorhandenOderAngelegt(const QString& ergebnis)
{
    return ok(ergebnis) || ergebnis.isEmpty();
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
    Verschieber(PlanEintrag& e, const AbgleichVerschiebung& v, const AbgleichAltwerte& alt, Schuelerbericht& b,
                const std::function<void(Verschiebeschritt)>& erledigt)
        : m_e(e), m_s(v.ordner), m_alt(alt), m_b(b), m_erledigt(erledigt)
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
    QString klassenteil(bool strukturieren) const { return strukturieren ? m_e.KlasseNeu + kBs : QString(); }
    // Makes the folder with the run-log lines of `art` ("Home", "Profil");
    // true when it exists afterwards.
    bool anlegen(const QString& art, const QString& ordner, bool zaehlen);
    void homeFreigabe(const QString& homeDir, const QString& ziel, AdsObjekt& user);
    // The account bound for writing; invalid (with an error line, nothing
    // touched) when the directory no longer answers.
    AdsObjekt konto(const QString& art);

    PlanEintrag& m_e;
    const VersetzungEinstellungen& m_s;
    const AbgleichAltwerte& m_alt;
    Schuelerbericht& m_b;
    const std::function<void(Verschiebeschritt)>& m_erledigt;
    Ordnerstand m_stand;
};

bool Verschieber::anlegen(const QString& art, const QString& ordner, bool zaehlen)
{
    const QString r = OrdnerAnlegen(ordner);
    if (vorhandenOderAngelegt(r)) {
        m_b.protokollZeile(art + QStringLiteral(": ") + ordner +
                           QStringLiteral(" erfolgreich neu angelegt "));
        return true;
    }
    if (zaehlen)
        ++m_b.fehler;
    m_b.protokollZeile(QStringLiteral("FEHLER! ") + art + QStringLiteral(": ") + ordner +
                       QStringLiteral(" nicht angelegt - ") + r);
    return false;
}

AdsObjekt Verschieber::konto(const QString& art)
{
    AdsObjekt user = AdsBinden(m_e.ADsPath);
    if (!user.gueltig()) {
        ++m_b.fehler;
        m_b.protokollZeile(QStringLiteral("FEHLER! ") + art + QStringLiteral(": Konto ") + m_e.Loginname +
                           QStringLiteral(" nicht lesbar - bleibt unverändert: ") + user.Fehlertext());
    }
    return user;
}

// ---------------------------------------------------------------- home

void Verschieber::home()
{
    AdsObjekt user = konto(QStringLiteral("Home"));
    if (!user.gueltig())
        return;
    // The path as read before the run's first change of the pupil.
    const QString homeDir = m_alt.value(QStringLiteral("homeDirectory")).trimmed();
    user.FehlerLoeschen();
    if (!m_s.homeAnlegen) {
        if (!homeDir.isEmpty()) {
            user.PutEx(1, QStringLiteral("homeDirectory"), QVariant());
            if (user.SetInfo())
                melden(Verschiebeschritt::Attribute);
            user.FehlerLoeschen();
        }
        return;
    }
    const QString verboten = SchuelerordnerVerboten(m_s.home, m_e, m_s.homesStrukturieren);
    if (!verboten.isEmpty()) {
        ++m_b.fehler;
        m_b.protokollZeile(QStringLiteral("FEHLER! Home: ") + verboten +
                           QStringLiteral(" - kein Home angelegt"));
        return;
    }

    const QString quelle = homeDir.isEmpty() ? QString() : BackslashEntfernen(GetQuellOrdner(homeDir));
    if (!homeDir.isEmpty() && quelle.isEmpty()) {
        // Not resolved (server or share away): folder, share and path stay
        // where the data is.
        ++m_b.fehler;
        m_b.protokollZeile(
            QStringLiteral("FEHLER! Home: ") + homeDir +
            QStringLiteral(" nicht erreichbar - Ordner, Freigabe und Homepfad bleiben unverändert"));
        return;
    }
    const QString ziel = MitBackslash(m_s.home) + klassenteil(m_s.homesStrukturieren) + m_e.Loginname;
    if (!quelle.isEmpty() && GleicherOrdner(quelle, ziel)) {
        // Already in place: nothing to move, make or share anew.
        m_stand.home = ziel;
        return;
    }
    QString grund;
    const bool eigen = !quelle.isEmpty() && EigenerSchuelerordner(quelle, m_e.Loginname, &grund);
    if (eigen)
        OrdnerAnlegen(quelle);

    bool da = false;
    const bool daten = m_s.homeDaten != VersetzungEinstellungen::Daten::Keine;
    if (daten && !quelle.isEmpty()) {
        QString r;
        if (eigen) {
            m_b.fortschritt(QStringLiteral("Verschiebe Home... ") + quelle.left(65) + QStringLiteral(" -> ") +
                            ziel + QStringLiteral("..."));
            r = SchuelerordnerVerschieben(quelle, ziel, m_e.Loginname);
        } else {
            r = quelle + QStringLiteral(": ") + grund;
        }
        if (ok(r)) {
            m_b.protokollZeile(QStringLiteral("Home: ") + ziel + QStringLiteral(" erfolgreich verschoben "));
            da = true;
        } else {
            ++m_b.fehler;
            m_b.protokollZeile(QStringLiteral("FEHLER! Home: ") + ziel +
                               QStringLiteral(" nicht verschoben - ") + r);
        }
    }
    if (!da)
        da = anlegen(QStringLiteral("Home"), ziel, true);
    m_e.HomeAlt = quelle;
    m_e.HomeNeu = ziel;
    if (da)
        m_stand.home = ziel;

    if (m_s.homeDaten == VersetzungEinstellungen::Daten::Datum)
        AlteDateienNachDatumLoeschen(ziel, m_s.datum, m_b);

    homeFreigabe(homeDir, ziel, user);
    if (user.SetInfo() || da)
        melden(Verschiebeschritt::Home);
    user.FehlerLoeschen();
}

void Verschieber::homeFreigabe(const QString& homeDir, const QString& ziel, AdsObjekt& user)
{
    // The old share goes only when it is the pupil's own.
    QString altServer, altName;
    if (FreigabewurzelZerlegen(homeDir, &altServer, &altName)) {
        if (altName.compare(m_e.Loginname, Qt::CaseInsensitive) == 0 ||
            altName.compare(m_e.Loginname + QLatin1Char('$'), Qt::CaseInsensitive) == 0) {
            if (FreigabeLoeschen(altName, altServer) == 0)
                melden(Verschiebeschritt::Freigabe);
        } else {
            m_b.protokollZeile(QStringLiteral("Freigabe: ") + homeDir + QStringLiteral(" gehört nicht ") +
                               m_e.Loginname + QStringLiteral(" allein - bleibt erhalten"));
        }
    }

    const SchuelerHomeFreigabe f = SchuelerHomeFreigabeBestimmen(ziel, m_e.Loginname, m_s);
    if (f.name.isEmpty()) {
        user.setHomeDirectory(ziel);
        return;
    }
    const QString& freigabe = f.pfad;
    if (!f.lokal.startsWith(kBs)) {
        // A share of the pupil's name left on another folder (the old home)
        // is the pupil's own: it goes, the new one takes its name.
        const auto bestehend = DateiserverAktiv().freigabe(f.server, f.name);
        if (bestehend &&
            BackslashEntfernen(bestehend->pfad).compare(BackslashEntfernen(f.lokal), Qt::CaseInsensitive))
            FreigabeLoeschen(f.name, f.server);
    }
    QString r = f.anlegen();
    // Already there for this folder: taken over as it is.
    if (r == QLatin1String("22"))
        r = QStringLiteral("OK");
    if (ok(r)) {
        m_b.protokollZeile(QStringLiteral("Freigabe: ") + freigabe +
                           QStringLiteral(" erfolgreich angelegt "));
        m_stand.freigabe = freigabe;
        melden(Verschiebeschritt::Freigabe);
    } else {
        m_b.protokollZeile(QStringLiteral("FEHLER! Freigabe: ") + freigabe +
                           QStringLiteral(" nicht angelegt ") + r);
    }
    user.setHomeDirectory(freigabe);
}

// ---------------------------------------------------------------- profile

void Verschieber::profil()
{
    AdsObjekt user = konto(QStringLiteral("Profil"));
    if (!user.gueltig())
        return;
    const QString pfad = m_alt.value(QStringLiteral("profilePath")).trimmed();
    if (!m_s.profilAnlegen) {
        const bool hatte = !pfad.isEmpty();
        user.FehlerLoeschen();
        if (hatte) {
            user.PutEx(1, QStringLiteral("profilePath"), QVariant());
            if (user.SetInfo())
                melden(Verschiebeschritt::Attribute);
            user.FehlerLoeschen();
        }
        return;
    }
    if (m_s.gemeinsamesProfil) {
        m_e.ProfilNeu = BackslashEntfernen(m_s.profil);
        m_e.ProfilArt = QStringLiteral("Gemeinsames Profil");
        user.setProfile(m_e.ProfilNeu);
        if (user.SetInfo())
            melden(Verschiebeschritt::Profil);
        user.FehlerLoeschen();
        return;
    }
    m_e.ProfilArt = QStringLiteral("Individuelles Profil");
    user.FehlerLoeschen();
    const QString verboten = SchuelerordnerVerboten(m_s.profil, m_e, m_s.profileStrukturieren);
    if (!verboten.isEmpty()) {
        m_b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + verboten +
                           QStringLiteral(" - kein Profil angelegt"));
        return;
    }
    const QString quelle = pfad.isEmpty() ? QString() : BackslashEntfernen(GetQuellOrdner(pfad));
    if (!pfad.isEmpty() && quelle.isEmpty()) {
        m_b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + pfad +
                           QStringLiteral(" nicht erreichbar - Ordner und Profilpfad bleiben unverändert"));
        return;
    }
    const QString ziel = MitBackslash(m_s.profil) + klassenteil(m_s.profileStrukturieren) + m_e.Loginname;
    m_stand.profil = ziel;
    if (!quelle.isEmpty() && GleicherOrdner(quelle, ziel))
        return;

    const QString v2 = QStringLiteral(".V2");
    QString grund;
    const bool eigen = !quelle.isEmpty() && EigenerSchuelerordner(quelle, m_e.Loginname, &grund);
    if (eigen)
        OrdnerAnlegen(quelle);
    // Moves one folder when there is one of the pupil's own; else makes it.
    auto ordner = [&](const QString& von, const QString& nach) {
        if (m_s.profilDaten && eigen && DateiserverAktiv().ordnerExistiert(von)) {
            m_b.fortschritt(QStringLiteral("Verschiebe Profil... ") + von.left(65) + QStringLiteral(" -> ") +
                            nach + QStringLiteral("..."));
            const QString r = SchuelerordnerVerschieben(von, nach, m_e.Loginname);
            if (ok(r)) {
                m_b.protokollZeile(QStringLiteral("Profil: ") + nach +
                                   QStringLiteral(" erfolgreich verschoben "));
                return;
            }
            m_b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + nach +
                               QStringLiteral(" nicht verschoben - ") + r);
        } else if (m_s.profilDaten && !quelle.isEmpty() && !eigen && nach == ziel) {
            m_b.protokollZeile(QStringLiteral("FEHLER! Profil: ") + nach +
                               QStringLiteral(" nicht verschoben - ") + quelle + QStringLiteral(": ") +
                               grund);
        }
        anlegen(QStringLiteral("Profil"), nach, false);
    };
    ordner(quelle, ziel);
    if (m_s.v2)
        ordner(quelle + v2, ziel + v2);
    m_e.ProfilAlt = quelle;
    m_e.ProfilNeu = ziel;
    user.setProfile(ziel);
    user.SetInfo();
    user.FehlerLoeschen();
    melden(Verschiebeschritt::Profil);
}

// ---------------------------------------------------------------- rights

void Verschieber::rechte()
{
    if (!m_s.rechteNeu || (m_stand.home.isEmpty() && m_stand.profil.isEmpty()))
        return;
    const QList<ACLEintrag> tabelle = SchuelerRechtetabelleFuellen(m_e.Loginname, m_s);
    if (!m_stand.home.isEmpty())
        SchuelerOrdnerrechteSetzen(m_stand.home, tabelle);
    if (!m_stand.freigabe.isEmpty())
        SchuelerFreigaberechteSetzen(m_stand.freigabe, tabelle);
    if (!m_stand.profil.isEmpty()) {
        SchuelerOrdnerrechteSetzen(m_stand.profil, tabelle);
        for (const auto& [endung, an] :
             {std::pair{QStringLiteral(".V2"), m_s.v2}, std::pair{QStringLiteral(".V5"), m_s.v5},
              std::pair{QStringLiteral(".V6"), m_s.v6}})
            if (an)
                SchuelerOrdnerrechteSetzen(m_stand.profil + endung, tabelle);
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

void SchuelerOrdnerrechteSetzen(const QString& ordner, const QList<ACLEintrag>& tabelle,
                                const SchuelerRechteArt& art)
{
    const QString fuer = QStringLiteral(" - für: ");
    QString r = VerzeichnisrechteSetzen(ordner, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                        QStringLiteral(" /dir /grant"), true);
    Debuglog(r + art.ordnerPraefix + ordner + fuer + QStringLiteral("Administrator"));
    if (art.administratorenGewaehren) {
        r = VerzeichnisrechteSetzen(ordner, Sid::Administratoren, QStringLiteral(" /full /sid"),
                                    QStringLiteral(" /dir /set"), false);
        Debuglog(r + art.ordnerPraefix + ordner + fuer + QStringLiteral("Administratoren ") +
                 Sid::Administratoren);
    }
    r = VerzeichnisrechteSetzen(ordner, Sid::System, QStringLiteral(" /full /sid"),
                                QStringLiteral(" /dir /set"), false);
    Debuglog(r + art.ordnerPraefix + ordner + fuer + QStringLiteral("Lokales System"));
    for (const ACLEintrag& e : tabelle) {
        if (IstAdministratorenTrustee(e.Trustee))
            r = VerzeichnisrechteSetzen(ordner, Sid::Administratoren, e.Recht + QStringLiteral(" /sid"),
                                        QStringLiteral(" /dir /set"), false);
        else
            r = VerzeichnisrechteSetzen(ordner, e.Trustee, e.Recht, QStringLiteral(" /dir /set"), false);
        Debuglog(r + art.eintragPraefix + ordner + fuer + e.Trustee);
    }
}

void SchuelerFreigaberechteSetzen(const QString& freigabe, const QList<ACLEintrag>& tabelle,
                                  const SchuelerRechteArt& art)
{
    const QString fuer = QStringLiteral(" - für: ");
    const QString grant = QStringLiteral(" /share /grant");
    QString r = FreigaberechteSetzen(freigabe, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                     grant, true);
    Debuglog(r + art.freigabePraefix + freigabe + fuer + QStringLiteral("Administrator"));
    // The domain controller's Administrator as well; its result is not looked at.
    FreigaberechteSetzen(freigabe, Modul.Domaenencontroller + QStringLiteral("\\Administrator"),
                         QStringLiteral(" /full"), grant, false);
    for (const ACLEintrag& e : tabelle) {
        if (IstAdministratorenTrustee(e.Trustee))
            r = FreigaberechteSetzen(freigabe, Sid::Administratoren, QStringLiteral(" /full /sid"), grant,
                                     false);
        else
            r = FreigaberechteSetzen(freigabe, e.Trustee, QStringLiteral(" /full"), grant, false);
        Debuglog(r + art.freigabeEintragPraefix + freigabe + fuer + e.Trustee);
    }
}

// ---------------------------------------------------------------- home share

SchuelerHomeFreigabe SchuelerHomeFreigabeBestimmen(const QString& ordner, const QString& loginname,
                                                   const VersetzungEinstellungen& s)
{
    using F = VersetzungEinstellungen::Freigabe;
    SchuelerHomeFreigabe f;
    if (s.homeFreigabe == F::Ohne || !ordner.startsWith(QLatin1String("\\\\")))
        return f;
    f.lokal = UncLokalerPfad(ordner, &f.server);
    f.basis = UNC_Freigabe(ordner);
    f.name = loginname + (s.homeFreigabe == F::Versteckt ? QStringLiteral("$") : QString());
    f.pfad = QStringLiteral("\\\\") + f.server + kBs + f.name;
    bool zahl = false;
    const int n = s.userAnzahl.trimmed().toInt(&zahl);
    f.grenze = s.userLimit && zahl ? n : -1;
    f.beschreibung = QStringLiteral("Home von ") + loginname;
    return f;
}

QString SchuelerHomeFreigabe::anlegen() const
{
    if (lokal.isEmpty() || lokal.startsWith(kBs))
        return QStringLiteral("Freigabe ") + basis + QStringLiteral(" nicht gefunden");
    std::optional<int> g = grenze;
    return FreigabeAnlegen(server, lokal, name, std::nullopt, beschreibung, g);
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

const QString AbgleichAltFreigabeBeschreibung = QStringLiteral("homeFreigabe.beschreibung");
const QString AbgleichAltFreigabeGrenze = QStringLiteral("homeFreigabe.max");
const QString AbgleichAltFreigabeRechte = QStringLiteral("homeFreigabe.rechte");

void AbgleichFreigabeLesen(const QString& loginname, AbgleichAltwerte& werte)
{
    QString server, name;
    if (!FreigabewurzelZerlegen(werte.value(QStringLiteral("homeDirectory")).trimmed(), &server, &name) ||
        (name.compare(loginname, Qt::CaseInsensitive) != 0 &&
         name.compare(loginname + QLatin1Char('$'), Qt::CaseInsensitive) != 0))
        return;
    Dateiserver& fs = DateiserverAktiv();
    const std::optional<Freigabe> f = fs.freigabe(server, name);
    if (!f)
        return;
    werte.insert(AbgleichAltFreigabeBeschreibung, f->beschreibung);
    werte.insert(AbgleichAltFreigabeGrenze, QString::number(f->maxBenutzer));
    RechteErgebnis fehler;
    const QList<RechteEintrag> rechte = fs.freigaberechte(server, name, &fehler);
    if (!fehler.ok() || rechte.isEmpty())
        return;
    QStringList t;
    for (const RechteEintrag& r : rechte)
        t << QString::number(int(r.recht)) + QLatin1Char(':') + (r.sid.isEmpty() ? r.name : r.sid);
    werte.insert(AbgleichAltFreigabeRechte, t.join(QLatin1Char('|')));
}

QString AbgleichFreigaberechteZurueck(const QString& server, const QString& name,
                                      const AbgleichAltwerte& werte)
{
    const QStringList eintraege =
        werte.value(AbgleichAltFreigabeRechte).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (eintraege.isEmpty())
        return {};
    QString ergebnis = QStringLiteral("OK");
    bool erster = true;
    for (const QString& e : eintraege) {
        const qsizetype i = e.indexOf(QLatin1Char(':'));
        const int recht = e.left(i).toInt();
        if (i < 1 || recht < int(Recht::Lesen) || recht > int(Recht::Schreiben)) {
            if (ok(ergebnis))
                ergebnis = QStringLiteral("ungültiger Eintrag ") + e;
            continue;
        }
        RechteAuftrag a;
        a.aktion = RechteAktion::Setzen;
        a.trustee = e.mid(i + 1);
        a.recht = Recht(recht);
        // The first entry takes the place of every entry the share has now.
        a.schutz = erster ? Schutz::GeschuetztOhneKopie : Schutz::Unveraendert;
        const RechteErgebnis r = DateiserverAktiv().freigaberechteSetzen(server, name, a);
        if (r.ok())
            erster = false;
        else if (ok(ergebnis))
            ergebnis = a.trustee + QStringLiteral(": ") + r.text;
    }
    return ergebnis;
}

QString AbgleichFreigabeWiederAnlegen(const QString& server, const QString& lokal, const QString& name,
                                      const QString& loginname, const AbgleichAltwerte& werte,
                                      std::optional<int> grenze, QString* rechteFehler)
{
    if (lokal.isEmpty())
        return QStringLiteral("kein Ordner");
    bool zahl = false;
    const int max = werte.value(AbgleichAltFreigabeGrenze).toInt(&zahl);
    if (zahl)
        grenze = max;
    const QString beschreibung = werte.contains(AbgleichAltFreigabeBeschreibung)
                                     ? werte.value(AbgleichAltFreigabeBeschreibung)
                                     : QStringLiteral("Home von ") + loginname;
    const QString r = FreigabeAnlegen(server, lokal, name, std::nullopt, beschreibung, grenze);
    // Its share rights as they were, not the full access a new share gets.
    const QString rechte = r == QLatin1String("OK") ? AbgleichFreigaberechteZurueck(server, name, werte) : QString();
    if (rechteFehler)
        *rechteFehler = rechte == QLatin1String("OK") ? QString() : rechte;
    return r;
}

void AbgleichSchuelerVerschieben(PlanEintrag& e, const AbgleichVerschiebung& v, Schuelerbericht& b,
                                 const std::function<void(Verschiebeschritt)>& erledigt,
                                 const std::function<void(const AbgleichAltwerte&)>& gelesen)
{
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
    if (gelesen)
        gelesen(alt);

    KontoschrittArt art;
    art.pfadAusZiel = true;
    art.praefixFest = true;
    art.gruppeErstAufnehmen = true;
    art.erledigt = [&erledigt](Kontoschritt k) {
        if (!erledigt)
            return;
        switch (k) {
        case Kontoschritt::Versetzt: erledigt(Verschiebeschritt::Versetzt); break;
        case Kontoschritt::Attribute: erledigt(Verschiebeschritt::Attribute); break;
        case Kontoschritt::Kontostatus: erledigt(Verschiebeschritt::Kontostatus); break;
        case Kontoschritt::Gruppe: erledigt(Verschiebeschritt::Gruppe); break;
        }
    };
    QString praefix = v.gruppenPraefix;
    SchuelerKontoVersetzen(e, v.ordner, praefix, b, {}, art);

    Verschieber w(e, v, alt, b, erledigt);
    w.home();
    w.profil();
    w.rechte();
}

void AbgleichSchuelerschritt_Versetzen(Abgleichlauf& lauf, int slot, PlanEintrag& e, Schuelerbericht& b)
{
    AbgleichVerschiebung v;
    v.ordner = lauf.einstellungen().ordner;
    v.gruppenPraefix = lauf.einstellungen().gruppenPraefix();
    AbgleichSchuelerVerschieben(e, v, b, [&](Verschiebeschritt s) {
        static constexpr unsigned bits[] = {AbgleichVersetzt, AbgleichAttribute, AbgleichKontostatus,
                                            AbgleichGruppe,   AbgleichHome,      AbgleichFreigabe,
                                            AbgleichProfil,   AbgleichRechte};
        // The journal reads the record from the shared plan.
        if (PlanEintrag* p = PlanEintragAn(slot))
            *p = e;
        lauf.erledigt(slot, bits[int(s)]);
    }, [&](const AbgleichAltwerte& alt) { lauf.altwerteSetzen(slot, alt); });
}
