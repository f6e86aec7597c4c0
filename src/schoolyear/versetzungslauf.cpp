#include "schoolyear/versetzungslauf.h"

#include "app/fenster.h"
#include "app/hauptmenue.h"
#include "app/laufabbruch.h"
#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/eigenedatei.h"
#include "core/gui/fensterstatus.h"
#include "core/konfiguration.h"
#include "core/meldung.h"
#include "directory/gruppen.h"
#include "directory/klassenous.h"
#include "directory/ordnerschutz.h"
#include "directory/planeintraege.h"
#include "directory/privilegien.h"
#include "directory/suche.h"
#include "directory/verschieben.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/laufeinstellungen.h"
#include "schoolyear/rueckgaengigwaechter.h"
#include "schoolyear/schuelerordnerschritt.h"
#include "schoolyear/versetzungsordner.h"
#include "schoolyear/versetzungsplan.h"
#include "schoolyear/versetzungsplanung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QTime>
#include <QTreeWidget>
#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>

namespace {

bool& laeuftFlag()
{
    static bool laeuft = false;
    return laeuft;
}

std::function<void(Versetzungspunkt, int)>& beobachter()
{
    static std::function<void(Versetzungspunkt, int)> b;
    return b;
}

void melden(Versetzungspunkt punkt, int schueler)
{
    if (beobachter())
        beobachter()(punkt, schueler);
}

constexpr int kKontoDeaktiviert = 2;

// Hourglass while the run works.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

QString dauerText(qint64 sekunden)
{
    return QTime(0, 0).addSecs(int(sekunden % 86400)).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString& ProtokollDateiname()
{
    static QString name;
    return name;
}

QString VersetzungZeittext(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString VersetzungVermerk(const QDateTime& zeit, const QString& klasseAlt, const QString& klasseNeu)
{
    return QStringLiteral(" <versetzt: ") + VersetzungZeittext(zeit) + QStringLiteral(" von ") + klasseAlt +
           QStringLiteral(" in ") + klasseNeu + QLatin1Char('>');
}

QString Laufzaehlung::teile(bool mitVersetzt) const
{
    QStringList t;
    if (mitVersetzt)
        t << QString::number(versetzt) + QStringLiteral(" versetzt");
    const std::pair<int, QString> teile[] = {
        {neu, QStringLiteral(" neu angelegt")},
        {unveraendert, QStringLiteral(" unverändert (bereits in der Klassen-OU)")},
        {verweigert, QStringLiteral(" nicht versetzt (verweigert)")},
        {nichtVersetzt, QStringLiteral(" nicht versetzt")},
        {nichtAngelegt, QStringLiteral(" nicht angelegt")},
        {ausstehend, QStringLiteral(" nicht erreicht")},
    };
    for (const auto& [n, text] : teile)
        if (n > 0)
            t << QString::number(n) + text;
    return anzahl() == versetzt ? QString() : t.join(QStringLiteral(", "));
}

bool LaufVerzeichnisWeg(const QString& adsPfad, QString* fehler)
{
    const QString server = AdsPfadZerlegen(adsPfad.trimmed()).server;
    AdsObjekt rootDse = AdsBinden(server.isEmpty() ? QStringLiteral("LDAP://RootDSE")
                                                   : QStringLiteral("LDAP://") + server + QStringLiteral("/RootDSE"));
    const bool weg = !rootDse.gueltig() && rootDse.Fehlernummer() == AdsHr::ServerNichtErreichbar;
    if (weg && fehler)
        *fehler = rootDse.Fehlertext();
    AdsFehlerLoeschen();
    return weg;
}

namespace {

// The parts of an undo's count that are not 0, the accounts back first
// ("21 zurückversetzt, 1 nicht zurückversetzt"); empty when every account
// went back.
QString rueckTeile(const Laufzaehlung& z)
{
    QStringList t;
    const std::pair<int, QString> teile[] = {
        {z.zurueck, QStringLiteral(" zurückversetzt")},
        {z.geloescht, QStringLiteral(" gelöscht (neu angelegt)")},
        {z.unveraendert, QStringLiteral(" übergangen, da gleiche Klasse")},
        {z.uebergangen, QStringLiteral(" übergangen, da nicht versetzt")},
        {z.verweigert, QStringLiteral(" nicht zurückversetzt (verweigert)")},
        {z.nichtZurueck, QStringLiteral(" nicht zurückversetzt")},
        {z.nichtGeloescht, QStringLiteral(" nicht gelöscht (neu angelegt)")},
        {z.nichtErreicht, QStringLiteral(" nicht erreicht (Lauf davor beendet)")},
        {z.ausstehend, QStringLiteral(" nicht erreicht")},
    };
    for (const auto& [n, text] : teile)
        if (n > 0)
            t << QString::number(n) + text;
    return z.anzahl() == z.zurueck ? QString() : t.join(QStringLiteral(", "));
}

// The count alone with the whole number ("92 User wurden abgeglichen bzw.
// versetzt", "22 User wurden versetzt") and the parts that follow it
// ("davon 64 versetzt, ..."; empty when every pupil moved, or went back).
std::pair<QString, QString> zaehlungsteile(const Laufzaehlung& z, Laufwort wort)
{
    const QString n = QString::number(z.anzahl());
    const auto davon = [](const QString& teile) {
        return teile.isEmpty() ? QString() : QStringLiteral("davon ") + teile;
    };
    // A stopped run or undo names what it came to of all it was to do.
    const QString bearbeitet =
        QString::number(z.bearbeitet()) + QStringLiteral(" von ") + n + QStringLiteral(" Usern bearbeitet");
    if (z.angehalten && (wort == Laufwort::AbgleichRueckgaengig || wort == Laufwort::VersetzungRueckgaengig))
        return {QStringLiteral("Rückversetzung angehalten: ") + bearbeitet, davon(rueckTeile(z))};
    switch (wort) {
    case Laufwort::Abgleich:
        if (z.angehalten)
            return {QStringLiteral("Abgleich angehalten: ") + bearbeitet, davon(z.teile(true))};
        return {n + QStringLiteral(" User wurden abgeglichen bzw. versetzt"), davon(z.teile(true))};
    case Laufwort::Versetzung:
        if (z.angehalten)
            return {QStringLiteral("Versetzung angehalten: ") + bearbeitet, davon(z.teile(true))};
        return {n + QStringLiteral(" User wurden versetzt"), davon(z.teile(true))};
    case Laufwort::VersetzungRueckgaengig:
        return {n + QStringLiteral(" User zurückversetzt"), davon(rueckTeile(z))};
    case Laufwort::AbgleichRueckgaengig: break;
    }
    return {n + QStringLiteral(" User abgeglichen"), QString()};
}

} // namespace

QString Laufzaehlungstext(const Laufzaehlung& z, Laufwort wort)
{
    const auto [kopf, teile] = zaehlungsteile(z, wort);
    return teile.isEmpty() ? kopf : kopf + QStringLiteral(", ") + teile;
}

QString Laufschlusstitel(const Laufzaehlung& z, Laufwort wort)
{
    const bool rueck = wort == Laufwort::AbgleichRueckgaengig || wort == Laufwort::VersetzungRueckgaengig;
    const QString vor = z.abbruch      ? QStringLiteral("Abbruch! ")
                        : z.angehalten ? QString()
                                       : QStringLiteral("Fertig! ");
    return vor + Laufzaehlungstext(z, wort) + (rueck ? QStringLiteral("!") : QStringLiteral("..."));
}

void LaufzaehlungAnhalten(Laufzaehlung& z, int ab, int bis, const std::function<bool(int)>& offen,
                          bool abbruch)
{
    z.angehalten = true;
    z.abbruch = z.abbruch || abbruch;
    for (int i = ab; i <= bis; ++i)
        if (offen(i))
            ++z.ausstehend;
}

QStringList Laufzaehlungszeilen(const Laufzaehlung& z, Laufwort wort)
{
    if (wort == Laufwort::AbgleichRueckgaengig) {
        // A line for each part: the three always, the others when not 0; a
        // stopped undo's headline before them.
        QStringList t;
        if (z.angehalten)
            t << zaehlungsteile(z, wort).first + QLatin1Char('!');
        t << QStringList{
            QString::number(z.zurueck) + QStringLiteral(" User wurden rückversetzt"),
            QString::number(z.geloescht) + QStringLiteral(" neu angelegte User wurden wieder gelöscht"),
            QString::number(z.unveraendert) + QStringLiteral(" User wurden übergangen, da gleiche Klasse")};
        const std::pair<int, QString> weitere[] = {
            {z.uebergangen, QStringLiteral(" User wurden übergangen, da nicht versetzt")},
            {z.verweigert, QStringLiteral(" User wurden nicht zurückversetzt (verweigert)")},
            {z.nichtZurueck, QStringLiteral(" User wurden nicht zurückversetzt")},
            {z.nichtGeloescht, QStringLiteral(" neu angelegte User wurden nicht gelöscht")},
            {z.nichtErreicht, QStringLiteral(" User wurden nicht erreicht (Lauf davor beendet)")},
            {z.ausstehend, QStringLiteral(" User wurden nicht erreicht")},
        };
        for (const auto& [n, text] : weitere)
            if (n > 0)
                t << QString::number(n) + text;
        return t;
    }
    // The count with the whole number, its parts on a line of their own.
    auto [kopf, teile] = zaehlungsteile(z, wort);
    if (wort == Laufwort::VersetzungRueckgaengig && !z.angehalten)
        kopf = QString::number(z.anzahl()) + QStringLiteral(" User wurden rückversetzt");
    QStringList t = {kopf + QLatin1Char('!')};
    if (!teile.isEmpty())
        t << teile;
    return t;
}

void VersetzungEndblock(const std::function<void(const QString&)>& log, const QDateTime& start,
                        const Laufzaehlung& z, Laufwort wort, const QString& beendet,
                        const QStringList& weitere)
{
    const QString dauer = dauerText(start.secsTo(VersetzungsplanJetzt()));
    Meldung(QStringLiteral("Gesamtzeit: ") + dauer + QStringLiteral("\r\n") +
                Laufzaehlungszeilen(z, wort).join(QStringLiteral("\r\n")) +
                VersetzungFehlerzeile(z.fehlerhaft, weitere),
            0, QString());
    log(QString());
    log(VersetzungLogRahmen());
    log(beendet + dauer);
    log(QStringLiteral("Dauer: ") + dauer);
    log(QStringLiteral("Useranzahl: ") + QString::number(z.anzahl()));
    if (z.fehlerhaft > 0)
        log(QStringLiteral("User mit Fehlern: ") + QString::number(z.fehlerhaft));
    if (!weitere.isEmpty())
        log(QStringLiteral("Weitere Fehler: ") + QString::number(weitere.size()));
    log(VersetzungLogRahmen());
}

QString VersetzungFehlerzeile(int fehlerhaft, const QStringList& weitere)
{
    QString t;
    if (fehlerhaft > 0)
        t += QStringLiteral("\r\n") + QString::number(fehlerhaft) + QStringLiteral(" User mit Fehlern!");
    if (!weitere.isEmpty()) {
        t += QStringLiteral("\r\n") + QString::number(weitere.size()) + QStringLiteral(" weitere Fehler:");
        for (const QString& w : weitere)
            t += QStringLiteral("\r\n") + w;
    }
    return t;
}

int VersetzungFehlerhafteZeilen(const QTreeWidget* liste, int letzte)
{
    int n = 0;
    const int alle = liste ? liste->topLevelItemCount() : 0;
    for (int i = qMax(0, alle - letzte); i < alle; ++i)
        if (liste->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2)
            ++n;
    return n;
}

QString VersetzungLogRahmen()
{
    return QString(55, QLatin1Char('#'));
}

bool VersetzungLaeuft()
{
    return laeuftFlag();
}

void VersetzungLaeuftSetzen(bool laeuft)
{
    laeuftFlag() = laeuft;
    // Meanwhile Esc and the result window's cancel button ask for a stop.
    static std::optional<AbbrechbarerLauf> abbrechbar;
    if (laeuft)
        abbrechbar.emplace();
    else
        abbrechbar.reset();
    // The plan and the settings stay as the run read them.
    for (const char* name : {"frmVersetzungSchritt01", "frmVersetzungSchritt02", "frmVersetzung_Details"})
        if (QWidget* w = FensterRegister::finden(QLatin1String(name)))
            w->setEnabled(!laeuft);
}

void VersetzungBeobachterSetzen(std::function<void(Versetzungspunkt, int)> b)
{
    beobachter() = std::move(b);
}

// ---------------------------------------------------------------- class groups

bool KonfigurationsFlag(int eintrag)
{
    return WahrheitswertLesen(Modul.Konfiguration[eintrag].trimmed()).value_or(false);
}

KlassengruppenEinstellung KlassengruppenLesen()
{
    KlassengruppenEinstellung g;
    g.praefix = KlassengruppenPraefix(Modul.Konfiguration[144].trimmed());
    g.inKlassenOU = KonfigurationsFlag(145);
    g.container = Modul.Konfiguration[140].trimmed();
    return g;
}

bool GeschuetzteGruppe(const QString& name, QString* grund)
{
    const QString r = KlassengruppeVerweigert(name);
    if (grund && !r.isEmpty())
        *grund = r;
    return !r.isEmpty();
}

// ---------------------------------------------------------------- one pupil

namespace {

QString rahmenDn(const QString& pfad)
{
    const QString p = pfad.trimmed();
    const AdsPfad a = AdsPfadZerlegen(p);
    return a.art == AdsPfad::LdapObjekt ? a.dn : p;
}

// Whether the container `dn` lies in a class OU of one of `wurzeln` (or is
// one): every container from it up to the root, the root not included, is a
// class OU; the root itself only when `wurzelAlsKlasse` and it is an ordinary
// OU. Empty when so, otherwise the reason.
QString inKlassenOU(const QString& dn, const QStringList& wurzeln, bool wurzelAlsKlasse, const QString& server)
{
    for (const QString& w : wurzeln) {
        const QString wurzel = rahmenDn(w);
        if (wurzel.isEmpty() || dn.isEmpty() || !AdsDnUnter(dn, wurzel))
            continue;
        QString c = dn;
        while (AdsDnSchluessel(c) != AdsDnSchluessel(wurzel)) {
            if (const QString r = KlassenOUVerweigert(AdsBinden(AdsLdapPfad(server, c))); !r.isEmpty())
                return r;
            c = AdsDnEltern(c);
            if (c.isEmpty())
                return QStringLiteral("nicht unter ") + wurzel;
        }
        if (AdsDnSchluessel(dn) != AdsDnSchluessel(wurzel))
            return {};
        if (!wurzelAlsKlasse)
            return QStringLiteral("nicht in einer Klassen-OU von ") + wurzel;
        return KlassenOUVerweigert(AdsBinden(AdsLdapPfad(server, wurzel)));
    }
    return QStringLiteral("nicht unter ") + wurzeln.join(QStringLiteral(" / "));
}

// Why the account at `konto` (an LDAP path that binds to nothing) is not
// there: an account of the same name elsewhere (moved by hand since the
// plan was made) is named with its place; otherwise it is not in the
// directory at all.
QString kontoFehltGrund(const AdsPfad& p, const QString& konto)
{
    QList<AdsRdn> teile;
    const QString basis = DomaenenSuchbasis();
    if (basis.isEmpty() || !AdsDnZerlegen(p.dn, teile) || teile.isEmpty())
        return QStringLiteral("nicht im Verzeichnis: ") + konto;
    const AdsErgebnis e =
        AdsSuchen(QLatin1Char('<') + basis + QStringLiteral(">;(&(objectClass=user)(cn=") +
                  AdsFilterEscapen(teile.first().wert) + QStringLiteral("));distinguishedName;subtree"));
    AdsFehlerLoeschen();
    QStringList orte;
    if (e.ok())
        for (const AdsDatensatz& d : e.datensaetze)
            orte << AdsDnEltern(d.text(QStringLiteral("distinguishedName")));
    if (orte.isEmpty())
        return QStringLiteral("nicht im Verzeichnis: ") + konto;
    return QStringLiteral("nicht mehr unter ") + konto +
           QStringLiteral(" - ein Konto dieses Namens liegt jetzt in ") + orte.join(QStringLiteral(" / ")) +
           QStringLiteral(" (seit der Planung verschoben; bitte neu planen)");
}

} // namespace

Versetzungswurzeln VersetzungsWurzeln()
{
    if (auto* p = qobject_cast<frmVersetzungSchritt01*>(
            FensterRegister::finden(QStringLiteral("frmVersetzungSchritt01"))))
        return {p->txtOUAlt->text().trimmed(), p->txtOUNeu->text().trimmed()};
    QWidget zustand;
    zustand.setObjectName(QStringLiteral("frmVersetzungSchritt01"));
    auto* alt = new QLineEdit(&zustand);
    alt->setObjectName(QStringLiteral("txtOUAlt"));
    auto* neu = new QLineEdit(&zustand);
    neu->setObjectName(QStringLiteral("txtOUNeu"));
    FormularLaden(&zustand);
    return {alt->text().trimmed(), neu->text().trimmed()};
}

QString KontoVersetzenVerweigert(const QString& konto, const QString& ziel, const Versetzungsrahmen& r)
{
    const AdsPfad p = AdsPfadZerlegen(konto.trimmed());
    if (p.art != AdsPfad::LdapObjekt)
        return QStringLiteral("kein Verzeichnispfad: ") + konto;
    AdsObjekt user = AdsBinden(konto.trimmed());
    if (!user.gueltig()) {
        const bool fehlt = user.Fehlernummer() == AdsHr::KeinObjekt;
        AdsFehlerLoeschen();
        if (!fehlt)
            return QStringLiteral("nicht lesbar: ") + konto + QStringLiteral(" - ") + user.Fehlertext();
        return kontoFehltGrund(p, konto);
    }
    if (user.Class().compare(QLatin1String("user"), Qt::CaseInsensitive) != 0)
        return user.Name() + QStringLiteral(" ist kein Benutzerkonto");
    const QString dn = user.DistinguishedName();
    if (const QString grund = inKlassenOU(AdsDnEltern(dn), r.quellen, r.wurzelAlsKlasse, p.server);
        !grund.isEmpty())
        return QStringLiteral("Konto nicht in einer Klassen-OU des Laufs (") + grund + QLatin1Char(')');
    if (const QString grund = GeschuetztesObjekt(user.ADsPath()); !grund.isEmpty())
        return QStringLiteral("geschützt: ") + grund;
    if (const QString grund = inKlassenOU(rahmenDn(ziel), r.ziele, r.wurzelAlsKlasse, p.server);
        !grund.isEmpty())
        return QStringLiteral("Ziel keine Klassen-OU des Laufs (") + grund + QLatin1Char(')');
    return {};
}

void Schuelerbericht::schrittPruefen(AdsObjekt& o) const
{
    const AdsFehler f = o.Fehler();
    o.FehlerLoeschen();
    AdsFehlerLoeschen();
    if (f && f.nummer != AdsHr::EigenschaftFehlt && f.nummer != AdsHr::EigenschaftNichtGesetzt &&
        schrittFehler)
        schrittFehler(f);
}

void KlassengruppeNichtVersetztZaehlen(const PlanEintrag& e, const QString& gruppe,
                                       const QStringList& nichtVersetzt, Schuelerbericht& b)
{
    if (!nichtVersetzt.contains(gruppe, Qt::CaseInsensitive))
        return;
    SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname + QStringLiteral(" Gruppe ") + gruppe +
                          QStringLiteral(" nicht versetzt!"));
}

namespace {

// Whether the account at `konto` is still a member of the group at `pfad`:
// a refused removal counts only then.
bool nochInGruppe(const QString& pfad, const QString& konto)
{
    AdsObjekt g = AdsBinden(pfad);
    const bool mitglied = g.gueltig() && g.IsMember(konto);
    g.FehlerLoeschen();
    AdsFehlerLoeschen();
    return mitglied;
}

} // namespace

KlassengruppeDerGuid KlassengruppeDerGuidLesen(const QString& guid, const Laufgruppen::Ortsregel& ort)
{
    KlassengruppeDerGuid g;
    g.grund = RueckgaengigGruppeLesen({}, guid.trimmed(), g.objekt);
    if (!g.objekt.gueltig()) {
        AdsFehlerLoeschen();
        return g;
    }
    g.pfad = g.objekt.ADsPath();
    g.name = g.objekt.Get(QStringLiteral("sAMAccountName")).toString().trimmed();
    g.objekt.FehlerLoeschen();
    if (g.grund.isEmpty())
        g.grund = KlassengruppeVerweigert(g.name, g.pfad, guid.trimmed());
    if (g.grund.isEmpty() && ort)
        g.grund = ort(g.pfad);
    AdsFehlerLoeschen();
    return g;
}

namespace {

// For a run that finishes the last run's pupil: the class group of `guid`
// (KlassengruppeDerGuidLesen) is the one `gruppen` changes, under its
// account name now (into `name`); `umzug` then refuses any other group that
// bears that name by the time of the change.
struct GruppeDerGuid {
    QString grund;
    bool da = false, mitglied = false;
};
GruppeDerGuid gruppeDerGuidFestlegen(Laufgruppen& gruppen, const QString& guid,
                                     const Laufgruppen::Ortsregel& ort, const QString& konto, bool rein,
                                     QString& name, Laufgruppen::Umzug& umzug)
{
    KlassengruppeDerGuid g = KlassengruppeDerGuidLesen(guid, ort);
    GruppeDerGuid r{g.grund, g.objekt.gueltig(), false};
    if (!r.da)
        return r;
    r.mitglied = g.objekt.IsMember(konto);
    g.objekt.FehlerLoeschen();
    AdsFehlerLoeschen();
    // (A change not needed, into a group the pupil is in or out of one it
    // is not in, is neither guarded nor made.)
    if (!r.grund.isEmpty() || r.mitglied == rein)
        return r;
    name = g.name;
    // The run's groups read first (one search for all), then this one held at its place.
    (void)gruppen.gruppe(name);
    gruppen.merken(name, g.pfad);
    if (const auto x = gruppen.gruppe(name); !x || x->guid.compare(guid.trimmed(), Qt::CaseInsensitive) != 0)
        r.grund = QStringLiteral("Gruppe ") + name + QStringLiteral(" in ") + g.pfad +
                  QStringLiteral(" nicht mehr die Klassengruppe des vorigen Laufs");
    umzug = [guid = guid.trimmed()](const QString&, const Laufgruppen::Gruppe& neu) {
        return neu.guid.compare(guid, Qt::CaseInsensitive) == 0;
    };
    return r;
}

} // namespace

QString KlassengruppeAufnahmeFehler(const Laufgruppen::Ergebnis& r)
{
    if (r.verweigert)
        return QStringLiteral(" aufgenommen: ") + r.text + QStringLiteral(" ist keine Klassengruppe!");
    if (r.ort)
        return QStringLiteral(" aufgenommen - ") + r.text;
    return QStringLiteral(" aufgenommen! ") + (r.text.isEmpty() ? QStringLiteral("unbekannter Fehler") : r.text);
}

void SchuelerKontoVersetzen(PlanEintrag& e, const VersetzungEinstellungen& s, QString& praefix,
                            Schuelerbericht& b, const std::function<void()>& nachVerschieben,
                            const KontoschrittArt& art)
{
    auto log = [&b](const QString& t) { b.protokollZeile(t); };
    auto info = [&b](const QString& t) { b.fortschritt(t); };
    auto erledigt = [&art](Kontoschritt k) {
        if (art.erledigt)
            art.erledigt(k);
    };

    AdsObjekt user = AdsBinden(e.ADsPath);
    const QString rdn = user.gueltig() ? user.Name() : QString();
    // Its identity, for the move's check after a lost reply: read with it.
    const QVariant guid = user.gueltig() ? user.Get(QStringLiteral("objectGUID")) : QVariant();
    b.schrittPruefen(user);
    const QString aus = QStringLiteral("AUS");
    // What the step is about to change, journalled before the first change
    // with the values it replaces (write-ahead): a run ended in between
    // leaves each of them for the undo as maybe made.
    {
        QList<Kontoschritt> vor{Kontoschritt::Versetzt};
        if (user.gueltig()) {
            // What the undo gives back.
            b.wert(Journalwert::Beschreibung, user.Get(QStringLiteral("description")).toString());
            b.wert(Journalwert::Abteilung, user.Get(QStringLiteral("department")).toString());
            user.FehlerLoeschen();
            bool gelesen = false;
            const int uac = user.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
            user.FehlerLoeschen();
            vor << Kontoschritt::Attribute;
            // Only a change of the state is the run's.
            if (gelesen && s.deaktivieren &&
                ((e.KlasseNeu == aus && !(uac & kKontoDeaktiviert)) ||
                 (e.KlasseAlt == aus && e.KlasseNeu != aus && (uac & kKontoDeaktiviert))))
                vor << Kontoschritt::Kontostatus;
        }
        if (s.gruppeKlasse && !art.praefixFest)
            praefix = KlassengruppenPraefix(praefix);
        if (s.gruppeKlasse && (praefix + e.KlasseAlt).compare(praefix + e.KlasseNeu, Qt::CaseInsensitive) != 0)
            vor << Kontoschritt::Gruppe;
        if (art.vorhaben && !art.vorhaben(vor)) {
            b.meldung = QStringLiteral("Fehler bei der Versetzung!");
            b.kontoFehler = QStringLiteral("Journal des Laufs nicht geschrieben - nichts geändert");
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht versetzt - das Journal des Laufs konnte nicht "
                                                 "geschrieben werden, nichts geändert"));
            return;
        }
    }
    // Description and department first: the account carries the run's mark
    // before it moves, so every account the run moved shows it.
    if (user.gueltig()) {
        const QString vermerk =
            e.KlasseNeu +
            VersetzungVermerk(art.laufstart.isValid() ? art.laufstart.toLocalTime() : VersetzungsplanJetzt(),
                              e.KlasseAlt, e.KlasseNeu);
        if (SchuelerKontowerteSchreiben(user, {{QStringLiteral("description"), vermerk},
                                               {QStringLiteral("department"), e.KlasseNeu}})) {
            erledigt(Kontoschritt::Attribute);
        } else {
            // Without the run's note no undo could prove the account: it
            // stays where it is, untouched.
            b.meldung = QStringLiteral("Fehler bei der Versetzung!");
            b.kontoFehler = QStringLiteral("Beschreibung und Abteilung nicht gesetzt - ") + user.Fehlertext();
            SchuelerFehler(
                b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                       QStringLiteral(" Beschreibung und Abteilung nicht gesetzt - nicht versetzt! ") +
                       user.Fehlertext());
            b.schrittPruefen(user);
            return;
        }
        b.schrittPruefen(user);
    }
    const QString ergebnis = UserVerschieben(e.OUNeu, e.ADsPath, rdn, guid);
    const bool versetzt = ergebnis == QLatin1String("OK");
    if (versetzt) {
        b.meldung = QStringLiteral("OK");
        log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" erfolgreich versetzt!"));
        info(QStringLiteral("Suche User...") + e.Loginname);
        if (art.pfadAusZiel) {
            const AdsPfad ziel = AdsPfadZerlegen(e.OUNeu);
            e.ADsPath = AdsLdapPfad(ziel.server, rdn + QLatin1Char(',') + ziel.dn);
        } else {
            e.ADsPath = FindUser(e.Loginname);
        }
        e.Status = PlanVersetzt;
        info(QStringLiteral("User versetzt... ") + e.ADsPath.left(65) + QStringLiteral("..."));
        if (nachVerschieben)
            nachVerschieben();
        erledigt(Kontoschritt::Versetzt);
    } else {
        b.meldung = QStringLiteral("Fehler bei der Versetzung!");
        b.kontoFehler = ergebnis.isEmpty() ? QStringLiteral("unbekannter Fehler") : ergebnis;
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                              QStringLiteral(" nicht versetzt!  ") + ergebnis);
    }

    user = AdsBinden(e.ADsPath);
    b.schrittPruefen(user);

    if (s.deaktivieren && e.KlasseNeu == aus) {
        bool gelesen = false;
        const int uac = user.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
        const bool ok = user.gueltig() && gelesen &&
                        user.Put(QStringLiteral("userAccountControl"), uac | kKontoDeaktiviert) &&
                        user.SetInfo();
        if (ok) {
            log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" wurde deaktiviert (Klasse AUS)"));
            // Only a change is the run's: an account disabled before stays so after an undo.
            if (!(uac & kKontoDeaktiviert))
                erledigt(Kontoschritt::Kontostatus);
        } else {
            // A leaver whose account stays enabled could still log on.
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht deaktiviert (Klasse AUS)! ") + user.Fehlertext());
        }
        b.schrittPruefen(user);
    }
    // Back from the leavers; a leaver who stays one stays disabled.
    if (s.deaktivieren && e.KlasseAlt == aus && e.KlasseNeu != aus) {
        bool gelesen = false;
        const int uac = user.Get(QStringLiteral("userAccountControl")).toInt(&gelesen);
        if (gelesen && (uac & kKontoDeaktiviert)) {
            user.Put(QStringLiteral("userAccountControl"), uac & ~kKontoDeaktiviert);
            if (user.SetInfo())
                erledigt(Kontoschritt::Kontostatus);
        }
        b.schrittPruefen(user);
    }

    if (!s.gruppeKlasse && !art.praefixFest)
        praefix = KlassengruppenPraefix(praefix);
    // The class group follows the account: an account that stayed keeps its group.
    if (s.gruppeKlasse && versetzt)
        SchuelerKlassengruppeFolgen(e, praefix, b, art);
}

