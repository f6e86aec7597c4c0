#pragma once
// The target fields of the user import: what a column of an import file can
// stand for, in the fixed order that saved configurations and the run rely on.

// Fills entries 1 to 49 of Modul.Feldzuordnungen with the user import's
// target fields, each with column 0, and sets ZielfeldAnzahl to 49. Entry 1
// ("Loginname") is the only mandatory one.
void BenutzerimportFelderSetzen();
