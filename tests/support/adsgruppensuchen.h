#pragma once
// A directory that counts the subtree searches reading groups with their
// protection mark (adminCount), the guards' reads of the groups an account
// lies in, and hands every call on.

#include "support/adsweiterleitung.h"

class AdsGruppensuchen : public AdsWeiterleitung {
public:
    int anzahl = 0;
    AdsFehler suchen(const QString& s, const AdsLdapSuche& q, QList<AdsAttributliste>& t) override
    {
        if (q.bereich == AdsBereich::Baum && q.attribute.contains(QStringLiteral("adminCount"), Qt::CaseInsensitive))
            ++anzahl;
        return AdsWeiterleitung::suchen(s, q, t);
    }
};
