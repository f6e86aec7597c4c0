#include "platform/adsi/adssicherheit.h"
#include "platform/adsi/adsnamen.h"

#include <QList>

namespace {

constexpr quint16 kSelbstRelativ = 0x8000;
constexpr quint16 kDaclVorhanden = 0x0004;
constexpr quint16 kSaclVorhanden = 0x0010;
constexpr quint8 kAclRevision = 2, kAclRevisionDs = 4;
constexpr quint8 kErlaubt = 0x00, kVerweigert = 0x01, kErlaubtObjekt = 0x05, kVerweigertObjekt = 0x06;
constexpr quint8 kNurVererbt = 0x08; // entry flag: applies to children only
constexpr quint32 kObjekttypVorhanden = 0x1, kGeerbterTypVorhanden = 0x2;
// Object entry types (allowed, denied, audit, alarm, each with callback).
constexpr quint8 kObjektTypen[] = {0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C, 0x0F, 0x10};

quint16 u16(const QByteArray& b, qsizetype pos)
{
    return quint16(quint8(b.at(pos)) | quint8(b.at(pos + 1)) << 8);
}
quint32 u32(const QByteArray& b, qsizetype pos)
{
    return quint32(u16(b, pos)) | quint32(u16(b, pos + 2)) << 16;
}
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}
QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
}

// A SID of `laenge` bytes fits at `pos` and is one.
bool sidPasst(const QByteArray& b, qsizetype pos, qsizetype ende, qsizetype* laenge = nullptr)
{
    if (pos < 0 || pos + 8 > ende || quint8(b.at(pos)) != 1)
        return false;
    const qsizetype n = 8 + 4 * qsizetype(quint8(b.at(pos + 1)));
    if (quint8(b.at(pos + 1)) > 15 || pos + n > ende)
        return false;
    if (laenge)
        *laenge = n;
    return true;
}

bool eintragGueltig(const QByteArray& b, qsizetype pos, qsizetype laenge)
{
    const quint8 typ = quint8(b.at(pos));
    const qsizetype ende = pos + laenge;
    bool objekt = false;
    for (quint8 t : kObjektTypen)
        objekt = objekt || t == typ;
    if (typ > 0x13)
        return false;
    if (!objekt)
        return laenge >= 8 + 8 && sidPasst(b, pos + 8, ende);
    if (laenge < 12)
        return false;
    const quint32 flags = u32(b, pos + 8);
    qsizetype sid = pos + 12;
    if (flags & kObjekttypVorhanden)
        sid += 16;
    if (flags & kGeerbterTypVorhanden)
        sid += 16;
    return sidPasst(b, sid, ende);
}

bool aclGueltig(const QByteArray& b, qsizetype pos)
{
    if (pos < 20 || pos + 8 > b.size() || pos % 4)
        return false;
    const quint8 revision = quint8(b.at(pos));
    if (revision != kAclRevision && revision != kAclRevisionDs)
        return false;
    const qsizetype groesse = u16(b, pos + 2);
    const int anzahl = u16(b, pos + 4);
    if (groesse < 8 || pos + groesse > b.size())
        return false;
    qsizetype p = pos + 8;
    for (int i = 0; i < anzahl; ++i) {
        if (p + 4 > pos + groesse)
            return false;
        const qsizetype laenge = u16(b, p + 2);
        if (laenge < 8 || laenge % 4 || p + laenge > pos + groesse || !eintragGueltig(b, p, laenge))
            return false;
        p += laenge;
    }
    return true;
}

QByteArray eintrag(quint8 typ, quint32 maske, const QByteArray& sid)
{
    QByteArray e = QByteArray(1, char(typ)) + QByteArray(1, '\0') + le16(quint16(8 + sid.size()));
    return e + le32(maske) + sid;
}

QByteArray objektEintrag(quint8 typ, quint32 maske, const QByteArray& objekttyp, const QByteArray& sid)
{
    const QByteArray rest = le32(maske) + le32(kObjekttypVorhanden) + objekttyp + sid;
    return QByteArray(1, char(typ)) + QByteArray(1, '\0') + le16(quint16(4 + rest.size())) + rest;
}

QByteArray acl(const QList<QByteArray>& eintraege, bool mitObjekten)
{
    QByteArray inhalt;
    for (const QByteArray& e : eintraege)
        inhalt += e;
    return QByteArray(1, char(mitObjekten ? kAclRevisionDs : kAclRevision)) + QByteArray(1, '\0') +
           le16(quint16(8 + inhalt.size())) + le16(quint16(eintraege.size())) + le16(0) + inhalt;
}

} // namespace

QByteArray AdsRechtKennwortAendern()
{
    return QByteArray::fromHex("531a72ab2f1ed011981900aa0040529b");
}

bool AdsSicherheitsbeschreibungGueltig(const QByteArray& sd)
{
    if (sd.size() < 20 || quint8(sd.at(0)) != 1)
        return false;
    const quint16 steuerung = u16(sd, 2);
    if (!(steuerung & kSelbstRelativ))
        return false;
    const quint32 besitzer = u32(sd, 4), gruppe = u32(sd, 8), sacl = u32(sd, 12), dacl = u32(sd, 16);
    auto sidFeld = [&](quint32 pos) { return pos == 0 || (pos >= 20 && sidPasst(sd, pos, sd.size())); };
    if (!sidFeld(besitzer) || !sidFeld(gruppe))
        return false;
    if (sacl != 0 && (!(steuerung & kSaclVorhanden) || !aclGueltig(sd, sacl)))
        return false;
    if (dacl != 0 && (!(steuerung & kDaclVorhanden) || !aclGueltig(sd, dacl)))
        return false;
    return true;
}

