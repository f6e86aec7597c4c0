#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleich_neueschueler.h"

#include "app/appfenster.h"
#include "app/frmProtokoll.h"
#include "app/hauptmenue.h"
#include "app/laufabbruch.h"
#include "app/protokolldatei.h"
#include "app/protokollrollen.h"
#include "app/versionsverwaltung.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/einstellungen.h"
#include "core/meldung.h"
#include "core/passwortlogschreiber.h"
#include "directory/klassenous.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/ldap/adsldap.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/abgleichquelle.h"
#include "schoolyear/abgleichzustand.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QString kNeu = QStringLiteral("NEU");

// The creating step is the run's own unless one is set.
AbgleichNeueSchueler& neueSchueler()
{
    static AbgleichNeueSchueler f = AbgleichNeueSchuelerAnlegen;
    return f;
}

AbgleichSchuelerschritt& schuelerschritt()
{
    static AbgleichSchuelerschritt f;
    return f;
}

// Record `slot` of the shared plan (empty when there is none); the plan may
// hold more records than the promotion's arrays.
PlanEintrag eintragLesen(int slot)
{
    return slot >= 1 ? Modul.PlanEintraege.value(slot - 1) : PlanEintrag{};
}

// A record the run works on: one with a login and a target class.
bool mitKlasse(const PlanEintrag& e)
{
    return !e.Loginname.isEmpty() && !e.KlasseNeu.isEmpty();
}

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

QString AbgleichlogPfad()
{
    return ProgrammUnterpfad(QStringLiteral("Logs/Abgleich")) + QStringLiteral("/Log_Abgleich.txt");
}

namespace {
const QStringList& briefspalten()
{
    static const QStringList s = {QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                                  QStringLiteral("Passwort"), QStringLiteral("Klasse/Gruppe")};
    return s;
}
} // namespace

void AbgleichBriefspaltenAnhaengen(QTreeWidget* liste)
{
    const int n = liste->columnCount();
    liste->setColumnCount(n + int(briefspalten().size()));
    for (int i = 0; i < briefspalten().size(); ++i) {
        liste->headerItem()->setText(n + i, briefspalten().at(i));
        liste->setColumnHidden(n + i, true);
    }
}

void AbgleichBriefwerteSetzen(QTreeWidget* liste, QTreeWidgetItem* zeile, const QStringList& werte)
{
    const QTreeWidgetItem* kopf = liste->headerItem();
    for (int s = 0; s < liste->columnCount(); ++s) {
        const qsizetype i = briefspalten().indexOf(kopf->text(s));
        if (i >= 0)
            zeile->setText(s, werte.value(i));
    }
}

void AbgleichOhneBrief(QTreeWidgetItem* zeile)
{
    zeile->setData(0, ProtokollOhneBriefRolle, true);
}

void AbgleichlaufSchritteSetzen(AbgleichNeueSchueler neu, AbgleichSchuelerschritt versetzen)
{
    neueSchueler() = std::move(neu);
    schuelerschritt() = std::move(versetzen);
}

void AbgleichVerschiebeschrittSetzen(AbgleichSchuelerschritt versetzen)
{
    schuelerschritt() = std::move(versetzen);
}

QString AbgleichLaufEinstellungen::gruppenPraefix() const
{
    using P = VersetzungEinstellungen::Praefix;
    switch (ordner.gruppenPraefix) {
    case P::Gg: return QStringLiteral("gg_");
    case P::Lg: return QStringLiteral("lg_");
    case P::Klasse: return QStringLiteral("Klasse");
    case P::Ohne: break;
    }
    return {};
}

AbgleichLaufEinstellungen AbgleichLaufEinstellungenLesen()
{
    using E = VersetzungEinstellungen;
    AbgleichLaufEinstellungen a;
    auto& s3 = Form<frmAbgleichSchritt03>();
    auto& s4 = Form<frmAbgleichSchritt04>();
    a.ouAlt = s3.txtOUAlt->text();
    a.ouNeu = s3.txtOUNeu->text();
    a.organisationseinheit = s3.chkOrganisationseinheit->isChecked();
    E& e = a.ordner;
    e.deaktivieren = s3.chkDeaktivieren->isChecked();
    e.gruppeKlasse = s3.chkGruppeKlasse->isChecked();
    e.gruppeGlobal = s3.optGlobal->isChecked();
    e.gruppenPraefix = s3.opt_lg->isChecked()      ? E::Praefix::Lg
                       : s3.opt_gg->isChecked()    ? E::Praefix::Gg
                       : s3.optKlasse->isChecked() ? E::Praefix::Klasse
                                                   : E::Praefix::Ohne;
    e.praefixAusEinstellungen = true;

    e.homeAnlegen = s4.chkCreateHome->isChecked();
    e.homeLaufwerk = s4.cmbHomeDrive->currentText();
    e.home = s4.txtHome->text();
    e.homeFreigabe = s4.optHiddenShare->isChecked()   ? E::Freigabe::Versteckt
                     : s4.optNormalShare->isChecked() ? E::Freigabe::Normal
                                                      : E::Freigabe::Ohne;
    e.userLimit = s4.optUserLimit->isChecked();
    e.userAnzahl = s4.cmbUseranzahl->currentText();
    e.profilAnlegen = s4.chkCreateProfile->isChecked();
    e.profil = s4.txtProfil->text();
    e.gemeinsamesProfil = s4.chkGemeinsamesProfil->isChecked();
    e.v2 = s4.chkV2->isChecked();
    e.v4 = s4.chkV4->isChecked();
    e.v5 = s4.chkV5->isChecked();
    e.v6 = s4.chkV6->isChecked();
    e.xp = s4.chkXP->isChecked();
    e.homesStrukturieren = s4.chkHomesStrukturieren->isChecked();
    e.profileStrukturieren = s4.chkProfileStrukturieren->isChecked();
    e.rechteNeu = !s4.optRechteBeibehalten->isChecked();
    e.rechte = ZugriffsoptionenAusFenster(&s4);
    e.rechte.changeBekannt = false;
    e.admin = s4.chkAdmin->isChecked();
    e.readAdmin = s4.optRead_Admin->isChecked();
    e.writeAdmin = s4.optWrite_Admin->isChecked();
    e.fullAdmin = s4.optFull_Admin->isChecked();
    e.homeDaten = s4.optDatenAlle->isChecked()    ? E::Daten::Alle
                  : s4.optDatenDatum->isChecked() ? E::Daten::Datum
                                                  : E::Daten::Keine;
    e.datum = s4.txtDatum->text();
    e.profilDaten = s4.optDatenProfilJa->isChecked();
    e.klassenverzeichnis = s4.chkKlassenverzeichnis->isChecked();
    e.tauschOrdner = s4.txtOrdnerKlassenverzeichnis->text();
    e.tauschFreigabe = s4.optNormal->isChecked()      ? E::Freigabe::Normal
                       : s4.optVersteckt->isChecked() ? E::Freigabe::Versteckt
                                                      : E::Freigabe::Ohne;
    return a;
}

