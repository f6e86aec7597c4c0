/*
 * Counts changing calls in one shared state and picks the one that is to fail. setzen arms that
 * state, the constructor of Aufruf counts and decides, and the destructor takes the nesting depth
 * back and may throw. In between, the backend asks the object whether to fail.
 */
#include "platform/adsi/fehlereinspeisung.h"

#include "platform/adsi/ads.h"

#include <exception>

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
std::function<void(const QString&)>& beobachter()
{
    static std::function<void(const QString&)> b;
    return b;
}
} // namespace

void beobachterSetzen(std::function<void(const QString& aufruf)> b)
{
    beobachter() = std::move(b);
}

void setzen(int n, Art a, Form f)
{
    Zustand& z = zustand();
    // Aufruf objects still alive lower the depth later; restarted at 0 it would fall to -1, and
    // nested calls would be counted instead of outer ones.
    const int tiefe = z.tiefe;
    z = Zustand{};
    z.tiefe = tiefe;
    z.aktiv = true;
    z.ziel = n;
    z.art = f == Form::Weg ? Art::NichtErreichbar : a;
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

AdsFehler adsFehler()
{
    switch (zustand().art) {
    case Art::ZugriffVerweigert: return AdsFehlerMachen(AdsHr::ZugriffVerweigert);
    case Art::DatentraegerVoll:
        return AdsFehlerMachen(AdsHr::Intern, QStringLiteral("Der Datenträger ist voll."));
    case Art::NichtErreichbar: break;
    }
    return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
}

bool weg()
{
    const Zustand& z = zustand();
    // Without ziel > 0 a run that only counts (n = 0) would be gone at once in the form Weg.
    return z.aktiv && z.form == Form::Weg && z.ziel > 0 && z.gezaehlt >= z.ziel;
}

bool weg(AdsFehler* fehler)
{
    if (!weg())
        return false;
    *fehler = adsFehler();
    return true;
}

Aufruf::Aufruf(const char* name, const QString& ziel)
{
    Zustand& z = zustand();
    if (z.aktiv && z.tiefe == 0) {
        ++z.gezaehlt;
        z.aufrufe << QString::fromLatin1(name) + u' ' + ziel;
        if (beobachter())
            beobachter()(z.aufrufe.last());
        // With n = 3 the third call fails and the fourth acts again; in the form Weg the fourth
        // fails too, while ausgeloest keeps the third.
        if (z.gezaehlt == z.ziel) {
            m_scheitert = true;
            z.ausgeloest = z.aufrufe.last();
        } else if (weg()) {
            m_scheitert = true;
        }
    }
    ++z.tiefe;
}

Aufruf::~Aufruf() noexcept(false)
{
    --zustand().tiefe;
    // A throw while another exception unwinds the stack would end in std::terminate, so the
    // earlier exception goes first.
    if (m_scheitert && form() == Form::Ende && std::uncaught_exceptions() == 0)
        throw Prozessende{};
}

} // namespace Fehlereinspeisung
