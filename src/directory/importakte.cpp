/*
 * Keeps a record of each import run as directory objects, and later checks a log file against it.
 * A run is one container whose description holds the log's name and state; its child objects carry
 * batches of accounts, announcements and finished GUIDs, written as "key=value;..." text.
 * Importaktenschreiber writes them: beginnen comes first, then ansagen and konto, and abschliessen
 * last, which flushes waiting accounts and fixes the final lengths and digests. aktenLesen puts
 * records and parts together again, and ImportaktePruefen compares file bytes with the digests
 * found there.
 */
#include "directory/importakte.h"

#include "core/eigenedatei.h"
#include "directory/programmdaten.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

const QString kBeschreibung = QStringLiteral("description");
const QStringList kKette = {QStringLiteral("CN=Program Data"), QStringLiteral("CN=Kavrilon"),
                            QStringLiteral("CN=Importe")};
// A part stays within the 1,024 characters a description holds: the stand
// takes about 200, the accounts the rest.
constexpr qsizetype kKontentext = 760;

// The text is read before both error states are cleared. It is not empty even when the object
// gives no message, because callers take an empty string for success.
QString fehlertext(AdsObjekt& o)
{
    const QString t = o.Fehlertext();
    o.FehlerLoeschen();
    AdsFehlerLoeschen();
    return t.isEmpty() ? QStringLiteral("Fehler") : t.simplified();
}

QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// aktenLesen compares with these words, so a changed word would make finished records read as
// open.
QString zustandText(Importzustand z)
{
    switch (z) {
    case Importzustand::Offen: return QStringLiteral("offen");
    case Importzustand::Fertig: return QStringLiteral("fertig");
    case Importzustand::Abgebrochen: return QStringLiteral("abgebrochen");
    }
    return {};
}

// "name=value;..." into its pairs; empty when a part is none.
QHash<QString, QString> paare(const QString& text)
{
    QHash<QString, QString> p;
    for (const QString& teil : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The first "=" separates, so a value may contain more of them: "container=OU=5a,DC=x"
        // gives the key "container" and the value "OU=5a,DC=x". A semicolon inside a value would
        // break it, which is why the writers refuse or encode such names.
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        // One malformed piece discards the whole text, so a foreign description is not half read
        // as a record.
        if (gleich <= 0)
            return {};
        p.insert(teil.left(gleich), teil.mid(gleich + 1));
    }
    return p;
}

// Fixed names and two digests of 64 characters take 177 characters, plus the digits of both
// lengths. standAus reads the same keys.
QString standText(const ImportakteStand& s)
{
    return QStringLiteral("logLaenge=") + QString::number(s.logLaenge) + QStringLiteral(";logDigest=") +
           s.logDigest + QStringLiteral(";kontenLaenge=") + QString::number(s.kontenLaenge) +
           QStringLiteral(";kontenDigest=") + s.kontenDigest;
}

// logDigest marks that a stand is present at all. Without it s is left untouched; other missing
// keys become 0 or empty.
bool standAus(const QHash<QString, QString>& p, ImportakteStand& s)
{
    if (!p.contains(QStringLiteral("logDigest")))
        return false;
    s.logLaenge = p.value(QStringLiteral("logLaenge")).toLongLong();
    s.logDigest = p.value(QStringLiteral("logDigest"));
    s.kontenLaenge = p.value(QStringLiteral("kontenLaenge")).toLongLong();
    s.kontenDigest = p.value(QStringLiteral("kontenDigest"));
    return true;
}

// A fresh record has no stand yet, as in "art=Import;log=a.log;zustand=offen"; abschliessen writes
// it with one.
QString aktenText(const Importakte& a, bool mitStand)
{
    QString t =
        QStringLiteral("art=Import;log=") + a.log + QStringLiteral(";zustand=") + zustandText(a.zustand);
    if (mitStand)
        t += u';' + standText(a.stand);
    return t;
}

// Whether `bytes` are those the record last named: its first `laenge`
// bytes have the digest, and nothing follows unless the run is still open
// (a run killed after its last part wrote further lines).
bool passt(qint64 laenge, const QString& soll, const QByteArray& bytes, bool offen)
{
    // With a recorded length of 100, a file of 140 bytes can still fit an open record if its first
    // 100 bytes match, but not a closed one. Fewer than 100 bytes fit neither.
    if (bytes.size() < laenge || (!offen && bytes.size() != laenge))
        return false;
    // No digest means nothing was recorded. An open record in this state therefore fits whatever
    // bytes it is given, which callers have to allow for.
    if (soll.isEmpty())
        return laenge == 0;
    return digest(bytes.left(laenge)) == soll;
}

