#include "core/debuglog.h"

#include "core/ansi.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/state.h"
#include "core/sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

QDateTime jetzt()
{
    return uhr() ? uhr()() : QDateTime::currentDateTime();
}

const QString kTrennlinie = QStringLiteral(" ") + QString(69, QLatin1Char('-'));

// Error number and description of a failed file access, in the words of the
// message box title.
struct Dateifehler {
    int nummer;
    QString beschreibung;
};

Dateifehler fehlerVon(const QFile& f)
{
    if (!QFileInfo(QFileInfo(f.fileName()).path()).isDir())
        return {76, QStringLiteral("Pfad nicht gefunden")};
    switch (f.error()) {
    case QFileDevice::PermissionsError: return {70, QStringLiteral("Zugriff verweigert")};
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: return {61, QStringLiteral("Datenträger voll")};
    default: return {75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei")};
    }
}

void schreibfehlerMelden(const QString& pfad, const Dateifehler& fehler)
{
    Meldung(QStringLiteral("Fehler beim Schreiben des Logfiles ") + pfad, MB::Critical,
            QStringLiteral("Fehler: %1 - %2").arg(fehler.nummer).arg(fehler.beschreibung));
}

// Writes the bytes at the end of the file (creating it); reports the failure.
bool anhaengen(const QString& pfad, const QByteArray& daten, QIODevice::OpenMode modus, Dateifehler* fehler)
{
    QFile f(pfad);
    if (!f.open(modus)) {
        if (fehler)
            *fehler = fehlerVon(f);
        return false;
    }
    if (f.write(daten) != daten.size()) {
        if (fehler)
            *fehler = fehlerVon(f);
        f.close();
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = fehlerVon(f);
        return false;
    }
    return true;
}

// One line with its CR LF; encoded when it is written (TextAnhangKodieren),
// so a name outside Windows-1252 reaches the log whole.
QString zeile(const QString& text)
{
    return text + QStringLiteral("\r\n");
}

// The two header lines of a new log: creation date and time, then the
// computer name and the operating system.
QString kopfzeilen()
{
    const QDateTime t = jetzt();
    return zeile(QStringLiteral("Logfile Kavrilon angelegt ") +
                 t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))) +
           zeile(Rechnername() + QStringLiteral("  - ") + Betriebssystem());
}

// Creates a missing log with its header, then appends the line (when wanted).
void mitKopfSchreiben(const QString& pfad, const QString& text, bool leerSchreiben)
{
    Dateifehler fehler{};
    if (!QFileInfo::exists(pfad)) {
        LogdateiAnlegen(pfad);
        if (!anhaengen(pfad, TextdateiKodieren(kopfzeilen()), QIODevice::WriteOnly | QIODevice::Truncate,
                       &fehler)) {
            schreibfehlerMelden(pfad, fehler);
            return;
        }
    }
    if (text.isEmpty() && !leerSchreiben)
        return;
    const QByteArray daten =
        TextAnhangKodieren(pfad, zeile(LogZeitstempel(jetzt()) + QStringLiteral(" - ") + text));
    if (!anhaengen(pfad, daten, QIODevice::WriteOnly | QIODevice::Append, &fehler))
        schreibfehlerMelden(pfad, fehler);
}

// Appends to the debug log without header and without reporting; the Debug
// folder is created when missing (one level only).
void stillAnhaengen(const QString& text)
{
    const QString pfad = DebuglogPfad();
    const QString ordner = QFileInfo(pfad).path();
    if (!QFileInfo(ordner).isDir())
        QDir().mkdir(ordner);
    if (!QFileInfo::exists(pfad))
        LogdateiAnlegen(pfad);
    anhaengen(pfad, TextAnhangKodieren(pfad, text), QIODevice::WriteOnly | QIODevice::Append, nullptr);
}

} // namespace

QString DebuglogPfad()
{
    return Modul.Programmpfad + QStringLiteral("Logs/Debug/Kavrilon_Debuglog.txt");
}

