#pragma once
// Which servers a volume's quota defaults may be written to from here: the
// server's operating system as its computer object in the directory states it
// (operatingSystem, operatingSystemVersion). Remote writing needs version 5.1
// or later, compared as numbers ("10.0" lies above "5.1").

#include <QString>
#include <optional>

struct RechnerSystem {
    bool gelesen = false; // false: fehler holds why
    QString system;       // "Windows Server 2019 Standard"
    QString version;      // "10.0 (17763)"
    QString fehler;
};

// Reads the computer object of the server (its name as in the server list).
RechnerSystem RechnerSystemLesen(const QString& rechner);

// Whether quota defaults can be written remotely to a server of that
// version; nothing when the version is not a number.
std::optional<bool> QuotaFernSetzenMoeglich(const QString& version);