// ---------------------------------------------------------------- the run

Abgleichlauf::Abgleichlauf(AbgleichLaufEinstellungen einstellungen) : m_s(std::move(einstellungen)) {}

void Abgleichlauf::log(const QString& text) const
{
    LogSchreiben(m_logPfad, text);
    if (m_fehlerSammler && text.startsWith(QLatin1String("FEHLER! ")))
        *m_fehlerSammler << text.mid(8).trimmed();
}

void AbgleichZaehlen(const PlanEintrag& e, Laufzaehlung& z)
{
    if (!mitKlasse(e))
        return;
    const QString& st = e.Status;
    if (st == PlanVersetzt)
        ++z.versetzt;
    else if (st == PlanBearbeitet)
        ++z.unveraendert;
    else if (st == AbgleichNeuAngelegt)
        ++z.neu;
    else if (st == PlanVerplant)
        ++(IstNeueintritt(e) ? z.nichtAngelegt : z.nichtVersetzt);
}

const AbgleichNeuBegonnen& Abgleichlauf::neuBegonnen() const
{
    static const AbgleichNeuBegonnen keiner;
    return m_neuBegonnen ? *m_neuBegonnen : keiner;
}

frmProtokollAbgleich& Abgleichlauf::fenster() const
{
    return AbgleichErgebnisfenster();
}

namespace {

// Whether the run journalled any change: a step of a slot, or an object
// it made or moved beside the pupils.
bool journalGeaendert(const QHash<int, unsigned>& schritte, const QList<AbgleichlogObjektzeile>& objekte)
{
    if (!objekte.isEmpty())
        return true;
    for (const unsigned s : schritte)
        if (s != 0)
            return true;
    return false;
}

QString objektzeile(const AbgleichlogObjektzeile& o)
{
    AbgleichAltwerte alt;
    if (!o.guid.isEmpty())
        alt.insert(AbgleichAltGuid, o.guid);
    if (o.begonnen)
        alt.insert(AbgleichAltBegonnen, QStringLiteral("1"));
    return AbgleichlogZeile(o.eintrag, 0, 0, alt);
}

} // namespace

AbgleichGruppenstand AbgleichGruppenstandLesen(const QString& adsPath, const QStringList& namen,
                                               AbgleichKlassengruppen& gruppen)
{
    AbgleichGruppenstand stand;
    AdsObjekt u = AdsBinden(adsPath);
    if (!u.gueltig()) {
        AdsFehlerLoeschen();
        return stand;
    }
    QSet<QString> mitglied, namenDerGruppen;
    for (const QString& dn : AdsTexteAusWert(QVariant(u.GetEx(QStringLiteral("memberOf"))))) {
        mitglied.insert(AdsDnSchluessel(dn));
        namenDerGruppen.insert(AdsDnErstesRdn(dn).section(u'=', 1).toLower());
    }
    u.FehlerLoeschen();
    for (const QString& name : namen) {
        const QString schluessel = name.trimmed().toLower();
        if (schluessel.isEmpty() || stand.contains(schluessel))
            continue;
        auto g = gruppen.gruppe(name);
        // A group of that name the account is in elsewhere than the table
        // says (moved since): looked up again.
        if (g && !mitglied.contains(AdsDnSchluessel(g->dn)) && namenDerGruppen.contains(schluessel)) {
            gruppen.vergessen(name);
            g = gruppen.gruppe(name);
        }
        if (g && mitglied.contains(AdsDnSchluessel(g->dn)))
            stand.insert(schluessel, name.trimmed() + QLatin1Char('|') + g->guid);
    }
    return stand;
}

std::shared_ptr<AbgleichKlassengruppen> Abgleichlauf::klassengruppen()
{
    if (!m_klassengruppen)
        m_klassengruppen = std::make_shared<AbgleichKlassengruppen>(m_s.gruppenPraefix());
    return m_klassengruppen;
}

QString Abgleichlauf::zeile(int slot)
{
    const PlanEintrag e = eintragLesen(slot);
    // The account as the run found it at its first step: the undo acts on
    // the object that carries this GUID only.
    if (!m_guid.contains(slot) && m_schritte.value(slot) != 0) {
        const QString guid = RueckgaengigGuid(e.ADsPath);
        if (!guid.isEmpty())
            m_guid.insert(slot, guid);
    }
    AbgleichAltwerte alt = m_alt.value(slot);
    if (m_guid.contains(slot))
        alt.insert(AbgleichAltGuid, m_guid.value(slot));
    return AbgleichlogZeile(e, slot, m_schritte.value(slot), alt);
}

QString Abgleichlauf::laufzeile()
{
    PlanEintrag e;
    e.Status = AbgleichLaufZeile;
    e.ADsPath = m_s.ouNeu;
    e.OUAlt = m_s.ouAlt;
    // The roots by their GUIDs: the undo finds them again, renamed or moved.
    AbgleichAltwerte alt{{AbgleichAltStart, m_laufstart.toUTC().toString(Qt::ISODateWithMs)}};
    // The undo asks about as many pupils as the run counted.
    if (m_gezaehlt >= 0)
        alt.insert(AbgleichAltAnzahl, QString::number(m_gezaehlt));
    // Read once: the line is written anew at each new class OU and at the end.
    for (const auto& [wurzel, guid] :
         {std::pair{m_s.ouNeu, AbgleichAltWurzelNeuGuid}, std::pair{m_s.ouAlt, AbgleichAltWurzelAltGuid}})
        if (!m_wurzelGuids.contains(guid))
            if (const QString g = wurzel.trimmed().isEmpty() ? QString() : RueckgaengigGuid(wurzel); !g.isEmpty())
                m_wurzelGuids.insert(guid, g);
    alt.insert(m_wurzelGuids);
    alt.insert(m_klassenOUs);
    // The settings it works by: its undo takes them from here.
    LaufeinstellungenEintragen(
        alt, LaufeinstellungenAus(m_s.ordner, m_s.gruppenPraefix(), KlassengruppenLesen().container));
    return AbgleichlogZeile(e, 0, 0, alt);
}

