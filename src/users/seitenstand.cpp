/*
 * Takes a snapshot of the input widgets below a page, compares the page with it and restores it.
 * wertLesen turns each supported widget into one QVariant; merken stores that value with the
 * enabled, visibility and list state, geaendert reads it again through the same function, and
 * zuruecksetzen writes it back by the widget's type. The type chains in wertLesen and
 * zuruecksetzen must therefore stay in step. Until merken has run, the snapshot is empty:
 * geaendert returns false and zuruecksetzen does nothing.
 */
#include "users/seitenstand.h"

#include "app/Anmeldezeitenraster.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

// Defined here, where QListWidgetItem is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete the stored clones.
Seitenstand::~Seitenstand() = default;

// An invalid QVariant means the widget is not tracked: merken skips labels, containers and plain
// buttons without a "Value" property.
QVariant Seitenstand::wertLesen(QWidget* w)
{
    if (auto* z = qobject_cast<Zeitknopf*>(w))
        return z->erlaubt();
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        return k->isCheckable() ? QVariant(k->isChecked()) : k->property("Value");
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        // Text and check state go into one string per entry, so a ticked "Vertrieb" reads
        // "Vertrieb|2". Order and duplicates count as content, the selection does not.
        QStringList texte;
        for (int i = 0; i < l->count(); ++i)
            texte << l->item(i)->text() + QLatin1Char('|') + QString::number(l->item(i)->checkState());
        return texte;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

void Seitenstand::merken(QWidget* seite, const QSet<QString>& ohneVergleich)
{
    // Cleared before the null check, so a null page leaves an empty snapshot, not the previous
    // page's.
    m_felder.clear();
    if (!seite)
        return;
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        // The line edit inside an editable combo box is the box's own.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        const QVariant wert = wertLesen(w);
        if (!wert.isValid())
            continue;
        Feld f;
        f.w = w;
        f.wert = wert;
        f.aktiv = !w->testAttribute(Qt::WA_Disabled);
        // Only a control shown or hidden on purpose keeps that state; the
        // others follow their page.
        f.sichtbarkeitGesetzt = w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        f.versteckt = w->isHidden();
        f.vergleichen = !ohneVergleich.contains(w->objectName());
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            // The list deletes its own items on clear(), so the snapshot keeps clones that it
            // owns.
            for (int i = 0; i < l->count(); ++i)
                f.eintraege.emplace_back(l->item(i)->clone());
            f.zeile = l->currentRow();
        }
        m_felder.push_back(std::move(f));
    }
}

bool Seitenstand::geaendert() const
{
    // The QPointer turns null when its widget is destroyed; such a field is no change.
    for (const Feld& f : m_felder)
        if (f.vergleichen && f.w && wertLesen(f.w) != f.wert)
            return true;
    return false;
}

void Seitenstand::zuruecksetzen() const
{
    for (const Feld& f : m_felder) {
        QWidget* w = f.w;
        if (!w)
            continue;
        // Keeps slots on the widget's own signals from reacting to the restore. Whatever they
        // would have switched is restored from the snapshot instead.
        const QSignalBlocker still(w);
        if (auto* z = qobject_cast<Zeitknopf*>(w))
            z->zustandSetzen(f.wert.toBool());
        else if (auto* k = qobject_cast<QAbstractButton*>(w)) {
            if (k->isCheckable())
                k->setChecked(f.wert.toBool());
            else
                k->setProperty("Value", f.wert);
        } else if (auto* t = qobject_cast<QLineEdit*>(w))
            t->setText(f.wert.toString());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentText(f.wert.toString());
        else if (auto* l = qobject_cast<QListWidget*>(w)) {
            l->clear();
            // Cloned again because the list takes ownership of what it is given; the snapshot
            // stays whole and can be restored more than once.
            for (const auto& e : f.eintraege)
                l->addItem(e->clone());
            l->setCurrentRow(f.zeile);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(f.wert.toString());
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(f.wert.toString());
        w->setEnabled(f.aktiv);
        if (f.sichtbarkeitGesetzt)
            w->setHidden(f.versteckt);
    }
}