bool logPasst(const Importakte& a, const QByteArray& log)
{
    return passt(a.stand.logLaenge, a.stand.logDigest, log, a.zustand == Importzustand::Offen);
}

bool kontenPassen(const Importakte& a, const QByteArray& konten)
{
    return passt(a.stand.kontenLaenge, a.stand.kontenDigest, konten, a.zustand == Importzustand::Offen);
}

// A login or DN as a value of a part's text: no character of its syntax.
QString kodiert(const QString& t)
{
    // Percent encoding covers the comma, colon, semicolon, bar and equals sign that structure a
    // part: "a,b" becomes "a%2Cb". The result is plain ASCII, so the Latin-1 conversions here and
    // in dekodiert lose nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(t));
}

QString dekodiert(const QString& t)
{
    return QUrl::fromPercentEncoding(t.toLatin1());
}

// Login and DN are normalised, so another spelling in upper or lower case finds the same
// announcement. The control character keeps the two halves apart.
QString ansageSchluessel(const QString& login, const QString& dn)
{
    return login.trimmed().toCaseFolded() + QChar(0x1f) + AdsDnSchluessel(dn);
}

// Every record with its parts: one search below the records' container.
QList<Importakte> aktenLesen()
{
    QList<Importakte> akten;
    // A missing container and a failed search both give an empty list; the caller cannot tell them
    // from a directory without records.
    const QString pfad = ProgrammdatenContainer(kKette, false);
    if (pfad.isEmpty())
        return akten;
    const AdsErgebnis e = AdsSuchen(QLatin1Char('<') + pfad +
                                    QStringLiteral(">;(objectClass=container);distinguishedName,description,"
                                                   "whenCreated,whenChanged,uSNCreated;subtree"));
    AdsFehlerLoeschen();
    if (!e.ok())
        return akten;
    const AdsPfad basis = AdsPfadZerlegen(pfad);
    const QString basisSchluessel = AdsDnSchluessel(basis.dn);
    QHash<QString, qsizetype> nachDn;
    struct Teil {
        QString eltern, name;
        QHash<QString, QString> p;
        qint64 usn = 0;
    };
    QList<Teil> teile;
    for (const AdsDatensatz& d : e.datensaetze) {
        const QString dn = d.text(QStringLiteral("distinguishedName"));
        const QString eltern = AdsDnEltern(dn);
        const QHash<QString, QString> p = paare(d.text(kBeschreibung));
        // Direct children of the container are records, and everything else is collected as a
        // possible part. The subtree search also returns the container itself; it lands among the
        // parts and is dropped later because its parent is no record.
        if (AdsDnSchluessel(eltern) == basisSchluessel) {
            if (p.value(QStringLiteral("art")) != u"Import" || p.value(QStringLiteral("log")).isEmpty())
                continue;
            Importakte a;
            a.adsPath = AdsLdapPfad(basis.server, dn);
            a.log = p.value(QStringLiteral("log"));
            const QString z = p.value(QStringLiteral("zustand"));
            // An unknown or missing state counts as open.
            a.zustand = z == u"fertig"        ? Importzustand::Fertig
                        : z == u"abgebrochen" ? Importzustand::Abgebrochen
                                              : Importzustand::Offen;
            a.start = d.wert(QStringLiteral("whenCreated")).toDateTime().toUTC();
            // Closing rewrites the record's own description, so its last change serves as the end.
            // A closed record without a stand falls back to open and takes its stand from the
            // parts.
            if (a.zustand != Importzustand::Offen) {
                a.ende = d.wert(QStringLiteral("whenChanged")).toDateTime().toUTC();
                if (!standAus(p, a.stand))
                    a.zustand = Importzustand::Offen;
            }
            // The size before the append is the index the record is about to get.
            nachDn.insert(AdsDnSchluessel(dn), akten.size());
            akten << a;
        } else {
            // Parts wait until the records are known, since the search promises no order and a
            // part may arrive before its record.
            teile << Teil{AdsDnSchluessel(eltern), dn.section(u',', 0, 0), p,
                          d.wert(QStringLiteral("uSNCreated")).toLongLong()};
        }
    }
    // The parts in the order they were written (their names count up).
    std::sort(teile.begin(), teile.end(), [](const Teil& x, const Teil& y) { return x.name < y.name; });
    // Per record: where its announcements of the last announcing part begin.
    QHash<qsizetype, qsizetype> letzteAnsage;
    for (const Teil& t : std::as_const(teile)) {
        const qsizetype i = nachDn.value(t.eltern, -1);
        if (i < 0)
            continue;
        Importakte& a = akten[i];
        // Finished GUIDs go into a set, so the order of these objects and repeated GUIDs do not
        // matter. They carry no stand and are handled before that check.
        if (t.p.contains(QStringLiteral("erledigt"))) {
            for (const QString& g : t.p.value(QStringLiteral("erledigt")).split(u',', Qt::SkipEmptyParts))
                a.erledigt.insert(g);
            continue;
        }
        ImportakteStand s;
        if (!standAus(t.p, s))
            continue;
        // Parts come in writing order, so the last one's stand remains for an open record. A
        // closed record keeps the stand written at its end.
        if (a.zustand == Importzustand::Offen)
            a.stand = s;
        for (const QString& c : t.p.value(QStringLiteral("container")).split(u'|', Qt::SkipEmptyParts))
            if (!a.container.contains(c, Qt::CaseInsensitive))
                a.container << c;
        for (const QString& c : t.p.value(QStringLiteral("containerguids")).split(u'|', Qt::SkipEmptyParts))
            if (const QString g = GuidText(c); !g.isEmpty() && !a.containerGuids.contains(g))
                a.containerGuids << g;
        // An entry reads "guid:login" or "guid:login:rid"; a missing third piece gives an empty
        // SID. An entry whose GUID is malformed is skipped.
        for (const QString& k : t.p.value(QStringLiteral("konten")).split(u',', Qt::SkipEmptyParts)) {
            const QString g = GuidText(k.section(u':', 0, 0));
            if (!g.isEmpty())
                a.konten << ImportakteKonto{g, k.section(u':', 1, 1), k.section(u':', 2, 2)};
        }
        if (!t.p.contains(QStringLiteral("angesagt")))
            continue;
        // The accounts of the part before are made before this one's.
        for (qsizetype j = letzteAnsage.value(i, a.angesagt.size()); j < a.angesagt.size(); ++j)
            a.angesagt[j].usnBis = t.usn;
        // Remembers where this part's announcements begin. If the first announcing part has USN
        // 500 and three accounts, start 0 is stored; a second part with USN 620 then sets usnBis
        // to 620 for entries 0 to 2 and stores 3. Those of the last announcing part keep their
        // initial 0.
        letzteAnsage.insert(i, a.angesagt.size());
        // Each account by its login and its container's place in the part's
        // list, its relative name only where it is not "CN=" and the login.
        const QStringList container = t.p.value(QStringLiteral("angesagtin")).split(u'|');
        // "mueller:0" means CN=mueller in the first listed container; a third piece replaces the
        // relative name. Decoding follows the splitting, so encoded commas and colons do not
        // disturb it. An index beyond the list gives an empty container and the entry is dropped.
        for (const QString& k : t.p.value(QStringLiteral("angesagt")).split(u',', Qt::SkipEmptyParts)) {
            const QString login = dekodiert(k.section(u':', 0, 0));
            const QString c = dekodiert(container.value(k.section(u':', 1, 1).toInt()));
            const QString rdn =
                k.count(u':') >= 2 ? dekodiert(k.section(u':', 2, 2)) : QStringLiteral("CN=") + AdsDnEscapen(login);
            if (!login.isEmpty() && !c.isEmpty() && !rdn.isEmpty())
                a.angesagt << ImportakteAnsage{login, rdn + u',' + c, t.usn, 0};
        }
    }
    // ImportaktePruefen relies on this order, oldest first, to prefer the newest of equal matches.
    std::sort(akten.begin(), akten.end(),
              [](const Importakte& x, const Importakte& y) { return x.start < y.start; });
    return akten;
}