bool Abgleichlauf::erledigt(int slot, unsigned schritte)
{
    // The class OUs a pupil moves between, by their GUIDs: the undo finds
    // them again renamed. The run's line anew before the pupil's, from the
    // line that announces the move on.
    if ((schritte | AbgleichSchritteAusText(m_alt.value(slot).value(AbgleichAltBegonnen))) & AbgleichVersetzt) {
        const PlanEintrag e = eintragLesen(slot);
        bool neu = false;
        for (const QString& ou : {e.OUAlt, e.OUNeu})
            neu = RueckgaengigKlassenOUEintragen(m_klassenOUs, ou) || neu;
        if (neu)
            if (const QString grund = m_datei.zeileVormerken(laufzeile(), 0);
                !grund.isEmpty() && m_journalFehler.isEmpty())
                m_journalFehler = grund;
    }
    // Read ahead: the first line is the intent the run writes ahead; no
    // line is written, so the step changes nothing.
    if (m_vorschau) {
        if (!m_ausgang && !m_vorschauZeile) {
            const unsigned vorher = m_schritte.value(slot);
            m_schritte[slot] = vorher | schritte;
            m_vorschauZeile = zeile(slot);
            m_schritte[slot] = vorher;
        }
        return false;
    }
    // A class folder the pupil's folder step is about to make, in the run's
    // own lines before the pupil's: the undo removes it once empty again,
    // after every pupil (another pupil's folder may still be in it). These
    // lines and the run's go with the pupil's in one write.
    m_objektWartet = true;
    if (const std::optional<Versetzungsjournal> j = OrdnerjournalLesen(m_alt.value(slot)))
        for (const QString& art : {QStringLiteral("home"), QStringLiteral("profil")})
            if (const QString w = j->werte.value(KlassenordnerSchluessel + art); !w.isEmpty())
                klassenordnerVormerken(w.section(QLatin1Char('|'), 1), w.section(QLatin1Char('|'), 0, 0));
    m_objektWartet = false;
    m_schritte[slot] |= schritte;
    const QString grund =
        m_ausgang ? m_datei.zeileVormerken(zeile(slot), slot) : m_datei.zeileAnhaengen(zeile(slot), slot);
    if (grund.isEmpty())
        return true;
    if (m_journalFehler.isEmpty())
        m_journalFehler = grund;
    return false;
}

std::optional<QString> Abgleichlauf::vorschauZeile(int slot)
{
    PlanEintrag& platz = Modul.PlanEintraege[slot - 1];
    const PlanEintrag plan = platz;
    // The tables the step fills, as they were (shared, copied only when changed).
    const QHash<int, AbgleichAltwerte> alt = m_alt;
    const QHash<int, unsigned> schritte = m_schritte;
    const QHash<int, QString> guid = m_guid;
    m_vorschau = true;
    m_vorschauZeile.reset();
    bool andererWeg = false;
    {
        // The pupil's own listing of the shares, no log, no window: the
        // step only reads.
        Freigabenstand freigaben;
        Schuelerbericht b;
        b.freigaben = &freigaben;
        b.journalGeschrieben = [] { return true; };
        PlanEintrag e = plan;
        AbgleichSchuelerschritt_Versetzen(*this, slot, e, b);
        // A pupil the run finishes announces for itself.
        andererWeg = b.fertigstellen;
    }
    m_vorschau = false;
    m_ausgang = false;
    platz = plan;
    m_alt = alt;
    m_schritte = schritte;
    m_guid = guid;
    std::optional<QString> z = std::exchange(m_vorschauZeile, std::nullopt);
    return andererWeg ? std::nullopt : z;
}

int Abgleichlauf::gruppeAnsagen(int ab, QSet<int>& angesagt)
{
    QList<int> gruppe;
    for (int i = ab; i <= m_anzahl && gruppe.size() < AbgleichAnsagegruppe; ++i) {
        const PlanEintrag& r = Modul.PlanEintraege.at(i - 1);
        if (mitKlasse(r) && r.Status == PlanVerplant && !IstNeueintritt(r))
            gruppe << i;
    }
    const int bis = gruppe.size() == AbgleichAnsagegruppe ? gruppe.last() : qMax(ab, m_anzahl);
    // What the group's checks read of every pupil (its account, its class
    // OUs up to the run's roots, old and new) is read for the group's span
    // in one request.
    QStringList pfade;
    const auto bisZurWurzel = [&pfade](const QString& pfad, const QString& wurzel) {
        const AdsPfad w = AdsPfadZerlegen(wurzel.trimmed());
        const AdsPfad p = AdsPfadZerlegen(pfad.trimmed());
        if (w.art != AdsPfad::LdapObjekt || p.art != AdsPfad::LdapObjekt || !AdsDnUnter(p.dn, w.dn))
            return;
        for (QString c = p.dn; !c.isEmpty() && AdsDnUnter(c, w.dn); c = AdsDnEltern(c))
            pfade << AdsLdapPfad(p.server, c);
    };
    for (int i : std::as_const(gruppe)) {
        const PlanEintrag& r = Modul.PlanEintraege.at(i - 1);
        bisZurWurzel(r.ADsPath, m_s.ouAlt);
        bisZurWurzel(r.OUNeu, m_s.ouNeu);
    }
    LdapVorauslesen(pfade);
    QList<std::pair<int, QString>> zeilen;
    for (int i : std::as_const(gruppe))
        if (const std::optional<QString> z = vorschauZeile(i))
            zeilen.append({i, *z});
    if (zeilen.isEmpty())
        return bis;
    if (const QString grund = m_datei.zeilenAnsagen(zeilen); !grund.isEmpty()) {
        if (m_journalFehler.isEmpty())
            m_journalFehler = grund;
        return bis;
    }
    for (const auto& z : std::as_const(zeilen))
        angesagt.insert(z.first);
    return bis;
}

bool Abgleichlauf::ausgangSchreiben()
{
    if (const QString grund = m_datei.nachholen(); !grund.isEmpty() && m_journalFehler.isEmpty())
        m_journalFehler = grund;
    return m_journalFehler.isEmpty();
}

