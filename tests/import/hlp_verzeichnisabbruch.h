#pragma once
// A directory that stops answering after it has made a number of accounts, as
// a domain controller stopped in the middle of an import: once the n-th
// account stands, `abbrechen` runs (a test cuts its line to the server), or
// without one every later call fails as an unreachable server. wieder()
// brings it back and lets it make accounts without a bound.

#include "support/adsweiterleitung.h"

#include <functional>
#include <limits>

class AdsAbbruchNachKonten : public AdsWeiterleitung {
public:
    // innen: the directory behind; without one an embedded directory of its own.
    explicit AdsAbbruchNachKonten(int konten, std::unique_ptr<AdsBackend> innen = {},
                                  std::function<void()> abbrechen = {})
        : AdsWeiterleitung(innen ? std::move(innen) : std::make_unique<AdsEingebettet>()), m_konten(konten),
          m_abbrechen(std::move(abbrechen))
    {
    }
    int angelegt = 0; // accounts made through it
    bool aus = false; // failing as an unreachable server

    void wieder()
    {
        aus = false;
        m_konten = std::numeric_limits<int>::max();
    }

    AdsFehler anmelden(const QString& s, const QString& b, const QString& p) override
    {
        return aus ? weg() : AdsWeiterleitung::anmelden(s, b, p);
    }
    AdsFehler rootDse(const QString& s, AdsAttributliste& a) override
    {
        return aus ? weg() : AdsWeiterleitung::rootDse(s, a);
    }
    AdsFehler lesen(const QString& s, const QString& dn, AdsAttributliste& a) override
    {
        return aus ? weg() : AdsWeiterleitung::lesen(s, dn, a);
    }
    AdsFehler suchen(const QString& s, const AdsLdapSuche& q, QList<AdsAttributliste>& t) override
    {
        return aus ? weg() : AdsWeiterleitung::suchen(s, q, t);
    }
    AdsFehler anlegen(const QString& s, const QString& dn, const AdsAttributliste& a) override
    {
        if (aus)
            return weg();
        const AdsFehler f = AdsWeiterleitung::anlegen(s, dn, a);
        if (f.ok())
            gezaehlt(a);
        return f;
    }
    AdsFehler anlegenMitKennwort(const QString& s, const QString& dn, const AdsAttributliste& a,
                                 const QString& p) override
    {
        if (aus)
            return weg();
        const AdsFehler f = m_innen->anlegenMitKennwort(s, dn, a, p);
        if (f.ok())
            gezaehlt(a);
        return f;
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
    AdsFehler passwortSetzen(const QString& s, const QString& dn, const QString& p) override
    {
        return aus ? weg() : AdsWeiterleitung::passwortSetzen(s, dn, p);
    }

private:
    static AdsFehler weg() { return AdsFehlerMachen(AdsHr::ServerNichtErreichbar); }
    void gezaehlt(const AdsAttributliste& a)
    {
        bool konto = false;
        for (const QVariant& k : a.werte(QStringLiteral("objectClass")))
            konto = konto || k.toString().compare(QLatin1String("user"), Qt::CaseInsensitive) == 0;
        if (!konto || ++angelegt != m_konten)
            return;
        if (m_abbrechen)
            m_abbrechen();
        else
            aus = true;
    }
    int m_konten;
    std::function<void()> m_abbrechen;
};
