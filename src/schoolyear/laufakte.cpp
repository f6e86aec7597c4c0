#include "schoolyear/laufakte.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/state.h"
#include "core/sysinfo.h"
#include "directory/programmdaten.h"
#include "platform/adsi/ads.h"
#include "platform/adsi/adsnamen.h"
#include "schoolyear/versetzungsplan.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kBeschreibung = QStringLiteral("description");
// The bytes of the write in flight beside the record's text (each value of
// a record's object holds at most 1024 characters); "-" when none, "+<n>"
// when they stand in the n values of kTeile.
const QString kZeile = QStringLiteral("adminDescription");
// The bytes in flight too long for one value: "<i>:<part>", each value
// below 1024 characters (a multi-valued attribute keeps no order).
const QString kTeile = QStringLiteral("url");
constexpr qsizetype kWertLaenge = 1024;
constexpr qsizetype kTeilLaenge = 1000;

// The containers from the domain down to the records.
const QStringList kKette = {QStringLiteral("CN=Program Data"), QStringLiteral("CN=Kavrilon"),
                            QStringLiteral("CN=Laeufe")};

// The record reads of this process (see LaufakteLesezahl).
qint64 lesezahl = 0;

QString fehlertext(AdsObjekt& o, const QString& was)
{
    const QString t = o.Fehlertext();
    o.FehlerLoeschen();
    return was + QStringLiteral(": ") + (t.isEmpty() ? QStringLiteral("Fehler") : t);
}

bool artAusText(const QString& t, Laufart& a)
{
    if (t == QLatin1String("Abgleich"))
        a = Laufart::Abgleich;
    else if (t == QLatin1String("Versetzung"))
        a = Laufart::Versetzung;
    else
        return false;
    return true;
}

bool zustandAusText(const QString& t, Laufzustand& z)
{
    for (Laufzustand k : {Laufzustand::Offen, Laufzustand::Abgebrochen, Laufzustand::Fertig,
                          Laufzustand::Leer, Laufzustand::Rueckgaengig})
        if (t == LaufzustandText(k)) {
            z = k;
            return true;
        }
    return false;
}