void SchuelerKlassengruppeFolgen(const PlanEintrag& e, const QString& praefix, Schuelerbericht& b,
                                 const KontoschrittArt& art)
{
    auto log = [&b](const QString& t) { b.protokollZeile(t); };
    auto erledigt = [&art](Kontoschritt k) {
        if (art.erledigt)
            art.erledigt(k);
    };
    const QString alt = praefix + e.KlasseAlt;
    const QString neu = praefix + e.KlasseNeu;
    // A class that keeps its name keeps its group.
    if (alt.compare(neu, Qt::CaseInsensitive) == 0)
        return;
    // The new group first, then out of the old one: a refused change leaves
    // the pupil in a class group, and every refusal is an error of the pupil.
    // Both changes are made where the run found the groups, the new one only
    // when it is a class group (not protected) and lies where the run's
    // class groups live; a group of the same name elsewhere (another
    // school's) is left as it is.
    Laufgruppen eigene;
    Laufgruppen& gruppen = art.gruppen ? *art.gruppen : eigene;
    // A run that finishes the last run's pupil changes the groups that run's
    // line names by GUID, under their names now; a group the guard refuses
    // or one that is gone is named in the row. (A line without a GUID: the
    // group of the name, as the forward run.)
    QString neuName = neu;
    Laufgruppen::Umzug neuUmzug = art.gruppeUmgezogen;
    GruppeDerGuid neuDerGuid{{}, true, false};
    if (!art.gruppeNeuGuid.isEmpty()) {
        neuDerGuid = gruppeDerGuidFestlegen(gruppen, art.gruppeNeuGuid, art.gruppenort, e.ADsPath, true,
                                            neuName, neuUmzug);
        if (!neuDerGuid.da && neuDerGuid.grund.isEmpty())
            neuDerGuid.grund = QStringLiteral("die Klassengruppe des vorigen Laufs ist nicht mehr da");
        if (!neuDerGuid.grund.isEmpty() && !neuDerGuid.mitglied) {
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht in Gruppe ") + neu +
                                  QStringLiteral(" aufgenommen - ") + neuDerGuid.grund);
            return;
        }
    }
    if (!neuDerGuid.mitglied) {
        const Laufgruppen::Ergebnis rein =
            gruppen.aufnehmen(e.Loginname, neuName, e.ADsPath, art.gruppenort, neuUmzug);
        if (!rein.ok()) {
            // The pupil keeps the old class group until the new one has them.
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht in Gruppe ") + neuName +
                                  KlassengruppeAufnahmeFehler(rein));
            return;
        }
        log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" in Gruppe ") + neuName +
            QStringLiteral(" erfolgreich aufgenommen!"));
        erledigt(Kontoschritt::Gruppe);
        if (art.gruppeGewechselt)
            art.gruppeGewechselt(true);
    }
    if (!art.gruppeVerlassen)
        return;
    QString altName = alt;
    Laufgruppen::Umzug altUmzug = art.gruppeUmgezogen;
    if (!art.gruppeAltGuid.isEmpty()) {
        const GruppeDerGuid g = gruppeDerGuidFestlegen(gruppen, art.gruppeAltGuid,
                                                       art.gruppenortAlt ? art.gruppenortAlt : art.gruppenort,
                                                       e.ADsPath, false, altName, altUmzug);
        // A pupil not in that group (or the group gone) has nothing to
        // leave; a group that cannot be read is named.
        if (g.da ? !g.mitglied : g.grund.isEmpty())
            return;
        if (!g.grund.isEmpty()) {
            SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                  QStringLiteral(" nicht aus Gruppe ") + alt +
                                  QStringLiteral(" entfernt - ") + g.grund);
            return;
        }
    }
    if (const Laufgruppen::Ergebnis raus = gruppen.entfernen(e.Loginname, altName, e.ADsPath, altUmzug);
        raus.ok()) {
        log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" aus Gruppe ") + altName +
            QStringLiteral(" erfolgreich entfernt!"));
        erledigt(Kontoschritt::Gruppe);
        if (art.gruppeGewechselt)
            art.gruppeGewechselt(false);
    } else if (raus.gruppe && nochInGruppe(raus.gruppe->pfad, e.ADsPath)) {
        // A pupil who was not in the old group has nothing to leave.
        SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname + QStringLiteral(" nicht aus Gruppe ") +
                              alt + QStringLiteral(" entfernt! ") +
                              (raus.text.isEmpty() ? QStringLiteral("unbekannter Fehler") : raus.text));
    }
}

