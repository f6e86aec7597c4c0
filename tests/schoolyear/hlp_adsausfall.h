/*
 * Sits in front of the directory it forwards to and looks at its switch afresh on each call, so an
 * outage can begin in the middle of a run and end again. A refused call returns before it is
 * forwarded: a change then leaves the directory untouched, and a read leaves the caller's output
 * list as it was.
 */
#pragma once
// A directory that fails as an unreachable server while `aus` is set: every
// call, or only the changing ones (reads still answer).

#include "support/adsweiterleitung.h"

class AdsAusfall : public AdsWeiterleitung {
public:
    // With false, signing in, the root DSE, reads and searches still go through during an outage.
    explicit AdsAusfall(bool auchLesen) : m_auchLesen(auchLesen) {}
    bool aus = false;

    AdsFehler weg() const { return AdsFehlerMachen(AdsHr::ServerNichtErreichbar); }
    // `m_auchLesen` alone blocks nothing; the outage must also be switched on.
    bool lesenWeg() const { return aus && m_auchLesen; }

    AdsFehler anmelden(const QString& s, const QString& b, const QString& p) override
    {
        return lesenWeg() ? weg() : AdsWeiterleitung::anmelden(s, b, p);
    }
    AdsFehler rootDse(const QString& s, AdsAttributliste& a) override
    {
        return lesenWeg() ? weg() : AdsWeiterleitung::rootDse(s, a);
    }
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        return lesenWeg() ? weg() : AdsWeiterleitung::lesen(s, dn, a);
    }
    AdsFehler suchen(const QString& s, const AdsLdapSuche& q, QList<AdsAttributliste>& t) override
    {
        return lesenWeg() ? weg() : AdsWeiterleitung::suchen(s, q, t);
    }
    // The four changing calls test `aus` alone, so they fail in both modes.
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        return aus ? weg() : AdsWeiterleitung::anlegen(s, dn, a);
    }
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        return aus ? weg() : AdsWeiterleitung::aendern(s, dn, a);
    }
    AdsFehler loeschen(const QString& s, const QString& dn, bool m) override
    {
        return aus ? weg() : AdsWeiterleitung::loeschen(s, dn, m);
    }
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        return aus ? weg() : AdsWeiterleitung::verschieben(s, dn, r, e);
    }

private:
    bool m_auchLesen;
};
