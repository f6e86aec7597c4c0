#include "core/eigenedatei.h"

#include "core/ansi.h"
#include "core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <vector>
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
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
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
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

Gruppensuche& gruppensuche()
{
    static Gruppensuche suche;
    return suche;
}

// The group as the system's group database knows it.
std::optional<Gruppenangabe> systemgruppe(gid_t gid)
{
    std::vector<char> puffer(16384);
    for (;;) {
        struct group g {};
        struct group* treffer = nullptr;
        const int fehler = ::getgrgid_r(gid, &g, puffer.data(), puffer.size(), &treffer);
        if (fehler == ERANGE && puffer.size() < (size_t(1) << 24)) {
            puffer.resize(puffer.size() * 2);
            continue;
        }
        if (fehler != 0 || !treffer)
            return std::nullopt;
        Gruppenangabe a;
        a.name = QString::fromLocal8Bit(g.gr_name);
        for (char** m = g.gr_mem; m && *m; ++m)
            a.mitglieder << QString::fromLocal8Bit(*m);
        // Whoever has it as primary group writes as the group too: read
        // from the user database.
        std::vector<char> eintrag(16384);
        struct passwd pw {};
        struct passwd* p = nullptr;
        ::setpwent();
        for (;;) {
            const int f = ::getpwent_r(&pw, eintrag.data(), eintrag.size(), &p);
            if (f == ERANGE && eintrag.size() < (size_t(1) << 24)) {
                eintrag.resize(eintrag.size() * 2);
                continue;
            }
            if (f != 0 || !p)
                break;
            if (p->pw_gid == gid)
                a.primaer << QString::fromLocal8Bit(p->pw_name);
        }
        ::endpwent();
        return a;
    }
}

struct Benutzer {
    QString name;
    gid_t gruppe = gid_t(-1);
    bool bekannt = false;
};

// The program's user: name and primary group.
Benutzer programmbenutzer()
{
    Benutzer b;
    std::vector<char> puffer(16384);
    struct passwd pw {};
    struct passwd* treffer = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, puffer.data(), puffer.size(), &treffer) == 0 && treffer) {
        b.name = QString::fromLocal8Bit(pw.pw_name);
        b.gruppe = pw.pw_gid;
        b.bekannt = true;
    }
    return b;
}

std::optional<Gruppenangabe> gruppe(gid_t gid)
{
    return gruppensuche() ? gruppensuche()(unsigned(gid)) : systemgruppe(gid);
}

// The user's private group: the user's primary group, named like the user,
// no other user has it (no listed member but the user, nobody else's
// primary group). Writing by that group is writing by the user alone (files
// made under umask 002).
bool privateGruppe(gid_t gid)
{
    const Benutzer b = programmbenutzer();
    if (!b.bekannt || b.gruppe != gid)
        return false;
    const std::optional<Gruppenangabe> g = gruppe(gid);
    if (!g || g->name != b.name)
        return false;
    for (const QStringList& wer : {g->mitglieder, g->primaer})
        for (const QString& m : wer)
            if (m != b.name)
                return false;
    return true;
}

// A user's or group's name as setfacl takes it (its number when it has none).
QString benutzerOderNummer(uid_t uid)
{
    std::vector<char> puffer(16384);
    struct passwd pw {};
    struct passwd* treffer = nullptr;
    if (::getpwuid_r(uid, &pw, puffer.data(), puffer.size(), &treffer) == 0 && treffer)
        return QString::fromLocal8Bit(pw.pw_name);
    return QString::number(uid);
}

QString gruppeOderNummer(gid_t gid)
{
    const std::optional<Gruppenangabe> g = gruppe(gid);
    return g && !g->name.isEmpty() ? g->name : QString::number(gid);
}

// An opened file or folder: its status and the entries of its POSIX access
// list that let someone other than its owner write.
struct Stand {
    struct stat st {};
    QStringList acl;    // as setfacl names them: "u:hannah", "g:lehrer"
    QString aclFehler;  // the list could not be read
};

