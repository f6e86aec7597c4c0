/*
 * Posts the button press to the event loop and looks up window and button only when it runs.
 */
#include "import/laufstart.h"

#include "app/fenster.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMetaObject>

void ImportLaufStarten()
{
    // With the application object as receiver, the closing of the calling window cannot cancel the
    // call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QWidget* fenster = FensterRegister::finden(QStringLiteral("frmImportUserText"));
            if (!fenster)
                return;
            auto* start = fenster->findChild<QAbstractButton*>(QStringLiteral("cmdStart"));
            if (!start || !start->isEnabled())
                return;
            start->setFocus();
            start->click();
        },
        Qt::QueuedConnection);
}
