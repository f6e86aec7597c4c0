/*
 * Builds the common frame of the wizard's steps and switches the main window on and off. The
 * constructor stacks header, content area and footer; a step then fills the content area and may
 * add footer buttons. The main window is looked up by name on each call, so no pointer to it is
 * kept.
 */
#include "schoolyear/abgleichschritt.h"

#include "app/bausteine.h"
#include "app/steuerelemente.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void HauptfensterZeigen()
{
    // Nothing happens when no window of that name is found.
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain"))) {
        haupt->show();
        haupt->raise();
    }
}

void HauptfensterVerbergen()
{
    if (QWidget* haupt = FensterRegister::finden(QStringLiteral("frmMain")))
        haupt->hide();
}

Abgleichschritt::Abgleichschritt(const QString& name, int schritt, const QString& unterueberschrift)
{
    setObjectName(name);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    picHeader = Benannt(new QFrame(this), "picHeader");
    Farbfeld(picHeader, QColor(0, 70, 140));
    lblHeader = Beschriftung(picHeader, "lblHeader", QStringLiteral("Schritt %1:").arg(schritt));
    Hervorheben(lblHeader, 1.3);
    lblUnterueberschrift = Beschriftung(picHeader, "lblUnterueberschrift", unterueberschrift);
    lblUnterueberschrift->setWordWrap(true);
    Hervorheben(lblUnterueberschrift);
    auto* kopf = new QVBoxLayout(picHeader);
    kopf->addWidget(lblHeader);
    kopf->addWidget(lblUnterueberschrift);

    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));

    picFooter = Benannt(new QFrame(this), "picFooter");
    picFooter->setFrameShape(QFrame::StyledPanel);
    lblSchritt = Beschriftung(picFooter, "lblSchritt", QStringLiteral("Schritt %1").arg(schritt));
    Hervorheben(lblSchritt);
    cmdZurueck = Benannt(new QPushButton(QStringLiteral("Zurück"), picFooter), "cmdZurueck");
    cmdWeiter = Benannt(new QPushButton(QStringLiteral("  Weiter "), picFooter), "cmdWeiter");
    cmdWeiter->setDefault(true);
    auto* fuss = new QHBoxLayout(picFooter);
    fuss->addWidget(lblSchritt);
    fuss->addStretch();
    fuss->addWidget(cmdZurueck);
    fuss->addWidget(cmdWeiter);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addWidget(picHeader);
    // Only the content area has a stretch factor, so it takes the extra height when the window
    // grows.
    gesamt->addWidget(m_inhalt, 1);
    gesamt->addWidget(picFooter);
}

void Abgleichschritt::knopfHinzufuegen(QPushButton* knopf)
{
    // The cast holds only while the constructor gives the footer a QHBoxLayout.
    auto* fuss = static_cast<QHBoxLayout*>(picFooter->layout());
    knopf->setParent(picFooter);
    // With label, stretch and two buttons the count is 4, so the first extra button goes to index
    // 2, right after the stretch; the next goes to 3, to the right of the first.
    fuss->insertWidget(fuss->count() - 2, knopf);
}

// A step that overrides this must call it too, or a hidden main window stays hidden.
void Abgleichschritt::beimEntladen()
{
    HauptfensterZeigen();
}