bool KontoSchonImZiel(const PlanEintrag& e)
{
    const QString ziel = AdsDnSchluessel(AdsPfadZerlegen(e.OUNeu).dn);
    if (ziel.isEmpty() || ziel == AdsDnSchluessel(AdsPfadZerlegen(e.OUAlt).dn))
        return false;
    AdsObjekt u = AdsBinden(e.ADsPath);
    const bool da = u.gueltig() && u.Class().compare(QLatin1String("user"), Qt::CaseInsensitive) == 0 &&
                    u.Get(QStringLiteral("sAMAccountName")).toString().compare(e.Loginname, Qt::CaseInsensitive) ==
                        0 &&
                    AdsDnSchluessel(AdsDnEltern(u.DistinguishedName())) == ziel;
    u.FehlerLoeschen();
    AdsFehlerLoeschen();
    return da;
}

// ---------------------------------------------------------------- undo log

namespace {

QString beiseitePfad(const QString& pfad)
{
    return pfad + QStringLiteral(".vorher");
}

// Renames `von` to `nach`, replacing `nach` (a link is moved, never followed).
bool umbenennen(const QString& von, const QString& nach)
{
    return ::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

} // namespace

bool Vorgaengerlog::beiseitelegen(const QString& pfad, const std::function<bool(const QByteArray&)>& nenntAenderung)
{
    m_pfad = pfad;
    m_beiseite = false;
    const QString vorher = beiseitePfad(pfad);
    const bool vorherDa = QFileInfo(vorher).isFile() && EigeneDateiPruefen(vorher).isEmpty();
    // Only a plain file: anything else stays for the writer to refuse.
    const QFileInfo f(pfad);
    if (f.isSymLink() || !f.isFile()) {
        m_beiseite = vorherDa;
        return true;
    }
    // A file in place that names no change is no undo of anything: the one
    // aside stays the undo of the last run that changed something.
    if (vorherDa) {
        const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
        if (g.gelesen() && !nenntAenderung(g.inhalt)) {
            m_beiseite = QFile::remove(pfad);
            return m_beiseite;
        }
    }
    m_beiseite = umbenennen(pfad, vorher);
    return m_beiseite;
}

void Vorgaengerlog::zuruecklegen()
{
    if (m_beiseite)
        m_beiseite = !umbenennen(beiseitePfad(m_pfad), m_pfad);
}

bool Vorgaengerlog::abschliessen(bool geaendert)
{
    if (m_pfad.isEmpty())
        return false;
    const QString vorher = beiseitePfad(m_pfad);
    if (geaendert) {
        QFile::remove(vorher);
        return false;
    }
    // Only a file that would be read back as the program's own.
    if (!QFileInfo(vorher).isFile() || !EigeneDateiPruefen(vorher).isEmpty())
        return false;
    return umbenennen(vorher, m_pfad);
}

bool VersetzungsjournalGeaendert(const Versetzungsjournal& j)
{
    // A step begun may have been made.
    if (j.schritte != 0 || j.begonnen != 0)
        return true;
    // Rights set on an exchange folder are a change as well: the undo gives back what stood before.
    static const QStringList gemacht = {KlassenordnerSchluessel, QStringLiteral("gruppe.angelegt."),
                                        QStringLiteral("gruppe.verschoben."), TauschfreigabeSchluessel,
                                        TauschrechteSchluessel, VersetzungOUAngelegtSchluessel};
    for (auto it = j.werte.cbegin(); it != j.werte.cend(); ++it)
        for (const QString& g : gemacht)
            if (it.key().startsWith(g))
                return true;
    return false;
}

bool VersetzungslogGeaendert(const QByteArray& inhalt)
{
    const Rueckgaengigdaten d = RueckgaengiglogLesen(inhalt);
    // A damaged file counts as one that names a change: it is not dropped.
    if (d.beschaedigteZeile > 0 || VersetzungsjournalGeaendert(d.lauf))
        return true;
    for (qsizetype i = 0; i < d.eintraege.size(); ++i) {
        const Versetzungsjournal& j = d.journal.at(i);
        if (j.mitSchritten ? VersetzungsjournalGeaendert(j) : d.eintraege.at(i).Status == PlanVersetzt)
            return true;
    }
    return false;
}

bool Rueckgaengiglog::geaendert() const
{
    if (VersetzungsjournalGeaendert(m_lauf))
        return true;
    for (const Versetzungsjournal& j : m_journal)
        if (VersetzungsjournalGeaendert(j))
            return true;
    return false;
}

bool Rueckgaengiglog::beginnen(const QString& pfad, const QList<PlanEintrag>& plan,
                               const QString& fortsetzung)
{
    m_utf8 = !AnsiDarstellbar(VersetzungsplanZeilen(plan).join(QLatin1Char('\n')));
    m_fehler = m_datei.beginnen(Laufart::Versetzung, pfad, fortsetzung);
    if (!m_fehler.isEmpty())
        return false;
    const QString kopf = VersetzungsplanKopf + QStringLiteral("\r\n");
    m_fehler = m_datei.schreiben(m_utf8 ? Utf8Marke() + kopf.toUtf8() : AnsiKodieren(kopf));
    if (!m_fehler.isEmpty()) {
        // No file of this run: its record says it changed nothing.
        [[maybe_unused]] const QString leer = m_datei.abschliessen(Laufzustand::Leer);
        return false;
    }
    return true;
}

bool Rueckgaengiglog::zustandSetzen(Laufzustand z)
{
    const QString grund = m_datei.abschliessen(z);
    if (!grund.isEmpty())
        m_fehler = grund;
    return grund.isEmpty();
}

namespace {

PlanEintrag laufzeile()
{
    PlanEintrag e;
    e.Status = VersetzungslaufStatus;
    return e;
}

} // namespace

QByteArray Rueckgaengiglog::kodiert(const QString& text) const
{
    const QString zeile = text + QStringLiteral("\r\n");
    return m_utf8 ? zeile.toUtf8() : AnsiKodieren(zeile);
}

bool Rueckgaengiglog::zeileAnhaengen(const QString& text, int nummer)
{
    if (!m_datei.aktiv())
        return false;
    m_fehler = m_datei.anhaengen(kodiert(text), nummer);
    return m_fehler.isEmpty();
}

std::optional<Versetzungsjournal> Rueckgaengiglog::geschrieben(int nummer) const
{
    const std::optional<QByteArray> z = m_datei.zuletzt(nummer);
    if (!z)
        return std::nullopt;
    const QByteArray zeile = z->endsWith("\r\n") ? z->chopped(2) : *z;
    return VersetzungsjournalAusZeile(m_utf8 ? QString::fromUtf8(zeile) : AnsiDekodieren(zeile));
}

bool Rueckgaengiglog::bereit()
{
    if (!m_datei.aktiv())
        return false;
    if (const QString grund = m_datei.bereit(); !grund.isEmpty()) {
        m_fehler = grund;
        return false;
    }
    return true;
}

bool Rueckgaengiglog::anhaengen(int nummer, const PlanEintrag& e)
{
    return zeileAnhaengen(VersetzungsjournalZeile(e, nummer, m_journal.value(nummer)), nummer);
}

void Rueckgaengiglog::vormerken(int nummer, const PlanEintrag& e)
{
    if (!m_datei.aktiv())
        return;
    m_datei.vormerken(kodiert(VersetzungsjournalZeile(e, nummer, m_journal.value(nummer))), nummer);
}

bool Rueckgaengiglog::ankuendigen(int nummer, const PlanEintrag& e)
{
    const std::optional<Versetzungsjournal> dort = m_datei.aktiv() ? geschrieben(nummer) : std::nullopt;
    if (dort && !OrdnerjournalKuendigtAn(m_journal.value(nummer), *dort)) {
        vormerken(nummer, e);
        return true;
    }
    return anhaengen(nummer, e);
}

bool Rueckgaengiglog::laufAnhaengen()
{
    return zeileAnhaengen(VersetzungsjournalZeile(laufzeile(), 0, m_lauf), 0);
}

void Rueckgaengiglog::laufVormerken()
{
    if (m_datei.aktiv())
        m_datei.vormerken(kodiert(VersetzungsjournalZeile(laufzeile(), 0, m_lauf)), 0);
}

bool Rueckgaengiglog::abschliessen(const QList<PlanEintrag>& plan)
{
    QStringList zeilen{VersetzungsplanKopf};
    for (qsizetype i = 0; i < plan.size(); ++i) {
        // A planned record without steps says so: a line without the list
        // would be read as one of an older run, all of whose changes count
        // as done when its status says "versetzt".
        Versetzungsjournal j = m_journal.value(int(i + 1));
        if (plan.at(i).Status != PlanNichtVerplant)
            j.mitSchritten = true;
        zeilen << VersetzungsjournalZeile(plan.at(i), int(i + 1), j);
    }
    if (m_lauf.mitSchritten)
        zeilen << VersetzungsjournalZeile(laufzeile(), 0, m_lauf);
    m_fehler = m_datei.textSchreiben(zeilen);
    return m_fehler.isEmpty();
}

// ---------------------------------------------------------------- the run

namespace {

// The intents of the pupil's folder steps, read (nothing changed) before
// the account's first change: they go into its line with the account's
// intent, one write for all the pupil's changes, each move named as maybe
// begun. The steps then find their intents in the file and write none of
// their own. The keys the intents added, for ordnerAbsagen.
QStringList ordnerAnsagen(const PlanEintrag& e, const VersetzungEinstellungen& s, Schuelerbericht& b)
{
    if (!b.journal)
        return {};
    const QMap<QString, QString> vorher = b.journal->werte;
    // The profile settings as SchuelerProfilVersetzen takes them.
    VersetzungEinstellungen p = s;
    p.profileStrukturieren = s.homesStrukturieren;
    SchuelerOrdnerAnsagen(e, s, p, *b.journal, b.freigaben);
    QStringList neu;
    for (auto it = b.journal->werte.cbegin(); it != b.journal->werte.cend(); ++it)
        if (!vorher.contains(it.key()))
            neu << it.key();
    return neu;
}

// The folder steps are not taken after all (the account step failed, or the
// journal): their intents leave the pupil's line.
void ordnerAbsagen(Versetzungsjournal& j, const QStringList& schluessel)
{
    for (const QString& k : schluessel)
        j.werte.remove(k);
    j.begonnen &= ~OrdnerschrittBits;
}

} // namespace

void VersetzungAusfuehren()
{
    if (VersetzungLaeuft())
        return;
    const int geplant = Modul.PlanAnzahl - Modul.NichtVerplantAnzahl;
    if (Meldung(QStringLiteral("Versetzung der geplanten ") + QString::number(geplant) +
                    QStringLiteral(" Schüler jetzt starten?"),
                36, QStringLiteral("Versetzung ausführen")) != MB::AntwortYes)
        return;
    VersetzungLaeuftSetzen(true);
    struct Ende {
        ~Ende() { VersetzungLaeuftSetzen(false); }
    } ende;
    // The guards read the domain's privileged groups once for the run.
    const PrivilegierteGruppenJeLauf privilegierte;

    if (auto* d = qobject_cast<frmVersetzung_Details*>(
            FensterRegister::finden(QStringLiteral("frmVersetzung_Details"))))
        d->Entladen(false);
    const QDateTime start = VersetzungsplanJetzt();
    Modul.AbbruchGewuenscht = false;
    ProtokollDateiname() = QStringLiteral("Versetzung_") + start.toString(QStringLiteral("yyyyMMdd_HHmm")) +
                           QStringLiteral(".txt");
    const QString ordner = ProgrammUnterpfad(QStringLiteral("Logs/Versetzung"));
    QDir().mkpath(ordner);
    const QString logPfad = ordner + QLatin1Char('/') + ProtokollDateiname();
    auto log = [&logPfad](const QString& t) { LogSchreiben(logPfad, t); };

    // The roots and settings as they stand at the start.
    const auto [ouAlt, ouNeu] = VersetzungsWurzeln();
    // The window's choices are the run's: the class groups by its prefix.
    VersetzungEinstellungen s = VersetzungEinstellungenLesen();
    s.praefixAusEinstellungen = true;

    log(VersetzungLogRahmen());
    log(QStringLiteral("Versetzung gestartet! ") + VersetzungZeittext(start));
    log(QStringLiteral("Quellcontainer: ") + ouAlt);
    log(QStringLiteral("Zielcontainer: ") + ouNeu);
    log(VersetzungLogRahmen());
    log(QString());

    // Without its undo log the run does not start. The one of the run
    // before is kept aside until this run shows whether it changed anything.
    // A run cut off before continues: its file is kept aside and undone with this one's.
    // The last run's file, proven once against its record for what follows.
    const Laufpruefung davor = LaufdateiPruefen(Laufart::Versetzung, VersetzungsLogPfad());
    SchuelerRestkopien restkopien(Laufart::Versetzung, davor);
    // A pupil found in its new class already (a run made again) is one of
    // SchuelerImZiel (an account moved there by another hand is refused
    // below as moved since the plan). The pupils the last run moved and left their folders behind: this run
    // finishes them, and continues that run (also one that ended) so that
    // one undo takes back both.
    QString fortsetzung = SchuelerLaufFortsetzung(
        davor, VersetzungsLogPfad(), s, restkopien, Modul.PlanAnzahl,
        [](int i) -> std::optional<PlanEintrag> {
            PlanEintrag e = PlanEintragLesen(i);
            if (e.Status == PlanNichtVerplant)
                return std::nullopt;
            return e;
        });
    // So is one that moved pupils and left an exchange folder, its rights or
    // its share of their classes unmade: this run makes them.
    if (fortsetzung.isEmpty() && restkopien.kontenImLauf() && KlassentauschverzeichnisseOffen(s))
        fortsetzung = SchuelerLaufFortsetzen(davor, VersetzungsLogPfad(), true);
    Vorgaengerlog vorgaenger;
    Rueckgaengiglog rueck;
    const bool beiseite = vorgaenger.beiseitelegen(VersetzungsLogPfad(), VersetzungslogGeaendert);
    if (!beiseite || !rueck.beginnen(VersetzungsLogPfad(), PlanEintraegeAlle(), fortsetzung)) {
        vorgaenger.zuruecklegen();
        LaufFortsetzungZuruecklegen(VersetzungsLogPfad(), fortsetzung);
        const QString text =
            QStringLiteral("Fehler bei der Speicherung des Versetzungslogs!\r\n") +
            QStringLiteral("Die Datei konnte nicht geschrieben werden: ") +
            QDir::toNativeSeparators(VersetzungsLogPfad()) +
            (rueck.fehler().isEmpty() ? QString() : QStringLiteral("\r\n") + rueck.fehler()) +
            QStringLiteral("\r\nDie Versetzung wurde nicht gestartet.");
        log(QStringLiteral("FEHLER! Versetzungslog nicht geschrieben - Versetzung nicht gestartet: ") +
            QDir::toNativeSeparators(VersetzungsLogPfad()));
        Meldung(text, 16, QStringLiteral("Versetzung ausführen"));
        return;
    }
    Modul.AD_Geaendert = true;
    // The class OUs the planning window made are this run's: its undo
    // removes them when they are empty again.
    QStringList ous;
    for (const QString& pfad : std::exchange(VersetzungAngelegteOUs(), {}))
        if (AdsBinden(pfad).gueltig())
            ous << pfad;
    for (qsizetype k = 0; k < ous.size(); ++k) {
        rueck.lauf().werte.insert(VersetzungOUAngelegtSchluessel + QString::number(k + 1), ous.at(k));
        rueck.lauf().werte.insert(OUGuidSchluessel + QString::number(k + 1), RueckgaengigGuid(ous.at(k)));
        const QDateTime angelegt = AdsBinden(ous.at(k)).Get(QStringLiteral("whenCreated")).toDateTime();
        if (angelegt.isValid())
            rueck.lauf().werte.insert(OUZeitSchluessel + QString::number(k + 1),
                                      angelegt.toUTC().toString(Qt::ISODate));
    }
    // What the undo proves against the directory: the run's start (its
    // record's, by the domain controller's clock) and its two school-year
    // roots with their GUIDs.
    // The same start is the note in the description of each account it moves.
    const QDateTime laufstart = rueck.start();
    rueck.lauf().werte.insert(Journalwert::Laufstart, laufstart.toString(Qt::ISODateWithMs));
    for (const auto& [wurzel, dn, guid] :
         {std::tuple{ouAlt, Journalwert::WurzelAlt, Journalwert::WurzelAltGuid},
          std::tuple{ouNeu, Journalwert::WurzelNeu, Journalwert::WurzelNeuGuid}}) {
        AdsObjekt o = AdsBinden(wurzel);
        if (!o.gueltig())
            continue;
        rueck.lauf().werte.insert(dn, o.DistinguishedName());
        rueck.lauf().werte.insert(guid, RueckgaengigGuid(wurzel));
    }
    KlassengruppenEinstellung gruppen = KlassengruppenLesen();
    gruppen.praefix = VersetzungsKlassengruppenPraefix(s);
    gruppen.wurzeln = {ouAlt, ouNeu};
    // A run continuing the last one keeps the container that run's own line
    // names for them (none: their class OUs): a class group moved elsewhere
    // since makes no place.
    const std::optional<QString> fortgesetzt =
        fortsetzung.isEmpty() ? std::nullopt : restkopien.gruppenContainer();
    if (s.gruppeKlasse && fortgesetzt && !gruppen.inKlassenOU && gruppen.container.isEmpty())
        gruppen.importContainer = *fortgesetzt;
    else if (s.gruppeKlasse)
        KlassengruppenImportContainer(gruppen, gruppen.praefix, PlanEintraegeAlle());
    // The settings it works by: its undo takes them from here, with the
    // container its class groups are made in (the import's, without one of
    // their own), before the first is made.
    LaufeinstellungenEintragen(
        rueck.lauf().werte,
        LaufeinstellungenAus(s, gruppen.praefix,
                             gruppen.container.isEmpty() ? gruppen.importContainer : gruppen.container));
    rueck.lauf().mitSchritten = true;
    // A journal that cannot be appended stops the run: nothing more changes.
    bool journalFehler = !rueck.laufAnhaengen();

    Form<frmProtokollVersetzung>().laufVorbereiten();
    Sanduhr sanduhr;

    // The exchange phase's failures: no pupil's, counted in the total and named at the end.
    QStringList tauschFehler;
    if (!journalFehler) {
        Schuelerbericht phase;
        phase.log = log;
        phase.info = [](const QString& t) { VersetzungsErgebnisfenster().infoZeigen(t); };
        phase.journal = &rueck.lauf();
        phase.journalSchreiben = [&rueck, &journalFehler] {
            if (!rueck.laufAnhaengen())
                journalFehler = true;
        };
        phase.journalGeschrieben = [&journalFehler] { return !journalFehler; };
        if (s.gruppeKlasse)
            KlassengruppenAnlegen(ouNeu, s, gruppen, phase);
        if (s.klassenverzeichnis && !journalFehler)
            tauschFehler = KlassentauschverzeichnisseAnlegen(s, phase);
        if (!tauschFehler.isEmpty())
            Form<frmProtokollVersetzung>().fehlerNachtragen(QString(), int(tauschFehler.size()));
    }

    // The account step leaves the class groups to the run's own step.
    VersetzungEinstellungen konto = s;
    konto.gruppeKlasse = false;
    int erledigt = 0;
    // Every pupil the run takes up, once, by what became of its account.
    Laufzaehlung zaehlung;
    const Versetzungsrahmen rahmen{{ouAlt}, {ouNeu, ouAlt}, false};
    bool abgebrochen = false;
    // Failures outside the pupils' rows, named in the closing message.
    QStringList weitere = tauschFehler;
    // A run stopped after place `nach` (`vomBenutzer`, else halted): the
    // planned pupils behind it were never tried.
    auto anhalten = [&](int nach, bool vomBenutzer = false) {
        abgebrochen = true;
        LaufzaehlungAnhalten(
            zaehlung, nach + 1, Modul.PlanAnzahl,
            [](int k) { return PlanEintragLesen(k).Status != PlanNichtVerplant; }, vomBenutzer);
    };
    // A journal that cannot be appended stops the run with its reason.
    auto journalAnhalten = [&](int nach) {
        const QString text =
            QStringLiteral("Versetzungslog konnte nicht geschrieben werden - Versetzung angehalten: ") +
            QDir::toNativeSeparators(VersetzungsLogPfad()) +
            (rueck.fehler().isEmpty() ? QString() : QStringLiteral(" (") + rueck.fehler() + QLatin1Char(')'));
        log(QStringLiteral("FEHLER! ") + text + QStringLiteral(" nach Platz ") + QString::number(nach));
        Meldung(text, 16, QStringLiteral("Versetzung angehalten"));
        anhalten(nach);
    };
    // A domain controller that no longer answers stops the run after place
    // `nach`: nothing more could be done, journalled or undone.
    auto verzeichnisAnhalten = [&](const QString& pfad, int nach) {
        QString fehler;
        if (!LaufVerzeichnisWeg(pfad, &fehler))
            return false;
        const QString text =
            QStringLiteral("Domänencontroller antwortet nicht mehr - Versetzung angehalten: ") + fehler;
        log(QStringLiteral("FEHLER! ") + text + QStringLiteral(" nach Platz ") + QString::number(nach));
        weitere << text;
        anhalten(nach);
        return true;
    };
    // A pupil whose account is in its new class's OU already (a run made
    // twice): nothing to do; its row says so, nothing is journalled. When
    // its folders are not where a finished run leaves them and the last run
    // did not move it (another run before, another hand), the row is an
    // error that says what is left: this run does not finish them, so that
    // the undo of that run still takes back all it did.
    // One the last run moved whose folders it left behind is finished by
    // this one (`fertigstellen`, the account where it is now).
    std::optional<PlanEintrag> fertigstellen;
    auto schonVersetzt = [&log, &zaehlung, &restkopien, &s, &fertigstellen](int i) {
        fertigstellen.reset();
        PlanEintrag e = PlanEintragLesen(i);
        const std::optional<QStringList> rest = SchuelerImZiel(e, s, &restkopien);
        if (!rest)
            return false;
        if (SchuelerFertigstellen(e, *rest, &restkopien)) {
            fertigstellen = e;
            return false;
        }
        ++zaehlung.unveraendert;
        if (!rest->isEmpty()) {
            const QString text = SchuelerOrdnerZurueckgelassenText(e.KlasseNeu, *rest,
                                                                   QStringLiteral("die vorige Versetzung"));
            log(QStringLiteral("FEHLER! User: ") + e.Loginname + QLatin1Char(' ') + text);
            VersetzungsErgebnisfenster().schuelerZeile(
                e.Loginname, 1,
                {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu + QLatin1Char(' '), e.OUNeu, e.ProfilNeu,
                 e.HomeNeu, text});
            return true;
        }
        // Only the account's place is known: the row says that, not that the
        // pupil's folders are where the plan wants them.
        log(QStringLiteral("User: ") + e.Loginname + QStringLiteral(" ist bereits in ") + e.KlasseNeu +
            QStringLiteral(" - nicht erneut versetzt"));
        VersetzungsErgebnisfenster().schuelerZeile(
            e.Loginname, 0,
            {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu + QLatin1Char(' '), e.OUNeu, e.ProfilNeu,
             e.HomeNeu,
             QStringLiteral("Konto bereits in ") + e.KlasseNeu + QStringLiteral(" - nicht erneut versetzt")});
        return true;
    };
    for (int i = 1; i <= Modul.PlanAnzahl; ++i) {
        // The pupil's reads, once each, as the directory is at its turn: the
        // look whether it is done already and the checks of its steps.
        std::optional<AdsLesespanne> spanne(std::in_place);
        if (PlanEintragLesen(i).Status == PlanNichtVerplant || schonVersetzt(i))
            continue;
        QCoreApplication::processEvents();
        VersetzungsErgebnisfenster().activateWindow();
        if (Modul.AbbruchGewuenscht) {
            // What the question's answer leaves to do reads the directory anew.
            spanne.reset();
            spanne.emplace();
        }
        if (LaufabbruchBestaetigt(QStringLiteral("Versetzungsvorgang"))) {
            anhalten(i - 1, true);
            break;
        }
        // Nothing more may change once a line cannot be appended: it could
        // not be undone.
        if (journalFehler || !rueck.bereit()) {
            journalAnhalten(i - 1);
            break;
        }
        ++erledigt;
        PlanEintrag e = fertigstellen ? *fertigstellen : PlanEintragLesen(i);
        {
            frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
            p.infoSetzen(QStringLiteral("Verbinde mich mit User... ") + e.ADsPath.left(60) +
                         QStringLiteral("..."));
            p.titelSetzen(QString::number(erledigt) + QStringLiteral(". User: ") + e.ADsPath);
            p.neuZeichnen();
        }
        // The shares the pupil's steps go by: listed once for all of them.
        Freigabenstand freigaben;
        Schuelerbericht b;
        b.log = log;
        b.freigaben = &freigaben;
        b.info = [](const QString& t) { VersetzungsErgebnisfenster().infoZeigen(t); };
        b.journal = &rueck.journal(i);
        b.restkopien = &restkopien;
        b.journalSchreiben = [&rueck, &e, &journalFehler, i] {
            *PlanEintragAn(i) = e;
            if (!rueck.ankuendigen(i, e))
                journalFehler = true;
        };
        b.journalGeschrieben = [&journalFehler] { return !journalFehler; };
        b.journalAngesagt = [&rueck, i] { return rueck.angesagt(i); };
        b.journalNachholen = [&rueck, &e, &journalFehler, i] {
            *PlanEintragAn(i) = e;
            if (!rueck.anhaengen(i, e))
                journalFehler = true;
        };
        b.journalVormerken = [&rueck, &e, i] {
            *PlanEintragAn(i) = e;
            rueck.vormerken(i, e);
        };
        KontoschrittArt art;
        art.laufstart = laufstart;
        // The account's new place is the move's target: no search by login.
        art.pfadAusZiel = true;
        // The class-group change is read before the account moves: its
        // intent goes into the account's line, one write for both.
        KlassengruppenWechsel gruppenwechsel;
        // The folder steps' intents go with the account's (they follow an
        // account step that writes the run's mark).
        QStringList ordnerAngesagt;
        art.vorhaben = [&b, &e, &s, &gruppen, &gruppenwechsel, &ordnerAngesagt](const QList<Kontoschritt>& vor) {
            unsigned bits = 0;
            for (Kontoschritt k : vor)
                bits |= k == Kontoschritt::Versetzt     ? unsigned(VsVersetzt)
                        : k == Kontoschritt::Attribute  ? unsigned(VsAttribute)
                        : k == Kontoschritt::Kontostatus ? unsigned(e.KlasseNeu == QLatin1String("AUS")
                                                                        ? VsDeaktiviert
                                                                        : VsAktiviert)
                                                         : 0u;
            gruppenwechsel = SchuelerKlassengruppeVorhaben(e, s, gruppen, b);
            if (bits & VsAttribute)
                ordnerAngesagt = ordnerAnsagen(e, s, b);
            return b.vorhaben(bits | gruppenwechsel.schritte | (b.journal->begonnen & OrdnerschrittBits));
        };
        art.erledigt = [&b, &e](Kontoschritt k) {
            switch (k) {
            case Kontoschritt::Versetzt: break; // marked right after the move
            case Kontoschritt::Attribute: b.erledigt(VsAttribute); break;
            case Kontoschritt::Kontostatus:
                b.erledigt(e.KlasseNeu == QLatin1String("AUS") ? VsDeaktiviert : VsAktiviert);
                break;
            case Kontoschritt::Gruppe: break; // the run's own step below
            }
        };
        // Only a pupil of the source root's class OUs moves, into a class OU
        // of the run's roots; any other row is refused in its row.
        // (One the last run moved is proven by its GUID in that run's file.)
        if (const QString grund = fertigstellen ? QString() : KontoVersetzenVerweigert(e.ADsPath, e.OUNeu, rahmen);
            !grund.isEmpty()) {
            // Not refused but not reached: the domain controller is gone.
            if (verzeichnisAnhalten(e.ADsPath, i - 1))
                break;
            ++zaehlung.verweigert;
            log(QStringLiteral("FEHLER! User: ") + e.Loginname + QStringLiteral(" nicht versetzt - ") + grund);
            frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
            p.schuelerZeile(e.Loginname, 1,
                            {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu + QLatin1Char(' '), e.OUNeu,
                             e.ProfilNeu, e.HomeNeu, QStringLiteral("Nicht versetzt: ") + grund});
            melden(Versetzungspunkt::ZeileGeschrieben, erledigt);
            continue;
        }
        if (fertigstellen) {
            // Moved by the last run, its folders left behind: only what is
            // left of them, announced in its line before the first change.
            SchuelerFertigstellenBeginnen(e, b);
            b.wert(Journalwert::Guid, RueckgaengigGuid(e.ADsPath));
            const QStringList angesagt = ordnerAnsagen(e, s, b);
            if (!b.vorhaben(rueck.journal(i).begonnen & OrdnerschrittBits) || journalFehler) {
                ordnerAbsagen(rueck.journal(i), angesagt);
                SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                      QStringLiteral(" Versetzungslog nicht geschrieben - Ordner nicht versetzt: ") +
                                      rueck.fehler());
            } else {
                b.ausgang();
                SchuelerHomeVersetzen(e, s, b);
                SchuelerProfilVersetzen(e, s, b);
                // The class group change the last run may not have reached.
                // The groups are those the last run's line names by GUID.
                if (!journalFehler)
                    SchuelerKlassengruppeWechseln(
                        e, s, gruppen, b, KlassengruppenWechsel{},
                        restkopien.klassengruppen(rueck.journal(i).werte.value(Journalwert::Guid)));
                // What is still not where a finished run leaves it is named.
                SchuelerFertigstellenPruefen(e, s, b);
            }
        } else {
            // The class OUs it moves between, by their GUIDs in the run's line
            // before the move: the undo finds them again renamed. The line goes
            // with the pupil's first, which announces the move.
            const bool alteOU = RueckgaengigKlassenOUEintragen(rueck.lauf().werte, e.OUAlt);
            if (RueckgaengigKlassenOUEintragen(rueck.lauf().werte, e.OUNeu) || alteOU)
                rueck.laufVormerken();
            // The account the line is about, as the directory knows it.
            b.wert(Journalwert::Guid, RueckgaengigGuid(e.ADsPath));
            QString praefix = gruppen.praefix;
            SchuelerKontoVersetzen(
                e, konto, praefix, b,
                [&] {
                    b.erledigt(VsVersetzt);
                    melden(Versetzungspunkt::KontoVersetzt, erledigt);
                },
                art);
            // The account steps' outcome in one line.
            b.ausgang();
            if (!journalFehler)
                SchuelerKlassengruppeWechseln(e, s, gruppen, b, gruppenwechsel);
            // The folders only of an account that carries the run's mark: an
            // undo proves its steps by it. Nothing more once a line could not
            // be written: the row says so.
            if (journalFehler || !(rueck.journal(i).schritte & VsAttribute))
                ordnerAbsagen(rueck.journal(i), ordnerAngesagt);
            if (journalFehler) {
                SchuelerFehler(b, QStringLiteral("FEHLER! User: ") + e.Loginname +
                                      QStringLiteral(" Versetzungslog nicht geschrieben - weitere Schritte nicht "
                                                     "ausgeführt: ") +
                                      rueck.fehler());
            } else if (rueck.journal(i).schritte & VsAttribute) {
                SchuelerHomeVersetzen(e, s, b);
                SchuelerProfilVersetzen(e, s, b);
            } else {
                SchuelerFehler(b,
                               QStringLiteral("FEHLER! User: ") + e.Loginname +
                                   QStringLiteral(" Ordner nicht versetzt - der Vermerk des Laufs fehlt in der "
                                                  "Beschreibung"));
            }
        }
        // The pupil's outcome goes with the next write of the run (the next
        // pupil's intent, or the file written whole at the end): one record
        // write for both. A line that still announces a step goes at once.
        *PlanEintragAn(i) = e;
        if (!rueck.ankuendigen(i, e))
            journalFehler = true;
        if (journalFehler)
            SchuelerJournalFehler(b, e.Loginname, QStringLiteral("Versetzungslog"), rueck.fehler());
        // Counted by its account: moved also when a folder or share failed.
        ++(e.Status == PlanVersetzt ? zaehlung.versetzt : zaehlung.nichtVersetzt);
        // "OK" only when every step of the pupil succeeded.
        if (b.fehler > 0 && b.meldung == QLatin1String("OK"))
            b.meldung = QStringLiteral("Fehler bei der Versetzung!");

        frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
        p.infoSetzen(QStringLiteral("versetzt: ") + e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu +
                     QStringLiteral(" - ") + e.Loginname);
        p.schuelerZeile(e.Loginname, b.fehler,
                        {e.KlasseAlt + QStringLiteral(" -> ") + e.KlasseNeu + QLatin1Char(' '), e.OUNeu,
                         e.ProfilNeu, e.HomeNeu, b.meldung});
        melden(Versetzungspunkt::ZeileGeschrieben, erledigt);
        if (journalFehler) {
            journalAnhalten(i);
            break;
        }
        if (b.fehler > 0 && verzeichnisAnhalten(e.ADsPath, i))
            break;
    }

