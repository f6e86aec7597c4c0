#pragma once
// Fault injection for tests: the embedded directory and the embedded file
// servers fail the n-th changing call (create, change, delete, move, write,
// share, rights, copy) with a chosen error, so that a test can walk a run
// through every point where the platform may refuse. Off unless a test arms
// it; the real backends never ask. The call fails in one of three forms:
// before it acts, after it acted (the reply was lost), or half done.

#include <QString>
#include <QStringList>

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
    Halb     // a copy stops after half the files, a move leaves both folders;
             // a call that cannot be half done acts as Nachher
};

// Arms the switch: counting starts at 0, the n-th changing call from now on
// fails (n >= 1); n = 0 only counts. aus() stops counting and failing.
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

// Put at the start of every changing call of an embedded backend. A call made
// inside another counted call (a copy creating its folders) is not counted
// again: the outer one stands for it.
class Aufruf {
public:
    Aufruf(const char* name, const QString& ziel);
    ~Aufruf();
    Aufruf(const Aufruf&) = delete;
    Aufruf& operator=(const Aufruf&) = delete;
    // True when this call is the one to fail.
    bool scheitert() const { return m_scheitert; }
    // True when the failing call is to act first (Nachher, Halb): the
    // backend then makes the call again inside this one (not counted) and
    // reports the failure after it.
    bool handeltErst() const { return m_scheitert && form() != Form::Vorher; }

private:
    bool m_scheitert = false;
};

} // namespace Fehlereinspeisung
