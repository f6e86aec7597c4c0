#pragma once
// What the window tests share for driving a window by its controls' names: a
// stand-in window entered under another folder's name, a list's entries, a
// control's state as text, one step (a click or a text typed) given as text,
// the texts the designer gave the window and its controls, and an input
// dialog answered.

#include "app/fenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// A window that stands in for one of another folder or a later step.
class Platzhalter : public Fenster {
public:
    explicit Platzhalter(const QString& name) { setObjectName(name); }
};

// The texts of a list's entries.
inline QStringList Eintraege(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// A control's state as text: a check box or option "1"/"0", a text or
// drop-down box its text, a label its text, a list its items joined by "|";
// "name:aktiv" gives the enabled state.
inline QString Zustand(const QWidget* fenster, const QString& schluessel)
{
    const QString name = schluessel.section(QLatin1Char(':'), 0, 0);
    auto* w = fenster->findChild<QWidget*>(name);
    if (!w)
        return QStringLiteral("<fehlt>");
    if (schluessel.endsWith(QLatin1String(":aktiv")))
        return w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return Eintraege(l).join(QLatin1Char('|'));
    return QStringLiteral("<unbekannt>");
}

// "name" clicks the control (with nurAktiv the test fails when it is
// disabled); "name=text" sets the text of a text or drop-down box.
inline void Schritt(QWidget* fenster, const QString& s, bool nurAktiv = true)
{
    const QString name = s.section(QLatin1Char('='), 0, 0);
    auto* w = fenster->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    if (!s.contains(QLatin1Char('='))) {
        auto* k = qobject_cast<QAbstractButton*>(w);
        QVERIFY2(k && (!nurAktiv || k->isEnabled()), qPrintable(name));
        k->click();
    } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
        t->setText(s.section(QLatin1Char('='), 1));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(s.section(QLatin1Char('='), 1));
    } else {
        QFAIL(qPrintable(name));
    }
}

// The window's title (steuerelement empty) or the text of the label, text box,
// button or group box of that name; "<fehlt>" or "<kein Text>" else.
inline QString DesignText(const QWidget* fenster, const QString& steuerelement)
{
    if (steuerelement.isEmpty())
        return fenster->windowTitle();
    auto* w = fenster->findChild<QWidget*>(steuerelement);
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* k = qobject_cast<QPushButton*>(w))
        return k->text();
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w))
        return Zustand(fenster, steuerelement);
    return w ? QStringLiteral("<kein Text>") : QStringLiteral("<fehlt>");
}

// Answers the next modal input dialog once it is shown (looking again every
// 10 ms, `versuche` times at most): "Abbruch" cancels it, any other text is
// entered and accepted. The dialog's title goes to *titel when given.
inline void EingabeBeantworten(const QString& antwort, QString* titel = nullptr, int versuche = 50)
{
    QTimer::singleShot(10, [antwort, titel, versuche] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box) {
            if (versuche > 0)
                EingabeBeantworten(antwort, titel, versuche - 1);
            return;
        }
        if (titel)
            *titel = box->windowTitle();
        if (antwort == QLatin1String("Abbruch")) {
            box->reject();
        } else {
            box->setTextValue(antwort);
            box->accept();
        }
    });
}
