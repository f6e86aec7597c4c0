#pragma once
// Pictures of windows for the documentation: taken only when KAV_SCREENSHOTS
// names the target folder, e.g.
//   KAV_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run build/bin/<test>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

// The target folder, created when missing; empty when no pictures are asked for.
inline QString BildschirmfotoOrdner()
{
    const QString ordner = qEnvironmentVariable("KAV_SCREENSHOTS");
    if (!ordner.isEmpty())
        QDir().mkpath(ordner);
    return ordner;
}

// Shows the window, waits until it is drawn and saves it as <folder>/<name>.png.
inline bool BildschirmfotoSpeichern(QWidget& fenster, const QString& name)
{
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster))
        return false;
    QCoreApplication::processEvents();
    return fenster.grab().save(BildschirmfotoOrdner() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
