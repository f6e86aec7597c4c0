#pragma once
// Rules of the disk-quota windows that need no window: the volume state from
// the two check boxes, sizes in MB and percent in German number format, the
// state of one quota entry (picture and text), and reading MB fields.
// Sizes come from the file-server layer in bytes; the windows show MB
// (bytes / 1,048,576).

#include <QString>
#include <optional>

// Bytes per MB.
constexpr double BytesJeMB = 1048576.0;
// A default limit read at or above this counts as no limit (the largest
// 64-bit value that remote volumes report for "none").
constexpr double QuotaUnbegrenztAb = 1.8e19;
// What a remote volume stores for no limit: 2^64 - 1.
constexpr double QuotaUnbegrenztFern = 18446744073709551615.0;

// No limit / no warning level: a negative value or one of 1.8E19 and more.
bool QuotaUnbegrenzt(double bytes);

// Volume state written from the two boxes: 2 enforced, 1 tracking, 0 disabled
// (the second box alone does not switch quotas on).
int QuotaStatusAusHaken(bool aktivieren, bool verweigern);

// The window title's addition for a volume state on a drive change.
QString QuotaStatusTitel(int status);

// "1.234 MB": bytes in whole MB with digit grouping.
QString QuotaMBText(double bytes);
// "1.234": whole MB with digit grouping, nothing after it (the one-user fields).
QString QuotaMBFeld(double bytes);
// "500,0": MB with one decimal, no grouping (the volume defaults' fields).
QString QuotaMBDezimal(double bytes);
// Used share of the limit: "12,5 %", " - " without a limit, empty for a limit of 0.
QString QuotaProzentText(double belegt, double limit);

// A number in German format ("1.000", "1.000,5", "500,0", "12"); empty gives 0.
// Nothing for a text that is not a number.
std::optional<double> QuotaZahlLesen(const QString& text);
// The description of the error a text that is not a number raises.
QString QuotaTypfehlerText();

// Pictures of the state: 1 limit exceeded (red), 2 warning level exceeded
// (yellow), 3 within the limit or no limit (green); 0 none.
namespace QuotaBild {
constexpr int Keins = 0, Rot = 1, Gelb = 2, Gruen = 3;
}

struct QuotaZustand {
    int bild = QuotaBild::Keins;
    QString text; // empty when no test held
};

// State of one entry of the entries list. Four tests in order, each one that
// holds replacing the earlier result: used below the limit "OK"; used above
// the warning level "Warnschwelle erreicht!" (only when a warning level is
// set); used above the limit "QUOTA ÜBERSCHRITTEN!"; no limit "unbegrenzt".
QuotaZustand QuotaZustandBestimmen(double belegt, double limit, double warnung);

// What the one-user window shows of an entry.
struct QuotaBenutzerAnzeige {
    QString verbraucht;  // "123 MB"
    QString rest;        // "877,0 MB = 87,7 %", "unbegrenzt! " without a limit, empty for a limit of 0
    QString limitFeld;   // "1.000"; empty without a limit
    QString warnungFeld; // "800"; empty without a limit or without a warning level
    bool unbegrenzt = false;
    int bild = QuotaBild::Gruen; // red above the limit, yellow above a set warning level, else green
};
QuotaBenutzerAnzeige QuotaBenutzerAnzeigeBerechnen(double belegt, double limit, double warnung);
