#include "app/fenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

struct Eintrag {
    QString name;
    QPointer<QWidget> fenster;
};

QList<Eintrag>& registerListe()
{
    static QList<Eintrag> liste;
    return liste;
}

void aufraeumen()
{
    auto& l = registerListe();
    l.removeIf([](const Eintrag& e) { return e.fenster.isNull(); });
}

} // namespace

Fenster::Fenster(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Fenster::zeigen()
{
    show();
    raise();
    activateWindow();
}

int Fenster::modalZeigen(QWidget* besitzer)
{
    if (besitzer && parentWidget() != besitzer)
        setParent(besitzer, windowFlags());
    setModal(true);
    return exec();
}

void Fenster::closeEvent(QCloseEvent* e)
{
    if (!beimSchliessen()) {
        e->accept();
        return;
    }
    e->accept();
    if (FensterRegister::finden(objectName()) == this)
        FensterRegister::entladen(this);
}

void Fenster::reject()
{
    close();
    if (isVisible())
        QDialog::reject();
}

QWidget* FensterRegister::finden(const QString& name)
{
    aufraeumen();
    for (const Eintrag& e : registerListe())
        if (e.name == name)
            return e.fenster;
    return nullptr;
}

QList<QWidget*> FensterRegister::geladene()
{
    aufraeumen();
    QList<QWidget*> out;
    for (const Eintrag& e : registerListe())
        out.append(e.fenster);
    return out;
}

void FensterRegister::anmelden(QWidget* fenster, const QString& name)
{
    fenster->setObjectName(name);
    registerListe().append({name, fenster});
}

void FensterRegister::entladen(QWidget* fenster)
{
    if (!fenster)
        return;
    auto& l = registerListe();
    const auto vorher = l.size();
    l.removeIf([fenster](const Eintrag& e) { return e.fenster == fenster; });
    if (l.size() == vorher)
        return; // not loaded (or already being unloaded)
    if (auto* f = qobject_cast<Fenster*>(fenster))
        f->beimEntladen();
    if (auto* d = qobject_cast<QDialog*>(fenster); d && d->isModal() && d->isVisible())
        d->done(QDialog::Rejected);
    fenster->hide();
    fenster->deleteLater();
}

void FensterRegister::entladen(const QString& name)
{
    entladen(finden(name));
}

void FensterRegister::alleEntladen()
{
    for (QWidget* w : geladene())
        entladen(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool FormGeladen(const QString& name)
{
    const QString gesucht = name.toLower();
    for (QWidget* w : FensterRegister::geladene())
        if (w->objectName().toLower() == gesucht)
            return true;
    return false;
}

void AlleFormsEntladen()
{
    for (QWidget* w : FensterRegister::geladene())
        if (w->objectName() != QLatin1String("frmMain"))
            FensterRegister::entladen(w);
    FensterRegister::entladen(QStringLiteral("frmMain"));
    // Hidden windows do not end the event loop by themselves; the main window gone, the program ends.
    QCoreApplication::exit(0);
}

void HintergrundfarbeSetzen(QWidget* fenster)
{
    if (!fenster)
        return;
    const QColor farbe = QApplication::palette().color(QPalette::Base);
    const auto felder = fenster->findChildren<QWidget*>();
    for (QWidget* w : felder) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, farbe);
            w->setPalette(p);
        }
    }
}

namespace {

void tasteSenden(QWidget* ziel, int taste, Qt::KeyboardModifiers mod, const QString& text = QString())
{
    QKeyEvent druck(QEvent::KeyPress, taste, mod, text);
    QKeyEvent los(QEvent::KeyRelease, taste, mod, text);
    QApplication::sendEvent(ziel, &druck);
    QApplication::sendEvent(ziel, &los);
}

} // namespace

void TastenSenden(const QString& tasten, bool warten)
{
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel)
        ziel = QApplication::activeWindow();
    if (!ziel)
        return;
    QString rest = tasten;
    while (!rest.isEmpty()) {
        ziel = QApplication::focusWidget() ? QApplication::focusWidget() : ziel;
        if (rest.startsWith(QLatin1String("{TAB}"), Qt::CaseInsensitive)) {
            if (QWidget* fenster = ziel->window()) {
                QWidget* naechstes = ziel->nextInFocusChain();
                while (naechstes && naechstes != ziel &&
                       (!(naechstes->focusPolicy() & Qt::TabFocus) || !naechstes->isVisible() ||
                        !naechstes->isEnabled() || naechstes->window() != fenster))
                    naechstes = naechstes->nextInFocusChain();
                if (naechstes)
                    naechstes->setFocus(Qt::TabFocusReason);
            }
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("%{DOWN}"), Qt::CaseInsensitive)) {
            if (auto* combo = qobject_cast<QComboBox*>(ziel))
                combo->showPopup();
            else
                tasteSenden(ziel, Qt::Key_Down, Qt::AltModifier);
            rest.remove(0, 7);
        } else if (rest.startsWith(QLatin1String("{ENTER}"), Qt::CaseInsensitive)) {
            if (auto* knopf = qobject_cast<QAbstractButton*>(ziel))
                knopf->click();
            else
                tasteSenden(ziel, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            rest.remove(0, 7);
        } else {
            const QChar c = rest.at(0);
            tasteSenden(ziel, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            rest.remove(0, 1);
        }
    }
    if (warten)
        QCoreApplication::processEvents();
}

void ListeSortieren(QListWidget* liste)
{
    if (!liste)
        return;
    const QString trenner = QStringLiteral("\u00A6\u00A6");
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i)
        eintraege.append(liste->item(i)->text());
    if (eintraege.isEmpty())
        return;
    const QStringList teile = eintraege.join(trenner).split(trenner);
    const bool warSichtbar = !liste->isHidden();
    liste->clear();
    liste->hide();
    QStringList sortiert;
    for (const QString& t : teile) {
        qsizetype pos = 0;
        while (pos < sortiert.size() && QString::compare(sortiert.at(pos), t, Qt::CaseSensitive) <= 0)
            ++pos;
        sortiert.insert(pos, t);
    }
    liste->addItems(sortiert);
    if (warSichtbar)
        liste->show();
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}
