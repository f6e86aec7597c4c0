#pragma once
// The main function of a test program that runs as several test entries
// (kav_testteile() in tests/CMakeLists.txt): started without arguments it
// runs the test functions KAV_TESTFUNKTIONEN names (separated by spaces), the
// part its own entry holds; without that variable, or with arguments, as
// QTEST_MAIN does.
#include <QApplication>
#include <QStringList>
#include <QTest>

#define KAV_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        QStringList argumente = app.arguments();                                                             \
        if (argumente.size() == 1)                                                                           \
            argumente << qEnvironmentVariable("KAV_TESTFUNKTIONEN").split(u' ', Qt::SkipEmptyParts);         \
        return QTest::qExec(&tc, argumente);                                                                 \
    }
