/*
 * Sets three password options of an account: user cannot change it, never expires, must change at
 * next logon. The first is no flag but a pair of access entries in the binary security descriptor,
 * so lesen takes the descriptor apart, PasswortAendernRegelEintragen rebuilds the entry list and
 * schreiben joins it again. PasswortoptionenEintragen only sets properties on the caller's object
 * and does not call SetInfo; the functions that bind an account themselves also save it.
 */
#include "directory/passwortoptionen.h"

#include "core/debuglog.h"
#include "platform/adsi/adsnamen.h"
#include "platform/adsi/adssicherheit.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace {

// ---------------------------------------------------------------- descriptor

constexpr quint16 kSelbstRelativ = 0x8000;
constexpr quint16 kDaclVorhanden = 0x0004;
// An access list needs this revision as soon as it holds object entries.
constexpr quint8 kAclRevisionDs = 4;
constexpr quint8 kVerweigert = 0x01, kErlaubtObjekt = 0x05, kVerweigertObjekt = 0x06;
constexpr quint8 kGeerbt = 0x10;             // ACE flag: inherited
constexpr quint32 kObjekttypVorhanden = 0x1; // object ACE flag
// Compared and appended as it is, so it has to be the right's 16 bytes in the order they have
// inside an entry.
const QByteArray kKennwortAendern = AdsRechtKennwortAendern();

quint16 u16(const QByteArray& b, qsizetype pos)
{
    // Low byte first: the bytes 04 80 give 0x8004. The casts to quint8 keep a byte from 0x80 up
    // from being sign-extended. The range is not checked here, so callers test the size first.
    return quint16(quint8(b.at(pos)) | quint8(b.at(pos + 1)) << 8);
}
quint32 u32(const QByteArray& b, qsizetype pos)
{
    return quint32(u16(b, pos)) | quint32(u16(b, pos + 2)) << 16;
}
void setzen16(QByteArray& b, qsizetype pos, quint16 v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}
void setzen32(QByteArray& b, qsizetype pos, quint32 v)
{
    setzen16(b, pos, quint16(v & 0xFFFF));
    setzen16(b, pos + 2, quint16(v >> 16));
}

// Length of a SID at `pos`, 0 when it does not fit.
qsizetype sidLaenge(const QByteArray& b, qsizetype pos)
{
    if (pos + 8 > b.size())
        return 0;
    // A SID has 8 fixed bytes and 4 for each sub-authority, whose count is in its second byte:
    // S-1-5-10 has one and takes 12 bytes.
    const qsizetype n = 8 + 4 * quint8(b.at(pos + 1));
    return pos + n <= b.size() ? n : 0;
}

// A descriptor taken apart. Owner, group and SACL stay raw bytes that are put back unchanged; only
// the DACL is split into entries.
struct Beschreibung {
    quint8 revision = 1;
    quint16 steuerung = 0;
    QByteArray besitzer, gruppe, sacl;
    quint8 daclRevision = 2;
    QList<QByteArray> eintraege; // ACEs of the DACL, whole
};

