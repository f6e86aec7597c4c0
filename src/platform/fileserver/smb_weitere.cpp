// The SMB backend: moves with the copy tool's outcome, disk quotas (through
// Samba's quota tool, as libsmbclient has no quota calls).

#include "platform/fileserver/smb.h"
#include "platform/fileserver/smb_intern.h"
#include "platform/fileserver/eingebettet_intern.h"

#include "platform/fileserver/trustee.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <libsmbclient.h>
#include <sys/time.h>

// ---------------------------------------------------------------- moves

namespace {

// One copy or move run: ordner() walks the tree depth first, datei() handles a single file, and
// both write counters and log lines into the caller's result, from which exitCode() sums up at the
// end. The backend, the options and the result are borrowed by reference, so all three must
// outlive the object. A failed file or folder is logged and the walk goes on with the next entry.
class Kopierlauf {
public:
    // The letters in kopieren choose what is copied besides the data: S and O are looked up here,
    // T in datei(), without regard to case. "dats" therefore sets m_sicherheit and leaves
    // m_besitzer false.
    Kopierlauf(SmbDateiserver::Intern& d, const VerschiebeOptionen& o, VerschiebeErgebnis& r)
        : m_d(d), m_o(o), m_r(r), m_sicherheit(o.kopieren.contains(u'S', Qt::CaseInsensitive)),
          m_besitzer(o.kopieren.contains(u'O', Qt::CaseInsensitive))
    {
    }

    // oben marks the outermost pair: its target is not counted as a copied folder, and its source
    // is not removed here because robocopy() decides about that.
    void ordner(const SmbOrt& q, const SmbOrt& z, bool oben)
    {
        SmbStat st;
        // A stat failure is taken as a missing folder. If mkdir fails as well, the whole subtree
        // is skipped, since nothing could be written below it. A folder that exists is merged into
        // and not counted.
        if (m_d.stat(z, &st) != 0) {
            if (const int e = m_d.mkdir(z)) {
                fehler(z, SmbDateifehler(e, VBFehler::PfadNichtGefunden).text);
                return;
            }
            if (!oben)
                ++m_r.ordnerKopiert;
        }
        // The folder's security is set before its contents are created, so inheritable entries are
        // in place when new files and subfolders appear.
        sicherheit(q, z);
        QList<DateiEintrag> quelle;
        QList<DateiEintrag> ziel;
        m_d.liste(q, &quelle);
        m_d.liste(z, &ziel);
        QSet<QString> namen;
        for (const DateiEintrag& e : std::as_const(quelle))
            namen.insert(e.name.toLower());
        // Entries that exist in the target alone are noted for the exit code and left in place.
        // Names are compared in lower case because Windows shares ignore case: with A.txt in the
        // source, a.TXT in the target is no extra, but old.doc is one.
        for (const DateiEintrag& e : std::as_const(ziel)) {
            if (!namen.contains(e.name.toLower()))
                m_zusaetzlich = true;
        }
        for (const DateiEintrag& e : std::as_const(quelle)) {
            if (e.ordner) {
                // A subfolder passed over here still has its name in namen, so a target folder of
                // the same name does not count as an extra.
                if (m_o.unterordner)
                    ordner(q.kind(e.name), z.kind(e.name), false);
                continue;
            }
            datei(q.kind(e.name), z.kind(e.name), e);
        }
        // The moved files are gone from the source by now. rmdir removes empty folders only, so a
        // folder still holding a file that failed to copy survives.
        if (m_o.verschieben && !oben)
            m_d.rmdir(q);
    }

