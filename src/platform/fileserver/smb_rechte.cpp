// The SMB backend: rights of folders and files, shares and their rights,
// drives and printers.

#include "platform/fileserver/rechteergebnis.h"
#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_intern.h"
#include "platform/fileserver/eingebettet_intern.h"
#include "platform/fileserver/trustee.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// ---------------------------------------------------------------- security descriptors

namespace {

constexpr quint32 GenerischAlles = 0x10000000, GenerischAusfuehren = 0x20000000, GenerischSchreiben = 0x40000000,
                  GenerischLesen = 0x80000000;

// Generic rights as the file system grants them.
quint32 abgebildet(quint32 m)
{
    quint32 r = m & 0x0FFFFFFF;
    if (m & GenerischAlles)
        r |= Maske::Voll;
    if (m & GenerischLesen)
        r |= 0x120089;
    if (m & GenerischSchreiben)
        r |= 0x120116;
    if (m & GenerischAusfuehren)
        r |= 0x1200a0;
    return r;
}


} // namespace

Recht SmbRechtAusMaske(quint32 maske)
{
    const quint32 m = abgebildet(maske);
    if ((m & Maske::Voll) == Maske::Voll)
        return Recht::Vollzugriff;
    if ((m & Maske::Aendern) == Maske::Aendern)
        return Recht::Aendern;
    if ((m & Maske::Schreiben) == Maske::Schreiben && !(m & Maske::LesenDaten))
        return Recht::Schreiben;
    return Recht::Lesen;
}

quint32 SmbMaske(Recht recht)
{
    switch (recht) {
    case Recht::Vollzugriff: return Maske::Voll;
    case Recht::Aendern: return Maske::Aendern;
    case Recht::Schreiben: return Maske::Schreiben;
    case Recht::Lesen: break;
    }
    return Maske::Lesen;
}

SmbSd SmbSdAusJson(const QJsonObject& j)
{
    SmbSd sd;
    sd.besitzer = j.value(QStringLiteral("besitzer")).toString();
    sd.gruppe = j.value(QStringLiteral("gruppe")).toString();
    sd.typ = j.value(QStringLiteral("typ")).toInt();
    for (const QJsonValue v : j.value(QStringLiteral("aces")).toArray()) {
        const QJsonObject a = v.toObject();
        sd.aces.append({a.value(QStringLiteral("sid")).toString(), a.value(QStringLiteral("typ")).toInt(),
                        a.value(QStringLiteral("flags")).toInt(), quint32(a.value(QStringLiteral("maske")).toDouble())});
    }
    return sd;
}

QJsonObject SmbSdJson(const SmbSd& sd)
{
    QJsonArray aces;
    for (const SmbAce& a : sd.aces)
        aces.append(QJsonObject{{QStringLiteral("sid"), a.sid},
                                {QStringLiteral("typ"), a.typ},
                                {QStringLiteral("flags"), a.flags},
                                {QStringLiteral("maske"), double(a.maske)}});
    // Only protection is the caller's to set; the list is always marked as
    // taking part in inheritance, so the server passes it on to new objects
    // as inherited entries.
    return {{QStringLiteral("besitzer"), sd.besitzer},
            {QStringLiteral("typ"), (sd.typ & SdTyp::Geschuetzt) | SdTyp::AutoVererbt | SdTyp::AutoVererbenAnfordern},
            {QStringLiteral("aces"), aces}};
}

std::optional<SmbSd> SmbDateiserver::Intern::sdLesen(const SmbOrt& ort, QString* fehler)
{
    const QJsonObject a = hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("sd")},
                                          {QStringLiteral("server"), ort.server},
                                          {QStringLiteral("freigabe"), ort.freigabe},
                                          {QStringLiteral("pfad"), ort.relativ()}});
    if (!a.value(QStringLiteral("ok")).toBool()) {
        if (fehler)
            *fehler = a.value(QStringLiteral("text")).toString();
        return std::nullopt;
    }
    return SmbSdAusJson(a.value(QStringLiteral("sd")).toObject());
}

bool SmbDateiserver::Intern::sdSchreiben(const SmbOrt& ort, const SmbSd& sd, bool dacl, bool besitzer, QString* fehler)
{
    const QJsonObject a = hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("sd_setzen")},
                                          {QStringLiteral("server"), ort.server},
                                          {QStringLiteral("freigabe"), ort.freigabe},
                                          {QStringLiteral("pfad"), ort.relativ()},
                                          {QStringLiteral("dacl"), dacl},
                                          {QStringLiteral("besitzer"), besitzer},
                                          {QStringLiteral("sd"), SmbSdJson(sd)}});
    if (!a.value(QStringLiteral("ok")).toBool()) {
        if (fehler)
            *fehler = a.value(QStringLiteral("text")).toString();
        return false;
    }
    return true;
}

