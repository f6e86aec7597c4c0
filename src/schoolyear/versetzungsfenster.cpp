/*
 * Looks up the main window by name on every call and keeps no pointer, so both functions do
 * nothing while none is found.
 */
#include "schoolyear/versetzungsfenster.h"

#include "app/fenster.h"

#include <QWidget>

namespace {

QWidget* hauptfenster()
{
    return FensterRegister::finden(QStringLiteral("frmMain"));
}

} // namespace

void VersetzungHauptfensterVerstecken()
{
    if (QWidget* h = hauptfenster())
        h->hide();
}

void VersetzungHauptfensterZeigen()
{
    if (QWidget* h = hauptfenster()) {
        h->show();
        h->raise();
        h->activateWindow();
    }
}
