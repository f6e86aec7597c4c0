#include "platform/adsi/fehlereinspeisung.h"

namespace Fehlereinspeisung {
namespace {
struct Zustand {
    bool aktiv = false;
    int ziel = 0;
    int gezaehlt = 0;
    int tiefe = 0;
    Art art = Art::ZugriffVerweigert;
    Form form = Form::Vorher;
    QString ausgeloest;
    QStringList aufrufe;
};
Zustand& zustand()
{
    static Zustand z;
    return z;
}
} // namespace

void setzen(int n, Art a, Form f)
{
    Zustand& z = zustand();
    const int tiefe = z.tiefe;
    z = Zustand{};
    z.tiefe = tiefe;
    z.aktiv = true;
    z.ziel = n;
    z.art = a;
    z.form = f;
}

void aus()
{
    const int tiefe = zustand().tiefe;
    zustand() = Zustand{};
    zustand().tiefe = tiefe;
}

bool aktiv()
{
    return zustand().aktiv;
}

int gezaehlt()
{
    return zustand().gezaehlt;
}

QStringList aufrufe()
{
    return zustand().aufrufe;
}

QString ausgeloest()
{
    return zustand().ausgeloest;
}

Art art()
{
    return zustand().art;
}

Form form()
{
    return zustand().form;
}

Aufruf::Aufruf(const char* name, const QString& ziel)
{
    Zustand& z = zustand();
    if (z.aktiv && z.tiefe == 0) {
        ++z.gezaehlt;
        z.aufrufe << QString::fromLatin1(name) + u' ' + ziel;
        if (z.gezaehlt == z.ziel) {
            m_scheitert = true;
            z.ausgeloest = z.aufrufe.last();
        }
    }
    ++z.tiefe;
}

Aufruf::~Aufruf()
{
    --zustand().tiefe;
}

} // namespace Fehlereinspeisung
