#include "schoolyear/abgleich_neueschueler.h"

#include "app/Anmeldezeitenraster.h"
#include "app/laufabbruch.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/loginname.h"
#include "core/passwort.h"
#include "core/passwortlogschreiber.h"
#include "core/state.h"
#include "directory/freigaben.h"
#include "directory/gruppen.h"
#include "directory/kennwortrichtlinie.h"
#include "directory/kontoname.h"
#include "directory/ordner.h"
#include "directory/passwortoptionen.h"
#include "directory/rechte.h"
#include "directory/uncpfade.h"
#include "directory/useranlegen.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/abgleichlauf.h"
#include "schoolyear/abgleichlog.h"
#include "schoolyear/abgleichplaner.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/laufakte.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplanung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// What steps 3 to 5 of the wizard say for the new pupils, read once per run.
struct NeuEinstellungen {
    bool deaktivieren = false, gruppeKlasse = false, zwanzig = false;
    QString praefix, homeLaufwerk;
    QStringList gruppen;
    bool passwort = false;
    int laenge = 0;
    QString modus; // "Alpha", "Zahlen", "Buchstaben", "Komplex", "Geburtsdatum", "Fest"
    QString fest, sonderzeichen;
    bool nieAblaufen = false, kannNichtAendern = false, mussAendern = false;
    bool loginzeiten = false;
    QByteArray zeiten;
    bool quota = false;
    QString quotaWurzel, kontingent, warnschwelle;
    bool alleWorkstations = true;
    QStringList workstations;
    bool home = false, profil = false;
    // Folders, shares and rights as steps 3 and 4 of the wizard hold them.
    VersetzungEinstellungen ordner;
};

NeuEinstellungen lesen(const Abgleichlauf& lauf)
{
    NeuEinstellungen n;
    auto& s3 = Form<frmAbgleichSchritt03>();
    auto& s4 = Form<frmAbgleichSchritt04>();
    auto& s5 = Form<frmAbgleichSchritt05>();
    n.deaktivieren = s3.chkDeaktivieren->isChecked();
    n.gruppeKlasse = s3.chkGruppeKlasse->isChecked();
    n.praefix = lauf.einstellungen().gruppenPraefix();
    n.homeLaufwerk = s4.cmbHomeDrive->currentText();
    n.home = s4.chkCreateHome->isChecked();
    n.profil = s4.chkCreateProfile->isChecked();
    n.ordner = lauf.einstellungen().ordner;
    n.zwanzig = s5.chk20Zeichen->isChecked();
    for (int i = 0; i < s5.lstExportGruppen->count(); ++i)
        n.gruppen << s5.lstExportGruppen->item(i)->text();
    // Every new account gets a password: with the generator unticked by
    // the rule its options hold, at least seven characters long.
    n.passwort = true;
    n.laenge = s5.txtZeichen->text().trimmed().toInt();
    if (!s5.chkPasswort->isChecked() && n.laenge < 1)
        n.laenge = 7;
    n.modus = s5.optAlpha->isChecked()          ? QStringLiteral("Alpha")
              : s5.optZahlen->isChecked()       ? QStringLiteral("Zahlen")
              : s5.optBuchstaben->isChecked()   ? QStringLiteral("Buchstaben")
              : s5.optKomplex->isChecked()      ? QStringLiteral("Komplex")
              : s5.optGeburtsdatum->isChecked() ? QStringLiteral("Geburtsdatum")
                                                : QStringLiteral("Fest");
    n.fest = s5.txtPasswort->text().trimmed();
    n.sonderzeichen = s5.txtSonderzeichen->text();
    // "Must change at the next logon" comes last and undoes the other two.
    n.mussAendern = s5.chkPW_naechstesLogin->isChecked();
    n.nieAblaufen = s5.chkPW_laeuftnieab->isChecked() && !n.mussAendern;
    n.kannNichtAendern = s5.chkPW_aendern->isChecked() && !n.mussAendern;
    n.loginzeiten = s5.chkLoginzeiten->isChecked();
    if (n.loginzeiten)
        n.zeiten = s5.Anmeldezeiten->Anmeldezeiten();
    n.quota = s5.chkDiskquota->isChecked();
    n.quotaWurzel = s5.Drive1->currentText().left(2) + QLatin1Char('\\');
    n.kontingent = s5.txtKontingent->text().trimmed();
    n.warnschwelle = s5.txtWarnschwelle->text().trimmed();
    n.alleWorkstations = s5.chkAlleWorkstations->isChecked();
    for (int i = 0; i < s5.lstWorkstations->count(); ++i)
        n.workstations << s5.lstWorkstations->item(i)->text();
    return n;
}

QString passwortMachen(const NeuEinstellungen& n, const PlanEintrag& e)
{
    if (n.modus == QLatin1String("Fest"))
        return n.fest;
    if (n.modus == QLatin1String("Geburtsdatum"))
        return e.Geboren.trimmed();
    if (n.laenge < 1)
        return {};
    if (n.modus == QLatin1String("Komplex"))
        return PasswortGenerieren(n.modus, n.laenge, n.sonderzeichen, Modul.Konfiguration[134]);
    return PasswortGenerieren(n.modus, n.laenge, QString(), QString());
}

bool gruppeAufnehmen(const Abgleichlauf& lauf, const QString& login, const QString& gruppe)
{
    const QString r = UserZuGruppeHinzufuegen(login, gruppe);
    if (r == QLatin1String("OK"))
        lauf.log(QStringLiteral("User: ") + login + QStringLiteral(" in Gruppe ") + gruppe +
                 QStringLiteral(" erfolgreich aufgenommen!"));
    else
        lauf.log(QStringLiteral("FEHLER! User: ") + login + QStringLiteral(" nicht in Gruppe ") + gruppe +
                 QStringLiteral(" aufgenommen! ") + r);
    return r == QLatin1String("OK");
}

// The account's quota entry on the volume of this computer (made when
// missing), limit and warning level in MB as the text boxes hold them.
bool quotaSetzen(const Abgleichlauf& lauf, const NeuEinstellungen& n, const QString& login)
{
    bool okLimit = false, okWarnung = false;
    const double limit = n.kontingent.toDouble(&okLimit);
    const double warnung = n.warnschwelle.toDouble(&okWarnung);
    if (!okLimit || !okWarnung || limit < 0 || warnung < 0) {
        lauf.log(QStringLiteral("FEHLER! Diskquota für ") + login +
                 QStringLiteral(" nicht gesetzt: ungültige Werte"));
        return false;
    }
    Dateiserver& ds = DateiserverAktiv();
    const QString rechner = ds.lokalerRechner();
    const QString name = Modul.Domaene + QLatin1Char('\\') + login;
    DateiErgebnis f;
    if (!ds.quotaEintrag(rechner, n.quotaWurzel, name))
        f = ds.quotaEintragAnlegen(rechner, n.quotaWurzel, name);
    if (f.ok())
        f = ds.quotaEintragSetzen(rechner, n.quotaWurzel, name, limit * 1048576.0, warnung * 1048576.0);
    if (!f.ok()) {
        DebuglogFehlerzeile(12, 0, QStringLiteral("Diskquota nicht gesetzt: ") + f.text, login);
        lauf.log(QStringLiteral("FEHLER! Diskquota für ") + login + QStringLiteral(" nicht gesetzt: ") + f.text);
    }
    return f.ok();
}