    // The result is a set of bits that can combine: three files copied, one failed and an old file
    // in the target give Kopiert, Zusaetzlich and Fehlgeschlagen together, while a run with
    // nothing to do gives 0. A folder that could not be created or security that could not be
    // copied sets no bit and shows in fehler and protokoll instead.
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
    // The order protects the source in a move: a failed read or write returns before anything
    // touches it. The content passes through memory as a whole.
    void datei(const SmbOrt& q, const SmbOrt& z, const DateiEintrag& e)
    {
        QByteArray inhalt;
        int fehlerNr = m_d.lesen(q, &inhalt);
        // Writing is tried only after a good read, so an unreadable source does not replace an
        // existing target with empty content, and fehlerNr keeps the first error.
        if (!fehlerNr)
            fehlerNr = m_d.schreiben(z, inhalt, false);
        if (fehlerNr) {
            ++m_r.dateienFehlgeschlagen;
            fehler(q, SmbDateifehler(fehlerNr, VBFehler::DateiNichtGefunden).text);
            return;
        }
        m_d.dosAttributeSetzen(z, e.attribute & ~Attribut::Ordner, false);
        // The copy keeps the source's time of change, as the copy tool does:
        // a check of the copy compares it, and backups go by it.
        if (e.geaendert.isValid() && m_d.ctx && m_o.kopieren.contains(u'T', Qt::CaseInsensitive)) {
            // Access and change time get the same value in whole seconds; the microseconds stay 0,
            // so a source changed at 12:00:05.750 gives a copy dated 12:00:05.
            timeval zeiten[2] = {};
            zeiten[0].tv_sec = zeiten[1].tv_sec = time_t(e.geaendert.toSecsSinceEpoch());
            m_d.sichtAendern(z);
            smbc_getFunctionUtimes(m_d.ctx)(m_d.ctx, z.url().toUtf8().constData(), zeiten);
        }
        sicherheit(q, z);
        ++m_r.dateienKopiert;
        m_r.bytesKopiert += inhalt.size();
        if (m_o.verschieben) {
            // Windows file servers refuse to delete a read-only file, so the bit is cleared on the
            // source first. The copy has already received its attributes from e and keeps the bit.
            if (e.attribute & Attribut::Schreibgeschuetzt)
                m_d.dosAttributeSetzen(q, e.attribute & ~Attribut::Schreibgeschuetzt, false);
            m_d.unlink(q);
        }
    }

    // Copies the security descriptor for files and folders alike, limited to the parts the options
    // ask for; with neither S nor O nothing is read. A failure is logged without touching the
    // counters, so a file whose security failed still counts as copied.
    void sicherheit(const SmbOrt& q, const SmbOrt& z)
    {
        if (!m_sicherheit && !m_besitzer)
            return;
        QString text;
        const auto sd = m_d.sdLesen(q, &text);
        if (!sd || !m_d.sdSchreiben(z, *sd, m_sicherheit, m_besitzer, &text))
            fehler(z, text);
    }

    // The first error stays in m_r.fehler as the summary, while protokoll collects each one in the
    // order it occurred.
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
    // Set by any folder of the walk and not reset, so one extra entry anywhere marks the whole
    // run.
    bool m_zusaetzlich = false;
};

} // namespace

