#pragma once
// Controls made with their name as objectName, the way the window-state files,
// the pickers and the tests find them. Names are UTF-8, so "cmdZurück" stays whole.

#include <QObject>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

template <class T> T* Benannt(T* steuerelement, const char* name)
{
    steuerelement->setObjectName(QString::fromUtf8(name));
    return steuerelement;
}

QLineEdit* Textfeld(QWidget* eltern, const char* name, const QString& text = {});
QCheckBox* Haken(QWidget* eltern, const char* name, const QString& text, bool an = false);
QRadioButton* Option(QWidget* eltern, const char* name, const QString& text, bool an = false);

// A check box's entry text: "1" or "0".
QString HakenText(const QCheckBox* haken);
