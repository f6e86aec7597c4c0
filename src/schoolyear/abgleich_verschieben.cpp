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
    if (!m_stand.home.isEmpty())
        SchuelerOrdnerrechteSetzen(m_stand.home, tabelle);
    if (!m_stand.freigabe.isEmpty())
        SchuelerFreigaberechteSetzen(m_stand.freigabe, tabelle);
    if (!m_stand.profil.isEmpty()) {
        SchuelerOrdnerrechteSetzen(m_stand.profil, tabelle);
        for (const QString& endung : SchuelerProfilversionen(m_s))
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
    // The domain controller's Administrator as well; its result goes to the debug log like the others.
    Debuglog(FreigaberechteSetzen(freigabe, Modul.Domaenencontroller + QStringLiteral("\\Administrator"),
                                  QStringLiteral(" /full"), grant, false) +
             art.freigabePraefix + freigabe + fuer + Modul.Domaenencontroller +
             QStringLiteral("\\Administrator"));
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
    // The class groups the undo takes the pupil out of and back into.
    alt.insert(Journalwert::Gruppenpraefix, v.gruppenPraefix);
    // The folder steps' journal, empty until they change something.
    OrdnerjournalEintragen(Versetzungsjournal{}, alt);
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

    // The folder steps journal what they change; their journal goes with the
    // old values into each of the pupil's lines.
    Versetzungsjournal j;
    unsigned gemeldet = 0;
    Versetzungsjournal* frueher = std::exchange(b.journal, &j);
    auto frueherSchreiben = std::exchange(b.journalSchreiben, [&] {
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
    });
    Verschieber w(e, v, b, erledigt);
    w.home();
    w.profil();
    b.journal = frueher;
    b.journalSchreiben = std::move(frueherSchreiben);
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