// Checks both places, creates the target's parents, then lets Kopierlauf do the work. Failures up
// to that point end the run with Robocopy::Fatal; later ones are gathered in the result and the
// run continues.
VerschiebeErgebnis SmbDateiserver::robocopy(const QString& quelle, const QString& ziel,
                                            const VerschiebeOptionen& optionen, const QString& server)
{
    KAV_EINSPEISUNG("robocopy", quelle, eingespeistVerschieben, robocopy(quelle, ziel, optionen, server))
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
    // The short circuit leaves the target unresolved when the source fails, so f holds the error
    // of the path that failed first.
    if (!d->aufloesen(quelle, server, &q, &f) || !d->aufloesen(ziel, server, &z, &f))
        return fatal(f.text);
    SmbStat st;
    if (d->stat(q, &st) != 0 || !st.ordner)
        return fatal(QStringLiteral("Das Quellverzeichnis existiert nicht: ") + quelle);
    // A target inside the source would never finish: copying \a to \a\b creates b, then finds b
    // while listing \a and descends into it again and again.
    if (q.enthaelt(z) || z.enthaelt(q))
        return fatal(QStringLiteral("Ziel und Quelle überschneiden sich: ") + ziel);
    // The target's parents are created as needed.
    SmbOrt stufe = z;
    // Starting from the share's root, the loop stops one part short of the end: for a\b\c it
    // creates a and a\b, and ordner() creates c itself.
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
    // The outermost source folder goes only if it can be listed and is empty. Failed files or
    // subfolders left out by the options keep it.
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

// All 64 bits set, which limitText() sends for "no limit" and limitAus() reads back as such.
constexpr quint64 KeinLimitSmb = 0xFFFFFFFFFFFFFFFFull;

// Turns "d", "D:" or "d:\" into "D$". Anything longer, such as "D:\Daten", gives an empty string,
// which quotaFreigabe() reports as an invalid argument.
QString laufwerksfreigabe(const QString& laufwerk)
{
    static const QRegularExpression muster(QStringLiteral("^([A-Za-z]):?\\\\?$"));
    const auto m = muster.match(laufwerk.trimmed());
    return m.hasMatch() ? m.captured(1).toUpper() + u'$' : QString();
}

double limitAus(const QString& text)
{
    bool ok = false;
    const quint64 wert = text.trimmed().toULongLong(&ok);
    // Servers without an entry report zero or the largest value for "no limit".
    if (!ok || wert == 0 || wert >= (quint64(1) << 63))
        return KeinQuotaLimit;
    return double(wert);
}

// A negative limit means none; a fraction is cut off, so 1000.5 is sent as 1000.
QString limitText(double limit)
{
    return limit < 0 ? QString::number(KeinLimitSmb) : QString::number(quint64(limit));
}

// fehler is filled when ok is false; ausgabe may hold text in either case.
struct Quotalauf {
    bool ok = false;
    QString ausgabe;
    QString fehler;
};

} // namespace

// Samba's quota tool on the drive's administrative share. The credentials go
// through an authentication file readable only by this program's user,
// removed right after the run.
static Quotalauf quotaWerkzeug(const SmbDateiserver::Intern& d, const QString& server, const QString& freigabe,
                               const QStringList& argumente)
{
    // Blocks the caller until the tool has ended or its time is up. The temporary folder deletes
    // itself with its contents on leaving the function, which also covers the early returns.
    Quotalauf l;
    if (const QString a = d.abgelehnt(server); !a.isEmpty()) {
        l.fehler = a;
        return l;
    }
    QTemporaryDir ordner;
    if (!ordner.isValid()) {
        l.fehler = QStringLiteral("Kein temporärer Ordner für die Anmeldedaten");
        return l;
    }
    QFile::setPermissions(ordner.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString datei = ordner.filePath(QStringLiteral("anmeldung"));
    // -n makes the tool print SIDs and plain numbers, which eintraegeAus() and limitAus() rely on.
    QStringList aufruf{QStringLiteral("//") + server + u'/' + freigabe, QStringLiteral("-n")};
    // Without a user name the tool must use an existing Kerberos ticket and no password file is
    // written; with one, Kerberos is switched off and the file is used.
    if (d.zugang.benutzer.isEmpty()) {
        aufruf << QStringLiteral("--use-kerberos=required");
    } else {
        QFile f(datei);
        // The rights are narrowed before the password is written; the other way round it would lie
        // there with default rights for a moment. NewOnly refuses a file that already exists.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            l.fehler = QStringLiteral("Die Anmeldedatei kann nicht angelegt werden");
            return l;
        }
        // One arg() call with three values replaces all markers in a single pass. Chained calls
        // would also replace a "%3" that happens to be part of the password.
        f.write(QStringLiteral("username=%1\npassword=%2\ndomain=%3\n")
                    .arg(d.zugang.benutzer, d.zugang.kennwort, d.zugang.domaene)
                    .toUtf8());
        f.close();
        aufruf << QStringLiteral("-A") << datei << QStringLiteral("--use-kerberos=off");
    }
    QProcess p;
    p.setProgram(QStringLiteral("smbcquotas"));
    p.setArguments(aufruf + argumente);
    // Error messages join the normal output, because the checks below search both for failure
    // texts.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // Up to 10 seconds for the start and 60 for the run. A tool that cannot be started ends up in
    // the same branch as one that hangs.
    const bool fertig = p.waitForStarted(10000) && p.waitForFinished(60000);
    QFile::remove(datei);
    l.ausgabe = QString::fromLocal8Bit(p.readAll());
    if (!fertig) {
        p.kill();
        p.waitForFinished(2000);
        l.fehler = QStringLiteral("smbcquotas antwortet nicht");
        return l;
    }
    // The exit code alone is not enough: output containing NT_STATUS_ACCESS_DENIED counts as a
    // failure even with exit code 0. The first line of the output then becomes the error text.
    l.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !l.ausgabe.contains(QLatin1String("not supported")) && !l.ausgabe.contains(QLatin1String("NT_STATUS_"));
    if (!l.ok)
        l.fehler = l.ausgabe.trimmed().section(u'\n', 0, 0);
    return l;
}