namespace {

// The descriptors of a folder's entries, one request for all: each its list
// or its error. halten: the helper keeps them open for the write of
// sdListeSchreiben that follows.
struct SdGelesen {
    std::optional<SmbSd> sd;
    QString fehler;
};
QList<SdGelesen> sdListeLesen(SmbDateiserver::Intern& d, const SmbOrt& ordner, const QList<DateiEintrag>& eintraege)
{
    QJsonArray pfade;
    for (const DateiEintrag& e : eintraege)
        pfade.append(ordner.kind(e.name).relativ());
    const QJsonObject a = d.hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("sd")},
                                            {QStringLiteral("server"), ordner.server},
                                            {QStringLiteral("freigabe"), ordner.freigabe},
                                            {QStringLiteral("pfade"), pfade},
                                            {QStringLiteral("halten"), true}});
    const QJsonArray liste = a.value(QStringLiteral("liste")).toArray();
    QList<SdGelesen> r(eintraege.size());
    for (qsizetype i = 0; i < r.size(); ++i) {
        // A request that failed whole fails each object with its text.
        const QJsonObject x = a.value(QStringLiteral("ok")).toBool() ? liste.at(i).toObject() : a;
        if (x.value(QStringLiteral("ok")).toBool())
            r[i].sd = SmbSdAusJson(x.value(QStringLiteral("sd")).toObject());
        else
            r[i].fehler = x.value(QStringLiteral("text")).toString();
    }
    return r;
}

// The lists of some of a folder's entries written, one request for all
// (also for none: it ends the helper's holding of what sdListeLesen read;
// any later request of the helper ends it as well). Each object is tried on
// its own; per object empty when written, else its error.
QStringList sdListeSchreiben(SmbDateiserver::Intern& d, const SmbOrt& ordner,
                             const QList<std::pair<QString, SmbSd>>& eintraege)
{
    QJsonArray liste;
    for (const auto& [name, sd] : eintraege)
        liste.append(QJsonObject{{QStringLiteral("pfad"), ordner.kind(name).relativ()},
                                 {QStringLiteral("sd"), SmbSdJson(sd)}});
    const QJsonObject a = d.hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("sd_setzen")},
                                            {QStringLiteral("server"), ordner.server},
                                            {QStringLiteral("freigabe"), ordner.freigabe},
                                            {QStringLiteral("eintraege"), liste}});
    const QJsonArray antworten = a.value(QStringLiteral("liste")).toArray();
    QStringList r;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const QJsonObject x = a.value(QStringLiteral("ok")).toBool() ? antworten.at(i).toObject() : a;
        r << (x.value(QStringLiteral("ok")).toBool() ? QString() : x.value(QStringLiteral("text")).toString());
    }
    return r;
}

} // namespace

QString SmbDateiserver::Intern::sidName(const QString& sid)
{
    if (const auto it = sidNamen.constFind(sid); it != sidNamen.constEnd())
        return *it;
    const auto t = TrusteePrueferAktiv().aufloesen(sid);
    const QString name = t ? t->name : sid;
    sidNamen.insert(sid, name);
    return name;
}

// ---------------------------------------------------------------- inheritance

namespace {

QList<SmbAce> eigene(const QList<SmbAce>& aces)
{
    QList<SmbAce> l;
    for (const SmbAce& a : aces) {
        if (!(a.flags & AceFlag::Vererbt))
            l.append(a);
    }
    return l;
}

// What a child takes over from its parent's list.
QList<SmbAce> vererbte(const QList<SmbAce>& eltern, bool kindIstOrdner)
{
    QList<SmbAce> l;
    for (const SmbAce& a : eltern) {
        const bool oi = a.flags & AceFlag::Objekte;
        const bool ci = a.flags & AceFlag::Container;
        const bool np = a.flags & AceFlag::NichtWeiter;
        SmbAce k = a;
        if (kindIstOrdner) {
            if (ci)
                k.flags = (np ? 0 : (a.flags & (AceFlag::Objekte | AceFlag::Container))) | AceFlag::Vererbt;
            else if (oi && !np)
                k.flags = AceFlag::Objekte | AceFlag::NurVererben | AceFlag::Vererbt;
            else
                continue;
        } else if (oi) {
            k.flags = AceFlag::Vererbt;
        } else {
            continue;
        }
        if (!(k.flags & AceFlag::NurVererben))
            k.maske = abgebildet(k.maske);
        // An entry the parent holds twice (its own and one it inherited)
        // reaches the child once.
        if (!l.contains(k))
            l.append(k);
    }
    return l;
}

void neuVererben(SmbSd& sd, const QList<SmbAce>& eltern, bool ordner)
{
    sd.aces = eigene(sd.aces);
    if (!sd.geschuetzt())
        sd.aces += vererbte(eltern, ordner);
}

void schutzAnwenden(SmbSd& sd, Schutz schutz)
{
    switch (schutz) {
    case Schutz::Unveraendert: break;
    case Schutz::Vererben: sd.typ &= ~SdTyp::Geschuetzt; break;
    case Schutz::GeschuetztOhneKopie:
        sd.aces = eigene(sd.aces);
        sd.typ |= SdTyp::Geschuetzt;
        break;
    case Schutz::GeschuetztMitKopie:
        if (!sd.geschuetzt()) {
            // What was inherited becomes the object's own before the link is cut.
            for (SmbAce& a : sd.aces)
                a.flags &= ~AceFlag::Vererbt;
            sd.typ |= SdTyp::Geschuetzt;
        }
        break;
    }
}

// The trustee's own allow entry, granted or set.
void eintragen(SmbSd& sd, const QString& sid, const RechteAuftrag& auftrag, bool ordner)
{
    Recht recht = auftrag.recht;
    bool vererbbar = auftrag.vererbbar;
    QList<SmbAce> neu;
    qsizetype stelle = -1;
    for (const SmbAce& a : std::as_const(sd.aces)) {
        const bool eigenerZugriff = a.sid == sid && a.typ == 0 && !(a.flags & AceFlag::Vererbt);
        if (!eigenerZugriff) {
            neu.append(a);
            continue;
        }
        if (stelle < 0)
            stelle = neu.size();
        if (auftrag.aktion == RechteAktion::Hinzufuegen && !(a.flags & AceFlag::NurVererben)) {
            const Recht bisher = SmbRechtAusMaske(a.maske);
            if (RechtRang(bisher) > RechtRang(recht))
                recht = bisher;
            vererbbar = vererbbar || (a.flags & (AceFlag::Objekte | AceFlag::Container));
        }
    }
    SmbAce ace{sid, 0, ordner && vererbbar ? AceFlag::Objekte | AceFlag::Container : 0, SmbMaske(recht)};
    if (stelle < 0) {
        // After the own entries, before the inherited ones.
        stelle = 0;
        while (stelle < neu.size() && !(neu[stelle].flags & AceFlag::Vererbt))
            ++stelle;
    }
    neu.insert(stelle, ace);
    sd.aces = neu;
}

using SdAenderung = std::function<void(SmbSd&, bool ordner)>;

} // namespace