// Write-ahead for one new pupil: each step that makes something (the
// account, a folder, a share, rights) goes into the pupil's line as begun
// before it is made, through the run's one journal; its outcome (done, or
// surely not made) waits for the run's next write. Once a line cannot be
// written, no further step of the pupil is taken.
class NeuAnsage {
public:
    NeuAnsage(Abgleichlauf& lauf, int slot) : m_lauf(lauf), m_slot(slot) {}
    // Before the steps `schritte` are made: false when the line could not
    // be written (nothing of them may be made).
    bool vorhaben(unsigned schritte)
    {
        if (gestoert())
            return false;
        m_begonnen |= schritte;
        werteSetzen();
        if (!m_lauf.erledigt(m_slot, 0))
            m_gestoert = true;
        return !m_gestoert;
    }
    // The steps were made: marked done, no longer begun.
    void erledigt(unsigned schritte) { ausgang(schritte, schritte); }
    // The steps were surely not made (found there before, refused before
    // anything was made): no longer begun.
    void verworfen(unsigned schritte) { ausgang(schritte, 0); }
    // A value of what stood before a step, written with the pupil's next line.
    void wert(const QString& name, const QString& inhalt) { m_werte.insert(name, inhalt); }
    // A mark of the pupil's line (AbgleichAltNeuEingerichtet, ...): it goes
    // with the pupil's next write, at the latest at its end.
    void vermerken(const QString& name)
    {
        if (gestoert())
            return;
        m_werte.insert(name, QStringLiteral("1"));
        ausgang(0, 0, true);
    }
    // The account the run before made (AbgleichNeuBegonnen) taken up as this
    // run's own: its line, with its GUID, written before anything of it
    // changes. False when the line could not be written.
    bool uebernehmen()
    {
        if (gestoert())
            return false;
        werteSetzen();
        if (!m_lauf.erledigt(m_slot, AbgleichAngelegt))
            m_gestoert = true;
        return !m_gestoert;
    }
    bool gestoert() const { return m_gestoert || !m_lauf.journalGestoert().isEmpty(); }
    // The reason for the pupil's row.
    QString grund() const
    {
        return QStringLiteral("Abgleichlog nicht geschrieben (") + m_lauf.journalGestoert() +
               QLatin1Char(')');
    }

private:
    void werteSetzen()
    {
        AbgleichAltwerte alt = m_werte;
        if (m_begonnen != 0)
            alt.insert(AbgleichAltBegonnen, AbgleichSchritteText(m_begonnen));
        m_lauf.altwerteSetzen(m_slot, alt);
    }
    void ausgang(unsigned schritte, unsigned gemacht, bool immer = false)
    {
        if ((m_begonnen & schritte) == 0 && gemacht == 0 && !immer)
            return;
        m_begonnen &= ~schritte;
        werteSetzen();
        m_lauf.ausgangVormerken(true);
        if (!m_lauf.erledigt(m_slot, gemacht))
            m_gestoert = true;
        m_lauf.ausgangVormerken(false);
    }

    Abgleichlauf& m_lauf;
    const int m_slot;
    unsigned m_begonnen = 0;
    bool m_gestoert = false;
    AbgleichAltwerte m_werte;
};

struct Pupil {
    int fehler = 0;
    QString ergebnis;
    QString status = QStringLiteral("neu angelegt!");
};

// Steps 5 onwards on an account that exists. Its object is bound by the
// path the creation gave it.
void kontoEinrichten(Abgleichlauf& lauf, const NeuEinstellungen& n, const KennwortRichtlinie& richtlinie,
                     PlanEintrag& e, QString* gesetzt, int& fehler)
{
    const QString login = e.Loginname;
    // A refused step of the account: counted in the pupil's row, with its line.
    const auto nichtGesetzt = [&](const QString& was, const QString& grund) {
        ++fehler;
        lauf.log(QStringLiteral("FEHLER! User: ") + login + QLatin1Char(' ') + was +
                 QStringLiteral(" nicht gesetzt - ") + grund);
    };
    AdsObjekt konto = AdsBinden(e.ADsPath);
    if (!konto.gueltig()) {
        ++fehler;
        lauf.log(QStringLiteral("FEHLER! User: ") + login + QStringLiteral(" nicht gefunden: ") + e.ADsPath);
        return;
    }
    if (n.deaktivieren && e.KlasseNeu == QLatin1String("AUS")) {
        konto.setAccountDisabled(true);
        if (konto.SetInfo())
            lauf.log(QStringLiteral("User: ") + login + QStringLiteral(" wurde deaktiviert (Klasse AUS)"));
        else
            nichtGesetzt(QStringLiteral("Deaktivierung"), konto.Fehlertext());
        konto.FehlerLoeschen();
    }
    if (n.gruppeKlasse && !gruppeAufnehmen(lauf, login, n.praefix + e.KlasseNeu))
        ++fehler;
    for (const QString& g : n.gruppen)
        if (!gruppeAufnehmen(lauf, login, g))
            ++fehler;

    // The password and its line in the password log; the password goes
    // nowhere else.
    bool passwortGesetzt = false;
    {
        PasswortlogSchreiber passwortlog(true);
        if (n.passwort) {
            const QString passwort = passwortMachen(n, e);
            QString grund;
            if (passwort.isEmpty())
                grund = QStringLiteral("Kein Passwort erzeugt");
            else if (richtlinie.gelesen)
                grund = KennwortRichtlinieFehler(passwort, login, richtlinie);
            if (grund.isEmpty()) {
                konto.FehlerLoeschen();
                passwortGesetzt = konto.SetPassword(passwort) && konto.Fehler().ok();
                if (passwortGesetzt && gesetzt)
                    *gesetzt = passwort;
                if (!passwortGesetzt)
                    grund = konto.Fehler().text;
                konto.FehlerLoeschen();
            }
            // Scrambled in both lines when scrambling is on: the viewer
            // unscrambles every line.
            passwortlog.schreiben(login, passwort,
                                  passwortGesetzt ? QStringLiteral("erfolgreich gesetzt!")
                                                  : QStringLiteral("FEHLER - nicht gesetzt!"),
                                  Modul.PasswoerterVerschluesseln);
            if (!passwortGesetzt) {
                ++fehler;
                lauf.log(QStringLiteral("FEHLER! Passwort für ") + login +
                         QStringLiteral(" nicht gesetzt: ") + grund);
            }
        }
    }

    // Password options, and the account's state: with a password set it
    // needs one from now on; without one it stays disabled.
    konto.GetInfo();
    konto.FehlerLoeschen();
    const AdsFehler optionen =
        PasswortoptionenEintragen(konto, n.kannNichtAendern, n.nieAblaufen, n.mussAendern);
    if (!optionen.ok()) {
        konto.GetInfo();
        DebuglogFehlerzeile(10, optionen.nummer,
                            QStringLiteral("Passwortoptionen nicht gesetzt: ") + optionen.text, login);
        nichtGesetzt(QStringLiteral("Passwortoptionen"), optionen.text);
    }
    int flags = konto.userFlags();
    if (passwortGesetzt) {
        flags &= ~AdsUac::KeinPasswortNoetig;
    } else {
        flags |= AdsUac::Deaktiviert;
        lauf.log(QStringLiteral("User: ") + login +
                 QStringLiteral(" bleibt deaktiviert (kein Passwort gesetzt)"));
    }
    konto.setUserFlags(flags);
    if (!konto.SetInfo()) {
        DebuglogFehlerzeile(10, konto.Fehler().nummer,
                            QStringLiteral("Kontooptionen nicht gesetzt: ") + konto.Fehler().text, login);
        nichtGesetzt(QStringLiteral("Kontooptionen"), konto.Fehler().text);
    }
    konto.FehlerLoeschen();
    konto.GetInfo();
    konto.FehlerLoeschen();

    // Logon hours from the grid of step 5.
    if (n.loginzeiten && n.zeiten.size() == 21) {
        if (!konto.setLoginHours(n.zeiten) || !konto.SetInfo()) {
            DebuglogFehlerzeile(11, konto.Fehler().nummer, QStringLiteral("Anmeldezeiten nicht gesetzt"),
                                login);
            nichtGesetzt(QStringLiteral("Anmeldezeiten"), konto.Fehler().text);
        }
        konto.FehlerLoeschen();
    }

    if (n.quota && !quotaSetzen(lauf, n, login))
        ++fehler;

    // Permitted workstations.
    konto.setLoginWorkstations(n.alleWorkstations ? QStringList()
                                                  : AbgleichWorkstationsUmgekehrt(n.workstations));
    if (!konto.SetInfo()) {
        DebuglogFehlerzeile(13, konto.Fehler().nummer, QStringLiteral("Workstations nicht gesetzt"), login);
        nichtGesetzt(QStringLiteral("Workstations"), konto.Fehler().text);
    }
    konto.FehlerLoeschen();

    // Without home or profile folders the account has no such path.
    if (!n.home) {
        e.HomeNeu.clear();
        konto.setHomeDirectory(QString());
    }
    if (!n.profil) {
        e.ProfilNeu.clear();
        e.ProfilArt = QStringLiteral("OHNE Server-Profil");
        konto.setProfile(QString());
    }
    if (!n.home || !n.profil) {
        if (!konto.SetInfo()) {
            DebuglogFehlerzeile(14, konto.Fehler().nummer,
                                QStringLiteral("Home-/Profilpfad nicht geleert: ") + konto.Fehler().text,
                                login);
            nichtGesetzt(QStringLiteral("Home-/Profilpfad"), konto.Fehler().text);
        }
        konto.FehlerLoeschen();
    }
}