namespace {

// The volume's administrative share on a server that answers; an error otherwise.
std::optional<QString> quotaFreigabe(SmbDateiserver::Intern& d, const QString& server, const QString& laufwerk,
                                     DateiErgebnis* fehler)
{
    const QString freigabe = laufwerksfreigabe(laufwerk);
    if (freigabe.isEmpty()) {
        *fehler = DateiErgebnis::fehler(VBFehler::UngueltigesArgument);
        return std::nullopt;
    }
    const auto* bild = d.bild(server);
    if (!bild || !bild->pfade.contains(freigabe)) {
        *fehler = DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
        return std::nullopt;
    }
    return freigabe;
}

DateiErgebnis quotaFehler(const QString& server, const QString& grund)
{
    return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                 QStringLiteral("Datenträgerkontingente auf %1: %2").arg(server, grund));
}

// Splits each line at its first colon, so "Default Hard Limit: 5000" sets standardLimit to 5000.
// Unknown lines are ignored, and a missing line leaves that field at its default.
QuotaEinstellungen einstellungenAus(const QString& ausgabe)
{
    QuotaEinstellungen e;
    bool an = false;
    bool sperren = false;
    for (const QString& zeile : ausgabe.split(u'\n')) {
        const QString name = zeile.section(u':', 0, 0).trimmed();
        const QString wert = zeile.section(u':', 1).trimmed();
        if (name == QLatin1String("Default Soft Limit"))
            e.standardWarnung = limitAus(wert);
        else if (name == QLatin1String("Default Hard Limit"))
            e.standardLimit = limitAus(wert);
        else if (name == QLatin1String("Quotas Enabled"))
            an = wert == QLatin1String("On");
        else if (name == QLatin1String("Deny Disk"))
            sperren = wert == QLatin1String("On");
        else if (name == QLatin1String("Log Soft Limit"))
            e.warnungProtokollieren = wert == QLatin1String("On");
        else if (name == QLatin1String("Log Hard Limit"))
            e.limitProtokollieren = wert == QLatin1String("On");
    }
    // Denying disk space outranks mere tracking. quotaEinstellungenSetzen() sends DENY_DISK alone
    // for status 2 and compares the status it reads back, so both mappings must change together.
    e.status = sperren ? 2 : an ? 1 : 0;
    return e;
}

// "SID : used/soft/hard" lines of the quota tool.
QList<QuotaEintrag> eintraegeAus(const QString& ausgabe)
{
    QList<QuotaEintrag> liste;
    // "S-1-5-21-1-2-3-1001 : 4096/ 8000/ 10000" gives 4096 used, a warning at 8000 and a limit of
    // 10000. The multiline option lets ^ and $ match at each line, so headings and messages in
    // between are skipped.
    static const QRegularExpression zeile(QStringLiteral("^(S-[0-9-]+)\\s*:\\s*(\\d+)/\\s*(\\d+)/\\s*(\\d+)\\s*$"),
                                          QRegularExpression::MultilineOption);
    auto it = zeile.globalMatch(ausgabe);
    while (it.hasNext()) {
        const auto m = it.next();
        QuotaEintrag e;
        e.sid = m.captured(1);
        e.belegt = m.captured(2).toLongLong();
        e.warnung = limitAus(m.captured(3));
        e.limit = limitAus(m.captured(4));
        liste.append(e);
    }
    return liste;
}

} // namespace