void Abgleichlauf::objekt(const QString& status, const QString& pfad, const QString& vorher,
                          const QString& guid)
{
    PlanEintrag e;
    e.ADsPath = pfad;
    e.Status = status;
    e.OUAlt = vorher;
    // Directory objects with their GUID, for the undo's proof.
    const bool verzeichnis =
        status == AbgleichOUAngelegt || status == AbgleichGruppeAngelegt || status == AbgleichGruppeVersetzt;
    const AbgleichlogObjektzeile o{e, !verzeichnis ? QString() : guid.isEmpty() ? RueckgaengigGuid(pfad) : guid};
    AbgleichlogObjektEintragen(m_objekte, o);
    if (const QString grund = m_objektWartet ? m_datei.zeileVormerken(objektzeile(o))
                                             : m_datei.zeileAnhaengen(objektzeile(o));
        !grund.isEmpty() && m_journalFehler.isEmpty())
        m_journalFehler = grund;
}

void Abgleichlauf::objektVerworfen(const QString& status, const QString& pfad)
{
    PlanEintrag e;
    e.ADsPath = pfad;
    e.Status = status;
    const AbgleichlogObjektzeile o{e, {}, true};
    m_objekte.removeIf(
        [&o](const AbgleichlogObjektzeile& x) { return x.begonnen && AbgleichlogGleichesObjekt(x, o); });
}

bool Abgleichlauf::objektVorhaben(const QString& status, const QString& pfad)
{
    if (!m_journalFehler.isEmpty())
        return false;
    PlanEintrag e;
    e.ADsPath = pfad;
    e.Status = status;
    const AbgleichlogObjektzeile o{e, {}, true};
    if (const QString grund = m_datei.zeileAnhaengen(objektzeile(o)); !grund.isEmpty()) {
        m_journalFehler = grund;
        return false;
    }
    AbgleichlogObjektEintragen(m_objekte, o);
    return true;
}

bool Abgleichlauf::klassenordnerVormerken(const QString& ordner, const QString& server)
{
    QString rechner = server, lokal = ordner;
    if (rechner.isEmpty() && !OrdnerAufloesen(ordner, &rechner, &lokal)) {
        rechner.clear();
        lokal = ordner;
    }
    const bool schon =
        std::any_of(m_objekte.cbegin(), m_objekte.cend(), [&](const AbgleichlogObjektzeile& o) {
            return o.eintrag.Status == AbgleichOrdnerAngelegt &&
                   o.eintrag.ADsPath.compare(lokal, Qt::CaseInsensitive) == 0 &&
                   o.eintrag.OUAlt.compare(rechner, Qt::CaseInsensitive) == 0;
        });
    if (!schon)
        objekt(AbgleichOrdnerAngelegt, lokal, rechner);
    return m_journalFehler.isEmpty();
}

bool Abgleichlauf::rechteVormerken(const QString& wert)
{
    if (!m_journalFehler.isEmpty())
        return false;
    objekt(AbgleichRechteGesetzt, wert);
    return m_journalFehler.isEmpty();
}

bool Abgleichlauf::journalBereit()
{
    if (m_journalFehler.isEmpty())
        m_journalFehler = m_datei.bereit();
    return m_journalFehler.isEmpty();
}

// After a pupil: a journal that could not be written stops the run, as
// nothing more could be undone.
bool Abgleichlauf::journalStopp(int slot)
{
    if (m_journalFehler.isEmpty())
        return false;
    const QString text =
        QStringLiteral("Abgleichlog konnte nicht geschrieben werden - Abgleich angehalten: ") +
        QDir::toNativeSeparators(AbgleichlogPfad()) + QStringLiteral(" (") + m_journalFehler +
        QLatin1Char(')');
    log(QStringLiteral("FEHLER! ") + text + QStringLiteral(" nach Platz ") + QString::number(slot));
    Meldung(text, 16, QStringLiteral("Abgleich angehalten"));
    return true;
}

void Abgleichlauf::kopf()
{
    log(VersetzungLogRahmen());
    log(QStringLiteral("Abgleich gestartet! ") + VersetzungZeittext(m_start));
    log(QStringLiteral("Kavrilon ") + Versionsnummer() + QStringLiteral(" vom ") +
        ProgrammeinstellungLesen(QStringLiteral("Version"), QStringLiteral("Erstelldatum")));
    log(QStringLiteral("Quellcontainer: ") + m_s.ouAlt);
    log(QStringLiteral("Zielcontainer: ") + m_s.ouNeu);
    log(VersetzungLogRahmen());
    log(QString());
}

void Abgleichlauf::klassenliste()
{
    QStringList klassen;
    for (int i = 1; i <= Modul.PlanAnzahl && klassen.size() < AbgleichKlassenGrenze; ++i) {
        const PlanEintrag e = eintragLesen(i);
        if (e.Status == PlanVerplant && !klassen.contains(e.KlasseNeu))
            klassen << e.KlasseNeu;
    }
    Modul.Klassenliste.fill(QString());
    for (int i = 0; i < klassen.size(); ++i)
        Modul.Klassenliste[i + 1] = klassen.at(i);
}

void Abgleichlauf::klassencontainer()
{
    // Write-ahead: each container by its path in the journal before it is
    // made, with its GUID once it is; nothing is made once a line cannot be
    // written.
    const auto vorAnlegen = [this](const AbgleichOUErgebnis& r) {
        return objektVorhaben(AbgleichOUAngelegt, r.adsPath);
    };
    // The outcome (its GUID) waits for the next write: the next container's
    // line, at the latest the end of this step.
    const auto ausgang = [this](const AbgleichOUErgebnis& r) {
        if (r.angelegt) {
            m_objektWartet = true;
            objekt(AbgleichOUAngelegt, r.adsPath);
            m_objektWartet = false;
        } else
            objektVerworfen(AbgleichOUAngelegt, r.adsPath);
    };
    // The containers the planning listed ("NEU", "AUS" and the classes).
    for (const AbgleichOUErgebnis& r :
         KlassencontainerAnlegen(AbgleichGeplanteOUs(), m_start.date(), vorAnlegen)) {
        ausgang(r);
        if (!r.angelegt && !r.vorhanden)
            log(QStringLiteral("FEHLER! Klasse: OU=") + r.name + QStringLiteral(" nicht angelegt... ") +
                r.fehler);
    }
    AbgleichGeplanteOUs().clear();
    if (!m_s.organisationseinheit) {
        ausgangSchreiben();
        return;
    }
    QList<AbgleichKlassenOU> ous;
    for (int i = 1; i < int(Modul.Klassenliste.size()) && !Modul.Klassenliste[i].isEmpty(); ++i) {
        const QString k = Modul.Klassenliste[i].trimmed();
        ous << AbgleichKlassenOU{k, AbgleichKlassenPfad(k, m_s.ouNeu),
                                 QStringLiteral("Klasse angelegt von Kavrilon am ")};
    }
    for (const AbgleichOUErgebnis& r : KlassencontainerAnlegen(ous, m_start.date(), vorAnlegen)) {
        ausgang(r);
        if (r.angelegt)
            DebuglogZeile(2,
                          QStringLiteral("Klasse: OU=") + r.name + QStringLiteral(" erfolgreich angelegt!"));
        else if (!r.vorhanden)
            log(QStringLiteral("FEHLER! Klasse: OU=") + r.name + QStringLiteral(" nicht angelegt... ") +
                r.fehler);
    }
    ausgangSchreiben();
    Meldung(QStringLiteral(
                "Abgleich der Klassencontainer erfolgt!\r\nStarte jetzt den Abgleich der Gruppen und User!"),
            0, QString());
}

