#pragma once
// A wait caption for the time of one piece of work: the window's title (or a
// label's text) shows it while the guard lives, and the text that stood there
// before comes back when the guard goes out of scope, whichever way the work
// ends.

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

class Wartetitel {
public:
    // The window's title.
    Wartetitel(QWidget* fenster, const QString& text);
    // The label's text.
    Wartetitel(QLabel* beschriftung, const QString& text);
    ~Wartetitel();
    Wartetitel(const Wartetitel&) = delete;
    Wartetitel& operator=(const Wartetitel&) = delete;

    // A later caption of the same work.
    void setzen(const QString& text);
    // The work is done: the text comes back now (before a closing message,
    // say), not only when the guard goes.
    void beenden();
    // The text that comes back (at first the one that stood there before).
    const QString& danach() const { return m_vorher; }
    void danachSetzen(const QString& text) { m_vorher = text; }

private:
    QPointer<QWidget> m_fenster;
    QPointer<QLabel> m_beschriftung;
    QString m_vorher;
};
