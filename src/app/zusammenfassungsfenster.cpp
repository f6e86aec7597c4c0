/*
 * Builds the controls of a summary window and turns its two buttons into an answer for the
 * program. aufbauen makes the header, the value grid and the buttons from the texts in Aufbau and
 * stores each value label through a pointer to its member. showEvent later calls Fuellen, so
 * aufbauen has to run before the first showing if Fuellen is to find its labels. Both buttons
 * leave their answer in Modul.AbbruchGewuenscht and then unload the window.
 */
#include "app/zusammenfassungsfenster.h"
#include "app/bausteine.h"

#include "app/steuerelemente.h"
#include "core/state.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

void Zusammenfassungsfenster::aufbauen(const Aufbau& aufbau, QLabel** tausch)
{
    setWindowTitle(QStringLiteral("Zusammenfassung"));

    auto* kopf = Benannt(new QFrame(this), "picHeader");
    QPalette kf = Farbfeld(kopf, QColor(68, 109, 140));
    auto* kopfLayout = new QVBoxLayout(kopf);
    kopfLayout->setContentsMargins(14, 10, 14, 10);
    kopfLayout->setSpacing(0);
    const std::pair<const char*, QString> kopfzeilen[] = {
        {"lblHeader1", QStringLiteral("Zusammenfassung der")}, {"lblHeader2", aufbau.kopfzeile2}};
    for (const auto& [name, text] : kopfzeilen) {
        QLabel* l = Beschriftung(kopf, name, text);
        Hervorheben(l, 1.4);
        l->setPalette(kf);
        kopfLayout->addWidget(l);
    }

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(14);
    raster->setVerticalSpacing(8);
    raster->setColumnStretch(1, 1);
    struct Zeile {
        const char* beschriftung;
        const char* name; // of the value label; its caption's name gets "Titel" added
        // Address of the label member; the loop below fills the members through it, so a new row
        // needs just its entry in the list.
        QLabel** wert;
    };
    QList<Zeile> zeilen = {{"Loginname:", "lblLoginname", &lblLoginname},
                           {"Homedirectory:", "lblHome", &lblHome},
                           {"Profildirectory:", "lblProfil", &lblProfil},
                           {"OU:", "lblOU", &lblOU},
                           {"Gruppen:", "lblGruppen", &lblGruppen},
                           {"Passwort:", "lblPasswort", &lblPasswort},
                           {"Loginskript:", "lblLoginskript", &lblLoginskript},
                           {"Sonstiges:", "lblSonstiges", &lblSonstiges}};
    // Goes in front of the last entry: with eight rows the index is 7, so "Tauschverzeichnis:"
    // takes grid row 7 and "Sonstiges:" moves to row 8.
    if (tausch)
        zeilen.insert(zeilen.size() - 1, Zeile{"Tauschverzeichnis:", "lblTausch", tausch});
    int r = 0;
    for (const Zeile& z : std::as_const(zeilen)) {
        // The joined name is a temporary that lives until the call ends; "lblOU" becomes
        // "lblOUTitel".
        QLabel* b =
            Beschriftung(this, (QByteArray(z.name) + "Titel").constData(), QString::fromUtf8(z.beschriftung));
        Hervorheben(b);
        QLabel* wert = Beschriftung(this, z.name, QStringLiteral("..."));
        wert->setWordWrap(true);
        wert->setTextFormat(aufbau.wertformat);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        *z.wert = wert;
        raster->addWidget(b, r, 0, Qt::AlignTop);
        raster->addWidget(wert, r, 1);
        ++r;
    }

    cmdCancel = Benannt(new QPushButton(aufbau.zurueck, this), "cmdCancel");
    cmdWeiter = Benannt(new QPushButton(aufbau.weiter, this), "cmdWeiter");
    // As an auto-default button cmdCancel could take over Enter in a dialog once it has the focus;
    // this keeps Enter on cmdWeiter.
    cmdCancel->setAutoDefault(false);
    cmdWeiter->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdCancel);
    knoepfe->addWidget(cmdWeiter);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(14, 12, 14, 12);
    inhalt->setSpacing(14);
    inhalt->addLayout(raster);
    inhalt->addStretch();
    inhalt->addLayout(knoepfe);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->setContentsMargins(0, 0, 0, 0);
    gesamt->setSpacing(0);
    gesamt->addWidget(kopf);
    gesamt->addLayout(inhalt, 1);
    resize(640, aufbau.hoehe);

    connect(cmdWeiter, &QPushButton::clicked, this, &Zusammenfassungsfenster::cmdWeiter_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Zusammenfassungsfenster::cmdCancel_Click);
}

void Zusammenfassungsfenster::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; they do not compute the values again.
    if (!e->spontaneous())
        Fuellen();
    Fenster::showEvent(e);
}

void Zusammenfassungsfenster::cmdWeiter_Click()
{
    // Stored before the unloading, so that code running on the unloading already finds the answer.
    Modul.AbbruchGewuenscht = false;
    FensterRegister::entladen(this);
}

void Zusammenfassungsfenster::cmdCancel_Click()
{
    Modul.AbbruchGewuenscht = true;
    FensterRegister::entladen(this);
}