void Abgleichlauf::klassengruppenVorauslesen()
{
    AdsObjekt wurzel = AdsBinden(m_s.ouNeu);
    if (!wurzel.gueltig()) {
        AdsFehlerLoeschen();
        return;
    }
    // The class OUs as the groups' step lists them (kept in the span), and
    // the groups their names give, found in one search and read in one more.
    QString filter;
    const QString praefix = VersetzungsKlassengruppenPraefix(m_s.ordner);
    for (AdsObjekt& ou : KlassenOUsUnter(wurzel)) {
        QString klasse = ou.Get(QStringLiteral("ou")).toString();
        if (klasse.isEmpty())
            klasse = ou.Name().mid(3);
        ou.FehlerLoeschen();
        filter += QStringLiteral("(sAMAccountName=") + AdsFilterEscapen(praefix + klasse) + QLatin1Char(')');
    }
    QStringList pfade;
    const QStringList domaenen = AdsNamespaceLdap();
    if (!filter.isEmpty() && !domaenen.isEmpty()) {
        const AdsErgebnis e =
            AdsSuchen(QLatin1Char('<') + domaenen.constLast() + QStringLiteral(">;(&(objectClass=group)(|") +
                      filter + QStringLiteral("));ADsPath;subtree"));
        for (const AdsDatensatz& d : e.datensaetze)
            pfade << d.text(QStringLiteral("ADsPath"));
    }
    AdsFehlerLoeschen();
    LdapVorauslesen(pfade);
}

QString Abgleichlauf::undoSchreiben(int bis)
{
    QStringList zeilen{AbgleichlogKopf, laufzeile()};
    for (int i = 1; i <= bis; ++i)
        zeilen << zeile(i);
    QList<int> spaeter;
    for (auto it = m_schritte.cbegin(); it != m_schritte.cend(); ++it)
        if (it.key() > bis && it.value() != 0)
            spaeter << it.key();
    std::sort(spaeter.begin(), spaeter.end());
    for (int i : std::as_const(spaeter))
        zeilen << zeile(i);
    for (const AbgleichlogObjektzeile& o : std::as_const(m_objekte))
        zeilen << objektzeile(o);
    return m_datei.textSchreiben(zeilen);
}