bool LogdateiAnlegen(const QString& pfad, bool geheim)
{
    const mode_t modus = geheim ? 0600 : 0640;
    const int fd = ::open(QFile::encodeName(pfad).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, modus);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 07777 & ~modus) != 0)
        ok = ::fchmod(fd, st.st_mode & 07777 & modus) == 0;
    ::close(fd);
    return ok;
}

bool OrdnerNurFuerEigentuemer(const QString& ordner, bool anlegen)
{
    const QByteArray n = QFile::encodeName(ordner);
    if (anlegen && !QFileInfo(ordner).isDir()) {
        const QString eltern = QFileInfo(ordner).absolutePath();
        if (!QFileInfo(eltern).isDir() && !QDir().mkpath(eltern))
            return false;
        if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // The folder itself, never a link's target; another user's folder is
    // no folder of this user's alone.
    const int fd = ::open(n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return !anlegen && errno == ENOENT; // a writer that does not make the folder finds out when opening the file
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

bool GeheimeDateiVorbereiten(const QString& pfad, bool* neu)
{
    const QFileInfo info(pfad);
    const QString ordner = info.absolutePath();
    const QString programm = QDir(Modul.Programmpfad).canonicalPath();
    const QString echt = QFileInfo(ordner).canonicalFilePath();
    if (!programm.isEmpty() && !echt.isEmpty() && echt.startsWith(programm + u'/'))
        OrdnerNurFuerEigentuemer(ordner, false);
    const bool warDa = info.exists() || info.isSymLink();
    if (neu)
        *neu = false;
    if (!LogdateiAnlegen(pfad, true))
        return false;
    if (neu)
        *neu = !warDa;
    return true;
}

bool GeheimeTextdateiSchreiben(const QString& pfad, const QStringList& zeilen)
{
    bool neu = false;
    if (!GeheimeDateiVorbereiten(pfad, &neu))
        return false;
    if (AnsiDateiSchreiben(pfad, zeilen))
        return true;
    if (neu)
        QFile::remove(pfad);
    return false;
}

QString LogZeitstempel(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy_MM_dd__HH:mm:ss"));
}

void LogUhrSetzen(std::function<QDateTime()> neu)
{
    uhr() = std::move(neu);
}

void Debuglog(const QString& text)
{
    mitKopfSchreiben(DebuglogPfad(), text, false);
}

void LogSchreiben(const QString& logdatei, const QString& text)
{
    QString pfad = logdatei;
    if (pfad.isEmpty()) {
        if (Modul.Konfiguration[117].isEmpty())
            Modul.Konfiguration[117] = Modul.Programmpfad + QStringLiteral("Logs");
        pfad = DebuglogPfad();
    }
    mitKopfSchreiben(pfad, text, true);
}

void DebuglogFehlerzeile(qint16 position, qint32 fehlernummer, const QString& fehlertext, const QString& user)
{
    const QString t = LogZeitstempel(jetzt());
    QString daten;
    daten += zeile(t + kTrennlinie);
    daten += zeile(t + QStringLiteral(" - !!!FEHLER!!! in Zeile ") + QString::number(position));
    daten += zeile(t + QStringLiteral(" - ") + fehlertext + QStringLiteral("(") +
                   QString::number(fehlernummer) + QStringLiteral(")"));
    daten += zeile(t + QStringLiteral(" - User: ") + user);
    daten += zeile(t + kTrennlinie);
    stillAnhaengen(daten);
}

void DebuglogStill(const QString& text)
{
    stillAnhaengen(zeile(LogZeitstempel(jetzt()) + QStringLiteral(" - ") + text));
}

void DebuglogZeile(qint16 nummer, const QString& text)
{
    stillAnhaengen(zeile(LogZeitstempel(jetzt()) + QStringLiteral(" - ") + text + QStringLiteral(" (") +
                         QString::number(nummer) + QStringLiteral(")")));
}
