#pragma once
// What the user editor tests against the Samba domain controller share: the
// Samba fixture (support/sambatest.h), the editor opened on an account as the
// main window opens it, and the check that a save went through.

#include "app/fensterarten.h"
#include "app/frmMain.h"
#include "support/sambatest.h"
#include "users/frmUserEditieren.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace editorsamba {

// A fresh editor on the object at pfad (an ADsPath), the main window's
// container pointing there.
inline frmUserEditieren* laden(const QString& pfad)
{
    FensterRegister::entladen(QStringLiteral("frmUserEditieren"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form<frmMain>().txtContainer->setText(pfad);
    return qobject_cast<frmUserEditieren*>(FensterHolen(QStringLiteral("frmUserEditieren")));
}

// The last message box reported the save.
inline void gespeichert(const MeldungsSkript& meldungen)
{
    QVERIFY(!meldungen.gezeigt.isEmpty());
    QVERIFY2(meldungen.gezeigt.last().text.endsWith(QStringLiteral(" erfolgreich gespeichert!")),
             qPrintable(meldungen.gezeigt.last().text));
}

} // namespace editorsamba
