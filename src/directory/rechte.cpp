/*
 * Sets folder and share permissions, ownership and inheritance by turning acl.exe-style switch
 * texts into RechteAuftrag orders for the active Dateiserver; the command lines built here are
 * only log text. Folder calls are first checked and prepared, then carried out together, then
 * logged one by one, so that calls on one folder share a request but keep their own results. The
 * standard patterns add the entries of the table in Modul to fixed ones, so an empty table leaves
 * just the fixed ones. VererbungAufschub remembers moved folders until their inheritance is
 * refreshed, by itself or by a rights call on the same folder.
 */
#include "directory/rechte.h"

#include "core/ansi.h"
#include "core/debuglog.h"
#include "core/state.h"
#include "directory/ordner.h"
#include "directory/uncpfade.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/dateiserver.h"
#include "platform/fileserver/trustee.h"

#include <QSet>
#include <QDir>
#include <functional>
#include <optional>
#include <exception>
#include <utility>

namespace {

// Entries use the indexes 1 to 8, since the counter is raised before a slot is written; ACLTabelle
// reads them from 1 as well.
constexpr int MaxACLEintraege = 8;
const QString Anf = QStringLiteral("\"");

// What a right switch and an action switch ask for; nothing when the tool
// would not know them.
std::optional<Recht> rechtAusSchalter(const QString& schalter)
{
    // The text is searched, not split, so blanks and an added /sid do not matter: " /full /sid"
    // gives Vollzugriff. If a text held several rights, the first hit in the order full, change,
    // read, write would win.
    const QString s = schalter.toLower();
    if (s.contains(QLatin1String("/full")))
        return Recht::Vollzugriff;
    if (s.contains(QLatin1String("/change")))
        return Recht::Aendern;
    if (s.contains(QLatin1String("/read")))
        return Recht::Lesen;
    if (s.contains(QLatin1String("/write")))
        return Recht::Schreiben;
    return std::nullopt;
}

std::optional<RechteAktion> aktionAusSchalter(const QString& schalter, const QString& art)
{
    // Exactly two words are accepted, and the first must name the kind of object. With `art`
    // "dir", " /dir /grant" gives Hinzufuegen, while " /share /grant" gives nothing and the call
    // ends as an invalid parameter.
    const QStringList t = schalter.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (t.size() != 2 || t[0] != QLatin1Char('/') + art)
        return std::nullopt;
    if (t[1] == QLatin1String("/grant"))
        return RechteAktion::Hinzufuegen;
    if (t[1] == QLatin1String("/set"))
        return RechteAktion::Setzen;
    return std::nullopt;
}

int ersterFehler(std::initializer_list<RechteErgebnis> ergebnisse)
{
    // Callers write the calls themselves into the braced list, so they run from left to right and
    // a failure does not hold back the later ones. The code returned is that of the earliest
    // failure.
    for (const auto& e : ergebnisse) {
        if (!e.ok())
            return e.code;
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------- table

void ACLTabelleLeeren()
{
    for (auto& e : Modul.ACLEintraege)
        e = ACLEintrag{};
    Modul.ACLEintraegeAnzahl = 0;
}

bool ACLEintragHinzufuegen(const QString& trustee, const QString& recht)
{
    // A ninth entry is refused and logged; the eight already stored and the counter stay as they
    // are.
    if (Modul.ACLEintraegeAnzahl >= MaxACLEintraege) {
        Debuglog(QStringLiteral(
            "Fehler Verzeichnisrechte setzen: Zu viele ACL-Einträge! Beschränkt auf 8 Gruppeneinträge"));
        return false;
    }
    ++Modul.ACLEintraegeAnzahl;
    Modul.ACLEintraege[Modul.ACLEintraegeAnzahl] = ACLEintrag{trustee, recht};
    return true;
}

QString ACLRechtAusWort(const QString& wort)
{
    // "write" and "change" both become /change. An unknown word gives an empty text, which
    // rechtAusSchalter maps to no right, so a call made with it fails instead of granting
    // something by default.
    const QString w = wort.trimmed().toLower();
    if (w == QLatin1String("full"))
        return QStringLiteral(" /full ");
    if (w == QLatin1String("read"))
        return QStringLiteral(" /read ");
    if (w == QLatin1String("write") || w == QLatin1String("change"))
        return QStringLiteral(" /change ");
    return {};
}

bool IstAdministratorenTrustee(const QString& trustee)
{
    // Matches the bare name in either language or the name behind the current domain, in any case;
    // another prefix is not recognised. Callers then use the group's SID in place of the name,
    // which does not depend on the system's language.
    const QString t = trustee.trimmed();
    for (const char* name : {"Administratoren", "Administrators"}) {
        const QString n = QLatin1String(name);
        if (t.compare(n, Qt::CaseInsensitive) == 0 ||
            t.compare(Modul.Domaene + QLatin1Char('\\') + n, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- trustees

void DomaeneFuellen()
{
    // The directory is asked only while the name is empty, so a domain set earlier is kept. The
    // rights functions call this first because both the completed trustee name and the lookup path
    // are built from it.
    if (Modul.Domaene.isEmpty())
        Modul.Domaene = AdsSystemInformation().DomainShortName;
}

QString TrusteeVervollstaendigen(const QString& trustee)
{
    // Only a text of the form "S-1-…" is a SID; a name that merely starts
    // with "S" is a name.
    if (IstSidText(trustee.trimmed()) || trustee.contains(QLatin1Char('\\')))
        return QLatin1Char(' ') + trustee;
    // With the domain SCHULE, "5a" becomes " SCHULE\5a". The leading blank belongs to the result,
    // so callers that pass the name on to the file server trim it.
    return QLatin1Char(' ') + Modul.Domaene + QLatin1Char('\\') + trustee;
}

bool TrusteePruefen(const QString& trustee, const QString& domaene)
{
    QString name = trustee;
    if (name.contains(QLatin1Char('\\')))
        name = name.section(QLatin1Char('\\'), 1, 1);
    const QString basis = QStringLiteral("WinNT://") + domaene + QLatin1Char('/') + name;
    // A trustee found is found for the read span (a run's pupil step): its
    // folders and shares name the same few accounts and groups.
    static quint64 spanne = 0;
    // Holds lower-case paths, because account names do not differ by case. Only hits are kept: an
    // account missing now may be created later in the same span and must then be found.
    static QSet<QString> gefundenInSpanne;
    // A new span number drops what the last span found, so an account deleted in between is looked
    // up again. With the number 0 nothing is stored or taken from the set.
    if (spanne != AdsLesespanneNummer()) {
        spanne = AdsLesespanneNummer();
        gefundenInSpanne.clear();
    }
    if (spanne != 0 && gefundenInSpanne.contains(basis.toLower()))
        return true;
    bool gefunden = AdsBinden(basis + QStringLiteral(",user")).gueltig();
    if (!gefunden)
        gefunden = AdsBinden(basis + QStringLiteral(",group")).gueltig();
    // The Administrators' SID is no account name, so the two binds above cannot be relied on to
    // find it. It counts as present, which lets the share functions pass it through this check.
    if (name.trimmed() == Sid::Administratoren)
        gefunden = true;
    // A failed bind is a normal answer here, for instance when a group is first tried as a user;
    // its error must not be taken for one of the caller's next directory call.
    AdsFehlerLoeschen();
    if (gefunden && spanne != 0)
        gefundenInSpanne.insert(basis.toLower());
    return gefunden;
}

// ---------------------------------------------------------------- folder and share rights

namespace {

// One folder-rights call of the tool's pattern: what its checks found
// (logged when its result is), the change it asks for and the tool's line.
struct Ordnerrecht {
    QString ordner;
    QString abgelehnt; // a check refused the call: its result, logged with `grund`
    QString grund;
    std::optional<RechteAuftrag> auftrag; // empty: the switches are not the tool's (87)
    // Text for the debug log; what is really changed stands in `auftrag` alone.
    QString zeile;
};

// erreichbar: the folder's check, once for all the calls on one folder;
// auffrischen: the folder's inheritance taken anew in the same walk.
Ordnerrecht ordnerrechtVorbereiten(const QString& ordner, const QString& trustee, const QString& recht,
                                   const QString& aktion, bool schuetzen,
                                   const std::function<bool()>& erreichbar, bool auffrischen = false)
{
    Ordnerrecht o;
    o.ordner = ordner;
    DomaeneFuellen();
    const QString vollstaendig = TrusteeVervollstaendigen(trustee);
    const QString name = vollstaendig.trimmed();
    // A SID goes to the file server without a lookup. The trustee is checked before the folder, so
    // when both are missing the result names the trustee.
    if (!IstSidText(name) && !TrusteePruefen(vollstaendig, Modul.Domaene)) {
        o.grund = QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Verzeichnisrechte: User/Gruppe: ") +
                  vollstaendig + QStringLiteral(" nicht gefunden. -> Abbruch");
        o.abgelehnt = QStringLiteral("Trustee (User/Gruppe) nicht gefunden!");
        return o;
    }
    if (!erreichbar()) {
        o.grund = QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Verzeichnisrechte: Verzeichnis: ") +
                  ordner + QStringLiteral(" nicht gefunden. -> Abbruch");
        o.abgelehnt = QStringLiteral("Verzeichnis nicht gefunden!");
        return o;
    }
    // Protection needs both the caller's wish and the SetaclVerwenden setting. Without the setting
    // the call still grants the right but leaves the folder's inheritance alone.
    const bool geschuetzt = schuetzen && Modul.SetaclVerwenden;
    const QString suffix = geschuetzt ? QStringLiteral(" /p:no_dont_copy /r:cont_obj")
                                      : QStringLiteral(" /i:cont_obj_inh /p:yes /r:cont_obj");
    o.zeile = QStringLiteral("acl.exe ") + Anf + ordner + Anf + aktion + QStringLiteral(" ") + Anf + name +
              Anf + QStringLiteral(" ") + recht + suffix;
    const auto r = rechtAusSchalter(recht);
    const auto a = aktionAusSchalter(aktion, QStringLiteral("dir"));
    // When a switch is not understood the order stays empty while `abgelehnt` is empty too. That
    // pair marks a call that is logged like a sent one but reported with the invalid-parameter
    // code.
    if (r && a) {
        RechteAuftrag auftrag;
        auftrag.aktion = *a;
        auftrag.trustee = name;
        auftrag.recht = *r;
        auftrag.vererbbar = true;
        // Protecting drops what the folder inherited; otherwise its
        // inheritance stays as it is (a folder protected by the first call
        // of the fixed pattern stays protected).
        auftrag.schutz = geschuetzt ? Schutz::GeschuetztOhneKopie : Schutz::Unveraendert;
        auftrag.rekursiv = true;
        auftrag.auffrischen = auffrischen;
        o.auftrag = auftrag;
    }
    return o;
}

// The call's log lines and result once its change was made (code).
QString ordnerrechtAbschliessen(const Ordnerrecht& o, int code)
{
    // A refused call logs its reason and never its command line, as nothing was sent for it;
    // `code` is not looked at in that case.
    if (!o.abgelehnt.isEmpty()) {
        Debuglog(o.grund);
        return o.abgelehnt;
    }
    Debuglog(o.zeile);
    if (code == 0) {
        Debuglog(QStringLiteral("OK! Setzen der Verzeichnisrechte auf -> ") + o.ordner);
        return QStringLiteral("OK");
    }
    Debuglog(QStringLiteral("!!!FEHLER!!! Nr:") + QString::number(code) +
             QStringLiteral(" beim Setzen der Verzeichnisrechte auf ") + o.ordner +
             QStringLiteral(" -> wahrscheinlich keine Rechte gesetzt!"));
    return QStringLiteral("!!! Fehler !!! ") + QString::number(code) +
           QStringLiteral(" beim Setzen der Verzeichnisrechte!");
}

// Several calls on one folder: the changes the checks let through made
// together (the file server walks the folder's tree once), then each call's
// lines and result in their order, each followed by what `danach` logs.
QStringList ordnerrechteAusfuehren(const QList<Ordnerrecht>& aufrufe,
                                   const std::function<void(qsizetype, const QString&)>& danach = {})
{
    // Refused calls are left out, so this list can be shorter than `aufrufe`. If it is empty, the
    // file server is not asked at all.
    QList<RechteAuftrag> auftraege;
    for (const Ordnerrecht& o : aufrufe)
        if (o.abgelehnt.isEmpty() && o.auftrag)
            auftraege.append(*o.auftrag);
    const QList<RechteErgebnis> ergebnisse =
        auftraege.isEmpty() ? QList<RechteErgebnis>{}
                            : DateiserverAktiv().rechteSetzenFolge(aufrufe.first().ordner, auftraege);
    QStringList texte;
    // Counts only the calls that were sent, to keep results and calls in step. If the first of
    // three calls was refused, the second takes result 0 and the third result 1. Should the server
    // return fewer results than orders, the rest count as invalid parameters, not as successes.
    qsizetype n = 0;
    for (const Ordnerrecht& o : aufrufe) {
        int code = Rechtefehler::UngueltigerParameter;
        if (o.abgelehnt.isEmpty() && o.auftrag)
            code = ergebnisse.value(n++, RechteErgebnis{Rechtefehler::UngueltigerParameter, {}}).code;
        texte << ordnerrechtAbschliessen(o, code);
        // Runs straight after the call's own log lines, so the caller's line for a call stands
        // next to them in the log.
        if (danach)
            danach(texte.size() - 1, texte.last());
    }
    return texte;
}

} // namespace

QString VerzeichnisrechteSetzen(const QString& ordner, const QString& trustee, const QString& recht,
                                const QString& aktion, bool schuetzen)
{
    // A batch of one: it yields one text per call, even for a refused one, so first() has an
    // element to return.
    return ordnerrechteAusfuehren({ordnerrechtVorbereiten(ordner, trustee, recht, aktion, schuetzen,
                                                          [&] { return OrdnerErreichbar(ordner); })})
        .first();
}

namespace {

int freigaberechtAusfuehren(const QString& freigabePfad, const QString& trustee, const QString& recht,
                            const QString& aktion, bool geschuetzt)
{
    const auto r = rechtAusSchalter(recht);
    const auto a = aktionAusSchalter(aktion, QStringLiteral("share"));
    bool serverOk = false, freigabeOk = false;
    // Server and share are cut from the UNC path, as the file server takes them apart:
    // \\SRV1\Daten gives SRV1 and Daten. The switches are judged first, so wrong switches and a
    // wrong path together give the invalid-parameter code, not the invalid-name one.
    const QString server = UNC_Server(freigabePfad, &serverOk);
    const QString freigabe = UNC_Freigabe(freigabePfad, &freigabeOk);
    if (!r || !a)
        return Rechtefehler::UngueltigerParameter;
    if (!freigabePfad.startsWith(QLatin1String("\\\\")) || !serverOk || !freigabeOk)
        return Rechtefehler::UngueltigerName;
    RechteAuftrag auftrag;
    auftrag.aktion = *a;
    auftrag.trustee = trustee;
    auftrag.recht = *r;
    auftrag.schutz = geschuetzt ? Schutz::GeschuetztOhneKopie : Schutz::Unveraendert;
    return DateiserverAktiv().freigaberechteSetzen(server, freigabe, auftrag).code;
}

} // namespace

QString FreigaberechteSetzen(const QString& freigabePfad, const QString& trustee, const QString& recht,
                             const QString& aktion, bool schuetzen)
{
    DomaeneFuellen();
    // Unlike the folder calls, this check gets the trustee as passed, SIDs included; the name is
    // completed only after it has been found.
    if (!TrusteePruefen(trustee, Modul.Domaene)) {
        Debuglog(QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Freigaberechte: User/Gruppe: ") +
                 trustee + QStringLiteral(" nicht gefunden. -> Abbruch"));
        return QStringLiteral("Trustee (User/Gruppe) nicht gefunden!");
    }
    const QString name = TrusteeVervollstaendigen(trustee).trimmed();
    // An unreachable path is only logged here and does not end the call, in contrast to the folder
    // calls. The file server's answer below decides the result.
    if (!OrdnerErreichbar(freigabePfad))
        Debuglog(QStringLiteral("!!!FEHLER!!! Fehler beim Setzen der Freigaberechte: Verzeichnis: ") +
                 freigabePfad + QStringLiteral(" nicht gefunden."));
    const bool geschuetzt = schuetzen && Modul.SetaclVerwenden;
    const QString zeile = QStringLiteral("acl.exe ") + Anf + freigabePfad + Anf + aktion +
                          QStringLiteral(" ") + Anf + name + Anf + QStringLiteral(" ") + recht +
                          (geschuetzt ? QStringLiteral(" /p:no_dont_copy") : QString());
    const int code = freigaberechtAusfuehren(freigabePfad, name, recht, aktion, geschuetzt);
    Debuglog(zeile);
    if (code == 0) {
        Debuglog(QStringLiteral("Setzen der Freigaberechte auf ") + freigabePfad + QStringLiteral(" -> OK!"));
        return QStringLiteral("OK");
    }
    Debuglog(QStringLiteral("!!!FEHLER!!! Nr:") + QString::number(code) +
             QStringLiteral(" beim Setzen der Freigaberechte auf ") + freigabePfad +
             QStringLiteral(" -> wahrscheinlich keine Rechte gesetzt!"));
    return QStringLiteral("Fehler ") + QString::number(code) +
           QStringLiteral(" beim Setzen der Freigaberechte!");
}

// ---------------------------------------------------------------- refreshes put off

namespace {

QString auffrischen(const QString& ordner)
{
    // Empty means the folder now inherits from where it lies; otherwise the text is logged here
    // and returned for the caller's list of failures.
    const RechteErgebnis r = DateiserverAktiv().vererbungAuffrischen(ordner);
    if (r.ok())
        return {};
    const QString t = ordner + QStringLiteral(" erbt nicht vom neuen Ort - ") + r.text;
    Debuglog(QStringLiteral("FEHLER! ") + t);
    return t;
}

} // namespace

VererbungAufschub::VererbungAufschub(bool an) : m_an(an) {}

VererbungAufschub::~VererbungAufschub()
{
    // A run ended by an exception makes no change more; otherwise each
    // failure is in the debug log (the caller's row has nachholen's).
    if (m_an && std::uncaught_exceptions() == 0)
        (void)nachholen();
}

QStringList VererbungAufschub::nachholen()
{
    QStringList fehler;
    // The list is emptied before the walk, so each folder is tried once: a second call, or the
    // destructor after an explicit call, finds nothing left to do. Folders that failed are
    // reported, not put back.
    const QStringList l = std::exchange(m_ordner, {});
    for (const QString& o : l)
        if (const QString f = auffrischen(o); !f.isEmpty())
            fehler << f;
    return fehler;
}

qsizetype VererbungAufschub::stelle(const QString& ordner) const
{
    // Paths are stored through BackslashEntfernen and compared without regard to case, so the path
    // asked for has to go through the same function or a remembered folder would be missed.
    const QString o = BackslashEntfernen(ordner);
    for (qsizetype i = 0; i < m_ordner.size(); ++i)
        if (m_ordner.at(i).compare(o, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool VererbungAufschub::nehmen(const QString& ordner)
{
    // True means the entry is gone from the list, and with it the duty to refresh passes to the
    // caller; nachholen will no longer do it.
    const qsizetype i = stelle(ordner);
    if (i >= 0)
        m_ordner.removeAt(i);
    return i >= 0;
}

void VererbungAufschub::merken(const QString& ziel, const QString& quelle)
{
    (void)nehmen(quelle);
    // The source was dropped first, since nothing lies there any more after the move. A folder
    // moved from A to B and then from B to C thus leaves only C, and a target already noted is not
    // added twice.
    if (m_an && stelle(ziel) < 0)
        m_ordner << BackslashEntfernen(ziel);
}

// ---------------------------------------------------------------- fixed patterns

QStringList OrdnerrechteSetzen(const QString& ordner, const QList<ACLEintrag>& tabelle,
                               const OrdnerrechteArt& art)
{
    // The folder is looked for once; each trustee as its call comes.
    std::optional<bool> da;
    // The lookup waits until a trustee has passed its check, and its answer then serves the other
    // calls. If every trustee is refused, the folder is not looked for at all.
    const auto erreichbar = [&] {
        if (!da)
            da = OrdnerErreichbar(ordner);
        return *da;
    };
    // A folder a move left with what its old place passed on: this walk
    // takes its inheritance anew as well.
    const bool frisch = art.aufschub && art.aufschub->nehmen(ordner);
    QList<Ordnerrecht> aufrufe;
    QStringList wer, praefixe;
    // The three lists grow together, so the index that ordnerrechteAusfuehren hands back finds the
    // name and the log prefix of the same call.
    const auto aufruf = [&](const QString& trustee, const QString& recht, const QString& aktion,
                            bool schuetzen, const QString& name, const QString& praefix) {
        aufrufe << ordnerrechtVorbereiten(ordner, trustee, recht, aktion, schuetzen, erreichbar, frisch);
        wer << name;
        praefixe << praefix;
    };
    // This call has to come first: it is the only one that may protect the folder and drop
    // inherited entries. The later ones leave the protection as they find it and add the fixed and
    // the table's entries.
    aufruf(QStringLiteral("Administrator"), QStringLiteral(" /full"), QStringLiteral(" /dir /grant"), true,
           QStringLiteral("Administrator"), art.ordnerPraefix);
    if (art.administratorenGewaehren)
        aufruf(Sid::Administratoren, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
               QStringLiteral("Administratoren ") + Sid::Administratoren, art.ordnerPraefix);
    // The system account is named by SID, which needs no lookup in the domain and holds for any
    // system language.
    aufruf(Sid::System, QStringLiteral(" /full /sid"), QStringLiteral(" /dir /set"), false,
           QStringLiteral("Lokales System"), art.ordnerPraefix);
    for (const ACLEintrag& e : tabelle) {
        if (IstAdministratorenTrustee(e.Trustee))
            aufruf(Sid::Administratoren, e.Recht + QStringLiteral(" /sid"), QStringLiteral(" /dir /set"),
                   false, e.Trustee, art.eintragPraefix);
        else
            aufruf(e.Trustee, e.Recht, QStringLiteral(" /dir /set"), false, e.Trustee, art.eintragPraefix);
    }
    QStringList fehler;
    // Each result is handled as it comes, in `danach`.
    (void)ordnerrechteAusfuehren(aufrufe, [&](qsizetype i, const QString& r) {
        // The text "OK" is the mark of success throughout; any other text becomes an entry in the
        // returned list, led by the trustee's name.
        Debuglog(r + praefixe.at(i) + ordner + QStringLiteral(" - für: ") + wer.at(i));
        if (r != QLatin1String("OK"))
            fehler << wer.at(i) + QStringLiteral(": ") + r;
    });
    // A call failed: the tree may not have been walked whole; it inherits
    // from where it is all the same.
    if (frisch && !fehler.isEmpty())
        if (const QString f = auffrischen(ordner); !f.isEmpty())
            fehler << f;
    return fehler;
}

QList<ACLEintrag> ACLTabelle()
{
    QList<ACLEintrag> t;
    // Bounds the loop to the slots 1 to 8 even if the counter in Modul was set elsewhere to
    // something outside that range. A counter of 3 gives the entries 1, 2 and 3, and 0 gives an
    // empty list.
    const int anzahl = std::clamp(Modul.ACLEintraegeAnzahl, 0, MaxACLEintraege);
    for (int i = 1; i <= anzahl; ++i)
        t << Modul.ACLEintraege[i];
    return t;
}

QStringList RechteOrdnerStandardSetzen(const QString& ordner)
{
    return OrdnerrechteSetzen(ordner, ACLTabelle());
}

QStringList FreigaberechteTabelleSetzen(const QString& pfad, const QList<ACLEintrag>& tabelle,
                                        const QString& praefix)
{
    QStringList fehler;
    for (const ACLEintrag& eintrag : tabelle) {
        // The entry's own right is not used on the share: each trustee gets full access there.
        // Over the network Windows applies the stricter of share and folder rights, so the
        // folder's entries set the real limit.
        const QString e =
            IstAdministratorenTrustee(eintrag.Trustee)
                ? FreigaberechteSetzen(pfad, Sid::Administratoren, QStringLiteral(" /full /sid"),
                                       QStringLiteral(" /share /grant"), false)
                : FreigaberechteSetzen(pfad, eintrag.Trustee, QStringLiteral(" /full"),
                                       QStringLiteral(" /share /grant"), false);
        Debuglog(e + praefix + pfad + QStringLiteral(" - für: ") + eintrag.Trustee);
        if (e != QLatin1String("OK"))
            fehler << eintrag.Trustee + QStringLiteral(": ") + e;
    }
    return fehler;
}

void FreigaberechteStandardSetzen(const QString& server, const QString& freigabe)
{
    const QString pfad = QStringLiteral("\\\\") + server + QLatin1Char('\\') + freigabe;
    // This call protects the share only when SetaclVerwenden is on, while the one after it asks
    // for protection regardless of the setting. Its failure is logged and does not stop the rest.
    QString e = FreigaberechteSetzen(pfad, QStringLiteral("Administrator"), QStringLiteral(" /full"),
                                     QStringLiteral(" /share /grant"), true);
    Debuglog(e + QStringLiteral(" -> Sammeländerung - Freigaberechte setzen auf: ") + pfad +
             QStringLiteral(" - für: ") + QStringLiteral("Administrator"));
    // The domain's Administrator once more, protected and unlogged, as the
    // only entry before the table's entries are added.
    freigaberechtAusfuehren(pfad, Modul.Domaene + QStringLiteral("\\Administrator"), QStringLiteral(" /full"),
                            QStringLiteral(" /share /grant"), true);
    // Failures go to the debug log only: the callers have no row to show them in.
    (void)FreigaberechteTabelleSetzen(pfad, ACLTabelle(),
                                      QStringLiteral(" -> Userimport - Freigaberechte setzen auf: "));
}

// ---------------------------------------------------------------- ownership and inheritance

QString BesitzUebernehmen(const QString& pfad, const QString& trustee, const QString& recht,
                          const QString& art)
{
    // The owner is always the Administrators group; trustee and right are
    // what the callers pass for it.
    Q_UNUSED(recht);
    DomaeneFuellen();
    TrusteeVervollstaendigen(trustee);
    // Only "Folder" works on the whole tree and checks that the path is reachable; any other value
    // handles the path by itself, and a missing one shows up as an error of the file server.
    const bool baum = art == QLatin1String("Folder");
    if (baum && !OrdnerErreichbar(pfad)) {
        Debuglog(QStringLiteral("!!!FEHLER!!! Fehler bei Besitzübernahme Verzeichnis: ") + pfad +
                 QStringLiteral(" nicht gefunden."));
        return QStringLiteral("Verzeichnis nicht gefunden!");
    }
    const QString toollog = ProgrammUnterpfad(QStringLiteral("Logs/Debug/Setacl_Debuglog.txt"));
    const QString zeile =
        baum ? ProgrammUnterpfad(QStringLiteral("BIN/SetACL.exe -on ")) + Anf + pfad + Anf +
                   QStringLiteral(
                       " -ot file -actn setprot -op \"dacl:np;sacl:nc\" -rec cont_obj -actn setowner"
                       " -ownr \"n:S-1-5-32-544\" -silent -ignoreerr")
             : ProgrammUnterpfad(QStringLiteral("BIN/setacl.exe -on ")) + Anf + pfad + Anf +
                   QStringLiteral(" -ot file -actn setprot -op \"dacl:np;sacl:nc\" -actn setowner"
                                  " -ownr \"n:S-1-5-32-544\" -log ") +
                   Anf + toollog + Anf + QStringLiteral(" -silent -ignoreerr");
    Dateiserver& ds = DateiserverAktiv();
    // Ownership comes first because on Windows an owner can normally change an object's
    // permissions even where they grant nothing. The protection is lifted even if this fails, and
    // the earlier of two errors is the one reported.
    const RechteErgebnis besitzer = ds.besitzerSetzen(pfad, Sid::Administratoren, baum);
    const RechteErgebnis schutz = ds.schutzSetzen(pfad, Schutz::Vererben, baum);
    const int code = ersterFehler({besitzer, schutz});
    if (!baum) {
        // The tool's own log of a single file's ownership.
        QDir().mkpath(ProgrammUnterpfad(QStringLiteral("Logs/Debug")));
        AnsiZeileAnhaengen(toollog, LogZeitstempel(QDateTime::currentDateTime()) + QStringLiteral(" - ") +
                                        pfad +
                                        QStringLiteral(": Besitzer S-1-5-32-544, Schutz aufgehoben -> ") +
                                        (code == 0 ? QStringLiteral("OK") : QString::number(code)));
    }
    Debuglog(zeile);
    if (code == 0) {
        Debuglog(QStringLiteral("Besitz erfolgreich übernommen: ") + pfad + QStringLiteral(" -> OK!"));
        return QStringLiteral("OK");
    }
    Debuglog(QStringLiteral("!!!FEHLER!!! Nr:") + QString::number(code) +
             QStringLiteral(" bei der Besitzübernahme von ") + pfad +
             QStringLiteral(" -> wahrscheinlich keine Zugriffsrechte!"));
    return QStringLiteral("Fehler ") + QString::number(code) + QStringLiteral(" bei der Besitzübernahme!");
}

bool VererbungZuruecksetzen(const QString& ordner)
{
    bool alle = true;
    Dateiserver& ds = DateiserverAktiv();
    const QString kopf = Anf + ProgrammUnterpfad(QStringLiteral("BIN/setacl.exe")) + Anf +
                         QStringLiteral(" -on ") + Anf + ordner + Anf;
    // Records a step that has already run: its code feeds the overall result and picks the last of
    // three log lines. One failed step makes the result false but does not keep the next steps
    // from running.
    const auto schritt = [&](const QString& erste, const QString& optionen, int code, const QString& ok,
                             const QString& fehler) {
        alle = alle && code == 0;
        Debuglog(erste + ordner);
        Debuglog(kopf + optionen);
        Debuglog((code == 0 ? ok : fehler) + ordner);
    };

    // Inheritance off (keeping copies of what was inherited), the folder's
    // own entries cleared first, everything below inheriting from it again.
    int code = ersterFehler({ds.rechteEntfernen(ordner, QString(), false),
                             ds.schutzSetzen(ordner, Schutz::GeschuetztMitKopie, false),
                             ds.kinderZuruecksetzen(ordner)});
    schritt(QStringLiteral("Vererbung deaktivieren - "),
            QStringLiteral(
                " -ot file -actn setprot -op dacl:p_c;sacl:p_c -actn clear -clr dacl,sacl -actn rstchldrn"
                " -rst dacl,sacl -rec cont_obj -ignoreerr"),
            code, QStringLiteral("Erfolgreich! Vererbung deaktiviert: "),
            QStringLiteral("!!! FEHLER! Vererbung NICHT deaktiviert: "));

    // This has to follow the step above: an inherited entry cannot be taken off the folder itself,
    // but once inheritance was turned into copies, the Users group's entry is the folder's own and
    // can be removed.
    code = ds.rechteEntfernen(ordner, Sid::Benutzer, true).code;
    schritt(
        QStringLiteral("Benutzergruppe entfernen - "),
        QStringLiteral(" -ot file -actn trustee -trst n1:S-1-5-32-545;s1:y;ta:remtrst;w:dacl -rec cont_obj"
                       " -ignoreerr"),
        code, QStringLiteral("Erfolgreich! Benutzergruppe entfernt: "),
        QStringLiteral("!!! FEHLER! Benutzergruppe nicht entfernt: "));

    RechteAuftrag voll;
    voll.aktion = RechteAktion::Hinzufuegen;
    voll.recht = Recht::Vollzugriff;
    voll.vererbbar = true;
    // Both orders are copies of the same template and differ only in the trustee, so a change to
    // the right or its inheritance belongs in `voll`.
    RechteAuftrag system = voll, admins = voll;
    system.trustee = Sid::System;
    admins.trustee = Sid::Administratoren;
    // Both in one walk of the folder: the second call would read again what the first wrote.
    const QList<RechteErgebnis> voller = ds.rechteSetzenFolge(ordner, {system, admins});
    // Two orders share one step in the log, so the step counts as failed when either did, with the
    // code for the system account taking precedence.
    code = ersterFehler({voller.value(0), voller.value(1)});
    schritt(QStringLiteral("System Vollzugriff - "),
            QStringLiteral(" -ot file -actn ace -ace n:SYSTEM;p:full -ace n:S-1-5-32-544;p:full"), code,
            QStringLiteral("Erfolgreich! System Vollzugriff: "),
            QStringLiteral("!!! FEHLER! System Vollzugriff: "));
    return alle;
}

QStringList KlassenprofilordnerRechteSetzen(const QString& ordner, const QString& klassengruppe, bool neu)
{
    QStringList fehler;
    // Only a new folder is reset; on an existing one that would throw away entries set since. A
    // failed reset is noted, and the class group still gets its right.
    if (neu && !VererbungZuruecksetzen(ordner))
        fehler << QStringLiteral("Vererbung nicht zurückgesetzt");
    // Without a class group the work ends here, and the list tells only how the reset went.
    if (klassengruppe.isEmpty())
        return fehler;
    // " /write" is passed directly and gives Recht::Schreiben, whereas the word "write" in
    // ACLRechtAusWort leads to /change and so to Recht::Aendern.
    const QString r = VerzeichnisrechteSetzen(ordner, klassengruppe, QStringLiteral(" /write"),
                                              QStringLiteral(" /dir /set"), false);
    Debuglog(r + QStringLiteral(" Setzen der Verzeichnisrechte auf -> ") + ordner + QStringLiteral(" - für: ") +
             klassengruppe);
    if (r != QLatin1String("OK"))
        fehler << QStringLiteral("Fehler beim Setzen der Rechte! - ") + r;
    return fehler;
}
