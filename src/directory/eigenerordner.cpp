#include "directory/eigenerordner.h"

#include "directory/ordnername.h"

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
    // Profile folders of later clients: "<login>.V2" ... "<login>.V6".
    if (name.size() != l.size() + 3)
        return false;
    const QString zusatz = name.right(3);
    return zusatz.at(0) == u'.' && zusatz.at(1).toLower() == u'v' && zusatz.at(2) >= u'2' &&
           zusatz.at(2) <= u'6' && name.left(l.size()).compare(l, Qt::CaseInsensitive) == 0;
}
