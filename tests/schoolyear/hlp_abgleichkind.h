#pragma once
// A comparison run killed in a helper process: this test program started
// once more with one of its test functions and an environment variable
// set. The function prints "UNDO:" and the path of its undo file, then runs
// until it kills itself; the undo file is read back here and the helper's
// program folder removed.

#include "core/ansi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

struct AbgleichKind {
    bool getoetet = false; // ended by a signal, not by itself
    QString pfad;          // the undo file it named
    QStringList zeilen;    // its lines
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
