#pragma once
// The mail-server values of the shared state in the configuration lines 72 to
// 84, written the same way by every window that saves a configuration.

// Sets entries 72..84 from Modul's Exchange values (numbers as decimal text).
void ExchangeZeilenSetzen();
