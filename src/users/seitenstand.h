#pragma once
// What the input controls of one page of a window hold (texts, boxes,
// options, list entries, logon-hour cells), taken when the page was loaded or
// saved: tells whether the user changed the page since, and puts it back.

#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

class QListWidgetItem;

class Seitenstand {
public:
    Seitenstand() = default;
    Seitenstand(Seitenstand&&) = default;
    Seitenstand& operator=(Seitenstand&&) = default;
    ~Seitenstand();

    // Takes the page's state. Controls named in `ohneVergleich` are put back
    // by zuruecksetzen but do not count as a change (lists of choices).
    void merken(QWidget* seite, const QSet<QString>& ohneVergleich = {});
    // True when a control of the page holds something else than when taken.
    bool geaendert() const;
    // Puts every control back as it was taken.
    void zuruecksetzen() const;

private:
    struct Feld {
        QPointer<QWidget> w;
        QVariant wert;
        bool aktiv = true;
        bool versteckt = false;
        bool sichtbarkeitGesetzt = false;
        bool vergleichen = true;
        std::vector<std::unique_ptr<QListWidgetItem>> eintraege;
        int zeile = -1;
    };
    static QVariant wertLesen(QWidget* w);
    std::vector<Feld> m_felder;
};
