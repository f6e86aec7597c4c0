#pragma once
// Runs a check when a field loses the focus to another control of the
// program; leaving the whole window or opening a menu does not count. The
// check returns true when it put the focus back into the field, which then
// keeps its selection.

#include <QEvent>
#include <QFocusEvent>
#include <QObject>

#include <functional>

class FokusVerlust : public QObject {
public:
    FokusVerlust(QObject* feld, std::function<bool()> pruefung)
        : QObject(feld)
        , m_pruefung(std::move(pruefung))
    {
        feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*feld*/, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            return false;
        return m_pruefung();
    }

private:
    std::function<bool()> m_pruefung;
};
