#pragma once
// A directory whose line to the domain controller can be cut: while `aus`
// every call fails as an unreachable server, reads too. Each changing call
// passes `aendernd`, where a test counts the calls and cuts the line or ends
// the process at one of them. AdsAbbruchNachKonten stops answering once it
// has made a number of accounts, as a domain controller stopped in the
// middle of an import: once the n-th account stands, `abbrechen` runs (a test
// cuts its line to the server), or without one the line is cut. wieder()
// brings it back and lets it make accounts without a bound.

#include "support/adsweiterleitung.h"

#include <functional>
#include <limits>

class AdsAbbruch : public AdsWeiterleitung {
public:
    // innen: the directory behind; without one an embedded directory of its own.
    explicit AdsAbbruch(std::unique_ptr<AdsBackend> innen = {})
        : AdsWeiterleitung(innen ? std::move(innen) : std::make_unique<AdsEingebettet>())
    {
    }
    bool aus = false; // failing as an unreachable server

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
        return aus ? weg() : aendernd("anlegen", dn, &a, [&] { return AdsWeiterleitung::anlegen(s, dn, a); });
    }
    AdsFehler anlegenMitKennwort(const QString& s, const QString& dn, const AdsAttributliste& a,
                                 const QString& p) override
    {
        return aus ? weg()
                   : aendernd("anlegen", dn, &a, [&] { return m_innen->anlegenMitKennwort(s, dn, a, p); });
    }
    AdsFehler aendern(const QString& s, const QString& dn, const QList<AdsAenderung>& a) override
    {
        return aus ? weg()
                   : aendernd("aendern", dn, nullptr, [&] { return AdsWeiterleitung::aendern(s, dn, a); });
    }
    AdsFehler loeschen(const QString& s, const QString& dn, bool m) override
    {
        return aus ? weg()
                   : aendernd("loeschen", dn, nullptr, [&] { return AdsWeiterleitung::loeschen(s, dn, m); });
    }
    AdsFehler verschieben(const QString& s, const QString& dn, const QString& r, const QString& e) override
    {
        return aus ? weg() : aendernd("verschieben", dn, nullptr, [&] {
            return AdsWeiterleitung::verschieben(s, dn, r, e);
        });
    }
    AdsFehler passwortSetzen(const QString& s, const QString& dn, const QString& p) override
    {
        return aus ? weg() : aendernd("passwortSetzen", dn, nullptr, [&] {
            return AdsWeiterleitung::passwortSetzen(s, dn, p);
        });
    }

protected:
    static AdsFehler weg() { return AdsFehlerMachen(AdsHr::ServerNichtErreichbar); }
    // A changing call while the line stands, made by `ruf`; `attribute`: those
    // of an object being made.
    virtual AdsFehler aendernd(const char* name, const QString& dn, const AdsAttributliste* attribute,
                               const std::function<AdsFehler()>& ruf)
    {
        Q_UNUSED(name);
        Q_UNUSED(dn);
        Q_UNUSED(attribute);
        return ruf();
    }
};

class AdsAbbruchNachKonten : public AdsAbbruch {
public:
    explicit AdsAbbruchNachKonten(int konten, std::unique_ptr<AdsBackend> innen = {},
                                  std::function<void()> abbrechen = {})
        : AdsAbbruch(std::move(innen)), m_konten(konten), m_abbrechen(std::move(abbrechen))
    {
    }
    int angelegt = 0; // accounts made through it

    void wieder()
    {
        aus = false;
        m_konten = std::numeric_limits<int>::max();
    }

protected:
    AdsFehler aendernd(const char*, const QString&, const AdsAttributliste* a,
                       const std::function<AdsFehler()>& ruf) override
    {
        const AdsFehler f = ruf();
        if (f.ok() && a)
            gezaehlt(*a);
        return f;
    }

private:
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
