#pragma once
// Fault injection for tests: the embedded directory and the embedded file
// servers fail the n-th changing call (create, change, delete, move, write,
// share, rights, copy) with a chosen error, so that a test can walk a run
// through every point where the platform may refuse. Off unless a test arms
// it. The LDAP directory and the SMB file servers count the same calls, so
// that a walk runs on a real domain controller too. The call fails in one of
// five forms: before it acts, after it acted (the reply was lost), half
// done, the process ended right after it acted, or the server gone from it on.

#include <QString>
#include <QStringList>

#include <functional>

struct AdsFehler;

namespace Fehlereinspeisung {

// The error the failing call gives, in each backend's own numbers.
enum class Art {
    ZugriffVerweigert, // access denied
    DatentraegerVoll,  // disk full (the directory: its store cannot write)
    NichtErreichbar    // the server does not answer
};

// How the failing call fails.
enum class Form {
    Vorher,  // nothing changed
    Nachher, // the call did all it should, only its reply says it failed
    Halb,    // a copy stops after half the files, a move leaves both folders;
             // a call that cannot be half done (and every call of a real
             // backend) acts as Nachher
    Ende,    // the call acts, then Prozessende is thrown past every caller, as
             // a killed process leaves the run
    Weg      // from this call on every counted call fails as an unreachable
             // server, before it acts; the real backends fail their reads too
};

// Thrown at the end of the failing call in the form Ende; no program code
// catches it, only the test.
struct Prozessende {};

// Arms the switch: counting starts at 0, the n-th changing call from now on
// fails (n >= 1); n = 0 only counts. aus() stops counting and failing. The
// form Weg always fails as an unreachable server.
void setzen(int n, Art art = Art::ZugriffVerweigert, Form form = Form::Vorher);
void aus();
bool aktiv();
// Changing calls counted since setzen (a run with n = 0 gives the range of n).
int gezaehlt();
// Every call counted since setzen, in order ("ordnerErstellen D:\Homes\6a").
QStringList aufrufe();
// The call that failed ("ordnerErstellen D:\Homes\6a\s01"), empty when none did.
QString ausgeloest();
Art art();
Form form();
// The directory's error for the failing call, by its Art.
AdsFehler adsFehler();
// For a test's own checks: `beobachter` (when set) sees each counted call
// ("anlegen CN=..."), before it acts; it stays set across setzen and aus.
void beobachterSetzen(std::function<void(const QString& aufruf)> beobachter);
// True once the form Weg has reached its call: the server does not answer.
bool weg();
// The same, with the directory's error for it in `fehler`.
bool weg(AdsFehler* fehler);

// Put at the start of every changing call of an embedded backend. A call made
// inside another counted call (a copy creating its folders) is not counted
// again: the outer one stands for it.
class Aufruf {
public:
    Aufruf(const char* name, const QString& ziel);
    // In the form Ende it throws Prozessende once the failing call acted.
    ~Aufruf() noexcept(false);
    Aufruf(const Aufruf&) = delete;
    Aufruf& operator=(const Aufruf&) = delete;
    // True when this call is the one to fail.
    bool scheitert() const { return m_scheitert; }
    // True when the failing call is to act first (Nachher, Halb): the
    // backend then makes the call again inside this one (not counted) and
    // reports the failure after it.
    bool handeltErst() const { return m_scheitert && form() != Form::Vorher && form() != Form::Weg; }

private:
    bool m_scheitert = false;
};

} // namespace Fehlereinspeisung

// At the start of a changing call of a backend: the call the fault injection
// picks fails with `fehler` (an expression), before it changes anything or,
// in the forms that act first, after the call given last (the same call
// again, made inside the counted one) acted.
#define KAV_FEHLERSTELLE(name, ziel, fehler, ...)                                                            \
    Fehlereinspeisung::Aufruf einspeisung(name, ziel);                                                       \
    if (einspeisung.scheitert()) {                                                                           \
        if (einspeisung.handeltErst())                                                                       \
            std::ignore = __VA_ARGS__; /* the reply is the injected failure */                               \
        return fehler;                                                                                       \
    }
