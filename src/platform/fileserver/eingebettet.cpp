/*
 * Plays the file servers of a domain on the local disk: below one root folder each computer has a
 * folder with a SQLite database and one subfolder per drive letter. Folders and files are real
 * ones on the disk, while shares, owners, rights entries, attributes and quotas are rows of the
 * database, keyed by the lower-case path. An operation resolves its path through aufloesen into an
 * Ort, tests the disk and the locks kept in memory, and then changes disk and rows so that they
 * stay in step. Connections are opened on first use and kept per computer until dbSchliessen.
 */
#include "platform/fileserver/eingebettet.h"

#include "platform/adsi/adskennwort.h"
#include "platform/fileserver/eingebettet_intern.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUuid>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace eingebettet {

// Sets the modification time of a file or folder on the disk and leaves the access time alone:
// UTIME_OMIT makes the system skip the first of the two times.
bool aenderungszeitSetzen(const QString& platte, const QDateTime& zeit)
{
    struct timespec zeiten[2];
    zeiten[0].tv_sec = 0;
    zeiten[0].tv_nsec = UTIME_OMIT;
    const qint64 ms = zeit.toMSecsSinceEpoch();
    // The milliseconds are split into whole seconds and nanoseconds: 1500 ms gives 1 s and
    // 500000000 ns.
    zeiten[1].tv_sec = static_cast<time_t>(ms / 1000);
    zeiten[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    return ::utimensat(AT_FDCWD, QFile::encodeName(platte).constData(), zeiten, 0) == 0;
}

// Prepares the statement, binds werte to the question marks in their order and runs it. False when
// preparing fails, in which case ergebnis stays untouched, or when running fails. A reader must
// call next() before it takes a value.
bool sql(QSqlDatabase& db, const QString& text, const QVariantList& werte, QSqlQuery* ergebnis)
{
    QSqlQuery q(db);
    // Every reader steps through its rows once: no copy of the rows read so far.
    q.setForwardOnly(true);
    if (!q.prepare(text))
        return false;
    for (const auto& w : werte)
        q.addBindValue(w);
    const bool ok = q.exec();
    // The query is handed over even when running it failed, so the return value has to be tested
    // before the rows are read.
    if (ergebnis)
        *ergebnis = std::move(q);
    return ok;
}

// Gives vorgabe both when the key has no row and when the query fails; the caller cannot tell the
// two apart.
QString wertLesen(QSqlDatabase& db, const QString& schluessel, const QString& vorgabe)
{
    QSqlQuery q;
    if (sql(db, QStringLiteral("SELECT wert FROM rechner WHERE schluessel = ?"), {schluessel}, &q) &&
        q.next())
        return q.value(0).toString();
    return vorgabe;
}

// The key is the table's primary key, so the same statement adds a new value and replaces an old
// one.
bool wertSchreiben(QSqlDatabase& db, const QString& schluessel, const QString& wert)
{
    return sql(db, QStringLiteral("INSERT OR REPLACE INTO rechner(schluessel, wert) VALUES (?, ?)"),
               {schluessel, wert});
}

// Ends the running transaction whatever happens: a failed commit is rolled back too, so that the
// next transaction() on this connection finds none open. With ok false it is a plain rollback.
bool abschliessen(QSqlDatabase& db, bool ok)
{
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
}

// A key that begins with the prefix "key\" sorts from that prefix up to
// "key]" (the character after the backslash): a range of the primary key,
// which the index finds without reading every row.
QString unterhalbBedingung()
{
    // The three question marks take the values of unterhalbWerte in that order. For "d:\homes" the
    // range runs from "d:\homes\" to "d:\homes]": it holds "d:\homes\x" but not "d:\homes2",
    // because "2" sorts before the backslash.
    return QStringLiteral("(pfad = ? OR (pfad >= ? AND pfad < ?))");
}

// Counts code points, as SQLite's substr does. QString::size counts UTF-16 units and gives 2 for a
// character outside the basic plane, which would cut a path at the wrong place in objekteUmziehen.
qsizetype zeichenAnzahl(const QString& text)
{
    return text.toUcs4().size();
}

// The object itself, the start of the range below it and the end of that range, which is not part
// of it.
QVariantList unterhalbWerte(const QString& schluessel)
{
    return {schluessel, schluessel + QLatin1Char('\\'), schluessel + QLatin1Char(']')};
}

} // namespace eingebettet

using namespace eingebettet;

namespace {

// Run at the first opening of a database, hence IF NOT EXISTS. Names of shares, printers and
// groups compare without regard to ASCII letter case, but the pfad columns compare exactly: every
// path written or searched there must come in the form of Ort::schluessel. An attribute of NULL
// means that the default of attributeVon applies.
const char* const Schema[] = {
    "CREATE TABLE IF NOT EXISTS rechner(schluessel TEXT PRIMARY KEY, wert TEXT)",
    "CREATE TABLE IF NOT EXISTS laufwerke(buchstabe TEXT PRIMARY KEY, groesse INTEGER, bezeichnung TEXT)",
    "CREATE TABLE IF NOT EXISTS freigaben(name TEXT PRIMARY KEY COLLATE NOCASE, pfad TEXT, beschreibung TEXT,"
    " max_benutzer INTEGER, typ INTEGER)",
    "CREATE TABLE IF NOT EXISTS freigaberechte(freigabe TEXT COLLATE NOCASE, sid TEXT, name TEXT, recht "
    "INTEGER,"
    " PRIMARY KEY(freigabe, sid))",
    "CREATE TABLE IF NOT EXISTS objekte(pfad TEXT PRIMARY KEY, geschuetzt INTEGER NOT NULL DEFAULT 0,"
    " besitzer TEXT, attribute INTEGER)",
    "CREATE TABLE IF NOT EXISTS eintraege(pfad TEXT, sid TEXT, name TEXT, recht INTEGER, vererbbar INTEGER,"
    " PRIMARY KEY(pfad, sid))",
    "CREATE TABLE IF NOT EXISTS quota_volumes(laufwerk TEXT PRIMARY KEY, status INTEGER, grenze REAL,"
    " warnung REAL, log_grenze INTEGER, log_warnung INTEGER)",
    "CREATE TABLE IF NOT EXISTS quota(laufwerk TEXT, sid TEXT, name TEXT, grenze REAL, warnung REAL,"
    " PRIMARY KEY(laufwerk, sid))",
    "CREATE TABLE IF NOT EXISTS drucker(name TEXT PRIMARY KEY COLLATE NOCASE, freigabe TEXT)",
    "CREATE TABLE IF NOT EXISTS gruppen(gruppe TEXT COLLATE NOCASE, mitglied TEXT COLLATE NOCASE, sid TEXT,"
    " PRIMARY KEY(gruppe, mitglied))",
};

// One to 63 letters, digits, underscores and hyphens, no hyphen at the start. The pattern leaves
// out dots and separators because the name becomes a folder directly below the root.
bool rechnernameGueltig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,62}$"));
    return muster.match(name).hasMatch();
}