// Checks each offset and length against the data before using it. After false, aus may be partly
// filled and must not be written back.
bool lesen(const QByteArray& sd, Beschreibung& aus)
{
    if (sd.size() < 20 || quint8(sd.at(0)) != 1)
        return false;
    aus.revision = quint8(sd.at(0));
    aus.steuerung = u16(sd, 2);
    // Only the self-relative form stores offsets into the same block, which the code below relies
    // on.
    if (!(aus.steuerung & kSelbstRelativ))
        return false;
    const quint32 besitzer = u32(sd, 4), gruppe = u32(sd, 8), sacl = u32(sd, 12), dacl = u32(sd, 16);
    auto sid = [&](quint32 pos, QByteArray& ziel) {
        // Offset 0 means the part is absent, which is allowed; any other offset must lead to a SID
        // that fits.
        if (pos == 0)
            return true;
        const qsizetype n = sidLaenge(sd, pos);
        ziel = sd.mid(pos, n);
        return n > 0;
    };
    // Offsets are computed in 64 bits: an offset near 2^32 must not wrap.
    auto acl = [&](quint32 offset) -> qsizetype {
        const qsizetype pos = offset;
        if (pos + 8 > sd.size())
            return 0;
        const qsizetype n = u16(sd, pos + 2);
        // The length includes the 8-byte header, so a smaller value is refused, as is a list
        // running past the end.
        return n >= 8 && pos + n <= sd.size() ? n : 0;
    };
    if (!sid(besitzer, aus.besitzer) || !sid(gruppe, aus.gruppe))
        return false;
    if (sacl != 0) {
        const qsizetype n = acl(sacl);
        if (!n)
            return false;
        aus.sacl = sd.mid(sacl, n);
    }
    if (!(aus.steuerung & kDaclVorhanden) || dacl == 0)
        return false; // no access list: everybody may do everything; leave it alone
    const qsizetype n = acl(dacl);
    if (!n)
        return false;
    aus.daclRevision = quint8(sd.at(dacl));
    const int anzahl = u16(sd, dacl + 4);
    qsizetype pos = dacl + 8;
    for (int i = 0; i < anzahl; ++i) {
        if (pos + 4 > dacl + n)
            return false;
        const qsizetype laenge = u16(sd, pos + 2);
        // The lower limit keeps the walk moving, and guarantees that later code can read an
        // entry's type and flags (bytes 0 and 1) without a check.
        if (laenge < 4 || pos + laenge > dacl + n)
            return false;
        aus.eintraege.append(sd.mid(pos, laenge));
        pos += laenge;
    }
    return true;
}

// Parts are laid out as owner, group, SACL, DACL whatever their order was before, so unchanged
// content may still give different bytes. An empty result means the access list was too long.
QByteArray schreiben(const Beschreibung& b)
{
    QByteArray dacl(8, '\0');
    dacl[0] = char(b.daclRevision);
    for (const QByteArray& e : b.eintraege)
        dacl += e;
    // The length field has 16 bits; a longer list would be written with a wrapped length.
    if (dacl.size() > 0xFFFF)
        return {}; // an access list cannot be that long
    setzen16(dacl, 2, quint16(dacl.size()));
    setzen16(dacl, 4, quint16(b.eintraege.size()));

    QByteArray sd(20, '\0');
    sd[0] = char(b.revision);
    // The other control bits are carried over, so a setting such as protection from inheritance
    // survives the rewrite.
    setzen16(sd, 2, quint16(b.steuerung | kSelbstRelativ | kDaclVorhanden));
    // Writes the part's position into its header field, then appends it: after the 20-byte header,
    // a 28-byte owner starts at 20 and the group at 48. An empty part keeps offset 0, meaning
    // absent.
    auto anhaengen = [&sd](const QByteArray& teil, qsizetype feld) {
        if (teil.isEmpty())
            return;
        setzen32(sd, feld, quint32(sd.size()));
        sd += teil;
    };
    anhaengen(b.besitzer, 4);
    anhaengen(b.gruppe, 8);
    anhaengen(b.sacl, 12);
    anhaengen(dacl, 16);
    return sd;
}

// The trustee SID of an object ACE for "Change Password", empty otherwise.
QByteArray kennwortEintragSid(const QByteArray& ace)
{
    const quint8 typ = quint8(ace.at(0));
    // Plain entries carry no object type and therefore cannot be limited to this one right; they
    // are left alone.
    if ((typ != kErlaubtObjekt && typ != kVerweigertObjekt) || ace.size() < 12)
        return {};
    const quint32 flags = u32(ace, 8);
    if (!(flags & kObjekttypVorhanden) || ace.size() < 28 || ace.mid(12, 16) != kKennwortAendern)
        return {};
    // The SID follows the object type at 28, or at 44 when the second flag says that an inherited
    // object type of 16 bytes stands in between. A SID that does not fit gives an empty result.
    const qsizetype sidPos = 28 + ((flags & 0x2) ? 16 : 0);
    return ace.mid(sidPos, sidLaenge(ace, sidPos));
}

