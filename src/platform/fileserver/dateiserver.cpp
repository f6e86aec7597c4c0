/*
 * Holds what callers of the file server backends share: error results with their texts, the
 * ranking of rights, and the one current backend. Callers reach that backend through
 * DateiserverAktiv; until DateiserverSetzen installs another, it is an EingebetteteDomaene built
 * on first use. The ranking decides which of several entries for one sid counts.
 */
#include "platform/fileserver/dateiserver.h"

#include "platform/fileserver/eingebettet.h"

QString VBFehlertext(qint64 nummer)
{
    switch (nummer) {
    case VBFehler::UngueltigesArgument:
        return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
    case VBFehler::KontoUnbekannt:
        return QStringLiteral(
            "Zuordnungen von Kontennamen und Sicherheitskennungen wurden nicht durchgeführt.");
    case VBFehler::KeinEintrag: return QStringLiteral("Das System kann die angegebene Datei nicht finden.");
    case VBFehler::DateinameFalsch: return QStringLiteral("Dateiname oder -nummer falsch");
    case VBFehler::DateiNichtGefunden: return QStringLiteral("Datei nicht gefunden");
    case VBFehler::DateiExistiert: return QStringLiteral("Datei existiert bereits");
    case VBFehler::DatentraegerVoll: return QStringLiteral("Datenträger voll");
    case VBFehler::ZugriffVerweigert: return QStringLiteral("Zugriff verweigert");
    case VBFehler::PfadZugriffsfehler: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case VBFehler::PfadNichtGefunden: return QStringLiteral("Pfad nicht gefunden");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

DateiErgebnis DateiErgebnis::fehler(qint64 nummer, const QString& zusatz)
{
    // A given zusatz replaces the standard text, it is not appended.
    return {nummer, zusatz.isEmpty() ? VBFehlertext(nummer) : zusatz};
}

// Schreiben ranks as 0 whatever its enum value; the other rights rank by theirs.
int RechtRang(Recht recht)
{
    return recht == Recht::Schreiben ? 0 : static_cast<int>(recht);
}

// Takes the highest-ranking entry of the sid, inherited ones included; on equal rank the first
// stays. Without an entry the result is empty, which is not the same as the lowest right.
std::optional<Recht> Sicherheit::rechtVon(const QString& sid) const
{
    std::optional<Recht> r;
    for (const auto& e : eintraege) {
        if (e.sid == sid && (!r || RechtRang(e.recht) > RechtRang(*r)))
            r = e.recht;
    }
    return r;
}

QList<RechteEintrag> Sicherheit::eigene() const
{
    QList<RechteEintrag> l;
    for (const auto& e : eintraege) {
        if (!e.vererbt)
            l.append(e);
    }
    return l;
}

QList<RechteErgebnis> Dateiserver::rechteSetzenFolge(const QString& pfad,
                                                     const QList<RechteAuftrag>& auftraege,
                                                     const QString& server)
{
    QList<RechteErgebnis> ergebnisse;
    // A failure reported for one order does not stop the later ones, so result i belongs to order
    // i.
    for (const RechteAuftrag& a : auftraege)
        ergebnisse.append(rechteSetzen(pfad, a, server));
    return ergebnisse;
}

namespace {
std::shared_ptr<Dateiserver>& aktiv()
{
    // Without an installed backend: a domain without computers.
    static std::shared_ptr<Dateiserver> p = std::make_shared<EingebetteteDomaene>(QString());
    return p;
}
} // namespace

Dateiserver& DateiserverAktiv()
{
    // The reference does not keep the backend alive, so fetch it anew after DateiserverSetzen.
    return *aktiv();
}

void DateiserverSetzen(std::shared_ptr<Dateiserver> backend)
{
    // Null brings back the default, so the pointer is not left empty and DateiserverAktiv can
    // dereference it unchecked.
    aktiv() = backend ? std::move(backend) : std::make_shared<EingebetteteDomaene>(QString());
}
