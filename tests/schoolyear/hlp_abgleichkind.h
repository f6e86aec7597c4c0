#pragma once
// A comparison run killed in a helper process: this test program started
// once more with one of its test functions and an environment variable
// set. The function prints "UNDO:" and the path of its undo file, then runs
// until it kills itself; the undo file is read back here and the helper's
// program folder removed.

#include "hlp_abgleich.h"

#include "core/ansi.h"
#include "schoolyear/abgleichlauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <functional>

struct AbgleichKind {
    bool getoetet = false;      // ended by a signal, not by itself
    QString pfad;               // the undo file it named
    QStringList zeilen;         // its lines
    QMap<int, QString> journal; // slot -> completed steps, once the file passed the checks
};

inline AbgleichKind AbgleichKindLaufen(const QString& variable, const QString& funktion)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {funktion});
    AbgleichKind k;
    k.getoetet = p.waitForFinished(240000) && p.exitStatus() == QProcess::CrashExit;
    for (const QByteArray& z : p.readAllStandardOutput().split('\n'))
        if (z.startsWith("UNDO:"))
            k.pfad = QString::fromLocal8Bit(z.mid(5));
    if (k.pfad.isEmpty())
        return k;
    k.zeilen = AnsiDateiLesen(k.pfad);
    // The killed process left its program folder behind.
    QDir ordner = QFileInfo(k.pfad).dir();
    ordner.cdUp();
    ordner.cdUp();
    if (ordner.absolutePath().startsWith(QDir::tempPath()))
        ordner.removeRecursively();
    return k;
}

// The helper's test function "kindLauf" run, and what every killed run must
// leave checked in turn: killed, its undo file named, lines in it, the header
// first. Only then is `journal` filled.
inline AbgleichKind AbgleichKindGetoetet(const QString& variable)
{
    AbgleichKind k = AbgleichKindLaufen(variable, QStringLiteral("kindLauf"));
    if (QTest::qVerify(k.getoetet, "k.getoetet", "", __FILE__, __LINE__) &&
        QTest::qVerify(!k.pfad.isEmpty(), "!k.pfad.isEmpty()", "", __FILE__, __LINE__) &&
        QTest::qVerify(!k.zeilen.isEmpty(), "!zeilen.isEmpty()", "", __FILE__, __LINE__) &&
        QTest::qVerify(k.zeilen.first().startsWith(QStringLiteral("ADsPath;Loginname;")),
                       "zeilen.first().startsWith(\"ADsPath;Loginname;\")", "", __FILE__, __LINE__))
        k.journal = abgleich::journal(k.zeilen);
    return k;
}

// In the helper: names the undo file for the parent, and gives the callback
// of a run that kills the process when it is called with `n`.
inline std::function<void(int)> AbgleichKindToetenBei(int n)
{
    std::printf("UNDO:%s\n", qPrintable(AbgleichlogPfad()));
    std::fflush(stdout);
    return [n](int i) {
        if (i == n)
            std::raise(SIGKILL);
    };
}