// Windows drops trailing blanks and dots of a path part.
QString teilBereinigen(const QString& teil)
{
    QString t = teil;
    // A part of nothing but dots and blanks, such as "..", comes out empty, and aufloesen refuses
    // it for that. "Docs. ." loses its last three characters and becomes "Docs".
    while (!t.isEmpty() && (t.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

// Refuses the characters Windows does not allow in a name. The backslash is missing from the list
// because the path has been split at it before.
bool teilZeichenGueltig(const QString& teil)
{
    for (const QChar c : teil) {
        if (c.unicode() < 32 || QStringLiteral("<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

// Tells whether comparing bytes is enough. The cast is needed because a plain char may be signed,
// and a byte from 0x80 up would then count as negative.
bool nurAscii(const char* text, std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// Both texts must hold at least laenge bytes. passendEintrag makes sure of it by comparing the
// lengths first.
bool asciiGleichOhneFall(const char* a, const char* b, std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The entry of the folder that matches the name whatever the letter case
// (the first one the folder lists when several do); empty when none does.
// The names are read as the folder lists them, without looking at each
// entry: a folder of a thousand homes is searched many times in one run.
QString passendEintrag(const QString& ordner, const QString& name)
{
    // The exact spelling needs no reading of the folder. A link whose target is missing does not
    // count as existing here, but the listing below still finds it.
    if (QFileInfo::exists(ordner + QLatin1Char('/') + name))
        return name;
    DIR* d = ::opendir(QFile::encodeName(ordner).constData());
    if (!d)
        return {};
    const QByteArray gesucht = QFile::encodeName(name);
    const bool gesuchtAscii = nurAscii(gesucht.constData(), std::size_t(gesucht.size()));
    QString treffer;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        const std::size_t laenge = std::strlen(n);
        if (nurAscii(n, laenge)) {
            // An ASCII name keeps its length in every comparison.
            if (qsizetype(laenge) != name.size())
                continue;
            if (gesuchtAscii) {
                if (asciiGleichOhneFall(n, gesucht.constData(), laenge)) {
                    treffer = QString::fromLatin1(n, qsizetype(laenge));
                    break;
                }
                // Both names are ASCII and of equal length but differ, so decoding could not make
                // them match.
                continue;
            }
        }
        // Reached when at least one of the names is not pure ASCII. Comparing the decoded texts
        // folds the case by Unicode, so "ÄRZTE" finds "ärzte", which the byte comparison could not
        // do.
        const QString kandidat = QFile::decodeName(QByteArray(n, qsizetype(laenge)));
        if (kandidat.compare(name, Qt::CaseInsensitive) == 0) {
            treffer = kandidat;
            break;
        }
    }
    ::closedir(d);
    return treffer;
}

} // namespace

// ---------------------------------------------------------------- Ort

QString EingebetteteDomaene::Ort::lokal() const
{
    // The root of a drive gives "D:\", a folder below it "D:\Homes\x".
    QString s = QString(laufwerk) + QLatin1String(":\\");
    return s + teile.join(QLatin1Char('\\'));
}

// The form in which the database and the locks know a path: "D:\Homes\X" becomes "d:\homes\x". The
// root is "d:" without a backslash, so that appending one gives the prefix of everything below,
// for a root as for a folder.
QString EingebetteteDomaene::Ort::schluessel() const
{
    QString s = QString(laufwerk.toLower()) + QLatin1Char(':');
    for (const QString& t : teile)
        s += QLatin1Char('\\') + t.toLower();
    return s;
}

// Appends the name as given to the parts and to the disk path, without matching its letter case or
// testing its characters. Callers pass a name listed from the disk, or one for a new entry copied
// from such a name.
EingebetteteDomaene::Ort EingebetteteDomaene::Ort::kind(const QString& name) const
{
    Ort k = *this;
    k.teile.append(name);
    k.platte += QLatin1Char('/') + name;
    return k;
}

// ---------------------------------------------------------------- life

EingebetteteDomaene::EingebetteteDomaene(const QString& domaenenOrdner, const QString& dnsName)
    : m_dns(dnsName), m_benutzerSid(Sid::Administratoren)
{
    // Qt keeps connections by name for the whole program. The random part keeps two domains apart
    // that both have a computer of the same name.
    m_verbindungspraefix =
        QStringLiteral("kav_fs_") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('_');
    if (!domaenenOrdner.isEmpty()) {
        // The servers' databases hold password hashes: only the owner reads the folder.
        AdsPrivatenOrdnerSichern(domaenenOrdner);
        m_wurzel = QDir(domaenenOrdner).absolutePath();
        // The root with all links resolved, against which aufloesen compares. canonicalFilePath
        // gives an empty text for a folder that does not exist, so the folder has to be there
        // before this line.
        m_wurzelKanonisch = QFileInfo(m_wurzel).canonicalFilePath();
    }
}

// The connections belong to Qt's registry, not to this object, and would outlive it.
EingebetteteDomaene::~EingebetteteDomaene()
{
    dbSchliessen();
}

namespace {
// Closes a named connection and removes it from the registry.
void verbindungEntfernen(const QString& name)
{
    {
        // The handle lives in a block of its own because removeDatabase expects that nobody holds
        // the connection any more. The false keeps database() from opening a closed connection
        // only to close it again.
        QSqlDatabase d = QSqlDatabase::database(name, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

void EingebetteteDomaene::dbSchliessen()
{
    for (const QString& name : std::as_const(m_verbindungen))
        verbindungEntfernen(name);
    m_verbindungen.clear();
}

// Closes one computer's connection, if there is one, and forgets it, so that the next db() for
// this name opens the file anew.
void EingebetteteDomaene::dbSchliessen(const QString& rechner)
{
    const QString name = m_verbindungen.take(rechner.toUpper());
    if (!name.isEmpty())
        verbindungEntfernen(name);
}

// Finds a computer by "srv" or "\\srv" in any letter case and returns the spelling of its folder,
// which db() and the disk paths need. Whether it is switched on plays no part here;
// erreichbarerRechner adds that.
std::optional<QString> EingebetteteDomaene::rechnerOrdner(const QString& eingabe) const
{
    QString name = eingabe.trimmed();
    while (name.startsWith(QLatin1Char('\\')))
        name.remove(0, 1);
    if (m_wurzel.isEmpty() || !rechnernameGueltig(name))
        return std::nullopt;
    const QString gefunden = passendEintrag(m_wurzel, name);
    if (gefunden.isEmpty())
        return std::nullopt;
    // Only a folder with a database is a computer. Opening SQLite creates a missing file, so
    // without this test a mere lookup could turn a stray folder into a server.
    if (!QFileInfo(m_wurzel + QLatin1Char('/') + gefunden + QLatin1Char('/') + QLatin1String(Datenbankname))
             .isFile())
        return std::nullopt;
    return gefunden;
}

// Gives the computer's connection, opening it on first use. The name must be spelled like the
// folder, since the file path is built from it; the registry key is upper case. The connection may
// come back closed when the file could not be opened, and statements on it then fail.
QSqlDatabase EingebetteteDomaene::db(const QString& rechner)
{
    const QString schluessel = rechner.toUpper();
    auto it = m_verbindungen.constFind(schluessel);
    if (it != m_verbindungen.constEnd())
        return QSqlDatabase::database(*it);
    const QString name = m_verbindungspraefix + schluessel;
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    const QString datei =
        m_wurzel + QLatin1Char('/') + rechner + QLatin1Char('/') + QLatin1String(Datenbankname);
    d.setDatabaseName(datei);
    if (AdsPrivateDateiSichern(datei) && d.open()) {
        // As the embedded directory: a write-ahead log, synchronised at its
        // checkpoints, so that a commit is not a wait for the disk each.
        sql(d, QStringLiteral("PRAGMA busy_timeout=2000"));
        // The timeout set just before applies here already: a lock held by another connection is
        // waited for up to 2000 ms, instead of failing at once.
        sql(d, QStringLiteral("PRAGMA journal_mode=WAL"));
        sql(d, QStringLiteral("PRAGMA synchronous=NORMAL"));
        for (const char* s : Schema)
            sql(d, QString::fromLatin1(s));
    }
    // Recorded even when opening failed, so that dbSchliessen also removes such a connection from
    // Qt's registry.
    m_verbindungen.insert(schluessel, name);
    return d;
}

bool EingebetteteDomaene::online(const QString& rechner)
{
    QSqlDatabase d = db(rechner);
    // A missing row or a failed query counts as switched on. A computer is off only when another
    // value is stored, such as the "0" of rechnerOnlineSetzen.
    return wertLesen(d, QStringLiteral("online"), QStringLiteral("1")) == QLatin1String("1");
}

// The gate in front of the operations on a server: a computer that is unknown and one that is
// switched off both give nothing, so callers see the same "does not answer" for both.
std::optional<QString> EingebetteteDomaene::erreichbarerRechner(const QString& server, bool* erreichbar)
{
    auto r = rechnerOrdner(server);
    if (r && !online(*r))
        r.reset();
    if (erreichbar)
        *erreichbar = r.has_value();
    return r;
}

// ---------------------------------------------------------------- computers

QStringList EingebetteteDomaene::rechner() const
{
    QStringList l;
    if (m_wurzel.isEmpty())
        return l;
    for (const QString& e : QDir(m_wurzel).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Folders without a database are left out; computers that are switched off are listed.
        if (rechnerOrdner(e))
            l.append(e);
    }
    return l;
}

bool EingebetteteDomaene::rechnerBekannt(const QString& name) const
{
    return rechnerOrdner(name).has_value();
}

// Looks the computer up with rechnerOrdner and not with erreichbarerRechner, because one that is
// off must be found to be switched on again.
bool EingebetteteDomaene::rechnerOnlineSetzen(const QString& name, bool an)
{
    const auto r = rechnerOrdner(name);
    if (!r)
        return false;
    QSqlDatabase d = db(*r);
    return wertSchreiben(d, QStringLiteral("online"), an ? QStringLiteral("1") : QStringLiteral("0"));
}

// Creates a computer with its drives, default shares, root rights and quota settings. Name and
// drives are tested before anything is written; then come the folder and the database, whose rows
// all go into one transaction. If any of them fails, the whole folder is removed again.
DateiErgebnis EingebetteteDomaene::rechnerAnlegen(const QString& name, Rechnerart art,
                                                  const QStringList& laufwerke)
{
    if (m_wurzel.isEmpty())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (!rechnernameGueltig(name))
        return DateiErgebnis::fehler(VBFehler::DateinameFalsch,
                                     QStringLiteral("Ungültiger Rechnername: ") + name);
    // Every entry of that name counts, in any letter case and also without a database. So the
    // folder made below is new, and removing it after a failure deletes nothing that was there
    // before.
    if (!passendEintrag(m_wurzel, name).isEmpty())
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    QList<QChar> buchstaben;
    for (const QString& l : laufwerke) {
        const QString n = laufwerkNormal(l);
        if (n.isEmpty())
            return DateiErgebnis::fehler(VBFehler::DateinameFalsch,
                                         QStringLiteral("Ungültiges Laufwerk: ") + l);
        // Different spellings of one drive count once: "d:" and "D:\" both give D, and with the C
        // added below the computer has C and D.
        if (!buchstaben.contains(n.at(0)))
            buchstaben.append(n.at(0));
    }
    // The system drive is always there: the folder C:\Windows and the ADMIN$ share further down
    // rely on it.
    if (!buchstaben.contains(QLatin1Char('C')))
        buchstaben.prepend(QLatin1Char('C'));
    const QString ordner = m_wurzel + QLatin1Char('/') + name;
    if (!QDir().mkpath(ordner))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    QString fehlertext;
    // A lambda, so that its database handle is gone by the time dbSchliessen removes the
    // connection after a failure.
    const bool angelegt = [&] {
        QSqlDatabase d = db(name);
        if (!d.isOpen() || !d.transaction()) {
            fehlertext = d.lastError().text();
            return false;
        }
        bool ok = wertSchreiben(d, QStringLiteral("name"), name);
        ok = ok && wertSchreiben(d, QStringLiteral("art"),
                                 art == Rechnerart::Server ? QStringLiteral("Server")
                                                           : QStringLiteral("Arbeitsstation"));
        ok = ok && wertSchreiben(d, QStringLiteral("online"), QStringLiteral("1"));
        const QString admins = Sid::Administratoren;
        for (QChar b : buchstaben) {
            QDir().mkpath(ordner + QLatin1Char('/') + b);
            // Each drive is given 500 * 1024^3 = 536870912000 bytes. The cast of the first factor
            // makes the product 64 bits wide; it would overflow an int.
            ok =
                ok &&
                sql(d,
                    QStringLiteral(
                        "INSERT OR REPLACE INTO laufwerke(buchstabe, groesse, bezeichnung) VALUES (?, ?, ?)"),
                    {QString(b), qint64(500) * 1024 * 1024 * 1024,
                     b == QLatin1Char('C') ? QStringLiteral("System") : QStringLiteral("Daten")});
            // The same form as Ort::schluessel gives for a root, so that later lookups find these
            // rows. The root is marked as protected, as there is nothing above it to inherit from.
            const QString wurzel = QString(b.toLower()) + QLatin1Char(':');
            ok = ok && sql(d,
                           QStringLiteral(
                               "INSERT OR REPLACE INTO objekte(pfad, geschuetzt, besitzer) VALUES (?, 1, ?)"),
                           {wurzel, admins});
            // What a freshly formatted system volume grants.
            const struct {
                QString sid, name;
                int recht;
            } start[] = {{Sid::Administratoren, QStringLiteral("VORDEFINIERT\\Administratoren"), 3},
                         {Sid::System, QStringLiteral("NT-AUTORITÄT\\SYSTEM"), 3},
                         {Sid::Benutzer, QStringLiteral("VORDEFINIERT\\Benutzer"), 1}};
            // The numbers are those of Recht, 3 for full access and 1 for read. The fixed 1 at the
            // end of the statement makes every entry inheritable, so that it can reach the folders
            // below the root.
            for (const auto& s : start)
                ok = ok &&
                     sql(d,
                         QStringLiteral("INSERT OR REPLACE INTO eintraege(pfad, sid, name, recht, vererbbar)"
                                        " VALUES (?, ?, ?, ?, 1)"),
                         {wurzel, s.sid, s.name, s.recht});
            // The administrative share of the drive, such as "D$" for "D:\". The -1 stands for no
            // user limit, the 0 for a disk folder.
            ok = ok && sql(d,
                           QStringLiteral(
                               "INSERT OR REPLACE INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                               " VALUES (?, ?, ?, -1, 0)"),
                           {QString(b) + QLatin1Char('$'), QString(b) + QLatin1String(":\\"),
                            QStringLiteral("Standardfreigabe")});
            // Quotas start disabled (status 0), with -1 for no limit and no warning level.
            ok = ok &&
                 sql(d,
                     QStringLiteral(
                         "INSERT OR REPLACE INTO quota_volumes(laufwerk, status, grenze, warnung, log_grenze,"
                         " log_warnung) VALUES (?, 0, -1, -1, 0, 0)"),
                     {QString(b)});
        }
        QDir().mkpath(ordner + QStringLiteral("/C/Windows"));
        ok = ok && sql(d, QStringLiteral(
                              "INSERT OR REPLACE INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                              " VALUES ('ADMIN$', 'C:\\Windows', 'Remoteverwaltung', -1, 0)"));
        // This share has no folder. The empty path makes aufloesen answer every path through it
        // with "path not found".
        ok = ok && sql(d, QStringLiteral(
                              "INSERT OR REPLACE INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                              " VALUES ('IPC$', '', 'Remote-IPC', -1, 0)"));
        if (art == Rechnerart::Arbeitsstation) {
            QDir().mkpath(ordner + QStringLiteral("/C/Users"));
            const QString lokalAdmin = name + QStringLiteral("\\Administrator");
            ok = ok &&
                 sql(d,
                     QStringLiteral("INSERT OR REPLACE INTO gruppen(gruppe, mitglied, sid) VALUES (?, ?, ?)"),
                     {QStringLiteral("Administratoren"), lokalAdmin, QString()});
            // The row with an empty member puts the group into the table although nobody belongs
            // to it yet.
            ok = ok && sql(d,
                           QStringLiteral(
                               "INSERT OR REPLACE INTO gruppen(gruppe, mitglied, sid) VALUES (?, '', '')"),
                           {QStringLiteral("Hauptbenutzer")});
            ok = ok && sql(d,
                           QStringLiteral(
                               "INSERT OR REPLACE INTO gruppen(gruppe, mitglied, sid) VALUES (?, '', '')"),
                           {QStringLiteral("Benutzer")});
        }
        if (!ok)
            fehlertext = d.lastError().text();
        return abschliessen(d, ok);
    }();
    if (!angelegt) {
        // Nothing of a computer that could not be written completely stays behind.
        dbSchliessen(name);
        // The connection is closed before its file is deleted; otherwise a later computer of this
        // name would get the old connection from db().
        QDir(ordner).removeRecursively();
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, fehlertext);
    }
    return {};
}

// Creates the domain controller with the NETLOGON and SYSVOL shares. When the computer is known
// already, even if it is switched off, nothing is changed, so the call can be made at every start.
DateiErgebnis EingebetteteDomaene::standardAnlegen()
{
    const QString dc = QString::fromLatin1(Domaenencontroller);
    if (rechnerBekannt(dc))
        return {};
    DateiErgebnis e = rechnerAnlegen(dc, Rechnerart::Server, {QStringLiteral("C"), QStringLiteral("D")});
    if (!e.ok())
        return e;
    const QString sysvol = QStringLiteral("C:\\Windows\\SYSVOL\\sysvol");
    const QString skripte = sysvol + QLatin1Char('\\') + m_dns + QStringLiteral("\\SCRIPTS");
    // The same folder as skripte, written as a disk path. SYSVOL points two levels higher, so the
    // scripts can be reached both as \\server\NETLOGON and through the folder of the DNS name
    // below \\server\SYSVOL.
    QDir().mkpath(m_wurzel + QLatin1Char('/') + dc + QStringLiteral("/C/Windows/SYSVOL/sysvol/") + m_dns +
                  QStringLiteral("/SCRIPTS"));
    QSqlDatabase d = db(dc);
    bool ok = d.transaction();
    ok = ok &&
         sql(d,
             QStringLiteral("INSERT OR REPLACE INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                            " VALUES ('NETLOGON', ?, 'Anmeldeserverfreigabe', -1, 0)"),
             {skripte});
    ok = ok &&
         sql(d,
             QStringLiteral("INSERT OR REPLACE INTO freigaben(name, pfad, beschreibung, max_benutzer, typ)"
                            " VALUES ('SYSVOL', ?, 'Anmeldeserverfreigabe', -1, 0)"),
             {sysvol});
    if (!abschliessen(d, ok))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler, d.lastError().text());
    return {};
}

// ---------------------------------------------------------------- paths

QString EingebetteteDomaene::laufwerkNormal(const QString& laufwerk) const
{
    // Accepts "d", "D:" and "d:\" and gives "D" for each. Anything longer, such as "D:\Homes",
    // gives an empty text, which callers take as an invalid drive.
    static const QRegularExpression muster(QStringLiteral("^([A-Za-z]):?\\\\?$"));
    const auto m = muster.match(laufwerk.trimmed());
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Turns a UNC or local path into computer, drive, parts and disk path. The target need not exist:
// parts found on the disk take the spelling they have there, the rest stays as typed, which lets
// the same method serve reading and creating. ort is written only on success and fehler only on
// failure, so a caller's result that starts as success stays that way.
bool EingebetteteDomaene::aufloesen(const QString& eingabe, const QString& server, Ort* ort,
                                    DateiErgebnis* fehler)
{
    const auto scheitern = [&](qint64 nummer, const QString& text = {}) {
        if (fehler)
            *fehler = DateiErgebnis::fehler(nummer, text);
        return false;
    };
    QString pfad = eingabe;
    pfad.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Tested over the whole text, because the server and share names do not pass through
    // teilZeichenGueltig below.
    for (const QChar c : pfad) {
        if (c.unicode() < 32)
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Ungültiger Pfad: ") + eingabe +
                                                            QStringLiteral(" (Steuerzeichen im Pfad)"));
    }
    QString rechnername;
    QString lokal;
    if (pfad.startsWith(QLatin1String("\\\\"))) {
        // "\\srv\homes\x" gives "srv", "homes" and "x": server, share, and from index 2 on the
        // path inside the share. value() gives an empty text for a missing part, which the test
        // below catches. The server argument plays no part for such a path.
        const QStringList teile = pfad.mid(2).split(QLatin1Char('\\'));
        const QString srv = teile.value(0).trimmed();
        const QString freigabename = teile.value(1).trimmed();
        if (srv.isEmpty() || freigabename.isEmpty())
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Ungültiger UNC-Pfad: ") + eingabe +
                                                            QStringLiteral(" (Server oder Freigabe fehlt)"));
        const auto r = erreichbarerRechner(srv);
        if (!r)
            return scheitern(VBFehler::PfadNichtGefunden);
        QSqlDatabase d = db(*r);
        QSqlQuery q;
        // An unknown share and a share without a folder, such as IPC$, get the same answer.
        if (!sql(d, QStringLiteral("SELECT pfad FROM freigaben WHERE name = ?"), {freigabename}, &q) ||
            !q.next() || q.value(0).toString().isEmpty())
            return scheitern(VBFehler::PfadNichtGefunden);
        rechnername = *r;
        lokal = q.value(0).toString();
        // A share on a drive root ends in a backslash already, so "D:\" and "Homes" give
        // "D:\\Homes". The doubled backslash does no harm, as empty parts are skipped when the
        // path is split below.
        for (qsizetype i = 2; i < teile.size(); ++i)
            lokal += QLatin1Char('\\') + teile[i];
    } else {
        // Without a server the path belongs to the computer the program runs on.
        const auto r = erreichbarerRechner(server.trimmed().isEmpty() ? m_lokal : server);
        if (!r)
            return scheitern(VBFehler::PfadNichtGefunden);
        rechnername = *r;
        lokal = pfad;
    }
    // "D:" and "D:\Homes" match. "D:Homes" does not: it would be relative to a current folder, and
    // there is none here.
    static const QRegularExpression laufwerkspfad(QStringLiteral("^([A-Za-z]):(\\\\.*)?$"));
    const auto m = laufwerkspfad.match(lokal);
    if (!m.hasMatch())
        return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Ungültiger Pfad: ") + eingabe +
                                                        QStringLiteral(" (weder UNC- noch Laufwerkspfad)"));
    Ort o;
    o.rechner = rechnername;
    // Upper case, as rechnerAnlegen names the folders of the drives; the disk below may tell upper
    // from lower case.
    o.laufwerk = m.captured(1).at(0).toUpper();
    const QString laufwerksordner = m_wurzel + QLatin1Char('/') + rechnername + QLatin1Char('/') + o.laufwerk;
    if (!QFileInfo(laufwerksordner).isDir())
        return scheitern(VBFehler::PfadNichtGefunden);
    o.platte = laufwerksordner;
    // Stays true as long as each part was found on the disk. After the first missing one there is
    // no folder left to search, and the remaining parts are taken as typed.
    bool vorhanden = true;
    for (const QString& roh : m.captured(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QString teil = teilBereinigen(roh);
        if (teil.isEmpty())
            return scheitern(
                VBFehler::DateinameFalsch,
                QStringLiteral("Ungültiger Pfad: ") + eingabe +
                    QStringLiteral(" (\".\" oder \"..\" verlässt die Freigabe bzw. das Laufwerk)"));
        if (!teilZeichenGueltig(teil))
            return scheitern(VBFehler::DateinameFalsch, QStringLiteral("Ungültiger Pfad: ") + eingabe +
                                                            QStringLiteral(" (unzulässiges Zeichen)"));
        QString name = teil;
        if (vorhanden) {
            const QString treffer = passendEintrag(o.platte, teil);
            if (treffer.isEmpty())
                vorhanden = false;
            else
                name = treffer;
        }
        o.teile.append(name);
        o.platte += QLatin1Char('/') + name;
    }
    // Whatever exists of the path must lie inside the domain folder (no links out).
    QString bestehend = o.platte;
    // A link counts as existing even when what it points to does not exist (yet).
    while (!QFileInfo::exists(bestehend) && !QFileInfo(bestehend).isSymLink() &&
           bestehend.size() > laufwerksordner.size())
        bestehend = QFileInfo(bestehend).path();
    // Resolves every link in the existing portion of the path. A link without a target gives an
    // empty text here and is refused. The slash after the root matters: without it, a neighbour
    // "/data/dom2" would pass as lying inside "/data/dom".
    const QString kanonisch = QFileInfo(bestehend).canonicalFilePath();
    if (kanonisch.isEmpty() || !kanonisch.startsWith(m_wurzelKanonisch + QLatin1Char('/')))
        return scheitern(VBFehler::ZugriffVerweigert, QStringLiteral("Ungültiger Pfad: ") + eingabe +
                                                          QStringLiteral(" (liegt außerhalb der Domäne)"));
    if (ort)
        *ort = o;
    return true;
}

// Resolves the path and tests that an object of the wanted kind is there. ort must not be null,
// since the test reads it. A missing folder, or a file in its place, gives 76; for the other kinds
// the answer is 53.
bool EingebetteteDomaene::vorhanden(const QString& pfad, const QString& server, Ort* ort,
                                    DateiErgebnis* fehler, Objektart art)
{
    if (!aufloesen(pfad, server, ort, fehler))
        return false;
    const QFileInfo info(ort->platte);
    const bool da = art == Objektart::Ordner  ? info.isDir()
                    : art == Objektart::Datei ? info.isFile()
                                              : info.exists();
    if (da)
        return true;
    if (fehler)
        *fehler = DateiErgebnis::fehler(art == Objektart::Ordner ? VBFehler::PfadNichtGefunden
                                                                 : VBFehler::DateiNichtGefunden);
    return false;
}

// The place on the disk whether or not something is there; empty when the path cannot be resolved.
QString EingebetteteDomaene::ordnerAufPlatte(const QString& pfad, const QString& server)
{
    Ort o;
    return aufloesen(pfad, server, &o, nullptr) ? o.platte : QString();
}

bool EingebetteteDomaene::serverErreichbar(const QString& server)
{
    return erreichbarerRechner(server).has_value();
}

// ---------------------------------------------------------------- locks, objects

static QString sperrSchluessel(const EingebetteteDomaene::Ort& o)
{
    // For example "SRV1|d:\homes\x". The computer comes first, because two servers can hold the
    // same local path.
    return o.rechner.toUpper() + QLatin1Char('|') + o.schluessel();
}

// Only the object's own lock counts; a locked folder does not make the files in it count as
// locked.
bool EingebetteteDomaene::gesperrt(const Ort& ort) const
{
    return m_gesperrt.contains(sperrSchluessel(ort));
}

// True when the object or anything below it is locked, which is what moving a whole tree has to
// ask. The backslash keeps a lock on "homes2" from counting for "homes".
bool EingebetteteDomaene::unterGesperrt(const Ort& ort) const
{
    const QString s = sperrSchluessel(ort);
    for (const QString& g : m_gesperrt) {
        if (g == s || g.startsWith(s + QLatin1Char('\\')))
            return true;
    }
    return false;
}

// Marks an object as in use, or frees it. It must exist in both cases. The locks live only in this
// object's memory and are gone with it.
DateiErgebnis EingebetteteDomaene::sperren(const QString& pfad, bool sperre, const QString& server)
{
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f))
        return f;
    if (sperre)
        m_gesperrt.insert(sperrSchluessel(o));
    else
        m_gesperrt.remove(sperrSchluessel(o));
    return {};
}

// Gives a newly created object its record: not protected, owned by the current user, default
// attributes and no rights entries of its own. Rows left from an earlier object of the same name,
// or from anything below it, go first, or the new one would take over their rights.
bool EingebetteteDomaene::objektNeu(const Ort& ort)
{
    QSqlDatabase d = db(ort.rechner);
    return objekteEntfernen(ort) && sql(d,
                                        QStringLiteral("INSERT OR REPLACE INTO objekte(pfad, geschuetzt, "
                                                       "besitzer, attribute) VALUES (?, 0, ?, NULL)"),
                                        {ort.schluessel(), m_benutzerSid});
}

// Deletes the records of the object and of everything below it. The disk is not touched.
bool EingebetteteDomaene::objekteEntfernen(const Ort& ort)
{
    QSqlDatabase d = db(ort.rechner);
    return sql(d, QStringLiteral("DELETE FROM objekte WHERE ") + unterhalbBedingung(),
               unterhalbWerte(ort.schluessel())) &&
           sql(d, QStringLiteral("DELETE FROM eintraege WHERE ") + unterhalbBedingung(),
               unterhalbWerte(ort.schluessel()));
}

// Moves the records of a tree to its new path. Both places must be on one computer, as only the
// database of von is changed, and the callers have a transaction open that takes back a half-done
// change. Rows left at the target go first, since they would collide with the moved ones on the
// primary key.
bool EingebetteteDomaene::objekteUmziehen(const Ort& von, const Ort& nach)
{
    QSqlDatabase d = db(von.rechner);
    if (!objekteEntfernen(nach))
        return false;
    const QString alt = von.schluessel();
    // substr counts from 1, so the part to keep starts one after the old key. Moving "d:\alt" (6
    // characters) to "d:\neu\x" keeps everything from character 7: nothing for the folder itself,
    // "\a.txt" for a file in it, which becomes "d:\neu\x\a.txt". The values for SET come before
    // those for WHERE, as the question marks stand in the statement.
    QVariantList werte{nach.schluessel(), zeichenAnzahl(alt) + 1};
    werte += unterhalbWerte(alt);
    for (const char* tabelle : {"objekte", "eintraege"}) {
        if (!sql(d,
                 QStringLiteral("UPDATE ") + QLatin1String(tabelle) +
                     QStringLiteral(" SET pfad = ? || substr(pfad, ?) WHERE ") + unterhalbBedingung(),
                 werte))
            return false;
    }
    // Locks move with their files.
    const QString sAlt = sperrSchluessel(von), sNeu = sperrSchluessel(nach);
    // A second set is filled because the first must not change while the loop walks through it.
    QSet<QString> neu;
    for (const QString& g : std::as_const(m_gesperrt)) {
        if (g == sAlt || g.startsWith(sAlt + QLatin1Char('\\')))
            neu.insert(sNeu + g.mid(sAlt.size()));
        else
            neu.insert(g);
    }
    m_gesperrt = neu;
    return true;
}

// The stored attributes, or the default when there is no row or the column is NULL: 32 (archive)
// for a file, 0 for a folder. The folder bit is added here and is not stored.
int EingebetteteDomaene::attributeVon(const Ort& ort, bool ordner)
{
    QSqlDatabase d = db(ort.rechner);
    QSqlQuery q;
    int a = ordner ? 0 : Attribut::Archiv;
    if (sql(d, QStringLiteral("SELECT attribute FROM objekte WHERE pfad = ?"), {ort.schluessel()}, &q) &&
        q.next() && !q.value(0).isNull())
        a = q.value(0).toInt();
    return ordner ? (a | Attribut::Ordner) : a;
}

// Lists the object and everything below it, each folder before its contents. Read backwards, the
// list therefore has every child before its folder, which ordnerLoeschen relies on.
QList<EingebetteteDomaene::Ort> EingebetteteDomaene::baum(const Ort& ort)
{
    QList<Ort> liste{ort};
    // A link is an entry of its own: the walk never follows it out of the tree.
    const QFileInfo info(ort.platte);
    if (!info.isDir() || info.isSymLink())
        return liste;
    // Qt leaves out dot files without Hidden and links without a target without System. An entry
    // missing from this list would keep its folder from being removed.
    const QStringList namen =
        QDir(ort.platte)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDir::Name | QDir::DirsFirst);
    for (const QString& n : namen)
        liste += baum(ort.kind(n));
    return liste;
}

// ---------------------------------------------------------------- folders and files

bool EingebetteteDomaene::ordnerExistiert(const QString& pfad, const QString& server)
{
    // Also false when the server does not answer; ordnerPruefen tells the two cases apart.
    Ort o;
    return aufloesen(pfad, server, &o, nullptr) && QFileInfo(o.platte).isDir();
}

DateiErgebnis EingebetteteDomaene::ordnerPruefen(const QString& pfad, const QString& server)
{
    // The server of the path answers first: one switched off or unknown
    // proves nothing of the folder.
    const QString p = QString(pfad).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The server is the first part of a UNC path, otherwise the argument, otherwise the local
    // computer: the same choice aufloesen makes.
    const QString srv = p.startsWith(QLatin1String("\\\\"))
                            ? p.mid(2).section(QLatin1Char('\\'), 0, 0).trimmed()
                        : server.trimmed().isEmpty() ? m_lokal
                                                     : server.trimmed();
    // Reported as 75. aufloesen would answer 76 for a silent server, which a caller would take as
    // proof that the folder is missing.
    if (!erreichbarerRechner(srv))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                     QStringLiteral("Server ") + srv + QStringLiteral(" antwortet nicht"));
    Ort o;
    DateiErgebnis f;
    if (!aufloesen(pfad, server, &o, &f))
        return f;
    return QFileInfo(o.platte).isDir() ? DateiErgebnis{} : DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
}

bool EingebetteteDomaene::dateiExistiert(const QString& pfad, const QString& server)
{
    Ort o;
    return aufloesen(pfad, server, &o, nullptr) && QFileInfo(o.platte).isFile();
}

DateiErgebnis EingebetteteDomaene::ordnerErstellen(const QString& pfad, const QString& server)
{
    KAV_EINSPEISUNG("ordnerErstellen", pfad, eingespeistDatei, ordnerErstellen(pfad, server))
    Ort o;
    DateiErgebnis f;
    if (!aufloesen(pfad, server, &o, &f))
        return f;
    if (o.istWurzel() || QFileInfo::exists(o.platte))
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    // mkdir makes one level only. Testing the parent first gives a missing one its own number, 76,
    // instead of the general 75.
    if (!QFileInfo(QFileInfo(o.platte).path()).isDir())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    if (!QDir().mkdir(o.platte))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    // A folder without its record is taken back, so that a second attempt does not fail with 58.
    if (!objektNeu(o)) {
        QDir().rmdir(o.platte);
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    }
    return {};
}

DateiErgebnis EingebetteteDomaene::ordnerLoeschen(const QString& pfad, const QString& server, bool erzwingen)
{
    KAV_EINSPEISUNG("ordnerLoeschen", pfad, eingespeistDatei, ordnerLoeschen(pfad, server, erzwingen))
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f, Objektart::Ordner))
        return f;
    // The root of a drive is part of the computer and cannot be deleted.
    if (o.istWurzel())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    QSqlDatabase d = db(o.rechner);
    bool gespeichert = d.transaction();
    const QList<Ort> alle = baum(o);
    DateiErgebnis ergebnis;
    // Deepest first, so every folder is empty when its turn comes.
    for (qsizetype i = alle.size() - 1; i >= 0; --i) {
        const Ort& x = alle[i];
        const QFileInfo xi(x.platte);
        const bool ordner = xi.isDir() && !xi.isSymLink(); // a link goes, not what it points to
        // The item is skipped and the loop goes on, so everything else that can be deleted still
        // goes. erzwingen overrides the read-only attribute but not a lock.
        if (gesperrt(x) || (!erzwingen && (attributeVon(x, ordner) & Attribut::Schreibgeschuetzt))) {
            ergebnis = DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
            continue;
        }
        // rmdir removes empty folders only. If "a\b.txt" is locked, "a\c.txt" is still deleted,
        // but "a" stays because b.txt is in it, and the result is 70.
        const bool ok = ordner ? QDir().rmdir(x.platte) : QFile::remove(x.platte);
        if (!ok) {
            if (ergebnis.ok())
                ergebnis = DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
            continue;
        }
        gespeichert = gespeichert &&
                      sql(d, QStringLiteral("DELETE FROM objekte WHERE pfad = ?"), {x.schluessel()}) &&
                      sql(d, QStringLiteral("DELETE FROM eintraege WHERE pfad = ?"), {x.schluessel()});
    }
    // What is gone from the disk stays gone; rows left behind are replaced when
    // the name is used again. The caller learns that not all went well.
    if (!abschliessen(d, gespeichert) && ergebnis.ok())
        ergebnis = DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return ergebnis;
}

DateiErgebnis EingebetteteDomaene::dateiLoeschen(const QString& pfad, const QString& server, bool erzwingen)
{
    KAV_EINSPEISUNG("dateiLoeschen", pfad, eingespeistDatei, dateiLoeschen(pfad, server, erzwingen))
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f, Objektart::Datei))
        return f;
    // As with folders, erzwingen lifts the read-only attribute only; a lock holds in any case.
    if (gesperrt(o) || (!erzwingen && (attributeVon(o, false) & Attribut::Schreibgeschuetzt)))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (!QFile::remove(o.platte))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (!objekteEntfernen(o))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

DateiErgebnis EingebetteteDomaene::ordnerVerschieben(const QString& quelle, const QString& ziel,
                                                     const QString& server)
{
    KAV_EINSPEISUNG("ordnerVerschieben", quelle, eingespeistDatei, Fehlereinspeisung::form() == Fehlereinspeisung::Form::Halb
                                      ? ordnerKopieren(quelle, ziel, server, true) // both folders stay
                                      : ordnerVerschieben(quelle, ziel, server))
    Ort q, z;
    DateiErgebnis f;
    if (!aufloesen(quelle, server, &q, &f) || !aufloesen(ziel, server, &z, &f))
        return f;
    if (!QFileInfo(q.platte).isDir() || q.istWurzel())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // aufloesen gives the target the spelling found on the disk, so a change of letter case alone,
    // "Homes" to "homes", meets the folder itself and gives 58.
    if (QFileInfo::exists(z.platte))
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    if (!QFileInfo(QFileInfo(z.platte).path()).isDir())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // A folder cannot move below itself, as "d:\a" to "d:\a\b" would. The backslash lets "d:\ab"
    // pass as a target.
    const bool hinein = z.schluessel().startsWith(q.schluessel() + QLatin1Char('\\'));
    if (q.rechner.compare(z.rechner, Qt::CaseInsensitive) != 0 || q.laufwerk != z.laufwerk || hinein ||
        unterGesperrt(q))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    QSqlDatabase d = db(q.rechner);
    // Opened before the rename, so that a database that cannot start a transaction leaves the disk
    // as it was.
    if (!d.transaction())
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    if (!QDir().rename(q.platte, z.platte)) {
        // Nothing has been written yet; this only ends the transaction, which would otherwise stay
        // open on the shared connection.
        abschliessen(d, false);
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    }
    // The records follow the folder, or the folder goes back where it was.
    if (!abschliessen(d, objekteUmziehen(q, z))) {
        QDir().rename(z.platte, q.platte);
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    }
    return {};
}

DateiErgebnis EingebetteteDomaene::dateiUmbenennen(const QString& quelle, const QString& ziel,
                                                   const QString& server)
{
    KAV_EINSPEISUNG("dateiUmbenennen", quelle, eingespeistDatei, dateiUmbenennen(quelle, ziel, server))
    Ort q, z;
    DateiErgebnis f;
    if (!aufloesen(quelle, server, &q, &f) || !aufloesen(ziel, server, &z, &f))
        return f;
    const QFileInfo qi(q.platte);
    // A link does not count as a file here, even when it points to one.
    if (!qi.isFile() || qi.isSymLink())
        return DateiErgebnis::fehler(VBFehler::DateiNichtGefunden);
    // exists() follows a link and is false when its target is missing, so the second test is
    // needed to see such a link as an occupied name.
    if (QFileInfo::exists(z.platte) || QFileInfo(z.platte).isSymLink())
        return DateiErgebnis::fehler(VBFehler::DateiExistiert);
    if (!QFileInfo(QFileInfo(z.platte).path()).isDir())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // Another computer or drive gives 75 here, while ordnerVerschieben answers 70 in the same
    // case.
    if (q.rechner.compare(z.rechner, Qt::CaseInsensitive) != 0 || q.laufwerk != z.laufwerk)
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    if (gesperrt(q))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    QSqlDatabase d = db(q.rechner);
    if (!d.transaction())
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(q.platte, z.platte)) {
        abschliessen(d, false);
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    }
    if (!abschliessen(d, objekteUmziehen(q, z))) {
        QFile::rename(z.platte, q.platte);
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    }
    return {};
}

// Copies a file or, calling itself for each entry, a folder tree. Existing target folders are
// merged into and keep their records; copied files and new folders get a fresh record from
// objektNeu, so owner, rights and attributes of the source are not carried over. The first error
// ends the copy, and what was copied until then stays.
DateiErgebnis EingebetteteDomaene::kopiereBaum(const Ort& quelle, const Ort& ziel, bool ueberschreiben)
{
    const QFileInfo qi(quelle.platte);
    // Links below the copied folder are not followed, neither in the source nor in the target.
    if (QFileInfo(ziel.platte).isSymLink())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (qi.isDir()) {
        if (QFileInfo(ziel.platte).isFile())
            return DateiErgebnis::fehler(VBFehler::DateiExistiert);
        if (!QFileInfo(ziel.platte).isDir()) {
            if (!QDir().mkdir(ziel.platte))
                return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
            objektNeu(ziel);
        }
        const QStringList namen =
            QDir(quelle.platte)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name | QDir::DirsFirst);
        for (const QString& n : namen) {
            if (QFileInfo(quelle.kind(n).platte).isSymLink())
                continue;
            // An entry that differs only in letter case is the same object to the database.
            // Copying "Bericht.doc" where "BERICHT.DOC" exists therefore goes to the existing
            // name, instead of putting a second file beside it under the same key.
            const QString vorhanden = passendEintrag(ziel.platte, n);
            const DateiErgebnis e =
                kopiereBaum(quelle.kind(n), ziel.kind(vorhanden.isEmpty() ? n : vorhanden), ueberschreiben);
            if (!e.ok())
                return e;
        }
        return {};
    }
    if (gesperrt(quelle))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (!dateiErlaubt()) // stopped half done (fault injection)
        return DateiErgebnis::fehler(VBFehler::DatentraegerVoll);
    const QFileInfo zi(ziel.platte);
    if (zi.isDir())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (zi.exists()) {
        if (!ueberschreiben)
            return DateiErgebnis::fehler(VBFehler::DateiExistiert);
        if (gesperrt(ziel) || (attributeVon(ziel, false) & Attribut::Schreibgeschuetzt))
            return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
        // QFile::copy does not replace an existing file, so the old one has to go first.
        QFile::remove(ziel.platte);
    }
    if (!QFile::copy(quelle.platte, ziel.platte))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    // The copy carries the time of copying; the source's modification time is put back, as a
    // Windows copy keeps it.
    aenderungszeitSetzen(ziel.platte, qi.lastModified());
    objektNeu(ziel);
    return {};
}

DateiErgebnis EingebetteteDomaene::kopieren(const QString& quelle, const QString& ziel, const QString& server,
                                            bool ueberschreiben, bool ordner)
{
    Ort q, z;
    DateiErgebnis f;
    if (!aufloesen(quelle, server, &q, &f) || !aufloesen(ziel, server, &z, &f))
        return f;
    if (ordner ? !QFileInfo(q.platte).isDir() : !QFileInfo(q.platte).isFile())
        return DateiErgebnis::fehler(ordner ? VBFehler::PfadNichtGefunden : VBFehler::DateiNichtGefunden);
    // A folder is not copied into itself, a file not onto itself.
    const bool aufSich = q.rechner.compare(z.rechner, Qt::CaseInsensitive) == 0 &&
                         (z.schluessel() == q.schluessel() ||
                          (ordner && z.schluessel().startsWith(q.schluessel() + QLatin1Char('\\'))));
    // Copied into itself, the tree would grow while it is being read.
    if (ordner && aufSich)
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (!QFileInfo(QFileInfo(z.platte).path()).isDir())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    // With ueberschreiben, kopiereBaum removes the target before copying, and here that would be
    // the source itself.
    if (aufSich)
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    // The value -2 asks for half the count of dateienUnter for this source, rounded down: 7 gives
    // 3. It is worked out once, before the recursion, because kopiereBaum asks dateiErlaubt before
    // each file.
    if (restDateien() == -2)
        restDateien() = dateienUnter(q.platte) / 2;
    return kopiereBaum(q, z, ueberschreiben);
}

DateiErgebnis EingebetteteDomaene::ordnerKopieren(const QString& quelle, const QString& ziel,
                                                  const QString& server, bool ueberschreiben)
{
    KAV_EINSPEISUNG("ordnerKopieren", quelle, eingespeistDatei, eingebettet::halbKopieren([&] { return ordnerKopieren(quelle, ziel, server, ueberschreiben); }))
    return kopieren(quelle, ziel, server, ueberschreiben, true);
}

DateiErgebnis EingebetteteDomaene::dateiKopieren(const QString& quelle, const QString& ziel,
                                                 const QString& server, bool ueberschreiben)
{
    KAV_EINSPEISUNG("dateiKopieren", quelle, eingespeistDatei, dateiKopieren(quelle, ziel, server, ueberschreiben))
    return kopieren(quelle, ziel, server, ueberschreiben, false);
}

DateiErgebnis EingebetteteDomaene::dateiSchreiben(const QString& pfad, const QByteArray& inhalt,
                                                  const QString& server, bool anhaengen)
{
    KAV_EINSPEISUNG("dateiSchreiben", pfad, eingespeistDatei, dateiSchreiben(pfad, inhalt, server, anhaengen))
    Ort o;
    DateiErgebnis f;
    if (!aufloesen(pfad, server, &o, &f))
        return f;
    if (o.istWurzel() || QFileInfo(o.platte).isDir())
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    if (!QFileInfo(QFileInfo(o.platte).path()).isDir())
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    const bool neu = !QFileInfo::exists(o.platte);
    // There is no way to force a write: a read-only file must first have its attribute cleared
    // with attributeSetzen.
    if (!neu && (gesperrt(o) || (attributeVon(o, false) & Attribut::Schreibgeschuetzt)))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    // An enforced quota refuses what would take the owner over the limit.
    QString besitzer = m_benutzerSid;
    // An existing file counts against the account that owns it, whoever writes. For a new file, or
    // one without a record, the current user is taken.
    if (!neu) {
        QSqlDatabase d = db(o.rechner);
        QSqlQuery q;
        if (sql(d, QStringLiteral("SELECT besitzer FROM objekte WHERE pfad = ?"), {o.schluessel()}, &q) &&
            q.next())
            besitzer = q.value(0).toString();
    }
    DateiErgebnis qf;
    const QuotaEinstellungen volumen = quotaEinstellungen(o.rechner, QString(o.laufwerk), &qf);
    if (qf.ok() && volumen.status == 2) {
        // An owner without an entry of his own is not limited here, whatever the volume's defaults
        // say.
        if (auto eintrag = quotaEintrag(o.rechner, QString(o.laufwerk), besitzer)) {
            const qint64 alt = neu ? 0 : QFileInfo(o.platte).size();
            // Overwriting frees the old size, appending does not. With 900 bytes in use, 300 new
            // bytes over a file of 200 give 900 - 200 + 300 = 1000, which a limit of 1000 still
            // allows; appended they give 1200 and are refused. A limit of -1 lets everything pass.
            const qint64 danach = eintrag->belegt - (anhaengen ? 0 : alt) + inhalt.size();
            if (eintrag->limit >= 0 && static_cast<double>(danach) > eintrag->limit)
                return DateiErgebnis::fehler(VBFehler::DatentraegerVoll);
        }
    }
    QFile datei(o.platte);
    if (!datei.open(anhaengen ? (QIODevice::WriteOnly | QIODevice::Append) : QIODevice::WriteOnly) ||
        datei.write(inhalt) != inhalt.size())
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    datei.close();
    // Only a new file gets a new record; a file written over keeps its owner, rights and
    // attributes.
    if (neu)
        objektNeu(o);
    return {};
}

DateiErgebnis EingebetteteDomaene::dateiLesen(const QString& pfad, QByteArray* inhalt, const QString& server)
{
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f, Objektart::Datei))
        return f;
    if (gesperrt(o))
        return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    QFile datei(o.platte);
    if (!datei.open(QIODevice::ReadOnly))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    // With a null inhalt the call only tells whether the file can be opened for reading.
    if (inhalt)
        *inhalt = datei.readAll();
    return {};
}

// An unknown server or an invalid path gives -1 as well; an empty folder gives 0.
qint64 EingebetteteDomaene::groesse(const QString& pfad, const QString& server)
{
    Ort o;
    if (!aufloesen(pfad, server, &o, nullptr))
        return -1;
    const QFileInfo i(o.platte);
    if (i.isFile())
        return i.size();
    if (!i.isDir())
        return -1;
    qint64 summe = 0;
    // The iterator does not go into linked folders, so their contents are not counted.
    QDirIterator it(o.platte, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        summe += it.fileInfo().size();
    }
    return summe;
}

QList<DateiEintrag> EingebetteteDomaene::auflisten(const QString& pfad, const QString& server,
                                                   DateiErgebnis* fehler)
{
    QList<DateiEintrag> liste;
    Ort o;
    DateiErgebnis f;
    if (!aufloesen(pfad, server, &o, &f) || !QFileInfo(o.platte).isDir()) {
        // When the path could be resolved, f is still a success and only the folder is missing:
        // that gives 76. An empty list with a success in fehler is an empty folder.
        if (fehler)
            *fehler = f.ok() ? DateiErgebnis::fehler(VBFehler::PfadNichtGefunden) : f;
        return liste;
    }
    const QFileInfoList infos =
        QDir(o.platte).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                     QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
    for (const QFileInfo& i : infos) {
        DateiEintrag e;
        e.name = i.fileName();
        e.ordner = i.isDir();
        e.groesse = e.ordner ? 0 : i.size();
        e.geaendert = i.lastModified();
        // Attributes come from the database, one query per entry; name, size and time come from
        // the disk.
        e.attribute = attributeVon(o.kind(e.name), e.ordner);
        // A link is marked as a reparse point (1024), so a walk takes it as one item.
        if (i.isSymLink())
            e.attribute |= 1024;
        liste.append(e);
    }
    if (fehler)
        *fehler = {};
    return liste;
}

// A file without attributes also gives 0, so only fehler tells that answer from a failure.
int EingebetteteDomaene::attributeLesen(const QString& pfad, const QString& server, DateiErgebnis* fehler)
{
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f)) {
        if (fehler)
            *fehler = f;
        return 0;
    }
    if (fehler)
        *fehler = {};
    const QFileInfo info(o.platte);
    // A link is a reparse point (1024), as the listing shows it.
    return attributeVon(o, info.isDir()) | (info.isSymLink() ? 1024 : 0);
}

DateiErgebnis EingebetteteDomaene::attributeSetzen(const QString& pfad, int attribute, const QString& server)
{
    KAV_EINSPEISUNG("attributeSetzen", pfad, eingespeistDatei, attributeSetzen(pfad, attribute, server))
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f))
        return f;
    QSqlDatabase d = db(o.rechner);
    // Only these four bits are stored; the folder bit is dropped because attributeVon adds it by
    // what is on the disk. Setting 17 on a folder stores 1 and reads back as 17.
    const int wert =
        attribute & (Attribut::Schreibgeschuetzt | Attribut::Versteckt | Attribut::System | Attribut::Archiv);
    bool ok = d.transaction();
    // The UPDATE below needs a row. An object that has none gets one, owned by the administrators;
    // an existing row keeps its owner and protection because of IGNORE.
    ok = ok &&
         sql(d, QStringLiteral("INSERT OR IGNORE INTO objekte(pfad, geschuetzt, besitzer) VALUES (?, 0, ?)"),
             {o.schluessel(), Sid::Administratoren});
    ok = ok &&
         sql(d, QStringLiteral("UPDATE objekte SET attribute = ? WHERE pfad = ?"), {wert, o.schluessel()});
    if (!abschliessen(d, ok))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

