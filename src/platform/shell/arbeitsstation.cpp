#include "platform/shell/arbeitsstation.h"

namespace {
AktionsErgebnis nichtUnterstuetzt()
{
    return {Aktionsfehler::NichtUnterstuetzt,
            QStringLiteral("Für Arbeitsstationen ist keine Verwaltung eingerichtet (nicht unterstützt).")};
}

std::shared_ptr<Arbeitsstationen>& aktiv()
{
    static std::shared_ptr<Arbeitsstationen> p = std::make_shared<KeineArbeitsstationen>();
    return p;
}
} // namespace

AktionsErgebnis Arbeitsstationen::rechnerPruefen(const QString& rechner)
{
    if (vorhanden(rechner))
        return {};
    return {Aktionsfehler::NetzwerkpfadNichtGefunden,
            QStringLiteral("Der Netzwerkpfad wurde nicht gefunden.")};
}

AktionsErgebnis Arbeitsstationen::lokaleGruppePruefen(const QString& rechner, const QString& gruppe)
{
    const AktionsErgebnis r = rechnerPruefen(rechner);
    if (!r.ok())
        return r;
    Q_UNUSED(gruppe)
    return {};
}

AktionsErgebnis KeineArbeitsstationen::rechnerPruefen(const QString&)
{
    return nichtUnterstuetzt();
}

AktionsErgebnis KeineArbeitsstationen::lokaleGruppePruefen(const QString&, const QString&)
{
    return nichtUnterstuetzt();
}

AktionsErgebnis KeineArbeitsstationen::lokaleGruppeAufnehmen(const QString&, const QString&, const QString&)
{
    return nichtUnterstuetzt();
}

AktionsErgebnis KeineArbeitsstationen::adminPasswortSetzen(const QString&, const QString&)
{
    return nichtUnterstuetzt();
}

AktionsErgebnis KeineArbeitsstationen::profileLoeschen(const QString&, int)
{
    return nichtUnterstuetzt();
}

Arbeitsstationen& ArbeitsstationenAktiv()
{
    return *aktiv();
}

void ArbeitsstationenSetzen(std::shared_ptr<Arbeitsstationen> backend)
{
    aktiv() = backend ? std::move(backend) : std::make_shared<KeineArbeitsstationen>();
}
