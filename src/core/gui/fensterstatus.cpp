#include "core/gui/fensterstatus.h"

#include "core/ansi.h"
#include "core/eigenedatei.h"
#include "core/konfiguration.h"
#include "core/logdatei.h"
#include "core/meldung.h"
#include "core/state.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

const QString Trenner = QStringLiteral(";");
const QString Eintragstrenner = QStringLiteral("[#]");

// Wait cursor for the time of one operation.
class Wartecursor {
public:
    Wartecursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_aktiv = true;
        }
    }
    ~Wartecursor()
    {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;

private:
    bool m_aktiv = false;
};

// Decimal comma, no thousands separator.
QLocale deutsch()
{
    QLocale l(QLocale::German, QLocale::Germany);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// A line break inside a value would split its record; it becomes a blank.
QString einzeilig(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool istPasswortfeld(const QLineEdit* feld)
{
    return feld->echoMode() != QLineEdit::Normal;
}

// A tree widget that stands in for a flat list with columns.
bool istListenansicht(const QTreeWidget* baum)
{
    if (baum->rootIsDecorated())
        return false;
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        if (baum->topLevelItem(i)->childCount() > 0)
            return false;
    return true;
}

// The window's own named controls, in creation order. Parts of composite
// controls (the line edit of a combo or spin box, the viewport of a list) and
// controls of other windows (owned dialogs, popups) do not count.
QList<QWidget*> steuerelemente(QWidget* fenster)
{
    QList<QWidget*> ergebnis;
    QWidget* eigenesFenster = fenster->window();
    const QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (w->objectName().isEmpty() || w->window() != eigenesFenster)
            continue;
        bool teil = false;
        for (QWidget* p = w->parentWidget(); p && p != fenster && !teil; p = p->parentWidget())
            teil = qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                   qobject_cast<QAbstractItemView*>(p);
        if (!teil)
            ergebnis.append(w);
    }
    return ergebnis;
}

QString satz(const QString& art, const QString& name, const QString& wert)
{
    return art + Trenner + name + Trenner + einzeilig(wert);
}

QString zahlAlsText(const QAbstractSpinBox* feld)
{
    if (auto* ganz = qobject_cast<const QSpinBox*>(feld))
        return QString::number(ganz->value());
    if (auto* komma = qobject_cast<const QDoubleSpinBox*>(feld))
        return deutsch().toString(komma->value(), 'f', komma->decimals());
    if (auto* datum = qobject_cast<const QDateTimeEdit*>(feld))
        return datum->dateTime().toString(datum->displayFormat());
    return QString();
}

QStringList saetze(QWidget* fenster)
{
    QStringList zeilen;
    for (QWidget* w : steuerelemente(fenster)) {
        const QString name = w->objectName();
        if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            if (!istPasswortfeld(feld))
                zeilen << satz(QStringLiteral("sevTextbox"), name, feld->text());
        } else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(w)) {
            zeilen << satz(QStringLiteral("sevTextbox"), name, mehrzeilig->toPlainText());
        } else if (auto* zahl = qobject_cast<QAbstractSpinBox*>(w)) {
            if (qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w) ||
                qobject_cast<QDateTimeEdit*>(w))
                zeilen << satz(QStringLiteral("sevTextbox"), name, zahlAlsText(zahl));
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            zeilen << satz(QStringLiteral("OptionButton"), name, FlagText(option->isChecked()));
        } else if (auto* haken = qobject_cast<QCheckBox*>(w)) {
            const int wert = haken->checkState() == Qt::Checked            ? 1
                             : haken->checkState() == Qt::PartiallyChecked ? 2
                                                                           : 0;
            zeilen << satz(QStringLiteral("CheckBox"), name, QString::number(wert));
        } else if (auto* liste = qobject_cast<QListWidget*>(w)) {
            QString wert;
            for (int i = 0; i < liste->count(); ++i)
                wert += Eintragstrenner + liste->item(i)->text();
            zeilen << satz(QStringLiteral("ListBox"), name, wert);
        } else if (auto* auswahl = qobject_cast<QComboBox*>(w)) {
            zeilen << satz(auswahl->isEditable() ? QStringLiteral("sevImageComboBox(Selected)")
                                                 : QStringLiteral("sevDropDownList(Selected)"),
                           name, auswahl->currentText());
        } else if (auto* baum = qobject_cast<QTreeWidget*>(w)) {
            if (!istListenansicht(baum))
                continue;
            for (int i = 0; i < baum->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* eintrag = baum->topLevelItem(i);
                QString wert;
                for (int spalte = 0; spalte < qMax(1, baum->columnCount()); ++spalte)
                    wert += Eintragstrenner + eintrag->text(spalte);
                zeilen << satz(QStringLiteral("ListView"), name, wert);
            }
        }
    }
    return zeilen;
}

