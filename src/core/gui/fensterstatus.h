#pragma once
// Window-state files: a window keeps the state of its input controls between
// two openings in Config/Forms/<window name>.dat below the program folder.
// One line per control (Windows-1252, CR LF): kind word;control name;value.
//
// Controls are found by walking the window's child widgets (creation order);
// each named control of a known kind writes its record:
//   QLineEdit (normal echo)        "sevTextbox"                   text
//   QPlainTextEdit                 "sevTextbox"                   text, line breaks as blanks
//   QSpinBox, QDoubleSpinBox,
//   QDateTimeEdit                  "sevTextbox"                   value as shown
//   QRadioButton                   "OptionButton"                 True / False
//   QCheckBox                      "CheckBox"                     0 off, 1 on, 2 grey
//   QListWidget                    "ListBox"                      "[#]item" for every item
//   QComboBox, editable            "sevImageComboBox(Selected)"   current text
//   QComboBox, drop-down list      "sevDropDownList(Selected)"    current text
//   QTreeWidget used as a flat list
//   (no root decoration, no child items)
//                                  "ListView", one record per item: "[#]text[#]column 2[#]…"
// Password fields (QLineEdit with any echo mode other than Normal) are neither
// written nor restored, so no secret lands in clear text on disk.
//
// Reading applies every record whose name equals the control's name (case
// counts) to that control by the control's own kind; the kind word of the file
// is not looked at, so files with the older kind words (sevOption, sevCheck,
// sevTextbox, DriveListBox, …) read the same. Every line of the file counts
// (however many there are), and a value keeps any ";" it holds. Lines that
// cannot be understood are passed over. None of the operations shows a message.

#include "core/eigenedatei.h"

#include <QHash>
#include <QString>

class QWidget;

// Writes the window's state to Config/Forms/<window name>.dat.
void FormularSpeichern(QWidget* fenster);
// Writes the same records to the given file (replaced whole).
void FormularSpeichernUnter(QWidget* fenster, const QString& dateiname);
// Restores the window's controls from Config/Forms/<window name>.dat when it exists.
void FormularLaden(QWidget* fenster);
// Restores the window's controls from the given file when it exists.
void FormularLadenVon(QWidget* fenster, const QString& dateiname);

// Path of the window's state file: Config/Forms/<name>.dat below the program
// folder; the name is the window's objectName (its class name when unnamed).
QString Formularzustandsdatei(const QWidget* fenster);
// The same for the window of that name, whether it is open or not.
QString FormularzustandsdateiVon(const QString& fenstername);

// The saved state of the window of that name, whether it is open or not:
// each control's value by its name (the last record of a name wins), read by
// the same rule as FormularLaden. Gelesen with the values, Fehlt, or
// Verweigert with its reason (nothing in `werte`); shows no message.
EigeneDateiGelesen FormularzustandLesen(const QString& fenstername, QHash<QString, QString>& werte);

// Selects or clears an option button, also the checked one of an exclusive group.
class QRadioButton;
void OptionSetzen(QRadioButton* option, bool an);
