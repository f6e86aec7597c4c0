#pragma once
// The embedded domain's file servers, which do not answer for folders whose
// paths end with one of the given parts (case-insensitive): `pruefen` the
// existence check (ordnerExistiert says no, ordnerPruefen gives the reason),
// `listen` the listing (empty, with the reason). Every other call answers as
// before. While an OrdnerstoerungAktiv lives, the program sees these in
// place of the test domain's file servers (the same domain folder).

#include "support/ordnerpruefungsfehler.h"

class Ordnerstoerung : public Ordnerpruefungsfehler {
public:
    Ordnerstoerung(const QString& ordner, const QStringList& pruefen, const QStringList& listen)
        : Ordnerpruefungsfehler(ordner, pruefen), m_listen(listen)
    {
    }
    QList<DateiEintrag> auflisten(const QString& pfad, const QString& server = {},
                                  DateiErgebnis* fehler = nullptr) override
    {
        QString p = QString(pfad).replace(u'/', u'\\');
        while (p.endsWith(u'\\'))
            p.chop(1);
        for (const QString& e : m_listen)
            if (p.endsWith(e, Qt::CaseInsensitive)) {
                if (fehler)
                    *fehler =
                        DateiErgebnis::fehler(VBFehler::PfadZugriffsfehler,
                                              QStringLiteral("Server antwortet nicht (Zeitüberschreitung)"));
                return {};
            }
        return Ordnerpruefungsfehler::auflisten(pfad, server, fehler);
    }

private:
    QStringList m_listen;
};

class OrdnerstoerungAktiv {
public:
    OrdnerstoerungAktiv(EingebetteteDomaene& innen, const QStringList& pruefen,
                        const QStringList& listen = {})
        : fs(std::make_shared<Ordnerstoerung>(innen.domaenenOrdner(), pruefen, listen)), m_innen(innen)
    {
        DateiserverSetzen(fs);
    }
    // The platform keeps the test domain's own file servers alive.
    ~OrdnerstoerungAktiv()
    {
        DateiserverSetzen(std::shared_ptr<Dateiserver>(&m_innen, [](Dateiserver*) {}));
    }
    OrdnerstoerungAktiv(const OrdnerstoerungAktiv&) = delete;
    OrdnerstoerungAktiv& operator=(const OrdnerstoerungAktiv&) = delete;
    std::shared_ptr<Ordnerstoerung> fs;

private:
    EingebetteteDomaene& m_innen;
};