bool Abgleichlauf::ausfuehren()
{
    if (Meldung(QStringLiteral("Abgleich der ") + QString::number(AbgleichLaufAnzahl()) +
                    QStringLiteral(" Schüler jetzt starten?"),
                36, QStringLiteral("Abgleich ausführen")) != MB::AntwortYes)
        return false;
    if (QWidget* s6 = FensterRegister::finden(QStringLiteral("frmAbgleichSchritt06")))
        FensterRegister::entladen(s6);
    m_start = VersetzungsplanJetzt();
    Modul.AbbruchGewuenscht = false;
    // From here Esc and the result window's cancel button ask for a stop.
    const AbbrechbarerLauf abbrechbar;
    // The guards read the domain's privileged groups once for the run.
    const PrivilegierteGruppenJeLauf privilegierte;

    // Before any change the undo file names this run only; without it the
    // run does not start (the previous run's file might be undone instead).
    // The one of the run before is kept aside until this run shows whether
    // it changed anything.
    QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Logs/Abgleich")));
    // A run cut off before continues: its file is kept aside and undone with this one's.
    // The last run's file, proven once against its record for what follows.
    const Laufpruefung davor = LaufdateiPruefen(Laufart::Abgleich, AbgleichlogPfad());
    SchuelerRestkopien restkopien(Laufart::Abgleich, davor);
    // The new pupils it began and did not finish, by its own files; those a
    // plan made anew reads from the directory go back to the creating step.
    m_neuBegonnen = std::make_shared<const AbgleichNeuBegonnen>(davor);
    m_neuBegonnen->einplanen(Modul.PlanEintraege, int(Modul.PlanAnzahl));
    // So is one that ended leaving a pupil of this plan to finish.
    QString fortsetzung = SchuelerLaufFortsetzung(
        davor, AbgleichlogPfad(), m_s.ordner, restkopien,
        qMin(int(Modul.PlanAnzahl), int(Modul.PlanEintraege.size())), [](int i) -> std::optional<PlanEintrag> {
            const PlanEintrag e = eintragLesen(i);
            if (!mitKlasse(e) || e.Status != PlanVerplant || IstNeueintritt(e))
                return std::nullopt;
            return e;
        });
    // So is one that left an exchange folder, its rights or its share of its
    // pupils' classes unmade, or a new pupil of this plan begun and not finished.
    if (fortsetzung.isEmpty() &&
        ((restkopien.kontenImLauf() && KlassentauschverzeichnisseOffen(m_s.ordner)) ||
         m_neuBegonnen->imPlan(int(Modul.PlanAnzahl))))
        fortsetzung = SchuelerLaufFortsetzen(davor, AbgleichlogPfad(), true);
    Vorgaengerlog vorgaenger;
    const bool beiseite = vorgaenger.beiseitelegen(AbgleichlogPfad(), AbgleichlogGeaendert);
    // The run's record first: its start, by the domain controller's clock,
    // goes into the run's line and into the note on each account.
    QString grund =
        beiseite ? m_datei.beginnen(Laufart::Abgleich, AbgleichlogPfad(), fortsetzung) : QString();
    m_laufstart = m_datei.start();
    if (beiseite && grund.isEmpty()) {
        grund = m_datei.textSchreiben({AbgleichlogKopf, laufzeile()});
        if (!grund.isEmpty()) [[maybe_unused]]
            const QString leer = m_datei.abschliessen(Laufzustand::Leer);
    }
    if (!beiseite || !grund.isEmpty()) {
        if (!beiseite)
            grund = QStringLiteral("Das Abgleichlog des vorigen Laufs kann nicht beiseitegelegt werden");
        vorgaenger.zuruecklegen();
        LaufFortsetzungZuruecklegen(AbgleichlogPfad(), fortsetzung);
        Meldung(QStringLiteral("Fehler bei der Speicherung des Abgleichlogs!\r\n") +
                    QDir::toNativeSeparators(AbgleichlogPfad()) + QStringLiteral("\r\n") + grund +
                    QStringLiteral("\r\nDer Abgleich wird nicht ausgeführt."),
                16, QStringLiteral("Abgleich ausführen"));
        return false;
    }

    ProtokollDateiname() = QStringLiteral("Abgleich_") + m_start.toString(QStringLiteral("yyyyMMdd_HHmm")) +
                           QStringLiteral(".txt");
    m_logPfad = ProgrammUnterpfad(QStringLiteral("Logs/Abgleich")) + QLatin1Char('/') + ProtokollDateiname();
    kopf();
    // Only the slots of this planning; records behind them are stale.
    const int geplant = Modul.PlanAnzahl;
    Modul.AD_Geaendert = true;

    Meldung(QStringLiteral("Bitte Geduld der Abgleich kann sehr lange dauern!"), 64,
            QStringLiteral("Abgleich von Userobjekten"));
    fenster().laufVorbereiten();
    AbgleichBriefspaltenAnhaengen(fenster().ListView1);
    Sanduhr sanduhr;

    klassenliste();
    klassencontainer();

    Schuelerbericht phase;
    phase.log = [this](const QString& t) { log(t); };
    phase.info = [this](const QString& t) { fenster().infoZeigen(t); };
    // The class groups' step reads the directory once: the target root, its
    // class OUs and the groups of their names in a few requests; what it
    // writes drops what it may change.
    std::optional<AdsLesespanne> klassenspanne;
    if (m_s.ordner.gruppeKlasse && m_journalFehler.isEmpty()) {
        klassenspanne.emplace();
        klassengruppenVorauslesen();
    }
    if (m_s.ordner.gruppeKlasse && m_journalFehler.isEmpty()) {
        // Where the class groups live, as for the import and the promotion:
        // their class OUs or the group container the configuration names;
        // with neither, their class OUs.
        KlassengruppenEinstellung g = KlassengruppenLesen();
        g.praefix = m_s.gruppenPraefix();
        if (g.container.isEmpty())
            g.inKlassenOU = true;
        // A group of the same name outside the school's places stays where it is.
        g.wurzeln = {m_s.ouNeu, m_s.ouAlt};
        // What the groups' step makes or moves is journalled for the undo:
        // a group it moves before the move (its GUID, old place and new).
        // Only what it announced is the run's: a group another hand made or
        // moved meanwhile is never claimed.
        Versetzungsjournal gruppenjournal;
        QStringList verschoben;
        const QString verschobenArt = QStringLiteral("gruppe.verschoben.");
        // A group it makes by its place before it is made, its GUID after.
        const QString angelegtArt = QStringLiteral("gruppe.angelegt.");
        QStringList begonnen, angelegt;
        phase.journal = &gruppenjournal;
        phase.journalSchreiben = [&] {
            const auto& w = gruppenjournal.werte;
            for (auto it = w.cbegin(); it != w.cend(); ++it) {
                if (it.key().startsWith(verschobenArt)) {
                    const QString name = it.key().mid(verschobenArt.size());
                    if (verschoben.contains(name, Qt::CaseInsensitive))
                        continue;
                    verschoben << name;
                    objekt(AbgleichGruppeVersetzt, w.value(GruppeZielSchluessel + name), it.value(),
                           w.value(GruppeGuidSchluessel + name));
                } else if (it.key().startsWith(GruppeBegonnenSchluessel)) {
                    const QString name = it.key().mid(GruppeBegonnenSchluessel.size());
                    if (begonnen.contains(name, Qt::CaseInsensitive))
                        continue;
                    begonnen << name;
                    objektVorhaben(AbgleichGruppeAngelegt, it.value());
                } else if (it.key().startsWith(angelegtArt)) {
                    const QString name = it.key().mid(angelegtArt.size());
                    if (angelegt.contains(name, Qt::CaseInsensitive))
                        continue;
                    angelegt << name;
                    // The outcome waits for the next line, at the latest the step's end.
                    m_objektWartet = true;
                    objekt(AbgleichGruppeAngelegt, w.value(GruppeBegonnenSchluessel + name), {},
                           w.value(GruppeGuidSchluessel + name));
                    m_objektWartet = false;
                }
            }
        };
        phase.journalGeschrieben = [this] { return m_journalFehler.isEmpty(); };
        KlassengruppenAnlegen(m_s.ouNeu, m_s.ordner, g, phase);
        ausgangSchreiben();
        // A group begun but not made: the run's last file leaves it out.
        for (const QString& name : std::as_const(begonnen))
            if (!angelegt.contains(name, Qt::CaseInsensitive))
                objektVerworfen(AbgleichGruppeAngelegt,
                                gruppenjournal.werte.value(GruppeBegonnenSchluessel + name));
        phase.journal = nullptr;
        phase.journalSchreiben = {};
        phase.journalGeschrieben = {};
        m_gruppenNichtVersetzt = g.nichtVersetzt;
    }
    klassenspanne.reset();
    // The exchange phase's failures: no pupil's, counted in the total and named at the end.
    QStringList tauschFehler;
    if (m_s.ordner.klassenverzeichnis && m_journalFehler.isEmpty()) {
        // The exchange folders and shares, each in the journal before it is
        // made (maybe made, should the run end in between); a line that
        // cannot be written ends the phase.
        Versetzungsjournal tausch;
        phase.journal = &tausch;
        QStringList gemeldet;
        phase.journalSchreiben = [&] {
            for (auto it = tausch.werte.cbegin(); it != tausch.werte.cend(); ++it) {
                if (gemeldet.contains(it.key()))
                    continue;
                gemeldet << it.key();
                const QString ordnerArt = KlassenordnerSchluessel + TauschordnerArt;
                if (it.key().startsWith(ordnerArt))
                    objekt(AbgleichOrdnerAngelegt,
                           MitBackslash(m_s.ordner.tauschOrdner) + it.key().mid(ordnerArt.size()));
                else if (it.key().startsWith(TauschfreigabeSchluessel))
                    objekt(AbgleichFreigabeAngelegt, it.value());
                else if (it.key().startsWith(TauschrechteSchluessel))
                    objekt(AbgleichRechteGesetzt, it.value());
            }
        };
        phase.journalGeschrieben = [this] { return m_journalFehler.isEmpty(); };
        tauschFehler = KlassentauschverzeichnisseAnlegen(m_s.ordner, phase);
        if (!tauschFehler.isEmpty())
            fenster().fehlerNachtragen(QString(), int(tauschFehler.size()));
        phase.journal = nullptr;
        phase.journalSchreiben = {};
        phase.journalGeschrieben = {};
    }

    // The steps walk every planned slot; a record without login or class is
    // passed over there and not counted, so the slots behind it are still reached.
    int neu = 0;
    int schueler = 0;
    m_anzahl = qMin(geplant, int(Modul.PlanEintraege.size()));
    for (int i = 1; i <= m_anzahl; ++i) {
        const PlanEintrag e = eintragLesen(i);
        if (!mitKlasse(e))
            continue;
        ++schueler;
        // Only confirmed new pupils are made; the others wait in the preview.
        if (IstNeueintritt(e) && AbgleichBestaetigt(e))
            ++neu;
    }
    Modul.UserAuswahlAnzahl = schueler;
    m_verarbeitet = 0;
    // The creating step shows the slot it works on.
    fenster().fortschrittMaximumSetzen(qMax(1, m_anzahl));
    Meldung(QString::number(neu) + QStringLiteral(" User werden neu angelegt!"), 0, QString());
    // The pupils the run takes up: the planned new pupils, which the
    // creating step makes, and each planned pupil the move loop reaches.
    QList<int> aufgenommen;
    for (int i = 1; i <= m_anzahl; ++i)
        if (const PlanEintrag e = eintragLesen(i);
            mitKlasse(e) && IstNeueintritt(e) && e.Status == PlanVerplant)
            aufgenommen << i;
    if (neueSchueler())
        neueSchueler()(*this);

    bool abgebrochen = journalStopp(0);
    int stopp = m_anzahl;
    // Stopped by the user among the new pupils: no pupil is moved, the
    // planned ones count as not reached.
    const bool neuAbgebrochen = !abgebrochen && m_neuAbbruch > 0;
    if (neuAbgebrochen) {
        abgebrochen = true;
        stopp = 0;
    }
    // Stopped (by the user, or halted: journal or domain controller gone)
    // after this slot: the planned pupils behind it were never tried.
    // Failures outside the pupils' rows, for the closing message.
    int angehaltenNach = abgebrochen ? 0 : -1;
    bool vomBenutzer = neuAbgebrochen;
    QStringList weitere = tauschFehler;
    // A run whose move step changes accounts only writes the intents of a
    // group of pupils ahead in one write, then changes them one by one.
    using Schritt = void (*)(Abgleichlauf&, int, PlanEintrag&, Schuelerbericht&);
    const Schritt* schritt = schuelerschritt().target<Schritt>();
    const bool vorauslesen = schritt && *schritt == &AbgleichSchuelerschritt_Versetzen &&
                             !m_s.ordner.homeAnlegen && !m_s.ordner.profilAnlegen;
    int angesagtBis = 0;
    QSet<int> angesagt;
    // The group's pupils read the directory once: what their intents read
    // ahead serves their steps, dropped wherever the run writes.
    std::optional<AdsLesespanne> gruppenspanne;
    for (int i = 1; i <= m_anzahl && !abgebrochen; ++i) {
        const PlanEintrag& r = Modul.PlanEintraege.at(i - 1);
        if (!mitKlasse(r) || r.Status != PlanVerplant || IstNeueintritt(r))
            continue;
        if (LaufabbruchZwischenUsern(QStringLiteral("Abgleichsvorgang"), &fenster())) {
            abgebrochen = vomBenutzer = true;
            stopp = angehaltenNach = i - 1;
            break;
        }
        if (!journalBereit() && journalStopp(i - 1)) {
            abgebrochen = true;
            stopp = angehaltenNach = i - 1;
            break;
        }
        // The intents of the next group, before the first of them changes;
        // none of them changes when they could not be written.
        if (vorauslesen && i > angesagtBis) {
            gruppenspanne.reset();
            gruppenspanne.emplace();
            angesagtBis = gruppeAnsagen(i, angesagt);
            if (journalStopp(i - 1)) {
                abgebrochen = true;
                stopp = angehaltenNach = i - 1;
                break;
            }
        }
        ++m_verarbeitet;
        aufgenommen << i;
        // The step works on the shared record, so what it journals is current.
        PlanEintrag& e = Modul.PlanEintraege[i - 1];
        fenster().infoSetzen(QStringLiteral("Verbinde mich mit User... ") + e.ADsPath.left(60) +
                             QStringLiteral("..."));
        fenster().titelSetzen(QString::number(m_verarbeitet) + QStringLiteral(". User: ") + e.ADsPath);
        fenster().neuZeichnen();

        // The shares the pupil's steps go by: listed once for all of them.
        Freigabenstand freigaben;
        Schuelerbericht b;
        b.log = [this](const QString& t) { log(t); };
        b.freigaben = &freigaben;
        b.info = [this](const QString& t) { fenster().infoZeigen(t); };
        b.journalGeschrieben = [this] { return m_journalFehler.isEmpty(); };
        b.restkopien = &restkopien;
        if (schuelerschritt())
            schuelerschritt()(*this, i, e, b);
        m_ausgang = false;
        // A pupil announced ahead: its line as its step left it (nothing
        // begun when the step changed nothing after all) is its outcome.
        if (angesagt.contains(i))
            if (const QString grund = m_datei.zeileVormerken(zeile(i), i);
                !grund.isEmpty() && m_journalFehler.isEmpty())
                m_journalFehler = grund;
        // The pupil's outcome goes with the run's next write (the next
        // pupil's intent, or the file written whole at the end): one record
        // write for both. A line that waits and still announces goes now.
        if (const QString grund = m_datei.ausgangLassen(); !grund.isEmpty() && m_journalFehler.isEmpty())
            m_journalFehler = grund;
        if (!m_journalFehler.isEmpty())
            SchuelerJournalFehler(b, e.Loginname, QStringLiteral("Abgleichlog"), m_journalFehler);
        // "OK" only when every step of the pupil succeeded.
        if (b.fehler > 0 && b.meldung == QLatin1String("OK"))
            b.meldung = QStringLiteral("Fehler bei der Versetzung!");

        fenster().infoSetzen(QStringLiteral("versetzt: ") + e.KlasseAlt + QStringLiteral(" -> ") +
                             e.KlasseNeu + QStringLiteral(" - ") + e.Loginname);
        fenster().schuelerZeile(
            e.Loginname, b.fehler,
            {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu, e.OUNeu, e.ProfilNeu, e.HomeNeu, b.meldung});
        if (QTreeWidgetItem* z = fenster().ListView1->currentItem())
            AbgleichOhneBrief(z);
        if (journalStopp(i)) {
            abgebrochen = true;
            stopp = angehaltenNach = i;
            break;
        }
        // A domain controller that no longer answers stops the run: nothing
        // more could be done, journalled or undone.
        if (QString fehler; b.fehler > 0 && LaufVerzeichnisWeg(e.ADsPath, &fehler)) {
            const QString text =
                QStringLiteral("Domänencontroller antwortet nicht mehr - Abgleich angehalten: ") + fehler;
            log(QStringLiteral("FEHLER! ") + text + QStringLiteral(" nach Platz ") + QString::number(i));
            weitere << text;
            abgebrochen = true;
            stopp = angehaltenNach = i;
        }
    }
    gruppenspanne.reset();

    // One count for the title, the closing message, the run log and the
    // undo's question: the pupils taken up, each once by what became of its
    // account; every row with errors is a failed one.
    Laufzaehlung zaehlung;
    for (int i : std::as_const(aufgenommen)) {
        const PlanEintrag e = eintragLesen(i);
        // A new pupil behind the user's stop, or behind a journal that could
        // not be written, was never tried.
        if (((neuAbgebrochen && i >= m_neuAbbruch) || (m_neuHalt > 0 && i >= m_neuHalt)) &&
            e.Status == PlanVerplant)
            ++zaehlung.ausstehend;
        else
            AbgleichZaehlen(e, zaehlung);
    }
    m_gezaehlt = zaehlung.bearbeitet();
    if (angehaltenNach >= 0)
        LaufzaehlungAnhalten(
            zaehlung, angehaltenNach + 1, m_anzahl,
            [](int i) {
                const PlanEintrag& r = Modul.PlanEintraege.at(i - 1);
                return mitKlasse(r) && r.Status == PlanVerplant && !IstNeueintritt(r);
            },
            vomBenutzer);
    zaehlung.fehlerhaft =
        VersetzungFehlerhafteZeilen(fenster().ListView1, fenster().ListView1->topLevelItemCount());
    if (!abgebrochen) {
        PasswortlogSchreiber passwortlog(true);
    }
    fenster().titelSetzen(Laufschlusstitel(zaehlung, Laufwort::Abgleich));
    // The columns fit before the closing message shows.
    lvAutosizeControl(fenster().ListView1);
    VersetzungEndblock([this](const QString& t) { log(t); }, m_start, zaehlung, Laufwort::Abgleich,
                       QStringLiteral("Abgleich beendet! Dauer: "), weitere);
    if (Meldung(QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"), 36,
                QStringLiteral("Logfile ansehen?")) == MB::AntwortYes) {
        if (BefehlsumgebungAktuell().dateiAnzeigen)
            BefehlsumgebungAktuell().dateiAnzeigen(m_logPfad);
    }
    // A run that changed nothing leaves the undo of the run before in place;
    // one that changed something keeps its own and drops the earlier.
    const bool geaendert = journalGeaendert(m_schritte, m_objekte);
    const bool vorgaengerZurueck =
        !geaendert &&
        (LaufFortsetzungZuruecklegen(AbgleichlogPfad(), fortsetzung) || vorgaenger.abschliessen(false));
    QString dateiFehler;
    if (!vorgaengerZurueck) {
        dateiFehler = undoSchreiben(stopp);
        if (geaendert)
            vorgaenger.abschliessen(true);
    }
    // The record says how the run ended; the undo reads the file by it.
    const QString aktenFehler = m_datei.abschliessen(!geaendert    ? Laufzustand::Leer
                                                     : abgebrochen ? Laufzustand::Abgebrochen
                                                                   : Laufzustand::Fertig);
    if (!aktenFehler.isEmpty())
        log(QStringLiteral("FEHLER! Eintrag des Laufs im Verzeichnis nicht abgeschlossen: ") + aktenFehler);
    // One closing message: what the undo can do only when file and record were written.
    if (!dateiFehler.isEmpty())
        Meldung(QStringLiteral("Fehler bei der Speicherung des Abgleichlogs!\r\n") +
                    QStringLiteral("Die Datei konnte nicht geschrieben werden: ") +
                    QDir::toNativeSeparators(AbgleichlogPfad()) + QStringLiteral("\r\n") + dateiFehler,
                0, QString());
    else if (!aktenFehler.isEmpty())
        Meldung(QStringLiteral("Fehler bei der Speicherung des Abgleichlogs!\r\n") + aktenFehler, 16,
                QStringLiteral("Abgleich ausführen"));
    else if (vorgaengerZurueck)
        Meldung(QStringLiteral("Der Abgleich hat nichts geändert.\r\nDer zuvor ausgeführte Abgleich kann "
                               "weiterhin über das Menü <VERSETZUNG> rückgängig gemacht werden!"),
                64, QStringLiteral("Rückgängig"));
    else if (!geaendert)
        Meldung(QStringLiteral("Der Abgleich hat nichts geändert."), 64, QStringLiteral("Rückgängig"));
    else
        Meldung(QStringLiteral("Der soeben ausgeführte Abgleich kann über das Menü <VERSETZUNG> wieder "
                               "rückgängig gemacht werden!"),
                64, QStringLiteral("Rückgängig"));
    Modul.AD_Geaendert = true;
    return true;
}

void AbgleichAusfuehren()
{
    Abgleichlauf lauf(AbgleichLaufEinstellungenLesen());
    lauf.ausfuehren();
}