// A change of rights on one object and what follows from it below: every
// object that inherits takes the new entries over (the server does not pass
// them on by itself). rekursiv applies the change to every object below too.
class SmbRechtelauf {
public:
    SmbRechtelauf(SmbDateiserver::Intern& d, SdAenderung aenderung, bool rekursiv,
                  bool nurBeiAenderung = false, bool auffrischen = false)
        : m_d(d), m_aenderung(std::move(aenderung)), m_rekursiv(rekursiv), m_nurBeiAenderung(nurBeiAenderung),
          m_auffrischen(auffrischen)
    {
    }

    // The parent's list as the caller read it just before: not read again.
    void elternVorgeben(const QList<SmbAce>& aces) { m_eltern = aces; }

    RechteErgebnis wurzel(const SmbOrt& ort, bool nurKinder = false)
    {
        SmbStat st;
        if (m_d.statKurz(ort, &st) != 0)
            return fehlt(ort);
        QString text;
        // A walk that takes the object's inherited entries anew needs its
        // parent's list as well: both in one request.
        const auto sd = !nurKinder && m_auffrischen && !m_eltern && !ort.istWurzel() ? mitElternLesen(ort, &text)
                                                                                     : m_d.sdLesen(ort, &text);
        if (!sd)
            return RechteFehler(Rechtefehler::ZugriffVerweigert, text);
        SmbSd neu = *sd;
        bool anders = nurKinder;
        if (!nurKinder) {
            m_aenderung(neu, st.ordner);
            if ((sd->geschuetzt() || m_auffrischen) && !neu.geschuetzt())
                neuVererben(neu, elternAces(ort), st.ordner);
            anders = !gleich(*sd, neu);
            if (anders && !m_d.sdSchreiben(ort, neu, true, false, &text))
                return RechteFehler(Rechtefehler::ZugriffVerweigert, text);
        }
        // A refresh whose object keeps its list (a folder moved between
        // class folders of the same rights) passes nothing new on: what lies
        // below inherited that very list at the old place.
        if (st.ordner && (anders || !m_nurBeiAenderung))
            kinder(ort, neu.aces, nurKinder || m_rekursiv);
        // The entries the last read holds open go before the walk ends,
        // so that nothing stays open in the folder after it.
        if (m_gehalten)
            std::ignore = sdListeSchreiben(m_d, *m_gehalten, {});
        return m_fehler;
    }

private:
    static bool gleich(const SmbSd& a, const SmbSd& b)
    {
        return a.aces == b.aces && (a.typ & SdTyp::Geschuetzt) == (b.typ & SdTyp::Geschuetzt);
    }

    RechteErgebnis fehlt(const SmbOrt& ort)
    {
        SmbStat st;
        const bool elternDa = !ort.istWurzel() && m_d.stat(ort.eltern(), &st) == 0 && st.ordner;
        return RechteFehler(elternDa ? Rechtefehler::DateiNichtGefunden : Rechtefehler::PfadNichtGefunden,
                            VBFehlertext(VBFehler::PfadNichtGefunden));
    }

    // The object's list and its parent's, read in one request; the parent's
    // is kept for elternAces (none when it cannot be read, as there).
    std::optional<SmbSd> mitElternLesen(const SmbOrt& ort, QString* fehler)
    {
        const SmbOrt eltern = ort.eltern();
        const QJsonObject a = m_d.hilfe->anfrage({{QStringLiteral("op"), QStringLiteral("sd")},
                                                  {QStringLiteral("server"), ort.server},
                                                  {QStringLiteral("freigabe"), ort.freigabe},
                                                  {QStringLiteral("pfade"), QJsonArray{ort.relativ(), eltern.relativ()}}});
        const QJsonArray liste = a.value(QStringLiteral("liste")).toArray();
        const QJsonObject x = a.value(QStringLiteral("ok")).toBool() ? liste.at(0).toObject() : a;
        if (!x.value(QStringLiteral("ok")).toBool()) {
            *fehler = x.value(QStringLiteral("text")).toString();
            return std::nullopt;
        }
        const QJsonObject e = liste.at(1).toObject();
        m_eltern = e.value(QStringLiteral("ok")).toBool() ? SmbSdAusJson(e.value(QStringLiteral("sd")).toObject()).aces
                                                          : QList<SmbAce>{};
        return SmbSdAusJson(x.value(QStringLiteral("sd")).toObject());
    }

