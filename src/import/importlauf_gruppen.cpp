// Group memberships of imported users: each account joins the group of its
// class and each group chosen in the import settings as it is made, so a run
// that stops early leaves no account in no group. The step after the user
// loop logs the outcomes group by group; a failure is counted, listed and
// added to that user's result line.
#include "import/importlauf.h"

#include "app/frmProtokoll.h"
#include "core/state.h"
#include "directory/gruppen.h"
#include "import/frmImport.h"
#include "platform/adsi/adsnamen.h"

#include <QHash>
#include <QListWidget>

namespace {

const QString OK = QStringLiteral("OK");

QString aufnahmeSchluessel(int zeile, const QString& gruppe)
{
    return QString::number(zeile) + u'|' + gruppe.toLower();
}

} // namespace

bool Importlauf::GruppenDerZeileAufnehmen(int zeile)
{
    const auto& daten = Modul.ImportDaten;
    if (zeile < 1 || zeile > daten.size())
        return true;
    const ImportDatenzeile& z = daten.at(zeile - 1);
    const ImportErgebnis ergebnis = Ergebnisse.value(zeile, ImportErgebnis::Keins);
    if (!z.Importieren || z.ADsPath.isEmpty() ||
        (ergebnis != ImportErgebnis::Angelegt && ergebnis != ImportErgebnis::Aktualisiert))
        return true;
    QStringList gruppen;
    const QString klasse = Zeilenwert(zeile, 6);
    for (int k = 1; k <= Klassenanzahl; ++k)
        if (Modul.Klassenliste[std::size_t(k)] == klasse)
            gruppen << GruppenPraefix + klasse;
    const QListWidget* liste = Einstellungen.lstExportGruppen;
    for (int g = 0; g < liste->count(); ++g)
        gruppen << liste->item(g)->text();
    bool ok = true;
    for (const QString& gruppe : std::as_const(gruppen)) {
        const QString schluessel = aufnahmeSchluessel(zeile, gruppe);
        if (m_aufnahmen.contains(schluessel))
            continue;
        const QString ergebnis = m_aufnahme.hinzufuegen(z.Login, gruppe, AdsPfadZerlegen(z.ADsPath).dn);
        m_aufnahmen.insert(schluessel, ergebnis);
        ok = ok && ergebnis == OK;
    }
    return ok;
}

void Importlauf::GruppenmitgliedschaftenSetzen()
{
    FehlerLoeschen();
    Klassengruppenpraefix = GruppenPraefix;
    const auto& daten = Modul.ImportDaten;
    const int anzahl = qMin(Modul.UserAuswahlAnzahl, int(daten.size()));
    frmProtokoll& p = Protokoll();

    // The login of a chosen row of this run whose account was committed (its
    // path is in the table); empty otherwise.
    auto loginDerZeile = [&](int i) -> QString {
        const ImportDatenzeile& z = daten.at(i - 1);
        return z.Importieren && !z.ADsPath.isEmpty() && Ergebnisse.contains(i) ? z.Login : QString();
    };
    auto aufnehmen = [&](int i, const QString& login, const QString& gruppe) {
        Login = login;
        const QString info = QString::number(i) + QStringLiteral(". User: ") + login +
                             QStringLiteral(" wird in Gruppe ") + gruppe + QStringLiteral(" aufgenommen");
        p.infoSetzen(info);
        p.titelSetzen(info);
        p.neuZeichnen();
        // Joined as the account was made; else now. The account's DN is in
        // the table: the member is added without looking the user up.
        const auto frueher = m_aufnahmen.constFind(aufnahmeSchluessel(i, gruppe));
        const QString ergebnis = frueher != m_aufnahmen.cend()
                                     ? *frueher
                                     : m_aufnahme.hinzufuegen(login, gruppe, AdsPfadZerlegen(daten.at(i - 1).ADsPath).dn);
        if (ergebnis == OK) {
            Log(login + QStringLiteral(" erfolgreich in Gruppe ") + gruppe + QStringLiteral(" aufgenommen"));
        } else {
            const QString text = login + QStringLiteral(" - Fehler bei Aufnahme in Gruppe ") + gruppe;
            Log(text + QStringLiteral(" - ") + ergebnis);
            ZeileFehlerNachtragen(i, text + QStringLiteral(" ") + ergebnis);
        }
    };

    // Pass 1: the class groups; the class must match exactly. The rows are
    // sorted by class once, so each class walks its own rows only (a school
    // of 900 pupils in 34 classes would otherwise be walked 34 times).
    QHash<QString, QList<int>> zeilenDerKlasse;
    for (int i = 1; i <= anzahl; ++i)
        if (!loginDerZeile(i).isEmpty())
            zeilenDerKlasse[Zeilenwert(i, 6)] << i;
    for (int k = 1; k <= Klassenanzahl; ++k) {
        const QString klasse = Modul.Klassenliste[std::size_t(k)];
        const QString gruppe = Klassengruppenpraefix + klasse;
        p.fortschrittMaximumSetzen(qMax(1, anzahl));
        for (const int i : zeilenDerKlasse.value(klasse)) {
            p.fortschrittSetzen(i);
            aufnehmen(i, loginDerZeile(i), gruppe);
        }
        Log(QString(47, QLatin1Char('-')));
    }

    // Pass 2: the groups of the import settings.
    QListWidget* liste = Einstellungen.lstExportGruppen;
    for (int g = 0; g < liste->count(); ++g) {
        liste->setCurrentRow(g);
        const QString gruppe = liste->item(g)->text();
        for (int i = 1; i <= anzahl; ++i) {
            p.fortschrittSetzen(i);
            const QString login = loginDerZeile(i);
            if (!login.isEmpty())
                aufnehmen(i, login, gruppe);
        }
        Log(QString(80, QLatin1Char('-')));
    }
    FehlerLoeschen();
}
