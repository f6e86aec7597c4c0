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

// Skips the test (in initTestCase(): all of them) unless pictures are asked for.
#define NUR_MIT_BILDSCHIRMFOTOS()                                                                            \
    do {                                                                                                     \
        if (BildschirmfotoOrdner().isEmpty())                                                                \
            QSKIP("KAV_SCREENSHOTS not set");                                                                \
    } while (false)

// Shows the window, waits until it is drawn and saves it as <folder>/<name>.png.
inline bool BildschirmfotoSpeichern(QWidget& fenster, const QString& name)
{
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster))
        return false;
    QCoreApplication::processEvents();
    return fenster.grab().save(BildschirmfotoOrdner() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Takes the picture as <folder>/<name>.png, named after the window when no
// name is given; the test fails when it cannot be saved.
inline void Aufnehmen(QWidget& fenster, const QString& name = {})
{
    const QString n = name.isEmpty() ? fenster.objectName() : name;
    QVERIFY2(BildschirmfotoSpeichern(fenster, n), qPrintable(n));
}