    frmProtokollVersetzung& p = VersetzungsErgebnisfenster();
    // Each pupil taken up has one row: those with errors are the failed ones.
    zaehlung.fehlerhaft = VersetzungFehlerhafteZeilen(p.ListView1, zaehlung.bearbeitet());
    p.titelSetzen(Laufschlusstitel(zaehlung, Laufwort::Versetzung));
    if (!abgebrochen)
        p.fortschrittSetzen(p.PB1->maximum());
    // The columns fit before the closing message shows.
    lvAutosizeControl(VersetzungsErgebnisfenster().ListView1);
    VersetzungEndblock(log, start, zaehlung, Laufwort::Versetzung,
                       QStringLiteral("Versetzung beendet! Dauer: "), weitere);
    // The undo asks about the same pupils; a run that changed nothing has
    // nothing to take back.
    // Those it took up: not the pupils a halted run never tried.
    if (rueck.geaendert())
        rueck.lauf().werte.insert(Journalwert::Laufanzahl, QString::number(zaehlung.bearbeitet()));

    // A run that changed nothing leaves the undo of the run before in place;
    // one that changed something keeps its own and drops the earlier.
    const bool geaendert = rueck.geaendert();
    const bool vorgaengerZurueck =
        !geaendert &&
        (LaufFortsetzungZuruecklegen(VersetzungsLogPfad(), fortsetzung) || vorgaenger.abschliessen(false));
    bool geschrieben = vorgaengerZurueck || rueck.abschliessen(PlanEintraegeAlle());
    // The record says how the run ended; the undo reads the file by it.
    geschrieben = rueck.zustandSetzen(!geaendert    ? Laufzustand::Leer
                                      : abgebrochen ? Laufzustand::Abgebrochen
                                                    : Laufzustand::Fertig) &&
                  geschrieben;
    if (!geschrieben)
        Meldung(QStringLiteral("Fehler bei der Speicherung des Versetzungslogs!\r\n") +
                    QStringLiteral("Die Datei konnte nicht geschrieben werden: ") +
                    QDir::toNativeSeparators(VersetzungsLogPfad()) +
                    (rueck.fehler().isEmpty() ? QString() : QStringLiteral("\r\n") + rueck.fehler()),
                0, QString());
    else if (!geaendert)
        Meldung(QStringLiteral("Die Versetzung hat nichts geändert.") +
                    (vorgaengerZurueck ? QStringLiteral("\r\nDie zuvor ausgeführte Versetzung kann weiterhin über "
                                                        "das Menü <VERSETZUNG> rückgängig gemacht werden!")
                                       : QString()),
                64, QStringLiteral("Rückgängig"));
    else
        Meldung(QStringLiteral(
                    "Die soeben ausgeführte Versetzung kann über das Menü <VERSETZUNG> wieder rückgängig "
                    "gemacht werden!"),
                64, QStringLiteral("Rückgängig"));
    if (geaendert)
        vorgaenger.abschliessen(true);
    if (Meldung(QStringLiteral("Wollen Sie die ausführliche Protokolldatei ansehen?"), 36,
                QStringLiteral("Logfile ansehen?")) == MB::AntwortYes) {
        if (BefehlsumgebungAktuell().dateiAnzeigen)
            BefehlsumgebungAktuell().dateiAnzeigen(logPfad);
    }
    Modul.AD_Geaendert = true;
}
