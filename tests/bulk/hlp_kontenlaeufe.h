/*
 * Calls mitGeloeschtem once per account window, giving it the start of the summary text, the
 * clicks that set the window up and the check for the two remaining users. Each block takes a new
 * Schule from neu, because the run before has deleted Carla and changed the others.
 */
#pragma once
// The run of each account window with a user deleted after choosing, as one
// body for both test programs.

#include "hlp_konten.h"

namespace bulktest {

inline void alleMitGeloeschtem(const std::function<Schule()>& neu)
{
    {
        Schule s = neu();
        mitGeloeschtem<frmSammel_Konten>(
            s, QStringLiteral("Kontenoptionen für "),
            [](frmSammel_Konten& f) { f.optKonto_Deaktiviert->click(); },
            [](const QString& dn) { QVERIFY2(gesperrt(dn), qPrintable(dn)); });
    }
    // mitGeloeschtem answers No to closing, so the window is still loaded and has to go before the
    // next school is made.
    FensterRegister::alleEntladen();
    {
        Schule s = neu();
        mitGeloeschtem<frmSammel_Abteilung>(
            s, QStringLiteral("Abteilung für "), [](frmSammel_Abteilung&) {},
            [](const QString& dn) {
                QCOMPARE(text(dn, QStringLiteral("department")), QStringLiteral("5a"));
            });
    }
    FensterRegister::alleEntladen();
    {
        Schule s = neu();
        mitGeloeschtem<frmSammel_Loginskript>(
            s, QStringLiteral("Loginskript s.bat für "),
            [](frmSammel_Loginskript& f) { f.txtLoginskript->setText(QStringLiteral("s.bat")); },
            [](const QString& dn) { QCOMPARE(skript(dn), QStringLiteral("s.bat")); });
    }
    FensterRegister::alleEntladen();
    {
        Schule s = neu();
        mitGeloeschtem<frmSammel_Workstations>(
            s, QStringLiteral("Erlaubte Workstations für "),
            [&s](frmSammel_Workstations& f) {
                // This answer is for the box's own message; mitGeloeschtem replaces it with No
                // before the start.
                s.meldungen.antworten = {MB::AntwortOK};
                f.chkNurDieseWorkstations->click();
                s.meldungen.gezeigt.clear();
                f.txtWorkstation->setText(QStringLiteral("PC01"));
                f.cmdHinzufuegen->click();
            },
            [](const QString& dn) { QCOMPARE(arbeitsplaetze(dn), QStringLiteral("PC01")); });
    }
}

} // namespace bulktest
