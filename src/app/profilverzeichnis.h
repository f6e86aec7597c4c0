#pragma once
// Creating one roaming-profile folder of a user on a file server: the one
// routine of the single-user creation, the user editor's profile save and the
// bulk change of profile paths; what differs between them are the options.

#include <QString>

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
// afterwards as asked.
[[nodiscard]] bool ProfilverzeichnisAnlegen(const QString& pfad,
                                            const ProfilverzeichnisOptionen& optionen = {});
// The same with only the second message's text chosen.
[[nodiscard]] bool ProfilverzeichnisAnlegen(const QString& pfad, const QString& abbruch);
