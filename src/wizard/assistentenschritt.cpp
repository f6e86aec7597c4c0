/*
 * Builds the frame shared by the wizard steps and moves from one step to the next. Steps find each
 * other only by the name from AssistentSchrittName, which the constructor also sets as object
 * name, so both must keep matching the registered window types. A derived step ends its
 * cmdWeiter_Click with weitergehen(), while going back is handled here.
 */
#include "wizard/assistentenschritt.h"

#include "app/bausteine.h"
#include "app/fensterarten.h"
#include "app/steuerelemente.h"
#include "import/frmImport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

QString AssistentSchrittName(int schritt)
{
    // Pads the number to two digits: step 3 becomes "frmImportAssistent03".
    return QStringLiteral("frmImportAssistent%1").arg(schritt, 2, 10, QLatin1Char('0'));
}

bool AssistentSchrittZeigen(int schritt)
{
    return FensterZeigen(AssistentSchrittName(schritt));
}

void AssistentSchritteEntladen()
{
    // Steps that are not loaded are not found and are passed over.
    for (int n = 1; n <= AssistentSchritte; ++n)
        if (QWidget* w = FensterRegister::finden(AssistentSchrittName(n)))
            FensterRegister::entladen(w);
}

Assistentenschritt::Assistentenschritt(int schritt, const QString& ueberschrift, const QString& erklaerung)
    : m_schritt(schritt)
{
    setObjectName(AssistentSchrittName(schritt));
    setWindowTitle(QStringLiteral("Importassistent - Schritt ") + QString::number(schritt));

    picHeader = Benannt(new QFrame(this), "picHeader");
    Farbfeld(picHeader, QColor(0, 70, 140));
    lblHeader = Beschriftung(picHeader, "lblHeader", ueberschrift);
    Hervorheben(lblHeader, 1.3);
    lblHeader->setWordWrap(true);
    lblErklaerung = Beschriftung(picHeader, "lblErklaerung", erklaerung);
    lblErklaerung->setWordWrap(true);
    // Without an explanation the label is hidden, so the layout reserves no room for it.
    lblErklaerung->setVisible(!erklaerung.isEmpty());
    auto* kopf = new QVBoxLayout(picHeader);
    kopf->addWidget(lblHeader);
    kopf->addWidget(lblErklaerung);

    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));

    picFooter = Benannt(new QFrame(this), "picFooter");
    picFooter->setFrameShape(QFrame::StyledPanel);
    lblSchritt = Beschriftung(picFooter, "lblSchritt", QStringLiteral("Schritt ") + QString::number(schritt));
    cmdZurueck = Benannt(new QPushButton(QStringLiteral(" Zurück"), picFooter), "cmdZurueck");
    cmdWeiter = Benannt(new QPushButton(QStringLiteral("Weiter "), picFooter), "cmdWeiter");
    cmdWeiter->setDefault(true);
    auto* fuss = new QHBoxLayout(picFooter);
    fuss->addWidget(lblSchritt);
    fuss->addStretch();
    fuss->addWidget(cmdZurueck);
    fuss->addWidget(cmdWeiter);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(picHeader);
    gesamt->addWidget(m_inhalt, 1);
    gesamt->addWidget(picFooter);

    connect(cmdZurueck, &QPushButton::clicked, this, &Assistentenschritt::cmdZurueck_Click);
    // The slot is virtual, so the click reaches the override of the derived step although the
    // connection is made in the base constructor.
    connect(cmdWeiter, &QPushButton::clicked, this, &Assistentenschritt::cmdWeiter_Click);
    // Until a later step is available, Weiter of the step before it stays off.
    if (schritt < AssistentSchritte)
        cmdWeiter->setEnabled(FensterartBekannt(AssistentSchrittName(schritt + 1)));
}

void Assistentenschritt::weitergehen()
{
    if (m_schritt == 1) {
        AssistentSchrittZeigen(2);
        hide();
        return;
    }
    hide();
    AssistentSchrittZeigen(m_schritt + 1);
}

void Assistentenschritt::cmdZurueck_Click()
{
    if (m_schritt == 1) {
        // Back to the import settings, which the start may have hidden.
        Form<frmImport>().zeigen();
        FensterRegister::entladen(this);
        return;
    }
    if (m_schritt == 2) {
        // Unloading comes first, and only a free function with a fixed number follows, so no
        // member is used after this window has been given up.
        FensterRegister::entladen(this);
        AssistentSchrittZeigen(1);
        return;
    }
    // From step 3 on the window is only hidden, so its controls keep their contents for the next
    // visit.
    hide();
    AssistentSchrittZeigen(m_schritt - 1);
}
