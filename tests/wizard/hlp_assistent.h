#pragma once
// What the wizard's tests share: a school on the embedded domain (DC01 with
// its Homes and Profile folders, a few groups), the windows entered, stand-in
// windows, and the step windows driven by their controls' names
// (support/steuerelemente.h).

#include "app/fenster.h"
#include "support/steuerelemente.h"
#include "support/testdomaene.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// Enters a stand-in window under that name.
void PlatzhalterEintragen(const QString& name);

struct AssistentSchule : TestDomaene {
    AssistentSchule();
    ~AssistentSchule();
    QString dn; // the domain's DN
};

// True when a window of that name is loaded and visible.
bool Sichtbar(const QString& name);