// On failure the defaults come back, so the caller has to look at fehler to tell them from real
// settings. It is written on success too, which clears an older error in a reused variable.
QuotaEinstellungen SmbDateiserver::quotaEinstellungen(const QString& server, const QString& laufwerk,
                                                      DateiErgebnis* fehler)
{
    DateiErgebnis f;
    QuotaEinstellungen e;
    if (const auto freigabe = quotaFreigabe(*d, server, laufwerk, &f)) {
        const Quotalauf l = quotaWerkzeug(*d, server, *freigabe, {QStringLiteral("-F")});
        if (l.ok)
            e = einstellungenAus(l.ausgabe);
        else
            f = quotaFehler(server, l.fehler);
    }
    if (fehler)
        *fehler = f;
    return e;
}

// Sends the limits and the flags in two runs of the tool, then reads the settings back to see
// whether they took hold.
DateiErgebnis SmbDateiserver::quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                                       const QuotaEinstellungen& e)
{
    KAV_EINSPEISUNG("quotaEinstellungenSetzen", laufwerk, eingespeistDatei, quotaEinstellungenSetzen(server, laufwerk, e))
    if (e.status < 0 || e.status > 2)
        return DateiErgebnis::fehler(VBFehler::UngueltigesArgument);
    DateiErgebnis f;
    const auto freigabe = quotaFreigabe(*d, server, laufwerk, &f);
    if (!freigabe)
        return f;
    QStringList flags;
    if (e.status == 2)
        flags << QStringLiteral("DENY_DISK");
    else if (e.status == 1)
        flags << QStringLiteral("QUOTA_ENABLED");
    if (e.warnungProtokollieren)
        flags << QStringLiteral("LOG_SOFTLIMIT");
    if (e.limitProtokollieren)
        flags << QStringLiteral("LOG_HARDLIMIT");
    // Status 0 is expressed by leaving out both quota flags, which works as long as a logging flag
    // remains to be sent. With none left the call ends here, before anything is changed.
    if (flags.isEmpty())
        return quotaFehler(server, QStringLiteral("Abschalten ohne weitere Angaben ist über SMB nicht möglich"));
    // The limits go first, so they already stand when the flags switch enforcement on. If the
    // second run fails, the new limits remain. Status 1 with both logs gives
    // FSQFLAGS:QUOTA_ENABLED/LOG_SOFTLIMIT/LOG_HARDLIMIT.
    for (const QString& setzen :
         {QStringLiteral("FSQLIM:%1/%2").arg(limitText(e.standardWarnung), limitText(e.standardLimit)),
          QStringLiteral("FSQFLAGS:") + flags.join(u'/')}) {
        const Quotalauf l = quotaWerkzeug(*d, server, *freigabe, {QStringLiteral("-S"), setzen});
        if (!l.ok)
            return quotaFehler(server, l.fehler);
    }
    // A server whose file system keeps no quotas accepts the call and changes nothing.
    const QuotaEinstellungen neu = quotaEinstellungen(server, laufwerk, &f);
    if (!f.ok())
        return f;
    // The comparison is exact, so limits have to be whole bytes: 1000.5 goes out as 1000 and would
    // not match when read back. The logging flags are not compared.
    if (neu.status != e.status || neu.standardLimit != e.standardLimit || neu.standardWarnung != e.standardWarnung)
        return quotaFehler(server, QStringLiteral("der Server übernimmt die Einstellungen nicht (Dateisystem ohne "
                                                  "Kontingente?)"));
    return {};
}

