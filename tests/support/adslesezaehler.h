#pragma once
// A directory that counts the reads of one entry (by its DN, whatever the
// letter case) and hands every call on.

#include "platform/adsi/adsnamen.h"
#include "support/adsweiterleitung.h"

class AdsLesezaehler : public AdsWeiterleitung {
public:
    explicit AdsLesezaehler(const QString& dn) : m_dn(AdsDnSchluessel(dn)) {}
    int gelesen = 0;
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        gelesen += AdsDnSchluessel(dn) == m_dn;
        return AdsWeiterleitung::lesen(s, dn, a);
    }

private:
    QString m_dn;
};
