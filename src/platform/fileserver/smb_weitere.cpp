// The SMB backend: moves with the copy tool's outcome, disk quotas.

#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_intern.h"

#include <QSet>

// ---------------------------------------------------------------- moves

namespace {

class Kopierlauf {
public:
    Kopierlauf(SmbDateiserver::Intern& d, const VerschiebeOptionen& o, VerschiebeErgebnis& r)
        : m_d(d), m_o(o), m_r(r), m_sicherheit(o.kopieren.contains(u'S', Qt::CaseInsensitive)),
          m_besitzer(o.kopieren.contains(u'O', Qt::CaseInsensitive))
    {
    }

    void ordner(const SmbOrt& q, const SmbOrt& z, bool oben)
    {
        SmbStat st;
        if (m_d.stat(z, &st) != 0) {
            if (const int e = m_d.mkdir(z)) {
                fehler(z, SmbDateifehler(e, VBFehler::PfadNichtGefunden).text);
                return;
            }
            if (!oben)
                ++m_r.ordnerKopiert;
        }
        sicherheit(q, z);
        QList<DateiEintrag> quelle;
        QList<DateiEintrag> ziel;
        m_d.liste(q, &quelle);
        m_d.liste(z, &ziel);
        QSet<QString> namen;
        for (const DateiEintrag& e : std::as_const(quelle))
            namen.insert(e.name.toLower());
        for (const DateiEintrag& e : std::as_const(ziel)) {
            if (!namen.contains(e.name.toLower()))
                m_zusaetzlich = true;
        }
        for (const DateiEintrag& e : std::as_const(quelle)) {
            if (e.ordner) {
                if (m_o.unterordner)
                    ordner(q.kind(e.name), z.kind(e.name), false);
                continue;
            }
            datei(q.kind(e.name), z.kind(e.name), e);
        }
        if (m_o.verschieben && !oben)
            m_d.rmdir(q);
    }

    int exitCode() const
    {
        int c = 0;
        if (m_r.dateienKopiert > 0)
            c |= Robocopy::Kopiert;
        if (m_zusaetzlich)
            c |= Robocopy::Zusaetzlich;
        if (m_r.dateienFehlgeschlagen > 0)
            c |= Robocopy::Fehlgeschlagen;
        return c;
    }

private:
    void datei(const SmbOrt& q, const SmbOrt& z, const DateiEintrag& e)
    {
        QByteArray inhalt;
        int fehlerNr = m_d.lesen(q, &inhalt);
        if (!fehlerNr)
            fehlerNr = m_d.schreiben(z, inhalt, false);
        if (fehlerNr) {
            ++m_r.dateienFehlgeschlagen;
            fehler(q, SmbDateifehler(fehlerNr, VBFehler::DateiNichtGefunden).text);
            return;
        }
        m_d.dosAttributeSetzen(z, e.attribute & ~Attribut::Ordner, false);
        sicherheit(q, z);
        ++m_r.dateienKopiert;
        m_r.bytesKopiert += inhalt.size();
        if (m_o.verschieben) {
            if (e.attribute & Attribut::Schreibgeschuetzt)
                m_d.dosAttributeSetzen(q, e.attribute & ~Attribut::Schreibgeschuetzt, false);
            m_d.unlink(q);
        }
    }

    void sicherheit(const SmbOrt& q, const SmbOrt& z)
    {
        if (!m_sicherheit && !m_besitzer)
            return;
        QString text;
        const auto sd = m_d.sdLesen(q, &text);
        if (!sd || !m_d.sdSchreiben(z, *sd, m_sicherheit, m_besitzer, &text))
            fehler(z, text);
    }

    void fehler(const SmbOrt& o, const QString& text)
    {
        const QString zeile = QStringLiteral("FEHLER: ") + o.relativ() + QStringLiteral(": ") + text;
        if (m_r.fehler.isEmpty())
            m_r.fehler = zeile;
        m_r.protokoll += zeile + u'\n';
    }