QByteArray AdsStandardSicherheitsbeschreibung(const QString& domaenenSid, bool benutzer)
{
    const QByteArray admins = AdsSidBinaer(domaenenSid + QStringLiteral("-512"));
    if (admins.isEmpty())
        return {};
    QList<QByteArray> eintraege = {
        eintrag(kErlaubt, AdsRecht::Vollzugriff, admins),
        eintrag(kErlaubt, AdsRecht::Vollzugriff, AdsSidBinaer(QStringLiteral("S-1-5-18"))),
        eintrag(kErlaubt, AdsRecht::Lesen, AdsSidBinaer(QStringLiteral("S-1-5-11"))),
    };
    if (benutzer) {
        for (const char* sid : {"S-1-1-0", "S-1-5-10"})
            eintraege << objektEintrag(kErlaubtObjekt, AdsRecht::ErweitertesRecht, AdsRechtKennwortAendern(),
                                       AdsSidBinaer(QString::fromLatin1(sid)));
    }
    const QByteArray liste = acl(eintraege, benutzer);
    // Header, owner, group, then the DACL; every part is a multiple of 4 bytes long.
    const quint32 besitzer = 20, gruppe = besitzer + quint32(admins.size()),
                  dacl = gruppe + quint32(admins.size());
    QByteArray sd = QByteArray(1, char(1)) + QByteArray(1, '\0') + le16(kSelbstRelativ | kDaclVorhanden);
    sd += le32(besitzer) + le32(gruppe) + le32(0) + le32(dacl);
    sd += admins + admins + liste;
    return sd;
}

namespace {

// The offset of the DACL of a valid descriptor, 0 when it has none.
quint32 daclStelle(const QByteArray& sd)
{
    if (!AdsSicherheitsbeschreibungGueltig(sd) || !(u16(sd, 2) & kDaclVorhanden))
        return 0;
    return u32(sd, 16);
}

} // namespace

bool AdsKennwortAendernVerweigert(const QByteArray& sd)
{
    const quint32 dacl = daclStelle(sd);
    if (dacl == 0)
        return false;
    const QList<QByteArray> wer = {AdsSidBinaer(QStringLiteral("S-1-1-0")),
                                   AdsSidBinaer(QStringLiteral("S-1-5-10"))};
    const int anzahl = u16(sd, dacl + 4);
    qsizetype p = dacl + 8;
    for (int i = 0; i < anzahl; ++i) {
        const quint8 typ = quint8(sd.at(p)), flags = quint8(sd.at(p + 1));
        const qsizetype laenge = u16(sd, p + 2);
        const quint32 maske = u32(sd, p + 4);
        const bool objekt = typ == kErlaubtObjekt || typ == kVerweigertObjekt;
        const bool einfach = typ == kErlaubt || typ == kVerweigert;
        if ((objekt || einfach) && !(flags & kNurVererbt) && (maske & AdsRecht::ErweitertesRecht)) {
            qsizetype sid = p + 8;
            bool passt = true;
            if (objekt) {
                const quint32 art = u32(sd, p + 8);
                sid = p + 12;
                if (art & kObjekttypVorhanden) {
                    passt = sd.mid(sid, 16) == AdsRechtKennwortAendern();
                    sid += 16;
                }
                if (art & kGeerbterTypVorhanden)
                    sid += 16;
            }
            qsizetype sidLaenge = 0;
            if (passt && sidPasst(sd, sid, p + laenge, &sidLaenge) && wer.contains(sd.mid(sid, sidLaenge)))
                return typ == kVerweigert || typ == kVerweigertObjekt;
        }
        p += laenge;
    }
    return false;
}

QByteArray AdsKennwortAendernVerweigern(const QByteArray& sd)
{
    const quint32 dacl = daclStelle(sd);
    if (dacl == 0)
        return {};
    QByteArray vorne;
    for (const char* sid : {"S-1-1-0", "S-1-5-10"})
        vorne += objektEintrag(kVerweigertObjekt, AdsRecht::ErweitertesRecht, AdsRechtKennwortAendern(),
                               AdsSidBinaer(QString::fromLatin1(sid)));
    const qsizetype groesse = u16(sd, dacl + 2);
    // A part that lies inside the old access list cannot keep its place when the list moves.
    for (int feld = 4; feld <= 12; feld += 4) {
        const quint32 pos = u32(sd, feld);
        if (pos >= dacl && pos < dacl + groesse)
            return {};
    }
    QByteArray liste = sd.mid(dacl, groesse);
    liste.insert(8, vorne);
    // The list's size and entry count are 16-bit fields.
    if (liste.size() > 0xFFFF || u16(sd, dacl + 4) + 2 > 0xFFFF)
        return {};
    liste[0] = char(kAclRevisionDs);
    liste.replace(2, 2, le16(quint16(liste.size())));
    liste.replace(4, 2, le16(quint16(u16(sd, dacl + 4) + 2)));
    // The rest of the descriptor keeps its parts; the DACL moves to the end.
    // Only whole 4-byte units are taken out, so the parts behind it stay
    // aligned (a list's length need not be a multiple of 4).
    const qsizetype weg = groesse - groesse % 4;
    QByteArray neu = sd.left(dacl) + sd.mid(dacl + weg);
    for (int feld = 4; feld <= 12; feld += 4) {
        const quint32 pos = u32(neu, feld);
        if (pos > dacl)
            neu.replace(feld, 4, le32(pos - quint32(weg)));
    }
    while (neu.size() % 4)
        neu += '\0';
    neu.replace(16, 4, le32(quint32(neu.size())));
    return neu + liste;
}
