#pragma once
// What the setup wizard's steps share: the domain's distinguished name read
// through the domain's RootDSE, the heading of a step and its picture label.

#include <QString>

class QLabel;
class QWidget;

// "DefaultNamingContext" of "LDAP://" + Modul.Domaene + "/RootDSE"; empty
// (ok false) when the domain does not answer.
QString EinrichtungDomaenenDn(bool* ok = nullptr);

// The heading block of a wizard window: bold title ("Schritt 1: " and the
// step's name), the explaining text below it, on the window's base colour.
QWidget* EinrichtungKopf(QWidget* eltern, const QString& schritt, const QString& titel,
                         const QString& erklaerung);
// The step label beside the buttons ("Schritt 1"), named lblSchritt.
QLabel* EinrichtungSchrittLabel(QWidget* eltern, const QString& text);

// Current date as the short date ("dd.MM.yyyy") and with the time
// ("dd.MM.yyyy HH:mm:ss"), as a German system writes them.
QString EinrichtungKurzdatum();
QString EinrichtungDatumZeit();
