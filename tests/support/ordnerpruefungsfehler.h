#pragma once
// The embedded domain's file servers, whose existence checks of folders
// fail as a server that does not answer for a path that ends with one of
// the given parts (case-insensitive): ordnerExistiert says no, ordnerPruefen
// gives the reason, while `aktiv` is set (a server may fall silent only
// later). Every other call answers as before. While an
// OrdnerpruefungsfehlerAktiv lives, the program sees these in place of the
// test domain's file servers (the same domain folder).

#include "platform/fileserver/eingebettet.h"

#include <QStringList>
#include <memory>

class Ordnerpruefungsfehler : public EingebetteteDomaene {
public:
    Ordnerpruefungsfehler(const QString& ordner, const QStringList& enden)
        : EingebetteteDomaene(ordner), m_enden(enden)
    {
    }
    int gefragt = 0;    // the checks that failed
    bool aktiv = true;  // the checks of those paths fail

    bool ordnerExistiert(const QString& pfad, const QString& server = {}) override
    {
        return !betroffen(pfad) && EingebetteteDomaene::ordnerExistiert(pfad, server);
    }
    DateiErgebnis ordnerPruefen(const QString& pfad, const QString& server = {}) override
    {
        if (betroffen(pfad))
            return DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                         QStringLiteral("Server antwortet nicht (Zeitüberschreitung)"));
        return EingebetteteDomaene::ordnerPruefen(pfad, server);
    }

private:
    bool betroffen(const QString& pfad)
    {
        if (!aktiv)
            return false;
        QString p = QString(pfad).replace(u'/', u'\\');
        while (p.endsWith(u'\\'))
            p.chop(1);
        for (const QString& e : m_enden)
            if (p.endsWith(e, Qt::CaseInsensitive)) {
                ++gefragt;
                return true;
            }
        return false;
    }
    QStringList m_enden;
};

class OrdnerpruefungsfehlerAktiv {
public:
    OrdnerpruefungsfehlerAktiv(EingebetteteDomaene& innen, const QStringList& enden)
        : fs(std::make_shared<Ordnerpruefungsfehler>(innen.domaenenOrdner(), enden)), m_innen(innen)
    {
        DateiserverSetzen(fs);
    }
    // A server of a derived kind (with faults of its own) in their place.
    OrdnerpruefungsfehlerAktiv(EingebetteteDomaene& innen, std::shared_ptr<Ordnerpruefungsfehler> server)
        : fs(std::move(server)), m_innen(innen)
    {
        DateiserverSetzen(fs);
    }
    // The platform keeps the test domain's own file servers alive.
    ~OrdnerpruefungsfehlerAktiv()
    {
        DateiserverSetzen(std::shared_ptr<Dateiserver>(&m_innen, [](Dateiserver*) {}));
    }
    OrdnerpruefungsfehlerAktiv(const OrdnerpruefungsfehlerAktiv&) = delete;
    OrdnerpruefungsfehlerAktiv& operator=(const OrdnerpruefungsfehlerAktiv&) = delete;
    std::shared_ptr<Ordnerpruefungsfehler> fs;

private:
    EingebetteteDomaene& m_innen;
};