// A child of the record with the description `text`; `gebunden`: the record
// as its writer bound it once (else it is bound here). Empty when written.
QString kindAnlegen(const Importakte& a, const QString& rdn, const QString& text,
                    const AdsObjekt* gebunden = nullptr)
{
    // Binding once saves a lookup per part; callers without a kept binding, such as
    // ImportakteErledigt, bind here through adsPath.
    AdsObjekt akte = gebunden && gebunden->gueltig() ? *gebunden : AdsBinden(a.adsPath);
    if (!akte.gueltig())
        return QStringLiteral("Vermerk des Imports nicht gefunden: ") + fehlertext(akte);
    AdsObjekt neu = akte.Create(QStringLiteral("container"), rdn);
    neu.Put(kBeschreibung, text);
    if (!neu.SetInfo()) {
        // The message is taken before the read-back, which can raise errors of its own. If the
        // object exists with exactly this text, the write counts as done in spite of the reported
        // failure.
        const QString f = fehlertext(neu);
        // Its own name: only the reply may have been lost.
        AdsObjekt da = AdsBinden(neu.ADsPath());
        const bool ja = da.gueltig() && da.Get(kBeschreibung).toString() == text;
        AdsFehlerLoeschen();
        if (!ja)
            return QStringLiteral("Vermerk des Imports nicht geschrieben: ") + f;
    }
    return {};
}