    QList<SmbAce> elternAces(const SmbOrt& ort)
    {
        if (m_eltern)
            return *m_eltern;
        if (ort.istWurzel())
            return {};
        const auto sd = m_d.sdLesen(ort.eltern());
        return sd ? sd->aces : QList<SmbAce>{};
    }

    // The entries of a folder are read in one request and those that change
    // written in one; then each entry's errors in the order of the entries,
    // each followed by what lies below it, as one object after the other
    // would give them.
    void kinder(const SmbOrt& ordner, const QList<SmbAce>& aces, bool aendern)
    {
        QList<DateiEintrag> eintraege;
        m_d.liste(ordner, &eintraege);
        if (eintraege.isEmpty())
            return;
        const QList<SdGelesen> gelesen = sdListeLesen(m_d, ordner, eintraege);
        QList<SmbSd> neue(eintraege.size());
        QList<bool> geschrieben(eintraege.size(), false);
        QList<std::pair<QString, SmbSd>> schreiben;
        for (qsizetype i = 0; i < eintraege.size(); ++i) {
            const DateiEintrag& e = eintraege.at(i);
            if (!gelesen.at(i).sd)
                continue;
            const SmbSd& sd = *gelesen.at(i).sd;
            SmbSd& neu = neue[i];
            neu = sd;
            neuVererben(neu, aces, e.ordner);
            if (aendern) {
                const bool warGeschuetzt = neu.geschuetzt();
                m_aenderung(neu, e.ordner);
                if (warGeschuetzt && !neu.geschuetzt())
                    neuVererben(neu, aces, e.ordner);
            }
            if (!gleich(sd, neu)) {
                geschrieben[i] = true;
                schreiben.append({e.name, neu});
            }
        }
        // Nothing to write: the next request of the walk ends the holding,
        // or the one write at its end.
        m_gehalten.reset();
        if (schreiben.isEmpty())
            m_gehalten = ordner;
        const QStringList schreibfehler =
            schreiben.isEmpty() ? QStringList() : sdListeSchreiben(m_d, ordner, schreiben);
        qsizetype n = 0;
        for (qsizetype i = 0; i < eintraege.size(); ++i) {
            const DateiEintrag& e = eintraege.at(i);
            if (!gelesen.at(i).sd) {
                merken(gelesen.at(i).fehler);
                continue;
            }
            if (geschrieben.at(i) && !schreibfehler.at(n++).isEmpty()) {
                merken(schreibfehler.at(n - 1));
                continue;
            }
            if (e.ordner && (aendern || geschrieben.at(i)))
                kinder(ordner.kind(e.name), neue.at(i).aces, aendern);
        }
    }

    void merken(const QString& text)
    {
        if (m_fehler.ok())
            m_fehler = RechteFehler(Rechtefehler::ZugriffVerweigert, text);
    }

    SmbDateiserver::Intern& m_d;
    SdAenderung m_aenderung;
    bool m_rekursiv;
    bool m_nurBeiAenderung; // the objects below only when the object's list changed
    bool m_auffrischen;     // the object's inherited entries taken anew from its parent
    std::optional<QList<SmbAce>> m_eltern;
    RechteErgebnis m_fehler;
    // The folder whose entries the helper holds open from the walk's last
    // read, with nothing written after it.
    std::optional<SmbOrt> m_gehalten;
};

// ---------------------------------------------------------------- rights of folders and files

RechteErgebnis SmbDateiserver::rechteSetzen(const QString& pfad, const RechteAuftrag& auftrag, const QString& server)
{
    KAV_EINSPEISUNG("rechteSetzen", pfad, eingespeistRechte, rechteSetzen(pfad, auftrag, server))
    const auto t = TrusteePrueferAktiv().aufloesen(auftrag.trustee);
    if (!t)
        return UnbekannterTrustee(auftrag.trustee);
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    const QString sid = t->sid;
    SmbRechtelauf lauf(
        *d,
        [&](SmbSd& sd, bool ordner) {
            schutzAnwenden(sd, auftrag.schutz);
            eintragen(sd, sid, auftrag, ordner);
        },
        auftrag.rekursiv, false, auftrag.auffrischen);
    return lauf.wurzel(o);
}