bool istDigest(const QString& t)
{
    if (t.size() != 64)
        return false;
    return std::all_of(t.cbegin(), t.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

qint64 zahl(const QVariant& v)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : AdsGrosseZahl::aus(v).wert();
}

// The file the record's run last wrote, when the bytes (their digest) are
// those; or, while it is still open, when they are those before its last
// write (cut by a kill): then with the bytes that write adds, as the record
// names them and its digest confirms. None when the bytes are neither.
std::optional<QByteArray> ganz(const Laufakte& a, const QByteArray& inhalt, const QString& digest)
{
    if (!a.digest.isEmpty() && a.digest == digest)
        return inhalt;
    if (a.zustand != Laufzustand::Offen || a.digestVorher.isEmpty() || a.digestVorher != digest)
        return std::nullopt;
    if (a.nachtrag.isEmpty() && !a.umkodiert)
        return inhalt;
    const QByteArray voll =
        (a.umkodiert ? Utf8Marke() + AnsiDekodieren(inhalt).toUtf8() : inhalt) + a.nachtrag;
    if (LaufakteDigest(voll) != a.digest)
        return std::nullopt;
    return voll;
}

bool passt(const Laufakte& a, const QByteArray& inhalt, const QString& digest)
{
    return ganz(a, inhalt, digest).has_value();
}

// A name or path in the record's text: readable, with only its separator
// (and the escape itself) escaped.
QString klar(const QString& t)
{
    QString k = t;
    k.replace(QLatin1Char('%'), QStringLiteral("%25"));
    k.replace(QLatin1Char(';'), QStringLiteral("%3B"));
    return k;
}

QString ausKlar(const QString& t)
{
    return QUrl::fromPercentEncoding(t.toUtf8());
}

// The bytes in flight, compact: compressed, then Base64.
QString nachtragText(const QByteArray& b)
{
    return QString::fromLatin1(
        qCompress(b, 9).toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

bool nachtragAusText(const QString& t, QByteArray& b)
{
    const auto r = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::Base64Encoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return false;
    b = qUncompress(*r);
    return !b.isEmpty();
}

QString rechnerVorgabe;

// The bytes in flight as one text, however long.
QString zeileGanz(const Laufakte& a)
{
    return a.nachtrag.isEmpty() ? QString() : nachtragText(a.nachtrag);
}

QString leerGrund()
{
    return QStringLiteral("Der Lauf dieser Datei hat nichts geändert; es gibt nichts rückgängig zu machen.");
}

QString artGenitiv(Laufart a)
{
    return a == Laufart::Abgleich ? QStringLiteral("einem Abgleich") : QStringLiteral("einer Versetzung");
}

// The refusal of a file whose run was undone already: when and where, as
// far as the record names it.
QString bereitsGrund(const Laufakte& x)
{
    QStringList wo;
    if (x.undoneAm.isValid())
        wo << QStringLiteral("am ") + x.undoneAm.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!x.undoneRechner.isEmpty())
        wo << QStringLiteral("auf PC ") + x.undoneRechner;
    return QStringLiteral("Die Datei gehört zu ") + artGenitiv(x.art) + QStringLiteral(" vom ") +
           LaufakteStarttext(x) +
           (x.art == Laufart::Abgleich ? QStringLiteral(", der") : QStringLiteral(", die")) +
           QStringLiteral(" bereits rückgängig gemacht wurde") +
           (wo.isEmpty() ? QString() : QStringLiteral(" (") + wo.join(QStringLiteral(", ")) + u')') +
           QLatin1Char('.');
}

// The later run to undo first, by its start and its computer.
QString spaeterGrund(const Laufakte& x)
{
    return (x.art == Laufart::Abgleich ? QStringLiteral("Zuerst ist der spätere Abgleich vom ")
                                       : QStringLiteral("Zuerst ist die spätere Versetzung vom ")) +
           LaufakteStarttext(x) + QStringLiteral(" rückgängig zu machen.") +
           (x.rechner.isEmpty() ? QString()
                                : (x.art == Laufart::Abgleich ? QStringLiteral(" Er lief auf PC ")
                                                              : QStringLiteral(" Sie lief auf PC ")) +
                                      x.rechner + QLatin1Char('.'));
}

// Whether the run is one to undo: neither undone nor one that changed nothing.
bool offenerLauf(const Laufakte& x)
{
    return x.zustand != Laufzustand::Rueckgaengig && x.zustand != Laufzustand::Leer;
}

// The newest run after `nach` (of either kind) still to undo; -1 when none.
qsizetype spaetererLauf(const QList<Laufakte>& akten, qsizetype nach)
{
    for (qsizetype i = akten.size() - 1; i > nach; --i)
        if (offenerLauf(akten.at(i)))
            return i;
    return -1;
}

} // namespace

QString LaufartText(Laufart art)
{
    return art == Laufart::Abgleich ? QStringLiteral("Abgleich") : QStringLiteral("Versetzung");
}

QString LaufzustandText(Laufzustand z)
{
    switch (z) {
    case Laufzustand::Offen: return QStringLiteral("offen");
    case Laufzustand::Abgebrochen: return QStringLiteral("abgebrochen");
    case Laufzustand::Fertig: return QStringLiteral("fertig");
    case Laufzustand::Leer: return QStringLiteral("leer");
    case Laufzustand::Rueckgaengig: return QStringLiteral("rueckgaengig");
    }
    return {};
}

QString LaufakteDigest(const QByteArray& inhalt)
{
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}

QString LaufakteText(const Laufakte& a)
{
    QStringList t{QStringLiteral("art=") + LaufartText(a.art),
                  QStringLiteral("zustand=") + LaufzustandText(a.zustand),
                  QStringLiteral("digest=") + a.digest,
                  QStringLiteral("digestVorher=") + a.digestVorher,
                  QStringLiteral("fortsetzung=") + a.fortsetzung,
                  QStringLiteral("pc=") + klar(a.rechner),
                  QStringLiteral("ordner=") + klar(a.ordner)};
    if (a.umkodiert)
        t << QStringLiteral("umkodiert=1");
    if (a.undoneAm.isValid())
        t << QStringLiteral("am=") + a.undoneAm.toUTC().toString(Qt::ISODate);
    if (!a.undoneRechner.isEmpty())
        t << QStringLiteral("undopc=") + klar(a.undoneRechner);
    if (!a.laufDigest.isEmpty())
        t << QStringLiteral("lauf=") + a.laufDigest;
    if (!a.laufDigestVorher.isEmpty())
        t << QStringLiteral("laufVorher=") + a.laufDigestVorher;
    return t.join(QLatin1Char(';'));
}

bool LaufakteAusText(const QString& text, Laufakte& a)
{
    bool art = false, zustand = false;
    for (const QString& teil : text.split(QLatin1Char(';'))) {
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            return false;
        const QString name = teil.left(gleich);
        const QString wert = teil.mid(gleich + 1);
        if (name == u"art")
            art = artAusText(wert, a.art);
        else if (name == u"zustand")
            zustand = zustandAusText(wert, a.zustand);
        else if (name == u"digest" && (wert.isEmpty() || istDigest(wert)))
            a.digest = wert;
        else if (name == u"digestVorher" && (wert.isEmpty() || istDigest(wert)))
            a.digestVorher = wert;
        else if (name == u"fortsetzung")
            a.fortsetzung = wert;
        else if (name == u"pc")
            a.rechner = ausKlar(wert);
        else if (name == u"ordner")
            a.ordner = ausKlar(wert);
        else if (name == u"umkodiert")
            a.umkodiert = wert == u"1";
        // Records of earlier versions named their folder by a hash.
        else if (name == u"ablage")
            continue;
        else if (name == u"am")
            a.undoneAm = QDateTime::fromString(wert, Qt::ISODate);
        else if (name == u"undopc")
            a.undoneRechner = ausKlar(wert);
        else if (name == u"lauf" && istDigest(wert))
            a.laufDigest = wert;
        else if (name == u"laufVorher" && istDigest(wert))
            a.laufDigestVorher = wert;
        else
            return false;
    }
    return art && zustand;
}

QString LaufakteZeileText(const Laufakte& a)
{
    const QString t = zeileGanz(a);
    if (t.isEmpty())
        return QStringLiteral("-");
    if (t.size() <= kWertLaenge)
        return t;
    return QLatin1Char('+') + QString::number((t.size() + kTeilLaenge - 1) / kTeilLaenge);
}

QStringList LaufakteZeilenteile(const Laufakte& a)
{
    const QString t = zeileGanz(a);
    QStringList teile;
    if (t.size() <= kWertLaenge)
        return teile;
    for (qsizetype i = 0; i * kTeilLaenge < t.size(); ++i)
        teile << QString::number(i) + QLatin1Char(':') + t.mid(i * kTeilLaenge, kTeilLaenge);
    return teile;
}

bool LaufakteZeileAusText(const QString& text, Laufakte& a)
{
    return LaufakteZeileAusText(text, {}, a);
}

bool LaufakteZeileAusText(const QString& text, const QStringList& teile, Laufakte& a)
{
    a.nachtrag.clear();
    if (text.isEmpty() || text == u"-")
        return true;
    if (!text.startsWith(QLatin1Char('+')))
        return nachtragAusText(text, a.nachtrag);
    // Every part by its number, each once.
    bool ok = false;
    const int anzahl = text.mid(1).toInt(&ok);
    if (!ok || anzahl < 1 || anzahl != teile.size())
        return false;
    QStringList geordnet(anzahl);
    for (const QString& t : teile) {
        const qsizetype doppelpunkt = t.indexOf(QLatin1Char(':'));
        const int i = doppelpunkt > 0 ? t.left(doppelpunkt).toInt(&ok) : -1;
        if (!ok || i < 0 || i >= anzahl || !geordnet.at(i).isNull())
            return false;
        geordnet[i] = t.mid(doppelpunkt + 1);
    }
    return nachtragAusText(geordnet.join(QString()), a.nachtrag);
}

QString LaufakteRechner()
{
    return rechnerVorgabe.isEmpty() ? Rechnername() : rechnerVorgabe;
}

QString LaufakteOrdner()
{
    return QDir::cleanPath(QDir(ProgrammUnterpfad(QString())).absolutePath());
}

void LaufakteRechnerVorgeben(const QString& name)
{
    rechnerVorgabe = name;
}

bool LaufakteHier(const Laufakte& a)
{
    if (a.rechner.compare(LaufakteRechner(), Qt::CaseInsensitive) != 0)
        return false;
    const QString hier = LaufakteOrdner();
    if (a.ordner == hier)
        return true;
    const QString echt = QFileInfo(hier).canonicalFilePath();
    return !echt.isEmpty() && QFileInfo(a.ordner).canonicalFilePath() == echt;
}

namespace {

// The records' container; made (with the ones above it) when `anlegen`.
// Programs that share one domain apart from each other (the tests on one
// domain controller) keep their records in a container of their own below
// it, named by KAV_LAUFAKTEN_BEREICH.
QStringList kette()
{
    QStringList k = kKette;
    if (const QString name = qEnvironmentVariable("KAV_LAUFAKTEN_BEREICH"); !name.isEmpty())
        k << QStringLiteral("CN=") + AdsDnEscapen(name);
    return k;
}

QString container(bool anlegen, QString* grund)
{
    return ProgrammdatenContainer(kette(), anlegen, grund);
}

// The records' container bound: read at once where it stands (one read),
// else found or made from the domain down; invalid with the reason in
// `grund` when it is not there (or cannot be made).
AdsObjekt containerBinden(bool anlegen, QString* grund)
{
    const QStringList k = kette();
    if (const QStringList domaenen = AdsNamespaceLdap(); !domaenen.isEmpty()) {
        const AdsPfad wurzel = AdsPfadZerlegen(domaenen.constLast());
        QString dn = wurzel.dn;
        for (const QString& teil : k)
            dn = teil + QLatin1Char(',') + dn;
        AdsObjekt c = AdsBinden(AdsLdapPfad(wurzel.server, dn));
        if (c.gueltig())
            return c;
        c.FehlerLoeschen();
    }
    AdsFehlerLoeschen();
    const QString pfad = ProgrammdatenContainer(k, anlegen, grund);
    return pfad.isEmpty() ? AdsObjekt() : AdsBinden(pfad);
}

} // namespace

QString LaufaktenContainer(QString* grund)
{
    return container(true, grund);
}

namespace {
// The parts of the bytes in flight the object holds (none: none).
QStringList teileVon(AdsObjekt& o)
{
    QStringList t;
    for (const QVariant& v : o.GetEx(kTeile))
        t << v.toString();
    o.FehlerLoeschen();
    return t;
}

// Whether two lists hold the same values, in whatever order.
bool gleicheWerte(QStringList a, QStringList b)
{
    a.sort();
    b.sort();
    return a == b;
}

// The record's values put on its object: the text, the bytes in flight
// and their parts (removed when none; a new object has none to remove).
void werteSetzen(AdsObjekt& o, const Laufakte& a, bool neu = false)
{
    o.Put(kBeschreibung, LaufakteText(a));
    o.Put(kZeile, LaufakteZeileText(a));
    const QStringList teile = LaufakteZeilenteile(a);
    if (!neu || !teile.isEmpty())
        o.Put(kTeile, teile);
}
} // namespace

QList<Laufakte> LaufaktenLesen()
{
    QList<Laufakte> akten;
    ++lesezahl;
    AdsObjekt c = containerBinden(false, nullptr);
    if (!c.gueltig()) {
        AdsFehlerLoeschen();
        return akten;
    }
    for (AdsObjekt& o : c.Kinder({QStringLiteral("container")})) {
        Laufakte a;
        if (!LaufakteAusText(o.Get(kBeschreibung).toString(), a) ||
            !LaufakteZeileAusText(o.Get(kZeile).toString(), teileVon(o), a)) {
            o.FehlerLoeschen();
            continue;
        }
        a.adsPath = o.ADsPath();
        a.cn = o.Name().mid(3);
        a.start = o.Get(QStringLiteral("whenCreated")).toDateTime().toUTC();
        a.usn = zahl(o.Get(QStringLiteral("uSNCreated")));
        o.FehlerLoeschen();
        akten << a;
    }
    AdsFehlerLoeschen();
    std::stable_sort(akten.begin(), akten.end(), [](const Laufakte& x, const Laufakte& y) {
        return x.start != y.start ? x.start < y.start : x.usn < y.usn;
    });
    return akten;
}

namespace {
// After a write the directory reported as failed: whether the record at
// `pfad` holds `a`'s text all the same (only the reply was lost).
bool geschrieben(const QString& pfad, const Laufakte& a)
{
    ++lesezahl;
    AdsObjekt da = AdsBinden(pfad);
    const bool ja = da.gueltig() && da.Get(kBeschreibung).toString() == LaufakteText(a) &&
                    da.Get(kZeile).toString() == LaufakteZeileText(a) &&
                    gleicheWerte(teileVon(da), LaufakteZeilenteile(a));
    da.FehlerLoeschen();
    AdsFehlerLoeschen();
    return ja;
}
} // namespace

namespace {
// LaufakteAnlegen; `objekt` (when given) takes the record's object as read
// back, so that the run's first write needs no read of its own.
QString anlegen(Laufart art, const QString& fortsetzung, Laufakte& aus,
                std::shared_ptr<AdsObjektDaten>* objekt)
{
    QString grund;
    AdsObjekt c = containerBinden(true, &grund);
    if (!c.gueltig())
        return QStringLiteral("Eintrag des Laufs im Verzeichnis nicht angelegt: ") +
               (grund.isEmpty() ? fehlertext(c, kKette.constLast()) : grund);
    Laufakte a;
    a.art = art;
    a.zustand = Laufzustand::Offen;
    a.fortsetzung = fortsetzung;
    a.rechner = LaufakteRechner();
    a.ordner = LaufakteOrdner();
    a.cn = LaufartText(art) + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    AdsObjekt neu = c.Create(QStringLiteral("container"), QStringLiteral("CN=") + a.cn);
    werteSetzen(neu, a, true);
    if (!neu.SetInfo()) {
        const QString f = fehlertext(neu, a.cn);
        // The record's own (unique) name: only the reply may have been lost.
        if (!geschrieben(neu.ADsPath(), a))
            return QStringLiteral("Eintrag des Laufs im Verzeichnis nicht angelegt: ") + f;
    }
    ++lesezahl;
    AdsObjekt gelesen = AdsBinden(neu.ADsPath());
    a.adsPath = gelesen.ADsPath();
    a.start = gelesen.Get(QStringLiteral("whenCreated")).toDateTime().toUTC();
    a.usn = zahl(gelesen.Get(QStringLiteral("uSNCreated")));
    if (!gelesen.gueltig() || !a.start.isValid())
        return QStringLiteral("Eintrag des Laufs im Verzeichnis nicht lesbar: ") + fehlertext(gelesen, a.cn);
    AdsFehlerLoeschen();
    aus = a;
    if (objekt)
        *objekt = gelesen.daten();
    return {};
}
} // namespace

QString LaufakteAnlegen(Laufart art, const QString& fortsetzung, Laufakte& aus)
{
    return anlegen(art, fortsetzung, aus, nullptr);
}

QString LaufakteSpeichern(const Laufakte& a)
{
    ++lesezahl;
    AdsObjekt o = AdsBinden(a.adsPath);
    if (!o.gueltig())
        return QStringLiteral("Eintrag des Laufs nicht gefunden: ") + fehlertext(o, a.cn);
    werteSetzen(o, a);
    if (!o.SetInfo()) {
        const QString f = fehlertext(o, a.cn);
        if (!geschrieben(a.adsPath, a))
            return QStringLiteral("Eintrag des Laufs nicht geschrieben: ") + f;
    }
    return {};
}

QString LaufakteBeiseitePfad(const QString& undoPfad, const Laufakte& a)
{
    return undoPfad + QLatin1Char('.') + a.cn;
}

Laufpruefung Laufpruefen(Laufart art, const QByteArray& inhalt, const QString& undoPfad)
{
    Laufpruefung p;
    const QList<Laufakte> akten = LaufaktenLesen();
    const QString digest = LaufakteDigest(inhalt);
    if (akten.isEmpty()) {
        p.grund =
            QStringLiteral("Zu dieser Datei gibt es keinen Eintrag des Laufs im Verzeichnis (eine Datei "
                           "einer früheren Programmversion oder eine fremde Datei).");
        return p;
    }
    // The last run of its kind: the newest neither undone nor empty.
    qsizetype letzte = -1;
    for (qsizetype i = akten.size() - 1; i >= 0 && letzte < 0; --i)
        if (akten.at(i).art == art && offenerLauf(akten.at(i)))
            letzte = i;
    qsizetype treffer = -1;
    std::optional<QByteArray> datei;
    if (letzte >= 0 && (datei = ganz(akten.at(letzte), inhalt, digest)))
        treffer = letzte;
    // A run after the last one, undone or one that changed nothing, whose
    // file stayed (there was none to put back) or was put back: named as
    // such below.
    for (qsizetype i = akten.size() - 1; i > letzte && treffer < 0; --i)
        if (akten.at(i).art == art && passt(akten.at(i), inhalt, digest))
            treffer = i;
    if (treffer < 0) {
        for (qsizetype i = akten.size() - 1; i >= 0; --i) {
            if (!passt(akten.at(i), inhalt, digest))
                continue;
            const qsizetype spaeter = spaetererLauf(akten, i);
            if (akten.at(i).art != art)
                p.grund = QStringLiteral("Die Datei gehört zu ") + artGenitiv(akten.at(i).art) +
                          QStringLiteral(", nicht zu ") + artGenitiv(art) + QLatin1Char('.');
            else if (akten.at(i).zustand == Laufzustand::Leer)
                p.grund = leerGrund();
            else if (akten.at(i).zustand == Laufzustand::Rueckgaengig)
                p.grund = bereitsGrund(akten.at(i));
            else
                p.grund = QStringLiteral("Die Datei gehört zu einem früheren Lauf, der nicht mehr der letzte "
                                         "ist. ") +
                          (spaeter >= 0 ? spaeterGrund(akten.at(spaeter)) : QString());
            return p;
        }
        // The file as a run left it, whose undo wrote on in another copy of
        // it (on another computer): that run is undone already.
        for (qsizetype i = akten.size() - 1; i >= 0; --i) {
            const Laufakte& x = akten.at(i);
            if (x.art == art && x.zustand == Laufzustand::Rueckgaengig &&
                (digest == x.laufDigest || digest == x.laufDigestVorher)) {
                p.grund = bereitsGrund(x);
                return p;
            }
        }
        p.grund = QStringLiteral("Die Datei wurde nach dem Lauf verändert.");
        return p;
    }
    const Laufakte& a = akten.at(treffer);
    // A run that changed nothing is never the run to undo: it neither
    // closes nor takes the place of the last one.
    if (a.zustand == Laufzustand::Leer) {
        p.grund = leerGrund();
        return p;
    }
    if (a.zustand == Laufzustand::Rueckgaengig) {
        p.kette << a;
        p.grund = QStringLiteral("bereits rückgängig gemacht");
        return p;
    }
    p.kette << a;
    p.dateien << *datei;
    p.ergaenzt = *datei != inhalt;
    // The runs this one continues: each file beside the undo file, each
    // matching its own record.
    QString weiter = a.fortsetzung;
    while (!weiter.isEmpty() && p.kette.size() < 50) {
        const auto it =
            std::find_if(akten.cbegin(), akten.cend(), [&](const Laufakte& x) { return x.cn == weiter; });
        if (it == akten.cend() || it->art != art) {
            p.kette.clear();
            p.dateien.clear();
            p.grund = QStringLiteral("Der fortgesetzte Lauf ") + weiter +
                      QStringLiteral(" ist nicht im Verzeichnis.");
            return p;
        }
        weiter.clear();
        if (it->zustand == Laufzustand::Rueckgaengig || it->zustand == Laufzustand::Leer)
            break;
        const QString pfad = LaufakteBeiseitePfad(undoPfad, *it);
        const EigeneDateiGelesen g = EigeneDateiLesen(pfad);
        const std::optional<QByteArray> frueher =
            g.gelesen() ? ganz(*it, g.inhalt, LaufakteDigest(g.inhalt)) : std::nullopt;
        if (!frueher) {
            p.kette.clear();
            p.dateien.clear();
            p.grund = g.verweigert() ? g.meldung(pfad)
                                     : QStringLiteral("Die Datei des fortgesetzten Laufs ") +
                                           QDir::toNativeSeparators(pfad) +
                                           (g.gelesen() ? QStringLiteral(" wurde nach dem Lauf verändert.")
                                                        : QStringLiteral(" fehlt."));
            return p;
        }
        p.kette << *it;
        p.dateien << *frueher;
        weiter = it->fortsetzung;
    }
    // Undone in order: a later run of either kind not yet undone (and not
    // empty) is undone first; the last of them is the one to undo now.
    if (const qsizetype i = spaetererLauf(akten, treffer); i >= 0) {
        p.spaeter = akten.at(i);
        p.grund = spaeterGrund(p.spaeter);
        return p;
    }
    p.ok = true;
    return p;
}

QString LaufakteStarttext(const Laufakte& a)
{
    return a.start.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

Laufpruefung LaufdateiPruefen(Laufart art, const QString& undoPfad)
{
    const EigeneDateiGelesen g = EigeneDateiLesen(undoPfad);
    return g.gelesen() ? Laufpruefen(art, g.inhalt, undoPfad) : Laufpruefung{};
}

QString LaufFortsetzungVorbereiten(Laufart art, const QString& pfad, bool auchFertig)
{
    return LaufFortsetzungVorbereiten(LaufdateiPruefen(art, pfad), pfad, auchFertig);
}

QString LaufFortsetzungVorbereiten(const Laufpruefung& p, const QString& pfad, bool auchFertig)
{
    // A cut-off run is continued whatever ran after it.
    if (p.kette.isEmpty() || (!p.ok && p.spaeter.adsPath.isEmpty()))
        return {};
    const Laufakte& a = p.kette.constFirst();
    if (a.zustand != Laufzustand::Offen && a.zustand != Laufzustand::Abgebrochen &&
        !(auchFertig && a.zustand == Laufzustand::Fertig))
        return {};
    const QString beiseite = LaufakteBeiseitePfad(pfad, a);
    // A rename in the same folder: a link is moved, never followed.
    if (::rename(QFile::encodeName(pfad).constData(), QFile::encodeName(beiseite).constData()) != 0)
        return {};
    return a.cn;
}

bool LaufFortsetzungZuruecklegen(const QString& pfad, const QString& cn)
{
    if (cn.isEmpty())
        return false;
    Laufakte a;
    a.cn = cn;
    const QString beiseite = LaufakteBeiseitePfad(pfad, a);
    if (!EigeneDateiPruefen(beiseite).isEmpty() || !QFileInfo(beiseite).isFile())
        return false;
    return ::rename(QFile::encodeName(beiseite).constData(), QFile::encodeName(pfad).constData()) == 0;
}

// ---------------------------------------------------------------- Laufjournaldatei

QString Laufjournaldatei::beginnen(Laufart art, const QString& pfad, const QString& fortsetzung)
{
    m_pfad = pfad;
    m_fehler.clear();
    m_ungesichert = false;
    m_inhalt.clear();
    m_hash.reset();
    m_ergaenzen = false;
    m_objekt.reset();
    m_wartend.clear();
    m_zuletzt.clear();
    Laufakte a;
    const QString grund = anlegen(art, fortsetzung, a, &m_objekt);
    if (grund.isEmpty())
        m_akte = a;
    return grund;
}

void Laufjournaldatei::uebernehmen(const Laufakte& akte, const QString& pfad, const QByteArray& inhalt,
                                   bool ergaenzt)
{
    m_akte = akte;
    // The file as the run left it, kept in the record from the undo's first
    // write on: a copy of it elsewhere is then known as the file of a run
    // undone (an undo taken up again keeps what the first one named).
    if (m_akte.laufDigest.isEmpty() && m_akte.zustand != Laufzustand::Rueckgaengig) {
        m_akte.laufDigest = akte.digest;
        m_akte.laufDigestVorher = akte.zustand == Laufzustand::Offen ? akte.digestVorher : QString();
    }
    m_ungesichert = false;
    m_fehler.clear();
    m_pfad = pfad;
    m_inhalt = inhalt;
    m_hash.reset();
    m_hash.addData(inhalt);
    m_ergaenzen = ergaenzt;
    m_objekt.reset();
    m_wartend.clear();
    m_zuletzt.clear();
}

namespace {
qint64 schreibzahl = 0;
std::function<void(const QByteArray&)> schreibbeobachter;
// The records that had a line wait (vormerken), while they live; never
// destroyed, so that a record destroyed last still finds it.
QSet<const Laufjournaldatei*>& wartendeDateien()
{
    static auto* d = new QSet<const Laufjournaldatei*>;
    return *d;
}
} // namespace

Laufjournaldatei::~Laufjournaldatei()
{
    wartendeDateien().remove(this);
}

bool LaufakteWartet()
{
    const QSet<const Laufjournaldatei*>& d = wartendeDateien();
    return std::any_of(d.begin(), d.end(), [](const Laufjournaldatei* j) { return j->wartetUnangekuendigt(); });
}

qint64 LaufakteSchreibzahl()
{
    return schreibzahl;
}

qint64 LaufakteLesezahl()
{
    return lesezahl;
}

void LaufakteSchreibbeobachterSetzen(std::function<void(const QByteArray& nachtrag)> beobachter)
{
    schreibbeobachter = std::move(beobachter);
}

QString Laufjournaldatei::speichern(const Laufakte& a)
{
    ++schreibzahl;
    if (schreibbeobachter)
        schreibbeobachter(a.nachtrag);
    // Bound once; each write after that is the write alone.
    if (!m_objekt) {
        ++lesezahl;
        AdsObjekt o = AdsBinden(a.adsPath);
        if (!o.gueltig())
            return QStringLiteral("Eintrag des Laufs nicht gefunden: ") + fehlertext(o, a.cn);
        m_objekt = o.daten();
    }
    AdsObjekt o(m_objekt);
    werteSetzen(o, a);
    if (!o.SetInfo()) {
        const QString f = fehlertext(o, a.cn);
        m_objekt.reset();
        // Only the reply may have been lost: read back.
        if (!geschrieben(a.adsPath, a))
            return QStringLiteral("Eintrag des Laufs nicht geschrieben: ") + f;
    }
    AdsFehlerLoeschen();
    return {};
}

QString Laufjournaldatei::festhalten(const QString& digest, const QByteArray& nachtrag, bool umkodiert,
                                     const std::function<QString()>& dateiSchreiben)
{
    const QString grund = festhaltenOhneFehler(digest, nachtrag, umkodiert, dateiSchreiben);
    if (!grund.isEmpty() && m_fehler.isEmpty())
        m_fehler = grund;
    return grund;
}

QString Laufjournaldatei::festhaltenOhneFehler(const QString& digest, const QByteArray& nachtrag,
                                               bool umkodiert, const std::function<QString()>& dateiSchreiben)
{
    if (!aktiv())
        return QStringLiteral("kein Eintrag des Laufs im Verzeichnis");
    // The file lacks the write in flight its record names: written whole
    // first (the record names it already).
    if (m_ergaenzen) {
        if (const QString grund = EigeneDateiSchreiben(m_pfad, m_inhalt); !grund.isEmpty())
            return grund;
        m_ergaenzen = false;
        m_ungesichert = true;
    }
    if (const QString grund = sichern(); !grund.isEmpty())
        return grund;
    Laufakte a = m_akte;
    a.digestVorher = a.digest;
    a.digest = digest;
    a.nachtrag = nachtrag;
    a.umkodiert = umkodiert;
    if (const QString grund = speichern(a); !grund.isEmpty())
        return grund;
    if (const QString grund = dateiSchreiben(); !grund.isEmpty()) {
        // The file stayed as it was: so does the record. Should that fail
        // too, the record is open and its digestVorher still names the file.
        [[maybe_unused]] const QString zurueck = speichern(m_akte);
        return grund;
    }
    m_ungesichert = true;
    m_akte = a;
    return {};
}

QString Laufjournaldatei::sichern()
{
    if (!m_ungesichert || m_pfad.isEmpty())
        return {};
    const auto syncen = [](const QString& pfad, int art) -> QString {
        const int fd = ::open(QFile::encodeName(pfad).constData(), art | O_CLOEXEC);
        if (fd < 0)
            return QDir::toNativeSeparators(pfad) + QStringLiteral(": nicht zu öffnen (") +
                   QString::fromLocal8Bit(std::strerror(errno)) + u')';
        const bool ok = ::fsync(fd) == 0;
        const int fehler = errno;
        ::close(fd);
        return ok ? QString()
                  : QDir::toNativeSeparators(pfad) + QStringLiteral(": nicht auf die Platte geschrieben (") +
                        QString::fromLocal8Bit(std::strerror(fehler)) + u')';
    };
    // The file by its name, never through a link; then its folder, which
    // holds the name of a file replaced whole.
    QString grund = syncen(m_pfad, O_RDONLY | O_NOFOLLOW);
    if (grund.isEmpty())
        grund = syncen(QFileInfo(m_pfad).absolutePath(), O_RDONLY | O_DIRECTORY);
    if (grund.isEmpty())
        m_ungesichert = false;
    return grund;
}

QString Laufjournaldatei::schreiben(const QByteArray& inhalt)
{
    // A file that grows names what it adds; one written anew (nothing to
    // take back in it yet, or the whole file rewritten) names nothing.
    const bool waechst = !m_inhalt.isEmpty() && inhalt.startsWith(m_inhalt);
    return ganzSchreiben(inhalt, waechst ? inhalt.mid(m_inhalt.size()) : QByteArray(), false);
}

QString Laufjournaldatei::ganzSchreiben(const QByteArray& inhalt, const QByteArray& nachtrag, bool umkodiert)
{
    const QString grund = festhalten(LaufakteDigest(inhalt), nachtrag, umkodiert,
                                     [&] { return EigeneDateiSchreiben(m_pfad, inhalt); });
    if (grund.isEmpty()) {
        // The whole file holds what the waiting lines said.
        m_wartend.clear();
        m_zuletzt.clear();
        m_inhalt = inhalt;
        m_hash.reset();
        m_hash.addData(inhalt);
    }
    return grund;
}

QList<Laufjournaldatei::Wartend> Laufjournaldatei::mitWartenden(const QByteArray& teil, int schluessel) const
{
    QList<Wartend> alle;
    bool eingesetzt = false;
    for (const Wartend& w : m_wartend) {
        const bool ersetzt = schluessel >= 0 && w.schluessel == schluessel && !eingesetzt;
        alle << (ersetzt ? Wartend{schluessel, teil} : w);
        eingesetzt = eingesetzt || ersetzt;
    }
    if (!eingesetzt)
        alle << Wartend{schluessel, teil};
    alle.removeIf([this](const Wartend& w) {
        return w.teil.isEmpty() ||
               (w.schluessel >= 0 && m_zuletzt.contains(w.schluessel) && m_zuletzt.value(w.schluessel) == w.teil);
    });
    return alle;
}

QString Laufjournaldatei::anhaengen(const QByteArray& teil, int schluessel)
{
    // The digest grows with the file: a long run hashes each line once, not
    // the whole file again for every line.
    if (!aktiv())
        return QStringLiteral("kein Eintrag des Laufs im Verzeichnis");
    // A line the file holds already as the last of its key (announced with
    // others before) is not written again: the outcome lines that wait go
    // on waiting for the run's next write, unless one of them announces.
    if (schluessel >= 0 && !teil.isEmpty() && m_zuletzt.contains(schluessel) &&
        m_zuletzt.value(schluessel) == teil && !wartetUnangekuendigt()) {
        m_wartend.removeIf([schluessel](const Wartend& w) { return w.schluessel == schluessel; });
        return {};
    }
    const QList<Wartend> zeilen = mitWartenden(teil, schluessel);
    QByteArray alles;
    for (const Wartend& w : zeilen)
        alles += w.teil;
    if (alles.isEmpty()) {
        m_wartend.clear();
        return {};
    }
    m_hash.addData(alles);
    const QString digest = QString::fromLatin1(m_hash.result().toHex());
    const QString grund =
        festhalten(digest, alles, false, [&] { return EigeneDateiAnhaengen(m_pfad, alles); });
    if (grund.isEmpty()) {
        m_inhalt += alles;
        m_wartend.clear();
        for (const Wartend& w : zeilen)
            if (w.schluessel >= 0)
                m_zuletzt.insert(w.schluessel, w.teil);
    } else {
        m_hash.reset();
        m_hash.addData(m_inhalt);
    }
    return grund;
}

void Laufjournaldatei::vormerken(const QByteArray& teil, int schluessel)
{
    if (schluessel >= 0)
        for (Wartend& w : m_wartend)
            if (w.schluessel == schluessel) {
                w.teil = teil;
                return;
            }
    m_wartend << Wartend{schluessel, teil};
    wartendeDateien().insert(this);
}

QString Laufjournaldatei::nachholen()
{
    return m_wartend.isEmpty() ? QString() : anhaengen({});
}

QString Laufjournaldatei::ausgangLassen()
{
    return wartetUnangekuendigt() ? nachholen() : QString();
}

QString Laufjournaldatei::textSchreiben(const QStringList& zeilen)
{
    QString text;
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    return schreiben(TextdateiKodieren(text));
}

namespace {
// The line's bytes in the encoding of the file as it stands; none when the
// Windows-1252 file cannot hold it.
std::optional<QByteArray> zeileKodiert(const QByteArray& datei, const QString& text)
{
    if (datei.startsWith(Utf8Marke()))
        return text.toUtf8();
    if (AnsiDarstellbar(text))
        return AnsiKodieren(text);
    return std::nullopt;
}
} // namespace

QString Laufjournaldatei::zeileAnhaengen(const QString& zeile, int schluessel)
{
    const QString text = zeile + QStringLiteral("\r\n");
    if (m_inhalt.isEmpty() && m_wartend.isEmpty())
        return schreiben(TextdateiKodieren(text));
    if (const std::optional<QByteArray> b = zeileKodiert(m_inhalt, text))
        return anhaengen(*b, schluessel);
    // The Windows-1252 text moves over to UTF-8 with the mark, whole (with
    // the lines that wait).
    QByteArray wartend;
    for (const Wartend& w : mitWartenden({}, schluessel))
        wartend += w.teil;
    const QByteArray neu = AnsiDekodieren(wartend).toUtf8() + text.toUtf8();
    return ganzSchreiben(Utf8Marke() + AnsiDekodieren(m_inhalt).toUtf8() + neu, neu, true);
}

QString Laufjournaldatei::zeileVormerken(const QString& zeile, int schluessel)
{
    const QString text = zeile + QStringLiteral("\r\n");
    const std::optional<QByteArray> b =
        m_inhalt.isEmpty() ? std::nullopt : zeileKodiert(m_inhalt, text);
    if (!b)
        return zeileAnhaengen(zeile, schluessel);
    vormerken(*b, schluessel);
    return {};
}

QString Laufjournaldatei::zeilenAnsagen(const QList<std::pair<int, QString>>& zeilen)
{
    if (!aktiv())
        return QStringLiteral("kein Eintrag des Laufs im Verzeichnis");
    QList<std::pair<int, QByteArray>> kodiert;
    for (const auto& [schluessel, zeile] : zeilen) {
        const std::optional<QByteArray> b =
            m_inhalt.isEmpty() ? std::nullopt : zeileKodiert(m_inhalt, zeile + QStringLiteral("\r\n"));
        // A line the file cannot hold as it stands: each goes its own way.
        if (!b) {
            for (const auto& [k, z] : zeilen)
                if (const QString grund = zeileAnhaengen(z, k); !grund.isEmpty())
                    return grund;
            return {};
        }
        kodiert.append({schluessel, *b});
    }
    const QList<Wartend> vorher = m_wartend;
    for (const auto& [schluessel, b] : std::as_const(kodiert))
        vormerken(b, schluessel);
    const QString grund = nachholen();
    // Not written: nothing of these lines waits as if it were an outcome.
    if (!grund.isEmpty())
        m_wartend = vorher;
    return grund;
}

QString Laufjournaldatei::bereit() const
{
    if (!aktiv())
        return QStringLiteral("kein Eintrag des Laufs im Verzeichnis");
    return EigeneDateiAnhaengen(m_pfad, {});
}

QString Laufjournaldatei::abschliessen(Laufzustand z)
{
    if (!aktiv())
        return QStringLiteral("kein Eintrag des Laufs im Verzeichnis");
    // A run that changed nothing leaves its lines out (its file may be the
    // one before it, put back); any other writes them before its state.
    if (z == Laufzustand::Leer)
        m_wartend.clear();
    if (const QString grund = nachholen(); !grund.isEmpty())
        return grund;
    if (m_ergaenzen) {
        if (const QString grund = EigeneDateiSchreiben(m_pfad, m_inhalt); !grund.isEmpty())
            return grund;
        m_ergaenzen = false;
        m_ungesichert = true;
    }
    if (const QString grund = sichern(); !grund.isEmpty())
        return grund;
    Laufakte a = m_akte;
    a.zustand = z;
    a.digestVorher.clear();
    a.nachtrag.clear();
    a.umkodiert = false;
    if (z == Laufzustand::Rueckgaengig) {
        a.undoneAm = VersetzungsplanJetzt().toUTC();
        a.undoneRechner = LaufakteRechner();
    }
    const QString grund = speichern(a);
    if (grund.isEmpty())
        m_akte = a;
    else if (m_fehler.isEmpty())
        m_fehler = grund;
    return grund;
}
