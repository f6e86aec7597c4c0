/*
 * Builds WinNT paths for users and groups through one helper, which checks first and returns an
 * empty path when the name or domain is refused, so callers must test for that.
 */
#include "directory/kontoname.h"

namespace {

QString winntPfad(const QString& domaene, const QString& name, const QString& klasse)
{
    if (!KontonameZulaessig(name) || domaene.contains(u'/') || domaene.contains(u','))
        return {};
    return QStringLiteral("WinNT://") + domaene + u'/' + name + u',' + klasse;
}

} // namespace

QString WinntUserPfad(const QString& domaene, const QString& name)
{
    return winntPfad(domaene, name, QStringLiteral("user"));
}

QString WinntGruppenPfad(const QString& domaene, const QString& name)
{
    return winntPfad(domaene, name, QStringLiteral("group"));
}