// Byte 1 stays 0, which marks the entry as explicit, not inherited. The length is set last because
// it covers the whole entry: 28 bytes and a 12-byte SID make 40.
QByteArray kennwortEintrag(bool verweigern, const QByteArray& sid)
{
    QByteArray ace(12, '\0');
    ace[0] = char(verweigern ? kVerweigertObjekt : kErlaubtObjekt);
    setzen32(ace, 4, AdsRecht::ErweitertesRecht);
    setzen32(ace, 8, kObjekttypVorhanden);
    ace += kKennwortAendern;
    ace += sid;
    setzen16(ace, 2, quint16(ace.size()));
    return ace;
}

QList<QByteArray> treuhaender()
{
    // Everyone and SELF, the two trustees through which Active Directory expresses this option.
    // The order here is the order of the new entries.
    return {AdsSidBinaer(QStringLiteral("S-1-1-0")), AdsSidBinaer(QStringLiteral("S-1-5-10"))};
}

// "<stamp>OK: <login><ending>" (the debug log puts its own stamp in front).
void optionLoggen(bool ok, const QString& loginname, const QString& endeOk, const QString& endeFehler)
{
    Debuglog(LogZeitstempel(QDateTime::currentDateTime()) +
             (ok ? QStringLiteral("OK: ") : QStringLiteral("!!!FEHLER: ")) + loginname +
             (ok ? endeOk : endeFehler));
}

} // namespace

// Removes the explicit entries of both kinds for the two trustees and then adds one fresh pair.
// Switching therefore leaves no opposing entry behind, and repeated calls do not pile entries up.
// Empty when the descriptor cannot be read or would get too long.
QByteArray PasswortAendernRegelEintragen(const QByteArray& sicherheitsbeschreibung, bool verweigern)
{
    Beschreibung b;
    if (!lesen(sicherheitsbeschreibung, b))
        return {};
    const QList<QByteArray> sids = treuhaender();
    QList<QByteArray> behalten;
    for (const QByteArray& e : std::as_const(b.eintraege)) {
        // Inherited entries come from the parent and are kept even when they concern the same
        // right.
        const bool geerbt = quint8(e.at(1)) & kGeerbt;
        if (!geerbt && sids.contains(kennwortEintragSid(e)))
            continue;
        behalten.append(e);
    }
    // Explicit denies stand first, then explicit allows, then inherited entries.
    qsizetype stelle = 0;
    // Denies go in at index 0. Allows go behind the leading explicit denies: with deny, deny,
    // allow, inherited the new pair starts at index 2.
    if (!verweigern) {
        while (stelle < behalten.size()) {
            const QByteArray& e = behalten.at(stelle);
            const quint8 typ = quint8(e.at(0));
            const bool verweigernd = typ == kVerweigert || typ == kVerweigertObjekt;
            if (!verweigernd || (quint8(e.at(1)) & kGeerbt))
                break;
            ++stelle;
        }
    }
    // Each insert pushes the previous one back, so going backwards leaves the pair in the order of
    // treuhaender.
    for (qsizetype i = sids.size() - 1; i >= 0; --i)
        behalten.insert(stelle, kennwortEintrag(verweigern, sids.at(i)));
    b.eintraege = behalten;
    // Raises an older revision for the object entries but never lowers a higher one.
    b.daclRevision = qMax(b.daclRevision, kAclRevisionDs);
    return schreiben(b);
}