QString datum(const QDateTime& t)
{
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

} // namespace

// Brings a GUID to 32 lower-case hex digits, so that values from different sources compare as
// strings. A list gives its first value, 16 raw bytes are written out in stored order, and text
// loses braces and hyphens without reordering. Anything else, including an empty list or a wrong
// length, gives an empty string, which callers treat as no GUID.
QString GuidText(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QVariantList)
        return GuidText(wert.toList().value(0));
    if (wert.typeId() == QMetaType::QByteArray) {
        const QByteArray b = wert.toByteArray();
        return b.size() == 16 ? QString::fromLatin1(b.toHex()) : QString();
    }
    QString t = wert.toString().trimmed().toLower();
    t.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(t).hasMatch() ? t : QString();
}

// The result has three forms: gefunden false means no record, gefunden with an empty grund means
// the files match, and gefunden with a grund means they are refused for that reason.
Importaktenpruefung ImportaktePruefen(const QString& name, const QByteArray& log,
                                      const std::optional<QByteArray>& kontendatei)
{
    Importaktenpruefung p;
    const QList<Importakte> akten = aktenLesen();
    QList<Importakte> gleichnamig;
    for (const Importakte& a : akten)
        if (a.log.compare(name, Qt::CaseInsensitive) == 0)
            gleichnamig << a;
    // Of the records of this name whose log these bytes are, the one that
    // names most of them, the newest of those: another PC's import begun in
    // the same minute gives its log the same name, and its record, naming no
    // line yet, fits any bytes.
    qint64 meiste = -1;
    // Starting at -1 lets a record of length 0 match too, and ">=" over the ascending list picks
    // the newest among equals. If records of length 4000 and 0 both fit, the one with 4000 wins
    // whichever is newer.
    for (const Importakte& a : std::as_const(gleichnamig))
        if (logPasst(a, log) && a.stand.logLaenge >= meiste) {
            meiste = a.stand.logLaenge;
            p.gefunden = true;
            p.akte = a;
        }
    if (!p.gefunden) {
        // No record of this name fits, so the bytes are sought under other names to recognise a
        // renamed log. Length 0 is excluded, because an open record without parts would match
        // here.
        for (const Importakte& a : akten)
            if (a.stand.logLaenge > 0 && logPasst(a, log)) {
                p.gefunden = true;
                p.grund = QStringLiteral("Das Logfile ist das des Imports ") + a.log +
                          QStringLiteral(" vom ") + datum(a.start) + QStringLiteral(", nicht das Logfile ") +
                          name + u'.';
                return p;
            }
        // The name is known but its bytes differ. With no record of the name either, gefunden
        // stays false.
        if (!gleichnamig.isEmpty()) {
            p.gefunden = true;
            p.grund = QStringLiteral("Das Logfile wurde nach dem Import verändert: es stimmt nicht mit dem "
                                     "Vermerk des Imports im Verzeichnis überein.");
        }
        return p;
    }
    // The account file where this program keeps it: the run's as it wrote
    // it, or that of another import of the same log name.
    if (kontendatei) {
        const bool eigene = kontenPassen(p.akte, *kontendatei);
        // The digest must be present, since an open record without one would accept the file
        // whatever it holds.
        const bool fremde = std::any_of(gleichnamig.cbegin(), gleichnamig.cend(), [&](const Importakte& a) {
            return a.adsPath != p.akte.adsPath && !a.stand.kontenDigest.isEmpty() &&
                   kontenPassen(a, *kontendatei);
        });
        if (!eigene && !fremde)
            p.grund = QStringLiteral("Die Kontendatei des Logfiles wurde nach dem Import verändert: sie "
                                     "stimmt nicht mit dem Vermerk des Imports im Verzeichnis überein.");
    }
    return p;
}

