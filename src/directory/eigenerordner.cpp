#include "directory/eigenerordner.h"

#include "directory/ordnername.h"
#include "directory/userloeschen.h"

namespace {

bool trenner(QChar c)
{
    return c == u'\\' || c == u'/';
}

} // namespace

QString OrdnerLetzterTeil(const QString& ordner)
{
    QString p = ordner.trimmed();
    while (!p.isEmpty() && trenner(p.back()))
        p.chop(1);
    qsizetype i = p.size();
    while (i > 0 && !trenner(p.at(i - 1)))
        --i;
    return p.mid(i);
}

bool OrdnerGehoertUser(const QString& ordner, const QString& login)
{
    const QString l = login.trimmed();
    if (!OrdnernameGueltig(l))
        return false;
    QString name = OrdnerLetzterTeil(ordner);
    if (name.endsWith(u'$'))
        name.chop(1);
    if (name.compare(l, Qt::CaseInsensitive) == 0)
        return true;
    // Profile folders of later clients: "<login>" and a version suffix.
    return name.size() > l.size() && name.left(l.size()).compare(l, Qt::CaseInsensitive) == 0 &&
           ProfilVersionen().contains(name.mid(l.size()), Qt::CaseInsensitive);
}
