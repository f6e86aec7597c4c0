// Moves, quotas, drives, printers, reachability and workstations of the
// embedded domain.

#include "platform/adsi/adskennwort.h"
#include "platform/adsi/adsnamen.h"
#include "platform/fileserver/eingebettet.h"
#include "platform/fileserver/eingebettet_intern.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <filesystem>
#include <functional>

using namespace eingebettet;

namespace {

// Only feeds the "Optionen:" line of the log. With verschieben, kopieren "DAT", unterordner,
// leereOrdner, 2 retries and 5 seconds it gives "/MOVE /COPY:DAT /E /R:2 /W:5". The retry and wait
// values have no effect beyond this text: robocopy() tries each file once.
QString optionenText(const VerschiebeOptionen& o)
{
    QStringList t;
    if (o.verschieben)
        t << QStringLiteral("/MOVE");
    t << QStringLiteral("/COPY:") + o.kopieren;
    if (o.unterordner)
        t << (o.leereOrdner ? QStringLiteral("/E") : QStringLiteral("/S"));
    t << QStringLiteral("/R:%1").arg(o.wiederholungen) << QStringLiteral("/W:%1").arg(o.wartezeitSekunden);
    if (o.keineDateinamen)
        t << QStringLiteral("/NFL");
    if (o.keineOrdnernamen)
        t << QStringLiteral("/NDL");
    return t.join(QLatin1Char(' '));
}

// One hit is enough, so the walk ends at the first file found at any depth. A folder that holds
// nothing but empty folders gives false, which is how robocopy() leaves it out when leereOrdner is
// off.
bool enthaeltDateien(const QString& ordner)
{
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

// Rounds of the earlier hashes (salt and SHA-256), still read.
constexpr int kAlteKennwortRunden = 10000;

// Folders below C:\Users that do not count as user profiles. lokaleProfile() skips them regardless
// of case, and since profileLoeschen() takes its list from there, a name added here is also kept
// from deletion.
const QStringList& besondereProfile()
{
    static const QStringList l{QStringLiteral("Public"), QStringLiteral("Default"),
                               QStringLiteral("Default User"), QStringLiteral("All Users"),
                               QStringLiteral("Administrator")};
    return l;
}

} // namespace

// ---------------------------------------------------------------- moves

void EingebetteteDomaene::platzBegrenzen(const QString& server, std::optional<qint64> bytes)
{
    // The computer name is the key in upper case, matching the lookup in dateiErsetzen(). Passing
    // nullopt drops the entry, and a computer without an entry has no limit; a stored 0 means a
    // full volume.
    if (bytes)
        m_platz.insert(server.toUpper(), *bytes);
    else
        m_platz.remove(server.toUpper());
}

// Copies into a temporary name beside the target and then renames, so the target is either the old
// file or the complete new one. The space budget is the one of rechner, the computer that receives
// the file. grund is filled only when the budget runs out; the other failures leave it untouched,
// so the caller must pass it in empty.
bool EingebetteteDomaene::dateiErsetzen(const QString& quelle, const QString& ziel, const QString& rechner,
                                        QString* grund)
{
    // The temporary file sits in the folder of the target so that the final rename stays on one
    // volume. For "plan.txt" it is ".~kopie-plan.txt".
    const QString teil =
        QFileInfo(ziel).dir().filePath(QStringLiteral(".~kopie-") + QFileInfo(ziel).fileName());
    // QFile::copy() refuses to overwrite, so a temporary file left by an interrupted run would
    // make the copy below fail.
    QFile::remove(teil);
    const auto platz = m_platz.find(rechner.toUpper());
    // With a budget of 1000, a file of 400 leaves 600. A following file of 700 exceeds that, fails
    // and sets the budget to 0. From then on an empty file still passes, because 0 is not greater
    // than 0, while one with content does not.
    const qint64 groesse = QFileInfo(quelle).size();
    if (platz != m_platz.end() && groesse > *platz) {
        // The volume fills up: what fits is written, then the copy fails.
        QFile q(quelle), z(teil);
        if (q.open(QIODevice::ReadOnly) && z.open(QIODevice::WriteOnly))
            z.write(q.read(*platz));
        // Closed before it is removed, because Windows does not delete a file that is still open.
        z.close();
        *platz = 0;
        QFile::remove(teil);
        *grund = QStringLiteral(" - ") + VBFehlertext(VBFehler::DatentraegerVoll);
        return false;
    }
    if (!QFile::copy(quelle, teil)) {
        QFile::remove(teil);
        return false;
    }
    std::error_code fehler;
    // std::filesystem::rename() replaces an existing target, whereas QFile::rename() would refuse
    // to. The error_code overload reports a failure without throwing.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(teil).toStdString()),
                            std::filesystem::path(QFile::encodeName(ziel).toStdString()), fehler);
    if (fehler) {
        QFile::remove(teil);
        return false;
    }
    // Charged only once the file is in place, so a failed copy or rename costs nothing.
    if (platz != m_platz.end())
        *platz -= groesse;
    return true;
}

