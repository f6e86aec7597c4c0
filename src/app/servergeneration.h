#pragma once
// The server generation of a domain controller from the operating-system
// version of its computer object ("10.0 (17763)", "6.3", "5.0"). The version
// is read as its leading major.minor and compared as numbers, so "10.0" lies
// above "5.0". No window: the environment check and the settings test share it.

#include <QString>
#include <optional>

struct BetriebssystemVersion {
    int major = 0;
    int minor = 0;
    bool operator==(const BetriebssystemVersion&) const = default;
};

// The leading "major.minor" of a version text; a missing ".minor" counts as
// ".0". Nothing when the text does not start with a number.
std::optional<BetriebssystemVersion> BetriebssystemVersionLesen(const QString& text);

// The generation the environment check sets: the generation name, whether
// it is the Windows 2000 button, and the caption of the other button (empty:
// unchanged). A version outside the table gives nothing.
struct Servergeneration {
    QString ServerVersion; // "W2000", "W2003", "W2003R2", "W2012", "W2012R2", "W2016"
    bool w2000 = false;
    QString beschriftung;
};
std::optional<Servergeneration> ServergenerationNachTabelle(const QString& version);

// The generation the settings test sets: "W2000" for 5.0, "W2003" for every
// later version; empty for an earlier or unreadable one.
QString ServergenerationGrob(const QString& version);
