#pragma once
// Turns a file the program wrote and reads back into one that is no longer
// its own, the ways another local user could plant it: writable by all,
// it or its folder writable by a group shared with others, a link to
// another file in its place, the file or its folder owned by another user
// (as root: chown to another uid and gid; otherwise such a case cannot be
// made and is skipped).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace fremd {

inline QStringList arten()
{
    return {QStringLiteral("Datei 0666"),
            QStringLiteral("Datei gruppenschreibbar"),
            QStringLiteral("Ordner gruppenschreibbar"),
            QStringLiteral("Verweis auf andere Datei"),
            QStringLiteral("Datei fremder Eigentümer"),
            QStringLiteral("Ordner fremder Eigentümer")};
}

// A group other than the user's own primary group (which may be the user's
// private group): as root any, otherwise one of the user's other groups;
// gid_t(-1) when there is none.
inline gid_t geteilteGruppe()
{
    const struct passwd* pw = ::getpwuid(::geteuid());
    const gid_t eigene = pw ? pw->pw_gid : ::getegid();
    if (::geteuid() == 0)
        return eigene == 100 ? 101 : 100;
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> gruppen(size_t(n > 0 ? n : 0));
    if (n > 0 && ::getgroups(n, gruppen.data()) == n)
        for (const gid_t g : gruppen)
            if (g != eigene)
                return g;
    return gid_t(-1);
}

// Whether the case can be made here (another owner needs root, a shared
// group one the user belongs to besides the own).
inline bool moeglich(const QString& art)
{
    if (art.contains(QStringLiteral("gruppenschreibbar")))
        return geteilteGruppe() != gid_t(-1);
    return !art.contains(QStringLiteral("fremder Eigentümer")) || ::geteuid() == 0;
}

// The uid of another user.
inline uid_t andererNutzer()
{
    return ::geteuid() == 65534 ? 65533 : 65534;
}

// Makes the file at `pfad` (which exists) into the case `art`. For the link,
// the file is replaced by a link to `ziel` (written with `zielInhalt`), the
// planter's own content. False when it cannot be made.
inline bool pflanzen(const QString& pfad, const QString& art, const QString& ziel = {},
                     const QByteArray& zielInhalt = {})
{
    const QByteArray p = QFile::encodeName(pfad);
    const QByteArray o = QFile::encodeName(QFileInfo(pfad).absolutePath());
    if (art == u"Datei 0666")
        return ::chmod(p.constData(), 0666) == 0;
    if (art == u"Datei gruppenschreibbar")
        return ::chown(p.constData(), uid_t(-1), geteilteGruppe()) == 0 && ::chmod(p.constData(), 0620) == 0;
    if (art == u"Ordner gruppenschreibbar")
        return ::chown(o.constData(), uid_t(-1), geteilteGruppe()) == 0 && ::chmod(o.constData(), 0770) == 0;
    if (art == u"Verweis auf andere Datei") {
        QFile z(ziel);
        if (!z.open(QIODevice::WriteOnly) || z.write(zielInhalt) != zielInhalt.size())
            return false;
        z.close();
        ::chmod(QFile::encodeName(ziel).constData(), 0600);
        return QFile::remove(pfad) && QFile::link(ziel, pfad);
    }
    if (art == u"Datei fremder Eigentümer")
        return ::chown(p.constData(), andererNutzer(), gid_t(-1)) == 0;
    if (art == u"Ordner fremder Eigentümer")
        return ::chown(o.constData(), andererNutzer(), gid_t(-1)) == 0;
    return false;
}

} // namespace fremd
