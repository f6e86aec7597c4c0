#pragma once
// What the fuzz targets share: the Qt application object, a temporary folder
// for readers that take a file, and the ways to turn the input into text.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A widget application on the offscreen platform (window-state, list and tree
// files need widgets); created once.
inline void anwendung()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

inline QByteArray bytes(const uint8_t* daten, size_t groesse)
{
    return QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
}

// The input as text: after a first byte with the lowest bit set as UTF-16
// (lone surrogate halves included), otherwise as UTF-8.
inline QString text(const uint8_t* daten, size_t groesse)
{
    if (groesse == 0)
        return {};
    if (daten[0] & 1)
        return QString(reinterpret_cast<const QChar*>(daten + 1), static_cast<qsizetype>((groesse - 1) / 2));
    return QString::fromUtf8(reinterpret_cast<const char*>(daten + 1), static_cast<qsizetype>(groesse - 1));
}

// A file holding the input, in a folder of its own kept for the whole run.
inline QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("eingabe.txt"))
{
    static QTemporaryDir ordner;
    const QString pfad = ordner.path() + QLatin1Char('/') + name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        std::abort();
    return pfad;
}

// A broken rule of the reader: report it and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fehler(const char* was)
{
    std::fprintf(stderr, "Regel verletzt: %s\n", was);
    std::abort();
}

inline void pruefen(bool bedingung, const char* was)
{
    if (!bedingung)
        fehler(was);
}

} // namespace fuzz
