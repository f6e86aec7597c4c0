#pragma once
// The import settings record: the controls of frmImport that belong to a line
// of a configuration file, and the form in which each value is stored. The
// window's opening, the loading and saving of configurations and the default
// configuration all go through this one table.

#include <QList>
#include <QString>
#include <optional>

class QDateTime;
class QWidget;

enum class Speicherform {
    Text,              // text box or drop-down box: the text unchanged
    Kontrollkaestchen, // check box: "1" checked, "0" unchecked
    Option,            // option button: "True" or "False"
    Liste,             // list: the entries joined by ","
    Laufwerk,          // drive list: the drive as "D:"
    Schema,            // login-name scheme: the number 1 to 12 of the options opt1 to opt12
};

struct ImportZeile {
    int zeile;
    const char* steuerelement; // objectName of the control ("opt" for the scheme options)
    Speicherform form;
};

// Every line of the record, in line order.
const QList<ImportZeile>& ImportDatensatz();
// The entry of that line; nullptr for a line the window does not hold.
const ImportZeile* ImportZeileFuer(int zeile);

// The value of the control in its stored form; empty when the window lacks the
// control (or, for the scheme, when no option is selected).
std::optional<QString> ImportWertLesen(const QWidget* fenster, const ImportZeile& eintrag);
// Puts a stored value into the control. A value that does not convert to the
// control's kind leaves the control as it was and gives false. The scheme line
// also sets LoginnamenSchema: a number outside 1 to 12 selects no option (the
// one selected before stays); text changes nothing.
bool ImportWertSetzen(QWidget* fenster, const ImportZeile& eintrag, const QString& wert);
// Shorthand for the entry of that line.
bool ImportZeileSetzen(QWidget* fenster, int zeile, const QString& wert);

// Name of the import run's log: year, month, day, "_", hour, minute, ".txt".
QString ImportLogdateiName(const QDateTime& zeit);