// Adds the GUIDs in new child objects and leaves the existing ones alone. A failure ends the work
// with what was written before still in place; repeating the call does no harm, as the reader
// merges the GUIDs into a set.
QString ImportakteErledigt(const Importakte& akte, const QStringList& guids)
{
    QString text;
    // Does nothing for an empty list, so the closing call needs no check. The random name keeps
    // separate calls from colliding.
    auto schreiben = [&]() -> QString {
        if (text.isEmpty())
            return {};
        const QString t = QStringLiteral("erledigt=") + text;
        text.clear();
        return kindAnlegen(
            akte, QStringLiteral("CN=Erledigt ") + QUuid::createUuid().toString(QUuid::WithoutBraces), t);
    };
    for (const QString& guid : guids) {
        const QString g = GuidText(guid);
        if (g.isEmpty())
            continue;
        // A GUID takes 32 characters and a comma, so 29 of them make 956 and the thirtieth opens a
        // new object. With the key the text stays below the 1,024 characters of a description.
        if (text.size() + g.size() + 1 > 960)
            if (const QString f = schreiben(); !f.isEmpty())
                return f;
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) + g;
    }
    return schreiben();
}

// ---------------------------------------------------------------- Importaktenschreiber

QString Importaktenschreiber::beginnen(const QString& logpfad, const QString& kontenpfad)
{
    m_akte = {};
    m_gebunden = AdsObjekt();
    m_offen.clear();
    m_angesagt.clear();
    m_teil = 0;
    m_logpfad = logpfad;
    m_kontenpfad = kontenpfad;
    const QString name = QFileInfo(logpfad).fileName();
    // The name becomes a value in the record's text, where a semicolon would end it early.
    if (name.isEmpty() || name.contains(u';') || name.contains(u'='))
        return QStringLiteral("kein Logfile");
    QString grund;
    const QString c = ProgrammdatenContainer(kKette, true, &grund);
    if (c.isEmpty())
        return grund;
    Importakte a;
    a.log = name;
    AdsObjekt container = AdsBinden(c);
    AdsObjekt neu =
        container.Create(QStringLiteral("container"),
                         QStringLiteral("CN=Import ") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    neu.Put(kBeschreibung, aktenText(a, false));
    if (!neu.SetInfo())
        return fehlertext(neu);
    // The creation time is set by the directory, so the new object is read back to obtain it.
    AdsObjekt gelesen = AdsBinden(neu.ADsPath());
    a.start = gelesen.Get(QStringLiteral("whenCreated")).toDateTime().toUTC();
    if (!gelesen.gueltig())
        return fehlertext(gelesen);
    AdsFehlerLoeschen();
    // The writer takes over the record only after it was written and read back; a failure before
    // this leaves m_akte empty.
    a.adsPath = neu.ADsPath();
    m_akte = a;
    m_gebunden = gelesen;
    return {};
}

// Reads and hashes both files completely at each call. An account file that cannot be read leaves
// length 0 and an empty digest, the pair that passt accepts as nothing recorded.
ImportakteStand Importaktenschreiber::standJetzt() const
{
    ImportakteStand s;
    const EigeneDateiGelesen log = EigeneDateiLesen(m_logpfad);
    s.logLaenge = log.gelesen() ? log.inhalt.size() : 0;
    s.logDigest = digest(log.inhalt);
    const EigeneDateiGelesen konten = EigeneDateiLesen(m_kontenpfad);
    if (konten.gelesen()) {
        s.kontenLaenge = konten.inhalt.size();
        s.kontenDigest = digest(konten.inhalt);
    }
    return s;
}

// The 3 covers two colons and a comma per account, slightly too much when the SID is empty. Key
// names are not counted: with the stand's 177 characters they make 212, and together with
// kKontentext 972, leaving 52 for the digits of the lengths.
qsizetype Importaktenschreiber::offenLaenge() const
{
    qsizetype laenge = m_offeneContainer.join(u'|').size() + m_offeneContainerGuids.join(u'|').size();
    for (const ImportakteKonto& k : std::as_const(m_offen))
        laenge += k.guid.size() + k.login.size() + k.sid.size() + 3;
    return laenge;
}

// Writes the waiting accounts, their new containers and an optional announcement as one child
// object. The stand is taken just before, so log lines written by then are covered by it. Counters
// and lists change after the write has succeeded; on failure the accounts keep waiting under the
// same part number.
QString Importaktenschreiber::teilSchreiben(const QString& ansagen)
{
    if (!aktiv())
        return QStringLiteral("kein Vermerk des Imports im Verzeichnis");
    const ImportakteStand s = standJetzt();
    QStringList konten;
    for (const ImportakteKonto& k : std::as_const(m_offen))
        konten << k.guid + u':' + k.login + (k.sid.isEmpty() ? QString() : u':' + k.sid);
    // Leading zeros make the names sort as text in writing order, as aktenLesen needs: "Teil
    // 000010" follows "Teil 000009".
    const QString rdn = QStringLiteral("CN=Teil ") + QString::number(m_teil + 1).rightJustified(6, u'0');
    QString text = standText(s) + QStringLiteral(";konten=") + konten.join(u',');
    if (!m_offeneContainer.isEmpty())
        text += QStringLiteral(";container=") + m_offeneContainer.join(u'|');
    if (!m_offeneContainerGuids.isEmpty())
        text += QStringLiteral(";containerguids=") + m_offeneContainerGuids.join(u'|');
    // The announcement text brings its own leading semicolon, or is empty.
    text += ansagen;
    if (const QString f = kindAnlegen(m_akte, rdn, text, &m_gebunden); !f.isEmpty())
        return f;
    ++m_teil;
    m_akte.stand = s;
    m_akte.konten += m_offen;
    m_akte.container += m_offeneContainer;
    m_akte.containerGuids += m_offeneContainerGuids;
    m_offen.clear();
    m_offeneContainer.clear();
    m_offeneContainerGuids.clear();
    return {};
}

// Queues a created account; it reaches the directory with a later part, at the latest when
// abschliessen flushes. Until then it exists in memory alone.
QString Importaktenschreiber::konto(const QVariant& guid, const QString& login, const QString& dn,
                                   const QString& sid)
{
    const QString g = GuidText(guid);
    if (!aktiv())
        return QStringLiteral("kein Vermerk des Imports im Verzeichnis");
    if (g.isEmpty())
        return QStringLiteral("keine GUID");
    // A container named once; a name the record's text cannot hold is left
    // out (its accounts then count as outside the import's containers).
    QString c = dn.isEmpty() ? QString() : AdsDnEltern(dn);
    if (c.contains(u';') || c.contains(u'|') || m_akte.container.contains(c, Qt::CaseInsensitive) ||
        m_offeneContainer.contains(c, Qt::CaseInsensitive))
        c.clear();
    // The container's own GUID, read once when it is first named.
    QString cg;
    if (!c.isEmpty()) {
        cg = GuidText(AdsBinden(QStringLiteral("LDAP://") + c).Get(QStringLiteral("objectGUID")));
        AdsFehlerLoeschen();
    }
    // The SID by its RID: the record lives in the account's domain.
    const QString s = sid.trimmed().section(u'-', -1);
    // The waiting accounts are written first when the new one would no longer fit; the 5 allows
    // for its separators. If that write fails, the new account is not queued and the caller gets
    // the error.
    if (!m_offen.isEmpty() && offenLaenge() + g.size() + login.size() + s.size() + c.size() + cg.size() + 5 >
                                  kKontentext)
        if (const QString f = teilSchreiben(); !f.isEmpty())
            return f;
    m_offen << ImportakteKonto{g, login.trimmed(), s};
    if (!c.isEmpty())
        m_offeneContainer << c;
    // A container whose GUID could not be read is still named, so the two lists may differ in
    // length and must not be paired by position.
    if (!cg.isEmpty())
        m_offeneContainerGuids << cg;
    return {};
}

// Writes one part at once, before the accounts are made, naming as many of them as fit. An empty
// return therefore does not mean that the whole list is announced: the caller checks with angesagt
// and calls again for the rest.
QString Importaktenschreiber::ansagen(const QList<std::pair<QString, QString>>& konten)
{
    if (!aktiv())
        return QStringLiteral("kein Vermerk des Imports im Verzeichnis");
    QStringList texte, schluessel, container;
    const auto text = [&] {
        return QStringLiteral(";angesagtin=") + container.join(u'|') + QStringLiteral(";angesagt=") +
               texte.join(u',');
    };
    for (const auto& [login, dn] : konten) {
        const QString k = ansageSchluessel(login, dn);
        const QString c = AdsDnEltern(dn);
        // Entries without a login or a parent container are passed over silently, as are those
        // announced before or repeated within this list.
        if (login.trimmed().isEmpty() || c.isEmpty() || m_angesagt.contains(k) || schluessel.contains(k))
            continue;
        // Cuts the container and its comma off the DN: "CN=mueller,OU=5a" has 16 characters and
        // the container 5, so the first 10 remain.
        const QString rdn = dn.left(dn.size() - c.size() - 1);
        const QString ck = kodiert(c);
        qsizetype i = container.indexOf(ck);
        // A new container gets the index it will have once appended below. The relative name is
        // left out when the reader can rebuild it from the login.
        const QString t = kodiert(login.trimmed()) + u':' + QString::number(i < 0 ? container.size() : i) +
                          (rdn == QStringLiteral("CN=") + AdsDnEscapen(login.trimmed()) ? QString()
                                                                                         : u':' + kodiert(rdn));
        const qsizetype mehr = t.size() + 1 + (i < 0 ? ck.size() + 1 : 0);
        if (offenLaenge() + text().size() + mehr > kKontentext) {
            // What has been gathered is enough for this part, so the remaining accounts are left
            // to the next call.
            if (!texte.isEmpty())
                break;
            // The accounts made that wait go first, in a part of their own.
            if (!m_offen.isEmpty())
                if (const QString f = teilSchreiben(); !f.isEmpty())
                    return f;
            // Nothing is waiting any more at this point, so a name that still does not fit cannot
            // be stored in a part at all.
            if (text().size() + mehr > kKontentext)
                return QStringLiteral("Name zu lang für den Vermerk des Imports: ") + dn;
        }
        if (i < 0)
            container << ck;
        texte << t;
        schluessel << k;
    }
    if (texte.isEmpty())
        return {};
    // Accounts still waiting go into the same part as the new announcements.
    if (const QString f = teilSchreiben(text()); !f.isEmpty())
        return f;
    // Marked after the write, so that angesagt does not report a name the directory does not hold.
    for (const QString& k : std::as_const(schluessel))
        m_angesagt.insert(k);
    return {};
}

bool Importaktenschreiber::angesagt(const QString& login, const QString& dn) const
{
    return m_angesagt.contains(ansageSchluessel(login, dn));
}

// Closes the record as finished or aborted. From then on the log must keep its exact length,
// because passt tolerates additional bytes for open records alone.
QString Importaktenschreiber::abschliessen(bool abgebrochen)
{
    if (!aktiv())
        return QStringLiteral("kein Vermerk des Imports im Verzeichnis");
    // Waiting accounts are written while the record is still open; if that fails, it stays open
    // and the caller may try again.
    if (!m_offen.isEmpty())
        if (const QString f = teilSchreiben(); !f.isEmpty())
            return f;
    Importakte a = m_akte;
    a.zustand = abgebrochen ? Importzustand::Abgebrochen : Importzustand::Fertig;
    // Taken anew, since the log may have grown after the last part.
    a.stand = standJetzt();
    AdsObjekt o = AdsBinden(a.adsPath);
    o.Put(kBeschreibung, aktenText(a, true));
    // The writer's own copy changes after success, so a failed write leaves it in the open state,
    // as in the directory.
    if (!o.gueltig() || !o.SetInfo())
        return QStringLiteral("Vermerk des Imports nicht geschrieben: ") + fehlertext(o);
    AdsFehlerLoeschen();
    m_akte = a;
    return {};
}