struct Satz {
    QString art, name, wert;
};

// Kind, name and value of each line. The value is everything after the second
// ";", so a value that holds ";" itself comes back whole. A line with fewer
// than two ";" holds no value and is passed over.
QList<Satz> saetzeLesen(const QStringList& zeilen)
{
    QList<Satz> ergebnis;
    for (const QString& zeile : zeilen) {
        const qsizetype erstes = zeile.indexOf(Trenner);
        const qsizetype zweites = erstes < 0 ? -1 : zeile.indexOf(Trenner, erstes + 1);
        if (zweites < 0)
            continue;
        ergebnis.append(
            {zeile.left(erstes), zeile.mid(erstes + 1, zweites - erstes - 1), zeile.mid(zweites + 1)});
    }
    return ergebnis;
}

bool istFalsch(const QString& wert)
{
    return wert.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
           wert.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0;
}


void zahlSetzen(QAbstractSpinBox* feld, const QString& wert)
{
    bool ok = false;
    if (auto* ganz = qobject_cast<QSpinBox*>(feld)) {
        const int zahl = wert.trimmed().toInt(&ok);
        if (ok)
            ganz->setValue(zahl);
    } else if (auto* komma = qobject_cast<QDoubleSpinBox*>(feld)) {
        double zahl = deutsch().toDouble(wert.trimmed(), &ok);
        if (!ok)
            zahl = wert.trimmed().toDouble(&ok);
        if (ok)
            komma->setValue(zahl);
    } else if (auto* datum = qobject_cast<QDateTimeEdit*>(feld)) {
        const QDateTime zeit = QDateTime::fromString(wert.trimmed(), datum->displayFormat());
        if (zeit.isValid())
            datum->setDateTime(zeit);
    }
}

void anwenden(QWidget* w, const QString& wert)
{
    if (auto* feld = qobject_cast<QLineEdit*>(w)) {
        if (!istPasswortfeld(feld))
            feld->setText(wert);
    } else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(w)) {
        mehrzeilig->setPlainText(wert);
    } else if (auto* zahl = qobject_cast<QAbstractSpinBox*>(w)) {
        zahlSetzen(zahl, wert);
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        OptionSetzen(option, !istFalsch(wert));
    } else if (auto* haken = qobject_cast<QCheckBox*>(w)) {
        bool ok = false;
        const int zahl = wert.trimmed().toInt(&ok);
        if (ok && zahl >= 0 && zahl <= 2)
            haken->setCheckState(zahl == 1 ? Qt::Checked : zahl == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* liste = qobject_cast<QListWidget*>(w)) {
        liste->clear();
        const QStringList teile = wert.split(Eintragstrenner);
        for (qsizetype i = 1; i < teile.size(); ++i)
            liste->addItem(teile.at(i));
    } else if (auto* auswahl = qobject_cast<QComboBox*>(w)) {
        auswahl->setCurrentText(wert);
    } else if (auto* baum = qobject_cast<QTreeWidget*>(w)) {
        if (!istListenansicht(baum))
            return;
        const QStringList teile = wert.split(Eintragstrenner);
        if (teile.size() < 2)
            return;
        auto* eintrag = new QTreeWidgetItem(baum);
        eintrag->setText(0, teile.at(1));
        // Columns the list does not have are dropped.
        for (qsizetype i = 2; i < teile.size() && i - 1 < baum->columnCount(); ++i)
            eintrag->setText(int(i - 1), teile.at(i));
    }
}

} // namespace