QList<RechteErgebnis> SmbDateiserver::rechteSetzenFolge(const QString& pfad,
                                                        const QList<RechteAuftrag>& auftraege,
                                                        const QString& server)
{
    // Counted once for the fault walk; the single calls a fallback below
    // makes are inside it and not counted again.
    Fehlereinspeisung::Aufruf einspeisung("rechteSetzen", pfad);
    if (einspeisung.scheitert()) {
        if (einspeisung.handeltErst())
            std::ignore = rechteSetzenFolge(pfad, auftraege, server); // the reply is the injected failure
        return QList<RechteErgebnis>(auftraege.size(), eingebettet::eingespeistRechte());
    }
    // The changes apply in their order to every object: what an object
    // inherits is taken anew from its parent's final list, which is what
    // the single calls one after the other leave as well.
    QList<RechteErgebnis> ergebnisse(auftraege.size());
    QList<std::pair<RechteAuftrag, QString>> gueltig; // with the trustee's SID
    QList<qsizetype> stellen;
    for (qsizetype i = 0; i < auftraege.size(); ++i) {
        const auto t = TrusteePrueferAktiv().aufloesen(auftraege.at(i).trustee);
        if (!t) {
            ergebnisse[i] = UnbekannterTrustee(auftraege.at(i).trustee);
            continue;
        }
        // A copy of the inherited entries takes what the parent holds at
        // that point of the order, and changes of another reach walk other
        // objects: such a sequence goes one call at a time.
        if ((!gueltig.isEmpty() && gueltig.first().first.rekursiv != auftraege.at(i).rekursiv) ||
            auftraege.at(i).schutz == Schutz::GeschuetztMitKopie)
            return Dateiserver::rechteSetzenFolge(pfad, auftraege, server);
        gueltig.append({auftraege.at(i), t->sid});
        stellen.append(i);
    }
    if (gueltig.isEmpty())
        return ergebnisse;
    SmbOrt o;
    DateiErgebnis f;
    RechteErgebnis r;
    if (!d->aufloesen(pfad, server, &o, &f)) {
        r = RechteAusDateifehler(f);
    } else {
        SmbRechtelauf lauf(
            *d,
            [&](SmbSd& sd, bool ordner) {
                for (const auto& [auftrag, sid] : std::as_const(gueltig)) {
                    schutzAnwenden(sd, auftrag.schutz);
                    eintragen(sd, sid, auftrag, ordner);
                }
            },
            gueltig.first().first.rekursiv, false,
            std::any_of(gueltig.cbegin(), gueltig.cend(), [](const auto& g) { return g.first.auffrischen; }));
        r = lauf.wurzel(o);
    }
    for (const qsizetype i : std::as_const(stellen))
        ergebnisse[i] = r;
    return ergebnisse;
}

RechteErgebnis SmbDateiserver::rechteEntfernen(const QString& pfad, const QString& trustee, bool rekursiv,
                                               const QString& server)
{
    KAV_EINSPEISUNG("rechteEntfernen", pfad, eingespeistRechte, rechteEntfernen(pfad, trustee, rekursiv, server))
    std::optional<TrusteeInfo> t;
    if (!trustee.trimmed().isEmpty()) {
        t = TrusteePrueferAktiv().aufloesen(trustee);
        if (!t)
            return UnbekannterTrustee(trustee);
    }
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    SmbRechtelauf lauf(
        *d,
        [&](SmbSd& sd, bool) {
            QList<SmbAce> rest;
            for (const SmbAce& a : std::as_const(sd.aces)) {
                if ((a.flags & AceFlag::Vererbt) || (t && a.sid != t->sid))
                    rest.append(a);
            }
            sd.aces = rest;
        },
        rekursiv);
    return lauf.wurzel(o);
}

RechteErgebnis SmbDateiserver::schutzSetzen(const QString& pfad, Schutz schutz, bool rekursiv, const QString& server)
{
    KAV_EINSPEISUNG("schutzSetzen", pfad, eingespeistRechte, schutzSetzen(pfad, schutz, rekursiv, server))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    SmbRechtelauf lauf(*d, [&](SmbSd& sd, bool) { schutzAnwenden(sd, schutz); }, rekursiv);
    return lauf.wurzel(o);
}

RechteErgebnis SmbDateiserver::kinderZuruecksetzen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("kinderZuruecksetzen", pfad, eingespeistRechte, kinderZuruecksetzen(pfad, server))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    SmbRechtelauf lauf(
        *d,
        [](SmbSd& sd, bool) {
            sd.aces = {};
            sd.typ &= ~SdTyp::Geschuetzt;
        },
        true);
    return lauf.wurzel(o, true);
}

RechteErgebnis SmbDateiserver::vererbungAuffrischen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("vererbungAuffrischen", pfad, eingespeistRechte, vererbungAuffrischen(pfad, server))
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    // A copied security descriptor still carries what the old parent passed
    // on: the server does not recompute it, so the entries are taken anew
    // from the parent here and flow down to everything that inherits.
    QList<SmbAce> eltern;
    if (!o.istWurzel()) {
        QString text;
        const auto sd = d->sdLesen(o.eltern(), &text);
        if (!sd)
            return RechteFehler(Rechtefehler::ZugriffVerweigert, text);
        eltern = sd->aces;
    }
    SmbRechtelauf lauf(*d, [eltern](SmbSd& sd, bool ordner) { neuVererben(sd, eltern, ordner); }, false, true);
    lauf.elternVorgeben(eltern);
    return lauf.wurzel(o);
}

