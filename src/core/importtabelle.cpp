/*
 * Swaps the import table held in the global Modul between windows, keyed by each window's name. A
 * claim copies the live contents into a hash under the old owner's name, moves back whatever was
 * stored for the claimant and then records the new owner. Releasing and resetting touch only the
 * hash and the owner's name, so Modul's own fields stay as they are.
 */
#include "core/importtabelle.h"

#include "core/state.h"

#include <QHash>

namespace {

struct Tabelle {
    QList<ImportDatenzeile> daten;
    std::array<Feldzuordnung, 51> zuordnungen;
    std::array<QString, 36> feldnamen;
    qint16 feldanzahl = 0;
    qint16 zielfelder = 0;
    qint16 gewaehlteSpalte = 0;
    QString importdatei;
    bool konfigurationGeladen = false;
};

QString& besitzer()
{
    static QString b;
    return b;
}

QHash<QString, Tabelle>& abgelegt()
{
    static QHash<QString, Tabelle> a;
    return a;
}

Tabelle ausModul()
{
    auto& m = Modul;
    Tabelle t;
    t.daten = m.ImportDaten;
    t.zuordnungen = m.Feldzuordnungen;
    t.feldnamen = m.Feldnamen;
    t.feldanzahl = m.Feldanzahl;
    t.zielfelder = m.ZielfeldAnzahl;
    t.gewaehlteSpalte = m.GewaehlteSpalte;
    t.importdatei = m.Importdatei;
    t.konfigurationGeladen = m.KonfigurationGeladen;
    return t;
}

void inModul(Tabelle&& t)
{
    auto& m = Modul;
    m.ImportDaten = std::move(t.daten);
    m.Feldzuordnungen = std::move(t.zuordnungen);
    m.Feldnamen = std::move(t.feldnamen);
    m.Feldanzahl = t.feldanzahl;
    m.ZielfeldAnzahl = t.zielfelder;
    m.GewaehlteSpalte = t.gewaehlteSpalte;
    m.Importdatei = std::move(t.importdatei);
    m.KonfigurationGeladen = t.konfigurationGeladen;
}

} // namespace

bool ImportTabelleBeanspruchen(const QString& fenster)
{
    if (fenster.isEmpty() || besitzer() == fenster)
        return false;
    // Has to run before Modul is overwritten below; without an owner there is no name to store the
    // contents under.
    if (!besitzer().isEmpty())
        abgelegt().insert(besitzer(), ausModul());
    const auto it = abgelegt().find(fenster);
    if (it != abgelegt().end()) {
        // Moving out of the entry leaves it hollow, so it is erased at once.
        inModul(std::move(*it));
        abgelegt().erase(it);
    }
    besitzer() = fenster;
    return true;
}

QString ImportTabelleBesitzer()
{
    return besitzer();
}

bool ImportTabelleLoslassen(const QString& fenster)
{
    // Done for a window that is not the owner too, since only such a window has contents put
    // aside.
    abgelegt().remove(fenster);
    if (fenster.isEmpty() || besitzer() != fenster)
        return false;
    besitzer().clear();
    return true;
}

void ImportTabellenZuruecksetzen()
{
    abgelegt().clear();
    besitzer().clear();
}