QString Formularzustandsdatei(const QWidget* fenster)
{
    QString name = fenster->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(fenster->metaObject()->className());
    return FormularzustandsdateiVon(name);
}

QString FormularzustandsdateiVon(const QString& fenstername)
{
    return Modul.Programmpfad + QStringLiteral("Config/Forms/") + fenstername + QStringLiteral(".dat");
}

void FormularSpeichern(QWidget* fenster)
{
    if (fenster)
        FormularSpeichernUnter(fenster, Formularzustandsdatei(fenster));
}

void FormularSpeichernUnter(QWidget* fenster, const QString& dateiname)
{
    if (!fenster || dateiname.isEmpty())
        return;
    Wartecursor cursor;
    // Replaced whole; a file that cannot be written leaves the old one in
    // place. The states name accounts, servers and paths: the file is the
    // owner's alone, like its folder below the program folder.
    GeheimeTextdateiSchreiben(dateiname, saetze(fenster));
}

void FormularLaden(QWidget* fenster)
{
    if (fenster)
        FormularLadenVon(fenster, Formularzustandsdatei(fenster));
}

namespace {

// The states decide paths, servers and options of later runs: only a file of
// the program's user that nobody else may write is taken, whichever window
// or run reads it.
EigeneDateiGelesen zustandLesen(const QString& dateiname, QList<Satz>& saetze)
{
    EigeneDateiGelesen g = EigeneDateiLesen(dateiname);
    if (g.gelesen())
        saetze = saetzeLesen(AnsiZeilen(g.inhalt));
    return g;
}

} // namespace

EigeneDateiGelesen FormularzustandLesen(const QString& fenstername, QHash<QString, QString>& werte)
{
    QList<Satz> alle;
    const EigeneDateiGelesen g = zustandLesen(FormularzustandsdateiVon(fenstername), alle);
    // Records one after the other, in file order: the last one of a name wins.
    for (const Satz& s : std::as_const(alle))
        werte.insert(s.name, s.wert);
    return g;
}

void FormularLadenVon(QWidget* fenster, const QString& dateiname)
{
    if (!fenster || dateiname.isEmpty())
        return;
    QList<Satz> alle;
    const EigeneDateiGelesen g = zustandLesen(dateiname, alle);
    if (g.verweigert()) {
        Meldung(g.meldung(dateiname) +
                    QStringLiteral("\r\nDas Fenster öffnet ohne seine gespeicherten Einstellungen."),
                MB::Exclamation, QStringLiteral("Fenstereinstellungen"));
        return;
    }
    if (!g.gelesen())
        return;
    Wartecursor cursor;

    QHash<QString, QList<qsizetype>> nachName;
    for (qsizetype i = 0; i < alle.size(); ++i)
        nachName[alle.at(i).name].append(i);

    for (QWidget* w : steuerelemente(fenster)) {
        const auto treffer = nachName.constFind(w->objectName());
        if (treffer == nachName.constEnd())
            continue;
        // Records one after the other, in file order: the last one of a name wins.
        for (qsizetype i : *treffer)
            anwenden(w, alle.at(i).wert);
    }
}

void OptionSetzen(QRadioButton* option, bool an)
{
    if (an || !option->isChecked()) {
        option->setChecked(an);
        return;
    }
    // The checked button of an exclusive group refuses to be switched off.
    QButtonGroup* gruppe = option->group();
    const bool gruppeExklusiv = gruppe && gruppe->exclusive();
    const bool autoExklusiv = option->autoExclusive();
    if (gruppeExklusiv)
        gruppe->setExclusive(false);
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(autoExklusiv);
    if (gruppeExklusiv)
        gruppe->setExclusive(true);
}
