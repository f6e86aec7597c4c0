#pragma once
// The embedded domain's file servers, counting the share listings and the
// look-ups of a share by name and the reads of a share's rights asked of
// them; with `weg` set they answer the first two as a server that cannot be
// reached (no listing, no share).

#include "platform/fileserver/eingebettet.h"

class Freigabenzaehler : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;

    bool weg = false;
    int listen = 0;
    int nachschlagen = 0;
    int rechte = 0;

    std::optional<Freigabe> freigabe(const QString& server, const QString& name) override
    {
        ++nachschlagen;
        return weg ? std::nullopt : EingebetteteDomaene::freigabe(server, name);
    }
    QList<RechteEintrag> freigaberechte(const QString& server, const QString& name,
                                        RechteErgebnis* fehler = nullptr) override
    {
        ++rechte;
        return EingebetteteDomaene::freigaberechte(server, name, fehler);
    }
    QList<Freigabe> freigaben(const QString& server, bool* erreichbar = nullptr) override
    {
        ++listen;
        if (!weg)
            return EingebetteteDomaene::freigaben(server, erreichbar);
        if (erreichbar)
            *erreichbar = false;
        return {};
    }
};
