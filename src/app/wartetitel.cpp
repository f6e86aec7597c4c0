/*
 * Swaps the caption of a window or label through QPointers, so a write is skipped once that widget
 * is destroyed.
 */
#include "app/wartetitel.h"

#include <QLabel>
#include <QWidget>

Wartetitel::Wartetitel(QWidget* fenster, const QString& text)
    : m_fenster(fenster), m_vorher(fenster ? fenster->windowTitle() : QString())
{
    setzen(text);
}

Wartetitel::Wartetitel(QLabel* beschriftung, const QString& text)
    : m_beschriftung(beschriftung), m_vorher(beschriftung ? beschriftung->text() : QString())
{
    setzen(text);
}

Wartetitel::~Wartetitel()
{
    beenden();
}

void Wartetitel::beenden()
{
    if (m_beschriftung)
        m_beschriftung->setText(m_vorher);
    else if (m_fenster)
        m_fenster->setWindowTitle(m_vorher);
    // With both pointers empty, the destructor's later call does nothing and cannot overwrite a
    // text set since.
    m_beschriftung.clear();
    m_fenster.clear();
}

void Wartetitel::setzen(const QString& text)
{
    if (m_beschriftung) {
        m_beschriftung->setText(text);
        // Paints at once, as work that blocks the message loop would leave the old text visible.
        m_beschriftung->repaint();
    } else if (m_fenster) {
        m_fenster->setWindowTitle(text);
    }
}