namespace {
RechteErgebnis besitzerBaum(SmbDateiserver::Intern& d, const SmbOrt& ort, const QString& sid, bool ordner,
                            bool rekursiv)
{
    SmbSd sd;
    sd.besitzer = sid;
    QString text;
    if (!d.sdSchreiben(ort, sd, false, true, &text))
        return RechteFehler(Rechtefehler::ZugriffVerweigert, text);
    if (!rekursiv || !ordner)
        return {};
    QList<DateiEintrag> eintraege;
    d.liste(ort, &eintraege);
    for (const DateiEintrag& e : std::as_const(eintraege)) {
        const RechteErgebnis r = besitzerBaum(d, ort.kind(e.name), sid, e.ordner, true);
        if (!r.ok())
            return r;
    }
    return {};
}
} // namespace

RechteErgebnis SmbDateiserver::besitzerSetzen(const QString& pfad, const QString& trustee, bool rekursiv,
                                              const QString& server)
{
    KAV_EINSPEISUNG("besitzerSetzen", pfad, eingespeistRechte, besitzerSetzen(pfad, trustee, rekursiv, server))
    const auto t = TrusteePrueferAktiv().aufloesen(trustee);
    if (!t)
        return UnbekannterTrustee(trustee);
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return RechteAusDateifehler(f);
    SmbStat st;
    if (d->statKurz(o, &st) != 0)
        return RechteFehler(Rechtefehler::DateiNichtGefunden, VBFehlertext(VBFehler::PfadNichtGefunden));
    return besitzerBaum(*d, o, t->sid, st.ordner, rekursiv);
}

Sicherheit SmbDateiserver::rechteLesen(const QString& pfad, const QString& server, RechteErgebnis* fehler)
{
    const auto scheitern = [&](const RechteErgebnis& r) {
        if (fehler)
            *fehler = r;
        return Sicherheit{};
    };
    SmbOrt o;
    DateiErgebnis f;
    if (!d->aufloesen(pfad, server, &o, &f))
        return scheitern(RechteAusDateifehler(f));
    SmbStat st;
    if (d->statKurz(o, &st) != 0)
        return scheitern(
            RechteFehler(Rechtefehler::DateiNichtGefunden, VBFehlertext(VBFehler::PfadNichtGefunden)));
    QString text;
    const auto sd = d->sdLesen(o, &text);
    if (!sd)
        return scheitern(RechteFehler(Rechtefehler::ZugriffVerweigert, text));
    Sicherheit s;
    s.geschuetzt = sd->geschuetzt();
    s.besitzerSid = sd->besitzer;
    s.besitzerName = d->sidName(sd->besitzer);
    QList<RechteEintrag> geerbt;
    for (const SmbAce& a : sd->aces) {
        if (a.typ != 0 || (a.flags & AceFlag::NurVererben))
            continue;
        RechteEintrag e;
        e.sid = a.sid;
        e.name = d->sidName(a.sid);
        e.recht = SmbRechtAusMaske(a.maske);
        e.vererbt = a.flags & AceFlag::Vererbt;
        e.vererbbar = a.flags & (AceFlag::Objekte | AceFlag::Container);
        (e.vererbt ? geerbt : s.eintraege).append(e);
    }
    s.eintraege += geerbt;
    if (fehler)
        *fehler = {};
    return s;
}

// ---------------------------------------------------------------- shares

namespace {

bool freigabenameGueltig(const QString& name)
{
    static const QRegularExpression verboten(QStringLiteral("[\\\\/\\[\\]:|<>+=;,?*\"%\\x00-\\x1f]"));
    return !name.trimmed().isEmpty() && name.size() <= 80 && !verboten.match(name).hasMatch();
}

// Return values of the share service (system and network error numbers).
int freigabeCode(const QJsonObject& a)
{
    if (a.value(QStringLiteral("ok")).toBool())
        return Freigabefehler::Erfolg;
    if (a.value(QStringLiteral("nichtErreichbar")).toBool())
        return Freigabefehler::NichtErreichbar;
    switch (a.value(QStringLiteral("werr")).toInt()) {
    case 5: return Freigabefehler::ZugriffVerweigert;
    case 80:
    case 183:
    case 2118: return Freigabefehler::NameVergeben;
    case 123:
    case 1214: return Freigabefehler::UngueltigerName;
    case 87: return Freigabefehler::UngueltigerParameter;
    case 3:
    case 2116: return Freigabefehler::UnbekanntesVerzeichnis;
    case 67:
    case 2310: return Freigabefehler::NichtGefunden;
    default: return Freigabefehler::UnbekannterFehler;
    }
}

QJsonObject anfrage(const QString& op, const QString& server, QJsonObject weitere = {})
{
    weitere.insert(QStringLiteral("op"), op);
    weitere.insert(QStringLiteral("server"), server);
    return weitere;
}

} // namespace

