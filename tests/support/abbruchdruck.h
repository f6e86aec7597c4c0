#pragma once
// The user presses Esc or the cancel button of a run's result window while
// the run works: a window message posted now, handled only when the run lets
// the messages through (between users).
#include "app/frmProtokoll.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

// `fenster` gives the result window at the moment the message is handled.
inline void AbbruchDruecken(std::function<frmProtokoll&()> fenster, bool esc)
{
    QMetaObject::invokeMethod(
        qApp,
        [fenster = std::move(fenster), esc] {
            frmProtokoll& p = fenster();
            if (esc) {
                QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&p, &taste);
            } else {
                p.cmdAbbruch->click();
            }
        },
        Qt::QueuedConnection);
}