// Resolves the trustee first and asks the tool by SID, so the lookup does not depend on how the
// server spells the name. The shown name comes from the resolver.
std::optional<QuotaEintrag> SmbDateiserver::quotaEintrag(const QString& server, const QString& laufwerk,
                                                         const QString& trustee, DateiErgebnis* fehler)
{
    DateiErgebnis f;
    std::optional<QuotaEintrag> e;
    const auto t = TrusteePrueferAktiv().aufloesen(trustee);
    if (!t) {
        f = DateiErgebnis::fehler(VBFehler::KontoUnbekannt);
    } else if (const auto freigabe = quotaFreigabe(*d, server, laufwerk, &f)) {
        const Quotalauf l = quotaWerkzeug(*d, server, *freigabe, {QStringLiteral("-u"), t->sid});
        const QList<QuotaEintrag> liste = eintraegeAus(l.ausgabe);
        if (l.ok && !liste.isEmpty()) {
            e = liste.first();
            e->anmeldename = t->name;
        } else {
            f = DateiErgebnis::fehler(VBFehler::KeinEintrag);
        }
    }
    if (fehler)
        *fehler = f;
    return e;
}

// An existing entry is left as it is and counts as success. Only KeinEintrag leads on to creating
// one, with the volume's default limit and warning as its own values; other errors are passed
// back.
DateiErgebnis SmbDateiserver::quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                                  const QString& trustee)
{
    KAV_EINSPEISUNG("quotaEintragAnlegen", trustee, eingespeistDatei, quotaEintragAnlegen(server, laufwerk, trustee))
    DateiErgebnis f;
    if (quotaEintrag(server, laufwerk, trustee, &f))
        return {};
    if (f.nummer != VBFehler::KeinEintrag)
        return f;
    const QuotaEinstellungen v = quotaEinstellungen(server, laufwerk, &f);
    if (!f.ok())
        return f;
    return quotaEintragSetzen(server, laufwerk, trustee, v.standardLimit, v.standardWarnung);
}

DateiErgebnis SmbDateiserver::quotaEintragSetzen(const QString& server, const QString& laufwerk,
                                                 const QString& trustee, double limit, double warnung)
{
    KAV_EINSPEISUNG("quotaEintragSetzen", trustee, eingespeistDatei, quotaEintragSetzen(server, laufwerk, trustee, limit, warnung))
    const auto t = TrusteePrueferAktiv().aufloesen(trustee);
    if (!t)
        return DateiErgebnis::fehler(VBFehler::KontoUnbekannt);
    DateiErgebnis f;
    const auto freigabe = quotaFreigabe(*d, server, laufwerk, &f);
    if (!freigabe)
        return f;
    // The tool expects the warning before the limit, the reverse of this method's parameters:
    // limit 10000 and warning 8000 become UQLIM:<SID>:8000/10000. Nothing is read back afterwards.
    const Quotalauf l = quotaWerkzeug(
        *d, server, *freigabe,
        {QStringLiteral("-S"), QStringLiteral("UQLIM:%1:%2/%3").arg(t->sid, limitText(warnung), limitText(limit))});
    if (!l.ok)
        return quotaFehler(server, l.fehler);
    return {};
}

// An empty list with no error means the volume has no entries; a failed run gives an empty list
// with fehler set.
QList<QuotaEintrag> SmbDateiserver::quotaEintraege(const QString& server, const QString& laufwerk,
                                                   DateiErgebnis* fehler)
{
    DateiErgebnis f;
    QList<QuotaEintrag> liste;
    if (const auto freigabe = quotaFreigabe(*d, server, laufwerk, &f)) {
        const Quotalauf l = quotaWerkzeug(*d, server, *freigabe, {QStringLiteral("-L")});
        if (l.ok) {
            liste = eintraegeAus(l.ausgabe);
            for (QuotaEintrag& e : liste)
                e.anmeldename = d->sidName(e.sid);
        } else {
            f = quotaFehler(server, l.fehler);
        }
    }
    if (fehler)
        *fehler = f;
    return liste;
}