// The named users and groups the access list lets write, the mask bounding
// them; the owner, the program's user and the user's private group are no
// others. A file system without access lists has none.
void zugriffslisteLesen(int fd, Stand& s)
{
    acl_t acl = ::acl_get_fd(fd);
    if (!acl) {
        if (errno != ENOTSUP && errno != ENOSYS)
            s.aclFehler = systemfehler(errno);
        return;
    }
    struct Eintrag {
        acl_tag_t art;
        unsigned id;
        bool schreiben;
    };
    std::vector<Eintrag> eintraege;
    bool maskeSchreibt = true; // no mask: no named entries either
    acl_entry_t e;
    for (int welcher = ACL_FIRST_ENTRY; ::acl_get_entry(acl, welcher, &e) == 1; welcher = ACL_NEXT_ENTRY) {
        acl_tag_t art = ACL_UNDEFINED_TAG;
        acl_permset_t rechte = nullptr;
        if (::acl_get_tag_type(e, &art) != 0 || ::acl_get_permset(e, &rechte) != 0)
            continue;
        const bool schreiben = ::acl_get_perm(rechte, ACL_WRITE) == 1;
        if (art == ACL_MASK) {
            maskeSchreibt = schreiben;
        } else if (art == ACL_USER || art == ACL_GROUP) {
            void* q = ::acl_get_qualifier(e);
            if (!q) {
                s.aclFehler = systemfehler(errno);
                continue;
            }
            eintraege.push_back({art, art == ACL_USER ? unsigned(*static_cast<uid_t*>(q))
                                                      : unsigned(*static_cast<gid_t*>(q)),
                                 schreiben});
            ::acl_free(q);
        }
    }
    ::acl_free(acl);
    if (!maskeSchreibt)
        return;
    for (const Eintrag& x : eintraege) {
        if (!x.schreiben)
            continue;
        if (x.art == ACL_USER && uid_t(x.id) != s.st.st_uid && uid_t(x.id) != ::geteuid())
            s.acl << QStringLiteral("u:") + benutzerOderNummer(uid_t(x.id));
        else if (x.art == ACL_GROUP && !privateGruppe(gid_t(x.id)))
            s.acl << QStringLiteral("g:") + gruppeOderNummer(gid_t(x.id));
    }
}

// Reads the status and the access list of an open file or folder; false
// with errno set when its status cannot be read.
bool standLesen(int fd, Stand& s)
{
    if (::fstat(fd, &s.st) != 0)
        return false;
    zugriffslisteLesen(fd, s);
    return true;
}

// Whether someone other than the owner may write the file or folder by its
// mode bits.
bool modusLaesstSchreiben(const struct stat& st)
{
    if (st.st_mode & S_IWOTH)
        return true;
    return (st.st_mode & S_IWGRP) && !privateGruppe(st.st_gid);
}

// Whether someone other than the owner may write the file or folder: by its
// mode bits or an entry of its access list.
bool andereDuerfenSchreiben(const Stand& s)
{
    return modusLaesstSchreiben(s.st) || !s.acl.isEmpty() || !s.aclFehler.isEmpty();
}

// The name of the program's user for a command (its uid when it has none).
QString benutzername()
{
    const Benutzer b = programmbenutzer();
    return b.bekannt ? b.name : QString::number(::geteuid());
}

// A path as a shell command takes it.
QString shellpfad(const QString& pfad)
{
    static const QString frei = QStringLiteral("/._-+,:@%=");
    bool schlicht = !pfad.isEmpty();
    for (const QChar c : pfad)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !frei.contains(c))
            schlicht = false;
    if (schlicht)
        return pfad;
    QString q = pfad;
    q.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + q + u'\'';
}

QString abhilfe(const QString& befehl, const QString& pfad)
{
    return QStringLiteral(" - Abhilfe: ") + befehl + u' ' + shellpfad(pfad);
}

QString eigentuemerAbhilfe(const QString& pfad)
{
    return abhilfe(QStringLiteral("chown ") + benutzername(), pfad);
}

QString schreibAbhilfe(const QString& pfad)
{
    return abhilfe(QStringLiteral("chmod go-w"), pfad);
}

// What lets others write (the mode bits first: "chmod go-w" narrows the
// access list's mask as well) and the command that mends it.
QString schreibGrund(const Stand& s, const QString& pfad)
{
    if (modusLaesstSchreiben(s.st))
        return schreibAbhilfe(pfad);
    if (!s.aclFehler.isEmpty())
        return QStringLiteral(" (Zugriffsliste nicht lesbar: ") + s.aclFehler + u')';
    const QString eintraege = s.acl.join(u',');
    return QStringLiteral(" (Zugriffsliste: ") + eintraege + u')' +
           abhilfe(QStringLiteral("setfacl -x ") + eintraege, pfad);
}

// Why a folder could not be opened without following a link. `wer` names
// the folder in the reason ("der Ordner" or "der übergeordnete Ordner <pfad>").
QString ordnerOeffnungsgrund(const QByteArray& ordner, int fehler, const QString& wer)
{
    struct stat st {};
    if (fehler == ELOOP || (::lstat(ordner.constData(), &st) == 0 && S_ISLNK(st.st_mode)))
        return wer + QStringLiteral(" ist ein Verweis");
    if (fehler == ENOTDIR)
        return wer + QStringLiteral(" ist kein Ordner");
    return wer + QStringLiteral(" nicht lesbar (") + systemfehler(fehler) + u')';
}

