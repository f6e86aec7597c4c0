#include "core/eigenedatei.h"

#include "core/ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger than any record or undo file of a school; a bigger one is not ours.
constexpr qint64 kHoechstgroesse = qint64(256) * 1024 * 1024;

// A descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int loslassen()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

QByteArray lokal(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

QString systemfehler(int fehler)
{
    return QString::fromLocal8Bit(std::strerror(fehler));
}

struct Teile {
    QString ordner;
    QString name;
};

Teile zerlegen(const QString& pfad)
{
    const QFileInfo info(pfad);
    return {info.absolutePath(), info.fileName()};
}

// Why a folder could not be opened without following a link.
QString ordnerOeffnungsgrund(const QByteArray& ordner, int fehler)
{
    struct stat st {};
    if (fehler == ELOOP || (::lstat(ordner.constData(), &st) == 0 && S_ISLNK(st.st_mode)))
        return QStringLiteral("der Ordner ist ein Verweis");
    if (fehler == ENOTDIR)
        return QStringLiteral("der Ordner ist kein Ordner");
    return QStringLiteral("Ordner nicht lesbar (") + systemfehler(fehler) + u')';
}

// Why an opened folder is not the program's own (empty when it is).
QString ordnerGrund(const struct stat& st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("der Ordner ist kein Ordner");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("der Ordner gehört einem anderen Benutzer (%1)").arg(st.st_uid);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("andere Benutzer dürfen in den Ordner schreiben");
    return {};
}

// Why an opened file is not the program's own (empty when it is).
QString dateiGrund(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("keine gewöhnliche Datei");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("die Datei gehört einem anderen Benutzer (%1)").arg(st.st_uid);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("andere Benutzer dürfen die Datei ändern");
    if (st.st_nlink > 1)
        return QStringLiteral("die Datei hat einen weiteren Namen (harter Verweis)");
    if (st.st_size > kHoechstgroesse)
        return QStringLiteral("die Datei ist zu groß");
    return {};
}

// Opens the folder of a file to be read, without following a link.
// fehlt: the folder is not there.
int ordnerZumLesen(const QString& ordner, QString& grund, bool& fehlt)
{
    Fd fd(::open(lokal(ordner).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int fehler = errno;
        if (fehler == ENOENT) {
            fehlt = true;
            return -1;
        }
        grund = ordnerOeffnungsgrund(lokal(ordner), fehler);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        grund = QStringLiteral("Ordner nicht lesbar (") + systemfehler(errno) + u')';
        return -1;
    }
    grund = ordnerGrund(st);
    return grund.isEmpty() ? fd.loslassen() : -1;
}

// Reads at most `hoechstens` bytes (all with -1).
EigeneDateiGelesen lesen(const QString& pfad, qint64 hoechstens)
{
    EigeneDateiGelesen g;
    const Teile t = zerlegen(pfad);
    if (pfad.trimmed().isEmpty() || t.name.isEmpty()) {
        g.stand = EigeneDateiGelesen::Verweigert;
        g.grund = QStringLiteral("kein Dateiname");
        return g;
    }
    bool fehlt = false;
    Fd ordner(ordnerZumLesen(t.ordner, g.grund, fehlt));
    if (ordner.get() < 0) {
        g.stand = fehlt ? EigeneDateiGelesen::Fehlt : EigeneDateiGelesen::Verweigert;
        return g;
    }
    // Non-blocking, so that a planted pipe does not hang the open.
    Fd fd(::openat(ordner.get(), lokal(t.name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int fehler = errno;
        if (fehler == ENOENT) {
            g.stand = EigeneDateiGelesen::Fehlt;
            return g;
        }
        g.stand = EigeneDateiGelesen::Verweigert;
        g.grund = fehler == ELOOP ? QStringLiteral("die Datei ist ein Verweis")
                                  : QStringLiteral("nicht lesbar (") + systemfehler(fehler) + u')';
        return g;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        g.grund = QStringLiteral("nicht lesbar (") + systemfehler(errno) + u')';
    else
        g.grund = dateiGrund(st);
    if (!g.grund.isEmpty()) {
        g.stand = EigeneDateiGelesen::Verweigert;
        return g;
    }
    const qint64 soviel = hoechstens < 0 ? qint64(st.st_size) : std::min<qint64>(hoechstens, st.st_size);
    QByteArray inhalt;
    inhalt.reserve(qsizetype(soviel));
    char puffer[65536];
    while (hoechstens < 0 || inhalt.size() < hoechstens) {
        const qint64 rest = hoechstens < 0
                                ? qint64(sizeof puffer)
                                : std::min<qint64>(qint64(sizeof puffer), hoechstens - inhalt.size());
        const ssize_t n = ::read(fd.get(), puffer, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            g.stand = EigeneDateiGelesen::Verweigert;
            g.grund = QStringLiteral("nicht lesbar (") + systemfehler(errno) + u')';
            return g;
        }
        if (n == 0)
            break;
        inhalt.append(puffer, qsizetype(n));
        if (inhalt.size() > kHoechstgroesse) {
            g.stand = EigeneDateiGelesen::Verweigert;
            g.grund = QStringLiteral("die Datei ist zu groß");
            return g;
        }
    }
    g.stand = EigeneDateiGelesen::Gelesen;
    g.inhalt = std::move(inhalt);
    return g;
}

// Opens the folder for writing, made 0700 when missing and narrowed when it
// is ours and wider.
int ordnerZumSchreiben(const QString& ordner, QString& grund)
{
    const QByteArray o = lokal(ordner);
    struct stat vorher {};
    if (::lstat(o.constData(), &vorher) != 0 && errno == ENOENT) {
        const QString eltern = QFileInfo(ordner).absolutePath();
        if (eltern != ordner && !QDir().mkpath(eltern)) {
            grund = QStringLiteral("Ordner ") + QDir::toNativeSeparators(eltern) +
                    QStringLiteral(" nicht angelegt");
            return -1;
        }
        if (::mkdir(o.constData(), 0700) != 0 && errno != EEXIST) {
            grund = QStringLiteral("Ordner nicht angelegt (") + systemfehler(errno) + u')';
            return -1;
        }
    }
    Fd fd(::open(o.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        grund = ordnerOeffnungsgrund(o, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        grund = QStringLiteral("Ordner nicht lesbar (") + systemfehler(errno) + u')';
        return -1;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        grund = ordnerGrund(st);
        return -1;
    }
    if ((st.st_mode & 07777) != 0700 && ::fchmod(fd.get(), 0700) != 0) {
        grund = QStringLiteral("Ordner nicht auf den Eigentümer beschränkt (") + systemfehler(errno) + u')';
        return -1;
    }
    return fd.loslassen();
}

bool allesSchreiben(int fd, const QByteArray& inhalt)
{
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += qsizetype(n);
    }
    return true;
}

QString schreibgrund(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" wird nicht geschrieben: ") + grund;
}

// The folder of the file `t` opened for writing (made 0700 when missing),
// or -1 with the reason.
int dateiordnerZumSchreiben(const Teile& t, QString& grund)
{
    if (t.name.isEmpty()) {
        grund = QStringLiteral("kein Dateiname");
        return -1;
    }
    return ordnerZumSchreiben(t.ordner, grund);
}

} // namespace

QString EigeneDateiGelesen::meldung(const QString& pfad) const
{
    return EigeneDateiVerweigert(pfad, grund);
}

QString EigeneDateiVerweigert(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Datei ") + QDir::toNativeSeparators(pfad) +
           QStringLiteral(" wird nicht gelesen: ") + grund;
}

EigeneDateiGelesen EigeneDateiLesen(const QString& pfad)
{
    return lesen(pfad, -1);
}

QString EigeneDateiPruefen(const QString& pfad)
{
    const EigeneDateiGelesen g = lesen(pfad, 0);
    return g.verweigert() ? g.grund : QString();
}

QString EigenenOrdnerPruefen(const QString& ordner)
{
    QString grund;
    bool fehlt = false;
    Fd fd(ordnerZumLesen(QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()), grund, fehlt));
    return grund;
}

QString EigenenOrdnerBereiten(const QString& ordner)
{
    QString grund;
    Fd fd(ordnerZumSchreiben(QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()), grund));
    return fd.get() < 0 ? grund : QString();
}

QString EigeneDateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    const Teile t = zerlegen(pfad);
    QString grund;
    Fd ordner(dateiordnerZumSchreiben(t, grund));
    if (ordner.get() < 0)
        return schreibgrund(pfad, grund);
    // What stands at the name now must be replaceable: a folder is not.
    struct stat alt {};
    if (::fstatat(ordner.get(), lokal(t.name).constData(), &alt, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(alt.st_mode))
        return schreibgrund(pfad, QStringLiteral("ein Ordner dieses Namens ist vorhanden"));
    QByteArray neu;
    int roh = -1;
    for (int versuch = 0; versuch < 100 && roh < 0; ++versuch) {
        neu = lokal(u'.' + t.name + u'.' + QString::number(QRandomGenerator::global()->generate(), 36));
        roh = ::openat(ordner.get(), neu.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600);
        if (roh < 0 && errno != EEXIST)
            break;
    }
    Fd fd(roh);
    if (fd.get() < 0)
        return schreibgrund(pfad, QStringLiteral("nicht anlegbar (") + systemfehler(errno) + u')');
    if (::fchmod(fd.get(), 0600) != 0 || !allesSchreiben(fd.get(), inhalt) || ::fsync(fd.get()) != 0) {
        const QString fehler = systemfehler(errno);
        ::unlinkat(ordner.get(), neu.constData(), 0);
        return schreibgrund(pfad, QStringLiteral("Schreibfehler (") + fehler + u')');
    }
    if (::renameat(ordner.get(), neu.constData(), ordner.get(), lokal(t.name).constData()) != 0) {
        const QString fehler = systemfehler(errno);
        ::unlinkat(ordner.get(), neu.constData(), 0);
        return schreibgrund(pfad, QStringLiteral("nicht ersetzbar (") + fehler + u')');
    }
    return {};
}

QString EigeneDateiAnhaengen(const QString& pfad, const QByteArray& inhalt)
{
    const Teile t = zerlegen(pfad);
    QString grund;
    Fd ordner(dateiordnerZumSchreiben(t, grund));
    if (ordner.get() < 0)
        return schreibgrund(pfad, grund);
    Fd fd(::openat(ordner.get(), lokal(t.name).constData(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (fd.get() < 0) {
        const int fehler = errno;
        return schreibgrund(pfad, fehler == ELOOP
                                      ? QStringLiteral("die Datei ist ein Verweis")
                                      : QStringLiteral("nicht zu öffnen (") + systemfehler(fehler) + u')');
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return schreibgrund(pfad, systemfehler(errno));
    // Another's file, or one others may change, is left as it is.
    grund = dateiGrund(st);
    if (!grund.isEmpty())
        return schreibgrund(pfad, grund);
    if ((st.st_mode & 07777) != 0600 && ::fchmod(fd.get(), 0600) != 0)
        return schreibgrund(pfad, QStringLiteral("nicht auf den Eigentümer beschränkt (") +
                                      systemfehler(errno) + u')');
    if (!allesSchreiben(fd.get(), inhalt))
        return schreibgrund(pfad, QStringLiteral("Schreibfehler (") + systemfehler(errno) + u')');
    return {};
}

int EigeneDateiNeuOeffnen(const QString& pfad, QString* grund)
{
    QString g;
    const Teile t = zerlegen(pfad);
    int ergebnis = -1;
    Fd ordner(dateiordnerZumSchreiben(t, g));
    if (ordner.get() >= 0) {
        ergebnis = ::openat(ordner.get(), lokal(t.name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (ergebnis < 0)
            g = errno == EEXIST ? QStringLiteral("die Datei ist schon vorhanden")
                                : QStringLiteral("nicht anlegbar (") + systemfehler(errno) + u')';
        else if (::fchmod(ergebnis, 0600) != 0) {
            g = QStringLiteral("nicht auf den Eigentümer beschränkt (") + systemfehler(errno) + u')';
            ::close(ergebnis);
            ergebnis = -1;
        }
    }
    if (grund)
        *grund = ergebnis < 0 ? schreibgrund(pfad, g) : QString();
    return ergebnis;
}

QString EigeneTextdateiSchreiben(const QString& pfad, const QStringList& zeilen)
{
    QString text;
    for (const QString& z : zeilen) {
        text += z;
        text += QStringLiteral("\r\n");
    }
    return EigeneDateiSchreiben(pfad, TextdateiKodieren(text));
}

QString EigeneTextzeileAnhaengen(const QString& pfad, const QString& zeile)
{
    const QString text = zeile + QStringLiteral("\r\n");
    // The file's encoding from its start; the whole file only when it must change.
    const EigeneDateiGelesen anfang = lesen(pfad, Utf8Marke().size());
    if (anfang.verweigert())
        return anfang.meldung(pfad);
    if (!anfang.gelesen() || anfang.inhalt.isEmpty())
        return EigeneDateiAnhaengen(pfad, TextdateiKodieren(text));
    if (anfang.inhalt == Utf8Marke())
        return EigeneDateiAnhaengen(pfad, text.toUtf8());
    if (AnsiDarstellbar(text))
        return EigeneDateiAnhaengen(pfad, AnsiKodieren(text));
    // The old Windows-1252 text moves over to UTF-8 with the mark, whole.
    const EigeneDateiGelesen alt = EigeneDateiLesen(pfad);
    if (!alt.gelesen())
        return alt.meldung(pfad);
    return EigeneDateiSchreiben(pfad, Utf8Marke() + AnsiDekodieren(alt.inhalt).toUtf8() + text.toUtf8());
}
