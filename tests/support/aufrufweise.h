#pragma once
// Walks a run through every changing call of the embedded backends: once
// without a fault to count the calls, then once per call with that call
// failing (Fehlereinspeisung), in the form asked for: before it acts, after
// it acted (a lost reply), or half done.

#include "platform/adsi/fehlereinspeisung.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QTest>
#include <functional>

namespace aufrufweise {

using Form = Fehlereinspeisung::Form;

// The form as the walk names it after the call ("" for Vorher).
inline QString formText(Form f)
{
    switch (f) {
    case Form::Vorher: return {};
    case Form::Nachher: return QStringLiteral(" (Antwort verloren)");
    case Form::Halb: return QStringLiteral(" (halb erledigt)");
    case Form::Ende: return QStringLiteral(" (Prozess beendet)");
    case Form::Weg: return QStringLiteral(" (Server weg)");
    }
    return {};
}

// True for the calls that can stop half done (copies, moves).
inline bool halbMoeglich(const QString& aufruf)
{
    for (const char* n : {"robocopy ", "ordnerKopieren ", "ordnerVerschieben "})
        if (aufruf.startsWith(QLatin1String(n)))
            return true;
    return false;
}

// `vorbereiten` makes the state before the run afresh; `laufen` runs and
// tells whether the run reported success; `pruefen(aufruf)` checks what the
// run left when `aufruf` failed (the form's text appended to it). The clean
// run must succeed and make at least `mindestens` calls.
inline void jederAufrufScheitert(const std::function<void()>& vorbereiten,
                                 const std::function<bool()>& laufen,
                                 const std::function<void(const QString&)>& pruefen, int mindestens = 3,
                                 Form form = Form::Vorher)
{
    vorbereiten();
    Fehlereinspeisung::setzen(0);
    const bool sauber = laufen();
    const int anzahl = Fehlereinspeisung::gezaehlt();
    const QStringList aufrufe = Fehlereinspeisung::aufrufe();
    Fehlereinspeisung::aus();
    QVERIFY2(sauber, "the run without a fault reported an error");
    QVERIFY(anzahl >= mindestens);
    for (int n = 1; n <= anzahl; ++n) {
        // Half done differs from a lost reply only for copies and moves.
        if (form == Form::Halb && !halbMoeglich(aufrufe.value(n - 1)))
            continue;
        vorbereiten();
        Fehlereinspeisung::setzen(n, Fehlereinspeisung::Art::ZugriffVerweigert, form);
        std::ignore = laufen(); // judged by pruefen
        const QString aufruf = Fehlereinspeisung::ausgeloest();
        Fehlereinspeisung::aus();
        if (aufruf.isEmpty())
            continue;
        pruefen(aufruf + formText(form));
        if (QTest::currentTestFailed())
            return;
    }
}

// The walk in every form, one after the other.
inline void jederAufrufScheitertInJederForm(const std::function<void()>& vorbereiten,
                                            const std::function<bool()>& laufen,
                                            const std::function<void(const QString&)>& pruefen,
                                            int mindestens = 3)
{
    for (const Form f : {Form::Vorher, Form::Nachher, Form::Halb}) {
        jederAufrufScheitert(vorbereiten, laufen, pruefen, mindestens, f);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace aufrufweise
