/*
 * Turns a window's rights choices into entries of the shared table in Modul. RechtetabelleFuellen
 * starts from an empty table, appends the user and the chosen administrator accounts, then passes
 * the access-group items on to ACLZugriffsgruppenAnfuegen, which splits each into group and right
 * word. Modul.Domaene must be filled beforehand, because it is put in front of every trustee as it
 * stands.
 */
#include "directory/rechtetabelle.h"

#include "core/debuglog.h"
#include "core/state.h"
#include "directory/rechte.h"

namespace {

constexpr int HoechstensEintraege = 8;

QString rechtDesWortes(const QString& wort, const Zugriffsgruppenregel& regel)
{
    // A caller's own function decides alone: even an empty result from it is stored without trying
    // ACLRechtAusWort.
    if (regel.rechtDesWortes)
        return regel.rechtDesWortes(wort);
    const QString recht = ACLRechtAusWort(wort);
    return recht.isEmpty() ? wort : recht;
}

} // namespace

QString ACLRechtDerOptionen(bool voll, bool lesen, bool schreiben)
{
    // The order settles double choices: with lesen and schreiben both set the result is " /read ".
    if (voll)
        return QStringLiteral(" /full ");
    if (lesen)
        return QStringLiteral(" /read ");
    if (schreiben)
        return QStringLiteral(" /change ");
    return {};
}

void ACLZugriffsgruppenAnfuegen(const QStringList& gruppen, const Zugriffsgruppenregel& regel)
{
    const QString domaene = Modul.Domaene + QLatin1Char('\\');
    for (const QString& eintrag : gruppen) {
        const qsizetype trenner = regel.amLetztenTrenner ? eintrag.lastIndexOf(QLatin1Char('\\'))
                                                         : eintrag.indexOf(QLatin1Char('\\'));
        if (trenner < 0) {
            switch (regel.ohneWort) {
            case OhneRechtswort::RechtDavor:
                // Entries count from 1, so the index ACLEintraegeAnzahl is the entry filled last.
                ACLEintragHinzufuegen(domaene + eintrag,
                                      Modul.ACLEintraege[size_t(Modul.ACLEintraegeAnzahl)].Recht);
                continue;
            case OhneRechtswort::Auslassen:
                // Without a right the entry would borrow the previous entry's.
                Debuglog(regel.meldung + eintrag);
                continue;
            case OhneRechtswort::Abbrechen:
                // With eight entries stored the run goes on instead of ending, so that each
                // further item is logged as too many.
                if (Modul.ACLEintraegeAnzahl >= HoechstensEintraege) {
                    ACLEintragHinzufuegen(domaene + eintrag, QString());
                    continue;
                }
                Debuglog(regel.meldung + eintrag + QStringLiteral(" -> Abbruch"));
                return;
            case OhneRechtswort::LeeresWort:
                ACLEintragHinzufuegen(domaene + eintrag, rechtDesWortes(QString(), regel));
                continue;
            }
        }
        // "G\Read\x" gives the word "Read", with wortBisZumEnde "Read\x", and with
        // amLetztenTrenner "x" for the group "G\Read".
        const QString wort = regel.wortBisZumEnde || regel.amLetztenTrenner
                                 ? eintrag.mid(trenner + 1)
                                 : eintrag.section(QLatin1Char('\\'), 1, 1);
        ACLEintragHinzufuegen(domaene + eintrag.left(trenner), rechtDesWortes(wort, regel));
    }
}

void RechtetabelleFuellen(const Rechtetabelle& t, const Zugriffsgruppenregel& regel)
{
    const QString domaene = Modul.Domaene + QLatin1Char('\\');
    ACLTabelleLeeren();
    ACLEintragHinzufuegen(domaene + t.login, t.userRecht);
    if (t.administrator)
        ACLEintragHinzufuegen(domaene + QStringLiteral("Administrator"), t.administratorRecht);
    if (t.administratoren)
        ACLEintragHinzufuegen(domaene + QStringLiteral("Administratoren"), t.administratorenRecht);
    ACLZugriffsgruppenAnfuegen(t.gruppen, regel);
}
