/*
 * Builds the common frame of the wizard's steps and moves from one step window to another.
 * Neighbours are found by a name computed from the step number, so the steps don't know each
 * other's classes. Going forward also keeps the shared script table free of gaps by filling the
 * section of each step passed over; going back leaves the table alone.
 */
#include "logonscripts/loginskriptschritt.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "core/gui/fensterstatus.h"
#include "logonscripts/skriptzeilen.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString LoginskriptSchrittName(int schritt)
{
    // The number is padded to two digits: step 3 gives "frmLoginskriptSchritt03".
    return QStringLiteral("frmLoginskriptSchritt%1").arg(schritt, 2, 10, QLatin1Char('0'));
}

bool LoginskriptSchrittVorhanden(int schritt)
{
    return FensterartBekannt(LoginskriptSchrittName(schritt)) ||
           FensterRegister::finden(LoginskriptSchrittName(schritt)) != nullptr;
}

Loginskriptschritt::Loginskriptschritt(int schritt, const QString& titel) : m_schritt(schritt)
{
    setObjectName(LoginskriptSchrittName(schritt));
    setWindowTitle(QStringLiteral("Assistent Loginskript"));

    auto* band = Benannt(new QFrame(this), "picHeader");
    Farbfeld(band, QColor(0, 70, 140));
    lblTitel = Beschriftung(band, "lblTitel", titel);
    Hervorheben(lblTitel, 1.3);
    lblTitel->setWordWrap(true);
    auto* kopf = new QVBoxLayout(band);
    kopf->addWidget(lblTitel);

    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));

    auto* fussleiste = Benannt(new QFrame(this), "picFooter");
    fussleiste->setFrameShape(QFrame::StyledPanel);
    lblSchritt =
        Beschriftung(fussleiste, "lblSchritt", QStringLiteral("Schritt ") + QString::number(schritt));
    Hervorheben(lblSchritt);
    cmdZurueck = Knopf(fussleiste, "cmdZurueck", QStringLiteral(" Zurück"));
    cmdWeiter = Knopf(fussleiste, "cmdWeiter", QStringLiteral("Weiter "));
    cmdWeiter->setDefault(true);
    auto* fuss = new QHBoxLayout(fussleiste);
    fuss->addWidget(lblSchritt);
    fuss->addStretch();
    fuss->addWidget(cmdZurueck);
    fuss->addWidget(cmdWeiter);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(band);
    // Only the content area has a stretch factor, so it takes the extra height while band and
    // footer keep theirs.
    gesamt->addWidget(m_inhalt, 1);
    gesamt->addWidget(fussleiste);

    // Both slots are virtual, so a click runs the derived step's own version although the
    // connection is made in this constructor.
    connect(cmdZurueck, &QPushButton::clicked, this, &Loginskriptschritt::cmdZurueck_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &Loginskriptschritt::cmdWeiter_Click);
}

void Loginskriptschritt::HauptfensterZeigen()
{
    FensterZeigen(QStringLiteral("frmMain"));
}

QPushButton* Loginskriptschritt::Hilfeknopf(QWidget* eltern, const char* name)
{
    QPushButton* k = Knopf(eltern, name, QStringLiteral("?"));
    k->setFixedWidth(28);
    return k;
}

void Loginskriptschritt::weitergehen()
{
    hide();
    // From step 2 with step 3 absent, section 2 gets its switched-off line and step 4 is shown.
    // From step 6 the loop doesn't run at all and the main window follows.
    for (int n = m_schritt + 1; n <= LoginskriptSchritte; ++n) {
        if (LoginskriptSchrittVorhanden(n)) {
            FensterZeigen(LoginskriptSchrittName(n));
            return;
        }
        // SkriptZeilenfolge stops at the first empty section, so a section left blank here would
        // cut the later ones out of the script.
        AbschnittAusschalten(SchrittAbschnitt(n));
    }
    HauptfensterZeigen();
}

void Loginskriptschritt::zurueckgehen()
{
    for (int n = m_schritt - 1; n >= 1; --n)
        if (LoginskriptSchrittVorhanden(n)) {
            FensterZeigen(LoginskriptSchrittName(n));
            return;
        }
    HauptfensterZeigen();
}

void Loginskriptschritt::cmdZurueck_Click()
{
    if (m_schritt == 1 || m_schritt == LoginskriptSchritte) {
        // Unloaded without saving its state.
        FensterRegister::entladen(this);
        if (m_schritt == 1)
            HauptfensterZeigen();
        else
            zurueckgehen();
        return;
    }
    // The state is saved while the step is still on screen; the window is then only hidden, not
    // unloaded.
    FormularSpeichern(this);
    hide();
    zurueckgehen();
}