// ---------------------------------------------------------------- folders

const QString kBs = QStringLiteral("\\");

struct Version {
    QString endung;
    bool an;
    AbgleichSchritt schritt;
};

QList<Version> versionen(const VersetzungEinstellungen& s)
{
    return {{QStringLiteral(".V2"), s.v2, AbgleichProfilV2},
            {QStringLiteral(".V4"), s.v4, AbgleichProfilV4},
            {QStringLiteral(".V5"), s.v5, AbgleichProfilV5},
            {QStringLiteral(".V6"), s.v6, AbgleichProfilV6}};
}

// The share `name` of the server as its listing shows it; `erreichbar`
// false when the server did not answer (then nothing is known of it).
std::optional<Freigabe> freigabeDa(const QString& server, const QString& name, bool* erreichbar)
{
    for (const Freigabe& x : DateiserverAktiv().freigaben(server, erreichbar))
        if (x.name.compare(name, Qt::CaseInsensitive) == 0)
            return x;
    return std::nullopt;
}

// Whether a share step that failed may have made the share all the same:
// the server does not answer, or a share of the name stands on the folder.
bool freigabeVielleichtGemacht(const SchuelerHomeFreigabe& f)
{
    bool erreichbar = false;
    const QList<Freigabe> alle = DateiserverAktiv().freigaben(f.server, &erreichbar);
    if (!erreichbar)
        return true;
    for (const Freigabe& x : alle)
        if (x.name.compare(f.name, Qt::CaseInsensitive) == 0)
            return BackslashEntfernen(x.pfad).compare(BackslashEntfernen(f.lokal), Qt::CaseInsensitive) == 0;
    return false;
}

// The home folder, the profile folders and their rights of one new pupil
// whose account exists. Every folder, share and rights step is journalled
// as begun before it is made, and done once made; a folder that was there
// before is used but never journalled, so the undo removes exactly what the
// run made. Once the journal cannot be written, no further step is taken.
class NeueOrdner {
public:
    // `davor`: the steps the last run journalled as begun or made for this
    // pupil (AbgleichNeuBegonnen); a folder of them found there is its own.
    NeueOrdner(Abgleichlauf& lauf, NeuAnsage& ansage, PlanEintrag& e, const VersetzungEinstellungen& s,
               int& fehler, unsigned davor = 0)
        : m_lauf(lauf), m_ansage(ansage), m_e(e), m_s(s), m_fehler(fehler), m_davor(davor),
          m_konto(AdsBinden(e.ADsPath))
    {
        m_konto.FehlerLoeschen();
    }

    void home();
    void profil();
    void rechte();

private:
    // Once the journal could not be written no further step is taken: the
    // pupil's failure is counted and logged (the first time only). Whether
    // the journal is faulted.
    bool journalFehlerMelden()
    {
        if (!m_ansage.gestoert())
            return false;
        if (!m_gestoertGemeldet)
            fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname + QStringLiteral(" Ordner: ") +
                   m_ansage.grund());
        m_gestoertGemeldet = true;
        return true;
    }
    // The class folder above the pupil's folder `ordner`, when the step is
    // about to make it (with class folders, missing): journalled first.
    // Empty when the step may go on; otherwise the reason: the server does
    // not answer for the class folder (nothing journalled, nothing made), or
    // the journal could not be written. `sicht` gets what the server said of
    // the class folder (Da without class folders).
    QString klassenordnerVormerken(const QString& ordner, Ordnersicht* sicht)
    {
        const QString klasse = ordner.left(ordner.lastIndexOf(QLatin1Char('\\')));
        *sicht = Ordnersicht{Ordnersicht::Da, {}};
        if (m_s.homesStrukturieren && klasse.size() > 2)
            *sicht = OrdnerSehen(klasse, {}, false);
        if (sicht->unbekannt())
            return sicht->text(klasse);
        if (sicht->da() || m_lauf.klassenordnerVormerken(klasse))
            return {};
        return OrdnerJournalFehlt;
    }
    // The pupil's folder below the base: base, class part, login; empty when
    // class or login cannot be a folder name or the base is no folder path.
    QString ordner(const QString& basis) const
    {
        const bool klassenteil = m_s.homesStrukturieren;
        const QString b = basis.trimmed();
        if (!OrdnernameZulaessig(m_e.Loginname) || (klassenteil && !OrdnernameZulaessig(m_e.KlasseNeu)) ||
            !(b.startsWith(QLatin1String("\\\\")) || (b.size() >= 2 && b.at(1) == u':')))
            return {};
        return (b.endsWith(kBs) ? b : b + kBs) + (klassenteil ? m_e.KlasseNeu + kBs : QString()) +
               m_e.Loginname;
    }
    // OrdnerAnlegen with what it did: made ("OK"), there before (empty),
    // failed, or stopped as the server did not answer for a folder on the way.
    enum class Ergebnis { Angelegt, Vorhanden, Fehler, Unbekannt };
    // True when the folder holds nothing (or cannot be listed: then it is
    // not taken either).
    static bool leer(const QString& pfad)
    {
        DateiErgebnis f;
        return DateiserverAktiv().auflisten(pfad, QString(), &f).isEmpty() && f.ok();
    }
    // A folder there before is used and not journalled; a missing one is
    // journalled as begun (`schritt`) before it is made, as done once made.
    // A failure keeps it begun: the server may have made it all the same.
    Ergebnis anlegen(const QString& pfad, unsigned schritt, QString* text)
    {
        const Ordnersicht vorher = OrdnerSehen(pfad, {}, false);
        if (vorher.unbekannt()) {
            *text = vorher.text(pfad);
            return Ergebnis::Unbekannt;
        }
        if (vorher.da() && (m_davor & schritt)) {
            // Made by the run before, which this one continues: its own.
            m_ansage.erledigt(schritt);
            *text = QStringLiteral("OK");
            return Ergebnis::Angelegt;
        }
        if (vorher.da()) {
            text->clear();
            return Ergebnis::Vorhanden;
        }
        if (!m_ansage.vorhaben(schritt)) {
            *text = m_ansage.grund();
            return Ergebnis::Fehler;
        }
        bool unbekannt = false;
        *text = OrdnerAnlegen(pfad, &unbekannt);
        const Ergebnis e = unbekannt                      ? Ergebnis::Unbekannt
                           : *text == QLatin1String("OK") ? Ergebnis::Angelegt
                           : text->isEmpty()              ? Ergebnis::Vorhanden
                                                          : Ergebnis::Fehler;
        if (e == Ergebnis::Angelegt)
            m_ansage.erledigt(schritt);
        else if (e == Ergebnis::Vorhanden)
            m_ansage.verworfen(schritt);
        return e;
    }
    void homeFreigabe();
    // A home there before the run: what it held for the trustees of the
    // pupil's rights goes into the run's "Rechte gesetzt" line before they
    // are set, so that the undo gives it back. False (the failure counted)
    // when it could not be read or journalled: no right is set on it.
    bool homeRechteVormerken(const QList<ACLEintrag>& tabelle);
    // The share of the pupil's name as it stands before the share step, in
    // the pupil's line (AbgleichAltHomeFreigabeVorher); false when it could
    // not be read (the step is not taken).
    bool freigabeVorherMerken(const SchuelerHomeFreigabe& f, std::optional<Freigabe>* vorher);
    // A failure of the pupil: counted, with its run-log line.
    void fehler(const QString& zeile)
    {
        ++m_fehler;
        m_lauf.log(zeile);
        Debuglog(zeile);
    }
    void commit(const QString& was)
    {
        if (!m_konto.SetInfo())
            fehler(QStringLiteral("FEHLER! User: ") + m_e.Loginname + QLatin1Char(' ') + was +
                   QStringLiteral(" nicht gesetzt - ") + m_konto.Fehlertext());
        m_konto.FehlerLoeschen();
    }

    Abgleichlauf& m_lauf;
    NeuAnsage& m_ansage;
    PlanEintrag& m_e;
    const VersetzungEinstellungen& m_s;
    int& m_fehler;
    const unsigned m_davor;
    AdsObjekt m_konto;
    QString m_home; // the home folder, there after the home step
    bool m_homeAngelegt = false;
    QString m_profil; // the profile folder P, there after the profile step
    bool m_gemeinsam = false;
    bool m_gestoertGemeldet = false;
};