// Stricter than PasswortAendernVerweigert: both trustees need exactly one explicit entry of the
// wanted kind, and a deny must stand before the explicit entries that do not deny. An unreadable
// descriptor counts as not fulfilled.
bool PasswortAendernRegelErfuellt(const QByteArray& sicherheitsbeschreibung, bool verweigern)
{
    Beschreibung b;
    if (!lesen(sicherheitsbeschreibung, b))
        return false;
    const QList<QByteArray> sids = treuhaender();
    QList<int> gefunden(sids.size(), 0);
    bool erlaubtVorher = false;
    for (const QByteArray& e : std::as_const(b.eintraege)) {
        if (quint8(e.at(1)) & kGeerbt)
            continue;
        const quint8 typ = quint8(e.at(0));
        const qsizetype i = sids.indexOf(kennwortEintragSid(e));
        if (i >= 0) {
            // An entry of the opposite kind fails the test, and so does a deny placed after an
            // allow, since access entries are evaluated in order.
            if (typ != (verweigern ? kVerweigertObjekt : kErlaubtObjekt) || (verweigern && erlaubtVorher))
                return false;
            ++gefunden[i];
        } else if (typ != kVerweigert && typ != kVerweigertObjekt) {
            erlaubtVorher = true;
        }
    }
    // A missing entry counts 0 and a duplicate 2; either makes the result false.
    return gefunden.count(1) == gefunden.size();
}

QByteArray PasswortAendernVorlage(const QByteArray& sicherheitsbeschreibung, bool verweigern)
{
    Beschreibung b;
    // When entering the rule fails, its empty result is refused by lesen, so one test covers both
    // steps.
    if (!lesen(PasswortAendernRegelEintragen(sicherheitsbeschreibung, verweigern), b))
        return {};
    // Inherited entries belong to the place of the object they were read from, so only the
    // explicit ones stay in the template.
    b.eintraege.removeIf([](const QByteArray& e) { return quint8(e.at(1)) & kGeerbt; });
    return schreiben(b);
}

// One deny for either trustee is enough, inherited ones included. No value means that the
// descriptor could not be read, which is not the same as false.
std::optional<bool> PasswortAendernVerweigert(const QByteArray& sicherheitsbeschreibung)
{
    Beschreibung b;
    if (!lesen(sicherheitsbeschreibung, b))
        return std::nullopt;
    const QList<QByteArray> sids = treuhaender();
    for (const QByteArray& e : std::as_const(b.eintraege)) {
        if (quint8(e.at(0)) == kVerweigertObjekt && sids.contains(kennwortEintragSid(e)))
            return true;
    }
    return false;
}

// Works on its own binding and saves at once, logging success or failure. The caller's geschrieben
// is filled only after SetInfo succeeded.
AdsFehler PasswortKannNichtAendern(const QString& distinguishedName, const QString& loginname,
                                   bool verweigern, QByteArray* geschrieben)
{
    AdsFehler fehler;
    AdsObjekt user = AdsBinden(QStringLiteral("LDAP://") + distinguishedName);
    if (!user.gueltig()) {
        fehler = user.Fehler();
    } else {
        const QVariant alt = user.Get(QStringLiteral("nTSecurityDescriptor"));
        const QByteArray neu =
            user.Fehler().ok() ? PasswortAendernRegelEintragen(alt.toByteArray(), verweigern) : QByteArray();
        // The read error is tested before the empty result, because a failed read leaves neu empty
        // too and would otherwise be reported as a conversion error.
        if (!user.Fehler().ok())
            fehler = user.Fehler();
        else if (neu.isEmpty())
            fehler = AdsFehlerMachen(AdsHr::TypNichtWandelbar);
        else if (!user.Put(QStringLiteral("nTSecurityDescriptor"), neu) || !user.SetInfo())
            fehler = user.Fehler();
        else if (geschrieben)
            *geschrieben = neu;
    }
    optionLoggen(fehler.ok(), loginname,
                 QStringLiteral(" - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!"),
                 QStringLiteral(" - Passwortoption 'Kann PW nicht ändern' -> nicht gesetzt!"));
    return fehler;
}

