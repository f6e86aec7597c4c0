// Five address pairs (check box, pattern field, help and default button) and
// the on/off switch of the Office 365 settings, as one widget. The owning
// window gives the table of texts and defaults, the switch rule and where the
// help goes; the widget builds the controls and runs the buttons.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class Office365Felder : public QWidget {
    Q_OBJECT
public:
    // One pair: control names, caption, first pattern, help text and the
    // default button's title, question tail and the two default patterns.
    struct Reihe {
        const char* kasten;
        QString text;
        const char* feld;
        QString muster;
        bool an = false;
        const char* hilfe;
        const char* vorgabe;
        QString hilfeTitel;
        QString hilfeText;
        QString vorgabeTitel;
        QString schluss;
        QString wennLeer;
        QString ersetzen;
    };

    // Builds the switch (names chkSchalter / cmdSchalter) and the pairs as children of this widget.
    Office365Felder(const QList<Reihe>& reihen, const char* chkSchalter, const char* cmdSchalter,
                    QWidget* eltern = nullptr);

    // Where a help button's title and text go; without it the help buttons stay disabled.
    void hilfeZiel(std::function<void(const QString&, const QString&)> ziel);
    // Rule run after the switch changed caption, look and box; gets the new state.
    void schalterRegel(std::function<void(bool)> regel);
    // On or off look of the switch; caption and state stay.
    void schalterAussehenSetzen(bool ein);
    bool schalterEin() const { return m_ein; }

    QCheckBox* schalterKasten;
    QPushButton* schalterKnopf;
    QList<QCheckBox*> kaesten;
    QList<QLineEdit*> felder;
    QList<QToolButton*> hilfeKnoepfe;
    QList<QToolButton*> vorgabeKnoepfe;

private:
    void umschalten();

    QList<Reihe> m_reihen;
    std::function<void(const QString&, const QString&)> m_hilfe;
    std::function<void(bool)> m_regel;
    // State of the switch; off when the widget is created.
    bool m_ein = false;
};