void NeueOrdner::home()
{
    if (journalFehlerMelden())
        return;
    const QString h = ordner(m_s.home);
    // The class folder the home makes with it goes into the journal first.
    Ordnersicht klasse;
    QString r = h.isEmpty() ? QStringLiteral("Klasse ") + m_e.KlasseNeu + QStringLiteral(" oder Login ") +
                                  m_e.Loginname + QStringLiteral(" ergibt keinen zulässigen Ordner unter ") +
                                  m_s.home
                            : klassenordnerVormerken(h, &klasse);
    const Ergebnis ergebnis = klasse.unbekannt() ? Ergebnis::Unbekannt
                              : !r.isEmpty()     ? Ergebnis::Fehler
                                                 : anlegen(h, AbgleichHome, &r);
    m_e.HomeAlt.clear();
    m_e.HomeNeu = h;
    switch (ergebnis) {
    case Ergebnis::Angelegt:
        m_lauf.log(QStringLiteral("Home: ") + h + QStringLiteral(" erfolgreich angelegt "));
        // As the import does: the new home inherits nothing, the server's
        // default entries go; the rights step then grants the table.
        if (!VererbungZuruecksetzen(h))
            fehler(QStringLiteral("FEHLER! Rechte: ") + h + QStringLiteral(" - Vererbung nicht zurückgesetzt"));
        m_home = h;
        m_homeAngelegt = true;
        break;
    case Ergebnis::Vorhanden:
        if (!leer(h)) {
            // Another's data (a new pupil has none): not the pupil's home,
            // neither share, rights nor path go to it.
            fehler(QStringLiteral("FEHLER! Home: ") + h +
                   QStringLiteral(" bereits vorhanden und nicht leer - wird nicht verwendet"));
            m_e.HomeNeu.clear();
            break;
        }
        // Named after the pupil and empty: used, but it stays when the run is undone.
        m_lauf.log(QStringLiteral("Home: ") + h + QStringLiteral(" bereits vorhanden - wird verwendet "));
        m_home = h;
        break;
    case Ergebnis::Fehler:
        ++m_fehler;
        m_lauf.log(QStringLiteral("FEHLER! Home: ") + h + QStringLiteral(" nicht angelegt - ") + r);
        break;
    case Ergebnis::Unbekannt:
        // Perhaps there with another's data: neither share, rights nor path
        // go to it.
        ++m_fehler;
        m_lauf.log(QStringLiteral("FEHLER! Home: ") + h + QStringLiteral(" nicht angelegt - ") + r);
        m_e.HomeNeu.clear();
        break;
    }
    if (journalFehlerMelden())
        return;
    homeFreigabe();
    if (journalFehlerMelden())
        return;
    commit(QStringLiteral("Homepfad"));
}

void NeueOrdner::homeFreigabe()
{
    // The account was made by this run: its home path is the plan's, no
    // old home of its own. A share of the pupil's name is left to the
    // share step's rule below (a leftover of the pupil's made anew on the
    // home, another's left alone), which the journal names before it acts.
    const QString h = m_e.HomeNeu;
    if (h.isEmpty()) {
        m_konto.PutEx(AdsPutEx::Leeren, QStringLiteral("homeDirectory"), QVariant());
        return;
    }
    const SchuelerHomeFreigabe f = SchuelerHomeFreigabeBestimmen(h, m_e.Loginname, m_s);
    if (f.name.isEmpty() || m_home.isEmpty()) {
        // No share to make, or no folder to make it for: the path names the folder.
        m_konto.setHomeDirectory(h);
        return;
    }
    const QString& name = f.name;
    const QString& freigabe = f.pfad;
    // A leftover share of the pupil's name (its folder gone, or the pupil's
    // own old home) is made anew on the home; another's is left alone.
    // Journalled before, with the share that stands (or that none does):
    // the share may be made, or made anew in that one's place.
    std::optional<Freigabe> vorher;
    if (!freigabeVorherMerken(f, &vorher) || !m_ansage.vorhaben(AbgleichFreigabe)) {
        m_konto.setHomeDirectory(h);
        return;
    }
    QString hinweis;
    const QString r = f.anlegen(&hinweis);
    if (!hinweis.isEmpty())
        m_lauf.log(hinweis);
    // The share that stood is gone from its folder: deleted by this run,
    // whatever became of the new one.
    bool ersetzt = false;
    if (vorher) {
        bool antwort = false;
        const std::optional<Freigabe> jetzt = freigabeDa(f.server, name, &antwort);
        ersetzt = antwort && (!jetzt || BackslashEntfernen(jetzt->pfad).compare(BackslashEntfernen(vorher->pfad),
                                                                                 Qt::CaseInsensitive) != 0);
    }
    // Made by this run: created (also when Everyone's access failed, on a
    // folder this run made), or put in the place of the share that stood;
    // never the home's own share found there.
    const bool neu = r == QLatin1String("OK") || (FreigabeOhneRecht(r) && m_homeAngelegt) || ersetzt;
    if (neu) {
        m_ansage.erledigt(AbgleichFreigabe);
    } else if (r == QLatin1String("22") || !freigabeVielleichtGemacht(f)) {
        // The home's own share found there, another's left alone, or none
        // made; a server that did not answer leaves it begun: maybe made.
        m_ansage.verworfen(AbgleichFreigabe);
    }
    // The path names the share only once it serves the pupil's folder, the
    // rule of every pupil's share step.
    m_konto.setHomeDirectory(SchuelerHomepfadNachFreigabe(f, h, r));
    if (r == QLatin1String("OK")) {
        m_lauf.log(QStringLiteral("Freigabe: ") + freigabe + QStringLiteral(" erfolgreich angelegt "));
    } else if (r == QLatin1String("22")) {
        // The home's own share already: kept, nothing to undo.
        m_lauf.log(QStringLiteral(" Share ") + name +
                   QStringLiteral(" bereits unter gleichem Namen vorhanden - wird verwendet"));
    } else if (FreigabeOhneRecht(r)) {
        fehler(r);
    } else {
        fehler(QStringLiteral("FEHLER! Freigabe: ") + freigabe + QStringLiteral(" nicht angelegt ") +
               (r.isEmpty() ? QStringLiteral("Server antwortet nicht") : r) +
               QStringLiteral(" - Homepfad auf den Ordner"));
    }
}

