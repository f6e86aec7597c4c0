#pragma once
// What every test shares: its own temporary program folder, a scripted
// answerer for message boxes and file dialogs, and the test-data folder.

#include "core/meldung.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Gives the test its own empty program folder and fresh shared state; the
// folder is removed when the fixture ends.
class TestProgrammordner {
public:
    TestProgrammordner();
    ~TestProgrammordner();
    // The program folder with a trailing "/".
    QString pfad() const;
    // A path below the program folder.
    QString datei(const QString& relativ) const;
    // Writes raw bytes to a file below the program folder (creating folders).
    void schreiben(const QString& relativ, const QByteArray& inhalt) const;
    QByteArray lesen(const QString& relativ) const;

private:
    QTemporaryDir m_dir;
};

// Answers message boxes from a queue and records each one shown. With an
// empty queue it presses the box's default button, as Return does: the first
// (OK, Yes, Abort, Retry), or the second or third when the style's 256 or 512
// names it.
class MeldungsSkript : public MeldungsAnzeige {
public:
    struct Gezeigt {
        QString text;
        int stil;
        QString titel;
    };
    MeldungsSkript();
    ~MeldungsSkript() override;
    int zeigen(const QString& text, int stil, const QString& titel) override;
    // The texts of the boxes shown, in order.
    QStringList texte() const;
    // The boxes shown so far as "style|title|text"; the record is emptied.
    QStringList abholen();

    QList<int> antworten;
    QList<Gezeigt> gezeigt;

private:
    MeldungsAnzeige* m_vorher;
};

// Answers file dialogs from a queue of paths (empty: cancelled) and records titles.
class DateiDialogSkript : public DateiDialogAnzeige {
public:
    DateiDialogSkript();
    ~DateiDialogSkript() override;
    QString oeffnen(const QString& titel, const QString& start, const QString& filter) override;
    QString speichern(const QString& titel, const QString& start, const QString& filter) override;
    QString ordner(const QString& titel, const QString& start) override;

    QList<QString> antworten;
    QStringList titel;

private:
    QString naechste(const QString& t);
    DateiDialogAnzeige* m_vorher;
};

// Path of a file in the tests' data folder.
QString Testdaten(const QString& relativ);

// Whether the tests run under CI (CI=true). There the test script starts every
// service the tests talk to (Samba DC, FTP server) or stops, so a test that
// cannot set up its service has found a fault, not a machine without it.
bool UnterCi();

// For a test whose service cannot be set up (no DC, its OU or working folder
// refused): under CI the test fails with the reason, elsewhere it skips with it.
#define DIENST_FEHLT(grund)                                                                                  \
    do {                                                                                                     \
        const QByteArray dienstGrund_ = QString(grund).toUtf8();                                             \
        if (UnterCi())                                                                                       \
            QFAIL(("Dienst nicht eingerichtet (unter CI ein Fehler): " + dienstGrund_).constData());         \
        QSKIP(dienstGrund_.constData());                                                                     \
    } while (false)

// The debug log of the program folder as text; empty when none was written.
QString DebuglogText();
// The texts of the debug log's lines, each without its time stamp.
QStringList DebuglogTexte();
// Removes the debug log.
void DebuglogLeeren();
