#include "directory/kontoname.h"

namespace {

QString winntPfad(const QString& domaene, const QString& name, const QString& klasse)
{
    if (!KontonameZulaessig(name) || domaene.contains(u'/') || domaene.contains(u','))
        return {};
    return QStringLiteral("WinNT://") + domaene + u'/' + name + u',' + klasse;
}

} // namespace

bool KontonameZulaessig(const QString& name)
{
    if (name.trimmed().isEmpty() || name.trimmed() != name)
        return false;
    static const QString verboten = QStringLiteral("\"/\\[]:;|=,+*?<>@");
    for (const QChar c : name)
        if (verboten.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

QString WinntUserPfad(const QString& domaene, const QString& name)
{
    return winntPfad(domaene, name, QStringLiteral("user"));
}

QString WinntGruppenPfad(const QString& domaene, const QString& name)
{
    return winntPfad(domaene, name, QStringLiteral("group"));
}
