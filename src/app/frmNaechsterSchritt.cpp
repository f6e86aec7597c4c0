/*
 * Bridges a start-up step by naming it and then handing over to the main window. fuer() sets the
 * text and shows the window; from there either the button (weiter()) or the window frame
 * (beimSchliessen()) leads on. Both paths open frmMain if it is not loaded and only then unload
 * frmSplash.
 */
#include "app/frmNaechsterSchritt.h"

#include "app/frmMain.h"
#include "app/frmSplash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNaechsterSchritt::frmNaechsterSchritt()
{
    setWindowTitle(QStringLiteral("Kavrilon 2023 - Nächster Schritt"));
    // Empty at first; fuer() supplies the text with the name of the step.
    lblInfo = Beschriftung(this, "lblInfo", QString());
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumWidth(420);
    cmdWeiter = new QPushButton(QStringLiteral("&Weiter zum Hauptfenster"), this);
    cmdWeiter->setObjectName(QStringLiteral("cmdWeiter"));
    cmdWeiter->setDefault(true);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmNaechsterSchritt::weiter);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdWeiter);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(20, 20, 20, 14);
    gesamt->setSpacing(16);
    gesamt->addWidget(lblInfo);
    gesamt->addLayout(knoepfe);
    // Ties the window to the layout's size hint, so it adapts to the length of the text and cannot
    // be resized by hand.
    gesamt->setSizeConstraint(QLayout::SetFixedSize);
}

void frmNaechsterSchritt::fuer(const QString& schritt)
{
    frmNaechsterSchritt& f = Form<frmNaechsterSchritt>();
    f.lblInfo->setText(QStringLiteral("Als nächster Schritt öffnet sich hier ") + schritt +
                       QStringLiteral(".\n\nDieser Teil ist in dieser Ausgabe von Kavrilon 2023 noch nicht "
                                      "enthalten. Mit „Weiter“ geht es zum Hauptfenster."));
    f.zeigen();
}

void frmNaechsterSchritt::weiter()
{
    // The check keeps a main window that is already loaded from being shown again. Opening it
    // comes before the unloading, so a window of the program is there when the start screen goes.
    if (!FormGeladen(QStringLiteral("frmMain")))
        Form<frmMain>().zeigen();
    FensterRegister::entladen(QStringLiteral("frmSplash"));
    FensterRegister::entladen(this);
}

bool frmNaechsterSchritt::beimSchliessen()
{
    // Closed by its frame: the main window still takes over, so the program
    // never stays behind the start screen alone.
    if (!FormGeladen(QStringLiteral("frmMain")))
        Form<frmMain>().zeigen();
    // Unlike weiter(), this path does not unload the window itself, as it is already being closed.
    FensterRegister::entladen(QStringLiteral("frmSplash"));
    return true;
}
