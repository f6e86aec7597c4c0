#pragma once
// The rows of the disk-quota pages that set a quota for new or edited users.

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// The switch over three columns; "Standard-Kontingent:" and
// "Standard-Warnschwelle:" each with its field and "MB"; "Speicher
// beschränken auf Laufwerk:" with the drive box over the columns given.
// Column 3 takes the spare width; further rows may follow from row 4.
QGridLayout* Quotaraster(QWidget* eltern, QCheckBox* schalter, QLineEdit* kontingent, QLineEdit* warnschwelle,
                         QComboBox* laufwerk, int laufwerkSpalten = 1);
