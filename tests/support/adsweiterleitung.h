#pragma once
// A directory backend that hands every call on to an embedded directory of
// its own (or to the backend given); tests derive from it and change only the
// calls they watch or let fail. Calls the inner directory makes internally
// stay its own.

#include "platform/adsi/ads.h"
#include "platform/adsi/eingebettet.h"

#include <memory>

class AdsWeiterleitung : public AdsBackend {
public:
    AdsWeiterleitung() : m_innen(std::make_unique<AdsEingebettet>()) {}
    explicit AdsWeiterleitung(std::unique_ptr<AdsBackend> innen) : m_innen(std::move(innen)) {}
    QString name() const override { return m_innen->name(); }
    AdsFehler anmelden(const QString& s, const QString& b, const QString& p) override
    {
        return m_innen->anmelden(s, b, p);
    }
    AdsFehler rootDse(const QString& s, AdsAttributliste& aus) override { return m_innen->rootDse(s, aus); }
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& aus) override
    {
        return m_innen->lesen(s, dn, aus);
    }
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        return m_innen->anlegen(s, dn, a);
    }
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        return m_innen->aendern(s, dn, a);
    }
    AdsFehler loeschen(const QString& s, const QString& dn, bool mitInhalt) override
    {
        return m_innen->loeschen(s, dn, mitInhalt);
    }
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& rdn,
                          const QString& eltern) override
    {
        return m_innen->verschieben(s, dn, rdn, eltern);
    }
    AdsFehler suchen(const QString& s, const AdsLdapSuche& suche, QList<AdsAttributliste>& treffer) override
    {
        return m_innen->suchen(s, suche, treffer);
    }
    AdsFehler passwortSetzen(const QString& s, const QString& dn, const QString& p) override
    {
        return m_innen->passwortSetzen(s, dn, p);
    }
    AdsFehler passwortAendern(const QString& s, const QString& dn, const QString& a,
                              const QString& n) override
    {
        return m_innen->passwortAendern(s, dn, a, n);
    }
    AdsSystemInfo systemInfo(const QString& s) override { return m_innen->systemInfo(s); }

protected:
    std::unique_ptr<AdsBackend> m_innen;
};