bool NeueOrdner::freigabeVorherMerken(const SchuelerHomeFreigabe& f, std::optional<Freigabe>* vorher)
{
    bool erreichbar = false;
    *vorher = freigabeDa(f.server, f.name, &erreichbar);
    if (!erreichbar) {
        // Not known whether one stands: the creation would not be answered either.
        fehler(QStringLiteral("FEHLER! Freigabe: ") + f.pfad + QStringLiteral(" nicht angelegt - Server ") +
               f.server + QStringLiteral(" antwortet nicht - Homepfad auf den Ordner"));
        return false;
    }
    AbgleichAltwerte alt{{QStringLiteral("homeDirectory"), f.pfad}};
    if (*vorher)
        AbgleichFreigabeLesen(f.login, alt);
    for (const QString& k : {AbgleichAltFreigabeBeschreibung, AbgleichAltFreigabeGrenze, AbgleichAltFreigabeRechte})
        if (alt.contains(k))
            m_ansage.wert(k, alt.value(k));
    m_ansage.wert(AbgleichAltHomeFreigabeVorher, f.server + QLatin1Char('|') + f.name + QLatin1Char('|') +
                                                     (*vorher ? (*vorher)->pfad : QString()));
    return true;
}

void NeueOrdner::profil()
{
    if (journalFehlerMelden())
        return;
    if (m_s.gemeinsamesProfil) {
        m_gemeinsam = true;
        m_e.ProfilNeu = m_s.profil.trimmed();
        m_e.ProfilArt = QStringLiteral("Gemeinsames Profil");
        m_konto.setProfile(m_e.ProfilNeu);
        commit(QStringLiteral("Profilpfad"));
        return;
    }
    m_e.ProfilArt = QStringLiteral("Individuelles Profil");
    m_e.ProfilAlt.clear();
    QString p = ordner(m_s.profil);
    if (p.isEmpty()) {
        fehler(QStringLiteral("FEHLER! Profil: ") + m_s.profil + QStringLiteral(" nicht angelegt - Klasse ") +
               m_e.KlasseNeu + QStringLiteral(" oder Login ") + m_e.Loginname +
               QStringLiteral(" ist kein zulässiger Ordnername"));
    } else if (!m_s.v2) {
        // Without ".V2" the pupil gets no profile path: no folder is made
        // that nothing would name.
        m_lauf.log(QStringLiteral("OHNE PROFIL: ") + m_e.Loginname);
        p.clear();
    }
    for (const QString& o : {p, p + QStringLiteral(".V2")}) {
        if (p.isEmpty())
            continue;
        const Ordnersicht s = OrdnerSehen(o);
        if (s.belegt()) {
            // Another's data: no profile of the pupil's goes there.
            fehler(QStringLiteral("FEHLER! Profil: ") + o +
                   QStringLiteral(" bereits vorhanden und nicht leer - wird nicht verwendet"));
            p.clear();
        } else if (s.unbekannt()) {
            // Perhaps another's data: nothing of the profile is made.
            fehler(QStringLiteral("FEHLER! Profil: ") + o + QStringLiteral(" nicht angelegt - ") + s.text(o));
            p.clear();
        }
    }
    m_e.ProfilNeu = p;
    bool profilDa = false;
    if (!p.isEmpty() && m_s.homesStrukturieren) {
        // The class folder, when this pupil's is the first: the import's rights
        // before the pupil's folder goes in.
        const QString klasse = p.left(p.lastIndexOf(QLatin1Char('\\')));
        Ordnersicht k;
        const QString vorgemerkt = klassenordnerVormerken(p, &k);
        DateiErgebnis gelistet;
        if (k.da() && m_davor != 0 && m_lauf.neuBegonnen().klassenordnerNachholen(klasse) &&
            DateiserverAktiv().auflisten(klasse, QString(), &gelistet).isEmpty() && gelistet.ok()) {
            // Made by the run before, which may have ended before its rights.
            for (const QString& f : SchuelerKlassenprofilordnerRechte(klasse, m_e.KlasseNeu, m_s))
                fehler(f);
        }
        if (!k.da()) {
            if (const QString r = vorgemerkt.isEmpty() ? OrdnerAnlegen(klasse) : vorgemerkt;
                r == QLatin1String("OK")) {
                for (const QString& f : SchuelerKlassenprofilordnerRechte(klasse, m_e.KlasseNeu, m_s))
                    fehler(f);
            } else {
                // Without its class folder the pupil gets no profile folder.
                fehler(QStringLiteral("FEHLER! Profil: Klassenordner ") + klasse + QStringLiteral(" nicht angelegt - ") +
                       r);
                p.clear();
                m_e.ProfilNeu.clear();
            }
        }
    }
    if (!p.isEmpty()) {
        // Lines L6/L7, and L8 for ".V2"; each folder journalled once made.
        for (const auto& [pfad, schritt] :
             {std::pair{p, AbgleichProfil}, std::pair{p + QStringLiteral(".V2"), AbgleichProfilV2}}) {
            QString r;
            const Ergebnis ergebnis = anlegen(pfad, schritt, &r);
            if (ergebnis == Ergebnis::Fehler || ergebnis == Ergebnis::Unbekannt) {
                fehler(QStringLiteral("FEHLER! Profil: ") + pfad + QStringLiteral(" nicht angelegt - ") + r);
                // Without the profile folder itself no version folder is
                // made and no path names it.
                if (schritt == AbgleichProfil)
                    break;
                continue;
            }
            m_lauf.log(QStringLiteral("Profil: ") + pfad +
                       (ergebnis == Ergebnis::Angelegt
                            ? QStringLiteral(" erfolgreich angelegt ")
                            : QStringLiteral(" bereits vorhanden - wird verwendet ")));
            profilDa = profilDa || schritt == AbgleichProfil;
        }
        if (!profilDa)
            p.clear();
        m_e.ProfilNeu = p;
        m_profil = p;
    }
    if (journalFehlerMelden())
        return;
    if (p.isEmpty())
        m_konto.PutEx(AdsPutEx::Leeren, QStringLiteral("profilePath"), QVariant());
    else
        m_konto.setProfile(p);
    commit(QStringLiteral("Profilpfad"));
    if (p.isEmpty())
        return;
    // The other version folders, silently.
    for (const Version& v : versionen(m_s)) {
        if (!v.an || v.endung == QLatin1String(".V2"))
            continue;
        if (journalFehlerMelden())
            return;
        QString r;
        const Ergebnis ergebnis = anlegen(p + v.endung, v.schritt, &r);
        if (ergebnis == Ergebnis::Fehler || ergebnis == Ergebnis::Unbekannt)
            fehler(QStringLiteral("FEHLER! Profil: ") + p + v.endung + QStringLiteral(" nicht angelegt - ") +
                   r);
    }
}