AdsFehler PasswortoptionenEintragen(AdsObjekt& user, bool kannNichtAendern, bool nieAblaufen,
                                    bool aendernMuss)
{
    // The tests below read the object's last error, so one left over from earlier work must not
    // count.
    user.FehlerLoeschen();
    const QVariant alt = user.Get(QStringLiteral("nTSecurityDescriptor"));
    if (!user.Fehler().ok())
        return user.Fehler();
    // A descriptor that already says so is not written again (writing it
    // makes the directory work the whole descriptor over).
    const bool erfuellt = PasswortAendernRegelErfuellt(alt.toByteArray(), kannNichtAendern);
    const QByteArray neu =
        erfuellt ? QByteArray() : PasswortAendernRegelEintragen(alt.toByteArray(), kannNichtAendern);
    // An empty result is a failure only when a rewrite was needed; with the rule already
    // fulfilled, neu is empty on purpose.
    if (!erfuellt && neu.isEmpty())
        return AdsFehlerMachen(AdsHr::TypNichtWandelbar);
    int flags = user.userFlags();
    if (!user.Fehler().ok())
        return user.Fehler();
    flags = nieAblaufen ? (flags | AdsUac::PasswortLaeuftNieAb) : (flags & ~AdsUac::PasswortLaeuftNieAb);
    // Stops at the first failure. Properties set before it may remain on the object, so the caller
    // should not save it after an error.
    if ((!erfuellt && !user.Put(QStringLiteral("nTSecurityDescriptor"), neu)) || !user.setUserFlags(flags) ||
        !user.setPasswordExpired(aendernMuss))
        return user.Fehler();
    return {};
}

// Meant for use once the caller has saved: PasswortoptionenEintragen logs nothing, and this
// function reports success without checking anything.
void PasswortoptionErfolgLoggen(Passwortoption option, const QString& loginname)
{
    switch (option) {
    case Passwortoption::KannNichtAendern:
        optionLoggen(true, loginname,
                     QStringLiteral(" - Passwortoption 'Kann PW nicht ändern' erfolgreich gesetzt!"), {});
        break;
    case Passwortoption::LaeuftNieAb:
        optionLoggen(true, loginname,
                     QStringLiteral(" - Passwortoption 'Passwörter laufen nie ab' erfolgreich gesetzt!"), {});
        break;
    case Passwortoption::MussAendern:
        optionLoggen(true, loginname,
                     QStringLiteral(
                         " - Passwortoption 'Muss Passwort beim nächsten Login ändern' erfolgreich gesetzt!"),
                     {});
        break;
    }
}

AdsFehler PasswortLaeuftNieAb(const QString& domaene, const QString& loginname, bool nieAblaufen)
{
    AdsFehlerLoeschen();
    AdsObjekt user = AdsBinden(QStringLiteral("WinNT://") + domaene + QLatin1Char('/') + loginname);
    if (!user.gueltig())
        return user.Fehler();
    int flags = user.userFlags();
    // Flags from a failed read must not be written back, since that would overwrite the account's
    // other flags.
    if (!user.Fehler().ok())
        return user.Fehler();
    // Only this one bit changes; the account's other flags go back as they were read.
    flags = nieAblaufen ? (flags | AdsUac::PasswortLaeuftNieAb) : (flags & ~AdsUac::PasswortLaeuftNieAb);
    if (!user.setUserFlags(flags) || !user.SetInfo())
        return user.Fehler();
    optionLoggen(true, loginname,
                 QStringLiteral(" - Passwortoption 'Passwörter laufen nie ab' erfolgreich gesetzt!"), {});
    return {};
}

AdsFehler PasswortMussGeaendertWerden(const QString& domaene, const QString& loginname, bool aendernMuss)
{
    AdsFehlerLoeschen();
    AdsObjekt user = AdsBinden(QStringLiteral("WinNT://") + domaene + QLatin1Char('/') + loginname);
    if (!user.gueltig())
        return user.Fehler();
    // A failure returns without a log line, so reporting it is up to the caller.
    if (!user.setPasswordExpired(aendernMuss) || !user.SetInfo())
        return user.Fehler();
    optionLoggen(
        true, loginname,
        QStringLiteral(" - Passwortoption 'Muss Passwort beim nächsten Login ändern' erfolgreich gesetzt!"),
        {});
    return {};
}
