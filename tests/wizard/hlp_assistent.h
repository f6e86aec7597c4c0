#pragma once
// What the wizard's tests share: a school on the embedded domain (DC01 with
// its Homes and Profile folders, a few groups), the windows entered, and small
// readers of the step windows' controls.

#include "app/fenster.h"
#include "support/testdomaene.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// A window that stands in for one of another folder or a later step.
class Platzhalter : public Fenster {
public:
    explicit Platzhalter(const QString& name) { setObjectName(name); }
};
// Enters a stand-in window under that name.
void PlatzhalterEintragen(const QString& name);

struct AssistentSchule : TestDomaene {
    AssistentSchule();
    ~AssistentSchule();
    QString dn; // the domain's DN
};

// A control's state as text: a check box or option "1"/"0", a text or
// drop-down box its text, a label its text, a list its items joined by "|";
// "name:aktiv" gives the enabled state.
QString Zustand(const QWidget* fenster, const QString& schluessel);
// "name" clicks the control; "name=text" sets a text or drop-down box.
void Schritt(QWidget* fenster, const QString& s);
// True when a window of that name is loaded and visible.
bool Sichtbar(const QString& name);
// The messages shown so far as "style|title|text", and the list emptied.
QStringList Meldungen(MeldungsSkript& skript);