namespace eingebettet {

// One counter for the whole process, handed out by reference so that callers can set it. -1 means
// no limit, 0 or more is the number of files that may still be copied, and -2 asks robocopy() to
// replace it with half the files of its source. The value outlives a run, so whoever sets it must
// also set it back.
int& restDateien()
{
    static int rest = -1;
    return rest;
}

// Leaves out links and includes hidden and system files, the same choice the copy loop in
// robocopy() makes, so that half of this number really is half of what a full recursive run would
// meet.
int dateienUnter(const QString& platte)
{
    int n = 0;
    QDirIterator it(platte, QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// Takes one file from the allowance. Starting at 2 the answers are true, true, false, and it stays
// false because 0 is not counted down further. Negative values pass without being changed.
bool dateiErlaubt()
{
    int& rest = restDateien();
    if (rest == 0)
        return false;
    if (rest > 0)
        --rest;
    return true;
}

// Turns the injected kind of failure into the file error a caller would see. NichtErreichbar
// leaves the switch and ends in the last return, which also covers a value outside the listed
// ones. The two functions that follow are built the same way for permissions and shares.
DateiErgebnis eingespeistDatei()
{
    switch (Fehlereinspeisung::art()) {
    case Fehlereinspeisung::Art::ZugriffVerweigert: return DateiErgebnis::fehler(VBFehler::ZugriffVerweigert);
    case Fehlereinspeisung::Art::DatentraegerVoll: return DateiErgebnis::fehler(VBFehler::DatentraegerVoll);
    case Fehlereinspeisung::Art::NichtErreichbar: break;
    }
    return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
}

RechteErgebnis eingespeistRechte()
{
    switch (Fehlereinspeisung::art()) {
    case Fehlereinspeisung::Art::ZugriffVerweigert:
        return {Rechtefehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert")};
    case Fehlereinspeisung::Art::DatentraegerVoll:
        return {112, QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.")};
    case Fehlereinspeisung::Art::NichtErreichbar: break;
    }
    return {Rechtefehler::NetzwerkpfadNichtGefunden,
            QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
}

// A full disk is reported as UnbekannterFehler here, while the file and permission variants above
// give it an error of its own.
int eingespeistFreigabe()
{
    switch (Fehlereinspeisung::art()) {
    case Fehlereinspeisung::Art::ZugriffVerweigert: return Freigabefehler::ZugriffVerweigert;
    case Fehlereinspeisung::Art::DatentraegerVoll: return Freigabefehler::UnbekannterFehler;
    case Fehlereinspeisung::Art::NichtErreichbar: break;
    }
    return Freigabefehler::NichtErreichbar;
}

// An unreachable server ends the run before a file is tried, hence Fatal with 0 failed files. The
// other kinds stand for a run that began and lost one file. The text is taken from
// eingespeistDatei() so that both report the same wording.
VerschiebeErgebnis eingespeistVerschieben()
{
    VerschiebeErgebnis e;
    const bool weg = Fehlereinspeisung::art() == Fehlereinspeisung::Art::NichtErreichbar;
    e.exitCode = weg ? Robocopy::Fatal : Robocopy::Fehlgeschlagen;
    e.dateienFehlgeschlagen = weg ? 0 : 1;
    e.fehler = eingespeistDatei().text;
    e.protokoll =
        QStringLiteral("FEHLER: ") + e.fehler + QStringLiteral("\r\nBeendet mit Code %1\r\n").arg(e.exitCode);
    return e;
}

} // namespace eingebettet

// Runs in stages: resolve and check both folders, create the target, copy recursively inside
// database transactions, commit, then build the exit code. Refusals before the copy return at once
// through ende(). A single file that cannot be copied does not stop the run; it is counted and the
// next one follows. A rollback concerns the records in the databases, not the files already
// written or removed on disk.
VerschiebeErgebnis EingebetteteDomaene::robocopy(const QString& quelle, const QString& ziel,
                                                 const VerschiebeOptionen& opt, const QString& server)
{
    KAV_EINSPEISUNG("robocopy", quelle, eingespeistVerschieben, eingebettet::halbKopieren([&] { return robocopy(quelle, ziel, opt, server); }))
    VerschiebeErgebnis e;
    QStringList log;
    log << QStringLiteral("-------------------------------------------------------------------------------")
        << QStringLiteral("Gestartet: ") +
               QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
        << QStringLiteral("Quelle: ") + quelle << QStringLiteral("Ziel: ") + ziel
        << QStringLiteral("Optionen: ") + optionenText(opt);
    // The one way out of the function: it appends the summary to the log and joins it into the
    // result, so it must run once and last. An error already noted in e.fehler wins over the one
    // passed in, which keeps the first cause visible.
    const auto ende = [&](int code, const QString& fehler = {}) {
        e.exitCode = code;
        if (!fehler.isEmpty() && e.fehler.isEmpty())
            e.fehler = fehler;
        if (!e.fehler.isEmpty())
            log << QStringLiteral("FEHLER: ") + e.fehler;
        log << QStringLiteral("Dateien: %1 kopiert, %2 fehlgeschlagen; Ordner: %3; Bytes: %4")
                   .arg(e.dateienKopiert)
                   .arg(e.dateienFehlgeschlagen)
                   .arg(e.ordnerKopiert)
                   .arg(e.bytesKopiert)
            << QStringLiteral("Beendet mit Code %1").arg(code);
        e.protokoll = log.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
        return e;
    };
    Ort q, z;
    DateiErgebnis f;
    if (!aufloesen(quelle, server, &q, &f))
        return ende(Robocopy::Fatal, QStringLiteral("Quellordner: ") + f.text);
    if (!aufloesen(ziel, server, &z, &f))
        return ende(Robocopy::Fatal, QStringLiteral("Zielordner: ") + f.text);
    if (!QFileInfo(q.platte).isDir())
        return ende(Robocopy::Fatal, QStringLiteral("Quellordner nicht gefunden: ") + quelle);
    // Can only be settled here, once the source is known to be a folder. With 7 files the division
    // gives 3, so the fourth file is refused.
    if (restDateien() == -2)
        restDateien() = dateienUnter(q.platte) / 2;
    const bool selberRechner = q.rechner.compare(z.rechner, Qt::CaseInsensitive) == 0;
    // Copying a folder into itself would make the recursion meet its own output, and the reverse
    // nesting is refused too. The backslash added to the prefix keeps neighbours apart: "daten2"
    // starts with "daten" but not with "daten\". Equal paths on two different computers are no
    // conflict, so the test applies to one computer only.
    if (selberRechner &&
        (z.schluessel() == q.schluessel() || z.schluessel().startsWith(q.schluessel() + QLatin1Char('\\')) ||
         q.schluessel().startsWith(z.schluessel() + QLatin1Char('\\'))))
        return ende(Robocopy::Fatal, QStringLiteral("Quell- und Zielordner liegen ineinander"));
    if (gesperrt(q))
        return ende(Robocopy::InVerwendung,
                    QStringLiteral("Der Ordner wird von einem anderen Prozess verwendet: ") + quelle);
    if (QFileInfo(z.platte).isFile())
        return ende(Robocopy::Fatal, QStringLiteral("Zielordner ist eine Datei: ") + ziel);
    if (!QFileInfo(z.platte).isDir()) {
        // Create the missing target folders one by one so each gets its row.
        Ort stufe = z;
        // Starts again at the drive folder and walks down the parts of the target path, so that
        // each level can be tested and created separately. This happens before the transactions
        // open, so folders and rows made here remain even if the run's records are rolled back
        // later.
        stufe.teile.clear();
        stufe.platte = m_wurzel + QLatin1Char('/') + z.rechner + QLatin1Char('/') + z.laufwerk;
        for (const QString& t : z.teile) {
            stufe = stufe.kind(t);
            if (!QFileInfo(stufe.platte).isDir()) {
                if (!QDir().mkdir(stufe.platte))
                    return ende(Robocopy::Fatal,
                                QStringLiteral("Zielordner kann nicht angelegt werden: ") + ziel);
                objektNeu(stufe);
            }
        }
    }
    // Each letter switches one aspect on, in either case: "DAT" copies data, attributes and times,
    // "DATSO" adds permissions and owner. Without D no file is written, and the source files stay
    // even when moving.
    const bool daten = opt.kopieren.contains(QLatin1Char('D'), Qt::CaseInsensitive);
    const bool attribute = opt.kopieren.contains(QLatin1Char('A'), Qt::CaseInsensitive);
    const bool zeiten = opt.kopieren.contains(QLatin1Char('T'), Qt::CaseInsensitive);
    const bool rechte = opt.kopieren.contains(QLatin1Char('S'), Qt::CaseInsensitive);
    const bool besitzer = opt.kopieren.contains(QLatin1Char('O'), Qt::CaseInsensitive);
    // zusaetzlich records that the target holds names the source lacks, abweichend that a name is
    // a file on one side and a folder or link on the other. Neither counts as a failure; both only
    // shape the exit code.
    bool zusaetzlich = false, abweichend = false;
    // Every record write of the run; one refused, the run reports it and rolls them back.
    bool gespeichert = true;
    // The argument is evaluated before the call, so the write itself still takes place after an
    // earlier one failed. Only the verdict sticks at false.
    auto merken = [&gespeichert](bool ok) { gespeichert = gespeichert && ok; };

    // A std::function rather than auto, because the lambda calls itself for subfolders. It shares
    // the counters, the log and the flags of the whole run by reference. oben is true only for the
    // outermost pair, where the security of the target folder is left alone unless S or O was
    // asked for.
    std::function<void(const Ort&, const Ort&, bool)> kopiere = [&](const Ort& qo, const Ort& zo, bool oben) {
        if (!oben || rechte || besitzer)
            merken(sicherheitKopieren(qo, zo, rechte, besitzer));
        const QDir::Filters filter = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        // Links in the source are not followed (nothing outside the tree is read or moved).
        const QStringList dateien =
            QDir(qo.platte).entryList(QDir::Files | QDir::NoSymLinks | filter, QDir::Name);
        const QStringList ordner =
            QDir(qo.platte).entryList(QDir::Dirs | QDir::NoSymLinks | filter, QDir::Name);
        // The target's names by case-folded name, read once and kept up to date below.
        QHash<QString, QString> imZiel;
        for (const QString& v : QDir(zo.platte).entryList(QDir::AllEntries | filter))
            imZiel.insert(v.toCaseFolded(), v);
        // Source names in lower case, noted before any check can skip the entry. A file that fails
        // to copy therefore does not make its counterpart in the target look like an extra one.
        QStringList gesehen;
        for (const QString& n : dateien) {
            gesehen << n.toLower();
            const Ort qf = qo.kind(n);
            // Keeps the spelling the target already has. If the source holds "plan.TXT" and the
            // target "Plan.txt", the existing file is replaced, and on a case-sensitive disk no
            // second one appears beside it.
            const QString zielname = imZiel.value(n.toCaseFolded(), n);
            const Ort zf = zo.kind(zielname);
            if (!opt.keineDateinamen)
                log << QStringLiteral("  Datei: ") + qf.lokal();
            if (gesperrt(qf)) {
                ++e.dateienFehlgeschlagen;
                if (e.fehler.isEmpty())
                    e.fehler =
                        QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                                       "anderen Prozess verwendet wird: ") +
                        qf.lokal();
                continue;
            }
            const QFileInfo zi(zf.platte);
            // A folder or link in the way is neither replaced nor written through. The source file
            // stays, and when moving it also keeps its folder alive, since rmdir() removes only
            // empty folders.
            if (zi.isDir() || zi.isSymLink()) {
                abweichend = true;
                continue;
            }
            // An existing target that is locked or marked read-only is not overwritten. The check
            // comes before the copy because the rename at the end would not look at these recorded
            // states.
            if (zi.exists() && (gesperrt(zf) || (attributeVon(zf, false) & Attribut::Schreibgeschuetzt))) {
                ++e.dateienFehlgeschlagen;
                if (e.fehler.isEmpty())
                    e.fehler = QStringLiteral("Zugriff verweigert: ") + zf.lokal();
                continue;
            }
            const QFileInfo qi(qf.platte);
            // Asked after the lock and target checks, so files skipped there do not use up the
            // allowance.
            if (!dateiErlaubt()) {
                // Stopped half done (fault injection): the rest stays in the source.
                ++e.dateienFehlgeschlagen;
                if (e.fehler.isEmpty())
                    e.fehler = QStringLiteral("Kopie abgebrochen: ") + qf.lokal();
                continue;
            }
            if (daten) {
                // The copy is written beside the target and takes its place
                // only when complete: a copy that fails (a full disk) leaves a
                // file that was there as it was.
                QString grund;
                if (!dateiErsetzen(qf.platte, zf.platte, zo.rechner, &grund)) {
                    if (!QFileInfo::exists(zf.platte))
                        imZiel.remove(n.toCaseFolded());
                    ++e.dateienFehlgeschlagen;
                    if (e.fehler.isEmpty())
                        e.fehler = QStringLiteral("Datei kann nicht kopiert werden: ") + qf.lokal() + grund;
                    continue;
                }
                // Noted at once so that a later source name differing only in case finds this
                // file: "A.txt" and "a.txt" both end in the same target.
                imZiel.insert(n.toCaseFolded(), zielname);
                // zi was read before the copy and QFileInfo caches its answer, so this still tells
                // whether the target existed beforehand. A fresh query would always find the file
                // and no row would be created.
                if (!zi.exists())
                    merken(objektNeu(zf));
                if (zeiten)
                    aenderungszeitSetzen(zf.platte, qi.lastModified());
                if (attribute) {
                    // Must follow objektNeu(), since an UPDATE changes nothing when the row does
                    // not exist yet.
                    QSqlDatabase zd = db(zf.rechner);
                    merken(sql(zd, QStringLiteral("UPDATE objekte SET attribute = ? WHERE pfad = ?"),
                               {attributeVon(qf, false), zf.schluessel()}));
                }
                merken(sicherheitKopieren(qf, zf, rechte, besitzer));
                ++e.dateienKopiert;
                e.bytesKopiert += qi.size();
            }
            // Reached only when nothing above skipped the file, so the source goes after its copy
            // is in place. The record follows only if the file could really be removed.
            if (opt.verschieben && daten && QFile::remove(qf.platte))
                merken(objekteEntfernen(qf));
        }
        if (opt.unterordner) {
            for (const QString& n : ordner) {
                gesehen << n.toLower();
                const Ort qu = qo.kind(n);
                // Its name is already in gesehen, so a folder of that name in the target is not
                // reported as extra. When moving, the skipped folder stays in the source.
                if (!opt.leereOrdner && !enthaeltDateien(qu.platte))
                    continue;
                const QString zielname = imZiel.value(n.toCaseFolded(), n);
                const Ort zu = zo.kind(zielname);
                const QFileInfo zui(zu.platte);
                if (zui.isFile() || zui.isSymLink()) { // a link in the target is not written through
                    abweichend = true;
                    continue;
                }
                // Only folders created here raise ordnerKopiert; merging into an existing one does
                // not. If mkdir() fails, the whole subtree is skipped and counts as one failure,
                // which also keeps the top source folder from being removed.
                if (!QFileInfo(zu.platte).isDir()) {
                    if (!QDir().mkdir(zu.platte)) {
                        ++e.dateienFehlgeschlagen;
                        continue;
                    }
                    imZiel.insert(n.toCaseFolded(), zielname);
                    merken(objektNeu(zu));
                    ++e.ordnerKopiert;
                }
                if (!opt.keineOrdnernamen)
                    log << QStringLiteral("  Ordner: ") + qu.lokal();
                kopiere(qu, zu, false);
                // Runs after the recursion, so the deepest folders go first. rmdir() takes only
                // empty folders, so one that still holds a skipped or failed file stays together
                // with its record.
                if (opt.verschieben && !gesperrt(qu) && QDir().rmdir(qu.platte))
                    merken(objekteEntfernen(qu));
            }
        }
        // The target is listed afresh after copying, so whatever is not among the source names was
        // there on its own account. Subfolders enter gesehen only with unterordner; without it,
        // the subfolders in the target count as extra.
        for (const QString& v : QDir(zo.platte).entryList(QDir::AllEntries | filter)) {
            if (!gesehen.contains(v.toLower()))
                zusaetzlich = true;
        }
    };
    QSqlDatabase qd = db(q.rechner);
    QSqlDatabase zd = db(z.rechner);
    // A transaction that cannot be started already marks the run as not saved. If both folders are
    // on one computer, a single transaction covers everything, so the second is opened only for a
    // different one.
    merken(qd.transaction());
    if (!selberRechner)
        merken(zd.transaction());
    kopiere(q, z, true);
    // The top source folder goes only after a run without failures, and even then only if it is
    // empty. It is done before the commit so that the removal of its record belongs to the same
    // transaction.
    if (opt.verschieben && e.dateienFehlgeschlagen == 0 && QDir().rmdir(q.platte))
        merken(objekteEntfernen(q));
    // Both servers keep the run's records, or neither does.
    if (!selberRechner)
        gespeichert = abschliessen(zd, gespeichert);
    if (!abschliessen(qd, gespeichert) && gespeichert && !selberRechner) {
        // The target committed, the source did not: its records stay as they were.
        gespeichert = false;
    }
    // Counted as a failed file so that the exit code below carries Fehlgeschlagen even if each
    // file arrived on disk.
    if (!gespeichert) {
        ++e.dateienFehlgeschlagen;
        if (e.fehler.isEmpty())
            e.fehler = QStringLiteral("Rechte und Besitzer konnten nicht gespeichert werden: ") + ziel;
    }
    // The results are combined as bits: a run that copied files and saw extra ones reports both. 0
    // remains when nothing was copied and nothing extra, mismatched or failed was met.
    int code = 0;
    if (e.dateienKopiert > 0)
        code |= Robocopy::Kopiert;
    if (zusaetzlich)
        code |= Robocopy::Zusaetzlich;
    if (abweichend)
        code |= Robocopy::Abweichend;
    if (e.dateienFehlgeschlagen > 0)
        code |= Robocopy::Fehlgeschlagen;
    return ende(code);
}

// ---------------------------------------------------------------- quotas

bool EingebetteteDomaene::laufwerkOrt(const QString& server, const QString& laufwerk, Ort* ort,
                                      DateiErgebnis* fehler)
{
    // Shared entry of the quota methods: turns server and drive into the root folder of that
    // drive. A malformed drive and an unreachable server give the same error, PfadNichtGefunden.
    // fehler may be null.
    const QString l = laufwerkNormal(laufwerk);
    const auto r = erreichbarerRechner(server);
    if (l.isEmpty() || !r) {
        if (fehler)
            *fehler = DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
        return false;
    }
    return aufloesen(l + QLatin1String(":\\"), *r, ort, fehler);
}

// Walks the whole drive even for a single account, so use belegtJeBesitzer() directly when several
// are needed. An account that owns nothing gets 0.
qint64 EingebetteteDomaene::belegtVon(const Ort& wurzel, const QString& sid)
{
    return belegtJeBesitzer(wurzel).value(sid);
}

// Joins two sources: the database knows the owner of each path, the disk knows the size of each
// file. The owners are loaded first in one query, which spares a query per file during the walk.
QHash<QString, qint64> EingebetteteDomaene::belegtJeBesitzer(const Ort& wurzel)
{
    QSqlDatabase d = db(wurzel.rechner);
    QHash<QString, QString> besitzer;
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT pfad, besitzer FROM objekte WHERE ") + darunterBedingung(),
        darunterWerte(wurzel.schluessel()), &q);
    while (q.next())
        besitzer.insert(q.value(0).toString(), q.value(1).toString());
    QHash<QString, qint64> summen;
    QDirIterator it(wurzel.platte, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Cuts off the drive folder and its slash and rebuilds the key used in the table.
        // "Daten/Plan.txt" below the root becomes the root's key followed by "\daten\plan.txt";
        // without the lower case and the backslashes the owner would not be found.
        const QString rel = it.filePath().mid(wurzel.platte.size() + 1);
        const QString schluessel = wurzel.schluessel() + QLatin1Char('\\') +
                                   rel.toLower().replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QString b = besitzer.value(schluessel);
        // Files without a row or with an empty owner are charged to the administrators group, so
        // the sums still cover every file the walk meets.
        summen[b.isEmpty() ? Sid::Administratoren : b] += it.fileInfo().size();
    }
    return summen;
}

QuotaEinstellungen EingebetteteDomaene::quotaEinstellungen(const QString& server, const QString& laufwerk,
                                                           DateiErgebnis* fehler)
{
    QuotaEinstellungen e;
    Ort o;
    DateiErgebnis f;
    if (!laufwerkOrt(server, laufwerk, &o, &f)) {
        if (fehler)
            *fehler = f;
        return e;
    }
    QSqlDatabase d = db(o.rechner);
    QSqlQuery q;
    // A drive without a stored row is no error: the caller gets the initial values of
    // QuotaEinstellungen. quotaEintragAnlegen() relies on this for drives that were never
    // configured.
    if (sql(d,
            QStringLiteral("SELECT status, grenze, warnung, log_grenze, log_warnung FROM quota_volumes"
                           " WHERE laufwerk = ?"),
            {QString(o.laufwerk)}, &q) &&
        q.next()) {
        e.status = q.value(0).toInt();
        e.standardLimit = q.value(1).toDouble();
        e.standardWarnung = q.value(2).toDouble();
        e.limitProtokollieren = q.value(3).toBool();
        e.warnungProtokollieren = q.value(4).toBool();
    }
    if (fehler)
        *fehler = {};
    return e;
}

DateiErgebnis EingebetteteDomaene::quotaEinstellungenSetzen(const QString& server, const QString& laufwerk,
                                                            const QuotaEinstellungen& e)
{
    KAV_EINSPEISUNG("quotaEinstellungenSetzen", laufwerk, eingespeistDatei, quotaEinstellungenSetzen(server, laufwerk, e))
    Ort o;
    DateiErgebnis f;
    if (!laufwerkOrt(server, laufwerk, &o, &f))
        return f;
    // Only 0, 1 and 2 are accepted, and this is tested before anything is written. Negative limits
    // are not refused; each is stored as KeinQuotaLimit, so "no limit" has a single form in the
    // table.
    if (e.status < 0 || e.status > 2)
        return DateiErgebnis::fehler(VBFehler::UngueltigesArgument);
    QSqlDatabase d = db(o.rechner);
    if (!sql(d,
             QStringLiteral(
                 "INSERT OR REPLACE INTO quota_volumes(laufwerk, status, grenze, warnung, log_grenze,"
                 " log_warnung) VALUES (?, ?, ?, ?, ?, ?)"),
             {QString(o.laufwerk), e.status, e.standardLimit < 0 ? KeinQuotaLimit : e.standardLimit,
              e.standardWarnung < 0 ? KeinQuotaLimit : e.standardWarnung, e.limitProtokollieren ? 1 : 0,
              e.warnungProtokollieren ? 1 : 0}))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

std::optional<QuotaEintrag> EingebetteteDomaene::quotaEintrag(const QString& server, const QString& laufwerk,
                                                              const QString& trusteeText,
                                                              DateiErgebnis* fehler)
{
    Ort o;
    DateiErgebnis f;
    if (!laufwerkOrt(server, laufwerk, &o, &f)) {
        if (fehler)
            *fehler = f;
        return std::nullopt;
    }
    const auto t = trustee(trusteeText);
    if (!t) {
        if (fehler)
            *fehler = DateiErgebnis::fehler(VBFehler::KontoUnbekannt);
        return std::nullopt;
    }
    QSqlDatabase d = db(o.rechner);
    QSqlQuery q;
    // A failed query and a missing row give the same KeinEintrag. An unknown account was already
    // told apart above as KontoUnbekannt.
    if (!sql(d, QStringLiteral("SELECT name, grenze, warnung FROM quota WHERE laufwerk = ? AND sid = ?"),
             {QString(o.laufwerk), t->sid}, &q) ||
        !q.next()) {
        if (fehler)
            *fehler = DateiErgebnis::fehler(VBFehler::KeinEintrag);
        return std::nullopt;
    }
    QuotaEintrag e;
    e.sid = t->sid;
    e.anmeldename = q.value(0).toString();
    e.limit = q.value(1).toDouble();
    e.warnung = q.value(2).toDouble();
    // Usage is not stored in the quota table but measured from the files on each call.
    e.belegt = belegtVon(o, t->sid);
    if (fehler)
        *fehler = {};
    return e;
}

DateiErgebnis EingebetteteDomaene::quotaEintragAnlegen(const QString& server, const QString& laufwerk,
                                                       const QString& trusteeText)
{
    KAV_EINSPEISUNG("quotaEintragAnlegen", trusteeText, eingespeistDatei, quotaEintragAnlegen(server, laufwerk, trusteeText))
    Ort o;
    DateiErgebnis f;
    if (!laufwerkOrt(server, laufwerk, &o, &f))
        return f;
    const auto t = trustee(trusteeText);
    if (!t)
        return DateiErgebnis::fehler(VBFehler::KontoUnbekannt);
    const QuotaEinstellungen v = quotaEinstellungen(o.rechner, QString(o.laufwerk));
    QSqlDatabase d = db(o.rechner);
    // The drive's defaults are copied into the new row, so changing them later does not touch
    // existing entries. OR IGNORE makes a second call for the same account succeed and keep the
    // limits it already has.
    if (!sql(d,
             QStringLiteral(
                 "INSERT OR IGNORE INTO quota(laufwerk, sid, name, grenze, warnung) VALUES (?, ?, ?, ?, ?)"),
             {QString(o.laufwerk), t->sid, t->name, v.standardLimit, v.standardWarnung}))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

DateiErgebnis EingebetteteDomaene::quotaEintragSetzen(const QString& server, const QString& laufwerk,
                                                      const QString& trusteeText, double limit,
                                                      double warnung)
{
    KAV_EINSPEISUNG("quotaEintragSetzen", trusteeText, eingespeistDatei, quotaEintragSetzen(server, laufwerk, trusteeText, limit, warnung))
    DateiErgebnis f;
    // Read first because an UPDATE that matches no row is not an SQL error: without this, setting
    // limits for an account without an entry would look successful. It also supplies the SID and
    // the precise error.
    const auto e = quotaEintrag(server, laufwerk, trusteeText, &f);
    if (!e)
        return f;
    Ort o;
    laufwerkOrt(server, laufwerk, &o, nullptr);
    QSqlDatabase d = db(o.rechner);
    if (!sql(d, QStringLiteral("UPDATE quota SET grenze = ?, warnung = ? WHERE laufwerk = ? AND sid = ?"),
             {limit < 0 ? KeinQuotaLimit : limit, warnung < 0 ? KeinQuotaLimit : warnung, QString(o.laufwerk),
              e->sid}))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

QList<QuotaEintrag> EingebetteteDomaene::quotaEintraege(const QString& server, const QString& laufwerk,
                                                        DateiErgebnis* fehler)
{
    QList<QuotaEintrag> liste;
    Ort o;
    DateiErgebnis f;
    if (!laufwerkOrt(server, laufwerk, &o, &f)) {
        if (fehler)
            *fehler = f;
        return liste;
    }
    QSqlDatabase d = db(o.rechner);
    QSqlQuery q;
    sql(d,
        QStringLiteral(
            "SELECT sid, name, grenze, warnung FROM quota WHERE laufwerk = ? ORDER BY name COLLATE NOCASE"),
        {QString(o.laufwerk)}, &q);
    while (q.next()) {
        QuotaEintrag e;
        e.sid = q.value(0).toString();
        e.anmeldename = q.value(1).toString();
        e.limit = q.value(2).toDouble();
        e.warnung = q.value(3).toDouble();
        liste.append(e);
    }
    // One walk over the drive serves the whole list, where calling belegtVon() per entry would
    // repeat it each time. Owners without a quota entry do not appear.
    const QHash<QString, qint64> belegt = belegtJeBesitzer(o);
    for (auto& e : liste)
        e.belegt = belegt.value(e.sid);
    if (fehler)
        *fehler = {};
    return liste;
}

// ---------------------------------------------------------------- drives, printers

QList<Laufwerk> EingebetteteDomaene::laufwerke(const QString& server, bool* erreichbar)
{
    QList<Laufwerk> liste;
    const auto r = erreichbarerRechner(server, erreichbar);
    if (!r)
        return liste;
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT buchstabe, groesse, bezeichnung FROM laufwerke ORDER BY buchstabe"), {},
        &q);
    while (q.next()) {
        Laufwerk l;
        l.name = q.value(0).toString() + QLatin1Char(':');
        l.groesse = q.value(1).toLongLong();
        l.bezeichnung = q.value(2).toString();
        liste.append(l);
    }
    // Free space is derived from the stored size and the measured content: 1000 with 300 in use
    // leaves 700. qMax turns a negative answer from groesse() into 0 used bytes, so it cannot
    // raise the free space above the drive's size.
    for (auto& l : liste) {
        const qint64 belegt = groesse(l.name + QLatin1Char('\\'), *r);
        l.frei = l.groesse - qMax<qint64>(0, belegt);
    }
    return liste;
}

QList<Drucker> EingebetteteDomaene::drucker(const QString& server, bool* erreichbar)
{
    QList<Drucker> liste;
    const auto r = erreichbarerRechner(server, erreichbar);
    if (!r)
        return liste;
    QSqlDatabase d = db(*r);
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT name, freigabe FROM drucker ORDER BY name COLLATE NOCASE"), {}, &q);
    while (q.next())
        liste.append({q.value(0).toString(), q.value(1).toString()});
    return liste;
}

DateiErgebnis EingebetteteDomaene::druckerAnlegen(const QString& server, const QString& name,
                                                  const QString& freigabename)
{
    const auto r = rechnerOrdner(server);
    if (!r)
        return DateiErgebnis::fehler(VBFehler::PfadNichtGefunden);
    QSqlDatabase d = db(*r);
    // With OR REPLACE, creating a printer whose name already exists overwrites its share name
    // instead of failing.
    if (!sql(d, QStringLiteral("INSERT OR REPLACE INTO drucker(name, freigabe) VALUES (?, ?)"),
             {name, freigabename}))
        return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler);
    return {};
}

// ---------------------------------------------------------------- reachability

Erreichbarkeit::Antwort EingebetteteDomaene::pruefen(const QString& host, QString*)
{
    if (!HostnameGueltig(host))
        return Antwort::Offline;
    QString name = host;
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    // A full name must end in the embedded domain, then only its first label is looked up. With
    // the domain "firma.test", "PC1.firma.test." loses the final dot, matches and becomes "PC1";
    // "PC1.andere.test" is Offline without a lookup. A name without a dot is looked up as it is.
    if (punkt > 0) {
        QString rest = name.mid(punkt + 1);
        if (rest.endsWith(QLatin1Char('.')))
            rest.chop(1);
        if (rest.compare(m_dns, Qt::CaseInsensitive) != 0)
            return Antwort::Offline;
        name = name.left(punkt);
    }
    return serverErreichbar(name) ? Antwort::Online : Antwort::Offline;
}

// ---------------------------------------------------------------- workstations

bool EingebetteteDomaene::vorhanden(const QString& rechnerName)
{
    return serverErreichbar(rechnerName);
}

int EingebetteteDomaene::herunterfahren(const QString& rechnerName, const AbschaltAuftrag& auftrag)
{
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return 53;
    // Indexed by the value of AbschaltAuftrag::Modus, so the order must follow that enumeration. A
    // mode added there without a text here is refused with 87 by the range check.
    static const char* const modi[] = {"Ausschalten", "Neustart", "Ruhezustand",
                                       "StandBy",     "Abmelden", "Sperren"};
    const int modus = static_cast<int>(auftrag.modus);
    if (modus < 0 || modus >= int(std::size(modi)))
        return 87; // invalid parameter
    QSqlDatabase d = db(*r);
    bool ok = d.transaction();
    // Gives for example "Neustart;erzwungen;30;Wartung", or "Neustart;;30;Wartung" when not
    // forced. The message is inserted last, so a "%1" typed into it is not filled by a later
    // arg().
    ok = ok && wertSchreiben(d, QStringLiteral("letzte_abschaltung"),
                             QStringLiteral("%1;%2;%3;%4")
                                 .arg(QLatin1String(modi[modus]))
                                 .arg(auftrag.erzwingen ? QStringLiteral("erzwungen") : QString())
                                 .arg(auftrag.countdown)
                                 .arg(auftrag.meldung));
    // These modes leave the computer off the network, while restart, log-off and lock keep its
    // state. The flag is written in the same transaction as the order, so neither is kept without
    // the other.
    if (auftrag.modus == AbschaltAuftrag::Modus::Ausschalten ||
        auftrag.modus == AbschaltAuftrag::Modus::Ruhezustand ||
        auftrag.modus == AbschaltAuftrag::Modus::StandBy)
        ok = ok && wertSchreiben(d, QStringLiteral("online"), QStringLiteral("0"));
    return abschliessen(d, ok) ? 0 : 5; // 5: access denied
}

QString EingebetteteDomaene::letzteAbschaltung(const QString& rechnerName)
{
    const auto r = rechnerOrdner(rechnerName);
    if (!r)
        return {};
    QSqlDatabase d = db(*r);
    return wertLesen(d, QStringLiteral("letzte_abschaltung"));
}

namespace {

// The stored name of a local group given by its name or by the well-known
// SID of a built-in group ("S-1-5-32-544"): a computer with English names
// holds "Administrators", a German one "Administratoren".
QString lokalerGruppenname(QSqlDatabase& d, const QString& gruppe)
{
    if (!gruppe.startsWith(QLatin1String("S-1-"), Qt::CaseInsensitive))
        return gruppe;
    QSqlQuery q;
    if (sql(d, QStringLiteral("SELECT DISTINCT gruppe FROM gruppen ORDER BY rowid"), {}, &q))
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (AdsBekannteSid(name).compare(gruppe, Qt::CaseInsensitive) == 0)
                return name;
        }
    // An unmatched SID comes back unchanged. No group carries it as its name, so the callers'
    // lookup in the table then reports the group as not found.
    return gruppe;
}

} // namespace

AktionsErgebnis EingebetteteDomaene::lokaleGruppeAufnehmen(const QString& rechnerName, const QString& gruppeOderSid,
                                                           const QString& konto)
{
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return {Aktionsfehler::NetzwerkpfadNichtGefunden,
                QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
    QSqlDatabase d = db(*r);
    const QString gruppe = lokalerGruppenname(d, gruppeOderSid);
    QSqlQuery q;
    // A group exists as long as at least one row bears its name. Rows with an empty member let a
    // group exist without members, which is why lokaleGruppeMitglieder() filters them out.
    if (!sql(d, QStringLiteral("SELECT 1 FROM gruppen WHERE gruppe = ?"), {gruppe}, &q) || !q.next())
        return {Aktionsfehler::GruppeNichtGefunden,
                QStringLiteral("Die angegebene Gruppe ist nicht vorhanden.")};
    const auto t = trustee(konto);
    if (!t)
        return {Aktionsfehler::BenutzerNichtGefunden,
                QStringLiteral("Der Benutzername konnte nicht gefunden werden.")};
    // Compares the SID as well as the text, so one account written in two ways is recognised as
    // the same member. The list itself keeps the spelling that was passed in, without outer
    // blanks.
    if (sql(d, QStringLiteral("SELECT 1 FROM gruppen WHERE gruppe = ? AND (sid = ? OR mitglied = ?)"),
            {gruppe, t->sid, konto.trimmed()}, &q) &&
        q.next())
        return {Aktionsfehler::BereitsMitglied,
                QStringLiteral("Das angegebene Konto ist bereits ein Mitglied der Gruppe.")};
    if (!sql(d, QStringLiteral("INSERT INTO gruppen(gruppe, mitglied, sid) VALUES (?, ?, ?)"),
             {gruppe, konto.trimmed(), t->sid}))
        return {Aktionsfehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert")};
    return {};
}

QStringList EingebetteteDomaene::lokaleGruppeMitglieder(const QString& rechnerName, const QString& gruppeOderSid)
{
    QStringList l;
    const auto r = rechnerOrdner(rechnerName);
    if (!r)
        return l;
    QSqlDatabase d = db(*r);
    const QString gruppe = lokalerGruppenname(d, gruppeOderSid);
    QSqlQuery q;
    sql(d, QStringLiteral("SELECT mitglied FROM gruppen WHERE gruppe = ? AND mitglied <> '' ORDER BY rowid"),
        {gruppe}, &q);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Makes the first two checks of lokaleGruppeAufnehmen() with the same errors but changes nothing,
// so a caller can test computer and group before naming an account.
AktionsErgebnis EingebetteteDomaene::lokaleGruppePruefen(const QString& rechnerName, const QString& gruppeOderSid)
{
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return {Aktionsfehler::NetzwerkpfadNichtGefunden,
                QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
    QSqlDatabase d = db(*r);
    const QString gruppe = lokalerGruppenname(d, gruppeOderSid);
    QSqlQuery q;
    if (!sql(d, QStringLiteral("SELECT 1 FROM gruppen WHERE gruppe = ?"), {gruppe}, &q) || !q.next())
        return {Aktionsfehler::GruppeNichtGefunden,
                QStringLiteral("Die angegebene Gruppe ist nicht vorhanden.")};
    return {};
}

bool EingebetteteDomaene::lokaleGruppeEntfernen(const QString& rechnerName, const QString& gruppe)
{
    const auto r = rechnerOrdner(rechnerName);
    if (!r)
        return false;
    QSqlDatabase d = db(*r);
    // Removes the group together with its members, since both live in the same rows. The group
    // must be given by its stored name; a SID is not translated here. Deleting a group that does
    // not exist is no SQL error.
    return sql(d, QStringLiteral("DELETE FROM gruppen WHERE gruppe = ?"), {gruppe});
}

bool EingebetteteDomaene::lokaleGruppeUmbenennen(const QString& rechnerName, const QString& gruppe,
                                                 const QString& neu)
{
    const auto r = rechnerOrdner(rechnerName);
    if (!r || neu.trimmed().isEmpty())
        return false;
    QSqlDatabase d = db(*r);
    // The group name is repeated in the row of each member, so this one statement renames them all
    // and the members stay.
    return sql(d, QStringLiteral("UPDATE gruppen SET gruppe = ? WHERE gruppe = ?"), {neu.trimmed(), gruppe});
}

bool EingebetteteDomaene::adminUmbenennen(const QString& rechnerName, const QString& name)
{
    const auto r = rechnerOrdner(rechnerName);
    if (!r || name.trimmed().isEmpty())
        return false;
    QSqlDatabase d = db(*r);
    // This value decides whether adminPasswortSetzen() still finds the account: any name other
    // than "Administrator", compared without case, makes it answer BenutzerNichtGefunden.
    return wertSchreiben(d, QStringLiteral("admin_name"), name.trimmed());
}

AktionsErgebnis EingebetteteDomaene::adminPasswortSetzen(const QString& rechnerName, const QString& passwort)
{
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return {Aktionsfehler::NetzwerkpfadNichtGefunden,
                QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
    {
        // The account is reached by its name: a renamed one is not found.
        QSqlDatabase d = db(*r);
        // An empty value means the account was never renamed and still has its standard name.
        const QString name = wertLesen(d, QStringLiteral("admin_name"));
        if (!name.isEmpty() && name.compare(QStringLiteral("Administrator"), Qt::CaseInsensitive) != 0)
            return {Aktionsfehler::BenutzerNichtGefunden,
                    QStringLiteral("Der Benutzername konnte nicht gefunden werden.")};
    }
    // The hash text carries algorithm, parameters and salt.
    const QByteArray hash = AdsKennwortHashErzeugen(passwort);
    QSqlDatabase d = db(*r);
    // An empty hash means none could be made; then nothing is written and the call ends as
    // ZugriffVerweigert. The separate salt is emptied together with the new hash in one
    // transaction, so an old salt cannot end up beside a hash that carries its own.
    bool ok = !hash.isEmpty() && d.transaction();
    ok = ok && wertSchreiben(d, QStringLiteral("admin_salz"), QString());
    ok = ok && wertSchreiben(d, QStringLiteral("admin_hash"), QString::fromLatin1(hash));
    if (!abschliessen(d, ok))
        return {Aktionsfehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert")};
    return {};
}

bool EingebetteteDomaene::adminPasswortPruefen(const QString& rechnerName, const QString& passwort)
{
    const auto r = rechnerOrdner(rechnerName);
    if (!r)
        return false;
    QSqlDatabase d = db(*r);
    const QByteArray salz = QByteArray::fromHex(wertLesen(d, QStringLiteral("admin_salz")).toLatin1());
    const QByteArray text = wertLesen(d, QStringLiteral("admin_hash")).toLatin1();
    // Hashes of the earlier kind are stored as hex digits.
    const QByteArray hash = text.startsWith('$') ? text : QByteArray::fromHex(text);
    const AdsKennwortPruefung p = AdsKennwortPruefen(passwort, hash, salz, kAlteKennwortRunden);
    // The password is right but its hash is due for renewal, and only now is the plain text at
    // hand to do it. The outcome is not evaluated: if storing fails, the old hash stays and the
    // check still counts as passed.
    if (p == AdsKennwortPruefung::RichtigErneuern)
        adminPasswortSetzen(*r, passwort);
    return p != AdsKennwortPruefung::Falsch;
}

QList<LokalesProfil> EingebetteteDomaene::lokaleProfile(const QString& rechnerName)
{
    QList<LokalesProfil> l;
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return l;
    // A profile is simply a folder below C:\Users, and the folder's change time serves as the time
    // of last use.
    for (const DateiEintrag& e : auflisten(QStringLiteral("C:\\Users"), *r)) {
        if (e.ordner && !besondereProfile().contains(e.name, Qt::CaseInsensitive))
            l.append({e.name, e.geaendert});
    }
    return l;
}

AktionsErgebnis EingebetteteDomaene::profileLoeschen(const QString& rechnerName, int tage)
{
    const auto r = erreichbarerRechner(rechnerName);
    if (!r)
        return {Aktionsfehler::NetzwerkpfadNichtGefunden,
                QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
    // A negative number would move the limit into the future and make every profile count as old.
    if (tage < 0)
        return {-2147024809, QStringLiteral("Falscher Parameter.")};
    // With 30, profiles last changed more than 30 days ago are deleted and one exactly at the
    // limit stays. With 0, each profile changed before this moment qualifies.
    const QDateTime grenze = QDateTime::currentDateTime().addDays(-tage);
    // Every old profile is tried; the first refusal is the result.
    AktionsErgebnis ergebnis;
    for (const LokalesProfil& p : lokaleProfile(*r)) {
        if (p.zuletztBenutzt < grenze) {
            const DateiErgebnis f = ordnerLoeschen(QStringLiteral("C:\\Users\\") + p.name, *r, true);
            if (!f.ok() && ergebnis.nummer == 0)
                ergebnis = {f.nummer, f.text};
        }
    }
    return ergebnis;
}
