#include "app/fensterarten.h"

#include "app/fenster.h"

#include <QHash>
#include <QWidget>

namespace {

QHash<QString, FensterErzeuger>& arten()
{
    static QHash<QString, FensterErzeuger> h;
    return h;
}

} // namespace

void FensterartEintragen(const QString& name, FensterErzeuger erzeuger)
{
    if (erzeuger)
        arten().insert(name, std::move(erzeuger));
    else
        arten().remove(name);
}

bool FensterartBekannt(const QString& name)
{
    return arten().contains(name) || FensterRegister::finden(name);
}

QWidget* FensterHolen(const QString& name)
{
    if (QWidget* w = FensterRegister::finden(name))
        return w;
    const auto it = arten().constFind(name);
    if (it == arten().cend() || !*it)
        return nullptr;
    QWidget* neu = (*it)();
    if (!neu)
        return nullptr;
    FensterRegister::anmelden(neu, name);
    return neu;
}

bool FensterZeigen(const QString& name)
{
    QWidget* w = FensterHolen(name);
    if (!w)
        return false;
    if (auto* f = qobject_cast<Fenster*>(w))
        f->zeigen();
    else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return true;
}

QStringList FensterartNamen()
{
    QStringList namen = arten().keys();
    namen.sort();
    return namen;
}
