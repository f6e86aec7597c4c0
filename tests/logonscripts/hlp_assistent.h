#pragma once
// What the logon-script wizard's window tests share: the embedded domain with
// its logon share, the wizard's windows entered, stand-ins for the main
// window, the bulk logon-script window and the drive and printer steps, a
// fixed clock and an editor that only records what it was asked to open.

#include "logonscripts/loginskriptschritt.h"
#include "support/testdomaene.h"

#include <QDateTime>
#include <QStringList>

// Stands in for a step of another folder: its Weiter switches its section off.
class Zwischenschritt : public Loginskriptschritt {
public:
    explicit Zwischenschritt(int schritt);
    void cmdWeiter_Click() override;
};

// The wizard's windows with their stand-ins, the clock and the editor; the
// domain controller DC01 unless the test names another one.
struct AssistentFenster {
    AssistentFenster();
    ~AssistentFenster();
    AssistentFenster(const AssistentFenster&) = delete;
    AssistentFenster& operator=(const AssistentFenster&) = delete;

    // The text of the bulk window's txtLoginskript.
    QString sammelLoginskript() const;
    // Whether the window of that name is loaded and shown.
    static bool sichtbar(const QString& name);

    QDateTime uhr = QDateTime(QDate(2024, 9, 2), QTime(7, 45, 12));
    // What the editor was asked to open.
    QStringList geoeffnet;
};

// The embedded domain with the wizard's windows.
struct AssistentDomaene : TestDomaene, AssistentFenster {

    // The logon share of DC01 and a file in it.
    static QString netlogon(const QString& datei = {});
    // The file's bytes through the file servers; empty when missing.
    QByteArray lesen(const QString& unc) const;
    // The hidden share Kavrilon$ on C: of DC01 (without its Logs folder).
    void adminFreigabe();
};
