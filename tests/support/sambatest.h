#pragma once
// The set-up the window tests against the Samba domain controller share: their
// own program folder with the debug-log folder and message boxes answered by a
// script, an OU of their own when named, the directory reached over LDAP and,
// when asked, the DC's domain in Modul.Domaene and a secrets file of its own.
// Ending it unloads the windows, deletes the objects named for clean-up,
// drops the LDAP backend, then removes the OU and the program folder.

#include "hlp_samba.h"
#include "support/testsupport.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct SambaOptionen {
    // With a name: an OU of the test's own (see TestOu).
    QString ou = {};
    // Modul.Domaene set to the DC's domain; ok() is false when it stays empty.
    bool domaene = false;
    // Without: the test brings its own program folder and message script.
    bool programmordner = true;
    // The program folder's Logs/Debug, so the debug log is written.
    bool debuglog = true;
    // A secrets file of the test's own (GeheimnisDateiSetzen), forgotten at the end.
    bool geheimnisdatei = false;
};

class SambaTest {
public:
    explicit SambaTest(const SambaOptionen& optionen = {});
    ~SambaTest();

    // False when the OU or the domain asked for is missing; fehler() says why.
    bool ok() const { return m_fehler.isEmpty(); }
    QString fehler() const { return m_fehler; }
    // The OU's DN and its "LDAP://" path.
    QString ouDn() const;
    QString ouPfad() const;

    std::unique_ptr<TestProgrammordner> ordner;
    std::unique_ptr<MeldungsSkript> meldungen;
    std::unique_ptr<TestOu> ou;
    // DNs outside the OU the test made; deleted at the end.
    QStringList aufraeumen;
    // Four random base-36 characters: account names are unique domain-wide.
    const QString kennung;

private:
    std::unique_ptr<QTemporaryDir> m_geheim;
    QString m_fehler;
};

// For a test's init(): skips the test when the test script started no DC
// (fails under CI, see DIENST_FEHLT), else sets up `ziel` (a std::unique_ptr<SambaTest>) with the
// SambaOptionen fields given and fails when the OU or domain asked for is missing.
#define SAMBA_EINRICHTEN(ziel, ...)                                                                          \
    do {                                                                                                     \
        if (!SambaVerfuegbar())                                                                              \
            DIENST_FEHLT("kein Samba-DC (scripts/services/samba.sh)");                                       \
        ziel = std::make_unique<SambaTest>(SambaOptionen{__VA_ARGS__});                                      \
        QVERIFY2(ziel->ok(), qPrintable(ziel->fehler()));                                                    \
    } while (false)
