#pragma once
// The cancel request of the long runs that stop between users (the import,
// the comparison, the promotion and their undos). While such a run goes, Esc
// and the cancel button of its result window set AbbruchGewuenscht; between
// two users the run lets the window messages through and, when the request
// is set, asks whether to stop.

#include <QString>

class QWidget;

// Marks such a run from its start to its end, in the shared state (a reset
// of it forgets a run left behind).
class AbbrechbarerLauf {
public:
    AbbrechbarerLauf();
    ~AbbrechbarerLauf();
    AbbrechbarerLauf(const AbbrechbarerLauf&) = delete;
    AbbrechbarerLauf& operator=(const AbbrechbarerLauf&) = delete;
};

// Whether such a run goes.
bool AbbrechbarerLaufAktiv();

// Esc or a cancel button of a result window: sets the request while such a
// run goes (the run asks before its next user); false when none goes.
bool LaufabbruchVormerken();

// When the request is set: "Wollen Sie den <vorgang> abbrechen?". Yes: true,
// the run stops; No: the request is cleared and the run goes on.
[[nodiscard]] bool LaufabbruchBestaetigt(const QString& vorgang);

// Between two users: the window messages are handled (`fenster`, when given,
// is brought to the front first, so that Esc lands in it), then the
// question above when the request is set.
[[nodiscard]] bool LaufabbruchZwischenUsern(const QString& vorgang, QWidget* fenster = nullptr);
