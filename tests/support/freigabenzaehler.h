#pragma once
// The embedded domain's file servers, counting the share listings and the
// look-ups of a share by name asked of them; with `weg` set they answer both
// as a server that cannot be reached (no listing, no share).

#include "platform/fileserver/eingebettet.h"

class Freigabenzaehler : public EingebetteteDomaene {
public:
    using EingebetteteDomaene::EingebetteteDomaene;

    bool weg = false;
    int listen = 0;
    int nachschlagen = 0;

    std::optional<Freigabe> freigabe(const QString& server, const QString& name) override
    {
        ++nachschlagen;
        return weg ? std::nullopt : EingebetteteDomaene::freigabe(server, name);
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