bool NeueOrdner::homeRechteVormerken(const QList<ACLEintrag>& tabelle)
{
    if (m_homeAngelegt)
        return true;
    // The trustees SchuelerOrdnerrechteSetzen sets: the Administrator, the
    // local system account, then the table's (the Administrators group by its SID).
    QStringList wem{QStringLiteral("Administrator"), Sid::System};
    for (const ACLEintrag& e : tabelle)
        wem << (IstAdministratorenTrustee(e.Trustee) ? Sid::Administratoren : e.Trustee);
    QString grund;
    const std::optional<QString> wert = OrdnerrechteVorherLesen(m_home, wem, true, &grund);
    if (!wert) {
        fehler(QStringLiteral("FEHLER! Rechte: ") + m_home + QStringLiteral(" nicht gesetzt - ") + grund);
        return false;
    }
    if (!m_lauf.rechteVormerken(*wert)) {
        journalFehlerMelden();
        return false;
    }
    return true;
}

void NeueOrdner::rechte()
{
    if ((m_home.isEmpty() && m_profil.isEmpty()) || journalFehlerMelden())
        return;
    if (!m_ansage.vorhaben(AbgleichRechte)) {
        journalFehlerMelden();
        return;
    }
    const QList<ACLEintrag> tabelle = SchuelerRechtetabelleFuellen(m_e.Loginname, m_s);
    // A folder without its rights is a failure of the pupil.
    auto pruefen = [this](const QString& ordner, const QStringList& f) {
        if (!f.isEmpty())
            fehler(QStringLiteral("FEHLER! Rechte: ") + ordner + QStringLiteral(" - ") +
                   f.join(QStringLiteral("; ")));
    };
    if (!m_home.isEmpty() && homeRechteVormerken(tabelle))
        pruefen(m_home, SchuelerOrdnerrechteSetzen(m_home, tabelle));
    if (journalFehlerMelden())
        return;
    if (!m_gemeinsam && !m_profil.isEmpty()) {
        pruefen(m_profil, SchuelerOrdnerrechteSetzen(m_profil, tabelle));
        SchuelerRechteArt art;
        art.ordnerPraefix = QStringLiteral(" -> Versetzung - Verzeichnisrechte setzen auf: ");
        art.eintragPraefix = QStringLiteral(" -> User editieren - Verzeichnisrechte setzen auf: ");
        for (const Version& v : versionen(m_s))
            if (v.an)
                pruefen(m_profil + v.endung, SchuelerOrdnerrechteSetzen(m_profil + v.endung, tabelle, art));
    }
    m_ansage.erledigt(AbgleichRechte);
}

// Only a record the planner made for a new pupil: an account of a class
// OU named "NEU" is a pupil to move, not one to create.
bool neuGeplant(const PlanEintrag& e)
{
    return IstNeueintritt(e) && e.Status == PlanVerplant;
}

} // namespace

AbgleichNeuBegonnen::AbgleichNeuBegonnen(const Laufpruefung& p)
{
    // Only the files the record proves the last run's (and of the runs it continued).
    if (!p.ok)
        return;
    QSet<QString> fertig;
    for (const QByteArray& datei : p.dateien) {
        const AbgleichlogDaten daten = AbgleichlogLesen(datei);
        for (const AbgleichlogObjektzeile& o : daten.objekte)
            if (o.eintrag.Status == AbgleichOrdnerAngelegt)
                m_klassenordner.insert(
                    (o.eintrag.OUAlt + QLatin1Char('|') + o.eintrag.ADsPath).toCaseFolded());
        for (const AbgleichlogSatz& satz : daten.saetze) {
            const unsigned begonnen = AbgleichSchritteAusText(satz.alt.value(AbgleichAltBegonnen));
            unsigned gemacht = 0;
            for (const QString& n : satz.schritte)
                gemacht |= AbgleichSchritteAusText(n);
            // Only a line that announced the account of a new pupil.
            if (!satz.journal || !((begonnen | gemacht) & AbgleichAngelegt))
                continue;
            const QString schluessel = satz.eintrag.Loginname.trimmed().toCaseFolded();
            if (schluessel.isEmpty())
                continue;
            if (satz.alt.value(AbgleichAltNeuFertig) == QLatin1String("1"))
                fertig.insert(schluessel);
            Eintrag& x = m_neu[schluessel];
            x.login = satz.eintrag.Loginname.trimmed();
            if (x.pfad.isEmpty()) {
                const PlanEintrag& e = satz.eintrag;
                x.pfad = e.ADsPath.trimmed();
                x.vorname = e.Vorname;
                x.nachname = e.Nachname;
                x.geboren = e.Geboren;
                x.klasse = e.KlasseNeu;
                x.home = e.HomeNeu;
                x.profil = e.ProfilNeu;
            }
            if (const QString guid = satz.alt.value(AbgleichAltGuid).trimmed(); !guid.isEmpty())
                x.guid = guid;
            x.schritte |= begonnen | gemacht;
            x.eingerichtet =
                x.eingerichtet || satz.alt.value(AbgleichAltNeuEingerichtet) == QLatin1String("1");
        }
    }
    for (const QString& k : std::as_const(fertig))
        m_fertig.insert(k, m_neu.take(k));
}

const AbgleichNeuBegonnen::Eintrag* AbgleichNeuBegonnen::pruefen(const QHash<QString, Eintrag>& liste,
                                                                 const QString& login,
                                                                 const QString& pfad) const
{
    const auto it = liste.constFind(login.trimmed().toCaseFolded());
    if (it == liste.cend())
        return nullptr;
    const Eintrag& x = it.value();
    // Where the run announced it, by the same rule as its undo.
    if (AdsPfadZerlegen(x.pfad).dn.compare(AdsPfadZerlegen(pfad).dn, Qt::CaseInsensitive) != 0)
        return nullptr;
    const AngesagtesKonto konto = RueckgaengigAngesagtesKonto(pfad, x.login);
    const bool seins = konto.da && konto.grund.isEmpty() && !konto.guid.isEmpty() &&
                       (x.guid.isEmpty() || konto.guid.compare(x.guid, Qt::CaseInsensitive) == 0);
    return seins ? &x : nullptr;
}

const AbgleichNeuBegonnen::Eintrag* AbgleichNeuBegonnen::offen(const QString& login,
                                                               const QString& pfad) const
{
    return pruefen(m_neu, login, pfad);
}

const AbgleichNeuBegonnen::Eintrag* AbgleichNeuBegonnen::fertig(const QString& login,
                                                                const QString& pfad) const
{
    return pruefen(m_fertig, login, pfad);
}