DateiErgebnis EingebetteteDomaene::geaendertSetzen(const QString& pfad, const QDateTime& zeit,
                                                   const QString& server)
{
    KAV_EINSPEISUNG("geaendertSetzen", pfad, eingespeistDatei, geaendertSetzen(pfad, zeit, server))
    Ort o;
    DateiErgebnis f;
    if (!vorhanden(pfad, server, &o, &f))
        return f;
    // The time is kept on the disk alone, so there is no row to change with it.
    if (!aenderungszeitSetzen(o.platte, zeit))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

// ---------------------------------------------------------------- installation

std::shared_ptr<EingebetteteDomaene> EingebetteteDomaeneInstallieren(const QString& domaenenOrdner,
                                                                     const QString& dnsName)
{
    auto domaene = std::make_shared<EingebetteteDomaene>(domaenenOrdner, dnsName);
    // A domain controller that cannot be made answers no later call: every
    // path on it then fails as not found, where the caller reports it.
    std::ignore = domaene->standardAnlegen();
    // One object is installed for all three roles, so they work on the same computers, connections
    // and online states. It is installed after the domain controller is set up, so that the first
    // caller already finds it.
    DateiserverSetzen(domaene);
    ErreichbarkeitSetzen(domaene);
    ArbeitsstationenSetzen(domaene);
    return domaene;
}