Freigabeergebnis SmbDateiserver::freigabeAnlegen(const QString& server, const Freigabe& f)
{
    KAV_EINSPEISUNG("freigabeAnlegen", f.name, eingespeistFreigabe, freigabeAnlegen(server, f))
    if (!d->serverAntwortet(server))
        return Freigabefehler::NichtErreichbar;
    if (!freigabenameGueltig(f.name))
        return Freigabefehler::UngueltigerName;
    if (f.typ != 0)
        return Freigabefehler::UngueltigerParameter;
    // A name already taken comes first; the server itself refuses one when
    // the share is added (the helper then tells it by its list of shares),
    // so only a refused path costs a look-up here. The folder as this
    // backend just saw it (moved or made here) is not looked at again.
    const auto ordnerDa = [&] {
        SmbOrt o;
        SmbStat s;
        return d->aufloesen(f.pfad, server, &o, nullptr) && d->statKurz(o, &s) == 0 && s.ordner;
    };
    const auto pfad = f.pfad.startsWith(QLatin1String("\\\\")) || !ordnerDa()
                          ? std::nullopt
                          : d->serverpfad(server, f.pfad);
    if (!pfad)
        return freigabe(server, f.name) ? Freigabefehler::NameVergeben : Freigabefehler::UnbekanntesVerzeichnis;
    // A new share lets everyone read, as Windows servers do by default, or what the caller asks.
    SmbSd sd;
    sd.aces.append({Sid::Jeder, 0, 0, SmbMaske(f.jeder)});
    const QJsonObject a = d->hilfe->anfrage(anfrage(QStringLiteral("freigabe_anlegen"), server,
                                                    {{QStringLiteral("name"), f.name},
                                                     {QStringLiteral("pfad"), *pfad},
                                                     {QStringLiteral("beschreibung"), f.beschreibung},
                                                     {QStringLiteral("max"), f.maxBenutzer < 0 ? -1 : f.maxBenutzer},
                                                     {QStringLiteral("sd"), SmbSdJson(sd)}}));
    const int code = freigabeCode(a);
    if (code == Freigabefehler::Erfolg)
        d->bildAendern(server, f.name, *pfad);
    else
        d->bildVergessen(server);
    return code;
}

Freigabeergebnis SmbDateiserver::freigabeLoeschen(const QString& server, const QString& name)
{
    KAV_EINSPEISUNG("freigabeLoeschen", name, eingespeistFreigabe, freigabeLoeschen(server, name))
    if (!d->serverAntwortet(server))
        return Freigabefehler::NichtErreichbar;
    // The helper deletes by the name at once and lists the shares afresh
    // only when the server refused (a share another process added); a name
    // the server does not know comes back as not found, so no look-up first.
    if (!freigabenameGueltig(name))
        return Freigabefehler::NichtGefunden;
    const QJsonObject a =
        d->hilfe->anfrage(anfrage(QStringLiteral("freigabe_loeschen"), server, {{QStringLiteral("name"), name}}));
    const int code = freigabeCode(a);
    if (code == Freigabefehler::Erfolg)
        d->bildAendern(server, name, std::nullopt);
    else
        d->bildVergessen(server);
    return code;
}

Freigabeergebnis SmbDateiserver::freigabeAendern(const QString& server, const QString& name,
                                                 const QString& beschreibung, int maxBenutzer)
{
    KAV_EINSPEISUNG("freigabeAendern", name, eingespeistFreigabe, freigabeAendern(server, name, beschreibung, maxBenutzer))
    if (!d->serverAntwortet(server))
        return Freigabefehler::NichtErreichbar;
    // The helper reads the share afresh before it changes it (not found: 2310).
    if (!freigabenameGueltig(name))
        return Freigabefehler::NichtGefunden;
    const QJsonObject a = d->hilfe->anfrage(anfrage(QStringLiteral("freigabe_aendern"), server,
                                                    {{QStringLiteral("name"), name},
                                                     {QStringLiteral("beschreibung"), beschreibung},
                                                     {QStringLiteral("max"), maxBenutzer < 0 ? -1 : maxBenutzer}}));
    return freigabeCode(a);
}

namespace {
Freigabe freigabeAus(SmbDateiserver::Intern& d, const QString& server, const QJsonObject& j)
{
    Freigabe f;
    f.name = j.value(QStringLiteral("name")).toString();
    f.beschreibung = j.value(QStringLiteral("beschreibung")).toString();
    f.maxBenutzer = j.value(QStringLiteral("max")).toInt(-1);
    f.typ = j.value(QStringLiteral("typ")).toInt();
    if (f.typ == 0)
        f.pfad = d.laufwerkspfad(server, j.value(QStringLiteral("pfad")).toString());
    return f;
}
} // namespace

std::optional<Freigabe> SmbDateiserver::freigabe(const QString& server, const QString& name)
{
    if (!d->serverAntwortet(server) || !freigabenameGueltig(name))
        return std::nullopt;
    const QJsonObject a =
        d->hilfe->anfrage(anfrage(QStringLiteral("freigabe"), server, {{QStringLiteral("name"), name}}));
    if (!a.value(QStringLiteral("ok")).toBool())
        return std::nullopt;
    return freigabeAus(*d, server, a.value(QStringLiteral("f")).toObject());
}

QList<Freigabe> SmbDateiserver::freigaben(const QString& server, bool* erreichbar)
{
    if (erreichbar)
        *erreichbar = false;
    if (!d->serverAntwortet(server))
        return {};
    const QJsonObject a = d->hilfe->anfrage(anfrage(QStringLiteral("freigaben"), server));
    if (!a.value(QStringLiteral("ok")).toBool())
        return {};
    if (erreichbar)
        *erreichbar = true;
    QList<Freigabe> liste;
    for (const QJsonValue v : a.value(QStringLiteral("liste")).toArray())
        liste.append(freigabeAus(*d, server, v.toObject()));
    return liste;
}

