#pragma once
// A directory that cannot read the target of the call the fault injection
// failed, from that failure on (the server gone or busy between the failed
// call and the read after it), while every other object still answers; the
// reads answer again once the injection is switched off. Reads of `dn`, when
// set, fail all the while.

#include "platform/adsi/adsnamen.h"
#include "platform/adsi/fehlereinspeisung.h"
#include "support/adsweiterleitung.h"

class AdsLesefehler : public AdsWeiterleitung {
public:
    explicit AdsLesefehler(const QString& dn = {}) : m_dn(dn) {}
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        const QString ziel = m_dn.isEmpty() ? Fehlereinspeisung::ausgeloest().section(u' ', 1) : m_dn;
        if (!ziel.isEmpty() && AdsDnSchluessel(ziel) == AdsDnSchluessel(dn))
            return AdsFehlerMachen(AdsHr::ServerNichtErreichbar);
        return AdsWeiterleitung::lesen(s, dn, a);
    }

private:
    QString m_dn;
};
