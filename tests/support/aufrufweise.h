#pragma once
// Walks a run through every changing call of the embedded backends: once
// without a fault to count the calls, then once per call with that call
// failing (Fehlereinspeisung).

#include "platform/adsi/fehlereinspeisung.h"

#include <QString>
#include <QTest>
#include <functional>

namespace aufrufweise {

// `vorbereiten` makes the state before the run afresh; `laufen` runs and
// tells whether the run reported success; `pruefen(aufruf)` checks what the
// run left when `aufruf` failed. The clean run must succeed and make at
// least `mindestens` calls.
inline void jederAufrufScheitert(const std::function<void()>& vorbereiten,
                                 const std::function<bool()>& laufen,
                                 const std::function<void(const QString&)>& pruefen, int mindestens = 3)
{
    vorbereiten();
    Fehlereinspeisung::setzen(0);
    const bool sauber = laufen();
    const int anzahl = Fehlereinspeisung::gezaehlt();
    Fehlereinspeisung::aus();
    QVERIFY2(sauber, "the run without a fault reported an error");
    QVERIFY(anzahl >= mindestens);
    for (int n = 1; n <= anzahl; ++n) {
        vorbereiten();
        Fehlereinspeisung::setzen(n);
        std::ignore = laufen(); // judged by pruefen
        const QString aufruf = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        if (aufruf.isEmpty())
            continue;
        pruefen(aufruf);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace aufrufweise