// Why an opened folder may not hold or lead to the program's files (empty
// when it may). Its owner is the program's user, or root when `rootErlaubt`.
QString ordnerGrund(const Stand& s, const QString& pfad, const QString& wer, bool rootErlaubt)
{
    const struct stat& st = s.st;
    if (!S_ISDIR(st.st_mode))
        return wer + QStringLiteral(" ist kein Ordner");
    if (st.st_uid != ::geteuid() && !(rootErlaubt && st.st_uid == 0))
        return wer + QStringLiteral(" gehört einem anderen Benutzer (%1)").arg(st.st_uid) +
               eigentuemerAbhilfe(pfad);
    if (andereDuerfenSchreiben(s)) {
        const bool ist = wer == QLatin1String("der Ordner");
        return QStringLiteral("andere Benutzer dürfen in ") +
               (ist ? QStringLiteral("den Ordner") : QStringLiteral("den übergeordneten Ordner ") + pfad) +
               QStringLiteral(" schreiben") + schreibGrund(s, pfad);
    }
    return {};
}

QString eigenerOrdner()
{
    return QStringLiteral("der Ordner");
}

QString obererOrdner(const QString& pfad)
{
    return QStringLiteral("der übergeordnete Ordner ") + pfad;
}

// Why an opened file is not the program's own (empty when it is). Its owner
// is the program's user, or root when `rootErlaubt`.
QString dateiGrund(const Stand& s, const QString& pfad, bool rootErlaubt)
{
    const struct stat& st = s.st;
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("keine gewöhnliche Datei");
    if (st.st_uid != ::geteuid() && !(rootErlaubt && st.st_uid == 0))
        return QStringLiteral("die Datei gehört einem anderen Benutzer (%1)").arg(st.st_uid) +
               eigentuemerAbhilfe(pfad);
    if (andereDuerfenSchreiben(s))
        return QStringLiteral("andere Benutzer dürfen die Datei ändern") + schreibGrund(s, pfad);
    if (st.st_nlink > 1)
        return QStringLiteral("die Datei hat einen weiteren Namen (harter Verweis)");
    if (st.st_size > kHoechstgroesse)
        return QStringLiteral("die Datei ist zu groß");
    return {};
}

// The program folder and the folders from it down to `ordner`, when
// `ordner` lies below it (or is it).
struct Kette {
    bool unten = false;
    QString wurzel;
    QStringList teile;
};

Kette ketteVon(const QString& ordner)
{
    Kette k;
    if (Modul.Programmpfad.isEmpty())
        return k;
    const QString programm = QDir::cleanPath(QDir(Modul.Programmpfad).absolutePath());
    const QString o = QDir::cleanPath(QDir(ordner).absolutePath());
    if (programm == QLatin1String("/"))
        return k;
    if (o == programm) {
        k.unten = true;
    } else if (o.startsWith(programm + u'/')) {
        k.unten = true;
        k.teile = o.mid(programm.size() + 1).split(u'/', Qt::SkipEmptyParts);
    }
    k.wurzel = programm;
    return k;
}

enum class Zweck { Lesen, Schreiben };

