#pragma once
// The windows of the import wizard, entered by name (see app/fensterarten.h).

// Enters the wizard's step windows.
void WizardFensterEintragen();