namespace {

// The DN of the account a new pupil of `login` gets in the container `ou`
// (an ADsPath), as the creating step names it.
QString neuerKontoDn(const QString& login, const QString& ou)
{
    const QString container = AdsPfadZerlegen(ou).dn;
    return container.isEmpty()
               ? QString()
               : QStringLiteral("CN=") + AdsDnEscapen(login.trimmed()) + QLatin1Char(',') + container;
}

bool gleicherDn(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void AbgleichNeuBegonnen::einplanen(QList<PlanEintrag>& plan, int anzahl) const
{
    if (m_neu.isEmpty())
        return;
    const int bis = qMin(anzahl, int(plan.size()));
    for (int i = 0; i < bis; ++i) {
        PlanEintrag& e = plan[i];
        if (IstNeueintritt(e) || e.Status != PlanVerplant || e.Loginname.trimmed().isEmpty())
            continue;
        const auto it = m_neu.constFind(e.Loginname.trimmed().toCaseFolded());
        if (it == m_neu.cend())
            continue;
        const Eintrag& x = it.value();
        const QString dn = AdsPfadZerlegen(x.pfad).dn;
        // The record names the account where the run announced it.
        if (!gleicherDn(AdsPfadZerlegen(e.ADsPath).dn, dn))
            continue;
        // The new pupil's record: the account's own, planned in the class
        // it was begun in; or the one row planned as a new pupil of another
        // login that is the row that run planned (names and class, the
        // birth date where its line holds one).
        PlanEintrag* neu = nullptr;
        // A row's record that names another begun pupil stays that one's.
        const auto ohneAnderes = [&](const PlanEintrag& r) {
            const QString l = r.Loginname.trimmed().toCaseFolded();
            return l == it.key() || !m_neu.contains(l);
        };
        if (gleicherDn(neuerKontoDn(x.login, e.OUNeu), dn)) {
            neu = &e;
        } else {
            int gefunden = 0;
            for (int j = 0; j < bis; ++j) {
                PlanEintrag& r = plan[j];
                if (j != i && IstNeueintritt(r) && r.Status == PlanVerplant &&
                    r.KlasseNeu.trimmed().compare(x.klasse.trimmed(), Qt::CaseInsensitive) == 0 &&
                    AbgleichVergleichswert(r.Nachname) == AbgleichVergleichswert(x.nachname) &&
                    AbgleichVergleichswert(r.Vorname) == AbgleichVergleichswert(x.vorname) &&
                    (x.geboren.trimmed().isEmpty() ||
                     AbgleichDatumVereinheitlicht(r.Geboren) == AbgleichDatumVereinheitlicht(x.geboren)) &&
                    gleicherDn(neuerKontoDn(x.login, r.OUNeu), dn) && ohneAnderes(r)) {
                    neu = &r;
                    ++gefunden;
                }
            }
            // Rows alike are not told apart: none is taken.
            if (gefunden != 1)
                neu = nullptr;
        }
        // Only the account that run announced there (login, GUID).
        if (!neu || !offen(x.login, e.ADsPath))
            continue;
        if (neu != &e)
            e.Status = AbgleichStatusUebernommen;
        neu->KlasseAlt = QStringLiteral("NEU");
        neu->OUAlt.clear();
        neu->Loginname = x.login;
        neu->ADsPath = e.ADsPath;
        neu->HomeAlt.clear();
        neu->ProfilAlt.clear();
        neu->HomeNeu = x.home;
        neu->ProfilNeu = x.profil;
    }
}

bool AbgleichNeuBegonnen::klassenordnerNachholen(const QString& ordner) const
{
    QString server, lokal;
    return OrdnerAufloesen(ordner, &server, &lokal) &&
           m_klassenordner.remove((server + QLatin1Char('|') + lokal).toCaseFolded());
}

bool AbgleichNeuBegonnen::imPlan(int anzahl) const
{
    if (m_neu.isEmpty())
        return false;
    const int bis = qMin(anzahl, int(Modul.PlanEintraege.size()));
    for (int i = 1; i <= bis; ++i) {
        const PlanEintrag& e = Modul.PlanEintraege.at(i - 1);
        if (!neuGeplant(e) || !m_neu.contains(e.Loginname.trimmed().toCaseFolded()))
            continue;
        const QString container = AdsBinden(e.OUNeu).DistinguishedName();
        AdsFehlerLoeschen();
        if (!container.isEmpty() &&
            offen(e.Loginname, QStringLiteral("LDAP://CN=") + AdsDnEscapen(e.Loginname.trimmed()) +
                                   QLatin1Char(',') + container))
            return true;
    }
    return false;
}

QString AbgleichNeuBeschreibung(const QString& login, const QString& klasse, const QDateTime& zeit)
{
    // One date form for every description the run writes, whatever the locale.
    return login + QLatin1Char(' ') + klasse + QStringLiteral(" <neu angelegt am ") +
           zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char('>');
}

QStringList AbgleichWorkstationsUmgekehrt(const QStringList& liste)
{
    QStringList aus;
    for (const QString& w : liste)
        if (!w.trimmed().isEmpty())
            aus.prepend(w.trimmed());
    return aus;
}

void AbgleichNeueSchuelerAnlegen(Abgleichlauf& lauf)
{
    AbgleichNeueSchuelerAnlegenMit(lauf, {});
}

void AbgleichNeueSchuelerAnlegenMit(Abgleichlauf& lauf, const std::function<void(int)>& nachSchueler)
{
    const int bis = qMin(lauf.anzahl(), int(Modul.PlanEintraege.size()));
    bool irgendeiner = false;
    for (int i = 1; i <= bis; ++i)
        irgendeiner = irgendeiner || neuGeplant(Modul.PlanEintraege.at(i - 1));
    if (!irgendeiner)
        return;
    const NeuEinstellungen n = lesen(lauf);
    const KennwortRichtlinie richtlinie = n.passwort ? KennwortRichtlinieLesen() : KennwortRichtlinie{};
    frmProtokollAbgleich& f = lauf.fenster();

    for (int i = 1; i <= bis; ++i) {
        PlanEintrag& e = Modul.PlanEintraege[i - 1];
        if (!neuGeplant(e))
            continue;
        // Esc or the result window's cancel button: asked before each pupil.
        if (LaufabbruchZwischenUsern(QStringLiteral("Abgleichsvorgang"), &f)) {
            lauf.neuAbbrechen(i);
            break;
        }
        // A journal that cannot be written: nothing more that could not be
        // undone; this pupil and those behind it are not reached.
        if (!lauf.journalBereit()) {
            lauf.neuAnhalten(i);
            break;
        }
        // 1: the login, cut to 20 characters when asked.
        const QString login = LoginnameLaengePruefen(e.Loginname, n.zwanzig, lauf.logPfad());
        e.Loginname = login;
        // 2, 3.
        f.infoSetzen(QStringLiteral("Lege neu an: ") + login);
        f.fortschrittSetzen(i);
        f.titelSetzen(QStringLiteral("NEU: ") + login);
        f.neuZeichnen();
        e.HomeAlt.clear();
        e.ProfilAlt.clear();
        Pupil p;
        QString passwort;
        Modul.StandardLoginskript = Modul.Konfiguration[49];
        // The failures of this pupil's steps, for the reason in its row.
        QStringList gruende;
        lauf.fehlerSammeln(&gruende);

        // 4: the account; its path is the object made (escaped name).
        QString ergebnis;
        bool gemacht = false;
        // Write-ahead: the account by its login and path in the pupil's line
        // before it is made, its GUID once made.
        NeuAnsage ansage(lauf, i);
        // A pupil the last run began and left unfinished: its account is
        // taken up and finished, each step journalled before it is made.
        const AbgleichNeuBegonnen::Eintrag* davor = nullptr;
        // One that run made whole: this run has nothing to do for it.
        bool schonFertig = false;
        if (login.size() > 20 ||
            WinntUserPfad(Modul.Domaene.isEmpty() ? QStringLiteral("X") : Modul.Domaene, login).isEmpty()) {
            ergebnis = QStringLiteral("Loginname nicht zulässig");
        } else {
            // Where the account is made, and whether an object stood there
            // before: only one that did not is the run's own.
            const QString container = AdsBinden(e.OUNeu).DistinguishedName();
            const QString pfad = container.isEmpty() ? QString()
                                                     : QStringLiteral("LDAP://CN=") + AdsDnEscapen(login) +
                                                           QLatin1Char(',') + container;
            AdsObjekt vorher;
            const QString lesefehler = pfad.isEmpty() ? QString() : RueckgaengigBinden(pfad, vorher);
            const bool standDa = vorher.gueltig();
            // A login the domain has already: the creation refuses it and
            // makes nothing, so nothing is announced.
            const bool loginDa = AdsBinden(QStringLiteral("WinNT://") + Modul.Domaene + QLatin1Char('/') +
                                           login + QStringLiteral(",user"))
                                     .gueltig();
            AdsFehlerLoeschen();
            const QString vermerk = AbgleichNeuBeschreibung(
                login, e.KlasseNeu,
                lauf.laufstart().isValid() ? lauf.laufstart().toLocalTime() : QDateTime::currentDateTime());
            if (standDa && lesefehler.isEmpty()) {
                davor = lauf.neuBegonnen().offen(login, pfad);
                schonFertig = !davor && lauf.neuBegonnen().fertig(login, pfad);
            }
            bool angesagt = false;
            if (!pfad.isEmpty() && lesefehler.isEmpty() && !standDa && !loginDa) {
                e.ADsPath = pfad;
                angesagt = ansage.vorhaben(AbgleichAngelegt);
            }
            if (davor) {
                e.ADsPath = pfad;
                lauf.log(QStringLiteral("User: ") + login +
                         QStringLiteral(" im vorigen Abgleich begonnen - wird fertiggestellt"));
                if (!ansage.uebernehmen()) {
                    ergebnis = ansage.grund();
                } else {
                    e.Status = AbgleichNeuAngelegt;
                    // What the creation writes, unless the account was set up already.
                    ergebnis = davor->eingerichtet
                                   ? QStringLiteral("OK")
                                   : User_vervollstaendigen(pfad, login, e.Vorname, e.Nachname, vermerk,
                                                            e.ProfilNeu, e.HomeNeu, n.homeLaufwerk, e.Geboren,
                                                            QString(), QString(), e.KlasseNeu);
                }
            } else if (schonFertig) {
                e.ADsPath = pfad;
            } else if (!lesefehler.isEmpty()) {
                ergebnis = QStringLiteral("Konto ") + pfad + QStringLiteral(" nicht prüfbar - ") + lesefehler;
            } else if (!angesagt && ansage.gestoert()) {
                ergebnis = ansage.grund();
            } else {
                ergebnis = User_anlegen(0, e.OUNeu, login, e.Vorname, e.Nachname, vermerk, e.ProfilNeu,
                                        e.HomeNeu, n.homeLaufwerk, e.Geboren, QString(), QString(),
                                        e.KlasseNeu, Modul.StandardLoginskript, &gemacht);
            }
            if (angesagt && ergebnis != QLatin1String("OK")) {
                // After a failure the directory is asked: the account may be
                // there though the reply said otherwise; one surely not made
                // is no longer begun, one the directory does not answer for
                // stays begun (maybe made).
                AdsObjekt konto;
                const QString grund = RueckgaengigBinden(pfad, konto);
                gemacht = gemacht || konto.gueltig();
                if (!gemacht && grund.isEmpty())
                    ansage.verworfen(AbgleichAngelegt);
                // A half-made account carries the run's note at once, so the
                // undo knows it as the run's own.
                if (konto.gueltig() && konto.Get(QStringLiteral("description")).toString() != vermerk) {
                    konto.FehlerLoeschen();
                    if (!konto.Put(QStringLiteral("description"), vermerk) || !konto.SetInfo())
                        lauf.log(QStringLiteral("FEHLER! Vermerk des Laufs nicht geschrieben: ") + login +
                                 QStringLiteral(" - ") + konto.Fehlertext());
                }
                AdsFehlerLoeschen();
            }
        }
        if (gemacht) {
            // Also a half-made account is the run's: its GUID and state in
            // its line with the next write, so the undo deletes it.
            e.Status = AbgleichNeuAngelegt;
            ansage.erledigt(AbgleichAngelegt);
        }
        if (schonFertig) {
            p.ergebnis = QStringLiteral("OK");
            p.status = QStringLiteral("bereits angelegt (voriger Abgleich)");
            e.Status = PlanBearbeitet;
            lauf.log(QStringLiteral("User: ") + login +
                     QStringLiteral(" im vorigen Abgleich angelegt - nicht erneut angelegt"));
        } else if (ergebnis == QLatin1String("OK") && ansage.gestoert()) {
            // The account is made but its line cannot be written: nothing
            // more of it changes; the undo finds it by the line before.
            ++p.fehler;
            p.ergebnis = QStringLiteral("Fehler!");
            lauf.log(QStringLiteral("FEHLER! User: ") + login + QLatin1Char(' ') + ansage.grund());
        } else if (ergebnis == QLatin1String("OK")) {
            DebuglogZeile(1, QStringLiteral("User erfolgreich neu angelegt: ") + login);
            p.ergebnis = QStringLiteral("OK");
            if (davor && davor->eingerichtet) {
                // Password and options as the run before set them.
                p.status = QStringLiteral("neu angelegt! Passwort aus dem vorigen Abgleich");
            } else {
                const int fehlerVorher = p.fehler;
                kontoEinrichten(lauf, n, richtlinie, e, &passwort, p.fehler);
                // Set up whole: a run made again leaves password and options.
                if (p.fehler == fehlerVorher)
                    ansage.vermerken(AbgleichAltNeuEingerichtet);
                // The password in the row, for the login letters of the result list.
                p.status = passwort.isEmpty() ? QStringLiteral("neu angelegt! Kein Passwort gesetzt")
                                              : QStringLiteral("neu angelegt! Passwort: ") + passwort;
            }
            // 14, 15: folders, shares and rights; the home rights whenever
            // the home folder is there, also without profiles.
            if (n.home || n.profil) {
                NeueOrdner ordner(lauf, ansage, e, n.ordner, p.fehler, davor ? davor->schritte : 0u);
                if (n.home)
                    ordner.home();
                if (n.profil)
                    ordner.profil();
                ordner.rechte();
            }
        } else {
            // No later step for this pupil: the login may name another account.
            ++p.fehler;
            p.ergebnis = QStringLiteral("Fehler!");
            p.status = QStringLiteral("nicht angelegt!");
            DebuglogFehlerzeile(1, ergebnis.toInt(),
                                QStringLiteral("Neuanlage des Users ") + login +
                                    QStringLiteral(" gescheitert! Fehlernummer: ") + ergebnis,
                                login);
            lauf.log(QStringLiteral("FEHLER! Neuanlage des Users ") + login +
                     QStringLiteral(" gescheitert!") +
                     (ergebnis.isEmpty() ? QString() : QLatin1Char(' ') + ergebnis));
        }

        // Made whole: a run made again does not take it up.
        if (p.fehler == 0 && e.Status == AbgleichNeuAngelegt)
            ansage.vermerken(AbgleichAltNeuFertig);
        // The pupil's lines are all written by its end.
        if (!lauf.ausgangSchreiben() && p.fehler == 0) {
            ++p.fehler;
            lauf.log(QStringLiteral("FEHLER! User: ") + login +
                     QStringLiteral(" Abgleichlog nicht geschrieben (") + lauf.journalGestoert() +
                     QLatin1Char(')'));
        }
        lauf.fehlerSammeln(nullptr);
        // A row with errors names them: the account made or not, then why.
        if (p.fehler > 0 && !gruende.isEmpty())
            p.status += QStringLiteral(" - ") + gruende.join(QStringLiteral(" | "));

        // 16: the result row.
        f.infoSetzen(QStringLiteral("neu angelegt: ") + e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu +
                     QStringLiteral(" - ") + e.Loginname);
        f.fehlerSetzen(p.fehler);
        f.schuelerZeile(e.Loginname, p.fehler,
                        {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu + QLatin1Char(' ') + p.ergebnis,
                         e.OUNeu, e.ProfilNeu, e.HomeNeu, p.status});
        // The login letter's values: only an account with its password gets one.
        if (QTreeWidgetItem* z = f.ListView1->currentItem()) {
            if (passwort.isEmpty())
                AbgleichOhneBrief(z);
            else
                AbgleichBriefwerteSetzen(f.ListView1, z, {e.Vorname, e.Nachname, passwort, e.KlasseNeu});
        }
        f.neuZeichnen();
        if (nachSchueler)
            nachSchueler(i);
    }
}
