#include "core/exchangezeilen.h"

#include "core/state.h"

void ExchangeZeilenSetzen()
{
    auto& m = Modul;
    auto& k = m.Konfiguration;
    k[72] = m.Exchangeserver;
    k[73] = m.ExchangeVersion;
    k[74] = m.ExchangeOrganisation;
    k[75] = m.ExchangeSpeichergruppe;
    k[76] = m.ExchangeMailboxstore;
    k[77] = QString::number(m.ExchangeOutGoingLimit);
    k[78] = QString::number(m.ExchangeIncomingLimit);
    k[79] = QString::number(m.ExchangeStoreQuota);
    k[80] = QString::number(m.ExchangeOverQuotaLimit);
    k[81] = QString::number(m.ExchangeHardLimit);
    k[82] = m.ExchangeSMTP;
    k[83] = m.ExchangeAktiv;
    k[84] = QString::number(m.ExchangeDefaultSpeicherwerte);
}
