#pragma once
// Creating one roaming-profile folder of a user on a file server: the one
// routine of the single-user creation, the user editor's profile save and the
// bulk change of profile paths; what differs between them are the options.

#include <QString>
#include <QStringList>

#include <functional>

struct ProfilverzeichnisOptionen {
    // Text of the second failure message (before "Bitte den Pfad überprüfen!").
    QString abbruch = QStringLiteral("Abbruch der Sammeländerung");
    // After the success line the folder's inheritance is reset
    // (VererbungZuruecksetzen), also for a folder that existed before.
    bool vererbungZuruecksetzen = false;

    // The single-user creation run.
    static ProfilverzeichnisOptionen Einzeluser() { return {}; }
    // The user editor's profile save.
    static ProfilverzeichnisOptionen UserEditor()
    {
        return {QStringLiteral("Abbruch der Verzeichnisänderung"), false};
    }
    // The bulk change of profile paths.
    static ProfilverzeichnisOptionen Sammelaenderung()
    {
        return {QStringLiteral("Abbruch der Sammeländerung"), true};
    }
};

// Creates the folder (missing parents too) or takes an existing one over
// unchanged; sets no rights (the bulk option only resets the inheritance).
// Reports in the result window's info line and the debug log; a folder that
// cannot be created (or, with the bulk option, keeps what it inherited)
// gives two messages and an error line. True when the folder exists
// afterwards as asked. A folder the server does not answer for, or a parent
// on its way, is neither made nor taken over: false, and `nichtPruefbar`
// (if given) receives "<ordner> nicht prüfbar - <grund>" for the caller's row.
[[nodiscard]] bool ProfilverzeichnisAnlegen(const QString& pfad,
                                            const ProfilverzeichnisOptionen& optionen = {},
                                            QString* nichtPruefbar = nullptr);
// Every folder of `ordner` in turn, as above: those there afterwards, the
// only ones the caller's rights may go to. Each other one is handed to
// `fehlgeschlagen` with its reason when the server did not answer for it
// (ProfilverzeichnisAnlegen's `nichtPruefbar`), else with an empty one.
[[nodiscard]] QStringList ProfilverzeichnisseAnlegen(
    const QStringList& ordner, const ProfilverzeichnisOptionen& optionen,
    const std::function<void(const QString& ordner, const QString& grund)>& fehlgeschlagen);
// The same with only the second message's text chosen.
[[nodiscard]] bool ProfilverzeichnisAnlegen(const QString& pfad, const QString& abbruch);