namespace {
// The share's access list; nothing (and the error) when it cannot be read.
std::optional<SmbSd> freigabeSd(SmbDateiserver::Intern& d, const QString& server, const QString& name,
                                RechteErgebnis* fehler)
{
    if (!d.serverAntwortet(server)) {
        *fehler = RechteFehler(Rechtefehler::NetzwerkpfadNichtGefunden,
                               QStringLiteral("Der Netzwerkpfad wurde nicht gefunden: \\\\") + server);
        return std::nullopt;
    }
    const QJsonObject a = d.hilfe->anfrage(
        anfrage(QStringLiteral("freigabe"), server, {{QStringLiteral("name"), name}, {QStringLiteral("sd"), true}}));
    if (!a.value(QStringLiteral("ok")).toBool()) {
        const int code = freigabeCode(a);
        *fehler =
            code == Freigabefehler::UngueltigerName || code == Freigabefehler::NichtGefunden
                ? RechteFehler(Rechtefehler::FreigabeNichtGefunden,
                               QStringLiteral("Der Freigabename wurde nicht gefunden: ") + name)
                : RechteFehler(Rechtefehler::ZugriffVerweigert, a.value(QStringLiteral("text")).toString());
        return std::nullopt;
    }
    const QJsonValue sd = a.value(QStringLiteral("f")).toObject().value(QStringLiteral("sd"));
    if (!sd.isObject()) {
        // No list of its own: everyone has full access.
        SmbSd standard;
        standard.aces.append({Sid::Jeder, 0, 0, Maske::Voll});
        return standard;
    }
    return SmbSdAusJson(sd.toObject());
}
} // namespace

RechteErgebnis SmbDateiserver::freigaberechteSetzen(const QString& server, const QString& name,
                                                    const RechteAuftrag& auftrag)
{
    KAV_EINSPEISUNG("freigaberechteSetzen", name, eingespeistRechte, freigaberechteSetzen(server, name, auftrag))
    const auto t = TrusteePrueferAktiv().aufloesen(auftrag.trustee);
    if (!t)
        return UnbekannterTrustee(auftrag.trustee);
    RechteErgebnis fehler;
    auto sd = freigabeSd(*d, server, name, &fehler);
    if (!sd)
        return fehler;
    if (auftrag.schutz == Schutz::GeschuetztOhneKopie)
        sd->aces.clear();
    RechteAuftrag a = auftrag;
    a.vererbbar = false;
    eintragen(*sd, t->sid, a, false);
    const QJsonObject antwort = d->hilfe->anfrage(anfrage(QStringLiteral("freigabe_sd_setzen"), server,
                                                          {{QStringLiteral("name"), name},
                                                           {QStringLiteral("sd"), SmbSdJson(*sd)}}));
    if (!antwort.value(QStringLiteral("ok")).toBool())
        return RechteFehler(Rechtefehler::ZugriffVerweigert,
                            antwort.value(QStringLiteral("text")).toString());
    return {};
}

QList<RechteEintrag> SmbDateiserver::freigaberechte(const QString& server, const QString& name,
                                                    RechteErgebnis* fehler)
{
    RechteErgebnis f;
    const auto sd = freigabeSd(*d, server, name, &f);
    if (fehler)
        *fehler = f;
    QList<RechteEintrag> liste;
    if (!sd)
        return liste;
    for (const SmbAce& a : sd->aces) {
        if (a.typ != 0)
            continue;
        RechteEintrag e;
        e.sid = a.sid;
        e.name = d->sidName(a.sid);
        e.recht = SmbRechtAusMaske(a.maske);
        liste.append(e);
    }
    return liste;
}

// ---------------------------------------------------------------- drives and printers

QList<Laufwerk> SmbDateiserver::laufwerke(const QString& server, bool* erreichbar)
{
    bool da = false;
    const QList<Freigabe> alle = freigaben(server, &da);
    if (erreichbar)
        *erreichbar = da;
    QList<Laufwerk> liste;
    for (const Freigabe& f : alle) {
        if (f.name.size() != 2 || !f.name[0].isLetter() || f.name[1] != u'$')
            continue;
        Laufwerk l;
        l.name = f.name.left(1).toUpper() + u':';
        SmbOrt o;
        o.server = server;
        o.freigabe = f.name;
        d->platz(o, &l.groesse, &l.frei);
        liste.append(l);
    }
    std::sort(liste.begin(), liste.end(), [](const Laufwerk& a, const Laufwerk& b) { return a.name < b.name; });
    return liste;
}

QList<Drucker> SmbDateiserver::drucker(const QString& server, bool* erreichbar)
{
    bool da = false;
    const QList<Freigabe> alle = freigaben(server, &da);
    if (erreichbar)
        *erreichbar = da;
    QList<Drucker> liste;
    for (const Freigabe& f : alle) {
        if ((f.typ & 0xff) == 1)
            liste.append({f.name, f.name});
    }
    return liste;
}