// Opens the folder that holds the program folder `wurzel`, walking from "/"
// down its real path without following a link, and checks every folder on
// the way as the secure shell does for a user's keys: each belongs to root
// or the program's user and nobody else may write it, since whoever may
// rename an entry of one of them can swap the program folder. A shared
// folder with the sticky bit (such as /tmp) passes only when the folder
// below it is the user's own: there nobody else may rename that folder.
// Returns the descriptor, or -1 with the reason (fehlt: a folder is missing).
int obereOrdnerOeffnen(const QString& wurzel, QString& grund, bool& fehlt)
{
    const QString eltern = QFileInfo(wurzel).absolutePath();
    const QString echt = QFileInfo(eltern).canonicalFilePath();
    if (echt.isEmpty()) {
        fehlt = true;
        return -1;
    }
    QStringList stufen{QStringLiteral("/")};
    for (const QString& t : echt.split(u'/', Qt::SkipEmptyParts))
        stufen << (stufen.last() == QLatin1String("/") ? QString() : stufen.last()) + u'/' + t;
    // The program folder comes last: only its owner is looked at here (the
    // caller checks it whole).
    stufen << (echt == QLatin1String("/") ? QString() : echt) + u'/' + QFileInfo(wurzel).fileName();
    Fd aktuell;
    Stand oben;
    QString obenPfad;
    for (qsizetype i = 0; i < stufen.size(); ++i) {
        const QString& pfad = stufen.at(i);
        const bool programmordner = i + 1 == stufen.size();
        Stand st;
        Fd naechster;
        if (i == 0) {
            naechster.reset(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        } else {
            naechster.reset(::openat(aktuell.get(), lokal(QFileInfo(pfad).fileName()).constData(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (naechster.get() < 0) {
            const int fehler = errno;
            if (programmordner) {
                // The caller opens the program folder and names what is wrong
                // with it; a folder above that others may write is named first.
                if (andereDuerfenSchreiben(oben) && !(oben.st.st_mode & S_ISVTX)) {
                    grund = ordnerGrund(oben, obenPfad, obererOrdner(obenPfad), true);
                    return -1;
                }
                return aktuell.loslassen();
            }
            if (fehler == ENOENT) {
                fehlt = true;
                return -1;
            }
            grund = ordnerOeffnungsgrund(lokal(pfad), fehler, obererOrdner(pfad));
            return -1;
        }
        if (!standLesen(naechster.get(), st)) {
            grund = obererOrdner(pfad) + QStringLiteral(" nicht lesbar (") + systemfehler(errno) + u')';
            return -1;
        }
        // The folder above may let others write only when it is sticky and
        // this one is the user's own.
        if (i > 0 && andereDuerfenSchreiben(oben)) {
            if (!(oben.st.st_mode & S_ISVTX)) {
                grund = ordnerGrund(oben, obenPfad, obererOrdner(obenPfad), true);
                return -1;
            }
            if (st.st.st_uid != ::geteuid()) {
                grund = QStringLiteral("andere Benutzer dürfen in den übergeordneten Ordner ") + obenPfad +
                        QStringLiteral(" schreiben und der Ordner ") + pfad +
                        QStringLiteral(" darin gehört nicht dem Benutzer") + eigentuemerAbhilfe(pfad);
                return -1;
            }
        }
        if (programmordner)
            return aktuell.loslassen();
        if (!S_ISDIR(st.st.st_mode) || (st.st.st_uid != ::geteuid() && st.st.st_uid != 0)) {
            grund = ordnerGrund(st, pfad, obererOrdner(pfad), true);
            return -1;
        }
        oben = st;
        obenPfad = pfad;
        aktuell.reset(naechster.loslassen());
    }
    return aktuell.loslassen();
}

// Opens the file's own folder `ordner` without following a link. Below the
// program folder every folder from the program folder down is opened one by
// one, none through a link, each of the program's user or root and written
// by nobody else; elsewhere the file's folder alone is checked. For
// writing, missing folders are made (the file's folder 0700, those above as
// usual) and the file's folder must be the user's (narrowed to 0700 when
// wider). fehlt: a folder is not there (reading only).
int ordnerOeffnen(const QString& ordner, Zweck zweck, QString& grund, bool& fehlt)
{
    const bool schreiben = zweck == Zweck::Schreiben;
    const Kette k = ketteVon(ordner);
    QStringList stufen; // absolute paths, the file's folder last
    if (k.unten) {
        if (schreiben && !QFileInfo(k.wurzel).exists() && !QDir().mkpath(k.wurzel)) {
            grund = QStringLiteral("Ordner ") + QDir::toNativeSeparators(k.wurzel) +
                    QStringLiteral(" nicht angelegt");
            return -1;
        }
        stufen << k.wurzel;
        QString p = k.wurzel;
        for (const QString& t : k.teile)
            stufen << (p += u'/' + t);
    } else {
        stufen << QDir::cleanPath(QDir(ordner).absolutePath());
        if (schreiben) {
            const QString eltern = QFileInfo(stufen.first()).absolutePath();
            if (eltern != stufen.first() && !QFileInfo(eltern).isDir() && !QDir().mkpath(eltern)) {
                grund = QStringLiteral("Ordner ") + QDir::toNativeSeparators(eltern) +
                        QStringLiteral(" nicht angelegt");
                return -1;
            }
        }
    }
    Fd aktuell;
    Fd darueber;
    if (k.unten) {
        darueber.reset(obereOrdnerOeffnen(k.wurzel, grund, fehlt));
        if (darueber.get() < 0) {
            if (fehlt && schreiben)
                grund = QStringLiteral("Ordner ") + QDir::toNativeSeparators(k.wurzel) +
                        QStringLiteral(" nicht erreichbar");
            return -1;
        }
    }
    for (qsizetype i = 0; i < stufen.size(); ++i) {
        const bool letzter = i + 1 == stufen.size();
        const QString& pfad = stufen.at(i);
        const QString wer = letzter ? eigenerOrdner() : obererOrdner(pfad);
        const QByteArray name =
            i == 0 && !k.unten ? lokal(pfad) : lokal(QFileInfo(pfad).fileName());
        const int von = i == 0 ? (k.unten ? darueber.get() : AT_FDCWD) : aktuell.get();
        int roh = ::openat(von, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (roh < 0 && errno == ENOENT && schreiben) {
            if (::mkdirat(von, name.constData(), letzter ? 0700 : 0755) != 0 && errno != EEXIST) {
                grund = QStringLiteral("Ordner ") + QDir::toNativeSeparators(pfad) +
                        QStringLiteral(" nicht angelegt (") + systemfehler(errno) + u')';
                return -1;
            }
            roh = ::openat(von, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (roh < 0) {
            const int fehler = errno;
            if (fehler == ENOENT && !schreiben) {
                fehlt = true;
                return -1;
            }
            grund = ordnerOeffnungsgrund(lokal(pfad), fehler, wer);
            return -1;
        }
        Fd naechster(roh);
        Stand st;
        if (!standLesen(naechster.get(), st)) {
            grund = wer + QStringLiteral(" nicht lesbar (") + systemfehler(errno) + u')';
            return -1;
        }
        if (letzter && schreiben) {
            if (!S_ISDIR(st.st.st_mode) || st.st.st_uid != ::geteuid()) {
                grund = ordnerGrund(st, pfad, wer, false);
                return -1;
            }
            // 0700 also takes writing from every entry of an access list (its mask).
            if ((st.st.st_mode & 07777) != 0700 && ::fchmod(naechster.get(), 0700) != 0) {
                grund = QStringLiteral("Ordner nicht auf den Eigentümer beschränkt (") + systemfehler(errno) +
                        u')';
                return -1;
            }
        } else {
            grund = ordnerGrund(st, pfad, wer, true);
            if (!grund.isEmpty())
                return -1;
        }
        aktuell.reset(naechster.loslassen());
    }
    return aktuell.loslassen();
}

// Opens the folder of a file to be read (see ordnerOeffnen).
int ordnerZumLesen(const QString& ordner, QString& grund, bool& fehlt)
{
    return ordnerOeffnen(ordner, Zweck::Lesen, grund, fehlt);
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
    Stand st;
    if (!standLesen(fd.get(), st))
        g.grund = QStringLiteral("nicht lesbar (") + systemfehler(errno) + u')';
    else
        g.grund = dateiGrund(st, pfad, true);
    if (!g.grund.isEmpty()) {
        g.stand = EigeneDateiGelesen::Verweigert;
        return g;
    }
    const qint64 soviel =
        hoechstens < 0 ? qint64(st.st.st_size) : std::min<qint64>(hoechstens, st.st.st_size);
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

// Opens the folder for writing (see ordnerOeffnen).
int ordnerZumSchreiben(const QString& ordner, QString& grund)
{
    bool fehlt = false;
    return ordnerOeffnen(ordner, Zweck::Schreiben, grund, fehlt);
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

void GruppensucheSetzen(Gruppensuche suche)
{
    gruppensuche() = std::move(suche);
}

bool UnterProgrammordner(const QString& pfad)
{
    return ketteVon(QFileInfo(pfad).absolutePath()).unten;
}

EigeneDateiGelesen ProgrammdateiLesen(const QString& pfad)
{
    if (UnterProgrammordner(pfad))
        return EigeneDateiLesen(pfad);
    EigeneDateiGelesen g;
    QFile f(pfad);
    if (!f.exists())
        return g;
    if (!f.open(QIODevice::ReadOnly)) {
        g.stand = EigeneDateiGelesen::Verweigert;
        g.grund = QStringLiteral("nicht lesbar (") + f.errorString() + u')';
        return g;
    }
    g.inhalt = f.readAll();
    g.stand = EigeneDateiGelesen::Gelesen;
    return g;
}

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
    Stand st;
    if (!standLesen(fd.get(), st))
        return schreibgrund(pfad, systemfehler(errno));
    // Another's file, or one others may change, is left as it is.
    grund = dateiGrund(st, pfad, false);
    if (!grund.isEmpty())
        return schreibgrund(pfad, grund);
    if ((st.st.st_mode & 07777) != 0600 && ::fchmod(fd.get(), 0600) != 0)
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