    SmbDateiserver::Intern& m_d;
    const VerschiebeOptionen& m_o;
    VerschiebeErgebnis& m_r;
    bool m_sicherheit;
    bool m_besitzer;
    bool m_zusaetzlich = false;
};

} // namespace

VerschiebeErgebnis SmbDateiserver::robocopy(const QString& quelle, const QString& ziel,
                                            const VerschiebeOptionen& optionen, const QString& server)
{
    VerschiebeErgebnis r;
    r.protokoll = QStringLiteral("Quelle: %1\nZiel: %2\n").arg(quelle, ziel);
    const auto fatal = [&](const QString& text) {
        r.exitCode = Robocopy::Fatal;
        r.fehler = text;
        r.protokoll += QStringLiteral("FEHLER: ") + text + u'\n';
        return r;
    };
    SmbOrt q;
    SmbOrt z;
    DateiErgebnis f;
    if (!d->aufloesen(quelle, server, &q, &f) || !d->aufloesen(ziel, server, &z, &f))
        return fatal(f.text);
    SmbStat st;
    if (d->stat(q, &st) != 0 || !st.ordner)
        return fatal(QStringLiteral("Das Quellverzeichnis existiert nicht: ") + quelle);
    if (q.enthaelt(z) || z.enthaelt(q))
        return fatal(QStringLiteral("Ziel und Quelle überschneiden sich: ") + ziel);
    // The target's parents are created as needed.
    SmbOrt stufe = z;
    stufe.teile.clear();
    for (qsizetype i = 0; i + 1 < z.teile.size(); ++i) {
        stufe.teile.append(z.teile[i]);
        if (d->stat(stufe, &st) != 0) {
            if (const int e = d->mkdir(stufe))
                return fatal(SmbDateifehler(e, VBFehler::PfadNichtGefunden).text + QStringLiteral(": ") + ziel);
        }
    }
    Kopierlauf lauf(*d, optionen, r);
    lauf.ordner(q, z, true);
    if (optionen.verschieben) {
        QList<DateiEintrag> rest;
        if (d->liste(q, &rest) == 0 && rest.isEmpty())
            d->rmdir(q);
    }
    r.exitCode = lauf.exitCode();
    r.protokoll += QStringLiteral("Dateien kopiert: %1, fehlgeschlagen: %2, Verzeichnisse: %3, Bytes: %4\n")
                       .arg(r.dateienKopiert)
                       .arg(r.dateienFehlgeschlagen)
                       .arg(r.ordnerKopiert)
                       .arg(r.bytesKopiert);
    return r;
}

// ---------------------------------------------------------------- quotas

namespace {
DateiErgebnis keineQuotas(const QString& server)
{
    return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                 QStringLiteral("Datenträgerkontingente sind auf %1 nicht verfügbar").arg(server));
}
} // namespace

QuotaEinstellungen SmbDateiserver::quotaEinstellungen(const QString& server, const QString&, DateiErgebnis* fehler)
{
    if (fehler)
        *fehler = keineQuotas(server);
    return {};
}

DateiErgebnis SmbDateiserver::quotaEinstellungenSetzen(const QString& server, const QString&,
                                                       const QuotaEinstellungen&)
{
    return keineQuotas(server);
}

std::optional<QuotaEintrag> SmbDateiserver::quotaEintrag(const QString& server, const QString&, const QString&,
                                                         DateiErgebnis* fehler)
{
    if (fehler)
        *fehler = keineQuotas(server);
    return std::nullopt;
}

DateiErgebnis SmbDateiserver::quotaEintragAnlegen(const QString& server, const QString&, const QString&)
{
    return keineQuotas(server);
}

DateiErgebnis SmbDateiserver::quotaEintragSetzen(const QString& server, const QString&, const QString&, double,
                                                 double)
{
    return keineQuotas(server);
}

QList<QuotaEintrag> SmbDateiserver::quotaEintraege(const QString& server, const QString&, DateiErgebnis* fehler)
{
    if (fehler)
        *fehler = keineQuotas(server);
    return {};
}
