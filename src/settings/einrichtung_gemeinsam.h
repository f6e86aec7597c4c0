#pragma once
// What the setup wizard's steps share: the domain's distinguished name read
// through the domain's RootDSE, the heading of a step and its picture label,
// the tree with its buttons, the questions before removing or renaming an
// entry and the creation run shown in the result window.

#include <QObject>
#include <QPushButton>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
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

// Adds to the window's layout the tree with the buttons beside it (add,
// remove, rename, a gap, create) and below them the step label with the
// buttons back and next.
void EinrichtungBaumUndKnoepfe(QVBoxLayout* l, QWidget* baum, QPushButton* hinzufuegen,
                               QPushButton* entfernen, QPushButton* umbenennen, QPushButton* anlegen,
                               QLabel* schritt, QPushButton* zurueck, QPushButton* weiter);

// Connects the buttons a step shares to its handlers of the same names;
// `anlegen` is the step's create button with its handler.
template <class Schritt>
void EinrichtungKnoepfeVerbinden(Schritt* s, QPushButton* anlegen, void (Schritt::*anlegenClick)())
{
    QObject::connect(s->cmdHinzufuegen, &QPushButton::clicked, s, &Schritt::cmdHinzufuegen_Click);
    QObject::connect(s->cmdEntfernen, &QPushButton::clicked, s, &Schritt::cmdEntfernen_Click);
    QObject::connect(s->cmdUmbenennen, &QPushButton::clicked, s, &Schritt::cmdUmbenennen_Click);
    QObject::connect(anlegen, &QPushButton::clicked, s, anlegenClick);
    QObject::connect(s->cmdWeiter, &QPushButton::clicked, s, &Schritt::cmdWeiter_Click);
    QObject::connect(s->cmdZurueck, &QPushButton::clicked, s, &Schritt::cmdZurueck_Click);
}

// Asks whether the entry shall be removed ("Eintrag löschen") or renamed
// ("Eintrag editieren"); true on yes.
bool EinrichtungEntfernenBestaetigt(const QString& eintrag);
bool EinrichtungUmbenennenBestaetigt(const QString& eintrag);

// A creation run: the wait cursor, `fehler` set to 0, the result window shown
// with the columns `spalte`, "Parent-OU", "Meldung", its bar from 1 to
// `maximum` and the text `info`; then `lauf`; then "Fertig! - <fehler> Fehler
// aufgetreten...", the bar full, the cursor back and the directory marked as changed.
// The result row of one object of a creation run: on success picture
// `bildOk` and "o.k. erfolgreich angelegt!", else picture `bildFehler`,
// "Fehler! -> " + `fehlertext`, `fehler` counted up and the directory's last
// error cleared; then the window redrawn and its columns fitted.
void EinrichtungErgebnisZeile(bool ok, const QString& name, const QString& container,
                              const QString& fehlertext, int bildOk, int bildFehler, int& fehler);

void EinrichtungAnlegenLauf(const QString& spalte, int maximum, const QString& info, int& fehler,
                            const std::function<void()>& lauf);
