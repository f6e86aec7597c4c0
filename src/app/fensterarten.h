#pragma once
// Windows reached by their name. Each feature folder enters its windows once
// at start (a function `<Ordner>FensterEintragen()` called from the program's
// main and from tests), so a caller in another folder opens a window without
// including it. A window not entered counts as not yet available: menu entries
// and buttons that open it stay disabled.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FensterErzeuger = std::function<QWidget*()>;

// Enters how a window of that name is created. A second entry replaces the
// first; an empty one removes the name.
void FensterartEintragen(const QString& name, FensterErzeuger erzeuger);
// True when a window of that name can be created (or is loaded).
bool FensterartBekannt(const QString& name);
// The loaded window of that name, else a new one created, entered in the
// window registry and loaded (not shown); nullptr when the name is unknown.
QWidget* FensterHolen(const QString& name);
// Shows the window of that name modeless and brings it to the front; false
// when the name is unknown.
bool FensterZeigen(const QString& name);
// The names entered so far, sorted.
QStringList FensterartNamen();

// Enters the windows of a feature folder by its class name.
template <class T> void FensterartEintragen()
{
    FensterartEintragen(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); });
}
