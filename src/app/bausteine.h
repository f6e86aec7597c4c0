#pragma once
// Small building blocks the windows share: a plain named button, bold
// captions, the coloured band of a window's header.

#include <QPalette>
#include <QString>

class QColor;
class QPushButton;
class QWidget;

// A button with its name as objectName.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text);
// Bold; with a factor other than 1 also that much larger.
void Hervorheben(QWidget* w, qreal faktor = 1);
// Fills the control with the back colour, white text on it; gives that
// palette for the labels that stand on it.
QPalette Farbfeld(QWidget* w, const QColor& hintergrund);
