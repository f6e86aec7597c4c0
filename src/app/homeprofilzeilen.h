/*
 * Copies what a window's home and profile controls show into the shared Modul.Konfiguration,
 * overwriting the old entries under fixed numbers. The window type is a template parameter, so no
 * common base class is needed, and a missing control stops the build.
 */
#pragma once
// The entries of the home and profile settings (24-47, 49, 100-104) written
// from a window that has the import window's home and profile controls by
// their names (the comparison's step 4, the wizard's step 2).

#include "app/steuerelemente.h"
#include "core/konfiguration.h"
#include "core/state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

template <class Fenster> void HomeProfilZeilenSchreiben(const Fenster& f)
{
    auto& k = Modul.Konfiguration;
    k[24] = HakenText(f.chkCreateHome);
    k[25] = f.cmbHomeDrive->currentText();
    k[26] = f.txtHome->text();
    k[27] = FlagText(f.optHiddenShare->isChecked());
    k[28] = FlagText(f.optNormalShare->isChecked());
    k[29] = FlagText(f.optNoShare->isChecked());
    k[30] = FlagText(f.optNoUserLimit->isChecked());
    k[31] = FlagText(f.optUserLimit->isChecked());
    k[32] = f.cmbUseranzahl->currentText();
    k[33] = HakenText(f.chkCreateProfile);
    k[34] = f.txtProfil->text();
    k[35] = HakenText(f.chkGemeinsamesProfil);
    k[36] = HakenText(f.chkUser);
    k[37] = HakenText(f.chkAdmins);
    k[38] = HakenText(f.chkAdmin);
    // The order here decides the entry numbers: three rights for User, then Admins, then Admin.
    // Index 4, optWrite_Admins, goes to entry 39 + 4 = 43, so swapping two buttons would swap
    // their stored meaning.
    const QRadioButton* rechte[] = {f.optRead_User,   f.optWrite_User,  f.optFull_User,
                                    f.optRead_Admins, f.optWrite_Admins, f.optFull_Admins,
                                    f.optRead_Admin,  f.optWrite_Admin,  f.optFull_Admin};
    for (int i = 0; i < 9; ++i)
        k[39 + i] = FlagText(rechte[i]->isChecked());
    // The loop ended at 39 + 8 = 47; entry 48 keeps its old value.
    k[49] = f.txtLoginskript->text();
    k[100] = HakenText(f.chkV2);
    k[101] = HakenText(f.chkXP);
    k[102] = HakenText(f.chkV4);
    k[103] = HakenText(f.chkV5);
    k[104] = HakenText(f.chkV6);
}
